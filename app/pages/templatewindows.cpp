#include "app/pages/templatewindows.h"

#include "app/core/appcontext.h"
#include "app/core/busyscope.h"
#include "app/core/logging.h"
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
#include "foundation/widgets/controlhelpers.h"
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
#include <array>
#include <cmath>

namespace {

void FillWindowMenu(const TVsk6AppContext &aContext) {
    if (TVsk6MainWindowLink *main = aContext.MainWindow()) main->FillFensterMenueButtons();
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

TFormDesiContainerList::TFormDesiContainerList(TVsk6AppContext &aContext, const TKind &aArt, QWidget *aParent)
    : TFormJXMdiChildVorlage(aContext, aParent), fKind(aArt) {
    setObjectName(aArt.ObjectName);
    setWindowTitle(aArt.Caption);
    EdFilter = new QLineEdit(this);
    EdFilter->setObjectName(QStringLiteral("EdFilter"));
    EdFilter->setClearButtonEnabled(true);
    BtnMarkUnused = NamedControl<QPushButton>(this, "BtnMarkUnused", aArt.MakeButton);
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
    ListEntries->setColumnWidth(0, aArt.MainWidth);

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

    connect(EdFilter, &QLineEdit::textChanged, this, jxGuardedSlot(lcApp(), this, [this] { Filter(); }));
    connect(BtnMarkUnused, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] { MarkUnused(); }));
    connect(ListEntries->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { SelectionChanged(); }));
    connect(ListEntries->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { ListEntriesClick(); }));
    connect(ListEntries, &QTableView::doubleClicked, this,
            jxGuardedSlot(lcApp(), this, [this](const QModelIndex &aIndex) {
                if (TCustomVsk6DesiPmxContainer *eintrag = fModel->Entry(aIndex.row())) OpenEditor(*eintrag);
            }));
    connect(ListUsage, &QTableWidget::cellDoubleClicked, this, jxGuardedSlot(lcApp(), this, [this](int aRow) {
                if (aRow >= 0 && aRow < int(fUsages.size())) OpenUsage(*fUsages[aRow]);
            }));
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
    RaiseChange(TVsk6Change::Selection);
}

void TFormDesiContainerList::ListEntriesClick() {
    FillUsageList();
    RaiseChange(TVsk6Change::Selection);
}

void TFormDesiContainerList::FollowChange(TVsk6ChangeKinds aKinds) {
    if (Touches(aKinds, TVsk6Change::Pages)) RefreshRows();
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
    if (EditEntry(*eintrag)) {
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
    EditEntry(*eintrag);
    fModel->Repaint();
    RaiseChange(TVsk6Change::Pages);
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
    RaiseChange(TVsk6Change::Pages);
    if (behalten) MsgInfoOwner(this, fKind.KeptMessage);
}

void TFormDesiContainerList::SaveToClipBoard() {
    if (TCustomVsk6DesiPmxContainerList *liste = List()) CopyMarkedToClipboard(*this, *liste);
}

void TFormDesiContainerList::LoadFromClipBoard() {
    if (TCustomVsk6DesiPmxContainerList *liste = List()) {
        liste->LoadFromClipBoard();
        Filter();
        RaiseChange(TVsk6Change::Pages);
    }
}

// ---- the two kinds

namespace {

// The texts and sizes of the two list windows, a row per field: the template
// list first, then the object-group list.
template <class T> using TBoth = std::array<T, 2>;
const TBoth<const char *> kObjectName{"FormSeitenvorlagenListe", "FormDesiObjektGruppenListe"};
const TBoth<const char *> kCaption{"Seitenvorlagen", "Objektliste"};
const TBoth<const char *> kMainColumn{"Vorlagenname", "Objektname"};
const TBoth<int> kMainWidth{300, 250};
const TBoth<const char *> kUsageTitle{"Verwendet in folgenden Seiten", "Enthalten in folgenden Seiten / Seitenvorlagen"};
const TBoth<const char *> kUsageColumns{"Name|Seite|Seitennummer Zusatz", "Typ|Seite|Name|Element-Name"};
const TBoth<QList<int>> kUsageWidths{QList<int>{100, 100, 100}, QList<int>{80, 80, 200, 80}};
const TBoth<const char *> kMakeButton{"Unbenutzte Seitenvorlagen markieren", "Unbenutzte Objekte markieren"};
const TBoth<const char *> kProposal{"Neue Seitenvorlage", "Objekt-Gruppe"};
const TBoth<const char *> kDeleteQuestion{"Sollen die markierten Seitenvorlagen gelöscht werden?",
                                          "Sollen die markierten Objekte gelöscht werden?"};
const TBoth<const char *> kKeptMessage{
    "Einige Seitenvorlagen werden in Seiten verwendet und konnten daher nicht gelöscht werden.",
    "Einige Objekte werden in Seiten verwendet und konnten daher nicht gelöscht werden."};
const TBoth<bool> kExecuteFillsWindowMenu{false, true};

TFormDesiContainerList::TKind KindTexts(int aSpalte) {
    auto text = [aSpalte](const TBoth<const char *> &aZeile) { return QString::fromUtf8(aZeile[aSpalte]); };
    return {text(kObjectName),     text(kCaption),   text(kMainColumn),    kMainWidth[aSpalte],
            text(kUsageTitle),     text(kUsageColumns).split(QLatin1Char('|')), kUsageWidths[aSpalte],
            text(kMakeButton),     text(kProposal),  text(kDeleteQuestion), text(kKeptMessage),
            kExecuteFillsWindowMenu[aSpalte]};
}

// The usage cells of a page showing a template: name, page number, its suffix.
QStringList TemplateUsageCells(const TVsk6DesiSeite &aSeite, const TVsk6DesiSeitenVorlage &) {
    return {aSeite.ContainerName(), aSeite.Seitennummer(), aSeite.SeitennummerZusatz()};
}

// The usage cells of a container showing a group: kind, page number (pages
// only), name, and the name of the last of its group items showing the group
// ("XXX" for none).
QStringList GroupUsageCells(const TCustomVsk6DesiPmxContainer &aContainer, const TVsk6DesiObjektGruppe &aGruppe) {
    const auto *seite = jx_cast<const TVsk6DesiSeite>(&aContainer);
    const QString typ = seite                                                ? QStringLiteral("Seite")
                        : jx_cast<const TVsk6DesiSeitenVorlage>(&aContainer) ? QStringLiteral("Seitenvorlage")
                                                                               : QStringLiteral("Object");
    QString element = QStringLiteral("XXX");
    const auto &items = aContainer.Itemlist();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (auto *og = jx_cast<TPmxDIObjektGruppe>(*it);
            og && og->ObjektGruppeName().compare(aGruppe.ContainerName(), Qt::CaseInsensitive) == 0) {
            element = og->Name();
            break;
        }
    return {typ, seite ? seite->Seitennummer() : QString(), aContainer.ContainerName(), element};
}

} // namespace

// What the windows of a kind take from the model and the other windows: the
// document's list, how it filters and adds, the editor window, the properties
// dialog, the containers using an entry and their usage cells, and the kind's
// column of the texts above. Each kind adds its list window and what its
// editor does on opening and refreshing.
template <class TEditorForm, class TDialogForm, auto DocumentListOf, auto FillFilteredOf, auto InsertOf, auto UsedByOf,
          auto UsageCellsOf, int Spalte>
struct TKindRow {
    using TEditor = TEditorForm;
    using TDialog = TDialogForm;
    static auto *DocumentList(TVsk6DesignerBaseObject &aDoc) { return (aDoc.*DocumentListOf)(); }
    static constexpr auto FillFiltered = FillFilteredOf;
    static constexpr auto Insert = InsertOf;
    static const TFormDesiContainerList::TKind &Texts() {
        static const TFormDesiContainerList::TKind texte = KindTexts(Spalte);
        return texte;
    }
    // The usage rows of the entry: the containers using it and their cells.
    template <class TEntry>
    static void FillUsage(const TEntry &aEintrag, std::vector<TCustomVsk6DesiPmxContainer *> &aContainer,
                          std::vector<QStringList> &aZellen) {
        UsedByList<TEntry> benutzer;
        (aEintrag.*UsedByOf)(benutzer);
        for (auto *c : benutzer) {
            aContainer.push_back(c);
            aZellen.push_back(UsageCellsOf(*c, aEintrag));
        }
    }

private:
    // The list type the entry's usage search fills.
    template <class TEntry, class TListOf> static TListOf ListOf(void (TEntry::*)(TListOf &) const);
    template <class TEntry> using UsedByList = decltype(ListOf<TEntry>(UsedByOf));
};

template <> struct TContainerListKind<TVsk6DesiSeitenVorlage>
    : TKindRow<TFormSeitenvorlage, TFormSeitenvorlageEigenschaften, &TVsk6DesignerBaseObject::SeitenVorlagenListe,
               &TVsk6DesiSeitenVorlagenListe::FillToSeitenVorlagenListeSimple,
               &TVsk6DesiSeitenVorlagenListe::SeitenVorlageEinfuegen,
               &TVsk6DesiSeitenVorlage::FillSeitenlisteWhereSeitenvorlageIsUsed, &TemplateUsageCells, 0> {
    using TList = TFormSeitenvorlagenListe;
    // The editor shows the template's picture, the board fitted to it.
    static void PrepareEditor(TFormSeitenvorlage &aForm) {
        aForm.PMXDesignBoard1->Model().RefreshCacheBmp();
        aForm.PMXDesignBoard1->Model().DesignboardAjust();
    }
    static constexpr bool kEditorTakesFocus = false;
};
template <> struct TContainerListKind<TVsk6DesiObjektGruppe>
    : TKindRow<TFormDesiObjektGruppe, TFormDesiObjektGruppeEigenschaften,
               &TVsk6DesignerBaseObject::PmxObjektGruppeListe,
               &TVsk6DesiObjektGruppeListe::FillToObjektGruppeListeSimple,
               &TVsk6DesiObjektGruppeListe::ObjektGruppeEinfuegen,
               &TVsk6DesiObjektGruppe::FillSeitenlisteWhereObjectGruppeIsUsed, &GroupUsageCells, 1> {
    using TList = TFormDesiObjektGruppenListe;
    // The board takes the size of the group's items before its picture.
    static void PrepareEditor(TFormDesiObjektGruppe &aForm) {
        aForm.PropertyValueChanged();
        aForm.PMXDesignBoard1->Model().RefreshCacheBmp();
    }
    static constexpr bool kEditorTakesFocus = true;
};

// The properties dialog of the entry's kind over the window; True on OK.
template <class TEntry> bool EditProperties(TFormJXMdiChildVorlage &aOwner, TEntry &aEntry) {
    return TContainerListKind<TEntry>::TDialog::Execute(aEntry, &aOwner);
}

// ---- one list window per kind

template <class TSelf, class TEntry>
TFormDesiContainerListOf<TSelf, TEntry>::TFormDesiContainerListOf(TVsk6AppContext &aContext, QWidget *aParent)
    : TVsk6SingleWindow<TSelf, TFormDesiContainerList>(aContext, TContainerListKind<TEntry>::Texts(), aParent) {
    this->Filter();
}

template <class TSelf, class TEntry>
TSelf *TFormDesiContainerListOf<TSelf, TEntry>::Execute(TVsk6AppContext &aContext) {
    TSelf *form = TVsk6SingleWindow<TSelf, TFormDesiContainerList>::Execute(aContext);
    if (form && TContainerListKind<TEntry>::Texts().ExecuteFillsWindowMenu) FillWindowMenu(aContext);
    return form;
}

template <class TSelf, class TEntry>
TCustomVsk6DesiPmxContainerList *TFormDesiContainerListOf<TSelf, TEntry>::List() const {
    return TContainerListKind<TEntry>::DocumentList(this->Context().Root());
}

template <class TSelf, class TEntry> TEntry *TFormDesiContainerListOf<TSelf, TEntry>::SelectedOfKind() const {
    return jx_cast<TEntry>(this->SelectedEntry());
}

template <class TSelf, class TEntry>
TEntry *TFormDesiContainerListOf<TSelf, TEntry>::OfKindFromIndex(int aIndex) const {
    return jx_cast<TEntry>(this->EntryFromIndex(aIndex));
}

template <class TSelf, class TEntry>
std::vector<TCustomVsk6DesiPmxContainer *>
TFormDesiContainerListOf<TSelf, TEntry>::FilterEntries(const QString &aFilter) const {
    std::vector<TEntry *> eintraege;
    (TContainerListKind<TEntry>::DocumentList(this->Context().Root())->*TContainerListKind<TEntry>::FillFiltered)(
        eintraege, aFilter);
    return {eintraege.begin(), eintraege.end()};
}

template <class TSelf, class TEntry>
TCustomVsk6DesiPmxContainer *TFormDesiContainerListOf<TSelf, TEntry>::NewEntry(const QString &aVorschlag) {
    return (TContainerListKind<TEntry>::DocumentList(this->Context().Root())->*TContainerListKind<TEntry>::Insert)(
        aVorschlag);
}

template <class TSelf, class TEntry>
bool TFormDesiContainerListOf<TSelf, TEntry>::IsUsed(const TCustomVsk6DesiPmxContainer &aEintrag) const {
    const auto *eintrag = jx_cast<const TEntry>(&aEintrag);
    return eintrag && eintrag->UsedInPages();
}

template <class TSelf, class TEntry>
void TFormDesiContainerListOf<TSelf, TEntry>::FillUsage(TCustomVsk6DesiPmxContainer &aEintrag,
                                                         std::vector<TCustomVsk6DesiPmxContainer *> &aContainer,
                                                         std::vector<QStringList> &aZellen) const {
    if (const auto *eintrag = jx_cast<const TEntry>(&aEintrag))
        TContainerListKind<TEntry>::FillUsage(*eintrag, aContainer, aZellen);
}

template <class TSelf, class TEntry>
void TFormDesiContainerListOf<TSelf, TEntry>::OpenEditor(TCustomVsk6DesiPmxContainer &aEintrag) {
    TContainerListKind<TEntry>::TEditor::Execute(this->Context(), jx_cast<TEntry>(&aEintrag));
}

template <class TSelf, class TEntry>
void TFormDesiContainerListOf<TSelf, TEntry>::CloseEditor(TCustomVsk6DesiPmxContainer &aEintrag) {
    TFormDesiContainerEditor::CloseWindowOf(this->Context(), &aEintrag);
}

// A page opens its page window, a template or a group its editor (only the
// group list shows those).
template <class TSelf, class TEntry>
void TFormDesiContainerListOf<TSelf, TEntry>::OpenUsage(TCustomVsk6DesiPmxContainer &aContainer) {
    TVsk6AppContext &context = this->Context();
    if (auto *seite = jx_cast<TVsk6DesiSeite>(&aContainer))
        TFormDesiSeite::Execute(context, seite);
    else if (auto *vorlage = jx_cast<TVsk6DesiSeitenVorlage>(&aContainer))
        TFormSeitenvorlage::Execute(context, vorlage);
    else if (auto *gruppe = jx_cast<TVsk6DesiObjektGruppe>(&aContainer))
        TFormDesiObjektGruppe::Execute(context, gruppe);
}

template <class TSelf, class TEntry>
bool TFormDesiContainerListOf<TSelf, TEntry>::EditEntry(TCustomVsk6DesiPmxContainer &aEintrag) {
    auto *eintrag = jx_cast<TEntry>(&aEintrag);
    return eintrag && EditProperties(*this, *eintrag);
}

template class TFormDesiContainerListOf<TFormSeitenvorlagenListe, TVsk6DesiSeitenVorlage>;
template class TFormDesiContainerListOf<TFormDesiObjektGruppenListe, TVsk6DesiObjektGruppe>;

// ---------------------------------------------------------------- editor windows

TFormDesiContainerEditor::TFormDesiContainerEditor(TVsk6AppContext &aContext, QWidget *aParent)
    : TFormJXMdiChildVorlage(aContext, aParent) {
    // The board has no size of its own: the editor opens large enough to work in.
    resize(800, 600);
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
    jxGuarded(lcApp(), this, [this] { Detach(); });
    TFormJXMdiChildVorlage::closeEvent(aEvent);
}

void TFormDesiContainerEditor::SetEntry(TCustomVsk6DesiPmxContainer *aEintrag) {
    fEntry = aEintrag;
    PMXDesignBoard1->Model().SetPmxContainer(aEintrag);
}

void TFormDesiContainerEditor::SetCaption() {
    if (fEntry) setWindowTitle(fEntry->ContainerName());
}

void TFormDesiContainerEditor::FollowChange(TVsk6ChangeKinds aKinds) {
    TFormJXMdiChildVorlage::FollowChange(aKinds);
    if (Touches(aKinds, TVsk6Change::Pages)) SetCaption();
}

template <class F>
F *TFormDesiContainerEditor::WindowOf(const TVsk6AppContext &aContext, const TCustomVsk6DesiPmxContainer *aEintrag) {
    for (F *form : MdiWindows<F>(aContext))
        if (aEintrag && form->fEntry == aEintrag) return form;
    return nullptr;
}

void TFormDesiContainerEditor::CloseWindowOf(const TVsk6AppContext &aContext,
                                             const TCustomVsk6DesiPmxContainer *aEintrag) {
    if (TFormDesiContainerEditor *form = WindowOf<TFormDesiContainerEditor>(aContext, aEintrag)) {
        form->Detach();
        if (QMdiSubWindow *sub = form->SubWindow()) sub->close();
    }
}

// ---- one editor window per kind

template <class TSelf, class TEntry>
TSelf *TFormDesiContainerEditorOf<TSelf, TEntry>::Execute(TVsk6AppContext &aContext, TEntry *aEintrag) {
    TVsk6MainWindowLink *main = aContext.MainWindow();
    if (!aEintrag || !main || !main->MdiArea()) return nullptr;
    TSelf *form = FormOf(aContext, aEintrag);
    const bool neu = !form;
    if (neu) form = new TSelf(aContext);
    if (TFormPMXProperties *properties = main->PMXProperties()) form->PMXDesignBoard1->Model().SetPmxProperties(properties);
    form->SetEntry(aEintrag);
    TContainerListKind<TEntry>::PrepareEditor(*form);
    form->SetCaption();
    ShowInArea(*form, neu);
    if (TContainerListKind<TEntry>::kEditorTakesFocus) form->setFocus();
    FillWindowMenu(aContext);
    return form;
}

template <class TSelf, class TEntry>
TSelf *TFormDesiContainerEditorOf<TSelf, TEntry>::FormOf(const TVsk6AppContext &aContext, const TEntry *aEintrag) {
    return WindowOf<TSelf>(aContext, aEintrag);
}

template <class TSelf, class TEntry> TEntry *TFormDesiContainerEditorOf<TSelf, TEntry>::EntryOfKind() const {
    return jx_cast<TEntry>(fEntry);
}

template <class TSelf, class TEntry> void TFormDesiContainerEditorOf<TSelf, TEntry>::Aendern() {
    TEntry *eintrag = EntryOfKind();
    if (!eintrag || !EditProperties(*this, *eintrag)) return;
    RaiseChange(TVsk6Change::Pages);
}

template class TFormDesiContainerEditorOf<TFormSeitenvorlage, TVsk6DesiSeitenVorlage>;
template class TFormDesiContainerEditorOf<TFormDesiObjektGruppe, TVsk6DesiObjektGruppe>;

TFormSeitenvorlage::TFormSeitenvorlage(TVsk6AppContext &aContext, QWidget *aParent)
    : TFormDesiContainerEditorOf(aContext, aParent) {
    setObjectName(QStringLiteral("FormSeitenvorlage"));
    setWindowTitle(QStringLiteral("Seitenvorlage"));
}

void TFormSeitenvorlage::CloseFormFromVsk6Seitenvorlage(const TVsk6AppContext &aContext,
                                                        const TVsk6DesiSeitenVorlage *aVorlage) {
    CloseWindowOf(aContext, aVorlage);
}

TFormDesiObjektGruppe::TFormDesiObjektGruppe(TVsk6AppContext &aContext, QWidget *aParent)
    : TFormDesiContainerEditorOf(aContext, aParent) {
    setObjectName(QStringLiteral("FormDesiObjektGruppe"));
    PMXDesignBoard1->Model().OnPropertyValueChanged = [this](TPmxDesignBoardModel &) {
        jxGuarded(lcApp(), this, [this] { PropertyValueChanged(); });
    };
}

void TFormDesiObjektGruppe::CloseFormFromVsk6Objektgruppe(const TVsk6AppContext &aContext,
                                                          const TVsk6DesiObjektGruppe *aGruppe) {
    CloseWindowOf(aContext, aGruppe);
}

void TFormDesiObjektGruppe::PropertyValueChanged() {
    TPmxDesignBoardModel &board = PMXDesignBoard1->Model();
    board.SetDrawHeigthWidthToMaxItemPos();
    RaiseChange(TVsk6Change::Selection);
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
    connect(CbPageSize, &QComboBox::activated, this, jxGuardedSlot(lcApp(), this, [this] { CbPageSizeChange(); }));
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
    const QString breite = NumericCharsOnly(seiten.value(0));
    const QString hoehe = NumericCharsOnly(seiten.value(1));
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
    return EditModally<TFormSeitenvorlageEigenschaften>(aVorlage, aOwner);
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
    return EditModally<TFormDesiObjektGruppeEigenschaften>(aGruppe, aOwner);
}
