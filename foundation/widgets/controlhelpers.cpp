/*
 * Gives list boxes, combo boxes, radio groups and other Qt controls common helpers for text,
 * selection, visibility, colour and cursor. The text setters copy the items into a TStringList and
 * look the text up there. PushItemindex and PopItemindex share one static stack of saved
 * selections, while the cursor functions rely on Qt's own override stack.
 */
#include "foundation/widgets/controlhelpers.h"

#include "foundation/exceptions.h"
#include "foundation/programstate.h"
#include "foundation/stringhelpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include <vector>

namespace {

TStringList ComboItems(const QComboBox *box) {
    TStringList items;
    for (int i = 0; i < box->count(); ++i) items.Add(box->itemText(i));
    return items;
}

TStringList ListItems(const QListWidget *box) {
    TStringList items;
    for (int i = 0; i < box->count(); ++i) items.Add(box->item(i)->text());
    return items;
}

// The QPointer turns null when the control is destroyed, so a stale entry cannot match a new
// control at the same address.
struct SavedIndex {
    int index;
    QPointer<QObject> control;
};

std::vector<SavedIndex> &ItemIndexStack() {
    static std::vector<SavedIndex> stack;
    return stack;
}
// Initialising this constant registers the callback at start-up; its value is not used. The
// callback drops the selections still saved.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] { ItemIndexStack().clear(); });

} // namespace

// An editable box takes the text even when no item matches. Otherwise a missing text leaves index
// -1, which deselects, unless aAddIfMissing appends it: with three items the new one gets index 3.
void ComboBoxSetText(const QString &aText, QComboBox *aComboBox, bool aAddIfMissing) {
    TStringList items = ComboItems(aComboBox);
    int index = IndexOfTextInStrings(items, aText, false);
    if (index < 0 && aAddIfMissing) {
        aComboBox->addItem(aText);
        index = aComboBox->count() - 1;
    }
    if (aComboBox->isEditable())
        aComboBox->setEditText(aText);
    else
        aComboBox->setCurrentIndex(index);
}

QString ComboBoxGetText(const QComboBox *aComboBox) {
    // Typed text need not be among the items, so an editable box is not read by index.
    if (aComboBox->isEditable()) return aComboBox->currentText();
    const int index = aComboBox->currentIndex();
    return index >= 0 && index < aComboBox->count() ? aComboBox->itemText(index) : QString();
}

void ListBoxSetText(const QString &aText, QListWidget *aListBox, bool aAddIfMissing) {
    TStringList items = ListItems(aListBox);
    int index = IndexOfTextInStrings(items, aText, false);
    if (index < 0 && aAddIfMissing) {
        aListBox->addItem(aText);
        index = aListBox->count() - 1;
    }
    if (index < 0) {
        // Qt keeps the current row apart from the selection, so both are reset.
        aListBox->clearSelection();
        aListBox->setCurrentRow(-1);
    } else {
        aListBox->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
}

// An item can be current without being selected; that reads as empty, like no current item.
QString ListBoxGetText(const QListWidget *aListBox) {
    const QListWidgetItem *item = aListBox->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// Replaces the former content of aStrings, so with nothing selected it ends up empty.
void ListBoxSelectedToStrings(const QListWidget *aListBox, TStrings &aStrings) {
    aStrings.BeginUpdate();
    aStrings.Clear();
    for (int i = 0; i < aListBox->count(); ++i)
        if (aListBox->item(i)->isSelected()) aStrings.Add(aListBox->item(i)->text());
    aStrings.EndUpdate();
}

// The result is a position in buttons(), not a button id, and RadioGroupSetItemIndex counts the
// same way; -1 means none is checked.
int RadioGroupItemIndex(const QButtonGroup *aGroup) {
    const QList<QAbstractButton *> buttons = aGroup->buttons();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return i;
    return -1;
}

void RadioGroupSetItemIndex(QButtonGroup *aGroup, int aIndex) {
    const QList<QAbstractButton *> buttons = aGroup->buttons();
    if (aIndex >= 0 && aIndex < buttons.size()) {
        buttons[aIndex]->setChecked(true);
        return;
    }
    const bool exclusive = aGroup->exclusive();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while clearing and then put back as it was. An index out of range leads here.
    aGroup->setExclusive(false);
    for (QAbstractButton *b : buttons) b->setChecked(false);
    aGroup->setExclusive(exclusive);
}

// Null entries are skipped. An unsupported object throws, and the controls before it in the list
// stay changed.
void SetVisibleToControls(bool aVisible, std::initializer_list<QObject *> aControls) {
    for (QObject *o : aControls) {
        if (!o) continue;
        if (auto *w = qobject_cast<QWidget *>(o))
            w->setVisible(aVisible);
        else if (auto *a = qobject_cast<QAction *>(o))
            a->setVisible(aVisible);
        else
            throw Exception(QStringLiteral("SetVisibleToControls -> Komponente nicht unterstützt: ") +
                            QString::fromLatin1(o->metaObject()->className()));
    }
}

void SetProgressBarColor(QProgressBar *aBar, quint32 aColor) {
    QPalette palette = aBar->palette();
    // The lowest byte is red: 0xFF8000 gives red 0, green 128, blue 255. Bits above the low 24 are
    // ignored.
    palette.setColor(QPalette::Highlight, QColor(int(aColor & 0xFF), int((aColor >> 8) & 0xFF),
                                                 int((aColor >> 16) & 0xFF)));
    aBar->setPalette(palette);
}

void PushCursor(const QCursor &aCursor) { QGuiApplication::setOverrideCursor(aCursor); }

void PushCursorHourGlass() { PushCursor(QCursor(Qt::WaitCursor)); }

// Override cursors nest, so each push needs its own pop; a pop with none set does nothing.
void PopCursor() {
    if (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void PushItemindex(QObject *aControl) {
    int index = 0;
    if (auto *list = qobject_cast<QListWidget *>(aControl))
        index = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
    else if (auto *combo = qobject_cast<QComboBox *>(aControl))
        index = combo->currentIndex();
    else if (auto *group = qobject_cast<QButtonGroup *>(aControl))
        index = RadioGroupItemIndex(group);
    else
        throw Exception(QStringLiteral("PushItemindex -> Komponente nicht unterstützt"));
    ItemIndexStack().push_back(SavedIndex{index, aControl});
}

// Takes the newest entry of this control, wherever it lies. With pushes for A, B, A, popping A
// removes the third entry and a second pop of A the first, so different controls need not be
// popped in reverse order.
void PopItemindex(QObject *aControl) {
    auto &stack = ItemIndexStack();
    auto it = stack.end();
    for (auto r = stack.rbegin(); r != stack.rend(); ++r)
        if (aControl && r->control == aControl) {
            // base() points one past the element of a reverse iterator, hence the step back.
            it = std::prev(r.base());
            break;
        }
    if (it == stack.end()) throw Exception(QStringLiteral("PopItemindex -> Komponente nicht auf dem Stack"));
    // Copied first because erase invalidates the iterator. The entry is gone before the control
    // changes, even if the index no longer fits.
    const int index = it->index;
    stack.erase(it);
    if (auto *list = qobject_cast<QListWidget *>(aControl)) {
        // If the list has shrunk, say index 4 with three rows left, the selection stays as it is.
        if (index >= -1 && index < list->count()) {
            if (index < 0) {
                list->clearSelection();
                list->setCurrentRow(-1);
            } else {
                list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
            }
        }
    } else if (auto *combo = qobject_cast<QComboBox *>(aControl)) {
        if (index >= -1 && index < combo->count()) combo->setCurrentIndex(index);
    } else if (auto *group = qobject_cast<QButtonGroup *>(aControl)) {
        // A saved -1 is passed on too and unchecks all buttons.
        if (index >= -1 && index < group->buttons().size()) RadioGroupSetItemIndex(group, index);
    } else {
        throw Exception(QStringLiteral("PopItemindex -> Komponente nicht unterstützt"));
    }
}
