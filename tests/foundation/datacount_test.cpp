/*
 * Exercises counters that keep a signed count for each key, first with text keys and then with
 * integers. Loading from an array starts afresh, while IncCount and DecCount adjust what is there.
 * A key and its count are separate matters: a key stays listed at a count below zero until it is
 * removed or the counter is cleared. Key lists are sorted before comparing, so the tests do not
 * depend on storage order.
 */
#include "foundation/datacount.h"

#include "support/testutil.h"

#include <algorithm>

TEST(DataCount, StringCounts) {
    TjxStringCount counts;
    counts.IncCount(QStringLiteral("old"));
    counts.LoadFromArray({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")});
    EXPECT_EQ(counts.Count(QStringLiteral("a")), 2);
    EXPECT_EQ(counts.Count(QStringLiteral("b")), 1);
    // Keys are case-sensitive, and asking for an unknown one gives 0 without adding it, as the key
    // count of 2 shows.
    EXPECT_EQ(counts.Count(QStringLiteral("A")), 0);
    EXPECT_EQ(counts.KeyCount(), 2);
    EXPECT_FALSE(counts.Exists(QStringLiteral("c")));
    EXPECT_FALSE(counts.Exists(QStringLiteral("old")));

    // Decreasing an unknown key creates it at 0 - 1 = -1. Exists then says false although the key
    // is listed and counted.
    counts.DecCount(QStringLiteral("c"));
    EXPECT_EQ(counts.Count(QStringLiteral("c")), -1);
    EXPECT_FALSE(counts.Exists(QStringLiteral("c")));
    EXPECT_EQ(counts.KeyCount(), 3);
    EXPECT_TRUE(counts.KeyToArray().contains(QStringLiteral("c")));

    counts.IncCount(QStringLiteral("b"), 4);
    TStringList lines;
    lines.Add(QStringLiteral("stale"));
    int changes = 0;
    lines.OnChange = [&] { ++changes; };
    // Replaces the stale line and reports the whole update as a single change.
    counts.KeyAndCountToStrings(lines, QStringLiteral("="));
    EXPECT_EQ(changes, 1);
    QStringList sorted = lines.ToStringList();
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("a=2"), QStringLiteral("b=5"), QStringLiteral("c=-1")}));

    counts.Remove(QStringLiteral("a"));
    // Removing an unknown key does nothing, so the three keys shrink by one.
    counts.Remove(QStringLiteral("nothing"));
    EXPECT_EQ(counts.KeyCount(), 2);
    QList<QString> keys = {QStringLiteral("x")};
    counts.KeyToList(keys);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<QString>{QStringLiteral("b"), QStringLiteral("c")}));
    counts.Clear();
    EXPECT_EQ(counts.KeyCount(), 0);
    EXPECT_EQ(counts.ClassName(), QStringLiteral("TjxStringCount"));
    EXPECT_TRUE(counts.InheritsFrom(TjxDataCount<QString>::StaticClass()));
}

TEST(DataCount, IntegerCounts) {
    TjxIntegerCount counts;
    counts.LoadFromArray({1, 1, 2});
    EXPECT_EQ(counts.KeyToArrayWhereCountInRange(2, 2), QList<qint32>{1});
    // A reversed range matches nothing; its bounds are not swapped.
    EXPECT_TRUE(counts.KeyToArrayWhereCountInRange(3, 1).isEmpty());
    QList<qint32> both = counts.KeyToArrayWhereCountInRange(1, 2);
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, (QList<qint32>{1, 2}));

    counts.LoadFromArray({5, -3, 12});
    EXPECT_EQ(counts.KeyCount(), 3);
    EXPECT_EQ(counts.KeyToArraySorted(), (QList<qint32>{-3, 5, 12}));
    // Loaded with a count of 1, the key falls to -1 after two decrements.
    counts.DecCount(-3);
    counts.DecCount(-3);
    EXPECT_EQ(counts.LowNr(), -3); // counts of 0 or below take part
    EXPECT_EQ(counts.HighNr(), 12);

    TStringList lines;
    counts.LoadFromArray({7, 7});
    counts.KeyAndCountToStrings(lines, QStringLiteral("="));
    EXPECT_EQ(lines.ToStringList(), QStringList{QStringLiteral("7=2")});

    counts.Clear();
    const QString CRLF = QStringLiteral("\r\n");
    // Without keys there is no lowest number to return, so both limits throw.
    EXPECT_THROW_MSG(counts.LowNr(), EjxException,
                     CRLF + CRLF + QStringLiteral("TjxIntegerCount.LowNr") + CRLF + CRLF + QStringLiteral("0 Elemente") +
                         CRLF + CRLF);
    EXPECT_THROW_MSG(counts.HighNr(), EjxException,
                     CRLF + CRLF + QStringLiteral("TjxIntegerCount.HighNr") + CRLF + CRLF +
                         QStringLiteral("0 Elemente") + CRLF + CRLF);
}
