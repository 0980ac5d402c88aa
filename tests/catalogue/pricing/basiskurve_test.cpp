// Power ranges, base curves, their reorganisation after an import, and the
// power templates.

#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/pricing/basiskurve.h"

#include "foundation/exceptions.h"

#include "tests/catalogue/model/catalogue_fixture.h"

namespace {

// Shortens the many diameters below, which may be single ("70") or double ("70/75").
Tvsk6Durchmesser Dm(const char *aText) { return Tvsk6Durchmesser::Create(QString::fromLatin1(aText)); }

} // namespace

TEST(PowerRange, SwitchesTestsAndSf6View) {
    Tvsk6Dataobject root;
    auto liste = TCustomVskxObjectList::Create<TvskXDataPowerRangeListe>(&root, &root);
    TvskXDataPowerRange *range = liste->AddPowerRange();
    // A limit counts only when its switch is on, so these values pass a new range. The Sf6 view
    // then reports wide bounds such as 0 to 99 in place of the missing limits.
    EXPECT_TRUE(range->InRange(Dm("55"), 9, 3, -7, 20)); // nothing switched on
    EXPECT_EQ(range->Sf6SphVon(), 0);
    EXPECT_EQ(range->Sf6SphBis(), 99);
    EXPECT_EQ(range->Sf6CylBis(), 99);
    EXPECT_EQ(range->Sf6CylWirkBis(), 100);
    EXPECT_EQ(range->SphaerischTorisch(), bstEgal);
    EXPECT_THROW_MSG(range->Sf6Durchmesser(), EjxException,
                     QStringLiteral("\r\n\r\nTvskXDataPowerRange.Sf6Durchmesser\r\n\r\nUseDiameter = false\r\n\r\n"));
    EXPECT_EQ(range->SaveToXmlBytes().indexOf("<Dm>"), -1);

    range->SetUseCylinder(true);
    range->SetCylinder(-2, -0.25);
    // The range is -2 to -0.25. 1 is accepted because -1 lies inside, while neither 3 nor -3 does.
    EXPECT_TRUE(range->InCylRange(1)); // its negation lies between the bounds
    EXPECT_FALSE(range->InCylRange(3));
    EXPECT_EQ(range->SphaerischTorisch(), bstTorisch);
    range->SetUseDiameter(true);
    range->Setdiameter(Dm("70/75"));
    range->SetUseMinDiameter(true);
    range->SetminDiameter(60);
    EXPECT_TRUE(range->InDiameterRange(Dm("65/70")));
    // 65 lies between 60 and 70, but the range is given as a double diameter and a single one does
    // not match it.
    EXPECT_FALSE(range->InDiameterRange(Dm("65")));
    EXPECT_EQ(range->Sf6KleinsterDM().AsString(), QStringLiteral("60/65"));
    EXPECT_EQ(range->Sf6AbstufungZumKleinstenDM(), 1);
    EXPECT_TRUE(range->CanUseAsSf6RangeForBaseCurve());
    EXPECT_FALSE(range->CanUseAsSf6RangeForOptionPriceGroupMatching());

    const QByteArray xml = range->SaveToXmlBytes();
    EXPECT_TRUE(xml.contains("<Dm>70/75</Dm><MinDm>60</MinDm><CylF>-2</CylF><CylT>-0.25</CylT></PORA>"));
    TvskXDataPowerRange *copy = liste->AddPowerRange();
    copy->LoadFromXMLStream(xml);
    const QByteArray copyXml = copy->SaveToXmlBytes();
    // Compared from the diameter on, because the part before it contains the object's own id.
    EXPECT_EQ(copyXml.mid(copyXml.indexOf("<Dm>")), xml.mid(xml.indexOf("<Dm>")));
    // Reading a limit also turns its switch on; a limit missing from the document, such as the
    // addition, stays off.
    EXPECT_TRUE(copy->UseMinDiameter());
    EXPECT_FALSE(copy->UseAddition());
    // Both ranges in the list have a cylinder by now, so the set holds one kind. An empty list,
    // below, reports the neutral value instead.
    EXPECT_EQ(liste->Sf6SphaerischTorisch(), Tvsk6BeschichtungSphTorSet{bstTorisch});
    EXPECT_FALSE(liste->GetSf6SpHTorEgal());
    auto leer = TCustomVskxObjectList::Create<TvskXDataPowerRangeListe>(&root, &root);
    EXPECT_EQ(leer->Sf6EinMehrstaerken(), Tvsk6BeschichtungEinMehrSet{bemEgal});
    EXPECT_TRUE(leer->CanUseAsSf6RangeForBaseCurve());
    // The range is created outside a list, and the true argument demands that there is one.
    EXPECT_THROW(TCustomVskxObject::Create<TvskXDataPowerRange>(&root, &root, true)->ParentPowerRangeListe(true),
                 EjxArgumentNilException);
}

TEST(BaseCurve, WithoutCurvesOnlyZeroAndDuplicatesListedTwice) {
    Tvsk6Dataobject root;
    Tvsk6DataGlas *glas = root.Glasliste().AddGlas();
    Tvsk6DataGlasBasiskurvenListe &kurven = glas->GlasBasiskurvenListe();
    // A lens without curves accepts curve 0 and refuses a real value such as 6.
    EXPECT_TRUE(kurven.BasiskurveImWirkungsbereich(Dm("70"), 1, -3, 0));
    EXPECT_FALSE(kurven.BasiskurveImWirkungsbereich(Dm("70"), 1, -3, 6));
    // The values are out of order and 6 occurs twice, so the texts below can show sorting and that
    // duplicates are kept.
    for (double wert : {6.0, 4.0, 6.0}) {
        Tvsk6DataGlasBasiskurve *kurve = kurven.AddBasiskurve();
        kurve->SetBasiskurve(wert);
        TvskXDataPowerRange *range = kurve->PowerRanges().AddPowerRange();
        range->SetUseDiameter(true);
        range->Setdiameter(Dm("70"));
        range->SetUseMaxMeridian(true);
        range->SetMaxMeridian(-6, 0);
    }
    EXPECT_TRUE(kurven.BasiskurveImWirkungsbereich(Dm("70"), 1, -3, 6));
    // The meridian range is -6 to 0, so power 3 fails for an existing curve; the next check fails
    // the other way, with a fitting power but no curve 5.
    EXPECT_FALSE(kurven.BasiskurveImWirkungsbereich(Dm("70"), 1, 3, 6));
    EXPECT_FALSE(kurven.BasiskurveImWirkungsbereich(Dm("70"), 1, -3, 5));
    QStringList texts;
    kurven.BasiskurvenToStrings(texts, Dm("70"), true, true, 0, -1);
    // With both flags set, the texts start with a blank entry and are sorted; with both off, they
    // follow the list.
    EXPECT_EQ(texts, (L({"", "4.00", "6.00", "6.00"})));
    kurven.BasiskurvenToStrings(texts, Dm("70"), false, false, 0, -1);
    EXPECT_EQ(texts, (L({"6.00", "4.00", "6.00"})));
    kurven.BasiskurvenToStrings(texts, Dm("65"), false, false, 0, -1);
    // The texts of the call before must be gone: the list is replaced, not added to.
    EXPECT_TRUE(texts.isEmpty());
}

TEST(BaseCurve, ImportedLinesOfOneValueBecomeOneCurve) {
    Tvsk6Dataobject root;
    root.ClearData(true);
    Tvsk6DataGlas *glas = root.Glasliste().AddGlas();
    Tvsk6DataGlasBasiskurvenListe &kurven = glas->GlasBasiskurvenListe();
    // Old-form elements mark a curve as imported; a fresh curve is not.
    Tvsk6DataGlasBasiskurve *erste = kurven.AddBasiskurve();
    EXPECT_FALSE(erste->Sf6ImportVarVerwendet());
    erste->LoadFromXMLStream("<BAKU><BAKUW>6</BAKUW><DM>70</DM><SphV>-4</SphV><SphB>0</SphB>"
                             "<cylV>0</cylV><CylB>2</CylB><BKLDM>60</BKLDM></BAKU>");
    EXPECT_TRUE(erste->Sf6ImportVarVerwendet());
    kurven.AddBasiskurve()->SetSf6Import(Dm("65"), 0, 4, 0, 2, 0, 100, Tvsk6Durchmesser(), 0);
    // The import call carries no curve value, so it is set separately. Two lines now have the
    // value 6 with different diameters, while the curve 8 that follows has no import data.
    kurven.Items(1)->SetBasiskurve(6);
    kurven.AddBasiskurve()->SetBasiskurve(8);
    // Lines of equal value are merged and their import data become power ranges, one per line, so
    // three curves shrink to two.
    root.Glasliste().ReorgSF6Basiskurven();
    ASSERT_EQ(kurven.Count(), 2);
    // Fetched again from the list, because one of the two curves of value 6 is gone and the
    // earlier pointer may be the one removed.
    const Tvsk6DataGlasBasiskurve *sechs = kurven.Items(0);
    EXPECT_EQ(sechs->Basiskurve(), 6);
    ASSERT_EQ(sechs->PowerRanges().Count(), 2);
    EXPECT_EQ(sechs->PowerRanges().Items(0)->diameter().AsString(), QStringLiteral("65")); // the later line's
    const TvskXDataPowerRange *range = sechs->PowerRanges().Items(1);
    EXPECT_EQ(range->diameter().AsString(), QStringLiteral("70"));
    EXPECT_TRUE(range->UseMinDiameter());
    EXPECT_EQ(range->minDiameter(), 60);
    EXPECT_EQ(range->maxMeridianFrom(), -4);
    EXPECT_EQ(range->Sf6CylWirkBis(), 0);
    EXPECT_TRUE(sechs->BasiskurveImWirkungsbereich(Dm("65"), 1, 2));
    // The 65 range covers 0 to 4 and refuses -2. The 70 range covers -4 to 0 and reaches down to
    // diameter 60, so it takes 65 as well.
    EXPECT_TRUE(sechs->BasiskurveImWirkungsbereich(Dm("65"), 1, -2)); // the 70 range's smallest diameter 60
    // Written in the new form only.
    const QByteArray xml = sechs->SaveToXmlBytes();
    EXPECT_FALSE(xml.contains("<SphV>"));
    EXPECT_TRUE(xml.contains("<BAKUW>6</BAKUW><PORAL>"));
}

TEST(PowerTemplates, RangesOfLensesWithEqualBoundsShareOneEntry) {
    Tvsk6Dataobject root;
    root.ClearData(true);
    const auto add = [&](const char *aCode, const char *aDm, double aSphVon, double aSphBis) {
        // An existing lens is used again, so the second call for B adds another power to the same
        // lens instead of a second lens with that code.
        Tvsk6DataGlas *glas = root.Glasliste().GlasObjectByEdvCode(QString::fromLatin1(aCode), 1);
        if (!glas) {
            glas = root.Glasliste().AddGlas();
            glas->SetEdvCode(1, QString::fromLatin1(aCode));
        }
        Tvsk6DataGlasWirkung *w = glas->WirkungsListe().AddWirkung();
        w->SetDM(Dm(aDm));
        w->SetSphVonBis(aSphVon, aSphBis);
        w->SetCylVonBisSf6(0, 2);
        return w;
    };
    add("A", "70", -4, 4);
    add("B", "65", -4, 4);
    add("B", "70", -400, 4); // clamped to -99
    add("C", "70", -99, 4);
    TvskxWirkungsTemplates &templates = root.WirkungsTemplates();
    templates.CreateData();
    // The cylinder is equal throughout, so the spherical bounds decide: -4 to 4 is shared by A 70
    // and B 65, and -99 to 4 by B 70 and C 70.
    ASSERT_EQ(templates.Count(), 2);
    TvskxWirkungsTemplatesRangeData *first = templates.DataToArray()[0];
    TvskxWirkungsTemplatesRangeData *second = templates.DataToArray()[1];
    EXPECT_EQ(first->DetailCount(), 2);
    EXPECT_EQ(second->DetailCount(), 2);
    EXPECT_EQ(first->UsedDiameterAsString(), QStringLiteral("65 70 "));
    EXPECT_TRUE(first->ContainsGlasCodeDurchmesser(QStringLiteral("b"), Dm("65")));
    // Code and diameter must belong together: 65 occurs in this entry, but through B.
    EXPECT_FALSE(first->ContainsGlasCodeDurchmesser(QStringLiteral("A"), Dm("65")));
    // Each code is combined with each diameter: A 70 and B 65 find the first entry, B 70 the
    // second, A 65 none. The first entry is returned twice, hence 3.
    EXPECT_EQ(templates.DataToArrayFromGlasCodeDurchmesser(L({"A", "B"}), {Dm("70"), Dm("65")}).size(), 3u);
    EXPECT_TRUE(templates.DataToArrayFromGlasCodeDurchmesser({}, {Dm("70")}).empty());

    first->AddTagName(QStringLiteral("A"));
    first->AddTagName(QStringLiteral("a"));
    second->AddTagName(QStringLiteral("AB"));
    EXPECT_EQ(first->TagnameCount(), 1);
    // The filter compares the whole tag name ignoring case, so AB is not found by "a";
    // ContainsTagPart below looks inside the name.
    EXPECT_EQ(templates.DataToArray(QStringLiteral("a")), TvskxWirkungsTemplatesRangeDataArray{first});
    EXPECT_EQ(templates.DataToArray(QString()).size(), 2u);
    EXPECT_TRUE(second->ContainsTagPart(QStringLiteral("b")));
    // Tags are counted from 0, so index 1 is already past the single one.
    EXPECT_THROW(first->Tagname(1), EjxArgumentOutOfRangeException);
    QStringList tags;
    templates.TagnamesToStrings(tags);
    EXPECT_EQ(tags, (L({"A", "AB"})));
    templates.GlasCodesToStrings(tags);
    EXPECT_EQ(tags, (L({"A", "B", "C"})));
    EXPECT_THROW(templates.DataToList(nullptr), EjxArgumentNilException);

    // A removed lens drops out of the entries.
    root.Glasliste().Remove(root.Glasliste().GlasObjectByEdvCode(QStringLiteral("B"), 1));
    // Each entry had one detail from B; A 70 and C 70 remain. The entries follow the removal
    // without another CreateData, and the pointers fetched earlier are still used.
    EXPECT_EQ(first->DetailCount(), 1);
    EXPECT_EQ(second->DetailCount(), 1);
}
