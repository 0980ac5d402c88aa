/*
 * Shows, edits and picks the colours of a document. The properties dialog works on a colour of its
 * own and writes to the caller's colour only through StoreTo, while the chooser returns the value
 * of the selected row. The list window inserts, edits and deletes directly in the context's colour
 * list and raises a change that names the colours concerned; FollowChange refills the rows when a
 * change touches the colours. A table row and the index in the colour list are the same number
 * throughout, which is how a selection leads back to its colour object.
 */
#include "app/dialogs/colordialogs.h"
#include "app/core/logging.h"
#include "app/dialogs/dialoghelpers.h"

#include "app/core/appcontext.h"
#include "app/pages/windowhelpers.h"
#include "designer/baseobject.h"
#include "designer/colors.h"
#include "foundation/convert.h"
#include "foundation/notifier.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/modalform.h"
#include "foundation/widgets/numedit.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The stored values themselves: a way through RGB would change them.
void CopyCMYK(const TVsk6DesignerFarbe &aFrom, TVsk6DesignerFarbe &aTo) {
    // The name is not copied here; LoadFrom and StoreTo carry it by way of the name edit.
    aTo.SetC(aFrom.C());
    aTo.SetM(aFrom.M());
    aTo.SetY(aFrom.Y());
    aTo.SetK(aFrom.K());
}

void SetSampleColor(QFrame &aPanel, TColor aColor) {
    QPalette palette = aPanel.palette();
    palette.setColor(QPalette::Window, ColorToQColor(aColor));
    aPanel.setPalette(palette);
}

} // namespace

QTableWidget *NewColorList(QWidget *aOwner, const QString &aName) {
    return NewRowList(aOwner, aName, {QStringLiteral("Farbe"), QStringLiteral("Farbname"), QStringLiteral("Farbwerte")},
                     {50, 150, 250});
}

void FillColorRows(QTableWidget &aTabelle, const TVsk6DesignerFarbenliste &aFarben) {
    aTabelle.clearSelection();
    aTabelle.setRowCount(aFarben.Count());
    // Row i has to show colour i: the windows pass the selected row to FarbeFromIndex as it is.
    for (int i = 0; i < aFarben.Count(); ++i) {
        const TVsk6DesignerFarbe *farbe = aFarben.FarbeFromIndex(i);
        auto *index = new QTableWidgetItem(IntToZeroStr(i, 3));
        const QColor color = ColorToQColor(farbe->Color());
        index->setBackground(color);
        // Keeps the index readable on its own colour: a grey of 100 has lightness 100 and gets
        // white text, a grey of 200 gets black.
        index->setForeground(color.lightness() < 128 ? Qt::white : Qt::black);
        // The table owns its items and deletes the one it replaces, so a refill needs no cleanup.
        aTabelle.setItem(i, 0, index);
        aTabelle.setItem(i, 1, new QTableWidgetItem(farbe->Farbname()));
        aTabelle.setItem(i, 2, new QTableWidgetItem(farbe->FarbWerteString()));
    }
}

// ---------------------------------------------------------------- colour properties

TFormFarbeigenschaften::TFormFarbeigenschaften(QWidget *aOwner)
    : QDialog(aOwner), fFarbe(std::make_unique<TVsk6DesignerFarbe>()) {
    setObjectName(QStringLiteral("FormFarbeigenschaften"));
    setWindowTitle(QStringLiteral("Farbe"));
    EdFarbname = new QLineEdit(this);
    EdFarbname->setObjectName(QStringLiteral("EdFarbname"));
    auto *grid = new QGridLayout;
    // Builds one edit with its label. aCol counts pairs of label and edit: aCol 1 puts the label
    // into grid column 2 and the edit into column 3.
    auto zahl = [&](const char *aName, const char *aCaption, int aRow, int aCol) {
        TNumEdit *edit = NewNumberEdit(this, QLatin1String(aName), 0);
        edit->setMaximumWidth(60);
        grid->addWidget(new QLabel(QLatin1String(aCaption), this), aRow, aCol * 2);
        grid->addWidget(edit, aRow, aCol * 2 + 1);
        connect(edit, &QLineEdit::textEdited, this, jxGuardedSlot(lcApp(), this, [this, edit] { ValueEdited(edit); }));
        // Leaving an edit shows the value kept.
        connect(edit, &QLineEdit::editingFinished, this, jxGuardedSlot(lcApp(), this, [this] { FillEdits(nullptr); }));
        return edit;
    };
    EdR = zahl("EdR", "R", 0, 0);
    EdG = zahl("EdG", "G", 1, 0);
    EdB = zahl("EdB", "B", 2, 0);
    EdC = zahl("EdC", "C", 0, 1);
    EdM = zahl("EdM", "M", 1, 1);
    EdY = zahl("EdY", "Y", 2, 1);
    EdK = zahl("EdK", "K", 3, 1);
    using F = TVsk6DesignerFarbe;
    // Ties each edit to its getter, setter and upper limit, so that filling, clamping and
    // disconnecting are plain loops over one table. The edits must exist by now, as their pointers
    // are copied.
    fFields = {{{EdR, &F::R, &F::SetR, 255},
                {EdG, &F::G, &F::SetG, 255},
                {EdB, &F::B, &F::SetB, 255},
                {EdC, &F::C, &F::SetC, 100},
                {EdM, &F::M, &F::SetM, 100},
                {EdY, &F::Y, &F::SetY, 100},
                {EdK, &F::K, &F::SetK, 100}}};
    PanelFarbe = new QFrame(this);
    PanelFarbe->setObjectName(QStringLiteral("PanelFarbe"));
    PanelFarbe->setFrameShape(QFrame::Box);
    // Without this the frame would not paint the Window colour that SetSampleColor puts into its
    // palette.
    PanelFarbe->setAutoFillBackground(true);
    PanelFarbe->setMinimumSize(80, 60);
    // Column 4 is the first one free after the two pairs; the four rows match C, M, Y, K beside
    // it.
    grid->addWidget(PanelFarbe, 0, 4, 4, 1);
    BtnFarbe = new QPushButton(QStringLiteral("Farbe"), this);
    BtnFarbe->setObjectName(QStringLiteral("BtnFarbe"));
    connect(BtnFarbe, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] {
        const QColor farbe = QColorDialog::getColor(ColorToQColor(fFarbe->Color()), this);
        // A cancelled colour dialog returns an invalid colour; the working colour then stays as it
        // is.
        if (farbe.isValid()) TakeColor(QColorToColor(farbe));
    }));
    grid->addWidget(BtnFarbe, 4, 4);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Bezeichnung"), EdFarbname);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(grid);
    layout->addLayout(OkCancelRow(*this, BtnOK, BtnCancel));
}

TFormFarbeigenschaften::~TFormFarbeigenschaften() {
    // Closing a shown dialog takes the focus from an edit: not into this half-destroyed form.
    for (const TField &feld : fFields) feld.Edit->disconnect(this);
}

// Writes the working colour into the edits except aAusser, so the edit being typed in keeps its
// text; null refills all seven. The sample panel follows in either case.
void TFormFarbeigenschaften::FillEdits(const TNumEdit *aAusser) {
    fFilling = true;
    for (const TField &feld : fFields)
        if (feld.Edit != aAusser) feld.Edit->SetValue(((*fFarbe).*feld.Value)());
    SetSampleColor(*PanelFarbe, fFarbe->Color());
    fFilling = false;
}

void TFormFarbeigenschaften::LoadFrom(const TVsk6DesignerFarbe &aFarbe) {
    CopyCMYK(aFarbe, *fFarbe);
    FillEdits(nullptr);
    EdFarbname->setText(aFarbe.Farbname());
}

void TFormFarbeigenschaften::ValueEdited(TNumEdit *aEdit) {
    // While FillEdits writes the edits, a signal from one of them must not feed a value back into
    // the working colour.
    if (fFilling) return;
    // An input of 300 in EdR reaches SetR as 255, and -5 as 0. EdR itself keeps the typed text, as
    // FillEdits skips it, until editingFinished refills it.
    for (const TField &feld : fFields)
        if (feld.Edit == aEdit) ((*fFarbe).*feld.SetValue)(std::clamp(aEdit->intvalue(), 0, feld.Max));
    FillEdits(aEdit);
}

void TFormFarbeigenschaften::TakeColor(TColor aColor) {
    // The edits are refilled from the colour, not from aColor, so they show what the colour kept
    // of the value.
    fFarbe->SetColor(aColor);
    FillEdits(nullptr);
}

void TFormFarbeigenschaften::StoreTo(TVsk6DesignerFarbe &aFarbe) const {
    CopyCMYK(*fFarbe, aFarbe);
    // The working colour has no name of its own; until here the name lives only in the edit.
    aFarbe.SetFarbname(EdFarbname->text());
}

bool TFormFarbeigenschaften::Execute(TVsk6DesignerFarbe &aFarbe, QWidget *aOwner) {
    return EditModally<TFormFarbeigenschaften>(aFarbe, aOwner);
}

// ---------------------------------------------------------------- chooser

TFormDesiFarbenDialog::TFormDesiFarbenDialog(TVsk6AppContext &aContext, QWidget *aOwner)
    : QDialog(aOwner), fFarben(*aContext.Root().Farbenliste()) {
    setObjectName(QStringLiteral("FormDesiFarbenDialog"));
    setWindowTitle(QStringLiteral("Farbe auswählen"));
    resize(500, 400);
    ListFarben = NewColorList(this, QStringLiteral("ListFarben"));
    // A double click counts as OK; its first click has already selected the row that SelectedColor
    // reads.
    connect(ListFarben, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListFarben);
    layout->addLayout(OkCancelRow(*this, BtnOK, BtnCancel));
}

void TFormDesiFarbenDialog::LoadFrom(TColor aColor) {
    FillColorRows(*ListFarben, fFarben);
    // Stops at the first match, so of several equal colours the one with the lowest index is
    // selected. Without a match no row is selected.
    for (int i = 0; i < fFarben.Count(); ++i)
        if (fFarben.FarbeFromIndex(i)->IsThisColor(aColor)) {
            ListFarben->selectRow(i);
            break;
        }
}

TColor TFormDesiFarbenDialog::SelectedColor() const {
    // SelectedRow gives -1 without a selection, so the result 0 rests on FarbeFromIndex answering
    // -1 with null.
    const TVsk6DesignerFarbe *color = fFarben.FarbeFromIndex(SelectedRow(*ListFarben));
    return color ? color->Color() : 0;
}

bool TFormDesiFarbenDialog::Execute(TVsk6AppContext &aContext, TColor &aColor, QWidget *aOwner) {
    TModalForm<TFormDesiFarbenDialog> form(aContext, aOwner);
    form->LoadFrom(aColor);
    if (form.Exec() != QDialog::Accepted) return false;
    // Written only after OK; on Cancel the caller keeps its value.
    aColor = form->SelectedColor();
    return true;
}

// ---------------------------------------------------------------- list window

TFormDesiFarbenListe::TFormDesiFarbenListe(TVsk6AppContext &aContext, QWidget *aParent)
    : TVsk6SingleWindow(aContext, aParent) {
    setObjectName(QStringLiteral("FormDesiFarbenListe"));
    setWindowTitle(QStringLiteral("Farbenliste"));
    // Wide enough for the three columns.
    resize(500, 400);
    ListFarben = NewColorList(this, QStringLiteral("ListFarben"));
    FillListWindow(*this, *ListFarben);
    Repaint();
}

TFormDesiFarbenListe::~TFormDesiFarbenListe() = default;

// Asks the context on each call instead of holding a reference, unlike the chooser, which binds
// the list once for its short life.
TVsk6DesignerFarbenliste &TFormDesiFarbenListe::Colors() const { return *Context().Root().Farbenliste(); }

bool TFormDesiFarbenListe::EditColor(TVsk6DesignerFarbe &aColor) {
    return TFormFarbeigenschaften::Execute(aColor, this);
}

TVsk6DesignerFarbe *TFormDesiFarbenListe::SelectedColor() const {
    return Colors().FarbeFromIndex(SelectedRow(*ListFarben));
}

// Refilling clears the selection, so the row is remembered and selected again, by position and not
// by colour. After row 2 of five is deleted, row 2 is selected again and shows the colour that
// moved up; after the last row, 4, is deleted, nothing is selected.
void TFormDesiFarbenListe::Repaint() {
    const int row = ListFarben->currentRow();
    FillColorRows(*ListFarben, Colors());
    if (row >= 0 && row < ListFarben->rowCount()) ListFarben->selectRow(row);
}

void TFormDesiFarbenListe::HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) {
    aButtons = ListWindowButtons(SelectedColor() != nullptr);
}

void TFormDesiFarbenListe::Neu() {
    TVsk6DesignerFarbenliste &colors = Colors();
    TVsk6DesignerFarbe *color = colors.FarbeEinfuegen(QStringLiteral("Farbe"));
    // The new colour is in the document before it is edited, so a Cancel has to take it out again.
    // No change is raised then.
    if (!EditColor(*color)) {
        colors.DeleteByObject(color);
        return;
    }
    // The list shows the new color at once; the views follow afterwards.
    Repaint();
    // The list is asked where the colour went, so this holds wherever FarbeEinfuegen puts it.
    ListFarben->selectRow(colors.IndexFromObject(color));
    // Items that named it before it was there take it.
    RaiseChange(TVsk6Change::Colors, TVsk6Subjects().Color(color->Farbname()));
}

void TFormDesiFarbenListe::Aendern() {
    TVsk6DesignerFarbe *color = SelectedColor();
    if (!color) return;
    // Read before the dialog runs, as OK overwrites the name and the change has to carry both.
    const QString oldName = color->Farbname();
    if (!EditColor(*color)) return;
    // The items of that color change; renamed, they name it anew.
    RaiseChange(TVsk6Change::Colors | TVsk6Change::Appearance,
                TVsk6Subjects().Color(oldName).Color(color->Farbname()));
}

void TFormDesiFarbenListe::Loeschen() {
    TVsk6DesignerFarbe *color = SelectedColor();
    if (!color) return;
    if (MsgYesNoOwner(this, QStringLiteral("Soll die Farbe \"") + color->Farbname() +
                                QStringLiteral("\" wirklich gelöscht werden?")) != mrYes)
        return;
    // Copied before the delete, since color must not be used afterwards.
    const QString name = color->Farbname();
    Colors().DeleteByObject(color);
    RaiseChange(TVsk6Change::Colors | TVsk6Change::Appearance, TVsk6Subjects().Color(name));
}

void TFormDesiFarbenListe::FollowChange(TVsk6ChangeKinds aKinds) {
    // Selecting a row raises a Selection change. Refilling on that kind too would select the row
    // again and raise the next one.
    if (Touches(aKinds, TVsk6Change::Colors)) Repaint();
}
