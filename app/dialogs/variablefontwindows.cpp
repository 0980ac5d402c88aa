/*
 * Lets the user keep the document's named variables and shows which font the text items use. The
 * variable window holds no data of its own: its commands create, edit or delete directly in the
 * list reached through the root object, and a raised change then brings rows and other views up to
 * date. Editing runs through a small modal dialog that copies a variable into its fields and back.
 * The font window works on a snapshot instead: it gathers one row per text item over all
 * containers and keeps it until it is filled again.
 */
#include "app/dialogs/variablefontwindows.h"
#include "app/core/logging.h"
#include "app/dialogs/dialoghelpers.h"

#include "app/core/appcontext.h"
#include "app/core/mainwindowlink.h"
#include "app/pages/windowhelpers.h"
#include "designer/baseobject.h"
#include "designer/variables.h"
#include "foundation/convert.h"
#include "foundation/notifier.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/modalform.h"
#include "Pmx/container.h"
#include "Pmx/pmxprocs.h"
#include "Pmx/stringsitem.h"
#include "Pmx/textitem.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// ---------------------------------------------------------------- variable dialog

TFormVariablenEigenschaften::TFormVariablenEigenschaften(QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(QStringLiteral("FormVariablenEigenschaften"));
    setWindowTitle(QStringLiteral("Variable"));
    EdName = new QLineEdit(this);
    EdName->setObjectName(QStringLiteral("EdName"));
    EdWert = new QLineEdit(this);
    EdWert->setObjectName(QStringLiteral("EdWert"));
    EdWert->setMinimumWidth(300);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), EdName);
    form->addRow(QStringLiteral("Wert"), EdWert);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(OkCancelRow(*this, BtnOK, BtnCancel));
}

void TFormVariablenEigenschaften::LoadFrom(const TVsk6DesignerVariable &aVariable) {
    EdName->setText(aVariable.VarName());
    EdWert->setText(aVariable.Wert());
}

// Both texts go over exactly as typed, without trimming or a check, so an empty name reaches the
// variable too.
void TFormVariablenEigenschaften::StoreTo(TVsk6DesignerVariable &aVariable) const {
    aVariable.SetVarName(EdName->text());
    aVariable.SetWert(EdWert->text());
}

// The null test has to come first because the variable is dereferenced for the call behind it. A
// false result also matters to Neu, which then takes the variable it has just created out of the
// list again.
bool TFormVariablenEigenschaften::Execute(TVsk6DesignerVariable *aVariable, QWidget *aOwner) {
    return aVariable && EditModally<TFormVariablenEigenschaften>(*aVariable, aOwner);
}

// ---------------------------------------------------------------- variable list

TFormVariablenListe::TFormVariablenListe(TVsk6AppContext &aContext, QWidget *aParent)
    : TVsk6SingleWindow(aContext, aParent) {
    setObjectName(QStringLiteral("FormVariablenListe"));
    setWindowTitle(QStringLiteral("Variablen"));
    // Wide enough for both columns.
    resize(460, 400);
    ListVariablen = NewRowList(this, QStringLiteral("ListVariablen"), {QStringLiteral("Name"), QStringLiteral("Werte")},
                                {150, 250});
    FillListWindow(*this, *ListVariablen);
    Repaint();
}

TFormVariablenListe::~TFormVariablenListe() = default;

// Fetched from the root on each call instead of being kept. The root must have a variable list,
// since the pointer is dereferenced as it comes.
TVsk6DesignerVariablenListe &TFormVariablenListe::Variables() const { return *Context().Root().VariablenListe(); }

bool TFormVariablenListe::EditVariable(TVsk6DesignerVariable *aVariable) {
    return TFormVariablenEigenschaften::Execute(aVariable, this);
}

// Takes the table row number as the index in the variable list. This holds because Repaint fills
// the rows in list order; sorting the table on its own would make it return the wrong variable.
// Callers have to expect null.
TVsk6DesignerVariable *TFormVariablenListe::SelectedVariable() const {
    return Variables().VariableByIndex(SelectedRow(*ListVariablen));
}

void TFormVariablenListe::Repaint() {
    // Read before the rows are rebuilt. After a deletion the old row number already refers to the
    // shortened list: with A, B, C and row 1 deleted, row 1 now means C, so the selection moves on
    // to C.
    const TVsk6DesignerVariable *selected = SelectedVariable();
    const TVsk6DesignerVariablenListe &variablen = Variables();
    ListVariablen->clearSelection();
    ListVariablen->setRowCount(variablen.Count());
    for (int i = 0; i < variablen.Count(); ++i) {
        ListVariablen->setItem(i, 0, new QTableWidgetItem(variablen.GetVarName(i)));
        ListVariablen->setItem(i, 1, new QTableWidgetItem(variablen.GetWert(i)));
    }
    if (selected && variablen.IndexByObject(selected) >= 0) ListVariablen->selectRow(variablen.IndexByObject(selected));
}

void TFormVariablenListe::HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) {
    aButtons = ListWindowButtons(SelectedVariable() != nullptr);
}

void TFormVariablenListe::Neu() {
    TVsk6DesignerVariablenListe &variablen = Variables();
    // The variable enters the list before the dialog opens, so a cancel has to delete it again. No
    // change is raised in that case.
    TVsk6DesignerVariable *variable = variablen.NeueVariable();
    if (!EditVariable(variable)) {
        variablen.DeleteVariable(variable);
        return;
    }
    // The list shows the new variable at once; the views follow afterwards.
    Repaint();
    ListVariablen->selectRow(variablen.IndexByObject(variable));
    // Data fields that showed its id before it was there take it.
    RaiseChange(TVsk6Change::Variables, TVsk6Subjects().Variable(variable->Id()));
}

void TFormVariablenListe::Aendern() {
    TVsk6DesignerVariable *variable = SelectedVariable();
    // Without a selection the dialog is not opened, and after a cancel nothing is raised.
    if (!variable || !EditVariable(variable)) return;
    // The data fields showing it change.
    RaiseChange(TVsk6Change::Variables | TVsk6Change::Appearance, TVsk6Subjects().Variable(variable->Id()));
}

void TFormVariablenListe::Loeschen() {
    TVsk6DesignerVariable *variable = SelectedVariable();
    if (!variable) return;
    if (MsgYesNoOwner(this, QStringLiteral("Möchten Sie die Variable wirklich entfernen?")) != mrYes) return;
    // The id is copied first because the variable must not be touched after its deletion, while
    // the change raised below still has to name it. The rows are left to FollowChange.
    const int id = variable->Id();
    Variables().DeleteVariable(variable);
    RaiseChange(TVsk6Change::Variables | TVsk6Change::Appearance, TVsk6Subjects().Variable(id));
}

void TFormVariablenListe::FollowChange(TVsk6ChangeKinds aKinds) {
    if (Touches(aKinds, TVsk6Change::Variables)) Repaint();
}

// ---------------------------------------------------------------- font list

std::vector<TSchriftenListenObject> CollectFontRows(const TVsk6DesignerBaseObject &aRoot) {
    std::vector<TSchriftenListenObject> zeilen;
    std::vector<TPmxContainer *> container;
    aRoot.AllPmxContainerToList(container);
    for (TPmxContainer *c : container)
        for (int i = 0; i < c->DrawItemCount(); ++i) {
            TPmxDrawItem *item = c->DrawItemByIndex(i);
            // Font name and size start out empty and 0. They are filled below only for the two
            // text kinds, whose accessors differ and so need a cast each.
            TSchriftenListenObject zeile{c, item, c->ContainerName(), item->Name(), QString(), 0};
            if (auto *text = dynamic_cast<TPmxDIText *>(item)) {
                zeile.FontName = text->FontName();
                zeile.FontSize = text->TextHightPT();
            } else if (auto *strings = dynamic_cast<TPmxDIStrings *>(item)) {
                zeile.FontName = strings->GetFontName();
                zeile.FontSize = strings->TextHightPT();
            } else {
                // Lines, pictures and other items without one of these text types drop out here,
                // before the row is stored.
                continue;
            }
            zeilen.push_back(zeile);
        }
    return zeilen;
}

TFormDesiSchriftenliste::TFormDesiSchriftenliste(TVsk6AppContext &aContext, QWidget *aParent)
    : TVsk6SingleWindow(aContext, aParent) {
    setObjectName(QStringLiteral("FormDesiSchriftenliste"));
    setWindowTitle(QStringLiteral("Schriftenliste"));
    // Wide enough for the three columns.
    resize(540, 450);
    BtnLaden = new QPushButton(QStringLiteral("Laden"), this);
    BtnLaden->setObjectName(QStringLiteral("BtnLaden"));
    connect(BtnLaden, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] { FillListSchriften(); }));
    ListSchriften = NewRowList(this, QStringLiteral("ListSchriften"),
                                {QStringLiteral("Name"), QStringLiteral("Schrift"), QStringLiteral("Größe")},
                                {250, 150, 80});
    auto *leiste = new QHBoxLayout;
    leiste->addWidget(BtnLaden);
    leiste->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(leiste);
    layout->addWidget(ListSchriften);
}

TFormDesiSchriftenliste::~TFormDesiSchriftenliste() = default;

// Refills the list on a repeated call too, so that a window already open does not keep showing its
// old snapshot. The base call may yield no window, hence the test.
TFormDesiSchriftenliste *TFormDesiSchriftenliste::Execute(TVsk6AppContext &aContext) {
    TFormDesiSchriftenliste *form = TVsk6SingleWindow::Execute(aContext);
    if (form) form->FillListSchriften();
    return form;
}

void TFormDesiSchriftenliste::FillListSchriften() {
    // Replaces the former rows as a whole. Table row i shows fRows[i], and the rows hold plain
    // pointers to containers and items that they do not own.
    fRows = CollectFontRows(Context().Root());
    ListSchriften->clearSelection();
    ListSchriften->setRowCount(int(fRows.size()));
    for (int i = 0; i < int(fRows.size()); ++i) {
        const TSchriftenListenObject &zeile = fRows[i];
        // Container and item name share the first column: container "S1" with item "Text3" reads
        // "S1 Text3".
        ListSchriften->setItem(i, 0, new QTableWidgetItem(zeile.ContainerName + QLatin1Char(' ') + zeile.ItemName));
        ListSchriften->setItem(i, 1, new QTableWidgetItem(zeile.FontName));
        auto *groesse = new QTableWidgetItem(PmxFontSizeText(zeile.FontSize, QLatin1Char('.')));
        groesse->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ListSchriften->setItem(i, 2, groesse);
    }
}
