#pragma once
// A coating of the catalogue ("BESCH": an anti-reflection or hard coating, a
// tint carrier with its tints, a prism or cylinder surcharge or any other
// option ordered with a lens) and the coating list ("DBL"). A coating is
// identified throughout the catalogue by its code of designation number 1;
// changing that code renames it wherever the catalogue refers to it.
//
// Prism and cylinder surcharges are coatings whose code 1 is "P1".."P6" or
// "Z1".."Z3"; their designations and bonus eligibility come from the root's
// prism/cylinder group table. The coating list creates these nine itself.

#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/farbe.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/keyedlists.h"
#include "catalogue/model/optionpricegroupmatching.h"
#include "catalogue/model/produkt.h"
#include "catalogue/pricing/formellokal.h"
#include "catalogue/pricing/orderoptions.h"

#include "catalogue/types/adresscode.h"
#include "catalogue/types/enums.h"

#include "foundation/bulkedit.h"
#include "foundation/color.h"

#include <array>
#include <vector>

class Tvsk6DataAdresse;
class Tvsk6DataBeschichtungsliste;
class TvskxDataOptionGroup;
class TStringList;
struct TvskxDataAccessOption;
struct TvskxDataAccessOptions;

// The coating fields a bulk edit can set, each with its change flag.
struct TvskxBeschichtungBulkEditData {
    TVskxBulkEditEnum<TvskxKatalogFormatVerwendungEnum> GueltigFuerKatalogFormat;
    TjxBulkEditDataDateTime LieferbarAb;
    TjxBulkEditDataDateTime LieferbarBis;
    TjxBulkEditDataColor EditorFarbe;
    TVskxBulkEditEnum<Tvsk6MarkeEco> MarkeEco;
    TVskxBulkEditEnum<Tvsk6Entspiegelung> Entspiegelung;
    TVskxBulkEditEnum<Tvsk6Farbe> Farbe;
    // The low byte of the value is taken.
    TjxBulkEditDataInteger Filterkategorie;
    TjxBulkEditDataInteger FilterkategorieBelichtet;
    TjxBulkEditDataDouble UVKante;
    TjxBulkEditDataDouble UVA;
    TjxBulkEditDataDouble UVB;
    TVskxBulkEditEnum<Tvsk6Strasseneinschraenkung> StvEinschraenkung;
    TjxBulkEditDataDouble sphVon;
    TjxBulkEditDataDouble sphbis;
    TjxBulkEditDataInteger DMVon;
    TjxBulkEditDataInteger DMBis;
    TjxBulkEditDataBoolean Onlinebestellung;
    TjxBulkEditDataBoolean Phototrop;
    TjxBulkEditDataBoolean UV;
    TjxBulkEditDataBoolean Verspiegelung;
    TjxBulkEditDataBoolean AbweichendeDurchbiegung;
    TjxBulkEditDataBoolean AbweichendeAddition;
    TjxBulkEditDataBoolean WirkungAusserhalbLieferbereich;
    TjxBulkEditDataBoolean Dezentration;
    TjxBulkEditDataBoolean PrismatischerHoehenausgleich;
    TjxBulkEditDataBoolean Mattieren;
    TjxBulkEditDataBoolean BeschichtungEntfernen;
    TjxBulkEditDataBoolean BiTorischeGlaeser;
    TjxBulkEditDataBoolean AussenTorischeGlaeser;
    TjxBulkEditDataBoolean Versicherung;
    TjxBulkEditDataBoolean Polarisierend;
    TjxBulkEditDataBoolean Kontraststeigernd;
    TjxBulkEditDataBoolean Wellenfrontoptimierung;
    TjxBulkEditDataBoolean Branding;
    TjxBulkEditDataBoolean Blaulichtfilter;
    TVskxBulkEditEnum<Tvsk6AbweichenderDurchmesser> AbweichendeDurchmesser;
    TVskxBulkEditEnum<Tvsk6AbweichendeDicke> AbweichendeDicke;
    TVskxBulkEditEnum<Tvsk6AbweichendeForm> AbweichendeForm;
    TVskxBulkEditEnum<Tvsk6Endrandung> Endrandung;
    // The stored value; prism and cylinder surcharges keep answering from the group table.
    TVskxBulkEditEnum<Tvsk6OptionBonusfaehig> Bonusfaehig;
    TVskxBulkEditEnum<TVsk6Cleanschicht> Clean;
    TVskxBulkEditEnum<Tvsk6EinzelglasbestellungOptions> Einzelglasbestellung;
    TVskxBulkEditEnum<TVsk6Hartschicht> Hart;

    // Every flag off; catalogue format for both, dates 0, editor colour
    // white, numbers 0, Booleans False, enumerations their first value.
    void Clear() { *this = {}; }
};

class Tvsk6DataBeschichtung : public Tvsk6DataProdukt {
    JX_CLASS(Tvsk6DataBeschichtung, Tvsk6DataProdukt)
    VSKX_XML_TAGNAME("BESCH")
public:
    explicit Tvsk6DataBeschichtung(const TVskxCreate &aCreate);
    ~Tvsk6DataBeschichtung() override;

    Tvsk6DataBeschichtungsliste *ParentBeschichtungsliste() const;

    // --- codes and designations (numbers 1..10; others read empty, are ignored)
    // Code 1 of a coating in a catalogue: a new code that differs from a
    // non-empty old one (not only by case) is first put in place of the old
    // one wherever the catalogue refers to the coating.
    void SetEdvCode(int aIndex, const QString &NeuEdv) override;
    // Stores code 1 without renaming anything.
    void SetEDVCodeNoKombichange(const QString &Value);
    // A prism or cylinder surcharge answers its generated designation under every number.
    QString GetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz) const override;
    // Ignored for a prism or cylinder surcharge.
    void SetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz, const QString &Value) override;
    QString GetGruppenBezeichnung(int aIndex) const;
    // Long designation 1, code 1 and the anti-reflex, tint and hard-coat kinds.
    TvskxDataAccessOption asDataAccessOption() const;
    // Codes 1 to 10, designations and commercial designations longer than the RK7 maximum.
    void FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const;
    void SetGruppenBezeichnung(int aIndex, const QString &Value);
    QString GetBezeichnungCommercial(int aIndex) const;
    void SetBezeichnungCommercial(int aIndex, const QString &Value);
    QString GruppenBezeichnung123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts) const {
        return fGruppenBezeichnung.Value123(aIndex, aStufenweiseAbwaerts);
    }
    // The code padded with blanks or cut to aMinLengthEdvCode, aSeparator,
    // the long designation.
    QString EdvCodeBezeichnung(int aIndex, int aMinLengthEdvCode, const QString &aSeparator) const;
    // The same with 6 and a blank.
    QString EdvCodeBezeichnung(int aIndex) const { return EdvCodeBezeichnung(aIndex, 6, QStringLiteral(" ")); }
    // The code, aSeparator and the long designation, unpadded.
    QString EdvCodeBezeichnung(int aIndex, const QString &aSeparator) const;
    // The generated designation of a prism or cylinder code ("P1".."P6",
    // "Z1".."Z3", case ignored) from the root's group table; empty without
    // root or for another code.
    QString PrismaZylinderBezeichnung(const QString &aEdvCode, TBezeichnungLangKurz aLangKurz) const;
    const QString &EDVCodeHaus() const { return fEDVCodeHaus; }
    void SetEDVCodeHaus(const QString &aValue) { fEDVCodeHaus = aValue; }

    // --- SF4 codes and designations per material
    QString GetSF4EdvCode(Tvsk6Material aIndex) const { return fSf4Edv[size_t(aIndex)]; }
    void SetSF4EdvCode(Tvsk6Material aIndex, const QString &Value) { fSf4Edv[size_t(aIndex)] = Value; }
    QString GetSF4Bezeichnung(Tvsk6Material aIndex) const { return fSf4Bezeichnung[size_t(aIndex)]; }
    void SetSF4Bezeichnung(Tvsk6Material aIndex, const QString &Value) { fSf4Bezeichnung[size_t(aIndex)] = Value; }
    // The non-empty entries of all materials in material order, each followed by CR LF.
    QString SF4EdvCodes() const;
    QString SF4Bezeichnungen() const;

    // --- kind and features
    Tvsk6BeschichtungsTyp BeschichtungsTyp() const;
    Tvsk6BeschichtungsTypSet BeschichtungsTypSet() const;
    bool IsPrisma() const;
    bool IsZylinder() const;
    bool IsPrismaOrZylinder() const { return IsPrisma() || IsZylinder(); }
    bool IsFarbe() const { return fFarbe != faKeine; }
    // An anti-reflection kind; with the flag not counting a coating with tints.
    bool IsEt(bool EtNurOhneFarbeintraege) const;
    bool IsSonstiges() const { return !IsPrismaOrZylinder() && !IsEt(false) && !IsFarbe(); }
    // False as soon as both coatings have one of the exclusive features.
    bool ZusammenLieferbar(const Tvsk6DataBeschichtung *aBesch2) const;
    // Prism and cylinder surcharges: from the root's group table; others the stored value.
    Tvsk6OptionBonusfaehig GetBonusfaehig() const;
    void SetBonusfaehig(Tvsk6OptionBonusfaehig aValue) { fBonusfaehig = aValue; }
    // A date of 0 always; else not before a non-zero from and not after a non-zero until.
    bool Lieferbar(TDateTime aDatum) const;

    // --- attributes
    bool AussenTorischeGlaeser() const { return fAussenTorischeGlaeser; }
    void SetAussenTorischeGlaeser(bool aValue) { fAussenTorischeGlaeser = aValue; }
    bool BiTorischeGlaeser() const { return fBiTorischeGlaeser; }
    void SetBiTorischeGlaeser(bool aValue) { fBiTorischeGlaeser = aValue; }
    bool UV() const { return fUV; }
    void SetUV(bool aValue) { fUV = aValue; }
    bool Phototrop() const { return fPhototrop; }
    void SetPhototrop(bool aValue) { fPhototrop = aValue; }
    Tvsk6AbweichendeDicke AbweichendeDicke() const { return fAbweichendeDicke; }
    void SetAbweichendeDicke(Tvsk6AbweichendeDicke aValue) { fAbweichendeDicke = aValue; }
    Tvsk6AbweichendeForm AbweichendeForm() const { return fAbweichendeForm; }
    void SetAbweichendeForm(Tvsk6AbweichendeForm aValue) { fAbweichendeForm = aValue; }
    bool Dezentration() const { return fDezentration; }
    void SetDezentration(bool aValue) { fDezentration = aValue; }
    TVsk6Hartschicht Hart() const { return fHart; }
    void SetHart(TVsk6Hartschicht aValue) { fHart = aValue; }
    Tvsk6Entspiegelung Entspiegelung() const { return fEntspiegelung; }
    void SetEntspiegelung(Tvsk6Entspiegelung aValue) { fEntspiegelung = aValue; }
    Tvsk6Endrandung Endrandung() const { return fEndrandung; }
    void SetEndrandung(Tvsk6Endrandung aValue) { fEndrandung = aValue; }
    bool BeschichtungEntfernen() const { return fBeschichtungEntfernen; }
    void SetBeschichtungEntfernen(bool aValue) { fBeschichtungEntfernen = aValue; }
    bool PrismatischerHoehenausgleich() const { return fPrismatischerHoehenausgleich; }
    void SetPrismatischerHoehenausgleich(bool aValue) { fPrismatischerHoehenausgleich = aValue; }
    bool Mattieren() const { return fMattieren; }
    void SetMattieren(bool aValue) { fMattieren = aValue; }
    Tvsk6Strasseneinschraenkung StvEinschraenkung() const { return fStvEinschraenkung; }
    void SetStvEinschraenkung(Tvsk6Strasseneinschraenkung aValue) { fStvEinschraenkung = aValue; }
    Tvsk6AbweichenderDurchmesser AbweichendeDurchmesser() const { return fAbweichendeDurchmesser; }
    void SetAbweichendeDurchmesser(Tvsk6AbweichenderDurchmesser aValue) { fAbweichendeDurchmesser = aValue; }
    int Filterkategorie() const { return fFilterkategorie; }
    void SetFilterkategorie(int aValue) { fFilterkategorie = quint8(aValue); }
    bool WirkungAusserhalbLieferbereich() const { return fWirkungAusserhalbLieferbereich; }
    void SetWirkungAusserhalbLieferbereich(bool aValue) { fWirkungAusserhalbLieferbereich = aValue; }
    Tvsk6Farbe Farbe() const { return fFarbe; }
    void SetFarbe(Tvsk6Farbe aValue) { fFarbe = aValue; }
    bool Verspiegelung() const { return fVerspiegelung; }
    void SetVerspiegelung(bool aValue) { fVerspiegelung = aValue; }
    bool AbweichendeDurchbiegung() const { return fAbweichendeDurchbiegung; }
    void SetAbweichendeDurchbiegung(bool aValue) { fAbweichendeDurchbiegung = aValue; }
    TVsk6Cleanschicht Clean() const { return fClean; }
    void SetClean(TVsk6Cleanschicht aValue) { fClean = aValue; }
    double UVB() const { return fUVB; }
    void SetUVB(double aValue) { fUVB = aValue; }
    double UVKante() const { return fUVKante; }
    void SetUVKante(double aValue) { fUVKante = aValue; }
    double UVA() const { return fUVA; }
    void SetUVA(double aValue) { fUVA = aValue; }
    TDateTime LieferbarBis() const { return fLieferbarBis; }
    void SetLieferbarBis(TDateTime aValue) { fLieferbarBis = aValue; }
    TDateTime LieferbarAb() const { return fLieferbarAb; }
    void SetLieferbarAb(TDateTime aValue) { fLieferbarAb = aValue; }
    bool AbweichendeAddition() const { return fAbweichendeAddition; }
    void SetAbweichendeAddition(bool aValue) { fAbweichendeAddition = aValue; }
    Tvsk6MarkeEco MarkeEco() const { return fMarkeEco; }
    void SetMarkeEco(Tvsk6MarkeEco aValue) { fMarkeEco = aValue; }
    bool Versicherung() const { return fVersicherung; }
    void SetVersicherung(bool aValue) { fVersicherung = aValue; }
    double sphVon() const { return fsphVon; }
    void SetsphVon(double aValue) { fsphVon = aValue; }
    double sphbis() const { return fsphbis; }
    void Setsphbis(double aValue) { fsphbis = aValue; }
    int DMVon() const { return fDMVon; }
    void SetDMVon(int aValue) { fDMVon = aValue; }
    int DMBis() const { return fDMBis; }
    void SetDMBis(int aValue) { fDMBis = aValue; }
    int FilterkategorieBelichtet() const { return fFilterkategorieBelichtet; }
    void SetFilterkategorieBelichtet(int aValue) { fFilterkategorieBelichtet = quint8(aValue); }
    bool Onlinebestellung() const { return fOnlinebestellung; }
    void SetOnlinebestellung(bool aValue) { fOnlinebestellung = aValue; }
    bool Kontraststeigernd() const { return fKontraststeigernd; }
    void SetKontraststeigernd(bool aValue) { fKontraststeigernd = aValue; }
    bool Polarisierend() const { return fPolarisierend; }
    void SetPolarisierend(bool aValue) { fPolarisierend = aValue; }
    bool Wellenfrontoptimierung() const { return fWellenfrontoptimierung; }
    void SetWellenfrontoptimierung(bool aValue) { fWellenfrontoptimierung = aValue; }
    Tvsk6EinzelglasbestellungOptions Einzelglasbestellung() const { return fEinzelglasbestellung; }
    void SetEinzelglasbestellung(Tvsk6EinzelglasbestellungOptions aValue) { fEinzelglasbestellung = aValue; }
    TColor EditorListenFarbe() const { return fEditorListenFarbe; }
    void SetEditorListenFarbe(TColor aValue) { fEditorListenFarbe = aValue; }
    bool Blaulichtfilter() const { return fBlaulichtfilter; }
    void SetBlaulichtfilter(bool aValue) { fBlaulichtfilter = aValue; }
    bool Branding() const { return fBranding; }
    void SetBranding(bool aValue) { fBranding = aValue; }
    const TvskxKatalogFormatVerwendung &GueltigFuerKatalogFormat() const { return fGueltigFuerKatalogFormat; }
    void SetGueltigFuerKatalogFormat(TvskxKatalogFormatVerwendungEnum aValue) { fGueltigFuerKatalogFormat = aValue; }

    // --- owned parts
    Tvsk6DataFarbListe &FarbListe() const { return *fFarbListe; }
    Tvsk6DataBeschichtungspreisListe &BeschichtungsPreisListe() const { return *fBeschichtungsPreisListe; }
    TvskXDataOptionPriceGroupMatchingListe &OptionPriceGroupMatchingListe() const {
        return *fOptionPriceGroupMatchingListe;
    }
    Tvsk6DataFormelZuweisung &FormelZuweisung() const { return *fFormelZuweisung; }
    Tvsk6DataIdList &OptionGroupIds() const { return *fOptionGroupIds; }
    Tvsk6DataOrderOptionsSf6 &OrderOptionsSf6() const { return *fOrderOptionsSf6; }
    TvskxDataOrderOptionAssignment &OrderOptionsRK7() const { return *fOrderOptionsRK7; }
    TvskxDataOrderOptionRangeAssignment &OrderOptionRanges() const { return *fOrderOptionRanges; }
    Tvsk6DataOrderOptionsSf6Rk7 &OrderOptions() const { return *fOrderOptions; }

    // --- RK7 option groups (by id)
    int OptionGroupIdCount() const { return fOptionGroupIds->Count(); }
    // Outside 0..Count-1 the range error.
    int OptionGroupIdByIndex(int aIndex) const;
    // Appended unless present.
    void AddOptionGroupId(int aId);
    void DeleteOptionGroupId(int aId) { fOptionGroupIds->IdList().removeAll(aId); }
    bool ContainsOptionGroupId(int aId) const { return fOptionGroupIds->IdList().contains(aId); }
    // The catalogue's option groups, in list order, that hold the coating.
    void OptionGroupsToList(std::vector<TvskxDataOptionGroup *> &aList) const;
    // A missing group changes nothing.
    void AddOptionGroup(const TvskxDataOptionGroup *aOptionGroup);
    void DeleteOptionGroup(const TvskxDataOptionGroup *aOptionGroup);
    // Appends designation aIndex of each of its groups.
    void OptionGroupNamesToStrings(QStringList &aStrings, int aIndex, TBezeichnungLangKurz aLangKurz) const;
    // Those names sorted without duplicates, an empty first line when asked, as text.
    QString OptionGroupNamesAsString(int aIndex, TBezeichnungLangKurz aLangKurz, bool aMitLeerstring) const;
    // The group of that designation (case ignored); an unknown name changes nothing.
    void AddOptionGroupByName(const QString &aName, int aIndex, TBezeichnungLangKurz aLangKurz);
    void DeleteOptionGroupByName(const QString &aName, int aIndex, TBezeichnungLangKurz aLangKurz);
    void AddOptionGroupByName(const QStringList &aNames, int aIndex, TBezeichnungLangKurz aLangKurz);
    void DeleteOptionGroupByName(const QStringList &aNames, int aIndex, TBezeichnungLangKurz aLangKurz);

    // --- what the price-group matchings say in SF6 terms
    bool Sf6SpHTorEgalFromOptionPriceGroupMatching() const { return fOptionPriceGroupMatchingListe->GetSf6SpHTorEgal(); }
    bool Sf6EinMehrEgalFromOptionPriceGroupMatching() const {
        return fOptionPriceGroupMatchingListe->GetSf6EinMehrEgal();
    }
    QList<TSf6Kindfamilie> Sf6KindfamilienFromOptionPriceGroupMatching() const {
        return fOptionPriceGroupMatchingListe->GetSf6Kindfamilien();
    }
    Tvsk6MaterialSet Sf6MaterialSetFromOptionPriceGroupMatching() const {
        return fOptionPriceGroupMatchingListe->GetSf6MaterialSet();
    }

    // --- special-price lenses (read from the matchings)
    // The lens codes of the matchings usable for SF6, for the address (nullptr: all).
    QStringList Sf6SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(Tvsk6DataAdresse *aAdresse) const;
    // Each code followed by CR LF.
    QString Sf6SonderpreisGlasEDVCodesAsString(Tvsk6DataAdresse *aAdresse) const;
    int Sf6SonderpreisGlasEDVCodesCount(Tvsk6DataAdresse *aAdresse) const;
    // Emptied; the long designation 1 of each lens of those codes (unknown codes skipped).
    void SonderpreisGlasNamenToStrings(Tvsk6DataAdresse *aAdresse, QStringList &aStrings) const;
    // False for an empty code; else whether it is among those codes (case ignored).
    bool HasSonderPreisGlas(Tvsk6DataAdresse *aAdresse, const QString &aGlasEdv) const;

    // --- what an SF6 import delivers
    // The lens codes of special prices: replaced by the codes of the lenses with these long designations.
    void SetSf6ImportSonderpreisGlasNamen(const QStringList &aGlasnamenSl);
    void SetSf6ImportSonderpreisGlasEdvCodes(const QStringList &aCodes) {
        fvsk6StringsSf6SonderpreisGlasEDVCodes->SetStrings(aCodes);
    }
    void AddSf6ImportSonderpreisGlasEdvCodes(const QString &aCode) { fvsk6StringsSf6SonderpreisGlasEDVCodes->Add(aCode); }
    QStringList Sf6ImportSonderpreisGlasEdvCodes() const { return fvsk6StringsSf6SonderpreisGlasEDVCodes->ToStringArray(); }
    bool Sf6ImportSpHTorEgal() const { return FSf6ImportSpHTorEgal; }
    void SetSf6ImportSpHTorEgal(bool aValue) { FSf6ImportSpHTorEgal = aValue; }
    bool Sf6ImportEinMehrEgal() const { return FSf6ImportEinMehrEgal; }
    void SetSf6ImportEinMehrEgal(bool aValue) { FSf6ImportEinMehrEgal = aValue; }
    Tvsk6MaterialSet Sf6ImportMaterialSet() const { return fSf6ImportMaterialSet; }
    void SetSf6ImportMaterialSet(Tvsk6MaterialSet aValue) { fSf6ImportMaterialSet = aValue; }
    void AddToSf6ImportMaterialSet(Tvsk6MaterialSet aValue) { fSf6ImportMaterialSet = fSf6ImportMaterialSet + aValue; }
    void AddToSf6ImportMaterialSet(Tvsk6Material aValue) { fSf6ImportMaterialSet.Include(aValue); }
    // The SF6 prices become matchings: by material and kinds, then by special-price lenses.
    // The kinds are those of the import flags; with aAlleKindfamilien also
    // every other family that the general SF6 rows of the import material set hold.
    void ReorgToRK7OptionPriceGroupMatching(bool aAlleKindfamilien = false);

    // --- custom order
    int CustomSortOrderId() const { return fCustomSortOrderId; }
    // Stores the value and renumbers the custom order of the coating list.
    void SetCustomSortOrderId(int aValue);
    // Renumbers the coatings of the list 0, 1, 2, ... by their numbers (this
    // coating before others with its number, the others' ties later coating
    // first), when the list allows it. The list's order stays.
    void DoSortCustomSortOrderId();

    // --- attribute texts: with jn the yes/no word, else the label or nothing
    QString AbweichendeAdditionStr(bool jn) const;
    QString AbweichendeDurchbiegungStr(bool jn) const;
    QString AussenTorischeGlaeserStr(bool jn) const;
    QString BeschichtungEntfernenStr(bool jn) const;
    QString BiTorischeGlaeserStr(bool jn) const;
    QString DezentrationStr(bool jn) const;
    QString KontraststeigerndStr(bool jn) const;
    QString MattierenStr(bool jn) const;
    QString OnlinebestellungStr(bool jn) const;
    QString PhototropStr(bool jn) const;
    QString PolarisierendStr(bool jn) const;
    QString PrismatischerHoehenausgleichStr(bool jn) const;
    QString UVStr(bool jn) const;
    QString VersicherungStr(bool jn) const;
    QString VerspiegelungStr(bool jn) const;
    QString WirkungAusserhalbLieferbereichStr(bool jn) const;
    QString WellenfrontOptimierungStr(bool jn) const;
    QString BlaulichtfilterStr(bool jn) const;
    QString BrandingStr(bool jn) const;
    // The display texts of the enumerations.
    QString AbweichendeDickeStr() const;
    QString AbweichendeDurchmesserStr() const;
    QString AbweichendeFormStr() const;
    QString CleanStr() const;
    QString EinzelglasbestellungStr() const;
    QString EndrandungStr() const;
    QString EntspiegelungStr() const;
    QString FarbeStr() const;
    QString HartStr() const;
    QString MarkeEcoStr() const;
    QString StvEinschraenkungStr() const;
    // The display text of GetBonusfaehig; jn has no effect.
    QString BonusfaehigStr(bool jn) const;
    // Numbers, with their unit appended when asked.
    QString DMVonStr(bool MitEinheit) const;
    QString DMbisStr(bool MitEinheit) const;
    QString SphVonStr(bool MitEinheit) const;
    QString SphbisStr(bool MitEinheit) const;
    QString UVAStr(bool MitEinheit) const;
    QString UVBStr(bool MitEinheit) const;
    QString UVKanteStr(bool MitEinheit) const;
    QString FilterkategorieStr() const { return QString::number(fFilterkategorie); }
    QString FilterkategorieBelichtetStr() const { return QString::number(fFilterkategorieBelichtet); }
    // The priced materials (display texts or short texts) joined by aSeperator.
    QString MaterialSetStr(const QString &aSeperator, bool aKuerzelVerwenden) const;
    // The date, or "sofort" / "ohne Begrenzung"; both joined by " - ".
    QString LieferbarAbStr() const;
    QString LieferbarBisStr() const;
    QString LieferbarAbBisStr() const { return LieferbarAbStr() + QStringLiteral(" - ") + LieferbarBisStr(); }

    // Sets each field whose change flag is on, directly (no setter runs).
    void AssignBulkEditData(const TvskxBeschichtungBulkEditData &aData);

    // Code 1 gets the deliverability of aSource's code 1 in every export
    // group, product group and address; nothing when the roots differ.
    void AssignLieferbarkeit(const Tvsk6DataBeschichtung &aSource) { CopyLieferbarkeit(&aSource, true, true, true); }
    // The combination rows with aSource's code 1 copied for this coating's code 1; raises for another catalogue.
    void AssignKombi(const Tvsk6DataBeschichtung &aSource);
    // The same limited to the product groups, the export groups, or the
    // addresses' own coating sets; nothing without source or root.
    void AssignProduktgruppeFromBeschichtung(const Tvsk6DataBeschichtung *aSource) {
        CopyLieferbarkeit(aSource, false, true, false);
    }
    void AssignExportgruppenFromBeschichtung(const Tvsk6DataBeschichtung *aSource) {
        CopyLieferbarkeit(aSource, true, false, false);
    }
    void AssignLieferbarFuerAdresseFromBeschichtung(const Tvsk6DataBeschichtung *aSource) {
        CopyLieferbarkeit(aSource, false, false, true);
    }

    void ClearData(bool InitData) override;
    const TVskxFieldTable &XmlFields() const override;
    // A long designation read fires the progress text of the load.
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    // "Beschichtung", code 1, a blank, long designation 1.
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

protected:
    Tvsk6DataLieferbareCodes &LieferbarkeitIn(const Tvsk6DataLieferbarkeitsGruppe &aGruppe) const override;
    Tvsk6DataLieferbareCodes &LieferbarkeitIn(const Tvsk6DataAdresse &aAdresse) const override;
    Tvsk6DataLieferbareCodes &LieferbarkeitMitExportgruppen(Tvsk6DataAdresse &aAdresse) const override;
    bool IstGlas() const override { return false; }

private:
    template <int N, int LK> friend struct TBeschBezeichnungField;
    template <Tvsk6Material M> friend struct TBeschSf4Fields;

    bool fAussenTorischeGlaeser = false;
    bool fBiTorischeGlaeser = false;
    bool fUV = false;
    bool fPhototrop = false;
    Tvsk6OptionBonusfaehig fBonusfaehig = bfNein;
    Tvsk6AbweichendeDicke fAbweichendeDicke = adiNein;
    Tvsk6AbweichendeForm fAbweichendeForm = afNein;
    bool fDezentration = false;
    TVsk6Hartschicht fHart = hasNein;
    Tvsk6Entspiegelung fEntspiegelung = etkeine;
    Tvsk6Endrandung fEndrandung = erNein;
    bool fBeschichtungEntfernen = false;
    bool fPrismatischerHoehenausgleich = false;
    bool fMattieren = false;
    Tvsk6Strasseneinschraenkung fStvEinschraenkung = stvokeineAngabe;
    Tvsk6AbweichenderDurchmesser fAbweichendeDurchmesser = aduNein;
    quint8 fFilterkategorie = 0;
    bool fWirkungAusserhalbLieferbereich = false;
    Tvsk6Farbe fFarbe = faKeine;
    bool fVerspiegelung = false;
    bool fAbweichendeDurchbiegung = false;
    TVsk6Cleanschicht fClean = clsNein;
    double fUVB = 0;
    double fUVKante = 0;
    double fUVA = 0;
    TBezeichnungData fBezeichnungCommercial;
    TBezeichnungData fGruppenBezeichnung;
    std::unique_ptr<Tvsk6DataIdList> fOptionGroupIds;
    TDateTime fLieferbarBis = 0;
    TDateTime fLieferbarAb = 0;
    std::unique_ptr<Tvsk6DataFarbListe> fFarbListe;
    bool fAbweichendeAddition = false;
    std::unique_ptr<Tvsk6DataBeschichtungspreisListe> fBeschichtungsPreisListe;
    std::unique_ptr<TvskXDataOptionPriceGroupMatchingListe> fOptionPriceGroupMatchingListe;
    std::array<QString, emTrivex + 1> fSf4Edv;
    std::array<QString, emTrivex + 1> fSf4Bezeichnung;
    Tvsk6MarkeEco fMarkeEco = mgStandard;
    bool fVersicherung = false;
    double fsphVon = -99.99;
    double fsphbis = 99.99;
    qint32 fDMVon = 0;
    qint32 fDMBis = 99;
    std::unique_ptr<Tvsk6DataFormelZuweisung> fFormelZuweisung;
    quint8 fFilterkategorieBelichtet = 0;
    qint32 fCustomSortOrderId = 0;
    bool fOnlinebestellung = false;
    QString fEDVCodeHaus;
    bool fKontraststeigernd = false;
    bool fPolarisierend = false;
    bool fWellenfrontoptimierung = false;
    Tvsk6EinzelglasbestellungOptions fEinzelglasbestellung = ebonichtmoeglich;
    TColor fEditorListenFarbe = clWhite;
    bool fBlaulichtfilter = false;
    bool fBranding = false;
    TvskxKatalogFormatVerwendung fGueltigFuerKatalogFormat;
    std::unique_ptr<Tvsk6DataOrderOptionsSf6> fOrderOptionsSf6;
    std::unique_ptr<TvskxDataOrderOptionAssignment> fOrderOptionsRK7;
    std::unique_ptr<Tvsk6DataOrderOptionsSf6Rk7> fOrderOptions;
    std::unique_ptr<TvskxDataOrderOptionRangeAssignment> fOrderOptionRanges;
    std::unique_ptr<Tvsk6DataStringDictionary> fvsk6StringsSf6SonderpreisGlasEDVCodes;
    bool FSf6ImportSpHTorEgal = true;
    bool FSf6ImportEinMehrEgal = true;
    Tvsk6MaterialSet fSf6ImportMaterialSet;
};

// Query results: coatings owned by the coating list, valid until it changes.
using Tvsk6DataBeschichtungSimpleList = std::vector<Tvsk6DataBeschichtung *>;

// Emptied; a coating without tints adds its option to the group of its
// group designation 1; a coating with tints adds one option per tint to the
// group of its long designation 1.
void asDataAccessOptions(const Tvsk6DataBeschichtungSimpleList &aList, TvskxDataAccessOptions &aResult);

// Applies the record to every coating of the list, in list order.
void AssignBulkEditData(const Tvsk6DataBeschichtungSimpleList &aList, const TvskxBeschichtungBulkEditData &aData);
// By code 1, by long designation 1 (A-Z case ignored, ascending).
void SortByCode(Tvsk6DataBeschichtungSimpleList &aList);
void SortByBezeichnung(Tvsk6DataBeschichtungSimpleList &aList);
// The list becomes the source's items in order; assigning a list to itself changes nothing.
void Assign(Tvsk6DataBeschichtungSimpleList &aList, const Tvsk6DataBeschichtungSimpleList &aSource);
// Appends, in source order, each coating not yet in the list.
void AddItems(Tvsk6DataBeschichtungSimpleList &aList, const Tvsk6DataBeschichtungSimpleList &aSource);

// The four materials a coating can be priced for, and the four coating kinds:
// selections with exactly these sets do not filter on them.
inline constexpr Tvsk6MaterialSet kVsk6AlleMaterialien{emSilikat, emKunststoff, emPolycarbonat, emTrivex};
inline constexpr Tvsk6BeschichtungsTypSet kVsk6AlleBeschichtungsTypen{btEt, btFarbe, BtSonstiges, btPrismaCylinder};

class Tvsk6DataBeschichtungsliste : public TVskxObjectList<Tvsk6DataBeschichtung> {
    JX_CLASS(Tvsk6DataBeschichtungsliste, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("DBL")
public:
    explicit Tvsk6DataBeschichtungsliste(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataBeschichtung *AddBeschichtung() { return AddNew(); }
    // A new coating as a copy of the template (without its tints) with new
    // codes and long designations of numbers 1.. (at most 10 each); the codes
    // and names must not be in use. On any failure the new coating is removed again.
    Tvsk6DataBeschichtung *AddBeschichtungMitVorlage(const Tvsk6DataBeschichtung &aVorlageBeschichtung,
                                                     const QStringList &aEdvCodesNeu, const QStringList &aBezeichnungenNeu,
                                                     TKombinationenKopieren aKombinationenKopieren,
                                                     TLieferbarkeitKopieren aLieferbarkeitKopieren);
    bool NewOptionCodeIsValid(const QString &aEdvCode, int aBezeichnungsNr) const;
    // The existence test always compares the long designation.
    bool NewOptionNameIsValid(const QString &aname, int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const;
    bool DeleteFromBeschichtungsName(const QString &aBeschichtungsName);
    void DeleteFromBeschichtungsName(const QStringList &aBeschichtungsNamen);
    void FillEdvCodeBezeichnungList(class Tvsk6EdvCodeBezeichnungList &aList) const;
    // A coating leaves every reference of the catalogue, then the list; its former index, -1 when none.
    int Remove(const TCustomVskxObject *aObject);
    // A coating code changes (an empty new code: the coating is removed):
    // the product groups, export groups and the addresses' own coating sets
    // follow; on a rename also the local price formulas' source coatings and
    // the option codes of the price-group matchings.
    void ChangeBeschEDVCodeReferences(const QString &aAltEdv, const QString &aNeuEdv);
    Tvsk6DataBeschichtung *BeschichtungsObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int IndexByObject(const TCustomVskxObject *aObject) const { return FastIndexOf(aObject); }
    // Every coating in list order.
    Tvsk6DataBeschichtungSimpleList AsArray() const;
    // The nine surcharges Z1, Z2, Z3, P1..P6: missing ones appended (with
    // the four materials as import material set, last in the custom order);
    // existing ones removed and made anew when asked.
    void CreatePrismaCylinder(bool OverrideExisting);
    static const QStringList &PrismaCylinderCodes();

    bool CustomSortOrderIdCanResort() const { return fCustomSortOrderIdCanResort; }
    void SetCustomSortOrderIdCanResort(bool aValue) { fCustomSortOrderIdCanResort = aValue; }
    void DoSortCustomSortOrderId();

    // --- look-ups (codes and names ignore the case of A-Z)
    // Trailing blanks of the code cut; nullptr for an empty code or none; a verified position cache.
    Tvsk6DataBeschichtung *BeschichtungsObjectByEdvCode(const QString &aEdvCode, int aBezeichnungsNr) const;
    // The numbers of the set in ascending order; the first hit.
    Tvsk6DataBeschichtung *BeschichtungsObjectByEdvCode(const QString &aEdvCode,
                                                        const TBezeichnungsNrSet &aBezeichnungsNrSet) const;
    // The first coating with the long designation; with a lens code of the
    // catalogue, a later one of the same designation priced for the lens's
    // material instead (the last such).
    Tvsk6DataBeschichtung *BeschichtungsObjectByName(const QString &aBezeichnung, int aBezeichnungsNr,
                                                     const QString &aGlasEdvCode) const;
    QString BeschichtungsEdvCodeByName(const QString &aBezeichnung, int aBezeichnungsNr,
                                       const QString &aGlasEdvCode) const;
    // Long designation 1 of the coating with code 1 aEdvCode.
    QString BeschichtungsNameByEdvCode(const QString &aEdvCode) const;
    // Emptied, then the coating of each code 1, in the codes' order; unknown codes skipped.
    void BeschichtungsObjectToListFromOptionCodes(Tvsk6DataBeschichtungSimpleList &aList,
                                                  const QStringList &aCodes) const;
    bool BeschichtungIsFarbe(const QString &aBeschEdv) const;
    bool BeschichtungIsET(const QString &aBeschEdv) const;
    // The same for the coating found by long designation 1.
    bool BeschichtungsNameIsFarbe(const QString &aBeschichtungsname) const;
    bool BeschichtungsNameIsET(const QString &aBeschichtungsname) const;

    // The RK7 length check of the coatings deliverable for the address (for
    // nullptr: of the coatings usable in RK7).
    void FillRk7FehlerinfoToStrings(Tvsk6DataAdresse *aAdresse, QStringList &aFehlerInfo) const;

    // --- selections and name lists
    // Emptied, then in list order every coating valid for the format, deliverable
    // at the date (above 1), priced for one of the materials and of one of
    // the kinds (the full sets do not filter), and with the search text in
    // code 1 or long designation 1 (when given).
    void BeschichtungsObjectToList(Tvsk6DataBeschichtungSimpleList &aList,
                                   TvskxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                   const Tvsk6MaterialSet &aMaterial, const Tvsk6BeschichtungsTypSet &aBeschichtungsTyp,
                                   const QString &aSuchbegriff, TDateTime aLieferdatum) const;
    // Emptied, an empty entry first when asked, then code 1 of the selected coatings.
    void AlleBeschichtungsEdvCodesToStrings(QStringList &aStrings, bool MitLeerstring = false,
                                            TvskxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum = kfRk7Sf6,
                                            const Tvsk6MaterialSet &aMaterial = kVsk6AlleMaterialien,
                                            const Tvsk6BeschichtungsTypSet &aBeschichtungsTyp = kVsk6AlleBeschichtungsTypen,
                                            TDateTime aLieferdatum = 0, const QString &aSuchbegriff = QString()) const;
    // The long designations 1 (or "<code>\t<designation>") of the selected
    // coatings, always sorted without duplicates, an empty entry when asked;
    // with aAddObjects each entry carries its coating (the first of equal entries).
    void AlleBeschichtungsnamenToStrings(TStringList &aStrings, bool MitLeerstring,
                                         TvskxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                         const Tvsk6MaterialSet &aMaterial,
                                         const Tvsk6BeschichtungsTypSet &aBeschichtungsTyp, TDateTime aLieferdatum,
                                         bool aSorted, bool aEdvCodeTabBeschichtungsname, const QString &aSuchbegriff,
                                         bool aAddObjects) const;
    // Emptied; code 1 of every coating not deliverable at the date, in list order.
    void AlleBeschichtungsEdvCodesAusserhalbLieferdatumToStrings(QStringList &aStrings, TDateTime aDatum) const;
    // Code 1 of the coatings in the custom order (ties: the later coating
    // first); only those in aEdvVorlage when given.
    void AlleBeschichtungsEdvCodesToStringsCustomOrder(QStringList &aStrings,
                                                       const QStringList *aEdvVorlage = nullptr) const;
    // The long designations 1 of the selected coatings in the custom order,
    // an empty entry first when asked.
    void AlleBeschichtungsnamenToStringsCustomOrder(QStringList &aStrings, bool MitLeerstring,
                                                    TvskxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                                    const Tvsk6MaterialSet &aMaterial,
                                                    const Tvsk6BeschichtungsTypSet &aBeschichtungsTyp,
                                                    TDateTime aLieferdatum) const;
    // Emptied; in list order code 1 of every coating whose long designation 1
    // is among the names (case ignored).
    void BeschichtungsEdvCodesFromNamen(const QStringList &aBeschichtungsnamen, QStringList &aEdvCodes) const;
    // Emptied; in list order, for every coating whose code 1 is among the
    // codes: its long designation 1, or with aFarbNamenVerwenden for a tint
    // carrier the designations 1 of its tints.
    void BeschichtungsnamenFromEdvCodes(const QStringList &aEdvCodes, QStringList &aBeschichtungsnamen,
                                        bool aFarbNamenVerwenden = false) const;
    // "<code>\t<designation>" per designation (an empty code for an unknown one).
    void BezeichnungToEdvCodeTabBezeichnung(const QStringList &aBezeichnungen,
                                            QStringList &aEdvCodeTabBezeichnungen) const;
    // Each entry's object becomes the coating with that code 1 (nullptr when none).
    void BeschichtungsObjectsToStringsVorgabe(TStringList &aStrings) const;
    // The group designations of the number, sorted, without duplicates and empty texts.
    void GruppennamenToStrings(QStringList &aStrings, int aIndex) const;

    // --- tints across all coatings (always by designation number 1)
    // The first coating (in list order) with a tint of the code answers with
    // its last such tint; nullptr for an empty code or none.
    Tvsk6DataFarbe *FarbObjectFromFarbEdv(const QString &aFarbEdv) const;
    // The tint found by the code of the first tint with the designation.
    Tvsk6DataFarbe *FarbObjectFromFarbNamen(const QString &aFarbname) const;
    QString FarbEdvCodeFromFarbnamen(const QString &aFarbname) const;
    QString FarbFarbnamenFromFarbEdvCode(const QString &aFarbEdvCode) const;
    Tvsk6DataBeschichtung *BeschichtungsObjectFromFarbEdv(const QString &aFarbEdv) const;
    QString BeschichtungsEdvFromFarbEdv(const QString &aFarbEdv) const;
    QString BeschichtungsNameFromFarbEdv(const QString &aFarbEdv) const;
    // The coating codes of all tint codes, sorted without duplicates (an
    // unknown tint code gives the empty text once).
    void BeschichtungsEdvFromFarbEdv(const QStringList &aSlFarbEdv, QStringList &aSlBeschichtungsEdv) const;
    // One designation per code / one code per name, possibly empty.
    void FarbFarbnamenFromFarbEdvCodes(const QStringList &aFarbEDVCodes, QStringList &aFarbnamen) const;
    void FarbEdvCodesFromFarbnamen(const QStringList &aFarbnamen, QStringList &aFarbEDVCodes) const;
    // Emptied; per coating code the designations (codes) 1 of all its tints.
    void FarbnamenFromBeschichtungsEDVCodes(const QStringList &aEdvCodes, QStringList &aFarbnamen) const;
    void FarbnamenFromBeschichtungsEDVCode(const QString &aEdvCode, QStringList &aFarbnamen) const;
    void FarbEDVCodesFromBeschichtungsEDVCodes(const QStringList &aEdvCodes, QStringList &aFarbEDVCodes) const;
    void FarbEDVCodesFromBeschichtungsEDVCode(const QString &aEdvCode, QStringList &aFarbEDVCodes) const;
    // The names turned into codes first; the single form takes the lines of its text.
    void FarbnamenFromBeschichtungsNamen(const QStringList &aBeschichtungsnamen, QStringList &aFarbnamen) const;
    void FarbnamenFromBeschichtungsName(const QString &aBeschichtungsName, QStringList &aFarbnamen) const;
    // The tints' designations (codes) 1 of the selected tint carriers; an
    // empty first entry when asked. aSorted has no effect.
    void AlleFarbnamenToStrings(QStringList &aStrings, bool MitLeerstring,
                                TvskxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                const Tvsk6MaterialSet &aMaterial, bool aSorted, TDateTime aLieferdatum) const;
    void AlleFarbEdvCodesToStrings(QStringList &aStrings, bool MitLeerstring,
                                   TvskxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                   const Tvsk6MaterialSet &aMaterial, TDateTime aLieferdatum) const;

    // --- order options (as for lenses)
    void FillOrderOptionsSf6ZuweisungRecList(Tvsk6DataOrderOptionsSf6ZuweisungRecData &aData) const { aData.Fill(*this); }
    void BeschichtungsObjectToListByOrderOption(Tvsk6DataBeschichtungSimpleList &aList,
                                                TvskxOrderOptionsFeldTypEnum aOrderOption) const {
        ProductsWithOrderOption(*this, aList, aOrderOption);
    }
    Tvsk6DataBeschichtungSimpleList BeschichtungsObjectToArrayByOrderOption(TvskxOrderOptionsFeldTypEnum aOrderOption) const {
        Tvsk6DataBeschichtungSimpleList list;
        BeschichtungsObjectToListByOrderOption(list, aOrderOption);
        return list;
    }

    // --- prices
    // Every coating's rows with a local price for the designation go back to the global formula.
    void ClearFixPreise(int aPreisbezeichnungsId);
    // Every coating's rows of the designation are deleted.
    void DeletePreisBezeichnung(int aPreisbezeichnungsId);
    // The coatings' formula assignments of the designation are dropped; rows
    // whose local formula reads it go back to the global formula.
    void DeletePreisbezeichnungFormelReferences(int aPreisbezeichnungsId);
    // The price of the coating with code 1 aBeschEdv for a lens; 0 without such a coating.
    double GetBeschichtungspreisMitGlasEdvValue(const QString &aBeschEdv, Tvsk6BeschichtungSphTor aSphaerischTorisch,
                                                int aPreisbezeichnungsId, const QString &aGlasEdv) const;
    // Every coating's duplicate price rows removed (a load step).
    void CheckDoppelteBeschichtungspreise();
    // After an SF6 import: the imported SF6 prices become price-group
    // matchings (nothing happens once any coating has matchings or read them);
    // aAlleKindfamilien: each coating's rows are those of the import, whose
    // lines may mix the kind families.
    void ReorgToRK7OptionPriceGroupMatching(bool aAlleKindfamilien = false);

    // --- reports of tints that share a designation / a code (emptied first; True when any)
    bool DoppelteFarbnamenFehlerVorhanden(QStringList &aProtokoll) const;
    bool DoppelteFarbEdvCodeFehlerVorhanden(QStringList &aProtokoll) const;

    // --- SF4 codes
    // The last coating with the SF4 code in any material (case ignored); nullptr for an empty code or none.
    Tvsk6DataBeschichtung *BeschichtungsObjectBySf4EdvCode(const QString &aSf4BeschEdv) const;
    // Its code 1; the SF4 code itself when there is none.
    QString BeschEdvBySf4EdvCode(const QString &aSf4BeschEdv) const;
    // Of that coating the last material with the code; emSilikat when none.
    Tvsk6Material MaterialBySf4EdvCode(const QString &aSf4BeschEdv) const;
    // Merges the coatings that share an SF4 designation into the first of
    // them, then shortens the code 1 of each coating with several SF4 codes
    // to the part they share - unless that code is empty or another coating
    // has it.
    void Sf4DoublettenZusammenfassen();

    // Frees all coatings; with InitData then the nine surcharges.
    void ClearData(bool InitData) override;
    // Any start tag turns re-sorting off; the list's end tag turns it on and renumbers once.
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    void XmlEndElement(TVskxXmlReader &aReader) override;
    // A coating read has both SF6 import flags False until its elements say otherwise.
    TCustomVskxObject *XmlAddNewItem() override;

private:
    // The tints' designations (aNamen) or codes of the selected tint carriers.
    void AlleFarbTexte(QStringList &aStrings, bool MitLeerstring,
                       TvskxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum, const Tvsk6MaterialSet &aMaterial,
                       TDateTime aLieferdatum, bool aNamen) const;

    bool fCustomSortOrderIdCanResort = true;
    mutable QHash<QString, int> fBeschEdvCache; // code -> index, a verified hint
};
