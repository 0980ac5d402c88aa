#pragma once
// The SF6 geometries of a lens ("GG" in "GGL"): per diameter (or for a
// whole class of diameters) the half axes, the far and near reference
// points, the separating edge and the near segment. All lengths in mm.

#include "catalogue/model/vskxobject.h"

#include "catalogue/types/durchmesser.h"
#include "catalogue/types/enums.h"

class Tvsk6DataGlas;

class Tvsk6DataGlasGeometrie : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataGlasGeometrie, TCustomVskxObject)
    VSKX_XML_TAGNAME("GG")
public:
    explicit Tvsk6DataGlasGeometrie(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    double BreiteNahteil() const { return fBreiteNahteil; }
    void SetBreiteNahteil(double aValue) { fBreiteNahteil = aValue; }
    double HoriAbstFernbezugspunkt() const { return fHoriAbstFernbezugspunkt; }
    void SetHoriAbstFernbezugspunkt(double aValue) { fHoriAbstFernbezugspunkt = aValue; }
    double WirkungSHvon() const { return fWirkungSHvon; }
    void SetWirkungSHvon(double aValue) { fWirkungSHvon = aValue; }
    double WirkungSHBis() const { return fWirkungSHBis; }
    void SetWirkungSHBis(double aValue) { fWirkungSHBis = aValue; }
    double ObererRadiusNahteil() const { return fObererRadiusNahteil; }
    void SetObererRadiusNahteil(double aValue) { fObererRadiusNahteil = aValue; }
    double MaxVertAbstNahbezugspunkt() const { return fMaxVertAbstNahbezugspunkt; }
    void SetMaxVertAbstNahbezugspunkt(double aValue) { fMaxVertAbstNahbezugspunkt = aValue; }
    double UntererRadiusNahteil() const { return fUntererRadiusNahteil; }
    void SetUntererRadiusNahteil(double aValue) { fUntererRadiusNahteil = aValue; }
    double HoeheNahteil() const { return fHoeheNahteil; }
    void SetHoeheNahteil(double aValue) { fHoeheNahteil = aValue; }
    double VertAbstFernbezugspunkt() const { return fVertAbstFernbezugspunkt; }
    void SetVertAbstFernbezugspunkt(double aValue) { fVertAbstFernbezugspunkt = aValue; }
    double HoeheZwischenteil() const { return fHoeheZwischenteil; }
    void SetHoeheZwischenteil(double aValue) { fHoeheZwischenteil = aValue; }
    double VertAbstZentrierKreuzFerne() const { return fVertAbstZentrierKreuzFerne; }
    void SetVertAbstZentrierKreuzFerne(double aValue) { fVertAbstZentrierKreuzFerne = aValue; }
    TvskXNahteiltyp Nahteiltyp() const { return fNahteiltyp; }
    void SetNahteiltyp(TvskXNahteiltyp aValue) { fNahteiltyp = aValue; }
    double MinVertAbstNahbezugspunkt() const { return fMinVertAbstNahbezugspunkt; }
    void SetMinVertAbstNahbezugspunkt(double aValue) { fMinVertAbstNahbezugspunkt = aValue; }
    double MinHoriAbstNahbezugspunkt() const { return fMinHoriAbstNahbezugspunkt; }
    void SetMinHoriAbstNahbezugspunkt(double aValue) { fMinHoriAbstNahbezugspunkt = aValue; }
    const Tvsk6Durchmesser &DM() const { return fDM; }
    void SetDM(const Tvsk6Durchmesser &aValue) { fDM = aValue; }
    bool WirkungKomplett() const { return fWirkungKomplett; }
    void SetWirkungKomplett(bool aValue) { fWirkungKomplett = aValue; }
    double DmVerikaleHalbachse() const { return fDmVerikaleHalbachse; }
    void SetDmVerikaleHalbachse(double aValue) { fDmVerikaleHalbachse = aValue; }
    double DmHorizontaleHalbachse() const { return fDmHorizontaleHalbachse; }
    void SetDmHorizontaleHalbachse(double aValue) { fDmHorizontaleHalbachse = aValue; }
    Tvsk6GeoDurchmesser DurchmesserEigenschaft() const { return fDurchmesserEigenschaft; }
    void SetDurchmesserEigenschaft(Tvsk6GeoDurchmesser aValue) { fDurchmesserEigenschaft = aValue; }
    double VertAbstMittelpunktNahteil() const { return fVertAbstMittelpunktNahteil; }
    void SetVertAbstMittelpunktNahteil(double aValue) { fVertAbstMittelpunktNahteil = aValue; }
    double HoriAbstTrennkante() const { return fHoriAbstTrennkante; }
    void SetHoriAbstTrennkante(double aValue) { fHoriAbstTrennkante = aValue; }
    double VertAbstTrennkante() const { return fVertAbstTrennkante; }
    void SetVertAbstTrennkante(double aValue) { fVertAbstTrennkante = aValue; }
    Tvsk6Blickrichtung Blickrichtung() const { return fBlickrichtung; }
    void SetBlickrichtung(Tvsk6Blickrichtung aValue) { fBlickrichtung = aValue; }
    double MaxHoriAbstNahbezugspunkt() const { return fMaxHoriAbstNahbezugspunkt; }
    void SetMaxHoriAbstNahbezugspunkt(double aValue) { fMaxHoriAbstNahbezugspunkt = aValue; }
    double MinHoriAbstFernbezugspunkt() const { return fMinHoriAbstFernbezugspunkt; }
    void SetMinHoriAbstFernbezugspunkt(double aValue) { fMinHoriAbstFernbezugspunkt = aValue; }
    int KleinsteDezentration() const { return fKleinsteDezentration; }
    void SetKleinsteDezentration(int aValue) { fKleinsteDezentration = aValue; }
    double MinVertAbstZentrierKreuzFerne() const { return fMinVertAbstZentrierKreuzFerne; }
    void SetMinVertAbstZentrierKreuzFerne(double aValue) { fMinVertAbstZentrierKreuzFerne = aValue; }

    TCustomVskxObjectList *ParentGlasgeometrieListe() const;
    Tvsk6DataGlas *ParentGlas() const;

    // The display text of the diameter kind, or DM's text form for a given diameter.
    QString DMStr() const;
    // Two decimals, "mm" when asked; empty without dm1.
    QString DmVerikaleHalbachseStr(bool MitEinheit) const;
    QString DmHorizontaleHalbachseStr(bool MitEinheit) const;
    // Empty when the geometry applies to all powers; else signed, two decimals, "dpt" when asked.
    QString WirkungSHvonStr(bool MitEinheit) const;
    QString WirkungSHBisStr(bool MitEinheit) const;
    // "Alle Wirkungsbereiche", or from " / " to.
    QString WirkungSHvonbisStr(bool MitEinheit) const;
    // Shown only for the focal kinds that have the part (empty otherwise and without lens).
    // 2 decimals (and "mm"), only for a progressive or office lens; empty otherwise or without lens.
    QString MinHoriAbstFernbezugspunktStr(bool MitEinheit) const;
    QString MinVertAbstZentrierKreuzFerneStr(bool MitEinheit) const;
    QString BreiteNahteilStr(bool MitEinheit) const;
    QString HoeheNahteilStr(bool MitEinheit) const;
    QString HoeheZwischenteilStr(bool MitEinheit) const;
    QString HoriAbstTrennkanteStr(bool MitEinheit) const;
    QString VertAbstTrennkanteStr(bool MitEinheit) const;
    QString VertAbstMittelpunktNahteilStr(bool MitEinheit) const;
    QString ObererRadiusNahteilStr(bool MitEinheit) const;
    QString UntererRadiusNahteilStr(bool MitEinheit) const;
    QString NahteiltypStr() const;
    QString HoriAbstFernbezugspunktStr(bool MitEinheit) const;
    QString VertAbstFernbezugspunktStr(bool MitEinheit) const;
    QString MinHoriAbstNahbezugspunktStr(bool MitEinheit) const;
    QString MaxHoriAbstNahbezugspunktStr(bool MitEinheit) const;
    QString MinVertAbstNahbezugspunktStr(bool MitEinheit) const;
    QString MaxVertAbstNahbezugspunktStr(bool MitEinheit) const;
    QString VertAbstZentrierKreuzFerneStr(bool MitEinheit) const;
    QString BlickrichtungStr() const;

    // True for a geometry of a class of diameters, or when the lens's power
    // ranges offer its diameter; otherwise raises when asked, else False.
    bool CheckDurchmesserExistsInLensRange(bool aRaiseOnError) const;

    void ClearData(bool InitData) override;
    const TVskxFieldTable &XmlFields() const override;
    // "Glasgeometrie", then the lens's code 1, a blank and its long designation 1.
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;
    // "Geo-Durchmesser <dm> nicht in den Glaswirkungen vorhanden" when the check fails.
    void FillErrorInfoToStrings(QStringList &aErrorInfo) const override;

private:
    // The value with two decimals when the lens's focal kind is in the set.
    QString FocalStr(double aValue, bool MitEinheit, const Tvsk6EinmehrstaerkenSet &aSet) const;
    bool FocalShown(const Tvsk6EinmehrstaerkenSet &aSet) const;

    double fBreiteNahteil = 0;
    double fHoriAbstFernbezugspunkt = 0;
    double fWirkungSHvon = 0;
    double fWirkungSHBis = 0;
    double fObererRadiusNahteil = 0;
    double fMaxVertAbstNahbezugspunkt = 0;
    double fUntererRadiusNahteil = 0;
    double fHoeheNahteil = 0;
    double fVertAbstFernbezugspunkt = 0;
    double fHoeheZwischenteil = 0;
    double fVertAbstZentrierKreuzFerne = 0;
    TvskXNahteiltyp fNahteiltyp = ntCurved;
    double fMinVertAbstNahbezugspunkt = 0;
    double fMinHoriAbstNahbezugspunkt = 0;
    Tvsk6Durchmesser fDM;
    bool fWirkungKomplett = false;
    double fDmVerikaleHalbachse = 0;
    double fDmHorizontaleHalbachse = 0;
    Tvsk6GeoDurchmesser fDurchmesserEigenschaft = gdAngegebenerDurchmesser;
    double fVertAbstMittelpunktNahteil = 0;
    double fHoriAbstTrennkante = 0;
    double fVertAbstTrennkante = 0;
    Tvsk6Blickrichtung fBlickrichtung = brHauptblickrichtung;
    double fMaxHoriAbstNahbezugspunkt = 0;
    double fMinHoriAbstFernbezugspunkt = 0;
    qint32 fKleinsteDezentration = 0;
    double fMinVertAbstZentrierKreuzFerne = 0;
};

class Tvsk6DataGlasGeometrieListe : public TVskxObjectList<Tvsk6DataGlasGeometrie> {
    JX_CLASS(Tvsk6DataGlasGeometrieListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("GGL")
public:
    explicit Tvsk6DataGlasGeometrieListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataGlasGeometrie *AddGlasGeometrie() { return AddNew(); }
    Tvsk6DataGlasGeometrie *GlasGeometrieObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int GlasGeometrieIndexByObject(const Tvsk6DataGlasGeometrie *aObject) const { return FastIndexOf(aObject); }
    // The last geometry with the same dm1 and dm2 (and elliptic flag unless
    // elliptischegal); the diameter kind is not considered.
    Tvsk6DataGlasGeometrie *GlasGeometrieObjectByDurchmesser(const Tvsk6Durchmesser &aDM, bool elliptischegal) const;
    // The progression lengths of the geometries of the diameter (or of all
    // diameters), in tenths or whole millimetres, sorted without duplicates.
    void ProgressionslaengeToStrings(QStringList &aStrings, const Tvsk6Durchmesser &aDM, bool aZehntelMMSchritte) const;
};
