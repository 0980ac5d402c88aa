// Combination trees on the RK7 side: numbering of trees and nodes, GUID
// renewal of a container, comparing tree references, and moving the trees
// the lens ranges of a lens share into the lens's preset.

#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/rk7lensrange.h"
#include "catalogue/pricing/combinationtree.h"
#include "catalogue/pricing/combinationtreeext.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <algorithm>

// ---------------------------------------------------------------- trees and nodes

TB2BCatalogDatePeriod Tvsk7DataCombinationTree::valid() const {
    TB2BCatalogDatePeriod result;
    result.startValue = fValidStart;
    result.EndValue = fValidEnd;
    return result;
}

void Tvsk7DataCombinationTree::Setvalid(const TB2BCatalogDatePeriod &aValue) {
    fValidStart = aValue.startValue;
    fValidEnd = aValue.EndValue;
}

// A linear search in which the first match wins, so ids should be unique, as they are after
// ReCreateTreeIds. The result still belongs to the list; an unknown id gives nullptr.
Tvsk7DataCombinationTree *Tvsk7DataCombinationTreeList::CombinationTreeObjectFromId(int aId) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Id() == aId) return Items(i);
    return nullptr;
}

QString Tvsk7DataCombinationTreeList::CombinationTreeGuidFromId(int aId) const {
    const Tvsk7DataCombinationTree *tree = CombinationTreeObjectFromId(aId);
    return tree ? tree->TreeGuid() : QString();
}

// Walks the items depth first and appends to both lists without clearing them, so one call can
// continue another. A group contributes the nodes of its template; a group whose template cannot
// be found, or that has no root object, adds nothing.
void Tvsk7DataCombinationCustomNodeContainer::AddCombinationNodesToList(
    std::vector<Tvsk7DataCombinationNode *> &aList,
    std::vector<const Tvsk7DataCombinationNodeGroupTemplate *> &aTemplates) const {
    const QString where = QStringLiteral("Tvsk7DataCombinationCustomNodeContainer.AddCombinationNodesToList");
    for (const auto &item : fCustomCombinationItems) {
        if (auto *node = jx_cast<Tvsk7DataCombinationNode>(item.get())) {
            // A node may be listed only once, since ReCreateNodeIds gives one number per entry. A
            // second occurrence raises an error.
            if (std::find(aList.begin(), aList.end(), node) != aList.end())
                RaiseJxError(where, QStringLiteral("Node mehrfach verwendet: ") + node->InternalDescription());
            aList.push_back(node);
        } else if (const auto *group = jx_cast<Tvsk7DataCombinationNodeGroup>(item.get())) {
            const Tvsk6Dataobject *root = Rootvsk6Dataobject();
            const Tvsk7DataCombinationNodeGroupTemplate *tmpl =
                root && !group->TemplateGuid().isEmpty()
                    ? root->CombinationNodeContainerTemplates().ContainerTemplateObjectByGuid(group->TemplateGuid())
                    : nullptr;
            // Node groups sharing a template list its nodes once.
            if (!tmpl || std::find(aTemplates.begin(), aTemplates.end(), tmpl) != aTemplates.end()) continue;
            // Recorded before the descent: a template that leads back to itself through a group is
            // then found in the list and skipped, where it would otherwise recurse without end.
            aTemplates.push_back(tmpl);
            tmpl->AddCombinationNodesToList(aList, aTemplates);
        } else {
            RaiseJxError(where, QStringLiteral("CustomCombinationItem nicht unterstützt: ") + item->ClassName());
        }
    }
}

void Tvsk7DataCombinationTreeList::FillCombinationNodesToList(std::vector<Tvsk7DataCombinationNode *> &aList) const {
    aList.clear();
    // One list for all trees. With a fresh list per tree, two trees using the same template would
    // add its nodes twice and raise the error for repeated nodes.
    std::vector<const Tvsk7DataCombinationNodeGroupTemplate *> templates;
    for (int i = 0; i < Count(); ++i) Items(i)->AddCombinationNodesToList(aList, templates);
}

// Trees and nodes are numbered separately, each from 1 in list order. References to trees survive
// this because Tvsk7CombinationTreeExt stores the GUID and looks the id up when asked.
void Tvsk7DataCombinationTreeList::ReCreateIds() {
    ReCreateTreeIds();
    ReCreateNodeIds();
}

void Tvsk7DataCombinationTreeList::ReCreateTreeIds() {
    for (int i = 0; i < Count(); ++i) Items(i)->SetId(i + 1);
}

void Tvsk7DataCombinationTreeList::ReCreateNodeIds() {
    std::vector<Tvsk7DataCombinationNode *> nodes;
    // Collecting comes first, so an error raised there leaves the node ids as they were.
    FillCombinationNodesToList(nodes);
    // Clears all ids so that no number is held twice on the way. With old ids 2 and 1, the first
    // node would otherwise become 1 while the second still had 1.
    for (Tvsk7DataCombinationNode *node : nodes) node->SetId(0);
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i]->SetId(int(i) + 1);
}

// Does nothing unless the old GUID is a child and ChildFromGuid already finds the new one, so the
// child must get its new GUID before this is called.
void Tvsk7DataCustomCombinationItem::ReplaceChildGuid(const QString &aOldGuid, const QString &aNewGuid) {
    if (!fChildGuids.contains(aOldGuid) || !ChildFromGuid(aNewGuid)) return;
    fChildGuids.removeAll(aOldGuid);
    // The new GUID goes to the end, not to the old position. When RecreateGuids has replaced all
    // children, they stand in the order of the container's items.
    fChildGuids.append(aNewGuid);
}

void Tvsk7DataCombinationCustomNodeContainer::RecreateGuids() {
    FParentconnector->SetItemGuid(NewGuidIdent());
    for (const auto &item : fCustomCombinationItems) {
        // The old GUID has to be saved before SetItemGuid, as the child lists of the connector and
        // the items still refer to it.
        const QString alt = item->ItemGuid();
        const QString neu = NewGuidIdent();
        item->SetItemGuid(neu);
        FParentconnector->ReplaceChildGuid(alt, neu);
        for (const auto &other : fCustomCombinationItems) other->ReplaceChildGuid(alt, neu);
    }
}

// ---------------------------------------------------------------- tree references

int Tvsk7CombinationTreeExt::combinationTreeId() const {
    const Tvsk7DataCombinationTree *tree = combinationTree();
    return tree ? tree->Id() : 0;
}

// The id is turned into a GUID at once, so the trees must be numbered and this object attached to
// its root beforehand. An unknown id or a missing root empties the reference.
void Tvsk7CombinationTreeExt::SetcombinationTreeId(int aValue) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    fcombinationTreeGuid = root ? root->CombinationTreeList().CombinationTreeGuidFromId(aValue) : QString();
}

// Trees are compared by id, which needs unique tree ids; the address validity must match as well.
bool Tvsk7CombinationTreeExt::SameCombinationTreeExt(const Tvsk7CombinationTreeExt &aCombinationTreeExt) const {
    return AdressGueltigkeit().SameAdressGueltigKeit(aCombinationTreeExt.AdressGueltigkeit()) &&
           combinationTreeId() == aCombinationTreeExt.combinationTreeId();
}

// Removes at most one match, so that repeated references are counted one by one. Only the pointer
// leaves the list, the object stays with its owner.
bool RemoveSame(Tvsk7CombinationTreeExtSimpleList &aList, const Tvsk7CombinationTreeExt &aCombinationTree) {
    for (int i = int(aList.size()) - 1; i >= 0; --i)
        if (aList[i]->SameCombinationTreeExt(aCombinationTree)) {
            aList.erase(aList.begin() + i);
            return true;
        }
    return false;
}

void Tvsk7CombinationTreeExtListe::FillSimpleList(std::vector<Tvsk7CombinationTreeExt *> *aSimpleList) const {
    CheckNotNil(aSimpleList, QStringLiteral("Tvsk7CombinationTreeExtListe.FillSimpleList"), QStringLiteral("aSimpleList"));
    aSimpleList->clear();
    for (int i = 0; i < Count(); ++i) aSimpleList->push_back(Items(i));
}

// Compares without regard to order but with regard to repeats, by striking each own reference from
// a copy of the other list. A, B equals B, A; but for A, A, B against A, B, B the second A finds
// no partner and the result is false. Two empty lists are equal.
bool Tvsk7CombinationTreeExtListe::SameCombinationTreeContent(const Tvsk7CombinationTreeExtListe &aCombinationTree) const {
    if (Count() != aCombinationTree.Count()) return false;
    Tvsk7CombinationTreeExtSimpleList others;
    aCombinationTree.FillSimpleList(&others);
    for (int i = 0; i < Count(); ++i)
        if (!RemoveSame(others, *Items(i))) return false;
    return others.empty();
}

void Tvsk7CombinationTreeExtListe::assignData(const Tvsk7CombinationTreeExtListe *aCombinationTreeExtListe) {
    CheckNotNil(aCombinationTreeExtListe, QStringLiteral("Tvsk7CombinationTreeExtListe.assign"),
                QStringLiteral("aCombinationTreeExtListe"));
    if (aCombinationTreeExtListe == this) return; // emptying first would lose the source
    ClearData(false);
    for (int i = 0; i < aCombinationTreeExtListe->Count(); ++i)
        AddCombinationTree()->Assign(*aCombinationTreeExtListe->Items(i));
}

// ---------------------------------------------------------------- lens preset

namespace {

// Every lens range of the list has the preset flag aVerwendet.
bool AllRangesPreset(const Tvsk7DataLensRangeList &aRanges, bool aVerwendet) {
    // An empty list gives true for either flag value. A lens without ranges therefore counts as
    // using only the preset and also as not using it, and with mixed ranges both answers are
    // false.
    for (int i = 0; i < aRanges.Count(); ++i)
        if (aRanges.Items(i)->KombinationsvorgabeVerwenden() != aVerwendet) return false;
    return true;
}

} // namespace

bool Tvsk6DataGlas::NurKombinationsvorgabeVerwendet() const {
    return AllRangesPreset(LensRangeListRk7(), true);
}

bool Tvsk6DataGlas::KeineKombinationsvorgabeVerwendet() const {
    return AllRangesPreset(LensRangeListRk7(), false);
}

// Only switches the flag on, and leaves the range's own trees in place. The preset must have its
// final content before this runs.
void Tvsk6DataGlas::SetCombinationTreesToVorgabeIfSame() {
    Tvsk7DataLensRangeList &ranges = LensRangeListRk7();
    for (int i = 0; i < ranges.Count(); ++i)
        if (ranges.Items(i)->CombinationTrees().SameCombinationTreeContent(CombinationTreeVorgabe()))
            ranges.Items(i)->SetKombinationsvorgabeVerwenden(true);
}

// Finds the tree list shared by the largest group of ranges; the pointer refers to that range's
// own list. For A, B, B, A, B the first A counts 1 and the first B counts 2, so B wins. If no two
// ranges agree, the result is nullptr.
Tvsk7CombinationTreeExtListe *Tvsk6DataGlas::MostUsedCombinationTrees() const {
    const Tvsk7DataLensRangeList &ranges = LensRangeListRk7();
    int best = -1;
    int bestCount = 0;
    for (int i = 0; i < ranges.Count(); ++i) {
        int count = 0;
        // Looking only at later ranges is enough, because the first member of a group counts all
        // the others.
        for (int j = i + 1; j < ranges.Count(); ++j)
            if (ranges.Items(i)->CombinationTrees().SameCombinationTreeContent(ranges.Items(j)->CombinationTrees()))
                ++count;
        // The strict comparison lets the earliest group win a tie.
        if (count > bestCount) {
            best = i;
            bestCount = count;
        }
    }
    return best >= 0 ? &ranges.Items(best)->CombinationTrees() : nullptr;
}

void Tvsk6DataGlas::OptimizeCombinationTrees() {
    if (NurKombinationsvorgabeVerwendet()) return;
    Tvsk7DataLensRangeList &ranges = LensRangeListRk7();
    // The single range has the flag off, or the check above would have returned. No range depends
    // on the old preset, so it can be overwritten.
    if (ranges.Count() == 1) {
        Tvsk7DataLensRange *range = ranges.Items(0);
        CombinationTreeVorgabe().assignData(&range->CombinationTrees());
        range->SetKombinationsvorgabeVerwenden(true);
        return;
    }
    // The preset may be replaced only while no range uses it, since new content would change the
    // trees of those that do. For A, B, B, A, B it becomes B: the three B ranges switch over and
    // the two A ranges keep their own trees. With mixed flags the preset stays, and only ranges
    // that already match it switch.
    if (KeineKombinationsvorgabeVerwendet()) {
        const Tvsk7CombinationTreeExtListe *most = MostUsedCombinationTrees();
        if (!most) return;
        CombinationTreeVorgabe().assignData(most);
    }
    SetCombinationTreesToVorgabeIfSame();
}

void Tvsk6DataGlasliste::OptimizeCombinationTrees() {
    for (int i = 0; i < Count(); ++i) Items(i)->OptimizeCombinationTrees();
}
