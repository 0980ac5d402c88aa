/*
 * Drives the RK7 simple value types through good and bad input: first their static pattern checks,
 * then the setters, then the null marker. What SetValue does with bad input hangs on the
 * program-wide TB2BExceptionRecorder. While it is not recording, SetValue raises and keeps the old
 * value; while it is recording, SetValue stores the value and adds an entry to the shared error
 * list. Recording outlives the object and the test that switched it on, so the tests rely on being
 * started with the recorder raising and empty.
 */
#include "catalogue/types/rk7simpletypes.h"

#include "foundation/exceptions.h"
#include "foundation/programstate.h"

#include "rk7testutil.h"

namespace {

using Rk7SimpleTypes = Rk7Test;

// The code and name types append the rejected text to this prefix exactly as the caller passed it,
// so an empty value leaves the bare prefix.
const QString kInvalid = QStringLiteral("Ungueltiger Wert: ");

TEST_F(Rk7SimpleTypes, PatternTable) {
    using Test = bool (*)(const QString &);
    // The static checks share one signature, so plain function pointers let rows for different
    // classes stand in one table.
    const Test code = &TB2BCatalogCode::IsPatternMatch;
    const Test name = &TB2BCatalogNameDefault::IsPatternMatch;
    const Test currency = &TB2BCatalogCurrencyCode::IsPatternMatch;
    const Test shortName = &TB2BCatalogNameShort::IsPatternMatch;
    const Test manufacturer = &TB2BCatalogManufacturerCode::IsPatternMatch;
    const Test subCode = &TB2BCatalogManufacturerSubCode::IsPatternMatch;
    const Test longName = &TB2BCatalogNameLong::IsPatternMatch;
    const QString lf = QStringLiteral("\n");
    const struct {
        Test test;
        QString value;
        bool valid;
    } cases[] = {
        {code, QStringLiteral("AB12"), true},
        {code, QStringLiteral("ab12"), false},
        {code, QString(20, QLatin1Char('A')), true},
        {code, QString(21, QLatin1Char('A')), false},
        {code, QString(), false},
        {code, QStringLiteral("AB-1"), false},
        {code, QStringLiteral("ÄB"), false},
        {code, QStringLiteral("AB1") + lf, true}, // "$" also matches before a final line feed
        {name, QString(50, QLatin1Char('x')), true},
        {name, QString(51, QLatin1Char('x')), false},
        {name, QString(), false},
        {name, QStringLiteral("ab") + lf + QStringLiteral("cd"), false},
        {name, QStringLiteral("abcd") + lf, true},
        {name, lf, false},
        {name, QStringLiteral("a\rb"), true},
        {name, QStringLiteral("Öl ß € ") + QString::fromUcs4(U"\U0001F600"), true},
        {currency, QStringLiteral("EUR"), true},
        {currency, QStringLiteral("eur"), false},
        {currency, QStringLiteral("EURO"), false},
        {currency, QStringLiteral("E1R"), false},
        {shortName, QString(15, QLatin1Char('k')), true},
        {shortName, QString(16, QLatin1Char('k')), false},
        {shortName, QString(), false},
        {manufacturer, QStringLiteral("AB"), true},
        {manufacturer, QStringLiteral("A+C"), true},
        {manufacturer, QStringLiteral("a1"), false},
        {manufacturer, QStringLiteral("ABCD"), false},
        {manufacturer, QStringLiteral("A"), false},
        {subCode, QStringLiteral("x9Z"), true},
        {subCode, QString(10, QLatin1Char('z')), true},
        {subCode, QString(), false},
        {subCode, QString(11, QLatin1Char('z')), false},
        {subCode, QStringLiteral("x_9"), false},
        {longName, QString(100, QLatin1Char('l')), true},
        {longName, QString(101, QLatin1Char('l')), false},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the streamed
    // value tells which row it was.
    for (const auto &c : cases) EXPECT_EQ(c.test(c.value), c.valid) << c.value.toStdString();
    // These limits agree with the rows above: 20 letters pass as a code and 21 fail, likewise 50
    // and 51 for the name and 15 and 16 for the short name.
    EXPECT_EQ(TB2BCatalogCode::MaxLength(), 20);
    EXPECT_EQ(TB2BCatalogNameDefault::MaxLength(), 50);
    EXPECT_EQ(TB2BCatalogNameShort::MaxLength(), 15);
}

// SetValue converts to upper case before it matches the pattern, while TrySetValue matches the
// text as given. So "ab12" is accepted by the first and refused by the second.
TEST_F(Rk7SimpleTypes, CodeIsUpperCasedBySetValueButNotBeforeTrySetValue) {
    TB2BCatalogCode code;
    code.SetValue(QStringLiteral("ab12"));
    EXPECT_EQ(code.Value(), QStringLiteral("AB12"));
    EXPECT_TRUE(code == QStringLiteral("AB12"));
    EXPECT_FALSE(code == QStringLiteral("ab12")); // ordinal comparison
    EXPECT_TRUE(code.IsNull());                   // a value does not touch the marker

    // A known value is set first to show that a refused TrySetValue leaves it alone.
    code.SetValue(QStringLiteral("X1"));
    EXPECT_FALSE(code.TrySetValue(QStringLiteral("ab12")));
    EXPECT_EQ(code.Value(), QStringLiteral("X1"));
    EXPECT_TRUE(code.TrySetValue(QStringLiteral("AB12")));
    EXPECT_EQ(code.Value(), QStringLiteral("AB12"));

    // The implicit conversion from QString upper-cases like SetValue and also leaves the object
    // marked null.
    const TB2BCatalogCode converted = QStringLiteral("zz9");
    EXPECT_EQ(converted.Value(), QStringLiteral("ZZ9"));
    EXPECT_TRUE(converted.IsNull());
}

TEST_F(Rk7SimpleTypes, InvalidValuesRaiseAndLeaveTheValue) {
    TB2BCatalogCode code(QStringLiteral("OLD"));
    const QString where = QStringLiteral("TB2BCatalogCode.SetValue");
    // One value each for too long, empty and a forbidden character. The expected message holds the
    // lower-case input, so the text is quoted as it was before upper-casing.
    for (const QString &bad : {QString(21, QLatin1Char('a')), QString(), QStringLiteral("ab-1")})
        EXPECT_THROW_MSG(code.SetValue(bad), EjxException, JxMessage(where, kInvalid + bad));
    EXPECT_EQ(code.Value(), QStringLiteral("OLD"));
    // The constructor reports the name of SetValue, so callers can't tell from the message which
    // of the two was used.
    EXPECT_THROW_MSG(TB2BCatalogCode(QStringLiteral("a b")), EjxException,
                     JxMessage(where, kInvalid + QStringLiteral("a b")));

    TB2BCatalogNameDefault name(QStringLiteral("Name"));
    EXPECT_THROW_MSG(name.SetValue(QString()), EjxException,
                     JxMessage(QStringLiteral("TB2BCatalogNameDefault.SetValue"), kInvalid));
    EXPECT_EQ(name.Value(), QStringLiteral("Name"));
    EXPECT_FALSE(name.TrySetValue(QString(51, QLatin1Char('n'))));
    EXPECT_TRUE(name.TrySetValue(QString(50, QLatin1Char('n'))));

    // The bounds 0 and 100 both belong to the range. Unlike the text types, the message here
    // doesn't contain the rejected number.
    TB2BCatalogPercentShort percent(100);
    EXPECT_EQ(percent.Value(), 100);
    for (qint32 bad : {101, -1})
        EXPECT_THROW_MSG(
            percent.SetValue(bad), EjxException,
            JxMessage(QStringLiteral("TB2BCatalogPercentShort.SetValue"), QStringLiteral("Ungueltiger Wert")));
    EXPECT_EQ(percent.Value(), 100);
    EXPECT_FALSE(percent.TrySetValue(101));
    EXPECT_TRUE(percent.TrySetValue(0));
    EXPECT_TRUE(percent == 0);
}

TEST_F(Rk7SimpleTypes, RecordingCollectsAndStores) {
    TB2BExceptionRecorder::SetRecording(true);
    TB2BCatalogCode code;
    // The hyphen breaks the pattern, yet the value is stored, and in upper case. The recorded
    // message still quotes "a-b".
    code.SetValue(QStringLiteral("a-b"));
    TB2BCatalogPercentShort percent;
    percent.SetValue(120);
    EXPECT_EQ(code.Value(), QStringLiteral("A-B"));
    EXPECT_EQ(percent.Value(), 120);
    const auto &errors = TB2BExceptionRecorder::ErrorList();
    // ASSERT stops the test here if the count is wrong, since the lines below index the list.
    // Entries stand in the order of the failing calls.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].Functionname, QStringLiteral("TB2BCatalogCode.SetValue"));
    EXPECT_EQ(errors[0].Fehlermeldung, kInvalid + QStringLiteral("a-b"));
    EXPECT_EQ(errors[1].Functionname, QStringLiteral("TB2BCatalogPercentShort.SetValue"));
    EXPECT_EQ(errors[1].Fehlermeldung, QStringLiteral("Ungueltiger Wert"));
    TB2BExceptionRecorder::ClearErrorList();
    EXPECT_TRUE(TB2BExceptionRecorder::ErrorList().empty());
}

TEST_F(Rk7SimpleTypes, TheProgramWideResetStopsRecordingAndClearsTheErrors) {
    TB2BExceptionRecorder::SetRecording(true);
    // The object is a temporary; its error stays in the list because the recorder, not the value,
    // owns it.
    TB2BCatalogCode().SetValue(QStringLiteral("a-b"));
    ASSERT_EQ(TB2BExceptionRecorder::ErrorList().size(), 1u);
    ResetProgramState();
    EXPECT_FALSE(TB2BExceptionRecorder::Recording());
    EXPECT_TRUE(TB2BExceptionRecorder::ErrorList().empty());
    // Raising again proves that the reset changed how SetValue behaves and not just what the
    // recorder reports.
    EXPECT_THROW(TB2BCatalogCode().SetValue(QStringLiteral("a-b")), EjxException);
}

TEST_F(Rk7SimpleTypes, DptValueAndNullSetters) {
    TB2BCatalogDptValue dpt = 1.25;
    EXPECT_TRUE(dpt == 1.25);
    // Doubles near 1.25 lie about 2.2e-16 apart, so adding 1e-15 gives a different number, which a
    // tolerant comparison would miss.
    EXPECT_FALSE(dpt == 1.25 + 1e-15); // exact comparison
    EXPECT_TRUE(dpt.IsNull());
    // Clearing the null state writes "X" to the marker and keeps the value. Setting it empties the
    // marker and also resets the value, so 1.25 can't be recovered afterwards.
    dpt.SetIsNull(false);
    EXPECT_EQ(dpt.fnotNull, QStringLiteral("X"));
    EXPECT_EQ(dpt.Value(), 1.25);
    dpt.SetIsNull(true);
    EXPECT_TRUE(dpt.fnotNull.isEmpty());
    EXPECT_EQ(dpt.Value(), 0.0);

    TB2BCatalogNameDefault name(QStringLiteral("N"));
    name.SetIsNull(false);
    EXPECT_FALSE(name.IsNull());
    name.SetIsNull(true);
    EXPECT_TRUE(name.Value().isEmpty());
    TB2BCatalogPercentShort percent(40);
    percent.SetIsNull(false);
    EXPECT_EQ(percent.Value(), 40);
    percent.SetIsNull(true);
    EXPECT_EQ(percent.Value(), 0);
    EXPECT_TRUE(percent.IsNull());
}

} // namespace
