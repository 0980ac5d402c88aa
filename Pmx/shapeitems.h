#pragma once
// Filled shape items: a rectangle with border, border position, rounded
// corners and border sides that can be switched off; an ellipse filling the
// item rectangle; a right triangle with its right angle in one of the corners.
// Colours may follow a named colour of the document's colour list.

#include "Pmx/drawitem.h"

#include <QList>
#include <QPoint>
#include <QString>

class TStringList;

// Where the border of a rectangle lies (stored as its code).
enum TPmxBorderPosition : quint8 { bpcenter = 0, bpInner = 1, bpOuter = 2 };

struct TPmxBorderPositionHelper {
    TPmxBorderPosition Value = bpcenter;

    // Raises for a value outside the three.
    static int IntegerFromType(TPmxBorderPosition aValue);
    // Any other code gives bpcenter.
    static TPmxBorderPosition TypeFromInteger(int aValue);
    // "zentriert", "innen", "aussen"; raises for a value outside the three.
    static QString StringFromType(TPmxBorderPosition aValue);
    // Exact comparison (case included); any other text gives bpcenter.
    static TPmxBorderPosition TypeFromString(const QString &aValue);
    // Clears the list and adds the three texts in code order.
    static void StringsToList(TStringList &aList);

    int AsInteger() const { return IntegerFromType(Value); }
    void FromInteger(int aValue) { Value = TypeFromInteger(aValue); }
    QString AsString() const { return StringFromType(Value); }
    void FromString(const QString &aValue) { Value = TypeFromString(aValue); }
};

class TPmxDIRectangle : public TPmxDrawItem {
    JX_CLASS(TPmxDIRectangle, TPmxDrawItem)
public:
    static constexpr int kTailVersion = 5;

    TPmxDIRectangle();

    // Reading resolves the colour name through the container first.
    TColor Color();
    void SetColor(TColor value) { Fcolor = value; }
    TColor BorderColor();
    void SetBorderColor(TColor value) { FBorderColor = value; }
    const QString &Colorname() const { return FcolorName; }
    void SetColorname(const QString &value) { FcolorName = value; }
    const QString &BorderColorName() const { return FBorderColorName; }
    void SetBorderColorName(const QString &value) { FBorderColorName = value; }
    double BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(double value) { FBorderWidth = value; }
    TPmxBorderPosition BorderPosition() const { return FBorderPosition; }
    void SetBorderPosition(TPmxBorderPosition value) { FBorderPosition = value; }
    double RoundRecLT() const { return fRoundRecLT; }
    void SetRoundRecLT(double value) { fRoundRecLT = value; }
    double RoundRecRT() const { return fRoundRecRT; }
    void SetRoundRecRT(double value) { fRoundRecRT = value; }
    double RoundRecLB() const { return fRoundRecLB; }
    void SetRoundRecLB(double value) { fRoundRecLB = value; }
    double RoundRecRB() const { return fRoundRecRB; }
    void SetRoundRecRB(double value) { fRoundRecRB = value; }
    bool RandSichtbarLinks() const { return fRandSichtbarLinks; }
    void SetRandSichtbarLinks(bool value) { fRandSichtbarLinks = value; }
    bool RandSichtbarRechts() const { return fRandSichtbarRechts; }
    void SetRandSichtbarRechts(bool value) { fRandSichtbarRechts = value; }
    bool RandSichtbarOben() const { return fRandSichtbarOben; }
    void SetRandSichtbarOben(bool value) { fRandSichtbarOben = value; }
    bool RandSichtbarUnten() const { return fRandSichtbarUnten; }
    void SetRandSichtbarUnten(bool value) { fRandSichtbarUnten = value; }

    // The smallest border width that is drawn (0.001 cm).
    static double GetMinBorderWidth();
    static void SetMinBorderWidth(double aValue);
    // 0 for a zero border width, else at least the smallest drawn width.
    double MinBorderWidthToDraw() const;
    bool HasRoundRect() const;

    // The corner outline of a rounded rectangle in cm (365 points, the first
    // repeated at the end); each point carries the corner it belongs to.
    struct OutlinePoint {
        double x;
        double y;
        bool right;
        bool bottom;
    };
    static QList<OutlinePoint> RoundRectOutline(double l, double t, double w, double h, double LT, double RT,
                                                double LB, double RB);

    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    void DoScaleBy(double relPointX, double RelPointy, double Value) override;
    void ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) override;

protected:
    // Fill r and border s of a drawing mode; False when nothing is drawn.
    bool PlateColors(TPmxDrawType aDrawType, TColor &r, TColor &s);

private:
    TColor FBorderColor = clBlack;
    double FBorderWidth = 0.01;
    TColor Fcolor = clBlack;
    double fRoundRecLT = 0;
    double fRoundRecRT = 0;
    double fRoundRecLB = 0;
    double fRoundRecRB = 0;
    QString FBorderColorName;
    QString FcolorName;
    TPmxBorderPosition FBorderPosition = bpcenter;
    bool fRandSichtbarUnten = true;
    bool fRandSichtbarOben = true;
    bool fRandSichtbarLinks = true;
    bool fRandSichtbarRechts = true;
};

// An ellipse in the item rectangle, with the rectangle's fields and record;
// radii, border position and border sides are kept but not drawn.
class TPmxDICircle : public TPmxDIRectangle {
    JX_CLASS(TPmxDICircle, TPmxDIRectangle)
public:
    TPmxDICircle();
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
};

// The corner that holds the right angle (stored as its code).
enum TPmxDiVSKDTrianglePos : quint8 {
    PmxDiVSKDTrianglePosTopLeft = 0,
    PmxDiVSKDTrianglePosTopRight = 1,
    PmxDiVSKDTrianglePosbottomLeft = 2,
    PmxDiVSKDTrianglePosBottomRight = 3,
};

class TPmxDIVSKTriangle : public TPmxDrawItem {
    JX_CLASS(TPmxDIVSKTriangle, TPmxDrawItem)
public:
    static constexpr int kTailVersion = 2;

    TPmxDIVSKTriangle();

    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value) { FBorderColor = value; }
    // Reading resolves the colour name through the container first.
    TColor Color();
    void SetColor(TColor value) { Fcolor = value; }
    const QString &Colorname() const { return FcolorName; }
    void SetColorname(const QString &value) { FcolorName = value; }
    double BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(double value) { FBorderWidth = value; }
    TPmxDiVSKDTrianglePos PmxDiVSKDTrianglePos() const { return FPmxDiVSKDTrianglePos; }
    void SetPmxDiVSKDTrianglePos(TPmxDiVSKDTrianglePos value) { FPmxDiVSKDTrianglePos = value; }

    // "oben-links", "oben-rechts", "unten-links", "unten-rechts".
    static QString TrianglePosText(TPmxDiVSKDTrianglePos aValue);

    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    void DoScaleBy(double relPointX, double RelPointy, double Value) override;
    void ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) override;

private:
    TColor FBorderColor = clBlack;
    double FBorderWidth = 0.02;
    TColor Fcolor = clWhite;
    TPmxDiVSKDTrianglePos FPmxDiVSKDTrianglePos = PmxDiVSKDTrianglePosTopLeft;
    QString FcolorName;
};
