#include "Pmx/shapeitems.h"

#include "Pmx/container.h"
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
double gMinBorderWidth = kDefaultMinBorderWidth;
[[maybe_unused]] const bool kResetRegistered =
    RegisterProgramStateReset([] { gMinBorderWidth = kDefaultMinBorderWidth; });

// The thick mode of bordered rectangles on fine devices.
bool ThickDevice(const TCanvas &aCanvas) { return aCanvas.DpiX() > 150; }


void SetSolid(TCanvas &aCanvas, TColor aPenColor, TColor aBrushColor, int aPenWidth) {
    aCanvas.Pen.Style = TPenStyle::psSolid;
    aCanvas.Pen.Color = aPenColor;
    aCanvas.Pen.Width = aPenWidth;
    aCanvas.Brush.Style = TBrushStyle::bsSolid;
    aCanvas.Brush.Color = aBrushColor;
}

// Adds the value list of the container's colour names.
void AddColorNames(TPmxContainer *aContainer, TStringList &aVorgaben) {
    if (aContainer) aContainer->FillFarbnamen(aVorgaben, true);
}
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
    return (aValue == bpInner || aValue == bpOuter) ? static_cast<TPmxBorderPosition>(aValue) : bpcenter;
}

QString TPmxBorderPositionHelper::StringFromType(TPmxBorderPosition aValue) {
    switch (aValue) {
    case bpcenter: return QStringLiteral("zentriert");
    case bpInner: return QStringLiteral("innen");
    case bpOuter: return QStringLiteral("aussen");
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxBorderPositionHelper.StringFromType"), QStringLiteral("aValue"));
}

TPmxBorderPosition TPmxBorderPositionHelper::TypeFromString(const QString &aValue) {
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

double TPmxDIRectangle::MinBorderWidthToDraw() const {
    if (TightZero(FBorderWidth)) return 0.0;
    return std::max(FBorderWidth, gMinBorderWidth);
}

bool TPmxDIRectangle::HasRoundRect() const {
    return !TightZero(fRoundRecLT) || !TightZero(fRoundRecRT) || !TightZero(fRoundRecLB) || !TightZero(fRoundRecRB);
}

QString TPmxDIRectangle::GetStringField(const QString &aFieldName) {
    QString result = TPmxDrawItem::GetStringField(aFieldName);
    if (IsFieldName(aFieldName, jxLng_cPmxDiBorderColorname)) result = FBorderColorName;
    else if (IsFieldName(aFieldName, jxLng_cPmxDiColorname)) result = FcolorName;
    else if (IsFieldName(aFieldName, jxLng_cPmxDiBorderPosition))
        result = TPmxBorderPositionHelper::StringFromType(FBorderPosition);
    return result;
}

void TPmxDIRectangle::SetStringField(const QString &aFieldName, const QString &Value) {
    TPmxDrawItem::SetStringField(aFieldName, Value);
    if (IsFieldName(aFieldName, jxLng_cPmxDiBorderColorname)) FBorderColorName = Value;
    else if (IsFieldName(aFieldName, jxLng_cPmxDiColorname)) FcolorName = Value;
    else if (IsFieldName(aFieldName, jxLng_cPmxDiBorderPosition))
        FBorderPosition = TPmxBorderPositionHelper::TypeFromString(Value);
}

double TPmxDIRectangle::GetFloatField(const QString &aFieldName) {
    double result = TPmxDrawItem::GetFloatField(aFieldName);
    if (IsFieldName(aFieldName, jxLng_cPmxDiBorderWidth)) result = FBorderWidth;
    else if (IsFieldName(aFieldName, jxLng_cPmxRoundRecLT)) result = fRoundRecLT;
    else if (IsFieldName(aFieldName, jxLng_cPmxRoundRecRT)) result = fRoundRecRT;
    else if (IsFieldName(aFieldName, jxLng_cPmxRoundRecLB)) result = fRoundRecLB;
    else if (IsFieldName(aFieldName, jxLng_cPmxRoundRecRB)) result = fRoundRecRB;
    return result;
}

void TPmxDIRectangle::SetFloatField(const QString &aFieldName, double Value) {
    TPmxDrawItem::SetFloatField(aFieldName, Value);
    if (IsFieldName(aFieldName, jxLng_cPmxDiBorderWidth)) FBorderWidth = Value;
    else if (IsFieldName(aFieldName, jxLng_cPmxRoundRecLT)) fRoundRecLT = Value;
    else if (IsFieldName(aFieldName, jxLng_cPmxRoundRecRT)) fRoundRecRT = Value;
    else if (IsFieldName(aFieldName, jxLng_cPmxRoundRecLB)) fRoundRecLB = Value;
    else if (IsFieldName(aFieldName, jxLng_cPmxRoundRecRB)) fRoundRecRB = Value;
}

TColor TPmxDIRectangle::GetColorField(const QString &aFieldName) {
    TColor result = TPmxDrawItem::GetColorField(aFieldName);
    if (IsFieldName(aFieldName, jxLng_cPmxDiBorderColor)) result = FBorderColor;
    else if (IsFieldName(aFieldName, jxLng_cPmxDiColor)) result = Fcolor;
    return result;
}

void TPmxDIRectangle::SetColorField(const QString &aFieldName, TColor Value) {
    TPmxDrawItem::SetColorField(aFieldName, Value);
    if (IsFieldName(aFieldName, jxLng_cPmxDiBorderColor)) FBorderColor = Value;
    else if (IsFieldName(aFieldName, jxLng_cPmxDiColor)) Fcolor = Value;
}

bool TPmxDIRectangle::GetBooleanField(const QString &aFieldName) {
    bool result = TPmxDrawItem::GetBooleanField(aFieldName);
    if (IsFieldName(aFieldName, jxLng_cPmxRandSichtbarLinks)) result = fRandSichtbarLinks;
    else if (IsFieldName(aFieldName, jxLng_cPmxRandSichtbarRechts)) result = fRandSichtbarRechts;
    else if (IsFieldName(aFieldName, jxLng_cPmxRandSichtbarOben)) result = fRandSichtbarOben;
    else if (IsFieldName(aFieldName, jxLng_cPmxRandSichtbarUnten)) result = fRandSichtbarUnten;
    return result;
}

void TPmxDIRectangle::SetBooleanField(const QString &aFieldName, bool Value) {
    TPmxDrawItem::SetBooleanField(aFieldName, Value);
    if (IsFieldName(aFieldName, jxLng_cPmxRandSichtbarLinks)) fRandSichtbarLinks = Value;
    else if (IsFieldName(aFieldName, jxLng_cPmxRandSichtbarRechts)) fRandSichtbarRechts = Value;
    else if (IsFieldName(aFieldName, jxLng_cPmxRandSichtbarOben)) fRandSichtbarOben = Value;
    else if (IsFieldName(aFieldName, jxLng_cPmxRandSichtbarUnten)) fRandSichtbarUnten = Value;
}

void TPmxDIRectangle::GetFieldNames(TStringList &aFieldnames) {
    TPmxDrawItem::GetFieldNames(aFieldnames);
    for (auto item : {jxLng_cPmxDiBorderColor, jxLng_cPmxDiColor, jxLng_cPmxDiBorderColorname, jxLng_cPmxDiColorname,
                      jxLng_cPmxDiBorderWidth, jxLng_cPmxDiBorderPosition, jxLng_cPmxRoundRecLT, jxLng_cPmxRoundRecRT,
                      jxLng_cPmxRoundRecLB, jxLng_cPmxRoundRecRB, jxLng_cPmxRandSichtbarLinks,
                      jxLng_cPmxRandSichtbarRechts, jxLng_cPmxRandSichtbarOben, jxLng_cPmxRandSichtbarUnten})
        aFieldnames.Add(LanguageText(item));
}

TPmxFieldtype TPmxDIRectangle::GetFieldNameType(const QString &aFieldName) {
    for (auto item : {jxLng_cPmxDiBorderColor, jxLng_cPmxDiColor})
        if (IsFieldName(aFieldName, item)) return FtColor;
    for (auto item : {jxLng_cPmxDiBorderColorname, jxLng_cPmxDiColorname, jxLng_cPmxDiBorderPosition})
        if (IsFieldName(aFieldName, item)) return FtString;
    for (auto item : {jxLng_cPmxDiBorderWidth, jxLng_cPmxRoundRecLT, jxLng_cPmxRoundRecRT, jxLng_cPmxRoundRecLB,
                      jxLng_cPmxRoundRecRB})
        if (IsFieldName(aFieldName, item)) return Ftfloat;
    for (auto item : {jxLng_cPmxRandSichtbarLinks, jxLng_cPmxRandSichtbarRechts, jxLng_cPmxRandSichtbarOben,
                      jxLng_cPmxRandSichtbarUnten})
        if (IsFieldName(aFieldName, item)) return FtBoolean;
    return TPmxDrawItem::GetFieldNameType(aFieldName);
}

int TPmxDIRectangle::HasStringFieldVorgaben(const QString &aFieldName) {
    for (auto item : {jxLng_cPmxDiColorname, jxLng_cPmxDiBorderColorname, jxLng_cPmxDiBorderPosition})
        if (IsFieldName(aFieldName, item)) return 2;
    return TPmxDrawItem::HasStringFieldVorgaben(aFieldName);
}

void TPmxDIRectangle::GetStringFieldVorgaben(const QString &aFieldName, TStringList &aVorgaben) {
    TPmxDrawItem::GetStringFieldVorgaben(aFieldName, aVorgaben);
    if (IsFieldName(aFieldName, jxLng_cPmxDiColorname) || IsFieldName(aFieldName, jxLng_cPmxDiBorderColorname))
        AddColorNames(ParentContainer(), aVorgaben);
    else if (IsFieldName(aFieldName, jxLng_cPmxDiBorderPosition))
        TPmxBorderPositionHelper::StringsToList(aVorgaben);
}

void TPmxDIRectangle::ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) {
    if (SameTextAscii(FcolorName, aOldColorName)) FcolorName = aNewColorName;
    if (SameTextAscii(FBorderColorName, aOldColorName)) FBorderColorName = aNewColorName;
}

void TPmxDIRectangle::DoScaleBy(double relPointX, double RelPointy, double Value) {
    TPmxDrawItem::DoScaleBy(relPointX, RelPointy, Value);
    FBorderWidth *= Value;
    fRoundRecLT *= Value;
    fRoundRecRT *= Value;
    fRoundRecLB *= Value;
    fRoundRecRB *= Value;
}

void TPmxDIRectangle::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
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
    Writer.WriteBoolean(fRandSichtbarLinks);
    Writer.WriteBoolean(fRandSichtbarOben);
    Writer.WriteBoolean(fRandSichtbarRechts);
    Writer.WriteBoolean(fRandSichtbarUnten);
}

void TPmxDIRectangle::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    const int version = Reader.ReadInteger();
    FBorderColor = Reader.ReadInteger();
    FBorderWidth = Reader.ReadFloat();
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
    const TRect P(CmToPixelX(aCanvas, l - offsetX - oL, scale), CmToPixelY(aCanvas, t - OffsetY - oT, scale),
                  CmToPixelX(aCanvas, l + w - offsetX + oR, scale) + 1,
                  CmToPixelY(aCanvas, t + h - OffsetY + oB, scale) + 1);
    const int p = CmToPixelX(aCanvas, b, scale);
    if (!HasRoundRect()) {
        SetSolid(aCanvas, TightZero(b) ? r : s, r, p);
        TjxCanvasRectangle::Rectangle(
            aCanvas, P,
            SidesFromBooleans(fRandSichtbarLinks, fRandSichtbarOben, fRandSichtbarRechts, fRandSichtbarUnten),
            ThickDevice(aCanvas));
        return;
    }
    QList<QPoint> outline;
    outline.reserve(365);
    for (const OutlinePoint &q : RoundRectOutline(l, t, w, h, fRoundRecLT, fRoundRecRT, fRoundRecLB, fRoundRecRB))
        outline.append(QPoint(CmToPixelX(aCanvas, q.x - offsetX + (q.right ? oR : -oL), scale),
                              CmToPixelY(aCanvas, q.y - OffsetY + (q.bottom ? oB : -oT), scale)));
    SetSolid(aCanvas, r, r, 0);
    aCanvas.Polygon(outline);
    if (!TightZero(b)) {
        SetSolid(aCanvas, s, r, p);
        aCanvas.Polyline(outline);
    }
    // Hidden sides are covered in the fill colour.
    SetSolid(aCanvas, r, r, 1);
    const int q = p / 2;
    const int L1 = P.Left - q, L2 = L1 + p;
    const int T1 = P.Top - q, T2 = T1 + p;
    const int R1 = P.Right - q - 1, R2 = R1 + p;
    const int B1 = P.Bottom - q - 1, B2 = B1 + p;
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
    SetSolid(aCanvas, s, r, CmToPixelX(aCanvas, BorderWidth(), scale));
    aCanvas.Ellipse(DrawRectPx(aCanvas, scale, offsetX, OffsetY));
}

// ------------------------------------------------------------ TPmxDIVSKTriangle

TPmxDIVSKTriangle::TPmxDIVSKTriangle() { SetName(QStringLiteral("VSK-Dreieck")); }

TColor TPmxDIVSKTriangle::Color() { return ResolveNamedColor(ParentContainer(), FcolorName, Fcolor); }

QString TPmxDIVSKTriangle::TrianglePosText(TPmxDiVSKDTrianglePos aValue) {
    switch (aValue) {
    case PmxDiVSKDTrianglePosTopLeft: return LanguageText(jxLng_cPmxDiVSKDTrianglePosTopLeft);
    case PmxDiVSKDTrianglePosTopRight: return LanguageText(jxLng_cPmxDiVSKDTrianglePosTopRight);
    case PmxDiVSKDTrianglePosbottomLeft: return LanguageText(jxLng_cPmxDiVSKDTrianglePosbottomLeft);
    case PmxDiVSKDTrianglePosBottomRight: return LanguageText(jxLng_cPmxDiVSKDTrianglePosBottomRight);
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxDIVSKTriangle.TrianglePosText"), QStringLiteral("aValue"));
}

namespace {
constexpr TPmxDiVSKDTrianglePos kTrianglePositions[] = {PmxDiVSKDTrianglePosTopLeft, PmxDiVSKDTrianglePosTopRight,
                                                        PmxDiVSKDTrianglePosbottomLeft,
                                                        PmxDiVSKDTrianglePosBottomRight};
} // namespace

QString TPmxDIVSKTriangle::GetStringField(const QString &aFieldName) {
    QString result = TPmxDrawItem::GetStringField(aFieldName);
    if (IsFieldName(aFieldName, jxLng_cPmxDiRechterWinkelPosition)) result = TrianglePosText(FPmxDiVSKDTrianglePos);
    else if (IsFieldName(aFieldName, jxLng_cPmxDiColorname)) result = FcolorName;
    return result;
}

void TPmxDIVSKTriangle::SetStringField(const QString &aFieldName, const QString &Value) {
    TPmxDrawItem::SetStringField(aFieldName, Value);
    if (IsFieldName(aFieldName, jxLng_cPmxDiRechterWinkelPosition)) {
        if (Value.isEmpty()) {
            FPmxDiVSKDTrianglePos = PmxDiVSKDTrianglePosTopLeft;
            return;
        }
        for (TPmxDiVSKDTrianglePos pos : kTrianglePositions)
            if (SameTextAscii(Value, TrianglePosText(pos))) {
                FPmxDiVSKDTrianglePos = pos;
                return;
            }
    } else if (IsFieldName(aFieldName, jxLng_cPmxDiColorname)) {
        FcolorName = Value;
    }
}

double TPmxDIVSKTriangle::GetFloatField(const QString &aFieldName) {
    double result = TPmxDrawItem::GetFloatField(aFieldName);
    if (IsFieldName(aFieldName, jxLng_cPmxDiBorderWidth)) result = FBorderWidth;
    return result;
}

void TPmxDIVSKTriangle::SetFloatField(const QString &aFieldName, double Value) {
    TPmxDrawItem::SetFloatField(aFieldName, Value);
    if (IsFieldName(aFieldName, jxLng_cPmxDiBorderWidth)) FBorderWidth = Value;
}

TColor TPmxDIVSKTriangle::GetColorField(const QString &aFieldName) {
    TColor result = TPmxDrawItem::GetColorField(aFieldName);
    if (IsFieldName(aFieldName, jxLng_cPmxDiBorderColor)) result = FBorderColor;
    else if (IsFieldName(aFieldName, jxLng_cPmxDiColor)) result = Fcolor;
    return result;
}

void TPmxDIVSKTriangle::SetColorField(const QString &aFieldName, TColor Value) {
    TPmxDrawItem::SetColorField(aFieldName, Value);
    if (IsFieldName(aFieldName, jxLng_cPmxDiBorderColor)) FBorderColor = Value;
    else if (IsFieldName(aFieldName, jxLng_cPmxDiColor)) Fcolor = Value;
}

void TPmxDIVSKTriangle::GetFieldNames(TStringList &aFieldnames) {
    TPmxDrawItem::GetFieldNames(aFieldnames);
    for (auto item : {jxLng_cPmxDiBorderColor, jxLng_cPmxDiColor, jxLng_cPmxDiBorderWidth,
                      jxLng_cPmxDiRechterWinkelPosition, jxLng_cPmxDiColorname})
        aFieldnames.Add(LanguageText(item));
}

TPmxFieldtype TPmxDIVSKTriangle::GetFieldNameType(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiBorderColor) || IsFieldName(aFieldName, jxLng_cPmxDiColor)) return FtColor;
    if (IsFieldName(aFieldName, jxLng_cPmxDiBorderWidth)) return Ftfloat;
    if (IsFieldName(aFieldName, jxLng_cPmxDiRechterWinkelPosition) || IsFieldName(aFieldName, jxLng_cPmxDiColorname))
        return FtString;
    return TPmxDrawItem::GetFieldNameType(aFieldName);
}

int TPmxDIVSKTriangle::HasStringFieldVorgaben(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiRechterWinkelPosition) || IsFieldName(aFieldName, jxLng_cPmxDiColorname))
        return 2;
    return TPmxDrawItem::HasStringFieldVorgaben(aFieldName);
}

void TPmxDIVSKTriangle::GetStringFieldVorgaben(const QString &aFieldName, TStringList &aVorgaben) {
    TPmxDrawItem::GetStringFieldVorgaben(aFieldName, aVorgaben);
    if (IsFieldName(aFieldName, jxLng_cPmxDiRechterWinkelPosition)) {
        for (TPmxDiVSKDTrianglePos pos : kTrianglePositions) aVorgaben.Add(TrianglePosText(pos));
    } else if (IsFieldName(aFieldName, jxLng_cPmxDiColorname)) {
        AddColorNames(ParentContainer(), aVorgaben);
    }
}

void TPmxDIVSKTriangle::ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) {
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
    FPmxDiVSKDTrianglePos = (corner >= 0 && corner <= 3) ? static_cast<TPmxDiVSKDTrianglePos>(corner)
                                                         : PmxDiVSKDTrianglePosTopLeft;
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
    switch (FPmxDiVSKDTrianglePos) {
    case PmxDiVSKDTrianglePosTopLeft: aCanvas.Polygon({TL, TR, BL}); break;
    case PmxDiVSKDTrianglePosTopRight: aCanvas.Polygon({TL, TR, BR}); break;
    case PmxDiVSKDTrianglePosbottomLeft: aCanvas.Polygon({TL, BR, BL}); break;
    case PmxDiVSKDTrianglePosBottomRight: aCanvas.Polygon({TR, BR, BL}); break;
    }
}
