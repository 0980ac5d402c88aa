/*
 * Converts the enums of a calculated position to stored codes and display texts and back, and
 * holds the number tests that go with them. One table, indexed by the side's ordinal, gives code,
 * text and opposite side, so both directions of a side conversion read the same row. Going out, a
 * value beyond the enum raises; coming in, an unknown code or text silently becomes a default, so
 * a caller can't tell it from a real stLeft or vsValue.
 */
#include "Pmx/positiontypes.h"

#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include <algorithm>
#include <cmath>

namespace {
struct SideRow {
    int code;
    const char16_t *text;
    TPmxPositionAnchorSideEnum opposite;
};

// Row order must follow the enum's ordinals, because lookups index with the side itself. The codes
// do not follow them: stHorizontalCenterBetweenLeftRight has ordinal 4 but code 5, and
// stVerticalCenterBetweenTopBottom the reverse. The texts are matched exactly on the way back,
// including the blank that ends "vertikale Mitte ".
constexpr SideRow kSideRows[kPmxSideCount] = {
    {0, u"links", stRight},
    {1, u"oben", stBottom},
    {2, u"rechts", stLeft},
    {3, u"unten", stTop},
    {5, u"horizontale Mitte", stHorizontalCenterBetweenLeftRight},
    {4, u"vertikale Mitte ", stVerticalCenterBetweenTopBottom},
    {10, u"Breite", stWidth},
    {11, u"Höhe", stHeight},
};

// The enum's base type is unsigned, so the upper bound is the only one to test before indexing the
// table.
bool ValidSide(TPmxPositionAnchorSideEnum s) { return static_cast<int>(s) < kPmxSideCount; }
} // namespace

int TPmxPositionAnchorSideEnumHelper::IntegerFromType(TPmxPositionAnchorSideEnum aValue) {
    if (!ValidSide(aValue))
        RaiseCaseNotHandled(QStringLiteral("TPmxPositionAnchorSideEnumHelper.IntegerFromType"),
                            QStringLiteral("aValue"));
    return kSideRows[aValue].code;
}

// Searches by code rather than indexing: 4 gives stVerticalCenterBetweenTopBottom, and 6, which no
// row has, gives stLeft.
TPmxPositionAnchorSideEnum TPmxPositionAnchorSideEnumHelper::TypeFromInteger(int aValue) {
    for (auto s : kPmxAllSides)
        if (kSideRows[s].code == aValue) return s;
    return stLeft;
}

QString TPmxPositionAnchorSideEnumHelper::LngStringFromType(TPmxPositionAnchorSideEnum aValue) {
    if (!ValidSide(aValue))
        RaiseCaseNotHandled(QStringLiteral("TPmxPositionAnchorSideEnumHelper.LngStringFromType"),
                            QStringLiteral("aValue"));
    return QString::fromUtf16(kSideRows[aValue].text);
}

TPmxPositionAnchorSideEnum TPmxPositionAnchorSideEnumHelper::TypeFromLngString(const QString &aValue) {
    for (auto s : kPmxAllSides)
        if (aValue == QString::fromUtf16(kSideRows[s].text)) return s;
    return stLeft;
}

void TPmxPositionAnchorSideEnumHelper::LngStringsToList(TPmxPositionAnchorSideEnumSet aSet, TStringList &aList) {
    aList.BeginUpdate();
    try {
        aList.Clear();
        // Texts come in ordinal order without gaps, so a list index is not an ordinal: a set of
        // stTop and stHeight puts them at 0 and 1.
        for (auto s : kPmxAllSides)
            if (aSet.Contains(s)) aList.Add(LngStringFromType(s));
    } catch (...) {
        // BeginUpdate needs its EndUpdate on the failure path too, before the exception travels
        // on.
        aList.EndUpdate();
        throw;
    }
    aList.EndUpdate();
}

// Centres and sizes have no opposite here and give false, even against themselves, whereas
// OppositSide returns the same side for them.
bool TPmxPositionAnchorSideEnumHelper::IsOppositSide(TPmxPositionAnchorSideEnum aSide,
                                                     TPmxPositionAnchorSideEnum aOther) {
    switch (aSide) {
    case stLeft: return aOther == stRight;
    case stRight: return aOther == stLeft;
    case stTop: return aOther == stBottom;
    case stBottom: return aOther == stTop;
    case stHorizontalCenterBetweenLeftRight:
    case stVerticalCenterBetweenTopBottom:
    case stWidth:
    case stHeight: return false;
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxPositionAnchorSideEnumHelper.IsOppositSide"), QStringLiteral("aSide"));
}

TPmxPositionAnchorSideEnum TPmxPositionAnchorSideEnumHelper::OppositSide(TPmxPositionAnchorSideEnum aSourceSide) {
    if (!ValidSide(aSourceSide))
        RaiseCaseNotHandled(QStringLiteral("TPmxPositionAnchorSideEnumHelper.OppositSide"),
                            QStringLiteral("aSourceSide"));
    return kSideRows[aSourceSide].opposite;
}

bool TPmxPositionAnchorSideEnumSetHelper::IsOneOf(TPmxPositionAnchorSideEnumSet aSet,
                                                  std::initializer_list<TPmxPositionAnchorSideEnumSet> aSets) {
    return std::find(aSets.begin(), aSets.end(), aSet) != aSets.end();
}

int TPmxPositionArithmeticEnumHelper::IntegerFromType(TPmxPositionArithmeticEnum aValue) {
    switch (aValue) {
    case ctPlus: return 0;
    case ctMinus: return 1;
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxPositionArithmeticEnumHelper.IntegerFromType"), QStringLiteral("aValue"));
}

void TPmxPositionArithmeticEnumHelper::Swap() {
    switch (Value) {
    case ctPlus: Value = ctMinus; return;
    case ctMinus: Value = ctPlus; return;
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxPositionArithmeticEnumHelper.Swap"), QStringLiteral("Self"));
}

int TPmxPositionSourceTypeEnumHelper::IntegerFromType(TPmxPositionSourceTypeEnum aValue) {
    switch (aValue) {
    case vsValue: return 0;
    case vsVariable: return 1;
    case vsDrawitem: return 2;
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxPositionSourceTypeEnumHelper.IntegerFromType"), QStringLiteral("aValue"));
}

TPmxPositionSourceTypeEnum TPmxPositionSourceTypeEnumHelper::TypeFromInteger(int aValue) {
    switch (aValue) {
    case 1: return vsVariable;
    case 2: return vsDrawitem;
    default: return vsValue;
    }
}

bool TPmxPositionAnchorSideData::HasNegativValue() const {
    // The negated comparison is what catches NaN; v < 0 would let it through. Negative zero passes
    // as not negative.
    for (double v : Values)
        if (!(v >= 0)) return true;
    return false;
}

bool PmxSameValue(double a, double b) {
    // The smaller magnitude sets the tolerance, with 1e-12 as floor. Near 1000000 it is about
    // 1e-6, so a difference of 5e-7 counts as same; against 0 the floor applies. A NaN equals
    // nothing, and neither do two equal infinities, as their difference is NaN.
    const double epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= epsilon;
}
