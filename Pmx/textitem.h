#pragma once
// The single-line text item: one line in one font, drawn at any scale and
// angle through a scaled text. What is drawn is the display text, derived from
// the stored text by a formula, a number or date surcharge, the hiding of zero
// decimals, of zero values and by a reference item, a prefix and a suffix, and
// an added blank. The item can size itself to its display text. The price-list
// items derive from it.

#include "Pmx/drawitem.h"
#include "Pmx/scaledtext.h"

#include <QString>

#include <memory>
#include <optional>

class TStringList;

class TPmxDIText : public TPmxDrawItem {
    JX_CLASS(TPmxDIText, TPmxDrawItem)
public:
    static constexpr int kTailVersion = 13;

    TPmxDIText();
    // A text to have its record read into it: its default caption is not laid out.
    explicit TPmxDIText(TCreateToRead);
    ~TPmxDIText() override;

    // ---- the text and its font
    QString text() { return Gettext(); }
    void SetText(const QString &value) { Settext(value); }
    virtual QString Gettext();
    // A changed text is stored and the display text is laid out anew.
    virtual void Settext(const QString &value);
    QString FontName() { return GetFontName(); }
    virtual QString GetFontName();
    // Keeps the point size, so the height in cm follows the font; a name equal
    // without regard to case changes nothing.
    virtual void SetFontName(const QString &value);

    // Line height in cm; setting it sets the point size for the current font.
    double TextHight() const;
    void SetTextHight(double value);
    double TextHightPT() const;
    void SetTextHightPT(double value);
    double Spacing() const;
    void SetSpacing(double value);
    double Stretch() const;
    void SetStretch(double value);
    bool FixedTextHight() const { return FFixedTextHight; }
    void SetFixedTextHight(bool value) { FFixedTextHight = value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value) { FAutoSize = value; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value) { FAlignment = value; }
    // Bits: 1 bold, 2 italic, 4 underline; a code outside 0..7 is kept but gives no style.
    int FontStyle() const { return FFontStyle; }
    void SetFontStyle(int value);
    // Whole degrees, counter-clockwise.
    int TextAngel() const;
    void SetTextAngel(int value);
    // Reading resolves the colour name through the container first.
    TColor Color();
    void SetColor(TColor value);
    const QString &Colorname() const { return FcolorName; }
    void SetColorname(const QString &value) { FcolorName = value; }

    // ---- display-text rules (each change lays the display text out anew)
    bool TextAddSpace() const { return FTextAddSpace; }
    void SetTextAddSpace(bool value);
    bool NullAusblenden() const { return fNullAusblenden; }
    void SetNullAusblenden(bool value);
    int NachkommastellenAusblenden() const { return fNachkommastellenAusblenden; }
    void SetNachkommastellenAusblenden(int value);
    double ZahlAufschlag() const { return fZahlAufschlag; }
    void SetZahlAufschlag(double value);
    const QString &Praefix() const { return fPraefix; }
    void SetPraefix(const QString &value);
    const QString &Suffix() const { return fSuffix; }
    void SetSuffix(const QString &value);
    // An operator character ("*", "+", "-", "/") followed by a number.
    const QString &Formel() const { return fFormel; }
    void SetFormel(const QString &value);

    // A text drawn in place of the stored one, through the same display rules
    // (a price-list item's "XX" where its page shows it so); nullopt: the
    // stored text. The stored text, its field and its record stay as they are.
    void SetShownInPlace(const std::optional<QString> &aText);
    // Whether a text is drawn in place of the stored one.
    bool ShowsInPlace() const { return fShownInPlace.has_value(); }
    // The text the display rules start from.
    QString ShownText() { return fShownInPlace ? *fShownInPlace : Gettext(); }
    // The text that is drawn.
    QString DisplayText();
    // 0 for an empty display text, else the width of the display text.
    double DisplayTextWidthCm();
    // The text becomes aString when the stored text is empty, or a zero text
    // while zero values are hidden.
    void FillEmptyString(const QString &aString);
    // A point size nearer than aMaxAbweichung to a whole number becomes it.
    void TextHightPTRoundToNearest(double aMaxAbweichung);
    TPmxScaledText &ScaledText() const { return *fScaledText; }

    // A text that shows only zeros, once "%", "-", "+" and blanks are taken off its ends.
    static bool IsNullText(const QString &aText);
    // A number text plus aValue (decimals, sign and separator kept), a date
    // text plus aValue days; any other text unchanged.
    static QString AddZahlAufschlag(const QString &aText, double aValue);

    // Style codes, their texts ("Fett", ...) and the style sets they give.
    static QString FontStyleText(int aCode);
    // The code of a style text (without regard to case); an empty text gives
    // 0; -1 when no text matches.
    static int FontStyleCodeFromText(const QString &aText);
    static TFontStyles FontStylesFromCode(int aCode);
    // "Links", "Rechts", "Mitte".
    static QString AlignmentText(TAlignment aAlignment);
    // False when the text names no alignment.
    static bool AlignmentFromText(const QString &aText, TAlignment &aAlignment);
    // ---- fields by name (the text attributes shared with the multi-line text: textfields.h)
    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }

    // ---- overridden operations
    void ClearContent() override;
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    // Always False: the text applies the reference rule to its display text.
    bool AusgeblendetwegenBezugsElement() override { return false; }
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    // A turned text covers its box turned about the point it is painted from.
    QRectF PaintedRect() override;
    void DoScaleBy(double relPointX, double RelPointy, double Value) override;
    void RefreshWidthFromContent(TCanvas &aCanvas) override;
    void RefreshHeighFromContent(TCanvas &aCanvas) override;
    bool WidthFollowsContent() override;
    bool ExtentFollowsContent(bool aHorizontal) override;
    TPmxPositionAnchorSideEnum SideKeptByContentWidth() override;
    QString GetStandardFieldName() override;
    void ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) override;
    // The text it shows (ShownText) is empty, or a zero text while zero values are hidden.
    bool HidesReferencingItems() override;

private:
    // The scaled text shows the display text.
    void UpdateCaption();

    std::unique_ptr<TPmxScaledText> fScaledText;
    QString FText;
    std::optional<QString> fShownInPlace;
    bool FAutoSize = true;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FFixedTextHight = false;
    int FFontStyle = 0;
    bool FTextAddSpace = false;
    bool fNullAusblenden = false;
    QString fPraefix;
    QString fSuffix;
    QString fFormel;
    QString FcolorName;
    int fNachkommastellenAusblenden = 0;
    double fZahlAufschlag = 0;
};
