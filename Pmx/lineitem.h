#pragma once
// A line of a given width and colour inside the item rectangle: along one of
// its edges, as a frame around it, or along a diagonal.

#include "Pmx/drawitem.h"

#include <QString>

class TStringList;

// Where the line runs. The stored codes of the bottom and the left line are
// swapped against the order (bottom 2, left 1).
enum TPmxLineType : quint8 {
    LtTopLine,
    LtBottomLine,
    LtLeftLine,
    LtRightLine,
    LtRectangle,
    LtAnsteigend,
    LtAbfallend,
};

struct TPmxLineTypeHelper {
    static int StoredCode(TPmxLineType aValue);
    // A code outside 0..6 gives LtTopLine.
    static TPmxLineType FromStoredCode(int aCode);
    static QString Text(TPmxLineType aValue);
};

class TPmxDILine : public TPmxDrawItem {
    JX_CLASS(TPmxDILine, TPmxDrawItem)
public:
    static constexpr int kTailVersion = 2;

    TPmxDILine();

    double LineWidth() const { return FLineWidth; }
    void SetLineWidth(double value) { FLineWidth = value; }
    // Reading resolves the colour name through the container first.
    TColor Color();
    void SetColor(TColor value) { Fcolor = value; }
    const QString &Colorname() const { return FcolorName; }
    void SetColorname(const QString &value) { FcolorName = value; }
    TPmxLineType LineType() const { return FLineType; }
    void SetLineType(TPmxLineType value) { FLineType = value; }

    // The smallest line width that is drawn (0.001 cm).
    static double GetMinLineWidth();
    static void SetMinLineWidth(double aValue);
    double MinLineWidthToDraw() const;
    // Top and bottom lines take the line width as height, left and right lines as width.
    void AjustSizeToLineWidth();

    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    // A top or left line takes its direction from the item's proportions, and keeps it.
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    void DoScaleBy(double relPointX, double RelPointy, double Value) override;
    void ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) override;

private:
    double FLineWidth = 0.1;
    TColor Fcolor = clBlack;
    TPmxLineType FLineType = LtTopLine;
    QString FcolorName;
};
