// The deliverability queries of the combination list, the combination test
// and the root's listing of every possible combination.

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/services.h"
#include "catalogue/model/kombination.h"
#include "catalogue/model/vskxstrings.h"

#include "catalogue/types/kombilabels.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/serialdate.h"
#include "foundation/stringlist.h"

#include <algorithm>

namespace {

// A star marks a code as a pattern. The row handling below uses this test to keep patterns apart
// from codes that name one coating or colour.
bool HasStar(const QString &aCode) { return aCode.contains(QLatin1Char('*')); }

// The order used for sorting and searching alike. It has to agree with the equality test
// CompareTextAscii(...) == 0 used beside it; with a case-sensitive order, a search could stop at
// the wrong place and miss an entry that differs only in case.
bool CodeLess(const QString &a, const QString &b) { return CompareTextAscii(a, b) < 0; }

// Binary search in a list sorted by CompareTextAscii.
bool SortedContains(const QStringList &aSorted, const QString &aCode) {
    // lower_bound gives the first entry that is not less than the code, which may be its larger
    // neighbour or the end, so the equality test decides. In a list sorted by a different rule the
    // search can miss codes that are present.
    auto it = std::lower_bound(aSorted.begin(), aSorted.end(), aCode, CodeLess);
    return it != aSorted.end() && CompareTextAscii(*it, aCode) == 0;
}

// A sorted list of codes without duplicates, case ignored (A-Z).
class TCodeSet {
public:
    TCodeSet() = default;
    explicit TCodeSet(const QStringList &aCodes) {
        // The input may be unsorted and may hold duplicates; inserting one by one sorts it and
        // drops the repeats. The rest of the code also uses this constructor to bring a plain list
        // into the form SortedContains needs.
        for (const QString &code : aCodes) Add(code);
    }
    bool Contains(const QString &aCode) const { return SortedContains(fCodes, aCode); }
    void Add(const QString &aCode) {
        auto it = std::lower_bound(fCodes.begin(), fCodes.end(), aCode, CodeLess);
        // Inserting at the lower bound keeps the order without a later sort. When the code is
        // already there in another spelling, the first spelling stays: adding "ab" to a set
        // holding "AB" changes nothing.
        if (it == fCodes.end() || CompareTextAscii(*it, aCode) != 0) fCodes.insert(it, aCode);
    }
    void Remove(const QString &aCode) {
        auto it = std::lower_bound(fCodes.begin(), fCodes.end(), aCode, CodeLess);
        if (it != fCodes.end() && CompareTextAscii(*it, aCode) == 0) fCodes.erase(it);
    }
    // Deleting entries leaves the order of the others intact, so no new sort is needed.
    template <class P> void RemoveIf(P aPred) { fCodes.removeIf(aPred); }
    void RemoveAll(const TCodeSet &aOther) {
        fCodes.removeIf([&](const QString &c) { return aOther.Contains(c); });
    }
    void Clear() { fCodes.clear(); }
    bool IsEmpty() const { return fCodes.isEmpty(); }
    int Count() const { return int(fCodes.size()); }
    // Gives a reference to the live list, not a snapshot. A loop that changes the same set has to
    // take a copy first, as the colour group filter in LieferbareFarbEDV does.
    const QStringList &Codes() const { return fCodes; }

private:
    QStringList fCodes;
};

// Makes each output optional: a null target means the caller does not want that list.
void Assign(QStringList *aTarget, const QStringList &aValue) {
    if (aTarget) *aTarget = aValue;
}

// Passed to the queries that are not narrowed to one lens. Only the search for a lens's candidate
// coatings uses the material of that lens instead.
const Tvsk6MaterialSet kVierMaterialien{emSilikat, emKunststoff, emPolycarbonat, emTrivex};

} // namespace

// ---------------------------------------------------------------- system exclusion

bool Tvsk6DataKombinationsListe::GlasBeschichtungZusammenLieferbar(const Tvsk6DataGlas &aGlas,
                                                                   const Tvsk6DataBeschichtung &aBesch,
                                                                   QStringList &aGruende) {
    // A lens and a coating exclude each other when both bring the same property. All tests run,
    // with no early exit, so the caller gets every reason: a lens that is Phototrop and UV with a
    // coating that has both yields two entries and false, while a coating with neither and no
    // other overlap yields an empty list and true.
    aGruende.clear();
    if (aGlas.Entspiegelung() != etkeine && aBesch.Entspiegelung() != etkeine)
        aGruende.append(QStringLiteral("Entspiegelung"));
    if (aGlas.Phototrop() && aBesch.Phototrop()) aGruende.append(QStringLiteral("Phototrop"));
    if (aGlas.Hart() != hasNein && aBesch.Hart() != hasNein) aGruende.append(QStringLiteral("Hart"));
    if (aGlas.Clean() != clsNein && aBesch.Clean() != clsNein) aGruende.append(QStringLiteral("Clean"));
    if (aGlas.UV() && aBesch.UV()) aGruende.append(QStringLiteral("UV"));
    if (aGlas.Verspiegelt() && aBesch.Verspiegelung()) aGruende.append(QStringLiteral("Verspiegelung"));
    if (aGlas.AbweichendeDM() == admInklusive && aBesch.AbweichendeDurchmesser() != aduNein)
        aGruende.append(QStringLiteral("abweichender Durchmesser"));
    return aGruende.isEmpty();
}

bool Tvsk6DataKombinationsListe::GlasBeschichtungZusammenLieferbar(const QString &aGlasEdv, const QString &aBeschEdv,
                                                                   QStringList &aGruende) const {
    // Cleared before the lookups, so false with an empty list means that the root, the lens or the
    // coating was not found, and false with entries means a real conflict.
    aGruende.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return false;
    const Tvsk6DataGlas *glas = root->Glasliste().GlasObjectByEdvCode(aGlasEdv, 1);
    const Tvsk6DataBeschichtung *besch = root->Beschichtungsliste().BeschichtungsObjectByEdvCode(aBeschEdv, 1);
    if (!glas || !besch) return false;
    return GlasBeschichtungZusammenLieferbar(*glas, *besch, aGruende);
}

// ---------------------------------------------------------------- deliverable coatings

void Tvsk6DataKombinationsListe::LieferbareBeschichtungsEDV(
    const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand, QStringList *aLieferbareBeschichtungsEdv,
    QStringList *aNichtLieferbareBeschichtungsEdvKombiBedingt,
    QStringList *aNichtLieferbareBeschichtungsEdvProduktgruppenBedingt,
    QStringList *aNichtLieferbareBeschichtungsEdvSystemBedingt, bool aMitPrismaZylinder,
    bool aHideBeschEdvCodeIfColorisFilled) const {
    // Sorts the coatings into four lists in which no code appears twice. It starts from what fits
    // the lens technically, lets the combination rows of lens and address change that, and counts
    // what remains as excluded by combination. Without a root it returns before touching any
    // output, so the callers' lists keep their contents. With an unknown lens the first three sets
    // stay empty and all coatings of the chosen types end up in the combination list.
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const Tvsk6DataBeschichtungsliste &beschichtungen = root->Beschichtungsliste();
    Tvsk6BeschichtungsTypSet typen{btEt, btFarbe, BtSonstiges};
    if (aMitPrismaZylinder) typen.Include(btPrismaCylinder);

    TCodeSet deliverable, produktgruppe, system;
    if (const Tvsk6DataGlas *glas = root->Glasliste().GlasObjectByEdvCode(aGlasEdv, 1)) {
        Tvsk6DataKombinationsListeSimple rows;
        FillKombiListFilterGlas(aGlasEdv, aAdresseEdvCodeSubcodeLand, rows);
        QStringList codes;
        beschichtungen.AlleBeschichtungsEdvCodesToStrings(codes, false, kfRk7Sf6, Tvsk6MaterialSet{glas->Material()},
                                                          typen, 0, QString());
        // Coatings of the lens's own material and of the chosen types that share no property with
        // the lens. A code without a coating object is left out.
        TCodeSet candidates;
        QStringList gruende;
        for (const QString &code : codes) {
            const Tvsk6DataBeschichtung *besch = beschichtungen.BeschichtungsObjectByEdvCode(code, 1);
            if (besch && GlasBeschichtungZusammenLieferbar(*glas, *besch, gruende)) candidates.Add(code);
        }
        beschichtungen.AlleBeschichtungsEdvCodesToStrings(codes, false, kfRk7Sf6, kVierMaterialien,
                                                          kVsk6AlleBeschichtungsTypen, 0, QString());
        // Everything the unrestricted query returns and the candidate search did not accept counts
        // as excluded by the system, whether because of material, type or a shared property.
        system = TCodeSet(codes);
        system.RemoveAll(candidates);
        deliverable = candidates;
        glas->BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(codes);
        produktgruppe = TCodeSet(codes);
        // The system reason takes precedence: a code excluded for both reasons is reported only
        // there.
        produktgruppe.RemoveAll(system);

        // Rows act in list order and a later one overrides an earlier one. If the first row
        // excludes all coatings and the second allows coating A, the set is emptied and then holds
        // A alone; the other candidates fall into the combination list, unless the product group
        // claims them.
        for (const Tvsk6DataSf6Kombination *row : rows) {
            if (row->Lieferbarkeit() == koNichtLieferbar) {
                // An exclusion tied to one colour says nothing about the coating as a whole, so it
                // is passed over here. LieferbareFarbEDV and TestKombi evaluate such rows.
                if (!row->FarbeIsWildCard()) continue;
                // The number of open slots tells how far the exclusion reaches. Three open slots
                // exclude every coating for this lens, two exclude the one coating or pattern in
                // the remaining slot. With fewer, the row forbids coatings only in combination, so
                // each of them stays deliverable by itself and TestKombi checks the combination.
                if (row->BeschFullWildCardMenge() == 3) {
                    deliverable.Clear();
                } else if (row->BeschFullWildCardMenge() == 2) {
                    const QString rest = row->FirstBeschEdvOhneFullWildcard();
                    if (HasStar(rest))
                        deliverable.RemoveIf([&](const QString &c) {
                            return vsk6WildcardCodeCompare(rest, c, QLatin1Char('*')) == 0;
                        });
                    else
                        deliverable.Remove(rest);
                }
                continue;
            }
            // An empty slot names no coating.
            QStringList named;
            for (int s = 1; s <= 3; ++s) {
                const QString code = row->GetBeschEdvCode(s);
                if (!HasStar(code) && !code.trimmed().isEmpty()) named.append(code);
            }
            // A row cannot bring back a coating excluded by product group or system. One such code
            // makes the whole row ineffective, including the other coatings it names.
            if (std::any_of(named.begin(), named.end(),
                            [&](const QString &c) { return produktgruppe.Contains(c) || system.Contains(c); }))
                continue;
            // A row for one particular colour would otherwise make the coating of that colour
            // deliverable, and with it all colours belonging to that coating. Callers that
            // evaluate colours singly therefore have that coating left out.
            const QString hidden = aHideBeschEdvCodeIfColorisFilled && !row->FarbeIsWildCard()
                                       ? beschichtungen.BeschichtungsEdvFromFarbEdv(row->FarbeEdvCode())
                                       : QString();
            for (const QString &code : named)
                if (hidden.isEmpty() || !SameTextAscii(code, hidden)) deliverable.Add(code);
        }
    }
    // What is left of the chosen types after the other three sets is excluded by combination rows.
    // It is built after the row loop because deliverable is only final then.
    TCodeSet kombi;
    {
        QStringList codes;
        beschichtungen.AlleBeschichtungsEdvCodesToStrings(codes, false, kfRk7Sf6, kVierMaterialien, typen, 0, QString());
        kombi = TCodeSet(codes);
        kombi.RemoveAll(deliverable);
        kombi.RemoveAll(produktgruppe);
        kombi.RemoveAll(system);
    }
    // Product group exclusions are taken out at the end, since the candidates were never checked
    // against them. The combination set was already reduced by the same codes, so it needs no
    // correction.
    deliverable.RemoveAll(produktgruppe);
    Assign(aLieferbareBeschichtungsEdv, deliverable.Codes());
    Assign(aNichtLieferbareBeschichtungsEdvKombiBedingt, kombi.Codes());
    Assign(aNichtLieferbareBeschichtungsEdvProduktgruppenBedingt, produktgruppe.Codes());
    Assign(aNichtLieferbareBeschichtungsEdvSystemBedingt, system.Codes());
}

void Tvsk6DataKombinationsListe::LieferbareBeschichtungsEDV(const QString &aGlasEdv,
                                                            const QString &aAdresseEdvCodeSubcodeLand,
                                                            QStringList *aLieferbareBeschichtungsEdv,
                                                            QStringList *aNichtLieferbareBeschichtungsEdv,
                                                            bool aMitPrismaZylinder,
                                                            bool aHideBeschEdvCodeIfColorisFilled) const {
    QStringList kombi, produktgruppe, system;
    LieferbareBeschichtungsEDV(aGlasEdv, aAdresseEdvCodeSubcodeLand, aLieferbareBeschichtungsEdv, &kombi,
                               &produktgruppe, &system, aMitPrismaZylinder, aHideBeschEdvCodeIfColorisFilled);
    // The three parts are joined one after another, each sorted in itself. The joined list is not
    // sorted as a whole and cannot be searched with SortedContains until it has been sorted again,
    // as FillTestKombiCache does.
    Assign(aNichtLieferbareBeschichtungsEdv, kombi + produktgruppe + system);
}

void Tvsk6DataKombinationsListe::LieferbareBeschichtungsNamen(
    const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand, QStringList *aLieferbareBeschichtungsNamen,
    QStringList *aNichtLieferbareBeschichtungsNamenKombiBedingt,
    QStringList *aNichtLieferbareBeschichtungsNamenProduktgruppenBedingt,
    QStringList *aNichtLieferbareBeschichtungsNamenSystemBedingt, bool aMitPrismaZylinder,
    bool aHideBeschEdvCodeIfColorisFilled) const {
    QStringList codes[4];
    QStringList *targets[4] = {aLieferbareBeschichtungsNamen, aNichtLieferbareBeschichtungsNamenKombiBedingt,
                               aNichtLieferbareBeschichtungsNamenProduktgruppenBedingt,
                               aNichtLieferbareBeschichtungsNamenSystemBedingt};
    // All four code lists are requested even if the caller wants fewer, and the translation into
    // names then skips the null targets. Without a root the targets stay unchanged.
    LieferbareBeschichtungsEDV(aGlasEdv, aAdresseEdvCodeSubcodeLand, &codes[0], &codes[1], &codes[2], &codes[3],
                               aMitPrismaZylinder, aHideBeschEdvCodeIfColorisFilled);
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    for (int i = 0; i < 4; ++i)
        if (targets[i] && root) root->Beschichtungsliste().BeschichtungsnamenFromEdvCodes(codes[i], *targets[i]);
}

void Tvsk6DataKombinationsListe::LieferbareBeschichtungsNamen(const QString &aGlasEdv,
                                                              const QString &aAdresseEdvCodeSubcodeLand,
                                                              QStringList *aLieferbareBeschichtungsNamen,
                                                              QStringList *aNichtLieferbareBeschichtungsNamen,
                                                              bool aMitPrismaZylinder,
                                                              bool aHideBeschEdvCodeIfColorisFilled) const {
    // The second list combines all three reasons for exclusion; a caller that has to tell them
    // apart needs the overload with four lists.
    QStringList codes[2];
    LieferbareBeschichtungsEDV(aGlasEdv, aAdresseEdvCodeSubcodeLand, &codes[0], &codes[1], aMitPrismaZylinder,
                               aHideBeschEdvCodeIfColorisFilled);
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    if (aLieferbareBeschichtungsNamen)
        root->Beschichtungsliste().BeschichtungsnamenFromEdvCodes(codes[0], *aLieferbareBeschichtungsNamen);
    if (aNichtLieferbareBeschichtungsNamen)
        root->Beschichtungsliste().BeschichtungsnamenFromEdvCodes(codes[1], *aNichtLieferbareBeschichtungsNamen);
}

namespace {
// Replaces the list's contents with pointers to coating objects looked up through the root. Codes
// without an object are skipped, so the result can be shorter than the code list and positions in
// the two need not correspond. Without a root the list is empty rather than unchanged.
void CodesToObjects(const Tvsk6Dataobject *aRoot, const QStringList &aCodes, Tvsk6DataBeschichtungSimpleList *aList) {
    if (!aList) return;
    aList->clear();
    if (!aRoot) return;
    for (const QString &code : aCodes)
        if (Tvsk6DataBeschichtung *besch = aRoot->Beschichtungsliste().BeschichtungsObjectByEdvCode(code, 1))
            aList->push_back(besch);
}
} // namespace

void Tvsk6DataKombinationsListe::LieferbareBeschichtungenToList(
    const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
    Tvsk6DataBeschichtungSimpleList *aLieferbareBeschichtungen,
    Tvsk6DataBeschichtungSimpleList *aNichtLieferbareBeschichtungenKombiBedingt,
    Tvsk6DataBeschichtungSimpleList *aNichtLieferbareBeschichtungenProduktgruppenBedingt,
    Tvsk6DataBeschichtungSimpleList *aNichtLieferbareBeschichtungenSystemBedingt, bool aMitPrismaZylinder,
    bool aHideBeschEdvCodeIfColorisFilled) const {
    // Codes are calculated first and turned into objects afterwards, so the objects follow the
    // code order of the sorted lists.
    QStringList codes[4];
    LieferbareBeschichtungsEDV(aGlasEdv, aAdresseEdvCodeSubcodeLand, &codes[0], &codes[1], &codes[2], &codes[3],
                               aMitPrismaZylinder, aHideBeschEdvCodeIfColorisFilled);
    CodesToObjects(Rootvsk6Dataobject(), codes[0], aLieferbareBeschichtungen);
    CodesToObjects(Rootvsk6Dataobject(), codes[1], aNichtLieferbareBeschichtungenKombiBedingt);
    CodesToObjects(Rootvsk6Dataobject(), codes[2], aNichtLieferbareBeschichtungenProduktgruppenBedingt);
    CodesToObjects(Rootvsk6Dataobject(), codes[3], aNichtLieferbareBeschichtungenSystemBedingt);
}

void Tvsk6DataKombinationsListe::LieferbareBeschichtungenToList(
    const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
    Tvsk6DataBeschichtungSimpleList *aLieferbareBeschichtungen,
    Tvsk6DataBeschichtungSimpleList *aNichtLieferbareBeschichtungen, bool aMitPrismaZylinder,
    bool aHideBeschEdvCodeIfColorisFilled) const {
    // Here the second list joins the three exclusion groups, so its objects are sorted only within
    // each group.
    QStringList codes[2];
    LieferbareBeschichtungsEDV(aGlasEdv, aAdresseEdvCodeSubcodeLand, &codes[0], &codes[1], aMitPrismaZylinder,
                               aHideBeschEdvCodeIfColorisFilled);
    CodesToObjects(Rootvsk6Dataobject(), codes[0], aLieferbareBeschichtungen);
    CodesToObjects(Rootvsk6Dataobject(), codes[1], aNichtLieferbareBeschichtungen);
}

// ---------------------------------------------------------------- deliverable colours

void Tvsk6DataKombinationsListe::LieferbareFarbEDV(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                                   QStringList &aLieferbareFarbEdv,
                                                   QStringList *aNichtLieferbareFarbEdvKombiBedingt,
                                                   QStringList *aNichtLieferbareFarbEdvProduktgruppenBedingt,
                                                   QStringList *aNichtLieferbareFarbEdvSystemBedingt,
                                                   const QString &aFarbgruppenName) const {
    // Derives the colours from the coatings: the four coating lists are reduced to colour coatings
    // and expanded into their colours, then rows for single colours move individual codes between
    // the first two sets. Only the deliverable list is cleared when there is no root; the optional
    // outputs stay as they were.
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    aLieferbareFarbEdv.clear();
    if (!root) return;
    const Tvsk6DataBeschichtungsliste &beschichtungen = root->Beschichtungsliste();
    QStringList lists[4];
    // The final true keeps a row for one colour from releasing its whole coating. The row loop
    // below then releases just that colour. If a coating has colours 1, 2 and 3 and is excluded, a
    // row allowing colour 2 moves only colour 2.
    LieferbareBeschichtungsEDV(aGlasEdv, aAdresseEdvCodeSubcodeLand, &lists[0], &lists[1], &lists[2], &lists[3], false,
                               true);
    QStringList farbBeschichtungen;
    beschichtungen.AlleBeschichtungsEdvCodesToStrings(farbBeschichtungen, false, kfRk7Sf6, kVierMaterialien,
                                                      Tvsk6BeschichtungsTypSet{btFarbe}, 0, QString());
    const TCodeSet farbSet(farbBeschichtungen);
    TCodeSet farben[4];
    for (int i = 0; i < 4; ++i) {
        // The coating lists hold other types too; only colour coatings can be expanded into
        // colours.
        lists[i].removeIf([&](const QString &c) { return !farbSet.Contains(c); });
        QStringList farbCodes;
        beschichtungen.FarbEDVCodesFromBeschichtungsEDVCodes(lists[i], farbCodes);
        farben[i] = TCodeSet(farbCodes);
    }
    // References, not copies: the moves below change the sets that are written to the outputs at
    // the end. The product group and system sets are not changed by rows.
    TCodeSet &f = farben[0], &fk = farben[1];
    Tvsk6DataKombinationsListeSimple rows;
    FillKombiListFilterGlas(aGlasEdv, aAdresseEdvCodeSubcodeLand, rows);
    for (const Tvsk6DataSf6Kombination *row : rows) {
        const QString &farbe = row->FarbeEdvCode();
        // A wildcard or a field of three blanks names no single colour; the effect of such rows is
        // already contained in the coating lists.
        if (row->FarbeIsWildCard() || farbe == QStringLiteral("   ")) continue;
        if (row->Lieferbarkeit() != koNichtLieferbar) {
            // Only colours excluded by combination can be released. One excluded by product group
            // or system is not in fk, so the row has no effect on it.
            if (fk.Contains(farbe)) {
                fk.Remove(farbe);
                f.Add(farbe);
            }
        } else if (row->BeschFullWildCardMenge() == 3 && f.Contains(farbe)) {
            f.Remove(farbe);
            fk.Add(farbe);
        }
    }
    if (!aFarbgruppenName.isEmpty()) {
        const QString gruppe = beschichtungen.BeschichtungsEdvCodeByName(aFarbgruppenName, 1, QString());
        QStringList gruppenFarben;
        beschichtungen.FarbEDVCodesFromBeschichtungsEDVCode(gruppe, gruppenFarben);
        const TCodeSet erlaubt(gruppenFarben);
        // A copy, because the loop removes entries from f while walking through its codes.
        const QStringList alle = f.Codes();
        for (int i = int(alle.size()) - 1; i >= 0; --i)
            if (!erlaubt.Contains(alle[i])) {
                // Colours outside the requested group are not dropped but reported as excluded by
                // combination, so the lists together still cover them.
                f.Remove(alle[i]);
                fk.Add(alle[i]);
            }
    }
    aLieferbareFarbEdv = f.Codes();
    Assign(aNichtLieferbareFarbEdvKombiBedingt, fk.Codes());
    Assign(aNichtLieferbareFarbEdvProduktgruppenBedingt, farben[2].Codes());
    Assign(aNichtLieferbareFarbEdvSystemBedingt, farben[3].Codes());
}

void Tvsk6DataKombinationsListe::LieferbareFarbNamen(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                                     QStringList &aLieferbareFarbNamen,
                                                     QStringList *aNichtLieferbareFarbNamenKombiBedingt,
                                                     QStringList *aNichtLieferbareFarbNamenProduktgruppenBedingt,
                                                     QStringList *aNichtLieferbareFarbNamenSystemBedingt,
                                                     const QString &aFarbgruppenName) const {
    // Works like the coating names: codes first, then names for each list that is wanted. The
    // group filter has already been applied to the codes.
    QStringList codes[4];
    LieferbareFarbEDV(aGlasEdv, aAdresseEdvCodeSubcodeLand, codes[0], &codes[1], &codes[2], &codes[3],
                      aFarbgruppenName);
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    QStringList *targets[4] = {&aLieferbareFarbNamen, aNichtLieferbareFarbNamenKombiBedingt,
                               aNichtLieferbareFarbNamenProduktgruppenBedingt, aNichtLieferbareFarbNamenSystemBedingt};
    for (int i = 0; i < 4; ++i)
        if (targets[i] && root) root->Beschichtungsliste().FarbFarbnamenFromFarbEdvCodes(codes[i], *targets[i]);
}

void Tvsk6DataKombinationsListe::LieferbareFarbGruppenEDV(const QString &aGlasEdv,
                                                          const QString &aAdresseEdvCodeSubcodeLand,
                                                          QStringList &aLieferbareFarbGruppenEdv) const {
    QStringList farben;
    // The empty group name switches the filter off, because the groups themselves are being
    // sought. A group counts as deliverable as soon as one of its colours is.
    LieferbareFarbEDV(aGlasEdv, aAdresseEdvCodeSubcodeLand, farben, nullptr, nullptr, nullptr, QString());
    aLieferbareFarbGruppenEdv.clear();
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        root->Beschichtungsliste().BeschichtungsEdvFromFarbEdv(farben, aLieferbareFarbGruppenEdv);
}

void Tvsk6DataKombinationsListe::LieferbareFarbGruppenNamen(const QString &aGlasEdv,
                                                            const QString &aAdresseEdvCodeSubcodeLand,
                                                            QStringList &aLieferbareFarbGruppenNamen) const {
    QStringList codes;
    LieferbareFarbGruppenEDV(aGlasEdv, aAdresseEdvCodeSubcodeLand, codes);
    aLieferbareFarbGruppenNamen.clear();
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        root->Beschichtungsliste().BeschichtungsnamenFromEdvCodes(codes, aLieferbareFarbGruppenNamen);
}

// ---------------------------------------------------------------- the combination test

void Tvsk6DataKombinationsListe::FillTestKombiCache(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                                    TVsk6KombiTestCache &aCache) const {
    // Collects what TestKombi needs for one lens and address, so that many requests can be tested
    // without repeating the queries. The old contents are discarded first; nothing from another
    // lens may remain.
    aCache = TVsk6KombiTestCache();
    aCache.GlasEdv = aGlasEdv;
    aCache.Adresse = aAdresseEdvCodeSubcodeLand;
    // Coatings with prism or cylinder are included here, and colour rows may release their
    // coating, unlike in the query for colours. The deliverable list is not needed.
    LieferbareBeschichtungsEDV(aGlasEdv, aAdresseEdvCodeSubcodeLand, nullptr, &aCache.NichtLieferbar, true, false);
    // Sorted again because the joined list consists of three separately sorted parts and TestKombi
    // searches it with SortedContains. The colour list already comes from a sorted set.
    aCache.NichtLieferbar = TCodeSet(aCache.NichtLieferbar).Codes();
    LieferbareFarbEDV(aGlasEdv, aAdresseEdvCodeSubcodeLand, aCache.LieferbareFarben, nullptr, nullptr, nullptr,
                      QString());
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject()) {
        // The delivery period is judged at the moment of filling. A cache kept for long goes on
        // using that moment.
        root->Beschichtungsliste().AlleBeschichtungsEdvCodesAusserhalbLieferdatumToStrings(aCache.AusserhalbLieferdatum,
                                                                                          VskxNow());
        aCache.AusserhalbLieferdatum = TCodeSet(aCache.AusserhalbLieferdatum).Codes();
    }
    FillKombiListFilterGlas(aGlasEdv, aAdresseEdvCodeSubcodeLand, aCache.GlasRows);
    aCache.Filled = true;
}

// Returns the number of coating errors, plus the forced companions when they are asked for and no
// forced row covers the request. A colour error is reported only through aFarbFehler and does not
// raise the number, so a caller passing a colour has to look at both. Passing null for
// aBeschEdvZwangsFehlerList switches the check of forced rows off.
int Tvsk6DataKombinationsListe::TestKombi(const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand,
                                          const QStringList *aBeschEdvList, QStringList *aBeschEdvFehlerList,
                                          QStringList *aBeschEdvZwangsFehlerList, const QString &aFarbEdvCode,
                                          bool &aFarbFehler, QStringList *aFarbEdvZwangsFehlerList,
                                          TVsk6KombiTestCache *aCache) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    TVsk6KombiTestCache ownCache;
    TVsk6KombiTestCache &cache = aCache ? *aCache : ownCache;
    // A caller's cache is refilled when lens or address differ, so it can be passed on from call
    // to call. Changes to the catalogue are not noticed by this test; after one, a fresh cache is
    // needed.
    if (!cache.Filled || !SameTextAscii(cache.GlasEdv, aGlasEdv) || cache.Adresse != aAdresseEdvCodeSubcodeLand)
        FillTestKombiCache(aGlasEdv, aAdresseEdvCodeSubcodeLand, cache);

    // 1. the request
    TCodeSet q;
    if (aBeschEdvList)
        for (const QString &code : *aBeschEdvList)
            if (!code.isEmpty()) q.Add(code);
    aFarbFehler = false;
    if (aBeschEdvZwangsFehlerList) aBeschEdvZwangsFehlerList->clear();
    if (aFarbEdvZwangsFehlerList) aFarbEdvZwangsFehlerList->clear();
    // 2. the colour's coating
    QString farbBeschichtung;
    if (!aFarbEdvCode.isEmpty() && root) {
        farbBeschichtung = root->Beschichtungsliste().BeschichtungsEdvFromFarbEdv(aFarbEdvCode);
        // The coating belonging to the colour is tested along with the others, even if the caller
        // did not list it. If it was listed, the set keeps it once.
        if (!farbBeschichtung.isEmpty()) q.Add(farbBeschichtung);
    }
    // 3. coatings not deliverable with the lens
    const auto inN = [&](const QString &aCode) { return SortedContains(cache.NichtLieferbar, aCode); };
    TCodeSet e;
    for (const QString &code : q.Codes())
        if (inN(code)) e.Add(code);
    // 4. the colour
    if (!aFarbEdvCode.isEmpty() && !SortedContains(cache.LieferbareFarben, aFarbEdvCode)) aFarbFehler = true;
    // The single colour is more precise than its coating: if the colour is deliverable, the
    // coating is no error, even when it is in NichtLieferbar. A row below can still set the error
    // again.
    if (!aFarbFehler && !aFarbEdvCode.isEmpty() && !farbBeschichtung.isEmpty()) e.Remove(farbBeschichtung);
    // 5. the rows of the lens that concern the request
    const QStringList request = q.Codes();
    // Three collections run along with the rows: z holds coatings named by forced rows, k the
    // exclusions not yet lifted, and zwangsFarben colours of forced rows. As rows add and remove
    // entries, their order decides the outcome.
    TCodeSet z, k, zwangsFarben;
    int matchedForced = 0;
    const bool farbeGefragt = !aFarbEdvCode.trimmed().isEmpty();
    for (const Tvsk6DataSf6Kombination *row : cache.GlasRows) {
        const bool nur = row->Lieferbarkeit() == koNurLieferbar;
        const bool covers = row->MatchOK(request, aFarbEdvCode);
        if (nur && aBeschEdvZwangsFehlerList) {
            // One forced row that covers the request is enough to satisfy the condition, so
            // matchedForced later suppresses the report of companions. The coatings this row names
            // are thereby confirmed and lose an earlier error.
            if (covers) {
                ++matchedForced;
                for (int s = 1; s <= 3; ++s)
                    if (!HasStar(row->GetBeschEdvCode(s))) e.Remove(row->GetBeschEdvCode(s));
                const QString &farbe = row->FarbeEdvCode();
                if (!HasStar(farbe) && !farbe.trimmed().isEmpty()) zwangsFarben.Add(farbe);
            }
            // Runs for forced rows that do not cover the request as well, since those name what
            // could be required. Coatings that cannot be delivered with this lens are left out:
            // demanding them would make the request impossible to fulfil.
            for (int s = 1; s <= 3; ++s) {
                const QString code = row->GetBeschEdvCode(s);
                if (!HasStar(code) && !code.trimmed().isEmpty() && !inN(code)) z.Add(code);
            }
            continue;
        }
        if (!covers) continue;
        if (row->Lieferbarkeit() == koNichtLieferbar) {
            for (int s = 1; s <= 3; ++s) {
                const QString slot = row->GetBeschEdvCode(s);
                // An open slot matches every coating and would turn each requested code into an
                // error; only slots that restrict something count.
                if (slot == vsk6KombiAlleBeschichtungenCode) continue;
                for (const QString &code : request)
                    if (vsk6WildcardCodeCompare(slot, code, QLatin1Char('*')) == 0) {
                        // The slot itself is entered, so two requested codes matched by the same
                        // pattern add one entry. The excluded coating also leaves z, as it must
                        // not be demanded as a companion at the same time.
                        e.Add(slot);
                        z.RemoveIf([&](const QString &c) { return vsk6WildcardCodeCompare(slot, c, QLatin1Char('*')) == 0; });
                    }
            }
            if (!HasStar(row->FarbeEdvCode()) && farbeGefragt) {
                aFarbFehler = true;
                zwangsFarben.Remove(row->FarbeEdvCode());
            }
            // The exclusion is also kept under its complete key, because single entries in e can
            // be lifted by rows for other combinations. Step 6 evaluates what is left.
            k.Add(row->BeschEdvCodeToTabString());
        } else if (row->Lieferbarkeit() == koLieferbar) {
            for (int s = 1; s <= 3; ++s) {
                const QString slot = row->GetBeschEdvCode(s);
                // A permission lifts errors only for codes written out in the row; a pattern in
                // the slot lifts none. It also clears the colour error if the row names a colour
                // and one was requested.
                for (const QString &code : request)
                    if (SameTextAscii(slot, code)) e.Remove(code);
            }
            // Only a permission with the same key cancels an exclusion. If A with B is excluded
            // and a later row allows A alone, A leaves e for the moment but the key of A and B
            // stays in k, and step 6 enters both again.
            k.Remove(row->BeschEdvCodeToTabString());
            if (!HasStar(row->FarbeEdvCode()) && farbeGefragt) aFarbFehler = false;
        }
    }
    // 6. exclusions of two or more coatings, or of a coating with a colour
    for (const QString &key : k.Codes()) {
        if (key.isEmpty()) continue;
        const QStringList parts = key.split(QLatin1Char('\t'));
        // value() returns an empty string for parts beyond the end, so shorter keys need no
        // special case.
        const QString p1 = parts.value(0), p2 = parts.value(1), p3 = parts.value(2), p4 = parts.value(3);
        // Exclusions of one coating alone are skipped: the row loop has dealt with them and later
        // rows may have lifted them. A key with A and B makes both errors; a filled fourth part
        // also sets the colour error.
        if (!p1.isEmpty() && (!p2.isEmpty() || !p4.isEmpty())) {
            for (const QString &p : {p1, p2, p3})
                if (!p.isEmpty()) e.Add(p);
            if (!p4.isEmpty()) aFarbFehler = true;
        }
    }
    // 7. pairs of chosen coatings that may not be ordered together
    if (q.Count() > 1 && root) {
        std::vector<const Tvsk6DataBeschichtung *> objects;
        // Codes without an object are kept as null so that the positions match those in request,
        // which the pair loop uses to name the codes.
        for (const QString &code : request) objects.push_back(root->Beschichtungsliste().BeschichtungsObjectByEdvCode(code, 1));
        for (size_t i = 0; i < objects.size(); ++i)
            for (size_t j = i + 1; j < objects.size(); ++j)
                if (objects[i] && objects[j] && !objects[i]->ZusammenLieferbar(objects[j])) {
                    e.Add(request[int(i)]);
                    e.Add(request[int(j)]);
                }
    }
    // 8. forced companions outside their delivery period are not missing
    z.RemoveIf([&](const QString &c) { return SortedContains(cache.AusserhalbLieferdatum, c); });
    // 9. the result
    int result = e.Count();
    // The list was emptied at the start and is filled only if no forced row covered the request.
    // With one error in e and two codes in z the result is 3; had a forced row matched, it would
    // be 1.
    if (matchedForced == 0 && aBeschEdvZwangsFehlerList && !z.IsEmpty()) {
        *aBeschEdvZwangsFehlerList = z.Codes();
        result += z.Count();
    }
    if (matchedForced == 0 && aFarbEdvZwangsFehlerList && !z.IsEmpty()) {
        *aFarbEdvZwangsFehlerList = zwangsFarben.Codes();
        result += zwangsFarben.Count();
    }
    if (aBeschEdvFehlerList) *aBeschEdvFehlerList = e.Codes();
    return result;
}

int Tvsk6DataKombinationsListe::TestKombi(const QString &aGlasEdv, const QString &aBeschEdv1,
                                          const QString &aBeschEdv2, const QString &aBeschEdv3,
                                          const QString &aBeschEdv4, const QString &aBeschEdv5,
                                          const QString &aBeschEdv6, const QString &aFarbEdv,
                                          const QString &aAdresseEdvCodeSubcodeLand) const {
    // Convenience form for up to six separate coatings; empty ones are skipped. Forced rows are
    // not evaluated because no list for them is passed, and without a cache each call repeats the
    // queries for the lens. For series of tests the form with a cache is much cheaper.
    QStringList codes;
    for (const QString *code : {&aBeschEdv1, &aBeschEdv2, &aBeschEdv3, &aBeschEdv4, &aBeschEdv5, &aBeschEdv6})
        if (!code->isEmpty()) codes.append(*code);
    QStringList fehler;
    bool farbFehler = false;
    return TestKombi(aGlasEdv, aAdresseEdvCodeSubcodeLand, &codes, &fehler, nullptr, aFarbEdv, farbFehler, nullptr);
}

// ---------------------------------------------------------------- the root's entry point

void TVskxDataCombinationHelper::OptionsFromLensCodeToList(Tvsk6DataBeschichtungSimpleList &aList,
                                                           const TvskxAdressCodeRec &aAdresseCode,
                                                           const QString &aLensCode) const {
    // The catalogue format decides where the options come from: combination rows for lkfSf6, the
    // lens's own combination tree for lkfRk7. Both branches return, so the statement after the
    // switch is reached only with a format that neither handles.
    switch (fRoot->PreferredKatalogFormat()) {
    case lkfSf6:
        fRoot->KombinationsListe().LieferbareBeschichtungenToList(aLensCode, aAdresseCode.AsFixedString(), &aList,
                                                                  nullptr, true, false);
        return;
    case lkfRk7:
        // Cleared before the lookup, so an unknown lens gives an empty list and not the previous
        // contents.
        aList.clear();
        if (const Tvsk6DataGlas *glas = fRoot->Glasliste().GlasObjectByEdvCode(aLensCode, 1))
            glas->CombinationTreeVorgabe().CombinationTreeUsedOptionCodesToOptionList(aList, aAdresseCode.AsFixedString());
        return;
    }
    RaiseCaseNotHandled(QStringLiteral("TVskxDataCombinationHelper.OptionsFromLensCodeToList"),
                        QStringLiteral("PreferredKatalogFormat"));
}

// ---------------------------------------------------------------- every possible combination

namespace {

// The candidate lines of one lens: lens, anti-reflection coating, colour
// coating and two other coatings, sorted without duplicates.
QStringList CandidateLines(const Tvsk6Dataobject &aRoot, const QString &aLensCode, const QString &aAddress,
                           const QStringList aKindCodes[3]) {
    QStringList deliverable;
    aRoot.KombinationsListe().LieferbareBeschichtungsEDV(aLensCode, aAddress, &deliverable, nullptr, nullptr, nullptr,
                                                         false, false);
    TCodeSet d(deliverable);
    // The empty code stands for "no coating of this kind". It is not in the deliverable list, so
    // without this line the filter would discard the empty choice and with it all lines that leave
    // a position free.
    d.Add(QString());
    QStringList reduced[3];
    // The lists per kind are the same for all lenses; filtering them here before they are
    // multiplied keeps the number of lines small. If one of the three ends up empty, the lens has
    // no lines at all.
    for (int t = 0; t < 3; ++t)
        for (const QString &code : aKindCodes[t])
            if (d.Contains(code)) reduced[t].append(code);
    const QStringList &e = reduced[0], &f = reduced[1], &s = reduced[2];
    TCodeSet lines;
    for (const QString &ec : e)
        for (const QString &fc : f)
            // Each unordered pair once: the two orders of a pair make the same line.
            for (qsizetype i = 0; i < s.size(); ++i)
                for (qsizetype j = i; j < s.size(); ++j) {
                    // The distinct non-empty codes of the pair in sorted order.
                    QString p1 = s[i], p2 = s[j];
                    // Three steps bring a pair into one form: a repeated code is cleared, an empty
                    // first place is filled from the second, and two codes are put in order. Thus
                    // ("", X) becomes (X, "") and (Y, X) becomes (X, Y). Without this the set
                    // could not recognise equal pairs.
                    if (SameTextAscii(p1, p2)) p2.clear();
                    if (p1.isEmpty()) std::swap(p1, p2);
                    if (!p2.isEmpty() && CompareTextAscii(p2, p1) < 0) std::swap(p1, p2);
                    const QChar tab = QLatin1Char('\t');
                    lines.Add(aLensCode + tab + ec + tab + fc + tab + p1 + tab + p2);
                }
    return lines.Codes();
}

} // namespace

void Tvsk6Dataobject::FillAllPossibleKombiToStrings(const QString &aAdresseEdvCodeSubcodeLand, QStringList &aKombiSl) {
    aKombiSl.clear();
    // Works in two passes: first all candidate lines are generated and counted, then each is
    // tested. The listener thus has the final total before testing starts. The result is grouped
    // by lens, in the order of the lens list.
    QStringList glasCodes;
    Glasliste().AlleGlasEdvCodesToStrings(glasCodes);
    QStringList typCodes[3];
    const Tvsk6BeschichtungsTyp typen[3] = {btEt, btFarbe, BtSonstiges};
    for (int t = 0; t < 3; ++t)
        Beschichtungsliste().AlleBeschichtungsEdvCodesToStrings(typCodes[t], true, kfRk7Sf6, kVierMaterialien,
                                                                Tvsk6BeschichtungsTypSet{typen[t]}, 0, QString());
    // Progress goes to an optional listener: the lens, its number of lines, the current index and
    // its hits, then the total, the number tested and the hits overall. With no listener set
    // nothing happens.
    const auto status = [&](const QString &g, int a, int b, int c, int d, int e, int f) {
        if (FOnFillAllPossibleKombiStatus) FOnFillAllPossibleKombiStatus(this, g, a, b, c, d, e, f);
    };
    // The catalogue does not change during the listing: each lens's
    // candidates and query results are computed once.
    std::vector<QStringList> candidates;
    candidates.reserve(size_t(glasCodes.size()));
    int gesamt = 0;
    for (const QString &g : glasCodes) {
        candidates.push_back(CandidateLines(*this, g, aAdresseEdvCodeSubcodeLand, typCodes));
        gesamt += int(candidates.back().size());
        // During the first pass only the growing total is known, so lens and other counters are
        // sent empty or zero.
        status(QString(), 0, 0, 0, gesamt, 0, 0);
    }
    int getestet = 0, gesamtLieferbar = 0;
    for (int gi = 0; gi < int(glasCodes.size()); ++gi) {
        const QString &g = glasCodes[gi];
        const QStringList &lines = candidates[size_t(gi)];
        // One cache per lens: its lines share lens and address, so the first test fills it and the
        // following ones reuse it.
        TVsk6KombiTestCache cache;
        QStringList lieferbar;
        for (int i = 0; i < int(lines.size()); ++i) {
            // Sent before the counter goes up, so getestet is the number of lines already
            // finished. After a hit a second message carries the new counts.
            status(g, int(lines.size()), i, int(lieferbar.size()), gesamt, getestet, gesamtLieferbar);
            ++getestet;
            const QStringList fields = lines[i].split(QLatin1Char('\t'));
            QStringList besch;
            // Field 0 is the lens, fields 1 to 4 are the coatings. A line with lens G,
            // anti-reflection coating E, no colour coating and one other coating X gives E and X.
            // A code standing in two fields is passed once.
            for (int fi = 1; fi <= 4; ++fi) {
                const QString code = fields.value(fi);
                if (!code.isEmpty() && !ContainsTextAscii(besch, code)) besch.append(code);
            }
            bool farbFehler = false;
            // No colour is given and no list for forced companions, so a line passes if its
            // coatings cause no error; rows that demand companions do not reject it.
            if (KombinationsListe().TestKombi(fields.value(0), aAdresseEdvCodeSubcodeLand, &besch, nullptr, nullptr,
                                              QString(), farbFehler, nullptr, &cache) == 0) {
                lieferbar.append(lines[i]);
                ++gesamtLieferbar;
                status(g, int(lines.size()), i, int(lieferbar.size()), gesamt, getestet, gesamtLieferbar);
            }
        }
        aKombiSl.append(lieferbar);
    }
}
