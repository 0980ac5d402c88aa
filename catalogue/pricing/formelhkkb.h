#pragma once
// The catalogue's craft-cost parameters: the full scheme ("HKKBD", with the
// user's work-unit times) that prices a lens or coating row from its list
// purchase, bonus purchase and recommended selling prices, and the simplified
// and Swiss schemes ("HKKBSIMPLE").

#include "catalogue/model/vskxobject.h"

#include "catalogue/types/enums.h"
#include "catalogue/types/hkkb.h"
#include "catalogue/types/hkkbaw3werte.h"
#include "catalogue/types/hkkbsimple.h"

class Tvsk6DataBeschichtungspreis;
class Tvsk6DataGlasPreis;

class Tvsk6DataFormelHKKB : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataFormelHKKB, TCustomVskxObject)
    VSKX_XML_TAGNAME("HKKBD")
public:
    explicit Tvsk6DataFormelHKKB(const TVskxCreate &aCreate);

    double Preisgewichtung() const { return fPreisgewichtung; }
    void SetPreisgewichtung(double aValue) { fPreisgewichtung = aValue; }
    double Risikogruppe1() const { return fRisikogruppe1; }
    void SetRisikogruppe1(double aValue) { fRisikogruppe1 = aValue; }
    double Risikogruppe2() const { return fRisikogruppe2; }
    void SetRisikogruppe2(double aValue) { fRisikogruppe2 = aValue; }
    double Risikogruppe3() const { return fRisikogruppe3; }
    void SetRisikogruppe3(double aValue) { fRisikogruppe3 = aValue; }
    double MGK() const { return fMGK; }
    void SetMGK(double aValue) { fMGK = aValue; }
    Tvsk6FormelRundenTyp Runden() const { return fRunden; }
    void SetRunden(Tvsk6FormelRundenTyp aValue) { fRunden = aValue; }
    double MwSt() const { return fMwSt; }
    void SetMwSt(double aValue) { fMwSt = aValue; }
    double AW3Werkstatt() const { return fAW3Werkstatt; }
    void SetAW3Werkstatt(double aValue) { fAW3Werkstatt = aValue; }
    double RisikogruppeHwl() const { return fRisikogruppeHwl; }
    void SetRisikogruppeHwl(double aValue) { fRisikogruppeHwl = aValue; }
    double Gewinn() const { return fGewinn; }
    void SetGewinn(double aValue) { fGewinn = aValue; }
    double AW3Beratung() const { return fAW3Beratung; }
    void SetAW3Beratung(double aValue) { fAW3Beratung = aValue; }
    double Bonusweitergabe() const { return fBonusweitergabe; }
    void SetBonusweitergabe(double aValue) { fBonusweitergabe = aValue; }
    Tvsk6HkkbAw3Werte &aw3ZeitvorgabenListe() const { return *faw3ZeitvorgabenListe; }

    // The rounding code of the calculators: fru010 1, fru050 2, fru100 to fru500 3, others 0.
    static int RundungsCode(Tvsk6FormelRundenTyp aRunden);
    // The parameters as the calculators take them (price weighting always 100).
    Tvsk6HkkbSaetze Saetze() const;

    // False when the row's list purchase or bonus purchase row is missing or does not compute.
    bool CalcGlasMaterialHwlPreis(const Tvsk6DataGlasPreis *aGlaspreis, vsk6hkkbGlasdatarec &aData) const;
    double CalcGlasMaterialPreis(const Tvsk6DataGlasPreis *aGlaspreis) const;
    double CalcGlasHwlPreis(const Tvsk6DataGlasPreis *aGlaspreis) const;
    bool CalcBeschichtungMaterialHwlPreis(const Tvsk6DataBeschichtungspreis *aBeschichtungspreis,
                                          vsk6hkkbZuschlagDatarec &aData) const;
    double CalcBeschichtungMaterialPreis(const Tvsk6DataBeschichtungspreis *aBeschichtungspreis) const;
    double CalcBeschichtungHwlPreis(const Tvsk6DataBeschichtungspreis *aBeschichtungspreis) const;

    // Every default, every user time at its position's default.
    void Clear();
    void ClearData(bool InitData) override;
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    double fPreisgewichtung = 100;
    double fRisikogruppe2 = 15;
    double fRisikogruppe3 = 20;
    double fRisikogruppe1 = 10;
    double fMGK = 43.3;
    Tvsk6FormelRundenTyp fRunden = fru000;
    double fMwSt = 19;
    double fAW3Werkstatt = 30;
    double fRisikogruppeHwl = 10;
    double fGewinn = 8;
    double fAW3Beratung = 50;
    double fBonusweitergabe = 100;
    std::unique_ptr<Tvsk6HkkbAw3Werte> faw3ZeitvorgabenListe;
};

class Tvsk6DataFormelHkkbSimple : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataFormelHkkbSimple, TCustomVskxObject)
    VSKX_XML_TAGNAME("HKKBSIMPLE")
public:
    explicit Tvsk6DataFormelHkkbSimple(const TVskxCreate &aCreate);

    Tvsk6DataHkkbSimple &HkkbSimple() const { return *fvsk6DataHkkbSimple; }
    TVsk6DataFormelSimpleBasisdatenCH &HkkbSimpleCh() const { return *fHkkbSimpleCh; }

    // The calculator's rates cleared and every own time at its position's
    // minimum (what an unwritten time reads as); the Swiss parameters stay.
    void ClearData(bool InitData) override;
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;

private:
    std::unique_ptr<Tvsk6DataHkkbSimple> fvsk6DataHkkbSimple;
    std::unique_ptr<TVsk6DataFormelSimpleBasisdatenCH> fHkkbSimpleCh;
};
