/*
 * Pins down the string list helpers: lookup, filling, filtering, removing and comparing. List
 * builds the input and Texts turns a result into a plain list that can be compared in one go. Much
 * of what is checked is how the helpers treat letter case, umlauts, duplicates, sorted lists and
 * empty input, since they differ from each other in these points. Later checks in a test often use
 * lists changed by earlier ones, so the order inside a test matters.
 */
#include "foundation/stringhelpers.h"

#include "foundation/exceptions.h"

#include "helpers_testutil.h"
#include "support/testutil.h"

namespace {
// Sorting is switched on before the texts are added, so each one goes to its sorted place.
TStringList List(std::initializer_list<const char *> texts, bool sorted = false) {
    TStringList list;
    list.SetSorted(sorted);
    for (const char *t : texts) list.Add(S(t));
    return list;
}

QStringList Texts(const TStrings &list) { return list.ToStringList(); }
} // namespace

TEST(StringHelpers, CreateAndTest) {
    auto sorted = CreateSortedStringListNoDup();
    EXPECT_TRUE(StringsIsSorted(*sorted));
    EXPECT_EQ(sorted->Duplicates(), TDuplicates::dupIgnore);
    EXPECT_TRUE(StringsIsSorted(*CreateSortedStringList()));
    EXPECT_FALSE(StringsIsSorted(TStringList()));

    const TStringList list = List({"a", "b"});
    EXPECT_FALSE(StringsIndexValid(-1, list));
    EXPECT_TRUE(StringsIndexValid(1, list));
    EXPECT_FALSE(StringsIndexValid(2, list));
    EXPECT_EQ(StringsGetSafe(list, 1), S("b"));
    // An index past the end gives an empty string and no exception.
    EXPECT_EQ(StringsGetSafe(list, 2), QString());
}

TEST(StringHelpers, IndexOfTextInStringsFoldsOnlyAsciiLetters) {
    TStringList list = List({"äpfel", "Birne"});
    EXPECT_EQ(IndexOfTextInStrings(list, S("ÄPFEL"), false), -1);
    EXPECT_EQ(list.IndexOf(S("ÄPFEL")), 0); // the list's own lookup folds the umlaut
    EXPECT_EQ(IndexOfTextInStrings(list, S("BIRNE"), false), 1);
    // With the last argument true a missing text is added and its new index returned: two entries
    // before, so 2.
    EXPECT_EQ(IndexOfTextInStrings(list, S("Kiwi"), true), 2);
    EXPECT_EQ(list.Count(), 3);

    TStringList empty;
    EXPECT_EQ(IndexOfTextInStrings(empty, S("x"), false), -1);
    EXPECT_EQ(IndexOfTextInStrings(empty, S("x"), true), 0);

    TStringList sorted = List({"b", "d"}, true);
    // In a sorted list the new text goes between "b" and "d", and the returned index is that
    // place, not the end.
    EXPECT_EQ(IndexOfTextInStrings(sorted, S("c"), true), 1);
    EXPECT_EQ(Texts(sorted), Q({"b", "c", "d"}));
}

TEST(StringHelpers, FillingAndConverting) {
    TStringList list = List({"old"});
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    ArrayToStrings(Q({"x", "y"}), list);
    EXPECT_EQ(Texts(list), Q({"x", "y"}));
    // Clearing and adding two texts is reported as a single change.
    EXPECT_EQ(changes, 1);

    EXPECT_THROW_MSG(AssignStringsFromArray(nullptr, Q({"a"})), EjxArgumentNilException,
                     S("AssignStringsFromArray\r\n\r\naDest = NIL"));
    AssignStringsFromArray(&list, Q({"z"}));
    EXPECT_EQ(Texts(list), Q({"z"}));

    TThing thing;
    TStringList source;
    source.AddObject(S("b"), &thing);
    source.Add(S("a"));
    TStringList sortedDest = List({"q"}, true);
    AssignStrings(&sortedDest, &source);
    EXPECT_EQ(Texts(sortedDest), Q({"a", "b"}));
    // The object moves along with its text: "b" came first in the source and is second after
    // sorting.
    EXPECT_EQ(sortedDest.Objects(1), &thing);
    EXPECT_TRUE(sortedDest.Sorted());
    // Assigning a list to itself must not clear it before it is read.
    AssignStrings(&source, &source);
    EXPECT_EQ(Texts(source), Q({"b", "a"}));
    EXPECT_THROW_MSG(AssignStrings(nullptr, &source), Exception, S("AssignStrings -> aDest = nil"));
    EXPECT_THROW_MSG(AssignStrings(&source, nullptr), Exception, S("AssignStrings -> aSource = nil"));

    AppendStringArray(Q({"c", "0"}), sortedDest);
    // The destination is sorted, so the appended texts are put in order and not at the end.
    EXPECT_EQ(Texts(sortedDest), Q({"0", "a", "b", "c"}));

    // Each entry ends with a line break, the last one too, and an empty entry gives an empty line.
    EXPECT_EQ(StringArrayToText(Q({"a", "", "b"})), S("a\r\n\r\nb\r\n"));
    EXPECT_EQ(StringArrayToText({}), QString());

    EXPECT_EQ(StringsToLine(List({"a", "b"}), S(", ")), S("a, b"));
    // Empty entries at the end leave no separators behind, while the blanks after "b" are kept.
    EXPECT_EQ(StringsToLine(List({"a", "b  ", "", ""}), S(";")), S("a;b  "));
    EXPECT_EQ(StringsToLine(TStringList(), S(";")), QString());

    // Counts from the last argument to the first: 1, 3 gives 3, 2, 1, and 10, 1 runs from 1 up to
    // 10. FillStringsWithRangeAsc goes upwards even when the larger bound comes first.
    FillStringsWithRange(list, 1, 3);
    EXPECT_EQ(Texts(list), Q({"3", "2", "1"}));
    FillStringsWithRange(list, 10, 1);
    EXPECT_EQ(list.Count(), 10);
    EXPECT_EQ(list[0], S("1"));
    EXPECT_EQ(list[9], S("10"));
    FillStringsWithRange(list, -1, -1);
    EXPECT_EQ(Texts(list), Q({"-1"}));
    FillStringsWithRangeAsc(list, 3, -1);
    EXPECT_EQ(Texts(list), Q({"-1", "0", "1", "2", "3"}));
}

TEST(StringHelpers, FirstLine) {
    TStringList list;
    EnsureEmptyFirstLine(list);
    EXPECT_EQ(Texts(list), Q({""}));
    // A first line that is already empty is kept, so calling twice adds nothing more.
    EnsureEmptyFirstLine(list);
    EXPECT_EQ(list.Count(), 1);

    TStringList plain = List({"a"});
    InsertFirstString(plain, S("z"));
    EXPECT_EQ(Texts(plain), Q({"z", "a"}));
    EnsureEmptyFirstLine(plain);
    EXPECT_EQ(Texts(plain), Q({"", "z", "a"}));

    TStringList sorted = List({"b"}, true);
    InsertFirstString(sorted, S("c"));
    // A sorted list keeps its order, so the text does not become the first one.
    EXPECT_EQ(Texts(sorted), Q({"b", "c"}));
}

TEST(StringHelpers, FilteringAndRemoving) {
    TThing thing;
    TStringList source;
    source.AddObject(S("Gleitsicht"), &thing);
    source.Add(S("Einstärke"));
    source.Add(S("SICHT"));
    TStringList dest = List({"old"});
    // Finds the filter anywhere in the text and ignores case. The old content of dest is dropped.
    FilterStrings(source, dest, S("sicht"));
    EXPECT_EQ(Texts(dest), Q({"Gleitsicht", "SICHT"}));
    EXPECT_EQ(dest.Objects(0), nullptr); // only an empty filter copies the objects
    FilterStrings(source, dest, QString());
    EXPECT_EQ(dest.Count(), 3);
    EXPECT_EQ(dest.Objects(0), &thing);
    // Source and destination are the same list here, so it must not be cleared before it has been
    // searched. The umlaut matches in either case.
    FilterStrings(dest, dest, S("STÄ"));
    EXPECT_EQ(Texts(dest), Q({"Einstärke"}));

    const TStringList pool = List({"a", "b"});
    // The last argument asks for all texts (true) or just one of them (false). An empty list
    // counts as not found both ways.
    EXPECT_FALSE(StringsFoundInList(TStringList(), pool, true));
    EXPECT_FALSE(StringsFoundInList(TStringList(), pool, false));
    EXPECT_TRUE(StringsFoundInList(List({"A", "b"}), pool, true));
    EXPECT_FALSE(StringsFoundInList(List({"a", "c"}), pool, true));
    EXPECT_TRUE(StringsFoundInList(List({"c", "a"}), pool, false));
    EXPECT_FALSE(StringsFoundInList(List({"c"}), pool, false));

    TStringList keep = List({"a", "b", "c", "b"});
    KeepStringsInList(keep, List({"B", "c"}));
    // Every entry that matches stays, repeated ones too, whatever its case.
    EXPECT_EQ(Texts(keep), Q({"b", "c", "b"}));

    TStringList from = List({"a", "b", "c", "d"});
    TStringList to = List({"x"});
    // Without a list of texts to keep, everything moves. The entries arrive in reverse order after
    // what the target already holds.
    MoveStringsNotInList(from, to, nullptr);
    EXPECT_TRUE(from.IsEmpty());
    EXPECT_EQ(Texts(to), Q({"x", "d", "c", "b", "a"}));
    from = List({"a", "b", "c"});
    to.Clear();
    const TStringList keepB = List({"b"});
    MoveStringsNotInList(from, to, &keepB);
    EXPECT_EQ(Texts(from), Q({"b"}));
    EXPECT_EQ(Texts(to), Q({"c", "a"}));

    TStringList all = List({"x", "X", "y", "x"});
    // Removes every match without regard to case, unlike RemoveStrings below, which takes out one
    // entry for each text given.
    RemoveStringAll(S("x"), all);
    EXPECT_EQ(Texts(all), Q({"y"}));

    TStringList dup = List({"x", "x", "y"});
    RemoveStrings(dup, List({"x"}));
    EXPECT_EQ(Texts(dup), Q({"x", "y"}));
    TStringList many = List({"a", "B", "c", "b"});
    // The first two "b" remove "B" and "b"; the third and "z" find nothing and are passed over.
    RemoveStringArray(many, Q({"b", "b", "b", "z"}));
    EXPECT_EQ(Texts(many), Q({"a", "c"}));
    TStringList lines = List({"a", "b", "c"});
    RemoveTextLines(lines, S("c\r\na\r\n"));
    EXPECT_EQ(Texts(lines), Q({"b"}));
    TStringList untouched = List({"a"});
    RemoveStrings(untouched, TStringList());
    EXPECT_EQ(Texts(untouched), Q({"a"}));

    TStringList gaps = List({"", "a", "", "b", ""});
    DeleteEmptyStrings(gaps);
    EXPECT_EQ(Texts(gaps), Q({"a", "b"}));
    TStringList sortedGaps;
    sortedGaps.SetSorted(true);
    // Accepting duplicates lets the sorted list hold both empty strings, so more than one has to
    // be deleted.
    sortedGaps.SetDuplicates(TDuplicates::dupAccept);
    sortedGaps.AddStrings(Q({"b", "", "a", ""}));
    DeleteEmptyStrings(sortedGaps);
    EXPECT_EQ(Texts(sortedGaps), Q({"a", "b"}));
}

TEST(StringHelpers, SameContent) {
    // Two lists and the answers expected from SameStrings and SameStringsAnyOrder.
    struct Case {
        TStringList a, b;
        bool same, anyOrder;
    };
    // The lists must have the same number of entries, and the entries must be found in the other
    // list. How often each one occurs is not compared, so a, b, a equals a, b, b.
    const Case cases[] = {
        {List({"a", "b", "a"}), List({"a", "b", "b"}), true, true},
        {List({"a", "b"}), List({"a", "B"}), true, true},
        {List({"a", "b"}), List({"a", "b", "c"}), false, false},
        {List({"b", "a"}), List({"a", "b"}), true, true},
        {List({"a", "a", "b"}), List({"a", "b", "b"}), true, true},
        {List({"a", "c"}), List({"a", "b"}), false, false},
        {List({"ä"}), List({"Ä"}), false, true}, // the list lookup folds the umlaut, A-Z folding does not
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a.Text().toStdString() + "|" + c.b.Text().toStdString());
        EXPECT_EQ(TjxSameContent::SameStrings(c.a, c.b), c.same);
        EXPECT_EQ(TjxSameContent::SameStringsAnyOrder(c.a, c.b), c.anyOrder);
    }

    const TStringList sortedA = List({"a", "b"}, true);
    const TStringList sortedB = List({"A", "B"}, true);
    EXPECT_TRUE(TjxSameContent::SameSortedStrings(sortedA, sortedB));
    const QString where = S("\r\n\r\nTjxSameContent.SameSortedStrings\r\n\r\n");
    // Both lists must be sorted. The message names the one that is not, so each position is tried
    // in turn.
    EXPECT_THROW_MSG(TjxSameContent::SameSortedStrings(List({"a", "b"}), sortedA), EjxException,
                     where + S("aStringListA.sorted fehlerhaft\r\n\r\n"));
    EXPECT_THROW_MSG(TjxSameContent::SameSortedStrings(sortedA, List({"a", "b"})), EjxException,
                     where + S("aStringListB.sorted fehlerhaft\r\n\r\n"));

    EXPECT_TRUE(TjxSameContent::SameIntegerArrays({10, 9}, {9, 10}));
    EXPECT_FALSE(TjxSameContent::SameIntegerArrays({1, 2}, {1, 2, 2}));
    // As with the strings, the counts must agree but the repeats need not.
    EXPECT_TRUE(TjxSameContent::SameIntegerArrays({1, 1, 2}, {1, 2, 2}));
    EXPECT_FALSE(TjxSameContent::SameIntegerArrays({1, 3}, {1, 2}));
    EXPECT_TRUE(TjxSameContent::SameIntegerArrays({}, {}));

    TThing x, y;
    EXPECT_TRUE(ObjectInArray(&x, {&y, &x}));
    EXPECT_FALSE(ObjectInArray(&x, {&y}));
    // A null pointer is not found even though the array holds one.
    EXPECT_FALSE(ObjectInArray(nullptr, {nullptr, &y}));
}
