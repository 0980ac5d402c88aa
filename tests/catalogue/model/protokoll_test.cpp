// The change log: entries, their defaults, their XML and the change mark.
#include "testobjects.h"

namespace {

// The constructor installs the handler before a test body runs, so a notification from root with
// another sender or another type than nftDatachanged fails the running test.
class ChangeLog : public ::testing::Test {
protected:
    ChangeLog() {
        root.SetOnVsk6Notify([this](Tvsk6Dataobject *sender, Tvsk6NotifyType type) {
            EXPECT_EQ(sender, &root);
            EXPECT_EQ(type, nftDatachanged);
            ++notified;
        });
    }

    // Declared before root, so it is constructed first and destroyed last.
    TestClock clock;
    Tvsk6Dataobject root;
    int notified = 0;
};

TEST_F(ChangeLog, AddingMarksTheCatalogueChanged) {
    EXPECT_FALSE(root.DataChanged());
    // The empty user and the date 0 are replaced by defaults, here "Der Benutzer" and TestNow().
    Tvsk6DataProtokoll *entry = root.ProtokollListe().AddProtokoll(5, QStringLiteral("Text"), QString(), 0);
    EXPECT_TRUE(root.DataChanged());
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(entry->ObjectID(), 0); // entries have no id of their own
    EXPECT_EQ(entry->ItemObjectId(), 5);
    EXPECT_EQ(entry->Beschreibung(), QStringLiteral("Text"));
    EXPECT_EQ(entry->Benutzer(), QStringLiteral("Der Benutzer"));
    EXPECT_EQ(entry->Datum(), TestNow());
    const TDateTime when = EncodeDate(2001, 2, 3);
    // A given user and date are kept. Indexes start at 0, and one past the end yields nullptr
    // instead of an exception.
    entry = root.ProtokollListe().AddProtokoll(6, QString(), QStringLiteral("Anna"), when);
    EXPECT_EQ(entry->Benutzer(), QStringLiteral("Anna"));
    EXPECT_EQ(entry->Datum(), when);
    EXPECT_EQ(root.ProtokollListe().ProtokollByIndex(1), entry);
    EXPECT_EQ(root.ProtokollListe().ProtokollByIndex(2), nullptr);
}

TEST_F(ChangeLog, EntryTextOfAnObject) {
    auto row = NewObject<TTestRow>(&root);
    // The prefix "TR zugefügt: " already ends in a space and another precedes the extra text,
    // hence the two spaces in the expected string.
    Tvsk6DataProtokoll *entry = row->AddProtokoll(protNeu, QStringLiteral("mehr"));
    EXPECT_EQ(entry->ItemObjectId(), row->ObjectID());
    EXPECT_EQ(entry->Beschreibung(), QStringLiteral("TR zugefügt:  mehr"));
    // For protAendern the passed text takes the place of the object name "TR" and is not appended.
    EXPECT_EQ(row->ProtokollText(protAendern, QStringLiteral("Glas")), QStringLiteral("Glas geändert: "));
    EXPECT_EQ(row->ProtokollText(ProtLoeschen, QString()), QStringLiteral("TR gelöscht: "));
    EXPECT_EQ(row->ProtokollText(protNeutral, QString()), QStringLiteral("TR: "));
    EXPECT_EQ(root.Bezeichnungsvorgaben().ProtokollText(protNeu, QString()),
              QStringLiteral("Bezeichnungsvorgaben zugefügt: "));
    // An object created with null pointers has no catalogue to log to, so AddProtokoll throws.
    auto freeStanding = TCustomVskxObject::Create<TTestRow>(nullptr, nullptr, false);
    EXPECT_THROW(freeStanding->AddProtokoll(protNeu, QString()), EjxArgumentNilException);
}

TEST_F(ChangeLog, XmlOfEntries) {
    // 5 * 2^33 = 42949672960 does not fit in 32 bits, so a narrowing on the way out or back in
    // would change the id.
    const qint64 big = qint64(5) << 33;
    root.ProtokollListe().AddProtokoll(big, QStringLiteral("a<b"), QStringLiteral("U"),
                                       EncodeDate(2024, 3, 4) + EncodeTime(5, 6, 7, 0));
    // Without arguments no defaults are filled in: the XML below has an empty D element and
    // neither B nor U.
    Tvsk6DataProtokoll *bare = root.ProtokollListe().AddProtokoll();
    EXPECT_EQ(bare->Benutzer(), QString());
    const QByteArray xml = root.ProtokollListe().SaveToXmlBytes();
    EXPECT_EQ(Latin1(xml), QStringLiteral("<PROT>"
                                          "<PE><ED>202401151230</ED><OID>0</OID><O>42949672960</O>"
                                          "<D>20240304050607</D><B>a&lt;b</B><U>U</U></PE>"
                                          "<PE><ED>202401151230</ED><OID>0</OID><O>0</O><D></D></PE>"
                                          "</PROT>"));

    // A catalogue load with entries leaves the catalogue unchanged.
    Tvsk6Dataobject other;
    int otherNotified = 0;
    other.SetOnVsk6Notify([&](Tvsk6Dataobject *, Tvsk6NotifyType) { ++otherNotified; });
    {
        // The scope object lives only in this block, so the checks after it see the state once
        // loading has ended.
        Tvsk6Dataobject::TLoadingScope loading(other);
        other.ProtokollListe().LoadFromXMLStream(xml);
    }
    EXPECT_FALSE(other.DataChanged());
    EXPECT_EQ(otherNotified, 2); // once per entry while reading
    ASSERT_EQ(other.ProtokollListe().Count(), 2);
    const Tvsk6DataProtokoll *read = other.ProtokollListe().ProtokollByIndex(0);
    EXPECT_EQ(read->ItemObjectId(), big);
    EXPECT_EQ(read->ObjectID(), 0);
    EXPECT_EQ(read->Beschreibung(), QStringLiteral("a<b"));
    EXPECT_EQ(read->Datum(), EncodeDate(2024, 3, 4) + EncodeTime(5, 6, 7, 0));
    EXPECT_EQ(other.ProtokollListe().SaveToXmlBytes(), xml);
}

TEST_F(ChangeLog, LenientReadingOfEntries) {
    Tvsk6DataProtokollliste &list = root.ProtokollListe();
    // An unreadable number becomes 0, eight digits are a date at midnight, the too short "2024"
    // gives date 0, and lower-case tags are read like upper-case ones.
    list.LoadFromXMLStream("<PROT><PE><O>x</O><D>20240304</D></PE><pe><d>2024</d></pe></PROT>");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ProtokollByIndex(0)->ItemObjectId(), 0);
    EXPECT_EQ(list.ProtokollByIndex(0)->Datum(), EncodeDate(2024, 3, 4));
    EXPECT_EQ(list.ProtokollByIndex(1)->Datum(), 0);
}

} // namespace
