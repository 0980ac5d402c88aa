// The drawing container: names, z-order, hit tests, layers, the container
// record and its older versions, and loading damaged bytes.

#include "pmxtestitems.h"

#include "foundation/debuglog.h"
#include "foundation/exceptions.h"
#include "support/filesizelimit.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
// Writes no items, for records where just the container's own fields matter.
auto NoItems = [](TWriter &) {};
} // namespace

class ContainerTest : public PmxTest {
protected:
    // A page with anchored items of two kinds.
    void Fill(TPmxContainer &c) {
        c.SetContainerName(QStringLiteral("Seite 1"));
        c.SetContainerId(3);
        c.SetContainerGUID(QStringLiteral("202401021530450001234"));
        c.SetDrawDrawWidth(21.0);
        c.SetDrawDrawHeight(29.7);
        c.SetFreiDefDaten(2, QStringLiteral("zwei"));
        TPmxDrawItem *a = Add(c, QStringLiteral("Rahmen"), 1, 1, 5, 3);
        auto *t = Add<TPmxTestText>(c, QStringLiteral("Text"), 0, 0, 2, 0.5);
        t->Text = QStringLiteral("Preis 12,50 €");
        // Frame and text give numbers used again later: the text is 0.5 high and centred on a
        // frame from 1 to 4, so its centre is at 2.5 and its top at 2.25.
        t->Left().CreateDrawItemConnection(a->Uid(), stLeft, 0.2);
        t->VerticalCenter().CreateDrawItemConnection(a->Uid(), stVerticalCenterBetweenTopBottom, 0);
        t->SetLayerNr(5);
    }
};

TEST_F(ContainerTest, EmptyRecordBytes) {
    TPmxContainer c;
    c.SetContainerGUID(QStringLiteral("G"));
    c.SetDrawDrawWidth(21.0);
    // The layout is spelt out here rather than checked by loading it again: a change made to
    // reading and writing alike would pass a round trip but break existing files.
    QByteArray expected = Hex("06 11") + QByteArray("PMXContainerBegin") + Hex("01 06 12") +
                          QByteArray("PMXContainerBegin2") + Hex("02 05 12 00 00 00 00 02 00 06 01 47 06 0F") +
                          QByteArray("PMXContainerEnd") + Hex("00 05 00 00 00 00 00 00 00 A8 03 40 05") +
                          QByteArray(10, '\0');
    for (int i = 0; i < 10; ++i) expected += Hex("12 00 00 00 00");
    EXPECT_EQ(Save(c), expected);
    EXPECT_EQ(c.TempContainerSize(), expected.size());
}

TEST_F(ContainerTest, RecordRoundTripsByteForByte) {
    TPmxContainer c;
    Fill(c);
    const QByteArray saved = Save(c);
    TPmxContainer d;
    ASSERT_EQ(Load(d, saved), 1);
    EXPECT_EQ(d.ContainerName(), QStringLiteral("Seite 1"));
    EXPECT_EQ(d.ContainerId(), 3);
    EXPECT_EQ(d.ContainerGUID(), QStringLiteral("202401021530450001234"));
    // Compared exactly on purpose: the stored form must give back the very same double.
    EXPECT_EQ(d.DrawDrawHeight(), 29.7);
    EXPECT_EQ(d.FreiDefDaten(2), QStringLiteral("zwei"));
    ASSERT_EQ(d.DrawItemCount(), 2);
    EXPECT_EQ(d.DrawItemByIndex(1)->ClassName(), QStringLiteral("TPmxTestText"));
    // The 19 bytes are the text PMXContainerBegin with its 17 letters and the two bytes in front
    // of it. After a save, the size counts them as well.
    EXPECT_EQ(d.TempContainerSize(), saved.size() - 19);  // less the marker the caller read
    // Writing the loaded page again must give the same bytes, which also covers fields not
    // compared one by one, such as the anchors and the layer.
    EXPECT_EQ(Save(d), saved);
    EXPECT_EQ(d.TempContainerSize(), saved.size());
    // After loading, the anchored text follows its frame.
    d.DrawItemByName(QStringLiteral("Rahmen"))->Top().SetSimpleValue(5);
    // The frame now runs from 5 to 8 with its centre at 6.5, and the text starts half its height
    // above that: 6.5 - 0.25 = 6.25.
    EXPECT_DOUBLE_EQ(d.DrawItemByName(QStringLiteral("Text"))->Top().SimpleValue(), 6.25);
}

TEST_F(ContainerTest, OlderContainerVersions) {
    for (int version = 1; version <= 5; ++version) {
        SCOPED_TRACE(version);
        TPmxContainer c;
        // These values are set before loading to show what a record leaves alone. The width is
        // read from version 2 on, the id from 3 and the free texts from 4; older records keep what
        // the container had.
        c.SetContainerId(7);
        c.SetDrawDrawWidth(10);
        c.SetFreiDefDaten(1, QStringLiteral("alt"));
        c.SetContainerGUID(QStringLiteral("ALT"));
        ASSERT_EQ(Load(c, ContainerRecord(version, NoItems)), 1);
        EXPECT_EQ(c.ContainerName(), QStringLiteral("Seite"));
        EXPECT_EQ(c.ContainerId(), version >= 3 ? 42 : 7);
        // The GUID is the exception: a record without one does not keep the old GUID, the
        // container gets a new one.
        if (version >= 5)
            EXPECT_EQ(c.ContainerGUID(), QStringLiteral("GUID-5"));
        else
            EXPECT_TRUE(c.ContainerGUID() != QStringLiteral("ALT") && c.ContainerGUID().size() >= 21);
        EXPECT_EQ(c.DrawDrawWidth(), version >= 2 ? 21.0 : 10.0);
        EXPECT_EQ(c.FreiDefDaten(1), version >= 4 ? QStringLiteral("frei1") : QStringLiteral("alt"));
    }
}

TEST_F(ContainerTest, GuidText) {
    // the year it was made in (a new year may begin meanwhile)
    const int before = QDate::currentDate().year();
    const QString guid = TPmxContainer::CreateGuid();
    const int after = QDate::currentDate().year();
    // yyyymmddhh, seconds without leading zero, nn, zzz, six random digits
    EXPECT_GE(guid.size(), 22);
    EXPECT_LE(guid.size(), 23);
    EXPECT_TRUE(guid.left(4).toInt() == before || guid.left(4).toInt() == after) << guid.toStdString();
    bool ok = false;
    guid.right(6).toInt(&ok);
    EXPECT_TRUE(ok);
}

TEST_F(ContainerTest, DuplicateStoredNamesBecomeUnique) {
    // Items outside a container may share a name, so the record can hold Text three times. Loading
    // has to tell them apart, in the order of the record.
    const QByteArray bytes = ContainerRecord(5, [](TWriter &w) {
        for (int i = 0; i < 3; ++i) {
            TPmxTestShape item;
            item.SetName(QStringLiteral("Text"));
            item.WriteData(w);
        }
    });
    TPmxContainer c;
    ASSERT_EQ(Load(c, bytes), 1);
    TStringList names;
    c.ItemNamesToStrings(names, false);
    EXPECT_EQ(names.ToStringList(), QStringList({QStringLiteral("Text"), QStringLiteral("Text1"), QStringLiteral("Text2")}));
}

TEST_F(ContainerTest, FreeNamesAndRenaming) {
    TPmxContainer c;
    Add(c, QStringLiteral("Text"));
    Add(c, QStringLiteral("Text1"));
    Add(c, QStringLiteral("Text3"));
    // The lowest free number is used, so the gap between Text1 and Text3 is filled first.
    EXPECT_EQ(c.GetNextFreeDrawItemName(QStringLiteral("Text")), QStringLiteral("Text2"));
    EXPECT_EQ(Add(c, QStringLiteral("Text"))->Name(), QStringLiteral("Text2"));
    // Text2 has just been given away and Text3 exists, so the next free name is Text4.
    EXPECT_EQ(Add(c, QStringLiteral("Text"))->Name(), QStringLiteral("Text4"));
    c.DeleteDrawItem(QStringLiteral("Text1"));
    // A deleted item releases its name, and the number is handed out again.
    EXPECT_EQ(c.GetNextFreeDrawItemName(QStringLiteral("Text")), QStringLiteral("Text1"));

    TPmxContainer lower;
    Add(lower, QStringLiteral("text"));
    // Names that differ in case count as different, so text does not block Text.
    EXPECT_EQ(lower.GetNextFreeDrawItemName(QStringLiteral("Text")), QStringLiteral("Text"));

    Add(c, QStringLiteral("Bild"));
    // A change of case alone is not carried out as a renaming: the result is empty, and the item
    // is still found as Text.
    EXPECT_EQ(c.ChangeDrawItemName(QStringLiteral("Text"), QStringLiteral("TEXT")), QString());
    EXPECT_NE(c.DrawItemByName(QStringLiteral("Text")), nullptr);
    // The wanted name is taken, so a number is added. The result is the name the item really
    // received, and callers have to go on with that one.
    EXPECT_EQ(c.ChangeDrawItemName(QStringLiteral("Text"), QStringLiteral("Bild")), QStringLiteral("Bild1"));
    EXPECT_EQ(c.DrawItemByName(QStringLiteral("Text")), nullptr);
    // An unknown item gives an empty result too, so an empty text means that nothing was renamed.
    EXPECT_EQ(c.ChangeDrawItemName(QStringLiteral("Fehlt"), QStringLiteral("X")), QString());
    // The lookup by uid and the one by name must agree after the renaming.
    EXPECT_EQ(c.DrawItemIdFromName(QStringLiteral("Bild1")), c.DrawItemByName(QStringLiteral("Bild1"))->Uid());
    EXPECT_EQ(c.DrawItemNameFromId(c.DrawItemIdFromName(QStringLiteral("Bild1"))), QStringLiteral("Bild1"));
}

TEST_F(ContainerTest, ZOrderPrefersTheExactName) {
    TPmxContainer c;
    // Two names that differ only in case, with the lower-case one first: a lookup that ignored
    // case at once would pick the wrong item.
    Add(c, QStringLiteral("text"));
    Add(c, QStringLiteral("Mitte"));
    Add(c, QStringLiteral("Text"));
    // Lists the names from the backmost item to the frontmost.
    auto order = [&c] {
        TStringList names;
        c.ItemNamesToStrings(names, false);
        return names.ToStringList().join(QLatin1Char(','));
    };
    c.DrawItemToBackMost(QStringLiteral("Text"));
    EXPECT_EQ(order(), QStringLiteral("Text,text,Mitte"));
    // TEXT matches both; Text stands first in the list at this moment, so that is the one moved to
    // the end.
    c.DrawItemToFrontMost(QStringLiteral("TEXT"));  // no exact match: first without regard to case
    EXPECT_EQ(order(), QStringLiteral("text,Mitte,Text"));
    // Text is already in front, text already at the back, and Fehlt does not exist. None of these
    // calls may change the order, wrap around or fail.
    c.DrawItemToFrontStep(QStringLiteral("Text"));
    c.DrawItemToBackStep(QStringLiteral("text"));
    c.DrawItemToBackStep(QStringLiteral("Fehlt"));
    EXPECT_EQ(order(), QStringLiteral("text,Mitte,Text"));
    // One step swaps the item with its neighbour, here Mitte.
    c.DrawItemToFrontStep(QStringLiteral("text"));
    EXPECT_EQ(order(), QStringLiteral("Mitte,text,Text"));
    EXPECT_EQ(c.DrawitemSortPosition(QStringLiteral("Text")), 2);
    EXPECT_EQ(c.DrawitemSortPosition(QStringLiteral("mitte")), 0);

    // The item leaves the container without being destroyed, and the caller owns it from here on.
    std::unique_ptr<TPmxDrawItem> taken = c.DeleteDrawItemNoDestroy(QStringLiteral("Text"));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->Name(), QStringLiteral("Text"));
    // The other spelling must still be found after the removal.
    EXPECT_EQ(c.DrawItemByName(QStringLiteral("text"))->Name(), QStringLiteral("text"));
    EXPECT_EQ(c.DrawItemCount(), 2);
    TStringList sorted;
    c.ItemNamesToStrings(sorted, true);
    EXPECT_EQ(sorted.ToStringList(), QStringList({QStringLiteral("Mitte"), QStringLiteral("text")}));
    // Two items are left, so the valid indexes are 0 and 1.
    EXPECT_THROW(c.DrawItemByIndex(2), EjxArgumentOutOfRangeException);
}

TEST_F(ContainerTest, HitTestsLayersAndHiddenItems) {
    TPmxContainer c;
    TPmxDrawItem *back = Add(c, QStringLiteral("Hinten"), 1, 1, 2, 2);
    TPmxDrawItem *front = Add(c, QStringLiteral("Vorn"), 2, 2, 2, 2);
    // Hinten covers 1 to 3 and Vorn 2 to 4, so both contain this point. The edges belong to an
    // item: 3 is the far edge of Hinten, and the next line hits its near corner.
    EXPECT_EQ(c.DrawItemAtPos(3, 3, true, true), front);
    EXPECT_EQ(c.DrawItemAtPos(1, 1, true, true), back);
    // The hits are listed from front to back, the reverse of the stored order.
    EXPECT_EQ(c.DrawItemsAtPos(3, 3, true, true), (QList<TPmxDrawItem *>{front, back}));
    front->SetLayerNr(9);
    c.SetEnabledLayer(9, false);
    // The third argument decides whether layers count: with it Vorn is passed over because layer 9
    // is off, without it Vorn is hit again.
    EXPECT_EQ(c.DrawItemAtPos(3, 3, true, false), back);
    EXPECT_EQ(c.DrawItemAtPos(3, 3, false, false), front);
    c.AusgeblendeteItems().Add(QStringLiteral("HINTEN"));
    EXPECT_TRUE(c.ItemIstAusgeblendet(back));
    // Vorn is out because of its layer and Hinten because its name is hidden, so nothing is left
    // at this point.
    EXPECT_EQ(c.DrawItemAtPos(3, 3, true, true), nullptr);
    // A number beyond the layers reads as switched off and raises no error.
    EXPECT_FALSE(c.EnabledLayer(256));

    // Of two names that differ only in case, a hidden name hides the exact one;
    // a name that is no item's exactly hides every item it matches.
    {
        TPmxContainer h;
        TPmxDrawItem *upper = Add(h, QStringLiteral("Text"));
        TPmxDrawItem *lower = Add(h, QStringLiteral("text"));
        h.AusgeblendeteItems().Add(QStringLiteral("text"));
        EXPECT_TRUE(h.ItemIstAusgeblendet(lower));
        EXPECT_FALSE(h.ItemIstAusgeblendet(upper));
        h.AusgeblendeteItems().Clear();
        h.AusgeblendeteItems().Add(QStringLiteral("TEXT"));
        EXPECT_TRUE(h.ItemIstAusgeblendet(lower));
        EXPECT_TRUE(h.ItemIstAusgeblendet(upper));
    }
    TPmxContainer other;
    // The layer switches alone are taken over; layer 8 shows that the others stay on.
    other.AssignLayer(c);
    EXPECT_FALSE(other.EnabledLayer(9));
    EXPECT_TRUE(other.EnabledLayer(8));

    // A negative width and height span the area backwards, from 5 down to 3. It reaches both
    // items, and they come in stored order, unlike the hits at a point.
    EXPECT_EQ(c.GetItemNamesImBereich(5, 5, -2, -2, false, false), (QList<TPmxDrawItem *>{back, front}));
    // The area from 3.5 to 3.6 lies wholly inside Vorn, but lying inside an item does not select
    // it.
    EXPECT_EQ(c.GetItemNamesImBereich(3.5, 3.5, 0.1, 0.1, false, false), QList<TPmxDrawItem *>{});

    c.Clear();
    EXPECT_EQ(c.DrawItemCount(), 0);
    EXPECT_TRUE(c.AusgeblendeteItems().IsEmpty());
    // The counter covers the items of all containers. Those of h are gone as well, since h ended
    // with its block.
    EXPECT_EQ(TPmxDrawItem::LiveItemCount(), 0);
}

TEST_F(ContainerTest, PropertiesWithRules) {
    TPmxContainer c, background;
    background.SetDrawDrawWidth(42);
    background.SetDrawDrawHeight(59.4);
    c.SetDrawDrawWidth(21);
    c.SetBackgroundConatiner1(&background);
    // While this is on, the container reports the size of its background, and its own size is left
    // untouched underneath.
    c.SetUseBackgroundcontainerSize(true);
    EXPECT_EQ(c.DrawDrawWidth(), 42);
    c.SetDrawDrawWidth(5);  // ignored
    // The record brings a size of its own, but the background still decides what is reported.
    ASSERT_EQ(Load(c, ContainerRecord(5, NoItems)), 1);
    EXPECT_EQ(c.DrawDrawHeight(), 59.4);
    // The reported size is the one written, so a container without any background reads 42 from
    // these bytes.
    const QByteArray saved = Save(c);
    TPmxContainer d;
    Load(d, saved);
    EXPECT_EQ(d.DrawDrawWidth(), 42);
    c.SetUseBackgroundcontainerSize(false);
    // Back to the container's own width, and the 5 set in between has left no trace.
    EXPECT_EQ(c.DrawDrawWidth(), 21);

    c.SetFreiDefDaten(0, QStringLiteral("x"));
    // 0 and 11 are outside the range of the free texts: writing is ignored and reading gives an
    // empty text. The font replacements behave the same way, with 8 still valid and 9 outside.
    c.SetFreiDefDaten(11, QStringLiteral("x"));
    EXPECT_EQ(c.FreiDefDaten(0), QString());
    EXPECT_EQ(c.FreiDefDaten(11), QString());
    c.SetFontErsatzQuelle(8, QStringLiteral("Arial"));
    c.SetFontErsatzQuelle(9, QStringLiteral("x"));
    EXPECT_EQ(c.FontErsatzQuelle(8), QStringLiteral("Arial"));
    EXPECT_EQ(c.FontErsatzQuelle(9), QString());
    EXPECT_FALSE(c.HilightBackgroundEnabled());
}

TEST_F(ContainerTest, AssignAndCopyItems) {
    TPmxContainer c;
    Fill(c);
    c.SetIsPreview(true);
    c.SetMarkiert(true);
    c.SetEnabledLayer(3, false);
    c.SetFontErsatzErsetzenMit(1, QStringLiteral("Liberation Sans"));
    c.AusgeblendeteItems().Add(QStringLiteral("Text"));
    auto unregistered = std::make_unique<TPmxTestUnregistered>();
    // The container accepts an item of an unregistered class; it is the copying below that cannot
    // take it along, and it does so without an error.
    c.AddDrawItemX(std::move(unregistered), QStringLiteral("Fremd"));

    TPmxContainer d;
    Add(d, QStringLiteral("Alt"));
    // Assign replaces the content, so Alt disappears. The preview flag, layers, font replacements
    // and hidden names come along, while the mark stays behind.
    d.Assign(&c);
    EXPECT_EQ(d.DrawItemCount(), 2);  // the unregistered kind is passed over
    EXPECT_EQ(d.DrawItemByName(QStringLiteral("Alt")), nullptr);
    EXPECT_EQ(d.ContainerName(), QStringLiteral("Seite 1"));
    EXPECT_TRUE(d.IsPreview());
    EXPECT_FALSE(d.Markiert());
    EXPECT_FALSE(d.EnabledLayer(3));
    EXPECT_EQ(d.FontErsatzErsetzenMit(1), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(d.AusgeblendeteItems().Count(), 1);
    // The copies keep the uids and anchors of their sources.
    EXPECT_EQ(d.DrawItemByName(QStringLiteral("Text"))->Left().SourceValueItem(0)->DrawItem(),
              d.DrawItemByName(QStringLiteral("Rahmen")));
    // Assigning a container to itself must not empty it first, because source and target are the
    // same items.
    d.Assign(&d);
    EXPECT_EQ(d.DrawItemCount(), 2);
    TPmxDrawItem item;
    // A draw item is not a container; it is refused just like a null source.
    EXPECT_THROW(d.Assign(&item), EjxException);
    EXPECT_THROW(d.Assign(nullptr), EjxException);
}

TEST_F(ContainerTest, StreamsAndFiles) {
    TPmxContainer c;
    Fill(c);
    QByteArray empty;
    // No bytes at all is a case of its own: the result is 100 and the container is emptied.
    EXPECT_EQ(Load(c, empty), 100);
    EXPECT_EQ(c.DrawItemCount(), 0);

    Fill(c);
    const QByteArray other = Bytes([](TWriter &w) { w.WriteString(QStringLiteral("Etwas anderes")); });
    // A foreign text in place of the marker also returns 1, but the items stay. The 1 alone does
    // not prove that a record was read.
    EXPECT_EQ(Load(c, other), 1);
    EXPECT_EQ(c.DrawItemCount(), 2);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("seite.pmx"));
    c.SaveToFile(file, QStringLiteral("Vorlage"));
    TPmxContainer d;
    QString description;
    EXPECT_EQ(d.LoadFromFile(file, description), 1);
    EXPECT_EQ(description, QStringLiteral("Vorlage"));
    EXPECT_EQ(d.DrawItemCount(), 2);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file holds the description first and the container after it. Here the second text is not
    // the marker.
    f.write(Bytes([](TWriter &w) {
        w.WriteString(QStringLiteral("Beschreibung"));
        w.WriteString(QStringLiteral("kein Container"));
    }));
    f.close();
    // Unlike Load above, the file variant reports this with 0. The description has been read by
    // then and is handed over, while the content is kept.
    EXPECT_EQ(d.LoadFromFile(file, description), 0);
    EXPECT_EQ(description, QStringLiteral("Beschreibung"));
    EXPECT_EQ(d.DrawItemCount(), 2);
    // A missing file fails as a read error, a missing folder on saving as a write error.
    EXPECT_THROW(d.LoadFromFile(dir.filePath(QStringLiteral("fehlt.pmx")), description), EReadError);
    EXPECT_THROW(c.SaveToFile(dir.filePath(QStringLiteral("kein/ordner.pmx")), QString()), EWriteError);

    // On a full disk the previous file stays, and the error says so.
    f.open(QIODevice::ReadOnly);
    const QByteArray before = f.readAll();
    f.close();
    // A size limit of 0 lets no byte be written, which stands in for the full disk.
    const QString message = ErrorUnderSizeLimit(0, [&] { c.SaveToFile(file, QStringLiteral("Vorlage")); });
    EXPECT_TRUE(message.contains(file) && message.contains(QStringLiteral("unverändert"))) << message.toStdString();
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("seite.pmx")});
}

TEST_F(ContainerTest, DamagedBytesLeaveThePreviousContent) {
    TPmxContainer source;
    Fill(source);
    const QByteArray good = Save(source);

    TPmxContainer target;
    Add(target, QStringLiteral("Bleibt"), 1, 2, 3, 4);
    target.SetContainerName(QStringLiteral("Vorher"));
    // The saved bytes serve as the picture of the whole content, so any stored field that a failed
    // load touched would be noticed.
    const QByteArray before = Save(target);
    auto expectUntouched = [&] {
        EXPECT_EQ(Save(target), before);
        EXPECT_EQ(target.DrawItemCount(), 1);
        EXPECT_NE(target.DrawItemByName(QStringLiteral("Bleibt")), nullptr);
        // The loading state has to be ended after an exception as well.
        EXPECT_FALSE(target.IsLoading());
    };

    // The cuts begin at 1 because empty input clears the container by design, and they end one
    // byte before the complete record.
    for (qsizetype length = 1; length < good.size(); ++length) {
        try {
            Load(target, good.left(length));
        } catch (const Exception &) {
        }
        expectUntouched();
        if (HasFailure()) {
            // Stops at the first bad length, because later ones would probably repeat the same
            // failure against a target that has already changed.
            ADD_FAILURE() << "cut at " << length;
            break;
        }
    }

    QByteArray wrongVersion = good;
    // The marker has 18 letters and is followed by one byte for the kind of number, so the version
    // is at offset 19.
    wrongVersion[good.indexOf("PMXContainerBegin2") + 19] = 9;
    EXPECT_THROW_MSG(Load(target, wrongVersion), EjxException,
                     QStringLiteral("\r\n\r\nTPmxContainer.ReadContainerData\r\n\r\nUnbekannte Datensatzversion 9\r\n\r\n"));
    expectUntouched();

    QByteArray wrongItemVersion = good;
    const qsizetype classAt = good.indexOf("TPmxTestShape");
    // The class name has 13 letters and one byte for the kind of number follows, so the version is
    // at offset 14. The check makes sure that the right byte is replaced if the layout changes.
    ASSERT_EQ(wrongItemVersion[classAt + 14], 8);  // the version after the class name
    wrongItemVersion[classAt + 14] = 20;
    EXPECT_THROW(Load(target, wrongItemVersion), EjxException);
    expectUntouched();

    QByteArray unknown = good;
    // The new name also has 13 letters. The length stored in front of it stays right, and the
    // failure comes from the unknown class and not from shifted bytes.
    unknown.replace("TPmxTestShape", "TPmxFremdart1");
    EXPECT_THROW_MSG(Load(target, unknown), EReadError,
                     QStringLiteral("TPmxContainer.ReadContainerData: TPmxFremdart1 wurde nicht registriert."));
    expectUntouched();

    QByteArray notAnItem = good;
    // This class is known to the registry, so the lookup succeeds and the check for a draw item
    // has to catch it. The name again has 13 letters.
    notAnItem.replace("TPmxTestShape", "TPmxContainer");
    EXPECT_THROW_MSG(Load(target, notAnItem), EReadError,
                     QStringLiteral("TPmxContainer.ReadContainerData: TPmxContainer ist kein DrawItem."));
    expectUntouched();

    // Stored values that the solver cannot bring in line (a centre anchored
    // left of a plain near edge) fail while the items are taken over.
    const QByteArray unsolvable = ContainerRecord(5, [](TWriter &w) {
        TPmxTestShape item;
        // A left of 5 with a centre of 3 would need a width of -4. The values are set directly,
        // without solving, so that the contradiction gets into the record.
        item.Left().Set_f_SimpleValueVariable(5);
        item.HorizontalCenter().CreateAddSourceValueItem(3.0);
        item.HorizontalCenter().Set_f_SimpleValueVariable(3);
        item.WriteData(w);
    });
    EXPECT_THROW(Load(target, unsolvable), EjxException);
    expectUntouched();
    // Items created by the failed loads must have been destroyed, whatever the point of failure.
    EXPECT_EQ(TPmxDrawItem::LiveItemCount(), 3);  // source's two and target's one
}

TEST_F(ContainerTest, OldConnectDataAndBrokenAnchorsLoad) {
    const QByteArray bytes = ContainerRecord(5, [](TWriter &w) {
        TPmxTestShape frame;
        frame.SetName(QStringLiteral("Rahmen"));
        // Width and right are set to match a left of 0, since direct setting does not work out one
        // from the other.
        frame.Width().Set_f_SimpleValueVariable(4);
        frame.Right().Set_f_SimpleValueVariable(4);
        frame.WriteData(w);
        TPmxTestShape linked;
        linked.SetName(QStringLiteral("Verbunden"));
        // The older way to connect items: by name, position and distance. Loading turns it into an
        // anchor and empties these fields.
        linked.SetConnectTo(QStringLiteral("Rahmen"));
        linked.SetConnectPosition(CpRight);
        linked.SetConnectDistance(0.3);
        linked.WriteData(w);
        TPmxTestShape dangling;
        dangling.SetName(QStringLiteral("Lose"));
        // The target does not exist, so no anchor can be made; the old fields are emptied all the
        // same, and the log gets an entry.
        dangling.SetConnectTo(QStringLiteral("Gibt es nicht"));
        dangling.SetConnectPosition(CpBottom);
        dangling.WriteData(w);
        TPmxTestShape broken;
        broken.SetName(QStringLiteral("Kaputt"));
        broken.Top().CreateAddSourceValueItem(QStringLiteral("UNBEKANNT"), stBottom);
        broken.WriteData(w);
    });
    TjxDebugLog &log = GlobalDebugLog();
    log.Clear();
    log.SetRecording(true);
    TPmxContainer c;
    // The result is kept and checked after recording has been switched off, because a failing
    // ASSERT leaves the test at once and would leave the log recording.
    const int loaded = Load(c, bytes);
    log.SetRecording(false);
    ASSERT_EQ(loaded, 1);
    ASSERT_EQ(c.DrawItemCount(), 4);
    TPmxDrawItem *linked = c.DrawItemByName(QStringLiteral("Verbunden"));
    EXPECT_TRUE(linked->ConnectTo().isEmpty());
    EXPECT_EQ(linked->ConnectPosition(), CpNone);
    // The right side of the frame at 4 plus the distance of 0.3.
    EXPECT_DOUBLE_EQ(linked->Left().SimpleValue(), 4.3);
    TPmxDrawItem *dangling = c.DrawItemByName(QStringLiteral("Lose"));
    EXPECT_TRUE(dangling->ConnectTo().isEmpty());
    EXPECT_FALSE(dangling->HasAnchor());
    ASSERT_EQ(log.LogCount(), 2);
    EXPECT_TRUE(log.Items(0)->Info().contains(QStringLiteral("\"Gibt es nicht\"")));

    // The anchor to an unknown item is listed and logged as soon as the record is read.
    TPmxDrawItem *broken = c.DrawItemByName(QStringLiteral("Kaputt"));
    // The entries are kept under the uid of the item that carries the anchor, not under that of
    // the missing target. The check comes first because the lines below read the entry without
    // asking.
    ASSERT_TRUE(c.DrawItemUidError().contains(broken->Uid()));
    EXPECT_EQ(c.DrawItemUidError()[broken->Uid()].ParentName, QStringLiteral("Kaputt"));
    EXPECT_EQ(c.DrawItemUidError()[broken->Uid()].TargetDrawItemId, QStringLiteral("UNBEKANNT"));
    EXPECT_TRUE(log.Items(1)->Info().contains(QStringLiteral("\"Kaputt\"")));
    log.Clear();
    // A side whose target is missing gives 0 here instead of raising an error.
    EXPECT_EQ(broken->Top().SimpleValue(), 0.0);

    // While the record is read nothing is solved: the stored value stands.
    const QByteArray stale = ContainerRecord(5, [](TWriter &w) {
        TPmxTestShape item;
        item.Top().CreateAddSourceValueItem(2.0);
        item.Top().Set_f_SimpleValueVariable(0.5);
        item.WriteData(w);
    });
    TPmxContainer s;
    Load(s, stale);
    // The order matters: StoredValue shows the 0.5 as read, and asking for SimpleValue then solves
    // the side to its source of 2.
    EXPECT_EQ(s.DrawItemByIndex(0)->Top().StoredValue(), 0.5);
    EXPECT_EQ(s.DrawItemByIndex(0)->Top().SimpleValue(), 2.0);
}

TEST_F(ContainerTest, StoredUidsAndAnchorsResolveWhateverTheOrderOfTheRecords) {
    // An item record with a chosen uid (written from a page of its own).
    auto record = [](TWriter &w, const QString &name, const QString &uid, auto setUp) {
        // The page exists just for this call: ChangeUid needs the container the item belongs to,
        // and the written bytes outlive both.
        TPmxContainer holder;
        TPmxDrawItem *item = Add(holder, name);
        item->ChangeUid(uid, &holder);
        setUp(*item);
        item->WriteData(w);
    };
    auto none = [](TPmxDrawItem &) {};
    const QByteArray bytes = ContainerRecord(5, [&](TWriter &w) {
        record(w, QStringLiteral("Vorn"), QStringLiteral("VORN"), [](TPmxDrawItem &item) {
            item.Top().CreateAddSourceValueItem(QStringLiteral("HINTEN"), stBottom); // read later
        });
        // Two records claim the same uid. The first keeps it, and the second has to get along with
        // another.
        record(w, QStringLiteral("A"), QStringLiteral("DOPPELT"), none);
        record(w, QStringLiteral("Zwilling"), QStringLiteral("DOPPELT"), none);
        record(w, QStringLiteral("Hinten"), QStringLiteral("HINTEN"), [](TPmxDrawItem &item) {
            item.Top().SetSimpleValue(2);
            item.Left().CreateAddSourceValueItem(QStringLiteral("DOPPELT"), stRight); // read before
        });
        record(w, QStringLiteral("Kaputt"), QStringLiteral("KAPUTT"), [](TPmxDrawItem &item) {
            item.Left().CreateAddSourceValueItem(QStringLiteral("FEHLT"), stRight);
        });
    });
    TjxDebugLog &log = GlobalDebugLog();
    log.Clear();
    log.SetRecording(true);
    TPmxContainer c;
    ASSERT_EQ(Load(c, bytes), 1);
    log.SetRecording(false);

    TPmxDrawItem *a = c.DrawItemByName(QStringLiteral("A"));
    TPmxDrawItem *twin = c.DrawItemByName(QStringLiteral("Zwilling"));
    EXPECT_EQ(a->Uid(), QStringLiteral("DOPPELT"));
    EXPECT_EQ(c.DrawItemfromId(QStringLiteral("DOPPELT")), a);
    EXPECT_NE(twin->Uid(), QStringLiteral("DOPPELT")); // taken: the new uid stays
    EXPECT_EQ(c.DrawItemfromId(twin->Uid()), twin);
    EXPECT_EQ(twin->Uid().size(), 32);
    // The map leads from the stored uid to the one the item really has.
    EXPECT_EQ(TPmxDrawItem::UidChangeDict().value(QStringLiteral("DOPPELT")), twin->Uid());
    // The items that took their stored uid made none of their own to map.
    EXPECT_EQ(TPmxDrawItem::UidChangeDict().size(), 1);
    EXPECT_EQ(c.DrawItemDict().Count(), 5);

    // Only the anchor to an item that is not there is broken.
    ASSERT_EQ(c.DrawItemUidError().keys(), QStringList{QStringLiteral("KAPUTT")});
    ASSERT_EQ(log.LogCount(), 1);
    EXPECT_TRUE(log.Items(0)->Info().contains(QStringLiteral("\"Kaputt\"")));
    log.Clear();
    // Hinten has its top at 2 and the default height of 1, so its bottom is at 3.
    EXPECT_DOUBLE_EQ(c.DrawItemByName(QStringLiteral("Vorn"))->Top().SimpleValue(), 3.0);
    EXPECT_DOUBLE_EQ(c.DrawItemByName(QStringLiteral("Hinten"))->Left().SimpleValue(), a->Right().SimpleValue());
}

TEST_F(ContainerTest, ClearNoDestroyHandsTheItemsOver) {
    TPmxContainer c;
    Fill(c);
    // The caller owns the items now; the container forgets them and their positions without
    // destroying them.
    std::vector<std::unique_ptr<TPmxDrawItem>> items = c.ClearNoDestroy();
    EXPECT_EQ(c.DrawItemCount(), 0);
    EXPECT_EQ(c.PositionDict().Count(), 0);
    ASSERT_EQ(items.size(), 2u);
    // An item handed over must not point back to a container that may end before it does.
    EXPECT_EQ(items[0]->ParentContainer(), nullptr);
    // Back into the same container: found by name and uid again.
    const QString frameUid = items[0]->Uid();
    // The uid stays with the item while it is outside, so taking it in again has to restore both
    // ways of finding it.
    c.AddDrawItemX(std::move(items[0]), QStringLiteral("Rahmen"));
    EXPECT_EQ(c.DrawItemfromId(frameUid), c.DrawItemByName(QStringLiteral("Rahmen")));
    // Taken back into its old place, so that the loop below finds no empty entry.
    items[0] = c.DeleteDrawItemNoDestroy(QStringLiteral("Rahmen"));
    EXPECT_EQ(items[0]->ParentContainer(), nullptr);
    TPmxContainer d;
    for (auto &item : items) {
        // The name is copied first, because the item can no longer be reached through this pointer
        // once it has been moved.
        const QString name = item->Name();
        d.AddDrawItemX(std::move(item), name);
    }
    EXPECT_EQ(d.DrawItemCount(), 2);
    // Two items with eight values each: four sides, width, height and the two centres.
    EXPECT_EQ(d.PositionDict().Count(), 16);
    EXPECT_EQ(d.DrawItemByName(QStringLiteral("Text"))->ParentContainer(), &d);
}
