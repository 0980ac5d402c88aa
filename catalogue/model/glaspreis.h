#pragma once
// The price rows of a lens ("GP" in "VSK"): one price per sphere group,
// cylinder group, diameter, delivery range and price designation, stored,
// from the global formulas, or from a local formula. The list finds rows
// through an index of their keys, creates them on demand, answers the price
// of a refraction with its cylinder and prism surcharges, and copies prices
// between lenses and diameters.

#include "catalogue/model/objectpool.h"
#include "catalogue/model/vskxobject.h"
#include "catalogue/pricing/formellokal.h"

#include "catalogue/types/durchmesser.h"
#include "catalogue/types/enums.h"
#include "catalogue/types/hkkbsimple.h"

#include <QHash>
#include <QList>

#include <vector>

class Tvsk6DataGlas;
class Tvsk6DataGlasPreisListe;

class Tvsk6DataGlasPreis : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataGlasPreis, TCustomVskxObject)
    VSKX_XML_TAGNAME("GP")
    VSK_POOLED_NEW(Tvsk6DataGlasPreis)
public:
    explicit Tvsk6DataGlasPreis(const TVskxCreate &aCreate);

    // The key setters keep the list's index up to date.
    int SphGruppe() const { return fSphGruppe; }
    void SetSphGruppe(int aValue);
    int CylGruppe() const { return fCylGruppe; }
    void SetCylGruppe(int aValue);
    int PreisBezeichnungsID() const { return fPreisBezeichnungsID; }
    void SetPreisBezeichnungsID(int aValue);
    int Lieferbereichsindex() const { return FLieferbereichsindex; }
    void SetLieferbereichsindex(int aValue);
    const Tvsk6Durchmesser &Durchmesser() const { return FDurchmesser; }
    void SetDurchmesser(const Tvsk6Durchmesser &aValue);
    TVsk6PreisquelleTyp Preisquelle() const { return FPreisquelle; }
    void SetPreisquelle(TVsk6PreisquelleTyp aValue) { FPreisquelle = aValue; }
    // The stored price.
    double GespeicherterPreis() const { return fPreis; }
    // Stores the price; the source becomes the local price.
    void SetPreis(double aPreis) {
        fPreis = aPreis;
        FPreisquelle = pqtLokalerPreis;
    }
    // The local formula, made on first use: most rows hold a stored price
    // and never need one.
    Tvsk6DataFormelLokalGlas &LokaleFormel() const;
    // The local formula when the row has one, else nullptr.
    Tvsk6DataFormelLokalGlas *LokaleFormelOrNull() const { return fLokaleFormel.get(); }
    Tvsk6DataGlasPreisListe *ParentGlasPreisListe() const;
    Tvsk6DataGlas *ParentGlas() const;
    // Code 1 of the lens; empty without one.
    QString ParentGlasEdvCode() const;

    // The price into aPreis (0 first): prError without root, for an unknown
    // source or a local formula without source; prRecursionError while the
    // row is being computed.
    TvskxGetPreisResultEnum GetPreis(double &aPreis, bool clearRekursionsliste) const;
    // The stored price for a local price; else the computed one, 0 on any error.
    double GetPreis() const;
    // Where the price comes from, for the editors.
    QString Hint() const;
    QString Lieferbereichsname() const;
    QString PreisbezeichnungsName() const;
    Tvsk6PreisFeldTyp PreisbezeichnungPreisfeldTyp() const;
    // The sphere and cylinder bounds of the row's price region: from the next
    // marked group below + 0.25 (at least 0) to the row's group.
    void PreisRegion(double &aSphVon, double &aCylVon) const;
    // 0 when the row's price region lies in a power range of its diameter and
    // delivery range or in an RK7 lens range, else 2.
    int PreisGruppeImWirkungsbereich() const;
    // The lens's power list calls the row's price region (or the region with
    // the sphere negated) bonus-capable at the row's diameter.
    bool RegionBonusfaehig(bool &aPlus, bool &aMinus) const;

    // --- the simplified craft-cost calculation
    void FillHkkbSimpleGlasEigenschaftenRec(Tvsk6DataHkkbSimpleGlasEigenschaftenRec &aRec) const;
    bool GetHkkbSimplePreis(Tvsk6DataHkkbSimpleGlasdatarec &ldata) const;
    double GetHkkbSimplePreis(bool aMatPreis, bool aHwlPreis, bool aMitGewinn) const;

    void ClearData(bool InitData) override;
    void XmlEndElement(TVskxXmlReader &aReader) override;
    // "GSph", "GCyl", "GDM", "LBI" and "PBID" (left out when 0), "PR", "PQ", then the local formula.
    const TVskxFieldTable &XmlFields() const override;
    // "Glaspreis" + groups; with a lens, its long designation 1 and code 1.
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    friend class Tvsk6DataGlasPreisListe;
    // Tells the list that the row's keys changed from aAlt.
    template <class F> void ChangeKeys(F aChange);
    void KeysChanged() const;

    // Ordered so that the millions of rows of a large catalogue pack tightly.
    double fPreis = 0;
    mutable std::unique_ptr<Tvsk6DataFormelLokalGlas> fLokaleFormel;
    Tvsk6Durchmesser FDurchmesser;
    qint32 fCylGruppe = 0;
    qint32 fSphGruppe = 0;
    qint32 fPreisBezeichnungsID = 0;
    qint32 FLieferbereichsindex = 0;
    TVsk6PreisquelleTyp FPreisquelle = pqtGlobaleFormel;
    bool fFormelMitObjectId = false; // the row was made with an object id, so is its formula
};

class Tvsk6DataGlasPreisListe : public TVskxObjectList<Tvsk6DataGlasPreis> {
    JX_CLASS(Tvsk6DataGlasPreisListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("VSK")
public:
    explicit Tvsk6DataGlasPreisListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataGlasPreis *AddGlaspreis() { return AddNew(); }
    // A row with these keys appended (the index hears of the keys once).
    Tvsk6DataGlasPreis *AddGlaspreis(int aSph, int aCyl, const Tvsk6Durchmesser &aDurchmesser,
                                     int aPreisbezeichnungsId, int aLieferbereichsindex);
    // The keys and stored price of a row made in bulk.
    struct TNewRow {
        qint32 Sph, Cyl;
        Tvsk6Durchmesser Durchmesser;
        qint32 PreisbezeichnungsId, Lieferbereichsindex;
        double Preis;
    };
    // Appends a row per entry, in order, each as AddGlaspreis and SetPreis
    // make it (ids one after the other); rows made together share one edit
    // date. The index of the first new row.
    int AddRows(const std::vector<TNewRow> &aNeu);
    // The row at aIndex, without range check.
    Tvsk6DataGlasPreis *ObjectByIndex(int aIndex) const { return Items(aIndex); }
    // A list's parent never changes: the lens, once found, is kept.
    Tvsk6DataGlas *ParentGlas() const { return fParentGlas ? fParentGlas : FindParentGlas(); }
    // Deletes, from the last row to the first, every row whose diameter the
    // lens offers neither in its power ranges nor in its RK7 lens ranges;
    // the list must belong to a lens (the nil error otherwise).
    void DeleteInvalidPreise();
    // Rows with a local price for the designation go back to the global formula.
    void ClearFixPreise(int aPreisbezeichnungsId);
    // Deletes every row of the designation.
    void DeletePreisBezeichnung(int aPreisbezeichnungsId);

    // --- finding rows and prices
    // The last row with the five keys; a missing row is appended when asked
    // and the lens marks both groups and the catalogue has the delivery range
    // and the price designation; nullptr otherwise.
    Tvsk6DataGlasPreis *GetGlaspreis(int aSph, int aCyl, const Tvsk6Durchmesser &aDurchmesser,
                                     int aPreisbezeichnungsId, int aLieferbereichsindex, bool NeuAnlegen);
    // The number price of that row (a derived smaller diameter read as its
    // main diameter); 0 for a diameter without dm1 or without row.
    double GetGlaspreisValue(int aSph, int aCyl, const Tvsk6Durchmesser &aDurchmesser, int aPreisbezeichnungsId,
                             int aLieferbereichsindex, bool NeuAnlegen);
    // The row of the refraction's price groups when the power ranges deliver
    // the diameter for it (created when possible).
    Tvsk6DataGlasPreis *GetGlaspreisObjectByRefra(double aSph, double aCyl, double aAdd,
                                                  const Tvsk6Durchmesser &aDurchmesser, int aPreisbezeichnungsId,
                                                  int aLieferbereichsindex);
    // The price of a refraction with the cylinder and prism surcharges.
    double GetGlaspreisByRefra(double aSph, double aCyl, double aAdd, double aPrisma,
                               const Tvsk6Durchmesser &aDurchmesser, int aPreisbezeichnungsId,
                               int aLieferbereichsindex);
    // The same at the next deliverable diameter when asked; aDurchmesser becomes the one used.
    double GetGlaspreisByRefra(double aSph, double aCyl, double aAdd, double aPrisma, Tvsk6Durchmesser &aDurchmesser,
                               bool aNaechstMoeglichenDurchmesserVerwenden, int aPreisbezeichnungsId,
                               int aLieferbereichsindex);
    // Without addition and prism: the smallest addition 0.00..9.75 at which
    // the diameter is deliverable; aDurchmesser cleared and 0 when none.
    double GetGlaspreisByRefra(double aSph, double aCyl, Tvsk6Durchmesser &aDurchmesser, int aPreisbezeichnungsId,
                               int aLieferbereichsindex, bool aNaechstMoeglichenDurchmesserVerwenden);
    double GetGlaspreisSphaerisch(int aPreisbezeichnungsId, int aLieferbereichsindex);
    double GetGlaspreisTorisch(int aPreisbezeichnungsId, int aLieferbereichsindex);
    double GetGlaspreisSphaerischTorisch(int aPreisbezeichnungsId, int aLieferbereichsindex, bool aTorischVorziehen);
    // The row of a lens with a single sphere group (and one cylinder group,
    // or the groups 0 and one other chosen by aSphTor); nullptr otherwise.
    Tvsk6DataGlasPreis *GetGlasPreisMitEinzelPreisgruppe(Tvsk6SphTorType aSphTor, const Tvsk6Durchmesser &aDurchmesser,
                                                         int aPreisbezeichnungsId, int aLieferbereichsindex);

    // --- prices between lenses and diameters
    // The destination lenses' rows read this lens's prices through local formulas.
    void GlaspreiseAnderenGlaesernZuweisen(const QList<Tvsk6DataGlas *> &aZielGlaeser,
                                           const QList<int> &aPreisbezeichnungsIds, bool aExakt);
    void GlaspreiseAnderemGlasZuweisen(Tvsk6DataGlas *aZielGlas, const QList<int> &aPreisbezeichnungsIds, bool aExakt);
    void GlaspreiseAnderemGlasZuweisen(Tvsk6DataGlas *aZielGlas, int aPreisbezeichnungsId, bool aExakt);
    // The rows of one diameter copied to another (existing ones replaced only when asked).
    void CopyPreise(const Tvsk6Durchmesser &aVon, const Tvsk6Durchmesser &aNach, bool aUeberschreiben);
    // Whether the price does not depend on the sphere (cylinder) group.
    bool LensHasUniquePriceForSph(const Tvsk6Durchmesser &aDurchmesser, int aPreisbezeichnungsId,
                                  int aLieferbereichsindex);
    bool LensHasUniquePriceForCyl(const Tvsk6Durchmesser &aDurchmesser, int aPreisbezeichnungsId,
                                  int aLieferbereichsindex);
    bool LensHasUniquePriceForSph(const Tvsk6Durchmesser &aDurchmesser, const QList<int> &aPreisbezeichnungsIds,
                                  int aLieferbereichsindex);
    bool LensHasUniquePriceForCyl(const Tvsk6Durchmesser &aDurchmesser, const QList<int> &aPreisbezeichnungsIds,
                                  int aLieferbereichsindex);

    // The rows of a lens's list whose diameter the lens offers (a list
    // without lens: every row); writing leaves the list as it is.
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;

    // The index is rebuilt at the next look-up.
    void InvalidateIndex() const {
        fIndexGueltig = false;
        fFlatGueltig = false;
    }
    // A row appended at the end joins the index.
    TCustomVskxObject *AddNewItem() override;

protected:
    void Notify(const TCustomVskxObject *aItem, TVskxListNotification aAction) override;

private:
    bool LensHasUniquePrice(const Tvsk6Durchmesser &aDurchmesser, int aPreisbezeichnungsId, int aLieferbereichsindex,
                            bool aSph);
public:
    struct TKey {
        qint32 Sph, Cyl, Dm1, Dm2, Pbid, Lbi;
        bool Elliptisch;
        bool operator==(const TKey &) const = default;
    };

private:
    friend class Tvsk6DataGlasPreis;
    static TKey KeyOf(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aPbid, int aLbi);
    static TKey KeyOf(const Tvsk6DataGlasPreis &aPreis);
    // The index is up to date (a row appended at the end is taken in).
    bool IndexAktuell() const;
    void RowKeyChanged(const Tvsk6DataGlasPreis &aPreis, const TKey &aAlt) const;
    int IndexOfKey(const TKey &aKey) const;
    // The last row with the key; nullptr when none.
    Tvsk6DataGlasPreis *RowOfKey(const TKey &aKey) const;

    // key -> the last row with it, and the number of rows with it; kept up
    // to date when a row is appended or changes its keys, rebuilt after
    // anything else (a row moved inside the list is caught when a hit is
    // verified).
    mutable QHash<TKey, Tvsk6DataGlasPreis *> fIndex;
    mutable QHash<TKey, int> fAnzahl;
    mutable bool fIndexGueltig = false;
    mutable int fIndexCount = -1;

    // The index's keys that fit one word, in one open-addressed table: a
    // look-up reads one slot instead of the hash's buckets and nodes. Dropped
    // whenever the index changes; made again only after as many look-ups as
    // the list has rows, so rows added one by one between look-ups never
    // pay for it more than once per row.
    struct TFlatSlot {
        quint64 Key;
        Tvsk6DataGlasPreis *Row; // nullptr: free
    };
    Tvsk6DataGlas *FindParentGlas() const;
    static bool PackKey(const TKey &aKey, quint64 &aPacked);
    void BuildFlat() const;
    Tvsk6DataGlasPreis *FlatFind(quint64 aPacked) const;
    mutable std::vector<TFlatSlot> fFlat;
    mutable bool fFlatGueltig = false;
    mutable int fFlatAnfragen = 0;
    mutable Tvsk6DataGlas *fParentGlas = nullptr; // the parent lens once found
};
