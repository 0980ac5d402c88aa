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

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

// ---------------------------------------------------------------- model

void TContainerNameModel::SetEntries(std::vector<TCustomVsk6DesiPmxContainer *> aEntries) {
    beginResetModel();
    fEntries = std::move(aEntries);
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
    const TCustomVsk6DesiPmxContainer *entry = Entry(aIndex.row());
    return entry ? QVariant(entry->ContainerName()) : QVariant();
}

QVariant TContainerNameModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    return aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection == 0 ? QVariant(fTitle) : QVariant();
}

// ---------------------------------------------------------------- list windows

TFormDesiContainerList::TFormDesiContainerList(TVsk6AppContext &aContext, const TKind &aKind, QWidget *aParent)
    : TFormJXMdiChildVorlage(aContext, aParent), fKind(aKind) {
    setObjectName(aKind.ObjectName);
    setWindowTitle(aKind.Caption);
    EdFilter = new QLineEdit(this);
    EdFilter->setObjectName(QStringLiteral("EdFilter"));
    EdFilter->setClearButtonEnabled(true);
    BtnMarkUnused = NamedControl<QPushButton>(this, "BtnMarkUnused", aKind.MakeButton);
    auto *toolRow = new QHBoxLayout;
    toolRow->addWidget(BtnMarkUnused);
    toolRow->addStretch();
    toolRow->addWidget(new QLabel(QStringLiteral("Filter"), this));
    toolRow->addWidget(EdFilter);

    fModel = new TContainerNameModel(aKind.MainColumn, this);
    ListEntries = new QTableView(this);
    ListEntries->setObjectName(QStringLiteral("ListEntries"));
    ListEntries->setModel(fModel);
    ListEntries->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListEntries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListEntries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListEntries->verticalHeader()->hide();
    ListEntries->horizontalHeader()->setStretchLastSection(true);
    ListEntries->setColumnWidth(0, aKind.MainWidth);

    auto *bottom = new QWidget(this);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    LabUsage = new QLabel(aKind.UsageTitle, bottom);
    ListUsage = new QTableWidget(0, int(aKind.UsageColumns.size()), bottom);
    ListUsage->setObjectName(QStringLiteral("ListUsage"));
    ListUsage->setHorizontalHeaderLabels(aKind.UsageColumns);
    // Columns at least as wide as their titles; the last one fills the rest.
    for (int i = 0; i < aKind.UsageWidths.size(); ++i)
        ListUsage->setColumnWidth(i, qMax(aKind.UsageWidths[i], ListUsage->horizontalHeader()->sectionSizeHint(i)));
    ListUsage->horizontalHeader()->setStretchLastSection(true);
    ListUsage->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListUsage->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListUsage->verticalHeader()->hide();
    bottomLayout->addWidget(LabUsage);
    bottomLayout->addWidget(ListUsage);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(ListEntries);
    splitter->addWidget(bottom);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(toolRow);
    layout->addWidget(splitter, 1);

    connect(EdFilter, &QLineEdit::textChanged, this, jxGuardedSlot(lcApp(), this, [this] { Filter(); }));
    connect(BtnMarkUnused, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] { MarkUnused(); }));
    connect(ListEntries->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { SelectionChanged(); }));
    connect(ListEntries->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { ListEntriesClick(); }));
    connect(ListEntries, &QTableView::doubleClicked, this,
            jxGuardedSlot(lcApp(), this, [this](const QModelIndex &aIndex) {
                if (TCustomVsk6DesiPmxContainer *entry = fModel->Entry(aIndex.row())) OpenEditor(*entry);
            }));
    connect(ListUsage, &QTableWidget::cellDoubleClicked, this, jxGuardedSlot(lcApp(), this, [this](int aRow) {
                if (aRow >= 0 && aRow < int(fUsages.size())) OpenUsage(*fUsages[aRow]);
            }));
}

TFormDesiContainerList::~TFormDesiContainerList() = default;

void TFormDesiContainerList::Filter() {
    if (TCustomVsk6DesiPmxContainerList *list = List()) list->MarkierungAlleEntfernen();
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
    const TCustomVsk6DesiPmxContainer *entry = SelectedEntry();
    return entry ? entry->ContainerName() : QString();
}

TCustomVsk6DesiPmxContainer *TFormDesiContainerList::EntryFromIndex(int aIndex) const { return fModel->Entry(aIndex); }

std::vector<TCustomVsk6DesiPmxContainer *> TFormDesiContainerList::MarkedEntries() const {
    std::vector<TCustomVsk6DesiPmxContainer *> entries;
    for (TCustomVsk6DesiPmxContainer *entry : fModel->Entries())
        if (entry->Markiert()) entries.push_back(entry);
    return entries;
}

bool TFormDesiContainerList::UnusedMarked() const {
    const auto entries = MarkedEntries();
    return std::any_of(entries.begin(), entries.end(), [this](auto *e) { return !IsUsed(*e); });
}

void TFormDesiContainerList::MarkUnused() {
    QItemSelection selection;
    for (int row = 0; row < fModel->rowCount(); ++row) {
        TCustomVsk6DesiPmxContainer *entry = fModel->Entry(row);
        const bool unused = !IsUsed(*entry);
        entry->SetMarkiert(unused);
        if (unused) selection.select(fModel->index(row, 0), fModel->index(row, 0));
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
    std::vector<QStringList> cells;
    if (TCustomVsk6DesiPmxContainer *entry = SelectedEntry()) FillUsage(*entry, fUsages, cells);
    ListUsage->setRowCount(int(cells.size()));
    for (int row = 0; row < int(cells.size()); ++row)
        for (int col = 0; col < cells[row].size(); ++col)
            ListUsage->setItem(row, col, new QTableWidgetItem(cells[row][col]));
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
    TCustomVsk6DesiPmxContainerList *list = List();
    if (!list) return;
    TCustomVsk6DesiPmxContainer *entry = NewEntry(fKind.Proposal);
    if (EditEntry(*entry)) {
        OpenEditor(*entry);
        Filter();
    } else {
        list->DeleteByObject(entry);
        Filter();
    }
}

void TFormDesiContainerList::Aendern() {
    TCustomVsk6DesiPmxContainer *entry = SelectedEntry();
    if (!entry) return;
    EditEntry(*entry);
    fModel->Repaint();
    RaiseChange(TVsk6Change::Pages | TVsk6Change::Appearance);
}

void TFormDesiContainerList::Loeschen() {
    TCustomVsk6DesiPmxContainerList *list = List();
    const auto entries = MarkedEntries();
    if (!list || MsgYesNoOwner(this, fKind.DeleteQuestion) != mrYes) return;
    const TVsk6BusyScope busy(this);
    bool kept = false;
    for (TCustomVsk6DesiPmxContainer *entry : entries) {
        if (IsUsed(*entry)) {
            kept = true;
            continue;
        }
        CloseEditor(*entry);
        list->DeleteByObject(entry);
    }
    Filter();
    RaiseChange(TVsk6Change::Pages);
    if (kept) MsgInfoOwner(this, fKind.KeptMessage);
}

void TFormDesiContainerList::SaveToClipBoard() {
    if (TCustomVsk6DesiPmxContainerList *list = List()) CopyMarkedToClipboard(*this, *list);
}

void TFormDesiContainerList::LoadFromClipBoard() {
    if (TCustomVsk6DesiPmxContainerList *list = List()) {
        list->LoadFromClipBoard();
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

TFormDesiContainerList::TKind KindTexts(int aColumn) {
    auto text = [aColumn](const TBoth<const char *> &aRow) { return QString::fromUtf8(aRow[aColumn]); };
    return {text(kObjectName),     text(kCaption),   text(kMainColumn),    kMainWidth[aColumn],
            text(kUsageTitle),     text(kUsageColumns).split(QLatin1Char('|')), kUsageWidths[aColumn],
            text(kMakeButton),     text(kProposal),  text(kDeleteQuestion), text(kKeptMessage)};
}

// The usage cells of a page showing a template: name, page number, its suffix.
QStringList TemplateUsageCells(const TVsk6DesiSeite &aPage, const TVsk6DesiSeitenVorlage &) {
    return {aPage.ContainerName(), aPage.Seitennummer(), aPage.SeitennummerZusatz()};
}

// The usage cells of a container showing a group: kind, page number (pages
// only), name, and the name of the last of its group items showing the group
// ("XXX" for none).
QStringList GroupUsageCells(const TCustomVsk6DesiPmxContainer &aContainer, const TVsk6DesiObjektGruppe &aGroup) {
    const auto *page = jx_cast<const TVsk6DesiSeite>(&aContainer);
    const QString kind = page                                                ? QStringLiteral("Seite")
                        : jx_cast<const TVsk6DesiSeitenVorlage>(&aContainer) ? QStringLiteral("Seitenvorlage")
                                                                               : QStringLiteral("Object");
    QString element = QStringLiteral("XXX");
    const auto &items = aContainer.Itemlist();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (auto *og = jx_cast<TPmxDIObjektGruppe>(*it);
            og && og->ObjektGruppeName().compare(aGroup.ContainerName(), Qt::CaseInsensitive) == 0) {
            element = og->Name();
            break;
        }
    return {kind, page ? page->Seitennummer() : QString(), aContainer.ContainerName(), element};
}

} // namespace

// What the windows of a kind take from the model and the other windows: the
// document's list, how it filters and adds, the editor window, the properties
// dialog, the containers using an entry and their usage cells, and the kind's
// column of the texts above. Each kind adds its list window and what its
// editor does on opening and refreshing.
template <class TEditorForm, class TDialogForm, auto DocumentListOf, auto FillFilteredOf, auto InsertOf, auto UsedByOf,
          auto UsageCellsOf, int Column>
struct TKindRow {
    using TEditor = TEditorForm;
    using TDialog = TDialogForm;
    static auto *DocumentList(TVsk6DesignerBaseObject &aDoc) { return (aDoc.*DocumentListOf)(); }
    static constexpr auto FillFiltered = FillFilteredOf;
    static constexpr auto Insert = InsertOf;
    static const TFormDesiContainerList::TKind &Texts() {
        static const TFormDesiContainerList::TKind texts = KindTexts(Column);
        return texts;
    }
    // The usage rows of the entry: the containers using it and their cells.
    template <class TEntry>
    static void FillUsage(const TEntry &aEntry, std::vector<TCustomVsk6DesiPmxContainer *> &aContainer,
                          std::vector<QStringList> &aCells) {
        UsedByList<TEntry> users;
        (aEntry.*UsedByOf)(users);
        for (auto *c : users) {
            aContainer.push_back(c);
            aCells.push_back(UsageCellsOf(*c, aEntry));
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
    return TVsk6SingleWindow<TSelf, TFormDesiContainerList>::Execute(aContext);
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
    std::vector<TEntry *> entries;
    (TContainerListKind<TEntry>::DocumentList(this->Context().Root())->*TContainerListKind<TEntry>::FillFiltered)(
        entries, aFilter);
    return {entries.begin(), entries.end()};
}

template <class TSelf, class TEntry>
TCustomVsk6DesiPmxContainer *TFormDesiContainerListOf<TSelf, TEntry>::NewEntry(const QString &aProposal) {
    return (TContainerListKind<TEntry>::DocumentList(this->Context().Root())->*TContainerListKind<TEntry>::Insert)(
        aProposal);
}

template <class TSelf, class TEntry>
bool TFormDesiContainerListOf<TSelf, TEntry>::IsUsed(const TCustomVsk6DesiPmxContainer &aEntry) const {
    const auto *entry = jx_cast<const TEntry>(&aEntry);
    return entry && entry->UsedInPages();
}

template <class TSelf, class TEntry>
void TFormDesiContainerListOf<TSelf, TEntry>::FillUsage(TCustomVsk6DesiPmxContainer &aEntry,
                                                         std::vector<TCustomVsk6DesiPmxContainer *> &aContainer,
                                                         std::vector<QStringList> &aCells) const {
    if (const auto *entry = jx_cast<const TEntry>(&aEntry))
        TContainerListKind<TEntry>::FillUsage(*entry, aContainer, aCells);
}

template <class TSelf, class TEntry>
void TFormDesiContainerListOf<TSelf, TEntry>::OpenEditor(TCustomVsk6DesiPmxContainer &aEntry) {
    TContainerListKind<TEntry>::TEditor::Execute(this->Context(), jx_cast<TEntry>(&aEntry));
}

template <class TSelf, class TEntry>
void TFormDesiContainerListOf<TSelf, TEntry>::CloseEditor(TCustomVsk6DesiPmxContainer &aEntry) {
    TFormDesiContainerEditor::CloseWindowOf(this->Context(), &aEntry);
}

// A page opens its page window, a template or a group its editor (only the
// group list shows those).
template <class TSelf, class TEntry>
void TFormDesiContainerListOf<TSelf, TEntry>::OpenUsage(TCustomVsk6DesiPmxContainer &aContainer) {
    TVsk6AppContext &context = this->Context();
    if (auto *page = jx_cast<TVsk6DesiSeite>(&aContainer))
        TFormDesiSeite::Execute(context, page);
    else if (auto *pageTemplate = jx_cast<TVsk6DesiSeitenVorlage>(&aContainer))
        TFormSeitenvorlage::Execute(context, pageTemplate);
    else if (auto *group = jx_cast<TVsk6DesiObjektGruppe>(&aContainer))
        TFormDesiObjektGruppe::Execute(context, group);
}

template <class TSelf, class TEntry>
bool TFormDesiContainerListOf<TSelf, TEntry>::EditEntry(TCustomVsk6DesiPmxContainer &aEntry) {
    auto *entry = jx_cast<TEntry>(&aEntry);
    return entry && EditProperties(*this, *entry);
}

template class TFormDesiContainerListOf<TFormSeitenvorlagenListe, TVsk6DesiSeitenVorlage>;
template class TFormDesiContainerListOf<TFormDesiObjektGruppenListe, TVsk6DesiObjektGruppe>;

// ---------------------------------------------------------------- editor windows

TFormDesiContainerEditor::TFormDesiContainerEditor(TVsk6AppContext &aContext, QWidget *aParent)
    : TVsk6ContainerWindow(aContext, aParent) {
    // The board has no size of its own: the editor opens large enough to work in.
    resize(800, 600);
    FillWith(*this, PMXDesignBoard1);
}

// ---- one editor window per kind

template <class TSelf, class TEntry>
TSelf *TFormDesiContainerEditorOf<TSelf, TEntry>::Execute(TVsk6AppContext &aContext, TEntry *aEntry) {
    TVsk6MainWindowLink *main = aContext.MainWindow();
    if (!aEntry || !main || !main->MdiArea()) return nullptr;
    TSelf *form = FormOf(aContext, aEntry);
    const bool isNew = !form;
    if (isNew) form = new TSelf(aContext);
    if (TFormPMXProperties *properties = main->PMXProperties()) form->PMXDesignBoard1->Model().SetPmxProperties(properties);
    form->SetContainer(aEntry);
    TContainerListKind<TEntry>::PrepareEditor(*form);
    form->SetCaption();
    ShowInArea(*form, isNew);
    if (TContainerListKind<TEntry>::kEditorTakesFocus) form->setFocus();
    return form;
}

template <class TSelf, class TEntry>
TSelf *TFormDesiContainerEditorOf<TSelf, TEntry>::FormOf(const TVsk6AppContext &aContext, const TEntry *aEntry) {
    return qobject_cast<TSelf *>(WindowOf(aContext, aEntry));
}

template <class TSelf, class TEntry> TEntry *TFormDesiContainerEditorOf<TSelf, TEntry>::EntryOfKind() const {
    return jx_cast<TEntry>(Container());
}

template <class TSelf, class TEntry> void TFormDesiContainerEditorOf<TSelf, TEntry>::Aendern() {
    TEntry *entry = EntryOfKind();
    if (!entry || !EditProperties(*this, *entry)) return;
    RaiseChange(TVsk6Change::Pages | TVsk6Change::Appearance);
}

template class TFormDesiContainerEditorOf<TFormSeitenvorlage, TVsk6DesiSeitenVorlage>;
template class TFormDesiContainerEditorOf<TFormDesiObjektGruppe, TVsk6DesiObjektGruppe>;

TFormSeitenvorlage::TFormSeitenvorlage(TVsk6AppContext &aContext, QWidget *aParent)
    : TFormDesiContainerEditorOf(aContext, aParent) {
    setObjectName(QStringLiteral("FormSeitenvorlage"));
    setWindowTitle(QStringLiteral("Seitenvorlage"));
}

void TFormSeitenvorlage::CloseFormFromVsk6Seitenvorlage(const TVsk6AppContext &aContext,
                                                        const TVsk6DesiSeitenVorlage *aTemplate) {
    CloseWindowOf(aContext, aTemplate);
}

TFormDesiObjektGruppe::TFormDesiObjektGruppe(TVsk6AppContext &aContext, QWidget *aParent)
    : TFormDesiContainerEditorOf(aContext, aParent) {
    setObjectName(QStringLiteral("FormDesiObjektGruppe"));
    PMXDesignBoard1->Model().OnPropertyValueChanged = [this](TPmxDesignBoardModel &) {
        jxGuarded(lcApp(), this, [this] { PropertyValueChanged(); });
    };
}

void TFormDesiObjektGruppe::CloseFormFromVsk6Objektgruppe(const TVsk6AppContext &aContext,
                                                          const TVsk6DesiObjektGruppe *aGroup) {
    CloseWindowOf(aContext, aGroup);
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
    auto number = [this](const char *aName) {
        auto *edit = new TNumEdit(this);
        edit->setObjectName(QLatin1String(aName));
        edit->SetDecimals(3);
        return edit;
    };
    EdHeight = number("EdHeight");
    EdWidth = number("EdWidth");
    EdOffsetLeft = number("EdOffsetLeft");
    EdOffsetTop = number("EdOffsetTop");
    EdOffsetLeft->setEnabled(false);
    EdOffsetTop->setEnabled(false);

    auto *sizeBox = new QGroupBox(QStringLiteral("Seitengröße"), this);
    auto *sizeLayout = new QFormLayout(sizeBox);
    sizeLayout->addRow(CbPageSize);
    sizeLayout->addRow(QStringLiteral("Höhe"), EdHeight);
    sizeLayout->addRow(QStringLiteral("Breite"), EdWidth);
    auto *offset = new QGroupBox(QStringLiteral("Offset"), this);
    auto *offsetLayout = new QFormLayout(offset);
    offsetLayout->addRow(QStringLiteral("Links"), EdOffsetLeft);
    offsetLayout->addRow(QStringLiteral("Oben"), EdOffsetTop);
    auto *name = new QFormLayout;
    name->addRow(QStringLiteral("Bezeichnung"), EdName);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(sizeBox);
    layout->addWidget(offset);
    layout->addLayout(OkCancelRow(*this, BtnOK, BtnCancel));
    connect(CbPageSize, &QComboBox::activated, this, jxGuardedSlot(lcApp(), this, [this] { CbPageSizeChange(); }));
}

void TFormSeitenvorlageEigenschaften::LoadFrom(const TVsk6DesiSeitenVorlage &aTemplate) {
    CbPageSize->clear();
    CbPageSize->addItems({QStringLiteral("Eigene Definition"), QStringLiteral("A4 (21cm * 29,7cm)"),
                               QStringLiteral("A5 (14,85cm * 21cm)"), QStringLiteral("A6 (10,5cm * 14,85cm)")});
    EdName->setText(aTemplate.ContainerName());
    EdWidth->SetValue(aTemplate.DrawDrawWidth());
    EdHeight->SetValue(aTemplate.DrawDrawHeight());
    int chosen = 0;
    for (int i = 1; i < CbPageSize->count() && chosen == 0; ++i) {
        const QString text = CbPageSize->itemText(i);
        const int openAt = int(text.indexOf(QLatin1Char('(')));
        const QStringList sides =
            text.mid(openAt + 1, text.indexOf(QLatin1Char(')')) - openAt - 1).split(QLatin1Char('*'));
        auto valueOf = [](QString s) { return SafeStrToFloat(s.remove(QLatin1String("cm")).trimmed()); };
        if (std::abs(valueOf(sides.value(0)) - aTemplate.DrawDrawWidth()) < 1e-11 &&
            std::abs(valueOf(sides.value(1)) - aTemplate.DrawDrawHeight()) < 1e-11)
            chosen = i;
    }
    CbPageSize->setCurrentIndex(chosen);
}

void TFormSeitenvorlageEigenschaften::CbPageSizeChange() {
    const QString text = CbPageSize->currentText();
    const int openAt = int(text.indexOf(QLatin1Char('(')));
    const int closeAt = int(text.indexOf(QLatin1Char(')')));
    if (openAt < 0 || closeAt < openAt) return;
    const QStringList sides = text.mid(openAt + 1, closeAt - openAt - 1).split(QLatin1Char('*'));
    const QString width = NumericCharsOnly(sides.value(0));
    const QString height = NumericCharsOnly(sides.value(1));
    if (width.isEmpty() || height.isEmpty()) return;
    EdWidth->SetValue(SafeStrToFloat(width));
    EdHeight->SetValue(SafeStrToFloat(height));
}

void TFormSeitenvorlageEigenschaften::StoreTo(TVsk6DesiSeitenVorlage &aTemplate) const {
    aTemplate.SetContainerName(EdName->text());
    aTemplate.SetDrawDrawWidth(EdWidth->value());
    aTemplate.SetDrawDrawHeight(EdHeight->value());
}

bool TFormSeitenvorlageEigenschaften::Execute(TVsk6DesiSeitenVorlage &aTemplate, QWidget *aOwner) {
    return EditModally<TFormSeitenvorlageEigenschaften>(aTemplate, aOwner);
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

void TFormDesiObjektGruppeEigenschaften::LoadFrom(const TVsk6DesiObjektGruppe &aGroup) {
    EdName->setText(aGroup.ContainerName());
}

void TFormDesiObjektGruppeEigenschaften::StoreTo(TVsk6DesiObjektGruppe &aGroup) const {
    aGroup.SetContainerName(EdName->text());
}

bool TFormDesiObjektGruppeEigenschaften::Execute(TVsk6DesiObjektGruppe &aGroup, QWidget *aOwner) {
    return EditModally<TFormDesiObjektGruppeEigenschaften>(aGroup, aOwner);
}
