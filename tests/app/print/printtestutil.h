#pragma once
// A document with pages of text for the printing tests, a scripted print
// output (a PDF-format printer and fixed dialog answers) and PDF readers.

#include "app/core/services.h"
#include "app/print/printtarget.h"

#include "Pmx/classregistry.h"
#include "Pmx/pmxregister.h"
#include "Pmx/textitem.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/pricesettings.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <memory>

// A PDF-format printer with scripted print and save dialogs. Its print
// dialog, on OK, chooses the file dialogFile to print into (none: the printer
// keeps its own). With queue it stands for a printer's queue and keeps the
// PDFs sent to it. Without either it is a printer of no queue that the
// program says why of: it asks the print server (of CUPS_SERVER) as the
// program's does; with dialogAsksServer so does its print dialog, as the
// program's, which lists the server's printers.
class TTestPrintOutput : public TVsk6PrintTarget, public TVsk6FileChooser {
public:
    explicit TTestPrintOutput(const QString &aFileName) : dialogFile(aFileName) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(aFileName);
        printer->setResolution(600);
        printer->setPageSize(QPageSize(QPageSize::A4));
    }
    TVsk6PrintServerAnswer ServerAnswer(bool aDialog) override {
        const bool asks = aDialog ? dialogAsksServer : !queue && printer->outputFileName().isEmpty();
        return asks ? PrintServerAnswer() : TVsk6PrintServerAnswer();
    }
    QPrinter &Printer() override { return *printer; }
    bool PrintDialog(QWidget *, int &aCopies) override {
        ++dialogs;
        if (!dialogOk) return false;
        aCopies = copies;
        if (!dialogFile.isEmpty()) printer->setOutputFileName(dialogFile);
        return true;
    }
    bool PrintsOnQueue() override { return queue; }
    // Keeps the PDF a queue was sent, or refuses it as a queue that takes
    // none; answers queueNote.
    QString SendToQueue(QPrinter &, int aPdf, const QString &aTitle) override {
        if (!queueRefusal.isEmpty()) throw Exception(queueRefusal);
        QFile file;
        EXPECT_TRUE(file.open(aPdf, QIODevice::ReadOnly, QFileDevice::DontCloseHandle));
        file.seek(0);
        queued << file.readAll();
        queuedTitles << aTitle;
        return queueNote;
    }
    bool OpenFile(QWidget *, const TVsk6FileDialogSpec &, QString &) override { return false; }
    bool SaveFile(QWidget *, const TVsk6FileDialogSpec &aSpec, QString &aFileName) override {
        saveTitles << aSpec.Title;
        if (!saveOk) return false;
        aFileName = saveName;
        return true;
    }

    std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    int dialogs = 0;
    bool dialogAsksServer = false;
    bool dialogOk = true;
    int copies = 1;
    QString dialogFile;
    bool queue = false;
    QString queueRefusal;
    QString queueNote;
    QList<QByteArray> queued;
    QStringList queuedTitles;
    QStringList saveTitles;
    bool saveOk = true;
    QString saveName;
};

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClassRegistry();
        RegisterPmxClasses();
        RegisterVsk6DesignerClasses();
        root = std::make_unique<TVsk6DesignerBaseObject>();
        output = std::make_unique<TTestPrintOutput>(PrinterPdf());
    }
    void TearDown() override {
        root.reset();
        ResetClassRegistry();
    }

    QString PrinterPdf() const { return dir.filePath(QStringLiteral("drucker.pdf")); }

    static TPmxDIText *AddText(TPmxContainer &aContainer, const QString &aText, double aLeft, double aTop,
                               const QString &aName = QStringLiteral("Text")) {
        auto item = std::make_unique<TPmxDIText>();
        TPmxDIText *text = item.get();
        aContainer.AddDrawItemX(std::move(item), aName);
        text->SetFontName(QStringLiteral("Arial"));
        text->SetTextHightPT(14);
        text->SetText(aText);
        text->Width().SetSimpleValue(3);
        text->Height().SetSimpleValue(0.8);
        text->Left().SetSimpleValue(aLeft);
        text->Top().SetSimpleValue(aTop);
        return text;
    }
    // A page of 5 x 4 cm showing its name.
    TVsk6DesiSeite *AddPage(const QString &aName) {
        TVsk6DesiSeite *page = root->Seitenliste()->SeiteEinfuegen(aName);
        page->SetDrawDrawWidth(5);
        page->SetDrawDrawHeight(4);
        AddText(*page, aName, 0.5, 0.5);
        return page;
    }

    QTemporaryDir dir;
    std::unique_ptr<TVsk6DesignerBaseObject> root;
    std::unique_ptr<TTestPrintOutput> output;
    TjxRecordingNotifier notifier;
    TjxNotifierScope notifierScope{notifier};
};

inline std::unique_ptr<Poppler::Document> LoadPdf(const QString &aFileName) {
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(aFileName);
    if (document) document->setRenderHint(Poppler::Document::Antialiasing, false);
    return document;
}

// The text of every page of a PDF, trimmed.
inline QStringList PageTexts(const QString &aFileName) {
    QStringList texts;
    const auto document = LoadPdf(aFileName);
    if (!document) return texts;
    for (int i = 0; i < document->numPages(); ++i) texts << document->page(i)->text(QRectF()).trimmed();
    return texts;
}

// A page's size in cm.
inline QSizeF PageSizeCm(const Poppler::Document &aDocument, int aPage) {
    const QSizeF points = aDocument.page(aPage)->pageSizeF();
    return points * 2.54 / 72.0;
}

inline QByteArray FileBytes(const QString &aFileName) {
    QFile file(aFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
