/*
 * Checks numbered designation texts, with ten slots per set, held alone or once each for a long
 * and a short kind. Small sets are filled from pairs of number and text and then read back through
 * the fallback look-up, the clearing calls and the search. Sets of numbers choose which slots are
 * kept and which are searched. In the look-up and the emptiness checks a single blank counts as
 * content.
 */
#include "catalogue/types/bezeichnung.h"

#include "foundation/exceptions.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

namespace {

using Order = TBezeichnung123Order;

// Slots that are not named stay empty. Access by number is range-checked, so a number outside 1 to
// 10 in a test table throws here.
TBezeichnungData Texts(std::initializer_list<std::pair<int, const char16_t *>> texts) {
    TBezeichnungData d;
    for (const auto &[nr, text] : texts) d.Value[nr] = QString::fromUtf16(text);
    return d;
}

TEST(TBezeichnungData, Value123Fallback) {
    const TBezeichnungData acd = Texts({{1, u"A"}, {3, u"C"}});
    const TBezeichnungData onlyFive = Texts({{5, u"E"}});
    const TBezeichnungData blank = Texts({{1, u"A"}, {2, u" "}});
    struct Case {
        // Holds a reference, so the three data sets have to be declared before the table and
        // outlive it.
        const TBezeichnungData &data;
        int nr;
        Order order;
        const char16_t *expected;
    };
    // An existing text wins under either order. For the missing 10, NextLowerAvialable walks down
    // to 3 and gives "C", while No1 goes straight to 1 and gives "A". The walk never goes up, so 4
    // stays empty when only 5 is filled. Numbers outside 1 to 10 give an empty text without
    // fallback or error, and a blank in slot 2 stops the fallback.
    const Case cases[] = {
        {acd, 3, Order::NextLowerAvialable, u"C"}, {acd, 3, Order::No1, u"C"},
        {acd, 2, Order::NextLowerAvialable, u"A"}, {acd, 2, Order::No1, u"A"},
        {acd, 10, Order::NextLowerAvialable, u"C"}, {acd, 10, Order::No1, u"A"},
        {acd, 11, Order::NextLowerAvialable, u""}, {acd, 11, Order::No1, u""},
        {acd, 0, Order::NextLowerAvialable, u""},  {acd, 0, Order::No1, u""},
        {acd, -1, Order::No1, u""},
        {onlyFive, 4, Order::NextLowerAvialable, u""}, {onlyFive, 6, Order::NextLowerAvialable, u"E"},
        {onlyFive, 4, Order::No1, u""},
        {blank, 2, Order::NextLowerAvialable, u" "}, {blank, 2, Order::No1, u" "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.data.Value123(c.nr, c.order), QString::fromUtf16(c.expected))
            << c.nr << " " << static_cast<int>(c.order);
}

TEST(TBezeichnungData, NumbersClearAndEmptiness) {
    EXPECT_TRUE(BezeichnungsNrIsValid(1));
    EXPECT_TRUE(BezeichnungsNrIsValid(10));
    EXPECT_FALSE(BezeichnungsNrIsValid(0));
    EXPECT_FALSE(BezeichnungsNrIsValid(11));
    // 10 is the last valid number, and this call must return without throwing.
    CheckBezeichnungsNr(10, QStringLiteral("X.Y"));
    EXPECT_THROW_MSG(CheckBezeichnungsNr(11, QStringLiteral("X.Y")), EjxArgumentOutOfRangeException,
                     QStringLiteral("X.Y -> Index out of Range \r\n\r\n Index:11 MinValue:1 MaxValue:10"));
    TBezeichnungData d;
    EXPECT_THROW(d.Value[0], EjxArgumentOutOfRangeException);

    EXPECT_TRUE(d.IsEmpty());
    d = Texts({{1, u"A"}, {2, u"B"}, {10, u"J"}});
    d.ClearExceptIndex({1});
    EXPECT_EQ(d, Texts({{1, u"A"}}));
    d = Texts({{1, u"A"}, {2, u"B"}, {10, u"J"}});
    d.ClearExceptIndex({2, 10});
    EXPECT_EQ(d, Texts({{2, u"B"}, {10, u"J"}}));
    EXPECT_FALSE(Texts({{7, u" "}}).IsEmpty());
    d.Clear();
    EXPECT_TRUE(d.IsEmpty());

    TBezeichnungDataLangKurz lk;
    EXPECT_TRUE(lk.IsEmpty());
    lk.LangKurz[blkKurz].Value[3] = QStringLiteral("k3");
    lk.LangKurz[blkLang].Value[1] = QStringLiteral("l1");
    EXPECT_FALSE(lk.IsEmpty());
    // The number set applies to both kinds at once: slot 1 of the long texts is cleared, slot 3 of
    // the short ones stays.
    lk.ClearExceptIndex({3});
    EXPECT_TRUE(lk.LangKurz[blkLang].IsEmpty());
    EXPECT_EQ(lk.LangKurz[blkKurz].Value[3], QStringLiteral("k3"));
    lk.Clear();
    EXPECT_TRUE(lk.IsEmpty());

    TBezeichnungDataLangKurzSimple simple;
    EXPECT_TRUE(simple.IsEmpty());
    simple.LangKurz[blkKurz] = QStringLiteral(" ");
    EXPECT_FALSE(simple.IsEmpty());
    simple.Clear();
    EXPECT_TRUE(simple.IsEmpty());

    // Each number uses the bit of the same position, so bit 0 stays free: {1, 10} gives 2 + 1024 =
    // 1026.
    EXPECT_EQ(TBezeichnungsNrSet({1, 10}).Bits(), (1u << 1) | (1u << 10));
}

TEST(TBezeichnungData, ContainsSearchText) {
    const TBezeichnungData d = Texts({{1, u"Gleitsicht Komfort"}, {2, u"Progressive lens"}, {4, u"Übergröße"}});
    const TBezeichnungsNrSet all = TBezeichnungsNrSet::All();
    struct Case {
        const char16_t *search;
        bool words;
        TBezeichnungsNrSet set;
        bool expected;
    };
    // An empty search text matches even with no slots chosen; any other text needs a slot in the
    // set. Without words the text must occur as one piece, so "sicht kom" is found across the
    // blank but "komfort gleit" is not. With words their order is free.
    const Case cases[] = {
        {u"", false, {}, true},
        {u"", true, {}, true},
        {u"komfort", false, {}, false},
        {u"komfort", false, all, true},
        {u"KOMFORT", false, {2}, false},
        {u"sicht kom", false, {1}, true},
        {u"komfort gleit", false, {1}, false},
        {u"komfort gleit", true, {1}, true},
        {u"komfort lens", true, all, false}, // the words must occur in one designation
        {u"LENS", false, {2}, true},
        {u"übergrö", false, {4}, true},
        {u"ÜBERGRÖ", false, {4}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(d.ContainsSearchText(QString::fromUtf16(c.search), c.words, c.set), c.expected)
            << QString::fromUtf16(c.search).toStdString() << " " << c.words;

    TBezeichnungDataLangKurz lk;
    lk.LangKurz[blkLang].Value[1] = QStringLiteral("Langtext");
    lk.LangKurz[blkKurz].Value[1] = QStringLiteral("Kurz");
    // A hit needs both a chosen kind and a chosen number: "kurz" is lost when only the long texts
    // are searched, "lang" when only slot 2 is.
    EXPECT_TRUE(lk.ContainsSearchText(QStringLiteral("kurz"), false, {1}, {blkLang, blkKurz}));
    EXPECT_FALSE(lk.ContainsSearchText(QStringLiteral("kurz"), false, {1}, {blkLang}));
    EXPECT_TRUE(lk.ContainsSearchText(QStringLiteral("lang"), false, {1}, {blkLang}));
    EXPECT_FALSE(lk.ContainsSearchText(QStringLiteral("lang"), false, {2}, {blkLang, blkKurz}));
    EXPECT_TRUE(lk.ContainsSearchText(QString(), false, {}, {}));
}

} // namespace
