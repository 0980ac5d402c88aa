// Mouse, wheel and keys on the offscreen board widget, through synthetic Qt
// events: the drag threshold, snapping to guide lines, area marking both ways,
// Shift clicks with groups, Esc through stacked items, host items, the guide
// line edit, wheel zoom and scrolling, key moves and resizes, panning, the
// preview's actions, and errors that must not leave an event handler.

#include "boardtestutil.h"

#include "board/widgets/designboard.h"
#include "board/widgets/iteminputdlgs.h"

#include "Pmx/connections.h"
#include "Pmx/diaction.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"
#include "foundation/widgets/controls_testutil.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The widget at 254 dpi (100 px per cm at scale 1), 10 x 7 cm of a 10 x 10 cm page.
class BoardMouseTest : public BoardTest {
protected:
    // 254 dpi divided by 2.54 cm per inch gives 100 pixels per cm, so pixel 150 is 1.5 cm
    // throughout these tests. The model is resized last, when screen size and resolution are
    // already known. The tests work on the widget's own model, not on the board of the base
    // fixture.
    void SetUp() override {
        BoardTest::SetUp();
        widget = std::make_unique<TPMXDesignBoard>();
        widget->resize(1000, 700);
        widget->show();
        m = &widget->Model();
        m->SetScreenSize(QSize(4000, 3000));
        m->SetDpi(254, 254);
        m->Resize(1000, 700);
    }
    // The widget goes before the base fixture is taken down. From here on m points to nothing,
    // since the model belongs to the widget.
    void TearDown() override {
        widget.reset();
        BoardTest::TearDown();
    }

    TPmxContainer &C() { return *m->PmxContainer(); }
    TPmxDIRectangle *Item(const QString &name, double left, double top, double width = 1, double height = 1) {
        return Add(C(), name, left, top, width, height);
    }
    // The names are sorted, so the tests compare which items are selected and say nothing about
    // the order of the selection.
    QStringList Selected() const {
        QStringList names;
        for (const TPmxDrawItem *item : m->SelectedDrawItems()) names.append(item->Name());
        names.sort();
        return names;
    }

    // sendEvent delivers at once, so all effects are there when the helper returns. As in Qt,
    // button is the one that changed and buttons are those held after the event, which is why
    // Release passes none.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods) {
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, mods);
        QApplication::sendEvent(widget.get(), &event);
    }
    void Press(QPoint at, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonPress, at, button, button, mods);
    }
    // A move has the left button held unless told otherwise. Tests of plain hovering have to pass
    // Qt::NoButton.
    void MoveTo(QPoint at, Qt::KeyboardModifiers mods = {}, Qt::MouseButtons buttons = Qt::LeftButton) {
        Mouse(QEvent::MouseMove, at, Qt::NoButton, buttons, mods);
    }
    void Release(QPoint at, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton, mods);
    }
    void Click(QPoint at, Qt::KeyboardModifiers mods = {}) {
        Press(at, mods);
        Release(at, mods);
    }
    // Qt sends the second press of a double click as a MouseButtonDblClick, so the sequence is
    // press, release, double click, release. The handlers for a single click therefore run first.
    void DoubleClick(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        Press(at, {}, button);
        Release(at, {}, button);
        Mouse(QEvent::MouseButtonDblClick, at, button, button, {});
        Release(at, {}, button);
    }
    // The drag is one single jump from start to end, so no test here depends on steps in between.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}) {
        Press(from, mods);
        MoveTo(to, mods);
        Release(to, mods);
    }
    // The delta is the vertical angle, 120 for one notch of a usual wheel. With Shift the delta
    // stays vertical, and the board has to turn it into sideways scrolling itself.
    void Wheel(int delta, Qt::KeyboardModifiers mods = {}) {
        QWheelEvent event(QPointF(100, 100), widget->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget.get(), &event);
    }
    void Key(int key, Qt::KeyboardModifiers mods = {}) { PressKey(*widget, key, mods); }

    std::unique_ptr<TPMXDesignBoard> widget;
    TPmxDesignBoardModel *m = nullptr;
    // The notifier must be declared before the scope that refers to it: members are destroyed in
    // reverse order, so the scope ends while the notifier still exists. Messages the board reports
    // are read from here.
    TjxRecordingNotifier notes;
    TjxNotifierScope scope{notes};
};

TEST_F(BoardMouseTest, MoveNeedsMoreThanFourPixels) {
    TPmxDIRectangle *a = Item(QStringLiteral("A"), 1, 1, 2, 1);
    Press(QPoint(150, 150));
    EXPECT_EQ(Selected(), QStringList{QStringLiteral("A")});
    MoveTo(QPoint(153, 150));
    EXPECT_FALSE(m->Gesture().DragMoveAccepted);
    // The frame is there from the press on, even while the move is still too short to count.
    ASSERT_EQ(m->DragFrames().size(), 1);
    EXPECT_EQ(m->DragFrames()[0].X1, 100); // the frame stays at the item
    Release(QPoint(153, 150));
    EXPECT_DOUBLE_EQ(a->Left().SimpleValue(), 1.0);
    EXPECT_TRUE(m->UndoList().IsEmpty());

    Press(QPoint(150, 150));
    MoveTo(QPoint(155, 150));
    EXPECT_TRUE(m->Gesture().DragMoveAccepted);
    // Once the threshold is passed the whole way since the press counts: 5 pixels give 105, not
    // the 1 pixel beyond the threshold.
    EXPECT_EQ(m->DragFrames()[0].X1, 105);
    Release(QPoint(155, 150));
    EXPECT_NEAR(a->Left().SimpleValue(), 1.05, 1e-9);
    EXPECT_DOUBLE_EQ(a->Top().SimpleValue(), 1.0);
    EXPECT_FALSE(m->Gesture().MouseIsDown);
    // The move is one undo step.
    m->Undo();
    EXPECT_DOUBLE_EQ(a->Left().SimpleValue(), 1.0);
    // The count is back at 0 when each update begun during the gesture and the undo was also
    // ended.
    EXPECT_EQ(m->RefreshCacheBmpUpdateCount(), 0);
}

TEST_F(BoardMouseTest, DragSnapsToGuideLines) {
    // The example: a line at 5 cm, an item 1 cm high at 4.9 cm dragged down by 0.05 cm.
    TPmxDIRectangle *a = Item(QStringLiteral("A"), 1, 4.9, 2, 1);
    m->addHilfsLinie(true, 5);
    // The drag alone would put the top at 4.95 cm. The line at 5 is close enough to pull it the
    // rest of the way.
    Drag(QPoint(150, 520), QPoint(150, 525));
    EXPECT_NEAR(a->Top().SimpleValue(), 5.0, 1e-9);

    // Without snapping the same drag moves by 0.05 cm.
    m->SetAnHilfslinieAusrichten(false);
    // The item now starts at 5.0, so the same 5 pixels end at 5.05 although the line is still
    // there.
    Drag(QPoint(150, 520), QPoint(150, 525));
    EXPECT_NEAR(a->Top().SimpleValue(), 5.05, 1e-9);
    m->SetAnHilfslinieAusrichten(true);

    // Resizing snaps the bottom onto a line; the top is not tested.
    TPmxDIRectangle *b = Item(QStringLiteral("B"), 5, 1, 1, 1);
    m->deleteAllHilfsLinie(true);
    // This line is 0.05 cm from B's top, as near as the one that caught A's top in the move above,
    // so a resize that tested the top as well would be noticed.
    m->addHilfsLinie(true, 1.05); // near the top, ignored while resizing
    m->addHilfsLinie(true, 2.1);
    m->SelectDrawItem(QStringLiteral("B"), true, true, true);
    // B covers 500 to 600 across and 100 to 200 down, so the press is 2 pixels inside its lower
    // right corner.
    Press(QPoint(598, 198)); // on the size handle
    EXPECT_TRUE(m->Gesture().IsSizeing);
    // Seven pixels bring the bottom from 2.0 to 2.07 cm. The line at 2.1 then pulls it on, which
    // gives a height of 1.1.
    MoveTo(QPoint(598, 205));
    Release(QPoint(598, 205));
    EXPECT_NEAR(b->Height().SimpleValue(), 1.1, 1e-9);
    EXPECT_DOUBLE_EQ(b->Top().SimpleValue(), 1.0);
    EXPECT_FALSE(m->Gesture().IsSizeing);
}

TEST_F(BoardMouseTest, AreaMarkingBothWays) {
    Item(QStringLiteral("A"), 1, 1);
    Item(QStringLiteral("B"), 3, 1);
    Item(QStringLiteral("C"), 6, 4);
    // The area runs from 0.5 to 4.5 cm across and 0.5 to 2.5 cm down, which takes in A and B and
    // leaves out C at 6, 4.
    Drag(QPoint(50, 50), QPoint(450, 250));
    EXPECT_EQ(Selected(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    m->UnSelectAllDrawItems();
    // Dragged from the lower right, the start is larger than the end on both axes, so the corners
    // have to be ordered before the items are tested.
    Drag(QPoint(450, 250), QPoint(50, 50));
    EXPECT_EQ(Selected(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    // Ctrl drops the hit: a drag that starts on an item marks an area too.
    Drag(QPoint(650, 450), QPoint(800, 600), Qt::ControlModifier);
    // C lies from 6 to 7 and 4 to 5 cm, while the area begins at 6.5, 4.5. Touching part of an
    // item is thus enough to mark it.
    EXPECT_EQ(Selected(), QStringList{QStringLiteral("C")});

    // With area zoom the marked area fills the view.
    m->SetBereichZoom(true);
    Drag(QPoint(100, 100), QPoint(300, 200));
    // Across the factor would be 10 / 2 = 5, down 7 / 1 = 7. The smaller one is taken so that the
    // whole area fits.
    EXPECT_NEAR(m->Scale(), 5.0, 1e-9); // 2 x 1 cm fit into 10 x 7 cm
    // The area covers A, and C was selected before, yet nothing is selected now: an area zoom does
    // not mark items.
    EXPECT_EQ(Selected(), QStringList());
}

TEST_F(BoardMouseTest, ShiftClicksWithGroups) {
    Item(QStringLiteral("A"), 1, 1)->SetGroupNr(1);
    Item(QStringLiteral("B"), 3, 1)->SetGroupNr(1);
    TPmxDIRectangle *c = Item(QStringLiteral("C"), 6, 1);
    // A click on one item of a group selects the group, so B comes along without being touched.
    Click(QPoint(150, 150));
    EXPECT_EQ(Selected(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    Click(QPoint(650, 150), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // A Shift click on empty space keeps the selection and marks no area.
    Press(QPoint(500, 600), Qt::ShiftModifier);
    EXPECT_FALSE(m->Gesture().IsBereichmarkieren);
    Release(QPoint(500, 600), Qt::ShiftModifier);
    EXPECT_EQ(Selected().size(), 3);
    // With movement a Shift press on a selected item moves the whole selection.
    Drag(QPoint(650, 150), QPoint(650, 250), Qt::ShiftModifier);
    EXPECT_EQ(Selected().size(), 3);
    // The 100 pixels down are 1 cm for each item, not just for C, on which the drag began.
    EXPECT_NEAR(c->Top().SimpleValue(), 2.0, 1e-9);
    EXPECT_NEAR(C().DrawItemByName(QStringLiteral("A"))->Top().SimpleValue(), 2.0, 1e-9);
    // Without movement it deselects the item and its group.
    Click(QPoint(150, 250), Qt::ShiftModifier);
    // A has moved to 2 to 3 cm by now, hence the click at 250. Whether a Shift press on a selected
    // item means moving or deselecting is not known before the release, so the deselecting waits
    // until then.
    EXPECT_EQ(Selected(), QStringList{QStringLiteral("C")});
    // A plain click on an unselected item selects it alone.
    Click(QPoint(150, 250));
    EXPECT_EQ(Selected(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// The three items lie inside one another and all cover the point 2, 2 cm. Later items lie on top,
// so the click finds Oben first and Esc goes down from there.
TEST_F(BoardMouseTest, EscStepsThroughStackedItems) {
    Item(QStringLiteral("Unten"), 0.5, 0.5, 3, 3);
    Item(QStringLiteral("Mitte"), 1, 1, 2, 2);
    Item(QStringLiteral("Oben"), 1.5, 1.5, 1, 1);
    TRecordingPropertiesLink window;
    m->SetPmxProperties(&window);
    Click(QPoint(200, 200));
    EXPECT_EQ(Selected(), QStringList{QStringLiteral("Oben")});
    EXPECT_EQ(window.Quickselect, (QStringList{QStringLiteral("Oben"), QStringLiteral("Mitte"), QStringLiteral("Unten")}));
    // The third Esc stays on Unten: at the lowest item the stepping stops and does not start again
    // at the top.
    for (const char *expected : {"Mitte", "Unten", "Unten"}) {
        Key(Qt::Key_Escape);
        EXPECT_EQ(Selected(), QStringList{QString::fromLatin1(expected)});
    }
    // The quick selection moves along with Esc. Unten is the last of three entries, index 2.
    EXPECT_EQ(window.QuickselectIndex, 2);
}

TEST_F(BoardMouseTest, HostItemsAndGuideLinesAtTheClick) {
    int inserted = 0;
    // While this function is empty the handler hands over no item. The tests below replace it to
    // decide what the next click inserts.
    std::function<std::unique_ptr<TPmxDrawItem>()> make;
    m->OnGetNewDrawItem = [&](TPmxDesignBoardModel &, std::unique_ptr<TPmxDrawItem> &item) {
        if (make) item = make();
    };
    m->OnNewDrawItemInserted = [&](TPmxDesignBoardModel &, TPmxDrawItem *) { ++inserted; };

    make = [] {
        auto r = std::make_unique<TPmxDIRectangle>();
        r->SetName(QStringLiteral("Neu"));
        return r;
    };
    Click(QPoint(250, 320));
    TPmxDrawItem *item = C().DrawItemByName(QStringLiteral("Neu"));
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->Left().SimpleValue(), 2.5, 1e-9);
    EXPECT_NEAR(item->Top().SimpleValue(), 3.2, 1e-9);
    EXPECT_EQ(Selected(), QStringList{QStringLiteral("Neu")});
    EXPECT_EQ(inserted, 1);
    // The factory gives the name Neu again, which is taken, so the board has to find a free one,
    // here Neu1.
    Click(QPoint(600, 600)); // the next one under its own free name
    EXPECT_NE(C().DrawItemByName(QStringLiteral("Neu1")), nullptr);

    // Guide lines come through the same handler as items, but the board takes just one coordinate
    // from the click and keeps no item: x for the vertical line, 750 pixels to 7.5 cm, and y for
    // the horizontal one, 450 to 4.5.
    make = [] { return std::make_unique<THilfslinieVer>(); };
    Click(QPoint(750, 100));
    make = [] { return std::make_unique<THilfslinieHor>(); };
    Click(QPoint(750, 450));
    EXPECT_EQ(m->HilfslinienList(false), QList<double>{7.5});
    EXPECT_EQ(m->HilfslinienList(true), QList<double>{4.5});
    // The two guide lines neither joined the container nor were announced as inserted items, so
    // both counts stay at 2.
    EXPECT_EQ(C().DrawItemCount(), 2);
    EXPECT_EQ(inserted, 2);
}

TEST_F(BoardMouseTest, DoubleClickEditsGuideLine) {
    m->addHilfsLinie(true, 3);
    m->addHilfsLinie(false, 6);
    // This returns a handler that types the text and presses OK. The inner lambda copies the
    // pointer, which stays valid because string literals are passed.
    auto answer = [](const char *text) {
        return [text](TFormPMXTextEingabe &d) {
            d.EditText->setText(QString::fromUtf8(text));
            d.BtnOK->click();
        };
    };
    QString label;
    {
        // The answerer has to exist before the double click, because the dialog is modal and the
        // click does not return until it is closed. The block ends its life before the next one is
        // set up.
        TModalAnswerer<TFormPMXTextEingabe> a([&](TFormPMXTextEingabe &d) {
            label = d.Label1->text();
            // The dialog opens with the present position filled in, so OK without typing would
            // leave the line where it is.
            EXPECT_EQ(d.EditText->text(), QStringLiteral("3"));
            answer("3,25")(d);
        });
        // The line is drawn at 300 pixels. A click 2 pixels beside it still finds it.
        DoubleClick(QPoint(500, 302));
        EXPECT_TRUE(a.Shown());
    }
    EXPECT_EQ(label, QStringLiteral("Horizontale Hilfslinie"));
    EXPECT_EQ(m->HilfslinienList(true), QList<double>{3.25});
    {
        TModalAnswerer<TFormPMXTextEingabe> a([&](TFormPMXTextEingabe &d) {
            label = d.Label1->text();
            // A decimal point is accepted here as the comma was above, so both ways of writing a
            // number work.
            answer("6.5")(d);
        });
        DoubleClick(QPoint(601, 100));
    }
    EXPECT_EQ(label, QStringLiteral("Vertikale Hilfslinie"));
    EXPECT_EQ(m->HilfslinienList(false), QList<double>{6.5});
    // A wrong number is reported and the line stays.
    {
        TModalAnswerer<TFormPMXTextEingabe> a(answer("6,5x"));
        // The vertical line is at 6.5 cm since the last block, so it is now clicked at 650.
        DoubleClick(QPoint(650, 100));
    }
    EXPECT_EQ(m->HilfslinienList(false), QList<double>{6.5});
    // The bad number arrives as one message through the notifier and not as an exception out of
    // the event.
    ASSERT_EQ(notes.Messages().size(), 1);
    EXPECT_EQ(notes.Messages()[0].Text, QStringLiteral("'6,5x' ist kein gültiger Gleitkommawert"));
    EXPECT_EQ(m->RefreshCacheBmpUpdateCount(), 0);
}

TEST_F(BoardMouseTest, DoubleClickOnItemBringsUpTheProperties) {
    Item(QStringLiteral("A"), 1, 1);
    TRecordingPropertiesLink window;
    m->SetPmxProperties(&window);
    DoubleClick(QPoint(150, 150));
    EXPECT_TRUE(window.Calls.contains(QStringLiteral("ShowWindow")));
    EXPECT_FALSE(window.Calls.contains(QStringLiteral("SelectStandardProperty")));
    // The log is emptied so that the right button is judged alone. Its double click selects the
    // standard property and, unlike the left one, does not show the window.
    window.Calls.clear();
    DoubleClick(QPoint(150, 150), Qt::RightButton);
    EXPECT_EQ(window.Calls, QStringList{QStringLiteral("SelectStandardProperty")});
    EXPECT_EQ(window.Board, m); // a press attaches the window
}

TEST_F(BoardMouseTest, WheelZoomsAndScrolls) {
    const double scale = m->Scale();
    // Turning the wheel by a negative delta zooms in by the factor 1.1, a positive one zooms out
    // by the same factor.
    Wheel(-120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(m->Scale(), scale * 1.1);
    Wheel(120, Qt::ControlModifier);
    Wheel(5, Qt::ControlModifier); // 5 div 10 = 0 zooms out too
    // One step in and two steps out are written as the same chain of operations the model goes
    // through, so rounding falls the same way.
    EXPECT_DOUBLE_EQ(m->Scale(), scale * 1.1 / 1.1 / 1.1);

    m->SetScale(1);
    // The page is made larger than the 10 x 7 cm view, as otherwise there would be nothing to
    // scroll.
    m->SetDrawDrawHeight(30);
    m->SetDrawDrawWidth(30);
    m->Resize(1000, 700);
    Wheel(-120);
    // The position moves by a tenth of the delta: 120 gives 12.
    EXPECT_EQ(m->ScrollbarVer().Position, 12);
    EXPECT_GT(m->DrawOffsetY(), 0);
    Wheel(-1200); // at most the maximum - 1
    // 12 + 120 would be 132, so the position is held at the end of its range.
    EXPECT_EQ(m->ScrollbarVer().Position, 99);
    Wheel(-120, Qt::ShiftModifier);
    EXPECT_EQ(m->ScrollbarHor().Position, 12);
    // The widget's scroll bar must follow the model's position, or the next use of the bar would
    // start from an old value.
    EXPECT_EQ(widget->ScrollbarHor()->value(), 12);
    Wheel(2400, Qt::ShiftModifier);
    // 12 - 240 is below zero and is held at 0.
    EXPECT_EQ(m->ScrollbarHor().Position, 0);
}

TEST_F(BoardMouseTest, ArrowKeysMoveAndResize) {
    TPmxDIRectangle *a = Item(QStringLiteral("A"), 1, 1, 2, 1);
    TPmxDIRectangle *anchor = Item(QStringLiteral("Anker"), 5, 5);
    a->Left().CreateConnection(anchor->Uid(), stLeft, 0.5); // left follows the anchor
    // The connection takes effect in the position when the items are adjusted, so this has to run
    // before the left edge is read for comparison.
    C().AdjustPositionsFromAllItems();
    m->SelectDrawItem(QStringLiteral("A"), true, true, true);
    const double left = a->Left().SimpleValue();
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    EXPECT_DOUBLE_EQ(a->Left().SimpleValue(), left); // anchored: only the top moves
    // A plain arrow key moves by 0.025 cm.
    EXPECT_NEAR(a->Top().SimpleValue(), 1.025, 1e-9);
    Key(Qt::Key_Up, Qt::ControlModifier);
    // With Ctrl the step is 0.2 cm, so 1.025 goes back to 0.825.
    EXPECT_NEAR(a->Top().SimpleValue(), 0.825, 1e-9);
    // With Ctrl and Alt the step is MoveValueY. The key gives the direction, so even a step of
    // -0.5 moves down, from 0.825 to 1.325.
    m->SetMoveValueY(-0.5);
    Key(Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_NEAR(a->Top().SimpleValue(), 1.325, 1e-9);
    // Four keys with two entries each make 8. The Right key counts as well, although the anchored
    // left edge did not move.
    EXPECT_EQ(m->UndoList().Count(), 8); // a marker and the item per key move

    // Shift resizes; a size never becomes negative.
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_NEAR(a->Width().SimpleValue(), 2.025, 1e-9);
    // The next step of 0.025 is larger than this height, and 0.01 - 0.025 would be negative, so
    // the result is held at 0.
    a->Height().SetSimpleValue(0.01);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(a->Height().SimpleValue(), 0.0);
    EXPECT_TRUE(notes.Messages().isEmpty());

    // Fixed items stay; NoMoveByKey switches the keys off.
    a->SetFixedOnDesignboard(true);
    Key(Qt::Key_Down);
    // The key is refused for the fixed item, so the top is still that of the last move. The same
    // value after the flag is taken off again shows NoMoveByKey working by itself.
    EXPECT_NEAR(a->Top().SimpleValue(), 1.325, 1e-9);
    a->SetFixedOnDesignboard(false);
    m->SetNoMoveByKey(true);
    Key(Qt::Key_Down);
    EXPECT_NEAR(a->Top().SimpleValue(), 1.325, 1e-9);
}

TEST_F(BoardMouseTest, DeleteCopyAndPasteKeys) {
    Item(QStringLiteral("A"), 1, 1);
    Item(QStringLiteral("B"), 3, 1);
    m->SelectDrawItem(QStringLiteral("A"), true, true, true);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(C().DrawItemCount(), 3);
    // Shift+Insert pastes like Ctrl+V, and the clipboard can be pasted more than once.
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(C().DrawItemCount(), 4);
    // A single item goes, from 4 to 3, so the paste has left one item selected and not added to an
    // older selection.
    Key(Qt::Key_Delete);
    EXPECT_EQ(C().DrawItemCount(), 3);
    EXPECT_EQ(m->SelectedCount(), 0);
}

// A text turned by 90 degrees runs upwards from its top-left corner: it is
// clicked where it is seen, and its frame lies around it.
TEST_F(BoardMouseTest, TurnedTextIsClickedWhereItIsSeen) {
    auto *t = Add<TPmxDIText>(C(), QStringLiteral("T"), 2, 4, 1, 0.5);
    t->Settext(QStringLiteral("Gleitsicht"));
    t->SetTextAngel(90);
    const double w = t->ScaledText().WidthCm();
    // The click below lies half of the width above the corner. This makes it at least 0.75 cm,
    // well clear of the corner itself.
    ASSERT_GT(w, 1.5);
    // w times 50 is half the text's length in pixels. It is subtracted because the turned text
    // runs towards smaller y.
    Click(QPoint(222, 400 - int(w * 50))); // 2.22 cm, half way up the text
    EXPECT_EQ(Selected(), QStringList{QStringLiteral("T")});
    ASSERT_EQ(m->DragFrames().size(), 1);
    const TPmxDragFrame f = m->DragFrames()[0];
    EXPECT_NEAR(f.X1, 200, 1);
    // The sides change places: the text's length becomes the height of the frame, which stands on
    // the corner at 400, and the text's height becomes its width. One pixel of tolerance covers
    // rounding.
    EXPECT_NEAR(f.Y1, 400 - w * 100, 1);
    EXPECT_NEAR(f.Y2, 400, 1);
    EXPECT_NEAR(f.X2 - f.X1, t->ScaledText().HeightCm() * 100, 1);
    // The size handle belongs to the lower right corner of the turned frame, not to that of the
    // unturned box.
    EXPECT_TRUE(m->IsOnSizeHandle(f.X2 - 2, f.Y2 - 2));
    // Below, where its box lies but nothing is drawn, the click finds nothing.
    Click(QPoint(200 + int(w * 100) - 10, 420));
    EXPECT_TRUE(Selected().isEmpty());
}

TEST_F(BoardMouseTest, PanInDesignAndPreview) {
    // The 30 x 30 cm page leaves room to pan beyond the 10 x 7 cm view in both directions.
    m->SetDrawDrawWidth(30);
    m->SetDrawDrawHeight(30);
    m->Resize(1000, 700);
    // Alt pans the design view by the way the mouse went.
    Press(QPoint(500, 500));
    MoveTo(QPoint(400, 450), Qt::AltModifier);
    // While the button is down the drawn picture is shifted in pixels. At the release the shift
    // becomes an offset and returns to 0. The signs are opposite: 100 pixels to the left show what
    // lies 1 cm further right.
    EXPECT_EQ(m->CachebmpOffsetX(), -100);
    Release(QPoint(400, 450), Qt::AltModifier);
    EXPECT_NEAR(m->DrawOffsetX(), 1.0, 1e-9);
    EXPECT_NEAR(m->DrawOffsetY(), 0.5, 1e-9);
    EXPECT_EQ(m->CachebmpOffsetX(), 0);

    // Never beyond what the scroll bars reach: the page stays in sight.
    Press(QPoint(500, 500));
    // The mouse goes 400 pixels both ways, but the view is just 1.0 and 0.5 cm away from the edge,
    // so the shift stops at 100 and 50.
    MoveTo(QPoint(900, 900), Qt::AltModifier);
    EXPECT_EQ(m->CachebmpOffsetX(), 100); // back to the left edge, no further
    EXPECT_EQ(m->CachebmpOffsetY(), 50);
    Release(QPoint(900, 900), Qt::AltModifier);
    EXPECT_EQ(m->DrawOffsetX(), 0.0);
    EXPECT_EQ(m->DrawOffsetY(), 0.0);
    Press(QPoint(900, 650));
    MoveTo(QPoint(-9000, -9000), Qt::AltModifier);
    Release(QPoint(-9000, -9000), Qt::AltModifier);
    // The offset may fall slightly short of the range through rounding, hence the tolerance, but
    // it may not exceed it, which is checked separately.
    EXPECT_NEAR(m->DrawOffsetX(), m->ScrollRangeCm(Qt::Horizontal), 0.01);
    EXPECT_NEAR(m->DrawOffsetY(), m->ScrollRangeCm(Qt::Vertical), 0.01);
    EXPECT_LE(m->DrawOffsetX(), m->ScrollRangeCm(Qt::Horizontal));
    // A pan to the end brings the bars to their maximum itself, where the wheel stops one short of
    // it.
    EXPECT_EQ(m->ScrollbarHor().Position, TPmxBoardScrollbar::kMax);
    EXPECT_EQ(m->ScrollbarVer().Position, TPmxBoardScrollbar::kMax);

    // In preview without scroll bars a drag pans; the cache is drawn again at the release.
    m->SetShowScroller(false);
    m->SetIsPreview(true);
    m->SetDrawOffset(0, 0);
    EXPECT_EQ(m->Cursor(), TPmxBoardCursor::HandOpen);
    Press(QPoint(500, 500));
    EXPECT_EQ(m->Cursor(), TPmxBoardCursor::HandClosed);
    // The counter is read after the press, so a redraw caused by the press does not matter. During
    // the move it must stand still.
    const int drawn = m->RefreshCacheBmpCount();
    MoveTo(QPoint(300, 400));
    EXPECT_EQ(m->RefreshCacheBmpCount(), drawn);
    // In preview the offset already follows during the move, together with the shifted picture.
    // 200 pixels to the left make 2 cm.
    EXPECT_NEAR(m->DrawOffsetX(), 2.0, 1e-9);
    EXPECT_EQ(m->CachebmpOffsetX(), -200);
    Release(QPoint(300, 400));
    EXPECT_GT(m->RefreshCacheBmpCount(), drawn);
    EXPECT_EQ(m->CachebmpOffsetX(), 0);
    EXPECT_EQ(m->Cursor(), TPmxBoardCursor::HandOpen);
    EXPECT_NEAR(m->DrawOffsetY(), 1.0, 1e-9);
}

TEST_F(BoardMouseTest, PreviewActions) {
    auto action = [&](const QString &name, const QString &actionName, double left) {
        auto *a = Add<TPmxDIAction>(C(), name, left, 1, 1, 1);
        a->SetActionName(actionName);
        return a;
    };
    TPmxDIAction *first = action(QStringLiteral("A1"), QStringLiteral("Seite2"), 1);
    TPmxDIAction *second = action(QStringLiteral("A2"), QStringLiteral("Index"), 3);
    QStringList fired;
    m->OnVSKAction = [&](TPmxDesignBoardModel &, const QString &name, bool &) { fired.append(name); };
    m->SetIsPreview(true);
    m->SetActionEnabled(true);
    // The first action is highlighted beforehand, so the click on the second has to take the
    // highlight away from one and give it to the other.
    first->SetShowActionRect(true);
    // No button is held: the cursor depends on whether an action lies under the mouse, and here
    // that is A2, from 3 to 4 cm.
    MoveTo(QPoint(350, 150), {}, Qt::NoButton);
    EXPECT_EQ(m->ScreenCursor(), TPmxBoardCursor::Cursor1);
    MoveTo(QPoint(800, 150), {}, Qt::NoButton);
    EXPECT_EQ(m->ScreenCursor(), TPmxBoardCursor::Default);
    Click(QPoint(350, 150));
    EXPECT_EQ(fired, QStringList{QStringLiteral("Index")});
    EXPECT_FALSE(first->ShowActionRect());
    EXPECT_TRUE(second->ShowActionRect());
    EXPECT_EQ(m->GetActionFromHighlighted(), QStringLiteral("Index"));

    // The action is called Seite2, so names are compared without regard to case.
    m->HighlightActionByActionname(QStringLiteral("SEITE2"));
    EXPECT_TRUE(first->ShowActionRect());
    EXPECT_FALSE(second->ShowActionRect());
    m->HighlightActionByMostTop();
    // Both actions have their top at 1 cm. The second one is expected, so in a tie neither the
    // first added nor the leftmost wins.
    EXPECT_EQ(m->GetActionFromHighlighted(), QStringLiteral("Index"));
    // A name that no action has takes the highlight away instead of leaving the old one.
    m->HighlightActionByActionname(QStringLiteral("keine"));
    EXPECT_EQ(m->GetActionFromHighlighted(), QString());
}

TEST_F(BoardMouseTest, CursorOverTheSizeHandle) {
    Item(QStringLiteral("A"), 1, 1, 2, 1);
    m->SelectDrawItem(QStringLiteral("A"), true, true, true);
    // The item's corner is at 300, 200. Four pixels inside it is on the handle, while ten pixels
    // to the left, tested next, is not.
    MoveTo(QPoint(296, 196), {}, Qt::NoButton);
    EXPECT_EQ(m->ScreenCursor(), TPmxBoardCursor::SizeNWSE);
    EXPECT_EQ(widget->cursor().shape(), Qt::SizeFDiagCursor);
    MoveTo(QPoint(290, 196), {}, Qt::NoButton);
    EXPECT_EQ(m->ScreenCursor(), TPmxBoardCursor::Default);
    // Two selected items have no size handle.
    Item(QStringLiteral("B"), 4, 1);
    m->SelectAllDrawItems();
    EXPECT_FALSE(m->IsOnSizeHandle(296, 196));
}

// The board tells its host when it changed its items, whether by a gesture, a
// key or a command, and never when the user only selects, zooms, scrolls or
// sets guide lines. A and B are selected at the start of each row.
TEST_F(BoardMouseTest, ChangesOfTheItemsAreAnnouncedSelectingAndViewingAreNot) {
    int edits = 0;
    m->OnDrawItemsEdited = [&](TPmxDesignBoardModel &) { ++edits; };
    const auto selectOnly = [&](const char *aName) { m->SelectDrawItem(QLatin1String(aName), true, true, true); };
    // B's left hangs from A's right, set on the items themselves.
    const auto connectBToA = [&] {
        // The connection is made on the item and not through the board, so it does not count as an
        // edit of its own. The row has to earn its announcement with the board command that
        // follows.
        C().DrawItemByName(QStringLiteral("B"))
            ->Left()
            .CreateDrawItemConnection(C().DrawItemByName(QStringLiteral("A"))->Uid(), stRight, 0.5);
    };
    // A text whose width follows its content, drawn once and selected alone.
    const auto selfSizingTextAlone = [&] {
        // Adding to the container directly announces nothing either. The two rows that use this
        // text and expect no edit rely on that.
        Add<TPmxDIText>(C(), QStringLiteral("T"), 6, 1, 1, 1)->Settext(QStringLiteral("Preis"));
        m->RefreshCacheBmp();
        selectOnly("T");
    };
    const auto fixedLeft = [](double aValue) {
        TPmxPositionEditValues values;
        // All flags are cleared first, so the left edge is the one value the command is asked to
        // fix.
        values.Clear();
        values.Left = true;
        values.LeftValue = aValue;
        return values;
    };
    const struct {
        const char *What;
        std::function<void()> Act;
        bool Edits;
    } cases[] = {
        {"click on A", [&] { Click(QPoint(150, 150)); }, false},
        {"area marked", [&] { Drag(QPoint(700, 500), QPoint(950, 650)); }, false},
        {"Esc", [&] { Key(Qt::Key_Escape); }, false},
        {"wheel zoom", [&] { Wheel(-120, Qt::ControlModifier); }, false},
        {"wheel scroll", [&] { Wheel(-120); }, false},
        {"select all, none, one",
         [&] {
             m->SelectAllDrawItems();
             m->UnSelectAllDrawItems();
             selectOnly("B");
         },
         false},
        {"guide lines",
         [&] {
             m->addHilfsLinie(true, 2);
             m->addHilfsLinieAtSelectedDrawitem(CpLeft);
             m->deleteAllHilfsLinie(true);
         },
         false},
        {"focus, names, redraw",
         [&] {
             m->DoEnter();
             m->NotifyDrawItemNamesChanged();
             m->RefreshCacheBmp();
             m->DoExit();
         },
         false},
        {"anchor display", [&] { m->SetPositionAnchorVisibility(pavdSelected, true, 1, 1); }, false},
        {"copy", [&] { m->SaveToClipboard(); }, false},
        {"undo with nothing to undo", [&] { m->Undo(); }, false},
        {"arrow key without selection",
         [&] {
             m->UnSelectAllDrawItems();
             Key(Qt::Key_Right);
         },
         false},
        {"field without selection",
         [&] {
             m->UnSelectAllDrawItems();
             m->SetFloatField(Field(jxLng_cPmxDiFrameLeft), 3);
         },
         false},
        {"drag A", [&] { Drag(QPoint(150, 150), QPoint(170, 150)); }, true},
        {"size handle of A",
         [&] {
             // The size handle exists for a single selected item, so the selection of A and B has
             // to be reduced before the drag.
             selectOnly("A");
             Drag(QPoint(298, 198), QPoint(330, 230));
         },
         true},
        {"arrow key", [&] { Key(Qt::Key_Right); }, true},
        {"Shift arrow key", [&] { Key(Qt::Key_Down, Qt::ShiftModifier); }, true},
        {"Delete", [&] { Key(Qt::Key_Delete); }, true},
        {"undo a move",
         [&] {
             Key(Qt::Key_Right);
             // The key move is an edit itself. It is forgotten here so that the undo alone has to
             // raise the counter.
             edits = 0;
             m->Undo();
         },
         true},
        {"paste",
         [&] {
             m->SaveToClipboard();
             m->LoadFromClipboard();
         },
         true},
        {"number field", [&] { m->SetFloatField(Field(jxLng_cPmxDiFrameLeft), 3); }, true},
        {"colour field", [&] { m->SetColorField(Field(jxLng_cPmxDiBorderColor), clRed); }, true},
        {"new item", [&] { m->AddDrawItem(std::make_unique<TPmxDIRectangle>()); }, true},
        {"delete all", [&] { m->DeleteAllItems(); }, true},
        {"names", [&] { m->SetItemNames(QStringLiteral("X")); }, true},
        {"to front",
         [&] {
             // A lies behind B, having been added first, so bringing A alone to the front really
             // changes the order.
             selectOnly("A");
             m->DrawItemAllToFrontMost();
         },
         true},
        {"fixed", [&] { m->FixSelectedItems(); }, true},
        {"scaled", [&] { m->DoScaleBySelectedItems(2); }, true},
        {"empty texts filled",
         [&] {
             Add<TPmxDIText>(C(), QStringLiteral("T"), 6, 1, 1, 1)->Settext(QString());
             m->FillEmptyText();
         },
         true},
        {"aligned left", [&] { m->AjustLeft(); }, true},
        {"distributed",
         [&] {
             // With C the gaps are 1 cm between A and B and 4 cm between B and C. Being unequal,
             // they force B to move; with two items there would be nothing in between to move.
             Item(QStringLiteral("C"), 9, 1);
             m->SelectAllDrawItems();
             m->AjustDistanceHorizontal();
         },
         true},
        {"stacked", [&] { m->AjustItemsVertical(1); }, true},
        {"grouped", [&] { m->Group(); }, true},
        {"connected", [&] { m->ConnectSelectedItemsVertical(stTop, {stLeft}, 1); }, true},
        {"disconnected",
         [&] {
             // There has to be a connection to cut, since disconnecting free items changes nothing
             // and is not announced.
             connectBToA();
             m->DisConnectSelectedItems();
         },
         true},
        {"fixed values",
         [&] {
             connectBToA();
             m->SetFrameFixValues(fixedLeft(4));
         },
         true},
        {"table", [&] { m->CreateTableItems(TPmxDesignBoardModel::DefaultTableItemsVorgabe()); }, true},
        // Commands and writes that leave every item as it was: nothing to announce.
        {"no empty text to fill", [&] { m->FillEmptyText(); }, false},
        {"one item aligned",
         [&] {
             // A single item is its own measure for the alignment, so it stays where it is.
             selectOnly("A");
             m->AjustLeft();
         },
         false},
        {"two items distributed", [&] { m->AjustDistanceHorizontal(); }, false},
        {"every item to front, in the order they had", [&] { m->DrawItemAllToFrontMost(); }, false},
        {"nothing connected to disconnect", [&] { m->DisConnectSelectedItems(); }, false},
        {"fixed values of items not connected", [&] { m->SetFrameFixValues(fixedLeft(4)); }, false},
        {"the value a field has", [&] { m->SetFloatField(Field(jxLng_cPmxDiFrameTop), 1); }, false},
        {"Shift arrow key sideways on a text that sizes itself",
         [&] {
             selfSizingTextAlone();
             Key(Qt::Key_Right, Qt::ShiftModifier);
         },
         false},
        {"a width the text that sizes itself refuses",
         [&] {
             selfSizingTextAlone();
             m->SetFloatField(Field(jxLng_cPmxDiFrameWidth), 7);
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // The rows change items, guide lines, scale and scroll position. All of it is put back
        // before each row, so the rows do not depend on their order.
        C().Clear();
        m->deleteAllHilfsLinie(true);
        m->deleteAllHilfsLinie(false);
        Item(QStringLiteral("A"), 1, 1, 2, 1);
        Item(QStringLiteral("B"), 4, 1);
        m->SetScale(1);
        m->SetDrawOffset(0, 0);
        TStringList both;
        both.Add(QStringLiteral("A"));
        both.Add(QStringLiteral("B"));
        m->SelectDrawItems(both);
        // Building and selecting the items may have raised the counter, so it is cleared last,
        // directly before the action.
        edits = 0;
        c.Act();
        // What counts is whether there was an announcement, not how many: one gesture may send
        // several.
        EXPECT_EQ(edits > 0, c.Edits) << edits;
    }
}

TEST_F(BoardMouseTest, ErrorsDoNotLeaveTheEventHandler) {
    Item(QStringLiteral("A"), 1, 1);
    // The exception starts in a host handler that the board calls during the mouse press. Qt does
    // not support exceptions passing through its event delivery, so the board has to catch it and
    // report it.
    m->OnGetNewDrawItem = [](TPmxDesignBoardModel &, std::unique_ptr<TPmxDrawItem> &) {
        throw EjxException(QStringLiteral("Host kaputt"));
    };
    Press(QPoint(150, 150));
    ASSERT_EQ(notes.Messages().size(), 1);
    EXPECT_TRUE(notes.Messages()[0].Text.contains(QStringLiteral("Host kaputt")));
    // The error may not leave an update open, or the count would stay above 0 for good.
    EXPECT_EQ(m->RefreshCacheBmpUpdateCount(), 0);
    // The failed press is followed by an ordinary release, after which the gesture must be over as
    // if nothing had happened.
    Release(QPoint(150, 150));
    EXPECT_FALSE(m->Gesture().MouseIsDown);

    // A resize without a selection: the error, and the gesture still ends.
    m->OnGetNewDrawItem = nullptr;
    m->UnSelectAllDrawItems();
    // The state is set by hand: a resize starts on the handle of a selected item, so mouse events
    // alone would not bring about one without a selection.
    m->Gesture().MouseIsDown = true;
    m->Gesture().IsSizeing = true;
    m->Gesture().DragOffsetX = 0.5;
    Release(QPoint(200, 150));
    // The first message is still in the list, so two means that the release reported one error.
    ASSERT_EQ(notes.Messages().size(), 2);
    EXPECT_TRUE(notes.Messages()[1].Text.contains(QStringLiteral("DragFrameDrawitemlist.Count(A) darf nicht 0 sein")));
    // The flags must be cleared even though the resize failed. Otherwise the next mouse move would
    // go on sizing with no button held.
    EXPECT_FALSE(m->Gesture().IsSizeing);
    EXPECT_FALSE(m->Gesture().MouseIsDown);
    EXPECT_EQ(m->RefreshCacheBmpUpdateCount(), 0);
}

} // namespace
