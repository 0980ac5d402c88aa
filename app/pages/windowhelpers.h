#pragma once
// What the page windows share: finding their windows in the main window's
// area, showing a window there, the OK and Cancel row of their dialogs, and
// putting a list's marked containers on the clipboard, the materials and
// coating kinds their lens and surcharge choices offer, filling and selecting
// in their combo boxes, and list columns as wide as their titles.

#include "app/core/appcontext.h"
#include "app/core/mainwindowlink.h"
#include "catalogue/types/enums.h"

#include <QList>
#include <QStringList>
#include <QMdiArea>
#include <QMdiSubWindow>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;
class TCustomVsk6DesiPmxContainerList;
class TFormJXMdiChildVorlage;
class TjxListCustom;

// The windows of class F in the main window's area, in its order.
template <class F> QList<F *> MdiWindows() {
    QList<F *> fenster;
    TVsk6MainWindowLink *main = Vsk6MainWindow();
    if (!main || !main->MdiArea()) return fenster;
    for (QMdiSubWindow *sub : main->MdiArea()->subWindowList())
        if (auto *form = qobject_cast<F *>(sub->widget())) fenster << form;
    return fenster;
}

// A new window goes into the main window's area; an open one comes forward.
void ShowInArea(TFormJXMdiChildVorlage &aForm, bool aNeu);

// Opens the one window of a kind kept in aSingle (created when none) and
// shows it; nullptr without main window.
template <class F> F *ShowSingleWindow(F *&aSingle) {
    TVsk6MainWindowLink *main = Vsk6MainWindow();
    if (!main || !main->MdiArea()) return nullptr;
    const bool neu = !aSingle;
    if (neu) aSingle = new F;
    ShowInArea(*aSingle, neu);
    return aSingle;
}

// "OK" (default) and "Abbrechen" at the right, wired to accept and reject.
QHBoxLayout *OkCancelRow(QDialog &aDialog, QPushButton *&aOk, QPushButton *&aCancel);
// The same for a dialog that keeps no pointers to the buttons.
QHBoxLayout *OkCancelRow(QDialog &aDialog);

// The marked containers of the list on the clipboard; then the main window's buttons.
void CopyMarkedToClipboard(TCustomVsk6DesiPmxContainerList &aListe);

// The materials and coating kinds of the lens and surcharge choices.
inline const Tvsk6MaterialSet kPageMaterials{emSilikat, emKunststoff, emPolycarbonat, emTrivex};
inline const Tvsk6BeschichtungsTypSet kPageCoatingTypes{btEt, btFarbe, BtSonstiges, btPrismaCylinder};

// The names of kPageMaterials, in that order.
QStringList PageMaterialNames();

// The combo box holds aItems only, without signalling.
void RefillCombo(QComboBox *aCombo, const QStringList &aItems);

// How SelectComboText finds the text and adds a missing one.
enum class TComboText {
    IgnoreCase, // the letter case of A-Z ignored; a missing text is appended
    Sorted,     // the same; a missing text goes to its sorted place
    Exact,      // the letter case counts; a missing text is appended
};

// Selects the text without signalling, adding it first when missing.
void SelectComboText(QComboBox *aCombo, const QString &aText, TComboText aMatch = TComboText::IgnoreCase);

// The columns the list's OnGetColNames gives are widened where their title
// would be cut. Call it after setting OnGetColNames.
void ColumnsFitTitles(TjxListCustom &aList);
