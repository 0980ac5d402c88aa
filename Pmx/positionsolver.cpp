// The position solver: on each axis far = near + extent and centre = near +
// extent / 2; when one position changes (or an anchored one moves) the others
// of its axis follow, under at most two anchors per axis. Rings of anchors are
// cut before they are solved (CutAnchorRings, at the end).

#include "Pmx/container.h"
#include "Pmx/drawitem.h"

#include <QHash>
#include <QScopedValueRollback>

#include <cmath>
#include <utility>
#include <vector>

namespace {
int CalcCount(const TPmxPosition &a, const TPmxPosition &b, const TPmxPosition &c, const TPmxPosition &d) {
    return int(a.IsCalcValue()) + int(b.IsCalcValue()) + int(c.IsCalcValue()) + int(d.IsCalcValue());
}
} // namespace

void TPmxDrawItem::AdjustPositions(TPmxPosition &aPositionToKeep) {
    if (fAdjustPositionsInProgress) return;
    const QScopedValueRollback<bool> inProgress(fAdjustPositionsInProgress, true);

    TPmxPosition *keep = &aPositionToKeep;
    if (keep == &FLeft)
        RecalcPositionsFromOuter1(FLeft, fRight, FWidth, fHorizontalCenter);
    else if (keep == &FTop)
        RecalcPositionsFromOuter1(FTop, fBottom, FHeight, fVerticalCenter);
    else if (keep == &fRight)
        RecalcPositionsFromOuter2(FLeft, fRight, FWidth, fHorizontalCenter);
    else if (keep == &fBottom)
        RecalcPositionsFromOuter2(FTop, fBottom, FHeight, fVerticalCenter);
    else if (keep == &FHeight)
        RecalcPositionsFromDifference(FTop, fBottom, FHeight, fVerticalCenter);
    else if (keep == &FWidth)
        RecalcPositionsFromDifference(FLeft, fRight, FWidth, fHorizontalCenter);
    else if (keep == &fVerticalCenter)
        RecalcPositionsFromCenter(FTop, fBottom, FHeight, fVerticalCenter);
    else if (keep == &fHorizontalCenter)
        RecalcPositionsFromCenter(FLeft, fRight, FWidth, fHorizontalCenter);
}

void TPmxDrawItem::ReduceCalcValuesToTwo(TPmxPosition &p1, TPmxPosition &p2, TPmxPosition &p3, TPmxPosition &p4) {
    int count = int(p1.IsCalcValue()) + int(p2.IsCalcValue());
    if (p3.IsCalcValue()) {
        if (count < 2)
            ++count;
        else
            p3.ClearCalcValues();
    }
    if (count >= 2) p4.ClearCalcValues();
}

void TPmxDrawItem::RecalcPositionsFromOuter1(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d, TPmxPosition &c) {
    ReduceCalcValuesToTwo(o1, o2, d, c);
    if (CalcCount(o1, o2, d, c) == 2)
        RecalcPositionsWithTwoCalcValues(o1, o2, d, c);
    else if (o2.IsCalcValue())
        RecalcPositionsFromOuter1Outer2(o1, o2, d, c);
    else if (c.IsCalcValue())
        RecalcPositionsFromOuter1Center(o1, o2, d, c);
    else
        RecalcPositionsFromOuter1Difference(o1, o2, d, c);
}

void TPmxDrawItem::RecalcPositionsFromOuter2(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d, TPmxPosition &c) {
    ReduceCalcValuesToTwo(o2, o1, d, c);
    if (CalcCount(o1, o2, d, c) == 2)
        RecalcPositionsWithTwoCalcValues(o1, o2, d, c);
    else if (o1.IsCalcValue())
        RecalcPositionsFromOuter1Outer2(o1, o2, d, c);
    else if (c.IsCalcValue())
        RecalcPositionsFromOuter2Center(o1, o2, d, c);
    else
        RecalcPositionsFromOuter2Difference(o1, o2, d, c);
}

void TPmxDrawItem::RecalcPositionsFromDifference(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d,
                                                  TPmxPosition &c) {
    ReduceCalcValuesToTwo(d, o1, o2, c);
    if (CalcCount(o1, o2, d, c) == 2)
        RecalcPositionsWithTwoCalcValues(o1, o2, d, c);
    else if (o2.IsCalcValue())
        RecalcPositionsFromOuter2Difference(o1, o2, d, c);
    else if (c.IsCalcValue())
        RecalcPositionsFromDifferenceCenter(o1, o2, d, c);
    else
        RecalcPositionsFromOuter1Difference(o1, o2, d, c);
}

void TPmxDrawItem::RecalcPositionsFromCenter(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d, TPmxPosition &c) {
    ReduceCalcValuesToTwo(c, o1, o2, d);
    if (CalcCount(o1, o2, d, c) == 2)
        RecalcPositionsWithTwoCalcValues(o1, o2, d, c);
    else if (o1.IsCalcValue())
        RecalcPositionsFromOuter1Center(o1, o2, d, c);
    else if (o2.IsCalcValue())
        RecalcPositionsFromOuter2Center(o1, o2, d, c);
    else
        RecalcPositionsFromDifferenceCenter(o1, o2, d, c);
}

void TPmxDrawItem::RecalcPositionsWithTwoCalcValues(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d,
                                                     TPmxPosition &c) {
    const bool b1 = o1.IsCalcValue(), b2 = o2.IsCalcValue(), bd = d.IsCalcValue(), bc = c.IsCalcValue();
    if (b1 && b2)
        RecalcPositionsFromOuter1Outer2(o1, o2, d, c);
    else if (b1 && bc)
        RecalcPositionsFromOuter1Center(o1, o2, d, c);
    else if (b1 && bd)
        RecalcPositionsFromOuter1Difference(o1, o2, d, c);
    else if (b2 && bc)
        RecalcPositionsFromOuter2Center(o1, o2, d, c);
    else if (b2 && bd)
        RecalcPositionsFromOuter2Difference(o1, o2, d, c);
    else if (bd && bc)
        RecalcPositionsFromDifferenceCenter(o1, o2, d, c);
}

void TPmxDrawItem::RecalcPositionsFromOuter1Outer2(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d,
                                                   TPmxPosition &c) {
    // Inside-out edges exchange their anchors instead of the extent going
    // negative. One exchange sets them right unless the anchors feed on each
    // other; then the negative extent is refused when it is stored.
    double near = o1.SimpleValue();
    double extent = o2.SimpleValue() - near;
    if (extent < 0) {
        TPmxPosition::SwapValues(o1, o2);
        near = o1.SimpleValue();
        extent = o2.SimpleValue() - near;
    }
    if (std::isnan(extent)) return;
    d.Set_f_SimpleValueVariable(extent);
    c.Set_f_SimpleValueVariable(near + extent / 2);
}

void TPmxDrawItem::RecalcPositionsFromOuter1Center(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d,
                                                   TPmxPosition &c) {
    const double near = o1.SimpleValue();
    double extent = 2 * (c.SimpleValue() - near);
    if (extent < 0 && o1.IsCalcValue() && c.IsCalcValue()) extent = d.SimpleValue();
    d.Set_f_SimpleValueVariable(extent);
    o2.Set_f_SimpleValueVariable(near + extent);
}

void TPmxDrawItem::RecalcPositionsFromOuter1Difference(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d,
                                                       TPmxPosition &c) {
    const double near = o1.SimpleValue();
    const double extent = d.SimpleValue();
    o2.Set_f_SimpleValueVariable(near + extent);
    c.Set_f_SimpleValueVariable(near + extent / 2);
}

void TPmxDrawItem::RecalcPositionsFromOuter2Center(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d,
                                                   TPmxPosition &c) {
    const double far = o2.SimpleValue();
    double extent = 2 * (far - c.SimpleValue());
    if (extent < 0 && o2.IsCalcValue() && c.IsCalcValue()) extent = d.SimpleValue();
    d.Set_f_SimpleValueVariable(extent);
    o1.Set_f_SimpleValueVariable(far - extent);
}

void TPmxDrawItem::RecalcPositionsFromOuter2Difference(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d,
                                                       TPmxPosition &c) {
    const double far = o2.SimpleValue();
    const double extent = d.SimpleValue();
    o1.Set_f_SimpleValueVariable(far - extent);
    c.Set_f_SimpleValueVariable(far - extent / 2);
}

void TPmxDrawItem::RecalcPositionsFromDifferenceCenter(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d,
                                                       TPmxPosition &c) {
    const double extent = d.SimpleValue();
    const double centre = c.SimpleValue();
    o1.Set_f_SimpleValueVariable(centre - extent / 2);
    o2.Set_f_SimpleValueVariable(centre + extent / 2);
}

void TPmxDrawItem::AdjustPositionsLeftTop() {
    AdjustPositions(FLeft);
    AdjustPositions(FTop);
}

void TPmxDrawItem::AdjustAllPositions() {
    for (auto side : kPmxAllSides) PositionByAnchorSide(side).SimpleValue();
}

bool TPmxDrawItem::HasAnchor(TPmxPositionAnchorSideEnumSet aAnchorSideSet) const {
    return AnchorCount(aAnchorSideSet) > 0;
}

bool TPmxDrawItem::HasAnchor() const {
    return HasAnchor(TPmxPositionAnchorSideEnumSet::FromBits(0xFF));
}

bool TPmxDrawItem::HasAnchorInSameDirection(const TPmxPosition &aPosition) const {
    if (TPmxPositionAnchorSideEnumHelper::IsHorizontal(aPosition.side()))
        return FLeft.IsCalcValue() || fRight.IsCalcValue() || FWidth.IsCalcValue() || fHorizontalCenter.IsCalcValue();
    return FTop.IsCalcValue() || fBottom.IsCalcValue() || FHeight.IsCalcValue() || fVerticalCenter.IsCalcValue();
}

int TPmxDrawItem::AnchorCount(TPmxPositionAnchorSideEnumSet aAnchorSideSet) const {
    auto *self = const_cast<TPmxDrawItem *>(this);
    int count = 0;
    for (auto side : kPmxAllSides)
        if (aAnchorSideSet.Contains(side) && self->PositionByAnchorSide(side).IsCalcValue()) ++count;
    return count;
}

int TPmxDrawItem::AnchorCount() const { return AnchorCount(TPmxPositionAnchorSideEnumSet::FromBits(0xFF)); }

bool TPmxDrawItem::CanChangePositionValue(TPmxPositionAnchorSideEnum aAnchorSide) {
    if (PositionByAnchorSide(aAnchorSide).IsCalcValue()) return false;
    const bool horizontal = TPmxPositionAnchorSideEnumHelper::IsHorizontal(aAnchorSide);
    return (horizontal ? HorizontalAnchorCount() : VerticalAnchorCount()) < 2;
}

bool TPmxDrawItem::AddToExtent(TPmxPosition &aExtent, TPmxPosition &aNear, TPmxPositionAnchorSideEnum aExtentSide,
                               TPmxPositionAnchorSideEnum aNearSide, double aValue) {
    if (!CanChangePositionValue(aExtentSide)) return false;
    double extent = aExtent.SimpleValue() + aValue;
    if (!(extent > 0)) {
        if (!CanChangePositionValue(aNearSide)) return false;
        aNear.SetSimpleValue(aNear.SimpleValue() + extent);
        extent = -extent;
    }
    aExtent.SetSimpleValue(extent);
    return true;
}

bool TPmxDrawItem::AddToWidthExt(double aValue) {
    return !WidthFollowsContent() && AddToExtent(FWidth, FLeft, stWidth, stLeft, aValue);
}

bool TPmxDrawItem::AddToHeightExt(double aValue) { return AddToExtent(FHeight, FTop, stHeight, stTop, aValue); }

void TPmxDrawItem::MoveHorizontal(double aValue) {
    if (!HasHorizontalAnchor()) FLeft.AddToSimpleValue(aValue);
}

void TPmxDrawItem::MoveVertical(double aValue) {
    if (!HasVerticalAnchor()) FTop.AddToSimpleValue(aValue);
}

TPmxPositionAnchorSideData TPmxDrawItem::PositionAnchorSideData(bool aDoRecalc) {
    TPmxPositionAnchorSideData data;
    for (auto side : kPmxAllSides) data.Values[side] = PositionByAnchorSide(side).GetSimpleValueDoRecalc(aDoRecalc);
    return data;
}

bool TPmxDrawItem::CheckPositions() { return !PositionAnchorSideData(false).HasNegativValue(); }

void TPmxDrawItem::SetFrameFixValues(const TPmxPositionEditValues &aValues) {
    struct Entry {
        bool on;
        TPmxPosition &position;
        double value;
    };
    const Entry entries[] = {
        {aValues.Left, FLeft, aValues.LeftValue},
        {aValues.Top, FTop, aValues.TopValue},
        {aValues.Right, fRight, aValues.RightValue},
        {aValues.Bottom, fBottom, aValues.BottomValue},
        {aValues.HorizontalCenter, fHorizontalCenter, aValues.HorizontalCenterValue},
        {aValues.VerticalCenter, fVerticalCenter, aValues.VerticalCenterValue},
    };
    if (aValues.SetValues)
        for (const Entry &e : entries)
            if (e.on) e.position.SetFixValue(e.value);
    if (aValues.AddValues)
        for (const Entry &e : entries)
            if (e.on) e.position.AddToFixValue(e.value);
}

// ------------------------------------------------------------ anchor rings

// Anchors may lead round in a ring (A's top on B's bottom, B's top on A's
// bottom). Such a ring has no solution unless its terms add up to nothing:
// summed round it once more on every read, it would move its items on by what
// it adds up to with every draw. So each ring is cut at one anchored position,
// which keeps its stored value (saved and loaded like any other) instead of
// summing its terms, and everything else follows from it.
//
// A position depends on what reading it reads: an anchored one on the sides
// its terms name, a plain one on an anchored axis on the anchored positions of
// its axis (reading it solves the axis). A walk in depth along these, from the
// items in z-order and their sides in order, meets every ring as a step back to
// a position still being walked, and cuts it there at the anchored end: the
// position the step leaves when it is anchored, else the one it reaches. A cut
// position is not walked on from. The cuts so depend on the anchors and the
// z-order only, never on what was read first, so every draw, print and save
// solves the same.
void TPmxContainer::CutAnchorRings() {
    fAnchorRingCutsRevision = PmxAnchorRevision();
    const int itemCount = DrawItemCount();
    QHash<const TPmxDrawItem *, int> itemIndex;
    itemIndex.reserve(itemCount);
    for (int i = 0; i < itemCount; ++i) itemIndex.insert(fItemlist[static_cast<size_t>(i)].get(), i);
    auto position = [this](int node) -> TPmxPosition & {
        return fItemlist[static_cast<size_t>(node / kPmxSideCount)]->PositionByAnchorSide(
            kPmxAllSides[static_cast<size_t>(node % kPmxSideCount)]);
    };

    // What each position depends on, node = item index * 8 + side.
    const int nodeCount = itemCount * kPmxSideCount;
    std::vector<int> firstEdge(static_cast<size_t>(nodeCount) + 1, 0);
    std::vector<int> edges;
    std::vector<bool> anchored(static_cast<size_t>(nodeCount), false);
    bool anyAnchor = false;
    for (int node = 0; node < nodeCount; ++node) {
        firstEdge[static_cast<size_t>(node)] = static_cast<int>(edges.size());
        TPmxPosition &p = position(node);
        p.SetCutsAnchorRing(false);
        if (p.IsCalcValue()) {
            anchored[static_cast<size_t>(node)] = anyAnchor = true;
            for (int t = 0; t < p.SourceValueCount(); ++t) {
                const TPmxPositionSourceItem *term = p.SourceValueItem(t);
                if (term->ValueType() != vsDrawitem) continue;
                const auto it = itemIndex.constFind(DrawItemfromId(term->DrawItemId()));
                if (it != itemIndex.constEnd()) edges.push_back(*it * kPmxSideCount + term->DrawItemAnchorSide());
            }
        } else {
            TPmxDrawItem &item = *p.Parent();
            const bool horizontal = TPmxPositionAnchorSideEnumHelper::IsHorizontal(p.side());
            for (auto side : kPmxAllSides)
                if (TPmxPositionAnchorSideEnumHelper::IsHorizontal(side) == horizontal &&
                    item.PositionByAnchorSide(side).IsCalcValue())
                    edges.push_back(node - p.side() + side);
        }
    }
    firstEdge[static_cast<size_t>(nodeCount)] = static_cast<int>(edges.size());
    if (!anyAnchor) return;

    enum : quint8 { kUnseen, kOnWalk, kDone };
    std::vector<quint8> state(static_cast<size_t>(nodeCount), kUnseen);
    std::vector<bool> cut(static_cast<size_t>(nodeCount), false);
    std::vector<std::pair<int, int>> walk; // node, its next edge
    for (int root = 0; root < nodeCount; ++root) {
        if (state[static_cast<size_t>(root)] != kUnseen) continue;
        state[static_cast<size_t>(root)] = kOnWalk;
        walk.emplace_back(root, firstEdge[static_cast<size_t>(root)]);
        while (!walk.empty()) {
            const int node = walk.back().first;
            int &next = walk.back().second;
            if (cut[static_cast<size_t>(node)] || next == firstEdge[static_cast<size_t>(node) + 1]) {
                state[static_cast<size_t>(node)] = kDone;
                walk.pop_back();
                continue;
            }
            const int to = edges[static_cast<size_t>(next++)];
            if (state[static_cast<size_t>(to)] == kUnseen) {
                state[static_cast<size_t>(to)] = kOnWalk;
                walk.emplace_back(to, firstEdge[static_cast<size_t>(to)]);
            } else if (state[static_cast<size_t>(to)] == kOnWalk) {
                // A plain position depends on anchored ones only.
                cut[static_cast<size_t>(anchored[static_cast<size_t>(node)] ? node : to)] = true;
            }
        }
    }
    for (int node = 0; node < nodeCount; ++node)
        if (cut[static_cast<size_t>(node)]) position(node).SetCutsAnchorRing(true);
}
