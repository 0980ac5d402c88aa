// The metafile player: headers and sizes of EMF and placeable WMF files made by
// a real program, drawing them where they belong, and damaged bytes.
#include "emfbytes.h"
#include "picturetestutil.h"

#include "support/pngbytes.h"

#include <QDir>
#include <QFontMetricsF>
#include <QRawFont>
#include <QPair>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace {
using namespace emf_bytes;

// ALPHABLEND of a 1 x 1 pixel (B, G, R, A bytes) onto the destination.
QByteArray AlphaBlend(QRect dest, quint32 blend, quint32 bgra) {
    QByteArray d;
    for (qint32 v : {dest.left(), dest.top(), dest.right(), dest.bottom(), dest.left(), dest.top(), dest.width(),
                     dest.height()})
        Put32(d, quint32(v));
    Put32(d, blend);
    Put32(d, 0), Put32(d, 0); // source origin
    for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) {
        quint32 bits;
        std::memcpy(&bits, &f, 4);
        Put32(d, bits);
    }
    Put32(d, 0), Put32(d, 0); // background colour, usage
    Put32(d, 108), Put32(d, 40), Put32(d, 148), Put32(d, 4);
    Put32(d, 1), Put32(d, 1); // source size
    for (quint32 v : {40u, 1u, 1u}) Put32(d, v);
    Put16(d, 1), Put16(d, 32);
    for (int i = 0; i < 6; ++i) Put32(d, 0);
    Put32(d, bgra);
    return Record(114, d);
}

// STRETCHDIBITS of a PNG (compression BI_PNG) stretched over the destination.
QByteArray StretchDIBitsPng(QRect dest, QSize picture, const QByteArray &png) {
    QByteArray d;
    for (qint32 v : {dest.left(), dest.top(), dest.right(), dest.bottom(), dest.left(), dest.top(), 0, 0,
                     picture.width(), picture.height()})
        Put32(d, quint32(v));
    for (quint32 v : {80u, 40u, 120u, quint32(png.size()), 0u, 0x00CC0020u}) Put32(d, v); // bitmap parts, SRCCOPY
    Put32(d, quint32(dest.width())), Put32(d, quint32(dest.height()));
    for (quint32 v : {40u, quint32(picture.width()), quint32(picture.height())}) Put32(d, v);
    Put16(d, 1), Put16(d, 0);
    Put32(d, 5), Put32(d, quint32(png.size()));
    for (int i = 0; i < 4; ++i) Put32(d, 0);
    d += png;
    d.append((4 - d.size() % 4) % 4, '\0'); // records keep to whole 32-bit words
    return Record(81, d);
}

// A placeable WMF of the records (function, parameter words) in a box of
// w x h units at 96 per inch.
QByteArray Wmf(int w, int h, const QList<QPair<quint16, QList<quint16>>> &records) {
    QByteArray body;
    for (const auto &[function, words] : records) {
        Put32(body, quint32(3 + words.size()));
        Put16(body, function);
        for (quint16 word : words) Put16(body, word);
    }
    Put32(body, 3), Put16(body, 0);
    QByteArray key;
    Put32(key, 0x9AC6CDD7u);
    for (quint16 v : {quint16(0), quint16(0), quint16(0), quint16(w), quint16(h), quint16(96), quint16(0), quint16(0)})
        Put16(key, v);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2) checksum ^= quint16(uchar(key[i]) | uchar(key[i + 1]) << 8);
    Put16(key, checksum);
    QByteArray header;
    Put16(header, 1), Put16(header, 9), Put16(header, 0x300);
    Put32(header, quint32((18 + body.size()) / 2));
    Put16(header, 1), Put32(header, 64), Put16(header, 0);
    return key + header + body;
}

QImage Play(const QByteArray &bytes, QSize size, QRectF target) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PlayMetafile(painter, bytes, target);
    return image;
}

TEST(MetafilePlayer, HeadersAndSizes) {
    const TMetafileHeader emf = ReadMetafileHeader(Fixture(QStringLiteral("drawing.emf")));
    EXPECT_EQ(emf.Kind, TMetafileKind::Emf);
    EXPECT_EQ(emf.SizePx96, QSize(142, 66)); // frame 37.55 × 17.55 mm
    const TMetafileHeader wmf = ReadMetafileHeader(Fixture(QStringLiteral("drawing.wmf")));
    EXPECT_EQ(wmf.Kind, TMetafileKind::PlaceableWmf);
    EXPECT_EQ(wmf.SizePx96, QSize(142, 66)); // box 3756 × 1756 at 2540 per inch
    for (const QByteArray &other : {QByteArray(), QByteArray("kein Metafile"), Fixture(QStringLiteral("picture.png")),
                                    Fixture(QStringLiteral("drawing.wmf")).mid(22)})
        EXPECT_EQ(ReadMetafileHeader(other).Kind, TMetafileKind::None);
}

TEST(MetafilePlayer, DrawsTheFixturesWhereTheyBelong) {
    for (const char *name : {"drawing.emf", "drawing.wmf"}) {
        SCOPED_TRACE(name);
        // stretched into a rectangle at (20, 10) three times the natural size
        const QImage image = Play(Fixture(QString::fromUtf8(name)), QSize(480, 230), QRectF(20, 10, 426, 198));
        EXPECT_TRUE(NearColor(image.pixel(20 + 90, 10 + 90), Qt::red));       // the square
        EXPECT_TRUE(NearColor(image.pixel(20 + 320, 10 + 95), Qt::blue));     // the circle
        EXPECT_TRUE(NearColor(image.pixel(20 + 220, 10 + 20), Qt::white, 2)); // between them
        EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));                    // outside
        EXPECT_EQ(image.pixel(470, 220), qRgb(255, 255, 255));
        // the square's black hairline frame and the green text
        bool frame = false, text = false;
        for (int x = 20; x < 40; ++x) frame |= image.pixel(x, 10 + 90) == qRgb(0, 0, 0);
        for (int y = 150; y < 208; ++y)
            for (int x = 20 + 230; x < 20 + 300; ++x) text |= NearColor(image.pixel(x, y), QColor(0, 128, 0), 50);
        EXPECT_TRUE(frame);
        EXPECT_TRUE(text);
    }
}

TEST(MetafilePlayer, PathsBitmapsAndRotatedText) {
    for (const char *name : {"rich.emf", "rich.wmf"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = Fixture(QString::fromUtf8(name));
        EXPECT_EQ(ReadMetafileHeader(bytes).SizePx96, QSize(212, 137));
        const QImage image = Play(bytes, QSize(636, 411), QRectF(0, 0, 636, 411));
        EXPECT_TRUE(NearColor(image.pixel(380, 150), QColor(0, 160, 160)));  // the ring, filled even-odd
        EXPECT_TRUE(NearColor(image.pixel(480, 150), Qt::white, 2));         // its hole
        EXPECT_TRUE(NearColor(image.pixel(200, 350), Qt::yellow));           // the circle
        EXPECT_TRUE(NearColor(image.pixel(176, 148), QColor(255, 128, 0)));  // the curve's top
        EXPECT_TRUE(NearColor(image.pixel(540, 350), Qt::blue));             // the embedded picture
        bool text = false;
        for (int y = 0; y < 80; ++y)
            for (int x = 60; x < 220; ++x) text |= NearColor(image.pixel(x, y), QColor(128, 0, 128), 30);
        EXPECT_TRUE(text);
    }
}

TEST(MetafilePlayer, AlphaBlendTakesPremultipliedPixelsAndTheConstantAlpha) {
    // green at alpha 128, premultiplied, over white
    const QImage own = Play(Emf(10, 10, {AlphaBlend(QRect(0, 0, 10, 10), 0x01FF0000, 0x80008000)}), QSize(10, 10),
                            QRectF(0, 0, 10, 10));
    EXPECT_TRUE(NearColor(own.pixel(5, 5), QColor(127, 255, 127), 2)) << std::hex << own.pixel(5, 5);
    // opaque red at the constant alpha 128, the pixel's alpha unused
    const QImage constant = Play(Emf(10, 10, {AlphaBlend(QRect(0, 0, 10, 10), 0x00800000, 0x00FF0000)}),
                                 QSize(10, 10), QRectF(0, 0, 10, 10));
    EXPECT_TRUE(NearColor(constant.pixel(5, 5), QColor(255, 127, 127), 2)) << std::hex << constant.pixel(5, 5);
}

TEST(MetafilePlayer, GradientTriangleBlendsItsCorners) {
    QByteArray d;
    for (quint32 v : {0u, 0u, 0u, 0u, 3u, 1u, 2u}) Put32(d, v); // bounds, 3 vertices, 1 triangle, mode
    const struct {
        int x, y, r, g, b;
    } vertices[] = {{0, 0, 255, 0, 0}, {100, 0, 0, 255, 0}, {0, 100, 0, 0, 255}};
    for (const auto &v : vertices) {
        Put32(d, quint32(v.x)), Put32(d, quint32(v.y));
        for (int c : {v.r, v.g, v.b, 0}) Put16(d, quint16(c << 8));
    }
    for (quint32 v : {0u, 1u, 2u}) Put32(d, v);
    const QImage image = Play(Emf(100, 100, {Record(118, d)}), QSize(100, 100), QRectF(0, 0, 100, 100));
    EXPECT_TRUE(NearColor(image.pixel(1, 1), Qt::red, 8));
    EXPECT_TRUE(NearColor(image.pixel(97, 1), Qt::green, 10));
    EXPECT_TRUE(NearColor(image.pixel(1, 97), Qt::blue, 10));
    EXPECT_TRUE(NearColor(image.pixel(33, 33), QColor(85, 85, 85), 6)) << std::hex << image.pixel(33, 33);
    EXPECT_EQ(image.pixel(80, 80), qRgb(255, 255, 255)); // outside the triangle
}

TEST(MetafilePlayer, BitmapsInsideAreDecodedWithinThePictureLimits) {
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(red.save(&buffer, "PNG"));
    // texts that inflate to 18 MB: refused as any picture of the kind is
    const QByteArray bomb = PngWithChunks(png, PngZText(6 << 20) + PngZText(6 << 20) + PngZText(6 << 20));
    for (const auto &[what, bytes, drawn] :
         {std::tuple{"PNG", png, true}, std::tuple{"PNG texts beyond 16 MB", bomb, false}}) {
        const QImage image = Play(Emf(10, 10, {StretchDIBitsPng(QRect(0, 0, 10, 10), QSize(8, 8), bytes)}),
                                  QSize(10, 10), QRectF(0, 0, 10, 10));
        EXPECT_EQ(NearColor(image.pixel(5, 5), Qt::red, 2), drawn) << what << " " << std::hex << image.pixel(5, 5);
        EXPECT_EQ(image.pixel(5, 5) == qRgb(255, 255, 255), !drawn) << what;
    }
}

TEST(MetafilePlayer, PatternBrushOfAMonochromeBitmap) {
    // an 8 x 8 checker board (rows of two bytes), selected and filling a square:
    // set bits in the background colour (white), clear ones in the text colour (black)
    QList<quint16> brush = {0, 8, 8, 2, 0x0101, 0, 0};
    brush += QList<quint16>(9, 0);
    for (int y = 0; y < 8; ++y) brush.append(y % 2 ? 0xAA55 : 0x55AA);
    const QByteArray wmf = Wmf(80, 80, {{0x01F9, brush}, {0x012D, {0}}, {0x041B, {81, 81, 0, 0}}});
    const QImage image = Play(wmf, QSize(80, 80), QRectF(0, 0, 80, 80));
    int black = 0;
    for (int y = 8; y < 72; ++y)
        for (int x = 8; x < 72; ++x) black += image.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_EQ(black, 64 * 64 / 2);
    EXPECT_NE(image.pixel(10, 10), image.pixel(11, 10));
    EXPECT_NE(image.pixel(10, 10), image.pixel(10, 11));
    EXPECT_EQ(image.pixel(10, 10), image.pixel(11, 11));
}

TEST(MetafilePlayer, OwnSizeKeepsToThePixelLimit) {
    // a frame of 200 megapixels at 96 dpi: drawn reduced to fit the limit, proportions kept
    TPmxMetafile metafile;
    ASSERT_TRUE(metafile.LoadFromBytes(Emf(21166, 10583, {})));
    EXPECT_EQ(QSize(metafile.Width(), metafile.Height()), QSize(19999, 10000));
    const QImage image = metafile.ToImage(20000);
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(qint64(image.width()) * image.height(), 20000);
    EXPECT_EQ(image.size(), QSize(199, 100));
    // within the limit, the picture's own size
    TPmxMetafile small;
    ASSERT_TRUE(small.LoadFromBytes(Fixture(QStringLiteral("drawing.emf"))));
    EXPECT_EQ(small.ToImage(20000).size(), QSize(142, 66));
}

TEST(MetafilePlayer, DamagedBytesEndThePlay) {
    const QByteArray emf = Fixture(QStringLiteral("drawing.emf"));
    const QByteArray wmf = Fixture(QStringLiteral("drawing.wmf"));
    for (const QByteArray &bytes : {emf.left(400), wmf.left(300), emf.left(108) + QByteArray(64, '\xff'),
                                    wmf.left(40) + QByteArray(100, '\x7f')}) {
        // played as far as the records hold, without reading past the bytes
        Play(bytes, QSize(100, 100), QRectF(0, 0, 100, 100));
    }
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_FALSE(PlayMetafile(painter, QByteArray("x"), QRectF(0, 0, 4, 4)));
}

// Text records of glyph numbers without a glyph draw nothing, also in a
// struck-out font (Qt reads before the first glyph of an empty run).
TEST(MetafilePlayer, GlyphTextWithoutGlyphsDrawsNothing) {
    constexpr quint32 kGlyphIndex = 0x10;
    QByteArray font; // EXTCREATEFONTINDIRECTW of handle 0: height, width, angles, weight, then the flags
    for (quint32 v : {0u, quint32(-60), 0u, 0u, 0u, 400u}) Put32(font, v);
    for (char flag : {0, 0, 1, 0, 0, 0, 0, 0}) font.append(flag); // struck out
    for (const QChar c : QStringLiteral("Liberation Sans").leftJustified(32, QChar()).left(32)) Put16(font, c.unicode());
    QByteArray extText; // EXTTEXTOUTW: bounds, mode, scales, then the text record
    for (quint32 v : {0u, 0u, 100u, 100u, 1u, 0u, 0u, 10u, 10u, 0u, 76u, kGlyphIndex, 0u, 0u, 100u, 100u, 0u})
        Put32(extText, v);
    QByteArray smallText; // SMALLTEXTOUT of one-byte glyph numbers, no clip box
    for (quint32 v : {10u, 10u, 0u, kGlyphIndex | 0x300u, 1u, 0u, 0u}) Put32(smallText, v);
    const QImage image =
        Play(Emf(100, 100, {Record(82, font), Record(37, QByteArray(4, '\0')), Record(84, extText), Record(108, smallText)}),
             QSize(100, 100), QRectF(0, 0, 100, 100));
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32).pixel(10, 10), qRgb(255, 255, 255));
}

// A text record is drawn in its font alone, as GDI draws it: each character
// (a surrogate pair one) as the font's glyph for it, one the font lacks as its
// missing glyph (glyph 0, a box in Liberation Sans), never looked for in other
// fonts (that walk through every installed font took a second a draw). The
// text draws exactly what the record of those glyph numbers draws.
TEST(MetafilePlayer, TextIsDrawnInItsRecordsFontAlone) {
    constexpr int kPixels = 9; // the font's height, drawn at the frame's size
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(kPixels);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    ASSERT_EQ(raw.familyName(), QStringLiteral("Liberation Sans"));
    // the glyph numbers of the font for the text's characters, 0 where it lacks one
    const auto fontGlyphs = [&raw](const QString &aText, int &aMissing) {
        QList<quint16> glyphs;
        for (qsizetype i = 0; i < aText.size();) {
            const int units = aText.at(i).isHighSurrogate() ? 2 : 1;
            quint32 glyph = 0;
            int count = 1;
            raw.glyphIndexesForChars(aText.constData() + i, units, &glyph, &count);
            glyphs.append(quint16(glyph));
            aMissing += glyph == 0;
            i += units;
        }
        return glyphs;
    };
    struct Case {
        const char *what;
        QString text;
        int missing; // characters the font lacks, at least
    };
    const Case cases[] = {
        {"a word of each of many scripts", PriceInManyScripts(), 100},
        {"a character the font lacks", QStringLiteral(u"ก"), 1},
        {"a character beyond the first plane between two letters", QStringLiteral(u"A\U00020000B"), 1},
    };
    const auto play = [](const QByteArray &aEmf) { return Play(aEmf, QSize(1600, 24), QRectF(0, 0, 100, 100)); };
    const auto inked = [](const QImage &aImage) {
        for (int y = 0; y < aImage.height(); ++y)
            for (int x = 0; x < aImage.width(); ++x)
                if (aImage.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int missing = 0;
        const QList<quint16> glyphs = fontGlyphs(c.text, missing);
        EXPECT_GE(missing, c.missing);
        const QImage text = play(TextEmf(-kPixels, 0, c.text, false, false));
        EXPECT_TRUE(inked(text));
        EXPECT_EQ(text, play(TextEmfOfUnits(-kPixels, 0, glyphs, true, false)));
    }
    // with VSK_WRITE_PICTURE_SEEDS set to the corpus folder (tests/fuzz/corpus),
    // the record of many scripts is written there as a seed of fuzz_metafile_player
    if (const char *corpus = std::getenv("VSK_WRITE_PICTURE_SEEDS")) {
        QFile seed(QString::fromLocal8Bit(corpus) + QStringLiteral("/fuzz_metafile_player/text-of-many-scripts.emf"));
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        seed.write(TextEmf(-kPixels, 0, PriceInManyScripts(), false, false));
    }
}

} // namespace

namespace {

// Whether the picture played under the painter's transform onto 64 x 64
// pixels leaves any ink.
bool Inked(const QByteArray &aEmf, const QTransform &aPainter) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setTransform(aPainter);
        PlayMetafile(painter, aEmf, QRectF(0, 0, 64, 64));
    }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

} // namespace

// Text is bounded in size after its transform before Qt sees it: glyphs that
// would be larger on the device than Qt caches as images (under a painter
// that stretches one way far more than the other, or simply large) are drawn
// as outlines; a font or glyphs larger than any page shows make the record a
// damaged one, not drawn.
TEST(MetafilePlayer, TextIsBoundedInSizeAfterItsTransform) {
    const QString text = QStringLiteral("WMWMWMWMWMWMWMWMWMWMWMWMWMWM");
    const QTransform stretched(40, 0, 0, 1.0 / 40, -256, 30);
    const QTransform squeezed = QTransform(1.0 / 30, 0, 0, 30, 2, -300).rotate(30);
    struct Case {
        const char *what;
        QByteArray emf;
        QTransform painter;
        bool ink;
    };
    const Case cases[] = {
        {"text stretched 1600 times", TextEmf(-60, 0, text), stretched, true},
        {"glyph numbers stretched 1600 times", TextEmf(-60, 0, text, true), stretched, true},
        {"text squeezed and turned", TextEmf(-60, 450, text), squeezed, true},
        {"text larger than Qt caches", TextEmf(-150, 0, text), QTransform(), true},
        {"text of 2^31 pixels", TextEmf(-2147483647, 0, text), QTransform(), false},
        {"glyph numbers of 2^31 pixels", TextEmf(-2147483647, 900, text, true), QTransform(), false},
        {"a font larger than the bound drawn small", TextEmf(-40000, 0, text), QTransform::fromScale(0.01, 0.01), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_LT(c.emf.size(), 1300);
        EXPECT_EQ(Inked(c.emf, c.painter), c.ink);
    }
    // with VSK_WRITE_PICTURE_SEEDS set to the corpus folder (tests/fuzz/corpus),
    // the text of 2^31 pixels and the turned one are written there as seeds of fuzz_metafile_player
    if (const char *corpus = std::getenv("VSK_WRITE_PICTURE_SEEDS")) {
        const QDir dir(QString::fromLocal8Bit(corpus) + QStringLiteral("/fuzz_metafile_player"));
        for (const auto &[name, bytes] : {std::pair{"huge-text.emf", cases[4].emf}, std::pair{"turned-text.emf", cases[2].emf}}) {
            QFile seed(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
            seed.write(bytes);
        }
    }
    // drawn as outlines, large text looks as Qt draws it itself
    QImage outlines(200, 100, QImage::Format_RGB32), qt(200, 100, QImage::Format_RGB32);
    outlines.fill(Qt::white);
    qt.fill(Qt::white);
    {
        QPainter painter(&outlines);
        PlayMetafile(painter, TextEmf(-90, 0, QStringLiteral("Wg"), false, false), QRectF(0, 0, 100, 100));
    }
    {
        QPainter painter(&qt);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(90);
        font.setKerning(false);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        painter.drawText(QPointF(10, 10 + metrics.ascent()), QStringLiteral("W"));
        painter.drawText(QPointF(10 + metrics.horizontalAdvance(u'W'), 10 + metrics.ascent()), QStringLiteral("g"));
    }
    int differing = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) differing += std::abs(qGray(outlines.pixel(x, y)) - qGray(qt.pixel(x, y))) > 64;
    EXPECT_LT(differing, 40);
    EXPECT_GT(std::count_if(reinterpret_cast<const QRgb *>(outlines.constBits()),
                            reinterpret_cast<const QRgb *>(outlines.constBits()) + 200 * 100,
                            [](QRgb c) { return qGray(c) < 128; }),
              1200);
}
