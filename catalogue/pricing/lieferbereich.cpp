/*
 * Keeps named delivery ranges, for the catalogue or for a single lens, and translates between
 * their ids and names. The list gives an added range a fresh id, and reading from XML takes the
 * same path before the stored id replaces it. Searches run from the end, so among equal ids or
 * names the one furthest back in the list wins. Id 0 belongs to the standard range, which the list
 * creates when it is cleared with InitData.
 */
#include "catalogue/pricing/lieferbereich.h"

#include "catalogue/model/glas.h"
#include "catalogue/model/vskxstrings.h"

#include "foundation/convert.h"

Tvsk6DataLieferbereichsbezeichnungsliste *Tvsk6DataLieferbereichsbezeichnung::ParentLieferbereichsbezeichnungListe()
    const {
    return jx_cast<Tvsk6DataLieferbereichsbezeichnungsliste>(Parent());
}

// Two steps up: the list, then the owner of the list. Both the missing list and an owner that is
// not a lens end in nullptr, so callers must check the result.
Tvsk6DataGlas *Tvsk6DataLieferbereichsbezeichnung::ParentGlas() const {
    const Tvsk6DataLieferbereichsbezeichnungsliste *liste = ParentLieferbereichsbezeichnungListe();
    return liste ? jx_cast<Tvsk6DataGlas>(liste->Parent()) : nullptr;
}

void Tvsk6DataLieferbereichsbezeichnung::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fBezeichnung.clear();
    fId = 0;
}

const TVskxFieldTable &Tvsk6DataLieferbereichsbezeichnung::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxInt<&Tvsk6DataLieferbereichsbezeichnung::fId>("ID"),
                                           VskxText<&Tvsk6DataLieferbereichsbezeichnung::fBezeichnung>("Bez", true),
                                       });
    return table;
}

QString Tvsk6DataLieferbereichsbezeichnung::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Lieferbereichsbezeichnung)) + fBezeichnung;
}

Tvsk6DataLieferbereichsbezeichnung *Tvsk6DataLieferbereichsbezeichnungsliste::AddLieferbereichsbezeichnung() {
    // Taken before AddNew, so the new item does not count towards the highest id.
    const int id = NextFreeId();
    Tvsk6DataLieferbereichsbezeichnung *item = AddNew();
    item->SetId(id);
    return item;
}

// With the ids 0, 1 and 4 the result is 5: gaps are not filled. An empty list, or one with the
// standard range alone, gives 1, so 0 is not handed out here.
int Tvsk6DataLieferbereichsbezeichnungsliste::NextFreeId() const {
    int highest = 0;
    for (int i = 0; i < Count(); ++i) highest = qMax(highest, Items(i)->Id());
    return highest + 1;
}

void Tvsk6DataLieferbereichsbezeichnungsliste::CreateStandardLieferbereiche() {
    Tvsk6DataLieferbereichsbezeichnung *item = AddLieferbereichsbezeichnung();
    item->SetBezeichnung(LanguageText(vsk6Lng000_Standardlieferbereich));
    // Replaces the id just given by AddLieferbereichsbezeichnung. The next range added to an
    // otherwise empty list then gets 1.
    item->SetId(0);
}

Tvsk6DataLieferbereichsbezeichnung *Tvsk6DataLieferbereichsbezeichnungsliste::LieferbereichsbezeichnungObjectByID(
    int aId) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Id() == aId) return Items(i);
    return nullptr;
}

Tvsk6DataLieferbereichsbezeichnung *Tvsk6DataLieferbereichsbezeichnungsliste::LieferbereichsbezeichnungObjectByName(
    const QString &aName) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (SameTextAscii(Items(i)->Bezeichnung(), aName)) return Items(i);
    return nullptr;
}

int Tvsk6DataLieferbereichsbezeichnungsliste::LieferbereichsbezeichnungIdByName(const QString &aName) const {
    const Tvsk6DataLieferbereichsbezeichnung *item = LieferbereichsbezeichnungObjectByName(aName);
    // The 0 for an unknown name is also the id of the standard range, so the result alone does not
    // tell the two apart.
    return item ? item->Id() : 0;
}

QString Tvsk6DataLieferbereichsbezeichnungsliste::LieferbereichsbezeichnungNameByID(int aId) const {
    const Tvsk6DataLieferbereichsbezeichnung *item = LieferbereichsbezeichnungObjectByID(aId);
    return item ? item->Bezeichnung() : QString();
}

void Tvsk6DataLieferbereichsbezeichnungsliste::LieferbereichsbezeichnungenToStrings(QStringList &aStrings,
                                                                                 bool MitLeerstring,
                                                                                 const QString &aAusschluss) const {
    // Split before aStrings is emptied, so aAusschluss may refer to one of its lines.
    const QStringList ausschluss = SplitLines(aAusschluss);
    aStrings.clear();
    if (MitLeerstring) aStrings.append(QString());
    for (int i = 0; i < Count(); ++i) {
        const QString &name = Items(i)->Bezeichnung();
        if (!name.isEmpty() && !ContainsTextAscii(ausschluss, name)) aStrings.append(name);
    }
}

void Tvsk6DataLieferbereichsbezeichnungsliste::ClearData(bool InitData) {
    TVskxObjectList::ClearData(InitData);
    // Must follow the base call, which empties the list; the standard range would otherwise be
    // removed again.
    if (InitData) CreateStandardLieferbereiche();
}
