/*
 * Builds the row tables and number edits of the dialogs and list windows and reads the selection
 * of those tables. NewRowList makes the table and FillListWindow puts it into a window and
 * connects its signals. SelectedRow then turns the selection into a row number, and
 * ListWindowButtons gives the buttons that go with it.
 */
#include "app/dialogs/dialoghelpers.h"

#include "app/core/logging.h"
#include "app/core/mdichild.h"
#include "app/pages/windowhelpers.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/numedit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

QTableWidget *NewRowList(QWidget *aOwner, const QString &aName, const QStringList &aTitel,
                        std::initializer_list<int> aBreiten, bool aMehrfachauswahl) {
    auto *liste = new QTableWidget(0, int(aTitel.size()), aOwner);
    liste->setObjectName(aName);
    liste->setHorizontalHeaderLabels(aTitel);
    int spalte = 0;
    // Widths go to the columns from the left; columns beyond the last width given keep the
    // default.
    for (int breite : aBreiten) liste->setColumnWidth(spalte++, breite);
    liste->horizontalHeader()->setStretchLastSection(true);
    liste->verticalHeader()->hide();
    liste->verticalHeader()->setDefaultSectionSize(20);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(aMehrfachauswahl ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return liste;
}

void FillListWindow(TFormJXMdiChildVorlage &aWindow, QTableWidget &aListe) {
    // The window is the receiver, so Qt drops the connections when it is destroyed; the lambdas
    // hold it by reference and depend on that.
    QObject::connect(&aListe, &QTableWidget::itemSelectionChanged, &aWindow,
                     jxGuardedSlot(lcApp(), &aWindow, [&aWindow] { aWindow.RaiseChange(TVsk6Change::Selection); }));
    QObject::connect(&aListe, &QTableWidget::cellDoubleClicked, &aWindow,
                     jxGuardedSlot(lcApp(), &aWindow, [&aWindow] { aWindow.Aendern(); }));
    auto *layout = new QVBoxLayout(&aWindow);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(&aListe);
}

Tvsk6DesigerHFButtonSet ListWindowButtons(bool aSelected) {
    Tvsk6DesigerHFButtonSet buttons{hfdbNeu};
    if (aSelected) {
        buttons.Include(hfdbAendern);
        buttons.Include(hfdbloeschen);
    }
    return buttons;
}

TNumEdit *NewNumberEdit(QWidget *aOwner, const QString &aName, int aDecimals) {
    auto *edit = new TNumEdit(aOwner);
    edit->setObjectName(aName);
    edit->SetDecimals(aDecimals);
    edit->SetPlusZeigen(false);
    return edit;
}

int SelectedRow(const QTableWidget &aListe) {
    // Lists only cells that hold an item, so a selected row without items counts as no selection.
    const QList<QTableWidgetItem *> selected = aListe.selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}
