/*
 * Records text as drawings at a fixed 200-point reference size and scales those recordings to
 * centimetres or device pixels. A changed setting leads to Changed, which records a single line
 * again through UpdateMetafile or wraps a block again through UpdateLines; Paint then only maps
 * what was recorded. A block builds one line object per row, copies its own settings into it, and
 * uses a helper line to find the row height. BeginUpdate and EndUpdate must be paired, and nothing
 * is recorded while a bracket is open. Desktop scaling, the letter ratio correction and the font
 * built last are shared by all texts of the program.
 */
#include "Pmx/scaledtext.h"

#include "Pmx/pmxprocs.h"
#include "Pmx/positiontypes.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/graphics.h"
#include "foundation/programstate.h"
#include "foundation/stringlist.h"

#include <QGuiApplication>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace {
constexpr int kDefaultAppliedDpi = 96;

// The two program-wide correction values. Both are kept nonzero by their setters, because other
// code here divides by them.
struct TClassState {
    int appliedDpi = kDefaultAppliedDpi;
    double globalLetterRatioCorrection = 1.0;
};

// A function-local static is built on first use, so the state is ready even when other static
// initialisers ask for it.
TClassState &ClassState() {
    static TClassState state;
    return state;
}

// Sums and products are formed in 64 bits and pass through here, so that an extreme coordinate
// sticks at the integer limit instead of wrapping round.
int ClampToInt(qint64 value) { return int(std::clamp<qint64>(value, INT_MIN, INT_MAX)); }

// Rounded half to even; values outside the integer range are clamped, NaN gives 0.
int RoundToInt(double value) {
    // NaN has to be caught first: it fails both comparisons below and would reach the integer
    // conversion.
    if (std::isnan(value)) return 0;
    if (value >= double(INT_MAX)) return INT_MAX;
    if (value <= double(INT_MIN)) return INT_MIN;
    return int(RoundHalfEven(value));
}

// The device length of a rendering length n at a resolution and factor.
int DeviceLength(int n, double fontSize, int internalDpi, int dpi, double factor) {
    // Reference pixels are scaled to the font size, turned into inches and then into device
    // pixels, with one rounding at the end. A recording 334 pixels wide at 12 points, 96 dpi on
    // both sides and factor 1 gives 334 * 12 / 200 = 20.04, so 20.
    return RoundToInt(((n * fontSize / kReferencePoints) / internalDpi) * dpi * factor);
}

// The integer division drops the fraction: at an applied 120 dpi, 20 becomes 25 and 21 becomes 26
// (from 26.25).
int AppliedDpiScaled(int length) { return ClampToInt(qint64(length) * TPmxScaledTextCustom::AppliedDPI() / 96); }
} // namespace

// ---------------------------------------------------------------- TPmxScaledTextCustom

TPmxScaledTextCustom::TPmxScaledTextCustom() : fFontName(QStringLiteral("Arial")) {}

// Same is an expression that is pasted into the setter's body, so it can use aValue. Leaving early
// when nothing changes matters because Changed renders or wraps the text again.
#define JX_SETTER(Setter, Type, Field, Same)                                                                          \
    void TPmxScaledTextCustom::Setter(Type aValue) {                                                                  \
        if (Same) return;                                                                                             \
        Field = aValue;                                                                                               \
        Changed();                                                                                                    \
    }
// Setters of what selects the font's metrics.
#define JX_FONT_SETTER(Setter, Type, Field)                                                                           \
    void TPmxScaledTextCustom::Setter(Type aValue) {                                                                  \
        if (aValue == Field) return;                                                                                  \
        Field = aValue;                                                                                               \
        fMetrics = nullptr;                                                                                           \
        Changed();                                                                                                    \
    }

// The size, orientation, colours, charset, stretch and spacing use the plain setter, as they do
// not take part in choosing the metrics. The font setters drop fMetrics before they call Changed,
// since Changed measures at once and would otherwise use the old font.
JX_SETTER(SetFontSize, double, fFontSize, PmxSameValue(aValue, fFontSize))
JX_FONT_SETTER(SetFontQuality, TFontQuality, fFontQuality)
JX_FONT_SETTER(SetFontStyle, TFontStyles, fFontStyle)
JX_SETTER(SetFontOrientation, int, fFontOrientation, aValue == fFontOrientation)
JX_FONT_SETTER(SetFontPitch, TFontPitch, fFontPitch)
JX_FONT_SETTER(SetFontName, const QString &, fFontName)
JX_SETTER(SetFontColor, TColor, FFontColor, aValue == FFontColor)
JX_SETTER(SetFontCharset, quint8, fFontCharset, aValue == fFontCharset)
JX_SETTER(SetStretch, double, FStretch, PmxSameValue(aValue, FStretch))
JX_SETTER(SetSpacing, double, FSpacing, PmxSameValue(aValue, FSpacing))
JX_SETTER(SetBgEnabled, bool, fBgEnabled, aValue == fBgEnabled)
JX_SETTER(SetBgColor, TColor, fBgColor, aValue == fBgColor)
#undef JX_SETTER
#undef JX_FONT_SETTER

void TPmxScaledTextCustom::SetLetterRatio(double aValue) {
    if (PmxSameValue(aValue, FLetterRatio)) return;
    // Zero becomes 1 because CharSpacingFactor divides by the ratio.
    FLetterRatio = TightZero(aValue) ? 1.0 : aValue;
    Changed();
}

// The letter ratio is divided out here and multiplied back in by StretchFactor, so it reshapes the
// glyphs while the text keeps its width, apart from rounding. With a ratio of 0.8 and spacing 1,
// the characters are recorded 1.25 times as far apart and then drawn at 0.8 of that: 1.25 * 0.8 =
// 1.
double TPmxScaledTextCustom::CharSpacingFactor() const {
    return FSpacing / (GlobalLetterRatioCorrection() * FLetterRatio);
}

double TPmxScaledTextCustom::StretchFactor() const { return GlobalLetterRatioCorrection() * (FStretch * FLetterRatio); }

void TPmxScaledTextCustom::BeginUpdate() { ++fUpdateIndex; }

// Brackets nest. Changed is called at each level, but the renderers return while the count is
// above zero, so only the outermost EndUpdate has an effect. It renders even if no setting was
// changed in between.
void TPmxScaledTextCustom::EndUpdate() {
    // Checked before the count goes down, so a surplus call raises and leaves the count at zero.
    if (fUpdateIndex < 1)
        RaiseJxError(QStringLiteral("TPmxScaledTextCustom.EndUpdate"), QStringLiteral("kein vorheriges BeginUpdate"));
    --fUpdateIndex;
    Changed();
}

int TPmxScaledTextCustom::AppliedDPI() { return ClassState().appliedDpi; }

void TPmxScaledTextCustom::SetAppliedDPI(int aValue) {
    // The value has to stay positive, as the block's Paint divides by it.
    ClassState().appliedDpi = aValue > 0 ? aValue : kDefaultAppliedDpi;
}

void TPmxScaledTextCustom::SetDefaultAppliedDPI() { ClassState().appliedDpi = kDefaultAppliedDpi; }

double TPmxScaledTextCustom::GlobalLetterRatioCorrection() { return ClassState().globalLetterRatioCorrection; }

// Only stores the value. StretchFactor uses it from the next call on, while character positions
// already recorded keep the earlier factor until their text is rendered again.
void TPmxScaledTextCustom::SetGlobalLetterRatioCorrection(double aValue) {
    ClassState().globalLetterRatioCorrection = TightZero(aValue) ? 1.0 : aValue;
}

void TPmxScaledTextCustom::ResetClassState() {
    SetDefaultAppliedDPI();
    ClassState().globalLetterRatioCorrection = 1.0;
}

namespace {
// The reference font built last, shared by the texts that ask for the same
// settings (most texts of a page): it is built once, and fonts that share it
// are recognised as the same at once. Kept for the whole run (never freed, so
// no font outlives the font system at exit).
struct TLastReferenceFont {
    // A new font starts from the program's default font (what it does not set).
    QFont defaults;
    // From here to the quality is the key of the slot, together with the defaults above; font is
    // the result and counts only while built is true.
    QString name;
    TFontStyles style;
    TFontPitch pitch = TFontPitch::fpDefault;
    TFontQuality quality = TFontQuality::fqDefault;
    QFont font;
    bool built = false;
};

TLastReferenceFont &LastReferenceFont() {
    static auto *last = new TLastReferenceFont;
    return *last;
}
// The constant exists for the sake of its initialiser, which registers the reset at program start.
// The reset clears only the flag; the next look-up then builds the font anew and overwrites the
// slot.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] {
    TPmxScaledTextCustom::ResetClassState();
    LastReferenceFont().built = false;
});

// There is one slot, so the returned reference shows another font after a later call with
// different settings. Use it at once instead of keeping it.
const QFont &SharedReferenceFont(const QString &name, TFontStyles style, TFontPitch pitch, TFontQuality quality) {
    TLastReferenceFont *last = &LastReferenceFont();
    // The default font can change while the program runs, so it is read at each look-up and
    // compared as part of the key. Without an application object a plain QFont stands in.
    const QFont defaults = qGuiApp ? QGuiApplication::font() : QFont();
    if (last->built && last->style == style && last->pitch == pitch && last->quality == quality &&
        last->name == name && last->defaults == defaults)
        return last->font;
    QFont font;
    font.setFamily(name);
    font.setBold(style.Contains(TFontStyle::fsBold));
    font.setItalic(style.Contains(TFontStyle::fsItalic));
    font.setUnderline(style.Contains(TFontStyle::fsUnderline));
    font.setStrikeOut(style.Contains(TFontStyle::fsStrikeOut));
    font.setFixedPitch(pitch == TFontPitch::fpFixed);
    // The three antialiased qualities ask for the same strategy, and default, draft and proof
    // leave the font's own strategy alone.
    switch (quality) {
    case TFontQuality::fqNonAntialiased: font.setStyleStrategy(QFont::NoAntialias); break;
    case TFontQuality::fqAntialiased:
    case TFontQuality::fqClearType:
    case TFontQuality::fqClearTypeNatural: font.setStyleStrategy(QFont::PreferAntialias); break;
    default: break;
    }
    // Set in pixels, not points, so that the screen's resolution has no influence: 200 * 96 / 72 =
    // 266.67, rounded to 267.
    font.setPixelSize(kReferenceEm);
    *last = TLastReferenceFont{defaults, name, style, pitch, quality, font, true};
    return last->font;
}
} // namespace

// The colour is added outside the shared slot, so texts that differ only in colour still share one
// font.
TFont TPmxScaledTextCustom::ReferenceFont() const {
    return TFont(SharedReferenceFont(fFontName, fFontStyle, fFontPitch, fFontQuality), FFontColor);
}

// The metrics are looked up when first needed and again when the generation shows that the
// program's fonts have changed. The shared pointer keeps them alive; the returned reference holds
// until a font setting changes or a later call replaces them.
const TReferenceFont &TPmxScaledTextCustom::Metrics() const {
    if (!fMetrics || fMetricsGeneration != TReferenceFont::Generation()) {
        fMetrics = TReferenceFont::Shared(ReferenceFont());
        fMetricsGeneration = TReferenceFont::Generation();
    }
    return *fMetrics;
}

// The font goes onto the canvas at reference size. FontSize is left out on purpose, since it only
// enters as a scale when measuring and painting.
void TPmxScaledTextCustom::ApplyFont(TjxCountableMetafileCanvas &aCanvas) const {
    aCanvas.Font = ReferenceFont();
    aCanvas.FontOrientation = fFontOrientation;
}

void TPmxScaledTextCustom::CopySettingsTo(TPmxScaledTextCustom &aTarget) const {
    // Without the bracket each differing setting would render the target once. If the caller has
    // already opened a bracket on the target, as BuildLines does, rendering waits for that outer
    // one.
    aTarget.BeginUpdate();
    aTarget.SetFontCharset(fFontCharset);
    aTarget.SetFontColor(FFontColor);
    aTarget.SetFontName(fFontName);
    aTarget.SetFontOrientation(fFontOrientation);
    aTarget.SetFontPitch(fFontPitch);
    aTarget.SetFontStyle(fFontStyle);
    aTarget.SetFontQuality(fFontQuality);
    aTarget.SetBgEnabled(fBgEnabled);
    aTarget.SetBgColor(fBgColor);
    aTarget.SetSpacing(FSpacing);
    aTarget.SetStretch(FStretch);
    aTarget.SetLetterRatio(FLetterRatio);
    aTarget.SetFontSize(fFontSize);
    aTarget.EndUpdate();
}

// ---------------------------------------------------------------- TPmxScaledText

TPmxScaledText::TPmxScaledText() { Changed(); }

TPmxScaledText::~TPmxScaledText() = default;

void TPmxScaledText::Changed() { UpdateMetafile(); }

void TPmxScaledText::SetCaption(const QString &aValue) {
    if (aValue == fCaption) return;
    fCaption = aValue;
    UpdateMetafile();
}

void TPmxScaledText::SetAngel(double aValue) {
    FAngel = aValue;
    UpdateMetafile();
}

void TPmxScaledText::SetFixedTextHight(bool aValue) {
    FFixedTextHight = aValue;
    UpdateMetafile();
}

// The cell height in recording pixels, converted to centimetres: 300 pixels at 96 dpi are 300 / 96
// * 2.54 = 7.9375 cm.
double TPmxScaledText::ReferenceHeightCm() const {
    return double(Metrics().Height()) / fInternalDPI * 2.54;
}

double TPmxScaledText::HeightCm() const { return ReferenceHeightCm() * FontSize() / kReferencePoints; }

void TPmxScaledText::SetHeightCm(double aValue) {
    const double reference = ReferenceHeightCm();
    if (reference <= 0) return; // no font to measure with
    // The inverse of HeightCm: with a reference height of 7.9375 cm, a wanted height of 1 cm gives
    // 200 / 7.9375, about 25.2 points.
    SetFontSize(aValue * kReferencePoints / reference);
}

// Spacing is already part of the recorded width, while stretch is not and is multiplied in here.
double TPmxScaledText::WidthCm() const {
    return (double(fManagedMetaFile.Width()) / fInternalDPI * 2.54) * FontSize() / kReferencePoints * StretchFactor();
}

// Places each character by the sum of the single widths before it, then has the gap to the wanted
// total spread over the inner positions. For widths 100, 110 and 90 with factor 1.1, the total is
// 330 and the sum 300: the positions start as 0, 100, 210 with the end at 330, and the difference
// of 30 goes to characters 2 and 3.
QList<int> TPmxScaledText::CharPositions(const TReferenceFont &aFont, const QString &aText, double aFactor) {
    const int length = int(aText.size());
    QList<int> p(length + 2, 0);
    if (length == 0) return p;
    const int total = RoundToInt(aFont.TextWidth(aText) * aFactor);
    // A single character has no inner position to move, so only its end changes.
    if (length == 1) {
        p[2] = total;
        return p;
    }
    qint64 sum = 0;
    int previous = 0;
    for (int k = 1; k <= length; ++k) {
        if (k >= 2) p[k] = ClampToInt(qint64(p[k - 1]) + previous);
        previous = aFont.TextWidth(QStringView(aText).mid(k - 1, 1));
        sum += previous;
    }
    p[length + 1] = total;
    // Starts at 2, so the first character stays at 0; the end is already at the total.
    SpreadPixelDifference(p, 2, length, ClampToInt(total - sum));
    return p;
}

void TPmxScaledText::UpdateMetafile() {
    if (UpdateIndex() > 0) return;
    TjxManagedMetaFile &metafile = fManagedMetaFile;
    // With a fixed height an empty caption goes on and gets a recording of full cell height, which
    // is how blank rows keep their place in a block.
    if (fCaption.isEmpty() && !FFixedTextHight) {
        metafile.Clear();
        metafile.SetWidth(0);
        metafile.SetHeight(0);
        return;
    }
    metafile.Clear();
    const TReferenceFont &font = Metrics();
    // The classic canvas gives every text of a font the same cell height.
    const int height = font.Height();
    // At a factor of 1 the font's own advances already give the right positions, and nothing needs
    // spreading.
    const bool spaced = !PmxSameValue(CharSpacingFactor(), 1.0);
    // Unspaced text is laid out once, for its width and its recording.
    QList<int> positions;
    QList<quint32> glyphs;
    QList<QPointF> glyphPositions;
    int width;
    if (!spaced) {
        width = font.Layout(fCaption, 0, 0, glyphs, glyphPositions);
    } else {
        positions = CharPositions(font, fCaption, CharSpacingFactor());
        width = positions.last();
    }
    metafile.SetWidth(width);
    metafile.SetHeight(height);

    std::unique_ptr<TjxCountableMetafileCanvas> canvas = metafile.CreateMetafileCanvas(kReferenceDpi);
    if (BgEnabled()) {
        canvas->Brush = TBrush{BgColor(), TBrushStyle::bsSolid};
        canvas->FillRect(TRect(0, 0, width, height));
    }
    // The conversions to centimetres and device pixels divide by this resolution, so it must be
    // the one the recording was made with.
    fInternalDPI = canvas->DpiX();
    ApplyFont(*canvas);
    canvas->Brush.Style = TBrushStyle::bsClear;
    // The slice takes p[1] to p[L], the left edges of the characters, and leaves out the unused
    // first entry and the end position.
    if (!spaced) canvas->TextOutLaidOut(0, 0, width, glyphs, glyphPositions);
    else canvas->TextOutAt(positions.mid(1, fCaption.size()), 0, 0, fCaption);
    canvas.reset();
}

// Computes the rounded rectangle to return, then draws the recording at the unrounded scale. The
// returned rectangle is that of the unturned text, even when an angle is set; PaintedRectCm gives
// the turned area.
TRect TPmxScaledText::Paint(TCanvas &aCanvas, int aX, int aY, double aScale) {
    const int dpiX = aCanvas.DpiX();
    const int dpiY = aCanvas.DpiY();
    const int width = fManagedMetaFile.Width();
    const int height = fManagedMetaFile.Height();
    const double stretch = StretchFactor();
    const int rWidth = AppliedDpiScaled(DeviceLength(width, FontSize(), fInternalDPI, dpiX, aScale * stretch));
    const int rHeight = AppliedDpiScaled(DeviceLength(height, FontSize(), fInternalDPI, dpiY, aScale));
    const TRect r(aX, aY, ClampToInt(qint64(aX) + rWidth), ClampToInt(qint64(aY) + rHeight));

    // Drawn before the text so that the text stays readable on top; the caller's brush is put back
    // afterwards.
    if (FShowErrorCross) {
        const TBrush brush = aCanvas.Brush;
        aCanvas.Brush = TBrush{clRed, TBrushStyle::bsDiagCross};
        aCanvas.Rectangle(r);
        aCanvas.Brush = brush;
    }

    // The recording is mapped at the exact scale the rectangles are computed
    // from, anchored at their top-left corner: every text of one size and
    // stretch then shares one glyph scale (and the glyph cache), and the
    // rounding of the rectangles moves no glyph.
    const double unit = FontSize() / kReferencePoints / fInternalDPI * aScale * AppliedDPI() / 96.0;
    // At 12 points, 96 dpi and zoom 1 without desktop scaling the scale is 12 / 200 = 0.06, so 334
    // recorded pixels are drawn 20.04 wide while the rectangle says 20.
    const double scaleX = unit * dpiX;
    const double scaleY = unit * dpiY;
    // An empty recording, or a scale that is zero or not finite, leaves nothing to draw; the
    // caller still gets the rectangle for its layout.
    if (width <= 0 || height <= 0 || !std::isfinite(scaleX * stretch) || !std::isfinite(scaleY) ||
        scaleX * stretch == 0 || scaleY == 0)
        return r;
    QPainter &painter = aCanvas.Painter();
    const TjxCountableMetafile &rendering = fManagedMetaFile.Metafile();
    if (TightZero(FAngel)) {
        rendering.Draw(painter, QPointF(aX, aY), scaleX * stretch, scaleY);
    } else {
        TMetafile turned;
        turned.SetWidth(width);
        turned.SetHeight(height);
        // The stretch is applied inside, before the turn, and so left out of the outer scale.
        // Stretching after the turn would act along the device's x axis instead of along the line
        // and slant the letters. The lambda holds its own copy of the recording.
        turned.Add([picture = static_cast<const TMetafile &>(rendering), stretch](QPainter &p) {
            picture.Draw(p, QPointF(), stretch, 1);
        });
        RotateMetafile(turned, PaintAngle());
        turned.Draw(painter, QPointF(aX, aY), scaleX, scaleY);
    }
    return r;
}

// The remainder is taken before rounding, so large angles stay in range, and it keeps its sign:
// 450 gives 90 and -90 stays -90. Rounding comes last, so 359.7 gives 360. An infinite angle
// leaves NaN, which becomes 0.
int TPmxScaledText::PaintAngle() const { return TightZero(FAngel) ? 0 : RoundToInt(std::fmod(FAngel, 360.0)); }

QRectF TPmxScaledText::PaintedRectCm(double aLeft, double aTop) const {
    // Paint enlarges by the desktop scaling but WidthCm and HeightCm do not include it, so it is
    // added here.
    const double applied = AppliedDPI() / 96.0;
    const QRectF box(0, 0, WidthCm() * applied, HeightCm() * applied);
    // As RotateMetafile turns the rendering about its top-left corner.
    const double theta = -PaintAngle() * std::numbers::pi / 180.0;
    // The angle is negated because y points down. A box 4 cm wide and 1 cm high, turned by 90
    // degrees at (10, 10), covers x from 10 to 11 and y from 6 to 10: it rises from its corner.
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    return QTransform(c, s, -s, c, 0, 0).mapRect(box).translated(aLeft, aTop);
}

// ---------------------------------------------------------------- TPmxScaledStrings

TPmxScaledStrings::TPmxScaledStrings() : fMetalineForFont(std::make_unique<TPmxScaledText>()) {
    // The helper has to exist before Changed runs, since UpdateLines copies the settings into it
    // first. Its HeightCm comes from the font's cell, not from these letters.
    fMetalineForFont->SetCaption(QStringLiteral("Ag"));
    Changed();
}

TPmxScaledStrings::~TPmxScaledStrings() = default;

void TPmxScaledStrings::Changed() { UpdateLines(); }

void TPmxScaledStrings::SetLines(const QString &aValue) {
    if (aValue == fLines) return;
    fLines = aValue;
    UpdateLines();
}

void TPmxScaledStrings::SetAlignment(TAlignment aValue) {
    if (aValue == fAlignment) return;
    fAlignment = aValue;
    Changed();
}

void TPmxScaledStrings::SetMaxCharPerLine(int aValue) {
    if (aValue == FMaxCharPerLine) return;
    FMaxCharPerLine = aValue;
    Changed();
}

void TPmxScaledStrings::SetMaxWidthCm(double aValue) {
    if (PmxSameValue(aValue, fMaxWidthCm)) return;
    fMaxWidthCm = aValue;
    Changed();
}

void TPmxScaledStrings::SetMaxHeightCm(double aValue) {
    if (PmxSameValue(aValue, fMaxHeightCm)) return;
    fMaxHeightCm = aValue;
    Changed();
}

void TPmxScaledStrings::SetLineSpacing(double aValue) {
    if (PmxSameValue(aValue, fLineSpacing)) return;
    fLineSpacing = aValue;
    Changed();
}

double TPmxScaledStrings::LineHeightCm() const { return fMetalineForFont->HeightCm(); }

// The helper line converts the height into a font size, which is stored without calling Changed.
// The present line breaks therefore stay; the width limit is applied again at the next
// UpdateLines.
void TPmxScaledStrings::SetLineHeightCm(double aValue) {
    if (PmxSameValue(aValue, fMetalineForFont->HeightCm())) return;
    fMetalineForFont->SetHeightCm(aValue);
    StoreFontSize(fMetalineForFont->FontSize());
    for (const auto &line : fMetalines) line->SetHeightCm(aValue);
}

double TPmxScaledStrings::HeightCm() const {
    double height = 0;
    for (const auto &line : fMetalines) height += line->HeightCm() * fLineSpacing;
    return height;
}

void TPmxScaledStrings::SetHeightCm(double aValue) {
    // Undoes HeightCm: 6 cm over 4 lines at a line spacing of 1.5 gives 6 / 1.5 / 4 = 1 cm per
    // line. Without lines there is nothing to divide among.
    if (LineCount() >= 1) SetLineHeightCm(aValue / fLineSpacing / LineCount());
}

double TPmxScaledStrings::WidthCm() const {
    double width = 0;
    for (const auto &line : fMetalines) width = std::max(width, line->WidthCm());
    return width;
}

void TPmxScaledStrings::UpdateLines() {
    if (UpdateIndex() > 0) return;
    // Must come before wrapping, because BuildLines takes the row height from this helper.
    CopySettingsTo(*fMetalineForFont);
    if (FMaxCharPerLine == 0 && TightZero(fMaxWidthCm)) {
        WrapLines(0);
        return;
    }
    // With only a width limit given, the length of the whole text is the upper bound for the
    // search.
    const int limit = FMaxCharPerLine >= 1 ? FMaxCharPerLine : int(fLines.size());
    if (limit == 0) {
        WrapLines(0);
        return;
    }
    // The widest wrap that fits; the bound itself is never tried.
    int lo = 1;
    // Halves the range on the premise that a narrower wrap fits whenever a wider one does. With a
    // limit of 10 and wraps fitting up to 6, it tries 5 (fits), 7 (too wide) and 6 (fits), then
    // stops.
    int hi = limit;
    int mid;
    bool ok;
    do {
        mid = lo + (hi - lo) / 2;
        ok = WrapLines(mid);
        if (ok) lo = mid;
        else hi = mid;
    } while (hi - lo > 1);
    // A failed try leaves an incomplete set of lines, so the last good wrap has to be built again.
    // If wraps fit only up to 5, the tries are 5, 7 and 6, and 6 - 1 = 5 is rebuilt.
    if (!ok) WrapLines(mid - 1);
}

// Each try starts from the unbroken text in fLines, so breaks from an earlier try do not carry
// over.
bool TPmxScaledStrings::WrapLines(int n) {
    if (UpdateIndex() > 0) return true;
    TStringList list;
    list.SetText(fLines);
    DoLineBreakInStrings(list, n, QLatin1Char(' '), true);
    return BuildLines(list);
}

// Replaces all lines and returns false at the first one that exceeds the width limit. That line
// stays in the list with its error cross, and the rows after it are not built.
bool TPmxScaledStrings::BuildLines(const TStringList &aList) {
    fMetalines.clear();
    const double lineHeight = LineHeightCm();
    for (int i = 0; i < aList.Count(); ++i) {
        auto line = std::make_unique<TPmxScaledText>();
        // Holds back rendering while the caption and settings are put in, so each line is recorded
        // once, at its EndUpdate.
        line->BeginUpdate();
        line->SetFixedTextHight(true);
        // A row is judged by its top edge, without line spacing: with rows of 1 cm and a limit of
        // 2.5 cm, the rows starting at 0, 1 and 2 are shown and the one starting at 3 is blank.
        const bool shown = fMaxHeightCm >= lineHeight * i || TightZero(fMaxHeightCm);
        line->SetCaption(shown ? aList[i] : QString());
        CopySettingsTo(*line);
        line->EndUpdate();
        // Taken before the move empties the pointer; the line object itself stays where it is.
        TPmxScaledText &added = *line;
        fMetalines.push_back(std::move(line));
        if (fMaxWidthCm > 0 && added.WidthCm() > fMaxWidthCm) {
            added.SetShowErrorCross(true);
            return false;
        }
    }
    return true;
}

TRect TPmxScaledStrings::Paint(TCanvas &aCanvas, int aX, int aY, double aScale) {
    const int dpiX = aCanvas.DpiX();
    const int dpiY = aCanvas.DpiY();
    // Centimetres to device pixels: 2.54 cm at 96 dpi and zoom 2 give 192.
    const auto deviceWidth = [&](double cm) { return RoundToInt(dpiX * (cm * aScale) / 2.54); };
    const auto deviceHeight = [&](double cm) { return RoundToInt(dpiY * (cm * aScale) / 2.54); };
    double linesHeight = 0;
    for (const auto &line : fMetalines) linesHeight += line->HeightCm();
    const int blockWidth = deviceWidth(WidthCm());
    const TRect block(aX, aY, ClampToInt(qint64(aX) + blockWidth), ClampToInt(qint64(aY) + deviceHeight(linesHeight)));

    // Kept in 64 bits across the rows and clamped only when handed to a line.
    qint64 y = aY;
    for (const auto &line : fMetalines) {
        const int w = deviceWidth(line->WidthCm());
        qint64 x;
        // Lines are placed within the width of the widest one. Centring halves both widths
        // separately: a block of 101 and a line of 40 give an offset of 50 - 20 = 30.
        switch (fAlignment) {
        case TAlignment::taLeftJustify: x = aX; break;
        case TAlignment::taRightJustify: x = qint64(aX) + blockWidth - w; break;
        case TAlignment::taCenter: x = qint64(aX) + blockWidth / 2 - w / 2; break;
        default: RaiseCaseNotHandled(QStringLiteral("TPmxScaledStrings.Paint"), QStringLiteral("Alignment"));
        }
        const TRect painted = line->Paint(aCanvas, ClampToInt(x), ClampToInt(y), aScale);
        const double pitch = double(painted.Height()) * fLineSpacing * 96;
        // The painted height includes the desktop scaling, and 96 / AppliedDPI takes it out of the
        // row step: 25 pixels at 120 dpi with spacing 1.5 give 3600 / 120 = 30. The clamp keeps
        // the value within what a 64-bit integer can hold, and a step that is not finite counts as
        // 0.
        y += (std::isfinite(pitch) ? qint64(RoundHalfEven(std::clamp(pitch, -9e18, 9e18))) : 0) / AppliedDPI();
    }
    return block;
}
