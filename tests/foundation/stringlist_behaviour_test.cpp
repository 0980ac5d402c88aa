// The string-list behaviour the list helpers and their callers rely on.
#include "foundation/stringlist.h"

#include "foundation/exceptions.h"

#include "support/testutil.h"

namespace {
QString S(const char *text) { return QString::fromUtf8(text); }
QStringList Q(std::initializer_list<const char *> texts) {
    QStringList r;
    for (const char *t : texts) r.append(S(t));
    return r;
}
class TThing : public TObject {
    JX_CLASS(TThing, TObject)
};
} // namespace

TEST(StringListBehaviour, SortedListIgnoresCaseAndDuplicates) {
    TStringList list;
    list.SetSorted(true);
    list.AddStrings(Q({"Birne", "apfel", "Äpfel", "APFEL", "birne", "Zitrone", ""}));
    // German collation, case-insensitive: "Äpfel" follows "apfel"; duplicates in
    // any letter case are ignored.
    EXPECT_EQ(list.ToStringList(), Q({"", "apfel", "Äpfel", "Birne", "Zitrone"}));
    EXPECT_EQ(list.IndexOf(S("ÄPFEL")), 2);
    EXPECT_EQ(list.IndexOf(S("birne")), 3);
    EXPECT_EQ(list.IndexOf(S("Kiwi")), -1);
    EXPECT_EQ(list.Add(S("kiwi")), 4);

    list.SetDuplicates(TDuplicates::dupError);
    EXPECT_THROW(list.Add(S("KIWI")), EStringListError);
    list.SetDuplicates(TDuplicates::dupAccept);
    list.Add(S("KIWI"));
    EXPECT_EQ(list.Count(), 7);
    EXPECT_THROW(list.Insert(0, S("x")), EStringListError);
}

TEST(StringListBehaviour, UnsortedListAndCaseSwitch) {
    TStringList list(Q({"b", "B", "a"}));
    EXPECT_EQ(list.IndexOf(S("B")), 0); // the first entry equal ignoring case
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf(S("B")), 1);
    EXPECT_EQ(list.IndexOf(S("A")), -1);

    list.SetSorted(true);
    EXPECT_EQ(list.Count(), 3); // sorting keeps existing duplicates
    EXPECT_EQ(list.IndexOf(S("a")), 0);
    EXPECT_EQ(list.IndexOf(S("B")) >= 1, true);
    list.Add(S("b"));
    EXPECT_EQ(list.Count(), 3); // "b" is present in exactly this case
    list.Add(S("A"));
    EXPECT_EQ(list.Count(), 4);
}

TEST(StringListBehaviour, ObjectsTravelWithTheirTexts) {
    TThing one, two;
    TStringList list;
    list.AddObject(S("z"), &one);
    list.AddObject(S("a"), &two);
    list.SetSorted(true);
    EXPECT_EQ(list.ToStringList(), Q({"a", "z"}));
    EXPECT_EQ(list.Objects(0), &two);
    EXPECT_EQ(list.IndexOfObject(&one), 1);
    EXPECT_THROW(list.Objects(2), EStringListError);

    // A list can add its own entries.
    TStringList self(Q({"x", "y"}));
    self.AddStrings(self);
    EXPECT_EQ(self.ToStringList(), Q({"x", "y", "x", "y"}));
}

TEST(StringListBehaviour, UpdateBracketNotifiesOnceAtTheEnd) {
    TStringList list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.Add(S("a"));
    EXPECT_EQ(changes, 1);
    list.BeginUpdate();
    list.Add(S("b"));
    list.BeginUpdate();
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(changes, 1);
    list.EndUpdate();
    EXPECT_EQ(changes, 2);
    list.BeginUpdate();
    list.EndUpdate();
    EXPECT_EQ(changes, 2); // nothing changed inside
}

TEST(StringListBehaviour, TextUsesCrLf) {
    TStringList list;
    list.SetText(S("a\r\nb\nc\r"));
    EXPECT_EQ(list.ToStringList(), Q({"a", "b", "c"}));
    EXPECT_EQ(list.Text(), S("a\r\nb\r\nc\r\n"));
}
