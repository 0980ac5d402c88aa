// Address helpers (price fields, combined names, texts, look-ups) and the
// availability of lenses and coatings by address, product group and export
// group in their array and absolute forms.
#include "catalogue/model/catalogue_fixture.h"

#include "foundation/exceptions.h"
#include "foundation/serialdate.h"
#include "foundation/stringlist.h"

namespace {

// Shared catalogue for the tests below: two each of lenses, coatings, export groups, product
// groups and addresses. Nothing is switched off at the start, and a fresh set counts as
// deliverable, so a test only has to state its exceptions. GoogleTest builds a new fixture for
// each test, so changes do not carry over.
class Verfuegbarkeit : public ::testing::Test {
protected:
    Verfuegbarkeit() {
        g1 = AddGlas(root, QStringLiteral("G1"), QStringLiteral("Eins"));
        g2 = AddGlas(root, QStringLiteral("G2"), QStringLiteral("Zwei"));
        b1 = AddBeschichtung(root, QStringLiteral("B1"), QStringLiteral("ET"));
        b2 = AddBeschichtung(root, QStringLiteral("B2"), QStringLiteral("Hart"));
        inland = root.ExportgruppenListe().AddExportgruppe();
        inland->SetBezeichnung(QStringLiteral("Inland"));
        ausland = root.ExportgruppenListe().AddExportgruppe();
        ausland->SetBezeichnung(QStringLiteral("Ausland"));
        pg1 = root.ProduktgruppenListe().AddProduktgruppe();
        pg1->SetBezeichnung(1, QStringLiteral("Premium"));
        pg2 = root.ProduktgruppenListe().AddProduktgruppe();
        pg2->SetBezeichnung(1, QStringLiteral("Basis"));
        // Both addresses share code, country and name and differ in sub code and sub name.
        // Look-ups therefore have to use the whole key or the combined name to tell them apart.
        nord = AddAdresse(root, QStringLiteral("ABC"), QStringLiteral("01"), QStringLiteral("DE"),
                          QStringLiteral("Optik"), QStringLiteral("Nord"));
        sued = AddAdresse(root, QStringLiteral("ABC"), QStringLiteral("02"), QStringLiteral("DE"),
                          QStringLiteral("Optik"), QStringLiteral("Süd"));
    }

    // Reads the address's own lens set and leaves out what export groups contribute. The setter
    // tests need this: once sued takes its lenses from export groups, IsLieferbarFuerAdresse no
    // longer shows what a setter wrote into the local set.
    bool LokalLieferbar(const Tvsk6DataAdresse *aAdresse, const Tvsk6DataGlas *aGlas) const {
        return aAdresse->LieferbareGlaeserLokal().IsGlasLieferbar(aGlas);
    }

    // Declared before root, so it is constructed first and destroyed last; the clock is in place
    // for the whole life of the catalogue.
    TestClock clock;
    Tvsk6Dataobject root;
    // Plain pointers to objects created through root's lists. The fixture never deletes them, and
    // they are assigned in the constructor body, after root exists.
    Tvsk6DataGlas *g1, *g2;
    Tvsk6DataBeschichtung *b1, *b2;
    Tvsk6DataExportgruppe *inland, *ausland;
    Tvsk6DataProduktgruppe *pg1, *pg2;
    Tvsk6DataAdresse *nord, *sued;
};

TEST_F(Verfuegbarkeit, CombinedManufacturerNames) {
    Tvsk6DataAdresse *a = root.Adressliste().AddAdresse();
    a->SetHerstellername(QStringLiteral("ACME"));
    const QString trenner = QStringLiteral(" - ");
    struct Case {
        THerstellernameKombiType Typ;
        const char *Intern;
        const char *Expected;
    };
    // The address has a name but no sub name, so the name with sub name comes out as "ACME"
    // without a dangling separator. The internal name wins as soon as it has any character: two
    // blanks are returned as they are, and only an empty text falls back to the name.
    for (const Case &c : {Case{hnktName, "", "ACME"}, Case{hnktSubName, "", ""}, Case{hnktNameSubName, "", "ACME"},
                          Case{hnktInternerName, "Intern", "Intern"},
                          Case{hnktInternerNameOderNameSubname, "", "ACME"},
                          Case{hnktInternerNameOderNameSubname, "  ", "  "}}) {
        a->SetInternerHerstellerName(QString::fromUtf8(c.Intern));
        EXPECT_EQ(a->HerstellerNameKombiniert(c.Typ, trenner), QString::fromUtf8(c.Expected)) << int(c.Typ);
    }
    EXPECT_EQ(nord->HerstellerNameKombiniert(hnktNameSubName, trenner), QStringLiteral("Optik - Nord"));
    EXPECT_THROW_MSG(a->HerstellerNameKombiniert(THerstellernameKombiType(7), trenner), Exception,
                     QStringLiteral("Tvsk6DataAdresse.HerstellerNameKombiniert -> Ungültiger Kombitype"));

    // Export groups follow only for the kind the address takes from them.
    nord->LieferbareExportgruppen().SetExportgruppeLieferbar(L({"Inland", "Ausland"}), true);
    nord->SetLieferbareGlaeserVonExportgruppeUebernehmen(true);
    // The groups are appended in brackets, joined by a comma and a blank, after the combined name.
    // The same address asked for coatings stays without them, because only its lenses were
    // switched to export groups.
    EXPECT_EQ(nord->HerstellerNameKombiniert(hnktNameSubName, {egtGlas}, trenner),
              QStringLiteral("Optik - Nord (Inland, Ausland)"));
    EXPECT_EQ(nord->HerstellerNameKombiniert(hnktNameSubName, {egtBeschichtung}, trenner), QStringLiteral("Optik - Nord"));
    EXPECT_THROW_MSG(nord->HerstellerNameKombiniert(hnktName, {egtGlas, egtBeschichtung}, trenner), Exception,
                     QStringLiteral("Tvsk6DataAdressliste.HerstellerNameKombiniert -> Entweder nur Glas oder nur "
                                    "Beschichtung für die Exportgruppe"));

    TStringList strings;
    strings.Add(QStringLiteral("alt"));
    root.Adressliste().HerstellernameKombiniertToStrings(hnktNameSubName, {egtGlas}, strings);
    // Three entries for three addresses: the earlier "alt" is gone, so the call refills the list.
    // Each text carries its address as the object at the same index, which lets a selection be
    // mapped back without parsing the text.
    ASSERT_EQ(strings.Count(), 3);
    EXPECT_EQ(strings[0], QStringLiteral("Optik - Nord (Inland, Ausland)"));
    EXPECT_EQ(strings.Objects(1), sued);
    // The address without a sub name still gets its entry, an empty text, so the array stays in
    // step with the address list.
    EXPECT_EQ(root.Adressliste().HerstellernameKombiniertAsArray(hnktSubName), L({"Nord", "Süd", ""}));
    // Letter case is ignored in this look-up, umlauts included: "süd" finds "Süd".
    EXPECT_EQ(root.Adressliste().AdresseObjectByHerstellernameKombiniert(hnktNameSubName, QStringLiteral("OPTIK - süd")),
              sued);
    // The look-up never sees the export groups.
    EXPECT_EQ(root.Adressliste().AdresseObjectByHerstellernameKombiniert(hnktNameSubName,
                                                                         QStringLiteral("Optik - Nord (Inland, Ausland)")),
              nullptr);
}

TEST_F(Verfuegbarkeit, AddressTextsKeysAndPriceFields) {
    nord->SetPLZ(QStringLiteral("12345"));
    nord->SetOrt(QStringLiteral("Kiel"));
    EXPECT_EQ(nord->LandPlzOrt(), QStringLiteral("DE 12345 Kiel"));
    // The separators stay even when postcode and town are empty, which leaves two blanks after the
    // country.
    EXPECT_EQ(sued->LandPlzOrt(), QStringLiteral("DE  "));
    nord->SetPlzPf(QStringLiteral("12300"));
    nord->SetPostfach(QStringLiteral("99"));
    EXPECT_EQ(nord->PlzPfPostfach(), QStringLiteral("12300 99"));
    nord->SetGueltigAb(EncodeDate(2024, 2, 29));
    EXPECT_EQ(nord->GueltigAbStr(), QStringLiteral("29.02.2024"));
    EXPECT_EQ(nord->GueltigBisStr(), QString());

    EXPECT_EQ(root.Adressliste().AdresseObjectByAdressCode(sued->AdressCodeRec()), sued);
    Tvsk6DataAdresse *leer = root.Adressliste().AddAdresse();
    // The new address has an empty key, and searching for that key still gives null: an empty key
    // never finds the address that carries it.
    EXPECT_EQ(root.Adressliste().AdresseObjectByAdressCode(leer->AdressCodeRec()), nullptr);

    const int ids[] = {3, 0, 7, -1, 2};
    // Price fields count from 1 to 5 while the array counts from 0, hence i - 1.
    for (int i = 1; i <= 5; ++i) nord->SetSf6PreisbezeichnungsId(i, ids[i - 1]);
    // Only ids above zero are collected, in field order: from 3, 0, 7, -1, 2 the fields 1, 3 and 5
    // remain. The position in the result is therefore not the field number.
    EXPECT_EQ(nord->Sf6PreisBezeichnungsIDToArray(), (QList<int>{3, 7, 2}));
    // 0 and 6 are the nearest values outside the range on either side. The setter by name reports
    // the error under the name of the id setter, and the text has to match exactly.
    for (int index : {0, 6}) {
        EXPECT_THROW_MSG(nord->GetSf6PreisbezeichnungsId(index), Exception,
                         QStringLiteral("Tvsk6DataAdresse.GetSf6PreisbezeichnungsId -> Index ausserhalb:") +
                             QString::number(index));
        EXPECT_THROW_MSG(nord->SetSf6PreisbezeichnungsName(index, QString()), Exception,
                         QStringLiteral("Tvsk6DataAdresse.SetSf6PreisbezeichnungsId -> Index ausserhalb:") +
                             QString::number(index));
    }
    const Tvsk6DataPreisbezeichnung *ek = root.Preisbezeichnungsliste().AddPreisbezeichnung(
        QStringLiteral("Listen-EK"), pftListenEk, QStringLiteral("EUR"), QStringLiteral("Cent"), QString());
    // The field stores the id found for the name, regardless of letter case. Reading the name goes
    // back through that id, which is why the registered spelling "Listen-EK" returns and not the
    // one passed in.
    nord->SetSf6PreisbezeichnungsName(5, QStringLiteral("listen-ek"));
    EXPECT_EQ(nord->GetSf6PreisbezeichnungsId(5), ek->Id());
    EXPECT_EQ(nord->GetSf6PreisbezeichnungsName(5), QStringLiteral("Listen-EK"));
    EXPECT_EQ(nord->Sf6GetPreisfeldTyp(5), pftListenEk);
    EXPECT_EQ(nord->Sf6GetPreisfeldTypBezeichnung(5, false), vsk6PreisFeldTypNameFromTyp(pftListenEk));
    // With true the type's index and " - " precede its name.
    EXPECT_EQ(nord->Sf6GetPreisfeldTypBezeichnung(5, true),
              QString::number(vsk6PreisFeldTypIndexFromTyp(pftListenEk)) + QStringLiteral(" - ") +
                  vsk6PreisFeldTypNameFromTyp(pftListenEk));
    EXPECT_EQ(root.Preisbezeichnungsliste().PreisFeldtypBezeichnungById(ek->Id()),
              vsk6PreisFeldTypNameFromTyp(pftListenEk));
    // An unknown name does not throw and does not keep the old entry: the id found before is
    // overwritten with 0.
    nord->SetSf6PreisbezeichnungsName(5, QStringLiteral("unbekannt"));
    EXPECT_EQ(nord->GetSf6PreisbezeichnungsId(5), 0);

    // The index is clamped to 0 or 1: 5 becomes 1 and -3 becomes 0.
    for (auto [value, expected] : {std::pair{5, 1}, std::pair{-3, 0}, std::pair{1, 1}}) {
        nord->SetSf6BezeichnungsStufenweiseIndex(value);
        EXPECT_EQ(nord->Sf6BezeichnungsStufenweiseIndex(), expected);
    }
}

TEST_F(Verfuegbarkeit, LensByAddress) {
    // A null address is allowed and counts as not deliverable.
    EXPECT_FALSE(g1->IsLieferbarFuerAdresse(nullptr));
    nord->LieferbareGlaeserLokal().SetGlasEDVCodeLieferbar(QStringLiteral("G1"), false);
    EXPECT_FALSE(g1->IsLieferbarFuerAdresse(nord));
    EXPECT_TRUE(g1->IsLieferbarFuerAdresse(sued));
    // The flag picks the side: true lists the addresses that can get the lens, false those that
    // cannot.
    EXPECT_EQ(g1->GetLieferbarFuerAdressen(true), std::vector<Tvsk6DataAdresse *>{sued});
    EXPECT_EQ(g1->GetLieferbarFuerAdresseAsArray(false), L({"Optik - Nord"}));

    // An address taking its lenses from export groups: the recomputed set counts, and its groups are named.
    sued->LieferbareExportgruppen().SetExportgruppeLieferbar(QStringLiteral("Ausland"), true);
    sued->SetLieferbareGlaeserVonExportgruppeUebernehmen(true);
    ausland->LieferbareGlaeser().SetGlasEDVCodeLieferbar(QStringLiteral("G1"), false);
    // Ausland was changed after sued had been switched to export groups, and the answer follows
    // without any refresh call in between.
    EXPECT_FALSE(g1->IsLieferbarFuerAdresse(sued));
    EXPECT_EQ(g1->GetLieferbarFuerAdresse(false, QStringLiteral("; ")), QStringLiteral("Optik - Nord; Optik - Süd (Ausland)"));
    EXPECT_EQ(g2->GetLieferbarFuerAdresseAsArray(true), L({"Optik - Nord", "Optik - Süd (Ausland)"}));
    // The coating side shows the groups only when the address takes its coatings from them.
    EXPECT_EQ(b1->GetLieferbarFuerAdresseAsArray(true), L({"Optik - Nord", "Optik - Süd"}));

    // Names are compared without regard to letter case, and one that matches no address is skipped
    // without an error. Addresses not named keep their value, unlike in the absolute form below.
    g2->SetLieferbarFuerAdresse(L({"optik - nord", "Unbekannt"}), false);
    EXPECT_FALSE(LokalLieferbar(nord, g2));
    EXPECT_TRUE(LokalLieferbar(sued, g2));

    // Absolute: named addresses get the value, all others its opposite.
    g2->SetLieferbarFuerAdresseAbsolut(L({"Optik - Süd"}), false);
    EXPECT_TRUE(LokalLieferbar(nord, g2));
    EXPECT_FALSE(LokalLieferbar(sued, g2));
    // An empty list names nobody, so every address gets the opposite of true and the lens is
    // switched off everywhere.
    g2->SetLieferbarFuerAdresseAbsolut({}, true);
    EXPECT_FALSE(LokalLieferbar(nord, g2));
    EXPECT_FALSE(LokalLieferbar(sued, g2));
    b2->SetLieferbarFuerAdresseAbsolut(L({"Optik - Nord"}), true);
    EXPECT_TRUE(nord->LieferbareBeschichtungenLokal().IsBeschichtungLieferbar(b2));
    EXPECT_FALSE(sued->LieferbareBeschichtungenLokal().IsBeschichtungLieferbar(b2));
}

TEST_F(Verfuegbarkeit, ProductAndExportGroupsAbsolute) {
    EXPECT_TRUE(root.ProduktgruppenListe().IsGlasInAllenProduktgruppenLieferbar(g1));
    // The number says which designation the names are compared with, here the first, in either
    // letter case. Premium gets false and Basis, not being named, gets true.
    g1->SetProduktgruppenAbsolut(L({"premium"}), 1, false);
    EXPECT_FALSE(pg1->LieferbareGlaeser().IsGlasLieferbar(g1));
    EXPECT_TRUE(pg2->LieferbareGlaeser().IsGlasLieferbar(g1));
    EXPECT_EQ(g1->GetProduktgruppenAsArray(1, false), L({"Premium"}));
    EXPECT_EQ(g1->GetProduktgruppenAsArray(1, true), L({"Basis"}));
    // Designation number 11 reads empty: no group is named, all get the opposite.
    g1->SetProduktgruppenAbsolut(L({"Premium", "Basis"}), 11, true);
    EXPECT_FALSE(pg1->LieferbareGlaeser().IsGlasLieferbar(g1));
    EXPECT_FALSE(pg2->LieferbareGlaeser().IsGlasLieferbar(g1));
    // The empty name does match the empty designation, so both groups are named and g1 is
    // deliverable again. The check for all product groups further down relies on this.
    g1->SetProduktgruppenAbsolut(L({""}), 11, true);
    EXPECT_TRUE(pg1->LieferbareGlaeser().IsGlasLieferbar(g1));

    pg2->LieferbareGlaeser().SetGlasEDVCodeLieferbar(Tvsk6DataGlasSimpleList{g2}, false);
    EXPECT_FALSE(root.ProduktgruppenListe().IsGlasInAllenProduktgruppenLieferbar(g2));
    // Being switched off in one group is enough to drop out: g2 is missing only in pg2 and is no
    // longer listed, and b1 below fails through pg1 in the same way.
    EXPECT_EQ(root.ProduktgruppenListe().LieferbarGlaeserInAllenProduktgruppenAsArray(), Tvsk6DataGlasSimpleList{g1});
    pg1->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar(Tvsk6DataBeschichtungSimpleList{b1}, false);
    EXPECT_EQ(root.ProduktgruppenListe().LieferbarBeschichtungenInAllenProduktgruppenAsArray(),
              Tvsk6DataBeschichtungSimpleList{b2});
    // Names come back sorted, not in the order of creation, since Premium was added first. The
    // flag puts an empty entry in front; the overload with a text puts that text there instead.
    EXPECT_EQ(root.ProduktgruppenListe().ProduktgruppenAsArray(1, true), L({"", "Basis", "Premium"}));
    EXPECT_EQ(root.ProduktgruppenListe().ProduktgruppenAsArray(1, QStringLiteral("(alle)")),
              L({"(alle)", "Basis", "Premium"}));

    // Without a flag the named groups are switched on and the others off, so Inland loses the lens
    // here. An empty list, as used for b1 below, takes it out of every export group.
    g1->SetExportgruppenAbsolut(L({"AUSLAND"}));
    EXPECT_EQ(g1->GetExportgruppenAsStringArray(true), L({"Ausland"}));
    EXPECT_EQ(g1->GetExportgruppenAsStringArray(false), L({"Inland"}));
    g1->SetExportgruppen(L({"Inland"}), true); // only the named group changes
    EXPECT_EQ(g1->GetExportgruppenAsStringArray(true), L({"Inland", "Ausland"}));
    b1->SetExportgruppenAbsolut({});
    EXPECT_EQ(b1->GetExportgruppenAsStringArray(true), QStringList());
}

TEST_F(Verfuegbarkeit, SetsAndExportGroupNames) {
    Tvsk6DataLieferbareGlaeser &set = inland->LieferbareGlaeser();
    // The given codes act as a filter list: the result keeps their order and spelling, "g1"
    // included, and drops the unknown "x".
    EXPECT_EQ(set.LieferbarGlasEdvCodesAsArray(L({"G2", "x", "g1"}), true), L({"G2", "g1"}));
    set.SetGlasEDVCodeLieferbar(Tvsk6DataGlasSimpleList{g1}, false);
    EXPECT_EQ(set.LieferbarGlasEdvCodesAsArray(true), L({"G2"}));
    EXPECT_EQ(set.LieferbarGlaseserAsArray(false), Tvsk6DataGlasSimpleList{g1});
    EXPECT_EQ(set.LieferbarGlasEdvCodesAsArray(L({"G2", "G1"}), false), L({"G1"}));

    Tvsk6DataLieferbareBeschichtungen &besch = inland->LieferbareBeschichtungen();
    besch.SetBeschichtungsEDVCodeLieferbar(QStringLiteral("B2"), false);
    Tvsk6DataBeschichtungSimpleList list{b1};
    besch.LieferbarBeschichtungToList(list, &list, true); // the preset may be the list itself
    EXPECT_EQ(list, Tvsk6DataBeschichtungSimpleList{b1});
    const Tvsk6DataBeschichtungSimpleList vorgabe{b2, b1};
    // The preset gives the candidates and the flag picks the side, so only b2 remains. The earlier
    // content of list is replaced.
    besch.LieferbarBeschichtungToList(list, &vorgabe, false);
    EXPECT_EQ(list, Tvsk6DataBeschichtungSimpleList{b2});
    EXPECT_EQ(besch.LieferbarBeschichtungenAsArray(true), Tvsk6DataBeschichtungSimpleList{b1});

    Tvsk6DataExportgruppenliste &gruppen = root.ExportgruppenListe();
    EXPECT_EQ(gruppen.NextFreeExportgruppeBezeichnung(QStringLiteral("Neu")), QStringLiteral("Neu"));
    gruppen.AddExportgruppe()->SetBezeichnung(QStringLiteral("Standard"));
    gruppen.AddExportgruppe()->SetBezeichnung(QStringLiteral("Standard (1)"));
    // A free name is returned unchanged, as with "Neu". Otherwise a number in brackets is raised
    // until the name is free: "Standard" and "Standard (1)" are taken, so the next is "Standard
    // (2)".
    EXPECT_EQ(gruppen.NextFreeExportgruppeBezeichnung(QStringLiteral("Standard")), QStringLiteral("Standard (2)"));
    EXPECT_EQ(gruppen.AlleExportgruppenToArray(true).front(), QString());
}

} // namespace
