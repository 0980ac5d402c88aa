// The error guard of slots and event handlers: what it shows, what it logs
// and under which category, and that nothing reaches Qt's event loop.

#include "foundation/widgets/eventguard.h"

#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QSpinBox>

#include <functional>
#include <new>
#include <stdexcept>

// Throws errors inside guarded slots and compares what a recording notifier collected with what
// Qt's message handler received. The fixture redirects both outlets for the length of one test;
// the log lines go into a global list because the message handler is a plain function pointer and
// cannot carry state. One test runs a table of thrown types through a button's click, the others
// check argument passing and the log-only mode, where a nested guard logs but shows nothing.
Q_LOGGING_CATEGORY(lcGuardTest, "vsk.guardtest")

namespace {

QStringList gWarnings;
// Messages of other severities are dropped, so stray debug output cannot disturb the exact
// comparisons. The category goes in front, which gives lines such as "vsk.guardtest: Paint:
// kaputt".
void RecordWarning(QtMsgType aType, const QMessageLogContext &aContext, const QString &aMessage) {
    if (aType == QtWarningMsg) gWarnings << QString::fromLatin1(aContext.category) + QStringLiteral(": ") + aMessage;
}

class EventGuardTest : public ::testing::Test {
protected:
    // The handler is process-wide, so the one it replaces is kept here and put back by the
    // destructor.
    EventGuardTest() : fPrevious(qInstallMessageHandler(&RecordWarning)) { gWarnings.clear(); }
    ~EventGuardTest() override { qInstallMessageHandler(fPrevious); }

    QStringList Shown() const {
        QStringList texts;
        for (const TjxMessage &m : notifier.Messages()) texts << m.Text;
        return texts;
    }

    TjxRecordingNotifier notifier;
    // Built from notifier and therefore declared after it: destruction runs in reverse, so the
    // scope ends while the notifier still exists.
    TjxNotifierScope scope{notifier};

private:
    QtMessageHandler fPrevious;
};

struct Thrown {
    const char *kind;
    std::function<void()> raise;
    const char *shown;  // the German message
    const char *logged; // the log line after the category
};

// The shown and the logged text differ on purpose: a bad_alloc shows a fixed German sentence but
// logs its what(), and a thrown int has no text of its own, so both sides use a fixed one. The
// logged texts begin with the class name of the button handed to the guard.
const Thrown kThrown[] = {
    {"project", [] { throw EjxException(QStringLiteral("Seite fehlt")); }, "Seite fehlt", "QPushButton: Seite fehlt"},
    {"bad_alloc", [] { throw std::bad_alloc(); }, "Zu wenig Arbeitsspeicher", "QPushButton: std::bad_alloc"},
    {"standard", [] { throw std::out_of_range("index 7"); }, "Unerwarteter Fehler: index 7", "QPushButton: index 7"},
    {"other", [] { throw 42; }, "Unbekannter Fehler", "QPushButton: unbekannter Fehler"},
};

} // namespace

TEST_F(EventGuardTest, EveryKindOfErrorFromASlotIsShownInGermanAndLoggedAndNeverReachesTheEventLoop) {
    for (const Thrown &t : kThrown) {
        SCOPED_TRACE(t.kind);
        // The fixture is built once for the whole loop, so both records are emptied for each row.
        notifier.Clear();
        gWarnings.clear();
        QPushButton button;
        int calls = 0;
        QObject::connect(&button, &QPushButton::clicked, &button, jxGuardedSlot(lcGuardTest(), &button, [&] {
                             ++calls;
                             t.raise();
                         }));
        // Delivered by the event loop, as a click of the user is.
        QMetaObject::invokeMethod(&button, &QPushButton::click, Qt::QueuedConnection);
        // The queued click runs inside this call, so an exception leaving the slot would surface
        // here.
        EXPECT_NO_THROW(QCoreApplication::processEvents());
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(notifier.Messages().size(), 1);
        EXPECT_EQ(notifier.Messages()[0].Kind, TjxMessageKind::Dialog);
        EXPECT_EQ(notifier.Messages()[0].Text, QString::fromUtf8(t.shown));
        EXPECT_EQ(gWarnings, QStringList{QStringLiteral("vsk.guardtest: ") + QString::fromUtf8(t.logged)});
    }
}

TEST_F(EventGuardTest, ASlotGetsTheSignalsArgumentsItTakesAndRunsQuietlyWithoutError) {
    QSpinBox box;
    int seen = -1;
    int plain = 0;
    QObject::connect(&box, &QSpinBox::valueChanged, &box,
                     jxGuardedSlot(lcGuardTest(), &box, [&](int aValue) { seen = aValue; }));
    QObject::connect(&box, &QSpinBox::valueChanged, &box, jxGuardedSlot(lcGuardTest(), &box, [&] { ++plain; }));
    // A new spin box stands at 0, so this is a change and valueChanged calls both slots directly,
    // without an event loop.
    box.setValue(7);
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(plain, 1);
    EXPECT_TRUE(notifier.Messages().isEmpty());
    EXPECT_TRUE(gWarnings.isEmpty());
}

TEST_F(EventGuardTest, LogOnlyWorkShowsNothingAlsoFromGuardsInsideAndLogsEachTextOnce) {
    QSet<QString> logged;
    QPushButton owner;
    // The second round shows the effect of the set: "kaputt" is logged in the first round only,
    // while the inner guard, which gets no set, logs in both. That makes three lines. The inner
    // guard catches its own error, so the work around it still counts as successful.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(jxGuardedLogOnly(
            lcGuardTest(), QStringLiteral("Paint"), [] { throw EjxException(QStringLiteral("kaputt")); }, &logged));
        // A guard reached while painting only logs.
        EXPECT_TRUE(jxGuardedLogOnly(lcGuardTest(), QStringLiteral("Paint"),
                                     [&] { jxGuarded(lcGuardTest(), &owner, [] { throw 1; }); }));
    }
    EXPECT_TRUE(notifier.Messages().isEmpty());
    EXPECT_EQ(gWarnings, QStringList({QStringLiteral("vsk.guardtest: Paint: kaputt"),
                                      QStringLiteral("vsk.guardtest: QPushButton: unbekannter Fehler"),
                                      QStringLiteral("vsk.guardtest: QPushButton: unbekannter Fehler")}));
    // Outside it shows again.
    jxGuarded(lcGuardTest(), &owner, [] { throw 1; });
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Unbekannter Fehler")});
}
