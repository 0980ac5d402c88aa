#pragma once
// Shared drawing rules of the item kinds: named colours, the plates of a
// colour separation, and the overhang over the cut edge.

#include "Pmx/container.h"
#include "Pmx/pmxprocs.h"
#include "Pmx/simpletypes.h"
#include "foundation/canvas.h"

// A named colour follows the container's colour list: with a name and a
// container the stored colour is first replaced by the colour of that name.
inline TColor ResolveNamedColor(TPmxContainer *aContainer, const QString &aColorName, TColor &aStoredColor) {
    if (!aColorName.isEmpty() && aContainer) aStoredColor = aContainer->ColorRGBFromFarbname(aColorName);
    return aStoredColor;
}

// The value list of the container's colour names (an empty line first); none without a container.
inline void AddColorNames(TPmxContainer *aContainer, TStringList &aVorgaben) {
    if (aContainer) aContainer->FillFarbnamen(aVorgaben, true);
}

// A solid pen and a solid brush.
inline void SetSolid(TCanvas &aCanvas, TColor aPenColor, TColor aBrushColor, int aPenWidth) {
    aCanvas.Pen.Style = TPenStyle::psSolid;
    aCanvas.Pen.Color = aPenColor;
    aCanvas.Pen.Width = aPenWidth;
    aCanvas.Brush.Style = TBrushStyle::bsSolid;
    aCanvas.Brush.Color = aBrushColor;
}

// The colour as a plate shows it: on the coloured plate a grey becomes white;
// on the black plate every colour that is neither grey nor black becomes white.
// Other drawing modes keep the colour.
inline TColor SeparationPlateColor(TColor aColor, TPmxDrawType aDrawType) {
    const bool grey = IsGreyColor(aColor, 0);
    if (aDrawType == PmxDtOnlyColor && grey) return clWhite;
    if (aDrawType == PmxDtOnlyBlackRestWhite && !grey && aColor != clBlack) return clWhite;
    return aColor;
}

// The overhang of one side in the current drawing: the item's overhang value
// when its overhang set holds that side, else 0.
inline double OverhangCm(TPmxDrawItem &aItem, TSchnittmarkenueberhang aSide) {
    return aItem.Schnittmarkenueberhang().Contains(aSide) ? aItem.SchnittmarkenueberhangWert() : 0.0;
}
