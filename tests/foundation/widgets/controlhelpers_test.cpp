/*
 * Exercises free helper functions on real Qt widgets: setting and reading the text of combo and
 * list boxes, showing and hiding mixed controls, saving cursors and selections, and naming new
 * controls. The cursor and item index stacks live outside the widgets, so a test has to pop what
 * it pushed or its entries stay behind. Unsupported objects are expected to throw with an exact
 * German message.
 */
#include "foundation/widgets/controlhelpers.h"

#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "support/testutil.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

TEST(ControlHelpers, ComboAndListBoxTexts) {
    QComboBox list;
    list.addItems({QStringLiteral("Rot"), QStringLiteral("Grün")});
    // The match ignores case. The last argument decides about a missing text: with false "Blau"
    // clears the selection to -1, with true it is appended as the third entry and selected.
    ComboBoxSetText(QStringLiteral("ROT"), &list, false);
    EXPECT_EQ(list.currentIndex(), 0);
    ComboBoxSetText(QStringLiteral("Blau"), &list, false);
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(ComboBoxGetText(&list), QString());
    ComboBoxSetText(QStringLiteral("Blau"), &list, true);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(ComboBoxGetText(&list), QStringLiteral("Blau"));

    QComboBox editable;
    editable.setEditable(true);
    editable.addItem(QStringLiteral("Rot"));
    // An editable combo box shows free text without taking it into its entries, so the count stays
    // 1.
    ComboBoxSetText(QStringLiteral("frei"), &editable, false);
    EXPECT_EQ(ComboBoxGetText(&editable), QStringLiteral("frei"));
    EXPECT_EQ(editable.count(), 1);

    QListWidget box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    ListBoxSetText(QStringLiteral("B"), &box, false);
    EXPECT_EQ(ListBoxGetText(&box), QStringLiteral("b"));
    ListBoxSetText(QStringLiteral("x"), &box, false);
    EXPECT_EQ(ListBoxGetText(&box), QString());
    // Row 2 is selected before row 0, yet the result must read a, c: row order counts, not the
    // order of selection.
    box.setSelectionMode(QAbstractItemView::MultiSelection);
    box.item(2)->setSelected(true);
    box.item(0)->setSelected(true);
    TStringList selected;
    ListBoxSelectedToStrings(&box, selected);
    EXPECT_EQ(selected.ToStringList(), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));

    QObject plain;
    QAction action(nullptr);
    QWidget widget;
    // The null entry in the middle must be skipped, since the action after it still has to be
    // hidden.
    SetVisibleToControls(false, {&widget, nullptr, &action});
    EXPECT_FALSE(action.isVisible());
    EXPECT_THROW_MSG(SetVisibleToControls(true, {&plain}), Exception,
                     QStringLiteral("SetVisibleToControls -> Komponente nicht unterstützt: QObject"));
}

TEST(ControlHelpers, CursorAndItemIndexStacks) {
    PushCursorHourGlass();
    PushCursor(QCursor(Qt::CrossCursor));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    PopCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    PopCursor();
    // One pop more than was pushed: it must do no harm and leave no override cursor.
    PopCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    QListWidget box;
    box.addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    box.setCurrentRow(3);
    QComboBox combo;
    combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
    combo.setCurrentIndex(1);
    QWidget owner;
    QButtonGroup group;
    QRadioButton r1(&owner), r2(&owner);
    group.addButton(&r1);
    group.addButton(&r2);
    r2.setChecked(true);

    // Pushed as box, combo, group but popped as box, group, combo: a pop finds the entry of its
    // own component, not the topmost one.
    PushItemindex(&box);
    PushItemindex(&combo);
    PushItemindex(&group);
    box.clear();
    box.addItems({QStringLiteral("x"), QStringLiteral("y")});
    box.setCurrentRow(1);
    combo.setCurrentIndex(0);
    r1.setChecked(true);
    PopItemindex(&box); // stored 3 is out of range: selection kept
    EXPECT_EQ(box.currentRow(), 1);
    PopItemindex(&group);
    EXPECT_EQ(RadioGroupItemIndex(&group), 1);
    PopItemindex(&combo);
    EXPECT_EQ(combo.currentIndex(), 1);
    // The pop before used up the combo's only entry, so a second one finds nothing and throws.
    EXPECT_THROW_MSG(PopItemindex(&combo), Exception, QStringLiteral("PopItemindex -> Komponente nicht auf dem Stack"));
    QObject plain;
    EXPECT_THROW_MSG(PushItemindex(&plain), Exception, QStringLiteral("PushItemindex -> Komponente nicht unterstützt"));
}

TEST(ControlHelpers, NamedControlsKeepTheirNameCaptionAndParent) {
    QWidget parent;
    auto *button = NamedControl<QRadioButton>(&parent, "RbGroesse", "Größe ändern");
    EXPECT_EQ(button->objectName(), QStringLiteral("RbGroesse"));
    EXPECT_EQ(button->text(), QStringLiteral("Größe ändern"));
    EXPECT_EQ(button->parent(), &parent);
    QAction action;
    // The object comes back unchanged, so naming can wrap an expression that creates it.
    EXPECT_EQ(Named(&action, QStringLiteral("MiLaden%1").arg(2)), &action);
    EXPECT_EQ(action.objectName(), QStringLiteral("MiLaden2"));
}
