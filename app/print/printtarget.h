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
    QPrinter &Printer() override;
    bool PrintDialog(QWidget *aOwner, int &aCopies) override;
    bool PrintsOnQueue() override;
    QString SendToQueue(QPrinter &aPrinter, int aPdf, const QString &aTitle) override;

private:
    std::unique_ptr<QPrinter> fPrinter;
};

// Qt's print dialog without what printing does not do: the marked pages and
// their copies are printed page by page, in order, each sheet as the page
// lies, so it offers no page range or page set, no collating, no reverse
// order and, in the printer's properties, no orientation.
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
// the paper ("media"), both sides ("sides"), grey only ("print-color-mode")
// and what the print dialog's properties set (pairs of name and value), in
// that order. The copies are printed as sheets of their own; the orientation
// is the PDF pages' own.
QList<QPair<QByteArray, QByteArray>> PrintQueueOptions(const QPageLayout &aLayout, QPrinter::DuplexMode aDuplex,
                                                       QPrinter::ColorMode aColor, const QStringList &aDialogOptions);

// Why the print server (CUPS's, cupsServer()) does not answer, naming it and
// the error (German); empty when it answers, with printers or without.
QString PrintServerProblem();
