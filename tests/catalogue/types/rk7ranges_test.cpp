/*
 * Pins the XML form of the small catalogue value types: ranges, cylinder parts, decentrations,
 * date periods and diameters. Values are built with Create, Rk7Range or the local helpers, then
 * written through WriteToStream and compared byte for byte, or filled by ReadRk7Record and checked
 * field by field. The round trips join both directions, so a change to a writer usually needs its
 * reader changed with it. The boolean that several writers take decides whether an empty value
 * vanishes (true) or still yields its element (false).
 */
#include "catalogue/types/rk7ranges.h"

#include "foundation/exceptions.h"

#include "rk7testutil.h"

namespace {

using Rk7Ranges = Rk7Test;

// Goes through the setters because setting a value is what takes a fresh diameter out of its null
// state, as EmptinessAndEquality shows for SetOptical. Both sizes are quint8, so 255 is the
// largest that fits.
TB2BCatalogDiameter Diameter(quint8 physical, quint8 optical, bool elliptic) {
    TB2BCatalogDiameter d;
    d.SetPhysical(physical);
    d.SetOptical(optical);
    d.SetElliptic(elliptic);
    return d;
}

// The qint32 parameters are wider than what the bounds accept: 0 and 100 pass in these tests,
// while 120 raises when it is read.
TB2BCatalogCylinderPartRange Part(qint32 from, qint32 to) {
    TB2BCatalogCylinderPartRange r;
    r.fromValue = from;
    r.toValue = to;
    return r;
}

// Fixes which parts a writer may leave out. A prism drops a lower bound of 0 but keeps an upper
// bound of 0, so (0, 2) gives only "to" while (-1.5, 0) gives both.
TEST_F(Rk7Ranges, GoldenFragments) {
    const QString prism = TB2BCatalogPrism::XmlTagName();
    TB2BCatalogDatePeriod valid;
    // EndValue stays unset, so the expected text has a start and no end element.
    valid.startValue = EncodeDate(2024, 1, 31);
    // Never touched by a setter, so it stays null: nothing is written with the flag true, and a
    // physical size of 0 with the flag false.
    TB2BCatalogDiameter nullDiameter;
    // Every Written call runs while this array is being initialised, before the first comparison.
    // An exception from one writer therefore ends the test without any case being compared.
    const struct {
        QByteArray written;
        const char *expected;
    } cases[] = {
        {Written([&](QIODevice &s) { Rk7Range<TB2BCatalogPrism>(0.0, 2.0).WriteToStream(s, prism, true); }),
         "<prism><to>2</to></prism>"},
        {Written([&](QIODevice &s) { Rk7Range<TB2BCatalogPrism>(-1.5, 0.0).WriteToStream(s, prism, true); }),
         "<prism><from>-1.5</from><to>0</to></prism>"},
        {Written([&](QIODevice &s) { TB2BCatalogPrism().WriteToStream(s, prism, true); }), ""},
        {Written([&](QIODevice &s) { TB2BCatalogPrism().WriteToStream(s, prism, false); }),
         "<prism><to>0</to></prism>"},
        {Written([&](QIODevice &s) {
             // Unlike the prism, an addition range writes its lower bound even when it is 0.
             Rk7Range<TB2BCatalogAdditionRange>(0.0, 2.5).WriteToStream(s, QStringLiteral("degression"), true);
         }),
         "<degression><from>0</from><to>2.5</to></degression>"},
        {Written([&](QIODevice &s) {
             TB2BCatalogAdditionRange().WriteToStream(s, TB2BCatalogAdditionRange::XmlTagNameAddition(), true);
         }),
         ""},
        {Written([&](QIODevice &s) { TB2BCatalogCylinderRange().WriteToStream(s, QStringLiteral("cylinder")); }),
         "<cylinder><from>0</from><to>0</to></cylinder>"},
        {Written([&](QIODevice &s) {
             // The endless fraction 1/3 shows the precision of the text: fifteen significant
             // digits, with no exponent and a point as separator.
             Rk7Range<TB2BCatalogMaxMeridianRange>(-12.25, 1.0 / 3).WriteToStream(s, QStringLiteral("maxMeridian"));
         }),
         "<maxMeridian><from>-12.25</from><to>0.333333333333333</to></maxMeridian>"},
        {Written([&](QIODevice &s) { Part(10, 100).WriteToStream(s, QStringLiteral("cylinderPart"), true); }),
         "<cylinderPart><from>10</from><to>100</to></cylinderPart>"},
        {Written([&](QIODevice &s) { Part(0, 0).WriteToStream(s, QStringLiteral("cylinderPart"), true); }), ""},
        {Written([&](QIODevice &s) {
             // The arguments are in-min, in-max, up-min, up-max and an optional radius. The up
             // pair is 0 and 0, so the whole "up" element is dropped, while "in" and the radius
             // stay.
             TB2BCatalogInUpRangeDecentration::Create(0, 2, 0, 0)
                 .WriteToStream(s, QStringLiteral("decentration"), true);
         }),
         "<decentration><in><min>0</min><max>2</max></in><maxRadius>0</maxRadius></decentration>"},
        {Written([&](QIODevice &s) {
             // Within a pair the minimum is written even at 0, but a maximum of 0 is left out: the
             // in pair (1, 0) gives only "min".
             TB2BCatalogInUpRangeDecentration::Create(1, 0, -2, 2.5, 4)
                 .WriteToStream(s, QStringLiteral("decentration"), true);
         }),
         "<decentration><in><min>1</min></in><up><min>-2</min><max>2.5</max></up><maxRadius>4</maxRadius>"
         "</decentration>"},
        {Written([&](QIODevice &s) {
             TB2BCatalogInUpRangeDecentration().WriteToStream(s, QStringLiteral("decentration"), true);
         }),
         ""},
        {Written([&](QIODevice &s) {
             // The forced form of an empty decentration still has "in" and "maxRadius", but no
             // "up".
             TB2BCatalogInUpRangeDecentration().WriteToStream(s, QStringLiteral("decentration"), false);
         }),
         "<decentration><in><min>0</min></in><maxRadius>0</maxRadius></decentration>"},
        {Written([&](QIODevice &s) { valid.WriteToStream(s, QStringLiteral("valid"), true); }),
         "<valid><start>2024-01-31</start></valid>"},
        {Written([&](QIODevice &s) { TB2BCatalogDatePeriod().WriteToStream(s, QStringLiteral("valid"), true); }), ""},
        {Written([&](QIODevice &s) { Diameter(65, 70, false).WriteToStream(s, QStringLiteral("diameter"), true); }),
         "<diameter><physical>65</physical><optical>70</optical></diameter>"},
        {Written([&](QIODevice &s) { Diameter(65, 0, true).WriteToStream(s, QStringLiteral("diameter"), true); }),
         "<diameter><physical>65</physical><elliptic>true</elliptic></diameter>"},
        {Written([&](QIODevice &s) { nullDiameter.WriteToStream(s, QStringLiteral("diameter"), true); }), ""},
        {Written([&](QIODevice &s) { nullDiameter.WriteToStream(s, QStringLiteral("diameter"), false); }),
         "<diameter><physical>0</physical></diameter>"},
        {Written([&](QIODevice &s) {
             // A special step of 0 is omitted; the next case passes 2 and gets the extra element.
             TB2BCatalogDiameterSteps::Create(60, 5, 0).WriteToStream(s, QStringLiteral("minDiameter"), true);
         }),
         "<minDiameter><physical>60</physical><catalogStep>5</catalogStep></minDiameter>"},
        {Written([&](QIODevice &s) {
             TB2BCatalogDiameterSteps::Create(60, 5, 2).WriteToStream(s, QStringLiteral("minDiameter"), true);
         }),
         "<minDiameter><physical>60</physical><catalogStep>5</catalogStep><specialDiameterStep>2</specialDiameterStep>"
         "</minDiameter>"},
        {Written(
             [&](QIODevice &s) { TB2BCatalogDiameterSimple().WriteToStream(s, QStringLiteral("minDiameter"), false); }),
         "<minDiameter><physical>0</physical></minDiameter>"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every differing case.
    for (const auto &c : cases) EXPECT_EQ(c.written, QByteArray(c.expected));
}

// Emptiness and equality allow for rounding: bounds of 1e-12 count as zero, 2e-12 does not. The
// tolerance of equality grows with the size of the values, since a difference of 1e-10 passes at
// 1000 while the smaller 1e-11 fails at 1.
TEST_F(Rk7Ranges, EmptinessAndEquality) {
    EXPECT_TRUE(Rk7Range<TB2BCatalogPrism>(1e-12, -1e-12).IsEmpty());
    EXPECT_FALSE(Rk7Range<TB2BCatalogPrism>(2e-12, 0).IsEmpty());
    EXPECT_TRUE((Rk7Range<TB2BCatalogCylinderRange>(-2, 1000) == Rk7Range<TB2BCatalogCylinderRange>(-2, 1000 + 1e-10)));
    EXPECT_FALSE((Rk7Range<TB2BCatalogCylinderRange>(-2, 1) == Rk7Range<TB2BCatalogCylinderRange>(-2, 1 + 1e-11)));
    EXPECT_TRUE((Rk7Range<TB2BCatalogCylinderRange>(0, 0) == Rk7Range<TB2BCatalogCylinderRange>(1e-12, 0)));

    TB2BCatalogPrism marked = Rk7Range<TB2BCatalogPrism>(1, 2);
    // The null marker is kept beside the number, so changing it leaves the range 1 to 2 as it is.
    marked.fromValue.SetIsNull(false);
    EXPECT_TRUE(marked == Rk7Range<TB2BCatalogPrism>(1, 2)); // the marker takes no part
    marked.Clear();
    EXPECT_TRUE(marked.fromValue.IsNull());
    EXPECT_TRUE(marked.IsEmpty());

    TB2BCatalogMaxMeridianRange meridian = Rk7Range<TB2BCatalogMaxMeridianRange>(-3, 3);
    // Clearing null on the range marks its bounds with "X" and keeps their numbers. Setting null
    // again also resets the number, so the upper bound goes from 3 to 0.
    meridian.SetIsNull(false);
    EXPECT_EQ(meridian.toValue.fnotNull, QStringLiteral("X"));
    EXPECT_EQ(meridian.toValue.Value(), 3.0);
    meridian.SetIsNull(true);
    EXPECT_TRUE(meridian.fromValue.IsNull());
    EXPECT_EQ(meridian.toValue.Value(), 0.0);

    // A radius of 1e-30 would vanish under the tolerance the range bounds use.
    const auto decentration = TB2BCatalogInUpRangeDecentration::Create(0, 0, 0, 0, 1e-30);
    EXPECT_FALSE(decentration.IsEmpty()); // the radius counts exactly
    EXPECT_FALSE(decentration == TB2BCatalogInUpRangeDecentration());

    TB2BCatalogDiameter diameter;
    EXPECT_TRUE(diameter.IsNull);
    EXPECT_TRUE(diameter.IsEmpty());
    diameter.SetOptical(70);
    EXPECT_FALSE(diameter.IsNull);
    // The elliptic flag takes part in equality, even with both sizes the same.
    EXPECT_FALSE(Diameter(65, 70, true) == Diameter(65, 70, false));
    TB2BCatalogDiameter zero = Diameter(0, 0, false);
    EXPECT_TRUE(zero == TB2BCatalogDiameter()); // the null flag is not compared

    TB2BCatalogDatePeriod a, b;
    // Date values count in days. One millisecond apart is unequal, whereas a tenth of a
    // millisecond, 0.1 / kMSecsPerDay, is still equal.
    a.startValue = EncodeDate(2024, 1, 31) + EncodeTime(12, 0, 0, 1);
    b.startValue = EncodeDate(2024, 1, 31) + EncodeTime(12, 0, 0, 0);
    EXPECT_FALSE(a == b);
    b.startValue = a.startValue + 0.1 / kMSecsPerDay;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(TB2BCatalogDatePeriod().IsEmpty());
    EXPECT_FALSE(a.IsEmpty());
}

// Passing false keeps the element in the text even for an empty value, so there is something to
// read back. The cylinder and meridian writers take no such flag.
TEST_F(Rk7Ranges, RoundTrips) {
    ExpectRoundTrip(Rk7Range<TB2BCatalogPrism>(-1.5, 0.0), QStringLiteral("prism"),
                    [](const auto &r, QIODevice &s) { r.WriteToStream(s, QStringLiteral("prism"), false); });
    ExpectRoundTrip(Rk7Range<TB2BCatalogAdditionRange>(0.75, 3.5), QStringLiteral("degression"),
                    [](const auto &r, QIODevice &s) { r.WriteToStream(s, QStringLiteral("degression"), false); });
    ExpectRoundTrip(Rk7Range<TB2BCatalogCylinderRange>(-6, -0.1), QStringLiteral("cylinder"),
                    [](const auto &r, QIODevice &s) { r.WriteToStream(s, QStringLiteral("cylinder")); });
    // -20/3 has no exact decimal text, so the value read back may differ in its last bits and
    // relies on the tolerant comparison. 1e-7 is small but well above the 1e-12 that counts as
    // zero.
    ExpectRoundTrip(Rk7Range<TB2BCatalogMaxMeridianRange>(-20.0 / 3, 1e-7), QStringLiteral("maxMeridian"),
                    [](const auto &r, QIODevice &s) { r.WriteToStream(s, QStringLiteral("maxMeridian")); });
    ExpectRoundTrip(Part(0, 100), QStringLiteral("cylinderPart"),
                    [](const auto &r, QIODevice &s) { r.WriteToStream(s, QStringLiteral("cylinderPart"), false); });
    // The in maximum of 0 is not written, so the reader has to end up with 0 without seeing an
    // element for it.
    ExpectRoundTrip(TB2BCatalogInUpRangeDecentration::Create(-2, 0, 0, 3, 2.5), QStringLiteral("decentration"),
                    [](const auto &r, QIODevice &s) { r.WriteToStream(s, QStringLiteral("decentration"), false); });
    TB2BCatalogDatePeriod valid;
    valid.startValue = EncodeDate(2023, 12, 1);
    valid.EndValue = EncodeDate(2030, 2, 28);
    ExpectRoundTrip(valid, QStringLiteral("valid"),
                    [](const auto &r, QIODevice &s) { r.WriteToStream(s, QStringLiteral("valid"), false); });
    // Covers the top of the quint8 range, and a diameter whose only set property is the elliptic
    // flag.
    for (const TB2BCatalogDiameter &d : {Diameter(65, 70, true), Diameter(255, 0, false), Diameter(0, 0, true)})
        ExpectRoundTrip(d, QStringLiteral("diameter"),
                        [](const auto &r, QIODevice &s) { r.WriteToStream(s, QStringLiteral("diameter"), false); });
    ExpectRoundTrip(TB2BCatalogDiameterSteps::Create(55, 5, 2), QStringLiteral("minDiameter"),
                    [](const auto &r, QIODevice &s) { r.WriteToStream(s, QStringLiteral("minDiameter"), false); });
    TB2BCatalogDiameterSimple simple;
    simple.physical = 60;
    ExpectRoundTrip(simple, QStringLiteral("minDiameter"),
                    [](const auto &r, QIODevice &s) { r.WriteToStream(s, QStringLiteral("minDiameter"), false); });
}

TEST_F(Rk7Ranges, ReadersConvertTolerantly) {
    TB2BCatalogDiameter d;
    // Numbers are narrowed without a range check: 300 - 256 = 44. Text that is no number gives 0,
    // and "JA" counts as true.
    ReadRk7Record("<diameter><physical>300</physical><optical>abc</optical><elliptic>JA</elliptic></diameter>",
                  QStringLiteral("diameter"), d);
    EXPECT_EQ(d.physical(), 44);
    EXPECT_EQ(d.optical(), 0);
    EXPECT_TRUE(d.elliptic());
    EXPECT_FALSE(d.IsNull);

    TB2BCatalogDiameter elliptic;
    // Element names match regardless of case, and the white space between elements is ignored.
    ReadRk7Record("<Diameter>\n  <ELLIPTIC>nein</ELLIPTIC>\n</Diameter>", QStringLiteral("diameter"), elliptic);
    EXPECT_FALSE(elliptic.IsNull); // any value element makes it non-null
    EXPECT_FALSE(elliptic.elliptic());

    // Starts from other bounds and a cleared null marker, so that what the reader replaces can be
    // told from what it leaves. The text " 1,5 " also shows that blanks and a decimal comma are
    // accepted.
    TB2BCatalogPrism prism = Rk7Range<TB2BCatalogPrism>(7, 8);
    prism.fromValue.SetIsNull(false);
    ReadRk7Record("<PRISM><From> 1,5 </From><unknown><to>9</to></unknown></PRISM>", QStringLiteral("prism"), prism);
    EXPECT_EQ(prism.fromValue.Value(), 1.5);
    EXPECT_TRUE(prism.fromValue.IsNull()); // a read bound is a fresh value
    EXPECT_EQ(prism.toValue.Value(), 9.0); // unknown elements are looked through

    TB2BCatalogDatePeriod valid;
    valid.EndValue = 45000;
    ReadRk7Record("<valid><start>2024-01-31</start></valid>", QStringLiteral("valid"), valid);
    EXPECT_EQ(valid.startValue, EncodeDate(2024, 1, 31));
    EXPECT_EQ(valid.EndValue, 45000); // a missing value element leaves the field

    // Starts with 1 everywhere: the empty "in" and the absent up minimum leave their ones, "max"
    // becomes 3, and the unreadable radius becomes 0 instead of keeping its 1.
    TB2BCatalogInUpRangeDecentration decentration = TB2BCatalogInUpRangeDecentration::Create(1, 1, 1, 1, 1);
    ReadRk7Record("<decentration><in/><up><max>3</max></up><maxRadius>x</maxRadius></decentration>",
                  QStringLiteral("decentration"), decentration);
    EXPECT_TRUE((decentration == TB2BCatalogInUpRangeDecentration::Create(1, 1, 1, 3, 0)));
}

TEST_F(Rk7Ranges, ReadersPopAtTheirOwnEndTag) {
    // an addition range read from "degression" hands back at its end tag
    TB2BCatalogAdditionRange range;
    // The trailing "to" of 9 lies outside "degression". A reader that ran past its end tag would
    // overwrite the 2.
    ReadRk7Record("<r><degression><from>1</from><to>2</to></degression><to>9</to></r>", QStringLiteral("degression"),
                  range);
    EXPECT_TRUE((range == Rk7Range<TB2BCatalogAdditionRange>(1, 2)));

    TB2BCatalogDistanceRangeDecentration up;
    // The same check for a nested pair: the 9 belongs to the outer element, so the maximum stays
    // 0.
    ReadRk7Record("<r><up><min>1</min></up><max>9</max></r>", QStringLiteral("up"), up);
    EXPECT_EQ(up.ValueMax, 0.0);
    EXPECT_EQ(up.ValueMin, 1.0);
}

// Unlike the lenient number and flag conversions, percentages out of range and impossible dates
// stop the read with an exception.
TEST_F(Rk7Ranges, BadValuesRaiseWhileReading) {
    TB2BCatalogCylinderPartRange part;
    EXPECT_THROW_MSG(
        ReadRk7Record("<cylinderPart><from>0</from><to>120</to></cylinderPart>", QStringLiteral("cylinderPart"), part),
        EjxException,
        JxMessage(QStringLiteral("TB2BCatalogPercentShort.SetValue"), QStringLiteral("Ungueltiger Wert")));
    // The value is refused before it is stored, so the bound still holds 0 and not 120.
    EXPECT_EQ(part.toValue.Value(), 0);

    TB2BCatalogDatePeriod valid;
    EXPECT_THROW(ReadRk7Record("<valid><start>2024-13-01</start></valid>", QStringLiteral("valid"), valid),
                 EConvertError);
    EXPECT_THROW(ReadRk7Record("<valid><end>2024-02-00</end></valid>", QStringLiteral("valid"), valid), EConvertError);
    // Here the date is valid but "start" is never closed, so the malformed XML raises EjxException
    // and not the EConvertError of a bad date.
    EXPECT_THROW(ReadRk7Record("<valid><start>2024-01-01</valid>", QStringLiteral("valid"), valid), EjxException);
}

} // namespace
