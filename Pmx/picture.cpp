/*
 * Keeps a document's pictures as the bytes they were loaded from, beside a decoded image or
 * metafile header for drawing, so that unreadable data can still be saved unchanged. Raster bytes
 * are decoded under the decode budget of the scope alive, if there is one, and are encoded anew
 * when saving finds no original bytes. Refusals are gathered while a load report is open and shown
 * as one message when the outermost one closes; what drawing reports waits for the event loop. The
 * report, the budget and the cache of reduced images are process-wide state without locks, so this
 * code has to stay on one thread.
 */
#include "Pmx/picture.h"

#include "Pmx/filer.h"
#include "foundation/canvas.h"
#include "foundation/convert.h"
#include "foundation/debuglog.h"
#include "foundation/exceptions.h"
#include "foundation/glyphdrawing.h"
#include "foundation/notifier.h"
#include "foundation/programstate.h"
#include "foundation/systemerrors.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

// ------------------------------------------------------------ load report

namespace {
// Either a finished text in line, or, when pending is set, a question whose answer is fetched as
// the outermost report closes.
struct ReportLine {
    QString line;
    // a picture still checked: asked when the report is made
    const void *pending = nullptr;
    QString what;
    std::function<QString()> refusal;
};

// depth counts the nested reports; pictures and notices belong to the outermost one. The drawn
// lists do not depend on depth and live until the posted message takes them.
struct ReportState {
    int depth = 0;
    QList<ReportLine> pictures;
    QStringList notices;
    // what drawing reported, shown together once the event loop runs
    QStringList drawnPictures;
    QStringList drawnNotices;
    // True from the posting of the message until it runs, so that a burst of paint events queues
    // one message and not many.
    bool drawnPosted = false;
};

ReportState &Report() {
    static ReportState state;
    return state;
}

// The budget exists exactly while depth is above 0.
struct BudgetState {
    int depth = 0;
    std::optional<TImageDecodeBudget> budget;
};

BudgetState &Budget() {
    static BudgetState state;
    return state;
}

// The constants are there for their initialiser, which registers the reset. A reset must not fall
// inside a living TPmxPictureBudget: its destructor would count from 0 to -1 and the next scope
// would create no budget.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] {
    Report() = ReportState();
    Budget() = BudgetState();
});

constexpr int kListedPictures = 20;

// Each refusal is logged in full, also those that WarningText leaves out of a long list.
void LogRefused(const QString &aLine) {
    GlobalDebugLog().AddInfo(QStringLiteral("Bild kann nicht gelesen werden, seine Daten bleiben erhalten: ") + aLine);
}

// One message: the warning for the pictures, then the notices.
void ShowReport(const QStringList &aPictures, const QStringList &aNotices) {
    QStringList parts;
    if (!aPictures.isEmpty()) parts << TPmxPictureLoadReport::WarningText(aPictures);
    parts << aNotices;
    if (parts.isEmpty()) return;
    // The report's destructor calls this, and an exception leaving a destructor ends the program;
    // hence nothing may escape.
    try {
        MsgError(parts.join(QStringLiteral("\r\n\r\n")));
    } catch (...) {
        // the warning is a courtesy; the pictures are kept or refused all the same
    }
}

// Shows what drawing reported once the event loop runs again, not while painting.
void PostDrawn(const QString &aPicture, const QString &aNotice) {
    // A picture painted several times before the event loop runs gives the same text each time, so
    // duplicates are dropped. Once the message is shown the lists are empty and the same text is
    // accepted again.
    ReportState &state = Report();
    if (!aPicture.isEmpty() && !state.drawnPictures.contains(aPicture)) state.drawnPictures << aPicture;
    if (!aNotice.isEmpty() && !state.drawnNotices.contains(aNotice)) state.drawnNotices << aNotice;
    QCoreApplication *application = QCoreApplication::instance();
    // Without an application there is no event loop to deliver the message, and the lists would
    // otherwise keep their texts for a later, unrelated one.
    if (!application) {
        state.drawnPictures.clear();
        state.drawnNotices.clear();
        return;
    }
    // When a message is already queued, the texts just added are taken along by it.
    if (std::exchange(state.drawnPosted, true)) return;
    QMetaObject::invokeMethod(
        application,
        [] {
            // Flag and lists are emptied before the message appears: what is painted while it is
            // open then gathers in fresh lists and queues a message of its own.
            ReportState &shown = Report();
            shown.drawnPosted = false;
            ShowReport(std::exchange(shown.drawnPictures, {}), std::exchange(shown.drawnNotices, {}));
        },
        Qt::QueuedConnection);
}
} // namespace

TPmxPictureBudget::TPmxPictureBudget(qint64 aBytes) {
    // Nested scopes share the outermost budget and their aBytes is ignored: a scope of 10 MB
    // inside one of 100 MB still draws on the 100 MB.
    if (Budget().depth++ == 0) Budget().budget.emplace(aBytes);
}

TPmxPictureBudget::~TPmxPictureBudget() {
    if (--Budget().depth == 0) Budget().budget.reset();
}

// Null outside any scope. The pointer is good until the outermost scope ends, so it must not be
// kept beyond that.
TImageDecodeBudget *TPmxPictureBudget::Current() {
    return Budget().budget ? &*Budget().budget : nullptr;
}

TPmxPictureLoadReport::TPmxPictureLoadReport() {
    if (Report().depth++ == 0) {
        Report().pictures.clear();
        Report().notices.clear();
    }
}

TPmxPictureLoadReport::~TPmxPictureLoadReport() {
    ReportState &state = Report();
    // An inner report shows nothing; its lines stay in the shared lists for the outermost one.
    if (state.depth > 1) {
        --state.depth;
        return;
    }
    // the pictures still checked are asked while the report is open: a notice
    // their checks give joins it
    const QList<ReportLine> lines = std::move(state.pictures);
    // The lines were moved to a local list first, so a refusal that calls DropPending or
    // AddPending cannot change the list being walked below.
    state.pictures.clear();
    // the load itself failed: its error is what the user sees, then what was
    // said of the program meanwhile (told once, it is not said again)
    if (std::uncaught_exceptions() > 0) {
        // The picture lines go with the failed load, and pending checks are not asked. The notices
        // are posted instead of shown, since a message here would come up in the middle of the
        // unwinding, before the load's own error.
        state.depth = 0;
        for (const QString &notice : std::exchange(state.notices, {})) PostDrawn(QString(), notice);
        return;
    }
    QStringList pictures;
    for (const ReportLine &line : lines) {
        if (!line.pending) {
            pictures << line.line;
            continue;
        }
        // An empty answer means the picture turned out readable. The refusal is logged here
        // because it was not known when the line was added.
        const QString why = line.refusal();
        if (why.isEmpty()) continue;
        LogRefused(line.what + QStringLiteral(": ") + why);
        pictures << line.what + QStringLiteral(": ") + why;
    }
    // Closed before the message is shown: a notice given while it is open is then posted, not
    // added to a report that has already been read out.
    state.depth = 0;
    ShowReport(pictures, std::exchange(state.notices, {}));
}

// With no report open the refusal goes to the log and nowhere else.
void TPmxPictureLoadReport::Add(const QString &aWhat, const QString &aWhy) {
    const QString line = aWhy.isEmpty() ? aWhat : aWhat + QStringLiteral(": ") + aWhy;
    LogRefused(line);
    if (Report().depth > 0) Report().pictures.append({line, nullptr, QString(), {}});
}

// aKey must not be null: a null key marks a finished line, and the destructor would then print its
// empty text instead of calling aRefusal.
void TPmxPictureLoadReport::AddPending(const QString &aWhat, const void *aKey, std::function<QString()> aRefusal) {
    if (Report().depth == 0) {
        const QString why = aRefusal();
        if (!why.isEmpty()) Add(aWhat, why);
        return;
    }
    // A picture loaded again under the same key replaces its earlier question, so it is listed
    // once.
    DropPending(aKey);
    Report().pictures.append({QString(), aKey, aWhat, std::move(aRefusal)});
}

void TPmxPictureLoadReport::DropPending(const void *aKey) {
    // The key is compared and not dereferenced. Null is skipped because it would match all the
    // finished lines and delete them.
    if (aKey) Report().pictures.removeIf([aKey](const ReportLine &aLine) { return aLine.pending == aKey; });
}

// Posted even while a report is open, unlike AddNotice, which joins the open report.
void TPmxPictureLoadReport::AddWhileDrawing(const QString &aWhat, const QString &aWhy) {
    const QString line = aWhat + QStringLiteral(": ") + aWhy;
    LogRefused(line);
    PostDrawn(line, QString());
}

void TPmxPictureLoadReport::AddNotice(const QString &aMessage) {
    GlobalDebugLog().AddInfo(aMessage);
    if (Report().depth > 0)
        Report().notices << aMessage;
    else
        PostDrawn(QString(), aMessage);
}

QString TPmxPictureLoadReport::WarningText(const QStringList &aPictures) {
    QString text = QStringLiteral(
        "Folgende Bilder konnten nicht gelesen werden. Sie werden als leerer Rahmen angezeigt; "
        "ihre Daten bleiben beim Speichern erhalten:");
    // With 23 pictures, 20 are listed and the last line reads "... und 3 weitere".
    for (qsizetype i = 0; i < aPictures.size() && i < kListedPictures; ++i)
        text += QStringLiteral("\r\n") + aPictures[i];
    if (aPictures.size() > kListedPictures)
        text += QStringLiteral("\r\n... und ") + QString::number(aPictures.size() - kListedPictures) +
                QStringLiteral(" weitere");
    return text;
}

// ------------------------------------------------------------ files

QByteArray ReadPictureFile(const QString &aFilename) {
    QFile file(aFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Datei \"") + aFilename + QStringLiteral("\" kann nicht geöffnet werden. ") +
                         FileErrorText(file));
    return file.readAll();
}

QString PictureFormatOf(const QByteArray &aBytes) {
    // The PDF mark counts at the very start of the bytes. Metafiles are asked for next, and what
    // is neither is left to the image formats.
    if (aBytes.startsWith("%PDF")) return QStringLiteral("PDF");
    switch (ReadMetafileHeader(aBytes).Kind) {
    case TMetafileKind::Emf: return QStringLiteral("EMF");
    case TMetafileKind::PlaceableWmf: return QStringLiteral("WMF");
    case TMetafileKind::None: break;
    }
    return QString::fromLatin1(ImageFormatOf(aBytes.left(32)));
}

// The count comes first, then the raw bytes; empty bytes are a count of 0 alone. ReadPictureBytes
// depends on this order.
void WritePictureBytes(TWriter &Writer, const QByteArray &aBytes) {
    Writer.WriteInteger(static_cast<qint64>(aBytes.size()));
    if (!aBytes.isEmpty()) Writer.Write(aBytes.constData(), aBytes.size());
}

// Writes the digest in place of the bytes when the writer wants the stable layout alone. Otherwise
// it writes the bytes and, if the writer marks derived layout, tells it which stretch they fill
// and what the stable layout has there.
void WritePictureBytes(TWriter &Writer, const QByteArray &aBytes, const QByteArray &aDigest) {
    if (Writer.StableLayoutOnly()) {
        WritePictureBytes(Writer, aDigest);
        return;
    }
    const qint64 begin = Writer.Position();
    WritePictureBytes(Writer, aBytes);
    if (!Writer.MarksDerivedLayout()) return;
    QByteArray stable;
    QBuffer stream(&stable);
    stream.open(QIODevice::WriteOnly);
    {
        // The same call as in the StableLayoutOnly branch, so that both ways give the same stable
        // form. The buffer has to be flushed before stable is read below.
        TWriter writer(stream, 64);
        WritePictureBytes(writer, aDigest);
        writer.FlushBuffer();
    }
    Writer.MarkDerivedLayout(begin, stable);
}

QByteArray ReadPictureBytes(TReader &Reader) {
    const qint64 count = Reader.ReadInt64();
    // A count of 0 or less reads as no picture, and nothing beyond the count is consumed.
    if (count <= 0) return QByteArray();
    // Checked before the allocation: a damaged count could otherwise ask for gigabytes that the
    // stream does not hold.
    if (count > Reader.BytesLeft()) throw EReadError(QStringLiteral("Stream-Lesefehler"));
    QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
    Reader.Read(bytes.data(), bytes.size());
    return bytes;
}

// ------------------------------------------------------------ raster pictures

namespace {
const char *FormatName(TPmxRasterFormat format) {
    switch (format) {
    case TPmxRasterFormat::Bmp: return "BMP";
    case TPmxRasterFormat::Jpeg: return "JPEG";
    case TPmxRasterFormat::Png: return "PNG";
    }
    return "BMP";
}

bool SameFormat(TPmxRasterFormat format, const QByteArray &found) {
    switch (format) {
    case TPmxRasterFormat::Bmp: return found == "BMP" || found == "DIB";
    case TPmxRasterFormat::Jpeg: return found == "JPEG" || found == "JPG";
    case TPmxRasterFormat::Png: return found == "PNG";
    }
    return false;
}

// What a format without alpha (BMP, JPEG) holds of pixels with alpha: laid on
// white, as a page shows them. Premultiplied pixels are laid on white in
// place (each value plus what the alpha leaves uncovered), a colour table's
// colours likewise.
void LayOnWhite(QImage &aImage, TPmxRasterFormat aFormat) {
    if (aFormat == TPmxRasterFormat::Png || !aImage.hasAlphaChannel()) return;
    // Expects premultiplied values. Pure red at alpha 128 is (128, 0, 0) premultiplied; 127 is
    // uncovered, which gives (255, 127, 127). The cap at 255 holds for values larger than their
    // alpha.
    const auto onWhite = [](QRgb aPixel) {
        const int uncovered = 255 - qAlpha(aPixel);
        const auto value = [uncovered](int aValue) { return std::min(aValue + uncovered, 255); };
        return qRgb(value(qRed(aPixel)), value(qGreen(aPixel)), value(qBlue(aPixel)));
    };
    // Colour table entries are not premultiplied, hence the extra step. The pixels are indices and
    // stay as they are.
    if (aImage.colorCount() > 0) {
        QList<QRgb> colors = aImage.colorTable();
        for (QRgb &color : colors) color = onWhite(qPremultiply(color));
        aImage.setColorTable(colors);
        return;
    }
    aImage.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < aImage.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(aImage.scanLine(y));
        std::transform(line, line + aImage.width(), line, onWhite);
    }
    // Changes the label and not the pixels: both formats have 32 bits, and qRgb has already set
    // the alpha to 255, as RGB32 expects.
    aImage.reinterpretAsFormat(QImage::Format_RGB32);
}

// Decodes the bytes under the budget of the scope alive. Bytes of a PDF or a
// metafile are named as such.
TDecodedImage DecodeInBudget(const QByteArray &aBytes) {
    TImageDecodeLimit limit = kPmxPictureDecodeLimit;
    limit.Budget = TPmxPictureBudget::Current();
    TDecodedImage decoded = DecodeImage(aBytes, limit);
    // No format means the decoder did not recognise the bytes; naming what they are gives the user
    // a more useful reason.
    if (decoded.Format.isEmpty()) {
        const QString found = PictureFormatOf(aBytes);
        if (!found.isEmpty()) {
            decoded.Format = found.toLatin1();
            decoded.Error = QStringLiteral("die Daten sind ein %1 und kein Bild im Format %2").arg(found, ImageFormatsRead());
        }
    }
    return decoded;
}
} // namespace

// fLoadFormat is filled by a failed LoadFromBytes alone, so a readable picture gives aKind.
QString TPmxRasterPicture::LoadFormatOr(const QString &aKind) const {
    return fLoadFormat.isEmpty() ? aKind : QString::fromLatin1(fLoadFormat);
}

// Does not throw: unreadable bytes are kept in fBytes with an empty image and a reason, and
// SaveToBytes returns them unchanged. Empty bytes count as success.
bool TPmxRasterPicture::LoadFromBytes(const QByteArray &aBytes) {
    fBytes = aBytes;
    fLoadFormat.clear();
    fLoadError.clear();
    if (aBytes.isEmpty()) {
        fImage = QImage();
    } else {
        TDecodedImage decoded = DecodeInBudget(aBytes);
        fImage = std::move(decoded.Image);
        if (fImage.isNull()) {
            fLoadFormat = decoded.Format;
            fLoadError = decoded.Error;
        }
    }
    Changed();
    return aBytes.isEmpty() || !fImage.isNull();
}

void TPmxRasterPicture::LoadFromFile(const QString &aFilename) {
    // Reading and decoding come before the first field is set, so a file that is refused leaves
    // the picture as it was.
    const QByteArray bytes = ReadPictureFile(aFilename);
    TDecodedImage decoded = DecodeInBudget(bytes);
    const QByteArray &found = decoded.Format;
    if (decoded.Image.isNull())
        throw EReadError(QStringLiteral("Die Datei \"") + aFilename + QStringLiteral("\" enthält kein lesbares Bild") +
                         (found.isEmpty() ? QString() : QStringLiteral(" (") + QString::fromLatin1(found) + u')') +
                         QStringLiteral(": ") + decoded.Error + u'.');
    fImage = std::move(decoded.Image);
    // The file's bytes are kept if they are in this picture's format. A PNG file loaded into a
    // JPEG picture leaves fBytes empty, and SaveToBytes encodes the pixels as JPEG.
    fBytes = SameFormat(fFormat, found) ? bytes : QByteArray();
    // pixels encoded anew show as they are written
    if (fBytes.isEmpty()) LayOnWhite(fImage, fFormat);
    fLoadFormat.clear();
    fLoadError.clear();
    Changed();
}

void TPmxRasterPicture::SetImage(const QImage &aImage) {
    fImage = aImage;
    LayOnWhite(fImage, fFormat);
    // Must be emptied, as SaveToBytes prefers fBytes and would otherwise write the former picture.
    fBytes.clear();
    fLoadFormat.clear();
    fLoadError.clear();
    Changed();
}

void CheckPictureSize(double aWidth, double aHeight, const QString &aWhere) {
    const double limit = double(kPmxMaxPicturePixels);
    // The test is negated as a whole so that NaN, which fails any comparison, is refused. The
    // sides are tested singly too, since a huge width times a height of 0 would pass the product.
    if (!(aWidth <= limit && aHeight <= limit && aWidth * aHeight <= limit))
        RaiseJxError(aWhere, QStringLiteral("Das Bild wäre mit %1 × %2 Pixeln zu groß; es bleibt unverändert.")
                                 .arg(aWidth, 0, 'f', 0)
                                 .arg(aHeight, 0, 'f', 0));
}

void TPmxRasterPicture::Resize(int aWidth, int aHeight) {
    const int width = std::max(aWidth, 1);
    const int height = std::max(aHeight, 1);
    // Comes before the allocation and before any change to the picture. Sides of 0 or less have
    // become 1 by then.
    CheckPictureSize(width, height, QStringLiteral("TPmxRasterPicture.Resize"));
    QImage resized(width, height, QImage::Format_RGB32);
    if (!resized.isNull()) {
        // White shows through transparent pixels, and is the whole result when there was no image.
        resized.fill(Qt::white);
        if (!fImage.isNull()) {
            QPainter painter(&resized);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(QRect(0, 0, resized.width(), resized.height()), fImage);
        }
    }
    SetImage(resized);
}

void TPmxRasterPicture::Clear() {
    fImage = QImage();
    fBytes.clear();
    fLoadFormat.clear();
    fLoadError.clear();
    Changed();
}

void TPmxRasterPicture::Assign(const TPmxRasterPicture &aSource) {
    // fFormat is not taken over: the target keeps its own, which decides how pixels without
    // original bytes are encoded.
    if (&aSource == this) return;
    fImage = aSource.fImage;
    fBytes = aSource.fBytes;
    fLoadFormat = aSource.fLoadFormat;
    fLoadError = aSource.fLoadError;
    // Stays ahead of the copy of fEncoded, so that nothing done here for a changed picture can
    // undo that copy.
    Changed();
    // its encoding is this picture's only in the same format
    if (aSource.fFormat == fFormat) fEncoded = aSource.fEncoded;
}

QByteArray TPmxRasterPicture::SaveToBytes() const {
    // Original bytes win, also those that could not be decoded; with neither bytes nor image the
    // result is empty.
    if (!fBytes.isEmpty() || fImage.isNull()) return fBytes;
    if (!fEncoded.isEmpty()) return fEncoded;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, FormatName(fFormat));
    switch (fFormat) {
    case TPmxRasterFormat::Bmp:
        // a Windows bitmap of 24 bits per pixel
        writer.write(fImage.convertToFormat(QImage::Format_RGB32));
        break;
    case TPmxRasterFormat::Jpeg:
        writer.setQuality(100);
        writer.write(fImage.convertToFormat(QImage::Format_RGB32));
        break;
    case TPmxRasterFormat::Png: writer.write(fImage); break;
    }
    // Kept so that saving the unchanged picture again does not encode it a second time.
    fEncoded = bytes;
    return bytes;
}

void TPmxRasterPicture::SetPlaceholder() {
    const QImage placeholder = PlaceholderImage();
    // The cache key is equal when this picture already shares the placeholder's pixels; it is then
    // not reported as changed again.
    if (fBytes.isEmpty() && fImage.cacheKey() == placeholder.cacheKey()) return;
    SetImage(placeholder);
}

void TPmxRasterPicture::StretchDraw(QPainter &aPainter, const QRectF &aRect) const {
    StretchDrawImage(aPainter, aRect, fImage);
}

namespace {
// The key is the source's QImage::cacheKey, which changes with its pixels: entries of an altered
// image no longer match and drop off the end of the list.
struct ReducedImage {
    qint64 key;
    QSize size;
    QImage image;
};
constexpr int kReducedImages = 16;
QList<ReducedImage> gReducedImages; // most recent first
[[maybe_unused]] const bool kReducedImagesResetRegistered =
    RegisterProgramStateReset([] { gReducedImages.clear(); });

QImage Reduced(const QImage &image, QSize size) {
    QList<ReducedImage> &cache = gReducedImages;
    for (qsizetype i = 0; i < cache.size(); ++i) {
        if (cache[i].key == image.cacheKey() && cache[i].size == size) {
            // A hit moves to the front, so the entry removed when the list is full is the one
            // unused for longest.
            if (i > 0) cache.move(i, 0);
            return cache[0].image;
        }
    }
    // both sides stretched to the size (the first ratio mode), filtered
    QImage reduced = image.scaled(size, {}, Qt::SmoothTransformation);
    cache.prepend({image.cacheKey(), size, reduced});
    while (cache.size() > kReducedImages) cache.removeLast();
    return reduced;
}
} // namespace

void StretchDrawImage(QPainter &aPainter, const QRectF &aRect, const QImage &aImage) {
    if (aImage.isNull() || aRect.isEmpty()) return;
    aPainter.save();
    aPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // PDF output keeps the pixels (it would store them as JPEG otherwise)
    aPainter.setRenderHint(QPainter::LosslessImageRendering, true);
    const QRectF device = aPainter.transform().mapRect(aRect);
    const QSize size(int(RoundHalfEven(device.width())), int(RoundHalfEven(device.height())));
    // Painting straight from a much larger image samples few of its pixels and loses thin lines,
    // so a 4000 × 3000 image shown at 200 × 150 is filtered down first. Rotation is excluded
    // because the mapped rectangle is then a bounding box and not the picture's size; vector
    // devices get the full pixels.
    const bool reduce = !jxIsVectorPaintDevice(aPainter) && aPainter.transform().type() <= QTransform::TxScale &&
                        size.width() > 0 && size.height() > 0 && size.width() < aImage.width() &&
                        size.height() < aImage.height();
    aPainter.drawImage(aRect, reduce ? Reduced(aImage, size) : aImage);
    aPainter.restore();
}

QImage TPmxRasterPicture::PlaceholderImage() {
    // Built once and shared, which gives the callers the same cache key; SetPlaceholder relies on
    // it.
    static const QImage placeholder = [] {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.Pen.Color = clBlack;
        canvas.Brush.Color = RGBToColor(0, 0, 128);
        canvas.Rectangle(0, 0, 100, 100);
        return image;
    }();
    return placeholder;
}

// ------------------------------------------------------------ metafiles

bool TPmxMetafile::LoadFromBytes(const QByteArray &aBytes) {
    fBytes = aBytes;
    // Nothing but the header is read here; the records are played when the picture is drawn. Bytes
    // without a usable header are kept all the same.
    fHeader = ReadMetafileHeader(aBytes);
    return aBytes.isEmpty() || fHeader.Kind != TMetafileKind::None;
}

namespace {
QString NoMetafile() { return QStringLiteral("kein lesbares Metafile (EMF oder WMF mit Platzierungskopf)"); }
} // namespace

QString TPmxMetafile::LoadError() const { return Damaged() ? NoMetafile() : QString(); }

void TPmxMetafile::LoadFromFile(const QString &aFilename) {
    const QByteArray bytes = ReadPictureFile(aFilename);
    const TMetafileHeader header = ReadMetafileHeader(bytes);
    if (header.Kind == TMetafileKind::None) {
        // Cannot name EMF or WMF here, as the same header check has just failed; it finds a PDF or
        // a raster format, or nothing.
        const QString found = PictureFormatOf(bytes);
        throw EReadError(QStringLiteral("Die Datei \"") + aFilename + QStringLiteral("\" enthält ") + NoMetafile() +
                         (found.isEmpty() ? QStringLiteral(".")
                                          : QStringLiteral(", sondern ein Bild im Format ") + found + u'.'));
    }
    fBytes = bytes;
    fHeader = header;
}

void TPmxMetafile::Clear() {
    fBytes.clear();
    fHeader = TMetafileHeader();
}

void TPmxMetafile::StretchDraw(QPainter &aPainter, const QRectF &aRect) const {
    if (fHeader.Kind == TMetafileKind::None || aRect.isEmpty()) return;
    PlayMetafile(aPainter, fBytes, aRect);
}

QImage TPmxMetafile::ToImage(qint64 aMaxPixels) const {
    if (Width() <= 0 || Height() <= 0) return QImage();
    // Beyond the limit, the picture is drawn reduced to fit it.
    double width = Width(), height = Height();
    // Calculated in double, so large sides cannot overflow an integer.
    const double pixels = width * height;
    if (pixels > double(aMaxPixels)) {
        // The root spreads the reduction over both sides: 4000 × 3000 with a limit of 3,000,000
        // gives a factor of 0.5 and 2000 × 1500. Rounding down keeps the product within the limit
        // as long as neither side has to be raised to 1.
        const double factor = std::sqrt(double(aMaxPixels) / pixels);
        width = std::max(1.0, std::floor(width * factor));
        height = std::max(1.0, std::floor(height * factor));
    }
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull()) return image;
    // A new QImage holds uninitialised memory, and a metafile need not paint its whole area.
    image.fill(Qt::white);
    QPainter painter(&image);
    StretchDraw(painter, QRectF(0, 0, width, height));
    return image;
}
