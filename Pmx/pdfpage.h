#pragma once
// PDF documents on Poppler, and the PDF page routines of the drawing library:
// sizes in points and centimetres, the size text, drawing a page at a zoom or
// into a rectangle. A document keeps the bytes it was loaded from; saving
// writes them back unchanged. On image devices (the screen) a page is rendered
// into an image cached per pixel size; on printers and in PDF output it is
// drawn at full quality through the painter.

#include "foundation/object.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

namespace Poppler {
class Document;
}
class TCanvas;
struct TRect;

class TPmxPdfDocument : public TObject {
    JX_CLASS(TPmxPdfDocument, TObject)
public:
    TPmxPdfDocument();
    ~TPmxPdfDocument() override;
    TPmxPdfDocument(const TPmxPdfDocument &) = delete;
    TPmxPdfDocument &operator=(const TPmxPdfDocument &) = delete;

    // Open: the bytes could be read as a PDF document.
    bool Active() const { return fDocument != nullptr; }
    // Bytes that could not be opened, or whose pages would draw images beyond
    // the limits of a picture (kept for saving, not drawn).
    bool Damaged() const { return !fDocument && !fBytes.isEmpty(); }
    // Why the bytes were not opened (German); empty otherwise.
    const QString &LoadError() const { return fLoadError; }
    bool HasBytes() const { return !fBytes.isEmpty(); }
    int PageCount() const;
    // Size of a page (0-based) in points; empty when there is no such page.
    QSizeF PageSizePt(int aIndex) const;

    // Raises EReadError naming the file and why when it cannot be read or opened.
    void LoadFromFile(const QString &aFilename);
    // Keeps the bytes; False when they cannot be opened or their pages draw
    // images beyond the picture limits: one image of more than
    // kPmxMaxPicturePixels, or more than that on one page together (empty
    // bytes close it).
    bool LoadFromBytes(const QByteArray &aBytes);
    // The bytes as loaded (empty when closed).
    QByteArray SaveToBytes() const { return fBytes; }
    void Close();

    // Draws the page (0-based) stretched into the rectangle, without annotations.
    void DrawPage(QPainter &aPainter, int aIndex, const QRectF &aRect) const;

    // Screen renders so far and how many came from the cache (for measuring).
    int RenderCount() const { return fRenderCount; }
    int CacheHitCount() const { return fCacheHits; }

private:
    QImage CachedImage(int aIndex, QSize aSize) const;

    QByteArray fBytes;
    QString fLoadError;
    std::unique_ptr<Poppler::Document> fDocument;
    QList<QSizeF> fPageSizes;
    struct CacheEntry {
        int index;
        QSize size;
        QImage image;
    };
    mutable QList<CacheEntry> fCache; // most recent first
    mutable int fRenderCount = 0;
    mutable int fCacheHits = 0;
};

// A page of a document (0-based index) with its size in points.
struct TPmxPdfPage {
    const TPmxPdfDocument *Document = nullptr;
    int Index = 0;
    QSizeF SizePt;
};

// True when the document exists and 0 <= index < its page count.
bool PdfDocumentHasPage(const TPmxPdfDocument *aDocument, int aIndex);
// The page when the document has it.
bool PdfDocumentPage(const TPmxPdfDocument *aDocument, int aIndex, TPmxPdfPage &aPage);
double PdfPointToCm(double aPoints);
double PdfPageWidthCm(const TPmxPdfPage &aPage);
double PdfPageHeightCm(const TPmxPdfPage &aPage);
// 1.0 when the document has no such page.
double PdfDocumentPageWidthCm(const TPmxPdfDocument *aDocument, int aIndex);
double PdfDocumentPageHeightCm(const TPmxPdfDocument *aDocument, int aIndex);
// "21.00cm * 29.70cm"
QString PdfPageSizeText(const TPmxPdfPage &aPage);
// Empty when the document has no such page.
QString PdfDocumentPageSizeText(const TPmxPdfDocument *aDocument, int aIndex);
// The page at the canvas origin, Round(size in points × zoom × dpi ÷ 72) pixels large; nothing without a page.
void PdfPageDraw(TCanvas &aCanvas, const TPmxPdfPage *aPage, double aZoom);
void PdfDocumentDrawPage(TCanvas &aCanvas, const TPmxPdfDocument *aDocument, int aIndex, double aZoom);
// The page stretched into the rectangle; without a page a green rectangle with a black frame.
void PdfPageDrawInRect(TCanvas &aCanvas, const TRect &aRect, const TPmxPdfPage *aPage);
void PdfDocumentDrawPageInRect(TCanvas &aCanvas, const TRect &aRect, const TPmxPdfDocument *aDocument, int aIndex);
void PdfCopyDocument(TPmxPdfDocument &aDestination, const TPmxPdfDocument &aSource);
