// The metafile player against renders of the same files by other programs
// (control images in tests/data/render/, see its README.md): files made by
// real tools and crafted records for the records that those tools do not
// write.
#include "Pmx/metafileplayer.h"
#include "support/rendercheck.h"
#include "support/testutil.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A fixture by its path under tests/data.
QByteArray MetafileFixture(const QString &name) {
    QFile file(TestDataPath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The metafile stretched over a white image of the size.
QImage Played(const QByteArray &bytes, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PlayMetafile(painter, bytes, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

struct RenderCase {
    const char *file;
    const char *control;
    QSize size;
    TRenderTolerance tolerance;
    friend void PrintTo(const RenderCase &c, std::ostream *os) { *os << c.file; }
};

// The control's renderer antialiases where the player does not; edges may lie
// one pixel aside.
class MetafileRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(MetafileRender, MatchesTheOtherRenderer) {
    const RenderCase &c = GetParam();
    const QImage image = Played(MetafileFixture(QString::fromUtf8(c.file)), c.size);
    EXPECT_TRUE(MatchesControlImage(image, QString::fromUtf8(c.control), c.tolerance));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MetafileRender,
    ::testing::Values(
        // files of LibreOffice: shapes, a hairline, text, curves, a ring, a bitmap, turned text
        RenderCase{"pictures/drawing.wmf", "metafile_drawing", QSize(142, 66), {48, 1, 470}},
        RenderCase{"pictures/rich.emf", "metafile_rich", QSize(212, 137), {48, 1, 600}},
        RenderCase{"pictures/rich.wmf", "metafile_rich", QSize(212, 137), {48, 1, 600}},
        // EMF bitmaps by BitBlt, StretchBlt, AlphaBlend, StretchDIBits and a blit without bitmap
        RenderCase{"metafiles/bitmaps.emf", "metafile_bitmaps", QSize(279, 159), {48, 1, 400}},
        // a header carrying a description, and a file of exactly 65,536 bytes
        RenderCase{"metafiles/description.emf", "metafile_drawing", QSize(142, 66), {48, 1, 470}},
        RenderCase{"metafiles/size65536.emf", "metafile_drawing", QSize(142, 66), {48, 1, 470}},
        // figures of one path, each starting at its move (text as curves, rings)
        RenderCase{"metafiles/figures.emf", "metafile_figures", QSize(240, 120), {48, 1, 30}},
        RenderCase{"metafiles/figures.wmf", "metafile_figures", QSize(240, 120), {48, 1, 300}},
        // pens with their own dash pattern
        RenderCase{"metafiles/dashes.emf", "metafile_dashes", QSize(200, 121), {48, 1, 300}},
        // glyph numbers in place of characters
        RenderCase{"metafiles/glyphs.emf", "metafile_glyphs", QSize(159, 159), {48, 1, 300}},
        // gradient fills
        RenderCase{"metafiles/gradient.emf", "metafile_gradient", QSize(265, 151), {24, 1, 400}},
        // every WMF object record takes its slot
        RenderCase{"metafiles/slots.wmf", "metafile_slots", QSize(201, 101), {48, 1, 200}}),
    [](const ::testing::TestParamInfo<RenderCase> &info) {
        QString name = QString::fromUtf8(info.param.file).section(QLatin1Char('/'), -1);
        name.replace(QLatin1Char('.'), QLatin1Char('_'));
        return name.toStdString();
    });

} // namespace
