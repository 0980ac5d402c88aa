#include "foundation/glyphdrawing.h"
#include "foundation/metafile.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPdfWriter>
#include <QRawFont>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {
QRawFont Font(double pixelSize) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(40);
    QRawFont raw = QRawFont::fromFont(font);
    raw.setPixelSize(pixelSize);
    return raw;
}

// The text's glyphs in the font, one after the other from the origin's baseline.
QGlyphRun GlyphsOf(const QRawFont &font, const QString &text, const QPointF &origin = QPointF()) {
    QGlyphRun run;
    run.setRawFont(font);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    QPointF at = origin;
    for (const QPointF &advance : advances) {
        positions.append(at);
        at += advance;
    }
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

QImage Drawn(QSize size, const QTransform &transform, const std::function<void(QPainter &)> &draw,
             bool antialiased = true) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, antialiased);
    painter.setPen(QColor(20, 40, 160));
    painter.setTransform(transform);
    draw(painter);
    return image;
}

// How many pixels differ by more than the tolerance in grey.
int Differing(const QImage &a, const QImage &b, int tolerance = 0) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) && std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) >= tolerance;
    return n;
}
} // namespace

// Glyphs Qt fills as outlines itself (too large for its cache) look the same
// drawn as outlines here, at fractions of a pixel, turned, without antialiasing.
TEST(GlyphDrawing, OutlinesAreWhatQtFillsForLargeGlyphs) {
    const QGlyphRun run = GlyphsOf(Font(90), QStringLiteral("Preis Wg"), QPointF(3.37, 80.81));
    QGlyphRun decorated = run;
    decorated.setUnderline(true);
    decorated.setStrikeOut(true);
    decorated.setOverline(true);
    const struct {
        const char *what;
        QTransform transform;
        QPointF at;
        bool antialiased;
        const QGlyphRun *glyphs;
    } cases[] = {
        {"plain", QTransform(), QPointF(0.4, 0.6), true, &run},
        {"moved by fractions", QTransform::fromTranslate(0.3, 0.71), QPointF(0.4, 0.6), true, &run},
        {"turned and scaled", QTransform().translate(40, 20).rotate(17).scale(1.3, 1.1), QPointF(0.4, 0.6), true, &run},
        {"without antialiasing", QTransform::fromTranslate(0.5, 0.25), QPointF(0.4, 0.6), false, &run},
        {"left of the origin", QTransform::fromTranslate(140.7, 0.25), QPointF(-100.4, -0.6), true, &run},
        {"with its lines", QTransform::fromTranslate(0.3, 30.71), QPointF(0.4, 0.6), true, &decorated},
        {"with its lines, scaled", QTransform().translate(40, 20).scale(1.1, 1.3), QPointF(0.4, 0.6), true, &decorated},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage qt =
            Drawn(QSize(500, 200), c.transform, [&](QPainter &p) { p.drawGlyphRun(c.at, *c.glyphs); }, c.antialiased);
        const QImage outlines = Drawn(
            QSize(500, 200), c.transform,
            [&](QPainter &p) { jxDrawGlyphRun(p, c.at, *c.glyphs, TjxGlyphDrawing::Outlines); }, c.antialiased);
        EXPECT_GT(Differing(qt, Drawn(QSize(500, 200), QTransform(), [](QPainter &) {})), 3000);
        EXPECT_EQ(Differing(qt, outlines), 0);
    }
}

// Text whose glyphs are too long for Qt's cache is drawn as outlines where Qt
// draws it, its underline too; Qt places the path a little differently, by at
// most a few grey levels.
TEST(GlyphDrawing, LargeTextIsWhatQtDraws) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(120);
    for (const QTransform &transform :
         {QTransform(2.2, 0, 0, 2.2, 0.3, 0.7), QTransform().translate(10.3, 140.6).rotate(-8).scale(2.2, 2.2)}) {
        ASSERT_EQ(jxGlyphDrawingOf(transform, 120, false), TjxGlyphDrawing::Outlines);
        font.setUnderline(true);
        const auto draw = [&](const std::function<void(QPainter &)> &text) {
            return Drawn(QSize(1050, 400), transform, [&](QPainter &p) {
                p.setFont(font);
                text(p);
            });
        };
        const QImage qt = draw([](QPainter &p) { p.drawText(QPointF(5.37, 130.2), QStringLiteral("Glas äöü")); });
        const QImage outlines = draw([](QPainter &p) { jxDrawText(p, QPointF(5.37, 130.2), QStringLiteral("Glas äöü")); });
        EXPECT_GT(Differing(qt, Drawn(QSize(1050, 400), QTransform(), [](QPainter &) {})), 20000);
        EXPECT_EQ(Differing(qt, outlines, 8), 0);
    }
}

// Qt takes glyphs up to 256 pixels on the device both ways and those printers
// and PDF draw; longer ones are outlines on images; a font or glyphs beyond
// 32768 pixels are not drawn.
TEST(GlyphDrawing, HowGlyphsAreDrawnFollowsTheirSizeOnTheDevice) {
    using H = TjxGlyphDrawing;
    const double nan = std::nan("");
    const struct {
        const char *what;
        QTransform transform;
        double pixelSize;
        H image, vector;
    } cases[] = {
        {"text of 12 pixels", QTransform(), 12, H::Qt, H::Qt},
        {"zoomed to 256 pixels", QTransform::fromScale(4, 4), 64, H::Qt, H::Qt},
        {"turned, 256 pixels", QTransform().translate(500, -3).rotate(33).scale(2, 2), 128, H::Qt, H::Qt},
        {"stretched 16 times, 256 pixels", QTransform::fromScale(16, 1), 16, H::Qt, H::Qt},
        {"257 pixels", QTransform::fromTranslate(1e6, 0), 257, H::Outlines, H::Qt},
        {"stretched 40 times one way and squeezed 40 times the other", QTransform::fromScale(40, 1.0 / 40), 20,
         H::Outlines, H::Qt},
        {"squeezed and turned", QTransform().rotate(30).scale(1.0 / 30, 30), 10, H::Outlines, H::Qt},
        {"flat to a line", QTransform::fromScale(100, 0), 20, H::Outlines, H::Qt},
        {"32768 pixels", QTransform::fromScale(-256, 256), 128, H::Outlines, H::Qt},
        {"stretched beyond 32768 pixels", QTransform::fromScale(1640, 0.01), 20, H::Nothing, H::Nothing},
        {"a font beyond 32768 pixels drawn small", QTransform::fromScale(0.001, 0.001), 40000, H::Nothing, H::Nothing},
        {"a font of 2^31 pixels", QTransform(), 2147483648.0, H::Nothing, H::Nothing},
        {"no font size", QTransform(), nan, H::Nothing, H::Nothing},
        {"a negative font size, zoomed", QTransform::fromScale(40, 40), -12, H::Nothing, H::Nothing},
        {"a transform of no numbers", QTransform(nan, 0, 0, 1, 0, 0), 12, H::Nothing, H::Nothing},
        {"an infinite transform", QTransform::fromScale(HUGE_VAL, 1), 12, H::Nothing, H::Nothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(jxGlyphDrawingOf(c.transform, c.pixelSize, false), c.image);
        EXPECT_EQ(jxGlyphDrawingOf(c.transform, c.pixelSize, true), c.vector);
    }
    const auto [larger, smaller] = jxStretchOf(QTransform().rotate(25).scale(40, 0.025).rotate(-70));
    EXPECT_NEAR(larger, 40, 1e-9);
    EXPECT_NEAR(smaller, 0.025, 1e-12);
}

// A run that stretched one way and squeezed the other faults in Qt's glyph
// cache, and one beyond the bound, draw as outlines or not at all on an image;
// PDF keeps them as text in their font.
TEST(GlyphDrawing, ExtremeRunsDrawOnImagesAndStayTextInPdf) {
    const QGlyphRun run = GlyphsOf(Font(20), QStringLiteral("WMWMWM"), QPointF(0, 20));
    const struct {
        const char *what;
        QTransform transform;
        bool ink;
    } cases[] = {
        {"stretched 40 times by 1/40", QTransform(40, 0, 0, 1.0 / 40, -300, 50), true},
        {"squeezed and turned", QTransform().translate(350, -400).rotate(30).scale(1.0 / 30, 30), true},
        {"beyond the bound", QTransform(2000, 0, 0, 0.01, -5000, 50), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = Drawn(QSize(300, 100), c.transform, [&](QPainter &p) { jxDrawGlyphRun(p, QPointF(), run); });
        EXPECT_EQ(Differing(image, Drawn(QSize(300, 100), QTransform(), [](QPainter &) {})) > 0, c.ink);
        // the run and the text each in a PDF of its own: an embedded font is
        // what text in PDF refers to; outlines need none
        const std::function<void(QPainter &)> draws[] = {
            [&](QPainter &p) { jxDrawGlyphRun(p, QPointF(), run); },
            [&](QPainter &p) {
                QFont font(QStringLiteral("Liberation Sans"));
                font.setPixelSize(20);
                p.setFont(font);
                jxDrawText(p, QPointF(0, 20), QStringLiteral("WMWMWM"));
            },
        };
        for (const auto &draw : draws) {
            QByteArray pdf;
            {
                QBuffer buffer(&pdf);
                buffer.open(QIODevice::WriteOnly);
                QPdfWriter writer(&buffer);
                QPainter painter(&writer);
                painter.setTransform(c.transform);
                draw(painter);
            }
            EXPECT_EQ(pdf.count("/FontFile2"), c.ink ? 1 : 0);
        }
    }
}

// Recorded glyph runs, the display list of every scaled text, draw as Qt draws
// their glyphs: at a zoom from a font of the device size, under a stretch, turned,
// and too large for Qt's cache.
TEST(GlyphDrawing, RecordedGlyphsDrawAsQtDrawsThem) {
    const QRawFont font = Font(40);
    const QGlyphRun run = GlyphsOf(font, QStringLiteral("Preisliste Wg"), QPointF(3.3, 36));
    TMetafile recording;
    recording.SetWidth(300);
    recording.SetHeight(50);
    recording.AddGlyphs(font, run.glyphIndexes(), run.positions(), QColor(20, 40, 160));
    const QPointF origin(10.5, 5.25);
    const struct {
        const char *what;
        QTransform painter;
        double scaleX, scaleY;
    } cases[] = {
        {"zoomed", QTransform(), 1.25, 1.25},
        {"zoomed beyond Qt's cache", QTransform(), 8, 8},
        {"stretched", QTransform(), 1.5 * 0.75, 0.75},
        {"stretched 3 times", QTransform(), 3, 1},
        {"turned", QTransform().translate(30, 0).rotate(20), 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage drawn = Drawn(QSize(600, 400), c.painter, [&](QPainter &p) {
            recording.Draw(p, origin, c.scaleX, c.scaleY);
        });
        const QImage qt = Drawn(QSize(600, 400), c.painter, [&](QPainter &p) {
            if (c.scaleX == c.scaleY && c.painter.isIdentity()) {
                // At one scale the glyphs come from the font at the device size.
                QRawFont scaled = font;
                scaled.setPixelSize(font.pixelSize() * c.scaleX);
                QGlyphRun device = run;
                device.setRawFont(scaled);
                QList<QPointF> positions;
                for (const QPointF &at : run.positions()) positions.append(origin + at * c.scaleX);
                device.setPositions(positions);
                p.drawGlyphRun(QPointF(), device);
            } else {
                p.setTransform(QTransform(c.scaleX, 0, 0, c.scaleY, origin.x(), origin.y()), true);
                p.drawGlyphRun(QPointF(), run);
            }
        });
        EXPECT_GT(Differing(qt, Drawn(QSize(600, 400), QTransform(), [](QPainter &) {})), 500);
        EXPECT_EQ(Differing(qt, drawn), 0);
    }
}
