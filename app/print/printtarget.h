#pragma once
// The program's print target: a high-resolution printer, made when first
// asked for, Qt's print dialog, and the printer's queue through CUPS.

#include "app/core/services.h"

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QPair>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include <memory>

class TVsk6QtPrintTarget : public TVsk6PrintTarget {
public:
    TVsk6QtPrintTarget();
    ~TVsk6QtPrintTarget() override;
    // PrintServerAnswer(), unless the print asks no server: a printer made
    // that writes into a file, without the dialog. When the server answers, a
    // printer without a queue that the user did not choose (made while the
    // server named no default queue, as when it could not be reached) is
    // made anew at the next Printer(), so that it takes the default queue.
    TVsk6PrintServerAnswer ServerAnswer(bool aDialog) override;
    // Made when first asked for, and again after ServerAnswer let it go: Qt's
    // printer support asks the print server for the default printer then,
    // without a bound.
    QPrinter &Printer() override;
    bool PrintDialog(QWidget *aOwner, int &aCopies) override;
    bool PrintsOnQueue() override;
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
};

// The options a job on the printer's queue takes from the printer's settings:
// the paper ("media"), both sides ("sides"), grey only ("print-color-mode"),
// one sheet on each sheet of paper ("number-up" 1, over the queue's own
// default) and what the print dialog's properties set (pairs of name and
// value) but pages per sheet, in that order. The copies are printed as sheets
// of their own; the orientation is the PDF pages' own.
QList<QPair<QByteArray, QByteArray>> PrintQueueOptions(const QPageLayout &aLayout, QPrinter::DuplexMode aDuplex,
                                                       QPrinter::ColorMode aColor, const QStringList &aDialogOptions);

// How long the program waits for the print server (tests lower it), and how
// long a server that stayed silent is taken as silent without being asked
// again (so that a second print does not wait once more, and a server that
// is back is found).
struct TVsk6PrintServerLimits {
    // For the connection and the answer to the question whether the server
    // answers, in all; for each wait of a job sent to a queue.
    int WaitMs = 10000;
    int KeepSilentMs = 30000;
};
void SetPrintServerLimits(const TVsk6PrintServerLimits &aLimits);

// Whether the print server (CUPS's, cupsServer() and ippPort()) answers a
// request within the limits: empty when it does, with printers or without;
// else "Der Druckserver "<server>" antwortet nicht: <why>". A server found
// silent, here or by a job sent to it, is taken as silent for a while
// without being asked again.
TVsk6PrintServerAnswer PrintServerAnswer();
