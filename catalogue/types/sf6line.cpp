/*
 * Reads and writes the fields of fixed-column text lines. A reader cuts a field out by column and
 * width, tries a quick scan in place and hands other forms to the general conversions. The writer
 * only ever appends to its line, so its calls must run in column order and each must fill its full
 * width, or the later fields shift. Values that do not fit are still written, and the loss goes to
 * the thread's current loss sink, if a scope has set one.
 */
#include "catalogue/types/sf6line.h"

#include "foundation/convert.h"
#include "foundation/cp1252.h"
#include "foundation/exceptions.h"

#include <cmath>

namespace {

QStringView TrimRight(QStringView aText) {
    qsizetype n = aText.size();
    while (n > 0 && aText[n - 1] == u' ') --n;
    return aText.first(n);
}

// ASCII digits only, unlike QChar::isDigit, so that subtracting u'0' yields the digit's value.
bool IsDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// The common field forms (blanks, an optional sign, at most aMaxDigits
// digits, blanks) parsed in place. False for anything else, which the
// general conversions then read.
bool ScanPlainInteger(QStringView aField, int aMaxDigits, qint64 &aMagnitude, bool &aNegative) {
    const char16_t *p = aField.utf16();
    const char16_t *end = p + aField.size();
    while (end > p && end[-1] == u' ') --end;
    while (p < end && *p == u' ') ++p;
    aMagnitude = 0;
    aNegative = false;
    // A blank field counts as a successful zero, while a sign without digits returns false below.
    if (p == end) return true;
    aNegative = *p == u'-';
    if (aNegative || *p == u'+') ++p;
    if (p == end || end - p > aMaxDigits) return false;
    qint64 magnitude = 0;
    for (; p < end; ++p) {
        // A character below u'0' wraps to a huge unsigned value, so the single comparison rejects
        // both sides of the digit range.
        const unsigned digit = unsigned(*p) - u'0';
        if (digit > 9) return false;
        magnitude = magnitude * 10 + digit;
    }
    aMagnitude = magnitude;
    return true;
}

// The pair must hold at least two characters; neither is checked here.
bool IsDiameterDigits(QStringView aPair) { return IsDigit(aPair[0]) && IsDigit(aPair[1]); }

int TwoDigits(QStringView aPair) { return (aPair[0].unicode() - u'0') * 10 + (aPair[1].unicode() - u'0'); }

// The last aDigits digits of the magnitude, zero-filled, the first replaced
// by "-" for a negative value: the number form, appended in place. A negative
// value too long for the digits whose digits kept after the sign are all zero
// gets no sign: it reads back as zero, and zero is written so. Whether it
// wrote a minus.
bool AppendZeroFilled(QString &aLine, qint64 aValue, int aDigits) {
    // Twenty places hold the 19 digits of the largest 64-bit magnitude and a sign.
    char16_t digits[20];
    // Negating as unsigned keeps the lowest qint64 from overflowing.
    quint64 magnitude = aValue < 0 ? quint64(0) - quint64(aValue) : quint64(aValue);
    const int count = qBound(1, aDigits, 20);
    bool kept = false; // a digit after the first that is not zero
    // Filled from the right, so surplus high digits drop out: 12345 in 3 digits gives "345", and
    // -7 gives "007", then "-07".
    for (int i = count - 1; i >= 0; --i) {
        digits[i] = char16_t(u'0' + magnitude % 10);
        kept = kept || (i > 0 && digits[i] != u'0');
        magnitude /= 10;
    }
    const bool minus = aValue < 0 && kept;
    if (minus) digits[0] = u'-';
    aLine.append(QStringView(digits, count));
    return minus;
}

// The form yyyymmdd: eight digits, or blanks for no date.
bool ScanCompactDate(QStringView aField, TDateTime &aValue) {
    if (aField.size() != 8) return false;
    if (aField == u"        ") {
        aValue = 0;
        return true;
    }
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    qsizetype i = 0;
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < widths[p]; ++k, ++i) {
            if (!IsDigit(aField[i])) return false;
            parts[p] = parts[p] * 10 + (aField[i].unicode() - u'0');
        }
    if ((parts[0] || parts[1] || parts[2]) && TryEncodeDate(parts[0], parts[1], parts[2], aValue)) return true;
    aValue = 0;
    return true;
}

constexpr double kHalfSecond = 0.5 / 86400.0;
// Serial dates of 0001-01-01 and 10000-01-01: the years "yyyy" can hold.
constexpr double kFirstSerialDate = -693593.0;
constexpr double kEndSerialDate = 2958466.0;

} // namespace

// ---------------------------------------------------------------- reading

QStringView TSf6LineReader::TextView(int aColumn, int aWidth) const { return TrimRight(Field(aColumn, aWidth)); }

QString TSf6LineReader::TextTrimmed(int aColumn, int aWidth) const {
    return TrimBlanks(Field(aColumn, aWidth).toString());
}

int TSf6LineReader::Int(int aColumn, int aWidth) const {
    const QStringView field = Field(aColumn, aWidth);
    qint64 magnitude = 0;
    bool negative = false;
    // Nine digits are at most 999999999, which an int holds, so the cast cannot overflow.
    if (ScanPlainInteger(field, 9, magnitude, negative)) return static_cast<int>(negative ? -magnitude : magnitude);
    return SafeStrToInt(field.toString());
}

double TSf6LineReader::Float(int aColumn, int aWidth, double aFactor) const {
    const QStringView field = Field(aColumn, aWidth);
    qint64 magnitude = 0;
    bool negative = false;
    // Up to 15 digits a double holds the integer exactly, as the general conversion gives it.
    if (ScanPlainInteger(field, 15, magnitude, negative)) {
        const double value = static_cast<double>(magnitude);
        // The stored integer is scaled down: "+0125" with factor 100 gives 1.25.
        return (negative ? -value : value) / aFactor;
    }
    return SafeStrToFloat(field.toString()) / aFactor;
}

TDateTime TSf6LineReader::Date(int aColumn) const {
    const QStringView field = Field(aColumn, 8);
    TDateTime value = 0;
    return ScanCompactDate(field, value) ? value : CompactStrToDateTime(field.toString());
}

// The width must be at least 4 once the first two characters are digits, since the second pair is
// cut out unchecked. "6570E" gives 65 and 70, elliptic; "65   " gives 65 and 0. A four-column
// field has no place for the mark and is taken as not elliptic here.
Tvsk6Durchmesser TSf6LineReader::Diameter(int aColumn, int aWidth) const {
    const QStringView field = Field(aColumn, aWidth);
    // The written form: two digits, two digits or two blanks, "E" or a blank.
    if (field.size() == aWidth && IsDiameterDigits(field.first(2))) {
        const QStringView second = field.sliced(2, 2);
        const QChar mark = aWidth > 4 ? field[4] : QChar(u' ');
        const bool elliptic = mark == u'E' || mark == u'e';
        if ((IsDiameterDigits(second) || second == u"  ") && (elliptic || mark == u' ')) {
            Tvsk6Durchmesser result;
            result.fdm1 = TwoDigits(field);
            result.fdm2 = second[0] == u' ' ? 0 : TwoDigits(second);
            result.felliptisch = elliptic;
            return result;
        }
    }
    try {
        return Tvsk6Durchmesser::CreateFromSf6Str(field.toString());
    } catch (const Exception &) {
        // a negative diameter: no diameter
        return Tvsk6Durchmesser();
    }
}

Tvsk6MaterialSet TSf6LineReader::MaterialSet(int aColumn) const {
    // Of the true texts only "1" fits one column.
    auto flag = [this, aColumn](int aOffset) { return Field(aColumn + aOffset, 1) == u"1"; };
    return vsk6MaterialSetFromFlags(flag(0), flag(1), flag(2), flag(3));
}

TColor TSf6LineReader::Color(int aColumn) const {
    // Clamped before narrowing, as 300 would otherwise wrap to 44 in a quint8.
    auto component = [this](int aColumn) { return static_cast<quint8>(qBound(0, Int(aColumn, 3), 255)); };
    return RGBToColor(component(aColumn), component(aColumn + 3), component(aColumn + 6));
}

// ---------------------------------------------------------------- writing

namespace {
// Null means that no one listens, and losses then go unreported. The pointer is not owned, and
// each thread has its own.
thread_local TSf6LineLosses *tLineLosses = nullptr;

// The value fits the digits (one of them the sign when aSigned or negative).
bool FitsDigits(qint64 aValue, int aDigits, bool aSigned) {
    // With a sign, one digit fewer is free: 100 fits 3 digits unsigned, but not signed.
    const int count = qBound(1, aDigits, 20) - (aSigned || aValue < 0 ? 1 : 0);
    quint64 magnitude = aValue < 0 ? quint64(0) - quint64(aValue) : quint64(aValue);
    for (int i = 0; i < count; ++i) magnitude /= 10;
    return magnitude == 0;
}

// Must run after the number was appended, because the column and the quoted text are taken from
// the end of the line. A line of 10 characters and width 3 report column 8.
void ReportNumber(const QString &aLine, int aWidth, qint64 aValue, bool aSigned) {
    if (!tLineLosses || FitsDigits(aValue, aWidth, aSigned)) return;
    const int width = qBound(1, aWidth, 20);
    tLineLosses->Lost(int(aLine.size()) - width + 1, width,
                      QStringLiteral("Zahl ") + QString::number(aValue) + QStringLiteral(" passt nicht in ") +
                          QString::number(width) + QStringLiteral(" Stellen, geschrieben \"") + aLine.right(width) +
                          QLatin1Char('"'));
}
} // namespace

// Scopes nest: each remembers the sink it replaces and its destructor puts that back, so they must
// end in reverse order on the thread that opened them.
TSf6LineLossScope::TSf6LineLossScope(TSf6LineLosses *aLosses) : fPrevious(tLineLosses) { tLineLosses = aLosses; }

TSf6LineLossScope::~TSf6LineLossScope() { tLineLosses = fPrevious; }

TSf6LineLosses *TSf6LineLossScope::Current() { return tLineLosses; }

void TSf6LineWriter::Text(const QString &aText, int aWidth) {
    const qsizetype n = qMin<qsizetype>(aText.size(), qMax(aWidth, 0));
    if (tLineLosses) {
        // Taken before the append, while the line still ends just before this field.
        const int column = int(fLine.size()) + 1;
        if (n < aText.size())
            tLineLosses->Lost(column, aWidth,
                              QStringLiteral("Text auf ") + QString::number(aWidth) +
                                  QStringLiteral(" Zeichen gekürzt, verloren \"") + aText.mid(n) + QLatin1Char('"'));
        QString lacking;
        // Only the part that is kept is checked, as the cut part has been reported already. The
        // characters are appended unchanged below.
        for (const QChar c : QStringView(aText).first(n))
            if (Cp1252ByteOf(c.unicode()) < 0) lacking += c;
        if (!lacking.isEmpty())
            tLineLosses->Lost(column, aWidth,
                              QStringLiteral("Zeichen außerhalb von Windows-1252 als \"?\" geschrieben: \"") +
                                  lacking + QStringLiteral("\" in \"") + aText.first(n) + QLatin1Char('"'));
    }
    fLine.append(QStringView(aText).first(n));
    if (n < aWidth) Blanks(static_cast<int>(aWidth - n));
}

void TSf6LineWriter::Number(qint64 aValue, int aWidth) {
    AppendZeroFilled(fLine, aValue, aWidth);
    ReportNumber(fLine, aWidth, aValue, false);
}

void TSf6LineWriter::Signed(double aValue, double aFactor, int aWidth) {
    // The scaled integer, not aValue, decides the sign, so -0.001 with factor 100 rounds to 0 and
    // gets a plus.
    const qint64 value = ScaledValue(aValue, aFactor);
    const bool minus = AppendZeroFilled(fLine, value, aWidth);
    // The first column always carries a sign and overwrites the leading digit: 1.25 with factor
    // 100 and width 5 becomes "00125", then "+0125".
    fLine[fLine.size() - qMax(aWidth, 1)] = minus ? u'-' : u'+';
    ReportNumber(fLine, aWidth, value, true);
}

void TSf6LineWriter::Blanks(int aCount) {
    if (aCount > 0) fLine.resize(fLine.size() + aCount, u' ');
}

void TSf6LineWriter::Date(TDateTime aValue) {
    // Dates whose year does not fit four digits are not written either.
    if (!(std::fabs(aValue) > kHalfSecond) || aValue < kFirstSerialDate || aValue >= kEndSerialDate) {
        Blanks(8);
        return;
    }
    int year = 0, month = 0, day = 0;
    DecodeDate(aValue, year, month, day);
    Number(year, 4);
    Number(month, 2);
    Number(day, 2);
}

void TSf6LineWriter::ColorKind(Tvsk6Farbe aValue) { Number(Sf6FarbeIndex(aValue), 1); }

void TSf6LineWriter::SmallestDiameter(const Tvsk6Durchmesser &aValue) {
    // Leaves out the fifth character, where Diameter looks for the elliptic mark. AsSf6String must
    // deliver at least four characters.
    fLine.append(QStringView(aValue.AsSf6String()).first(4));
}

void TSf6LineWriter::MaterialSet(const Tvsk6MaterialSet &aValue) {
    // The order fixes the columns and must match the four flags that the reader's MaterialSet
    // passes on.
    for (Tvsk6Material m : {emSilikat, emKunststoff, emPolycarbonat, emTrivex}) Flag(aValue.Contains(m));
}

void TSf6LineWriter::Color(TColor aValue) {
    Number(ColorRed(aValue), 3);
    Number(ColorGreen(aValue), 3);
    Number(ColorBlue(aValue), 3);
}

void TSf6LineWriter::Price(bool aUsed, double aPrice, double aMultiplier) {
    // An unused price stays distinct from a price of 0 in the line, though Float reads both as 0.
    if (aUsed)
        Scaled(aPrice, aMultiplier, 7);
    else
        Blanks(7);
}

QString TSf6LineWriter::LineTrimmed() const { return TrimRight(fLine).toString(); }

qint64 TSf6LineWriter::ScaledValue(double aValue, double aFactor) {
    // Halves go to the even neighbour: 0.125 with factor 100 is 12.5 and becomes 12.
    const double scaled = RoundHalfEven(aValue * aFactor);
    // Values no column can hold (and no number at all) are written as 0.
    if (!(std::fabs(scaled) < 9.0e18)) return 0;
    return static_cast<qint64>(scaled);
}

// Several kinds share one base kind, so the line cannot tell, for example, an individual colour
// from a sample colour. Kinds not listed keep their own index.
int Sf6FarbeIndex(Tvsk6Farbe aValue) {
    switch (aValue) {
    case facotINDIVIDUAL_FILTER: aValue = faFilter; break;
    case facotINDIVIDUAL_COLOR:
    case facotSAMPLE_COLOR: aValue = faFarbe; break;
    case facotINDIVIDUAL_GRADIENT_SINGLE:
    case facotSAMPLE_GRADIENT: aValue = faEinfachVerlauf; break;
    case facotINDIVIDUAL_GRADIENT_DOUBLE: aValue = faZweifachVerlauf; break;
    case facotINDIVIDUAL_GRADIENT_TRIPLE: aValue = faDreifachVerlauf; break;
    default: break;
    }
    return vsk6FarbeIndexFromTyp(aValue);
}
