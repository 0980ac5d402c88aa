/*
 * Checks that a TMetafile keeps its steps and size through saving, loading, copying, compacting
 * and adding more steps. GlyphRun and Sample build drawings, Show renders one into an image, and
 * the tests compare saved bytes, pixels or both. Equal bytes show that the recorded steps and the
 * size survived; equal pixels show that they are drawn the same way. Each test builds its own
 * drawings, so no state passes from one test to the next.
 */
#include "foundation/metafile.h"

#include "foundation/exceptions.h"

#include "support/testutil.h"

#include <QFont>
#include <QImage>
#include <QRawFont>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// Places the glyphs by hand instead of using the font's advances: 25 units apart on a baseline at
// y 36, so "xyz" gets x positions 0, 25 and 50. The positions stay the same whichever font the
// system puts in for Arial.
QGlyphRun GlyphRun(const QString &text, bool underline = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(40);
    const QRawFont raw = QRawFont::fromFont(font);
    QGlyphRun run;
    run.setRawFont(raw);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    QList<QPointF> positions;
    for (int i = 0; i < glyphs.size(); ++i) positions.append(QPointF(25.0 * i, 36));
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    run.setUnderline(underline);
    return run;
}

// Renders into a fixed frame that starts at (10, 10) and is 200 by 100. A drawing of 100 by 50 is
// doubled, so its point (1, 1) lands on pixel (12, 12), and pixels left of or above 10 stay white.
QImage Show(const TMetafile &mf) {
    QImage image(240, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    mf.StretchDraw(painter, QRectF(10, 10, 200, 100));
    return image;
}

// Covers the kinds of step that can be saved: a fill, a glyph run with underline and a rotation,
// and a plain glyph run. Several tests call it twice and expect equal bytes, so it must build the
// same drawing each time.
TMetafile Sample() {
    TMetafile mf;
    mf.SetWidth(100);
    mf.SetHeight(50);
    mf.AddFill(QRectF(0, 0, 100, 50), QColor(255, 255, 0));
    QTransform turned;
    turned.rotate(-10);
    mf.AddGlyphRun(GlyphRun(QStringLiteral("Ag"), true), QColor(0, 0, 255), turned);
    mf.AddGlyphRun(GlyphRun(QStringLiteral("xyz")), QColor(0, 0, 0));
    return mf;
}
} // namespace

TEST(Metafile, SavedDrawingLoadsBackIdentically) {
    const TMetafile original = Sample();
    const QByteArray bytes = original.SaveToBytes();
    TMetafile loaded;
    loaded.LoadFromBytes(bytes);
    EXPECT_EQ(loaded.Width(), 100);
    EXPECT_EQ(loaded.Height(), 50);
    // Saving what was loaded gives the same bytes, so nothing is lost or reordered on the way in
    // or out.
    EXPECT_EQ(loaded.SaveToBytes(), bytes);
    const QImage image = Show(original);
    EXPECT_EQ(Show(loaded), image);
    // The drawing shows: the fill, blue text and black text.
    EXPECT_EQ(image.pixelColor(12, 12), QColor(255, 255, 0));
    // Lies in the margin outside the target rectangle, so the fill must not reach it.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));

    TMetafile empty;
    // Starts out filled to show that loading replaces the old steps and size instead of adding to
    // them.
    TMetafile loadedEmpty = Sample();
    loadedEmpty.LoadFromBytes(empty.SaveToBytes());
    EXPECT_TRUE(loadedEmpty.Empty());
    EXPECT_EQ(loadedEmpty.Width(), 0);
}

TEST(Metafile, HatchedFillsKeepTheirLinesThroughTheirBytes) {
    TMetafile mf;
    mf.SetWidth(100);
    mf.SetHeight(50);
    mf.AddFill(QRectF(0, 0, 100, 50), QBrush(QColor(255, 0, 0), Qt::DiagCrossPattern));
    // A fill without a brush paints nothing, but it must still pass through the bytes without
    // disturbing the hatched one.
    mf.AddFill(QRectF(0, 0, 10, 10), QBrush(Qt::NoBrush));
    TMetafile loaded;
    loaded.LoadFromBytes(mf.SaveToBytes());
    const QImage image = Show(mf);
    EXPECT_EQ(Show(loaded), image);
    // red lines with white between them, nothing filled solid
    int red = 0, white = 0;
    // Walks one row inside the frame. Whatever is not pure red counts as white, so a solid fill
    // would leave white at 0 and a lost fill would leave red at 0.
    for (int x = 20; x < 200; ++x) (image.pixel(x, 60) == qRgb(255, 0, 0) ? red : white) += 1;
    EXPECT_GT(red, 10);
    EXPECT_GT(white, 10);
    // a loaded drawing keeps the brush once added to
    loaded.AddFill(QRectF(0, 0, 1, 1), QColor(0, 0, 255));
    // The fill just added covers only the drawing's first unit, pixels 10 to 12 or so, and leaves
    // pixel (100, 60) to the hatch alone.
    EXPECT_EQ(Show(loaded).pixel(100, 60), image.pixel(100, 60));
}

TEST(Metafile, BadBytesRaiseAndLeaveTheDrawing) {
    const QByteArray bytes = Sample().SaveToBytes();
    // In turn: no bytes at all, a start with nothing after it, one byte short, one byte too many,
    // and a changed first byte. The length must fit exactly, so surplus bytes are refused as well
    // as missing ones.
    for (const QByteArray &bad : {QByteArray(), QByteArray("TMF1"), bytes.left(bytes.size() - 1), bytes + 'x',
                                  QByteArray(bytes).replace(0, 1, "X")}) {
        TMetafile mf = Sample();
        EXPECT_THROW_MSG(mf.LoadFromBytes(bad), EjxException,
                         QStringLiteral("\r\n\r\nTMetafile.LoadFromBytes\r\n\r\nUngültige Aufzeichnung\r\n\r\n"));
        // A failed load must leave the earlier drawing whole, not emptied or half replaced.
        EXPECT_EQ(mf.SaveToBytes(), bytes);
    }
}

TEST(Metafile, FreeStepsCannotBeSaved) {
    TMetafile mf = Sample();
    // A free step is a function, which has no byte form. Saving raises instead of leaving the step
    // out silently.
    mf.Add([](QPainter &p) { p.drawLine(0, 0, 10, 10); });
    EXPECT_THROW(mf.SaveToBytes(), EjxException);
}

TEST(Metafile, LoadedDrawingOutlivesItsBytesAndChanges) {
    const TMetafile original = Sample();
    const QImage image = Show(original);
    QByteArray bytes = original.SaveToBytes();

    // Borrowed bytes, aligned in memory or not, load as well.
    for (int offset : {0, 1}) {
        // One byte longer than needed, so that the copy shifted by offset 1 still fits.
        QByteArray buffer(bytes.size() + 1, '\0');
        std::memcpy(buffer.data() + offset, bytes.constData(), size_t(bytes.size()));
        TMetafile borrowed;
        // fromRawData does not copy, so the array points straight into buffer. Overwriting buffer
        // next would show up in the picture if the metafile had kept that pointer.
        borrowed.LoadFromBytes(QByteArray::fromRawData(buffer.constData() + offset, bytes.size()));
        buffer.fill('\xFF');
        EXPECT_EQ(Show(borrowed), image) << offset;
    }

    auto loaded = std::make_unique<TMetafile>();
    loaded->LoadFromBytes(bytes);
    bytes.fill('\0');
    // Taken before the width changes and used after its source is destroyed, so the copy must
    // neither follow the change nor depend on the source's lifetime.
    const TMetafile copy = *loaded;
    loaded->SetWidth(50); // changes the saved form
    // The expected bytes come from a sample given the same width directly. The loaded drawing must
    // not hand back the bytes it was loaded from once its size has changed.
    EXPECT_EQ(loaded->SaveToBytes(), [&] {
        TMetafile expected = Sample();
        expected.SetWidth(50);
        return expected.SaveToBytes();
    }());
    loaded.reset();
    EXPECT_EQ(Show(copy), image);
    EXPECT_EQ(copy.SaveToBytes(), original.SaveToBytes());
}

TEST(Metafile, ScaledDrawingMatchesTheTransformedOne) {
    // Draw with one scale on a plain painter draws glyphs from a font at the
    // device size; on a scaled painter the same drawing goes through the
    // transform. Both put the ink in the same place.
    TMetafile mf;
    mf.SetWidth(300);
    mf.SetHeight(60);
    mf.AddGlyphRun(GlyphRun(QStringLiteral("Preisliste")), QColor(0, 0, 0));
    // Returns the smallest rectangle around the dark pixels. Grey values of 160 and more are
    // skipped, so faint smoothing at the glyph edges does not widen the box.
    const auto ink = [](const QImage &image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 160) box |= QRect(x, y, 1, 1);
        return box;
    };
    QImage direct(400, 100, QImage::Format_RGB32);
    direct.fill(Qt::white);
    {
        QPainter painter(&direct);
        mf.Draw(painter, QPointF(10, 10), 1.25, 1.25);
    }
    QImage transformed(400, 100, QImage::Format_RGB32);
    transformed.fill(Qt::white);
    {
        QPainter painter(&transformed);
        painter.scale(1.25, 1.25);
        // The painter's scale applies to the offset too: 8 times 1.25 is 10, the same device
        // position as in the direct drawing.
        mf.Draw(painter, QPointF(8, 8), 1, 1);
    }
    const QRect a = ink(direct), b = ink(transformed);
    // Two blank images would have equal boxes, so there must be ink before the edges are compared.
    ASSERT_FALSE(a.isEmpty());
    // Glyphs drawn at device size and glyphs drawn through a transform may be rounded differently,
    // so each edge may differ by one pixel.
    EXPECT_LE(std::abs(a.left() - b.left()), 1);
    EXPECT_LE(std::abs(a.right() - b.right()), 1);
    EXPECT_LE(std::abs(a.top() - b.top()), 1);
    EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
}

TEST(Metafile, LoadedDrawingTakesMoreSteps) {
    // A drawing kept as its bytes turns into records when added to; what it
    // held stays, in order, before what is added.
    TMetafile expected = Sample();
    expected.AddFill(QRectF(80, 0, 20, 10), QColor(255, 0, 0));
    expected.AddGlyphRun(GlyphRun(QStringLiteral("B")), QColor(0, 128, 0));
    TMetafile loaded;
    loaded.LoadFromBytes(Sample().SaveToBytes());
    loaded.AddFill(QRectF(80, 0, 20, 10), QColor(255, 0, 0));
    loaded.AddGlyphRun(GlyphRun(QStringLiteral("B")), QColor(0, 128, 0));
    EXPECT_EQ(loaded.SaveToBytes(), expected.SaveToBytes());
    EXPECT_EQ(Show(loaded), Show(expected));

    // Compacted, a recording draws and saves as before; with a free step it stays as it is.
    TMetafile compacted = expected;
    compacted.Compact();
    EXPECT_EQ(compacted.SaveToBytes(), expected.SaveToBytes());
    EXPECT_EQ(Show(compacted), Show(expected));
    // The black square covers the drawing's first 10 units, which Show maps to pixels 10 to 30.
    // Pixel (12, 12) was yellow before and must now be black, even after compacting again.
    compacted.Add([](QPainter &p) { p.fillRect(QRectF(0, 0, 10, 10), Qt::black); });
    compacted.Compact();
    EXPECT_FALSE(compacted.Empty());
    EXPECT_EQ(Show(compacted).pixelColor(12, 12), QColor(Qt::black));
}

TEST(Metafile, GlyphsAddedDirectlyAndCompactedDrawAsRecorded) {
    const QGlyphRun run = GlyphRun(QStringLiteral("xyz"));
    TMetafile recorded;
    recorded.SetWidth(100);
    recorded.SetHeight(50);
    recorded.AddGlyphRun(run, QColor(0, 0, 0));
    TMetafile direct;
    direct.SetWidth(100);
    direct.SetHeight(50);
    // The run has no underline, so font, glyph indexes and positions say all there is to record
    // and the bytes must match.
    direct.AddGlyphs(run.rawFont(), run.glyphIndexes(), run.positions(), QColor(0, 0, 0));
    EXPECT_EQ(direct.SaveToBytes(), recorded.SaveToBytes());

    // Compacted, plain and turned drawings keep how they are drawn at one scale and at two.
    const auto draw = [](const TMetafile &mf, double scaleX, double scaleY) {
        QImage image(240, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        mf.Draw(painter, QPointF(7, 5), scaleX, scaleY);
        return image;
    };
    TMetafile turned = recorded;
    QTransform rotation;
    rotation.rotate(-10);
    // The rotated fill makes this drawing differ from the plain one, so compacting is checked with
    // and without a transform among the steps.
    turned.AddFill(QRectF(0, 0, 20, 10), QColor(255, 0, 0), rotation);
    for (const TMetafile *mf : {&recorded, &turned}) {
        TMetafile compacted = *mf;
        compacted.Compact();
        EXPECT_EQ(compacted.SaveToBytes(), mf->SaveToBytes());
        EXPECT_EQ(draw(compacted, 1.5, 1.5), draw(*mf, 1.5, 1.5));
        // With 1.5 across and 0.75 down the glyphs are distorted, which a font size alone cannot
        // express.
        EXPECT_EQ(draw(compacted, 1.5, 0.75), draw(*mf, 1.5, 0.75));
    }
    TMetafile empty;
    empty.SetWidth(10);
    empty.Compact();
    // Emptiness depends on the steps and not on the size: a width of 10 alone leaves the drawing
    // empty, and compacting keeps that width.
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Width(), 10);
}
