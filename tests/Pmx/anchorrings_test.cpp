// Rings of anchors: each ring is cut at one anchored position, so that a page
// with a ring draws the same every time, whatever was read first, and saves and
// loads as it was drawn; pages without rings are not cut at all.

#include "pagetestitems.h"

#include "Pmx/connections.h"
#include "Pmx/textitem.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {
// The eight values of every item in z-order, as a reader sees them.
std::vector<double> Layout(TPmxContainer &c) {
    std::vector<double> values;
    for (TPmxDrawItem *item : c.Itemlist())
        for (auto side : kPmxAllSides) values.push_back(item->PositionByAnchorSide(side).SimpleValue());
    return values;
}

void Draw(TPmxContainer &c) {
    TestImage img(120, 120, 20);
    QPainter painter(&img.image);
    TCanvas canvas(painter);
    c.Draw(0, 0, canvas, 1, PmxDtAll, true);
}

int CutCount(TPmxContainer &c) {
    int cuts = 0;
    for (TPmxDrawItem *item : c.Itemlist())
        for (auto side : kPmxAllSides) cuts += item->PositionByAnchorSide(side).CutsAnchorRing();
    return cuts;
}

void Anchor(TPmxDrawItem *item, TPmxPositionAnchorSideEnum side, TPmxDrawItem *to, TPmxPositionAnchorSideEnum toSide,
            double distance = 0) {
    item->PositionByAnchorSide(side).CreateDrawItemConnection(to->Uid(), toSide, distance);
}
} // namespace

class AnchorRingTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        RegisterClasses<TPmxDIText>();
    }
    static TPmxDIText *SelfSizingText(TPmxContainer &c, const QString &name, double left, double top) {
        auto *text = Add<TPmxDIText>(c, name, left, top, 5, 1);
        text->SetFontName(QStringLiteral("Liberation Sans"));
        text->SetTextHightPT(12);
        text->Settext(QStringLiteral("Preis 12,50"));
        return text;
    }
    // Two items, each hanging below the other: A at top 1, height 1; B of height 1.5.
    static void BelowEachOther(TPmxContainer &c) {
        TPmxDrawItem *a = Add(c, QStringLiteral("A"), 1, 1, 2, 1);
        TPmxDrawItem *b = Add(c, QStringLiteral("B"), 1, 4, 2, 1.5);
        Anchor(b, stTop, a, stBottom);
        Anchor(a, stTop, b, stBottom);
    }
    // X's left hangs on the right of A, which stands right of B, on whose left X's
    // right hangs: the solver exchanges X's two anchors. A hangs on X through
    // aThrough, a side the solver derives from both: a ring that reading one of
    // X's terms enters.
    static void CrossedAnchors(TPmxContainer &c, TPmxPositionAnchorSideEnum aThrough) {
        TPmxDrawItem *x = Add(c, QStringLiteral("X"), 4, 0, 2, 1);
        TPmxDrawItem *a = Add(c, QStringLiteral("A"), 3, 2, 2, 1);
        TPmxDrawItem *b = Add(c, QStringLiteral("B"), 1, 4, 1, 1);
        Anchor(x, stLeft, a, stRight);
        Anchor(x, stRight, b, stLeft);
        Anchor(a, stLeft, x, aThrough);
    }
};

TEST_F(AnchorRingTest, EveryRingDrawsTheSameAfterTheFirstDrawWhateverIsReadFirst) {
    struct Row {
        const char *shape;
        std::function<void(TPmxContainer &)> build;
        int cuts;
    };
    const Row rows[] = {
        {"two items, each below the other", BelowEachOther, 1},
        {"three side by side in a ring",
         [](TPmxContainer &c) {
             TPmxDrawItem *a = Add(c, QStringLiteral("A"), 0, 0, 2, 1);
             TPmxDrawItem *b = Add(c, QStringLiteral("B"), 3, 0, 1, 1);
             TPmxDrawItem *x = Add(c, QStringLiteral("C"), 5, 0, 3, 1);
             Anchor(b, stLeft, a, stRight);
             Anchor(x, stLeft, b, stRight);
             Anchor(a, stLeft, x, stRight, 0.5);
         },
         1},
        {"a ring through a self-sizing text",
         [](TPmxContainer &c) {
             TPmxDIText *text = SelfSizingText(c, QStringLiteral("T"), 1, 1);
             TPmxDrawItem *box = Add(c, QStringLiteral("R"), 8, 3, 2, 1);
             Anchor(text, stLeft, box, stRight, 0.2);
             Anchor(box, stLeft, text, stRight);
             Anchor(box, stTop, text, stBottom);
             Anchor(text, stTop, box, stBottom);
         },
         2},
        {"a ring through an item fixed on the board",
         [](TPmxContainer &c) {
             TPmxDrawItem *a = Add(c, QStringLiteral("A"), 1, 1, 2, 1);
             TPmxDrawItem *fixed = Add(c, QStringLiteral("F"), 1, 4, 2, 1.5);
             fixed->SetFixedOnDesignboard(true);
             Anchor(fixed, stTop, a, stBottom);
             Anchor(a, stTop, fixed, stBottom);
         },
         1},
        {"an item spanning from a free item to a ring",
         [](TPmxContainer &c) {
             BelowEachOther(c);
             TPmxDrawItem *free = Add(c, QStringLiteral("F"), 5, 0, 1, 1);
             TPmxDrawItem *span = Add(c, QStringLiteral("S"), 5, 2, 1, 3);
             Anchor(span, stTop, free, stBottom);
             Anchor(span, stBottom, c.DrawItemByName(QStringLiteral("B")), stBottom);
         },
         1},
        {"an item anchored to itself",
         [](TPmxContainer &c) {
             TPmxDrawItem *s = Add(c, QStringLiteral("S"), 1, 1, 2, 1);
             Anchor(s, stLeft, s, stRight, 1);
         },
         1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.shape);
        TPmxContainer page;
        row.build(page);
        Draw(page);
        const std::vector<double> drawn = Layout(page);
        for (int draw = 2; draw <= 4; ++draw) {
            Draw(page);
            EXPECT_EQ(Layout(page), drawn) << "draw " << draw;
        }
        EXPECT_EQ(CutCount(page), row.cuts);

        // Read from the other end first: the ring is cut at the same place.
        TPmxContainer other;
        row.build(other);
        QList<TPmxDrawItem *> items = other.Itemlist();
        std::reverse(items.begin(), items.end());
        for (TPmxDrawItem *item : items)
            for (int side = kPmxSideCount - 1; side >= 0; --side)
                item->PositionByAnchorSide(kPmxAllSides[static_cast<size_t>(side)]).SimpleValue();
        Draw(other);
        EXPECT_EQ(Layout(other), drawn);

        // Saved and loaded, it draws as it was drawn, and its stable form is the same.
        TPmxContainer loaded;
        Load(loaded, Save(page));
        Draw(loaded);
        EXPECT_EQ(Layout(loaded), drawn);
        for (int i = 0; i < page.DrawItemCount(); ++i)
            EXPECT_EQ(StableRecord(*loaded.DrawItemByIndex(i)), StableRecord(*page.DrawItemByIndex(i)));
    }
}

TEST_F(AnchorRingTest, TheRingKeepsTheFirstItemWhereItStands) {
    TPmxContainer page;
    BelowEachOther(page);
    TPmxDrawItem *a = page.DrawItemByName(QStringLiteral("A"));
    TPmxDrawItem *b = page.DrawItemByName(QStringLiteral("B"));
    Draw(page);
    EXPECT_TRUE(a->Top().CutsAnchorRing());
    EXPECT_DOUBLE_EQ(a->Top().SimpleValue(), 1.0);
    EXPECT_DOUBLE_EQ(b->Top().SimpleValue(), 2.0);
    EXPECT_DOUBLE_EQ(b->Bottom().SimpleValue(), 3.5);

    // Setting the value kept at the cut moves the ring, and the stable form shows it.
    const QByteArray before = StableRecord(*a);
    a->Top().SetSimpleValue(5);
    EXPECT_DOUBLE_EQ(b->Top().SimpleValue(), 6.0);
    EXPECT_NE(StableRecord(*a), before);

    // Opened, the ring is no longer cut, and the items follow their anchors again.
    a->Top().ClearCalcValues();
    EXPECT_FALSE(a->Top().CutsAnchorRing());
    a->Top().SetSimpleValue(3);
    EXPECT_DOUBLE_EQ(b->Top().SimpleValue(), 4.0);
    EXPECT_EQ(CutCount(page), 0);
}

TEST_F(AnchorRingTest, ChainsAndTablesAreNotCut) {
    TPmxContainer page;
    page.CreateTableItems({.ColCount = 3, .RowCount = 4, .ColWidth = 2, .RowHeight = 0.5, .CreateTextItems = true,
                           .Fontname = QStringLiteral("Liberation Sans"), .FontSize = 10});
    TPmxDrawItemSimpleList chain;
    for (int i = 0; i < 4; ++i) chain.append(SelfSizingText(page, QStringLiteral("Zeile"), 1, 5 + i));
    page.ConnectItemsVertical(chain, stTop, {stLeft}, 1.5);
    Draw(page);
    EXPECT_EQ(CutCount(page), 0);
}

// A page drawn without rings looks again only where anchors changed since;
// the rings made there are found all the same.
TEST_F(AnchorRingTest, RingsMadeAfterADrawAreFound) {
    struct Row {
        const char *change;
        std::function<void(TPmxContainer &, TPmxContainer &aOther)> make;
        int cuts;
    };
    const Row rows[] = {
        {"an anchor closing a chain",
         [](TPmxContainer &c, TPmxContainer &) {
             Anchor(c.DrawItemByName(QStringLiteral("A")), stTop, c.DrawItemByName(QStringLiteral("C")), stBottom);
         },
         1},
        {"an item entering that a term named before",
         [](TPmxContainer &c, TPmxContainer &) {
             std::unique_ptr<TPmxDrawItem> c3 = c.DeleteDrawItemNoDestroy(QStringLiteral("C"));
             Draw(c);
             Anchor(c.DrawItemByName(QStringLiteral("A")), stTop, c3.get(), stBottom);
             Draw(c);
             c.AddDrawItemX(std::move(c3), QStringLiteral("C"));
         },
         1},
        {"an item cut elsewhere entering",
         [](TPmxContainer &c, TPmxContainer &other) {
             BelowEachOther(other);
             Draw(other);
             ASSERT_TRUE(other.DrawItemByName(QStringLiteral("A"))->Top().CutsAnchorRing());
             c.AddDrawItemX(other.DeleteDrawItemNoDestroy(QStringLiteral("A")), QStringLiteral("A2"));
         },
         0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.change);
        TPmxContainer page;
        TPmxContainer other;
        TPmxDrawItemSimpleList chain;
        for (const char *name : {"A", "B", "C"}) chain.append(Add(page, QString::fromLatin1(name), 1, 1, 2, 1));
        page.ConnectItemsVertical(chain, stTop, {stLeft}, 1.0);
        Draw(page);
        ASSERT_EQ(CutCount(page), 0);
        row.make(page, other);
        Draw(page);
        EXPECT_EQ(CutCount(page), row.cuts);
        const std::vector<double> drawn = Layout(page);
        Draw(page);
        EXPECT_EQ(Layout(page), drawn);
    }
}

// Reading a term of X solves X, which exchanges the terms of the position being
// read: saved before it was ever drawn, the page loads as it draws with every
// anchor; described, the term at hand is read whole.
TEST_F(AnchorRingTest, AnchorsExchangedWhileTheyAreReadAreSavedAndDescribedWhole) {
    const struct {
        TPmxPositionAnchorSideEnum through;
        const char *described;
    } rows[] = {
        {stHorizontalCenterBetweenLeftRight, "(4) A:rechts:5"},
        {stWidth, "(4) A:rechts:6"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.through);
        TPmxContainer page;
        CrossedAnchors(page, row.through);
        TPmxContainer loaded;
        Load(loaded, Save(page));
        Draw(page);
        Draw(loaded);
        EXPECT_EQ(Layout(loaded), Layout(page));
        for (int i = 0; i < page.DrawItemCount(); ++i)
            EXPECT_EQ(StableRecord(*loaded.DrawItemByIndex(i)), StableRecord(*page.DrawItemByIndex(i)));

        TPmxContainer described;
        CrossedAnchors(described, row.through);
        EXPECT_EQ(described.DrawItemByName(QStringLiteral("X"))->Left().DescribingText(),
                  QString::fromLatin1(row.described));
    }
}
