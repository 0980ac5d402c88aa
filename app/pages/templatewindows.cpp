/*
 * Runs the list windows for page templates and object groups, with their editor windows and
 * properties dialogs. One list class serves both kinds: a TKind table of texts and callbacks tells
 * it how to fetch, filter, insert, test and open entries. The row selection is copied into the
 * entries' own marks, which deleting works on, while the current row decides the usage table and
 * the entry to edit. Edits are announced through RaiseChange, and a Pages change arriving at
 * FollowChange refreshes the rows. An editor is looked up by its entry before a new one is made.
 */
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
#include <cmath>

// ---------------------------------------------------------------- model

void TContainerNameModel::SetEntries(std::vector<TCustomVsk6DesiPmxContainer *> aEntries) {
    // The model holds bare pointers, so an entry removed from the document has to leave through a
    // new SetEntries before its row is read again. The reset around the swap makes attached views
    // drop their indexes, selection and current row.
    beginResetModel();
    fEntries = std::move(aEntries);
    endResetModel();
}

// Accepts any row number: -1, which an invalid index reports, and rows past the end give nullptr.
// SelectedEntry relies on this when there is no current row.
TCustomVsk6DesiPmxContainer *TContainerNameModel::Entry(int aRow) const {
    return aRow >= 0 && aRow < int(fEntries.size()) ? fEntries[aRow] : nullptr;
}

void TContainerNameModel::Repaint() {
    // Names are not cached, so announcing rows 0 to rowCount() - 1 is enough to show a rename, and
    // selection and current row survive, unlike after a reset. An empty model has no valid index
    // to announce.
    if (!fEntries.empty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

int TContainerNameModel::rowCount(const QModelIndex &aParent) const {
    // A valid parent is a row of this flat table, and rows have no children; answering the full
    // count there would make it look like an endless tree.
    return aParent.isValid() ? 0 : int(fEntries.size());
}

int TContainerNameModel::columnCount(const QModelIndex &aParent) const { return aParent.isValid() ? 0 : 1; }

QVariant TContainerNameModel::data(const QModelIndex &aIndex, int aRole) const {
    // Only the text is supplied; for other roles the empty value leaves the view to its defaults.
    // The name is read from the entry at each call.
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
    BtnMarkUnused = NamedControl<QPushButton>(this, "BtnMarkUnused", aKind.MarkButton);
    auto *toolRow = new QHBoxLayout;
    toolRow->addWidget(BtnMarkUnused);
    toolRow->addStretch();
    toolRow->addWidget(new QLabel(QStringLiteral("Filter"), this));
    toolRow->addWidget(EdFilter);

    fModel = new TContainerNameModel(aKind.MainColumn, this);
    ListEntries = new QTableView(this);
    ListEntries->setObjectName(QStringLiteral("ListEntries"));
    // setModel gives the view a new selection model, so the connections to selectionModel()
    // further down have to come after it. The column width also needs the model, as the header has
    // no section before.
    ListEntries->setModel(fModel);
    ListEntries->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListEntries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With in-place editing off, a double click is left free to open the editor.
    ListEntries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListEntries->verticalHeader()->hide();
    ListEntries->horizontalHeader()->setStretchLastSection(true);
    ListEntries->setColumnWidth(0, aKind.MainWidth);

    auto *bottom = new QWidget(this);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    LabUsage = new QLabel(aKind.UsageTitle, bottom);
    // Starts without rows; the number of columns follows from the header texts of the kind, so the
    // cells delivered by its Usage callback have to match them in number and order.
    ListUsage = new QTableWidget(0, int(aKind.UsageColumns.size()), bottom);
    ListUsage->setObjectName(QStringLiteral("ListUsage"));
    ListUsage->setHorizontalHeaderLabels(aKind.UsageColumns);
    ListUsage->horizontalHeader()->setStretchLastSection(true);
    ListUsage->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListUsage->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListUsage->verticalHeader()->hide();
    FitUsageColumns();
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
    // Two signals are needed: selectionChanged keeps the marks of all rows in step,
    // currentRowChanged follows the one current row for the usage table. With Ctrl or Shift they
    // can move independently.
    connect(ListEntries->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { SelectionChanged(); }));
    connect(ListEntries->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { ListEntriesClick(); }));
    connect(ListEntries, &QTableView::doubleClicked, this,
            jxGuardedSlot(lcApp(), this, [this](const QModelIndex &aIndex) {
                if (TCustomVsk6DesiPmxContainer *entry = fModel->Entry(aIndex.row()))
                    fKind.OpenEditor(Context(), *entry);
            }));
    // A usage row is used directly as an index into fUsages. This holds as long as the table is
    // not sorted by itself, since FillUsageList writes both in the same order.
    connect(ListUsage, &QTableWidget::cellDoubleClicked, this, jxGuardedSlot(lcApp(), this, [this](int aRow) {
                if (aRow >= 0 && aRow < int(fUsages.size())) OpenUsage(*fUsages[aRow]);
            }));
    // Comes last because filling touches the model, both tables and the usage columns. It also
    // raises a Selection change while the window is still being constructed.
    Filter();
}

TFormDesiContainerList::~TFormDesiContainerList() = default;

TCustomVsk6DesiPmxContainerList *TFormDesiContainerList::List() const { return fKind.List(Context().Root()); }

// Starts afresh for the current filter text: marks removed, rows replaced, nothing selected and no
// current row. Without a list the table becomes empty.
void TFormDesiContainerList::Filter() {
    TCustomVsk6DesiPmxContainerList *list = List();
    // Marks are cleared for the whole list, not just for the visible rows. An entry the new filter
    // hides could otherwise stay marked without the user seeing it.
    if (list) list->MarkierungAlleEntfernen();
    // While fSyncing is set, SelectionChanged returns at once, so it does not write marks during
    // the swap of the rows.
    fSyncing = true;
    fModel->SetEntries(list ? fKind.Filtered(Context().Root(), EdFilter->text())
                            : std::vector<TCustomVsk6DesiPmxContainer *>());
    ListEntries->selectionModel()->clear();
    fSyncing = false;
    // Called directly so that the usage table is emptied even if no signal reports the lost
    // current row.
    ListEntriesClick();
}

// Gentler than Filter: if the filter still yields the same entries in the same order, the rows are
// just redrawn and selection and marks stay. An added, removed or moved entry, or a rename that
// changes the match, leads to a full Filter.
void TFormDesiContainerList::RefreshRows() {
    // The test for a missing list has to stand first, because the Filtered callbacks call a method
    // on the list without checking it. The comparison looks at the pointers alone, so it does not
    // touch entries that are gone.
    if (!List() || fModel->Entries() != fKind.Filtered(Context().Root(), EdFilter->text()))
        Filter();
    else
        fModel->Repaint();
}

// Copies the selection into the marks, row by row. With rows 1 and 3 of four selected, the marks
// become false, true, false, true; deselected rows are thereby unmarked as well.
void TFormDesiContainerList::SelectionChanged() {
    if (fSyncing) return;
    const QItemSelectionModel *selection = ListEntries->selectionModel();
    for (int row = 0; row < fModel->rowCount(); ++row)
        fModel->Entry(row)->SetMarkiert(selection->isRowSelected(row, QModelIndex()));
}

// The entry of the current row, which need not be selected or marked: after a multiple selection
// it is the row the keyboard or mouse went to last. nullptr when there is no current row.
TCustomVsk6DesiPmxContainer *TFormDesiContainerList::SelectedEntry() const {
    return fModel->Entry(ListEntries->selectionModel()->currentIndex().row());
}

QString TFormDesiContainerList::SelectedEntryName() const {
    const TCustomVsk6DesiPmxContainer *entry = SelectedEntry();
    // An empty name stands for no current entry.
    return entry ? entry->ContainerName() : QString();
}

TCustomVsk6DesiPmxContainer *TFormDesiContainerList::EntryFromIndex(int aIndex) const { return fModel->Entry(aIndex); }

// Looks at the rows of the model, so an entry hidden by the filter is not returned even if it
// carries a mark. The order is that of the rows.
std::vector<TCustomVsk6DesiPmxContainer *> TFormDesiContainerList::MarkedEntries() const {
    std::vector<TCustomVsk6DesiPmxContainer *> entries;
    for (TCustomVsk6DesiPmxContainer *entry : fModel->Entries())
        if (entry->Markiert()) entries.push_back(entry);
    return entries;
}

// True if at least one marked entry could be deleted. A mixture of used and unused entries is
// enough, as Loeschen skips the used ones.
bool TFormDesiContainerList::UnusedMarked() const {
    const auto entries = MarkedEntries();
    return std::any_of(entries.begin(), entries.end(), [this](auto *e) { return !fKind.Used(*e); });
}

// Works the other way round from SelectionChanged: the marks are set first and the selection is
// made to match. Used entries lose their mark, so an earlier choice is replaced, not extended.
void TFormDesiContainerList::MarkUnused() {
    QItemSelection selection;
    for (int row = 0; row < fModel->rowCount(); ++row) {
        TCustomVsk6DesiPmxContainer *entry = fModel->Entry(row);
        const bool unused = !fKind.Used(*entry);
        entry->SetMarkiert(unused);
        // Each unused row is added as a range of its own and the whole is applied in one step.
        // With rows 0 and 2 unused, the selection holds the ranges 0-0 and 2-2.
        if (unused) selection.select(fModel->index(row, 0), fModel->index(row, 0));
    }
    // The marks are right already, so SelectionChanged is held off. ClearAndSelect also drops rows
    // selected before.
    fSyncing = true;
    ListEntries->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    fSyncing = false;
    fModel->Repaint();
    // Raised here because the guarded handler does nothing and the select call leaves the current
    // row where it was.
    RaiseChange(TVsk6Change::Selection);
}

// The usage table is filled before the change is raised, so listeners meet a window that already
// fits the new current row.
void TFormDesiContainerList::ListEntriesClick() {
    FillUsageList();
    RaiseChange(TVsk6Change::Selection);
}

void TFormDesiContainerList::FollowChange(TVsk6ChangeKinds aKinds) {
    // Selection and Appearance alone leave the rows as they are. This also keeps the Selection
    // change raised by Filter from causing another refresh.
    if (Touches(aKinds, TVsk6Change::Pages)) RefreshRows();
}

// Rebuilds the table for the current row. The Usage callback appends to fUsages and cells in
// pairs, so row n of the table belongs to fUsages[n], which a double click relies on.
void TFormDesiContainerList::FillUsageList() {
    // Emptied first, because the callback only appends, and without a current entry it is not
    // called at all: the table then gets zero rows.
    fUsages.clear();
    std::vector<QStringList> cells;
    if (TCustomVsk6DesiPmxContainer *entry = SelectedEntry()) fKind.Usage(*entry, fUsages, cells);
    // Set before the cells are written, since setItem ignores a row outside the table. The table
    // owns the items and deletes those it replaces or cuts off.
    ListUsage->setRowCount(int(cells.size()));
    for (int row = 0; row < int(cells.size()); ++row)
        for (int col = 0; col < cells[row].size(); ++col)
            ListUsage->setItem(row, col, new QTableWidgetItem(cells[row][col]));
    FitUsageColumns();
}

// The widths come from the kind, one value per usage column. Called after each filling and once in
// the constructor for the empty table.
void TFormDesiContainerList::FitUsageColumns() { ColumnsFitContents(*ListUsage, fKind.UsageWidths); }

// Picks the window by the actual type of the container. A container of none of the three types
// opens nothing.
void TFormDesiContainerList::OpenUsage(TCustomVsk6DesiPmxContainer &aContainer) {
    TVsk6AppContext &context = Context();
    if (auto *page = jx_cast<TVsk6DesiSeite>(&aContainer))
        TFormDesiSeite::Execute(context, page);
    else if (auto *pageTemplate = jx_cast<TVsk6DesiSeitenVorlage>(&aContainer))
        TFormSeitenvorlage::Execute(context, pageTemplate);
    else if (auto *group = jx_cast<TVsk6DesiObjektGruppe>(&aContainer))
        TFormDesiObjektGruppe::Execute(context, group);
}

// The set is built anew at each call. Editing and copying ask for a current row, deleting for a
// marked entry that is unused, and pasting for a list that accepts the clipboard.
void TFormDesiContainerList::HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) {
    aButtons = {hfdbNeu};
    if (SelectedEntry()) {
        aButtons.Include(hfdbAendern);
        aButtons.Include(hfdbcopy);
    }
    if (UnusedMarked()) aButtons.Include(hfdbloeschen);
    if (List() && List()->IsClipboardAvaliable()) aButtons.Include(hfdbPaste);
}

// The entry is inserted before its dialog opens, because the dialog edits an existing object.
// Cancelling therefore has to take it out again.
void TFormDesiContainerList::Neu() {
    TCustomVsk6DesiPmxContainerList *list = List();
    if (!list) return;
    TCustomVsk6DesiPmxContainer *entry = fKind.Insert(Context().Root(), fKind.Proposal);
    if (!fKind.EditProperties(*entry, this)) {
        // Not yet a row: the list is as it was.
        list->DeleteByObject(entry);
        return;
    }
    // The editor opens before the rows are renewed. If the filter text does not match the new
    // name, the entry has no row but its window is open.
    fKind.OpenEditor(Context(), *entry);
    Filter();
    RaiseChange(TVsk6Change::Pages);
}

// Cancelling the dialog changes and announces nothing. After OK the rows are redrawn for a new
// name, and the change carries the entry as its subject.
void TFormDesiContainerList::Aendern() {
    TCustomVsk6DesiPmxContainer *entry = SelectedEntry();
    if (!entry || !fKind.EditProperties(*entry, this)) return;
    fModel->Repaint();
    RaiseChange(TVsk6Change::Pages | TVsk6Change::Appearance, TVsk6Subjects().Container(entry));
}

// Deletes the marked entries that are unused and keeps the others. With three marked and one of
// them used, two go, one stays, and the notice follows at the end.
void TFormDesiContainerList::Loeschen() {
    TCustomVsk6DesiPmxContainerList *list = List();
    // A separate copy of the pointers, so the loop does not depend on the list it shortens.
    const auto entries = MarkedEntries();
    if (!list || MsgYesNoOwner(this, fKind.DeleteQuestion) != mrYes) return;
    const TVsk6BusyScope busy(this);
    bool kept = false;
    for (TCustomVsk6DesiPmxContainer *entry : entries) {
        // Tested again for each entry, because the button is enabled as soon as a single marked
        // entry is unused.
        if (fKind.Used(*entry)) {
            kept = true;
            continue;
        }
        // The editor window has to go before its entry; otherwise it would go on showing a
        // container that is no longer in the list.
        TFormDesiContainerEditor::CloseWindowOf(Context(), entry);
        list->DeleteByObject(entry);
    }
    // Until this call the model still holds the pointers of the removed entries. It also takes the
    // marks off the entries that were kept.
    Filter();
    RaiseChange(TVsk6Change::Pages);
    if (kept) MsgNoticeOwner(this, fKind.KeptMessage);
}

void TFormDesiContainerList::SaveToClipBoard() {
    if (TCustomVsk6DesiPmxContainerList *list = List()) CopyMarkedToClipboard(*this, *list);
}

// Pasted entries get their rows before the Pages change is raised. Filter clears selection and
// marks, so the new entries do not come up selected.
void TFormDesiContainerList::LoadFromClipBoard() {
    if (TCustomVsk6DesiPmxContainerList *list = List()) {
        list->LoadFromClipBoard();
        Filter();
        RaiseChange(TVsk6Change::Pages);
    }
}

// ---- the two kinds

namespace {

// The entries of the list of type T whose name holds the filter text.
template <class T, class L>
std::vector<TCustomVsk6DesiPmxContainer *> FilteredOf(L *aList,
                                                      void (L::*aFill)(std::vector<T *> &, const QString &) const,
                                                      const QString &aFilter) {
    // The fill method is passed as a member pointer, so one template serves both lists. It is
    // called on aList unchecked: callers make sure that the list exists.
    std::vector<T *> entries;
    (aList->*aFill)(entries, aFilter);
    // Picks the range constructor, which converts each T pointer to the base pointer. The order of
    // the fill method is kept.
    return {entries.begin(), entries.end()};
}

// The usage cells of a page showing a template: name, page number, its suffix.
void TemplateUsage(const TCustomVsk6DesiPmxContainer &aEntry, std::vector<TCustomVsk6DesiPmxContainer *> &aUsers,
                   std::vector<QStringList> &aCells) {
    const auto *pageTemplate = jx_cast<const TVsk6DesiSeitenVorlage>(&aEntry);
    // An entry of another type adds nothing, and the usage table stays empty.
    if (!pageTemplate) return;
    std::vector<TVsk6DesiSeite *> pages;
    pageTemplate->FillSeitenlisteWhereSeitenvorlageIsUsed(pages);
    for (TVsk6DesiSeite *page : pages) {
        // User and cells are appended together, one pair per page, so both vectors keep the same
        // length.
        aUsers.push_back(page);
        aCells.push_back({page->ContainerName(), page->Seitennummer(), page->SeitennummerZusatz()});
    }
}

// The usage cells of a container showing a group: kind, page number (pages
// only), name, and the name of the last of its group items showing the group
// ("XXX" for none).
void GroupUsage(const TCustomVsk6DesiPmxContainer &aEntry, std::vector<TCustomVsk6DesiPmxContainer *> &aUsers,
                std::vector<QStringList> &aCells) {
    const auto *group = jx_cast<const TVsk6DesiObjektGruppe>(&aEntry);
    if (!group) return;
    std::vector<TCustomVsk6DesiPmxContainer *> users;
    group->FillSeitenlisteWhereObjectGruppeIsUsed(users);
    for (TCustomVsk6DesiPmxContainer *user : users) {
        // Null for anything but a page; it decides both the kind text and whether a page number is
        // shown.
        const auto *page = jx_cast<const TVsk6DesiSeite>(user);
        const QString kind = page                                          ? QStringLiteral("Seite")
                             : jx_cast<const TVsk6DesiSeitenVorlage>(user) ? QStringLiteral("Seitenvorlage")
                                                                           : QStringLiteral("Object");
        // Stays if the container is reported as a user but none of the items in its own list names
        // the group.
        QString element = QStringLiteral("XXX");
        const auto &items = user->Itemlist();
        // Runs from the back, so the first hit is the last item in the list. With items A and B
        // showing "Logo" and "LOGO", the group "Logo" yields B, as case is ignored.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (auto *item = jx_cast<TPmxDIObjektGruppe>(*it);
                item && item->ObjektGruppeName().compare(group->ContainerName(), Qt::CaseInsensitive) == 0) {
                element = item->Name();
                break;
            }
        aUsers.push_back(user);
        aCells.push_back({kind, page ? page->Seitennummer() : QString(), user->ContainerName(), element});
    }
}

// The table is built at the first call and then shared by reference. The fields have to be written
// in the order in which TKind declares them, as designated initializers demand.
const TFormDesiContainerList::TKind &TemplateListKind() {
    using L = TVsk6DesiSeitenVorlagenListe;
    using T = TVsk6DesiSeitenVorlage;
    static const TFormDesiContainerList::TKind kind{
        .ObjectName = QStringLiteral("FormSeitenvorlagenListe"),
        .Caption = QStringLiteral("Seitenvorlagen"),
        .MainColumn = QStringLiteral("Vorlagenname"),
        .MainWidth = 300,
        .UsageTitle = QStringLiteral("Verwendet in folgenden Seiten"),
        .UsageColumns = {QStringLiteral("Name"), QStringLiteral("Seite"), QStringLiteral("Seitennummer Zusatz")},
        .UsageWidths = {100, 100, 100},
        .MarkButton = QStringLiteral("Unbenutzte Seitenvorlagen markieren"),
        .Proposal = QStringLiteral("Neue Seitenvorlage"),
        .DeleteQuestion = QStringLiteral("Sollen die markierten Seitenvorlagen gelöscht werden?"),
        .KeptMessage = QStringLiteral(
            "Einige Seitenvorlagen werden in Seiten verwendet und konnten daher nicht gelöscht werden."),
        .List = [](TVsk6DesignerBaseObject &aDocument) -> TCustomVsk6DesiPmxContainerList * {
            // Can be null, and this is the callback the window asks before it uses Filtered or
            // Insert, which call the list directly.
            return aDocument.SeitenVorlagenListe();
        },
        .Filtered = [](TVsk6DesignerBaseObject &aDocument, const QString &aFilter) {
            return FilteredOf<T, L>(aDocument.SeitenVorlagenListe(), &L::FillToSeitenVorlagenListeSimple, aFilter);
        },
        .Insert = [](TVsk6DesignerBaseObject &aDocument, const QString &aProposal) -> TCustomVsk6DesiPmxContainer * {
            return aDocument.SeitenVorlagenListe()->SeitenVorlageEinfuegen(aProposal);
        },
        .Used = [](const TCustomVsk6DesiPmxContainer &aEntry) {
            const auto *entry = jx_cast<const T>(&aEntry);
            // An entry of another type counts as unused.
            return entry && entry->UsedInPages();
        },
        .Usage = TemplateUsage,
        .OpenEditor = [](TVsk6AppContext &aContext, TCustomVsk6DesiPmxContainer &aEntry) {
            // A failed cast passes nullptr on, for which ShowEditor opens no window.
            TFormSeitenvorlage::Execute(aContext, jx_cast<T>(&aEntry));
        },
        .EditProperties = [](TCustomVsk6DesiPmxContainer &aEntry, QWidget *aOwner) {
            auto *entry = jx_cast<T>(&aEntry);
            // False for a cancelled dialog and for an entry of another type alike; in both cases
            // the caller announces nothing.
            return entry && TFormSeitenvorlageEigenschaften::Execute(*entry, aOwner);
        },
    };
    return kind;
}

// Counterpart of TemplateListKind with the same null rules. It has four usage columns, so
// UsageWidths holds four values and GroupUsage delivers four cells per row.
const TFormDesiContainerList::TKind &GroupListKind() {
    using L = TVsk6DesiObjektGruppeListe;
    using T = TVsk6DesiObjektGruppe;
    static const TFormDesiContainerList::TKind kind{
        .ObjectName = QStringLiteral("FormDesiObjektGruppenListe"),
        .Caption = QStringLiteral("Objektliste"),
        .MainColumn = QStringLiteral("Objektname"),
        .MainWidth = 250,
        .UsageTitle = QStringLiteral("Enthalten in folgenden Seiten / Seitenvorlagen"),
        .UsageColumns = {QStringLiteral("Typ"), QStringLiteral("Seite"), QStringLiteral("Name"),
                         QStringLiteral("Element-Name")},
        .UsageWidths = {80, 80, 200, 80},
        .MarkButton = QStringLiteral("Unbenutzte Objekte markieren"),
        .Proposal = QStringLiteral("Objekt-Gruppe"),
        .DeleteQuestion = QStringLiteral("Sollen die markierten Objekte gelöscht werden?"),
        .KeptMessage =
            QStringLiteral("Einige Objekte werden in Seiten verwendet und konnten daher nicht gelöscht werden."),
        .List = [](TVsk6DesignerBaseObject &aDocument) -> TCustomVsk6DesiPmxContainerList * {
            return aDocument.PmxObjektGruppeListe();
        },
        .Filtered = [](TVsk6DesignerBaseObject &aDocument, const QString &aFilter) {
            return FilteredOf<T, L>(aDocument.PmxObjektGruppeListe(), &L::FillToObjektGruppeListeSimple, aFilter);
        },
        .Insert = [](TVsk6DesignerBaseObject &aDocument, const QString &aProposal) -> TCustomVsk6DesiPmxContainer * {
            return aDocument.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(aProposal);
        },
        .Used = [](const TCustomVsk6DesiPmxContainer &aEntry) {
            const auto *entry = jx_cast<const T>(&aEntry);
            // Asks the group itself, while the usage table is filled by a separate search in
            // GroupUsage.
            return entry && entry->UsedInPages();
        },
        .Usage = GroupUsage,
        .OpenEditor = [](TVsk6AppContext &aContext, TCustomVsk6DesiPmxContainer &aEntry) {
            TFormDesiObjektGruppe::Execute(aContext, jx_cast<T>(&aEntry));
        },
        .EditProperties = [](TCustomVsk6DesiPmxContainer &aEntry, QWidget *aOwner) {
            auto *entry = jx_cast<T>(&aEntry);
            return entry && TFormDesiObjektGruppeEigenschaften::Execute(*entry, aOwner);
        },
    };
    return kind;
}

} // namespace

TFormSeitenvorlagenListe::TFormSeitenvorlagenListe(TVsk6AppContext &aContext, QWidget *aParent)
    : TVsk6SingleWindow(aContext, TemplateListKind(), aParent) {}

// Typed view of the current row: nullptr without a current row.
TVsk6DesiSeitenVorlage *TFormSeitenvorlagenListe::SelectedSeitenvorlage() const {
    return jx_cast<TVsk6DesiSeitenVorlage>(SelectedEntry());
}

TVsk6DesiSeitenVorlage *TFormSeitenvorlagenListe::SeitenvorlageFromIndex(int aIndex) const {
    return jx_cast<TVsk6DesiSeitenVorlage>(EntryFromIndex(aIndex));
}

TFormDesiObjektGruppenListe::TFormDesiObjektGruppenListe(TVsk6AppContext &aContext, QWidget *aParent)
    : TVsk6SingleWindow(aContext, GroupListKind(), aParent) {}

TFormDesiObjektGruppenListe *TFormDesiObjektGruppenListe::Execute(TVsk6AppContext &aContext) {
    return TVsk6SingleWindow::Execute(aContext);
}

TVsk6DesiObjektGruppe *TFormDesiObjektGruppenListe::SelectedObjektGruppe() const {
    return jx_cast<TVsk6DesiObjektGruppe>(SelectedEntry());
}

// The index is a row of the filtered table, not a position in the document's list. Out of range
// gives nullptr.
TVsk6DesiObjektGruppe *TFormDesiObjektGruppenListe::ObjektGruppeFromIndex(int aIndex) const {
    return jx_cast<TVsk6DesiObjektGruppe>(EntryFromIndex(aIndex));
}

// ---------------------------------------------------------------- editor windows

namespace {

// The open window of the entry, else a new one, showing the entry; nullptr
// for no entry and without main window.
template <class TEditor, class TEntry> TEditor *ShowEditor(TVsk6AppContext &aContext, TEntry *aEntry) {
    TVsk6MainWindowLink *main = aContext.MainWindow();
    // Checked before any window is made, so a failed call leaves no half-built editor behind.
    if (!aEntry || !main || !main->MdiArea()) return nullptr;
    // A window of another class fails the cast and counts as none. isNew is passed on, because
    // ShowInArea treats a new window differently from one brought forward.
    auto *form = qobject_cast<TEditor *>(TVsk6ContainerWindow::WindowOf(aContext, aEntry));
    const bool isNew = !form;
    if (isNew) form = new TEditor(aContext);
    form->ShowContainer(*aEntry, isNew);
    return form;
}

} // namespace

TFormDesiContainerEditor::TFormDesiContainerEditor(TVsk6AppContext &aContext, QWidget *aParent)
    : TVsk6ContainerWindow(aContext, aParent) {
    // The board has no size of its own: the editor opens large enough to work in.
    resize(800, 600);
    FillWith(*this, PMXDesignBoard1);
}

// Used for both new and reopened windows. The entry is loaded only if the window does not show it
// yet, so bringing it forward leaves the board as it is.
void TFormDesiContainerEditor::ShowContainer(TCustomVsk6DesiPmxContainer &aEntry, bool aNew) {
    TPmxDesignBoardModel &board = PMXDesignBoard1->Model();
    // A new window is drawn once, as it has its size; one brought forward is not drawn.
    board.InRefreshBracketWhenAsked([&] {
        // Connects the board to the shared property window, if the main window has one, before the
        // entry is set and shown.
        if (TVsk6MainWindowLink *main = MainWindow())
            if (TFormPMXProperties *properties = main->PMXProperties()) board.SetPmxProperties(properties);
        if (Container() != &aEntry) {
            // Has to precede ShowEntry, whose overrides work on the board with the container in
            // place.
            SetContainer(&aEntry);
            ShowEntry();
        }
        // Done for a known entry too, as its name may have changed since the window was last
        // shown.
        SetCaption();
        ShowInArea(*this, aNew);
    });
}

// EditProperties is the derived window's dialog; false means cancelled, and nothing is announced.
// The container goes along as subject, so listeners can tell which entry changed.
void TFormDesiContainerEditor::Aendern() {
    if (!Container() || !EditProperties()) return;
    RaiseChange(TVsk6Change::Pages | TVsk6Change::Appearance, TVsk6Subjects().Container(Container()));
}

TFormSeitenvorlage::TFormSeitenvorlage(TVsk6AppContext &aContext, QWidget *aParent)
    : TFormDesiContainerEditor(aContext, aParent) {
    setObjectName(QStringLiteral("FormSeitenvorlage"));
    setWindowTitle(QStringLiteral("Seitenvorlage"));
}

TFormSeitenvorlage *TFormSeitenvorlage::Execute(TVsk6AppContext &aContext, TVsk6DesiSeitenVorlage *aTemplate) {
    return ShowEditor<TFormSeitenvorlage>(aContext, aTemplate);
}

TFormSeitenvorlage *TFormSeitenvorlage::FormSeitenvorlageFromVsk6Seitenvorlage(const TVsk6AppContext &aContext,
                                                                             const TVsk6DesiSeitenVorlage *aTemplate) {
    // The window found may be of another class or missing; both give nullptr.
    return qobject_cast<TFormSeitenvorlage *>(WindowOf(aContext, aTemplate));
}

void TFormSeitenvorlage::CloseFormFromVsk6Seitenvorlage(const TVsk6AppContext &aContext,
                                                        const TVsk6DesiSeitenVorlage *aTemplate) {
    CloseWindowOf(aContext, aTemplate);
}

TVsk6DesiSeitenVorlage *TFormSeitenvorlage::FVsk6DesignerSeitenVorlage() const {
    return jx_cast<TVsk6DesiSeitenVorlage>(Container());
}

// The size of a template is set in its properties dialog, so nothing is measured here, in contrast
// to the group editor, which derives it from the items.
void TFormSeitenvorlage::ShowEntry() {
    PMXDesignBoard1->Model().RefreshCacheBmp();
    PMXDesignBoard1->Model().DesignboardAjust();
}

bool TFormSeitenvorlage::EditProperties() {
    TVsk6DesiSeitenVorlage *pageTemplate = FVsk6DesignerSeitenVorlage();
    return pageTemplate && TFormSeitenvorlageEigenschaften::Execute(*pageTemplate, this);
}

TFormDesiObjektGruppe::TFormDesiObjektGruppe(TVsk6AppContext &aContext, QWidget *aParent)
    : TFormDesiContainerEditor(aContext, aParent) {
    setObjectName(QStringLiteral("FormDesiObjektGruppe"));
    // Changes made through the board reach this window by a callback instead of a signal. The
    // assignment replaces a handler set before, so the board has one receiver at a time.
    PMXDesignBoard1->Model().OnPropertyValueChanged = [this](TPmxDesignBoardModel &) {
        jxGuarded(lcApp(), this, [this] { PropertyValueChanged(); });
    };
}

// Unlike the template editor, this one takes the focus after showing, whether the window is new or
// was brought forward.
TFormDesiObjektGruppe *TFormDesiObjektGruppe::Execute(TVsk6AppContext &aContext, TVsk6DesiObjektGruppe *aGroup) {
    TFormDesiObjektGruppe *form = ShowEditor<TFormDesiObjektGruppe>(aContext, aGroup);
    if (!form) return nullptr;
    form->setFocus();
    return form;
}

TFormDesiObjektGruppe *TFormDesiObjektGruppe::FormObjektgruppeFromVsk6objektgruppe(const TVsk6AppContext &aContext,
                                                                                 const TVsk6DesiObjektGruppe *aGroup) {
    return qobject_cast<TFormDesiObjektGruppe *>(WindowOf(aContext, aGroup));
}

void TFormDesiObjektGruppe::CloseFormFromVsk6Objektgruppe(const TVsk6AppContext &aContext,
                                                          const TVsk6DesiObjektGruppe *aGroup) {
    CloseWindowOf(aContext, aGroup);
}

TVsk6DesiObjektGruppe *TFormDesiObjektGruppe::ObjektGruppe() const {
    return jx_cast<TVsk6DesiObjektGruppe>(Container());
}

void TFormDesiObjektGruppe::ShowEntry() {
    // Comes first: it fits the drawing size to the items, and the cached picture is refreshed
    // after that. The other order would refresh it with the former size.
    PropertyValueChanged();
    PMXDesignBoard1->Model().RefreshCacheBmp();
}

bool TFormDesiObjektGruppe::EditProperties() {
    TVsk6DesiObjektGruppe *group = ObjektGruppe();
    return group && TFormDesiObjektGruppeEigenschaften::Execute(*group, this);
}

// A moved or resized item can change the extent of the group, so the size is set again after each
// property change. Listeners hear of it as a Selection change, not as a Pages change.
void TFormDesiObjektGruppe::PropertyValueChanged() {
    PMXDesignBoard1->Model().SetDrawHeigthWidthToMaxItemPos();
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
    // The four number fields differ only in their object names and are shown with three decimals.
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
    // The offsets are for display only: LoadFrom does not fill them and StoreTo does not read
    // them.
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
    // Needs BtnOK, which OkCancelRow has filled in one line earlier, and both size fields.
    fPageSize = new TVsk6PageSizeFields(*this, BtnOK, EdWidth, EdHeight);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. LoadFrom can
    // therefore preselect a format without the fields being overwritten.
    connect(CbPageSize, &QComboBox::activated, this, jxGuardedSlot(lcApp(), this, [this] { CbPageSizeChange(); }));
}

// Fills the fields and finds the format that fits the stored size. The format itself is not
// stored, so it is worked out anew from width and height each time.
void TFormSeitenvorlageEigenschaften::LoadFrom(const TVsk6DesiSeitenVorlage &aTemplate) {
    CbPageSize->clear();
    CbPageSize->addItems({QStringLiteral("Eigene Definition"), QStringLiteral("A4 (21cm * 29,7cm)"),
                               QStringLiteral("A5 (14,85cm * 21cm)"), QStringLiteral("A6 (10,5cm * 14,85cm)")});
    EdName->setText(aTemplate.ContainerName());
    fPageSize->Load(aTemplate.DrawDrawWidth(), aTemplate.DrawDrawHeight());
    int chosen = 0;
    // Starts at 1, as entry 0 has no size in brackets and serves as the answer when nothing fits.
    // The loop ends at the first hit.
    for (int i = 1; i < CbPageSize->count() && chosen == 0; ++i) {
        const QString text = CbPageSize->itemText(i);
        const int openAt = int(text.indexOf(QLatin1Char('(')));
        // For "A4 (21cm * 29,7cm)" the brackets are at 3 and 17, so mid(4, 13) gives "21cm *
        // 29,7cm", which splits into "21cm " and " 29,7cm".
        const QStringList sides =
            text.mid(openAt + 1, text.indexOf(QLatin1Char(')')) - openAt - 1).split(QLatin1Char('*'));
        auto valueOf = [](QString s) { return SafeStrToFloat(s.remove(QLatin1String("cm")).trimmed()); };
        // The first number is compared with the width, the second with the height. A template of
        // 21 by 29.7 selects entry 1; turned to 29.7 by 21 it stays at 0. The tiny tolerance
        // absorbs rounding, not real differences in size.
        if (std::abs(valueOf(sides.value(0)) - aTemplate.DrawDrawWidth()) < 1e-11 &&
            std::abs(valueOf(sides.value(1)) - aTemplate.DrawDrawHeight()) < 1e-11)
            chosen = i;
    }
    CbPageSize->setCurrentIndex(chosen);
}

// Copies the size in the chosen text into the two fields. The numbers are taken from the visible
// text, so its form "(width * height)" has to be kept when entries are changed or added.
void TFormSeitenvorlageEigenschaften::CbPageSizeChange() {
    const QString text = CbPageSize->currentText();
    const int openAt = int(text.indexOf(QLatin1Char('(')));
    const int closeAt = int(text.indexOf(QLatin1Char(')')));
    // Ends here for "Eigene Definition", which has no brackets: indexOf gives -1 and the typed
    // sizes stay.
    if (openAt < 0 || closeAt < openAt) return;
    const QStringList sides = text.mid(openAt + 1, closeAt - openAt - 1).split(QLatin1Char('*'));
    // value() returns an empty string if a part is missing, where operator[] would fail. For A5
    // the parts are "14,85cm " and " 21cm".
    const QString width = NumericCharsOnly(sides.value(0));
    const QString height = NumericCharsOnly(sides.value(1));
    // Both sides are checked before either field is written, so the size is not changed by half.
    if (width.isEmpty() || height.isEmpty()) return;
    EdWidth->SetValue(SafeStrToFloat(width));
    EdHeight->SetValue(SafeStrToFloat(height));
}

// Takes the size from fPageSize, the same helper that loaded it, and not from the edit fields
// themselves. Format choice and offsets are left out.
void TFormSeitenvorlageEigenschaften::StoreTo(TVsk6DesiSeitenVorlage &aTemplate) const {
    aTemplate.SetContainerName(EdName->text());
    aTemplate.SetDrawDrawWidth(fPageSize->Width());
    aTemplate.SetDrawDrawHeight(fPageSize->Height());
}

// The callers take true as confirmed and then announce the change; false leaves the entry
// unannounced.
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

// A group has only its name to edit here; its size follows from its items in the group editor.
void TFormDesiObjektGruppeEigenschaften::LoadFrom(const TVsk6DesiObjektGruppe &aGroup) {
    EdName->setText(aGroup.ContainerName());
}

void TFormDesiObjektGruppeEigenschaften::StoreTo(TVsk6DesiObjektGruppe &aGroup) const {
    // The text is passed on as typed, without trimming or a check for an empty name at this point.
    aGroup.SetContainerName(EdName->text());
}

bool TFormDesiObjektGruppeEigenschaften::Execute(TVsk6DesiObjektGruppe &aGroup, QWidget *aOwner) {
    return EditModally<TFormDesiObjektGruppeEigenschaften>(aGroup, aOwner);
}
