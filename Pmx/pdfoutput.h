#pragma once
// Printing and PDF output of pages that show PDF pictures. This program never
// draws a PDF picture's content, for any device: while an output is current,
// each PDF page drawn on its device is drawn as a marker (a tiny image,
// pdfprotocol/protocol.h) and noted. A PDF writer writes the pages into the
// output's memory file (File()); Prepare has the PDF worker copy every noted
// page out of its picture's bytes, side by side and within the worker's
// limits, so that what cannot be copied is known before anything is written
// or sent; Finish has the worker put each copy in the place of its markers
// (pdfrender/pdfcompose.h): the picture's page itself, its text still text
// and its images in their own encoding.

#include "pdfprotocol/protocol.h"

#include <QByteArray>
#include <QIODevice>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class TPmxPdfDocument;
class TPmxPdfWork;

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

    // Has the worker copy every placed page out of its bytes. The pictures
    // the output will be without, each as "name: why" once; empty when none.
    QStringList Prepare();
    // Whether a page placed could not be copied: the pages are then drawn
    // again after Restart, without a marker for it.
    bool NeedsRedraw() const;
    // A new file for the pages drawn again; what Prepare found is kept.
    void Restart();
    // The finished PDF, a sealed memory file: the pages as written, each
    // marker replaced by its page. Without a marker, the pages as written,
    // without the worker. The file written must be closed first. Raises
    // EInOutError ("Fehler beim Schreiben: " and the reason) when the pages
    // could not be written into the memory file, Exception (German) naming
    // why when the PDF cannot be made otherwise.
    TPdfFile Finish();

private:
    struct TPiece {
        QByteArray Bytes;
        QByteArray Digest;
        int Page = 0;
        QString Name;
        QImage Marker;
        std::unique_ptr<TPmxPdfWork> Work;
        TPdfFile Made;
        QString Failure;
    };
    class TMemoryFile;
    const QPaintDevice *fDevice = nullptr;
    std::unique_ptr<TMemoryFile> fFile;
    quint32 fNonce = 0;
    std::vector<TPiece> fPieces;
    QHash<QByteArray, int> fNumbers; // of the pieces, by digest and page
    QStringList fLeft;
};
