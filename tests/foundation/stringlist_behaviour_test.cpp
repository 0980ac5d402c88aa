// String-list behaviour the list helpers rely on, beyond the basic list tests.
#include "foundation/stringlist.h"

#include "foundation/exceptions.h"

#include "helpers_testutil.h"
#include "support/testutil.h"

TEST(StringListBehaviour, SortOrderIsGermanAndEmptyFirst) {
    TStringList list;
    list.SetSorted(true);
    list.AddStrings(Q({"Birne", "apfel", "Äpfel", "APFEL", "Zitrone", ""}));
    EXPECT_EQ(list.ToStringList(), Q({"", "apfel", "Äpfel", "Birne", "Zitrone"}));
}

TEST(StringListBehaviour, CaseSwitchOnASortedList) {
    TStringList list(Q({"b", "B", "a"}));
    EXPECT_EQ(list.IndexOf(S("B")), 0); // the first entry equal ignoring case
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf(S("B")), 1);
    list.SetSorted(true);
    EXPECT_EQ(list.Count(), 3); // sorting keeps existing duplicates
    EXPECT_EQ(list[0], S("a"));
    list.Add(S("b"));
    EXPECT_EQ(list.Count(), 3); // present in exactly this case
    list.Add(S("A"));
    EXPECT_EQ(list.Count(), 4);
    EXPECT_GE(list.IndexOf(S("A")), 0);
    EXPECT_NE(list.IndexOf(S("A")), list.IndexOf(S("a")));
}

TEST(StringListBehaviour, ObjectsTravelWithTheirTexts) {
    TThing one, two;
    TStringList list;
    list.AddObject(S("z"), &one);
    list.AddObject(S("a"), &two);
    list.SetSorted(true);
    EXPECT_EQ(list.ToStringList(), Q({"a", "z"}));
    EXPECT_EQ(list.Objects(0), &two);
    EXPECT_EQ(list.Objects(1), &one);

    // A list can add its own entries.
    TStringList self(Q({"x", "y"}));
    self.AddStrings(self);
    EXPECT_EQ(self.ToStringList(), Q({"x", "y", "x", "y"}));
}

TEST(StringListBehaviour, NestedUpdateBracketsNotifyOnceAtTheOuterEnd) {
    TStringList list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.BeginUpdate();
    list.Add(S("b"));
    list.BeginUpdate();
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(changes, 0);
    list.EndUpdate();
    EXPECT_EQ(changes, 1);
    list.BeginUpdate();
    list.EndUpdate();
    EXPECT_EQ(changes, 1); // nothing changed inside
}
