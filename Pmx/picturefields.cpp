// Field access by name of the picture items and of the PDF page item.
#include "Pmx/fieldtable.h"
#include "Pmx/pdfitem.h"
#include "Pmx/pictureitems.h"
#include "foundation/stringlist.h"

namespace {
// "DPI": the picture's resolution at the item's size; written only by the
// kinds that can resample their picture.
TPmxFieldRow Dpi(bool aListed) {
    // Both accessors take the base class, so one row serves every kind that adds it. The base
    // table holds it unlisted; bitmap, JPEG and PNG add it again as listed, while metafile and PDF
    // have only the base one.
    TPmxFieldRow row = TPmxField<TPmxCustomPicture>(jxLng_cPmxDiBitmapDPI, FtInteger)
                           .Integer([](TPmxCustomPicture &i) { return i.GetDPI(); },
                                    [](TPmxCustomPicture &i, int v) {
                                        // The base SetDPI raises an exception, so a value for a
                                        // kind that cannot resample is dropped here instead of
                                        // failing.
                                        if (i.CanSetDPI()) i.SetDPI(v);
                                    });
    row.Listed = aListed;
    return row;
}

// The name of the list entry shown, with the list's names of the kind's pictures.
TPmxFieldRow PictureName(TjxLanguageItems_Pmx aName, TPmxPictureListItemPictureType aType) {
    // aType is captured by value because the row lives on in a static table after this call
    // returns. The offered names end with an empty string, and without a picture list that is the
    // only one. Writing turns the name into a list id.
    return TPmxField<TPmxCustomPicture>(aName, FtString)
        .String([](TPmxCustomPicture &i) { return i.PictureListBildName(); },
                [](TPmxCustomPicture &i, const QString &v) { i.SetPictureListBildName(v); })
        .Values([aType](TPmxCustomPicture &i, TStringList &l) { i.PictureNamesToStrings(l, {aType}, true); });
}
} // namespace

const TPmxFieldTable &TPmxCustomPicture::Fields() {
    using P = TPmxCustomPicture;
    // Built once, on the first call, and shared by all items: the accessors receive the item as an
    // argument and hold none. The pointer to the parent table stays valid because that table is
    // static too.
    static const TPmxFieldTable table(
        &TPmxDrawItem::Fields(),
        {TPmxField<P>(jxLng_cPmxDiKeepProportion, FtBoolean)
             .Boolean([](P &i) { return i.fKeepProportion; }, [](P &i, bool v) { i.fKeepProportion = v; }),
         Dpi(false)});
    return table;
}

// ------------------------------------------------------------ kinds

const TPmxFieldTable &TPmxDIBitmap::Fields() {
    using B = TPmxDIBitmap;
    // Writing the string is more than storing a name: SetBitmapFilename loads the file. The
    // picture accessor hands out the item's own bitmap, not the list entry's that GetBitmap would
    // prefer.
    static const TPmxFieldTable table(
        &TPmxCustomPicture::Fields(),
        {TPmxField<B>(jxLng_cPmxDiBitmap, FtBitmap)
             .String([](B &i) { return i.fBitmapFilename; }, [](B &i, const QString &v) { i.SetBitmapFilename(v); })
             .Picture([](B &i) { return &i.fBitmap; }),
         Dpi(true), PictureName(jxLng_cPmxDiBitmapPicturelistNameBMP, ptBitmap)});
    return table;
}

const TPmxFieldTable &TPmxDIMetafile::Fields() {
    using M = TPmxDIMetafile;
    // As for the bitmap, writing the string loads the file.
    static const TPmxFieldTable table(
        &TPmxCustomPicture::Fields(),
        {TPmxField<M>(jxLng_cPmxDiMetafile, FtMetafile)
             .String([](M &i) { return i.fmetaFilename; }, [](M &i, const QString &v) { i.SetMetaFilename(v); })
             .Picture([](M &i) { return &i.fMetafile; }),
         PictureName(jxLng_cPmxDiBitmapPicturelistNameMeta, ptMetafile)});
    return table;
}

const TPmxFieldTable &TPmxDIJpeg::Fields() {
    // There is no file name accessor here: this kind stores its picture only as bytes or as a list
    // id.
    static const TPmxFieldTable table(
        &TPmxCustomPicture::Fields(),
        {TPmxField<TPmxDIJpeg>(jxLng_cPmxDiJpeg, FtJpeg).Picture([](TPmxDIJpeg &i) { return &i.fJpegImage; }),
         Dpi(true), PictureName(jxLng_cPmxDiBitmapPicturelistNameJpeg, ptJpeg)});
    return table;
}

const TPmxFieldTable &TPmxDIPng::Fields() {
    static const TPmxFieldTable table(
        &TPmxCustomPicture::Fields(),
        {TPmxField<TPmxDIPng>(jxLng_cPmxDiPng, FtPNG).Picture([](TPmxDIPng &i) { return &i.fPngObject; }), Dpi(true),
         PictureName(jxLng_cPmxDiBitmapPicturelistNamePNG, ptpng)});
    return table;
}

// ------------------------------------------------------------ TPmxDIPdf

const TPmxFieldTable &TPmxDIPdf::Fields() {
    using P = TPmxDIPdf;
    // Page and autosize are set directly; writing them neither loads nor resizes anything here.
    static const TPmxFieldTable table(
        &TPmxCustomPicture::Fields(),
        {TPmxField<P>(jxLng_cPmxDiPdf, FtPdf).Picture([](P &i) { return &i.fPdfDocument; }),
         PictureName(jxLng_cPmxDiBitmapPicturelistNamePDF, ptpdf),
         TPmxField<P>(jxLng_cPmxDiSeite, FtInteger)
             .Integer([](P &i) { return i.fPage; }, [](P &i, int v) { i.fPage = v; }),
         TPmxField<P>(jxLng_cPmxDiAutosize, FtBoolean)
             .Boolean([](P &i) { return i.FAutoSize; }, [](P &i, bool v) { i.FAutoSize = v; })});
    return table;
}
