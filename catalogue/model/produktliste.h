#pragma once
// What the lens list and the coating list share: the look-up of a product
// by its code through a verified position cache, the custom order of the
// products (numbers 0, 1, 2, ... in the user's order) and the switch that
// stops re-sorting it during bulk work; and the upkeep of their price rows.

#include "catalogue/model/vskxobject.h"

#include "catalogue/types/enums.h"

#include "foundation/convert.h"

#include <QHash>

#include <algorithm>
#include <vector>

// The first item whose code of the number equals aEdvCode ignoring case
// (trailing blanks of aEdvCode cut); nullptr for an empty code or none. The
// cache maps a code to a position; every entry is checked before use and
// replaced by the next successful search.
template <class T>
T *VskxProduktByEdvCode(const TVskxObjectList<T> &aListe, QHash<QString, int> &aCache, const QString &aEdvCode,
                        int aBezeichnungsNr) {
    const QString code = TrimRightBlanks(aEdvCode);
    if (code.isEmpty()) return nullptr;
    const auto cached = aCache.constFind(code);
    if (cached != aCache.constEnd() && aListe.InListRange(*cached) &&
        SameTextAscii(aListe.Items(*cached)->GetEDVCode(aBezeichnungsNr), code))
        return aListe.Items(*cached);
    for (int i = 0; i < aListe.Count(); ++i)
        if (SameTextAscii(aListe.Items(i)->GetEDVCode(aBezeichnungsNr), code)) {
            aCache.insert(code, i);
            return aListe.Items(i);
        }
    return nullptr;
}

// The items ordered by their custom numbers; equal numbers in reverse list order.
template <class T>
std::vector<T *> VskxCustomOrder(const TVskxObjectList<T> &aListe) {
    std::vector<std::pair<int, int>> keys; // number, index
    keys.reserve(size_t(aListe.Count()));
    for (int i = 0; i < aListe.Count(); ++i) keys.emplace_back(aListe.Items(i)->CustomSortOrderId(), i);
    std::sort(keys.begin(), keys.end(),
              [](const auto &a, const auto &b) { return a.first != b.first ? a.first < b.first : a.second > b.second; });
    std::vector<T *> result;
    result.reserve(keys.size());
    for (const auto &key : keys) result.push_back(aListe.Items(key.second));
    return result;
}

// Gives the items of aListe the numbers 0, 1, 2, ... in the order of their
// present numbers: aSelf before the others with its number, equal numbers of
// the others in reverse list order. aSet stores a number without re-sorting.
// The list's re-sorting is off meanwhile and on again afterwards, also after
// an error.
template <class L, class T, class Set>
void VskxRenumberCustomOrder(L &aListe, const T *aSelf, Set aSet) {
    struct TResortOff {
        L &Liste;
        explicit TResortOff(L &aListe) : Liste(aListe) { Liste.SetCustomSortOrderIdCanResort(false); }
        ~TResortOff() { Liste.SetCustomSortOrderIdCanResort(true); }
    } resortOff(aListe);
    struct TKey {
        qint64 Key;
        int Index;
    };
    std::vector<TKey> keys;
    keys.reserve(size_t(aListe.Count()));
    for (int i = 0; i < aListe.Count(); ++i) {
        const T *item = aListe.Items(i);
        keys.push_back({qint64(item->CustomSortOrderId()) * 10 + (item == aSelf ? 0 : 1), i});
    }
    std::sort(keys.begin(), keys.end(),
              [](const TKey &a, const TKey &b) { return a.Key != b.Key ? a.Key < b.Key : a.Index > b.Index; });
    for (size_t n = 0; n < keys.size(); ++n) aSet(*aListe.Items(keys[n].Index), int(n));
}

// Rows with a local price for the designation go back to the global formula (the price stays).
template <class L>
void VskxClearFixPreise(const L &aPreise, int aPreisbezeichnungsId) {
    for (int i = 0; i < aPreise.Count(); ++i) {
        auto *preis = aPreise.Items(i);
        if (preis->Preisquelle() == pqtLokalerPreis && preis->PreisBezeichnungsID() == aPreisbezeichnungsId)
            preis->SetPreisquelle(pqtGlobaleFormel);
    }
}

// Deletes, from the last row to the first, every row of the designation.
template <class L>
void VskxDeletePreisBezeichnung(L &aPreise, int aPreisbezeichnungsId) {
    for (int i = aPreise.Count() - 1; i >= 0; --i)
        if (aPreise.Items(i)->PreisBezeichnungsID() == aPreisbezeichnungsId) aPreise.Delete(i);
}

// The price of a lens or coating row: 0 first; prError without root; the
// root's recursion list emptied first when asked; prRecursionError when the
// row is already being computed. Otherwise the row is on the recursion list
// while aCompute runs and leaves it on every way out, an exception included.
template <class P, class F>
TvskxGetPreisResultEnum VskxGetPreisGuarded(const P &aPreis, double &aWert, bool clearRekursionsliste, F aCompute) {
    aWert = 0;
    auto *root = aPreis.Rootvsk6Dataobject();
    if (!root) return prError;
    auto &liste = root->RekursionsListe();
    if (clearRekursionsliste) liste.clear();
    if (std::find(liste.begin(), liste.end(), &aPreis) != liste.end()) return prRecursionError;
    liste.push_back(&aPreis);
    struct TGuard {
        std::remove_reference_t<decltype(liste)> &Liste;
        const TCustomVskxObject *Preis;
        ~TGuard() {
            const auto it = std::find(Liste.rbegin(), Liste.rend(), Preis);
            if (it != Liste.rend()) Liste.erase(std::next(it).base());
        }
    } guard{liste, &aPreis};
    return aCompute();
}
