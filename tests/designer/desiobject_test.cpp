/*
 * Tests the designer's object list with an entry class that adds one integer to the base record
 * and a list that makes such entries from plain integers. Records leave through WrittenList and
 * return through ReadListInto. The entry class must be registered first, because reading finds it
 * by the name in the record. The remaining tests cover a record with an unknown class name and
 * moves to positions outside the list.
 */
#include "designer/desiobject.h"

#include "designer_testutil.h"

#include "Pmx/classregistry.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <gtest/gtest.h>

namespace {

class TTestDesiEntry : public TCustomVsk6DesiObject {
    JX_CLASS(TTestDesiEntry, TCustomVsk6DesiObject)
public:
    int Value = 0;
    void ReadData(TReader &Reader) override {
        TCustomVsk6DesiObject::ReadData(Reader);
        // Read after the base part, in the order WriteData writes them.
        Value = Reader.ReadInteger();
    }
    void WriteData(TWriter &Writer) override {
        TCustomVsk6DesiObject::WriteData(Writer);
        Writer.WriteInteger(Value);
    }
};

class TTestDesiList : public TCustomVsk6DesiObjectList {
    JX_CLASS(TTestDesiList, TCustomVsk6DesiObjectList)
public:
    TTestDesiEntry *Add(int aValue) {
        auto entry = std::make_unique<TTestDesiEntry>();
        entry->Value = aValue;
        // The list owns the entry from here; callers get a borrowed pointer.
        return static_cast<TTestDesiEntry *>(AddItem(std::move(entry)));
    }
    int ValueAt(int aIndex) const { return static_cast<TTestDesiEntry *>(Item(aIndex))->Value; }
};

} // namespace

TEST(DesiObjectList, RecordRoundTripsInOrder) {
    RegisterClasses<TTestDesiEntry>();
    TTestDesiList list;
    for (int v : {5, 7, 9}) list.Add(v);
    TTestDesiList read;
    ReadListInto(read, WrittenList(list));
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.ValueAt(0), 5);
    EXPECT_EQ(read.ValueAt(2), 9);
    EXPECT_EQ(WrittenList(read), WrittenList(list));
}

TEST(DesiObjectList, UnregisteredEntryWarnsAndKeepsThePreviousEntries) {
    RegisterClasses<TTestDesiEntry>();
    TTestDesiList source;
    source.Add(1);
    QByteArray bytes = WrittenList(source);
    // The false name has 14 characters like the real one, so the lengths in the record still fit.
    bytes.replace("TTestDesiEntry", "TTestDesiEntrX");
    TTestDesiList list;
    list.Add(42);
    TjxRecordingNotifier notifier;
    TjxNotifierScope scope(notifier);
    EXPECT_THROW(ReadListInto(list, bytes), EReadError);
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_TRUE(notifier.Messages()[0].Text.startsWith(QStringLiteral("TTestDesiEntrX wurde nicht registriert.")));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ValueAt(0), 42);
}

TEST(DesiObjectList, MoveItemClampsToTheList) {
    TTestDesiList list;
    TTestDesiEntry *second = nullptr;
    for (int v : {1, 2, 3}) {
        TTestDesiEntry *e = list.Add(v);
        if (v == 2) second = e;
    }
    // With three entries, 5 becomes index 2 and -9 becomes index 0; an entry from outside the list
    // moves nothing.
    list.MoveItem(second, 5);
    EXPECT_EQ(list.ValueAt(2), 2);
    list.MoveItem(second, -9);
    EXPECT_EQ(list.ValueAt(0), 2);
    TTestDesiEntry stranger;
    list.MoveItem(&stranger, 1);
    EXPECT_EQ(list.ValueAt(0), 2);
}
