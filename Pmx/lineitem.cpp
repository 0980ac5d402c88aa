/*
 * Keeps, edits and draws a line item whose position and widths are in centimetres. The field table
 * gives an editor access to type, colour, colour name and width, while WriteData and ReadData
 * store the same four values behind the base record. Draw turns centimetres into pixels and either
 * fills thin bands or strokes a diagonal, with the colour first adapted to the plate being drawn.
 * The minimum width is one program-wide value shared by the line items, and a program state reset
 * restores its default.
 */
#include "Pmx/lineitem.h"

#include "Pmx/container.h"
#include "Pmx/filer.h"
#include "Pmx/itemdrawing.h"
#include "Pmx/fieldtable.h"
#include "Pmx/pmxprocs.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/programstate.h"
#include "foundation/stringlist.h"

#include <algorithm>

namespace {
constexpr double kDefaultMinLineWidth = 0.001;
double gMinLineWidth = kDefaultMinLineWidth;
// The constant exists for the call's side effect: it registers the reset during static
// initialisation, before any item can change the minimum.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] { gMinLineWidth = kDefaultMinLineWidth; });

// Gives the order of the value list and is what FromStoredCode and the text setter search. A type
// left out here would load as LtTopLine and could not be chosen by its text.
constexpr TPmxLineType kLineTypes[] = {LtTopLine,   LtBottomLine, LtLeftLine, LtRightLine,
                                       LtRectangle, LtAnsteigend, LtAbfallend};


// A band; a right or bottom that is not beyond the left or top is moved one pixel past it.
void Band(TCanvas &aCanvas, int left, int top, int right, int bottom) {
    // Keeps a line visible when its width rounds to nothing: left 10 and right 10 become 10 and
    // 11.
    if (right <= left) right = left + 1;
    if (bottom <= top) bottom = top + 1;
    aCanvas.Rectangle(left, top, right, bottom);
}
} // namespace

// ------------------------------------------------------------ TPmxLineTypeHelper

int TPmxLineTypeHelper::StoredCode(TPmxLineType aValue) {
    switch (aValue) {
    case LtTopLine: return 0;
    case LtBottomLine: return 2;
    case LtLeftLine: return 1;
    case LtRightLine: return 3;
    case LtRectangle: return 4;
    case LtAnsteigend: return 5;
    case LtAbfallend: return 6;
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxLineTypeHelper.StoredCode"), QStringLiteral("aValue"));
}

// Searches with StoredCode, so the mapping stands in one place and both directions agree. A cast
// would be wrong: code 1 is LtLeftLine, while the enumerator of value 1 is LtBottomLine.
TPmxLineType TPmxLineTypeHelper::FromStoredCode(int aCode) {
    for (TPmxLineType t : kLineTypes)
        if (StoredCode(t) == aCode) return t;
    return LtTopLine;
}

QString TPmxLineTypeHelper::Text(TPmxLineType aValue) {
    switch (aValue) {
    case LtTopLine: return TPmxDrawItem::LanguageText(jxLng_cPmxDiLineTypetopLine);
    case LtBottomLine: return TPmxDrawItem::LanguageText(jxLng_cPmxDiLineTypebottomLine);
    case LtLeftLine: return TPmxDrawItem::LanguageText(jxLng_cPmxDiLineTypeleftLine);
    case LtRightLine: return TPmxDrawItem::LanguageText(jxLng_cPmxDiLineTyperightLine);
    case LtRectangle: return TPmxDrawItem::LanguageText(jxLng_cPmxDiLineTypeRectangle);
    case LtAnsteigend: return TPmxDrawItem::LanguageText(jxLng_cPmxDiLineTypeDiagAnsteigend);
    case LtAbfallend: return TPmxDrawItem::LanguageText(jxLng_cPmxDiLineTypeDiagAbfallend);
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxLineTypeHelper.Text"), QStringLiteral("aValue"));
}

// ------------------------------------------------------------ TPmxDILine

TPmxDILine::TPmxDILine() { SetName(QStringLiteral("Linie")); }

// Reading can change the item: with a colour name and a container, Fcolor is overwritten by the
// colour of that name, so a colour set directly lasts only until the next read.
TColor TPmxDILine::Color() { return ResolveNamedColor(ParentContainer(), FcolorName, Fcolor); }

double TPmxDILine::GetMinLineWidth() { return gMinLineWidth; }

void TPmxDILine::SetMinLineWidth(double aValue) { gMinLineWidth = aValue; }

// Applies the minimum to drawing alone; the stored width stays. With the default minimum a width
// of 0 is drawn as 0.001, and 0.1 stays 0.1.
double TPmxDILine::MinLineWidthToDraw() const { return std::max(FLineWidth, gMinLineWidth); }

void TPmxDILine::AjustSizeToLineWidth() {
    switch (FLineType) {
    case LtTopLine:
    case LtBottomLine: Height().SetSimpleValue(FLineWidth); break;
    case LtLeftLine:
    case LtRightLine: Width().SetSimpleValue(FLineWidth); break;
    // Frames and diagonals span the whole item rectangle, so the line width says nothing about its
    // size.
    default: break;
    }
}

const TPmxFieldTable &TPmxDILine::Fields() {
    using F = TPmxField<TPmxDILine>;
    using L = TPmxDILine;
    // Built once at the first call and shared by all line items, which is why the accessors take
    // the item as a parameter instead of capturing one.
    static const TPmxFieldTable table(&TPmxDrawItem::Fields(), {
        F(jxLng_cPmxDiLineType, FtString)
            .String([](L &i) { return TPmxLineTypeHelper::Text(i.FLineType); },
                    [](L &i, const QString &v) {
                        // A text that matches no type leaves the current type unchanged.
                        for (TPmxLineType t : kLineTypes)
                            if (SameTextAscii(v, TPmxLineTypeHelper::Text(t))) {
                                i.FLineType = t;
                                break;
                            }
                    })
            .Values([](L &, TStringList &l) {
                for (TPmxLineType t : kLineTypes) l.Add(TPmxLineTypeHelper::Text(t));
            }),
        F(jxLng_cPmxDiColor, FtColor).Color([](L &i) { return i.Color(); }, [](L &i, TColor v) { i.Fcolor = v; }),
        F(jxLng_cPmxDiColorname, FtString)
            .String([](L &i) { return i.FcolorName; }, [](L &i, const QString &v) { i.FcolorName = v; })
            .Values([](L &i, TStringList &l) {
                if (i.ParentContainer()) i.ParentContainer()->FillFarbnamen(l, true);
            }),
        F(jxLng_cPmxDiLineWidth, Ftfloat)
            .Float([](L &i) { return i.FLineWidth; }, [](L &i, double v) { i.FLineWidth = v; }),
    });
    return table;
}

void TPmxDILine::ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) {
    if (SameTextAscii(FcolorName, aOldColorName)) FcolorName = aNewColorName;
}

void TPmxDILine::DoScaleBy(double relPointX, double RelPointy, double Value) {
    TPmxDrawItem::DoScaleBy(relPointX, RelPointy, Value);
    // The width grows with the geometry the base class scales: 0.1 scaled by 2 gives 0.2.
    FLineWidth *= Value;
}

// The order of these values is the file format and must match ReadData. Color() is written instead
// of Fcolor, so the record carries the resolved colour and can be read without a container.
void TPmxDILine::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    Writer.WriteInteger(qint32(kTailVersion));
    Writer.WriteFloat(FLineWidth);
    Writer.WriteInteger(Color());
    Writer.WriteInteger(qint32(TPmxLineTypeHelper::StoredCode(FLineType)));
    Writer.WriteString(FcolorName);
}

void TPmxDILine::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    const int version = Reader.ReadInteger();
    FLineWidth = Reader.ReadFloat();
    Fcolor = Reader.ReadInteger();
    FLineType = TPmxLineTypeHelper::FromStoredCode(Reader.ReadInteger());
    // A version 1 tail ends with the type code; reading a name there would consume the value that
    // follows the record.
    if (version >= 2) FcolorName = Reader.ReadString();
}

void TPmxDILine::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) {
    TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    if (PmxDrawType == PmxDtAusgeblendet) return;
    const double oL = OverhangCm(*this, pmxsuhLeft);
    const double oT = OverhangCm(*this, pmxsuhTop);
    const double oR = OverhangCm(*this, pmxsuhRight);
    const double oB = OverhangCm(*this, pmxsuhBottom);
    TColor c = Color();
    // On the colour plate black leaves no mark at all, while other greys go on and are painted
    // white by SeparationPlateColor.
    if (PmxDrawType == PmxDtOnlyColor && c == clBlack) return;
    c = SeparationPlateColor(c, PmxDrawType);
    // Pen and brush share the colour so that a band's outline and filling form one solid area. The
    // diagonals use the pen alone and widen it later.
    aCanvas.Pen.Style = TPenStyle::psSolid;
    aCanvas.Pen.Color = c;
    aCanvas.Pen.Width = 1;
    aCanvas.Brush.Style = TBrushStyle::bsSolid;
    aCanvas.Brush.Color = c;

    const double L = Left().SimpleValue();
    const double T = Top().SimpleValue();
    const double R = Right().SimpleValue();
    const double B = Bottom().SimpleValue();
    const double W = Width().SimpleValue();
    const double H = Height().SimpleValue();
    const double lw = MinLineWidthToDraw();
    // The proportions win over the chosen type: 10 wide and 0.1 high gives a top line, 0.1 wide
    // and 5 high a left line, and equal sides a left line. The result goes into the member, so a
    // later WriteData stores it.
    if (FLineType == LtTopLine || FLineType == LtLeftLine) FLineType = W > H ? LtTopLine : LtLeftLine;

    const auto px = [&](double cm) { return CmToPixelX(aCanvas, cm, scale); };
    const auto py = [&](double cm) { return CmToPixelY(aCanvas, cm, scale); };
    // The start already lies outside the item by the left and top overhang, so the lengths below
    // add both sides. With W 10 and 0.3 on each side, the band starts 0.3 early, is 10.6 long and
    // ends 0.3 past the right edge.
    const int x1 = px(L - offsetX - oL);
    const int y1 = py(T - OffsetY - oT);
    switch (FLineType) {
    case LtTopLine: Band(aCanvas, x1, y1, x1 + px(W + oL + oR), y1 + py(lw + oT + oB)); break;
    case LtBottomLine: {
        // Measured upwards from the lower edge, so rounding of the line width moves the inner side
        // and not the outer one; the right line does the same from x2.
        const int y2 = py(B - OffsetY + oB);
        Band(aCanvas, x1, y2 - py(lw + oT + oB), x1 + px(W + oL + oR), y2);
        break;
    }
    case LtLeftLine: Band(aCanvas, x1, y1, x1 + px(lw + oL + oR), y1 + py(H + oT + oB)); break;
    case LtRightLine: {
        const int x2 = px(R - offsetX + oR);
        Band(aCanvas, x2 - px(lw + oL + oR), y1, x2, y1 + py(H + oT + oB));
        break;
    }
    case LtRectangle: {
        // The frame lies inside the item rectangle and takes no overhang. Its four bands run the
        // full length of their sides and overlap in the corners, which leaves no gaps there.
        const int left = px(L - offsetX), right = px(R - offsetX);
        const int top = py(T - OffsetY), bottom = py(B - OffsetY);
        Band(aCanvas, left, top, right, py(T - OffsetY + lw));
        Band(aCanvas, left, py(B - OffsetY - lw), right, bottom);
        Band(aCanvas, left, top, px(L - offsetX + lw), bottom);
        Band(aCanvas, px(R - offsetX - lw), top, right, bottom);
        break;
    }
    case LtAnsteigend:
    case LtAbfallend: {
        aCanvas.Pen.Width = px(lw);
        const int x = px(L - offsetX), w = px(W), y = py(T - OffsetY), h = py(H);
        // Pixel rows count downwards, so the rising line starts at y + h, the bottom left, and
        // ends at y, the top right.
        if (FLineType == LtAnsteigend) {
            aCanvas.MoveTo(x, y + h);
            aCanvas.LineTo(x + w, y);
        } else {
            aCanvas.MoveTo(x, y);
            aCanvas.LineTo(x + w, y + h);
        }
        break;
    }
    }
}
