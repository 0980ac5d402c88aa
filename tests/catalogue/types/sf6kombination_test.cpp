/*
 * Pins down how combination rows are ordered, compared and searched. KombiCodeCompareText compares
 * two codes without regard to case or trailing blanks, and the rows show the same tolerance in
 * their operators, in SameValues and in ContainsBeschCode. Deliverability ranks before the codes,
 * and an earlier difference hides the later ones.
 */
#include "catalogue/types/sf6kombination.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

namespace {

using R = Tvsk6DataSf6KombinationRec;

// Codes left out become empty strings, which compare equal to slots filled with blanks.
R Row(Tvsk6Lieferbarkeit aLieferbarkeit, const char *aGlas, const char *aBesch1 = "", const char *aBesch2 = "",
      const char *aBesch3 = "", const char *aFarbe = "") {
    return R::Create(aLieferbarkeit, QLatin1String(aGlas), QLatin1String(aBesch1), QLatin1String(aBesch2),
                     QLatin1String(aBesch3), QLatin1String(aFarbe));
}

TEST(KombiCodeCompareText, PaddingAndCase) {
    struct Case {
        const char *a, *b;
        int result;
    };
    // Leading blanks count, and a blank sorts before a letter, so "ab" against " ab" gives 1. Text
    // past the sixth character counts too: "ABCDEF" sorts before "ABCDEFG".
    const Case cases[] = {
        {"ab", "AB    ", 0}, {"ab", " ab", 1},          {"A", "C", -1},
        {"", "      ", 0},   {"AB", "AB*", -1},         {"******", "*", 1},
        {"ABCDEFG", "abcdefg", 0}, {"ABCDEF", "ABCDEFG", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(KombiCodeCompareText(QLatin1String(c.a), QLatin1String(c.b)), c.result);
        // Swapping the arguments must flip the sign, otherwise sorting with this comparison would
        // be inconsistent.
        EXPECT_EQ(KombiCodeCompareText(QLatin1String(c.b), QLatin1String(c.a)), -c.result);
    }
}

TEST(Tvsk6DataSf6KombinationRec, Order) {
    // Deliverability decides before any code.
    EXPECT_EQ(R::compare(Row(koNichtLieferbar, "B"), Row(koLieferbar, "A")), -1);
    // Together with the line before, this fixes the order koNichtLieferbar, koLieferbar,
    // koNurLieferbar.
    EXPECT_EQ(R::compare(Row(koNurLieferbar, "A"), Row(koLieferbar, "Z")), 1);
    EXPECT_EQ(R::compare(Row(koLieferbar, "A"), Row(koLieferbar, "C")), -1);
    EXPECT_TRUE(Row(koLieferbar, "A") < Row(koLieferbar, "C"));
    EXPECT_TRUE(Row(koLieferbar, "C") > Row(koLieferbar, "A"));
    EXPECT_TRUE(Row(koLieferbar, "A") <= Row(koLieferbar, "a"));
    EXPECT_TRUE(Row(koLieferbar, "A") >= Row(koLieferbar, "a    "));
    // Coating slots are compared one by one, then the colour.
    EXPECT_FALSE(R::SameValues(Row(koLieferbar, "GL", "A", "B"), Row(koLieferbar, "GL", "B", "A")));
    EXPECT_EQ(R::compare(Row(koLieferbar, "GL", "A", "B"), Row(koLieferbar, "GL", "B", "A")), -1);
    // "C" against "D" in the third slot settles it, although the colour BR1 would sort after AAA.
    EXPECT_EQ(R::compare(Row(koLieferbar, "GL", "A", "B", "C", "BR1"), Row(koLieferbar, "GL", "A", "B", "D", "AAA")),
              -1);
    EXPECT_EQ(R::compare(Row(koLieferbar, "GL", "A", "B", "C", "BR2"), Row(koLieferbar, "GL", "A", "B", "C", "BR1")),
              1);
    // Equal ignoring case and padding.
    const R a = Row(koLieferbar, "gl1001", "ar", "", "", "br1");
    const R b = Row(koLieferbar, "GL1001", "AR    ", "      ", "", "BR1");
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(R::SameValues(a, b));
    // The leading blank in " AR" makes the slot a different code, unlike the trailing blanks in b.
    EXPECT_TRUE(a != Row(koLieferbar, "GL1001", " AR", "", "", "BR1"));
}

TEST(Tvsk6DataSf6KombinationRec, ContainsBeschCode) {
    const R row = Row(koLieferbar, "GL1001", "AR", "X1    ", "");
    EXPECT_TRUE(row.ContainsBeschCode(QStringLiteral("x1")));
    EXPECT_TRUE(row.ContainsBeschCode(QStringLiteral("ar    ")));
    EXPECT_TRUE(row.ContainsBeschCode(QString())); // the empty third slot
    EXPECT_FALSE(row.ContainsBeschCode(QStringLiteral(" X1")));
    // The glass code isn't searched, so the row's own GL1001 is not found.
    EXPECT_FALSE(row.ContainsBeschCode(QStringLiteral("GL1001")));
}

} // namespace
