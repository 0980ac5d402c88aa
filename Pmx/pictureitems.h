#pragma once
// Picture items: a picture stretched into the item's rectangle, either the
// item's own picture or an entry of the document's picture list named by id.
// While an item shows an entry, its own picture is a small placeholder.

#include "Pmx/drawitem.h"
#include "Pmx/picture.h"
#include "Pmx/picturelist.h"

#include <QImage>
#include <QString>

class TStringList;

class TPmxCustomPicture : public TPmxDrawItem {
    JX_CLASS(TPmxCustomPicture, TPmxDrawItem)
public:
    TPmxCustomPicture();
    ~TPmxCustomPicture() override;

    int PictureListId() const { return fPictureListId; }
    virtual void SetPictureListId(int Value) { fPictureListId = Value; }
    bool KeepProportion() const { return fKeepProportion; }
    void SetKeepProportion(bool value) { fKeepProportion = value; }
    QString PictureListBildName() { return GetPictureListBildName(); }

    void ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) override;

    // ---- fields by name: "Proportionen beibehalten" and "DPI" (read-only for
    // the kinds that cannot resample); each kind adds its picture field and
    // its picture-name field
    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }

    virtual bool HasPictureList() { return PictureList() != nullptr; }
    virtual QString GetPictureListBildName();
    virtual void SetPictureListBildName(const QString &Value);
    // The entry's change counter moved.
    virtual void PictureChanged() {}
    virtual int PictureWidthPx() { return 0; }
    virtual int PictureHeightPx() { return 0; }
    // Pixels per inch of the picture at the item's size (the larger of both axes).
    virtual int GetDPI();
    // Raises: only the bitmap resamples its pixels.
    virtual void SetDPI(int Value);
    // Whether the "DPI" field can be written (read-only for the other kinds).
    virtual bool CanSetDPI() const { return false; }
    // The picture list of the container (or of its list); nullptr without.
    virtual TPmxPictureList *PictureList();

    // The entry shown, or nullptr when the own picture is shown.
    TPmxPictureListItem *PictureListEntry();
    void CheckPictureChanged();
    // The device rectangle the picture is stretched into.
    TRect PictureRect(TCanvas &aCanvas, double scale, double offsetX, double OffsetY);
    void PictureNamesToStrings(TStringList &aVorgaben, TPmxPictureListItemPictureTypeSet aTypeSet,
                               bool aAddEmptyString);

protected:
    // The item's name, the format found in the picture's bytes (or its kind)
    // and why they could not be decoded, for the load report.
    void ReportDamaged(const QString &aFormat, const QString &aWhy);
    void ReportDamaged(const TPmxRasterPicture &aPicture, const QString &aKind);
    // Inside a catch block while drawing: notes the error once per item in the
    // debug log and as a warning (never a message box while painting).
    void LogDrawError(const QString &aKind);
    // The tail of the JPEG and PNG records: version 1, the own image (the
    // placeholder while an entry is shown), the list id, KeepProportion.
    void WriteImageTail(TWriter &Writer, TPmxRasterPicture &aOwn);
    void ReadImageTail(TReader &Reader, TPmxRasterPicture &aOwn, const QString &aKind);

private:
    int fPictureListId = 0;
    int fLastPictureChangeId = 0;
    bool fKeepProportion = true;
    bool fDrawErrorLogged = false;
};

class TPmxDIBitmap : public TPmxCustomPicture {
    JX_CLASS(TPmxDIBitmap, TPmxCustomPicture)
public:
    static constexpr int kRecordVersion = 3;

    TPmxDIBitmap();
    ~TPmxDIBitmap() override;


    const QString &BitmapFilename() const { return fBitmapFilename; }
    void SetBitmapFilename(const QString &Value);
    // The bitmap shown.
    TPmxBitmap &Bitmap() { return GetBitmap(); }
    TPmxBitmap &GetBitmap();
    TPmxBitmap &OwnBitmap() { return fBitmap; }
    const QImage &PreviewBitmap() const { return fPreviewBitMap; }
    // ---- fields by name: the picture field "Bild" (the own bitmap; as text
    // the file name, writing it loads the file), "DPI", the picture name
    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }

    // Clears the own bitmap only (a list entry stays as it is).
    void ClearContent() override;
    int AssignStreamSize() const override;
    int AssignBufferSize() const override { return 1000000; }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    void SetPictureListId(int Value) override;
    void PictureChanged() override { UpdatePreview(); }
    int PictureWidthPx() override { return GetBitmap().Width(); }
    int PictureHeightPx() override { return GetBitmap().Height(); }
    void SetDPI(int Value) override;
    bool CanSetDPI() const override { return true; }

    void UpdatePreview();
    // What Draw stretches onto the canvas: the preview on canvases of 200
    // pixels per inch or less while the item's resolution is above 200 (made
    // anew when it was made while the resolution was 200 or less).
    const QImage &DrawSource(const TCanvas &aCanvas);
    void clearLocalBitmap() { fBitmap.SetPlaceholder(); }
    void clearLocalPreviewBitmap() { fPreviewBitMap = TPmxRasterPicture::PlaceholderImage(); }

private:
    QString fBitmapFilename;
    TPmxBitmap fBitmap;
    QImage fPreviewBitMap;
    int fPreviewDpi = 0; // the item's resolution when the preview was made
};

class TPmxDIMetafile : public TPmxCustomPicture {
    JX_CLASS(TPmxDIMetafile, TPmxCustomPicture)
public:
    static constexpr int kRecordVersion = 2;

    TPmxDIMetafile();


    const QString &MetaFilename() const { return fmetaFilename; }
    void SetMetaFilename(const QString &Value);
    TPmxMetafile &Metafile() { return GetMetafile(); }
    TPmxMetafile &GetMetafile();
    TPmxMetafile &OwnMetafile() { return fMetafile; }
    // ---- fields by name: the picture field "Metafile" (the own metafile; as
    // text the file name, writing it loads the file), the picture name
    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }

    int AssignStreamSize() const override { return 100000; }
    int AssignBufferSize() const override { return 10000; }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    void SetPictureListId(int Value) override;

    void clearMetafile() { fMetafile.Clear(); }

private:
    QString fmetaFilename;
    TPmxMetafile fMetafile;
};

class TPmxDIJpeg : public TPmxCustomPicture {
    JX_CLASS(TPmxDIJpeg, TPmxCustomPicture)
public:
    TPmxDIJpeg();


    TPmxJpegImage &JpegImage() { return GetJpegImage(); }
    TPmxJpegImage &GetJpegImage();
    TPmxJpegImage &OwnJpegImage() { return fJpegImage; }
    // ---- fields by name: the picture field "Jpeg" (the own image), "DPI", the picture name
    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }

    // Clears the own image only (a list entry stays as it is).
    void ClearContent() override { fJpegImage.Clear(); }
    int AssignStreamSize() const override;
    int AssignBufferSize() const override { return 1000000; }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    void SetPictureListId(int Value) override;
    int PictureWidthPx() override { return GetJpegImage().Width(); }
    int PictureHeightPx() override { return GetJpegImage().Height(); }

    void clearLocalJpegImage() { fJpegImage.SetPlaceholder(); }

private:
    TPmxJpegImage fJpegImage;
};

class TPmxDIPng : public TPmxCustomPicture {
    JX_CLASS(TPmxDIPng, TPmxCustomPicture)
public:
    TPmxDIPng();


    TPmxPngImage &PngObject() { return GetPngObject(); }
    TPmxPngImage &GetPngObject();
    TPmxPngImage &OwnPngObject() { return fPngObject; }
    // ---- fields by name: the picture field "PNG" (the own image), "DPI", the picture name
    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }

    int AssignStreamSize() const override;
    int AssignBufferSize() const override { return 1000000; }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    void SetPictureListId(int Value) override;
    int PictureWidthPx() override { return GetPngObject().Width(); }
    int PictureHeightPx() override { return GetPngObject().Height(); }

    void CreateLocalPngObject() { fPngObject.SetPlaceholder(); }
    void ClearLocalPngObject() { fPngObject.SetPlaceholder(); }

private:
    // The image over white, opaque; made again when the image changes.
    const QImage &PrintBitmap(const QImage &aImage);
    QImage fPrintBitmap;
    qint64 fPrintBitmapKey = 0;
    TPmxPngImage fPngObject;
};

// Whether a picture has a pixel that is neither white, black nor grey (within 20).
bool PictureIsColored(const QImage &aImage);
