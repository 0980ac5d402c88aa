#include "foundation/convert.h"

#include "foundation/cp1252.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include <QCollator>
#include <QLocale>
#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {
const QString kZeroPad = QString(30, QLatin1Char('0'));
constexpr double kEmptyCompactDate = 0.5 / 86400.0;

bool ParseDecimalInt(const QString &text, qint64 minimum, qint64 maximum, qint64 &result) {
    qsizetype i = 0;
    const qsizetype len = text.size();
    while (i < len && text[i] == QLatin1Char(' ')) ++i;
    qsizetype end = len;
    while (end > i && text[end - 1] == QLatin1Char(' ')) --end;
    if (i >= end) return false;
    bool negative = false;
    if (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= end) return false;
    quint64 magnitude = 0;
    const quint64 limit = negative ? quint64(-(minimum + 1)) + 1 : quint64(maximum);
    for (; i < end; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return false;
        const quint64 digit = c - u'0';
        if (magnitude > (limit - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    result = negative ? qint64(0 - magnitude) : qint64(magnitude);
    return true;
}

// Decimal digits and exponent of |value| rounded to `count` significant digits
// (exactly, ties to even): value = 0.d1d2d3... * 10^(exponent + 1).
struct DecimalExpansion {
    static constexpr int kMaxDigits = 40;
    char digits[kMaxDigits];
    int count = 0;
    int exponent = 0;
};

// aDigits is clamped to 1..kMaxDigits.
DecimalExpansion Expand(double value, int aDigits) {
    aDigits = std::clamp(aDigits, 1, DecimalExpansion::kMaxDigits);
    char buf[DecimalExpansion::kMaxDigits + 16];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, aDigits - 1);
    DecimalExpansion r;
    const char *p = buf;
    for (; p != res.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') r.digits[r.count++] = *p;
    if (p != res.ptr) std::from_chars(p + 1 + (p[1] == '+'), res.ptr, r.exponent);
    return r;
}

QString FromLatin(const QByteArray &bytes) { return QString::fromLatin1(bytes); }

const QCollator &GermanCollator() {
    thread_local QCollator collator = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }
} // namespace

// ---------------------------------------------------------------- numbers

bool doubZero(double value) { return std::isnan(value) || std::fabs(value) < 1e-11; }

bool TightZero(double value) { return std::fabs(value) <= 1e-12; }

bool TightSame(double a, double b) {
    const double epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= epsilon;
}

double SafeDivide(double dividend, double divisor) {
    return TightZero(divisor) ? 0.0 : dividend / divisor;
}

int SafeStrToInt(const QString &text) {
    qint64 v = 0;
    if (text.isEmpty() || !ParseDecimalInt(text, std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max(), v))
        return 0;
    return static_cast<int>(v);
}

qint64 SafeStrToInt64(const QString &text) {
    qint64 v = 0;
    if (!ParseDecimalInt(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), v))
        return 0;
    return v;
}

double SafeStrToFloat(const QString &text) {
    if (text.isEmpty()) return 0.0;
    QString s = RemoveBlanks(text);
    // German decimal comma: the first "," and then the first "." become the separator.
    qsizetype pos = s.indexOf(QLatin1Char(','));
    if (pos >= 0) s[pos] = QLatin1Char(',');
    pos = s.indexOf(QLatin1Char('.'));
    if (pos >= 0) s[pos] = QLatin1Char(',');
    if (s.isEmpty()) return 0.0;
    // sign? digits [, digits] [e sign? digits]
    QByteArray ascii;
    ascii.reserve(s.size());
    qsizetype i = 0;
    const qsizetype len = s.size();
    if (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')) ascii.append(char(s[i++].unicode()));
    int mantissaDigits = 0;
    while (i < len && s[i].isDigit() && s[i].unicode() < 128) {
        ascii.append(char(s[i++].unicode()));
        ++mantissaDigits;
    }
    if (i < len && s[i] == QLatin1Char(',')) {
        ascii.append('.');
        ++i;
        while (i < len && s[i].unicode() >= u'0' && s[i].unicode() <= u'9') {
            ascii.append(char(s[i++].unicode()));
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return 0.0;
    if (i < len && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ascii.append('e');
        ++i;
        if (i < len && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ascii.append(char(s[i++].unicode()));
        int expDigits = 0;
        while (i < len && s[i].unicode() >= u'0' && s[i].unicode() <= u'9') {
            ascii.append(char(s[i++].unicode()));
            ++expDigits;
        }
        if (expDigits == 0) return 0.0;
    }
    if (i != len) return 0.0;
    double value = 0.0;
    const char *first = ascii.constData();
    if (*first == '+') ++first;
    const auto res = std::from_chars(first, ascii.constData() + ascii.size(), value);
    if (res.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return value;
}

QString FormatFloatGeneral(double value, int precision, int minExponentDigits, QChar decimalSeparator) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0.0) return QStringLiteral("0");
    const DecimalExpansion x = Expand(value, precision);
    precision = std::clamp(precision, 1, DecimalExpansion::kMaxDigits);
    struct {
        QByteArray digits;
        int exponent;
    } e{QByteArray(x.digits, x.count), x.exponent};
    while (e.digits.size() > 1 && e.digits.endsWith('0')) e.digits.chop(1);
    QString out;
    if (value < 0) out += QLatin1Char('-');
    const int intDigits = e.exponent + 1;
    if (e.exponent >= -5 && intDigits <= precision) {
        if (intDigits <= 0) {
            out += QLatin1Char('0');
            out += decimalSeparator;
            out += QString(-intDigits, QLatin1Char('0'));
            out += FromLatin(e.digits);
        } else if (e.digits.size() <= intDigits) {
            out += FromLatin(e.digits);
            out += QString(intDigits - e.digits.size(), QLatin1Char('0'));
        } else {
            out += FromLatin(e.digits.left(intDigits));
            out += decimalSeparator;
            out += FromLatin(e.digits.mid(intDigits));
        }
        return out;
    }
    out += QLatin1Char(e.digits[0]);
    if (e.digits.size() > 1) {
        out += decimalSeparator;
        out += FromLatin(e.digits.mid(1));
    }
    out += QLatin1Char('E');
    if (e.exponent < 0) out += QLatin1Char('-');
    out += QStringLiteral("%1").arg(std::abs(e.exponent), minExponentDigits, 10, QLatin1Char('0'));
    return out;
}

QString FloatToStrPoint(bool emptyIfZero, double value) {
    if (emptyIfZero && doubZero(value)) return QString();
    return FormatFloatGeneral(value, 15, 0, QLatin1Char('.'));
}

QString FloatToStrDecimals(int decimals, bool plusSign, bool emptyIfZero, double value) {
    if (emptyIfZero && TightZero(value)) return QString();
    if (!std::isfinite(value)) return QString();
    decimals = std::clamp(decimals, 0, 18);
    // the digits of round(|value| * 10^decimals), half up from 18 significant digits
    constexpr int kMaxKept = std::numeric_limits<double>::max_exponent10 + 1 + 18 + 1;
    char kept[kMaxKept + 1];
    int n = 0;
    if (value != 0.0) {
        const DecimalExpansion e = Expand(value, 18);
        const int keep = e.exponent + 1 + decimals; // digits of the expansion that stay
        if (keep >= 0) {
            n = keep;
            const int copied = std::min(keep, e.count);
            std::copy_n(e.digits, copied, kept);
            std::fill(kept + copied, kept + keep, '0');
            if (keep < e.count && e.digits[keep] >= '5') {
                int i = n - 1;
                while (i >= 0 && kept[i] == '9') kept[i--] = '0';
                if (i >= 0) {
                    kept[i] = char(kept[i] + 1);
                } else {
                    std::copy_backward(kept, kept + n, kept + n + 1);
                    kept[0] = '1';
                    ++n;
                }
            }
        }
    }
    char text[kMaxKept + 4];
    int t = 0;
    if (plusSign && !TightZero(value) && !(value < 0)) text[t++] = '+';
    if (value < 0) text[t++] = '-';
    // at least one digit before the point
    const int pad = std::max(0, decimals + 1 - n);
    const int whole = n + pad - decimals;
    for (int i = 0; i < n + pad; ++i) {
        if (i == whole) text[t++] = '.';
        text[t++] = i < pad ? '0' : kept[i - pad];
    }
    return QString::fromLatin1(text, t);
}

QString FloatToStr2Decimals(bool emptyIfZero, double value) {
    if (emptyIfZero && doubZero(value)) return QString();
    return FloatToStrDecimals(2, false, false, value);
}

QString IntToZeroStr(qint64 value, int digits, bool blankIfZero) {
    if (digits < 1) digits = 1;
    if (blankIfZero && value == 0) return Blanks(digits);
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    QString text = kZeroPad + QString::number(magnitude);
    if (text.size() > digits) text = text.right(digits);
    if (value < 0) text[0] = QLatin1Char('-');
    return text;
}

QString IntToZeroStrSigned(qint64 value, int digits) {
    QString text = IntToZeroStr(value, digits, false);
    text[0] = value < 0 ? QLatin1Char('-') : QLatin1Char('+');
    return text;
}

QString CommaToPoint(const QString &text) { return QString(text).replace(QLatin1Char(','), QLatin1Char('.')); }

QString PointToComma(const QString &text) { return QString(text).replace(QLatin1Char('.'), QLatin1Char(',')); }

int DecimalSeparatorPos(const QString &text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return static_cast<int>(std::max(comma, point) + 1);
}

QString NumericCharsOnly(const QString &text) {
    QString out;
    for (QChar c : text)
        if (IsDigitChar(c) || c == QLatin1Char(',') || c == QLatin1Char('.')) out += c;
    return out;
}

bool IsDigitChar(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

bool IsDigitsOnly(const QString &text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!IsDigitChar(c)) return false;
    return true;
}

// ---------------------------------------------------------------- rounding

double RoundHalfEven(double value) { return std::nearbyint(value); }

double RoundToStep(int kind, double value) {
    switch (kind) {
    case 1: return RoundHalfEven(value * 10 + 0.005) / 10;
    case 2: return RoundHalfEven(value * 2 + 0.005) / 2;
    case 3: return RoundHalfEven(value + 0.005);
    case 4: return RoundHalfEven(value / 2 + 0.005) * 2;
    case 5: return RoundHalfEven(value / 5 + 0.005) * 5;
    default: return value;
    }
}

double RoundCommercial(double value) {
    const double magnitude = std::fabs(value);
    if (std::fabs(magnitude - std::trunc(magnitude) - 0.5) <= 1e-16) value += value < 0 ? -1e-8 : 1e-8;
    return RoundHalfEven(value);
}

bool FloatBetween(double value, double bound1, double bound2) {
    OrderDoubles(bound1, bound2);
    return value >= bound1 && value <= bound2;
}

bool FloatRangesOverlap(double a1, double a2, double b1, double b2) {
    OrderDoubles(a1, a2);
    OrderDoubles(b1, b2);
    return a1 <= b2 && b1 <= a2;
}

void OrderDoubles(double &a, double &b) {
    if (b < a) std::swap(a, b);
}

void OrderIntegers(int &a, int &b) {
    if (b < a) std::swap(a, b);
}

bool IsValidIndex(int index, int highestIndex) { return index >= 0 && index <= highestIndex; }

// ---------------------------------------------------------------- booleans

bool StrToBooleanExt(const QString &text) {
    static const char *const trueTexts[] = {"1", "true", "yes", "ja", "wahr"};
    for (const char *t : trueTexts)
        if (SameTextAscii(text, QLatin1String(t))) return true;
    return false;
}

QChar BoolToChar01(bool value) { return value ? QLatin1Char('1') : QLatin1Char('0'); }

QString BoolToTrueFalse(bool value, bool emptyIfFalse) {
    if (value) return QStringLiteral("true");
    return emptyIfFalse ? QString() : QStringLiteral("false");
}

int BoolToInt(bool value) { return value ? 1 : 0; }

// ---------------------------------------------------------------- dates

bool DateIsEmpty(TDateTime value) { return std::isnan(value) || value < 1.0; }

QString DateToStrOrEmpty(TDateTime value) {
    return DateIsEmpty(value) ? QString() : FormatDateTime(kGermanShortDateFormat, value);
}

QString DateToCompactStr(bool emptyIfNone, TDateTime value) {
    if (emptyIfNone && !(value > kEmptyCompactDate)) return QString();
    return FormatDateTime(QStringLiteral("yyyymmdd"), value);
}

QString DateTimeToCompactMinutesStr(bool emptyIfNone, TDateTime value) {
    if (emptyIfNone && !(value > kEmptyCompactDate)) return QString();
    return FormatDateTime(QStringLiteral("yyyymmddhhnn"), value);
}

QString DateTimeToCompactStr(bool emptyIfNone, TDateTime value) {
    if (emptyIfNone && !(value > kEmptyCompactDate)) return QString();
    return FormatDateTime(QStringLiteral("yyyymmddhhnnss"), value);
}

TDateTime CompactStrToDateTime(const QString &text) {
    const int year = SafeStrToInt(text.mid(0, 4));
    const int month = SafeStrToInt(text.mid(4, 2));
    const int day = SafeStrToInt(text.mid(6, 2));
    const int hour = SafeStrToInt(text.mid(8, 2));
    const int minute = SafeStrToInt(text.mid(10, 2));
    const int second = SafeStrToInt(text.mid(12, 2));
    TDateTime date = 0;
    if ((year || month || day) && !TryEncodeDate(year, month, day, date)) date = 0;
    TDateTime time = 0;
    if (!TryEncodeTime(hour, minute, second, 0, time)) return 0.0;
    return date + time;
}

TDateTime CompactMinutesStrToDateTime(const QString &text) {
    const int year = SafeStrToInt(text.mid(0, 4));
    const int month = SafeStrToInt(text.mid(4, 2));
    const int day = SafeStrToInt(text.mid(6, 2));
    const int hour = SafeStrToInt(text.mid(8, 2));
    const int minute = SafeStrToInt(text.mid(10, 2));
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, 0, 0);
}

QString CompactDateTimeToDisplayStr(const QString &text, const QString &dateFormat,
                                    const QString &dateTimeFormat) {
    const QString stamp = TrimRightBlanks(text.left(14));
    const QString ownFormat = TrimRightBlanks(text.mid(14));
    const TDateTime value = CompactStrToDateTime(stamp);
    if (value < 1.0) return QString();
    if (!ownFormat.isEmpty()) return FormatDateTime(ownFormat, value);
    return FormatDateTime(stamp.size() <= 8 ? dateFormat : dateTimeFormat, value);
}

TDateTime StrToDateFlexible(const QString &text) {
    if (text.isEmpty()) return 0.0;
    TDateTime result = 0.0;
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('-'))) {
        result = CompactStrToDateTime(text);
    } else if (text.size() == 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')) {
        return CompactStrToDateTime(QString(text).remove(QLatin1Char('-')));
    }
    if (TightZero(result)) {
        QString s = QString(text).replace(QLatin1Char(','), QLatin1Char('.'));
        if (StrToken(s, QStringLiteral("."), 3).size() == 2)
            s = StrToken(s, QStringLiteral("."), 1) + QLatin1Char('.') + StrToken(s, QStringLiteral("."), 2) +
                QStringLiteral(".20") + StrToken(s, QStringLiteral("."), 3);
        if (s.isEmpty() || s == QLatin1String("00.00.0000")) return 0.0;
        if (!TryStrToDateGerman(s, result)) result = 0.0;
    }
    return result;
}

// ---------------------------------------------------------------- single texts

bool StrIsEmpty(const QString &text, bool trimFirst) {
    if (text.isEmpty()) return true;
    if (!trimFirst) return false;
    for (QChar c : text)
        if (c.unicode() > u' ') return false;
    return true;
}

bool StrNotEmpty(const QString &text, bool trimFirst) { return !StrIsEmpty(text, trimFirst); }

bool AllStrNotEmpty(const QStringList &texts, bool trimFirst) {
    for (const QString &t : texts)
        if (StrIsEmpty(t, trimFirst)) return false;
    return true;
}

bool AnyStrIsEmpty(const QStringList &texts, bool trimFirst) { return !AllStrNotEmpty(texts, trimFirst); }

QString StrCutRight(const QString &text, int n) {
    if (n <= 0) return text;
    return n >= text.size() ? QString() : text.left(text.size() - n);
}

QString StrCutLeft(const QString &text, int n) { return n <= 0 ? text : text.mid(n); }

bool ContainsCharNotInSet(const QString &text, const TjxCharSet &set) {
    for (QChar c : text)
        if (c.unicode() > 255 || !set.test(c.unicode())) return true;
    return false;
}

QString JoinStringArray(const QStringList &texts, const QString &separator) { return texts.join(separator); }

QString JoinStringArrayComma(const QStringList &texts) { return texts.join(QStringLiteral(", ")); }

QString JoinNonEmpty(const QString &first, const QString &separator, const QString &second) {
    if (!first.isEmpty() && !second.isEmpty()) return first + separator + second;
    return first + second;
}

QString JoinNonEmptyArray(const QStringList &texts, const QString &separator) {
    QString result;
    for (const QString &t : texts) result = JoinNonEmpty(result, separator, t);
    return result;
}

QString IfThenStr(bool condition, const QString &ifTrue, const QString &ifFalse) {
    return condition ? ifTrue : ifFalse;
}

QString PrefixIfNotEmpty(const QString &prefix, const QString &text) {
    return text.isEmpty() ? QString() : prefix + text;
}

QString SuffixIfNotEmpty(const QString &suffix, const QString &text) {
    return text.isEmpty() ? QString() : text + suffix;
}

QString BracketIfNotEmpty(const QString &text, const QString &before, const QString &after) {
    return text.isEmpty() ? QString() : before + QLatin1Char('(') + text + QLatin1Char(')') + after;
}

QString TrimLeftChar(const QString &text, QChar c) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == c) ++i;
    return text.mid(i);
}

QString TrimRightChar(const QString &text, QChar c) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == c) --n;
    return text.left(n);
}

QString TrimChar(const QString &text, QChar c) { return TrimRightChar(TrimLeftChar(text, c), c); }

QString TrimLeftBlanks(const QString &text) { return TrimLeftChar(text, QLatin1Char(' ')); }
QString TrimRightBlanks(const QString &text) { return TrimRightChar(text, QLatin1Char(' ')); }
QString TrimBlanks(const QString &text) { return TrimChar(text, QLatin1Char(' ')); }

QString TrimTrailingLineBreaks(const QString &text) {
    qsizetype n = text.size();
    while (n > 0 && (text[n - 1] == QLatin1Char('\r') || text[n - 1] == QLatin1Char('\n'))) --n;
    return text.left(n);
}

QString ReplaceLineBreaks(const QString &text, const QString &replacement) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), replacement);
    s.replace(QLatin1Char('\r'), replacement);
    s.replace(QLatin1Char('\n'), replacement);
    return s;
}

QString RemoveChar(const QString &text, QChar c) { return QString(text).remove(c); }
QString RemoveBlanks(const QString &text) { return RemoveChar(text, QLatin1Char(' ')); }
QString RemoveAmpersands(const QString &text) { return RemoveChar(text, QLatin1Char('&')); }

// Exactly n characters, also when more than 250 blanks are needed.
QString PadRightBlanks(const QString &text, int n) {
    if (n <= 0) return QString();
    return text.leftJustified(n, QLatin1Char(' '), true);
}

QString Blanks(int n) { return n <= 0 ? QString() : QString(n, QLatin1Char(' ')); }

QString StrBeforeLastBlank(const QString &text) {
    const qsizetype p = text.lastIndexOf(QLatin1Char(' '));
    if (p < 0) return text;
    const QString head = text.left(p + 1);
    qsizetype a = 0, b = head.size();
    while (a < b && head[a].unicode() <= u' ') ++a;
    while (b > a && head[b - 1].unicode() <= u' ') --b;
    return head.mid(a, b - a);
}

QString StrToken(const QString &text, const QString &separator, int n) {
    if (n <= 0) return QString();
    qsizetype start = 0;
    const qsizetype len = text.size();
    int part = 0;
    while (start < len) {
        const qsizetype p = separator.isEmpty() ? -1 : text.indexOf(separator, start);
        const qsizetype stop = p < 0 ? len : p;
        if (++part == n) return text.mid(start, stop - start);
        start = p < 0 ? len : p + separator.size();
    }
    return QString();
}

int StrSeparatorCount(const QString &text, const QString &separator) {
    if (separator.isEmpty()) return 0;
    int count = 0;
    qsizetype p = text.indexOf(separator);
    while (p >= 0) {
        ++count;
        p = text.indexOf(separator, p + separator.size());
    }
    return count;
}

bool EmptyOrSameText(const QString &filter, const QString &text) {
    return filter.isEmpty() || SameTextAscii(filter, text);
}

bool EmptyOrContainsText(const QString &text, const QString &search) {
    return search.isEmpty() || text.contains(search, Qt::CaseInsensitive);
}

namespace {
// Blank- and control-character-separated words; a part in double quotes is one
// word (a doubled quote inside stands for one quote).
QStringList SplitWords(const QString &words) {
    QStringList result;
    qsizetype i = 0;
    const qsizetype len = words.size();
    while (i < len) {
        while (i < len && words[i].unicode() <= u' ') ++i;
        if (i >= len) break;
        QString word;
        while (i < len && words[i].unicode() > u' ') {
            if (words[i] == QLatin1Char('"')) {
                ++i;
                while (i < len) {
                    if (words[i] == QLatin1Char('"')) {
                        if (i + 1 < len && words[i + 1] == QLatin1Char('"')) {
                            word += QLatin1Char('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    word += words[i++];
                }
            } else {
                word += words[i++];
            }
        }
        if (!word.isEmpty()) result.append(word);
    }
    return result;
}
} // namespace

bool ContainsAllWords(const QString &text, const QString &words) {
    if (words.isEmpty()) return true;
    for (const QString &w : SplitWords(words))
        if (!text.contains(w, Qt::CaseInsensitive)) return false;
    return true;
}

bool AnyContainsAllWords(const QStringList &texts, const QString &words) {
    if (words.isEmpty()) return true;
    for (const QString &t : texts)
        if (ContainsAllWords(t, words)) return true;
    return false;
}

void SwapStrings(QString &a, QString &b) { a.swap(b); }

void AddToIntegerArray(QList<int> &array, int value) { array.append(value); }

QString IntegerArrayToStr(const QList<int> &array, const QString &separator) {
    QStringList parts;
    parts.reserve(array.size());
    for (int v : array) parts.append(QString::number(v));
    return parts.join(separator);
}

QString NewGuidStr() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

QString NewGuidIdent() {
    // A random (version 4) GUID from a generator of the calling thread, seeded
    // once from the system source: that source costs a kernel call per GUID
    // and the program-wide generator a lock, and loading a page makes one for
    // every item.
    thread_local QRandomGenerator64 generator = [] {
        quint32 seed[16];
        QRandomGenerator::system()->fillRange(seed);
        return QRandomGenerator64(seed);
    }();
    quint64 half[2];
    generator.fillRange(half);
    half[0] = (half[0] & ~quint64(0xF000)) | quint64(0x4000);                           // version 4
    half[1] = (half[1] & ~(quint64(0xC0) << 56)) | (quint64(0x80) << 56);                // RFC 4122 variant
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    QString text(32, Qt::Uninitialized);
    QChar *out = text.data();
    for (int h = 0; h < 2; ++h)
        for (int i = 15; i >= 0; --i) out[h * 16 + (15 - i)] = QChar(kDigits[(half[h] >> (i * 4)) & 0xF]);
    return text;
}

QByteArray jxStringToRawByte(const QString &text) {
    const QByteArray bytes = StringToCp1252(text);
    const QString back = Cp1252ToString(bytes);
    if (back != text)
        throw Exception(QStringLiteral("jxStringToRawByte -> Konvertierungsfehler:") + text +
                        QStringLiteral("  -  ") + back);
    return bytes;
}

QStringList SplitLines(const QString &text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype len = text.size();
    while (start < len) {
        qsizetype p = start;
        while (p < len && text[p] != QLatin1Char('\r') && text[p] != QLatin1Char('\n')) ++p;
        lines.append(text.mid(start, p - start));
        if (p < len && text[p] == QLatin1Char('\r') && p + 1 < len && text[p + 1] == QLatin1Char('\n')) ++p;
        start = p + 1;
    }
    return lines;
}

QString WrapTextAt(const QString &text, int n) {
    if (n < 1) n = 1;
    QString result;
    for (const QString &line : SplitLines(text))
        for (qsizetype i = 0; i < line.size(); i += n) result += line.mid(i, n) + QStringLiteral("\r\n");
    return result;
}

QStringList WrapLine(const QString &text, int width, QChar breakChar, bool dropBreak) {
    if (width <= 0) return {text};
    QStringList result;
    QString rest = text;
    while (!rest.isEmpty()) {
        QString piece;
        if (breakChar.unicode() == 0) {
            piece = rest.left(width);
        } else if (rest.size() <= width) {
            piece = rest;
        } else {
            const qsizetype p = rest.left(width).lastIndexOf(breakChar); // 0-based
            if (p < 0) piece = rest.left(width);
            else piece = rest.left(dropBreak ? p + 1 : p);
            if (piece.isEmpty()) piece = rest.left(width); // always make progress
        }
        rest.remove(0, piece.size());
        if (dropBreak && breakChar.unicode() != 0) {
            if (piece.startsWith(breakChar)) piece.remove(0, 1);
            if (piece.endsWith(breakChar)) piece.chop(1);
        }
        result.append(piece);
    }
    return result;
}

void DoLineBreakInStrings(TStringList &list, int width, QChar breakChar, bool dropBreak) {
    if (list.Sorted())
        RaiseJxError(QStringLiteral("DoLineBreakInStrings"), QStringLiteral("Funktion nicht für Sortierte Listen geeignet"));
    if (list.Count() == 0 || width <= 0) return;
    QStringList pieces;
    for (int i = 0; i < list.Count(); ++i) pieces += WrapLine(list[i], width, breakChar, dropBreak);
    list.BeginUpdate();
    list.Clear();
    list.AddStrings(pieces);
    list.EndUpdate();
}

// ---------------------------------------------------------------- comparison

int CompareTextAscii(const QString &a, const QString &b) {
    const qsizetype n = std::min(a.size(), b.size());
    const QChar *pa = a.constData();
    const QChar *pb = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = FoldAscii(pa[i].unicode());
        const char16_t cb = FoldAscii(pb[i].unicode());
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameTextAscii(const QString &a, const QString &b) {
    return a.size() == b.size() && CompareTextAscii(a, b) == 0;
}

bool SameTextAscii(const QString &a, QLatin1String b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i].unicode()) != FoldAscii(char16_t(b[i].unicode()))) return false;
    return true;
}

int CompareTextLocale(const QString &a, const QString &b) { return GermanCollator().compare(a, b); }

bool SameTextLocale(const QString &a, const QString &b) { return CompareTextLocale(a, b) == 0; }
