#include "app/pages/templatewindows.h"

#include "app/core/appcontext.h"
#include "app/core/busyscope.h"
#include "app/core/mainwindowlink.h"
#include "app/pages/windowhelpers.h"
#include "app/pages/pagewindow.h"
#include "board/widgets/designboard.h"
#include "board/widgets/propertywindow.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "foundation/convert.h"
#include "foundation/notifier.h"
#include "foundation/programstate.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/modalform.h"
#include "foundation/widgets/numedit.h"
#include "Pmx/diobjektgruppe.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

TFormSeitenvorlagenListe *gVorlagenListe = nullptr;
TFormDesiObjektGruppenListe *gGruppenListe = nullptr;
const bool kReset = RegisterProgramStateReset([] {
    gVorlagenListe = nullptr;
    gGruppenListe = nullptr;
});

TVsk6DesignerBaseObject *Document() { return Vsk6AppExists() ? &Vsk6App().Root() : nullptr; }

template <class T> std::vector<TCustomVsk6DesiPmxContainer *> AsContainers(const std::vector<T *> &aListe) {
    return {aListe.begin(), aListe.end()};
}

void FillWindowMenu() {
    if (TVsk6MainWindowLink *main = Vsk6MainWindow()) main->FillFensterMenueButtons();
}

QPushButton *MakeButton(const QString &aText, const char *aName, QWidget *aParent) {
    auto *b = new QPushButton(aText, aParent);
    b->setObjectName(QLatin1String(aName));
    return b;
}

} // namespace

// ---------------------------------------------------------------- model

void TContainerNameModel::SetEntries(std::vector<TCustomVsk6DesiPmxContainer *> aEintraege) {
    beginResetModel();
    fEntries = std::move(aEintraege);
    endResetModel();
}

TCustomVsk6DesiPmxContainer *TContainerNameModel::Entry(int aRow) const {
    return aRow >= 0 && aRow < int(fEntries.size()) ? fEntries[aRow] : nullptr;
}

void TContainerNameModel::Repaint() {
    if (!fEntries.empty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

int TContainerNameModel::rowCount(const QModelIndex &aParent) const {
    return aParent.isValid() ? 0 : int(fEntries.size());
}

int TContainerNameModel::columnCount(const QModelIndex &aParent) const { return aParent.isValid() ? 0 : 1; }

QVariant TContainerNameModel::data(const QModelIndex &aIndex, int aRole) const {
    if (aRole != Qt::DisplayRole) return {};
    const TCustomVsk6DesiPmxContainer *eintrag = Entry(aIndex.row());
    return eintrag ? QVariant(eintrag->ContainerName()) : QVariant();
}

QVariant TContainerNameModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    return aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection == 0 ? QVariant(fTitel) : QVariant();
}

// ---------------------------------------------------------------- list windows

TFormDesiContainerList::TFormDesiContainerList(const TKind &aArt, QWidget *aParent)
    : TFormJXMdiChildVorlage(aParent), fKind(aArt) {
    EdFilter = new QLineEdit(this);
    EdFilter->setObjectName(QStringLiteral("EdFilter"));
    EdFilter->setClearButtonEnabled(true);
    BtnMarkUnused = MakeButton(aArt.MakeButton, "BtnMarkUnused", this);
    auto *leiste = new QHBoxLayout;
    leiste->addWidget(BtnMarkUnused);
    leiste->addStretch();
    leiste->addWidget(new QLabel(QStringLiteral("Filter"), this));
    leiste->addWidget(EdFilter);

    fModel = new TContainerNameModel(aArt.MainColumn, this);
    ListEntries = new QTableView(this);
    ListEntries->setObjectName(QStringLiteral("ListEntries"));
    ListEntries->setModel(fModel);
    ListEntries->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListEntries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListEntries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListEntries->verticalHeader()->hide();
    ListEntries->horizontalHeader()->setStretchLastSection(true);

    auto *unten = new QWidget(this);
    auto *untenLayout = new QVBoxLayout(unten);
    untenLayout->setContentsMargins(0, 0, 0, 0);
    LabUsage = new QLabel(aArt.UsageTitle, unten);
    ListUsage = new QTableWidget(0, int(aArt.UsageColumns.size()), unten);
    ListUsage->setObjectName(QStringLiteral("ListUsage"));
    ListUsage->setHorizontalHeaderLabels(aArt.UsageColumns);
    // Columns at least as wide as their titles; the last one fills the rest.
    for (int i = 0; i < aArt.UsageWidths.size(); ++i)
        ListUsage->setColumnWidth(i, qMax(aArt.UsageWidths[i], ListUsage->horizontalHeader()->sectionSizeHint(i)));
    ListUsage->horizontalHeader()->setStretchLastSection(true);
    ListUsage->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListUsage->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListUsage->verticalHeader()->hide();
    untenLayout->addWidget(LabUsage);
    untenLayout->addWidget(ListUsage);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(ListEntries);
    splitter->addWidget(unten);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(leiste);
    layout->addWidget(splitter, 1);

    PropertiesDialog = nullptr;
    connect(EdFilter, &QLineEdit::textChanged, this, [this] { jxGuarded([this] { Filter(); }); });
    connect(BtnMarkUnused, &QPushButton::clicked, this, [this] { jxGuarded([this] { MarkUnused(); }); });
    connect(ListEntries->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionChanged(); });
    connect(ListEntries->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { jxGuarded([this] { ListEntriesClick(); }); });
    connect(ListEntries, &QTableView::doubleClicked, this, [this](const QModelIndex &aIndex) {
        jxGuarded([this, aIndex] {
            if (TCustomVsk6DesiPmxContainer *eintrag = fModel->Entry(aIndex.row())) OpenEditor(*eintrag);
        });
    });
    connect(ListUsage, &QTableWidget::cellDoubleClicked, this, [this](int aRow) {
        jxGuarded([this, aRow] {
            if (aRow >= 0 && aRow < int(fUsages.size())) OpenUsage(*fUsages[aRow]);
        });
    });
}

TFormDesiContainerList::~TFormDesiContainerList() = default;

void TFormDesiContainerList::Filter() {
    if (TCustomVsk6DesiPmxContainerList *liste = List()) liste->MarkierungAlleEntfernen();
    fSyncing = true;
    fModel->SetEntries(List() ? FilterEntries(EdFilter->text()) : std::vector<TCustomVsk6DesiPmxContainer *>());
    ListEntries->selectionModel()->clear();
    fSyncing = false;
    ListEntriesClick();
}

void TFormDesiContainerList::RefreshRows() {
    if (!List() || fModel->Entries() != FilterEntries(EdFilter->text()))
        Filter();
    else
        fModel->Repaint();
}

void TFormDesiContainerList::SelectionChanged() {
    if (fSyncing) return;
    const QItemSelectionModel *selection = ListEntries->selectionModel();
    for (int row = 0; row < fModel->rowCount(); ++row)
        fModel->Entry(row)->SetMarkiert(selection->isRowSelected(row, QModelIndex()));
}

TCustomVsk6DesiPmxContainer *TFormDesiContainerList::SelectedEntry() const {
    return fModel->Entry(ListEntries->selectionModel()->currentIndex().row());
}

QString TFormDesiContainerList::SelectedEntryName() const {
    const TCustomVsk6DesiPmxContainer *eintrag = SelectedEntry();
    return eintrag ? eintrag->ContainerName() : QString();
}

TCustomVsk6DesiPmxContainer *TFormDesiContainerList::EntryFromIndex(int aIndex) const { return fModel->Entry(aIndex); }

std::vector<TCustomVsk6DesiPmxContainer *> TFormDesiContainerList::MarkedEntries() const {
    std::vector<TCustomVsk6DesiPmxContainer *> eintraege;
    for (TCustomVsk6DesiPmxContainer *eintrag : fModel->Entries())
        if (eintrag->Markiert()) eintraege.push_back(eintrag);
    return eintraege;
}

bool TFormDesiContainerList::UnusedMarked() const {
    const auto eintraege = MarkedEntries();
    return std::any_of(eintraege.begin(), eintraege.end(), [this](auto *e) { return !IsUsed(*e); });
}

void TFormDesiContainerList::MarkUnused() {
    QItemSelection selection;
    for (int row = 0; row < fModel->rowCount(); ++row) {
        TCustomVsk6DesiPmxContainer *eintrag = fModel->Entry(row);
        const bool unbenutzt = !IsUsed(*eintrag);
        eintrag->SetMarkiert(unbenutzt);
        if (unbenutzt) selection.select(fModel->index(row, 0), fModel->index(row, 0));
    }
    fSyncing = true;
    ListEntries->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    fSyncing = false;
    fModel->Repaint();
    if (TVsk6MainWindowLink *main = Vsk6MainWindow()) main->SetButtonsFromActiveForm();
}

void TFormDesiContainerList::ListEntriesClick() {
    FillUsageList();
    if (TVsk6MainWindowLink *main = Vsk6MainWindow()) main->SetButtonsFromActiveForm();
}

void TFormDesiContainerList::FillUsageList() {
    fUsages.clear();
    std::vector<QStringList> zellen;
    if (TCustomVsk6DesiPmxContainer *eintrag = SelectedEntry()) FillUsage(*eintrag, fUsages, zellen);
    ListUsage->setRowCount(int(zellen.size()));
    for (int row = 0; row < int(zellen.size()); ++row)
        for (int col = 0; col < zellen[row].size(); ++col)
            ListUsage->setItem(row, col, new QTableWidgetItem(zellen[row][col]));
}

void TFormDesiContainerList::OpenUsage(TCustomVsk6DesiPmxContainer &aContainer) {
    if (auto *seite = jx_cast<TVsk6DesiSeite>(&aContainer)) TFormDesiSeite::Execute(seite);
}

void TFormDesiContainerList::HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) {
    aButtons = {hfdbNeu};
    if (SelectedEntry()) {
        aButtons.Include(hfdbAendern);
        aButtons.Include(hfdbcopy);
    }
    if (UnusedMarked()) aButtons.Include(hfdbloeschen);
    if (List() && List()->IsClipboardAvaliable()) aButtons.Include(hfdbPaste);
}

void TFormDesiContainerList::Neu() {
    TCustomVsk6DesiPmxContainerList *liste = List();
    if (!liste) return;
    TCustomVsk6DesiPmxContainer *eintrag = NewEntry(fKind.Proposal);
    if (PropertiesDialog(this, *eintrag)) {
        OpenEditor(*eintrag);
        Filter();
    } else {
        liste->DeleteByObject(eintrag);
        Filter();
    }
}

void TFormDesiContainerList::Aendern() {
    TCustomVsk6DesiPmxContainer *eintrag = SelectedEntry();
    if (!eintrag) return;
    PropertiesDialog(this, *eintrag);
    fModel->Repaint();
    RefreshEditors();
}

void TFormDesiContainerList::Loeschen() {
    TCustomVsk6DesiPmxContainerList *liste = List();
    const auto eintraege = MarkedEntries();
    if (!liste || MsgYesNoOwner(this, fKind.DeleteQuestion) != mrYes) return;
    const TVsk6BusyScope busy(this);
    bool behalten = false;
    for (TCustomVsk6DesiPmxContainer *eintrag : eintraege) {
        if (IsUsed(*eintrag)) {
            behalten = true;
            continue;
        }
        CloseEditor(*eintrag);
        liste->DeleteByObject(eintrag);
    }
    Filter();
    TFormDesiSeite::RefreshAll();
    if (behalten) MsgInfoOwner(this, fKind.KeptMessage);
}

void TFormDesiContainerList::SaveToClipBoard() {
    if (TCustomVsk6DesiPmxContainerList *liste = List()) CopyMarkedToClipboard(*liste);
}

void TFormDesiContainerList::LoadFromClipBoard() {
    if (TCustomVsk6DesiPmxContainerList *liste = List()) {
        liste->LoadFromClipBoard();
        Filter();
    }
}

// ---- templates

TFormSeitenvorlagenListe::TFormSeitenvorlagenListe(QWidget *aParent)
    : TFormDesiContainerList(
          {QStringLiteral("Vorlagenname"), QStringLiteral("Verwendet in folgenden Seiten"),
           {QStringLiteral("Name"), QStringLiteral("Seite"), QStringLiteral("Seitennummer Zusatz")},
           {100, 100, 100},
           QStringLiteral("Unbenutzte Seitenvorlagen markieren"),
           QStringLiteral("Neue Seitenvorlage"),
           QStringLiteral("Sollen die markierten Seitenvorlagen gelöscht werden?"),
           QStringLiteral("Einige Seitenvorlagen werden in Seiten verwendet und konnten daher nicht gelöscht werden.")},
          aParent) {
    setObjectName(QStringLiteral("FormSeitenvorlagenListe"));
    setWindowTitle(QStringLiteral("Seitenvorlagen"));
    ListEntries->setColumnWidth(0, 300);
    PropertiesDialog = [](QWidget *aOwner, TCustomVsk6DesiPmxContainer &aEintrag) {
        auto *vorlage = jx_cast<TVsk6DesiSeitenVorlage>(&aEintrag);
        return vorlage && TFormSeitenvorlageEigenschaften::Execute(*vorlage, aOwner);
    };
    Filter();
}

TFormSeitenvorlagenListe::~TFormSeitenvorlagenListe() {
    if (gVorlagenListe == this) gVorlagenListe = nullptr;
}

TFormSeitenvorlagenListe *TFormSeitenvorlagenListe::Instance() { return gVorlagenListe; }

TFormSeitenvorlagenListe *TFormSeitenvorlagenListe::Execute() { return ShowSingleWindow(gVorlagenListe); }

void TFormSeitenvorlagenListe::InvalidateForm() {
    if (gVorlagenListe) gVorlagenListe->RefreshRows();
}

TCustomVsk6DesiPmxContainerList *TFormSeitenvorlagenListe::List() const {
    return Document() ? Document()->SeitenVorlagenListe() : nullptr;
}

TVsk6DesiSeitenVorlage *TFormSeitenvorlagenListe::SelectedSeitenvorlage() const {
    return jx_cast<TVsk6DesiSeitenVorlage>(SelectedEntry());
}

TVsk6DesiSeitenVorlage *TFormSeitenvorlagenListe::SeitenvorlageFromIndex(int aIndex) const {
    return jx_cast<TVsk6DesiSeitenVorlage>(EntryFromIndex(aIndex));
}

std::vector<TCustomVsk6DesiPmxContainer *> TFormSeitenvorlagenListe::FilterEntries(const QString &aFilter) const {
    std::vector<TVsk6DesiSeitenVorlage *> vorlagen;
    Document()->SeitenVorlagenListe()->FillToSeitenVorlagenListeSimple(vorlagen, aFilter);
    return AsContainers(vorlagen);
}

TCustomVsk6DesiPmxContainer *TFormSeitenvorlagenListe::NewEntry(const QString &aVorschlag) {
    return Document()->SeitenVorlagenListe()->SeitenVorlageEinfuegen(aVorschlag);
}

bool TFormSeitenvorlagenListe::IsUsed(const TCustomVsk6DesiPmxContainer &aEintrag) const {
    const auto *vorlage = jx_cast<const TVsk6DesiSeitenVorlage>(&aEintrag);
    return vorlage && vorlage->UsedInPages();
}

void TFormSeitenvorlagenListe::FillUsage(TCustomVsk6DesiPmxContainer &aEintrag,
                                          std::vector<TCustomVsk6DesiPmxContainer *> &aContainer,
                                          std::vector<QStringList> &aZellen) const {
    auto *vorlage = jx_cast<TVsk6DesiSeitenVorlage>(&aEintrag);
    if (!vorlage) return;
    std::vector<TVsk6DesiSeite *> seiten;
    vorlage->FillSeitenlisteWhereSeitenvorlageIsUsed(seiten);
    for (TVsk6DesiSeite *seite : seiten) {
        aContainer.push_back(seite);
        aZellen.push_back({seite->ContainerName(), seite->Seitennummer(), seite->SeitennummerZusatz()});
    }
}

void TFormSeitenvorlagenListe::OpenEditor(TCustomVsk6DesiPmxContainer &aEintrag) {
    TFormSeitenvorlage::Execute(jx_cast<TVsk6DesiSeitenVorlage>(&aEintrag));
}

void TFormSeitenvorlagenListe::CloseEditor(TCustomVsk6DesiPmxContainer &aEintrag) {
    TFormSeitenvorlage::CloseFormFromVsk6Seitenvorlage(jx_cast<TVsk6DesiSeitenVorlage>(&aEintrag));
}

void TFormSeitenvorlagenListe::RefreshEditors() { TFormSeitenvorlage::RefreshAll(); }

// ---- object groups

TFormDesiObjektGruppenListe::TFormDesiObjektGruppenListe(QWidget *aParent)
    : TFormDesiContainerList(
          {QStringLiteral("Objektname"), QStringLiteral("Enthalten in folgenden Seiten / Seitenvorlagen"),
           {QStringLiteral("Typ"), QStringLiteral("Seite"), QStringLiteral("Name"), QStringLiteral("Element-Name")},
           {80, 80, 200, 80},
           QStringLiteral("Unbenutzte Objekte markieren"),
           QStringLiteral("Objekt-Gruppe"),
           QStringLiteral("Sollen die markierten Objekte gelöscht werden?"),
           QStringLiteral("Einige Objekte werden in Seiten verwendet und konnten daher nicht gelöscht werden.")},
          aParent) {
    setObjectName(QStringLiteral("FormDesiObjektGruppenListe"));
    setWindowTitle(QStringLiteral("Objektliste"));
    ListEntries->setColumnWidth(0, 250);
    PropertiesDialog = [](QWidget *aOwner, TCustomVsk6DesiPmxContainer &aEintrag) {
        auto *gruppe = jx_cast<TVsk6DesiObjektGruppe>(&aEintrag);
        return gruppe && TFormDesiObjektGruppeEigenschaften::Execute(*gruppe, aOwner);
    };
    Filter();
}

TFormDesiObjektGruppenListe::~TFormDesiObjektGruppenListe() {
    if (gGruppenListe == this) gGruppenListe = nullptr;
}

TFormDesiObjektGruppenListe *TFormDesiObjektGruppenListe::Instance() { return gGruppenListe; }

TFormDesiObjektGruppenListe *TFormDesiObjektGruppenListe::Execute() {
    TFormDesiObjektGruppenListe *form = ShowSingleWindow(gGruppenListe);
    if (form) FillWindowMenu();
    return form;
}

void TFormDesiObjektGruppenListe::InvalidateForm() {
    if (gGruppenListe) gGruppenListe->RefreshRows();
}

TCustomVsk6DesiPmxContainerList *TFormDesiObjektGruppenListe::List() const {
    return Document() ? Document()->PmxObjektGruppeListe() : nullptr;
}

TVsk6DesiObjektGruppe *TFormDesiObjektGruppenListe::SelectedObjektGruppe() const {
    return jx_cast<TVsk6DesiObjektGruppe>(SelectedEntry());
}

TVsk6DesiObjektGruppe *TFormDesiObjektGruppenListe::ObjektGruppeFromIndex(int aIndex) const {
    return jx_cast<TVsk6DesiObjektGruppe>(EntryFromIndex(aIndex));
}

std::vector<TCustomVsk6DesiPmxContainer *> TFormDesiObjektGruppenListe::FilterEntries(const QString &aFilter) const {
    std::vector<TVsk6DesiObjektGruppe *> gruppen;
    Document()->PmxObjektGruppeListe()->FillToObjektGruppeListeSimple(gruppen, aFilter);
    return AsContainers(gruppen);
}

TCustomVsk6DesiPmxContainer *TFormDesiObjektGruppenListe::NewEntry(const QString &aVorschlag) {
    return Document()->PmxObjektGruppeListe()->ObjektGruppeEinfuegen(aVorschlag);
}

bool TFormDesiObjektGruppenListe::IsUsed(const TCustomVsk6DesiPmxContainer &aEintrag) const {
    const auto *gruppe = jx_cast<const TVsk6DesiObjektGruppe>(&aEintrag);
    return gruppe && gruppe->UsedInPages();
}

void TFormDesiObjektGruppenListe::FillUsage(TCustomVsk6DesiPmxContainer &aEintrag,
                                             std::vector<TCustomVsk6DesiPmxContainer *> &aContainer,
                                             std::vector<QStringList> &aZellen) const {
    auto *gruppe = jx_cast<TVsk6DesiObjektGruppe>(&aEintrag);
    if (!gruppe) return;
    std::vector<TCustomVsk6DesiPmxContainer *> container;
    gruppe->FillSeitenlisteWhereObjectGruppeIsUsed(container);
    for (TCustomVsk6DesiPmxContainer *c : container) {
        const auto *seite = jx_cast<TVsk6DesiSeite>(c);
        const QString typ = seite                                   ? QStringLiteral("Seite")
                            : jx_cast<TVsk6DesiSeitenVorlage>(c) ? QStringLiteral("Seitenvorlage")
                                                                    : QStringLiteral("Object");
        QString element = QStringLiteral("XXX");
        for (TPmxDrawItem *item : c->Itemlist())
            if (auto *og = jx_cast<TPmxDIObjektGruppe>(item);
                og && og->ObjektGruppeName().compare(gruppe->ContainerName(), Qt::CaseInsensitive) == 0)
                element = og->Name();
        aContainer.push_back(c);
        aZellen.push_back({typ, seite ? seite->Seitennummer() : QString(), c->ContainerName(), element});
    }
}

void TFormDesiObjektGruppenListe::OpenEditor(TCustomVsk6DesiPmxContainer &aEintrag) {
    TFormDesiObjektGruppe::Execute(jx_cast<TVsk6DesiObjektGruppe>(&aEintrag));
}

void TFormDesiObjektGruppenListe::CloseEditor(TCustomVsk6DesiPmxContainer &aEintrag) {
    TFormDesiObjektGruppe::CloseFormFromVsk6Objektgruppe(jx_cast<TVsk6DesiObjektGruppe>(&aEintrag));
}

void TFormDesiObjektGruppenListe::RefreshEditors() { TFormDesiObjektGruppe::RefreshAll(); }

void TFormDesiObjektGruppenListe::OpenUsage(TCustomVsk6DesiPmxContainer &aContainer) {
    if (auto *vorlage = jx_cast<TVsk6DesiSeitenVorlage>(&aContainer))
        TFormSeitenvorlage::Execute(vorlage);
    else if (auto *gruppe = jx_cast<TVsk6DesiObjektGruppe>(&aContainer))
        TFormDesiObjektGruppe::Execute(gruppe);
    else
        TFormDesiContainerList::OpenUsage(aContainer);
}

// ---------------------------------------------------------------- editor windows

TFormDesiContainerEditor::TFormDesiContainerEditor(QWidget *aParent) : TFormJXMdiChildVorlage(aParent) {
    PMXDesignBoard1 = new TPMXDesignBoard(this);
    PMXDesignBoard1->setObjectName(QStringLiteral("PMXDesignBoard1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PMXDesignBoard1);
    TPmxDesignBoardModel &model = PMXDesignBoard1->Model();
    model.SetShowRuler(true);
    model.SetShowHelplines(true);
    model.SetScale(1);
    BindDesignBoard(*PMXDesignBoard1);
}

TFormDesiContainerEditor::~TFormDesiContainerEditor() { Detach(); }

void TFormDesiContainerEditor::Detach() {
    PMXDesignBoard1->Model().SetPmxContainer(nullptr);
    fEntry = nullptr;
}

void TFormDesiContainerEditor::closeEvent(QCloseEvent *aEvent) {
    Detach();
    TFormJXMdiChildVorlage::closeEvent(aEvent);
}

void TFormDesiContainerEditor::SetEntry(TCustomVsk6DesiPmxContainer *aEintrag) {
    fEntry = aEintrag;
    PMXDesignBoard1->Model().SetPmxContainer(aEintrag);
}

void TFormDesiContainerEditor::SetCaption() {
    if (fEntry) setWindowTitle(fEntry->ContainerName());
}

template <class F> F *TFormDesiContainerEditor::WindowOf(const TCustomVsk6DesiPmxContainer *aEintrag) {
    for (F *form : MdiWindows<F>())
        if (aEintrag && form->fEntry == aEintrag) return form;
    return nullptr;
}

template <class F> F *TFormDesiContainerEditor::Open(TCustomVsk6DesiPmxContainer *aEintrag, bool &aNeu) {
    TVsk6MainWindowLink *main = Vsk6MainWindow();
    aNeu = false;
    if (!aEintrag || !main || !main->MdiArea()) return nullptr;
    F *form = WindowOf<F>(aEintrag);
    if (!form) {
        form = new F;
        aNeu = true;
    }
    if (TFormPMXProperties *properties = main->PMXProperties()) form->PMXDesignBoard1->Model().SetPmxProperties(properties);
    return form;
}

// ---- template editor

TFormSeitenvorlage::TFormSeitenvorlage(QWidget *aParent) : TFormDesiContainerEditor(aParent) {
    setObjectName(QStringLiteral("FormSeitenvorlage"));
    setWindowTitle(QStringLiteral("Seitenvorlage"));
}

TVsk6DesiSeitenVorlage *TFormSeitenvorlage::FVsk6DesignerSeitenVorlage() const {
    return jx_cast<TVsk6DesiSeitenVorlage>(fEntry);
}

TFormSeitenvorlage *TFormSeitenvorlage::Execute(TVsk6DesiSeitenVorlage *aVorlage) {
    bool neu = false;
    TFormSeitenvorlage *form = Open<TFormSeitenvorlage>(aVorlage, neu);
    if (!form) return nullptr;
    form->SetEntry(aVorlage);
    TPmxDesignBoardModel &board = form->PMXDesignBoard1->Model();
    board.RefreshCacheBmp();
    board.DesignboardAjust();
    form->SetCaption();
    ShowInArea(*form, neu);
    FillWindowMenu();
    return form;
}

TFormSeitenvorlage *TFormSeitenvorlage::FormSeitenvorlageFromVsk6Seitenvorlage(const TVsk6DesiSeitenVorlage *aVorlage) {
    return WindowOf<TFormSeitenvorlage>(aVorlage);
}

void TFormSeitenvorlage::CloseFormFromVsk6Seitenvorlage(const TVsk6DesiSeitenVorlage *aVorlage) {
    if (TFormSeitenvorlage *form = FormSeitenvorlageFromVsk6Seitenvorlage(aVorlage)) {
        form->Detach();
        if (QMdiSubWindow *sub = form->SubWindow()) sub->close();
    }
}

void TFormSeitenvorlage::RefreshAll() {
    for (TFormSeitenvorlage *form : MdiWindows<TFormSeitenvorlage>())
        if (form->fEntry) {
            form->PMXDesignBoard1->Model().RefreshCacheBmp();
            form->SetCaption();
        }
    FillWindowMenu();
}

void TFormSeitenvorlage::Aendern() {
    TVsk6DesiSeitenVorlage *vorlage = FVsk6DesignerSeitenVorlage();
    if (!vorlage || !TFormSeitenvorlageEigenschaften::Execute(*vorlage, this)) return;
    RefreshAll();
    TFormSeitenvorlagenListe::InvalidateForm();
}

// ---- object-group editor

TFormDesiObjektGruppe::TFormDesiObjektGruppe(QWidget *aParent) : TFormDesiContainerEditor(aParent) {
    setObjectName(QStringLiteral("FormDesiObjektGruppe"));
    PMXDesignBoard1->Model().OnPropertyValueChanged = [this](TPmxDesignBoardModel &) {
        jxGuarded([this] { PropertyValueChanged(); });
    };
}

TVsk6DesiObjektGruppe *TFormDesiObjektGruppe::ObjektGruppe() const { return jx_cast<TVsk6DesiObjektGruppe>(fEntry); }

void TFormDesiObjektGruppe::PropertyValueChanged() {
    TPmxDesignBoardModel &board = PMXDesignBoard1->Model();
    board.SetDrawHeigthWidthToMaxItemPos();
    if (TVsk6MainWindowLink *main = Vsk6MainWindow()) main->GetValuesFromDesignBoard(&board);
}

TFormDesiObjektGruppe *TFormDesiObjektGruppe::Execute(TVsk6DesiObjektGruppe *aGruppe) {
    bool neu = false;
    TFormDesiObjektGruppe *form = Open<TFormDesiObjektGruppe>(aGruppe, neu);
    if (!form) return nullptr;
    form->SetEntry(aGruppe);
    form->PropertyValueChanged();
    form->PMXDesignBoard1->Model().RefreshCacheBmp();
    form->SetCaption();
    ShowInArea(*form, neu);
    form->setFocus();
    FillWindowMenu();
    return form;
}

TFormDesiObjektGruppe *TFormDesiObjektGruppe::FormObjektgruppeFromVsk6objektgruppe(const TVsk6DesiObjektGruppe *aGruppe) {
    return WindowOf<TFormDesiObjektGruppe>(aGruppe);
}

void TFormDesiObjektGruppe::CloseFormFromVsk6Objektgruppe(const TVsk6DesiObjektGruppe *aGruppe) {
    if (TFormDesiObjektGruppe *form = FormObjektgruppeFromVsk6objektgruppe(aGruppe)) {
        form->Detach();
        if (QMdiSubWindow *sub = form->SubWindow()) sub->close();
    }
}

void TFormDesiObjektGruppe::RefreshAll() {
    for (TFormDesiObjektGruppe *form : MdiWindows<TFormDesiObjektGruppe>())
        if (form->fEntry) form->SetCaption();
    FillWindowMenu();
}

void TFormDesiObjektGruppe::Aendern() {
    TVsk6DesiObjektGruppe *gruppe = ObjektGruppe();
    if (!gruppe || !TFormDesiObjektGruppeEigenschaften::Execute(*gruppe, this)) return;
    RefreshAll();
    TFormDesiObjektGruppenListe::InvalidateForm();
}

// ---------------------------------------------------------------- properties dialogs

TFormSeitenvorlageEigenschaften::TFormSeitenvorlageEigenschaften(QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(QStringLiteral("FormSeitenvorlageEigenschaften"));
    setWindowTitle(QStringLiteral("Seitenvorlage Eigenschaften"));
    EdName = new QLineEdit(this);
    EdName->setObjectName(QStringLiteral("EdName"));
    CbPageSize = new QComboBox(this);
    CbPageSize->setObjectName(QStringLiteral("CbPageSize"));
    auto zahl = [this](const char *aName) {
        auto *edit = new TNumEdit(this);
        edit->setObjectName(QLatin1String(aName));
        edit->SetDecimals(3);
        return edit;
    };
    EdHeight = zahl("EdHeight");
    EdWidth = zahl("EdWidth");
    EdOffsetLeft = zahl("EdOffsetLeft");
    EdOffsetTop = zahl("EdOffsetTop");
    EdOffsetLeft->setEnabled(false);
    EdOffsetTop->setEnabled(false);

    auto *groesse = new QGroupBox(QStringLiteral("Seitengröße"), this);
    auto *groesseLayout = new QFormLayout(groesse);
    groesseLayout->addRow(CbPageSize);
    groesseLayout->addRow(QStringLiteral("Höhe"), EdHeight);
    groesseLayout->addRow(QStringLiteral("Breite"), EdWidth);
    auto *offset = new QGroupBox(QStringLiteral("Offset"), this);
    auto *offsetLayout = new QFormLayout(offset);
    offsetLayout->addRow(QStringLiteral("Links"), EdOffsetLeft);
    offsetLayout->addRow(QStringLiteral("Oben"), EdOffsetTop);
    auto *name = new QFormLayout;
    name->addRow(QStringLiteral("Bezeichnung"), EdName);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(groesse);
    layout->addWidget(offset);
    layout->addLayout(OkCancelRow(*this, BtnOK, BtnCancel));
    connect(CbPageSize, &QComboBox::activated, this, [this] { jxGuarded([this] { CbPageSizeChange(); }); });
}

void TFormSeitenvorlageEigenschaften::LoadFrom(const TVsk6DesiSeitenVorlage &aVorlage) {
    CbPageSize->clear();
    CbPageSize->addItems({QStringLiteral("Eigene Definition"), QStringLiteral("A4 (21cm * 29,7cm)"),
                               QStringLiteral("A5 (14,85cm * 21cm)"), QStringLiteral("A6 (10,5cm * 14,85cm)")});
    EdName->setText(aVorlage.ContainerName());
    EdWidth->SetValue(aVorlage.DrawDrawWidth());
    EdHeight->SetValue(aVorlage.DrawDrawHeight());
    int auswahl = 0;
    for (int i = 1; i < CbPageSize->count() && auswahl == 0; ++i) {
        const QString text = CbPageSize->itemText(i);
        const int auf = int(text.indexOf(QLatin1Char('(')));
        const QStringList seiten = text.mid(auf + 1, text.indexOf(QLatin1Char(')')) - auf - 1).split(QLatin1Char('*'));
        auto wert = [](QString s) { return SafeStrToFloat(s.remove(QLatin1String("cm")).trimmed()); };
        if (std::abs(wert(seiten.value(0)) - aVorlage.DrawDrawWidth()) < 1e-11 &&
            std::abs(wert(seiten.value(1)) - aVorlage.DrawDrawHeight()) < 1e-11)
            auswahl = i;
    }
    CbPageSize->setCurrentIndex(auswahl);
}

void TFormSeitenvorlageEigenschaften::CbPageSizeChange() {
    const QString text = CbPageSize->currentText();
    const int auf = int(text.indexOf(QLatin1Char('(')));
    const int zu = int(text.indexOf(QLatin1Char(')')));
    if (auf < 0 || zu < auf) return;
    const QStringList seiten = text.mid(auf + 1, zu - auf - 1).split(QLatin1Char('*'));
    auto zahl = [](const QString &s) {
        QString nur;
        for (QChar c : s)
            if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.')) nur += c;
        return nur;
    };
    const QString breite = zahl(seiten.value(0));
    const QString hoehe = zahl(seiten.value(1));
    if (breite.isEmpty() || hoehe.isEmpty()) return;
    EdWidth->SetValue(SafeStrToFloat(breite));
    EdHeight->SetValue(SafeStrToFloat(hoehe));
}

void TFormSeitenvorlageEigenschaften::StoreTo(TVsk6DesiSeitenVorlage &aVorlage) const {
    aVorlage.SetContainerName(EdName->text());
    aVorlage.SetDrawDrawWidth(EdWidth->value());
    aVorlage.SetDrawDrawHeight(EdHeight->value());
}

bool TFormSeitenvorlageEigenschaften::Execute(TVsk6DesiSeitenVorlage &aVorlage, QWidget *aOwner) {
    TModalForm<TFormSeitenvorlageEigenschaften> form(aOwner);
    form->LoadFrom(aVorlage);
    if (form.Exec() != QDialog::Accepted) return false;
    form->StoreTo(aVorlage);
    return true;
}

TFormDesiObjektGruppeEigenschaften::TFormDesiObjektGruppeEigenschaften(QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(QStringLiteral("FormDesiObjektGruppeEigenschaften"));
    setWindowTitle(QStringLiteral("Eigenschaften Objektgruppe"));
    EdName = new QLineEdit(this);
    EdName->setObjectName(QStringLiteral("EdName"));
    EdName->setMinimumWidth(250);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), EdName);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(OkCancelRow(*this, BtnOK, BtnCancel));
}

void TFormDesiObjektGruppeEigenschaften::LoadFrom(const TVsk6DesiObjektGruppe &aGruppe) {
    EdName->setText(aGruppe.ContainerName());
}

void TFormDesiObjektGruppeEigenschaften::StoreTo(TVsk6DesiObjektGruppe &aGruppe) const {
    aGruppe.SetContainerName(EdName->text());
}

bool TFormDesiObjektGruppeEigenschaften::Execute(TVsk6DesiObjektGruppe &aGruppe, QWidget *aOwner) {
    TModalForm<TFormDesiObjektGruppeEigenschaften> form(aOwner);
    form->LoadFrom(aGruppe);
    if (form.Exec() != QDialog::Accepted) return false;
    form->StoreTo(aGruppe);
    return true;
}
