#pragma once
// What lenses and coatings share: codes and designations per designation
// number 1..10 (code 1 identifies the product throughout the catalogue), the
// info texts, and their availability in the export groups, the product groups
// and the addresses' own sets, which each of them keeps in its own kind of set.
// The derived class creates the info texts (CreateInfo) where its own parts'
// order puts them.

#include "catalogue/model/info.h"
#include "catalogue/model/vskxobject.h"

#include "catalogue/types/bezeichnung.h"

#include <vector>

class Tvsk6DataAdresse;
class Tvsk6DataLieferbareCodes;
class Tvsk6DataLieferbarkeitsGruppe;

class Tvsk6DataProdukt : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataProdukt, TCustomVskxObject)
public:
    // Code / designation of number 1..10; empty / ignored outside.
    QString GetEDVCode(int aIndex) const;
    virtual void SetEdvCode(int aIndex, const QString &NeuEdv);
    virtual QString GetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz) const;
    virtual void SetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz, const QString &Value);
    QString EdvCode123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts) const {
        return fEDVCode.Value123(aIndex, aStufenweiseAbwaerts);
    }
    QString Bezeichnung123(int aIndex, TBezeichnungLangKurz aLangKurz, TBezeichnung123Order aStufenweiseAbwaerts) const {
        return fBezeichnung.LangKurz[aLangKurz].Value123(aIndex, aStufenweiseAbwaerts);
    }
    Tvsk6DataInfo &Info() const { return *fInfo; }

    // --- export groups and availability
    // Emptied, then the names of the export groups, in list order, in which
    // code 1 is (or is not) deliverable.
    void GetExportgruppen(QStringList &aStrings, bool aLieferbar) const;
    // The same names as one text ("Alle Exportgruppen" when asked for and
    // every group is named), line breaks replaced by aSeperator.
    QString GetExportgruppen(bool aLieferbar, bool aWortAlleExportgruppen, const QString &aSeperator) const;
    // The name (case ignored) is among the groups in which the product is deliverable.
    bool ExportgruppeZugewiesen(const QString &aExportgruppe) const;
    // For every name with an export group (last match), code 1 made
    // deliverable or not there; nothing without root.
    void SetExportgruppen(const QStringList &aStrings, bool aLieferbar);
    void SetExportgruppen(const QString &aText, bool aLieferbar);
    // --- product groups (the product is named by its code 1)
    // Emptied, then designation 123 of each product group, in list order, in
    // which code 1 is (or is not) deliverable; nothing without root.
    void GetProduktgruppen(QStringList &aStrings, int aBezeichnungsNr, TBezeichnung123Order aStufenweiseAbwaerts,
                           bool aLieferbar) const;
    // "Alle Produktgruppen" when asked and every group is named; line breaks replaced by aSeperator.
    QString GetProduktgruppen(int aBezeichnungsNr, bool aLieferbar, bool aWortAlleProduktgruppen,
                              const QString &aSeperator) const;
    // For every name with a product group, code 1 made deliverable or not
    // there; unknown names and groups not named are left alone.
    void SetProduktgruppen(const QStringList &aStrings, int aBezeichnungsNr, bool aLieferbar);
    void SetProduktgruppen(const QString &aText, int aBezeichnungsNr, bool aLieferbar);
    bool ProduktgruppeZugewiesen(const QString &aProduktgruppe, int aBezeichnungsNr) const;

    // The names in product groups, as GetProduktgruppen (first fallback) lists them.
    QStringList GetProduktgruppenAsArray(int aBezeichnungsNr, bool aLieferbar) const;
    // In every product group code 1 becomes aLieferbar when the group's
    // designation of that number is among the names (case ignored), else the opposite.
    void SetProduktgruppenAbsolut(const QStringList &aProduktgruppen, int aBezeichnungsNr, bool aLieferbar);
    QStringList GetExportgruppenAsStringArray(bool aLieferbar) const;
    // Nothing without root; in every export group code 1 is deliverable
    // exactly when the group's name is among the names (case ignored).
    void SetExportgruppenAbsolut(const QStringList &aStrings);

    // --- addresses
    // False without address; else whether code 1 is deliverable in the
    // address's set after the export-group recomputation.
    bool IsLieferbarFuerAdresse(Tvsk6DataAdresse *aAdresse) const;
    // The addresses, in list order, for which that test gives aLieferbar.
    std::vector<Tvsk6DataAdresse *> GetLieferbarFuerAdressen(bool aLieferbar) const;
    // Emptied, then the combined names of those addresses (name and sub-name
    // joined by " - ", with the deliverable export groups when the address
    // takes this kind of product from them).
    void GetLieferbarFuerAdresse(QStringList &aStrings, bool aLieferbar) const;
    QString GetLieferbarFuerAdresse(bool aLieferbar, const QString &aTrenner) const;
    QStringList GetLieferbarFuerAdresseAsArray(bool aLieferbar) const;
    // For each name, the address with that name and sub-name gets code 1 set
    // to aLieferbar in its own set; unknown names are skipped.
    void SetLieferbarFuerAdresse(const QStringList &aStringArray, bool aLieferbar);
    // Unfinished text form: raises "<class>.SetLieferbarFuerAdresse -> Funktion nicht komplett".
    void SetLieferbarFuerAdresse(const QString &aText, bool aLieferbar);
    // Every address's own set: aLieferbar when its name and sub-name are among the names, else the opposite.
    void SetLieferbarFuerAdresseAbsolut(const QStringList &aStringArray, bool aLieferbar);

    // Codes 2..10 emptied through the code setter.
    void ClearEdvCodeAbIndex2();
    // Long and short designations 2..10 emptied.
    void ClearBezeichnungAbIndex2();

    // Resets codes, designations and info texts.
    void ClearData(bool InitData) override;

protected:
    explicit Tvsk6DataProdukt(const TVskxCreate &aCreate);

    void CreateInfo(bool aCreateObjectId) { fInfo = NewPart<Tvsk6DataInfo>(aCreateObjectId); }
    // After a long designation element ("B1".."B10") was read: the load's
    // progress text "Laden von <code>  <designation>   (<count of aListe>)"
    // through the root, when the product has a root and is in aListe.
    void LadenFortschritt(const QString &aElement, const TCustomVskxObjectList *aListe) const;
    // This kind of product's availability set of a product or export group, and of an address.
    virtual Tvsk6DataLieferbareCodes &LieferbarkeitIn(const Tvsk6DataLieferbarkeitsGruppe &aGruppe) const = 0;
    virtual Tvsk6DataLieferbareCodes &LieferbarkeitIn(const Tvsk6DataAdresse &aAdresse) const = 0;
    // The address's set of this kind after the export-group recomputation.
    virtual Tvsk6DataLieferbareCodes &LieferbarkeitMitExportgruppen(Tvsk6DataAdresse &aAdresse) const = 0;
    // egtGlas or egtBeschichtung: which export-group switch of an address applies.
    virtual bool IstGlas() const = 0;
    // The root when aSource belongs to the same one, else nullptr.
    Tvsk6Dataobject *SameRoot(const Tvsk6DataProdukt *aSource) const;
    // Code 1 gets the deliverability of aSource's code 1 in the export groups,
    // the product groups and the addresses' own sets as chosen; nothing
    // without source or when the roots differ.
    void CopyLieferbarkeit(const Tvsk6DataProdukt *aSource, bool aExportgruppen, bool aProduktgruppen,
                           bool aAdressen);

    TBezeichnungData fEDVCode;
    TBezeichnungDataLangKurz fBezeichnung;
    std::unique_ptr<Tvsk6DataInfo> fInfo;
};
