// Availability sets, product groups and export groups, and the lens and
// coating side of them in their array and absolute forms; address helpers
// (price fields, combined names, texts, look-ups).
#include "catalogue/model/catalogue_fixture.h"

#include "foundation/exceptions.h"
#include "foundation/serialdate.h"
#include "foundation/stringlist.h"

namespace {

// Checks which lenses and coatings can be delivered, as seen from export groups, product groups
// and addresses. Lenses and coatings hold no such state themselves: a group or address keeps sets
// of excluded codes, and the methods of a lens or coating read and write those sets throughout the
// catalogue. An address stores the export groups that apply to it the other way round, as a set of
// included ids, and can take its deliverable lenses from them. The second fixture adds another
// address and two product groups for the tests that work by address name. Those tests also cover
// combined names, address texts and price fields.
class Availability : public ::testing::Test {
protected:
    Availability() {
        // List results follow this order of creation, for instance G2 before G3.
        g1 = AddGlas(root, QStringLiteral("G1"), QStringLiteral("Eins"));
        g2 = AddGlas(root, QStringLiteral("G2"), QStringLiteral("Zwei"));
        g3 = AddGlas(root, QStringLiteral("G3"), QStringLiteral("Drei"));
        b1 = AddBeschichtung(root, QStringLiteral("B1"), QStringLiteral("ET"));
        b2 = AddBeschichtung(root, QStringLiteral("B2"), QStringLiteral("Hart"));
        // The groups get their ids in this order, Inland 1 and Ausland 2. Later tests use these
        // ids as the texts "1" and "2".
        inland = root.ExportgruppenListe().AddExportgruppe();
        inland->SetBezeichnung(QStringLiteral("Inland"));
        ausland = root.ExportgruppenListe().AddExportgruppe();
        ausland->SetBezeichnung(QStringLiteral("Ausland"));
        adresse = AddAdresse(root, QStringLiteral("ABC"), QStringLiteral("01"), QStringLiteral("DE"),
                             QStringLiteral("Optik"), QString());
    }

    TestClock clock;
    Tvsk6Dataobject root;
    // Plain pointers to objects in the root's lists, valid as long as those objects stay there.
    Tvsk6DataGlas *g1, *g2, *g3;
    Tvsk6DataBeschichtung *b1, *b2;
    Tvsk6DataExportgruppe *inland, *ausland;
    Tvsk6DataAdresse *adresse;
};

TEST_F(Availability, LensSetHoldsExcludedCodesExactly) {
    Tvsk6DataLieferbareGlaeser &set = inland->LieferbareGlaeser();
    // The set holds exclusions, so a code that was never entered counts as deliverable.
    EXPECT_TRUE(set.IsGlasEdvCodeLieferbar(QStringLiteral("G1")));
    set.SetGlasEDVCodeLieferbar(QStringLiteral("G1"), false);
    // An empty code is ignored, which is why the count below is 1 and not 2.
    set.SetGlasEDVCodeLieferbar(QString(), false);
    EXPECT_FALSE(set.IsGlasEdvCodeLieferbar(QStringLiteral("G1")));
    EXPECT_TRUE(set.IsGlasEdvCodeLieferbar(QStringLiteral("g1"))); // codes are case-sensitive here
    EXPECT_EQ(set.NichtLieferbarCount(), 1);
    QStringList codes{QStringLiteral("vorher")};
    set.LieferbarGlasEdvCodesToStrings(codes, true); // appends
    EXPECT_EQ(codes, L({"vorher", "G2", "G3"}));
    // Asking for the excluded codes replaces the contents, while the call above appended to them.
    set.LieferbarGlasEdvCodesToStrings(codes, false);
    EXPECT_EQ(codes, L({"G1"}));
    set.LieferbarGlasnamenToStrings(codes, true);
    EXPECT_EQ(codes, L({"Zwei", "Drei"}));
    // The text form ends each name with a line break, the last one included.
    EXPECT_EQ(set.LieferbarGlasnamen(false), QStringLiteral("Eins\r\n"));
    Tvsk6DataGlasSimpleList list;
    set.LieferbarGlaseserToList(list, false);
    EXPECT_EQ(list, Tvsk6DataGlasSimpleList({g1}));
    Tvsk6DataGlasSimpleList given{g3, g1};
    // The same list serves as input and output and is filtered in place: g1 is excluded and drops
    // out. g2 is deliverable but does not appear, because the given list limits the choice.
    set.LieferbarGlaseserToList(given, &given, true);
    EXPECT_EQ(given, Tvsk6DataGlasSimpleList({g3}));

    // Names are translated into codes without regard to case, although the codes themselves are
    // case-sensitive in this set.
    set.SetGlasNamenLieferbar(L({"drei", "nix"}), false);
    EXPECT_FALSE(set.IsGlasEdvCodeLieferbar(QStringLiteral("G3")));
    set.SetAlleGlaeserLieferbar(true);
    EXPECT_EQ(set.NichtLieferbarCount(), 0);
    // Enters the code of each lens in the catalogue, hence three; true empties the set instead.
    set.SetAlleGlaeserLieferbar(false);
    EXPECT_EQ(set.NichtLieferbarCount(), 3);
    // Renaming and copying a code's deliverability.
    set.ChangeGlasEDVCode(QStringLiteral("G3"), QStringLiteral("g3"));
    EXPECT_FALSE(set.IsGlasEdvCodeLieferbar(QStringLiteral("G3"))); // differs only in case: unchanged
    // Renaming moves the exclusion: G3 becomes deliverable because its entry now belongs to G4.
    set.ChangeGlasEDVCode(QStringLiteral("G3"), QStringLiteral("G4"));
    EXPECT_TRUE(set.IsGlasEdvCodeLieferbar(QStringLiteral("G3")));
    EXPECT_FALSE(set.IsGlasEdvCodeLieferbar(QStringLiteral("G4")));
    // An empty new code drops the exclusion altogether.
    set.ChangeGlasEDVCode(QStringLiteral("G4"), QString());
    EXPECT_TRUE(set.IsGlasEdvCodeLieferbar(QStringLiteral("G4")));
    // The target comes first and the source second. G9 takes over the exclusion of G1 although the
    // catalogue has no such lens.
    set.CopyLieferbarkeitByEdvCode(QStringLiteral("G9"), QStringLiteral("G1"));
    EXPECT_FALSE(set.IsGlasEdvCodeLieferbar(QStringLiteral("G9")));
    // Copying also removes exclusions. G3 has been deliverable since it was renamed to G4, so G1
    // becomes deliverable too.
    set.CopyLieferbarkeitByEdvCode(QStringLiteral("G1"), QStringLiteral("G3"));
    EXPECT_TRUE(set.IsGlasEdvCodeLieferbar(QStringLiteral("G1")));
}

TEST_F(Availability, CoatingSet) {
    Tvsk6DataLieferbareBeschichtungen &set = inland->LieferbareBeschichtungen();
    // The empty code is dropped, but X is stored although no coating has that code.
    set.SetBeschichtungsEDVCodeLieferbar(L({"", "B2", "X"}), false);
    QStringList codes;
    set.LieferbarBeschichtungsEdvCodesToStrings(codes, true);
    EXPECT_EQ(codes, L({"B1"}));
    set.LieferbarBeschichtungsEdvCodesToStrings(codes, false);
    // Excluded codes are read from the set itself, so X appears. Deliverable ones are worked out
    // from the catalogue's coatings.
    EXPECT_EQ(codes, L({"B2", "X"}));
    // X has no coating and therefore no name, so it is missing from the text.
    EXPECT_EQ(set.LieferbarBeschichtungsNamen(false), QStringLiteral("Hart\r\n"));
    Tvsk6DataBeschichtungSimpleList list;
    set.LieferbarBeschichtungToList(list, true);
    EXPECT_EQ(list, Tvsk6DataBeschichtungSimpleList({b1}));
    set.SetBeschichtungsNamenLieferbar(L({"hart"}), true);
    EXPECT_TRUE(set.IsBeschichtungsEdvCodeLieferbar(QStringLiteral("B2")));
    set.SetAlleBeschichtungenLieferbar(false);
    // X was in the set before and no longer counts: the call leaves exactly the codes of the two
    // catalogue coatings.
    EXPECT_EQ(set.NichtLieferbarCount(), 2);
    // Written as the code set alone; read back into a fresh set.
    EXPECT_EQ(Latin1(set.SaveToXmlBytes()),
              QStringLiteral("<NLB><ED>202401151230</ED><OID>%1</OID><EDV>B1</EDV><EDV>B2</EDV></NLB>")
                  .arg(set.Codes().ObjectID()));
    Tvsk6DataLieferbareBeschichtungen &other = ausland->LieferbareBeschichtungen();
    other.SetBeschichtungsEDVCodeLieferbar(QStringLiteral("alt"), false);
    // Assigning replaces the codes of the target, so "alt" is gone afterwards.
    other.Assign(set);
    EXPECT_EQ(other.Codes().ToStringArray(), L({"B1", "B2"}));
}

TEST_F(Availability, ExportGroupSetOfAnAddress) {
    // This set works the other way round from the lens and coating sets: it stores the ids of the
    // groups that do apply.
    Tvsk6DataLieferbareExportgruppen &set = adresse->LieferbareExportgruppen();
    set.SetExportgruppeLieferbar(L({"ausland", "Inland"}), true);
    set.SetExportgruppeLieferbar(QStringLiteral("Unbekannt"), true); // an unknown name changes nothing
    // The stored ids keep the order in which the names were given: Ausland with 2, then Inland
    // with 1.
    EXPECT_EQ(set.Codes().ToStringArray(), L({"2", "1"}));
    EXPECT_TRUE(set.IsExportgruppeLieferbar(QStringLiteral("INLAND")));
    EXPECT_FALSE(set.IsExportgruppeLieferbar(QStringLiteral("Unbekannt")));
    // Ids are passed as text, since the set stores them that way.
    EXPECT_TRUE(set.IsExportgruppeIdLieferbar(QStringLiteral("2")));
    QStringList names;
    set.LieferbarExportgruppenToStrings(names, true);
    EXPECT_EQ(names, L({"Inland", "Ausland"})); // in group-list order
    EXPECT_EQ(set.LieferbarExportgruppen(true, QStringLiteral(", ")), QStringLiteral("Inland, Ausland"));
    set.SetExportgruppeLieferbar(QStringLiteral("Inland"), false);
    QStringList ids;
    set.LieferbarExportgruppenIdToStrings(ids, false);
    // The negative form lists the catalogue's groups that are missing from the set, here Inland.
    EXPECT_EQ(ids, L({"1"}));
    EXPECT_EQ(set.LieferbarExportgruppen(false), QStringLiteral("Inland"));

    // Own ED and OID first, then the id set's; read back without id repairs.
    const QString xml = Latin1(set.SaveToXmlBytes());
    // Two pairs of date and id follow each other, the first from the set and the second from the
    // id list inside it. Reading has to keep them apart, which the checks on the copy confirm.
    EXPECT_EQ(xml, QStringLiteral("<LEG><ED>202401151230</ED><OID>%1</OID><ED>202401151230</ED><OID>%2</OID>"
                                  "<NAM>2</NAM></LEG>")
                       .arg(set.ObjectID())
                       .arg(set.Codes().ObjectID()));
    Tvsk6Dataobject copy;
    copy.SetProgrammVersion(QStringLiteral("6"));
    root.SetProgrammVersion(QStringLiteral("6"));
    copy.LoadFromXMLStream(root.SaveToXmlBytes());
    const Tvsk6DataAdresse *loaded = copy.Adressliste().AdresseObjectByIndex(0);
    EXPECT_EQ(loaded->LieferbareExportgruppen().ObjectID(), set.ObjectID());
    EXPECT_EQ(loaded->LieferbareExportgruppen().Codes().ObjectID(), set.Codes().ObjectID());
    EXPECT_EQ(loaded->LieferbareExportgruppen().Codes().ToStringArray(), L({"2"}));
    // Loading both ids has produced no entry in the error list of the object dictionary.
    EXPECT_EQ(copy.ObjectDict().ErrorInfoCount(), 0);

    // Created without a catalogue root. A single query can still answer no, but listing and
    // setting need the root's group list to translate names and ids, so they throw and name the
    // method.
    auto free = TCustomVskxObject::Create<Tvsk6DataLieferbareExportgruppen>(nullptr, nullptr, false);
    EXPECT_FALSE(free->IsExportgruppeLieferbar(QStringLiteral("Inland")));
    EXPECT_THROW_MSG(free->LieferbarExportgruppenIdToStrings(ids, true), Exception,
                     QStringLiteral("Tvsk6DataLieferbareExportgruppen.LieferbarExportgruppenIdToStrings -> "
                                    "Rootvsk6Dataobject = NIL"));
    EXPECT_THROW_MSG(free->LieferbarExportgruppenToStrings(ids, true), Exception,
                     QStringLiteral("Tvsk6DataLieferbareExportgruppen.LieferbarExportgruppenToStrings -> "
                                    "Rootvsk6Dataobject = NIL"));
    EXPECT_THROW_MSG(free->SetExportgruppeLieferbar(QStringLiteral("x"), true), Exception,
                     QStringLiteral("Tvsk6DataLieferbareExportgruppen.SetExportgruppeLieferbar -> "
                                    "Rootvsk6Dataobject = NIL"));
}

TEST_F(Availability, ProductGroups) {
    Tvsk6DataProduktgruppenliste &gruppen = root.ProduktgruppenListe();
    // Without groups there is none that could exclude the lens, so the answer is yes.
    EXPECT_TRUE(gruppen.IsGlasEdvCodeInAllenProduktgruppenLieferbar(QStringLiteral("G1"))); // no groups
    gruppen.AddProduktgruppe();
    gruppen.AddProduktgruppe();
    // The new group first gets the id 3 and is then moved to 4, which leaves a gap.
    gruppen.AddProduktgruppe()->SetId(4);
    Tvsk6DataProduktgruppe *p3 = gruppen.AddProduktgruppe();
    // Group ids fill the first gap: after 1, 2 and 4 the next is 3, then 5. The variable list
    // behaves differently and goes one above its highest id.
    EXPECT_EQ(p3->Id(), 3);
    EXPECT_EQ(gruppen.AddProduktgruppe()->Id(), 5);
    gruppen.ProduktgruppeObjectByIndex(0)->SetBezeichnung(1, QStringLiteral("Premium"));
    gruppen.ProduktgruppeObjectByIndex(1)->SetBezeichnung(1, QStringLiteral("basis"));
    p3->SetBezeichnung(1, QStringLiteral("premium"));
    p3->SetBezeichnung(2, QStringLiteral("Premium EN"));
    // Two groups carry this name up to case. The object look-up returns the first of them, the id
    // look-up the last.
    EXPECT_EQ(gruppen.ProduktgruppeObjectByName(QStringLiteral("PREMIUM"), 1), gruppen.ProduktgruppeObjectByIndex(0));
    EXPECT_EQ(gruppen.ProduktgruppeIdByName(QStringLiteral("PREMIUM"), 1), 3); // the last
    EXPECT_EQ(gruppen.ProduktgruppeObjectByName(QString(), 1), nullptr);
    EXPECT_EQ(gruppen.ProduktgruppeNameByID(3, 2), QStringLiteral("Premium EN"));
    QStringList names;
    gruppen.ProduktgruppenToStrings(names, 1, true);
    // Five groups have the names Premium, basis, premium and twice none. Without regard to case
    // that leaves one of each, and the flag adds the first empty entry.
    EXPECT_EQ(names, L({"", "", "basis", "Premium"})); // sorted, without duplicates
    p3->LieferbareGlaeser().SetGlasEDVCodeLieferbar(QStringLiteral("G3"), false);
    p3->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar(QStringLiteral("B1"), false);
    // One group that excludes the lens is enough to make the answer no.
    EXPECT_FALSE(gruppen.IsGlasEdvCodeInAllenProduktgruppenLieferbar(QStringLiteral("G3")));
    gruppen.LieferbarGlasEdvCodesInAllenProduktgruppenToStrings(names);
    // The group names from before have been replaced.
    EXPECT_EQ(names, L({"G1", "G2"}));
    EXPECT_EQ(gruppen.LieferbarGlasnamenInAllenProduktgruppen(), QStringLiteral("Eins\r\nZwei\r\n"));
    gruppen.LieferbarBeschichtungsnamenInAllenProduktgruppenToStrings(names);
    EXPECT_EQ(names, L({"Hart"}));
    QStringList codes;
    // The number selects which designation the names are compared with. Under number 2 just the
    // third id is called "Premium EN"; that group excludes B1, so B2 remains, and "nix" adds
    // nothing.
    gruppen.LieferbarBeschichtungsEdvCodesInProduktgruppenToStrings(L({"Premium EN", "nix"}), 2, codes);
    EXPECT_EQ(codes, L({"B2"}));
    // The list passes the change on to its groups, so the exclusion of G3 now applies to G4.
    gruppen.ChangeGlasEDVCode(QStringLiteral("G3"), QStringLiteral("G4"));
    EXPECT_FALSE(p3->LieferbareGlaeser().IsGlasEdvCodeLieferbar(QStringLiteral("G4")));
    // The protocol text uses designation 1.
    EXPECT_EQ(p3->ProtokollText(protNeu, QString()), QStringLiteral("Produktgruppe zugefügt: premium"));

    // XML: names per number, read back with "Bez" as name 1 of old files.
    EXPECT_TRUE(p3->XmlAsString().contains(QStringLiteral("<ID>3</ID><BEZ01>premium</BEZ01><BEZ02>Premium EN</BEZ02>"
                                                           "<NLG>")));
    // Loading replaces the five groups from above with the two in the text.
    gruppen.LoadFromXMLStream("<DPGL><DPG><ID>8</ID><Bez>Alt</Bez><BEZ03>Drei</BEZ03><BE>x</BE></DPG><DPG/></DPGL>");
    ASSERT_EQ(gruppen.Count(), 2);
    EXPECT_EQ(gruppen.ProduktgruppeObjectByIndex(0)->Id(), 8);
    EXPECT_EQ(gruppen.ProduktgruppeObjectByIndex(0)->GetBezeichnung(1), QStringLiteral("Alt"));
    EXPECT_EQ(gruppen.ProduktgruppeObjectByIndex(0)->GetBezeichnung(3), QStringLiteral("Drei"));
    EXPECT_EQ(gruppen.ProduktgruppeObjectByIndex(1)->Id(), 1); // the fresh id when the file has none
}

TEST_F(Availability, ExportGroupsOfALens) {
    inland->LieferbareGlaeser().SetGlasEDVCodeLieferbar(QStringLiteral("G1"), false);
    QStringList names;
    // The lens has no group list of its own. The names result from asking each export group
    // whether it excludes the code.
    g1->GetExportgruppen(names, true);
    EXPECT_EQ(names, L({"Ausland"}));
    EXPECT_EQ(g1->GetExportgruppen(true, true, QStringLiteral(", ")), QStringLiteral("Ausland"));
    // The second flag allows one phrase to stand for the full list. With the flag off, the next
    // line gets the single names.
    EXPECT_EQ(g3->GetExportgruppen(true, true, QStringLiteral(", ")), QStringLiteral("Alle Exportgruppen"));
    EXPECT_EQ(g3->GetExportgruppen(true, false, QStringLiteral(", ")), QStringLiteral("Inland, Ausland"));
    EXPECT_TRUE(g1->ExportgruppeZugewiesen(QStringLiteral("AUSLAND")));
    EXPECT_FALSE(g1->ExportgruppeZugewiesen(QStringLiteral("Inland")));
    // The names are separated by line breaks and matched without regard to case; "nix" belongs to
    // no group.
    g1->SetExportgruppen(QStringLiteral("inland\r\nAusland\r\nnix"), false);
    // The phrase also works in the negative form: the lens is excluded in both groups, so the
    // excluded ones are all of them.
    EXPECT_EQ(g1->GetExportgruppen(false, true, QStringLiteral("/")), QStringLiteral("Alle Exportgruppen"));
    b1->SetExportgruppen(L({"Inland"}), false);
    EXPECT_EQ(b1->GetExportgruppen(true, true, QString()), QStringLiteral("Ausland"));
    EXPECT_EQ(inland->ProtokollText(protNeu, QString()), QStringLiteral("Exportgruppe zugefügt: Inland"));
    // Without export groups the word stands for the empty list too.
    Tvsk6Dataobject empty;
    Tvsk6DataGlas *lonely = AddGlas(empty, QStringLiteral("X"), QString());
    EXPECT_EQ(lonely->GetExportgruppen(true, true, QStringLiteral(", ")), QStringLiteral("Alle Exportgruppen"));

    QStringList ids;
    root.ExportgruppenListe().ExportgruppenIdToStrings(ids);
    EXPECT_EQ(ids, L({"1", "2"}));
    // The id 9 has no group and is skipped, so the result may be shorter than the list passed in.
    root.ExportgruppenListe().ExportgruppenIdListToBezeichnungList(L({"2", "9"}), names);
    EXPECT_EQ(names, L({"Ausland"}));
    // The flag puts an empty entry first, which shows up as the leading line break.
    EXPECT_EQ(root.ExportgruppenListe().AlleExportgruppen(true), QStringLiteral("\r\nInland\r\nAusland\r\n"));
    EXPECT_EQ(root.ExportgruppenListe().ExportgruppeIdByName(QStringLiteral("ausland")), 2);
    EXPECT_EQ(root.ExportgruppenListe().ExportgruppeNameByID(1), QStringLiteral("Inland"));
}

TEST_F(Availability, AssignAvailabilityBetweenLenses) {
    Tvsk6DataProduktgruppe *pg = root.ProduktgruppenListe().AddProduktgruppe();
    inland->LieferbareGlaeser().SetGlasEDVCodeLieferbar(QStringLiteral("G1"), false);
    pg->LieferbareGlaeser().SetGlasEDVCodeLieferbar(QStringLiteral("G1"), false);
    adresse->LieferbareGlaeserLokal().SetGlasEDVCodeLieferbar(QStringLiteral("G1"), false);
    // Ausland excludes G3 but not G1. The copy below therefore has to remove an exclusion as well
    // as add some.
    ausland->LieferbareGlaeser().SetGlasEDVCodeLieferbar(QStringLiteral("G3"), false);
    // The lens that is called receives the state of the one passed in, across export groups,
    // product groups and the local set of the address.
    g3->AssignLieferbarkeit(*g1);
    EXPECT_FALSE(inland->LieferbareGlaeser().IsGlasEdvCodeLieferbar(QStringLiteral("G3")));
    EXPECT_TRUE(ausland->LieferbareGlaeser().IsGlasEdvCodeLieferbar(QStringLiteral("G3")));
    EXPECT_FALSE(pg->LieferbareGlaeser().IsGlasEdvCodeLieferbar(QStringLiteral("G3")));
    EXPECT_FALSE(adresse->LieferbareGlaeserLokal().IsGlasEdvCodeLieferbar(QStringLiteral("G3")));
    // Lenses of another catalogue change nothing.
    Tvsk6Dataobject other;
    // Has the code G3 like a lens here, but belongs to a different root.
    Tvsk6DataGlas *fremd = AddGlas(other, QStringLiteral("G3"), QString());
    g1->AssignLieferbarkeit(*fremd);
    EXPECT_FALSE(inland->LieferbareGlaeser().IsGlasEdvCodeLieferbar(QStringLiteral("G1")));

    pg->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar(QStringLiteral("B1"), false);
    inland->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar(QStringLiteral("B1"), false);
    adresse->LieferbareBeschichtungenLokal().SetBeschichtungsEDVCodeLieferbar(QStringLiteral("B1"), false);
    // Copies the product groups alone, so the export group Inland still delivers B2.
    b2->AssignProduktgruppeFromBeschichtung(b1);
    EXPECT_FALSE(pg->LieferbareBeschichtungen().IsBeschichtungsEdvCodeLieferbar(QStringLiteral("B2")));
    EXPECT_TRUE(inland->LieferbareBeschichtungen().IsBeschichtungsEdvCodeLieferbar(QStringLiteral("B2")));
    // Now the export groups follow, while the local set of the address stays as it was.
    b2->AssignExportgruppenFromBeschichtung(b1);
    EXPECT_FALSE(inland->LieferbareBeschichtungen().IsBeschichtungsEdvCodeLieferbar(QStringLiteral("B2")));
    EXPECT_TRUE(adresse->LieferbareBeschichtungenLokal().IsBeschichtungsEdvCodeLieferbar(QStringLiteral("B2")));
    // A null source is accepted without an exception.
    b2->AssignLieferbarFuerAdresseFromBeschichtung(nullptr);
    // Combines the three partial copies, so the address set changes as well.
    b2->AssignLieferbarkeit(*b1);
    EXPECT_FALSE(adresse->LieferbareBeschichtungenLokal().IsBeschichtungsEdvCodeLieferbar(QStringLiteral("B2")));
    EXPECT_THROW_MSG(b2->SetLieferbarFuerAdresse(QStringLiteral("Optik"), true), Exception,
                     QStringLiteral("Tvsk6DataBeschichtung.SetLieferbarFuerAdresse -> Funktion nicht komplett"));
}

// The same catalogue with a second address and two product groups; the first
// address is named "Optik - Nord".
class AvailabilityByAddress : public Availability {
protected:
    // The base constructor has already run, so the address exists and just needs its second name
    // part.
    AvailabilityByAddress() {
        adresse->SetHerstellerSubname(QStringLiteral("Nord"));
        // The same object under a second name, not another address.
        nord = adresse;
        sued = AddAdresse(root, QStringLiteral("ABC"), QStringLiteral("02"), QStringLiteral("DE"),
                          QStringLiteral("Optik"), QStringLiteral("Süd"));
        pg1 = root.ProduktgruppenListe().AddProduktgruppe();
        pg1->SetBezeichnung(1, QStringLiteral("Premium"));
        pg2 = root.ProduktgruppenListe().AddProduktgruppe();
        pg2->SetBezeichnung(1, QStringLiteral("Basis"));
    }

    // Reads the local set alone. IsLieferbarFuerAdresse, by contrast, also reflects the export
    // groups of an address that takes its lenses from them, and so may answer differently.
    bool LokalLieferbar(const Tvsk6DataAdresse *aAdresse, const Tvsk6DataGlas *aGlas) const {
        return aAdresse->LieferbareGlaeserLokal().IsGlasLieferbar(aGlas);
    }

    Tvsk6DataProduktgruppe *pg1, *pg2;
    Tvsk6DataAdresse *nord, *sued;
};

TEST_F(AvailabilityByAddress, CombinedManufacturerNames) {
    // A third address with nothing but a name, which shows how empty parts are handled.
    Tvsk6DataAdresse *a = root.Adressliste().AddAdresse();
    a->SetHerstellername(QStringLiteral("ACME"));
    const QString trenner = QStringLiteral(" - ");
    struct Case {
        THerstellernameKombiType Typ;
        const char *Intern;
        const char *Expected;
    };
    // An empty name part brings no separator with it. The last kind falls back to the name when
    // the internal name is empty, but two blanks count as filled and are returned unchanged.
    for (const Case &c : {Case{hnktName, "", "ACME"}, Case{hnktSubName, "", ""}, Case{hnktNameSubName, "", "ACME"},
                          Case{hnktInternerName, "Intern", "Intern"},
                          Case{hnktInternerNameOderNameSubname, "", "ACME"},
                          Case{hnktInternerNameOderNameSubname, "  ", "  "}}) {
        a->SetInternerHerstellerName(QString::fromUtf8(c.Intern));
        EXPECT_EQ(a->HerstellerNameKombiniert(c.Typ, trenner), QString::fromUtf8(c.Expected)) << int(c.Typ);
    }
    EXPECT_EQ(nord->HerstellerNameKombiniert(hnktNameSubName, trenner), QStringLiteral("Optik - Nord"));
    // The cast creates a value outside the six kinds listed in the table, which must be refused.
    EXPECT_THROW_MSG(a->HerstellerNameKombiniert(THerstellernameKombiType(7), trenner), Exception,
                     QStringLiteral("Tvsk6DataAdresse.HerstellerNameKombiniert -> Ungültiger Kombitype"));

    // Export groups follow only for the kind the address takes from them.
    nord->LieferbareExportgruppen().SetExportgruppeLieferbar(L({"Inland", "Ausland"}), true);
    // Switches the address to export groups for its lenses only. The check for coatings below
    // therefore shows the plain name.
    nord->SetLieferbareGlaeserVonExportgruppeUebernehmen(true);
    EXPECT_EQ(nord->HerstellerNameKombiniert(hnktNameSubName, {egtGlas}, trenner),
              QStringLiteral("Optik - Nord (Inland, Ausland)"));
    EXPECT_EQ(nord->HerstellerNameKombiniert(hnktNameSubName, {egtBeschichtung}, trenner), QStringLiteral("Optik - Nord"));
    // One kind at a time: lenses and coatings can follow different settings, so asking for both is
    // refused.
    EXPECT_THROW_MSG(nord->HerstellerNameKombiniert(hnktName, {egtGlas, egtBeschichtung}, trenner), Exception,
                     QStringLiteral("Tvsk6DataAdressliste.HerstellerNameKombiniert -> Entweder nur Glas oder nur "
                                    "Beschichtung für die Exportgruppe"));

    TStringList strings;
    strings.Add(QStringLiteral("alt"));
    root.Adressliste().HerstellernameKombiniertToStrings(hnktNameSubName, {egtGlas}, strings);
    // The old entry is gone and the three addresses remain, each with its object pointer stored
    // beside the text.
    ASSERT_EQ(strings.Count(), 3);
    EXPECT_EQ(strings[0], QStringLiteral("Optik - Nord (Inland, Ausland)"));
    EXPECT_EQ(strings.Objects(1), sued);
    // An address without a second name part still gets an entry, so positions in the array match
    // the address list.
    EXPECT_EQ(root.Adressliste().HerstellernameKombiniertAsArray(hnktSubName), L({"Nord", "Süd", ""}));
    EXPECT_EQ(root.Adressliste().AdresseObjectByHerstellernameKombiniert(hnktNameSubName, QStringLiteral("OPTIK - süd")),
              sued);
    // The look-up never sees the export groups.
    EXPECT_EQ(root.Adressliste().AdresseObjectByHerstellernameKombiniert(hnktNameSubName,
                                                                         QStringLiteral("Optik - Nord (Inland, Ausland)")),
              nullptr);
}

TEST_F(AvailabilityByAddress, AddressTextsKeysAndPriceFields) {
    nord->SetPLZ(QStringLiteral("12345"));
    nord->SetOrt(QStringLiteral("Kiel"));
    EXPECT_EQ(nord->LandPlzOrt(), QStringLiteral("DE 12345 Kiel"));
    // The blanks between the parts are written even when the parts are empty, so two follow the
    // country.
    EXPECT_EQ(sued->LandPlzOrt(), QStringLiteral("DE  "));
    nord->SetPlzPf(QStringLiteral("12300"));
    nord->SetPostfach(QStringLiteral("99"));
    EXPECT_EQ(nord->PlzPfPostfach(), QStringLiteral("12300 99"));
    nord->SetGueltigAb(EncodeDate(2024, 2, 29));
    EXPECT_EQ(nord->GueltigAbStr(), QStringLiteral("29.02.2024"));
    // A date that was never set reads as empty text.
    EXPECT_EQ(nord->GueltigBisStr(), QString());

    EXPECT_EQ(root.Adressliste().AdresseObjectByAdressCode(sued->AdressCodeRec()), sued);
    Tvsk6DataAdresse *leer = root.Adressliste().AddAdresse();
    // The new address is in the list with exactly this empty code, but an empty code finds
    // nothing.
    EXPECT_EQ(root.Adressliste().AdresseObjectByAdressCode(leer->AdressCodeRec()), nullptr);

    const int ids[] = {3, 0, 7, -1, 2};
    // The slots count from 1 to 5, the array from 0.
    for (int i = 1; i <= 5; ++i) nord->SetSf6PreisbezeichnungsId(i, ids[i - 1]);
    // Zero and negative ids mark unused slots and are left out. The others keep their order, so 3,
    // 0, 7, -1, 2 becomes 3, 7, 2.
    EXPECT_EQ(nord->Sf6PreisBezeichnungsIDToArray(), (QList<int>{3, 7, 2}));
    for (int index : {0, 6}) {
        EXPECT_THROW_MSG(nord->GetSf6PreisbezeichnungsId(index), Exception,
                         QStringLiteral("Tvsk6DataAdresse.GetSf6PreisbezeichnungsId -> Index ausserhalb:") +
                             QString::number(index));
        // Setting by name reports the method name of the setter by id, and the expected text has
        // to match that.
        EXPECT_THROW_MSG(nord->SetSf6PreisbezeichnungsName(index, QString()), Exception,
                         QStringLiteral("Tvsk6DataAdresse.SetSf6PreisbezeichnungsId -> Index ausserhalb:") +
                             QString::number(index));
    }
    const Tvsk6DataPreisbezeichnung *ek = root.Preisbezeichnungsliste().AddPreisbezeichnung(
        QStringLiteral("Listen-EK"), pftListenEk, QStringLiteral("EUR"), QStringLiteral("Cent"), QString());
    // The name is translated into an id without regard to case, and just the id is stored. Reading
    // therefore returns the catalogue's spelling.
    nord->SetSf6PreisbezeichnungsName(5, QStringLiteral("listen-ek"));
    EXPECT_EQ(nord->GetSf6PreisbezeichnungsId(5), ek->Id());
    EXPECT_EQ(nord->GetSf6PreisbezeichnungsName(5), QStringLiteral("Listen-EK"));
    EXPECT_EQ(nord->Sf6GetPreisfeldTyp(5), pftListenEk);
    EXPECT_EQ(nord->Sf6GetPreisfeldTypBezeichnung(5, false), vsk6PreisFeldTypNameFromTyp(pftListenEk));
    // The long form puts the number of the type and a dash in front of the same name.
    EXPECT_EQ(nord->Sf6GetPreisfeldTypBezeichnung(5, true),
              QString::number(vsk6PreisFeldTypIndexFromTyp(pftListenEk)) + QStringLiteral(" - ") +
                  vsk6PreisFeldTypNameFromTyp(pftListenEk));
    EXPECT_EQ(root.Preisbezeichnungsliste().PreisFeldtypBezeichnungById(ek->Id()),
              vsk6PreisFeldTypNameFromTyp(pftListenEk));
    // An unknown name resets the slot to 0; the earlier id is not kept.
    nord->SetSf6PreisbezeichnungsName(5, QStringLiteral("unbekannt"));
    EXPECT_EQ(nord->GetSf6PreisbezeichnungsId(5), 0);

    // The index is held within 0 and 1: 5 becomes 1 and -3 becomes 0.
    for (auto [value, expected] : {std::pair{5, 1}, std::pair{-3, 0}, std::pair{1, 1}}) {
        nord->SetSf6BezeichnungsStufenweiseIndex(value);
        EXPECT_EQ(nord->Sf6BezeichnungsStufenweiseIndex(), expected);
    }
}

TEST_F(AvailabilityByAddress, LensByAddress) {
    // No address means not deliverable.
    EXPECT_FALSE(g1->IsLieferbarFuerAdresse(nullptr));
    nord->LieferbareGlaeserLokal().SetGlasEDVCodeLieferbar(QStringLiteral("G1"), false);
    EXPECT_FALSE(g1->IsLieferbarFuerAdresse(nord));
    EXPECT_TRUE(g1->IsLieferbarFuerAdresse(sued));
    EXPECT_EQ(g1->GetLieferbarFuerAdressen(true), std::vector<Tvsk6DataAdresse *>{sued});
    // Addresses appear under their combined name, and false lists those that do not get the lens.
    EXPECT_EQ(g1->GetLieferbarFuerAdresseAsArray(false), L({"Optik - Nord"}));

    // An address taking its lenses from export groups: the recomputed set counts, and its groups are named.
    sued->LieferbareExportgruppen().SetExportgruppeLieferbar(QStringLiteral("Ausland"), true);
    sued->SetLieferbareGlaeserVonExportgruppeUebernehmen(true);
    // The exclusion is entered after the address was switched to export groups, so the queries
    // below have to pick up a later change in the group.
    ausland->LieferbareGlaeser().SetGlasEDVCodeLieferbar(QStringLiteral("G1"), false);
    EXPECT_FALSE(g1->IsLieferbarFuerAdresse(sued));
    EXPECT_EQ(g1->GetLieferbarFuerAdresse(false, QStringLiteral("; ")), QStringLiteral("Optik - Nord; Optik - Süd (Ausland)"));
    EXPECT_EQ(g2->GetLieferbarFuerAdresseAsArray(true), L({"Optik - Nord", "Optik - Süd (Ausland)"}));
    // The coating side shows the groups only when the address takes its coatings from them.
    EXPECT_EQ(b1->GetLieferbarFuerAdresseAsArray(true), L({"Optik - Nord", "Optik - Süd"}));

    // Changes the named addresses alone: Süd keeps its value, and the unknown name is passed over.
    g2->SetLieferbarFuerAdresse(L({"optik - nord", "Unbekannt"}), false);
    EXPECT_FALSE(LokalLieferbar(nord, g2));
    EXPECT_TRUE(LokalLieferbar(sued, g2));

    // Absolute: named addresses get the value, all others its opposite.
    g2->SetLieferbarFuerAdresseAbsolut(L({"Optik - Süd"}), false);
    // Nord was excluded just before and is now deliverable again, because it is not named.
    EXPECT_TRUE(LokalLieferbar(nord, g2));
    EXPECT_FALSE(LokalLieferbar(sued, g2));
    // With no names given the whole address list gets the opposite of true, so the lens is
    // deliverable nowhere.
    g2->SetLieferbarFuerAdresseAbsolut({}, true);
    EXPECT_FALSE(LokalLieferbar(nord, g2));
    // Süd takes its lenses from export groups, yet the setter writes the local set. That is why
    // the helper is used here.
    EXPECT_FALSE(LokalLieferbar(sued, g2));
    b2->SetLieferbarFuerAdresseAbsolut(L({"Optik - Nord"}), true);
    EXPECT_TRUE(nord->LieferbareBeschichtungenLokal().IsBeschichtungLieferbar(b2));
    EXPECT_FALSE(sued->LieferbareBeschichtungenLokal().IsBeschichtungLieferbar(b2));
}

TEST_F(AvailabilityByAddress, ProductAndExportGroupsAbsolute) {
    EXPECT_TRUE(root.ProduktgruppenListe().IsGlasInAllenProduktgruppenLieferbar(g1));
    // The named Premium gets false and Basis gets the opposite, so a single call sets both groups.
    g1->SetProduktgruppenAbsolut(L({"premium"}), 1, false);
    EXPECT_FALSE(pg1->LieferbareGlaeser().IsGlasLieferbar(g1));
    EXPECT_TRUE(pg2->LieferbareGlaeser().IsGlasLieferbar(g1));
    EXPECT_EQ(g1->GetProduktgruppenAsArray(1, false), L({"Premium"}));
    EXPECT_EQ(g1->GetProduktgruppenAsArray(1, true), L({"Basis"}));
    // Designation number 11 reads empty: no group is named, all get the opposite.
    g1->SetProduktgruppenAbsolut(L({"Premium", "Basis"}), 11, true);
    EXPECT_FALSE(pg1->LieferbareGlaeser().IsGlasLieferbar(g1));
    EXPECT_FALSE(pg2->LieferbareGlaeser().IsGlasLieferbar(g1));
    // The empty name matches the empty designation 11 of both groups, so this time both are named
    // and get true.
    g1->SetProduktgruppenAbsolut(L({""}), 11, true);
    EXPECT_TRUE(pg1->LieferbareGlaeser().IsGlasLieferbar(g1));

    pg2->LieferbareGlaeser().SetGlasEDVCodeLieferbar(Tvsk6DataGlasSimpleList{g2}, false);
    EXPECT_FALSE(root.ProduktgruppenListe().IsGlasInAllenProduktgruppenLieferbar(g2));
    // Filled in advance with the excluded lens, to show that the call replaces the contents.
    Tvsk6DataGlasSimpleList glaeser{g2};
    root.ProduktgruppenListe().LieferbarGlaeserInAllenProduktgruppenToList(glaeser);
    // G1 is deliverable in both groups again since the call with the empty name, so just g2 is
    // missing.
    EXPECT_EQ(glaeser, (Tvsk6DataGlasSimpleList{g1, g3}));
    EXPECT_EQ(root.ProduktgruppenListe().LieferbarGlaeserInAllenProduktgruppenAsArray(), glaeser);
    pg1->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar(Tvsk6DataBeschichtungSimpleList{b1}, false);
    Tvsk6DataBeschichtungSimpleList beschichtungen;
    root.ProduktgruppenListe().LieferbarBeschichtungenInAllenProduktgruppenToList(beschichtungen);
    // The exclusion by Premium alone is enough to remove B1.
    EXPECT_EQ(beschichtungen, Tvsk6DataBeschichtungSimpleList{b2});
    EXPECT_EQ(root.ProduktgruppenListe().LieferbarBeschichtungenInAllenProduktgruppenAsArray(), beschichtungen);
    EXPECT_EQ(root.ProduktgruppenListe().ProduktgruppenAsArray(1, true), L({"", "Basis", "Premium"}));
    // This overload takes the text for the first entry instead of a flag. It has to be passed as a
    // QString: a bare string literal would convert to bool and select the other overload.
    EXPECT_EQ(root.ProduktgruppenListe().ProduktgruppenAsArray(1, QStringLiteral("(alle)")),
              L({"(alle)", "Basis", "Premium"}));

    // There is no value to pass: the named groups deliver the lens and the others exclude it.
    g1->SetExportgruppenAbsolut(L({"AUSLAND"}));
    EXPECT_EQ(g1->GetExportgruppenAsStringArray(true), L({"Ausland"}));
    EXPECT_EQ(g1->GetExportgruppenAsStringArray(false), L({"Inland"}));
    g1->SetExportgruppen(L({"Inland"}), true); // only the named group changes
    EXPECT_EQ(g1->GetExportgruppenAsStringArray(true), L({"Inland", "Ausland"}));
    // An empty list excludes the coating from both export groups.
    b1->SetExportgruppenAbsolut({});
    EXPECT_EQ(b1->GetExportgruppenAsStringArray(true), QStringList());
}

TEST_F(AvailabilityByAddress, SetsAndExportGroupNames) {
    Tvsk6DataLieferbareGlaeser &set = inland->LieferbareGlaeser();
    // The given codes keep their order and spelling: g1 is returned as written, while x, which
    // belongs to no lens, is dropped.
    EXPECT_EQ(set.LieferbarGlasEdvCodesAsArray(L({"G2", "x", "g1"}), true), L({"G2", "g1"}));
    set.SetGlasEDVCodeLieferbar(Tvsk6DataGlasSimpleList{g1}, false);
    EXPECT_EQ(set.LieferbarGlasEdvCodesAsArray(true), L({"G2", "G3"}));
    EXPECT_EQ(set.LieferbarGlaseserAsArray(false), Tvsk6DataGlasSimpleList{g1});
    // The given list limits the negative form too: G2 is deliverable and drops out.
    EXPECT_EQ(set.LieferbarGlasEdvCodesAsArray(L({"G2", "G1"}), false), L({"G1"}));

    Tvsk6DataLieferbareBeschichtungen &besch = inland->LieferbareBeschichtungen();
    besch.SetBeschichtungsEDVCodeLieferbar(QStringLiteral("B2"), false);
    Tvsk6DataBeschichtungSimpleList list{b1};
    besch.LieferbarBeschichtungToList(list, &list, true); // the preset may be the list itself
    EXPECT_EQ(list, Tvsk6DataBeschichtungSimpleList{b1});
    const Tvsk6DataBeschichtungSimpleList vorgabe{b2, b1};
    // A separate preset replaces what the list held before. B1 is deliverable, so the negative
    // form leaves B2.
    besch.LieferbarBeschichtungToList(list, &vorgabe, false);
    EXPECT_EQ(list, Tvsk6DataBeschichtungSimpleList{b2});
    EXPECT_EQ(besch.LieferbarBeschichtungenAsArray(true), Tvsk6DataBeschichtungSimpleList{b1});

    Tvsk6DataExportgruppenliste &gruppen = root.ExportgruppenListe();
    // A name that is not in use comes back unchanged.
    EXPECT_EQ(gruppen.NextFreeExportgruppeBezeichnung(QStringLiteral("Neu")), QStringLiteral("Neu"));
    gruppen.AddExportgruppe()->SetBezeichnung(QStringLiteral("Standard"));
    gruppen.AddExportgruppe()->SetBezeichnung(QStringLiteral("Standard (1)"));
    // "Standard" and "Standard (1)" are both taken, so the counter moves on to 2.
    EXPECT_EQ(gruppen.NextFreeExportgruppeBezeichnung(QStringLiteral("Standard")), QStringLiteral("Standard (2)"));
    // The flag again puts an empty entry in front of the group names.
    EXPECT_EQ(gruppen.AlleExportgruppenToArray(true).front(), QString());
}

} // namespace
