#pragma once
// What the dialogs and resource windows share: their row lists, the modal
// run of a dialog on one object, choosing a text in a box, and the boards of
// the open windows.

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
class TVsk6AppContext;

// A read-only list of whole rows with the column titles and widths.
QTableWidget *NewRowList(QWidget *aOwner, const QString &aName, const QStringList &aTitel,
                        std::initializer_list<int> aBreiten, bool aMehrfachauswahl = false);
// A number box with its object name and decimals, shown without a plus sign.
TNumEdit *NewNumberEdit(QWidget *aOwner, const QString &aName, int aDecimals);
// The first selected row, -1 for none.
int SelectedRow(const QTableWidget &aListe);
// The design boards of every open child window of the context's main window.
std::vector<TPMXDesignBoard *> OpenBoards(const TVsk6AppContext &aContext);
