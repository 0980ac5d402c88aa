// The address list and the price designations of the catalogue root.
#include "catalogue_fixture.h"

#include "foundation/exceptions.h"

namespace {

// The two references bind to lists inside root, so root has to be declared before them. googletest
// builds a new fixture for each test, so entries and ids start afresh every time.
class Lists : public ::testing::Test {
protected:
    TestClock clock;
    Tvsk6Dataobject root;
    Tvsk6DataAdressliste &adressen = root.Adressliste();
    Tvsk6DataPreisbezeichnungsliste &preise = root.Preisbezeichnungsliste();
};

TEST_F(Lists, AddressByKeyCodeAndName) {
    Tvsk6DataAdresse *abc = AddAdresse(root, QStringLiteral("ABC"), QStringLiteral("01"), QStringLiteral("DE"),
                                       QStringLiteral("Optik"), QStringLiteral("Nord"));
    Tvsk6DataAdresse *oneLetter = AddAdresse(root, QStringLiteral("XY"), QString(), QStringLiteral("D"),
                                             QStringLiteral("Optik"), QString());
    AddAdresse(root, QStringLiteral("ZZZ"), QStringLiteral("9"), QStringLiteral("AT"), QStringLiteral("Optik"),
               QStringLiteral("Nord")); // same names as the first
    // The key is made of padded columns, three characters for the code, three for the subcode and
    // two for the country: "ABC", "01 " and "DE" give "ABC01 DE".
    EXPECT_EQ(abc->AdresseEdvCodeSubcodeLand(), QStringLiteral("ABC01 DE"));
    EXPECT_EQ(adressen.AdresseObjectByEdvCodeSubcodeLand(QStringLiteral("ABC01 DE")), abc);
    EXPECT_EQ(adressen.AdresseObjectByEdvCodeSubcodeLand(QStringLiteral("ABC;01;DE"), QStringLiteral(";")), abc);
    // Case does not matter for code and country, and blanks after the code are ignored.
    EXPECT_EQ(adressen.AdresseObjectByEdvCode(QStringLiteral("abc  "), QStringLiteral("01"), QStringLiteral("de")), abc);
    EXPECT_EQ(adressen.AdresseObjectByEdvCode(QStringLiteral("ABC"), QStringLiteral("01"), QStringLiteral("DE ")),
              nullptr); // the country is compared as it stands
    // A one-letter country: found by its parts, not by its key ("XY    D ").
    EXPECT_EQ(adressen.AdresseObjectByEdvCode(QStringLiteral("XY"), QString(), QStringLiteral("D")), oneLetter);
    EXPECT_EQ(oneLetter->AdresseEdvCodeSubcodeLand(), QStringLiteral("XY    D "));
    // The key carries the country padded to "D ", while the address holds "D". As with "DE "
    // above, the extra blank prevents a match, so this address is not found by the key it produces
    // itself.
    EXPECT_EQ(adressen.AdresseObjectByEdvCodeSubcodeLand(oneLetter->AdresseEdvCodeSubcodeLand()), nullptr);
    EXPECT_EQ(adressen.AdresseObjectByAdressCode(TvskxAdressCodeRec::create(QStringLiteral("abc"),
                                                                          QStringLiteral("01"), QStringLiteral("de"))),
              abc);
    // With an entirely empty address in the list, an empty code record would have something to
    // match, yet the lookup still returns null. The entry sits at index 3 and is deleted again, so
    // that the name list and the index check further down see three addresses.
    AddAdresse(root, QString(), QString(), QString(), QString(), QString());
    EXPECT_EQ(adressen.AdresseObjectByAdressCode(TvskxAdressCodeRec()), nullptr); // also with an empty address
    adressen.Delete(3);
    // Names: an empty sub-name adds no separator; duplicates give the first.
    EXPECT_EQ(oneLetter->HerstellerNameSubName(QStringLiteral(" - ")), QStringLiteral("Optik"));
    // The joined form uses " - " between name and sub-name and is matched without regard to case.
    // The third address has the same names, so getting abc shows that the search stops at the
    // first match.
    EXPECT_EQ(adressen.AdresseObjectByNameSubname(QStringLiteral("optik - NORD")), abc);
    EXPECT_EQ(adressen.AdresseObjectByNameSubname(QStringLiteral("Optik"), QStringLiteral("Nord")), abc);
    EXPECT_EQ(adressen.AdresseEdvCodeSubCodeLandByNameSubname(QStringLiteral("Optik - Nord")),
              QStringLiteral("ABC01 DE"));
    EXPECT_EQ(adressen.HerstellerNameSubnameByEdvCodeSubCodeLand(QStringLiteral("ABC01 DE")),
              QStringLiteral("Optik - Nord"));
    EXPECT_EQ(adressen.HerstellerNameSubnameByEdvCodeSubCodeLand(QStringLiteral("NIX")), QString());
    QStringList names;
    adressen.HerstellernameSubnameToStrings(names);
    EXPECT_EQ(names, L({"Optik - Nord", "Optik", "Optik - Nord"}));
    QStringList keys;
    adressen.AdresseEdvCodeSubCodeLandByNameSubname(keys, L({"Optik", "unbekannt"}));
    // The result has one entry per requested name, in the same order. An unknown name leaves an
    // empty string in its place, so keys and names can be paired by index.
    EXPECT_EQ(keys, L({"XY    D ", ""}));
    EXPECT_EQ(adressen.FirstAdresseCodeSubcodeLand(), QStringLiteral("ABC01 DE"));
    EXPECT_EQ(adressen.AdresseObjectByIndex(3), nullptr);

    // Set to false first, because the check after ClearData would otherwise pass without any
    // reset: clearing has to bring the flag back to true as well as remove the addresses.
    adressen.SetPreisdefinitionCylinderPlus(false);
    adressen.ClearData(false);
    EXPECT_EQ(adressen.Count(), 0);
    EXPECT_TRUE(adressen.PreisdefinitionCylinderPlus());
    EXPECT_EQ(adressen.FirstAdresseObject(), nullptr);
    EXPECT_EQ(adressen.FirstAdresseCodeSubcodeLand(), QString());
}

TEST_F(Lists, NextFreeSubnameAndSubcode) {
    AddAdresse(root, QStringLiteral("ABC"), QStringLiteral("01"), QStringLiteral("DE"), QStringLiteral("Optik"),
               QStringLiteral("X"));
    EXPECT_EQ(adressen.NextFreeSubname(QStringLiteral("Optik"), QStringLiteral("Y")), QStringLiteral("Y"));
    // The comparison ignores case, so "x" collides with the stored "X", but the result keeps the
    // caller's spelling and only gets a counter appended.
    EXPECT_EQ(adressen.NextFreeSubname(QStringLiteral("optik"), QStringLiteral("x")), QStringLiteral("x(1)"));
    AddAdresse(root, QStringLiteral("ABC"), QStringLiteral("02"), QStringLiteral("DE"), QStringLiteral("Optik"),
               QStringLiteral("X(1)"));
    // Both "X" and "X(1)" are taken now, so the counter moves on to 2.
    EXPECT_EQ(adressen.NextFreeSubname(QStringLiteral("Optik"), QStringLiteral("X")), QStringLiteral("X(2)"));

    EXPECT_EQ(adressen.NextFreeSubcode(QStringLiteral("ABC"), QStringLiteral("03"), QStringLiteral("DE")),
              QStringLiteral("03"));
    // Occupies "011" to "019", so that every one-digit extension of "01" is used up for this code
    // and country.
    for (int n = 1; n <= 9; ++n)
        AddAdresse(root, QStringLiteral("ABC"), QStringLiteral("01") + QString::number(n), QStringLiteral("DE"),
                   QString(), QString());
    // "02" belongs to the second address above. A subcode is extended by plain digits without
    // brackets, and "021" is the first one free.
    EXPECT_EQ(adressen.NextFreeSubcode(QStringLiteral("ABC"), QStringLiteral("02"), QStringLiteral("DE")),
              QStringLiteral("021"));
    // "01" and "011" to "019" are taken, so the next candidate is "0110". It has four characters
    // where three are the limit, and the method raises instead of shortening it.
    EXPECT_THROW_MSG(adressen.NextFreeSubcode(QStringLiteral("ABC"), QStringLiteral("01"), QStringLiteral("DE")),
                     EjxException,
                     QStringLiteral("\r\n\r\nTvsk6DataAdressliste.NextFreeSubcode\r\n\r\nNicht mehr als 3 Zeichen für "
                                    "Subcode möglich: 0110\r\n\r\n"));
}

TEST_F(Lists, StandardDesignationsAndIds) {
    preise.ClearData(false);
    EXPECT_EQ(preise.Count(), 0);
    // The argument decides whether the list is refilled after clearing: false leaves it empty,
    // true puts in the two standard designations with ids 1 and 2.
    preise.ClearData(true);
    ASSERT_EQ(preise.Count(), 2);
    const Tvsk6DataPreisbezeichnung *ek = preise.PreisbezeichnungObjectById(1);
    const Tvsk6DataPreisbezeichnung *vk = preise.PreisbezeichnungObjectById(2);
    EXPECT_EQ(ek->Preisfeldtyp(), pftListenEk);
    EXPECT_EQ(ek->GetBezeichnung(1), vsk6PreisFeldTypNameFromTyp(pftListenEk));
    EXPECT_EQ(ek->WaehrungVK(), QStringLiteral("EUR"));
    EXPECT_EQ(ek->WaehrungNK(), QStringLiteral("ct"));
    EXPECT_EQ(ek->Beschreibung(), QStringLiteral("Listen-Einkaufspreise des Augenoptikers"));
    EXPECT_EQ(vk->Preisfeldtyp(), pftEmpfVk);
    EXPECT_EQ(vk->Beschreibung(), QStringLiteral("Empfohlene Verkaufspreise"));
    EXPECT_TRUE(vk->InklMwSt());

    // The new entry first gets id 3 and is then changed to 4, which leaves a gap. The next entry
    // fills the gap with 3, and the one after skips the used 4 and gets 5. The id array follows
    // the list order and is not sorted.
    preise.AddPreisbezeichnung()->SetId(4); // ids 1, 2, 4
    EXPECT_EQ(preise.AddPreisbezeichnung()->Id(), 3);
    EXPECT_EQ(preise.AddPreisbezeichnung()->Id(), 5);
    EXPECT_EQ(preise.PreisbezeichnungIdsToArray(), QList<int>({1, 2, 4, 3, 5}));
    // XML: the file's own id replaces the assigned one.
    Tvsk6Dataobject other;
    other.Preisbezeichnungsliste().LoadFromXMLStream("<DPBL><DPB><ID>9</ID><Bez>Alt</Bez></DPB><DPB></DPB></DPBL>");
    // The second element has no id of its own. Since the first one now has 9, the lowest free
    // number for it is 1.
    EXPECT_EQ(other.Preisbezeichnungsliste().PreisbezeichnungIdsToArray(), QList<int>({9, 1}));
    EXPECT_EQ(other.Preisbezeichnungsliste().PreisbezeichnungNameByID(9), QStringLiteral("Alt"));
}

TEST_F(Lists, DesignationLookupsFirstAndLast) {
    // Ids 1 to 4 follow the order of adding. Ids 1 and 3 share a kind, ids 2 and 4 share a name
    // apart from case, so the checks can tell a lookup that returns the first match from one that
    // returns the last.
    preise.AddPreisbezeichnung(QStringLiteral("Empf A"), pftEmpfVk, QString(), QString(), QString());
    preise.AddPreisbezeichnung(QStringLiteral("EK"), pftListenEk, QString(), QString(), QString());
    preise.AddPreisbezeichnung(QStringLiteral("Empf B"), pftEmpfVk, QString(), QString(), QString());
    preise.AddPreisbezeichnung(QStringLiteral("ek"), pftBonusEk, QString(), QString(), QString());
    // For the same kind the id comes from the first match, 1, but the name from the last, "Empf B"
    // with id 3. Id and name obtained this way need not belong to the same designation.
    EXPECT_EQ(preise.PreisbezeichnungIdByPreisFeldtyp(pftEmpfVk), 1);
    EXPECT_EQ(preise.PreisbezeichnungNameFromPreisFeldtyp(pftEmpfVk), QStringLiteral("Empf B"));
    // Nothing found is reported as 0, which none of the assigned ids here uses.
    EXPECT_EQ(preise.PreisbezeichnungIdByPreisFeldtyp(pftKalkVK), 0);
    EXPECT_EQ(preise.PreisbezeichnungIdByName(QStringLiteral("Ek")), 2);                  // first
    EXPECT_EQ(preise.PreisbezeichnungObjectByName(QStringLiteral("EK"))->Id(), 4);        // last
    // The kind follows the last match, like the object lookup: "ek" with pftBonusEk wins over "EK"
    // with pftListenEk.
    EXPECT_EQ(preise.PreisbezeichnungPreisFeldtypByName(QStringLiteral("EK")), pftBonusEk);
    EXPECT_EQ(preise.PreisbezeichnungPreisFeldtypByName(QStringLiteral("nix")), pftNichtGefuellt);
    EXPECT_EQ(preise.PreisbezeichnungPreisFeldtypById(3), pftEmpfVk);
    EXPECT_EQ(preise.PreisbezeichnungNameByID(7), QString());
    EXPECT_THROW_MSG(preise.PreisbezeichnungObjectByPreisFeldtyp(pftEmpfVk), Exception,
                     QStringLiteral("Tvsk6DataPreisbezeichnungsliste.PreisbezeichnungObjectByPreisFeldtyp -> Funktion "
                                    "noch nicht getestet"));
    QStringList names;
    // The last argument lists names to leave out, separated by CR LF and compared without case.
    // "ek" removes both purchase entries and "EMPF a" the first one, so only "Empf B" remains
    // after the blank line requested with true.
    preise.PreisBezeichnungenToStrings(names, true, QStringLiteral("ek\r\nEMPF a"));
    EXPECT_EQ(names, L({"", "Empf B"}));
    // names still holds the previous result here. The expected list shows that the call replaces
    // the content and does not append.
    preise.PreisBezeichnungenToStringsOhneEmpf(names, false, QString());
    EXPECT_EQ(names, L({"Empf A", "EK", "ek"})); // the last recommended price's name is left out
    preise.PreisTypenToStrings(names, false);
    // One line per designation, even though two of them have the same kind.
    EXPECT_EQ(names.size(), 4);
    EXPECT_EQ(names[1], vsk6PreisFeldTypNameFromTyp(pftListenEk));
    EXPECT_TRUE(preise.PreisTypenToString().endsWith(vsk6PreisFeldTypNameFromTyp(pftBonusEk) + QStringLiteral("\r\n")));
}

TEST_F(Lists, ImportedSellingPrices) {
    // In these cases the first entry keeps its kind and each later selling price becomes
    // pftImportierterVK. The purchase prices in the last case stay as they are.
    const struct {
        std::vector<Tvsk6PreisFeldTyp> kinds;
        std::vector<Tvsk6PreisFeldTyp> after;
    } cases[] = {
        {{pftEmpfVk, pftKalkVK, pftKalkVK}, {pftEmpfVk, pftImportierterVK, pftImportierterVK}},
        {{pftEmpfVk, pftEmpfVkVers}, {pftEmpfVk, pftImportierterVK}},
        {{pftSonstigVk, pftKalkMatPreis}, {pftSonstigVk, pftImportierterVK}},
        {{pftListenEk, pftBonusEk}, {pftListenEk, pftBonusEk}},
    };
    for (const auto &c : cases) {
        // Emptied for each case, so that index i in the list matches index i in the table.
        preise.ClearData(false);
        for (Tvsk6PreisFeldTyp k : c.kinds) preise.AddPreisbezeichnung()->SetPreisfeldtyp(k);
        preise.SetVkPreiseToImportVKPreise();
        for (size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(preise.Items(int(i))->Preisfeldtyp(), c.after[i]) << i;
    }
    preise.ClearData(false);
    preise.AddPreisbezeichnung()->SetPreisfeldtyp(pftNichtGefuellt);
    // Left with its initial kind, which counts as used, between two entries marked as not filled.
    // Only this one survives, and it keeps id 2: deleting does not renumber.
    preise.AddPreisbezeichnung();
    preise.AddPreisbezeichnung()->SetPreisfeldtyp(pftNichtGefuellt);
    preise.DeleteNichtVerwendetePreisbezeichnungen();
    EXPECT_EQ(preise.PreisbezeichnungIdsToArray(), QList<int>({2}));
}

TEST_F(Lists, DesignationXml) {
    Tvsk6DataPreisbezeichnung *p = preise.AddPreisbezeichnung();
    p->SetBezeichnung(1, QStringLiteral("VK"));
    p->SetBezeichnung(10, QStringLiteral("SP"));
    p->SetPreisfeldtyp(pftKalkVK);
    p->SetInklMwSt(false);
    p->MatchingCountyGroupIds() = {3, 7};
    // The first name is written twice, as BEZ and as BEZ01. The unset slots 2 to 9 produce no
    // element, and each county group id gets an MCG of its own. Only the object id is inserted at
    // run time; the edit stamp is a literal, so it has to come out the same in every run.
    EXPECT_EQ(p->XmlAsString(), QStringLiteral("<ED>202401151230</ED><OID>%1</OID><ID>1</ID><PFT>50</PFT><BEZ>VK</BEZ>"
                                               "<BEZ01>VK</BEZ01><BEZ10>SP</BEZ10><IMWST>false</IMWST><MCG>3</MCG>"
                                               "<MCG>7</MCG>")
                                    .arg(p->ObjectID()));
    Tvsk6DataPreisbezeichnung *copy = preise.AddPreisbezeichnung();
    copy->Assign(*p);
    // The designation id is part of the copied values, unlike the object id: the copy gives up the
    // id assigned on adding and now shares 1 with its source.
    EXPECT_EQ(copy->Id(), 1);
    EXPECT_EQ(copy->GetBezeichnung(10), QStringLiteral("SP"));
    EXPECT_EQ(copy->Preisfeldtyp(), pftKalkVK);
    EXPECT_FALSE(copy->InklMwSt());
    EXPECT_EQ(copy->MatchingCountyGroupIds(), QList<int>({3, 7}));
    EXPECT_EQ(p->ProtokollText(protNeu, QString()), QStringLiteral("Preisbezeichnung zugefügt: VK"));
    EXPECT_EQ(p->PreisfeldtypString(), vsk6PreisFeldTypNameFromTyp(pftKalkVK));
    EXPECT_EQ(p->GetBezeichnung(11), QString());
}

} // namespace
