/*
 * Implements one lens of the catalogue: its codes, its links to material property, focal group and
 * lens groups, its display texts, bulk edits and XML form, and helpers for plain lists of lenses.
 * Shared data is held by id and looked up through the catalogue root at each question, so a lens
 * outside a catalogue answers little. Reading older files leaves values in SF6 and old-diameter
 * fields; ReorgMaterialEigenschaften and SFOldVersionKorrektur then turn them into a property id
 * and into smallest diameters per range. Changes to code 1 and to the custom order reach beyond
 * the lens, into the combinations and the lens list. The range list must be touched whenever the
 * main-meridian switch is written directly.
 */
#include "catalogue/model/glas.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/kombination.h"
#include "catalogue/model/produktliste.h"
#include "catalogue/model/rk7groups.h"
#include "catalogue/model/vskxbezfields.h"
#include "catalogue/model/vskxenumfields.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/gruppen.h"
#include "catalogue/pricing/lieferbereich.h"
#include "catalogue/pricing/orderoptionranges.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <algorithm>
#include <cmath>

Tvsk6DataGlas::Tvsk6DataGlas(const TVskxCreate &aCreate) : Tvsk6DataProdukt(aCreate) {
    const bool ids = aCreate.CreateObjectId();
    fLensGroupIds = NewPart<Tvsk6DataIdList>(ids);
    fLensGroupIds->SetXmlTagname(QStringLiteral("LGIDS"));
    fCombinationTreeVorgabe = NewList<Tvsk7CombinationTreeExtListe>();
    fOrderOptionsSf6 = NewPart<Tvsk6DataOrderOptionsSf6>(ids);
    fOrderOptionsRK7 = NewPart<TvskxDataOrderOptionAssignment>(ids);
    fOrderOptionRanges = NewPart<TvskxDataOrderOptionRangeAssignment>(ids);
    // The combined order options work on the three parts created just above and get their raw
    // pointers, so those parts must exist first and must not be replaced while fOrderOptions is in
    // use.
    fOrderOptions =
        std::make_unique<Tvsk6DataOrderOptionsSf6Rk7>(fOrderOptionsSf6.get(), fOrderOptionsRK7.get(), fOrderOptionRanges.get());
    fWirkungsListe = NewList<Tvsk6DataGlasWirkungsListe>();
    fLensRangeListRk7 = NewList<Tvsk7DataLensRangeList>();
    fGlasGeometrieListeSf6 = NewList<Tvsk6DataGlasGeometrieListe>();
    fGlasPreisListe = NewList<Tvsk6DataGlasPreisListe>();
    fGlasBasiskurvenListe = NewList<Tvsk6DataGlasBasiskurvenListe>();
    FPreisgruppen = NewPart<Tvsk6DataPreisgruppen>(ids);
    CreateInfo(ids);
    fFormelZuweisung = NewPart<Tvsk6DataFormelZuweisung>(ids);
    // Created last for the same reason: it takes raw pointers to the SF6 and the RK7 range list.
    // Replacing either list object would leave it with a dangling pointer, so refill the lists
    // instead.
    fLensRangeProcs = std::make_unique<TvskxLensRangeProcs>(fWirkungsListe.get(), fLensRangeListRk7.get());
}

Tvsk6DataGlas::~Tvsk6DataGlas() = default;

// The result is nullptr when the lens has no parent or hangs on something other than a lens list.
// The custom-order functions below depend on this test.
Tvsk6DataGlasliste *Tvsk6DataGlas::ParentGlasliste() const { return jx_cast<Tvsk6DataGlasliste>(Parent()); }

// The list belongs to the root and is shared by the lenses of the catalogue; without a root there
// is none, and the caller has to cope with nullptr.
Tvsk6DataLieferbereichsbezeichnungsliste *Tvsk6DataGlas::LieferbereichsListe() const {
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? &root->LieferbereichsListe() : nullptr;
}

// ---------------------------------------------------------------- codes and designations

void Tvsk6DataGlas::SetEdvCode(int aIndex, const QString &NeuEdv) {
    if (!BezeichnungsNrIsValid(aIndex)) return;
    // A copy, since the field is overwritten at the end while the old code is still needed for the
    // renaming.
    const QString alt = fEDVCode.Value[aIndex];
    // Code 1 is what the combinations and other lenses refer to, so both are moved to the new code
    // before it is stored. Changing "A1" to "B1" renames them, while "a1" to "A1" does not, as the
    // comparison ignores case. A lens that had no code 1 yet, or that has no root, just stores the
    // value.
    if (aIndex == 1 && !alt.isEmpty() && !SameTextAscii(alt, NeuEdv))
        if (Tvsk6Dataobject *root = Rootvsk6Dataobject()) {
            root->KombinationsListe().ChangeGlasEDVCode(alt, NeuEdv);
            root->Glasliste().ChangeGlasEDVCodeReferences(alt, NeuEdv);
        }
    fEDVCode.Value[aIndex] = NeuEdv;
}

QString Tvsk6DataGlas::GetBezeichnungCommercial(int aIndex) const {
    return BezeichnungsNrIsValid(aIndex) ? fBezeichnungCommercial.Value[aIndex] : QString();
}

void Tvsk6DataGlas::SetBezeichnungCommercial(int aIndex, const QString &Value) {
    if (BezeichnungsNrIsValid(aIndex)) fBezeichnungCommercial.Value[aIndex] = Value;
}

// ---------------------------------------------------------------- material property and focal group

TvskxDataMaterialEigenschaft *Tvsk6DataGlas::MaterialEigenschaftOrNil() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Ids start above 0, so 0 stands for a lens without material property and the list is not
    // searched. This variant stays quiet without a root, which is why the XML writers use it;
    // MaterialEigenschaft() checks the root first.
    if (!root || fMaterialEigenschaftId <= 0) return nullptr;
    return root->MaterialEigenschaftliste().MaterialEigenschaftObjectById(fMaterialEigenschaftId);
}

// The counterpart for the focal group: no root or no positive id gives nullptr without a
// complaint.
TvskxDataFocalGroup *Tvsk6DataGlas::FocalGroupOrNil() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root || fFocalGroupId <= 0) return nullptr;
    return root->FocalGroupList().FocalGroupObjectById(fFocalGroupId);
}

// Two different cases are kept apart here: a missing root goes to CheckNotNil as an error of the
// caller, while a lens that has a root but no property is normal and gives nullptr.
TvskxDataMaterialEigenschaft *Tvsk6DataGlas::MaterialEigenschaft() const {
    CheckNotNil(Rootvsk6Dataobject(), QStringLiteral("Tvsk6DataGlas.GetMaterialEigenschaft"),
                QStringLiteral("Rootvsk6Dataobject"));
    return MaterialEigenschaftOrNil();
}

// Keeps the id and not the pointer, so the property must belong to the same catalogue as the lens;
// the id is looked up in that catalogue's list later. A nullptr removes the link.
void Tvsk6DataGlas::SetMaterialEigenschaft(const TvskxDataMaterialEigenschaft *aValue) {
    fMaterialEigenschaftId = aValue ? aValue->Id() : 0;
}

QString Tvsk6DataGlas::MaterialEigenschaftBezeichnung() const {
    const TvskxDataMaterialEigenschaft *m = MaterialEigenschaft();
    return m ? m->Bezeichnung() : QString();
}

void Tvsk6DataGlas::SetMaterialEigenschaftBezeichnung(const QString &aValue) {
    CheckNotNil(Rootvsk6Dataobject(), QStringLiteral("Tvsk6DataGlas.SetMaterialEigenschaftBezeichnung"),
                QStringLiteral("Rootvsk6Dataobject"));
    fMaterialEigenschaftId = Rootvsk6Dataobject()->MaterialEigenschaftliste().MaterialEigenschaftIdByName(aValue);
}

// A lens without property counts as emSilikat, the same fallback that the "MAT" element writes.
// The index, Abbe number and density below fall back to 0 instead, so a 0 there means that no
// property is linked.
Tvsk6Material Tvsk6DataGlas::Material() const {
    const TvskxDataMaterialEigenschaft *m = MaterialEigenschaft();
    return m ? m->Material() : emSilikat;
}

double Tvsk6DataGlas::BrechungsIndex() const {
    const TvskxDataMaterialEigenschaft *m = MaterialEigenschaft();
    return m ? m->opticalIndex() : 0;
}

double Tvsk6DataGlas::abbe() const {
    const TvskxDataMaterialEigenschaft *m = MaterialEigenschaft();
    return m ? m->abbe() : 0;
}

double Tvsk6DataGlas::Dichte() const {
    const TvskxDataMaterialEigenschaft *m = MaterialEigenschaft();
    return m ? m->specificWeight() : 0;
}

void Tvsk6DataGlas::ReorgMaterialEigenschaften() {
    // An existing link wins over the SF6 values, which makes repeated calls harmless.
    if (fMaterialEigenschaftId > 0) return;
    CheckNotNil(Rootvsk6Dataobject(), QStringLiteral("Tvsk6DataGlas.ReorgMaterialEigenschaften"),
                QStringLiteral("Rootvsk6Dataobject"));
    // The four values were read from "MAT", "BR", "AB" and "DI" or set by SetSf6MaterialStr. The
    // property list has to be filled before this call, and the result is used without a test, so
    // the lookup with its last argument true must deliver an object.
    const TvskxDataMaterialEigenschaft *m = Rootvsk6Dataobject()->MaterialEigenschaftliste().MaterialEigenschaftObjectByData(
        fSf6Material, fSf6Brechungsindex, fSf6abbe, fSf6Dichte, true);
    fMaterialEigenschaftId = m->Id();
}

TvskxDataFocalGroup *Tvsk6DataGlas::FocalGroup() const {
    CheckNotNil(Rootvsk6Dataobject(), QStringLiteral("Tvsk6DataGlas.GetFocalGroup"), QStringLiteral("Rootvsk6Dataobject"));
    return FocalGroupOrNil();
}

void Tvsk6DataGlas::SetFocalGroup(const TvskxDataFocalGroup *aValue) { fFocalGroupId = aValue ? aValue->Id() : 0; }

QString Tvsk6DataGlas::GetFocalGroupBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz) const {
    const TvskxDataFocalGroup *group = FocalGroup();
    return group ? group->GetBezeichnung(aIndex, aLangKurz) : QString();
}

void Tvsk6DataGlas::SetFocalGroupBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz, const QString &Value) {
    CheckNotNil(Rootvsk6Dataobject(), QStringLiteral("Tvsk6DataGlas.SetFocalGroupBezeichnung"),
                QStringLiteral("Rootvsk6Dataobject"));
    // The name is resolved to an object first and then stored as its id. When the lookup returns
    // nullptr, SetFocalGroup stores 0, so the previous group is lost and not kept.
    SetFocalGroup(Rootvsk6Dataobject()->FocalGroupList().FocalGroupObjectByName(Value, aIndex, aLangKurz));
}

// A lens without focal group counts as emEinstaerken, as in the "EM" element.
// BeschichtungsEinMehrstaerken and the text function inherit this fallback.
Tvsk6Einmehrstaerken Tvsk6DataGlas::EinMehrstaerken() const {
    const TvskxDataFocalGroup *group = FocalGroup();
    return group ? group->FocalType() : emEinstaerken;
}

void Tvsk6DataGlas::SetFocalGroupFromEinmehrstaerkenForImportUsage(Tvsk6Einmehrstaerken aEinMehrstaerken) {
    // A group that is already set stays, whatever kind is passed. Otherwise the first group of the
    // kind in list order is taken: with groups 1007 and 1012 both of the wanted kind and 1007
    // listed first, the lens gets 1007. The group list must therefore be loaded before, and its
    // order decides the result.
    if (fFocalGroupId != 0) return;
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const TvskxDataFocalGroupList &groups = root->FocalGroupList();
    for (int i = 0; i < groups.Count(); ++i)
        if (groups.Items(i)->FocalType() == aEinMehrstaerken) {
            fFocalGroupId = groups.Items(i)->Id();
            return;
        }
    fFocalGroupId = 0;
}

bool Tvsk6DataGlas::ContainsMaterialAndEinMehrStaerken(const Tvsk6MaterialSet &aMaterial,
                                                       const Tvsk6EinmehrstaerkenSet &aEinMehrstaerken) const {
    // emegal in the material set lets every material pass, and Material() is then not asked. The
    // focal kinds have no such wildcard: an empty aEinMehrstaerken matches no lens.
    return (aMaterial.Contains(emegal) || aMaterial.Contains(Material())) && aEinMehrstaerken.Contains(EinMehrstaerken());
}

bool Tvsk6DataGlas::IsBrechnungsIndexOrValueIsZero(double aValue) const {
    // A value of 0 works as "no restriction", so a filter can pass an unset index and match any
    // lens. Other values are compared with TightSame and not with ==, as the index is a
    // floating-point number.
    return doubZero(aValue) || TightSame(aValue, BrechungsIndex());
}

Tvsk6BeschichtungEinMehr Tvsk6DataGlas::BeschichtungsEinMehrstaerken() const {
    return vsk6BeschichtungEinMehrFromEinmehrstaerken(EinMehrstaerken());
}

// ---------------------------------------------------------------- lens groups

int Tvsk6DataGlas::LensgroupIdByIndex(int aIndex) const {
    // With no groups the upper bound is -1, so index 0 is out of range as well.
    CheckIndexRange(aIndex, 0, LensGroupIdCount() - 1, QStringLiteral("Tvsk6DataGlas.LensgroupIdByIndex"));
    return fLensGroupIds->IdList()[aIndex];
}

void Tvsk6DataGlas::AddLensGroupId(int aId) {
    // Keeps the id list free of duplicates, so adding the same group twice, by id, by object or by
    // name, has no further effect.
    if (!ContainsLensGroupId(aId)) fLensGroupIds->IdList().append(aId);
}

void Tvsk6DataGlas::DeleteLensGroupId(int aId) { fLensGroupIds->IdList().removeAll(aId); }

void Tvsk6DataGlas::AddLensGroup(const TvskxDataLensGroup *aLensGroup) {
    if (aLensGroup) AddLensGroupId(aLensGroup->Id());
}

void Tvsk6DataGlas::DeleteLensGroup(const TvskxDataLensGroup *aLensGroup) {
    if (aLensGroup) DeleteLensGroupId(aLensGroup->Id());
}

void Tvsk6DataGlas::AddLensGroupByName(const QString &aLensGroupName, int aIndex, TBezeichnungLangKurz aLangKurz) {
    // The name is looked up in the catalogue's lens group list. A name that finds no group gives
    // nullptr, which AddLensGroup ignores; no group is created here and the caller is not told.
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        AddLensGroup(root->LensGroupList().LensGroupObjectByName(aLensGroupName, aIndex, aLangKurz));
}

void Tvsk6DataGlas::DeleteLensGroupByName(const QString &aLensGroupName, int aIndex, TBezeichnungLangKurz aLangKurz) {
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        DeleteLensGroup(root->LensGroupList().LensGroupObjectByName(aLensGroupName, aIndex, aLangKurz));
}

void Tvsk6DataGlas::AddLensGroupsByName(const QStringList &aLensGroupNames, int aIndex, TBezeichnungLangKurz aLangKurz) {
    for (const QString &name : aLensGroupNames) AddLensGroupByName(name, aIndex, aLangKurz);
}

void Tvsk6DataGlas::DeleteLensGroupsByName(const QStringList &aLensGroupNames, int aIndex,
                                           TBezeichnungLangKurz aLangKurz) {
    for (const QString &name : aLensGroupNames) DeleteLensGroupByName(name, aIndex, aLangKurz);
}

void Tvsk6DataGlas::LensGroupsToList(TvskxDataLensGroupSimpleList &aList) const {
    aList.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const TvskxDataLensGroupList &groups = root->LensGroupList();
    // Walks the catalogue's groups and not the lens's ids. The result therefore follows the
    // catalogue's order, and an id whose group no longer exists drops out silently. With ids 5, 3,
    // 9 and catalogue groups 3, 4, 5 the result is 3, 5.
    for (int i = 0; i < groups.Count(); ++i)
        if (ContainsLensGroupId(groups.Items(i)->Id())) aList.push_back(groups.Items(i));
}

void Tvsk6DataGlas::LensGroupNamesToStrings(QStringList &aStrings, int aIndex, TBezeichnungLangKurz aLangKurz) const {
    TvskxDataLensGroupSimpleList groups;
    LensGroupsToList(groups);
    // Appends without emptying aStrings, so names of several lenses can be collected in one list.
    // Repeated names stay; LensGroupNamesAsString removes them.
    for (const TvskxDataLensGroup *group : groups) aStrings.append(group->GetBezeichnung(aIndex, aLangKurz));
}

QString Tvsk6DataGlas::LensGroupNamesAsString(int aIndex, TBezeichnungLangKurz aLangKurz, bool aMitLeerstring) const {
    QStringList names;
    LensGroupNamesToStrings(names, aIndex, aLangKurz);
    names = SortedNoDup(names);
    // An empty name would sort to the front, so looking at the first entry is enough to avoid a
    // second empty line. The groups "B", "A", "B" become "A", "B", and with aMitLeerstring an
    // empty line, "A", "B". The empty list is tested first because front() needs an element.
    if (aMitLeerstring && (names.isEmpty() || !names.front().isEmpty())) names.prepend(QString());
    return LinesToText(names);
}

// ---------------------------------------------------------------- deliverability

bool Tvsk6DataGlas::Lieferbar(TDateTime aDatum) const {
    return vsk6IstLieferbarAmDatum(aDatum, fLieferbarAb, fLieferbarBis);
}

bool Tvsk6DataGlas::IsLagerGlas() const {
    // One stock range makes the whole lens a stock lens; a lens without ranges is none.
    // IsDfueBestellbar follows the same rule for online ordering.
    for (int i = 0; i < fWirkungsListe->Count(); ++i)
        if (fWirkungsListe->Items(i)->Lagerglas()) return true;
    return false;
}

bool Tvsk6DataGlas::IsDfueBestellbar() const {
    for (int i = 0; i < fWirkungsListe->Count(); ++i)
        if (fWirkungsListe->Items(i)->Onlinebestellung()) return true;
    return false;
}

bool Tvsk6DataGlas::DezentrationsAufschlagOK(int aMM) const {
    for (int i = 0; i < fWirkungsListe->Count(); ++i) {
        const Tvsk6Durchmesser &dm = fWirkungsListe->Items(i)->DM();
        // The allowance must be exactly the difference of the two diameters in at least one range.
        // A range 65/70 accepts 5 but not 4. A range without second diameter, such as 65/0, stands
        // for no allowance and accepts 0.
        if ((dm.fdm2 > 0 && dm.fdm2 - dm.fdm1 == aMM) || (aMM == 0 && dm.fdm2 == 0)) return true;
    }
    return false;
}

QString Tvsk6DataGlas::KleinsterMoeglicherDurchesserStr(bool MitEinheit) const {
    return QString::number(KleinsterMoeglicherDurchesser()) + vsk6EinheitStr(MitEinheit, 1);
}


// ---------------------------------------------------------------- availability

Tvsk6DataLieferbareCodes &Tvsk6DataGlas::LieferbarkeitIn(const Tvsk6DataLieferbarkeitsGruppe &aGruppe) const {
    // This function and the two below return a non-const reference and no copy, so what a caller
    // changes through it is changed at the source. For an address there are two choices, the codes
    // updated with the export groups and the local ones; the first needs a modifiable address.
    return aGruppe.LieferbareGlaeser();
}

Tvsk6DataLieferbareCodes &Tvsk6DataGlas::LieferbarkeitMitExportgruppen(Tvsk6DataAdresse &aAdresse) const {
    return aAdresse.LieferbareGlaeserMitExportgruppenUpdate();
}

Tvsk6DataLieferbareCodes &Tvsk6DataGlas::LieferbarkeitIn(const Tvsk6DataAdresse &aAdresse) const {
    return aAdresse.LieferbareGlaeserLokal();
}

// ---------------------------------------------------------------- custom order

void Tvsk6DataGlas::SetCustomSortOrderId(int aValue) {
    // The wish is stored first because the renumbering works from the numbers in the lenses. It
    // may then give this lens another number, so read the value again afterwards.
    fCustomSortOrderId = aValue;
    DoSortCustomSortOrderId();
}

void Tvsk6DataGlas::DoSortCustomSortOrderId() {
    Tvsk6DataGlasliste *liste = ParentGlasliste();
    // Outside a lens list, or while the list does not permit resorting, the number is merely
    // stored and the order stays as it is.
    if (!liste || !liste->CustomSortOrderIdCanResort()) return;
    // The callback writes the field directly. Going through SetCustomSortOrderId would start
    // another renumbering for each number assigned and never come to an end.
    VskxRenumberCustomOrder(*liste, this, [](Tvsk6DataGlas &aGlas, int aNr) { aGlas.fCustomSortOrderId = aNr; });
    DoSortCustomSortOrderIdOptimized(nullptr);
}

void Tvsk6DataGlas::DoSortCustomSortOrderIdOptimized(Tvsk6DataAdresse *aAdresse) {
    Tvsk6DataGlasliste *liste = ParentGlasliste();
    // Here a missing list is an error, whereas DoSortCustomSortOrderId returns quietly; that
    // function has tested the list before it calls this one.
    if (!liste) throw Exception(QStringLiteral("Tvsk6DataGlas.DoSortCustomSortOrderIdOptimized -> ParentGlasliste = NIL"));
    liste->DoSortCustomSortOrderIdOptimized(aAdresse);
}

// ---------------------------------------------------------------- attribute texts

QString Tvsk6DataGlas::AbweichendeDickeStr(bool jn) const {
    // The flag texts from here on share one pattern: the field, the caller's jn and a caption go
    // to BoolAttributeStr, which decides the form of the text. A new flag needs its own function
    // here.
    return BoolAttributeStr(fAbweichendeDicke, jn, LanguageText(vsk6Lng000_AbweichendeDicke));
}
QString Tvsk6DataGlas::AusgleichStr(bool jn) const {
    return BoolAttributeStr(fAusgleich, jn, LanguageText(vsk6Lng000_AusgleichsglasVerfuegbar));
}
QString Tvsk6DataGlas::HauptschnittInklAddStr(bool jn) const {
    return BoolAttributeStr(fHauptschnittInklAdd, jn, QStringLiteral("Hauptschnitt inkl. Add."));
}
QString Tvsk6DataGlas::KontraststeigerndStr(bool jn) const {
    return BoolAttributeStr(fKontraststeigernd, jn, LanguageText(vsk6Lng000_Kontraststeigernd));
}
QString Tvsk6DataGlas::LentiGlasStr(bool jn) const {
    return BoolAttributeStr(fLentiGlas, jn, LanguageText(vsk6Lng000_LentiGlas));
}
QString Tvsk6DataGlas::MDMStr(bool jn) const { return BoolAttributeStr(fMDM, jn, LanguageText(vsk6Lng000_MDM)); }
QString Tvsk6DataGlas::PhototropStr(bool jn) const {
    return BoolAttributeStr(fPhototrop, jn, LanguageText(vsk6Lng000_Phototrop));
}
QString Tvsk6DataGlas::PolarisierendStr(bool jn) const {
    return BoolAttributeStr(fPolarisierend, jn, LanguageText(vsk6Lng000_Polarisierend));
}
QString Tvsk6DataGlas::PrismaInklStr(bool jn) const {
    return BoolAttributeStr(fPrismaInkl, jn, LanguageText(vsk6Lng000_PrismaInkl));
}
QString Tvsk6DataGlas::UVStr(bool jn) const { return BoolAttributeStr(fUV, jn, LanguageText(vsk6Lng000_UV)); }
QString Tvsk6DataGlas::ErweiterteGarantieStr(bool jn) const {
    return BoolAttributeStr(fErweiterteGarantie, jn, LanguageText(vsk6Lng000_ErweiterteGarantie));
}
QString Tvsk6DataGlas::TravelerServiceStr(bool jn) const {
    return BoolAttributeStr(fTravelerService, jn, LanguageText(vsk6Lng000_TravelerService));
}
QString Tvsk6DataGlas::VersicherungStr(bool jn) const {
    return BoolAttributeStr(fVersicherung, jn, QStringLiteral("Vericherung inkl."));
}
QString Tvsk6DataGlas::VerspiegeltStr(bool jn) const {
    return BoolAttributeStr(fVerspiegelt, jn, LanguageText(vsk6Lng000_Verspiegeltinkl));
}
QString Tvsk6DataGlas::AsphaerischStr() const { return vsk6AsphaerischNameFromTyp(fAsphaerisch); }
QString Tvsk6DataGlas::CleanStr() const { return vsk6CleanschichtNameFromTyp(fClean); }
QString Tvsk6DataGlas::EinMehrstaerkenStr() const { return vsk6EinmehrstaerkenNameFromTyp(EinMehrstaerken()); }
QString Tvsk6DataGlas::EinzelglasbestellungStr() const { return vsk6EinzelglasbestellungNameFromTyp(fEinzelglasbestellung); }
QString Tvsk6DataGlas::OfficeGlasAddDegStr() const { return vsk6OfficeGlasAddDegNameFromTyp(fOfficeGlasAddDeg); }
QString Tvsk6DataGlas::EntspiegelungStr() const { return vsk6EntspiegelungNameFromTyp(fEntspiegelung); }
QString Tvsk6DataGlas::FarbeStr() const { return vsk6FarbeNameFromTyp(fFarbe); }
QString Tvsk6DataGlas::HartStr() const { return vsk6HartschichtNameFromTyp(fHart); }
QString Tvsk6DataGlas::AbweichendeDMStr() const { return vsk6AbweichendeDMNameFromTyp(fAbweichendeDM); }
QString Tvsk6DataGlas::MarkeEcoStr() const { return vsk6MarkeEcoNameFromTyp(fMarkeEco); }
// Shows the material of the linked property and not fSf6Material. A value entered through
// SetSf6MaterialStr does not appear here until a property has been linked. The focal kind, index,
// Abbe number and density texts likewise come from the linked objects.
QString Tvsk6DataGlas::MaterialStr() const { return vsk6MaterialNameFromTyp(Material()); }
QString Tvsk6DataGlas::StvEinschraenkungStr() const { return vsk6StrasseneinschraenkungNameFromTyp(fStvEinschraenkung); }
QString Tvsk6DataGlas::abbeStr(int n) const { return FloatToStrDecimals(n, false, false, abbe()); }
QString Tvsk6DataGlas::BrechungsindexStr(int n) const { return FloatToStrDecimals(n, false, false, BrechungsIndex()); }
QString Tvsk6DataGlas::DichteStr(bool MitEinheit, int n) const {
    return FloatToStrDecimals(n, false, false, Dichte()) + (MitEinheit ? QStringLiteral("g/cm³") : QString());
}
QString Tvsk6DataGlas::UVAStr(bool MitEinheit, int n) const {
    return FloatToStrDecimals(n, false, false, fUVA) + vsk6EinheitStr(MitEinheit, 3);
}
QString Tvsk6DataGlas::UVBStr(bool MitEinheit, int n) const {
    return FloatToStrDecimals(n, false, false, fUVB) + vsk6EinheitStr(MitEinheit, 3);
}
QString Tvsk6DataGlas::UVKanteStr(bool MitEinheit) const { return VskxNanometerStr(fUVKante, MitEinheit); }
QString Tvsk6DataGlas::AusgleichKonditionBeschStr(bool MitEinheit) const {
    return QString::number(fAusgleichKonditionBesch) + vsk6EinheitStr(MitEinheit, 3);
}
QString Tvsk6DataGlas::AusgleichKonditionGlasStr(bool MitEinheit) const {
    return QString::number(fAusgleichKonditionGlas) + vsk6EinheitStr(MitEinheit, 3);
}
QString Tvsk6DataGlas::FilterkategorieStr() const { return QString::number(fFilterkategorie); }
QString Tvsk6DataGlas::FilterkategorieBelichtetStr() const { return QString::number(fFilterkategorieBelichtet); }
QString Tvsk6DataGlas::LieferbarAbStr() const { return VskxLieferbarAbStr(fLieferbarAb); }
QString Tvsk6DataGlas::LieferbarBisStr() const { return VskxLieferbarBisStr(fLieferbarBis); }
QString Tvsk6DataGlas::LieferbarAbBisStr() const { return LieferbarAbStr() + QStringLiteral(" - ") + LieferbarBisStr(); }

namespace {
template <class E>
bool SetEnumFromDisplayText(const QString &aValue, bool aResultIfEmptyString, bool aSetDefaultValueIfEmpty,
                            E aDefaultValue, E &aField) {
    // Blanks are trimmed for this test alone; the name lookup below gets the text as it came in.
    // For blank input the result is the caller's choice and does not tell whether the field
    // changed: with aSetDefaultValueIfEmpty true and aResultIfEmptyString false the default is
    // stored and false returned.
    if (TrimBlanks(aValue).isEmpty()) {
        if (aSetDefaultValueIfEmpty) aField = aDefaultValue;
        return aResultIfEmptyString;
    }
    // An unknown name leaves the field untouched. The test has to come before TypFromName, so that
    // a mistyped text is reported to the caller and not stored as some value.
    if (!Vsk6EnumTable<E>().NameIsValid(aValue)) return false;
    aField = Vsk6EnumTable<E>().TypFromName(aValue);
    return true;
}
} // namespace

bool Tvsk6DataGlas::SetAsphaerischStr(const QString &aValue, bool aResultIfEmptyString, bool aSetDefaultValueIfEmpty,
                                      TVsk6Asphaerisch aDefaultValue) {
    return SetEnumFromDisplayText(aValue, aResultIfEmptyString, aSetDefaultValueIfEmpty, aDefaultValue, fAsphaerisch);
}

bool Tvsk6DataGlas::SetEinzelglasbestellungStr(const QString &aValue, bool aResultIfEmptyString,
                                               bool aSetDefaultValueIfEmpty, Tvsk6Einzelglasbestellung aDefaultValue) {
    return SetEnumFromDisplayText(aValue, aResultIfEmptyString, aSetDefaultValueIfEmpty, aDefaultValue,
                                  fEinzelglasbestellung);
}

bool Tvsk6DataGlas::SetSf6MaterialStr(const QString &aValue, bool aResultIfEmptyString, bool aSetDefaultValueIfEmpty,
                                      Tvsk6Material aDefaultValue) {
    // Sets the SF6 value, which is the input of ReorgMaterialEigenschaften; a property that is
    // already linked keeps deciding what Material() returns.
    return SetEnumFromDisplayText(aValue, aResultIfEmptyString, aSetDefaultValueIfEmpty, aDefaultValue, fSf6Material);
}

QString Tvsk6DataGlas::BlaulichtfilterInklStr(bool jn) const {
    return BoolAttributeStr(fBlaulichtfilterInkl, jn, LanguageText(vsk6Lng000_BlaulichtfilterInkl));
}

void Tvsk6DataGlas::AssignSf6Ranges(const Tvsk6DataGlas &aSource, bool aKeepExisting) {
    // Covers the SF6 ranges alone; the RK7 range list of the lens is left as it is.
    fWirkungsListe->Assign(*aSource.fWirkungsListe, aKeepExisting);
}

// ---------------------------------------------------------------- bulk edit

void Tvsk6DataGlas::AssignBulkEditData(const TvskxGlasBulkEditData &aData) {
    // Each entry carries its value and a DoChange mark, so an unmarked one leaves the lens as it
    // was, even if its value differs. The parameters are generic because the fields have many
    // types. A new bulk field needs a line below, or it is ignored without notice.
    const auto apply = [](const auto &aField, auto &aTarget) {
        if (aField.DoChange) aTarget = aField.Value;
    };
    if (aData.GueltigFuerKatalogFormat.DoChange) fGueltigFuerKatalogFormat = aData.GueltigFuerKatalogFormat.Value;
    apply(aData.LieferbarAb, fLieferbarAb);
    apply(aData.LieferbarBis, fLieferbarBis);
    apply(aData.EditorListenFarbe, fEditorListenFarbe);
    apply(aData.MaterialEigenschaftId, fMaterialEigenschaftId);
    // The id goes through the setter and not through apply, so whatever the setter does beyond
    // storing also happens in a bulk edit.
    if (aData.FocalGroupId.DoChange) SetFocalGroupId(aData.FocalGroupId.Value);
    apply(aData.MarkeEco, fMarkeEco);
    apply(aData.Asphaerisch, fAsphaerisch);
    apply(aData.LentiGlas, fLentiGlas);
    apply(aData.Einzelglasbestellung, fEinzelglasbestellung);
    // Also by setter: the ranges depend on this switch. Where the field is written directly, as in
    // ClearData and in reading XML, fWirkungsListe->Touch() has to follow.
    if (aData.HauptschnittInklAdd.DoChange) SetHauptschnittInklAdd(aData.HauptschnittInklAdd.Value);
    apply(aData.Entspiegelung, fEntspiegelung);
    apply(aData.Farbe, fFarbe);
    apply(aData.Phototrop, fPhototrop);
    apply(aData.Filterkategorie, fFilterkategorie);
    apply(aData.FilterkategorieBelichtet, fFilterkategorieBelichtet);
    apply(aData.UVKante, fUVKante);
    apply(aData.UVB, fUVB);
    apply(aData.UVA, fUVA);
    apply(aData.StvEinschraenkung, fStvEinschraenkung);
    apply(aData.AbweichendeDM, fAbweichendeDM);
    apply(aData.OfficeGlasAddDeg, fOfficeGlasAddDeg);
    apply(aData.Ausgleich, fAusgleich);
    apply(aData.AusgleichKonditionBesch, fAusgleichKonditionBesch);
    apply(aData.AusgleichKonditionGlas, fAusgleichKonditionGlas);
    apply(aData.UV, fUV);
    apply(aData.Verspiegelt, fVerspiegelt);
    apply(aData.AbweichendeDicke, fAbweichendeDicke);
    apply(aData.MDM, fMDM);
    apply(aData.Versicherung, fVersicherung);
    apply(aData.PrismaInkl, fPrismaInkl);
    apply(aData.ErweiterteGarantie, fErweiterteGarantie);
    apply(aData.TravelerService, fTravelerService);
    apply(aData.Polarisierend, fPolarisierend);
    apply(aData.Kontraststeigernd, fKontraststeigernd);
    apply(aData.WellenfrontOptimierungInkl, fWellenfrontOptimierungInkl);
    apply(aData.BlaulichtfilterInkl, fBlaulichtfilterInkl);
    apply(aData.Clean, fClean);
    apply(aData.Hart, fHart);
}

// ---------------------------------------------------------------- persistence

void Tvsk6DataGlas::ClearData(bool InitData) {
    // The base goes first, so that the lens defaults set below are the ones that remain.
    Tvsk6DataProdukt::ClearData(InitData);
    fGueltigFuerKatalogFormat = kfRk7Sf6;
    fBezeichnungCommercial.Clear();
    fEDVCodeHaus.clear();
    fMaterialEigenschaftId = 0;
    fSf6abbe = fSf6Brechungsindex = fSf6Dichte = 0;
    fSf6Material = emSilikat;
    fAsphaerisch = aspSphaerisch;
    fMarkeEco = mgStandard;
    fLentiGlas = fAusgleich = false;
    fLieferbarAb = fLieferbarBis = 0;
    fUVKante = fUVB = fUVA = 0;
    fEinzelglasbestellung = ebnichtmoeglich;
    fFilterkategorie = fFilterkategorieBelichtet = 0;
    fStvEinschraenkung = stvokeineAngabe;
    fUV = fMDM = false;
    fEntspiegelung = etkeine;
    fHart = hasNein;
    fVerspiegelt = fAbweichendeDicke = false;
    fFarbe = faKeine;
    fClean = clsNein;
    fPhototrop = false;
    fAbweichendeDM = admNein;
    fGlasGeometrieListeSf6->ClearData(InitData);
    fWirkungsListe->ClearData(InitData);
    fGlasBasiskurvenListe->ClearData(InitData);
    fGlasPreisListe->ClearData(InitData);
    FPreisgruppen->ClearData(InitData);
    // Both start at 100 and not at 0, unlike the other numbers here. A lens read without "AGKG"
    // and "AGKB" therefore keeps whatever was set before, which is 100 after a clear.
    fAusgleichKonditionBesch = fAusgleichKonditionGlas = 100;
    fVersicherung = fPrismaInkl = false;
    fFormelZuweisung->ClearData(InitData);
    fErweiterteGarantie = fTravelerService = false;
    fEditorDurchmesserAusrichtung = 0;
    fCustomSortOrderId = 0;
    fOldFieldKleinsterDurchesserAbstufung = fOldFieldKleinsterMoeglicherDurchesser = 0;
    fOfficeGlasAddDeg = gadKeineAngabeNotwendig;
    fKontraststeigernd = fPolarisierend = fHauptschnittInklAdd = false;
    fWellenfrontOptimierungInkl = fBlaulichtfilterInkl = false;
    // Comes after the main-meridian switch has been reset directly two lines above, so the ranges
    // take notice of it. Moved further up, it would run while the switch still had its old value.
    fWirkungsListe->Touch();
    fEditorListenFarbe = clWhite;
    fNotizen.clear();
    // Called with false whatever InitData says, in contrast to the other lists cleared above.
    fCombinationTreeVorgabe->ClearData(false);
}

// Values the lens answers through the catalogue (material) are written from
// the catalogue's material property and read back into the SF6 values.
const TVskxFieldTable &Tvsk6DataGlas::XmlFields() const {
    using G = Tvsk6DataGlas;
    // One table for all lenses, built at the first call. It extends the table of TCustomVskxObject
    // and not that of Tvsk6DataProdukt, so product fields such as the codes and designations have
    // to be listed here themselves. Element names are the file format: renaming one makes existing
    // files lose that value.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VSKX_BEZ_FIELDS(&G::fEDVCode, "EDV"),
            VskxText<&G::fEDVCodeHaus>("EDVH", true),
            VskxCustom(
                "GFKF",
                [](TVskxNode &n, const QString &t) {
                    static_cast<G &>(n).fGueltigFuerKatalogFormat =
                        TvskxKatalogFormatVerwendung::EnumFromInteger(SafeStrToInt(t), false);
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, static_cast<const G &>(n).fGueltigFuerKatalogFormat.AsInteger(), false);
                }),
            VSKX_BEZ_LK_FIELDS(&G::fBezeichnung, blkLang, "B"),
            VSKX_BEZ_LK_FIELDS(&G::fBezeichnung, blkKurz, "KB"),
            VSKX_BEZ_FIELDS(&G::fBezeichnungCommercial, "BC"),
            VskxDate<&G::fLieferbarAb>("LA", TVskxDateForm::DateOnly),
            VskxDate<&G::fLieferbarBis>("LB", TVskxDateForm::DateOnly),
            VskxInt<&G::fFocalGroupId>("FGID"),
            VskxCustom(
                "EM",
                [](TVskxNode &n, const QString &t) {
                    // Files with a group id need no guess: once "FGID" has been read, the kind
                    // given here is ignored. A file without it gets the first group of that kind,
                    // provided the groups are loaded already.
                    static_cast<G &>(n).SetFocalGroupFromEinmehrstaerkenForImportUsage(
                        vsk6EinmehrstaerkenTypFromIndex(SafeStrToInt(t)));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // Derived from the group when written, so it cannot contradict "FGID". Without
                    // a group or a root it falls back to emEinstaerken instead of failing in the
                    // middle of a save.
                    const TvskxDataFocalGroup *group = static_cast<const G &>(n).FocalGroupOrNil();
                    w.Int(f.Name, vsk6EinmehrstaerkenIndexFromTyp(group ? group->FocalType() : emEinstaerken), false);
                }),
            VskxBool<&G::fAusgleich>("AG", TVskxBoolForm::Digit, true),
            VskxInt<&G::fAusgleichKonditionGlas>("AGKG"),
            VskxInt<&G::fAusgleichKonditionBesch>("AGKB"),
            VskxEnum<&G::fMarkeEco>("ME"),
            VskxInt<&G::fMaterialEigenschaftId>("MATID"),
            VskxCustom(
                "MAT", [](TVskxNode &n, const QString &t) { static_cast<G &>(n).fSf6Material = vsk6MaterialTypFromIndex(SafeStrToInt(t)); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // Reading and writing use different sources: "MAT", "BR", "DI" and "AB" are
                    // read into the fSf6 fields but written from the linked property. A lens read
                    // with an index of 1.6 and no "MATID" would write emSilikat and 0 if saved at
                    // once, so ReorgMaterialEigenschaften has to run in between.
                    const TvskxDataMaterialEigenschaft *m = static_cast<const G &>(n).MaterialEigenschaftOrNil();
                    w.Int(f.Name, vsk6MaterialIndexFromTyp(m ? m->Material() : emSilikat), false);
                }),
            VskxCustom(
                "BR", [](TVskxNode &n, const QString &t) { static_cast<G &>(n).fSf6Brechungsindex = VskxStrToFloat(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    const TvskxDataMaterialEigenschaft *m = static_cast<const G &>(n).MaterialEigenschaftOrNil();
                    w.Float(f.Name, m ? m->opticalIndex() : 0, false);
                }),
            VskxCustom(
                "DI", [](TVskxNode &n, const QString &t) { static_cast<G &>(n).fSf6Dichte = VskxStrToFloat(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    const TvskxDataMaterialEigenschaft *m = static_cast<const G &>(n).MaterialEigenschaftOrNil();
                    w.Float(f.Name, m ? m->specificWeight() : 0, false);
                }),
            VskxCustom(
                "AB", [](TVskxNode &n, const QString &t) { static_cast<G &>(n).fSf6abbe = VskxStrToFloat(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    const TvskxDataMaterialEigenschaft *m = static_cast<const G &>(n).MaterialEigenschaftOrNil();
                    w.Float(f.Name, m ? m->abbe() : 0, false);
                }),
            VskxEnum<&G::fAsphaerisch>("AS"),
            VskxBool<&G::fLentiGlas>("ST", TVskxBoolForm::Digit, true),
            VskxBool<&G::fHauptschnittInklAdd>("HIA", TVskxBoolForm::Digit, true),
            VskxBool<&G::fWellenfrontOptimierungInkl>("WFO", TVskxBoolForm::Digit, true),
            VskxBool<&G::fBlaulichtfilterInkl>("BLA", TVskxBoolForm::Digit, true),
            VskxEnum<&G::fEntspiegelung>("ET"),
            VskxEnum<&G::fFarbe>("FA"),
            VskxBool<&G::fPhototrop>("PH", TVskxBoolForm::Digit, true),
            VskxEnum<&G::fHart>("HA"),
            VskxEnum<&G::fClean>("CL"),
            VskxBool<&G::fUV>("UV", TVskxBoolForm::Digit, true),
            VskxBool<&G::fVerspiegelt>("VS", TVskxBoolForm::Digit, true),
            VskxBool<&G::fMDM>("MDM", TVskxBoolForm::Digit, true),
            VskxEnum<&G::fAbweichendeDM>("KDM"),
            VskxBool<&G::fAbweichendeDicke>("AD"),
            VskxBool<&G::fVersicherung>("Vers"),
            VskxBool<&G::fPrismaInkl>("Pri"),
            VskxInt<&G::fFilterkategorie>("FK"),
            VskxInt<&G::fFilterkategorieBelichtet>("FKB"),
            VskxEnum<&G::fStvEinschraenkung>("STV"),
            VskxFloat<&G::fUVKante>("UVK"),
            VskxFloat<&G::fUVA>("UVA"),
            VskxFloat<&G::fUVB>("UVB"),
            VskxBool<&G::fErweiterteGarantie>("EG", TVskxBoolForm::Digit, true),
            VskxBool<&G::fTravelerService>("TS", TVskxBoolForm::Digit, true),
            VskxEnum<&G::fEinzelglasbestellung>("EGB"),
            VskxInt<&G::fEditorDurchmesserAusrichtung>("EdDmA"),
            VskxCustom(
                "CSNR", [](TVskxNode &n, const QString &t) { static_cast<G &>(n).SetCustomSortOrderId(SafeStrToInt(t)); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // Written from the field but read through SetCustomSortOrderId, so reading a
                    // lens can set off a renumbering of the list unless the list forbids resorting
                    // at that time.
                    w.Int(f.Name, static_cast<const G &>(n).fCustomSortOrderId, false);
                }),
            VskxEnum<&G::fOfficeGlasAddDeg>("OAD"),
            VskxBool<&G::fPolarisierend>("POL", TVskxBoolForm::Digit, true),
            VskxBool<&G::fKontraststeigernd>("KTS", TVskxBoolForm::Digit, true),
            VskxInt<&G::fEditorListenFarbe>("LIFA"),
            VskxCustom(
                "NOTE", [](TVskxNode &n, const QString &t) { static_cast<G &>(n).fNotizen = SplitLines(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // The lines are joined into one element and split again by SplitLines when
                    // read, so a note line that itself contains a line break comes back as two.
                    w.Text(f.Name, LinesToText(static_cast<const G &>(n).fNotizen), true);
                }),
            VskxChild<&G::fWirkungsListe>("GWL"),
            VskxChild<&G::fGlasBasiskurvenListe>("BAKUL"),
            VskxChild<&G::fGlasGeometrieListeSf6>("GGL"),
            VskxChild<&G::fGlasPreisListe>("VSK"),
            VskxChild<&G::fInfo>("DINFO"),
            VskxChild<&G::FPreisgruppen>("PG"),
            VskxChild<&G::fFormelZuweisung>("FZU"),
            VskxChild<&G::fLensGroupIds>("LGIDS"),
            VskxCustom(
                "GSVID",
                [](TVskxNode &n, const QString &t) { static_cast<G &>(n).fGeometrieRk7StandardVorgabeId[dmzZentriert] = SafeStrToInt(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, static_cast<const G &>(n).fGeometrieRk7StandardVorgabeId[dmzZentriert], false);
                }),
            VskxCustom(
                "GSVIDDEZ",
                [](TVskxNode &n, const QString &t) {
                    // The two default geometries share one array: "GSVID" belongs to the element
                    // dmzZentriert and this one to dmzDeZentriert. The reader and writer of a row
                    // must use the same index, or the two defaults swap places with each save.
                    static_cast<G &>(n).fGeometrieRk7StandardVorgabeId[dmzDeZentriert] = SafeStrToInt(t);
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, static_cast<const G &>(n).fGeometrieRk7StandardVorgabeId[dmzDeZentriert], false);
                }),
            VskxChild<&G::fOrderOptionsSf6>("OROP"),
            VskxChild<&G::fOrderOptionsRK7>("OOIDS"),
            VskxOrderOptionRangeAssignment<&G::fOrderOptionRanges>(),
            VskxChild<&G::fCombinationTreeVorgabe>("COTRLSF6"),
            VskxChild<&G::fLensRangeListRk7>("LRL"),
            // Read only: a code without number, the old smallest-diameter
            // fields and single lens-group ids of older files.
            VskxCustom(
                "EDV", [](TVskxNode &n, const QString &t) { static_cast<G &>(n).fEDVCode.Value[1] = t; }, nullptr),
            VskxCustom(
                "KMDM",
                [](TVskxNode &n, const QString &t) { static_cast<G &>(n).fOldFieldKleinsterMoeglicherDurchesser = SafeStrToInt(t); },
                nullptr),
            VskxCustom(
                "KDMA",
                [](TVskxNode &n, const QString &t) { static_cast<G &>(n).fOldFieldKleinsterDurchesserAbstufung = SafeStrToInt(t); },
                nullptr),
            VskxCustom(
                "LGID", [](TVskxNode &n, const QString &t) { static_cast<G &>(n).AddLensGroupId(SafeStrToInt(t)); }, nullptr),
        });
    // Among the read-only rows above, the bare "EDV" stores code 1 past SetEdvCode, so reading an
    // old file renames nothing in the combinations. "LGID" goes through AddLensGroupId, so
    // repeated ids are kept once. "KMDM" and "KDMA" are just parked until SFOldVersionKorrektur
    // uses them.
    return table;
}

void Tvsk6DataGlas::WriteXmlData(TVskxXmlWriter &aWriter) const {
    // The progress text is sent before the lens is written, so the display names the lens in work.
    // Without a root there is nobody to tell and the data is written all the same.
    if (Tvsk6Dataobject *root = Rootvsk6Dataobject())
        root->Vsk6InfoString(QStringLiteral("Schreiben von ") + GetEDVCode(1) + QLatin1Char(' ') + GetBezeichnung(1, blkLang));
    TCustomVskxObject::WriteXmlData(aWriter);
}

void Tvsk6DataGlas::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    TCustomVskxObject::XmlStartElement(aReader, aElement);
    // Progress is reported after the base has handled the element; ParentGlasliste() may be
    // nullptr here when the lens is read outside a list.
    LadenFortschritt(aElement, ParentGlasliste());
}

// The main-meridian switch may have been read.
void Tvsk6DataGlas::XmlEndElement(TVskxXmlReader &aReader) {
    // Needed because the "HIA" row writes the switch directly into the field. At the end of the
    // element the order in which switch and ranges came no longer matters.
    fWirkungsListe->Touch();
    Tvsk6DataProdukt::XmlEndElement(aReader);
}

QString Tvsk6DataGlas::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    // Built from the lens's own designation and code 1; the aName passed in is not used.
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("Glas ") + GetBezeichnung(1, blkLang) +
                                                        QLatin1Char('(') + GetEDVCode(1) + QLatin1Char(')'));
}

void Tvsk6DataGlas::SFOldVersionKorrektur() {
    Tvsk6DataProdukt::SFOldVersionKorrektur();
    // Old files give one smallest diameter and one step for the whole lens, newer ones have them
    // per range. The conversion needs both numbers above 0, so a lens without them keeps its range
    // values.
    if (fOldFieldKleinsterDurchesserAbstufung <= 0 || fOldFieldKleinsterMoeglicherDurchesser <= 0) return;
    Tvsk6Durchmesser kleinster;
    fWirkungsListe->GetKleinsterDurchmesser(true, false, kleinster, 0, 0, 0, 0);
    Tvsk6Durchmesser arbeit;
    arbeit.SetEnsureRangeOnSetStr(true);
    for (int i = 0; i < fWirkungsListe->Count(); ++i) {
        Tvsk6DataGlasWirkung *w = fWirkungsListe->Items(i);
        const Tvsk6Durchmesser &dm = w->DM();
        // The ranges with the smallest diameter get the old smallest value as lower end. Any
        // larger one starts 1 above the next smaller diameter: with an old value of 50 and ranges
        // of 60 and 65, the first starts at 50 and the second at 61.
        if (dm.fdm1 == kleinster.fdm1) {
            arbeit.SetDm1(fOldFieldKleinsterMoeglicherDurchesser);
        } else {
            Tvsk6Durchmesser kleiner;
            fWirkungsListe->GetNextKleinererDurchmesser(dm.fdm1, kleiner);
            arbeit.felliptisch = kleiner.felliptisch;
            arbeit.SetDm1(kleiner.fdm1 + 1);
        }
        // Shifts the second diameter by the same amount as the first one would move to the old
        // smallest value: 60/65 with 50 gives 65 + 50 - 60 = 55, so the range becomes 50/55 unless
        // the range check adjusts it. A second diameter of 0 means there is none and stays 0.
        arbeit.SetDm2(dm.fdm2 == 0 ? 0 : dm.fdm2 + fOldFieldKleinsterMoeglicherDurchesser - dm.fdm1);
        // The range check is switched off on a copy, so the stored diameter no longer has it while
        // arbeit keeps it for the next range.
        Tvsk6Durchmesser neu = arbeit;
        neu.SetEnsureRangeOnSetStr(false);
        w->SetKleinsterDM(neu);
        w->SetAbstufungZumKleinstenDM(fOldFieldKleinsterDurchesserAbstufung);
    }
}

// ---------------------------------------------------------------- simple lists

void AddItems(Tvsk6DataGlasSimpleList &aList, const Tvsk6DataGlasSimpleList &aSource) {
    // Compares pointers, not codes, and looks into aList again after each addition: A, B plus B,
    // C, C gives A, B, C. Duplicates already in aList stay. The search is linear for each lens, so
    // the effort grows with the product of both lengths.
    for (Tvsk6DataGlas *glas : aSource)
        if (std::find(aList.begin(), aList.end(), glas) == aList.end()) aList.push_back(glas);
}

// Keeps the order of aList, whatever the order of aSource: A, B, C with C, A leaves A, C. An empty
// aSource empties the list. The pointers alone are removed; the lenses live on.
void IntersectItems(Tvsk6DataGlasSimpleList &aList, const Tvsk6DataGlasSimpleList &aSource) {
    aList.erase(std::remove_if(aList.begin(), aList.end(),
                               [&](Tvsk6DataGlas *glas) {
                                   return std::find(aSource.begin(), aSource.end(), glas) == aSource.end();
                               }),
                aList.end());
}

void GlasCodesToStrings(const Tvsk6DataGlasSimpleList &aList, QStringList &aStrings, int aBezeichnungsNr) {
    // Emptied first and then filled with one entry per lens, also for an empty code, so entry i
    // belongs to lens i of aList.
    aStrings.clear();
    for (const Tvsk6DataGlas *glas : aList) aStrings.append(glas->GetEDVCode(aBezeichnungsNr));
}

QStringList GlasCodesAsArray(const Tvsk6DataGlasSimpleList &aList) {
    QStringList codes;
    GlasCodesToStrings(aList, codes);
    return codes;
}

void AssignBulkEditData(const Tvsk6DataGlasSimpleList &aList, const TvskxGlasBulkEditData &aData) {
    // The same marked values go to each lens in turn. The pointers are used without a test, so the
    // list must not contain nullptr or lenses that have been deleted meanwhile.
    for (Tvsk6DataGlas *glas : aList) glas->AssignBulkEditData(aData);
}

void SetMarkerFarbe(const Tvsk6DataGlasSimpleList &aList, TColor aColor) {
    for (Tvsk6DataGlas *glas : aList) glas->SetEditorListenFarbe(aColor);
}
