// The picture list: naming and ids, lookups, entry and list records with the
// picture bytes kept, the reduced save, and damaged pictures.
#include "emfbytes.h"
#include "picturetestutil.h"

#include "Pmx/pdfworkers.h"
#include "Pmx/pmxprocs.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "support/pdfbytes.h"
#include "support/peakmemory.h"
#include "support/picturebytes.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

class PictureListTest : public PictureTest {
protected:
    TPmxPictureListItem *Entry(const QString &name, TPmxPictureListItemPictureType type, const QByteArray &bytes,
                               double date = 0) {
        TPmxPictureListItem *e = fList.NewPicture(name);
        e->SetPictureType(type);
        e->SetDatum(date);
        switch (type) {
        case ptBitmap: e->Bitmap().LoadFromBytes(bytes); break;
        case ptMetafile: e->Metafile().LoadFromBytes(bytes); break;
        case ptJpeg: e->JpegImage().LoadFromBytes(bytes); break;
        case ptpng: e->PngObject().LoadFromBytes(bytes); break;
        case ptpdf: e->PdfDocument().LoadFromBytes(bytes); break;
        }
        return e;
    }
    static QByteArray StoredBytes(TPmxPictureListItem &e) {
        switch (e.PictureType()) {
        case ptBitmap: return e.Bitmap().SaveToBytes();
        case ptMetafile: return e.Metafile().SaveToBytes();
        case ptJpeg: return e.JpegImage().SaveToBytes();
        case ptpng: return e.PngObject().SaveToBytes();
        case ptpdf: return e.PdfDocument().SaveToBytes();
        }
        return {};
    }
};

TEST(PictureTypes, FromFileNameAndAllTypes) {
    const struct {
        const char *name;
        TPmxPictureListItemPictureType type;
    } cases[] = {{"a.WMF", ptMetafile}, {"b.emf", ptMetafile}, {"c.JPG", ptJpeg},     {"d.jpeg", ptJpeg},
                 {"e.Png", ptpng},      {"f.pdf", ptpdf},      {"g.bmp", ptBitmap},   {"h.gif", ptBitmap},
                 {"ordner.pdf/bild", ptBitmap}, {"ohne", ptBitmap}};
    for (const auto &c : cases) EXPECT_EQ(PictureTypeFromFileName(QString::fromUtf8(c.name)), c.type) << c.name;
    EXPECT_EQ(AllPictureTypes().AsByte(), 31);
    EXPECT_TRUE(AllPictureTypes().Contains(ptpdf));
    EXPECT_FALSE(TPmxPictureListItemPictureTypeSet({ptJpeg}).Contains(ptpng));
}

TEST_F(PictureListTest, NewPictureNamesAndIds) {
    EXPECT_EQ(fList.NextFreeId(), 1);
    fList.NewPicture(QStringLiteral("Logo"));
    fList.NewPicture(QStringLiteral("Logo1"));
    EXPECT_EQ(fList.NewPicture(QStringLiteral("Logo"))->PictureName(), QStringLiteral("Logo2"));
    TPmxPictureList other;
    other.NewPicture(QStringLiteral("logo"));
    EXPECT_EQ(other.NewPicture(QStringLiteral("Logo"))->PictureName(), QStringLiteral("Logo1"));

    TPmxPictureList ids;
    ids.NewPicture(QStringLiteral("a"))->SetId(3);
    ids.NewPicture(QStringLiteral("b"))->SetId(7);
    EXPECT_EQ(ids.NextFreeId(), 8);
    EXPECT_EQ(ids.IdByName(QStringLiteral("B")), 7);
    EXPECT_EQ(ids.NameById(3), QStringLiteral("a"));
    EXPECT_EQ(ids.NameById(4), QString());
    EXPECT_EQ(ids.ItemByIndex(2), nullptr);
    TPmxPictureListItem *a = ids.ObjectById(3);
    EXPECT_TRUE(ids.ValidItem(a));
    ids.DeleteItem(a);
    EXPECT_FALSE(ids.ValidItem(a));
    EXPECT_EQ(ids.Count(), 1);
}

TEST_F(PictureListTest, LookupsAndNames) {
    Entry(QStringLiteral("Logo"), ptBitmap, Fixture(QStringLiteral("picture.bmp")));
    Entry(QStringLiteral("GOLD"), ptJpeg, Fixture(QStringLiteral("picture.jpg")));
    Entry(QStringLiteral("Blatt"), ptpdf, Fixture(QStringLiteral("twopages.pdf")));
    Entry(QStringLiteral("Zeichnung"), ptMetafile, Fixture(QStringLiteral("drawing.emf")));
    QList<TPmxPictureListItem *> found;
    fList.FillItemsToList(QStringLiteral("go"), found);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0]->PictureName(), QStringLiteral("Logo"));
    EXPECT_EQ(found[1]->PictureName(), QStringLiteral("GOLD"));
    fList.FillItemsToList(QString(), found);
    EXPECT_EQ(found.size(), 4);

    TStringList names;
    names.Add(QStringLiteral("alt"));
    fList.PictureNamesToStrings(names, {ptJpeg, ptpdf});
    EXPECT_EQ(names.Text(), QStringLiteral("GOLD\r\nBlatt\r\n"));

    // duplicates: by pixels, by drawing, by JPEG bytes
    TPmxBitmap same;
    same.LoadFromBytes(Fixture(QStringLiteral("picture.bmp")));
    EXPECT_EQ(fList.ObjectByBitmap(same), fList.ObjectByName(QStringLiteral("logo")));
    TPmxBitmap other;
    other.LoadFromBytes(Fixture(QStringLiteral("grey.bmp")));
    EXPECT_EQ(fList.ObjectByBitmap(other), nullptr);
    TPmxJpegImage jpeg;
    jpeg.LoadFromBytes(Fixture(QStringLiteral("picture.jpg")));
    EXPECT_EQ(fList.ObjectByJpegImage(jpeg), fList.ObjectByName(QStringLiteral("GOLD")));
    jpeg.SetImage(jpeg.Image().mirrored());
    EXPECT_EQ(fList.ObjectByJpegImage(jpeg), nullptr);
    TPmxMetafile emf;
    emf.LoadFromBytes(Fixture(QStringLiteral("drawing.emf")));
    EXPECT_EQ(fList.ObjectByMetafile(emf), fList.ObjectByName(QStringLiteral("Zeichnung")));

    // a JPEG entry whose bitmap matches is never found as a bitmap
    TPmxPictureListItem *gold = fList.ObjectByName(QStringLiteral("GOLD"));
    gold->Bitmap().LoadFromBytes(Fixture(QStringLiteral("grey.bmp")));
    EXPECT_EQ(fList.ObjectByBitmap(other), nullptr);
}

TEST_F(PictureListTest, SizesAndTypeNames) {
    TPmxPictureListItem *bmp = Entry(QStringLiteral("b"), ptBitmap, Fixture(QStringLiteral("picture.bmp")));
    EXPECT_EQ(bmp->SizeAsString(), QStringLiteral("40*20"));
    EXPECT_EQ(bmp->NeedFileSize(), 40 * 20 * 4);
    TPmxPictureListItem *pdf = Entry(QStringLiteral("p"), ptpdf, Fixture(QStringLiteral("twopages.pdf")));
    EXPECT_EQ(pdf->Width(), 200);
    EXPECT_EQ(pdf->SizeAsString(), QStringLiteral("21.00cm * 29.70cm"));
    EXPECT_EQ(pdf->PictureTypeName(), QStringLiteral("PDF"));
    TPmxPictureListItem *emf = Entry(QStringLiteral("m"), ptMetafile, Fixture(QStringLiteral("drawing.emf")));
    EXPECT_EQ(emf->SizeAsString(), QStringLiteral("142*66"));

    pdf->SetPictureType(static_cast<TPmxPictureListItemPictureType>(7));
    EXPECT_EQ(pdf->PictureTypeName(), QStringLiteral("Unbekannt"));
    EXPECT_THROW_MSG(pdf->Width(), Exception, QStringLiteral("TPmxPictureListItem.Width -> PictureType ungültig"));
    EXPECT_THROW_MSG(pdf->Height(), Exception, QStringLiteral("TPmxPictureListItem.Height -> PictureType ungültig"));
    EXPECT_THROW(pdf->SizeAsString(), EjxException);

    bmp->SetBildBreite(10);
    EXPECT_EQ(bmp->Width(), 10);
    EXPECT_EQ(bmp->Height(), 5);
    bmp->SetBildBreite(0);
    EXPECT_EQ(bmp->Width(), 10);
    EXPECT_THROW(bmp->SetBildBreite(2'000'000'000), EjxException);
    EXPECT_EQ(bmp->Width(), 10);
    bmp->SetBildBreite(1); // never 0 pixels high
    EXPECT_EQ(bmp->Height(), 1);
}

TEST_F(PictureListTest, EntryWithoutIdRecordIsExact) {
    auto e = std::make_unique<TPmxPictureListItem>();
    e->SetPictureName(QStringLiteral("Ohne"));
    e->SetDatum(45000.5);
    TPmxPictureListItem *entry = fList.AddItem(std::move(e));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        TWriter writer(buffer, 256);
        entry->WriteData(writer, false);
        writer.FlushBuffer();
    }
    QByteArray expected;
    QBuffer expectedBuffer(&expected);
    expectedBuffer.open(QIODevice::WriteOnly);
    {
        TWriter w(expectedBuffer, 256);
        w.WriteString(QStringLiteral("TPmxPictureListItem"));
        w.WriteInteger(qint32(2));
        w.WriteString(QStringLiteral("Ohne"));
        w.WriteInteger(qint32(0));
        w.WriteFloat(45000.5);
        w.FlushBuffer();
    }
    EXPECT_EQ(bytes, expected);
    TPmxPictureList back;
    LoadList(back, SaveList(fList));
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.ItemByIndex(0)->PictureName(), QStringLiteral("Ohne"));
    EXPECT_EQ(back.ItemByIndex(0)->Datum(), 45000.5);
    EXPECT_TRUE(back.ItemByIndex(0)->Bitmap().Empty());
}

TEST_F(PictureListTest, ListRoundTripKeepsEveryPictureByteForByte) {
    const struct {
        const char *file;
        TPmxPictureListItemPictureType type;
    } cases[] = {{"picture.bmp", ptBitmap},   {"drawing.emf", ptMetafile}, {"drawing.wmf", ptMetafile},
                 {"picture.jpg", ptJpeg},     {"picture.png", ptpng},      {"twopages.pdf", ptpdf}};
    double date = 44000;
    for (const auto &c : cases) Entry(QString::fromUtf8(c.file), c.type, Fixture(QString::fromUtf8(c.file)), ++date);
    const QByteArray saved = SaveList(fList);
    TPmxPictureList back;
    LoadList(back, saved);
    ASSERT_EQ(back.Count(), 6);
    date = 44000;
    for (int i = 0; i < back.Count(); ++i) {
        TPmxPictureListItem *e = back.ItemByIndex(i);
        SCOPED_TRACE(cases[i].file);
        EXPECT_EQ(e->PictureName(), QString::fromUtf8(cases[i].file));
        EXPECT_EQ(e->Id(), i + 1);
        EXPECT_EQ(e->PictureType(), cases[i].type);
        EXPECT_EQ(e->Datum(), ++date);
        EXPECT_FALSE(e->PictureDamaged());
        EXPECT_EQ(StoredBytes(*e), Fixture(QString::fromUtf8(cases[i].file)));
        if (cases[i].type != ptBitmap) {
            EXPECT_EQ(e->Bitmap().Width(), 1);
        }
        if (cases[i].type != ptMetafile) {
            EXPECT_TRUE(e->Metafile().Empty());
        }
    }
    EXPECT_EQ(SaveList(back), saved);
    EXPECT_TRUE(fNotifier.Messages().isEmpty());

    // Assign copies through the record
    TPmxPictureListItem copy;
    copy.Assign(back.ItemByIndex(5));
    EXPECT_EQ(copy.PdfDocument().PageCount(), 2);
    EXPECT_EQ(copy.PictureName(), QStringLiteral("twopages.pdf"));
}

// In the stable form of the list's record, which edits and the document's
// fingerprint compare, a PDF entry stands by the digest made as its bytes
// were loaded: asking whether the document changed hashes no PDF's bytes
// again. The record itself keeps them.
TEST_F(PictureListTest, TheStableFormHoldsAPdfsDigestNotItsBytes) {
    const QByteArray pdf = Fixture(QStringLiteral("twopages.pdf"));
    const TPmxPictureListItem *entry = Entry(QStringLiteral("Prospekt"), ptpdf, pdf);
    const auto written = [&](bool aStable) {
        QByteArray bytes;
        QBuffer stream(&bytes);
        stream.open(QIODevice::WriteOnly);
        TWriter writer(stream, 4096);
        writer.SetStableLayoutOnly(aStable);
        fList.WriteListData(writer, false);
        writer.FlushBuffer();
        return bytes;
    };
    const QByteArray record = written(false), stable = written(true);
    EXPECT_TRUE(record.contains(pdf));
    EXPECT_TRUE(stable.contains(entry->PdfDocument().BytesDigest()));
    EXPECT_FALSE(stable.contains(pdf.left(64)));
    EXPECT_LT(stable.size(), record.size() - pdf.size() + 64);
}

TEST_F(PictureListTest, AFailedLoadLeavesThePicturesAsTheyWere) {
    Entry(QStringLiteral("picture.png"), ptpng, Fixture(QStringLiteral("picture.png")), 44000);
    Entry(QStringLiteral("picture.jpg"), ptJpeg, Fixture(QStringLiteral("picture.jpg")), 44001);
    const QByteArray saved = SaveList(fList);
    TPmxPictureList list;
    TPmxPictureListItem *old = list.NewPicture(QStringLiteral("alt.png"));
    for (qsizetype cut : {qsizetype(40), saved.size() / 2}) {
        EXPECT_THROW(LoadList(list, saved.left(saved.size() - cut)), EReadError) << cut;
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.ItemByIndex(0), old);
        EXPECT_EQ(old->PictureName(), QStringLiteral("alt.png"));
    }
    LoadList(list, saved);
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(PictureListTest, ReducedSaveScalesOnlyWiderBitmaps) {
    QImage big(1000, 500, QImage::Format_RGB32);
    big.fill(Qt::red);
    TPmxPictureListItem *e = fList.NewPicture(QStringLiteral("gross"));
    e->Bitmap().SetImage(big);
    for (const auto &[width, expected] : {std::pair{400, QSize(400, 200)}, std::pair{1200, QSize(1000, 500)},
                                          std::pair{0, QSize(1000, 500)}}) {
        e->SetWidthBeimReduziertenSpeichern(width);
        TPmxPictureList back;
        LoadList(back, SaveList(fList, true));
        EXPECT_EQ(back.ItemByIndex(0)->Bitmap().Image().size(), expected) << width;
        EXPECT_EQ(e->Bitmap().Width(), 1000);
    }
    // a Windows bitmap of 24 bits per pixel
    const QByteArray bmp = e->Bitmap().SaveToBytes();
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(quint8(bmp[28]), 24);
}

TEST_F(PictureListTest, UnknownTypeCodeReadsAsBitmap) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        TWriter w(buffer, 4096);
        w.WriteString(QStringLiteral("TPmxPictureList"));
        w.WriteInteger(qint32(1));
        w.WriteListBegin();
        w.WriteString(QStringLiteral("TPmxPictureListItem"));
        w.WriteInteger(qint32(1)); // version 1: no date
        w.WriteString(QStringLiteral("Sieben"));
        w.WriteInteger(qint32(4));
        w.WriteInteger(qint32(7));
        const QByteArray bmp = Fixture(QStringLiteral("picture.bmp"));
        w.WriteInteger(qint64(bmp.size()));
        w.Write(bmp.constData(), bmp.size());
        w.WriteString(QStringLiteral("pmxcontainerlistend"));
        w.WriteListEnd();
        w.FlushBuffer();
    }
    LoadList(fList, bytes);
    ASSERT_EQ(fList.Count(), 1);
    EXPECT_EQ(fList.ItemByIndex(0)->PictureType(), ptBitmap);
    EXPECT_EQ(fList.ItemByIndex(0)->Width(), 40);
    EXPECT_EQ(fList.ItemByIndex(0)->Datum(), 0.0);
}

TEST_F(PictureListTest, DamagedPicturesKeepTheirBytesAndWarnOnce) {
    QByteArray brokenJpeg = Fixture(QStringLiteral("picture.jpg")).left(40);
    const QByteArray brokenPdf = QByteArray("%PDF-1.4 kaputt");
    Entry(QStringLiteral("a"), ptpng, Fixture(QStringLiteral("picture.png")));
    Entry(QStringLiteral("kaputt.jpg"), ptJpeg, brokenJpeg);
    Entry(QStringLiteral("kaputt.pdf"), ptpdf, brokenPdf);
    Entry(QStringLiteral("b"), ptMetafile, Fixture(QStringLiteral("drawing.wmf")));
    const QByteArray saved = SaveList(fList);
    TPmxPictureList back;
    LoadList(back, saved);
    ASSERT_EQ(back.Count(), 4);
    EXPECT_TRUE(back.ItemByIndex(1)->PictureDamaged());
    EXPECT_TRUE(back.ItemByIndex(2)->PictureDamaged());
    EXPECT_FALSE(back.ItemByIndex(3)->PictureDamaged());
    EXPECT_EQ(back.ItemByIndex(3)->Width(), 142);
    EXPECT_EQ(SaveList(back), saved);
    ASSERT_EQ(fNotifier.Messages().size(), 1);
    // each named with the format found in its bytes and why
    EXPECT_TRUE(fNotifier.Messages()[0].Text.contains(
        QStringLiteral("\r\nkaputt.jpg (JPEG): die Bilddaten sind beschädigt\r\n")));
    EXPECT_TRUE(fNotifier.Messages()[0].Text.endsWith(
        QStringLiteral("\r\nkaputt.pdf (PDF): die Daten sind kein lesbares PDF-Dokument")));

    // a truncated list raises and keeps none of the entries read so far
    TPmxPictureList part;
    EXPECT_THROW(LoadList(part, saved.left(saved.size() - 200)), EReadError);
    EXPECT_EQ(part.Count(), 0);
}

// Each hostile picture, as an entry of the type its file name gives: refused
// before anything is decoded, its bytes kept, reported once with the format
// found in its bytes (the type where none is) and why.
TEST_F(PictureListTest, HostilePicturesAreKeptAndReportedWithTheirFormatAndWhy) {
    const auto hostile = picture_bytes::HostilePictures();
    for (const auto &p : hostile) Entry(p.File, PictureTypeFromFileName(p.File), p.Bytes);
    const QByteArray saved = SaveList(fList);
    TPmxPictureList back;
    LoadList(back, saved);
    ASSERT_EQ(back.Count(), int(hostile.size()));
    QStringList lines;
    for (int i = 0; i < back.Count(); ++i) {
        TPmxPictureListItem &entry = *back.ItemByIndex(i);
        SCOPED_TRACE(entry.PictureName().toStdString());
        EXPECT_TRUE(entry.PictureDamaged());
        EXPECT_EQ(StoredBytes(entry), hostile[size_t(i)].Bytes);
        const QString format = hostile[size_t(i)].Format.isEmpty() ? entry.PictureTypeName() : hostile[size_t(i)].Format;
        lines << entry.PictureName() + QStringLiteral(" (") + format + QStringLiteral("): ") + hostile[size_t(i)].Why;
    }
    ASSERT_EQ(fNotifier.Messages().size(), 1);
    EXPECT_EQ(fNotifier.Messages()[0].Text, TPmxPictureLoadReport::WarningText(lines));
    EXPECT_EQ(SaveList(back), saved);

    // with VSK_WRITE_PICTURE_SEEDS set to the corpus folder (tests/fuzz/corpus),
    // the list is written there as a seed of fuzz_picture_list, and so are one
    // of a TIFF, one of TIFFs of several layouts (separate planes of 8 and 16
    // bits, 16 bits together, floats, 11000 x 11000 pixels of five planes) and
    // one of the hostile PDFs, and one of a metafile whose text is of many scripts
    if (const char *corpus = std::getenv("VSK_WRITE_PICTURE_SEEDS")) {
        using picture_bytes::LayoutTiff;
        QImage green(40, 20, QImage::Format_RGB32);
        green.fill(Qt::green);
        TPmxPictureList tiff, layouts;
        TPmxPictureListItem *e = tiff.NewPicture(QStringLiteral("gruen.tif"));
        e->Bitmap().LoadFromBytes(picture_bytes::Tiff(green, 7));
        const QByteArray layoutTiffs[] = {
            LayoutTiff({2, 3, 8, false, true}, 9, 4), LayoutTiff({2, 3, 16, false, true}, 9, 4),
            LayoutTiff({2, 4, 16}, 9, 4), LayoutTiff({2, 3, 32, true}, 9, 4),
            picture_bytes::ZeroStripTiff({2, 5, 8, false, true}, 11000, 11000, 11000)};
        for (const QByteArray &bytes : layoutTiffs)
            layouts.NewPicture(QStringLiteral("ebenen.tif"))->Bitmap().LoadFromBytes(bytes);
        SetPdfWorkerLimits({.MemoryMb = 512, .CpuSeconds = 1, .WallMilliseconds = 1500, .Concurrent = 3});
        const QDir dir(QString::fromLocal8Bit(corpus) + QStringLiteral("/fuzz_picture_list"));
        TPmxPictureList scripts;
        TPmxPictureListItem *metafile = scripts.NewPicture(QStringLiteral("preise.emf"));
        metafile->SetPictureType(ptMetafile);
        const QByteArray emf = emf_bytes::TextEmf(-9, 0, emf_bytes::PriceInManyScripts(), false, false);
        ASSERT_TRUE(metafile->Metafile().LoadFromBytes(emf));
        QList<std::pair<QString, QByteArray>> seeds{{QStringLiteral("hostile"), saved},
                                                    {QStringLiteral("tiff"), SaveList(tiff)},
                                                    {QStringLiteral("tiff-layouts"), SaveList(layouts)},
                                                    {QStringLiteral("metafile-text-of-many-scripts"), SaveList(scripts)}};
        // One hostile PDF a seed: each may take the worker's whole time.
        for (const auto &pdf : pdf_bytes::HostilePdfs()) {
            TPmxPictureList list;
            TPmxPictureListItem *entry = list.NewPicture(pdf.File);
            entry->SetPictureType(ptpdf);
            entry->PdfDocument().LoadFromBytes(pdf.Bytes);
            seeds.append({QStringLiteral("hostile-pdf-") + QFileInfo(pdf.File).completeBaseName(), SaveList(list)});
        }
        for (const auto &[name, bytes] : seeds) {
            QFile seed(dir.filePath(name));
            ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
            seed.write(bytes);
        }
    }
}

// A file that cannot be decoded leaves a damaged picture as it was: its bytes,
// the format found in them and why.
TEST_F(PictureListTest, RefusedFileKeepsTheDamagedPictureAndWhy) {
    const QByteArray broken = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(40, 'x');
    TPmxRasterPicture picture(TPmxRasterFormat::Jpeg);
    ASSERT_FALSE(picture.LoadFromBytes(broken));
    const QString why = picture.LoadError();
    ASSERT_FALSE(why.isEmpty());
    EXPECT_THROW(picture.LoadFromFile(FixturePath(QStringLiteral("claims-1.7gb-text.png"))), EReadError);
    EXPECT_TRUE(picture.Damaged());
    EXPECT_EQ(picture.SaveToBytes(), broken);
    EXPECT_EQ(picture.LoadFormatOr(QStringLiteral("Jpeg")), QStringLiteral("JPEG"));
    EXPECT_EQ(picture.LoadError(), why);
}

// A picture given the pixels of one held in another format writes them in its own.
TEST_F(PictureListTest, PixelsTakenFromAnotherFormatAreWrittenInItsOwn) {
    QImage pixels(4, 3, QImage::Format_RGB32);
    pixels.fill(qRgb(10, 20, 30));
    TPmxRasterPicture png(TPmxRasterFormat::Png);
    png.SetImage(pixels);
    ASSERT_TRUE(png.SaveToBytes().startsWith("\x89PNG"));
    TPmxRasterPicture bmp(TPmxRasterFormat::Bmp);
    bmp.Assign(png);
    EXPECT_TRUE(bmp.SaveToBytes().startsWith("BM"));
    EXPECT_EQ(bmp.Image(), png.Image());
}

// Each picture file as "Bild laden" takes it (its kind by its name) shows as
// it is saved: drawn on a white page after the load, after a save and a
// reload, and as the file's own pixels over white. Pictures with alpha kept
// as a bitmap or a JPEG, which hold none, are laid on white (their hidden
// colours never show); a PNG keeps its alpha; a TIFF of grey floats is read.
TEST_F(PictureListTest, PicturesLoadedShowAsTheyAreSavedAndReloaded) {
    // opaque, half and wholly transparent thirds (the last hiding red), alpha rising down the rows
    QImage source(24, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            source.setPixel(x, y, x < 8 ? qRgba(20 * y, 40, 200, 255)
                                  : x < 16 ? qRgba(30, 160 + 5 * y, 60, 128)
                                           : qRgba(255, 0, 0, y < 8 ? 0 : 16 * y - 1));
    const QByteArray greyFloats = picture_bytes::LayoutTiff({1, 1, 32, true}, 24, 16);
    const QImage grey = DecodeImage(greyFloats).Image;
    ASSERT_FALSE(grey.isNull());
    using picture_bytes::AlphaTiff;
    using picture_bytes::Encoded;
    struct Case {
        const char *file;
        QByteArray bytes;
        QImage pixels;
        TPmxPictureListItemPictureType type;
    };
    const Case cases[] = {
        {"rgba8.tif", AlphaTiff(source, 8, false), source, ptBitmap},
        {"rgba8-assoziiert.tif", AlphaTiff(source, 8, true), source, ptBitmap},
        {"rgba16.tif", AlphaTiff(source, 16, false), source, ptBitmap},
        {"rgba16-assoziiert.tif", AlphaTiff(source, 16, true), source, ptBitmap},
        {"grau-gleitkomma.tif", greyFloats, grey, ptBitmap},
        {"symbol.ico", Encoded(source, "ico"), source, ptBitmap},
        {"png-als.jpg", Encoded(source, "png"), source, ptJpeg},
        {"logo.png", Encoded(source, "png"), source, ptpng},
    };
    // as a page shows the picture: stretched over white at its own size
    const auto shown = [](const TPmxPictureListItem &aEntry) {
        QImage page = WhiteImage(aEntry.Width(), aEntry.Height(), 96);
        QPainter painter(&page);
        const QRectF rect(0, 0, page.width(), page.height());
        switch (aEntry.PictureType()) {
        case ptJpeg: aEntry.JpegImage().StretchDraw(painter, rect); break;
        case ptpng: aEntry.PngObject().StretchDraw(painter, rect); break;
        default: aEntry.Bitmap().StretchDraw(painter, rect); break;
        }
        return page;
    };
    // the same within a tolerance; of a picture encoded with losses (a JPEG)
    // only the middle of each third's upper half, away from the edges its
    // colours blur
    const auto near = [](const QImage &a, const QImage &b, int aTolerance, bool aLossy = false) {
        if (a.size() != b.size()) return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if ((!aLossy || (x % 8 >= 2 && x % 8 < 6 && y >= 1 && y < 6)) &&
                    !NearColor(a.pixel(x, y), QColor(b.pixel(x, y)), aTolerance))
                    return false;
        return true;
    };
    QTemporaryDir dir;
    TPmxPictureList list;
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        TPmxPictureListItem *entry = list.NewPicture(QStringLiteral("x"));
        entry->LoadFromFile(path);
        ASSERT_EQ(entry->PictureType(), c.type) << c.file;
    }
    TPmxPictureList back;
    LoadList(back, SaveList(list));
    ASSERT_EQ(back.Count(), int(std::size(cases)));
    for (int i = 0; i < back.Count(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.file);
        QImage own = WhiteImage(c.pixels.width(), c.pixels.height(), 96);
        QPainter(&own).drawImage(0, 0, c.pixels);
        const QImage loaded = shown(*list.ItemByIndex(i));
        EXPECT_TRUE(near(loaded, own, 1));
        const QImage reloaded = shown(*back.ItemByIndex(i));
        if (c.type == ptJpeg)
            EXPECT_TRUE(near(reloaded, loaded, 8, true));
        else
            EXPECT_EQ(reloaded, loaded);
    }
}

// Pixels with alpha given to a picture (pasted, or from the electronic price
// list's dialogs) are laid on white by a bitmap and a JPEG, which keep no
// alpha, and kept as they are by a PNG.
TEST_F(PictureListTest, PixelsWithAlphaAreLaidOnWhiteWhereTheFormatKeepsNoAlpha) {
    QImage pixels(3, 1, QImage::Format_ARGB32);
    pixels.setPixel(0, 0, qRgba(255, 0, 0, 0));
    pixels.setPixel(1, 0, qRgba(0, 0, 255, 128));
    pixels.setPixel(2, 0, qRgba(10, 20, 30, 255));
    for (const TPmxRasterFormat format : {TPmxRasterFormat::Bmp, TPmxRasterFormat::Jpeg, TPmxRasterFormat::Png}) {
        SCOPED_TRACE(int(format));
        TPmxRasterPicture picture(format);
        picture.SetImage(pixels);
        const QImage &held = picture.Image();
        if (format == TPmxRasterFormat::Png) {
            EXPECT_EQ(held, pixels);
            continue;
        }
        EXPECT_FALSE(held.hasAlphaChannel());
        EXPECT_EQ(held.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(held.pixel(1, 0), qRgb(127, 127, 255));
        EXPECT_EQ(held.pixel(2, 0), qRgb(10, 20, 30));
    }
}

TEST_F(PictureListTest, LoadFromFileByExtension) {
    TPmxPictureListItem *e = fList.NewPicture(QStringLiteral("x"));
    e->SetDatum(3);
    e->LoadFromFile(FixturePath(QStringLiteral("drawing.wmf")));
    EXPECT_EQ(e->PictureType(), ptMetafile);
    EXPECT_EQ(e->PictureName(), QStringLiteral("drawing.wmf"));
    EXPECT_EQ(e->Metafile().Kind(), TMetafileKind::PlaceableWmf);
    EXPECT_EQ(e->Datum(), 3.0);
    e->LoadFromFile(FixturePath(QStringLiteral("twopages.pdf")));
    EXPECT_EQ(e->PictureType(), ptpdf);
    EXPECT_EQ(e->PdfDocument().PageCount(), 2);

    // a PNG under a bitmap name is taken as a Windows bitmap
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.bmp"));
    QFile::copy(FixturePath(QStringLiteral("picture.png")), path);
    e->LoadFromFile(path);
    EXPECT_EQ(e->PictureType(), ptBitmap);
    EXPECT_TRUE(e->Bitmap().SaveToBytes().startsWith("BM"));

    const QString bad = dir.filePath(QStringLiteral("bad.jpg"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kein Bild");
    file.close();
    EXPECT_THROW(e->LoadFromFile(bad), EReadError);
    // a PNG text chunk that claims 1.7 GB in 469 bytes
    const QString claim = FixturePath(QStringLiteral("claims-1.7gb-text.png"));
    EXPECT_THROW_MSG(e->LoadFromFile(claim), EReadError,
                     QStringLiteral("Die Datei \"") + claim +
                         QStringLiteral("\" enthält kein lesbares Bild (PNG): die Bilddaten sind beschädigt (ein "
                                        "PNG-Abschnitt ist länger als die Daten)."));
    EXPECT_THROW(e->LoadFromFile(dir.filePath(QStringLiteral("fehlt.png"))), EReadError);
    EXPECT_EQ(e->PictureType(), ptBitmap);
}

} // namespace

namespace {
constexpr char kImportFile[] = "VSK_IMPORT_FILE";
} // namespace

// Runs in a child process of the test below: imports the file named in the
// environment as "Bild laden" does (within a load's picture budget), shows it
// in the list's preview and draws it reduced on a page; prints how far the
// resident memory rose and the picture's size.
TEST(PictureImportChild, DISABLED_ImportTheFile) {
    const char *name = std::getenv(kImportFile);
    ASSERT_TRUE(name);
    (void)DecodeImage(picture_bytes::Tiff(QImage(8, 8, QImage::Format_RGB32), 8)); // the reader loaded before
    TPmxPictureListItem entry;
    const qint64 rise = PeakRiseKb([&] {
        const TPmxPictureBudget budget;
        entry.LoadFromFile(QString::fromLocal8Bit(name));
        QImage preview(100, 100, QImage::Format_RGB32), page(800, 800, QImage::Format_RGB32);
        for (QImage *image : {&preview, &page}) {
            QPainter painter(image);
            entry.Bitmap().StretchDraw(painter, QRectF(QPointF(), image->size()));
        }
    });
    std::printf("rise-kb=%lld size=%dx%d\n", static_cast<long long>(rise), entry.Width(), entry.Height());
}

// A picture of 16 bits a value or of floating-point values is kept at 8 bits
// a value once decoded, brought down in place: importing a TIFF of 6000 x 6000
// pixels of a few kilobytes (576 MB of floats decoded), showing it in the
// list's preview and drawing it takes what its decode is charged and the
// picture as kept (the address sanitizer's realloc moves what an in-place
// conversion shrinks, and its shadow takes an eighth more), never a second
// copy of its values (the preview took one: 1.2 GB in all).
TEST(PictureImport, PicturesOfDeepValuesTakeNoSecondCopy) {
    using picture_bytes::TiffLayout;
    struct Case {
        const char *what;
        TiffLayout layout;
    };
    const Case cases[] = {
        {"RGBA of 32-bit floats", TiffLayout{2, 4, 32, true}},
        {"RGBA of 16 bits", TiffLayout{2, 4, 16}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray tiff = picture_bytes::ZeroStripTiff(c.layout, 6000, 6000, 8);
        EXPECT_LT(tiff.size(), 10 * 1024);
        const TImageDemand demand = ImageDecodeDemand(tiff);
        ASSERT_EQ(demand.Refusal, QString());
        ASSERT_LE(demand.Bytes, kPmxPictureDecodeLimit.Bytes);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("tief.tif")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(tiff);
        file.close();
        const QString out = RunChildTest(QStringLiteral("PictureImportChild.DISABLED_ImportTheFile"),
                                         {{QString::fromLatin1(kImportFile), file.fileName()}});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("rise-kb=(-?\\d+) size=(\\d+)x(\\d+)")).match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        EXPECT_EQ(m.captured(2).toInt() * m.captured(3).toInt(), 6000 * 6000);
        const qint64 kept = qint64(6000) * 6000 * 4;
        EXPECT_LT(m.captured(1).toLongLong() * 1024, (demand.Bytes + kept) * 9 / 8 + (qint64(16) << 20));
    }
}

// A load that fails shows its own error, not the pictures it read; what was
// said of the program meanwhile (a broken worker is told once) still reaches
// the user, once the event loop runs.
TEST_F(PictureListTest, ANoticeGivenDuringALoadThatFailsIsStillShown) {
    try {
        TPmxPictureLoadReport load;
        TPmxPictureLoadReport::AddNotice(QStringLiteral("Hinweis zum Hilfsprogramm"));
        TPmxPictureLoadReport::Add(QStringLiteral("Bild"), QStringLiteral("unlesbar"));
        throw EReadError(QStringLiteral("Laden fehlgeschlagen"));
    } catch (const EReadError &) {
    }
    EXPECT_TRUE(fNotifier.Messages().isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(fNotifier.Messages().size(), 1);
    EXPECT_EQ(fNotifier.Messages()[0].Text, QStringLiteral("Hinweis zum Hilfsprogramm"));
}
