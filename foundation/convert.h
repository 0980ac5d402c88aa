#pragma once
// Value and text conversion helpers: numbers, rounding, booleans, dates and
// single texts. The text forms here are written into exchange lines, XML
// values and settings, so they are fixed and independent of the machine locale
// (German conventions: decimal comma, dates as dd.mm.yyyy).

#include "foundation/serialdate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <bitset>
#include <initializer_list>

class TStringList;

// Numbers as text
bool doubZero(double value);
// Magnitude at most 1e-12.
bool TightZero(double value);
// Equal within 1e-12 times the smaller magnitude, and at least within 1e-12.
bool TightSame(double a, double b);
double SafeDivide(double dividend, double divisor);
int SafeStrToInt(const QString &text);
qint64 SafeStrToInt64(const QString &text);
double SafeStrToFloat(const QString &text);
QString FloatToStrPoint(bool emptyIfZero, double value);
QString FloatToStrDecimals(int decimals, bool plusSign, bool emptyIfZero, double value);
QString FloatToStr2Decimals(bool emptyIfZero, double value);
QString IntToZeroStr(qint64 value, int digits, bool blankIfZero = false);
QString IntToZeroStrSigned(qint64 value, int digits);
QString CommaToPoint(const QString &text);
QString PointToComma(const QString &text);
int DecimalSeparatorPos(const QString &text);
QString NumericCharsOnly(const QString &text);
bool IsDigitChar(QChar c);
bool IsDigitsOnly(const QString &text);

// General number format: the shortest text with at most `precision`
// significant digits; fixed notation while the magnitude is at least 1e-5 and
// the integer part has at most `precision` digits, otherwise scientific with at
// least `minExponentDigits` exponent digits ("1E-6", "1.5E20").
QString FormatFloatGeneral(double value, int precision, int minExponentDigits, QChar decimalSeparator);

// Rounding, ranges and ordering
double RoundHalfEven(double value);
double RoundToStep(int kind, double value);
double RoundCommercial(double value);
bool FloatBetween(double value, double bound1, double bound2);
bool FloatRangesOverlap(double a1, double a2, double b1, double b2);
void OrderDoubles(double &a, double &b);
void OrderIntegers(int &a, int &b);
bool IsValidIndex(int index, int highestIndex);

// Booleans
bool StrToBooleanExt(const QString &text);
QChar BoolToChar01(bool value);
QString BoolToTrueFalse(bool value, bool emptyIfFalse);
int BoolToInt(bool value);

// Dates (serial doubles, see serialdate.h)
bool DateIsEmpty(TDateTime value);
QString DateToStrOrEmpty(TDateTime value);
QString DateToCompactStr(bool emptyIfNone, TDateTime value);
QString DateTimeToCompactMinutesStr(bool emptyIfNone, TDateTime value);
QString DateTimeToCompactStr(bool emptyIfNone, TDateTime value);
TDateTime CompactStrToDateTime(const QString &text);
TDateTime CompactMinutesStrToDateTime(const QString &text);
QString CompactDateTimeToDisplayStr(const QString &text, const QString &dateFormat,
                                    const QString &dateTimeFormat);
TDateTime StrToDateFlexible(const QString &text);

// Single texts
bool StrIsEmpty(const QString &text, bool trimFirst);
bool StrNotEmpty(const QString &text, bool trimFirst);
bool AllStrNotEmpty(const QStringList &texts, bool trimFirst);
bool AnyStrIsEmpty(const QStringList &texts, bool trimFirst);
QString StrCutRight(const QString &text, int n);
QString StrCutLeft(const QString &text, int n);
using TjxCharSet = std::bitset<256>;
bool ContainsCharNotInSet(const QString &text, const TjxCharSet &set);
QString JoinStringArray(const QStringList &texts, const QString &separator);
QString JoinStringArrayComma(const QStringList &texts);
QString JoinNonEmpty(const QString &first, const QString &separator, const QString &second);
QString JoinNonEmptyArray(const QStringList &texts, const QString &separator);
QString IfThenStr(bool condition, const QString &ifTrue, const QString &ifFalse);
QString PrefixIfNotEmpty(const QString &prefix, const QString &text);
QString SuffixIfNotEmpty(const QString &suffix, const QString &text);
QString BracketIfNotEmpty(const QString &text, const QString &before, const QString &after);
QString TrimLeftBlanks(const QString &text);
QString TrimRightBlanks(const QString &text);
QString TrimBlanks(const QString &text);
QString TrimLeftChar(const QString &text, QChar c);
QString TrimRightChar(const QString &text, QChar c);
QString TrimChar(const QString &text, QChar c);
QString TrimTrailingLineBreaks(const QString &text);
QString ReplaceLineBreaks(const QString &text, const QString &replacement);
QString RemoveBlanks(const QString &text);
QString RemoveChar(const QString &text, QChar c);
QString RemoveAmpersands(const QString &text);
QString PadRightBlanks(const QString &text, int n);
QString Blanks(int n);
QString StrBeforeLastBlank(const QString &text);
QString StrToken(const QString &text, const QString &separator, int n);
int StrSeparatorCount(const QString &text, const QString &separator);
bool EmptyOrSameText(const QString &filter, const QString &text);
bool EmptyOrContainsText(const QString &text, const QString &search);
bool ContainsAllWords(const QString &text, const QString &words);
bool AnyContainsAllWords(const QStringList &texts, const QString &words);
void SwapStrings(QString &a, QString &b);
void AddToIntegerArray(QList<int> &array, int value);
QString IntegerArrayToStr(const QList<int> &array, const QString &separator);
QString NewGuidStr();
QString NewGuidIdent();
QByteArray jxStringToRawByte(const QString &text);
QString WrapTextAt(const QString &text, int n);
QStringList WrapLine(const QString &text, int width, QChar breakChar, bool dropBreak);
void DoLineBreakInStrings(TStringList &list, int width, QChar breakChar, bool dropBreak);

// Comparison that folds only the ASCII letters A-Z (no locale folding).
int CompareTextAscii(const QString &a, const QString &b);
bool SameTextAscii(const QString &a, const QString &b);
// The same against a Latin-1 text, without making a string of it.
bool SameTextAscii(const QString &a, QLatin1String b);
// Comparison with the German locale's case-insensitive collation.
int CompareTextLocale(const QString &a, const QString &b);
bool SameTextLocale(const QString &a, const QString &b);
// Splits at CR LF, CR or LF (a trailing line break opens no further line).
QStringList SplitLines(const QString &text);
