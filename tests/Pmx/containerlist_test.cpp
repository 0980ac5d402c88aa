// The container list: ids, names, lookups and moves, the list record with the
// renaming of pasted pages and the repair of duplicate ids, the page
// clipboard; the data-source base and the item class sets.

#include "pagetestitems.h"

#include "Pmx/dataobj.h"
#include "foundation/clipboard.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "support/peakmemory.h"
#include "support/testutil.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

#include <random>

namespace {
// Keeps list order and duplicates, so a comparison checks the sequence of pages as well as their
// names.
QStringList Names(const TPmxContainerList &list) {
    QStringList names;
    for (int i = 0; i < list.Count(); ++i) names << list.ContNameByIndex(i);
    return names;
}

QList<int> Ids(const TPmxContainerList &list) {
    QList<int> ids;
    for (int i = 0; i < list.Count(); ++i) ids << list.ContObjectByIndex(i)->ContainerId();
    return ids;
}

// A list class of the document: another class name, the same clipboard format.
class TPmxTestPageList : public TPmxContainerList {
    JX_CLASS(TPmxTestPageList, TPmxContainerList)
};
} // namespace

using ContainerListTest = PageTest;

TEST_F(ContainerListTest, IdsNamesAndLookups) {
    // Numbering starts at 1, which leaves 0 free to mean "no such container" in lookups by name.
    TPmxContainerList list;
    EXPECT_EQ(list.NextFreeContainerId(), 1);
    auto seven = std::make_unique<TPmxContainer>();
    seven->SetContainerId(7);
    // Counted after appending, the container's own id included.
    EXPECT_EQ(list.AddCont(std::move(seven), false)->ContainerId(), 8);

    TPmxContainerList two;
    AddPage(two, QStringLiteral("a"));
    AddPage(two, QStringLiteral("b"));
    EXPECT_EQ(Ids(two), (QList<int>{1, 2}));
    auto other = std::make_unique<TPmxContainer>();
    other->SetContainerId(7);
    // The list takes ownership and hands back a plain pointer for further use. The new id is one
    // above the highest present, so ids 1, 2 and the container's own 7 give 8, not 3.
    TPmxContainer *added = two.AddCont(std::move(other), true);
    EXPECT_EQ(added->ContainerId(), 8);
    EXPECT_EQ(added->ParentPmxContainerList(), &two);
    EXPECT_FALSE(added->ContainerGUID().isEmpty());

    TPmxContainerList list2;
    TPmxContainer *s = AddPage(list2, QStringLiteral("Seite"));
    TPmxContainer *first = AddPage(list2, QStringLiteral("Doppelt"));
    TPmxContainer *second = AddPage(list2, QStringLiteral("doppelt"));
    // Names may repeat. The lookup ignores case, and of several matches the last in the list wins.
    EXPECT_EQ(list2.ContObjectByName(QStringLiteral("DOPPELT")), second);
    EXPECT_EQ(list2.ContIdByName(QStringLiteral("fehlt")), 0);
    EXPECT_EQ(list2.ContObjectByID(first->ContainerId()), first);
    EXPECT_EQ(list2.ContNameById(99), QString());
    EXPECT_EQ(list2.ContObjectByGUID(s->ContainerGUID().toLower()), s);
    // Three pages are in the list, so index 3 is just past the end. Out-of-range indexes give a
    // null pointer or an empty name instead of an error.
    EXPECT_EQ(list2.ContObjectByIndex(3), nullptr);
    EXPECT_EQ(list2.ContNameByIndex(-1), QString());

    EXPECT_EQ(list2.NextFreeContainerName(QStringLiteral("Neu")), QStringLiteral("Neu"));
    AddPage(list2, QStringLiteral("Seite1"));
    // "Seite" and "Seite1" are both taken, so counting goes on to 2. A free proposal, as with
    // "Neu" above, comes back unchanged.
    EXPECT_EQ(list2.NextFreeContainerName(QStringLiteral("Seite")), QStringLiteral("Seite2"));
    TPmxContainerList lower;
    AddPage(lower, QStringLiteral("seite"));
    // A page that differs only in case also blocks the proposal, and the result keeps the spelling
    // of the proposal.
    EXPECT_EQ(lower.NextFreeContainerName(QStringLiteral("Seite")), QStringLiteral("Seite1"));

    TStringList names;
    names.Add(QStringLiteral("alt"));
    // The old content "alt" is dropped. The names follow an empty first entry in list order,
    // unsorted and with both spellings of the duplicate.
    list2.ContNamesToStrings(names, true);
    EXPECT_EQ(names.ToStringList(), (QStringList{QString()} + Strs({"Seite", "Doppelt", "doppelt", "Seite1"})));
}

TEST_F(ContainerListTest, MovesClampAndDeleteFrees) {
    TPmxContainerList list;
    TPmxContainer *a = AddPage(list, QStringLiteral("A"));
    AddPage(list, QStringLiteral("B"));
    AddPage(list, QStringLiteral("C"));
    // The second argument is a distance, not a target. Steps beyond either end stop at that end,
    // so A stays first here and goes last with 100.
    list.MoveCont(a, -5);
    EXPECT_EQ(Names(list), Strs({"A", "B", "C"}));
    list.MoveCont(a, 100);
    EXPECT_EQ(Names(list), Strs({"B", "C", "A"}));
    // Here the number is the target index, and a negative one is treated as 0.
    list.MoveContAbsolutIndex(a, -3);
    EXPECT_EQ(Names(list), Strs({"A", "B", "C"}));
    // A null page is ignored; the order checked after the deletion shows that nothing else moved.
    list.MoveCont(nullptr, 1);
    // Gives the page an item, so that the live item count below shows whether deleting a page also
    // frees its contents.
    Add(*a, QStringLiteral("x"));
    list.DeleteByObject(a);
    EXPECT_EQ(Names(list), Strs({"B", "C"}));
    EXPECT_EQ(TPmxDrawItem::LiveItemCount(), 0);
    TPmxContainer outside;
    // This container belongs to the stack, not to the list. It must be left alone, since deleting
    // it would destroy it twice.
    list.DeleteByObject(&outside);
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(ContainerListTest, IdRepairAndDuplicates) {
    TPmxContainerList list;
    for (const char *name : {"a", "b", "c", "d", "e"}) AddPage(list, QString::fromLatin1(name));
    // The ids are forced after adding, because AddCont gives out numbers of its own.
    for (int i = 0; i < 5; ++i) list.ContObjectByIndex(i)->SetContainerId(QList<int>{0, 3, 0, 3, 3}[i]);
    TStringList duplicates;
    list.DoppelteIdToStrings(duplicates);
    // One entry for each repetition after the first: 0 occurs twice and is listed once, 3 occurs
    // three times and is listed twice.
    EXPECT_EQ(duplicates.ToStringList(), Strs({"0", "3", "3"}));
    // Only pages with id 0 get a number, counted up from the highest id: the first becomes 4, the
    // second 5. The three pages sharing id 3 stay as they are.
    list.UnbenutzteIdVerteilen();
    EXPECT_EQ(Ids(list), (QList<int>{4, 3, 5, 3, 3}));
}

TEST_F(ContainerListTest, ReadingRenumbersDuplicateIds) {
    TPmxContainerList source;
    AddPage(source, QStringLiteral("A"));
    AddPage(source, QStringLiteral("B"))->SetContainerId(1);
    AddPage(source, QStringLiteral("C"))->SetContainerId(1);
    const QByteArray record = SaveList(source);

    TPmxContainerList list;
    AddPage(list, QStringLiteral("alt"));
    // True replaces the existing pages, so "alt" disappears; false, as in the pasting test,
    // appends.
    LoadList(list, record, true);
    EXPECT_EQ(Names(list), Strs({"A", "B", "C"}));
    // All three pages arrive with id 1. The first keeps it, and the later ones are renumbered from
    // the back: C gets 2, then B gets 3.
    EXPECT_EQ(Ids(list), (QList<int>{1, 3, 2}));
    ASSERT_EQ(notifier.Messages().size(), 1);
    // One line for each repeated id, with the first following the heading directly: "Doppelte ID"
    // and "1" run together.
    EXPECT_EQ(notifier.Messages()[0].Text, QStringLiteral("Doppelte ID1\r\n1\r\n"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.ContObjectByIndex(i)->ParentPmxContainerList(), &list);
}

TEST_F(ContainerListTest, PastingRenamesAndRenumbersWithoutMessage) {
    TPmxContainerList list;
    TPmxContainer *page = AddPage(list, QStringLiteral("Seite 1"));
    page->SetContainerId(3);
    Add(*page, QStringLiteral("Rahmen"), 1, 2, 3, 4);
    const QByteArray record = SaveList(list);

    LoadList(list, record, false);
    LoadList(list, record, false);
    // A pasted page whose name is taken gets a number in brackets, unlike NextFreeContainerName,
    // which appends the bare number. The second paste finds "(1)" taken and moves on to "(2)".
    EXPECT_EQ(Names(list), Strs({"Seite 1", "Seite 1 (1)", "Seite 1 (2)"}));
    EXPECT_EQ(Ids(list), (QList<int>{3, 4, 5}));
    EXPECT_TRUE(notifier.Messages().isEmpty());
    // Top 2 plus height 4 gives 6, so the item's geometry came through both passes intact.
    EXPECT_EQ(list.ContObjectByIndex(2)->DrawItemByName(QStringLiteral("Rahmen"))->Bottom().SimpleValue(), 6.0);
}

TEST_F(ContainerListTest, RecordHoldsTheMarkedPagesInListOrder) {
    TPmxContainerList list;
    QList<TPmxContainer *> pages;
    for (const char *name : {"1", "2", "3", "4", "5"}) pages << AddPage(list, QString::fromLatin1(name));
    // Marked in the reverse of list order on purpose: the record must hold page 2 before page 4
    // all the same.
    const QList<TPmxContainer *> marked{pages[3], pages[1]};
    const QByteArray record = SaveList(list, &marked);
    // Each text is preceded by 06 and its length in one byte: hex 11 for the 17 characters of
    // "TPmxContainerList", 0D for the 13 of "TPmxContainer".
    EXPECT_TRUE(record.startsWith(Hex("06 11") + "TPmxContainerList" + Hex("02 01 01 06 0D") + "TPmxContainer" +
                                  Hex("06 11") + "PMXContainerBegin"));
    EXPECT_TRUE(record.endsWith(Hex("06 13") + "PMXContainerListEnd" + Hex("00")));
    TPmxContainerList copy;
    LoadList(copy, record, true);
    EXPECT_EQ(Names(copy), Strs({"2", "4"}));
    // Loading into an empty list and saving again must reproduce the record byte for byte, so
    // loading may not alter the names, ids or contents of these pages.
    EXPECT_EQ(SaveList(copy), record);
}

TEST_F(ContainerListTest, UnregisteredContainerClassStopsTheLoad) {
    TPmxContainerList list;
    AddPage(list, QStringLiteral("gut"));
    QByteArray record = SaveList(list);
    TPmxContainer unknown;
    unknown.SetContainerName(QStringLiteral("fremd"));
    // The page data is that of an ordinary container; only the class name ahead of it is foreign.
    // The load therefore stops at the name, not at damaged content.
    QByteArray foreign = Bytes([&](TWriter &w) {
        w.WriteString(QStringLiteral("TFremdContainer"));
        unknown.WriteContainerData(w);
    });
    // After the first container, before the end string.
    record.insert(record.indexOf(Hex("06 13") + "PMXContainerListEnd"), foreign);

    TPmxContainerList target;
    const QString text = QStringLiteral("TFremdContainer wurde nicht registriert.\r\nDas Laden der Datei wurde unterbrochen");
    EXPECT_THROW_MSG(LoadList(target, record, true), EReadError, text);
    EXPECT_EQ(target.Count(), 0); // the page read before the error is not kept
    // The failure is both shown to the user, once and with OK as the only button, and thrown to
    // the caller with the same text.
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages()[0].Text, text);
    EXPECT_EQ(notifier.Messages()[0].Buttons, mbOK);
}

TEST_F(ContainerListTest, AFailedLoadOrPasteLeavesThePagesAsTheyWere) {
    TPmxContainerList source;
    Add<TPmxTestBox>(*AddPage(source, QStringLiteral("neu 1")), QStringLiteral("Box"), 1, 1, 2, 2);
    Add<TPmxTestBox>(*AddPage(source, QStringLiteral("neu 2")), QStringLiteral("Box"), 1, 1, 2, 2);
    const QByteArray record = SaveList(source);
    // cut inside the second page, and the second page's item made unreadable
    QByteArray badItem = record;
    // The replacement is also 11 characters long, so the length stored before the name stays right
    // and only the class is unknown. The last occurrence belongs to the second page, which means
    // the first page has already been read when the error comes.
    badItem.replace(badItem.lastIndexOf("TPmxTestBox"), 11, "TPmxTestBoy");
    const QByteArray damaged[] = {record.left(record.size() - 40), badItem};

    TPmxContainerList list;
    TPmxContainer *a = AddPage(list, QStringLiteral("alt A"));
    TPmxContainer *b = AddPage(list, QStringLiteral("alt B"));
    Add<TPmxTestBox>(*b, QStringLiteral("Inhalt"), 1, 1, 2, 2);
    // Snapshot of the whole list, compared after each failed attempt to catch changes that the
    // page count and pointers would not show.
    const QByteArray before = SaveList(list);
    for (const QByteArray &bytes : damaged) {
        // Replacing and appending must both undo everything. When replacing, the old pages may not
        // be given up before the whole record has been read.
        for (bool replace : {true, false}) {
            SCOPED_TRACE(replace);
            EXPECT_THROW(LoadList(list, bytes, replace), EReadError);
            ASSERT_EQ(list.Count(), 2);
            // Comparing pointers matters because callers may hold them; rebuilding equal pages
            // from a saved copy would leave those pointers dangling.
            EXPECT_EQ(list.ContObjectByIndex(0), a); // the same pages, not copies
            EXPECT_EQ(list.ContObjectByIndex(1), b);
            EXPECT_EQ(b->ParentPmxContainerList(), &list);
            EXPECT_EQ(SaveList(list), before);
        }
    }
    // a paste of damaged data from the clipboard inserts nothing
    QByteArray clip = record.left(record.size() - 40);
    QBuffer clipStream(&clip);
    clipStream.open(QIODevice::ReadOnly);
    // Stored under the format the list itself looks for, so the paste gets as far as reading the
    // truncated record and fails there.
    CopyStreamToClipboard(list.ClipBoardFormatName(), clipStream);
    EXPECT_THROW(list.LoadFromClipBoard(), EReadError);
    EXPECT_EQ(SaveList(list), before);
    // the whole record still loads
    LoadList(list, record, true);
    EXPECT_EQ(Names(list), Strs({"neu 1", "neu 2"}));
}

TEST_F(ContainerListTest, ClipboardRoundTrip) {
    // The clipboard is shared by the whole process, and an earlier test may have left pages on it.
    QGuiApplication::clipboard()->clear();
    TPmxContainerList list;
    EXPECT_FALSE(list.IsClipboardAvaliable());
    // Pasting with no pages on the clipboard raises a read error instead of doing nothing, so
    // callers should ask IsClipboardAvaliable first.
    EXPECT_THROW_MSG(list.LoadFromClipBoard(), EReadError, QStringLiteral("Stream-Lesefehler"));

    TPmxContainer *a = AddPage(list, QStringLiteral("Seite A"));
    AddPage(list, QStringLiteral("Seite B"));
    // The umlaut checks that text outside ASCII survives the trip through the clipboard.
    Add<TPmxTestText>(*a, QStringLiteral("Titel"), 1, 1, 4, 1)->Text = QStringLiteral("Höhe");
    const QList<TPmxContainer *> marked{a};
    list.SaveToClipBoard(&marked);
    EXPECT_TRUE(list.IsClipboardAvaliable());
    // The format name is what links copying and pasting; changing it would cut off data copied
    // under the old one.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("TPMXDesignBoardSeitenliste")));

    list.LoadFromClipBoard();
    // Pasting appends and renames as a load with false does; only the marked page A was copied.
    EXPECT_EQ(Names(list), Strs({"Seite A", "Seite B", "Seite A (1)"}));
    // The cast leaves a null result null, so the check can follow it.
    auto *title = static_cast<TPmxTestText *>(list.ContObjectByIndex(2)->DrawItemByName(QStringLiteral("Titel")));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text, QStringLiteral("Höhe"));

    // A list of another class ignores the pages.
    TPmxTestPageList pages;
    // The format is there, so nothing is thrown; the pages are skipped without a message, unlike
    // the error on an empty clipboard.
    pages.LoadFromClipBoard();
    EXPECT_EQ(pages.Count(), 0);
}

TEST_F(ContainerListTest, AllItemsMarksAndFontSubstitution) {
    TPmxContainerList list;
    TPmxContainer *a = AddPage(list, QStringLiteral("A"));
    TPmxContainer *b = AddPage(list, QStringLiteral("B"));
    TPmxDrawItem *x = Add(*a, QStringLiteral("x"));
    TPmxDrawItem *y = Add(*b, QStringLiteral("y"));
    TPmxDrawItem *z = Add(*a, QStringLiteral("z"));
    // Starts with a null entry to show that GetAllDrawItems empties the list before filling it.
    TPmxDrawItemSimpleList items{nullptr};
    list.GetAllDrawItems(items);
    // Ordered by page first and then by position within the page: z was added last but comes
    // before y, since its page A precedes B.
    EXPECT_EQ(items, (TPmxDrawItemSimpleList{x, z, y}));

    a->SetMarkiert(true);
    list.MarkierungAlleEntfernen();
    EXPECT_FALSE(a->Markiert());

    TStringList pairs;
    pairs.Add(QStringLiteral("Arial=Helvetica"));
    pairs.Add(QStringLiteral("Times=Roman"));
    // Each line "source=replacement" fills the slot of its position, counted from 1, on the pages
    // of the list, and substitution is switched on.
    list.SetFontersatzToPages(pairs);
    EXPECT_TRUE(b->FontErsatzAktiv());
    EXPECT_EQ(b->FontErsatzQuelle(2), QStringLiteral("Times"));
    EXPECT_EQ(b->FontErsatzErsetzenMit(1), QStringLiteral("Helvetica"));
    // An empty list only switches substitution off; the names already in the slots remain.
    list.SetFontersatzToPages(TStringList());
    EXPECT_FALSE(b->FontErsatzAktiv());
    EXPECT_EQ(b->FontErsatzQuelle(1), QStringLiteral("Arial"));
}

TEST_F(ContainerListTest, ContainersReachTheListsReferencesAndSwitches) {
    TPmxContainerList groups;
    TPmxContainerList list;
    TPmxContainer standalone;
    // Without a list behind it, a container reports both switches as off and uses the reference
    // set on itself.
    EXPECT_FALSE(standalone.HilightBackgroundEnabled());
    EXPECT_FALSE(standalone.ShowHiddenAsWatermark());
    standalone.SetObjektList(&groups);
    EXPECT_EQ(standalone.ObjektList(), &groups);

    TPmxContainer *page = AddPage(list, QStringLiteral("A"));
    page->SetObjektList(&groups); // the list's reference wins
    // Once a page belongs to a list, its own reference no longer counts. The list has none yet, so
    // the answer is null despite the call above.
    EXPECT_EQ(page->ObjektList(), nullptr);
    list.SetObjektList(&groups);
    list.SetHilightBackgroundEnabled(true);
    list.SetShowHiddenAsWatermark(true);
    // The page asks its list at the time of the call, so a reference or switch set after the page
    // was added still reaches it.
    EXPECT_EQ(page->ObjektList(), &groups);
    EXPECT_TRUE(page->HilightBackgroundEnabled());
    EXPECT_TRUE(page->ShowHiddenAsWatermark());
}

// ------------------------------------------------------------ data source and class sets

namespace {
// A cursor over records 0 to 2. Moves past either end return false and leave the position alone,
// which is what lets the base class work out its flags.
class ThreeRecords : public TPmxDataObj {
public:
    int current = 0;
    bool GotoNext() override { return current < 2 ? (++current, true) : false; }
    bool GotoPrior() override { return current > 0 ? (--current, true) : false; }
    // The comma operator sets the position and then yields true; this move cannot fail.
    bool GotoFirst() override { return (current = 0), true; }
    bool GotoLast() override { return (current = 2), true; }
    int RecordCount() override { return 3; }
    int RecordNumber() override { return current; }
};
} // namespace

TEST(PmxDataObj, CursorFlags) {
    TPmxDataObj empty;
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
    // The base class reports success although there is no record to move to, so a loop over such a
    // source has to watch eof and not the return value.
    EXPECT_TRUE(empty.Next());
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
    TStringList lines;
    lines.Add(QStringLiteral("x"));
    // With no data to deliver, the target is still emptied; the old line "x" may not remain.
    empty.FillStrings(QStringLiteral("a"), lines, PmxDobDtDetail);
    EXPECT_EQ(lines.Count(), 0);

    ThreeRecords data;
    EXPECT_TRUE(data.First());
    EXPECT_FALSE(data.eof());
    // Standing on the first record does not set bof, just as standing on the last does not set
    // eof.
    EXPECT_FALSE(data.bof());
    EXPECT_TRUE(data.Next());
    EXPECT_TRUE(data.Next());
    EXPECT_FALSE(data.eof());
    // Two steps reached record 2, the last one. Only this third, failed step sets eof, so a loop
    // that tests eof after each step still handles the last record.
    EXPECT_FALSE(data.Next());
    EXPECT_TRUE(data.eof());
    // A successful step back from 2 to 1 clears eof again.
    EXPECT_TRUE(data.Prior());
    EXPECT_FALSE(data.eof());
    EXPECT_FALSE(data.bof());
}

namespace {
// Derived from the text class only to show that a set does not take in subclasses.
class TPmxTestPriceText : public TPmxTestText {
    JX_CLASS(TPmxTestPriceText, TPmxTestText)
};
} // namespace

TEST(PmxDrawItemSetClass, MembershipByExactClassName) {
    TPmxDrawItemSetClass set;
    TPmxTestText text;
    TPmxTestPriceText price;
    TPmxTestShape shape;
    EXPECT_TRUE(set.ClassIsInSet(shape));
    // A new set admits items of whatever class, yet a question about a class itself is answered
    // only from the names added, and there are none so far.
    EXPECT_FALSE(set.ClassIsInSet(TPmxTestShape::StaticClass()));
    // Also ends the state in which all items are admitted; from here on only added classes count.
    set.Clear();
    set.AddClass(TPmxTestText::StaticClass());
    EXPECT_TRUE(set.ClassIsInSet(text));
    // The exact class name decides, so the subclass is left out. The class lists of
    // MinUsedPosition behave differently and do admit derived classes.
    EXPECT_FALSE(set.ClassIsInSet(price));
    EXPECT_FALSE(set.ClassIsInSet(shape));
    set.AddAllToSet();
    EXPECT_FALSE(set.ClassIsInSet(TPmxTestShape::StaticClass()));
    EXPECT_TRUE(set.ClassIsInSet(shape));
}

namespace {
// The former routine: every candidate checked against every container.
QString ScanNextFreeContainerName(const TPmxContainerList &aList, const QString &aVorgabe) {
    auto taken = [&](const QString &name) {
        for (int i = 0; i < aList.Count(); ++i)
            if (SameTextAscii(aList.ContObjectByIndex(i)->ContainerName(), name)) return true;
        return false;
    };
    if (!taken(aVorgabe)) return aVorgabe;
    // Needs no upper limit: with n pages, at most n of the first n + 1 candidates can be taken, so
    // a free one turns up.
    for (int i = 1;; ++i) {
        const QString candidate = aVorgabe + QString::number(i);
        if (!taken(candidate)) return candidate;
    }
}
} // namespace

TEST_F(ContainerListTest, NextFreeNameEqualsTheFormerScanOverGeneratedLists) {
    // "Seite1" is itself a candidate of "Seite", so the families overlap: "Seite1" with tail "1"
    // is also number 11 of "Seite". The umlaut stems cover case comparison beyond ASCII, and the
    // empty stem gives names that are bare numbers.
    const QStringList stems = {QStringLiteral("Seite"), QStringLiteral("seite"), QStringLiteral("SEITE"),
                               QStringLiteral("Seite1"), QStringLiteral("Säite"), QStringLiteral("SÄITE"),
                               QString(), QStringLiteral("S")};
    // Tails such as "01", "+2" or " 1" read like numbers but are never generated as candidates, so
    // they must not block 1 or 2. 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits.
    const QStringList tails = {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("11"),
                               QStringLiteral("-1"), QStringLiteral("+2"), QStringLiteral("1a"), QStringLiteral(" 1"),
                               QStringLiteral("4294967297"), QStringLiteral("99999999999"), QStringLiteral("x")};
    // The fixed seed repeats the same lists on every run, so a failing round can be reproduced.
    std::mt19937 gen(4711u);
    for (int runde = 0; runde < 300; ++runde) {
        TPmxContainerList list;
        // Between 0 and 24 pages, which includes the empty list.
        const int n = int(gen() % 25);
        for (int i = 0; i < n; ++i) {
            // Mostly a stem and a small number, so that runs of taken numbers occur.
            const QString tail = gen() % 2 ? QString::number(1 + gen() % 8) : tails.at(int(gen() % tails.size()));
            AddPage(list, stems.at(int(gen() % stems.size())) + tail);
        }
        for (const QString &vorgabe : stems)
            ASSERT_EQ(list.NextFreeContainerName(vorgabe), ScanNextFreeContainerName(list, vorgabe))
                << "round " << runde << " proposal " << vorgabe.toStdString();
    }
    // A long run of numbers under one proposal, added one call at a time.
    TPmxContainerList lang;
    for (int i = 0; i < 400; ++i) {
        const QString name = lang.NextFreeContainerName(QStringLiteral("Seite"));
        ASSERT_EQ(name, ScanNextFreeContainerName(lang, QStringLiteral("Seite")));
        // Every third name goes in as lower case, beginning with "seite", so the run must be
        // recognised across spellings.
        AddPage(lang, i % 3 ? name : name.toLower());
    }
    // The 400 pages hold the bare name and the numbers 1 to 399. The answer is therefore 400, in
    // the spelling of this proposal.
    EXPECT_EQ(lang.NextFreeContainerName(QStringLiteral("SEITE")), QStringLiteral("SEITE400"));
}

namespace {
// Environment variable that carries the page count to the child process; both sides use this
// constant.
constexpr char kListPages[] = "VSK_TEST_LIST_PAGES";

// How far the memory rose reading a list record of that many pages of one item each (kB), in a child process.
qint64 ListLoadRiseKb(int aPages) {
    // The DISABLED_ prefix keeps the measuring test out of normal runs, so it is started here by
    // its full name. A fresh process keeps memory used by other tests out of the peak.
    const QString out = RunChildTest(QStringLiteral("ContainerListTest.DISABLED_ReadThePages"),
                                     {{QString::fromLatin1(kListPages), QString::number(aPages)}});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("rise-kb=(-?\\d+)")).match(out);
    EXPECT_TRUE(m.hasMatch()) << out.toStdString();
    // Without a match the captured text is empty and the result is 0, which the caller's check for
    // a positive value rejects as well.
    return m.captured(1).toLongLong();
}
} // namespace

// Runs in a child process of the test below: reads a list record of as many
// pages as the environment says and prints how far the memory rose.
TEST_F(ContainerListTest, DISABLED_ReadThePages) {
    // Fails at once if the test is started by hand without the variable.
    const char *pages = std::getenv(kListPages);
    ASSERT_TRUE(pages);
    // Declared outside the block so that only the bytes outlive it; the source pages are freed
    // before measuring starts.
    QByteArray record;
    {
        TPmxContainerList source;
        for (int i = 0; i < std::atoi(pages); ++i) {
            auto page = std::make_unique<TPmxContainer>();
            page->SetContainerName(QStringLiteral("Seite %1").arg(i));
            page->SetContainerId(i + 1);
            page->AddDrawItemX(std::make_unique<TPmxTestBox>(), QStringLiteral("Box"));
            source.AddCont(std::move(page), false);
        }
        record = SaveList(source);
    }
    // Hands freed heap memory back to the system. Otherwise the load could reuse what the source
    // list left behind, and the rise would come out too small.
    malloc_trim(0);
    TPmxContainerList list;
    const qint64 rise = PeakRiseKb([&] { LoadList(list, record, true); });
    ASSERT_EQ(list.Count(), std::atoi(pages));
    // The parent finds this text by pattern, so the wording has to match the expression in
    // ListLoadRiseKb.
    std::printf("rise-kb=%lld\n", static_cast<long long>(rise));
}

// A page read from a list takes memory for what it holds, not for the pages
// after it: eight times the pages take about eight times the memory (each
// page kept room for all the items the rest of the record could hold: 60 times).
TEST_F(ContainerListTest, ReadingPagesTakesMemoryInProportionToThem) {
    const qint64 few = ListLoadRiseKb(500);
    const qint64 many = ListLoadRiseKb(4000);
    // Guards the comparison below: zero or less would mean that the child's output was not
    // understood or that no rise was measured.
    EXPECT_GT(few, 0);
    // Eight times the pages should cost about eight times the memory. The factor 12 leaves room
    // for measuring noise while staying far below what growth with the square of the count would
    // give, 8 * 8 = 64.
    EXPECT_LT(many, 12 * few) << few << " kB for 500 pages, " << many << " kB for 4000";
}
