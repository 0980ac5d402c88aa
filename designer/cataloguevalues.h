#pragma once
// The catalogue values the price-list items offer in their value lists and
// turn codes into names with: shared by the data item and the lens bar.

#include <QString>
#include <QStringList>

class Tvsk6Dataobject;

// The long designation 1 of the lens with the code; empty when none.
QString CatalogueLensName(const Tvsk6Dataobject &aCatalogue, const QString &aGlascode);
// The code of the lens with that long designation 1; empty when none.
QString CatalogueLensCode(const Tvsk6Dataobject &aCatalogue, const QString &aLensName);
// The long designations 1 of all lenses.
QStringList CatalogueLensNames(const Tvsk6Dataobject &aCatalogue);
// The codes of the lenses of every focal kind and of the four materials.
QStringList CatalogueLensCodes(const Tvsk6Dataobject &aCatalogue);
// The diameter texts of the lens's power ranges; none when the lens is not found.
QStringList CatalogueLensDiameters(const Tvsk6Dataobject &aCatalogue, const QString &aGlascode);

// ---- the field rows "Glas", "GlasEDV" and "Durchmesser" of an item with
// Glascode and DMSlash. aCatalogue(item) gives the catalogue the item turns codes
// into names with, nullptr when it shows codes (the value lists then offer
// one variable placeholder).

#include "Pmx/fieldtable.h"
#include "foundation/stringlist.h"

namespace cataloguevalues_detail {
template <class Item, class K, class V> auto ValuesOrPlaceholder(K aCatalogue, const char *aPlaceholder, V aValues) {
    return [aCatalogue, aPlaceholder, aValues](Item &i, TStringList &l) {
        if (const Tvsk6Dataobject *k = aCatalogue(i)) aValues(*k, i, l);
        else l.Add(QString::fromLatin1(aPlaceholder));
    };
}
} // namespace cataloguevalues_detail

template <class Item, class K> TPmxFieldRow CatalogueLensRow(K aCatalogue) {
    using namespace cataloguevalues_detail;
    return TPmxField<Item>("Glas", FtString)
        .String(
            [aCatalogue](Item &i) {
                const Tvsk6Dataobject *k = aCatalogue(i);
                return k ? CatalogueLensName(*k, i.Glascode()) : i.Glascode();
            },
            [aCatalogue](Item &i, const QString &v) {
                const Tvsk6Dataobject *k = aCatalogue(i);
                i.SetGlascode(k ? CatalogueLensCode(*k, v) : v);
            })
        .Values(ValuesOrPlaceholder<Item>(aCatalogue, "Glas Variable 1", [](const Tvsk6Dataobject &k, Item &, TStringList &l) {
            l.AddStrings(CatalogueLensNames(k));
        }));
}

template <class Item, class K> TPmxFieldRow CatalogueLensCodeRow(K aCatalogue) {
    using namespace cataloguevalues_detail;
    return TPmxField<Item>("GlasEDV", FtString)
        .String([](Item &i) { return i.Glascode(); }, [](Item &i, const QString &v) { i.SetGlascode(v); })
        .Values(ValuesOrPlaceholder<Item>(aCatalogue, "GlasEDV Variable 1", [](const Tvsk6Dataobject &k, Item &, TStringList &l) {
            l.AddStrings(CatalogueLensCodes(k));
        }));
}

// With aEmptyEntryAfter an empty entry follows the diameters.
template <class Item, class K> TPmxFieldRow CatalogueDiameterRow(K aCatalogue, bool aEmptyEntryAfter) {
    using namespace cataloguevalues_detail;
    return TPmxField<Item>("Durchmesser", FtString)
        .String([](Item &i) { return i.DMSlash(); }, [](Item &i, const QString &v) { i.SetDMSlash(v); })
        .Values(ValuesOrPlaceholder<Item>(aCatalogue, "Durchmesser Variable 1",
                            [aEmptyEntryAfter](const Tvsk6Dataobject &k, Item &i, TStringList &l) {
                                l.AddStrings(CatalogueLensDiameters(k, i.Glascode()));
                                if (aEmptyEntryAfter) l.Add(QString());
                            }));
}
