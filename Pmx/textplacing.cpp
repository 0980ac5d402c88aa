/*
 * Places text horizontally against an item and fits the item's width to it. AlignedTextX only
 * reads the item and yields pixels; FitWidthToContent changes Left and Width in the item's own
 * units.
 */
#include "Pmx/textplacing.h"

int AlignedTextX(TPmxDrawItem &aItem, const TCanvas &aCanvas, TAlignment aAlignment, double offsetX, double scale,
                 int aWidth) {
    switch (aAlignment) {
    case TAlignment::taRightJustify: return CmToPixelX(aCanvas, aItem.Right().SimpleValue() - offsetX, scale) - aWidth;
    case TAlignment::taCenter:
        // The halving is in whole pixels: a block 7 wide starts 3 left of the centre.
        return CmToPixelX(aCanvas, aItem.HorizontalCenter().SimpleValue() - offsetX, scale) - aWidth / 2;
    case TAlignment::taLeftJustify: break;
    }
    return CmToPixelX(aCanvas, aItem.Left().SimpleValue() - offsetX, scale);
}

bool WidthCanFitContent(TPmxDrawItem &aItem) {
    return !aItem.Width().IsCalcValue() && aItem.HorizontalAnchorCount() < 2;
}

bool HeightCanFitContent(TPmxDrawItem &aItem) {
    return !aItem.Height().IsCalcValue() && aItem.VerticalAnchorCount() < 2;
}

TPmxPositionAnchorSideEnum SideKeptByAlignment(TAlignment aAlignment) {
    switch (aAlignment) {
    case TAlignment::taRightJustify: return stRight;
    case TAlignment::taCenter: return stHorizontalCenterBetweenLeftRight;
    case TAlignment::taLeftJustify: break;
    }
    return stLeft;
}

void FitWidthToContent(TPmxDrawItem &aItem, TAlignment aAlignment, double aContentWidth) {
    if (!WidthCanFitContent(aItem)) return;
    const double w = aItem.Width().SimpleValue();
    const double c = aContentWidth;
    if (PmxSameValue(c, w)) return;
    if (aItem.HorizontalAnchorCount() == 0) {
        // Left moves by the difference before Width is set. With Left 10, width 4 and content 6,
        // right alignment gives Left 8 and keeps the edge at 14; centring gives 9 and keeps 12.
        if (aAlignment == TAlignment::taRightJustify) aItem.Left().SetSimpleValue(aItem.Left().SimpleValue() + (w - c));
        else if (aAlignment == TAlignment::taCenter)
            aItem.Left().SetSimpleValue(aItem.Left().SimpleValue() + (w / 2 - c / 2));
    }
    aItem.Width().SetSimpleValue(c);
}
