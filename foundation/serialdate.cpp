/*
 * Converts between calendar values and serial numbers: the whole part counts days from 30 December
 * 1899, the fraction is the time of day. Decoding goes through SplitSerial, so date and time of
 * one value follow the same rounding, and ComposeDateTime is its counterpart for joining the two
 * parts. FormatDateTime builds text from the decoded parts, and TryStrToDateGerman reads typed
 * dates back through TryEncodeDate.
 */
#include "foundation/serialdate.h"

#include "foundation/exceptions.h"

#include <cmath>

namespace {
// The date with serial 0; 1 January 1900 is therefore 2.
const qint64 kEpochJulian = QDate(1899, 12, 30).toJulianDay();

// Sunday comes first, matching the weekday index computed in FormatDateTime.
const char *const kShortDayNames[7] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
const char *const kLongDayNames[7] = {"Sonntag", "Montag", "Dienstag", "Mittwoch",
                                      "Donnerstag", "Freitag", "Samstag"};
const char *const kShortMonthNames[12] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                          "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
const char *const kLongMonthNames[12] = {"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                                         "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// Splits into whole days and milliseconds of the day (the time counts from
// midnight whatever the sign of the day).
void SplitSerial(TDateTime value, qint64 &days, qint64 &msecs) {
    // NaN, infinities and huge values become day 0 at midnight, since converting them to an
    // integer could be undefined. The limit lies just above the serial of 31 December 9999, which
    // is 2958465.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6) {
        days = 0;
        msecs = 0;
        return;
    }
    days = static_cast<qint64>(std::trunc(value));
    // The fraction counts forward from midnight even for negative values: -1.25 gives day -1 and
    // 0.25 of a day, which is 06:00 on 29 December 1899.
    msecs = std::llround(std::fabs(value - std::trunc(value)) * kMSecsPerDay);
    // Rounding can reach a full day, which is no valid time of day: 1.9999999999 rounds to
    // 86400000 ms and becomes day 2 at 00:00.
    if (msecs >= static_cast<qint64>(kMSecsPerDay)) {
        msecs -= static_cast<qint64>(kMSecsPerDay);
        days += value < 0 ? -1 : 1;
    }
}

QString Pad(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }
} // namespace

const QString kGermanShortDateFormat = QStringLiteral("dd.mm.yyyy");
const QString kGermanLongTimeFormat = QStringLiteral("hh:nn:ss");

// Returns false for dates that do not exist, such as 29 February 2023, and then leaves result
// untouched.
bool TryEncodeDate(int year, int month, int day, TDateTime &result) {
    if (year < 1 || year > 9999) return false;
    const QDate d(year, month, day);
    if (!d.isValid()) return false;
    result = static_cast<double>(d.toJulianDay() - kEpochJulian);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999)
        return false;
    // 06:00 is 21600000 ms, which gives 0.25. The upper limits checked above keep the result below
    // 1, so a time never spills into the day part.
    result = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMSecsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime r = 0;
    if (!TryEncodeDate(year, month, day, r))
        throw EConvertError(QStringLiteral("Ungültiges Argument zum Codieren des Datums"));
    return r;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    TDateTime r = 0;
    if (!TryEncodeTime(hour, minute, second, msec, r))
        throw EConvertError(QStringLiteral("Ungültiges Argument zum Codieren der Uhrzeit"));
    return r;
}

// For a negative date the time is subtracted, because SplitSerial reads the fraction away from
// zero: day -1 at 06:00 is -1.25, whereas adding would give -0.75, which is day 0 at 18:00.
TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    return date < 0 ? date - time : date + time;
}

void DecodeDate(TDateTime value, int &year, int &month, int &day) {
    qint64 days = 0, msecs = 0;
    SplitSerial(value, days, msecs);
    const QDate d = QDate::fromJulianDay(kEpochJulian + days);
    year = d.year();
    month = d.month();
    day = d.day();
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec) {
    qint64 days = 0, msecs = 0;
    SplitSerial(value, days, msecs);
    hour = static_cast<int>(msecs / 3600000);
    minute = static_cast<int>(msecs / 60000 % 60);
    second = static_cast<int>(msecs / 1000 % 60);
    msec = static_cast<int>(msecs % 1000);
}

void DecodeDateTime(TDateTime value, int &year, int &month, int &day, int &hour, int &minute,
                    int &second, int &msec) {
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
}

QDate SerialToQDate(TDateTime value) {
    qint64 days = 0, msecs = 0;
    SplitSerial(value, days, msecs);
    return QDate::fromJulianDay(kEpochJulian + days);
}

// An invalid date gives 0, the same as 30 December 1899, so callers who must tell them apart have
// to check the date first.
TDateTime QDateToSerial(const QDate &date) {
    return date.isValid() ? static_cast<double>(date.toJulianDay() - kEpochJulian) : 0.0;
}

TDateTime QDateTimeToSerial(const QDateTime &dateTime) {
    if (!dateTime.isValid()) return 0.0;
    return ComposeDateTime(QDateToSerial(dateTime.date()),
                           dateTime.time().msecsSinceStartOfDay() / kMSecsPerDay);
}

TDateTime NowSerial() { return QDateTimeToSerial(QDateTime::currentDateTime()); }

// Reads the format from left to right, one token per pass, ignoring the case of token letters.
// Composite tokens (ddddd, dddddd, c, t) call this function again with formats made of simple
// tokens only, so the recursion ends after one level.
QString FormatDateTime(const QString &format, TDateTime value) {
    int y, mo, d, h, n, s, ms;
    DecodeDateTime(value, y, mo, d, h, n, s, ms);
    // Qt numbers the days from Monday = 1 to Sunday = 7; the remainder turns Sunday into 0 and
    // leaves the others as they are.
    const int dow = SerialToQDate(value).dayOfWeek() % 7; // 0 = Sunday
    QString out;
    const qsizetype len = format.size();
    bool lastWasHour = false;
    qsizetype i = 0;
    // Length of the run of one letter starting at i, in either case; c must be lower case.
    auto run = [&](QChar c) {
        qsizetype k = i;
        while (k < len && format[k].toLower() == c) ++k;
        return k - i;
    };
    while (i < len) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        // Quoted text is copied as it is up to the same kind of quote, or to the end if none
        // follows. Skipping the rest of the loop leaves lastWasHour alone, so the mm in "hh' Uhr
        // 'mm" still means minutes.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? len : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const qsizetype count = run(lc);
        bool hourToken = false;
        if (lc == QLatin1Char('d')) {
            if (count == 1) out += QString::number(d);
            else if (count == 2) out += Pad(d, 2);
            else if (count == 3) out += QString::fromUtf8(kShortDayNames[dow]);
            else if (count == 4) out += QString::fromUtf8(kLongDayNames[dow]);
            else if (count == 5) out += FormatDateTime(kGermanShortDateFormat, value);
            else out += FormatDateTime(QStringLiteral("dddd, d. mmmm yyyy"), value);
            i += count;
        } else if (lc == QLatin1Char('m')) {
            // At most four letters are taken; a longer run goes on as a new token. One or two
            // letters after an hour mean minutes: at 14:05 in March, "hh:mm" gives 14:05, while
            // "mm" alone gives 03.
            const qsizetype used = count > 4 ? 4 : count;
            if (lastWasHour && used <= 2) out += used == 1 ? QString::number(n) : Pad(n, 2);
            else if (used == 1) out += QString::number(mo);
            else if (used == 2) out += Pad(mo, 2);
            else if (used == 3) out += QString::fromUtf8(kShortMonthNames[mo - 1]);
            else out += QString::fromUtf8(kLongMonthNames[mo - 1]);
            i += used;
        } else if (lc == QLatin1Char('y')) {
            out += count <= 2 ? Pad(y % 100, 2) : Pad(y, 4);
            i += count;
        } else if (lc == QLatin1Char('h')) {
            out += count == 1 ? QString::number(h) : Pad(h, 2);
            i += count > 2 ? 2 : count;
            hourToken = true;
        } else if (lc == QLatin1Char('n')) {
            out += count == 1 ? QString::number(n) : Pad(n, 2);
            i += count > 2 ? 2 : count;
        } else if (lc == QLatin1Char('s')) {
            out += count == 1 ? QString::number(s) : Pad(s, 2);
            i += count > 2 ? 2 : count;
        } else if (lc == QLatin1Char('z')) {
            // 7 ms is written as 7 by z or zz, but as 007 by zzz.
            out += count >= 3 ? Pad(ms, 3) : QString::number(ms);
            i += count >= 3 ? 3 : count;
        } else if (lc == QLatin1Char('c') && count == 1) {
            out += FormatDateTime(kGermanShortDateFormat, value);
            // The time is left out at midnight; milliseconds alone do not bring it in.
            if (h || n || s) out += QLatin1Char(' ') + FormatDateTime(kGermanLongTimeFormat, value);
            i += 1;
        } else if (lc == QLatin1Char('t')) {
            out += FormatDateTime(count >= 2 ? kGermanLongTimeFormat : QStringLiteral("hh:nn"), value);
            i += count >= 2 ? 2 : 1;
        } else if (c == QLatin1Char('/')) {
            out += QLatin1Char('.');
            ++i;
        } else {
            out += c;
            ++i;
        }
        // The hour is remembered across separators such as a colon, until the next token letter or
        // other letter. In "hh:mm mm" the first mm is thus minutes and the second the month.
        if (lc != QLatin1Char(' ')) lastWasHour = hourToken || (lastWasHour && !lc.isLetter());
    }
    return out;
}

// Accepts day.month or day.month.year, with spaces only around the whole text. A trailing dot, as
// in "1.2.", leaves an empty third part and is refused.
bool TryStrToDateGerman(const QString &text, TDateTime &result) {
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() < 2 || parts.size() > 3) return false;
    int values[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        const QString &p = parts[i];
        // Four digits at most also keep toInt within range.
        if (p.isEmpty() || p.size() > 4) return false;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        values[i] = p.toInt();
    }
    int year = values[2];
    if (parts.size() == 2) {
        year = QDate::currentDate().year();
    } else if (parts[2].size() <= 2) {
        // One or two digits mean the year within the hundred years that start 50 years ago. If the
        // current year is 2024, the base is 1974: 74 becomes 1974, while 73 first gives 1973, lies
        // below the base and becomes 2073. Three or four digits are taken as they stand.
        const int centuryBase = QDate::currentDate().year() - 50;
        year += centuryBase / 100 * 100;
        if (year < centuryBase) year += 100;
    }
    return TryEncodeDate(year, values[1], values[0], result);
}
