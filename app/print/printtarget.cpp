#include "app/print/printtarget.h"

#include "foundation/exceptions.h"
#include "foundation/systemerrors.h"

#include <QEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QRadioButton>

#include <cups/cups.h>

#include <sys/socket.h>

namespace {
// Where the print dialog's properties keep the options they set for CUPS
// (pairs of name and value), on Qt's print engine of a printer's queue.
constexpr auto kCupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// How long the print server may take to take a connection.
constexpr int kServerConnectMs = 10000;

// The print dialog's controls printing does not follow (object names of Qt's
// dialog): the page range with the page set, collating, the reverse order.
constexpr const char *kUnusedControls[] = {"gbPrintRange", "collate", "reverse"};
// In the printer's properties: the orientation's choices, whose group is the
// parent of these.
constexpr const char *kOrientationChoice = "portrait";

void HideControl(QWidget *aControl) {
    if (!aControl) return;
    aControl->setEnabled(false);
    aControl->setVisible(false);
}

// A queue's state as its server says now (printer-state, printer-state-message);
// IPP_PSTATE_IDLE when it cannot be asked.
struct TQueueState {
    ipp_pstate_t State = IPP_PSTATE_IDLE;
    QString Message;
};

TQueueState QueueState(const cups_dest_t *aDestination, const QByteArray &aQueue) {
    char uri[HTTP_MAX_URI];
    if (const char *supported = aDestination ? cupsGetOption("printer-uri-supported", aDestination->num_options,
                                                             aDestination->options)
                                             : nullptr)
        qstrncpy(uri, supported, sizeof uri);
    else
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                         aQueue.constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const kWanted[] = {"printer-state", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
    TQueueState state;
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (ipp_attribute_t *attr = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
        state.State = static_cast<ipp_pstate_t>(ippGetInteger(attr, 0));
    if (ipp_attribute_t *attr = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        state.Message = QString::fromUtf8(ippGetString(attr, 0, nullptr)).trimmed();
    ippDelete(response);
    return state;
}
} // namespace

TVsk6QtPrintTarget::TVsk6QtPrintTarget() = default;

TVsk6QtPrintTarget::~TVsk6QtPrintTarget() = default;

QPrinter &TVsk6QtPrintTarget::Printer() {
    if (!fPrinter) fPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *fPrinter;
}

bool TVsk6QtPrintTarget::PrintDialog(QWidget *aOwner, int &aCopies) {
    TVsk6PrintDialog dialog(&Printer(), aOwner);
    if (dialog.exec() != QDialog::Accepted) return false;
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
    cups_dest_t *destination =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
    int count = 0;
    cups_option_t *options = nullptr;
    if (destination)
        for (int i = 0; i < destination->num_options; ++i)
            count = cupsAddOption(destination->options[i].name, destination->options[i].value, count, &options);
    const QPrintEngine *engine = aPrinter.printEngine();
    const QStringList dialogOptions = engine ? engine->property(kCupsOptionsProperty).toStringList() : QStringList();
    for (const auto &[name, value] :
         PrintQueueOptions(aPrinter.pageLayout(), aPrinter.duplex(), aPrinter.colorMode(), dialogOptions))
        count = cupsAddOption(name.constData(), value.constData(), count, &options);
    // the memory file by its name in this process
    const QByteArray file = "/proc/self/fd/" + QByteArray::number(aPdf);
    const int job = cupsPrintFile(queue.constData(), file.constData(), aTitle.toLocal8Bit().constData(), count, options);
    const QString why = job == 0 ? QString::fromLocal8Bit(cupsLastErrorString()) : QString();
    cupsFreeOptions(count, options);
    // A stopped queue takes the job and keeps it without a word.
    const TQueueState state = job == 0 ? TQueueState() : QueueState(destination, queue);
    if (destination) cupsFreeDests(1, destination);
    if (job == 0)
        throw Exception(QStringLiteral("Der Drucker \"%1\" hat den Druck nicht angenommen: %2").arg(full, why));
    if (state.State != IPP_PSTATE_STOPPED) return QString();
    QString note = QStringLiteral("Der Drucker \"%1\" ist angehalten: der Druckauftrag wartet in seiner "
                                  "Warteschlange, bis der Drucker wieder freigegeben wird.")
                       .arg(full);
    if (!state.Message.isEmpty()) note += QStringLiteral("\r\nMeldung des Druckers: ") + state.Message;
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
    for (qsizetype i = 0; i + 1 < aDialogOptions.size(); i += 2)
        add(aDialogOptions[i].toUtf8(), aDialogOptions[i + 1].toUtf8());
    return options;
}

// ---- the print server

QString PrintServerProblem() {
    const char *server = cupsServer();
    QString why;
    // the address first (no time 0: not yet connected), then the connection, which keeps its error
    http_t *http = httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
    if (!http) {
        why = QStringLiteral("Adresse nicht gefunden");
    } else if (httpReconnect2(http, kServerConnectMs, nullptr) != 0) {
        why = SystemErrorText(httpError(http));
    } else {
        // any answer will do: without a default printer it is "not found"
        ippDelete(cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
        const ipp_status_t status = cupsLastError();
        if (status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND)
            why = QString::fromLocal8Bit(cupsLastErrorString());
    }
    httpClose(http);
    if (why.isEmpty()) return QString();
    return QStringLiteral("Der Druckserver \"%1\" antwortet nicht: %2").arg(QString::fromLocal8Bit(server), why);
}
