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
#include "catalogue/types/rk7refraction.h"

#include "foundation/exceptions.h"

#include <vector>

class Tvsk6DataAdresse;
class Tvsk6DataGlas;
class Tvsk7DataGlasGeometrie;
class Tvsk7DataLensRange;
class Tvsk7DataLensRangeList;
class TvskXDataRefractionRangeList;

class TvskXDataRefractionRange : public TCustomVskxObject {
    JX_CLASS(TvskXDataRefractionRange, TCustomVskxObject)
    VSKX_XML_TAGNAME("RR")
public:
    explicit TvskXDataRefractionRange(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    // The stored record (its setters clamp).
    TVskxRefractionRange &Range() { return fRefractionRange; }
    const TVskxRefractionRange &Range() const { return fRefractionRange; }
    void SetRange(const TVskxRefractionRange &aValue) { fRefractionRange = aValue; }

    // The parent when it is a refraction-range list; a missing one raises in any case.
    TvskXDataRefractionRangeList *ParentRefractionRangeList(TjxRaiseOnNil aRaiseOnNil) const;
    // The list's lens range; nullptr (or, with yes, the nil error) without one.
    Tvsk7DataLensRange *ParentLensRange(TjxRaiseOnNil aRaiseOnNil) const;
    double maxMeridianFrom() const { return fRefractionRange.MaxMeridianFrom(); }
    void SetmaxMeridianFrom(double aValue) { fRefractionRange.SetMaxMeridianFrom(aValue); }
    double maxMeridianTo() const { return fRefractionRange.MaxMeridianTo(); }
    void SetmaxMeridianTo(double aValue) { fRefractionRange.SetMaxMeridianTo(aValue); }
    double cylinderFrom() const { return fRefractionRange.CylinderFrom(); }
    void SetcylinderFrom(double aValue) { fRefractionRange.SetCylinderFrom(aValue); }
    double cylinderTo() const { return fRefractionRange.CylinderTo(); }
    void SetcylinderTo(double aValue) { fRefractionRange.SetCylinderTo(aValue); }
    int cylinderPartFrom() const { return fRefractionRange.CylinderPartFrom(); }
    void SetcylinderPartFrom(int aValue) { fRefractionRange.SetCylinderPartFrom(aValue); }
    int cylinderPartTo() const { return fRefractionRange.CylinderPartTo(); }
    void SetcylinderPartTo(int aValue) { fRefractionRange.SetCylinderPartTo(aValue); }
    bool AddDegVorgabeVerwenden() const { return fRefractionRange.RefractionRangeAddDegVorgabeVerwenden(); }
    void SetAddDegVorgabeVerwenden(bool aValue);
    // Read: the effective bounds; write: the own bounds (ignored while the preset is used).
    double AddDegFrom() const { return RefractionRange().AddDegFromEffektiv(); }
    void SetAddDegFrom(double aValue) { fRefractionRange.SetAddDegFrom(aValue); }
    double AddDegTo() const { return RefractionRange().AddDegToEffektiv(); }
    void SetAddDegTo(double aValue) { fRefractionRange.SetAddDegTo(aValue); }
    // The parent lens range's usage and preset bounds (raise outside a lens range).
    TVskXAddDegEnum AddDegParentVorgabeUsage() const;
    double AddDegParentVorgabeFrom() const;
    double AddDegParentVorgabeTo() const;
    // The stored record with the parent lens range's usage and preset bounds.
    TVskxRefractionRange RefractionRange() const;
    void SetRefractionRange(const TVskxRefractionRange &aValue) { fRefractionRange = aValue; }
    // The RK7 form (addition or degression as the parent lens range uses).
    TB2BCatalogRefraction CatalogRefraction() const;
    void SetCatalogRefraction(const TB2BCatalogRefraction &aValue);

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
    TvskXDataRefractionRange *RefractionRangeObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int RefractionRangeIndexByObject(const TvskXDataRefractionRange *aObject) const { return FastIndexOf(aObject); }
    Tvsk7DataLensRange *ParentLensRange() const;
    Tvsk6DataGlas *ParentGlas() const;
    // The effective records in order; the setter replaces every range by one per record.
    std::vector<TVskxRefractionRange> RefractionRangesAsArray() const;
    void SetRefractionRangesAsArray(const std::vector<TVskxRefractionRange> &aValue);
    // Some range contains the sphere/cylinder pair.
    bool SphCylInRange(double aSph, double aCyl) const;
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

    QString SphStepStr() const { return vsk6WirkAddStufeNameFromTyp(fSphStep); }
    void SetSphStepStr(const QString &aValue) { fSphStep = vsk6WirkAddStufeTypFromName(aValue); }
    QString CylStepStr() const { return vsk6WirkAddStufeNameFromTyp(fCylStep); }
    void SetCylStepStr(const QString &aValue) { fCylStep = vsk6WirkAddStufeTypFromName(aValue); }
    QString AddDegStepStr() const { return vsk6WirkAddStufeNameFromTyp(fAddDegStep); }
    void SetAddDegStepStr(const QString &aValue) { fAddDegStep = vsk6WirkAddStufeTypFromName(aValue); }
    // "Add" or "Deg".
    QString UsedAddDegForStepStr() const { return TVskXAddDeg::EnumAsString(fUsedAddDegForStep); }
    // "Sph:<step>Cyl:<step>Add:<step>" (or "Deg:").
    QString StepsStr() const;
    // The physical smallest diameter; with a catalogue step above 0 followed
    // by " Katalog-Step:" and it and " Special-Step:" and the special step.
    QString KleinsterDurchmesserStr() const;

    Tvsk7DataLensRangeList *ParentLensRangeListe() const;
    Tvsk6DataGlas *ParentGlas() const;
    // Long designation aIndex of the lens; empty without one.
    QString GlasBezeichnung(int aIndex) const;
    // "Glasvorgabe" without own geometry, else its name with the focal kind;
    // the setter takes "Glasvorgabe" (any case) or an empty text as none.
    QString GlasgeometrieBezeichnung() const;
    void SetGlasgeometrieBezeichnung(const QString &aValue);
    Tvsk7DataGlasGeometrie *GlasGeometrie() const;
    void SetGlasGeometrie(const Tvsk7DataGlasGeometrie *aValue);
    // The own geometry, else the lens's standard for the diameter's centration.
    Tvsk7DataGlasGeometrie *GlasGeometrieOrVorlageGeometrie() const;
    int GlasGeometrieOrVorlageGeometrieID() const;
    // Its name; for the standard with aGlasvorgabeInfo followed by " (", where the lens uses it, ")".
    QString GlasGeometrieOrVorlageGeometrieBezeichnung(bool aGlasvorgabeInfo) const;
    // The own tree list, or the lens's preset while the preset is used.
    Tvsk7CombinationTreeExtListe &CombinationTreesOrVorgabe() const;

    // The B2B records of the range (smallest diameter cut to one byte each).
    TB2BCatalogDiameter DiameterRk7() const;
    void SetDiameterRk7(const TB2BCatalogDiameter &aValue);
    TB2BCatalogDiameterSteps minDiameter() const;
    void SetminDiameter(const TB2BCatalogDiameterSteps &aValue);
    TB2BCatalogInUpRangeDecentration Decentration() const;
    void SetDecentration(const TB2BCatalogInUpRangeDecentration &aValue);
    TB2BCatalogRefractionSteps Steps() const;
    void SetSteps(const TB2BCatalogRefractionSteps &aValue);
    TB2BCatalogLensRange B2BCatalogLensRange() const;
    void SetB2BCatalogLensRange(const TB2BCatalogLensRange &aValue);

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
    int LensRangeIndexByObject(const Tvsk7DataLensRange *aObject) const { return FastIndexOf(aObject); }
    Tvsk6DataGlas *ParentGlas() const;
    std::vector<Tvsk7DataLensRange *> AsArray() const;
    // Unless kept, the list is emptied; then a copy of each source range is appended.
    void Assign(const Tvsk7DataLensRangeList &aSource, bool aKeepExisting);
    void Assign(const std::vector<Tvsk7DataLensRange *> &aSource, bool aKeepExisting);
    // The sorted diameter texts of the ranges, without duplicates; an address
    // and smaller diameters are not supported and raise.
    void GlasDruchmesserToStrings(QStringList &aStrings, const Tvsk6DataAdresse *aDataAdresse,
                                  bool aMitKleinereDurchmesser, bool MitLeerZeile) const;
    std::vector<Tvsk6Durchmesser> GlasdurchmesserToArray() const;
    // Some lens range has a diameter equal to aDurchmesser.
    bool GlasdurchmesserVorhanden(const Tvsk6Durchmesser &aDurchmesser) const;
    // Every lens range whose own geometry id is aId gets 0.
    void RemoveGlasgeometrieIdFromAllRanges(int aId);
    // Some lens range of the list refers to the combination tree.
    bool ContainsCombinationTree(const class Tvsk7DataCombinationTree *aTree) const;
};
