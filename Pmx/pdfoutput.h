#pragma once
// Printing and PDF output of pages that show PDF pictures. This program never
// draws a PDF picture's content, for any device: while an output is current,
// each PDF page drawn on its device is drawn as a marker (a tiny image,
// pdfprotocol/protocol.h) and noted. A PDF writer writes the pages into the
// output's memory file (File()). Prepare has the PDF worker draw every noted
// page it has not drawn before (a small render: images are decoded whole, so
// a page the worker cannot draw within its limits is found), then copy the
// pages of each picture out of its bytes together, side by side and within
// the worker's limits, so that what cannot be placed is known before
// anything is written or sent; Finish has the worker put each copy in the
// place of its markers in an update appended to the pages written
// (pdfrender/pdfcompose.h): the picture's page itself,
// its text still text and its images in their own encoding, and checks that
// every marker drawn found its page.

#include "Pmx/pdfworkers.h"
#include "pdfprotocol/protocol.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QSet>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;
class TPmxPdfDocument;

// Limits sized by what copying costs, grown from aPicture (the limits of a
// picture; the README states these). Copying aPages pages that reach aReach
// together (PdfPagesReach): for each page 1 ms more CPU time and 64 KB more
// memory, for each object reached 0.25 ms and 16 KB, for each megabyte of
// content reached, decoded, 50 ms and 4 MB; twice the CPU time more wall
// clock, a CPU second begun counted whole. Not capped: PdfExtractCap.
TPmxPdfLimits PdfExtractLimits(const TPmxPdfLimits &aPicture, qint64 aPages, const TPmxPdfReach &aReach);
// What the pages (0-based) of a picture reach together, at most: what each
// reaches added up (aPageReach, as its check counted it), or what all its
// pages reach (aAll) where that is less.
TPmxPdfReach PdfPagesReach(const QList<TPmxPdfReach> &aPageReach, const TPmxPdfReach &aAll,
                           const QList<qint32> &aPages);
// The most copying the pages of one PDF gets: four times a picture's CPU
// time and memory, the wall clock grown as the CPU time (the README states
// it). Pages whose limits would pass it are not copied: their picture is
// named as too large to be copied.
TPmxPdfLimits PdfExtractCap(const TPmxPdfLimits &aPicture);
// The cap outputs keep to: PdfExtractCap of the worker's limits, or what a
// test set (SetPdfExtractCap; nothing: that again).
TPmxPdfLimits PdfExtractCapNow();
void SetPdfExtractCap(const std::optional<TPmxPdfLimits> &aCap);
// Whether aLimits keep within aCap: CPU time, wall clock and memory.
bool PdfLimitsWithin(const TPmxPdfLimits &aLimits, const TPmxPdfLimits &aCap);
// Limits of the survey of a PDF of aBytes bytes before its check (what it
// reads grows with them): for each megabyte 0.5 s more CPU time (a part
// counted as its part), twice that more wall clock, a CPU second begun
// counted whole; the memory a picture's. Not capped: PdfCheckCap.
TPmxPdfLimits PdfSurveyLimits(const TPmxPdfLimits &aPicture, qint64 aBytes);
// Limits of checking a PDF (its check job, after the survey that counted
// aWork), grown from aPicture (the limits of a picture; the README states
// these): for each page 0.25 ms more CPU time, for each object of the PDF
// 0.5 ms, for each megabyte of content its pages draw (decoded, each page's)
// 0.2 s, for each megabyte of image data decoded 10 ms; twice the CPU time
// more wall clock, a CPU second begun counted whole; the memory a picture's.
// Not capped: PdfCheckCap.
TPmxPdfLimits PdfCheckLimits(const TPmxPdfLimits &aPicture, const TPmxPdfWorkload &aWork);
// The most checking a PDF gets: 16 times a picture's CPU time, the wall clock
// grown as the CPU time, a picture's memory (the README states it). A PDF
// whose survey counts more is not checked: it is refused as too large.
TPmxPdfLimits PdfCheckCap(const TPmxPdfLimits &aPicture);
// The cap checks keep to: PdfCheckCap of the worker's limits, or what a test
// set (SetPdfCheckCap; nothing: that again).
TPmxPdfLimits PdfCheckCapNow();
void SetPdfCheckCap(const std::optional<TPmxPdfLimits> &aCap);
// The content a survey decodes at most (TPmxPdfRequest::MostContentBytes):
// a megabyte more than the CPU time from aPicture's to aCap's affords.
qint64 PdfCheckMostContentBytes(const TPmxPdfLimits &aPicture, const TPmxPdfLimits &aCap);
// aTimes aLimits' CPU time and wall clock, each at most aCap's; the memory aLimits'.
TPmxPdfLimits PdfLimitsTimes(const TPmxPdfLimits &aLimits, int aTimes, const TPmxPdfLimits &aCap);

// What putting the copies in the place of their markers works on.
struct TPmxPdfComposeSize {
    qint64 PagesBytes = 0;  // the pages written
    qint64 CopiesBytes = 0; // the copies after them
    qint64 Places = 0;      // the markers' places
    qint64 Objects = 0;     // the objects of the copies (as Extract counted them)
};
// For each megabyte of the pages written (a part counted whole) 0.25 s more CPU
// time and 16 MB more memory, of the copies 0.125 s and 2 MB; for each place
// and each object of the copies 0.25 ms and 16 KB. Both: twice the CPU time
// more wall clock, a CPU second begun counted whole.
TPmxPdfLimits PdfComposeLimits(const TPmxPdfLimits &aPicture, const TPmxPdfComposeSize &aSize);

class TPmxPdfOutput {
public:
    // The current output for its life; one at a time.
    TPmxPdfOutput();
    ~TPmxPdfOutput();
    TPmxPdfOutput(const TPmxPdfOutput &) = delete;
    TPmxPdfOutput &operator=(const TPmxPdfOutput &) = delete;

    // The memory file the PDF writer writes the pages into; raises Exception
    // when the system gives none.
    QIODevice &File();
    // The device the pages are drawn on (the PDF writer).
    void SetDevice(const QPaintDevice *aDevice) { fDevice = aDevice; }
    // The current output when the painter draws on its device; null otherwise.
    static TPmxPdfOutput *For(const QPainter &aPainter);

    // The page of the document drawn into the rectangle: its marker, the
    // picture named aName.
    void Place(QPainter &aPainter, const TPmxPdfDocument &aDocument, int aPage, const QRectF &aRect,
               const QString &aName);
    // A PDF picture that cannot be placed (its bytes refused, or not checked
    // for now): nothing is drawn; Prepare names it.
    void Leave(const QString &aName, const QString &aWhy);
    // A PDF item drawn into the output, placed or left; ItemsShown counts
    // each once, however many sheets show it.
    void Shows(const void *aItem) { fItems.insert(aItem); }
    int ItemsShown() const { return int(fItems.size()); }

    // How far Prepare has come: pages drawn or copied of all it has to.
    using TProgress = std::function<void(int aDone, int aTotal)>;
    // Has the worker draw and copy every placed page. The pictures the
    // output will be without, each as "name: why" once; empty when none.
    QStringList Prepare(const TProgress &aProgress = TProgress());
    // Whether a page placed could not be copied: the pages are then drawn
    // again after Restart, without a marker for it.
    bool NeedsRedraw() const;
    // A new file for the pages drawn again; what Prepare found is kept.
    void Restart();
    // The finished PDF, a sealed memory file: the pages as written followed
    // by the worker's update of them, in which each marker is replaced by its
    // page (the copies are let go once it has read them). Without a marker,
    // the pages as written, without the worker. The file written must be closed first. Raises
    // EInOutError ("Fehler beim Schreiben: " and the reason) when the pages
    // could not be written into the memory file, Exception (German) naming
    // why when the PDF cannot be made otherwise, or when a marker drawn did
    // not find its page.
    TPdfFile Finish();

    // The output's number, written in its markers (for tests).
    quint64 Nonce() const { return fNonce; }

private:
    // A PDF picture: the pages of it placed are copied together.
    struct TPicture {
        // the PDF as the worker reads it (TPmxPdfDocument::WorkerBytes)
        QByteArray Bytes;
        QByteArray Digest;
        // what each page reaches, and all together, as its check counted it
        QList<TPmxPdfReach> PageReach;
        TPmxPdfReach Reach;
        // the markers of its pages, in the order they were placed
        QList<int> Markers;
    };
    // A page placed.
    struct TMarker {
        int Picture = 0;
        int Page = 0;
        QSizeF SizePt;
        QString Name;
        QImage Image;
        // the copy its page is in (fCopyLengths), and its page there; -1 when not copied
        int Copy = -1;
        int CopyPage = 0;
        QString Failure;
        // drawn when the pages were last drawn
        bool Drawn = false;
    };
    class TMemoryFile;
    void Fail(TMarker &aMarker, const QString &aWhy, bool aKeep);
    // Appends a copy the worker made after the pages written; False when the
    // system gave no room for it.
    bool Append(const TPdfFile &aMade, qint64 aObjects);

    const QPaintDevice *fDevice = nullptr;
    std::unique_ptr<TMemoryFile> fFile;
    // the pages first written, when drawn again: the copies lie after them
    std::unique_ptr<TMemoryFile> fCopies;
    // where the pages written end and the copies begin (-1: not yet known)
    qint64 fCopiesStart = -1;
    quint64 fNonce = 0;
    std::vector<TPicture> fPictures;
    std::vector<TMarker> fMarkers;
    // the copies the worker made, one after the other after the pages written
    QList<qint64> fCopyLengths;
    // and the objects of each
    QList<qint64> fCopyObjects;
    QHash<QByteArray, int> fPictureNumbers; // by digest
    QHash<QByteArray, int> fMarkerNumbers;  // by digest and page
    QStringList fLeft;
    QSet<const void *> fItems;
};
