// The RK7 side of lenses, lens ranges and refraction ranges: parent lookups,
// the effective refraction range, geometry names and standards, step and
// diameter texts, copying ranges and the lens-level geometry optimisation.

#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaswirkung.h"
#include "catalogue/model/rk7geometrie.h"
#include "catalogue/model/rk7lensrange.h"
#include "catalogue/model/vskxstrings.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <algorithm>

namespace {

// Reaches the geometry list through the node's root data object and returns null when the node
// hangs under no root. Callers have to test for that: in this code the getters then answer with an
// empty text or null, and the setters taking a name store id 0.
Tvsk7DataGlasGeometrieListe *GeometryListOf(const TVskxNode &aNode) {
    return aNode.Rootvsk6Dataobject() ? &aNode.Rootvsk6Dataobject()->GlasGeometrieListeRK7() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- refraction range

TvskXDataRefractionRangeList *TvskXDataRefractionRange::ParentRefractionRangeList(TjxRaiseOnNil) const {
    // A parent that is missing or of another type raises here whichever TjxRaiseOnNil value is
    // passed, so the result needs no null test.
    auto *liste = jx_cast<TvskXDataRefractionRangeList>(Parent());
    if (!liste) RaiseNil(QStringLiteral("TvskXDataRefractionRange.ParentRefractionRangeList"), QStringLiteral("Result"));
    return liste;
}

// The argument decides only what happens when the list has no lens range above it. The list itself
// is requested with yes, so a refraction range outside a list raises even when the caller passes
// no.
Tvsk7DataLensRange *TvskXDataRefractionRange::ParentLensRange(TjxRaiseOnNil aRaiseOnNil) const {
    Tvsk7DataLensRange *range = ParentRefractionRangeList(TjxRaiseOnNil::yes)->ParentLensRange();
    if (!range && aRaiseOnNil == TjxRaiseOnNil::yes)
        RaiseNil(QStringLiteral("TvskXDataRefractionRange.ParentLensRange"), QStringLiteral("Result"));
    return range;
}

void TvskXDataRefractionRange::SetAddDegVorgabeVerwenden(bool aValue) {
    // The flag and both bounds are set in one call, so the current bounds are handed back
    // unchanged to alter the flag alone.
    fRefractionRange.SetDataAddVorgabe(aValue, fRefractionRange.RefractionRangeAddDegVorgabeFrom(),
                                       fRefractionRange.RefractionRangeAddDegVorgabeTo());
}

TVskXAddDegEnum TvskXDataRefractionRange::AddDegParentVorgabeUsage() const {
    return ParentLensRange(TjxRaiseOnNil::yes)->UsedAddDegForStep();
}

double TvskXDataRefractionRange::AddDegParentVorgabeFrom() const {
    return ParentLensRange(TjxRaiseOnNil::yes)->AdditionsvorgabeVon();
}

double TvskXDataRefractionRange::AddDegParentVorgabeTo() const {
    return ParentLensRange(TjxRaiseOnNil::yes)->AdditionsvorgabeBis();
}

// Builds the effective range as a copy: the own data stay, but the addition usage and the preset
// bounds come from the parent lens range. The stored fRefractionRange is not modified, and a
// refraction range without a parent lens range raises instead of returning its own values.
TVskxRefractionRange TvskXDataRefractionRange::RefractionRange() const {
    const Tvsk7DataLensRange *range = ParentLensRange(TjxRaiseOnNil::yes);
    TVskxRefractionRange result = fRefractionRange;
    result.SetAddDegUsage(range->UsedAddDegForStep());
    // The preset bounds clamp through their setters; the own preset flag stays.
    result.SetRefractionRangeAddDegVorgabeFrom(range->AdditionsvorgabeVon());
    result.SetRefractionRangeAddDegVorgabeTo(range->AdditionsvorgabeBis());
    return result;
}

Tvsk7DataLensRange *TvskXDataRefractionRangeList::ParentLensRange() const {
    return jx_cast<Tvsk7DataLensRange>(Parent());
}

// Walks list, lens range, lens range list and lens; a gap at any step gives null, unlike the
// raising lookups of the single refraction range.
Tvsk6DataGlas *TvskXDataRefractionRangeList::ParentGlas() const {
    const Tvsk7DataLensRange *range = ParentLensRange();
    return range ? range->ParentGlas() : nullptr;
}

std::vector<TVskxRefractionRange> TvskXDataRefractionRangeList::RefractionRangesAsArray() const {
    std::vector<TVskxRefractionRange> result;
    result.reserve(Count());
    // These are the effective ranges, with the addition values of the lens range already merged
    // in, not the stored ones. Handing the array to SetRefractionRangesAsArray therefore passes on
    // the merged values.
    for (int i = 0; i < Count(); ++i) result.push_back(Items(i)->RefractionRange());
    return result;
}

void TvskXDataRefractionRangeList::SetRefractionRangesAsArray(const std::vector<TVskxRefractionRange> &aValue) {
    // The old entries can go first because the array holds range values, not pointers to the items
    // being cleared.
    ClearData(false);
    for (const TVskxRefractionRange &r : aValue) AddRefractionRange()->SetRefractionRange(r);
}

// Tests against the effective ranges and stops at the first hit. An empty list contains nothing,
// so the answer is then false.
bool TvskXDataRefractionRangeList::SphCylInRange(double aSph, double aCyl) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->RefractionRange().InRange(aSph, aCyl)) return true;
    return false;
}

// ---------------------------------------------------------------- lens range

Tvsk7DataLensRangeList *Tvsk7DataLensRange::ParentLensRangeListe() const {
    return jx_cast<Tvsk7DataLensRangeList>(Parent());
}

Tvsk6DataGlas *Tvsk7DataLensRange::ParentGlas() const {
    const Tvsk7DataLensRangeList *liste = ParentLensRangeListe();
    return liste ? liste->ParentGlas() : nullptr;
}

QString Tvsk7DataLensRange::GlasBezeichnung(int aIndex) const {
    const Tvsk6DataGlas *glas = ParentGlas();
    return glas ? glas->GetBezeichnung(aIndex, blkLang) : QString();
}

QString Tvsk7DataLensRange::StepsStr() const {
    // The label of the third part is not fixed: it is the text of the addition usage, followed by
    // a colon and the addition step.
    return QStringLiteral("Sph:") + SphStepStr() + QStringLiteral("Cyl:") + CylStepStr() + UsedAddDegForStepStr() +
           QLatin1Char(':') + AddDegStepStr();
}

QString Tvsk7DataLensRange::KleinsterDurchmesserStr() const {
    QString text = QString::number(fKleinsterDurchmesserPhysical);
    // The special step is shown only together with a catalogue step above zero. A physical
    // diameter of 60 with steps 5 and 0 gives "60 Katalog-Step:5 Special-Step:0"; with a catalogue
    // step of 0 it gives just "60".
    if (fKleinsterDurchmesserCatalogStep > 0)
        text += QStringLiteral(" Katalog-Step:") + QString::number(fKleinsterDurchmesserCatalogStep) +
                QStringLiteral(" Special-Step:") + QString::number(fKleinsterDurchmesserSpecialDiameterStep);
    return text;
}

QString Tvsk7DataLensRange::GlasgeometrieBezeichnung() const {
    // Id 0 means that the range has no geometry of its own and follows the lens. It is answered
    // before the list is fetched, so this text is available even without a root.
    if (fGlasgeometrieId == 0) return kGlasvorgabe;
    const Tvsk7DataGlasGeometrieListe *liste = GeometryListOf(*this);
    return liste ? liste->GlasGeometrieBezeichnungById(fGlasgeometrieId, TAddEinmehrstaerkenString::ja) : QString();
}

// Counterpart of GlasgeometrieBezeichnung: the default text turns back into id 0, as does an empty
// text. Without a geometry list no name can be resolved, so the id becomes 0 as well. Both
// directions pass the same TAddEinmehrstaerkenString value, so that a name is looked up in the
// form in which it was shown.
void Tvsk7DataLensRange::SetGlasgeometrieBezeichnung(const QString &aValue) {
    const Tvsk7DataGlasGeometrieListe *liste = GeometryListOf(*this);
    if (aValue.isEmpty() || SameTextAscii(aValue, kGlasvorgabe) || !liste)
        fGlasgeometrieId = 0;
    else
        fGlasgeometrieId = liste->GlasGeometrieIdByBezeichnung(aValue, TAddEinmehrstaerkenString::ja);
}

Tvsk7DataGlasGeometrie *Tvsk7DataLensRange::GlasGeometrie() const {
    const Tvsk7DataGlasGeometrieListe *liste = GeometryListOf(*this);
    return liste ? liste->GlasGeometrieObjectById(fGlasgeometrieId) : nullptr;
}

void Tvsk7DataLensRange::SetGlasGeometrie(const Tvsk7DataGlasGeometrie *aValue) {
    fGlasgeometrieId = aValue ? aValue->Id() : 0;
}

Tvsk7DataGlasGeometrie *Tvsk7DataLensRange::GlasGeometrieOrVorlageGeometrie() const {
    // The test is on the resolved object, not on the id, so an own id for which the list returns
    // no object also falls through to the lens default. That default is chosen by the centring of
    // this range's diameter.
    if (Tvsk7DataGlasGeometrie *own = GlasGeometrie()) return own;
    const Tvsk6DataGlas *glas = ParentGlas();
    return glas ? glas->GetGeometrieRk7StandardVorgabeObject(fDM.Zentration()) : nullptr;
}

// This is the id in effect and can differ from fGlasgeometrieId, which is 0 while the lens default
// applies. Here 0 means that neither the range nor the lens supplies a geometry.
int Tvsk7DataLensRange::GlasGeometrieOrVorlageGeometrieID() const {
    const Tvsk7DataGlasGeometrie *g = GlasGeometrieOrVorlageGeometrie();
    return g ? g->Id() : 0;
}

QString Tvsk7DataLensRange::GlasGeometrieOrVorlageGeometrieBezeichnung(bool aGlasvorgabeInfo) const {
    const Tvsk7DataGlasGeometrie *g = GlasGeometrieOrVorlageGeometrie();
    if (!g) return {};
    QString text = g->Bezeichnung();
    // With g found but no own geometry, g can only have come from the lens, so ParentGlas() is not
    // null here. The usage text is appended in brackets to mark the name as inherited.
    if (aGlasvorgabeInfo && !GlasGeometrie())
        text += QStringLiteral(" (") + g->GlasverwendungStr(ParentGlas()) + QLatin1Char(')');
    return text;
}

// Returns a reference, so a missing lens has to raise; there is no null to return. While the
// default is in use the caller gets the lens's tree list itself, and changes made through it are
// not confined to this range.
Tvsk7CombinationTreeExtListe &Tvsk7DataLensRange::CombinationTreesOrVorgabe() const {
    if (!fKombinationsvorgabeVerwenden) return *fCombinationTrees;
    const Tvsk6DataGlas *glas = ParentGlas();
    if (!glas) RaiseNil(QStringLiteral("Tvsk7DataLensRange.CombinationTreesOrVorgabe"), QStringLiteral("ParentGlas"));
    return glas->CombinationTreeVorgabe();
}

// ---------------------------------------------------------------- lens range list

Tvsk6DataGlas *Tvsk7DataLensRangeList::ParentGlas() const { return jx_cast<Tvsk6DataGlas>(Parent()); }

// A snapshot of pointers to the list's own items: later additions do not show up in it, and a
// pointer must not be used once its item is deleted.
std::vector<Tvsk7DataLensRange *> Tvsk7DataLensRangeList::AsArray() const {
    std::vector<Tvsk7DataLensRange *> result;
    result.reserve(Count());
    for (int i = 0; i < Count(); ++i) result.push_back(Items(i));
    return result;
}

void Tvsk7DataLensRangeList::Assign(const Tvsk7DataLensRangeList &aSource, bool aKeepExisting) {
    // The snapshot fixes the number of items to copy, so the loop ends even when aSource is this
    // list and grows while copying.
    Assign(aSource.AsArray(), aKeepExisting);
}

void Tvsk7DataLensRangeList::Assign(const std::vector<Tvsk7DataLensRange *> &aSource, bool aKeepExisting) {
    // The copies are appended before the old ranges go, so that a source
    // taken from this list itself is copied, not lost.
    const int alt = Count();
    // Each entry is dereferenced without a test, so the array must not contain null.
    for (const Tvsk7DataLensRange *source : aSource) AddLensRange()->Assign(*source);
    if (!aKeepExisting)
        for (int i = alt - 1; i >= 0; --i) Delete(i);
}

void Tvsk7DataLensRangeList::GlasDruchmesserToStrings(QStringList &aStrings, const Tvsk6DataAdresse *aDataAdresse,
                                                      bool aMitKleinereDurchmesser, bool MitLeerZeile) const {
    const QString where = QStringLiteral("Tvsk7DataLensRangeList.GlasDruchmesserToStrings");
    if (aDataAdresse) RaiseJxError(where, QStringLiteral("aDataAdresse muss vererst NIL sein"));
    QStringList texts;
    for (int i = 0; i < Count(); ++i) texts.append(Items(i)->DMStr());
    texts = SortedNoDup(texts);
    if (aMitKleinereDurchmesser) RaiseJxError(where, QStringLiteral("Funktioniert noch nicht mit KleinereDurchmesser"));
    // Sorting again moves the blank entry to its sorted place and merges it with a blank diameter
    // text already present.
    if (MitLeerZeile) texts = SortedNoDup(texts << QString());
    // The output is written last, so a raise further up leaves the caller's list as it was.
    aStrings = texts;
}

std::vector<Tvsk6Durchmesser> Tvsk7DataLensRangeList::GlasdurchmesserToArray() const {
    QStringList texts;
    // Works through the texts, so ranges with the same diameter text yield one entry, in the order
    // of the sorted texts. No blank line is requested, as each text is turned into a diameter.
    GlasDruchmesserToStrings(texts, nullptr, false, false);
    std::vector<Tvsk6Durchmesser> result;
    for (const QString &t : texts) result.push_back(Tvsk6Durchmesser::Create(t));
    return result;
}

// ---------------------------------------------------------------- lens

QString Tvsk6DataGlas::GetGeometrieRk7StandardVorgabeString(TDurchmesserZentration aZentration) const {
    const Tvsk7DataGlasGeometrieListe *liste = GeometryListOf(*this);
    return liste ? liste->GlasGeometrieBezeichnungById(GetGeometrieRk7StandardVorgabeId(aZentration),
                                                       TAddEinmehrstaerkenString::ja)
                 : QString();
}

void Tvsk6DataGlas::SetGeometrieRk7StandardVorgabeString(TDurchmesserZentration aZentration, const QString &Value) {
    const Tvsk7DataGlasGeometrieListe *liste = GeometryListOf(*this);
    // Without a geometry list the default is set to 0, which discards the previous one.
    SetGeometrieRk7StandardVorgabeId(
        aZentration, liste ? liste->GlasGeometrieIdByBezeichnung(Value, TAddEinmehrstaerkenString::ja) : 0);
}

Tvsk7DataGlasGeometrie *Tvsk6DataGlas::GetGeometrieRk7StandardVorgabeObject(TDurchmesserZentration aZentration) const {
    const Tvsk7DataGlasGeometrieListe *liste = GeometryListOf(*this);
    return liste ? liste->GlasGeometrieObjectById(GetGeometrieRk7StandardVorgabeId(aZentration)) : nullptr;
}

void Tvsk6DataGlas::SetGeometrieRk7StandardVorgabeObject(TDurchmesserZentration aZentration,
                                                         const Tvsk7DataGlasGeometrie *Value) {
    const Tvsk7DataGlasGeometrieListe *liste = GeometryListOf(*this);
    // Only a geometry found in this root's list is accepted, since just its id is stored. Null or
    // a foreign object leaves the current default unchanged; it does not clear it.
    if (Value && liste && liste->GlasGeometrieIndexByObject(Value) >= 0)
        SetGeometrieRk7StandardVorgabeId(aZentration, Value->Id());
}

bool Tvsk6DataGlas::GeometrieRk7IdIsUsed(int aId) const {
    // Ids below 1 never count as used: 0 marks a range without its own geometry and would
    // otherwise match every such range.
    if (aId < 1) return false;
    if (GetGeometrieRk7StandardVorgabeId(dmzZentriert) == aId || GetGeometrieRk7StandardVorgabeId(dmzDeZentriert) == aId)
        return true;
    const Tvsk7DataLensRangeList &ranges = LensRangeListRk7();
    // Compares stored ids, so an id counts as used even if the geometry list has no object for it.
    // UsedGeometrieRk7ToList differs here, as it collects resolved objects only.
    for (int i = 0; i < ranges.Count(); ++i)
        if (ranges.Items(i)->GlasgeometrieId() == aId) return true;
    return false;
}

void Tvsk6DataGlas::UsedGeometrieRk7ToList(Tvsk7DataGlasGeometrieSimpleList &aList) const {
    aList.clear();
    const auto add = [&](Tvsk7DataGlasGeometrie *g) {
        // Skips unresolved geometries and compares by pointer, so each object appears once, in
        // order of first use: centred default, decentred default, then the ranges.
        if (g && std::find(aList.begin(), aList.end(), g) == aList.end()) aList.push_back(g);
    };
    add(GetGeometrieRk7StandardVorgabeObject(dmzZentriert));
    add(GetGeometrieRk7StandardVorgabeObject(dmzDeZentriert));
    const Tvsk7DataLensRangeList &ranges = LensRangeListRk7();
    for (int i = 0; i < ranges.Count(); ++i) add(ranges.Items(i)->GlasGeometrie());
}

// Moves a geometry shared by the whole lens up to the lens default. If the defaults and ranges
// resolve to geometry 5 only, 5 becomes the default for its own centring and the ranges go back to
// 0. With no geometry or several, nothing changes.
void Tvsk6DataGlas::OptimizeLensGeos() {
    Tvsk7DataGlasGeometrieSimpleList used;
    UsedGeometrieRk7ToList(used);
    if (used.size() != 1) return;
    const Tvsk7DataGlasGeometrie *g = used.front();
    SetGeometrieRk7StandardVorgabeId(g->IsDezentriert() ? dmzDeZentriert : dmzZentriert, g->Id());
    Tvsk7DataLensRangeList &ranges = LensRangeListRk7();
    for (int i = 0; i < ranges.Count(); ++i) ranges.Items(i)->SetGlasgeometrieId(0);
}

void Tvsk6DataGlas::GlasDruchmesserToStrings(QStringList &aStrings, const Tvsk6DataAdresse *aDataAdresse,
                                             bool aMitKleinereDurchmesser, bool MitLeerZeile) const {
    QStringList wirkungen;
    WirkungsListe().GlasDruchmesserToStrings(wirkungen, aDataAdresse, 0, false, 0, 0, 0, 0, false, MitLeerZeile,
                                             aMitKleinereDurchmesser);
    QStringList ranges;
    // The range list raises for a non-null address or when smaller diameters are requested, so
    // this call does too. aStrings is then still untouched, as it is assigned only after both
    // parts succeed.
    LensRangeListRk7().GlasDruchmesserToStrings(ranges, aDataAdresse, aMitKleinereDurchmesser, MitLeerZeile);
    // Both parts may name the same diameter, so the joined list is sorted and reduced again: 65,
    // 70 and 70, 75 become 65, 70, 75. Two blank lines likewise collapse into one.
    aStrings = SortedNoDup(wirkungen + ranges);
}

void Tvsk6DataGlas::AssignRk7Ranges(const Tvsk6DataGlas &aSource, bool aKeepExisting) {
    // A lens may be its own source, because the list copies before it deletes; with aKeepExisting
    // its ranges are then doubled.
    LensRangeListRk7().Assign(aSource.LensRangeListRk7(), aKeepExisting);
}

void Tvsk6DataGlasliste::OptimizeLensGeos() {
    // Each lens is judged on its own, so one with several geometries stays as it is without
    // holding back the others.
    for (int i = 0; i < Count(); ++i) Items(i)->OptimizeLensGeos();
}

// ---------------------------------------------------------------- address list

QString Tvsk6DataAdressliste::PreisdefinitionCylinderTitel() const {
    return fPreisdefinitionCylinderPlus ? QStringLiteral("(Plus-)Zyl") : QStringLiteral("(Minus-)Zyl");
}

QString Tvsk6DataAdressliste::FirstHerstellername() const {
    const Tvsk6DataAdresse *adresse = FirstAdresseObject();
    // Without a first address the name is empty rather than an error, and the variant with the
    // subname behaves the same way.
    return adresse ? adresse->Herstellername() : QString();
}

QString Tvsk6DataAdressliste::FirstHerstellernameSubname() const {
    const Tvsk6DataAdresse *adresse = FirstAdresseObject();
    return adresse ? adresse->HerstellerNameSubName(QStringLiteral(" - ")) : QString();
}
