// Coatings: defaults and their XML, the generated surcharge designations,
// renaming across the catalogue, numbered codes, combinable features,
// custom order, load progress, bulk edit, attribute texts, special-price
// lenses and the XML round trip with every owned list.
#include "coatingfixture.h"

#include "foundation/convert.h"
#include "foundation/languagetables.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// Turns the top-level elements into a lookup by name. If a name occurs more than once, the last
// content wins.
std::map<QString, QString> ElementMap(const QString &aXml) {
    std::map<QString, QString> map;
    for (const auto &e : TopLevel(aXml)) map[e.first] = e.second;
    return map;
}

// The names of the elements that differ in content or presence.
QStringList ChangedElements(const QString &aBefore, const QString &aAfter) {
    // Works in two passes: the first finds elements that vanished or changed, the second those
    // that are new. Within each pass the names come out in alphabetical order.
    const auto before = ElementMap(aBefore);
    const auto after = ElementMap(aAfter);
    QStringList names;
    for (const auto &[name, value] : before)
        if (!after.count(name) || after.at(name) != value) names << name;
    for (const auto &[name, value] : after)
        if (!before.count(name)) names << name;
    return names;
}

// Blanks the numbers in LOID elements so that two saves can be compared on everything else. The
// element itself stays, so a missing one still shows as a difference.
QString WithoutLoid(const QByteArray &aXml) {
    QString text = QString::fromLatin1(aXml);
    text.replace(QRegularExpression(QStringLiteral("<LOID>\\d+</LOID>")), QStringLiteral("<LOID></LOID>"));
    return text;
}

} // namespace

// Fixes what a fresh coating answers and which elements it writes. A changed default, or an
// element that is newly written or left out, shows up here first.
TEST_F(CoatingCatalogue, ANewCoatingHasItsDefaultsAndWritesOnlyTheAlwaysWrittenValues) {
    Tvsk6DataBeschichtung *b = Liste().AddBeschichtung();
    EXPECT_TRUE(b->GetEDVCode(1).isEmpty());
    EXPECT_DOUBLE_EQ(b->sphVon(), -99.99);
    EXPECT_DOUBLE_EQ(b->sphbis(), 99.99);
    EXPECT_EQ(b->DMVon(), 0);
    EXPECT_EQ(b->DMBis(), 99);
    EXPECT_EQ(b->EditorListenFarbe(), clWhite);
    EXPECT_TRUE(b->Sf6ImportSpHTorEgal());
    EXPECT_TRUE(b->Sf6ImportEinMehrEgal());
    EXPECT_TRUE(b->Sf6ImportMaterialSet().IsEmpty());

    const QString xml = b->XmlAsString();
    // Compares a list and not a set, so the order of the elements is checked along with their
    // presence.
    EXPECT_EQ(TopNames(xml), Strs({"ED",    "OID",   "GFKF",   "LA",   "LB",   "ME",   "ET",   "FA",   "HA",   "CL",
                                 "ER",    "ADU",   "AD",     "AF",   "BF",   "Vers", "Stvo", "FK",   "FKB",  "UVK",
                                 "UVA",   "UVB",   "SphVon", "SphBis", "DMVon", "DMBis", "CSNR", "EMEG", "STEG", "EGB",
                                 "LIFA",  "SOPR",  "DFL",    "DINFO", "BPL",  "FZU",  "OROP", "OOIDS", "OGIDS", "PGML"}));
    const auto e = ElementMap(xml);
    // The two date elements are written even without a date, with empty content.
    EXPECT_EQ(e.at(QStringLiteral("LA")), QString());
    EXPECT_EQ(e.at(QStringLiteral("LB")), QString());
    EXPECT_EQ(e.at(QStringLiteral("Vers")), QStringLiteral("0"));
    EXPECT_EQ(e.at(QStringLiteral("SphVon")), QStringLiteral("-99.99"));
    EXPECT_EQ(e.at(QStringLiteral("DMBis")), QStringLiteral("99"));
    // 16777215 is hexadecimal FFFFFF, the white that EditorListenFarbe answered above, written as
    // a decimal number.
    EXPECT_EQ(e.at(QStringLiteral("LIFA")), QStringLiteral("16777215"));

    // The owned parts are made (and numbered) in their fixed order: option
    // groups, the order options, the formula assignment, then the info texts.
    const std::vector<qint64> ids{b->OptionGroupIds().ObjectID(), b->OrderOptionsSf6().ObjectID(),
                                  b->OrderOptionsRK7().ObjectID(), b->OrderOptionRanges().ObjectID(),
                                  b->FormelZuweisung().ObjectID(), b->Info().ObjectID()};
    // The parts get their ids after the coating itself.
    EXPECT_GT(ids.front(), b->ObjectID());
    // is_sorted lets equal neighbours pass, so adjacent_find is needed as well; together they
    // demand strictly rising ids.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()) && std::adjacent_find(ids.begin(), ids.end()) == ids.end());
}

// The codes Z1 to Z3 and P1 to P6 belong to coatings the catalogue already holds. Their texts are
// worked out from the limits set here instead of being stored, so changing a limit changes the
// names.
TEST_F(CoatingCatalogue, SurchargesAnswerDesignationsAndBonusFromTheGroupTable) {
    Tvsk6DataPrismenCylinder &pc = root->PrismenCylinder();
    // Prism limits 1 to 5 give "bis 1" to "bis 5"; P6 covers whatever lies above the last limit.
    pc.SetPG1(1), pc.SetPG2(2), pc.SetPG3(3), pc.SetPG4(4), pc.SetPG5(5);
    // The cylinder base of 2 and the limits 4 and 6 form the ranges: Z1 is over 2 up to 4, Z2 over
    // 4 up to 6, Z3 over 6.
    pc.SetZB(2), pc.SetZG1(4), pc.SetZG2(6);
    // Set for prisms alone, so the P rows have to answer yes and the Z rows no.
    pc.SetPrismaIsBonusfaehig(true);
    const struct {
        const char *Code, *Lang, *Kurz;
    } rows[] = {
        {"Z1", "Zylinder über 2 bis 4 dpt", "Zyl bis 4"}, {"Z2", "Zylinder über 4 bis 6 dpt", "Zyl bis 6"},
        {"Z3", "Zylinder über 6 dpt", "Zyl über 6"},       {"P1", "Prisma bis 1 cm/m", "Pri bis 1"},
        {"P2", "Prisma bis 2 cm/m", "Pri bis 2"},         {"P3", "Prisma bis 3 cm/m", "Pri bis 3"},
        {"P4", "Prisma bis 4 cm/m", "Pri bis 4"},         {"P5", "Prisma bis 5 cm/m", "Pri bis 5"},
        {"P6", "Prisma über 5 cm/m", "Pri über 5"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Code);
        const Tvsk6DataBeschichtung *b = Liste().BeschichtungsObjectByEdvCode(QString::fromUtf8(row.Code), 1);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetBezeichnung(1, blkLang), QString::fromUtf8(row.Lang));
        // The generated text is the same for number 7 as for number 1, while number 11 is out of
        // range and gives nothing.
        EXPECT_EQ(b->GetBezeichnung(7, blkKurz), QString::fromUtf8(row.Kurz));
        EXPECT_TRUE(b->GetBezeichnung(11, blkLang).isEmpty());
        EXPECT_EQ(b->BeschichtungsTyp(), btPrismaCylinder);
        EXPECT_EQ(b->GetBonusfaehig(), row.Code[0] == 'P' ? bfJa : bfNein);
    }
    // A lower-case code is a surcharge too; its designations cannot be set.
    Tvsk6DataBeschichtung *p3 = AddCoating(QStringLiteral("p3"), QStringLiteral("Eigener Name"));
    EXPECT_EQ(p3->GetBezeichnung(5, blkKurz), QStringLiteral("Pri bis 3"));
    EXPECT_TRUE(p3->IsPrisma());
    EXPECT_EQ(p3->BonusfaehigStr(false), vsk6OptionBonusfaehigNameFromTyp(bfJa));
    // The generated text also goes into the XML, here under number 3, in place of the name given
    // to AddCoating.
    EXPECT_EQ(ElementMap(p3->XmlAsString()).at(QStringLiteral("B3")), QStringLiteral("Prisma bis 3 cm/m"));
    // The XML holds the position in the enum's table, so the expected value is looked up there
    // instead of being written as a fixed number.
    EXPECT_EQ(ElementMap(p3->XmlAsString()).at(QStringLiteral("BF")), QString::number(Vsk6EnumTable<Tvsk6OptionBonusfaehig>().IndexFromTyp(bfJa)));
    // An anti-reflection or colour kind comes first.
    p3->SetEntspiegelung(eteinfachEt);
    EXPECT_EQ(p3->BeschichtungsTyp(), btEt);
    // The single kind has to pick one, the set keeps both: nothing of the surcharge is lost when
    // the anti-reflection kind takes precedence.
    EXPECT_EQ(p3->BeschichtungsTypSet(), Tvsk6BeschichtungsTypSet({btEt, btPrismaCylinder}));
    // Without root nothing is generated.
    auto frei = TCustomVskxObject::Create<Tvsk6DataBeschichtung>(nullptr, nullptr, false);
    frei->SetEDVCodeNoKombichange(QStringLiteral("P1"));
    EXPECT_TRUE(frei->GetBezeichnung(1, blkLang).isEmpty());
}

// Kinds follow from the attributes: none gives the catch-all kind, and anti-reflection beats
// colour in the single answer while the set names both.
TEST_F(CoatingCatalogue, KindOfOrdinaryCoatings) {
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("X"));
    EXPECT_EQ(b->BeschichtungsTyp(), BtSonstiges);
    EXPECT_EQ(b->BeschichtungsTypSet(), Tvsk6BeschichtungsTypSet({BtSonstiges}));
    b->SetFarbe(faFarbe);
    b->SetEntspiegelung(etSuperET);
    EXPECT_EQ(b->BeschichtungsTyp(), btEt);
    EXPECT_EQ(b->BeschichtungsTypSet(), Tvsk6BeschichtungsTypSet({btEt, btFarbe}));
    // The colour attribute alone does not spoil the strict question; an entry in the tint list
    // below does.
    EXPECT_TRUE(b->IsEt(true));
    AddTint(b, QStringLiteral("1"), QStringLiteral("Braun"));
    EXPECT_FALSE(b->IsEt(true));
    // With false the tints are not looked at.
    EXPECT_TRUE(b->IsEt(false));
}

// Code 1 is the key by which other objects refer to a coating. The test plants the code in five
// places, renames the coating and expects all of them to follow, then goes through the cases in
// which nothing may be renamed.
TEST_F(CoatingCatalogue, RenamingCode1ReachesEveryReference) {
    Tvsk6DataBeschichtung *ar = AddCoating(QStringLiteral("AR1"));
    Tvsk6DataProduktgruppe *pg = root->ProduktgruppenListe().AddProduktgruppe();
    // Each of the three sets stores the code as not deliverable, which makes the stored text
    // visible from outside.
    pg->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar(QStringLiteral("AR1"), false);
    Tvsk6DataExportgruppe *eg = root->ExportgruppenListe().AddExportgruppe();
    eg->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar(QStringLiteral("AR1"), false);
    Tvsk6DataAdresse *adresse = root->Adressliste().AddAdresse();
    adresse->LieferbareBeschichtungenLokal().SetBeschichtungsEDVCodeLieferbar(QStringLiteral("AR1"), false);
    Tvsk6DataBeschichtung *other = AddCoating(QStringLiteral("HC"));
    Tvsk6DataFormelLokalBeschichtung &formel = other->BeschichtungsPreisListe().AddBeschichtungspreis()->LokaleFormel();
    // Written in lower case on purpose: the rename has to find the reference regardless of case.
    formel.SetQuelleBeschichtungEDV(QStringLiteral("ar1"));
    TvskXDataOptionPriceGroupMatching *matching = AddMatching(other, {emSilikat});
    matching->Optioncodes().Add(QStringLiteral("AR1"));

    // Answers, in the order product group, export group, address, whether the code is excluded
    // there.
    const auto excluded = [&](const QString &aCode) {
        return QList<bool>{!pg->LieferbareBeschichtungen().IsBeschichtungsEdvCodeLieferbar(aCode),
                           !eg->LieferbareBeschichtungen().IsBeschichtungsEdvCodeLieferbar(aCode),
                           !adresse->LieferbareBeschichtungenLokal().IsBeschichtungsEdvCodeLieferbar(aCode)};
    };
    ar->SetEdvCode(1, QStringLiteral("AR2"));
    EXPECT_EQ(excluded(QStringLiteral("AR2")), QList<bool>({true, true, true}));
    // The old code must be free again: the entries are moved, not copied.
    EXPECT_EQ(excluded(QStringLiteral("AR1")), QList<bool>({false, false, false}));
    EXPECT_EQ(formel.QuelleBeschichtungEDV(), QStringLiteral("AR2"));
    EXPECT_EQ(matching->Optioncodes().ToStringArray(), Strs({"AR2"}));

    // A change of case only renames nothing but is stored.
    ar->SetEdvCode(1, QStringLiteral("ar2"));
    EXPECT_EQ(ar->GetEDVCode(1), QStringLiteral("ar2"));
    // Asked with capitals although the coating is now "ar2", since these sets ignore case.
    EXPECT_EQ(excluded(QStringLiteral("AR2")), QList<bool>({true, true, true}));
    // Without renaming, and codes other than 1.
    ar->SetEDVCodeNoKombichange(QStringLiteral("AR3"));
    ar->SetEdvCode(2, QStringLiteral("AR4"));
    // The coating is now AR3, yet the sets still say AR2: this setter leaves references alone, and
    // so does a change of code 2.
    EXPECT_EQ(excluded(QStringLiteral("AR2")), QList<bool>({true, true, true}));
    // A first code renames nothing.
    Tvsk6DataBeschichtung *neu = Liste().AddBeschichtung();
    // There was no earlier code that could be replaced, so taking a code already in use leaves the
    // sets as they are.
    neu->SetEdvCode(1, QStringLiteral("AR2"));
    EXPECT_EQ(excluded(QStringLiteral("AR2")), QList<bool>({true, true, true}));

    // Removing a coating takes its code out of the sets; a formula keeps its source.
    ar->SetEDVCodeNoKombichange(QStringLiteral("AR2"));
    // Nine surcharges stand at 0 to 8, so the first added coating had index 9.
    EXPECT_EQ(Liste().Remove(ar), 9);
    // HC moved up from 10 to 9 and the newest coating from 11 to 10.
    EXPECT_EQ(Liste().IndexByObject(neu), 10);
    // The entries go even though another coating still carries the same code.
    EXPECT_EQ(excluded(QStringLiteral("AR2")), QList<bool>({false, false, false}));
    EXPECT_EQ(formel.QuelleBeschichtungEDV(), QStringLiteral("AR2"));
}

// Covers the fallback among numbered codes and names, and the fixed-width column that the code
// gets in front of a designation.
TEST_F(CoatingCatalogue, NumberedCodesFallBackAndPadForDisplay) {
    Tvsk6DataBeschichtung *b = Liste().AddBeschichtung();
    EXPECT_TRUE(b->EdvCode123(7, TBezeichnung123Order::NextLowerAvialable).isEmpty());
    b->SetEdvCode(1, QStringLiteral("C1"));
    // Number 7 is empty, so the search goes down to the nearest filled one: code 1 here, and code
    // 3 as soon as it is set.
    EXPECT_EQ(b->EdvCode123(7, TBezeichnung123Order::NextLowerAvialable), QStringLiteral("C1"));
    b->SetEdvCode(3, QStringLiteral("C3"));
    EXPECT_EQ(b->EdvCode123(7, TBezeichnung123Order::NextLowerAvialable), QStringLiteral("C3"));
    // This order goes straight to number 1, even when a nearer number is filled.
    EXPECT_EQ(b->EdvCode123(7, TBezeichnung123Order::No1), QStringLiteral("C1"));
    EXPECT_TRUE(b->GetEDVCode(11).isEmpty());
    // A write to a number out of range has to be tolerated, just like the read above.
    b->SetEdvCode(11, QStringLiteral("X"));
    b->SetGruppenBezeichnung(2, QStringLiteral("Gruppe"));
    EXPECT_EQ(b->GruppenBezeichnung123(4, TBezeichnung123Order::NextLowerAvialable), QStringLiteral("Gruppe"));
    EXPECT_TRUE(b->GetGruppenBezeichnung(0).isEmpty());

    b->SetBezeichnung(1, blkLang, QStringLiteral("Super"));
    b->SetEdvCode(1, QStringLiteral("ABCDEFGH"));
    // The code column is six characters wide by default: a longer code is cut, a shorter one is
    // padded.
    EXPECT_EQ(b->EdvCodeBezeichnung(1), QStringLiteral("ABCDEF Super"));
    b->SetEdvCode(1, QStringLiteral("AB"));
    // Four blanks fill "AB" up to six characters, and the separator adds the fifth.
    EXPECT_EQ(b->EdvCodeBezeichnung(1), QStringLiteral("AB     Super"));
    // At width 3 one blank is added to "AB", followed by the given separator with its own blanks.
    EXPECT_EQ(b->EdvCodeBezeichnung(1, 3, QStringLiteral(" - ")), QStringLiteral("AB  - Super"));
    // The variant without a width neither pads nor cuts.
    EXPECT_EQ(b->EdvCodeBezeichnung(1, QStringLiteral("|")), QStringLiteral("AB|Super"));
}

// Two tables of setters drive the test. A feature in the first may occur on one partner but not on
// both; one in the second may occur on both. A new exclusive feature needs a row in the first
// table.
TEST_F(CoatingCatalogue, TwoCoatingsAreDeliverableTogetherUnlessBothHaveAnExclusiveFeature) {
    using Set = std::function<void(Tvsk6DataBeschichtung &)>;
    const Set exklusiv[] = {
        [](auto &b) { b.SetEntspiegelung(eteinfachEt); }, [](auto &b) { b.SetPhototrop(true); },
        [](auto &b) { b.SetHart(hasHart); },              [](auto &b) { b.SetClean(clsClean); },
        [](auto &b) { b.SetUV(true); },                   [](auto &b) { b.SetVerspiegelung(true); },
        [](auto &b) { b.SetAbweichendeDurchbiegung(true); }, [](auto &b) { b.SetAbweichendeAddition(true); },
        [](auto &b) { b.SetWirkungAusserhalbLieferbereich(true); }, [](auto &b) { b.SetDezentration(true); },
        [](auto &b) { b.SetPrismatischerHoehenausgleich(true); }, [](auto &b) { b.SetMattieren(true); },
        [](auto &b) { b.SetBeschichtungEntfernen(true); }, [](auto &b) { b.SetBiTorischeGlaeser(true); },
        [](auto &b) { b.SetPolarisierend(true); },        [](auto &b) { b.SetKontraststeigernd(true); },
        [](auto &b) { b.SetWellenfrontoptimierung(true); }, [](auto &b) { b.SetBranding(true); },
        [](auto &b) { b.SetBlaulichtfilter(true); },      [](auto &b) { b.SetAussenTorischeGlaeser(true); },
    };
    // Features with several possible kinds: even the same kind on both partners does not exclude
    // the pair.
    const Set frei[] = {
        [](auto &b) { b.SetFarbe(faFarbe); }, [](auto &b) { b.SetAbweichendeDicke(adiDickenreduktion); },
        [](auto &b) { b.SetAbweichendeForm(afAbgeschnitten); }, [](auto &b) { b.SetAbweichendeDurchmesser(aduKleiner); },
        [](auto &b) { b.SetEndrandung(erGetracteForm); },
    };
    for (size_t i = 0; i < std::size(exklusiv); ++i) {
        SCOPED_TRACE(i);
        // Fresh coatings for each row, because features set in earlier rows would decide the
        // answer. That the codes A and B pile up in the list does not matter here.
        Tvsk6DataBeschichtung *a = AddCoating(QStringLiteral("A"));
        Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("B"));
        exklusiv[i](*a);
        // One partner having the feature is fine; the refusal comes when the second gets it as
        // well.
        EXPECT_TRUE(a->ZusammenLieferbar(b));
        exklusiv[i](*b);
        EXPECT_FALSE(a->ZusammenLieferbar(b));
        // The answer must not depend on which of the two is asked.
        EXPECT_FALSE(b->ZusammenLieferbar(a));
    }
    for (size_t i = 0; i < std::size(frei); ++i) {
        SCOPED_TRACE(i);
        Tvsk6DataBeschichtung *a = AddCoating(QStringLiteral("A"));
        Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("B"));
        frei[i](*a);
        frei[i](*b);
        EXPECT_TRUE(a->ZusammenLieferbar(b));
    }
}

// Custom numbers form a gapless sequence, separate from the position in the list: giving one
// coating a number moves the others aside.
TEST_F(CoatingCatalogue, SettingACustomNumberRenumbersTheList) {
    // Takes the surcharges out as well, so that the three coatings can have the numbers 0 to 2 to
    // themselves.
    Liste().ClearData(false);
    Tvsk6DataBeschichtung *a = AddCoating(QStringLiteral("A"));
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("B"));
    Tvsk6DataBeschichtung *c = AddCoating(QStringLiteral("C"));
    a->SetCustomSortOrderId(0);
    b->SetCustomSortOrderId(1);
    c->SetCustomSortOrderId(2);
    EXPECT_EQ(QList<int>({a->CustomSortOrderId(), b->CustomSortOrderId(), c->CustomSortOrderId()}), QList<int>({0, 1, 2}));
    // C takes 0, so A moves from 0 to 1 and B from 1 to 2.
    c->SetCustomSortOrderId(0);
    EXPECT_EQ(QList<int>({a->CustomSortOrderId(), b->CustomSortOrderId(), c->CustomSortOrderId()}), QList<int>({1, 2, 0}));
    QStringList codes;
    Liste().AlleBeschichtungsEdvCodesToStringsCustomOrder(codes);
    EXPECT_EQ(codes, Strs({"C", "A", "B"}));
    const QStringList vorlage = Strs({"b", "c"});
    // The second argument selects and does not sort: "b", "c" lets these two through regardless of
    // case, but C still comes first by its custom number.
    Liste().AlleBeschichtungsEdvCodesToStringsCustomOrder(codes, &vorlage);
    EXPECT_EQ(codes, Strs({"C", "B"}));
    // The list itself was not reordered.
    EXPECT_EQ(AllCodes(), Strs({"A", "B", "C"}));
}

// Loads five small coatings from XML and collects the messages sent on the way.
TEST_F(CoatingCatalogue, ReadingALongDesignationReportsTheLoadProgress) {
    QStringList progress;
    root->SetOnVsk6Infostring([&](Tvsk6Dataobject *, const QString &aText) { progress << aText; });
    QByteArray xml = "<DBL>";
    // The second code stands before the second designation, so it is already known when the
    // designation is read and can appear in the message.
    for (int i = 1; i <= 5; ++i)
        xml += "<BESCH><EDV1>C" + QByteArray::number(i) + "</EDV1><EDV2>X" + QByteArray::number(i) +
               "</EDV2><B2>Zwei " + QByteArray::number(i) + "</B2></BESCH>";
    xml += "</DBL>";
    Liste().LoadFromXMLStream(xml);
    // One message per coating: the code elements cause none of their own.
    ASSERT_EQ(progress.size(), 5);
    // Names the second code, X5 and not C5, then the designation just read and the running count.
    EXPECT_EQ(progress.back(), QStringLiteral("Laden von X5  Zwei 5   (5)"));
}

namespace {

// Ties an XML element to the one flag whose field is expected to change it.
struct TBulkRow {
    const char *Element;
    std::function<void(TvskxBeschichtungBulkEditData &)> Flag;
};

// Every value of the record differs from a new coating's; no flag is set.
TvskxBeschichtungBulkEditData AllValuesSet() {
    TvskxBeschichtungBulkEditData d;
    d.GueltigFuerKatalogFormat.Value = kfRk7;
    d.LieferbarAb.Value = EncodeDate(2024, 1, 2);
    d.LieferbarBis.Value = EncodeDate(2025, 3, 4);
    d.EditorFarbe.Value = clRed;
    d.MarkeEco.Value = mgEco;
    d.Entspiegelung.Value = etSuperET;
    d.Farbe.Value = faFilter;
    // Does not fit into one byte: 260 is 256 + 4, so the coating ends up with 4, as checked
    // further down.
    d.Filterkategorie.Value = 260;
    d.FilterkategorieBelichtet.Value = 3;
    d.UVKante.Value = 380;
    d.UVA.Value = 12.5;
    d.UVB.Value = 7.25;
    d.StvEinschraenkung.Value = Tvsk6Strasseneinschraenkung(1);
    d.sphVon.Value = -6;
    d.sphbis.Value = 4;
    d.DMVon.Value = 60;
    d.DMBis.Value = 75;
    // Goes through pointers because the fields are members of the record; copies in the list would
    // leave the record unchanged.
    for (TjxBulkEditDataBoolean *b :
         {&d.Onlinebestellung, &d.Phototrop, &d.UV, &d.Verspiegelung, &d.AbweichendeDurchbiegung, &d.AbweichendeAddition,
          &d.WirkungAusserhalbLieferbereich, &d.Dezentration, &d.PrismatischerHoehenausgleich, &d.Mattieren,
          &d.BeschichtungEntfernen, &d.BiTorischeGlaeser, &d.AussenTorischeGlaeser, &d.Versicherung, &d.Polarisierend,
          &d.Kontraststeigernd, &d.Wellenfrontoptimierung, &d.Branding, &d.Blaulichtfilter})
        b->Value = true;
    d.AbweichendeDurchmesser.Value = aduGroesser;
    d.AbweichendeDicke.Value = adiAbweichendeDicke;
    d.AbweichendeForm.Value = afOvalStattRund;
    d.Endrandung.Value = erInGegebeneFassung;
    d.Bonusfaehig.Value = bfJa;
    d.Clean.Value = clsSuperclean;
    d.Einzelglasbestellung.Value = eboVomGlasUebernehmen;
    d.Hart.Value = hasSuperHart;
    return d;
}

// Builds a row whose lambda raises the flag of one field. The macro is needed because a member
// name cannot be passed as a value, and it is undefined again right after the table.
#define BULK_ROW(Element, Field) TBulkRow{Element, [](TvskxBeschichtungBulkEditData &d) { d.Field.DoChange = true; }}

// The link between bulk fields and XML elements. A further field needs a row here and a value in
// AllValuesSet that differs from the default; with an equal value, raising the flag would change
// nothing and the row would fail.
const TBulkRow kBulkRows[] = {
    BULK_ROW("GFKF", GueltigFuerKatalogFormat), BULK_ROW("LA", LieferbarAb), BULK_ROW("LB", LieferbarBis),
    BULK_ROW("LIFA", EditorFarbe), BULK_ROW("ME", MarkeEco), BULK_ROW("ET", Entspiegelung), BULK_ROW("FA", Farbe),
    BULK_ROW("FK", Filterkategorie), BULK_ROW("FKB", FilterkategorieBelichtet), BULK_ROW("UVK", UVKante),
    BULK_ROW("UVA", UVA), BULK_ROW("UVB", UVB), BULK_ROW("Stvo", StvEinschraenkung), BULK_ROW("SphVon", sphVon),
    BULK_ROW("SphBis", sphbis), BULK_ROW("DMVon", DMVon), BULK_ROW("DMBis", DMBis),
    BULK_ROW("OLB", Onlinebestellung), BULK_ROW("PH", Phototrop), BULK_ROW("UV", UV), BULK_ROW("VS", Verspiegelung),
    BULK_ROW("ADB", AbweichendeDurchbiegung), BULK_ROW("AAD", AbweichendeAddition),
    BULK_ROW("WAL", WirkungAusserhalbLieferbereich), BULK_ROW("DEZ", Dezentration),
    BULK_ROW("PRH", PrismatischerHoehenausgleich), BULK_ROW("MATT", Mattieren), BULK_ROW("BENT", BeschichtungEntfernen),
    BULK_ROW("BTOR", BiTorischeGlaeser), BULK_ROW("ATOR", AussenTorischeGlaeser), BULK_ROW("Vers", Versicherung),
    BULK_ROW("BPOL", Polarisierend), BULK_ROW("BKTS", Kontraststeigernd), BULK_ROW("BWFO", Wellenfrontoptimierung),
    BULK_ROW("BBRA", Branding), BULK_ROW("BBLA", Blaulichtfilter), BULK_ROW("ADU", AbweichendeDurchmesser),
    BULK_ROW("AD", AbweichendeDicke), BULK_ROW("AF", AbweichendeForm), BULK_ROW("ER", Endrandung),
    BULK_ROW("BF", Bonusfaehig), BULK_ROW("CL", Clean), BULK_ROW("EGB", Einzelglasbestellung), BULK_ROW("HA", Hart),
};

#undef BULK_ROW

} // namespace

// Each row raises one flag while every value is filled in. A field that ignored its flag, or wrote
// to a neighbour, would therefore appear as an extra changed element.
TEST_F(CoatingCatalogue, ABulkEditChangesExactlyTheFieldsItsFlagsName) {
    for (const TBulkRow &row : kBulkRows) {
        SCOPED_TRACE(row.Element);
        Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("BE"));
        // Taken after the coating got its code, so that setting the code does not count as a
        // change.
        const QString before = b->XmlAsString();
        TvskxBeschichtungBulkEditData data = AllValuesSet();
        row.Flag(data);
        b->AssignBulkEditData(data);
        EXPECT_EQ(ChangedElements(before, b->XmlAsString()), QStringList{QString::fromLatin1(row.Element)});
        // The next row starts with a new coating under the same code, untouched by this row's
        // change.
        Liste().Remove(b);
    }
    // No flag: nothing changes; the low byte of the filter category.
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("BE"));
    const QString before = b->XmlAsString();
    b->AssignBulkEditData(AllValuesSet());
    EXPECT_EQ(b->XmlAsString(), before);
    TvskxBeschichtungBulkEditData data = AllValuesSet();
    // The record now has one raised flag and is applied to two coatings at once through the list
    // version.
    data.Filterkategorie.DoChange = true;
    Tvsk6DataBeschichtung *c = AddCoating(QStringLiteral("BF"));
    AssignBulkEditData(Tvsk6DataBeschichtungSimpleList{b, c}, data);
    // 260 loses its high byte: 260 - 256 = 4.
    EXPECT_EQ(b->Filterkategorie(), 4);
    EXPECT_EQ(c->Filterkategorie(), 4);
    // An empty list is accepted and does nothing.
    AssignBulkEditData(Tvsk6DataBeschichtungSimpleList{}, AllValuesSet());
    // The codes come back in the order of the given list, not sorted.
    EXPECT_EQ(GlasCodesAsArray({AddLens(QStringLiteral("G2"), emSilikat), AddLens(QStringLiteral("G1"), emSilikat)}),
              Strs({"G2", "G1"}));
    // A surcharge keeps answering its bonus from the group table.
    Tvsk6DataBeschichtung *p1 = Liste().BeschichtungsObjectByEdvCode(QStringLiteral("P1"), 1);
    data.Bonusfaehig.DoChange = true;
    p1->AssignBulkEditData(data);
    // The record says yes, but the group table was not set to allow a bonus for prisms, and for P1
    // the table decides.
    EXPECT_EQ(p1->GetBonusfaehig(), bfNein);
    // Clear: every flag off, white, the catalogue format for both.
    data.Clear();
    EXPECT_FALSE(data.Bonusfaehig.DoChange);
    // Clearing resets the values too, not just the flags; the colour goes back to the white of a
    // new coating.
    EXPECT_EQ(data.EditorFarbe.Value, clWhite);
    EXPECT_EQ(data.GueltigFuerKatalogFormat.Value, kfRk7Sf6);
    EXPECT_EQ(data.Filterkategorie.Value, 0);
}

// First the yes/no attributes through a table, then the numbers, dates and enum texts with their
// formats.
TEST_F(CoatingCatalogue, AttributeTexts) {
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("T"));
    using Str = QString (Tvsk6DataBeschichtung::*)(bool) const;
    const struct {
        std::function<void(Tvsk6DataBeschichtung &)> Set;
        Str Text;
        const char *Label;
    } rows[] = {
        {[](auto &x) { x.SetAbweichendeAddition(true); }, &Tvsk6DataBeschichtung::AbweichendeAdditionStr, "abweichende Addition"},
        {[](auto &x) { x.SetAbweichendeDurchbiegung(true); }, &Tvsk6DataBeschichtung::AbweichendeDurchbiegungStr,
         "abweichende Durchbiegung"},
        {[](auto &x) { x.SetAussenTorischeGlaeser(true); }, &Tvsk6DataBeschichtung::AussenTorischeGlaeserStr,
         "aussentorische Gläser"},
        {[](auto &x) { x.SetBeschichtungEntfernen(true); }, &Tvsk6DataBeschichtung::BeschichtungEntfernenStr,
         "Beschichtung entfernen"},
        {[](auto &x) { x.SetBiTorischeGlaeser(true); }, &Tvsk6DataBeschichtung::BiTorischeGlaeserStr, "Bi-Torische Gläser"},
        {[](auto &x) { x.SetDezentration(true); }, &Tvsk6DataBeschichtung::DezentrationStr, "Dezentration"},
        {[](auto &x) { x.SetKontraststeigernd(true); }, &Tvsk6DataBeschichtung::KontraststeigerndStr, "Kontraststeigernd"},
        {[](auto &x) { x.SetMattieren(true); }, &Tvsk6DataBeschichtung::MattierenStr, "Mattieren"},
        {[](auto &x) { x.SetOnlinebestellung(true); }, &Tvsk6DataBeschichtung::OnlinebestellungStr, "Onlinebestellung"},
        {[](auto &x) { x.SetPhototrop(true); }, &Tvsk6DataBeschichtung::PhototropStr, "Phototrop"},
        {[](auto &x) { x.SetPolarisierend(true); }, &Tvsk6DataBeschichtung::PolarisierendStr, "Polarisierend"},
        {[](auto &x) { x.SetPrismatischerHoehenausgleich(true); },
         &Tvsk6DataBeschichtung::PrismatischerHoehenausgleichStr, "prismatischer Höhenausgleich"},
        {[](auto &x) { x.SetUV(true); }, &Tvsk6DataBeschichtung::UVStr, "UV"},
        {[](auto &x) { x.SetVersicherung(true); }, &Tvsk6DataBeschichtung::VersicherungStr, "Versicherung"},
        {[](auto &x) { x.SetVerspiegelung(true); }, &Tvsk6DataBeschichtung::VerspiegelungStr, "Verspiegelung"},
        {[](auto &x) { x.SetWirkungAusserhalbLieferbereich(true); },
         &Tvsk6DataBeschichtung::WirkungAusserhalbLieferbereichStr, "Wirkung ausserhalb des Lieferbereichs"},
        {[](auto &x) { x.SetWellenfrontoptimierung(true); }, &Tvsk6DataBeschichtung::WellenfrontOptimierungStr,
         "Wellenfrontoptimierung"},
        {[](auto &x) { x.SetBlaulichtfilter(true); }, &Tvsk6DataBeschichtung::BlaulichtfilterStr, "Blaulichtfilter"},
        {[](auto &x) { x.SetBranding(true); }, &Tvsk6DataBeschichtung::BrandingStr, "Branding"},
    };
    // The same coating serves all rows and collects attributes. The check for an empty text before
    // Set therefore also proves that earlier attributes do not spill into this one.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Label);
        EXPECT_TRUE((b->*row.Text)(false).isEmpty());
        // With true the answer is the yes/no word, so it is not empty even when the attribute is
        // off.
        EXPECT_EQ((b->*row.Text)(true), BoolToJaNein(false));
        row.Set(*b);
        EXPECT_EQ((b->*row.Text)(false), QString::fromUtf8(row.Label));
        EXPECT_EQ((b->*row.Text)(true), BoolToJaNein(true));
    }
    EXPECT_EQ(b->SphVonStr(true), QStringLiteral("-99.99dpt"));
    // Powers carry their sign, so a plus is written out; the diameters below have neither sign nor
    // decimals.
    EXPECT_EQ(b->SphbisStr(true), QStringLiteral("+99.99dpt"));
    EXPECT_EQ(b->SphbisStr(false), QStringLiteral("+99.99"));
    EXPECT_EQ(b->DMbisStr(true), QStringLiteral("99mm"));
    EXPECT_EQ(b->DMVonStr(false), QStringLiteral("0"));
    b->SetUVA(12.5);
    b->SetUVKante(380.4);
    b->SetFilterkategorieBelichtet(3);
    EXPECT_EQ(b->UVAStr(true), QStringLiteral("12.50%"));
    EXPECT_EQ(b->UVBStr(false), QStringLiteral("0.00"));
    // The edge is shown without decimals, 380.4 becoming 380, whereas the percentages keep two.
    EXPECT_EQ(b->UVKanteStr(true), QStringLiteral("380nm"));
    EXPECT_EQ(b->FilterkategorieBelichtetStr(), QStringLiteral("3"));
    // Without dates the text still names both ends, with a word for each open one.
    EXPECT_EQ(b->LieferbarAbBisStr(), QStringLiteral("sofort - ohne Begrenzung"));
    b->SetLieferbarAb(EncodeDate(2024, 3, 1));
    EXPECT_EQ(b->LieferbarAbBisStr(), QStringLiteral("01.03.2024 - ohne Begrenzung"));
    b->SetEntspiegelung(etMehrfachEt);
    EXPECT_EQ(b->EntspiegelungStr(), vsk6EntspiegelungNameFromTyp(etMehrfachEt));
    AddMatching(b, {emPolycarbonat, emKunststoff});
    // The matching was given polycarbonate first, but the text follows the order of the material
    // set, with plastic in front.
    EXPECT_EQ(b->MaterialSetStr(QStringLiteral(", "), false),
              vsk6MaterialNameFromTyp(emKunststoff) + QStringLiteral(", ") + vsk6MaterialNameFromTyp(emPolycarbonat));
}

// The special-price lenses are not a list of their own: they are gathered from the lens codes of
// those matchings that SF6 can express.
TEST_F(CoatingCatalogue, SpecialPriceLensesComeFromTheMatchings) {
    AddLens(QStringLiteral("G1"), emKunststoff);
    AddLens(QStringLiteral("G2"), emSilikat);
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("SP"));
    TvskXDataOptionPriceGroupMatching *m = AddMatching(b, {});
    m->Lenscodes().Add(QStringLiteral("G2"));
    m->Lenscodes().Add(QStringLiteral("G1"));
    // No lens has this code. It stays among the codes but can supply neither a name nor a
    // material.
    m->Lenscodes().Add(QStringLiteral("GX"));
    // A matching with option codes is not usable for SF6.
    AddMatching(b, {})->Optioncodes().Add(QStringLiteral("HC"));
    // Goes to the second matching, the one with an option code, so G9 must not turn up in the
    // results below.
    b->OptionPriceGroupMatchingListe().Items(1)->Lenscodes().Add(QStringLiteral("G9"));

    // Sorted, although G2 was added first. A null address means that no delivery restriction
    // applies.
    EXPECT_EQ(b->Sf6SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(nullptr), Strs({"G1", "G2", "GX"}));
    // Every code ends with CR LF, the last one too.
    EXPECT_EQ(b->Sf6SonderpreisGlasEDVCodesAsString(nullptr), QStringLiteral("G1\r\nG2\r\nGX\r\n"));
    EXPECT_EQ(b->Sf6SonderpreisGlasEDVCodesCount(nullptr), 3);
    // The lookup ignores case, and an empty code is never found.
    EXPECT_TRUE(b->HasSonderPreisGlas(nullptr, QStringLiteral("g1")));
    EXPECT_FALSE(b->HasSonderPreisGlas(nullptr, QStringLiteral("G9")));
    EXPECT_FALSE(b->HasSonderPreisGlas(nullptr, QString()));
    QStringList names;
    b->SonderpreisGlasNamenToStrings(nullptr, names);
    // Two names for three codes, because GX has no lens behind it.
    EXPECT_EQ(names, Strs({"Glas G1", "Glas G2"}));
    // The lenses' materials are the priced ones.
    EXPECT_EQ(b->Sf6MaterialSetFromOptionPriceGroupMatching(), Tvsk6MaterialSet({emSilikat, emKunststoff}));

    // An address that excludes G2 does not see it.
    Tvsk6DataAdresse *adresse = root->Adressliste().AddAdresse();
    adresse->LieferbareGlaeserLokal().SetGlasEDVCodeLieferbar(QStringLiteral("G2"), false);
    // GX stays: it is unknown, but the address does not exclude it.
    EXPECT_EQ(b->Sf6SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(adresse), Strs({"G1", "GX"}));

    // The import's raw input: names turned into codes.
    b->SetSf6ImportSonderpreisGlasNamen(Strs({"Glas G2", "unbekannt", "glas g1"}));
    // Names are matched regardless of case and keep the order of the input; one without a lens is
    // dropped.
    EXPECT_EQ(b->Sf6ImportSonderpreisGlasEdvCodes(), Strs({"G2", "G1"}));
    b->AddSf6ImportSonderpreisGlasEdvCodes(QStringLiteral("G7"));
    // Adding a code appends to the converted ones and does not replace them.
    EXPECT_EQ(b->Sf6ImportSonderpreisGlasEdvCodes(), Strs({"G2", "G1", "G7"}));
}

// A new coating belongs to every product group. The last argument of SetProduktgruppen says
// whether the named groups are assigned or taken away, and the getters can list either side.
TEST_F(CoatingCatalogue, ProductGroupsOfACoating) {
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("PGB"));
    for (const char *name : {"Premium", "Basis"}) {
        Tvsk6DataProduktgruppe *pg = root->ProduktgruppenListe().AddProduktgruppe();
        pg->SetBezeichnung(1, QString::fromLatin1(name));
    }
    // Names come one per line and regardless of case; "unbekannt" fits no group and is passed
    // over. With false, Premium is taken away.
    b->SetProduktgruppen(QStringLiteral("premium\r\nunbekannt"), 1, false);
    QStringList names;
    b->GetProduktgruppen(names, 1, TBezeichnung123Order::No1, false);
    // Asked with false, so these are the groups not assigned.
    EXPECT_EQ(names, Strs({"Premium"}));
    // The assigned side: Basis was never taken away.
    EXPECT_EQ(b->GetProduktgruppen(1, true, true, QStringLiteral(", ")), QStringLiteral("Basis"));
    b->SetProduktgruppen(Strs({"Premium"}), 1, true);
    // With Premium back, the coating has all groups, and this flag shortens the list to one
    // phrase; with false in that place, below, the groups are named one by one.
    EXPECT_EQ(b->GetProduktgruppen(1, true, true, QStringLiteral(", ")), QStringLiteral("Alle Produktgruppen"));
    EXPECT_EQ(b->GetProduktgruppen(1, true, false, QStringLiteral(", ")), QStringLiteral("Premium, Basis"));
    EXPECT_TRUE(b->ProduktgruppeZugewiesen(QStringLiteral("basis"), 1));
}

// Fills a coating with values of many kinds, saves the catalogue, loads it twice and compares
// bytes. Values are then read back one by one, since a byte comparison alone would not notice
// something that was never written.
TEST_F(CoatingCatalogue, ACatalogueWithRichCoatingsLoadsBackToTheSameBytes) {
    root->Preisbezeichnungsliste().ClearData(true);
    AddLens(QStringLiteral("G1"), emKunststoff);
    // The ampersand and the angle brackets force the XML writer to escape and the reader to undo
    // it.
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("RICH"), QStringLiteral("Reich & <voll>"));
    b->SetCustomSortOrderId(100);
    b->SetEdvCode(3, QStringLiteral("R3"));
    b->SetEDVCodeHaus(QStringLiteral("H-1"));
    b->SetBezeichnung(2, blkKurz, QStringLiteral("kurz 2"));
    b->SetGruppenBezeichnung(1, QStringLiteral("Gruppe"));
    b->SetBezeichnungCommercial(4, QStringLiteral("Handel"));
    b->SetLieferbarAb(EncodeDate(2024, 2, 29));
    b->SetFarbe(faZweifachVerlauf);
    b->SetPhototrop(true);
    b->SetUVA(12.5);
    b->SetFilterkategorie(2);
    b->SetBonusfaehig(bfAbhaengigVomGlas);
    b->SetEditorListenFarbe(RGBToColor(1, 2, 3));
    b->SetGueltigFuerKatalogFormat(kfSf6);
    b->SetSF4EdvCode(emSilikat, QStringLiteral("S4A"));
    b->SetSF4Bezeichnung(emSilikat, QStringLiteral("Super"));
    b->SetSF4EdvCode(emPolycarbonat, QStringLiteral("S4P"));
    b->Info().SetInfotext(1, iftTechnischeProduktbeschreibung, QStringLiteral("Info"));
    b->FormelZuweisung().Zuweisungsliste() << QStringLiteral("1x2x0");
    b->AddOptionGroupId(7);
    b->AddSf6ImportSonderpreisGlasEdvCodes(QStringLiteral("G1"));
    b->OrderOptionsSf6().SetOrderOptionPrio(TvskxOrderOptionsFeldTypEnum(3), oopTelFaxMuss);
    Tvsk6DataFarbe *braun = AddTint(b, QStringLiteral("11"), QStringLiteral("Braun"));
    braun->SetRGBOben(RGBToColor(200, 10, 0));
    // The colour parts all differ, so a swapped order of red, green and blue cannot go unnoticed.
    braun->SetRGBUnten(RGBToColor(1, 255, 128));
    braun->SetAbsorptionOben(85);
    AddTint(b, QStringLiteral("12"), QStringLiteral("Grau"))->SetUVKante(400);
    TvskXDataOptionPriceGroupMatching *m = AddMatching(b, {emKunststoff, emSilikat}, QStringLiteral("Kunststoff/Sph"));
    m->PowerRanges().AddPowerRange()->SetUseCylinder(true);
    m->Lenscodes().Add(QStringLiteral("G1"));
    m->MaterialPropertyIds().IdList() << 1;
    Tvsk6DataBeschichtungspreisListe &preise = b->BeschichtungsPreisListe();
    // The true at the end makes the list create the missing entry. Three prices arise this way:
    // one by material and power, one for a single lens and one by matching.
    preise.GetBeschichtungspreis(QString(), TvskxBeschichtungsPreisSf6Prop::create(emKunststoff, bstTorisch, bemEinstaerken, QString()), 1, true)
        ->SetPreis(12.125);
    preise.GetSf6BeschichtungsSonderpreis(QStringLiteral("G1"), 2, true)->SetPreis(3);
    // Tied to the matching through its guid, so after loading both must still carry the same one.
    Tvsk6DataBeschichtungspreis *formelPreis = preise.GetBeschichtungspreis(m->MatchingGuid(), {}, 2, true);
    formelPreis->SetPreisquelle(pqtLokaleFormel);
    // The formula refers to the coating it belongs to, so the code must survive loading as plain
    // text.
    formelPreis->LokaleFormel().SetQuelleBeschichtungEDV(QStringLiteral("RICH"));
    formelPreis->LokaleFormel().SetQuelleMaterial(-2);

    // The first load adds the lens's focal group and shortens a group's name.
    Tvsk6Dataobject copy;
    copy.SetProgrammVersion(QStringLiteral("6.0.0"));
    copy.LoadFromXMLStream(root->SaveToXmlBytes());
    const QByteArray first = copy.SaveToXmlBytes();
    // Loads into the same object once more. Equal bytes afterwards also prove that loading
    // replaces the earlier content instead of adding to it.
    copy.LoadFromXMLStream(first);
    EXPECT_EQ(WithoutLoid(copy.SaveToXmlBytes()), WithoutLoid(first));
    // The coatings read back exactly as the original catalogue wrote them.
    const auto dbl = [](const QByteArray &aXml) {
        const QString text = Latin1(aXml);
        // mid takes a length and not an end position, hence the subtraction; the closing tag
        // itself is left out.
        return text.mid(text.indexOf(QStringLiteral("<DBL>")), text.indexOf(QStringLiteral("</DBL>")) - text.indexOf(QStringLiteral("<DBL>")));
    };
    // Compared without blanking the LOID numbers: this part has to agree character for character.
    EXPECT_EQ(dbl(first), dbl(root->SaveToXmlBytes()));

    const Tvsk6DataBeschichtung *r = copy.Beschichtungsliste().BeschichtungsObjectByEdvCode(QStringLiteral("RICH"), 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetBezeichnung(1, blkLang), QStringLiteral("Reich & <voll>"));
    EXPECT_EQ(r->GetSF4EdvCode(emPolycarbonat), QStringLiteral("S4P"));
    EXPECT_EQ(r->FarbListe().Count(), 2);
    EXPECT_EQ(r->FarbListe().Items(0)->RGBOben(), RGBToColor(200, 10, 0));
    EXPECT_EQ(r->FarbListe().Items(0)->RGBUnten(), RGBToColor(1, 255, 128));
    // The middle colour was never set and reads back as black.
    EXPECT_EQ(r->FarbListe().Items(0)->RGBMitte(), clBlack);
    EXPECT_EQ(r->BeschichtungsPreisListe().Count(), 3);
    EXPECT_DOUBLE_EQ(r->BeschichtungsPreisListe().Items(0)->GespeicherterPreis(), 12.125);
    // The third price, found again by its guid: the order of the price list is kept.
    EXPECT_EQ(r->BeschichtungsPreisListe().Items(2)->RK7MatchingGuid(), m->MatchingGuid());
    EXPECT_EQ(r->BeschichtungsPreisListe().Items(2)->LokaleFormel().QuelleMaterial(), -2);
    EXPECT_EQ(r->OptionPriceGroupMatchingListe().Items(0)->MatchingGuid(), m->MatchingGuid());
    EXPECT_EQ(r->OptionGroupIds().IdList(), QList<int>({7}));
    EXPECT_EQ(r->GetBonusfaehig(), bfAbhaengigVomGlas);
    EXPECT_EQ(r->GueltigFuerKatalogFormat(), kfSf6);
    // What the matchings said is read back as the import's values.
    EXPECT_EQ(r->Sf6ImportMaterialSet(), Tvsk6MaterialSet({emSilikat, emKunststoff}));
    // The cylinder range in the matching makes the power kind matter; nothing in it restricts the
    // focal kind, so that one stays open.
    EXPECT_FALSE(r->Sf6ImportSpHTorEgal());
    EXPECT_TRUE(r->Sf6ImportEinMehrEgal());
}

