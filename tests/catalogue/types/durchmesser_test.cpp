/*
 * Pins down a value made of two integers from 0 to 99 and an elliptic flag, with its three text
 * forms: display text (65/70E), a five-column form (6570E) and a tolerant reader that accepts
 * either. Table tests write a text into a value that is already filled, then compare the stored
 * fields, so a field that a setter forgets to reset shows up. Bad input has separate outcomes:
 * malformed text empties the value, unconvertible text raises EConvertError, and a number outside
 * the range raises a range error or is clamped. Clamping depends on a switch in the object, which
 * has to be set before the value is written.
 */
#include "catalogue/types/durchmesser.h"

#include "foundation/exceptions.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

namespace {

// Expected field values; being an aggregate, it lets the table rows below spell a diameter as {65,
// 70, true}.
struct Dm {
    int dm1, dm2;
    bool elliptic;
};

// Compares the public fields and not the accessors, because Dm1() does its own range check and
// could throw before a comparison is made.
void ExpectDm(const Tvsk6Durchmesser &d, Dm expected) {
    EXPECT_EQ(d.fdm1, expected.dm1);
    EXPECT_EQ(d.fdm2, expected.dm2);
    EXPECT_EQ(d.felliptisch, expected.elliptic);
}

QString S(const char16_t *text) { return QString::fromUtf16(text); }

TEST(Tvsk6Durchmesser, TextForm) {
    struct Case {
        const char16_t *input;
        Dm dm;
        const char16_t *text, *sf6;
    };
    // Each row gives input, stored fields, display text and five-column text. For "65e" the fields
    // become 65, 0 and true; the display text raises the e to E, and the column form fills the
    // absent second diameter with two blanks, giving "65  E". "/70" shows the forms differ: 70 is
    // stored and appears in "0070 ", but the display text is empty because the first diameter is
    // 0.
    const Case cases[] = {
        {u"65", {65, 0, false}, u"65", u"65   "},
        {u"65/70E", {65, 70, true}, u"65/70E", u"6570E"},
        {u"65/70", {65, 70, false}, u"65/70", u"6570 "},
        {u"65e", {65, 0, true}, u"65E", u"65  E"},
        {u"65/70e", {65, 70, true}, u"65/70E", u"6570E"},
        {u"65/65", {65, 65, false}, u"65/65", u"6565 "},
        {u"7", {7, 0, false}, u"7", u"07   "},
        {u"/70", {0, 70, false}, u"", u"0070 "},
        {u"6/7/8", {6, 7, false}, u"6/7", u"0607 "},
        {u"", {0, 0, false}, u"", u"00   "},
        // invalid texts leave the diameter empty without an error
        {u"6.5", {0, 0, false}, u"", u"00   "},
        {u"65 ", {0, 0, false}, u"", u"00   "},
        {u"1234567", {0, 0, false}, u"", u"00   "},
        {u"65/70X", {0, 0, false}, u"", u"00   "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(S(c.input).toStdString());
        // Starting at 99/99E proves that invalid texts really clear both numbers and the flag,
        // instead of leaving the old value in place.
        Tvsk6Durchmesser d = Tvsk6Durchmesser::Create(99, 99, true);
        d.SetAsString(S(c.input));
        ExpectDm(d, c.dm);
        EXPECT_EQ(d.AsString(), S(c.text));
        EXPECT_EQ(d.AsSf6String(), S(c.sf6));
        // The static shortcut has to give the same result as setting the text and reading the
        // column form back.
        EXPECT_EQ(Tvsk6Durchmesser::StringToSF6String(S(c.input)), S(c.sf6));
    }
}

TEST(Tvsk6Durchmesser, ValidityMessages) {
    EXPECT_TRUE(Tvsk6Durchmesser::DiameterStringIsValid(QString()));
    // Validity concerns the form only: "100" passes here although storing it raises a range error,
    // and "E" passes although SetAsString refuses it with EConvertError.
    EXPECT_TRUE(Tvsk6Durchmesser::DiameterStringIsValid(QStringLiteral("100")));
    EXPECT_TRUE(Tvsk6Durchmesser::DiameterStringIsValid(QStringLiteral("E")));
    EXPECT_TRUE(Tvsk6Durchmesser::DiameterStringIsValid(QStringLiteral("65/70E")));
    EXPECT_FALSE(Tvsk6Durchmesser::DiameterStringIsValid(QStringLiteral("65/70EE")));
    EXPECT_FALSE(Tvsk6Durchmesser::DiameterStringIsValid(QStringLiteral("-5")));
    // With true as second argument a bad text throws instead of returning false, and the third
    // argument becomes the heading of the message.
    EXPECT_THROW_MSG(Tvsk6Durchmesser::DiameterStringIsValid(QStringLiteral("6.5"), true, QStringLiteral("X.Y")),
                     EjxException, QStringLiteral("\r\n\r\nX.Y\r\n\r\nungültiger Durchmesser-String: \"6.5\"\r\n\r\n"));
    // These are plain digits, so it is the length of 7 that is refused; the message has its own
    // wording and reports the length before the text.
    EXPECT_THROW_MSG(Tvsk6Durchmesser::DiameterStringIsValid(QStringLiteral("1234567"), true, QStringLiteral("X.Y")),
                     EjxException,
                     QStringLiteral("\r\n\r\nX.Y\r\n\r\nungültige Länge des Durchmesser-String: 7   \"1234567\"\r\n\r\n"));
}

TEST(Tvsk6Durchmesser, RangeRule) {
    const QString rangeError = QStringLiteral(
        "Tvsk6Durchmesser.CheckDMValue -> Index out of Range \r\n\r\n Index:100 MinValue:0 MaxValue:99");
    Tvsk6Durchmesser d = Tvsk6Durchmesser::Create(60, 0, false);
    // Text and setter lead to the same check, so both produce the identical message with the
    // offending value and the bounds.
    EXPECT_THROW_MSG(d.SetAsString(QStringLiteral("100")), EjxArgumentOutOfRangeException, rangeError);
    EXPECT_THROW_MSG(d.SetDm2(100), EjxArgumentOutOfRangeException, rangeError);
    EXPECT_THROW(d.SetDm1(-1), EjxArgumentOutOfRangeException);
    EXPECT_THROW(Tvsk6Durchmesser::Create(65, 120, false), EjxArgumentOutOfRangeException);
    // Create and Init at the edges of the range, either diameter.
    for (const Dm &ok : {Dm{0, 0, false}, Dm{99, 99, true}, Dm{0, 99, false}, Dm{99, 0, true}}) {
        ExpectDm(Tvsk6Durchmesser::Create(ok.dm1, ok.dm2, ok.elliptic), ok);
        // The object begins with the opposite flag, so an Init that copied only the two numbers
        // would fail.
        Tvsk6Durchmesser init = Tvsk6Durchmesser::Create(60, 65, !ok.elliptic);
        init.Init(ok.dm1, ok.dm2, ok.elliptic);
        ExpectDm(init, ok);
    }
    // One diameter is wrong at a time, which proves that both are checked; INT_MIN and INT_MAX
    // cover the far ends of int.
    for (const auto &[dm1, dm2] : {std::pair{-1, 0}, std::pair{100, 0}, std::pair{0, -1}, std::pair{0, 100},
                                   std::pair{INT_MIN, 0}, std::pair{0, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << dm1 << "/" << dm2);
        EXPECT_THROW(Tvsk6Durchmesser::Create(dm1, dm2, false), EjxArgumentOutOfRangeException);
        // With the clamping switch on, Init clamps as the setters do.
        Tvsk6Durchmesser clamping;
        // The switch must be on before Init runs, otherwise the same numbers would throw as they
        // do in Create above.
        clamping.SetEnsureRangeOnSetStr(true);
        clamping.Init(dm1, dm2, true);
        ExpectDm(clamping, {qBound(0, dm1, 99), qBound(0, dm2, 99), true});
    }
    // A refused value is not stored.
    d = Tvsk6Durchmesser::Create(60, 65, false);
    // The check comes before the assignment, so the caller who catches the error still holds the
    // previous 65.
    EXPECT_THROW(d.SetDm2(100), EjxArgumentOutOfRangeException);
    EXPECT_EQ(d.Dm2(), 65);

    ExpectDm(Tvsk6Durchmesser::CreateAndEnsureDmRange(QStringLiteral("100")), {99, 0, false});
    // Each part is clamped by itself: 120 becomes 99, 5 is in range and stays, and the E is kept.
    ExpectDm(Tvsk6Durchmesser::CreateAndEnsureDmRange(QStringLiteral("120/5E")), {99, 5, true});
    // Clamping applies to this one conversion; the returned object has the switch off, so later
    // writes to it are strict again.
    EXPECT_FALSE(Tvsk6Durchmesser::CreateAndEnsureDmRange(QStringLiteral("100")).EnsureRangeOnSetStr());
    ExpectDm(Tvsk6Durchmesser::CreateAndEnsureDmRange(QStringLiteral("100"), QStringLiteral("Zeile 3")), {99, 0, false});
    // DebugExceptionInfo is shared by the whole class, so the text passed in the call above must
    // not remain in it afterwards.
    EXPECT_EQ(Tvsk6Durchmesser::DebugExceptionInfo, QString());

    Tvsk6Durchmesser clamped;
    clamped.SetEnsureRangeOnSetStr(true);
    EXPECT_TRUE(clamped.EnsureRangeOnSetStr());
    clamped.SetDm1(-4);
    clamped.SetDm2(250);
    ExpectDm(clamped, {0, 99, false});

    // A field written directly out of range is caught when read.
    Tvsk6Durchmesser raw;
    raw.fdm1 = 120;
    EXPECT_THROW(raw.Dm1(), EjxArgumentOutOfRangeException);
}

TEST(Tvsk6Durchmesser, StrictConversionRefusals) {
    // These texts contain only permitted characters and are short enough, so they pass the form
    // check and fail later, when the number is converted. "6E5" does not end in E, so it is handed
    // over whole and is not read as an exponent.
    for (const char16_t *text : {u"E", u"6E5", u"EE", u"e"}) {
        SCOPED_TRACE(S(text).toStdString());
        Tvsk6Durchmesser d = Tvsk6Durchmesser::Create(65, 70, true);
        EXPECT_THROW(d.SetAsString(S(text)), EConvertError);
        // The refused call may have changed the object, so it is filled again before the next
        // variant is tried.
        d = Tvsk6Durchmesser::Create(65, 70, true);
        EXPECT_FALSE(d.TrySetAsString(S(text)));
        // A refusal empties the value and does not restore 65/70E. The flag is checked separately
        // because IsEmpty ignores it.
        EXPECT_TRUE(d.IsEmpty());
        EXPECT_FALSE(d.felliptisch);
    }
    EXPECT_THROW_MSG(Tvsk6Durchmesser::Create(QStringLiteral("6E5")), EConvertError,
                     QStringLiteral("'6E5' ist kein gültiger Integerwert"));

    Tvsk6Durchmesser d = Tvsk6Durchmesser::Create(65, 70, true);
    EXPECT_TRUE(d.TrySetAsString(QStringLiteral("60/65")));
    ExpectDm(d, {60, 65, false});
    // SetAsString accepts "6.5" silently as empty; the return value here is what tells the caller
    // that the text was bad.
    EXPECT_FALSE(d.TrySetAsString(QStringLiteral("6.5")));
    ExpectDm(d, {0, 0, false});
    // An empty text counts as a successful conversion to an empty diameter.
    EXPECT_TRUE(d.TrySetAsString(QString()));
    // Out of range is no conversion refusal: it still raises.
    EXPECT_THROW(d.TrySetAsString(QStringLiteral("100")), EjxArgumentOutOfRangeException);
}

TEST(Tvsk6Durchmesser, Sf6Form) {
    struct Case {
        const char16_t *input;
        Dm dm;
    };
    // Outer blanks go first, then the columns are read: two digits, two digits, flag. Without that
    // trimming " 65   " would split into 6 and 5 instead of 65 and 0. Blanks inside, as in "65
    // E", mean 0, and a fifth character other than E or e leaves the flag off.
    const Case cases[] = {
        {u"", {0, 0, false}},        {u"0", {0, 0, false}},      {u"  0  ", {0, 0, false}},
        {u"65", {65, 0, false}},     {u"6570", {65, 70, false}}, {u"6570E", {65, 70, true}},
        {u"6570e", {65, 70, true}},  {u"65  E", {65, 0, true}},  {u" 65   ", {65, 0, false}},
        {u"00  E", {0, 0, true}},    {u"6570X", {65, 70, false}}, {u"6", {6, 0, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(S(c.input).toStdString());
        Tvsk6Durchmesser d = Tvsk6Durchmesser::Create(99, 99, true);
        d.SetAsSf6String(S(c.input));
        ExpectDm(d, c.dm);
    }
    // The column form keeps the flag of a zero diameter while the display text drops it, so only
    // the column form can carry this value there and back.
    EXPECT_EQ(Tvsk6Durchmesser::Create(0, 0, true).AsSf6String(), QStringLiteral("00  E"));
    EXPECT_EQ(Tvsk6Durchmesser::Create(0, 0, true).AsString(), QString());
    EXPECT_EQ(Tvsk6Durchmesser::SF6StringToString(QStringLiteral("6570E")), QStringLiteral("65/70E"));
}

TEST(Tvsk6Durchmesser, UniversalForm) {
    struct Case {
        const char16_t *input;
        Dm dm;
    };
    // Lenient where SetAsString is strict: "6E5" yields 6 with the flag, "657" loses its odd third
    // digit, and anything after a complete "6570E" is ignored. "120/50" empties the value instead
    // of raising a range error, and a lone "E" does not set the flag.
    const Case cases[] = {
        {u"6570E", {65, 70, true}}, {u"65/70", {65, 70, false}}, {u"657", {65, 0, false}},
        {u"65E", {65, 0, true}},    {u"65", {65, 0, false}},     {u" 6570 ", {65, 70, false}},
        {u"6570E12", {65, 70, true}}, {u"657012", {65, 70, false}}, {u"65/70E", {65, 70, true}},
        {u"E", {0, 0, false}},      {u"6E5", {6, 0, true}},     {u"120/50", {0, 0, false}},
        {u"\t65\n", {65, 0, false}}, {u"", {0, 0, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(S(c.input).toStdString());
        Tvsk6Durchmesser d = Tvsk6Durchmesser::Create(99, 99, true);
        d.SetAsUniversalString(S(c.input));
        ExpectDm(d, c.dm);
        ExpectDm(Tvsk6Durchmesser::CreateFromUniversalString(S(c.input)), c.dm);
    }
}

TEST(Tvsk6Durchmesser, QueriesAndComparison) {
    const Tvsk6Durchmesser centred = Tvsk6Durchmesser::Create(65, 65, false);
    EXPECT_EQ(centred.DiameterDiff(), 0);
    EXPECT_FALSE(centred.IsDezentriert());
    EXPECT_EQ(centred.Zentration(), dmzZentriert);
    const Tvsk6Durchmesser decentred = Tvsk6Durchmesser::Create(65, 70, true);
    // Half the difference, (70 - 65) / 2, which must not be cut to 2 by integer division.
    EXPECT_EQ(decentred.Dezentration(), 2.5);
    EXPECT_EQ(decentred.Zentration(), dmzDeZentriert);
    EXPECT_EQ(decentred.Dm1Str(), QStringLiteral("65"));
    EXPECT_EQ(decentred.Dm2Str(), QStringLiteral("70"));
    EXPECT_EQ(decentred.ElliptischStr(), QStringLiteral("E"));
    EXPECT_EQ(centred.ElliptischStr(), QString());
    // A second diameter of 0 means none, so its text is empty and not "0".
    EXPECT_EQ(Tvsk6Durchmesser::Create(65, 0, false).Dm2Str(), QString());
    EXPECT_TRUE(Tvsk6Durchmesser::Create(0, 0, true).IsEmpty());

    Tvsk6Durchmesser withSwitch = decentred;
    withSwitch.SetEnsureRangeOnSetStr(true);
    // The clamping switch is a setting and not part of the value, so it does not take part in
    // comparison; the elliptic flag does.
    EXPECT_TRUE(withSwitch == decentred);
    EXPECT_TRUE(Tvsk6Durchmesser::SameValues(withSwitch, decentred));
    EXPECT_TRUE(decentred != Tvsk6Durchmesser::Create(65, 70, false));
    EXPECT_FALSE(decentred.SameAs(Tvsk6Durchmesser::Create(65, 75, true)));
    EXPECT_EQ(Tvsk6Durchmesser::Cleared(), Tvsk6Durchmesser());

    const Tvsk6Durchmesser max = Tvsk6Durchmesser::Create(70, 75, false);
    // Both bounds are inclusive, as 60/65 and the maximum itself show, and the flag plays no part.
    // 65/0 is refused although 65 lies between 60 and 70, so the second diameter counts too.
    EXPECT_TRUE(Tvsk6Durchmesser::InDiameterRange(Tvsk6Durchmesser::Create(65, 70, false), max, 60));
    EXPECT_TRUE(Tvsk6Durchmesser::InDiameterRange(Tvsk6Durchmesser::Create(60, 65, true), max, 60));
    EXPECT_TRUE(Tvsk6Durchmesser::InDiameterRange(max, max, 70));
    EXPECT_FALSE(Tvsk6Durchmesser::InDiameterRange(Tvsk6Durchmesser::Create(55, 60, false), max, 60));
    EXPECT_FALSE(Tvsk6Durchmesser::InDiameterRange(Tvsk6Durchmesser::Create(75, 80, false), max, 60));
    EXPECT_FALSE(Tvsk6Durchmesser::InDiameterRange(Tvsk6Durchmesser::Create(65, 0, false), max, 60));
}

TEST(Tvsk6Durchmesser, Steps) {
    // The step text omits the elliptic flag: 70E is written as plain 70.
    EXPECT_EQ(DurchmesserMitStufeStr(Tvsk6Durchmesser::Create(70, 0, true), 5), QStringLiteral("70 Stufe 5mm"));
    EXPECT_EQ(DurchmesserMitStufeStr(Tvsk6Durchmesser::Create(65, 70, false), 5), QStringLiteral("65/70 Stufe 5mm"));
    EXPECT_EQ(DurchmesserMitStufeStr(Tvsk6Durchmesser::Create(65, 70, false), 0), QString());

    struct Case {
        Tvsk6Durchmesser largest, smallest;
        int step;
        QStringList expected;
    };
    // Both diameters shrink by the step until the first would fall below that of the smallest; the
    // largest itself is not added. 70/75 with step 5 gives 65/70 and 60/65, and 55 is under 60. In
    // the second row 70E gives 66E and 62E: an absent second diameter stays 0 and the flag comes
    // from the largest. Steps of 0 or less add nothing, since they would never reach the end.
    const Case cases[] = {
        {Tvsk6Durchmesser::Create(70, 75, false), Tvsk6Durchmesser::Create(60, 0, false), 5,
         {QStringLiteral("65/70"), QStringLiteral("60/65")}},
        {Tvsk6Durchmesser::Create(70, 0, true), Tvsk6Durchmesser::Create(62, 0, false), 4,
         {QStringLiteral("66E"), QStringLiteral("62E")}},
        {Tvsk6Durchmesser::Create(70, 75, false), Tvsk6Durchmesser::Create(60, 0, false), 0, {}},
        {Tvsk6Durchmesser::Create(70, 75, false), Tvsk6Durchmesser::Create(60, 0, false), -5, {}},
        {Tvsk6Durchmesser::Create(70, 75, false), Tvsk6Durchmesser::Create(68, 0, false), 5, {}},
        // a step larger than the diameter appends nothing
        {Tvsk6Durchmesser::Create(4, 0, false), Tvsk6Durchmesser::Create(0, 0, false), 5, {}},
        // the loop ends where a further step would go below 0
        {Tvsk6Durchmesser::Create(10, 0, false), Tvsk6Durchmesser::Create(0, 0, false), 5,
         {QStringLiteral("5"), QString()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.largest.AsString().toStdString() + " " + std::to_string(c.step));
        // The entry already present must survive in front, which shows that the routine appends
        // and does not replace.
        Tvsk6DurchmesserArray array{Tvsk6Durchmesser::Create(99, 0, false)};
        DurchmesserStufenToArray(c.largest, c.smallest, c.step, array);
        QStringList texts;
        for (const Tvsk6Durchmesser &d : array) texts.append(d.AsString());
        EXPECT_EQ(texts, QStringList{QStringLiteral("99")} + c.expected);
    }
}

} // namespace
