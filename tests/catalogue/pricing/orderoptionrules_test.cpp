// Option sets, groups and rules; rule priorities, their working records and
// free priorities; the products' assignments, the id clean-up and the
// combined SF6/RK7 view.
#include "catalogue/model/catalogue_fixture.h"
#include "xmltext.h"

#include "catalogue/pricing/orderoptionassignment.h"

#include "foundation/exceptions.h"

namespace {

using S = TvskxOrderOptionsFeldTypSet;
using Rec = TvskxDataOrderOptionSetDataRec;

// Builds a small catalogue in memory, with two lenses and one coating, and runs the order option
// model against it. GoogleTest creates a new fixture for each test, so groups, rules and ids begin
// from an empty catalogue every time. The tests add groups and rules to the catalogue under root,
// attach their ids to products, and read the effects back through look-ups, working records and
// XML text. Ids are handed out in the order of adding, so the order of the Add calls decides the
// literal ids that later lines expect.
class Rules : public ::testing::Test {
protected:
    Rules() {
        g1 = AddGlas(root, QStringLiteral("G1"), QStringLiteral("Einstärke"));
        g2 = AddGlas(root, QStringLiteral("G2"), QStringLiteral("Gleitsicht"));
        b1 = AddBeschichtung(root, QStringLiteral("B1"), QStringLiteral("Super ET"));
    }
    // These three accessors return references into root, so a change made through them is what the
    // lenses and coatings of the same catalogue see.
    TvskxDataOrderOptionGroupList &Groups() { return root.OrderOptionData().Groups(); }
    TvskxDataOrderOptionRuleList &RuleList() { return root.OrderOptionData().Rules(); }
    TvskxDataOrderOptionRulePrioList &Global() { return root.OrderOptionData().GlobalRules(); }
    // A rule with one set to match and one to put in its place.
    TvskxDataOrderOptionRule *AddRule(const char *aName, std::initializer_list<Rec> aMatching,
                                      std::initializer_list<Rec> aReplacement) {
        // The new rule takes the next free id: the first AddRule in a test gives 1, the second 2.
        // Tests use these numbers directly when they add rule priorities.
        TvskxDataOrderOptionRule *rule = RuleList().AddOrderOptionRule(QString::fromLatin1(aName));
        // The sets keep the order of the initializer list. For the replacement this matters,
        // because the sets are put into the corrected list in that order.
        for (const Rec &r : aMatching) rule->Matching().OrderOptionSetList().AddOrderOptionSet(r);
        for (const Rec &r : aReplacement) rule->Replacement().OrderOptionSetList().AddOrderOptionSet(r);
        return rule;
    }
    // Free sets with the given records (owned by the fixture).
    TvskxDataOrderOptionSetSimpleList Sets(std::initializer_list<Rec> aRecords) {
        TvskxDataOrderOptionSetSimpleList list;
        // A record that is passed twice creates two separate sets, so Sets({A, B, A}) holds three
        // different pointers. Comparisons between two such lists therefore have to go by the
        // records.
        for (const Rec &r : aRecords) list.push_back(free.AddOrderOptionSet(r));
        return list;
    }

    TestClock clock;
    Tvsk6Dataobject root;
    Tvsk6DataGlas *g1, *g2;
    Tvsk6DataBeschichtung *b1;
    // Members are constructed in the order of declaration, so freeList must stay below root, which
    // it is created with, and above free, which refers to it. Destruction runs the other way
    // round, so the free sets go before the catalogue.
    std::unique_ptr<TvskxDataOrderOptionSetList> freeList = NewList<TvskxDataOrderOptionSetList>(&root);
    TvskxDataOrderOptionSetList &free = *freeList;
    // The first value is the mandatory flag, the second the set of options. In XML they become IM
    // and OO: A is written as IM 1 with OO 10, B as IM 0 with OO 20 and 65.
    const Rec A{true, {ooftHSAKorrektur}};
    const Rec B{false, {ooftNormalPD, ooftInset}};
    const Rec C{false, {ooftBoxBreite}};
    const Rec D{true, {ooftBoxHoehe}};
};

// Records compare by the mandatory flag first, optional before mandatory, and by their options
// after that. The second case shows the priority: a mandatory record without options is still
// greater than an optional one that has some. With equal flags, a set that is a beginning of the
// other is the smaller one.
TEST_F(Rules, SetRecordsCompareAndRead) {
    const struct {
        Rec a, b;
        int expected;
    } cases[] = {
        {{false, {}}, {true, {}}, -1},
        {{true, {}}, {false, {ooftHSAKorrektur}}, 1},
        {{false, {ooftHSAKorrektur}}, {false, {ooftNormalPD}}, 1}, // kind 1 comes first
        {{false, {ooftNormalPD}}, {false, {ooftNormalPD, ooftInset}}, -1},
        {B, B, 0},
    };
    for (const auto &c : cases) EXPECT_EQ(Rec::compare(c.a, c.b), c.expected) << c.a.AsString().toStdString();
    EXPECT_EQ(B.AsString(), QStringLiteral("Optional - Normal PD, Inset"));
    // The separator stays even when there are no options to follow it. AsString uses English words
    // here, while IsMandatoryStr below gives the German one.
    EXPECT_EQ(Rec::create(true, {}).AsString(), QStringLiteral("Mandatory - "));

    TvskxDataOrderOptionSet *set = free.AddOrderOptionSet(A);
    // The option joins the one copied in from A, so the set now holds 10 and 20, which the texts
    // and the XML below show.
    set->AddOrderOption(ooftNormalPD);
    EXPECT_EQ(set->IsMandatoryStr(), QStringLiteral("Pflicht"));
    EXPECT_EQ(set->OrderOptionsAsString(QStringLiteral("|")), QStringLiteral("HSA-Korrektur|Normal PD"));
    EXPECT_EQ(Elements(set->SaveToXmlBytes()), QStringLiteral("<OOS><IM>1</IM><OO>10</OO><OO>20</OO></OOS>"));
    // Loading replaces the content of the set: options 10 and 20 from above must be gone
    // afterwards.
    set->LoadFromXMLStream("<OOS><IM>1</IM></OOS>"); // mandatory, no options
    EXPECT_EQ(set->OrderOptionSetDataRec(), Rec::create(true, {}));
    // The flag goes back from mandatory to optional, and the three numbers come out as two
    // options.
    set->LoadFromXMLStream("<OOS><im>0</im><OO>200</OO><OO>82</OO><OO>84</OO></OOS>");
    EXPECT_EQ(set->OrderOptionSetDataRec(), Rec::create(false, {ooftGravurtext, ooftNichtgefuellt}));
    EXPECT_EQ(set->ParentOrderOptionSetList(), &free);
    // The set lies in a list of its own and not in a group, so it has a parent list but no parent
    // group.
    EXPECT_EQ(set->ParentOrderOptionGroupCustom(), nullptr);
}

TEST_F(Rules, SimpleListSetOperations) {
    TvskxDataOrderOptionSetSimpleList abA = Sets({A, B, A});
    TvskxDataOrderOptionSetSimpleList doubles = abA;
    // Duplicates are found by record, and the first occurrence stays: A, B, A becomes A, B and not
    // B, A.
    doubles.RemoveDoubleItems();
    EXPECT_EQ(doubles.AsOrderOptionSetDataRecArray(), TvskxDataOrderOptionSetDataRecArray({A, B}));
    TvskxDataOrderOptionSetSimpleList removed = abA;
    // One entry of the argument takes out at most one match. The single A removes the first A and
    // leaves the second, and C, which is not in the list, has no effect.
    removed.RemoveSameItems(Sets({A, C}));
    EXPECT_EQ(removed, TvskxDataOrderOptionSetSimpleList({abA[1], abA[2]}));
    // The order plays no part: A, A, B is found in A, B, A. One entry without a counterpart, such
    // as C in the next line, makes the answer false.
    EXPECT_TRUE(abA.containsAllItems(Sets({A, A, B})));
    EXPECT_FALSE(abA.containsAllItems(Sets({A, C})));
    // The set looked for is a new object with the same record as abA[1], so a search by pointer
    // would not find it.
    EXPECT_EQ(abA.IndexOfSameItem(*Sets({B})[0]), 1);
    EXPECT_FALSE(abA.ContainsItem(*Sets({C})[0]));
    // The text holds the zero-based positions of the sets that contain the option, here the two As
    // at 0 and 2.
    EXPECT_EQ(abA.ItemNrFromOrderOption(ooftHSAKorrektur, QStringLiteral(",")), QStringLiteral("0,2"));
    EXPECT_EQ(abA.UsedOrderOptionsAsSet(), S({ooftHSAKorrektur, ooftNormalPD, ooftInset}));
    // B is optional, so its two options appear in the used set above but not in the mandatory one.
    EXPECT_EQ(abA.MandatoryOrderOptionsAsSet(), S({ooftHSAKorrektur}));
    EXPECT_TRUE(abA.IsSame({A, B, A}));
    TvskxDataOrderOptionSetSimpleList copy;
    copy.Assign(abA);
    EXPECT_EQ(copy, abA);
    // Assigning a list to itself is refused with an exception instead of being ignored.
    EXPECT_THROW_MSG(copy.Assign(copy), EjxException,
                     JxMessage("TvskxDataOrderOptionSetSimpleList.Assign", QStringLiteral("self = aSource")));
}

TEST_F(Rules, GroupIdsAndLookUps) {
    Groups().LoadFromXMLStream("<OOGS><OOG><ID>5</ID><INDES>fünf</INDES></OOG><OOG><ID>5</ID></OOG>"
                               "<OOG><ID>0</ID></OOG></OOGS>");
    // Ids 5, 5, 0 become 5, 7, 6. The first 5 stays, the group without an id gets 5 + 1 = 6, and
    // the duplicate 5 gets the number after that.
    Groups().CheckIds();
    QList<int> ids;
    for (int i = 0; i < Groups().Count(); ++i) ids.append(Groups().Items(i)->Id());
    EXPECT_EQ(ids, QList<int>({5, 7, 6}));
    // After clearing, the numbering starts again, so the next named group gets id 1 and not 8.
    Groups().ClearData(false);
    TvskxDataOrderOptionGroup *g = Groups().AddOrderOptionGroup(QStringLiteral("Zentrierung"));
    EXPECT_EQ(g->Id(), 1);
    // A group added without a name gets no id of its own and stays at 0. The look-up below also
    // returns 0 for an unknown name, so 0 cannot be taken as proof of a group.
    EXPECT_EQ(Groups().AddOrderOptionGroup()->Id(), 0);
    EXPECT_EQ(Groups().IdFromInternalDescriptions(QStringLiteral("ZENTRIERUNG")), 1);
    EXPECT_EQ(Groups().IdFromInternalDescriptions(QStringLiteral("x")), 0);
    EXPECT_EQ(Groups().InternalDescriptionsFromId(9), QString());
    // Two groups exist, so index 2 is one past the end. The look-up answers with nullptr and does
    // not throw.
    EXPECT_EQ(Groups().OrderOptionGroupObjectByIndex(2), nullptr);
    // A group of exactly one set is found again, not made twice.
    TvskxDataOrderOptionGroup *byRec = Groups().AddGroupByOrderOptionSetDataRec(B);
    // Without a name of its own, the group is named after the text of its record, as AsString
    // gives it.
    EXPECT_EQ(byRec->InternalDescription(), QStringLiteral("Optional - Normal PD, Inset"));
    // The unnamed group with id 0 does not use up a number: the highest id so far is 1, so this
    // one gets 2.
    EXPECT_EQ(byRec->Id(), 2);
    // The record decides whether a group is found, not the name. The name "anders" is dropped, the
    // existing group comes back, and the count stays at 3.
    EXPECT_EQ(Groups().AddGroupByOrderOptionSetDataRec(QStringLiteral("anders"), B), byRec);
    EXPECT_EQ(Groups().Count(), 3);
    EXPECT_EQ(Groups().OrderOptionGroupObjectByOrderOptionSetDataRecArray({B}), byRec);
    EXPECT_TRUE(Groups().OrderOptionGroupCustomExists(byRec));
    // This name differs from the first group's in case alone. The name list below merges the two,
    // so four groups give three sorted names, in the spelling of the first.
    Groups().AddOrderOptionGroup(QStringLiteral("zentrierung"));
    TvskxDataOrderOptionGroupSimpleList all;
    Groups().FillSimpleList(all);
    QStringList names;
    all.GroupNamesToStrings(names);
    EXPECT_EQ(names, L({"", "Optional - Normal PD, Inset", "Zentrierung"}));
    EXPECT_EQ(all.UsedOrderOptionsAsSet(), S({ooftNormalPD, ooftInset}));
    // Delete takes a position, not an id: position 3 is the "zentrierung" group added last, so
    // byRec stays valid for the XML check.
    Groups().Delete(3);
    EXPECT_EQ(Elements(byRec->SaveToXmlBytes()),
              QStringLiteral("<OOG><OOSL><OOS><IM>0</IM><OO>20</OO><OO>65</OO></OOS></OOSL><ID>2</ID>"
                             "<INDES>Optional - Normal PD, Inset</INDES></OOG>"));

    auto loose = NewObject<TvskxDataOrderOptionGroup>(&root);
    // A negative id asks for a new one, which is worked out from the parent list. This group has
    // no parent, so the request fails in CreateNewId.
    EXPECT_THROW_MSG(loose->SetId(-1), EjxArgumentNilException,
                     QStringLiteral("TvskxDataOrderOptionGroup.CreateNewId\r\n\r\nParentOrderOptionGroups = NIL"));
    auto custom = NewObject<TvskxDataOrderOptionMatching>(&root);
    // The qualified call bypasses the override in the derived class and reaches the base version,
    // which does nothing but report that it has to be overridden.
    EXPECT_THROW_MSG(custom->TvskxDataOrderOptionGroupCustom::XmlTagname(), EjxException,
                     JxMessage("TvskxDataOrderOptionGroupCustom.xmlTagName",
                               QString::fromUtf8("Funktion muss ohne inherited überschrieben werden")));
}

TEST_F(Rules, GroupCheckTexts) {
    TvskxDataOrderOptionGroup *empty = Groups().AddOrderOptionGroup(QStringLiteral("Leer"));
    TvskxDataOrderOptionGroup *nonRk7 = Groups().AddOrderOptionGroup(QStringLiteral("Frei"));
    // Of the three options, ooftHSAKorrektur is fine for RK7, so the message must name the other
    // two and leave it out.
    nonRk7->OrderOptionSetList().AddOrderOptionSet(
        Rec::create(false, {ooftFeld900, ooftHSAKorrektur, ooftEinschleifPD}));
    // This group is in order and must add no text, so three groups lead to two messages, in the
    // order of the groups.
    Groups().AddOrderOptionGroup(QStringLiteral("Gut"))->OrderOptionSetList().AddOrderOptionSet(A);
    QStringList texts;
    root.OrderOptionData().FillRk7FehlerinfoToStrings(texts);
    EXPECT_EQ(texts,
              QStringList({QString::fromUtf8("Die OrderOptionGroup Leer enthält keine OrderOptionSets"),
                           QString::fromUtf8("Die OrderOptionGroup \"Frei\" enthält die OrderOptions "
                                             "\"Einschleif PD, ooftFeld900\", die nicht für RK7 vorgesehen sind.")}))
        << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(empty->HasErrorInfo());
    EXPECT_TRUE(nonRk7->OrderOptionSetList().ContainsNonnRk7OrderOptions());
}

TEST_F(Rules, RulesWrittenAndReadWithTheirIds) {
    TvskxDataOrderOptionRule *rule = AddRule("Tausch", {A}, {C});
    // A rule writes its id and name before its two parts, whereas a group writes its sets first.
    // The matching and the replacement each wrap a set list of the same form.
    EXPECT_EQ(Elements(rule->SaveToXmlBytes()),
              QStringLiteral("<OORU><ID>1</ID><INDES>Tausch</INDES><OOM><OOSL><OOS><IM>1</IM><OO>10</OO></OOS></OOSL>"
                             "</OOM><OORE><OOSL><OOS><IM>0</IM><OO>50</OO></OOS></OOSL></OORE></OORU>"));
    // Loading replaces the rules, so the count below is 3 and not 4. The pointer to the rule added
    // above is not used any more.
    RuleList().LoadFromXMLStream("<OORS><OORU><ID>3</ID><OOM><OOSL><OOS><IM>1</IM></OOS></OOSL></OOM></OORU>"
                                 "<OORU><ID>3</ID><INDES>zwei</INDES></OORU><OORU><ID>0</ID></OORU></OORS>");
    // Unlike the check for groups, this one gives a number just to the rule without an id: 3, 3, 0
    // becomes 3, 3, 4.
    RuleList().CheckIds();
    ASSERT_EQ(RuleList().Count(), 3);
    EXPECT_EQ(RuleList().Items(1)->Id(), 3); // duplicate rule ids stay
    EXPECT_EQ(RuleList().Items(2)->Id(), 4);
    EXPECT_EQ(RuleList().IdFromInternalDescription(QStringLiteral("ZWEI")), 3);
    // An unknown rule name gives -1, while the look-up for groups gives 0.
    EXPECT_EQ(RuleList().IdFromInternalDescription(QStringLiteral("drei")), -1);
    EXPECT_EQ(RuleList().Items(0)->Matching().OrderOptionSetList().Count(), 1);
    // The search covers both halves of a rule. The one on the catalogue's order option data, in
    // the next line, reaches into the rules as well as the groups.
    EXPECT_TRUE(RuleList().OrderOptionGroupCustomExists(&RuleList().Items(0)->Replacement()));
    EXPECT_TRUE(root.OrderOptionData().OrderOptionGroupCustomExists(&RuleList().Items(2)->Matching()));
    RuleList().Items(0)->ClearData(false);
    EXPECT_EQ(RuleList().Items(0)->Matching().OrderOptionSetList().Count(), 1); // the parts stay
}

TEST_F(Rules, RuleOrderMatchingAndApplication) {
    TvskxDataOrderOptionRule *swap = AddRule("b", {A, B}, {D, C});
    AddRule("B2", {C}, {});
    AddRule("a", {D}, {A});
    // The first argument is the priority, the second the rule id. Rule 1, "b", gets priority 2,
    // while "B2" and "a" share priority 1.
    Global().AddOrderOptionRulePrio(2, 1);
    Global().AddOrderOptionRulePrio(1, 2);
    Global().AddOrderOptionRulePrio(1, 3);
    TvskxDataOrderOptionRulePrioSimpleList prios;
    Global().FillOrderOptionRulePrioToSimpleList(prios);
    // The lower priority number comes first, and names decide between equal numbers without regard
    // to case. That puts "a" before "B2" at priority 1, and "b" last in spite of its name.
    prios.SortByPrioInternalDescription();
    QStringList order;
    for (const auto *p : prios) order << p->RuleInternalDescription() + QLatin1Char('/') + p->PrioStr();
    EXPECT_EQ(order, L({"a/1", "B2/1", "b/2"}));
    QStringList names{QStringLiteral("alt")};
    // The old content of the list is replaced, and the names are sorted by themselves: without the
    // priorities, "b" now stands before "B2".
    prios.RuleNamesToStrings(names);
    EXPECT_EQ(names, L({"a", "b", "B2"}));

    const TvskxDataOrderOptionSetSimpleList acb = Sets({A, C, B});
    // "a" needs D, which is missing here. "B2" needs C and "b" needs A and B, so both would match,
    // and the order of the sorted list decides.
    EXPECT_EQ(prios.GetMatchingOrderOptionRulePrio(acb)->RuleId(), 2); // "B2" is tried before "b"
    TvskxDataOrderOptionRulePrio *swapPrio = Global().ObjectByRuleId(swap->Id());
    // The sets to match need not be neighbours: A and B match although C stands between them.
    EXPECT_TRUE(swapPrio->MatchOrderOptionSetList(acb));
    TvskxDataOrderOptionSetSimpleList corrected;
    // The matched A and B are taken out, which leaves C, and the replacement D, C is put behind
    // it. The result is C, D, C; the new C is not merged with the one already there.
    ASSERT_TRUE(swapPrio->ProcessOrderOptionSetList(acb, corrected));
    EXPECT_EQ(corrected.AsOrderOptionSetDataRecArray(), TvskxDataOrderOptionSetDataRecArray({C, D, C}));
    EXPECT_FALSE(swapPrio->MatchOrderOptionSetList(Sets({A, C})));

    // A rule priority whose rule is gone matches nothing and applies nothing.
    TvskxDataOrderOptionRulePrio *orphan = Global().AddOrderOptionRulePrio(0, 99);
    EXPECT_FALSE(orphan->MatchOrderOptionSetList(acb));
    // On failure the target list stays as it was: it still holds the three sets from the
    // successful call above.
    EXPECT_FALSE(orphan->ProcessOrderOptionSetList(acb, corrected));
    EXPECT_EQ(corrected.size(), 3u);
    EXPECT_EQ(orphan->Matching(), nullptr);
    EXPECT_EQ(orphan->RuleInternalDescription(), QString());

    // Only the rule priorities whose rule's matching uses one of the options.
    Global().FillOrderOptionRulePrioToSimpleList(prios, S({ooftBoxBreite, ooftBoxHoehe}));
    EXPECT_EQ(prios.size(), 2u);
    EXPECT_EQ(prios[0]->RuleId(), 2);
    // Setting a name looks up the rule without regard to case, so "A" gives rule 3. A name that is
    // not found sets the id to -1.
    orphan->SetRuleInternalDescription(QStringLiteral("A"));
    EXPECT_EQ(orphan->RuleId(), 3);
    orphan->SetRuleInternalDescription(QStringLiteral("keine"));
    EXPECT_EQ(orphan->RuleId(), -1);
    orphan->SetRule(swap);
    EXPECT_EQ(orphan->Rule(), swap);
    auto foreign = NewObject<TvskxDataOrderOptionRule>(&root);
    orphan->SetRule(foreign.get()); // not one of the catalogue's rules: unchanged
    EXPECT_EQ(orphan->Rule(), swap);
    EXPECT_EQ(Elements(orphan->SaveToXmlBytes()), QStringLiteral("<RUP><PR>0</PR><RID>1</RID></RUP>"));
}

TEST_F(Rules, FreePriorities) {
    TvskxDataOrderOptionRulePrioAllocationSimpleData data(&root);
    // Without records, both limits are 1. Values below 1 do not lower the minimum either, as the
    // records with -3 and 0 show.
    EXPECT_EQ(data.PrioMin(), 1);
    EXPECT_EQ(data.PrioMax(), 1);
    data.Add(-3, 1);
    data.Add(0, 1);
    EXPECT_EQ(data.PrioMin(), 1);
    data.Clear();
    // Priorities 1, 2 and 4 leave 3 as the gap and 5 as the first value above the highest; the
    // table below is built on this.
    for (int prio : {1, 2, 4}) data.Add(prio, 1);
    const struct {
        const char *name;
        // A pointer to a member function lets one loop run through the four searches, which share
        // the same signature.
        int (TvskxDataOrderOptionRulePrioAllocationSimpleData::*free)(int) const;
        int from;
        int expected;
    } cases[] = {
        {"Inc", &TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioIncToFreeValue, 1, 3},
        {"Inc", &TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioIncToFreeValue, 4, 5},
        {"Inc", &TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioIncToFreeValue, -5, 3},
        {"Dec", &TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioDecToFreeValue, 4, 3},
        {"Dec", &TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioDecToFreeValue, 2, 3},
        {"Dec", &TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioDecToFreeValue, 7, 6},
        {"DecItem", &TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioDecItemToFreeValue, 4, 3},
        {"DecItem", &TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioDecItemToFreeValue, 9, 3},
        {"IncItem", &TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioIncItemToFreeValue, 2, 5},
        {"IncItem", &TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioIncItemToFreeValue, 0, 3},
    };
    for (const auto &c : cases) EXPECT_EQ((data.*c.free)(c.from), c.expected) << c.name << " " << c.from;
    EXPECT_EQ(data.PrioMaxFreeValue(), 5);
    EXPECT_EQ(data.PrioMinFreeValue(), 3);
    EXPECT_EQ(data.IndexFromPrio(4), 2);
    // DeletePrio takes a priority, not a position: 1 and 4 remain. GetPrio below takes a position,
    // and with two records left position 2 is out of range.
    data.DeletePrio(2);
    EXPECT_EQ(data.PriosAsArray(), QList<int>({1, 4}));
    EXPECT_THROW(data.GetPrio(2), EjxArgumentOutOfRangeException);
    EXPECT_THROW(TvskxDataOrderOptionRulePrioAllocationSimpleData(nullptr), EjxArgumentNilException);
}

TEST_F(Rules, AllocationOfRulePrioritiesAndWorkingRecords) {
    TvskxDataOrderOptionRule *r1 = AddRule("Regel eins", {A}, {});
    TvskxDataOrderOptionRule *r2 = AddRule("Regel zwei", {B}, {});
    TvskxDataOrderOptionRulePrio *global = Global().AddOrderOptionRulePrio(1, r1->Id());
    TvskxDataOrderOptionRulePrio *lens = g1->OrderOptionsRK7().RuleIds().AddOrderOptionRulePrio(2, r1->Id());
    TvskxDataOrderOptionRulePrio *coating = b1->OrderOptionsRK7().RuleIds().AddOrderOptionRulePrio(3, r2->Id());
    // The text comes from the place of the list that holds the rule priority: the catalogue
    // itself, a lens or a coating, with the product's code in brackets for the last two.
    EXPECT_EQ(global->AllocationDataAsString(), QStringLiteral("Global Rule"));
    EXPECT_EQ(lens->AllocationDataAsString(), QStringLiteral("Glas (G1)"));
    EXPECT_EQ(coating->AllocationDataAsString(), QStringLiteral("Zuschlag (B1)"));
    auto looseList = NewList<TvskxDataOrderOptionRulePrioList>(&root);
    // A list that belongs to no product and not to the global rules has an empty text, but asking
    // it for working records fails, because they need to know their place.
    EXPECT_EQ(looseList->AddOrderOptionRulePrio(1, 1)->AllocationDataAsString(), QString());
    EXPECT_THROW_MSG(
        looseList->RulePrioSimpleData(), EjxException,
        JxMessage("TvskxDataOrderOptionRulePrioList.FillSimpleData", QStringLiteral("GetAllocationData fehlerhaft")));
    EXPECT_THROW(
        TvskxDataOrderOptionRulePrioRecAllocation::EnumAsString(TvskxDataOrderOptionRulePrioRecAllocationEnum(4)),
        EjxException);

    // The rule's priorities everywhere: lenses, coatings, then the global ones.
    TvskxDataOrderOptionRulePrioAllocationSimpleData all(&root);
    r1->FillRulePrioAllocation(all);
    g2->OrderOptionsRK7().RuleIds().AddOrderOptionRulePrio(5, r1->Id());
    // The second call replaces the result of the first: g1, g2 and the global list give 3 records,
    // where appending would give 5.
    r1->FillRulePrioAllocation(all);
    ASSERT_EQ(all.Count(), 3);
    EXPECT_EQ(all.AllocationStr(0) + all.GetProductCode(0) + all.PrioStr(0), QStringLiteral("GlasG12"));
    EXPECT_EQ(all.ProductName(1), QStringLiteral("Gleitsicht"));
    EXPECT_EQ(all.AllocationStr(2) + all.GetProductCode(2) + all.GetRuleName(2),
              QStringLiteral("Global RuleRegel eins"));
    // A record of a global rule has no product, so setting a product code has no effect on it.
    all.SetProductCode(2, QStringLiteral("ignoriert"));
    EXPECT_EQ(all.GetProductCode(2), QString());
    EXPECT_EQ(r1->UsedLensesCount(), 2);
    EXPECT_EQ(r1->UsedOptionsCount(), 0);
    EXPECT_EQ(r1->UsedGlobalRulesCount(), 1);
    Tvsk6DataBeschichtungSimpleList coatings;
    // "Options" here are the coatings: rule 2 is used by b1, while rule 1, which no coating uses,
    // counts 0 above.
    r2->FillUsedOptionsToList(coatings);
    EXPECT_EQ(coatings, Tvsk6DataBeschichtungSimpleList({b1}));
    // The product code is compared without regard to case, but the kind of place must match too,
    // so the same code as a coating is not found.
    EXPECT_TRUE(all.Contains({2, r1->Id(), attLens, QStringLiteral("g1")}));
    EXPECT_FALSE(all.Contains({2, r1->Id(), attOption, QStringLiteral("G1")}));
    // The name is turned into the id of its rule. The change stays in the working record: the lens
    // still lists "Regel eins" below.
    all.SetRuleName(0, QStringLiteral("regel ZWEI"));
    EXPECT_EQ(all.GetRuleId(0), r2->Id());

    // Editing a lens's priorities through its working records.
    TvskxDataOrderOptionRulePrioList &prios = g1->OrderOptionsRK7().RuleIds();
    prios.AddOrderOptionRulePrio(4, r2->Id());
    TvskxDataOrderOptionRulePrioAllocationSimpleData &own = prios.RulePrioSimpleData();
    ASSERT_EQ(own.Count(), 2);
    EXPECT_EQ(own.RuleNamesAsArray(), L({"Regel eins", "Regel zwei"}));
    EXPECT_EQ(own.GetAllocation(1), attLens);
    TvskxDataOrderOptionRulePrioAllocationSimpleData edit(&root);
    edit.Add(4, r2->Id());                     // kept
    edit.Add(6, QStringLiteral("Regel eins")); // new
    TvskxDataOrderOptionRulePrio *kept = prios.Items(1);
    // Records are matched by priority and rule together. The lens goes from 2/r1 and 4/r2 to 4/r2
    // and 6/r1: the first is deleted, the second stays as the same object and moves to the front,
    // and 6/r1 is added. Matched records are taken out of edit, so it no longer holds the full
    // list afterwards.
    prios.SetFromSimpleData(edit);
    ASSERT_EQ(prios.Count(), 2);
    EXPECT_EQ(prios.Items(0), kept);
    EXPECT_EQ(prios.RulePrioAsArray(), std::vector<TvskxDataOrderOptionRulePrioRec>({{4, r2->Id()}, {6, r1->Id()}}));
    EXPECT_EQ(edit.Count(), 1); // the kept record left the working records
    EXPECT_EQ(prios.PrioMin(), 4);
    EXPECT_EQ(prios.PrioMax(), 6);
    EXPECT_EQ(prios.RuleNamesAsArray(), L({"Regel zwei", "Regel eins"}));
}

TEST_F(Rules, DeletingGroupsAndRulesCleansEveryAssignment) {
    TvskxDataOrderOptionGroup *zentrierung = Groups().AddOrderOptionGroup(QStringLiteral("Zentrierung"));
    zentrierung->OrderOptionSetList().AddOrderOptionSet(A);
    TvskxDataOrderOptionGroup *form = Groups().AddOrderOptionGroup(QStringLiteral("Form"));
    form->OrderOptionSetList().AddOrderOptionSet(C);
    for (TCustomVskxObject *product : std::initializer_list<TCustomVskxObject *>{g1, g2}) {
        // The downcast is valid because the list holds nothing but lenses. Adding a coating to it
        // would make the behaviour undefined.
        TvskxDataOrderOptionGroupIdList &ids = static_cast<Tvsk6DataGlas *>(product)->OrderOptionsRK7().GroupIds();
        ids.AddOrderOptionGroupId(zentrierung->Id());
        ids.AddOrderOptionGroupName(QStringLiteral("form"));
    }
    b1->OrderOptionsRK7().GroupIds().AddOrderOptionGroupIds({form->Id(), zentrierung->Id()});
    EXPECT_EQ(zentrierung->UsedLensesCount(), 2);
    EXPECT_EQ(form->UsedOptionsCount(), 1);
    EXPECT_EQ(g1->OrderOptionsRK7().UsedOrderOptionsAsSet(), S({ooftHSAKorrektur, ooftBoxBreite}));

    // Removing a group also takes its id out of both lenses and the coating, whatever its
    // position: in b1 it stood second. The pointer is not used after this.
    Groups().Remove(zentrierung);
    for (TvskxDataOrderOptionAssignment *a : {&g1->OrderOptionsRK7(), &g2->OrderOptionsRK7(), &b1->OrderOptionsRK7()})
        EXPECT_EQ(a->GroupIds().GroupNamesAsArray(), L({"Form"}));

    TvskxDataOrderOptionRule *rule = AddRule("R", {A}, {});
    g1->OrderOptionsRK7().RuleIds().AddOrderOptionRulePrio(1, rule->Id());
    b1->OrderOptionsRK7().RuleIds().AddOrderOptionRulePrio(1, rule->Id());
    Global().AddOrderOptionRulePrio(1, rule->Id());
    // The extracted rule lives on in the returned pointer, yet its priorities are removed from the
    // products and the global rules just as with a deletion.
    std::unique_ptr<TCustomVskxObject> extracted = RuleList().Extract(rule);
    EXPECT_EQ(g1->OrderOptionsRK7().RuleIds().Count(), 0);
    EXPECT_EQ(b1->OrderOptionsRK7().RuleIds().Count(), 0);
    EXPECT_EQ(Global().Count(), 0);
    // The lens still refers to the group "Form", so it counts as having data. Clearing the groups
    // below takes that last id away too.
    EXPECT_TRUE(g1->OrderOptionsRK7().ContainsData());
    root.OrderOptionData().Groups().ClearData(false);
    EXPECT_FALSE(g1->OrderOptionsRK7().ContainsData());
    EXPECT_FALSE(b1->OrderOptionsRK7().ContainsData());
}

TEST_F(Rules, GroupIdLists) {
    TvskxDataOrderOptionGroup *eins = Groups().AddOrderOptionGroup(QStringLiteral("Eins"));
    TvskxDataOrderOptionGroup *zwei = Groups().AddOrderOptionGroup(QStringLiteral("Zwei"));
    Groups().AddOrderOptionGroup(QStringLiteral("Drei"));
    TvskxDataOrderOptionGroupIdList &ids = g1->OrderOptionsRK7().GroupIds();
    const char *whereId = "TvskxDataOrderOptionGroupIdList.AddOrderOptionGroupId";
    const char *whereName = "TvskxDataOrderOptionGroupIdList.AddOrderOptionGroupName";
    ids.AddOrderOptionGroupId(eins->Id());
    // An id may stand in the list once and has to name an existing group. Both the id and the name
    // variant check this and report under their own method name. The list is left unchanged, so
    // the count after the four attempts is still 1.
    EXPECT_THROW_MSG(ids.AddOrderOptionGroupId(eins->Id()), EjxException,
                     JxMessage(whereId, QStringLiteral("aGroupId bereits in IdList vorhanden: 1")));
    EXPECT_THROW_MSG(ids.AddOrderOptionGroupId(9), EjxException,
                     JxMessage(whereId, QStringLiteral("aGroupId nicht in OrderOptionData vorhanden: 9")));
    EXPECT_THROW_MSG(ids.AddOrderOptionGroupName(QStringLiteral("EINS")), EjxException,
                     JxMessage(whereName, QStringLiteral("aGroupName bereits in IdList vorhanden: EINS")));
    EXPECT_THROW_MSG(ids.AddOrderOptionGroupName(QStringLiteral("Vier")), EjxException,
                     JxMessage(whereName, QStringLiteral("aGroupName nicht in OrderOptionData vorhanden: Vier")));
    EXPECT_EQ(ids.Count(), 1);
    // Setting the names: missing ones deleted, new ones added in order.
    ids.AddOrderOptionGroupId(zwei->Id());
    TvskxDataOrderOptionGroupId *keptZwei = ids.Items(1);
    // Existing entries are matched by name without regard to case. "Eins" is deleted, "Zwei" stays
    // as the same object, and "Drei" goes to the end, so the result does not follow the order of
    // the given names.
    ids.SetGroupNamesAsArray(L({"drei", "ZWEI"}));
    EXPECT_EQ(ids.GroupNamesAsArray(), L({"Zwei", "Drei"}));
    EXPECT_EQ(ids.Items(0), keptZwei);
    // The entry for "Drei", which is not among the given names, is removed before the unknown name
    // raises the exception. The list goes on with "Zwei" alone, and the checks below build on
    // that.
    EXPECT_THROW(ids.SetGroupNamesAsArray(L({"Zwei", "unbekannt"})), EjxException);

    TvskxDataOrderOptionGroupId *id = ids.Items(0);
    id->SetGroupName(QStringLiteral("eins"));
    EXPECT_EQ(id->Group(), eins);
    // An unknown name leaves the entry in place with group id 0, where a rule priority would get
    // -1.
    id->SetGroupName(QStringLiteral("keine"));
    EXPECT_EQ(id->GroupId(), 0);
    // A single entry without its group throws, while the list, checked further down, skips such an
    // entry and returns an empty set.
    EXPECT_THROW_MSG(id->UsedOrderOptionsAsSet(), EjxArgumentNilException,
                     QStringLiteral("TvskxDataOrderOptionGroupId.UsedOrderOptionsAsSet\r\n\r\nlGroup = nil = NIL"));
    QStringList texts;
    id->FillErrorInfoToStrings(texts);
    EXPECT_EQ(texts, QStringList({QString::fromUtf8("Mindestens eine OrderOptionGroupname enthält keinen Text")}));
    EXPECT_EQ(ids.GroupsAsArray(), std::vector<TvskxDataOrderOptionGroup *>({nullptr}));
    EXPECT_EQ(ids.UsedOrderOptionsAsSet(), S()); // a missing group adds nothing
    id->SetGroup(zwei);
    EXPECT_EQ(ids.ObjectByGroupName(QStringLiteral("zwei")), id);
    // The argument is the group's id, not a position. The entry behind id goes with it, so the
    // pointer is not used again.
    ids.RemoveOrderOptionGroupId(zwei->Id());
    EXPECT_EQ(ids.Count(), 0);
    ids.AddOrderOptionGroupId(3);
    // The empty list of rule priorities is still written, as an empty RPL element.
    EXPECT_EQ(Elements(g1->OrderOptionsRK7().SaveToXmlBytes()),
              QStringLiteral("<OOIDS><GIDL><GID><GRID>3</GRID></GID></GIDL><RPL></RPL></OOIDS>"));
}

TEST_F(Rules, CombinedViewOfBothSides) {
    TvskxDataOrderOptionGroup *g = Groups().AddOrderOptionGroup(QStringLiteral("RK7"));
    g->OrderOptionSetList().AddOrderOptionSet(Rec::create(true, {ooftHSAKorrektur, ooftBoxBreite, ooftFeld901}));
    g->OrderOptionSetList().AddOrderOptionSet(Rec::create(false, {ooftREMARK}));
    g1->OrderOptionsRK7().GroupIds().AddOrderOptionGroupId(g->Id());
    g1->OrderOptionsSf6().SetOptionsTelFaxMuss({ooftHSAKorrektur, ooftNormalPD, ooftEinschleifPD});
    g1->OrderOptionsSf6().SetOptionsTelFaxDFUEKann({ooftMONOCUOLAR_CENTRATION_DISTANCE_FAR});
    g2->OrderOptionsSf6().SetOptionsDFUEMuss({ooftBoxBreite});
    // The view joins the two sides: the SF6 options set directly on the lens and the RK7 options
    // that come from the sets of its groups.
    const Tvsk6DataOrderOptionsSf6Rk7 &view = g1->OrderOptions();
    EXPECT_EQ(view.OrderOptionsSF6RK7(),
              S({ooftHSAKorrektur, ooftNormalPD, ooftEinschleifPD, ooftMONOCUOLAR_CENTRATION_DISTANCE_FAR,
                 ooftBoxBreite, ooftFeld901, ooftREMARK}));
    // ooftEinschleifPD is on the SF6 side alone, but it is not meant for RK7, as GroupCheckTexts
    // shows, so it is not reported as missing there.
    EXPECT_EQ(view.OrderOptionsSF6RK7MissingInRK7(), S({ooftNormalPD}));
    EXPECT_EQ(view.OrderOptionsSF6RK7MissingInSF6(), S({ooftBoxBreite}));
    QStringList lines;
    view.OrderOptionsSF6RK7MissingInSF6ToStrings(lines);
    // The number is filled up to three digits: option 50, written as OO 50 in the XML, becomes
    // "050".
    EXPECT_EQ(lines, L({"050: Boxbreite"})) << lines.join(QLatin1Char('|')).toStdString();
    // Either side is enough to be found: g1 has the option through its RK7 group, g2 through its
    // SF6 options.
    EXPECT_EQ(root.Glasliste().GlasObjectToArrayByOrderOption(ooftBoxBreite), Tvsk6DataGlasSimpleList({g1, g2}));
    EXPECT_EQ(root.Glasliste().GlasObjectToArrayByOrderOption(ooftNormalPD), Tvsk6DataGlasSimpleList({g1}));
    b1->OrderOptionsSf6().SetOptionsTelFaxMuss({ooftInset});
    EXPECT_EQ(root.Beschichtungsliste().BeschichtungsObjectToArrayByOrderOption(ooftInset),
              Tvsk6DataBeschichtungSimpleList({b1}));
    EXPECT_TRUE(root.Beschichtungsliste().BeschichtungsObjectToArrayByOrderOption(ooftBoxBreite).empty());
}

TEST_F(Rules, CatalogueRoundTripAndIdCleanUpAfterALoad) {
    root.SetProgrammVersion(QStringLiteral("6.0.0"));
    TvskxDataOrderOptionGroup *g = Groups().AddOrderOptionGroup(QStringLiteral("Gruppe"));
    g->OrderOptionSetList().AddOrderOptionSet(A);
    TvskxDataOrderOptionRule *r = AddRule("Regel", {A}, {B});
    g1->OrderOptionsRK7().GroupIds().AddOrderOptionGroupId(g->Id());
    g1->OrderOptionsRK7().RuleIds().AddOrderOptionRulePrio(3, r->Id());
    b1->OrderOptionsRK7().RuleIds().AddOrderOptionRulePrio(1, r->Id());
    Global().AddOrderOptionRulePrio(2, r->Id());
    g1->OrderOptionsSf6().SetOptionsTelFaxMuss({ooftHSAKorrektur});
    AsLoaded(root);
    const QByteArray xml = root.SaveToXmlBytes();
    Tvsk6Dataobject copy;
    copy.SetProgrammVersion(QStringLiteral("6.0.0"));
    copy.LoadFromXMLStream(xml);
    EXPECT_EQ(WithoutLoid(copy.SaveToXmlBytes()), WithoutLoid(xml));
    EXPECT_EQ(copy.Glasliste().Items(0)->OrderOptionsSf6().OptionsTelFaxMuss(), S({ooftHSAKorrektur}));

    // Ids that name no group or rule are dropped after a load; groups' ids are checked.
    QByteArray damaged = xml;
    damaged.replace("<GRID>1</GRID>", "<GRID>8</GRID>");
    // The priority is part of the search text so that just the coating's entry is hit. The lens
    // uses priority 3 and the global rules 2, and both must keep rule 1.
    damaged.replace("<PR>1</PR><RID>1</RID>", "<PR>1</PR><RID>5</RID>");
    // The name keeps the replacement away from the rule, which also has id 1.
    damaged.replace("<ID>1</ID><INDES>Gruppe</INDES>", "<ID>-2</ID><INDES>Gruppe</INDES>");
    copy.LoadFromXMLStream(damaged);
    const TvskxDataOrderOptionAssignment &lens = copy.Glasliste().Items(0)->OrderOptionsRK7();
    // Group 8 does not exist, so the lens loses this id but keeps its priority for rule 1. The
    // coating's entry for rule 5 is dropped in the same way.
    EXPECT_EQ(lens.GroupIds().Count(), 0);
    EXPECT_EQ(lens.RuleIds().Count(), 1);
    EXPECT_EQ(copy.Beschichtungsliste().Items(0)->OrderOptionsRK7().RuleIds().Count(), 0);
    EXPECT_EQ(copy.OrderOptionData().GlobalRules().Count(), 1);
    // The negative id is replaced by a new one, and for the single group that is 1.
    EXPECT_EQ(copy.OrderOptionData().Groups().Items(0)->Id(), 1);
}

} // namespace
