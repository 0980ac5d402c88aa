#pragma once
// Placing, sizing and colouring the text block of a text item.

#include "Pmx/drawitem.h"
#include "Pmx/itemdrawing.h"
#include "Pmx/scaledtext.h"

// The colour text is painted in: the plate's colour, middle grey for a hidden item.
inline TColor TextPaintColor(TColor aColor, TPmxDrawType aDrawType) {
    return aDrawType == PmxDtAusgeblendet ? TColor(0x808080) : SeparationPlateColor(aColor, aDrawType);
}

// The device x of a text block aWidth pixels wide that hangs from the item's
// left, right or horizontal centre.
int AlignedTextX(TPmxDrawItem &aItem, const TCanvas &aCanvas, TAlignment aAlignment, double offsetX, double scale,
                 int aWidth);

// Whether auto width can size the item: neither its width nor two of its
// horizontal positions are computed.
bool WidthCanFitContent(TPmxDrawItem &aItem);
// The same for the height and the vertical positions.
bool HeightCanFitContent(TPmxDrawItem &aItem);

// Auto width: the item takes the content's width; without horizontal anchors
// right-aligned text keeps its right edge and centred text its centre. Nothing
// happens unless WidthCanFitContent.
void FitWidthToContent(TPmxDrawItem &aItem, TAlignment aAlignment, double aContentWidth);

// The side FitWidthToContent keeps without horizontal anchors.
TPmxPositionAnchorSideEnum SideKeptByAlignment(TAlignment aAlignment);
