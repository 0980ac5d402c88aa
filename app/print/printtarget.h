#pragma once
// The program's print target: a high-resolution printer, made when first
// asked for, Qt's print dialog, and the printer's queue through CUPS.

#include "app/core/services.h"

#include <QByteArray>
#include <QComboBox>
#include <QList>
#include <QPageLayout>
#include <QPair>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include <chrono>
#include <memory>

class TVsk6QtPrintTarget : public TVsk6PrintTarget {
public:
    TVsk6QtPrintTarget();
    ~TVsk6QtPrintTarget() override;
    // PrintServerAnswer(), unless the print asks no server: a printer made
    // that writes into a file, without the dialog. What Qt will ask next is
    // asked: for the dialog, or a printer to be made, the printers and the
    // printer the dialog or the new printer takes; for a print on the
    // printer's queue, that queue. When the server answers, a printer
    // without a queue that the user did not choose (made while the server
    // named no default queue, as when it could not be reached) is made anew
    // at the next Printer(), so that it takes the default queue.
    TVsk6PrintServerAnswer ServerAnswer(bool aDialog) override;
    // Made when first asked for, and again after ServerAnswer let it go: Qt's
    // printer support reads the printers, the default one and its attributes
    // then, from the stand-in of the print server (TVsk6QtAsksStandIn).
    QPrinter &Printer() override;
    // Qt's printer support asks the stand-in while the dialog is open.
    bool PrintDialog(QWidget *aOwner, int &aCopies) override;
    bool PrintsOnQueue() override;
    // On connections of its own, each exchange within the bound of the
    // server's silence: the queue asked first, then the job created and its
    // document sent. The answer to the document and the job's state then
    // decide whether the queue took it: a job the server aborted or
    // cancelled, or that still waits for its document, is refused, and
    // cancelled where it waits (on a connection of its own, as the print's
    // may be broken); so is a job the server made while its answer to the
    // Create-Job did not come, or came without the job's number. Where the
    // answer to the document does not come, the job's state is asked on
    // such a connection: a job that has
    // its document is taken, never cancelled, and said to be ("… wurde
    // angenommen; der Druckserver "…" hat zu spät geantwortet"); one whose
    // state cannot be asked is not cancelled either, and the refusal says
    // so. A job the server holds (one held for a login released with a
    // login asked for it, printlogin.h; a hold that is the queue's own
    // default said as the queue's) and a stopped queue are said in the note
    // returned.
    QString SendToQueue(QPrinter &aPrinter, int aPdf, const QString &aTitle) override;

private:
    std::unique_ptr<QPrinter> fPrinter;
    // The user chose the printer in the print dialog (a queue, or printing
    // into a file): it stays as chosen.
    bool fChosen = false;
};

// Qt's print dialog without what printing does not do: the marked pages and
// their copies are printed page by page, in order, each sheet as the page
// lies and unscaled, so it offers no page range or page set, no collating, no
// reverse order and, in the printer's properties, no orientation and no pages
// per sheet.
// Another printer chosen in its list is asked of the print server first,
// within a bound of its own (PrintServerAnswer, the busy cursor and "Der
// Druckserver "…" wird gefragt" shown), before Qt's printer support reads
// it: a server that does not answer is named, and the printer shown before
// stays chosen.
class TVsk6PrintDialog : public QPrintDialog {
    Q_OBJECT

public:
    TVsk6PrintDialog(QPrinter *aPrinter, QWidget *aParent);
    // Qt shows its controls anew each time the dialog is shown.
    void setVisible(bool aVisible) override;

protected:
    // The printer's properties come as a dialog of their own, made when first opened.
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void HideUnused();
    void PrinterChosen(int aIndex);

    // Qt's list of printers and what shows the printer chosen in it.
    QComboBox *fPrinters = nullptr;
    QObject *fPrinterShown = nullptr;
    int fShownIndex = -1;
    // The printers Qt listed as it made the dialog (it adds printing into a file later).
    int fListedPrinters = 0;
};

// For its life, Qt's printer support asks a stand-in of the print server
// (app/print/standin.h) in the server's place: it gets at once what the
// print target's questions got within the bound (PrintServerAnswer, a
// queue's attributes before its job), and nothing it asks waits on the
// server. The print target's own questions still ask the server.
class TVsk6QtAsksStandIn {
public:
    TVsk6QtAsksStandIn();
    ~TVsk6QtAsksStandIn();
    TVsk6QtAsksStandIn(const TVsk6QtAsksStandIn &) = delete;
    TVsk6QtAsksStandIn &operator=(const TVsk6QtAsksStandIn &) = delete;

private:
    struct TState;
    std::unique_ptr<TState> fState;
};

// The options a job on the printer's queue takes from the printer's settings:
// the paper ("media"), both sides ("sides"), grey only ("print-color-mode"),
// one sheet on each sheet of paper ("number-up" 1, over the queue's own
// default) and what the print dialog's properties set (pairs of name and
// value) but pages per sheet, in that order. The copies are printed as sheets
// of their own; the orientation is the PDF pages' own.
QList<QPair<QByteArray, QByteArray>> PrintQueueOptions(const QPageLayout &aLayout, QPrinter::DuplexMode aDuplex,
                                                       QPrinter::ColorMode aColor, const QStringList &aDialogOptions);

inline constexpr qint64 kSlowestDocumentBytesPerSecond = 100 * 1000;
// What is read of one answer of the print server at most: an IPP answer
// (reading it costs more than its bytes), and more for each printer it lists
// (a printer's attributes as the program asks them are about 1.15 kB), of
// as many printers at most; a file (a PPD). A longer answer ends its request
// ("Der Druckserver "…" gab eine zu lange Antwort (mehr als 2 MB)", "… (mehr
// als 10.000 Drucker)").
inline constexpr qint64 kMaxPrintServerAnswerBytes = qint64(2) << 20;
inline constexpr qint64 kPrintServerBytesPerPrinter = qint64(4) << 10;
inline constexpr int kMaxPrintServerPrinters = 10000;
inline constexpr qint64 kMaxPrintServerFileBytes = qint64(16) << 20;

// How long the program waits for the print server (tests lower it), how
// long a server that stayed silent is taken as silent without being asked
// again (so that a second print does not wait once more, and a server that
// is back is found), and what is read of an answer.
struct TVsk6PrintServerLimits {
    // For one exchange with the print server: a request sent (with the
    // connection it needs, or the name looked up) and its answer read whole.
    // It bounds the server's silence: the time a server takes for an answer
    // it gives counts against nothing else (as the time the user takes at a
    // login), and a print makes a bounded number of exchanges, so its talk
    // with the server ends within as many bounds. A job's document adds the
    // time it takes at the slowest rate a server is waited for
    // (kSlowestDocumentBytesPerSecond), so that a large job on a slow
    // network is not cut off.
    int WaitMs = 10000;
    int KeepSilentMs = 30000;
    // An IPP answer's bytes, more for each printer it lists, of at most so many printers.
    qint64 AnswerBytes = kMaxPrintServerAnswerBytes;
    qint64 BytesPerPrinter = kPrintServerBytesPerPrinter;
    int MostPrinters = kMaxPrintServerPrinters;
};
void SetPrintServerLimits(const TVsk6PrintServerLimits &aLimits);
// Tests: the print server's clock moves on by aTime at once, as if that much
// time had passed.
void AdvancePrintServerClock(std::chrono::milliseconds aTime);

// One print's talk with the print server, from its first question to the job
// sent, however many exchanges it takes: the login given is kept for it, and
// the time between exchanges (the print dialog, drawing the sheets, the
// user's answers) counts against nothing. Scopes nest, the outermost one is
// the print; an exchange outside any scope is a print of its own.
class TVsk6PrintServerTalk {
public:
    TVsk6PrintServerTalk();
    ~TVsk6PrintServerTalk();
    TVsk6PrintServerTalk(const TVsk6PrintServerTalk &) = delete;
    TVsk6PrintServerTalk &operator=(const TVsk6PrintServerTalk &) = delete;
};

// A print's talk with the server is under way (a TVsk6PrintServerTalk lives).
bool PrintServerTalkUnderWay();

// While the user answers a question the print server asked (a login): the
// print server's clock stands still, so that the exchange under way does not
// count the time; it goes on from there when the scope ends. Scopes nest.
class TVsk6PrintServerPause {
public:
    TVsk6PrintServerPause();
    ~TVsk6PrintServerPause();
    TVsk6PrintServerPause(const TVsk6PrintServerPause &) = delete;
    TVsk6PrintServerPause &operator=(const TVsk6PrintServerPause &) = delete;
};

// The print server (CUPS's, cupsServer() and ippPort(); the one the stand-in
// stands for while Qt asks it) as messages name it: the path of its socket,
// or its host with the port.
QString PrintServerName();

// What is asked of the print server for Qt's printer support, which reads
// the answers from the server's stand-in (TVsk6QtAsksStandIn).
struct TVsk6PrintServerQuestion {
    // The printers and the default one, as making a printer and the print
    // dialog list them (cupsGetDests2), then the printer Qt takes of them
    // (Printer if listed, else the default, else the first one): its
    // attributes and its PPD, as Qt's print device reads them.
    bool ListPrinters = true;
    // A printer ("queue" or "queue/instance"); without ListPrinters only its
    // queue's attributes are asked.
    QString Printer;
};

// Whether the print server (CUPS's, cupsServer() and ippPort()) answers what
// aQuestion asks within the limits, while the busy cursor and "Der
// Druckserver "<server>" wird gefragt" are shown: empty when it does, with
// printers or without; else why not: "Der Druckserver "<server>" antwortet
// nicht: <why>" (a silent one: "Zeitüberschreitung nach 10 s"), "Der
// Druckserver "<server>" gab eine Antwort, die nicht gelesen werden kann",
// what its status means ("Der Druckserver "<server>" verweigert den Zugriff
// (HTTP 403)", "… leitet die Anfrage immer wieder um …"), or its refusal
// ("Der Druckserver "<server>" lehnt die Anfrage ab: <why>"). A server
// found silent, here or by a job sent to it, is taken as silent for a while
// without being asked again. What it answered is kept for its stand-in.
TVsk6PrintServerAnswer PrintServerAnswer(const TVsk6PrintServerQuestion &aQuestion = {});
