#pragma once
// A lens type of the catalogue ("GL") and the lens list ("GLL"). The lens is
// identified throughout the catalogue by its code of designation number 1;
// changing that code renames it wherever the catalogue refers to it. A lens
// owns its power ranges, SF6 geometries, price rows, base curves, price
// groups, info texts, formula assignment, order options, RK7 lens ranges and
// combination-tree references; its material and focal kind come from the
// catalogue's material property and focal group it names by id.

#include "catalogue/model/glasfilter.h"
#include "catalogue/model/glasgeometrie.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/glaswirkung.h"
#include "catalogue/model/produkt.h"
#include "catalogue/model/keyedlists.h"
#include "catalogue/model/rk7lensrange.h"
#include "catalogue/model/vskxobject.h"
#include "catalogue/pricing/basiskurve.h"
#include "catalogue/pricing/combinationtreeext.h"
#include "catalogue/pricing/formellokal.h"
#include "catalogue/pricing/orderoptions.h"
#include "catalogue/pricing/preisgruppen.h"

#include "catalogue/types/adresscode.h"
#include "catalogue/types/bezeichnung.h"
#include "catalogue/types/kombilabels.h"
#include "catalogue/types/enums.h"
#include "catalogue/types/valueroutines.h"

#include "foundation/bulkedit.h"
#include "foundation/color.h"

#include <array>
#include <vector>

class TStringList;
class Tvsk6DataAdresse;
class Tvsk6DataGlasliste;
class Tvsk6DataLieferbereichsbezeichnungsliste;
class TvskxDataFocalGroup;
class TvskxDataLensGroup;
class TvskxDataMaterialEigenschaft;
class Tvsk7DataGlasGeometrie;
using Tvsk7DataGlasGeometrieSimpleList = std::vector<Tvsk7DataGlasGeometrie *>;
struct TB2BCatalogLensMaterialProperty;
struct TvskxDataAccessLens;
struct TvskxDataAccessLenses;
class TvskxAdressCodeRec;
using TvskxDataLensGroupSimpleList = std::vector<TvskxDataLensGroup *>;

// A bulk-edit field of an enumeration.
template <class E>
struct TVskxBulkEditEnum {
    bool DoChange = false;
    E Value{};
    void Clear() { *this = {}; }
};

// The lens fields a bulk edit can set, each with its change flag.
struct TvskxGlasBulkEditData {
    TVskxBulkEditEnum<TvskxKatalogFormatVerwendungEnum> GueltigFuerKatalogFormat;
    TjxBulkEditDataDateTime LieferbarAb;
    TjxBulkEditDataDateTime LieferbarBis;
    TjxBulkEditDataColor EditorListenFarbe;
    TjxBulkEditDataInteger MaterialEigenschaftId;
    TjxBulkEditDataInteger FocalGroupId;
    TVskxBulkEditEnum<Tvsk6MarkeEco> MarkeEco;
    TVskxBulkEditEnum<TVsk6Asphaerisch> Asphaerisch;
    TjxBulkEditDataBoolean LentiGlas;
    TVskxBulkEditEnum<Tvsk6Einzelglasbestellung> Einzelglasbestellung;
    TjxBulkEditDataBoolean HauptschnittInklAdd;
    TVskxBulkEditEnum<Tvsk6Entspiegelung> Entspiegelung;
    TVskxBulkEditEnum<Tvsk6Farbe> Farbe;
    TjxBulkEditDataBoolean Phototrop;
    TjxBulkEditDataInteger Filterkategorie;
    TjxBulkEditDataInteger FilterkategorieBelichtet;
    TjxBulkEditDataDouble UVKante;
    TjxBulkEditDataDouble UVB;
    TjxBulkEditDataDouble UVA;
    TVskxBulkEditEnum<Tvsk6Strasseneinschraenkung> StvEinschraenkung;
    TVskxBulkEditEnum<Tvsk6AbweichendeDM> AbweichendeDM;
    TVskxBulkEditEnum<Tvsk6OfficeGlasAddDeg> OfficeGlasAddDeg;
    TjxBulkEditDataBoolean Ausgleich;
    TjxBulkEditDataInteger AusgleichKonditionBesch;
    TjxBulkEditDataInteger AusgleichKonditionGlas;
    TjxBulkEditDataBoolean UV;
    TjxBulkEditDataBoolean Verspiegelt;
    TjxBulkEditDataBoolean AbweichendeDicke;
    TjxBulkEditDataBoolean MDM;
    TjxBulkEditDataBoolean Versicherung;
    TjxBulkEditDataBoolean PrismaInkl;
    TjxBulkEditDataBoolean ErweiterteGarantie;
    TjxBulkEditDataBoolean TravelerService;
    TjxBulkEditDataBoolean Polarisierend;
    TjxBulkEditDataBoolean Kontraststeigernd;
    TjxBulkEditDataBoolean WellenfrontOptimierungInkl;
    TjxBulkEditDataBoolean BlaulichtfilterInkl;
    TVskxBulkEditEnum<TVsk6Cleanschicht> Clean;
    TVskxBulkEditEnum<TVsk6Hartschicht> Hart;

    // Every change flag off, every value cleared.
    void Clear() { *this = {}; }
};

class Tvsk6DataGlas : public Tvsk6DataProdukt {
    JX_CLASS(Tvsk6DataGlas, Tvsk6DataProdukt)
    VSKX_XML_TAGNAME("GL")
public:
    explicit Tvsk6DataGlas(const TVskxCreate &aCreate);
    ~Tvsk6DataGlas() override;

    // --- codes and designations (numbers 1..10; others read empty, are ignored)
    // Code 1 of a lens in a catalogue: a new code that differs from the old
    // one (not only by case) is first put in place of the old one wherever
    // the catalogue refers to the lens.
    void SetEdvCode(int aIndex, const QString &NeuEdv) override;
    QString GetBezeichnungCommercial(int aIndex) const;
    void SetBezeichnungCommercial(int aIndex, const QString &Value);
    const QString &EDVCodeHaus() const { return fEDVCodeHaus; }
    void SetEDVCodeHaus(const QString &aValue) { fEDVCodeHaus = aValue; }
    const TvskxKatalogFormatVerwendung &GueltigFuerKatalogFormat() const { return fGueltigFuerKatalogFormat; }
    void SetGueltigFuerKatalogFormat(TvskxKatalogFormatVerwendungEnum aValue) { fGueltigFuerKatalogFormat = aValue; }

    // --- owned parts
    Tvsk6DataGlasWirkungsListe &WirkungsListe() const { return *fWirkungsListe; }
    Tvsk6DataGlasGeometrieListe &GlasGeometrieListeSf6() const { return *fGlasGeometrieListeSf6; }
    Tvsk6DataGlasPreisListe &GlasPreisListe() const { return *fGlasPreisListe; }
    Tvsk6DataGlasBasiskurvenListe &GlasBasiskurvenListe() const { return *fGlasBasiskurvenListe; }
    Tvsk6DataPreisgruppen &Preisgruppen() const { return *FPreisgruppen; }
    Tvsk6DataFormelZuweisung &FormelZuweisung() const { return *fFormelZuweisung; }
    Tvsk7CombinationTreeExtListe &CombinationTreeVorgabe() const { return *fCombinationTreeVorgabe; }
    Tvsk7DataLensRangeList &LensRangeListRk7() const { return *fLensRangeListRk7; }
    Tvsk6DataOrderOptionsSf6 &OrderOptionsSf6() const { return *fOrderOptionsSf6; }
    TvskxDataOrderOptionAssignment &OrderOptionsRK7() const { return *fOrderOptionsRK7; }
    TvskxDataOrderOptionRangeAssignment &OrderOptionRanges() const { return *fOrderOptionRanges; }
    Tvsk6DataOrderOptionsSf6Rk7 &OrderOptions() const { return *fOrderOptions; }
    const TvskxLensRangeProcs &LensRangeProcs() const { return *fLensRangeProcs; }
    QStringList &Notizen() { return fNotizen; }
    const QStringList &Notizen() const { return fNotizen; }
    Tvsk6DataGlasliste *ParentGlasliste() const;
    // The catalogue's delivery ranges; nullptr without root.
    Tvsk6DataLieferbereichsbezeichnungsliste *LieferbereichsListe() const;

    // --- attributes
    TVsk6Asphaerisch Asphaerisch() const { return fAsphaerisch; }
    void SetAsphaerisch(TVsk6Asphaerisch aValue) { fAsphaerisch = aValue; }
    Tvsk6MarkeEco MarkeEco() const { return fMarkeEco; }
    void SetMarkeEco(Tvsk6MarkeEco aValue) { fMarkeEco = aValue; }
    bool LentiGlas() const { return fLentiGlas; }
    void SetLentiGlas(bool aValue) { fLentiGlas = aValue; }
    bool Ausgleich() const { return fAusgleich; }
    void SetAusgleich(bool aValue) { fAusgleich = aValue; }
    TDateTime LieferbarAb() const { return fLieferbarAb; }
    void SetLieferbarAb(TDateTime aValue) { fLieferbarAb = aValue; }
    TDateTime LieferbarBis() const { return fLieferbarBis; }
    void SetLieferbarBis(TDateTime aValue) { fLieferbarBis = aValue; }
    double UVKante() const { return fUVKante; }
    void SetUVKante(double aValue) { fUVKante = aValue; }
    double UVB() const { return fUVB; }
    void SetUVB(double aValue) { fUVB = aValue; }
    double UVA() const { return fUVA; }
    void SetUVA(double aValue) { fUVA = aValue; }
    Tvsk6Einzelglasbestellung Einzelglasbestellung() const { return fEinzelglasbestellung; }
    void SetEinzelglasbestellung(Tvsk6Einzelglasbestellung aValue) { fEinzelglasbestellung = aValue; }
    int Filterkategorie() const { return fFilterkategorie; }
    void SetFilterkategorie(int aValue) { fFilterkategorie = aValue; }
    int FilterkategorieBelichtet() const { return fFilterkategorieBelichtet; }
    void SetFilterkategorieBelichtet(int aValue) { fFilterkategorieBelichtet = aValue; }
    Tvsk6Strasseneinschraenkung StvEinschraenkung() const { return fStvEinschraenkung; }
    void SetStvEinschraenkung(Tvsk6Strasseneinschraenkung aValue) { fStvEinschraenkung = aValue; }
    bool UV() const { return fUV; }
    void SetUV(bool aValue) { fUV = aValue; }
    bool MDM() const { return fMDM; }
    void SetMDM(bool aValue) { fMDM = aValue; }
    Tvsk6Entspiegelung Entspiegelung() const { return fEntspiegelung; }
    void SetEntspiegelung(Tvsk6Entspiegelung aValue) { fEntspiegelung = aValue; }
    TVsk6Hartschicht Hart() const { return fHart; }
    void SetHart(TVsk6Hartschicht aValue) { fHart = aValue; }
    bool Verspiegelt() const { return fVerspiegelt; }
    void SetVerspiegelt(bool aValue) { fVerspiegelt = aValue; }
    bool AbweichendeDicke() const { return fAbweichendeDicke; }
    void SetAbweichendeDicke(bool aValue) { fAbweichendeDicke = aValue; }
    Tvsk6Farbe Farbe() const { return fFarbe; }
    void SetFarbe(Tvsk6Farbe aValue) { fFarbe = aValue; }
    TVsk6Cleanschicht Clean() const { return fClean; }
    void SetClean(TVsk6Cleanschicht aValue) { fClean = aValue; }
    bool Phototrop() const { return fPhototrop; }
    void SetPhototrop(bool aValue) { fPhototrop = aValue; }
    Tvsk6AbweichendeDM AbweichendeDM() const { return fAbweichendeDM; }
    void SetAbweichendeDM(Tvsk6AbweichendeDM aValue) { fAbweichendeDM = aValue; }
    int AusgleichKonditionBesch() const { return fAusgleichKonditionBesch; }
    void SetAusgleichKonditionBesch(int aValue) { fAusgleichKonditionBesch = aValue; }
    int AusgleichKonditionGlas() const { return fAusgleichKonditionGlas; }
    void SetAusgleichKonditionGlas(int aValue) { fAusgleichKonditionGlas = aValue; }
    bool Versicherung() const { return fVersicherung; }
    void SetVersicherung(bool aValue) { fVersicherung = aValue; }
    bool PrismaInkl() const { return fPrismaInkl; }
    void SetPrismaInkl(bool aValue) { fPrismaInkl = aValue; }
    bool ErweiterteGarantie() const { return fErweiterteGarantie; }
    void SetErweiterteGarantie(bool aValue) { fErweiterteGarantie = aValue; }
    bool TravelerService() const { return fTravelerService; }
    void SetTravelerService(bool aValue) { fTravelerService = aValue; }
    int EditorDurchmesserAusrichtung() const { return fEditorDurchmesserAusrichtung; }
    void SetEditorDurchmesserAusrichtung(int aValue) { fEditorDurchmesserAusrichtung = aValue; }
    Tvsk6OfficeGlasAddDeg OfficeGlasAddDeg() const { return fOfficeGlasAddDeg; }
    void SetOfficeGlasAddDeg(Tvsk6OfficeGlasAddDeg aValue) { fOfficeGlasAddDeg = aValue; }
    bool Kontraststeigernd() const { return fKontraststeigernd; }
    void SetKontraststeigernd(bool aValue) { fKontraststeigernd = aValue; }
    bool Polarisierend() const { return fPolarisierend; }
    void SetPolarisierend(bool aValue) { fPolarisierend = aValue; }
    bool HauptschnittInklAdd() const { return fHauptschnittInklAdd; }
    void SetHauptschnittInklAdd(bool aValue) {
        fHauptschnittInklAdd = aValue;
        fWirkungsListe->Touch();
    }
    bool WellenfrontOptimierungInkl() const { return fWellenfrontOptimierungInkl; }
    void SetWellenfrontOptimierungInkl(bool aValue) { fWellenfrontOptimierungInkl = aValue; }
    bool BlaulichtfilterInkl() const { return fBlaulichtfilterInkl; }
    void SetBlaulichtfilterInkl(bool aValue) { fBlaulichtfilterInkl = aValue; }
    TColor EditorListenFarbe() const { return fEditorListenFarbe; }
    void SetEditorListenFarbe(TColor aValue) { fEditorListenFarbe = aValue; }
    int OldFieldKleinsterDurchesserAbstufung() const { return fOldFieldKleinsterDurchesserAbstufung; }
    void SetOldFieldKleinsterDurchesserAbstufung(int aValue) { fOldFieldKleinsterDurchesserAbstufung = aValue; }
    int OldFieldKleinsterMoeglicherDurchesser() const { return fOldFieldKleinsterMoeglicherDurchesser; }
    void SetOldFieldKleinsterMoeglicherDurchesser(int aValue) { fOldFieldKleinsterMoeglicherDurchesser = aValue; }
    bool GlasDeaktiviert() const { return fGlasDeaktiviert; }
    void SetGlasDeaktiviert(bool aValue) { fGlasDeaktiviert = aValue; }
    TvskxQuickIndexSet &QuickIndex() { return fQuickIndex; }
    const TvskxQuickIndexSet &QuickIndex() const { return fQuickIndex; }
    // The values an SF6 import delivers (read back from the XML too).
    Tvsk6Material Sf6Material() const { return fSf6Material; }
    void SetSf6Material(Tvsk6Material aValue) { fSf6Material = aValue; }
    double Sf6Brechungsindex() const { return fSf6Brechungsindex; }
    void SetSf6Brechungsindex(double aValue) { fSf6Brechungsindex = aValue; }
    double Sf6Dichte() const { return fSf6Dichte; }
    void SetSf6Dichte(double aValue) { fSf6Dichte = aValue; }
    double Sf6abbe() const { return fSf6abbe; }
    void Setsf6abbe(double aValue) { fSf6abbe = aValue; }
    Tvsk6Einmehrstaerken Sf6EinMehrstaerken() const { return fSf6EinMehrstaerken; }
    void SetSf6EinMehrstaerken(Tvsk6Einmehrstaerken aValue) { fSf6EinMehrstaerken = aValue; }

    // --- material property and focal group (a missing root raises the nil error)
    int MaterialEigenschaftId() const { return fMaterialEigenschaftId; }
    void SetMaterialEigenschaftId(int aValue) { fMaterialEigenschaftId = aValue; }
    TvskxDataMaterialEigenschaft *MaterialEigenschaft() const;
    void SetMaterialEigenschaft(const TvskxDataMaterialEigenschaft *aValue);
    QString MaterialEigenschaftBezeichnung() const;
    void SetMaterialEigenschaftBezeichnung(const QString &aValue);
    // emSilikat / 0 when the lens has no material property.
    Tvsk6Material Material() const;
    double BrechungsIndex() const;
    double abbe() const;
    double Dichte() const;
    // Without a material property: the one that matches the SF6 values, created when missing.
    void ReorgMaterialEigenschaften();
    int FocalGroupId() const { return fFocalGroupId; }
    void SetFocalGroupId(int aValue) { fFocalGroupId = aValue; }
    TvskxDataFocalGroup *FocalGroup() const;
    void SetFocalGroup(const TvskxDataFocalGroup *aValue);
    QString GetFocalGroupBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz) const;
    void SetFocalGroupBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz, const QString &Value);
    // emEinstaerken when the lens has no focal group.
    Tvsk6Einmehrstaerken EinMehrstaerken() const;
    // Only for a lens without focal group: the first group of that kind (0 when none).
    void SetFocalGroupFromEinmehrstaerkenForImportUsage(Tvsk6Einmehrstaerken aEinMehrstaerken);
    // (Material in the set, or the set holds emegal) and the focal kind in its set.
    bool ContainsMaterialAndEinMehrStaerken(const Tvsk6MaterialSet &aMaterial,
                                            const Tvsk6EinmehrstaerkenSet &aEinMehrstaerken) const;
    // The value is zero or equals the refractive index.
    bool IsBrechnungsIndexOrValueIsZero(double aValue) const;
    Tvsk6BeschichtungEinMehr BeschichtungsEinMehrstaerken() const;
    // The progression lengths of the deprecated SF6 range (whole numbers), else of the SF6 geometries.
    void ProgressionslaengeToStrings(QStringList &aStrings, const Tvsk6Durchmesser &aDM) const;
    // The standard RK7 geometry id per centration.
    int GetGeometrieRk7StandardVorgabeId(TDurchmesserZentration aZentration) const {
        return fGeometrieRk7StandardVorgabeId[aZentration];
    }
    void SetGeometrieRk7StandardVorgabeId(TDurchmesserZentration aZentration, int aId) {
        fGeometrieRk7StandardVorgabeId[aZentration] = aId;
    }
    // The standard geometry's name with its focal kind; the setter looks the name up (0 when none).
    QString GetGeometrieRk7StandardVorgabeString(TDurchmesserZentration aZentration) const;
    void SetGeometrieRk7StandardVorgabeString(TDurchmesserZentration aZentration, const QString &Value);
    // The standard geometry or nullptr; the setter takes only a geometry of the catalogue's list.
    Tvsk7DataGlasGeometrie *GetGeometrieRk7StandardVorgabeObject(TDurchmesserZentration aZentration) const;
    void SetGeometrieRk7StandardVorgabeObject(TDurchmesserZentration aZentration, const Tvsk7DataGlasGeometrie *Value);
    // aId (above 0) is a standard geometry or the own geometry of a lens range.
    bool GeometrieRk7IdIsUsed(int aId) const;
    // Emptied; the centred and the decentred standard geometry, then the
    // ranges' own geometries, each once.
    void UsedGeometrieRk7ToList(Tvsk7DataGlasGeometrieSimpleList &aList) const;
    // A lens that uses exactly one geometry makes it the standard of its
    // centration; its ranges then use the standard.
    void OptimizeLensGeos();
    // The diameters of the powers and of the RK7 lens ranges, sorted, without
    // duplicates (a given address or smaller diameters raise in the ranges).
    void GlasDruchmesserToStrings(QStringList &aStrings, const Tvsk6DataAdresse *aDataAdresse,
                                  bool aMitKleinereDurchmesser, bool MitLeerZeile) const;
    // The RK7 export check of the codes and designations, then of the lens ranges.
    void FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const;
    // Codes 1 to 10 that are given but no valid RK7 code: "Der EDV-Code "<code>" ist ungültig".
    void FillErrorInfoToStrings(QStringList &aErrorInfo) const override;
    // Long designation 1, code 1, material and focal group id.
    TvskxDataAccessLens AsDataAccessLens() const;
    // Every lens range uses the preset trees / none does (both True without ranges).
    bool NurKombinationsvorgabeVerwendet() const;
    bool KeineKombinationsvorgabeVerwendet() const;
    // Every range whose own trees have the preset's content uses the preset.
    void SetCombinationTreesToVorgabeIfSame();
    // The own tree list shared by most other ranges (the first of the
    // largest count, at least one); nullptr otherwise.
    Tvsk7CombinationTreeExtListe *MostUsedCombinationTrees() const;
    // Moves the trees the ranges share into the preset.
    void OptimizeCombinationTrees();
    // Copies the RK7 lens ranges of aSource (the own ones are dropped first unless kept).
    void AssignRk7Ranges(const Tvsk6DataGlas &aSource, bool aKeepExisting);
    // The material property as an RK7 record; a cleared record without one.
    TB2BCatalogLensMaterialProperty MaterialEigenschaftRk7() const;

    // --- lens groups
    Tvsk6DataIdList &LensGroupIds() const { return *fLensGroupIds; }
    int LensGroupIdCount() const { return fLensGroupIds->Count(); }
    // Outside 0..Count-1 the range error.
    int LensgroupIdByIndex(int aIndex) const;
    // Appended unless present.
    void AddLensGroupId(int aId);
    void DeleteLensGroupId(int aId);
    bool ContainsLensGroupId(int aId) const { return fLensGroupIds->IdList().contains(aId); }
    void AddLensGroup(const TvskxDataLensGroup *aLensGroup);
    void DeleteLensGroup(const TvskxDataLensGroup *aLensGroup);
    // By designation in the catalogue's lens groups; nothing for an unknown name.
    void AddLensGroupByName(const QString &aLensGroupName, int aIndex, TBezeichnungLangKurz aLangKurz);
    void DeleteLensGroupByName(const QString &aLensGroupName, int aIndex, TBezeichnungLangKurz aLangKurz);
    void AddLensGroupsByName(const QStringList &aLensGroupNames, int aIndex, TBezeichnungLangKurz aLangKurz);
    void DeleteLensGroupsByName(const QStringList &aLensGroupNames, int aIndex, TBezeichnungLangKurz aLangKurz);
    // Emptied, then the catalogue's groups (in their order) the lens belongs to.
    void LensGroupsToList(TvskxDataLensGroupSimpleList &aList) const;
    // Appends (without emptying) designation aIndex of each of those groups.
    void LensGroupNamesToStrings(QStringList &aStrings, int aIndex, TBezeichnungLangKurz aLangKurz) const;
    // Sorted, without duplicates, an empty first line when asked; one text, a break after each line.
    QString LensGroupNamesAsString(int aIndex, TBezeichnungLangKurz aLangKurz, bool aMitLeerstring) const;

    // --- filter
    // The tests of the filter in order (quick index, focal kind, material,
    // material properties, focal groups, lens groups, refractive index, date,
    // stock lens, excluded codes, search text); the first failing one answers False.
    bool GlasFilterIsValid(const Tvsk6DataGlasFilterRec &aGlasFilter) const;
    bool LagerglasFilterisValid(TVsk6LagerglasFilter aLagerglasFilter) const;
    // True for an empty search text; else the designation (code) search over the numbers and kinds.
    bool BezeichnungContainsSearchtext(const QString &aSearchtext, bool aUseSpaceSeparatedSearchtext,
                                       const TBezeichnungsNrSet &aIndexToSearch,
                                       const TBezeichnungLangKurzSet &aLangKurz) const;
    bool GlasCodeContainsSearchtext(const QString &aSearchtext, bool aUseSpaceSeparatedSearchtext,
                                    const TBezeichnungsNrSet &aIndexToSearch) const;
    // The lens groups of the lens's ids, in id order; unknown ids skipped.
    std::vector<TvskxDataLensGroup *> LensGroupsAsArray() const;
    // The material property (focal group) has the id of one of them; False without one.
    bool ContainsMaterial(const std::vector<const TvskxDataMaterialEigenschaft *> &aMaterial) const;
    bool ContainsEinMehrStaerken(const std::vector<const TvskxDataFocalGroup *> &aEinMehrstaerken) const;
    // Copies of aSource's power ranges, after the lens's own unless emptied first.
    void AssignSf6Ranges(const Tvsk6DataGlas &aSource, bool aKeepExisting);

    // --- deliverability
    // A date of 0 always; else not before a non-zero from and not after a non-zero until.
    bool Lieferbar(TDateTime aDatum) const;
    bool IsLagerGlas() const;
    bool IsDfueBestellbar() const;
    // Some range diameter has dm2 - dm1 = aMM (0: a range without dm2).
    bool DezentrationsAufschlagOK(int aMM) const;
    int KleinsterMoeglicherDurchesser() const { return 0; }
    QString KleinsterMoeglicherDurchesserStr(bool MitEinheit) const;

    // Code 1 gets the deliverability of aSource's code 1 in every export
    // group, product group and address (its own set); nothing when the roots differ.
    void AssignLieferbarkeit(const Tvsk6DataGlas &aSource) { CopyLieferbarkeit(&aSource, true, true, true); }

    // Code aIndex stored without any further effect.
    void SetEdvCodeSimple(int aIndex, const QString &Value);

    // --- combinations
    // The combination rows of aSource's code 1 copied to this lens's code 1; raises for another catalogue.
    void AssignKombi(const Tvsk6DataGlas &aSource);
    // Every coating kind and material: all codes when the lens is deliverable
    // in every product group, else those deliverable in its product groups (sorted).
    void BeschichtungenInGleicherProduktgruppeEdvCodesToStrings(QStringList &aSl) const;
    // All coating codes less those above (each once).
    void BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(QStringList &aSl) const;
    // The colour codes of those coatings.
    void FarbenNichtInGleicherProduktgruppeEdvCodesToStrings(QStringList &aSl) const;
    // The combination rows made from the lens's combination trees, per address.
    void CreateSf6KombiFromRk7CombinationTree();
    void CreateSf6KombiFromRk7CombinationTreeFromAdresse(const Tvsk6DataAdresse *aAdresse);
    // The presets' and the power ranges' invalid-address keys renamed.
    void ChangeAdressenEdvCodes(const QString &aAlt, const QString &aNeu);

    // --- custom order
    int CustomSortOrderId() const { return fCustomSortOrderId; }
    // Stores the value and renumbers the custom order.
    void SetCustomSortOrderId(int aValue);
    // Renumbers the lenses of the lens list 0, 1, 2, ... by their ids (this
    // lens before others with its id, the others' ties later lens first),
    // when the list allows it; then the SF6 sort numbers.
    void DoSortCustomSortOrderId();
    // The lens list's SF6 sort numbers; raises without lens list.
    void DoSortCustomSortOrderIdOptimized(Tvsk6DataAdresse *aAdresse);
    int CustomSortOrderIdOptimized() const { return fCustomSortOrderIdOptimized; }
    void SetCustomSortOrderIdOptimized(int aValue) { fCustomSortOrderIdOptimized = aValue; }

    // --- attribute texts: with jn the yes/no word, else the label or nothing
    QString AbweichendeDickeStr(bool jn) const;
    QString AusgleichStr(bool jn) const;
    QString HauptschnittInklAddStr(bool jn) const;
    QString KontraststeigerndStr(bool jn) const;
    QString LentiGlasStr(bool jn) const;
    QString MDMStr(bool jn) const;
    QString PhototropStr(bool jn) const;
    QString PolarisierendStr(bool jn) const;
    QString PrismaInklStr(bool jn) const;
    QString UVStr(bool jn) const;
    QString ErweiterteGarantieStr(bool jn) const;
    QString TravelerServiceStr(bool jn) const;
    QString VersicherungStr(bool jn) const;
    QString VerspiegeltStr(bool jn) const;
    QString AsphaerischStr() const;
    QString CleanStr() const;
    QString EinMehrstaerkenStr() const;
    QString EinzelglasbestellungStr() const;
    QString OfficeGlasAddDegStr() const;
    QString EntspiegelungStr() const;
    QString FarbeStr() const;
    QString HartStr() const;
    QString AbweichendeDMStr() const;
    QString MarkeEcoStr() const;
    QString MaterialStr() const;
    QString StvEinschraenkungStr() const;
    QString abbeStr(int n) const;
    QString BrechungsindexStr(int n) const;
    QString DichteStr(bool MitEinheit, int n) const;
    QString UVAStr(bool MitEinheit, int n) const;
    QString UVBStr(bool MitEinheit, int n) const;
    QString UVKanteStr(bool MitEinheit) const;
    QString AusgleichKonditionBeschStr(bool MitEinheit) const;
    QString AusgleichKonditionGlasStr(bool MitEinheit) const;
    QString FilterkategorieStr() const;
    QString FilterkategorieBelichtetStr() const;
    // The date, or "sofort" / "ohne Begrenzung"; both joined by " - ".
    QString LieferbarAbStr() const;
    QString LieferbarBisStr() const;
    QString LieferbarAbBisStr() const;
    // An empty text (trimmed) sets aDefaultValue when asked and answers
    // aResultIfEmptyString; a display text sets the value (True); anything
    // else answers False and changes nothing.
    bool SetAsphaerischStr(const QString &aValue, bool aResultIfEmptyString, bool aSetDefaultValueIfEmpty,
                           TVsk6Asphaerisch aDefaultValue);
    bool SetEinzelglasbestellungStr(const QString &aValue, bool aResultIfEmptyString, bool aSetDefaultValueIfEmpty,
                                    Tvsk6Einzelglasbestellung aDefaultValue);
    bool SetSf6MaterialStr(const QString &aValue, bool aResultIfEmptyString, bool aSetDefaultValueIfEmpty,
                           Tvsk6Material aDefaultValue);
    QString BlaulichtfilterInklStr(bool jn) const;

    // Sets each field whose change flag is on.
    void AssignBulkEditData(const TvskxGlasBulkEditData &aData);

    void ClearData(bool InitData) override;
    const TVskxFieldTable &XmlFields() const override;
    // The progress text "Schreiben von <code> <designation>" first.
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    // A long designation read fires the progress text of the load.
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    void XmlEndElement(TVskxXmlReader &aReader) override;
    // "Glas", long designation 1, "(", code 1, ")".
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;
    // Smallest diameters of files that kept them on the lens moved into the power ranges.
    void SFOldVersionKorrektur() override;

protected:
    Tvsk6DataLieferbareCodes &LieferbarkeitIn(const Tvsk6DataLieferbarkeitsGruppe &aGruppe) const override;
    Tvsk6DataLieferbareCodes &LieferbarkeitIn(const Tvsk6DataAdresse &aAdresse) const override;
    Tvsk6DataLieferbareCodes &LieferbarkeitMitExportgruppen(Tvsk6DataAdresse &aAdresse) const override;
    bool IstGlas() const override { return true; }

private:
    friend class Tvsk6DataGlasliste;
    // The material property / focal group through the root; nullptr without root.
    TvskxDataMaterialEigenschaft *MaterialEigenschaftOrNil() const;
    TvskxDataFocalGroup *FocalGroupOrNil() const;

    std::unique_ptr<TvskxLensRangeProcs> fLensRangeProcs;
    TBezeichnungData fBezeichnungCommercial;
    qint32 fMaterialEigenschaftId = 0;
    std::unique_ptr<Tvsk6DataIdList> fLensGroupIds;
    double fSf6abbe = 0;
    double fSf6Brechungsindex = 0;
    double fSf6Dichte = 0;
    Tvsk6Material fSf6Material = emSilikat;
    Tvsk6Einmehrstaerken fSf6EinMehrstaerken = emEinstaerken;
    TVsk6Asphaerisch fAsphaerisch = aspSphaerisch;
    Tvsk6MarkeEco fMarkeEco = mgStandard;
    bool fLentiGlas = false;
    bool fAusgleich = false;
    TDateTime fLieferbarAb = 0;
    TDateTime fLieferbarBis = 0;
    double fUVKante = 0;
    double fUVB = 0;
    double fUVA = 0;
    Tvsk6Einzelglasbestellung fEinzelglasbestellung = ebnichtmoeglich;
    qint32 fFilterkategorie = 0;
    qint32 fFilterkategorieBelichtet = 0;
    Tvsk6Strasseneinschraenkung fStvEinschraenkung = stvokeineAngabe;
    bool fUV = false;
    bool fMDM = false;
    Tvsk6Entspiegelung fEntspiegelung = etkeine;
    TVsk6Hartschicht fHart = hasNein;
    bool fVerspiegelt = false;
    bool fAbweichendeDicke = false;
    Tvsk6Farbe fFarbe = faKeine;
    TVsk6Cleanschicht fClean = clsNein;
    bool fPhototrop = false;
    Tvsk6AbweichendeDM fAbweichendeDM = admNein;
    std::unique_ptr<Tvsk6DataGlasGeometrieListe> fGlasGeometrieListeSf6;
    std::unique_ptr<Tvsk6DataGlasWirkungsListe> fWirkungsListe;
    std::unique_ptr<Tvsk6DataGlasBasiskurvenListe> fGlasBasiskurvenListe;
    std::unique_ptr<Tvsk6DataGlasPreisListe> fGlasPreisListe;
    std::unique_ptr<Tvsk6DataPreisgruppen> FPreisgruppen;
    qint32 fAusgleichKonditionBesch = 100;
    qint32 fAusgleichKonditionGlas = 100;
    bool fVersicherung = false;
    bool fPrismaInkl = false;
    std::unique_ptr<Tvsk6DataFormelZuweisung> fFormelZuweisung;
    bool fErweiterteGarantie = false;
    bool fTravelerService = false;
    qint32 fEditorDurchmesserAusrichtung = 0;
    qint32 fCustomSortOrderId = 0;
    qint32 fOldFieldKleinsterDurchesserAbstufung = 0;
    qint32 fOldFieldKleinsterMoeglicherDurchesser = 0;
    QString fEDVCodeHaus;
    Tvsk6OfficeGlasAddDeg fOfficeGlasAddDeg = gadKeineAngabeNotwendig;
    bool fKontraststeigernd = false;
    bool fPolarisierend = false;
    bool fHauptschnittInklAdd = false;
    bool fWellenfrontOptimierungInkl = false;
    bool fBlaulichtfilterInkl = false;
    TColor fEditorListenFarbe = clWhite;
    QStringList fNotizen;
    qint32 fCustomSortOrderIdOptimized = 0;
    std::unique_ptr<Tvsk7CombinationTreeExtListe> fCombinationTreeVorgabe;
    qint32 fFocalGroupId = 0;
    std::array<qint32, 2> fGeometrieRk7StandardVorgabeId{};
    std::unique_ptr<Tvsk7DataLensRangeList> fLensRangeListRk7;
    std::unique_ptr<Tvsk6DataOrderOptionsSf6> fOrderOptionsSf6;
    std::unique_ptr<TvskxDataOrderOptionAssignment> fOrderOptionsRK7;
    std::unique_ptr<Tvsk6DataOrderOptionsSf6Rk7> fOrderOptions;
    std::unique_ptr<TvskxDataOrderOptionRangeAssignment> fOrderOptionRanges;
    TvskxQuickIndexSet fQuickIndex;
    TvskxKatalogFormatVerwendung fGueltigFuerKatalogFormat;
    bool fGlasDeaktiviert = false;
};

// Query results: lenses owned by the lens list, valid until it changes.
using Tvsk6DataGlasSimpleList = std::vector<Tvsk6DataGlas *>;

// The simple-list helpers.
// Appends, in source order, each lens not yet in the list.
void AddItems(Tvsk6DataGlasSimpleList &aList, const Tvsk6DataGlasSimpleList &aSource);
// Keeps, in the list's order, only the lenses also in aSource.
void IntersectItems(Tvsk6DataGlasSimpleList &aList, const Tvsk6DataGlasSimpleList &aSource);
// Emptied, then the codes of the number (1 by default) of the lenses.
void GlasCodesToStrings(const Tvsk6DataGlasSimpleList &aList, QStringList &aStrings, int aBezeichnungsNr = 1);
// The codes 1 of the lenses, in the list's order.
QStringList GlasCodesAsArray(const Tvsk6DataGlasSimpleList &aList);
void AssignBulkEditData(const Tvsk6DataGlasSimpleList &aList, const TvskxGlasBulkEditData &aData);
// By code 1, by long designation 1 (A-Z case ignored), by custom sort id; soNoSort leaves the list.
void SortBy(Tvsk6DataGlasSimpleList &aList, Tvsk6DataGlasListeSortOption aSortOption);
inline void SortByGlasCode(Tvsk6DataGlasSimpleList &aList) { SortBy(aList, soSortByGlasCode); }
inline void SortByBezeichnung(Tvsk6DataGlasSimpleList &aList) { SortBy(aList, soSortByBezeichnung); }
// The editor list colour of each lens.
void SetMarkerFarbe(const Tvsk6DataGlasSimpleList &aList, TColor aColor);

class Tvsk6DataGlasliste : public TVskxObjectList<Tvsk6DataGlas> {
    JX_CLASS(Tvsk6DataGlasliste, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("GLL")
public:
    explicit Tvsk6DataGlasliste(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    // A new lens, last in the custom order unless others have ids of 100000 or more.
    Tvsk6DataGlas *AddGlas();
    // A lens leaves every reference of the catalogue, then the list; its former index, -1 when none.
    int Remove(const TCustomVskxObject *aObject);
    // A lens code changes (an empty new code: the lens is removed): the
    // product groups, export groups, the addresses' own lens sets and the
    // local price formulas of the lenses refer to the new code.
    void ChangeGlasEDVCodeReferences(const QString &aAltEdv, const QString &aNeuEdv);

    // --- combinations and code maintenance
    // Every lens's presets and power ranges.
    void ChangeAdressenEdvCodes(const QString &aAlt, const QString &aNeu);
    // A new lens as a copy of the template with new codes and long
    // designations of numbers 1.. (at most 10 each); the codes and names must
    // not be in use. On any failure the new lens is removed again.
    Tvsk6DataGlas *AddGlasMitVorlage(const Tvsk6DataGlas &aVorlageGlas, const QStringList &aEdvCodesNeu,
                                     const QStringList &aBezeichnungenNeu, TKombinationenKopieren aKombinationenKopieren,
                                     TLieferbarkeitKopieren aLieferbarkeitKopieren);
    // False for a number below 1 and for an empty code of number 1; else whether no lens has it.
    bool NewLensCodeIsValid(const QString &aEdvCode, int aBezeichnungsNr) const;
    bool NewLensNameIsValid(const QString &aname, int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const;
    QString GlasEdvCode123ByEdvCode(const QString &aEdvCode, int aIndex, TBezeichnung123Order aStufenweiseAbwaerts) const;
    // Long designation 1 of every lens with the text replaced (case ignored).
    void SuchenErsetzen(const QString &aSuchen, const QString &aErsetzen);
    bool DeleteFromGlasName(const QString &aGlasName);
    void DeleteFromGlasName(const QStringList &aGlasNamen);
    void DeaktivierteGlasnamenToStrings(QStringList &aStrings, int aBezeichnungsNr) const;
    void DeleteDeaktivierteGlasnamenFromStrings(QStringList &aStrings, int aBezeichnungsNr) const;
    void DeleteDeaktivierteGlasnamenFromList(Tvsk6DataGlasSimpleList &aList) const;
    void ClearDeaktivierteGlascodes();
    void FillEdvCodeBezeichnungList(class Tvsk6EdvCodeBezeichnungList &aList) const;
    // The lenses whose presets (or RK7 lens ranges) refer to the tree; empty for none.
    void GlasObjectToListFromCombinationTreeVorgabe(Tvsk6DataGlasSimpleList &aList,
                                                    const class Tvsk7DataCombinationTree *aTree) const;
    void GlasObjectToListFromCombinationTreeUsedInRk7LensRange(Tvsk6DataGlasSimpleList &aList,
                                                               const class Tvsk7DataCombinationTree *aTree) const;

    int IndexByObject(const TCustomVskxObject *aObject) const { return FastIndexOf(aObject); }
    Tvsk6DataGlas *GlasObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    void GlasObjectToList(Tvsk6DataGlasSimpleList &aList) const;
    // With an address, the lenses deliverable for it; without, every lens.
    void GlasObjectToList(Tvsk6DataGlasSimpleList &aList, Tvsk6DataAdresse *aAdresse) const;
    // Emptied, then the lenses passing the filter (list order), sorted as it says.
    void GlasObjectToList(Tvsk6DataGlasSimpleList &aList, const Tvsk6DataGlasFilterRec &aFilter) const;
    Tvsk6DataGlasSimpleList AsArray() const;
    // Inside one update bracket emptied, an empty first entry when asked,
    // then per filtered lens its designation (or "<code>\t<designation>"),
    // the lens as the entry's object when asked.
    void GlasBezeichnungenToStrings(TStringList &aStrings, const Tvsk6DataGlasFilterRec &aFilter,
                                    int aBezeichnungsIndex, TBezeichnungLangKurz aLangKurz, bool aMitLeerstring,
                                    bool aEdvCodeTabGlasname, bool aAddObjects) const;
    void GlasBezeichnungenToStrings(QStringList &aStrings, const Tvsk6DataGlasFilterRec &aFilter,
                                    int aBezeichnungsIndex, TBezeichnungLangKurz aLangKurz, bool aMitLeerstring) const;
    // Long designations 1 of the lenses passing a cleared filter, unsorted.
    void GlasBezeichnungenToStrings(QStringList &aStrings, bool aMitLeerstring) const;
    // Emptied, then the lens of each code (designation 1), in the codes' order; unknown codes skipped.
    void GlasObjectToListFromGlasCodes(Tvsk6DataGlasSimpleList &aList, const QStringList &aCodes) const;
    // The same with the codes of designation aBezeichnungsNr.
    void GlasObjectToListByGlasCodes(Tvsk6DataGlasSimpleList &aList, const QStringList &aCodes,
                                     int aBezeichnungsNr) const;

    bool CustomSortOrderIdCanResort() const { return fCustomSortOrderIdCanResort; }
    void SetCustomSortOrderIdCanResort(bool aValue) { fCustomSortOrderIdCanResort = aValue; }

    // --- look-ups (codes and names ignore the case of A-Z)
    // Trailing blanks of the code cut; nullptr for an empty code or none; a verified position cache.
    Tvsk6DataGlas *GlasObjectByEdvCode(const QString &aEdvCode, int aBezeichnungsNr) const;
    // The numbers of the set in ascending order; the first hit.
    Tvsk6DataGlas *GlasObjectByEdvCode(const QString &aEdvCode, const TBezeichnungsNrSet &aBezeichnungsNrSet) const;
    Tvsk6DataGlas *GlasObjectByName(const QString &aBezeichnung, int aBezeichnungsNr,
                                    TBezeichnungLangKurz aLangKurz) const;
    Tvsk6DataGlas *GlasObjectByNameCommercial(const QString &aBezeichnung, int aBezeichnungsNr) const;
    QString GlasnameByEdvCode(const QString &aEdvCode, int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const;
    QString GlasEdvCodeByName(const QString &aBezeichnung, int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const;
    bool GlasNameExists(const QString &aBezeichnung, int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const {
        return GlasObjectByName(aBezeichnung, aBezeichnungsNr, aLangKurz) != nullptr;
    }
    bool GlasEdvCodeExists(const QString &aEdvCode, int aBezeichnungsNr) const {
        return GlasObjectByEdvCode(aEdvCode, aBezeichnungsNr) != nullptr;
    }
    bool GlasNameCommercialExists(const QString &aBezeichnung, int aBezeichnungsNr) const {
        return GlasObjectByNameCommercial(aBezeichnung, aBezeichnungsNr) != nullptr;
    }
    // emEinstaerken / emSilikat when no lens has the code.
    Tvsk6Einmehrstaerken EinMehrstaerkenFromGlasEdv(const QString &aGlasEdv) const;
    Tvsk6Material MaterialFromGlasEdv(const QString &aGlasEdv) const;
    // The smallest diameter of the lens with the code 1; empty when none.
    Tvsk6Durchmesser GetKleinsterDurchmesser(const QString &aEdvCode, bool KeinSonderlieferbereich,
                                             bool RefradatenVerwenden, double aSph, double aCyl, double aAdd,
                                             double aprisma) const;
    Tvsk6MaterialSet MaterialSetAlleVerwendeten() const;

    // --- code and name lists
    // Emptied, then code 1 of every lens in list order.
    void AlleGlasEdvCodesToStrings(QStringList &aStrings) const;
    // An empty first entry when asked; then the codes of the lenses of the
    // materials and focal kinds, not among the lines of aOhneGlasEDV,
    // deliverable at the date and containing the search text in code or
    // designation (when given).
    void AlleGlasEdvCodesToStrings(QStringList &aStrings, bool MitLeerstring, const Tvsk6MaterialSet &aMaterial,
                                   const Tvsk6EinmehrstaerkenSet &aEinMehrstaerken, const QString &aOhneGlasEDV,
                                   TDateTime aLieferdatum, const QString &aSuchbegriff) const;
    // The codes ordered by custom sort id (ties: the later lens first); only those in aEdvVorlage when given.
    void AlleGlasEdvCodesToStringsCustomOrder(QStringList &aStrings, const QStringList *aEdvVorlage = nullptr) const;
    void AlleGlasnamenToStringsNurOnlineBestellbare(QStringList &aStrings, TBezeichnungLangKurz aLangKurz) const;
    void AlleEdvCodeToStringsNurMarkeEco(QStringList &aStrings, const Tvsk6MarkeEcoSet &aMarkeEcoSet) const;
    // Sorted: in lens order, each lens once; not sorted: one per code, empty for unknown codes.
    void GlasnamenFromEdvCodes(const QStringList &aEdvCodes, QStringList &aGlasnamen, TBezeichnungLangKurz aLangKurz,
                               bool aSorted) const;
    QString GlasEDVListeToGlasNamenListe(const QString &aEdvList, bool aSorted) const;
    void GlasEdvCodesFromGlasnamen(const QStringList &aGlasnamen, QStringList &aEdvCodes) const;
    // "<code padded or cut to 6> <long designation or ???>".
    void GlasEdvCodesLeerNamenFromEdvCodes(const QStringList &aEdvCodes, QStringList &aGlasEdvLeerNamen,
                                           bool aSorted) const;
    // "<code>\t<designation>" per designation (empty code for an unknown one).
    void BezeichnungToEdvCodeTabBezeichnung(const QStringList &aBezeichnungen,
                                            QStringList &aEdvCodeTabBezeichnungen) const;
    // Every material/focal-kind pair of a lens deliverable at the date (0:
    // now) once, as lens-type text, by material then focal kind.
    void ValidMaterialGlastypToStrings(QStringList &aStrings, TVsk6GlastypNameReihenfolge aNamenReihenfolge,
                                       bool aClear, TDateTime aLieferdatum) const;
    // The refractive indexes (four decimals) of the lenses of the kinds, sorted, without duplicates.
    void BrechungsindexToStrings(QStringList &aStrings, const Tvsk6EinmehrstaerkenSet &aEinMehrstaerken,
                                 const Tvsk6MaterialSet &aMaterial) const;
    // Every lens's rows with a local price for the designation go back to the global formula.
    void ClearFixPreise(int aPreisbezeichnungsId);
    // Every lens's rows of the designation are deleted.
    void DeletePreisBezeichnung(int aPreisbezeichnungsId);
    // The lenses' formula assignments of the designation are dropped; rows
    // whose local formula reads it go back to the global formula.
    void DeletePreisbezeichnungFormelReferences(int aPreisbezeichnungsId);

    // --- custom order and SF6 sort numbers
    void DoSortCustomSortOrderId();
    // Without address every lens takes part; with one, lenses not
    // deliverable there get 0. Participants sorted by custom id get 0, 1, ...;
    // 1000 or more are compressed below 1000 (neighbours sharing a number).
    void DoSortCustomSortOrderIdOptimized(Tvsk6DataAdresse *aAdresse);
    // The lenses of the (sorted) list numbered 0, 1, ...; 1000 or more raise.
    static void DoSortCustomSortOrderIdOptimizedBis999Items(const Tvsk6DataGlasSimpleList &aList);
    // Fewer than 1000 raise; else neighbours share numbers (first those of
    // one base name, then pairs, pass after pass) until all are below 1000.
    static void DoSortCustomSortOrderIdOptimizedAb1000Items(const Tvsk6DataGlasSimpleList &aList);

    // --- RK7
    // OptimizeLensGeos of every lens.
    void OptimizeLensGeos();
    // OptimizeCombinationTrees of every lens.
    void OptimizeCombinationTrees();
    // The RK7 export check of the lenses of the address (every lens for nullptr).
    void FillRk7FehlerinfoToStrings(Tvsk6DataAdresse *aAdresse, QStringList &aFehlerInfo) const;
    // The lens with code 1 aLensCode as a data-access record; a cleared record when none.
    TvskxDataAccessLens AsDataAccessLens(const QString &aLensCode) const;
    // The lenses of the material set and optical index (any for 0), of the
    // focal group (any for 0), deliverable for the address of the key when
    // one has it; sorted by long designation 1.
    void AsDataAccessLenses(const TvskxAdressCodeRec &aAdressCode, const Tvsk6MaterialSet &aMaterialSet,
                            int aFocalgroupId, double aOpticalIndex, TvskxDataAccessLenses &aResult) const;
    // The same selecting by focal kind instead of focal group.
    void AsDataAccessLenses(const TvskxAdressCodeRec &aAdressCode, const Tvsk6MaterialSet &aMaterialSet,
                            const Tvsk6EinmehrstaerkenSet &aFocalTypeSet, double aOpticalIndex,
                            TvskxDataAccessLenses &aResult) const;

    // --- SF6 reorganisation after an import
    void ReorgSF6Data();
    void ReorgSf6MaterialEigenschaften();
    void ReorgSF6Basiskurven();

    // Any start tag turns re-sorting off; the list's end tag turns it on and renumbers once.
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    void XmlEndElement(TVskxXmlReader &aReader) override;
    TCustomVskxObject *XmlAddNewItem() override { return AddGlas(); }

    // --- order options
    // For every option kind the lenses using it with their channel.
    void FillOrderOptionsSf6ZuweisungRecList(Tvsk6DataOrderOptionsSf6ZuweisungRecData &aData) const { aData.Fill(*this); }
    // Emptied, then in list order the lenses whose SF6 or RK7 options hold the option.
    void GlasObjectToListByOrderOption(Tvsk6DataGlasSimpleList &aList, TvskxOrderOptionsFeldTypEnum aOrderOption) const {
        ProductsWithOrderOption(*this, aList, aOrderOption);
    }
    Tvsk6DataGlasSimpleList GlasObjectToArrayByOrderOption(TvskxOrderOptionsFeldTypEnum aOrderOption) const {
        Tvsk6DataGlasSimpleList list;
        GlasObjectToListByOrderOption(list, aOrderOption);
        return list;
    }

private:
    bool fCustomSortOrderIdCanResort = true;
    mutable QHash<QString, int> fGlasEdvCache; // code -> index, a verified hint
};
