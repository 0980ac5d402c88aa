#pragma once
// The three small objects that make up a price formula: the formula of five
// arithmetic steps with rounding and surcharges (Tvsk6DataFormelCalc), the
// range of source prices, powers and diameters a formula applies to
// (Tvsk6DataFormelBereich, listed in order of preference in
// Tvsk6DataFormelBereichListe).

#include "catalogue/model/vskxobject.h"

#include "catalogue/types/durchmesser.h"
#include "catalogue/types/enums.h"

#include <array>

class Tvsk6DataFormelCalc : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataFormelCalc, TCustomVskxObject)
    VSKX_XML_TAGNAME("DFOC")
public:
    static constexpr int kSchritte = 5;

    explicit Tvsk6DataFormelCalc(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    // Step aIndex 1..5; other indexes raise the range error.
    Tvsk6Formeltyp Formeltyp(int aIndex) const { return fFormeltyp[Slot(aIndex)]; }
    void SetFormeltyp(int aIndex, Tvsk6Formeltyp aValue) { fFormeltyp[Slot(aIndex)] = aValue; }
    // The id of the variable a variable step uses.
    int Variabele(int aIndex) const { return fVariabele[Slot(aIndex)]; }
    void SetVariabele(int aIndex, int aValue) { fVariabele[Slot(aIndex)] = aValue; }
    // The constant a value step uses.
    double Wert(int aIndex) const { return fWert[Slot(aIndex)]; }
    void SetWert(int aIndex, double aValue) { fWert[Slot(aIndex)] = aValue; }
    Tvsk6FormelRundenTyp Runden() const { return fRunden; }
    void SetRunden(Tvsk6FormelRundenTyp aValue) { fRunden = aValue; }
    double AufschlagVorRundung() const { return fAufschlagVorRundung; }
    void SetAufschlagVorRundung(double aValue) { fAufschlagVorRundung = aValue; }
    double AufschlagNachRundung() const { return fAufschlagNachRundung; }
    void SetAufschlagNachRundung(double aValue) { fAufschlagNachRundung = aValue; }

    // The five steps applied in order to the source price, then the rounding
    // with both surcharges.
    double calculate(double aQuellPreis) const;
    // One step on aWert; a variable step takes the value of the root's variable
    // with the id (0 when there is none).
    double CalculateSingel(Tvsk6Formeltyp aFormeltyp, int aVariabele, double aValue, double aWert) const;
    // The readable formula: every non-empty step text and the rounding text,
    // each followed by CR LF.
    void Hint(QString &aHint) const;
    void HintSingle(Tvsk6Formeltyp aFormeltyp, int aVariabele, QString &aHint, double aValue) const;

    void ClearData(bool InitData) override;
    // FI1, VAR1, VAL1 .. FI5, VAR5, VAL5, FRT, AVR, ANR; each left out when 0.
    const TVskxFieldTable &XmlFields() const override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    template <int I> friend struct TFormelCalcFields;
    static size_t Slot(int aIndex);
    // The rounding line of the hint; empty for no known rounding.
    QString RundenHint() const;

    std::array<Tvsk6Formeltyp, kSchritte> fFormeltyp{};
    Tvsk6FormelRundenTyp fRunden = fru000;
    // Variable ids are kept in 32 bits, as the variables' own ids.
    std::array<qint32, kSchritte> fVariabele{};
    std::array<double, kSchritte> fWert{};
    double fAufschlagNachRundung = 0;
    double fAufschlagVorRundung = 0;
};

// Which source prices, powers and diameters a formula applies to; all bounds inclusive.
class Tvsk6DataFormelBereich : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataFormelBereich, TCustomVskxObject)
    VSKX_XML_TAGNAME("DFOB")
public:
    explicit Tvsk6DataFormelBereich(const TVskxCreate &aCreate);

    // 0 any diameter, 1 only elliptic ones, 2 only ones without the elliptic mark.
    enum : int { kElliptischEgal = 0, kNurElliptisch = 1, kNichtElliptisch = 2 };

    double QuellePreisVon() const { return fQuellePreisVon; }
    double QuellePreisBis() const { return fQuellePreisBis; }
    void SetQuellePreisVonBis(double aVon, double aBis) {
        fQuellePreisVon = aVon;
        fQuellePreisBis = aBis;
    }
    double SphVon() const { return fsphVon; }
    double SphBis() const { return fsphbis; }
    void SetSphVonBis(double aVon, double aBis) {
        fsphVon = aVon;
        fsphbis = aBis;
    }
    double CylVon() const { return fCylVon; }
    double CylBis() const { return fCylBis; }
    void SetCylVonBis(double aVon, double aBis) {
        fCylVon = aVon;
        fCylBis = aBis;
    }
    int DMVon() const { return fDMVon; }
    int DMBis() const { return fDMBis; }
    void SetDMVonBis(int aVon, int aBis) {
        fDMVon = aVon;
        fDMBis = aBis;
    }
    int Elliptisch() const { return fElliptisch; }
    void SetElliptisch(int aValue) { fElliptisch = aValue; }
    Tvsk6DataFormelCalc &Formel() const { return *fFormel; }

    // A lens row passes its sph and cyl group numbers as sph and cyl.
    bool CanUseFormelCalcGlas(const Tvsk6Durchmesser &aDurchmesser, double aCyl, double aSph,
                              double aQuellPreis) const;
    bool CanUseFormelCalcBesch(double aQuellPreis) const;
    void Hint(QString &aHint) const { fFormel->Hint(aHint); }
    void HintSingle(Tvsk6Formeltyp aFormeltyp, int aVariabele, QString &aHint, double aValue) const {
        fFormel->HintSingle(aFormeltyp, aVariabele, aHint, aValue);
    }

    // Source prices 0..1000000, sph 0..50, cyl 0..25, diameters 0..99 of any
    // shape; the formula cleared too.
    void ClearData(bool InitData) override;
    // QPRV, QPRB, SphV, SphB, CylV, CylB, DMV, DMB, EL (always), then the formula.
    const TVskxFieldTable &XmlFields() const override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    double fQuellePreisVon = 0;
    double fQuellePreisBis = 0;
    double fsphVon = 0;
    double fsphbis = 0;
    qint32 fDMVon = 0;
    qint32 fDMBis = 0;
    qint32 fElliptisch = 0;
    double fCylVon = 0;
    double fCylBis = 0;
    std::unique_ptr<Tvsk6DataFormelCalc> fFormel;
};

// The formula ranges of a formula in order of preference: the first that accepts wins.
class Tvsk6DataFormelBereichListe : public TVskxObjectList<Tvsk6DataFormelBereich> {
    JX_CLASS(Tvsk6DataFormelBereichListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("DFC")
public:
    explicit Tvsk6DataFormelBereichListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataFormelBereich *AddFormelCalc() { return AddNew(); }
    // nullptr outside the list.
    Tvsk6DataFormelBereich *FormelCalcObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
};
