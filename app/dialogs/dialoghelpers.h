#pragma once
// What the dialogs and resource windows share: their row lists, the rows
// and buttons of a list window.

#include "foundation/widgets/modalform.h"

#include <QDialog>
#include <QStringList>

#include <initializer_list>

#include <vector>

class QComboBox;
class QTableWidget;
class QWidget;
class TNumEdit;
class TPMXDesignBoard;
class TFormJXMdiChildVorlage;
class Tvsk6DesigerHFButtonSet;
class TVsk6AppContext;

// A read-only list of whole rows with the column titles and widths; the last
// column stretches to the list's right edge.
QTableWidget *NewRowList(QWidget *aOwner, const QString &aName, const QStringList &aTitel,
                        std::initializer_list<int> aBreiten, bool aMehrfachauswahl = false);
// A number box with its object name and decimals, shown without a plus sign.
TNumEdit *NewNumberEdit(QWidget *aOwner, const QString &aName, int aDecimals);
// The row list as the whole of a list window: a selection raises the
// selection change (the main window's buttons follow), a double click
// changes the entry (Aendern).
void FillListWindow(TFormJXMdiChildVorlage &aWindow, QTableWidget &aListe);
// A list window's buttons: "Neu", and with a selected entry "Ändern" and "Löschen".
Tvsk6DesigerHFButtonSet ListWindowButtons(bool aSelected);
// The first selected row, -1 for none.
int SelectedRow(const QTableWidget &aListe);
