#pragma once
// PDF documents, and the PDF page routines of the drawing library: sizes in
// points and centimetres, the size text, drawing a page at a zoom or into a
// rectangle. A document keeps the bytes it was loaded from; saving writes them
// back unchanged. This program never reads the bytes itself: a PDF worker
// (Pmx/pdfworkers.h) checks them, renders a page for image devices (the
// screen) into an image cached per pixel size, and for printing and PDF output
// copies the page into the output (Pmx/pdfoutput.h).

#include "foundation/object.h"
#include "pdfprotocol/protocol.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class TCanvas;
struct TRect;

class TPmxPdfOutput;
class TPmxPdfWork;
struct TPmxPdfVerdict;

class TPmxPdfDocument : public TObject {
    JX_CLASS(TPmxPdfDocument, TObject)
public:
    TPmxPdfDocument();
    ~TPmxPdfDocument() override;
    TPmxPdfDocument(const TPmxPdfDocument &) = delete;
    TPmxPdfDocument &operator=(const TPmxPdfDocument &) = delete;

    // A worker opens the bytes and counts the images of every page, within
    // limits grown by what a survey of the bytes counted first (their pages,
    // objects, content and images: PdfCheckLimits, at most PdfCheckCap; a PDF
    // counted beyond that is refused as too large); the page count and sizes
    // come from there. Every screen render comes from a worker too, within the
    // worker's limits, and so does a page printed or written as PDF
    // (TPmxPdfOutput). Bytes that fail there by their own fault (a limit
    // exceeded, a crash of a process of their own, no PDF) are refused as
    // damaged bytes are, and the refusal is kept for the same bytes (a copy, a
    // new zoom, the preview) for the program's life; a step of the check that
    // runs out of its CPU time is tried once more under twice its limits
    // first, so that time alone refuses no sound PDF. A failure that is not
    // theirs (the worker missing, ended or hung, a job killed from outside) leaves them unavailable for the moment: the check
    // is tried again when they are next asked for, a little later, or at once
    // when a worker tried in the background answered since (one whose wall
    // clock ran out, for these bytes and their copies, only after a while, as
    // a render's). The functions below wait for a check still running.

    // Open: the bytes were checked and may be drawn.
    bool Active() const;
    // Bytes that could not be opened, whose pages would draw images beyond
    // the limits of a picture, or that exceeded a worker's limits (kept for
    // saving, not drawn).
    bool Damaged() const;
    // Why the bytes are not drawn (German): refused, or unavailable for the
    // moment; empty otherwise.
    const QString &LoadError() const;
    // Not drawn for now by no fault of the bytes (LoadError says why).
    bool Unavailable() const;
    bool HasBytes() const { return !fBytes.isEmpty(); }
    // The SHA-256 of the bytes (empty without bytes), made once as they were loaded.
    const QByteArray &BytesDigest() const { return fKey; }
    int PageCount() const;
    // Size of a page (0-based) in points; empty when there is no such page.
    QSizeF PageSizePt(int aIndex) const;
    // What each page reaches (TPmxPdfReach, one entry a page), and all
    // pages together, as its check counted it (nothing when not open): what
    // copying its pages may cost.
    QList<TPmxPdfReach> PageReach() const;
    TPmxPdfReach Reach() const;

    // Raises EReadError naming the file and why when it cannot be read or
    // opened; the document is then as it was.
    void LoadFromFile(const QString &aFilename);
    // Keeps the bytes; False when they cannot be opened, their pages draw
    // images beyond the picture limits (one image of more than
    // kPmxMaxPicturePixels, or more than that on one page together) or they
    // exceed the worker's limits (empty bytes close it).
    bool LoadFromBytes(const QByteArray &aBytes);
    // Keeps the bytes and starts their check without waiting for it: the
    // load report alive names the picture as aWhat when it is refused (see
    // TPmxPictureLoadReport::AddPending); several start side by side.
    void LoadFromBytesReported(const QByteArray &aBytes, const QString &aWhat);
    // The bytes as loaded (empty when closed).
    QByteArray SaveToBytes() const { return fBytes; }
    // The PDF as the worker reads the bytes, which their check wrote
    // (pdfrender/pdfread.h): every render, probe and copy of a page is sent
    // these, never the bytes themselves. Held with the bytes by every
    // document of the same bytes, and let go with the last of them; present
    // while Active.
    QByteArray WorkerBytes() const;
    void Close();

    // Draws the page (0-based) stretched into the rectangle, without
    // annotations: on the screen its render; in printing and PDF output the
    // output's marker that the page takes the place of (TPmxPdfOutput), named
    // as aName; on any other device nothing. True when it drew a render.
    bool DrawPage(QPainter &aPainter, int aIndex, const QRectF &aRect,
                  const QString &aName = QStringLiteral("PDF")) const;
    // Starts the screen render that DrawPage with the same arguments will
    // need, without waiting for it: the items of one draw ask for theirs
    // first, so that the worker renders them side by side. The render is
    // kept until that draw takes it (a few at most, the oldest given up).
    void PrepareDrawPage(const QPainter &aPainter, int aIndex, const QRectF &aRect) const;
    // Why drawing refused the bytes, or could not draw them for now, once
    // after it did (a failure not theirs once for each reason); empty otherwise.
    QString TakeDrawRefusal() const;

    // Screen renders so far and how many came from the cache (for measuring).
    int RenderCount() const { return fRenderCount; }
    int CacheHitCount() const { return fCacheHits; }

private:
    // Keeps the bytes (closed before) and their key.
    void TakeBytes(const QByteArray &aBytes);
    // Starts the check of the bytes kept, or takes what was found of them before.
    void StartCheck() const;
    // Whether what a check found of the bytes can be taken without checking
    // them again: a refusal, or what the PDF as the worker reads it is held for.
    bool VerdictTakeable(const TPmxPdfVerdict &aVerdict) const;
    // The bytes' key for the worker: its jobs on them share a process.
    quint64 WorkKey() const;
    void Settle() const;
    // Lets go of the check (the last document that waited for it ends it).
    void ForgetCheck() const;
    // Not available for now, for aWhy (the system's or the worker's, not the
    // bytes'); checked again a little later.
    void MarkUnavailable(const QString &aWhy) const;
    // What a check found of the bytes, as this document's.
    void TakeVerdict(const TPmxPdfVerdict &aVerdict) const;
    void Refuse(const QString &aWhy) const;
    // A work on the bytes failed: refused when it was their fault, else
    // noted as a failure for now.
    void Failed(const TPmxPdfWork &aWork) const;
    std::unique_ptr<TPmxPdfWork> StartRender(int aIndex, QSize aSize, const QRect &aPart) const;
    // The render's image once it has finished; a failed one refuses the bytes
    // when it was their fault. A render of that page and size whose wall
    // clock ran out is not asked for again for a while, for these bytes and
    // their copies.
    QImage RenderedImage(TPmxPdfWork &aWork, int aIndex, QSize aSize) const;
    bool RecentlyTimedOut(int aIndex, QSize aSize) const;
    // The size of the cached screen render DrawPage makes; empty when it makes
    // none (no such page, a vector device, a render too large to cache).
    QSize CachedRenderSize(const QPainter &aPainter, int aIndex, const QRectF &aRect) const;
    QImage CachedImage(int aIndex, QSize aSize) const;

    QByteArray fBytes;
    QByteArray fKey; // SHA-256 of the bytes
    // the check of the bytes, shared with the documents of the same bytes that wait for it
    mutable std::shared_ptr<TPmxPdfWork> fCheck;
    mutable bool fOpen = false;
    mutable QString fLoadError;
    // the check failed by no fault of the bytes, at this time (ms, PdfClockMs)
    // and after so many recoveries of the worker (PdfWorkerRecoveries)
    mutable bool fUnavailable = false;
    mutable qint64 fUnavailableAt = 0;
    mutable int fUnavailableRecoveries = 0;
    mutable QString fDrawRefusal;
    // the last failure not the bytes' that drawing reported
    mutable QString fReportedFailure;
    mutable QList<QSizeF> fPageSizes;
    mutable QList<TPmxPdfReach> fPageReach;
    mutable TPmxPdfReach fReach;
    struct CacheEntry {
        int index;
        QSize size;
        QImage image;
    };
    mutable QList<CacheEntry> fCache; // most recent first
    struct PreparedRender {
        int index;
        QSize size;
        std::unique_ptr<TPmxPdfWork> work;
    };
    mutable std::vector<PreparedRender> fPrepared; // oldest first
    mutable int fRenderCount = 0;
    mutable int fCacheHits = 0;
};

// The key under which the worker's jobs on bytes of that SHA-256 share a process.
quint64 PdfWorkKey(const QByteArray &aDigest);
// Starts the check of aBytes as a document of them does (TPmxPdfDocument):
// their survey under PdfSurveyLimits of their size, then, for a PDF counted
// within PdfCheckCapNow, the check under PdfCheckLimits of what the survey
// counted, a step that ran out of its CPU time tried once more under twice
// its limits.
// Finished, the work holds the check's answer, or the survey's where no check
// followed (a PDF counted beyond the cap is answered as surveyed, Done), or
// why it failed; Limits() those of its last job.
std::unique_ptr<TPmxPdfWork> StartPdfCheck(const QByteArray &aBytes, quint64 aKey);

// Whether the worker has drawn the page (0-based) of the bytes of that SHA-256
// within its limits, at any size (images are decoded whole whatever the size):
// on the screen, or by a probe. Kept for the program's life, as the checks are.
bool PdfPageDrawnWithinLimits(const QByteArray &aDigest, int aPage);
// Why the bytes of that SHA-256 are refused (a check or a draw beyond the
// limits found it); empty when they are not, or are not known.
QString PdfBytesRefusal(const QByteArray &aDigest);
// Why the page (0-based) of those bytes cannot be drawn: the bytes refused,
// or the page alone (Poppler cannot draw it); empty when neither is known.
QString PdfPageRefusal(const QByteArray &aDigest, int aPage);
// Starts a small render of the page of aBytes (the PDF as the worker reads
// the bytes of that SHA-256, TPmxPdfDocument::WorkerBytes; the page's size in
// points), which tells whether the worker can draw it within its limits.
std::unique_ptr<TPmxPdfWork> StartPdfPageProbe(const QByteArray &aBytes, const QByteArray &aDigest, int aPage,
                                               QSizeF aSizePt);
// Waits for the probe and takes what it found: the page noted as drawn only
// when the worker's answer says it drew; a failure of the bytes' own, or an
// answer that they are no PDF or locked, kept against them as a draw's is; a
// page Poppler cannot draw kept against the page. Empty when drawn, else why
// not (German).
QString TakePdfPageProbe(TPmxPdfWork &aProbe, const QByteArray &aDigest, int aPage);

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
