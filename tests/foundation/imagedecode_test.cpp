// The bounded picture decode: what each format's headers make it claim, the
// claims refused before anything is allocated, and decodes within the limit.
#include "foundation/imagedecode.h"

#include "support/picturebytes.h"
#include "support/pngbytes.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <array>
#include <functional>

#include <gtest/gtest.h>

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
// factors (0xHV), a scan header of the first aScanned components, an end.
QByteArray Jpeg(uchar aFrame, quint32 aWidth, quint32 aHeight, const QList<int> &aFactors, int aScanned) {
    QByteArray frame = QByteArray(1, char(8)) + Be16(aHeight) + Be16(aWidth) + char(aFactors.size());
    for (qsizetype i = 0; i < aFactors.size(); ++i) frame += QByteArray(1, char(i + 1)) + char(aFactors[i]) + char(0);
    QByteArray scan(1, char(aScanned));
    for (int i = 0; i < aScanned; ++i) scan += QByteArray(1, char(i + 1)) + char(0);
    scan += QByteArray("\x00\x3F\x00", 3);
    return QByteArray("\xFF\xD8", 2) + "\xFF" + char(aFrame) + Be16(quint32(frame.size() + 2)) + frame + "\xFF\xDA" +
           Be16(quint32(scan.size() + 2)) + scan + "\xFF\xD9";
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
        {"JPEG in one scan", Jpeg(0xC0, 8000, 8000, {0x22, 0x11, 0x11}, 3), "JPEG", {8000, 8000}, 256'000'000},
        // every block of 8 x 8 of every component keeps 64 coefficients of 2 bytes
        {"progressive JPEG",
         Jpeg(0xC2, 8000, 8000, {0x22, 0x11, 0x11}, 1),
         "JPEG",
         {8000, 8000},
         256'000'000 + (1000 * 1000 + 2 * 500 * 500) * 128},
        {"JPEG whose first scan holds one component",
         Jpeg(0xC0, 8000, 8000, {0x22, 0x11, 0x11}, 1),
         "JPEG",
         {8000, 8000},
         256'000'000 + (1000 * 1000 + 2 * 500 * 500) * 128},
        {"progressive grey JPEG, partial blocks",
         Jpeg(0xC2, 1001, 999, {0x11}, 1),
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
    // a frame of 12000 x 12000 pixels with that many scans (no data: the claim is enough)
    const auto scans = [](int aCount) {
        QByteArray jpeg = Jpeg(0xC2, 12000, 12000, {0x11}, 1);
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
        const TDecodedImage decoded = DecodeImage(c.bytes, {150'000'000});
        EXPECT_TRUE(decoded.Image.isNull());
        EXPECT_EQ(decoded.Format, QByteArray("TIFF"));
        EXPECT_EQ(decoded.Error, c.error);
    }
    EXPECT_EQ(DecodeImage(withCompression(1)).Error, QString());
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
