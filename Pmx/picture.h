#pragma once
// Picture objects of the drawing library. Each keeps the bytes it was loaded
// from and writes them back unchanged; bytes are encoded anew only when the
// pixels change. Bytes that cannot be decoded are kept as well: the picture is
// then "damaged", draws nothing, and the load that met it reports it once.

#include "Pmx/metafileplayer.h"
#include "foundation/imagedecode.h"
#include "foundation/object.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class TReader;
class TWriter;

// What the pictures decoded within the outermost scope alive may take
// together: one document's load, a container's, a paste, an import of several
// files. Inner scopes share the outermost one's budget; outside any scope each
// picture has only the limit of one picture. A picture beyond what is left is
// refused as one that cannot be decoded.
class TPmxPictureBudget {
public:
    explicit TPmxPictureBudget(qint64 aBytes = kPmxPicturesBudget);
    ~TPmxPictureBudget();
    TPmxPictureBudget(const TPmxPictureBudget &) = delete;
    TPmxPictureBudget &operator=(const TPmxPictureBudget &) = delete;

    // The budget of the outermost scope alive; null outside any.
    static TImageDecodeBudget *Current();
    // What one load may decode: room for a few print-quality pictures.
    static constexpr qint64 kPmxPicturesBudget = qint64(768) << 20;
};

// Collects the pictures that could not be decoded while something loads; the
// outermost scope reports them in one warning through the notifier (not when
// the load ends with an error). Outside any scope they go to the debug log
// only. Every scope is a picture budget scope too: the pictures of one load
// share one budget.
class TPmxPictureLoadReport {
public:
    TPmxPictureLoadReport();
    ~TPmxPictureLoadReport();
    TPmxPictureLoadReport(const TPmxPictureLoadReport &) = delete;
    TPmxPictureLoadReport &operator=(const TPmxPictureLoadReport &) = delete;

    // aWhat names the picture (entry or item name) and the format found in its
    // bytes (or its kind), aWhy the reason it could not be decoded.
    static void Add(const QString &aWhat, const QString &aWhy = QString());
    // A picture whose check goes on while the load does (a PDF's, in a
    // worker): the outermost scope asks aRefusal for why it cannot be drawn
    // (empty when it can) before it reports, and reports it in the place it
    // was added. Outside any scope it is asked at once. aKey is the picture,
    // which takes itself out with DropPending when it goes first.
    static void AddPending(const QString &aWhat, const void *aKey, std::function<QString()> aRefusal);
    static void DropPending(const void *aKey);
    // A picture refused while it was drawn (a PDF whose render exceeded a
    // worker's limits): the warning is shown once the event loop runs again,
    // not while painting, one for all that drawing reported until then.
    static void AddWhileDrawing(const QString &aWhat, const QString &aWhy);
    // A message of its own about pictures (the PDF worker taken as broken):
    // shown with the report, after the pictures; outside any scope as
    // AddWhileDrawing shows its warning.
    static void AddNotice(const QString &aMessage);
    // The text of the warning for these pictures.
    static QString WarningText(const QStringList &aPictures);

private:
    TPmxPictureBudget fBudget;
};

enum class TPmxRasterFormat { Bmp, Jpeg, Png };

// Pictures of more pixels than this are not decoded, and none is made that large.
constexpr qint64 kPmxMaxPicturePixels = 150'000'000;
// What decoding a picture may take: its pixels, and the memory of the picture
// with what the decoder keeps besides.
constexpr TImageDecodeLimit kPmxPictureDecodeLimit{kPmxMaxPicturePixels};
// Raises EjxException naming the operation when a picture of this size would
// be larger than kPmxMaxPicturePixels (or a side would exceed an int).
void CheckPictureSize(double aWidth, double aHeight, const QString &aWhere);

// A raster picture: Windows bitmap, JPEG or PNG.
class TPmxRasterPicture : public TObject {
    JX_CLASS(TPmxRasterPicture, TObject)
public:
    explicit TPmxRasterPicture(TPmxRasterFormat aFormat) : fFormat(aFormat) {}
    ~TPmxRasterPicture() override = default;
    TPmxRasterPicture(const TPmxRasterPicture &) = delete;
    TPmxRasterPicture &operator=(const TPmxRasterPicture &) = delete;

    TPmxRasterFormat Format() const { return fFormat; }
    // The decoded pixels; null when empty or damaged.
    const QImage &Image() const { return fImage; }
    int Width() const { return fImage.width(); }
    int Height() const { return fImage.height(); }
    bool Empty() const { return fImage.isNull() && fBytes.isEmpty(); }
    bool Damaged() const { return fImage.isNull() && !fBytes.isEmpty(); }
    // Of kept bytes that could not be decoded: the format found in them (as
    // ImageFormatOf; aKind where none was found) and why (German, empty otherwise).
    QString LoadFormatOr(const QString &aKind) const;
    const QString &LoadError() const { return fLoadError; }

    // Takes the bytes as they are; False when they cannot be decoded (they are
    // kept all the same).
    bool LoadFromBytes(const QByteArray &aBytes);
    // Raises EReadError when the file cannot be read or decoded, naming the
    // file, the format found in its bytes and why. A file in another format
    // than the picture's is decoded and encoded anew (as SetImage).
    void LoadFromFile(const QString &aFilename);
    // New pixels; the bytes are encoded from them when saved. A BMP or JPEG
    // picture, which holds no alpha, takes pixels with alpha laid on white,
    // so that they show as they are written.
    void SetImage(const QImage &aImage);
    // Scales to a new size (at least one pixel each way), drawing the old
    // pixels stretched; a size beyond kPmxMaxPicturePixels raises and changes nothing.
    void Resize(int aWidth, int aHeight);
    void Clear();
    void Assign(const TPmxRasterPicture &aSource);
    // The kept bytes, or the pixels encoded in the picture's format (empty
    // without pixels); the encoding is kept until the pixels change.
    QByteArray SaveToBytes() const;
    const QByteArray &KeptBytes() const { return fBytes; }

    // Runs after every change.
    std::function<void()> OnChange;

    // The decoded pixels stretched into the rectangle; nothing when there are none.
    void StretchDraw(QPainter &aPainter, const QRectF &aRect) const;

    // 100 × 100 pixels, black frame filled navy.
    static QImage PlaceholderImage();
    // Nothing changes when the picture holds the placeholder already.
    void SetPlaceholder();

private:
    void Changed() {
        fEncoded.clear();
        if (OnChange) OnChange();
    }
    TPmxRasterFormat fFormat;
    QImage fImage;
    QByteArray fBytes; // as loaded; empty once the pixels changed
    mutable QByteArray fEncoded; // the pixels encoded, without kept bytes; cleared by every change
    QByteArray fLoadFormat;
    QString fLoadError;
};

class TPmxBitmap : public TPmxRasterPicture {
    JX_CLASS(TPmxBitmap, TPmxRasterPicture)
public:
    TPmxBitmap() : TPmxRasterPicture(TPmxRasterFormat::Bmp) {}
};

class TPmxJpegImage : public TPmxRasterPicture {
    JX_CLASS(TPmxJpegImage, TPmxRasterPicture)
public:
    TPmxJpegImage() : TPmxRasterPicture(TPmxRasterFormat::Jpeg) {}
};

class TPmxPngImage : public TPmxRasterPicture {
    JX_CLASS(TPmxPngImage, TPmxRasterPicture)
public:
    TPmxPngImage() : TPmxRasterPicture(TPmxRasterFormat::Png) {}
};

// An enhanced metafile or a placeable Windows metafile.
class TPmxMetafile : public TObject {
    JX_CLASS(TPmxMetafile, TObject)
public:
    TPmxMetafile() = default;
    TPmxMetafile(const TPmxMetafile &) = delete;
    TPmxMetafile &operator=(const TPmxMetafile &) = delete;

    bool Empty() const { return fBytes.isEmpty(); }
    bool Damaged() const { return !fBytes.isEmpty() && fHeader.Kind == TMetafileKind::None; }
    // Why the bytes of a damaged metafile cannot be played (German); empty otherwise.
    QString LoadError() const;
    TMetafileKind Kind() const { return fHeader.Kind; }
    // Size in pixels at 96 dpi; 0 when empty or damaged.
    int Width() const { return fHeader.SizePx96.width(); }
    int Height() const { return fHeader.SizePx96.height(); }

    // Keeps the bytes; False when they are no metafile.
    bool LoadFromBytes(const QByteArray &aBytes);
    // Raises EReadError when the file cannot be read or holds no metafile.
    void LoadFromFile(const QString &aFilename);
    void Clear();
    void Assign(const TPmxMetafile &aSource) { LoadFromBytes(aSource.fBytes); }
    QByteArray SaveToBytes() const { return fBytes; }

    // Plays the metafile stretched into the rectangle.
    void StretchDraw(QPainter &aPainter, const QRectF &aRect) const;
    // Drawn at its own size onto a white image; a picture of more pixels than
    // the limit is drawn reduced to fit it (null when no image can be made).
    QImage ToImage(qint64 aMaxPixels = kPmxMaxPicturePixels) const;

private:
    QByteArray fBytes;
    TMetafileHeader fHeader;
};

// Draws the image stretched into the rectangle. On image devices (the screen)
// a picture shown smaller than it is gets reduced once per size, and the
// reduced copy is kept for the next paints.
void StretchDrawImage(QPainter &aPainter, const QRectF &aRect, const QImage &aImage);

// Reads a whole file; raises EReadError naming the file when it cannot.
QByteArray ReadPictureFile(const QString &aFilename);
// The format the bytes show: "PDF", "EMF", "WMF" or one of ImageFormatOf; empty for none.
QString PictureFormatOf(const QByteArray &aBytes);

// Picture bytes in a record: the count N as an integer (64-bit form), then N raw bytes.
void WritePictureBytes(TWriter &Writer, const QByteArray &aBytes);
// The same for bytes of which the caller keeps a digest: in the stable form
// (what edits and the fingerprint compare) the digest stands for them.
void WritePictureBytes(TWriter &Writer, const QByteArray &aBytes, const QByteArray &aDigest);
// A count of 0 or less gives no bytes; a count beyond the stream raises the read error.
QByteArray ReadPictureBytes(TReader &Reader);
