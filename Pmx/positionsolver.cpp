// The position solver: on each axis far = near + extent and centre = near +
// extent / 2; when one position changes (or an anchored one moves) the others
// of its axis follow, under at most two anchors per axis. Rings of anchors are
// cut before they are solved (CutAnchorRings, at the end).

#include "Pmx/container.h"
#include "Pmx/drawitem.h"

#include <QScopedValueRollback>

#include <cmath>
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

void TPmxDrawItem::AnchorsChanged() {
    PmxAnchorsChanged();
    fAnchorsChangedRevision = PmxAnchorRevision();
}

namespace {
// What reading the position reads, one after another from aCursor (0 first):
// an anchored one the sides its terms name, a plain one on an anchored axis the
// anchored positions of its axis (reading it solves the axis); null after the last.
TPmxPosition *NextDependency(const TPmxContainer &aContainer, TPmxPosition &aPosition, int &aCursor) {
    if (aPosition.IsCalcValue()) {
        while (aCursor < aPosition.SourceValueCount()) {
            const TPmxPositionSourceItem *term = aPosition.SourceValueItem(aCursor++);
            if (term->ValueType() != vsDrawitem) continue;
            if (TPmxDrawItem *item = aContainer.DrawItemfromId(term->DrawItemId()))
                return &item->PositionByAnchorSide(term->DrawItemAnchorSide());
        }
        return nullptr;
    }
    TPmxDrawItem &item = *aPosition.Parent();
    const bool horizontal = TPmxPositionAnchorSideEnumHelper::IsHorizontal(aPosition.side());
    while (aCursor < kPmxSideCount) {
        const auto side = kPmxAllSides[static_cast<size_t>(aCursor++)];
        TPmxPosition &other = item.PositionByAnchorSide(side);
        if (TPmxPositionAnchorSideEnumHelper::IsHorizontal(side) == horizontal && other.IsCalcValue()) return &other;
    }
    return nullptr;
}

quint64 gLastAnchorWalk = 0;
} // namespace

// Anchors may lead round in a ring (A's top on B's bottom, B's top on A's
// bottom). Such a ring has no solution unless its terms add up to nothing:
// summed round it once more on every read, it would move its items on by what
// it adds up to with every draw. So each ring is cut at one anchored position,
// which keeps its stored value (saved and loaded like any other) instead of
// summing its terms, and everything else follows from it.
//
// The cuts come from a walk in depth along the dependencies, from the items in
// z-order and their sides in order: it meets every ring as a step back to a
// position still being walked, and cuts it there at the anchored end (the
// position the step leaves when it is anchored, else the one it reaches); a
// cut position is not walked on from. So the cuts depend on the anchors and
// the z-order only, never on what was read first, and every draw, print and
// save solves the same. A container without rings looks again only from the
// items whose anchors changed since (a new ring runs through one of them),
// which keeps adding anchored items one by one cheap.
void TPmxContainer::CutAnchorRings() {
    const quint64 since = fAnchorRingCutsRevision;
    fAnchorRingCutsRevision = PmxAnchorRevision();
    std::vector<TPmxPosition *> starts;
    if (!fHasAnchorRingCuts) {
        for (const auto &item : fItemlist)
            if (item->AnchorsChangedRevision() > since)
                for (auto side : kPmxAllSides) {
                    TPmxPosition &p = item->PositionByAnchorSide(side);
                    p.SetCutsAnchorRing(false); // cut in the container it came from
                    // A ring through the item leaves it from an anchored position.
                    if (p.IsCalcValue()) starts.push_back(&p);
                }
        if (!WalkAnchors(starts, false)) return;
        starts.clear();
    }
    for (const auto &item : fItemlist)
        for (auto side : kPmxAllSides) {
            TPmxPosition &p = item->PositionByAnchorSide(side);
            p.SetCutsAnchorRing(false);
            starts.push_back(&p);
        }
    fHasAnchorRingCuts = WalkAnchors(starts, true);
}

// Walks from the positions in order; whether it met a ring. Without aCut it
// stops at the first ring; with it, it cuts each one.
bool TPmxContainer::WalkAnchors(const std::vector<TPmxPosition *> &aStarts, bool aCut) {
    const quint64 walkId = ++gLastAnchorWalk;
    struct Step {
        TPmxPosition *position;
        int cursor;
    };
    std::vector<Step> walk;
    bool ring = false;
    for (TPmxPosition *start : aStarts) {
        if (start->WalkMark(walkId) != TPmxPosition::kUnwalked) continue;
        start->SetWalkMark(walkId, TPmxPosition::kOnWalk);
        walk.push_back({start, 0});
        while (!walk.empty()) {
            TPmxPosition *from = walk.back().position;
            const auto mark = from->WalkMark(walkId);
            TPmxPosition *to = mark == TPmxPosition::kCut ? nullptr : NextDependency(*this, *from, walk.back().cursor);
            if (!to) {
                if (mark == TPmxPosition::kCut) from->SetCutsAnchorRing(true);
                else from->SetWalkMark(walkId, TPmxPosition::kWalked);
                walk.pop_back();
                continue;
            }
            switch (to->WalkMark(walkId)) {
            case TPmxPosition::kUnwalked:
                to->SetWalkMark(walkId, TPmxPosition::kOnWalk);
                walk.push_back({to, 0});
                break;
            case TPmxPosition::kOnWalk:
                ring = true;
                if (!aCut) return true;
                // A plain position depends on anchored ones only.
                (from->IsCalcValue() ? from : to)->SetWalkMark(walkId, TPmxPosition::kCut);
                break;
            default: break; // walked, or cut: closes no ring
            }
        }
    }
    return ring;
}
