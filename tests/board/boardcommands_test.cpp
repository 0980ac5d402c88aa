// The board's item commands: adding (also from the clipboard), copying,
// deleting, renaming, z-order, fixing, scaling and the content commands.

#include "boardtestutil.h"

#include "Pmx/containerlist.h"
#include "Pmx/diobjektgruppe.h"
#include "Pmx/pictureitems.h"
#include "Pmx/stringsitem.h"
#include "foundation/clipboard.h"
#include "foundation/exceptions.h"
#include "support/testdesktop.h"

#include <QImage>
#include <QMimeData>

namespace {
// Builds a name list from plain literals, which keeps the expected orders short. The texts are
// read as Latin-1.
QStringList Names(std::initializer_list<const char *> names) {
    QStringList list;
    for (const char *n : names) list.append(QString::fromLatin1(n));
    return list;
}
} // namespace

// The new rectangles carry no name when they are handed over, so the board names them: "Rechteck"
// is taken, then "Rechteck1", which leads to "Rechteck2".
TEST_F(BoardTest, AddDrawItemTakesTheNextFreeName) {
    Add(QStringLiteral("Rechteck"));
    TPmxDrawItem *added = board->AddDrawItem(std::make_unique<TPmxDIRectangle>());
    EXPECT_EQ(added->Name(), QStringLiteral("Rechteck1"));
    EXPECT_EQ(added->ParentContainer(), &Page());

    // The position comes from the stored mouse-down point of the gesture, so the test can set it
    // without a real mouse.
    board->Gesture().MouseDownPosCmX = 4.5;
    board->Gesture().MouseDownPosCmY = 2.25;
    TPmxDrawItem *atMouse = board->addDrawitemAtMousePos(std::make_unique<TPmxDIRectangle>());
    EXPECT_EQ(atMouse->Name(), QStringLiteral("Rechteck2"));
    EXPECT_EQ(atMouse->TopLeft(), QPointF(4.5, 2.25));

    // Without a container there is nowhere to add the item. The result is null, which callers have
    // to expect.
    board->SetPmxContainer(nullptr);
    EXPECT_EQ(board->AddDrawItem(std::make_unique<TPmxDIRectangle>()), nullptr);
}

TEST_F(BoardTest, MultipleTextItemsStackAndGiveTheirBounds) {
    // The pattern is never put on the page itself; the new items take over its settings, here the
    // text height of 0.8.
    TPmxDIText pattern;
    pattern.SetTextHight(0.8);
    // Three texts meet two data fields. The texts decide the number of items, and the fields are
    // dealt out as A, B, B.
    const QRectF bounds = board->addMultipleDrawItemText(&pattern, QPointF(2, 1), Names({"eins", "zwei", "drei"}),
                                                         Names({"A", "B"}));
    EXPECT_EQ(Order(), Names({"Text", "Text1", "Text2"}));
    // Carries the bottom edge of one item over as the expected top of the next, so the stack may
    // have neither gap nor overlap whatever height the font gives.
    double top = 1;
    for (TPmxDrawItem *item : Page().Itemlist()) {
        EXPECT_DOUBLE_EQ(item->Left().SimpleValue(), 2.0);
        EXPECT_DOUBLE_EQ(item->Top().SimpleValue(), top);
        top = item->Bottom().SimpleValue();
    }
    auto *last = static_cast<TPmxDIText *>(Page().DrawItemByName(QStringLiteral("Text2")));
    EXPECT_EQ(last->Gettext(), QStringLiteral("drei"));
    EXPECT_EQ(last->Datenfeld1(), QStringLiteral("B")); // the shorter array repeats its last value
    EXPECT_DOUBLE_EQ(last->TextHight(), 0.8);
    EXPECT_DOUBLE_EQ(bounds.top(), 1.0);
    // After the loop, top holds the bottom of the last item, which must also be the end of the
    // returned bounds.
    EXPECT_DOUBLE_EQ(bounds.bottom(), top);
    // This method leaves the selection empty; the clipboard command tested next selects what it
    // adds.
    EXPECT_EQ(board->SelectedCount(), 0);
}

TEST_F(BoardTest, ClipboardTextBecomesStackedSelectedTextItems) {
    // The Windows line ends must not leave a stray character in the texts: the last item is
    // compared with plain "Dritte" below.
    TextToClipboard(QStringLiteral("Erste\r\nZweite\r\nDritte"));
    board->AblageTextAlsTextelementEinfuegen();
    EXPECT_EQ(Order(), Names({"Text", "Text1", "Text2"}));
    EXPECT_EQ(SelectedNames(), Order());
    double top = 0;
    for (TPmxDrawItem *item : Page().Itemlist()) {
        EXPECT_DOUBLE_EQ(item->Top().SimpleValue(), top);
        // Adds up the heights from 0, so the first item must lie at the top of the page and the
        // others directly below one another.
        top += item->Height().SimpleValue();
    }
    EXPECT_EQ(static_cast<TPmxDIText *>(Page().DrawItemByIndex(2))->Gettext(), QStringLiteral("Dritte"));

    // Without text nothing is added and nothing stays selected.
    TextToClipboard(QString());
    board->AblageTextAlsTextelementEinfuegen();
    EXPECT_EQ(Page().DrawItemCount(), 3);
    EXPECT_EQ(board->SelectedCount(), 0);
}

// Width and height in centimetres come from the pixels at 96 per inch: 192 / 96 * 2.54 = 5.08 and
// 96 / 96 * 2.54 = 2.54.
TEST_F(BoardTest, ClipboardImageBecomesABitmapAt96Dpi) {
    TTestDesktop desktop; // the board reaches the clipboard through the desktop only
    Add(QStringLiteral("Vorher"));
    board->SelectAllDrawItems();
    TextToClipboard(QStringLiteral("kein Bild"));
    board->AblageBitmapEinfuegen();
    EXPECT_EQ(Page().DrawItemCount(), 1);
    // Without an image the selection is kept. The text command behaves differently and clears it
    // when it finds nothing to insert.
    EXPECT_EQ(SelectedNames(), Names({"Vorher"}));

    QImage image(192, 96, QImage::Format_RGB32);
    image.fill(Qt::red);
    auto data = std::make_unique<QMimeData>();
    data->setImageData(image);
    desktop.SetClipboardData(std::move(data));
    board->AblageBitmapEinfuegen();
    // Stops the test here if nothing was added, because the next line reads the item at index 1.
    ASSERT_EQ(Page().DrawItemCount(), 2);
    auto *bitmap = jx_cast<TPmxDIBitmap>(Page().DrawItemByIndex(1));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_DOUBLE_EQ(bitmap->Width().SimpleValue(), 5.08);
    EXPECT_DOUBLE_EQ(bitmap->Height().SimpleValue(), 2.54);
    EXPECT_EQ(bitmap->TopLeft(), QPointF(0, 0));
    // The picture keeps its own pixels; just the size on the page is worked out in centimetres.
    EXPECT_EQ(bitmap->OwnBitmap().Width(), 192);
    EXPECT_EQ(SelectedNames(), QStringList{bitmap->Name()});

    // A clipboard that cannot be reached is reported by an exception, unlike one without an image,
    // which is passed over silently. The page stays unchanged.
    desktop.Clipboard = false;
    EXPECT_THROW_MSG(board->AblageBitmapEinfuegen(), Exception, QStringLiteral("Zwischenablage nicht verfügbar"));
    EXPECT_EQ(Page().DrawItemCount(), 2);
}

// Copies in both directions, into the page and out of it. The source keeps its items each time.
TEST_F(BoardTest, CopyingBetweenContainers) {
    TPmxContainer other;
    Add(other, QStringLiteral("A"), 1, 1, 1, 1);
    Add(other, QStringLiteral("B"), 2, 2, 1, 1);
    Add(QStringLiteral("A"));
    board->CopyFromContainer(other);
    // The page already has an "A", so the copy becomes "A1", while "B" is free and keeps its name.
    // The selection then holds the copies and not the older item.
    EXPECT_EQ(Order(), Names({"A", "A1", "B"}));
    EXPECT_EQ(SelectedNames(), Names({"A1", "B"}));
    EXPECT_EQ(other.DrawItemCount(), 2);

    TPmxContainer target;
    // Selected in the order B, A to show that the copy does not follow the selection order.
    Select(Names({"B", "A"}));
    board->CopySelectedDrawitemsToContainer(target);
    QStringList copied;
    for (TPmxDrawItem *item : target.Itemlist()) copied.append(item->Name());
    EXPECT_EQ(copied, Names({"A", "B"})); // in z-order
    EXPECT_EQ(Page().DrawItemCount(), 3);
}

// Deleted items must also vanish from the selection, from the list under the mouse and from the
// attached window. A pointer left in one of these places would refer to a destroyed item.
TEST_F(BoardTest, DeletingSelectedItemsForgetsThemEverywhere) {
    TRecordingPropertiesLink window;
    window.setPmxDesignBordasOwner(board.get());
    TPmxDrawItem *a = Add(QStringLiteral("A"));
    Add(QStringLiteral("B"));
    Add(QStringLiteral("C"));
    QStringList selected;
    board->OnDrawItemSelected = [&](TPmxDesignBoardModel &, const QString &n) { selected.append(n); };

    // An empty selection must not send a selection event either, hence the check of the recorded
    // names.
    board->DeleteSelectedItems(); // nothing selected: nothing happens
    EXPECT_EQ(Page().DrawItemCount(), 3);
    EXPECT_TRUE(selected.isEmpty());

    Select(Names({"A", "C"}));
    // Puts A in the mouse-down list as well, so that the deletion has an entry to remove there.
    board->SetDrawItemsAtMouseDownPos({a}, a);
    board->DeleteSelectedItems();
    EXPECT_EQ(Order(), Names({"B"}));
    EXPECT_EQ(board->SelectedCount(), 0);
    EXPECT_EQ(board->FirstSelectedDrawitem(), nullptr);
    EXPECT_TRUE(board->DrawItemsAtMouseDownPos().isEmpty());
    EXPECT_EQ(window.ItemNames, Names({"B"}));
    // Two items were deleted, yet one event arrives, with an empty name for "nothing selected".
    EXPECT_EQ(selected, QStringList{QString()});

    board->SelectAllDrawItems();
    board->DeleteAllItems();
    EXPECT_EQ(Page().DrawItemCount(), 0);
    EXPECT_EQ(board->SelectedCount(), 0);
    EXPECT_TRUE(window.ItemNames.isEmpty());
}

TEST_F(BoardTest, RenamingKeepsTheSelectionAndTheReferences) {
    TRecordingPropertiesLink window;
    window.setPmxDesignBordasOwner(board.get());
    Add(QStringLiteral("Text"));
    Add(QStringLiteral("Text1"));
    Add(QStringLiteral("Text_neu"));
    TPmxDrawItem *follower = Add(QStringLiteral("Folger"));
    // The follower refers to the other item by its name and not by a pointer, so a rename has to
    // update this text too.
    follower->SetAusblendenBezugsElement(QStringLiteral("Text"));

    board->AddToItemNames(QStringLiteral("_neu")); // nothing selected
    EXPECT_EQ(Order(), Names({"Text", "Text1", "Text_neu", "Folger"}));

    Select(Names({"Text", "Text1"}));
    board->AddToItemNames(QStringLiteral("_neu"));
    // "Text" plus "_neu" is already taken by the third item, so a number is added: "Text_neu1".
    // "Text1_neu" is free and needs none.
    EXPECT_EQ(Order(), Names({"Text_neu1", "Text1_neu", "Text_neu", "Folger"}));
    EXPECT_EQ(SelectedNames(), Names({"Text_neu1", "Text1_neu"}));
    EXPECT_EQ(board->FirstSelectedDrawitem()->Name(), QStringLiteral("Text_neu1"));
    // The reference by name follows the renamed item.
    EXPECT_EQ(follower->AusblendenBezugsElement(), QStringLiteral("Text_neu1"));
    EXPECT_EQ(window.ItemNames, Order());

    // The same name goes to the whole selection. The first item gets it plain and the next one
    // with a number.
    board->SetItemNames(QStringLiteral("Preis"));
    EXPECT_EQ(SelectedNames(), Names({"Preis", "Preis1"}));
    EXPECT_EQ(follower->AusblendenBezugsElement(), QStringLiteral("Preis"));

    // Renames the whole page, including the two items that are not selected.
    board->SetAllItemNames(QStringLiteral("X"));
    EXPECT_EQ(Order(), Names({"X", "X1", "X2", "X3"}));
}

TEST_F(BoardTest, ObjectGroupItemsTakeTheNameOfTheirGroup) {
    TPmxContainerList groups;
    // The page finds a group by its id through this list, so the list must be set before the names
    // are taken from the groups.
    groups.SetObjektList(&groups);
    Page().SetObjektList(&groups);
    auto group = std::make_unique<TPmxContainer>();
    group->SetContainerName(QStringLiteral("Logo"));
    // The list takes over ownership, and the local pointer is empty after the move. Further access
    // goes through the returned pointer.
    TPmxContainer *logo = groups.AddCont(std::move(group), true);
    auto *shown = Add<TPmxDIObjektGruppe>(QStringLiteral("Objekt"));
    shown->SetObjektgruppeId(logo->ContainerId());
    Add<TPmxDIObjektGruppe>(QStringLiteral("Leer")); // shows no group: keeps its name
    Add(QStringLiteral("Rechteck"));
    board->SelectAllDrawItems();
    board->SetNamesToObjectname();
    // The plain rectangle is selected too but shows no group, so its name is left alone.
    EXPECT_EQ(Order(), Names({"Logo", "Leer", "Rechteck"}));
    EXPECT_EQ(board->SelectedCount(), 3);
    // The list ends with this test while the page belongs to the fixture. Without this line the
    // page would keep a pointer to a destroyed list.
    Page().SetObjektList(nullptr);
}

// A step passes the nearest unselected neighbour. When A and B go forward together, B passes C,
// but A has the selected B in front of it and stays: A, C, B, D. Moves to the very front or back
// keep the items' order among themselves, so selecting C before A still gives A, C. An item
// already at the end stays there.
TEST_F(BoardTest, ZOrderOfTheSelection) {
    const struct {
        const char *name;
        void (TPmxDesignBoardModel::*command)();
        QStringList selected;
        QStringList order;
    } cases[] = {
        {"FrontStep", &TPmxDesignBoardModel::DrawItemAllToFrontStep, Names({"A", "B"}), Names({"A", "C", "B", "D"})},
        {"FrontStep", &TPmxDesignBoardModel::DrawItemAllToFrontStep, Names({"A", "C"}), Names({"B", "A", "D", "C"})},
        {"FrontStep", &TPmxDesignBoardModel::DrawItemAllToFrontStep, Names({"D"}), Names({"A", "B", "C", "D"})},
        {"BackStep", &TPmxDesignBoardModel::DrawItemAllToBackStep, Names({"C", "D"}), Names({"A", "C", "B", "D"})},
        {"BackStep", &TPmxDesignBoardModel::DrawItemAllToBackStep, Names({"B", "D"}), Names({"B", "A", "D", "C"})},
        {"FrontMost", &TPmxDesignBoardModel::DrawItemAllToFrontMost, Names({"C", "A"}), Names({"B", "D", "A", "C"})},
        {"BackMost", &TPmxDesignBoardModel::DrawItemAllToBackMost, Names({"D", "B"}), Names({"B", "D", "A", "C"})},
        {"BackMost", &TPmxDesignBoardModel::DrawItemAllToBackMost, QStringList(), Names({"A", "B", "C", "D"})},
    };
    int edits = 0;
    board->OnDrawItemsEdited = [&](TPmxDesignBoardModel &) { ++edits; };
    for (const auto &c : cases) {
        Page().Clear();
        for (const char *name : {"A", "B", "C", "D"}) Add(QString::fromLatin1(name));
        Select(c.selected);
        // Reset after the setup, so that adding and selecting the items does not count as an edit
        // of the command.
        edits = 0;
        (board.get()->*c.command)();
        EXPECT_EQ(Order(), c.order) << c.name << " " << c.selected.join(QLatin1Char(',')).toStdString();
        // the moves of all selected items are one edit; none when the order stays
        EXPECT_EQ(edits, c.order == Names({"A", "B", "C", "D"}) ? 0 : 1) << c.name;
    }
    // Ends the counting; the handler refers to a local variable, and the moves below are checked
    // by their order alone.
    board->OnDrawItemsEdited = nullptr;
    // The single moves by name.
    board->DrawItemToBackMost(QStringLiteral("D"));
    // The order was D, A, B, C after the move to the back, so A passes B.
    board->DrawItemToFrontStep(QStringLiteral("A"));
    EXPECT_EQ(Order(), Names({"D", "B", "A", "C"}));
    board->DrawItemToFrontMost(QStringLiteral("D"));
    // The order is now B, A, C, D, and C goes back past A.
    board->DrawItemToBackStep(QStringLiteral("C"));
    EXPECT_EQ(Order(), Names({"B", "C", "A", "D"}));
}

TEST_F(BoardTest, FixingTheSelectionOrAllItems) {
    Add(QStringLiteral("A"));
    Add(QStringLiteral("B"));
    auto fixed = [&](const char *n) { return Page().DrawItemByName(QString::fromLatin1(n))->GetFixedOnDesignboard(); };
    Select(Names({"A"}));
    board->FixSelectedItems();
    EXPECT_TRUE(fixed("A"));
    EXPECT_FALSE(fixed("B"));
    // This call reaches B although just A is selected.
    board->FixDrawItems(true, true);
    EXPECT_TRUE(fixed("B"));
    // Works on the selection again: A comes free and B keeps the mark from the call before.
    board->UnFixSelectedItems();
    EXPECT_FALSE(fixed("A"));
    EXPECT_TRUE(fixed("B"));
}

// The smallest left and top of the selection are the fixed point, and distances from it are
// multiplied by the factor. From the corner (3, 4), an item at (5, 6) goes to 3 + 2 * 2 = 7 and 4
// + 2 * 2 = 8. With the corner (-5, -2), the item at (1, 0) goes to (7, 2). Corners beyond 1000 or
// below 0 would fail if the search for the smallest edge began at a fixed number.
TEST_F(BoardTest, ScalingKeepsTheTopLeftCornerOfTheSelection) {
    const struct {
        QList<QPointF> tops;
        QList<QPointF> scaled;
    } cases[] = {
        {{{3, 4}}, {{3, 4}}},
        {{{3, 4}, {5, 6}}, {{3, 4}, {7, 8}}},
        // Beyond 1000 cm and below 0 the true smallest edges hold.
        {{{1500, 1200}, {1600, 1300}}, {{1500, 1200}, {1700, 1400}}},
        {{{-5, -2}, {1, 0}}, {{-5, -2}, {7, 2}}},
    };
    for (const auto &c : cases) {
        Page().Clear();
        for (const QPointF &p : c.tops) Add(QStringLiteral("R"), p.x(), p.y(), 1, 1);
        board->SelectAllDrawItems();
        board->DoScaleBySelectedItems(2);
        const QList<TPmxDrawItem *> items = Page().Itemlist();
        for (int i = 0; i < items.size(); ++i) {
            // Compared by index, which relies on the item list keeping the order in which the
            // items were added.
            EXPECT_EQ(items[i]->TopLeft(), c.scaled[i]) << i;
            EXPECT_DOUBLE_EQ(items[i]->Width().SimpleValue(), 2.0);
            EXPECT_DOUBLE_EQ(items[i]->Height().SimpleValue(), 2.0);
        }
    }
}

TEST_F(BoardTest, TextHeightSpacingAndStretchOfTheSelection) {
    TPmxDIText *a = AddText(QStringLiteral("A"));
    a->SetTextHight(0.5);
    TPmxDIText *b = AddText(QStringLiteral("B"));
    b->SetTextHight(0.4);
    Add(QStringLiteral("R"));
    board->SelectAllDrawItems();
    // The rectangle in the selection has no text height and must not disturb the command. The
    // products are compared with a tolerance, since 0.4 * 1.5 is not exact in a double.
    board->DoScaleHextheightBySelectedItems(1.5);
    EXPECT_NEAR(a->TextHight(), 0.75, 1e-9);
    EXPECT_NEAR(b->TextHight(), 0.6, 1e-9);
    Select(Names({"A"}));
    board->ChangeTextspacing(2);
    board->ChangeTextStretch(0.5);
    EXPECT_DOUBLE_EQ(a->Spacing(), 2.0);
    EXPECT_DOUBLE_EQ(a->Stretch(), 0.5);
    // B is no longer selected and keeps its spacing of 1.
    EXPECT_DOUBLE_EQ(b->Spacing(), 1.0);
}

TEST_F(BoardTest, FillTextsOfAllItems) {
    TPmxDIText *empty = AddText(QStringLiteral("Leer"), QString());
    TPmxDIText *full = AddText(QStringLiteral("Voll"), QStringLiteral("Preis"));
    auto *noLines = Add<TPmxDIStrings>(QStringLiteral("OhneZeilen"));
    // Cleared explicitly, so the test does not depend on the lines a new item starts with.
    noLines->Lines().Clear();
    auto *oneEmptyLine = Add<TPmxDIStrings>(QStringLiteral("EineLeereZeile"));
    oneEmptyLine->Lines().Clear();
    oneEmptyLine->Lines().Add(QString());

    board->FillEmptyStringsTemp();
    EXPECT_EQ(empty->Gettext(), QStringLiteral("??"));
    EXPECT_EQ(full->Gettext(), QStringLiteral("Preis"));
    // An item without lines gets a sample line, but one with a single empty line counts as filled
    // and stays as it is.
    EXPECT_EQ(noLines->Lines().ToStringList(), QStringList{QStringLiteral("Zeile 1")});
    EXPECT_EQ(oneEmptyLine->Lines().ToStringList(), QStringList{QString()});

    // Emptied again, because the call before has filled it and the second command would find
    // nothing to do.
    empty->Settext(QString());
    board->FillEmptyText();
    EXPECT_EQ(empty->Gettext(), QStringLiteral("??"));
}

TEST_F(BoardTest, UnavailableFontsAreMarkedAndReplaced) {
    // Replaces the page's font list, so the result does not depend on the fonts installed on the
    // machine.
    Page().AllFonts.Clear();
    Page().AllFonts.AddStrings(Names({"Arial", "Times"}));
    TPmxDIText *ok = AddText(QStringLiteral("Gut"));
    // Written in lower case on purpose: the font is found regardless of case, and the item keeps
    // its own spelling after the replacement.
    ok->SetFontName(QStringLiteral("times"));
    TPmxDIText *missing = AddText(QStringLiteral("Fehlt"));
    missing->SetFontName(QStringLiteral("Nirgends"));
    auto *lines = Add<TPmxDIStrings>(QStringLiteral("Zeilen"));
    lines->SetFontName(QStringLiteral("Auch nicht"));

    board->NichtVerfuegbareSchriftMarkieren();
    // Marking means selecting: the two items with unknown fonts become the selection, and the one
    // with "times" is left out.
    EXPECT_EQ(SelectedNames(), Names({"Fehlt", "Zeilen"}));

    board->SetStandardFont(QStringLiteral("Times"));
    board->NichtVerfuegbareSchriftErsetzen();
    EXPECT_EQ(missing->GetFontName(), QStringLiteral("Times"));
    EXPECT_EQ(lines->GetFontName(), QStringLiteral("Times"));
    EXPECT_EQ(ok->GetFontName(), QStringLiteral("times"));

    // A standard font that is not available itself gives way to Arial.
    missing->SetFontName(QStringLiteral("Nirgends"));
    board->SetStandardFont(QStringLiteral("Fehlschrift"));
    board->NichtVerfuegbareSchriftErsetzen();
    // The fallback is also stored as the new standard font and not just used for this one
    // replacement.
    EXPECT_EQ(board->StandardFont(), QStringLiteral("Arial"));
    EXPECT_EQ(missing->GetFontName(), QStringLiteral("Arial"));
}

TEST_F(BoardTest, DataAndTextFieldsOfAllItems) {
    TPmxDIText *a = AddText(QStringLiteral("A"), QStringLiteral("Inhalt"));
    a->SetDatenfeld1(QStringLiteral("Preis"));
    TPmxDIText *b = AddText(QStringLiteral("B"), QStringLiteral("inhalt"));
    TPmxDIText *c = AddText(QStringLiteral("C"), QStringLiteral("Anders"));

    // The whole text is compared without regard to case, so "Inhalt" and "inhalt" both match
    // "INHALT".
    board->ChangeStringFieldDataInAllItems(Field(jxLng_cPmxDiText), QStringLiteral("INHALT"), QStringLiteral("Neu"));
    EXPECT_EQ(a->Gettext(), QStringLiteral("Neu"));
    EXPECT_EQ(b->Gettext(), QStringLiteral("Neu"));
    EXPECT_EQ(c->Gettext(), QStringLiteral("Anders"));

    board->SetDatenfeldPlusSuffixInAllDataItems(QStringLiteral("_x"));
    // The text is built from the item's name and not from its data field: A has the field "Preis"
    // but shows "A_x".
    EXPECT_EQ(a->Gettext(), QStringLiteral("A_x"));
    EXPECT_EQ(c->Gettext(), QStringLiteral("C_x"));

    board->CleardataInAllDataItems();
    EXPECT_EQ(a->Gettext(), QString()); // has a data field: cleared
    // B has no data field, so clearing passes it over and the text from the step before remains.
    EXPECT_EQ(b->Gettext(), QStringLiteral("B_x"));
}

// The size on the page decides the pixel count: 2.54 cm is one inch, so 100 dots per inch reduce
// the picture from 300 to 100 pixels a side. A resolution of 0 leaves it unchanged.
TEST_F(BoardTest, BitmapResolutionOfAllBitmaps) {
    auto *bitmap = Add<TPmxDIBitmap>(QStringLiteral("Bild"), 0, 0, 2.54, 2.54);
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::blue);
    bitmap->OwnBitmap().SetImage(image);
    board->AssignDPIToAllBitmaps(0);
    EXPECT_EQ(bitmap->OwnBitmap().Width(), 300);
    board->AssignDPIToAllBitmaps(100);
    EXPECT_EQ(bitmap->OwnBitmap().Width(), 100);
    EXPECT_EQ(bitmap->OwnBitmap().Height(), 100);
}
