#pragma once
// A copy of a PDF page compared with its source as the screen draws them:
// Poppler's raster render of each, pixel by pixel, and the text it reads. The
// screen draws, and the copy is made of, the PDF as the worker's check wrote
// it (pdfrender/pdfread.h).

#include "pdfrender/pdfcompose.h"
#include "pdfrender/pdfdraw.h"
#include "pdfrender/pdfread.h"
#include "support/ghostscriptrender.h"
#include "support/rendercheck.h"
#include "support/memoryfile.h"

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QString>

#include <sys/mman.h>
#include <unistd.h>

#include <memory>

// The PDF as the worker's check writes it; empty when it refuses it.
inline QByteArray AsRead(const QByteArray &aSource) {
    const int file = memfd_create("gelesen", MFD_CLOEXEC);
    if (file < 0) return QByteArray();
    QString refusal;
    const TPmxPdfAnswer answer = WritePdfAsRead(aSource, file, MaxPdfReadSize(aSource.size()), refusal);
    const QByteArray bytes = answer == TPmxPdfAnswer::Done ? MemoryFileContent(file).value_or(QByteArray()) : QByteArray();
    close(file);
    return bytes;
}

inline QImage Render(const QByteArray &aPdf, int aPage = 0) {
    const std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(aPdf);
    if (!document) return QImage();
    return RenderPdfPart(*document, aPage, QSize(400, 400), QRect(0, 0, 400, 400));
}

inline QString Text(const QByteArray &aPdf, int aPage = 0) {
    const std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(aPdf);
    const std::unique_ptr<Poppler::Page> page = document ? document->page(aPage) : nullptr;
    return page ? page->text(QRectF()) : QString();
}

// Whether the page of the copy draws as the screen draws the page of the
// source (the PDF as read), pixel by pixel, or within aTolerance.
inline ::testing::AssertionResult DrawsAlike(const QByteArray &aCopy, int aCopyPage, const QByteArray &aSource,
                                             int aSourcePage, const TRenderTolerance &aTolerance = {}) {
    const QImage copy = Render(aCopy, aCopyPage), source = Render(AsRead(aSource), aSourcePage);
    if (copy.isNull() || source.isNull()) return ::testing::AssertionFailure() << "nicht gezeichnet";
    const qint64 different = CountDifferentPixels(copy, source, aTolerance);
    if (different == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << different << " Pixel anders";
}

// The image over white, as paper shows it.
inline QImage OnWhite(const QImage &aImage) {
    QImage white(aImage.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QPainter(&white).drawImage(0, 0, aImage);
    return white;
}

// The first page, of 200 points, as Ghostscript draws it at the size Render
// draws it, on white; null when it draws none.
inline QImage GhostscriptRender(const QByteArray &aPdf) {
    const QList<QImage> pages = GhostscriptRenders({aPdf}, 144);
    return pages.isEmpty() ? QImage() : pages.first();
}

// The first page as the screen draws it (Poppler's render of the PDF as
// read), on white.
inline QImage Screen(const QByteArray &aSource) { return OnWhite(Render(AsRead(aSource))); }

// Whether the first page of the copy draws, in Poppler and in Ghostscript, as
// the screen draws the page (Screen), on white; the renderers' edges may lie
// a pixel apart.
inline ::testing::AssertionResult DrawsAlikeInEveryReader(const QByteArray &aCopy, const QImage &aScreen) {
    const QImage &screen = aScreen;
    const QImage poppler = Render(aCopy);
    for (const auto &[reader, image] : {std::pair{"Poppler", poppler.isNull() ? poppler : OnWhite(poppler)},
                                        std::pair{"Ghostscript", GhostscriptRender(aCopy)}}) {
        if (image.isNull()) return ::testing::AssertionFailure() << reader << " zeichnet nicht";
        const qint64 different = CountDifferentPixels(image, screen, TRenderTolerance{16, 1, 0});
        if (different != 0) return ::testing::AssertionFailure() << reader << ": " << different << " Pixel anders";
    }
    return ::testing::AssertionSuccess();
}

inline qsizetype Count(const QByteArray &aBytes, const QByteArray &aPattern) {
    return QString::fromLatin1(aBytes).count(QRegularExpression(QString::fromLatin1(aPattern)));
}

// The pages as ExtractPdfPages writes them into a memory file, copied out of
// the PDF as read, as the worker copies them.
inline QByteArray Extracted(const QByteArray &aSource, const QList<qint32> &aPages) {
    // Poppler's global parameters, for the pages' boxes and layers, live as
    // long as a document of its own; none outlives the copy, so that each
    // render finds the system's fonts anew (Poppler keeps which font stands
    // in for a name as long as its parameters live)
    const std::unique_ptr<Poppler::Document> poppler = OpenPdfForDrawing(aSource);
    const int file = memfd_create("kopie", MFD_CLOEXEC);
    if (file < 0) return QByteArray();
    QList<TPmxPdfPageRefusal> refusals;
    qint64 objects = 0;
    const QString why = ExtractPdfPages(AsRead(aSource), aPages, file, refusals, objects);
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>(aPages.size(), TPmxPdfPageRefusal::None));
    const QByteArray bytes = MemoryFileContent(file).value_or(QByteArray());
    close(file);
    return bytes;
}
