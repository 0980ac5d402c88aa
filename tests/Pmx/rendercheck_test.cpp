// The render checker itself: tolerances, sizes, and what a failed check leaves.
#include "support/rendercheck.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage Square(int shift, QRgb color) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(5 + shift, 2, 6, 6), QColor::fromRgb(color));
    return image;
}

TEST(RenderCheck, ToleranceOfColorPlaceAndCount) {
    const QImage control = Square(0, qRgb(200, 0, 0));
    EXPECT_EQ(CountDifferentPixels(control, control, {}), 0);
    // a colour 10 off in one channel: 36 pixels, or none with a tolerance of 10
    EXPECT_EQ(CountDifferentPixels(Square(0, qRgb(210, 0, 0)), control, {}), 36);
    EXPECT_EQ(CountDifferentPixels(Square(0, qRgb(210, 0, 0)), control, {10, 0, 0}), 0);
    // an edge one pixel aside: two columns, or none when a shift of 1 is allowed
    EXPECT_EQ(CountDifferentPixels(Square(1, qRgb(200, 0, 0)), control, {}), 12);
    EXPECT_EQ(CountDifferentPixels(Square(1, qRgb(200, 0, 0)), control, {0, 1, 0}), 0);
    EXPECT_GT(CountDifferentPixels(Square(2, qRgb(200, 0, 0)), control, {0, 1, 0}), 0);
    // other sizes never match
    EXPECT_EQ(CountDifferentPixels(control.copy(0, 0, 19, 10), control, {255, 5, 1000}), -1);
    // the difference image marks the differing pixels red
    QImage diff;
    CountDifferentPixels(Square(0, qRgb(0, 0, 200)), control, {}, &diff);
    EXPECT_EQ(diff.pixel(7, 4), qRgb(255, 0, 0));
    EXPECT_NE(diff.pixel(0, 0), qRgb(255, 0, 0));
}

TEST(RenderCheck, FailedAndMissingControlsLeaveTheDrawing) {
    // a control of the metafile tests, compared with a blank image of its size
    const QImage control(ControlImagePath(QStringLiteral("metafile_slots")));
    ASSERT_FALSE(control.isNull());
    QImage blank(control.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_FALSE(MatchesControlImage(blank, QStringLiteral("metafile_slots"), {48, 1, 200}));
    const QString drawing = RenderCheckOutputDir() + QStringLiteral("/metafile_slots.png");
    EXPECT_TRUE(QFile::exists(drawing));
    EXPECT_TRUE(QFile::exists(RenderCheckOutputDir() + QStringLiteral("/metafile_slots.diff.png")));
    EXPECT_EQ(QImage(drawing).convertToFormat(QImage::Format_RGB32), blank);
    QFile::remove(drawing);
    QFile::remove(RenderCheckOutputDir() + QStringLiteral("/metafile_slots.diff.png"));

    const QString missing = QStringLiteral("keine_kontrolle");
    EXPECT_FALSE(MatchesControlImage(blank, missing, {}));
    EXPECT_TRUE(QFile::remove(RenderCheckOutputDir() + QLatin1Char('/') + missing + QStringLiteral(".png")));
    EXPECT_FALSE(MatchesControlImage(QImage(), missing, {}));
}

} // namespace
