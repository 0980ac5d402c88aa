// Manufacturer addresses: fields and their XML, price fields, the validity
// view over invalid address keys, and the validity of combination rows.
#include "catalogue/model/catalogue_fixture.h"

#include "foundation/exceptions.h"

#include <QRegularExpression>

namespace {

// Two addresses with the same manufacturer code and name, told apart by subcode, country and
// sub-name. Their keys have eight characters, the subcode being filled to three: "ABC", "01 " and
// "DE" give "ABC01 DE". The tests below use these keys literally, so a change to the data here
// changes them too.
class Address : public ::testing::Test {
protected:
    Address() {
        // With true the list keeps standard designations, and the tests rely on ids 1 and 2 being
        // there; with false, as used further down, the price fields find none.
        root.Preisbezeichnungsliste().ClearData(true);
        a = AddAdresse(root, QStringLiteral("ABC"), QStringLiteral("01"), QStringLiteral("DE"), QStringLiteral("Optik"),
                       QStringLiteral("Nord"));
        b = AddAdresse(root, QStringLiteral("ABC"), QStringLiteral("02"), QStringLiteral("AT"), QStringLiteral("Optik"),
                       QStringLiteral("Süd"));
    }

    TestClock clock;
    // The root comes after the clock, so it is built under the fixed time and destroyed before the
    // clock goes.
    Tvsk6Dataobject root;
    // Plain pointers from AddAdresse; the fixture does not delete them.
    Tvsk6DataAdresse *a = nullptr;
    Tvsk6DataAdresse *b = nullptr;
};

TEST_F(Address, PriceFieldsFromTheDesignations) {
    // Price fields are numbered 1 to 5. A field without a designation gives 0, while an index
    // outside the range, 0 or 6, raises an error that names the method and the index.
    EXPECT_EQ(a->GetSf6PreisbezeichnungsId(1), 1);
    EXPECT_EQ(a->GetSf6PreisbezeichnungsId(2), 2);
    EXPECT_EQ(a->GetSf6PreisbezeichnungsId(5), 0);
    EXPECT_THROW_MSG(a->GetSf6PreisbezeichnungsId(6), Exception,
                     QStringLiteral("Tvsk6DataAdresse.GetSf6PreisbezeichnungsId -> Index ausserhalb:6"));
    EXPECT_THROW_MSG(a->SetSf6PreisbezeichnungsId(0, 1), Exception,
                     QStringLiteral("Tvsk6DataAdresse.SetSf6PreisbezeichnungsId -> Index ausserhalb:0"));
    // The first designation of the kind wins over the standard id.
    Tvsk6DataPreisbezeichnungsliste &preise = root.Preisbezeichnungsliste();
    // Designation 1 is moved to another kind, so that the new one with id 3 is the first of the
    // list price kind. Field 1 must then follow the kind and give 3 instead of its usual 1.
    preise.PreisbezeichnungObjectById(1)->SetPreisfeldtyp(pftBonusEk);
    preise.AddPreisbezeichnung()->SetPreisfeldtyp(pftListenEk); // id 3
    // Called after each change of the designation list and before the ids are asked for again,
    // since an address can also hold ids set by hand.
    a->ClearSf6PresibezeichnungsId(false);
    EXPECT_EQ(a->GetSf6PreisbezeichnungsId(1), 3);
    preise.ClearData(false);
    a->ClearSf6PresibezeichnungsId(false);
    EXPECT_EQ(a->GetSf6PreisbezeichnungsId(1), 0);
    EXPECT_EQ(a->GetSf6PreisbezeichnungsId(2), 0);
}

TEST_F(Address, ClampsTextsAndLogText) {
    const struct {
        int in;
        int nr;
        int st;
    } cases[] = {{0, 1, 0}, {12, 10, 1}, {5, 5, 1}, {-3, 1, 0}};
    for (const auto &c : cases) {
        a->SetSf6BezeichnungsNr(c.in);
        a->SetSf6BezeichnungsStufenweiseIndex(c.in);
        EXPECT_EQ(a->Sf6BezeichnungsNr(), c.nr);
        EXPECT_EQ(a->Sf6BezeichnungsStufenweiseIndex(), c.st);
    }
    a->SetSf6BezeichnungsNr(5);
    // The language belongs to designation number 5 in the root's defaults, not to the address,
    // which merely points to it by the number set just before.
    root.Bezeichnungsvorgaben().SetSprache(5, QStringLiteral("DE"));
    EXPECT_EQ(a->Sf6Sprachversion(), QStringLiteral("DE"));
    EXPECT_EQ(a->Sf6Bezeichnungsname(), QStringLiteral("Bezeichnung 5"));
    EXPECT_EQ(a->Sf6BezeichnungsNameSprachversion(), root.Bezeichnungsvorgaben().BezeichnungsnameSprache(5));
    EXPECT_EQ(a->PreisdefinitionCylinderString(), QStringLiteral("Plus-Zylinder"));
    // The cylinder sign is one switch for the whole address list; changing it there changes what
    // the address reports.
    root.Adressliste().SetPreisdefinitionCylinderPlus(false);
    EXPECT_EQ(a->PreisdefinitionCylinderString(), QStringLiteral("Minus-Zylinder"));
    EXPECT_EQ(a->ProtokollText(protNeu, QString()), QStringLiteral("Adresse zugefügt: Optik - Nord (ABC01 DE)"));
    // With an empty name the separator is dropped as well, so the result does not begin with a
    // comma.
    EXPECT_EQ(Tvsk6DataAdresse::HerstellerNameSubName(QString(), QStringLiteral("S"), QStringLiteral(", ")),
              QStringLiteral("S"));
}

TEST_F(Address, XmlFormAndReadingStartsCleared) {
    a->SetGueltigAb(EncodeDate(2024, 1, 2));
    a->SetHerstellerUrl(QStringLiteral("http://x"));
    a->SetSf6Version(sf_6_10_1);
    a->SetPriceFieldDecimals(pfdNoDeceimals);
    // The order 2, 1 is deliberate: the ids must be written and copied in the order given, not
    // sorted.
    a->Rk7PreisbezeichnungIdArray() = {2, 1};
    a->SetRk7BezeichnungNrAvailable(3, true);
    a->SetRk7BezeichnungNrAvailable(10, true);
    a->SetLieferbareGlaeserVonExportgruppeUebernehmen(true);
    // Switching a code off is what puts it into the NLB element checked below, so the element
    // lists what is not deliverable.
    a->LieferbareBeschichtungenLokal().SetBeschichtungsEDVCodeLieferbar(QStringLiteral("B1"), false);
    root.Adressliste().SetPreisdefinitionCylinderPlus(false);
    const QString xml = a->XmlAsString();
    // A fragment in fixed order, compared as one piece so that a moved or renamed element shows
    // up. The unset end date GB is written empty, and the available RK7 numbers appear as one
    // element apiece.
    const QString expected = QStringLiteral(
        "<EDV>ABC</EDV><EDV2>01</EDV2><GA>20240102</GA><GB></GB><Name>Optik</Name><SubName>Nord</SubName>"
        "<LAND>DE</LAND><Url>http://x</Url><PrDefCyl>-</PrDefCyl><BEZNR>1</BEZNR><BEZNRST>0</BEZNRST>"
        "<SF6T>61001</SF6T><PFD>1</PFD><PrBezId1>1</PrBezId1><PrBezId2>2</PrBezId2><PrBezId3>0</PrBezId3>"
        "<PrBezId4>0</PrBezId4><PrBezId5>0</PrBezId5><RK7PrBezId>2</RK7PrBezId><RK7PrBezId>1</RK7PrBezId>"
        "<RK7BezId>3</RK7BezId><RK7BezId>10</RK7BezId><UIDM></UIDM><LGEG>1</LGEG><LBEG>0</LBEG><NLB>");
    EXPECT_TRUE(xml.contains(expected)) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("<NLG>"))); // lenses come from the export groups
    EXPECT_TRUE(xml.contains(QStringLiteral("<EDV>B1</EDV></NLB><LEG>")));

    // Reading into an existing address starts from cleared export groups,
    // switches, UID, decimals and RK7 numbers.
    b->LieferbareExportgruppen().Codes().Add(QStringLiteral("7"));
    b->SetUidManufacturer(QStringLiteral("alt"));
    b->SetRk7BezeichnungNrAvailable(5, true);
    b->SetLieferbareBeschichtungenVonExportgruppeUebernehmen(true);
    b->SetPriceFieldDecimals(pfdNoDeceimals);
    b->LoadFromXMLStream("<DA><EDV>XYZ</EDV><PrDefCyl>+</PrDefCyl></DA>");
    EXPECT_EQ(b->HerstellerCode(), QStringLiteral("XYZ"));
    EXPECT_EQ(b->LieferbareExportgruppen().Codes().Count(), 0);
    EXPECT_EQ(b->UidManufacturer(), QString());
    EXPECT_FALSE(b->Rk7BezeichnungNrAvailable(5));
    EXPECT_FALSE(b->LieferbareBeschichtungenVonExportgruppeUebernehmen());
    EXPECT_EQ(b->PriceFieldDecimals(), pfdTwoDecimals);
    // The document has no SF6T element, so the version is the default. An unreadable one, "abc"
    // further down, leads to the same value.
    EXPECT_EQ(b->Sf6Version(), sf_6_10_3);
    EXPECT_TRUE(root.Adressliste().PreisdefinitionCylinderPlus()); // "PrDefCyl" sets the list's switch

    b->Assign(*a);
    // The ids are cut out before comparing because the two addresses remain separate objects with
    // their own ids. The rest has to match, the edit minutes included, which works because the
    // clock stands still.
    const QRegularExpression oid(QStringLiteral("<OID>\\d+</OID>"));
    EXPECT_EQ(b->XmlAsString().replace(oid, QString()), a->XmlAsString().replace(oid, QString()));
    EXPECT_EQ(b->Rk7PreisbezeichnungIdArray(), QList<int>({2, 1}));
    EXPECT_TRUE(b->Rk7BezeichnungNrAvailable(10));
    EXPECT_EQ(b->Sf6Version(), sf_6_10_1);
    EXPECT_TRUE(b->LieferbareGlaeserVonExportgruppeUebernehmen());
    EXPECT_FALSE(b->LieferbareBeschichtungenLokal().IsBeschichtungsEdvCodeLieferbar(QStringLiteral("B1")));
    // An unknown RK7 designation number is not taken.
    b->LoadFromXMLStream("<DA><RK7BezId>11</RK7BezId><RK7BezId>0</RK7BezId><SF6T>abc</SF6T></DA>");
    // Numbers 11 and 0 lie just outside 1 to 10. The loop also shows that 3 and 10, taken over by
    // Assign, were cleared when reading began.
    for (int nr = 1; nr <= 10; ++nr) EXPECT_FALSE(b->Rk7BezeichnungNrAvailable(nr));
    EXPECT_EQ(b->Sf6Version(), sf_6_10_3);
}

TEST_F(Address, ExportGroupsDriveTheLensSet) {
    AddGlas(root, QStringLiteral("G1"), QStringLiteral("Eins"));
    AddGlas(root, QStringLiteral("G2"), QStringLiteral("Zwei"));
    Tvsk6DataExportgruppe *inland = root.ExportgruppenListe().AddExportgruppe();
    inland->SetBezeichnung(QStringLiteral("Inland"));
    // The group blocks G2 alone; a lens it does not mention counts as deliverable, which is why G1
    // and later G3 pass.
    inland->LieferbareGlaeser().SetGlasEDVCodeLieferbar(QStringLiteral("G2"), false);
    a->SetLieferbareGlaeserVonExportgruppeUebernehmen(true);
    // Without a deliverable export group nothing is deliverable.
    EXPECT_FALSE(a->LieferbareGlaeserMitExportgruppenUpdate().IsGlasEdvCodeLieferbar(QStringLiteral("G1")));
    // The group was named "Inland"; the lower-case spelling must find it all the same.
    a->LieferbareExportgruppen().SetExportgruppeLieferbar(QStringLiteral("inland"), true);
    EXPECT_TRUE(a->LieferbareGlaeserMitExportgruppenUpdate().IsGlasEdvCodeLieferbar(QStringLiteral("G1")));
    EXPECT_FALSE(a->LieferbareGlaeserMitExportgruppenUpdate().IsGlasEdvCodeLieferbar(QStringLiteral("G2")));
    // A lens added later is deliverable only when a group of the address delivers it.
    AddGlas(root, QStringLiteral("G3"), QStringLiteral("Drei"));
    EXPECT_TRUE(a->LieferbareGlaeserMitExportgruppenUpdate().IsGlasEdvCodeLieferbar(QStringLiteral("G3")));
    // The second address has not been switched to the export groups, so the block on G2 in the
    // group does not reach it.
    EXPECT_TRUE(b->LieferbareGlaeserMitExportgruppenUpdate().IsGlasEdvCodeLieferbar(QStringLiteral("G2")));

    // The lock keeps the set as it was when locking; Pop restores the lock.
    Tvsk6DataAdressliste &adressen = root.Adressliste();
    // The lock is addressed by the address key. While it is on, asking for the updated set no
    // longer looks at the export groups, so blocking G1 afterwards has no effect yet.
    adressen.PushLieferbareGlaeserMitExportgruppenupdateLocked(QStringLiteral("ABC01 DE"), true);
    EXPECT_TRUE(a->LieferbareGlaeserMitExportgruppenupdateLocked());
    inland->LieferbareGlaeser().SetGlasEDVCodeLieferbar(QStringLiteral("G1"), false);
    EXPECT_TRUE(a->LieferbareGlaeserMitExportgruppenUpdate().IsGlasEdvCodeLieferbar(QStringLiteral("G1")));
    // A second push on top of the first: one pop must leave the address locked, and the second pop
    // releases it. Pushes and pops therefore have to be paired.
    adressen.PushLieferbareGlaeserMitExportgruppenupdateLocked(QStringLiteral("ABC01 DE"), true);
    adressen.PopLieferbareGlaeserMitExportgruppenupdateLocked(QStringLiteral("ABC01 DE"));
    EXPECT_TRUE(a->LieferbareGlaeserMitExportgruppenupdateLocked());
    adressen.PopLieferbareGlaeserMitExportgruppenupdateLocked(QStringLiteral("ABC01 DE"));
    EXPECT_FALSE(a->LieferbareGlaeserMitExportgruppenupdateLocked());
    // With the lock gone the next request brings the set up to date, and the block made in the
    // meantime takes effect.
    EXPECT_FALSE(a->LieferbareGlaeserMitExportgruppenUpdate().IsGlasEdvCodeLieferbar(QStringLiteral("G1")));
    adressen.PushLieferbareGlaeserMitExportgruppenupdateLocked(QStringLiteral("NIX"), true); // nothing
    adressen.PopLieferbareGlaeserMitExportgruppenupdateLocked(QStringLiteral("ABC01 DE"));   // empty stack: nothing

    // Coatings follow the export groups too (no lock applies).
    AddBeschichtung(root, QStringLiteral("B1"), QStringLiteral("ET"));
    a->SetLieferbareBeschichtungenVonExportgruppeUebernehmen(true);
    EXPECT_TRUE(a->LieferbareBeschichtungenMitExportgruppenupdate().IsBeschichtungsEdvCodeLieferbar(QStringLiteral("B1")));
    inland->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar(QStringLiteral("B1"), false);
    EXPECT_FALSE(a->LieferbareBeschichtungenMitExportgruppenupdate().IsBeschichtungsEdvCodeLieferbar(QStringLiteral("B1")));
}

class Validity : public Address {
protected:
    QStringList ungueltig;
    // The view works directly on the list it is given: changes through it show in the list, and
    // the tests also assign the list and then ask the view. The list is declared first so that it
    // exists when its address is taken.
    Tvsk6DataAdressGueltigkeitHelper view{&root, &ungueltig};
};

TEST_F(Validity, ValidUnlessListed) {
    EXPECT_THROW(Tvsk6DataAdressGueltigkeitHelper(&root, nullptr), EjxArgumentNilException);
    EXPECT_TRUE(view.IsAdresseCodeSubcodeGueltig(QStringLiteral("ABC01 DE")));
    EXPECT_TRUE(view.IsAdresseCodeSubcodeGueltig(QStringLiteral("ZZZ   XX"))); // any non-empty key
    EXPECT_FALSE(view.IsAdresseCodeSubcodeGueltig(QString()));
    view.AddUngueltigeAdressenEdvCode(QStringLiteral("ABC01 DE"));
    // The same key in other case is recognised and not added a second time.
    view.AddUngueltigeAdressenEdvCode(QStringLiteral("abc01 de"));
    EXPECT_EQ(ungueltig.size(), 1);
    EXPECT_FALSE(view.IsAdresseCodeSubcodeGueltig(QStringLiteral("abc01 DE")));
    EXPECT_FALSE(view.IsAdresseGueltig(QStringLiteral("Optik - Nord")));
    EXPECT_TRUE(view.IsAdresseGueltig(QStringLiteral("optik - süd")));
    // Names and keys differ here: an unknown key is valid unless listed, but an unknown name
    // belongs to no address and is not valid.
    EXPECT_FALSE(view.IsAdresseGueltig(QStringLiteral("Unbekannt")));
    EXPECT_EQ(view.UngueltigeAdressen(), QStringLiteral("Optik - Nord\r\n"));
    EXPECT_EQ(view.GueltigeAdressenEdvCodes(), QStringLiteral("ABC02 AT\r\n"));
    EXPECT_EQ(view.GueltigeAdressenExt(), QStringLiteral("(Optik - Süd)"));
    // With false the method returns the names of the addresses that are not valid.
    EXPECT_EQ(view.GetLieferbarFuerAdresse(false, QStringLiteral(", ")), QStringLiteral("Optik - Nord"));

    // First all addresses become invalid, then one is taken out of the list again, which leaves
    // the second as the only valid one.
    view.RemoveAllGuetigeAdressen();
    view.AddGueltigeAdressenEdvCode(QStringLiteral("ABC02 AT"));
    EXPECT_EQ(view.GueltigeAdressenAsArray(), L({"Optik - Süd"}));
    view.SetGueltigeAdressenEdvCodes(QStringLiteral("NIX     \r\n"));
    EXPECT_TRUE(view.GueltigeAdressenAsArray().isEmpty()); // a key that is no address: valid for none
    // The blank line is skipped, and the keys are stored although no address has them.
    view.SetUngueltigeAdressenEdvCodes(QStringLiteral("A\r\n\r\nB\r\n"));
    EXPECT_EQ(ungueltig, L({"A", "B"}));
    // Setting the valid names turns the list round: the remaining address, ABC01 DE, becomes the
    // invalid one, and the previous entries A and B are gone.
    view.SetGueltigeAdressen(QStringLiteral("Optik - Süd"));
    EXPECT_EQ(ungueltig, L({"ABC01 DE"}));
    // The unknown name has no key to store and is passed over.
    view.SetUngueltigeAdressen(QStringLiteral("Optik - Süd\r\nUnbekannt"));
    EXPECT_EQ(ungueltig, L({"ABC02 AT"}));
    view.AddUngueltigeAdressenEdvCodes(L({"X", "Y"}));
    // Starting from ABC02 AT, X and Y, making x and ABC02 AT valid removes those two, ignoring
    // case, and leaves Y.
    view.AddGueltigeAdressenEdvCodes(L({"x", "ABC02 AT"}));
    EXPECT_EQ(ungueltig, L({"Y"}));

    QStringList other = {QStringLiteral("y")};
    Tvsk6DataAdressGueltigkeitHelper otherView(&root, &other);
    EXPECT_TRUE(view.SameAdressGueltigKeit(otherView));
    other << QStringLiteral("Z");
    EXPECT_FALSE(view.SameAdressGueltigKeit(otherView));
}

TEST_F(Validity, RenamingAKeyOnlyWhereItIsListed) {
    ungueltig = L({"XQZ001DE", "XQZ001DE", "ABC02 AT"});
    QStringList elsewhere = L({"ABC02 AT"});
    Tvsk6DataAdressGueltigkeitHelper otherView(&root, &elsewhere);
    for (Tvsk6DataAdressGueltigkeitHelper *v : {&view, &otherView})
        v->ChangeAdressenEdvCodes(QStringLiteral("XQZ001DE"), QStringLiteral("WQZ001DE"));
    // Both copies of the old key go and the new key is entered once, at the end. The other list
    // did not hold the old key and must not gain the new one, or a valid address would become
    // invalid there.
    EXPECT_EQ(ungueltig, L({"ABC02 AT", "WQZ001DE"}));
    EXPECT_EQ(elsewhere, L({"ABC02 AT"}));
    // A blank new key leaves the list as it is, so the entry is not lost.
    view.ChangeAdressenEdvCodes(QStringLiteral("ABC02 AT"), QStringLiteral("  "));
    EXPECT_EQ(ungueltig, L({"ABC02 AT", "WQZ001DE"}));
}

TEST_F(Validity, CombinationRows) {
    AddGlas(root, QStringLiteral("G1"), QString());
    AddBeschichtung(root, QStringLiteral("B1"), QString());
    // The coating is blocked for the first address only, so the same row can be valid for one
    // address and not for the other.
    a->LieferbareBeschichtungenLokal().SetBeschichtungsEDVCodeLieferbar(QStringLiteral("B1"), false);
    const QString keyA = QStringLiteral("ABC01 DE");
    const QString keyB = QStringLiteral("ABC02 AT");
    // An empty invalid list without the check: valid for every key, the empty one included.
    EXPECT_TRUE(vsk6KombinationAdresseGueltig(&root, {}, QString(), false, QString(), {}));
    EXPECT_TRUE(vsk6KombinationAdresseGueltig(&root, {}, QStringLiteral("NIX"), false, QString(), {}));
    // With invalid addresses the empty key is valid at once, a listed key never.
    EXPECT_TRUE(vsk6KombinationAdresseGueltig(&root, {keyB}, QString(), true, QStringLiteral("G9"), {}));
    // A listed key fails even with the check switched off.
    EXPECT_FALSE(vsk6KombinationAdresseGueltig(&root, {keyB}, keyB, false, QString(), {}));
    // With the check the address must exist and the codes be deliverable and exist.
    EXPECT_FALSE(vsk6KombinationAdresseGueltig(&root, {}, QStringLiteral("NIX"), true, QString(), {}));
    // Empty coating codes stand for no coating and are passed over.
    EXPECT_TRUE(vsk6KombinationAdresseGueltig(&root, {}, keyA, true, QStringLiteral("G1"), {QString(), QString()}));
    EXPECT_FALSE(vsk6KombinationAdresseGueltig(&root, {}, keyA, true, QStringLiteral("G9"), {}));
    // Codes with asterisks pass although no lens has exactly this code, and the same holds for the
    // coating code of asterisks below.
    EXPECT_TRUE(vsk6KombinationAdresseGueltig(&root, {}, keyA, true, QStringLiteral("G*****"), {}));
    EXPECT_FALSE(vsk6KombinationAdresseGueltig(&root, {}, keyA, true, QStringLiteral("G1"), {QStringLiteral("B1")}));
    EXPECT_TRUE(vsk6KombinationAdresseGueltig(&root, {}, keyB, true, QStringLiteral("G1"), {QStringLiteral("B1")}));
    EXPECT_TRUE(vsk6KombinationAdresseGueltig(&root, {}, keyA, true, QStringLiteral("G1"), {QStringLiteral("******")}));
    // Lens G1 passed for this address until now; blocking it in the address's own set is enough to
    // make the row invalid.
    a->LieferbareGlaeserLokal().SetGlasEDVCodeLieferbar(QStringLiteral("G1"), false);
    EXPECT_FALSE(vsk6KombinationAdresseGueltig(&root, {}, keyA, true, QStringLiteral("G1"), {}));
}

} // namespace
