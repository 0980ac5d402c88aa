// The test runner's reset before each test: what a test leaves of Qt's input
// state and of the clipboard does not reach the next one.
#include "support/teststate.h"

#include "foundation/clipboard.h"

#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Notes the buttons a mouse press carries.
struct TPressButtons : QObject {
    bool eventFilter(QObject *, QEvent *aEvent) override {
        if (aEvent->type() == QEvent::MouseButtonPress) Buttons = static_cast<QMouseEvent *>(aEvent)->buttons();
        return false;
    }
    Qt::MouseButtons Buttons;
};

// A table of three rows whose selected rows are asked after a click.
struct TTable {
    TTable() {
        for (int row = 0; row < 3; ++row) model.appendRow(new QStandardItem(QString::number(row)));
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.resize(200, 200);
        view.show();
    }
    QList<int> SelectedRows() const {
        QList<int> rows;
        for (const QModelIndex &index : view.selectionModel()->selectedRows()) rows.append(index.row());
        return rows;
    }
    QPoint CellCenter(int aRow) const { return view.visualRect(model.index(aRow, 0)).center(); }
    QStandardItemModel model;
    QTableView view;
};

TEST(TestState, KeysAndButtonsLeftHeldAreReleased) {
    TTable table;
    TPressButtons press;
    table.view.viewport()->installEventFilter(&press);
    // A click, and a press with Shift without its release, as tests leave them.
    QTest::mouseClick(table.view.viewport(), Qt::LeftButton, Qt::NoModifier, table.CellCenter(0));
    QTest::mousePress(table.view.viewport(), Qt::RightButton, Qt::ShiftModifier, table.CellCenter(2));
    ASSERT_EQ(QGuiApplication::keyboardModifiers(), Qt::ShiftModifier);
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::RightButton);

    ResetTestState();

    EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
    EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
    // A row selected by the program is the one selected, not a range from no anchor.
    table.view.clearSelection();
    table.view.selectRow(1);
    EXPECT_EQ(table.SelectedRows(), QList<int>{1});
    // QTest's next click carries no button of before.
    QTest::mouseClick(table.view.viewport(), Qt::LeftButton, Qt::NoModifier, table.CellCenter(2));
    EXPECT_EQ(press.Buttons, Qt::LeftButton);
    EXPECT_EQ(table.SelectedRows(), QList<int>{2});
    EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
}

TEST(TestState, TheColorDialogsCustomColorsAreThoseOfTheStart) {
    const QColor first = QColorDialog::customColor(0);
    const QColor last = QColorDialog::customColor(QColorDialog::customCount() - 1);
    QColorDialog::setCustomColor(0, QColor(11, 22, 33));
    QColorDialog::setCustomColor(QColorDialog::customCount() - 1, QColor(44, 55, 66));

    ResetTestState();

    EXPECT_EQ(QColorDialog::customColor(0), first);
    EXPECT_EQ(QColorDialog::customColor(QColorDialog::customCount() - 1), last);
}

// Notes the mouse moves a widget is sent.
struct TMoves : QWidget {
    TMoves() { setMouseTracking(true); }
    void mouseMoveEvent(QMouseEvent *) override { ++Moves; }
    int Moves = 0;
};

TEST(TestState, AMoveToWhereTheLastTestLeftTheCursorReachesTheWidget) {
    TMoves widget;
    widget.resize(100, 100);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QTest::mouseMove(&widget, QPoint(50, 50));
    const int first = widget.Moves;
    ASSERT_GT(first, 0);

    ResetTestState();

    QTest::mouseMove(&widget, QPoint(50, 50));
    EXPECT_GT(widget.Moves, first);
}

TEST(TestState, TheClipboardIsEmptied) {
    BytesToClipboard(QStringLiteral("TPMXDesignBoardItems"), "x");
    ASSERT_TRUE(ClipboardHasFormatName(QStringLiteral("TPMXDesignBoardItems")));

    ResetTestState();

    EXPECT_FALSE(ClipboardHasFormatName(QStringLiteral("TPMXDesignBoardItems")));
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(!data || data->formats().isEmpty());
}

} // namespace
