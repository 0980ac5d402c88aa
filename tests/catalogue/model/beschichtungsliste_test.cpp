// The coating list: look-ups by code and by name with the lens's material,
// selections and name lists, custom numbers after a load, the surcharges it
// creates, tints across coatings, duplicate tint reports, price rows, and
// the SF4 look-ups and merge of duplicates.
#include "coatingfixture.h"

#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include <utility>
#include <vector>

// The fixture starts with the nine surcharges, so AR is appended at index 9. After the first
// look-up the test moves it to index 0, which leaves P6 at index 9. A position remembered from
// before must therefore be checked against the code before its entry is returned.
TEST_F(CoatingCatalogue, LookUpByCodeCutsTrailingBlanksAndSurvivesAStaleCache) {
    Tvsk6DataBeschichtung *ar = AddCoating(QStringLiteral("AR"));
    // Case and trailing blanks do not count, so "ar  " finds AR. A leading blank does count, and a
    // code made up of blanks is cut to nothing and matches no coating.
    EXPECT_EQ(Liste().BeschichtungsObjectByEdvCode(QStringLiteral("ar  "), 1), ar);
    EXPECT_EQ(Liste().BeschichtungsObjectByEdvCode(QStringLiteral(" AR"), 1), nullptr);
    EXPECT_EQ(Liste().BeschichtungsObjectByEdvCode(QStringLiteral("   "), 1), nullptr);
    // The cached position now holds another coating.
    Liste().Move(Liste().IndexByObject(ar), 0);
    EXPECT_EQ(Liste().BeschichtungsObjectByEdvCode(QStringLiteral("AR"), 1), ar);
    Liste().Remove(ar);
    // After the removal the same code has to give null, even though it was found a moment ago at a
    // known position.
    EXPECT_EQ(Liste().BeschichtungsObjectByEdvCode(QStringLiteral("AR"), 1), nullptr);
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("B"));
    b->SetEdvCode(4, QStringLiteral("B4"));
    // A coating carries several numbered codes. B4 is stored as number 4, so the set {2, 4}
    // reaches it, while {1, 2} misses it although number 1 of this coating is filled.
    EXPECT_EQ(Liste().BeschichtungsObjectByEdvCode(QStringLiteral("B4"), TBezeichnungsNrSet({2, 4})), b);
    EXPECT_EQ(Liste().BeschichtungsObjectByEdvCode(QStringLiteral("B4"), TBezeichnungsNrSet({1, 2})), nullptr);
    EXPECT_EQ(Liste().BeschichtungsNameByEdvCode(QStringLiteral("b")), QStringLiteral("Besch B"));
}

// Two coatings share one name apart from case, and only the second gets a price matching for
// Kunststoff. The third argument is a lens code: the look-up takes the lens's material from it and
// uses that to choose between the namesakes.
TEST_F(CoatingCatalogue, LookUpByNamePrefersACoatingPricedForTheLensMaterial) {
    AddLens(QStringLiteral("KU"), emKunststoff);
    AddLens(QStringLiteral("SI"), emSilikat);
    Tvsk6DataBeschichtung *erste = AddCoating(QStringLiteral("AR1"), QStringLiteral("Super AR"));
    Tvsk6DataBeschichtung *zweite = AddCoating(QStringLiteral("AR2"), QStringLiteral("super ar"));
    AddMatching(zweite, {emKunststoff});
    // Without a lens code there is no material to choose by, so the first namesake in the list
    // wins.
    EXPECT_EQ(Liste().BeschichtungsObjectByName(QStringLiteral("SUPER AR"), 1, QString()), erste);
    EXPECT_EQ(Liste().BeschichtungsObjectByName(QStringLiteral("Super AR"), 1, QStringLiteral("KU")), zweite);
    // No coating is matched for Silikat, and XX is not a known lens. Both cases fall back to the
    // first namesake instead of returning null, so a result does not prove that the coating is
    // priced for the lens.
    EXPECT_EQ(Liste().BeschichtungsObjectByName(QStringLiteral("Super AR"), 1, QStringLiteral("SI")), erste);
    EXPECT_EQ(Liste().BeschichtungsObjectByName(QStringLiteral("Super AR"), 1, QStringLiteral("XX")), erste);
    EXPECT_EQ(Liste().BeschichtungsEdvCodeByName(QStringLiteral("Super AR"), 1, QStringLiteral("KU")), QStringLiteral("AR2"));
    EXPECT_EQ(Liste().BeschichtungsObjectByName(QString(), 1, QString()), nullptr);
    // The first match stays first even when it is priced for the material too.
    AddMatching(erste, {emKunststoff});
    // Both namesakes are now matched for Kunststoff and the result is still zweite, the later one
    // in the list. List position therefore does not put erste ahead here.
    EXPECT_EQ(Liste().BeschichtungsObjectByName(QStringLiteral("Super AR"), 1, QStringLiteral("KU")), zweite);
    // Surcharges are found by their generated designation.
    EXPECT_EQ(Liste().BeschichtungsEdvCodeByName(QStringLiteral("Zylinder über 8 dpt"), 1, QString()), QStringLiteral("Z3"));
    // Kind by code and by name.
    erste->SetEntspiegelung(eteinfachEt);
    // The two namesakes get different kinds so that the checks by name show which one is
    // consulted. "Super AR" resolves to erste, hence ET is true and Farbe is false, although
    // zweite has the same name and is a tint coating.
    zweite->SetFarbe(faFarbe);
    EXPECT_TRUE(Liste().BeschichtungIsET(QStringLiteral("AR1")));
    EXPECT_FALSE(Liste().BeschichtungIsFarbe(QStringLiteral("AR1")));
    EXPECT_TRUE(Liste().BeschichtungIsFarbe(QStringLiteral("AR2")));
    EXPECT_FALSE(Liste().BeschichtungIsET(QStringLiteral("nix")));
    EXPECT_TRUE(Liste().BeschichtungsNameIsET(QStringLiteral("Super AR")));
    EXPECT_FALSE(Liste().BeschichtungsNameIsFarbe(QStringLiteral("Super AR")));
}

TEST_F(CoatingCatalogue, SelectionsFilterByFormatDateMaterialKindAndSearchText) {
    // With false the list is left empty. With true it would refill itself with the nine
    // surcharges, which would then turn up in the selections below.
    Liste().ClearData(false);
    Tvsk6DataBeschichtung *ohne = AddCoating(QStringLiteral("OHNE"), QStringLiteral("Ohne Preis"));
    Tvsk6DataBeschichtung *ku = AddCoating(QStringLiteral("KU"), QStringLiteral("Kunststoff AR"));
    AddMatching(ku, {emKunststoff});
    ku->SetEntspiegelung(eteinfachEt);
    ku->SetGueltigFuerKatalogFormat(kfRk7);
    Tvsk6DataBeschichtung *alt = AddCoating(QStringLiteral("ALT"), QStringLiteral("Tönung"));
    alt->SetFarbe(faFarbe);
    alt->SetGueltigFuerKatalogFormat(kfSf6);
    // ALT has an end of delivery in 2020, and heute lies in 2024. This pair drives the date checks
    // below.
    alt->SetLieferbarBis(EncodeDate(2020, 1, 1));
    const TDateTime heute = EncodeDate(2024, 6, 1);

    Tvsk6DataBeschichtungSimpleList list;
    // The lambda reuses one list for its calls, so the exact results also show that a selection
    // replaces what the previous one left behind.
    const auto select = [&](TvskxKatalogFormatVerwendungEnum aFormat, Tvsk6MaterialSet aMaterial,
                            Tvsk6BeschichtungsTypSet aTyp, const QString &aSuche, TDateTime aDatum) {
        Liste().BeschichtungsObjectToList(list, aFormat, aMaterial, aTyp, aSuche, aDatum);
        return Codes(list);
    };
    const Tvsk6MaterialSet alle = kVsk6AlleMaterialien;
    const Tvsk6BeschichtungsTypSet typen = kVsk6AlleBeschichtungsTypen;
    // Date 0 switches the date check off, so the expired ALT stays in. OHNE has no format set and
    // passes for both kfSf6 and kfRk7.
    EXPECT_EQ(select(kfRk7Sf6, alle, typen, QString(), 0), Strs({"OHNE", "KU", "ALT"}));
    EXPECT_EQ(select(kfSf6, alle, typen, QString(), 0), Strs({"OHNE", "ALT"}));
    EXPECT_EQ(select(kfRk7, alle, typen, QString(), 0), Strs({"OHNE", "KU"}));
    EXPECT_EQ(select(kfRk7Sf6, alle, typen, QString(), heute), Strs({"OHNE", "KU"}));
    // A date of 1 is a real date, unlike 0, but it lies long before the end of delivery in 2020,
    // so ALT is still included.
    EXPECT_EQ(select(kfRk7Sf6, alle, typen, QString(), 1), Strs({"OHNE", "KU", "ALT"}));
    // A restricted material set demands a matching price entry, which drops OHNE and ALT because
    // they have none. With the full set, coatings without prices pass. If several materials are
    // given, one match is enough, as the next check shows.
    EXPECT_EQ(select(kfRk7Sf6, {emKunststoff}, typen, QString(), 0), Strs({"KU"}));
    EXPECT_EQ(select(kfRk7Sf6, {emSilikat, emKunststoff}, typen, QString(), 0), Strs({"KU"}));
    // OHNE has neither an anti-reflection kind nor a tint kind set and so counts as BtSonstiges.
    // KU is left out because its kind is btEt.
    EXPECT_EQ(select(kfRk7Sf6, alle, {btFarbe, BtSonstiges}, QString(), 0), Strs({"OHNE", "ALT"}));
    // The search ignores case and matches inside a text: "preis" hits the name "Ohne Preis". The
    // next search, "al", can only hit the code ALT, because the name "Tönung" does not contain it.
    EXPECT_EQ(select(kfRk7Sf6, alle, typen, QStringLiteral("preis"), 0), Strs({"OHNE"}));
    EXPECT_EQ(select(kfRk7Sf6, alle, typen, QStringLiteral("al"), 0), Strs({"ALT"}));

    QStringList codes;
    // The true puts an empty entry at the front of the result, ahead of the codes.
    Liste().AlleBeschichtungsEdvCodesToStrings(codes, true, kfSf6, alle, typen, 0, QString());
    EXPECT_EQ(codes, Strs({"", "OHNE", "ALT"}));
    Liste().AlleBeschichtungsEdvCodesAusserhalbLieferdatumToStrings(codes, heute);
    EXPECT_EQ(codes, Strs({"ALT"}));
    // KU stands before ALT in the list and "Kunststoff AR" before "Tönung" in the alphabet, yet
    // the result is the other way round. This method follows neither of those orders. OHNE drops
    // out because its kind is not in the set.
    Liste().AlleBeschichtungsnamenToStringsCustomOrder(codes, true, kfRk7Sf6, alle, {btFarbe, btEt}, 0);
    EXPECT_EQ(codes, Strs({"", "Tönung", "Kunststoff AR"}));
    (void)ohne;
}

TEST_F(CoatingCatalogue, NameListsAreSortedWithoutDuplicates) {
    Liste().ClearData(false);
    // B is added before A, and "a" repeats the name "A" in other case, so sorting and the folding
    // of duplicates both show in the results.
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("CB"), QStringLiteral("B"));
    Tvsk6DataBeschichtung *a = AddCoating(QStringLiteral("CA"), QStringLiteral("A"));
    AddCoating(QStringLiteral("CA2"), QStringLiteral("a"));
    TStringList names;
    // "A" and "a" fold into one entry that keeps the spelling and the object of the first coating,
    // CA. The leading empty entry has no object.
    Liste().AlleBeschichtungsnamenToStrings(names, true, kfRk7Sf6, kVsk6AlleMaterialien, kVsk6AlleBeschichtungsTypen,
                                            0, false, false, QString(), true);
    EXPECT_EQ(names.ToStringList(), Strs({"", "A", "B"}));
    EXPECT_EQ(names.Objects(0), nullptr);
    EXPECT_EQ(names.Objects(1), a);
    EXPECT_EQ(names.Objects(2), b);
    Liste().AlleBeschichtungsnamenToStrings(names, false, kfRk7Sf6, kVsk6AlleMaterialien, kVsk6AlleBeschichtungsTypen,
                                            0, true, true, QString(), false);
    // With the code in front of the name the lines "CA\tA" and "CA2\ta" differ, so both namesakes
    // stay. No objects are attached in this call.
    EXPECT_EQ(names.ToStringList(), Strs({"CA\tA", "CA2\ta", "CB\tB"}));
    EXPECT_EQ(names.Objects(0), nullptr);

    QStringList out;
    // One name may stand for several coatings: "a" yields both CA and CA2. The unknown X adds
    // nothing, so the result cannot be paired with the input by index.
    Liste().BeschichtungsEdvCodesFromNamen(Strs({"a", "X"}), out);
    EXPECT_EQ(out, Strs({"CA", "CA2"}));
    // The names come back in list order, not in the order asked for: B was added first and
    // therefore precedes A.
    Liste().BeschichtungsnamenFromEdvCodes(Strs({"CA", "cb"}), out);
    EXPECT_EQ(out, Strs({"B", "A"}));
    b->SetFarbe(faFarbe);
    AddTint(b, QStringLiteral("1"), QStringLiteral("Rot"));
    AddTint(b, QStringLiteral("2"), QStringLiteral("Blau"));
    // With the extra true a coating that has tints is replaced by its tint names, in the order
    // they were added. CB gives Rot and Blau, while CA has no tints and keeps its own name.
    Liste().BeschichtungsnamenFromEdvCodes(Strs({"CA", "CB"}), out, true);
    EXPECT_EQ(out, Strs({"Rot", "Blau", "A"}));
    // Here the input keeps its order and its spelling. An unknown name still gets a line, with
    // nothing before the tab.
    Liste().BezeichnungToEdvCodeTabBezeichnung(Strs({"b", "nix"}), out);
    EXPECT_EQ(out, Strs({"CB\tb", "\tnix"}));
    TStringList vorgabe(Strs({"ca", "XX"}));
    // The strings are left as the caller set them and receive the matching coating as their
    // object, or null for an unknown code. Case is ignored, so "ca" finds CA.
    Liste().BeschichtungsObjectsToStringsVorgabe(vorgabe);
    EXPECT_EQ(vorgabe.Objects(0), a);
    EXPECT_EQ(vorgabe.Objects(1), nullptr);
    a->SetGruppenBezeichnung(2, QStringLiteral("Gruppe"));
    b->SetGruppenBezeichnung(2, QStringLiteral("gruppe"));
    // The two group names differ only in case and count as one. The check looks at the number of
    // entries and leaves open which spelling survives.
    Liste().GruppennamenToStrings(out, 2);
    EXPECT_EQ(out.size(), 1);
}

TEST_F(CoatingCatalogue, AListLoadedWithEqualNumbersIsNumberedFromTheFirstThenTheLastBackwards) {
    QByteArray xml = "<DBL>";
    // The four elements carry the same CSNR of 0, so the stored numbers give no order and the load
    // has to assign new ones.
    for (const char *code : {"A", "B", "C", "D"}) xml += QByteArray("<BESCH><EDV1>") + code + "</EDV1><CSNR>0</CSNR></BESCH>";
    xml += "</DBL>";
    Liste().LoadFromXMLStream(xml);
    // The four loaded coatings are the whole list: loading drops the surcharges that were there
    // before and does not add them again.
    ASSERT_EQ(AllCodes(), Strs({"A", "B", "C", "D"}));
    QList<int> numbers;
    for (int i = 0; i < Liste().Count(); ++i) numbers << Liste().Items(i)->CustomSortOrderId();
    // A keeps 0, then counting goes on from the end: D gets 1, C gets 2 and B gets 3. Read by list
    // position this is 0, 3, 2, 1.
    EXPECT_EQ(numbers, QList<int>({0, 3, 2, 1}));
    // Import flags: False unless the coating's element says otherwise.
    EXPECT_FALSE(Liste().Items(0)->Sf6ImportSpHTorEgal());
    EXPECT_FALSE(Liste().Items(0)->Sf6ImportEinMehrEgal());
}

TEST_F(CoatingCatalogue, TheListMakesTheNineSurchargesItself) {
    const QStringList neun = Strs({"Z1", "Z2", "Z3", "P1", "P2", "P3", "P4", "P5", "P6"});
    EXPECT_EQ(AllCodes(), neun);
    for (int i = 0; i < Liste().Count(); ++i) {
        EXPECT_EQ(Liste().Items(i)->Sf6ImportMaterialSet(), kVsk6AlleMaterialien);
        EXPECT_EQ(Liste().Items(i)->CustomSortOrderId(), 0); // no number of their own
    }
    Liste().ClearData(false);
    AddCoating(QStringLiteral("X"));
    // The lower-case code must be recognised as the surcharge P3. Otherwise the call below would
    // add a second one.
    Tvsk6DataBeschichtung *p3 = AddCoating(QStringLiteral("p3"));
    Liste().Items(0)->SetCustomSortOrderId(4);
    p3->SetCustomSortOrderId(7);
    const QList<int> before = {Liste().Items(0)->CustomSortOrderId(), p3->CustomSortOrderId()};
    // With false an existing surcharge is kept and only the other eight are made, appended behind
    // the coatings already there.
    Liste().CreatePrismaCylinder(false);
    EXPECT_EQ(AllCodes(), Strs({"X", "p3", "Z1", "Z2", "Z3", "P1", "P2", "P4", "P5", "P6"}));
    EXPECT_EQ(Liste().Items(1), p3);
    EXPECT_EQ(QList<int>({Liste().Items(0)->CustomSortOrderId(), p3->CustomSortOrderId()}), before); // not renumbered
    for (int i = 2; i < Liste().Count(); ++i) EXPECT_EQ(Liste().Items(i)->CustomSortOrderId(), 0);
    // Overriding removes the old ones, with their availability, and makes them anew.
    Tvsk6DataProduktgruppe *pg = root->ProduktgruppenListe().AddProduktgruppe();
    // The exclusion is stored in the product group by code, outside the coating list. If it
    // outlived the coating, the newly made P3 would be undeliverable from the start.
    pg->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar(QStringLiteral("p3"), false);
    Liste().CreatePrismaCylinder(true);
    EXPECT_EQ(AllCodes(), Strs({"X", "Z1", "Z2", "Z3", "P1", "P2", "P3", "P4", "P5", "P6"}));
    EXPECT_TRUE(pg->LieferbareBeschichtungen().IsBeschichtungsEdvCodeLieferbar(QStringLiteral("p3")));
    Liste().ClearData(true);
    EXPECT_EQ(AllCodes(), neun);
}

TEST_F(CoatingCatalogue, TintsAcrossCoatings) {
    Liste().ClearData(false);
    Tvsk6DataBeschichtung *a = AddCoating(QStringLiteral("A"), QStringLiteral("Tönung A"));
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("B"), QStringLiteral("Tönung B"));
    AddCoating(QStringLiteral("C"), QStringLiteral("Ohne"));
    // A and B share tint code 11 and C has no tints. The look-ups below therefore show which
    // coating wins and what a coating without tints contributes.
    a->SetFarbe(faFarbe);
    b->SetFarbe(faEinfachVerlauf);
    AddTint(a, QStringLiteral("11"), QStringLiteral("Braun"));
    Tvsk6DataFarbe *b11 = AddTint(b, QStringLiteral("11"), QStringLiteral("Braun B"));
    Tvsk6DataFarbe *b12 = AddTint(b, QStringLiteral("12"), QStringLiteral("Grau"));
    Tvsk6DataBeschichtungsliste &l = Liste();
    // Code 11 exists in both coatings, and the tint of the first coating in the list is returned.
    EXPECT_EQ(l.FarbObjectFromFarbEdv(QStringLiteral("11"))->ParentBeschichtung(), a);
    EXPECT_EQ(l.FarbObjectFromFarbEdv(QStringLiteral("12")), b12);
    EXPECT_EQ(l.FarbObjectFromFarbEdv(QString()), nullptr);
    // The name belongs to the tint of B, but the tint returned is the one of A. Both have code 11,
    // and the result is the one a look-up of code 11 would give.
    EXPECT_EQ(l.FarbObjectFromFarbNamen(QStringLiteral("braun b"))->ParentBeschichtung(), a);
    EXPECT_EQ(l.FarbEdvCodeFromFarbnamen(QStringLiteral("GRAU")), QStringLiteral("12"));
    EXPECT_EQ(l.FarbFarbnamenFromFarbEdvCode(QStringLiteral("11")), QStringLiteral("Braun"));
    EXPECT_EQ(l.BeschichtungsEdvFromFarbEdv(QStringLiteral("12")), QStringLiteral("B"));
    EXPECT_EQ(l.BeschichtungsNameFromFarbEdv(QStringLiteral("12")), QStringLiteral("Tönung B"));
    EXPECT_TRUE(l.BeschichtungsNameFromFarbEdv(QStringLiteral("99")).isEmpty());
    QStringList out;
    // The result is a sorted set of coating codes and does not follow the input. The unknown codes
    // 99 and 98 share a single empty entry at the front.
    l.BeschichtungsEdvFromFarbEdv(Strs({"12", "99", "11", "98"}), out);
    EXPECT_EQ(out, Strs({"", "A", "B"}));
    // This conversion keeps one entry per input, with an empty text for an unknown code, so that
    // input and result can be read side by side by index.
    l.FarbFarbnamenFromFarbEdvCodes(Strs({"12", "99"}), out);
    EXPECT_EQ(out, Strs({"Grau", ""}));
    l.FarbEdvCodesFromFarbnamen(Strs({"Grau", "nix"}), out);
    EXPECT_EQ(out, Strs({"12", ""}));
    // The names follow the order of the coating codes asked for, so the tints of B come before
    // that of A. The unknown X leaves no gap.
    l.FarbnamenFromBeschichtungsEDVCodes(Strs({"B", "X", "A"}), out);
    EXPECT_EQ(out, Strs({"Braun B", "Grau", "Braun"}));
    l.FarbEDVCodesFromBeschichtungsEDVCode(QStringLiteral("B"), out);
    EXPECT_EQ(out, Strs({"11", "12"}));
    // The argument may hold several coating names separated by a line break, and the tints of the
    // named coatings are joined.
    l.FarbnamenFromBeschichtungsName(QStringLiteral("Tönung A\r\nTönung B"), out);
    EXPECT_EQ(out, Strs({"Braun", "Braun B", "Grau"}));
    l.AlleFarbnamenToStrings(out, true, kfRk7Sf6, kVsk6AlleMaterialien, true, 0);
    EXPECT_EQ(out, Strs({"", "Braun", "Braun B", "Grau"}));
    // Code 11 appears twice, once for each coating that has it: tint codes are not reduced to
    // distinct values here.
    l.AlleFarbEdvCodesToStrings(out, false, kfRk7Sf6, kVsk6AlleMaterialien, 0);
    EXPECT_EQ(out, Strs({"11", "11", "12"}));
    (void)b11;
}

TEST_F(CoatingCatalogue, DuplicateTintReports) {
    Liste().ClearData(false);
    Tvsk6DataBeschichtung *a = AddCoating(QStringLiteral("A"), QStringLiteral("Eins"));
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("B"), QStringLiteral("Zwei"));
    AddTint(a, QStringLiteral("17"), QStringLiteral("Rot"));
    AddTint(b, QStringLiteral("17"), QStringLiteral("Blau"));
    AddTint(b, QStringLiteral("18"), QStringLiteral("blau"));
    // The old entry shows that a report replaces the contents of the list it is given instead of
    // adding to them.
    QStringList protokoll = Strs({"alt"});
    EXPECT_TRUE(Liste().DoppelteFarbEdvCodeFehlerVorhanden(protokoll));
    // A line consists of the tint code followed by the code and name of its coating in brackets.
    // Each tint involved gets its own line, so a pair of duplicates gives two.
    EXPECT_EQ(protokoll, Strs({"17 (A Eins)", "17 (B Zwei)"}));
    EXPECT_TRUE(Liste().DoppelteFarbnamenFehlerVorhanden(protokoll));
    // Names are compared without regard to case, but reported as they are spelt. Both tints belong
    // to B, so a clash need not span two coatings.
    EXPECT_EQ(protokoll, Strs({"Blau (B Zwei)", "blau (B Zwei)"}));
    // One coating whose two tints share a code reports both.
    Liste().Remove(a);
    // With A gone, code 17 is unique again. Code 18 now occurs twice in B and is the one duplicate
    // left.
    AddTint(b, QStringLiteral("18"), QStringLiteral("Grün"));
    EXPECT_TRUE(Liste().DoppelteFarbEdvCodeFehlerVorhanden(protokoll));
    EXPECT_EQ(protokoll, Strs({"18 (B Zwei)", "18 (B Zwei)"}));
    Liste().Remove(b);
    EXPECT_FALSE(Liste().DoppelteFarbEdvCodeFehlerVorhanden(protokoll));
    EXPECT_TRUE(protokoll.isEmpty());
}

TEST_F(CoatingCatalogue, PriceRowsAreFoundCreatedAndMaintainedByLineAndDesignation) {
    // The refill supplies the price designations. The rows below refer to ids 1 and 2, and a row
    // is not created for an id that is missing from this list.
    root->Preisbezeichnungsliste().ClearData(true);
    AddLens(QStringLiteral("G1"), emPolycarbonat);
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("P"));
    Tvsk6DataBeschichtungspreisListe &preise = b->BeschichtungsPreisListe();
    const auto key = TvskxBeschichtungsPreisSf6Prop::create(emKunststoff, bstSphaerisch, bemEinstaerken, QString());
    // Four calls that must not give a row: id 0, a key that names no kind without a GUID, a
    // missing row with creation switched off, and the unknown id 99. Three of them ask for
    // creation and still get null.
    EXPECT_EQ(preise.GetBeschichtungspreis(QString(), key, 0, true), nullptr);
    EXPECT_EQ(preise.GetBeschichtungspreis(QString(), TvskxBeschichtungsPreisSf6Prop::createEgal(), 1, true), nullptr);
    EXPECT_EQ(preise.GetBeschichtungspreis(QString(), key, 1, false), nullptr);
    EXPECT_EQ(preise.GetBeschichtungspreis(QString(), key, 99, true), nullptr);
    Tvsk6DataBeschichtungspreis *row = preise.GetBeschichtungspreis(QString(), key, 1, true);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Preisquelle(), pqtGlobaleFormel);
    // A second call with creation switched on finds the existing row. This is what keeps the pair
    // of line and designation unique.
    EXPECT_EQ(preise.GetBeschichtungspreis(QString(), key, 1, true), row);
    EXPECT_EQ(preise.Count(), 1);
    // A special price takes the lens's material.
    Tvsk6DataBeschichtungspreis *sonder = preise.GetSf6BeschichtungsSonderpreis(QStringLiteral("G1"), 1, true);
    EXPECT_EQ(sonder->GetSf6Material(), emPolycarbonat);
    EXPECT_EQ(preise.GetSf6BeschichtungsSonderpreis(QStringLiteral("g1"), 1, false), sonder);
    try {
        // The automatic GUID is refused with an exception even though creation is requested. The
        // count afterwards is still 2, so no half-made row stays behind.
        preise.GetBeschichtungspreis(MatchingGuidRK7Auto(), key, 1, true);
        ADD_FAILURE() << "the automatic GUID was taken";
    } catch (const EjxException &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("darf niemals MatchingGuidRK7Auto zugewiesen werden")));
    }
    EXPECT_EQ(preise.Count(), 2);

    row->SetPreis(9.5);
    // Clearing fixed prices puts the source back to the global formula but leaves the stored
    // number 9.5 in the row. Read the source before relying on the stored price.
    root->Beschichtungsliste().ClearFixPreise(1);
    EXPECT_EQ(row->Preisquelle(), pqtGlobaleFormel);
    EXPECT_DOUBLE_EQ(row->GespeicherterPreis(), 9.5);
    // Removing a price designation deletes its rows.
    preise.GetBeschichtungspreis(QString(), key, 2, true);
    // Three rows exist at this point: row and sonder for id 1 and a new one for id 2. The removal
    // takes the first two, so those pointers must not be used afterwards. Id 2 keeps its number.
    root->Preisbezeichnungsliste().Remove(root->Preisbezeichnungsliste().PreisbezeichnungObjectById(1));
    ASSERT_EQ(preise.Count(), 1);
    EXPECT_EQ(preise.Items(0)->PreisBezeichnungsID(), 2);
    EXPECT_TRUE(root->Preisbezeichnungsliste().PreisbezeichnungObjectById(2) != nullptr);
}

TEST_F(CoatingCatalogue, PriceRowLookUpsFollowRowsThatMove) {
    root->Preisbezeichnungsliste().ClearData(true);
    AddLens(QStringLiteral("G1"), emPolycarbonat);
    Tvsk6DataBeschichtungspreisListe &preise = AddCoating(QStringLiteral("P"))->BeschichtungsPreisListe();
    const auto arten = TvskxBeschichtungsPreisSf6Prop::create(emKunststoff, bstSphaerisch, bemEinstaerken, QString());
    const auto andereArten = TvskxBeschichtungsPreisSf6Prop::create(emKunststoff, bstTorisch, bemEinstaerken, QString());
    const auto sonder = TvskxBeschichtungsPreisSf6Prop::create(emegal, bstEgal, bemEgal, QStringLiteral("G1"));
    // SF6 kinds alone, a special-price lens, a GUID: each with designations 1 and 2
    const std::pair<QString, TvskxBeschichtungsPreisSf6Prop> lines[] = {
        {QString(), arten}, {QString(), andereArten}, {QString(), sonder}, {QStringLiteral("0123"), {}}};
    std::vector<Tvsk6DataBeschichtungspreis *> rows;
    for (const auto &[guid, key] : lines)
        for (int id : {1, 2}) rows.push_back(preise.GetBeschichtungspreis(guid, key, id, true));
    ASSERT_EQ(preise.Count(), 8);
    // Every row found once more after the first two left: each moved two places up.
    preise.Delete(0);
    preise.Delete(0);
    size_t n = 0;
    for (const auto &[guid, key] : lines)
        for (int id : {1, 2}) {
            // Adds n to a failure message. Without it a failing check inside the loops would not
            // show which line and id it concerns.
            SCOPED_TRACE(n);
            // Creation is off, so the two deleted rows must give null. With creation on they would
            // be made again and the check would prove nothing.
            EXPECT_EQ(preise.GetBeschichtungspreis(guid, key, id, false), n < 2 ? nullptr : rows[n]);
            ++n;
        }
    // A line made again is appended, and found there.
    Tvsk6DataBeschichtungspreis *neu = preise.GetBeschichtungspreis(QString(), arten, 1, true);
    EXPECT_EQ(preise.Items(preise.Count() - 1), neu);
    EXPECT_EQ(preise.GetBeschichtungspreis(QString(), arten, 1, false), neu);
}

// ---------------------------------------------------------------- SF4

TEST_F(CoatingCatalogue, Sf4LookUpsTakeTheLastCoatingAndItsLastMaterial) {
    Tvsk6DataBeschichtung *a = AddCoating(QStringLiteral("A"));
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("B"));
    // S1 is present three times: in A for Silikat and in B for Kunststoff and Trivex, once in
    // lower case. The later coating wins, and within it the later material, so the answers are B
    // and Trivex.
    a->SetSF4EdvCode(emSilikat, QStringLiteral("S1"));
    b->SetSF4EdvCode(emKunststoff, QStringLiteral("s1"));
    b->SetSF4EdvCode(emTrivex, QStringLiteral("S1"));
    EXPECT_EQ(Liste().BeschichtungsObjectBySf4EdvCode(QStringLiteral("S1")), b);
    EXPECT_EQ(Liste().BeschEdvBySf4EdvCode(QStringLiteral("S1")), QStringLiteral("B"));
    EXPECT_EQ(Liste().MaterialBySf4EdvCode(QStringLiteral("S1")), emTrivex);
    // An unknown code comes back unchanged, and the material look-up answers emSilikat. Neither
    // result tells the caller that nothing was found; the object look-up does so with null.
    EXPECT_EQ(Liste().BeschEdvBySf4EdvCode(QStringLiteral("S9")), QStringLiteral("S9"));
    EXPECT_EQ(Liste().MaterialBySf4EdvCode(QStringLiteral("S9")), emSilikat);
    EXPECT_EQ(Liste().BeschichtungsObjectBySf4EdvCode(QString()), nullptr);
    // The codes follow the order of the materials, and each ends with a line break, including the
    // last one.
    EXPECT_EQ(b->SF4EdvCodes(), QStringLiteral("s1\r\nS1\r\n"));
    EXPECT_TRUE(a->SF4Bezeichnungen().isEmpty());
}

TEST_F(CoatingCatalogue, Sf4MergeJoinsEntriesOfOneSurchargeIntoTheFirst) {
    root->Preisbezeichnungsliste().ClearData(true);
    Liste().ClearData(false);
    Tvsk6DataBeschichtung *a = AddCoating(QStringLiteral("ABC001"), QStringLiteral("Super Glas"));
    a->SetSF4EdvCode(emSilikat, QStringLiteral("ABC001"));
    a->SetSF4Bezeichnung(emSilikat, QStringLiteral("Super"));
    AddTint(a, QStringLiteral("1"), QStringLiteral("Rot"));
    // The key varies in the material alone, so rows of two coatings meet in the merge exactly when
    // their materials are equal.
    const auto key = [](Tvsk6Material m) { return TvskxBeschichtungsPreisSf6Prop::create(m, bstEgal, bemEgal, QString()); };
    a->BeschichtungsPreisListe().GetBeschichtungspreis(QString(), key(emSilikat), 1, true)->SetPreis(10);
    Tvsk6DataBeschichtung *lower = AddCoating(QStringLiteral("LOW"));
    // The designation differs from "Super" only in case. The merge compares exactly, so LOW stays
    // a coating of its own.
    lower->SetSF4Bezeichnung(emKunststoff, QStringLiteral("super"));
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("ABC002"), QStringLiteral("Super Kunststoff"));
    b->SetSF4EdvCode(emKunststoff, QStringLiteral("ABC002"));
    b->SetSF4Bezeichnung(emKunststoff, QStringLiteral("Super"));
    AddTint(b, QStringLiteral("1"), QStringLiteral("Rot"));
    AddTint(b, QStringLiteral("2"), QStringLiteral("Blau"));
    b->BeschichtungsPreisListe().GetBeschichtungspreis(QString(), key(emKunststoff), 1, true)->SetPreis(20);
    // A already has a price of 10 for Silikat. The merge overwrites it with this 11 and appends
    // the Kunststoff row with 20, which makes two rows.
    b->BeschichtungsPreisListe().GetBeschichtungspreis(QString(), key(emSilikat), 1, true)->SetPreis(11);
    Tvsk6DataProduktgruppe *pg = root->ProduktgruppenListe().AddProduktgruppe();
    pg->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar(QStringLiteral("ABC002"), false);
    // Only a Trivex designation: matched, but its pair is not taken over.
    Tvsk6DataBeschichtung *t = AddCoating(QStringLiteral("TRI"));
    t->SetSF4EdvCode(emTrivex, QStringLiteral("TRI9"));
    t->SetSF4Bezeichnung(emTrivex, QStringLiteral("Super"));
    // A surcharge never takes part.
    Tvsk6DataBeschichtung *p1 = AddCoating(QStringLiteral("P1"));
    p1->SetSF4Bezeichnung(emPolycarbonat, QStringLiteral("Super"));
    // C matches only the designation a gains from D: found after the restart.
    Tvsk6DataBeschichtung *c = AddCoating(QStringLiteral("CCC"));
    c->SetSF4Bezeichnung(emPolycarbonat, QStringLiteral("Extra"));
    Tvsk6DataBeschichtung *d = AddCoating(QStringLiteral("DDD"));
    d->SetSF4Bezeichnung(emKunststoff, QStringLiteral("Super"));
    d->SetSF4Bezeichnung(emPolycarbonat, QStringLiteral("Extra"));

    // Entries are joined when they share a designation. CCC precedes DDD and has nothing in common
    // with A until A takes over "Extra" from DDD, so a single pass would leave CCC behind.
    Liste().Sf4DoublettenZusammenfassen();

    // A now holds the codes ABC001 and ABC002, so its own code is shortened to the shared ABC. LOW
    // and P1 are the two that stay separate.
    EXPECT_EQ(AllCodes(), Strs({"ABC", "LOW", "P1"}));
    EXPECT_EQ(a->GetSF4EdvCode(emKunststoff), QStringLiteral("ABC002"));
    EXPECT_EQ(a->GetSF4Bezeichnung(emKunststoff), QStringLiteral("Super"));
    EXPECT_EQ(a->GetSF4Bezeichnung(emPolycarbonat), QStringLiteral("Extra"));
    EXPECT_TRUE(a->GetSF4Bezeichnung(emTrivex).isEmpty());
    // The tint with code 1 exists in both coatings and is kept once. Tint 2 is taken over from B.
    EXPECT_EQ(a->FarbListe().Count(), 2);
    ASSERT_EQ(a->BeschichtungsPreisListe().Count(), 2);
    EXPECT_DOUBLE_EQ(a->BeschichtungsPreisListe().Items(0)->GespeicherterPreis(), 11);
    EXPECT_DOUBLE_EQ(a->BeschichtungsPreisListe().Items(1)->GespeicherterPreis(), 20);
    // b's code left the product group; a's renamed code is not excluded.
    EXPECT_TRUE(pg->LieferbareBeschichtungen().IsBeschichtungsEdvCodeLieferbar(QStringLiteral("ABC002")));
    EXPECT_TRUE(pg->LieferbareBeschichtungen().IsBeschichtungsEdvCodeLieferbar(QStringLiteral("ABC")));
}

TEST_F(CoatingCatalogue, Sf4MergeShortensCodesToTheSharedPartUnlessTaken) {
    Liste().ClearData(false);
    const auto add = [&](const char *aCode, std::initializer_list<const char *> aSf4) {
        Tvsk6DataBeschichtung *b = AddCoating(QString::fromLatin1(aCode));
        // The codes go to consecutive materials starting with emegal, so this helper depends on
        // the order of the enumeration. An int is used because the enumeration itself cannot be
        // counted up.
        int m = emegal;
        for (const char *code : aSf4) b->SetSF4EdvCode(Tvsk6Material(m++), QString::fromLatin1(code));
        return b;
    };
    // The shared part may be the front or the back three characters: ABC001 and ABC002 give ABC,
    // while XYZ001 and ABC001 give 001. QQQ001 and RRR002 share neither half, and SOLO01 has no
    // second code to compare with, so both keep their codes.
    add("ABC001", {"ABC001", "ABC002"});
    add("XYZ001", {"XYZ001", "ABC001"});
    add("QQQ001", {"QQQ001", "RRR002"});
    add("SOLO01", {"", "SOLO01"});
    // Two coatings whose codes shorten to the same code: the second keeps its code.
    add("DEF101", {"DEF101", "DEF102"});
    add("DEF201", {"DEF201", "DEF202"});
    // A shortening to an empty code is left out.
    add("   777", {"   777", "   778"});
    const Tvsk6DataProduktgruppe *pg = root->ProduktgruppenListe().AddProduktgruppe();
    pg->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar(QStringLiteral("ABC001"), false);

    Liste().Sf4DoublettenZusammenfassen();

    EXPECT_EQ(AllCodes(), Strs({"ABC", "001", "QQQ001", "SOLO01", "DEF", "DEF201", "   777"}));
    // The exclusion was entered for ABC001 and must move along with the renaming, or the coating
    // would become deliverable under its new code.
    EXPECT_FALSE(pg->LieferbareBeschichtungen().IsBeschichtungsEdvCodeLieferbar(QStringLiteral("ABC")));
}
