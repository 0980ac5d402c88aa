/*
 * Tracks which positions of a container's draw items are anchored to which others, and turns that
 * into marks painted on the items. An origin is the anchored position, a destination is one it
 * refers to; a rebuild walks the container's items into two mirrored uid indexes, from which the
 * roots and the visibility of the items are derived. Queries that need the index rebuild it first
 * if it was marked stale. AnchorHilightData then turns one item's links into sets of sides, which
 * the drawing methods render as marks three lines wide. The container forwards its display
 * settings here and lists the items with failing connections.
 */
#include "Pmx/anchordata.h"

#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/position.h"
#include "foundation/exceptions.h"

#include <QScopeGuard>

// The container is kept as a plain pointer that is not deleted here, so it has to outlive this
// object. Nothing is indexed yet, and queries answer from empty indexes until a rebuild has run.
TPmxPositionAnchorData::TPmxPositionAnchorData(TPmxContainer *aParentContainer)
    : fParentContainer(aParentContainer) {}

// Checks the pointer before it is dereferenced. Search uses fParentContainer directly instead and
// relies on RefreshVisibility, its only caller, having come through here first.
TPmxContainer &TPmxPositionAnchorData::ParentContainer() const {
    CheckNotNil(fParentContainer, QStringLiteral("TPmxPositionAnchorData.ParentContainerDrawItemDict"),
                QStringLiteral("fParentContainer"));
    return *fParentContainer;
}

// fStale is left as it is: a rebuild that was pending still runs at the next query, otherwise
// queries find nothing until the next rebuild or refresh.
void TPmxPositionAnchorData::Clear() {
    fDrawItemDictSelected.clear();
    fDrawItemDictRoot.clear();
    fPositionOriginDestinationDict.clear();
    fPositionDestinationOriginDict.clear();
    fDrawItemVisibilityDict.clear();
}

// Reads the anchors of all items afresh; there is no incremental update, so an anchor changed
// later is not seen before the next rebuild.
void TPmxPositionAnchorData::ReBuildOriginAndDestinationDict() {
    // Has to be reset before RefreshVisibility is called at the end: that method calls back here
    // while the flag is set, and the two would recurse without end.
    fStale = false;
    fPositionOriginDestinationDict.clear();
    fPositionDestinationOriginDict.clear();
    TPmxContainer &container = ParentContainer();
    for (int i = 0; i < container.DrawItemCount(); ++i) {
        TPmxDrawItem *item = container.DrawItemByIndex(i);
        for (auto side : kPmxAllSides) {
            TPmxPosition &origin = item->PositionByAnchorSide(side);
            // Only a position with a calculated value can be an origin; the others may still turn
            // up as destinations.
            if (!origin.IsCalcValue()) continue;
            const QList<TPmxPosition *> destinations = origin.GetDestinationAnchorPositions();
            if (destinations.isEmpty()) continue;
            const quint64 originUid = origin.PositionUidNumber();
            for (TPmxPosition *destination : destinations) {
                const quint64 destinationUid = destination->PositionUidNumber();
                // The entry is created inside the loop over destinations, so a key exists only
                // with a non-empty list, and RefreshVisibility can test with contains() alone. The
                // reference stays valid because the append below goes into the other hash.
                QList<quint64> &list = fPositionOriginDestinationDict[originUid];
                // Skipping a repeated destination keeps both indexes free of duplicates and
                // mirrored. If origin 11 names 20 twice, the first pass stores 11 -> [20] and 20
                // -> [11], and the second adds nothing to either.
                if (list.contains(destinationUid)) continue;
                list.append(destinationUid);
                fPositionDestinationOriginDict[destinationUid].append(originUid);
            }
        }
    }
    RefreshVisibility();
}

// Replaces the selection, keeping the given order and taking repeated items once. The visibility
// is refreshed only after the whole list has been accepted.
void TPmxPositionAnchorData::SetSelectedDrawItems(const QList<TPmxDrawItem *> &aSelectedDrawItems) {
    fDrawItemDictSelected.clear();
    TPmxContainer &container = ParentContainer();
    QSet<QString> selected;
    for (TPmxDrawItem *item : aSelectedDrawItems) {
        // Compares the pointer and not just the uid, so an item of another container that carries
        // the same uid is refused as well. A null item is refused with an empty uid in the
        // message.
        if (!item || container.DrawItemfromId(item->Uid()) != item)
            RaiseJxError(QStringLiteral("TPmxPositionAnchorData.SetDrawItems"),
                         QStringLiteral("aSelectedDrawItem \"") + (item ? item->Uid() : QString()) +
                             QStringLiteral("\"ist nicht in ParentContainerDrawItemDict vorhanden"));
        if (!selected.contains(item->Uid())) {
            selected.insert(item->Uid());
            fDrawItemDictSelected.append(item->Uid());
        }
    }
    RefreshVisibility();
}

// A uid that finds no item is passed over but stays in fDrawItemDictSelected, so it is looked up
// again by the next call.
QList<TPmxDrawItem *> TPmxPositionAnchorData::SelectedItems() const {
    QList<TPmxDrawItem *> items;
    for (const QString &uid : fDrawItemDictSelected)
        if (TPmxDrawItem *item = ParentContainer().DrawItemfromId(uid)) items.append(item);
    return items;
}

// Stores all four settings and refreshes once; the single setters below come through here with the
// other three unchanged. Depths of zero or less switch their direction off, since
// RefreshVisibility tests for > 0.
void TPmxPositionAnchorData::SetVisibility(TPmxPositionAnchorVisibleDrawItemAmountEnum aVisibleDrawItemAmount,
                                           bool aRootVisible, int aVisibleDestinationDepth,
                                           int aVisibleOriginDepth) {
    FVisibleDrawItemAmount = aVisibleDrawItemAmount;
    FRootVisible = aRootVisible;
    FVisibleDestinationDepth = aVisibleDestinationDepth;
    FVisibleOriginDepth = aVisibleOriginDepth;
    RefreshVisibility();
}

void TPmxPositionAnchorData::SetVisibleDrawItemAmount(TPmxPositionAnchorVisibleDrawItemAmountEnum value) {
    SetVisibility(value, FRootVisible, FVisibleDestinationDepth, FVisibleOriginDepth);
}

void TPmxPositionAnchorData::SetRootVisible(bool value) {
    SetVisibility(FVisibleDrawItemAmount, value, FVisibleDestinationDepth, FVisibleOriginDepth);
}

void TPmxPositionAnchorData::SetVisibleDestinationDepth(int value) {
    SetVisibility(FVisibleDrawItemAmount, FRootVisible, value, FVisibleOriginDepth);
}

void TPmxPositionAnchorData::SetVisibleOriginDepth(int value) {
    SetVisibility(FVisibleDrawItemAmount, FRootVisible, FVisibleDestinationDepth, value);
}

// Derives the roots first and then the visibility, because both the "all" and the "selected"
// display need the roots. Has to run after every change of the index, the selection or the
// settings.
void TPmxPositionAnchorData::RefreshVisibility() {
    // The rebuild ends with its own call of this method, by then with the flag reset, so there is
    // nothing left to do after it.
    if (fStale) {
        ReBuildOriginAndDestinationDict();
        return;
    }
    TPmxContainer &container = ParentContainer();
    // Roots: on one axis at least a destination and no origin.
    fDrawItemDictRoot.clear();
    QList<TPmxDrawItem *> roots;
    for (int i = 0; i < container.DrawItemCount(); ++i) {
        TPmxDrawItem *item = container.DrawItemByIndex(i);
        // The two axes are judged separately. An item that others refer to vertically and that has
        // no vertical anchor of its own is a root even if it is anchored horizontally.
        for (const TPmxPositionAnchorSideEnumSet axis : {kPmxHorizontalSides, kPmxVerticalSides}) {
            bool origin = false;
            bool destination = false;
            for (auto side : kPmxAllSides) {
                if (!axis.Contains(side)) continue;
                const quint64 uid = item->PositionByAnchorSide(side).PositionUidNumber();
                // Being a key of the first index means that the position is anchored itself; being
                // a key of the second means that some other position refers to it.
                origin = origin || fPositionOriginDestinationDict.contains(uid);
                destination = destination || fPositionDestinationOriginDict.contains(uid);
            }
            if (destination && !origin) {
                fDrawItemDictRoot.insert(item->Uid());
                roots.append(item);
                // One axis is enough; without the break an item qualifying on both would be
                // appended to roots twice.
                break;
            }
        }
    }

    switch (FVisibleDrawItemAmount) {
    // The roots have been updated by now, so IsRoot keeps answering correctly while no anchors are
    // shown.
    case pavdNone: fDrawItemVisibilityDict.clear(); return;
    // Neither FRootVisible nor the depths count here. The roots are inserted last because insert
    // replaces the value of an existing key, which turns their prdvMajor into prdvRoot.
    case pavdAll:
        fDrawItemVisibilityDict.clear();
        for (int i = 0; i < container.DrawItemCount(); ++i)
            fDrawItemVisibilityDict.insert(container.DrawItemByIndex(i)->Uid(), prdvMajor);
        for (TPmxDrawItem *root : std::as_const(roots)) fDrawItemVisibilityDict.insert(root->Uid(), prdvRoot);
        return;
    // Collects everything reached from each selected item; without a selection nothing is shown,
    // not even the roots.
    case pavdSelected: {
        QList<TPmxDrawItem *> rootsShown, majors, minors;
        for (TPmxDrawItem *selected : SelectedItems()) {
            // The selected item is itself shown in the manner of a root, along with all roots of
            // the container, whether or not they are linked to it.
            if (FRootVisible) {
                rootsShown.append(selected);
                rootsShown.append(roots);
            }
            // Follows the anchors from the selected item to what it refers to, and adds the
            // selected item itself. The origin direction below adds only the items found.
            if (FVisibleDestinationDepth > 0) {
                majors.append(selected);
                majors.append(Search(selected, fPositionOriginDestinationDict, FVisibleDestinationDepth));
            }
            if (FVisibleOriginDepth > 0)
                minors.append(Search(selected, fPositionDestinationOriginDict, FVisibleOriginDepth));
        }
        fDrawItemVisibilityDict.clear();
        // The order of the three loops sets the precedence, as a later insert overwrites an
        // earlier one: an item that is in majors and minors ends as prdvMinor, and one that is
        // also in rootsShown ends as prdvRoot.
        for (TPmxDrawItem *item : std::as_const(majors)) fDrawItemVisibilityDict.insert(item->Uid(), prdvMajor);
        for (TPmxDrawItem *item : std::as_const(minors)) fDrawItemVisibilityDict.insert(item->Uid(), prdvMinor);
        for (TPmxDrawItem *item : std::as_const(rootsShown)) fDrawItemVisibilityDict.insert(item->Uid(), prdvRoot);
        return;
    }
    }
    // Reached only with a value outside the enumeration, since each case above returns.
    RaiseCaseNotHandled(QStringLiteral("TPmxPositionAnchorData.SetVisibility"), QStringLiteral("aVisibleDrawItemAmount"));
}

// Walks from position to position, not from item to item: it starts with all sides of the item,
// but from then on follows only the sides actually reached. With A.left -> B.left -> C.left, depth
// 1 gives B and depth 2 gives B and C; an anchor on B.right is not followed.
QList<TPmxDrawItem *> TPmxPositionAnchorData::Search(TPmxDrawItem *aDrawItem, const TUidIndex &aIndex,
                                                     int aDepth) const {
    // Breadth first, so that every position is met at its smallest level.
    QSet<quint64> met;
    QList<quint64> level;
    for (auto side : kPmxAllSides) level.append(aDrawItem->PositionByAnchorSide(side).PositionUidNumber());
    QList<TPmxDrawItem *> items;
    for (int depth = 1; depth <= aDepth && !level.isEmpty(); ++depth) {
        QList<quint64> next;
        for (const quint64 uid : std::as_const(level)) {
            for (const quint64 reached : aIndex.value(uid)) {
                // Stops circular anchors from being walked again and again. The starting positions
                // are not put into met, so a circle can bring the starting item itself into the
                // result.
                if (met.contains(reached)) continue;
                met.insert(reached);
                next.append(reached);
                TPmxPosition *position = fParentContainer->PositionDict().PositionFromUidNumber(reached);
                // Several sides of one item may be reached, but the item is listed once. A uid
                // without a position adds no item, though its index entries are still followed at
                // the next level.
                if (position && !items.contains(position->Parent())) items.append(position->Parent());
            }
        }
        level = next;
    }
    return items;
}

// Null and items without an entry both give prdvNone.
TPmxPositionAnchorVisibilityEnum TPmxPositionAnchorData::DrawItemVisibility(const TPmxDrawItem *aDrawItem) const {
    EnsureIndex();
    return aDrawItem ? fDrawItemVisibilityDict.value(aDrawItem->Uid(), prdvNone) : prdvNone;
}

bool TPmxPositionAnchorData::IsRoot(const TPmxDrawItem *aDrawItem) const {
    EnsureIndex();
    return aDrawItem && fDrawItemDictRoot.contains(aDrawItem->Uid());
}

QList<TPmxPosition *> TPmxPositionAnchorData::PositionsOf(const TUidIndex &aIndex,
                                                          const TPmxPosition *aPosition) const {
    QList<TPmxPosition *> result;
    if (!aPosition) return result;
    // aIndex refers to one of the two member indexes, so a rebuild at this point also fills what
    // the caller passed in. The iterator may only be taken afterwards, as a rebuild would
    // invalidate it.
    EnsureIndex();
    const auto it = aIndex.constFind(aPosition->PositionUidNumber());
    if (it == aIndex.cend()) return result;
    const TPmxPositionDict &positions = ParentContainer().PositionDict();
    for (const quint64 uid : it.value())
        if (TPmxPosition *position = positions.PositionFromUidNumber(uid)) result.append(position);
    return result;
}

QList<TPmxPosition *> TPmxPositionAnchorData::GetDestinationPositionsFromOriginPosition(
    const TPmxPosition *aPosition) const {
    return PositionsOf(fPositionOriginDestinationDict, aPosition);
}

QList<TPmxPosition *> TPmxPositionAnchorData::GetOriginPositionsFromDestinationPosition(
    const TPmxPosition *aPosition) const {
    return PositionsOf(fPositionDestinationOriginDict, aPosition);
}

// Sorts the links of each side by the side at the other end: the same side (left to left) counts
// as inner, the opposite side as outer. A link to any other side, such as from an edge to a
// centre, sets no mark.
TPmxAnchorHilight TPmxPositionAnchorData::AnchorHilightData(TPmxDrawItem *aDrawItem) const {
    TPmxAnchorHilight result;
    // The test for pavdNone comes before EnsureIndex, so that drawing a container which shows no
    // anchors does not trigger the rebuild put off by Invalidate.
    if (!aDrawItem || FVisibleDrawItemAmount == pavdNone) return result;
    EnsureIndex();
    const TPmxPositionAnchorVisibilityEnum visibility = DrawItemVisibility(aDrawItem);
    if (visibility == prdvNone) return result;
    result.IsMinorColor = visibility == prdvMinor;
    result.IsRoot = IsRoot(aDrawItem);
    for (auto side : kPmxAllSides) {
        const TPmxPosition &position = aDrawItem->PositionByAnchorSide(side);
        for (const TPmxPosition *destination : GetDestinationPositionsFromOriginPosition(&position)) {
            if (destination->side() == side)
                result.VisibleSideOriginInner.Include(side);
            else if (TPmxPositionAnchorSideEnumHelper::IsOppositSide(side, destination->side()))
                result.VisibleSideOriginOuter.Include(side);
        }
        // The same sorting seen from the other end: here the item's own side is the one referred
        // to, and the far ends are the anchored positions.
        for (const TPmxPosition *origin : GetOriginPositionsFromDestinationPosition(&position)) {
            if (origin->side() == side)
                result.VisibleSideDestinationInner.Include(side);
            else if (TPmxPositionAnchorSideEnumHelper::IsOppositSide(side, origin->side()))
                result.VisibleSideDestinationOuter.Include(side);
        }
    }
    return result;
}

// Brings the index up to date first, since a snapshot of a stale index would later differ without
// any anchor having changed.
void TPmxPositionAnchorData::TakeSnapShot() {
    EnsureIndex();
    fSnapshotOriginDestinationData = fPositionOriginDestinationDict;
    fSnapShotDestinationOriginData = fPositionDestinationOriginDict;
}

// The lists are compared in order, so 11 -> [20, 21] is not equal to 11 -> [21, 20]. Before the
// first TakeSnapShot the comparison is with empty indexes and holds only if there are no anchors.
bool TPmxPositionAnchorData::IsEqualToSnapshot() const {
    EnsureIndex();
    return fSnapshotOriginDestinationData == fPositionOriginDestinationDict &&
           fSnapShotDestinationOriginData == fPositionDestinationOriginDict;
}

// ------------------------------------------------------------ marks of one item

void TPmxDrawItem::DrawConncetionSide(TCanvas &aCanvas, const TRect &aRect, TPmxPositionAnchorSideEnum aAnchorSide,
                                      const QList<TPenStyle> &aPenArray) {
    const TPenStyle oldStyle = aCanvas.Pen.Style;
    // Puts back the pen style on every way out. The pen width and the brush style stay as set
    // here, so later drawing has to set its own.
    const auto restore = qScopeGuard([&] { aCanvas.Pen.Style = oldStyle; });
    aCanvas.Brush.Style = TBrushStyle::bsClear;
    aCanvas.Pen.Width = 1;
    const int n = static_cast<int>(aPenArray.size());
    // A one-pixel line including its end pixel.
    auto line = [&](int x1, int y1, int x2, int y2) {
        aCanvas.MoveTo(x1, y1);
        // LineTo stops short of its end point, hence the extra pixel along the line's direction:
        // from (5, 0) to (5, 9) becomes LineTo(5, 10), with x unchanged.
        aCanvas.LineTo(x2 + (x1 == x2 ? 0 : 1), y2 + (y1 == y2 ? 0 : 1));
    };
    for (int i = 0; i < n; ++i) {
        aCanvas.Pen.Style = aPenArray[i];
        switch (aAnchorSide) {
        case stLeft: line(aRect.Left + i, aRect.Top, aRect.Left + i, aRect.Bottom); break;
        case stRight: line(aRect.Right - i, aRect.Top, aRect.Right - i, aRect.Bottom); break;
        case stTop: line(aRect.Left, aRect.Top + i, aRect.Right, aRect.Top + i); break;
        case stBottom: line(aRect.Left, aRect.Bottom - i, aRect.Right, aRect.Bottom - i); break;
        case stHorizontalCenterBetweenLeftRight: {
            // Spreads the lines around the centre. With Left 10, width 20 and three styles, x runs
            // through 19, 20 and 21.
            const int x = aRect.Left + aRect.Width() / 2 + i - n / 2;
            line(x, aRect.Top, x, aRect.Bottom);
            break;
        }
        case stVerticalCenterBetweenTopBottom: {
            const int y = aRect.Top + aRect.Height() / 2 + i - n / 2;
            line(aRect.Left, y, aRect.Right, y);
            break;
        }
        // A width or a height has no edge to draw along, so it gets no mark.
        case stWidth:
        case stHeight: break;
        }
    }
}

// Takes the X offset before the Y offset, while DrawConncetionHilight and DrawConncetionError take
// Y first. Both are doubles, so the compiler does not notice a swap.
void TPmxDrawItem::DrawConncetionSide(TCanvas &aCanvas, double aScale, double aOffsetX, double aOffsetY,
                                      TPmxPositionAnchorSideEnum aAnchorSide, const QList<TPenStyle> &aPenArray) {
    DrawConncetionSide(aCanvas, DrawRectPx(aCanvas, aScale, aOffsetX, aOffsetY), aAnchorSide, aPenArray);
}

void TPmxDrawItem::DrawConncetionHilight(TCanvas &aCanvas, const TPmxAnchorHilight &aConncetionHilightData,
                                         double aScale, double aOffsetY, double aoffsetX) {
    const TPenStyle oldStyle = aCanvas.Pen.Style;
    const auto restore = qScopeGuard([&] { aCanvas.Pen.Style = oldStyle; });
    const TRect rect = DrawRectPx(aCanvas, aScale, aoffsetX, aOffsetY);
    aCanvas.Brush.Style = TBrushStyle::bsClear;
    aCanvas.Pen.Width = 1;
    // Each marked side gets three lines: the first is solid for an inner link, the third for an
    // outer one, and the middle one is always dotted. A side with only an inner link is drawn
    // solid, dotted, dotted.
    auto marks = [&](TPmxPositionAnchorSideEnumSet inner, TPmxPositionAnchorSideEnumSet outer) {
        for (auto side : kPmxAllSides) {
            if (!inner.Contains(side) && !outer.Contains(side)) continue;
            DrawConncetionSide(aCanvas, rect, side,
                               {inner.Contains(side) ? TPenStyle::psSolid : TPenStyle::psDot, TPenStyle::psDot,
                                outer.Contains(side) ? TPenStyle::psSolid : TPenStyle::psDot});
        }
    };
    aCanvas.Pen.Color = RGBToColor(128, 0, 0);
    marks(aConncetionHilightData.VisibleSideDestinationInner, aConncetionHilightData.VisibleSideDestinationOuter);
    // Drawn second and on the same pixels, so on a side that is both destination and origin this
    // colour covers the first wherever the pen leaves a mark.
    aCanvas.Pen.Color = RGBToColor(128, 128, 0);
    marks(aConncetionHilightData.VisibleSideOriginInner, aConncetionHilightData.VisibleSideOriginOuter);
    // The hatched root rectangle comes last and lies over the side marks.
    if (aConncetionHilightData.IsRoot) {
        aCanvas.Pen.Color = RGBToColor(255, 255, 0);
        aCanvas.Pen.Style = TPenStyle::psSolid;
        aCanvas.Brush.Color = RGBToColor(255, 255, 0);
        aCanvas.Brush.Style = TBrushStyle::bsFDiagonal;
        aCanvas.Rectangle(rect);
    }
}

void TPmxDrawItem::DrawConncetionError(TCanvas &aCanvas, double aScale, double aOffsetY, double aoffsetX) {
    const TPmxPositionAnchorSideEnumSet errors = PositionSourceItemSideErrors();
    // Returns before the canvas is touched, so an item without errors changes no pen or brush
    // setting.
    if (errors.IsEmpty()) return;
    const TPenStyle oldStyle = aCanvas.Pen.Style;
    const auto restore = qScopeGuard([&] { aCanvas.Pen.Style = oldStyle; });
    const TRect rect = DrawRectPx(aCanvas, aScale, aoffsetX, aOffsetY);
    aCanvas.Brush.Style = TBrushStyle::bsClear;
    aCanvas.Pen.Width = 1;
    aCanvas.Pen.Color = RGBToColor(255, 0, 0);
    for (auto side : kPmxAllSides)
        if (errors.Contains(side))
            DrawConncetionSide(aCanvas, rect, side, {TPenStyle::psSolid, TPenStyle::psSolid, TPenStyle::psSolid});
}

// Asks every side anew at each call and keeps no result, so the answer always matches the present
// anchors.
TPmxPositionAnchorSideEnumSet TPmxDrawItem::PositionSourceItemSideErrors() {
    TPmxPositionAnchorSideEnumSet result;
    for (auto side : kPmxAllSides)
        if (!PositionByAnchorSide(side).CheckSourceItemData()) result.Include(side);
    return result;
}

// ------------------------------------------------------------ the container's anchor display

TPmxPositionAnchorVisibleDrawItemAmountEnum TPmxContainer::PositionAnchorVisibleDrawItemAmount() const {
    return fPositionAnchorData->VisibleDrawItemAmount();
}

void TPmxContainer::SetPositionAnchorVisibleDrawItemAmount(TPmxPositionAnchorVisibleDrawItemAmountEnum value) {
    fPositionAnchorData->SetVisibleDrawItemAmount(value);
}

// Changes all four settings with one refresh, where setting them one by one would refresh each
// time.
void TPmxContainer::SetPositionAnchorVisibility(TPmxPositionAnchorVisibleDrawItemAmountEnum aVisibleDrawItemAmount,
                                                bool aRootVisible, int aVisibleDestinationDepth,
                                                int aVisibleOriginDepth) {
    fPositionAnchorData->SetVisibility(aVisibleDrawItemAmount, aRootVisible, aVisibleDestinationDepth,
                                       aVisibleOriginDepth);
}

TPmxAnchorHilight TPmxContainer::AnchorHilightData(TPmxDrawItem *aDrawItem) const {
    return fPositionAnchorData->AnchorHilightData(aDrawItem);
}

// Returns the items in the order of fItemlist. The pointers are borrowed from the container, which
// still owns the items, so they must not be deleted or kept beyond an item's removal.
QList<TPmxDrawItem *> TPmxContainer::DrawItemsWithConnectionErrorsToArray() {
    QList<TPmxDrawItem *> result;
    for (const auto &item : fItemlist)
        if (!item->PositionSourceItemSideErrors().IsEmpty()) result.append(item.get());
    return result;
}
