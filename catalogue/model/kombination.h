#pragma once
// Combination rows: whether a lens can be ordered with up to three coatings
// and a colour, per manufacturer address. Codes may be wildcards ("******"
// every lens or coating, "***" every colour, a code with "*" a pattern
// compared position by position); an empty code is no coating or no colour.
//
// The list keeps itself sorted by each row's sort string; every change of a
// row re-sorts it unless re-sorting is suspended (TKombiResortScope). The
// list also answers which coatings and colours are deliverable with a lens
// for an address (and why the others are not), tests one concrete order
// (TestKombi) and checks its rows against the catalogue.

#include "catalogue/model/vskxobject.h"
#include "catalogue/pricing/adresse.h"

#include "catalogue/types/adresscode.h"
#include "catalogue/types/bezeichnung.h"
#include "catalogue/types/enums.h"
#include "catalogue/types/sf6kombination.h"

#include <QStringList>

#include <vector>

class Tvsk6DataBeschichtung;
class Tvsk6DataGlas;
class Tvsk6DataKombinationsListe;
class TStringList;
using Tvsk6DataBeschichtungSimpleList = std::vector<Tvsk6DataBeschichtung *>;
using Tvsk6DataGlasSimpleList = std::vector<Tvsk6DataGlas *>;

// Code 1 of each coating, in list order.
QStringList CodesAsArray(const Tvsk6DataBeschichtungSimpleList &aList);
void CodesToStrings(const Tvsk6DataBeschichtungSimpleList &aList, QStringList &aStrings);
// aList emptied, then the coatings of aSource (in its order) one of whose
// codes 1..10 contains the whole search text, or one of whose long or short
// designations 1..10 contains all its words (case ignored; an empty text
// takes every coating). aSource is left alone; aList may be aSource.
void FillListByCodeAndNameSearch(const Tvsk6DataBeschichtungSimpleList &aSource, Tvsk6DataBeschichtungSimpleList &aList,
                                 const QString &aSearchText);
// Every occurrence of each of the lenses taken out of the list.
void RemoveItems(Tvsk6DataGlasSimpleList &aList, const Tvsk6DataGlasSimpleList &aItems);

class Tvsk6DataSf6Kombination : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataSf6Kombination, TCustomVskxObject)
    VSKX_XML_TAGNAME("KO")
public:
    struct TKombiErrorInfo {
        TvskxAdressCodeRec Adresse;
        QString ErrorInfo;
        static TKombiErrorInfo create(const TvskxAdressCodeRec &aAdresse, const QString &aErrorInfo) {
            return {aAdresse, aErrorInfo};
        }
    };
    struct TKombiErrorInfoList {
        std::vector<TKombiErrorInfo> Items;
        void Add(const TKombiErrorInfo &aInfo) { Items.push_back(aInfo); }
        void Clear() { Items.clear(); }
    };

    explicit Tvsk6DataSf6Kombination(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    Tvsk6DataKombinationsListe *ParentKombinationsListe() const;

    // --- codes (each setter re-sorts the parent list unless re-sorting is suspended)
    const QString &GlasEDVCode() const { return fGlasEDVCode; }
    void SetGlasEDVCode(const QString &aValue);
    Tvsk6Lieferbarkeit Lieferbarkeit() const { return fLieferbarkeit; }
    void SetLieferbarkeit(Tvsk6Lieferbarkeit aValue);
    QString LieferbarkeitStr() const;
    void SetLieferbarkeitStr(const QString &aValue);
    const QString &Besch1EDVCode() const { return fBesch1EDVCode; }
    void SetBesch1EDVCode(const QString &aValue) { SetBeschEdvCode(1, aValue); }
    const QString &Besch2EDVCode() const { return fBesch2EDVCode; }
    void SetBesch2EDVCode(const QString &aValue) { SetBeschEdvCode(2, aValue); }
    const QString &Besch3EDVCode() const { return fBesch3EDVCode; }
    void SetBesch3EDVCode(const QString &aValue) { SetBeschEdvCode(3, aValue); }
    const QString &FarbeEdvCode() const { return fFarbeEdvCode; }
    void SetFarbeEdvCode(const QString &aValue);
    // Slots 1..3; other indexes raise.
    QString GetBeschEdvCode(int aIndex) const;
    void SetBeschEdvCode(int aIndex, const QString &Value);
    bool markiert() const { return fMarkiert; }
    void Setmarkiert(bool aValue) { fMarkiert = aValue; }
    Tvsk6DataSf6KombinationRec AsSf6KombinationRec() const;
    void SetAsSf6KombinationRec(const Tvsk6DataSf6KombinationRec &aValue);

    // All codes and the valid addresses (keys one a line) at once, re-sorting once.
    void SetData(const QString &aGlasEdv, Tvsk6Lieferbarkeit aLieferbarkeit, const QString &aBesch1EDVCode,
                 const QString &aBesch2EDVCode, const QString &aBesch3EDVCode, const QString &aFarbeEdvCode,
                 const QString &aGueltigeAdressnCodeSubcode);
    void SetData(const QString &aGlasEdv, const QString &aLieferbarkeitStr, const QString &aBesch1EDVCode,
                 const QString &aBesch2EDVCode, const QString &aBesch3EDVCode, const QString &aFarbeEdvCode,
                 const QString &aGueltigeAdressnCodeSubcode);

    // --- addresses
    QStringList &UngueltigeAdressenEdvCodes() { return fUngueltigeAdressenEdvCodes; }
    const QStringList &UngueltigeAdressenEdvCodes() const { return fUngueltigeAdressenEdvCodes; }
    Tvsk6DataAdressGueltigkeitHelper AdressGueltigkeit() const;
    // Valid for the key; with aLieferbarkeitPruefen also deliverable there.
    bool IsAdresseCodeSubcodeGueltig(const QString &aAdresseEdvCodeSubcodeLand, bool aLieferbarkeitPruefen) const;
    [[noreturn]] void GetGueltigeAdressenCodeSubcodes(QStringList &aStrings) const;

    // --- display and matching
    // 28 characters: lens 6, deliverability 1, coatings 3 x 6, colour 3.
    QString SortString() const;
    QString GlasName(bool aEdvCodeBeiWildCard) const;
    QString Besch1Name(bool aEdvCodeBeiWildCard) const { return BeschNameFromEdvCode(fBesch1EDVCode, aEdvCodeBeiWildCard); }
    QString Besch2Name(bool aEdvCodeBeiWildCard) const { return BeschNameFromEdvCode(fBesch2EDVCode, aEdvCodeBeiWildCard); }
    QString Besch3Name(bool aEdvCodeBeiWildCard) const { return BeschNameFromEdvCode(fBesch3EDVCode, aEdvCodeBeiWildCard); }
    QString BeschName(int aIndex, bool aEdvCodeBeiWildCard) const;
    QString FarbeName(bool aEdvCodeBeiWildCard) const;
    bool GlasIsWildCard() const;
    bool FarbeIsWildCard() const;
    int BeschWildCardMenge() const;
    int BeschFullWildCardMenge() const;
    QString FirstBeschEdvOhneWildcard() const;
    QString FirstBeschEdvOhneFullWildcard() const;
    // Coating slots empty after cutting trailing blanks.
    int LeerEdvCount() const;
    // The row covers the requested coatings and colour.
    bool MatchOK(const QStringList &aBeschEdv, const QString &aFarbeEdv) const;
    // The coatings without "*" sorted, padded to three entries, tab-joined, the colour when it has no "*".
    QString BeschEdvCodeToTabString() const;
    // One coating slot equals the code (case ignored, no wildcard).
    bool ContainsBeschEdvCode(const QString &aBeschEdvCode) const;
    // Every coating slot equal to the old code gets the new one.
    void ChangeBeschEDVCode(const QString &altEdv, const QString &NeuEdv);
    // The search text's words all in one coating code or name, or the colour code or name.
    bool ContainsSearchtextInBesch(const QString &aSearchText) const;

    // --- codes to export for a designation number (wildcards and empty codes as stored)
    QString GlasEDVCodeByBezeichnungsnummer123(int aBezeichnungsnummer, TBezeichnung123Order aStufenweiseAbwaerts) const;
    QString BeschEDVCodeByBezeichnungsnummer123(int aIndex, int aBezeichnungsnummer,
                                                TBezeichnung123Order aStufenweiseAbwaerts) const;
    QString FarbEDVCodeByBezeichnungsnummer123(int aBezeichnungsnummer, TBezeichnung123Order aStufenweiseAbwaerts) const;

    // --- error information of the combination checks (not stored)
    TKombiErrorInfoList KombiErrorInfoCodeError;
    TKombiErrorInfoList KombiErrorInfoSystemausschlussTest;
    TKombiErrorInfoList KombiErrorInfoProduktgruppenausschlussTest;
    TKombiErrorInfoList KombiErrorInfoZwangszuschlagTest;
    void ClearKombiErrorInfo();
    QString KombiErrorInfoAsText(const TKombiErrorInfo &aInfo) const;
    QString KombiErrorInfoAsText() const;
    void FillErrorInfoToStrings(QStringList &aErrorInfo) const override;

    // Lens and coatings "******", colour "***", not deliverable, no mark, valid everywhere, no errors.
    void ClearData(bool InitData) override;
    const TVskxFieldTable &XmlFields() const override;
    // "B1E", "B2E", "B3E", "FBE" present but empty leave an empty code.
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    QString BeschNameFromEdvCode(const QString &aEdvCode, bool aEdvCodeBeiWildCard) const;
    void Resort();

    Tvsk6Lieferbarkeit fLieferbarkeit = koNichtLieferbar;
    QString fGlasEDVCode;
    QString fBesch1EDVCode;
    QString fBesch2EDVCode;
    QString fBesch3EDVCode;
    QString fFarbeEdvCode;
    bool fMarkiert = false;
    QStringList fUngueltigeAdressenEdvCodes;
};

// Rows of the list (not owned), valid until the list changes.
using Tvsk6DataKombinationsListeSimple = std::vector<Tvsk6DataSf6Kombination *>;

// Lens codes of the rows, sorted, unique, without codes containing "*".
void UsedLensCodesToStrings(const Tvsk6DataKombinationsListeSimple &aList, QStringList &aStrings);
std::vector<Tvsk6DataSf6KombinationRec> AsSf6KombinationRecArray(const Tvsk6DataKombinationsListeSimple &aList);
// Rows with error information.
int KombiErrorCount(const Tvsk6DataKombinationsListeSimple &aList);

// Results of the per-lens queries that TestKombi needs, kept while the
// catalogue does not change (the listing of every possible combination
// tests hundreds of orders per lens).
struct TVsk6KombiTestCache {
    QString GlasEdv;
    QString Adresse;
    bool Filled = false;
    QStringList NichtLieferbar;      // sorted
    QStringList LieferbareFarben;    // sorted
    QStringList AusserhalbLieferdatum; // sorted
    Tvsk6DataKombinationsListeSimple GlasRows;
};

class Tvsk6DataKombinationsListe : public TVskxObjectList<Tvsk6DataSf6Kombination> {
    JX_CLASS(Tvsk6DataKombinationsListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("KOL")
public:
    explicit Tvsk6DataKombinationsListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    // --- re-sorting
    bool EnableResort() const { return FEnableResort; }
    // Switching it on re-sorts at once.
    void SetEnableResort(bool aValue);
    void PushEnableResort(bool aValue);
    void PopEnableResort();
    // Re-sorts unless re-sorting is off and aTempEnableResort is False.
    void Resort(bool doTempEnableResort);

    // --- rows
    // A new row, the list re-sorted, the catalogue changed.
    Tvsk6DataSf6Kombination *AddKombination();
    Tvsk6DataSf6Kombination *SetKombi(const QString &aGlasEdv, const QString &aBesch1Edv, const QString &aBesch2Edv,
                                      const QString &aBesch3Edv, const QString &aFarbeEdvCode,
                                      Tvsk6Lieferbarkeit aLieferbarkeit);
    // The row with the lens code, the row invalid for every other address, made valid for the key.
    Tvsk6DataSf6Kombination *SetKombiAndAdresse(const QString &aGlasEdv, const QString &aBesch1Edv,
                                                const QString &aBesch2Edv, const QString &aBesch3Edv,
                                                const QString &aFarbeEdvCode, Tvsk6Lieferbarkeit aLieferbarkeit,
                                                const QString &aAdresseEdvCodeSubcodeLand);
    // The first row with exactly these codes, the coatings in any order.
    Tvsk6DataSf6Kombination *GetKombi(const QString &aGlasEdv, const QString &aBesch1Edv, const QString &aBesch2Edv,
                                      const QString &aBesch3Edv, const QString &aFarbeEdvCode) const;
    void DelKombi(const QString &aGlasEdv, const QString &aBesch1Edv, const QString &aBesch2Edv,
                  const QString &aBesch3Edv, const QString &aFarbeEdvCode);
    void DelKombi(Tvsk6DataSf6Kombination *aKombi);
    void DelKombi(const Tvsk6DataKombinationsListeSimple &aList);
    // Every row of the lens (coating) code; empty and wildcard codes are ignored.
    void DelKombiGlas(const QString &aGlasEdv);
    void DelKombiBesch(const QString &aBeschEdv);
    void ChangeGlasEDVCode(const QString &altEdv, const QString &NeuEdv);
    void ChangeBeschEDVCode(const QString &altEdv, const QString &NeuEdv);
    void ChangeFarbEDVCode(const QString &altEdv, const QString &NeuEdv);
    // Every row's invalid-address key renamed.
    void ChangeAdressenEdvCodes(const QString &aAlt, const QString &aNeu);
    // Copies of the rows with the new lens code and the edit date now.
    void GlasKombiKopieren(const QString &aGlasEdvAlt, const QString &aGlasEdvNeu);
    void GlasKombiKopieren(const Tvsk6DataKombinationsListeSimple &aKombiList, const QString &aGlasEdvNeu);
    // Copies of the rows with the old coating code, the code replaced in them.
    void BeschichtungsKombiKopieren(const QString &aBeschEdvAlt, const QString &aBeschEdvNeu);
    Tvsk6DataSf6Kombination *KombinationObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int KombinationIndexByObject(const Tvsk6DataSf6Kombination *aObject) const { return FastIndexOf(aObject); }
    // Distinct lens codes, without empty and wildcard codes.
    QStringList UsedLensCodes() const;

    // --- filters (each empties aList; rows valid for the address, in list order)
    void FillKombiListAll(Tvsk6DataKombinationsListeSimple &aList) const;
    void FillKombiListFilter(const TvskxAdressCodeRec &aAdresse, Tvsk6DataKombinationsListeSimple &aList) const;
    void FillKombiListFilterGlas(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                 Tvsk6DataKombinationsListeSimple &aList) const;
    void FillKombiListFilterGlasOhneWildCard(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                             Tvsk6DataKombinationsListeSimple &aList) const;
    void FillKombiListFilterBesch(const QString &aBeschEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                  Tvsk6DataKombinationsListeSimple &aList) const;
    void FillKombiListFilterGlasBesch(const QString &aGlasEdv, const QStringList &aBeschList, const QString &aFarbeEdv,
                                      const QString &aAdresseEdvCodeSubcodeLand,
                                      Tvsk6DataKombinationsListeSimple &aList) const;
    void FillKombiListFilterNichtBenoetigtWegenProduktgruppen(const QString &aGlasEdv,
                                                              const QString &aAdresseEdvCodeSubcodeLand,
                                                              Tvsk6DataKombinationsListeSimple &aList) const;
    void FillKombiListFilterFehler(const QString &aAdresseEdvCodeSubcodeLand, Tvsk6DataKombinationsListeSimple &aList);
    std::vector<Tvsk6DataSf6KombinationRec> AsSf6KombinationRecArray(const TvskxAdressCodeRec &aAdresse) const;
    std::vector<Tvsk6DataSf6KombinationRec> AsSf6KombinationRecArray(const Tvsk6DataGlas &aGlas,
                                                                     const TvskxAdressCodeRec &aAdresse) const;

    // --- deliverable coatings and colours of a lens for an address (result lists may be nullptr)
    void LieferbareBeschichtungsEDV(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                    QStringList *aLieferbareBeschichtungsEdv,
                                    QStringList *aNichtLieferbareBeschichtungsEdvKombiBedingt,
                                    QStringList *aNichtLieferbareBeschichtungsEdvProduktgruppenBedingt,
                                    QStringList *aNichtLieferbareBeschichtungsEdvSystemBedingt, bool aMitPrismaZylinder,
                                    bool aHideBeschEdvCodeIfColorisFilled) const;
    // The three not-deliverable lists joined (combination, product-group, system reasons).
    void LieferbareBeschichtungsEDV(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                    QStringList *aLieferbareBeschichtungsEdv,
                                    QStringList *aNichtLieferbareBeschichtungsEdv, bool aMitPrismaZylinder,
                                    bool aHideBeschEdvCodeIfColorisFilled) const;
    void LieferbareBeschichtungsNamen(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                      QStringList *aLieferbareBeschichtungsNamen,
                                      QStringList *aNichtLieferbareBeschichtungsNamenKombiBedingt,
                                      QStringList *aNichtLieferbareBeschichtungsNamenProduktgruppenBedingt,
                                      QStringList *aNichtLieferbareBeschichtungsNamenSystemBedingt,
                                      bool aMitPrismaZylinder, bool aHideBeschEdvCodeIfColorisFilled) const;
    void LieferbareBeschichtungsNamen(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                      QStringList *aLieferbareBeschichtungsNamen,
                                      QStringList *aNichtLieferbareBeschichtungsNamen, bool aMitPrismaZylinder,
                                      bool aHideBeschEdvCodeIfColorisFilled) const;
    void LieferbareBeschichtungenToList(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                        Tvsk6DataBeschichtungSimpleList *aLieferbareBeschichtungen,
                                        Tvsk6DataBeschichtungSimpleList *aNichtLieferbareBeschichtungenKombiBedingt,
                                        Tvsk6DataBeschichtungSimpleList *aNichtLieferbareBeschichtungenProduktgruppenBedingt,
                                        Tvsk6DataBeschichtungSimpleList *aNichtLieferbareBeschichtungenSystemBedingt,
                                        bool aMitPrismaZylinder, bool aHideBeschEdvCodeIfColorisFilled) const;
    void LieferbareBeschichtungenToList(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                        Tvsk6DataBeschichtungSimpleList *aLieferbareBeschichtungen,
                                        Tvsk6DataBeschichtungSimpleList *aNichtLieferbareBeschichtungen,
                                        bool aMitPrismaZylinder, bool aHideBeschEdvCodeIfColorisFilled) const;
    void LieferbareFarbEDV(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                           QStringList &aLieferbareFarbEdv, QStringList *aNichtLieferbareFarbEdvKombiBedingt,
                           QStringList *aNichtLieferbareFarbEdvProduktgruppenBedingt,
                           QStringList *aNichtLieferbareFarbEdvSystemBedingt, const QString &aFarbgruppenName) const;
    void LieferbareFarbNamen(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                             QStringList &aLieferbareFarbNamen, QStringList *aNichtLieferbareFarbNamenKombiBedingt,
                             QStringList *aNichtLieferbareFarbNamenProduktgruppenBedingt,
                             QStringList *aNichtLieferbareFarbNamenSystemBedingt, const QString &aFarbgruppenName) const;
    void LieferbareFarbGruppenEDV(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                  QStringList &aLieferbareFarbGruppenEdv) const;
    void LieferbareFarbGruppenNamen(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                    QStringList &aLieferbareFarbGruppenNamen) const;
    // The features lens and coating both carry that may not be doubled; True when none.
    static bool GlasBeschichtungZusammenLieferbar(const Tvsk6DataGlas &aGlas, const Tvsk6DataBeschichtung &aBesch,
                                                  QStringList &aGruende);
    // False when the lens or the coating does not exist.
    bool GlasBeschichtungZusammenLieferbar(const QString &aGlasEdv, const QString &aBeschEdv,
                                           QStringList &aGruende) const;

    // --- the combination test
    // The number of coating errors plus forced errors reported. aCache, when
    // given, keeps the lens's query results between calls for one lens and
    // address while the catalogue does not change.
    int TestKombi(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand, const QStringList *aBeschEdvList,
                  QStringList *aBeschEdvFehlerList, QStringList *aBeschEdvZwangsFehlerList, const QString &aFarbEdvCode,
                  bool &aFarbFehler, QStringList *aFarbEdvZwangsFehlerList, TVsk6KombiTestCache *aCache = nullptr) const;
    int TestKombi(const QString &aGlasEdv, const QString &aBeschEdv1, const QString &aBeschEdv2,
                  const QString &aBeschEdv3, const QString &aBeschEdv4, const QString &aBeschEdv5,
                  const QString &aBeschEdv6, const QString &aFarbEdv, const QString &aAdresseEdvCodeSubcodeLand) const;

    // --- checks of the rows against the catalogue
    void ClearAllKombiErrorInfo();
    // Errors cleared, then the missing-code, system-exclusion and product-group tests.
    void FillKombiErrorInfoToItems(const Tvsk6DataKombinationsListeSimple &aList);
    void FillKombiErrorInfoToItems();
    [[noreturn]] void FillKombiErrorInfoZwangszuschlagTest(const Tvsk6DataKombinationsListeSimple &aList);

    // Frees the rows, re-sorting on.
    void ClearData(bool InitData) override;
    // Re-sorting is off while the list is read and sorts once at its end tag.
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    void XmlEndElement(TVskxXmlReader &aReader) override;
    TCustomVskxObject *XmlAddNewItem() override { return AddKombination(); }

private:
    void FillKombiErrorInfoToItemsWithMissingCodes(const Tvsk6DataKombinationsListeSimple &aList) const;
    void FillKombiErrorInfoSystemausschlussTest(const Tvsk6DataKombinationsListeSimple &aList) const;
    void FillKombiErrorInfoProduktgruppenausschlussTest(const Tvsk6DataKombinationsListeSimple &aList) const;
    void FillTestKombiCache(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                            TVsk6KombiTestCache &aCache) const;
    void DataChangedOnRoot();

    bool FEnableResort = true;
    std::vector<bool> FEnableResortStack;
};

// Re-sorting of a combination list suspended (or switched) for a scope; the
// previous switch comes back at its end, also after an error.
class TKombiResortScope {
public:
    TKombiResortScope(Tvsk6DataKombinationsListe *aListe, bool aValue) : fListe(aListe) {
        if (fListe) fListe->PushEnableResort(aValue);
    }
    ~TKombiResortScope() {
        if (fListe) fListe->PopEnableResort();
    }
    TKombiResortScope(const TKombiResortScope &) = delete;
    TKombiResortScope &operator=(const TKombiResortScope &) = delete;

private:
    Tvsk6DataKombinationsListe *fListe;
};

// The root's entry point: the coatings orderable with a lens for an
// address, from the combination rows (SF6) or the lens's combination trees (RK7).
class TVskxDataCombinationHelper {
public:
    explicit TVskxDataCombinationHelper(Tvsk6Dataobject *aRoot) : fRoot(aRoot) {}
    void OptionsFromLensCodeToList(Tvsk6DataBeschichtungSimpleList &aList, const TvskxAdressCodeRec &aAdresseCode,
                                   const QString &aLensCode) const;

private:
    Tvsk6Dataobject *fRoot;
};
