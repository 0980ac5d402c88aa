/*
 * Checks TStringList one topic at a time: sorted insertion with the duplicate modes, lookup with
 * and without case, change notification, and the text and name=value views. The lists are local to
 * a test, so nothing passes between tests. Within a test the expected counts and indexes build on
 * the steps before, so a new step in the middle shifts the later numbers.
 */
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include "support/testutil.h"

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }
}

TEST(StringList, SortedInsertAndDuplicates) {
    TStringList list;
    list.SetSorted(true);
    list.Add(S("d"));
    list.Add(S("B"));
    list.Add(S("Äpfel"));
    list.Add(S("c"));
    EXPECT_EQ(list.ToStringList(), QStringList({S("Äpfel"), S("B"), S("c"), S("d")}));
    EXPECT_EQ(list.Add(S("b")), 1); // ignored duplicate answers the existing index
    EXPECT_EQ(list.Count(), 4);
    list.SetDuplicates(TDuplicates::dupError);
    EXPECT_THROW(list.Add(S("C")), EStringListError);
    list.SetDuplicates(TDuplicates::dupAccept);
    list.Add(S("C"));
    EXPECT_EQ(list.Count(), 5);
    EXPECT_THROW(list.Insert(0, S("x")), EStringListError);
    EXPECT_EQ(list.IndexOf(S("äPFEL")), 0);
}

TEST(StringList, LookupCaseAndObjects) {
    TStringList list;
    TStringList other;
    list.AddObject(S("äpfel"), &other);
    list.Add(S("Birne"));
    EXPECT_EQ(list.IndexOf(S("ÄPFEL")), 0);
    EXPECT_EQ(list.Objects(0), &other);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf(S("ÄPFEL")), -1);
    EXPECT_EQ(list.IndexOf(S("Birne")), 1);
    EXPECT_THROW(list.Strings(2), EStringListError);
}

TEST(StringList, UpdateBracketNotifiesOnce) {
    TStringList list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.BeginUpdate();
    list.Add(S("a"));
    list.Add(S("b"));
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(changes, 1);
    // Outside a bracket a change notifies at once: one call from the bracket plus this one makes
    // 2.
    list.Add(S("c"));
    EXPECT_EQ(changes, 2);
}

TEST(StringList, TextAndValues) {
    TStringList list;
    // "\r\n", "\n" and "\r" each end one line, and the last "\r" opens no fourth, empty entry.
    list.SetText(S("a=1\r\nb=2\nc\r"));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Text(), S("a=1\r\nb=2\r\nc\r\n"));
    EXPECT_EQ(list.Values(S("B")), S("2"));
    list.SetValues(S("a"), S("9"));
    EXPECT_EQ(list[0], S("a=9"));
    // An empty value removes the entry instead of leaving "a=" behind.
    list.SetValues(S("a"), QString());
    EXPECT_EQ(list.IndexOfName(S("a")), -1);
    TStringList copy(list);
    EXPECT_EQ(copy.ToStringList(), list.ToStringList());
}
