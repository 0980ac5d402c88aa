#include "app/print/printtarget.h"

#include "foundation/exceptions.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>

#include <cups/cups.h>

namespace {
// Where the print dialog's properties keep the options they set for CUPS
// (pairs of name and value), on Qt's print engine of a printer's queue.
constexpr auto kCupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);
} // namespace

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

bool TVsk6QtPrintTarget::PrintsOnQueue() { return Printer().outputFormat() == QPrinter::NativeFormat; }

void TVsk6QtPrintTarget::SendToQueue(QPrinter &aPrinter, int aPdf, const QString &aTitle) {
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
    if (destination) cupsFreeDests(1, destination);
    if (job == 0)
        throw Exception(QStringLiteral("Der Drucker \"%1\" hat den Druck nicht angenommen: %2").arg(full, why));
}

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
