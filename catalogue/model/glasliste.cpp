/*
 * Finds lenses by code or name, builds code and name lists from them, and keeps the rest of the
 * catalogue in step when a lens is renamed or removed. Groups, addresses and local price formulas
 * refer to a lens by its code, so such changes must run through ChangeGlasEDVCodeReferences.
 * Searches by code share one cached look-up, while searches by name scan the list from the front.
 * A second, compact sort number is derived from the custom order and stays below 1000 even for
 * long lists. After an import, the reorganisation turns the imported limits of base curves into
 * power ranges and then merges equal curves.
 */
#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/kombination.h"
#include "catalogue/model/produktliste.h"
#include "catalogue/model/rk7groups.h"
#include "catalogue/model/services.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/gruppen.h"

#include "foundation/convert.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

Tvsk6DataGlas *Tvsk6DataGlasliste::AddGlas() {
    Tvsk6DataGlas *glas = AddNew();
    // Each lens added here starts with the same number, so several new ones tie and the number
    // alone is no unique rank.
    glas->SetCustomSortOrderId(100000);
    return glas;
}

// Changes the references only, not the code of the lens itself. An empty aNeuEdv drops the link,
// which is how Remove uses it.
void Tvsk6DataGlasliste::ChangeGlasEDVCodeReferences(const QString &aAltEdv, const QString &aNeuEdv) {
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // An empty old code must stop here: it would equal the source of each formula that names no
    // lens, and all of those would be given the new code.
    if (!root || aAltEdv.isEmpty()) return;
    root->ProduktgruppenListe().ChangeGlasEDVCode(aAltEdv, aNeuEdv);
    root->ExportgruppenListe().ChangeGlasEDVCode(aAltEdv, aNeuEdv);
    // The addresses' own sets too: a renamed lens must stay excluded where it was.
    Tvsk6DataAdressliste &adressen = root->Adressliste();
    for (int i = 0; i < adressen.Count(); ++i) adressen.Items(i)->LieferbareGlaeserLokal().ChangeGlasEDVCode(aAltEdv, aNeuEdv);
    // Local formulas that take their price from the lens by its code.
    for (int g = 0; g < Count(); ++g) {
        const Tvsk6DataGlasPreisListe &preise = Items(g)->GlasPreisListe();
        for (int p = 0; p < preise.Count(); ++p) {
            // A price need not have a local formula, so null is a normal result here.
            Tvsk6DataFormelLokalGlas *formel = preise.Items(p)->LokaleFormelOrNull();
            if (formel && SameTextAscii(formel->QuelleGlasEDV(), aAltEdv)) formel->SetQuelleGlasEDV(aNeuEdv);
        }
    }
}

// Returns the index the lens had, or -1 if it is not in this list; in that case nothing is
// changed.
int Tvsk6DataGlasliste::Remove(const TCustomVskxObject *aObject) {
    const int index = FastIndexOf(aObject);
    if (index < 0) return -1;
    // Combinations are handled apart because ChangeGlasEDVCodeReferences does not touch them.
    if (Tvsk6Dataobject *root = Rootvsk6Dataobject()) root->KombinationsListe().DelKombiGlas(Items(index)->GetEDVCode(1));
    ChangeGlasEDVCodeReferences(Items(index)->GetEDVCode(1), QString());
    // Has to be last: the calls above read the code through Items(index), which afterwards would
    // be the next lens or none.
    Delete(index);
    return index;
}

// The list receives pointers to the lenses held here, not copies, so it must not be used after one
// of them has been deleted.
void Tvsk6DataGlasliste::GlasObjectToList(Tvsk6DataGlasSimpleList &aList) const {
    aList.clear();
    aList.reserve(size_t(Count()));
    for (int i = 0; i < Count(); ++i) aList.push_back(Items(i));
}

void Tvsk6DataGlasliste::GlasObjectToList(Tvsk6DataGlasSimpleList &aList, Tvsk6DataAdresse *aAdresse) const {
    // No address means no restriction. With one, the content comes from the address's own
    // deliverable set and this list is not consulted.
    if (!aAdresse) {
        GlasObjectToList(aList);
        return;
    }
    aAdresse->LieferbareGlaeserMitExportgruppenUpdate().LieferbarGlaseserToList(aList, true);
}

// Order and repeats follow aCodes, but unknown codes are skipped, so the result can be shorter and
// positions need not match.
void Tvsk6DataGlasliste::GlasObjectToListFromGlasCodes(Tvsk6DataGlasSimpleList &aList, const QStringList &aCodes) const {
    aList.clear();
    for (const QString &code : aCodes)
        if (Tvsk6DataGlas *glas = GlasObjectByEdvCode(code, 1)) aList.push_back(glas);
}

// ---------------------------------------------------------------- look-ups

Tvsk6DataGlas *Tvsk6DataGlasliste::GlasObjectByEdvCode(const QString &aEdvCode, int aBezeichnungsNr) const {
    // The other searches by code in this class end up here, so the cache is used in one place
    // only.
    return VskxProduktByEdvCode(*this, fGlasEdvCache, aEdvCode, aBezeichnungsNr);
}

Tvsk6DataGlas *Tvsk6DataGlasliste::GlasObjectByEdvCode(const QString &aEdvCode,
                                                       const TBezeichnungsNrSet &aBezeichnungsNrSet) const {
    // Tried in ascending order, so the lowest number wins: with {2, 5}, a lens matching under 2
    // comes before one matching under 5. Numbers outside 1 to 10 are ignored.
    for (int nr = 1; nr <= 10; ++nr)
        if (aBezeichnungsNrSet.Contains(nr))
            if (Tvsk6DataGlas *glas = GlasObjectByEdvCode(aEdvCode, nr)) return glas;
    return nullptr;
}

Tvsk6DataGlas *Tvsk6DataGlasliste::GlasObjectByName(const QString &aBezeichnung, int aBezeichnungsNr,
                                                    TBezeichnungLangKurz aLangKurz) const {
    // Without this an empty name would match the first lens that has no name under this number.
    if (aBezeichnung.isEmpty()) return nullptr;
    // Where several lenses bear the name, the first in list order is returned.
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GetBezeichnung(aBezeichnungsNr, aLangKurz), aBezeichnung)) return Items(i);
    return nullptr;
}

Tvsk6DataGlas *Tvsk6DataGlasliste::GlasObjectByNameCommercial(const QString &aBezeichnung, int aBezeichnungsNr) const {
    // The same guard as in GlasObjectByName; the commercial name has no long or short form to
    // choose.
    if (aBezeichnung.isEmpty()) return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GetBezeichnungCommercial(aBezeichnungsNr), aBezeichnung)) return Items(i);
    return nullptr;
}

QString Tvsk6DataGlasliste::GlasnameByEdvCode(const QString &aEdvCode, int aBezeichnungsNr,
                                              TBezeichnungLangKurz aLangKurz) const {
    const Tvsk6DataGlas *glas = GlasObjectByEdvCode(aEdvCode, aBezeichnungsNr);
    // One number serves both steps: a code found under number 2 gives name 2. Empty can mean an
    // unknown code or a lens without that name.
    return glas ? glas->GetBezeichnung(aBezeichnungsNr, aLangKurz) : QString();
}

QString Tvsk6DataGlasliste::GlasEdvCodeByName(const QString &aBezeichnung, int aBezeichnungsNr,
                                              TBezeichnungLangKurz aLangKurz) const {
    const Tvsk6DataGlas *glas = GlasObjectByName(aBezeichnung, aBezeichnungsNr, aLangKurz);
    return glas ? glas->GetEDVCode(aBezeichnungsNr) : QString();
}

Tvsk6Einmehrstaerken Tvsk6DataGlasliste::EinMehrstaerkenFromGlasEdv(const QString &aGlasEdv) const {
    const Tvsk6DataGlas *glas = GlasObjectByEdvCode(aGlasEdv, 1);
    // An unknown code gives emEinstaerken too. Callers that must tell the cases apart have to look
    // up the lens themselves.
    return glas ? glas->EinMehrstaerken() : emEinstaerken;
}

Tvsk6Material Tvsk6DataGlasliste::MaterialFromGlasEdv(const QString &aGlasEdv) const {
    const Tvsk6DataGlas *glas = GlasObjectByEdvCode(aGlasEdv, 1);
    // As above, emSilikat is also the answer for an unknown code.
    return glas ? glas->Material() : emSilikat;
}

Tvsk6Durchmesser Tvsk6DataGlasliste::GetKleinsterDurchmesser(const QString &aEdvCode, bool KeinSonderlieferbereich,
                                                             bool RefradatenVerwenden, double aSph, double aCyl,
                                                             double aAdd, double aprisma) const {
    // Stays as constructed if the code is unknown. The call below takes prism, addition, cylinder
    // and sphere in the reverse of this method's order; all four are doubles, so the compiler
    // would not notice a swap.
    Tvsk6Durchmesser result;
    if (const Tvsk6DataGlas *glas = GlasObjectByEdvCode(aEdvCode, 1))
        glas->WirkungsListe().GetKleinsterDurchmesser(KeinSonderlieferbereich, RefradatenVerwenden, result, aprisma,
                                                      aAdd, aCyl, aSph);
    return result;
}

Tvsk6MaterialSet Tvsk6DataGlasliste::MaterialSetAlleVerwendeten() const {
    Tvsk6MaterialSet set;
    for (int i = 0; i < Count(); ++i) set.Include(Items(i)->Material());
    return set;
}

// ---------------------------------------------------------------- code and name lists

void Tvsk6DataGlasliste::AlleGlasEdvCodesToStrings(QStringList &aStrings) const {
    aStrings.clear();
    for (int i = 0; i < Count(); ++i) aStrings.append(Items(i)->GetEDVCode(1));
}

// A lens must pass all the filters, but the search term may be in either its code or its long
// name. The result follows list order.
void Tvsk6DataGlasliste::AlleGlasEdvCodesToStrings(QStringList &aStrings, bool MitLeerstring,
                                                   const Tvsk6MaterialSet &aMaterial,
                                                   const Tvsk6EinmehrstaerkenSet &aEinMehrstaerken,
                                                   const QString &aOhneGlasEDV, TDateTime aLieferdatum,
                                                   const QString &aSuchbegriff) const {
    // One excluded code per line.
    const QStringList ohne = SplitLines(aOhneGlasEDV);
    const QString such = aSuchbegriff.toLower();
    aStrings.clear();
    // Added before filtering, so the blank entry is there even when no lens passes.
    if (MitLeerstring) aStrings.append(QString());
    for (int i = 0; i < Count(); ++i) {
        const Tvsk6DataGlas *glas = Items(i);
        const QString code = glas->GetEDVCode(1);
        if (!glas->ContainsMaterialAndEinMehrStaerken(aMaterial, aEinMehrstaerken) || ContainsTextAscii(ohne, code) ||
            !glas->Lieferbar(aLieferdatum))
            continue;
        // The term was lowered once above and both texts are lowered here, so case plays no part.
        // An empty term filters nothing.
        if (!such.isEmpty() && !code.toLower().contains(such) && !glas->GetBezeichnung(1, blkLang).toLower().contains(such))
            continue;
        aStrings.append(code);
    }
}

void Tvsk6DataGlasliste::AlleGlasEdvCodesToStringsCustomOrder(QStringList &aStrings,
                                                              const QStringList *aEdvVorlage) const {
    aStrings.clear();
    // Walks in custom order, not list order. The template only selects; the sequence of its codes
    // has no effect, and null lets all lenses through.
    for (const Tvsk6DataGlas *glas : VskxCustomOrder(*this)) {
        const QString code = glas->GetEDVCode(1);
        if (!aEdvVorlage || ContainsTextAscii(*aEdvVorlage, code)) aStrings.append(code);
    }
}

void Tvsk6DataGlasliste::AlleGlasnamenToStringsNurOnlineBestellbare(QStringList &aStrings,
                                                                    TBezeichnungLangKurz aLangKurz) const {
    aStrings.clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsDfueBestellbar()) aStrings.append(Items(i)->GetBezeichnung(1, aLangKurz));
}

void Tvsk6DataGlasliste::AlleEdvCodeToStringsNurMarkeEco(QStringList &aStrings,
                                                         const Tvsk6MarkeEcoSet &aMarkeEcoSet) const {
    aStrings.clear();
    for (int i = 0; i < Count(); ++i)
        if (aMarkeEcoSet.Contains(Items(i)->MarkeEco())) aStrings.append(Items(i)->GetEDVCode(1));
}

// aSorted means list order, not alphabetical. Take codes X, B, A with X unknown and the list
// holding A, B: sorted gives the names of A and B, unsorted gives an empty text, B, A. Only the
// unsorted form keeps one entry per code, so positions match.
void Tvsk6DataGlasliste::GlasnamenFromEdvCodes(const QStringList &aEdvCodes, QStringList &aGlasnamen,
                                               TBezeichnungLangKurz aLangKurz, bool aSorted) const {
    // Collected apart and assigned at the end, so the same list object may be passed for input and
    // output.
    QStringList names;
    if (aSorted) {
        for (int i = 0; i < Count(); ++i)
            if (ContainsTextAscii(aEdvCodes, Items(i)->GetEDVCode(1))) names.append(Items(i)->GetBezeichnung(1, aLangKurz));
    } else {
        for (const QString &code : aEdvCodes) {
            const Tvsk6DataGlas *glas = GlasObjectByEdvCode(code, 1);
            names.append(glas ? glas->GetBezeichnung(1, aLangKurz) : QString());
        }
    }
    aGlasnamen = names;
}

QString Tvsk6DataGlasliste::GlasEDVListeToGlasNamenListe(const QString &aEdvList, bool aSorted) const {
    QStringList names;
    GlasnamenFromEdvCodes(SplitLines(aEdvList), names, blkLang, aSorted);
    return LinesToText(names);
}

void Tvsk6DataGlasliste::GlasEdvCodesFromGlasnamen(const QStringList &aGlasnamen, QStringList &aEdvCodes) const {
    // Cleared before aGlasnamen is read, so the two lists must be different objects.
    aEdvCodes.clear();
    for (int i = 0; i < Count(); ++i)
        if (ContainsTextAscii(aGlasnamen, Items(i)->GetBezeichnung(1, blkLang))) aEdvCodes.append(Items(i)->GetEDVCode(1));
}

void Tvsk6DataGlasliste::GlasEdvCodesLeerNamenFromEdvCodes(const QStringList &aEdvCodes, QStringList &aGlasEdvLeerNamen,
                                                           bool aSorted) const {
    QStringList lines;
    for (const QString &code : aEdvCodes) {
        const QString name = GlasnameByEdvCode(code, 1, blkLang);
        // Codes are filled up or cut to six characters so the names line up: "AB" gets four blanks
        // before the separator, "ABCDEFGH" becomes "ABCDEF". The question marks stand for an
        // unknown code and for a lens without a name alike.
        lines.append(PadRightBlanks(code, 6).left(6) + QLatin1Char(' ') + (name.isEmpty() ? QStringLiteral("???") : name));
    }
    // Each line starts with the code, so sorting goes by code first; equal lines then collapse to
    // one.
    aGlasEdvLeerNamen = aSorted ? SortedNoDup(lines) : lines;
}

void Tvsk6DataGlasliste::BezeichnungToEdvCodeTabBezeichnung(const QStringList &aBezeichnungen,
                                                            QStringList &aEdvCodeTabBezeichnungen) const {
    QStringList lines;
    // One line per name, in the given order. An unknown name yields a line that starts with the
    // tab.
    for (const QString &name : aBezeichnungen)
        lines.append(GlasEdvCodeByName(name, 1, blkLang) + QLatin1Char('\t') + name);
    aEdvCodeTabBezeichnungen = lines;
}

void Tvsk6DataGlasliste::ValidMaterialGlastypToStrings(QStringList &aStrings,
                                                       TVsk6GlastypNameReihenfolge aNamenReihenfolge, bool aClear,
                                                       TDateTime aLieferdatum) const {
    // A date below 1 counts as not given and is replaced by the current time.
    if (aLieferdatum < 1) aLieferdatum = VskxNow();
    if (aClear) aStrings.clear();
    // Indexed directly by the enum values, so emTrivex and emOffice must stay the highest ones; a
    // value beyond them would write past the table.
    bool vorhanden[emTrivex + 1][emOffice + 1] = {};
    for (int i = 0; i < Count(); ++i) {
        const Tvsk6DataGlas *glas = Items(i);
        if (glas->Lieferbar(aLieferdatum)) vorhanden[glas->Material()][glas->EinMehrstaerken()] = true;
    }
    // Names come out by material, then by focal kind, whatever the list order, and once per
    // combination however many lenses share it.
    for (Tvsk6Material m : {emSilikat, emKunststoff, emPolycarbonat, emTrivex})
        for (int e = emEinstaerken; e <= emOffice; ++e)
            if (vorhanden[m][e]) aStrings.append(vsk6GlastypName(Tvsk6Einmehrstaerken(e), m, aNamenReihenfolge, 0));
}

void Tvsk6DataGlasliste::BrechungsindexToStrings(QStringList &aStrings, const Tvsk6EinmehrstaerkenSet &aEinMehrstaerken,
                                                 const Tvsk6MaterialSet &aMaterial) const {
    // Duplicates are judged on the text with four decimals, so 1.60001 and 1.6 give one entry.
    QStringList texts;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ContainsMaterialAndEinMehrStaerken(aMaterial, aEinMehrstaerken))
            texts.append(FloatToStrDecimals(4, false, false, Items(i)->BrechungsIndex()));
    aStrings = SortedNoDup(texts);
}

void Tvsk6DataGlasliste::ClearFixPreise(int aPreisbezeichnungsId) {
    for (int i = 0; i < Count(); ++i) Items(i)->GlasPreisListe().ClearFixPreise(aPreisbezeichnungsId);
}

// ---------------------------------------------------------------- custom order

void Tvsk6DataGlasliste::DoSortCustomSortOrderId() {
    // The sort is started through a lens, and an empty list has none to ask.
    if (Count() > 0) Items(0)->DoSortCustomSortOrderId();
}

namespace {
// The first size that no longer gets one number per lens: 999 lenses take 0 to 998, while 1000
// already have to share.
constexpr size_t kSf6SortGrenze = 1000;
}

void Tvsk6DataGlasliste::DoSortCustomSortOrderIdOptimized(Tvsk6DataAdresse *aAdresse) {
    // The address's lens set is recomputed from its export groups once, not per lens.
    if (aAdresse) aAdresse->PushLieferbareGlaeserMitExportgruppenupdateLocked(true);
    // Undoes the lock on each way out, including an exception from the sort or the numbering, so
    // lock and unlock stay paired.
    const auto unlock = qScopeGuard([aAdresse] {
        if (aAdresse) aAdresse->PopLieferbareGlaeserMitExportgruppenupdateLocked();
    });
    Tvsk6DataGlasSimpleList teilnehmer;
    for (int i = 0; i < Count(); ++i) {
        Tvsk6DataGlas *glas = Items(i);
        // A lens the address cannot get is set to 0. The first participant also gets 0, so the
        // number does not show whether a lens is deliverable.
        if (!aAdresse || glas->IsLieferbarFuerAdresse(aAdresse))
            teilnehmer.push_back(glas);
        else
            glas->SetCustomSortOrderIdOptimized(0);
    }
    // Must precede the numbering: both methods below take a lens's position as its rank, and the
    // longer one also merges neighbours.
    SortBy(teilnehmer, soSortByCustomSortOrder);
    if (teilnehmer.size() < kSf6SortGrenze)
        DoSortCustomSortOrderIdOptimizedBis999Items(teilnehmer);
    else
        DoSortCustomSortOrderIdOptimizedAb1000Items(teilnehmer);
}

void Tvsk6DataGlasliste::DoSortCustomSortOrderIdOptimizedBis999Items(const Tvsk6DataGlasSimpleList &aList) {
    // Repeats the caller's size test so that a direct call with a longer list fails instead of
    // handing out numbers of 1000 and more.
    if (aList.size() >= kSf6SortGrenze)
        throw Exception(QStringLiteral(
            "Tvsk6DataGlasliste.DoSortCustomSortOrderIdOptimizedBis999Items -> Liste hat mehr als 999 Items"));
    for (size_t n = 0; n < aList.size(); ++n) aList[n]->SetCustomSortOrderIdOptimized(int(n));
}

void Tvsk6DataGlasliste::DoSortCustomSortOrderIdOptimizedAb1000Items(const Tvsk6DataGlasSimpleList &aList) {
    if (aList.size() < kSf6SortGrenze)
        throw Exception(QStringLiteral(
            "Tvsk6DataGlasliste.DoSortCustomSortOrderIdOptimizedAb1000Items -> Liste hat weniger als 1000 Items"));
    // Neighbours share a number: first those of the same base name, then
    // pairs of neighbours, pass after pass, until fewer than 1000 numbers
    // are needed (a single pass cannot halve 2000 or more).
    std::vector<Tvsk6DataGlas *> w = aList;
    // The order of entries counts, since a kept lens can be absorbed later. After (B, A) and then
    // (D, B), reading backwards gives B the number of D first, and A then takes it from B.
    std::vector<std::pair<Tvsk6DataGlas *, Tvsk6DataGlas *>> paare; // kept, absorbed
    // Drops the last word of the long name, so "Alpha 1.5" and "Alpha 1.6" count as the same base
    // name.
    const auto basisname = [](const Tvsk6DataGlas *glas) { return StrBeforeLastBlank(glas->GetBezeichnung(1, blkLang)); };
    // Going from the back keeps the lower indexes valid after an erase. A run A1, A2, A3 collapses
    // into A3, which absorbs A2 and then A1. It stops once 999 are left, so no more lenses share a
    // number than needed. The index is signed because it has to fall below 0 to end the loop.
    for (int i = int(w.size()) - 2; i >= 0 && w.size() >= kSf6SortGrenze; --i)
        if (SameTextAscii(basisname(w[size_t(i) + 1]), basisname(w[size_t(i)]))) {
            paare.emplace_back(w[size_t(i) + 1], w[size_t(i)]);
            w.erase(w.begin() + i);
        }
    // Steps of two pair each lens at most once per pass. From 2500 lenses the first pass leaves
    // 1250, and the second stops after 251 more pairs, at 999.
    while (w.size() >= kSf6SortGrenze) {
        for (int i = int(w.size()) - 2; i >= 0 && w.size() >= kSf6SortGrenze; i -= 2) {
            paare.emplace_back(w[size_t(i) + 1], w[size_t(i)]);
            w.erase(w.begin() + i);
        }
    }
    // Numbers only the lenses that were kept; the absorbed ones follow below, once these are
    // final.
    for (size_t n = 0; n < w.size(); ++n) w[n]->SetCustomSortOrderIdOptimized(int(n));
    // Later pairs first, so an absorbed lens takes its partner's final number.
    for (auto it = paare.rbegin(); it != paare.rend(); ++it)
        it->second->SetCustomSortOrderIdOptimized(it->first->CustomSortOrderIdOptimized());
}

// ---------------------------------------------------------------- SF6 reorganisation

void Tvsk6DataGlasliste::ReorgSF6Data() {
    ReorgSf6MaterialEigenschaften();
    ReorgSF6Basiskurven();
}

void Tvsk6DataGlasliste::ReorgSf6MaterialEigenschaften() {
    for (int i = 0; i < Count(); ++i) Items(i)->ReorgMaterialEigenschaften();
}

// Works per lens in two stages whose order matters: the imported limits must be in the power
// ranges before curves are merged, because merging passes on only the ranges and then deletes the
// curve.
void Tvsk6DataGlasliste::ReorgSF6Basiskurven() {
    for (int g = 0; g < Count(); ++g) {
        Tvsk6DataGlasBasiskurvenListe &kurven = Items(g)->GlasBasiskurvenListe();
        for (int i = 0; i < kurven.Count(); ++i) {
            const Tvsk6DataGlasBasiskurve *kurve = kurven.Items(i);
            // Curves without imported values get no new range but still take part in the merging.
            if (!kurve->Sf6ImportVarVerwendet()) continue;
            TvskXDataPowerRange *range = kurve->PowerRanges().AddPowerRange();
            range->SetUseMaxMeridian(true);
            range->SetMaxMeridian(kurve->Sf6ImportsphVon(), kurve->Sf6ImportsphBis());
            range->SetUseCylinder(true);
            range->SetCylinder(kurve->Sf6ImportCylVon(), kurve->Sf6ImportCylBis());
            range->SetUseCylinderPart(true);
            range->SetCylinderPart(kurve->Sf6ImportCylWirkVon(), kurve->Sf6ImportCylWirkBis());
            range->SetUseDiameter(true);
            range->Setdiameter(kurve->Sf6ImportDM());
            // A dm1 of 0 means no smallest diameter was imported, so that limit is not switched
            // on. Only dm1 is taken over, dm2 is not.
            if (kurve->Sf6ImportKleinsterDM().fdm1 > 0) {
                range->SetUseMinDiameter(true);
                range->SetminDiameter(kurve->Sf6ImportKleinsterDM().fdm1);
            }
        }
        // Curves of one value become one: the last stays and takes the
        // ranges of the earlier ones.
        for (int i = kurven.Count() - 1; i >= 0; --i) {
            Tvsk6DataGlasBasiskurve *kurve = kurven.Items(i);
            // Searching from the end finds the last equal curve. Values 5, 4, 5, 5 first lose the
            // one at index 2, then the one at 0, leaving 4, 5. Both loops run downwards, so a
            // deletion does not shift curves still to be visited.
            for (int j = kurven.Count() - 1; j > i; --j) {
                Tvsk6DataGlasBasiskurve *bleibt = kurven.Items(j);
                if (!TightSame(bleibt->Basiskurve(), kurve->Basiskurve())) continue;
                bleibt->PowerRanges().CopyFrom(kurve->PowerRanges());
                // Only after the copy, since it removes the curve just read from. The break is
                // needed for the same reason: another round would compare with the deleted curve.
                kurven.Delete(i);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- reading

void Tvsk6DataGlasliste::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // Lowered before the base class handles the element, so it is already false while that work
    // runs; XmlEndElement raises it again.
    fCustomSortOrderIdCanResort = false;
    TVskxObjectList::XmlStartElement(aReader, aElement);
}

void Tvsk6DataGlasliste::XmlEndElement(TVskxXmlReader &aReader) {
    // Raised before the sort call, so the custom order is brought up to date once at the end of
    // the list, with the flag back in its normal state.
    fCustomSortOrderIdCanResort = true;
    DoSortCustomSortOrderId();
    TVskxObjectList::XmlEndElement(aReader);
}
