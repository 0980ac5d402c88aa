/*
 * Checks the conversions between the anchor side, sign and source kind enums and their integer
 * codes and display texts, and the set, sign and tolerance helpers beside them. The tests share no
 * state and need no order. Two rules run through the expected values: an unknown code or text
 * falls back to a default, while an enum value outside its range raises an exception.
 */
#include "Pmx/positiontypes.h"

#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "support/testutil.h"

#include <cmath>

TEST(PositionTypes, SideCodesBothWays) {
    const struct {
        TPmxPositionAnchorSideEnum side;
        int code;
    } table[] = {{stLeft, 0},   {stTop, 1},
                 {stRight, 2},  {stBottom, 3},
                 {stHorizontalCenterBetweenLeftRight, 5},
                 {stVerticalCenterBetweenTopBottom, 4},
                 {stWidth, 10}, {stHeight, 11}};
    for (const auto &row : table) {
        EXPECT_EQ(TPmxPositionAnchorSideEnumHelper::IntegerFromType(row.side), row.code);
        EXPECT_EQ(TPmxPositionAnchorSideEnumHelper::TypeFromInteger(row.code), row.side);
    }
    // Codes 6 to 9 are a gap before width and height at 10 and 11. They read as stLeft without an
    // exception, so stLeft alone does not prove that the stored code was 0.
    for (int unknown : {6, 7, 8, 9, 12, -1, -5})
        EXPECT_EQ(TPmxPositionAnchorSideEnumHelper::TypeFromInteger(unknown), stLeft) << unknown;
    TPmxPositionAnchorSideEnumHelper h;
    h.FromInteger(4);
    EXPECT_EQ(h.Value, stVerticalCenterBetweenTopBottom);
    EXPECT_EQ(h.AsInteger(), 4);
}

TEST(PositionTypes, DisplayTexts) {
    TStringList list;
    // The list starts filled, so a count of 0 after the empty set shows that the call clears it
    // first.
    list.Add(QStringLiteral("alt"));
    TPmxPositionAnchorSideEnumHelper::LngStringsToList(TPmxPositionAnchorSideEnumSet(), list);
    EXPECT_EQ(list.Count(), 0);
    // 0xFF sets eight bits, one for each side, so the list must hold all eight texts.
    TPmxPositionAnchorSideEnumHelper::LngStringsToList(TPmxPositionAnchorSideEnumSet::FromBits(0xFF), list);
    EXPECT_EQ(list.ToStringList(),
              QStringList({QStringLiteral("links"), QStringLiteral("oben"), QStringLiteral("rechts"),
                           QStringLiteral("unten"), QStringLiteral("horizontale Mitte"),
                           QStringLiteral("vertikale Mitte "), QStringLiteral("Breite"), QStringLiteral("Höhe")}));
    // An update bracket left open by the fill would show here as a count above 0.
    EXPECT_EQ(list.UpdateCount(), 0);
    for (auto side : kPmxAllSides)
        EXPECT_EQ(TPmxPositionAnchorSideEnumHelper::TypeFromLngString(
                      TPmxPositionAnchorSideEnumHelper::LngStringFromType(side)),
                  side);
    // The display text of this side ends in a blank and the lookup compares exactly, so the
    // trimmed text is unknown and gives stLeft. The lower line shows the same for a capital
    // letter.
    EXPECT_EQ(TPmxPositionAnchorSideEnumHelper::TypeFromLngString(QStringLiteral("vertikale Mitte")), stLeft);
    EXPECT_EQ(TPmxPositionAnchorSideEnumHelper::TypeFromLngString(QStringLiteral("Oben")), stLeft);
}

TEST(PositionTypes, OppositeSidesAndAxes) {
    using H = TPmxPositionAnchorSideEnumHelper;
    EXPECT_TRUE(H::IsOppositSide(stLeft, stRight));
    EXPECT_TRUE(H::IsOppositSide(stBottom, stTop));
    // Width is its own result in OppositSide, yet IsOppositSide denies the pair. The two methods
    // therefore cannot be derived from each other by a plain comparison.
    EXPECT_FALSE(H::IsOppositSide(stWidth, stWidth));
    EXPECT_FALSE(H::IsOppositSide(stLeft, stLeft));
    EXPECT_EQ(H::OppositSide(stWidth), stWidth);
    EXPECT_EQ(H::OppositSide(stTop), stBottom);
    EXPECT_EQ(H::OppositSide(stHorizontalCenterBetweenLeftRight), stHorizontalCenterBetweenLeftRight);
    EXPECT_TRUE(H::IsHorizontal(stWidth));
    EXPECT_TRUE(H::IsVertical(stVerticalCenterBetweenTopBottom));
    EXPECT_FALSE(H::IsVertical(stRight));
    // Both values lie past the eight sides (0 to 7). Unlike TypeFromInteger, these methods raise.
    EXPECT_THROW(H::OppositSide(static_cast<TPmxPositionAnchorSideEnum>(9)), EjxException);
    EXPECT_THROW(H::IntegerFromType(static_cast<TPmxPositionAnchorSideEnum>(8)), EjxException);
}

TEST(PositionTypes, SignKindAndSets) {
    TPmxPositionArithmeticEnumHelper sign;
    sign.Swap();
    EXPECT_EQ(sign.Value, ctMinus);
    sign.Swap();
    EXPECT_EQ(sign.Value, ctPlus);
    EXPECT_EQ(TPmxPositionArithmeticEnumHelper::TypeFromInteger(7), ctPlus);
    EXPECT_EQ(TPmxPositionSourceTypeEnumHelper::TypeFromInteger(2), vsDrawitem);
    EXPECT_EQ(TPmxPositionSourceTypeEnumHelper::TypeFromInteger(3), vsValue);

    using S = TPmxPositionAnchorSideEnumSet;
    // IsOneOf looks for an equal set, not for a shared member: top and bottom together match
    // neither single side, and an empty set matches an empty one.
    EXPECT_TRUE(TPmxPositionAnchorSideEnumSetHelper::IsOneOf(S(), {S()}));
    EXPECT_FALSE(TPmxPositionAnchorSideEnumSetHelper::IsOneOf(S{stTop, stBottom}, {S{stTop}, S{stBottom}}));
    EXPECT_TRUE(TPmxPositionAnchorSideEnumSetHelper::IsOneOf(S{stTop, stBottom}, {S{stTop}, S{stBottom, stTop}}));

    TPmxPositionAnchorSideData data;
    EXPECT_FALSE(data.HasNegativValue());
    data.Values[stHeight] = -0.0001;
    EXPECT_TRUE(data.HasNegativValue());
    // NaN must count as negative too. A plain test for less than zero would be false for it.
    data.Values[stHeight] = std::nan("");
    EXPECT_TRUE(data.HasNegativValue());
}

TEST(PositionTypes, SameValueTolerance) {
    // Near zero the tolerance is 1e-12 as it stands; at 1e6 it grows with the value to 1e-6, so a
    // difference of 5e-7 passes and 2e-6 does not.
    EXPECT_TRUE(PmxSameValue(0.0, 1e-12));
    EXPECT_FALSE(PmxSameValue(0.0, 2e-12));
    EXPECT_TRUE(PmxSameValue(1e6, 1e6 + 5e-7));
    EXPECT_FALSE(PmxSameValue(1e6, 1e6 + 2e-6));
    EXPECT_FALSE(PmxSameValue(std::nan(""), std::nan("")));
}
