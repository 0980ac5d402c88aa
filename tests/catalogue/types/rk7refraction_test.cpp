/*
 * Checks how refractions, their step sizes, online order flags, complete lens ranges and material
 * properties are written to XML and read back. The helpers build a refraction, an order and a
 * fully filled lens range, which the tests write through WriteToStream or compare with what
 * ReadRk7Record yields. A lens range owns a list of refractions, and the steps belong to that
 * list, not to the single refraction. Much of the suite concerns what is left out of the text, and
 * which state the reader must restore when an element is absent.
 */
#include "catalogue/types/rk7refraction.h"

#include "foundation/exceptions.h"

#include "rk7testutil.h"

namespace {

using Rk7Refraction = Rk7Test;

// Cylinder and cylinder part are fixed, so two results differ only in the arguments given. With
// the defaults, addition and degression are both empty and neither element is written.
TB2BCatalogRefraction Refraction(double meridianFrom, double meridianTo, double addFrom = 0, double addTo = 0,
                                 double degFrom = 0, double degTo = 0) {
    TB2BCatalogRefraction r;
    r.maxMeridian = Rk7Range<TB2BCatalogMaxMeridianRange>(meridianFrom, meridianTo);
    r.cylinder = Rk7Range<TB2BCatalogCylinderRange>(-4, 0);
    r.cylinderPart.fromValue = 0;
    r.cylinderPart.toValue = 50;
    r.addition = Rk7Range<TB2BCatalogAdditionRange>(addFrom, addTo);
    r.degression = Rk7Range<TB2BCatalogAdditionRange>(degFrom, degTo);
    return r;
}

// Order(true, false, false, false) is the empty state, which a writer may leave out altogether.
// All false is not empty, because it forbids online ordering.
TB2BCatalogOnlineOrder Order(bool allowed, bool discount, bool surcharge, bool onRequest) {
    TB2BCatalogOnlineOrder o;
    o.onlineAllowed = allowed;
    o.onlineDiscount = discount;
    o.offlineSurcharge = surcharge;
    o.onRequest = onRequest;
    return o;
}

// Fills enough of the record to bring out each child element of a lens range. One refraction has
// an addition and the other a degression, so both branches of the refraction writer are used. The
// prism starts at 0, the cylinder step is left alone and ordering is allowed, which also exercises
// the omission of default values.
TB2BCatalogLensRange FullLensRange() {
    TB2BCatalogLensRange r;
    r.diameter.SetPhysical(70);
    r.diameter.SetOptical(65);
    r.minDiameter = TB2BCatalogDiameterSteps::Create(50, 5, 2);
    r.decentration = TB2BCatalogInUpRangeDecentration::Create(0, 4, -2, 2, 5);
    r.valid.startValue = EncodeDate(2024, 1, 1);
    r.valid.EndValue = EncodeDate(2024, 12, 31);
    r.refractions.steps.sphere = rs0125;
    // The setter also records that the addition step, not the degression step, is in use;
    // assigning a plain field such as sphere has no such effect.
    r.refractions.steps.SetAddition(rs0500);
    r.refractions.Add(Refraction(-8, 6, 0.75, 3.5));
    r.refractions.Add(Refraction(-12, -8.25, 0, 0, 0.5, 1.25));
    r.prism = Rk7Range<TB2BCatalogPrism>(0, 3);
    r.stockLens = true;
    r.AttribStockLensdeliveryDuration = 3;
    r.discountable = true;
    r.order = Order(true, true, false, true);
    return r;
}

const QString kSteps = QStringLiteral("steps");

// A step equal to the one Clear sets is not written. Addition and degression exclude each other:
// the setter called last decides which of the two appears, and after Clear it is degression.
TEST_F(Rk7Refraction, StepsWriteWhatDiffersFromTheQuarterStep) {
    TB2BCatalogRefractionSteps steps;
    steps.Clear();
    EXPECT_TRUE(steps.IsEmpty());
    EXPECT_TRUE(steps.UseDegression());
    EXPECT_EQ(Written([&](QIODevice &s) { steps.WriteToStream(s, kSteps, true); }), QByteArray());
    // With the flag false, empty steps still give their element, but without children.
    EXPECT_EQ(Written([&](QIODevice &s) { steps.WriteToStream(s, kSteps, false); }), QByteArray("<steps></steps>"));
    steps.sphere = rs0500;
    EXPECT_EQ(Written([&](QIODevice &s) { steps.WriteToStream(s, kSteps, true); }),
              QByteArray("<steps><sphere>0.5</sphere></steps>"));
    steps.Clear();
    steps.SetAddition(rs0500);
    EXPECT_FALSE(steps.UseDegression());
    EXPECT_EQ(Written([&](QIODevice &s) { steps.WriteToStream(s, kSteps, true); }),
              QByteArray("<steps><addition>0.5</addition></steps>"));
    // Switches back to degression, so the addition step of 0.5 set above no longer appears in the
    // text. The cylinder step comes before it, whatever the order of assignment.
    steps.SetDegression(rs0125);
    steps.cylinder = rs0010;
    EXPECT_EQ(Written([&](QIODevice &s) { steps.WriteToStream(s, kSteps, true); }),
              QByteArray("<steps><cylinder>0.01</cylinder><degression>0.125</degression></steps>"));
}

TEST_F(Rk7Refraction, ReadStepsAreWrittenBack) {
    // the addition step read back goes through its setter and so stays in use
    for (TB2BCatalogRefractionStepEnum step : {rs1000, rs0500, rs0125, rs0010}) {
        TB2BCatalogRefractionSteps steps;
        steps.Clear();
        steps.SetAddition(step);
        const QByteArray xml = Written([&](QIODevice &s) { steps.WriteToStream(s, kSteps, true); });
        // Cleared first, so that back starts in degression mode and only reading the addition
        // element can switch it.
        TB2BCatalogRefractionSteps back;
        back.Clear();
        ReadRk7Record(xml, kSteps, back);
        EXPECT_FALSE(back.UseDegression());
        EXPECT_EQ(back.addition(), step);
        EXPECT_EQ(Written([&](QIODevice &s) { back.WriteToStream(s, kSteps, true); }), xml);

        steps.SetDegression(step);
        steps.sphere = rs1000;
        const QByteArray degression = Written([&](QIODevice &s) { steps.WriteToStream(s, kSteps, true); });
        // back is reused on purpose without Clear: it is still in addition mode, and reading a
        // degression element has to switch it over. Otherwise the text written from it would
        // contain an addition.
        ReadRk7Record(degression, kSteps, back);
        EXPECT_TRUE(back.UseDegression());
        EXPECT_EQ(Written([&](QIODevice &s) { back.WriteToStream(s, kSteps, true); }), degression);
    }
    TB2BCatalogRefractionSteps unknown;
    // Steps are matched as fixed strings, not parsed as numbers, so a decimal comma that a range
    // bound would accept is unknown here.
    ReadRk7Record("<steps><sphere>0,5</sphere></steps>", kSteps, unknown);
    EXPECT_EQ(unknown.sphere, rs1000); // an unknown schema string gives the default
}

TEST_F(Rk7Refraction, RefractionWritesAdditionOrElseDegression) {
    // These three ranges are written for every refraction, even when they are zero, as the cleared
    // case at the end shows.
    const QByteArray common = "<refraction><maxMeridian><from>-2</from><to>2</to></maxMeridian>"
                              "<cylinder><from>-4</from><to>0</to></cylinder>"
                              "<cylinderPart><from>0</from><to>50</to></cylinderPart>";
    const QString name = TB2BCatalogRefraction::XmlTagName();
    EXPECT_EQ(Written([&](QIODevice &s) { Refraction(-2, 2, 0, 0, 0.5, 1.0).WriteToStream(s, name); }),
              common + "<degression><from>0.5</from><to>1</to></degression></refraction>");
    // With both ranges filled, addition wins and the degression of 0.5 to 1 is dropped from the
    // text.
    EXPECT_EQ(Written([&](QIODevice &s) { Refraction(-2, 2, 1, 2, 0.5, 1.0).WriteToStream(s, name); }),
              common + "<addition><from>1</from><to>2</to></addition></refraction>");
    EXPECT_EQ(Written([&](QIODevice &s) { Refraction(-2, 2).WriteToStream(s, name); }), common + "</refraction>");
    TB2BCatalogRefraction cleared;
    EXPECT_EQ(Written([&](QIODevice &s) { cleared.WriteToStream(s, name); }),
              QByteArray("<refraction><maxMeridian><from>0</from><to>0</to></maxMeridian>"
                         "<cylinder><from>0</from><to>0</to></cylinder>"
                         "<cylinderPart><from>0</from><to>0</to></cylinderPart></refraction>"));
}

// Lists are equal when they hold the same refractions, whatever their positions. Lookup by value
// returns the position, or -1 when there is no match.
TEST_F(Rk7Refraction, RefractionListEqualityAndIndex) {
    TB2BCatalogRefractions a, b;
    a.Add(Refraction(-2, 2));
    a.Add(Refraction(-4, 4, 1, 2));
    b.Add(Refraction(-4, 4, 1, 2));
    EXPECT_FALSE(a == b);
    // Add returns the index of the new entry, here 1 for the second one.
    EXPECT_EQ(b.Add(Refraction(-2, 2)), 1);
    b.steps.sphere = rs1000;
    EXPECT_TRUE(a == b); // any order, steps not compared
    EXPECT_EQ(a.IndexFromRefraction(Refraction(-4, 4, 1, 2)), 1);
    // Meridian and cylinder match the second entry, but the addition is missing, so it does not
    // count as found.
    EXPECT_EQ(a.IndexFromRefraction(Refraction(-4, 4)), -1);
    EXPECT_TRUE(a.Getrefraction(1) == Refraction(-4, 4, 1, 2));
    // Valid indexes run from 0 to Count - 1. The message names the bad index and both limits, here
    // 0 and 1 for two entries.
    EXPECT_THROW_MSG(a.Getrefraction(2), EjxArgumentOutOfRangeException,
                     QStringLiteral("TB2BCatalogRefractions.Getrefraction -> Index out of Range \r\n\r\n Index:2 "
                                    "MinValue:0 MaxValue:1"));
    EXPECT_THROW(a.Getrefraction(-1), EjxArgumentOutOfRangeException);
    a.Clear();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(a.steps.IsEmpty());
}

// Only departures from the empty state are written: onlineAllowed appears when it is false, the
// other flags when they are true.
TEST_F(Rk7Refraction, OnlineOrderFlags) {
    const QString name = TB2BCatalogOnlineOrder::XmlTagName();
    TB2BCatalogOnlineOrder order;
    order.Clear();
    EXPECT_FALSE(order.IsEmpty()); // cleared: online ordering not allowed
    EXPECT_EQ(Written([&](QIODevice &s) { order.WriteToStream(s, name, true); }),
              QByteArray("<order><onlineAllowed>false</onlineAllowed></order>"));
    EXPECT_TRUE(Order(true, false, false, false).IsEmpty());
    EXPECT_EQ(Written([&](QIODevice &s) { Order(true, false, false, false).WriteToStream(s, name, true); }),
              QByteArray());
    EXPECT_EQ(Written([&](QIODevice &s) { Order(true, true, false, true).WriteToStream(s, name, true); }),
              QByteArray("<order><onlineDiscount>true</onlineDiscount><onRequest>true</onRequest></order>"));
    // every combination of the four flags is read back, the empty state from a missing "order"
    for (int bits = 0; bits < 16; ++bits) {
        // Each bit stands for one flag: 5 means allowed with a surcharge, 1 is the empty state and
        // 0 forbids online ordering. The range needs a refraction, since the writer refuses an
        // empty list.
        TB2BCatalogLensRange range;
        range.refractions.Add(Refraction(-1, 1));
        range.order = Order(bits & 1, bits & 2, bits & 4, bits & 8);
        ExpectRoundTrip(range, TB2BCatalogLensRange::XmlTagName(), [](const TB2BCatalogLensRange &r, QIODevice &s) {
            r.WriteToStream(s, QStringLiteral("lensRange"));
        });
    }
}

TEST_F(Rk7Refraction, LensRangeGoldenAndRoundTrip) {
    // ExpectRoundTrip hands back the XML it wrote, which is then compared with the full text, so
    // both the order of the elements and the omissions are fixed.
    const QByteArray xml =
        ExpectRoundTrip(FullLensRange(), QStringLiteral("lensRange"), [](const TB2BCatalogLensRange &r, QIODevice &s) {
            r.WriteToStream(s, TB2BCatalogLensRange::XmlTagName());
        });
    EXPECT_EQ(xml, QByteArray("<lensRange>"
                              "<diameter><physical>70</physical><optical>65</optical></diameter>"
                              "<minDiameter><physical>50</physical><catalogStep>5</catalogStep>"
                              "<specialDiameterStep>2</specialDiameterStep></minDiameter>"
                              "<decentration><in><min>0</min><max>4</max></in><up><min>-2</min><max>2</max></up>"
                              "<maxRadius>5</maxRadius></decentration>"
                              "<valid><start>2024-01-01</start><end>2024-12-31</end></valid>"
                              "<refractions><steps><sphere>0.125</sphere><addition>0.5</addition></steps>"
                              "<refraction><maxMeridian><from>-8</from><to>6</to></maxMeridian>"
                              "<cylinder><from>-4</from><to>0</to></cylinder>"
                              "<cylinderPart><from>0</from><to>50</to></cylinderPart>"
                              "<addition><from>0.75</from><to>3.5</to></addition></refraction>"
                              "<refraction><maxMeridian><from>-12</from><to>-8.25</to></maxMeridian>"
                              "<cylinder><from>-4</from><to>0</to></cylinder>"
                              "<cylinderPart><from>0</from><to>50</to></cylinderPart>"
                              "<degression><from>0.5</from><to>1.25</to></degression></refraction></refractions>"
                              "<prism><to>3</to></prism>"
                              "<stockLens deliveryDuration=\"P3D\">true</stockLens>"
                              "<discountable>true</discountable>"
                              "<order><onlineDiscount>true</onlineDiscount><onRequest>true</onRequest></order>"
                              "</lensRange>"));
    // Read once more by hand because equality of lens ranges ignores the duration and the steps. A
    // reader that lost them would still pass the comparison of whole records.
    TB2BCatalogLensRange back;
    ReadRk7Record(xml, QStringLiteral("lensRange"), back);
    EXPECT_EQ(back.AttribStockLensdeliveryDuration, 3.0); // "P<n>D" is read back
    EXPECT_EQ(back.refractions.steps.sphere, rs0125);
    EXPECT_EQ(back.refractions.steps.addition(), rs0500);
    EXPECT_FALSE(back.refractions.steps.UseDegression());
}

TEST_F(Rk7Refraction, LensRangeOmissions) {
    TB2BCatalogLensRange range;
    range.refractions.Add(Refraction(-1, 1));
    range.order = Order(true, false, false, false);
    // The fraction shows that days are cut off, not rounded: 3.7 is written as P3D.
    range.AttribStockLensdeliveryDuration = 3.7;
    const QByteArray refractions = "<refractions><refraction><maxMeridian><from>-1</from><to>1</to></maxMeridian>"
                                   "<cylinder><from>-4</from><to>0</to></cylinder>"
                                   "<cylinderPart><from>0</from><to>50</to></cylinderPart></refraction></refractions>";
    // a null diameter is written; a non-stock lens writes no duration
    EXPECT_EQ(Written([&](QIODevice &s) { range.WriteToStream(s, QStringLiteral("lensRange")); }),
              "<lensRange><diameter><physical>0</physical></diameter>" + refractions + "</lensRange>");
    range.stockLens = true;
    // An empty element name writes the children without an enclosing element.
    EXPECT_EQ(Written([&](QIODevice &s) { range.WriteToStream(s, QString()); }),
              "<diameter><physical>0</physical></diameter>" + refractions +
                  "<stockLens deliveryDuration=\"P3D\">true</stockLens>");
    // A duration this close to zero counts as none, so the attribute is left out while the element
    // stays.
    range.AttribStockLensdeliveryDuration = 1e-12;
    EXPECT_TRUE(
        Written([&](QIODevice &s) { range.WriteToStream(s, QString()); }).endsWith("<stockLens>true</stockLens>"));

    // equality leaves out the duration and the steps
    TB2BCatalogLensRange other = range;
    other.AttribStockLensdeliveryDuration = 9;
    other.refractions.steps.cylinder = rs1000;
    EXPECT_TRUE(range == other);
    other.order.onRequest = true;
    EXPECT_FALSE(range == other);
}

// The empty list is noticed before the first byte goes out, so a refused write leaves no
// half-finished element in the stream. The message names the refractions writer even when the call
// came through the lens range.
TEST_F(Rk7Refraction, LensRangeWithoutRefractionsIsRefusedBeforeWriting) {
    TB2BCatalogLensRange range = FullLensRange();
    range.refractions.Clear();
    const QString message =
        JxMessage(QStringLiteral("TB2BCatalogRefractions.WriteToStream"), QStringLiteral("count=0"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_THROW_MSG(range.WriteToStream(buffer, QStringLiteral("lensRange")), EjxException, message);
    EXPECT_TRUE(buffer.data().isEmpty());
    EXPECT_THROW_MSG(range.refractions.WriteToStream(buffer, QStringLiteral("refractions")), EjxException, message);
    EXPECT_TRUE(buffer.data().isEmpty());

    // a collecting recorder gets one report and the element is written
    TB2BExceptionRecorder::SetRecording(true);
    // The two refused writes left the buffer empty, so what is checked below comes from this call
    // alone. With recording on, the error is collected instead of thrown and writing carries on.
    range.WriteToStream(buffer, QStringLiteral("lensRange"));
    EXPECT_EQ(TB2BExceptionRecorder::ErrorList().size(), 1u);
    EXPECT_TRUE(buffer.data().contains("<refractions></refractions>"));
}

// Element and attribute names match in any case, attributes may use single quotes, and both "yes"
// and "1" count as true.
TEST_F(Rk7Refraction, LensRangeReaderIsTolerant) {
    TB2BCatalogLensRange range;
    ReadRk7Record("<LensRange>\n  <STOCKLENS deliveryduration='P12D'>yes</STOCKLENS>\n"
                  "  <refractions>\n    <refraction><cylinderPart><to>40</to></cylinderPart></refraction>\n"
                  "    <refraction/>\n  </refractions>\n  <discountable>1</discountable>\n</LensRange>",
                  QStringLiteral("lensRange"), range);
    EXPECT_TRUE(range.stockLens);
    EXPECT_TRUE(range.discountable);
    EXPECT_EQ(range.AttribStockLensdeliveryDuration, 12.0);
    // The empty refraction element still adds an entry, so the count is 2 and not 1.
    ASSERT_EQ(range.refractions.Count(), 2);
    EXPECT_EQ(range.refractions.Getrefraction(0).cylinderPart.toValue.Value(), 40);
    // The text has no order element, which means the empty state with online ordering allowed, not
    // the cleared state that forbids it.
    EXPECT_TRUE(range.order.IsEmpty());

    TB2BCatalogLensRange bad;
    // The percentage sits four elements deep, and its exception passes through the enclosing
    // readers to the caller unchanged. Together with the refused 120 in the range tests, it shows
    // that values are refused on both sides of the accepted range.
    EXPECT_THROW_MSG(ReadRk7Record("<lensRange><refractions><refraction><cylinderPart><from>-1</from>"
                                   "</cylinderPart></refraction></refractions></lensRange>",
                                   QStringLiteral("lensRange"), bad),
                     EjxException,
                     JxMessage(QStringLiteral("TB2BCatalogPercentShort.SetValue"), QStringLiteral("Ungueltiger Wert")));
}

// The material is written in any case, while optical index, Abbe number and specific weight appear
// only once they are set.
TEST_F(Rk7Refraction, MaterialProperty) {
    TB2BCatalogLensMaterialProperty p;
    p.material = matPLASTIC;
    p.opticalIndex = 1.5;
    EXPECT_EQ(Written([&](QIODevice &s) { p.WriteToStream(s, TB2BCatalogLensMaterialProperty::XmlTagName()); }),
              QByteArray("<lensMaterialProperty><material>PLASTIC</material><opticalIndex>1.5</opticalIndex>"
                         "</lensMaterialProperty>"));
    EXPECT_EQ(Written([&](QIODevice &s) { p.WriteToStream(s, QString()); }),
              QByteArray("<material>PLASTIC</material><opticalIndex>1.5</opticalIndex>"));
    p.material = matTRIVEX;
    p.abbe = 43;
    p.specificWeight = 1.11;
    ExpectRoundTrip(p, QStringLiteral("lensMaterialProperty"),
                    [](const TB2BCatalogLensMaterialProperty &r, QIODevice &s) {
                        r.WriteToStream(s, QStringLiteral("lensMaterialProperty"));
                    });
    TB2BCatalogLensMaterialProperty cleared;
    // A default-constructed property has GLASS as its material and no other values, so only one
    // element remains.
    EXPECT_EQ(Written([&](QIODevice &s) { cleared.WriteToStream(s, QString()); }),
              QByteArray("<material>GLASS</material>"));
    // Drops the values of the round trip first, so the checks below depend on this text alone.
    // Material names are read in any case, and numbers may have a decimal comma.
    p.Clear();
    ReadRk7Record("<lensMaterialProperty><material>glass</material><abbe>58,5</abbe></lensMaterialProperty>",
                  QStringLiteral("lensMaterialProperty"), p);
    EXPECT_EQ(p.material, matGLASS);
    EXPECT_EQ(p.abbe, 58.5);
}

} // namespace
