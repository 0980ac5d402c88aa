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
