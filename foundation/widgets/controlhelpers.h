#pragma once
// Small helpers for naming controls, combo boxes, list boxes, radio groups,
// progress bars and the wait cursor that the windows of all subsystems share.
// A radio group is a QButtonGroup; its item index is the position of the
// checked button among its buttons (-1 for none).

#include "foundation/stringlist.h"

#include <QAnyStringView>
#include <QCursor>
#include <QString>

#include <initializer_list>

class QButtonGroup;
class QComboBox;
class QListWidget;
class QObject;
class QProgressBar;
class QWidget;

// Gives a widget, action or menu its object name (the name tests find it by)
// and returns it.
template <class T> T *Named(T *aObject, QAnyStringView aName) {
    aObject->setObjectName(aName);
    return aObject;
}

// A caption (a path, a window's title) as a menu entry or tab shows it: a '&'
// in it is doubled, so that it is shown and no mnemonic.
inline QString LiteralCaption(const QString &aText) { return QString(aText).replace(u'&', QStringLiteral("&&")); }

// A new button, check box, radio button or label with its caption and object name.
template <class W> W *NamedControl(QWidget *aParent, QAnyStringView aName, QAnyStringView aCaption) {
    return Named(new W(aCaption.toString(), aParent), aName);
}

// Selects the item equal to the text (letter case of A-Z ignored), appending
// it first when asked and missing; an editable combo box gets the text as its
// edit text instead.
void ComboBoxSetText(const QString &aText, QComboBox *aComboBox, bool aAddIfMissing);
QString ComboBoxGetText(const QComboBox *aComboBox);
void ListBoxSetText(const QString &aText, QListWidget *aListBox, bool aAddIfMissing);
QString ListBoxGetText(const QListWidget *aListBox);
// The texts of the selected items in order.
void ListBoxSelectedToStrings(const QListWidget *aListBox, TStrings &aStrings);

// The radio group's item index, and setting it (-1 unchecks every button).
int RadioGroupItemIndex(const QButtonGroup *aGroup);
void RadioGroupSetItemIndex(QButtonGroup *aGroup, int aIndex);

// Widgets and actions; null entries are skipped; anything else raises.
void SetVisibleToControls(bool aVisible, std::initializer_list<QObject *> aControls);
// Colour 0x00BBGGRR as the bar's colour.
void SetProgressBarColor(QProgressBar *aBar, quint32 aColor);

void PushCursor(const QCursor &aCursor);
void PushCursorHourGlass();
// Restores the cursor saved last; with none saved, the default cursor.
void PopCursor();

// Saves / restores the selected index of a list box, combo box or radio group.
void PushItemindex(QObject *aControl);
void PopItemindex(QObject *aControl);
