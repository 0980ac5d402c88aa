#pragma once
// The catalogue's formula groups ("DFLG" of "DFGG"): each group computes the
// price rows of one price designation from the rows of a source designation,
// by its formula ranges or by a craft-cost scheme. The list picks the group
// of a lens or coating price row (explicit assignment first, then the first
// automatic group) and computes the row's price.

#include "catalogue/pricing/formel.h"

#include "catalogue/types/enums.h"

#include <QStringList>

#include <array>

class Tvsk6DataBeschichtungspreis;
class Tvsk6DataFormelGruppeListe;
class Tvsk6DataGlasPreis;

class Tvsk6DataFormelGruppe : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataFormelGruppe, TCustomVskxObject)
    VSKX_XML_TAGNAME("DFGG")
public:
    static constexpr int kFokusArten = emOffice + 1;
    static constexpr int kBeschichtungsTypen = btPrismaCylinder + 1;
    static constexpr int kMaterialien = emTrivex; // materials 1..4

    explicit Tvsk6DataFormelGruppe(const TVskxCreate &aCreate);

    const QString &Kurzbeschreibung() const { return fKurzbeschreibung; }
    void SetKurzbeschreibung(const QString &aValue) { fKurzbeschreibung = aValue; }
    int QuellePreisID() const { return fQuellePreisID; }
    void SetQuellePreisID(int aValue) { fQuellePreisID = quint16(aValue); }
    Tvsk6DataFormelBereichListe &FormelCalcListe() const { return *fFormelCalcListe; }
    int AutoZuweisungPreisID() const { return fAutoZuweisungPreisID; }
    void SetAutoZuweisungPreisID(int aValue) { fAutoZuweisungPreisID = quint16(aValue); }
    bool BonusfaehigBeruecksichtigen() const { return fAutoZuweisungBonusEKNurBeiBonusfaehig; }
    void SetBonusfaehigBeruecksichtigen(bool aValue) { fAutoZuweisungBonusEKNurBeiBonusfaehig = aValue; }
    int Id() const { return fId; }
    // 0 draws a new id; an id another group of the list has gives the next free one.
    void SetId(int aValue);
    Tvsk6DataFormelGruppeKalkulationsTyp FormelgruppeKalkulationstyp() const { return FFormelgruppeKalkulationstyp; }
    void SetFormelgruppeKalkulationstyp(Tvsk6DataFormelGruppeKalkulationsTyp aValue) {
        FFormelgruppeKalkulationstyp = aValue;
    }

    // The matrices have no cell for emegal: it reads False and is never set.
    bool AutoZuweisungGlas(Tvsk6Einmehrstaerken aFokus, Tvsk6Material aMaterial) const;
    void SetAutoZuweisungGlas(Tvsk6Einmehrstaerken aFokus, Tvsk6Material aMaterial, bool aValue);
    bool AutoZuweisungBesch(Tvsk6BeschichtungsTyp aTyp, Tvsk6Material aMaterial) const;
    void SetAutoZuweisungBesch(Tvsk6BeschichtungsTyp aTyp, Tvsk6Material aMaterial, bool aValue);
    void AutoZuweisungGlasSetAllTrue();
    void AutoZuweisungBeschSetAllTrue();

    bool CanUseAutoformelFormelGlas(int aPreisId, Tvsk6Einmehrstaerken aFokus, Tvsk6Material aMaterial) const;
    bool CanUseAutoformelFormelBesch(int aPreisId, Tvsk6BeschichtungsTyp aTyp, const Tvsk6MaterialSet &aMaterial) const;
    // The first range that accepts; nullptr when none.
    Tvsk6DataFormelBereich *FormelToCalcGlas(const Tvsk6Durchmesser &aDurchmesser, double aCyl, double aSph,
                                             double aQuellPreis) const;
    Tvsk6DataFormelBereich *FormelToCalcBesch(double aQuellPreis) const;
    // "Formel-Nr.: " + the range's position (from 1) + CR LF + its hint, or
    // the text that no range of the group applies.
    QString HintGlasFormel(const Tvsk6Durchmesser &aDurchmesser, double aCyl, double aSph, double aPreis) const;
    QString HintBeschFormel(double aPreis) const;
    // Designation 1 of the source price designation.
    QString QuellePreisbezeichnungName() const;
    void SetQuellePreisbezeichnungName(const QString &aName);

    Tvsk6DataFormelGruppeListe *ParentFormelListe() const;

    // Ids and texts 0 / empty, ranges freed, matrices cleared, the standard kind.
    void ClearData(bool InitData) override;
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    QString HintFormel(const Tvsk6DataFormelBereich *aBereich) const;

    QString fKurzbeschreibung;
    quint16 fQuellePreisID = 0;
    std::unique_ptr<Tvsk6DataFormelBereichListe> fFormelCalcListe;
    quint16 fAutoZuweisungPreisID = 0;
    std::array<std::array<bool, kMaterialien>, kFokusArten> fAutoZuweisungGlas{};
    std::array<std::array<bool, kMaterialien>, kBeschichtungsTypen> fAutoZuweisungBesch{};
    bool fAutoZuweisungBonusEKNurBeiBonusfaehig = false;
    qint32 fId = 0;
    Tvsk6DataFormelGruppeKalkulationsTyp FFormelgruppeKalkulationstyp = fgktStandardFormel;
};

class Tvsk6DataFormelGruppeListe : public TVskxObjectList<Tvsk6DataFormelGruppe> {
    JX_CLASS(Tvsk6DataFormelGruppeListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("DFLG")
public:
    explicit Tvsk6DataFormelGruppeListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataFormelGruppe *AddFormelGruppe() { return AddNew(); }
    int FormelMenge() const { return Count(); }
    int FormelgruppeIndexByObject(const Tvsk6DataFormelGruppe *aObject) const { return FastIndexOf(aObject); }
    Tvsk6DataFormelGruppe *FormelgruppeObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    Tvsk6DataFormelGruppe *FormelgruppeObjectById(int aId) const;
    // The first group whose short description equals the text (case ignored).
    Tvsk6DataFormelGruppe *FormelgruppeObjectByKurzbeschreibung(const QString &aText) const;
    Tvsk6DataFormelGruppe *FormelFromBezeichnung(const QString &aText) const {
        return FormelgruppeObjectByKurzbeschreibung(aText);
    }
    // The short descriptions sorted without duplicates.
    void FormelNamenToStrings(QStringList &aStrings) const;
    // Highest id + 1, at least 1.
    int NextFreeFormelId() const;
    Tvsk6DataFormelGruppe *AutoformelFormelGruppeGlasToUse(int aPreisId, Tvsk6Einmehrstaerken aFokus,
                                                           Tvsk6Material aMaterial) const;
    Tvsk6DataFormelGruppe *AutoformelFormelGruppeBeschToUse(int aPreisId, Tvsk6BeschichtungsTyp aTyp,
                                                            const Tvsk6MaterialSet &aMaterial) const;

    // The group that computes the row; looking it up may create source rows.
    Tvsk6DataFormelGruppe *GetGlasFormel(Tvsk6DataGlasPreis &aGlaspreis) const;
    Tvsk6DataFormelGruppe *GetBeschFormel(Tvsk6DataBeschichtungspreis &aBeschichtungspreis) const;
    // The price into aPreis (0 first).
    TvskxGetPreisResultEnum CalcGlasPreis(Tvsk6DataGlasPreis &aGlaspreis, double &aPreis) const;
    TvskxGetPreisResultEnum CalcBeschPreis(Tvsk6DataBeschichtungspreis &aBeschichtungspreis, double &aPreis) const;
};
