#pragma once
// The program's print target: a high-resolution printer, made when first
// asked for, Qt's print dialog, and the printer's queue through CUPS.

#include "app/core/services.h"

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QPair>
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
    void SendToQueue(QPrinter &aPrinter, int aPdf, const QString &aTitle) override;

private:
    std::unique_ptr<QPrinter> fPrinter;
};

// The options a job on the printer's queue takes from the printer's settings:
// the paper ("media"), both sides ("sides"), grey only ("print-color-mode")
// and what the print dialog's properties set (pairs of name and value), in
// that order. The copies are printed as sheets of their own; the orientation
// is the PDF pages' own.
QList<QPair<QByteArray, QByteArray>> PrintQueueOptions(const QPageLayout &aLayout, QPrinter::DuplexMode aDuplex,
                                                       QPrinter::ColorMode aColor, const QStringList &aDialogOptions);
