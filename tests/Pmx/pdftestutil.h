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

// While it lives, the worker's jobs fail to write what they make as the
// system can make them fail ($VSK_PDFWORKER_FAIL_WRITES, read by the tests'
// own copy of the worker, which takes the program's place meanwhile): one
// write a token, the first job of its kind ("check", "extract", "compose")
// that finds it; and a token "cpu-" and a kind ("cpu-survey", "cpu-check")
// makes the first such job run out of its CPU time. The program's worker is
// back as it goes.
class TFailingWrites {
public:
    TFailingWrites() {
        qputenv("VSK_PDFWORKER_FAIL_WRITES", QFile::encodeName(fTokens.path()));
        SetPdfWorkerProgram(qEnvironmentVariable("VSK_PDFWORKER_FAILING_WRITES"));
    }
    ~TFailingWrites() {
        qunsetenv("VSK_PDFWORKER_FAIL_WRITES");
        SetPdfWorkerProgram(QString());
    }
    TFailingWrites(const TFailingWrites &) = delete;
    TFailingWrites &operator=(const TFailingWrites &) = delete;

    // A token, as "extract-1": the next job of that kind fails to write
    // ("cpu-check": runs out of its CPU time).
    bool Add(const QString &aToken) {
        QFile token(fTokens.filePath(aToken));
        return token.open(QIODevice::WriteOnly);
    }
    // Whether every token was taken.
    bool AllTaken() const { return QDir(fTokens.path()).isEmpty(QDir::Files); }

private:
    QTemporaryDir fTokens;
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
