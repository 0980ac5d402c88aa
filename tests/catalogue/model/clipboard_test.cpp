// Catalogue objects and lists on the clipboard (the desktop's), one private
// format per class.
#include "testobjects.h"

#include "foundation/clipboard.h"
#include "support/testdesktop.h"

namespace {

// Checks copying and pasting of single objects and lists through the test desktop's clipboard. A
// save puts the object's XML under a format name built from its class, and a load looks for that
// same name, so a paste works only between objects of one class. The pasted object keeps its own
// id while the rows below it get new ones. Each test gets a fresh desktop and root, and the root
// is destroyed before the desktop and clock.
class Clipboard : public ::testing::Test {
protected:
    TestClock clock;
    TTestDesktop desktop;
    Tvsk6Dataobject root;
};

TEST_F(Clipboard, FormatNamesCarryTheClassName) {
    auto row = NewObject<TTestRow>(&root);
    auto list = NewList<TTestRowList>(&root);
    EXPECT_EQ(row->ClipboardFormatName(), QStringLiteral("Vsk6ObjectClipBrdTTestRow"));
    EXPECT_EQ(list->ClipboardFormatName(), QStringLiteral("Vsk6ObjectListClipBrdTTestRowList"));
    EXPECT_EQ(root.ProtokollListe().ClipboardFormatName(), QStringLiteral("Vsk6ObjectListClipBrdTvsk6DataProtokollliste"));
}

TEST_F(Clipboard, PasteCopiesValuesAndKeepsTheOwnId) {
    auto source = NewObject<TTestOwner>(&root);
    source->Title = QStringLiteral("kopiert");
    source->Rows().AddNew()->Name = QStringLiteral("r");
    source->SaveToClipboard();
    ASSERT_NE(desktop.ClipboardData(), nullptr);
    EXPECT_EQ(desktop.ClipboardData()->data(source->ClipboardFormatName()), source->SaveToXmlBytes());

    auto target = NewObject<TTestOwner>(&root);
    // Read before the paste, because the XML comes from an object with another id that could
    // overwrite it.
    const qint64 ownId = target->ObjectID();
    EXPECT_TRUE(target->LoadFromClipboard());
    EXPECT_EQ(target->ObjectID(), ownId);
    EXPECT_EQ(target->Title, QStringLiteral("kopiert"));
    ASSERT_EQ(target->Rows().Count(), 1);
    EXPECT_NE(target->Rows().Items(0)->ObjectID(), source->Rows().Items(0)->ObjectID());

    // Data of another class is refused and changes nothing.
    auto other = NewObject<TTestRow>(&root);
    other->Name = QStringLiteral("bleibt");
    // The clipboard still holds the TTestOwner block, which does not match this row's format name.
    EXPECT_FALSE(other->LoadFromClipboard());
    EXPECT_EQ(other->Name, QStringLiteral("bleibt"));

    // Without a clipboard there is nothing to paste, and copying says so.
    desktop.Clipboard = false;
    EXPECT_FALSE(target->LoadFromClipboard());
    EXPECT_THROW(source->SaveToClipboard(), Exception);
}

TEST_F(Clipboard, ListPasteEmptiesTheTargetAndGivesNewIds) {
    auto source = NewList<TTestRowList>(&root);
    source->AddNew()->Name = QStringLiteral("a");
    source->AddNew()->Name = QStringLiteral("b");
    source->SaveToClipboard();
    auto target = NewList<TTestRowList>(&root);
    // This row shows that a paste replaces: appending would give 3 rows, not 2.
    target->AddNew()->Name = QStringLiteral("alt");
    EXPECT_TRUE(target->LoadFromClipboard());
    ASSERT_EQ(target->Count(), 2);
    EXPECT_EQ(target->Items(0)->Name, QStringLiteral("a"));
    EXPECT_NE(target->Items(0)->ObjectID(), source->Items(0)->ObjectID());
    EXPECT_NE(target->Items(1)->ObjectID(), source->Items(1)->ObjectID());
    EXPECT_FALSE(root.ProtokollListe().LoadFromClipboard());
}

TEST_F(Clipboard, TheBytesAfterTheXmlEndTheText) {
    auto row = NewObject<TTestRow>(&root);
    QByteArray block = "<TR><NAME>x</NAME></TR>";
    // The 23 bytes of XML are followed by 64 zero bytes and an unclosed tag, which would break the
    // parse if it were read as text.
    block.append(QByteArray(64, '\0'));
    block.append("<garbage");
    BytesToClipboard(row->ClipboardFormatName(), block);
    EXPECT_TRUE(row->LoadFromClipboard());
    EXPECT_EQ(row->Name, QStringLiteral("x"));
}

} // namespace
