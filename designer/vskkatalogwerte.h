#pragma once
// The catalogue values the price-list items offer in their value lists and
// turn codes into names with: shared by the data item and the lens bar.

#include <QString>
#include <QStringList>

class Tvsk6Dataobject;

// The long designation 1 of the lens with the code; empty when none.
QString KatalogGlasname(const Tvsk6Dataobject &aKatalog, const QString &aGlascode);
// The code of the lens with that long designation 1; empty when none.
QString KatalogGlascode(const Tvsk6Dataobject &aKatalog, const QString &aGlasname);
// The long designations 1 of all lenses.
QStringList KatalogGlasnamen(const Tvsk6Dataobject &aKatalog);
// The codes of the lenses of every focal kind and of the four materials.
QStringList KatalogGlascodes(const Tvsk6Dataobject &aKatalog);
// The diameter texts of the lens's power ranges; none when the lens is not found.
QStringList KatalogGlasdurchmesser(const Tvsk6Dataobject &aKatalog, const QString &aGlascode);

// ---- the field rows "Glas", "GlasEDV" and "Durchmesser" of an item with
// Glascode and DMSlash. aKatalog(item) gives the catalogue the item turns codes
// into names with, nullptr when it shows codes (the value lists then offer
// one variable placeholder).

#include "Pmx/fieldtable.h"
#include "foundation/stringlist.h"

namespace vskkatalogwerte_detail {
template <class Item, class K, class V> auto Werte(K aKatalog, const char *aOhne, V aWerte) {
    return [aKatalog, aOhne, aWerte](Item &i, TStringList &l) {
        if (const Tvsk6Dataobject *k = aKatalog(i)) aWerte(*k, i, l);
        else l.Add(QString::fromLatin1(aOhne));
    };
}
} // namespace vskkatalogwerte_detail

template <class Item, class K> TPmxFieldRow KatalogGlasRow(K aKatalog) {
    using namespace vskkatalogwerte_detail;
    return TPmxField<Item>("Glas", FtString)
        .String(
            [aKatalog](Item &i) {
                const Tvsk6Dataobject *k = aKatalog(i);
                return k ? KatalogGlasname(*k, i.Glascode()) : i.Glascode();
            },
            [aKatalog](Item &i, const QString &v) {
                const Tvsk6Dataobject *k = aKatalog(i);
                i.SetGlascode(k ? KatalogGlascode(*k, v) : v);
            })
        .Values(Werte<Item>(aKatalog, "Glas Variable 1", [](const Tvsk6Dataobject &k, Item &, TStringList &l) {
            l.AddStrings(KatalogGlasnamen(k));
        }));
}

template <class Item, class K> TPmxFieldRow KatalogGlasEdvRow(K aKatalog) {
    using namespace vskkatalogwerte_detail;
    return TPmxField<Item>("GlasEDV", FtString)
        .String([](Item &i) { return i.Glascode(); }, [](Item &i, const QString &v) { i.SetGlascode(v); })
        .Values(Werte<Item>(aKatalog, "GlasEDV Variable 1", [](const Tvsk6Dataobject &k, Item &, TStringList &l) {
            l.AddStrings(KatalogGlascodes(k));
        }));
}

// With aLeerzeileDanach an empty entry follows the diameters.
template <class Item, class K> TPmxFieldRow KatalogDurchmesserRow(K aKatalog, bool aLeerzeileDanach) {
    using namespace vskkatalogwerte_detail;
    return TPmxField<Item>("Durchmesser", FtString)
        .String([](Item &i) { return i.DMSlash(); }, [](Item &i, const QString &v) { i.SetDMSlash(v); })
        .Values(Werte<Item>(aKatalog, "Durchmesser Variable 1",
                            [aLeerzeileDanach](const Tvsk6Dataobject &k, Item &i, TStringList &l) {
                                l.AddStrings(KatalogGlasdurchmesser(k, i.Glascode()));
                                if (aLeerzeileDanach) l.Add(QString());
                            }));
}
