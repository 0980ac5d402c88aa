/*
 * Keeps a list of picture entries that other code finds by id, name or content, and moves them to
 * and from the record stream. An entry has a member for each picture format, and its type field
 * decides which of them is measured, compared, loaded or saved. The list owns its entries through
 * unique pointers and hands out raw pointers, which stay good until the entry is deleted, the list
 * is cleared or another list is read in. Writing and reading must stay in step: an entry's record
 * starts with its class name, which the caller consumes before the entry reads the rest. Copying
 * an entry takes the same route through a memory buffer.
 */
#include "Pmx/picturelist.h"

#include "Pmx/filer.h"
#include "Pmx/pmxprocs.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include <QBuffer>
#include <QFileInfo>

#include <algorithm>

namespace {
constexpr int kAssignBufferSize = 100000;
} // namespace

// Looks only at the text after the last dot of the bare file name, so a dot in a folder name does
// not count. "scan.v2.PNG" gives ".PNG" and is taken as PNG, since case is ignored. A name without
// a dot or with an unlisted extension is treated as a bitmap.
TPmxPictureListItemPictureType PictureTypeFromFileName(const QString &aFilename) {
    const QString name = QFileInfo(aFilename).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? name.mid(dot) : QString();
    if (SameTextAscii(ext, QStringLiteral(".wmf")) || SameTextAscii(ext, QStringLiteral(".emf"))) return ptMetafile;
    if (SameTextAscii(ext, QStringLiteral(".jpg")) || SameTextAscii(ext, QStringLiteral(".jpeg"))) return ptJpeg;
    if (SameTextAscii(ext, QStringLiteral(".png"))) return ptpng;
    if (SameTextAscii(ext, QStringLiteral(".pdf"))) return ptpdf;
    return ptBitmap;
}

// ------------------------------------------------------------ TPmxPictureListItem

TPmxPictureListItem::TPmxPictureListItem() {
    // The handler captures this, so the entry must stay at its address; the list holds entries by
    // pointer, which keeps it fixed while the vector grows. Whoever shows the picture can compare
    // the counter with the value last seen.
    fBitmap.OnChange = [this] { ++fPictureChangeId; };
}

// Detaches the handler before the members are destroyed, so that nothing can call into an entry
// that is going away.
TPmxPictureListItem::~TPmxPictureListItem() { fBitmap.OnChange = nullptr; }

// Size of the picture chosen by the type. A PDF gets a fixed 200 by 200, and its real page size
// appears only in SizeAsString. The exception is reached only when the type field holds a value
// outside the listed kinds; aWhere puts the calling method into its message.
QSize TPmxPictureListItem::PictureSize(const char *aWhere) const {
    switch (FPictureType) {
    case ptBitmap: return fBitmap.Image().size();
    case ptMetafile: return QSize(fMetafile.Width(), fMetafile.Height());
    case ptJpeg: return fJpegImage.Image().size();
    case ptpng: return fPngObject.Image().size();
    case ptpdf: return QSize(200, 200);
    }
    throw Exception(QStringLiteral("TPmxPictureListItem.") + QLatin1String(aWhere) +
                    QStringLiteral(" -> PictureType ungültig"));
}

// A negative width from the picture is returned as 0.
int TPmxPictureListItem::Width() const { return std::max(PictureSize("Width").width(), 0); }

int TPmxPictureListItem::Height() const { return std::max(PictureSize("Height").height(), 0); }

QString TPmxPictureListItem::PictureTypeName() const {
    switch (FPictureType) {
    case ptBitmap: return QStringLiteral("Bitmap");
    case ptMetafile: return QStringLiteral("Metafile");
    case ptJpeg: return QStringLiteral("Jpeg");
    case ptpng: return QStringLiteral("PNG");
    case ptpdf: return QStringLiteral("PDF");
    }
    return QStringLiteral("Unbekannt");
}

// Gives pixel sizes as text, such as "640*480". For a PDF the text comes from the page with index
// 0, not from the nominal size that Width and Height report.
QString TPmxPictureListItem::SizeAsString() const {
    switch (FPictureType) {
    case ptBitmap:
    case ptMetafile:
    case ptJpeg:
    case ptpng: return QString::number(Width()) + QStringLiteral("*") + QString::number(Height());
    case ptpdf: return PdfDocumentPageSizeText(&fPdfDocument, 0);
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxPictureListItem.SizeAsString"), QStringLiteral("PictureType"));
}

bool TPmxPictureListItem::CompareBitmap(const TPmxBitmap &aBitmap) const {
    return BitmapsEqual(aBitmap.Image(), fBitmap.Image());
}

// Compares the encoded bytes, not the pixels, so the same image saved with another compression
// counts as different. Two empty images do not match either, because empty bytes on this side give
// false.
bool TPmxPictureListItem::CompareJpeg(const TPmxJpegImage &aJpegImage) const {
    const QByteArray mine = fJpegImage.SaveToBytes();
    return !mine.isEmpty() && mine == aJpegImage.SaveToBytes();
}

// For formats other than bitmap this builds the saved bytes just to count them, which costs time
// with large pictures.
qint64 TPmxPictureListItem::NeedFileSize() const {
    switch (FPictureType) {
    case ptMetafile: return fMetafile.SaveToBytes().size();
    case ptJpeg: return fJpegImage.SaveToBytes().size();
    case ptpng: return fPngObject.SaveToBytes().size();
    case ptpdf: return fPdfDocument.SaveToBytes().size();
    // Bitmaps are estimated at four bytes per pixel instead of being encoded: 100 by 50 gives
    // 20000. Widening the first factor to 64 bits keeps the product from overflowing int.
    default: return qint64(fBitmap.Width()) * fBitmap.Height() * 4;
    }
}

// Scales the entry's bitmap to a new width and keeps its proportions: 400 by 300 set to 200 has
// the factor 0.5 and becomes 200 by 150. An empty bitmap is left alone, which also avoids a
// division by zero, and so is a request for zero or less.
void TPmxPictureListItem::SetBildBreite(int aNeueBreite) {
    const int width = fBitmap.Width();
    if (width == 0 || aNeueBreite <= 0) return;
    const double factor = double(aNeueBreite) / width;
    // The height stays a double until CheckPictureSize has seen it; casting earlier could overflow
    // int with a very tall result.
    const double height = RoundHalfEven(fBitmap.Height() * factor);
    CheckPictureSize(aNeueBreite, height, QStringLiteral("TPmxPictureListItem.SetBildBreite"));
    fBitmap.Resize(aNeueBreite, static_cast<int>(height));
}

void TPmxPictureListItem::LoadFromFile(const QString &aFilename) {
    const TPmxPictureListItemPictureType type = PictureTypeFromFileName(aFilename);
    switch (type) {
    case ptBitmap: fBitmap.LoadFromFile(aFilename); break;
    case ptMetafile: fMetafile.LoadFromFile(aFilename); break;
    case ptJpeg: fJpegImage.LoadFromFile(aFilename); break;
    case ptpng: fPngObject.LoadFromFile(aFilename); break;
    case ptpdf: fPdfDocument.LoadFromFile(aFilename); break;
    }
    // Type and name are set only after loading, so an exception from the load leaves both as they
    // were.
    FPictureType = type;
    fPictureName = QFileInfo(aFilename).fileName();
}

// Returns the format and the reason for a failed decode, for the load report. The raster kinds can
// name a format other than the entry's type, while metafile and PDF use the type name. The type
// must be set before the call, as it selects the picture asked.
std::pair<QString, QString> TPmxPictureListItem::Damage() const {
    const auto raster = [this](const TPmxRasterPicture &aPicture) {
        return std::pair(aPicture.LoadFormatOr(PictureTypeName()), aPicture.LoadError());
    };
    switch (FPictureType) {
    case ptBitmap: return raster(fBitmap);
    case ptJpeg: return raster(fJpegImage);
    case ptpng: return raster(fPngObject);
    case ptMetafile: return {PictureTypeName(), fMetafile.LoadError()};
    case ptpdf: return {PictureTypeName(), fPdfDocument.LoadError()};
    }
    return {};
}

bool TPmxPictureListItem::PictureEmpty() const {
    switch (FPictureType) {
    case ptBitmap: return fBitmap.Empty();
    case ptMetafile: return fMetafile.Empty();
    case ptJpeg: return fJpegImage.Empty();
    case ptpng: return fPngObject.Empty();
    // A PDF counts as empty only when it has no bytes, so one that cannot be opened is still not
    // empty.
    case ptpdf: return !fPdfDocument.HasBytes();
    }
    return true;
}

bool TPmxPictureListItem::PictureDamaged() const {
    switch (FPictureType) {
    case ptBitmap: return fBitmap.Damaged();
    case ptMetafile: return fMetafile.Damaged();
    case ptJpeg: return fJpegImage.Damaged();
    case ptpng: return fPngObject.Damaged();
    case ptpdf: return fPdfDocument.Damaged();
    }
    return false;
}

// Copies by writing the source's record to memory and reading it back, so the id is copied along
// with name, picture and date. The width for reduced saving is not part of the record and keeps
// the target's value. A null source, the entry itself or an object of another class changes
// nothing.
void TPmxPictureListItem::Assign(const TPersistent *Source) {
    if (!Source || Source == this || !Source->Is<TPmxPictureListItem>()) return;
    // The cast is needed because WriteData is not const.
    auto *source = const_cast<TPmxPictureListItem *>(static_cast<const TPmxPictureListItem *>(Source));
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    {
        TWriter writer(stream, kAssignBufferSize);
        source->WriteData(writer, false);
        // The buffered rest must reach the stream before it is rewound for the reader.
        writer.FlushBuffer();
    }
    stream.seek(0);
    TReader reader(stream, kAssignBufferSize);
    // Skips the class name, which WriteData puts first and ReadData expects to be already
    // consumed.
    reader.ReadString();
    ReadData(reader);
}

// The order of fields must match ReadData. With aReduziert a bitmap wider than the entry's reduced
// width is saved smaller, while other formats are written unchanged.
void TPmxPictureListItem::WriteData(TWriter &Writer, bool aReduziert) {
    Writer.WriteString(ClassName());
    Writer.WriteInteger(static_cast<qint32>(kRecordVersion));
    Writer.WriteString(fPictureName);
    Writer.WriteInteger(static_cast<qint32>(fId));
    // An id of 0 or less writes neither type nor picture; ReadData makes the same test on the id
    // it has just read.
    if (fId > 0) {
        Writer.WriteInteger(static_cast<qint32>(FPictureType));
        QByteArray bytes;
        switch (FPictureType) {
        case ptBitmap: {
            const int reduced = FWidthBeimReduziertenSpeichern;
            // Only shrinks, never enlarges, and the last test also ensures a width above zero for
            // the division below.
            if (aReduziert && reduced > 0 && reduced < fBitmap.Width()) {
                TPmxBitmap small;
                small.SetImage(fBitmap.Image());
                // Works on a copy, so the entry keeps its full bitmap. With 1000 by 600 and a
                // reduced width of 250 the height is 600 * 250 / 1000 = 150; the product is formed
                // in 64 bits.
                small.Resize(reduced, int(qint64(fBitmap.Height()) * reduced / fBitmap.Width()));
                bytes = small.SaveToBytes();
            } else {
                bytes = fBitmap.SaveToBytes();
            }
            break;
        }
        case ptMetafile: bytes = fMetafile.SaveToBytes(); break;
        case ptJpeg: bytes = fJpegImage.SaveToBytes(); break;
        case ptpng: bytes = fPngObject.SaveToBytes(); break;
        case ptpdf:
            // in the stable form (edits, the fingerprint) the digest made as they were loaded stands for them
            WritePictureBytes(Writer, fPdfDocument.SaveToBytes(), fPdfDocument.BytesDigest());
            break;
        }
        // The PDF case has already written its bytes together with their digest, so writing here
        // again would put the stream out of step.
        if (FPictureType != ptpdf) WritePictureBytes(Writer, bytes);
    }
    Writer.WriteFloat(fDatum);
}

void TPmxPictureListItem::ReadData(TReader &Reader) {
    const int version = Reader.ReadInteger();
    fPictureName = Reader.ReadString();
    fId = Reader.ReadInteger();
    if (fId > 0) {
        const int code = Reader.ReadInteger();
        // A type code outside 1 to 4 is read as a bitmap, so the picture bytes that follow are
        // still consumed and the next field is found.
        FPictureType = code >= 1 && code <= 4 ? static_cast<TPmxPictureListItemPictureType>(code) : ptBitmap;
        const QByteArray bytes = ReadPictureBytes(Reader);
        bool decoded = true;
        switch (FPictureType) {
        case ptBitmap: decoded = fBitmap.LoadFromBytes(bytes); break;
        case ptMetafile: decoded = fMetafile.LoadFromBytes(bytes); break;
        case ptJpeg: decoded = fJpegImage.LoadFromBytes(bytes); break;
        case ptpng: decoded = fPngObject.LoadFromBytes(bytes); break;
        case ptpdf:
            // checked in a worker while the load goes on; the report asks for it at its end
            fPdfDocument.LoadFromBytesReported(bytes, fPictureName + QStringLiteral(" (") + PictureTypeName() +
                                                          QStringLiteral(")"));
            break;
        }
        // A picture that fails to decode is reported but does not stop the load; the entry keeps
        // its name and id.
        if (!decoded) {
            const auto [format, why] = Damage();
            TPmxPictureLoadReport::Add(fPictureName + QStringLiteral(" (") + format + QStringLiteral(")"), why);
        }
        // only the picture of the entry's type is kept
        if (FPictureType != ptBitmap) {
            QImage dot(1, 1, QImage::Format_RGB32);
            dot.fill(Qt::white);
            fBitmap.SetImage(dot);
        }
        if (FPictureType != ptMetafile) fMetafile.Clear();
        if (FPictureType != ptJpeg) fJpegImage.Clear();
        if (FPictureType != ptpng) fPngObject.Clear();
        if (FPictureType != ptpdf) fPdfDocument.Close();
    }
    // Version 1 records end before the date. Reading it there would take bytes of whatever
    // follows, so the date keeps its present value.
    if (version > 1) fDatum = Reader.ReadFloat();
}

// ------------------------------------------------------------ TPmxPictureList

TPmxPictureList::TPmxPictureList() = default;
TPmxPictureList::~TPmxPictureList() = default;

void TPmxPictureList::Clear() { fItems.clear(); }

TPmxPictureListItem *TPmxPictureList::ItemByIndex(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) return nullptr;
    return fItems[static_cast<size_t>(aIndex)].get();
}

// Finds the entry by address, not by content; null or an entry of another list gives -1.
int TPmxPictureList::IndexFromItem(const TPmxPictureListItem *aPictureListItem) const {
    if (!aPictureListItem) return -1;
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i].get() == aPictureListItem) return static_cast<int>(i);
    return -1;
}

// Destroys the entry, so the pointer passed in must not be used afterwards. A pointer that is not
// in the list is ignored.
void TPmxPictureList::DeleteItem(TPmxPictureListItem *aPictureListItem) {
    const int index = IndexFromItem(aPictureListItem);
    if (index >= 0) fItems.erase(fItems.begin() + index);
}

// Takes ownership and returns a pointer that survives later additions, since the vector moves only
// the unique pointers.
TPmxPictureListItem *TPmxPictureList::AddItem(std::unique_ptr<TPmxPictureListItem> aItem) {
    CheckNotNil(aItem.get(), QStringLiteral("TPmxPictureList.AddItem"), QStringLiteral("aItem"));
    fItems.push_back(std::move(aItem));
    return fItems.back().get();
}

// Goes one above the largest id and does not fill gaps: ids 1 and 5 give 6. An empty list gives 1,
// which keeps new ids above 0, as WriteData needs to store the picture.
int TPmxPictureList::NextFreeId() const {
    int largest = 0;
    for (const auto &item : fItems) largest = std::max(largest, item->Id());
    return largest < std::numeric_limits<int>::max() ? largest + 1 : largest;
}

TPmxPictureListItem *TPmxPictureList::NewPicture(const QString &aname) {
    auto taken = [this](const QString &name) {
        for (const auto &item : fItems)
            if (item->Id() > 0 && SameTextAscii(item->PictureName(), name)) return true;
        return false;
    };
    QString name = aname;
    // Numbers are added to the requested name, not to the last attempt. With "Logo" and "logo1"
    // present, asking for "Logo" gives "Logo2". Entries whose id is not above 0 do not block a
    // name.
    for (int i = 1; taken(name); ++i) name = aname + QString::number(i);
    auto item = std::make_unique<TPmxPictureListItem>();
    item->SetId(NextFreeId());
    item->SetPictureName(name);
    return AddItem(std::move(item));
}

TPmxPictureListItem *TPmxPictureList::ObjectById(int aId) const {
    for (const auto &item : fItems)
        if (item->Id() == aId) return item.get();
    return nullptr;
}

QString TPmxPictureList::NameById(int aId) const {
    const TPmxPictureListItem *item = ObjectById(aId);
    return item ? item->PictureName() : QString();
}

TPmxPictureListItem *TPmxPictureList::ObjectByName(const QString &aname) const {
    for (const auto &item : fItems)
        if (SameTextAscii(item->PictureName(), aname)) return item.get();
    return nullptr;
}

// Returns 0 for an unknown name, a value NextFreeId does not hand out. If several entries share
// the name, the first one in the list counts.
int TPmxPictureList::IdByName(const QString &aname) const {
    const TPmxPictureListItem *item = ObjectByName(aname);
    return item ? item->Id() : 0;
}

void TPmxPictureList::PictureNamesToStrings(TStringList &aStrings, TPmxPictureListItemPictureTypeSet aTypeSet) const {
    aStrings.BeginUpdate();
    try {
        aStrings.Clear();
        for (const auto &item : fItems)
            if (aTypeSet.Contains(item->PictureType())) aStrings.Add(item->PictureName());
    } catch (...) {
        // Ends the update on the error path too, so that BeginUpdate stays balanced before the
        // exception goes on.
        aStrings.EndUpdate();
        throw;
    }
    aStrings.EndUpdate();
}

// The result holds borrowed pointers in list order; an empty filter takes every entry.
void TPmxPictureList::FillItemsToList(const QString &aFilter, QList<TPmxPictureListItem *> &aList) const {
    aList.clear();
    for (const auto &item : fItems)
        if (aFilter.isEmpty() || EmptyOrContainsText(item->PictureName(), aFilter)) aList.append(item.get());
}

TPmxPictureListItem *TPmxPictureList::ObjectByBitmap(const TPmxBitmap &aBitmap) const {
    for (const auto &item : fItems)
        if ((item->PictureType() == ptBitmap || item->PictureType() == ptpng) && item->CompareBitmap(aBitmap))
            return item.get();
    return nullptr;
}

TPmxPictureListItem *TPmxPictureList::ObjectByMetafile(const TPmxMetafile &aMetafile) const {
    QImage wanted;
    bool drawn = false;
    for (const auto &item : fItems) {
        if (item->PictureType() != ptMetafile) continue;
        const TPmxMetafile &candidate = item->Metafile();
        if (candidate.Width() != aMetafile.Width() || candidate.Height() != aMetafile.Height()) continue;
        // The wanted metafile is drawn only once, and only when a candidate of equal width and
        // height turns up, because rendering costs far more than comparing sizes.
        if (!drawn) {
            wanted = aMetafile.ToImage();
            drawn = true;
        }
        if (BitmapsEqual(wanted, candidate.ToImage())) return item.get();
    }
    return nullptr;
}

TPmxPictureListItem *TPmxPictureList::ObjectByJpegImage(const TPmxJpegImage &aJpegImage) const {
    for (const auto &item : fItems)
        if (item->PictureType() == ptJpeg && item->CompareJpeg(aJpegImage)) return item.get();
    return nullptr;
}

qint64 TPmxPictureList::NeedFileSize() const {
    qint64 total = 0;
    for (const auto &item : fItems) total += item->NeedFileSize();
    return total;
}

void TPmxPictureList::WriteListData(TWriter &Writer, bool aReduziert) {
    Writer.WriteString(ClassName());
    Writer.WriteInteger(static_cast<qint32>(kRecordVersion));
    Writer.WriteListBegin();
    for (const auto &item : fItems) item->WriteData(Writer, aReduziert);
    // The end mark stands where the next entry's class name would be, so ReadListData recognises
    // it with the same string read.
    Writer.WriteString(kPmxListEnd);
    Writer.WriteListEnd();
}

void TPmxPictureList::ReadListData(TReader &Reader) {
    // Must live through the whole read, as the entries add their decoding failures to it through a
    // static call.
    const TPmxPictureLoadReport report;
    // Read into a list of its own: a failure leaves the pictures as they were.
    std::vector<std::unique_ptr<TPmxPictureListItem>> read;
    Reader.ReadInteger(); // version: every one is read alike
    Reader.ReadListBegin();
    while (!Reader.EndOfList()) {
        const QString className = Reader.ReadString();
        if (SameTextAscii(className, kPmxListEnd)) break;
        auto item = std::make_unique<TPmxPictureListItem>();
        item->ReadData(Reader);
        read.push_back(std::move(item));
    }
    Reader.ReadListEnd();
    // The former entries now sit in the local vector and are destroyed on return, so pointers to
    // them obtained earlier become invalid.
    fItems.swap(read);
}
