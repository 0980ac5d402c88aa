// Commands that make and remove anchors between items: chains, same-side
// alignment, a text placed inside another item, moving an anchor to the
// opposite side, and the item list's sorting by a side.

#include "Pmx/connections.h"

#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/position.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"
#include "foundation/exceptions.h"
#include "foundation/jxarray.h"

#include <algorithm>
#include <utility>

namespace {
constexpr double kTextInset = 0.2; // cm between a placed text and its item's edge

// Sorts pairs of position and item, then writes the items back into the caller's list. The sort is
// stable, so items at the same position keep their order in both directions.
void SortBySide(TPmxDrawItemSimpleList &aList, TPmxPositionAnchorSideEnum aSide, bool aAscending) {
    // Each value is read once, before sorting.
    QList<std::pair<double, TPmxDrawItem *>> keyed;
    keyed.reserve(aList.size());
    for (TPmxDrawItem *item : std::as_const(aList)) keyed.append({item->PositionByAnchorSide(aSide).SimpleValue(), item});
    std::stable_sort(keyed.begin(), keyed.end(), [aAscending](const auto &a, const auto &b) {
        // Positions that PmxSameValue takes as equal count as a tie, so a tiny rounding difference
        // does not swap two items.
        if (PmxSameValue(a.first, b.first)) return false;
        return aAscending ? a.first < b.first : a.first > b.first;
    });
    for (qsizetype i = 0; i < keyed.size(); ++i) aList[i] = keyed[i].second;
}
} // namespace

// ------------------------------------------------------------ TPmxDrawItemSimpleList

void TPmxDrawItemSimpleList::SortBySideAscending(TPmxPositionAnchorSideEnum aSide) { SortBySide(*this, aSide, true); }

void TPmxDrawItemSimpleList::SortBySideDescending(TPmxPositionAnchorSideEnum aSide) {
    SortBySide(*this, aSide, false);
}

void TPmxDrawItemSimpleList::Assign(const TPmxDrawItemSimpleList &) {
    RaiseNotImplemented(QStringLiteral("TPmxDrawItemSimpleList.Assign"));
}

// ------------------------------------------------------------ container commands

namespace {
// Each item from the second on hangs with its connect side on the opposite side
// of its predecessor (near sides: ascending order, plus the gap; far sides:
// descending order, minus the gap), and with the anchored sides on the same
// sides of the predecessor.
void Chain(TPmxDrawItemSimpleList &aItems, TPmxPositionAnchorSideEnum aConnectSide,
           TPmxPositionAnchorSideEnumSet aAnchors, double aHeightFactor) {
    // Left and top are the near sides. Connecting by stLeft puts the left of each item on the
    // right of the one before it; connecting by stRight works from the rightmost item back and
    // puts the right of each item on the left of the one before it.
    const bool nearSide = aConnectSide == stLeft || aConnectSide == stTop;
    // The sort decides who is whose predecessor, so the chain follows the present placement of the
    // items. The caller's list stays in the sorted order afterwards.
    if (nearSide)
        aItems.SortBySideAscending(aConnectSide);
    else
        aItems.SortBySideDescending(aConnectSide);
    // The first item gets no anchor and holds the chain in place. A list with fewer than two items
    // is left without anchors.
    for (qsizetype i = 1; i < aItems.size(); ++i) {
        TPmxDrawItem *item = aItems[i];
        TPmxDrawItem *predecessor = aItems[i - 1];
        // The gap depends on the height of the predecessor, not of the item being placed, so it
        // may differ from link to link. A factor of 0, as in the horizontal chain, lets the items
        // touch.
        const double gap = predecessor->Height().SimpleValue() * aHeightFactor;
        item->PositionByAnchorSide(aConnectSide)
            .CreateDrawItemConnection(predecessor->Uid(), TPmxPositionAnchorSideEnumHelper::OppositSide(aConnectSide),
                                      nearSide ? gap : -gap);
        // These anchors join equal sides without distance. With top and bottom both in the set, an
        // item takes over the vertical extent of its predecessor.
        for (auto side : kPmxAllSides)
            if (aAnchors.Contains(side))
                item->PositionByAnchorSide(side).CreateDrawItemConnection(predecessor->Uid(), side, 0.0);
    }
}
} // namespace

// Only sides across the direction of the chain may be anchored in addition, because left and right
// are taken by the chain itself. Both checks come before Chain, so a refused call neither sorts
// the list nor changes an item.
void TPmxContainer::ConnectItemsHorizontal(TPmxDrawItemSimpleList &aItems, TPmxPositionAnchorSideEnum aConnectSide,
                                           TPmxPositionAnchorSideEnumSet aAnchors) {
    const QString where = QStringLiteral("TPmxContainer.ConnectItemsHorizontal");
    if (!TPmxPositionAnchorSideEnumSetHelper::IsOneOf(
            aAnchors, {{}, {stTop}, {stBottom}, {stTop, stBottom}, {stVerticalCenterBetweenTopBottom}}))
        RaiseJxError(where, QStringLiteral("Unerlaubte Anchors"));
    if (aConnectSide != stLeft && aConnectSide != stRight)
        RaiseJxError(where, QStringLiteral("aConnectSide nicht gültig"));
    Chain(aItems, aConnectSide, aAnchors, 0.0);
}

// The factor counts from the top of one item to the top of the next, in heights of the upper one
// when connecting by stTop. A factor of 1.0 sets the items edge to edge; 1.5 with a predecessor
// 0.5 cm high gives (1.5 - 1.0) * 0.5 = 0.25 cm between them. As in the horizontal command, the
// checks come before any change.
void TPmxContainer::ConnectItemsVertical(TPmxDrawItemSimpleList &aItems, TPmxPositionAnchorSideEnum aConnectSide,
                                         TPmxPositionAnchorSideEnumSet aAnchors, double adistancefactor) {
    const QString where = QStringLiteral("TPmxContainer.ConnectItemsVertical");
    if (!TPmxPositionAnchorSideEnumSetHelper::IsOneOf(
            aAnchors, {{}, {stLeft}, {stRight}, {stLeft, stRight}, {stHorizontalCenterBetweenLeftRight}}))
        RaiseJxError(where, QStringLiteral("Unerlaubte Anchors"));
    if (aConnectSide != stTop && aConnectSide != stBottom)
        RaiseJxError(where, QStringLiteral("aConnectSide nicht gültig"));
    // Upwards the gap is subtracted, so the items stand apart both ways.
    Chain(aItems, aConnectSide, aAnchors, adistancefactor - 1.0);
}

void TPmxContainer::ConnectItemsSameSide(TPmxDrawItemSimpleList &aItems, TPmxPositionAnchorSideEnum aConnectSide,
                                         bool aDoSortBySide) {
    // Without sorting, the order of the caller's list decides which item stays put and who follows
    // whom.
    if (aDoSortBySide) {
        // The sort runs across the shared side: items that share a left or right edge are linked
        // from top to bottom, items that share a top or bottom edge from left to right.
        switch (aConnectSide) {
        case stLeft:
        case stRight:
        case stVerticalCenterBetweenTopBottom: aItems.SortBySideAscending(stTop); break;
        case stTop:
        case stBottom:
        case stHorizontalCenterBetweenLeftRight: aItems.SortBySideAscending(stLeft); break;
        default: RaiseCaseNotHandled(QStringLiteral("TPmxContainer.ConnectItemsSameSide"), QStringLiteral("aConnectSide"));
        }
    }
    // Each item is anchored to its predecessor rather than to the first one, so moving an item in
    // the middle moves those after it, while the first remains the reference for all.
    for (qsizetype i = 1; i < aItems.size(); ++i)
        aItems[i]->PositionByAnchorSide(aConnectSide).CreateDrawItemConnection(aItems[i - 1]->Uid(), aConnectSide,
                                                                               0.0);
}

void TPmxContainer::ConnectTextToItem(TPmxDrawItem *aTextItem, TPmxDrawItem *aParentItem,
                                      TPmxPositionAnchorSideEnum aConnectSideHorizontal,
                                      TPmxPositionAnchorSideEnum aConnectSideVertical) {
    const QString where = QStringLiteral("TPmxContainer.ConnectTextToItem");
    CheckNotNil(aTextItem, where, QStringLiteral("aTextItem"));
    CheckNotNil(aParentItem, where, QStringLiteral("aParentItem"));
    // Both sides are checked before anything changes.
    if (aConnectSideHorizontal != stLeft && aConnectSideHorizontal != stRight &&
        aConnectSideHorizontal != stHorizontalCenterBetweenLeftRight)
        RaiseCaseNotHandled(where, QStringLiteral("aConnectSideHorizontal"));
    if (aConnectSideVertical != stTop && aConnectSideVertical != stBottom &&
        aConnectSideVertical != stVerticalCenterBetweenTopBottom)
        RaiseCaseNotHandled(where, QStringLiteral("aConnectSideVertical"));
    // Has to come before the new anchors are made, as it works on the positions that the connect
    // calls below fill.
    aTextItem->RemoveCalcFromPosition();
    const QString parent = aParentItem->Uid();
    // Equal sides are joined, and the sign of the distance points into the parent. With the
    // parent's left at 5.0 and right at 9.0, a text anchored left starts at 5.2 and one anchored
    // right ends at 8.8. The centre sides keep distance 0.
    auto connect = [&](TPmxPositionAnchorSideEnum side) {
        double distance = 0.0;
        if (side == stLeft || side == stTop) distance = kTextInset;
        if (side == stRight || side == stBottom) distance = -kTextInset;
        aTextItem->PositionByAnchorSide(side).CreateDrawItemConnection(parent, side, distance);
    };
    connect(aConnectSideHorizontal);
    connect(aConnectSideVertical);
}

// Null entries in the list are skipped.
void TPmxContainer::MoveConnectionToOpposit(const QList<TPmxDrawItem *> &aItems,
                                            TPmxPositionAnchorSideEnum aOldConnectSide) {
    for (TPmxDrawItem *item : aItems)
        if (item) item->MoveConnectionToOpposit(aOldConnectSide);
}

// Works in passes: create all cells, anchor each to its left and upper neighbour, then add the
// texts if asked for. The container owns the new items; the array holds plain pointers to them for
// the later passes.
void TPmxContainer::CreateTableItems(const TPmxCreateTableItemsVorgabe &aVorgabe) {
    // Every cell is set before any is read.
    TjxArray<qint32, qint32, TPmxDrawItem *> cells;
    // A negative count becomes 0, which leaves the list empty and makes all the loops below run
    // zero times.
    const QList<double> widths(qMax(0, aVorgabe.ColCount), aVorgabe.ColWidth);
    const QList<double> heights(qMax(0, aVorgabe.RowCount), aVorgabe.RowHeight);
    // Takes the first number whose top-left cell name is free: if Tabelle_1_1_1 exists and
    // Tabelle_2_1_1 does not, the new names start with "Tabelle_2_".
    int n = 1;
    while (DrawItemByName(QStringLiteral("Tabelle_%1_1_1").arg(n))) ++n;
    const QString prefix = QStringLiteral("Tabelle_") + QString::number(n) + QLatin1Char('_');

    for (qint32 x = 0; x < widths.size(); ++x)
        for (qint32 y = 0; y < heights.size(); ++y) {
            auto cell = std::make_unique<TPmxDIRectangle>();
            // The pointer is noted before the move below, which leaves the unique_ptr empty.
            cells.SetValue(x, y, cell.get());
            TColor color = RGBToColor(192, 192, 192);
            // The row test comes second and so wins in the corner: the first column is green, the
            // first row yellow, the rest grey. The corner cell is recoloured after the anchors are
            // made.
            if (x == 0) color = RGBToColor(0, 255, 0);
            if (y == 0) color = RGBToColor(255, 255, 0);
            cell->SetColor(color);
            cell->SetBorderColor(clBlack);
            cell->SetBorderWidth(0.01);
            cell->Height().SetSimpleValue(heights[y]);
            cell->Width().SetSimpleValue(widths[x]);
            // Names count from 1 with the column first, so x = 2, y = 0 in table 1 becomes
            // Tabelle_1_3_1.
            AddDrawItemX(std::move(cell), prefix + QString::number(x + 1) + QLatin1Char('_') + QString::number(y + 1));
        }

    for (qint32 x = 0; x < widths.size(); ++x)
        for (qint32 y = 0; y < heights.size(); ++y) {
            TPmxDrawItem *cell = cells.GetValue(x, y);
            // The cell starts at the right edge of its left neighbour and shares its top and
            // bottom, so the height of a row is passed on from its first cell.
            if (x > 0) {
                const QString left = cells.GetValue(x - 1, y)->Uid();
                cell->Top().CreateDrawItemConnection(left, stTop, 0.0);
                cell->Left().CreateDrawItemConnection(left, stRight, 0.0);
                cell->Bottom().CreateDrawItemConnection(left, stBottom, 0.0);
            }
            // The cell starts at the bottom edge of the one above and shares its left and right,
            // so the width of a column is passed on from its top cell. For a cell with both
            // neighbours, Top and Left are connected a second time here, to the matching edges of
            // the cell above.
            if (y > 0) {
                const QString above = cells.GetValue(x, y - 1)->Uid();
                cell->Top().CreateDrawItemConnection(above, stBottom, 0.0);
                cell->Left().CreateDrawItemConnection(above, stLeft, 0.0);
                cell->Right().CreateDrawItemConnection(above, stRight, 0.0);
            }
        }
    // The corner cell has no neighbour to hang on; the others depend on it directly or through
    // other cells. The test is needed because an empty table has no cell at (0, 0). The cast holds
    // because only rectangles were put into the array.
    if (!widths.isEmpty() && !heights.isEmpty())
        static_cast<TPmxDIRectangle *>(cells.GetValue(0, 0))->SetColor(RGBToColor(255, 0, 0));

    if (!aVorgabe.CreateTextItems) return;
    // Left is the default and also covers any alignment not tested below.
    TPmxPositionAnchorSideEnum horizontal = stLeft;
    if (aVorgabe.Alignnent == TAlignment::taRightJustify) horizontal = stRight;
    if (aVorgabe.Alignnent == TAlignment::taCenter) horizontal = stHorizontalCenterBetweenLeftRight;
    for (qint32 x = 0; x < widths.size(); ++x)
        for (qint32 y = 0; y < heights.size(); ++y) {
            TPmxDrawItem *cell = cells.GetValue(x, y);
            auto text = std::make_unique<TPmxDIText>();
            // Taken before the move, since the text is still formatted and connected after the
            // container has received it.
            TPmxDIText *item = text.get();
            AddDrawItemX(std::move(text), cell->Name() + QStringLiteral("_Text"));
            item->SetFontName(aVorgabe.Fontname);
            item->SetTextHightPT(aVorgabe.FontSize);
            ConnectTextToItem(item, cell, horizontal, stVerticalCenterBetweenTopBottom);
        }
}

// Turns small fixed gaps beside a text into the text's own added space, so the distance no longer
// is a fixed number of centimetres. Only gaps below 0.5 cm are replaced; one of exactly 0.5 stays.
void TPmxContainer::ReorgFixAbstandToLeerzeichen() {
    constexpr double kSmallGap = 0.5; // cm
    for (size_t i = 0; i < fItemlist.size(); ++i) {
        TPmxDrawItem *item = fItemlist[i].get();
        TPmxPosition &left = item->Left();
        if (left.HasFixValue()) {
            const QList<TPmxPosition *> destinations = left.GetDestinationAnchorPositions();
            // First case: the left side of the item leads to a single position, the right side of
            // another item. If that item is a text, the fixed part is removed here and the text
            // before the gap gets the space. Otherwise the gap stays as it is.
            if (destinations.size() == 1 && destinations[0]->side() == stRight && left.FixValueSum() < kSmallGap)
                if (auto *text = jx_cast<TPmxDIText>(destinations[0]->Parent())) {
                    left.RemoveFixValues();
                    text->SetTextAddSpace(true);
                }
        }
        // Second case: the fixed value sits on the right side of the text itself. It is tested
        // independently of the first, so one item can take part in both.
        if (auto *text = jx_cast<TPmxDIText>(item);
            text && text->Right().HasFixValue() && text->Right().FixValueSum() < kSmallGap) {
            text->Right().RemoveFixValues();
            text->SetTextAddSpace(true);
        }
    }
}

// ------------------------------------------------------------ item commands

void TPmxDrawItem::MoveConnectionToOpposit(TPmxPositionAnchorSideEnum aOldConnectSide) {
    // Mirrors the calculation of one side onto the opposite side. Left = A.Right + 0.2 becomes
    // Right = A.Left - 0.2: item terms change to the opposite side and the remaining terms change
    // their sign.
    const TPmxPositionAnchorSideEnum newSide = TPmxPositionAnchorSideEnumHelper::OppositSide(aOldConnectSide);
    // A side that is its own opposite has nowhere to move to.
    if (newSide == aOldConnectSide) return;
    TPmxPosition &oldPosition = PositionByAnchorSide(aOldConnectSide);
    TPmxPosition &newPosition = PositionByAnchorSide(newSide);
    // An existing calculation on the target side is not overwritten, and a side that is not
    // calculated has nothing to hand over.
    if (newPosition.IsCalcValue() || !oldPosition.IsCalcValue()) return;
    newPosition.Assign(oldPosition, false);
    for (int i = 0; i < newPosition.SourceValueCount(); ++i) {
        TPmxPositionSourceItem *term = newPosition.SourceValueItem(i);
        if (term->ValueType() == vsDrawitem) {
            term->SetDrawItemAnchorSide(TPmxPositionAnchorSideEnumHelper::OppositSide(term->DrawItemAnchorSide()));
        } else {
            TPmxPositionArithmeticEnumHelper sign{term->CalcType()};
            sign.Swap();
            term->SetCalcType(sign.Value);
        }
    }
    // Cleared last, because the new side was copied from it. Left in place, it would keep both
    // opposite sides calculated.
    oldPosition.ClearCalcValues();
}

// Sizes and centre lines are copied as well as the four edges. The sides are listed here and not
// taken from kPmxAllSides, so a side added there is not copied until it is listed here too.
void TPmxDrawItem::AssignSides(TPmxDrawItem &aSource) {
    for (auto side : {stLeft, stTop, stWidth, stHeight, stRight, stBottom, stVerticalCenterBetweenTopBottom,
                      stHorizontalCenterBetweenLeftRight})
        PositionByAnchorSide(side).Assign(aSource.PositionByAnchorSide(side));
}

// Yields one entry for each item term, so an item that several sides refer to appears several
// times. Only direct references are followed; AddConnectionItemsToList is the variant without
// duplicates that can follow them further.
QList<TPmxDrawItem *> TPmxDrawItem::GetAllConnectionItems(bool) {
    QList<TPmxDrawItem *> result;
    for (auto side : kPmxAllSides) {
        const TPmxPosition &position = PositionByAnchorSide(side);
        for (int i = 0; i < position.SourceValueCount(); ++i) {
            const TPmxPositionSourceItem *term = position.SourceValueItem(i);
            if (term->ValueType() == vsDrawitem) result.append(term->DrawItem());
        }
    }
    return result;
}

// Collects the items this one is anchored to, depth first when recursing. Entries already in the
// list count as visited: they are neither added again nor followed.
void TPmxDrawItem::AddConnectionItemsToList(TPmxDrawItemSimpleList &aList, bool aRecurse) {
    for (auto side : kPmxAllSides) {
        const TPmxPosition &position = PositionByAnchorSide(side);
        for (int i = 0; i < position.SourceValueCount(); ++i) {
            const TPmxPositionSourceItem *term = position.SourceValueItem(i);
            if (term->ValueType() != vsDrawitem) continue;
            TPmxDrawItem *item = term->DrawItem();
            if (!item || aList.contains(item)) continue;
            // Appended before the descent, so a ring of anchors comes to an end: if A refers to B
            // and B to A, starting at A adds B, then A, and then finds B already listed.
            aList.append(item);
            if (aRecurse) item->AddConnectionItemsToList(aList, true);
        }
    }
}
