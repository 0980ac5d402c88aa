#pragma once
// A print target for the printing benchmarks: a PDF-format printer writing
// into a file, its dialogs answered at once.

#include "app/core/services.h"

#include <QPrinter>
#include <QString>

#include <memory>

class BenchOutput : public TVsk6PrintTarget, public TVsk6FileChooser {
public:
    explicit BenchOutput(const QString &aFile) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(aFile);
    }
    TVsk6PrintServerAnswer ServerAnswer(bool) override { return {}; }
    QPrinter &Printer() override { return *printer; }
    bool PrintDialog(QWidget *, int &) override { return true; }
    bool PrintsOnQueue() override { return false; }
    QString SendToQueue(QPrinter &, int, const QString &) override { return QString(); }
    bool OpenFile(QWidget *, const TVsk6FileDialogSpec &, QString &) override { return false; }
    bool SaveFile(QWidget *, const TVsk6FileDialogSpec &, QString &) override { return false; }
    std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
};
