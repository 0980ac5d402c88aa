#pragma once
// The document's picture list: every picture its pages show, stored once
// under a name and an id. Picture items refer to an entry by its id.

#include "Pmx/pdfpage.h"
#include "Pmx/picture.h"
#include "foundation/object.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class TReader;
class TWriter;
class TStringList;

enum TPmxPictureListItemPictureType : quint8 { ptBitmap = 0, ptMetafile = 1, ptJpeg = 2, ptpng = 3, ptpdf = 4 };

// A set of picture types in one byte (bit n for type n).
class TPmxPictureListItemPictureTypeSet {
public:
    constexpr TPmxPictureListItemPictureTypeSet() = default;
    constexpr TPmxPictureListItemPictureTypeSet(std::initializer_list<TPmxPictureListItemPictureType> types) {
        for (auto t : types) Include(t);
    }
    static constexpr TPmxPictureListItemPictureTypeSet FromByte(quint8 bits) {
        TPmxPictureListItemPictureTypeSet s;
        s.fBits = static_cast<quint8>(bits & 0x1F);
        return s;
    }
    constexpr quint8 AsByte() const { return fBits; }
    constexpr bool Contains(int type) const { return type >= 0 && type < 5 && (fBits & (1u << type)) != 0; }
    constexpr void Include(TPmxPictureListItemPictureType type) { fBits = static_cast<quint8>(fBits | (1u << type)); }

private:
    quint8 fBits = 0;
};

// All five picture types (31).
constexpr TPmxPictureListItemPictureTypeSet AllPictureTypes() { return TPmxPictureListItemPictureTypeSet::FromByte(31); }

// ".wmf" and ".emf" metafile, ".jpg" and ".jpeg" JPEG, ".png" PNG, ".pdf" PDF,
// anything else bitmap (the extension compared without regard to case).
TPmxPictureListItemPictureType PictureTypeFromFileName(const QString &aFilename);

class TPmxPictureListItem : public TPersistent {
    JX_CLASS(TPmxPictureListItem, TPersistent)
public:
    static constexpr int kRecordVersion = 2;

    TPmxPictureListItem();
    ~TPmxPictureListItem() override;
    TPmxPictureListItem(const TPmxPictureListItem &) = delete;
    TPmxPictureListItem &operator=(const TPmxPictureListItem &) = delete;

    // ---- pictures (the one of the entry's type is meaningful)
    TPmxBitmap &Bitmap() { return fBitmap; }
    const TPmxBitmap &Bitmap() const { return fBitmap; }
    TPmxBitmap &GetBitmap() { return fBitmap; }
    TPmxMetafile &Metafile() { return fMetafile; }
    const TPmxMetafile &Metafile() const { return fMetafile; }
    TPmxJpegImage &JpegImage() { return fJpegImage; }
    const TPmxJpegImage &JpegImage() const { return fJpegImage; }
    TPmxPngImage &PngObject() { return fPngObject; }
    const TPmxPngImage &PngObject() const { return fPngObject; }
    TPmxPdfDocument &PdfDocument() { return fPdfDocument; }
    const TPmxPdfDocument &PdfDocument() const { return fPdfDocument; }

    const QString &PictureName() const { return fPictureName; }
    void SetPictureName(const QString &value) { fPictureName = value; }
    int Id() const { return fId; }
    void SetId(int value) { fId = value; }
    int PictureChangeId() const { return fPictureChangeId; }
    TPmxPictureListItemPictureType PictureType() const { return FPictureType; }
    void SetPictureType(TPmxPictureListItemPictureType value) { FPictureType = value; }
    int WidthBeimReduziertenSpeichern() const { return FWidthBeimReduziertenSpeichern; }
    void SetWidthBeimReduziertenSpeichern(int value) { FWidthBeimReduziertenSpeichern = value; }
    double Datum() const { return fDatum; }
    void SetDatum(double value) { fDatum = value; }

    // ---- operations
    // Pixel size of the picture of the entry's type; 200 for a PDF.
    int Width() const;
    int Height() const;
    QString PictureTypeName() const;
    QString SizeAsString() const;
    bool CompareBitmap(const TPmxBitmap &aBitmap) const;
    // Same JPEG bytes.
    bool CompareJpeg(const TPmxJpegImage &aJpegImage) const;
    qint64 NeedFileSize() const;
    void SetBildBreite(int aNeueBreite);
    // Raises the loader's error when the file cannot be read; the entry is then as it was.
    void LoadFromFile(const QString &aFilename);
    // True when the picture of the entry's type holds neither pixels nor bytes.
    bool PictureEmpty() const;
    // True when the picture of the entry's type holds bytes that could not be decoded.
    bool PictureDamaged() const;
    // Of such a picture: the format found in its bytes (or its type's name) and why.
    std::pair<QString, QString> Damage() const;

    virtual void Assign(const TPersistent *Source);
    // Reads the record after its class name.
    virtual void ReadData(TReader &Reader);
    virtual void WriteData(TWriter &Writer, bool aReduziert);

private:
    // The pixel size of the picture of the entry's type; raises naming the operation for another type.
    QSize PictureSize(const char *aWhere) const;

    TPmxBitmap fBitmap;
    TPmxMetafile fMetafile;
    TPmxJpegImage fJpegImage;
    QString fPictureName;
    TPmxPngImage fPngObject;
    TPmxPdfDocument fPdfDocument;
    int fId = 0;
    int fPictureChangeId = 0;
    TPmxPictureListItemPictureType FPictureType = ptBitmap;
    int FWidthBeimReduziertenSpeichern = 0;
    double fDatum = 0.0;
};

class TPmxPictureList : public TPersistent {
    JX_CLASS(TPmxPictureList, TPersistent)
public:
    static constexpr int kRecordVersion = 1;

    TPmxPictureList();
    ~TPmxPictureList() override;
    TPmxPictureList(const TPmxPictureList &) = delete;
    TPmxPictureList &operator=(const TPmxPictureList &) = delete;

    int Count() const { return static_cast<int>(fItems.size()); }
    void Clear();
    // nullptr outside 0..Count-1.
    TPmxPictureListItem *ItemByIndex(int aIndex) const;
    int IndexFromItem(const TPmxPictureListItem *aPictureListItem) const;
    bool ValidItem(const TPmxPictureListItem *aPictureListItem) const { return IndexFromItem(aPictureListItem) >= 0; }
    void DeleteItem(TPmxPictureListItem *aPictureListItem);
    // Appends an entry the caller made (ids and names are not checked).
    TPmxPictureListItem *AddItem(std::unique_ptr<TPmxPictureListItem> aItem);
    int NextFreeId() const;
    TPmxPictureListItem *NewPicture(const QString &aname);
    TPmxPictureListItem *ObjectById(int aId) const;
    QString NameById(int aId) const;
    TPmxPictureListItem *ObjectByName(const QString &aname) const;
    int IdByName(const QString &aname) const;
    void PictureNamesToStrings(TStringList &aStrings, TPmxPictureListItemPictureTypeSet aTypeSet) const;
    void FillItemsToList(const QString &aFilter, QList<TPmxPictureListItem *> &aList) const;
    TPmxPictureListItem *ObjectByBitmap(const TPmxBitmap &aBitmap) const;
    TPmxPictureListItem *ObjectByMetafile(const TPmxMetafile &aMetafile) const;
    TPmxPictureListItem *ObjectByJpegImage(const TPmxJpegImage &aJpegImage) const;
    qint64 NeedFileSize() const;

    // Reads the record after its class name. Pictures that cannot be decoded
    // keep their bytes and are reported in one warning.
    virtual void ReadListData(TReader &Reader);
    virtual void WriteListData(TWriter &Writer, bool aReduziert);

private:
    std::vector<std::unique_ptr<TPmxPictureListItem>> fItems;
};
