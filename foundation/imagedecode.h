#pragma once
// Raster pictures decoded from bytes within bounded memory and time. Before the
// bytes reach Qt's image reader, their headers are read here and the memory the
// reader would take is worked out from what they claim: the picture itself and
// what the decoder keeps besides it (a progressive JPEG's coefficients, a PNG's
// inflated texts and colour profile, the copies an icon is made of, a TIFF's
// strip). A picture whose claims exceed the limit is refused before anything is
// allocated, and so is one whose parts claim more bytes than follow them: a
// PNG's chunks, a TIFF's strips, a BMP's rows. A JPEG of more scans than a real
// picture has is refused too (each scan walks over every block of the picture),
// and so is one whose entropy-coded data is too little for its blocks (libjpeg
// decodes the blocks the data lacks from nothing, as slowly as real ones).
//
// BMP, JPEG, PNG, GIF, ICO (an icon's first picture) and TIFF (its first
// picture) are read; other formats are refused, and so is a TIFF of a layout
// Qt's reader reads in part or not at all (named with its layout). A
// run-length encoded BMP is decoded here: the pixels its codes skip stay
// transparent.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <algorithm>
#include <limits>

// Memory shared by the pictures decoded against it (those of one document's
// load, of one import, of one metafile's play): every decode spends what its
// headers claim, whether it succeeds or not, and one that would take more than
// is left is refused.
class TImageDecodeBudget {
public:
    explicit TImageDecodeBudget(qint64 aBytes) : fTotal(aBytes) {}
    qint64 Total() const { return fTotal; }
    qint64 Left() const { return fTotal - fSpent; }
    void Spend(qint64 aBytes) { fSpent += std::clamp<qint64>(aBytes, 0, Left()); }

private:
    qint64 fTotal;
    qint64 fSpent = 0;
};

struct TImageDecodeLimit {
    // Pixels of the picture at most.
    qint64 Pixels = std::numeric_limits<qint64>::max();
    // Bytes the decode may take at most: room for print-quality scans.
    qint64 Bytes = qint64(640) << 20;
    // The budget the decode spends from besides; none when null.
    TImageDecodeBudget *Budget = nullptr;
};

// What decoding would take, from the headers alone.
struct TImageDemand {
    // "BMP", "JPEG", "PNG", "GIF", "ICO" or "TIFF" from the bytes' signature; empty for none of them.
    QByteArray Format;
    QSize Size;
    qint64 Pixels = 0;
    // The memory the decoder would take, the picture included.
    qint64 Bytes = 0;
    // Why the bytes must not be decoded at all (German); empty when they may.
    QString Refusal;
};

struct TDecodedImage {
    QImage Image; // null when refused or not decodable
    QByteArray Format;
    QString Error; // why Image is null (German, to follow a colon)
};

// PNG texts and colour profile inflated together may take this much at most.
constexpr qint64 kPngInflatedLimit = qint64(16) << 20;
// A JPEG (or a JPEG strip of a TIFF) of more scans than this is refused; real
// pictures have a dozen, a progressive one tuned for size a few dozen.
constexpr int kJpegMostScans = 100;
// ... and so is one whose scans times its pixels exceed this: the work of its decode.
constexpr qint64 kJpegMostScanPixels = qint64(2'500'000'000);
// An arithmetic-coded JPEG may have this many blocks of 8 x 8 pixels (of all
// its components) whatever its data: 16 million grey pixels, 5.6 million in
// colour without subsampling, decoded within a second or two ...
constexpr qint64 kJpegArithmeticBlocks = qint64(1) << 18;
// ... and this many more for each byte of its entropy-coded data: a quarter
// bit a block, which only a nearly blank picture goes below.
constexpr qint64 kJpegArithmeticBlocksPerByte = 32;

// The formats read, as a message names them.
QString ImageFormatsRead();

// The format the first bytes of a file show (as TImageDemand::Format); 32
// bytes are enough.
QByteArray ImageFormatOf(const QByteArray &aHead);

TImageDemand ImageDecodeDemand(const QByteArray &aBytes);

// Decodes the bytes unless their demand exceeds the limit (or what is left of
// its budget). A valid aScaledSize decodes the picture scaled to it;
// aAutoTransform turns it as its EXIF data asks. Qt's own allocation limit is
// set to the limit's bytes for the decode and restored after it. The picture
// comes in a format it is drawn and scaled in without a copy (RGB32,
// premultiplied ARGB32) or one of at most a byte a pixel: one of more bits a
// value (16-bit or floating-point TIFFs and PNGs) or of alpha not
// premultiplied is brought down in place right after its decode, which is
// what it is charged for (scaled and turned only then).
TDecodedImage DecodeImage(const QByteArray &aBytes, const TImageDecodeLimit &aLimit = {}, QSize aScaledSize = QSize(),
                          bool aAutoTransform = false);
