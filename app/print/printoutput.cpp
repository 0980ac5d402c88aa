/*
 * Shows the print and save dialogs, keeping one high-resolution QPrinter for the object's whole
 * life, so settings accepted in one print dialog are there for the next job.
 */
#include "app/print/printoutput.h"

#include "foundation/widgets/inputdlg.h"

#include <QPrintDialog>
#include <QPrinter>

struct TVsk6QtPrintOutput::Private {
    QPrinter printer{QPrinter::HighResolution};
};

TVsk6QtPrintOutput::TVsk6QtPrintOutput() : d(std::make_unique<Private>()) {}

TVsk6QtPrintOutput::~TVsk6QtPrintOutput() = default;

QPrinter &TVsk6QtPrintOutput::Printer() { return d->printer; }

bool TVsk6QtPrintOutput::PrintDialog(QWidget *aOwner, int &aCopies) {
    QPrintDialog dialog(&d->printer, aOwner);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    if (dialog.exec() != QDialog::Accepted) return false;
    // Must be read before the reset below: with three copies chosen, aCopies becomes 3 and the
    // printer goes back to 1.
    aCopies = qMax(1, d->printer.copyCount());
    // The copies are printed as sheets of their own.
    d->printer.setCopyCount(1);
    return true;
}

bool TVsk6QtPrintOutput::SaveFileDialog(QWidget *aOwner, const QString &aTitle, QString &aFileName) {
    Q_UNUSED(aOwner);
    return SaveFileDlg(aFileName, aTitle);
}
