// Catalogue objects and lists: creation order and ids, Assign, the tree,
// positions, the error report and list persistence.
#include "testobjects.h"

#include "foundation/exceptions.h"
#include "foundation/zipfile.h"
#include "support/filesizelimit.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds the message text expected from EjxException: the place and the text with a blank line
// between them, framed by two line ends on either side.
QString JxMessage(const QString &aWhere, const QString &aText) {
    const QString crlf = QStringLiteral("\r\n");
    return crlf + crlf + aWhere + crlf + crlf + aText + crlf + crlf;
}

// Objects created in a test body are locals and are destroyed before the fixture's root. That
// order matters, because freeing an object also removes it from the root's dictionary.
class Objects : public ::testing::Test {
protected:
    TestClock clock;
    Tvsk6Dataobject root;
};

TEST_F(Objects, IdsFollowTheCreationOrderOwnerFirst) {
    // Only looks at the next number without using it up, since the owner created afterwards
    // receives exactly this id.
    const qint64 next = root.ObjectDict().NextObjectId();
    auto owner = NewObject<TTestOwner>(&root);
    EXPECT_EQ(owner->ObjectID(), next);
    EXPECT_EQ(owner->Row().ObjectID(), next + 1);
    EXPECT_EQ(owner->Codes().ObjectID(), next + 2);
    // The Rows list takes no number from the sequence. After the owner, Row and Codes, its first
    // item therefore gets next + 3.
    TTestRow *item = owner->Rows().AddNew();
    EXPECT_EQ(item->ObjectID(), next + 3);
    // Registered under the final class, not the base's.
    EXPECT_EQ(root.ObjectDict().ObjectFromId(next), owner.get());
    EXPECT_EQ(root.ObjectDict().ObjectFromIdAs<TTestOwner>(next), owner.get());
    // Asking for a registered id under an unrelated class gives null and does not raise, in
    // contrast to ItemFromObjectId of a list.
    EXPECT_EQ(root.ObjectDict().ObjectFromIdAs<TTestRow>(next), nullptr);
    // Parts of an object are in its registers, list items are not.
    EXPECT_EQ(owner->ChildObjects(), (std::vector<TCustomVskxObject *>{&owner->Row(), &owner->Codes()}));
    EXPECT_EQ(owner->ChildLists(), (std::vector<TCustomVskxObjectList *>{&owner->Rows()}));
    EXPECT_EQ(owner->Row().Num, 7); // cleared after construction
}

TEST_F(Objects, CreationWithIdNeedsARoot) {
    try {
        // The last argument asks for an object id. Ids come from the root's dictionary, so a null
        // root is an error here, while the same call with false below succeeds and leaves the id
        // at 0.
        TCustomVskxObject::Create<TTestRow>(nullptr, nullptr, true);
        FAIL() << "no error";
    } catch (const EjxArgumentNilException &e) {
        // This message has no line ends around it, so JxMessage would not fit.
        EXPECT_EQ(e.Message(), QStringLiteral("TCustomVskxObject.create\r\n\r\naRootvsk6Dataobject = NIL"));
    }
    auto freeStanding = TCustomVskxObject::Create<TTestRow>(nullptr, nullptr, false);
    EXPECT_EQ(freeStanding->ObjectID(), 0);
}

TEST_F(Objects, FreedPartsLeaveTheRegistersAndTheDictionary) {
    auto owner = NewObject<TTestOwner>(&root);
    const int registered = root.ObjectDict().RegisteredObjects();
    {
        // Passing the owner as parent enters the new object in the owner's register, and the id
        // enters it in the dictionary. Both entries must be gone once the block ends and the
        // object is destroyed.
        auto extra = TCustomVskxObject::Create<TTestRow>(&root, owner.get(), true);
        EXPECT_EQ(owner->ChildObjects().size(), 3u);
        EXPECT_EQ(root.ObjectDict().RegisteredObjects(), registered + 1);
    }
    EXPECT_EQ(owner->ChildObjects().size(), 2u);
    EXPECT_EQ(root.ObjectDict().RegisteredObjects(), registered);
    owner.reset();
    // Three entries go: the owner, its Row and its Codes. The Rows list was not counted as a
    // registered object.
    EXPECT_EQ(root.ObjectDict().RegisteredObjects(), registered - 3);
    EXPECT_EQ(root.ObjectDict().ErrorInfoCount(), 0);
}

TEST_F(Objects, AssignCopiesEveryWrittenValueButNotTheId) {
    auto source = NewObject<TTestRow>(&root);
    source->Name = QStringLiteral("Quelle");
    source->Val = 2.75;
    source->Big = -5;
    // A time without seconds, so the comparison below does not depend on how finely the edit date
    // is kept.
    source->SetEditDate(EncodeDate(2020, 5, 6) + EncodeTime(7, 8, 0, 0));
    auto target = NewObject<TTestRow>(&root);
    const qint64 ownId = target->ObjectID();
    target->Assign(*source);
    EXPECT_EQ(target->ObjectID(), ownId);
    EXPECT_EQ(target->Name, source->Name);
    EXPECT_EQ(target->Val, 2.75);
    EXPECT_EQ(target->Big, -5);
    EXPECT_EQ(target->EditDate(), source->EditDate());
    // Assign clears its target before filling it, so with the same object on both sides the values
    // would be lost without special care.
    target->Assign(*target); // from itself: unchanged
    EXPECT_EQ(target->Name, source->Name);
}

TEST_F(Objects, AssignFromAnotherClassRaisesWithBothNames) {
    auto target = NewObject<TTestRow>(&root);
    target->Name = QStringLiteral("bleibt");
    auto other = NewObject<TTestOther>(&root);
    EXPECT_THROW_MSG(target->Assign(*other), EjxException,
                     JxMessage(QStringLiteral("TCustomVskxObject.Assign"),
                               QStringLiteral("Typen nicht kompatibel Self:TTestRow  TTestOther")));
    // The class check comes before the clearing, so a refused Assign leaves the target as it was.
    EXPECT_EQ(target->Name, QStringLiteral("bleibt"));
    // A derived class is accepted, but its element name differs: the target stays cleared.
    auto derived = NewObject<TTestDerivedRow>(&root);
    derived->Name = QStringLiteral("abgeleitet");
    // Here the class check passes and the target is cleared, but nothing is read in afterwards. No
    // error signals this; the empty name is the only trace.
    target->Assign(*derived);
    EXPECT_EQ(target->Name, QString());
    // The other way round the classes do not fit.
    EXPECT_THROW(derived->Assign(*target), EjxException);
}

TEST_F(Objects, AssignIntoAnExistingObjectRefillsKeptLists) {
    auto source = NewObject<TTestOwner>(&root);
    source->Rows().AddNew()->Name = QStringLiteral("eins");
    source->Rows().AddNew()->Name = QStringLiteral("zwei");
    source->Codes().Add(QStringLiteral("X"));
    auto target = NewObject<TTestOwner>(&root);
    target->Rows().AddNew()->Name = QStringLiteral("alt");
    target->ClearData(false);
    EXPECT_EQ(target->Rows().Count(), 1); // ClearData(False) keeps the list
    // Assigned twice on purpose. The target starts with the row "alt" and still ends with two
    // rows, so each Assign empties the list before filling it. Appending would give five rows.
    target->Assign(*source);
    target->Assign(*source);
    ASSERT_EQ(target->Rows().Count(), 2);
    EXPECT_EQ(target->Rows().Items(0)->Name, QStringLiteral("eins"));
    EXPECT_EQ(target->Rows().Items(1)->Name, QStringLiteral("zwei"));
    // The rows are new objects with ids of their own, not shared with the source.
    EXPECT_NE(target->Rows().Items(0)->ObjectID(), source->Rows().Items(0)->ObjectID());
    EXPECT_EQ(target->Codes().Count(), 1);
}

TEST_F(Objects, ParentParentAndParentFromClass) {
    auto owner = NewObject<TTestOwner>(&root);
    TTestRow *item = owner->Rows().AddNew();
    // The list counts as a step of its own: one step up from an item is the list, two the owner,
    // three the root.
    EXPECT_EQ(item->ParentParent(1), &owner->Rows());
    EXPECT_EQ(item->ParentParent(2), owner.get());
    EXPECT_EQ(item->ParentParent(3), &root);
    EXPECT_EQ(item->ParentParent(4), nullptr); // the root is neither list nor object
    EXPECT_EQ(owner->Rows().ParentParent(1), owner.get());
    // A step count below 1 raises for objects and lists alike, each naming its own class in the
    // message.
    EXPECT_THROW_MSG(item->ParentParent(0), EjxException,
                     JxMessage(QStringLiteral("TCustomVskxObject.ParentParent"), QStringLiteral("aStepBackCount<1")));
    EXPECT_THROW_MSG(owner->Rows().ParentParent(-1), EjxException,
                     JxMessage(QStringLiteral("TCustomVskxObjectList.ParentParent"),
                               QStringLiteral("aStepBackCount<1")));

    EXPECT_EQ(item->ParentFromClass<TTestOwner>(), owner.get());
    EXPECT_EQ(item->ParentFromClass<TCustomVskxObjectList>(), &owner->Rows());
    // Lists and objects do not share this base class, so the search passes over the Rows list and
    // stops at the owner.
    EXPECT_EQ(item->ParentFromClass<TCustomVskxObject>(), owner.get());
    EXPECT_EQ(item->ParentFromClass<Tvsk6Dataobject>(), nullptr); // the walk ends at the root
    // The search begins at the parent, so an object never finds itself.
    EXPECT_EQ(owner->ParentFromClass<TTestOwner>(), nullptr);
}

TEST_F(Objects, FastIndexOfFollowsTheCurrentOrder) {
    auto list = NewList<TTestRowList>(&root);
    // Num equals the starting position, which makes the moves easy to follow. After Move(2, 4) the
    // order is 0 1 3 4 2, after Exchange(4, 0) it is 2 1 3 4 0, and the descending sort gives 4 3
    // 2 1 0. The row with Num 2 is thus at 4, then 0, then 2, and an index cached earlier would be
    // wrong each time.
    for (int i = 0; i < 5; ++i) list->AddNew()->Num = i;
    TTestRow *third = list->Items(2);
    EXPECT_EQ(list->FastIndexOf(third), 2); // cached now
    list->Move(2, 4);
    EXPECT_EQ(list->FastIndexOf(third), 4);
    list->Exchange(4, 0);
    EXPECT_EQ(list->FastIndexOf(third), 0);
    list->Sort([](const TCustomVskxObject *a, const TCustomVskxObject *b) {
        return static_cast<const TTestRow *>(a)->Num > static_cast<const TTestRow *>(b)->Num;
    });
    EXPECT_EQ(list->FastIndexOf(third), 2);
    EXPECT_EQ(list->IndexFromObjectId(third->ObjectID()), 2);
    EXPECT_TRUE(list->FastContainsObject(third));

    // Kept only as an address to look up after Delete; the test does not read through it. Row 3
    // goes, leaving 4 2 1 0, so the observed row moves up to index 1.
    const TCustomVskxObject *removed = list->Items(1);
    list->Delete(1);
    EXPECT_EQ(list->FastIndexOf(removed), -1);
    EXPECT_EQ(list->FastIndexOf(third), 1);
    // Extract hands ownership to the caller. taken keeps the row alive for the checks that follow,
    // although the list no longer knows it.
    std::unique_ptr<TCustomVskxObject> taken = list->Extract(third);
    ASSERT_TRUE(taken);
    TTestRow *stale = third;
    // Takes the pointer by reference and sets it to null because the row is not in the list. A
    // copy is used, so third itself is unchanged.
    list->FastSetInValidObjectToNil(stale);
    EXPECT_EQ(stale, nullptr);
    // Removing something that is not in the list returns -1 and leaves the remaining three rows
    // alone.
    EXPECT_EQ(list->Remove(taken.get()), -1);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->ObjectByIndex(3), nullptr);
    EXPECT_EQ(list->ObjectByIndex(-1), nullptr);
}

TEST_F(Objects, ItemFromObjectIdChecksTheClass) {
    auto list = NewList<TTestRowList>(&root);
    auto owner = NewObject<TTestOwner>(&root);
    TTestRow *item = list->AddNew();
    EXPECT_EQ(list->ItemFromObjectId(item->ObjectID()), item);
    // A row elsewhere is found, but it is no item here.
    EXPECT_EQ(list->ItemFromObjectId(owner->Row().ObjectID()), &owner->Row());
    EXPECT_EQ(list->IndexFromObjectId(owner->Row().ObjectID()), -1);
    EXPECT_EQ(list->ItemFromObjectId(987654), nullptr);
    // The id exists but belongs to an owner, not to a row. This raises, whereas an unknown id just
    // gives null.
    EXPECT_THROW_MSG(list->ItemFromObjectId(owner->ObjectID()), EjxException,
                     JxMessage(QStringLiteral("TCustomVskxObjectList.ItemFromObjectId"),
                               QStringLiteral("Ungültiges Objekt zur ID")));
}

TEST_F(Objects, ErrorReportOrder) {
    auto owner = NewObject<TTestOwner>(&root);
    EXPECT_FALSE(owner->HasErrorInfo());
    // The errors are set in reverse, items first and the object's own last, so the expected order
    // cannot come from the order of setting. The second row has no error and adds no line.
    owner->Rows().AddNew()->Error = QStringLiteral("item 1");
    owner->Rows().AddNew();
    owner->Rows().AddNew()->Error = QStringLiteral("item 3");
    owner->Row().Error = QStringLiteral("part");
    owner->Error = QStringLiteral("own");
    QStringList texts{QStringLiteral("old")};
    // The object's report replaces what was in texts, so "old" disappears. The list's report
    // further down appends, and "kept" stays in front.
    EXPECT_TRUE(owner->HasErrorInfo(texts));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("own"), QStringLiteral("part"), QStringLiteral("item 1"),
                                  QStringLiteral("item 3")}));
    EXPECT_EQ(owner->ErrorInfoAsStringArray(), texts);
    QStringList listTexts{QStringLiteral("kept")};
    EXPECT_TRUE(owner->Rows().HasErrorInfo(listTexts));
    EXPECT_EQ(listTexts, (QStringList{QStringLiteral("kept"), QStringLiteral("item 1"), QStringLiteral("item 3")}));
}

TEST_F(Objects, ListLoadEmptiesFirstAndGivesNewIds) {
    auto source = NewList<TTestRowList>(&root);
    source->AddNew()->Name = QStringLiteral("a");
    source->AddNew()->Name = QStringLiteral("b");
    auto target = NewList<TTestRowList>(&root);
    target->AddNew()->Name = QStringLiteral("old");
    target->LoadFromXMLStream(source->SaveToXmlBytes());
    ASSERT_EQ(target->Count(), 2);
    EXPECT_EQ(target->Items(1)->Name, QStringLiteral("b"));
    EXPECT_NE(target->Items(0)->ObjectID(), source->Items(0)->ObjectID());
    // Read as a document of its own, a list takes its items wherever they stand.
    target->LoadFromXMLStream("<X><TR><NAME>c</NAME></TR></X><tr/>");
    ASSERT_EQ(target->Count(), 2);
    EXPECT_EQ(target->Items(0)->Name, QStringLiteral("c"));
    // Copies item by item.
    target->AddObjectsFromVsk6ObjectList(*target);
    EXPECT_EQ(target->Count(), 4);
    EXPECT_EQ(target->Items(2)->Name, QStringLiteral("c"));
}

TEST_F(Objects, ListFilesAndZipMembers) {
    QTemporaryDir dir;
    auto list = NewList<TTestRowList>(&root);
    list->AddNew()->Name = QStringLiteral("Datei");
    const QString file = dir.filePath(QStringLiteral("rows.xml"));
    list->SaveToXMLFile(file);
    auto copy = NewList<TTestRowList>(&root);
    copy->LoadFromXMLFile(file);
    ASSERT_EQ(copy->Count(), 1);
    EXPECT_EQ(copy->Items(0)->Name, QStringLiteral("Datei"));
    // The missing file raises before the list is emptied, so the row loaded earlier is still
    // there.
    EXPECT_THROW(copy->LoadFromXMLFile(dir.filePath(QStringLiteral("missing.xml"))), EInOutError);
    EXPECT_EQ(copy->Count(), 1);

    // A save that cannot write raises (the file is replaced only by a complete new one).
    list->AddNew();
    // The target path is a directory, so no file can take its place.
    EXPECT_THROW(list->SaveToXMLFile(dir.path()), EInOutError);
    // a full disk keeps the previous file
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_TRUE(ErrorUnderSizeLimit(0, [&] { list->SaveToXMLFile(file); }).contains(file));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);

    const QString zip = dir.filePath(QStringLiteral("rows.zip"));
    list->SaveToXMLZIPFile(zip, QStringLiteral("rows.xml"));
    // Member names are matched without case: loading "rows.xml" still works after this second
    // save.
    list->SaveToXMLZIPFile(zip, QStringLiteral("ROWS.XML")); // replaces the member
    EXPECT_TRUE(copy->LoadFromXMLZIPFile(zip, QStringLiteral("rows.xml")));
    EXPECT_EQ(copy->Count(), 2);
    // An absent member is reported by false and not by an exception, and the rows already loaded
    // remain.
    EXPECT_FALSE(copy->LoadFromXMLZIPFile(zip, QStringLiteral("other.xml")));
    EXPECT_EQ(copy->Count(), 2);
}

TEST_F(Objects, BoolAttributeStr) {
    // With the second argument true the answer is spelled out as "Ja" or "Nein" and the given text
    // is ignored. With false, a true value yields the given text and a false value an empty
    // string.
    EXPECT_EQ(BoolAttributeStr(true, true, QStringLiteral("L")), QStringLiteral("Ja"));
    EXPECT_EQ(BoolAttributeStr(false, true, QStringLiteral("L")), QStringLiteral("Nein"));
    EXPECT_EQ(BoolAttributeStr(true, false, QStringLiteral("L")), QStringLiteral("L"));
    EXPECT_EQ(BoolAttributeStr(false, false, QStringLiteral("L")), QString());
}

} // namespace
