#pragma once
// The further price-list items: the page-variable text item, the
// delivery-range grid drawn by hand and the delivery-range bars (a dioptre
// scale with up to five sph ranges, split into a minus and a plus part) that
// take their ranges from a lens of the catalogue or from the page variables.

#include "designer/containers.h"
#include "designer/fieldkinds.h"

#include "Pmx/drawitem.h"
#include "Pmx/textitem.h"

#include <QString>

#include <array>

class TVsk6DesignerBaseObject;

class TPmxDIVSKSeitenVariable : public TPmxDIText, public TVsk6DesiVskItem {
    JX_CLASS(TPmxDIVSKSeitenVariable, TPmxDIText)
public:
    static constexpr int kRecordVersion = 2;

    TPmxDIVSKSeitenVariable();
    explicit TPmxDIVSKSeitenVariable(TCreateToRead);

    TPmxVSKSeitenvariableAnzeigetyp AnzeigeTyp() const { return FAnzeigetyp; }
    void SetAnzeigeTyp(TPmxVSKSeitenvariableAnzeigetyp value) { FAnzeigetyp = value; }
    TPmxVSKSeitenvariableAnzeigetypZusatz AnzeigetypZusatz() const { return FAnzeigetypZusatz; }
    void SetAnzeigetypZusatz(TPmxVSKSeitenvariableAnzeigetypZusatz value) { FAnzeigetypZusatz = value; }
    TPmxVSKSeitenvariableAnzeigetypPreiskombination AnzeigetypPreiskombination() const {
        return FAnzeigetypPreiskombination;
    }
    void SetAnzeigetypPreiskombination(TPmxVSKSeitenvariableAnzeigetypPreiskombination value) {
        FAnzeigetypPreiskombination = value;
    }
    int AnzeigetypInfozeilennummer() const { return FAnzeigetypInfozeilennummer; }
    void SetAnzeigetypInfozeilennummer(int value) { FAnzeigetypInfozeilennummer = value; }

    void VSKElementAktualisieren(TCustomVsk6DesiPmxContainer &) override {}
    void ApplyVSKTextMitXXFuellen(bool) override {}
    // The text of the page variable the item shows.
    void SeitenVariablenAktualisieren(TVsk6DesignerSeitenVariablenObject &aSeitenVariablen) override;

    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;

private:
    TPmxVSKSeitenvariableAnzeigetyp FAnzeigetyp = PmxVSKSVATGlas1;
    TPmxVSKSeitenvariableAnzeigetypZusatz FAnzeigetypZusatz = PmxVSKSVATZNichtDefiniert;
    TPmxVSKSeitenvariableAnzeigetypPreiskombination FAnzeigetypPreiskombination = PmxVSKSVATPKGlasAlleZuschlaege;
    int FAnzeigetypInfozeilennummer = 0;
};

// A grid of cells with optional staircase cuts at top and bottom.
class TPmxDIVSKRangeView : public TPmxDrawItem {
    JX_CLASS(TPmxDIVSKRangeView, TPmxDrawItem)
public:
    static constexpr int kRecordVersion = 2;

    TPmxDIVSKRangeView();

    // Reading resolves the colour name through the container first.
    TColor BorderColor();
    void SetBorderColor(TColor value) { FBorderColor = value; }
    TColor Color();
    void SetColor(TColor value) { Fcolor = value; }
    const QString &BorderColorName() const { return fBorderColorName; }
    void SetBorderColorName(const QString &value) { fBorderColorName = value; }
    const QString &Colorname() const { return Fcolorname; }
    void SetColorname(const QString &value) { Fcolorname = value; }
    double BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(double value) { FBorderWidth = value; }
    double ItemHeight() const { return FItemHeight; }
    void SetItemHeight(double value) { FItemHeight = value; }
    double ItemWidth() const { return FItemWidth; }
    void SetItemWidth(double value) { FItemWidth = value; }
    int ItemCountHor() const { return FItemCountHor; }
    void SetItemCountHor(int value) { FItemCountHor = value; }
    int ItemCountVer() const { return FItemCountVer; }
    void SetItemCountVer(int value) { FItemCountVer = value; }
    // -1 rising, 0 none, 1 falling.
    int SlopeTop() const { return fSlopeTop; }
    void SetSlopeTop(int value) { fSlopeTop = value; }
    int SlopeBottom() const { return fSlopeBottom; }
    void SetSlopeBottom(int value) { fSlopeBottom = value; }
    // Whether a slope leaves cell (row, column), both from 1.
    bool CellVisible(int aRow, int aColumn) const;

    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    void DoScaleBy(double relPointX, double RelPointy, double Value) override;
    void ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) override;

private:
    TColor FBorderColor = 0xFFFFFF;
    double FBorderWidth = 0.005;
    TColor Fcolor = 0x008000;
    double FItemHeight = 0.2;
    double FItemWidth = 0.2;
    int FItemCountHor = 9;
    int FItemCountVer = 20;
    int fSlopeTop = 1;
    int fSlopeBottom = 1;
    QString fBorderColorName;
    QString Fcolorname;
};

// The delivery-range bar without its source of ranges (not registered).
class TPmxDIVSKRangeBarCustom : public TPmxDrawItem {
    JX_CLASS(TPmxDIVSKRangeBarCustom, TPmxDrawItem)
public:
    static constexpr int kRecordVersion = 1;
    static constexpr int kRangeCount = 5;

    TPmxDIVSKRangeBarCustom();

    TColor ColorMinus() const { return FcolorMinus; }
    void SetColorMinus(TColor value) { FcolorMinus = value; }
    TColor BorderColorMinus() const { return FBorderColorMinus; }
    void SetBorderColorMinus(TColor value) { FBorderColorMinus = value; }
    TColor ColorPlus() const { return FcolorPlus; }
    void SetColorPlus(TColor value) { FcolorPlus = value; }
    TColor BorderColorPlus() const { return FBorderColorPlus; }
    void SetBorderColorPlus(TColor value) { FBorderColorPlus = value; }
    double BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(double value) { FBorderWidth = value; }
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }
    // Bounds imposed from outside; 0: not imposed.
    double MinValueTmp() const { return FMinValueTmp; }
    void SetMinValueTmp(double value) { FMinValueTmp = value; }
    double MaxValueTmp() const { return FMaxValueTmp; }
    void SetMaxValueTmp(double value) { FMaxValueTmp = value; }
    double MinValueToDraw() const;
    double MaxValueToDraw() const;
    // Width (horizontal) or height (vertical) per dioptre of the own bounds;
    // 0 for equal bounds, whose writing then changes nothing.
    double CmProDpt();
    void SetCmProDpt(double value);
    // The same for the bounds drawn; 0 for equal bounds (nothing is drawn).
    double CmProDptToDraw();
    TVSKRangeBarOrientation Orientation() const { return FOrientation; }
    // A change exchanges width and height.
    void SetOrientation(TVSKRangeBarOrientation value);
    // Range 1..5; 0 for other numbers, whose writing is ignored.
    double GetSphVon(int aNr) const;
    void SetSphVon(int aNr, double value);
    double GetSphBis(int aNr) const;
    void SetSphBis(int aNr, double value);
    void ClearRanges();

    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    // The bars store colour values, no names.
    void ChangeColorName(const QString &, const QString &) override {}

private:
    double BarLength();

    TColor FcolorMinus = 0x008000;
    TColor FBorderColorMinus = 0x008000;
    TColor FcolorPlus = 0x800000;
    TColor FBorderColorPlus = 0x800000;
    double FMinValue = -10.0;
    double FMaxValue = 10.0;
    TVSKRangeBarOrientation FOrientation = rboHorizontal;
    double FBorderWidth = 0;
    std::array<double, kRangeCount> FSphVon{-5.0, 0, 0, 0, 0};
    std::array<double, kRangeCount> FSphBis{5.0, 0, 0, 0, 0};
    double FMinValueTmp = 0;
    double FMaxValueTmp = 0;
};

// A bar showing the power ranges of one diameter of a catalogue lens.
class TPmxDIVSKRangeBar : public TPmxDIVSKRangeBarCustom, public TVsk6DesiVskItem {
    JX_CLASS(TPmxDIVSKRangeBar, TPmxDIVSKRangeBarCustom)
public:
    static constexpr int kRecordVersion = 1;

    TPmxDIVSKRangeBar();

    TVsk6DesignerBaseObject *Vsk6DesignerBaseObject() const { return fVsk6DesignerBaseObject; }
    void SetVsk6DesignerBaseObject(TVsk6DesignerBaseObject *value) { fVsk6DesignerBaseObject = value; }
    void DocumentChanged(TVsk6DesignerBaseObject *aRoot) override { fVsk6DesignerBaseObject = aRoot; }
    const QString &Glascode() const { return FGlascode; }
    void SetGlascode(const QString &value) { FGlascode = value; }
    const QString &DMSlash() const { return FDMSlash; }
    void SetDMSlash(const QString &value) { FDMSlash = value; }

    // The ranges from the lens's power ranges of the diameter.
    void UpdateData();
    void VSKElementAktualisieren(TCustomVsk6DesiPmxContainer &aContainer) override;
    void ApplyVSKTextMitXXFuellen(bool) override {}
    void SeitenVariablenAktualisieren(TVsk6DesignerSeitenVariablenObject &) override {}

    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    // Every string write then runs UpdateData.
    void SetStringField(const QString &aFieldName, const QString &Value) override;
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;

private:
    TVsk6DesignerBaseObject *fVsk6DesignerBaseObject = nullptr;
    QString FGlascode;
    QString FDMSlash;
};

// A bar showing a power range or a diameter of a lens slot of the page variables.
class TPmxDIVSKSeitenVariableRangeBar : public TPmxDIVSKRangeBarCustom, public TVsk6DesiVskItem {
    JX_CLASS(TPmxDIVSKSeitenVariableRangeBar, TPmxDIVSKRangeBarCustom)
public:
    static constexpr int kRecordVersion = 1;

    TPmxDIVSKSeitenVariableRangeBar();

    TPmxVSKSeitenvariableAnzeigetyp AnzeigeTyp() const { return FAnzeigetyp; }
    void SetAnzeigeTyp(TPmxVSKSeitenvariableAnzeigetyp value) { FAnzeigetyp = value; }
    TPmxVSKSeitenvariableAnzeigetypZusatz AnzeigetypZusatz() const { return FAnzeigetypZusatz; }
    void SetAnzeigetypZusatz(TPmxVSKSeitenvariableAnzeigetypZusatz value) { FAnzeigetypZusatz = value; }

    void UpdateData(TVsk6DesignerSeitenVariablenObject &aSeitenVariablen);
    void VSKElementAktualisieren(TCustomVsk6DesiPmxContainer &) override {}
    void ApplyVSKTextMitXXFuellen(bool) override {}
    void SeitenVariablenAktualisieren(TVsk6DesignerSeitenVariablenObject &aSeitenVariablen) override {
        UpdateData(aSeitenVariablen);
    }

    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;

private:
    TPmxVSKSeitenvariableAnzeigetyp FAnzeigetyp = PmxVSKSVATGlas1;
    TPmxVSKSeitenvariableAnzeigetypZusatz FAnzeigetypZusatz = PmxVSKSVATZGlasWirkungSphVonBis1;
};

// Registers the price-list item classes by name (their names are written
// into documents). Safe to call more than once.
void RegisterVsk6DesignerItemClasses();
