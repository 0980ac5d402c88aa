/*
 * Checks the RK7 option price records, from the code lists up to the complete price set: how they
 * add, compare, write themselves as XML and read themselves back. CylinderRange, FullPowerRange
 * and FullPriceSet build the samples, each using the one before. Write turns a record into bytes,
 * and ReadRk7Record fills a record from XML. Some comparisons ignore part of a record, such as use
 * flags or the prio, so the tests check those parts one by one or through the written bytes.
 */
#include "catalogue/types/rk7optionprice.h"

#include "foundation/exceptions.h"

#include "rk7testutil.h"

namespace {

using Rk7OptionPrice = Rk7Test;

// The flag has to go with the numbers: without UseCylinder the cylinder is not written, whatever
// its limits are.
TB2BCatalogPowerRange CylinderRange(double from, double to) {
    TB2BCatalogPowerRange r;
    r.UseCylinder = true;
    r.cylinder.fromValue = from;
    r.cylinder.toValue = to;
    return r;
}

// Puts all seven conditions in use, with limits that differ from one condition to the next, so
// that mixed-up elements show in the written text.
TB2BCatalogPowerRange FullPowerRange() {
    TB2BCatalogPowerRange r = CylinderRange(-2, 0);
    r.useDiameter = true;
    r.diameter.SetPhysical(70);
    r.useMinDiameter = true;
    r.minDiameter.physical = 60;
    r.UseMaxMeridian = true;
    r.maxMeridian.fromValue = -6;
    r.maxMeridian.toValue = 4;
    r.UseCylinderPart = true;
    r.cylinderPart.fromValue = 10;
    r.cylinderPart.toValue = 90;
    r.UseAddition = true;
    r.addition.fromValue = 0.75;
    r.addition.toValue = 3;
    // Only the upper limit is set, because a prism is written with a to element and no from
    // element.
    r.UsePrism = true;
    r.prism.toValue = 2;
    return r;
}

TB2BCatalogOptionPriceSet FullPriceSet() {
    TB2BCatalogOptionPriceSet set;
    set.PriceSetName = QStringLiteral("Standard");
    set.AttribPrio = 3;
    // Holds markup characters, quotes and a line break to exercise the escaping. An XML parser
    // turns a raw line break in an attribute into blanks, so it must be written as character
    // references to survive the round trip.
    set.AttribInternalDescription = QStringLiteral("Entspiegelung <super> & \"mehr\"\r\nZeile 2");
    set.matching.lensCodes.SetAsStringArray({QStringLiteral("L1"), QStringLiteral("l2")});
    set.matching.optionCodes.SetAsStringArray({QStringLiteral("SUPERET")});
    set.matching.powerRanges.Add(FullPowerRange());
    set.matching.powerRanges.Add(CylinderRange(-4, -2.25));
    set.prices.SetPriceValue(1, 49.9);
    set.prices.SetPriceValue(2, 0);
    return set;
}

// For records whose WriteToStream has no skipIfEmpty; an empty price list, for example, still
// writes its start and end tag.
template <typename R>
QByteArray Write(const R &r, const QString &name) {
    return Written([&](QIODevice &s) { r.WriteToStream(s, name); });
}
// For records with skipIfEmpty. An empty list writes nothing when it is true and an empty element
// when it is false, but the group matching writes its element even when it is true.
template <typename R>
QByteArray Write(const R &r, const QString &name, bool skipIfEmpty) {
    return Written([&](QIODevice &s) { r.WriteToStream(s, name, skipIfEmpty); });
}

TEST_F(Rk7OptionPrice, CodeListsAreUpperCasedWithoutDuplicates) {
    TB2BCatalogLensCodes codes;
    // Add returns the index of the new code, or -1 for a duplicate, which leaves the list
    // unchanged.
    EXPECT_EQ(codes.Add(QStringLiteral("AB1")), 0);
    EXPECT_EQ(codes.Add(QStringLiteral("AB1")), -1);
    EXPECT_EQ(codes.Count(), 1);
    EXPECT_EQ(codes.Add(QStringLiteral("AB2")), 1);
    // Reading adds to what the list already holds. ab1 becomes AB1 and is dropped as a duplicate;
    // x9 becomes X9 and takes index 2.
    ReadRk7Record("<lensCodes><lensCode>ab1</lensCode><lensCode>x9</lensCode></lensCodes>", QStringLiteral("lensCodes"),
                  codes);
    EXPECT_EQ(codes.GetAsStringArray(),
              QStringList({QStringLiteral("AB1"), QStringLiteral("AB2"), QStringLiteral("X9")}));
    EXPECT_EQ(codes.GetlensCode(2).Value(), QStringLiteral("X9"));
    EXPECT_THROW(codes.GetlensCode(3), EjxArgumentOutOfRangeException);

    TStringList strings;
    strings.Add(QStringLiteral("alt"));
    // The list held "alt" before, and the result equals the codes alone, so the call replaces the
    // old content.
    EXPECT_TRUE(codes.LensCodesToStrings(strings));
    EXPECT_EQ(strings.ToStringList(), codes.GetAsStringArray());

    // a bad code raises and leaves the list as it was
    const QString where = QStringLiteral("TB2BCatalogCode.SetValue");
    // neu is a valid code and stands before the bad one, so the count of 3 below shows that no
    // part of a failed call stays behind.
    EXPECT_THROW_MSG(codes.SetAsStringArray({QStringLiteral("neu"), QStringLiteral("a-b")}), EjxException,
                     JxMessage(where, QStringLiteral("Ungueltiger Wert: a-b")));
    EXPECT_EQ(codes.Count(), 3);
    EXPECT_THROW_MSG(ReadRk7Record("<lensCodes><lensCode>zu lang und falsch</lensCode></lensCodes>",
                                   QStringLiteral("lensCodes"), codes),
                     EjxException, JxMessage(where, QStringLiteral("Ungueltiger Wert: zu lang und falsch")));

    TB2BCatalogOptionCodes options;
    // The first occurrence decides the place: b2 becomes B2 at index 0, A1 follows, and the second
    // B2 is dropped.
    options.SetAsStringArray({QStringLiteral("b2"), QStringLiteral("A1"), QStringLiteral("B2")});
    EXPECT_EQ(options.Count(), 2);
    EXPECT_EQ(options.GetoptionCode(0).Value(), QStringLiteral("B2"));
    TB2BCatalogOptionCodes reversed;
    reversed.SetAsStringArray({QStringLiteral("A1"), QStringLiteral("B2")});
    // Order doesn't count when lists are compared, but a surplus code does.
    EXPECT_TRUE(options == reversed);
    reversed.Add(QStringLiteral("C3"));
    EXPECT_FALSE(options == reversed);
    options.OptionCodesToStrings(strings);
    EXPECT_EQ(strings.Count(), 2);

    EXPECT_EQ(Write(options, QStringLiteral("optionCodes"), true),
              QByteArray("<optionCodes><optionCode>B2</optionCode><optionCode>A1</optionCode></optionCodes>"));
    // An empty name leaves out the enclosing element and writes just the items.
    EXPECT_EQ(Write(options, QString(), true), QByteArray("<optionCode>B2</optionCode><optionCode>A1</optionCode>"));
    EXPECT_EQ(Write(TB2BCatalogOptionCodes(), QStringLiteral("optionCodes"), true), QByteArray());
    EXPECT_EQ(Write(TB2BCatalogLensCodes(), QStringLiteral("lensCodes"), false), QByteArray("<lensCodes></lensCodes>"));
}

TEST_F(Rk7OptionPrice, Prices) {
    TB2BCatalogPrices prices;
    // SetPriceValue looks for the price field first: the first call appends at index 0, the second
    // overwrites the price there.
    EXPECT_EQ(prices.SetPriceValue(3, 10.0), 0);
    EXPECT_EQ(prices.SetPriceValue(3, 12.5), 0);
    EXPECT_EQ(prices.Count(), 1);
    EXPECT_EQ(prices.Getprice(0).Value, 12.5);
    // The braces take the price first and the price field second, the reverse of
    // SetPriceValue(field, price).
    EXPECT_EQ(prices.Add({20.0, 4}), 1);
    EXPECT_EQ(prices.Add({12.5, 3}), 0); // an equal item is not added again
    EXPECT_EQ(prices.Add({12.0, 3}), 2); // the same price field with another price is
    // Field 3 now stands at index 0 with 12.5 and at index 2 with 12.0; the lookup by field gives
    // the first. IndexFromPricesItemRec compares both parts and so finds index 2.
    EXPECT_EQ(prices.IndexFromPriceFieldId(3), 0);
    EXPECT_EQ(prices.IndexFromPriceFieldId(5), -1);
    EXPECT_EQ(prices.IndexFromPricesItemRec({12.0, 3}), 2);
    prices.Setprice(2, {13.0, 5});
    EXPECT_EQ(prices.Getprice(2).AttribPriceFieldId, 5);
    EXPECT_THROW_MSG(prices.Setprice(3, {}), EjxArgumentOutOfRangeException,
                     QStringLiteral("TB2BCatalogPrices.Setprice -> Index out of Range \r\n\r\n Index:3 MinValue:0 "
                                    "MaxValue:2"));
    EXPECT_THROW(prices.Getprice(-1), EjxArgumentOutOfRangeException);

    TB2BCatalogPrices a, b;
    a.SetPriceValue(1, 10.0);
    a.SetPriceValue(2, 20.0);
    b.SetPriceValue(2, 20.0);
    b.SetPriceValue(1, 10.0);
    // The same prices in another order are equal; a difference of 0.01 is enough to make them
    // unequal.
    EXPECT_TRUE(a == b);
    b.SetPriceValue(1, 10.01);
    EXPECT_FALSE(a == b);

    EXPECT_EQ(Write(a, QStringLiteral("prices")),
              QByteArray("<prices><price priceFieldId=\"1\">10</price><price priceFieldId=\"2\">20</price></prices>"));
    EXPECT_EQ(Write(TB2BCatalogPrices(), QStringLiteral("prices")), QByteArray("<prices></prices>"));
}

TEST_F(Rk7OptionPrice, EachPriceElementReadsIntoAnItemOfItsOwn) {
    TB2BCatalogPrices prices;
    // Reading doesn't merge as Add does. The first element equals a default item and still counts,
    // a decimal comma is understood, a missing attribute leaves field 0, and an element without
    // text still gives an item.
    ReadRk7Record("<prices><price>0</price><price>7,5</price><price priceFieldId='4'/></prices>",
                  QStringLiteral("prices"), prices);
    ASSERT_EQ(prices.Count(), 3);
    EXPECT_EQ(prices.Getprice(0).Value, 0.0);
    EXPECT_EQ(prices.Getprice(1).Value, 7.5);
    EXPECT_EQ(prices.Getprice(1).AttribPriceFieldId, 0);
    EXPECT_EQ(prices.Getprice(2).AttribPriceFieldId, 4);

    // items that the list holds side by side come back as they were
    TB2BCatalogPrices twins;
    // Filled directly because Add would not take the second {5.0, 1}. If reading merged equal
    // items, one of the three would be lost.
    twins.fdata = {{5.0, 1}, {5.0, 1}, {0.0, 0}};
    const QByteArray xml = Write(twins, QStringLiteral("prices"));
    TB2BCatalogPrices back;
    ReadRk7Record(xml, QStringLiteral("prices"), back);
    EXPECT_EQ(back.Count(), 3);
    EXPECT_EQ(Write(back, QStringLiteral("prices")), xml);
}

TEST_F(Rk7OptionPrice, MaterialPropertyIds) {
    TB2BCatalogMaterialPropertyIds a, b;
    // The repeated 1 is dropped, which leaves two ids.
    a.SetAsIntegerArray({1, 2, 1});
    EXPECT_EQ(a.GetAsIntegerArray(), QList<qint32>({1, 2}));
    b.SetAsIntegerArray({1, 3});
    EXPECT_FALSE(a == b);
    b.SetAsIntegerArray({2, 1});
    EXPECT_TRUE(a == b);
    // 0 is an ordinary id here: it is stored and written like the others.
    b.AddId(0);
    EXPECT_EQ(b.GetmaterialPropertyId(2), 0);
    EXPECT_THROW(b.GetmaterialPropertyId(3), EjxArgumentOutOfRangeException);
    EXPECT_EQ(Write(b, QStringLiteral("materialPropertyIds"), true),
              QByteArray("<materialPropertyIds><materialPropertyId>2</materialPropertyId><materialPropertyId>1"
                         "</materialPropertyId><materialPropertyId>0</materialPropertyId></materialPropertyIds>"));
    EXPECT_EQ(Write(TB2BCatalogMaterialPropertyIds(), QStringLiteral("materialPropertyIds"), true), QByteArray());
    ExpectRoundTrip(b, QStringLiteral("materialPropertyIds"), [](const auto &r, QIODevice &s) {
        r.WriteToStream(s, QStringLiteral("materialPropertyIds"), true);
    });
}

TEST_F(Rk7OptionPrice, PowerRangeWritesTheConditionsInUse) {
    const QString name = TB2BCatalogPowerRange::XmlTagNamePowerRange();
    TB2BCatalogPowerRange r = CylinderRange(-2, 0);
    // The lower limit is not set and is written as 0, since the flag covers both limits.
    r.UseCylinderPart = true;
    r.cylinderPart.toValue = 50;
    EXPECT_EQ(Write(r, name), QByteArray("<powerRange><cylinder><from>-2</from><to>0</to></cylinder>"
                                         "<cylinderPart><from>0</from><to>50</to></cylinderPart></powerRange>"));
    // UseCylinderPart is still set, yet neither element is written: the cylinder part appears only
    // together with the cylinder.
    r.UseCylinder = false;
    EXPECT_EQ(Write(r, name), QByteArray("<powerRange></powerRange>"));

    TB2BCatalogPowerRange prism;
    prism.UsePrism = true;
    prism.minDiameter.physical = 55; // not in use
    // The caller chooses the element name, so the same record can appear as powerRange or as
    // matching. The limit 0 is written because the flag decides, not the value.
    EXPECT_EQ(Write(prism, TB2BCatalogPowerRange::XmlTagNameMatching()),
              QByteArray("<matching><prism><to>0</to></prism></matching>"));

    TB2BCatalogPowerRange diameter;
    // The flag alone does not write a diameter: no size was ever set, so its element is left out,
    // while the smallest diameter is written with its 0.
    diameter.useDiameter = true;
    diameter.useMinDiameter = true;
    EXPECT_EQ(Write(diameter, name),
              QByteArray("<powerRange><minDiameter><physical>0</physical></minDiameter></powerRange>"));

    // Fixes the order of the elements as well as their content.
    EXPECT_EQ(Write(FullPowerRange(), name), QByteArray("<powerRange><diameter><physical>70</physical></diameter>"
                                                        "<minDiameter><physical>60</physical></minDiameter>"
                                                        "<maxMeridian><from>-6</from><to>4</to></maxMeridian>"
                                                        "<cylinder><from>-2</from><to>0</to></cylinder>"
                                                        "<cylinderPart><from>10</from><to>90</to></cylinderPart>"
                                                        "<addition><from>0.75</from><to>3</to></addition>"
                                                        "<prism><to>2</to></prism></powerRange>"));
}

TEST_F(Rk7OptionPrice, PowerRangeReadsItsUseFlags) {
    TB2BCatalogPowerRange r;
    // The presence of the element sets the flag, even when it has no content; the flags of absent
    // elements stay false.
    ReadRk7Record("<powerRange><prism/></powerRange>", QStringLiteral("powerRange"), r);
    EXPECT_TRUE(r.UsePrism);
    EXPECT_FALSE(r.UseCylinder);

    const auto write = [](const TB2BCatalogPowerRange &p, QIODevice &s) {
        p.WriteToStream(s, QStringLiteral("powerRange"));
    };
    const QByteArray full = ExpectRoundTrip(FullPowerRange(), QStringLiteral("powerRange"), write);
    TB2BCatalogPowerRange back;
    ReadRk7Record(full, QStringLiteral("powerRange"), back);
    // Checked flag by flag, since comparing two ranges would not reveal a lost one.
    EXPECT_TRUE(back.useDiameter && back.useMinDiameter && back.UseMaxMeridian && back.UseCylinder &&
                back.UseCylinderPart && back.UseAddition && back.UsePrism);

    // a smallest diameter under a null diameter survives repeated round trips
    TB2BCatalogPowerRange minOnly;
    minOnly.useDiameter = true;
    minOnly.useMinDiameter = true;
    minOnly.minDiameter.physical = 60;
    const QByteArray xml = ExpectRoundTrip(minOnly, QStringLiteral("powerRange"), write);
    TB2BCatalogPowerRange once;
    ReadRk7Record(xml, QStringLiteral("powerRange"), once);
    // The XML contains no diameter element, so reading minDiameter has to set useDiameter too. The
    // next line then expects a second write to give the same bytes.
    EXPECT_TRUE(once.useDiameter);
    EXPECT_EQ(Written([&](QIODevice &s) { write(once, s); }), xml);

    TB2BCatalogPowerRange equalButUnused = FullPowerRange();
    // The addition limits stay in the record and only the flag goes. Equal ranges can therefore
    // still write different XML.
    equalButUnused.UseAddition = false;
    EXPECT_TRUE(equalButUnused == FullPowerRange()); // use flags are not compared
}

TEST_F(Rk7OptionPrice, PowerRangeListsPairEveryRange) {
    const TB2BCatalogPowerRange A = CylinderRange(-2, 0);
    const TB2BCatalogPowerRange B = CylinderRange(-4, -2);
    auto list = [](std::initializer_list<TB2BCatalogPowerRange> ranges) {
        TB2BCatalogPowerRanges l;
        for (const auto &r : ranges) l.Add(r);
        return l;
    };
    EXPECT_TRUE(list({A, B}) == list({B, A}));
    // Every range on the left has an equal one on the right, so a plain search would call these
    // lists equal. Each range may be used for one partner only: the second A finds none, because B
    // is all that is left.
    EXPECT_FALSE(list({A, A}) == list({A, B}));
    EXPECT_FALSE(list({A, B}) == list({A, A}));
    EXPECT_TRUE(list({A, B, A}) == list({A, A, B}));
    EXPECT_FALSE(list({A}) == list({A, A}));

    TB2BCatalogPowerRanges l;
    // Add without an argument appends a default range with UseCylinder off and returns its index.
    EXPECT_EQ(l.Add(), 0);
    EXPECT_FALSE(l.GetpowerRange(0).UseCylinder);
    // MaxValue in the message is the last valid index, here 0 for a list of one.
    EXPECT_THROW_MSG(l.GetpowerRange(1), EjxArgumentOutOfRangeException,
                     QStringLiteral("TB2BCatalogPowerRanges.GetpowerRange -> Index out of Range \r\n\r\n Index:1 "
                                    "MinValue:0 MaxValue:0"));
    EXPECT_EQ(Write(TB2BCatalogPowerRanges(), QStringLiteral("powerRanges"), true), QByteArray());
}

TEST_F(Rk7OptionPrice, GroupMatchingPrefersLensCodes) {
    const QString name = TB2BCatalogOptionPriceGroupMatching::XmlTagName();
    TB2BCatalogOptionPriceGroupMatching m;
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(Write(m, name, true), QByteArray("<matching></matching>"));
    // With no lens or option codes present, the material property ids are written.
    m.materialPropertyIds.AddId(7);
    EXPECT_EQ(Write(m, name, true),
              QByteArray("<matching><materialPropertyIds><materialPropertyId>7</materialPropertyId>"
                         "</materialPropertyIds></matching>"));
    m.lensCodes.Add(QStringLiteral("L1"));
    m.optionCodes.Add(QStringLiteral("O1"));
    // Id 7 is still in the record but no longer written, now that there are codes. A round trip of
    // such a record would lose it.
    EXPECT_EQ(Write(m, name, true), QByteArray("<matching><lensCodes><lensCode>L1</lensCode></lensCodes>"
                                               "<optionCodes><optionCode>O1</optionCode></optionCodes></matching>"));
    m.Clear();
    EXPECT_TRUE(m.IsEmpty());
}

TEST_F(Rk7OptionPrice, OptionPriceSetGoldenAndRoundTrip) {
    const auto write = [](const TB2BCatalogOptionPriceSet &p, QIODevice &s) {
        p.WriteToStream(s, TB2BCatalogOptionPriceSet::XmlTagName());
    };
    // ExpectRoundTrip returns the XML it wrote. The checks below look at its start and end; the
    // part between is covered by the round trip.
    const QByteArray xml = ExpectRoundTrip(FullPriceSet(), QStringLiteral("optionPriceSet"), write);
    EXPECT_TRUE(xml.startsWith("<optionPriceSet prio=\"3\" internalDescription=\"Entspiegelung &lt;super&gt; &amp; "
                               "&quot;mehr&quot;&#13;&#10;Zeile 2\"><name>Standard</name><matching><lensCodes>"));
    EXPECT_TRUE(xml.endsWith("<prices><price priceFieldId=\"1\">49.9</price><price priceFieldId=\"2\">0</price>"
                             "</prices></optionPriceSet>"));
    TB2BCatalogOptionPriceSet back;
    ReadRk7Record(xml, QStringLiteral("optionPriceSet"), back);
    // Prio and description don't take part in the comparison of price sets, so they are checked on
    // their own.
    EXPECT_EQ(back.AttribPrio, 3);
    EXPECT_EQ(back.AttribInternalDescription, FullPriceSet().AttribInternalDescription);
    EXPECT_EQ(back.PriceSetName.Value(), QStringLiteral("Standard"));

    TB2BCatalogOptionPriceSet plain;
    plain.Clear();
    // An empty description leaves out its attribute, while a prio of 0 is written, and so are the
    // empty name, matching and prices elements.
    EXPECT_EQ(Written([&](QIODevice &s) { write(plain, s); }),
              QByteArray("<optionPriceSet prio=\"0\"><name></name><matching></matching><prices></prices>"
                         "</optionPriceSet>"));
    ExpectRoundTrip(plain, QStringLiteral("optionPriceSet"), write);

    TB2BCatalogOptionPriceSet other = FullPriceSet();
    other.PriceSetName = QStringLiteral("STANDARD");
    other.AttribPrio = 9;
    other.AttribInternalDescription.clear();
    EXPECT_TRUE(other == FullPriceSet()); // names without regard to case; prio and description not compared
    // The price for field 2 goes from 0 to 1, and unlike the prio this makes the sets unequal.
    other.prices.SetPriceValue(2, 1);
    EXPECT_FALSE(other == FullPriceSet());
}

TEST_F(Rk7OptionPrice, OptionPriceSetNameReading) {
    TB2BCatalogOptionPriceSet set;
    set.PriceSetName = QStringLiteral("Alt");
    // An empty name element leaves the name already in the record unchanged.
    ReadRk7Record("<optionPriceSet><name></name></optionPriceSet>", QStringLiteral("optionPriceSet"), set);
    EXPECT_EQ(set.PriceSetName.Value(), QStringLiteral("Alt"));
    // 51 characters are too many for a name. Unlike a bad lens code, a bad name doesn't raise when
    // read; the text Ungültig takes its place.
    const QByteArray tooLong = "<optionPriceSet PRIO='x'><name>" + QByteArray(51, 'n') + "</name></optionPriceSet>";
    ReadRk7Record(tooLong, QStringLiteral("optionPriceSet"), set);
    EXPECT_EQ(set.PriceSetName.Value(), QStringLiteral("Ungültig"));
    EXPECT_EQ(set.AttribPrio, 0);
    ReadRk7Record("<optionPriceSet><name>a&#10;b</name></optionPriceSet>", QStringLiteral("optionPriceSet"), set);
    EXPECT_EQ(set.PriceSetName.Value(), QStringLiteral("Ungültig"));
    // A line break within the name is refused above, but a single one at the end is accepted and
    // stays part of the name.
    ReadRk7Record("<optionPriceSet><name>Gleitsicht&#10;</name></optionPriceSet>", QStringLiteral("optionPriceSet"),
                  set);
    EXPECT_EQ(set.PriceSetName.Value(), QStringLiteral("Gleitsicht\n"));
}

} // namespace
