// The RK7 export check texts and the RK7 price designations of an address.

#include "lensfixture.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/keyedlists.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/model/rk7lensrange.h"
#include "catalogue/pricing/preisbezeichnung.h"

#include "foundation/exceptions.h"

namespace {

// SetUp builds an address, a country group and a price designation that satisfy the export check,
// so each text a test expects comes from the values that test has spoiled itself.
class Rk7Check : public LensCatalogue {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the lines below already use root.
        LensCatalogue::SetUp();
        adresse = root->Adressliste().AddAdresse();
        adresse->SetHerstellername(QStringLiteral("Hersteller"));
        adresse->SetHerstellerCode(QStringLiteral("ABC"));
        // Number 1 is the only designation number available for the address; with it switched off,
        // the check reports that none was chosen.
        adresse->SetRk7BezeichnungNrAvailable(1, true);
        root->CountryGroupList().AddCountryGroup(QStringLiteral("EU"), {QStringLiteral("DE")});
        // The group needs its id before the price designation refers to it by {1} below, because
        // ids without a group are not matched.
        root->CountryGroupList().CheckIds();
        preis = root->Preisbezeichnungsliste().Items(0);
        preis->SetWaehrungVK(QStringLiteral("EUR"));
        preis->SetMatchingCountyGroupIds({1});
        adresse->Rk7PreisbezeichnungAddObject(preis);
    }
    QStringList Check() {
        // The old entry never shows up in an expected result, which proves that the fill replaces
        // the list's content and does not append to it.
        QStringList texts{QStringLiteral("alt")};
        root->FillRk7FehlerinfoToStrings(adresse, texts);
        return texts;
    }

    // Raw pointers that SetUp takes from root's lists; the fixture does not delete them.
    Tvsk6DataAdresse *adresse = nullptr;
    Tvsk6DataPreisbezeichnung *preis = nullptr;
};

// Shared ending of the texts for code and subcode. It starts with a space because it follows the
// closing quote.
const QString kVorgaben = QStringLiteral(" entspricht nicht den Vorgaben von RK7 (2-3 Zeichen, Großbuchstaben)");

} // namespace

TEST_F(Rk7Check, ACleanCatalogueHasNoTexts) {
    EXPECT_EQ(Check(), QStringList());
    QStringList texts;
    // The overload without an address throws here instead of checking the catalogue for no
    // address.
    EXPECT_THROW(root->FillRk7FehlerinfoToStrings(texts), EjxArgumentNilException);
}

TEST_F(Rk7Check, AddressTexts) {
    const QString n = preis->GetBezeichnung(1);
    struct Case {
        const char *Code, *SubCode, *SubName, *Name;
        QStringList Texts;
    };
    // An empty code brings two texts, one for the missing value and one for its form. Subcode and
    // subname are only required together: either one alone is reported. "A+B" passes as a code,
    // and the lower-case "x1" passes as a subcode while "x-1" does not.
    const Case cases[] = {
        {"ab", "", "", "H", {QStringLiteral("Herstellercode \"ab\"") + kVorgaben}},
        {"", "", "", "H", {QStringLiteral("Herstellercode fehlt"), QStringLiteral("Herstellercode \"\"") + kVorgaben}},
        {"A+B", "", "", "", {QStringLiteral("Herstellername fehlt")}},
        {"ABC", "", "Sub", "H",
         {QStringLiteral("Herstellersubcode fehlt"), QStringLiteral("Herstellersubcode\"\"") + kVorgaben}},
        {"ABC", "x-1", "", "H",
         {QStringLiteral("Herstellersubname fehlt"), QStringLiteral("Herstellersubcode\"x-1\"") + kVorgaben}},
        {"ABC", "x1", "Sub", "H", {}},
    };
    for (const Case &c : cases) {
        // All four fields are set in every round, so nothing is left over from the case before.
        // The last case is valid, which keeps address texts out of the expectations after the
        // loop.
        adresse->SetHerstellerCode(QString::fromUtf8(c.Code));
        adresse->SetHerstellerSubCode(QString::fromUtf8(c.SubCode));
        adresse->SetHerstellerSubname(QString::fromUtf8(c.SubName));
        adresse->SetHerstellername(QString::fromUtf8(c.Name));
        EXPECT_EQ(Check(), c.Texts) << c.Code << "/" << c.SubCode;
    }
    adresse->SetRk7BezeichnungNrAvailable(1, false);
    preis->SetWaehrungVK(QStringLiteral("eur"));
    preis->SetMatchingCountyGroupIds({});
    // The lists are compared whole, so the order counts too: currency, then country groups, then
    // the missing designation.
    EXPECT_EQ(Check(), QStringList({QStringLiteral("Währungskürzel von \"") + n +
                                        QStringLiteral("\" ist fehlerhaft (3 Buchstaben A-Z) > eur"),
                                    QStringLiteral("Zur Preisbezeichnung \"") + n +
                                        QStringLiteral("\" Wurden keine CountyGroups augewählt"),
                                    QStringLiteral("Zur Adresse wurde keine Bezeichnung für den Export gewählt")}));
    preis->SetWaehrungVK(QString());
    root->CountryGroupList().Items(0)->SetCountryCodesArray({});
    // Only group 1 exists, so of {1, 9} one id is matched.
    preis->SetMatchingCountyGroupIds({1, 9});
    EXPECT_EQ(preis->MatchingCountyGroupIdCount(), 1) << "unknown groups are not matched";
    const QString keineLaender = QStringLiteral("Zur CountryGroup \"EU\" Wurden keine Länderkürzel ausgewählt");
    // The text about the missing country codes comes both before and after the currency text;
    // equal texts are not merged.
    EXPECT_EQ(Check(), QStringList({keineLaender, QStringLiteral("Währungskürzel von \"") + n + QStringLiteral("\" fehlt"),
                                    keineLaender,
                                    QStringLiteral("Zur Adresse wurde keine Bezeichnung für den Export gewählt")}));
    root->CountryGroupList().ClearData(false);
    // startsWith compares the first list element only, so later texts do not matter here.
    EXPECT_TRUE(Check().startsWith(QStringLiteral("Es wurden keine Countrygroups angelegt")));
}

TEST_F(Rk7Check, LensAndCoatingTexts) {
    // 50 characters is the longest long designation that passes; 51 fails below. For the short and
    // the commercial designation only failing lengths, 16 and 101, are tried.
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("AB1"), QString(50, QLatin1Char('L')));
    EXPECT_EQ(Check(), QStringList());
    glas->SetEdvCode(2, QStringLiteral("ab1"));
    glas->SetBezeichnung(3, blkLang, QString(51, QLatin1Char('L')));
    glas->SetBezeichnung(3, blkKurz, QString(16, QLatin1Char('K')));
    glas->SetBezeichnungCommercial(4, QString(101, QLatin1Char('C')));
    // The new range has a diameter but no refraction ranges, which gives the last text expected
    // below.
    glas->LensRangeListRk7().AddLensRange()->SetDM(Tvsk6Durchmesser::Create(QStringLiteral("65")));
    // Numbers 2, 3 and 4 are checked although the address has only number 1 available. Each text
    // names the lens by its first code, AB1.
    EXPECT_EQ(Check(), QStringList({QStringLiteral("Glas: AB1 > Glascode 2 > \"ab1\" ist fehlerhaft"),
                                    QStringLiteral("Glas: AB1 > Bezeichnung lang 3 > \"") + QString(51, QLatin1Char('L')) +
                                        QStringLiteral("\" ist fehlerhaft"),
                                    QStringLiteral("Glas: AB1 > Bezeichnung kurz 3 > \"") + QString(16, QLatin1Char('K')) +
                                        QStringLiteral("\" ist fehlerhaft"),
                                    QStringLiteral("Glas: AB1 > Bezeichnung Commercial 4 > \"") +
                                        QString(101, QLatin1Char('C')) + QStringLiteral("\" ist fehlerhaft"),
                                    QStringLiteral("Glas: AB1 > Durchmesser 65 > Keine Refraktionsbereiche vorhanden")}));
    // The lens's own error information names invalid codes.
    QStringList info;
    // Only the invalid code is reported here; the overlong designations belong to the RK7 check
    // alone.
    glas->FillErrorInfoToStrings(info);
    EXPECT_EQ(info, QStringList{QStringLiteral("Der EDV-Code \"ab1\" ist ungültig")});

    // A lens not deliverable for the address is not checked.
    adresse->LieferbareGlaeserLokal().SetEdvCodeLieferbar(QStringLiteral("AB1"), false);
    // The lens keeps all its defects, so only the deliverable flag, set through code AB1, can have
    // removed the texts.
    QStringList texts = Check();
    EXPECT_TRUE(texts.filter(QStringLiteral("Glas:")).isEmpty());

    Tvsk6DataBeschichtung *b = root->Beschichtungsliste().Items(0);
    b->SetBezeichnungCommercial(2, QString(60, QLatin1Char('c')));
    // contains needs a whole equal text, whereas filter further down finds a part of one.
    texts = Check();
    EXPECT_TRUE(texts.contains(QStringLiteral("Zuschlag: ") + b->GetEDVCode(1) +
                               QStringLiteral(" > Bezeichnung Commerical 2 > Max 50 Zeichen > ") +
                               QString(60, QLatin1Char('c'))))
        << texts.join(QLatin1Char('\n')).toStdString();
    adresse->LieferbareBeschichtungenLokal().SetBeschichtungsEDVCodeLieferbar(b->GetEDVCode(1), false);
    EXPECT_TRUE(Check().filter(QStringLiteral("Zuschlag:")).isEmpty());
}

TEST_F(Rk7Check, AddressPriceDesignationsAndDesignationNumbers) {
    Tvsk6DataPreisbezeichnungsliste &liste = root->Preisbezeichnungsliste();
    Tvsk6DataPreisbezeichnung *zweite = liste.Items(1);
    EXPECT_EQ(adresse->Rk7PreisbezeichnungCount(), 1);
    // An unknown id and an id already in the list are both ignored without an exception, so the
    // list still holds one entry.
    adresse->Rk7PreisbezeichnungAddId(999);
    adresse->Rk7PreisbezeichnungAddId(preis->Id());
    EXPECT_EQ(adresse->Rk7PreisbezeichnungIdsAsArray(), QList<int>{preis->Id()});
    // The name is looked up without regard to case and stored as the designation it belongs to.
    adresse->Rk7PreisbezeichnungAddName(zweite->GetBezeichnung(1).toUpper());
    EXPECT_EQ(adresse->Rk7PreisbezeichnungObject(1), zweite);
    EXPECT_EQ(adresse->Rk7PreisbezeichnungName(1), zweite->GetBezeichnung(1));
    EXPECT_THROW(adresse->Rk7PreisbezeichnungId(2), EjxArgumentOutOfRangeException);
    // Appending straight to the array bypasses the duplicate check of AddId and gives preis,
    // zweite, preis. The delete must then remove both copies.
    adresse->Rk7PreisbezeichnungIdArray().append(preis->Id());
    adresse->Rk7PreisbezeichnungDeleteId(preis->Id());
    EXPECT_EQ(adresse->Rk7PreisbezeichnungIdsAsArray(), QList<int>{zweite->Id()}) << "duplicates go too";
    // The setter replaces the list, drops the unknown 999 and keeps the order of the rest.
    adresse->SetRk7PreisbezeichnungIdsAsArray({999, preis->Id(), zweite->Id()});
    EXPECT_EQ(adresse->Rk7PreisbezeichnungNamesAsArray(),
              QStringList({preis->GetBezeichnung(1), zweite->GetBezeichnung(1)}));
    adresse->SetRk7PreisbezeichnungObjectsAsArray({zweite});
    EXPECT_EQ(adresse->Rk7PreisbezeichnungObjectsAsArray(), std::vector<Tvsk6DataPreisbezeichnung *>{zweite});
    adresse->SetSf6PreisBezeichnungsObject(3, zweite);
    EXPECT_EQ(adresse->GetSf6PreisBezeichnungsObject(3), zweite);
    EXPECT_EQ(preis->BezeichnungPreisfeldTypAsArray(), QStringList({preis->GetBezeichnung(1), preis->PreisfeldtypString()}));

    Tvsk6DataBezeichnungsvorgaben &vorgaben = root->Bezeichnungsvorgaben();
    vorgaben.SetSprache(1, QStringLiteral("Deutsch"));
    // Emptying numbers 2 to 10 makes 2 the first free number for a new language.
    for (int nr = 2; nr <= 10; ++nr) vorgaben.SetSprache(nr, QString());
    // With false an unknown language gives 0 and nothing is stored; with true it is entered under
    // the first free number. A second request in other case finds number 2 again, and an empty
    // name gives 0 although empty numbers exist.
    EXPECT_EQ(vorgaben.BezeichungsIdFromSprache(QStringLiteral("Englisch"), false), 0);
    EXPECT_EQ(vorgaben.BezeichungsIdFromSprache(QStringLiteral("Englisch"), true), 2);
    EXPECT_EQ(vorgaben.GetSprache(2), QStringLiteral("Englisch"));
    EXPECT_EQ(vorgaben.BezeichungsIdFromSprache(QStringLiteral("englisch"), true), 2);
    EXPECT_EQ(vorgaben.BezeichungsIdFromSprache(QString(), true), 0);

    // Setting by names replaces the earlier choice, so number 1 is no longer available. The names
    // are returned in number order, 2 before 3, not in the order given.
    adresse->SetRk7BezeichnungNamesAsArray({vorgaben.GetBezeichnungsname(3).toLower(), vorgaben.GetBezeichnungsname(2)});
    EXPECT_EQ(adresse->Rk7BezeichnungNrAvailableCount(), 2);
    EXPECT_FALSE(adresse->GetRk7BezeichnungNrAvailable(1));
    EXPECT_EQ(adresse->Rk7BezeichnungNamesAsArray(),
              QStringList({vorgaben.GetBezeichnungsname(2), vorgaben.GetBezeichnungsname(3)}));
    EXPECT_EQ(adresse->Rk7BezeichnungNameSprachversionAsArray().front(), vorgaben.BezeichnungsnameSprache(2));
    // Numbers run from 1 to 10; 11 and 0 are the nearest values outside.
    EXPECT_THROW(adresse->GetRk7BezeichnungNrAvailable(11), Exception);
    EXPECT_THROW(adresse->SetRk7BezeichnungNrAvailableChecked(0, true), Exception);
}
