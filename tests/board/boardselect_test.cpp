// The board's selection.

#include "boardtestutil.h"

#include "Pmx/lineitem.h"
#include "foundation/exceptions.h"

// Checks how the board builds, filters, orders and reads back its selection, whether items are
// picked by name, class, layer, group, font, list or broken anchor. The fixture gives each test a
// fresh board, the test fills its page through Add, and SelectedNames reports the result in
// selection order. That order can differ from the page's z-order, so expected lists are compared
// element by element. Where repainting matters, a test notes RefreshCacheBmpCount first and checks
// only the difference.
TEST_F(BoardTest, SelectByNameExactOrBySubstring) {
    for (const char *name : {"Text", "KopfText", "Kopftext", "Text1", "text2", "Bild"}) Add(QString::fromLatin1(name));
    board->SelectDrawItem(QStringLiteral("Text"), false, false, false);
    // A substring with its case: "Kopftext" and "text2" do not contain "Text".
    EXPECT_EQ(SelectedNames(), (QStringList{QStringLiteral("Text"), QStringLiteral("KopfText"), QStringLiteral("Text1")}));
    EXPECT_EQ(board->FirstSelectedDrawitem()->Name(), QStringLiteral("Text"));

    board->SelectDrawItem(QStringLiteral("Text1"), true, false, false);
    EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("Text1")});
    // A name that matches nothing still replaces the selection: Text1 from the call before is
    // dropped, and the first selected item becomes null.
    board->SelectDrawItem(QStringLiteral("text1"), true, false, false);
    EXPECT_TRUE(SelectedNames().isEmpty());
    EXPECT_EQ(board->FirstSelectedDrawitem(), nullptr);
}

TEST_F(BoardTest, SelectAllSkipsHiddenLayersAndUnselectableClasses) {
    Add(QStringLiteral("R1"));
    Add(QStringLiteral("R2"))->SetLayerNr(7);
    Add<TPmxDILine>(QStringLiteral("L"));
    AddText(QStringLiteral("T"));
    Page().SetEnabledLayer(7, false);
    board->SelectableDrawItemTypes().Clear();
    board->SelectableDrawItemTypes().AddClass(TPmxDIRectangle::StaticClass());
    board->SelectableDrawItemTypes().AddClass(TPmxDIText::StaticClass());
    // R2 drops out through its disabled layer 7 and L through its class, as only rectangles and
    // texts are on the selectable list; R1 and T pass both filters.
    board->SelectAllDrawItems();
    EXPECT_EQ(SelectedNames(), (QStringList{QStringLiteral("R1"), QStringLiteral("T")}));

    // Exact selection with both filters.
    board->SelectDrawItem(QStringLiteral("R2"), true, true, true);
    EXPECT_TRUE(SelectedNames().isEmpty());
    // The third argument switches the class filter on, so even an exact name does not get the line
    // L; with false in that place the same name selects it.
    board->SelectDrawItem(QStringLiteral("L"), true, true, false);
    EXPECT_TRUE(SelectedNames().isEmpty());
    board->SelectDrawItem(QStringLiteral("L"), true, false, false);
    EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("L")});
}

TEST_F(BoardTest, SelectionOrderAndZOrderReaders) {
    TPmxDrawItem *a = Add(QStringLiteral("A"));
    TPmxDrawItem *b = Add(QStringLiteral("B"));
    TPmxDrawItem *c = Add(QStringLiteral("C"));
    // The repeated a is taken once, at its first place: c, a, b, a gives C, A, B.
    board->SetDragFrameDrawItemList(QList<TPmxDrawItem *>{c, a, b, a});
    EXPECT_EQ(SelectedNames(), (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(board->SelectedDrawItemsOrderByItemList(), (QList<TPmxDrawItem *>{a, b, c}));
    // The list starts with b in it to show that the call replaces the contents; appending would
    // leave four entries. The stale "alt" below does the same for the name list.
    TPmxDrawItemSimpleList list{b};
    board->SelectedDrawItemsToList(list);
    EXPECT_EQ(list, (TPmxDrawItemSimpleList{c, a, b}));
    board->SelectedDrawItemsToListOrderByItemList(list);
    EXPECT_EQ(list, (TPmxDrawItemSimpleList{a, b, c}));
    TStringList names;
    names.Add(QStringLiteral("alt"));
    board->GetSelectedDrawitemNames(names);
    EXPECT_EQ(names.ToStringList(), (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    board->DragFrameDrawItemListToStrings(names);
    // The strings carry their items as objects, so a caller can get from an entry back to the item
    // without a search by name.
    EXPECT_EQ(names.Objects(0), c);
    // With three items selected there is no single one to return, so the result is null; once a
    // and c are removed it is b.
    EXPECT_EQ(board->GetSelectedDrawitem(), nullptr);

    board->RemoveFromSelection(a);
    board->RemoveFromSelection(c);
    EXPECT_EQ(board->GetSelectedDrawitem(), b);
    // The selection holds only items of the shown container.
    TPmxContainer other;
    TPmxDrawItem *foreign = Add(other, QStringLiteral("X"), 0, 0, 1, 1);
    EXPECT_FALSE(board->AddToSelection(foreign));
    EXPECT_EQ(board->SelectedCount(), 1);
}

TEST_F(BoardTest, SelectionFromNamesWithItems) {
    TPmxDrawItem *a = Add(QStringLiteral("A"));
    TStringList lines;
    lines.AddObject(QStringLiteral("A"), a);
    board->SetDragFrameDrawItemList(lines);
    EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("A")});

    // A string without an item is not skipped: the null object makes the whole call throw,
    // although entry 0 is valid.
    lines.AddObject(QStringLiteral("leer"), nullptr);
    EXPECT_THROW_MSG(board->SetDragFrameDrawItemList(lines), EjxException,
                     QStringLiteral("\r\n\r\nTPMXDesignBoard.SetDragFrameDrawItemList\r\n\r\naObject = nil\r\n\r\n"));
    TStringList notAnItem;
    // Replacing the null object of entry 1 gets past the nil check and reaches the class check,
    // whose message names the class found.
    lines.SetObjects(1, &notAnItem);
    EXPECT_THROW_MSG(board->SetDragFrameDrawItemList(lines), EjxException,
                     QStringLiteral("\r\n\r\nTPMXDesignBoard.SetDragFrameDrawItemList\r\n\r\nKlasse TStringList nicht vom Type "
                     "TPmxDrawItem\r\n\r\n"));
}

TEST_F(BoardTest, SelectDrawItemsByList) {
    for (const char *name : {"A", "B", "C", "D"}) Add(QString::fromLatin1(name));
    TStringList names;
    // The names are given against the z-order, so B being first selected shows that the page's
    // order decides, not the list's.
    names.Add(QStringLiteral("d"));
    names.Add(QStringLiteral("B"));
    board->SelectDrawItems(names);
    // In z-order; the list's own search ignores case.
    EXPECT_EQ(SelectedNames(), (QStringList{QStringLiteral("B"), QStringLiteral("D")}));
    EXPECT_EQ(board->FirstSelectedDrawitem()->Name(), QStringLiteral("B"));
    board->UnSelectAllDrawItems();
    EXPECT_EQ(board->SelectedCount(), 0);
    EXPECT_EQ(board->FirstSelectedDrawitem(), nullptr);
}

TEST_F(BoardTest, GroupSelection) {
    Add(QStringLiteral("A"))->SetGroupNr(1);
    Add(QStringLiteral("B"))->SetGroupNr(2);
    Add(QStringLiteral("C"))->SetGroupNr(1);
    Add(QStringLiteral("D"));
    board->SelectDrawItem(QStringLiteral("D"), true, false, false);
    const int redraws = board->RefreshCacheBmpCount();
    // Group number 0 adds nothing to the selection and causes no redraw.
    board->SelectAllGroupNr(0, true);
    EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("D")});
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws);

    // Members join behind what is already selected, so D stays first; passing false takes out only
    // A and C again.
    board->SelectAllGroupNr(1, true);
    EXPECT_EQ(SelectedNames(), (QStringList{QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("C")}));
    board->SelectAllGroupNr(1, false);
    EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("D")});

    board->SelectDrawItem(QStringLiteral("C"), true, false, false);
    board->AddToSelection(board->Drawitembyname(QStringLiteral("B")));
    // C brings in A, the other member of group 1, at the end. C and B keep their places and are
    // not entered twice.
    board->GroupitemsToDragframeDrawitemlist();
    EXPECT_EQ(SelectedNames(), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
}

TEST_F(BoardTest, SelectByFontName) {
    AddText(QStringLiteral("T1"))->SetFontName(QStringLiteral("Arial"));
    AddText(QStringLiteral("T2"))->SetFontName(QStringLiteral("Courier New"));
    AddText(QStringLiteral("T3"))->SetFontName(QStringLiteral("Arial"));
    Add(QStringLiteral("R"));
    // The font name is compared without regard to case, and the rectangle R is passed over. The
    // flag chooses between selecting and deselecting the matches.
    board->SelectItemsWithFontname(QStringLiteral("ARIAL"), true);
    EXPECT_EQ(SelectedNames(), (QStringList{QStringLiteral("T1"), QStringLiteral("T3")}));
    board->SelectItemsWithFontname(QStringLiteral("arial"), false);
    EXPECT_TRUE(SelectedNames().isEmpty());
}

TEST_F(BoardTest, SelectFirstItemWithBrokenAnchor) {
    QStringList selected;
    board->OnDrawItemSelected = [&](TPmxDesignBoardModel &, const QString &n) { selected.append(n); };
    Add(QStringLiteral("A"));
    board->SelectDrawItemWithPositionError();
    EXPECT_TRUE(selected.isEmpty());
    TPmxDrawItem *b = Add(QStringLiteral("B"));
    // No item has the uid "fehlt", so B's left side refers to nothing. A has only plain values,
    // which is why the search passes it and the callback reports B alone.
    b->Left().CreateDrawItemConnection(QStringLiteral("fehlt"), stRight, 0.5);
    board->SelectDrawItemWithPositionError();
    EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(selected, QStringList{QStringLiteral("B")});
}

TEST_F(BoardTest, AnchorDisplayRedrawsOnlyWhenAnchorsChanged) {
    TPmxDrawItem *a = Add(QStringLiteral("A"));
    TPmxDrawItem *b = Add(QStringLiteral("B"), 2, 0);
    board->SelectDrawItem(QStringLiteral("A"), true, true, true);
    int redraws = board->RefreshCacheBmpCount();
    // Neither item is anchored yet, so moving the selection from A to B changes no anchor display
    // and needs no redraw.
    board->SelectDrawItem(QStringLiteral("B"), true, true, true);
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws);

    b->Left().CreateDrawItemConnection(a->Uid(), stRight, 1.0);
    // Selecting A now costs one redraw, although the anchor sits on B, whose left side refers to
    // A.
    board->SelectDrawItem(QStringLiteral("A"), true, true, true);
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws + 1);
    redraws = board->RefreshCacheBmpCount();
    // The anchors are unchanged since the last selection, so refreshing their data again leaves
    // the count alone.
    board->RefreshPositionAnchorData(true);
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws);
}
