// Field access by name of the picture items and of the PDF page item.
#include "Pmx/pdfitem.h"
#include "Pmx/pictureitems.h"
#include "foundation/stringlist.h"

// ------------------------------------------------------------ TPmxCustomPicture

TPmxCustomPicture::TKindFields TPmxCustomPicture::KindFields() const { return {}; }

bool TPmxCustomPicture::IsNameField(const QString &aFieldName) const {
    const TKindFields kind = KindFields();
    return kind.Valid && IsFieldName(aFieldName, kind.NameField);
}

bool TPmxCustomPicture::IsPictureField(const QString &aFieldName) const {
    const TKindFields kind = KindFields();
    return kind.Valid && IsFieldName(aFieldName, kind.PictureField);
}

void TPmxCustomPicture::GetFieldNames(TStringList &aFieldnames) {
    TPmxDrawItem::GetFieldNames(aFieldnames);
    aFieldnames.Add(LanguageText(jxLng_cPmxDiKeepProportion));
    const TKindFields kind = KindFields();
    if (!kind.Valid) return;
    aFieldnames.Add(LanguageText(kind.PictureField));
    if (kind.ListsDPI) aFieldnames.Add(LanguageText(jxLng_cPmxDiBitmapDPI));
    aFieldnames.Add(LanguageText(kind.NameField));
}

TPmxFieldtype TPmxCustomPicture::GetFieldNameType(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiKeepProportion)) return FtBoolean;
    if (IsFieldName(aFieldName, jxLng_cPmxDiBitmapDPI)) return FtInteger;
    if (IsNameField(aFieldName)) return FtString;
    if (IsPictureField(aFieldName)) return KindFields().PictureFieldType;
    return TPmxDrawItem::GetFieldNameType(aFieldName);
}

QString TPmxCustomPicture::GetStringField(const QString &aFieldName) {
    if (IsNameField(aFieldName)) return PictureListBildName();
    return TPmxDrawItem::GetStringField(aFieldName);
}

void TPmxCustomPicture::SetStringField(const QString &aFieldName, const QString &Value) {
    if (IsNameField(aFieldName))
        SetPictureListBildName(Value);
    else
        TPmxDrawItem::SetStringField(aFieldName, Value);
}

int TPmxCustomPicture::GetIntegerField(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiBitmapDPI)) return GetDPI();
    return TPmxDrawItem::GetIntegerField(aFieldName);
}

void TPmxCustomPicture::SetIntegerField(const QString &aFieldName, int Value) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiBitmapDPI)) {
        // read-only for the kinds that cannot resample their picture
        if (CanSetDPI()) SetDPI(Value);
        return;
    }
    TPmxDrawItem::SetIntegerField(aFieldName, Value);
}

bool TPmxCustomPicture::GetBooleanField(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiKeepProportion)) return fKeepProportion;
    return TPmxDrawItem::GetBooleanField(aFieldName);
}

void TPmxCustomPicture::SetBooleanField(const QString &aFieldName, bool Value) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiKeepProportion))
        fKeepProportion = Value;
    else
        TPmxDrawItem::SetBooleanField(aFieldName, Value);
}

int TPmxCustomPicture::HasStringFieldVorgaben(const QString &aFieldName) {
    if (IsNameField(aFieldName)) return 2;
    return TPmxDrawItem::HasStringFieldVorgaben(aFieldName);
}

void TPmxCustomPicture::GetStringFieldVorgaben(const QString &aFieldName, TStringList &aVorgaben) {
    TPmxDrawItem::GetStringFieldVorgaben(aFieldName, aVorgaben);
    if (IsNameField(aFieldName)) PictureNamesToStrings(aVorgaben, {KindFields().Type}, true);
}

// ------------------------------------------------------------ kinds

TPmxCustomPicture::TKindFields TPmxDIBitmap::KindFields() const {
    return {true, jxLng_cPmxDiBitmapPicturelistNameBMP, ptBitmap, jxLng_cPmxDiBitmap, FtBitmap, true};
}

QString TPmxDIBitmap::GetStringField(const QString &aFieldName) {
    if (IsPictureField(aFieldName)) return fBitmapFilename;
    return TPmxCustomPicture::GetStringField(aFieldName);
}

void TPmxDIBitmap::SetStringField(const QString &aFieldName, const QString &Value) {
    if (IsPictureField(aFieldName))
        SetBitmapFilename(Value);
    else
        TPmxCustomPicture::SetStringField(aFieldName, Value);
}

TObject *TPmxDIBitmap::BitmapField(const QString &aFieldName) {
    return IsPictureField(aFieldName) ? &fBitmap : TPmxCustomPicture::BitmapField(aFieldName);
}

TPmxCustomPicture::TKindFields TPmxDIMetafile::KindFields() const {
    return {true, jxLng_cPmxDiBitmapPicturelistNameMeta, ptMetafile, jxLng_cPmxDiMetafile, FtMetafile, false};
}

QString TPmxDIMetafile::GetStringField(const QString &aFieldName) {
    if (IsPictureField(aFieldName)) return fmetaFilename;
    return TPmxCustomPicture::GetStringField(aFieldName);
}

void TPmxDIMetafile::SetStringField(const QString &aFieldName, const QString &Value) {
    if (IsPictureField(aFieldName))
        SetMetaFilename(Value);
    else
        TPmxCustomPicture::SetStringField(aFieldName, Value);
}

TObject *TPmxDIMetafile::MetafileField(const QString &aFieldName) {
    return IsPictureField(aFieldName) ? &fMetafile : TPmxCustomPicture::MetafileField(aFieldName);
}

TPmxCustomPicture::TKindFields TPmxDIJpeg::KindFields() const {
    return {true, jxLng_cPmxDiBitmapPicturelistNameJpeg, ptJpeg, jxLng_cPmxDiJpeg, FtJpeg, true};
}

TObject *TPmxDIJpeg::JpegImageField(const QString &aFieldName) {
    return IsPictureField(aFieldName) ? &fJpegImage : TPmxCustomPicture::JpegImageField(aFieldName);
}

TPmxCustomPicture::TKindFields TPmxDIPng::KindFields() const {
    return {true, jxLng_cPmxDiBitmapPicturelistNamePNG, ptpng, jxLng_cPmxDiPng, FtPNG, true};
}

TObject *TPmxDIPng::PngObjectField(const QString &aFieldName) {
    return IsPictureField(aFieldName) ? &fPngObject : TPmxCustomPicture::PngObjectField(aFieldName);
}

// ------------------------------------------------------------ TPmxDIPdf

TPmxCustomPicture::TKindFields TPmxDIPdf::KindFields() const {
    return {true, jxLng_cPmxDiBitmapPicturelistNamePDF, ptpdf, jxLng_cPmxDiPdf, FtPdf, false};
}

void TPmxDIPdf::GetFieldNames(TStringList &aFieldnames) {
    TPmxCustomPicture::GetFieldNames(aFieldnames);
    aFieldnames.Add(LanguageText(jxLng_cPmxDiSeite));
    aFieldnames.Add(LanguageText(jxLng_cPmxDiAutosize));
}

TPmxFieldtype TPmxDIPdf::GetFieldNameType(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiAutosize)) return FtBoolean;
    if (IsFieldName(aFieldName, jxLng_cPmxDiSeite)) return FtInteger;
    return TPmxCustomPicture::GetFieldNameType(aFieldName);
}

int TPmxDIPdf::GetIntegerField(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiSeite)) return fPage;
    return TPmxCustomPicture::GetIntegerField(aFieldName);
}

void TPmxDIPdf::SetIntegerField(const QString &aFieldName, int Value) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiSeite))
        fPage = Value;
    else
        TPmxCustomPicture::SetIntegerField(aFieldName, Value);
}

bool TPmxDIPdf::GetBooleanField(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiAutosize)) return FAutoSize;
    return TPmxCustomPicture::GetBooleanField(aFieldName);
}

void TPmxDIPdf::SetBooleanField(const QString &aFieldName, bool Value) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiAutosize))
        FAutoSize = Value;
    else
        TPmxCustomPicture::SetBooleanField(aFieldName, Value);
}

TObject *TPmxDIPdf::PdfDocumentField(const QString &aFieldName) {
    return IsPictureField(aFieldName) ? &fPdfDocument : TPmxCustomPicture::PdfDocumentField(aFieldName);
}
