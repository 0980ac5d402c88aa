#pragma once
// Text that looks the same at every zoom and on every device.
//
// A scaled text is laid out once per change at the reference size (200 points
// in a fixed 96-dpi frame, see referencefont.h) and recorded as glyph runs.
// Painting only maps that recording onto a device rectangle computed from the
// logical font size, the device resolution and the zoom, under an explicit
// transform; it never lays the text out again. Glyph runs stay text in PDF
// output. Layout decisions (line breaks, width limits) use the reference
// measurements, in centimetres.

#include "Pmx/metafilecache.h"
#include "Pmx/referencefont.h"

#include "foundation/canvas.h"
#include "foundation/color.h"
#include "foundation/object.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

class TStringList;

enum class TFontPitch : quint8 { fpDefault, fpVariable, fpFixed };
enum class TFontQuality : quint8 {
    fqDefault,
    fqDraft,
    fqProof,
    fqNonAntialiased,
    fqAntialiased,
    fqClearType,
    fqClearTypeNatural
};
enum class TFontStyle : quint8 { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles; as bits, bold 1, italic 2, underline 4, strike-out 8.
class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr explicit TFontStyles(quint8 bits) : fBits(bits & 0x0F) {}
    constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
        for (TFontStyle s : styles) Include(s);
    }
    constexpr quint8 Bits() const { return fBits; }
    constexpr bool Contains(TFontStyle style) const { return fBits & (1u << int(style)); }
    constexpr void Include(TFontStyle style) { fBits = quint8(fBits | (1u << int(style))); }
    constexpr void Exclude(TFontStyle style) { fBits = quint8(fBits & ~(1u << int(style))); }
    friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

private:
    quint8 fBits = 0;
};

enum class TAlignment : int { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// The font and spacing settings of scaled text, the update bracket and the two
// program-wide correction values.
class TPmxScaledTextCustom : public TObject {
    JX_CLASS(TPmxScaledTextCustom, TObject)
public:
    TPmxScaledTextCustom();
    ~TPmxScaledTextCustom() override = default;
    TPmxScaledTextCustom(const TPmxScaledTextCustom &) = delete;
    TPmxScaledTextCustom &operator=(const TPmxScaledTextCustom &) = delete;

    // Renders again after a setting changed (nothing inside an update bracket).
    virtual void Changed() = 0;

    // Logical size in points that the text stands for; never applied to a font.
    double FontSize() const { return fFontSize; }
    void SetFontSize(double aValue);
    TFontQuality FontQuality() const { return fFontQuality; }
    void SetFontQuality(TFontQuality aValue);
    TFontStyles FontStyle() const { return fFontStyle; }
    void SetFontStyle(TFontStyles aValue);
    // Tenths of a degree, counter-clockwise.
    int FontOrientation() const { return fFontOrientation; }
    void SetFontOrientation(int aValue);
    TFontPitch FontPitch() const { return fFontPitch; }
    void SetFontPitch(TFontPitch aValue);
    const QString &FontName() const { return fFontName; }
    void SetFontName(const QString &aValue);
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor aValue);
    // Kept with the settings; fonts are chosen by name here.
    quint8 FontCharset() const { return fFontCharset; }
    void SetFontCharset(quint8 aValue);
    double Stretch() const { return FStretch; }
    void SetStretch(double aValue);
    double Spacing() const { return FSpacing; }
    void SetSpacing(double aValue);
    bool BgEnabled() const { return fBgEnabled; }
    void SetBgEnabled(bool aValue);
    TColor BgColor() const { return fBgColor; }
    void SetBgColor(TColor aValue);
    double LetterRatio() const { return FLetterRatio; }
    // A value that is zero within 1e-12 is stored as 1.
    void SetLetterRatio(double aValue);

    // Spacing / (GlobalLetterRatioCorrection * LetterRatio).
    double CharSpacingFactor() const;
    // GlobalLetterRatioCorrection * (Stretch * LetterRatio).
    double StretchFactor() const;

    void BeginUpdate();
    // Raises without a matching BeginUpdate.
    void EndUpdate();

    // Desktop text scaling in dots per inch (96 = none).
    static int AppliedDPI();
    // A value of 0 or less is stored as 96.
    static void SetAppliedDPI(int aValue);
    // The platform's desktop text scaling: none here, since the devices report
    // their own resolution, so 96.
    static void SetDefaultAppliedDPI();
    static double GlobalLetterRatioCorrection();
    // A value that is zero within 1e-12 is stored as 1.
    static void SetGlobalLetterRatioCorrection(double aValue);
    // Back to the start-up values (tests).
    static void ResetClassState();

protected:
    int UpdateIndex() const { return fUpdateIndex; }
    // The font of the settings at the reference size of 200 points, and its metrics.
    TFont ReferenceFont() const;
    const TReferenceFont &Metrics() const;
    // Sets the settings' font on a recording canvas.
    void ApplyFont(TjxCountableMetafileCanvas &aCanvas) const;
    // Copies the settings into the target inside one update bracket of it.
    void CopySettingsTo(TPmxScaledTextCustom &aTarget) const;
    // Stores the font size without rendering.
    void StoreFontSize(double aValue) { fFontSize = aValue; }

private:
    double fFontSize = 8;
    TFontQuality fFontQuality = TFontQuality::fqDefault;
    TFontStyles fFontStyle;
    int fFontOrientation = 0;
    TFontPitch fFontPitch = TFontPitch::fpDefault;
    QString fFontName;
    TColor FFontColor = clBlack;
    quint8 fFontCharset = 1;
    double FStretch = 1;
    double FSpacing = 1;
    bool fBgEnabled = false;
    TColor fBgColor = clRed;
    double FLetterRatio = 1;
    int fUpdateIndex = 0;
    // The metrics of the font settings, found on first use after they or the
    // program's fonts change.
    mutable std::shared_ptr<const TReferenceFont> fMetrics;
    mutable int fMetricsGeneration = 0;
};

// One line of scaled text, owning its recording.
class TPmxScaledText : public TPmxScaledTextCustom {
    JX_CLASS(TPmxScaledText, TPmxScaledTextCustom)
public:
    TPmxScaledText();
    ~TPmxScaledText() override;

    void Changed() override;

    const QString &Caption() const { return fCaption; }
    void SetCaption(const QString &aValue);
    // Degrees, counter-clockwise about the top-left corner.
    double Angel() const { return FAngel; }
    void SetAngel(double aValue);
    // The height is that of "Ag" instead of the caption's own.
    bool FixedTextHight() const { return FFixedTextHight; }
    void SetFixedTextHight(bool aValue);
    // A red diagonal cross-hatch under the text.
    bool ShowErrorCross() const { return FShowErrorCross; }
    void SetShowErrorCross(bool aValue) { FShowErrorCross = aValue; }

    // Height of a line of this font at FontSize (independent of the caption);
    // setting it sets FontSize.
    double HeightCm() const;
    void SetHeightCm(double aValue);
    // Width of the caption at FontSize, stretched.
    double WidthCm() const;

    // The recording's size in the pixels of its frame.
    int RenderingWidth() const { return fManagedMetaFile.Width(); }
    int RenderingHeight() const { return fManagedMetaFile.Height(); }
    TjxManagedMetaFile &ManagedMetaFile() { return fManagedMetaFile; }

    // Paints the text with its top-left corner at (aX, aY) at zoom aScale and
    // returns the device rectangle it takes.
    TRect Paint(TCanvas &aCanvas, int aX, int aY, double aScale);
    // The whole degrees Paint turns the text by (0: not turned).
    int PaintAngle() const;
    // The area (cm) the painted text covers when its top-left corner is at
    // (aLeft, aTop): the text's box turned counter-clockwise about that corner.
    QRectF PaintedRectCm(double aLeft, double aTop) const;

    // Positions of the characters of a text spread to its width times the
    // factor: p[0] is unused, p[k] (k = 1..L) is the left edge of character k,
    // p[L + 1] the end.
    static QList<int> CharPositions(const TReferenceFont &aFont, const QString &aText, double aFactor);

private:
    void UpdateMetafile();
    double ReferenceHeightCm() const;

    int fInternalDPI = kReferenceDpi;
    QString fCaption;
    TjxManagedMetaFile fManagedMetaFile;
    double FAngel = 0;
    bool FFixedTextHight = false;
    bool FShowErrorCross = false;
};

// Several lines of scaled text with wrapping, each line a TPmxScaledText.
class TPmxScaledStrings : public TPmxScaledTextCustom {
    JX_CLASS(TPmxScaledStrings, TPmxScaledTextCustom)
public:
    TPmxScaledStrings();
    ~TPmxScaledStrings() override;

    void Changed() override;

    // The whole text, lines separated by line breaks.
    const QString &Lines() const { return fLines; }
    void SetLines(const QString &aValue);
    TAlignment Alignment() const { return fAlignment; }
    void SetAlignment(TAlignment aValue);
    // Largest number of characters per line; below 1 means the length of the whole text.
    int MaxCharPerLine() const { return FMaxCharPerLine; }
    void SetMaxCharPerLine(int aValue);
    // Width limit; 0 means none.
    double MaxWidthCm() const { return fMaxWidthCm; }
    void SetMaxWidthCm(double aValue);
    // Height limit; 0 means none. Lines beyond it stay blank but keep their height.
    double MaxHeightCm() const { return fMaxHeightCm; }
    void SetMaxHeightCm(double aValue);
    double LineSpacing() const { return fLineSpacing; }
    void SetLineSpacing(double aValue);

    int LineCount() const { return int(fMetalines.size()); }
    TPmxScaledText &Line(int aIndex) const { return *fMetalines.at(size_t(aIndex)); }
    // Height of one line; setting it scales the lines without laying them out again.
    double LineHeightCm() const;
    void SetLineHeightCm(double aValue);
    // Sum of the lines' heights times LineSpacing; setting it sets the line height.
    double HeightCm() const;
    void SetHeightCm(double aValue);
    // The widest line.
    double WidthCm() const;

    // Paints the lines from (aX, aY) at zoom aScale; returns the block
    // rectangle (its height without LineSpacing and AppliedDPI).
    TRect Paint(TCanvas &aCanvas, int aX, int aY, double aScale);

private:
    void UpdateLines();
    bool WrapLines(int n);
    bool BuildLines(const TStringList &aList);

    std::unique_ptr<TPmxScaledText> fMetalineForFont;
    std::vector<std::unique_ptr<TPmxScaledText>> fMetalines;
    QString fLines;
    TAlignment fAlignment = TAlignment::taLeftJustify;
    int FMaxCharPerLine = 0;
    double fMaxWidthCm = 0;
    double fMaxHeightCm = 0;
    double fLineSpacing = 1.0;
};
