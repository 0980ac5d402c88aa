// Arranging the selected items: edge alignment, centring, distribution,
// stacking, line sizing, groups, position connections, fixed frame values and
// table creation.

#include "board/boardmodel.h"

#include "Pmx/connections.h"
#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/lineitem.h"
#include "Pmx/stringsitem.h"
#include "Pmx/textitem.h"
#include "foundation/notifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------- reference item

TPmxDrawItem *TPmxDesignBoardModel::ItemToAjust() const {
    // Picks the item the others are centred on: the first fixed one in list order, else the one
    // selected first, else the first in list order. With A, B and C selected, B first, and C
    // fixed, the choice is C.
    const TPmxBoardSelection &selection = Selection();
    if (selection.IsEmpty()) return nullptr;
    const QList<TPmxDrawItem *> inOrder = SelectedDrawItemsOrderByItemList();
    for (TPmxDrawItem *item : inOrder)
        if (item->GetFixedOnDesignboard()) return item;
    // The item remembered as selected first counts only while it is still part of the selection.
    TPmxDrawItem *first = FirstSelectedDrawitem();
    if (first && selection.Contains(first)) return first;
    return inOrder.isEmpty() ? nullptr : inOrder.first();
}

// ---------------------------------------------------------------- alignment

void TPmxDesignBoardModel::AlignEdge(TPmxPositionAnchorSideEnum aSide, bool aToSmallest) {
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (items.isEmpty()) return;
    // The old positions are saved before the edit, while every item still stands where it was.
    AllSelectedDrawitemposToUndoList();
    // The true extreme of the selection, wherever the items lie.
    double edge = aToSmallest ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    // Starting from infinity, the first real value always wins, so negative positions work too.
    // Left edges of 2.0, 3.5 and -1.0 give -1.0. The edge is settled here before any item is
    // moved.
    for (TPmxDrawItem *item : items) {
        const double value = item->PositionByAnchorSide(aSide).SimpleValue();
        edge = aToSmallest ? std::min(edge, value) : std::max(edge, value);
    }
    EditItems([&] {
        for (TPmxDrawItem *item : items) item->PositionByAnchorSide(aSide).SetSimpleValue(edge);
    });
}

// Left and top align to the smallest value, right and bottom to the largest, so the outermost item
// sets the line in each case.
void TPmxDesignBoardModel::AjustLeft() { AlignEdge(stLeft, true); }
void TPmxDesignBoardModel::AjustTop() { AlignEdge(stTop, true); }
void TPmxDesignBoardModel::AjustRight() { AlignEdge(stRight, false); }
void TPmxDesignBoardModel::AjustBottom() { AlignEdge(stBottom, false); }

// The reference is settled before the edit begins, so it stays the same for all items. It is part
// of the selection and passes through the loop like the others.
void TPmxDesignBoardModel::AjustCenterHorizontal() {
    TPmxDrawItem *reference = ItemToAjust();
    if (!reference) return;
    AllSelectedDrawitemposToUndoList();
    EditItems([&] {
        for (TPmxDrawItem *item : Selection().Items()) item->CenterItemVerticalInItem(*reference);
    });
}

// Follows the same course with the other centring call. An empty selection yields no reference and
// ends here, before any undo positions are saved.
void TPmxDesignBoardModel::AjustCenterVertical() {
    TPmxDrawItem *reference = ItemToAjust();
    if (!reference) return;
    AllSelectedDrawitemposToUndoList();
    EditItems([&] {
        for (TPmxDrawItem *item : Selection().Items()) item->CenterItemHorizontalInItem(*reference);
    });
}

// Places the left or top edges at equal steps, starting from the smallest. Without a distance the
// step spreads them between the two extremes: 1, 2 and 7 become 1, 4 and 7. With a distance of 2
// they become 1, 3 and 5. Steps run from edge to edge, so the items' widths and heights play no
// part.
void TPmxDesignBoardModel::DistributeEdges(bool aHorizontal, const double *aDistance) {
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (items.isEmpty()) return;
    AllSelectedDrawitemposToUndoList();
    const TPmxPositionAnchorSideEnum side = aHorizontal ? stLeft : stTop;
    struct Listed {
        double key; // the edge in thousandths of a cm, rounded half to even
        TPmxDrawItem *item;
    };
    // Numbers compare as numbers; one that is none sorts last.
    auto before = [](double a, double b) { return std::isnan(a) ? false : std::isnan(b) || a < b; };
    // Two edges that are not numbers count as equal here, although == would tell them apart, so at
    // most one of them is listed.
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    QList<Listed> listed;
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (TPmxDrawItem *item : items) {
        const double edge = item->PositionByAnchorSide(side).SimpleValue();
        // The value held so far has to be the first argument: with an edge that is not a number
        // the comparison is false, and std::min and std::max then return the first.
        low = std::min(low, edge);
        high = std::max(high, edge);
        // Edges that round to the same thousandth count as one place: 2.0001 and 2.0004 both give
        // 2000.
        const double key = std::nearbyint(edge * 1000.0);
        // An item on the edge of one listed already stays where it is.
        if (std::none_of(listed.begin(), listed.end(), [&](const Listed &l) { return same(l.key, key); }))
            listed.append({key, item});
    }
    // The order follows the position on the page, not the order of selection, so the items do not
    // change places with each other.
    std::stable_sort(listed.begin(), listed.end(), [&](const Listed &a, const Listed &b) { return before(a.key, b.key); });
    const qsizetype n = listed.size();
    // With a single distinct edge there is nothing to divide by, so the step is 0 and the item is
    // set to the smallest edge. The pointer is read only here, before the edit starts.
    const double step = aDistance ? *aDistance : (n > 1 ? (high - low) / double(n - 1) : 0.0);
    EditItems([&] {
        for (qsizetype k = 0; k < n; ++k)
            listed[k].item->PositionByAnchorSide(side).SetSimpleValue(low + double(k) * step);
    });
}

// A null distance asks for the step to be worked out from the extremes. The setters below pass the
// address of their own parameter, which lives until the call returns.
void TPmxDesignBoardModel::AjustDistanceHorizontal() { DistributeEdges(true, nullptr); }
void TPmxDesignBoardModel::AjustDistanceVertical() { DistributeEdges(false, nullptr); }
void TPmxDesignBoardModel::SetDistanceHorizontal(double distance) { DistributeEdges(true, &distance); }
void TPmxDesignBoardModel::SetDistanceVertical(double distance) { DistributeEdges(false, &distance); }

// The undo positions cover the whole selection, but only line items are resized.
void TPmxDesignBoardModel::AjustSizeToLineWidth() {
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (items.isEmpty()) return;
    AllSelectedDrawitemposToUndoList();
    EditItems([&] {
        for (TPmxDrawItem *item : items)
            if (auto *line = jx_cast<TPmxDILine>(item)) line->AjustSizeToLineWidth();
    });
}

// Stacks the selected items below the topmost one, flush with its left edge. The gap above an item
// is its own height times (multiplier - 1): 1.0 makes the items touch, and a smaller value makes
// them overlap. With a height of 0.5, a multiplier of 1.2 and a bottom edge at 1.5 above it, the
// next top is 1.5 + 0.1 = 1.6.
void TPmxDesignBoardModel::AjustItemsVertical(double aDistanceMultiplier) {
    if (Selection().Count() < 2) return;
    TPmxDrawItemSimpleList items;
    SelectedDrawItemsToList(items);
    // The sort decides which item is the anchor: the topmost comes first, gives the left edge and
    // is not moved itself.
    items.SortBySideAscending(stTop);
    const double x = items.first()->Left().SimpleValue();
    EditItems([&] {
        // The items must be handled from top to bottom, because each top is worked out from the
        // bottom of the item before it, which has just been moved.
        for (qsizetype i = 1; i < items.size(); ++i) {
            TPmxDrawItem *item = items[i];
            const double top =
                items[i - 1]->Bottom().SimpleValue() + item->Height().SimpleValue() * (aDistanceMultiplier - 1.0);
            // On both sides the calculated values are dropped before the plain number is set.
            item->Top().ClearCalcValues();
            item->Top().SetSimpleValue(top);
            item->Left().ClearCalcValues();
            item->Left().SetSimpleValue(x);
        }
    });
}

// ---------------------------------------------------------------- groups

bool TPmxDesignBoardModel::CanGroup() const {
    // Group number 0 means no group. One grouped item may be among the selected, but a second one
    // rules grouping out, even if it belongs to the same group: 0, 4, 0 passes and 4, 4 does not.
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (items.isEmpty()) return false;
    int found = 0;
    for (const TPmxDrawItem *item : items) {
        if (item->GroupNr() == 0) continue;
        if (found != 0) return false;
        found = item->GroupNr();
    }
    return true;
}

// The first item's number is the measure for all: 4, 4 passes and 4, 0 does not. Items without a
// group share the number 0 and so pass as well.
bool TPmxDesignBoardModel::CanUnGroup() const {
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (items.isEmpty()) return false;
    return std::all_of(items.begin(), items.end(),
                       [&](const TPmxDrawItem *item) { return item->GroupNr() == items.first()->GroupNr(); });
}

// One free number is fetched before the edit and given to every item. An item that already had a
// group leaves it for the new one.
void TPmxDesignBoardModel::Group() {
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (items.size() < 2 || !fPmxContainer) return;
    const int group = fPmxContainer->GetNextFreeGroupNr();
    EditItems([&] {
        for (TPmxDrawItem *item : items) item->SetGroupNr(group);
    });
}

// Only the selected items go back to 0. Other members of the same group keep their number.
void TPmxDesignBoardModel::UnGroup() {
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (items.isEmpty()) return;
    EditItems([&] {
        for (TPmxDrawItem *item : items) item->SetGroupNr(0);
    });
}

// ---------------------------------------------------------------- connections

template <class F> void TPmxDesignBoardModel::ConnectCommand(F aCommand) {
    // Shared course of the connection commands: collect the selected items, run the command as one
    // edit, and announce the field names only if EditItems reports success. The command receives
    // the container by reference because it has been tested for null here.
    if (!fPmxContainer) return;
    TPmxDrawItemSimpleList items;
    SelectedDrawItemsToList(items);
    if (EditItems([&] { aCommand(*fPmxContainer, items); })) NotifyDrawItemFieldNamesChanged();
}

void TPmxDesignBoardModel::ConnectSelectedItemsHorizontal(TPmxPositionAnchorSideEnum aConnectSide,
                                                          TPmxPositionAnchorSideEnumSet aAnchors) {
    ConnectCommand([&](TPmxContainer &c, TPmxDrawItemSimpleList &items) {
        c.ConnectItemsHorizontal(items, aConnectSide, aAnchors);
    });
}

void TPmxDesignBoardModel::ConnectSelectedItemsVertical(TPmxPositionAnchorSideEnum aConnectSide,
                                                        TPmxPositionAnchorSideEnumSet aAnchors,
                                                        double aDistancefactor) {
    ConnectCommand([&](TPmxContainer &c, TPmxDrawItemSimpleList &items) {
        c.ConnectItemsVertical(items, aConnectSide, aAnchors, aDistancefactor);
    });
}

void TPmxDesignBoardModel::ConnectSelectedItemsSameSide(TPmxPositionAnchorSideEnum aConnectSide, bool aDoSortBySide) {
    ConnectCommand([&](TPmxContainer &c, TPmxDrawItemSimpleList &items) {
        c.ConnectItemsSameSide(items, aConnectSide, aDoSortBySide);
    });
}

void TPmxDesignBoardModel::ConnectTextToItem(TPmxPositionAnchorSideEnum aConnectSideHorizontal,
                                             TPmxPositionAnchorSideEnum aConnectSideVertical) {
    // Needs exactly two items, at least one of them a text or strings item. Otherwise the user is
    // told so, and the method returns before any edit starts.
    const QList<TPmxDrawItem *> items = Selection().Items();
    auto isText = [](const TPmxDrawItem *item) { return item->Is<TPmxDIText>() || item->Is<TPmxDIStrings>(); };
    if (items.size() != 2 || !(isText(items[0]) || isText(items[1]))) {
        MsgDlgLng(nullptr, QString(), QStringLiteral("Markieren sie ein Textelement und ein weiteres Element. (2 Elemente)"),
                  mbOK);
        return;
    }
    // If both items are texts, the first in the selection's list is the one that gets connected
    // and the second becomes its parent.
    TPmxDrawItem *text = isText(items[0]) ? items[0] : items[1];
    TPmxDrawItem *parent = text == items[0] ? items[1] : items[0];
    ConnectCommand([&](TPmxContainer &c, TPmxDrawItemSimpleList &) {
        c.ConnectTextToItem(text, parent, aConnectSideHorizontal, aConnectSideVertical);
    });
}

// The list handed over by ConnectCommand is not used. The items are fetched again in the order of
// the item list.
void TPmxDesignBoardModel::DisConnectSelectedItems() {
    ConnectCommand([&](TPmxContainer &, TPmxDrawItemSimpleList &) {
        for (TPmxDrawItem *item : SelectedDrawItemsOrderByItemList()) item->RemoveCalcFromPosition();
    });
}

// Does the same as the overload above, but limits the removal to the given sides.
void TPmxDesignBoardModel::DisConnectSelectedItems(TPmxPositionAnchorSideEnumSet aConnectSide) {
    ConnectCommand([&](TPmxContainer &, TPmxDrawItemSimpleList &) {
        for (TPmxDrawItem *item : SelectedDrawItemsOrderByItemList()) item->RemoveCalcFromPosition(aConnectSide);
    });
}

void TPmxDesignBoardModel::MoveConnectionInSelectedItemsToOpposit(TPmxPositionAnchorSideEnum aOldConnectSide) {
    ConnectCommand([&](TPmxContainer &c, TPmxDrawItemSimpleList &items) {
        c.MoveConnectionToOpposit(items, aOldConnectSide);
    });
}

void TPmxDesignBoardModel::SetPositionAnchorVisibility(TPmxPositionAnchorVisibleDrawItemAmountEnum aVisibleDrawItemAmount,
                                                       bool aRootVisible, int aVisibleDestinationDepth,
                                                       int aVisibleOriginDepth) {
    // Which anchors are visible is set without EditItems, unlike the connection commands above.
    // The cached picture is redrawn even when there is no container.
    if (fPmxContainer)
        fPmxContainer->SetPositionAnchorVisibility(aVisibleDrawItemAmount, aRootVisible, aVisibleDestinationDepth,
                                                   aVisibleOriginDepth);
    RefreshCacheBmp();
}

// ---------------------------------------------------------------- fixed values and tables

void TPmxDesignBoardModel::DialogCommandDone() {
    // Redraws the board and then gives the keyboard focus back to its surface, if there is one.
    Paint();
    if (fSurface) fSurface->TakeFocus();
}

// Asks for the values and passes them to the overload below. The values are cleared first so that
// the dialog starts empty. An unset handler counts as a cancelled dialog.
void TPmxDesignBoardModel::SetFrameFixValues() {
    TPmxPositionEditValues values;
    values.Clear();
    if (!OnExecuteFrameFixValuesDialog || !OnExecuteFrameFixValuesDialog(*this, values)) return;
    SetFrameFixValues(values);
}

// Can be called without the dialog. The property notices go out only if EditItems reports success,
// while the closing redraw runs in any case.
void TPmxDesignBoardModel::SetFrameFixValues(const TPmxPositionEditValues &aValues) {
    if (fPmxContainer && EditItems([&] { fPmxContainer->SetFrameFixValues(aValues, Selection().Items()); })) {
        DoPropertyValueChanged();
        INVALIDATEProperties();
    }
    DialogCommandDone();
}

TPmxCreateTableItemsVorgabe TPmxDesignBoardModel::DefaultTableItemsVorgabe() {
    TPmxCreateTableItemsVorgabe vorgabe;
    vorgabe.ColCount = 3;
    vorgabe.RowCount = 4;
    vorgabe.ColWidth = 2.0;
    vorgabe.RowHeight = 0.5;
    vorgabe.CreateTextItems = false;
    vorgabe.Fontname = QStringLiteral("Arial");
    vorgabe.FontSize = 12;
    vorgabe.Alignnent = TAlignment::taLeftJustify;
    return vorgabe;
}

void TPmxDesignBoardModel::CreateTableItems() {
    TPmxCreateTableItemsVorgabe vorgabe = DefaultTableItemsVorgabe();
    // The dialog changes the preset values in place. The overload finishes with DialogCommandDone
    // itself, so this branch returns without calling it again.
    if (OnExecuteTabellenvorgabenDialog && OnExecuteTabellenvorgabenDialog(*this, vorgabe)) {
        CreateTableItems(vorgabe);
        return;
    }
    // Cancelled: nothing changed, nothing to draw anew.
    DialogCommandDone();
}

void TPmxDesignBoardModel::CreateTableItems(const TPmxCreateTableItemsVorgabe &aVorgabe) {
    // The new items join the board's item list.
    if (fPmxContainer && EditItems([&] { fPmxContainer->CreateTableItems(aVorgabe); }))
        NotifyDrawItemFieldNamesChanged();
    // Runs whether or not a table was created, so the focus returns to the board in either case.
    DialogCommandDone();
}
