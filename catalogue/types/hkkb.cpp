/*
 * Calculates the selling price of a lens or of a surcharge as two parts: the material with its
 * consultation, and the craft service (HWL). The properties give a power group, from which a lens
 * gets its risk group and position numbers; a surcharge gets its positions from its code and
 * flags. Each position is turned into an AW3 count by the table passed in, and counts, rates and
 * purchase price become a price with profit and VAT. Both parts are rounded before they are added
 * and weighted against the recommended price. Failures do not stop a calculation: a message goes
 * into the result record and 0 stands in for the missing value.
 */
#include "catalogue/types/hkkb.h"

#include "catalogue/types/hkkbaw3werte.h"
#include "foundation/convert.h"

#include <cmath>
#include <limits>

namespace {

// The result record has a single message field, so when several look-ups fail the later message
// replaces the earlier one.
const QString kRisikoNichtGefunden = QStringLiteral("Risikowert (Glas) nicht gefunden");
const QString kWirkungsgruppeNichtGefunden = QStringLiteral("Wirkungsgruppe nicht gefunden");
const QString kAw3AnzahlNichtGefunden = QStringLiteral("AW3-Anzahl nicht gefunden");
const QString kAw3WertNichtGefunden = QStringLiteral("AW3-Wert nicht gefunden");

// One rule of the power-group table: material, index band, power band
// (bounds exclusive), group.
enum class Stoff { Mineral, Andere };
// A rule holds only if material, index and power all fit. The fraction of Gruppe keeps variants
// with the same whole group apart, while position numbers use the whole part only.
struct WirkungsRegel {
    Stoff Material;
    double IndexUnter;  // n < IndexUnter, or 0 when not checked
    double IndexUeber;  // n > IndexUeber, or 0 when not checked
    double PowerUeber;
    double PowerUnter;
    double Gruppe;
};

// As an upper bound, infinity lets the common test "power below PowerUnter" hold for every finite
// power, so the open bands need no special case.
constexpr double kOffen = std::numeric_limits<double>::infinity();

// In table order: the last rule that holds wins.
constexpr WirkungsRegel kWirkungsRegeln[] = {
    {Stoff::Mineral, 1.651, 0, 0.2, 4.01, 1.1},
    {Stoff::Mineral, 1.651, 0, 4.1, 10.01, 2.1},
    {Stoff::Mineral, 0, 1.65, 0.2, 4.01, 2.2},
    {Stoff::Andere, 1.551, 0, 0.2, 4.01, 2.3},
    {Stoff::Mineral, 1.651, 0, 10, kOffen, 3.1},
    {Stoff::Mineral, 0, 1.65, 4.1, 10.01, 3.2},
    {Stoff::Andere, 1.551, 0, 4.1, 10.01, 3.3},
    {Stoff::Andere, 0, 1.55, 0.2, 4.01, 3.4},
    {Stoff::Mineral, 0, 1.65, 10, kOffen, 4.2},
    {Stoff::Andere, 1.551, 0, 10, kOffen, 4.3},
    {Stoff::Andere, 0, 1.55, 4.1, 10.01, 4.4},
    {Stoff::Andere, 0, 1.55, 10, kOffen, 5.4},
};

QString Pos(const char *number) { return QString::fromLatin1(number); }

// Picks one of four positions by toric and aspheric: (not T, not A), (T, not A),
// (A, not T), (T and A).
const char *ByKind(bool aTorisch, bool aAsphaerisch, const char *const kinds[4]) {
    // Toric adds 1 and aspheric adds 2, so the four combinations map to 0 to 3 without overlap. An
    // aspheric lens that is not toric takes entry 2, the third text.
    return kinds[(aTorisch ? 1 : 0) + (aAsphaerisch ? 2 : 0)];
}

// Order administration (aWerkstatt false) or workshop position of a lens.
QString OrderOrWorkshopPosition(bool aWerkstatt, int aWirkGruppe, int aFokusGruppe, int aSphGruppe, bool aMarke,
                                int aCylGruppe) {
    // [brand][multifocal][workshop][group 1..5]
    static const char *const kPositionen[2][2][2][5] = {
        {{{"15.011", "15.015", "15.021", "15.025", "15.031"}, {"15.012", "15.016", "15.022", "15.026", "15.032"}},
         {{"15.051", "15.055", "15.061", "15.065", "15.071"}, {"15.052", "15.056", "15.062", "15.066", "15.072"}}},
        {{{"15.101", "15.104", "15.107", "15.111", "15.114"}, {"15.102", "15.105", "15.108", "15.112", "15.115"}},
         {{"15.201", "15.204", "15.207", "15.211", "15.214"}, {"15.202", "15.205", "15.208", "15.212", "15.215"}}},
    };
    // The range check guards the array access, as group 0 would read entry -1. Any focal group
    // other than single vision uses the multifocal half. Brand, single vision, workshop and group
    // 3 read [1][0][1][2], which is 15.108.
    if (aWirkGruppe >= 1 && aWirkGruppe <= 5)
        return Pos(kPositionen[aMarke][aFokusGruppe != vsk6HkkbFokusEinstaerken][aWerkstatt][aWirkGruppe - 1]);
    // Reached with group 0, among others. A lens with neither spherical nor cylindrical group has
    // a fixed position; with spherical group 0 and cylindrical group 2 there is none and the text
    // is empty.
    if (aSphGruppe == 0 && aCylGruppe == 0) return Pos(aWerkstatt ? "15.002" : "15.001");
    return QString();
}

double WithProfitAndVat(double value, const Tvsk6HkkbSaetze &aSaetze) {
    // VAT is charged on the profit too, so the two factors multiply: 100 with 50 percent profit
    // and 20 percent VAT gives 100 * 1.5 * 1.2 = 180.
    return value * (1 + aSaetze.Gewinn / 100) * (1 + aSaetze.MwSt / 100);
}

double PassedOnPurchase(const Tvsk6HkkbPreise &aPreise, const Tvsk6HkkbSaetze &aSaetze) {
    // Moves from the list price towards the bonus price by the share passed on: list 100, bonus 80
    // and 50 percent give 90. At 0 percent it is the list price, at 100 percent the bonus price.
    return aPreise.ListenEk - (aPreise.ListenEk - aPreise.BonusEk) * aSaetze.Bonusweitergabe / 100;
}

// Selling price of the material with its consultation.
double Materialpreis(double aEk, double aRisiko, double aAnzAw3, double aAw3Wert, const Tvsk6HkkbSaetze &aSaetze) {
    // MGK and risk raise the purchase price only; the consultation is added after them, and profit
    // and VAT then cover both. Purchase 100, MGK 10, risk 5 and 2 AW3 at 3 give 1.1 * 100 * 1.05 +
    // 6 = 121.5 before profit and VAT.
    return WithProfitAndVat((1 + aSaetze.MGK / 100) * aEk * (1 + aRisiko / 100) + aAnzAw3 * aAw3Wert, aSaetze);
}

// The weighted total between the recommended selling price and the calculated total.
double WeightedTotal(double aGesamt, const Tvsk6HkkbPreise &aPreise, const Tvsk6HkkbSaetze &aSaetze) {
    // A weighting of 0 returns the recommended price and 100 the calculated total. Recommended
    // 200, calculated 240 and weighting 25 give 210.
    return aPreise.EmpfVk + (aGesamt - aPreise.EmpfVk) * aSaetze.Preisgewichtung / 100;
}

} // namespace

// The table's bands overlap slightly, so rule order matters. A mineral lens of index 1.6505 and
// power 2 fits both the 1.1 and the 2.2 rule and gets 2.2; at index 1.65 only the first fits and
// it stays 1.1.
double vsk6HkkbWirkungsgruppe(bool aMineral, double aPower, double aIndex) {
    // Zero power is group 0 by definition, and no band overrides it since the lowest starts above
    // 0.2. For other powers, -1 means that no rule matched.
    double result = doubZero(aPower) ? 0.0 : -1.0;
    for (const WirkungsRegel &r : kWirkungsRegeln) {
        if ((r.Material == Stoff::Mineral) != aMineral) continue;
        if (r.IndexUnter > 0 && !(aIndex < r.IndexUnter)) continue;
        if (r.IndexUeber > 0 && !(aIndex > r.IndexUeber)) continue;
        // There is deliberately no early exit: a later rule must be able to replace an earlier
        // result. Stopping at the first hit would change the group wherever bands overlap.
        if (aPower > r.PowerUeber && aPower < r.PowerUnter) result = r.Gruppe;
    }
    return result;
}

// Derives the power group itself, so callers pass the raw lens properties. The limit 2.9 lies
// between the highest group starting with 2 (2.3) and the lowest starting with 3 (3.1).
int vsk6HkkbRisikogruppe(int aFokusGruppe, bool aMineral, double aCylGruppe, double aSphGruppe, double aIndex) {
    const double wirkGruppe = vsk6HkkbWirkungsgruppe(aMineral, aSphGruppe, aIndex);
    switch (aFokusGruppe) {
    // The condition is the whole "or" expression, as ?: binds weaker than ||. A lens without
    // cylinder is therefore always group 1; mineral, index 1.5 and power 12 give 4.1 or above only
    // with a higher index, here 3.1, and with a cylinder that makes group 2.
    case vsk6HkkbFokusEinstaerken: return doubZero(aCylGruppe) || wirkGruppe <= 2.9 ? 1 : 2;
    case vsk6HkkbFokusBifokal: return 2;
    case vsk6HkkbFokusTrifokal:
    case vsk6HkkbFokusGleitsicht: return wirkGruppe <= 2.9 ? 2 : 3;
    // An unknown focal group gives 0, which vsk6HkkbCalcGlas turns into a missing risk value.
    default: return 0;
    }
}

// Expects the whole part of the power group. An empty result means that no consultation position
// exists for the combination.
QString vsk6HkkbBeratungPosNrGlas(bool aMineral, bool aTorisch, bool aAsphaerisch, int aWirkGruppe, int aFokusGruppe,
                                  bool aLenti, bool aMarke) {
    // Groups 0, 1 and 2 count as low, so a lens without power uses the low positions.
    const bool low = aWirkGruppe < 3;
    const bool mehrstaerken = aFokusGruppe == vsk6HkkbFokusTrifokal || aFokusGruppe == vsk6HkkbFokusGleitsicht;
    // Lenticular lenses are settled completely in this block and do not fall through to the normal
    // tables: without brand, with a low group or with a bifocal lens the result is empty.
    if (aLenti) {
        static const char *const kEinstaerken[4] = {"14.931", "14.936", "14.941", "14.946"};
        static const char *const kMehrstaerken[4] = {"14.971", "14.976", "14.981", "14.986"};
        if (!aMarke || low) return QString();
        if (aFokusGruppe == vsk6HkkbFokusEinstaerken) return Pos(ByKind(aTorisch, aAsphaerisch, kEinstaerken));
        if (mehrstaerken) return Pos(ByKind(aTorisch, aAsphaerisch, kMehrstaerken));
        return QString();
    }
    // [low, not low] per kind (not T, not A), (T, not A), (A, not T), (T and A)
    static const char *const kMarkeEin[2][4] = {{"14.560", "14.565", "14.570", "14.575"},
                                                {"14.561", "14.566", "14.571", "14.576"}};
    static const char *const kMarkeBifo[2][4] = {{"14.660", "14.665", "14.670", "14.675"},
                                                 {"14.661", "14.666", "14.671", "14.676"}};
    static const char *const kMehr[2][4] = {{"14.760", "14.765", "14.770", "14.775"},
                                            {"14.761", "14.766", "14.771", "14.776"}};
    // Not brand: [single vision, bifocal][low, not low] per kind; mineral lenses have no aspheric position.
    static const char *const kMineral[2][2][2] = {{{"14.110", "14.115"}, {"14.111", "14.116"}},
                                                  {{"14.210", "14.215"}, {"14.211", "14.216"}}};
    // Read as focal kind, power step, then shape. A toric, non-aspheric bifocal lens of group 3
    // takes [1][1][1], which is 14.266.
    static const char *const kKunststoff[2][2][4] = {
        {{"14.160", "14.165", "14.170", "14.175"}, {"14.161", "14.166", "14.171", "14.176"}},
        {{"14.260", "14.265", "14.270", "14.275"}, {"14.261", "14.266", "14.271", "14.276"}}};
    const int stufe = low ? 0 : 1;
    // Trifocal and progressive lenses are decided before brand and material are looked at, so
    // neither has an influence on their position.
    if (mehrstaerken) return Pos(ByKind(aTorisch, aAsphaerisch, kMehr[stufe]));
    // After this line the focal group is single vision or bifocal, which the two-way index below
    // relies on.
    if (aFokusGruppe != vsk6HkkbFokusEinstaerken && aFokusGruppe != vsk6HkkbFokusBifokal) return QString();
    const int fokus = aFokusGruppe == vsk6HkkbFokusBifokal ? 1 : 0;
    if (aMarke) return Pos(ByKind(aTorisch, aAsphaerisch, fokus ? kMarkeBifo[stufe] : kMarkeEin[stufe]));
    if (aMineral) return aAsphaerisch ? QString() : Pos(kMineral[fokus][stufe][aTorisch ? 1 : 0]);
    return Pos(ByKind(aTorisch, aAsphaerisch, kKunststoff[fokus][stufe]));
}

QString vsk6HkkbAuftragsverwaltungPosNrGlas(int aWirkGruppe, int aFokusGruppe, int aSphGruppe, bool aMarke,
                                            int aCylGruppe) {
    return OrderOrWorkshopPosition(false, aWirkGruppe, aFokusGruppe, aSphGruppe, aMarke, aCylGruppe);
}

QString vsk6HkkbWerkstattPosNrGlas(int aWirkGruppe, int aFokusGruppe, int aSphGruppe, bool aMarke, int aCylGruppe) {
    return OrderOrWorkshopPosition(true, aWirkGruppe, aFokusGruppe, aSphGruppe, aMarke, aCylGruppe);
}

// The steps depend on each other: risk and power group must be final before the positions and
// prices that use them. The missing-value resets to 0 have to come before the multiplication for
// the same reason.
vsk6hkkbGlasdatarec vsk6HkkbCalcGlas(const Tvsk6HkkbGlasEigenschaften &aGlas, const Tvsk6HkkbPreise &aPreise,
                                     const Tvsk6HkkbSaetze &aSaetze, const Tvsk6HkkbAw3Werte &aWerte) {
    vsk6hkkbGlasdatarec r;
    r.Gewinn = aSaetze.Gewinn;
    r.Mwst = aSaetze.MwSt;
    r.MPMGK = aSaetze.MGK;
    r.MPGlasEK = PassedOnPurchase(aPreise, aSaetze);
    r.MPAW3Wert = aSaetze.AW3Beratung / 20;

    switch (vsk6HkkbRisikogruppe(aGlas.FokusGruppe, aGlas.Mineral, aGlas.CylGruppe, aGlas.SphGruppe, aGlas.Index)) {
    case 1: r.MPRisiko = aSaetze.Risikogruppe1; break;
    case 2: r.MPRisiko = aSaetze.Risikogruppe2; break;
    case 3: r.MPRisiko = aSaetze.Risikogruppe3; break;
    default: r.MPRisiko = -1; break;
    }
    // Also catches a negative rate from the settings, not only an unknown risk group. With 0 the
    // price is then calculated without a risk surcharge.
    if (r.MPRisiko < 0) {
        r.Fehlermeldung = kRisikoNichtGefunden;
        r.MPRisiko = 0;
    }

    r.MPWirkGruppe = vsk6HkkbWirkungsgruppe(aGlas.Mineral, aGlas.SphGruppe, aGlas.Index);
    if (r.MPWirkGruppe < 0) {
        r.Fehlermeldung = kWirkungsgruppeNichtGefunden;
        r.MPWirkGruppe = 0;
    }
    // Only the whole part selects positions: groups 2.1, 2.2 and 2.3 all become 2. The record
    // keeps the value with its fraction.
    const int wirkGruppe = static_cast<int>(std::trunc(r.MPWirkGruppe));

    r.MPPosNr = vsk6HkkbBeratungPosNrGlas(aGlas.Mineral, aGlas.CylGruppe > 0, aGlas.Asphaerisch, wirkGruppe,
                                          aGlas.FokusGruppe, aGlas.Lenti, aGlas.Marke);
    r.MPAnzAw3 = aWerte.GetZeitvorgabe(r.MPPosNr);
    // Uses the unrounded parts; the result is rounded further down, together with the craft price.
    r.MPVKMaretialpreis = Materialpreis(r.MPGlasEK, r.MPRisiko, r.MPAnzAw3, r.MPAW3Wert, aSaetze);

    r.HWLBerPosNr = vsk6HkkbAuftragsverwaltungPosNrGlas(wirkGruppe, aGlas.FokusGruppe, aGlas.SphGruppe, aGlas.Marke,
                                                        aGlas.CylGruppe);
    r.HWLBerAnzAW3 = aWerte.GetZeitvorgabe(r.HWLBerPosNr);
    r.HWLBerAW3Wert = aSaetze.AW3Beratung / 20;
    r.HWLRisiko = aSaetze.RisikogruppeHwl;
    r.HWLWerPosNr =
        vsk6HkkbWerkstattPosNrGlas(wirkGruppe, aGlas.FokusGruppe, aGlas.SphGruppe, aGlas.Marke, aGlas.CylGruppe);
    r.HWLWerAnzAW3 = aWerte.GetZeitvorgabe(r.HWLWerPosNr);
    // The workshop count has its own rate, while the order administration above is charged at the
    // consultation rate.
    r.HWLWerAW3Wert = aSaetze.AW3Werkstatt / 20;
    // The craft-service risk applies to the workshop part only.
    r.HWLPreis = WithProfitAndVat(
        (1 + r.HWLRisiko / 100) * r.HWLWerAnzAW3 * r.HWLWerAW3Wert + r.HWLBerAnzAW3 * r.HWLBerAW3Wert, aSaetze);

    // Each part is rounded before the sum, so the two prices in the record add up exactly to the
    // total. Rounding the total instead could leave a difference between them.
    r.HWLPreis = RoundToStep(aSaetze.Rundung, r.HWLPreis);
    r.MPVKMaretialpreis = RoundToStep(aSaetze.Rundung, r.MPVKMaretialpreis);
    r.VKListe = aPreise.EmpfVk;
    r.GlasGesamtpreis = r.HWLPreis + r.MPVKMaretialpreis;
    r.GlasGesamtpreisGewichtet = WeightedTotal(r.GlasGesamtpreis, aPreise, aSaetze);
    // Weighting is charged to the material alone and the craft price stays as calculated. With
    // craft 40, total 240 and a weighted total of 210, the material becomes 170.
    r.MPVKMaretialpreisGewichtet = r.GlasGesamtpreisGewichtet - r.HWLPreis;
    return r;
}

// The order of the checks below is part of the result, because vsk6HkkbCalcZuschlag reads the risk
// group off the first position listed. Moving a check can change a price.
void vsk6HkkbBeratungZuschlagPosNr(const Tvsk6HkkbZuschlagEigenschaften &aZuschlag, const Tvsk6HkkbAw3Werte &aWerte,
                                   QString &aPosNr, double &aAnzAw3) {
    aPosNr.clear();
    aAnzAw3 = 0;
    // Lists the position and counts the AW3 of another (matting lists one and counts another).
    const auto add = [&](const char *listed, const char *counted) {
        // Each position is preceded by a blank, the first one too, so the list looks like " 16.110
        // 16.020". The caller's prefix test depends on that leading blank.
        aPosNr += QLatin1Char(' ') + Pos(listed);
        aAnzAw3 += aWerte.GetZeitvorgabe(Pos(counted));
    };
    const auto add1 = [&](const char *position) { add(position, position); };

    // The padding guarantees that code[0] and code[1] exist, even for an empty code.
    const QString code = aZuschlag.Code + QStringLiteral("   ");
    // P needs a digit from 0 to 6 after it, so P alone or P7 adds nothing. This test is
    // case-sensitive, unlike the one for D01.
    if (code[0] == QLatin1Char('P') && code[1] >= QLatin1Char('0') && code[1] <= QLatin1Char('6')) add1("16.110");
    if (code[0] == QLatin1Char('Z')) add1("16.120");
    if (SameTextAscii(aZuschlag.Code, QStringLiteral("D01"))) add1("16.130");
    // Values other than these three list no position and add no count.
    switch (aZuschlag.Entspiegelung) {
    case 2: add1("16.031"); break;
    case 5: add1("16.032"); break;
    case 8: add1("16.033"); break;
    default: break;
    }
    if (aZuschlag.Verspiegelung) add1("16.040");
    if (aZuschlag.Farbe == 1) add1("16.010");
    if (aZuschlag.Hart) add1("16.020");
    if (aZuschlag.Clean) add1("16.038");
    if (aZuschlag.UV) add1("16.015");
    if (aZuschlag.Farbe == 2) add1("16.040");
    if (aZuschlag.Farbe >= 4 && aZuschlag.Farbe <= 6) add1("16.045");
    if (aZuschlag.Phototrop) add1("16.050");
    if (aZuschlag.Durchmesser == 2) add1("16.130");
    else if (aZuschlag.Durchmesser == 1 || aZuschlag.Durchmesser == 3) add1("16.135");
    if (aZuschlag.Dicke == 1) add1("16.140");
    else if (aZuschlag.Dicke == 2) add1("16.160");
    if (aZuschlag.AbwDurchbiegung) add1("16.145");
    if (aZuschlag.Dezentration) add1("16.130");
    // Existing prices rely on matting counting the prism consultation.
    if (aZuschlag.Mattieren) add("16.010", "16.110");
    if (aZuschlag.BiTorisch) add1("16.150");
    if (aZuschlag.SlabOff) add1("16.215");
    if (aZuschlag.UnterschiedZylinder) add1("16.225");
    if (aZuschlag.AbwAddition) add1("16.246");
}

// Slab-off takes precedence over the code. Otherwise the code must match an entry exactly, so P0
// or Z4 has no workshop position although the consultation function lists one for it.
QString vsk6HkkbWerkstattZuschlagPosNr(const QString &aCode, bool aSlabOff) {
    // Slab-off has a workshop position of its own that the work-position table does not hold.
    if (aSlabOff) return Pos("17.030");
    static const struct {
        const char *Code;
        const char *Position;
    } kPositionen[] = {
        {"P1", "17.010"}, {"P2", "17.011"}, {"P3", "17.012"}, {"P4", "17.013"}, {"P5", "17.013"},
        {"P6", "17.014"}, {"Z1", "17.020"}, {"Z2", "17.021"}, {"Z3", "17.022"},
    };
    for (const auto &p : kPositionen)
        if (aCode == QLatin1String(p.Code)) return Pos(p.Position);
    return QString();
}

// Follows the steps of vsk6HkkbCalcGlas, but the craft price has a workshop part only and no order
// administration.
vsk6hkkbZuschlagDatarec vsk6HkkbCalcZuschlag(const Tvsk6HkkbZuschlagEigenschaften &aZuschlag,
                                             const Tvsk6HkkbPreise &aPreise, const Tvsk6HkkbSaetze &aSaetze,
                                             const Tvsk6HkkbAw3Werte &aWerte) {
    vsk6hkkbZuschlagDatarec r;
    r.MPMGK = aSaetze.MGK;
    r.Gewinn = aSaetze.Gewinn;
    r.Mwst = aSaetze.MwSt;
    r.MPAW3Wert = aSaetze.AW3Beratung / 20;
    r.MPZuschlagEK = PassedOnPurchase(aPreise, aSaetze);

    // Fills list and count together. Hard coat alone gives " 16.020" and so risk group 1; with
    // code P2 the list starts with 16.110 and group 2 applies to the whole surcharge. An empty
    // list also gives group 2.
    vsk6HkkbBeratungZuschlagPosNr(aZuschlag, aWerte, r.MPPosNr, r.MPAnzAw3);
    // The first listed position decides: tint and coating consultation is group 1.
    r.MPRisiko = r.MPPosNr.startsWith(QStringLiteral(" 16.0")) ? aSaetze.Risikogruppe1 : aSaetze.Risikogruppe2;
    if (r.MPAnzAw3 < 0) {
        r.Fehlermeldung = kAw3AnzahlNichtGefunden;
        r.MPAnzAw3 = 0;
    }
    r.MPVKMaretialpreis = Materialpreis(r.MPZuschlagEK, r.MPRisiko, r.MPAnzAw3, r.MPAW3Wert, aSaetze);

    r.HWLRisiko = aSaetze.RisikogruppeHwl;
    r.HWLWerPosNr = vsk6HkkbWerkstattZuschlagPosNr(aZuschlag.Code, aZuschlag.SlabOff);
    // A surcharge without workshop position costs no workshop time. The look-up is skipped so that
    // this normal case is not reported as a missing value.
    r.HWLWerAnzAW3 = r.HWLWerPosNr.isEmpty() ? 0.0 : aWerte.GetZeitvorgabe(r.HWLWerPosNr);
    if (r.HWLWerAnzAW3 < 0) {
        r.Fehlermeldung = kAw3WertNichtGefunden;
        r.HWLWerAnzAW3 = 0;
    }
    r.HWLWerAW3Wert = aSaetze.AW3Werkstatt / 20;
    // The risk raises the workshop cost before profit and VAT: 2 AW3 at 3 with 10 percent risk
    // give 6.6.
    r.HWLPreis = WithProfitAndVat((1 + r.HWLRisiko / 100) * r.HWLWerAnzAW3 * r.HWLWerAW3Wert, aSaetze);

    r.HWLPreis = RoundToStep(aSaetze.Rundung, r.HWLPreis);
    r.MPVKMaretialpreis = RoundToStep(aSaetze.Rundung, r.MPVKMaretialpreis);
    r.VKListe = aPreise.EmpfVk;
    r.ZuschlagGesamtpreis = r.HWLPreis + r.MPVKMaretialpreis;
    r.ZuschlagGesamtpreisGewichtet = WeightedTotal(r.ZuschlagGesamtpreis, aPreise, aSaetze);
    // What the weighting adds or takes away lands on the material, so material and craft price
    // again sum to the weighted total.
    r.MPVKMaretialpreisGewichtet = r.ZuschlagGesamtpreisGewichtet - r.HWLPreis;
    return r;
}
