#pragma once
// The RK7 lens ranges of a lens ("LR" in "LRL"): per diameter the smallest
// diameter and its steps, decentration limits, power steps, prism range,
// stock and ordering flags, the refraction ranges ("RR" in "RRL") and the
// geometry and combination trees it uses. Held, read and written here; the
// conversions to the B2B records and the checks come with the RK7 side.

#include "catalogue/model/vskxobject.h"
#include "catalogue/pricing/combinationtreeext.h"

#include "catalogue/types/durchmesser.h"
#include "catalogue/types/enums.h"
#include "catalogue/types/refractionrange.h"

class TvskXDataRefractionRange : public TCustomVskxObject {
    JX_CLASS(TvskXDataRefractionRange, TCustomVskxObject)
    VSKX_XML_TAGNAME("RR")
public:
    explicit TvskXDataRefractionRange(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    // The stored record (its setters clamp).
    TVskxRefractionRange &Range() { return fRefractionRange; }
    const TVskxRefractionRange &Range() const { return fRefractionRange; }
    void SetRange(const TVskxRefractionRange &aValue) { fRefractionRange = aValue; }

    void ClearData(bool InitData) override;
    // "MMF", "MMT", "CYF", "CYT", "CYPF", "CYPT" (left out when 0), "ADV"
    // (only when the preset is used), "ADF", "ADT" (only when it is not).
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    // A range read without "ADV" does not use the preset ("ADV" is left out when False).
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    void XmlEndElement(TVskxXmlReader &aReader) override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    void VorgabeNichtVerwendet();

    TVskxRefractionRange fRefractionRange;
    bool fVorgabeGelesen = false; // "ADV" read
};

class TvskXDataRefractionRangeList : public TVskxObjectList<TvskXDataRefractionRange> {
    JX_CLASS(TvskXDataRefractionRangeList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("RRL")
public:
    explicit TvskXDataRefractionRangeList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}
    TvskXDataRefractionRange *AddRefractionRange() { return AddNew(); }
    // Some refraction range overlaps the sphere/cylinder rectangle.
    bool SphCylRangeInRange(double aSphVon, double aCylVon, double aSphBis, double aCylBis) const;
};

class Tvsk7DataLensRange : public TCustomVskxObject {
    JX_CLASS(Tvsk7DataLensRange, TCustomVskxObject)
    VSKX_XML_TAGNAME("LR")
public:
    explicit Tvsk7DataLensRange(const TVskxCreate &aCreate);

    const Tvsk6Durchmesser &DM() const { return fDM; }
    void SetDM(const Tvsk6Durchmesser &aValue) { fDM = aValue; }
    QString DMStr() const { return fDM.AsString(); }
    int KleinsterDurchmesserPhysical() const { return fKleinsterDurchmesserPhysical; }
    void SetKleinsterDurchmesserPhysical(int aValue) { fKleinsterDurchmesserPhysical = aValue; }
    int KleinsterDurchmesserCatalogStep() const { return fKleinsterDurchmesserCatalogStep; }
    void SetKleinsterDurchmesserCatalogStep(int aValue) { fKleinsterDurchmesserCatalogStep = aValue; }
    int KleinsterDurchmesserSpecialDiameterStep() const { return fKleinsterDurchmesserSpecialDiameterStep; }
    void SetKleinsterDurchmesserSpecialDiameterStep(int aValue) { fKleinsterDurchmesserSpecialDiameterStep = aValue; }
    double DezenztrationInMin() const { return fDezenztrationInMin; }
    double DezenztrationInMax() const { return fDezenztrationInMax; }
    double DezenztrationUpMin() const { return fDezenztrationUpMin; }
    double DezenztrationUpMax() const { return fDezenztrationUpMax; }
    void SetDezentration(double aInMin, double aInMax, double aUpMin, double aUpMax);
    bool MaxRadiusVerwendet() const { return fMaxRadiusVerwendet; }
    double MaxRadius() const { return fMaxRadius; }
    void SetMaxRadius(bool aVerwendet, double aValue) {
        fMaxRadiusVerwendet = aVerwendet;
        fMaxRadius = aValue;
    }
    Tvsk6WirkAddStufe SphStep() const { return fSphStep; }
    void SetSphStep(Tvsk6WirkAddStufe aValue) { fSphStep = aValue; }
    Tvsk6WirkAddStufe CylStep() const { return fCylStep; }
    void SetCylStep(Tvsk6WirkAddStufe aValue) { fCylStep = aValue; }
    Tvsk6WirkAddStufe AddDegStep() const { return fAddDegStep; }
    void SetAddDegStep(Tvsk6WirkAddStufe aValue) { fAddDegStep = aValue; }
    TVskXAddDegEnum UsedAddDegForStep() const { return fUsedAddDegForStep; }
    void SetUsedAddDegForStep(TVskXAddDegEnum aValue) { fUsedAddDegForStep = aValue; }
    double PrismaVon() const { return fPrismaVon; }
    double PrismaBis() const { return fPrismaBis; }
    void SetPrisma(double aVon, double aBis) {
        fPrismaVon = aVon;
        fPrismaBis = aBis;
    }
    double AdditionsvorgabeVon() const { return fAdditionsvorgabeVon; }
    double AdditionsvorgabeBis() const { return fAdditionsvorgabeBis; }
    void SetAdditionsvorgabe(double aVon, double aBis) {
        fAdditionsvorgabeVon = aVon;
        fAdditionsvorgabeBis = aBis;
    }
    bool Lagerglas() const { return fLagerglas; }
    void SetLagerglas(bool aValue) { fLagerglas = aValue; }
    TDateTime LagerglasLieferzeit() const { return fLagerglasLieferzeit; }
    void SetLagerglasLieferzeit(TDateTime aValue) { fLagerglasLieferzeit = aValue; }
    bool Rabattfaehig() const { return fRabattfaehig; }
    void SetRabattfaehig(bool aValue) { fRabattfaehig = aValue; }
    bool OnlinebestellungMoeglich() const { return fOnlinebestellungMoeglich; }
    void SetOnlinebestellungMoeglich(bool aValue) { fOnlinebestellungMoeglich = aValue; }
    bool OnlinebestellungRabattiert() const { return fOnlinebestellungRabattiert; }
    void SetOnlinebestellungRabattiert(bool aValue) { fOnlinebestellungRabattiert = aValue; }
    bool OfflinebestellungAufpreis() const { return fOfflinebestellungAufpreis; }
    void SetOfflinebestellungAufpreis(bool aValue) { fOfflinebestellungAufpreis = aValue; }
    bool BestellungAufAnfrage() const { return fBestellungAufAnfrage; }
    void SetBestellungAufAnfrage(bool aValue) { fBestellungAufAnfrage = aValue; }
    // The id of its own RK7 geometry; 0: the lens's standard geometry.
    int GlasgeometrieId() const { return fGlasgeometrieId; }
    void SetGlasgeometrieId(int aValue) { fGlasgeometrieId = aValue; }
    bool KombinationsvorgabeVerwenden() const { return fKombinationsvorgabeVerwenden; }
    void SetKombinationsvorgabeVerwenden(bool aValue) { fKombinationsvorgabeVerwenden = aValue; }
    TvskXDataRefractionRangeList &RefractionRangeList() const { return *fRefractionRangeList; }
    Tvsk7CombinationTreeExtListe &CombinationTrees() const { return *fCombinationTrees; }

    void ClearData(bool InitData) override;
    const TVskxFieldTable &XmlFields() const override;
    // The combination-tree list only while the lens's preset trees are not used.
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    // The combination-tree list's start tag turns the preset trees off.
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    Tvsk6Durchmesser fDM;
    qint32 fKleinsterDurchmesserPhysical = 0;
    qint32 fKleinsterDurchmesserCatalogStep = 0;
    qint32 fKleinsterDurchmesserSpecialDiameterStep = 0;
    double fDezenztrationInMin = 0;
    double fDezenztrationInMax = 0;
    double fDezenztrationUpMin = 0;
    double fDezenztrationUpMax = 0;
    bool fMaxRadiusVerwendet = false;
    double fMaxRadius = 0;
    Tvsk6WirkAddStufe fSphStep = as025;
    Tvsk6WirkAddStufe fCylStep = as025;
    Tvsk6WirkAddStufe fAddDegStep = as025;
    TVskXAddDegEnum fUsedAddDegForStep = adAdd;
    double fPrismaVon = 0;
    double fPrismaBis = 0;
    double fAdditionsvorgabeVon = 0;
    double fAdditionsvorgabeBis = 0;
    bool fLagerglas = false;
    TDateTime fLagerglasLieferzeit = 0;
    bool fRabattfaehig = false;
    bool fOnlinebestellungMoeglich = false;
    bool fOnlinebestellungRabattiert = false;
    bool fOfflinebestellungAufpreis = false;
    bool fBestellungAufAnfrage = false;
    qint32 fGlasgeometrieId = 0;
    bool fKombinationsvorgabeVerwenden = true;
    std::unique_ptr<TvskXDataRefractionRangeList> fRefractionRangeList;
    std::unique_ptr<Tvsk7CombinationTreeExtListe> fCombinationTrees;
};

class Tvsk7DataLensRangeList : public TVskxObjectList<Tvsk7DataLensRange> {
    JX_CLASS(Tvsk7DataLensRangeList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("LRL")
public:
    explicit Tvsk7DataLensRangeList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk7DataLensRange *AddLensRange() { return AddNew(); }
    Tvsk7DataLensRange *LensRangeObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    // Some lens range has a diameter equal to aDurchmesser.
    bool GlasdurchmesserVorhanden(const Tvsk6Durchmesser &aDurchmesser) const;
    // Every lens range whose own geometry id is aId gets 0.
    void RemoveGlasgeometrieIdFromAllRanges(int aId);
    // Some lens range of the list refers to the combination tree.
    bool ContainsCombinationTree(const class Tvsk7DataCombinationTree *aTree) const;
};
