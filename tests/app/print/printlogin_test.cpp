// Logins at the print server and jobs the server holds: a server that asks
// for a login (HTTP 401) asks the user in German through the prompts, for the
// print target's requests (also the print dialog's, over it) and Qt's
// printer support where it asks the server itself alike, and the user's
// time at the question does not count against the bound, nor does the
// connection made after it wait longer; a login not given or refused is
// named, and no job stays behind; a job the server holds is said, and one
// held for a login is released with a login asked for it.
// Against a listener in front of a CUPS server of the test's own that asks
// for a login as office servers do, and print servers that answer as a
// script says.

#include "cupsserver.h"
#include "printtestutil.h"

#include "app/print/printengine.h"
#include "app/print/printlogin.h"

#include "support/modalanswerer.h"
#include "support/testutil.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>

namespace {
using namespace std::chrono_literals;

// The user at the login question, as a script says: each question answered
// with the next login (none left: cancelled), after a while of the user's
// (the print server's clock moved on by it).
struct TScriptedLogins : TVsk6Prompts {
    struct TLogin {
        QString User;
        QByteArray Password;
    };
    QList<TLogin> Answers;
    std::chrono::milliseconds Takes = 1h;
    // The questions' texts, the user names they showed first, and the windows they opened over.
    QStringList Texts;
    QStringList Shown;
    QList<QWidget *> Owners;

    bool Login(QWidget *aOwner, const QString &aText, QString &aUser, QByteArray &aPassword) override {
        Texts << aText;
        Shown << aUser;
        Owners << aOwner;
        AdvancePrintServerClock(Takes);
        if (Answers.isEmpty()) return false;
        const TLogin login = Answers.takeFirst();
        aUser = login.User;
        aPassword = login.Password;
        return true;
    }
    bool Password(QWidget *, const QString &, QString &) override { return false; }
    bool Number(QWidget *, const QString &, double &, int) override { return false; }
    int YesNoCancel(QWidget *, const QString &) override { return mrCancel; }
};

const TScriptedLogins::TLogin kRightLogin{QStringLiteral("anna"), "geheim"};
const TScriptedLogins::TLogin kWrongLogin{QStringLiteral("anna"), "falsch"};
// The name given and no password, as a Return with only the name in the question.
const TScriptedLogins::TLogin kNameOnly{QStringLiteral("anna"), ""};

// A proxy in front of a CUPS server's socket that asks for a login as an
// office server does: a request of an operation aAsks names (an HTTP GET asks
// as IPP_OP_CUPS_INVALID) passes only with anna's login (HTTP Basic), else it
// is answered 401; the server gets it without the login. Address() is the
// server to ask.
class TLoginProxy : public TScriptedProxy {
public:
    TLoginProxy(QByteArray aServerSocket, std::function<bool(ipp_op_t)> aAsks)
        : TScriptedProxy(std::move(aServerSocket), [asks = std::move(aAsks)](ipp_op_t aOperation, int) {
              return asks(aOperation) ? TAction::AskingLogin("anna:geheim") : TAction::Passing();
          }) {}
};

bool EveryRequest(ipp_op_t) { return true; }
// What offices guard: making a job and what goes with it.
bool JobRequests(ipp_op_t aOperation) {
    return aOperation == IPP_OP_CREATE_JOB || aOperation == IPP_OP_SEND_DOCUMENT || aOperation == IPP_OP_CANCEL_JOB;
}

QString Named(const QByteArray &aServer) {
    return QStringLiteral("Der Druckserver \"%1\"").arg(QString::fromLatin1(aServer));
}

// Every modal dialog that opens is closed at once and counted (Qt's own
// login dialog waits in its exec(), asked again and again).
class TModalDialogsClosed {
public:
    TModalDialogsClosed() {
        fTimer.setInterval(0);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
                ++fClosed;
                dialog->reject();
            }
        });
        fTimer.start();
    }
    int Closed() const { return fClosed; }

private:
    QTimer fTimer;
    int fClosed = 0;
};

// The time zone of the process for the scope (a POSIX TZ); then the one before.
class TTimeZoneScope {
public:
    explicit TTimeZoneScope(const char *aZone) {
        if (const char *previous = std::getenv("TZ")) fPrevious = QByteArray(previous);
        setenv("TZ", aZone, 1);
        tzset();
    }
    ~TTimeZoneScope() {
        if (fPrevious)
            setenv("TZ", fPrevious->constData(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TTimeZoneScope(const TTimeZoneScope &) = delete;
    TTimeZoneScope &operator=(const TTimeZoneScope &) = delete;

private:
    std::optional<QByteArray> fPrevious;
};
} // namespace

// "Druck" with the program's print target on a queue of the test's CUPS
// server, and the user's logins as scripted.
class PrintLoginTest : public PrintTest {
protected:
    static constexpr const char *kQueue = "VskTest";
    void SetUp() override {
        if (TTestCupsServer::Daemon().isEmpty()) GTEST_SKIP() << "cupsd is not installed (the package cups)";
        PrintTest::SetUp();
        server = std::make_unique<TTestCupsServer>();
        ASSERT_TRUE(server->Error().isEmpty()) << server->Error().toStdString();
        ASSERT_EQ(server->AddQueue(kQueue), QString());
        target = std::make_unique<TVsk6QtPrintTarget>();
        target->Printer().setPrinterName(QLatin1String(kQueue));
        engine = std::make_unique<TVsk6PrintEngine>(*target, *output);
        engine->SetWindow(&window);
        page = AddPage(QStringLiteral("Seite 1"));
    }
    void TearDown() override {
        engine.reset();
        target.reset();
        server.reset();
        PrintTest::TearDown();
    }
    // What the print dialog's properties set for CUPS (pairs of name and value).
    void SetDialogOptions(const QStringList &aOptions) {
        target->Printer().printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00), aOptions);
    }
    // "Druck": what it said.
    QStringList Print() {
        notifier.Clear();
        engine->SbDruckClick({}, page, nullptr, nullptr);
        QStringList said;
        for (const auto &message : notifier.Messages()) said << message.Text;
        return said;
    }

    TScriptedLogins logins;
    TVsk6PrintLoginScope loginScope{logins, nullptr};
    QWidget window;
    std::unique_ptr<TTestCupsServer> server;
    std::unique_ptr<TVsk6QtPrintTarget> target;
    std::unique_ptr<TVsk6PrintEngine> engine;
    TVsk6DesiSeite *page = nullptr;
};

// A server that asks for a login for every request, or for the job's: the
// user is asked once a print, with the user's name shown first, and again
// with the name given where the server refused it (three times at most for
// one request). The login given prints
// (an hour at the question does not count against the bound); cancelled, the
// print says that the server wants a login, or that it refused the one given;
// no job stays behind. A name without a password is no login: nothing goes to
// the server, as cancelled. The next print asks again.
TEST_F(PrintLoginTest, ServerThatAsksForALoginGetsTheUsers) {
    const QString systemUser = QString::fromUtf8(cupsUser());
    const struct {
        const char *name;
        bool (*asks)(ipp_op_t);
        QString failed;
    } policies[] = {
        {"every request", EveryRequest, QStringLiteral("Der Druck konnte nicht gestartet werden:\r\n")},
        {"the job's requests", JobRequests, QStringLiteral("Der Drucker \"VskTest\" hat den Druck nicht angenommen: ")},
    };
    const struct {
        const char *name;
        QList<TScriptedLogins::TLogin> answers;
        bool printed;
        bool refused;
    } cases[] = {
        {"given", {kRightLogin}, true, false},
        {"cancelled", {}, false, false},
        {"refused, then cancelled", {kWrongLogin}, false, true},
        {"refused, then given", {kWrongLogin, kRightLogin}, true, false},
        // three logins at most for one request
        {"refused three times", {kWrongLogin, kWrongLogin, kWrongLogin, kRightLogin}, false, true},
        {"a name without a password", {kNameOnly, kRightLogin}, false, false},
    };
    qsizetype printed = 0;
    for (const auto &policy : policies) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(policy.name) + ", " + c.name);
            cupsSetUser(nullptr);
            TLoginProxy proxy(server->Socket(), policy.asks);
            ASSERT_FALSE(proxy.Address().isEmpty());
            const TCupsClientScope client(proxy.Address());
            logins.Answers = c.answers;
            logins.Texts.clear();
            logins.Shown.clear();

            const QStringList said = Print();
            const QString wanted = Named(proxy.Address()) + QStringLiteral(" verlangt eine Anmeldung");
            const QString refused = Named(proxy.Address()) + QStringLiteral(" hat die Anmeldung als \"anna\" abgelehnt");
            // asked again after each wrong login
            QStringList asked{wanted + u'.'}, shown{systemUser};
            for (qsizetype i = 0; i < c.answers.size() && i + 1 < 3 && c.answers[i].Password == kWrongLogin.Password;
                 ++i) {
                asked << refused + QStringLiteral(". Bitte versuchen Sie es noch einmal.");
                shown << QStringLiteral("anna");
            }
            EXPECT_EQ(logins.Texts, asked);
            EXPECT_EQ(logins.Shown, shown);
            if (c.printed) {
                EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
                ++printed;
            } else {
                EXPECT_EQ(said, QStringList{policy.failed + (c.refused ? refused : wanted)});
            }
            EXPECT_EQ(server->Jobs(kQueue).size(), printed);
            for (const QByteArray &login : proxy.Logins()) EXPECT_FALSE(login.endsWith(':')) << login.constData();
            if (c.printed && c.answers.size() == 1) {
                // the login was the print's alone
                logins.Texts.clear();
                EXPECT_EQ(Print(), QStringList{policy.failed + wanted});
                EXPECT_EQ(logins.Texts.size(), 1);
            }
        }
    }
}

// A server that takes its time to check each login a request carries (an
// office's directory through the print server, a loaded server: a third of
// the bound and more, on the print server's clock), for a print of several
// requests: the time it takes to answer uses up no bound. Wrong logins are
// told as refused, not as a server that does not answer, and it is not taken
// as silent: the next print asks for the login again; the right one after
// wrong ones prints.
TEST_F(PrintLoginTest, ServerThatTakesItsTimeToCheckLoginsIsNotTakenAsSilent) {
    constexpr int kBoundMs = 10000;
    SetPrintServerLimits({.WaitMs = kBoundMs, .KeepSilentMs = 3600000});
    std::atomic<TScriptedProxy *> self{nullptr};
    TScriptedProxy proxy(server->Socket(), [&self](ipp_op_t, int) {
        if (!self.load()->RequestLogin().isEmpty()) AdvancePrintServerClock(std::chrono::milliseconds(kBoundMs * 35 / 100));
        return TScriptedProxy::TAction::AskingLogin("anna:geheim");
    });
    self = &proxy;
    ASSERT_FALSE(proxy.Address().isEmpty());
    const TCupsClientScope client(proxy.Address());
    const QString wanted = Named(proxy.Address()) + QStringLiteral(" verlangt eine Anmeldung.");
    const QString again =
        Named(proxy.Address()) + QStringLiteral(" hat die Anmeldung als \"anna\" abgelehnt. Bitte versuchen Sie es noch einmal.");
    const struct {
        const char *name;
        QList<TScriptedLogins::TLogin> answers;
        QStringList asked;
        bool printed;
    } cases[] = {
        {"three wrong", {kWrongLogin, kWrongLogin, kWrongLogin}, {wanted, again, again}, false},
        {"the right one", {kRightLogin}, {wanted}, true},
        {"two wrong, then the right one", {kWrongLogin, kWrongLogin, kRightLogin}, {wanted, again, again}, true},
    };
    qsizetype printed = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        logins.Answers = c.answers;
        logins.Texts.clear();
        const QStringList said = Print();
        EXPECT_EQ(logins.Texts, c.asked);
        printed += c.printed;
        EXPECT_EQ(said, c.printed ? QStringList()
                                  : QStringList{QStringLiteral("Der Druck konnte nicht gestartet werden:\r\n") +
                                                Named(proxy.Address()) +
                                                QStringLiteral(" hat die Anmeldung als \"anna\" abgelehnt")});
        EXPECT_EQ(server->Jobs(kQueue).size(), printed);
    }
}

// Another printer chosen in the print dialog is asked of the server: a
// login the server asks for there is asked over the print dialog (Qt's
// printer support then reads the printer from the server's stand-in, which
// asks none), and it serves the rest of the print: the job is sent on the
// printer chosen without another question.
TEST_F(PrintLoginTest, LoginAskedInThePrintDialogIsAskedOverItAndServesThePrint) {
    ASSERT_EQ(server->AddQueue("VskZwei"), QString());
    std::atomic<bool> guarded{false};
    TLoginProxy proxy(server->Socket(), [&guarded](ipp_op_t) { return guarded.load(); });
    ASSERT_FALSE(proxy.Address().isEmpty());
    const TCupsClientScope client(proxy.Address());
    logins.Answers = {kRightLogin};
    TModalAnswerer<TVsk6PrintDialog> dialog([&](TVsk6PrintDialog &aDialog) {
        auto *printers = aDialog.findChild<QComboBox *>(QStringLiteral("printers"));
        ASSERT_TRUE(printers);
        const int other = printers->findText(QStringLiteral("VskZwei"));
        ASSERT_GE(other, 0);
        EXPECT_TRUE(logins.Texts.isEmpty());
        guarded = true;
        printers->setCurrentIndex(other);
        EXPECT_EQ(logins.Owners, QList<QWidget *>{&aDialog});
        EXPECT_EQ(printers->currentIndex(), other);
        EXPECT_EQ(aDialog.printer()->printerName(), QStringLiteral("VskZwei"));
        // the user goes on in the dialog
        QCoreApplication::processEvents();
        aDialog.accept();
    });
    notifier.Clear();
    engine->SbDruckClick({.Dialog = true}, page, nullptr, nullptr);
    EXPECT_TRUE(dialog.Shown());
    EXPECT_TRUE(notifier.Messages().isEmpty()) << notifier.Messages().value(0).Text.toStdString();
    EXPECT_EQ(logins.Texts, QStringList{Named(proxy.Address()) + QStringLiteral(" verlangt eine Anmeldung.")});
    EXPECT_EQ(server->Jobs("VskZwei").size(), 1);
    EXPECT_TRUE(server->Jobs(kQueue).isEmpty());
}

// After a login the request goes anew on a connection the program makes
// within the bound (libcups's own would wait 30 s for it): a server that
// takes no connection after it asked for the login is named as silent.
TEST(PrintLoginBound, ConnectionAfterTheLoginIsWithinTheBound) {
    TScriptedLogins logins;
    logins.Answers = {kRightLogin};
    const TVsk6PrintLoginScope scope(logins, nullptr);
    TScriptedPrintServer server([](ipp_op_t, int) {
        return TScriptedPrintServer::TAnswer::OfHttp(HTTP_STATUS_UNAUTHORIZED).TakingNoMore();
    });
    ASSERT_FALSE(server.Address().isEmpty());
    const TCupsClientScope client(server.Address());
    SetPrintServerLimits({.WaitMs = 1000, .KeepSilentMs = 0});
    QElapsedTimer waited;
    waited.start();
    const QString problem = PrintServerAnswer().Problem;
    // Not a measure: libcups's own connection waited 30 s.
    EXPECT_LT(waited.elapsed(), 10000);
    EXPECT_EQ(logins.Texts, QStringList{Named(server.Address()) + QStringLiteral(" verlangt eine Anmeldung.")});
    EXPECT_EQ(problem, Named(server.Address()) + QStringLiteral(" antwortet nicht: Zeitüberschreitung nach 1 s"));
}

// Where Qt's printer support asks the server itself (outside the stand-in
// of the print target, or where the stand-in has no port), it asks through
// the program's password callback, installed after Qt's loaded its own: the
// scope's user is asked, and outside a print the login is kept only until
// libcups took it. Without a scope no login is given and nobody is asked, not
// Qt's dialog either.
TEST(PrintLoginQt, QtsPrinterSupportAsksThroughTheProgram) {
    if (TTestCupsServer::Daemon().isEmpty()) GTEST_SKIP() << "cupsd is not installed (the package cups)";
    TTestCupsServer server;
    ASSERT_TRUE(server.Error().isEmpty()) << server.Error().toStdString();
    ASSERT_EQ(server.AddQueue("VskTest"), QString());
    TScriptedLogins logins;
    logins.Answers = {kRightLogin, kRightLogin};
    const TModalDialogsClosed dialogs;
    {
        const TVsk6PrintLoginScope scope(logins, nullptr);
        TLoginProxy proxy(server.Socket(), EveryRequest);
        const TCupsClientScope client(proxy.Address());
        EXPECT_EQ(QPrinterInfo::availablePrinterNames(), QStringList{QStringLiteral("VskTest")});
        EXPECT_EQ(logins.Texts, QStringList{Named(proxy.Address()) + QStringLiteral(" verlangt eine Anmeldung.")});
        QCoreApplication::processEvents();
        EXPECT_EQ(QPrinterInfo::availablePrinterNames(), QStringList{QStringLiteral("VskTest")});
        EXPECT_EQ(logins.Texts.size(), 2);
    }
    TLoginProxy proxy(server.Socket(), EveryRequest);
    const TCupsClientScope client(proxy.Address());
    EXPECT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());
    EXPECT_EQ(logins.Texts.size(), 2);
    EXPECT_EQ(dialogs.Closed(), 0);
}

// A hold the print dialog's properties chose stays with "Druck": the job is
// held as chosen, and the user is told so and why.
TEST_F(PrintLoginTest, JobHeldForATimeIsSaid) {
    SetDialogOptions({QStringLiteral("job-hold-until"), QStringLiteral("indefinite")});
    const QStringList said = Print();
    const QList<int> jobs = server->Jobs(kQueue);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(said, QStringList{QStringLiteral("Der Druckauftrag %1 wird in der Warteschlange des Druckers \"VskTest\" "
                                               "zurückgehalten und erst gedruckt, wenn er dort freigegeben wird.\r\nSo "
                                               "ist es in den Eigenschaften des Druckers im Druckdialog eingestellt; es "
                                               "gilt für jeden Druck auf diesem Drucker, bis es dort geändert wird.")
                                    .arg(jobs[0])});
    EXPECT_EQ(server->JobAttributes(jobs[0]).value("job-state"), QByteArray("pending-held"));
    EXPECT_TRUE(logins.Texts.isEmpty());
}

// A hold that is the queue's own default (as where jobs are released at the
// printer) is said as the queue's, also where Qt copied the default into the
// job's options as the print dialog was accepted; another hold the dialog
// chose is said as the dialog's.
TEST_F(PrintLoginTest, HoldThatIsTheQueuesDefaultIsSaidAsTheQueues) {
    ASSERT_EQ(server->SetQueueDefault(kQueue, "job-hold-until-default", "indefinite"), QString());
    const QString released = QStringLiteral(" und erst gedruckt, wenn er dort freigegeben wird.");
    const QString ofQueue = QStringLiteral("\r\nSo ist es für diesen Drucker auf dem Druckserver eingestellt.");
    const struct {
        const char *name;
        QStringList options;
        QString note;
    } cases[] = {
        {"the queue's, as Qt copies it", {QStringLiteral("job-hold-until"), QStringLiteral("indefinite")},
         released + ofQueue},
        {"the queue's, the dialog naming none", {}, released + ofQueue},
        {"the dialog's", {QStringLiteral("job-hold-until"), QStringLiteral("weekend")},
         QStringLiteral(" und erst am Wochenende gedruckt.\r\nSo ist es in den Eigenschaften des Druckers im "
                        "Druckdialog eingestellt; es gilt für jeden Druck auf diesem Drucker, bis es dort geändert "
                        "wird.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetDialogOptions(c.options);
        const QStringList said = Print();
        const QList<int> jobs = server->Jobs(kQueue);
        ASSERT_FALSE(jobs.isEmpty());
        EXPECT_EQ(said, QStringList{QStringLiteral("Der Druckauftrag %1 wird in der Warteschlange des Druckers "
                                                   "\"VskTest\" zurückgehalten")
                                            .arg(jobs.last()) +
                                    c.note});
    }
}

// A job held for a login: the login asked for it releases it (an hour at the
// question does not count against the bound); cancelled, or answered with a
// name and no password, the job waits, and the user is told so and what to do.
TEST_F(PrintLoginTest, JobHeldForALoginIsReleasedWithTheLoginAskedForIt) {
    SetDialogOptions({QStringLiteral("job-hold-until"), QStringLiteral("auth-info-required")});
    const struct {
        const char *name;
        QList<TScriptedLogins::TLogin> answers;
        bool given;
    } cases[] = {
        {"given", {kRightLogin}, true},
        {"cancelled", {}, false},
        {"a name without a password", {kNameOnly, kRightLogin}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const bool given = c.given;
        logins.Answers = c.answers;
        logins.Texts.clear();
        const QStringList said = Print();
        const QList<int> jobs = server->Jobs(kQueue);
        ASSERT_FALSE(jobs.isEmpty());
        const int job = jobs.last();
        EXPECT_EQ(logins.Texts, QStringList{Named(server->Socket()) +
                                            QStringLiteral(" hält den Druckauftrag %1 für den Drucker \"VskTest\" zurück, "
                                                           "bis er eine Anmeldung für ihn erhält.")
                                                .arg(job)});
        const QByteArray state = server->JobAttributes(job).value("job-state");
        if (given) {
            EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
            EXPECT_NE(state, QByteArray("pending-held"));
        } else {
            EXPECT_EQ(said, QStringList{QStringLiteral("Der Druckauftrag %1 wartet in der Warteschlange des Druckers "
                                                       "\"VskTest\" auf eine Anmeldung; er wird erst gedruckt, wenn er "
                                                       "dort mit einer Anmeldung freigegeben wird.")
                                            .arg(job)});
            EXPECT_EQ(state, QByteArray("pending-held"));
        }
    }
}

// A job held for a login the program cannot give (Kerberos), or whose login
// A job held for a login the program cannot give (Kerberos), or whose login
// the server refuses, or that the program does not send to another machine
// without encryption (the server offers none): the job waits, and the user
// is told why (the program's decision as such, the server's words where it
// says them in German, else the program's) and what to do.
TEST_F(PrintLoginTest, JobHeldForALoginThatReleasesItNotSaysWhy) {
    using TAnswer = TScriptedPrintServer::TAnswer;
    const QString waits = QStringLiteral("Der Druckauftrag 7 wartet in der Warteschlange des Druckers \"VskTest\" auf "
                                         "eine Anmeldung; er wird erst gedruckt, wenn er dort mit einer Anmeldung "
                                         "freigegeben wird.\r\n");
    const struct {
        const char *name;
        const char *wants;
        QString why;
        bool asked;
        // The answer to the login, its message and its language (empty: as asked).
        ipp_status_t released = IPP_STATUS_ERROR_NOT_AUTHORIZED;
        const char *message = "Keine Berechtigung für den Auftrag";
        QByteArray language = QByteArray();
        // the server on another address of this machine, as another machine
        bool remote = false;
    } cases[] = {
        {"Kerberos", "negotiate",
         QStringLiteral("Der Druckserver verlangt für ihn eine Anmeldung über Kerberos, die hier nicht gegeben werden "
                        "kann."),
         false},
        {"refused", "username",
         QStringLiteral("Der Druckserver hat die Anmeldung nicht angenommen: Keine Berechtigung für den Auftrag"), true},
        {"not sent unencrypted", "username",
         QStringLiteral("Das Programm sendet eine Anmeldung an einen anderen Rechner nur verschlüsselt; eine "
                        "verschlüsselte Verbindung zum Druckserver \"SERVER\" kam nicht zustande"),
         true, IPP_STATUS_ERROR_NOT_AUTHORIZED, "Keine Berechtigung für den Auftrag", QByteArray(), true},
        {"refused in English", "username",
         QStringLiteral("Der Druckserver hat die Anmeldung nicht angenommen: nicht möglich"), true,
         IPP_STATUS_ERROR_NOT_POSSIBLE, "Job #7 is not held for authentication.", "en"},
    };
    const QByteArray otherAddress = OtherAddressOfThisMachine();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // (a machine with the loopback address only has no other: said below)
        if (c.remote && otherAddress.isEmpty()) continue;
        TScriptedPrintServer scripted([&c](ipp_op_t aOperation, int) {
            switch (aOperation) {
            case IPP_OP_GET_PRINTER_ATTRIBUTES:
                return TAnswer{TAnswer::Ipp, IPP_STATUS_OK, [&c](ipp_t *aResponse) {
                                   ippAddString(aResponse, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, kQueue);
                                   ippAddInteger(aResponse, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
                                   ippAddString(aResponse, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "auth-info-required",
                                                nullptr, c.wants);
                               }};
            case IPP_OP_CREATE_JOB:
                return TAnswer{TAnswer::Ipp, IPP_STATUS_OK, [](ipp_t *aResponse) {
                                   ippAddInteger(aResponse, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 7);
                               }};
            case IPP_OP_GET_JOB_ATTRIBUTES:
                return TAnswer{TAnswer::Ipp, IPP_STATUS_OK, [](ipp_t *aResponse) {
                                   ippAddInteger(aResponse, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_HELD);
                                   ippAddString(aResponse, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-state-reasons", nullptr,
                                                "cups-held-for-authentication");
                               }};
            case IPP_OP_CUPS_AUTHENTICATE_JOB:
                return TAnswer{TAnswer::Ipp, c.released, [&c](ipp_t *aResponse) {
                                   ippAddString(aResponse, IPP_TAG_OPERATION, IPP_TAG_TEXT, "status-message", nullptr,
                                                c.message);
                               }}
                    .In(c.language);
            default: return TAnswer{TAnswer::Ipp};
            }
        }, 50ms, c.remote ? otherAddress : QByteArray("127.0.0.1"));
        ASSERT_FALSE(scripted.Address().isEmpty());
        const TCupsClientScope client(scripted.Address());
        logins.Answers = {kRightLogin};
        logins.Texts.clear();
        EXPECT_EQ(Print(), QStringList{waits + QString(c.why).replace(QStringLiteral("SERVER"),
                                                                      QLatin1String(scripted.Address()))});
        EXPECT_EQ(logins.Texts.size(), c.asked ? 1 : 0);
        EXPECT_EQ(scripted.Operations().contains(IPP_OP_CUPS_AUTHENTICATE_JOB), c.asked && !c.remote);
        EXPECT_FALSE(scripted.Operations().contains(IPP_OP_CANCEL_JOB));
    }
    if (otherAddress.isEmpty())
        GTEST_SKIP() << "the case \"not sent unencrypted\" needs an address of this machine besides the loopback one";
}

// Until when a job is held, as the user is told: the server's periods, and a
// time of day of the server's (UTC) as the local time.
TEST(PrintJobHeld, NoteSaysUntilWhen) {
    // two hours ahead of UTC, without summer time
    const TTimeZoneScope zone("UTC-2");
    const QString held =
        QStringLiteral("Der Druckauftrag 12 wird in der Warteschlange des Druckers \"Laser\" zurückgehalten");
    const QString released = QStringLiteral(" und erst gedruckt, wenn er dort freigegeben wird.");
    const char *const specified = "job-hold-until-specified";
    const struct {
        const char *holdUntil;
        const char *reason;
        QString message;
        QString note;
    } cases[] = {
        {"indefinite", specified, QString(), released},
        {"day-time", specified, QString(), QStringLiteral(" und erst tagsüber (6 bis 18 Uhr) gedruckt.")},
        {"evening", specified, QString(), QStringLiteral(" und erst abends oder nachts (18 bis 6 Uhr) gedruckt.")},
        {"night", specified, QString(), QStringLiteral(" und erst abends oder nachts (18 bis 6 Uhr) gedruckt.")},
        {"second-shift", specified, QString(),
         QStringLiteral(" und erst in der zweiten Schicht (16 bis 24 Uhr) gedruckt.")},
        {"third-shift", specified, QString(), QStringLiteral(" und erst in der dritten Schicht (0 bis 8 Uhr) gedruckt.")},
        {"weekend", specified, QString(), QStringLiteral(" und erst am Wochenende gedruckt.")},
        {"20:30", specified, QString(), QStringLiteral(" und erst um 22:30 Uhr gedruckt.")},
        {"23:15:40", specified, QString(), QStringLiteral(" und erst um 01:15 Uhr gedruckt.")},
        // the server's message where the hold is its own
        {"", specified, QStringLiteral("Job held."), released},
        {"", "job-held-for-review", QStringLiteral("Wartet auf Prüfung"),
         released + QStringLiteral("\r\nMeldung des Druckservers: Wartet auf Prüfung")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.holdUntil);
        const TVsk6HeldJob job{QStringLiteral("Laser"), 12, QStringList{QString::fromLatin1(c.reason)},
                               QString::fromLatin1(c.holdUntil), c.message, false};
        EXPECT_FALSE(PrintJobHeldForLogin(job));
        EXPECT_EQ(PrintJobHeldNote(job), held + c.note);
    }
}
