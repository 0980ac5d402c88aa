#include "app/print/printtarget.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/programstate.h"
#include "foundation/systemerrors.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QRadioButton>

#include <cups/cups.h>

#include <algorithm>
#include <map>
#include <utility>

#include <cerrno>
#include <sys/socket.h>

namespace {
// Where the print dialog's properties keep the options they set for CUPS
// (pairs of name and value), on Qt's print engine of a printer's queue.
constexpr auto kCupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The print dialog's controls printing does not follow (object names of Qt's
// dialog): the page range with the page set, collating, the reverse order.
constexpr const char *kUnusedControls[] = {"gbPrintRange", "collate", "reverse"};
// In the printer's properties: the orientation's choices, whose group is the
// parent of these; the pages per sheet, which would shrink the sheets.
constexpr const char *kOrientationChoice = "portrait";
constexpr const char *kPagesPerSheet = "pagesPerSheetButtonGroup";

void HideControl(QWidget *aControl) {
    if (!aControl) return;
    aControl->setEnabled(false);
    aControl->setVisible(false);
}

// ---- the print server

TVsk6PrintServerLimits &Limits() {
    static TVsk6PrintServerLimits limits;
    return limits;
}

// The servers found silent (by name and port), each with its answer and when it was found so.
std::map<std::pair<QByteArray, int>, std::pair<TVsk6PrintServerAnswer, QElapsedTimer>> &SilentServers() {
    static std::map<std::pair<QByteArray, int>, std::pair<TVsk6PrintServerAnswer, QElapsedTimer>> servers;
    return servers;
}

[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] {
    Limits() = TVsk6PrintServerLimits();
    SilentServers().clear();
});

std::pair<QByteArray, int> ServerKey() { return {QByteArray(cupsServer()), ippPort()}; }

// The server as a message names it: a socket's path, or a host with its port.
QString ServerName() {
    const QString server = QString::fromLocal8Bit(cupsServer());
    return server.startsWith(u'/') ? server : server + u':' + QString::number(ippPort());
}

QString ServerProblem(const QString &aWhy) {
    return QStringLiteral("Der Druckserver \"%1\" antwortet nicht: %2").arg(ServerName(), aWhy);
}

QString TimedOutAfter(int aMs) {
    return QStringLiteral("Zeitüberschreitung nach %1 s").arg(FormatFloatGeneral(aMs / 1000.0, 3, 1, u','));
}

// A connection of our own to the print server on which no wait lasts longer
// than its bound: libcups gives up a read or a write that gets no further
// within it (a request after waiting a second more for the server's "go on").
// A server that takes no connection or gives no answer within its bound is
// kept as silent.
class TServerConnection {
public:
    // The connection within aConnectMs; each wait on it then within aWaitMs.
    TServerConnection(int aConnectMs, int aWaitMs) {
        // the address first (time 0: not yet connected), then the connection, which keeps its error
        fHttp = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
        if (!fHttp) return;
        if (httpReconnect2(fHttp, std::max(1, aConnectMs), nullptr) != 0) {
            fProblem = Failure(httpError(fHttp));
            return;
        }
        fConnected = true;
        SetWait(aWaitMs);
    }
    ~TServerConnection() { httpClose(fHttp); }
    TServerConnection(const TServerConnection &) = delete;
    TServerConnection &operator=(const TServerConnection &) = delete;

    void SetWait(int aWaitMs) {
        // without a callback libcups waits on writes without an end; this one ends every wait
        httpSetTimeout(fHttp, std::max(1, aWaitMs) / 1000.0, [](http_t *, void *) { return 0; }, nullptr);
    }

    http_t *Http() const { return fHttp; }
    bool Connected() const { return fConnected; }
    // Why the connection failed (ServerProblem), in connecting or in a
    // request; else empty.
    QString Problem() const {
        if (!fHttp) return ServerProblem(QStringLiteral("Adresse nicht gefunden"));
        return fProblem;
    }
    bool Silent() const { return fSilent; }

    // After a request of libcups that failed: why; the connection's failure
    // (Problem()), or a refusal of the server's own as it gives it.
    QString RequestFailure() {
        const ipp_status_t status = cupsLastError();
        const int error = httpError(fHttp);
        // the connection's own failure: libcups's text is the C library's, in English
        if ((status == IPP_STATUS_ERROR_INTERNAL || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) && error != 0)
            return fProblem = Failure(error);
        return QString::fromLocal8Bit(cupsLastErrorString());
    }

private:
    // A failure of the connection, named; a silent server is kept as such.
    QString Failure(int aError) {
        fSilent = aError == ETIMEDOUT;
        const QString problem =
            ServerProblem(fSilent ? TimedOutAfter(Limits().WaitMs) : SystemErrorText(aError));
        if (fSilent) {
            QElapsedTimer found;
            found.start();
            SilentServers()[ServerKey()] = {{problem, true}, found};
        }
        return problem;
    }

    http_t *fHttp = nullptr;
    bool fConnected = false;
    bool fSilent = false;
    QString fProblem;
};

// A queue's state as its server says now (printer-state, printer-state-message).
struct TQueueState {
    // Empty when the server answered; else why not.
    QString Problem;
    ipp_pstate_t State = IPP_PSTATE_IDLE;
    QString Message;
};

TQueueState QueueState(TServerConnection &aServer, const QByteArray &aQueue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     aQueue.constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const kWanted[] = {"printer-state", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
    TQueueState state;
    ipp_t *response = cupsDoRequest(aServer.Http(), request, "/");
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) state.Problem = aServer.RequestFailure();
    if (ipp_attribute_t *attr = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
        state.State = static_cast<ipp_pstate_t>(ippGetInteger(attr, 0));
    if (ipp_attribute_t *attr = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        state.Message = QString::fromUtf8(ippGetString(attr, 0, nullptr)).trimmed();
    ippDelete(response);
    return state;
}

// The message of a stopped queue is the server's own, not only the state's
// name: its keyword, or what the server says of a queue paused without a reason.
bool OwnStoppedMessage(const QString &aMessage) {
    static const QLatin1String kStateNames[] = {QLatin1String("stopped"), QLatin1String("Paused")};
    const auto isName = [&aMessage](QLatin1String aName) { return aMessage.compare(aName, Qt::CaseInsensitive) == 0; };
    return !aMessage.isEmpty() && std::none_of(std::begin(kStateNames), std::end(kStateNames), isName);
}
} // namespace

TVsk6QtPrintTarget::TVsk6QtPrintTarget() = default;

TVsk6QtPrintTarget::~TVsk6QtPrintTarget() = default;

TVsk6PrintServerAnswer TVsk6QtPrintTarget::ServerAnswer(bool aDialog) {
    const bool intoFile = fPrinter && fPrinter->outputFormat() == QPrinter::PdfFormat &&
                          !fPrinter->outputFileName().isEmpty();
    if (!aDialog && intoFile) return {};
    TVsk6PrintServerAnswer answer = PrintServerAnswer();
    if (answer.Problem.isEmpty() && fPrinter && !fChosen && fPrinter->outputFormat() != QPrinter::NativeFormat)
        fPrinter.reset();
    return answer;
}

QPrinter &TVsk6QtPrintTarget::Printer() {
    if (!fPrinter) fPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *fPrinter;
}

bool TVsk6QtPrintTarget::PrintDialog(QWidget *aOwner, int &aCopies) {
    TVsk6PrintDialog dialog(&Printer(), aOwner);
    if (dialog.exec() != QDialog::Accepted) return false;
    fChosen = true;
    aCopies = qMax(1, fPrinter->copyCount());
    // The copies are printed as sheets of their own.
    fPrinter->setCopyCount(1);
    return true;
}

bool TVsk6QtPrintTarget::PrintsOnQueue() { return Printer().outputFormat() == QPrinter::NativeFormat; }

QString TVsk6QtPrintTarget::SendToQueue(QPrinter &aPrinter, int aPdf, const QString &aTitle) {
    // "queue" or "queue/instance": the instance's own options come first
    const QString full = aPrinter.printerName();
    const QByteArray queue = full.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray instance = full.section(u'/', 1).toLocal8Bit();
    const auto refused = [&full](const QString &aWhy) {
        return Exception(QStringLiteral("Der Drucker \"%1\" hat den Druck nicht angenommen: %2").arg(full, aWhy));
    };
    TServerConnection server(Limits().WaitMs, Limits().WaitMs);
    if (!server.Connected()) throw refused(server.Problem());
    // The queue asked first: cupsGetNamedDest looks for a queue its server
    // does not name among the network's printers, on a connection without a bound.
    if (const TQueueState known = QueueState(server, queue); !known.Problem.isEmpty()) throw refused(known.Problem);
    cups_dest_t *destination = cupsGetNamedDest(server.Http(), queue.constData(),
                                                instance.isEmpty() ? nullptr : instance.constData());
    int count = 0;
    cups_option_t *options = nullptr;
    if (destination) {
        for (int i = 0; i < destination->num_options; ++i)
            count = cupsAddOption(destination->options[i].name, destination->options[i].value, count, &options);
        cupsFreeDests(1, destination);
    }
    const QPrintEngine *engine = aPrinter.printEngine();
    const QStringList dialogOptions = engine ? engine->property(kCupsOptionsProperty).toStringList() : QStringList();
    for (const auto &[name, value] :
         PrintQueueOptions(aPrinter.pageLayout(), aPrinter.duplex(), aPrinter.colorMode(), dialogOptions))
        count = cupsAddOption(name.constData(), value.constData(), count, &options);
    // the memory file by its name in this process
    const QByteArray file = "/proc/self/fd/" + QByteArray::number(aPdf);
    const int job = cupsPrintFile2(server.Http(), queue.constData(), file.constData(),
                                   aTitle.toLocal8Bit().constData(), count, options);
    const QString why = job == 0 ? server.RequestFailure() : QString();
    cupsFreeOptions(count, options);
    if (job == 0) throw refused(why);
    // A stopped queue takes the job and keeps it without a word.
    const TQueueState state = QueueState(server, queue);
    if (state.State != IPP_PSTATE_STOPPED) return QString();
    QString note = QStringLiteral("Der Drucker \"%1\" ist angehalten: der Druckauftrag wartet in seiner "
                                  "Warteschlange, bis der Drucker wieder freigegeben wird.")
                       .arg(full);
    if (OwnStoppedMessage(state.Message)) note += QStringLiteral("\r\nMeldung des Druckers: ") + state.Message;
    return note;
}

// ---- the print dialog

TVsk6PrintDialog::TVsk6PrintDialog(QPrinter *aPrinter, QWidget *aParent) : QPrintDialog(aPrinter, aParent) {
    setObjectName(QStringLiteral("PrintDialog1"));
    setOption(QAbstractPrintDialog::PrintPageRange, false);
    setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    setOption(QAbstractPrintDialog::PrintSelection, false);
    setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    installEventFilter(this);
}

void TVsk6PrintDialog::setVisible(bool aVisible) {
    QPrintDialog::setVisible(aVisible);
    // Qt shows the page range of a CUPS queue even without its option
    // (the server would choose the pages): hidden after Qt set them up.
    if (aVisible) HideUnused();
}

bool TVsk6PrintDialog::eventFilter(QObject *aWatched, QEvent *aEvent) {
    if (aWatched == this && aEvent->type() == QEvent::ChildAdded) {
        // the printer's properties, made when first opened and anew for another printer
        // (a child still being made: only what QObject knows of it is asked)
        QObject *child = static_cast<QChildEvent *>(aEvent)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
    } else if (aWatched != this && aEvent->type() == QEvent::Show) {
        for (auto *choice : aWatched->findChildren<QRadioButton *>(QLatin1String(kOrientationChoice)))
            HideControl(choice->parentWidget());
        for (auto *group : aWatched->findChildren<QWidget *>(QLatin1String(kPagesPerSheet))) HideControl(group);
    }
    return QPrintDialog::eventFilter(aWatched, aEvent);
}

void TVsk6PrintDialog::HideUnused() {
    for (const char *name : kUnusedControls)
        for (QWidget *control : findChildren<QWidget *>(QLatin1String(name))) HideControl(control);
}

// ---- the queue's options

QList<QPair<QByteArray, QByteArray>> PrintQueueOptions(const QPageLayout &aLayout, QPrinter::DuplexMode aDuplex,
                                                       QPrinter::ColorMode aColor, const QStringList &aDialogOptions) {
    QList<QPair<QByteArray, QByteArray>> options;
    const auto add = [&options](const QByteArray &aName, const QByteArray &aValue) { options.append({aName, aValue}); };
    add("media", aLayout.pageSize().key().toUtf8());
    const bool portrait = aLayout.orientation() == QPageLayout::Portrait;
    switch (aDuplex) {
    case QPrinter::DuplexNone: add("sides", "one-sided"); break;
    case QPrinter::DuplexAuto: add("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge"); break;
    case QPrinter::DuplexLongSide: add("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: add("sides", "two-sided-short-edge"); break;
    }
    if (aColor == QPrinter::GrayScale) add("print-color-mode", "monochrome");
    // each sheet on a sheet of paper of its own, whatever a dialog or the queue's defaults chose
    add("number-up", "1");
    for (qsizetype i = 0; i + 1 < aDialogOptions.size(); i += 2)
        if (!aDialogOptions[i].startsWith(QLatin1String("number-up")))
            add(aDialogOptions[i].toUtf8(), aDialogOptions[i + 1].toUtf8());
    return options;
}

// ---- the print server

void SetPrintServerLimits(const TVsk6PrintServerLimits &aLimits) { Limits() = aLimits; }

TVsk6PrintServerAnswer PrintServerAnswer() {
    auto &silent = SilentServers();
    if (const auto known = silent.find(ServerKey()); known != silent.end()) {
        if (known->second.second.elapsed() < Limits().KeepSilentMs) return known->second.first;
        silent.erase(known);
    }
    // one bound for the connection and the answer; libcups waits up to a
    // second for the server's "go on" before it waits for the answer
    constexpr int kGoOnMs = 1000;
    const QDeadlineTimer deadline(Limits().WaitMs);
    TServerConnection server(Limits().WaitMs, Limits().WaitMs);
    if (!server.Connected()) return {server.Problem(), server.Silent()};
    server.SetWait(static_cast<int>(deadline.remainingTime()) - kGoOnMs);
    // any answer will do: without a default printer it is "not found"
    ippDelete(cupsDoRequest(server.Http(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    const ipp_status_t status = cupsLastError();
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_NOT_FOUND) return {};
    const QString why = server.RequestFailure();
    // a refusal of the server's own names no server
    return {server.Problem().isEmpty() ? ServerProblem(why) : why, server.Silent()};
}
