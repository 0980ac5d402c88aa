/*
 * Ties a lens to catalogue combination trees by GUID and answers which options can be combined for
 * a given address. A reference stores only the GUID and the address codes it is not valid for; the
 * tree is looked up through the root data object on each call. The list's address-bound queries
 * first drop references not valid for the address, then ask the remaining trees. Without a root
 * data object no tree is found, and the queries give empty or negative answers.
 */
#include "catalogue/pricing/combinationtreeext.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/combinationtree.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

// The helper is a temporary that works on this object's own code list through the pointer, so
// edits made through it land in the reference. The const_cast lets const callers such as TestKombi
// use the same accessor for mere checks.
Tvsk6DataAdressGueltigkeitHelper Tvsk7CombinationTreeExt::AdressGueltigkeit() const {
    return Tvsk6DataAdressGueltigkeitHelper(Rootvsk6Dataobject(),
                                            const_cast<QStringList *>(&fUngueltigeAdressenEdvCodes));
}

void Tvsk7CombinationTreeExt::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    // The GUID is not reset here, so a cleared reference can still name its tree.
    fUngueltigeAdressenEdvCodes.clear();
}

const TVskxFieldTable &Tvsk7CombinationTreeExt::XmlFields() const {
    // Built once on the first call and shared by all instances, which is why the callbacks get the
    // node as an argument and cast it instead of capturing this.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxText<&Tvsk7CombinationTreeExt::fcombinationTreeGuid>("CTGUID"),
            VskxCustom(
                "UAE",
                [](TVskxNode &n, const QString &t) {
                    static_cast<Tvsk7CombinationTreeExt &>(n).AdressGueltigkeit().SetUngueltigeAdressenEdvCodes(t);
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, LinesToText(static_cast<const Tvsk7CombinationTreeExt &>(n).fUngueltigeAdressenEdvCodes),
                           false);
                }),
        });
    return table;
}

// ---------------------------------------------------------------- the tree behind a reference

Tvsk7DataCombinationTree *Tvsk7CombinationTreeExt::combinationTree() const {
    // A null result has two causes: the reference hangs under no root data object, or the GUID
    // matches no tree in the list. Callers must check for it.
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->CombinationTreeList().CombinationTreeObjectFromGuid(fcombinationTreeGuid) : nullptr;
}

void Tvsk7CombinationTreeExt::SetcombinationTree(const Tvsk7DataCombinationTree *aTree) {
    fcombinationTreeGuid = aTree ? aTree->TreeGuid() : QString();
}

QString Tvsk7CombinationTreeExt::combinationTreeInternalDescription() const {
    const Tvsk7DataCombinationTree *tree = combinationTree();
    return tree ? tree->InternalDescription() : QString();
}

void Tvsk7CombinationTreeExt::SetcombinationTreeInternalDescription(const QString &aValue) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    // After an unknown description the getter still returns the text of the former tree, so a
    // caller that needs to know must compare.
    if (const Tvsk7DataCombinationTree *tree = root->CombinationTreeList().CombinationTreeObjectFromName(aValue))
        fcombinationTreeGuid = tree->TreeGuid();
}

// ---------------------------------------------------------------- the lens's references

Tvsk7CombinationTreeExt *Tvsk7CombinationTreeExtListe::AddCombinationTree(const Tvsk7DataCombinationTree *aTree) {
    Tvsk7CombinationTreeExt *item = AddNew();
    item->SetcombinationTree(aTree);
    return item;
}

int Tvsk7CombinationTreeExtListe::CombinationTreeIndexByObject(const Tvsk7DataCombinationTree *aTree) const {
    // Null has to be caught before the loop, which reads the GUID from aTree.
    if (!aTree) return -1;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->combinationTreeGuid(), aTree->TreeGuid())) return i;
    return -1;
}

Tvsk7DataCombinationTree *Tvsk7CombinationTreeExtListe::combinationTreeFromIndex(int aIndex) const {
    // The result is null both for an index without an item and for an item whose GUID finds no
    // tree.
    const Tvsk7CombinationTreeExt *item = ObjectByIndex(aIndex);
    return item ? item->combinationTree() : nullptr;
}

void Tvsk7CombinationTreeExtListe::DeletecombinationTreeGuid(const QString &aGuid) {
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->combinationTreeGuid(), aGuid)) {
            Delete(i);
            // Stops after the first hit, so a second reference with the same GUID stays in the
            // list.
            return;
        }
}

void Tvsk7CombinationTreeExtListe::DeletUnusedcombinationTreeGuids() {
    // Runs backwards because Delete moves the later items down; counting up would skip the item
    // after each deleted one. Call it only with a root data object in place, since otherwise every
    // lookup fails and the whole list is emptied.
    for (int i = Count() - 1; i >= 0; --i)
        if (!Items(i)->combinationTree()) Delete(i);
}

Tvsk6DataGlas *Tvsk7CombinationTreeExtListe::ParentGlas() const {
    if (!Parent()) return nullptr;
    if (auto *glas = jx_cast<Tvsk6DataGlas>(Parent())) return glas;
    // Must not return, as no value follows it. The message names the class found and the class
    // expected.
    RaiseJxError(QStringLiteral("Tvsk7CombinationTreeExtListe.ParentGlas"),
                 QStringLiteral("Klasse ") + Parent()->ClassName() + QStringLiteral(" nicht vom Type ") +
                     Tvsk6DataGlas::StaticClass().Name());
}

void Tvsk7CombinationTreeExtListe::CombinationTreeGuidsToStrings(QStringList &aStrings,
                                                                 const QString &aAdresseEdvCodeSubcodeLand) const {
    // GUIDs are collected in list order without looking up their trees, so duplicates and GUIDs
    // that match no tree are passed on too.
    aStrings.clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->AdressGueltigkeit().IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand))
            aStrings.append(Items(i)->combinationTreeGuid());
}

void Tvsk7CombinationTreeExtListe::CombinationTreeUsedOptionCodesToStrings(
    QStringList &aStrings, const QString &aAdresseEdvCodeSubcodeLand) const {
    // Cleared before the root check, so the caller never keeps codes from an earlier call.
    aStrings.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    QStringList guids;
    CombinationTreeGuidsToStrings(guids, aAdresseEdvCodeSubcodeLand);
    root->CombinationTreeList().UsedOptionCodesToStrings(aStrings, guids);
}

void Tvsk7CombinationTreeExtListe::CombinationTreeUsedOptionCodesToOptionList(
    Tvsk6DataBeschichtungSimpleList &aList, const QString &aAdresseEdvCodeSubcodeLand) const {
    aList.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    QStringList codes;
    CombinationTreeUsedOptionCodesToStrings(codes, aAdresseEdvCodeSubcodeLand);
    // Codes without a matching coating are dropped, so the result can be shorter than the code
    // list. The pointers come from the catalogue's coating list and are not owned by aList.
    for (const QString &code : codes)
        if (Tvsk6DataBeschichtung *besch = root->Beschichtungsliste().BeschichtungsObjectByEdvCode(code, 1))
            aList.push_back(besch);
}

bool Tvsk7CombinationTreeExtListe::TestKombi(const QStringList &aOptionCodes,
                                             const QString &aAdresseEdvCodeSubcodeLand) const {
    // An empty code stands for no option.
    QStringList codes = aOptionCodes;
    // Works on a copy because the argument is const. For example, an empty code together with "A"
    // is tested as "A" alone.
    codes.removeAll(QString());
    for (int i = 0; i < Count(); ++i) {
        const Tvsk7CombinationTreeExt *item = Items(i);
        if (!item->AdressGueltigkeit().IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand)) continue;
        // All codes go to one tree at once, and one accepting tree is enough. Two codes that are
        // each accepted only by a different tree therefore fail together. References without a
        // tree are skipped.
        if (Tvsk7DataCombinationTree *tree = item->combinationTree())
            if (tree->ItemChainIsValid(codes, nullptr, false) == icrValid) return true;
    }
    return false;
}

void Tvsk7CombinationTreeExtListe::TestKombiDevideBeschichtungsList(
    const QString &aFirstOptionCode, const Tvsk6DataBeschichtungSimpleList *aOptionList,
    const QString &aAdresseEdvCodeSubcodeLand, Tvsk6DataBeschichtungSimpleList *aResultLieferbareOptions,
    Tvsk6DataBeschichtungSimpleList *aResultNichtLieferbareOptions) const {
    const QString where = QStringLiteral("Tvsk7CombinationTreeExtListe.TestKombi(3)");
    CheckNotNil(aOptionList, where, QStringLiteral("aOptionList"));
    CheckNotNil(aResultLieferbareOptions, where, QStringLiteral("aResultLieferbareOptions"));
    CheckNotNil(aResultNichtLieferbareOptions, where, QStringLiteral("aResultNichtLieferbareOptions"));
    // Clearing comes before aOptionList is read, so neither result list may be the same object as
    // aOptionList.
    aResultLieferbareOptions->clear();
    aResultNichtLieferbareOptions->clear();
    for (Tvsk6DataBeschichtung *besch : *aOptionList) {
        // An empty aFirstOptionCode is removed by TestKombi, which then tests the coating on its
        // own. Entries must not be null. Both results keep the order of aOptionList.
        if (TestKombi({aFirstOptionCode, besch->GetEDVCode(1)}, aAdresseEdvCodeSubcodeLand))
            aResultLieferbareOptions->push_back(besch);
        else
            aResultNichtLieferbareOptions->push_back(besch);
    }
}

void Tvsk7CombinationTreeExtListe::ChangeAdressenEdvCodes(const QString &aAlt, const QString &aNeu) {
    // A blank code on either side makes the call do nothing. Trimming serves this test only; the
    // codes are passed on untrimmed.
    if (aAlt.trimmed().isEmpty() || aNeu.trimmed().isEmpty()) return;
    for (int i = 0; i < Count(); ++i) Items(i)->AdressGueltigkeit().ChangeAdressenEdvCodes(aAlt, aNeu);
}
