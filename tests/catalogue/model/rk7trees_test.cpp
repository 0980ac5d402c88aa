// Combination-tree ids, GUID renewal, tree-list comparison and the
// optimisation that moves shared trees into the lens's preset.

#include "lensfixture.h"

#include "catalogue/model/rk7lensrange.h"
#include "catalogue/pricing/combinationtree.h"
#include "catalogue/pricing/combinationtreeext.h"

#include "foundation/exceptions.h"

namespace {

// These tests cover how lenses refer to combination trees and how those references survive
// renumbering, new GUIDs and optimisation. Trees belong to the catalogue root, while lens ranges
// and the lens preset hold lists that name trees by GUID. A range uses either its own list or the
// preset of its lens, and the helper for ranges switches the preset off so that the own list
// counts. Ids and GUIDs are renewed for the whole tree list or a whole tree, so references are
// checked again afterwards.
class Rk7Trees : public LensCatalogue {
protected:
    // Nodes are named after the tree and counted from 1, so the first node of tree A is A.1.
    Tvsk7DataCombinationTree *AddTree(const QString &aName, int aNodes) {
        Tvsk7DataCombinationTree *tree = root->CombinationTreeList().AddCombinationTree();
        tree->SetInternalDescription(aName);
        for (int i = 0; i < aNodes; ++i)
            tree->AddNode()->SetInternalDescription(aName + QLatin1Char('.') + QString::number(i + 1));
        return tree;
    }
    // The index counts from 0, so Node(a, 1) is the second node. It works for trees and for node
    // templates alike.
    static Tvsk7DataCombinationNode *Node(const Tvsk7DataCombinationCustomNodeContainer *aContainer, int aIndex) {
        return jx_cast<Tvsk7DataCombinationNode>(aContainer->ItemFromIndex(aIndex));
    }
    // A lens range whose own tree list names the trees (with the invalid addresses).
    Tvsk7DataLensRange *AddRange(Tvsk6DataGlas *aGlas, std::initializer_list<Tvsk7DataCombinationTree *> aTrees,
                                 const QStringList &aUngueltig = {}) {
        Tvsk7DataLensRange *range = aGlas->LensRangeListRk7().AddLensRange();
        range->SetKombinationsvorgabeVerwenden(false);
        // Every reference of the range gets the same list of invalid addresses.
        for (Tvsk7DataCombinationTree *tree : aTrees)
            range->CombinationTrees().AddCombinationTree(tree->TreeGuid())->UngueltigeAdressenEdvCodes() = aUngueltig;
        return range;
    }
};

} // namespace

// Trees are numbered on their own, while node ids run on through all trees of the list.
TEST_F(Rk7Trees, ReCreateIdsNumbersTreesAndNodesInOrder) {
    Tvsk7DataCombinationTree *a = AddTree(QStringLiteral("A"), 3);
    Tvsk7DataCombinationTree *b = AddTree(QStringLiteral("B"), 2);
    // An id out of sequence, to show that existing ids are overwritten and not continued.
    Node(a, 1)->SetId(42);
    root->CombinationTreeList().ReCreateIds();
    EXPECT_EQ(a->Id(), 1);
    EXPECT_EQ(b->Id(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Node(a, i)->Id(), i + 1);
    // The three nodes of A take 1 to 3, so those of B start at 4.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Node(b, i)->Id(), i + 4);
    EXPECT_EQ(root->CombinationTreeList().CombinationTreeObjectFromId(2), b);
    // An unknown id gives an empty GUID and does not throw.
    EXPECT_EQ(root->CombinationTreeList().CombinationTreeGuidFromId(7), QString());

    // Node groups of two trees that share a template: its nodes are numbered once.
    Tvsk7DataCombinationNodeGroupTemplate *tmpl = root->CombinationNodeContainerTemplates().AddContainerTemplate();
    tmpl->AddNode()->SetInternalDescription(QStringLiteral("T.1"));
    tmpl->AddNode()->SetInternalDescription(QStringLiteral("T.2"));
    a->AddNodeGroup()->SetTemplate(tmpl);
    b->AddNodeGroup()->SetTemplate(tmpl);
    a->AddNodeGroup()->SetTemplate(tmpl);
    root->CombinationTreeList().ReCreateIds();
    std::vector<Tvsk7DataCombinationNode *> nodes;
    root->CombinationTreeList().FillCombinationNodesToList(nodes);
    // Five own nodes and two template nodes make 7, although three groups use the template. Tree A
    // comes first with 1 to 3, its template nodes take 4 and 5, and B is left with 6 and 7.
    ASSERT_EQ(nodes.size(), 7u);
    EXPECT_EQ(nodes[3]->InternalDescription(), QStringLiteral("T.1"));
    EXPECT_EQ(Node(tmpl, 1)->Id(), 5);
    EXPECT_EQ(Node(b, 1)->Id(), 7);

    // Validity period as the RK7 record.
    TB2BCatalogDatePeriod period;
    period.startValue = 45000;
    period.EndValue = 45100;
    a->Setvalid(period);
    EXPECT_EQ(a->ValidStart(), 45000);
    EXPECT_EQ(a->valid(), period);

    // A tree reference by id.
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    Tvsk7CombinationTreeExt *ext = glas->CombinationTreeVorgabe().AddCombinationTree();
    ext->SetcombinationTreeId(2);
    EXPECT_EQ(ext->combinationTreeGuid(), b->TreeGuid());
    EXPECT_EQ(ext->combinationTreeId(), 2);
    // An id without a tree clears the reference instead of keeping the previous one.
    ext->SetcombinationTreeId(9);
    EXPECT_EQ(ext->combinationTreeGuid(), QString());
}

// Children are held by GUID, so a new GUID has to be replaced in every parent that names the node.
TEST_F(Rk7Trees, RecreateGuidsKeepsReferencesResolvable) {
    Tvsk7DataCombinationTree *tree = AddTree(QStringLiteral("A"), 3);
    Tvsk7DataCombinationNode *n1 = Node(tree, 0);
    Tvsk7DataCombinationNode *n2 = Node(tree, 1);
    Tvsk7DataCombinationNode *n3 = Node(tree, 2);
    tree->Parentconnector().AddChild(n1);
    tree->Parentconnector().AddChild(n3);
    // Node 3 is added before node 2 on purpose, so that the change of order after the renewal can
    // be seen.
    n1->AddChild(n3);
    n1->AddChild(n2);
    const QString alt1 = n1->ItemGuid();
    const QString altStart = tree->Parentconnector().ItemGuid();
    tree->RecreateGuids();
    EXPECT_NE(n1->ItemGuid(), alt1);
    EXPECT_NE(tree->Parentconnector().ItemGuid(), altStart);
    ASSERT_EQ(tree->Parentconnector().ChildCount(), 2);
    // The start list goes from n1, n3 to n3, n1 when n1 is renewed, and back to n1, n3 when n3
    // follows. Its order therefore looks unchanged.
    EXPECT_EQ(tree->Parentconnector().Child(0), n1);
    EXPECT_EQ(tree->Parentconnector().Child(1), n3);
    ASSERT_EQ(n1->ChildCount(), 2);
    // Each renewed child moved to the end: n2 (item 2) first, then n3 (item 3).
    EXPECT_EQ(n1->Child(0), n2);
    EXPECT_EQ(n1->Child(1), n3);
    EXPECT_TRUE(tree->CheckConnectedItemGuids());

    // ReplaceChildGuid leaves the list alone when the new GUID does not resolve.
    n1->ReplaceChildGuid(n2->ItemGuid(), QStringLiteral("UNBEKANNT"));
    EXPECT_EQ(n1->Child(0), n2);
}

// Two lists are equal when they name the same trees with the same invalid addresses; the order
// does not matter.
TEST_F(Rk7Trees, TreeListContent) {
    Tvsk7DataCombinationTree *a = AddTree(QStringLiteral("A"), 1);
    Tvsk7DataCombinationTree *b = AddTree(QStringLiteral("B"), 1);
    Tvsk7DataCombinationTree *c = AddTree(QStringLiteral("C"), 1);
    root->CombinationTreeList().ReCreateTreeIds();
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A1"));
    const QString adr = QStringLiteral("ABC1  DE");
    Tvsk7DataLensRange *ab = AddRange(glas, {a, b}, {adr});
    Tvsk7DataLensRange *ba = AddRange(glas, {b, a}, {adr});
    Tvsk7DataLensRange *ac = AddRange(glas, {a, c}, {adr});
    Tvsk7DataLensRange *abOhne = AddRange(glas, {a, b});
    EXPECT_TRUE(ab->CombinationTrees().SameCombinationTreeContent(ba->CombinationTrees()));
    EXPECT_FALSE(ab->CombinationTrees().SameCombinationTreeContent(ac->CombinationTrees()));
    // The trees agree here, and only the missing invalid address makes the difference.
    EXPECT_FALSE(ab->CombinationTrees().SameCombinationTreeContent(abOhne->CombinationTrees()));
    Tvsk7CombinationTreeExtSimpleList list;
    EXPECT_THROW(ab->CombinationTrees().FillSimpleList(nullptr), EjxArgumentNilException);
    ab->CombinationTrees().FillSimpleList(&list);
    // This takes b out of the list and leaves a. The second attempt finds no match and reports
    // false.
    EXPECT_TRUE(RemoveSame(list, *ba->CombinationTrees().Items(0)));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_FALSE(RemoveSame(list, *ba->CombinationTrees().Items(0)));
    EXPECT_THROW(glas->CombinationTreeVorgabe().assignData(nullptr), EjxArgumentNilException);
    glas->CombinationTreeVorgabe().assignData(&ac->CombinationTrees());
    EXPECT_TRUE(glas->CombinationTreeVorgabe().SameCombinationTreeContent(ac->CombinationTrees()));
    // Source and target are one list, so emptying it before copying would lose both entries.
    glas->CombinationTreeVorgabe().assignData(&glas->CombinationTreeVorgabe());
    EXPECT_EQ(glas->CombinationTreeVorgabe().Count(), 2) << "assigning a list to itself keeps it";
}

// The tree list used most by the ranges of a lens becomes its preset, and the ranges that had it
// switch to the preset. A tie moves nothing.
TEST_F(Rk7Trees, OptimizeCombinationTrees) {
    Tvsk7DataCombinationTree *a = AddTree(QStringLiteral("A"), 1);
    Tvsk7DataCombinationTree *b = AddTree(QStringLiteral("B"), 1);
    root->CombinationTreeList().ReCreateTreeIds();

    Tvsk6DataGlas *aab = AddLens(QStringLiteral("L1"));
    AddRange(aab, {a});
    AddRange(aab, {a});
    AddRange(aab, {b});
    Tvsk6DataGlas *ab = AddLens(QStringLiteral("L2"));
    AddRange(ab, {a});
    AddRange(ab, {b});
    Tvsk6DataGlas *one = AddLens(QStringLiteral("L3"));
    AddRange(one, {b});
    Tvsk6DataGlas *none = AddLens(QStringLiteral("L4"));
    // Without ranges both statements hold at once, so neither of them proves that a range exists.
    EXPECT_TRUE(none->NurKombinationsvorgabeVerwendet() && none->KeineKombinationsvorgabeVerwendet());
    // The comparison is by address: the result is the list of the first range that has the winning
    // content, not a copy.
    EXPECT_EQ(aab->MostUsedCombinationTrees(), &aab->LensRangeListRk7().Items(0)->CombinationTrees());
    // Both lists occur once, so there is no winner.
    EXPECT_EQ(ab->MostUsedCombinationTrees(), nullptr);

    Glaeser().OptimizeCombinationTrees();
    const Tvsk7DataLensRangeList &r = aab->LensRangeListRk7();
    ASSERT_EQ(aab->CombinationTreeVorgabe().Count(), 1);
    EXPECT_EQ(aab->CombinationTreeVorgabe().Items(0)->combinationTree(), a);
    EXPECT_TRUE(r.Items(0)->KombinationsvorgabeVerwenden());
    EXPECT_TRUE(r.Items(1)->KombinationsvorgabeVerwenden());
    EXPECT_FALSE(r.Items(2)->KombinationsvorgabeVerwenden());
    // The range with the minority tree stays on its own list, while the others are now answered by
    // the lens.
    EXPECT_EQ(&r.Items(2)->CombinationTreesOrVorgabe(), &r.Items(2)->CombinationTrees());
    EXPECT_EQ(&r.Items(0)->CombinationTreesOrVorgabe(), &aab->CombinationTreeVorgabe());

    EXPECT_TRUE(ab->KeineKombinationsvorgabeVerwendet());
    EXPECT_EQ(ab->CombinationTreeVorgabe().Count(), 0);

    // A single range is enough for a clear winner, so its list moves up as well.
    EXPECT_TRUE(one->NurKombinationsvorgabeVerwendet());
    ASSERT_EQ(one->CombinationTreeVorgabe().Count(), 1);
    EXPECT_EQ(one->CombinationTreeVorgabe().Items(0)->combinationTree(), b);

    // A range outside a lens that uses the preset cannot find it.
    auto loose = TCustomVskxObject::Create<Tvsk7DataLensRange>(root.get(), nullptr, false);
    EXPECT_THROW(loose->CombinationTreesOrVorgabe(), EjxArgumentNilException);
}
