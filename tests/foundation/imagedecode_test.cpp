// The bounded picture decode: what each format's headers make it claim, the
// claims refused before anything is allocated, and decodes within the limit.
#include "foundation/imagedecode.h"

#include "support/picturebytes.h"
#include "support/peakmemory.h"
#include "support/pngbytes.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QDataStream>
#include <QFloat16>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <tiffio.h>

namespace {

using picture_bytes::Bmp;

QByteArray FixtureBytes(const char *aName) {
    QFile file(TestDataPath(QStringLiteral("pictures/") + QString::fromLatin1(aName)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aName;
    return file.readAll();
}

QByteArray Le16(quint32 v) { return QByteArray(1, char(v & 0xFF)) + char(v >> 8 & 0xFF); }
QByteArray Le32(quint32 v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
QByteArray Be16(quint32 v) { return QByteArray(1, char(v >> 8 & 0xFF)) + char(v & 0xFF); }

// ---- PNG

// The text and profile chunks whose content inflates to that many bytes.
QByteArray IText(qint64 aLetters) {
    return PngChunk("iTXt", QByteArray("XML:com.adobe.xmp\0\1\0de\0\0", 24) + DeflatedLetters(aLetters));
}
QByteArray IccProfile(qint64 aLetters) {
    return PngChunk("iCCP", QByteArray("Profil\0\0", 8) + DeflatedLetters(aLetters));
}

// The PNG fixture (40 x 20 pixels) with chunks after its header.
QByteArray PngWith(const QByteArray &aChunks) { return PngWithChunks(FixtureBytes("picture.png"), aChunks); }

// A signature, a header and the chunks (no pixels: enough for the claims).
QByteArray PngHeader(quint32 aWidth, quint32 aHeight, int aDepth, const QByteArray &aChunks = {}) {
    const QByteArray header = PngBe32(aWidth) + PngBe32(aHeight) + char(aDepth) + char(6) + QByteArray(3, '\0');
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + aChunks + PngChunk("IEND", {});
}

// ---- JPEG

// A start, a frame header of the marker with the components' sampling
// factors (0xHV), a scan header of the first aScanned components followed by
// aData bytes of entropy-coded data, an end.
QByteArray Jpeg(uchar aFrame, quint32 aWidth, quint32 aHeight, const QList<int> &aFactors, int aScanned,
                qsizetype aData = 0) {
    QByteArray frame = QByteArray(1, char(8)) + Be16(aHeight) + Be16(aWidth) + char(aFactors.size());
    for (qsizetype i = 0; i < aFactors.size(); ++i) frame += QByteArray(1, char(i + 1)) + char(aFactors[i]) + char(0);
    QByteArray scan(1, char(aScanned));
    for (int i = 0; i < aScanned; ++i) scan += QByteArray(1, char(i + 1)) + char(0);
    scan += QByteArray("\x00\x3F\x00", 3);
    return QByteArray("\xFF\xD8", 2) + "\xFF" + char(aFrame) + Be16(quint32(frame.size() + 2)) + frame + "\xFF\xDA" +
           Be16(quint32(scan.size() + 2)) + scan + QByteArray(aData, '\x55') + "\xFF\xD9";
}

// How libjpeg writes a JPEG: what Qt's writer does not offer besides.
struct LibjpegWrite {
    int Quality = 75;
    bool Progressive = false;
    bool Optimized = false;
    bool Arithmetic = false;
    int LumaH = 2, LumaV = 2; // the sampling factors of a colour picture's luma; its chroma's are 1
};

// The picture (grey in Format_Grayscale8, else in colour) as libjpeg writes it.
QByteArray LibjpegWritten(const QImage &aImage, const LibjpegWrite &aHow) {
    const bool grey = aImage.format() == QImage::Format_Grayscale8;
    const QImage pixels = grey ? aImage : aImage.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = JDIMENSION(pixels.width());
    c.image_height = JDIMENSION(pixels.height());
    c.input_components = grey ? 1 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, aHow.Quality, TRUE);
    if (!grey) {
        c.comp_info[0].h_samp_factor = aHow.LumaH;
        c.comp_info[0].v_samp_factor = aHow.LumaV;
    }
    c.optimize_coding = aHow.Optimized;
    c.arith_code = aHow.Arithmetic;
    if (aHow.Progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.constScanLine(int(c.next_scanline)));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    const QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// ---- GIF

// A header without colour table, a graphic control (disposal, -1 for none), a
// picture without data.
QByteArray Gif(int aScreenWidth, int aScreenHeight, QRect aFrame, int aDisposal = -1) {
    QByteArray gif = QByteArray("GIF89a") + Le16(aScreenWidth) + Le16(aScreenHeight) + QByteArray(3, '\0');
    if (aDisposal >= 0) gif += QByteArray("\x21\xF9\x04", 3) + char(aDisposal << 2) + QByteArray(4, '\0');
    gif += QByteArray(1, '\x2C') + Le16(aFrame.left()) + Le16(aFrame.top()) + Le16(aFrame.width()) +
           Le16(aFrame.height()) + char(0);
    return gif + QByteArray("\x02\x00\x3B", 3);
}

// ---- ICO

// A directory of one entry (its sizes, 0 for 256, and the bytes it claims)
// followed by the entry.
QByteArray Icon(int aWidth, int aHeight, const QByteArray &aEntry, quint32 aClaimed) {
    return Le16(0) + Le16(1) + Le16(1) + char(aWidth) + char(aHeight) + char(0) + char(0) + Le16(1) + Le16(32) +
           Le32(aClaimed) + Le32(22) + aEntry;
}
QByteArray Icon(int aWidth, int aHeight, const QByteArray &aEntry) {
    return Icon(aWidth, aHeight, aEntry, quint32(aEntry.size()));
}
// An entry's bitmap header (32 bits a pixel, the height of picture and mask).
QByteArray IconBitmap(qint32 aWidth, qint32 aDoubleHeight) {
    return Le32(40) + Le32(quint32(aWidth)) + Le32(quint32(aDoubleHeight)) + Le16(1) + Le16(32) + QByteArray(24, '\0');
}

QByteArray BmpHeader(qint32 aWidth, qint32 aHeight) {
    return QByteArray("BM") + Le32(54) + Le32(0) + Le32(54) + Le32(40) + Le32(quint32(aWidth)) +
           Le32(quint32(aHeight)) + Le16(1) + Le16(24) + QByteArray(24, '\0');
}

QByteArray Written(const QImage &aImage, const char *aFormat, bool aProgressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, aFormat);
    writer.setProgressiveScanWrite(aProgressive);
    EXPECT_TRUE(writer.write(aImage)) << aFormat;
    return bytes;
}

constexpr qint64 kMB = qint64(1) << 20;

// The TIFF is refused (against a limit of 150 million pixels) with its format and why.
void ExpectTiffRefused(const QByteArray &aBytes, const QString &aError) {
    const TDecodedImage decoded = DecodeImage(aBytes, {150'000'000});
    EXPECT_TRUE(decoded.Image.isNull());
    EXPECT_EQ(decoded.Format, QByteArray("TIFF"));
    EXPECT_EQ(decoded.Error, aError);
}

} // namespace

TEST(ImageDecode, EachFormatClaimsItsPictureAndWhatItsDecoderKeeps) {
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *format;
        QSize size;
        qint64 bytesClaimed;
    };
    const Case cases[] = {
        {"PNG", FixtureBytes("picture.png"), "PNG", {40, 20}, 40 * 20 * 4},
        {"PNG of 16 bits a sample", PngHeader(1000, 500, 16), "PNG", {1000, 500}, 1000 * 500 * 8},
        {"PNG texts and profile inflated",
         PngHeader(10, 10, 8, PngZText(3 * kMB) + IText(2 * kMB) + IccProfile(kMB)),
         "PNG",
         {10, 10},
         400 + 6 * kMB},
        {"PNG text not compressed",
         PngHeader(10, 10, 8, PngChunk("iTXt", QByteArray("Titel\0\0\0\0\0Preise", 16))),
         "PNG",
         {10, 10},
         400},
        {"JPEG", FixtureBytes("picture.jpg"), "JPEG", {40, 20}, 40 * 20 * 4},
        {"JPEG in one scan", Jpeg(0xC0, 8000, 8000, {0x22, 0x11, 0x11}, 3, 187500), "JPEG", {8000, 8000}, 256'000'000},
        // every block of 8 x 8 of every component keeps 64 coefficients of 2 bytes
        {"progressive JPEG",
         Jpeg(0xC2, 8000, 8000, {0x22, 0x11, 0x11}, 1, 187500),
         "JPEG",
         {8000, 8000},
         256'000'000 + (1000 * 1000 + 2 * 500 * 500) * 128},
        {"JPEG whose first scan holds one component",
         Jpeg(0xC0, 8000, 8000, {0x22, 0x11, 0x11}, 1, 187500),
         "JPEG",
         {8000, 8000},
         256'000'000 + (1000 * 1000 + 2 * 500 * 500) * 128},
        {"progressive grey JPEG, partial blocks",
         Jpeg(0xC2, 1001, 999, {0x11}, 1, 1969),
         "JPEG",
         {1001, 999},
         1001 * 999 + 126 * 125 * 128},
        {"progressive JPEG, blocks rounded to the sampling",
         Jpeg(0xCA, 24, 24, {0x22, 0x11}, 1),
         "JPEG",
         {24, 24},
         24 * 24 * 4 + (4 * 4 + 2 * 2) * 128},
        {"BMP", FixtureBytes("picture.bmp"), "BMP", {40, 20}, 40 * 20 * 4},
        {"BMP from the top down", Bmp(300, -200, 1, 0, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, QByteArray(40 * 200, '\0')),
         "BMP", {300, 200}, 300 * 200 * 4},
        // run-length codes: the picture ends at once
        {"BMP of 60000 x 60000", Bmp(60000, 60000, 8, 1, {qRgb(0, 0, 0)}, QByteArray("\0\1", 2)), "BMP", {60000, 60000},
         qint64(60000) * 60000 * 4},
        {"GIF", Gif(100, 50, QRect(0, 0, 100, 50)), "GIF", {100, 50}, 100 * 50 * 4},
        {"GIF keeping its frame aside to restore it",
         Gif(100, 50, QRect(10, 5, 30, 20), 3),
         "GIF",
         {100, 50},
         100 * 50 * 4 + 30 * 20 * 4},
        {"GIF of no screen size", Gif(0, 0, QRect(5, 5, 10, 10)), "GIF", {15, 15}, 15 * 15 * 4},
        {"GIF of 60000 x 60000",
         Gif(60000, 60000, QRect(0, 0, 1, 1)),
         "GIF",
         {60000, 60000},
         qint64(60000) * 60000 * 4},
        {"ICO of a bitmap", Icon(16, 16, IconBitmap(16, 32)), "ICO", {16, 16}, 16 * 16 * 9},
        {"ICO sized by its bitmap", Icon(0, 0, IconBitmap(3000, 6000)), "ICO", {3000, 3000}, 3000 * 3000 * 9},
        {"ICO of a PNG", Icon(40, 20, FixtureBytes("picture.png")), "ICO", {40, 20}, 40 * 20 * 4},
    };
    for (const Case &c : cases) {
        const TImageDemand demand = ImageDecodeDemand(c.bytes);
        EXPECT_EQ(demand.Refusal, QString()) << c.what;
        EXPECT_EQ(demand.Format, QByteArray(c.format)) << c.what;
        EXPECT_EQ(demand.Size, c.size) << c.what;
        EXPECT_EQ(demand.Pixels, qint64(c.size.width()) * c.size.height()) << c.what;
        EXPECT_EQ(demand.Bytes, c.bytesClaimed) << c.what;
    }
}

TEST(ImageDecode, ClaimsBeyondTheBytesAndInflatingChunksAreRefusedUnread) {
    const QByteArray claim = FixtureBytes("claims-1.7gb-text.png");
    ASSERT_EQ(claim.size(), 469);
    const QString beyond = QStringLiteral("die Bilddaten sind beschädigt (ein PNG-Abschnitt ist länger als die Daten)");
    const QString inflated =
        QStringLiteral("die Bilddaten sind beschädigt (Texte und Farbprofil des PNG ergeben entpackt mehr als 16 MB)");
    const QString damaged = QStringLiteral("die Bilddaten sind beschädigt");
    QByteArray cutChunk = PngWith(PngZText(1000));
    cutChunk.truncate(8 + 25 + 20);
    struct Case {
        const char *what;
        QByteArray bytes;
        QString refusal;
    };
    const Case cases[] = {
        {"text chunk claiming 1.7 GB", claim, beyond},
        {"chunk cut short", cutChunk, beyond},
        {"chunk length beyond 2^31", PngHeader(1, 1, 8, PngBe32(0x80000000u) + "tEXt"), beyond},
        {"texts inflating beyond 16 MB together", PngWith(PngZText(6 * kMB) + PngZText(6 * kMB) + PngZText(5 * kMB)),
         inflated},
        {"international text inflating beyond 16 MB", PngWith(IText(17 * kMB)), inflated},
        {"profile inflating beyond 16 MB", PngWith(IccProfile(17 * kMB)), inflated},
        {"PNG without header", QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IEND", {}), damaged},
        {"ICO of the text claiming 1.7 GB", Icon(40, 20, claim), beyond},
        {"ICO entry claiming 4 GB", Icon(40, 20, FixtureBytes("picture.png"), 0xFFFFFFFFu),
         damaged + QStringLiteral(" (ein Symbol ist länger als die Daten)")},
        {"ICO bitmap of negative size", Icon(0, 0, IconBitmap(-16, 32)), damaged},
        {"JPEG without scan", Jpeg(0xC2, 100, 100, {0x11}, 1).left(2 + 13), damaged},
        {"JPEG with two frames", Jpeg(0xC0, 10, 10, {0x11}, 1).insert(2, Jpeg(0xC0, 10, 10, {0x11}, 1).mid(2, 13)),
         damaged},
        {"JPEG sampling factor 0", Jpeg(0xC0, 10, 10, {0x01}, 1), damaged},
        {"JPEG of no height", Jpeg(0xC0, 10, 0, {0x11}, 1), damaged},
        {"GIF without picture", QByteArray("GIF89a") + Le16(10) + Le16(10) + QByteArray(3, '\0') + "\x3B", damaged},
        {"BMP of no width", BmpHeader(0, 10), damaged},
        {"SVG", QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>"),
         QStringLiteral("kein Bild im Format BMP, JPEG, PNG, GIF, ICO oder TIFF")},
        {"XPM", QByteArray("/* XPM */\nstatic char *x[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n"),
         QStringLiteral("kein Bild im Format BMP, JPEG, PNG, GIF, ICO oder TIFF")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ImageDecodeDemand(c.bytes).Refusal, c.refusal) << c.what;
        const TDecodedImage decoded = DecodeImage(c.bytes);
        EXPECT_TRUE(decoded.Image.isNull()) << c.what;
        EXPECT_EQ(decoded.Error, c.refusal) << c.what;
    }
}

TEST(ImageDecode, DecodesEachFormatWithinTheLimitAndRefusesBeyondIt) {
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray oneRedPixelGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\x00"
                              "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                              35);
    const QByteArray pngWithText = PngWith(PngZText(kMB));
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *format;
        QSize size;
        QRgb topLeft;
    };
    const Case cases[] = {
        {"PNG", FixtureBytes("picture.png"), "PNG", {40, 20}, qRgba(0, 0, 0, 0)},
        {"PNG with 1 MB of text", pngWithText, "PNG", {40, 20}, qRgba(0, 0, 0, 0)},
        {"JPEG", FixtureBytes("picture.jpg"), "JPEG", {40, 20}, qRgb(254, 0, 0)},
        {"progressive JPEG", Written(red, "jpeg", true), "JPEG", {40, 20}, qRgb(254, 0, 0)},
        {"BMP", FixtureBytes("picture.bmp"), "BMP", {40, 20}, qRgb(255, 0, 0)},
        {"GIF", oneRedPixelGif, "GIF", {1, 1}, qRgb(255, 0, 0)},
        {"ICO of a bitmap", Written(red.scaled(16, 16), "ico"), "ICO", {16, 16}, qRgb(255, 0, 0)},
        {"ICO of a PNG", Icon(40, 20, FixtureBytes("picture.png")), "ICO", {40, 20}, qRgba(0, 0, 0, 0)},
    };
    const int qtLimit = QImageReader::allocationLimit();
    for (const Case &c : cases) {
        const TImageDemand demand = ImageDecodeDemand(c.bytes);
        const TDecodedImage decoded = DecodeImage(c.bytes, {demand.Pixels, demand.Bytes});
        EXPECT_EQ(decoded.Error, QString()) << c.what;
        EXPECT_EQ(decoded.Format, QByteArray(c.format)) << c.what;
        EXPECT_EQ(decoded.Image.size(), c.size) << c.what;
        if (!decoded.Image.isNull()) {
            const QRgb pixel = decoded.Image.pixel(0, 0);
            EXPECT_TRUE(qAlpha(pixel) == qAlpha(c.topLeft) &&
                        (qAlpha(pixel) == 0 || std::abs(qRed(pixel) - qRed(c.topLeft)) <= 2))
                << c.what << " " << std::hex << pixel;
        }
        EXPECT_EQ(QImageReader::allocationLimit(), qtLimit) << c.what;

        const TDecodedImage tooMany = DecodeImage(c.bytes, {demand.Pixels - 1, demand.Bytes});
        EXPECT_TRUE(tooMany.Image.isNull()) << c.what;
        EXPECT_EQ(tooMany.Error,
                  QStringLiteral("das Bild ist mit %1 × %2 Pixeln zu groß").arg(c.size.width()).arg(c.size.height()))
            << c.what;
        const TDecodedImage tooLarge = DecodeImage(c.bytes, {demand.Pixels, demand.Bytes - 1});
        EXPECT_TRUE(tooLarge.Image.isNull()) << c.what;
        EXPECT_TRUE(tooLarge.Error.startsWith(QStringLiteral("das Bild bräuchte zum Lesen "))) << c.what;
    }

    // the default limit: 640 MB
    const QByteArray progressive = Jpeg(0xC2, 12000, 12000, {0x11, 0x11, 0x11}, 1);
    EXPECT_EQ(DecodeImage(progressive).Error,
              QStringLiteral("das Bild bräuchte zum Lesen 1374 MB Arbeitsspeicher, erlaubt sind 640 MB"));
    // pixel data damaged behind sound headers
    QByteArray broken = FixtureBytes("picture.png");
    const qsizetype pixels = broken.indexOf("IDAT") + 4;
    for (qsizetype i = pixels; i < pixels + 20; ++i) broken[i] = char(~broken[i]);
    EXPECT_EQ(ImageDecodeDemand(broken).Refusal, QString());
    EXPECT_EQ(DecodeImage(broken).Error, QStringLiteral("die Bilddaten sind beschädigt"));
    EXPECT_EQ(ImageFormatOf(FixtureBytes("picture.png").left(8)), QByteArray("PNG"));
}

namespace {

// A Windows bitmap of the old (OS/2) header of 12 bytes, 24 bits a pixel.
QByteArray CoreBmp(int aWidth, int aHeight, const QByteArray &aRows) {
    return QByteArray("BM") + Le32(quint32(26 + aRows.size())) + Le32(0) + Le32(26) + Le32(12) + Le16(quint32(aWidth)) +
           Le16(quint32(aHeight)) + Le16(1) + Le16(24) + aRows;
}

// The bytes of aHeight rows of aWidth pixels at that depth, padded to words.
QByteArray Rows(int aWidth, int aHeight, int aBits) { return QByteArray((aWidth * aBits + 31) / 32 * 4 * aHeight, '\x11'); }

const QString kRowsBeyond =
    QStringLiteral("die Bilddaten sind beschädigt (die Bildzeilen reichen über das Ende der Daten hinaus)");

} // namespace

// A BMP whose rows are not all within its bytes is refused before Qt's reader
// sees it (which would leave the rows it cannot read as the heap held them);
// with every row there it decodes.
TEST(ImageDecode, BmpRowsBeyondTheBytesAreRefusedAtEveryDepth) {
    const QList<QRgb> grey2{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    QList<QRgb> grey16, grey256;
    for (int i = 0; i < 16; ++i) grey16 << qRgb(i * 16, i * 16, i * 16);
    for (int i = 0; i < 256; ++i) grey256 << qRgb(i, i, i);
    // the masks of 32 bits a pixel stand where a palette would
    const QList<QRgb> masks{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    struct Case {
        const char *what;
        std::function<QByteArray(const QByteArray &)> bmp; // of the rows given
        QByteArray rows;                                    // all of them
    };
    const Case cases[] = {
        {"24 bits, 64 x 64 (2 of 64 rows held)", [](const QByteArray &r) { return Bmp(64, 64, 24, 0, {}, r); },
         Rows(64, 64, 24)},
        {"1 bit", [&](const QByteArray &r) { return Bmp(33, 7, 1, 0, grey2, r); }, Rows(33, 7, 1)},
        {"4 bits", [&](const QByteArray &r) { return Bmp(9, 5, 4, 0, grey16, r); }, Rows(9, 5, 4)},
        {"8 bits", [&](const QByteArray &r) { return Bmp(7, 5, 8, 0, grey256, r); }, Rows(7, 5, 8)},
        {"16 bits", [](const QByteArray &r) { return Bmp(5, 3, 16, 0, {}, r); }, Rows(5, 3, 16)},
        {"32 bits from the top down", [](const QByteArray &r) { return Bmp(5, -3, 32, 0, {}, r); }, Rows(5, 3, 32)},
        {"32 bits in bit fields", [&](const QByteArray &r) { return Bmp(5, 3, 32, 3, masks, r); }, Rows(5, 3, 32)},
        {"old header of 12 bytes", [](const QByteArray &r) { return CoreBmp(5, 3, r); }, Rows(5, 3, 24)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray whole = c.bmp(c.rows);
        const TDecodedImage decoded = DecodeImage(whole);
        EXPECT_EQ(decoded.Error, QString());
        EXPECT_FALSE(decoded.Image.isNull());
        for (const qsizetype held : {c.rows.size() - 1, c.rows.size() / 32}) {
            const TDecodedImage shortOne = DecodeImage(c.bmp(c.rows.left(held)));
            EXPECT_TRUE(shortOne.Image.isNull()) << held;
            EXPECT_EQ(shortOne.Error, kRowsBeyond) << held;
            EXPECT_EQ(shortOne.Format, QByteArray("BMP"));
        }
    }
    // headers Qt would read otherwise than their size says
    QByteArray odd = Bmp(5, 3, 24, 0, {}, Rows(5, 3, 24));
    odd.replace(14, 4, Le32(52));
    EXPECT_EQ(DecodeImage(odd).Error, QStringLiteral("die Bilddaten sind beschädigt"));
    EXPECT_EQ(DecodeImage(Bmp(5, 3, 2, 0, {}, Rows(5, 3, 2))).Error, QStringLiteral("die Bilddaten sind beschädigt"));
}

// Run-length codes decode onto a transparent picture: what they skip (a jump,
// a line or the picture ended early, codes ending with the bytes) stays
// transparent, compared with a picture filled afresh.
TEST(ImageDecode, RunLengthBmpLeavesWhatItsCodesSkipTransparent) {
    const QList<QRgb> palette{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    struct Case {
        const char *what;
        int bits;
        QByteArray codes;
        std::array<const char *, 3> rows; // from the top: r, g, b a colour, . transparent
    };
    const Case cases[] = {
        {"every row", 8, QByteArray("\4\0\0\0\4\1\0\0\4\2\0\1", 12), {"bbbb", "gggg", "rrrr"}},
        {"the picture ending early", 8, QByteArray("\4\0\0\1", 4), {"....", "....", "rrrr"}},
        {"a line ending early", 8, QByteArray("\1\0\0\0\4\1\0\1", 8), {"....", "gggg", "r..."}},
        {"a jump", 8, QByteArray("\2\1\0\2\1\1\1\2\0\1", 10), {"....", "...b", "gg.."}},
        {"codes ending with the bytes", 8, QByteArray("\4\0\4", 3), {"....", "....", "rrrr"}},
        {"pixels as they are, padded", 8, QByteArray("\0\3\0\1\2\0\0\1", 8), {"....", "....", "rgb."}},
        {"a run beyond the row's end", 8, QByteArray("\11\2\0\0\2\1\0\1", 8), {"....", "gg..", "bbbb"}},
        {"4 bits, alternating", 4, QByteArray("\4\1\0\0\3\x22\0\1", 8), {"....", "bbb.", "rgrg"}},
        {"4 bits as they are", 4, QByteArray("\0\4\1\2\0\0\0\1", 8), {"....", "....", "rgrb"}},
    };
    const QHash<char, QRgb> colors{{'r', qRgb(255, 0, 0)}, {'g', qRgb(0, 255, 0)}, {'b', qRgb(0, 0, 255)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TDecodedImage decoded = DecodeImage(Bmp(4, 3, c.bits, c.bits == 8 ? 1 : 2, palette, c.codes));
        ASSERT_EQ(decoded.Error, QString());
        QImage expected(4, 3, QImage::Format_ARGB32);
        expected.fill(Qt::transparent);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                if (c.rows[y][x] != '.') expected.setPixel(x, y, colors.value(c.rows[y][x]));
        EXPECT_EQ(decoded.Image.convertToFormat(QImage::Format_ARGB32), expected);
    }
}

// Each scan of a JPEG walks over every block of its picture: one of more scans
// than a picture has is refused from its markers alone, the fewer the larger it is.
TEST(ImageDecode, JpegOfMoreScansThanAPictureHasIsRefused) {
    using picture_bytes::ManyScanJpeg;
    const TDecodedImage hundred = DecodeImage(ManyScanJpeg(64, 64, 100));
    EXPECT_EQ(hundred.Error, QString());
    EXPECT_EQ(hundred.Image.size(), QSize(64, 64));
    // a frame of 12000 x 12000 pixels with that many scans, the first of the least data it has
    const auto scans = [](int aCount) {
        QByteArray jpeg = Jpeg(0xC2, 12000, 12000, {0x11}, 1, 1500 * 1500 / 8);
        const QByteArray scan = jpeg.mid(jpeg.indexOf("\xFF\xDA"), 10);
        for (int i = 1; i < aCount; ++i) jpeg.insert(jpeg.size() - 2, scan);
        return jpeg;
    };
    struct Case {
        const char *what;
        QByteArray bytes;
        int scans, allowed;
    };
    const Case cases[] = {
        {"64 x 64, 101 scans", ManyScanJpeg(64, 64, 101), 101, 100},
        {"4000 x 4000, 20000 scans", ManyScanJpeg(4000, 4000, 20000), 20000, 100},
        {"12000 x 12000, 18 scans", scans(18), 18, 17},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString why = QStringLiteral("das JPEG hat %1 Scans, gelesen werden bei seiner Größe höchstens %2")
                                .arg(c.scans)
                                .arg(c.allowed);
        EXPECT_EQ(ImageDecodeDemand(c.bytes).Refusal, why);
        const TDecodedImage decoded = DecodeImage(c.bytes);
        EXPECT_TRUE(decoded.Image.isNull());
        EXPECT_EQ(decoded.Error, why);
    }
    EXPECT_EQ(ImageDecodeDemand(scans(17)).Refusal, QString());
}

// A JPEG needs entropy-coded data for its blocks (those of every component,
// partial ones included): with Huffman codes a bit a block, arithmetic-coded
// a byte for 32 blocks beyond the first 2^18. Less is refused.
TEST(ImageDecode, JpegOfLessDataThanItsBlocksNeedIsRefused) {
    struct Case {
        const char *what;
        uchar frame;
        quint32 width, height;
        QList<int> factors;
        qsizetype least;
    };
    const Case cases[] = {
        // 126 x 125 blocks
        {"grey, partial blocks", 0xC0, 1001, 999, {0x11}, 1969},
        {"grey, progressive", 0xC2, 1001, 999, {0x11}, 1969},
        {"grey, extended sequential", 0xC1, 640, 480, {0x11}, 600},
        {"grey, lossless", 0xC3, 64, 64, {0x11}, 8},
        // luma 126 x 125, chroma 63 x 63 blocks each
        {"4:2:0, partial blocks", 0xC0, 1001, 999, {0x22, 0x11, 0x11}, 2961},
        // luma 125 x 125, chroma 63 x 125 each
        {"4:2:2, progressive", 0xC2, 1000, 1000, {0x21, 0x11, 0x11}, 3922},
        {"4:4:4", 0xC0, 1000, 1000, {0x11, 0x11, 0x11}, 5860},
        // 512 x 514 blocks, 1024 beyond the free ones
        {"arithmetic grey", 0xC9, 4096, 4112, {0x11}, 32},
        // 375000 blocks
        {"arithmetic 4:2:0, progressive", 0xCA, 4000, 4000, {0x22, 0x11, 0x11}, 3527},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString why =
            c.frame >= 0xC9 ? QStringLiteral("die JPEG-Daten sind arithmetisch codiert und mit %1 Byte zu knapp für %2 × "
                                             "%3 Pixel, gelesen werden bei dieser Größe ab %4 Byte")
                                  .arg(c.least - 1)
                                  .arg(c.width)
                                  .arg(c.height)
                                  .arg(c.least)
                            : QStringLiteral("die Bilddaten sind beschädigt (die JPEG-Daten reichen nicht für %1 × %2 Pixel)")
                                  .arg(c.width)
                                  .arg(c.height);
        EXPECT_EQ(ImageDecodeDemand(Jpeg(c.frame, c.width, c.height, c.factors, 1, c.least)).Refusal, QString());
        const QByteArray cut = Jpeg(c.frame, c.width, c.height, c.factors, 1, c.least - 1);
        EXPECT_EQ(ImageDecodeDemand(cut).Refusal, why);
        const TDecodedImage decoded = DecodeImage(cut);
        EXPECT_TRUE(decoded.Image.isNull());
        EXPECT_EQ(decoded.Error, why);
    }
    // blocks free of data
    EXPECT_EQ(ImageDecodeDemand(Jpeg(0xC9, 4096, 4096, {0x11}, 1)).Refusal, QString());
}

// The data counted is what follows the scan headers up to the next marker:
// restart markers and stuffed bytes among it, not segments between the scans
// nor bytes after the end. A grey frame of 1001 x 999 pixels needs 1969 bytes.
TEST(ImageDecode, JpegDataIsCountedAfterEveryScanHeaderUpToTheNextMarker) {
    const QByteArray whole = Jpeg(0xC2, 1001, 999, {0x11}, 1, 1969);
    const qsizetype data = whole.indexOf("\xFF\xDA") + 10, end = whole.size() - 2;
    const QByteArray scan = whole.mid(data - 10, 10);
    const QByteArray comment = QByteArray("\xFF\xFE", 2) + Be16(102) + QByteArray(100, 'x');
    const auto withData = [&](const QByteArray &aData) { return whole.left(data) + aData + "\xFF\xD9"; };
    struct Case {
        const char *what;
        QByteArray bytes;
        bool read;
    };
    const Case cases[] = {
        {"data over two scans", withData(QByteArray(1000, 'a') + scan + QByteArray(969, 'b')), true},
        {"one byte short over two scans", withData(QByteArray(1000, 'a') + scan + QByteArray(968, 'b')), false},
        {"restart markers among the data",
         withData(QByteArray(965, 'a') + "\xFF\xD0" + QByteArray(500, 'b') + "\xFF\xD1" + QByteArray(500, 'c')), true},
        {"stuffed bytes among the data", withData(QByteArray(1967, 'a') + QByteArray("\xFF\x00", 2)), true},
        {"a comment between the scans",
         withData(QByteArray(1000, 'a') + comment + scan + QByteArray(968, 'b')), false},
        {"bytes after the end", whole.left(end - 1) + "\xFF\xD9" + QByteArray(1000, 'a'), false},
        {"no end", whole.left(end), true},
        {"a second start", whole.left(data + 1000) + "\xFF\xD8" + whole.mid(data + 1000), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ImageDecodeDemand(c.bytes).Refusal.isEmpty(), c.read);
    }
}

// Real JPEGs are read, blank or not, at every quality and size: Qt's (grey and
// 4:2:0, sequential, progressive, with optimized tables) and libjpeg's
// (4:4:4 and 4:2:2, arithmetic-coded). The least data a real picture has is a
// blank one's with optimized tables: two bits a block.
TEST(ImageDecode, RealJpegsOfEveryLayoutAreRead) {
    struct Writer {
        const char *what;
        bool grey;
        std::function<QByteArray(const QImage &, int)> write; // of the picture at the quality
    };
    const auto qt = [](bool aProgressive, bool aOptimized) {
        return [=](const QImage &aImage, int aQuality) { return picture_bytes::Encoded(aImage, "jpeg", aProgressive, aQuality, aOptimized); };
    };
    const auto libjpeg = [](LibjpegWrite aHow) {
        return [=](const QImage &aImage, int aQuality) {
            LibjpegWrite how = aHow;
            how.Quality = aQuality;
            return LibjpegWritten(aImage, how);
        };
    };
    const Writer writers[] = {
        {"Qt, grey", true, qt(false, false)},
        {"Qt, grey, progressive", true, qt(true, false)},
        {"Qt, grey, optimized", true, qt(false, true)},
        {"Qt, 4:2:0", false, qt(false, false)},
        {"Qt, 4:2:0, progressive", false, qt(true, false)},
        {"Qt, 4:2:0, optimized", false, qt(false, true)},
        {"libjpeg, 4:4:4, optimized", false, libjpeg({.Optimized = true, .LumaH = 1, .LumaV = 1})},
        {"libjpeg, 4:4:4, progressive", false, libjpeg({.Progressive = true, .LumaH = 1, .LumaV = 1})},
        {"libjpeg, 4:2:2, optimized", false, libjpeg({.Optimized = true, .LumaH = 2, .LumaV = 1})},
        {"libjpeg, grey, arithmetic", true, libjpeg({.Arithmetic = true})},
        {"libjpeg, 4:2:0, arithmetic, progressive", false, libjpeg({.Progressive = true, .Arithmetic = true})},
    };
    const QSize sizes[] = {{1, 1}, {9, 17}, {333, 251}, {640, 480}};
    for (const QSize size : sizes) {
        for (const bool grey : {true, false}) {
            QImage white(size, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
            white.fill(Qt::white);
            const QImage noise = picture_bytes::NoisePicture(size.width(), size.height(), grey);
            for (const Writer &w : writers) {
                if (w.grey != grey) continue;
                for (const auto &[content, picture] : {std::pair{"white", white}, std::pair{"noise", noise}}) {
                    for (const int quality : {1, 100}) {
                        SCOPED_TRACE(testing::Message() << w.what << ", " << content << ", quality " << quality << ", "
                                                        << size.width() << " x " << size.height());
                        const QByteArray bytes = w.write(picture, quality);
                        const TDecodedImage decoded = DecodeImage(bytes);
                        EXPECT_EQ(decoded.Error, QString());
                        EXPECT_EQ(decoded.Image.size(), size);
                    }
                }
            }
        }
    }
}

// An arithmetic-coded picture may be blank in next to no data: one beyond the
// free blocks is refused, one of the same size of real content read.
TEST(ImageDecode, BlankArithmeticCodedJpegBeyondTheFreeBlocksIsRefused) {
    const LibjpegWrite arithmetic{.Arithmetic = true, .LumaH = 1, .LumaV = 1};
    // 3 x 300 x 300 blocks, 7856 beyond the free ones
    QImage blank(2400, 2400, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const QByteArray blankJpeg = LibjpegWritten(blank, arithmetic);
    ASSERT_LT(blankJpeg.size(), 1000);
    const QRegularExpression why(QStringLiteral("^die JPEG-Daten sind arithmetisch codiert und mit \\d+ Byte zu knapp "
                                                "für 2400 × 2400 Pixel, gelesen werden bei dieser Größe ab 246 Byte$"));
    const TDecodedImage refused = DecodeImage(blankJpeg);
    EXPECT_TRUE(refused.Image.isNull());
    EXPECT_TRUE(why.match(refused.Error).hasMatch()) << refused.Error.toStdString();
    EXPECT_EQ(ImageDecodeDemand(LibjpegWritten(picture_bytes::NoisePicture(2400, 2400, false), arithmetic)).Refusal,
              QString());
    // a blank grey picture of the free blocks (512 x 512)
    QImage greyBlank(4096, 4096, QImage::Format_Grayscale8);
    greyBlank.fill(Qt::white);
    EXPECT_EQ(ImageDecodeDemand(LibjpegWritten(greyBlank, arithmetic)).Refusal, QString());
}

// A JPEG of 14 KB claiming 12000 x 12000 pixels, as if cut short, is refused
// as damaged before anything is decoded; the JPEG it was made of is read.
TEST(ImageDecode, JpegCutShortIsRefusedAsDamaged) {
    using namespace picture_bytes;
    for (const auto &[what, jpeg] : {std::pair{"4:2:0, sequential", NoiseJpeg(280, false, false)},
                                     std::pair{"grey, progressive", NoiseJpeg(220, true, true)}}) {
        SCOPED_TRACE(what);
        EXPECT_GT(jpeg.size(), 13 * 1024);
        EXPECT_LT(jpeg.size(), 15 * 1024);
        EXPECT_EQ(DecodeImage(jpeg).Error, QString());
        const TDecodedImage claiming = DecodeImage(JpegClaiming(jpeg, 12000, 12000), {150'000'000});
        EXPECT_TRUE(claiming.Image.isNull());
        EXPECT_EQ(claiming.Error,
                  QStringLiteral("die Bilddaten sind beschädigt (die JPEG-Daten reichen nicht für 12000 × 12000 Pixel)"));
    }
}

// TIFF goes through the same bounds: its first directory is read here, every
// strip must lie within the bytes, the compression be one decoded in bounded
// time; the memory is the picture's and one strip's.
TEST(ImageDecode, TiffIsReadWithinTheSameBounds) {
    using picture_bytes::Tiff;
    using picture_bytes::TiffFile;
    QImage source(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) source.setPixel(x, y, qRgb(x * 6, y * 12, 90));
    for (const int rowsPerStrip : {20, 7}) {
        SCOPED_TRACE(rowsPerStrip);
        const QByteArray tiff = Tiff(source, rowsPerStrip);
        const TImageDemand demand = ImageDecodeDemand(tiff);
        EXPECT_EQ(demand.Refusal, QString());
        EXPECT_EQ(demand.Format, QByteArray("TIFF"));
        EXPECT_EQ(demand.Size, QSize(40, 20));
        // the picture, a strip decoded and one read whole
        EXPECT_EQ(demand.Bytes, 40 * 20 * 4 + 2 * rowsPerStrip * 40 * 3);
        const TDecodedImage decoded = DecodeImage(tiff);
        EXPECT_EQ(decoded.Error, QString());
        EXPECT_EQ(decoded.Image.convertToFormat(QImage::Format_RGB32), source);
    }
    const QByteArray valid = Tiff(source, 20);
    QByteArray beyond = valid;
    beyond.chop(beyond.size() - (8 + 40 * 20 * 3 - 1)); // the strip's last byte gone, the directory after it too
    // the strip's bytes claimed beyond those of the file (directory included)
    QByteArray stripBeyond = TiffFile({{256, 4, {40}}, {257, 4, {20}}, {258, 3, {8, 8, 8}}, {259, 3, {1}},
                                       {262, 3, {2}}, {273, 4, {8}}, {277, 3, {3}}, {278, 4, {20}}, {279, 4, {2400}}},
                                      valid.mid(8, 2400));
    stripBeyond.replace(stripBeyond.indexOf(Le16(279) + Le16(4) + Le32(1)) + 8, 4, Le32(quint32(stripBeyond.size())));
    const auto withCompression = [&](quint32 aCompression) {
        return TiffFile({{256, 4, {40}}, {257, 4, {20}}, {258, 3, {8, 8, 8}}, {259, 3, {aCompression}},
                         {262, 3, {2}}, {273, 4, {8}}, {277, 3, {3}}, {278, 4, {20}}, {279, 4, {2400}}},
                        valid.mid(8, 2400));
    };
    QByteArray big = valid;
    big.replace(4, 4, Le32(0)); // a directory at the header
    QByteArray bigTiff = valid;
    bigTiff[2] = 43;
    const QByteArray huge = TiffFile({{256, 4, {100000}}, {257, 4, {100000}}, {258, 3, {8}}, {259, 3, {5}},
                                      {262, 3, {1}}, {273, 4, {8}}, {278, 4, {1}}, {279, 4, {2}}},
                                     QByteArray(2, '\0'));
    QByteArray jpegStrip = picture_bytes::ManyScanJpeg(16, 16, 101);
    const QByteArray scans = TiffFile({{256, 4, {16}}, {257, 4, {16}}, {258, 3, {8}}, {259, 3, {7}}, {262, 3, {1}},
                                       {273, 4, {8}}, {278, 4, {16}}, {279, 4, {quint32(jpegStrip.size())}}},
                                      jpegStrip);
    const QString damaged = QStringLiteral("die Bilddaten sind beschädigt");
    struct Case {
        const char *what;
        QByteArray bytes;
        QString error;
    };
    const Case cases[] = {
        {"directory beyond the end", beyond, damaged},
        {"strip beyond the end", stripBeyond,
         damaged + QStringLiteral(" (ein TIFF-Streifen reicht über das Ende der Daten hinaus)")},
        {"old JPEG compression", withCompression(6), QStringLiteral("die TIFF-Komprimierung 6 wird nicht gelesen")},
        {"BigTIFF", bigTiff, QStringLiteral("das Bild ist ein BigTIFF, das nicht gelesen wird")},
        {"100000 x 100000 claimed", huge, QStringLiteral("das Bild ist mit 100000 × 100000 Pixeln zu groß")},
        {"JPEG strip of 101 scans", scans,
         QStringLiteral("das JPEG hat 101 Scans, gelesen werden bei seiner Größe höchstens 100")},
        {"directory at the header", big, damaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExpectTiffRefused(c.bytes, c.error);
    }
    EXPECT_EQ(DecodeImage(withCompression(1)).Error, QString());
}

// The JPEG strips of a TIFF (libtiff decodes them through libjpeg) need the
// data of their blocks together; strips sharing their bytes count them once,
// as no more bytes count than the file has. Strips that overlap otherwise are
// refused before they are read again and again.
TEST(ImageDecode, TiffJpegStripsNeedTheDataOfTheirBlocks) {
    using picture_bytes::TiffFile;
    // a grey TIFF of the picture's size, of strips of that many rows at the offsets into the data
    const auto jpegTiff = [](quint32 aWidth, quint32 aHeight, quint32 aRows, const QList<quint32> &aOffsets,
                             const QList<quint32> &aCounts, const QByteArray &aData) {
        return TiffFile({{256, 4, {aWidth}}, {257, 4, {aHeight}}, {258, 3, {8}}, {259, 3, {7}}, {262, 3, {1}},
                         {273, 4, aOffsets}, {277, 3, {1}}, {278, 4, {aRows}}, {279, 4, aCounts}},
                        aData);
    };
    QImage dark(64, 16, QImage::Format_Grayscale8), light(64, 16, QImage::Format_Grayscale8);
    dark.fill(qRgb(60, 60, 60));
    light.fill(qRgb(200, 200, 200));
    const QByteArray top = picture_bytes::Encoded(dark, "jpeg"), bottom = picture_bytes::Encoded(light, "jpeg");
    const TDecodedImage two = DecodeImage(jpegTiff(64, 32, 16, {8, quint32(8 + top.size())},
                                                   {quint32(top.size()), quint32(bottom.size())}, top + bottom));
    EXPECT_EQ(two.Error, QString());
    ASSERT_EQ(two.Image.size(), QSize(64, 32));
    EXPECT_NEAR(qGray(two.Image.pixel(5, 5)), 60, 2);
    EXPECT_NEAR(qGray(two.Image.pixel(5, 20)), 200, 2);

    // 1500 strips of 12000 x 8 white pixels, each about 1.4 KB
    QImage white(12000, 8, QImage::Format_Grayscale8);
    white.fill(Qt::white);
    const QByteArray strip = picture_bytes::Encoded(white, "jpeg");
    const QList<quint32> counts(1500, quint32(strip.size()));
    QList<quint32> own;
    for (quint32 i = 0; i < 1500; ++i) own << 8 + i * quint32(strip.size());
    EXPECT_EQ(ImageDecodeDemand(jpegTiff(12000, 12000, 8, own, counts, strip.repeated(1500))).Refusal, QString());
    const QByteArray shared = jpegTiff(12000, 12000, 8, QList<quint32>(1500, 8), counts, strip);
    // three strips a byte apart: of three times the strip's bytes
    const quint32 three = quint32(strip.size());
    const QByteArray overlapping = jpegTiff(12000, 24, 8, {8, 9, 10}, {three, three, three}, strip + "\0\0");

    const QByteArray cut = picture_bytes::JpegClaiming(picture_bytes::NoiseJpeg(220, true, true), 8000, 8000);
    const QByteArray arithmetic = Jpeg(0xC9, 4096, 4112, {0x11}, 1, 31);
    const QString tooLittle =
        QStringLiteral("die Bilddaten sind beschädigt (die JPEG-Daten der TIFF-Streifen reichen nicht für %1 × %2 Pixel)");
    struct Case {
        const char *what;
        QByteArray bytes;
        QString error;
    };
    const Case cases[] = {
        {"a strip of 14 KB claiming 8000 x 8000", jpegTiff(8000, 8000, 8000, {8}, {quint32(cut.size())}, cut),
         tooLittle.arg(8000).arg(8000)},
        {"1500 strips sharing their bytes", shared, tooLittle.arg(12000).arg(12000)},
        {"strips overlapping", overlapping,
         QStringLiteral("die Bilddaten sind beschädigt (JPEG-Streifen des TIFF überschneiden sich)")},
        {"an arithmetic-coded strip", jpegTiff(4096, 4112, 4112, {8}, {quint32(arithmetic.size())}, arithmetic),
         QStringLiteral("die JPEG-Daten der TIFF-Streifen sind arithmetisch codiert und mit 31 Byte zu knapp für 4096 × "
                        "4112 Pixel, gelesen werden bei dieser Größe ab 32 Byte")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExpectTiffRefused(c.bytes, c.error);
    }
}

// Decodes against one budget spend from it what their headers claim, those
// that fail too; one claiming more than is left is refused unread.
TEST(ImageDecode, DecodesSharingABudgetRefuseWhatExceedsItsRest) {
    const QByteArray png = FixtureBytes("picture.png"); // 40 x 20: 3200 bytes
    QByteArray broken = png;
    const qsizetype pixels = broken.indexOf("IDAT") + 4;
    for (qsizetype i = pixels; i < pixels + 20; ++i) broken[i] = char(~broken[i]);
    TImageDecodeBudget budget(3 * 3200 + 100);
    const TImageDecodeLimit limit{.Budget = &budget};
    EXPECT_FALSE(DecodeImage(png, limit).Image.isNull());
    EXPECT_TRUE(DecodeImage(broken, limit).Image.isNull());
    EXPECT_FALSE(DecodeImage(png, limit).Image.isNull());
    EXPECT_EQ(budget.Left(), 100);
    const TDecodedImage refused = DecodeImage(png, limit);
    EXPECT_TRUE(refused.Image.isNull());
    EXPECT_EQ(refused.Error, QStringLiteral("das Bild bräuchte zum Lesen 1 MB Arbeitsspeicher; von den 0 MB für alle "
                                            "zusammen geladenen Bilder sind nur noch 0 MB frei"));
    EXPECT_EQ(budget.Left(), 100);
}

// ---- TIFF layouts, field types and what the decode really holds

namespace {

using picture_bytes::TiffLayout;

// The TIFF of 37 x 5 pixels, and the bytes of one of each other format a
// reader takes in some layout, each named.
std::vector<std::pair<QString, QByteArray>> FillCases() {
    std::vector<std::pair<QString, QByteArray>> cases;
    const auto tiff = [&](const TiffLayout &l) {
        cases.emplace_back(QStringLiteral("TIFF photometric %1, %2 x %3 bits%4%5")
                               .arg(l.Photometric)
                               .arg(l.Samples)
                               .arg(l.Bits)
                               .arg(l.Float ? QStringLiteral(" float") : QString(),
                                    l.Separate ? QStringLiteral(", separate planes") : QString()),
                           picture_bytes::LayoutTiff(l, 37, 5));
    };
    for (const int photometric : {1, 2})
        for (int samples = photometric == 2 ? 3 : 1; samples <= 5; ++samples)
            for (const int bits : {8, 16, 32})
                for (const bool isFloat : {false, true})
                    for (const bool separate : {false, true})
                        if (!isFloat || bits > 8) tiff({photometric, samples, bits, isFloat, separate});
    for (const int bits : {1, 2, 4}) tiff({1, 1, bits});
    for (const int bits : {4, 8}) tiff({3, 1, bits});
    tiff({0, 1, 8});
    for (const bool separate : {false, true}) tiff({5, 4, 8, false, separate});

    using picture_bytes::Encoded;
    const QImage noise = picture_bytes::NoisePicture(37, 5, false);
    QImage alpha = noise.convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < 37; ++x) alpha.setPixel(x, 2, qRgba(x * 7, 10, 200, x * 6));
    const QList<QRgb> palette{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)};
    cases.insert(cases.end(),
                 {{QStringLiteral("PNG in colour with alpha"), Encoded(alpha, "png")},
                  {QStringLiteral("PNG grey of 16 bits"), Encoded(noise.convertToFormat(QImage::Format_Grayscale16), "png")},
                  {QStringLiteral("PNG of a palette"), Encoded(noise.convertToFormat(QImage::Format_Indexed8), "png")},
                  {QStringLiteral("JPEG"), Encoded(noise, "jpeg")},
                  {QStringLiteral("JPEG grey, progressive"), Encoded(noise.convertToFormat(QImage::Format_Grayscale8), "jpeg", true)},
                  {QStringLiteral("BMP of 24 bits"), Encoded(noise, "bmp")},
                  {QStringLiteral("BMP of 1 bit"), Bmp(37, 5, 1, 0, palette.mid(0, 2), QByteArray(8 * 5, '\x5A'))},
                  {QStringLiteral("BMP of 4 bits, run-length"), Bmp(6, 3, 4, 2, palette, QByteArray("\4\1\0\0\3\x22\0\1", 8))},
                  {QStringLiteral("GIF"), QByteArray("GIF89a\x03\x00\x02\x00\x80\x00\x00\xFF\x00\x00\x00\x00\xFF"
                                                     "\x2C\x00\x00\x00\x00\x03\x00\x02\x00\x00\x02\x03\x44\x34\x05\x00\x3B",
                                                     36)},
                  {QStringLiteral("GIF whose picture covers part of its screen"),
                   QByteArray("GIF89a\x08\x00\x04\x00\x80\x00\x00\xFF\x00\x00\x00\x00\xFF"
                              "\x2C\x02\x00\x01\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                              35)},
                  {QStringLiteral("ICO"), Encoded(alpha.scaled(16, 16), "ico")}});
    return cases;
}

// A decode as bytes that differ exactly where its pixels (or its refusal) do:
// the format and size, then the bytes each row's pixels take (the bits of
// the last byte of a row of 1 bit a pixel beyond it cleared), the colour table.
QByteArray FillRecord(const TDecodedImage &aDecoded) {
    const QImage &image = aDecoded.Image;
    if (image.isNull()) return "refused: " + aDecoded.Error.toUtf8();
    QByteArray record = aDecoded.Format + ' ' + QByteArray::number(int(image.format())) + ' ' +
                        QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()) + '\n';
    const qsizetype bits = qsizetype(image.width()) * image.depth();
    for (int y = 0; y < image.height(); ++y) {
        QByteArray row(reinterpret_cast<const char *>(image.constScanLine(y)), (bits + 7) / 8);
        if (const int used = int(bits % 8))
            row.back() = char(row.back() & (image.format() == QImage::Format_MonoLSB ? (1 << used) - 1 : 0xFF00 >> used));
        record += row;
    }
    for (const QRgb color : image.colorTable()) record += QByteArray::number(color, 16) + ' ';
    return record;
}

constexpr char kFillOut[] = "VSK_FILL_DECODE_OUT";
constexpr char kDecodeFile[] = "VSK_DECODE_FILE";
constexpr char kDecodeScaled[] = "VSK_DECODE_SCALED";

} // namespace

// Runs in a child process of the test below: decodes each case and writes
// what it gave into the file named in the environment.
TEST(ImageDecodeChild, DISABLED_DecodeTheFillCases) {
    const char *out = std::getenv(kFillOut);
    ASSERT_TRUE(out);
    QFile file(QString::fromLocal8Bit(out));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream stream(&file);
    for (const auto &[name, bytes] : FillCases()) stream << name << FillRecord(DecodeImage(bytes));
}

// Every picture of a format and layout the reader accepts is read whole: each
// is decoded in two child processes whose new memory the address sanitizer
// fills with two different bytes, and every pixel comes out the same. A
// layout read in part (the first of separate planes) would show the fill. The
// fills stay apart once a picture is brought down to 8 bits a value: as
// floats 0.0002 and 0.75, as half floats 0.65 and 1.8, as 16-bit values 0x39
// and 0x3F in their high byte.
TEST(ImageDecode, EveryPictureReadIsReadWhole) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kSanitized = true;
#elif defined(__has_feature)
    constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
    constexpr bool kSanitized = false;
#endif
    if (!kSanitized) GTEST_SKIP() << "the fill of new memory needs the address sanitizer";
    const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    QList<QMap<QString, QByteArray>> runs;
    for (const char *fill : {"57", "63"}) { // 0x39, 0x3F
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("decoded"));
        RunChildTest(QStringLiteral("ImageDecodeChild.DISABLED_DecodeTheFillCases"),
                     {{QString::fromLatin1(kFillOut), out},
                      {QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral(":malloc_fill_byte=") +
                                                           QLatin1String(fill) +
                                                           QStringLiteral(":max_malloc_fill_size=1073741824")}});
        QFile file(out);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QDataStream stream(&file);
        QMap<QString, QByteArray> decoded;
        while (!stream.atEnd()) {
            QString name;
            QByteArray record;
            stream >> name >> record;
            decoded.insert(name, record);
        }
        runs << decoded;
    }
    const auto cases = FillCases();
    ASSERT_EQ(runs[0].size(), qsizetype(cases.size()));
    ASSERT_EQ(runs[1].size(), qsizetype(cases.size()));
    int read = 0;
    for (const auto &[name, bytes] : cases) {
        EXPECT_EQ(runs[0].value(name), runs[1].value(name)) << name.toStdString();
        read += !runs[0].value(name).startsWith("refused: ");
    }
    // 40 of the TIFFs are read, and the others
    EXPECT_EQ(read, 40 + 11);
}

// Layouts that Qt's reader would read in part, or not at all, are refused
// before it sees them, named: separate planes of more than 8 bits a value,
// floating-point values other than grey of one value or RGB of 3 or 4 values,
// values of 32 bits,
// more values of 16 bits than a pixel of Qt holds, colour models of more
// colours than values.
TEST(ImageDecode, TiffLayoutsNotReadWholeAreRefusedByName) {
    struct Case {
        TiffLayout layout;
        QString why;
    };
    const Case cases[] = {
        {{1, 2, 32, true},
         QStringLiteral("ein TIFF aus Graustufen mit 2 Werten je Pixel zu 32 Bit (Gleitkomma) wird nicht gelesen")},
        {{2, 3, 16, false, true},
         QStringLiteral("ein TIFF aus RGB mit 3 Werten je Pixel zu 16 Bit in getrennten Ebenen wird nicht gelesen")},
        {{2, 4, 32, true, true},
         QStringLiteral("ein TIFF aus RGB mit 4 Werten je Pixel zu 32 Bit (Gleitkomma) in getrennten Ebenen wird nicht "
                        "gelesen")},
        {{1, 2, 16, false, true},
         QStringLiteral("ein TIFF aus Graustufen mit 2 Werten je Pixel zu 16 Bit in getrennten Ebenen wird nicht gelesen")},
        {{2, 3, 32}, QStringLiteral("ein TIFF aus RGB mit 3 Werten je Pixel zu 32 Bit wird nicht gelesen")},
        {{2, 5, 16}, QStringLiteral("ein TIFF aus RGB mit 5 Werten je Pixel zu 16 Bit wird nicht gelesen")},
        {{2, 5, 32, true}, QStringLiteral("ein TIFF aus RGB mit 5 Werten je Pixel zu 32 Bit (Gleitkomma) wird nicht gelesen")},
        {{5, 3, 8}, QStringLiteral("ein TIFF aus CMYK mit 3 Werten je Pixel zu 8 Bit wird nicht gelesen")},
        {{4, 1, 1}, QStringLiteral("ein TIFF aus dem Farbmodell 4 mit 1 Wert je Pixel zu 1 Bit wird nicht gelesen")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why.toStdString());
        const QByteArray bytes = picture_bytes::LayoutTiff(c.layout, 37, 5);
        EXPECT_EQ(ImageDecodeDemand(bytes).Refusal, c.why);
        ExpectTiffRefused(bytes, c.why);
    }
    // the same in separate planes of 8 bits, or with 16 bits together, is
    // read, and so is grey of one floating-point value a pixel
    for (const TiffLayout layout : {TiffLayout{2, 3, 8, false, true}, TiffLayout{2, 4, 16}, TiffLayout{2, 3, 32, true},
                                    TiffLayout{1, 2, 16}, TiffLayout{5, 4, 8, false, true}, TiffLayout{1, 1, 32, true},
                                    TiffLayout{1, 1, 16, true}}) {
        const TDecodedImage decoded = DecodeImage(picture_bytes::LayoutTiff(layout, 37, 5));
        EXPECT_EQ(decoded.Error, QString()) << layout.Photometric << " " << layout.Samples << " " << layout.Bits;
        EXPECT_EQ(decoded.Image.size(), QSize(37, 5));
    }
}

namespace {

// How libtiff writes a TIFF of grey values: bits a value (floats of 16 or 32
// bits, or 8-bit integers), strips of 4 rows or tiles of 16 x 16 pixels, the
// compression, the predictor, the byte order, the colour model (1 black is
// zero, 0 white is zero) and the orientation.
struct LibtiffGrey {
    int Bits = 32;
    bool Tiled = false;
    int Compression = COMPRESSION_NONE;
    int Predictor = PREDICTOR_NONE;
    bool BigEndian = false;
    int Photometric = PHOTOMETRIC_MINISBLACK;
    int Orientation = ORIENTATION_TOPLEFT;
};

// The values (aWidth a row) as libtiff writes them in the layout.
QByteArray LibtiffGreyTiff(const LibtiffGrey &aLayout, int aWidth, int aHeight, const std::vector<float> &aValues) {
    const LibtiffGrey &l = aLayout;
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("grau.tif")));
    TIFF *tiff = TIFFOpen(path.constData(), l.BigEndian ? "wb" : "wl");
    EXPECT_TRUE(tiff);
    if (!tiff) return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(aWidth));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(aHeight));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(l.Bits));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, uint16_t(l.Bits == 8 ? SAMPLEFORMAT_UINT : SAMPLEFORMAT_IEEEFP));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(l.Photometric));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, uint16_t(l.Compression));
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, uint16_t(l.Orientation));
    if (l.Predictor != PREDICTOR_NONE) TIFFSetField(tiff, TIFFTAG_PREDICTOR, uint16_t(l.Predictor));
    const int valueBytes = l.Bits / 8;
    // the value at (x, y), 0 outside the picture
    const auto value = [&](int x, int y, uchar *aTo) {
        const float v = x < aWidth && y < aHeight ? aValues[size_t(y * aWidth + x)] : 0.0f;
        if (l.Bits == 32) std::memcpy(aTo, &v, 4);
        if (l.Bits == 16) {
            const qfloat16 half(v);
            std::memcpy(aTo, &half, 2);
        }
        if (l.Bits == 8) *aTo = uchar(v);
    };
    if (l.Tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, uint32_t(16));
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, uint32_t(16));
        std::vector<uchar> tile(size_t(16 * 16 * valueBytes));
        for (int top = 0; top < aHeight; top += 16)
            for (int left = 0; left < aWidth; left += 16) {
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x) value(left + x, top + y, &tile[size_t((y * 16 + x) * valueBytes)]);
                EXPECT_GE(TIFFWriteTile(tiff, tile.data(), uint32_t(left), uint32_t(top), 0, 0), 0);
            }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(4));
        std::vector<uchar> row(size_t(aWidth * valueBytes));
        for (int y = 0; y < aHeight; ++y) {
            for (int x = 0; x < aWidth; ++x) value(x, y, &row[size_t(x * valueBytes)]);
            EXPECT_EQ(TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0), 1);
        }
    }
    TIFFClose(tiff);
    QFile file(QFile::decodeName(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

// A TIFF of grey floating-point values, which Qt's reader does not read, is
// read here at a byte a pixel: as libtiff writes it in 16 and 32 bits, in
// strips and tiles (the last ones partly outside the picture), uncompressed,
// LZW, Deflate and PackBits, with the floating-point predictor, in either
// byte order (libtiff 4.5 writes the predictor of big-endian floats wrongly:
// not written so here), with white as zero too; values below 0 and beyond 1 are
// clamped, NaN is black. Its orientation turns it as Qt turns one it reads.
TEST(ImageDecode, GreyFloatTiffsAreRead) {
    constexpr int kWidth = 37, kHeight = 21;
    std::vector<float> values;
    for (int i = 0; i < kWidth * kHeight; ++i) values.push_back(-0.2f + 1.4f * float(i) / (kWidth * kHeight - 1));
    values[5] = std::nanf("");
    values[kWidth * kHeight - 3] = 1e30f;
    const struct {
        const char *what;
        LibtiffGrey layout;
    } cases[] = {
        {"32 bits in strips", {}},
        {"32 bits, LZW, predictor", {32, false, COMPRESSION_LZW, PREDICTOR_FLOATINGPOINT}},
        {"32 bits, LZW, big-endian", {32, false, COMPRESSION_LZW, PREDICTOR_NONE, true}},
        {"32 bits in tiles, Deflate, predictor, white is zero",
         {32, true, COMPRESSION_ADOBE_DEFLATE, PREDICTOR_FLOATINGPOINT, false, PHOTOMETRIC_MINISWHITE}},
        {"32 bits, PackBits", {32, false, COMPRESSION_PACKBITS}},
        {"16 bits, Deflate, predictor", {16, false, COMPRESSION_ADOBE_DEFLATE, PREDICTOR_FLOATINGPOINT}},
        {"16 bits in tiles, Deflate, big-endian", {16, true, COMPRESSION_ADOBE_DEFLATE, PREDICTOR_NONE, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray tiff = LibtiffGreyTiff(c.layout, kWidth, kHeight, values);
        QImage expected(kWidth, kHeight, QImage::Format_Grayscale8);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                float v = values[size_t(y * kWidth + x)];
                if (c.layout.Bits == 16) v = float(qfloat16(v));
                if (c.layout.Photometric == PHOTOMETRIC_MINISWHITE) v = 1 - v;
                expected.scanLine(y)[x] = uchar(std::isnan(v) ? 0 : std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255));
            }
        const TDecodedImage decoded = DecodeImage(tiff);
        EXPECT_EQ(decoded.Error, QString());
        EXPECT_EQ(decoded.Format, QByteArray("TIFF"));
        EXPECT_EQ(decoded.Image, expected);
        EXPECT_EQ(DecodeImage(tiff, {}, QSize(), true).Image, expected);
    }
    // in strips of 4 rows: the picture at a byte a pixel, one strip decoded and one read
    const QByteArray plain = LibtiffGreyTiff({}, kWidth, kHeight, values);
    EXPECT_EQ(ImageDecodeDemand(plain).Bytes, kWidth * kHeight + 2 * 4 * kWidth * 4);

    // turned by its orientation as Qt turns a grey TIFF of bytes it reads
    std::vector<float> bytes;
    for (int i = 0; i < kWidth * kHeight; ++i) bytes.push_back(float(i % 251));
    std::vector<float> floats;
    for (const float b : bytes) floats.push_back(b / 255);
    for (const int orientation : {ORIENTATION_TOPRIGHT, ORIENTATION_LEFTTOP, ORIENTATION_RIGHTTOP, ORIENTATION_LEFTBOT}) {
        SCOPED_TRACE(orientation);
        LibtiffGrey grey, greyFloats;
        grey.Bits = 8;
        grey.Orientation = greyFloats.Orientation = orientation;
        const QImage turned = DecodeImage(LibtiffGreyTiff(grey, kWidth, kHeight, bytes), {}, QSize(), true).Image;
        ASSERT_FALSE(turned.isNull());
        EXPECT_EQ(DecodeImage(LibtiffGreyTiff(greyFloats, kWidth, kHeight, floats), {}, QSize(), true).Image,
                  turned.convertToFormat(QImage::Format_Grayscale8));
    }
}

// The size fields are read in every integer type libtiff reads (signed and of
// 8 bytes too); a size field of another type, or of a value libtiff refuses
// (negative, beyond its kind), makes the picture damaged.
TEST(ImageDecode, TiffSizeFieldsOfEveryIntegerTypeAreRead) {
    using picture_bytes::ZeroStripTiff;
    QImage source(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) source.setPixel(x, y, qRgb(x * 6, y * 12, 90));
    // the RGB TIFF of the source with its width, rows a strip and bits stored in the type
    const auto typed = [&](quint16 aType) {
        const QByteArray tiff = picture_bytes::Tiff(source, 20);
        const QList<picture_bytes::TiffField> fields{{256, aType, {40}}, {257, 4, {20}}, {258, aType, {8, 8, 8}},
                                               {259, 3, {1}},      {262, 3, {2}},  {273, 4, {8}},
                                               {277, 3, {3}},      {278, aType, {20}}, {279, 4, {2400}}};
        return picture_bytes::TiffFile(fields, tiff.mid(8, 2400));
    };
    for (const quint16 type : {1, 3, 4, 6, 8, 9, 16, 17}) {
        SCOPED_TRACE(type);
        const TDecodedImage decoded = DecodeImage(typed(type));
        EXPECT_EQ(decoded.Error, QString());
        EXPECT_EQ(decoded.Image.convertToFormat(QImage::Format_RGB32), source);
        EXPECT_EQ(ImageDecodeDemand(typed(type)).Bytes, 40 * 20 * 4 + 2 * 2400);
    }
    const QString damaged = QStringLiteral("die Bilddaten sind beschädigt (das TIFF-Feld %1 hat keinen gültigen Wert)");
    struct Case {
        const char *what;
        QByteArray bytes;
        QString error;
    };
    const Case cases[] = {
        {"a negative width", picture_bytes::TiffFile({{256, 8, {quint32(-40)}}, {257, 4, {20}}, {258, 3, {8}},
                                                      {259, 3, {1}}, {262, 3, {1}}, {273, 4, {8}}, {279, 4, {800}}},
                                                     QByteArray(800, '\0')),
         damaged.arg(256)},
        {"a width of a float", picture_bytes::TiffFile({{256, 11, {0x42200000}}, {257, 4, {20}}, {258, 3, {8}},
                                                        {259, 3, {1}}, {262, 3, {1}}, {273, 4, {8}}, {279, 4, {800}}},
                                                       QByteArray(800, '\0')),
         damaged.arg(256)},
        {"bits beyond a short", picture_bytes::TiffFile({{256, 4, {40}}, {257, 4, {20}}, {258, 4, {0x10008}},
                                                         {259, 3, {1}}, {262, 3, {1}}, {273, 4, {8}}, {279, 4, {800}}},
                                                        QByteArray(800, '\0')),
         damaged.arg(258)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExpectTiffRefused(c.bytes, c.error);
    }
    // float RGB whose bits are stored as signed shorts: 16 bytes a pixel
    const QByteArray floats = ZeroStripTiff({2, 3, 32, true}, 8000, 8000, 8, {{258, 8}});
    EXPECT_LT(floats.size(), 20 * 1024);
    // the picture, a strip decoded and one read whole
    EXPECT_EQ(ImageDecodeDemand(floats).Bytes,
              qint64(8000) * 8000 * 16 + 8 * 8000 * 12 + DeflatedLetters(8 * 8000 * 12).size());
    ExpectTiffRefused(floats, QStringLiteral("das Bild bräuchte zum Lesen 978 MB Arbeitsspeicher, erlaubt sind 640 MB"));
}

// Runs in a child process of the test below: decodes the file named in the
// environment and prints how far the resident memory rose and why the
// picture was refused (nothing when it was decoded).
TEST(ImageDecodeChild, DISABLED_DecodeTheFile) {
    const char *name = std::getenv(kDecodeFile);
    ASSERT_TRUE(name);
    QFile file(QString::fromLocal8Bit(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    (void)DecodeImage(picture_bytes::Tiff(QImage(8, 8, QImage::Format_RGB32), 8)); // the reader loaded before
    // decoded scaled to that size (as "WxH") when one is given
    const QStringList scaled = qEnvironmentVariable(kDecodeScaled).split(u'x');
    const QSize size = scaled.size() == 2 ? QSize(scaled[0].toInt(), scaled[1].toInt()) : QSize();
    TDecodedImage decoded;
    const qint64 rise = PeakRiseKb([&] { decoded = DecodeImage(bytes, {}, size); });
    std::printf("rise-kb=%lld error=%s\n", static_cast<long long>(rise), qPrintable(decoded.Error));
}

// Of planes stored separately libtiff holds a strip of up to four at once
// (three colours and alpha) besides the picture: the decode is charged that,
// and takes about as much. 11000 x 11000 pixels of five values in one strip a
// plane, 100 KB of file, are refused.
TEST(ImageDecode, TiffOfSeparatePlanesIsChargedWhatItsReaderHolds) {
    using picture_bytes::ZeroStripTiff;
    const QByteArray huge = ZeroStripTiff({2, 5, 8, false, true}, 11000, 11000, 11000);
    EXPECT_LT(huge.size(), 200 * 1024);
    ExpectTiffRefused(huge, QStringLiteral("das Bild bräuchte zum Lesen 924 MB Arbeitsspeicher, erlaubt sind 640 MB"));

    const QByteArray separate = ZeroStripTiff({2, 5, 8, false, true}, 3000, 3000, 3000);
    const qint64 demand = ImageDecodeDemand(separate).Bytes;
    // the picture, a strip of four planes and one read whole
    EXPECT_EQ(demand, qint64(3000) * 3000 * 4 + 4 * 3000 * 3000 + DeflatedLetters(qint64(3000) * 3000).size());
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("ebenen.tif")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(separate);
    file.close();
    const QString out = RunChildTest(QStringLiteral("ImageDecodeChild.DISABLED_DecodeTheFile"),
                                     {{QString::fromLatin1(kDecodeFile), file.fileName()}});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("rise-kb=(-?\\d+) error=(.*)")).match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    EXPECT_EQ(m.captured(2), QString());
    const qint64 rise = m.captured(1).toLongLong() * 1024;
    EXPECT_GT(rise, demand * 8 / 10);
    EXPECT_LT(rise, demand * 5 / 4);
}

// Qt's readers give pictures of 16 bits a value, of floating-point values and
// of alpha not premultiplied in formats every draw and reduction would copy
// whole: each picture of the cases read comes in a format it is drawn in as it
// is, or of at most a byte a pixel, with the pixels Qt's reader gives (to the
// nearest of 8 bits a value).
TEST(ImageDecode, PicturesComeInAFormatTheyAreDrawnIn) {
    const QList<QImage::Format> kept{QImage::Format_RGB32,   QImage::Format_ARGB32_Premultiplied,
                                     QImage::Format_Mono,    QImage::Format_MonoLSB,
                                     QImage::Format_Indexed8, QImage::Format_Grayscale8};
    int deep = 0, readHere = 0;
    for (const auto &[name, bytes] : FillCases()) {
        SCOPED_TRACE(name.toStdString());
        const TDecodedImage decoded = DecodeImage(bytes);
        if (decoded.Image.isNull()) continue;
        EXPECT_TRUE(kept.contains(decoded.Image.format())) << decoded.Image.format();
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const QImage qt = QImageReader(&buffer, decoded.Format.toLower()).read();
        // grey floats, which Qt's reader does not read (GreyFloatTiffsAreRead)
        if (qt.isNull()) {
            ++readHere;
            continue;
        }
        deep += qt.depth() > 32 || qt.format() == QImage::Format_Grayscale16;
        const QImage mine = decoded.Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage theirs = qt.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(mine.size(), theirs.size());
        // the pixels a run-length BMP's codes skip are transparent here; Qt's
        // reader leaves them as it found the memory
        const bool skipsPixels = name.contains(QStringLiteral("run-length"));
        int far = 0;
        for (int y = 0; y < mine.height(); ++y)
            for (int x = 0; x < mine.width(); ++x) {
                const QRgb a = mine.pixel(x, y), b = theirs.pixel(x, y);
                if (skipsPixels && qAlpha(a) == 0) continue;
                far += std::abs(qRed(a) - qRed(b)) > 1 || std::abs(qGreen(a) - qGreen(b)) > 1 ||
                       std::abs(qBlue(a) - qBlue(b)) > 1 || std::abs(qAlpha(a) - qAlpha(b)) > 1;
            }
        EXPECT_EQ(far, 0);
    }
    EXPECT_EQ(deep, 9); // TIFFs of 16 bits and of floats, a PNG of 16-bit grey
    EXPECT_EQ(readHere, 4);
}

// A picture is turned as its orientation asks (the file dialog's preview asks
// so) as Qt's reader turns it, after it is brought down and scaled: in each of
// the eight orientations of a TIFF, of 8 and of 16 bits a value.
TEST(ImageDecode, PicturesAreTurnedAsTheirOrientationAsks) {
    using picture_bytes::TiffField;
    const QImage source = picture_bytes::NoisePicture(5, 3, false);
    for (const int bits : {8, 16}) {
        QByteArray data;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                for (const int value : {qRed(source.pixel(x, y)), qGreen(source.pixel(x, y)), qBlue(source.pixel(x, y))})
                    data += bits == 8 ? QByteArray(1, char(value)) : Le16(quint32(value) * 257);
        for (quint32 orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(testing::Message() << bits << " bits, orientation " << orientation);
            const QByteArray tiff = picture_bytes::TiffFile(
                {{256, 4, {5}}, {257, 4, {3}}, {258, 3, QList<quint32>(3, quint32(bits))}, {259, 3, {1}}, {262, 3, {2}},
                 {273, 4, {8}}, {274, 3, {orientation}}, {277, 3, {3}}, {278, 4, {3}},
                 {279, 4, {quint32(data.size())}}, {284, 3, {1}}},
                data);
            QBuffer buffer;
            buffer.setData(tiff);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, "tiff");
            reader.setAutoTransform(true);
            const QImage qt = reader.read().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(qt.size(), orientation <= 4 ? QSize(5, 3) : QSize(3, 5));
            EXPECT_EQ(DecodeImage(tiff, {}, QSize(), true).Image, qt);
            EXPECT_EQ(DecodeImage(tiff, {}, QSize(10, 6), true).Image.size(), orientation <= 4 ? QSize(10, 6) : QSize(6, 10));
            EXPECT_EQ(DecodeImage(tiff).Image.size(), QSize(5, 3));
        }
    }
}

// A float TIFF of 6000 x 6000 pixels (576 MB of values) decoded small, as the
// file dialog's preview decodes it, takes what its decode is charged and the
// picture brought down to 8 bits (the address sanitizer's realloc moves what
// an in-place conversion shrinks, and its shadow takes an eighth more), not a
// copy of its values that the reduction made (1.2 GB in all).
TEST(ImageDecode, DeepPictureDecodedSmallTakesNoSecondCopy) {
    const QByteArray floats = picture_bytes::ZeroStripTiff({2, 4, 32, true}, 6000, 6000, 8);
    const TImageDemand demand = ImageDecodeDemand(floats);
    ASSERT_EQ(demand.Refusal, QString());
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("gleitkomma.tif")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(floats);
    file.close();
    const QString out = RunChildTest(QStringLiteral("ImageDecodeChild.DISABLED_DecodeTheFile"),
                                     {{QString::fromLatin1(kDecodeFile), file.fileName()},
                                      {QString::fromLatin1(kDecodeScaled), QStringLiteral("120x120")}});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("rise-kb=(-?\\d+) error=(.*)")).match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    EXPECT_EQ(m.captured(2), QString());
    EXPECT_LT(m.captured(1).toLongLong() * 1024, (demand.Bytes + qint64(6000) * 6000 * 4) * 9 / 8 + (qint64(16) << 20));
}
