#pragma once
// The simplified craft-cost calculation: 48 work positions counted in
// minutes, two hourly rates (consultation and workshop), two risk percentages,
// material overhead, bonus, profit and VAT give the selling-price parts of a
// lens or coating price. Beside it the Swiss variant, which prices a lens from
// its purchase price, a calculation index, a personnel cost per hour and fixed
// minutes for consultation and assembly.

#include "catalogue/types/enums.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class TStringList;

// Columns of a row of the constant position table (UTF-8 texts).
enum Tvsk6HkkbSimpleColumn : int {
    hscPosNr,
    hscBezeichnung,
    hscOrt,
    hscAwMin,
    hscAwMittel,
    hscAwMax,
};
inline constexpr int vsk6HkkbSimpleColumns = 6;

extern const char *const vsk6HkkbSimpleData[][vsk6HkkbSimpleColumns];
extern const int vsk6HkkbSimpleDataCount;

// One work position; minutes.
struct Tvsk6HkkbSimpleAwDataRec {
    int PosNr = 0;  // 31100 for "31.100"
    QString Bezeichnung;
    QChar Ort;      // 'B' consultation, 'W' workshop
    int AwMin = 0;
    int AwMittel = 0;
    int AwMax = 0;
};

// Input of a lens price: the price's sphere and cylinder group numbers in dioptres.
struct Tvsk6DataHkkbSimpleGlasEigenschaftenRec {
    double sph = 0;
    double cyl = 0;
    bool IsMehrstaerken = false;
    bool IsAsphaerisch = false;
    bool IsEco = false;
    bool IsBonusfaehig = false;
};

// Input of a coating price. The first three fields are not used by the calculation.
struct Tvsk6DataHkkbSimpleZuschlagEigenschaftenRec {
    Tvsk6BeschichtungSphTor SphaerischTorisch = bstEgal;
    Tvsk6BeschichtungEinMehr Mehrstaerken = bemEgal;
    Tvsk6Material Material = emegal;
    double Prisma = 0;
    double HoehererZylinder = 0;
    Tvsk6Entspiegelung Entspiegelung = etkeine;
    Tvsk6Farbe Farbe = faKeine;
    bool Hart = false;
    bool Phototrop = false;
    Tvsk6AbweichenderDurchmesser AbweichendeDurchmesser = aduNein;
    Tvsk6AbweichendeDicke AbweichendeDicke = adiNein;
    bool AbweichendeDurchbiegung = false;
    bool BiTorischeGlaeser = false;
    bool PrismatischerHoehenausgleich = false;
    bool AbweichendeAddition = false;
    bool IsBonusfaehig = false;
};

// Result of a lens or coating price: the positions used with their minutes and
// texts, the purchase prices and the selling-price parts (with VAT).
struct Tvsk6DataHkkbSimpleDatarec {
    int MinutenBeratung = 0;
    int MinutenWerkstatt = 0;
    QList<int> AwPosNrEinzelBeratung;
    QList<int> AwPosNrEinzelWerkstatt;
    QList<int> AwZeitEinzelBeratung;
    QList<int> AwZeitEinzelWerkstatt;
    QStringList AwBezeichnungBeratung;
    QStringList AwBezeichnungWerkstatt;
    double Ek = 0;
    double EkBonus = 0;
    double EkWGBonus = 0;
    double VkMaterial = 0;
    double VkBeratung = 0;
    double VkWerkstatt = 0;
    double VkMaterialMitGewinn = 0;
    double VkBeratungMitGewinn = 0;
    double VkWerkstattMitGewinn = 0;

    double VkMaterialBeratung() const { return VkMaterial + VkBeratung; }
    double VkMaterialBeratungMitGewinn() const { return VkMaterialMitGewinn + VkBeratungMitGewinn; }
    double VkMaterialBeratungWerkstattMitGewinn() const {
        return VkMaterialBeratungMitGewinn() + VkWerkstattMitGewinn;
    }
    // Minutes 0, positions emptied, prices 0.
    void Clear() { *this = Tvsk6DataHkkbSimpleDatarec(); }
    void Assign(const Tvsk6DataHkkbSimpleDatarec &aDataRec) { *this = aDataRec; }
};
using Tvsk6DataHkkbSimpleGlasdatarec = Tvsk6DataHkkbSimpleDatarec;
using Tvsk6DataHkkbSimpleZuschlagDatarec = Tvsk6DataHkkbSimpleDatarec;

// What decides the positions of a lens.
struct Tvsk6HkkbSimpleGlasPositionen {
    double Sph = 0;
    double Cyl = 0;
    double Prisma = 0;
    bool IsMehrstaerken = false;
    bool IsAsphaerisch = false;
    bool IsEco = false;
};

// What decides the positions of a coating.
struct Tvsk6HkkbSimpleBeschichtungPositionen {
    bool EtHardFilter = false;
    bool Color = false;
    bool ColorVerlauf = false;
    bool Phototrop = false;
    bool GroessererDurchmesser = false;
    bool OptimierterDurchmesser = false;
    bool AbwDicke = false;
    bool Dickenreduzierung = false;
    bool AbwDurchbiegung = false;
    bool BiGlaeser = false;
    bool SlabOff = false;
    bool UnterschZylinderFerneNaehe = false;
    bool AbwAddition = false;
    double Prisma = 0;
    double Zylinder = 0;
};

// Which places' positions are wanted.
struct Tvsk6HkkbSimpleOrte {
    bool Beratung = true;
    bool Werkstatt = true;
};

// The positions used with the optician's own minutes and the texts of each.
struct Tvsk6HkkbSimpleAwZeiten {
    QList<int> AwPositionen;
    QList<int> AwZeit;
    QStringList AwBezeichnung;
    int Summe = 0;  // of the minutes
};

class Tvsk6DataHkkbSimple {
public:
    Tvsk6DataHkkbSimple();

    // Rates and percentages 0 (bonus pass-on 100), no rounding, own minutes 0.
    void Clear();
    // The usual rates and every own minute value at the position's middle; the
    // bonus pass-on keeps its value.
    void SetDefaultWerte();
    void Assign(const Tvsk6DataHkkbSimple &avsk6DataHkkbSimple);

    double MaterialGemeinkosten() const { return FMaterialGemeinkosten; }
    void SetMaterialGemeinkosten(double v) { FMaterialGemeinkosten = v; }
    double StundenSatzBeratung() const { return FStundenSatzBeratung; }
    void SetStundenSatzBeratung(double v) { FStundenSatzBeratung = v; }
    double MwStSatz() const { return FMwStSatz; }
    void SetMwStSatz(double v) { FMwStSatz = v; }
    double RisikoWerkstatt() const { return FRisikoWerkstatt; }
    void SetRisikoWerkstatt(double v) { FRisikoWerkstatt = v; }
    double RisikoBeratung() const { return FRisikoBeratung; }
    void SetRisikoBeratung(double v) { FRisikoBeratung = v; }
    double StundenSatzWerkstatt() const { return FStundenSatzWerkstatt; }
    void SetStundenSatzWerkstatt(double v) { FStundenSatzWerkstatt = v; }
    double Gewinn() const { return FGewinn; }
    void SetGewinn(double v) { FGewinn = v; }
    double BonusweitergabeProz() const { return FBonusweitergabeProz; }
    void SetBonusweitergabeProz(double v) { FBonusweitergabeProz = v; }
    double Bonus() const { return FBonus; }
    void SetBonus(double v) { FBonus = v; }
    // Stored with the other values; the price routines here use neither the
    // rounding nor the two surcharges.
    Tvsk6FormelRundenTyp Rundung() const { return fRundung; }
    void SetRundung(Tvsk6FormelRundenTyp v) { fRundung = v; }
    double AufschlagVorRundung() const { return fAufschlagVorRundung; }
    void SetAufschlagVorRundung(double v) { fAufschlagVorRundung = v; }
    double AufschlagNachRundung() const { return fAufschlagNachRundung; }
    void SetAufschlagNachRundung(double v) { fAufschlagNachRundung = v; }

    // The position table, by index (0, an empty text or a blank place outside it).
    static int AwDataCount();
    static int AwDataIndexFromPosNr(int aPosNr);
    static int AwDataPosNrFromIndex(int aIndex);
    static QString AwDataPosNrFromIndexStr(int aIndex);
    static QString AwDataBezeichnungFromIndex(int aIndex);
    static QChar AwDataOrtFromIndex(int aIndex);
    static int AwDataAwMinFromIndex(int aIndex);
    static int AwDataAwMittelFromIndex(int aIndex);
    static int AwDataAwMaxFromIndex(int aIndex);
    int GetAwDataOwnValueByIndex(int aIndex) const;
    void SetAwDataOwnValueByIndex(int aIndex, int aValue);
    // The same by position number.
    static QString AwDataBezeichnungFromPosNr(int aPosNr);
    static QChar AwDataOrtFromPosNr(int aPosNr);
    static int AwDataAwMinFromPosNr(int aPosNr);
    static int AwDataAwMittelFromPosNr(int aPosNr);
    static int AwDataAwMaxFromPosNr(int aPosNr);
    int GetAwDataOwnValueByPosNr(int aPosNr) const;
    void SetAwDataOwnValueByPosNr(int aPosNr, int aValue);
    // Appends the 48 texts (the list is not emptied first).
    static void AwDataBezeichnungToStrings(TStringList &aStrings);
    // Five digits with a point after the second: 100 gives "00.100".
    static QString FormatPosNr(int aPosNr);
    // Own minutes times the hourly rate of the position's place, per minute.
    double AwDataKostenFromIndex(int aIndex) const;
    double PreisAbzBonus(double aPreis) const;

    static QList<int> GetAwPositionenGlas(const Tvsk6HkkbSimpleGlasPositionen &aGlas, Tvsk6HkkbSimpleOrte aOrte);
    static QList<int> GetAwPositionenBeschichtung(const Tvsk6HkkbSimpleBeschichtungPositionen &aBeschichtung,
                                                  Tvsk6HkkbSimpleOrte aOrte);
    Tvsk6HkkbSimpleAwZeiten GetAwPositionenZeitenGlas(const Tvsk6HkkbSimpleGlasPositionen &aGlas,
                                                      Tvsk6HkkbSimpleOrte aOrte) const;
    Tvsk6HkkbSimpleAwZeiten GetAwPositionenZeitenBeschichtung(
        const Tvsk6HkkbSimpleBeschichtungPositionen &aBeschichtung, Tvsk6HkkbSimpleOrte aOrte) const;
    int GetAwZeitenGlas(const Tvsk6HkkbSimpleGlasPositionen &aGlas, Tvsk6HkkbSimpleOrte aOrte) const;
    int GetAwZeitenBeschichtung(const Tvsk6HkkbSimpleBeschichtungPositionen &aBeschichtung,
                                Tvsk6HkkbSimpleOrte aOrte) const;

    // The price parts of a lens or coating price; both always return true. A
    // zero list price gives an empty result.
    bool GetHkkbSimplePreisGlas(double aListenEk, const Tvsk6DataHkkbSimpleGlasEigenschaftenRec &aGlasEigenschaftenRec,
                                Tvsk6DataHkkbSimpleGlasdatarec &ldata) const;
    bool GetHkkbSimplePreisBeschichtung(double aListenEk,
                                        const Tvsk6DataHkkbSimpleZuschlagEigenschaftenRec &aZuschlagEigenschaftenRec,
                                        Tvsk6DataHkkbSimpleZuschlagDatarec &ldata) const;

private:
    Tvsk6HkkbSimpleAwZeiten ZeitenVon(const QList<int> &aPositionen) const;
    void Preisteile(double aListenEk, bool aIsBonusfaehig, Tvsk6DataHkkbSimpleDatarec &ldata) const;

    double FMaterialGemeinkosten = 0;
    double FStundenSatzBeratung = 0;
    double FMwStSatz = 0;
    double FRisikoWerkstatt = 0;
    double FRisikoBeratung = 0;
    double FStundenSatzWerkstatt = 0;
    double FGewinn = 0;
    std::vector<int> fAwOwnData;  // own minutes per position, in table order
    double FBonusweitergabeProz = 100;
    double FBonus = 0;
    Tvsk6FormelRundenTyp fRundung = fru000;
    double fAufschlagNachRundung = 0;
    double fAufschlagVorRundung = 0;
};

// The Swiss base data and price. Minutes are per lens, for single vision (Sv)
// and multifocal (MF) lenses.
class TVsk6DataFormelSimpleBasisdatenCH {
public:
    // Every value 0 and rounding to 1.
    void Clear();

    double CalcPreis(double aEk, bool IsMultifocal, bool aRunden, bool aGlasIstBonusfaehig) const;
    double CalcPreisZuschlag(double aEk) const;

    double Risikozuschlag() const { return fRisikozuschlag; }
    void SetRisikozuschlag(double v) { fRisikozuschlag = v; }
    double ZeitaufwandMFMontage() const { return fZeitaufwandMFMontage; }
    void SetZeitaufwandMFMontage(double v) { fZeitaufwandMFMontage = v; }
    double Bonus() const { return FBonus; }
    void SetBonus(double v) { FBonus = v; }
    double MwStSatz() const { return FMwStSatz; }
    void SetMwStSatz(double v) { FMwStSatz = v; }
    double ZeitaufwandSvMontage() const { return fZeitaufwandSvMontage; }
    void SetZeitaufwandSvMontage(double v) { fZeitaufwandSvMontage = v; }
    double Kreditkartenkommission() const { return fKreditkartenkommission; }
    void SetKreditkartenkommission(double v) { fKreditkartenkommission = v; }
    double Aufschlag() const { return fAufschlag; }
    void SetAufschlag(double v) { fAufschlag = v; }
    double CalcIndexGlas() const { return fCalcIndexGlas; }
    void SetCalcIndexGlas(double v) { fCalcIndexGlas = v; }
    double CalcIndexZuschlag() const { return fCalcIndexZuschlag; }
    void SetCalcIndexZuschlag(double v) { fCalcIndexZuschlag = v; }
    double PSK() const { return fPSK; }  // personnel cost per hour
    void SetPSK(double v) { fPSK = v; }
    Tvsk6FormelRundenTyp Rundung() const { return fRundung; }
    void SetRundung(Tvsk6FormelRundenTyp v) { fRundung = v; }
    double ZeitaufwandMFBeratung() const { return fZeitaufwandMFBeratung; }
    void SetZeitaufwandMFBeratung(double v) { fZeitaufwandMFBeratung = v; }
    double ZeitaufwandSvBeratung() const { return fZeitaufwandSvBeratung; }
    void SetZeitaufwandSvBeratung(double v) { fZeitaufwandSvBeratung = v; }

private:
    double fRisikozuschlag = 0;
    double fZeitaufwandMFMontage = 0;
    double FBonus = 0;
    double FMwStSatz = 0;
    double fZeitaufwandSvMontage = 0;
    double fKreditkartenkommission = 0;
    double fAufschlag = 0;
    double fCalcIndexGlas = 0;
    double fCalcIndexZuschlag = 0;
    double fPSK = 0;
    Tvsk6FormelRundenTyp fRundung = fru000;
    double fZeitaufwandMFBeratung = 0;
    double fZeitaufwandSvBeratung = 0;
};
