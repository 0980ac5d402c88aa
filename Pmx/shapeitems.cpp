/*
 * Implements three filled shapes: a bordered rectangle, an ellipse and a right triangle. Field
 * tables give access to the values by field name, and WriteData and ReadData store them behind the
 * base class data in a fixed order without tags, so both must change together. Draw resolves the
 * colours, works out the geometry in cm and converts it to pixels last. The ellipse inherits
 * fields, record and plate colours from the rectangle and overrides Draw. All rectangles share one
 * minimum border width, which a program state reset puts back to its default.
 */
#include "Pmx/shapeitems.h"

#include "Pmx/container.h"
#include "Pmx/fieldtable.h"
#include "Pmx/filer.h"
#include "Pmx/itemdrawing.h"
#include "Pmx/pmxprocs.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/graphics.h"
#include "foundation/programstate.h"
#include "foundation/stringlist.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kDefaultMinBorderWidth = 0.001;
// Process-wide and not part of the record, so a change also affects rectangles that already exist.
double gMinBorderWidth = kDefaultMinBorderWidth;
// The constant exists for its initialiser, which registers the reset when the program loads.
[[maybe_unused]] const bool kResetRegistered =
    RegisterProgramStateReset([] { gMinBorderWidth = kDefaultMinBorderWidth; });

// The thick mode of bordered rectangles on fine devices.
bool ThickDevice(const TCanvas &aCanvas) { return aCanvas.DpiX() > 150; }

} // namespace

// ------------------------------------------------------------ TPmxBorderPositionHelper

int TPmxBorderPositionHelper::IntegerFromType(TPmxBorderPosition aValue) {
    switch (aValue) {
    case bpcenter:
    case bpInner:
    case bpOuter: return static_cast<int>(aValue);
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxBorderPositionHelper.IntegerFromType"), QStringLiteral("aValue"));
}

TPmxBorderPosition TPmxBorderPositionHelper::TypeFromInteger(int aValue) {
    // Unknown codes are accepted so that a record stays readable: a stored 7 becomes bpcenter,
    // while IntegerFromType would raise for it.
    return (aValue == bpInner || aValue == bpOuter) ? static_cast<TPmxBorderPosition>(aValue) : bpcenter;
}

QString TPmxBorderPositionHelper::StringFromType(TPmxBorderPosition aValue) {
    // These texts are fixed, not translated, and are what the border position field accepts; after
    // a change the old wording falls back to bpcenter.
    switch (aValue) {
    case bpcenter: return QStringLiteral("zentriert");
    case bpInner: return QStringLiteral("innen");
    case bpOuter: return QStringLiteral("aussen");
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxBorderPositionHelper.StringFromType"), QStringLiteral("aValue"));
}

TPmxBorderPosition TPmxBorderPositionHelper::TypeFromString(const QString &aValue) {
    // Searching through StringFromType keeps one set of texts for both directions. A new position
    // must be added to this list and to the one in StringsToList.
    for (TPmxBorderPosition v : {bpcenter, bpInner, bpOuter})
        if (StringFromType(v) == aValue) return v;
    return bpcenter;
}

void TPmxBorderPositionHelper::StringsToList(TStringList &aList) {
    aList.Clear();
    for (TPmxBorderPosition v : {bpcenter, bpInner, bpOuter}) aList.Add(StringFromType(v));
}

// ------------------------------------------------------------ TPmxDIRectangle

TPmxDIRectangle::TPmxDIRectangle() { SetName(QStringLiteral("Rechteck")); }

TColor TPmxDIRectangle::Color() { return ResolveNamedColor(ParentContainer(), FcolorName, Fcolor); }

TColor TPmxDIRectangle::BorderColor() {
    return ResolveNamedColor(ParentContainer(), FBorderColorName, FBorderColor);
}

double TPmxDIRectangle::GetMinBorderWidth() { return gMinBorderWidth; }

void TPmxDIRectangle::SetMinBorderWidth(double aValue) { gMinBorderWidth = aValue; }

// Zero means no border and must stay zero, so it is tested before the minimum applies. With a
// minimum of 0.05, a width of 0.01 gives 0.05 and 0.1 stays 0.1.
double TPmxDIRectangle::MinBorderWidthToDraw() const {
    if (TightZero(FBorderWidth)) return 0.0;
    return std::max(FBorderWidth, gMinBorderWidth);
}

bool TPmxDIRectangle::HasRoundRect() const {
    return !TightZero(fRoundRecLT) || !TightZero(fRoundRecRT) || !TightZero(fRoundRecLB) || !TightZero(fRoundRecRB);
}

const TPmxFieldTable &TPmxDIRectangle::Fields() {
    using F = TPmxField<TPmxDIRectangle>;
    using R = TPmxDIRectangle;
    const auto colorNames = [](R &i, TStringList &l) { AddColorNames(i.ParentContainer(), l); };
    // Built once, on the first call, on top of the base class table. The accessors get the item as
    // an argument and hold no state, so one table serves all rectangles and, by inheritance, the
    // ellipses. The colour fields use the stored value without resolving the name.
    static const TPmxFieldTable table(&TPmxDrawItem::Fields(), {
        F(jxLng_cPmxDiBorderColor, FtColor)
            .Color([](R &i) { return i.FBorderColor; }, [](R &i, TColor v) { i.FBorderColor = v; }),
        F(jxLng_cPmxDiColor, FtColor).Color([](R &i) { return i.Fcolor; }, [](R &i, TColor v) { i.Fcolor = v; }),
        F(jxLng_cPmxDiBorderColorname, FtString)
            .String([](R &i) { return i.FBorderColorName; }, [](R &i, const QString &v) { i.FBorderColorName = v; })
            .Values(colorNames),
        F(jxLng_cPmxDiColorname, FtString)
            .String([](R &i) { return i.FcolorName; }, [](R &i, const QString &v) { i.FcolorName = v; })
            .Values(colorNames),
        F(jxLng_cPmxDiBorderWidth, Ftfloat)
            .Float([](R &i) { return i.FBorderWidth; }, [](R &i, double v) { i.FBorderWidth = v; }),
        F(jxLng_cPmxDiBorderPosition, FtString)
            .String([](R &i) { return TPmxBorderPositionHelper::StringFromType(i.FBorderPosition); },
                    [](R &i, const QString &v) { i.FBorderPosition = TPmxBorderPositionHelper::TypeFromString(v); })
            .Values([](R &, TStringList &l) { TPmxBorderPositionHelper::StringsToList(l); }),
        F(jxLng_cPmxRoundRecLT, Ftfloat)
            .Float([](R &i) { return i.fRoundRecLT; }, [](R &i, double v) { i.fRoundRecLT = v; }),
        F(jxLng_cPmxRoundRecRT, Ftfloat)
            .Float([](R &i) { return i.fRoundRecRT; }, [](R &i, double v) { i.fRoundRecRT = v; }),
        F(jxLng_cPmxRoundRecLB, Ftfloat)
            .Float([](R &i) { return i.fRoundRecLB; }, [](R &i, double v) { i.fRoundRecLB = v; }),
        F(jxLng_cPmxRoundRecRB, Ftfloat)
            .Float([](R &i) { return i.fRoundRecRB; }, [](R &i, double v) { i.fRoundRecRB = v; }),
        F(jxLng_cPmxRandSichtbarLinks, FtBoolean)
            .Boolean([](R &i) { return i.fRandSichtbarLinks; }, [](R &i, bool v) { i.fRandSichtbarLinks = v; }),
        F(jxLng_cPmxRandSichtbarRechts, FtBoolean)
            .Boolean([](R &i) { return i.fRandSichtbarRechts; }, [](R &i, bool v) { i.fRandSichtbarRechts = v; }),
        F(jxLng_cPmxRandSichtbarOben, FtBoolean)
            .Boolean([](R &i) { return i.fRandSichtbarOben; }, [](R &i, bool v) { i.fRandSichtbarOben = v; }),
        F(jxLng_cPmxRandSichtbarUnten, FtBoolean)
            .Boolean([](R &i) { return i.fRandSichtbarUnten; }, [](R &i, bool v) { i.fRandSichtbarUnten = v; }),
    });
    return table;
}

void TPmxDIRectangle::ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) {
    if (SameTextAscii(FcolorName, aOldColorName)) FcolorName = aNewColorName;
    if (SameTextAscii(FBorderColorName, aOldColorName)) FBorderColorName = aNewColorName;
}

void TPmxDIRectangle::DoScaleBy(double relPointX, double RelPointy, double Value) {
    // The base class gets the reference point; border width and radii are plain lengths and just
    // take the factor, so a width of 0.01 scaled by 2 becomes 0.02. The shared minimum is left
    // alone.
    TPmxDrawItem::DoScaleBy(relPointX, RelPointy, Value);
    FBorderWidth *= Value;
    fRoundRecLT *= Value;
    fRoundRecRT *= Value;
    fRoundRecLB *= Value;
    fRoundRecRB *= Value;
}

void TPmxDIRectangle::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    // Version of the part behind the base class data. A new value goes at the end, with a higher
    // kTailVersion and its own version test in ReadData; otherwise existing records are read out
    // of step.
    Writer.WriteInteger(qint32(kTailVersion));
    Writer.WriteInteger(FBorderColor);
    Writer.WriteFloat(FBorderWidth);
    Writer.WriteInteger(Fcolor);
    Writer.WriteFloat(fRoundRecLT);
    Writer.WriteFloat(fRoundRecRT);
    Writer.WriteFloat(fRoundRecLB);
    Writer.WriteFloat(fRoundRecRB);
    Writer.WriteString(FcolorName);
    Writer.WriteString(FBorderColorName);
    Writer.WriteInteger(qint32(TPmxBorderPositionHelper::IntegerFromType(FBorderPosition)));
    // The stored order is left, top, right, bottom, which differs from the field table; ReadData
    // relies on it.
    Writer.WriteBoolean(fRandSichtbarLinks);
    Writer.WriteBoolean(fRandSichtbarOben);
    Writer.WriteBoolean(fRandSichtbarRechts);
    Writer.WriteBoolean(fRandSichtbarUnten);
}

void TPmxDIRectangle::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    // The tests below build on each other: a version 3 record holds radii and colour names but
    // neither border position nor side flags. Members without stored data keep their present
    // value, in a new item the default.
    const int version = Reader.ReadInteger();
    FBorderColor = Reader.ReadInteger();
    FBorderWidth = Reader.ReadFloat();
    // Up to version 3 a width of 0 is read as 0.001, so the border is still drawn; from version 4
    // on, 0 is kept and means no border. The limit does not follow the shared minimum.
    if (version <= 3 && FBorderWidth < 0.001) FBorderWidth = 0.001;
    Fcolor = Reader.ReadInteger();
    if (version >= 2) {
        fRoundRecLT = Reader.ReadFloat();
        fRoundRecRT = Reader.ReadFloat();
        fRoundRecLB = Reader.ReadFloat();
        fRoundRecRB = Reader.ReadFloat();
    }
    if (version >= 3) {
        FcolorName = Reader.ReadString();
        FBorderColorName = Reader.ReadString();
    }
    if (version >= 4) FBorderPosition = TPmxBorderPositionHelper::TypeFromInteger(Reader.ReadInteger());
    if (version >= 5) {
        fRandSichtbarLinks = Reader.ReadBoolean();
        fRandSichtbarOben = Reader.ReadBoolean();
        fRandSichtbarRechts = Reader.ReadBoolean();
        fRandSichtbarUnten = Reader.ReadBoolean();
    }
}

bool TPmxDIRectangle::PlateColors(TPmxDrawType aDrawType, TColor &r, TColor &s) {
    r = Color();
    s = BorderColor();
    switch (aDrawType) {
    case PmxDtAusgeblendet: return false;
    case PmxDtOnlyColor:
        // With both colours black there is nothing to draw on the colour plate. Otherwise the
        // black one takes the colour of the other: a black fill with a red border is painted in
        // the plate colour of red throughout. The fill is settled first, since the border may take
        // over its result.
        if (r == clBlack && s == clBlack) return false;
        if (r == clBlack) r = s;
        r = SeparationPlateColor(r, aDrawType);
        if (s == clBlack) s = r;
        s = SeparationPlateColor(s, aDrawType);
        return true;
    case PmxDtOnlyBlackRestWhite:
        r = SeparationPlateColor(r, aDrawType);
        s = SeparationPlateColor(s, aDrawType);
        return true;
    case PmxDtAll: return true;
    }
    return true;
}

QList<TPmxDIRectangle::OutlinePoint> TPmxDIRectangle::RoundRectOutline(double l, double t, double w, double h,
                                                                       double LT, double RT, double LB, double RB) {
    const auto rad = [](int a) { return a * std::numbers::pi / 180.0; };
    QList<OutlinePoint> p;
    p.reserve(365);
    // The path starts on the top edge beside the left top corner, runs down the left side, along
    // the bottom, up the right side and back. Both ends of each arc are written out, so the
    // straight sides keep exact coordinates and sine and cosine supply just the 89 points between.
    // With LT = 1, the point for 30 degrees is about (l + 0.5, t + 0.134). A radius of 0 puts all
    // 91 points of a corner on one spot, which leaves it square.
    p.append({l + LT, t, false, false});
    for (int a = 1; a <= 89; ++a)
        p.append({l + (1 - std::sin(rad(a))) * LT, t + (1 - std::cos(rad(a))) * LT, false, false});
    p.append({l, t + LT, false, false});
    p.append({l, t + h - LB, false, true});
    for (int a = 91; a <= 179; ++a)
        p.append({l + (1 - std::sin(rad(a))) * LB, t + h - (1 + std::cos(rad(a))) * LB, false, true});
    p.append({l + LB, t + h, false, true});
    p.append({l + w - RB, t + h, true, true});
    for (int a = 181; a <= 269; ++a)
        p.append({l + w - (1 + std::sin(rad(a))) * RB, t + h - (1 + std::cos(rad(a))) * RB, true, true});
    p.append({l + w, t + h - RB, true, true});
    p.append({l + w, t + RT, true, false});
    for (int a = 271; a <= 359; ++a)
        p.append({l + w - (1 + std::sin(rad(a))) * RT, t + (1 - std::cos(rad(a))) * RT, true, false});
    p.append({l + w - RT, t, true, false});
    // Polyline does not close a path by itself; repeating the first point brings the count to 4 *
    // 91 + 1 = 365.
    p.append(p.first());
    return p;
}

void TPmxDIRectangle::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) {
    TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    TColor r = 0, s = 0;
    if (!PlateColors(PmxDrawType, r, s)) return;
    const double oL = OverhangCm(*this, pmxsuhLeft);
    const double oT = OverhangCm(*this, pmxsuhTop);
    const double oR = OverhangCm(*this, pmxsuhRight);
    const double oB = OverhangCm(*this, pmxsuhBottom);
    double l = Left().SimpleValue();
    double t = Top().SimpleValue();
    double w = Width().SimpleValue();
    double h = Height().SimpleValue();
    const double b = MinBorderWidthToDraw();
    // A pen paints half its width to either side of the path, so the path moves by b / 2 per side.
    // With l = 0, w = 10 and b = 0.2, bpInner runs from 0.1 to 9.9 and paints from 0 to 10;
    // bpOuter runs from -0.1 to 10.1 and paints from -0.2 to 10.2. The radii are not adjusted.
    if (FBorderPosition == bpInner) {
        l += b / 2;
        t += b / 2;
        w -= b;
        h -= b;
    } else if (FBorderPosition == bpOuter) {
        l -= b / 2;
        t -= b / 2;
        w += b;
        h += b;
    }
    // Overhang pushes each side outwards, so it is subtracted at the left and top and added at the
    // right and bottom. The + 1 makes right and bottom exclusive bounds; R1 and B1 below take it
    // off again.
    const TRect P(CmToPixelX(aCanvas, l - offsetX - oL, scale), CmToPixelY(aCanvas, t - OffsetY - oT, scale),
                  CmToPixelX(aCanvas, l + w - offsetX + oR, scale) + 1,
                  CmToPixelY(aCanvas, t + h - OffsetY + oB, scale) + 1);
    const int p = CmToPixelX(aCanvas, b, scale);
    if (!HasRoundRect()) {
        // Without a border the pen takes the fill colour, so no outline shows.
        SetSolid(aCanvas, TightZero(b) ? r : s, r, p);
        TjxCanvasRectangle::Rectangle(
            aCanvas, P,
            SidesFromBooleans(fRandSichtbarLinks, fRandSichtbarOben, fRandSichtbarRechts, fRandSichtbarUnten),
            ThickDevice(aCanvas));
        return;
    }
    QList<QPoint> outline;
    outline.reserve(365);
    // The corner flags pick the overhang, so all points of one corner move by the same distance
    // and the arc keeps its shape.
    for (const OutlinePoint &q : RoundRectOutline(l, t, w, h, fRoundRecLT, fRoundRecRT, fRoundRecLB, fRoundRecRB))
        outline.append(QPoint(CmToPixelX(aCanvas, q.x - offsetX + (q.right ? oR : -oL), scale),
                              CmToPixelY(aCanvas, q.y - OffsetY + (q.bottom ? oB : -oT), scale)));
    // The fill comes first, since it would otherwise cover the inner half of the border line.
    SetSolid(aCanvas, r, r, 0);
    aCanvas.Polygon(outline);
    if (!TightZero(b)) {
        SetSolid(aCanvas, s, r, p);
        aCanvas.Polyline(outline);
    }
    // Hidden sides are covered in the fill colour.
    SetSolid(aCanvas, r, r, 1);
    // Each band covers one border line and is p pixels wide. With p = 4 and P.Left = 100 the left
    // band goes from 98 to 102; with P.Right = 301 the right band goes from 298 to 302, centred on
    // the edge at 300.
    const int q = p / 2;
    const int L1 = P.Left - q, L2 = L1 + p;
    const int T1 = P.Top - q, T2 = T1 + p;
    const int R1 = P.Right - q - 1, R2 = R1 + p;
    const int B1 = P.Bottom - q - 1, B2 = B1 + p;
    // A band stops short of a neighbouring visible side so that it does not paint over its line,
    // and reaches across the corner when that side is hidden as well.
    const int bandTop = fRandSichtbarOben ? T2 : T1;
    const int bandBottom = fRandSichtbarUnten ? B1 : B2;
    const int bandLeft = fRandSichtbarLinks ? L2 : L1;
    const int bandRight = fRandSichtbarRechts ? R1 : R2;
    if (!fRandSichtbarLinks) aCanvas.Rectangle(L1, bandTop, L2, bandBottom);
    if (!fRandSichtbarRechts) aCanvas.Rectangle(R1, bandTop, R2, bandBottom);
    if (!fRandSichtbarOben) aCanvas.Rectangle(bandLeft, T1, bandRight, T2);
    if (!fRandSichtbarUnten) aCanvas.Rectangle(bandLeft, B1, bandRight, B2);
}

// ------------------------------------------------------------ TPmxDICircle

TPmxDICircle::TPmxDICircle() { SetName(QStringLiteral("Kreis")); }

void TPmxDICircle::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) {
    TColor r = 0, s = 0;
    if (!PlateColors(PmxDrawType, r, s)) return;
    // The border width is taken as stored here, without the shared minimum that the rectangle
    // applies.
    SetSolid(aCanvas, s, r, CmToPixelX(aCanvas, BorderWidth(), scale));
    aCanvas.Ellipse(DrawRectPx(aCanvas, scale, offsetX, OffsetY));
}

// ------------------------------------------------------------ TPmxDIVSKTriangle

TPmxDIVSKTriangle::TPmxDIVSKTriangle() { SetName(QStringLiteral("VSK-Dreieck")); }

TColor TPmxDIVSKTriangle::Color() { return ResolveNamedColor(ParentContainer(), FcolorName, Fcolor); }

QString TPmxDIVSKTriangle::TrianglePosText(TPmxDiVSKDTrianglePos aValue) {
    // The texts come from the language table while the record stores the numeric code, so a saved
    // item does not depend on the language.
    switch (aValue) {
    case PmxDiVSKDTrianglePosTopLeft: return LanguageText(jxLng_cPmxDiVSKDTrianglePosTopLeft);
    case PmxDiVSKDTrianglePosTopRight: return LanguageText(jxLng_cPmxDiVSKDTrianglePosTopRight);
    case PmxDiVSKDTrianglePosbottomLeft: return LanguageText(jxLng_cPmxDiVSKDTrianglePosbottomLeft);
    case PmxDiVSKDTrianglePosBottomRight: return LanguageText(jxLng_cPmxDiVSKDTrianglePosBottomRight);
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxDIVSKTriangle.TrianglePosText"), QStringLiteral("aValue"));
}

namespace {
// Serves both for matching a text and for offering the choices; a corner missing here could be
// stored and drawn but not chosen by text.
constexpr TPmxDiVSKDTrianglePos kTrianglePositions[] = {PmxDiVSKDTrianglePosTopLeft, PmxDiVSKDTrianglePosTopRight,
                                                        PmxDiVSKDTrianglePosbottomLeft,
                                                        PmxDiVSKDTrianglePosBottomRight};
} // namespace

const TPmxFieldTable &TPmxDIVSKTriangle::Fields() {
    using F = TPmxField<TPmxDIVSKTriangle>;
    using T = TPmxDIVSKTriangle;
    static const TPmxFieldTable table(&TPmxDrawItem::Fields(), {
        F(jxLng_cPmxDiBorderColor, FtColor)
            .Color([](T &i) { return i.FBorderColor; }, [](T &i, TColor v) { i.FBorderColor = v; }),
        F(jxLng_cPmxDiColor, FtColor).Color([](T &i) { return i.Fcolor; }, [](T &i, TColor v) { i.Fcolor = v; }),
        F(jxLng_cPmxDiBorderWidth, Ftfloat)
            .Float([](T &i) { return i.FBorderWidth; }, [](T &i, double v) { i.FBorderWidth = v; }),
        F(jxLng_cPmxDiRechterWinkelPosition, FtString)
            .String([](T &i) { return TrianglePosText(i.FPmxDiVSKDTrianglePos); },
                    [](T &i, const QString &v) {
                        // an empty text is the top-left corner; an unknown one changes nothing
                        if (v.isEmpty()) {
                            i.FPmxDiVSKDTrianglePos = PmxDiVSKDTrianglePosTopLeft;
                            return;
                        }
                        // The first match wins, so the four texts must differ from one another in
                        // each language.
                        for (TPmxDiVSKDTrianglePos pos : kTrianglePositions)
                            if (SameTextAscii(v, TrianglePosText(pos))) {
                                i.FPmxDiVSKDTrianglePos = pos;
                                return;
                            }
                    })
            .Values([](T &, TStringList &l) {
                for (TPmxDiVSKDTrianglePos pos : kTrianglePositions) l.Add(TrianglePosText(pos));
            }),
        F(jxLng_cPmxDiColorname, FtString)
            .String([](T &i) { return i.FcolorName; }, [](T &i, const QString &v) { i.FcolorName = v; })
            .Values([](T &i, TStringList &l) { AddColorNames(i.ParentContainer(), l); }),
    });
    return table;
}

void TPmxDIVSKTriangle::ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) {
    // The border has no colour name to follow, so just the fill is renamed.
    if (SameTextAscii(FcolorName, aOldColorName)) FcolorName = aNewColorName;
}

void TPmxDIVSKTriangle::DoScaleBy(double relPointX, double RelPointy, double Value) {
    TPmxDrawItem::DoScaleBy(relPointX, RelPointy, Value);
    FBorderWidth *= Value;
}

void TPmxDIVSKTriangle::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    Writer.WriteInteger(qint32(kTailVersion));
    Writer.WriteInteger(FBorderColor);
    Writer.WriteFloat(FBorderWidth);
    Writer.WriteInteger(Fcolor);
    Writer.WriteInteger(qint32(FPmxDiVSKDTrianglePos));
    Writer.WriteString(FcolorName);
}

void TPmxDIVSKTriangle::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    const int version = Reader.ReadInteger();
    FBorderColor = Reader.ReadInteger();
    FBorderWidth = Reader.ReadFloat();
    Fcolor = Reader.ReadInteger();
    const int corner = Reader.ReadInteger();
    // The range check comes before the cast: a code such as 7 would otherwise give a value for
    // which TrianglePosText raises and Draw paints no triangle.
    FPmxDiVSKDTrianglePos = (corner >= 0 && corner <= 3) ? static_cast<TPmxDiVSKDTrianglePos>(corner)
                                                         : PmxDiVSKDTrianglePosTopLeft;
    // A version 1 record ends before the colour name; reading on would run into whatever follows
    // the item.
    if (version >= 2) FcolorName = Reader.ReadString();
}

void TPmxDIVSKTriangle::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale,
                             TPmxDrawType PmxDrawType) {
    TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    if (PmxDrawType == PmxDtAusgeblendet) return;
    SetSolid(aCanvas, FBorderColor, Color(), CmToPixelX(aCanvas, FBorderWidth, scale));
    const auto corner = [&](double x, double y) {
        return QPoint(CmToPixelX(aCanvas, x - offsetX, scale), CmToPixelY(aCanvas, y - OffsetY, scale));
    };
    const QPoint TL = corner(Left().SimpleValue(), Top().SimpleValue());
    const QPoint TR = corner(Right().SimpleValue(), Top().SimpleValue());
    const QPoint BR = corner(Right().SimpleValue(), Bottom().SimpleValue());
    const QPoint BL = corner(Left().SimpleValue(), Bottom().SimpleValue());
    // Each case leaves out the corner opposite the right angle: top left uses TL, TR and BL and
    // drops BR.
    switch (FPmxDiVSKDTrianglePos) {
    case PmxDiVSKDTrianglePosTopLeft: aCanvas.Polygon({TL, TR, BL}); break;
    case PmxDiVSKDTrianglePosTopRight: aCanvas.Polygon({TL, TR, BR}); break;
    case PmxDiVSKDTrianglePosbottomLeft: aCanvas.Polygon({TL, BR, BL}); break;
    case PmxDiVSKDTrianglePosBottomRight: aCanvas.Polygon({TR, BR, BL}); break;
    }
}
