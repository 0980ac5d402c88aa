/*
 * Tests how lenses and surcharges are priced, from the single classification steps up to the
 * finished total. A lens is sorted into a power group and a risk group and gets one position
 * number each for consultation, order administration and workshop; a surcharge gets a list of
 * consultation positions and one workshop position. These numbers select AW3 counts from a
 * Tvsk6HkkbAw3Werte object, and the counts, the rates and the purchase price make up the result.
 * The priced tests start from the rates of Saetze() and change only what the case needs, so their
 * expected figures depend on those rates.
 */
#include "catalogue/types/hkkb.h"

#include "catalogue/types/hkkbaw3werte.h"
#include "support/testutil.h"

namespace {

// One row of the power group table: three inputs and the group expected for them. A group of -1
// stands for a power that fits no band.
struct WirkungsFall {
    bool Mineral;
    double Power, Index, Gruppe;
};

// Rates that make every factor of the price visible.
Tvsk6HkkbSaetze Saetze() {
    // The worked prices in the tests below depend on these values. MGK, Gewinn and MwSt become the
    // factors 1.4, 1.1 and 1.19, and one AW3 unit costs a twentieth of its rate, 60 / 20 = 3.
    Tvsk6HkkbSaetze s;
    s.MGK = 40;
    s.Gewinn = 10;
    s.MwSt = 19;
    s.AW3Beratung = 60;   // 3 per unit
    s.AW3Werkstatt = 40;  // 2 per unit
    // The three lens risk rates differ, so the percentage found in MPRisiko tells which risk group
    // was chosen. RisikogruppeHwl enters the workshop part as the factor 1.1.
    s.Risikogruppe1 = 20;
    s.Risikogruppe2 = 30;
    s.Risikogruppe3 = 40;
    s.RisikogruppeHwl = 10;
    // These three settings are neutral: BonusEk alone is the purchase price, the weighted total
    // equals the calculated one, and nothing is rounded.
    s.Bonusweitergabe = 100;
    s.Preisgewichtung = 100;
    s.Rundung = 0;
    return s;
}

// Gives a surcharge with just its code set. The tests switch on single properties afterwards, and
// the others must count as absent for the expected position lists to hold.
Tvsk6HkkbZuschlagEigenschaften Zuschlag(const char *code) {
    Tvsk6HkkbZuschlagEigenschaften z;
    z.Code = QLatin1String(code);
    return z;
}

} // namespace

TEST(Hkkb, PowerGroups) {
    // Material, power and index decide together: power 6 at index 1.5 gives 2.1 with Mineral and
    // 3.3 without. The edge rows pin the limits: 0.1, 0.2 and 4.05 fall into no band and give -1,
    // while a power of exactly 0 gives 0. Index 1.5505 is already treated like 1.6, and 1.6505
    // like 1.7.
    const WirkungsFall faelle[] = {
        {true, 2, 1.5, 1.1},    {true, 6, 1.5, 2.1},    {true, 2, 1.7, 2.2},   {false, 2, 1.5, 2.3},
        {true, 12, 1.5, 3.1},   {true, 6, 1.7, 3.2},    {false, 6, 1.5, 3.3},  {false, 3, 1.6, 3.4},
        {true, 12, 1.7, 4.2},   {false, 12, 1.5, 4.3},  {false, 6, 1.6, 4.4},  {false, 12, 1.6, 5.4},
        {true, 0, 1.5, 0},      {false, 4.05, 1.5, -1}, {false, 0.2, 1.5, -1}, {false, 0.1, 1.5, -1},
        {true, 10, 1.5, 2.1},   {true, 10.005, 1.5, 3.1},  // both bands hold: the later rule wins
        {false, 3, 1.5505, 3.4}, {true, 3, 1.6505, 2.2},
    };
    for (const WirkungsFall &f : faelle)
        EXPECT_DOUBLE_EQ(vsk6HkkbWirkungsgruppe(f.Mineral, f.Power, f.Index), f.Gruppe)
            << f.Mineral << ' ' << f.Power << ' ' << f.Index;
}

TEST(Hkkb, RiskGroups) {
    // Single vision with cylinder group 0: group 1 whatever the power.
    EXPECT_EQ(vsk6HkkbRisikogruppe(0, false, 0, 12, 1.6), 1);
    // The power groups named beside these cases are the ones vsk6HkkbWirkungsgruppe gives for the
    // same material, power and index, so moving a band there can change the risk group expected
    // here.
    EXPECT_EQ(vsk6HkkbRisikogruppe(0, true, 2, 12, 1.5), 2);  // power group 3.1
    EXPECT_EQ(vsk6HkkbRisikogruppe(0, true, 2, 2, 1.5), 1);   // power group 1.1
    // Zero power in focal group 1 already gives risk group 2, where single vision without a
    // cylinder stays at 1.
    EXPECT_EQ(vsk6HkkbRisikogruppe(1, true, 0, 0, 1.5), 2);
    EXPECT_EQ(vsk6HkkbRisikogruppe(3, true, 0, 2, 1.7), 2);   // power group 2.2
    EXPECT_EQ(vsk6HkkbRisikogruppe(3, false, 0, 6, 1.6), 3);  // power group 4.4
    EXPECT_EQ(vsk6HkkbRisikogruppe(2, false, 0, 6, 1.6), 3);
    // 0 means that there is no risk group. The price calculation then reports an error and goes on
    // without a risk surcharge.
    EXPECT_EQ(vsk6HkkbRisikogruppe(4, false, 0, 6, 1.6), 0);
}

TEST(Hkkb, LensConsultationPositions) {
    // The fields stand in the order of the call's arguments; an empty Pos means that the
    // combination has no position.
    struct Fall {
        bool M, T, A;
        int N, F;
        bool L, B;
        const char *Pos;
    };
    // In the rows that find a position, the last digit is 0 or 1 without T and 5 or 6 with it, and
    // the higher digit of each pair belongs to N from 3 to 5. With L set, N = 3, F = 0 and B give
    // 14.931, but nothing is found once N is 2, B is off or F is 1.
    const Fall faelle[] = {
        {true, false, false, 0, 0, false, false, "14.110"},  {true, false, false, 3, 0, false, false, "14.111"},
        {true, true, false, 2, 0, false, false, "14.115"},   {true, true, false, 5, 0, false, false, "14.116"},
        {true, false, true, 1, 0, false, false, ""},         {false, false, false, 1, 0, false, false, "14.160"},
        {false, true, false, 4, 0, false, false, "14.166"},  {false, false, true, 1, 0, false, false, "14.170"},
        {false, true, true, 3, 0, false, false, "14.176"},   {true, false, false, 1, 1, false, false, "14.210"},
        {true, true, false, 4, 1, false, false, "14.216"},   {false, true, true, 1, 1, false, false, "14.275"},
        {false, false, true, 4, 1, false, false, "14.271"},  {true, true, true, 1, 0, false, true, "14.575"},
        {false, false, false, 3, 0, false, true, "14.561"},  {true, false, true, 4, 1, false, true, "14.671"},
        {false, true, false, 1, 1, false, true, "14.665"},   {true, false, false, 1, 2, false, false, "14.760"},
        {true, true, true, 3, 3, false, true, "14.776"},     {false, true, false, 5, 3, false, false, "14.766"},
        {false, false, false, 3, 0, true, true, "14.931"},   {false, true, true, 3, 0, true, true, "14.946"},
        {false, false, true, 4, 2, true, true, "14.981"},    {false, true, false, 5, 3, true, true, "14.976"},
        {false, false, false, 2, 0, true, true, ""},         {false, false, false, 3, 0, true, false, ""},
        {false, false, false, 3, 1, true, true, ""},         {false, false, false, 3, 4, false, false, ""},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(vsk6HkkbBeratungPosNrGlas(f.M, f.T, f.A, f.N, f.F, f.L, f.B), QLatin1String(f.Pos))
            << f.M << f.T << f.A << ' ' << f.N << ' ' << f.F << ' ' << f.L << f.B;
}

TEST(Hkkb, LensOrderAdministrationAndWorkshopPositions) {
    // Both numbers are checked for the same inputs because they belong together: where a row has
    // them, the workshop number directly follows the order number, as in 15.101 and 15.102.
    struct Fall {
        int N, F, Sph;
        bool B;
        int Cyl;
        const char *Auftrag, *Werkstatt;
    };
    // With Sph and Cyl both 0 these rows expect 15.001 and 15.002 whatever N, F and B hold, even
    // for N = 6. A Cyl of 2 without Sph leaves both numbers empty.
    const Fall faelle[] = {
        {0, 0, 0, false, 0, "15.001", "15.002"}, {0, 0, 0, false, 2, "", ""},
        {0, 3, 0, true, 0, "15.001", "15.002"},  {1, 0, 2, true, 0, "15.101", "15.102"},
        {5, 0, 12, true, 0, "15.114", "15.115"}, {3, 3, 6, true, 0, "15.207", "15.208"},
        {4, 1, 6, true, 0, "15.211", "15.212"},  {1, 0, 2, false, 0, "15.011", "15.012"},
        {2, 0, 6, false, 1, "15.015", "15.016"}, {5, 2, 12, false, 0, "15.071", "15.072"},
        {3, 1, 6, false, 0, "15.061", "15.062"}, {6, 0, 0, false, 0, "15.001", "15.002"},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(vsk6HkkbAuftragsverwaltungPosNrGlas(f.N, f.F, f.Sph, f.B, f.Cyl), QLatin1String(f.Auftrag)) << f.N;
        EXPECT_EQ(vsk6HkkbWerkstattPosNrGlas(f.N, f.F, f.Sph, f.B, f.Cyl), QLatin1String(f.Werkstatt)) << f.N;
    }
}

TEST(Hkkb, PlanoLensPricedStepByStep) {
    const Tvsk6HkkbAw3Werte werte;
    Tvsk6HkkbGlasEigenschaften glas;
    glas.Mineral = true;
    glas.Index = 1.5;
    // The two purchase prices differ so that the result shows which one was used.
    const Tvsk6HkkbPreise preise{.ListenEk = 50, .BonusEk = 40, .EmpfVk = 0};
    const vsk6hkkbGlasdatarec r = vsk6HkkbCalcGlas(glas, preise, Saetze(), werte);

    EXPECT_EQ(r.Fehlermeldung, QString());
    // Group 0 is a valid result for a lens without power. A failed lookup also reports 0, so only
    // the error text tells the two apart.
    EXPECT_EQ(r.MPWirkGruppe, 0.0);
    EXPECT_DOUBLE_EQ(r.MPGlasEK, 40);
    EXPECT_EQ(r.MPRisiko, 20.0);
    EXPECT_EQ(r.MPPosNr, QStringLiteral("14.110"));
    // The counts are looked up in werte by position number. Nothing was set there, so 14.110
    // brings its default of 1.1.
    EXPECT_DOUBLE_EQ(r.MPAnzAw3, 1.1);
    EXPECT_EQ(r.MPAW3Wert, 3.0);
    // (1.4 * 40 * 1.2 + 1.1 * 3) * 1.1 * 1.19
    EXPECT_NEAR(r.MPVKMaretialpreis, 92.2845, 1e-9);
    EXPECT_EQ(r.HWLBerPosNr, QStringLiteral("15.001"));
    EXPECT_DOUBLE_EQ(r.HWLBerAnzAW3, 1.3);
    EXPECT_EQ(r.HWLBerAW3Wert, 3.0);
    EXPECT_EQ(r.HWLWerPosNr, QStringLiteral("15.002"));
    EXPECT_DOUBLE_EQ(r.HWLWerAnzAW3, 1.4);
    EXPECT_EQ(r.HWLWerAW3Wert, 2.0);
    EXPECT_EQ(r.HWLRisiko, 10.0);
    // The craft-service risk on the workshop part only: (1.1 * 1.4 * 2 + 1.3 * 3) * 1.1 * 1.19
    EXPECT_NEAR(r.HWLPreis, 9.13682, 1e-9);
    EXPECT_NEAR(r.GlasGesamtpreis, 101.42132, 1e-9);
    EXPECT_NEAR(r.GlasGesamtpreisGewichtet, r.GlasGesamtpreis, 1e-9);
    EXPECT_NEAR(r.MPVKMaretialpreisGewichtet, r.MPVKMaretialpreis, 1e-9);
    EXPECT_EQ(r.Gewinn, 10.0);
    EXPECT_EQ(r.Mwst, 19.0);
    EXPECT_EQ(r.MPMGK, 40.0);

    // Both parts are rounded before they are added.
    Tvsk6HkkbSaetze gerundet = Saetze();
    // 92.2845 becomes 92 and 9.13682 becomes 9, and the total is their sum. This order keeps the
    // total equal to the two parts shown beside it.
    gerundet.Rundung = 3;
    const vsk6hkkbGlasdatarec g = vsk6HkkbCalcGlas(glas, preise, gerundet, werte);
    EXPECT_EQ(g.HWLPreis, 9.0);
    EXPECT_EQ(g.MPVKMaretialpreis, 92.0);
    EXPECT_EQ(g.GlasGesamtpreis, 101.0);
}

TEST(Hkkb, LensWithTheUsersCounts) {
    Tvsk6HkkbAw3Werte werte;
    // Counts set by the user take the place of the defaults, here 10 instead of 13.8 for 14.776.
    // They have to be in werte before the calculation runs.
    werte.SetZeitvorgabe(QStringLiteral("14.776"), 10);
    werte.SetZeitvorgabe(QStringLiteral("15.207"), 2);
    werte.SetZeitvorgabe(QStringLiteral("15.208"), 5);
    // Brand progressive aspheric toric lens of power group 3.2.
    Tvsk6HkkbGlasEigenschaften glas{.FokusGruppe = 3, .Mineral = true, .Index = 1.7, .Asphaerisch = true,
                                    .Lenti = false, .Marke = true, .SphGruppe = 6, .CylGruppe = 2};
    Tvsk6HkkbSaetze s = Saetze();
    // With these rates at 0 their factors become 1, which leaves risk, counts and unit prices: 100
    // * 1.4 + 10 * 3 = 170 for the material and 1.1 * 5 * 2 + 2 * 3 = 17 for the workshop.
    s.Gewinn = 0;
    s.MwSt = 0;
    s.MGK = 0;
    const vsk6hkkbGlasdatarec r = vsk6HkkbCalcGlas(glas, {.ListenEk = 100, .BonusEk = 100}, s, werte);
    EXPECT_DOUBLE_EQ(r.MPWirkGruppe, 3.2);
    EXPECT_EQ(r.MPRisiko, 40.0);  // risk group 3
    EXPECT_EQ(r.MPPosNr, QStringLiteral("14.776"));
    EXPECT_EQ(r.HWLBerPosNr, QStringLiteral("15.207"));
    EXPECT_EQ(r.HWLWerPosNr, QStringLiteral("15.208"));
    EXPECT_NEAR(r.MPVKMaretialpreis, 100 * 1.4 + 10 * 3, 1e-9);
    EXPECT_NEAR(r.HWLPreis, 1.1 * 5 * 2 + 2 * 3, 1e-9);

    // A lenticular bifocal brand lens has no consultation position.
    glas.FokusGruppe = 1;
    glas.Lenti = true;
    const vsk6hkkbGlasdatarec l = vsk6HkkbCalcGlas(glas, {.ListenEk = 100, .BonusEk = 100}, s, werte);
    EXPECT_EQ(l.MPPosNr, QString());
    EXPECT_EQ(l.MPAnzAw3, 0.0);
}

TEST(Hkkb, WeightingAndBonusPassOn) {
    const Tvsk6HkkbAw3Werte werte;
    const Tvsk6HkkbGlasEigenschaften glas{.Mineral = true, .Index = 1.5};
    Tvsk6HkkbSaetze s = Saetze();

    // Bonusweitergabe is the percentage of the gap between ListenEk and BonusEk that lowers the
    // purchase price: 50 - (50 - 40) * 50 / 100 = 45. Lenses and surcharges share this rule.
    s.Bonusweitergabe = 100;
    EXPECT_EQ(vsk6HkkbCalcGlas(glas, {.ListenEk = 50, .BonusEk = 40}, s, werte).MPGlasEK, 40.0);
    s.Bonusweitergabe = 0;
    EXPECT_EQ(vsk6HkkbCalcGlas(glas, {.ListenEk = 50, .BonusEk = 40}, s, werte).MPGlasEK, 50.0);
    s.Bonusweitergabe = 50;
    EXPECT_EQ(vsk6HkkbCalcZuschlag(Zuschlag("X"), {.ListenEk = 50, .BonusEk = 40}, s, werte).MPZuschlagEK, 45.0);

    // Bonusweitergabe is still 50, so the purchase price is 45 and the total is (1.4 * 45 * 1.2 +
    // 1.1 * 3) * 1.1 * 1.19 + 9.13682 = 112.41692. Without an EmpfVk the weighted total is half of
    // that, 56.20846.
    s.Preisgewichtung = 50;
    const vsk6hkkbGlasdatarec half = vsk6HkkbCalcGlas(glas, {.ListenEk = 50, .BonusEk = 40}, s, werte);
    EXPECT_NEAR(half.GlasGesamtpreisGewichtet, half.GlasGesamtpreis / 2, 1e-9);
    // Weighting leaves the workshop price alone, so the material price takes up the whole
    // difference: 56.20846 - 9.13682 = 47.07164.
    EXPECT_NEAR(half.MPVKMaretialpreisGewichtet, half.GlasGesamtpreisGewichtet - half.HWLPreis, 1e-9);
    const vsk6hkkbGlasdatarec toward =
        vsk6HkkbCalcGlas(glas, {.ListenEk = 50, .BonusEk = 40, .EmpfVk = 200}, s, werte);
    EXPECT_EQ(toward.VKListe, 200.0);
    // The weighted total lies between list price and calculated price, here 200 + (112.41692 -
    // 200) / 2 = 156.20846. With a list price of 0 the same formula gives the plain half checked
    // above.
    EXPECT_NEAR(toward.GlasGesamtpreisGewichtet, 200 + (toward.GlasGesamtpreis - 200) / 2, 1e-9);
}

TEST(Hkkb, LensErrorsAreReportedAndTheCalculationGoesOn) {
    const Tvsk6HkkbAw3Werte werte;
    Tvsk6HkkbSaetze s = Saetze();
    // glas and s are changed from case to case, so each case also carries the settings left by the
    // one before.
    Tvsk6HkkbGlasEigenschaften glas{.FokusGruppe = 7, .Mineral = false, .Index = 1.5, .SphGruppe = 2};

    // No risk group for an unknown focal group.
    vsk6hkkbGlasdatarec r = vsk6HkkbCalcGlas(glas, {.ListenEk = 10, .BonusEk = 10}, s, werte);
    EXPECT_EQ(r.Fehlermeldung, QStringLiteral("Risikowert (Glas) nicht gefunden"));
    EXPECT_EQ(r.MPRisiko, 0.0);
    EXPECT_DOUBLE_EQ(r.MPWirkGruppe, 2.3);
    // A risk of 0 makes its factor 1, and without a consultation position no AW3 share is added,
    // which leaves 18.326.
    EXPECT_NEAR(r.MPVKMaretialpreis, 1.4 * 10 * 1.1 * 1.19, 1e-9);

    // A negative risk percentage is refused the same way.
    glas.FokusGruppe = 0;
    s.Risikogruppe1 = -5;
    r = vsk6HkkbCalcGlas(glas, {.ListenEk = 10, .BonusEk = 10}, s, werte);
    EXPECT_EQ(r.Fehlermeldung, QStringLiteral("Risikowert (Glas) nicht gefunden"));
    EXPECT_EQ(r.MPRisiko, 0.0);

    // A power outside every band: group 0; with both problems the later text stays.
    glas.FokusGruppe = 7;
    glas.SphGruppe = -2;
    r = vsk6HkkbCalcGlas(glas, {.ListenEk = 10, .BonusEk = 10}, s, werte);
    EXPECT_EQ(r.Fehlermeldung, QStringLiteral("Wirkungsgruppe nicht gefunden"));
    EXPECT_EQ(r.MPWirkGruppe, 0.0);
    EXPECT_EQ(r.MPRisiko, 0.0);
    EXPECT_EQ(r.MPPosNr, QString());  // focal group 7 has no consultation position
    EXPECT_EQ(r.HWLBerPosNr, QString());

    // The next calculation starts without an error.
    glas.FokusGruppe = 0;
    glas.SphGruppe = 2;
    // The rate is still -5 from the second case and would bring the risk error back.
    s.Risikogruppe1 = 20;
    EXPECT_EQ(vsk6HkkbCalcGlas(glas, {.ListenEk = 10, .BonusEk = 10}, s, werte).Fehlermeldung, QString());
}

TEST(Hkkb, SurchargeConsultationPositions) {
    const Tvsk6HkkbAw3Werte werte;
    // Anzahl is the sum of the counts over the whole list, not the number of positions.
    struct Fall {
        Tvsk6HkkbZuschlagEigenschaften Z;
        const char *Liste;
        double Anzahl;
    };
    Tvsk6HkkbZuschlagEigenschaften superHart = Zuschlag("ET8");
    superHart.Entspiegelung = 8;
    superHart.Hart = true;
    // 16.130 is expected twice and its 0.7 is counted twice: repeated positions are kept, not
    // merged.
    Tvsk6HkkbZuschlagEigenschaften dezentriert = Zuschlag("d01");
    dezentriert.Dezentration = true;
    Tvsk6HkkbZuschlagEigenschaften matt = Zuschlag("M");
    matt.Mattieren = true;
    Tvsk6HkkbZuschlagEigenschaften farbe = Zuschlag("F");
    farbe.Farbe = 1;
    farbe.Verspiegelung = true;
    farbe.Clean = true;
    farbe.UV = true;
    farbe.Phototrop = true;
    Tvsk6HkkbZuschlagEigenschaften verlauf = Zuschlag("V");
    verlauf.Farbe = 5;
    verlauf.Entspiegelung = 2;
    verlauf.Durchmesser = 1;
    verlauf.Dicke = 2;
    Tvsk6HkkbZuschlagEigenschaften rest = Zuschlag("Z1");
    rest.Farbe = 2;
    rest.Entspiegelung = 5;
    rest.Durchmesser = 2;
    rest.Dicke = 1;
    rest.AbwDurchbiegung = true;
    rest.BiTorisch = true;
    rest.SlabOff = true;
    rest.UnterschiedZylinder = true;
    rest.AbwAddition = true;
    // Neither this code nor these two property values select a position, so the list stays empty
    // and the count 0.
    Tvsk6HkkbZuschlagEigenschaften keine = Zuschlag("P7");
    keine.Entspiegelung = 9;
    keine.Farbe = 3;

    // Each number in the list follows a blank, so a list with entries starts with one. Codes are
    // matched with their case: P2 finds 16.110, p2 finds nothing.
    const Fall faelle[] = {
        {Zuschlag("P2"), " 16.110", 1.3},
        {Zuschlag("p2"), "", 0},
        {superHart, " 16.033 16.020", 1.6 + 1.5},
        {dezentriert, " 16.130 16.130", 0.7 + 0.7},
        {matt, " 16.010", 1.3},  // lists the tint position, counts the prism consultation
        {farbe, " 16.040 16.010 16.038 16.015 16.050", 1.2 + 0.8 + 0.8 + 0.8 + 2.0},
        {verlauf, " 16.031 16.045 16.135 16.160", 0.8 + 1.8 + 1.7 + 3.3},
        {rest, " 16.120 16.032 16.040 16.130 16.140 16.145 16.150 16.215 16.225 16.246",
         1.0 + 1.1 + 1.2 + 0.7 + 1.0 + 1.7 + 1.3 + 2.0 + 2.7 + 1.3},
        {keine, "", 0},
        {Zuschlag(""), "", 0},
    };
    for (const Fall &f : faelle) {
        // The old contents must be gone after the call, even when no position is found. A call
        // that appended or returned early would leave "alt" or 99 behind.
        QString liste = QStringLiteral("alt");
        double anzahl = 99;
        vsk6HkkbBeratungZuschlagPosNr(f.Z, werte, liste, anzahl);
        EXPECT_EQ(liste, QLatin1String(f.Liste)) << f.Z.Code.toStdString();
        EXPECT_NEAR(anzahl, f.Anzahl, 1e-9) << f.Z.Code.toStdString();
    }
}

TEST(Hkkb, SurchargeWorkshopPositions) {
    // Codes are compared whole and with their case, so P11 is not taken for P1, nor z1 for Z1. P4
    // and P5 share one position.
    const std::pair<const char *, const char *> faelle[] = {
        {"P1", "17.010"}, {"P2", "17.011"}, {"P3", "17.012"}, {"P4", "17.013"}, {"P5", "17.013"},
        {"P6", "17.014"}, {"Z1", "17.020"}, {"Z2", "17.021"}, {"Z3", "17.022"}, {"P7", ""},
        {"z1", ""},       {"P11", ""},      {"", ""},
    };
    for (const auto &[code, position] : faelle) {
        EXPECT_EQ(vsk6HkkbWerkstattZuschlagPosNr(QLatin1String(code), false), QLatin1String(position)) << code;
        // The flag overrides the code, including codes that have no workshop position of their
        // own.
        EXPECT_EQ(vsk6HkkbWerkstattZuschlagPosNr(QLatin1String(code), true), QStringLiteral("17.030")) << code;
    }
}

TEST(Hkkb, SurchargePricedStepByStep) {
    const Tvsk6HkkbAw3Werte werte;
    const Tvsk6HkkbPreise preise{.ListenEk = 20, .BonusEk = 10, .EmpfVk = 0};
    const vsk6hkkbZuschlagDatarec r = vsk6HkkbCalcZuschlag(Zuschlag("P2"), preise, Saetze(), werte);
    EXPECT_EQ(r.Fehlermeldung, QString());
    EXPECT_EQ(r.MPPosNr, QStringLiteral(" 16.110"));
    EXPECT_EQ(r.MPRisiko, 30.0);  // risk group 2
    EXPECT_DOUBLE_EQ(r.MPZuschlagEK, 10);
    // (1.4 * 10 * 1.3 + 1.3 * 3) * 1.1 * 1.19
    EXPECT_NEAR(r.MPVKMaretialpreis, 28.9289, 1e-9);
    EXPECT_EQ(r.HWLWerPosNr, QStringLiteral("17.011"));
    EXPECT_DOUBLE_EQ(r.HWLWerAnzAW3, 2.3);
    // 1.1 * 2.3 * 2 * 1.1 * 1.19
    EXPECT_NEAR(r.HWLPreis, 6.62354, 1e-9);
    EXPECT_NEAR(r.ZuschlagGesamtpreis, 35.55244, 1e-9);
    EXPECT_NEAR(r.ZuschlagGesamtpreisGewichtet, r.ZuschlagGesamtpreis, 1e-9);
    EXPECT_NEAR(r.MPVKMaretialpreisGewichtet, r.MPVKMaretialpreis, 1e-9);

    Tvsk6HkkbZuschlagEigenschaften slab = Zuschlag("P2");
    // Slab-off replaces 17.011 by 17.030. That number is not in the AW3 table, so its count reads
    // as 0, and the workshop price, a product with that count, is 0 too.
    slab.SlabOff = true;
    const vsk6hkkbZuschlagDatarec s = vsk6HkkbCalcZuschlag(slab, preise, Saetze(), werte);
    EXPECT_EQ(s.HWLWerPosNr, QStringLiteral("17.030"));
    EXPECT_EQ(s.HWLWerAnzAW3, 0.0);
    EXPECT_EQ(s.HWLPreis, 0.0);

    // This code has no workshop position, yet the two properties still bring their consultation
    // positions: code and properties are evaluated independently.
    Tvsk6HkkbZuschlagEigenschaften et = Zuschlag("ET");
    et.Entspiegelung = 8;
    et.Hart = true;
    const vsk6hkkbZuschlagDatarec e = vsk6HkkbCalcZuschlag(et, preise, Saetze(), werte);
    EXPECT_EQ(e.MPPosNr, QStringLiteral(" 16.033 16.020"));
    EXPECT_EQ(e.MPRisiko, 20.0);  // risk group 1
    EXPECT_EQ(e.HWLWerPosNr, QString());

    Tvsk6HkkbSaetze gerundet = Saetze();
    // This setting turns 28.9289 into 29.0 and 6.62354 into 6.5, the nearest halves, and the total
    // again adds the rounded parts.
    gerundet.Rundung = 2;
    const vsk6hkkbZuschlagDatarec g = vsk6HkkbCalcZuschlag(Zuschlag("P2"), preise, gerundet, werte);
    EXPECT_EQ(g.MPVKMaretialpreis, 29.0);
    EXPECT_EQ(g.HWLPreis, 6.5);
    EXPECT_EQ(g.ZuschlagGesamtpreis, 35.5);
}

TEST(Hkkb, SurchargeErrorsFromNegativeCounts) {
    Tvsk6HkkbAw3Werte werte;
    // A negative count is refused: the error text is set and the record shows 0 instead of -1.
    werte.SetZeitvorgabe(QStringLiteral("16.110"), -1);
    vsk6hkkbZuschlagDatarec r = vsk6HkkbCalcZuschlag(Zuschlag("P2"), {.ListenEk = 10}, Saetze(), werte);
    EXPECT_EQ(r.Fehlermeldung, QStringLiteral("AW3-Anzahl nicht gefunden"));
    EXPECT_EQ(r.MPAnzAw3, 0.0);

    // The count of 16.110 is still -1, so both lookups fail in this run. The workshop count has
    // its own text, which shows that the second problem was reached.
    werte.SetZeitvorgabe(QStringLiteral("17.011"), -2);
    r = vsk6HkkbCalcZuschlag(Zuschlag("P2"), {.ListenEk = 10}, Saetze(), werte);
    EXPECT_EQ(r.Fehlermeldung, QStringLiteral("AW3-Wert nicht gefunden"));  // the later text stays
    EXPECT_EQ(r.HWLWerAnzAW3, 0.0);
    EXPECT_EQ(r.HWLPreis, 0.0);
}
