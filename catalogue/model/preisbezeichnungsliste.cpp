/*
 * Keeps the price designations of a catalogue and translates between their ids, names and
 * price-field kinds. AddPreisbezeichnung settles the id before any other value is set, and Remove
 * also clears what the root object holds under that id. The lookups are linear scans that take
 * designation 1 as the name. Some scan from the front and some from the back, so with duplicate
 * names or kinds they can land on different items. A miss gives nullptr, 0, an empty text or
 * pftNichtGefuellt, depending on the return type.
 */
#include "catalogue/model/preisbezeichnungsliste.h"

#include "catalogue/model/dataobject.h"
#include "catalogue/model/vskxstrings.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

Tvsk6DataPreisbezeichnung *Tvsk6DataPreisbezeichnungsliste::AddPreisbezeichnung() {
    Tvsk6DataPreisbezeichnung *item = AddNew();
    // Ids freed by a removal are handed out again: with 1, 2 and 4 in use the new item gets 3. The
    // loop ends because PreisbezeichnungObjectById returns nullptr for an unused id.
    int id = 1;
    while (PreisbezeichnungObjectById(id)) ++id;
    item->SetId(id);
    return item;
}

Tvsk6DataPreisbezeichnung *Tvsk6DataPreisbezeichnungsliste::AddPreisbezeichnung(const QString &aBezeichnung,
                                                                                Tvsk6PreisFeldTyp aPreisfeldtyp,
                                                                                const QString &aWaehrungVK,
                                                                                const QString &aWaehrungNK,
                                                                                const QString &aBeschreibung) {
    Tvsk6DataPreisbezeichnung *item = AddPreisbezeichnung();
    item->SetBezeichnung(1, aBezeichnung);
    item->SetPreisfeldtyp(aPreisfeldtyp);
    item->SetWaehrungVK(aWaehrungVK);
    item->SetWaehrungNK(aWaehrungNK);
    item->SetBeschreibung(aBeschreibung);
    return item;
}

void Tvsk6DataPreisbezeichnungsliste::ClearData(bool InitData) {
    TVskxObjectList::ClearData(InitData);
    if (InitData) CreateStandardpreise();
}

void Tvsk6DataPreisbezeichnungsliste::CreateStandardpreise() {
    // The ids follow from the call order, and ClearData empties the list beforehand so that 1 and
    // 2 are free. Nothing here looks for existing designations, so a call on a filled list adds
    // two more under the next free ids.
    AddPreisbezeichnung(vsk6PreisFeldTypNameFromTyp(pftListenEk), pftListenEk, QStringLiteral("EUR"),
                        QStringLiteral("ct"), LanguageText(vsk6Lng000_ListenEinkaufspreisedesAugenoptikers));
    AddPreisbezeichnung(vsk6PreisFeldTypNameFromTyp(pftEmpfVk), pftEmpfVk, QStringLiteral("EUR"), QStringLiteral("ct"),
                        LanguageText(vsk6Lng000_EmpfohleneVerkaufspreise));
}

int Tvsk6DataPreisbezeichnungsliste::Remove(const Tvsk6DataPreisbezeichnung *aObject) {
    const int index = FastIndexOf(aObject);
    if (index < 0) return -1;
    // The id is read from aObject, which Delete then frees, so the references have to be cleared
    // first. Left in place, they would attach to a later designation that receives the same id.
    // Without a root object the item is just deleted.
    if (Tvsk6Dataobject *root = Rootvsk6Dataobject()) root->DeletePreisbezeichnungReferences(aObject->Id());
    Delete(index);
    return index;
}

void Tvsk6DataPreisbezeichnungsliste::DeleteNichtVerwendetePreisbezeichnungen() {
    // Counting down keeps the index valid, because a deletion moves up only the items behind it.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Preisfeldtyp() == pftNichtGefuellt) Delete(i);
}

void Tvsk6DataPreisbezeichnungsliste::SetVkPreiseToImportVKPreise() {
    Tvsk6PreisFeldTypSet present;
    for (int i = 0; i < Count(); ++i) {
        const Tvsk6PreisFeldTyp typ = Items(i)->Preisfeldtyp();
        if (typ == pftEmpfVk || typ == pftEmpfVkVers || typ == pftKalkVK || typ == pftKalkMatPreis ||
            typ == pftSonstigVk)
            present.Include(typ);
    }
    Tvsk6PreisFeldTyp chosen = pftEmpfVk;
    // The order in the braces is the priority. With pftKalkVK and pftEmpfVk in the list, all
    // pftKalkVK designations become pftImportierterVK and pftEmpfVk stays. A second call would
    // then convert pftEmpfVk. If none of the five kinds is present, the start value matches
    // nothing and the list stays as it is.
    for (Tvsk6PreisFeldTyp typ : {pftKalkMatPreis, pftKalkVK, pftSonstigVk, pftEmpfVkVers, pftEmpfVk})
        if (present.Contains(typ)) {
            chosen = typ;
            break;
        }
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Preisfeldtyp() == chosen) Items(i)->SetPreisfeldtyp(pftImportierterVK);
}

Tvsk6DataPreisbezeichnung *Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungObjectById(int aId) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Id() == aId) return Items(i);
    return nullptr;
}

QString Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungNameByID(int aId) const {
    const Tvsk6DataPreisbezeichnung *item = PreisbezeichnungObjectById(aId);
    return item ? item->GetBezeichnung(1) : QString();
}

int Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungIdByName(const QString &aPreisbezeichnung) const {
    // If two designations share a name and have the ids 1 and 4 in list order, this gives 1, while
    // PreisbezeichnungObjectByName gives the item with id 4.
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GetBezeichnung(1), aPreisbezeichnung)) return Items(i)->Id();
    return 0;
}

Tvsk6DataPreisbezeichnung *
Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungObjectByName(const QString &aPreisbezeichnung) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (SameTextAscii(Items(i)->GetBezeichnung(1), aPreisbezeichnung)) return Items(i);
    return nullptr;
}

Tvsk6PreisFeldTyp
Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungPreisFeldtypByName(const QString &aPreisbezeichnung) const {
    const Tvsk6DataPreisbezeichnung *item = PreisbezeichnungObjectByName(aPreisbezeichnung);
    return item ? item->Preisfeldtyp() : pftNichtGefuellt;
}

int Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungIdByPreisFeldtyp(Tvsk6PreisFeldTyp aPreisfeldtyp) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Preisfeldtyp() == aPreisfeldtyp) return Items(i)->Id();
    return 0;
}

Tvsk6PreisFeldTyp Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungPreisFeldtypById(int aId) const {
    const Tvsk6DataPreisbezeichnung *item = PreisbezeichnungObjectById(aId);
    return item ? item->Preisfeldtyp() : pftNichtGefuellt;
}

QString Tvsk6DataPreisbezeichnungsliste::PreisFeldtypBezeichnungById(int aId) const {
    return vsk6PreisFeldTypNameFromTyp(PreisbezeichnungPreisFeldtypById(aId));
}

QString Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungNameFromPreisFeldtyp(Tvsk6PreisFeldTyp aPreisfeldtyp) const {
    // Scans from the back, whereas PreisbezeichnungIdByPreisFeldtyp scans from the front. If a
    // kind occurs twice, the name and the id come from different designations.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Preisfeldtyp() == aPreisfeldtyp) return Items(i)->GetBezeichnung(1);
    return QString();
}

Tvsk6DataPreisbezeichnung *
Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungObjectByPreisFeldtyp(Tvsk6PreisFeldTyp) const {
    throw Exception(QStringLiteral(
        "Tvsk6DataPreisbezeichnungsliste.PreisbezeichnungObjectByPreisFeldtyp -> Funktion noch nicht getestet"));
}

void Tvsk6DataPreisbezeichnungsliste::PreisBezeichnungenToStrings(QStringList &aStrings, bool MitLeerstring,
                                                                  const QString &Ausschlussliste) const {
    const QStringList ausschluss = SplitLines(Ausschlussliste);
    aStrings.clear();
    if (MitLeerstring) aStrings.append(QString());
    for (int i = 0; i < Count(); ++i) {
        const QString name = Items(i)->GetBezeichnung(1);
        if (!ContainsTextAscii(ausschluss, name)) aStrings.append(name);
    }
}

void Tvsk6DataPreisbezeichnungsliste::PreisBezeichnungenToStringsOhneEmpf(QStringList &aStrings, bool MitLeerstring,
                                                                          const QString &Ausschlussliste) const {
    // The names of the two kinds become further lines of the exclusion text. The first is appended
    // without a break in front, so a non-empty Ausschlussliste has to end with one.
    PreisBezeichnungenToStrings(aStrings, MitLeerstring,
                                Ausschlussliste + PreisbezeichnungNameFromPreisFeldtyp(pftEmpfVk) +
                                    QStringLiteral("\r\n") + PreisbezeichnungNameFromPreisFeldtyp(pftEmpfVkVers));
}

void Tvsk6DataPreisbezeichnungsliste::PreisTypenToStrings(QStringList &aStrings, bool MitLeerstring) const {
    aStrings.clear();
    if (MitLeerstring) aStrings.append(QString());
    // No entry is skipped or merged, so entry i belongs to designation i, or to designation i - 1
    // when the empty entry stands in front.
    for (int i = 0; i < Count(); ++i) aStrings.append(Items(i)->PreisfeldtypString());
}

QString Tvsk6DataPreisbezeichnungsliste::PreisTypenToString() const {
    QStringList texts;
    PreisTypenToStrings(texts, false);
    return LinesToText(texts);
}

QList<int> Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungIdsToArray() const {
    QList<int> ids;
    for (int i = 0; i < Count(); ++i) ids.append(Items(i)->Id());
    return ids;
}
