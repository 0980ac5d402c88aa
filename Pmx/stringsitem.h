#pragma once
// The multi-line text item: a list of lines in one font, laid out and drawn
// through scaled strings. With auto size on the item takes the size of its
// lines; with auto size off the lines are laid out within the item's width and
// height. The lines are drawn as entered, without angle.

#include "Pmx/drawitem.h"
#include "Pmx/scaledtext.h"
#include "foundation/stringlist.h"

#include <QString>

#include <memory>

class TPmxDIStrings : public TPmxDrawItem {
    JX_CLASS(TPmxDIStrings, TPmxDrawItem)
public:
    static constexpr int kTailVersion = 5;

    TPmxDIStrings();
    ~TPmxDIStrings() override;

    // The lines; every change is passed on to the layout.
    TStringList &Lines() { return FStrings; }
    virtual QString GetFontName();
    // Sets the font alone: the point size stays, the line height follows the font.
    virtual void SetFontName(const QString &value);

    // Height of one line in cm; setting it sets the point size for the current font.
    double TextHight() const;
    void SetTextHight(double value);
    double TextHightPT() const;
    void SetTextHightPT(double value);
    double Spacing() const;
    void SetSpacing(double value);
    double LineSpacing() const;
    void SetLineSpacing(double value);
    double Stretch() const;
    void SetStretch(double value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value) { FAutoSize = value; }
    TAlignment Alignment() const;
    void SetAlignment(TAlignment value);
    // Bits: 1 bold, 2 italic, 4 underline; a code outside 0..7 is kept but gives no style.
    int FontStyle() const { return FFontStyle; }
    void SetFontStyle(int value);
    // Multi-line texts have no angle.
    int TextAngel() const { return 0; }
    void SetTextAngel(int) {}
    // Reading resolves the colour name through the container first.
    TColor Color();
    void SetColor(TColor value);
    const QString &Colorname() const { return FcolorName; }
    void SetColorname(const QString &value) { FcolorName = value; }
    // Most characters per line when wrapping; 0 leaves wrapping to the width.
    int MaxZeichenProZeile() const { return fMaxZeichenProZeile; }
    void SetMaxZeichenProZeile(int value) { fMaxZeichenProZeile = value; }
    TPmxScaledStrings &ScaledStrings() const { return *fScaledStrings; }

    // ---- fields by name (the text attributes shared with the text item: textfields.h)
    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    void ClearContent() override;
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    void DoScaleBy(double relPointX, double RelPointy, double Value) override;
    void RefreshWidthFromContent(TCanvas &aCanvas) override;
    void RefreshHeighFromContent(TCanvas &aCanvas) override;
    bool WidthFollowsContent() override;
    bool ExtentFollowsContent(bool aHorizontal) override;
    TPmxPositionAnchorSideEnum SideKeptByContentWidth() override;
    // The lines, whatever the field name.
    void GetStringLinesField(const QString &aFieldName, TStringList &Value) override;
    void SetStringLinesField(const QString &aFieldName, const TStringList &Value) override;
    void ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) override;

private:
    std::unique_ptr<TPmxScaledStrings> fScaledStrings;
    TStringList FStrings;
    bool FAutoSize = true;
    int FFontStyle = 0;
    QString FcolorName;
    int fMaxZeichenProZeile = 0;
};
