#pragma once
// PDF output as printing and "PDF-Erzeugen" make it (Pmx/pdfoutput.h): pages
// drawn by a PDF writer into an output, finished by the PDF worker; and
// reading the result with Poppler.

#include "Pmx/pdfoutput.h"
#include "Pmx/pdfpage.h"
#include "Pmx/pdfworkers.h"
#include "support/memoryfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// While it lives, the tests' own copy of the worker takes the program's
// place, and the tokens added have jobs of theirs do what the variable
// aVariable names (pdfrender/workermain.cpp): each token is taken by the first
// job of its kind ("survey", "check", "render", "extract", "compose") that
// finds it. The program's worker is back as it goes.
class TWorkerTokens {
public:
    explicit TWorkerTokens(const char *aVariable) : fVariable(aVariable) {
        qputenv(fVariable, QFile::encodeName(fTokens.path()));
        SetPdfWorkerProgram(qEnvironmentVariable("VSK_PDFWORKER_FAILING_WRITES"));
    }
    ~TWorkerTokens() {
        qunsetenv(fVariable);
        SetPdfWorkerProgram(QString());
    }
    TWorkerTokens(const TWorkerTokens &) = delete;
    TWorkerTokens &operator=(const TWorkerTokens &) = delete;

    // A token, as "extract-1".
    bool Add(const QString &aToken) {
        QFile token(fTokens.filePath(aToken));
        return token.open(QIODevice::WriteOnly);
    }
    // Whether every token was taken.
    bool AllTaken() const { return QDir(fTokens.path()).isEmpty(QDir::Files); }

private:
    const char *fVariable;
    QTemporaryDir fTokens;
};

// The worker's jobs fail to write what they make as the system can make them
// fail ($VSK_PDFWORKER_FAIL_WRITES): one write a token ("check", "extract",
// "compose"); a token "cpu-" and a kind ("cpu-survey", "cpu-check") makes the
// first such job run out of its CPU time.
class TFailingWrites : public TWorkerTokens {
public:
    TFailingWrites() : TWorkerTokens("VSK_PDFWORKER_FAIL_WRITES") {}
};

// The worker's jobs crash ($VSK_PDFWORKER_CRASH_JOBS): one job a token.
class TCrashingJobs : public TWorkerTokens {
public:
    TCrashingJobs() : TWorkerTokens("VSK_PDFWORKER_CRASH_JOBS") {}
};

// The bytes of a memory file.
inline QByteArray PdfFileBytes(const TPdfFile &aFile) {
    return aFile.Valid() ? MemoryFileContent(aFile.Get()).value_or(QByteArray()) : QByteArray();
}

// A page of aSize without margins at aResolution drawn by aDraw into the
// output's file, as the print engine draws its pages.
inline void DrawIntoOutput(TPmxPdfOutput &aOutput, const std::function<void(QPainter &)> &aDraw,
                           const QPageSize &aSize = QPageSize(QSizeF(300, 300), QPageSize::Point),
                           int aResolution = 72) {
    QPdfWriter writer(&aOutput.File());
    writer.setPageSize(aSize);
    writer.setPageMargins(QMarginsF());
    writer.setResolution(aResolution);
    aOutput.SetDevice(&writer);
    QPainter painter(&writer);
    aDraw(painter);
}

// A page of aSize without margins at aResolution drawn by aDraw into an
// output, then finished as the print engine finishes it: the PDF, and in
// aMissing the pictures it is without.
inline QByteArray OutputPdf(const std::function<void(QPainter &)> &aDraw, QStringList *aMissing = nullptr,
                            const QPageSize &aSize = QPageSize(QSizeF(300, 300), QPageSize::Point),
                            int aResolution = 72) {
    TPmxPdfOutput output;
    const auto drawPass = [&] { DrawIntoOutput(output, aDraw, aSize, aResolution); };
    drawPass();
    const QStringList missing = output.Prepare();
    if (aMissing) *aMissing = missing;
    // drawn again without the pages that could not be copied, as the print engine does
    if (output.NeedsRedraw()) {
        output.Restart();
        drawPass();
    }
    return PdfFileBytes(output.Finish());
}

// A page of the document drawn into the rectangle, as the only thing on an output page.
inline QByteArray OutputPdf(const TPmxPdfDocument &aDocument, int aPage, const QRectF &aRect,
                            QStringList *aMissing = nullptr) {
    return OutputPdf([&](QPainter &aPainter) { aDocument.DrawPage(aPainter, aPage, aRect, QStringLiteral("Bild")); },
                     aMissing);
}

inline std::unique_ptr<Poppler::Document> ReadPdf(const QByteArray &aBytes) {
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(aBytes);
    if (document) document->setRenderHint(Poppler::Document::Antialiasing, false);
    return document;
}

// The text of the PDF's first page; empty when it is no PDF.
inline QString PdfText(const QByteArray &aBytes) {
    const auto document = ReadPdf(aBytes);
    if (!document || document->numPages() < 1) return {};
    return document->page(0)->text(QRectF());
}

// The PDF's first page rendered at 72 dpi (a pixel a point).
inline QImage PdfImage(const QByteArray &aBytes) {
    const auto document = ReadPdf(aBytes);
    if (!document || document->numPages() < 1) return {};
    return document->page(0)->renderToImage(72, 72).convertToFormat(QImage::Format_RGB32);
}
