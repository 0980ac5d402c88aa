// The metafile player: headers and sizes of EMF and placeable WMF files made by
// a real program, drawing them where they belong, and damaged bytes.
#include "picturetestutil.h"

namespace {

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

} // namespace
