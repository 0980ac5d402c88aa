/*
 * Stores, links and draws the bitmap, metafile, JPEG and PNG items of a drawing. Each item owns a
 * picture and a list id; when the id finds an entry in the container's picture list, that entry's
 * picture is shown instead of the item's own. ReadData must take the fields in exactly the order
 * WriteData puts them, with the version deciding whether older records lack some. The raster kinds
 * draw in fixed steps: notice a changed list entry, compute the rectangle, handle a damaged
 * picture, then stretch the pixels, with exceptions logged once per item so that painting goes on.
 */
#include "Pmx/pictureitems.h"

#include "Pmx/container.h"
#include "Pmx/filer.h"
#include "Pmx/pmxprocs.h"
#include "foundation/convert.h"
#include "foundation/debuglog.h"
#include "foundation/exceptions.h"
#include "foundation/programstate.h"
#include "foundation/stringlist.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Saturates at the ends of the integer range; not a number gives 0.
int RoundInt(double value) {
    // The clamp comes before the cast because casting a double outside the int range is undefined:
    // 3e9 becomes 2147483647. Not a number needs its own test, as clamp would pass it through.
    const double r = RoundHalfEven(value);
    if (std::isnan(r)) return 0;
    return static_cast<int>(std::clamp(r, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

int ClampedSize(qint64 value) {
    // Callers multiply in 64 bits and clamp here: 30000 x 30000 pixels at 4 bytes are
    // 3,600,000,000, which is returned as 2147483647.
    return static_cast<int>(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

// A stored file name stripped of any folder and looked up in the current folder.
QString StoredFilePath(const QString &aStoredName) {
    // Only the last part of the name counts, so a record written with another folder layout still
    // finds a file lying in the current folder. A name ending in a slash has no file part and
    // gives an empty path, which callers test before looking for the file.
    const QString name = QFileInfo(aStoredName).fileName();
    if (name.isEmpty()) return QString();
    return QDir::current().filePath(name);
}

bool ShouldDrawByColor(TPmxDrawType type, const QImage &image) {
    // Drawing everything needs no look at the pixels. Of the other types only PmxDtOnlyColor takes
    // coloured pictures; the rest take the uncoloured ones, and a null image counts as uncoloured.
    if (type == PmxDtAll) return true;
    const bool colored = PictureIsColored(image);
    return type == PmxDtOnlyColor ? colored : !colored;
}

void StretchImage(TCanvas &aCanvas, const TRect &aRect, const QImage &aImage) {
    if (!aRect.IsEmpty()) StretchDrawImage(aCanvas.Painter(), QRectF(aRect.ToQRect()), aImage);
}

// QImage gives altered pixels a new cache key, so an answer found here still belongs to the pixels
// asked about.
QHash<qint64, bool> gColoredImages; // by cache key
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] { gColoredImages.clear(); });
} // namespace

// Decides by scanning for the first pixel that is neither pure white, pure black nor accepted by
// IsGreyColor. A fully grey picture is therefore read to its last pixel, which is why the answer
// is remembered for later paints.
bool PictureIsColored(const QImage &aImage) {
    if (aImage.isNull()) return false;
    QHash<qint64, bool> &known = gColoredImages;
    const auto it = known.constFind(aImage.cacheKey());
    if (it != known.constEnd()) return it.value();
    // The scan reads each line as QRgb values, which needs a format of 32 bits per pixel whatever
    // the source had.
    const QImage image = aImage.convertToFormat(QImage::Format_RGB32);
    bool colored = false;
    for (int y = 0; y < image.height() && !colored; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            // Pure white and black are the bulk of many scans, and skipping them saves the call to
            // the grey test.
            if ((r == 255 && g == 255 && b == 255) || (r == 0 && g == 0 && b == 0)) continue;
            if (!IsGreyColor(RGBToColor(quint8(r), quint8(g), quint8(b)), 20)) {
                // The break leaves only the current line; the flag in the outer loop's condition
                // ends the scan.
                colored = true;
                break;
            }
        }
    }
    // Bounds the cache by emptying it whole once it holds 257 answers. This happens before the
    // insert so that the new answer survives. The key is that of the image passed in, not of the
    // converted copy.
    if (known.size() > 256) known.clear();
    known.insert(aImage.cacheKey(), colored);
    return colored;
}

// ------------------------------------------------------------ TPmxCustomPicture

TPmxCustomPicture::TPmxCustomPicture() = default;
TPmxCustomPicture::~TPmxCustomPicture() = default;

void TPmxCustomPicture::ChangeColorName(const QString &, const QString &) {}

// Null while the item is in no container, so every user of the list has to test for it.
TPmxPictureList *TPmxCustomPicture::PictureList() {
    return ParentContainer() ? ParentContainer()->PictureList() : nullptr;
}

// Id 0 means the item shows its own picture. Null comes back for that, for a missing list and when
// the list finds no object; the getters of the kinds then fall back to the own picture.
TPmxPictureListItem *TPmxCustomPicture::PictureListEntry() {
    if (fPictureListId == 0) return nullptr;
    TPmxPictureList *list = PictureList();
    return list ? list->ObjectById(fPictureListId) : nullptr;
}

QString TPmxCustomPicture::GetPictureListBildName() {
    TPmxPictureList *list = PictureList();
    return list ? list->NameById(fPictureListId) : QString();
}

// Without a list the id becomes 0, which returns the item to its own picture.
void TPmxCustomPicture::SetPictureListBildName(const QString &Value) {
    TPmxPictureList *list = PictureList();
    SetPictureListId(list ? list->IdByName(Value) : 0);
}

// Pixels per centimetre times 2.54, the larger of both directions. 1000 x 500 pixels on 10 x 10 cm
// give 254 and 127, so 254 is returned. A side of length 0 counts as 0 instead of dividing by
// zero.
int TPmxCustomPicture::GetDPI() {
    const double width = Width().SimpleValue();
    const double height = Height().SimpleValue();
    const int a = width == 0.0 ? 0 : RoundInt(PictureWidthPx() / width * 2.54);
    const int b = height == 0.0 ? 0 : RoundInt(PictureHeightPx() / height * 2.54);
    return std::max(a, b);
}

// Reached only for kinds without a resampling of their own; callers ask CanSetDPI first, as the
// DPI field row does.
void TPmxCustomPicture::SetDPI(int) {
    throw Exception(QStringLiteral("TPmxCustomPicture.SetDPI -> Function muss überschrieben werden"));
}

// Lets an item notice that its list entry got another picture: the ids are compared at each draw
// of a raster kind, and PictureChanged runs once per new id. The id is stored first, so a
// PictureChanged that raises is not repeated at every paint.
void TPmxCustomPicture::CheckPictureChanged() {
    TPmxPictureListItem *entry = PictureListEntry();
    if (!entry || entry->PictureChangeId() == fLastPictureChangeId) return;
    fLastPictureChangeId = entry->PictureChangeId();
    PictureChanged();
}

// Fits the picture into the item with the top left corner fixed, shortening one side only. In an
// item of 10 x 10 cm, 400 x 200 pixels have p = 2 above q = 1, so the height becomes 10 / 2 = 5
// cm; 200 x 400 pixels have p = 0.5, so the width becomes 5 cm.
TRect TPmxCustomPicture::PictureRect(TCanvas &aCanvas, double scale, double offsetX, double OffsetY) {
    TRect rect = DrawRectPx(aCanvas, scale, offsetX, OffsetY);
    const double height = Height().SimpleValue();
    const int pictureHeight = PictureHeightPx();
    // Without a picture height or an item height there is no ratio to keep, and the divisions
    // below would be by zero.
    if (!fKeepProportion || pictureHeight == 0 || std::abs(height) < 1e-11) return rect;
    const double width = Width().SimpleValue();
    const double p = double(PictureWidthPx()) / pictureHeight;
    const double q = width / height;
    if (p > q) {
        // p is 0 for a picture without width; it can still exceed q when an item side is negative,
        // hence the test before dividing.
        if (p != 0.0) rect.Bottom = CmToPixelY(aCanvas, width / p + Top().SimpleValue() - OffsetY, scale);
    } else {
        rect.Right = CmToPixelX(aCanvas, height * p + Left().SimpleValue() - offsetX, scale);
    }
    return rect;
}

void TPmxCustomPicture::PictureNamesToStrings(TStringList &aVorgaben, TPmxPictureListItemPictureTypeSet aTypeSet,
                                              bool aAddEmptyString) {
    // Without a list the strings are cleared, so names from an earlier call do not linger. The
    // empty string is added last in both cases.
    if (TPmxPictureList *list = PictureList())
        list->PictureNamesToStrings(aVorgaben, aTypeSet);
    else
        aVorgaben.Clear();
    if (aAddEmptyString) aVorgaben.Add(QString());
}

void TPmxCustomPicture::ReportDamaged(const QString &aFormat, const QString &aWhy) {
    TPmxPictureLoadReport::Add(Name() + QStringLiteral(" (") + aFormat + QStringLiteral(")"), aWhy);
}

// The format found in the bytes goes before aKind, so the report names what was really stored in
// the item.
void TPmxCustomPicture::ReportDamaged(const TPmxRasterPicture &aPicture, const QString &aKind) {
    ReportDamaged(aPicture.LoadFormatOr(aKind), aPicture.LoadError());
}

void TPmxCustomPicture::LogDrawError(const QString &aKind) {
    // Drawing repeats with every paint, so one failing picture would otherwise fill the log. The
    // flag belongs to the item and is set before the logging.
    if (fDrawErrorLogged) return;
    fDrawErrorLogged = true;
    const QString picture = PictureListBildName(); // the picture list's entry, when the item shows one
    LogCaughtException(lcPmx(),
                       QStringLiteral("Fehler beim Zeichenen eines ") + aKind + QStringLiteral("-Objektes: ") +
                           (picture.isEmpty() ? Name() : picture + QStringLiteral(" (") + Name() + QLatin1Char(')')));
}

void TPmxCustomPicture::WriteImageTail(TWriter &Writer, TPmxRasterPicture &aOwn) {
    Writer.WriteInteger(qint32(1));
    // An item showing a list entry stores only the small placeholder, as the picture itself
    // belongs to the list. This replaces the item's own picture in memory too, not just in the
    // record.
    if (fPictureListId > 0) aOwn.SetPlaceholder();
    WritePictureBytes(Writer, aOwn.SaveToBytes());
    Writer.WriteInteger(static_cast<qint32>(fPictureListId));
    Writer.WriteBoolean(fKeepProportion);
}

void TPmxCustomPicture::ReadImageTail(TReader &Reader, TPmxRasterPicture &aOwn, const QString &aKind) {
    Reader.ReadInteger(); // version: every one is read alike
    // Bytes that cannot be decoded are reported but do not stop the load: they have been consumed
    // from the stream, so the fields after them are still read from the right place.
    if (!aOwn.LoadFromBytes(ReadPictureBytes(Reader))) ReportDamaged(aOwn, aKind);
    // Set after the picture is loaded, because an id above 0 makes the item drop its own picture;
    // the other way round the loaded one would stay.
    SetPictureListId(Reader.ReadInteger());
    fKeepProportion = Reader.ReadBoolean();
}

// ------------------------------------------------------------ TPmxDIBitmap

TPmxDIBitmap::TPmxDIBitmap() {
    SetName(QStringLiteral("Bitmap"));
    fBitmap.SetPlaceholder();
    fPreviewBitMap = TPmxRasterPicture::PlaceholderImage();
    // Connected only after the placeholder is set, so building the item does not run
    // UpdatePreview; the preview gets its first image directly.
    fBitmap.OnChange = [this] { UpdatePreview(); };
}

// The callback captures this, so it is removed before the members go and cannot reach a half
// destroyed item.
TPmxDIBitmap::~TPmxDIBitmap() { fBitmap.OnChange = nullptr; }

TPmxBitmap &TPmxDIBitmap::GetBitmap() {
    TPmxPictureListItem *entry = PictureListEntry();
    return entry ? entry->Bitmap() : fBitmap;
}

// The id is stored first, so that the preview made at the end, and any made through OnChange while
// clearing, already comes from the new source.
void TPmxDIBitmap::SetPictureListId(int Value) {
    TPmxCustomPicture::SetPictureListId(Value);
    if (Value > 0) {
        clearLocalBitmap();
        clearLocalPreviewBitmap();
    }
    UpdatePreview();
}

// Makes a copy of the shown picture reduced to 200 dpi at the item's present size, for drawing on
// coarse devices. Without pixels it changes nothing, not even fPreviewDpi.
void TPmxDIBitmap::UpdatePreview() {
    const QImage &shown = GetBitmap().Image();
    if (shown.isNull()) return;
    const int dpi = GetDPI();
    fPreviewDpi = dpi;
    // At 200 dpi or less DrawSource uses the full picture, so a single white pixel is enough here
    // and saves memory.
    if (dpi <= 200) {
        fPreviewBitMap = QImage(1, 1, QImage::Format_RGB32);
        fPreviewBitMap.fill(Qt::white);
        return;
    }
    // 4000 pixels at 600 dpi become 4000 * 200 / 600 = 1333. The product is formed in 64 bits,
    // since a width above about 10.7 million would overflow an int. A side that rounds down to 0
    // is raised to 1 below.
    const int width = int(qint64(shown.width()) * 200 / dpi);
    const int height = int(qint64(shown.height()) * 200 / dpi);
    fPreviewBitMap = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    // The preview has no alpha, so transparent parts of the picture show white.
    fPreviewBitMap.fill(Qt::white);
    QPainter painter(&fPreviewBitMap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(0, 0, fPreviewBitMap.width(), fPreviewBitMap.height()), shown);
}

const QImage &TPmxDIBitmap::DrawSource(const TCanvas &aCanvas) {
    // The full picture is used when it is coarse enough, when the device is finer than 200 dpi, or
    // when there is no preview. A 600 dpi picture is thus drawn from the preview on a 96 dpi
    // screen but in full on a 600 dpi printer.
    if (GetDPI() <= 200 || aCanvas.DpiY() > 200 || fPreviewBitMap.isNull()) return GetBitmap().Image();
    // A preview made while the item had 200 dpi or less is a 1 x 1 stand-in:
    // the item was made smaller since, so the preview is made for its size now.
    if (fPreviewDpi <= 200) UpdatePreview();
    return fPreviewBitMap;
}

void TPmxDIBitmap::SetDPI(int Value) {
    const int w = fBitmap.Width();
    // No resolution of 0 or less: it would leave no pixel of the picture.
    if (PictureListId() != 0 || w == 0 || Value <= 0) return;
    // The item's width sets the new pixel width, and the height follows the picture's own ratio,
    // not the item's. At 10 cm and 254 dpi n is 1000, so 2000 x 1000 pixels become 1000 x 500.
    // Only the item's own bitmap is resampled, never a list entry shared with other items.
    const double n = Width().SimpleValue() * Value / 2.54;
    const double height = fBitmap.Height() * n / w;
    // Checked on the doubles, because RoundInt saturates and would hide how large the requested
    // size really is.
    CheckPictureSize(RoundHalfEven(n), RoundHalfEven(height), QStringLiteral("TPmxDIBitmap.SetDPI"));
    fBitmap.Resize(RoundInt(n), RoundInt(height));
}

void TPmxDIBitmap::ClearContent() { fBitmap.Clear(); }

// Four bytes per pixel of the item's own bitmap; a list entry's pixels are not counted. The first
// factor is widened so that the product cannot overflow an int.
int TPmxDIBitmap::AssignStreamSize() const { return ClampedSize(qint64(fBitmap.Width()) * fBitmap.Height() * 4); }

void TPmxDIBitmap::SetBitmapFilename(const QString &Value) {
    // Only the file name is kept, though the file is loaded now from the full path. On a later
    // read it is looked up in the current folder.
    fBitmapFilename = QFileInfo(Value).fileName();
    if (!fBitmapFilename.isEmpty() && QFileInfo::exists(Value)) {
        try {
            fBitmap.LoadFromFile(Value);
        } catch (const Exception &) {
            // A file that exists but cannot be loaded shows as a placeholder bearing its name. The
            // name stays set, so the record goes on referring to the file.
            QImage image = TPmxRasterPicture::PlaceholderImage();
            QPainter painter(&image);
            TCanvas canvas(painter);
            canvas.Font.Color = clWhite;
            canvas.TextOut(1, 1, fBitmapFilename);
            // The painter has to let go of the image before it is handed on.
            painter.end();
            fBitmap.SetImage(image);
        }
        return;
    }
    // With no name or no such file the name is dropped as well, so the next WriteData stores
    // picture bytes instead of a reference.
    fBitmapFilename.clear();
    clearLocalBitmap();
    clearLocalPreviewBitmap();
}

void TPmxDIBitmap::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    Writer.WriteInteger(static_cast<qint32>(kRecordVersion));
    Writer.WriteString(fBitmapFilename);
    // The bytes are present only without a file name, and ReadData makes the same test to know
    // whether to expect them. With a list id the own picture is reset first, so the shared one is
    // not stored again with each item.
    if (fBitmapFilename.isEmpty()) {
        if (PictureListId() > 0) clearLocalBitmap();
        WritePictureBytes(Writer, fBitmap.SaveToBytes());
    }
    Writer.WriteInteger(static_cast<qint32>(PictureListId()));
    Writer.WriteBoolean(KeepProportion());
}

void TPmxDIBitmap::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    const int version = Reader.ReadInteger();
    // Version 1 has no file name, so its picture bytes always follow; the list id exists only from
    // version 3 on.
    fBitmapFilename = version < 2 ? QString() : Reader.ReadString();
    if (fBitmapFilename.isEmpty()) {
        if (!fBitmap.LoadFromBytes(ReadPictureBytes(Reader))) ReportDamaged(fBitmap, QStringLiteral("Bitmap"));
    } else {
        const QString path = StoredFilePath(fBitmapFilename);
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            try {
                fBitmap.LoadFromFile(path);
            } catch (const Exception &) {
                // An unreadable external file does not fail the load; the item drops its picture
                // and reading continues.
                clearLocalBitmap();
            }
        }
    }
    // Comes after the picture, since an id above 0 resets the own bitmap and the preview is then
    // made from the list entry.
    if (version > 2) SetPictureListId(Reader.ReadInteger());
    SetKeepProportion(Reader.ReadBoolean());
}

void TPmxDIBitmap::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) {
    TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    if (PmxDrawType == PmxDtAusgeblendet) return;
    try {
        // Must precede DrawSource, so that a replaced list entry has been noticed before the
        // preview is considered.
        CheckPictureChanged();
        const TPmxBitmap &shown = GetBitmap();
        const TRect rect = PictureRect(aCanvas, scale, offsetX, OffsetY);
        if (shown.Damaged()) {
            DrawNoContent(aCanvas, rect);
            return;
        }
        const QImage &source = DrawSource(aCanvas);
        // The colour test looks at the image that will be drawn, so with a preview the smaller
        // copy is scanned.
        if (!ShouldDrawByColor(PmxDrawType, source)) return;
        StretchImage(aCanvas, rect, source);
    } catch (...) {
        LogDrawError(QStringLiteral("Bitmap")); // a picture that cannot be drawn leaves its place empty
    }
}

// ------------------------------------------------------------ TPmxDIMetafile

TPmxDIMetafile::TPmxDIMetafile() { SetName(QStringLiteral("Metafile")); }

TPmxMetafile &TPmxDIMetafile::GetMetafile() {
    TPmxPictureListItem *entry = PictureListEntry();
    return entry ? entry->Metafile() : fMetafile;
}

// An id above 0 leaves the own metafile empty; there is no placeholder for this kind.
void TPmxDIMetafile::SetPictureListId(int Value) {
    TPmxCustomPicture::SetPictureListId(Value);
    if (Value > 0) fMetafile.Clear();
}

void TPmxDIMetafile::SetMetaFilename(const QString &Value) {
    fmetaFilename = QFileInfo(Value).fileName();
    if (!fmetaFilename.isEmpty() && QFileInfo::exists(Value)) {
        try {
            fMetafile.LoadFromFile(Value);
        } catch (const Exception &) {
            // A metafile that fails to load is left empty and is later drawn as a plain rectangle.
            fMetafile.Clear();
        }
        return;
    }
    fmetaFilename.clear();
    fMetafile.Clear();
}

void TPmxDIMetafile::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    Writer.WriteInteger(static_cast<qint32>(kRecordVersion));
    Writer.WriteString(fmetaFilename);
    Writer.WriteInteger(static_cast<qint32>(PictureListId()));
    // The id is written ahead of the bytes, unlike in the bitmap record, because it decides with
    // the file name whether bytes follow at all. ReadData relies on both being known by then.
    if (fmetaFilename.isEmpty() && PictureListId() == 0) WritePictureBytes(Writer, fMetafile.SaveToBytes());
    Writer.WriteBoolean(KeepProportion());
}

void TPmxDIMetafile::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    const int version = Reader.ReadInteger();
    fmetaFilename = Reader.ReadString();
    // Version 1 has no id, so a new item keeps 0 and the picture bytes are expected below when
    // there is no file name.
    if (version > 1) SetPictureListId(Reader.ReadInteger());
    if (!fmetaFilename.isEmpty()) {
        const QString path = StoredFilePath(fmetaFilename);
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            try {
                fMetafile.LoadFromFile(path);
            } catch (const Exception &) {
                fMetafile.Clear();
            }
        }
    } else if (PictureListId() == 0) {
        if (!fMetafile.LoadFromBytes(ReadPictureBytes(Reader)))
            ReportDamaged(QStringLiteral("Metafile"), fMetafile.LoadError());
    }
    SetKeepProportion(Reader.ReadBoolean());
}

void TPmxDIMetafile::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) {
    TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    // Metafiles are not scanned for colour: they are drawn with everything and in the black pass,
    // and skipped in the colour pass.
    if (PmxDrawType != PmxDtAll && PmxDrawType != PmxDtOnlyBlackRestWhite) return;
    const TPmxMetafile &shown = GetMetafile();
    TRect rect = DrawRectPx(aCanvas, scale, offsetX, OffsetY);
    if (KeepProportion()) {
        const double width = Width().SimpleValue();
        const double height = Height().SimpleValue();
        // A missing height gives a ratio of 1, so an empty metafile with kept proportion fills a
        // square: in an item of 10 x 5 cm, q = 2 exceeds p = 1 and the width becomes 5 cm.
        const double p = shown.Height() <= 0 ? 1.0 : double(shown.Width()) / shown.Height();
        const double q = height <= 0 ? 1.0 : width / height;
        if (p > q && p != 0.0)
            rect.Bottom = CmToPixelY(aCanvas, width / p + Top().SimpleValue() - OffsetY, scale);
        else
            rect.Right = CmToPixelX(aCanvas, height * p + Left().SimpleValue() - offsetX, scale);
    }
    if (shown.Damaged()) {
        DrawNoContent(aCanvas, rect);
    } else if (!shown.Empty() && shown.Width() > 0 && shown.Height() > 0) {
        shown.StretchDraw(aCanvas.Painter(), QRectF(rect.ToQRect()));
    } else {
        // With nothing to play, a rectangle marks the item's place.
        aCanvas.Rectangle(rect);
    }
}

// ------------------------------------------------------------ TPmxDIJpeg

TPmxDIJpeg::TPmxDIJpeg() {
    SetName(QStringLiteral("Jpeg"));
    fJpegImage.SetPlaceholder();
}

TPmxJpegImage &TPmxDIJpeg::GetJpegImage() {
    TPmxPictureListItem *entry = PictureListEntry();
    return entry ? entry->JpegImage() : fJpegImage;
}

void TPmxDIJpeg::SetPictureListId(int Value) {
    TPmxCustomPicture::SetPictureListId(Value);
    // From here on the list entry is shown, so the own picture is no longer needed.
    if (Value > 0) clearLocalJpegImage();
}

int TPmxDIJpeg::AssignStreamSize() const {
    return ClampedSize(qint64(fJpegImage.Width()) * fJpegImage.Height() * 4);
}

void TPmxDIJpeg::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    // Version, bytes, list id and proportion flag go through the tail shared with PNG;
    // ReadImageTail is its counterpart.
    WriteImageTail(Writer, fJpegImage);
}

void TPmxDIJpeg::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    ReadImageTail(Reader, fJpegImage, QStringLiteral("Jpeg"));
}

void TPmxDIJpeg::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) {
    TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    if (PmxDrawType == PmxDtAusgeblendet) return;
    try {
        CheckPictureChanged();
        const TPmxJpegImage &shown = GetJpegImage();
        const TRect rect = PictureRect(aCanvas, scale, offsetX, OffsetY);
        // Tested before the colour, as a damaged picture has no pixels and would count as
        // uncoloured.
        if (shown.Damaged()) {
            DrawNoContent(aCanvas, rect);
            return;
        }
        if (!ShouldDrawByColor(PmxDrawType, shown.Image())) return;
        StretchImage(aCanvas, rect, shown.Image());
    } catch (...) {
        LogDrawError(QStringLiteral("JPEG")); // a picture that cannot be drawn leaves its place empty
    }
}

// ------------------------------------------------------------ TPmxDIPng

TPmxDIPng::TPmxDIPng() {
    SetName(QStringLiteral("PNG"));
    fPngObject.SetPlaceholder();
}

TPmxPngImage &TPmxDIPng::GetPngObject() {
    TPmxPictureListItem *entry = PictureListEntry();
    return entry ? entry->PngObject() : fPngObject;
}

void TPmxDIPng::SetPictureListId(int Value) {
    TPmxCustomPicture::SetPictureListId(Value);
    if (Value > 0) ClearLocalPngObject();
}

int TPmxDIPng::AssignStreamSize() const {
    // The getter is not const, hence the cast. Unlike the bitmap and JPEG items, this counts the
    // picture shown, so a list entry's size is included.
    auto *self = const_cast<TPmxDIPng *>(this);
    const TPmxPngImage &shown = self->GetPngObject();
    return ClampedSize(qint64(shown.Width()) * shown.Height() * 4);
}

void TPmxDIPng::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    WriteImageTail(Writer, fPngObject);
}

void TPmxDIPng::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    ReadImageTail(Reader, fPngObject, QStringLiteral("PNG"));
}

// Lays the picture on white, so that what is drawn has no alpha, and keeps the result until an
// image with another cache key arrives. The returned reference is to that one copy and changes
// with the next different image. aImage must not be null, which Draw checks first.
const QImage &TPmxDIPng::PrintBitmap(const QImage &aImage) {
    if (fPrintBitmap.isNull() || fPrintBitmapKey != aImage.cacheKey()) {
        fPrintBitmap = QImage(aImage.size(), QImage::Format_RGB32);
        fPrintBitmap.fill(Qt::white);
        QPainter painter(&fPrintBitmap);
        painter.drawImage(0, 0, aImage);
        painter.end();
        fPrintBitmapKey = aImage.cacheKey();
    }
    return fPrintBitmap;
}

void TPmxDIPng::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) {
    TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    // PNG pictures count as coloured without a scan: they are drawn with everything and in the
    // colour pass, never in the black one.
    if (PmxDrawType != PmxDtAll && PmxDrawType != PmxDtOnlyColor) return;
    try {
        CheckPictureChanged();
        const TPmxPngImage &shown = GetPngObject();
        const TRect rect = PictureRect(aCanvas, scale, offsetX, OffsetY);
        if (shown.Damaged()) {
            DrawNoContent(aCanvas, rect);
            return;
        }
        if (shown.Image().isNull()) return;
        StretchImage(aCanvas, rect, PrintBitmap(shown.Image()));
    } catch (...) {
        LogDrawError(QStringLiteral("PNG"));
    }
}

// ------------------------------------------------------------ container

bool TPmxContainer::CangePictureListItemIdInPmxDrawItem(int aOldId, int aNewId) {
    // The cast gives null for items that are no pictures, and those are skipped. Going through
    // SetPictureListId lets an item do what a new id requires; a new id of 0 returns it to its own
    // picture.
    for (TPmxDrawItem *item : Itemlist())
        if (auto *picture = jx_cast<TPmxCustomPicture>(item); picture && picture->PictureListId() == aOldId)
            picture->SetPictureListId(aNewId);
    return false;
}
