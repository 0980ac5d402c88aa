#pragma once
// The formula parts a lens or coating owns: its explicit assignment of
// formula groups to price designations ("FZU"), and the local formula of a
// lens price row ("DFGL") or of a coating price row ("DFBL"), which derives
// the row's price from another row.

#include "catalogue/pricing/formel.h"

#include "catalogue/types/valueroutines.h"

#include <QStringList>

class Tvsk6DataBeschichtung;
class Tvsk6DataBeschichtungspreis;
class Tvsk6DataFormelGruppe;
class Tvsk6DataGlasPreis;
class TvskXDataOptionPriceGroupMatching;

// Entries "<price designation id>x<formula group id>x<material code>".
class Tvsk6DataFormelZuweisung : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataFormelZuweisung, TCustomVskxObject)
    VSKX_XML_TAGNAME("FZU")
public:
    explicit Tvsk6DataFormelZuweisung(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    QStringList &Zuweisungsliste() { return fZuweisungsliste; }
    const QStringList &Zuweisungsliste() const { return fZuweisungsliste; }

    // Replaces the first entry of the designation and material (appended at the end).
    void SetFormelzuweisung(int aPreisId, int aFormelId, Tvsk6Material aMaterial);
    void DeleteZuweisungFromPreisId(int aPreisId, Tvsk6Material aMaterial);
    // The group id of the first entry of the designation and material; 0 when none.
    int FormelIdFromPreisId(int aPreisId, Tvsk6Material aMaterial) const;
    // The first id above 0 over the materials 1..4 of the set.
    int FormelIdFromPreisId(int aPreisId, const Tvsk6MaterialSet &aMaterial) const;
    // The catalogue's group of that id; nullptr when none.
    Tvsk6DataFormelGruppe *FormelObjectFromPreisId(int aPreisId, Tvsk6Material aMaterial) const;
    Tvsk6DataFormelGruppe *FormelObjectFromPreisId(int aPreisId, const Tvsk6MaterialSet &aMaterial) const;

    void ClearData(bool InitData) override;
    // One "FZUE" per entry, in list order (empty entries left out).
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    QStringList fZuweisungsliste;
};

// The source keys that a value below 0 (a diameter without dm1, an empty
// code) leaves to the row itself, and the formula applied to the source price.
class Tvsk6DataFormelLokalGlas : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataFormelLokalGlas, TCustomVskxObject)
    VSKX_XML_TAGNAME("DFGL")
public:
    explicit Tvsk6DataFormelLokalGlas(const TVskxCreate &aCreate);

    int QuelleSph() const { return fQuelleSph; }
    void SetQuelleSph(int aValue) { fQuelleSph = qint8(aValue); }
    int QuelleCyl() const { return fQuelleCyl; }
    void SetQuelleCyl(int aValue) { fQuelleCyl = qint8(aValue); }
    const QString &QuelleGlasEDV() const { return fQuelleGlasEDV; }
    void SetQuelleGlasEDV(const QString &aValue) { fQuelleGlasEDV = aValue; }
    int QuellePreisBezeichnungsID() const { return fQuellePreisBezeichnungsID; }
    void SetQuellePreisBezeichnungsID(int aValue) { fQuellePreisBezeichnungsID = aValue; }
    int QuelleLieferbereichsindex() const { return fQuelleLieferbereichsindex; }
    void SetQuelleLieferbereichsindex(int aValue) { fQuelleLieferbereichsindex = aValue; }
    const Tvsk6Durchmesser &QuelleDM() const { return fQuelleDM; }
    void SetQuelleDM(const Tvsk6Durchmesser &aValue) { fQuelleDM = aValue; }
    Tvsk6DataFormelCalc &Formel() const { return *fFormel; }

    // The effective source keys: the stored ones, or the parent row's.
    int Sph() const;
    int Cyl() const;
    int PreisBezeichnungsID() const;
    int Lieferbereichsindex() const;
    Tvsk6Durchmesser DM() const;
    QString GlasEDV() const;
    QString Preisbezeichnung() const;
    QString Lieferbereichsname() const;
    // The long name of the lens with the stored code; writing raises.
    QString QuelleGlasName() const;
    void SetQuelleGlasName(const QString &aValue);
    Tvsk6DataGlasPreis *ParentGlasPreis() const;
    // The source row (never created); nullptr when the lens or row is missing.
    Tvsk6DataGlasPreis *FormelGlaspreisQuelle() const;
    // The formula applied to the source's price; prError without source or when it fails.
    TvskxGetPreisResultEnum GetPreis(double &aPreis) const;
    QString Hint() const;

    // Every source key unset (-1, empty), the formula cleared.
    void ClearData(bool InitData) override;
    // "QGEdv" (left out when empty), "QSph", "QCyl", "QPBID", "QLBI", "QDM", then the formula.
    const TVskxFieldTable &XmlFields() const override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    qint8 fQuelleCyl = -1;
    qint8 fQuelleSph = -1;
    QString fQuelleGlasEDV;
    qint32 fQuellePreisBezeichnungsID = -1;
    qint32 fQuelleLieferbereichsindex = -1;
    std::unique_ptr<Tvsk6DataFormelCalc> fFormel;
    Tvsk6Durchmesser fQuelleDM;
};

class Tvsk6DataBeschichtungspreis;

// The source keys of a coating price row's local formula (a negative value,
// an empty code: the row's own) and the formula applied to the source price.
class Tvsk6DataFormelLokalBeschichtung : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataFormelLokalBeschichtung, TCustomVskxObject)
    VSKX_XML_TAGNAME("DFBL")
public:
    explicit Tvsk6DataFormelLokalBeschichtung(const TVskxCreate &aCreate);

    Tvsk6DataFormelCalc &Formel() const { return *fFormel; }
    const QString &QuelleBeschichtungEDV() const { return fQuelleBeschichtungEDV; }
    void SetQuelleBeschichtungEDV(const QString &aValue) { fQuelleBeschichtungEDV = aValue; }
    int QuellePreisBezeichnungsID() const { return fQuellePreisBezeichnungsID; }
    void SetQuellePreisBezeichnungsID(int aValue) { fQuellePreisBezeichnungsID = aValue; }
    const QString &QuelleRK7MatchingGuid() const { return fQuelleRK7MatchingGuid; }
    void SetQuelleRK7MatchingGuid(const QString &aValue) { fQuelleRK7MatchingGuid = aValue; }
    const QString &QuelleSonderpreisGlasCode() const { return fQuelleSonderpreisGlasCode; }
    void SetQuelleSonderpreisGlasCode(const QString &aValue) { fQuelleSonderpreisGlasCode = aValue; }
    int QuelleSphTor() const { return fQuelleSphTor; }
    void SetQuelleSphTor(int aValue) { fQuelleSphTor = aValue; }
    int QuelleEinMehrstaerken() const { return fQuelleEinMehrstaerken; }
    void SetQuelleEinMehrstaerken(int aValue) { fQuelleEinMehrstaerken = aValue; }
    int QuelleMaterial() const { return fQuelleMaterial; }
    void SetQuelleMaterial(int aValue) { fQuelleMaterial = aValue; }

    // The parent when it is a coating price row.
    Tvsk6DataBeschichtungspreis *ParentBeschichtungsPreis() const;
    Tvsk6DataBeschichtung *ParentBeschichtung() const;
    // The stored source code, else code 1 of the parent row's coating.
    QString QBeschichtungEDV() const;
    // The effective source keys: the stored ones, or the parent row's.
    int QPreisBezeichnungsID() const;
    Tvsk6BeschichtungSphTor QSphTor() const;
    Tvsk6BeschichtungEinMehr QEinMehrstaerken() const;
    Tvsk6Material QMaterial() const;
    const QString &QSonderpreisGlasEDV() const { return fQuelleSonderpreisGlasCode; }
    bool QuelleRK7MatchingGuidIsRk7Auto() const;
    // The source coating's matching of the stored GUID (the parent row's best fit for the automatic one).
    TvskXDataOptionPriceGroupMatching *QuelleRk7MatchingObject() const;
    // The source row (never created); nullptr when there is none.
    Tvsk6DataBeschichtungspreis *FormelBeschichtungspreisQuelle() const;
    // True for an error; otherwise aPreis is the formula applied to the source's price.
    bool GetPreis(double &aPreis) const;
    QString Hint() const;

    // --- naming of the source
    static QString MatchingNameRK7Auto() { return QStringLiteral("RK7-Auto."); }
    static QString MatchingNameSF6() { return QStringLiteral("SF6"); }
    QString MatchingGuidFromName(const QString &aName) const;
    QString MatchingNameFromGuid(const QString &aGuid) const;
    // The source by name: price designation, coating (long name 1), lens, matching.
    QString QuellePreisBezeichnungsName() const;
    void SetQuellePreisBezeichnungsName(const QString &aName);
    QString QuelleBeschichtungName() const;
    void SetQuelleBeschichtungName(const QString &aName);
    QString QuelleSonderpreisGlasName() const { return QSonderpreisGlasName(); }
    void SetQuelleSonderpreisGlasName(const QString &aName);
    QString QuelleRK7MatchingName() const { return MatchingNameFromGuid(fQuelleRK7MatchingGuid); }
    void SetQuelleRK7MatchingName(const QString &aName) { fQuelleRK7MatchingGuid = MatchingGuidFromName(aName); }
    // The source coating's matching names sorted; "SF6" and "RK7-Auto." first
    // when the parent row has no GUID; empty without parent row or source coating.
    void MatchingNamesToStrings(QStringList &aStrings, const Tvsk6DataBeschichtung *aQuellBeschichtung) const;
    QString QBeschichtungName() const;
    QString QPreisBezeichnungsName() const;
    QString QRK7MatchingName() const;
    QString QSonderpreisGlasName() const;
    QString QMaterialStr() const;
    QString QSphTorStr() const;
    QString QEinMehrstaerkenStr() const;
    // The parent row reads the best-fitting matching of its coating through this formula.
    void SetQuelleRk7MatchingToRk7Auto();
    // The source is the parent row itself except for another price designation.
    bool PreisQuelleIsSameAsParentPreisExceptPreisbezeichnungsId() const;

    // Every source key 0 or empty, the formula cleared.
    void ClearData(bool InitData) override;
    // "QEdv", "QMGUID" (left out when empty), "QSphTor", "QEM", "QMat",
    // "QPBID", "QSP" (left out when empty), then the formula.
    const TVskxFieldTable &XmlFields() const override;
    // "lokale Formel Beschichtung <QBeschichtungEDV>".
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    std::unique_ptr<Tvsk6DataFormelCalc> fFormel;
    QString fQuelleBeschichtungEDV;
    qint32 fQuellePreisBezeichnungsID = 0;
    QString fQuelleRK7MatchingGuid;
    QString fQuelleSonderpreisGlasCode;
    qint32 fQuelleSphTor = 0;
    qint32 fQuelleEinMehrstaerken = 0;
    qint32 fQuelleMaterial = 0;
};
