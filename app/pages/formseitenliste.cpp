/*
 * Shows the document's pages as a filterable table and works on them: moving, numbering, assigning
 * properties, copying and deleting. The model holds plain pointers to the pages, so code that
 * adds, removes or reorders pages has to run Filter afterwards to refill it. The marks live in the
 * pages themselves: a selection made in the table is written to them, and the bulk commands read
 * them through MarkierteSeiten, while single-page commands use the current row. fSyncing stops
 * that copying while the code itself changes the selection. A small dialog at the end asks for the
 * numbering's prefix, start and suffix.
 */
#include "app/pages/formseitenliste.h"

#include "app/core/appcontext.h"
#include "app/core/busyscope.h"
#include "app/core/mainwindowlink.h"
#include "app/core/services.h"
#include "app/core/settings.h"
#include "app/pages/fensterhilfen.h"
#include "app/pages/formdesiseite.h"
#include "app/pages/seitendialoge.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "foundation/convert.h"
#include "foundation/notifier.h"
#include "foundation/programstate.h"
#include "foundation/serialdate.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/inputdlg.h"
#include "foundation/widgets/modalform.h"
#include "foundation/widgets/numedit.h"

#include <QApplication>
#include <QBuffer>
#include <QColorDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The open list window, or null when there is none. The pointer does not own the window.
TFormSeitenListe *gFormSeitenListe = nullptr;
// Initialising this constant is what registers the callback, which forgets the window when the
// program state is reset.
const bool kReset = RegisterProgramStateReset([] { gFormSeitenListe = nullptr; });

// Name and path under which SaveListPos and LoadListPos keep the column layout; with either
// changed, a layout already stored is no longer found.
const QString kListPosName = QStringLiteral("Seitenliste1");
const QString kListPosPath = QStringLiteral("positions\\listheader\\");

// Title (UTF-8) and starting width in pixels of one column; a stored layout can replace the width.
struct SpaltenInfo {
    const char *Titel;
    int Breite;
};
// Indexed by the model's logical column number, so the order here has to follow the sp constants.
// An entry in the wrong place would put its title over another column's text.
constexpr SpaltenInfo kSpaltenInfo[] = {
    {"Blatt", 70},         {"Marker", 50},   {"Seite", 60},   {"Seitenzusatz", 90},
    {"R/L", 40},           {"Druckbar", 70}, {"Name", 300},   {"Seitenvorlage", 120},
    {"Technische Zeichnung", 140}, {"Speicherbelegung", 110}, {"Notiz", 200}, {"Bearbeitet am", 110},
    {"Druckname", 150},
};
// Catches a missing or surplus entry, but not a wrong order.
static_assert(std::size(kSpaltenInfo) == TSeitenListeModel::kSpalten);

// Measures a page by saving it whole into a memory buffer and taking the length in bytes. That is
// a full save for each page, so the model keeps the results in fGroessen.
qint64 Speicherbelegung(TVsk6DesiSeite &aSeite) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    aSeite.SaveToStream(buffer);
    return buffer.size();
}

} // namespace

// Two pages share one sheet, and the index counts from 0. Index 0 gives (0 + 2) / 2 = sheet 1,
// side 1; index 1 gives 3 / 2 = sheet 1, side 2; index 2 gives sheet 2, side 1.
QString BlattTextFromIndex(int aIndex) {
    return IntToZeroStr((aIndex + 2) / 2, 3) + (aIndex % 2 == 0 ? QStringLiteral(" - 1") : QStringLiteral(" - 2"));
}

// ---------------------------------------------------------------- model

void TSeitenListeModel::Fill(const TVsk6DesiSeitenListe *aListe, const QString &aFilter) {
    // The rows may change only between begin and end of the reset: it tells the view that its old
    // indexes are void, so that none of them is used on the new rows.
    beginResetModel();
    fSeiten.clear();
    // The sizes are keyed by page pointer, and a new page could get the address of a deleted one,
    // so they go together with the rows.
    fGroessen.clear();
    // Without a list the table is simply empty. An empty filter text is contained in each name and
    // so lets all pages in, in the order of the list. Null pages are left out, so a row within
    // range has a page.
    if (aListe)
        for (int i = 0; i < aListe->Count(); ++i)
            if (TVsk6DesiSeite *seite = aListe->DesiSeiteFromIndex(i);
                seite && seite->ContainerName().contains(aFilter, Qt::CaseInsensitive))
                fSeiten.push_back(seite);
    endResetModel();
}

// Null for a row out of range, including the -1 of an invalid index, so callers can pass the
// current row without first asking whether there is one.
TVsk6DesiSeite *TSeitenListeModel::Seite(int aRow) const {
    return aRow >= 0 && aRow < int(fSeiten.size()) ? fSeiten[aRow] : nullptr;
}

// A page hidden by the filter gives -1, just like one that is not in the list.
int TSeitenListeModel::RowOf(const TVsk6DesiSeite *aSeite) const {
    const auto it = std::find(fSeiten.begin(), fSeiten.end(), aSeite);
    return it == fSeiten.end() ? -1 : int(it - fSeiten.begin());
}

// For changed properties with the rows unchanged: the sizes are measured again and the view reads
// its cells anew. Unlike Fill it keeps the selection and the current row. With no rows there is no
// first and last cell to report.
void TSeitenListeModel::Repaint() {
    fGroessen.clear();
    if (!fSeiten.empty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kSpalten - 1));
}

// The table is flat: below a valid parent index Qt must be told that there are no rows.
int TSeitenListeModel::rowCount(const QModelIndex &aParent) const {
    return aParent.isValid() ? 0 : int(fSeiten.size());
}

int TSeitenListeModel::columnCount(const QModelIndex &aParent) const { return aParent.isValid() ? 0 : kSpalten; }

// The column is not checked here; the caller keeps it within 0 to kSpalten - 1, as headerData
// does.
QString TSeitenListeModel::Titel(int aSpalte) { return QString::fromUtf8(kSpaltenInfo[aSpalte].Titel); }

// The marker and size columns end in the default with an empty text, since data() handles them
// itself, one as a background colour and the other as a number.
QString TSeitenListeModel::Text(const TVsk6DesiSeite &aSeite, int aSpalte, int aRow) {
    switch (aSpalte) {
    // The sheet is not stored in the page but worked out from the row shown.
    case spBlatt: return BlattTextFromIndex(aRow);
    case spSeite: return aSeite.Seitennummer();
    case spSeitenzusatz: return aSeite.SeitennummerZusatz();
    case spRL: return aSeite.RechtsLinksListViewStr();
    case spDruckbar: return aSeite.Druckbar() ? QStringLiteral("Druckbar") : QString();
    case spName: return aSeite.ContainerName();
    case spSeitenvorlage: return aSeite.SeitenVorlagenName();
    case spTechnischeZeichnung: return aSeite.BildTechnischeZeichnungName();
    case spNotiz: {
        // Cut before replacing, so that a long note costs no more work than its first 200
        // characters.
        QString notiz = aSeite.Notizen().left(200);
        // The pair has to go first, or one Windows line end would become two blanks. If the cut
        // fell between its halves, a lone \r is left, which the last replacement catches.
        notiz.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        notiz.replace(QLatin1Char('\n'), QLatin1Char(' '));
        notiz.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return notiz;
    }
    case spBearbeitetAm:
        // A time of 0 counts as not set and leaves the cell empty.
        return aSeite.BearbeitetAm() == 0 ? QString()
                                          : FormatDateTime(QStringLiteral("yyyymmddhhnn"), aSeite.BearbeitetAm());
    case spDruckname: return aSeite.DruckName();
    default: return QString();
    }
}

// The view asks for each cell and role separately and repeatedly, as it paints, so anything slow
// here has to be cached.
QVariant TSeitenListeModel::data(const QModelIndex &aIndex, int aRole) const {
    TVsk6DesiSeite *seite = Seite(aIndex.row());
    if (!seite) return {};
    const int spalte = aIndex.column();
    if (aRole == Qt::DisplayRole) {
        if (spalte == spSpeicherbelegung) {
            // Measured when the cell is first asked for, then kept until Fill or Repaint empties
            // the cache. A page changed elsewhere shows its old size until then.
            auto it = fGroessen.find(seite);
            if (it == fGroessen.end()) it = fGroessen.insert(seite, Speicherbelegung(*seite));
            return it.value();
        }
        return Text(*seite, spalte, aIndex.row());
    }
    if (aRole == Qt::BackgroundRole && spalte == spMarker) return ColorToQColor(seite->InfoFarbe());
    if (aRole == Qt::TextAlignmentRole && spalte == spSpeicherbelegung)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TSeitenListeModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < kSpalten)
        return Titel(aSection);
    return {};
}

// ---------------------------------------------------------------- window

TFormSeitenListe::TFormSeitenListe(QWidget *aParent) : TFormJXMdiChildVorlage(aParent) {
    setObjectName(QStringLiteral("FormSeitenListe"));
    setWindowTitle(QStringLiteral("Inhalt"));
    auto button = [this](const char *aName, const QString &aText, const QString &aHint) {
        auto *b = new QPushButton(aText, this);
        b->setObjectName(QLatin1String(aName));
        b->setToolTip(aHint);
        return b;
    };
    BtnHoch = button("BtnHoch", QStringLiteral("o"), QStringLiteral("Seite nach oben"));
    BtnRunter = button("BtnRunter", QStringLiteral("u"), QStringLiteral("Seite nach unten"));
    BtnAbs = button("BtnAbs", QStringLiteral("abs"), QStringLiteral("Seite an Position"));
    BtnGanzHoch = button("BtnGanzHoch", QStringLiteral("o"), QStringLiteral("Seite an den Anfang"));
    BtnGanzRunter = button("BtnGanzRunter", QStringLiteral("u"), QStringLiteral("Seite an das Ende"));
    for (QPushButton *b : {BtnHoch, BtnRunter, BtnAbs, BtnGanzHoch, BtnGanzRunter}) b->setMaximumWidth(40);
    BtnSeitenAutoEinfuegen = button("BtnSeitenAutoEinfuegen", QStringLiteral("Seiten auto. einfügen"), QString());
    BtnKapitelMarkieren = button("BtnKapitelMarkieren", QStringLiteral("Kapitel markieren"), QString());
    LabFilter = new QLabel(QStringLiteral("Filter"), this);
    EdFilter = new QLineEdit(this);
    EdFilter->setObjectName(QStringLiteral("EdFilter"));
    EdFilter->setClearButtonEnabled(true);
    EdFilter->setMaximumWidth(250);

    auto *leiste = new QHBoxLayout;
    for (QPushButton *b : {BtnHoch, BtnRunter, BtnAbs, BtnGanzHoch, BtnGanzRunter}) leiste->addWidget(b);
    leiste->addSpacing(12);
    leiste->addWidget(BtnSeitenAutoEinfuegen);
    leiste->addWidget(BtnKapitelMarkieren);
    leiste->addStretch();
    leiste->addWidget(LabFilter);
    leiste->addWidget(EdFilter);

    fModel = new TSeitenListeModel(this);
    ListInhalt = new QTableView(this);
    ListInhalt->setObjectName(QStringLiteral("ListInhalt"));
    // setModel gives the view its selection model and the header its sections. The widths, the
    // connections and LoadListPos below all rely on these; a different model set later would bring
    // a new selection model without the connections.
    ListInhalt->setModel(fModel);
    // Selection goes by whole rows, several at a time, because a selected row stands for the mark
    // of its page.
    ListInhalt->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListInhalt->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListInhalt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListInhalt->setAlternatingRowColors(true);
    ListInhalt->setWordWrap(false);
    ListInhalt->verticalHeader()->hide();
    ListInhalt->verticalHeader()->setDefaultSectionSize(ListInhalt->fontMetrics().height() + 6);
    // Dragging a column changes only its visual place; its logical number, which the model works
    // with, stays the same.
    ListInhalt->horizontalHeader()->setSectionsMovable(true);
    ListInhalt->horizontalHeader()->setHighlightSections(false);
    for (int i = 0; i < TSeitenListeModel::kSpalten; ++i)
        ListInhalt->horizontalHeader()->resizeSection(i, kSpaltenInfo[i].Breite);
    MemoKapitelliste = new QPlainTextEdit(this);
    MemoKapitelliste->setObjectName(QStringLiteral("MemoKapitelliste"));
    MemoKapitelliste->setReadOnly(true);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(ListInhalt);
    splitter->addWidget(MemoKapitelliste);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({800, 160});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(leiste);
    layout->addWidget(splitter, 1);

    // The popup: the base's entries, then the list's own.
    QMenu *menu = PopupVsk6DesiMdiChild;
    menu->addSeparator();
    // Each popup entry does its work guarded and then repaints the table, so the assigning methods
    // do not repaint it themselves. The repaint is part of the same guarded call: an exception in
    // the work skips it.
    auto entry = [this, menu](const char *aName, const QString &aText, auto aWork) {
        QAction *action = menu->addAction(aText);
        action->setObjectName(QLatin1String(aName));
        connect(action, &QAction::triggered, this, [this, aWork] {
            jxGuarded([this, aWork] {
                aWork();
                fModel->Repaint();
            });
        });
        return action;
    };
    entry("MiDruckbar", QStringLiteral("Druckbar zuweisen"), [this] { DruckbarZuweisen(true); });
    entry("MiNichtDruckbar", QStringLiteral("Nicht druckbar zuweisen"), [this] { DruckbarZuweisen(false); });
    entry("MiRechts", QStringLiteral("Rechte Seite zuweisen"), [this] { RechtsLinksZuweisen(vsk6DesigRechts); });
    entry("MiLinks", QStringLiteral("Linke Seite zuweisen"), [this] { RechtsLinksZuweisen(vsk6DesigLinks); });
    entry("MiBildschirmRechts", QStringLiteral("Rechts Bildschirmoptimiert zuweisen"),
          [this] { RechtsLinksZuweisen(vsk6DesigBildschirmoptimiertRechts); });
    entry("MiBildschirmLinks", QStringLiteral("Links Bildschirmoptimiert zuweisen"),
          [this] { RechtsLinksZuweisen(vsk6DesigBildschirmoptimiertLinks); });
    entry("MiAufkleber", QStringLiteral("Aufkleber zuweisen"), [this] { RechtsLinksZuweisen(vsk6DesigAufkleber); });
    menu->addSeparator();
    entry("MiKapitelZuweisen", QStringLiteral("Kapitel zuweisen"), [this] { ChooseKapitel(false); });
    entry("MiKapitelEntfernen", QStringLiteral("Kapitel Zuweisung entfernen"), [this] { ChooseKapitel(true); });
    entry("MiSeitenvorlageZuweisen", QStringLiteral("Seitenvorlage zuweisen"), [this] { ChooseSeitenvorlage(); });
    menu->addSeparator();
    entry("MiSeitenNummerieren", QStringLiteral("Seiten nummerieren"), [this] { ChooseNummerieren(false); });
    entry("MiSeitenzusatzNummerieren", QStringLiteral("Seitenzusatz nummerieren"), [this] { ChooseNummerieren(true); });
    entry("MiMarkerfarbe", QStringLiteral("Markerfarbe zuweisen"), [this] { ChooseMarkerfarbe(); });

    // The guard for buttons and signals, without the popup's repaint, so this work has to refresh
    // the table itself. The lambda takes no parameters, and Qt drops the signal's arguments for
    // it.
    const auto guarded = [](auto aWork) { return [aWork] { jxGuarded(aWork); }; };
    connect(BtnHoch, &QPushButton::clicked, this, guarded([this] { MoveRelativ(-1); }));
    connect(BtnRunter, &QPushButton::clicked, this, guarded([this] { MoveRelativ(1); }));
    connect(BtnGanzHoch, &QPushButton::clicked, this, guarded([this] { MoveAbsolut(0); }));
    // The list and its count are read at the click, not when the window is built, as both can
    // change in between.
    connect(BtnGanzRunter, &QPushButton::clicked, this,
            guarded([this] { MoveAbsolut(Seitenliste() ? Seitenliste()->Count() : 0); }));
    connect(BtnAbs, &QPushButton::clicked, this, guarded([this] { BtnAbsClick(); }));
    connect(BtnKapitelMarkieren, &QPushButton::clicked, this, guarded([this] { BtnKapitelMarkierenClick(); }));
    connect(BtnSeitenAutoEinfuegen, &QPushButton::clicked, this, guarded([this] {
                if (Vsk6SeitenDialoge().SeitenAutomatischEinfuegen) Vsk6SeitenDialoge().SeitenAutomatischEinfuegen(this);
                Filter();
            }));
    // The hook is tested once, as the window is built, so it has to be installed before that for
    // the button to be usable.
    BtnSeitenAutoEinfuegen->setEnabled(bool(Vsk6SeitenDialoge().SeitenAutomatischEinfuegen));
    connect(EdFilter, &QLineEdit::textChanged, this, guarded([this] { Filter(); }));
    // Connected directly because the handler needs both selections, which the guarded wrapper
    // would drop.
    connect(ListInhalt->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &aSelected, const QItemSelection &aDeselected) {
                SelectionChanged(aSelected, aDeselected);
            });
    // Current row and selection are separate in Qt: the current row decides the chapter text and
    // the single-page commands, the selection decides the marks. Hence two signals with two
    // handlers.
    connect(ListInhalt->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded([this] { ListInhaltClick(); }));
    connect(ListInhalt, &QTableView::doubleClicked, this,
            [this](const QModelIndex &aIndex) { jxGuarded([this, aIndex] { ListInhaltDblClick(aIndex); }); });

    // Filter also removes the marks of the pages, so the window opens with nothing marked.
    Filter();
    LoadListPos();
}

TFormSeitenListe::~TFormSeitenListe() {
    // The table is a child widget and is destroyed only after this body, so its header can still
    // be read here.
    jxGuarded([this] { SaveListPos(); });
    // The pointer may have been reset or may name another window by now; only the own entry is
    // cleared.
    if (gFormSeitenListe == this) gFormSeitenListe = nullptr;
}

TFormSeitenListe *TFormSeitenListe::Instance() { return gFormSeitenListe; }

TFormSeitenListe *TFormSeitenListe::Execute() { return EinzigesFensterZeigen(gFormSeitenListe); }

// For code elsewhere that changed page properties; without an open window nothing happens. The
// rows are not refilled, so added or deleted pages do not show up through this call.
void TFormSeitenListe::InvalidateForm() {
    if (gFormSeitenListe) gFormSeitenListe->fModel->Repaint();
}

// Null as long as there is no application object, which is why the callers test the result.
TVsk6DesiSeitenListe *TFormSeitenListe::Seitenliste() const {
    return Vsk6AppExists() ? Vsk6App().Root().Seitenliste() : nullptr;
}

// The page of the current row, which need not be one of the marked pages; null when no row is
// current.
TVsk6DesiSeite *TFormSeitenListe::SelectedSeite() const {
    return fModel->Seite(ListInhalt->selectionModel()->currentIndex().row());
}

// Brings the table in line with the document and the filter text, starting from nothing:
// selection, current row and marks are all gone afterwards. A caller that wants a page to stay
// current has to set it again, as Verschieben does.
void TFormSeitenListe::Filter() {
    TVsk6DesiSeitenListe *liste = Seitenliste();
    // Clearing can report rows as deselected, and by then a row number may belong to a different
    // page, so SelectionChanged has to stay out of it.
    fSyncing = true;
    fModel->Fill(liste, EdFilter->text());
    ListInhalt->selectionModel()->clear();
    fSyncing = false;
    // SelectionChanged was kept out above, so the marks are removed here. Otherwise pages would
    // stay marked without a selected row, and the next bulk command would act on them.
    if (liste) liste->MarkierungAlleEntfernen();
    // The move buttons work with positions in the whole list, and these agree with the rows only
    // while no filter is set.
    SetVisibleToControls(EdFilter->text().isEmpty(), {BtnHoch, BtnRunter, BtnAbs, BtnGanzHoch, BtnGanzRunter,
                                                      BtnKapitelMarkieren, BtnSeitenAutoEinfuegen});
    // Called directly, because a table that had no current row before reports no change.
    ListInhaltClick();
}

// Goes through the rows from top to bottom, so the result is in list order whatever order the user
// clicked in. Marked pages that the filter hides are not included.
std::vector<TVsk6DesiSeite *> TFormSeitenListe::MarkierteSeiten() const {
    std::vector<TVsk6DesiSeite *> seiten;
    for (TVsk6DesiSeite *seite : fModel->Seiten())
        if (seite->Markiert()) seiten.push_back(seite);
    return seiten;
}

// Carries only the change into the marks, not the whole selection. indexes() names each cell of a
// row, so a page gets the same mark once per column, which changes nothing further.
void TFormSeitenListe::SelectionChanged(const QItemSelection &aSelected, const QItemSelection &aDeselected) {
    if (fSyncing) return;
    for (const QModelIndex &index : aDeselected.indexes())
        if (TVsk6DesiSeite *seite = fModel->Seite(index.row())) seite->SetMarkiert(false);
    for (const QModelIndex &index : aSelected.indexes())
        if (TVsk6DesiSeite *seite = fModel->Seite(index.row())) seite->SetMarkiert(true);
}

// The opposite way to SelectionChanged: marks set by the program become the selection. Each marked
// row gives a range over all columns, as rows are selected whole.
void TFormSeitenListe::SelectionFromMarks() {
    QItemSelection selection;
    for (int row = 0; row < fModel->rowCount(); ++row)
        if (fModel->Seite(row)->Markiert())
            selection.select(fModel->index(row, 0), fModel->index(row, TSeitenListeModel::kSpalten - 1));
    // Here the marks are the source, so the change of selection is not written back to them.
    fSyncing = true;
    ListInhalt->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    fSyncing = false;
}

// Runs for a new current row and is also called by the code after a change. The main window's
// buttons depend on the current page, so they are set again; without a page the chapter text is
// emptied.
void TFormSeitenListe::ListInhaltClick() {
    if (TVsk6MainWindowLink *main = Vsk6MainWindow()) main->SetButtonsFromActiveForm();
    TVsk6DesiSeite *seite = SelectedSeite();
    MemoKapitelliste->setPlainText(seite ? seite->KapitelListe().Text() : QString());
}

void TFormSeitenListe::ListInhaltDblClick(const QModelIndex &aIndex) {
    TVsk6DesiSeite *seite = fModel->Seite(aIndex.row());
    if (!seite) return;
    // With Ctrl the properties open instead of the page window. Aendern takes the current row,
    // which the double click has just set to the row clicked.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        Aendern();
    else
        TFormDesiSeite::Execute(seite);
}

// Starts from the empty set. New needs the installed properties dialog, Change needs the dialog
// and a current page, Delete and Copy need only the page, and Paste depends on the clipboard
// alone.
void TFormSeitenListe::HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) {
    aButtons = {};
    const bool dialog = bool(Vsk6SeitenDialoge().SeitenEigenschaften);
    if (dialog) aButtons.Include(hfdbNeu);
    if (SelectedSeite()) {
        if (dialog) aButtons.Include(hfdbAendern);
        aButtons.Include(hfdbloeschen);
        aButtons.Include(hfdbcopy);
    }
    if (Seitenliste() && Seitenliste()->IsClipboardAvaliable()) aButtons.Include(hfdbPaste);
}

void TFormSeitenListe::Neu() {
    TVsk6DesiSeitenListe *liste = Seitenliste();
    const auto &dialog = Vsk6SeitenDialoge().SeitenEigenschaften;
    if (!liste || !dialog) return;
    // The page is already in the list while the dialog edits it, so a cancel has to take it out
    // again.
    TVsk6DesiSeite *seite = liste->SeiteEinfuegen(QStringLiteral("Seite"));
    seite->SetDrawDrawWidth(20);
    seite->SetDrawDrawHeight(30);
    if (dialog(this, *seite))
        TFormDesiSeite::Execute(seite);
    else
        liste->DeleteByObject(seite);
    // A filter could hide the new page. Clearing a field with text already runs Filter through
    // textChanged; the call after it covers a field that was empty, where no signal comes.
    EdFilter->clear();
    Filter();
}

void TFormSeitenListe::Aendern() {
    TVsk6DesiSeite *seite = SelectedSeite();
    if (!seite || !Vsk6SeitenDialoge().SeitenEigenschaften) return;
    Vsk6SeitenDialoge().SeitenEigenschaften(this, *seite);
    // Both the table and the open page windows are refreshed, whatever the dialog returned.
    fModel->Repaint();
    TFormDesiSeite::RefreshAll();
}

// Any answer but Yes counts as no, including a closed message box.
bool TFormSeitenListe::Frage(const QString &aText) { return MsgYesNoOwner(this, aText) == mrYes; }

void TFormSeitenListe::Loeschen() {
    TVsk6DesiSeitenListe *liste = Seitenliste();
    // Collected before the first deletion: from then on the model still lists pages that are gone,
    // until Filter refills it.
    const std::vector<TVsk6DesiSeite *> seiten = MarkierteSeiten();
    if (!liste || !Frage(QStringLiteral("Sollen die markierten Seiten gelöscht werden?"))) return;
    // Starts after the question and lasts to the end of the method, so it covers the refresh too.
    const TVsk6BusyScope busy(this);
    for (TVsk6DesiSeite *seite : seiten) {
        // The page's window is closed first, so that it is not left showing a deleted page.
        TFormDesiSeite::CloseFormFromVsk6DesiSeite(seite);
        liste->DeleteByObject(seite);
    }
    Filter();
    TFormDesiSeite::RefreshAll();
}

void TFormSeitenListe::SaveToClipBoard() {
    if (TVsk6DesiSeitenListe *liste = Seitenliste()) MarkierteInZwischenablage(*liste);
}

void TFormSeitenListe::LoadFromClipBoard() {
    TVsk6DesiSeitenListe *liste = Seitenliste();
    if (!liste) return;
    // Pasted pages whose names do not match the filter would stay hidden. Loading changes only the
    // list, so Filter has to follow to bring them into the table.
    EdFilter->clear();
    liste->LoadFromClipBoard();
    Filter();
}

// A page without a row, such as one the filter hides, leaves everything as it was.
void TFormSeitenListe::SetCurrentSeite(TVsk6DesiSeite *aSeite) {
    const int row = fModel->RowOf(aSeite);
    if (row < 0) return;
    fSyncing = true;
    // NoUpdate moves the current row only; the selection, and with it the marks, stays as it is.
    ListInhalt->selectionModel()->setCurrentIndex(fModel->index(row, 0), QItemSelectionModel::NoUpdate);
    fSyncing = false;
    ListInhalt->scrollTo(fModel->index(row, 0));
    // Covers the case that the row was current already, where currentRowChanged stays silent.
    ListInhaltClick();
}

// Runs one move on the current page and makes the same page current again at its new row, since
// Filter drops the current row. Without a list or a current page nothing happens.
template <class F> void TFormSeitenListe::Verschieben(F aMove) {
    TVsk6DesiSeitenListe *liste = Seitenliste();
    TVsk6DesiSeite *seite = SelectedSeite();
    if (!liste || !seite) return;
    // The page waits on a stack during the move, last in, first out, so a move started within
    // another would find its own page on top.
    fSelectedSeiteStack.push_back(seite);
    aMove(*liste, seite);
    seite = fSelectedSeiteStack.back();
    fSelectedSeiteStack.pop_back();
    Filter();
    SetCurrentSeite(seite);
}

void TFormSeitenListe::MoveRelativ(int aDelta) {
    Verschieben([aDelta](TVsk6DesiSeitenListe &aListe, TVsk6DesiSeite *aSeite) { aListe.MoveCont(aSeite, aDelta); });
}

void TFormSeitenListe::MoveAbsolut(int aIndex) {
    Verschieben([aIndex](TVsk6DesiSeitenListe &aListe, TVsk6DesiSeite *aSeite) {
        aListe.MoveContAbsolutIndex(aSeite, aIndex);
    });
}

void TFormSeitenListe::BtnAbsClick() {
    if (!SelectedSeite() || !Vsk6AppExists()) return;
    // The user counts from 1, the list from 0: row 4 is offered as 5, and an entry of 3 moves the
    // page to index 2.
    double wert = ListInhalt->selectionModel()->currentIndex().row() + 1;
    if (!Vsk6App().Prompts().Number(this, QStringLiteral("Neuer Index"), wert, 0)) return;
    // Rounded before the cast, which would only cut off: 2.9999 becomes 3 and so index 2, not
    // index 1.
    MoveAbsolut(int(std::nearbyint(wert)) - 1);
}

// Changes the marked pages only after a Yes. The table is repainted by the popup entry; a call
// from anywhere else has to see to that itself.
void TFormSeitenListe::DruckbarZuweisen(bool aDruckbar) {
    if (!Frage(aDruckbar ? QStringLiteral("Soll \"Druckbar\" zugewiesen werden?")
                         : QStringLiteral("Soll \"nicht Druckbar\" zugewiesen werden?")))
        return;
    for (TVsk6DesiSeite *seite : MarkierteSeiten()) seite->SetDruckbar(aDruckbar);
}

void TFormSeitenListe::RechtsLinksZuweisen(TVsk6DesignerRechtsLinks aRechtsLinks) {
    QString frage;
    switch (aRechtsLinks) {
    case vsk6DesigRechts: frage = QStringLiteral("Rechte Seite"); break;
    case vsk6DesigLinks: frage = QStringLiteral("Linke Seite"); break;
    case vsk6DesigAufkleber: frage = QStringLiteral("Aufkleber"); break;
    // Both screen kinds, right and left, share this wording; the value assigned still tells them
    // apart.
    default: frage = QStringLiteral("Bildschirmoptimiert"); break;
    }
    if (!Frage(QStringLiteral("Soll \"%1\" zugewiesen werden?").arg(frage))) return;
    for (TVsk6DesiSeite *seite : MarkierteSeiten()) seite->SetRechtsLinks(aRechtsLinks);
}

void TFormSeitenListe::KapitelZuweisen(const TStringList &aKapitel, bool aEntfernen) {
    for (TVsk6DesiSeite *seite : MarkierteSeiten()) {
        if (aEntfernen)
            seite->KapitelnamenEntfernen(aKapitel);
        else
            seite->KapitelnamenZufuegen(aKapitel);
    }
    // The chapters are not a column of the table but stand in the text beside it, which a repaint
    // would not update.
    ListInhaltClick();
}

void TFormSeitenListe::SeitenvorlageZuweisen(const QString &aName) {
    for (TVsk6DesiSeite *seite : MarkierteSeiten()) seite->SetSeitenVorlagenName(aName);
    // Open page windows are refreshed as well, as the template belongs to what they show.
    TFormDesiSeite::RefreshAll();
}

// Counts up by one for each marked page in list order. Prefix "A", start 5 and suffix "b" on three
// pages give "A5b", "A6b" and "A7b", written either to the page number or to its addition.
void TFormSeitenListe::Nummerieren(const QString &aPraefix, int aStart, const QString &aSuffix, bool aSeitenzusatz) {
    int n = aStart;
    for (TVsk6DesiSeite *seite : MarkierteSeiten()) {
        const QString text = aPraefix + QString::number(n++) + aSuffix;
        if (aSeitenzusatz)
            seite->SetSeitennummerZusatz(text);
        else
            seite->SetSeitennummer(text);
    }
}

void TFormSeitenListe::MarkerfarbeZuweisen(TColor aFarbe) {
    for (TVsk6DesiSeite *seite : MarkierteSeiten()) seite->SetInfoFarbe(aFarbe);
}

void TFormSeitenListe::KapitelMarkieren(const TStringList &aKapitel) {
    // Filter comes before the marking: it brings back all pages and removes the old marks, so that
    // afterwards only pages of the chosen chapters are marked. Run later, it would wipe out the
    // new marks.
    EdFilter->clear();
    Filter();
    std::vector<TVsk6DesiSeite *> seiten;
    if (TVsk6DesiSeitenListe *liste = Seitenliste()) liste->KapitelSeitenToList(seiten, aKapitel);
    for (TVsk6DesiSeite *seite : seiten) seite->SetMarkiert(true);
    // The marks were set in the pages directly, so the table's selection has to be taken from
    // them.
    SelectionFromMarks();
    fModel->Repaint();
}

// The chapter choice shared by assigning, removing and marking. False without a page list or when
// the user cancels, and the callers then change nothing.
bool TFormSeitenListe::KapitelWaehlen(TStringList &aGewaehlt) const {
    TVsk6DesiSeitenListe *liste = Seitenliste();
    if (!liste) return false;
    TStringList alle;
    liste->LoadAlleKapitelToStrings(alle);
    return SelectStringsDlg(QStringLiteral("Kapitel auswählen"), alle, aGewaehlt, true, QStringLiteral("OK"),
                            QStringLiteral("Abbrechen"));
}

void TFormSeitenListe::ChooseKapitel(bool aEntfernen) {
    TStringList gewaehlt;
    if (KapitelWaehlen(gewaehlt)) KapitelZuweisen(gewaehlt, aEntfernen);
}

void TFormSeitenListe::ChooseSeitenvorlage() {
    if (!Vsk6AppExists()) return;
    TStringList namen;
    Vsk6App().Root().SeitenVorlagenListe()->VorlagenNamenToStrings(namen, true);
    QString name;
    if (SelectStringDlg(QStringLiteral("Seitenvorlage zuweisen"), namen, name, QStringLiteral("OK"),
                        QStringLiteral("Abbrechen")))
        SeitenvorlageZuweisen(name);
}

void TFormSeitenListe::ChooseNummerieren(bool aSeitenzusatz) {
    // These go into the dialog as its opening values and hold the user's entries after OK.
    QString praefix, suffix;
    int start = 0;
    if (TFormDesiSeitenNummerieren::Execute(praefix, start, suffix, this))
        Nummerieren(praefix, start, suffix, aSeitenzusatz);
}

void TFormSeitenListe::ChooseMarkerfarbe() {
    const QColor farbe = QColorDialog::getColor(Qt::white, this, QStringLiteral("Markerfarbe zuweisen"));
    // A cancelled colour dialog returns an invalid colour, and the markers then stay as they are.
    if (farbe.isValid()) MarkerfarbeZuweisen(QColorToColor(farbe));
}

void TFormSeitenListe::BtnKapitelMarkierenClick() {
    TStringList gewaehlt;
    if (KapitelWaehlen(gewaehlt)) KapitelMarkieren(gewaehlt);
}

// The column layout as "data index:width" in shown order, separated by ";".
void TFormSeitenListe::SaveListPos() {
    // The destructor calls this too, possibly when the application and its settings no longer
    // exist.
    if (!Vsk6AppExists()) return;
    QHeaderView *header = ListInhalt->horizontalHeader();
    QStringList teile;
    // Goes from left to right as shown, so the order of the entries is the order of the columns.
    // Logical numbers are stored from 1: with the first two columns swapped at their starting
    // widths the text begins "2:50;1:70".
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        teile << QStringLiteral("%1:%2").arg(logical + 1).arg(header->sectionSize(logical));
    }
    Vsk6App().DesiIni().WriteValue(kListPosPath, kListPosName, teile.join(QLatin1Char(';')));
}

void TFormSeitenListe::LoadListPos() {
    if (!Vsk6AppExists()) return;
    const QString text = Vsk6App().DesiIni().ReadValue(kListPosPath, kListPosName);
    QHeaderView *header = ListInhalt->horizontalHeader();
    int visual = 0;
    // An empty text gives no entries, so the order and widths from the constructor remain.
    for (const QString &teil : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList paar = teil.split(QLatin1Char(':'));
        bool ok1 = false, ok2 = false;
        const int logical = paar.value(0).toInt(&ok1) - 1;
        const int breite = paar.value(1).toInt(&ok2);
        // An entry that is malformed, names an unknown column or has a width outside 0 to 5000 is
        // skipped without using up a place; the next good one moves up.
        if (paar.size() != 2 || !ok1 || !ok2 || logical < 0 || logical >= header->count() || breite < 0 ||
            breite > 5000)
            continue;
        // Each move shifts other columns, so the column's present place is asked for anew. With
        // "2:50;1:70" logical column 1 goes to place 0, then logical column 0 to place 1.
        header->moveSection(header->visualIndex(logical), visual++);
        header->resizeSection(logical, breite);
    }
}

// ---------------------------------------------------------------- numbering dialog

TFormDesiSeitenNummerieren::TFormDesiSeitenNummerieren(QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(QStringLiteral("FormDesiSeitenNummerieren"));
    setWindowTitle(QStringLiteral("Seiten nummerieren"));
    EdPraefix = new QLineEdit(this);
    EdPraefix->setObjectName(QStringLiteral("EdPraefix"));
    EdStartAbNummer = new TNumEdit(this);
    EdStartAbNummer->setObjectName(QStringLiteral("EdStartAbNummer"));
    // Whole numbers only, as StoreTo reads the start as an int.
    EdStartAbNummer->SetDecimals(0);
    EdStartAbNummer->SetPlusZeigen(false);
    EdSuffix = new QLineEdit(this);
    EdSuffix->setObjectName(QStringLiteral("EdSuffix"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Präfix"), EdPraefix);
    form->addRow(QStringLiteral("Start ab Nummer"), EdStartAbNummer);
    form->addRow(QStringLiteral("Suffix"), EdSuffix);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(OkAbbrechenLeiste(*this, BtnOK, BtnCancel));
}

void TFormDesiSeitenNummerieren::LoadFrom(const QString &aPraefix, int aStart, const QString &aSuffix) {
    EdPraefix->setText(aPraefix);
    EdStartAbNummer->SetValue(aStart);
    EdSuffix->setText(aSuffix);
}

void TFormDesiSeitenNummerieren::StoreTo(QString &aPraefix, int &aStart, QString &aSuffix) const {
    aPraefix = EdPraefix->text();
    aStart = EdStartAbNummer->intvalue();
    aSuffix = EdSuffix->text();
}

// The three values go in and out: they fill the fields first and are overwritten only after OK, so
// on cancel the caller keeps what it passed.
bool TFormDesiSeitenNummerieren::Execute(QString &aPraefix, int &aStart, QString &aSuffix, QWidget *aOwner) {
    TModalForm<TFormDesiSeitenNummerieren> form(aOwner);
    form->LoadFrom(aPraefix, aStart, aSuffix);
    if (form.Exec() != QDialog::Accepted) return false;
    form->StoreTo(aPraefix, aStart, aSuffix);
    return true;
}
