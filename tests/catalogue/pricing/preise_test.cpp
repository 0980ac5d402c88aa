// Lens and coating prices: formula groups, local formulas, the recursion
// guard, bonus rules, craft-cost objects, look-ups, surcharges, price copying,
// coating price lines and the reorganisation into price-group matchings.
#include "catalogue/model/coatingfixture.h"

#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/optionpricegroupmatching.h"
#include "catalogue/pricing/formelgruppe.h"
#include "catalogue/pricing/formelhkkb.h"
#include "catalogue/pricing/formellokal.h"
#include "catalogue/pricing/orderoptions.h"
#include "catalogue/model/glasgeometrie.h"
#include "catalogue/model/rk7groups.h"

#include "catalogue/types/rk7optionprice.h"

#include "foundation/exceptions.h"

namespace {

// The arguments are the physical diameter, the optical diameter and the elliptic flag, in the
// order in which the option price set test near the end reads them back.
const Tvsk6Durchmesser dm65 = Tvsk6Durchmesser::Create(65, 0, false);
const Tvsk6Durchmesser dm70 = Tvsk6Durchmesser::Create(70, 0, false);
const Tvsk6Durchmesser dm75 = Tvsk6Durchmesser::Create(75, 0, false);

// Gives the price tests a small vocabulary: PricedLens makes a lens that can carry rows, Fix
// stores a price in a row, AddGroup adds a formula group, and Price evaluates a row and checks its
// result code. A typical test fixes a purchase price, adds a group from kEk to kVk and asks for
// the kVk row, which is computed on request.
class Prices : public CoatingCatalogue {
protected:
    void SetUp() override {
        CoatingCatalogue::SetUp();
        // The base set-up has to run first, because it provides root and the designations that
        // occupy the ids before this one.
        root->Preisbezeichnungsliste().AddPreisbezeichnung(QStringLiteral("Bonus-EK"), pftBonusEk, QString(), QString(),
                                                           QString()); // id 3
    }

    // These are ids of price designations in the catalogue, not indexes. kBonus matches the
    // designation added in SetUp, so a change in the number of designations set up earlier would
    // break it.
    static constexpr int kEk = 1, kVk = 2, kBonus = 3;

    // A lens with sphere groups 2, 4, 6, cylinder groups 0 and 2 and a power range of the diameter.
    Tvsk6DataGlas *PricedLens(const QString &aCode, const Tvsk6Durchmesser &aDm = dm65) {
        Tvsk6DataGlas *glas = root->Glasliste().AddGlas();
        glas->SetEdvCode(1, aCode);
        glas->SetBezeichnung(1, blkLang, QStringLiteral("Glas ") + aCode);
        // Rows can be created just for marked groups. A test that needs another group has to mark
        // it before it calls Row or Fix.
        for (int s : {2, 4, 6}) glas->Preisgruppen().SetSph(s, true);
        for (int c : {0, 2}) glas->Preisgruppen().SetCyl(c, true);
        // The power range is what makes the diameter known to the lens. A look-up for a diameter
        // without a range finds no price.
        AddRange(glas, aDm, -6, 6, 0, 2);
        return glas;
    }

    static Tvsk6DataGlasWirkung *AddRange(Tvsk6DataGlas *aGlas, const Tvsk6Durchmesser &aDm, double aSphVon,
                                          double aSphBis, double aCylVon, double aCylBis) {
        // The range is returned so that a test can later change its bounds, diameter or bonus flag
        // in place.
        Tvsk6DataGlasWirkung *w = aGlas->WirkungsListe().AddWirkung();
        w->SetDM(aDm);
        w->SetSphVonBis(aSphVon, aSphBis);
        w->SetCylVonBisSf6(aCylVon, aCylBis);
        return w;
    }

    static Tvsk6DataGlasPreis *Row(Tvsk6DataGlas *aGlas, int aSph, int aCyl, int aId, const Tvsk6Durchmesser &aDm = dm65) {
        // The last argument asks for the row to be created when it is missing. The result is null
        // if a group is not marked or if the designation or delivery range is unknown.
        return aGlas->GlasPreisListe().GetGlaspreis(aSph, aCyl, aDm, aId, 0, true);
    }

    static Tvsk6DataGlasPreis *Fix(Tvsk6DataGlas *aGlas, int aSph, int aCyl, int aId, double aPreis,
                                   const Tvsk6Durchmesser &aDm = dm65) {
        // The row is used at once, so the key has to be one that Row can create for this lens.
        Tvsk6DataGlasPreis *p = Row(aGlas, aSph, aCyl, aId, aDm);
        p->SetPreis(aPreis);
        return p;
    }

    // A group computing aZiel from aQuelle with one range whose formula multiplies by aFaktor.
    Tvsk6DataFormelGruppe *AddGroup(int aQuelle, int aZiel, double aFaktor, const QString &aName = QStringLiteral("G")) {
        Tvsk6DataFormelGruppe *g = root->FormelListe().AddFormelGruppe();
        // The id 0 is not kept. The group takes a real id, which the XML test relies on when it
        // looks for id 2 on the second group.
        g->SetId(0);
        g->SetKurzbeschreibung(aName);
        g->SetQuellePreisID(aQuelle);
        g->SetAutoZuweisungPreisID(aZiel);
        // With every cell switched on, the group applies to any lens or coating. Tests that need a
        // narrower group switch single cells off.
        g->AutoZuweisungGlasSetAllTrue();
        g->AutoZuweisungBeschSetAllTrue();
        // The single range keeps its default bounds, so it accepts the source prices used in the
        // tests. Step 1 holds the factor, and a test can add further steps behind it.
        Tvsk6DataFormelBereich *b = g->FormelCalcListe().AddFormelCalc();
        b->Formel().SetFormeltyp(1, ftMalWert);
        b->Formel().SetWert(1, aFaktor);
        return g;
    }

    static double Price(const Tvsk6DataGlasPreis *aRow, TvskxGetPreisResultEnum aExpected = prOK) {
        // The start value of -1 differs from the 0 that a failed calculation writes, so a call
        // that leaves its output untouched is noticed. The check does not stop the test, and the
        // value is returned even if the code was unexpected.
        double preis = -1;
        EXPECT_EQ(aRow->GetPreis(preis, true), aExpected);
        return preis;
    }
};

// ---------------------------------------------------------------- formula groups

TEST_F(Prices, GlobalFormulaStepsRoundingAndSurcharges) {
    Tvsk6DataGlas *glas = PricedLens(QStringLiteral("L1"));
    Tvsk6DataFormelGruppe *g = AddGroup(kEk, kVk, 2.5);
    // AddGroup has already filled step 1 with the factor 2.5, and the test appends the rest. The
    // order is factor, percentage, rounding, and then the surcharge, which is not rounded again.
    Tvsk6DataFormelCalc &f = g->FormelCalcListe().Items(0)->Formel();
    f.SetFormeltyp(2, ftPlusWertProzent);
    f.SetWert(2, 19);
    f.SetRunden(fru050);
    f.SetAufschlagNachRundung(0.9);
    // For 10.01 the factor gives 25.025 and 19 percent more gives 29.78, which rounds to 30.0
    // before 0.9 is added. For 33.33 the steps are 83.325, 99.157 and 99.0, so rounding goes to
    // the nearest half.
    const struct {
        double ek;
        double vk;
    } cases[] = {{40, 119.0 + 0.9}, {10.01, 30.0 + 0.9}, {33.33, 99.0 + 0.9}};
    for (const auto &c : cases) {
        // The same source row is overwritten in every pass. The computed row follows without being
        // touched, because its price is worked out when it is asked for.
        Fix(glas, 4, 2, kEk, c.ek);
        EXPECT_NEAR(Price(Row(glas, 4, 2, kVk)), c.vk, 1e-9) << c.ek;
    }
    // A zero source gives an error for a lens row; a coating row computes on 0.
    Fix(glas, 4, 2, kEk, 0);
    EXPECT_EQ(Price(Row(glas, 4, 2, kVk), prError), 0);
    Tvsk6DataBeschichtung *besch = AddCoating(QStringLiteral("HC"));
    Tvsk6DataBeschichtungspreisListe &bp = besch->BeschichtungsPreisListe();
    const auto key = TvskxBeschichtungsPreisSf6Prop::create(emSilikat, bstEgal, bemEgal, QString());
    bp.GetBeschichtungspreis(QString(), key, kEk, true)->SetPreis(0);
    double preis = -1;
    EXPECT_EQ(bp.GetBeschichtungspreis(QString(), key, kVk, true)->GetPreis(preis, true), prOK);
    // Every step before the surcharge leaves 0 at 0, so just the 0.9 added after rounding remains.
    EXPECT_NEAR(preis, 0.9, 1e-9);
    // Rows under calculation are listed here. The list has to be empty again after the failed
    // calculation as well as after the good ones.
    EXPECT_TRUE(root->RekursionsListe().empty());
}

// Two rules are at work: an explicit assignment beats the automatic choice, and among automatic
// groups the first one whose range accepts the source price wins.
TEST_F(Prices, GroupSelectionExplicitBeforeAutomaticFirstInListOrder) {
    Tvsk6DataGlas *glas = PricedLens(QStringLiteral("L1"));
    Fix(glas, 4, 2, kEk, 100);
    Tvsk6DataFormelGruppe *narrow = AddGroup(kEk, kVk, 3, QStringLiteral("narrow"));
    narrow->FormelCalcListe().Items(0)->SetQuellePreisVonBis(500, 1000); // accepts no source of 100
    Tvsk6DataFormelGruppe *first = AddGroup(kEk, kVk, 2, QStringLiteral("first"));
    AddGroup(kEk, kVk, 4, QStringLiteral("second"));
    Tvsk6DataGlasPreis *vk = Row(glas, 4, 2, kVk);
    // narrow comes first in the list but its range starts at 500, so it is passed over for a
    // source of 100. Of the two remaining groups the earlier one is taken, giving 200 and not 400.
    EXPECT_EQ(root->FormelListe().GetGlasFormel(*vk), first);
    EXPECT_DOUBLE_EQ(Price(vk), 200);
    // Assigned explicitly, the group without an accepting range is used and fails.
    glas->FormelZuweisung().SetFormelzuweisung(kVk, narrow->Id(), emegal);
    // The explicit choice is not dropped when its range refuses the price. The row reports an
    // error instead of falling back to the group called first.
    EXPECT_EQ(root->FormelListe().GetGlasFormel(*vk), narrow);
    EXPECT_EQ(Price(vk, prError), 0);
    // A row that no group computes.
    glas->FormelZuweisung().DeleteZuweisungFromPreisId(kVk, emegal);
    // All three groups target kVk, so for a bonus row there is neither an assignment nor an
    // automatic group.
    EXPECT_EQ(Price(Row(glas, 4, 2, kBonus), prError), 0);
}

TEST_F(Prices, FormulaAssignmentEntries) {
    Tvsk6DataBeschichtung *besch = AddCoating(QStringLiteral("HC"));
    Tvsk6DataFormelZuweisung &z = besch->FormelZuweisung();
    // An entry reads as price id, formula id and material, joined by x. For price 3 there is one
    // entry for plastic and two for silicate, of which the first has no usable formula id.
    z.Zuweisungsliste() = QStringList{QStringLiteral("3x12x2"), QStringLiteral("3xabcx1"), QStringLiteral("3x7x1")};
    Tvsk6MaterialSet kunststoff, silikat, beide;
    kunststoff.Include(emKunststoff);
    silikat.Include(emSilikat);
    beide.Include(emSilikat);
    beide.Include(emKunststoff);
    EXPECT_EQ(z.FormelIdFromPreisId(3, kunststoff), 12);
    EXPECT_EQ(z.FormelIdFromPreisId(3, silikat), 0); // "abc" is no number; the first silicate entry decides
    // With both materials in the set, the first entry in list order decides, and that is the one
    // for plastic.
    EXPECT_EQ(z.FormelIdFromPreisId(3, beide), 12);
    // emegal is a value of its own and not a wildcard here: no entry carries it, so no formula is
    // found.
    EXPECT_EQ(z.FormelIdFromPreisId(3, emegal), 0);
    z.SetFormelzuweisung(3, 5, emKunststoff);
    // The entry for plastic was removed and the new one appended at the end. The silicate entries
    // keep their order, the unreadable one included.
    EXPECT_EQ(z.Zuweisungsliste(), (QStringList{QStringLiteral("3xabcx1"), QStringLiteral("3x7x1"), QStringLiteral("3x5x2")}));
}

// Writes two groups, reads them into an empty catalogue and compares. Then it damages the XML to
// see how a repeated id is handled.
TEST_F(Prices, GroupXmlRoundTripAndDuplicateIds) {
    Tvsk6DataFormelGruppe *a = AddGroup(kEk, kVk, 2, QStringLiteral("A"));
    a->SetBonusfaehigBeruecksichtigen(true);
    // Switches one material off across all lens kinds, so the round trip has to carry cells of
    // both states.
    for (int f = 0; f <= emOffice; ++f) a->SetAutoZuweisungGlas(Tvsk6Einmehrstaerken(f), emTrivex, false);
    a->SetAutoZuweisungGlas(emGleitsicht, emegal, true); // no cell: ignored
    a->SetAutoZuweisungBesch(btPrismaCylinder, emTrivex, false);
    AddGroup(kEk, kBonus, 3, QStringLiteral("B"));
    const QByteArray xml = root->FormelListe().SaveToXmlBytes();
    EXPECT_TRUE(xml.contains("<AZGGK>1</AZGGK>"));
    EXPECT_TRUE(xml.contains("<AZNBB>1</AZNBB>"));
    // The OID elements are removed from both sides before comparing, since they are not expected
    // to survive a load unchanged.
    static const QRegularExpression oid(QStringLiteral("<OID>[0-9]*</OID>"));
    const auto ohneIds = [&](const QByteArray &aXml) { return QString::fromLatin1(aXml).remove(oid); };

    Tvsk6Dataobject other;
    other.FormelListe().LoadFromXMLStream(xml);
    ASSERT_EQ(other.FormelListe().Count(), 2);
    EXPECT_EQ(ohneIds(other.FormelListe().SaveToXmlBytes()), ohneIds(xml));
    const Tvsk6DataFormelGruppe *b = other.FormelListe().Items(0);
    EXPECT_TRUE(b->BonusfaehigBeruecksichtigen());
    EXPECT_FALSE(b->AutoZuweisungGlas(emGleitsicht, emTrivex));
    EXPECT_FALSE(b->AutoZuweisungBesch(btPrismaCylinder, emTrivex));
    // This cell was never switched off. It shows that reading restores each cell by itself and not
    // one state for the whole table.
    EXPECT_TRUE(b->AutoZuweisungGlas(emGleitsicht, emKunststoff));

    // An id another group already has becomes the next free one.
    QByteArray doppelt = xml;
    // The search text begins with the bracket of the ID tag, so the OID elements are not touched.
    // Both groups now claim id 1.
    doppelt.replace("<ID>2</ID>", "<ID>1</ID>");
    other.FormelListe().LoadFromXMLStream(doppelt);
    EXPECT_EQ(other.FormelListe().Items(0)->Id(), 1);
    // The earlier group keeps its id and the later one is renumbered, so an assignment by id still
    // reaches a single group.
    EXPECT_EQ(other.FormelListe().Items(1)->Id(), 2);
}

// ---------------------------------------------------------------- recursion and local formulas

TEST_F(Prices, LocalFormulaOfTheRowItselfEndsInRecursion) {
    Tvsk6DataGlas *glas = PricedLens(QStringLiteral("L1"));
    Tvsk6DataGlasPreis *p = Row(glas, 4, 2, kEk);
    // A local formula whose source keys are unset falls back to the keys of its own row. The row
    // thus becomes its own source, which the recursion guard has to catch.
    p->SetPreisquelle(pqtLokaleFormel); // every source key unset: the row itself
    EXPECT_EQ(p->LokaleFormel().FormelGlaspreisQuelle(), p);
    // The guard answers the inner request for the price. The outer calculation sees a source that
    // failed and reports the general error with a price of 0.
    EXPECT_EQ(Price(p, prError), 0);
    EXPECT_EQ(p->GetPreis(), 0);
    EXPECT_TRUE(root->RekursionsListe().empty());
    double wert = 0;
    // Puts the row on the list by hand, as if its calculation were already running. Asked directly
    // in that state, it returns the recursion code and not the general error.
    root->RekursionsListe().push_back(p);
    EXPECT_EQ(p->GetPreis(wert, false), prRecursionError);
    // The entry was made by hand and has to be taken off by hand, or the row would stay blocked.
    root->RekursionsListe().clear();
}

// Forces an exception in the middle of a calculation and checks that the row does not stay on the
// recursion list. Otherwise each later request would be taken for a recursion.
TEST_F(Prices, ErrorInsideAFormulaLeavesNoRowMarked) {
    Tvsk6DataBeschichtung *besch = AddCoating(QStringLiteral("HC"));
    // The value 7 lies outside the cases the calculation handles. It is looked at only because the
    // group is told to respect the bonus flag, so both settings are needed to raise.
    besch->SetBonusfaehig(Tvsk6OptionBonusfaehig(7));
    Tvsk6DataFormelGruppe *g = AddGroup(kEk, kBonus, 1);
    g->SetBonusfaehigBeruecksichtigen(true);
    const auto key = TvskxBeschichtungsPreisSf6Prop::create(emSilikat, bstEgal, bemEgal, QString());
    Tvsk6DataBeschichtungspreisListe &bp = besch->BeschichtungsPreisListe();
    bp.GetBeschichtungspreis(QString(), key, kEk, true)->SetPreis(50);
    Tvsk6DataBeschichtungspreis *bonus = bp.GetBeschichtungspreis(QString(), key, kBonus, true);
    double preis = 0;
    EXPECT_THROW(bonus->GetPreis(preis, true), Exception);
    EXPECT_TRUE(root->RekursionsListe().empty());
    // With a valid flag the same row can be calculated again. The group's factor is 1, so the
    // price equals the source price of 50.
    besch->SetBonusfaehig(bfNein);
    EXPECT_EQ(bonus->GetPreis(preis, false), prOK);
    EXPECT_EQ(preis, 50);
}

// The row of lens Z at groups 6 and 2 takes its price from lens Q at groups 2 and 0. The formula
// adds 5 to the 80 found there.
TEST_F(Prices, LocalLensFormulaReadsAnotherLens) {
    Tvsk6DataGlas *quelle = PricedLens(QStringLiteral("Q"));
    Tvsk6DataGlas *ziel = PricedLens(QStringLiteral("Z"));
    Fix(quelle, 2, 0, kEk, 80);
    Tvsk6DataGlasPreis *p = Row(ziel, 6, 2, kEk);
    p->SetPreisquelle(pqtLokaleFormel);
    Tvsk6DataFormelLokalGlas &f = p->LokaleFormel();
    f.SetQuelleGlasEDV(QStringLiteral("Q"));
    f.SetQuelleSph(2);
    f.SetQuelleCyl(0);
    f.Formel().SetFormeltyp(1, ftPlusWert);
    f.Formel().SetWert(1, 5);
    EXPECT_EQ(Price(p), 85);
    // Neither the diameter nor the price id of the source was set, so the formula answers with
    // those of its own row.
    EXPECT_EQ(f.DM(), dm65);
    EXPECT_EQ(f.PreisBezeichnungsID(), kEk);
    // The hint shows the source price, the source lens and the groups actually read. That makes it
    // a check of the resolved source and not just of the result.
    EXPECT_TRUE(p->Hint().startsWith(QStringLiteral("lokale Formel:\r\n80.00 (Q Glas Q)(2/0/)"))) << p->Hint().toStdString();
    // An unknown lens code can be stored. It shows as an error when the price is requested, with a
    // hint that names the source as the cause.
    f.SetQuelleGlasEDV(QStringLiteral("NIX"));
    EXPECT_EQ(Price(p, prError), 0);
    EXPECT_EQ(p->Hint(), QStringLiteral("lokale Formel: Preisquelle fehlerhaft\r\n"));
    // By contrast, setting the lens by a name that does not exist raises at once.
    EXPECT_THROW(f.SetQuelleGlasName(QStringLiteral("x")), Exception);
}

// ---------------------------------------------------------------- bonus rule

TEST_F(Prices, BonusRuleOnLensRows) {
    Tvsk6DataGlas *glas = PricedLens(QStringLiteral("L1"));
    // The original range is cut to the plus side and a second one covers the minus side, so the
    // two sides can carry different bonus flags for the same diameter.
    glas->WirkungsListe().Items(0)->SetSphVonBis(0, 6);
    glas->WirkungsListe().Items(0)->SetBonusfaehig(true);
    Tvsk6DataGlasWirkung *minus = AddRange(glas, dm65, -6, 0, 0, 2);
    minus->SetBonusfaehig(false);
    Tvsk6DataFormelGruppe *g = AddGroup(kEk, kBonus, 0.9);
    Fix(glas, 4, 2, kEk, 100);
    // The group does not look at the bonus flags yet, so the factor 0.9 applies although one range
    // is not bonus-capable.
    EXPECT_DOUBLE_EQ(Price(Row(glas, 4, 2, kBonus)), 90);
    // The minus region is not bonus-capable: the list price passes unchanged.
    g->SetBonusfaehigBeruecksichtigen(true);
    EXPECT_DOUBLE_EQ(Price(Row(glas, 4, 2, kBonus)), 100);
    minus->SetBonusfaehig(true);
    // Both ranges are bonus-capable now and the factor applies again. In the step before, the one
    // range without the flag was enough to suppress it.
    EXPECT_DOUBLE_EQ(Price(Row(glas, 4, 2, kBonus)), 90);
}

// ---------------------------------------------------------------- craft cost

TEST_F(Prices, CraftCostObjects) {
    // fru005 and fru1000 share the code 0, so the code alone does not lead back to the rounding
    // that was set.
    EXPECT_EQ(Tvsk6DataFormelHKKB::RundungsCode(fru005), 0);
    EXPECT_EQ(Tvsk6DataFormelHKKB::RundungsCode(fru1000), 0);
    EXPECT_EQ(Tvsk6DataFormelHKKB::RundungsCode(fru010), 1);
    EXPECT_EQ(Tvsk6DataFormelHKKB::RundungsCode(fru050), 2);
    EXPECT_EQ(Tvsk6DataFormelHKKB::RundungsCode(fru200), 3);

    Tvsk6DataGlas *glas = PricedLens(QStringLiteral("L1"));
    Tvsk6DataFormelHKKB &hkkb = root->FormelHKKB();
    // The purchase price alone is not enough for the material price. The bonus row is added
    // further down, to show the result before and after.
    Fix(glas, 4, 2, kEk, 100);
    Tvsk6DataGlasPreis *vk = Row(glas, 4, 2, kVk);
    EXPECT_EQ(hkkb.CalcGlasMaterialPreis(vk), 0); // no bonus purchase row
    Fix(glas, 4, 2, kBonus, 90);
    // Kept as the reference value for the two comparisons that follow. It lies above the list
    // purchase price of 100.
    const double material = hkkb.CalcGlasMaterialPreis(vk);
    EXPECT_GT(material, 100);
    EXPECT_GT(hkkb.CalcGlasHwlPreis(vk), 0);
    hkkb.SetPreisgewichtung(50);
    // The weighting was changed in between, and the material price does not react to it.
    EXPECT_EQ(hkkb.CalcGlasMaterialPreis(vk), material);
    // A group of the full scheme prices the row.
    AddGroup(kEk, kVk, 1)->SetFormelgruppeKalkulationstyp(fgktHkkbMaterial);
    // The group's own factor is 1 and would give 100. The material price was shown to be greater,
    // so equality here proves that the scheme priced the row and not the factor.
    EXPECT_EQ(Price(vk), material);

    // Only changed times are written; they come back through the attribute.
    QByteArray xml = hkkb.SaveToXmlBytes();
    // The blank after the tag name limits the search to elements with an attribute, which is how
    // the times are written.
    EXPECT_FALSE(xml.contains("<AW3 "));
    // The time is addressed by index in the program but by this position text in the file, so
    // reading has to translate it back to index 3.
    const QString pos = Tvsk6HkkbAw3Werte::PosNr(3);
    hkkb.aw3ZeitvorgabenListe().SetZeitvorgabeFromIndex(3, 7.5);
    hkkb.SetMGK(50);
    xml = hkkb.SaveToXmlBytes();
    EXPECT_TRUE(xml.contains(QStringLiteral("<AW3 PosNr=\"%1\">7.5</AW3>").arg(pos).toLatin1())) << xml.constData();
    Tvsk6Dataobject other;
    other.FormelHKKB().LoadFromXMLStream(xml);
    EXPECT_EQ(other.FormelHKKB().aw3ZeitvorgabenListe().GetZeitvorgabeFromIndex(3), 7.5);
    EXPECT_EQ(other.FormelHKKB().MGK(), 50);
    // Clearing brings the parameters back to their defaults and not to zero: 50 returns to 43.3,
    // and the changed time counts as original again.
    other.FormelHKKB().ClearData(false);
    EXPECT_EQ(other.FormelHKKB().MGK(), 43.3);
    EXPECT_TRUE(other.FormelHKKB().aw3ZeitvorgabenListe().ZeitvorgabeIsOriginal(3));

    Tvsk6DataHkkbSimple &simple = root->FormelHkkbSimple().HkkbSimple();
    // The default values fill the times, so there is something to write. After ClearData further
    // down, no time element is left.
    simple.SetDefaultWerte();
    const QByteArray sx = root->FormelHkkbSimple().SaveToXmlBytes();
    EXPECT_TRUE(sx.contains("<AW PosNr="));
    other.FormelHkkbSimple().LoadFromXMLStream(sx);
    static const QRegularExpression oid(QStringLiteral("<OID>[0-9]*</OID>"));
    EXPECT_EQ(QString::fromLatin1(other.FormelHkkbSimple().SaveToXmlBytes()).remove(oid),
              QString::fromLatin1(sx).remove(oid));
    // Fresh parameters write no times.
    other.FormelHkkbSimple().ClearData(false);
    EXPECT_FALSE(other.FormelHkkbSimple().SaveToXmlBytes().contains("<AW "));
}

// ---------------------------------------------------------------- look-ups and surcharges

TEST_F(Prices, RowLookUpFollowsKeyChanges) {
    // Rows are found by their keys, and every key can change later. The test moves, removes and
    // overwrites rows and checks after each step that the look-up has followed.
    Tvsk6DataGlas *glas = PricedLens(QStringLiteral("L1"));
    Tvsk6DataGlasPreisListe &liste = glas->GlasPreisListe();
    Tvsk6DataGlasPreis *a = Fix(glas, 4, 2, kEk, 10);
    EXPECT_EQ(liste.GetGlaspreis(4, 2, dm65, kEk, 0, false), a);
    // Equal keys: the later row answers.
    Tvsk6DataGlasPreis *b = liste.AddGlaspreis();
    // The row was added with default keys and gets the real ones one at a time. The look-up has to
    // stay right through each of these intermediate keys.
    b->SetSphGruppe(4);
    b->SetCylGruppe(2);
    b->SetDurchmesser(dm65);
    b->SetPreisBezeichnungsID(kEk);
    EXPECT_EQ(liste.GetGlaspreis(4, 2, dm65, kEk, 0, false), b);
    b->SetSphGruppe(6);
    // Row a was hidden behind the later row with equal keys. It comes back once that row moves to
    // another sphere group.
    EXPECT_EQ(liste.GetGlaspreis(4, 2, dm65, kEk, 0, false), a);
    EXPECT_EQ(liste.GetGlaspreis(6, 2, dm65, kEk, 0, false), b);
    liste.Remove(b);
    EXPECT_EQ(liste.GetGlaspreis(6, 2, dm65, kEk, 0, false), nullptr);
    // Creation needs marked groups, a known delivery range and designation.
    const int vorher = liste.Count();
    // The three calls fail for different reasons: an unmarked cylinder group, an unknown
    // designation and an unknown delivery range. The unchanged count shows that no row was left
    // behind.
    EXPECT_EQ(liste.GetGlaspreis(4, 3, dm65, kEk, 0, true), nullptr);
    EXPECT_EQ(liste.GetGlaspreis(4, 2, dm65, 99, 0, true), nullptr);
    EXPECT_EQ(liste.GetGlaspreis(4, 2, dm65, kEk, 5, true), nullptr);
    EXPECT_EQ(liste.Count(), vorher);
    // A copy read through XML moves the row to its new keys.
    Tvsk6DataGlasPreis *c = Fix(glas, 2, 0, kVk, 3);
    a->Assign(*c);
    EXPECT_EQ(liste.GetGlaspreis(4, 2, dm65, kEk, 0, false), nullptr);
    // Both rows have the same keys now, and c answers because it stands later in the list. That a
    // changed its keys last does not matter.
    EXPECT_EQ(liste.GetGlaspreis(2, 0, dm65, kVk, 0, false), c);
    liste.Remove(c);
    // With the later row gone, the one that was moved here by Assign becomes visible.
    EXPECT_EQ(liste.GetGlaspreis(2, 0, dm65, kVk, 0, false), a);
    // Keys beyond one word (a large delivery-range index, a large id) are found as well, and
    // moving a row between such keys and ordinary ones is followed both ways.
    const struct {
        // The last two entries lead back from -1 to 0, so both directions between unusual and
        // ordinary keys are covered.
        int lbi, pbid;
    } weit[] = {{40000, kVk}, {0, 70000}, {-1, kVk}, {0, kVk}};
    for (const auto &w : weit) {
        // The two keys change one after the other, so the row passes through a mixed key on the
        // way to its target.
        a->SetLieferbereichsindex(w.lbi);
        a->SetPreisBezeichnungsID(w.pbid);
        EXPECT_EQ(liste.GetGlaspreis(2, 0, dm65, w.pbid, w.lbi, false), a) << w.lbi << " " << w.pbid;
        // Asks for a key the row must not answer to. For a delivery range other than 0 that is
        // range 0, and for range 0 it is range 1.
        EXPECT_EQ(liste.GetGlaspreis(2, 0, dm65, kVk, w.lbi == 0 ? 1 : 0, false), nullptr);
    }
}

TEST_F(Prices, RefractionPriceWithCylinderAndPrismSurcharges) {
    Tvsk6DataGlas *glas = PricedLens(QStringLiteral("L1"));
    // The bounds are widened to take in all the refractions below. With the ranges from
    // PricedLens, a cylinder of -5 would not be delivered.
    glas->WirkungsListe().Items(0)->SetSphVonBis(-12, 6);
    glas->WirkungsListe().Items(0)->SetCylVonBisSf6(0, 12);
    Fix(glas, 4, 2, kEk, 100);
    Fix(glas, 4, 0, kEk, 80);
    const auto surcharge = [&](const char *aCode, double aWert) {
        Tvsk6DataBeschichtung *z = root->Beschichtungsliste().BeschichtungsObjectByEdvCode(QString::fromLatin1(aCode), 1);
        // This check leaves the lambda and not the test. A missing surcharge coating is recorded
        // as a failure, and the test goes on without its price.
        ASSERT_NE(z, nullptr);
        z->BeschichtungsPreisListe()
            .GetBeschichtungspreis(QString(), TvskxBeschichtungsPreisSf6Prop::create(emSilikat, bstEgal, bemEgal, QString()),
                                   kEk, true)
            ->SetPreis(aWert);
    };
    // The four amounts differ from one another, so a wrong or doubled surcharge can be told from
    // the sum.
    surcharge("Z1", 10);
    surcharge("Z2", 20);
    surcharge("Z3", 30);
    surcharge("P1", 7);
    Tvsk6DataGlasPreisListe &liste = glas->GlasPreisListe();
    // Prices defined in the minus-cylinder form; cylinder groups 0, 2 and the base cylinder 4.
    root->Adressliste().SetPreisdefinitionCylinderPlus(false);
    glas->Preisgruppen().SetCyl(4, true);
    // This is the row for the highest marked cylinder group. Stronger cylinders have no group of
    // their own and are priced from it plus a surcharge.
    Fix(glas, 4, 4, kEk, 120);
    // A cylinder of -1.5 belongs to group 2 and costs 100. Those of -5, -7 and -8.5 exceed group
    // 4, start from its 120 and add 10, 20 and 30 according to the limits 6 and 8.
    const struct {
        double cyl;
        double preis;
    } cases[] = {
        {-1.5, 100},      // own group
        {-5, 120 + 10},   // |cyl| below ZG1 6: Z1
        {-7, 120 + 20},   // Z2
        {-8.5, 120 + 30}, // at or above ZG2 8: Z3
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(liste.GetGlaspreisByRefra(-3, c.cyl, 0, 0, dm65, kEk, 0), c.preis) << c.cyl;
    // Without a cylinder the row of cylinder group 0 applies, so the prism surcharge of 7 is added
    // to 80. The flag on the next line says that the prism is included, and the surcharge falls
    // away.
    EXPECT_DOUBLE_EQ(liste.GetGlaspreisByRefra(-3, 0, 0, 2, dm65, kEk, 0), 80 + 7);
    glas->SetPrismaInkl(true);
    EXPECT_DOUBLE_EQ(liste.GetGlaspreisByRefra(-3, 0, 0, 2, dm65, kEk, 0), 80);
    EXPECT_EQ(liste.GetGlaspreisByRefra(-3, 0, 0, 0, dm70, kEk, 0), 0); // diameter not delivered
}

TEST_F(Prices, SingleGroupRowAndPriceGroups) {
    Tvsk6DataGlas *glas = PricedLens(QStringLiteral("L1"));
    Tvsk6DataGlasPreisListe &liste = glas->GlasPreisListe();
    // The look-up wants the one sphere group a lens has. With three marked groups there is no
    // single answer, hence null.
    EXPECT_EQ(liste.GetGlasPreisMitEinzelPreisgruppe(stSphaerisch, dm65, kEk, 0), nullptr); // three sphere groups
    glas->Preisgruppen().SetSph(2, false);
    glas->Preisgruppen().SetSph(6, false);
    const Tvsk6DataGlasPreis *sph = liste.GetGlasPreisMitEinzelPreisgruppe(stSphaerisch, dm65, kEk, 0);
    const Tvsk6DataGlasPreis *tor = liste.GetGlasPreisMitEinzelPreisgruppe(stTorisch, dm65, kEk, 0);
    ASSERT_TRUE(sph && tor);
    // The spherical row uses cylinder group 0 and the toric one the marked group above 0. stEgal
    // names neither, which is why it gives no row below.
    EXPECT_EQ(std::pair(sph->SphGruppe(), sph->CylGruppe()), std::pair(4, 0));
    EXPECT_EQ(std::pair(tor->SphGruppe(), tor->CylGruppe()), std::pair(4, 2));
    EXPECT_EQ(liste.GetGlasPreisMitEinzelPreisgruppe(stEgal, dm65, kEk, 0), nullptr);
}

// ---------------------------------------------------------------- prices between lenses and diameters

TEST_F(Prices, AssignPricesToAnotherLensNearestGroupsAndDiameters) {
    // The source has groups and diameters that the target lacks, so every target key has to be
    // mapped to the closest suitable source key.
    Tvsk6DataGlas *quelle = root->Glasliste().AddGlas();
    quelle->SetEdvCode(1, QStringLiteral("Q"));
    for (int s : {4, 9}) quelle->Preisgruppen().SetSph(s, true);
    for (int c : {3, 5}) quelle->Preisgruppen().SetCyl(c, true);
    AddRange(quelle, dm65, -10, 10, 0, 6);
    AddRange(quelle, dm75, -10, 10, 0, 6);
    Tvsk6DataGlas *ziel = root->Glasliste().AddGlas();
    ziel->SetEdvCode(1, QStringLiteral("Z"));
    ziel->Preisgruppen().SetSph(7, true);
    ziel->Preisgruppen().SetCyl(2, true);
    AddRange(ziel, dm70, -10, 10, 0, 6);

    // With the last argument true the rows are created but keep their global formula. The second
    // call, with false, sets the local formulas on the same rows.
    quelle->GlasPreisListe().GlaspreiseAnderemGlasZuweisen(ziel, kEk, true);
    const Tvsk6DataGlasPreis *row = ziel->GlasPreisListe().GetGlaspreis(7, 2, dm70, kEk, 0, false);
    ASSERT_NE(row, nullptr); // created, but without local formula
    EXPECT_EQ(row->Preisquelle(), pqtGlobaleFormel);

    quelle->GlasPreisListe().GlaspreiseAnderemGlasZuweisen(ziel, kEk, false);
    const Tvsk6DataFormelLokalGlas &f = row->LokaleFormel();
    EXPECT_EQ(row->Preisquelle(), pqtLokaleFormel);
    // Group 7 lies between 4 and 9 and takes 4, the largest one below, although 9 is nearer.
    // Cylinder group 2 has nothing below it and takes 3, the smallest above. Diameter 70 takes 65
    // in the same way.
    EXPECT_EQ(f.QuelleSph(), 4);
    EXPECT_EQ(f.QuelleCyl(), 3);
    EXPECT_EQ(f.QuelleDM(), dm65);
    EXPECT_EQ(f.QuelleGlasEDV(), QStringLiteral("Q"));
    // The source price is set after the assignment and still arrives, because the row holds a
    // formula and not a copied number.
    Fix(quelle, 4, 3, kEk, 55);
    EXPECT_EQ(Price(row), 55);

    // Only larger source groups and diameters: the smallest of them.
    quelle->Preisgruppen().SetSph(4, false);
    // The source now has groups 9 and 12 and diameters 80 and 75, all of them larger than the
    // target's. The 80 stands first in the list, so the result also shows that size decides and
    // not order.
    quelle->Preisgruppen().SetSph(12, true);
    quelle->WirkungsListe().Items(0)->SetDM(Tvsk6Durchmesser::Create(80, 0, false));
    quelle->GlasPreisListe().GlaspreiseAnderemGlasZuweisen(ziel, kEk, false);
    EXPECT_EQ(f.QuelleSph(), 9);
    EXPECT_EQ(f.QuelleDM(), dm75);
}

TEST_F(Prices, CopyPricesBetweenDiametersAndUniquePrices) {
    Tvsk6DataGlas *glas = PricedLens(QStringLiteral("L1"));
    AddRange(glas, dm70, -6, 6, 0, 2);
    Fix(glas, 2, 0, kEk, 10);
    Fix(glas, 4, 0, kEk, 10);
    Fix(glas, 6, 0, kEk, 10);
    // This row already exists under the target diameter with its own price. It tests whether
    // copying without overwriting leaves it alone.
    Fix(glas, 4, 0, kEk, 99, dm70);
    Tvsk6DataGlasPreisListe &liste = glas->GlasPreisListe();
    const int vorher = liste.Count();
    // Copying a diameter onto itself changes nothing, even with overwriting switched on.
    liste.CopyPreise(dm65, dm65, true);
    EXPECT_EQ(liste.Count(), vorher);
    liste.CopyPreise(dm65, dm70, false);
    // Three rows are copied but just two are new. The row of group 4 existed and keeps its 99.
    EXPECT_EQ(liste.Count(), vorher + 2);
    EXPECT_EQ(liste.GetGlaspreisValue(4, 0, dm70, kEk, 0, false), 99);
    EXPECT_EQ(liste.GetGlaspreisValue(2, 0, dm70, kEk, 0, false), 10);

    // With a single cylinder group left, the sphere groups alone decide. For dm65 all three cost
    // 10, while for dm70 the 99 in the middle breaks the rule.
    glas->Preisgruppen().SetCyl(2, false);
    EXPECT_TRUE(liste.LensHasUniquePriceForSph(dm65, kEk, 0));
    EXPECT_FALSE(liste.LensHasUniquePriceForSph(dm70, kEk, 0));
    EXPECT_TRUE(liste.LensHasUniquePriceForCyl(dm70, kEk, 0)); // one cylinder group
    EXPECT_FALSE(liste.LensHasUniquePriceForSph(dm65, QList<int>{kEk, kVk}, 0) &&
                 liste.GetGlaspreisValue(2, 0, dm65, kVk, 0, false) != 0);
}

// ---------------------------------------------------------------- coating prices

TEST_F(Prices, CoatingPriceForALensSpecialOrMaterialRow) {
    // The lens has two candidates, a row for its material at 12 and a special price at 8. Which of
    // them counts depends on the price-group matching.
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("L1"), emKunststoff);
    Tvsk6DataBeschichtung *besch = AddCoating(QStringLiteral("HC"));
    AddMatching(besch, Tvsk6MaterialSet{emKunststoff});
    Tvsk6DataBeschichtungspreisListe &bp = besch->BeschichtungsPreisListe();
    bp.GetBeschichtungspreis(QString(), TvskxBeschichtungsPreisSf6Prop::create(emKunststoff, bstEgal, bemEgal, QString()),
                             kEk, true)
        ->SetPreis(12);
    bp.GetSf6BeschichtungsSonderpreis(QStringLiteral("L1"), kEk, true)->SetPreis(8);
    // A special price is stored for this lens already, but it has no effect until a matching lists
    // the lens code.
    EXPECT_EQ(bp.GetBeschichtungspreisMitGlasEdvValue(bstSphaerisch, kEk, QStringLiteral("L1")), 12);
    besch->OptionPriceGroupMatchingListe().Items(0)->Lenscodes().Add(QStringLiteral("L1"));
    EXPECT_EQ(bp.GetBeschichtungspreisMitGlasEdvValue(bstSphaerisch, kEk, QStringLiteral("L1")), 8);
    // An unknown lens has no material and no special price, so the answer is 0 and not an error.
    EXPECT_EQ(bp.GetBeschichtungspreisMitGlasEdvValue(bstSphaerisch, kEk, QStringLiteral("NIX")), 0);
    (void)glas;
}

TEST_F(Prices, UniquePriceLine) {
    Tvsk6DataBeschichtung *besch = AddCoating(QStringLiteral("HC"));
    Tvsk6DataBeschichtungspreisListe &bp = besch->BeschichtungsPreisListe();
    const auto key = TvskxBeschichtungsPreisSf6Prop::create(emKunststoff, bstEgal, bemEgal, QString());
    bp.GetBeschichtungspreis(QString(), key, kEk, true)->SetPreis(12.125);
    // Each price takes seven places, given in hundredths with leading zeros. A price id without a
    // row fills the same width with nilXnil, so the columns stay aligned.
    EXPECT_EQ(bp.UniquePreisZeile(QString(), key, {kEk, 9}), QStringLiteral("0001212nilXnil"));
    bp.GetBeschichtungspreis(QString(), key, kEk, true)->SetPreis(12.375);
    // 12.125 became 1212 and 12.375 becomes 1238. Both lie exactly between two hundredths, so a
    // half goes to the even digit. Rounding halves upwards would turn the first into 1213.
    EXPECT_EQ(bp.UniquePreisZeile(QString(), key, {kEk}), QStringLiteral("0001238"));
}

TEST_F(Prices, DuplicateCoatingRowsKeepTheLast) {
    Tvsk6DataBeschichtung *besch = AddCoating(QStringLiteral("HC"));
    Tvsk6DataBeschichtungspreisListe &bp = besch->BeschichtungsPreisListe();
    // Rows are added directly instead of through the look-up, because a look-up would return the
    // existing row and no duplicate could arise.
    const auto add = [&](const QString &aGuid, double aPreis) {
        Tvsk6DataBeschichtungspreis *p = bp.AddBeschichtungspreis();
        p->SetRK7MatchingGuid(aGuid);
        p->SetPreisBezeichnungsID(kEk);
        p->SetPreis(aPreis);
    };
    add(QStringLiteral("abc"), 1);
    add(QStringLiteral("def"), 2);
    // The identifier differs from the first one by case alone and counts as the same. The later
    // row wins, so 2 and 3 remain in their order.
    add(QStringLiteral("ABC"), 3);
    bp.CheckDoppelteBeschichtungspreise();
    ASSERT_EQ(bp.Count(), 2);
    EXPECT_EQ(bp.Items(0)->GespeicherterPreis(), 2);
    EXPECT_EQ(bp.Items(1)->GespeicherterPreis(), 3);
}

// Saving and copying must not tidy up the original. Unreachable rows are left out of the file but
// stay in memory until they are removed explicitly.
TEST_F(Prices, SavingAndCopyingLeaveTheCatalogueUnchanged) {
    Tvsk6DataBeschichtung *besch = AddCoating(QStringLiteral("HC"));
    AddMatching(besch, Tvsk6MaterialSet{emKunststoff});
    Tvsk6DataBeschichtungspreisListe &bp = besch->BeschichtungsPreisListe();
    bp.GetBeschichtungspreis(QString(), TvskxBeschichtungsPreisSf6Prop::create(emKunststoff, bstEgal, bemEgal, QString()),
                             kEk, true)
        ->SetPreis(12);
    // A row of a line no combination reaches (glass is no material of the coating).
    Tvsk6DataBeschichtungspreis *weg = bp.GetBeschichtungspreis(
        QString(), TvskxBeschichtungsPreisSf6Prop::create(emSilikat, bstEgal, bemEgal, QString()), kEk, true);
    weg->SetPreis(99);
    ASSERT_EQ(bp.Count(), 2);
    const QByteArray xml = root->SaveToXmlBytes();
    EXPECT_EQ(bp.Count(), 2);
    Tvsk6DataBeschichtung *kopie = AddCoating(QStringLiteral("HC2"));
    // Assign goes by way of the source's content, so the source is counted again afterwards.
    kopie->Assign(*besch);
    EXPECT_EQ(bp.Count(), 2);
    // The row can be listed without being deleted. Its pointer is compared here and is no longer
    // valid after RemoveUnreachablePrices.
    EXPECT_EQ(bp.UnreachablePrices(), (std::vector<const Tvsk6DataBeschichtungspreis *>{weg}));

    Tvsk6Dataobject gelesen;
    gelesen.LoadFromXMLStream(xml);
    const Tvsk6DataBeschichtung *b = gelesen.Beschichtungsliste().BeschichtungsObjectByEdvCode(QStringLiteral("HC"), 1);
    ASSERT_NE(b, nullptr);
    // Two rows were saved from and one arrives: the unreachable price of 99 was not written.
    ASSERT_EQ(b->BeschichtungsPreisListe().Count(), 1);
    EXPECT_EQ(b->BeschichtungsPreisListe().Items(0)->GespeicherterPreis(), 12);
    bp.RemoveUnreachablePrices();
    EXPECT_EQ(bp.Count(), 1);
}

// The same matchings are turned into two kinds of lines. The SF6 form multiplies out the materials
// and designs, while the RK7 form has one line per matching.
TEST_F(Prices, PriceCombinations) {
    Tvsk6DataBeschichtung *besch = AddCoating(QStringLiteral("HC"));
    AddLens(QStringLiteral("L1"), emKunststoff);
    TvskXDataOptionPriceGroupMatching *m = besch->OptionPriceGroupMatchingListe().AddMatching(emKunststoff, bstTorisch, bemMehrstaerken);
    besch->OptionPriceGroupMatchingListe().AddMatching(emSilikat, bstSphaerisch, bemEinstaerken);
    TvskXDataOptionPriceGroupMatching *s = besch->OptionPriceGroupMatchingListe().AddMatching();
    s->Lenscodes().Add(QStringLiteral("L1"));
    s->SetBezeichnung(QStringLiteral("1 Gläser"));
    Tvsk6DataBeschichtungspreisKombinationen k;
    besch->BeschichtungsPreisListe().FillPreiskombinationen(k, kfSf6, true);
    ASSERT_EQ(k.size(), 9u); // 2 materials x 2 x 2, then the special-price lens
    // Silicate leads although plastic was added first, so the lines follow the order of the
    // materials and not that of the matchings.
    EXPECT_EQ(k[0].ZeilenName, QStringLiteral("SF6 - Silikat / sphärisch / Einst."));
    EXPECT_EQ(k[8].ZeilenName, QStringLiteral("SF6 - (L1) Glas L1"));
    // The vector is refilled and not extended: nine lines become three, one for each matching.
    besch->BeschichtungsPreisListe().FillPreiskombinationen(k, kfRk7, true);
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[0].ZeilenName, QStringLiteral("RK7 -Kunststoff/Tor/Mehrst"));
    EXPECT_EQ(k[0].RK7MatchingGuid, m->MatchingGuid());
}

// ---------------------------------------------------------------- reorganisation after an SF6 import

TEST_F(Prices, ImportedSf6PricesKeepTheirNumbersInMatchings) {
    AddLens(QStringLiteral("L1"), emKunststoff);
    AddLens(QStringLiteral("L2"), emKunststoff);
    AddLens(QStringLiteral("L3"), emPolycarbonat);
    Tvsk6DataBeschichtung *besch = AddCoating(QStringLiteral("HC"));
    // The import settings describe which price lines an SF6 file had. The reorganisation builds
    // its matchings from them, so they have to agree with the prices entered below.
    besch->SetSf6ImportMaterialSet(Tvsk6MaterialSet{emKunststoff, emPolycarbonat});
    besch->SetSf6ImportSpHTorEgal(false);
    besch->SetSf6ImportEinMehrEgal(false);
    besch->SetSf6ImportSonderpreisGlasEdvCodes({QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")});
    Tvsk6DataBeschichtungspreisListe &bp = besch->BeschichtungsPreisListe();
    // Keeps each key with its price, so the same questions can be asked again after the
    // reorganisation.
    std::vector<std::pair<TvskxBeschichtungsPreisSf6Prop, double>> erwartet;
    // The price grows by 1.25 with each combination, from 10 to 18.75. No two lines are equal, so
    // swapped rows would be noticed.
    double preis = 10;
    for (Tvsk6Material mat : {emKunststoff, emPolycarbonat})
        for (Tvsk6BeschichtungSphTor s : {bstSphaerisch, bstTorisch})
            for (Tvsk6BeschichtungEinMehr e : {bemEinstaerken, bemMehrstaerken}) {
                const auto key = TvskxBeschichtungsPreisSf6Prop::create(mat, s, e, QString());
                bp.GetBeschichtungspreis(QString(), key, kEk, true)->SetPreis(preis);
                erwartet.push_back({key, preis});
                preis += 1.25;
            }
    // L1 and L2 cost the same and L3 does not. The reorganisation is expected to join the first
    // two in one matching and give L3 its own.
    for (const auto &[code, wert] : {std::pair(QStringLiteral("L1"), 5.0), {QStringLiteral("L2"), 5.0}, {QStringLiteral("L3"), 6.5}}) {
        bp.GetSf6BeschichtungsSonderpreis(code, kEk, true)->SetPreis(wert);
        erwartet.push_back({TvskxBeschichtungsPreisSf6Prop::create(emegal, bstEgal, bemEgal, code), wert});
    }
    // A computed VK row from the EK of its own line.
    Tvsk6DataBeschichtungspreis *vk = bp.GetBeschichtungspreis(QString(), erwartet[0].first, kVk, true);
    vk->SetPreisquelle(pqtLokaleFormel);
    vk->LokaleFormel().SetQuellePreisBezeichnungsID(kEk);
    // The negative values stand for the row's own material and design, so the formula reads the
    // purchase price of the same line: 10 times 2 gives 20.
    vk->LokaleFormel().SetQuelleMaterial(-2);
    vk->LokaleFormel().SetQuelleSphTor(-1);
    vk->LokaleFormel().SetQuelleEinMehrstaerken(-1);
    vk->LokaleFormel().Formel().SetFormeltyp(1, ftMalWert);
    vk->LokaleFormel().Formel().SetWert(1, 2);
    EXPECT_EQ(vk->GetPreis(), 20);

    root->Beschichtungsliste().ReorgToRK7OptionPriceGroupMatching();
    const TvskXDataOptionPriceGroupMatchingListe &m = besch->OptionPriceGroupMatchingListe();
    QStringList namen;
    for (int i = 0; i < m.Count(); ++i) namen << m.Items(i)->Bezeichnung();
    // Eight matchings come from two materials, two designs and two lens types, followed by the two
    // groups of special-price lenses.
    EXPECT_EQ(namen, Strs({"Kunststoff/Sph/Einst", "Kunststoff/Sph/Mehrst", "Kunststoff/Tor/Einst",
                           "Kunststoff/Tor/Mehrst", "Polycarbonat/Sph/Einst", "Polycarbonat/Sph/Mehrst",
                           "Polycarbonat/Tor/Einst", "Polycarbonat/Tor/Mehrst", "2 Gläser", "1 Gläser"}));
    for (const auto &[key, wert] : erwartet) {
        // The old keys have to find their rows without creating them. The rows still answer with
        // the same price but now read it from a matching through a local formula.
        const Tvsk6DataBeschichtungspreis *p = bp.GetBeschichtungspreis(QString(), key, kEk, false);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Preisquelle(), pqtLokaleFormel);
        double w = 0;
        EXPECT_EQ(p->GetPreis(w, true), prOK) << key.DictStríng().toStdString();
        EXPECT_DOUBLE_EQ(w, wert) << key.DictStríng().toStdString();
    }
    // The computed sales price still comes to 20, although the purchase price it depends on has
    // moved.
    EXPECT_EQ(vk->GetPreis(), 20);
    // The matchings hold the numbers themselves.
    const QString guid = m.Items(0)->MatchingGuid();
    // The matching is addressed by its identifier with an empty SF6 key. The computed price was
    // carried over as a formula, so it is not frozen as a number.
    EXPECT_EQ(bp.GetBeschichtungspreisValue(guid, TvskxBeschichtungsPreisSf6Prop(), kEk, false), 10);
    EXPECT_EQ(bp.GetBeschichtungspreis(guid, TvskxBeschichtungsPreisSf6Prop(), kVk, false)->Preisquelle(),
              pqtLokaleFormel);

    // A second run changes nothing.
    const QByteArray vorher = root->SaveToXmlBytes();
    // Comparing the saved bytes catches any change in rows, names, order or identifiers that a
    // repeated run might cause.
    root->Beschichtungsliste().ReorgToRK7OptionPriceGroupMatching();
    EXPECT_EQ(root->SaveToXmlBytes(), vorher);
}

// ---------------------------------------------------------------- removal of a price designation

TEST_F(Prices, RemovingADesignationReachesPricesAndFormulas) {
    // The designation to be removed is used in four places: as a row's own key, as the source of a
    // local formula, in an assignment, and in formula groups as source and as target.
    Tvsk6DataGlas *glas = PricedLens(QStringLiteral("L1"));
    Fix(glas, 4, 2, kEk, 10);
    Fix(glas, 4, 2, kBonus, 9);
    Tvsk6DataGlasPreis *vk = Row(glas, 4, 2, kVk);
    vk->SetPreisquelle(pqtLokaleFormel);
    vk->LokaleFormel().SetQuellePreisBezeichnungsID(kBonus);
    glas->FormelZuweisung().SetFormelzuweisung(kBonus, 4, emegal);
    glas->FormelZuweisung().SetFormelzuweisung(kVk, 4, emegal);
    Tvsk6DataFormelGruppe *g = AddGroup(kBonus, kVk, 2);
    Tvsk6DataFormelGruppe *h = AddGroup(kEk, kBonus, 2);

    Tvsk6DataPreisbezeichnungsliste &liste = root->Preisbezeichnungsliste();
    // The designation's own list starts the clean-up, so the lens and the groups are not touched
    // directly here.
    liste.Remove(liste.PreisbezeichnungObjectById(kBonus));
    EXPECT_EQ(glas->GlasPreisListe().GetGlaspreis(4, 2, dm65, kBonus, 0, false), nullptr);
    // The row for the sales price survives but loses the local formula whose source is gone, and
    // returns to the global one.
    EXPECT_EQ(vk->Preisquelle(), pqtGlobaleFormel);
    // The entry for price 3 is dropped and the one for price 2 stays. The formula id 4 appears in
    // both and plays no part in the choice.
    EXPECT_EQ(glas->FormelZuweisung().Zuweisungsliste(), QStringList{QStringLiteral("2x4x0")});
    // The groups themselves stay in the list. Their reference to the designation is set to 0,
    // which is no valid id.
    EXPECT_EQ(g->QuellePreisID(), 0);
    EXPECT_EQ(h->AutoZuweisungPreisID(), 0);
}


// ---------------------------------------------------------------- value lists and matching names

TEST_F(Prices, RangeValuesAndProgressionLengths) {
    Tvsk6DataGlas *glas = PricedLens(QStringLiteral("L1"));
    Tvsk6DataOrderOptionsRangeSf6Deprecated &r = glas->OrderOptionsSf6().OrderOptionsRangeDeprecated();
    // With a step of 0 the two ends are listed, or one value if they are equal. A minimum above
    // the maximum, or a negative step, gives the minimum alone, and a range that is switched off
    // gives nothing.
    const struct {
        bool use;
        double min, max, step;
        QList<double> values;
    } cases[] = {
        {true, 10, 14, 2, {10, 12, 14}}, {true, 10, 10, 0, {10}}, {true, 10, 12, 0, {10, 12}},
        {true, 20, 10, 1, {20}},         {true, 10, 14, -1, {10}}, {false, 10, 14, 2, {}},
    };
    for (const auto &c : cases) {
        r.SetUseRange(ooftProgressionslaenge, c.use);
        r.SetMinValue(ooftProgressionslaenge, c.min);
        r.SetMaxValue(ooftProgressionslaenge, c.max);
        r.SetStufeValue(ooftProgressionslaenge, c.step);
        QList<double> values;
        r.FillRangeToDoubleArray(ooftProgressionslaenge, values);
        EXPECT_EQ(values, c.values) << c.min << " " << c.max << " " << c.step;
    }
    QStringList texte;
    // While the range is off, the lengths come from the lens geometries. Switching it on further
    // down makes it replace them.
    r.SetUseRange(ooftProgressionslaenge, false);
    Tvsk6DataGlasGeometrie *g = glas->GlasGeometrieListeSf6().AddGlasGeometrie();
    g->SetMinVertAbstNahbezugspunkt(0);
    // The minimum of 0 counts as not given, so this geometry contributes 16 alone. It has no
    // diameter and therefore applies to every one.
    g->SetMaxVertAbstNahbezugspunkt(16);
    Tvsk6DataGlasGeometrie *h = glas->GlasGeometrieListeSf6().AddGlasGeometrie();
    h->SetDM(dm65);
    h->SetMinVertAbstNahbezugspunkt(14);
    h->SetMaxVertAbstNahbezugspunkt(17);
    glas->ProgressionslaengeToStrings(texte, dm65);
    // The second geometry gives 14 to 17 in steps of 1. The 16 from the first one is already among
    // them and appears once.
    EXPECT_EQ(texte, Strs({"14", "15", "16", "17"}));
    glas->GlasGeometrieListeSf6().ProgressionslaengeToStrings(texte, dm70, true);
    // The geometry for dm65 is skipped here, which leaves the one without a diameter. The flag
    // true adds a decimal place.
    EXPECT_EQ(texte, Strs({"16.0"}));
    r.SetUseRange(ooftProgressionslaenge, true);
    r.SetMinValue(ooftProgressionslaenge, 18);
    r.SetMaxValue(ooftProgressionslaenge, 20);
    r.SetStufeValue(ooftProgressionslaenge, 2);
    glas->ProgressionslaengeToStrings(texte, dm65);
    // The values now come from the range with its step of 2. None of the lengths from the
    // geometries is mixed in.
    EXPECT_EQ(texte, Strs({"18", "20"}));

    AddRange(glas, dm70, -6, 6, 0, 2);
    EXPECT_EQ(glas->WirkungsListe().GlasdurchmesserAsArray(), (Tvsk6DurchmesserArray{dm65, dm70}));
    // The two ranges differ in their diameter alone. After that is made equal they count as the
    // same, until a layer code sets them apart again.
    EXPECT_FALSE(glas->WirkungsListe().Items(0)->SameValuesAs(*glas->WirkungsListe().Items(1)));
    glas->WirkungsListe().Items(1)->SetDM(dm65);
    EXPECT_TRUE(glas->WirkungsListe().Items(0)->SameValuesAs(*glas->WirkungsListe().Items(1)));
    glas->WirkungsListe().Items(1)->SetSchichtCode(2, QStringLiteral("X"));
    EXPECT_FALSE(glas->WirkungsListe().Items(0)->SameValuesAs(*glas->WirkungsListe().Items(1)));
}

TEST_F(Prices, MatchingNamesAndSourceNaming) {
    AddLens(QStringLiteral("L1"), emKunststoff);
    Tvsk6DataBeschichtung *besch = AddCoating(QStringLiteral("HC"));
    TvskXDataOptionPriceGroupMatchingListe &liste = besch->OptionPriceGroupMatchingListe();
    TvskXDataOptionPriceGroupMatching *k = liste.AddMatching(emKunststoff, bstEgal, bemEgal);
    TvskXDataOptionPriceGroupMatching *l = liste.AddMatching();
    l->SetBezeichnung(QStringLiteral("Linsen"));
    l->SetLenscodesAsArray({QStringLiteral("L1"), QStringLiteral("NIX")});
    // NIX is not a lens of the catalogue and is dropped on setting. The count in the short info
    // below therefore says 1.
    EXPECT_EQ(l->LenscodesAsArray(), Strs({"L1"}));
    EXPECT_EQ(l->LensKurzInfo(), QStringLiteral("1 Gläser"));
    EXPECT_EQ(l->BezeichnungFromData(nullptr), QStringLiteral("1 GläserX"));
    EXPECT_EQ(k->BezeichnungFromData(nullptr), QStringLiteral("Kunststoff"));
    // A matching may keep its own name, so it is left out of the search for duplicates. Another
    // matching's name is refused regardless of case, and so is an empty one.
    EXPECT_TRUE(k->IsValidNewBezeichnung(QStringLiteral("Kunststoff")));
    EXPECT_FALSE(k->IsValidNewBezeichnung(QStringLiteral("linsen")));
    EXPECT_FALSE(k->IsValidNewBezeichnung(QString()));

    const auto key = TvskxBeschichtungsPreisSf6Prop::create(emKunststoff, bstEgal, bemEgal, QString());
    Tvsk6DataBeschichtungspreis *p = besch->BeschichtungsPreisListe().GetBeschichtungspreis(QString(), key, kVk, true);
    Tvsk6DataFormelLokalBeschichtung &f = p->LokaleFormel();
    EXPECT_EQ(f.MatchingNameFromGuid(QString()), QStringLiteral("SF6"));
    // An identifier that belongs to no matching is shown in the same way as an empty one.
    EXPECT_EQ(f.MatchingNameFromGuid(QStringLiteral("0123")), QStringLiteral("SF6"));
    EXPECT_EQ(f.MatchingGuidFromName(QStringLiteral("RK7-Auto.")), MatchingGuidRK7Auto());
    EXPECT_EQ(f.MatchingGuidFromName(QStringLiteral("Linsen")), l->MatchingGuid());
    QStringList namen;
    f.MatchingNamesToStrings(namen, besch);
    // The two fixed choices come first, followed by the coating's matchings in list order.
    EXPECT_EQ(namen, Strs({"SF6", "RK7-Auto.", "Kunststoff", "Linsen"}));
    // The automatic matching reads the parent row's best fit, never the sentinel.
    besch->BeschichtungsPreisListe().GetBeschichtungspreis(k->MatchingGuid(), TvskxBeschichtungsPreisSf6Prop(), kEk, true)
        ->SetPreis(42);
    p->SetToLokaleFormelRk7Auto();
    f.SetQuellePreisBezeichnungsName(root->Preisbezeichnungsliste().PreisbezeichnungNameByID(kEk));
    EXPECT_EQ(f.QuellePreisBezeichnungsID(), kEk);
    // The name shows both the automatic choice and the matching it resolves to. For plastic that
    // is the matching which has just been given the price of 42.
    EXPECT_EQ(f.QRK7MatchingName(), QStringLiteral("RK7-Auto. -> Kunststoff"));
    EXPECT_EQ(p->GetPreis(), 42);
    EXPECT_TRUE(p->Hint().contains(QStringLiteral("Betrag der Preisquelle:42.00"))) << p->Hint().toStdString();
}

// ---------------------------------------------------------------- RK7 side of the matchings

TEST_F(Prices, MatchingArraysKeepOnlyWhatTheCatalogueHolds) {
    AddLens(QStringLiteral("L1"), emKunststoff);
    AddLens(QStringLiteral("L2"), emPolycarbonat);
    TvskxDataLensGroupList &gruppen = root->LensGroupList();
    const int g1 = gruppen.AddLensGroup(QStringLiteral("Einstärke"), QStringLiteral("ES"))->Id();
    const int g2 = gruppen.AddLensGroup(QStringLiteral("Gleitsicht"), QStringLiteral("GS"))->Id();
    TvskxDataMaterialEigenschaftliste &props = root->MaterialEigenschaftliste();
    // Properties are addressed by id here and not by position. The test relies on the catalogue
    // starting with at least two of them.
    const int p0 = props.Items(0)->Id(), p1 = props.Items(1)->Id();
    Tvsk6DataBeschichtung *besch = AddCoating(QStringLiteral("HC"));
    TvskXDataOptionPriceGroupMatching *m = besch->OptionPriceGroupMatchingListe().AddMatching();

    // Catalogue look-ups: list order for names, the ids' order for ids; unknown entries skipped.
    EXPECT_EQ(gruppen.LensGroupIdsByNames(Strs({"gleitsicht", "NIX", "Einstärke"}), 1, blkLang), (QList<int>{g1, g2}));
    // The name is looked up as a short one. The same text would not be found among the long names.
    EXPECT_EQ(gruppen.LensGroupIdsByNames(Strs({"GS"}), 1, blkKurz), QList<int>{g2});
    EXPECT_EQ(gruppen.LensGroupNamesByIds({g2, 999, g1}, 1, blkKurz), Strs({"GS", "ES"}));
    EXPECT_EQ(gruppen.LensGroupNameById(999, 1, blkLang), QString());
    EXPECT_EQ(props.MaterialEigenschaftNamesByIds({p1, 999, p0}),
              (QStringList{props.Items(1)->Bezeichnung(), props.Items(0)->Bezeichnung()}));
    EXPECT_EQ(props.UsedMaterialByIds({p0, p1, 999}),
              (Tvsk6MaterialSet{props.Items(0)->Material(), props.Items(1)->Material()}));

    // The ids that exist stay in the order given, so g2 before g1 is kept. Unknown ids and 0 are
    // dropped without an error, and an empty list clears what the previous case set.
    const struct {
        QList<int> groups, properties;
        QList<int> groupsKept, propertiesKept;
    } cases[] = {
        {{g2, 999, g1}, {p1, 0, p0}, {g2, g1}, {p1, p0}},
        {{}, {}, {}, {}},
        {{999}, {999}, {}, {}},
    };
    const auto v = [](const QList<int> &aIds) { return std::vector<int>(aIds.begin(), aIds.end()); };
    for (const auto &c : cases) {
        m->SetLensGroupIdsAsArray(c.groups);
        m->SetMaterialPropertyIdsAsArray(c.properties);
        // Compared as vectors: Qt's comparison of two empty lists trips the sanitizer.
        EXPECT_EQ(v(m->LensGroupIdsAsArray()), v(c.groupsKept));
        EXPECT_EQ(v(m->MaterialPropertyIdsAsArray()), v(c.propertiesKept));
    }
    // The unknown name is skipped. Reading back the long name shows that the group's id is stored
    // and not the text.
    m->SetLensGroupNamesAsArray(Strs({"GS", "xx"}), 1, blkKurz);
    EXPECT_EQ(m->LensGroupNamesAsArray(1, blkLang), Strs({"Gleitsicht"}));
    m->SetMaterialPropertyNamesAsArray({props.Items(1)->Bezeichnung().toLower(), QStringLiteral("xx")});
    EXPECT_EQ(m->MaterialPropertyNamesAsArray(), QStringList{props.Items(1)->Bezeichnung()});

    // Simple lists, lens and coating look-ups by codes.
    TvskxDataMaterialEigenschaftSimpleList items;
    TvskxDataMaterialEigenschaft *trivex = props.FirstMaterialEigenschaftFromVsk6Material(emTrivex);
    // The list holds the entry for Trivex already, so the next call has nothing to add.
    props.MaterialEigenschaftObjectsByMaterialSet(Tvsk6MaterialSet{emTrivex}, items);
    AddAndIgnoreDuplicate(items, trivex);
    // Covers a null pointer and a repeated object in a single call. One new entry results,
    // appended behind the existing one.
    AddAndIgnoreDuplicate(items, TvskxDataMaterialEigenschaftArray{props.Items(0), nullptr, props.Items(0)});
    EXPECT_EQ(AsIdArray(items), (QList<int>{trivex->Id(), p0}));
    Tvsk6DataGlasSimpleList glaeser;
    root->Glasliste().GlasObjectToListByGlasCodes(glaeser, Strs({"L2", "XX", "l1"}), 1);
    // The result follows the order of the codes asked for and not that of the catalogue. The code
    // l1 is matched regardless of case.
    EXPECT_EQ(GlasCodesAsArray(glaeser), Strs({"L2", "L1"}));
    Tvsk6DataBeschichtung *ar = AddCoating(QStringLiteral("AR"));
    Tvsk6DataBeschichtungSimpleList besch1, besch2;
    root->Beschichtungsliste().BeschichtungsObjectToListFromOptionCodes(besch1, Strs({"AR", "nix"}));
    root->Beschichtungsliste().BeschichtungsObjectToListFromOptionCodes(besch2, Strs({"HC", "AR"}));
    AddItems(besch1, besch2);
    // AR is in both lists and appears once. The entries of the first list keep their place, and
    // the new one follows.
    EXPECT_EQ(besch1, (Tvsk6DataBeschichtungSimpleList{ar, besch}));

    // The special-price lens of a coating price by name.
    Tvsk6DataBeschichtungspreis *p = besch->BeschichtungsPreisListe().GetSf6BeschichtungsSonderpreis(QStringLiteral("L1"), kEk, true);
    EXPECT_EQ(p->Sf6SonderPreisGlasName(1, blkLang), QStringLiteral("Glas L1"));
    p->SetSf6SonderPreisGlasName(QStringLiteral("glas l2"), 1, blkLang);
    // The lens is set by its name but kept by its code, and the case of the name does not matter.
    EXPECT_EQ(p->Sf6SonderPreisGlasEDV(), QStringLiteral("L2"));
}

TEST_F(Prices, CoatingOptionGroupsByIdObjectAndName) {
    Tvsk6DataBeschichtung *besch = AddCoating(QStringLiteral("HC"));
    TvskxDataOptionGroupList &gruppen = root->OptionGroupList();
    // The groups are deliberately not added in alphabetical order, so sorting by name and
    // catalogue order give different results below.
    TvskxDataOptionGroup *a = gruppen.AddOptionGroup(QStringLiteral("Zeta"), QStringLiteral("Z"));
    TvskxDataOptionGroup *b = gruppen.AddOptionGroup(QStringLiteral("Alpha"), QStringLiteral("A"));
    gruppen.AddOptionGroup(QStringLiteral("Beta"), QStringLiteral("B"));
    besch->AddOptionGroupByName(Strs({"alpha", "Zeta", "Alpha", "nix"}), 1, blkLang);
    // The ids stand in the order of the names passed in. The repeated name adds no second id, and
    // the unknown one is skipped.
    EXPECT_EQ(besch->OptionGroupIds().AsArray(), (QList<int>{b->Id(), a->Id()}));
    std::vector<TvskxDataOptionGroup *> liste;
    besch->OptionGroupsToList(liste);
    EXPECT_EQ(liste, (std::vector<TvskxDataOptionGroup *>{a, b})); // the catalogue's order
    // The text follows the order of assignment, Alpha before Zeta, whereas the string list below
    // follows the catalogue. The flag true adds the empty first line.
    EXPECT_EQ(besch->OptionGroupNamesAsString(1, blkLang, true), QStringLiteral("\r\nAlpha\r\nZeta\r\n"));
    QStringList namen;
    besch->OptionGroupNamesToStrings(namen, 1, blkKurz);
    EXPECT_EQ(namen, Strs({"Z", "A"}));
    besch->DeleteOptionGroupByName(QStringLiteral("Z"), 1, blkKurz);
    // A null group is ignored, so the ids checked next show just the effect of the deletion by
    // name.
    besch->DeleteOptionGroup(nullptr);
    EXPECT_EQ(besch->OptionGroupIds().AsArray(), QList<int>{b->Id()});
    besch->DeleteOptionGroupByName(Strs({"Alpha"}), 1, blkLang);
    EXPECT_EQ(besch->OptionGroupIdCount(), 0);
    EXPECT_THROW(besch->OptionGroupIdByIndex(0), Exception);
}

TEST_F(Prices, Rk7OptionPriceSetOfAMatchingAndBack) {
    // L2 is added before L1, so the order L1, L2 expected in the price set is not simply the
    // catalogue's.
    AddLens(QStringLiteral("L2"), emKunststoff);
    Tvsk6DataGlas *l1 = AddLens(QStringLiteral("L1"), emKunststoff);
    AddLens(QStringLiteral("L3"), emPolycarbonat);
    const int gruppe = root->LensGroupList().AddLensGroup(QStringLiteral("G"), QStringLiteral("G"))->Id();
    // L1 reaches the matching through this lens group, while L2 is listed by its code. The
    // exported set joins both ways into one list of codes.
    l1->AddLensGroupId(gruppe);
    Tvsk6DataBeschichtung *besch = AddCoating(QStringLiteral("HC"));
    AddCoating(QStringLiteral("AR"));
    TvskXDataOptionPriceGroupMatchingListe &liste = besch->OptionPriceGroupMatchingListe();
    TvskXDataOptionPriceGroupMatching *m = liste.AddMatching();
    m->SetBezeichnung(QStringLiteral("Linsen"));
    m->SetLenscodesAsArray(Strs({"L2"}));
    m->LensGroupIds().IdList().append(gruppe);
    m->SetOptioncodesAsArray(Strs({"AR"}));
    TvskXDataPowerRange *r = m->PowerRanges().AddPowerRange();
    // Each limit has a switch of its own beside its values, so both have to be set for the limit
    // to take part.
    r->SetUseDiameter(true);
    r->Setdiameter(Tvsk6Durchmesser::Create(65, 70, true));
    r->SetUseMinDiameter(true);
    r->SetminDiameter(55);
    r->SetUseCylinder(true);
    r->SetCylinder(0.25, 4);
    r->SetUseCylinderPart(true);
    r->SetCylinderPart(10, 90);
    r->SetUseAddition(true);
    r->SetAddition(0.75, 3.5);
    r->SetUsePrism(true);
    r->SetPrism(0, 2);
    r->SetUseMaxMeridian(true);
    r->SetMaxMeridian(-8, 6);
    Tvsk6DataBeschichtungspreisListe &bp = besch->BeschichtungsPreisListe();
    bp.GetBeschichtungspreis(m->MatchingGuid(), TvskxBeschichtungsPreisSf6Prop(), kEk, true)->SetPreis(12.5);
    bp.GetBeschichtungspreis(m->MatchingGuid(), TvskxBeschichtungsPreisSf6Prop(), kVk, true)->SetPreis(30);

    // The price ids are passed with kVk first, and the exported prices follow that order.
    const TB2BCatalogOptionPriceSet set = m->GetAsB2BCatalogOptionPriceSet(nullptr, {kVk, kEk});
    // The name is built from the content, two lenses in this case. The name set above is not
    // exported.
    EXPECT_EQ(set.PriceSetName.Value(), QStringLiteral("2 GläserX"));
    EXPECT_EQ(set.matching.lensCodes.GetAsStringArray(), Strs({"L1", "L2"}));
    // The lenses are named directly, so no material properties are written beside them.
    EXPECT_TRUE(set.matching.materialPropertyIds.IsEmpty());
    EXPECT_EQ(set.matching.optionCodes.GetAsStringArray(), Strs({"AR"}));
    ASSERT_EQ(set.matching.powerRanges.Count(), 1);
    const TB2BCatalogPowerRange &pr = set.matching.powerRanges.GetpowerRange(0);
    EXPECT_EQ(pr.diameter.physical(), 65);
    EXPECT_EQ(pr.diameter.optical(), 70);
    EXPECT_TRUE(pr.diameter.elliptic());
    EXPECT_EQ(pr.minDiameter.physical, 55);
    EXPECT_DOUBLE_EQ(pr.maxMeridian.fromValue.Value(), -8);
    EXPECT_EQ(pr.cylinderPart.toValue.Value(), 90);
    ASSERT_EQ(set.prices.Count(), 2);
    EXPECT_EQ(set.prices.Getprice(0).AttribPriceFieldId, kVk);
    EXPECT_EQ(set.prices.Getprice(0).Value, 30);
    EXPECT_EQ(set.prices.Getprice(1).Value, 12.5);

    // Back into a new matching: lens codes win, the ranges and prices arrive unchanged.
    TvskXDataOptionPriceGroupMatching *n = liste.AddMatching();
    n->SetasB2BCatalogOptionPriceSet(set);
    EXPECT_EQ(n->LenscodesAsArray(), Strs({"L1", "L2"}));
    EXPECT_EQ(n->Bezeichnung(), QStringLiteral("2 GläserX"));
    // The new matching keeps its own identifier. Its prices therefore form separate rows and do
    // not overwrite those of the first one.
    EXPECT_NE(n->MatchingGuid(), m->MatchingGuid());
    EXPECT_EQ(bp.GetBeschichtungspreisValue(n->MatchingGuid(), TvskxBeschichtungsPreisSf6Prop(), kEk, false), 12.5);
    const TB2BCatalogOptionPriceSet back = n->GetAsB2BCatalogOptionPriceSet(nullptr, {kVk, kEk});
    // Exporting the copy has to give the same matching and prices. The lens group has become a
    // plain code by then, which makes no difference to the export.
    EXPECT_TRUE(back.matching == set.matching);
    EXPECT_TRUE(back.prices == set.prices);

    // Without lenses: material properties, else every material of the catalogue's properties.
    TB2BCatalogOptionPriceSet mat;
    const TvskxDataMaterialEigenschaftliste &props = root->MaterialEigenschaftliste();
    mat.matching.materialPropertyIds.SetAsIntegerArray({props.FirstMaterialEigenschaftFromVsk6Material(emTrivex)->Id()});
    n->SetasB2BCatalogOptionPriceSet(mat);
    // The set now names a material property and no lenses, so the codes from the previous import
    // are gone and the name is derived from the material.
    EXPECT_TRUE(n->LenscodesAsArray().isEmpty());
    EXPECT_EQ(n->Bezeichnung(), QStringLiteral("Trivex"));
    EXPECT_EQ(n->GetAsB2BCatalogOptionPriceSet(nullptr, {}).matching.materialPropertyIds.GetAsIntegerArray(),
              mat.matching.materialPropertyIds.GetAsIntegerArray());
    n->SetasB2BCatalogOptionPriceSet(TB2BCatalogOptionPriceSet());
    // An empty set restricts nothing, so the matching takes all materials. Exported again it gives
    // no property ids, the same form in which it came in.
    EXPECT_EQ(n->GetMaterial(), props.AllMaterialInList());
    EXPECT_EQ(n->Bezeichnung(), QStringLiteral("Alle Materialien"));
    EXPECT_TRUE(n->GetAsB2BCatalogOptionPriceSet(nullptr, {}).matching.materialPropertyIds.IsEmpty());

    // A matching outside a coating cannot take prices.
    auto lose = TCustomVskxObject::Create<TvskXDataOptionPriceGroupMatching>(root.get(), nullptr, false);
    // Prices are stored in the coating's price list, so without a coating the import has nowhere
    // to put them and raises.
    EXPECT_THROW(lose->SetasB2BCatalogOptionPriceSet(set), Exception);
}

} // namespace
