/*
 * Checks the two-way conversion between catalogue values and RK7 values, for six enum pairs and
 * for the diameter record. ExpectOrdinalPairs takes a forward and a reverse conversion and runs
 * both over a stretch of ordinals. The tests after it pin single pairs by name, then the
 * exceptions for values without a partner, then the diameter with its range check and its null
 * flag.
 */
#include "catalogue/types/rk7enumprocs.h"

#include "foundation/exceptions.h"

#include "rk7testutil.h"

namespace {

using P = Tvsk6RK7EnumProcs;

// Every catalogue value maps to the RK7 value of the same ordinal and back.
template <typename V, typename R>
void ExpectOrdinalPairs(int first, int count, R (*forward)(V), V (*reverse)(R)) {
    // count is the exclusive upper ordinal, not a number of items. With first = 1, catalogue
    // ordinal 1 must give RK7 ordinal 0, ordinal 2 must give 1, and so on.
    for (int i = first; i < count; ++i) {
        const R rk7 = forward(V(i));
        EXPECT_EQ(int(rk7), i - first);
        EXPECT_EQ(reverse(rk7), V(i));
    }
}

TEST(Rk7EnumProcs, EveryPairBothWays) {
    ExpectOrdinalPairs(0, emOffice + 1, &P::FocalTypeEnumFromVsk6EinMehr, &P::Vsk6EinMehrFromFocalTypeEnum);
    ExpectOrdinalPairs(0, etRueckseitigeET + 1, &P::antireflexEnumFromVsk6Entspiegelung,
                       &P::Vsk6EntspiegelungFromantireflexEnum);
    ExpectOrdinalPairs(0, facotSAMPLE_GRADIENT + 1, &P::colorEnumFromVsk6Farbe, &P::Vsk6FarbeFromcolorEnum);
    // Starts at 1, so catalogue ordinal 0 is left out and each RK7 material lies one below its
    // catalogue value.
    ExpectOrdinalPairs(1, emTrivex + 1, &P::MaterialTypeEnumFromVsk6Material, &P::Vsk6MaterialFromMaterialTypeEnum);
    ExpectOrdinalPairs(0, hasSuperHart + 1, &P::HardEnumFromVsk6Hart, &P::Vsk6HartFromHardEnum);
    ExpectOrdinalPairs(0, as001 + 1, &P::RefractionStepEnumFromVsk6WirkAddStufe,
                       &P::Vsk6WirkAddStufeFromRefractionStepEnum);
}

TEST(Rk7EnumProcs, MappedByOrderNotByStoredCode) {
    // The loop above compares plain numbers, so it can't notice two constants that swap places
    // within one enum. The named pairs here do.
    EXPECT_EQ(vsk6EntspiegelungIndexFromTyp(etSuperET), 8);
    EXPECT_EQ(P::antireflexEnumFromVsk6Entspiegelung(etSuperET), arSUPER);
    EXPECT_EQ(P::Vsk6EntspiegelungFromantireflexEnum(arSUPER), etSuperET);
    EXPECT_EQ(AsSchemaString(P::colorEnumFromVsk6Farbe(faKeine)), QStringLiteral("None"));
    EXPECT_EQ(P::RefractionStepEnumFromVsk6WirkAddStufe(as001), rs0010);
    EXPECT_EQ(AsSchemaString(rs0010), QStringLiteral("0.01"));
    EXPECT_EQ(P::Vsk6WirkAddStufeFromRefractionStepEnum(rs0010), as001);
    EXPECT_EQ(P::Vsk6MaterialFromMaterialTypeEnum(matPLASTIC), emKunststoff);
    EXPECT_EQ(P::FocalTypeEnumFromVsk6EinMehr(emEinstaerkenExtended), ftSINGLEVISIONEXTENDED);
}

TEST(Rk7EnumProcs, ValuesWithoutPartnerRaise) {
    EXPECT_THROW_MSG(P::MaterialTypeEnumFromVsk6Material(emegal), EjxException,
                     JxMessage(QStringLiteral("Tvsk6RK7EnumProcs.MaterialTypeEnumFromVsk6Material"),
                               QStringLiteral("Ungültiger Type")));
    // The loop above ends at hasSuperHart; 3 is cast from a bare number to get a hardness beyond
    // the mapped ones.
    EXPECT_THROW_MSG(P::HardEnumFromVsk6Hart(TVsk6Hartschicht(3)), EjxException,
                     JxMessage(QStringLiteral("Tvsk6RK7EnumProcs.HardEnumFromVsk6Hart"),
                               QStringLiteral("Case-Item nicht berücksichtigt -> aValue")));
    EXPECT_THROW(P::Vsk6MaterialFromMaterialTypeEnum(TB2BCatalogMaterialsEnum(4)), EjxException);
}

TEST(Rk7EnumProcs, DiameterBothWays) {
    TB2BCatalogDiameter rk7;
    // The two sizes differ so that a swap shows: physical belongs to Dm1, optical to Dm2.
    rk7.SetPhysical(70);
    rk7.SetOptical(65);
    rk7.SetElliptic(true);
    const Tvsk6Durchmesser dm = P::Vsk6DurchmesserFromDiameter(rk7);
    EXPECT_EQ(dm.Dm1(), 70);
    EXPECT_EQ(dm.Dm2(), 65);
    EXPECT_TRUE(dm.felliptisch);
    const TB2BCatalogDiameter back = P::DiameterFromVsk6Durchmesser(dm);
    EXPECT_EQ(back.physical(), 70);
    EXPECT_EQ(back.optical(), 65);
    EXPECT_TRUE(back.elliptic());
    EXPECT_FALSE(back.IsNull);

    // An empty catalogue diameter becomes an RK7 diameter of size 0 that is not null, so the empty
    // state doesn't come back as a null flag.
    const TB2BCatalogDiameter empty = P::DiameterFromVsk6Durchmesser(Tvsk6Durchmesser());
    EXPECT_FALSE(empty.IsNull);
    EXPECT_EQ(empty.physical(), 0);

    TB2BCatalogDiameter tooBig;
    // The range is checked on the way into the catalogue type; the RK7 record itself takes 120
    // without complaint.
    tooBig.SetPhysical(120);
    EXPECT_THROW(P::Vsk6DurchmesserFromDiameter(tooBig), EjxArgumentOutOfRangeException);
    TB2BCatalogDiameter nullDiameter; // the null flag is not looked at
    EXPECT_TRUE(P::Vsk6DurchmesserFromDiameter(nullDiameter).IsEmpty());
}

} // namespace
