// Shared order-option ranges: naming, reuse, the three kinds with their XML,
// the products' range assignments and the load steps that turn old
// per-product ranges into shared ones.
#include "catalogue/model/catalogue_fixture.h"
#include "xmltext.h"

#include "catalogue/pricing/orderoptionranges.h"

#include "foundation/exceptions.h"

namespace {

// Each test starts with a new catalogue of two lenses and one coating and an empty range list, so
// names and ids count from the beginning in every test. The expected ids below (1, 2, 3 ...)
// depend on that.
class Ranges : public ::testing::Test {
protected:
    Ranges() {
        g1 = AddGlas(root, QStringLiteral("G1"), QStringLiteral("Eins"));
        g2 = AddGlas(root, QStringLiteral("G2"), QStringLiteral("Zwei"));
        b1 = AddBeschichtung(root, QStringLiteral("B1"), QStringLiteral("ET"));
    }
    TvskxDataOrderOptionRangeList &List() { return root.OrderOptionRanges(); }

    // Declared before root, so it is constructed first and destroyed last; the clock exists for
    // the whole life of the catalogue.
    TestClock clock;
    Tvsk6Dataobject root;
    Tvsk6DataGlas *g1, *g2;
    Tvsk6DataBeschichtung *b1;
};

TEST_F(Ranges, NamingAndReuse) {
    TvskxDataOrderOptionRange *first =
        List().GetOrAddOrderOptionRange(ooftBasiskurveWert, QStringLiteral("SF6Import"), 1, 8, 0.5);
    // A step that differs by 1e-14 still counts as the same range: values are compared with a
    // tolerance, and the existing object is returned instead of a second one.
    EXPECT_EQ(List().GetOrAddOrderOptionRange(ooftBasiskurveWert, QStringLiteral("SF6Import"), 1, 8, 0.5 + 1e-14),
              first);
    // The rows build on each other, so their order matters. Step 0.25 is not the 0.5 already
    // stored, so row one needs a new range; "SF6Import" is taken for that option and it becomes
    // "SF6Import1", which in turn pushes row two to "SF6Import2".
    const struct {
        TvskxOrderOptionsFeldTypEnum option;
        double from, to, step;
        const char *name;
    } cases[] = {
        {ooftBasiskurveWert, 1, 8, 0.25, "SF6Import1"},
        {ooftBasiskurveWert, 2, 8, 0.25, "SF6Import2"},
        {ooftHSAKorrektur, 1, 8, 0.25, "SF6Import"}, // names count per option
        {ooftHSAKorrektur, 0, 0, 0, "SF6Import1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            List().GetOrAddOrderOptionRange(c.option, QStringLiteral("SF6Import"), c.from, c.to, c.step)->RangeName(),
            QString::fromLatin1(c.name));
    // One range from the first call plus four from the table; the repeated call with the rounding
    // difference added nothing.
    EXPECT_EQ(List().Count(), 5);
    EXPECT_EQ(first->Id(), 0); // ids are given by CheckIds
    List().CheckIds();
    EXPECT_EQ(List().Items(4)->Id(), 5);
    // Ids start at 1 while list positions start at 0, so in a freshly numbered list id 2 is at
    // index 1.
    EXPECT_EQ(List().OrderOptionRangeById(2), List().Items(1));
    EXPECT_EQ(List().OrderOptionRangeNamesToStringArray(ooftBasiskurveWert),
              L({"SF6Import", "SF6Import1", "SF6Import2"}));
    // Names are compared without regard to case, here "sf6import1" against the stored
    // "SF6Import1".
    EXPECT_TRUE(List().RangeNameExist(ooftHSAKorrektur, QStringLiteral("sf6import1")));
    EXPECT_TRUE(List().OrderOptionRangesAsArray(ooftNichtgefuellt).empty());
    EXPECT_EQ(List().OrderOptionRangesAsArray().size(), 5u);

    const char *where = "TvskxDataOrderOptionRangeList.AddOrderOptionRange";
    // The values 9, 9, 9 are new for this option, so only the name can clash. Unlike
    // GetOrAddOrderOptionRange, this call refuses a duplicate instead of numbering the name or
    // reusing a range.
    EXPECT_THROW_MSG(List().AddOrderOptionRange(ooftBasiskurveWert, QStringLiteral("sf6import"), 9, 9, 9), EjxException,
                     JxMessage(where, QStringLiteral("Rangename schon vorhanden: sf6import")));
    // The reverse case: the name is free, but 2, 8, 0.25 already belongs to "SF6Import2" of the
    // same option.
    EXPECT_THROW_MSG(List().AddOrderOptionRange(ooftBasiskurveWert, QStringLiteral("neu"), 2, 8, 0.25), EjxException,
                     JxMessage(where, QStringLiteral("Range bereits vorhanden")));
    EXPECT_EQ(List().Count(), 5);

    TvskxDataOrderOptionRangeListSimple full;
    // Takes "R" and "R1" to "R10000", which uses up every name the search may try. The
    // parameterless add accepts many ranges with equal values, and the names are set afterwards.
    for (int a = 0; a <= 10000; ++a) {
        full.push_back(List().AddOrderOptionRange());
        full.back()->SetRangeName(a ? QStringLiteral("R") + QString::number(a) : QStringLiteral("R"));
    }
    EXPECT_THROW_MSG(full.NextFreeRangeName(QStringLiteral("r")), EjxException,
                     JxMessage("TvskxDataOrderOptionRangeListSimple.NextFreeRangeName",
                               QStringLiteral("Kein freier Rangename vorhanden: a>10000")));
    // A free stem is returned unchanged; a number is appended only on a clash.
    EXPECT_EQ(full.NextFreeRangeName(QStringLiteral("S")), QStringLiteral("S"));
}

TEST_F(Ranges, KindsTextsAndXml) {
    TvskxDataOrderOptionRange *numeric =
        List().AddOrderOptionRange(ooftBasiskurveWert, QStringLiteral("Kurven"), 1, 8, 0.5);
    // Setting id 0 does not store 0 but makes the range draw a new id, which is 1 in a list
    // without other ids.
    numeric->SetId(0);
    EXPECT_EQ(numeric->Id(), 1);
    numeric->SetRecommendedUsed(true);
    numeric->SetNumValuesRecommendedNumValue(4);
    EXPECT_EQ(numeric->ValueKindStr(), QStringLiteral("Range"));
    // The three texts are joined without separators: "1", "8" and "0.5" give "180.5".
    EXPECT_EQ(numeric->ValueFromStr() + numeric->ValueToStr() + numeric->ValueStepStr(), QStringLiteral("180.5"));
    EXPECT_EQ(numeric->ValueRecommendedStr(), QStringLiteral("4"));
    // A from/to/step range has no list of values, so its list text is empty rather than an
    // enumeration of the steps.
    EXPECT_EQ(numeric->ValueListStr(QStringLiteral(";")), QString());
    EXPECT_EQ(numeric->CombinedRangeName(), QStringLiteral("BASE_CURVE - Kurven"));
    EXPECT_EQ(Elements(numeric->SaveToXmlBytes()),
              QStringLiteral("<OOR><ID>1</ID><OO>42</OO><RAN>Kurven</RAN><NVF>1</NVF><NVT>8</NVT><NVS>0.5</NVS>"
                             "<NVR>4</NVR></OOR>"));

    TvskxDataOrderOptionRange *values = List().AddOrderOptionRange();
    values->SetOrderOption(ooftHSAKorrektur);
    values->SetValueKind(TvskxDataOrderOptionRange::vkNumValues);
    // Decimal comma and decimal point are both read, so "12,5" and "12.5" are one value and are
    // kept once. The unreadable "x" becomes 0, and the result is sorted: 0, 12.5, 14.
    values->NumValues().SetValues(L({"14", "12,5", "x", "12.5"}));
    EXPECT_EQ(values->ValueListStr(QStringLiteral("; ")), QStringLiteral("0; 12,5; 14"));
    EXPECT_EQ(values->ValueFromStr(), QString());
    EXPECT_EQ(values->ValueRecommendedStr(), QString());
    // The list text above uses a decimal comma, but the XML has a point. The id is still 0 because
    // nothing has numbered this range yet, and without a recommended value no NVR is written.
    EXPECT_EQ(
        Elements(values->SaveToXmlBytes()),
        QStringLiteral("<OOR><ID>0</ID><OO>10</OO><RAN></RAN><NVL><NV>0</NV><NV>12.5</NV><NV>14</NV></NVL></OOR>"));
    // A set of numbers whose from, to and step are 0 is found for 0, 0, 0.
    EXPECT_EQ(List().OrderOptionRangeByValue(ooftHSAKorrektur, 0, 0, 0), values);
    // The lookup is bound to the option: the same 0, 0, 0 finds nothing where the option has no
    // range.
    EXPECT_EQ(List().OrderOptionRangeByValue(ooftInset, 0, 0, 0), nullptr);

    TvskxDataOrderOptionRange *texts = List().AddOrderOptionRange();
    texts->SetOrderOption(ooftDominatesAuge);
    texts->SetRangeName(QStringLiteral("Auge"));
    texts->SetValueKind(TvskxDataOrderOptionRange::vkTextValue);
    texts->TextValues().SetStrings(L({"rechts", "Links", "beide"}));
    texts->SetRecommendedUsed(true);
    texts->SetTextValuesRecommendedTextValue(QStringLiteral("rechts"));
    // The display text is sorted ignoring case, while the XML below keeps the order in which the
    // texts were set.
    EXPECT_EQ(texts->ValueListStr(QStringLiteral(",")), QStringLiteral("beide,Links,rechts"));
    EXPECT_EQ(texts->ValueRecommendedStr(), QStringLiteral("rechts"));
    const QString xml = Elements(texts->SaveToXmlBytes());
    EXPECT_TRUE(xml.contains(QStringLiteral("<TVL><TV>rechts</TV><TV>Links</TV><TV>beide</TV></TVL><TVR>rechts</TVR>")))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("NVF")));
    // A value outside the three kinds makes the kind-dependent texts throw instead of returning an
    // empty string.
    texts->SetValueKind(TvskxDataOrderOptionRange::TValueKind(3));
    EXPECT_THROW(texts->ValueKindStr(), EjxException);
    EXPECT_THROW(texts->ValueListStr(QString()), EjxException);
    EXPECT_THROW(texts->ValueRecommendedStr(), EjxException);
    // Restores a valid kind, because this range is saved and compared again below.
    texts->SetValueKind(TvskxDataOrderOptionRange::vkTextValue);

    // Read back: the kind follows the elements read.
    List().CheckIds();
    Tvsk6Dataobject copy;
    copy.OrderOptionRanges().LoadFromXMLStream(List().SaveToXmlBytes());
    ASSERT_EQ(copy.OrderOptionRanges().Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Elements(copy.OrderOptionRanges().Items(i)->SaveToXmlBytes()),
                  Elements(List().Items(i)->SaveToXmlBytes()));
    TvskxDataOrderOptionRange *read = copy.OrderOptionRanges().Items(2);
    // The element names are matched in any case, and the last element that implies a kind decides:
    // TVL first makes it a text range, then nvf turns it into a numeric one.
    read->LoadFromXMLStream("<OOR><ID>0</ID><oo>103</oo><TVL><TV>a</TV></TVL><nvf>2</nvf><NVR>3</NVR></OOR>");
    EXPECT_EQ(read->Id(), 3); // "ID" 0 read through SetId: a new id
    EXPECT_EQ(read->ValueKind(), TvskxDataOrderOptionRange::vkNumValue);
    EXPECT_EQ(read->OrderOption(), ooftDominatesAuge);
    EXPECT_EQ(read->ValueRecommendedStr(), QStringLiteral("3"));
    // The three texts from the earlier load are gone and the one just read remains, although the
    // kind is now numeric. A change of kind does not empty the other kind's values.
    EXPECT_EQ(read->TextValues().Count(), 1);
    // Clears the contents but keeps the id and the option, so assignments that refer to the range
    // by id still match.
    read->ClearData(false);
    EXPECT_EQ(read->TextValues().Count(), 0);
    EXPECT_EQ(read->Id(), 3);
    EXPECT_EQ(read->OrderOption(), ooftDominatesAuge);

    // The parent here is the catalogue and not a range list. A new id is drawn from the parent
    // list, so without one CheckId has to throw.
    auto loose = NewObject<TvskxDataOrderOptionRange>(&root);
    EXPECT_THROW_MSG(loose->CheckId(), EjxArgumentNilException,
                     QStringLiteral("TvskxDataOrderOptionRange.CreateNewId\r\n\r\nParentOrderOptionRangeList = NIL"));
}

TEST_F(Ranges, AssignmentsHoldOneRangePerOption) {
    TvskxDataOrderOptionRange *kurve = List().AddOrderOptionRange(ooftBasiskurveWert, QStringLiteral("A"), 1, 2, 1);
    TvskxDataOrderOptionRange *kurve2 = List().AddOrderOptionRange(ooftBasiskurveWert, QStringLiteral("B"), 1, 3, 1);
    TvskxDataOrderOptionRange *hsa = List().AddOrderOptionRange(ooftHSAKorrektur, QStringLiteral("C"), 1, 3, 1);
    List().CheckIds();
    TvskxDataOrderOptionRangeAssignment &a = g1->OrderOptionRanges();
    a.AddOrderOptionRange(kurve);
    a.AddOrderOptionRange(hsa);
    a.AddOrderOptionRange(kurve2); // replaces the first
    EXPECT_EQ(a.OrderOptionRangeCount(), 2);
    // The replaced range gives up its place and the new one goes to the end, hence hsa before
    // kurve2 although kurve was added first.
    EXPECT_EQ(a.OrderOptionRangesToArray(), TvskxDataOrderOptionRangeListSimple({hsa, kurve2}));
    EXPECT_EQ(a.OrderOptionRangeNameByOrderOption(ooftBasiskurveWert), QStringLiteral("B"));
    EXPECT_EQ(a.OrderOptionRangeNameByOrderOption(ooftInset), QString());
    // An id that names no range returns null and leaves the assignment as it was, without
    // reserving a place.
    EXPECT_EQ(a.AddOrderOptionRangeId(99), nullptr);
    EXPECT_EQ(a.OrderOptionRangeCount(), 2);
    EXPECT_EQ(a.AddOrderOptionRangeId(kurve->Id()), kurve);
    EXPECT_EQ(a.OrderOptionRangesToArray(), TvskxDataOrderOptionRangeListSimple({hsa, kurve}));
    g2->OrderOptionRanges().AddOrderOptionRange(kurve);
    Tvsk6DataGlasSimpleList lenses;
    // The reverse direction: collects the lenses that hold this range, in catalogue order.
    kurve->FillLensList(lenses);
    EXPECT_EQ(lenses, Tvsk6DataGlasSimpleList({g1, g2}));
    // An index past the end throws, whereas a valid index whose range is absent gives null, as
    // shown below. Callers must handle both.
    EXPECT_THROW(a.OrderOptionRange(2), EArgumentOutOfRangeException);

    // A range no longer in the catalogue's list counts as absent; its place stays.
    List().Remove(hsa);
    EXPECT_EQ(a.OrderOptionRangeCount(), 2);
    EXPECT_EQ(a.OrderOptionRange(0), nullptr);
    EXPECT_EQ(a.OrderOptionRange(1), kurve);
    EXPECT_EQ(a.OrderOptionRangeByOrderOption(ooftHSAKorrektur), nullptr);
    // The extracted object is still alive in this pointer, yet both lenses treat it as absent:
    // being in the catalogue's list is what counts, not the object's existence.
    std::unique_ptr<TCustomVskxObject> extracted = List().Extract(kurve);
    EXPECT_TRUE(a.OrderOptionRangesToArray().empty());
    EXPECT_TRUE(g2->OrderOptionRanges().OrderOptionRangesToArray().empty());
    a.AddOrderOptionRange(kurve2);
    List().ClearData(false);
    // The places of hsa and kurve were not reused, so kurve2 took a third. Use the array, not the
    // count, to learn how many ranges are present.
    EXPECT_EQ(a.OrderOptionRangeCount(), 3);
    EXPECT_TRUE(a.OrderOptionRangesToArray().empty());
    // Absent ranges are not written.
    EXPECT_EQ(Elements(a.SaveToXmlBytes()), QStringLiteral("<OORAS></OORAS>"));
    // Clearing the assignment itself is what removes the places left by absent ranges.
    a.ClearData(false);
    EXPECT_EQ(a.OrderOptionRangeCount(), 0);
}

TEST_F(Ranges, AssignmentsTravelInTheCatalogueXmlById) {
    root.SetProgrammVersion(QStringLiteral("6.0.0"));
    // Ranges fresh from an import have no id yet: saving gives them theirs.
    TvskxDataOrderOptionRange *kurve = List().AddOrderOptionRange(ooftBasiskurveWert, QStringLiteral("K"), 1, 8, 0.5);
    TvskxDataOrderOptionRange *hsa = List().AddOrderOptionRange(ooftHSAKorrektur, QStringLiteral("H"), 0, 3, 1);
    TvskxDataOrderOptionRange *inset = List().AddOrderOptionRange(ooftInset, QStringLiteral("I"), 1, 2, 1);
    // Assigned against the id order on purpose: the expected XML has id 2 before id 1, which shows
    // that the assignment order is kept.
    g1->OrderOptionRanges().AddOrderOptionRange(hsa);
    g1->OrderOptionRanges().AddOrderOptionRange(kurve);
    b1->OrderOptionRanges().AddOrderOptionRange(inset);
    const QByteArray xml = root.SaveToXmlBytes();
    EXPECT_EQ(kurve->Id(), 1);
    EXPECT_EQ(inset->Id(), 3);
    // After the product's order options, in order; a product without ranges writes none.
    EXPECT_TRUE(Elements(xml).contains(QStringLiteral("</OOIDS><OORAS><ID>2</ID><ID>1</ID></OORAS>")));
    EXPECT_TRUE(Elements(xml).contains(QStringLiteral("</OOIDS><OORAS><ID>3</ID></OORAS><OGIDS>")));
    EXPECT_EQ(xml.count("<OORAS>"), 2);

    // Compares by name, because a loaded catalogue has its own range objects and pointers would
    // never match.
    const auto names = [](const TvskxDataOrderOptionRangeAssignment &a) {
        QStringList list;
        for (const TvskxDataOrderOptionRange *r : a.OrderOptionRangesToArray()) list << r->RangeName();
        return list;
    };
    QByteArray rangesLast = xml;
    const qsizetype from = rangesLast.indexOf("<OORL>");
    // The 7 is the length of the closing tag, so the cut includes it.
    const qsizetype to = rangesLast.indexOf("</OORL>") + 7;
    const QByteArray rangeList = rangesLast.mid(from, to - from);
    rangesLast.remove(from, to - from);
    // Moves the range list behind the products, so their ids are read before any range exists.
    // They can only be resolved once the whole load is done.
    rangesLast.insert(rangesLast.lastIndexOf("</JxVskData>"), rangeList);
    QByteArray unknownId = xml;
    // Surrounds the valid id 3 with an unknown number, a zero and a text that is no number. The
    // coating must end up with range 3 alone and no empty places.
    unknownId.replace("<ID>3</ID></OORAS>", "<ID>99</ID><ID>3</ID><ID>0</ID><ID>x</ID></OORAS>");
    const struct {
        const char *name;
        const QByteArray &xml;
    } cases[] = {{"as written", xml}, {"range list after the products", rangesLast}, {"ids naming no range", unknownId}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Tvsk6Dataobject copy;
        copy.SetProgrammVersion(QStringLiteral("6.0.0"));
        ASSERT_NO_THROW(copy.LoadFromXMLStream(c.xml));
        EXPECT_EQ(names(copy.Glasliste().Items(0)->OrderOptionRanges()), QStringList({QStringLiteral("H"), QStringLiteral("K")}));
        EXPECT_EQ(names(copy.Glasliste().Items(1)->OrderOptionRanges()), QStringList());
        EXPECT_EQ(names(copy.Beschichtungsliste().Items(0)->OrderOptionRanges()), QStringList({QStringLiteral("I")}));
        EXPECT_EQ(copy.Beschichtungsliste().Items(0)->OrderOptionRanges().OrderOptionRangeCount(), 1);
    }

    // Outside a whole load (a copy made from a template) the ids resolve in the product's own catalogue.
    g2->Assign(*g1);
    EXPECT_EQ(g2->OrderOptionRanges().OrderOptionRangesToArray(), TvskxDataOrderOptionRangeListSimple({hsa, kurve}));
}

TEST_F(Ranges, OldRangesBecomeSharedRangesAfterALoad) {
    root.SetProgrammVersion(QStringLiteral("6.0.0"));
    // Occupies the name that converted ranges receive, with other values, so the conversion has to
    // create a new range and number its name.
    List().AddOrderOptionRange(ooftBasiskurveWert, QStringLiteral("OldSF6Range"), 9, 9, 9);
    for (Tvsk6DataGlas *g : {g1, g2}) {
        Tvsk6DataOrderOptionsRangeSf6Deprecated &old = g->OrderOptionsSf6().OrderOptionsRangeDeprecated();
        old.SetUseRange(ooftBasiskurveWert, true);
        old.SetMinValue(ooftBasiskurveWert, 2);
        old.SetMaxValue(ooftBasiskurveWert, 8);
        old.SetStufeValue(ooftBasiskurveWert, 0.5);
    }
    b1->OrderOptionsSf6().OrderOptionsRangeDeprecated().SetUseRange(ooftNichtgefuellt, true);
    // The old ranges reach the file only as an older version wrote them.
    QByteArray xml = root.SaveToXmlBytes();
    // The number in each tag is that of the option: 42 is ooftBasiskurveWert, as in the OO element
    // of a shared range.
    const QByteArray oldRange =
        "<OORA><URANG42>1</URANG42><MINV42>2</MINV42><MAXV42>8</MAXV42><STUV42>0.5</STUV42></OORA>";
    int patched = 0;
    // The next search starts behind the inserted text and the 7 characters of the end tag;
    // otherwise it would find the same tag again and never finish.
    for (qsizetype at = xml.indexOf("</OROP>"); at >= 0; at = xml.indexOf("</OROP>", at + oldRange.size() + 7)) {
        // The first two hits are the lenses, the third is the coating, which gets a used range for
        // option 0. This relies on lenses being written before coatings.
        xml.insert(at, patched < 2 ? oldRange : QByteArray("<OORA><URANG0>1</URANG0></OORA>"));
        ++patched;
    }
    ASSERT_EQ(patched, 3);

    Tvsk6Dataobject copy;
    copy.SetProgrammVersion(QStringLiteral("6.0.0"));
    copy.LoadFromXMLStream(xml);
    TvskxDataOrderOptionRangeList &ranges = copy.OrderOptionRanges();
    // One shared range for both lenses, named past the one already there;
    // the coating's range without option was deleted.
    ASSERT_EQ(ranges.Count(), 2);
    TvskxDataOrderOptionRange *shared = ranges.Items(1);
    EXPECT_EQ(shared->RangeName(), QStringLiteral("OldSF6Range1"));
    EXPECT_EQ(shared->Id(), 2);
    EXPECT_EQ(ranges.Items(0)->Id(), 1);
    for (int i = 0; i < 2; ++i) {
        const Tvsk6DataGlas *g = copy.Glasliste().Items(i);
        // Both lenses must point to the same object: equal old values lead to one shared range,
        // not one per product.
        EXPECT_EQ(g->OrderOptionRanges().OrderOptionRangeByOrderOption(ooftBasiskurveWert), shared);
        EXPECT_FALSE(g->OrderOptionsSf6().OrderOptionsRangeDeprecated().AnyRangeUsed());
    }
    const TvskxDataOrderOptionRangeAssignment &coating = copy.Beschichtungsliste().Items(0)->OrderOptionRanges();
    // The conversion had assigned a range to the coating before it was deleted, so its place
    // remains and reads as null.
    EXPECT_EQ(coating.OrderOptionRangeCount(), 1);
    EXPECT_EQ(coating.OrderOptionRange(0), nullptr);
    EXPECT_FALSE(copy.Beschichtungsliste().Items(0)->OrderOptionsSf6().OrderOptionsRangeDeprecated().AnyRangeUsed());
}

} // namespace
