/*
 * Checks a value type describing which sphere, cylinder and addition values are allowed, plus free
 * functions that transpose a prescription between cylinder signs. The sphere limits are not fixed:
 * they move with the cylinder by a percentage, so most range checks first derive limits for one
 * cylinder value. Addition bounds come either from the range itself or from a preset, and a flag
 * decides which pair is in effect. That flag also controls whether writes to the own bounds are
 * accepted, which makes the order of calls matter.
 */
#include "catalogue/types/refractionrange.h"

#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The place is plain Latin-1, but the message is decoded as UTF-8 because one of the expected
// texts contains an umlaut.
QString JxError(const char *where, const char *text) {
    return QStringLiteral("\r\n\r\n") + QString::fromLatin1(where) + QStringLiteral("\r\n\r\n") +
           QString::fromUtf8(text) + QStringLiteral("\r\n\r\n");
}

// Meridian -4..0, cylinder -2..0, percentages 100/100, own addition 1..3, no preset.
TVskxRefractionRange Sample(TVskXAddDegEnum usage = adAdd) {
    // Being made by Create, the sample really holds its own bounds 1 and 3; SetData on a cleared
    // object would drop them, as a later test shows.
    return TVskxRefractionRange::Create(-4, 0, -2, 0, 100, 100, usage, 1, 3, false, 0, 0);
}

TEST(TVskXAddDeg, Conversions) {
    EXPECT_EQ(TVskXAddDeg::EnumAsInteger(adAdd), 0);
    EXPECT_EQ(TVskXAddDeg::EnumAsInteger(adDeg), 1);
    EXPECT_EQ(TVskXAddDeg::EnumFromInteger(1), adDeg);
    EXPECT_THROW_MSG(TVskXAddDeg::EnumFromInteger(2), EjxException, JxError("TVskXAddDeg.EnumFromInteger", "aValue not valid"));
    TVskXAddDegEnum e = adDeg;
    // This form reports failure through its result and leaves the variable as it was. The form
    // with one argument throws, and the Def form returns the given fallback.
    EXPECT_FALSE(TVskXAddDeg::EnumFromInteger(-1, e));
    EXPECT_EQ(e, adDeg);
    EXPECT_TRUE(TVskXAddDeg::EnumFromInteger(0, e));
    EXPECT_EQ(e, adAdd);
    EXPECT_EQ(TVskXAddDeg::EnumFromIntegerDef(7, adDeg), adDeg);

    EXPECT_EQ(TVskXAddDeg::EnumAsString(adDeg), QStringLiteral("Deg"));
    EXPECT_EQ(TVskXAddDeg::EnumFromString(QStringLiteral("Add")), adAdd);
    EXPECT_THROW_MSG(TVskXAddDeg::EnumFromString(QStringLiteral("add")), EjxException,
                     JxError("TVskXAddDeg.EnumFromString", "aValue not valid"));
    EXPECT_EQ(TVskXAddDeg::EnumFromStringDef(QStringLiteral("add"), adDeg), adDeg);
    // Names are matched with exact case, so neither "add" nor "DEG" is accepted.
    EXPECT_FALSE(TVskXAddDeg::EnumFromString(QStringLiteral("DEG"), e));
    const auto outside = static_cast<TVskXAddDegEnum>(2);
    EXPECT_THROW_MSG(TVskXAddDeg::EnumAsInteger(outside), EjxException, JxError("TVskXAddDeg.EnumAsInteger", "Ungueltiger Type"));
    EXPECT_THROW_MSG(TVskXAddDeg::EnumAsString(outside), EjxException, JxError("TVskXAddDeg.EnumAsString", "Ungueltiger Type"));

    TVskXAddDeg v;
    EXPECT_TRUE(v == adAdd);
    v.SetAsInteger(1);
    EXPECT_TRUE(v != adAdd);
    EXPECT_EQ(v.AsString(), QStringLiteral("Deg"));
    // The throw happens before the value changes, so the object still holds 1 afterwards.
    EXPECT_THROW(v.SetAsInteger(5), EjxException);
    EXPECT_EQ(v.AsInteger(), 1);
    v.Clear();
    EXPECT_EQ(v.fValue, adAdd);

    TStringList list;
    list.Add(QStringLiteral("x"));
    TVskXAddDeg::FillStrings(list);
    EXPECT_EQ(list.ToStringList(), QStringList({QStringLiteral("x"), QStringLiteral("Add"), QStringLiteral("Deg")}));
}

TEST(TVskxRefractionRange, ClampingAndPreset) {
    TVskxRefractionRange r;
    r.Clear();
    EXPECT_TRUE(r.RefractionRangeAddDegVorgabeVerwenden());
    // Setters clamp and do not reject: cylinders stop at -30, percentages stay within 0 to 100 and
    // meridians within -99 to 99. A NaN becomes 0.
    r.SetCylinderFrom(-35);
    r.SetCylinderPartTo(150);
    r.SetCylinderPartFrom(-5);
    r.SetMaxMeridianTo(120);
    r.SetMaxMeridianFrom(-120);
    r.SetCylinderTo(std::nan(""));
    EXPECT_EQ(r.CylinderFrom(), -30);
    EXPECT_EQ(r.CylinderPartTo(), 100);
    EXPECT_EQ(r.CylinderPartFrom(), 0);
    EXPECT_EQ(r.MaxMeridianTo(), 99);
    EXPECT_EQ(r.MaxMeridianFrom(), -99);
    EXPECT_EQ(r.CylinderTo(), 0);

    // The preset blocks the own addition bounds.
    r.SetAddDegFrom(2);
    EXPECT_EQ(r.AddDegFrom(), 0);
    EXPECT_EQ(r.AddDegFromEffektiv(), 0);
    // While the preset is on, the effective bounds are read from it, and 40 is clamped to 30 here
    // as well.
    r.SetRefractionRangeAddDegVorgabeTo(40);
    EXPECT_EQ(r.AddDegToEffektiv(), 30);
    // Switching the preset off unlocks the own bounds for the two setters that follow. The preset
    // pair 5 and 1 is still stored, in ascending order.
    r.SetDataAddVorgabe(false, 5, 1);
    r.SetAddDegFrom(2);
    // Clamped to 0, which leaves the own bounds at 2 and 0. Single setters do not order the pair,
    // unlike Create.
    r.SetAddDegTo(-1);
    EXPECT_EQ(r.AddDegFromEffektiv(), 2);
    EXPECT_EQ(r.AddDegToEffektiv(), 0);
    EXPECT_EQ(r.RefractionRangeAddDegVorgabeFrom(), 1); // ordered
    EXPECT_EQ(r.RefractionRangeAddDegVorgabeTo(), 5);

    // SetData writes the own bounds only when the preset is off at that moment.
    TVskxRefractionRange withPreset;
    withPreset.Clear();
    withPreset.SetData(-4, 0, -2, 0, 100, 100, adAdd, 1, 3, false, 0, 0);
    EXPECT_EQ(withPreset.AddDegFromEffektiv(), 0);
    EXPECT_EQ(withPreset.AddDegToEffektiv(), 0);
    EXPECT_EQ(Sample().AddDegFromEffektiv(), 1);
    EXPECT_EQ(Sample().AddDegToEffektiv(), 3);
}

TEST(TVskxRefractionRange, SortAndAssign) {
    // Each pair is passed in reverse and sorted on its own, percentages included: 100 and 50
    // become 50 and 100.
    TVskxRefractionRange r = TVskxRefractionRange::Create(4, -4, 0, -2, 100, 50, adDeg, 3, 1, false, 2, 1);
    EXPECT_EQ(r.MaxMeridianFrom(), -4);
    EXPECT_EQ(r.MaxMeridianTo(), 4);
    EXPECT_EQ(r.CylinderFrom(), -2);
    EXPECT_EQ(r.CylinderTo(), 0);
    EXPECT_EQ(r.CylinderPartFrom(), 50);
    EXPECT_EQ(r.CylinderPartTo(), 100);
    EXPECT_EQ(r.AddDegFrom(), 1);
    EXPECT_EQ(r.AddDegTo(), 3);
    EXPECT_EQ(r.RefractionRangeAddDegVorgabeFrom(), 1);
    EXPECT_EQ(r.RefractionRangeAddDegVorgabeTo(), 2);

    TVskxRefractionRange other = TVskxRefractionRange::Create(-8, 8, -6, 6, 0, 0, adAdd, 0.5, 2.5, true, 1, 4);
    // Takes over the meridian, cylinder and percentage values while usage and preset settings stay
    // those of r. The own bounds survive only if the source has its preset off, as with target
    // further down.
    r.AssignKeepAddDeg(other);
    EXPECT_EQ(r.MaxMeridianFrom(), -8);
    EXPECT_EQ(r.CylinderTo(), 6);
    EXPECT_EQ(r.CylinderPartTo(), 0);
    EXPECT_EQ(r.AddDegUsage(), adDeg);
    EXPECT_FALSE(r.RefractionRangeAddDegVorgabeVerwenden());
    // The copied preset was on, so the own previous bounds were not written back.
    EXPECT_EQ(r.AddDegFrom(), 0.5);
    EXPECT_EQ(r.AddDegTo(), 2.5);
    EXPECT_EQ(r.RefractionRangeAddDegVorgabeFrom(), 1);
    EXPECT_EQ(r.RefractionRangeAddDegVorgabeTo(), 2);

    TVskxRefractionRange target = TVskxRefractionRange::Create(0, 1, 0, 1, 0, 0, adAdd, 0.75, 1.25, false, 0, 0);
    target.AssignKeepAddDeg(TVskxRefractionRange::Create(-1, 1, -1, 1, 0, 0, adDeg, 2, 3, false, 0, 0));
    EXPECT_EQ(target.AddDegUsage(), adAdd);
    EXPECT_EQ(target.AddDegFrom(), 0.75);
    EXPECT_EQ(target.AddDegTo(), 1.25);
    EXPECT_EQ(target.MaxMeridianFrom(), -1);
}

TEST(TVskxRefractionRange, UniqueIdAndMeridians) {
    // The id joins eight numbers with X: meridians and cylinders in thousandths, the plain
    // percentages, then the effective addition bounds in thousandths. Neither the usage nor the
    // preset flag has a field, so ranges that differ only there share an id.
    EXPECT_EQ(TVskxRefractionRange::Create(-4, 4, -2, 0, 100, 100, adAdd, 0, 0, false, 0, 0).UniqueId(),
              QStringLiteral("-4000X4000X-2000X0X100X100X0X0"));
    // Thousandths round half to even.
    TVskxRefractionRange r = TVskxRefractionRange::Create(-0.0625, 0.0625, -1.0625, 0.1875, 0, 50, adAdd, 1, 2.5,
                                                          false, 0, 0);
    // Ties go to the even number: -62.5 becomes -62 and -1062.5 becomes -1062, but 187.5 becomes
    // 188.
    EXPECT_EQ(r.UniqueId(), QStringLiteral("-62X62X-1062X188X0X50X1000X2500"));
    r.SetDataAddVorgabe(true, 0.25, 0.5);
    EXPECT_EQ(r.UniqueId(), QStringLiteral("-62X62X-1062X188X0X50X250X500"));

    // The limit is the meridian minus the given share of the cylinder: -4 + 1 = -3 at 100 percent
    // and -4 + 0.5 = -3.5 at 50 percent.
    EXPECT_EQ(TVskxRefractionRange::MeridianUsingCylinderPart(-4, -1, 100), -3);
    EXPECT_EQ(TVskxRefractionRange::MeridianUsingCylinderPart(-4, -1, 50), -3.5);
    const TVskxRefractionRange s = Sample();
    EXPECT_EQ(s.MaxMeridianFrom_UsingCylRange(), -4);  // -4 - 100 * 0 / 100
    EXPECT_EQ(s.MaxMeridianTo_UsingCylRange(), 2);     // 0 - 100 * -2 / 100

    TVskxRefractionRange fit;
    // Works back from the widest sphere limits to the stored meridians. The upper one is 2 + 50 *
    // -2 / 100 = 1, and the lower one stays -6 because the cylinder there is 0. The percentages
    // 100 and 50 keep their order, as each belongs to its own end.
    fit.FitRangeToValueRect(-6, 2, -2, 0, 100, 50);
    EXPECT_EQ(fit.MaxMeridianFrom(), -6);
    EXPECT_EQ(fit.MaxMeridianTo(), 1);
    EXPECT_EQ(fit.CylinderFrom(), -2);
    EXPECT_EQ(fit.CylinderTo(), 0);
    EXPECT_EQ(fit.CylinderPartFrom(), 100);
    EXPECT_EQ(fit.CylinderPartTo(), 50);
    EXPECT_TRUE(fit.RefractionRangeAddDegVorgabeVerwenden());
    TVskxRefractionRange fit2 = Sample();
    TVskxRefractionRange::FitRangeToValueRect(-6, 2, -2, 0, 100, 50, fit2);
    // The sample began with own bounds 1 to 3. Equal ids show that these no longer take effect
    // after the fit.
    EXPECT_EQ(fit2.UniqueId(), fit.UniqueId());
}

TEST(TVskxRefractionRange, InRange) {
    const TVskxRefractionRange r = Sample();
    struct Case {
        double sph, cyl;
        bool inside;
    };
    // For cylinder -1 the limits -4 and 0 both move up by 1. If the cylinder is outside the range,
    // its transposed form is tried: -4.5 / 1 becomes -3.5 / -1 and misses the lower limit of -3.
    const Case cases[] = {
        {-3, -1, true},    // bounds -3..1: the strongest meridian -4 is allowed
        {-3.5, -1, false},
        {1, -1, true},
        {1.25, -1, false},
        {-4, 1, true},     // transposed to -3 / -1
        {-4.5, 1, false},
        {-4, 0, true},
        {0, 0, true},
        {-3, -2.5, false}, // neither the cylinder nor its negation lies in -2..0
        {-3, 2.5, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(r.InRange(c.sph, c.cyl), c.inside) << c.sph << " " << c.cyl;
        EXPECT_EQ(TVskxRefractionRange::InRange(c.sph, c.cyl, 0, -4, 0, -2, 100, 100), c.inside)
            << "bounds in either order " << c.sph << " " << c.cyl;
    }
    EXPECT_TRUE(r.InCylRange(-2));
    EXPECT_FALSE(r.InCylRange(0.25));
    EXPECT_TRUE(r.InSphRange(-3, -1));
    EXPECT_FALSE(r.InSphRange(-3.5, -1));
    EXPECT_TRUE(r.InSphRange(-4.5, 1)); // no transposition: bounds -5..-1
}

TEST(TVskxRefractionRange, InRangeWithAdditionOrDegression) {
    const TVskxRefractionRange add = Sample(adAdd);
    EXPECT_TRUE(add.InRangeAdd(-3, -1, 2));
    EXPECT_TRUE(add.InRangeAdd(-3, -1, 3));
    // The addition limits are inclusive, so 3 passes and 3.25 fails although sphere and cylinder
    // fit.
    EXPECT_FALSE(add.InRangeAdd(-3, -1, 3.25));
    EXPECT_FALSE(add.InRangeAdd(-3.5, -1, 2));
    EXPECT_TRUE(add.InRange(-3, -1, 2, adAdd));
    // Asking for the wrong usage throws and does not return false, so callers must check the usage
    // first or be ready for the exception.
    EXPECT_THROW_MSG(add.InRangeDeg(-1, -1, 2), EjxException,
                     JxError("TVskxRefractionRange.InRangeDeg", "Addition statt Degression vorhanden"));
    EXPECT_THROW(add.InRange(-1, -1, 2, adDeg), EjxException);

    const TVskxRefractionRange deg = Sample(adDeg);
    // For a degression the sphere is first reduced to its far value: -1 - 2 = -3 is just allowed,
    // while -1.5 - 2 = -3.5 is not.
    EXPECT_TRUE(deg.InRangeDeg(-1, -1, 2));   // far sphere -3
    EXPECT_FALSE(deg.InRangeDeg(-1.5, -1, 2)); // far sphere -3.5
    EXPECT_FALSE(deg.InRangeDeg(1, -1, 0.5));  // degression below its range
    EXPECT_TRUE(deg.InRange(-1, -1, 2, adDeg));
    EXPECT_THROW_MSG(deg.InRangeAdd(-3, -1, 2), EjxException,
                     JxError("TVskxRefractionRange.InRangeAdd", "Degression statt Addition vorhanden"));
    EXPECT_THROW_MSG(deg.InRange(-3, -1, 2, static_cast<TVskXAddDegEnum>(3)), EjxException,
                     JxError("TVskxRefractionRange.InRange", "Case-Item nicht berücksichtigt -> aAddDegUsage"));

    // The class form compares the addition bounds as given.
    EXPECT_TRUE(TVskxRefractionRange::InRange(-3, -1, 2, -4, 0, -2, 0, 100, 100, 1, 3));
    // Reversed addition bounds 3 and 1 match nothing, because this form does not sort them.
    EXPECT_FALSE(TVskxRefractionRange::InRange(-3, -1, 2, -4, 0, -2, 0, 100, 100, 3, 1));
}

TEST(TVskxRefractionRange, Overlaps) {
    const TVskxRefractionRange r = Sample();
    EXPECT_TRUE(r.RangeInCylRange(0, 1));
    EXPECT_FALSE(r.RangeInCylRange(0.25, 1));
    EXPECT_TRUE(TVskxRefractionRange::RangeInCylRange(1, -1, -2, -0.5));
    // Touching counts as overlapping: the requested range ends at -4, exactly where the allowed
    // one begins for cylinder 0.
    EXPECT_TRUE(r.RangeInSphRange(-6, -4, 0));
    EXPECT_FALSE(r.RangeInSphRange(-6, -4.25, 0));
    EXPECT_TRUE(r.RangeInSphRange(1, 2, -1)); // bounds -3..1 with cylinder -1

    struct Case {
        double sphFrom, sphTo, cylFrom, cylTo;
        bool overlaps;
    };
    // The cylinder ranges must overlap first. Sphere limits are then tried at the end values of
    // both cylinder ranges, and one hit is enough. At cylinder -2 the upper limit is 0 + 2 = 2, so
    // a request starting at 2.5 still fails.
    const Case cases[] = {
        {-10, -5, -1, 0, false},
        {-10, -4, -1, 0, true},    // probe cylinder 0
        {1.5, 2, -2, -1, true},    // probe cylinder -2: bounds -2..2
        {1.5, 2, -1, -0.5, true},  // probes -1 and -0.5 miss, the range's own -2 reaches
        {2.5, 3, -2, 0, false},
        {-1, 1, 0.5, 2, false},    // cylinders do not overlap
    };
    for (const Case &c : cases) {
        EXPECT_EQ(r.RangeInRange(c.sphFrom, c.sphTo, c.cylFrom, c.cylTo), c.overlaps)
            << c.sphFrom << ".." << c.sphTo << " / " << c.cylFrom << ".." << c.cylTo;
    }
}

TEST(Transpositions, SphereCylinderAxis) {
    struct Case {
        double sph, cyl;
        int axis;
        double sphOut, cylOut;
        int axisOut;
    };
    // Transposing adds the cylinder to the sphere, flips the cylinder's sign and turns the axis by
    // 90 degrees, kept below 180: 30 becomes 120, 100 becomes 10 and 90 becomes 0. A cylinder of
    // practically zero leaves the three values alone, axis included.
    const Case cases[] = {
        {1, -2, 100, -1, 2, 10},
        {1, -2, 30, -1, 2, 120},
        {1, -2, 90, -1, 2, 0},
        {-1, 2, 10, 1, -2, 100},
        {1, 0, 100, 1, 0, 100},
        {1, 1e-13, 100, 1, 1e-13, 100},
    };
    for (const Case &c : cases) {
        double sph = c.sph, cyl = c.cyl;
        int axis = c.axis;
        TransposeCylinderAxis(sph, cyl, axis);
        EXPECT_EQ(sph, c.sphOut);
        EXPECT_EQ(cyl, c.cylOut);
        EXPECT_EQ(axis, c.axisOut);
        // The calls change their arguments in place, so the inputs are restored before the variant
        // without an axis is tried.
        sph = c.sph;
        cyl = c.cyl;
        TransposeCylinder(sph, cyl);
        EXPECT_EQ(sph, c.sphOut);
        EXPECT_EQ(cyl, c.cylOut);
    }

    // The following calls share these variables, each starting from the result of the one before.
    // A call whose target sign is already present must change nothing, otherwise the later values
    // would be wrong.
    double sph = 1, cyl = -2;
    int axis = 100;
    TransposeToMinusCylinderAxis(sph, cyl, axis);
    EXPECT_EQ(cyl, -2); // already minus
    TransposeToPlusCylinderAxis(sph, cyl, axis);
    EXPECT_EQ(sph, -1);
    EXPECT_EQ(cyl, 2);
    EXPECT_EQ(axis, 10);
    TransposeToPlusCylinder(sph, cyl);
    EXPECT_EQ(cyl, 2); // already plus
    TransposeToMinusCylinder(sph, cyl);
    EXPECT_EQ(sph, 1);
    EXPECT_EQ(cyl, -2);
}

} // namespace
