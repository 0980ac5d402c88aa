/*
 * Checks how coating and colour codes become labels for display, how coating labels turn back into
 * codes, and how codes with placeholders are compared. A code is classified as blank, as the full
 * wildcard, as partly wild or as complete, and only a complete one shows the name the caller
 * passes in. The functions take what they need as arguments, so the cases are independent of each
 * other.
 */
#include "catalogue/types/kombilabels.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

namespace {

QString S(const char16_t *text) { return QString::fromUtf16(text); }

TEST(CombinationLabels, LabelTexts) {
    EXPECT_EQ(vsk6KombiBezeichnungWildcard(), QStringLiteral("[Wildcard]"));
    EXPECT_EQ(vsk6KombiBezeichnungKeineBeschichtung(), QStringLiteral("[keine Beschichtung]"));
    EXPECT_EQ(vsk6KombiBezeichnungAlleBeschichtungen(), QStringLiteral("[alle Beschichtungen]"));
    EXPECT_EQ(vsk6KombiBezeichnungKeineFarbe(), QStringLiteral("[keine Farbe]"));
    EXPECT_EQ(vsk6KombiBezeichnungAlleFarben(), QStringLiteral("[alle Farben]"));
    EXPECT_EQ(vsk6KombiBezeichnungKeinGlas(), QStringLiteral("[keine Glas]"));
    EXPECT_EQ(vsk6KombiBezeichnungAlleGlaeser(), QStringLiteral("[alle Gläser]"));
}

TEST(CombinationLabels, CoatingAndColorLabels) {
    struct Case {
        bool color;
        const char16_t *code;
        // Appends the code in parentheses, but only to the wildcard label. A complete code such as
        // ABC gives the plain name even when this is true.
        bool withCode;
        const char16_t *expected;
    };
    // The full wildcard has a different length for each kind: six asterisks for coatings, three
    // for colours. The other length counts as an ordinary wildcard. Codes made of spaces count as
    // blank.
    const Case cases[] = {
        {false, u"", true, u"[keine Beschichtung]"},
        {false, u"   ", false, u"[keine Beschichtung]"},
        {false, u"******", true, u"[alle Beschichtungen]"},
        {false, u"ABC", true, u"Name"},
        {false, u"AB****", true, u"[Wildcard] (AB****)"},
        {false, u"AB****", false, u"[Wildcard]"},
        {false, u"***", false, u"[Wildcard]"},
        {true, u"***", true, u"[alle Farben]"},
        {true, u"  ", true, u"[keine Farbe]"},
        {true, u"B*", true, u"[Wildcard] (B*)"},
        {true, u"BR1", true, u"Name"},
        {true, u"******", false, u"[Wildcard]"},
    };
    for (const Case &c : cases) {
        const QString label = c.color ? vsk6KombiFarbeBezeichnung(S(c.code), QStringLiteral("Name"), c.withCode)
                                       : vsk6KombiBeschichtungBezeichnung(S(c.code), QStringLiteral("Name"), c.withCode);
        EXPECT_EQ(label, S(c.expected)) << S(c.code).toStdString();
    }
    // The way back ignores case and prefers the special labels over the code passed in, so X is
    // dropped. For other texts that code is returned unchanged.
    EXPECT_EQ(vsk6KombiBeschichtungCodeFromBezeichnung(QStringLiteral("[KEINE Beschichtung]"), QStringLiteral("X")),
              QString());
    EXPECT_EQ(vsk6KombiBeschichtungCodeFromBezeichnung(QStringLiteral("[alle Beschichtungen]"), QStringLiteral("X")),
              QStringLiteral("******"));
    EXPECT_EQ(vsk6KombiBeschichtungCodeFromBezeichnung(QStringLiteral("Super ET"), QStringLiteral("SET")),
              QStringLiteral("SET"));
}

TEST(CombinationLabels, WildcardCompare) {
    struct Case {
        const char16_t *a, *b;
        int expected;
    };
    // The result is 0 for a match, otherwise the position of the first difference counted from 1.
    // A missing character is a difference, so ABC against ABC1 gives 4, and the seventh position
    // is no longer compared. Case is ignored for A to Z only: [ and { or @ and ` are also 32 apart
    // in code but must stay different, as must Ä and ä.
    const Case cases[] = {
        {u"ABC", u"AB*", 0},         {u"ABC", u"ABD", 3},         {u"abc", u"ABC", 0},
        {u"ABC", u"ABC1", 4},        {u"ABCDEFG", u"ABCDEFH", 0}, {u"", u"", 0},
        {u"******", u"XYZ123", 0},   {u"A", u"", 1},              {u"ab*", u"ABCDEF", 4}, // an asterisk stands for one position
        {u"[", u"{", 1},             {u"`", u"@", 1},             {u"1", u"1", 0},
        {u"Ä", u"ä", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vsk6WildcardCodeCompare(S(c.a), S(c.b), QLatin1Char('*')), c.expected)
            << S(c.a).toStdString() << " / " << S(c.b).toStdString();
    EXPECT_TRUE(vsk6WildcardCharMatch(QLatin1Char('x'), QLatin1Char('?'), QLatin1Char('?')));
    // The wildcard is whatever character the caller names; with a question mark chosen, an
    // asterisk is an ordinary character.
    EXPECT_FALSE(vsk6WildcardCharMatch(QLatin1Char('x'), QLatin1Char('*'), QLatin1Char('?')));
}

TEST(CombinationLabels, CopyOptions) {
    EXPECT_TRUE(KombinationenKopierenAsBoolean(TKombinationenKopieren::ja));
    EXPECT_FALSE(KombinationenKopierenAsBoolean(TKombinationenKopieren::nein));
    EXPECT_TRUE(LieferbarkeitKopierenAsBoolean(TLieferbarkeitKopieren::ja));
    EXPECT_FALSE(LieferbarkeitKopierenAsBoolean(TLieferbarkeitKopieren::nein));
    EXPECT_TRUE(AddEinmehrstaerkenStringAsBoolean(TAddEinmehrstaerkenString::ja));
    EXPECT_FALSE(AddEinmehrstaerkenStringAsBoolean(TAddEinmehrstaerkenString::nein));
    EXPECT_TRUE(AddEmptyStringAsBoolean(TAddEmptyString::ja));
    EXPECT_FALSE(AddEmptyStringAsBoolean(TAddEmptyString::nein));
    EXPECT_TRUE(AddBezeichnungGlasvorgabeAsBoolean(TAddBezeichnungGlasvorgabe::ja));
    EXPECT_FALSE(AddBezeichnungGlasvorgabeAsBoolean(TAddBezeichnungGlasvorgabe::nein));
}

} // namespace
