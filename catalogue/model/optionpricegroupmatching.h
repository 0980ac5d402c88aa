#pragma once
// The option price-group matchings of a coating ("PGML" of "PGM"): a named
// group of lenses (by lens codes, lens groups, materials and material
// properties, power ranges, option codes) for which the coating has one RK7
// price. Held here with their XML and the SF6 view a coating reads from
// them: the materials it has prices for, whether its prices depend on
// sphere/toric and single vision/multifocal, and its special-price lenses.

#include "catalogue/model/keyedlists.h"
#include "catalogue/model/powerrange.h"

#include "catalogue/types/adresscode.h"
#include "catalogue/types/bezeichnung.h"
#include "catalogue/types/enums.h"

struct TB2BCatalogOptionPriceSet;
class Tvsk6DataAdresse;
class Tvsk6DataBeschichtung;
class TvskXDataOptionPriceGroupMatchingListe;

// How a set of SF6 coating price lines treats the kinds: whether they leave
// sphere/toric and single vision/multifocal open.
struct TSf6Kindfamilie {
    bool SphTorEgal = true;
    bool EinMehrEgal = true;
    // The kinds its lines are written for.
    QList<Tvsk6BeschichtungSphTor> SphTorListe() const {
        return SphTorEgal ? QList<Tvsk6BeschichtungSphTor>{bstEgal}
                          : QList<Tvsk6BeschichtungSphTor>{bstSphaerisch, bstTorisch};
    }
    QList<Tvsk6BeschichtungEinMehr> EinMehrListe() const {
        return EinMehrEgal ? QList<Tvsk6BeschichtungEinMehr>{bemEgal}
                           : QList<Tvsk6BeschichtungEinMehr>{bemEinstaerken, bemMehrstaerken};
    }
};

class TvskXDataOptionPriceGroupMatching : public TCustomVskxObject {
    JX_CLASS(TvskXDataOptionPriceGroupMatching, TCustomVskxObject)
    VSKX_XML_TAGNAME("PGM")
public:
    explicit TvskXDataOptionPriceGroupMatching(const TVskxCreate &aCreate);

    // Raises when empty (never after ClearData).
    QString MatchingGuid() const;
    void SetMatchingGuid(const QString &aValue) { fMatchingGuid = aValue; }
    const QString &Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString &aValue) { fBezeichnung = aValue; }
    // Never holds emegal.
    Tvsk6MaterialSet GetMaterial() const { return fMaterial; }
    void SetMaterial(Tvsk6MaterialSet aValue);
    TvskxKatalogFormatVerwendungEnum GueltigFuerKatalogFormat() const { return fGueltigFuerKatalogFormat; }
    void SetGueltigFuerKatalogFormat(TvskxKatalogFormatVerwendungEnum aValue) { fGueltigFuerKatalogFormat = aValue; }
    Tvsk6DataIdList &MaterialPropertyIds() const { return *fMaterialPropertyIds; }
    Tvsk6DataStringDictionary &Lenscodes() const { return *fLenscodes; }
    Tvsk6DataIdList &LensGroupIds() const { return *fLensGroupIds; }
    Tvsk6DataStringDictionary &Optioncodes() const { return *fOptioncodes; }
    int OptionCodeCount() const { return fOptioncodes->Count(); }
    TvskXDataPowerRangeListe &PowerRanges() const { return *fPowerRanges; }

    TvskXDataOptionPriceGroupMatchingListe *ParentOptionPriceGroupMatchingListe() const;
    Tvsk6DataBeschichtung *ParentBeschichtung() const;

    // The matching names lenses (by code or lens group).
    bool RK7UsesLenses() const;
    // It names material properties: not when it uses lenses or all four
    // materials; otherwise when its materials differ from those of the
    // catalogue's material properties, its property count from theirs, and
    // it has a material or a property.
    bool RK7UsesMaterialPropertyIds() const;
    // When it uses lenses: the codes of the lenses of its lens groups and its
    // own codes, sorted without duplicates; with an address only those
    // deliverable there.
    QStringList Rk7LenscodesAsArray(Tvsk6DataAdresse *aAdresse) const;
    // When it uses material properties: those whose material it holds and its own, as ids.
    QList<int> Rk7MaterialPropertyIdsAsArray() const;
    // The materials of the lenses of Rk7LenscodesAsArray that exist.
    Tvsk6MaterialSet UsedMaterialFromLenses(Tvsk6DataAdresse *aAdresse) const;
    Tvsk6MaterialSet UsedMaterialFromRk7MaterialPropertyIds() const;
    // Valid for SF6, without option codes, and every power range usable for SF6.
    bool CanUseAsSf6Match() const;
    // The materials of its lenses, of its material properties and its own.
    Tvsk6MaterialSet Sf6Material() const;
    // Among its codes, or the lens with the code is in one of its lens groups.
    bool ContainsLensCode(const QString &aGlasEdv) const;
    // Keeps, in order, the lens codes a lens has as code 1; rewritten only when one went.
    void DeleteNotExistingLensCodes();
    // "RK7 -" + name.
    QString PreiskombinationZeilenName() const { return QStringLiteral("RK7 -") + fBezeichnung; }

    // --- codes and names
    QStringList LenscodesAsArray() const { return fLenscodes->ToStringArray(); }
    // Only codes of lenses of the catalogue are kept.
    void SetLenscodesAsArray(const QStringList &aCodes);
    QStringList OptioncodesAsArray() const { return fOptioncodes->ToStringArray(); }
    // Only codes of coatings of the catalogue are kept.
    void SetOptioncodesAsArray(const QStringList &aCodes);
    // Only the code of a lens of the catalogue.
    void AddLensCode(const QString &aCode);
    QList<int> MaterialPropertyIdsAsArray() const { return fMaterialPropertyIds->AsArray(); }
    // Only ids of material properties of the catalogue are kept.
    void SetMaterialPropertyIdsAsArray(const QList<int> &aIds);
    QList<int> LensGroupIdsAsArray() const { return fLensGroupIds->AsArray(); }
    // Only ids of lens groups of the catalogue are kept.
    void SetLensGroupIdsAsArray(const QList<int> &aIds);
    // The names of its material properties, in the order of its ids; the
    // setter takes the properties of the names (list order).
    QStringList MaterialPropertyNamesAsArray() const;
    void SetMaterialPropertyNamesAsArray(const QStringList &aNames);
    // Designation aIndex of its lens groups, in the order of its ids; the
    // setter takes the groups of the names (list order).
    QStringList LensGroupNamesAsArray(int aIndex, TBezeichnungLangKurz aLangKurz) const;
    void SetLensGroupNamesAsArray(const QStringList &aNames, int aIndex, TBezeichnungLangKurz aLangKurz);
    // The names of its materials, in material order.
    QStringList MaterialAsStringArray() const;
    // False for an empty name; True for its own name; otherwise no matching
    // of the list has the name (case ignored). Raises without list.
    bool IsValidNewBezeichnung(const QString &aName) const;
    // The material names joined by "; ", then " - " + count + " Materialeigenschaften" when it has some.
    QString MaterialKurzInfo() const;
    // Count + " Glasgruppen" and count + " Gläser", joined by " - ", each only when not zero.
    QString LensKurzInfo() const;
    // With lenses their count + " GläserX"; otherwise "Alle Materialien" or the material names joined by ";".
    QString BezeichnungFromData(Tvsk6DataAdresse *aAdresse) const;

    // The RK7 option price set: the name from the data (else the coating's
    // long designation 1, else "Unknown Data"), the lens codes or material
    // properties it uses, option codes, power ranges and, for each price id,
    // the value of the coating's row of this matching.
    TB2BCatalogOptionPriceSet GetAsB2BCatalogOptionPriceSet(Tvsk6DataAdresse *aAdresse,
                                                           const QList<int> &aPriceIds) const;
    // Cleared (the GUID stays), then the set's lens codes, else its material
    // properties, else all materials of the catalogue's material properties;
    // option codes, power ranges, each price into the coating's row of this
    // matching (created); the name from the data. Raises without coating.
    void SetasB2BCatalogOptionPriceSet(const TB2BCatalogOptionPriceSet &aSet);

    // A matching without GUID gets a new one; the GUID stays otherwise.
    void ClearData(bool InitData) override;
    // "GUID", "BEZ", "GFKF", one "MAT" per material, "MPID", "LECO", "LGID", "OPCO", "PORAL".
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;

private:
    QString fMatchingGuid;
    QString fBezeichnung;
    Tvsk6MaterialSet fMaterial;
    std::unique_ptr<Tvsk6DataIdList> fMaterialPropertyIds;
    std::unique_ptr<Tvsk6DataStringDictionary> fLenscodes;
    std::unique_ptr<Tvsk6DataIdList> fLensGroupIds;
    std::unique_ptr<Tvsk6DataStringDictionary> fOptioncodes;
    std::unique_ptr<TvskXDataPowerRangeListe> fPowerRanges;
    TvskxKatalogFormatVerwendungEnum fGueltigFuerKatalogFormat = kfRk7Sf6;
};

class TvskXDataOptionPriceGroupMatchingListe : public TVskxObjectList<TvskXDataOptionPriceGroupMatching> {
    JX_CLASS(TvskXDataOptionPriceGroupMatchingListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("PGML")
public:
    explicit TvskXDataOptionPriceGroupMatchingListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    TvskXDataOptionPriceGroupMatching *AddMatching() { return AddNew(); }
    // A matching named by the material with the material as its set; a sph/tor
    // or single/multi kind other than egal adds one power range and "/Sph",
    // "/Tor", "/Einst" or "/Mehrst" to the name.
    TvskXDataOptionPriceGroupMatching *AddMatching(Tvsk6Material aMaterial, Tvsk6BeschichtungSphTor aSphTor,
                                                   Tvsk6BeschichtungEinMehr aEinMehr);
    // Empty when none.
    QString MatchingNameByGuid(const QString &aGuid) const;
    QString MatchingGuidByName(const QString &aName) const;
    // Sorted without duplicates.
    void MatchingNamesToStrings(QStringList &aStrings) const;
    // The first usable matching with the special-price lens; else the first
    // usable one whose materials and power-range kinds hold the key's.
    TvskXDataOptionPriceGroupMatching *OptimalRk7MatchingObjectForSf6Data(Tvsk6BeschichtungSphTor aSphTor,
                                                                          Tvsk6BeschichtungEinMehr aEinMehr,
                                                                          const QString &aSonderPreisGlasEDV,
                                                                          Tvsk6Material aMaterial) const;
    QString OptimalRk7MatchingGuidForSf6Data(Tvsk6BeschichtungSphTor aSphTor, Tvsk6BeschichtungEinMehr aEinMehr,
                                             const QString &aSonderPreisGlasEDV, Tvsk6Material aMaterial) const;
    TvskXDataOptionPriceGroupMatching *MatchingObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int MatchingIndexByObject(const TvskXDataOptionPriceGroupMatching *aObject) const { return FastIndexOf(aObject); }
    // The first with the GUID / name (case ignored); nullptr when none.
    TvskXDataOptionPriceGroupMatching *MatchingObjectByGuid(const QString &aGuid) const;
    TvskXDataOptionPriceGroupMatching *MatchingObjectByName(const QString &aName) const;
    // DeleteNotExistingLensCodes of every matching.
    void DeleteNotExistingLensCodes();
    Tvsk6DataBeschichtung *ParentBeschichtung() const;
    // The list has read XML.
    bool XmlScanlineUsed() const { return fXmlScanlineUsed; }

    // --- the SF6 view over the matchings usable as SF6 match
    Tvsk6MaterialSet GetSf6MaterialSet() const;
    // No usable matching restricts sphere/toric (single vision/multifocal).
    bool GetSf6SpHTorEgal() const;
    bool GetSf6EinMehrEgal() const;
    // The kind families of the SF6 view: the one of the two above, unless the
    // usable matchings without lenses hold several (an archive that mixed
    // them), then each of those, the most specific first.
    QList<TSf6Kindfamilie> GetSf6Kindfamilien() const;
    // Their lens codes for the address (nullptr: all), sorted without duplicates.
    QStringList GetSf6SonderPreisGlasEDVCodes(Tvsk6DataAdresse *aAdresse) const;

    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;

private:
    bool fXmlScanlineUsed = false;
};
