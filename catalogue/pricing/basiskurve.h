#pragma once
// Base curves of a lens (each valid for the powers of its power ranges), and
// the catalogue's power-template registry: every power range of every lens
// grouped by its refraction-range key, so that lenses sharing one power
// region are found together. The registry is not stored; the catalogue
// rebuilds it after a load.

#include "catalogue/model/powerrange.h"

#include "catalogue/types/durchmesser.h"
#include "catalogue/types/refractionrange.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

class Tvsk6DataGlas;
class Tvsk6DataGlasBasiskurvenListe;
class Tvsk6DataGlasWirkung;

class Tvsk6DataGlasBasiskurve : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataGlasBasiskurve, TCustomVskxObject)
    VSKX_XML_TAGNAME("BAKU")
public:
    explicit Tvsk6DataGlasBasiskurve(const TVskxCreate &aCreate);

    double Basiskurve() const { return fBasiskurve; }
    void SetBasiskurve(double aValue) { fBasiskurve = aValue; }
    TvskXDataPowerRangeListe &PowerRanges() const { return *fPowerRanges; }
    bool Markiert() const { return fMarkiert; }
    void SetMarkiert(bool aValue) { fMarkiert = aValue; }
    // True once an element of the old form was read.
    bool Sf6ImportVarVerwendet() const { return fSf6ImportVarVerwendet; }
    void SetSf6ImportVarVerwendet(bool aValue) { fSf6ImportVarVerwendet = aValue; }
    double Sf6ImportsphVon() const { return fSf6ImportsphVon; }
    double Sf6ImportsphBis() const { return fSf6ImportsphBis; }
    double Sf6ImportCylVon() const { return fSf6ImportCylVon; }
    double Sf6ImportCylBis() const { return fSf6ImportCylBis; }
    int Sf6ImportCylWirkVon() const { return fSf6ImportCylWirkVon; }
    int Sf6ImportCylWirkBis() const { return fSf6ImportCylWirkBis; }
    const Tvsk6Durchmesser &Sf6ImportDM() const { return fSf6ImportDM; }
    const Tvsk6Durchmesser &Sf6ImportKleinsterDM() const { return fSf6ImportKleinsterDM; }
    int Sf6ImportAbstufungZumKleinstenDM() const { return fSf6ImportAbstufungZumKleinstenDM; }
    // The old-form values an import line brings (marks the curve as imported).
    void SetSf6Import(const Tvsk6Durchmesser &aDM, double aSphVon, double aSphBis, double aCylVon, double aCylBis,
                      int aCylWirkVon, int aCylWirkBis, const Tvsk6Durchmesser &aKleinsterDM,
                      int aAbstufungZumKleinstenDM);

    // The value with two decimals (the unit switch changes nothing).
    void BasiskurveStr(bool aMitEinheit, QString &aText) const;
    QString BasiskurveStr() const;
    // The ranges can serve as SF6 base-curve ranges and one contains the point.
    bool BasiskurveImWirkungsbereich(const Tvsk6Durchmesser &aDurchmesser, double aCyl, double aSph) const;
    // The ranges contain the values.
    bool BasiskurveImWirkungsbereich(const Tvsk6Durchmesser &aDurchmesser, double aPrisma, double aAdd, double aCyl,
                                     double aSph) const;
    Tvsk6DataGlasBasiskurvenListe *ParentBasiskurvenListe() const;
    Tvsk6DataGlas *ParentGlas() const;

    void ClearData(bool InitData) override;
    // "BAKUW", then the power ranges ("PORAL"); the old form ("DM", "BKLDM",
    // "SphV", "SphB", "cylV", "CylB", "cylWV", "CylWB", "BKLDMA") is read only.
    const TVskxFieldTable &XmlFields() const override;
    // "Basiskurve", then the lens's code, a blank and its long designation 1.
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    double fBasiskurve = 0;
    std::unique_ptr<TvskXDataPowerRangeListe> fPowerRanges;
    bool fMarkiert = false;
    bool fSf6ImportVarVerwendet = false;
    double fSf6ImportCylBis = 0;
    double fSf6ImportCylVon = 0;
    double fSf6ImportsphBis = 0;
    Tvsk6Durchmesser fSf6ImportDM;
    double fSf6ImportsphVon = 0;
    qint32 fSf6ImportCylWirkBis = 0;
    qint32 fSf6ImportCylWirkVon = 0;
    qint32 fSf6ImportAbstufungZumKleinstenDM = 0;
    Tvsk6Durchmesser fSf6ImportKleinsterDM;
};

using Tvsk6DataGlasBasiskurveSimpleList = std::vector<Tvsk6DataGlasBasiskurve *>;

// The first base curve of the list with that value (equal within 1e-12 relative), nullptr when none.
Tvsk6DataGlasBasiskurve *BasiskurveObjectByBasisKurve(const Tvsk6DataGlasBasiskurveSimpleList &aList,
                                                      double aBasiskurve);

class Tvsk6DataGlasBasiskurvenListe : public TVskxObjectList<Tvsk6DataGlasBasiskurve> {
    JX_CLASS(Tvsk6DataGlasBasiskurvenListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("BAKUL")
public:
    explicit Tvsk6DataGlasBasiskurvenListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataGlasBasiskurve *AddBasiskurve() { return AddNew(); }
    Tvsk6DataGlasBasiskurve *BasiskurveObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int BasiskurveIndexByObject(const Tvsk6DataGlasBasiskurve *aObject) const { return FastIndexOf(aObject); }
    Tvsk6DataGlas *ParentGlas() const;
    bool BasiskurvenVorhanden() const { return Count() > 0; }
    // Without base curves only the value zero; otherwise a curve of that
    // value whose ranges contain the point.
    bool BasiskurveImWirkungsbereich(const Tvsk6Durchmesser &aDurchmesser, double aCyl, double aSph,
                                     double aBasiskurve) const;
    // The texts (two decimals) of the curves that contain the point, in list
    // order or sorted (duplicates kept), an empty first entry when asked.
    void BasiskurvenToStrings(QStringList &aStrings, const Tvsk6Durchmesser &aDurchmesser, bool aSorted,
                              bool aAddEmptyRow, double aCyl, double aSph) const;
};

// ---------------------------------------------------------------- power templates

// The power ranges (of any lens) that share one refraction-range key, and the
// tag names users attach to them.
class TvskxWirkungsTemplates;

class TvskxWirkungsTemplatesRangeData {
public:
    TvskxWirkungsTemplatesRangeData(const TvskxWirkungsTemplates *aOwner, const TVskxRefractionRange &aRefractionRange)
        : fOwner(aOwner), fRefractionRange(aRefractionRange) {}

    const TVskxRefractionRange &RefractionRange() const { return fRefractionRange; }
    void AddRangeDetail(const Tvsk6DataGlasWirkung *aGlasWirkung);
    // The power ranges that still exist, in the order added.
    std::vector<Tvsk6DataGlasWirkung *> Details() const;
    int DetailCount() const { return int(Details().size()); }

    // Sorted, case ignored; adding a present name changes nothing.
    void AddTagName(const QString &aTagname);
    // Every occurrence.
    void DeleteTagName(const QString &aTagname);
    int TagnameCount() const { return int(fTagnames.size()); }
    // Outside 0..TagnameCount-1 raises the range error.
    QString Tagname(int aIndex) const;
    // Every tag name followed by a blank.
    QString Tagnames() const;
    bool ContainsTagname(const QString &aTagname) const;
    // Some tag name contains the text (case ignored).
    bool ContainsTagPart(const QString &aTagPart) const;
    void AddTagnamesToStrings(QStringList &aStrings, bool aClear) const;
    // A detail's lens code (designation 1) equals the code (case ignored).
    bool ContainsGlasCode(const QString &aGlasCode) const;
    bool ContainsGlasCodes(const QStringList &aGlasCodes) const;
    bool ContainsDurchmesser(const Tvsk6DurchmesserArray &aDurchmesser) const;
    bool ContainsGlasCodeDurchmesser(const QString &aGlasCode, const Tvsk6Durchmesser &aDurchmesser) const;
    // The details' diameter texts, sorted, without duplicates; and the same, each followed by a blank.
    void UsedDiameterToStrings(QStringList &aStrings) const;
    QString UsedDiameterAsString() const;

private:
    const TvskxWirkungsTemplates *fOwner;
    TVskxRefractionRange fRefractionRange;
    std::vector<qint64> fGlaswirkungIds; // resolved through the owner's root, so a freed range drops out
    QStringList fTagnames;
};

using TvskxWirkungsTemplatesRangeDataArray = std::vector<TvskxWirkungsTemplatesRangeData *>;

class TvskxWirkungsTemplatesRangeDataList {
public:
    void TagnamesToStrings(QStringList &aStrings) const;
    void GlasCodesToStrings(QStringList &aStrings) const;
    void LoadFromArray(const TvskxWirkungsTemplatesRangeDataArray &aArray) { fItems = aArray; }
    TvskxWirkungsTemplatesRangeDataArray AsArray() const { return fItems; }
    int Count() const { return int(fItems.size()); }
    TvskxWirkungsTemplatesRangeData *Items(int aIndex) const { return fItems[size_t(aIndex)]; }
    void Clear() { fItems.clear(); }
    void Add(TvskxWirkungsTemplatesRangeData *aItem) { fItems.push_back(aItem); }

private:
    TvskxWirkungsTemplatesRangeDataArray fItems;
};

class TvskxWirkungsTemplates : public TCustomVskxObject {
    JX_CLASS(TvskxWirkungsTemplates, TCustomVskxObject)
    VSKX_XML_TAGNAME("WITMPL")
public:
    explicit TvskxWirkungsTemplates(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    // Every power range of every lens of the root, in list order.
    void CreateData();
    // The range's key from its values (clamped by the refraction range), then AddRangeData.
    void AddGlasWirkung(const Tvsk6DataGlasWirkung *aGlasWirkung);
    void AddRangeData(const TVskxRefractionRange &aRefractionRange, const Tvsk6DataGlasWirkung *aGlasWirkung);
    // The range data of the key, created when absent.
    TvskxWirkungsTemplatesRangeData *GetRangeDataObject(const TVskxRefractionRange &aRefractionRange);
    int Count() const { return int(fRangeData.size()); }

    // In the order the keys were first added.
    TvskxWirkungsTemplatesRangeDataArray DataToArray() const;
    // With an empty tag name all, else those carrying it.
    TvskxWirkungsTemplatesRangeDataArray DataToArray(const QString &aTagname) const;
    // A missing list raises the nil error.
    void DataToList(TvskxWirkungsTemplatesRangeDataList *aList) const;
    void DataToList(TvskxWirkungsTemplatesRangeDataList *aList, const QString &aTagname) const;
    // Once per matching (code, diameter) pair; empty for empty codes or diameters.
    TvskxWirkungsTemplatesRangeDataArray DataToArrayFromGlasCodeDurchmesser(
        const QStringList &aGlasCodes, const Tvsk6DurchmesserArray &aDurchmesser) const;
    void DataToListFromGlasCodeDurchmesser(TvskxWirkungsTemplatesRangeDataList *aList, const QStringList &aGlasCodes,
                                           const Tvsk6DurchmesserArray &aDurchmesser) const;
    // Sorted, without duplicates.
    void TagnamesToStrings(QStringList &aStrings) const;
    void GlasCodesToStrings(QStringList &aStrings) const;

    void ClearData(bool InitData) override;

private:
    std::vector<std::unique_ptr<TvskxWirkungsTemplatesRangeData>> fRangeData;
    QHash<QString, int> fIndex; // key -> position in fRangeData
};
