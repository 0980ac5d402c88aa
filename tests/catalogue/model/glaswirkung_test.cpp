// Power ranges: refraction tests, diameters, texts, the power-list queries,
// delivery ranges, bulk edit and copying.

#include "lensfixture.h"

#include "catalogue/model/beschichtung.h"

#include "foundation/exceptions.h"

using PowerRange = LensCatalogue;

// A query passes when sphere and cylinder both lie in the range, after a minus cylinder has been
// turned into its plus form: the sphere takes up the cylinder and the cylinder changes sign. The
// third argument is the addition, which shifts the sphere once the lens flag is set.
TEST_F(PowerRange, RefractionInsideTransposesAndShiftsBySphereByCylinderPart) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    Tvsk6DataGlasWirkung *w = AddRange(glas, QStringLiteral("70"), -4, 4, 0, 2);
    EXPECT_TRUE(w->SphCylImWirkbereich(-3, -1, 0));   // transposed to -4 / 1
    EXPECT_FALSE(w->SphCylImWirkbereich(-3.5, -1, 0)); // -4.5
    // The upper cylinder bound is 2 with a tolerance of about 0.001, so 2.0005 still counts as
    // inside and 2.002 does not.
    EXPECT_TRUE(w->SphCylImWirkbereich(1, 2.0005, 0));
    EXPECT_FALSE(w->SphCylImWirkbereich(1, 2.002, 0));
    // 50 is the percentage of the cylinder taken off the upper sphere bound. With cylinder 2 the
    // bound falls from 4 to 4 - 2 * 0.5 = 3, so sphere 3.5 drops out and 3 stays in.
    w->SetCylWirkBis(50);
    EXPECT_DOUBLE_EQ(w->SphBisInklCylWirk(2), 3);
    EXPECT_FALSE(w->SphCylImWirkbereich(3.5, 2, 0));
    EXPECT_TRUE(w->SphCylImWirkbereich(3, 2, 0));
    // The main meridian including the addition.
    EXPECT_TRUE(w->SphCylImWirkbereich(3, 0, 2));
    // The addition now goes onto the sphere before the comparison: 3 + 2 = 5 exceeds the bound of
    // 4, while before this the sphere 3 was compared alone.
    glas->SetHauptschnittInklAdd(true);
    EXPECT_FALSE(w->SphCylImWirkbereich(3, 0, 2));
    // A rectangle touching the range at one grid point.
    EXPECT_TRUE(w->SphCylRangeImWirkbereich(6, 0, 3.5, 0.5, 0));
    // Corners are given as sphere, cylinder, sphere, cylinder, and the larger sphere may come
    // first, as in the call above. Here the lowest sphere is 4.5, over the bound of 4 that holds
    // at cylinder 0, so no point fits.
    EXPECT_FALSE(w->SphCylRangeImWirkbereich(4.5, 0, 6, 1, 0));
}

// The setters treat swapped bounds differently: addition and cylinder pairs are stored in
// ascending order, while the sphere pair stays as given.
TEST_F(PowerRange, SettersOrderAsTheyShouldAndRefuseNegativeCylinders) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("XY9"));
    Tvsk6DataGlasWirkung *w = AddRange(glas, QStringLiteral("65"), 0, 0);
    w->SetAddVonBis(3, 1);
    EXPECT_EQ(w->AddVon(), 1);
    EXPECT_EQ(w->AddBis(), 3);
    w->SetSphVonBis(3, 1);
    EXPECT_EQ(w->sphVon(), 3);
    EXPECT_EQ(w->sphbis(), 1);
    w->SetCylVonBisSf6(2, 0.5);
    EXPECT_EQ(w->CylVonSF6(), 0.5);
    EXPECT_EQ(w->CylBisSF6(), 2);
    // The sign is checked before either bound is stored, so the earlier 0.5 survives the
    // exception. The message carries the refused value and the lens code.
    EXPECT_THROW_MSG(w->SetCylVonBisSf6(-0.25, 1), EjxException,
                     QStringLiteral("\r\n\r\nTvsk6DataGlasWirkung.SetCylVonBisSf6\r\n\r\n"
                                    "nur Positive Werte für aCyl1Sf6 möglich: -0.25 -> Glascode:XY9\r\n\r\n"));
    EXPECT_EQ(w->CylVonSF6(), 0.5);
    // Minus-cylinder price definition: shown and set negated.
    root->Adressliste().SetPreisdefinitionCylinderPlus(false);
    // The stored SF6 pair is still 0.5 to 2. Reading negates and swaps it, so that -2 to -0.5 is
    // ascending again.
    EXPECT_EQ(w->CylVon(), -2);
    EXPECT_EQ(w->CylBis(), -0.5);
    // Writing goes the other way: -3 and -1 become 3 and 1 and are stored sorted as 1 to 3.
    w->SetCylVonBis(-3, -1);
    EXPECT_EQ(w->CylVonSF6(), 1);
    EXPECT_EQ(w->CylBisSF6(), 3);
    // A positive 1 would be stored as -1 under this setting, so it is refused.
    EXPECT_THROW(w->SetCylVonBis(1, 0), EjxException);
}

TEST_F(PowerRange, DiameterTextsAndLayerNames) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    Tvsk6DataGlasWirkung *w = AddRange(glas, QStringLiteral("70"), -4, 4);
    w->SetKleinsterDM(Tvsk6Durchmesser::Create(QStringLiteral("60")));
    w->SetAbstufungZumKleinstenDM(5);
    // The first flag adds the smaller diameters, the second shortens the steps to a sign between
    // both ends. From 70 down to 60 in steps of 5 the full text is 70, 65, 60.
    EXPECT_EQ(w->DMStr(true, true), QStringLiteral("70 |..| 60"));
    EXPECT_EQ(w->DMStr(true, false), QStringLiteral("70 | 65 | 60"));
    EXPECT_EQ(w->DMStr(false, false), QStringLiteral("70"));
    EXPECT_EQ(w->KleinsterDurchmesserStr(), QStringLiteral("60 Stufe 5mm"));
    // 65 counts as smaller because it lies on a step between 70 and 60. The main diameter does not
    // count as smaller than itself.
    EXPECT_TRUE(w->IsKleinererDurchmesser(Tvsk6Durchmesser::Create(QStringLiteral("65"))));
    EXPECT_FALSE(w->IsKleinererDurchmesser(Tvsk6Durchmesser::Create(QStringLiteral("70"))));
    EXPECT_EQ(AddRange(glas, QString(), 0, 0)->DMStr(true, true), QStringLiteral("Kein Durchmesser angegeben"));
    // The flag adds the unit, and the separator goes in exactly as passed, blanks included.
    EXPECT_EQ(w->SphVonBisStr(true, QStringLiteral(" / ")), QStringLiteral("-4.00dpt / +4.00dpt"));
    EXPECT_EQ(w->CylVonBisStr(false, QStringLiteral("..")), QStringLiteral("0.00..2.00"));

    Tvsk6DataBeschichtung *et = root->Beschichtungsliste().AddBeschichtung();
    et->SetEdvCode(1, QStringLiteral("SUPER"));
    et->SetBezeichnung(1, blkLang, QStringLiteral("Super ET"));
    Tvsk6DataBeschichtung *hc = root->Beschichtungsliste().AddBeschichtung();
    hc->SetEdvCode(1, QStringLiteral("HC"));
    hc->SetBezeichnung(1, blkLang, QStringLiteral("Hart"));
    // Slot 2 stays empty. The joined text skips it and leaves no extra separator between slots 1
    // and 3.
    w->SetSchichtCode(1, QStringLiteral("SUPER"));
    w->SetSchichtCode(3, QStringLiteral("HC"));
    EXPECT_EQ(w->Schichtname1Bis5(false), QStringLiteral("Super ET / Hart"));
    // A name is looked up in the coating list without regard to case, and the code of the hit is
    // stored. The bracketed text for all coatings has no entry there and is stored as six
    // asterisks.
    w->SetSchichtName(2, false, QStringLiteral("hart"));
    EXPECT_EQ(w->getSchichtCode(2), QStringLiteral("HC"));
    w->SetSchichtName(2, false, QStringLiteral("[alle Beschichtungen]"));
    EXPECT_EQ(w->getSchichtCode(2), QStringLiteral("******"));
    // A slot number beyond the five layers yields an empty text instead of an error.
    EXPECT_EQ(w->getSchichtCode(6), QString());
}

// The three ranges overlap in part so that the queries pick different sets: 70 (with the steps 65
// and 60) and 65 take spheres -6 to 2, while 80 takes only -2 to 0 but cylinders up to 4. Mind the
// argument order: the helper takes sphere before cylinder, the list queries take addition,
// cylinder, sphere.
TEST_F(PowerRange, DiametersForARefraction) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    Tvsk6DataGlasWirkung *w70 = AddRange(glas, QStringLiteral("70"), -6, 2, 0, 2);
    w70->SetKleinsterDM(Tvsk6Durchmesser::Create(QStringLiteral("60")));
    w70->SetAbstufungZumKleinstenDM(5);
    w70->SetAddVonBis(0, 2.5);
    AddRange(glas, QStringLiteral("65"), -6, 2, 0, 2)->SetAddVonBis(0, 2.5);
    AddRange(glas, QStringLiteral("80"), -2, 0, 0, 4)->SetAddVonBis(0, 2.5);
    // A minus cylinder is transposed: cyl -2 at sph +1 is cyl +2 at sph -1.
    EXPECT_EQ(Diameters(glas, 1, -2), Diameters(glas, -1, 2));
    EXPECT_EQ(Diameters(glas, -1, 2), (L({"65", "70", "80"})));
    // 80 drops out because its spheres begin at -2.
    EXPECT_EQ(Diameters(glas, -4, 0), (L({"65", "70"})));
    // The addition within 0.001 of the bound.
    EXPECT_EQ(Diameters(glas, -1, 0, 2.5009).size(), 3);
    EXPECT_TRUE(Diameters(glas, -1, 0, 2.502).isEmpty());
    // With the smaller diameters each text once; an empty line first when asked.
    EXPECT_EQ(Diameters(glas, -4, 0, 0, true), (L({"60", "65", "70"})));
    // 65 comes up twice, as a step of 70 and as a main diameter of its own, but is listed once.
    EXPECT_EQ(Diameters(glas, -4, 0, 0, true, true), (L({"", "60", "65", "70"})));

    const Tvsk6DataGlasWirkungsListe &liste = glas->WirkungsListe();
    Tvsk6Durchmesser dm;
    // The last argument is the size to start from, and the flag after dm says whether that size
    // itself counts: with it the answer is 65, without it 70.
    liste.GetNextKleinsterDurchmesser(false, true, dm, true, 0, 0, 0, -4, 65);
    EXPECT_EQ(dm.AsString(), QStringLiteral("65"));
    liste.GetNextKleinsterDurchmesser(false, true, dm, false, 0, 0, 0, -4, 65);
    EXPECT_EQ(dm.AsString(), QStringLiteral("70"));
    // At sphere 0 the steps below a main diameter take part, so 60 from the 70 range is the
    // smallest.
    liste.GetKleinsterDurchmesser(false, false, dm, 0, 0, 0, 0);
    EXPECT_EQ(dm.AsString(), QStringLiteral("60"));
    liste.GetNextKleinererDurchmesser(70, dm);
    EXPECT_EQ(dm.AsString(), QStringLiteral("65"));
    // Nothing is larger than 80, and 99 comes back as the end value. A caller must not take it for
    // a diameter of this lens.
    liste.GetNextGroessererDurchmesser(80, dm);
    EXPECT_EQ(dm.fdm1, 99);
    // The index runs from the largest diameter down, so 1 is 80. The count of 4 stands for 60, 65,
    // 70 and 80, with 65 counted once.
    liste.GlasdurchmesserFromDurchmesserindex(1, false, dm, true, true);
    EXPECT_EQ(dm.AsString(), QStringLiteral("80"));
    EXPECT_EQ(liste.GlasdurchmesserCount(true), 4);
    // 60 exists only as a step of 70, so 70 is its main diameter. 65 is a step as well, but
    // another range has it as main diameter, so the list does not call it smaller, unlike the
    // check on a single range.
    liste.HauptDurchmesserFromKleinerenDurchmesser(Tvsk6Durchmesser::Create(QStringLiteral("60")), dm);
    EXPECT_EQ(dm.AsString(), QStringLiteral("70"));
    EXPECT_TRUE(liste.IsKleinererDurchmesser(Tvsk6Durchmesser::Create(QStringLiteral("60"))));
    EXPECT_FALSE(liste.IsKleinererDurchmesser(Tvsk6Durchmesser::Create(QStringLiteral("65"))));
    // 60 is delivered through the 70 range, which reaches down to sphere -6.
    EXPECT_TRUE(liste.GlasdurchmesserLieferbar(Tvsk6Durchmesser::Create(QStringLiteral("60")), 0, 0, 0, -4));
    EXPECT_FALSE(liste.GlasdurchmesserLieferbar(Tvsk6Durchmesser::Create(QStringLiteral("80")), 0, 0, 0, -4));

    // An address the range is not valid for.
    Tvsk6DataAdresse *adresse = root->Adressliste().AddAdresse();
    adresse->SetHerstellerCode(QStringLiteral("ABC"));
    adresse->SetLand(QStringLiteral("DE"));
    // Blocking the address takes out the whole 70 range with its steps, so 60 goes too. 65 stays
    // through its own range, and 80 does not reach sphere -4.
    w70->AdressGueltigkeit().AddUngueltigeAdressenEdvCode(adresse->AdresseEdvCodeSubcodeLand());
    QStringList texts;
    liste.GlasDruchmesserToStrings(texts, adresse, 0, false, 0, 0, 0, -4, true, false, true);
    EXPECT_EQ(texts, L({"65"}));
}

TEST_F(PowerRange, DiameterTextsSortAsTexts) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    // The ranges are added out of order and all hold 0 / 0. Compared as text, 8 comes after 70,
    // and a text comes before a longer one that begins with it: 65, 65/70, 65/70E.
    for (const char *dm : {"70", "65/70E", "65/70", "8", "65"}) AddRange(glas, QString::fromLatin1(dm), -1, 1);
    EXPECT_EQ(Diameters(glas, 0, 0), (L({"65", "65/70", "65/70E", "70", "8"})));
}

// The bonus rule has three cases: a list without ranges allows it; a list with no capable range
// refuses it, even where nothing covers the refraction; otherwise it is refused only if a covering
// range is not capable.
TEST_F(PowerRange, BonusAndDeliveryTime) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    const Tvsk6Durchmesser dm70 = Tvsk6Durchmesser::Create(QStringLiteral("70"));
    const Tvsk6DataGlasWirkungsListe &liste = glas->WirkungsListe();
    EXPECT_TRUE(liste.WirkungBonusfaehig(dm70, 1, 1, 0, 0)); // no ranges
    Tvsk6DataGlasWirkung *a = AddRange(glas, QStringLiteral("70"), -6, 1);
    Tvsk6DataGlasWirkung *b = AddRange(glas, QStringLiteral("70"), 0, 1);
    Tvsk6DataGlasWirkung *c = AddRange(glas, QStringLiteral("70"), -2, 2);
    EXPECT_FALSE(liste.WirkungBonusfaehig(dm70, 1, 10, 0, 9)); // none capable, even uncovered
    a->SetRabattfaehig(true);
    // Only a reaches spheres -4 and -5, since b begins at 0 and c at -2.
    EXPECT_TRUE(liste.WirkungBonusfaehig(dm70, 1, -4, 0, -5));
    EXPECT_FALSE(liste.WirkungBonusfaehig(dm70, 1, -0.5, 0, -1)); // c covers it too
    EXPECT_TRUE(liste.WirkungBonusfaehig(dm70, 1, 10, 0, 9));   // nobody covers it

    // The smallest non-zero time whatever the order of the ranges.
    const auto times = [&](int ta, int tb, int tc) {
        a->SetLieferzeit(ta);
        b->SetLieferzeit(tb);
        c->SetLieferzeit(tc);
        return liste.Lieferzeit(dm70, 0, 0); // all three hold 0 / 0
    };
    // 0 means that no time is given and must not win as the minimum: 5, 0, 3 gives 3. It comes
    // back only when no other time is found, as with three zeros or a diameter that no range has.
    EXPECT_EQ(times(5, 0, 3), 3);
    EXPECT_EQ(times(0, 5, 0), 5);
    EXPECT_EQ(times(5, 3, 0), 3);
    EXPECT_EQ(times(0, 0, 0), 0);
    EXPECT_EQ(liste.Lieferzeit(Tvsk6Durchmesser::Create(QStringLiteral("65")), 0, 0), 0);
}

TEST_F(PowerRange, DeliveryRanges) {
    Tvsk6DataLieferbereichsbezeichnungsliste &bereiche = root->LieferbereichsListe();
    // The list starts with a standard entry of id 0, so the first one added gets id 1, the value
    // NextFreeId announces.
    ASSERT_EQ(bereiche.Count(), 1);
    EXPECT_EQ(bereiche.LieferbereichsbezeichnungNameByID(0), QStringLiteral("Standardlieferbereich"));
    EXPECT_EQ(bereiche.NextFreeId(), 1);
    Tvsk6DataLieferbereichsbezeichnung *express = bereiche.AddLieferbereichsbezeichnung();
    express->SetBezeichnung(QStringLiteral("Express"));
    EXPECT_EQ(express->Id(), 1);
    EXPECT_EQ(bereiche.LieferbereichsbezeichnungIdByName(QStringLiteral("EXPRESS")), 1);
    QStringList names;
    // The flag puts an empty text first. The name passed last is left out, and its case does not
    // matter.
    bereiche.LieferbereichsbezeichnungenToStrings(names, true, QStringLiteral("standardlieferbereich"));
    EXPECT_EQ(names, (L({"", "Express"})));

    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    // Index 2 occurs twice and is listed once. The indexes are sorted as text, which puts 10
    // before 2.
    for (int index : {2, 10, 2, 1}) AddRange(glas, QStringLiteral("70"), 0, 1)->SetLieferbereichIndex(index);
    glas->WirkungsListe().LieferbereichsIndexeToStrings(names);
    EXPECT_EQ(names, (L({"1", "10", "2"})));
    // The names follow the indexes 1, 10, 2 one for one. 10 and 2 have no designation and keep an
    // empty text each, so a position means the same in both lists.
    glas->WirkungsListe().LieferbereichsbezeichnungenToStrings(names);
    EXPECT_EQ(names, (L({"Express", "", ""})));
    EXPECT_EQ(glas->WirkungsListe().Items(3)->Lieferbereichname(), QStringLiteral("Express"));
}

TEST_F(PowerRange, AssignFromItselfChangesNothing) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    AddRange(glas, QStringLiteral("70"), -4, 4);
    AddRange(glas, QStringLiteral("65"), -2, 2);
    Tvsk6DataGlasWirkungsListe &liste = glas->WirkungsListe();
    const QByteArray before = liste.SaveToXmlBytes();
    // Replacing empties the target, which here is also the source, so without care both ranges
    // would be lost. The array form holds the same ranges and needs the same care.
    liste.Assign(liste, false);
    liste.Assign(liste.AsArray(), false);
    EXPECT_EQ(liste.SaveToXmlBytes(), before);
    // Part of its own ranges: they are copied before the list is emptied.
    liste.Assign(Tvsk6DataGlasWirkungSimpleList{liste.Items(1)}, false);
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_EQ(liste.Items(0)->DM().AsString(), QStringLiteral("65"));
    // Kept and appended.
    Tvsk6DataGlas *other = AddLens(QStringLiteral("B1"));
    AddRange(other, QStringLiteral("80"), 0, 1);
    liste.Assign(other->WirkungsListe(), true);
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.Items(1)->DM().AsString(), QStringLiteral("80"));
    // Appending the list to itself doubles it from 2 to 4. The source grows while it is being
    // copied, so its end has to be fixed beforehand.
    liste.Assign(liste, true);
    EXPECT_EQ(liste.Count(), 4);
}

TEST_F(PowerRange, BulkEditIsCheckedWholeBeforeAnythingChanges) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    Tvsk6DataGlasWirkung *a = AddRange(glas, QStringLiteral("70"), -4, 4, 0, 2);
    Tvsk6DataGlasWirkung *b = AddRange(glas, QStringLiteral("65"), -2, 2, 1, 3);
    Tvsk6DataGlasWirkungBulkEditData data;
    // Each field pairs a flag with a value. After Clear no flag is set, and the edit leaves the
    // saved bytes as they were.
    data.Clear();
    const QByteArray before = glas->WirkungsListe().SaveToXmlBytes();
    AssignBulkEditDataToArray(glas->WirkungsListe().AsArray(), data);
    EXPECT_EQ(glas->WirkungsListe().SaveToXmlBytes(), before);

    // Only the upper cylinder bound is set, so it is combined with the lower bound each range
    // already has: 0 to 4 for a, 1 to 4 for b.
    data.CylBis = {true, 4};
    data.KleinsterDM = {true, 60};
    data.sphVon = {true, -8};
    AssignBulkEditDataToArray(glas->WirkungsListe().AsArray(), data);
    EXPECT_EQ(a->CylVonSF6(), 0);
    EXPECT_EQ(b->CylVonSF6(), 1); // the from-value stays
    EXPECT_EQ(b->CylBisSF6(), 4);
    EXPECT_EQ(a->KleinsterDM().fdm1, 60);
    EXPECT_EQ(a->DM().AsString(), QStringLiteral("70"));

    // Minus cylinders: a positive bound for the second range fails before the first changes.
    root->Adressliste().SetPreisdefinitionCylinderPlus(false);
    data.Clear();
    data.CylVon = {true, -1};
    data.sphVon = {true, -9};
    b->SetCylVonBisSf6(0, 0);
    // The snapshot has to follow the setter above, or that change would look like one made by the
    // bulk edit.
    const QByteArray beforeMinus = glas->WirkungsListe().SaveToXmlBytes();
    // 0.5 is positive where cylinders are minus values, so the edit is refused. The sphere -9 is
    // acceptable and would show in the saved bytes if a had been written before the check.
    data.CylBis = {true, 0.5};
    EXPECT_THROW(AssignBulkEditDataToArray(glas->WirkungsListe().AsArray(), data), EjxException);
    EXPECT_EQ(glas->WirkungsListe().SaveToXmlBytes(), beforeMinus);
}

TEST_F(PowerRange, ErrorTextsAndSmallestDiameterReadClamped) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    Tvsk6DataGlasWirkung *w = AddRange(glas, QStringLiteral("99"), 0, 1);
    // A step without a smallest diameter is reported as an error. The list gets a heading with the
    // main diameter, then the fault.
    w->SetAbstufungZumKleinstenDM(5);
    QStringList errors;
    w->FillErrorInfoToStrings(errors);
    EXPECT_EQ(errors, (L({"Durchmesser 99", "Kein \"kleinster Durchmesser angegeben bei Durchmesser: 99"})));
    // Numbers above 99 are clamped in "KLDM" as in "DM" (a load goes on).
    w->LoadFromXMLStream("<GW><DM>120</DM><KLDM>150/60</KLDM><KLDMA>5</KLDMA></GW>");
    EXPECT_EQ(w->DM().AsString(), QStringLiteral("99"));
    // The two numbers are clamped one by one, so 150 becomes 99 while 60 stays.
    EXPECT_EQ(w->KleinsterDM().AsString(), QStringLiteral("99/60"));
}

// Queries without an address read a compact copy of the ranges, so a change that affects the
// answer has to renew it. The steps below change something after a query has run; a stale copy
// would give the earlier answer.
TEST_F(PowerRange, DiameterQueriesFollowEveryChange) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    Tvsk6DataGlasWirkung *a = AddRange(glas, QStringLiteral("70"), -4, 0);
    EXPECT_EQ(Diameters(glas, -1, 0), L({"70"}));
    Tvsk6DataGlasWirkung *b = AddRange(glas, QStringLiteral("65"), -4, 0);
    EXPECT_EQ(Diameters(glas, -1, 0), L({"65", "70"}));
    // a now starts at sphere 1, which leaves sphere -1 to b.
    a->SetSphVonBis(1, 4);
    EXPECT_EQ(Diameters(glas, -1, 0), L({"65"}));
    b->SetDM(Tvsk6Durchmesser::Create(QStringLiteral("60E")));
    EXPECT_EQ(Diameters(glas, -1, 0), L({"60E"}));
    glas->WirkungsListe().Remove(b);
    EXPECT_TRUE(Diameters(glas, -1, 0).isEmpty());
    EXPECT_EQ(Diameters(glas, 2, 0), L({"70"}));
    // The lens's main meridian including the addition, also when read.
    a->SetAddVonBis(0, 3);
    // Sphere -1 misses the range 1 to 4. Once the lens flag counts the addition, -1 + 2 = 1 meets
    // the lower bound, although the range itself did not change.
    EXPECT_TRUE(Diameters(glas, -1, 0, 2).isEmpty());
    glas->SetHauptschnittInklAdd(true);
    EXPECT_EQ(Diameters(glas, -1, 0, 2), L({"70"}));
    // With its element removed the flag reads as off, so the old setting must not survive the
    // load.
    glas->LoadFromXMLStream(glas->SaveToXmlBytes().replace("<HIA>1</HIA>", ""));
    EXPECT_TRUE(Diameters(glas, -1, 0, 2).isEmpty());
    // Read into a range, and a diameter outside the compact form.
    glas->WirkungsListe().Items(0)->LoadFromXMLStream("<GW><DM>55</DM><SphV>-9</SphV><SphB>9</SphB><CylB>1</CylB></GW>");
    EXPECT_EQ(Diameters(glas, -1, 0), L({"55"}));
    Tvsk6Durchmesser gross;
    gross.fdm1 = 300;
    // The number was set directly on the struct and is not cut to 99 as it is on loading. The
    // query still has to return 300.
    glas->WirkungsListe().Items(0)->SetDM(gross);
    EXPECT_EQ(Diameters(glas, -1, 0), L({"300"}));
}

TEST_F(PowerRange, CompactDiameterQueryAnswersAsTheRangesThemselves) {
    // Without an address the query reads a compact copy of the ranges; with an
    // address valid for all of them it reads the ranges: the answers must match,
    // also at the bounds and for cylinder parts beyond 16 bits.
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    // With this flag the addition also moves the sphere, so the additions below test the sphere
    // bounds too.
    glas->SetHauptschnittInklAdd(true);
    // 40000, -50000 and 70000 do not fit a signed 16-bit number. Cut to that size they would give
    // other sphere bounds and other answers.
    const struct {
        const char *Dm;
        double SphVon, SphBis, CylBis, AddBis;
        int CylWirkVon, CylWirkBis;
    } ranges[] = {{"70", -6, 2, 2, 2.5, 0, 50},     {"65/70", -4, 4, 4, 0, 33, 67},
                  {"60E", -2, 0.25, 1, 3, -25, 100}, {"75", -8, -1, 2, 1, 40000, -50000},
                  {"80", -1, 1, 6, 0, 70000, 0}};
    for (const auto &r : ranges) {
        Tvsk6DataGlasWirkung *w = AddRange(glas, QString::fromLatin1(r.Dm), r.SphVon, r.SphBis, 0, r.CylBis);
        w->SetAddVonBis(0, r.AddBis);
        w->SetCylWirkVon(r.CylWirkVon);
        w->SetCylWirkBis(r.CylWirkBis);
    }
    Tvsk6DataAdresse *adresse = root->Adressliste().AddAdresse();
    adresse->SetHerstellerCode(QStringLiteral("ABC"));
    adresse->SetLand(QStringLiteral("DE"));
    const Tvsk6DataGlasWirkungsListe &liste = glas->WirkungsListe();
    int found = 0;
    // Quarter steps are exact in binary, so the loops meet the bounds without drift. They also run
    // past the outermost ones, sphere -8 and 4 and cylinder 6, which makes 57 * 53 * 4 = 12084
    // comparisons.
    for (double sph = -9; sph <= 5; sph += 0.25)
        for (double cyl = -6.5; cyl <= 6.5; cyl += 0.25)
            for (double add : {0.0, 1.0, 2.5, 3.0}) {
                QStringList compact, objects;
                liste.GlasDruchmesserToStrings(compact, nullptr, 0, false, 0, add, cyl, sph, true, false, false);
                liste.GlasDruchmesserToStrings(objects, adresse, 0, false, 0, add, cyl, sph, true, false, false);
                ASSERT_EQ(compact, objects) << sph << " " << cyl << " " << add;
                found += int(compact.size());
            }
    // Two empty lists are equal as well, so this makes sure that the comparison met real hits.
    EXPECT_GT(found, 100);
}
