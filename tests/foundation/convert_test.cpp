/*
 * Fixes the exact results of the conversion and text helpers: numbers and dates to and from text,
 * rounding, trimming, splitting, wrapping and comparing. The parsers mostly answer bad input with
 * 0 instead of an exception, so a caller cannot tell a bad text from a real zero. Tables of input
 * and expected output carry the number formats, with the failing value streamed into the message.
 * The cases are independent of one another and share just the small literal helper below.
 */
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include "support/testutil.h"

#include <QRegularExpression>

#include <cmath>
#include <string>

namespace {
// Decodes as UTF-8 so that umlauts and the euro sign in the literals arrive as single characters.
QString S(const char *s) { return QString::fromUtf8(s); }
} // namespace

// Blanks around the number are accepted, but trailing letters spoil the whole text: "12a" gives 0,
// not 12.
TEST(Convert, SafeStrToInt) {
    EXPECT_EQ(SafeStrToInt(S("0")), 0);
    EXPECT_EQ(SafeStrToInt(QString()), 0);
    EXPECT_EQ(SafeStrToInt(S(" 12 ")), 12);
    EXPECT_EQ(SafeStrToInt(S("12a")), 0);
    EXPECT_EQ(SafeStrToInt(S("-42")), -42);
    EXPECT_EQ(SafeStrToInt(S("+7")), 7);
    EXPECT_EQ(SafeStrToInt(S("2147483647")), 2147483647);
    // Written as a subtraction because 2147483648 does not fit in an int, so the negated literal
    // would have a wider type.
    EXPECT_EQ(SafeStrToInt(S("-2147483648")), -2147483647 - 1);
    // One above the largest int gives 0; the value neither wraps nor stops at the limit.
    EXPECT_EQ(SafeStrToInt(S("2147483648")), 0);
    EXPECT_EQ(SafeStrToInt64(S("9223372036854775807")), Q_INT64_C(9223372036854775807));
    EXPECT_EQ(SafeStrToInt64(S("-9223372036854775808")), std::numeric_limits<qint64>::min());
    EXPECT_EQ(SafeStrToInt64(S("9223372036854775808")), 0);
    EXPECT_EQ(SafeStrToInt64(S("4294967296 ")), Q_INT64_C(4294967296));
}

TEST(Convert, SafeStrToFloat) {
    // Comma and point both serve as the decimal separator, and blanks inside the number are
    // ignored. There is no thousands grouping: "1.234,5" holds two separators and therefore gives
    // 0. An exponent needs digits, so "1e" gives 0 as well.
    const struct {
        const char *text;
        double value;
    } cases[] = {{"1,5", 1.5},   {"1.5", 1.5},   {" 1 , 5 ", 1.5}, {"1.234,5", 0},  {"-3,25", -3.25},
                 {"1e3", 1000},  {"", 0},        {"abc", 0},       {",5", 0.5},     {"2,", 2},
                 {"1,5e-2", 0.015}, {"-", 0},    {"1e", 0},        {"1,2,3", 0},    {"+4", 4}};
    for (const auto &c : cases) EXPECT_DOUBLE_EQ(SafeStrToFloat(S(c.text)), c.value) << c.text;
}

TEST(Convert, FloatToStrPoint) {
    // At most 15 significant digits are written, which turns 0.1 + 0.2 into "0.3" instead of
    // exposing the binary remainder. Plain notation runs from 0.00001 up to 15 digits before the
    // point; 1e15 and 0.000001 switch to an exponent.
    const struct {
        double value;
        const char *text;
    } cases[] = {{1.5, "1.5"},
                 {2, "2"},
                 {-0.25, "-0.25"},
                 {1.0 / 3, "0.333333333333333"},
                 {0, "0"},
                 {0.1 + 0.2, "0.3"},
                 {100, "100"},
                 {123456789012345.0, "123456789012345"},
                 {1e15, "1E15"},
                 {0.00001, "0.00001"},
                 {0.000001, "1E-6"},
                 {-1.5e-7, "-1.5E-7"},
                 {21.6, "21.6"}};
    for (const auto &c : cases) EXPECT_EQ(FloatToStrPoint(false, c.value), S(c.text)) << c.value;
    // With the first argument true a value close to zero becomes an empty text: 1e-12 counts as
    // zero, 1e-10 does not.
    EXPECT_EQ(FloatToStrPoint(true, 1e-12), QString());
    EXPECT_EQ(FloatToStrPoint(true, 1e-10), S("1E-10"));
    // The 4 pads the exponent to four digits, and the last argument replaces the decimal point.
    EXPECT_EQ(FormatFloatGeneral(1.5e-7, 15, 4, QLatin1Char(',')), S("1,5E-0007"));
}

TEST(Convert, FloatToStrDecimals) {
    // Halves round away from zero, judged on the stored binary value and not on the literal. 1.005
    // is stored slightly below that number and gives "1.00", while 0.125 is exact and gives
    // "0.13". The sign survives even if the digits round to zero, as in "-0.00". The text is a
    // std::string because the huge values are built from runs of zeros.
    const struct {
        int decimals;
        bool plus, emptyIfZero;
        double value;
        std::string text;
    } cases[] = {
        {2, false, false, 0.125, "0.13"},   {0, false, false, 2.5, "3"},     {0, false, false, 3.5, "4"},
        {2, true, false, 0.001, "+0.00"},   {2, true, false, -0.001, "-0.00"}, {2, true, true, 0, ""},
        {2, false, false, 0, "0.00"},       {2, false, false, 1.005, "1.00"},  {2, false, false, 2.675, "2.67"},
        {1, false, false, 0.05, "0.1"},     {3, false, false, -12.3456, "-12.346"},
        {3, false, false, 0.9995, "1.000"}, {2, false, false, 99.995, "100.00"}, {0, false, false, 0.4, "0"},    {2, true, false, 12.5, "+12.50"},
        {2, false, false, 1234567.891, "1234567.89"}, {4, false, false, 0.00005, "0.0001"},
        {2, false, true, 1e-13, ""},
        // exact ties at the 18th significant digit go to even before rounding half up
        {18, false, false, 78125.0 / 524288, "0.149011611938476562"},
        {18, false, false, 3 * 78125.0 / 524288, "0.447034835815429688"},
        {0, false, false, 1e300, "100000000000000005" + std::string(283, '0')},
        {18, false, false, -1.7976931348623157e308,
         "-179769313486231571" + std::string(291, '0') + "." + std::string(18, '0')},
        {2, false, false, -999.995, "-1000.00"}};
    // In the tie cases 78125 / 524288 is exactly 0.1490116119384765625. Its 19th digit is a lone 5
    // after an even 2, so the 2 stays; three times the value ends in 6875, where the odd 7 moves
    // up to 8. Beyond 18 significant digits zeros are filled in, which is why 1e300 does not print
    // as a bare power of ten.
    for (const auto &c : cases)
        EXPECT_EQ(FloatToStrDecimals(c.decimals, c.plus, c.emptyIfZero, c.value), S(c.text.c_str())) << c.value;
    // NaN gives an empty text although emptyIfZero is false.
    EXPECT_EQ(FloatToStrDecimals(2, false, false, std::nan("")), QString());
    EXPECT_EQ(FloatToStr2Decimals(true, 1e-12), QString());
    EXPECT_EQ(FloatToStr2Decimals(false, 7), S("7.00"));
}

TEST(Convert, IntToZeroStr) {
    EXPECT_EQ(IntToZeroStr(42, 5), S("00042"));
    // The minus sign takes one of the five places, leaving four for digits.
    EXPECT_EQ(IntToZeroStr(-42, 5), S("-0042"));
    // A number too long for the width loses its leading digits, so the field keeps its length but
    // not its value.
    EXPECT_EQ(IntToZeroStr(123456, 3), S("456"));
    // The third argument turns zero into blanks of the full width, not into an empty text.
    EXPECT_EQ(IntToZeroStr(0, 3, true), S("   "));
    EXPECT_EQ(IntToZeroStr(0, 260, true), QString(260, QLatin1Char(' ')));
    EXPECT_EQ(IntToZeroStr(7, 2), S("07"));
    EXPECT_EQ(IntToZeroStr(0, 4), S("0000"));
    EXPECT_EQ(IntToZeroStr(123, 2), S("23"));
    EXPECT_EQ(IntToZeroStrSigned(5, 3), S("+05"));
    EXPECT_EQ(IntToZeroStrSigned(-5, 3), S("-05"));
}

TEST(Convert, Rounding) {
    // The first argument is a mode, not a step size: 1 rounds to tenths, 2 to halves and 3 to
    // whole numbers. For mode 2, 1.26 is 2.52 halves, which rounds to 3 halves, or 1.5. The
    // unknown mode 9 hands the value back unrounded.
    EXPECT_DOUBLE_EQ(RoundToStep(1, 1.25), 1.3);
    EXPECT_DOUBLE_EQ(RoundToStep(4, 3), 4);
    EXPECT_DOUBLE_EQ(RoundToStep(9, 1.234), 1.234);
    EXPECT_DOUBLE_EQ(RoundToStep(3, 2.5), 3);
    EXPECT_DOUBLE_EQ(RoundToStep(3, 3.5), 4);
    EXPECT_DOUBLE_EQ(RoundToStep(2, 1.26), 1.5);
    EXPECT_DOUBLE_EQ(RoundToStep(5, 12.4), 10);
    // Halves move away from zero on both sides, so -2.5 gives -3; RoundHalfEven differs by taking
    // 2.5 to 2.
    EXPECT_DOUBLE_EQ(RoundCommercial(-0.5), -1);
    EXPECT_DOUBLE_EQ(RoundCommercial(0.49999), 0);
    EXPECT_DOUBLE_EQ(RoundCommercial(2.5), 3);
    EXPECT_DOUBLE_EQ(RoundCommercial(3.5), 4);
    EXPECT_DOUBLE_EQ(RoundCommercial(-2.5), -3);
    EXPECT_DOUBLE_EQ(RoundCommercial(2.4), 2);
    EXPECT_DOUBLE_EQ(RoundHalfEven(2.5), 2);
    // The bounds may come in either order and belong to the range.
    EXPECT_TRUE(FloatBetween(5, 10, 0));
    EXPECT_TRUE(FloatBetween(10, 0, 10));
    EXPECT_FALSE(FloatBetween(10.1, 0, 10));
    // Ranges that merely touch overlap. Swapped ends are put in order first: (2, 1) and (3, 1.5)
    // mean 1 to 2 and 1.5 to 3.
    EXPECT_TRUE(FloatRangesOverlap(1, 2, 2, 3));
    EXPECT_FALSE(FloatRangesOverlap(1, 2, 2.5, 3));
    EXPECT_TRUE(FloatRangesOverlap(2, 1, 3, 1.5));
    // NaN counts as zero too. The tolerance is strict: 9e-12 is zero, 1e-11 is not.
    EXPECT_TRUE(doubZero(std::nan("")));
    EXPECT_TRUE(doubZero(9e-12));
    EXPECT_FALSE(doubZero(1e-11));
    // A divisor this close to zero yields 0 instead of a huge quotient.
    EXPECT_DOUBLE_EQ(SafeDivide(1, 1e-13), 0);
    EXPECT_DOUBLE_EQ(SafeDivide(1, 4), 0.25);
}

TEST(Convert, Booleans) {
    // Whole words count, whatever their case; the abbreviation "y" in the next loop is not
    // accepted.
    for (const char *t : {"JA", "Wahr", "TRUE", "1", "yes"}) EXPECT_TRUE(StrToBooleanExt(S(t))) << t;
    for (const char *t : {"y", "nein", "", "0", "jä"}) EXPECT_FALSE(StrToBooleanExt(S(t))) << t;
    // The second argument asks for an empty text in place of "false".
    EXPECT_EQ(BoolToTrueFalse(false, true), QString());
    EXPECT_EQ(BoolToTrueFalse(false, false), S("false"));
    EXPECT_EQ(BoolToChar01(true), QLatin1Char('1'));
}

TEST(Convert, CompactDates) {
    // Day 0 of a TDateTime is 30 December 1899. The first argument decides whether it means "no
    // date" and prints as nothing, or prints as that day.
    EXPECT_EQ(DateToCompactStr(true, 0), QString());
    EXPECT_EQ(DateToCompactStr(false, 0), S("18991230"));
    const double d = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
    EXPECT_EQ(DateToCompactStr(true, d), S("20240305"));
    EXPECT_EQ(DateTimeToCompactMinutesStr(true, d), S("202403051407"));
    EXPECT_EQ(DateTimeToCompactStr(true, d), S("20240305140709"));
    // 0.4 seconds disappears at a resolution of whole seconds, so the value counts as empty.
    EXPECT_EQ(DateTimeToCompactStr(true, 0.4 / 86400), QString());

    EXPECT_DOUBLE_EQ(CompactStrToDateTime(S("00000000")), 0);
    // 30 February gives 0 here, whereas CompactMinutesStrToDateTime throws EConvertError for the
    // same impossible day.
    EXPECT_DOUBLE_EQ(CompactStrToDateTime(S("20240230")), 0);
    EXPECT_DOUBLE_EQ(CompactStrToDateTime(S("2024010125")), 0);
    // A zero date with a valid time keeps the time: 12:00 is half a day, 0.5.
    EXPECT_DOUBLE_EQ(CompactStrToDateTime(S("000000001200")), 0.5);
    EXPECT_DOUBLE_EQ(CompactStrToDateTime(S("20240305140709")), d);
    EXPECT_DOUBLE_EQ(CompactMinutesStrToDateTime(S("202403051407")), EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 0, 0));
    EXPECT_THROW(CompactMinutesStrToDateTime(S("202402301407")), EConvertError);

    // The length of the compact text picks the format: 8 digits use the first, 12 digits the
    // second.
    EXPECT_EQ(CompactDateTimeToDisplayStr(S("20240305"), S("dd.mm.yyyy"), S("dd.mm.yyyy hh:nn")), S("05.03.2024"));
    EXPECT_EQ(CompactDateTimeToDisplayStr(S("202403051407"), S("dd.mm.yyyy"), S("dd.mm.yyyy hh:nn")),
              S("05.03.2024 14:07"));
    // The date is padded to 14 characters, and the text after that column acts as the format.
    // "yyyy" wins over both arguments, hence "2024".
    EXPECT_EQ(CompactDateTimeToDisplayStr(S("20240305      yyyy"), S("dd.mm.yyyy"), S("x")), S("2024"));
    EXPECT_EQ(CompactDateTimeToDisplayStr(S("00000000"), S("dd.mm.yyyy"), S("x")), QString());
    EXPECT_EQ(DateToStrOrEmpty(d), S("05.03.2024"));
    // The whole-day part decides: 0.9 is a time on day 0 and gives an empty text.
    EXPECT_EQ(DateToStrOrEmpty(0.9), QString());
}

TEST(Convert, StrToDateFlexible) {
    const double march5 = EncodeDate(2024, 3, 5);
    EXPECT_DOUBLE_EQ(StrToDateFlexible(S("2024-03-05")), march5);
    // A two-digit year is placed in this century, so 24 means 2024.
    EXPECT_DOUBLE_EQ(StrToDateFlexible(S("5.3.24")), march5);
    EXPECT_DOUBLE_EQ(StrToDateFlexible(S("05,03,2024")), march5);
    EXPECT_DOUBLE_EQ(StrToDateFlexible(S("20240305")), march5);
    EXPECT_DOUBLE_EQ(StrToDateFlexible(S("00.00.0000")), 0);
    EXPECT_DOUBLE_EQ(StrToDateFlexible(S("Montag")), 0);
    EXPECT_DOUBLE_EQ(StrToDateFlexible(QString()), 0);
    // An impossible day gives 0, the same answer as for a word or an empty text.
    EXPECT_DOUBLE_EQ(StrToDateFlexible(S("31.2.2024")), 0);
}

TEST(Convert, SingleTexts) {
    EXPECT_TRUE(StrIsEmpty(S(" \t\r\n"), true));
    EXPECT_FALSE(StrIsEmpty(S(" "), false));
    // An empty list has no empty entry, so "all filled" holds and "one is empty" does not.
    EXPECT_TRUE(AllStrNotEmpty({}, true));
    EXPECT_FALSE(AnyStrIsEmpty({}, true));
    EXPECT_TRUE(AnyStrIsEmpty({S("a"), S(" ")}, true));
    EXPECT_EQ(StrCutRight(S("abc"), 1), S("ab"));
    EXPECT_EQ(StrCutRight(S("abc"), 5), QString());
    EXPECT_EQ(StrCutLeft(S("abc"), 2), S("c"));
    TjxCharSet digits;
    for (char c = '0'; c <= '9'; ++c) digits.set(static_cast<unsigned char>(c));
    EXPECT_TRUE(ContainsCharNotInSet(S("12ä"), digits));
    EXPECT_FALSE(ContainsCharNotInSet(S("1209"), digits));
    // The euro sign lies above the byte range, so even a completely filled set cannot contain it.
    EXPECT_TRUE(ContainsCharNotInSet(S("€"), TjxCharSet().set()));
    EXPECT_EQ(JoinStringArray({S("a"), S(""), S("b")}, S(";")), S("a;;b"));
    EXPECT_EQ(JoinNonEmptyArray({S(""), S("a"), S(""), S("b")}, S(", ")), S("a, b"));
    // Round brackets are added inside the given prefix and suffix.
    EXPECT_EQ(BracketIfNotEmpty(S("x"), S("<"), S(">")), S("<(x)>"));
    EXPECT_EQ(BracketIfNotEmpty(S(""), S("<"), S(">")), QString());
    // Trims blanks but not tabs, so the tab at the end also protects the blank in front of it.
    EXPECT_EQ(TrimBlanks(S("  a b \t ")), S("a b \t"));
    EXPECT_EQ(TrimChar(S("00120"), QLatin1Char('0')), S("12"));
    EXPECT_EQ(TrimTrailingLineBreaks(S("a\r\n\n\r")), S("a"));
    EXPECT_EQ(ReplaceLineBreaks(S("a\r\nb\rc\nd"), S("|")), S("a|b|c|d"));
    // A doubled ampersand is not kept as a literal one; both go, leaving the two blanks around
    // them.
    EXPECT_EQ(RemoveAmpersands(S("&Datei && Ende")), S("Datei  Ende"));
    EXPECT_EQ(PadRightBlanks(S("ab"), 5), S("ab   "));
    // The width is exact: a longer text is cut, not left as it is.
    EXPECT_EQ(PadRightBlanks(S("ab"), 1), S("a"));
    // Fixed-width fields wider than 252 are not cut short.
    EXPECT_EQ(PadRightBlanks(S("ab"), 300), S("ab") + QString(298, QLatin1Char(' ')));
    EXPECT_EQ(PadRightBlanks(S("ab"), 0), QString());
    EXPECT_EQ(Blanks(3), S("   "));
    EXPECT_EQ(Blanks(-1), QString());
    EXPECT_EQ(StrBeforeLastBlank(S(" Gleitsicht Glas 1,5")), S("Gleitsicht Glas"));
    EXPECT_EQ(StrBeforeLastBlank(S("abc")), S("abc"));
    // Positions count from 1, so 0 is free to mean "no separator". The last separator is reported,
    // not the grouping point at 2.
    EXPECT_EQ(DecimalSeparatorPos(S("1.234,5")), 6);
    EXPECT_EQ(DecimalSeparatorPos(S("12")), 0);
    EXPECT_EQ(NumericCharsOnly(S("a1,2.b3")), S("1,2.3"));
    EXPECT_TRUE(IsDigitsOnly(S("0123")));
    EXPECT_FALSE(IsDigitsOnly(QString()));
}

TEST(Convert, StrTokenAndSeparatorCount) {
    // Tokens count from 1. Number 0, a number past the end and an empty token between two
    // separators give the same empty text.
    EXPECT_EQ(StrToken(S("a;b;c"), S(";"), 3), S("c"));
    EXPECT_EQ(StrToken(S("a;b;c"), S(";"), 4), QString());
    EXPECT_EQ(StrToken(S("abc"), S(";"), 1), S("abc"));
    EXPECT_EQ(StrToken(S("a;;b"), S(";"), 2), QString());
    EXPECT_EQ(StrToken(S("a;;b"), S(";"), 3), S("b"));
    EXPECT_EQ(StrToken(S("a;b;"), S(";"), 3), QString());
    EXPECT_EQ(StrToken(S("a;b"), S(";"), 0), QString());
    EXPECT_EQ(StrToken(S("a<>b<>c"), S("<>"), 2), S("b"));
    EXPECT_EQ(StrSeparatorCount(S("a;b;c"), S(";")), 2);
    EXPECT_EQ(StrSeparatorCount(S("a;b;"), S(";")), 2);
    // Matches do not overlap: "aaaa" holds "aa" twice, not three times.
    EXPECT_EQ(StrSeparatorCount(S("aaaa"), S("aa")), 2);
    // Counts on long texts are not cut short.
    EXPECT_EQ(StrSeparatorCount(QString(70000, QLatin1Char(';')), S(";")), 70000);
}

TEST(Convert, WordsAndContains) {
    EXPECT_TRUE(EmptyOrSameText(QString(), S("x")));
    EXPECT_TRUE(EmptyOrSameText(S("abc"), S("ABC")));
    // Case is ignored for ASCII letters here, while EmptyOrContainsText below also matches
    // umlauts.
    EXPECT_FALSE(EmptyOrSameText(S("äbc"), S("ÄBC")));
    EXPECT_TRUE(EmptyOrContainsText(S("Gleitsicht ÄRA"), S("ära")));
    // Words may be parts of longer words and come in any order; the double blank does not create
    // an empty word.
    EXPECT_TRUE(ContainsAllWords(S("Einstärke Kunststoff 1,6"), S("kunst  EINSTÄRKE")));
    EXPECT_FALSE(ContainsAllWords(S("Einstärke Kunststoff"), S("glas")));
    // Quotes keep words together as one phrase, which must then appear in exactly that order.
    EXPECT_TRUE(ContainsAllWords(S("super hart plus"), S("\"hart plus\" super")));
    EXPECT_FALSE(ContainsAllWords(S("super plus hart"), S("\"hart plus\"")));
    EXPECT_TRUE(ContainsAllWords(S("x"), QString()));
    EXPECT_TRUE(AnyContainsAllWords({S("a b"), S("c d")}, S("d c")));
    EXPECT_FALSE(AnyContainsAllWords({}, S("x")));
}

TEST(Convert, GuidsAndRawBytes) {
    const QString g = NewGuidStr();
    EXPECT_TRUE(QRegularExpression(S("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                    .match(g)
                    .hasMatch())
        << g.toStdString();
    EXPECT_TRUE(QRegularExpression(S("^[0-9A-F]{32}$")).match(NewGuidIdent()).hasMatch());
    EXPECT_NE(NewGuidIdent(), NewGuidIdent());
    EXPECT_EQ(jxStringToRawByte(S("abc")), QByteArray("abc"));
    // One byte per character in Windows-1252, where the euro sign is 0x80; UTF-8 would need five
    // bytes for these two.
    EXPECT_EQ(jxStringToRawByte(S("Ä€")), QByteArray("\xC4\x80"));
    // Omega has no byte in that code page. The message shows the original text and the lossy
    // result, with "?" in its place.
    EXPECT_THROW_MSG(jxStringToRawByte(S("aΩb")), Exception,
                     S("jxStringToRawByte -> Konvertierungsfehler:aΩb  -  a?b"));
}

TEST(Convert, Wrapping) {
    // Cuts hard at 3 characters, drops the empty line and ends the last piece with a line break as
    // well.
    EXPECT_EQ(WrapTextAt(S("abcdefg\r\n\nxy"), 3), S("abc\r\ndef\r\ng\r\nxy\r\n"));
    EXPECT_EQ(WrapLine(S("abcdef"), 4, QChar(0), false), QStringList({S("abcd"), S("ef")}));
    // The first five characters are "ab cd", so the break falls on the blank after "ab". The final
    // true removes that blank; the rest, "cd ef", just fits.
    EXPECT_EQ(WrapLine(S("ab cd ef"), 5, QLatin1Char(' '), true), QStringList({S("ab"), S("cd ef")}));
    EXPECT_EQ(WrapLine(S("aa bb"), 3, QLatin1Char(' '), true), QStringList({S("aa"), S("bb")}));
    // Without trimming, the blank at the break moves to the start of the next piece.
    EXPECT_EQ(WrapLine(S("aa bb"), 3, QLatin1Char(' '), false), QStringList({S("aa"), S(" bb")}));
    EXPECT_EQ(WrapLine(S("abc"), 0, QLatin1Char(' '), true), QStringList({S("abc")}));
    // A break character only at the start of the window still makes progress.
    EXPECT_EQ(WrapLine(S(" abcdef"), 3, QLatin1Char(' '), false), QStringList({S(" ab"), S("cde"), S("f")}));

    TStringList list;
    list.Add(S("ab cd ef"));
    list.Add(S("x"));
    DoLineBreakInStrings(list, 5, QLatin1Char(' '), true);
    EXPECT_EQ(list.ToStringList(), QStringList({S("ab"), S("cd ef"), S("x")}));
    TStringList sorted;
    sorted.SetSorted(true);
    // A sorted list arranges its own entries and could not keep the pieces in reading order.
    EXPECT_THROW(DoLineBreakInStrings(sorted, 5, QLatin1Char(' '), true), EjxException);
}

TEST(Convert, TextComparisons) {
    EXPECT_TRUE(SameTextAscii(S("Text1"), S("tEXT1")));
    EXPECT_FALSE(SameTextAscii(S("äpfel"), S("ÄPFEL")));
    EXPECT_TRUE(SameTextAscii(S("evskNAME"), QLatin1String("EVSKname")));
    EXPECT_FALSE(SameTextAscii(S("evskName1"), QLatin1String("evskName")));
    // 0xC9 is the capital of U+00E9 in Latin-1, but letters outside ASCII must match exactly.
    EXPECT_FALSE(SameTextAscii(S("\u00e9"), QLatin1String("\xc9")));
    EXPECT_TRUE(SameTextLocale(S("äpfel"), S("ÄPFEL")));
    // Locale order puts the umlaut next to A; by code point it would come after B.
    EXPECT_LT(CompareTextLocale(S("Äpfel"), S("Birnen")), 0);
    EXPECT_LT(CompareTextAscii(S("a"), S("B")), 0);
    EXPECT_EQ(SplitLines(S("a\r\nb\rc\n")), QStringList({S("a"), S("b"), S("c")}));
}
