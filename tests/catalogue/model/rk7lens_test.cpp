// RK7 geometries, lens ranges and refraction ranges: XML, defaults, clamps,
// names, the geometry optimisation and the conversions to the B2B records.

#include "lensfixture.h"

#include "catalogue/model/rk7geometrie.h"
#include "catalogue/model/rk7lensrange.h"

#include "catalogue/types/rk7enumprocs.h"

#include "foundation/exceptions.h"

#include <cmath>
#include <limits>

namespace {

// These tests build lens ranges, refraction ranges and geometries in memory, read them back
// through getters, XML and B2B records, and compare the results with literal values. The helpers
// add each object through the list of its lens or of the catalogue root. That matters because
// preset additions, standard geometries and combination trees are looked up through the parents. A
// geometry is tied to a range by its id within the catalogue, and an id of 0 means the range uses
// the standard of its lens. Setters couple flags, clamp bounds and refuse values, and loading from
// XML goes through the same rules.
class Rk7 : public LensCatalogue {
protected:
    // An empty diameter text leaves the diameter untouched, so the range keeps the empty default
    // that is written as an empty DM element.
    Tvsk7DataLensRange *AddLensRange(Tvsk6DataGlas *aGlas, const QString &aDm = QString()) {
        Tvsk7DataLensRange *range = aGlas->LensRangeListRk7().AddLensRange();
        if (!aDm.isEmpty()) range->SetDM(Tvsk6Durchmesser::Create(aDm));
        return range;
    }
    // Ids follow the order of creation, starting at 1. Several tests use them as literals, so
    // adding a geometry earlier in a test shifts every id after it.
    Tvsk7DataGlasGeometrie *AddGeometrie(const QString &aName, Tvsk6Einmehrstaerken aKind = emEinstaerken) {
        Tvsk7DataGlasGeometrie *g = root->GlasGeometrieListeRK7().AddGlasGeometrie();
        g->SetBezeichnung(aName);
        g->SetEinMehrstaerken(aKind);
        return g;
    }
    // The element text after the base elements "ED" and "OID".
    static QString Fields(const QByteArray &aXml) {
        const QString text = QString::fromUtf8(aXml);
        const int from = text.indexOf(QStringLiteral("</OID>"));
        // The 6 is the length of the closing OID tag. Without that tag the whole text comes back,
        // so a failed comparison shows the complete XML.
        return from < 0 ? text : text.mid(from + 6);
    }
};

} // namespace

// Goes from the defaults to changed values and then to reading, because several elements are
// written only once their value leaves the default.
TEST_F(Rk7, NewLensRangeDefaultsAndXml) {
    Tvsk7DataLensRange *range = AddLensRange(AddLens(QStringLiteral("A1")));
    EXPECT_EQ(range->SphStep(), as025);
    EXPECT_EQ(range->AddDegStep(), as025);
    EXPECT_EQ(range->UsedAddDegForStep(), adAdd);
    EXPECT_TRUE(range->KombinationsvorgabeVerwenden());
    EXPECT_EQ(range->GlasgeometrieId(), 0);
    // Id 0 has no geometry object behind it, so the name is the fixed placeholder for the lens
    // standard.
    EXPECT_EQ(range->GlasgeometrieBezeichnung(), QStringLiteral("Glasvorgabe"));
    const QString step = vsk6WirkAddStufeNameFromTyp(as025);
    // The three parts are joined without any separator between them.
    EXPECT_EQ(range->StepsStr(), QStringLiteral("Sph:") + step + QStringLiteral("Cyl:") + step + QStringLiteral("Add:") + step);
    // The steps are written by their stored index (0.25 is 4), the tree list only without the preset.
    EXPECT_EQ(Fields(range->SaveToXmlBytes()),
              QStringLiteral("<DM></DM><SPHSTEP>4</SPHSTEP><CYLSTEP>4</CYLSTEP><ADDDEGSTEP>4</ADDDEGSTEP><GGID>0</GGID>"
                             "<RRL></RRL><COTRVO>1</COTRVO></LR>"));

    range->SetRabattfaehig(true);
    range->SetKombinationsvorgabeVerwenden(false);
    range->CombinationTrees().AddCombinationTree(QStringLiteral("ABC"));
    const QString xml = Fields(range->SaveToXmlBytes());
    // The discount flag is written twice, as RAF before the geometry id and as KOVOVE after it.
    // The match stops at the start tag of the tree list; its content is checked through the copy
    // below.
    EXPECT_TRUE(xml.contains(QStringLiteral("<RAF>1</RAF><GGID>0</GGID><KOVOVE>1</KOVOVE><RRL></RRL><COTRLSF6>")))
        << xml.toStdString();

    // Either copy of the discount flag sets it; the tree list's start tag turns the preset off.
    for (const char *element : {"RAF", "KOVOVE"}) {
        // Each element gets a lens of its own, with the codes RRAF and RKOVOVE, so the second pass
        // cannot profit from a flag set in the first.
        Tvsk7DataLensRange *read = AddLensRange(AddLens(QStringLiteral("R") + QLatin1String(element)));
        read->LoadFromXMLStream(QByteArray("<LR><") + element + ">1</" + element + "></LR>");
        EXPECT_TRUE(read->Rabattfaehig()) << element;
        // The input has neither a preset element nor a tree list, so the default of a new range
        // must survive loading.
        EXPECT_TRUE(read->KombinationsvorgabeVerwenden());
    }
    Tvsk7DataLensRange *copy = AddLensRange(AddLens(QStringLiteral("C1")));
    copy->LoadFromXMLStream(range->SaveToXmlBytes());
    // A new range starts with the preset on, so false here can only come from the loaded text.
    EXPECT_FALSE(copy->KombinationsvorgabeVerwenden());
    ASSERT_EQ(copy->CombinationTrees().Count(), 1);
    EXPECT_EQ(copy->CombinationTrees().Items(0)->combinationTreeGuid(), QStringLiteral("ABC"));
}

// The texts leave out or relabel parts depending on other fields, so each expectation follows a
// change of the field that controls it.
TEST_F(Rk7, LensRangeTexts) {
    Tvsk7DataLensRange *range = AddLensRange(AddLens(QStringLiteral("A1")), QStringLiteral("65/70"));
    range->SetKleinsterDurchmesserPhysical(60);
    range->SetKleinsterDurchmesserSpecialDiameterStep(5);
    // While no catalogue step is set, the special step of 5 is not shown either.
    EXPECT_EQ(range->KleinsterDurchmesserStr(), QStringLiteral("60"));
    range->SetKleinsterDurchmesserCatalogStep(2);
    range->SetKleinsterDurchmesserSpecialDiameterStep(0);
    // A catalogue step brings in both step parts, even when the special step is 0.
    EXPECT_EQ(range->KleinsterDurchmesserStr(), QStringLiteral("60 Katalog-Step:2 Special-Step:0"));
    range->SetUsedAddDegForStep(adDeg);
    range->SetSphStep(as050);
    // Switching to degression changes only the label of the third part. Its value is still the one
    // shared step field, here the default 0.25.
    EXPECT_EQ(range->StepsStr(), QStringLiteral("Sph:") + vsk6WirkAddStufeNameFromTyp(as050) + QStringLiteral("Cyl:") +
                                     vsk6WirkAddStufeNameFromTyp(as025) + QStringLiteral("Deg:") +
                                     vsk6WirkAddStufeNameFromTyp(as025));
    EXPECT_EQ(range->GlasBezeichnung(1), QStringLiteral("Glas A1"));
}

// Covers three sources of a bound: a clamped own value, the preset of the parent lens range, and
// an own addition once the preset is off.
TEST_F(Rk7, RefractionRangeClampsPresetAndParentLookups) {
    Tvsk7DataLensRange *range = AddLensRange(AddLens(QStringLiteral("A1")));
    // The preset lives on the lens range. The refraction range below reads it through its parent
    // and keeps no copy of its own.
    range->SetAdditionsvorgabe(0.75, 3.5);
    TvskXDataRefractionRange *rr = range->RefractionRangeList().AddRefractionRange();
    // All bounds but MMT lie outside their limits: -120 becomes -99, -40 and 40 become -30 and 30,
    // and 150 becomes 100. MMT with 4 passes unchanged.
    rr->LoadFromXMLStream("<RR><MMF>-120</MMF><MMT>4</MMT><CYF>-40</CYF><CYT>40</CYT><CYPF>150</CYPF><CYPT>150</CYPT>"
                          "<ADV>1</ADV></RR>");
    EXPECT_EQ(rr->maxMeridianFrom(), -99);
    EXPECT_EQ(rr->cylinderFrom(), -30);
    EXPECT_EQ(rr->cylinderTo(), 30);
    EXPECT_EQ(rr->cylinderPartFrom(), 100);
    EXPECT_TRUE(rr->AddDegVorgabeVerwenden());
    EXPECT_EQ(rr->AddDegFrom(), 0.75);
    EXPECT_EQ(rr->AddDegTo(), 3.5);
    // Own bounds are ignored while the preset is in use; the preset writes no ADF/ADT.
    rr->SetAddDegFrom(1);
    EXPECT_EQ(rr->AddDegFrom(), 0.75);
    EXPECT_EQ(Fields(rr->SaveToXmlBytes()),
              QStringLiteral("<MMF>-99</MMF><MMT>4</MMT><CYF>-30</CYF><CYT>30</CYT><CYPF>100</CYPF><CYPT>100</CYPT>"
                             "<ADV>1</ADV></RR>"));
    // With the preset off, ADV disappears from the XML and the own bounds ADF and ADT take its
    // place.
    rr->SetAddDegVorgabeVerwenden(false);
    rr->SetAddDegFrom(1);
    rr->SetAddDegTo(2.5);
    // 47 characters are exactly the expected tail: 16 for CYPT, 12 for ADF, 14 for ADT and 5 for
    // the end tag. A change to the literal needs a new count.
    EXPECT_EQ(Fields(rr->SaveToXmlBytes()).right(47), QStringLiteral("<CYPT>100</CYPT><ADF>1</ADF><ADT>2.5</ADT></RR>"));
    EXPECT_TRUE(range->RefractionRangeList().SphCylInRange(0, 0));
    // The meridian bounds are -99 and 4, so a sphere of 0 fits and 10 lies above the upper one.
    EXPECT_FALSE(range->RefractionRangeList().SphCylInRange(10, 0));
    EXPECT_EQ(range->RefractionRangeList().RefractionRangesAsArray().size(), 1u);

    // A refraction range outside a lens range cannot answer its effective values.
    auto loose = TCustomVskxObject::Create<TvskXDataRefractionRange>(root.get(), nullptr, false);
    EXPECT_THROW_MSG(loose->AddDegFrom(), EjxArgumentNilException,
                     QStringLiteral("TvskXDataRefractionRange.ParentRefractionRangeList\r\n\r\nResult = NIL"));
    EXPECT_EQ(range->RefractionRangeList().Items(0)->ParentLensRange(TjxRaiseOnNil::yes), range);
}

// The four fitting flags depend on each other, so the order of the setter calls below is part of
// what is tested.
TEST_F(Rk7, GeometryXmlCoupledFlagsAndOfficeRefused) {
    Tvsk7DataGlasGeometrie *g = AddGeometrie(QStringLiteral("Geo <1>"), emGleitsicht);
    EXPECT_EQ(g->Id(), 1);
    // The name is escaped in the XML, while the kind and the viewing direction are written as
    // numbers, here 3 and 1.
    EXPECT_EQ(Fields(g->SaveToXmlBytes()), QStringLiteral("<Bez>Geo &lt;1&gt;</Bez><ID>1</ID><EM>3</EM><BLR>1</BLR></GG7>"));

    // The top recommendation switches both bottom flags on; the bottom minimum off switches all off.
    g->SetFittingRecomendedTopUsed(true);
    EXPECT_TRUE(g->FittingMinimumBottomUsed());
    EXPECT_TRUE(g->FittingRecomendedBottomUsed());
    // The minimum at the top is the one flag that the top recommendation leaves alone.
    EXPECT_FALSE(g->FittingMinimumTopUsed());
    // This turns on the last of the four flags, so the next call has to clear a full set.
    g->SetFittingMinimumTopUsed(true);
    g->SetFittingMinimumBottomUsed(false);
    EXPECT_FALSE(g->FittingMinimumTopUsed() || g->FittingRecomendedBottomUsed() || g->FittingRecomendedTopUsed());

    // This also switches the bottom minimum back on, which is why FitMinBU appears in the XML
    // below without having been set directly.
    g->SetFittingMinimumTopUsed(true);
    g->SetFittingMinimumTop(18.5);
    g->SetBlickrichtung(brNullBlickRichtung);
    g->SetNearPortionType(ntRound);
    g->SetBgcToPrpIn(2.5);
    const QString xml = Fields(g->SaveToXmlBytes());
    // Only the two used flags and the values set above appear. FitMinBU stands without a distance,
    // since none was set for the bottom.
    EXPECT_EQ(xml, QStringLiteral("<Bez>Geo &lt;1&gt;</Bez><ID>1</ID><EM>3</EM><BLR>0</BLR><FitMinBU>1</FitMinBU>"
                                  "<FitMinTU>1</FitMinTU><FitMinT>18.5</FitMinT><BgcToPrpIn>2.5</BgcToPrpIn>"
                                  "<NPType>3</NPType></GG7>"));

    // Read into a new geometry: its id is replaced by the stored one, the flags come through the setters.
    Tvsk7DataGlasGeometrie *read = root->GlasGeometrieListeRK7().AddGlasGeometrie();
    EXPECT_EQ(read->Id(), 2);
    read->LoadFromXMLStream("<GG7><ID>0</ID><FitMinTU>1</FitMinTU><NPType>3</NPType></GG7>");
    EXPECT_EQ(read->Id(), 2) << "an id of 0 gets a new one";
    // The input names only the top minimum; the bottom flag follows from the coupling in the
    // setter.
    EXPECT_TRUE(read->FittingMinimumBottomUsed());
    EXPECT_EQ(read->NearPortionType(), ntRound);
    // BLR is missing from the input, so the default direction stays.
    EXPECT_EQ(read->Blickrichtung(), brHauptblickrichtung);
    // The offset of 2.5 set on g makes it decentred; the loaded geometry has no offset and counts
    // as centred.
    EXPECT_TRUE(read->IsDezentriert() == false && g->IsDezentriert());

    // The office kind is refused before it is stored, so a written catalogue stays readable.
    const QString office = QStringLiteral("\r\n\r\nTvsk7DataGlasGeometrie.SetEinMehrstaerken\r\n\r\n"
                                          "emOffice darf nicht verwendet werden\r\n\r\n");
    EXPECT_THROW_MSG(g->SetEinMehrstaerken(emOffice), EjxException, office);
    EXPECT_EQ(g->EinMehrstaerken(), emGleitsicht);
    // Loading passes the kind through the same setter, hence the identical message for the stored
    // value 4.
    EXPECT_THROW_MSG(read->LoadFromXMLStream("<GG7><EM>4</EM></GG7>"), EjxException, office);
    EXPECT_EQ(g->ActiveFocalTypeElementStr(), QStringLiteral("progressive"));
    // The log text carries the raw name, not the form escaped for XML.
    EXPECT_EQ(g->ProtokollText(protNeu, QString()).endsWith(QStringLiteral("7 Geo <1>")), true);
}

// The four geometries get the ids 1 to 4 in this order, and the lookups below rely on those
// numbers.
TEST_F(Rk7, GeometryNamesAndLists) {
    AddGeometrie(QStringLiteral("EV"), emEinstaerken);
    AddGeometrie(QStringLiteral("Bifo"), emBifo);
    AddGeometrie(QStringLiteral("GS"), emGleitsicht);
    AddGeometrie(QStringLiteral("EVX"), emEinstaerkenExtended);
    const Tvsk7DataGlasGeometrieListe &liste = root->GlasGeometrieListeRK7();
    QStringList lines;
    // The office filter lets single vision, progressive and extended geometries through and drops
    // the bifocal one, although no geometry can be of the office kind itself. The empty entry and
    // the placeholder come first, in that order.
    liste.BezeichnungToStrings(lines, Tvsk6EinmehrstaerkenSet{emOffice}, TAddEinmehrstaerkenString::nein,
                               TAddEmptyString::ja, TAddBezeichnungGlasvorgabe::ja);
    EXPECT_EQ(lines, QStringList({QString(), QStringLiteral("Glasvorgabe"), QStringLiteral("EV"), QStringLiteral("GS"),
                                  QStringLiteral("EVX")}));
    EXPECT_EQ(liste.BezeichnungAsArray(Tvsk6EinmehrstaerkenSet{emBifo}, TAddEinmehrstaerkenString::nein,
                                       TAddEmptyString::nein, TAddBezeichnungGlasvorgabe::nein),
              QStringList{QStringLiteral("Bifo")});
    // The extended name is the plain name followed by the name of the kind in brackets.
    const QString gsExt = QStringLiteral("GS (") + vsk6EinmehrstaerkenNameFromTyp(emGleitsicht) + QLatin1Char(')');
    EXPECT_EQ(liste.GlasGeometrieBezeichnungById(3, TAddEinmehrstaerkenString::ja), gsExt);
    // The search ignores case, as the upper-case text still finds id 3.
    EXPECT_EQ(liste.GlasGeometrieIdByBezeichnung(gsExt.toUpper(), TAddEinmehrstaerkenString::ja), 3);
    // When the kind is asked for, the plain name alone is no match, and 0 reports that nothing was
    // found.
    EXPECT_EQ(liste.GlasGeometrieIdByBezeichnung(QStringLiteral("GS"), TAddEinmehrstaerkenString::ja), 0);
    EXPECT_EQ(liste.GlasGeometrieObjectById(0), nullptr);

    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    Tvsk7DataLensRange *r65 = AddLensRange(glas, QStringLiteral("65"));
    Tvsk7DataLensRange *r70 = AddLensRange(glas, QStringLiteral("65/70"));
    // Setting the name resolves it to an id, here 3, so the text must be one the list can find.
    r65->SetGlasgeometrieBezeichnung(gsExt);
    EXPECT_EQ(r65->GlasgeometrieId(), 3);
    EXPECT_EQ(r65->GlasgeometrieBezeichnung(), gsExt);
    // The lens keeps one standard geometry for centred and one for decentred use. This fills only
    // the decentred one, again by the extended name.
    glas->SetGeometrieRk7StandardVorgabeString(dmzDeZentriert, QStringLiteral("EV (") +
                                                                   vsk6EinmehrstaerkenNameFromTyp(emEinstaerken) + QLatin1Char(')'));
    EXPECT_EQ(glas->GetGeometrieRk7StandardVorgabeId(dmzDeZentriert), 1);
    // r70 has no geometry of its own, so its diameter decides which standard of the lens applies.
    EXPECT_EQ(r70->GlasGeometrieOrVorlageGeometrieID(), 1) << "65/70 is decentred";
    // The suffix tells which standard the geometry came from. A range with its own geometry, like
    // r65 in the next check, shows the plain name without a suffix.
    EXPECT_EQ(r70->GlasGeometrieOrVorlageGeometrieBezeichnung(true), QStringLiteral("EV (Glasvorgabe dezentriert)"));
    EXPECT_EQ(r65->GlasGeometrieOrVorlageGeometrieBezeichnung(true), QStringLiteral("GS"));
    // Items counts from 0 while ids count from 1, so index 2 is the geometry with id 3. The text
    // lists the diameters of the lens that use it.
    EXPECT_EQ(liste.Items(2)->GlasverwendungStr(glas), QStringLiteral("65"));
    EXPECT_TRUE(glas->GeometrieRk7IdIsUsed(3));
    EXPECT_FALSE(glas->GeometrieRk7IdIsUsed(2));
    Tvsk6DataGlasSimpleList users;
    // Geometry 1 is used only as the decentred standard, not by a range directly, and the lens
    // still counts as a user.
    liste.Items(0)->FillGlasSimpleListFromUsedLenses(users);
    EXPECT_EQ(users, Tvsk6DataGlasSimpleList{glas});
    // The placeholder is recognised regardless of case and resets the range to id 0.
    r65->SetGlasgeometrieBezeichnung(QStringLiteral("GLASVORGABE"));
    EXPECT_EQ(r65->GlasgeometrieId(), 0);
    // A geometry of another catalogue is not taken as standard.
    Tvsk6Dataobject other;
    // An id has a meaning only within its own catalogue, so the standard stays 0.
    glas->SetGeometrieRk7StandardVorgabeObject(dmzZentriert, other.GlasGeometrieListeRK7().AddGlasGeometrie());
    EXPECT_EQ(glas->GetGeometrieRk7StandardVorgabeId(dmzZentriert), 0);
}

// A geometry shared by the ranges of a lens moves up into the lens standard; ranges that disagree
// stay as they are.
TEST_F(Rk7, OptimizeLensGeos) {
    Tvsk7DataGlasGeometrie *zentriert = AddGeometrie(QStringLiteral("Z"));
    Tvsk7DataGlasGeometrie *dezentriert = AddGeometrie(QStringLiteral("D"));
    // The offset makes D the decentred geometry, which decides the slot it ends up in.
    dezentriert->SetBgcToPrpUp(1);

    Tvsk6DataGlas *same = AddLens(QStringLiteral("S1"));
    for (const char *dm : {"65", "70"}) AddLensRange(same, QLatin1String(dm))->SetGlasGeometrie(dezentriert);
    Tvsk6DataGlas *two = AddLens(QStringLiteral("T1"));
    AddLensRange(two, QStringLiteral("65"))->SetGlasGeometrie(zentriert);
    AddLensRange(two, QStringLiteral("70"))->SetGlasGeometrie(dezentriert);

    // One call handles every lens of the catalogue, so both cases have to be set up before it.
    Glaeser().OptimizeLensGeos();
    EXPECT_EQ(same->GetGeometrieRk7StandardVorgabeId(dmzDeZentriert), dezentriert->Id());
    EXPECT_EQ(same->GetGeometrieRk7StandardVorgabeId(dmzZentriert), 0);
    // After the move the own ids are cleared, otherwise the ranges would still override the
    // standard.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(same->LensRangeListRk7().Items(i)->GlasgeometrieId(), 0);
    // Z and D differ, so neither moves and both ranges keep their direct ids.
    EXPECT_EQ(two->LensRangeListRk7().Items(0)->GlasgeometrieId(), zentriert->Id());
    EXPECT_EQ(two->LensRangeListRk7().Items(1)->GlasgeometrieId(), dezentriert->Id());
    EXPECT_EQ(two->GetGeometrieRk7StandardVorgabeId(dmzZentriert), 0);
}

// Saves the whole catalogue and loads it into a second one, which shows that references between
// its parts survive as well.
TEST_F(Rk7, CatalogueRoundTripKeepsGeometriesAndRanges) {
    AddGeometrie(QStringLiteral("GS"), emGleitsicht)->SetFittingMinimumBottomUsed(true);
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    Tvsk7DataLensRange *range = AddLensRange(glas, QStringLiteral("70/75E"));
    // The only geometry of this catalogue has id 1. The reference is stored as that number and
    // must be resolved again after loading.
    range->SetGlasgeometrieId(1);
    range->SetUsedAddDegForStep(adDeg);
    range->SetCylStep(as0125);
    TvskXDataRefractionRange *rr = range->RefractionRangeList().AddRefractionRange();
    // Without this the range would answer with the preset of its parent instead of its own bounds.
    rr->SetAddDegVorgabeVerwenden(false);
    rr->SetRefractionRange(TVskxRefractionRange::Create(-8, 6, -4, 0, 0, 50, adAdd, 0.5, 3, false, 0, 0));
    const QByteArray xml = root->SaveToXmlBytes();

    Tvsk6Dataobject read;
    read.SetProgrammVersion(QStringLiteral("6.0.0"));
    read.LoadFromXMLStream(xml);
    ASSERT_EQ(read.GlasGeometrieListeRK7().Count(), 1);
    EXPECT_EQ(read.GlasGeometrieListeRK7().Items(0)->Bezeichnung(), QStringLiteral("GS"));
    EXPECT_TRUE(read.GlasGeometrieListeRK7().Items(0)->FittingMinimumBottomUsed());
    const Tvsk6DataGlas *g = read.Glasliste().Items(0);
    ASSERT_EQ(g->LensRangeListRk7().Count(), 1);
    const Tvsk7DataLensRange *r = g->LensRangeListRk7().Items(0);
    EXPECT_EQ(r->DMStr(), QStringLiteral("70/75E"));
    // The comparison is by address within the loaded catalogue, so a pointer into the old one
    // would fail here.
    EXPECT_EQ(r->GlasGeometrie(), read.GlasGeometrieListeRK7().Items(0));
    EXPECT_EQ(r->UsedAddDegForStep(), adDeg);
    EXPECT_EQ(r->CylStep(), as0125);
    ASSERT_EQ(r->RefractionRangeList().Count(), 1);
    // One identifying text stands for the whole refraction range, so a difference in a value that
    // goes into it shows up here.
    EXPECT_EQ(r->RefractionRangeList().Items(0)->RefractionRange().UniqueId(), rr->RefractionRange().UniqueId());
}

// ---------------------------------------------------------------- B2B records

TEST_F(Rk7, StepsAndDecentrationConvertBothWays) {
    Tvsk7DataLensRange *range = AddLensRange(AddLens(QStringLiteral("A1")), QStringLiteral("65"));
    range->SetUsedAddDegForStep(adDeg);
    // The range has a single step for addition and degression. The kind set before decides which
    // field of the record receives it.
    range->SetAddDegStep(as050);
    range->SetSphStep(as0125);
    const TB2BCatalogRefractionSteps steps = range->Steps();
    EXPECT_TRUE(steps.UseDegression());
    EXPECT_EQ(steps.Fdegression, rs0500);
    EXPECT_EQ(steps.sphere, rs0125);
    Tvsk7DataLensRange *back = AddLensRange(AddLens(QStringLiteral("B1")));
    // The target starts with addition and steps of 0.25, so each value checked below must have
    // come from the record.
    back->SetSteps(steps);
    EXPECT_EQ(back->UsedAddDegForStep(), adDeg);
    EXPECT_EQ(back->AddDegStep(), as050);
    EXPECT_EQ(back->SphStep(), as0125);
    range->SetUsedAddDegForStep(adAdd);
    EXPECT_FALSE(range->Steps().UseDegression());
    // The same step of 0.50 now appears as addition, as only the kind was changed.
    EXPECT_EQ(range->Steps().Faddition, rs0500);

    range->SetMaxRadius(false, 12);
    range->SetDezentration(-1, 2, -3, 4);
    TB2BCatalogInUpRangeDecentration dez = range->Decentration();
    // The radius of 12 is held but not in use, and the record has no flag for that, so it reports
    // 0.
    EXPECT_EQ(dez.MaxRadius, 0.0);
    EXPECT_EQ(dez.inValue.ValueMin, -1);
    EXPECT_EQ(dez.upValue.ValueMax, 4);
    range->SetMaxRadius(true, 12);
    EXPECT_EQ(range->Decentration().MaxRadius, 12);
    dez.MaxRadius = 0;
    // The way back follows the same rule: a radius of 0 in the record switches the use off.
    range->SetDecentration(dez);
    EXPECT_FALSE(range->MaxRadiusVerwendet());

    // The smallest diameters are one byte each in the record.
    range->SetKleinsterDurchmesserPhysical(300);
    range->SetKleinsterDurchmesserCatalogStep(2);
    // 300 does not fit into a byte, and what remains in the record is 300 - 256 = 44.
    EXPECT_EQ(range->minDiameter().physical, 300 % 256);
    EXPECT_EQ(range->minDiameter().catalogStep, 2);
}

// A refraction range has one pair of bounds for both kinds, while the record has a pair for each.
TEST_F(Rk7, RefractionUnderDegressionAndDegressionWins) {
    Tvsk7DataLensRange *range = AddLensRange(AddLens(QStringLiteral("A1")));
    range->SetUsedAddDegForStep(adDeg);
    TvskXDataRefractionRange *rr = range->RefractionRangeList().AddRefractionRange();
    rr->SetAddDegVorgabeVerwenden(false);
    rr->SetAddDegFrom(1);
    rr->SetAddDegTo(2);
    rr->SetcylinderPartTo(40);
    const TB2BCatalogRefraction r = rr->CatalogRefraction();
    // Under degression the pair goes only into the degression fields, and the addition stays empty
    // instead of becoming 0.
    EXPECT_TRUE(r.addition.IsEmpty());
    EXPECT_EQ(r.degression.fromValue.Value(), 1);
    EXPECT_EQ(r.degression.toValue.Value(), 2);
    EXPECT_EQ(r.cylinderPart.toValue.Value(), 40);

    TB2BCatalogRefraction both = r;
    both.addition.fromValue.SetValue(1);
    both.addition.toValue.SetValue(2);
    both.degression.fromValue.SetValue(0.5);
    both.degression.toValue.SetValue(1);
    both.maxMeridian.fromValue.SetValue(-150);
    rr->SetCatalogRefraction(both);
    // The range already held 1 to 2, the same as the addition pair, so 0.5 can only come from the
    // degression pair.
    EXPECT_EQ(rr->AddDegFrom(), 0.5);
    EXPECT_EQ(rr->AddDegTo(), 1);
    EXPECT_EQ(rr->maxMeridianFrom(), -99) << "written through the clamping setter";
}

// Fills a range, converts it to a record, writes that into a new range and converts again. Both
// records must be equal, and the fields the record does not carry must keep their defaults.
TEST_F(Rk7, LensRangeRecordRoundTrip) {
    Tvsk7DataLensRange *range = AddLensRange(AddLens(QStringLiteral("A1")), QStringLiteral("70/75E"));
    range->SetKleinsterDurchmesserPhysical(60);
    range->SetKleinsterDurchmesserCatalogStep(2);
    range->SetKleinsterDurchmesserSpecialDiameterStep(1);
    range->SetDezentration(-1, 2, -3, 4);
    range->SetMaxRadius(true, 5);
    range->SetPrisma(0.5, 4);
    range->SetLagerglas(true);
    range->SetLagerglasLieferzeit(3);
    range->SetRabattfaehig(true);
    range->SetOnlinebestellungMoeglich(true);
    range->SetBestellungAufAnfrage(true);
    range->SetCylStep(as050);
    range->SetAdditionsvorgabe(0.75, 3);
    // No geometry with this id exists in the test. The number only has to differ from 0, so that
    // its loss can be seen below.
    range->SetGlasgeometrieId(7);
    for (int i = 0; i < 2; ++i) {
        TvskXDataRefractionRange *rr = range->RefractionRangeList().AddRefractionRange();
        rr->SetAddDegVorgabeVerwenden(false);
        // The two ranges differ in this bound, -6 and -7, and in the upper addition, 2 and 3. This
        // shows that neither order nor content gets mixed up.
        rr->SetmaxMeridianFrom(-6 - i);
        rr->SetcylinderFrom(-2);
        rr->SetAddDegFrom(1);
        rr->SetAddDegTo(2 + i);
    }
    const TB2BCatalogLensRange record = range->B2BCatalogLensRange();
    EXPECT_TRUE(record.valid.IsEmpty());
    EXPECT_EQ(record.refractions.Count(), 2);

    Tvsk7DataLensRange *fresh = AddLensRange(AddLens(QStringLiteral("B1")));
    fresh->SetB2BCatalogLensRange(record);
    EXPECT_EQ(fresh->DMStr(), QStringLiteral("70/75E"));
    EXPECT_EQ(fresh->KleinsterDurchmesserStr(), range->KleinsterDurchmesserStr());
    EXPECT_EQ(fresh->Decentration(), range->Decentration());
    EXPECT_EQ(fresh->PrismaVon(), 0.5);
    EXPECT_EQ(fresh->PrismaBis(), 4);
    EXPECT_TRUE(fresh->Lagerglas() && fresh->Rabattfaehig() && fresh->OnlinebestellungMoeglich() &&
                fresh->BestellungAufAnfrage());
    // The one flag not set above; it would turn true if the record confused it with one of the
    // other four.
    EXPECT_FALSE(fresh->OnlinebestellungRabattiert());
    EXPECT_EQ(fresh->LagerglasLieferzeit(), 3);
    EXPECT_EQ(fresh->CylStep(), as050);
    EXPECT_EQ(fresh->GlasgeometrieId(), 0) << "the geometry is not part of the record";
    EXPECT_EQ(fresh->AdditionsvorgabeVon(), 0) << "nor is the preset addition";
    EXPECT_EQ(fresh->B2BCatalogLensRange(), record);
    ASSERT_EQ(fresh->RefractionRangeList().Count(), 2);
    EXPECT_EQ(fresh->RefractionRangeList().Items(1)->maxMeridianFrom(), -7);
    EXPECT_EQ(fresh->RefractionRangeList().Items(1)->AddDegTo(), 3);
}

// Converts a material to the record and back, including a lens without material and a kind that
// has no counterpart.
TEST_F(Rk7, MaterialPropertyRecord) {
    TvskxDataMaterialEigenschaft *m = root->MaterialEigenschaftliste().AddMaterialEigenschaft(emPolycarbonat, 1.59, 31, 1.2);
    const TB2BCatalogLensMaterialProperty rec = m->MaterialEigenschaftRk7();
    EXPECT_EQ(rec.material, matPOLYCARBONATE);
    EXPECT_EQ(rec.opticalIndex, 1.59);
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    // Without a material the lens returns a default record and does not throw.
    EXPECT_EQ(glas->MaterialEigenschaftRk7(), TB2BCatalogLensMaterialProperty());
    glas->SetMaterialEigenschaft(m);
    EXPECT_EQ(glas->MaterialEigenschaftRk7(), rec);
    TvskxDataMaterialEigenschaft *n = root->MaterialEigenschaftliste().AddMaterialEigenschaft(emegal, 1, 1, 1);
    // This kind cannot be expressed in the record, so reading it throws. Writing a record into the
    // same object still works and replaces all four values.
    EXPECT_THROW(n->MaterialEigenschaftRk7(), Exception);
    n->SetMaterialEigenschaftRk7(rec);
    EXPECT_TRUE(n->MatchMaterialEigenschaften(emPolycarbonat, 1.59, 31, 1.2));
}

// The address list decides for the whole catalogue whether cylinders are given as plus or minus.
// The first half runs under plus, the second under minus.
TEST_F(Rk7, CylinderByPriceDefinitionRefusesWrongSignsAndNaN) {
    Tvsk6DataGlasWirkung *w = AddRange(AddLens(QStringLiteral("A1")), QStringLiteral("65"), -4, 4);
    w->SetCylVonBis(0.5, 0.25);
    // The bounds may be passed in either order; 0.5 and 0.25 are stored as 0.25 to 0.5.
    EXPECT_EQ(w->CylVonSF6(), 0.25);
    EXPECT_EQ(w->CylBisSF6(), 0.5);
    EXPECT_THROW_MSG(w->SetCylVonBis(0.25, -0.5), EjxException,
                     QStringLiteral("\r\n\r\nTvsk6DataGlasWirkung.SetCylVonBis\r\n\r\nPreisdefinitionPlusCylinder -> "
                                    "nur Positive Werte für aCyl2 möglich: -0.5\r\n\r\n"));
    // NaN compares false with everything, so a plain test for the wrong sign would let it through.
    EXPECT_THROW(w->SetCylVonBis(std::numeric_limits<double>::quiet_NaN(), 1), EjxException);
    root->Adressliste().SetPreisdefinitionCylinderPlus(false);
    EXPECT_EQ(root->Adressliste().PreisdefinitionCylinderTitel(), QStringLiteral("(Minus-)Zyl"));
    w->SetCylVonBis(-0.25, -2);
    // Under minus the bounds are sorted by value, so -2 is the lower one and -0.25 the upper.
    EXPECT_EQ(w->CylVon(), -2);
    EXPECT_EQ(w->CylBis(), -0.25);
    EXPECT_THROW(w->SetCylVonBis(std::numeric_limits<double>::quiet_NaN(), -1), EjxException);
    // The 2 is the amount of the earlier -2. The refused call must leave both bounds as they were.
    EXPECT_EQ(w->CylBisSF6(), 2) << "nothing stored";
}

// Diameter lists are sorted and free of duplicates, and each call replaces the previous content of
// the target list.
TEST_F(Rk7, DiameterTextsOfRangesAndLens) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    // This adds a range of the other kind, which only the list of the lens itself takes in, not
    // the one of its lens ranges.
    AddRange(glas, QStringLiteral("60"), -4, 4);
    AddLensRange(glas, QStringLiteral("70"));
    AddLensRange(glas, QStringLiteral("65"));
    AddLensRange(glas, QStringLiteral("70"));
    QStringList texts;
    glas->LensRangeListRk7().GlasDruchmesserToStrings(texts, nullptr, false, false);
    EXPECT_EQ(texts, QStringList({QStringLiteral("65"), QStringLiteral("70")}));
    glas->GlasDruchmesserToStrings(texts, nullptr, false, false);
    EXPECT_EQ(texts, QStringList({QStringLiteral("60"), QStringLiteral("65"), QStringLiteral("70")}));
    EXPECT_EQ(glas->LensRangeListRk7().GlasdurchmesserToArray().size(), 2u);
    EXPECT_THROW(glas->LensRangeListRk7().GlasDruchmesserToStrings(texts, nullptr, true, false), EjxException);
    Tvsk6DataAdresse *adresse = root->Adressliste().AddAdresse();
    // Null means no address and is accepted above, whereas the address just added makes the call
    // throw.
    EXPECT_THROW(glas->GlasDruchmesserToStrings(texts, adresse, false, false), EjxException);
}

// The second argument decides whether the existing ranges of the target are kept.
TEST_F(Rk7, AssignLensRanges) {
    Tvsk6DataGlas *a = AddLens(QStringLiteral("A1"));
    Tvsk6DataGlas *b = AddLens(QStringLiteral("B1"));
    AddLensRange(a, QStringLiteral("65"))->RefractionRangeList().AddRefractionRange()->SetcylinderFrom(-2);
    AddLensRange(a, QStringLiteral("70"));
    AddLensRange(b, QStringLiteral("50"));
    b->AssignRk7Ranges(*a, true);
    // The kept range 50 stays first and the two copies follow, so the copied 65 is at index 1.
    ASSERT_EQ(b->LensRangeListRk7().Count(), 3);
    EXPECT_EQ(b->LensRangeListRk7().Items(1)->DMStr(), QStringLiteral("65"));
    // The copy takes the nested refraction ranges along, not just the fields of the lens range.
    EXPECT_EQ(b->LensRangeListRk7().Items(1)->RefractionRangeList().Items(0)->cylinderFrom(), -2);
    // Without keeping, all three ranges go and only the two copies remain.
    b->AssignRk7Ranges(*a, false);
    EXPECT_EQ(b->LensRangeListRk7().Count(), 2);
    // An empty source empties the list unless kept.
    Tvsk6DataGlas *empty = AddLens(QStringLiteral("E1"));
    b->AssignRk7Ranges(*empty, true);
    EXPECT_EQ(b->LensRangeListRk7().Count(), 2);
    b->AssignRk7Ranges(*empty, false);
    EXPECT_EQ(b->LensRangeListRk7().Count(), 0);
    // Copying a list onto itself keeps its ranges.
    a->AssignRk7Ranges(*a, false);
    ASSERT_EQ(a->LensRangeListRk7().Count(), 2);
    EXPECT_EQ(a->LensRangeListRk7().Items(0)->DMStr(), QStringLiteral("65"));
    EXPECT_EQ(a->LensRangeListRk7().Items(1)->DMStr(), QStringLiteral("70"));
}
