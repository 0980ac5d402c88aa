/*
 * Checks the small catalogue rules for rounding prices, building display texts and price keys,
 * classifying cylinders and surcharge codes, linking fitting-height switches and testing delivery
 * dates. Most tests run a table of inputs and expected results through one free function, so a new
 * rule usually needs just a new row. The tests share no state and can run in any order. The rows
 * sit mainly at limits, where a changed comparison or a different treatment of halves would show
 * first.
 */
#include "catalogue/types/valueroutines.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>

namespace {

TEST(FormulaRounding, KindsAndSurcharges) {
    struct Case {
        Tvsk6FormelRundenTyp typ;
        // The first surcharge is added before rounding and the second after it, so only the first
        // can move the value to another step.
        double value, before, after, expected;
    };
    // The number in each kind is the step in hundredths: fru005 rounds to 0.05 and fru1000 to 10.
    // Halves go away from zero, so -2.5 gives -3. fru000 only adds. In the last row 9.99 + 0.02 =
    // 10.01 rounds to 10.00, and the later 0.001 stays unrounded.
    const Case cases[] = {
        {fru005, 10.024, 0, 0, 10.00},
        {fru005, 10.026, 0, 0, 10.05},
        {fru005, 0.125, 0, 0, 0.15}, // 2.5 steps: the half rounds up
        {fru010, 10.04, 0, 0, 10.0},
        {fru010, 0.25, 0, 0, 0.3},
        {fru050, 10.25, 0, 0, 10.5},
        {fru050, 10.24, 0, 0, 10.0},
        {fru100, 2, 0.5, 1, 4}, // 2.5 rounds up to 3, then 1 is added
        {fru100, 3.5, 0, 0, 4},
        {fru100, -2.5, 0, 0, -3},
        {fru200, 3, 0, 0, 4}, // 1.5 steps of 2
        {fru200, 4.9, 0, 0, 4},
        {fru500, 12.5, 0, 0, 15},
        {fru500, 12.4, 0, 0, 10},
        {fru1000, 15, 0, 0, 20},
        {fru1000, 14.9, 0, 0, 10},
        {fru000, 2.5, 0.25, 1, 3.75},
        {fru005, 9.99, 0.02, 0.001, 10.001},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.typ << " " << c.value);
        // Multiples of 0.05 have no exact binary form, so the comparison allows a few units in the
        // last place.
        EXPECT_DOUBLE_EQ(vsk6FormelRunden(c.typ, c.value, c.before, c.after), c.expected);
    }
}

TEST(Vsk6ValueRoutines, PriceMultiplierAndTexts) {
    EXPECT_EQ(vsk6PricefieldDecimalsDezimalmultiplikator(pfdTwoDecimals), 100);
    EXPECT_EQ(vsk6PricefieldDecimalsDezimalmultiplikator(pfdNoDeceimals), 1);
    EXPECT_THROW_MSG(vsk6PricefieldDecimalsDezimalmultiplikator(static_cast<Tvsk6PricefieldDecimals>(2)), Exception,
                     QStringLiteral("vsk6PricefieldDecimalsDezimalmultiplikator -> aTyp = unbekannt"));

    // Indexed by kind. The first and last entries are empty because 0 and 6 lie outside the kinds
    // that have a unit.
    const char16_t *units[] = {u"", u"mm", u"dpt", u"%", u"h", u"cm/m", u""};
    for (int kind = 0; kind <= 6; ++kind) {
        EXPECT_EQ(vsk6EinheitStr(true, kind), QString::fromUtf16(units[kind])) << kind;
        EXPECT_EQ(vsk6EinheitStr(false, kind), QString()) << kind;
    }

    EXPECT_EQ(vsk6DezentrationStr(0), QStringLiteral("Keine variable Dezentration"));
    // A negative value is treated like 0 and gives the text for no variable decentration, not a
    // number.
    EXPECT_EQ(vsk6DezentrationStr(-2), QStringLiteral("Keine variable Dezentration"));
    EXPECT_EQ(vsk6DezentrationStr(3), QStringLiteral("3"));
}

TEST(Vsk6ValueRoutines, GlastypName) {
    struct Case {
        Tvsk6Einmehrstaerken focal;
        Tvsk6Material material;
        TVsk6GlastypNameReihenfolge order;
        // Matters only when the material is emegal: 0 leaves the material out, 1 names silicate, 2
        // empties the whole name and 3 says that it is unknown. With plastic, 2 changes nothing.
        int egal;
        const char16_t *expected;
    };
    const Case cases[] = {
        {emGleitsicht, emKunststoff, gtnrMaterialEinMehr, 0, u"Kunststoff Gleitsicht"},
        {emGleitsicht, emKunststoff, gtnrEinMehrMaterial, 0, u"Gleitsicht Kunststoff"},
        {emGleitsicht, emKunststoff, gtnrMaterialEinMehr, 2, u"Kunststoff Gleitsicht"},
        {emGleitsicht, emegal, gtnrMaterialEinMehr, 0, u"Gleitsicht"},
        {emGleitsicht, emegal, gtnrEinMehrMaterial, 0, u"Gleitsicht"},
        {emGleitsicht, emegal, gtnrMaterialEinMehr, 3, u"Material Unbekannt Gleitsicht"},
        {emGleitsicht, emegal, gtnrMaterialEinMehr, 1, u"Silikat Gleitsicht"},
        {emGleitsicht, emegal, gtnrMaterialEinMehr, 2, u""},
        {emEinstaerkenExtended, emTrivex, gtnrEinMehrMaterial, 0, u"Einstärken erweitert Trivex"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vsk6GlastypName(c.focal, c.material, c.order, c.egal), QString::fromUtf16(c.expected));
}

TEST(Vsk6ValueRoutines, SphTorFromCylinder) {
    EXPECT_EQ(vsk6SphTorTypeFromZylinder(0), stSphaerisch);
    // The same 5e-12 is spherical for a lens but toric for a coating below, so the two functions
    // have different tolerances and cannot replace each other.
    EXPECT_EQ(vsk6SphTorTypeFromZylinder(5e-12), stSphaerisch);
    EXPECT_EQ(vsk6SphTorTypeFromZylinder(std::nan("")), stSphaerisch);
    EXPECT_EQ(vsk6SphTorTypeFromZylinder(-0.25), stTorisch);
    EXPECT_EQ(vsk6BeschichtungSphTorFromZylinder(1e-12), bstSphaerisch);
    EXPECT_EQ(vsk6BeschichtungSphTorFromZylinder(5e-12), bstTorisch);
    EXPECT_EQ(vsk6BeschichtungSphTorFromZylinder(-0.25), bstTorisch);
}

TEST(Vsk6ValueRoutines, FittingHeightSwitches) {
    using Changed = void (*)(bool &, bool &, bool &, bool &);
    struct Case {
        Changed routine;
        // The state after the user's click: the routine's own switch already has its new value,
        // and the routine adjusts the others.
        bool in[4];  // minimum bottom, minimum top, recommended bottom, recommended top
        bool out[4];
    };
    // Minimum bottom is the base: turning it off clears all four. Turning another on also sets
    // minimum bottom, and recommended top sets recommended bottom as well. Turning one of those
    // three off leaves the rest alone.
    const Case cases[] = {
        {vsk6FittingMinimumBottomUsedChanged, {false, true, true, true}, {false, false, false, false}},
        {vsk6FittingMinimumBottomUsedChanged, {true, false, false, false}, {true, false, false, false}},
        {vsk6FittingMinimumTopUsedChanged, {false, true, false, false}, {true, true, false, false}},
        {vsk6FittingMinimumTopUsedChanged, {true, false, true, true}, {true, false, true, true}},
        {vsk6FittingRecomendedBottomUsedChanged, {false, false, true, false}, {true, false, true, false}},
        {vsk6FittingRecomendedBottomUsedChanged, {true, true, false, true}, {true, true, false, true}},
        {vsk6FittingRecomendedTopUsedChanged, {false, false, false, true}, {true, false, true, true}},
        {vsk6FittingRecomendedTopUsedChanged, {true, true, true, false}, {true, true, true, false}},
    };
    int n = 0;
    for (const Case &c : cases) {
        // The routines change their arguments by reference, so they work on a copy of the row.
        bool v[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        c.routine(v[0], v[1], v[2], v[3]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], c.out[i]) << "case " << n << " switch " << i;
        ++n;
    }
}

TEST(Vsk6ValueRoutines, CoatingPriceKey) {
    // Without a code the key is B and one digit each for material, surface and focal type.
    EXPECT_EQ(TvskxBeschichtungsPreisSf6Prop::create(emKunststoff, bstTorisch, bemMehrstaerken, QString()).DictStríng(),
              QStringLiteral("B222"));
    EXPECT_EQ(TvskxBeschichtungsPreisSf6Prop::createEgal().DictStríng(), QStringLiteral("B000"));
    EXPECT_EQ(TvskxBeschichtungsPreisSf6Prop::create(emTrivex, bstSphaerisch, bemEinstaerken, QString()).DictStríng(),
              QStringLiteral("B411"));
    // A code replaces all three properties, and the prefix A keeps such keys apart from the B
    // ones.
    EXPECT_EQ(TvskxBeschichtungsPreisSf6Prop::create(emKunststoff, bstTorisch, bemEgal, QStringLiteral("ABC")).DictStríng(),
              QStringLiteral("AABC"));
    // Not trimmed: a blank is a code.
    EXPECT_EQ(TvskxBeschichtungsPreisSf6Prop::create(emegal, bstEgal, bemEgal, QStringLiteral(" ")).DictStríng(),
              QStringLiteral("A "));

    TVsk6SuchFilteroptionenBezeichnungCode options;
    EXPECT_FALSE(options.Bezeichnung1 || options.Bezeichnung2 || options.Bezeichnung3 || options.EdvCode1);
    options.SetAllTrue();
    EXPECT_TRUE(options.Bezeichnung1 && options.Bezeichnung2 && options.Bezeichnung3 && options.EdvCode1);
}

TEST(Vsk6ValueRoutines, QuickIndexAndSurchargeCodes) {
    // One common index is enough, here 200; two empty sets share none and do not match.
    EXPECT_TRUE(vsk6QuickIndexSetMatch({1, 200}, {3, 200}));
    EXPECT_FALSE(vsk6QuickIndexSetMatch({1, 2}, {3, 255}));
    EXPECT_FALSE(vsk6QuickIndexSetMatch({}, {}));

    struct Case {
        const char16_t *code;
        bool prisma, zylinder;
    };
    // Letter case is ignored, but the length is exact: a bare P and a P1 with a trailing blank
    // both fail. P stops at 6 and Z at 3, in line with the list sizes below.
    const Case cases[] = {{u"p3", true, false}, {u"P6", true, false}, {u"P7", false, false}, {u"P", false, false},
                          {u"z1", false, true}, {u"Z3", false, true}, {u"Z4", false, false}, {u"", false, false},
                          {u"P1 ", false, false}};
    for (const Case &c : cases) {
        const QString code = QString::fromUtf16(c.code);
        EXPECT_EQ(vsk6IsPrismaCode(code), c.prisma) << code.toStdString();
        EXPECT_EQ(vsk6IsZylinderCode(code), c.zylinder) << code.toStdString();
        EXPECT_EQ(vsk6IsPrismaOderZylinderCode(code), c.prisma || c.zylinder) << code.toStdString();
    }
    EXPECT_EQ(vsk6PrismaCodes().size(), 6);
    EXPECT_EQ(vsk6ZylinderCodes().size(), 3);
}

TEST(Vsk6ValueRoutines, DeliverableAtDate) {
    const TDateTime today = QDateToSerial(QDate(2024, 5, 10));
    const TDateTime yesterday = today - 1;
    // The arguments are the date, the first day and the last day; 0 leaves a bound open.
    EXPECT_TRUE(vsk6IstLieferbarAmDatum(today, 0, 0));
    EXPECT_TRUE(vsk6IstLieferbarAmDatum(1e6, 0, 0));
    EXPECT_FALSE(vsk6IstLieferbarAmDatum(today, 0, yesterday));
    EXPECT_TRUE(vsk6IstLieferbarAmDatum(0, 0, yesterday));
    // The last day itself still counts as deliverable.
    EXPECT_TRUE(vsk6IstLieferbarAmDatum(yesterday, 0, yesterday));
    EXPECT_FALSE(vsk6IstLieferbarAmDatum(yesterday, today, 0));
    EXPECT_TRUE(vsk6IstLieferbarAmDatum(today, yesterday, today));
    // Date 0 means no check, so even a window that ends before it starts is accepted.
    EXPECT_TRUE(vsk6IstLieferbarAmDatum(0, today, yesterday));
}

} // namespace
