/*
 * Checks scaled text from measurement to output: reference font metrics, character spacing,
 * wrapping into lines, painting on images and PDF, and the cache of recorded metafiles. A text is
 * measured once at a large reference size and recorded; painting then scales that recording to the
 * font size, zoom and device resolution, so most expected numbers are reference pixels times size
 * / 200. The helpers build pages and texts and read the painted pixels back. Resolution,
 * correction and cache limits are program-wide, so the fixture resets them around every test.
 */
#include "Pmx/scaledtext.h"

#include "Pmx/metafilecache.h"
#include "Pmx/referencefont.h"

#include "foundation/exceptions.h"

#include "support/rendercheck.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <poppler-qt6.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {
// Resets on both sides of a test: before, so that counters and limits start from known values, and
// after, so that a changed DPI or live limit does not reach later tests in the same process.
class ScaledText : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        TPmxScaledTextCustom::ResetClassState();
        TjxManagedMetaFile::ResetCache();
    }
};

// Returns the shared object, so tests may compare addresses. TReferenceFont::FontsChanged replaces
// it; a test that needs the old one afterwards must hold it through Shared.
const TReferenceFont &Arial() { return TReferenceFont::For(QFont(QStringLiteral("Arial"))); }

// A white image of the size at the resolution (logical pixels per inch).
QImage Page(int width, int height, int dpi) {
    QImage image(width, height, QImage::Format_RGB32);
    // QImage stores whole dots per metre: 96 / 0.0254 = 3779.5 is kept as 3780, which still reads
    // back as 96 dots per inch.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    return image;
}

// The painter ends when this returns, so the image can be read or compared right after the call.
TRect PaintOn(QImage &image, const std::function<TRect(TCanvas &)> &paint) {
    QPainter painter(&image);
    TCanvas canvas(painter);
    return paint(canvas);
}

// The smallest rectangle holding every pixel that is not white (empty if none).
QRect Ink(const QImage &image) {
    // A null rectangle united with one pixel gives that pixel, so the box grows from the first ink
    // found and stays null on a blank page.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
}

int Count(const QImage &image, QRgb color) {
    int n = 0;
    // Only exact matches count; pixels blended by antialiasing at the edges are left out, which is
    // why callers test against loose lower bounds.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == color;
    return n;
}

std::unique_ptr<TPmxScaledText> Text(const QString &caption, double fontSize) {
    auto text = std::make_unique<TPmxScaledText>();
    // The bracket holds back rendering until EndUpdate, so a new text costs one recording. The
    // cache tests count on that.
    text->BeginUpdate();
    text->SetFontName(QStringLiteral("Arial"));
    text->SetFontSize(fontSize);
    text->SetCaption(caption);
    text->EndUpdate();
    return text;
}

// Lines in Arial at 10 points; `settings` runs inside the same update bracket.
std::unique_ptr<TPmxScaledStrings> Lines(const QString &lines,
                                         const std::function<void(TPmxScaledStrings &)> &settings = {}) {
    auto s = std::make_unique<TPmxScaledStrings>();
    s->BeginUpdate();
    s->SetFontName(QStringLiteral("Arial"));
    s->SetFontSize(10);
    // The settings run before the lines are set but inside the bracket, so limits and alignment
    // already apply when EndUpdate lays the lines out.
    if (settings) settings(*s);
    s->SetLines(lines);
    s->EndUpdate();
    return s;
}

QStringList Captions(const TPmxScaledStrings &s) {
    QStringList list;
    for (int i = 0; i < s.LineCount(); ++i) list.append(s.Line(i).Caption());
    return list;
}
} // namespace

// ---------------------------------------------------------------- measurement

TEST_F(ScaledText, ReferenceFontMeasuresWithWholePixelAdvancesAndWinMetrics) {
    const TReferenceFont &font = Arial();
    // The expected widths below belong to this substitute for Arial. If the machine resolves the
    // name to another font, this line fails first and explains the rest.
    EXPECT_EQ(font.RawFont().familyName().toLower(), QStringLiteral("liberation sans"));
    // winAscent 1854 and winDescent 434 of 2048 units at the 267-pixel em.
    EXPECT_EQ(font.Ascent(), 242);
    // The two parts are made whole before they are added: 1854 * 267 / 2048 = 241.7 gives 242 and
    // 434 * 267 / 2048 = 56.6 gives 57, together 299. Rounding the sum of 298.3 would give 298.
    EXPECT_EQ(font.Height(), 299);
    struct Case {
        const char *text;
        int width;
    };
    for (const Case &c : {Case{"", 0}, Case{"Ag", 178 + 148},
                          Case{"AV", 178 + 178},      // no kerning
                          Case{"iiiii", 5 * 59}}) {   // each 59.3 rounded on its own, not 296.6 for all
        SCOPED_TRACE(c.text);
        EXPECT_EQ(font.TextWidth(QString::fromLatin1(c.text)), c.width);
    }
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    EXPECT_NE(TReferenceFont::For(bold).TextWidth(QStringLiteral("Preis")), font.TextWidth(QStringLiteral("Preis")));
}

TEST_F(ScaledText, LayoutGivesTheFontsGlyphsAndTheMeasuredWidth) {
    // Characters map as the font's own map gives them, a surrogate pair to one
    // glyph; parts of a text measure as the same characters on their own.
    const TReferenceFont &font = Arial();
    const QString text = QStringLiteral("Größe \U0001F600 fi €");
    const QList<quint32> expected = font.RawFont().glyphIndexesForString(text);
    // Both lists start with one entry to show that Layout appends and leaves what is there; the
    // new entries are therefore read from index 1.
    QList<quint32> glyphs{7};
    QList<QPointF> positions{QPointF(1, 1)};
    const int width = font.Layout(text, 10, 20, glyphs, positions);
    // The text has 13 UTF-16 units and 12 glyphs: the surrogate pair becomes one glyph, while "fi"
    // stays two and is not joined into a ligature.
    EXPECT_EQ(expected.size(), text.size() - 1);
    EXPECT_EQ(glyphs.mid(1), expected);
    ASSERT_EQ(positions.size(), expected.size() + 1);
    // Layout takes the top of the text but gives glyph positions on the baseline, one ascent
    // lower.
    EXPECT_EQ(positions[1], QPointF(10, 20 + font.Ascent()));
    EXPECT_EQ(width, font.TextWidth(text));
    // The index runs over UTF-16 units, so the two halves of the surrogate pair are measured alone
    // as well. Layout and TextWidth must agree even there.
    for (qsizetype k = 0; k < text.size(); ++k) {
        QList<quint32> one;
        QList<QPointF> at;
        EXPECT_EQ(font.Layout(QStringView(text).mid(k, 1), 0, 0, one, at), font.TextWidth(text.mid(k, 1))) << k;
        EXPECT_EQ(one, font.RawFont().glyphIndexesForString(text.mid(k, 1))) << k;
    }
}

TEST_F(ScaledText, FontsDifferingOnlyInSizeOrLinesShareTheirMetrics) {
    QFont plain(QStringLiteral("Arial"));
    QFont sized(plain);
    sized.setPointSize(31);
    sized.setUnderline(true);
    sized.setStrikeOut(true);
    // Comparing addresses proves that one object serves both fonts. Point size and lines under or
    // through the text do not matter because metrics are taken at the fixed reference size.
    EXPECT_EQ(&TReferenceFont::For(sized), &TReferenceFont::For(plain));
    // Every setting that may choose another font face has its own metrics,
    // whatever was asked before.
    QFont bold(plain), italic(plain), fixed(plain), draft(plain), other(QStringLiteral("DejaVu Sans"));
    bold.setBold(true);
    italic.setItalic(true);
    fixed.setFixedPitch(true);
    draft.setStyleStrategy(QFont::NoAntialias);
    const TReferenceFont *metrics = &TReferenceFont::For(plain);
    for (const QFont &f : {bold, italic, fixed, draft, other}) {
        EXPECT_NE(&TReferenceFont::For(f), metrics);
        EXPECT_NE(&TReferenceFont::For(plain), &TReferenceFont::For(f));
        EXPECT_EQ(&TReferenceFont::For(plain), metrics);
    }
    EXPECT_EQ(TReferenceFont::For(other).RawFont().familyName(), QStringLiteral("DejaVu Sans"));
}

TEST_F(ScaledText, FontsAreChosenAnewAfterTheProgramsFontsChange) {
    auto text = Text(QStringLiteral("Preis"), 10);
    const double height = text->HeightCm();
    // Holding the old font keeps its memory in use. If it were freed, the new object could get the
    // same address and the comparison below would mean nothing.
    const std::shared_ptr<const TReferenceFont> before = TReferenceFont::Shared(QFont(QStringLiteral("Arial")));
    TReferenceFont::FontsChanged();
    const TReferenceFont &after = Arial();
    EXPECT_NE(before.get(), &after);
    EXPECT_EQ(before->Height(), after.Height()); // a font held stays usable
    EXPECT_EQ(&Arial(), &after);
    // The text finds its font again after the change and must come to the same height, since the
    // font behind the name is the same.
    EXPECT_DOUBLE_EQ(text->HeightCm(), height);
}

TEST_F(ScaledText, FontsSetAsideByAFontChangeAreFreedOnceUnused) {
    // Drops the fonts that earlier tests left in the cache, so that the counts below start from 0.
    TReferenceFont::FontsChanged();
    ASSERT_EQ(TReferenceFont::LiveCount(), 0);
    auto text = Text(QStringLiteral("Preis"), 10);
    const double height = text->HeightCm();
    // The shared pointer is a temporary and dies with this statement. Only the cache then holds
    // the font, so the next FontsChanged must free it.
    std::weak_ptr<const TReferenceFont> unused = TReferenceFont::Shared(QFont(QStringLiteral("DejaVu Sans")));
    EXPECT_EQ(TReferenceFont::LiveCount(), 2);
    for (int change = 0; change < 20; ++change) {
        TReferenceFont::FontsChanged();
        EXPECT_TRUE(unused.expired());
        EXPECT_EQ(TReferenceFont::LiveCount(), 1); // the text's own, until it looks again
        EXPECT_DOUBLE_EQ(text->HeightCm(), height);
        // Asking for the height may have made the text fetch a new font, so up to two can be alive
        // here. Twenty rounds show that the old ones do not pile up.
        EXPECT_LE(TReferenceFont::LiveCount(), 2);
    }
    text.reset();
    // The text has let go of its font, but the cache may still hold it; this call empties the
    // cache.
    TReferenceFont::FontsChanged();
    EXPECT_EQ(TReferenceFont::LiveCount(), 0);
}

TEST_F(ScaledText, EmptyCaptionRendersNothingUnlessTheHeightIsFixed) {
    TPmxScaledText text;
    EXPECT_EQ(text.RenderingWidth(), 0);
    EXPECT_EQ(text.RenderingHeight(), 0);
    EXPECT_EQ(text.WidthCm(), 0.0);
    // Runs with and without character spacing so that an empty caption behaves the same in both. A
    // fixed height gives a full line while the width stays 0, which is what keeps blanked lines in
    // a block at their height.
    for (double spacing : {1.0, 1.5}) {
        SCOPED_TRACE(spacing);
        text.SetSpacing(spacing);
        text.SetFixedTextHight(true);
        EXPECT_EQ(text.RenderingWidth(), 0);
        EXPECT_EQ(text.RenderingHeight(), Arial().Height());
        text.SetFixedTextHight(false);
        EXPECT_EQ(text.RenderingHeight(), 0);
    }
}

TEST_F(ScaledText, SizesInCentimetresFollowTheFontSize) {
    auto text = Text(QStringLiteral("Preis"), 10);
    // 299 reference pixels at 96 dpi are 7.911 cm, the height at the reference size of 200 points.
    // A text of 10 points has 10 / 200 of that, about 0.396 cm.
    const double ag = 299 / 96.0 * 2.54;
    EXPECT_DOUBLE_EQ(text->HeightCm(), ag * 10 / 200);
    EXPECT_EQ(text->RenderingWidth(), Arial().TextWidth(QStringLiteral("Preis")));
    EXPECT_DOUBLE_EQ(text->WidthCm(), text->RenderingWidth() / 96.0 * 2.54 * 10 / 200);
    text->SetStretch(2);
    EXPECT_DOUBLE_EQ(text->WidthCm(), text->RenderingWidth() / 96.0 * 2.54 * 10 / 200 * 2);

    text->SetHeightCm(1.0);
    // Setting the height works backwards to a font size: 1 cm * 200 / 7.911 is about 25.3 points.
    // The stretch of 2 set above has no part in it.
    EXPECT_DOUBLE_EQ(text->FontSize(), 1.0 * 200 / ag);
    EXPECT_DOUBLE_EQ(text->HeightCm(), 1.0);
}

// CharPositions returns two entries more than there are characters. Entry k is the start of
// character k counted from 1, entry 0 stays 0 and the last entry is the total width, so an empty
// text gives two zeros.
TEST_F(ScaledText, SpacingSpreadsTheExtraPixelsOverTheGapsFromTheFirstOn) {
    const TReferenceFont &font = Arial();
    // One character: the width times the factor.
    const QList<int> one = TPmxScaledText::CharPositions(font, QStringLiteral("W"), 1.5);
    EXPECT_EQ(one, (QList<int>{0, 0, int(std::nearbyint(font.TextWidth(QStringLiteral("W")) * 1.5))}));
    EXPECT_EQ(TPmxScaledText::CharPositions(font, QString(), 1.5), (QList<int>{0, 0}));

    // Several characters, wider and narrower: compared with the walk that
    // adds one pixel per gap and pass.
    const QString text = QStringLiteral("Preisliste");
    for (double factor : {1.5, 1.01, 0.93, 0.5, 3.0}) {
        SCOPED_TRACE(factor);
        // The total is rounded once from the whole width. The difference to the sum of the single
        // widths is then spread over the gaps, so the last entry meets the total exactly.
        const int total = int(std::nearbyint(font.TextWidth(text) * factor));
        QList<int> expected(text.size() + 2, 0);
        int sum = 0;
        for (int k = 1; k <= text.size(); ++k) {
            const int w = font.TextWidth(text.mid(k - 1, 1));
            if (k < text.size()) expected[k + 1] = expected[k] + w;
            sum += w;
        }
        expected[text.size() + 1] = total;
        // d is what remains to be spread and c the shift gathered in this pass, which all later
        // characters inherit. With four characters and d = 5, the first pass moves characters 2 to
        // 4 by 1, 2, 3 and the second by 1, 2, 2; the shifts are then 2, 4, 5, so the gaps get 2,
        // 2 and 1 pixels. Factors below 1 make d negative and take pixels away in the same order.
        for (int d = total - sum; d != 0;) {
            int c = 0;
            for (int k = 2; k <= text.size(); ++k) {
                if (d > 0) ++c, --d;
                else if (d < 0) --c, ++d;
                expected[k] += c;
            }
        }
        EXPECT_EQ(TPmxScaledText::CharPositions(font, text, factor), expected);
    }

    auto spaced = Text(text, 10);
    spaced->SetSpacing(1.5);
    EXPECT_EQ(spaced->RenderingWidth(), int(std::nearbyint(font.TextWidth(text) * 1.5)));
}

TEST_F(ScaledText, CorrectionFactorsAndZeroRatios) {
    TPmxScaledText text;
    // The letter ratio and the global correction both stand in the divisor of the spacing factor,
    // so zero is replaced by 1. A correction of 1e-13 is close enough to zero to be replaced as
    // well.
    text.SetLetterRatio(0);
    EXPECT_EQ(text.LetterRatio(), 1.0);
    TPmxScaledTextCustom::SetGlobalLetterRatioCorrection(1e-13);
    EXPECT_EQ(TPmxScaledTextCustom::GlobalLetterRatioCorrection(), 1.0);
    TPmxScaledTextCustom::SetGlobalLetterRatioCorrection(0.8);
    text.SetLetterRatio(1.25);
    text.SetSpacing(2);
    text.SetStretch(3);
    // Narrower letters get more spacing in return: 2 / (0.8 * 1.25) = 2, while the stretch is 0.8
    // * 3 * 1.25 = 3.
    EXPECT_DOUBLE_EQ(text.CharSpacingFactor(), 2 / (0.8 * 1.25));
    EXPECT_DOUBLE_EQ(text.StretchFactor(), 0.8 * (3 * 1.25));
    TPmxScaledTextCustom::SetAppliedDPI(0);
    EXPECT_EQ(TPmxScaledTextCustom::AppliedDPI(), 96);
}

// The recording canvas paints with the brush rules of the canvas: hatches are
// their lines alone, only a solid brush fills the cell behind text.
TEST_F(ScaledText, RecordingCanvasFollowsTheCanvasBrushRules) {
    const TRect area(2, 3, 58, 27);
    for (TBrushStyle style : {TBrushStyle::bsSolid, TBrushStyle::bsClear, TBrushStyle::bsDiagCross,
                              TBrushStyle::bsHorizontal, TBrushStyle::bsBDiagonal}) {
        SCOPED_TRACE(int(style));
        const TBrush brush{RGBToColor(200, 0, 0), style};
        // Page and playback both use 96 dpi and a scale of 1, so the direct drawing and the played
        // recording can be compared pixel by pixel, without a tolerance.
        QImage direct = Page(60, 30, 96);
        PaintOn(direct, [&](TCanvas &canvas) {
            canvas.Brush = brush;
            canvas.FillRect(area);
            return TRect();
        });
        TjxManagedMetaFile recording;
        recording.SetWidth(60);
        recording.SetHeight(30);
        {
            // The inner block ends the life of the recording canvas before the metafile is played
            // below. Keep the playback outside it.
            const auto canvas = recording.CreateMetafileCanvas(kReferenceDpi);
            canvas->Brush = brush;
            canvas->FillRect(area);
        }
        QImage played = Page(60, 30, 96);
        PaintOn(played, [&](TCanvas &canvas) {
            recording.Metafile().Draw(canvas.Painter(), QPointF(), 1, 1);
            return TRect();
        });
        EXPECT_EQ(played, direct);

        // text over the brush: the cell is filled by the solid brush alone
        TjxManagedMetaFile text;
        text.SetWidth(400);
        text.SetHeight(320);
        QRect cell;
        {
            const auto canvas = text.CreateMetafileCanvas(kReferenceDpi);
            canvas->Font = TFont(QFont(QStringLiteral("Arial")), clBlack);
            canvas->Brush = brush;
            const TReferenceFont &font = TReferenceFont::For(canvas->Font);
            QList<quint32> glyphs;
            QList<QPointF> positions;
            // "Ag" is 326 reference pixels wide and 299 high, so the 400 x 320 recording and page
            // hold the whole cell.
            const int width = font.Layout(QStringLiteral("Ag"), 0, 0, glyphs, positions);
            canvas->TextOutLaidOut(0, 0, width, glyphs, positions);
            cell = QRect(0, 0, width, font.Height());
        }
        QImage shown = Page(400, 320, 96);
        PaintOn(shown, [&](TCanvas &canvas) {
            text.Metafile().Draw(canvas.Painter(), QPointF(), 1, 1);
            return TRect();
        });
        // Two checks leave no middle ground: a solid brush colours more than half of the cell,
        // with the black letters covering the rest, and the other styles leave no pixel in the
        // brush colour. Hatch lines behind the text would fail the second check.
        EXPECT_EQ(Count(shown.copy(cell), qRgb(200, 0, 0)) > cell.width() * cell.height() / 2,
                  FillsBackground(brush));
        EXPECT_EQ(Count(shown.copy(cell), qRgb(200, 0, 0)) == 0, !FillsBackground(brush));
    }
}

// One scene of scaled texts (plain, bold italic underlined, turned, stretched
// and spaced, and lines centred) on devices of 96, 300 and 600 dpi: each the
// control of its resolution, the same layout in cm.
TEST_F(ScaledText, ResolutionsMatchTheirControls) {
    auto plain = Text(QStringLiteral("Gleitsicht 1,6 Ä"), 12);
    auto styled = Text(QStringLiteral("Entspiegelung"), 10);
    styled->SetFontStyle({TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline});
    styled->SetFontColor(RGBToColor(0, 0, 160));
    auto turned = Text(QStringLiteral("+2,50 dpt"), 9);
    turned->SetAngel(30);
    turned->SetFontColor(RGBToColor(192, 0, 0));
    auto stretched = Text(QStringLiteral("Ø 65"), 11);
    stretched->BeginUpdate();
    stretched->SetStretch(1.5);
    stretched->SetSpacing(1.3);
    stretched->EndUpdate();
    auto lines = Lines(QStringLiteral("Einstärken\nKunststoff 1,5"),
                       [](TPmxScaledStrings &s) { s.SetAlignment(TAlignment::taCenter); });
    for (int dpi : {96, 300, 600}) {
        SCOPED_TRACE(dpi);
        // Places everything in centimetres, so the layout is the same on all three devices: 6 cm
        // are 227 pixels at 96 dpi and 1417 at 600.
        const auto px = [dpi](double cm) { return int(std::lround(cm / 2.54 * dpi)); };
        QImage image = Page(px(6), px(3), dpi);
        PaintOn(image, [&](TCanvas &canvas) {
            plain->Paint(canvas, px(0.2), px(0.2), 1.0);
            styled->Paint(canvas, px(0.2), px(0.9), 1.0);
            turned->Paint(canvas, px(0.3), px(2.7), 1.0);
            stretched->Paint(canvas, px(2.1), px(2.0), 1.0);
            return lines->Paint(canvas, px(3.8), px(0.9), 1.0);
        });
        // The number of pixels that may differ grows with the page, one in 500: 51 at 96 dpi and
        // 2009 at 600. Differences up to 48 in colour are ignored, but no shift of edges is
        // allowed.
        const qint64 pixels = qint64(image.width()) * image.height();
        EXPECT_TRUE(MatchesControlImage(image, QStringLiteral("scaled_text_%1").arg(dpi), {48, 0, pixels / 500}));
    }
}

TEST_F(ScaledText, UpdateBracketRendersOnceAndAnUnmatchedEndRaises) {
    TPmxScaledText text;
    // The count covers the whole program, so the test compares it with the value taken here. The
    // recording canvas is made once per rendering, which makes it a measure of how often the text
    // was rendered.
    const qint64 before = TjxCountableMetafileCanvas::LifetimeCreatedCount();
    text.BeginUpdate();
    text.SetCaption(QStringLiteral("Preis"));
    text.SetFontSize(12);
    text.SetFontStyle({TFontStyle::fsBold});
    text.BeginUpdate();
    text.SetSpacing(1.2);
    // Closes the inner bracket only. Rendering has to wait for the outermost EndUpdate, or nested
    // callers would render several times.
    text.EndUpdate();
    EXPECT_EQ(TjxCountableMetafileCanvas::LifetimeCreatedCount(), before);
    text.EndUpdate();
    EXPECT_EQ(TjxCountableMetafileCanvas::LifetimeCreatedCount(), before + 1);
    // An equal value changes nothing.
    text.SetFontSize(12);
    EXPECT_EQ(TjxCountableMetafileCanvas::LifetimeCreatedCount(), before + 1);

    // Both brackets are closed by now, so this call has no partner. It must raise and not drive
    // the nesting count below zero, which would leave later brackets out of step.
    EXPECT_THROW_MSG(text.EndUpdate(), EjxException,
                     QStringLiteral("\r\n\r\nTPmxScaledTextCustom.EndUpdate\r\n\r\nkein vorheriges BeginUpdate\r\n\r\n"));
}

// ---------------------------------------------------------------- painting

TEST_F(ScaledText, PaintScalesExactlyWithTheDeviceResolution) {
    auto text = Text(QStringLiteral("Preisliste Ag"), 10);
    const int w = text->RenderingWidth();
    const int h = text->RenderingHeight();
    QRect ink96;
    for (int dpi : {96, 300, 600}) {
        SCOPED_TRACE(dpi);
        QImage image = Page(900, 200, dpi);
        const TRect r = PaintOn(image, [&](TCanvas &c) { return text->Paint(c, 10, 20, 1.0); });
        // Turns reference pixels into device pixels and rounds once at the end. The height of 299
        // gives 15 pixels at 96 dpi, 47 at 300 and 93 at 600.
        const auto device = [&](int n) { return int(std::nearbyint(n * 10.0 / 200 / 96 * dpi)); };
        EXPECT_EQ(r, TRect(10, 20, 10 + device(w), 20 + device(h)));
        // The ink fills the rectangle and stays inside it.
        const QRect ink = Ink(image);
        // Antialiasing may colour one pixel beyond the rounded rectangle.
        EXPECT_TRUE(r.ToQRect().adjusted(-1, -1, 1, 1).contains(ink)) << ink.x() << "," << ink.y() << " "
                                                                      << ink.width() << "x" << ink.height();
        EXPECT_GT(ink.width(), r.Width() * 0.9);
        if (dpi == 96) {
            ink96 = ink;
        } else {
            const double k = dpi / 96.0;
            // The ink at 96 dpi is itself rounded to whole pixels, and that error is multiplied
            // with the resolution. It weighs more in the height of some 15 pixels than in the
            // width, hence the wider margin there.
            EXPECT_NEAR(ink.width(), ink96.width() * k, ink96.width() * k * 0.04 + 2);
            EXPECT_NEAR(ink.height(), ink96.height() * k, ink96.height() * k * 0.1 + 2);
        }
    }
    // Zoom and stretch: only the width stretches.
    text->SetStretch(1.5);
    QImage image = Page(900, 200, 300);
    const TRect r = PaintOn(image, [&](TCanvas &c) { return text->Paint(c, 0, 0, 2.0); });
    // The width takes zoom and stretch together, 2.0 * 1.5 = 3.0; the height takes the zoom alone.
    EXPECT_EQ(r.Width(), int(std::nearbyint(w * 10.0 / 200 / 96 * 300 * 3.0)));
    EXPECT_EQ(r.Height(), int(std::nearbyint(h * 10.0 / 200 / 96 * 300 * 2.0)));
}

TEST_F(ScaledText, AppliedDpiScalesBothSidesTruncating) {
    auto text = Text(QStringLiteral("Preis"), 10);
    QImage image = Page(400, 100, 96);
    const TRect plain = PaintOn(image, [&](TCanvas &c) { return text->Paint(c, 5, 5, 1.0); });
    TPmxScaledTextCustom::SetAppliedDPI(120);
    const TRect scaled = PaintOn(image, [&](TCanvas &c) { return text->Paint(c, 5, 5, 1.0); });
    // The integer division is meant to truncate as the code under test does: a height of 15 pixels
    // becomes 15 * 120 / 96 = 18, where rounding 18.75 would give 19.
    EXPECT_EQ(scaled.Width(), plain.Width() * 120 / 96);
    EXPECT_EQ(scaled.Height(), plain.Height() * 120 / 96);
    EXPECT_EQ(scaled.Left, 5);
}

TEST_F(ScaledText, AngleTurnsCounterClockwiseAboutTheTopLeftCorner) {
    // The angle of the text, or the orientation of its font (tenths of a degree).
    for (bool byFont : {false, true}) {
        SCOPED_TRACE(byFont);
        auto text = Text(QStringLiteral("Preisliste"), 20);
        // 900 tenths of a degree are the 90 degrees of the other branch, so both runs share the
        // checks below.
        if (byFont) text->SetFontOrientation(900);
        else text->SetAngel(90);
        QImage image = Page(300, 300, 96);
        // The returned rectangle is that of the unturned text. Its width is therefore the length
        // of the run upwards and its height the extent to the right, with the given point as the
        // corner both share.
        const TRect r = PaintOn(image, [&](TCanvas &c) { return text->Paint(c, 100, 250, 1.0); });
        const QRect ink = Ink(image);
        ASSERT_FALSE(ink.isEmpty());
        // The text runs upwards from the corner, its top to the left.
        EXPECT_GE(ink.left(), 99);
        EXPECT_LE(ink.right(), 100 + r.Height());
        EXPECT_LE(ink.bottom(), 251);
        EXPECT_NEAR(ink.top(), 250 - r.Width(), 3);
        EXPECT_EQ(r.Left, 100);
        EXPECT_EQ(r.Top, 250);
    }
}

TEST_F(ScaledText, UnderlineSpansTheText) {
    auto text = Text(QStringLiteral("Preis pro Glas"), 20);
    text->SetFontStyle({TFontStyle::fsUnderline});
    for (double spacing : {1.0, 1.4}) {
        SCOPED_TRACE(spacing);
        text->SetSpacing(spacing);
        QImage image = Page(400, 100, 96);
        const TRect r = PaintOn(image, [&](TCanvas &c) { return text->Paint(c, 10, 10, 1.0); });
        // Below the baseline (242 of 299) a row is dark over most of the width.
        int longest = 0;
        // Starting at the baseline keeps the letters themselves out of the count, apart from
        // descenders. The longest dark row found from there down is taken as the underline.
        for (int y = r.Top + r.Height() * 242 / 299; y < r.Bottom; ++y) {
            int dark = 0;
            for (int x = r.Left; x < r.Right; ++x) dark += qGray(image.pixel(x, y)) < 128;
            longest = std::max(longest, dark);
        }
        EXPECT_GT(longest, r.Width() * (spacing == 1.0 ? 0.95 : 0.6));
    }
}

TEST_F(ScaledText, ErrorCrossAndBackground) {
    auto text = Text(QStringLiteral("Preis"), 20);
    text->SetShowErrorCross(true);
    QImage image = Page(200, 100, 96);
    const TRect r = PaintOn(image, [&](TCanvas &c) {
        // The caller's pen is set to draw nothing. The cross must appear all the same, so Paint
        // cannot rely on the pen it finds.
        c.Pen.Style = TPenStyle::psClear;
        return text->Paint(c, 10, 10, 1.0);
    });
    EXPECT_GT(Count(image, qRgb(255, 0, 0)), 20);
    EXPECT_TRUE(r.ToQRect().contains(Ink(image)));

    auto shaded = Text(QStringLiteral("Preis"), 20);
    shaded->SetBgEnabled(true);
    // Colours hold blue in the high byte and red in the low one. Green sits in the middle, so this
    // value reads the same in either order.
    shaded->SetBgColor(0x00FF00); // green
    QImage bg = Page(200, 100, 96);
    const TRect b = PaintOn(bg, [&](TCanvas &c) { return shaded->Paint(c, 10, 10, 1.0); });
    EXPECT_EQ(bg.pixel(b.Left, b.Top), qRgb(0, 255, 0));
    // Right and Bottom lie just outside the rectangle, so the last painted pixel is one less on
    // both sides. The next check shows that the background fills exactly this area.
    EXPECT_EQ(bg.pixel(b.Right - 1, b.Bottom - 1), qRgb(0, 255, 0));
    EXPECT_EQ(Ink(bg), b.ToQRect());
}

TEST_F(ScaledText, PdfKeepsTheTextAsTextWithTheSameLayout) {
    auto text = Text(QStringLiteral("Preisliste 2024"), 12);
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    TRect r;
    {
        // The block makes the painter and then the writer end before the bytes are read. Until
        // then the PDF is not complete and could not be loaded.
        QPdfWriter writer(&buffer);
        // Without margins the painter's origin is the corner of the page, so painted positions can
        // be compared directly with those Poppler reports.
        writer.setPageMargins(QMarginsF());
        writer.setResolution(1200);
        QPainter painter(&writer);
        TCanvas canvas(painter);
        r = text->Paint(canvas, 1200, 2400, 1.0); // 1 inch from the left, 2 from the top
    }
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    ASSERT_TRUE(document);
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->text(QRectF()).simplified(), QStringLiteral("Preisliste 2024"));
    // The words lie where the layout put them (PDF points, 72 per inch).
    const auto boxes = page->textList();
    ASSERT_EQ(boxes.size(), 2u);
    // One device unit is 0.06 points, so the left edge at 1200 units is expected at 72 points.
    const double pt = 72.0 / 1200;
    EXPECT_NEAR(boxes[0]->boundingBox().left(), r.Left * pt, 1.5);
    EXPECT_NEAR(boxes[1]->boundingBox().right(), r.Right * pt, 1.5);
}

// ---------------------------------------------------------------- several lines

TEST_F(ScaledText, WrapTable) {
    struct Case {
        const char *name;
        int maxChars;
        double maxWidthCm;
        const char *lines;
        QStringList expected;
    };
    const QStringList abc = {QStringLiteral("abcdefghi"), QStringLiteral("j klm")};
    // A limit of 0 means none, and the line break at the end of a text adds no empty line. A break
    // takes a blank where one is in reach and drops it, as in "Preis pro" and "Glas"; otherwise it
    // cuts the word, so "abcdefghij klm" at 9 characters leaves "j klm". With limits of 1 and 2
    // single characters remain, so the count never falls to 0.
    const Case cases[] = {
        {"no limits", 0, 0, "abcdefghij klm\nPreis\n", {QStringLiteral("abcdefghij klm"), QStringLiteral("Preis")}},
        // The bound itself is never tried: 10 wraps at 9.
        {"10 characters", 10, 0, "abcdefghij klm", abc},
        {"one character", 1, 0, "ab", {QStringLiteral("a"), QStringLiteral("b")}},
        {"two characters", 2, 0, "abc", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"width fits", 0, 50, "abcdefghij klm\nPreis\n", {QStringLiteral("abcdefghij klm"), QStringLiteral("Preis")}},
        {"blank break", 0, 2.0, "Preis pro Glas", {QStringLiteral("Preis pro"), QStringLiteral("Glas")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = Lines(QString::fromLatin1(c.lines), [&](TPmxScaledStrings &t) {
            t.SetMaxCharPerLine(c.maxChars);
            t.SetMaxWidthCm(c.maxWidthCm);
        });
        EXPECT_EQ(Captions(*s), c.expected);
        // A cross would mean that a piece was too wide even at the smallest wrap, which none of
        // these limits brings about.
        for (int i = 0; i < s->LineCount(); ++i) EXPECT_FALSE(s->Line(i).ShowErrorCross());
    }
}

TEST_F(ScaledText, WidthLimitTakesTheWidestWrapThatFits) {
    const auto lines = Lines(QStringLiteral("Gleitsichtgläser mit Entspiegelung und Härtung"),
                             [](TPmxScaledStrings &t) { t.SetMaxWidthCm(2.0); });
    const TPmxScaledStrings &s = *lines;
    ASSERT_GE(s.LineCount(), 2);
    // The width limit must hold for all pieces, not just the first, since one character count is
    // chosen for the whole text.
    for (int i = 0; i < s.LineCount(); ++i) {
        EXPECT_LE(s.Line(i).WidthCm(), 2.0);
        EXPECT_FALSE(s.Line(i).ShowErrorCross());
    }
    // Wrapping at 12 or more breaks "Entspiegelung" too wide; at 11 every piece fits.
    EXPECT_EQ(s.Line(0).Caption(), QStringLiteral("Gleitsichtg"));
}

TEST_F(ScaledText, LineThatNeverFitsIsTheLastOneWithAnErrorCross) {
    const auto lines = Lines(QStringLiteral("Wabc\nxyz"),
                             [](TPmxScaledStrings &t) { t.SetMaxWidthCm(0.1); }); // narrower than one letter
    TPmxScaledStrings &s = *lines;
    // Layout stops at the first piece that is too wide at one character per line. The rest of
    // "Wabc" and the whole second line are dropped, and the cross marks the place.
    ASSERT_EQ(s.LineCount(), 1);
    EXPECT_EQ(s.Line(0).Caption(), QStringLiteral("W"));
    EXPECT_TRUE(s.Line(0).ShowErrorCross());

    QImage image = Page(200, 100, 96);
    PaintOn(image, [&](TCanvas &c) { return s.Paint(c, 10, 10, 1.0); });
    EXPECT_GT(Count(image, qRgb(255, 0, 0)), 5);
}

TEST_F(ScaledText, LinesBeyondTheHeightLimitAreBlankButKeepTheirHeight) {
    const auto lines = Lines(QStringLiteral("eins\nzwei\ndrei\nvier"));
    TPmxScaledStrings &s = *lines;
    const double line = s.LineHeightCm();
    // A line is shown if it starts above the limit, even if it ends below it: at 1.5 line heights
    // the second line starts at 1 and stays, the third starts at 2 and is blanked.
    s.SetMaxHeightCm(line * 1.5); // line 1 starts at 1 x, line 2 at 2 x the line height
    EXPECT_EQ(Captions(s), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei"), QString(), QString()}));
    EXPECT_EQ(s.Line(3).RenderingHeight(), Arial().Height());
    // Blank lines still count, so the block may be higher than the limit set: four line heights
    // against 1.5.
    EXPECT_DOUBLE_EQ(s.HeightCm(), 4 * line);
}

TEST_F(ScaledText, LinesPaintAlignedAndPitchedByTheLineSpacing) {
    const auto lines = Lines(QStringLiteral("Preisliste\nGlas"), [](TPmxScaledStrings &t) {
        t.SetLineSpacing(1.5);
        t.SetAlignment(TAlignment::taRightJustify);
    });
    TPmxScaledStrings &s = *lines;

    QImage image = Page(300, 200, 96);
    const TRect block = PaintOn(image, [&](TCanvas &c) { return s.Paint(c, 10, 20, 1.0); });
    // 299 * 10 / 200 = 14.95 gives 15 pixels, the same as for a single text of 10 points.
    const int lineHeight = int(std::nearbyint(299 * 10.0 / 200)); // 15 pixels at 96 dpi
    // The returned rectangle counts two plain line heights, about 30 pixels, without the spacing
    // of 1.5.
    EXPECT_EQ(block.Height(), int(std::nearbyint(96 * (2 * s.LineHeightCm()) / 2.54)));
    EXPECT_EQ(block.Width(), int(std::nearbyint(96 * s.Line(0).WidthCm() / 2.54)));
    // The second line starts 1.5 line heights lower and ends at the block's right edge.
    const QRect second = Ink(image.copy(0, 20 + int(std::nearbyint(lineHeight * 1.5)), 300, lineHeight));
    EXPECT_NEAR(second.right(), block.Right - 1, 2);
    EXPECT_GT(second.left(), block.Left + 20);

    s.SetAlignment(TAlignment::taCenter);
    QImage centred = Page(300, 200, 96);
    PaintOn(centred, [&](TCanvas &c) { return s.Paint(c, 10, 20, 1.0); });
    const QRect mid = Ink(centred.copy(0, 20 + int(std::nearbyint(lineHeight * 1.5)), 300, lineHeight));
    EXPECT_NEAR((mid.left() + mid.right()) / 2.0, (block.Left + block.Right) / 2.0, 2);

    // The setter accepts a value outside the enum; the exception comes only when Paint has to
    // place a line. The text must match to the letter.
    s.SetAlignment(static_cast<TAlignment>(3));
    EXPECT_THROW_MSG(PaintOn(centred, [&](TCanvas &c) { return s.Paint(c, 0, 0, 1.0); }), EjxException,
                     QStringLiteral("\r\n\r\nTPmxScaledStrings.Paint\r\n\r\nCase-Item nicht berücksichtigt -> Alignment\r\n\r\n"));
}

TEST_F(ScaledText, LineHeightScalesTheLinesWithoutNewLayout) {
    const auto lines = Lines(QStringLiteral("eins\nzwei"));
    TPmxScaledStrings &s = *lines;
    s.SetLineHeightCm(1.0);
    EXPECT_DOUBLE_EQ(s.LineHeightCm(), 1.0);
    EXPECT_DOUBLE_EQ(s.Line(1).HeightCm(), 1.0);
    // The lines take over the font size that follows from the new height, so block and lines stay
    // in step.
    EXPECT_DOUBLE_EQ(s.FontSize(), s.Line(0).FontSize());
    s.SetLineSpacing(2);
    s.SetHeightCm(8);
    // The height is divided by the lines and their spacing: 8 / (2 * 2) = 2 cm a line.
    EXPECT_DOUBLE_EQ(s.LineHeightCm(), 2.0);
    EXPECT_DOUBLE_EQ(s.HeightCm(), 8.0);
}

// ---------------------------------------------------------------- metafile cache

TEST_F(ScaledText, CounterReportStartsAtZero) {
    EXPECT_EQ(TjxManagedMetaFile::MetaFileCreateInfo(),
              QStringLiteral("TjxCountableMetafileCanvas.LifetimeCreatedCount: 0\r\n"
                             "TjxCountableMetafileCanvas.ActiveCreatedCount: 0\r\n\r\n"
                             "TjxCountableMetafile.LifetimeCreatedCount: 0\r\n"
                             "TjxCountableMetafile.ActiveCreatedCount: 0\r\n\r\n"
                             "TjxManagedMetaFile.LifetimeCreatedCount: 0\r\n"
                             "TjxManagedMetaFile.ActiveCreatedCount: 0"));
    {
        TPmxScaledText text;
        // Outside a bracket, setting the caption renders at once. The canvas is gone again after
        // recording, so its active count is 0, while the metafile stays alive with the text.
        text.SetCaption(QStringLiteral("Preis"));
        EXPECT_TRUE(TjxManagedMetaFile::MetaFileCreateInfo().startsWith(
            QStringLiteral("TjxCountableMetafileCanvas.LifetimeCreatedCount: 1\r\n"
                           "TjxCountableMetafileCanvas.ActiveCreatedCount: 0\r\n\r\n"
                           "TjxCountableMetafile.LifetimeCreatedCount: 1\r\n"
                           "TjxCountableMetafile.ActiveCreatedCount: 1\r\n\r\n")));
    }
    EXPECT_EQ(TjxManagedMetaFile::ActiveCreatedCount(), 0);
    EXPECT_EQ(TjxCountableMetafile::ActiveCreatedCount(), 0);
    EXPECT_EQ(TjxManagedMetaFile::LiveCount(), 0);
}

TEST_F(ScaledText, OldestLiveRecordingIsSwappedOutAndRestoredIdentically) {
    // The loop below fills the cache to exactly this limit. With another default, the text swapped
    // out would not be the one checked.
    ASSERT_EQ(TjxManagedMetaFile::MaxLiveCount(), 2000);
    std::vector<std::unique_ptr<TPmxScaledText>> texts;
    texts.push_back(Text(QStringLiteral("Erster Text 1,50"), 12));
    texts.front()->SetAngel(30);
    // Saved while the recording is still live, to be compared with the one restored from its
    // backup bytes.
    const QByteArray saved = texts.front()->ManagedMetaFile().Metafile().SaveToBytes();
    QImage before = Page(300, 200, 96);
    PaintOn(before, [&](TCanvas &c) { return texts.front()->Paint(c, 20, 150, 1.0); });
    for (int i = 1; i < 2000; ++i) texts.push_back(Text(QString::number(i), 12));
    EXPECT_TRUE(texts.front()->ManagedMetaFile().IsLive());
    EXPECT_EQ(TjxManagedMetaFile::LiveCount(), 2000);

    texts.push_back(Text(QStringLiteral("2001"), 12));
    EXPECT_EQ(TjxManagedMetaFile::LiveCount(), 2000);
    // Fetching the managed object does not make the recording live again, or the next line would
    // fail. Asking it for Metafile or painting the text does.
    TjxManagedMetaFile &first = texts.front()->ManagedMetaFile();
    EXPECT_FALSE(first.IsLive());
    EXPECT_FALSE(first.BakStream().isEmpty());
    EXPECT_TRUE(texts[1]->ManagedMetaFile().IsLive());

    QImage after = Page(300, 200, 96);
    // Painting restores the first text, which needs a free place. The second one is now the oldest
    // and goes in its stead, so the number of live recordings stays at the limit.
    PaintOn(after, [&](TCanvas &c) { return texts.front()->Paint(c, 20, 150, 1.0); });
    EXPECT_TRUE(first.IsLive());
    EXPECT_FALSE(texts[1]->ManagedMetaFile().IsLive());
    EXPECT_EQ(first.Metafile().SaveToBytes(), saved);
    EXPECT_EQ(after, before);
    // The metafiles of the two texts swapped out are really released: 2001 texts share 2000.
    EXPECT_EQ(TjxCountableMetafile::ActiveCreatedCount(), 2000);
}

TEST_F(ScaledText, SwapOrderIsActivationNotUse) {
    TjxManagedMetaFile::SetMaxLiveCount(3);
    TjxManagedMetaFile a, b, c, d;
    // The first call of Metafile makes a recording live and fixes its place in the queue.
    a.Metafile();
    b.Metafile();
    c.Metafile();
    a.Metafile(); // use does not move it
    d.Metafile();
    // Ordering by last use would have spared a and swapped out b. Here a was activated first, so
    // it goes first.
    EXPECT_FALSE(a.IsLive());
    EXPECT_TRUE(b.IsLive());
    EXPECT_TRUE(c.IsLive());
    EXPECT_TRUE(d.IsLive());
    // A new one never used keeps its size when it becomes live.
    TjxManagedMetaFile e;
    e.SetWidth(7);
    EXPECT_EQ(e.Metafile().Width(), 7);
    // Activating e needs a fourth place, and b is the oldest of those still live.
    EXPECT_FALSE(b.IsLive());
}

TEST_F(ScaledText, NoLiveRecordingsAllowedRaises) {
    auto text = Text(QStringLiteral("Preis"), 10);
    // Lowering the limit swaps nothing out by itself; the recording of the text made before stays
    // live and is still counted at the end.
    TjxManagedMetaFile::SetMaxLiveCount(0);
    TjxManagedMetaFile fresh;
    EXPECT_THROW_MSG(fresh.Metafile(), EjxException,
                     QStringLiteral("\r\n\r\nTjxManagedMetaFile.DeactivateOldestMetafiles\r\n\r\nKeine Metafiles mehr verfügbar\r\n\r\n"));
    // The exception leaves the cache as it was: the new recording is not live and the older one
    // has not been given up for it.
    EXPECT_FALSE(fresh.IsLive());
    EXPECT_EQ(TjxManagedMetaFile::LiveCount(), 1);
}
