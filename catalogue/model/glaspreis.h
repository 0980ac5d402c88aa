#pragma once
// The price rows of a lens ("GP" in "VSK"): one price per sphere group,
// cylinder group, diameter, delivery range and price designation, stored,
// from the global formulas, or from a local formula. Held, read and written
// here with the clean-up of rows whose diameter the lens does not offer; the
// price computation comes with the lens prices.

#include "catalogue/model/vskxobject.h"
#include "catalogue/pricing/formellokal.h"

#include "catalogue/types/durchmesser.h"
#include "catalogue/types/enums.h"

class Tvsk6DataGlas;
class Tvsk6DataGlasPreisListe;

class Tvsk6DataGlasPreis : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataGlasPreis, TCustomVskxObject)
    VSKX_XML_TAGNAME("GP")
public:
    explicit Tvsk6DataGlasPreis(const TVskxCreate &aCreate);

    int SphGruppe() const { return fSphGruppe; }
    void SetSphGruppe(int aValue) { fSphGruppe = aValue; }
    int CylGruppe() const { return fCylGruppe; }
    void SetCylGruppe(int aValue) { fCylGruppe = aValue; }
    int PreisBezeichnungsID() const { return fPreisBezeichnungsID; }
    void SetPreisBezeichnungsID(int aValue) { fPreisBezeichnungsID = aValue; }
    int Lieferbereichsindex() const { return FLieferbereichsindex; }
    void SetLieferbereichsindex(int aValue) { FLieferbereichsindex = aValue; }
    const Tvsk6Durchmesser &Durchmesser() const { return FDurchmesser; }
    void SetDurchmesser(const Tvsk6Durchmesser &aValue) { FDurchmesser = aValue; }
    TVsk6PreisquelleTyp Preisquelle() const { return FPreisquelle; }
    void SetPreisquelle(TVsk6PreisquelleTyp aValue) { FPreisquelle = aValue; }
    // The stored price.
    double GespeicherterPreis() const { return fPreis; }
    // Stores the price; the source becomes the local price.
    void SetPreis(double aPreis) {
        fPreis = aPreis;
        FPreisquelle = pqtLokalerPreis;
    }
    Tvsk6DataFormelLokalGlas &LokaleFormel() const { return *fLokaleFormel; }
    Tvsk6DataGlasPreisListe *ParentGlasPreisListe() const;
    Tvsk6DataGlas *ParentGlas() const;

    void ClearData(bool InitData) override;
    // "GSph", "GCyl", "GDM", "LBI" and "PBID" (left out when 0), "PR", "PQ", then the local formula.
    const TVskxFieldTable &XmlFields() const override;
    // "Glaspreis" + groups; with a lens, its long designation 1 and code 1.
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    double fPreis = 0;
    qint32 fCylGruppe = 0;
    qint32 fSphGruppe = 0;
    qint32 fPreisBezeichnungsID = 0;
    std::unique_ptr<Tvsk6DataFormelLokalGlas> fLokaleFormel;
    qint32 FLieferbereichsindex = 0;
    Tvsk6Durchmesser FDurchmesser;
    TVsk6PreisquelleTyp FPreisquelle = pqtGlobaleFormel;
};

class Tvsk6DataGlasPreisListe : public TVskxObjectList<Tvsk6DataGlasPreis> {
    JX_CLASS(Tvsk6DataGlasPreisListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("VSK")
public:
    explicit Tvsk6DataGlasPreisListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataGlasPreis *AddGlaspreis() { return AddNew(); }
    // The row at aIndex, without range check.
    Tvsk6DataGlasPreis *ObjectByIndex(int aIndex) const { return Items(aIndex); }
    Tvsk6DataGlas *ParentGlas() const;
    // Deletes, from the last row to the first, every row whose diameter the
    // lens offers neither in its power ranges nor in its RK7 lens ranges;
    // the list must belong to a lens (the nil error otherwise).
    void DeleteInvalidPreise();
    // Rows with a local price for the designation go back to the global formula.
    void ClearFixPreise(int aPreisbezeichnungsId);
    // Deletes every row of the designation.
    void DeletePreisBezeichnung(int aPreisbezeichnungsId);

    // The rows of a lens's list whose diameter the lens offers (a list
    // without lens: every row); writing leaves the list as it is.
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
};
