// The board as a whole: defaults, properties, the background board, the
// property window's notifications and the board's references to items.

#include "boardtestutil.h"

#include "foundation/exceptions.h"
#include "support/testdesktop.h"

#include <cmath>
#include <limits>

// The model is built here instead of taken from the fixture, so the values compared are those the
// constructor gives, with nothing a set-up may have added.
TEST_F(BoardTest, ConstructionDefaults) {
    TPmxDesignBoardModel b;
    EXPECT_EQ(b.Scale(), 1.0);
    EXPECT_EQ(b.DrawDrawWidth(), 10.0);
    EXPECT_EQ(b.DrawDrawHeight(), 10.0);
    // The addresses are compared: until a host hands over a container, the board shows the local
    // one it owns itself.
    EXPECT_EQ(b.PmxContainer(), &b.LocalPmxContainer());
    EXPECT_EQ(b.StandardFont(), QStringLiteral("Arial"));
    EXPECT_EQ(b.MoveValueX(), 1.0);
    EXPECT_EQ(b.MoveValueY(), 1.0);
    EXPECT_TRUE(b.ClipRegion());
    EXPECT_TRUE(b.AnHilfslinieAusrichten());
    EXPECT_TRUE(b.HilfslienieNachVorne());
    EXPECT_TRUE(b.ShowRuler());
    EXPECT_TRUE(b.ShowHelplines());
    EXPECT_TRUE(b.ShowBorder());
    EXPECT_TRUE(b.ShowScroller());
    EXPECT_FALSE(b.IsPreview());
    EXPECT_FALSE(b.BereichZoom());
    EXPECT_FALSE(b.NoMoveByKey());
    EXPECT_EQ(b.DesignBoardBackground(), nullptr);
    EXPECT_EQ(b.PrinterOrientation(), poPortrait);
    EXPECT_TRUE(b.CanRefreshCacheBmp());
    EXPECT_TRUE(b.SelectableDrawItemTypes().AllSelected());
}

// TTestDesktop stands in for the desktop, so the result does not hang on the machine that runs the
// test. A default QSize is invalid, and the model then falls back to 1920 x 1080 instead of
// passing on a negative size.
TEST_F(BoardTest, ScreenSizeComesFromTheDesktop) {
    TTestDesktop desktop;
    desktop.Screen = QSize(640, 480);
    // A new temporary model is made after each change of the desktop, so the test holds whether
    // the model reads the size when built or when asked.
    EXPECT_EQ(TPmxDesignBoardModel().ScreenSize(), QSize(640, 480));
    desktop.Screen = QSize(); // no screen: a common one
    EXPECT_EQ(TPmxDesignBoardModel().ScreenSize(), QSize(1920, 1080));
}

// The stored scale lies between 0.01 and 40: 55 becomes 40, while 0, -3 and 0.001 all become 0.01.
// The limits themselves and values between them are stored unchanged.
TEST_F(BoardTest, ScaleIsKeptWithinItsLimits) {
    const struct {
        double set;
        double stored;
    } cases[] = {{55, 40}, {40, 40}, {2.5, 2.5}, {0, 0.01}, {-3, 0.01}, {0.001, 0.01}};
    for (const auto &c : cases) {
        board->SetScale(c.set);
        EXPECT_EQ(board->Scale(), c.stored) << c.set;
    }
    board->SetScale(3);
    // The scale it has (also as the limits give it) draws nothing anew.
    const int redraws = board->RefreshCacheBmpCount();
    board->SetScale(3);
    // NaN compares false with every number, so a check against the two limits alone would let it
    // through. It has to leave the scale at 3 and draw nothing.
    board->SetScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(board->Scale(), 3.0);
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws);
    // A real change must count exactly one redraw, which also shows that the unchanged counter
    // above was not simply standing still.
    board->SetScale(4);
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws + 1);
    board->SetScale(3);
    // A board zoomed out as far as it goes still zooms back in.
    board->SetScale(0);
    // ScaleBy multiplies, so 0.01 becomes about 0.011. Had the lower limit been 0, the product
    // would stay 0 and no zoom could leave it.
    board->ScaleBy(1.1);
    EXPECT_GT(board->Scale(), 0.01);
    EXPECT_GT(board->CmToPixelX(100), 0);
}

// A board may be left with no container. Its getters then answer with fixed substitutes and its
// setters have nowhere to store, but no call may fail.
TEST_F(BoardTest, WithoutContainer) {
    board->SetPmxContainer(nullptr);
    EXPECT_EQ(board->DrawDrawWidth(), 1.0);
    EXPECT_EQ(board->DrawDrawHeight(), 1.0);
    // The drawing size belongs to the container, so 30 is dropped and the getter goes on answering
    // its substitute of 1.
    board->SetDrawDrawWidth(30);
    EXPECT_EQ(board->DrawDrawWidth(), 1.0);
    EXPECT_EQ(board->Boardname(), QString());
    EXPECT_EQ(board->DrawItemCount(), 0);
    EXPECT_FALSE(board->DrawitemExistsAtPos(0, 0, false));
    // Selecting, painting and reading fields find nothing to do.
    board->SelectAllDrawItems();
    board->RefreshCacheBmp(true);
    EXPECT_EQ(board->GetStringField(Field(jxLng_cPmxDiText)), QString());
    EXPECT_EQ(board->SelectedCount(), 0);
}

// The board keeps no name of its own. The name is written through the board and read from the
// page, then another container is shown and its name appears without any call to SetBoardname.
TEST_F(BoardTest, BoardnameIsTheShownContainersName) {
    board->SetBoardname(QStringLiteral("Seite 1"));
    EXPECT_EQ(Page().ContainerName(), QStringLiteral("Seite 1"));
    TPmxContainer other;
    other.SetContainerName(QStringLiteral("Vorlage"));
    board->SetPmxContainer(&other);
    EXPECT_EQ(board->Boardname(), QStringLiteral("Vorlage"));
}

// The open hand needs both preview and hidden scroll bars. With preview alone the cursor stays the
// default one.
TEST_F(BoardTest, PreviewSetsContainerFlagAndCursor) {
    board->SetIsPreview(true);
    EXPECT_TRUE(Page().IsPreview());
    EXPECT_EQ(board->Cursor(), TPmxBoardCursor::Default);
    board->SetShowScroller(false);
    // Preview is set again although it is already on, because the scroll bars were hidden in
    // between; from here on the hand is expected.
    board->SetIsPreview(true);
    EXPECT_EQ(board->Cursor(), TPmxBoardCursor::HandOpen);
    board->SetIsPreview(false);
    EXPECT_FALSE(Page().IsPreview());
    EXPECT_EQ(board->Cursor(), TPmxBoardCursor::Default);
}

TEST_F(BoardTest, BackgroundBoardKeepsOnlyTheFileName) {
    QStringList asked;
    TPmxDesignBoardModel *filled = nullptr;
    // The handler fills a background board that the model has created. It captures locals by
    // reference, which works because the setter below calls it before it returns.
    board->OnDesignbordBackgroundLoadFromfile = [&](TPmxDesignBoardModel &, TPmxDesignBoardModel &background,
                                                    const QString &name) {
        asked.append(name);
        filled = &background;
        Add(*background.PmxContainer(), QStringLiteral("Hintergrund"), 0, 0, 5, 5);
    };
    // The path mixes both separators on purpose. Code that splits at the slash alone would leave
    // the backslash part in the name on systems where a backslash is no separator.
    board->SetDesignBoardBackgroundIndexString(QStringLiteral("C:\\Vorlagen\\2024/seite.pmx"));
    EXPECT_EQ(board->DesignBoardBackgroundIndexString(), QStringLiteral("seite.pmx"));
    ASSERT_NE(board->DesignBoardBackground(), nullptr);
    // The board given to the handler must be the very one the model keeps, or the items added
    // there would be lost.
    EXPECT_EQ(filled, board->DesignBoardBackground());
    EXPECT_EQ(asked, QStringList{QStringLiteral("seite.pmx")});
    board->RefreshCacheBmp(true);

    board->SetDesignBoardBackgroundIndexString(QString());
    EXPECT_EQ(board->DesignBoardBackground(), nullptr);
    EXPECT_EQ(board->DesignBoardBackgroundIndexString(), QString());
}

TEST_F(BoardTest, AutoHeightValue) {
    board->SetAutoHeightAddValue(1.5);
    EXPECT_EQ(board->GetAutoHeightValue(), 10.0); // off: the drawing height
    board->SetAutoHeight(true);
    // With no items the lowest bottom edge counts as 0, so the added value of 1.5 is all that is
    // left.
    EXPECT_EQ(board->GetAutoHeightValue(), 1.5);
    Add(QStringLiteral("Unten"), 2, 6, 3, 2);
    const int redraws = board->RefreshCacheBmpCount();
    // The item ends at 6 + 2 = 8 cm, and 1.5 added gives 9.5.
    EXPECT_DOUBLE_EQ(board->GetAutoHeightValue(), 9.5);
    // The getter is the one board call since the counter was read, so asking for the height itself
    // causes a redraw. Calling it from drawing code would need care.
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws + 1);
}

TEST_F(BoardTest, DrawSizeFromItems) {
    // An empty page shrinks to 0 x 0; the size of 10 x 10 it had before is not kept as a minimum.
    board->SetDrawHeigthWidthToMaxItemPos();
    EXPECT_EQ(board->DrawDrawWidth(), 0.0);
    EXPECT_EQ(board->DrawDrawHeight(), 0.0);
    // The two items decide one side each: B reaches furthest right with 10 + 2 = 12, A furthest
    // down with 3 + 5 = 8. Taking both sides from one item would fail.
    Add(QStringLiteral("A"), 2, 3, 4, 5);
    Add(QStringLiteral("B"), 10, 1, 2, 1);
    int drawn = board->RefreshCacheBmpCount();
    board->SetDrawHeigthWidthToMaxItemPos();
    EXPECT_EQ(board->DrawDrawWidth(), 12.0);
    EXPECT_EQ(board->DrawDrawHeight(), 8.0);
    EXPECT_EQ(board->RefreshCacheBmpCount(), drawn + 1) << "both sides changed: drawn once";
    drawn = board->RefreshCacheBmpCount();
    board->SetDrawHeigthWidthToMaxItemPos();
    EXPECT_EQ(board->RefreshCacheBmpCount(), drawn) << "the size as it was: not drawn";
}

// Positions are compared with a tolerance that lies between 1e-13 and 1e-9 cm, enough for rounding
// noise but not for a real offset.
TEST_F(BoardTest, DrawitemExistsAtPos) {
    TPmxDrawItem *a = Add(QStringLiteral("A"), 2.5, 1.0);
    EXPECT_TRUE(board->DrawitemExistsAtPos(2.5, 1.0, true));
    EXPECT_TRUE(board->DrawitemExistsAtPos(2.5 + 1e-13, 1.0, true));
    EXPECT_FALSE(board->DrawitemExistsAtPos(2.5 + 1e-9, 1.0, true));
    a->SetLayerNr(3);
    // The last argument decides whether items on disabled layers are left out: with true the item
    // on layer 3 is no longer found, with false it still is.
    Page().SetEnabledLayer(3, false);
    EXPECT_FALSE(board->DrawitemExistsAtPos(2.5, 1.0, true));
    EXPECT_TRUE(board->DrawitemExistsAtPos(2.5, 1.0, false));
}

// A custom property has to be taken by the host. No handler, or a handler that leaves its flag
// false, ends in an exception; a flag set to true ends in one redraw.
TEST_F(BoardTest, CustomPropertyDialog) {
    Add(QStringLiteral("A"));
    board->SelectAllDrawItems();
    EXPECT_THROW_MSG(board->DoCustomPropertydialog(QStringLiteral("Extra")), EjxException,
                     QStringLiteral("\r\n\r\nTPMXDesignBoard.CustomPropertydialog\r\n\r\nFunktion nicht vollständig implementiert\r\n\r\n"));

    QStringList seen;
    bool take = false;
    // The handler receives the names of the selected items and the field asked for. Both are
    // gathered in one list, so a single comparison checks them.
    board->OnCustomPropertydialog = [&](TPmxDesignBoardModel &, TStringList &items, const QString &field, bool &used) {
        seen = items.ToStringList();
        seen.append(field);
        used = take;
    };
    EXPECT_THROW(board->DoCustomPropertydialog(QStringLiteral("Extra")), EjxException);
    // The handler holds take by reference, so this changes its answer without setting it again.
    take = true;
    const int redraws = board->RefreshCacheBmpCount();
    board->DoCustomPropertydialog(QStringLiteral("Extra"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("A"), QStringLiteral("Extra")}));
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws + 1);
}

// ---------------------------------------------------------------- property window

TEST_F(BoardTest, FieldListKeepsTheSelectedLineByName) {
    TRecordingPropertiesLink window;
    window.setPmxDesignBordasOwner(board.get());
    AddText(QStringLiteral("T"));
    board->SelectAllDrawItems();
    const QString height = Field(jxLng_cPmxDiTextHeight);
    int at = -1;
    // A line is the field name, a tab and the value. The tab is part of the search, so a longer
    // name that merely begins with this one does not match.
    for (int i = 0; i < window.Lines.Count(); ++i)
        if (window.Lines[i].startsWith(height + QLatin1Char('\t'))) at = i;
    ASSERT_GE(at, 0);
    window.Selected = at;

    // The same field under another case, at another place of the list.
    TStringList lines;
    lines.Add(QStringLiteral("Aaa\t1"));
    // The upper-case name moves to index 1 and carries another value. The selection must follow
    // the name, ignoring case, and neither the old index nor the whole line.
    lines.Add(height.toUpper() + QStringLiteral("\t0,5"));
    board->DrawItemFieldNamesChanged(lines);
    EXPECT_EQ(window.Selected, 1);

    // Once the name is gone nothing may stay selected. Keeping index 1 would point past the end of
    // a list with one line.
    lines.Delete(1);
    board->DrawItemFieldNamesChanged(lines);
    EXPECT_EQ(window.Selected, -1);
}

TEST_F(BoardTest, NotificationsReachHostAndWindow) {
    TRecordingPropertiesLink window;
    int changed = 0;
    QStringList names, selected;
    board->OnPropertyValueChanged = [&](TPmxDesignBoardModel &) { ++changed; };
    board->OnDrawItemNamesChanged = [&](TPmxDesignBoardModel &, const TStringList &l) { names = l.ToStringList(); };
    board->OnDrawItemSelected = [&](TPmxDesignBoardModel &, const QString &n) { selected.append(n); };
    Add(QStringLiteral("B"));
    Add(QStringLiteral("A"));

    // Attaching the window makes the board announce its item names at once. The list keeps the
    // order of insertion, B before A, and the host's handler gets the same one.
    window.setPmxDesignBordasOwner(board.get());
    EXPECT_EQ(window.ItemNames, (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(names, window.ItemNames);

    // Adding items and attaching the window may already have raised the counter, so it starts anew
    // before the one call that is measured.
    changed = 0;
    board->DrawItemSelected(QStringLiteral("A"));
    EXPECT_EQ(selected, QStringList{QStringLiteral("A")});
    EXPECT_EQ(window.ShownName, QStringLiteral("A"));
    EXPECT_EQ(changed, 1);

    board->INVALIDATEProperties();
    EXPECT_EQ(window.Refreshes, 1);

    int shown = 0;
    board->OnShowProperty = [&](TPmxDesignBoardModel &) { ++shown; };
    board->showProperties();
    EXPECT_EQ(shown, 1);
    // The whole list is compared, so the order counts too: the window is shown before the focus
    // goes to its property list.
    EXPECT_EQ(window.Calls, (QStringList{QStringLiteral("ShowWindow"), QStringLiteral("SetLanguage"),
                                         QStringLiteral("FocusPropertyList")}));
}

// The board knows its window through SetPmxProperties, and the window knows its board through
// Board. Gaining focus or entering sets Board and leaving clears it, unless the board has the
// window exclusively.
TEST_F(BoardTest, FocusAttachesAndExitDetachesTheWindow) {
    TRecordingPropertiesLink window;
    board->SetPmxProperties(&window);
    board->FocusGained();
    EXPECT_EQ(window.Board, board.get());
    board->DoExit();
    EXPECT_EQ(window.Board, nullptr);

    board->DoEnter();
    EXPECT_EQ(window.Board, board.get());
    board->SetPmxPropertiesExclusiv(true);
    board->DoExit();
    EXPECT_EQ(window.Board, board.get());
}

// Two boards share one window, which works on one of them at a time. A dying board may clear the
// link only if it points to itself; otherwise the board still shown would lose its window.
TEST_F(BoardTest, DestroyingABoardDetachesOnlyItsOwnWindow) {
    TRecordingPropertiesLink window;
    auto other = std::make_unique<TPmxDesignBoardModel>();
    other->SetPmxProperties(&window);
    board->SetPmxProperties(&window);
    window.setPmxDesignBordasOwner(board.get());
    other.reset();
    EXPECT_EQ(window.Board, board.get());
    board.reset();
    EXPECT_EQ(window.Board, nullptr);
}

TEST_F(BoardTest, OnlyTheShownBoardTellsTheWindow) {
    TRecordingPropertiesLink window;
    auto other = std::make_unique<TPmxDesignBoardModel>();
    other->LocalPmxContainer().AddDrawItemX(std::make_unique<TPmxDIRectangle>(), QStringLiteral("Fremd"));
    other->SetPmxProperties(&window);
    Add(QStringLiteral("A"));
    window.setPmxDesignBordasOwner(board.get());
    board->SelectAllDrawItems();
    const TStringList lines = window.Lines;
    // Without lines here, the later comparison would hold even if the other board had written
    // nothing but an empty list.
    ASSERT_GT(lines.Count(), 0);
    ASSERT_EQ(window.ShownName, QStringLiteral("A"));

    // Selecting, renaming and announcing on the other board change nothing shown.
    other->SelectAllDrawItems();
    other->NotifyDrawItemNamesChanged();
    other->DrawItemSelected(QStringLiteral("Fremd"));
    // This would fill the quick selection if the window belonged to this board. Each notice of the
    // other board is checked against the part of the window it would change.
    other->SetDrawItemsAtMouseDownPos({other->LocalPmxContainer().DrawItemByIndex(0)}, nullptr);
    other->NotifyItemsAtMousePosChanged();
    other->INVALIDATEProperties();
    EXPECT_EQ(window.ItemNames, QStringList{QStringLiteral("A")});
    EXPECT_EQ(window.Lines.ToStringList(), lines.ToStringList());
    EXPECT_EQ(window.ShownName, QStringLiteral("A"));
    EXPECT_TRUE(window.Quickselect.isEmpty());
    EXPECT_EQ(window.Refreshes, 0);

    // A board given another window lets go of the one that worked on it, so
    // that nothing keeps the board once it is gone.
    TRecordingPropertiesLink second;
    // Changing the window detaches the old one and empties its lines, so it does not go on showing
    // fields of a board it no longer works on.
    board->SetPmxProperties(&second);
    EXPECT_EQ(window.Board, nullptr);
    EXPECT_EQ(window.Lines.Count(), 0);
    board.reset();
    EXPECT_EQ(window.Board, nullptr);
}

// One selected item sets the shown name, several leave it as it was, and none empties it.
TEST_F(BoardTest, TheItemNameFollowsASingleSelection) {
    TRecordingPropertiesLink window;
    window.setPmxDesignBordasOwner(board.get());
    Add(QStringLiteral("A"));
    Add(QStringLiteral("B"));
    TStringList names;
    names.Add(QStringLiteral("B"));
    board->SelectDrawItems(names);
    EXPECT_EQ(window.ShownName, QStringLiteral("B"));
    // Several items: the name chosen before stays.
    board->SelectAllDrawItems();
    EXPECT_EQ(window.ShownName, QStringLiteral("B"));
    board->UnSelectAllDrawItems();
    EXPECT_EQ(window.ShownName, QString());
}

TEST_F(BoardTest, QuickselectListsTheItemsUnderTheMouse) {
    TRecordingPropertiesLink window;
    window.setPmxDesignBordasOwner(board.get());
    TPmxDrawItem *a = Add(QStringLiteral("A"));
    TPmxDrawItem *b = Add(QStringLiteral("B"));
    // The list is shown in the order given, B first. The second argument names the current item,
    // and A stands at index 1 there.
    board->SetDrawItemsAtMouseDownPos({b, a}, a);
    board->NotifyItemsAtMousePosChanged();
    EXPECT_EQ(window.Quickselect, (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(window.QuickselectIndex, 1);
    board->ClearItemsAtMousePos();
    EXPECT_TRUE(window.Quickselect.isEmpty());
    EXPECT_EQ(window.QuickselectIndex, -1);
}

// ---------------------------------------------------------------- references to items

TEST_F(BoardTest, ReplacingTheContainerForgetsItsItems) {
    auto page = std::make_unique<TPmxContainer>();
    board->SetPmxContainer(page.get());
    TPmxDrawItem *a = Add(QStringLiteral("A"));
    TPmxDrawItem *b = Add(QStringLiteral("B"));
    board->SelectAllDrawItems();
    board->SetDrawItemsAtMouseDownPos({b, a}, b);
    board->SetDrawItemDeleteWhenMouseUpNoMove(a);

    // The container is taken away while its items still live, and freed afterwards. The board
    // holds plain pointers to it and must have dropped each one by then.
    board->SetPmxContainer(nullptr);
    page.reset(); // the host closes the window
    EXPECT_EQ(board->SelectedCount(), 0);
    EXPECT_EQ(board->FirstSelectedDrawitem(), nullptr);
    EXPECT_EQ(board->DrawItemAtMouseDownPos(), nullptr);
    EXPECT_TRUE(board->DrawItemsAtMouseDownPos().isEmpty());
    EXPECT_EQ(board->DrawItemDeleteWhenMouseUpNoMove(), nullptr);
    // Reading a field goes through the selected items, so a pointer left behind would be followed
    // into freed memory here.
    EXPECT_EQ(board->GetStringField(Field(jxLng_cPmxDiItemName)), QString());
    board->SetPmxContainer(&board->LocalPmxContainer());
    EXPECT_EQ(board->SelectedCount(), 0);
}

TEST_F(BoardTest, ItemsFreedBehindTheBoardsBackAreNotReached) {
    Add(QStringLiteral("A"));
    TPmxDrawItem *b = Add(QStringLiteral("B"));
    board->SelectAllDrawItems();
    board->SetDrawItemsAtMouseDownPos({b}, b);
    // The item is deleted on the container directly, without a call to the board, which still has
    // to drop B from its selection and from the mouse position.
    Page().DeleteDrawItem(QStringLiteral("B"));
    EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(board->DrawItemAtMouseDownPos(), nullptr);
    // A new item that may take the freed one's memory is not selected by it.
    TPmxDrawItem *c = Add(QStringLiteral("C"));
    EXPECT_FALSE(board->IsSelected(c));
}

TEST_F(BoardTest, ClearEmptiesEverythingThatCouldReachItems) {
    TRecordingPropertiesLink window;
    window.setPmxDesignBordasOwner(board.get());
    TPmxDrawItem *a = Add(QStringLiteral("A"));
    board->SelectAllDrawItems();
    board->SetDrawItemsAtMouseDownPos({a}, a);
    board->NotifyItemsAtMousePosChanged();
    board->HilfslinienList(true).append(5.0);
    board->HilfslinienList(false).append(2.0);
    QStringList selected;
    // The handler is set after the selection was made, so it gathers the notices of Clear alone:
    // exactly one, with no item name.
    board->OnDrawItemSelected = [&](TPmxDesignBoardModel &, const QString &n) { selected.append(n); };

    const int redraws = board->RefreshCacheBmpCount();
    board->Clear();
    EXPECT_EQ(Page().DrawItemCount(), 0);
    EXPECT_EQ(board->SelectedCount(), 0);
    EXPECT_EQ(board->FirstSelectedDrawitem(), nullptr);
    EXPECT_TRUE(board->DrawItemsAtMouseDownPos().isEmpty());
    EXPECT_TRUE(board->HilfslinienList(true).isEmpty());
    EXPECT_TRUE(board->HilfslinienList(false).isEmpty());
    EXPECT_TRUE(window.Quickselect.isEmpty());
    EXPECT_TRUE(window.ItemNames.isEmpty());
    EXPECT_EQ(selected, QStringList{QString()});
    // At least one redraw is asked for, not an exact number, so Clear may draw more than once.
    EXPECT_GT(board->RefreshCacheBmpCount(), redraws);
}

TEST_F(BoardTest, AnchorDisplayIsTheShownContainers) {
    const int redraws = board->RefreshCacheBmpCount();
    board->SetPositionAnchorVisibleDrawItems(pavdSelected);
    board->SetRootVisible(true);
    board->SetVisibleOriginDepth(2);
    board->SetVisibleDestinationDepth(3);
    EXPECT_EQ(Page().PositionAnchorVisibleDrawItemAmount(), pavdSelected);
    EXPECT_TRUE(Page().PositionAnchorData().RootVisible());
    EXPECT_EQ(Page().PositionAnchorData().VisibleOriginDepth(), 2);
    EXPECT_EQ(board->VisibleDestinationDepth(), 3);
    // Four setters, each changing a value, draw once each. The values themselves are stored in the
    // container's anchor data, where the checks above find them.
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws + 4);
    board->SetPmxContainer(nullptr);
    // With no container the setter must do nothing, and the getters answer false and pavdNone.
    board->SetRootVisible(false);
    EXPECT_FALSE(board->RootVisible());
    EXPECT_EQ(board->PositionAnchorVisibleDrawItems(), pavdNone);
}
