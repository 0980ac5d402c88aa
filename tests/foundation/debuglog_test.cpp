/*
 * Covers the debug log, the named stopwatches and the version information. Log entries reach the
 * event and the message notifier while recording is on, and stopwatch times come from a
 * replaceable tick source, so the tests set the time by hand and compare exact values. Stopwatches
 * are kept by namespace and name, and one of them is current for calls that give no name. Version
 * values flow on into bound controls.
 */
#include "foundation/debuglog.h"
#include "foundation/versioninfo.h"

#include "foundation/exceptions.h"
#include "foundation/notifier.h"
#include "support/testutil.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {
// A hand-driven clock for the stopwatches.
struct FakeClock {
    qint64 now = 1000;
    // Initialised before the constructor body runs, so it holds the real source and not the
    // replacement.
    std::function<qint64()> saved = TjxDebugTimeCountItem::TickCount;
    FakeClock() {
        // Captures this object's address, so the clock must stay where it is while the replacement
        // is installed.
        TjxDebugTimeCountItem::TickCount = [this] { return now; };
    }
    // The tick source is shared by the whole program; without this, later tests would call into a
    // destroyed clock.
    ~FakeClock() { TjxDebugTimeCountItem::TickCount = saved; }
};
} // namespace

TEST(DebugLog, RecordsOnlyWhileRecording) {
    TjxDebugLog log;
    int events = 0;
    log.OnAddInfo = [&](TObject *, TjxDebugItem *) { ++events; };
    // With recording off nothing is stored and no event fires.
    log.AddInfo(QStringLiteral("x"));
    log.AddSeparator();
    EXPECT_EQ(log.LogCount(), 0);
    EXPECT_EQ(events, 0);

    log.SetRecording(true);
    log.SetHeader(QStringLiteral("Kopf"));
    TjxRecordingNotifier notifier;
    // Declared after the notifier and so destroyed before it, which keeps the redirection from
    // outliving its target.
    TjxNotifierScope scope(notifier);
    QStringList shown;
    notifier.OnShow = [&](const TjxMessage &m) {
        shown << m.Title + QLatin1Char('|') + m.Text;
        return int(mrOk);
    };
    log.SetShowMessageAferAddInfo(true);
    log.AddSeparator();
    log.AddInfo(QStringLiteral("erste"));
    log.AddInfo(QStringLiteral("zweite"));
    // The separator raises the event too, but shows no message: three events, two messages. It
    // also carries no header.
    EXPECT_EQ(events, 3);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("jxDebug|erste"), QStringLiteral("jxDebug|zweite")}));
    EXPECT_EQ(log.Items(1)->Header(), QStringLiteral("Kopf"));
    EXPECT_TRUE(log.Items(0)->Header().isEmpty());

    const TDateTime t0 = EncodeDate(2024, 1, 1) + EncodeTime(10, 15, 2, 125);
    log.Items(1)->SetTimeStamp(t0);
    // 3,723,125 ms is 1 h 2 min 3.125 s, which moves 10:15:02.125 to 11:17:05.250.
    log.Items(2)->SetTimeStamp(t0 + 3723125 / kMSecsPerDay); // 1 h 2 min 3.125 s later
    TStringList lines;
    log.DebuginfoToStrings(lines);
    // The second column is the time since the previous entry in minutes, seconds and milliseconds;
    // the full hour does not appear. The first timed entry has no predecessor, so its column stays
    // blank.
    EXPECT_EQ(lines.ToStringList(), (QStringList{QString(54, QLatin1Char('*')),
                                                 QStringLiteral("10:15:02:125           erste"),
                                                 QStringLiteral("11:17:05:250 02:03:125 zweite")}));
    EXPECT_TRUE(log.DebuginfoAsString().endsWith(QStringLiteral("zweite\r\n")));
    // A direct message puts the current header above its text, unlike the messages from AddInfo.
    log.ShowMessage(QStringLiteral("m"));
    EXPECT_EQ(shown.last(), QStringLiteral("jxDebug|Kopf\r\nm"));
}

TEST(DebugLog, Stopwatches) {
    FakeClock clock;
    TjxDebugTimeCount tc;
    EXPECT_THROW_MSG(tc.StopStart(QStringLiteral("B"), true), Exception,
                     QStringLiteral("TjxDebugTimeCount.StopStart -> Kein vorheriges Start angegeben"));
    tc.Start(QStringLiteral("A"), true);
    clock.now += 500;
    tc.Start(QStringLiteral("A"), true); // restart: time counts from here
    clock.now += 1234;
    // Stops the current watch A and starts B at the same tick. A's abandoned 500 ms are lost, but
    // both of its starts are counted.
    tc.StopStart(QStringLiteral("B"), false);
    EXPECT_EQ(tc.Count(QStringLiteral("A")), 2);
    EXPECT_EQ(tc.ElapsedMs(QStringLiteral("A")), 1234);
    EXPECT_EQ(tc.ElapsedMsStr(QStringLiteral("A")), QStringLiteral("1.234 ms"));
    clock.now += 7;
    // Without a name the watch started last is stopped, here B.
    tc.Stop();
    EXPECT_EQ(tc.ElapsedMs(QStringLiteral("B")), 7);
    EXPECT_FALSE(tc.ItemFromName(QStringLiteral("B"))->Running());

    // a start at tick 0 still runs
    clock.now = 0;
    tc.Start(QStringLiteral("Null"), false);
    clock.now = 5;
    tc.Stop(QStringLiteral("Null"));
    EXPECT_EQ(tc.ElapsedMs(QStringLiteral("Null")), 5);

    tc.PushNameSpace(QStringLiteral("Seite"));
    // The same name in another namespace is a separate watch with its own count and time.
    tc.Start(QStringLiteral("A"), true);
    EXPECT_NE(tc.ItemFromName(QStringLiteral("Seite"), QStringLiteral("A")),
              tc.ItemFromName(QStringLiteral("BasisNS"), QStringLiteral("A")));
    // The namespace is found regardless of case. The clock has not moved since the start, hence 0
    // ms.
    EXPECT_EQ(tc.InfoStr(QStringLiteral("seite")), QStringLiteral("Seite->A -> count: 1  time: 0 ms\r\n"));
    EXPECT_FALSE(tc.InfoStr(QStringLiteral("BasisNS")).contains(QStringLiteral("Seite")));
    // The cast picks the numeric overload, which selects by number of starts and not by time: B
    // ran 7 ms but started just once.
    EXPECT_EQ(tc.InfoStr(qint64(2)), QStringLiteral("BasisNS->A -> count: 2  time: 1.234 ms\r\n"));
    tc.PopNameSpace();
    EXPECT_EQ(tc.ActiveNameSpace(), QStringLiteral("BasisNS"));
    EXPECT_THROW_MSG(tc.PopNameSpace(), Exception, QStringLiteral("TjxDebugTimeCount.PopNameSpace"));
    EXPECT_EQ(tc.ActiveNameSpace(), QStringLiteral("BasisNS")); // checked before popping
}

TEST(DebugLog, DebugSwitchIsOff) {
    EXPECT_FALSE(DebugModeOn(QStringLiteral("Meldung")));
    FakeClock clock;
    clock.now = 1000000;
    // Sets the reference time for the calls below. 4000 ms later is too soon for another beep; a
    // further 6000 ms is enough.
    DebugBeep();
    clock.now += 4000;
    EXPECT_FALSE(DebugBeep());
    clock.now += 6000;
    EXPECT_TRUE(DebugBeep());
}

TEST(VersionInfo, BuildTimeValuesAndBoundControls) {
    TVersionInfo info;
    EXPECT_EQ(info.GetKey(QStringLiteral("ProductVersion")), QStringLiteral("6.0.0"));
    EXPECT_EQ(info.GetKey(QStringLiteral("FileVersion")), QStringLiteral("6.0.0.0"));
    EXPECT_EQ(info.ProductName(), QStringLiteral("VskDesigner"));
    EXPECT_EQ(info.GetKey(QStringLiteral("Unbekannt")), QString());
    const struct {
        // Number of version parts to keep; a count beyond four gives the full version.
        int count;
        const char *expected;
    } cuts[] = {{0, ""}, {1, "6"}, {2, "6.0"}, {3, "6.0.0"}, {4, "6.0.0.0"}, {9, "6.0.0.0"}};
    for (const auto &c : cuts) EXPECT_EQ(info.FileVersion(c.count), QString::fromLatin1(c.expected)) << c.count;

    // Created on the heap because it is deleted below, to show that the binding is cleared with
    // its control.
    auto *label = new QLabel(QStringLiteral("alt"));
    QLineEdit edit;
    // Binding writes the value at once, replacing the old text.
    info.SetCtlProductName(label);
    info.SetCtlFileVersion(&edit);
    EXPECT_EQ(label->text(), QStringLiteral("VskDesigner"));
    EXPECT_EQ(edit.text(), QStringLiteral("6.0.0.0"));
    delete label;
    EXPECT_EQ(info.CtlProductName(), nullptr);

    QLabel untouched(QStringLiteral("bleibt"));
    TVersionInfo other;
    other.SetFileName(QStringLiteral("/bin/sh"));
    // Another file's company name is empty here, and an empty value leaves the control's text
    // alone.
    other.SetCtlCompanyName(&untouched);
    EXPECT_EQ(other.CompanyName(), QString());
    EXPECT_EQ(untouched.text(), QStringLiteral("bleibt"));
}
