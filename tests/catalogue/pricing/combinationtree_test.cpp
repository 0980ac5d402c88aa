// Combination trees: the chain test, node groups standing for their
// templates, the XML form and damaged graphs.

#include "catalogue/model/dataobject.h"
#include "catalogue/pricing/combinationtree.h"

#include "foundation/exceptions.h"
#include "foundation/serialdate.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs lists of option codes against graphs of nodes and checks the verdict, the XML form and the
// handling of broken links. A chain enters at the tree's parent connector; a node takes the codes
// it knows, compares their number with its minimum and maximum, and its children test the rest. A
// node group takes the place of a template's own graph, which is entered at the template's parent
// connector and left through its child connector. Adding a node to a container and linking it with
// AddChild are separate steps, and a chain reaches just the linked nodes.
QStringList L(std::initializer_list<const char *> aCodes) {
    QStringList list;
    for (const char *c : aCodes) list.append(QString::fromLatin1(c));
    return list;
}

class CombinationTree : public ::testing::Test {
protected:
    // Runs ahead of each test body, so the root has a version before it is saved or loaded. The
    // second root in XmlFormAndReadBack is given the same one.
    void SetUp() override { root.SetProgrammVersion(QStringLiteral("6.0.0")); }

    // Fills a node but does not link it; the caller still has to pass it to AddChild of a
    // connector or another node. The container may be a tree or a template. Leaving out the
    // maximum means that the number of selected codes has no upper limit.
    Tvsk7DataCombinationNode *Node(Tvsk7DataCombinationCustomNodeContainer &aContainer, std::initializer_list<const char *> aCodes,
                                   int aMin, int aMax = Tvsk7DataCombinationNode::kNoMaximum) {
        Tvsk7DataCombinationNode *node = aContainer.AddNode();
        node->SetOptionCodes(L(aCodes));
        node->SetMinSelection(aMin);
        node->SetMaxSelection(aMax);
        return node;
    }

    // start -> A (X, Y; one exactly) -> B (Z; any number)
    Tvsk7DataCombinationTree *ChainTree() {
        // The tests that use this tree rely on the order of creation: A is item 0 and B is item 1.
        Tvsk7DataCombinationTree *tree = root.CombinationTreeList().AddCombinationTree();
        Tvsk7DataCombinationNode *a = Node(*tree, {"X", "Y"}, 1, 1);
        Tvsk7DataCombinationNode *b = Node(*tree, {"Z"}, 0);
        tree->Parentconnector().AddChild(a);
        a->AddChild(b);
        return tree;
    }

    // Trees and templates live in the same root, which is how a node group can find its template
    // by name or GUID.
    Tvsk6Dataobject root;
};

TEST_F(CombinationTree, ChainTestTable) {
    Tvsk7DataCombinationTree *tree = ChainTree();
    struct Case {
        QStringList Codes;
        bool OnlyUsed;
        Tvsk7DataItemChainResult Result;
    };
    // A needs exactly one of X and Y, so {X, Y} fails with two and the empty list with none. B
    // accepts zero or more, so {X} passes without Z and the repeated Z does no harm. Q is known to
    // no node: it counts as unused, unless OnlyUsed tells the test to overlook such codes.
    const Case cases[] = {
        {L({"X", "Z"}), false, icrValid},        {L({"X"}), false, icrValid},
        {L({"X", "Q"}), true, icrValid},         {L({"X", "Q"}), false, icrUnusedOptions},
        {L({"X", "Y"}), false, icrError},        {L({}), false, icrError},
        {L({"y", "z", "Z"}), false, icrValid},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tree->ItemChainIsValid(c.Codes, nullptr, c.OnlyUsed), c.Result) << c.Codes.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(tree->ItemIsValid(L({"X"}), true));
    QStringList used;
    tree->UsedOptionCodesToStrings(used);
    EXPECT_EQ(used, L({"X", "Y", "Z"}));
    // The start connector records its child's result.
    tree->ItemChainIsValid(L({"X", "Y"}), nullptr, false);
    EXPECT_EQ(tree->Parentconnector().LastItemChainResultFromChildGuid(tree->ItemFromIndex(0)->ItemGuid()), icrError);
}

TEST_F(CombinationTree, NodeWithoutChildrenLeavesUntestedCodesOver) {
    Tvsk7DataCombinationTree *tree = root.CombinationTreeList().AddCombinationTree();
    // The node is never linked to the connector, as the test below calls it directly.
    Tvsk7DataCombinationNode *node = Node(*tree, {"X", "Y"}, 0);
    // The second list holds the codes not yet tested. The node accounts for X, but W has no child
    // to go to and remains over.
    const QStringList untested = L({"X", "W"});
    EXPECT_EQ(node->ItemChainIsValid(L({"X"}), &untested), icrUnusedOptions);
    const QStringList onlyX = L({"X"});
    EXPECT_EQ(node->ItemChainIsValid(L({"X"}), &onlyX), icrValid);
    // A negative minimum is found by checking the structure alone, without running a chain. The
    // message is compared word for word.
    node->SetMinSelection(-1);
    QStringList errors;
    tree->FillErrorInfoToStrings(errors);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Min oder Max im Node ist fehlerhaft")});
}

TEST_F(CombinationTree, NodeGroupStandsForItsTemplate) {
    Tvsk7DataCombinationNodeGroupTemplate *tmpl = root.CombinationNodeContainerTemplates().AddContainerTemplate();
    tmpl->SetTemplateName(QStringLiteral("Entspiegelung"));
    Tvsk7DataCombinationNode *et = Node(*tmpl, {"AR", "SU"}, 0, 1);
    tmpl->Parentconnector().AddChild(et);
    // Linking to the child connector creates the way out of the template. From there the test goes
    // on with the children of the group that uses it.
    et->AddChild(&tmpl->Childconnector());

    Tvsk7DataCombinationTree *tree = root.CombinationTreeList().AddCombinationTree();
    Tvsk7DataCombinationNodeGroup *group = tree->AddNodeGroup();
    // The name differs in case from the template's name and still resolves to it.
    group->SetTemplateName(QStringLiteral("entspiegelung"));
    EXPECT_EQ(group->Template(), tmpl);
    Tvsk7DataCombinationNode *hc = Node(*tree, {"HC"}, 1, 1);
    // A group is linked like a node: start, then the group, then HC.
    tree->Parentconnector().AddChild(group);
    group->AddChild(hc);

    // The template allows none or one of AR and SU, and HC is required afterwards. So {HC} passes,
    // {AR, SU, HC} fails inside the template with two codes, and {AR} fails behind the group
    // because HC is missing.
    EXPECT_EQ(tree->ItemChainIsValid(L({"AR", "HC"}), nullptr, false), icrValid);
    EXPECT_EQ(tree->ItemChainIsValid(L({"HC"}), nullptr, false), icrValid);
    EXPECT_EQ(tree->ItemChainIsValid(L({"AR", "SU", "HC"}), nullptr, false), icrError);
    EXPECT_EQ(tree->ItemChainIsValid(L({"AR"}), nullptr, false), icrError);
    QStringList used;
    tree->UsedOptionCodesToStrings(used);
    // The codes from inside the template are included, and the result is sorted across both graphs
    // instead of following the nodes.
    EXPECT_EQ(used, L({"AR", "HC", "SU"}));
    std::vector<Tvsk7DataCombinationTree *> trees;
    // Finds the trees that use a template through one of their groups.
    root.CombinationTreeList().FillCombinationsToListFromCombinationTemplate(trees, tmpl);
    EXPECT_EQ(trees, std::vector<Tvsk7DataCombinationTree *>{tree});

    // A group whose template is gone: invalid, and freeing it does not fail.
    group->SetTemplateGuid(QStringLiteral("NIX"));
    EXPECT_THROW(group->Template(), Exception);
    // Removal has to cope with the unresolved template and must also cut the link from the start
    // connector. HC stays in the tree as its one item, although it has lost its parent.
    tree->RemoveNode(group);
    EXPECT_EQ(tree->ItemCount(), 1);
    EXPECT_EQ(tree->Parentconnector().ChildCount(), 0);
}

TEST_F(CombinationTree, CyclicInsertionIsRefused) {
    Tvsk7DataCombinationTree *tree = ChainTree();
    Tvsk7DataCustomCombinationItem *a = tree->ItemFromIndex(0);
    Tvsk7DataCustomCombinationItem *b = tree->ItemFromIndex(1);
    // A already leads to B, so this link would close the circle. The next line covers the shortest
    // circle, an item that is its own child.
    EXPECT_THROW(b->AddChild(a), Exception);
    EXPECT_THROW(a->AddChild(a), Exception);
    // The refused insertion has left the child list of B as it was.
    EXPECT_EQ(b->ChildCount(), 0);
    EXPECT_THROW(a->AddChild(nullptr), Exception);
    EXPECT_THROW(a->Child(5), Exception);
    Tvsk7DataCombinationItemSimpleList items;
    // With true the collection goes on below the direct children: B is listed although it hangs
    // under A, and it comes after its parent.
    tree->Parentconnector().AddChildrenToList(items, true);
    EXPECT_EQ(items, (Tvsk7DataCombinationItemSimpleList{a, b}));
}

TEST_F(CombinationTree, XmlFormAndReadBack) {
    Tvsk7DataCombinationNodeGroupTemplate *tmpl = root.CombinationNodeContainerTemplates().AddContainerTemplate();
    tmpl->SetTemplateName(QStringLiteral("T"));
    Tvsk7DataCombinationNode *t1 = Node(*tmpl, {"AR"}, 0, 1);
    tmpl->Parentconnector().AddChild(t1);
    t1->AddChild(&tmpl->Childconnector());
    Tvsk7DataCombinationTree *tree = ChainTree();
    tree->SetInternalDescription(QStringLiteral("Baum"));
    tree->SetValidStart(EncodeDate(2024, 3, 1));
    Tvsk7DataCombinationNodeGroup *group = tree->AddNodeGroup();
    group->SetTemplate(tmpl);
    // Gives the chain start, A, B, group, so the template is entered after B.
    tree->ItemFromIndex(1)->AddChild(group);
    // Items come back as their base type. The cast is valid because ChainTree created index 1 as a
    // plain node.
    static_cast<Tvsk7DataCombinationNode *>(tree->ItemFromIndex(1))->SetMaxSelection(3);

    const QString xml = QString::fromLatin1(tree->SaveToXmlBytes());
    // GUIDs are not known in advance, so fragments are compared instead of the whole text. Within
    // a node the limits come first, then the id, then one OC element per code.
    EXPECT_TRUE(xml.contains(QStringLiteral("<MIN>1</MIN><MAX>1</MAX><ID>0</ID><OC>X</OC><OC>Y</OC></CONO>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<MIN>0</MIN><MAX>3</MAX>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<TGUID>") + tmpl->TemplateGuid() + QStringLiteral("</TGUID></CONOG>")));
    // The end date that was never set still gets its element, with no content. ValidStartEndStr,
    // in turn, shows just the start date.
    EXPECT_TRUE(xml.contains(QStringLiteral("<TRGUID>") + tree->TreeGuid() +
                             QStringLiteral("</TRGUID><VS>20240301</VS><VE></VE><INDES>Baum</INDES><ID>0</ID></COT>")));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<COT><ED>")));
    EXPECT_EQ(tree->ValidStartEndStr(), QStringLiteral("01.03.2024"));

    // Saves the whole root, because the template is kept outside the tree and the group in the
    // copy needs it.
    const QByteArray bytes = root.SaveToXmlBytes();
    Tvsk6Dataobject copy;
    copy.SetProgrammVersion(QStringLiteral("6.0.0"));
    copy.LoadFromXMLStream(bytes);
    ASSERT_EQ(copy.CombinationTreeList().Count(), 1);
    Tvsk7DataCombinationTree *read = copy.CombinationTreeList().Items(0);
    EXPECT_EQ(read->TreeGuid(), tree->TreeGuid());
    EXPECT_EQ(read->ItemCount(), 3);
    EXPECT_EQ(static_cast<Tvsk7DataCombinationNode *>(read->ItemFromIndex(1))->MaxSelection(), 3);
    EXPECT_EQ(static_cast<Tvsk7DataCombinationNodeGroup *>(read->ItemFromIndex(2))->TemplateName(), QStringLiteral("T"));
    // X satisfies A, B may stay empty and AR is taken inside the template. The result therefore
    // also proves that the group in the copy has found its template again.
    EXPECT_EQ(read->ItemChainIsValid(L({"X", "AR"}), nullptr, false), icrValid);
    EXPECT_EQ(read->ItemChainIsValid(L({"X", "AR", "Q"}), nullptr, false), icrUnusedOptions);
    EXPECT_TRUE(copy.CombinationTreeList().CheckConnectedItemGuids());
    const QByteArray again = copy.SaveToXmlBytes();
    // From the template list to the end the second save must equal the first byte for byte, GUIDs
    // and order included. What precedes the list is not compared.
    EXPECT_EQ(again.mid(again.indexOf("<CONOGTL>")), bytes.mid(bytes.indexOf("<CONOGTL>")));
}

TEST_F(CombinationTree, DuplicateTemplateGuidOnReadKeepsTheFirstTemplate) {
    root.LoadFromXMLStream("<JxVskData><CONOGTL>"
                           "<CONOGT><TG>G1</TG><TN>Eins</TN></CONOGT>"
                           "<CONOGT><TG>G1</TG><TN>Zwei</TN></CONOGT>"
                           "</CONOGTL></JxVskData>");
    Tvsk7DataCombinationNodeGroupTemplateList &list = root.CombinationNodeContainerTemplates();
    ASSERT_EQ(list.Count(), 2);
    // The first template in the file keeps the GUID and the later one receives another. A look-up
    // of G1, in either case, therefore leads to Eins.
    EXPECT_EQ(list.Items(0)->TemplateGuid(), QStringLiteral("G1"));
    EXPECT_NE(list.Items(1)->TemplateGuid(), QStringLiteral("G1"));
    EXPECT_EQ(list.ContainerTemplateObjectByGuid(QStringLiteral("g1"))->TemplateName(), QStringLiteral("Eins"));
    // Loading the same again into the catalogue keeps the GUIDs: the old templates gave theirs back.
    root.LoadFromXMLStream(root.SaveToXmlBytes());
    EXPECT_EQ(root.CombinationNodeContainerTemplates().Items(0)->TemplateGuid(), QStringLiteral("G1"));
}

TEST_F(CombinationTree, DamagedGraphsStillSaveAndTestWithoutHanging) {
    // B -> A -> B: a cycle that does not pass through the start connector;
    // C names a child that does not exist.
    root.LoadFromXMLStream("<JxVskData><COTRL><COT><CNSP><IGUID>S</IGUID><CGUID>A</CGUID></CNSP>"
                           "<CONO><IGUID>A</IGUID><CGUID>B</CGUID><MIN>1</MIN><OC>X</OC></CONO>"
                           "<CONO><IGUID>B</IGUID><CGUID>A</CGUID><CGUID>C</CGUID><OC>Y</OC></CONO>"
                           "<CONO><IGUID>C</IGUID></CONO>"
                           "<TRGUID>T1</TRGUID></COT></COTRL></JxVskData>");
    Tvsk7DataCombinationTree *tree = root.CombinationTreeList().Items(0);
    // Just A, B and C count as items; the start connector from the file does not.
    ASSERT_EQ(tree->ItemCount(), 3);
    EXPECT_TRUE(tree->CheckConnectedItemGuids());
    // The walk goes from A to B and meets A again, where it must end. X fills A's minimum of one
    // and Y belongs to B, so the chain is valid; with Y alone A stays below its minimum.
    EXPECT_EQ(tree->ItemChainIsValid(L({"X", "Y"}), nullptr, false), icrValid);
    EXPECT_EQ(tree->ItemChainIsValid(L({"Y"}), nullptr, false), icrError);
    // Stores the GUID without checking that an item has it, which turns C into a node with a
    // broken link.
    tree->ItemFromIndex(2)->AddChildGuid(QStringLiteral("GONE"));
    EXPECT_FALSE(tree->CheckConnectedItemGuids());
    EXPECT_THROW(tree->ItemChainIsValid(L({"X", "Y"}), nullptr, false), Exception);
    QStringList used;
    // Collecting the codes tolerates the missing child, whereas the chain test above and the child
    // collection below throw.
    tree->UsedOptionCodesToStrings(used);
    EXPECT_EQ(used, L({"X", "Y"}));
    Tvsk7DataCombinationItemSimpleList items;
    EXPECT_THROW(tree->ItemFromIndex(0)->AddChildrenToList(items, true), Exception);
    // Saving skips the child that does not resolve.
    const QByteArray bytes = root.SaveToXmlBytes();
    EXPECT_FALSE(bytes.contains("GONE"));
    // The link from B back to A resolves and is therefore written, circle included. Just the
    // broken link of C is dropped.
    EXPECT_TRUE(bytes.contains("<CGUID>A</CGUID><CGUID>C</CGUID>"));
    EXPECT_THROW(root.LoadFromXMLStream("<JxVskData><COTRL><COT><DCCI></DCCI></COT></COTRL></JxVskData>"), Exception);
}

TEST_F(CombinationTree, TreeListLookupsAndOptionCodeRename) {
    Tvsk7DataCombinationTree *tree = ChainTree();
    tree->SetInternalDescription(QStringLiteral("Baum"));
    Tvsk7DataCombinationTree *other = root.CombinationTreeList().AddCombinationTree();
    // The name searched here is the internal description, compared without regard to case.
    EXPECT_EQ(root.CombinationTreeList().CombinationTreeObjectFromName(QStringLiteral("BAUM")), tree);
    EXPECT_EQ(root.CombinationTreeList().CombinationTreeNameFromGuid(tree->TreeGuid()), QStringLiteral("Baum"));
    // With true, a GUID that is already taken is answered with a different one, and the return
    // value tells which the tree now has. With false the same clash throws.
    EXPECT_EQ(other->TryAssignTreeGuid(tree->TreeGuid(), true), other->TreeGuid());
    EXPECT_NE(other->TreeGuid(), tree->TreeGuid());
    EXPECT_THROW(other->TryAssignTreeGuid(tree->TreeGuid(), false), Exception);

    auto *a = static_cast<Tvsk7DataCombinationNode *>(tree->ItemFromIndex(0));
    a->SetOptionCodes(L({"A", "B"}));
    // The old code is matched without regard to case. The new one is inserted at its sorted place,
    // so {A, B} turns into {B, C} and not {C, B}.
    root.CombinationTreeList().ChangeOptionCode(QStringLiteral("a"), QStringLiteral("C"));
    EXPECT_EQ(a->OptionCodes(), L({"B", "C"}));
    QStringList used;
    // The GUID list limits the trees that are searched, and the unknown NIX is passed over. Z
    // comes from the second node of the same tree; X and Y are gone since the codes of A were
    // replaced.
    root.CombinationTreeList().UsedOptionCodesToStrings(used, {tree->TreeGuid(), QStringLiteral("NIX")});
    EXPECT_EQ(used, L({"B", "C", "Z"}));
}

TEST_F(CombinationTree, NodeOptionCodesStaySortedWithoutDuplicatesInBothForms) {
    Tvsk7DataCombinationTree *tree = root.CombinationTreeList().AddCombinationTree();
    Tvsk7DataCombinationNode *node = tree->AddNode();
    struct Case {
        const char *what;
        std::function<void()> change;
        QStringList expected;
    };
    // The rows build on each other: a change starts from the list that the previous row left, so
    // their order matters. The lambdas run inside the loop, not while the table is built.
    const Case cases[] = {
        {"set sorts, case ignored", [&] { node->SetOptionCodes(L({"hc", "AR", "Cl"})); }, L({"AR", "Cl", "hc"})},
        {"duplicate ignored", [&] { node->AddOptionCode(QStringLiteral("ar")); }, L({"AR", "Cl", "hc"})},
        {"insert in order", [&] { node->AddOptionCode(QStringLiteral("BX")); }, L({"AR", "BX", "Cl", "hc"})},
        {"remove, case ignored", [&] { EXPECT_TRUE(node->RemoveOptionCode(QStringLiteral("CL"))); }, L({"AR", "BX", "hc"})},
        {"remove absent", [&] { EXPECT_FALSE(node->RemoveOptionCode(QStringLiteral("CL"))); }, L({"AR", "BX", "hc"})},
        {"set replaces", [&] { node->SetOptionCodes(L({"Z"})); }, L({"Z"})},
        {"clear", [&] { node->ClearOptionCodes(); }, QStringList()},
    };
    // Starts with a foreign entry and is reused in each round, so the form with an output
    // parameter has to replace the old contents and must not append.
    QStringList filled = L({"stale"});
    for (const Case &c : cases) {
        c.change();
        EXPECT_EQ(node->GetOptionCodes(), c.expected) << c.what;
        node->GetOptionCodes(filled);
        EXPECT_EQ(filled, c.expected) << c.what;
        EXPECT_EQ(node->OptionCodeCount(), c.expected.size()) << c.what;
    }
}

} // namespace
