#pragma once
// The price rows of a coating ("BP" in "BPL"): one price per price
// designation and price line, the line being either an RK7 option
// price-group matching (by its GUID) or an SF6 key (material, sphere/toric,
// single vision/multifocal and, for a special price, the code of one lens).
// The price is stored, from the global formulas, or from a local formula.
// Held, found, created, copied, read and written here; the price
// computation comes with the coating prices.

#include "catalogue/model/vskxobject.h"
#include "catalogue/pricing/formellokal.h"

#include "catalogue/types/adresscode.h"
#include "catalogue/types/bezeichnung.h"
#include "catalogue/types/enums.h"
#include "catalogue/types/hkkbsimple.h"
#include "catalogue/types/valueroutines.h"

#include <QHash>
#include <QList>

#include <vector>

class Tvsk6DataBeschichtung;
class Tvsk6DataBeschichtungspreisListe;
class TvskXDataOptionPriceGroupMatching;

// One price line of a coating: an RK7 matching (by GUID) or an SF6 key.
struct Tvsk6DataBeschichtungspreisKombinationenRecord {
    QString RK7MatchingGuid;
    QString SF6EdvCode;
    QString SF6Bezeichnung;
    Tvsk6BeschichtungSphTor Sf6SphaerischTorisch = bstEgal;
    Tvsk6BeschichtungEinMehr SF6EinstMehrst = bemEgal;
    Tvsk6Material Sf6Material = emegal;
    QString SF6GlasSonderpreisEDVCode;
    QString SF6GlasName;
    QString ZeilenName;

    void Clear() { *this = Tvsk6DataBeschichtungspreisKombinationenRecord(); }
    void Assign(const Tvsk6DataBeschichtungspreisKombinationenRecord &aOther) { *this = aOther; }
    // By GUID when this record has one, else by the SF6 key.
    bool SameValue(const Tvsk6DataBeschichtungspreisKombinationenRecord &aOther) const;
    // The GUID, or code, stored kind indexes and special-price lens joined by tabs.
    QString UniqueString() const;
    TvskxBeschichtungsPreisSf6Prop Sf6PreisSf6Prop() const {
        return TvskxBeschichtungsPreisSf6Prop::create(Sf6Material, Sf6SphaerischTorisch, SF6EinstMehrst,
                                                      SF6GlasSonderpreisEDVCode);
    }
};
using Tvsk6DataBeschichtungspreisKombinationen = std::vector<Tvsk6DataBeschichtungspreisKombinationenRecord>;

// The GUID that marks the automatic matching of a local formula; never the GUID of a price row.
inline const QString &MatchingGuidRK7Auto() {
    static const QString guid = QStringLiteral("56FF6200F0244D899A7B220E7BD83589");
    return guid;
}

class Tvsk6DataBeschichtungspreis : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataBeschichtungspreis, TCustomVskxObject)
    VSKX_XML_TAGNAME("BP")
public:
    explicit Tvsk6DataBeschichtungspreis(const TVskxCreate &aCreate);

    const QString &RK7MatchingGuid() const { return fRK7MatchingGuid; }
    // The automatic-matching GUID raises.
    void SetRK7MatchingGuid(const QString &aValue);
    // Raises for the automatic-matching GUID.
    static void CheckRK7MatchingGuid(const QString &aValue);
    Tvsk6BeschichtungSphTor Sf6SphaerischTorisch() const { return fSf6SphaerischTorisch; }
    void SetSf6SphaerischTorisch(Tvsk6BeschichtungSphTor aValue) { fSf6SphaerischTorisch = aValue; }
    // With a special-price lens of the catalogue, that lens's material; else the stored one.
    Tvsk6Material GetSf6Material() const;
    void SetSf6Material(Tvsk6Material aValue) { fSf6Material = aValue; }
    // bemEgal for a special price; else the stored value.
    Tvsk6BeschichtungEinMehr GetSf6Mehrstaerken() const;
    void SetSf6Mehrstaerken(Tvsk6BeschichtungEinMehr aValue) { fSf6Mehrstaerken = aValue; }
    const QString &Sf6SonderPreisGlasEDV() const { return fSf6SonderPreisGlasEDV; }
    void SetSf6SonderPreisGlasEDV(const QString &aValue) { fSf6SonderPreisGlasEDV = aValue; }
    int PreisBezeichnungsID() const { return fPreisBezeichnungsID; }
    void SetPreisBezeichnungsID(int aValue) { fPreisBezeichnungsID = aValue; }
    Tvsk6DataFormelLokalBeschichtung &LokaleFormel() const { return *fLokaleFormel; }
    TVsk6PreisquelleTyp Preisquelle() const { return FPreisquelle; }
    void SetPreisquelle(TVsk6PreisquelleTyp aValue) { FPreisquelle = aValue; }
    // The stored price.
    double GespeicherterPreis() const { return fPreis; }
    // Stores the price; the source becomes the local price.
    void SetPreis(double aPreis) {
        fPreis = aPreis;
        FPreisquelle = pqtLokalerPreis;
    }
    bool GlasBonusfaehig() const { return fGlasBonusfaehig; }
    void SetGlasBonusfaehig(bool aValue) { fGlasBonusfaehig = aValue; }

    Tvsk6DataBeschichtungspreisListe *ParentBeschichtungsPreisliste() const;
    Tvsk6DataBeschichtung *ParentBeschichtung() const;

    // The row's SF6 key from the readings above.
    TvskxBeschichtungsPreisSf6Prop Sf6PreisSf6Prop() const;
    // The id in decimal, then "A" + GUID when a GUID is given, else "B" + the key's text.
    static QString DictString(const QString &aRK7MatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey,
                              int aPreisbezeichnungsId);
    QString DictString() const { return DictString(fRK7MatchingGuid, Sf6PreisSf6Prop(), fPreisBezeichnungsID); }
    QString ParentBeschichtungEdvCode() const;

    // --- the price
    // The price into aPreis (0 first): prError without root or when the
    // source fails, prRecursionError while the row is being computed.
    TvskxGetPreisResultEnum GetPreis(double &aPreis, bool clearRekursionsliste) const;
    // The stored price for a local price; else the computed one, 0 on any error.
    double GetPreis() const;
    QString Hint() const;
    QString HintLokaleFormel() const;
    QString HintGlobaleFormel() const;
    QString PreisbezeichnungsName() const;
    Tvsk6PreisFeldTyp PreisbezeichnungPreisfeldTyp() const;

    // --- RK7 matchings
    // The matching of the row's GUID in its coating; nullptr when none.
    TvskXDataOptionPriceGroupMatching *Rk7MatchingObject() const;
    QString Rk7MatchingName() const;
    void SetRk7MatchingName(const QString &aName);
    // The best-fitting matching of the coating for the row's SF6 key.
    TvskXDataOptionPriceGroupMatching *OptimalRk7MatchingObjectForSf6Data() const;
    QString OptimalRk7MatchingGuidForSf6Data() const;
    QString OptimalRk7MatchingNameForSf6Data() const;
    // The SF6 material without GUID; else the materials of the matching's lenses and material properties.
    Tvsk6MaterialSet MaterialSet() const;
    // Only without GUID: the row reads the best-fitting matching through its local formula.
    void SetToLokaleFormelRk7Auto();
    // Long designation 1 (number 1) of the special-price lens.
    QString Sf6SonderpreisGlasName() const;
    // Designation aIndex of the special-price lens; the setter takes code 1
    // of the lens with that designation (empty when none).
    QString Sf6SonderPreisGlasName(int aIndex, TBezeichnungLangKurz aLangKurz) const;
    void SetSf6SonderPreisGlasName(const QString &aName, int aIndex, TBezeichnungLangKurz aLangKurz);

    // --- the simplified craft-cost calculation (the row's SF6 key)
    void FillHkkbSimpleZuschlagEigenschaftenRec(Tvsk6DataHkkbSimpleZuschlagEigenschaftenRec &aRec) const;
    double GetHkkbSimplePreisAlt(bool aMatPreis, bool aHwlPreis, bool aMitGewinn) const;
    bool GetHkkbSimplePreisAlt(Tvsk6DataHkkbSimpleZuschlagDatarec &ldata) const;
    // Same id; with a GUID the same GUID (case ignored); without, either the
    // same special-price lens (case ignored) or, for a key and a row without
    // one, the same sphere/toric, material and single vision/multifocal.
    bool IsMatch(const QString &aRK7MatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey,
                 int aPreisbezeichnungsId) const;

    void ClearData(bool InitData) override;
    // "MGUID", "Edv" (left out when empty), "ST", "MAT", "EM", "PBID", "PQ",
    // "PR", then the local formula.
    const TVskxFieldTable &XmlFields() const override;
    // "Beschichtungspreis "; with a coating "  <designation>(<code>)".
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    QString fRK7MatchingGuid;
    Tvsk6BeschichtungSphTor fSf6SphaerischTorisch = bstEgal;
    Tvsk6Material fSf6Material = emegal;
    Tvsk6BeschichtungEinMehr fSf6Mehrstaerken = bemEgal;
    QString fSf6SonderPreisGlasEDV;
    qint32 fPreisBezeichnungsID = 0;
    std::unique_ptr<Tvsk6DataFormelLokalBeschichtung> fLokaleFormel;
    TVsk6PreisquelleTyp FPreisquelle = pqtGlobaleFormel;
    double fPreis = 0;
    bool fGlasBonusfaehig = true; // not stored
};

class Tvsk6DataBeschichtungspreisListe : public TVskxObjectList<Tvsk6DataBeschichtungspreis> {
    JX_CLASS(Tvsk6DataBeschichtungspreisListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("BPL")
public:
    explicit Tvsk6DataBeschichtungspreisListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataBeschichtungspreis *AddBeschichtungspreis() { return AddNew(); }
    // The row at aIndex, without range check.
    Tvsk6DataBeschichtungspreis *BeschichtungspreisByIndex(int aIndex) const { return Items(aIndex); }
    Tvsk6DataBeschichtung *ParentBeschichtung() const;

    // The first row of the line and designation (a verified cache); nullptr
    // for id 0 or an SF6 key without material, lens and GUID. A missing row
    // is appended when asked, the list belongs to a coating and the
    // catalogue has the price designation.
    Tvsk6DataBeschichtungspreis *GetBeschichtungspreis(const QString &aRK7MatchingGuid,
                                                       const TvskxBeschichtungsPreisSf6Prop &aKey,
                                                       int aPreisbezeichnungsId, bool NeuAnlegen);
    // The special-price row of the lens.
    Tvsk6DataBeschichtungspreis *GetSf6BeschichtungsSonderpreis(const QString &aSonderPreisGlasEDV,
                                                                int aPreisbezeichnungsId, bool NeuAnlegen);
    // Each source row copied onto this list's row of its line and designation
    // (created when missing); a source row that can have no row here is
    // skipped. Always True.
    bool AddPreiseFromBeschichtungspreisliste(const Tvsk6DataBeschichtungspreisListe &SourceBeschichtungspreisListe);
    // Deletes every row of the designation.
    void DeletePreisBezeichnung(int aPreisbezeichnungsId);
    // Rows with a local price for the designation go back to the global formula (the price stays).
    void ClearFixPreise(int aPreisbezeichnungsId);

    // --- look-ups that ignore the key parts the coating's prices do not depend on
    Tvsk6DataBeschichtungspreis *GetBeschichtungspreisEgalVerwenden(const QString &aRK7MatchingGuid,
                                                                    const TvskxBeschichtungsPreisSf6Prop &aKey,
                                                                    int aPreisbezeichnungsId, bool NeuAnlegen);
    double GetBeschichtungspreisValue(const QString &aRK7MatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey,
                                      int aPreisbezeichnungsId, bool NeuAnlegen);
    double GetBeschichtungspreisValueEgalVerwenden(const QString &aRK7MatchingGuid,
                                                   const TvskxBeschichtungsPreisSf6Prop &aKey,
                                                   int aPreisbezeichnungsId, bool NeuAnlegen);
    // The coating's price for a lens: its special price when it has one, else its material's row.
    double GetBeschichtungspreisMitGlasEdvValue(Tvsk6BeschichtungSphTor aSphaerischTorisch, int aPreisbezeichnungsId,
                                                const QString &aGlasEdv);

    // --- distinct SF6 price lines
    QString UniquePreisZeile(const QString &aRK7MatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey);
    QString UniquePreisZeile(const QString &aRK7MatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey,
                             const QList<int> &aPreisBezeichnungIds);
    void UniqueSf6PreisZeilenToStrings(QStringList &aStrings, Tvsk6BeschichtungSphTor aSphaerischTorisch,
                                       Tvsk6BeschichtungEinMehr aMehrstaerken, const QList<int> &aPreisBezeichnungIds);
    int UniqueSf6PreisZeilenCount(Tvsk6BeschichtungSphTor aSphaerischTorisch, Tvsk6BeschichtungEinMehr aMehrstaerken,
                                  const QList<int> &aPreisBezeichnungIds);
    Tvsk6MaterialSet UniqueSf6PreisZeilenAvailableMaterial(int aIndex, Tvsk6BeschichtungSphTor aSphaerischTorisch,
                                                           Tvsk6BeschichtungEinMehr aMehrstaerken,
                                                           const QList<int> &aPreisBezeichnungIds);
    double UniqueSf6PreisZeilenValue(int aIndex, Tvsk6BeschichtungSphTor aSphaerischTorisch,
                                     Tvsk6BeschichtungEinMehr aMehrstaerken, const QList<int> &aPreisBezeichnungIds,
                                     int aPreisbezeichnungsId);

    // --- price combinations
    void FillPreiskombinationen(Tvsk6DataBeschichtungspreisKombinationen &aPreisKombinationen,
                                TvskxKatalogFormatVerwendungEnum aFormatVerwendung, bool aClear) const;
    void FillPreiskombinationenUniqueStringToStrings(QStringList &slUniqueString,
                                                     TvskxKatalogFormatVerwendungEnum aFormatVerwendung,
                                                     bool aClear) const;
    void PreisKombinamenToStrings(QStringList &aStrings, TvskxKatalogFormatVerwendungEnum aFormatVerwendung) const;
    // "SF6 - " + material, sph/tor and single/multi texts (egal ones left out) joined by " / ".
    static QString Sf6PreiskombinationZeilenName(const TvskxBeschichtungsPreisSf6Prop &aKey);
    Tvsk6DataBeschichtungspreisKombinationenRecord PreisKombiFromName(const QString &aName) const;
    QString RK7MatchingGuidFromPreisKombiName(const QString &aName) const;
    TvskXDataOptionPriceGroupMatching *OptionPriceGroupMatchingFromKombiname(const QString &aName) const;

    // --- the simplified craft-cost calculation
    bool GetHkkbSimplePreisAlt(Tvsk6BeschichtungSphTor aSphaerischTorisch, Tvsk6BeschichtungEinMehr aMehrstaerken,
                               Tvsk6Material aMaterial, const QString &aSonderPreisGlasEDV,
                               Tvsk6DataHkkbSimpleZuschlagDatarec &ldata);
    double GetHkkbSimplePreisAlt(bool aMatPreis, bool aHwlPreis, bool aMitGewinn,
                                 Tvsk6BeschichtungSphTor aSphaerischTorisch, Tvsk6BeschichtungEinMehr aMehrstaerken,
                                 Tvsk6Material aMaterial, const QString &aSonderPreisGlasEDV);

    // --- upkeep
    // The rows that no price combination reaches for any designation (those
    // that writing leaves out).
    std::vector<const Tvsk6DataBeschichtungspreis *> UnreachablePrices() const;
    // Removes and frees those rows.
    void RemoveUnreachablePrices();
    // Of rows with the same key (case ignored) the last one stays.
    void CheckDoppelteBeschichtungspreise();
    // The SF6 prices of the key copied into the matching's rows; the SF6 rows
    // then read the best-fitting matching.
    void MoveBeschichtungspreisSf6ToRk7(const QString &aMatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey);
    void SetAllSf6PriceToRk7Auto(const QList<int> &aPreisbezeichnungsIds);
    void SetAllSf6PriceToRk7Auto();

    // Writes the rows that a price combination reaches; the list stays as it is.
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;

    // The cache key of a line with a GUID or a special-price lens and its designation.
    struct TDictKey {
        qint32 Pbid = 0;
        quint8 Art = 0; // 1 GUID, 2 special-price lens
        QString Text;
        bool operator==(const TDictKey &) const = default;
    };

private:
    static TDictKey DictKey(const QString &aRK7MatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey,
                            int aPreisbezeichnungsId);
    // The designation and the SF6 kinds of a line without GUID and lens in one word.
    static quint64 ArtenKey(const TvskxBeschichtungsPreisSf6Prop &aKey, int aPreisbezeichnungsId);
    // GetBeschichtungspreis with the hint table of the line's kind of key.
    template <class TDict, class TKey>
    Tvsk6DataBeschichtungspreis *GetBeschichtungspreis(TDict &aDict, const TKey &aDictKey,
                                                       const QString &aRK7MatchingGuid,
                                                       const TvskxBeschichtungsPreisSf6Prop &aKey,
                                                       int aPreisbezeichnungsId, bool NeuAnlegen);
    // line and designation -> index, a verified hint: lines with a GUID or a
    // lens, and lines of SF6 kinds alone (most look-ups)
    mutable QHash<TDictKey, int> fBeschichtungspreisDict;
    mutable QHash<quint64, int> fArtenDict;
};
