#include "app/print/printtarget.h"

#include <QPrintDialog>
#include <QPrinter>

TVsk6QtPrintTarget::TVsk6QtPrintTarget() = default;

TVsk6QtPrintTarget::~TVsk6QtPrintTarget() = default;

QPrinter &TVsk6QtPrintTarget::Printer() {
    if (!fPrinter) fPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *fPrinter;
}

bool TVsk6QtPrintTarget::PrintDialog(QWidget *aOwner, int &aCopies) {
    QPrintDialog dialog(&Printer(), aOwner);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    if (dialog.exec() != QDialog::Accepted) return false;
    aCopies = qMax(1, fPrinter->copyCount());
    // The copies are printed as sheets of their own.
    fPrinter->setCopyCount(1);
    return true;
}

void TVsk6QtPrintTarget::RenewPrinter() {
    if (fPrinter) fPrinter = NewPrinterLike(*fPrinter);
}

std::unique_ptr<QPrinter> NewPrinterLike(const QPrinter &aPrinter) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The printer first: it decides the engine the other settings go to. An
    // empty name selects PDF output.
    printer->setPrinterName(aPrinter.outputFormat() == QPrinter::NativeFormat ? aPrinter.printerName() : QString());
    if (!aPrinter.outputFileName().isEmpty()) printer->setOutputFileName(aPrinter.outputFileName());
    printer->setResolution(aPrinter.resolution());
    printer->setPageLayout(aPrinter.pageLayout());
    printer->setFullPage(aPrinter.fullPage());
    printer->setColorMode(aPrinter.colorMode());
    printer->setDuplex(aPrinter.duplex());
    printer->setCopyCount(aPrinter.copyCount());
    printer->setCollateCopies(aPrinter.collateCopies());
    printer->setPageOrder(aPrinter.pageOrder());
    printer->setPaperSource(aPrinter.paperSource());
    printer->setPrintRange(aPrinter.printRange());
    if (aPrinter.fromPage() > 0) printer->setFromTo(aPrinter.fromPage(), aPrinter.toPage());
    printer->setDocName(aPrinter.docName());
    printer->setCreator(aPrinter.creator());
    return printer;
}
