// Lenses and the lens list: codes and renaming, removal, look-ups, the
// custom order, texts, material and focal groups, the lens XML.

#include "lensfixture.h"

#include "catalogue/pricing/gruppen.h"
#include "catalogue/pricing/orderoptiongroups.h"

#include "foundation/exceptions.h"

#include <QRegularExpression>

#include <set>

using Lens = LensCatalogue;

// Numbers run from 1 to 10. Writing to 0 or 11 is ignored without an error, and reading 11 gives
// an empty text, so callers get no signal for a wrong number.
TEST_F(Lens, CodesAndDesignationsOfValidNumbersOnly) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    glas->SetEdvCode(11, QStringLiteral("X"));
    glas->SetBezeichnungCommercial(0, QStringLiteral("Y"));
    glas->SetBezeichnungCommercial(10, QStringLiteral("Z"));
    EXPECT_EQ(glas->GetEDVCode(11), QString());
    EXPECT_EQ(glas->GetBezeichnungCommercial(11), QString());
    EXPECT_EQ(glas->GetBezeichnungCommercial(10), QStringLiteral("Z"));
    glas->SetEdvCode(3, QStringLiteral("C3"));
    // Numbers 5 and 4 have no code, so the search downwards ends at number 3 with C3. No1 skips
    // the numbers between and goes straight to number 1.
    EXPECT_EQ(glas->EdvCode123(5, TBezeichnung123Order::NextLowerAvialable), QStringLiteral("C3"));
    EXPECT_EQ(glas->EdvCode123(5, TBezeichnung123Order::No1), QStringLiteral("A1"));
    EXPECT_EQ(Glaeser().GlasObjectByNameCommercial(QStringLiteral("z"), 10), glas);
}

// A price row makes its local formula only when asked for it: a stored price
// writes none, a formula is written and read back, and a rename touches no
// row without one.
TEST_F(Lens, PriceRowsMakeTheirLocalFormulaOnlyWhenUsed) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("ABC"));
    Tvsk6DataGlasPreis *fest = glas->GlasPreisListe().AddGlaspreis();
    fest->SetPreis(12.5);
    Tvsk6DataGlasPreis *formel = glas->GlasPreisListe().AddGlaspreis();
    // The count is taken after both rows exist, so the difference of two comes from the first call
    // of LokaleFormel alone.
    const int registered = root->ObjectDict().RegisteredObjects();
    formel->LokaleFormel().SetQuelleGlasEDV(QStringLiteral("ABC"));
    EXPECT_EQ(root->ObjectDict().RegisteredObjects(), registered + 2); // the formula and its calculation
    // LokaleFormelOrNull looks without creating. Asking this row through LokaleFormel would make
    // the formula whose absence is being checked, and the row would then write a DFGL element.
    EXPECT_EQ(fest->LokaleFormelOrNull(), nullptr);
    EXPECT_FALSE(fest->SaveToXmlBytes().contains("DFGL"));
    EXPECT_TRUE(formel->SaveToXmlBytes().contains("<DFGL>"));

    glas->SetEdvCode(1, QStringLiteral("NEW"));
    EXPECT_EQ(fest->LokaleFormelOrNull(), nullptr);
    EXPECT_EQ(formel->LokaleFormel().QuelleGlasEDV(), QStringLiteral("NEW"));

    Tvsk6DataGlasPreis *kopie = glas->GlasPreisListe().AddGlaspreis();
    // Assigning from a row with a formula makes one in the target, which had none until now, and
    // copies the renamed source code NEW into it.
    kopie->Assign(*formel);
    ASSERT_NE(kopie->LokaleFormelOrNull(), nullptr);
    EXPECT_EQ(kopie->LokaleFormel().QuelleGlasEDV(), QStringLiteral("NEW"));
    kopie->Assign(*fest);
    EXPECT_EQ(kopie->GespeicherterPreis(), 12.5);
    EXPECT_EQ(kopie->LokaleFormel().QuelleGlasEDV(), QString()); // kept, but cleared
}

// Rows made together are the rows AddGlaspreis and SetPreis make one by one:
// ids one after the other, the same keys, prices and catalogue XML; the
// dictionary and the list's index find them. The clock stands still, so that
// the edit dates in the XML agree.
TEST_F(Lens, RowsMadeTogetherAreRowsMadeOneByOne) {
    TestClock clock;
    Tvsk6DataGlasPreisListe &einzeln = AddLens(QStringLiteral("ONE"))->GlasPreisListe();
    Tvsk6DataGlasPreisListe &zusammen = AddLens(QStringLiteral("ALL"))->GlasPreisListe();
    // The values stand in the order of the row's members: sphere group, cylinder group, diameter,
    // price name id, delivery range index, price. The rows include a two-part diameter and a
    // negative price.
    const std::vector<Tvsk6DataGlasPreisListe::TNewRow> neu = {
        {1, 0, Tvsk6Durchmesser::Create(65, 0, false), 1, 0, 12.5},
        {1, 0, Tvsk6Durchmesser::Create(65, 70, true), 2, 3, -4},
        {49, 9, Tvsk6Durchmesser::Create(70, 0, false), 5, 1, 0.25},
    };
    for (const auto &n : neu)
        einzeln.AddGlaspreis(n.Sph, n.Cyl, n.Durchmesser, n.PreisbezeichnungsId, n.Lieferbereichsindex)->SetPreis(n.Preis);
    // The id is read before the first row is added, so that row takes erste itself. The three rows
    // made together then take erste + 1 to erste + 3, which leaves erste + 4 as the next free id.
    const qint64 erste = root->ObjectDict().NextObjectId();
    zusammen.AddGlaspreis()->SetPreis(1);
    // The result is the index of the first new row. One row was there already, so it is 1; the
    // empty call adds nothing and returns the count, 4.
    EXPECT_EQ(zusammen.AddRows(neu), 1);
    EXPECT_EQ(zusammen.AddRows({}), 4);
    ASSERT_EQ(zusammen.Count(), 4);
    // The two lists hold different objects, so the ids are cut out before the XML of their rows is
    // compared.
    const auto ohneId = [](const Tvsk6DataGlasPreis &aRow) {
        return aRow.XmlAsString().remove(QRegularExpression(QStringLiteral("<OID>[0-9]*</OID>")));
    };
    for (int i = 0; i < 3; ++i) {
        // Index 0 is the row added singly with price 1, so row i of the input stands at i + 1 here
        // but at i in the other list.
        const Tvsk6DataGlasPreis &row = *zusammen.Items(i + 1);
        EXPECT_EQ(row.ObjectID(), erste + 1 + i);
        EXPECT_EQ(root->ObjectDict().ObjectFromId(row.ObjectID()), &row);
        EXPECT_EQ(ohneId(row), ohneId(*einzeln.Items(i)));
        EXPECT_EQ(row.Preisquelle(), pqtLokalerPreis);
        // Each row must also be found by its full key, which shows that adding rows together keeps
        // the list's index up to date.
        EXPECT_EQ(zusammen.GetGlaspreis(neu[size_t(i)].Sph, neu[size_t(i)].Cyl, neu[size_t(i)].Durchmesser,
                                        neu[size_t(i)].PreisbezeichnungsId, neu[size_t(i)].Lieferbereichsindex, false),
                  &row);
    }
    EXPECT_EQ(root->ObjectDict().NextObjectId(), erste + 4);
    root->ObjectDict().CheckIntegrity();
}

// A product group, an export group and an address mark the code ABC as not deliverable, and
// another lens uses it as a formula source. Renaming the lens has to carry all four references
// along.
TEST_F(Lens, RenamingReachesEveryReference) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("ABC"));
    Tvsk6DataGlas *other = AddLens(QStringLiteral("OTH"));
    Tvsk6DataProduktgruppe *pg = root->ProduktgruppenListe().AddProduktgruppe();
    Tvsk6DataExportgruppe *eg = root->ExportgruppenListe().AddExportgruppe();
    Tvsk6DataAdresse *adresse = root->Adressliste().AddAdresse();
    pg->LieferbareGlaeser().SetGlasEDVCodeLieferbar(QStringLiteral("ABC"), false);
    eg->LieferbareGlaeser().SetGlasEDVCodeLieferbar(QStringLiteral("ABC"), false);
    adresse->LieferbareGlaeserLokal().SetGlasEDVCodeLieferbar(QStringLiteral("ABC"), false);
    Tvsk6DataGlasPreis *preis = other->GlasPreisListe().AddGlaspreis();
    // The reference is written in small letters and belongs to another lens. It is still renamed,
    // so the comparison ignores letter case and covers the price rows of the whole lens list.
    preis->LokaleFormel().SetQuelleGlasEDV(QStringLiteral("abc"));

    glas->SetEdvCode(1, QStringLiteral("NEW"));
    for (Tvsk6DataLieferbareGlaeser *set : {&pg->LieferbareGlaeser(), &eg->LieferbareGlaeser(),
                                            &adresse->LieferbareGlaeserLokal()}) {
        // The mark has moved from ABC to NEW. ABC reads as deliverable again because a code
        // without a mark counts as deliverable.
        EXPECT_TRUE(set->IsGlasEdvCodeLieferbar(QStringLiteral("ABC")));
        EXPECT_FALSE(set->IsGlasEdvCodeLieferbar(QStringLiteral("NEW")));
    }
    EXPECT_EQ(preis->LokaleFormel().QuelleGlasEDV(), QStringLiteral("NEW"));
    EXPECT_EQ(Glaeser().GlasObjectByEdvCode(QStringLiteral("new"), 1), glas);

    // Letter case alone: stored, nothing else changes.
    other->SetEdvCode(1, QStringLiteral("oth"));
    // The formula is given the spelling OTH while the lens is called oth. The change to Oth
    // differs in case only, so it is no rename and the formula keeps its own spelling.
    preis->LokaleFormel().SetQuelleGlasEDV(QStringLiteral("OTH"));
    other->SetEdvCode(1, QStringLiteral("Oth"));
    EXPECT_EQ(other->GetEDVCode(1), QStringLiteral("Oth"));
    EXPECT_EQ(preis->LokaleFormel().QuelleGlasEDV(), QStringLiteral("OTH"));

    // A lens that had no code renames nothing; other numbers never do.
    Tvsk6DataGlas *leer = Glaeser().AddGlas();
    // The mark on FREE belongs to no lens yet. Setting the first code X1 replaces no earlier code,
    // and code number 2 takes no part in renaming, so the mark stays where it is.
    pg->LieferbareGlaeser().SetGlasEDVCodeLieferbar(QStringLiteral("FREE"), false);
    leer->SetEdvCode(1, QStringLiteral("X1"));
    leer->SetEdvCode(2, QStringLiteral("FREE"));
    EXPECT_FALSE(pg->LieferbareGlaeser().IsGlasEdvCodeLieferbar(QStringLiteral("FREE")));

    // Removing a lens takes it out of the sets, so a later lens of that code starts deliverable.
    const int index = Glaeser().IndexByObject(glas);
    EXPECT_EQ(Glaeser().Remove(glas), index);
    EXPECT_TRUE(pg->LieferbareGlaeser().IsGlasEdvCodeLieferbar(QStringLiteral("NEW")));
    EXPECT_TRUE(adresse->LieferbareGlaeserLokal().IsGlasEdvCodeLieferbar(QStringLiteral("NEW")));
    EXPECT_EQ(Glaeser().Remove(glas), -1);
}

// Blanks at the end of the searched code are ignored, blanks at the start are not. An empty code
// finds no lens.
TEST_F(Lens, CodeLookUpCutsTrailingBlanksAndSurvivesRemovals) {
    Tvsk6DataGlas *a = AddLens(QStringLiteral("abc"));
    Tvsk6DataGlas *b = AddLens(QStringLiteral("DEF"));
    EXPECT_EQ(Glaeser().GlasObjectByEdvCode(QStringLiteral("ABC  "), 1), a);
    EXPECT_EQ(Glaeser().GlasObjectByEdvCode(QStringLiteral("  abc"), 1), nullptr);
    EXPECT_EQ(Glaeser().GlasObjectByEdvCode(QString(), 1), nullptr);
    EXPECT_EQ(Glaeser().GlasObjectByEdvCode(QStringLiteral("DEF"), 1), b); // cached at index 1
    // Removing the first lens moves the second from index 1 to 0. A cached index that was not
    // corrected would now point past the end of the list, and the removed code must no longer be
    // found.
    Glaeser().Remove(a);
    EXPECT_EQ(Glaeser().GlasObjectByEdvCode(QStringLiteral("DEF"), 1), b);
    EXPECT_EQ(Glaeser().GlasObjectByEdvCode(QStringLiteral("abc"), 1), nullptr);
    b->SetEdvCode(4, QStringLiteral("D4"));
    // With a set of numbers, a match under one of them is enough: D4 is code number 4, so {1, 4}
    // finds the lens and {1, 2} does not.
    EXPECT_EQ(Glaeser().GlasObjectByEdvCode(QStringLiteral("d4"), TBezeichnungsNrSet{1, 4}), b);
    EXPECT_EQ(Glaeser().GlasObjectByEdvCode(QStringLiteral("d4"), TBezeichnungsNrSet{1, 2}), nullptr);
}

TEST_F(Lens, NameListsKeepOrKeepOutUnknownCodes) {
    AddLens(QStringLiteral("A"), QStringLiteral("Alpha"));
    AddLens(QStringLiteral("B"), QStringLiteral("Beta"));
    QStringList names;
    // With false the result lines up with the input entry by entry: an unknown code gives an empty
    // name and a repeated one is named again, so four codes give four names.
    Glaeser().GlasnamenFromEdvCodes(L({"B", "X", "b", "A"}), names, blkLang, false);
    EXPECT_EQ(names, (L({"Beta", "", "Beta", "Alpha"})));
    // With true the unknown code is dropped and the repeated lens appears once, so the result can
    // no longer be matched to the input by position.
    Glaeser().GlasnamenFromEdvCodes(L({"B", "X", "b", "A"}), names, blkLang, true);
    EXPECT_EQ(names, (L({"Alpha", "Beta"})));
    // Each line is the code, a tab and the name as it was passed in, hence "beta" in small
    // letters. An unknown name keeps its line with an empty code before the tab.
    Glaeser().BezeichnungToEdvCodeTabBezeichnung(L({"Alpha", "Gamma", "beta"}), names);
    EXPECT_EQ(names, (L({"A\tAlpha", "\tGamma", "B\tbeta"})));
    // The code column is six characters wide and followed by a blank: B is filled up, LONGCODE is
    // cut to LONGCO. Question marks stand in for the name of an unknown code.
    Glaeser().GlasEdvCodesLeerNamenFromEdvCodes(L({"B", "LONGCODE"}), names, false);
    EXPECT_EQ(names, (L({"B      Beta", "LONGCO ???"})));
    // Every line of the result ends with a line break, including the last one, although the input
    // has none after B.
    EXPECT_EQ(Glaeser().GlasEDVListeToGlasNamenListe(QStringLiteral("A\r\nB"), false), QStringLiteral("Alpha\r\nBeta\r\n"));
}

TEST_F(Lens, CustomOrderRenumbers) {
    Tvsk6DataGlas *a = AddLens(QStringLiteral("A"));
    Tvsk6DataGlas *b = AddLens(QStringLiteral("B"));
    Tvsk6DataGlas *c = AddLens(QStringLiteral("C"));
    // New lenses are numbered in the order they are added, starting at 0.
    EXPECT_EQ(a->CustomSortOrderId(), 0);
    EXPECT_EQ(b->CustomSortOrderId(), 1);
    EXPECT_EQ(c->CustomSortOrderId(), 2);
    // Moving C to 0 pushes the others back by one while they keep their order among themselves: A
    // goes from 0 to 1 and B from 1 to 2.
    c->SetCustomSortOrderId(0);
    EXPECT_EQ(a->CustomSortOrderId(), 1);
    EXPECT_EQ(b->CustomSortOrderId(), 2);
    EXPECT_EQ(c->CustomSortOrderId(), 0);
    QStringList codes;
    Glaeser().AlleGlasEdvCodesToStringsCustomOrder(codes);
    EXPECT_EQ(codes, (L({"C", "A", "B"})));
    // The template only selects lenses; their order still comes from the custom numbers. C has 0
    // and B has 2, so C comes first although the template names b first, and the lens's own
    // spelling is returned.
    const QStringList vorlage = L({"b", "c"});
    Glaeser().AlleGlasEdvCodesToStringsCustomOrder(codes, &vorlage);
    EXPECT_EQ(codes, (L({"C", "B"})));
    // While the list may not re-sort, only the lens changes.
    Glaeser().SetCustomSortOrderIdCanResort(false);
    a->SetCustomSortOrderId(7);
    EXPECT_EQ(b->CustomSortOrderId(), 2);
    EXPECT_EQ(c->CustomSortOrderId(), 0);
}

// The ids of the lenses after reading a list whose lenses carry these ids.
static std::vector<int> IdsAfterReading(Tvsk6DataGlasliste &aListe, const std::vector<int> &aIds) {
    QByteArray xml = "<GLL>";
    for (int id : aIds) xml += "<GL><EDV1>X</EDV1><CSNR>" + QByteArray::number(id) + "</CSNR></GL>";
    // Reading replaces what the list held before, which is why one test can call this several
    // times on the same list and get back as many ids as it passed in.
    aListe.LoadFromXMLStream(xml + "</GLL>");
    std::vector<int> result;
    for (int i = 0; i < aListe.Count(); ++i) result.push_back(aListe.Items(i)->CustomSortOrderId());
    // Reading must leave the list allowed to re-sort, otherwise later changes of a custom number
    // would no longer renumber the other lenses.
    EXPECT_TRUE(aListe.CustomSortOrderIdCanResort());
    return result;
}

TEST_F(Lens, CustomOrderAfterReadingSortsNumbersWithTheTieRule) {
    // The ids are closed up to 0, 1, 2 by size: 3 becomes 0 and the two sevens become 1 and 2.
    EXPECT_EQ(IdsAfterReading(Glaeser(), {7, 3, 7}), (std::vector<int>{1, 0, 2}));
    // Equal ids do not simply keep their list order: the second lens gets 2 and the third gets 1.
    // A different sorting method, even a stable one, would change this result.
    EXPECT_EQ(IdsAfterReading(Glaeser(), {7, 7, 7}), (std::vector<int>{0, 2, 1}));
    // Negative ids sort as numbers (as zero-padded texts "-20" came after "-5").
    EXPECT_EQ(IdsAfterReading(Glaeser(), {-5, 3, -20, 12}), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(IdsAfterReading(Glaeser(), {-1000, -9, 0, -10}), (std::vector<int>{0, 2, 3, 1}));
}

TEST_F(Lens, Sf6SortNumbersStayBelowOneThousand) {
    // With re-sorting off, each lens keeps exactly the number i given to it in add, and setting
    // one number does not touch the lenses added before.
    Glaeser().SetCustomSortOrderIdCanResort(false);
    const auto add = [&](int i, const QString &aName) {
        AddLens(QStringLiteral("L%1").arg(i), aName)->SetCustomSortOrderId(i);
    };
    // Computes the numbers afresh and collects the distinct ones. A set smaller than the count of
    // lenses therefore means that some lenses share a number.
    const auto numbers = [&] {
        Glaeser().DoSortCustomSortOrderIdOptimized(nullptr);
        std::set<int> result;
        for (int i = 0; i < Glaeser().Count(); ++i) result.insert(Glaeser().Items(i)->CustomSortOrderIdOptimized());
        return result;
    };
    // The 999 lenses fit into the numbers 0 to 998, so nobody shares and each optimised number
    // equals the custom one.
    for (int i = 0; i < 999; ++i) add(i, QStringLiteral("Name%1 1.5").arg(i));
    std::set<int> n = numbers();
    EXPECT_EQ(n.size(), 999u);
    EXPECT_EQ(*n.rbegin(), 998);
    EXPECT_EQ(Glaeser().Items(500)->CustomSortOrderIdOptimized(), 500);

    // 1000 lenses, two neighbours of one base name: they share a number, 999 in all.
    add(999, QStringLiteral("Name998 1.6"));
    n = numbers();
    EXPECT_EQ(n.size(), 999u);
    EXPECT_EQ(Glaeser().Items(998)->CustomSortOrderIdOptimized(), 998);
    EXPECT_EQ(Glaeser().Items(999)->CustomSortOrderIdOptimized(), 998);

    // 2500 lenses of different names still fit below 1000 (neighbours pair up again).
    for (int i = 1000; i < 2500; ++i) add(i, QStringLiteral("N%1").arg(i));
    n = numbers();
    EXPECT_LT(*n.rbegin(), 1000);
    EXPECT_GT(n.size(), 600u);
}

TEST_F(Lens, TextsAndDeliverability) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    EXPECT_EQ(glas->LieferbarAbStr(), QStringLiteral("sofort"));
    EXPECT_EQ(glas->LieferbarBisStr(), QStringLiteral("ohne Begrenzung"));
    glas->SetLieferbarBis(EncodeDate(2024, 3, 31));
    // A missing start date is written as "sofort", while the end date that was set replaces "ohne
    // Begrenzung".
    EXPECT_EQ(glas->LieferbarAbBisStr(), QStringLiteral("sofort - 31.03.2024"));
    EXPECT_TRUE(glas->Lieferbar(0));
    // The end date itself still counts as deliverable; the lens drops out on the following day.
    EXPECT_TRUE(glas->Lieferbar(EncodeDate(2024, 3, 31)));
    EXPECT_FALSE(glas->Lieferbar(EncodeDate(2024, 4, 1)));
    EXPECT_EQ(glas->VersicherungStr(false), QString());
    glas->SetVersicherung(true);
    glas->SetHauptschnittInklAdd(true);
    EXPECT_EQ(glas->VersicherungStr(false), QStringLiteral("Vericherung inkl."));
    EXPECT_EQ(glas->HauptschnittInklAddStr(false), QStringLiteral("Hauptschnitt inkl. Add."));
    EXPECT_EQ(glas->PolarisierendStr(true), QStringLiteral("Nein"));
    EXPECT_EQ(glas->UVKanteStr(true), QStringLiteral("0nm"));
    EXPECT_EQ(glas->KleinsterMoeglicherDurchesserStr(true), QStringLiteral("0mm"));
    EXPECT_EQ(glas->GetProduktgruppen(1, true, true, QStringLiteral(", ")), QStringLiteral("Alle Produktgruppen"));
    // A blank text is accepted here and sets the fallback kind given as the last argument. An
    // unknown text such as "rund" is refused with false and leaves the stored kind alone, without
    // using the fallback.
    EXPECT_TRUE(glas->SetAsphaerischStr(QStringLiteral(" "), true, true, aspFreiform));
    EXPECT_EQ(glas->Asphaerisch(), aspFreiform);
    EXPECT_FALSE(glas->SetAsphaerischStr(QStringLiteral("rund"), true, true, aspSphaerisch));
    EXPECT_EQ(glas->Asphaerisch(), aspFreiform);
    // The name made from a kind must be readable back into the same kind. The fallback differs
    // from it, so the result can only come from the text.
    EXPECT_TRUE(glas->SetAsphaerischStr(vsk6AsphaerischNameFromTyp(aspAsphaerisch), false, false, aspSphaerisch));
    EXPECT_EQ(glas->Asphaerisch(), aspAsphaerisch);

    Tvsk6DataProduktgruppe *pg = root->ProduktgruppenListe().AddProduktgruppe();
    pg->SetBezeichnung(1, QStringLiteral("Premium"));
    Tvsk6DataProduktgruppe *pg2 = root->ProduktgruppenListe().AddProduktgruppe();
    pg2->SetBezeichnung(1, QStringLiteral("Basis"));
    // The final false takes the lens out of the listed groups, so Premium is what remains. Names
    // are compared without regard to case, and the unknown name is passed over.
    glas->SetProduktgruppen(QStringLiteral("basis\r\nunbekannt"), 1, false);
    EXPECT_EQ(glas->GetProduktgruppen(1, true, true, QStringLiteral(", ")), QStringLiteral("Premium"));
    // With false as the second argument the groups the lens does not belong to are listed.
    EXPECT_EQ(glas->GetProduktgruppen(1, false, true, QStringLiteral(", ")), QStringLiteral("Basis"));
    EXPECT_TRUE(glas->ProduktgruppeZugewiesen(QStringLiteral("PREMIUM"), 1));
    EXPECT_FALSE(glas->ProduktgruppeZugewiesen(QStringLiteral("Basis"), 1));
}

TEST_F(Lens, ValidLensTypesOfLensesDeliverableNow) {
    Tvsk6DataGlas *abgelaufen = AddLens(QStringLiteral("OLD"));
    // This lens ran out in 2000. It is left out when the date is 0, which stands for today, but
    // counts again for the date in 1999 used further down.
    abgelaufen->SetLieferbarBis(EncodeDate(2000, 1, 1));
    abgelaufen->SetFocalGroupId(root->FocalGroupList().Items(4)->Id()); // progressive
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("NEW"));
    glas->SetMaterialEigenschaft(root->MaterialEigenschaftliste().AddMaterialEigenschaft(emKunststoff, 1.5, 58, 1.32));
    QStringList types;
    // The two kinds of text differ in word order: this one puts the material first, the other one
    // the focal kind.
    Glaeser().ValidMaterialGlastypToStrings(types, gtnrMaterialEinMehr, true, 0);
    EXPECT_EQ(types, L({"Kunststoff Einstärken"}));
    Glaeser().ValidMaterialGlastypToStrings(types, gtnrEinMehrMaterial, true, EncodeDate(1999, 1, 1));
    EXPECT_EQ(types, (L({"Gleitsicht Silikat", "Einstärken Kunststoff"})));
}

TEST_F(Lens, MaterialAndFocalKindThroughTheCatalogue) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    // A new lens has no material or focal group chosen, and the getters answer with silicate,
    // single vision and index 0.
    EXPECT_EQ(glas->Material(), emSilikat);
    EXPECT_EQ(glas->EinMehrstaerken(), emEinstaerken);
    EXPECT_EQ(glas->BrechungsIndex(), 0);
    glas->SetFocalGroupFromEinmehrstaerkenForImportUsage(emGleitsicht);
    EXPECT_EQ(glas->EinMehrstaerken(), emGleitsicht);
    glas->SetFocalGroupFromEinmehrstaerkenForImportUsage(emBifo); // keeps its group
    EXPECT_EQ(glas->EinMehrstaerken(), emGleitsicht);
    // The SF6 values are only stored at first. ReorgMaterialEigenschaften turns them into the
    // material property that Material and BrechungsindexStr read, so it has to run after both
    // setters.
    glas->SetSf6Material(emPolycarbonat);
    glas->SetSf6Brechungsindex(1.59);
    glas->ReorgMaterialEigenschaften();
    EXPECT_EQ(glas->Material(), emPolycarbonat);
    EXPECT_EQ(glas->BrechungsindexStr(2), QStringLiteral("1.59"));
    // Zero works as a wildcard and matches whatever index the lens has; other values must agree
    // with it.
    EXPECT_TRUE(glas->IsBrechnungsIndexOrValueIsZero(0));
    EXPECT_TRUE(glas->IsBrechnungsIndexOrValueIsZero(1.59));
    EXPECT_FALSE(glas->IsBrechnungsIndexOrValueIsZero(1.6));
    // emegal matches each material, but the focal kind has to match as well. In the next check the
    // material silicate fails although the focal kind fits.
    EXPECT_TRUE(glas->ContainsMaterialAndEinMehrStaerken({emegal}, {emGleitsicht}));
    EXPECT_FALSE(glas->ContainsMaterialAndEinMehrStaerken({emSilikat}, {emGleitsicht}));
    EXPECT_EQ(Glaeser().MaterialFromGlasEdv(QStringLiteral("a1")), emPolycarbonat);
    // An unknown code raises no error and gives single vision, the same answer as for a new lens.
    EXPECT_EQ(Glaeser().EinMehrstaerkenFromGlasEdv(QStringLiteral("none")), emEinstaerken);

    // A lens outside a catalogue cannot answer.
    auto frei = TCustomVskxObject::Create<Tvsk6DataGlas>(nullptr, nullptr, false);
    // Material and focal group are looked up in the lists of the catalogue the lens belongs to.
    // Without a parent there is nothing to look in, so both calls throw instead of returning a
    // default.
    EXPECT_THROW(frei->Material(), EjxArgumentNilException);
    EXPECT_THROW(frei->FocalGroup(), EjxArgumentNilException);
}

TEST_F(Lens, FocalKindReadAfterTheFocalGroupKeepsTheGroup) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    const int bifo = root->FocalGroupList().Items(2)->Id();
    // EM 3 means progressive, as the second reading shows. Here the bifocal group has been read
    // before it and wins; only a group id of 0 lets EM choose the group.
    glas->LoadFromXMLStream("<GL><FGID>" + QByteArray::number(bifo) + "</FGID><EM>3</EM></GL>");
    EXPECT_EQ(glas->EinMehrstaerken(), emBifo);
    glas->LoadFromXMLStream("<GL><FGID>0</FGID><EM>3</EM></GL>");
    EXPECT_EQ(glas->EinMehrstaerken(), emGleitsicht);
}

TEST_F(Lens, FlagsLeftOutWhenFalseAndResetByAssign) {
    Tvsk6DataGlas *a = AddLens(QStringLiteral("A"));
    Tvsk6DataGlas *b = AddLens(QStringLiteral("B"));
    // Both flags are true in b, so the assignment from a shows that false values are copied too,
    // including the one that a leaves out of its XML.
    b->SetPolarisierend(true);
    b->SetVersicherung(true);
    const QString xml = a->XmlAsString();
    EXPECT_FALSE(xml.contains(QStringLiteral("<POL>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Vers>0</Vers>"))); // 0/1 values always
    b->Assign(*a);
    EXPECT_FALSE(b->Polarisierend());
    EXPECT_FALSE(b->Versicherung());
}

TEST_F(Lens, OldVersionSmallestDiameterMovesIntoThePowerRanges) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    AddRange(glas, QStringLiteral("60"), 0, 1);
    AddRange(glas, QStringLiteral("70/75"), 0, 1);
    // The old fields hold one smallest diameter and one step for the whole lens. They have to be
    // set before SFOldVersionKorrektur, which spreads them over the power ranges.
    glas->SetOldFieldKleinsterMoeglicherDurchesser(50);
    glas->SetOldFieldKleinsterDurchesserAbstufung(5);
    glas->SFOldVersionKorrektur();
    const Tvsk6DataGlasWirkungsListe &liste = glas->WirkungsListe();
    EXPECT_EQ(liste.Items(0)->KleinsterDM().AsString(), QStringLiteral("50"));
    // The second diameter moves by the old smallest diameter: 75 + 50 - 70.
    EXPECT_EQ(liste.Items(1)->KleinsterDM().AsString(), QStringLiteral("61/55"));
    EXPECT_EQ(liste.Items(1)->AbstufungZumKleinstenDM(), 5);
}

TEST_F(Lens, LensGroups) {
    TvskxDataLensGroupList &groups = root->LensGroupList();
    EXPECT_EQ(groups.Count(), 0);
    TvskxDataLensGroup *g1 = groups.AddLensGroup(QStringLiteral("Premium"), QStringLiteral("P"));
    TvskxDataLensGroup *g2 = groups.AddLensGroup(QStringLiteral("Basis"), QStringLiteral("B"));
    EXPECT_EQ(g1->Id(), 1);
    EXPECT_EQ(g2->Id(), 2);
    Tvsk6DataGlas *a = AddLens(QStringLiteral("A"));
    Tvsk6DataGlas *b = AddLens(QStringLiteral("B"));
    // Adding the same id twice keeps one entry. The name in small letters then finds group 1, and
    // removing an unknown name has no effect, so the count is 2.
    a->AddLensGroupId(2);
    a->AddLensGroupId(2);
    EXPECT_EQ(a->LensGroupIdCount(), 1);
    a->AddLensGroupByName(QStringLiteral("premium"), 1, blkLang);
    a->DeleteLensGroupByName(QStringLiteral("unbekannt"), 1, blkLang);
    EXPECT_EQ(a->LensGroupIdCount(), 2);
    EXPECT_THROW(a->LensgroupIdByIndex(2), EjxArgumentOutOfRangeException);
    // Line breaks stand before the first name and after the last one as well, so every name is
    // enclosed by breaks on both sides.
    EXPECT_EQ(a->LensGroupNamesAsString(1, blkLang, true), QStringLiteral("\r\nBasis\r\nPremium\r\n"));
    Tvsk6DataGlasSimpleList lenses;
    g1->FillGlasListe(lenses);
    EXPECT_EQ(lenses, Tvsk6DataGlasSimpleList{a});
    // The list still holds a from the call before. Only b comes back, so filling starts with an
    // empty list.
    groups.FillGlasListeMitGlaeserOhneLensgroup(lenses);
    EXPECT_EQ(lenses, Tvsk6DataGlasSimpleList{b});
    // Membership is kept as an id in the lens: adding b through the group is visible when the lens
    // itself is asked.
    g2->AddLenses({b});
    EXPECT_TRUE(b->ContainsLensGroupId(2));
    EXPECT_THROW(g1->AddLens(nullptr), EjxArgumentNilException);
    // The simple-list helpers.
    Tvsk6DataGlas *c = AddLens(QStringLiteral("C"));
    Tvsk6DataGlasSimpleList list{a, b, c};
    // The result keeps the order of the first list, a before c, although the second one names c
    // first. The null entry is passed over.
    IntersectItems(list, {c, a, nullptr});
    EXPECT_EQ(list, (Tvsk6DataGlasSimpleList{a, c}));
    // Only items that are missing are appended: a is there already, so b alone goes to the end.
    AddItems(list, {b, a});
    EXPECT_EQ(list, (Tvsk6DataGlasSimpleList{a, c, b}));
}

TEST_F(Lens, DiameterChecksAndErrorTexts) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    Tvsk6DataGlasGeometrie *alle = glas->GlasGeometrieListeSf6().AddGlasGeometrie();
    alle->SetDurchmesserEigenschaft(gdAlleZentrischenDurchmesserRund);
    // This kind stands for all centred round diameters, so no single diameter has to be found
    // among the ranges. Even with the throwing flag set the check passes on a lens without any
    // range.
    EXPECT_TRUE(alle->CheckDurchmesserExistsInLensRange(true)); // no ranges needed
    AddRange(glas, QStringLiteral("70"), 0, 1);
    Tvsk6DataGlasGeometrie *geo = glas->GlasGeometrieListeSf6().AddGlasGeometrie();
    // The lens offers only 70, so 65 fails. The flag decides how: false returns the result, true
    // throws with the method's name in the message.
    geo->SetDM(Tvsk6Durchmesser::Create(QStringLiteral("65")));
    EXPECT_FALSE(geo->CheckDurchmesserExistsInLensRange(false));
    EXPECT_THROW_MSG(geo->CheckDurchmesserExistsInLensRange(true), EjxException,
                     QStringLiteral("\r\n\r\nTvsk6DataGlasGeometrie.CheckDurchmesserExistsInLensRange\r\n\r\n"
                                    "Glasdurchmesser der Geometrie nicht in der Wirkungsliste vorhanden\r\n\r\n"));
    QStringList errors;
    // HasErrorInfo gathers the same problem as text for display and does not throw.
    EXPECT_TRUE(glas->HasErrorInfo(errors));
    EXPECT_TRUE(errors.contains(QStringLiteral("Geo-Durchmesser 65 nicht in den Glaswirkungen vorhanden")));

    // Price rows of diameters the lens does not offer go; an RK7 lens range offers too.
    glas->LensRangeListRk7().AddLensRange()->SetDM(Tvsk6Durchmesser::Create(QStringLiteral("70/75")));
    for (const char *dm : {"70", "70/75", "65", "70E"})
        glas->GlasPreisListe().AddGlaspreis()->SetDurchmesser(Tvsk6Durchmesser::Create(QString::fromLatin1(dm)));
    glas->GlasPreisListe().DeleteInvalidPreise();
    ASSERT_EQ(glas->GlasPreisListe().Count(), 2);
    EXPECT_EQ(glas->GlasPreisListe().Items(1)->Durchmesser().AsString(), QStringLiteral("70/75"));
    // A price list without a lens cannot tell which diameters are offered. It throws, as treating
    // every row as invalid would empty the list.
    auto freiePreise = TCustomVskxObjectList::Create<Tvsk6DataGlasPreisListe>(root.get(), root.get());
    EXPECT_THROW(freiePreise->DeleteInvalidPreise(), EjxArgumentNilException);
}

TEST_F(Lens, GeometryTexts) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    Tvsk6DataGlasGeometrie *geo = glas->GlasGeometrieListeSf6().AddGlasGeometrie();
    geo->SetDM(Tvsk6Durchmesser::Create(QStringLiteral("65/70")));
    geo->SetHoeheNahteil(18);
    geo->SetWirkungSHvon(-2);
    geo->SetWirkungSHBis(4);
    glas->SetFocalGroupId(root->FocalGroupList().Items(4)->Id()); // progressive
    // The height of the segment is 18 throughout, but it is written for the bifocal group and left
    // empty for the progressive one.
    EXPECT_EQ(geo->HoeheNahteilStr(true), QString());
    glas->SetFocalGroupId(root->FocalGroupList().Items(2)->Id()); // bifocal
    EXPECT_EQ(geo->HoeheNahteilStr(true), QStringLiteral("18.00mm"));
    EXPECT_EQ(geo->WirkungSHvonbisStr(true), QStringLiteral("-2.00dpt / +4.00dpt"));
    // Once the geometry covers all powers, the text says so and the stored limits -2 and +4 are no
    // longer shown.
    geo->SetWirkungKomplett(true);
    EXPECT_EQ(geo->WirkungSHvonbisStr(true), QStringLiteral("Alle Wirkungsbereiche"));
    EXPECT_EQ(geo->DMStr(), QStringLiteral("65/70"));
    const Tvsk6DataGlasGeometrieListe &liste = glas->GlasGeometrieListeSf6();
    // The searched diameter differs from the stored one only by the E at its end. With false this
    // is a mismatch; with true the difference is ignored and the geometry is found.
    EXPECT_EQ(liste.GlasGeometrieObjectByDurchmesser(Tvsk6Durchmesser::Create(QStringLiteral("65/70E")), false), nullptr);
    EXPECT_EQ(liste.GlasGeometrieObjectByDurchmesser(Tvsk6Durchmesser::Create(QStringLiteral("65/70E")), true), geo);
}

// A lens with every owned list filled.
static Tvsk6DataGlas *FullLens(Tvsk6Dataobject &aRoot) {
    Tvsk6DataGlas *glas = aRoot.Glasliste().AddGlas();
    glas->SetEdvCode(1, QStringLiteral("FULL"));
    glas->SetEdvCode(10, QStringLiteral("F10"));
    // The angle brackets here, and the ampersand and umlaut in the name below, have to be escaped
    // or encoded on writing for the document to be readable again.
    glas->SetEDVCodeHaus(QStringLiteral("H<1>"));
    glas->SetBezeichnung(1, blkLang, QStringLiteral("Voll & ganz ä"));
    glas->SetBezeichnung(2, blkKurz, QStringLiteral("VG"));
    glas->SetBezeichnungCommercial(3, QStringLiteral("Commercial"));
    glas->SetGueltigFuerKatalogFormat(kfSf6);
    glas->SetLieferbarAb(EncodeDate(2023, 2, 1));
    glas->SetFocalGroupId(aRoot.FocalGroupList().Items(4)->Id());
    glas->SetMaterialEigenschaft(aRoot.MaterialEigenschaftliste().AddMaterialEigenschaft(emKunststoff, 1.6, 42, 1.3));
    glas->SetAusgleich(true);
    glas->SetAusgleichKonditionGlas(80);
    glas->SetMarkeEco(mgMarke);
    glas->SetAsphaerisch(aspFreiform);
    glas->SetPolarisierend(true);
    glas->SetEntspiegelung(etSuperET);
    glas->SetFarbe(faEinfachVerlauf);
    glas->SetHart(hasSuperHart);
    glas->SetClean(clsClean);
    glas->SetAbweichendeDM(admImPlusbereich);
    glas->SetPrismaInkl(true);
    glas->SetFilterkategorie(2);
    glas->SetStvEinschraenkung(stvoNichtnachtfahrtauglich);
    glas->SetUVKante(400);
    glas->SetUVA(99.5);
    glas->SetEinzelglasbestellung(ebmoeglich);
    glas->SetOfficeGlasAddDeg(gadDegressionAngeben);
    glas->SetEditorListenFarbe(0x00FF8000);
    glas->Notizen() = L({"erste", "zweite"});
    glas->SetGeometrieRk7StandardVorgabeId(dmzDeZentriert, 7);
    glas->AddLensGroupId(3);

    Tvsk6DataGlasWirkung *w = glas->WirkungsListe().AddWirkung();
    w->SetDM(Tvsk6Durchmesser::Create(QStringLiteral("70/75E")));
    w->SetKleinsterDM(Tvsk6Durchmesser::Create(QStringLiteral("60/65E")));
    w->SetAbstufungZumKleinstenDM(5);
    w->SetSphVonBis(-8, 6.25);
    w->SetCylVonBisSf6(0, 4);
    w->SetAddVonBis(0.75, 3.5);
    w->SetCylWirkBis(50);
    w->SetPrismaBis(3);
    w->SetSchichtCode(2, QStringLiteral("HC"));
    w->SetLieferzeit(48);
    w->SetLieferbereichIndex(1);
    w->SetLieferbarBis(EncodeDate(2025, 12, 31));
    w->SetRabattfaehig(true);
    w->SetSphStufe(as0125);
    w->UngueltigeAdressenEdvCodes() = L({"ABC   DE", "XYZ 1 AT"});

    Tvsk6DataGlasGeometrie *geo = glas->GlasGeometrieListeSf6().AddGlasGeometrie();
    geo->SetDM(Tvsk6Durchmesser::Create(QStringLiteral("70/75E")));
    geo->SetNahteiltyp(ntExecutive);
    geo->SetBlickrichtung(brNullBlickRichtung);
    geo->SetHoeheNahteil(17.5);
    geo->SetKleinsteDezentration(2);

    Tvsk6DataGlasPreis *preis = glas->GlasPreisListe().AddGlaspreis();
    // The price row uses the same diameter as the power range above. A row whose diameter no range
    // offers would be left out of the XML and the round trip would lose it.
    preis->SetDurchmesser(Tvsk6Durchmesser::Create(QStringLiteral("70/75E")));
    preis->SetSphGruppe(6);
    preis->SetCylGruppe(2);
    preis->SetPreisBezeichnungsID(1);
    preis->SetPreis(123.45);
    preis->SetPreisquelle(pqtLokaleFormel);
    preis->LokaleFormel().SetQuelleSph(4);
    preis->LokaleFormel().Formel().SetWert(1, 10);
    preis->LokaleFormel().Formel().SetFormeltyp(1, ftPlusWert);

    Tvsk6DataGlasBasiskurve *kurve = glas->GlasBasiskurvenListe().AddBasiskurve();
    kurve->SetBasiskurve(6.5);
    TvskXDataPowerRange *range = kurve->PowerRanges().AddPowerRange();
    range->SetUseDiameter(true);
    range->Setdiameter(Tvsk6Durchmesser::Create(QStringLiteral("70")));
    range->SetUseMinDiameter(true);
    range->SetminDiameter(60);
    range->SetUseMaxMeridian(true);
    range->SetMaxMeridian(-4, 4);

    glas->Preisgruppen().SetSph(6, true);
    glas->Preisgruppen().SetCyl(2, true);
    glas->Info().SetInfotext(1, iftMarketingBeschreibung, QStringLiteral("Info"));
    glas->FormelZuweisung().Zuweisungsliste() = L({"1x2x0"});
    glas->OrderOptionsSf6().SetOrderOptionPrio(ooftHSAKorrektur, oopTelFaxMuss);
    glas->OrderOptionsSf6().SetOrderOptionPrio(ooftProgressionslaenge, oopTelFaxDFUEMuss);
    // The group and the rule live in the catalogue, and the lens keeps only their ids. Both are
    // therefore made in aRoot, the catalogue that also owns the lens.
    const TvskxDataOrderOptionGroup *gruppe =
        aRoot.OrderOptionData().Groups().AddOrderOptionGroup(QStringLiteral("Gruppe"));
    const TvskxDataOrderOptionRule *regel = aRoot.OrderOptionData().Rules().AddOrderOptionRule(QStringLiteral("Regel"));
    glas->OrderOptionsRK7().GroupIds().AddOrderOptionGroupId(gruppe->Id());
    glas->OrderOptionsRK7().RuleIds().AddOrderOptionRulePrio(2, regel->Id());
    glas->CombinationTreeVorgabe().AddCombinationTree(QStringLiteral("ABCDEF0123"))->UngueltigeAdressenEdvCodes()
        << QStringLiteral("ABC   DE");
    Tvsk7DataLensRange *lr = glas->LensRangeListRk7().AddLensRange();
    lr->SetDM(Tvsk6Durchmesser::Create(QStringLiteral("70")));
    lr->SetRabattfaehig(true);
    lr->SetKombinationsvorgabeVerwenden(false);
    lr->CombinationTrees().AddCombinationTree(QStringLiteral("TREE2"));
    TVskxRefractionRange rr;
    // The limits differ from one another, so mixed-up members would show after reading. The test
    // below looks at the upper addition, 3, and at the flag, false.
    rr.SetData(-6, 4, -2, 0, 0, 100, adAdd, 0.5, 3, false, 0, 0);
    lr->RefractionRangeList().AddRefractionRange()->SetRange(rr);
    return glas;
}

TEST_F(Lens, XmlRoundTripKeepsEveryOwnedList) {
    Tvsk6DataGlas *glas = FullLens(*root);
    root->Adressliste().AddAdresse();
    const QByteArray first = root->SaveToXmlBytes();
    // The power range's elements in their order.
    EXPECT_TRUE(first.contains("<DM>70/75E</DM><SphV>-8</SphV><SphB>6.25</SphB><cylV>0</cylV><CylB>4</CylB>"
                               "<cylWV>0</cylWV><CylWB>50</CylWB><PV>3</PV><AddV>0.75</AddV><AddB>3.5</AddB>"
                               "<AddS>4</AddS><BEDV2>HC</BEDV2><LA></LA><LB>20251231</LB><BF>1</BF>"
                               "<LBI>1</LBI><LZ>48</LZ><KLDM>60/65E</KLDM><KLDMA>5</KLDMA><SphS>8</SphS>"
                               "<CylS>4</CylS><UAE>ABC   DE&#13;&#10;XYZ 1 AT&#13;&#10;</UAE><KLDE>0</KLDE>"));
    EXPECT_TRUE(first.contains("<LGIDS>"));

    Tvsk6Dataobject loaded;
    loaded.SetProgrammVersion(QStringLiteral("6.0.0"));
    loaded.LoadFromXMLStream(first);
    // The same document again, but for the last id (objects made while reading take fresh ids first).
    const auto ohneLoid = [](QByteArray aXml) {
        const qsizetype von = aXml.indexOf("<LOID>"), bis = aXml.indexOf("</LOID>");
        return Latin1(aXml.remove(von, bis - von));
    };
    const QByteArray second = loaded.SaveToXmlBytes();
    const auto lenses = [](const QByteArray &aXml) {
        const qsizetype von = aXml.indexOf("<GLL>"), bis = aXml.indexOf("</GLL>");
        return Latin1(aXml.mid(von, bis - von));
    };
    // Only the lens section is compared with the first document, because the first reading still
    // changes a short name elsewhere. The whole document is compared between the second and third
    // writing.
    EXPECT_EQ(lenses(second), lenses(first));
    // The short name of the extended single-vision group is shortened once when read; then stable.
    Tvsk6Dataobject again;
    again.SetProgrammVersion(QStringLiteral("6.0.0"));
    again.LoadFromXMLStream(second);
    EXPECT_EQ(ohneLoid(again.SaveToXmlBytes()), ohneLoid(second));

    // Equal XML could also come from a value that was never written, so the members are read from
    // the loaded lens as well.
    const Tvsk6DataGlas *copy = loaded.Glasliste().GlasObjectByEdvCode(QStringLiteral("FULL"), 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetEDVCode(10), QStringLiteral("F10"));
    EXPECT_EQ(copy->GetBezeichnung(1, blkLang), glas->GetBezeichnung(1, blkLang));
    EXPECT_EQ(copy->EinMehrstaerken(), emGleitsicht);
    EXPECT_EQ(copy->Material(), emKunststoff);
    EXPECT_EQ(copy->WirkungsListe().Items(0)->UngueltigeAdressenEdvCodes(), glas->WirkungsListe().Items(0)->UngueltigeAdressenEdvCodes());
    EXPECT_EQ(copy->GlasPreisListe().Items(0)->LokaleFormel().Formel().Wert(1), 10);
    EXPECT_EQ(copy->GlasBasiskurvenListe().Items(0)->PowerRanges().Items(0)->minDiameter(), 60);
    EXPECT_EQ(copy->OrderOptionsSf6().GetOrderOptionPrio(ooftProgressionslaenge), oopTelFaxDFUEMuss);
    EXPECT_EQ(copy->OrderOptionsRK7().RuleIds().Items(0)->RuleId(),
              glas->OrderOptionsRK7().RuleIds().Items(0)->RuleId());
    EXPECT_EQ(copy->OrderOptionsRK7().GroupIds().Count(), 1);
    EXPECT_EQ(copy->CombinationTreeVorgabe().Items(0)->UngueltigeAdressenEdvCodes(), L({"ABC   DE"}));
    EXPECT_FALSE(copy->LensRangeListRk7().Items(0)->KombinationsvorgabeVerwenden());
    EXPECT_EQ(copy->LensRangeListRk7().Items(0)->CombinationTrees().Count(), 1);
    EXPECT_FALSE(copy->LensRangeListRk7().Items(0)->RefractionRangeList().Items(0)->Range().RefractionRangeAddDegVorgabeVerwenden());
    EXPECT_EQ(copy->LensRangeListRk7().Items(0)->RefractionRangeList().Items(0)->Range().AddDegTo(), 3);
    EXPECT_EQ(copy->Notizen(), (L({"erste", "zweite"})));
    EXPECT_EQ(copy->Preisgruppen().SphToIntArray(), QList<int>{6});

    // A copy within the catalogue holds the same lists once.
    Tvsk6DataGlas *zweite = AddLens(QStringLiteral("Z"));
    // Assigning twice shows that the owned lists are replaced. If Assign appended, each count
    // below would be 2.
    zweite->Assign(*glas);
    zweite->Assign(*glas);
    EXPECT_EQ(zweite->WirkungsListe().Count(), 1);
    EXPECT_EQ(zweite->LensRangeListRk7().Count(), 1);
    EXPECT_EQ(zweite->LensGroupIdCount(), 1);
    EXPECT_EQ(zweite->OrderOptionsRK7().GroupIds().Count(), 1);
    EXPECT_EQ(zweite->GlasPreisListe().Count(), 1);
}

TEST_F(Lens, PriceRowsOfDiametersNoRangeOffersAreNotWritten) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    AddRange(glas, QStringLiteral("70"), 0, 1);
    glas->GlasPreisListe().AddGlaspreis()->SetDurchmesser(Tvsk6Durchmesser::Create(QStringLiteral("70")));
    // The only power range offers 70, so this row has no matching diameter and is skipped on
    // writing.
    glas->GlasPreisListe().AddGlaspreis()->SetDurchmesser(Tvsk6Durchmesser::Create(QStringLiteral("55")));
    const QByteArray xml = glas->SaveToXmlBytes();
    EXPECT_TRUE(xml.contains("<GDM>70</GDM>"));
    EXPECT_FALSE(xml.contains("<GDM>55</GDM>"));
    // Saving filters the rows but does not delete them, unlike DeleteInvalidPreise. The row would
    // be written again once a range offers 55.
    EXPECT_EQ(glas->GlasPreisListe().Count(), 2); // writing changes nothing
}
