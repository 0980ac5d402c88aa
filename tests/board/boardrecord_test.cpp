// Copy and paste of board items, the board record in its versions, the copy
// of a whole board and the container file.

#include "boardtestutil.h"

#include "board/widgets/designboard.h"

#include "Pmx/filer.h"
#include "foundation/clipboard.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"
#include "support/logcapture.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <bit>
#include <functional>
#include <limits>
#include <random>

namespace {
// Runs aWrite against a writer over a memory buffer and returns what it wrote. The flush comes
// before the return because the writer buffers: bytes still held in it would be missing from the
// result.
QByteArray Bytes(const std::function<void(TWriter &)> &aWrite) {
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    TWriter writer(stream, 3000);
    aWrite(writer);
    writer.FlushBuffer();
    return bytes;
}

// A board record of the given version with one item "Alt" and the guide lines
// 3 and 1 (horizontal) and 2 (vertical), drawing 21 x 29.7 cm; aTail writes
// what follows the drawing size.
QByteArray BoardRecord(int aVersion, const std::function<void(TWriter &)> &aTail) {
    // The order is the format: first the container data, then the board marker and the version,
    // then one outer list that holds the horizontal lines, the vertical lines, the width and the
    // height. aTail runs before the outer list is closed, so a version's extra fields belong to
    // that same list.
    return Bytes([&](TWriter &w) {
        TPmxContainer page;
        auto item = std::make_unique<TPmxDIRectangle>();
        page.AddDrawItemX(std::move(item), QStringLiteral("Alt"));
        page.WriteContainerData(w);
        w.WriteString(QStringLiteral("PMXDesignBoardBegin"));
        w.WriteInteger(static_cast<qint32>(aVersion));
        w.WriteListBegin();
        w.WriteListBegin();
        // Written in descending order on purpose, so that a reader has to bring the lines into
        // order itself.
        w.WriteFloat(3);
        w.WriteFloat(1);
        w.WriteListEnd();
        w.WriteListBegin();
        w.WriteFloat(2);
        w.WriteListEnd();
        w.WriteFloat(21);
        w.WriteFloat(29.7);
        aTail(w);
        w.WriteListEnd();
    });
}

// The bytes are taken by value because QBuffer needs a QByteArray it may modify. An exception from
// LoadFromStream passes through to the caller, which the tests for broken records depend on.
void Load(TPmxDesignBoardModel &aBoard, QByteArray aBytes) {
    QBuffer stream(&aBytes);
    stream.open(QIODevice::ReadOnly);
    aBoard.LoadFromStream(stream);
}

QByteArray Save(TPmxDesignBoardModel &aBoard) {
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    aBoard.SaveToStream(stream);
    return bytes;
}
} // namespace

// Adds a recording notifier to the board fixture, so that a test can count and read the messages a
// paste raises, and two helpers that read and write the clipboard format directly, without the
// system clipboard.
class RecordTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        scope = std::make_unique<TjxNotifierScope>(notifier);
    }
    // The reverse of SetUp: the scope on the notifier ends before the base class takes down the
    // board.
    void TearDown() override {
        scope.reset();
        BoardTest::TearDown();
    }
    void Paste(const QByteArray &aBytes) {
        QByteArray bytes = aBytes;
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        board->ReadClipboardData(stream);
    }
    QByteArray Copy() {
        QByteArray bytes;
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadWrite);
        board->WriteClipboardData(stream);
        return bytes;
    }

    // Declared before scope, so that it outlives the scope that refers to it even when only the
    // destructors run.
    TjxRecordingNotifier notifier;
    std::unique_ptr<TjxNotifierScope> scope;
};

TEST_F(RecordTest, ClipboardDataHoldsTheSelectedItemsInZOrder) {
    TPmxDrawItem *a = Add(QStringLiteral("A"), 1, 1);
    Add(QStringLiteral("B"));
    TPmxDrawItem *c = Add(QStringLiteral("C"), 3, 3);
    // Selected in the order C, A, while the expected bytes hold A before C: the order on the page
    // counts, not the order of selection. B lies between them and must be left out.
    Select({QStringLiteral("C"), QStringLiteral("A")});
    const QByteArray expected = Bytes([&](TWriter &w) {
        w.WriteString(QStringLiteral("PMXDesignerClipboard"));
        w.WriteListBegin();
        a->WriteData(w);
        c->WriteData(w);
        w.WriteListEnd();
    });
    EXPECT_EQ(Copy(), expected);

    // The system clipboard must carry the very same bytes under the board's own format name.
    board->SaveToClipboard();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat(QStringLiteral("TPMXDesignBoardItems")));
    EXPECT_EQ(data->data(QStringLiteral("TPMXDesignBoardItems")), expected);
}

TEST_F(RecordTest, PasteOnTheSameBoardShiftsByFourPixelsEachTime) {
    for (double scale : {1.0, 2.0}) {
        // Emptying the page lets the second scale start again at the name A, so the expected names
        // A, A1 and A2 hold in both rounds.
        Page().Clear();
        board->SetScale(scale);
        TPmxDrawItem *a = Add(QStringLiteral("A"), 2, 3);
        // Set on the original so that the check on the copies means something; the original must
        // still be fixed at the end.
        a->SetFixedOnDesignboard(true);
        Select({QStringLiteral("A")});
        board->SaveToClipboard();
        const double step = board->PixelToCmX(4); // 254 dpi: 0.04 cm at scale 1
        EXPECT_DOUBLE_EQ(step, 0.04 / scale);
        // Both pastes read the same clipboard content, so the second has to move on past the first
        // copy. At scale 1 the copies land at 2.04/3.04 and 2.08/3.08, at scale 2 at 2.02/3.02 and
        // 2.04/3.04.
        board->LoadFromClipboard();
        board->LoadFromClipboard();
        ASSERT_EQ(Order(), (QStringList{QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A2")}));
        EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("A2")});
        for (int i = 1; i <= 2; ++i) {
            TPmxDrawItem *copy = Page().DrawItemByIndex(i);
            EXPECT_NEAR(copy->Left().SimpleValue(), 2 + i * step, 1e-12);
            EXPECT_NEAR(copy->Top().SimpleValue(), 3 + i * step, 1e-12);
            EXPECT_FALSE(copy->GetFixedOnDesignboard()); // a pasted item is never fixed
            EXPECT_NE(copy->Uid(), a->Uid());
        }
        EXPECT_TRUE(a->GetFixedOnDesignboard());
    }
}

TEST_F(RecordTest, PasteTwiceKeepsAnchorsAmongThePastedItems) {
    TPmxDrawItem *outside = Add(QStringLiteral("Aussen"), 0, 0, 2, 2);
    TPmxDrawItem *a = Add(QStringLiteral("A"), 5, 5, 2, 2);
    TPmxDrawItem *b = Add(QStringLiteral("B"), 0, 9, 2, 2);
    TPmxDrawItem *c = Add(QStringLiteral("C"), 0, 9, 2, 2);
    // The left edge of B hangs on the right edge of A with a gap of 0.5: A runs from 5 to 7, so B
    // comes to lie at 7.5.
    b->Left().CreateDrawItemConnection(a->Uid(), stRight, 0.5);       // inside the copy
    c->Left().CreateDrawItemConnection(outside->Uid(), stRight, 0.5); // outside the copy
    // Resolves the anchors into positions before the copy is taken, so the copied items hold their
    // anchored places.
    Page().AdjustPositionsFromAllItems();
    Select({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // Copied once and pasted twice, so both rounds read identical uids. Each round must still tie
    // its B to its own A, neither to the original nor to the A of the round before.
    const QByteArray copied = Copy();

    for (int round = 1; round <= 2; ++round) {
        Paste(copied);
        const QStringList pasted = SelectedNames();
        ASSERT_EQ(pasted.size(), 3) << round;
        TPmxDrawItem *a2 = Page().DrawItemByName(pasted[0]);
        TPmxDrawItem *b2 = Page().DrawItemByName(pasted[1]);
        TPmxDrawItem *c2 = Page().DrawItemByName(pasted[2]);
        EXPECT_EQ(pasted[0], QStringLiteral("A") + QString::number(round));
        EXPECT_EQ(AnchorTarget(b2, stLeft), a2->Uid()); // follows the pasted A
        EXPECT_DOUBLE_EQ(b2->Left().SimpleValue(), a2->Right().SimpleValue() + 0.5);
        // The anchor's target was not part of the copy, so the pasted C comes without a horizontal
        // anchor instead of hanging on the original's target.
        EXPECT_FALSE(c2->HasHorizontalAnchor());
        // The originals keep theirs.
        EXPECT_EQ(AnchorTarget(b, stLeft), a->Uid());
        EXPECT_EQ(AnchorTarget(c, stLeft), outside->Uid());
    }
    // Four originals and two rounds of three pasted items.
    EXPECT_EQ(Page().DrawItemCount(), 10);
    // The dictionary is static and so shared by all boards. Entries left over from one paste could
    // redirect anchors in the next one.
    EXPECT_TRUE(TPmxDrawItem::UidChangeDict().isEmpty());
    EXPECT_TRUE(notifier.Messages().isEmpty());
}

TEST_F(RecordTest, PasteWithoutBoardDataKeepsTheSelection) {
    Add(QStringLiteral("A"));
    board->SelectAllDrawItems();
    // An empty clipboard and one with plain text are both no board data: the paste must stop
    // before it touches the selection. Damaged board data, by contrast, empties it.
    QGuiApplication::clipboard()->clear();
    board->LoadFromClipboard();
    TextToClipboard(QStringLiteral("nur Text"));
    board->LoadFromClipboard();
    EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(Page().DrawItemCount(), 1);
    EXPECT_TRUE(notifier.Messages().isEmpty());
}

TEST_F(RecordTest, UnknownOrDamagedDataPastesNothingWithOneWarning) {
    TPmxDrawItem *a = Add(QStringLiteral("A"), 1, 1);
    Select({QStringLiteral("A")});
    const QByteArray good = Copy();
    // A valid item comes before the unknown class name. The page must still hold one item
    // afterwards, so an item already read from a failing paste may not stay on the board.
    const QByteArray unknown = Bytes([&](TWriter &w) {
        w.WriteString(QStringLiteral("PMXDesignerClipboard"));
        w.WriteListBegin();
        a->WriteData(w);
        w.WriteString(QStringLiteral("TPmxDIUnbekannt"));
        w.WriteListEnd();
    });
    // Names a class that is not a draw item, in the place where an item is expected.
    const QByteArray notAnItem = Bytes([&](TWriter &w) {
        w.WriteString(QStringLiteral("PMXDesignerClipboard"));
        w.WriteListBegin();
        w.WriteString(QStringLiteral("TPmxContainer"));
        w.WriteListEnd();
    });
    const struct {
        const char *name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"unknown", unknown,
         QStringLiteral("TPmxDIUnbekannt wurde nicht registriert.\r\nDas Laden der Datei wurde unterbrochen")},
        {"truncated", good.left(good.size() - 5), QString()},
        {"empty", QByteArray(), QString()},
        {"no item class", notAnItem, QString()},
    };
    for (const auto &c : cases) {
        notifier.Clear();
        // The case before left the selection empty, so it is set up again. This happens before the
        // handler is attached, otherwise the selecting itself could be counted.
        Select({QStringLiteral("A")});
        int announced = 0;
        board->OnPropertyValueChanged = [&](TPmxDesignBoardModel &) { ++announced; };
        // A new capture for each case, so that log lines of an earlier case do not count here.
        const TLogCapture log;
        Paste(c.bytes);
        // the emptied selection is announced
        EXPECT_EQ(announced, 1) << c.name;
        // The handler refers to a counter that lives only for this pass of the loop. It is
        // detached before the first ASSERT, which may leave the test early.
        board->OnPropertyValueChanged = nullptr;
        // the warning shown is logged once, under the board model's category
        const QStringList logged = log.With(QStringLiteral("vsk."));
        // ASSERT instead of EXPECT, because the next lines access the first entry.
        ASSERT_EQ(logged.size(), 1) << c.name;
        EXPECT_TRUE(logged[0].startsWith(QStringLiteral("vsk.board.model: TPmxDesignBoardModel.Read"))) << c.name;
        EXPECT_TRUE(logged[0].contains(QStringLiteral("(Einfügen)"))) << c.name;
        EXPECT_EQ(Page().DrawItemCount(), 1) << c.name;
        EXPECT_EQ(board->SelectedCount(), 0) << c.name;
        ASSERT_EQ(notifier.Messages().size(), 1) << c.name;
        EXPECT_EQ(notifier.Messages().first().Title, QStringLiteral("Warnung"));
        // Only the unknown class has a fixed text. For the other cases an empty text in the table
        // means that just the start of the message is compared.
        if (!c.text.isEmpty()) EXPECT_EQ(notifier.Messages().first().Text, c.text);
        else EXPECT_TRUE(notifier.Messages().first().Text.startsWith(QStringLiteral("Die Elemente in der Zwischenablage")));
        EXPECT_TRUE(TPmxDrawItem::UidChangeDict().isEmpty());
    }
    // Data of the format under another marker pastes nothing and says nothing.
    notifier.Clear();
    Paste(Bytes([](TWriter &w) { w.WriteString(QStringLiteral("Anderes")); }));
    EXPECT_EQ(Page().DrawItemCount(), 1);
    EXPECT_TRUE(notifier.Messages().isEmpty());
}

TEST_F(RecordTest, PasteOffsetEndsWhereAStepNoLongerMoves) {
    // So far out that 4 pixels no longer change the position.
    Add(QStringLiteral("Fern"), 1e300, 1e300);
    // Neighbouring doubles near 1e300 lie about 1e284 apart, so adding 0.04 gives the same number
    // again. A search that steps on until the place is free would never end; the paste has to stop
    // and still insert the item.
    Select({QStringLiteral("Fern")});
    const QByteArray copied = Copy();
    Paste(copied);
    EXPECT_EQ(Page().DrawItemCount(), 2);
}

TEST_F(RecordTest, BoardRecordRoundTrip) {
    Add(QStringLiteral("A"), 1, 2);
    board->addHilfsLinie(true, 4);
    board->addHilfsLinie(false, 1.5);
    board->SetDrawDrawWidth(21);
    board->SetDrawDrawHeight(29.7);
    board->SetDesignBoardBackgroundIndexString(QStringLiteral("hinten.pmx"));
    board->SetAutoHeight(true);
    board->SetAutoHeightAddValue(0.5);
    board->SetPrinterOrientation(poLandscape);
    const QByteArray saved = Save(*board);

    // The target starts with a different scale, offset and guide line, so the checks show that
    // loading replaces the old state and does not add to it: the line at 9 must be gone.
    TPmxDesignBoardModel other;
    other.SetScale(3);
    other.SetDrawOffset(2, 2);
    other.addHilfsLinie(true, 9);
    Load(other, saved);
    EXPECT_EQ(other.DrawItemCount(), 1);
    EXPECT_EQ(other.Drawitembyname(QStringLiteral("A"))->TopLeft(), QPointF(1, 2));
    EXPECT_EQ(other.HilfslinienList(true), QList<double>{4});
    EXPECT_EQ(other.HilfslinienList(false), QList<double>{1.5});
    EXPECT_EQ(other.DrawDrawWidth(), 21.0);
    EXPECT_EQ(other.DrawDrawHeight(), 29.7);
    EXPECT_EQ(other.DesignBoardBackgroundIndexString(), QStringLiteral("hinten.pmx"));
    EXPECT_TRUE(other.AutoHeight());
    EXPECT_EQ(other.AutoHeightAddValue(), 0.5);
    EXPECT_EQ(other.PrinterOrientation(), poLandscape);
    // Scale and offset go back to 1 and 0 on loading, whatever the board had before.
    EXPECT_EQ(other.Scale(), 1.0);
    EXPECT_EQ(other.DrawOffsetX(), 0.0);
    EXPECT_EQ(other.DrawOffsetY(), 0.0);
    // Saving the loaded board must give the same bytes, which also covers recorded values that are
    // not compared one by one above.
    EXPECT_EQ(Save(other), saved);
}

TEST_F(RecordTest, OlderBoardRecordVersions) {
    // Each version has its own tail: version 1 has none, version 2 either a background name or the
    // auto height pair, version 3 both, and version 4 also the orientation. Of a background given
    // with its path only the file name is kept.
    const struct {
        const char *name;
        int version;
        std::function<void(TWriter &)> tail;
        QString background;
        bool autoHeight;
        double addValue;
        TPrinterOrientation orientation;
    } cases[] = {
        {"v1", 1, [](TWriter &) {}, QString(), false, 0, poPortrait},
        {"v2 background", 2, [](TWriter &w) { w.WriteString(QStringLiteral("C:\\alt\\grund.pmx")); },
         QStringLiteral("grund.pmx"), false, 0, poPortrait},
        {"v2 auto height", 2,
         [](TWriter &w) {
             // The second form of version 2 starts with a Boolean where the first has a string,
             // under the same version number. The reader can tell them apart only by the kind of
             // the next value.
             w.WriteBoolean(true);
             w.WriteFloat(1.25);
         },
         QString(), true, 1.25, poPortrait},
        {"v3", 3,
         [](TWriter &w) {
             w.WriteString(QStringLiteral("drei.pmx"));
             w.WriteBoolean(true);
             w.WriteFloat(2);
         },
         QStringLiteral("drei.pmx"), true, 2, poPortrait},
        {"v4", 4,
         [](TWriter &w) {
             w.WriteString(QString());
             w.WriteBoolean(false);
             w.WriteFloat(0.5);
             w.WriteBoolean(true);
         },
         QString(), false, 0.5, poLandscape},
    };
    for (const auto &c : cases) {
        TPmxDesignBoardModel b;
        // Set to landscape beforehand, so that versions 1 to 3, which record no orientation, have
        // to bring it back to portrait.
        b.SetPrinterOrientation(poLandscape);
        b.SetScale(2);
        Load(b, BoardRecord(c.version, c.tail));
        // Recorded as 3, 1 and expected in ascending order.
        EXPECT_EQ(b.HilfslinienList(true), (QList<double>{1, 3})) << c.name;
        EXPECT_EQ(b.HilfslinienList(false), QList<double>{2}) << c.name;
        EXPECT_EQ(b.DrawDrawWidth(), 21.0) << c.name;
        EXPECT_EQ(b.DrawDrawHeight(), 29.7) << c.name;
        EXPECT_NE(b.Drawitembyname(QStringLiteral("Alt")), nullptr) << c.name;
        EXPECT_EQ(b.DesignBoardBackgroundIndexString(), c.background) << c.name;
        EXPECT_EQ(b.AutoHeight(), c.autoHeight) << c.name;
        EXPECT_EQ(b.AutoHeightAddValue(), c.addValue) << c.name;
        EXPECT_EQ(b.PrinterOrientation(), c.orientation) << c.name;
        EXPECT_EQ(b.Scale(), 1.0) << c.name;
    }
}

TEST_F(RecordTest, ManyGuideLinesReadAsAddingThemOneByOneLeavesThem) {
    // Repeated, nearly equal and unordered values, zeros of both signs,
    // infinities and NaNs, in the order a damaged or foreign file may hold them.
    std::mt19937 random(7);
    // The order matters to the draws below: indexes 0 to 3 are the zeros and infinities, 4 and 5
    // the two NaNs.
    const double special[] = {0.0, -0.0, std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                              -std::numeric_limits<double>::quiet_NaN()};
    auto lines = [&](int aCount, int aNanPercent) {
        QList<double> values;
        for (int i = 0; i < aCount; ++i) {
            // One draw from 0 to 99 picks the kind of value. With aNanPercent 1, 0 gives a NaN, 1
            // to 3 a zero or infinity, 4 to 20 a nearly equal value, 21 to 30 a repeat of an
            // earlier one, and the rest a plain value.
            const int kind = int(random() % 100);
            // Multiples of 1/8 from -10 to 39.875, only 400 different values, so that thousands of
            // draws hold many exact duplicates.
            const double value = double(random() % 400) / 8 - 10;
            if (kind < aNanPercent) values << special[4 + random() % 2];
            else if (kind < aNanPercent + 3) values << special[random() % 4];
            else if (kind < aNanPercent + 20) values << value * (1 + double(random() % 5) * 4e-13) + 1e-13;
            else if (kind < aNanPercent + 30 && !values.isEmpty()) values << values[qsizetype(random()) % values.size()];
            else values << value;
        }
        return values;
    };
    // Compares bit patterns, since a NaN is unequal even to itself and 0.0 equals -0.0. The lists
    // must agree in the sign of a zero and in which NaN they hold.
    auto bits = [](const QList<double> &aLines) {
        QList<quint64> result;
        for (double line : aLines) result << std::bit_cast<quint64>(line);
        return result;
    };
    // Long lists without NaNs, with a few and with many, one where NaNs turn up only near the end,
    // and a short one that can be followed by hand.
    const QList<double> cases[] = {lines(4000, 0), lines(4000, 1), lines(600, 20), lines(3000, 0) + lines(30, 50),
                                   QList<double>{2, 1, 2, 1, 3}};
    for (const QList<double> &horizontal : cases) {
        // The same values in reverse, because which of several nearly equal lines remains may
        // depend on the order in which they arrive.
        const QList<double> vertical(horizontal.rbegin(), horizontal.rend());
        TPmxDesignBoardModel added;
        for (double line : horizontal) added.addHilfsLinie(true, line);
        for (double line : vertical) added.addHilfsLinie(false, line);
        TPmxDesignBoardModel raw;
        // Written straight into the lists, past addHilfsLinie, so that the saved record really
        // holds the unordered and repeated values.
        raw.HilfslinienList(true) = horizontal;
        raw.HilfslinienList(false) = vertical;
        TPmxDesignBoardModel read;
        Load(read, Save(raw));
        EXPECT_EQ(bits(read.HilfslinienList(true)), bits(added.HilfslinienList(true)));
        EXPECT_EQ(bits(read.HilfslinienList(false)), bits(added.HilfslinienList(false)));
    }
}

TEST_F(RecordTest, ABrokenRecordLeavesTheBoardAsItWas) {
    Add(QStringLiteral("Bleibt"), 1, 2);
    board->addHilfsLinie(true, 7);
    board->SetScale(2);
    board->SetDrawOffset(1, 1);
    const QByteArray before = Save(*board);
    Select({QStringLiteral("Bleibt")});
    // Taken before the failing load: an exception on the way must not leave an update bracket
    // open.
    const int brackets = board->RefreshCacheBmpUpdateCount();

    // A version 4 record that ends after the background name. Items, guide lines and drawing size
    // can all be read before the error shows, so the board may take over nothing until the whole
    // record has been read.
    QByteArray broken = BoardRecord(4, [](TWriter &w) { w.WriteString(QStringLiteral("nur der Name")); });
    EXPECT_THROW(Load(*board, broken), EReadError);
    EXPECT_EQ(Save(*board), before);
    // Scale and offset are checked on their own, since a successful load would have reset them to
    // 1 and 0.
    EXPECT_EQ(board->HilfslinienList(true), QList<double>{7});
    EXPECT_EQ(board->Scale(), 2.0);
    EXPECT_EQ(board->DrawOffsetX(), 1.0);
    EXPECT_EQ(board->RefreshCacheBmpUpdateCount(), brackets);
    EXPECT_EQ(Page().DrawItemByName(QStringLiteral("Bleibt"))->TopLeft(), QPointF(1, 2));

    // A record without the container marker reads nothing.
    Load(*board, Bytes([](TWriter &w) { w.WriteString(QStringLiteral("etwas anderes")); }));
    EXPECT_EQ(Save(*board), before);
}

TEST_F(RecordTest, AssignCopiesTheWholeBoard) {
    TPmxDesignBoardModel source;
    Add(*source.PmxContainer(), QStringLiteral("Q"), 3, 4, 1, 1);
    source.addHilfsLinie(false, 6);
    source.SetDrawDrawWidth(15);
    source.SetDesignBoardBackgroundIndexString(QStringLiteral("bg.pmx"));
    // Source and target both have a scale other than 1. The target must end at 1, so it neither
    // keeps its own nor takes over that of the source, and the source keeps its 4.
    source.SetScale(4);
    board->SetScale(3);
    board->SetDrawOffset(1, 2);
    Add(QStringLiteral("Weg"));
    board->Assign(&source);
    EXPECT_EQ(Order(), QStringList{QStringLiteral("Q")});
    EXPECT_EQ(board->HilfslinienList(false), QList<double>{6});
    EXPECT_EQ(board->DrawDrawWidth(), 15.0);
    EXPECT_EQ(board->DesignBoardBackgroundIndexString(), QStringLiteral("bg.pmx"));
    EXPECT_EQ(board->Scale(), 1.0);
    EXPECT_EQ(board->DrawOffsetY(), 0.0);
    EXPECT_EQ(source.Scale(), 4.0);

    const QString message = QStringLiteral("\"TPMXDesignBoard.assign\" Source ist nicht vom Type TPMXDesignBoard");
    // A null source is refused with the same message as an object of the wrong class.
    EXPECT_THROW_MSG(board->Assign(nullptr), Exception, message);
    TPMXDesignBoard widget;
    // The widget accepts any QObject, so the wrong class can only be noticed at run time.
    QObject notABoard;
    EXPECT_THROW_MSG(widget.Assign(&notABoard), Exception, message);
    TPMXDesignBoard other;
    Add(*other.Model().PmxContainer(), QStringLiteral("W"), 0, 0, 1, 1);
    widget.Assign(&other);
    EXPECT_EQ(widget.Model().DrawItemCount(), 1);
}

TEST_F(RecordTest, ContainerFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("seite.pmx"));
    Add(QStringLiteral("A"), 1, 1);
    board->SaveToFile(file, QStringLiteral("Seite"));
    // Added after saving, so it exists only on the board and loading the file must remove it. Both
    // items are selected to show that no selection survives the exchange of the items.
    Add(QStringLiteral("B"));
    board->SelectAllDrawItems();
    TRecordingPropertiesLink window;
    // Linked before the load, so that its list of names has to follow the new content.
    window.setPmxDesignBordasOwner(board.get());
    QString description;
    EXPECT_EQ(board->LoadFromFile(file, description), 1);
    EXPECT_EQ(description, QStringLiteral("Seite"));
    EXPECT_EQ(Order(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(board->SelectedCount(), 0);
    EXPECT_EQ(window.ItemNames, QStringList{QStringLiteral("A")});
    // A file that does not exist raises the read error and leaves the items loaded before
    // untouched.
    EXPECT_THROW(board->LoadFromFile(dir.filePath(QStringLiteral("fehlt.pmx")), description), EReadError);
    EXPECT_EQ(Order(), QStringList{QStringLiteral("A")});
}
