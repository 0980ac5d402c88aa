#pragma once
// The craft-cost calculation: an optician's purchase price becomes a selling
// price with material overhead, risk surcharge, the work positions priced per
// AW3 unit (a twentieth of an hour), profit and VAT. One routine prices a lens,
// one a surcharge (coating). The routines keep no state; problems are reported
// in the result's Fehlermeldung and the calculation goes on.

#include <QString>

class Tvsk6HkkbAw3Werte;

// Rates and percentages of the calculation (percentages as per cent, 19 for
// 19 %; AW3 rates per hour).
struct Tvsk6HkkbSaetze {
    double MGK = 0;              // material overhead
    double Gewinn = 0;           // profit
    double MwSt = 0;             // VAT
    double AW3Beratung = 0;      // hourly rate of consultation and order administration
    double AW3Werkstatt = 0;     // hourly rate of the workshop
    double Risikogruppe1 = 0;    // risk of the three lens risk groups
    double Risikogruppe2 = 0;
    double Risikogruppe3 = 0;
    double RisikogruppeHwl = 0;  // risk of the craft service
    double Bonusweitergabe = 0;  // share of the bonus passed on
    double Preisgewichtung = 100; // share of the calculated total in the weighted price
    int Rundung = 0;             // RoundToStep kind: 0 none, 1 to 0.1, 2 to 0.5, 3 to 1
};

// The purchase prices of one price; EmpfVk is 0 when the catalogue has none.
struct Tvsk6HkkbPreise {
    double ListenEk = 0;
    double BonusEk = 0;
    double EmpfVk = 0;
};

// Focal groups of a lens.
enum : int {
    vsk6HkkbFokusEinstaerken = 0,
    vsk6HkkbFokusBifokal = 1,
    vsk6HkkbFokusTrifokal = 2,
    vsk6HkkbFokusGleitsicht = 3,
};

// What the lens calculation needs of a lens.
struct Tvsk6HkkbGlasEigenschaften {
    int FokusGruppe = vsk6HkkbFokusEinstaerken;
    bool Mineral = false;   // mineral or silicate glass
    double Index = 0;       // refractive index
    bool Asphaerisch = false;
    bool Lenti = false;     // lenticular
    bool Marke = false;     // brand lens
    int SphGruppe = 0;      // sphere and cylinder group of the price, in dioptres
    int CylGruppe = 0;
};

// What the surcharge calculation needs of a surcharge (coating).
struct Tvsk6HkkbZuschlagEigenschaften {
    QString Code;
    int Entspiegelung = 0;  // stored code of the anti-reflection kind: 0, 2, 5, 8, 9
    bool Verspiegelung = false;
    bool AbwAddition = false;
    bool UnterschiedZylinder = false;
    bool SlabOff = false;
    bool BiTorisch = false;
    bool Mattieren = false;
    bool Dezentration = false;
    bool AbwDurchbiegung = false;
    int Dicke = 0;          // 1 deviating thickness, 2 thickness reduction
    int Durchmesser = 0;    // 1 smaller, 2 larger, 3 optimised diameter
    bool Phototrop = false;
    bool UV = false;
    bool Clean = false;
    bool Hart = false;
    int Farbe = 0;          // 1 filter tint, 2 colour, 4 to 6 gradient of one to three steps
};

struct vsk6hkkbGlasdatarec {
    double Gewinn = 0;
    double Mwst = 0;
    double MPWirkGruppe = 0;
    double MPGlasEK = 0;
    double MPMGK = 0;
    double MPRisiko = 0;
    QString MPPosNr;
    double MPAnzAw3 = 0;
    double MPAW3Wert = 0;
    double MPVKMaretialpreis = 0;
    double MPVKMaretialpreisGewichtet = 0;
    QString HWLBerPosNr;
    double HWLBerAnzAW3 = 0;
    double HWLBerAW3Wert = 0;
    double HWLRisiko = 0;
    QString HWLWerPosNr;
    double HWLWerAnzAW3 = 0;
    double HWLWerAW3Wert = 0;
    double HWLPreis = 0;
    double GlasGesamtpreis = 0;
    double GlasGesamtpreisGewichtet = 0;
    double VKListe = 0;
    QString Fehlermeldung;
};

struct vsk6hkkbZuschlagDatarec {
    double Gewinn = 0;
    double Mwst = 0;
    double MPZuschlagEK = 0;
    double MPMGK = 0;
    double MPRisiko = 0;
    QString MPPosNr;  // every position preceded by one blank
    double MPAnzAw3 = 0;
    double MPAW3Wert = 0;
    double MPVKMaretialpreis = 0;
    double MPVKMaretialpreisGewichtet = 0;
    double HWLRisiko = 0;
    QString HWLWerPosNr;
    double HWLWerAnzAW3 = 0;
    double HWLWerAW3Wert = 0;
    double HWLPreis = 0;
    double ZuschlagGesamtpreis = 0;
    double ZuschlagGesamtpreisGewichtet = 0;
    double VKListe = 0;
    QString Fehlermeldung;
};

// Power group of a lens by material, power (dioptres) and refractive index;
// 0 for no power, -1 when no band holds the lens.
double vsk6HkkbWirkungsgruppe(bool aMineral, double aPower, double aIndex);
// Risk group 1 to 3 (0 for an unknown focal group).
int vsk6HkkbRisikogruppe(int aFokusGruppe, bool aMineral, double aCylGruppe, double aSphGruppe, double aIndex);

// Work positions of a lens; empty when no rule gives one. aWirkGruppe is the
// power group cut to an integer.
QString vsk6HkkbBeratungPosNrGlas(bool aMineral, bool aTorisch, bool aAsphaerisch, int aWirkGruppe, int aFokusGruppe,
                                  bool aLenti, bool aMarke);
QString vsk6HkkbAuftragsverwaltungPosNrGlas(int aWirkGruppe, int aFokusGruppe, int aSphGruppe, bool aMarke,
                                            int aCylGruppe);
QString vsk6HkkbWerkstattPosNrGlas(int aWirkGruppe, int aFokusGruppe, int aSphGruppe, bool aMarke, int aCylGruppe);

vsk6hkkbGlasdatarec vsk6HkkbCalcGlas(const Tvsk6HkkbGlasEigenschaften &aGlas, const Tvsk6HkkbPreise &aPreise,
                                     const Tvsk6HkkbSaetze &aSaetze, const Tvsk6HkkbAw3Werte &aWerte);

// Consultation positions of a surcharge (each preceded by one blank) and the sum
// of their AW3 counts.
void vsk6HkkbBeratungZuschlagPosNr(const Tvsk6HkkbZuschlagEigenschaften &aZuschlag, const Tvsk6HkkbAw3Werte &aWerte,
                                   QString &aPosNr, double &aAnzAw3);
// Workshop position of a surcharge, or empty.
QString vsk6HkkbWerkstattZuschlagPosNr(const QString &aCode, bool aSlabOff);

vsk6hkkbZuschlagDatarec vsk6HkkbCalcZuschlag(const Tvsk6HkkbZuschlagEigenschaften &aZuschlag,
                                             const Tvsk6HkkbPreise &aPreise, const Tvsk6HkkbSaetze &aSaetze,
                                             const Tvsk6HkkbAw3Werte &aWerte);
