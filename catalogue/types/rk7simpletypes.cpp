/*
 * Checks values against patterns or a number range and stores them in their records, reporting
 * what does not fit to one shared recorder. A setter tests first, hands a failure to HandleError
 * and then assigns, so the recording flag decides what a bad value does: when it is merely
 * collected, it is still stored. The types without a value share the same matching helper and only
 * answer the test.
 */
#include "catalogue/types/rk7simpletypes.h"

#include "foundation/exceptions.h"
#include "foundation/programstate.h"

#include <QRegularExpression>

namespace {

// Whole-value test with the default options: case-sensitive, "." stops at a
// line feed, and the final "$" also matches before a final line feed.
bool Matches(const QRegularExpression &aPattern, const QString &aValue) { return aPattern.match(aValue).hasMatch(); }

// Touches a to z only, so an umlaut stays as it is and then fails a pattern of A-Z and digits.
QString UpperCaseAscii(const QString &aText) {
    QString result = aText;
    for (QChar &c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return result;
}

const QString kInvalidValue = QStringLiteral("Ungueltiger Wert");

// Exists for its initialiser, which registers Reset while this file's static objects are set up.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset(&TB2BExceptionRecorder::Reset);

} // namespace

// While recording, the call returns normally and the calling setter goes on to its assignment.
void TB2BExceptionRecorder::HandleError(const QString &aFunctionName, const QString &aMessage) {
    if (!fRecording) RaiseJxError(aFunctionName, aMessage);
    fErrorList.push_back({aFunctionName, aMessage});
}

void TB2BExceptionRecorder::Reset() {
    fRecording = false;
    fErrorList.clear();
}

bool TB2BCatalogCode::IsPatternMatch(const QString &aValue) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9]{1,20}$"));
    return Matches(pattern, aValue);
}

void TB2BCatalogCode::SetValue(const QString &aValue) {
    // Upper-casing comes before the test: "ab1" is stored as "AB1" here, while TrySetValue tests
    // "ab1" unchanged and refuses it.
    const QString upper = UpperCaseAscii(aValue);
    if (!IsPatternMatch(upper))
        TB2BExceptionRecorder::HandleError(QStringLiteral("TB2BCatalogCode.SetValue"),
                                           kInvalidValue + QStringLiteral(": ") + aValue);
    fValue = upper;
}

bool TB2BCatalogNameDefault::IsPatternMatch(const QString &aValue) {
    static const QRegularExpression pattern(QStringLiteral("^.{1,50}$"));
    return Matches(pattern, aValue);
}

void TB2BCatalogNameDefault::SetValue(const QString &aValue) {
    if (!IsPatternMatch(aValue))
        TB2BExceptionRecorder::HandleError(QStringLiteral("TB2BCatalogNameDefault.SetValue"),
                                           kInvalidValue + QStringLiteral(": ") + aValue);
    fValue = aValue;
}

void TB2BCatalogPercentShort::SetValue(qint32 aValue) {
    if (!IsPatternMatch(aValue))
        TB2BExceptionRecorder::HandleError(QStringLiteral("TB2BCatalogPercentShort.SetValue"), kInvalidValue);
    fValue = aValue;
}

bool TB2BCatalogCurrencyCode::IsPatternMatch(const QString &aValue) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Z]{3}$"));
    return Matches(pattern, aValue);
}

bool TB2BCatalogNameShort::IsPatternMatch(const QString &aValue) {
    static const QRegularExpression pattern(QStringLiteral("^.{1,15}$"));
    return Matches(pattern, aValue);
}

bool TB2BCatalogManufacturerCode::IsPatternMatch(const QString &aValue) {
    // The plus sign counts as a character, so "A+" fits, while one letter or four do not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Z+]{2,3}$"));
    return Matches(pattern, aValue);
}

bool TB2BCatalogManufacturerSubCode::IsPatternMatch(const QString &aValue) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    return Matches(pattern, aValue);
}

bool TB2BCatalogNameLong::IsPatternMatch(const QString &aValue) {
    static const QRegularExpression pattern(QStringLiteral("^.{1,100}$"));
    return Matches(pattern, aValue);
}
