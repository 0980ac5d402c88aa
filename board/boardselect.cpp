// The board's selection: replacing, extending and reading it, the selectable
// classes, and handing it to the container's anchor display.

#include "board/boardmodel.h"

#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <QSet>

// Prunes the shared list against the current container before handing it out, so code here goes
// through this method instead of the field. It is const because the reading methods need it too.
// The returned reference is the list itself: adding or removing through it changes the board's
// selection.
TPmxBoardSelection &TPmxDesignBoardModel::Selection() const {
    fDragFrameDrawitemlist.Prune(fPmxContainer);
    return fDragFrameDrawitemlist;
}

// Replaces the selection. With ExactName at most one item is taken; otherwise each item whose name
// contains the text, case-sensitively: "Text" takes "Text1" and "MyText" but not "text2", and an
// empty name takes all. Without a match the selection ends up empty, and this is still announced.
void TPmxDesignBoardModel::SelectDrawItem(const QString &DrawItemName, bool ExactName, bool aOnlySelectableItems,
                                          bool aOnlyVisiblLayerItems) {
    HideDragFrames();
    TPmxBoardSelection &selection = Selection();
    selection.Clear();
    fFirstSelectedDrawitem.Clear();
    TPmxContainer *container = fPmxContainer;
    // Dereferences the container when the layer filter is on, so it may be called only in the
    // branches below that have checked it.
    auto layerShown = [&](const TPmxDrawItem *item) {
        return !aOnlyVisiblLayerItems || container->EnabledLayer(item->LayerNr());
    };
    if (container && ExactName) {
        TPmxDrawItem *item = container->DrawItemByName(DrawItemName);
        if (item && layerShown(item)) {
            selection.Add(item);
            fFirstSelectedDrawitem = TPmxItemRef(item);
        }
    } else if (container) {
        for (TPmxDrawItem *item : container->Itemlist()) {
            if (!layerShown(item)) continue;
            if (!DrawItemName.isEmpty() && !item->Name().contains(DrawItemName, Qt::CaseSensitive)) continue;
            selection.Add(item);
            if (!fFirstSelectedDrawitem.Get(container)) fFirstSelectedDrawitem = TPmxItemRef(item);
        }
    }
    // Filters before the anchor data and drag frames are refreshed, so both are built from the
    // reduced selection.
    if (aOnlySelectableItems) DeleteItemFromDragframeDrawitemlistExceptTPmxDITypeName();
    RefreshPositionAnchorData(true);
    ShowDragFrames();
    NotifyDrawItemFieldNamesChanged();
}

// Walks the container and not the name list: names without an item are passed over, and the first
// selected item is the earliest in the container. With items A, B and the names B, A, that is A.
void TPmxDesignBoardModel::SelectDrawItems(const TStringList &DrawItemNameList) {
    HideDragFrames();
    TPmxBoardSelection &selection = Selection();
    selection.Clear();
    fFirstSelectedDrawitem.Clear();
    if (fPmxContainer)
        for (TPmxDrawItem *item : fPmxContainer->Itemlist()) {
            if (DrawItemNameList.IndexOf(item->Name()) < 0) continue;
            selection.Add(item);
            if (!fFirstSelectedDrawitem.Get(fPmxContainer)) fFirstSelectedDrawitem = TPmxItemRef(item);
        }
    RefreshPositionAnchorData(true);
    ShowDragFrames();
    NotifyDrawItemFieldNamesChanged();
}

void TPmxDesignBoardModel::UnSelectAllDrawItems() {
    HideDragFrames();
    Selection().Clear();
    fFirstSelectedDrawitem.Clear();
    ShowDragFrames();
    NotifyDrawItemFieldNamesChanged();
}

// Exchanges the list only. Drag frames, anchor data, the first selected item and notifications are
// left to the caller.
void TPmxDesignBoardModel::SetDragFrameDrawItemList(const QList<TPmxDrawItem *> &aDrawItems) {
    TPmxBoardSelection &selection = Selection();
    selection.Clear();
    for (TPmxDrawItem *item : aDrawItems) selection.Add(item);
}

// Takes the items from the objects attached to the strings, as DragFrameDrawItemListToStrings
// stores them; the names are not looked at.
void TPmxDesignBoardModel::SetDragFrameDrawItemList(const TStringList &aStrings) {
    TPmxBoardSelection &selection = Selection();
    selection.Clear();
    for (int i = 0; i < aStrings.Count(); ++i) {
        TObject *object = aStrings.Objects(i);
        // The static_cast below verifies nothing itself, so the class is checked first.
        CheckClassType(object, TPmxDrawItem::StaticClass(), QStringLiteral("TPMXDesignBoard.SetDragFrameDrawItemList"),
                       true, true);
        selection.Add(static_cast<TPmxDrawItem *>(object));
    }
}

// Goes to the first faulty item only. Without a connection error the present selection stays as it
// is.
void TPmxDesignBoardModel::SelectDrawItemWithPositionError() {
    if (!fPmxContainer) return;
    const QList<TPmxDrawItem *> items = fPmxContainer->DrawItemsWithConnectionErrorsToArray();
    if (items.isEmpty()) return;
    const QString name = items.first()->Name();
    SelectDrawItem(name, true, true, true);
    DrawItemSelected(name);
    NotifyDrawItemFieldNamesChanged();
}

// Adds the group to the selection or takes it out, leaving other items alone. Number 0 means no
// group and is ignored; otherwise all ungrouped items would be hit at once.
void TPmxDesignBoardModel::SelectAllGroupNr(int gNr, bool doselect) {
    if (gNr == 0 || !fPmxContainer) return;
    TPmxBoardSelection &selection = Selection();
    for (TPmxDrawItem *item : fPmxContainer->Itemlist()) {
        if (item->GroupNr() != gNr) continue;
        if (doselect) selection.Add(item);
        else selection.Remove(item);
    }
    RefreshPositionAnchorData(false);
    ShowDragFrames();
    RefreshCacheBmp();
}

// Extends the selection to whole groups. SelectAllGroupNr changes the selection, so the numbers
// are gathered beforehand, each once: selected items with groups 2, 2, 0, 5 lead to two calls, for
// 2 and 5.
void TPmxDesignBoardModel::GroupitemsToDragframeDrawitemlist() {
    QList<int> groups;
    for (TPmxDrawItem *item : Selection().Items())
        if (item->GroupNr() > 0 && !groups.contains(item->GroupNr())) groups.append(item->GroupNr());
    for (int gNr : groups) SelectAllGroupNr(gNr, true);
}

void TPmxDesignBoardModel::SelectItemsWithFontname(const QString &aFontName, bool doselect) {
    if (!fPmxContainer) return;
    const QString fieldName = TPmxDrawItem::LanguageText(jxLng_cPmxDiFontName);
    TPmxBoardSelection &selection = Selection();
    for (TPmxDrawItem *item : fPmxContainer->Itemlist()) {
        // Items without a string field of this name are skipped before the field is read.
        if (item->GetFieldNameType(fieldName) != FtString) continue;
        if (!SameTextAscii(item->GetStringField(fieldName), aFontName)) continue;
        if (doselect) selection.Add(item);
        else selection.Remove(item);
    }
    RefreshPositionAnchorData(false);
    ShowDragFrames();
    RefreshCacheBmp();
}

void TPmxDesignBoardModel::DeleteItemFromDragframeDrawitemlistExceptTPmxDITypeName() {
    TPmxBoardSelection &selection = Selection();
    for (TPmxDrawItem *item : selection.Items())
        if (!fSelectableDrawItemTypes.ClassIsInSet(*item)) selection.Remove(item);
}

// Refuses null and items belonging to another container, since the selection may hold only items
// of the board's own. Nothing is redrawn or announced here.
bool TPmxDesignBoardModel::AddToSelection(TPmxDrawItem *aItem) {
    if (!aItem || !fPmxContainer || aItem->ParentContainer() != fPmxContainer) return false;
    return Selection().Add(aItem);
}

bool TPmxDesignBoardModel::RemoveFromSelection(TPmxDrawItem *aItem) { return Selection().Remove(aItem); }

// ---------------------------------------------------------------- reading

int TPmxDesignBoardModel::SelectedCount() const { return Selection().Count(); }

bool TPmxDesignBoardModel::IsSelected(const TPmxDrawItem *aItem) const { return Selection().Contains(aItem); }

// Null means either that nothing is selected or that several items are.
TPmxDrawItem *TPmxDesignBoardModel::GetSelectedDrawitem() const {
    const TPmxBoardSelection &selection = Selection();
    return selection.Count() == 1 ? selection.At(0) : nullptr;
}

void TPmxDesignBoardModel::GetSelectedDrawitemNames(TStringList &aNames) const {
    aNames.Clear();
    for (const TPmxDrawItem *item : Selection().Items()) aNames.Add(item->Name());
}

// Returns a list of its own, so later selection changes do not alter it; the pointers still refer
// to the container's items.
QList<TPmxDrawItem *> TPmxDesignBoardModel::SelectedDrawItems() const { return Selection().Items(); }

void TPmxDesignBoardModel::SelectedDrawItemsToList(TPmxDrawItemSimpleList &aList) const {
    aList.clear();
    aList.append(Selection().Items());
}

// Gives container order, whatever order the items were selected in: with A, B, C on the board and
// C, then A selected, the result is A, C. The clipboard is written in this order. The list is
// emptied even when nothing is selected.
void TPmxDesignBoardModel::SelectedDrawItemsToListOrderByItemList(TPmxDrawItemSimpleList &aList) const {
    aList.clear();
    const TPmxBoardSelection &selection = Selection();
    if (!fPmxContainer || selection.IsEmpty()) return;
    for (TPmxDrawItem *item : fPmxContainer->Itemlist())
        if (selection.Contains(item)) aList.append(item);
}

QList<TPmxDrawItem *> TPmxDesignBoardModel::SelectedDrawItemsOrderByItemList() const {
    TPmxDrawItemSimpleList list;
    SelectedDrawItemsToListOrderByItemList(list);
    return list.AsArray();
}

void TPmxDesignBoardModel::DragFrameDrawItemListToStrings(TStringList &aStrings) const {
    aStrings.BeginUpdate();
    aStrings.Clear();
    for (TPmxDrawItem *item : Selection().Items()) aStrings.AddObject(item->Name(), item);
    aStrings.EndUpdate();
}

// The snapshot has to be taken before the new selection is set, as it holds the old state for the
// comparison at the end. With aTakeSnapshot the cached bitmap is redrawn only if the anchor data
// changed; without it, redrawing is up to the caller, as in SelectAllGroupNr.
void TPmxDesignBoardModel::RefreshPositionAnchorData(bool aTakeSnapshot) {
    if (!fPmxContainer) return;
    TPmxPositionAnchorData &anchors = fPmxContainer->PositionAnchorData();
    if (aTakeSnapshot) anchors.TakeSnapShot();
    anchors.SetSelectedDrawItems(Selection().Items());
    anchors.ReBuildOriginAndDestinationDict();
    if (aTakeSnapshot && !anchors.IsEqualToSnapshot()) RefreshCacheBmp();
}
