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

    TPmxVSKSeitenvariableAnzeigetyp AnzeigeTyp() const { return fAnzeigetyp; }
    void SetAnzeigeTyp(TPmxVSKSeitenvariableAnzeigetyp value) { fAnzeigetyp = value; }
    TPmxVSKSeitenvariableAnzeigetypZusatz AnzeigetypZusatz() const { return fAnzeigetypZusatz; }
    void SetAnzeigetypZusatz(TPmxVSKSeitenvariableAnzeigetypZusatz value) { fAnzeigetypZusatz = value; }
    TPmxVSKSeitenvariableAnzeigetypPreiskombination AnzeigetypPreiskombination() const {
        return fAnzeigetypPreiskombination;
    }
    void SetAnzeigetypPreiskombination(TPmxVSKSeitenvariableAnzeigetypPreiskombination value) {
        fAnzeigetypPreiskombination = value;
    }
    int AnzeigetypInfozeilennummer() const { return fAnzeigetypInfozeilennummer; }
    void SetAnzeigetypInfozeilennummer(int value) { fAnzeigetypInfozeilennummer = value; }

    void VSKElementAktualisieren(TCustomVsk6DesiPmxContainer &) override {}
    // "SV" of the page drawn: "XX" drawn in place of its text.
    void SetShownAsXX(const TVsk6ShownAsXX &aShown) override {
        SetShownInPlace(TVsk6ShownAsXX::InPlace(aShown.PageVariables));
    }
    // The text of the page variable the item shows.
    void SeitenVariablenAktualisieren(TVsk6DesignerSeitenVariablenObject &aSeitenVariablen) override;

    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;

private:
    TPmxVSKSeitenvariableAnzeigetyp fAnzeigetyp = PmxVSKSVATGlas1;
    TPmxVSKSeitenvariableAnzeigetypZusatz fAnzeigetypZusatz = PmxVSKSVATZNichtDefiniert;
    TPmxVSKSeitenvariableAnzeigetypPreiskombination fAnzeigetypPreiskombination = PmxVSKSVATPKGlasAlleZuschlaege;
    int fAnzeigetypInfozeilennummer = 0;
};

// A grid of cells with optional staircase cuts at top and bottom.
class TPmxDIVSKRangeView : public TPmxDrawItem {
    JX_CLASS(TPmxDIVSKRangeView, TPmxDrawItem)
public:
    static constexpr int kRecordVersion = 2;

    TPmxDIVSKRangeView();

    // Reading resolves the colour name through the container first.
    TColor BorderColor();
    void SetBorderColor(TColor value) { fBorderColor = value; }
    TColor Color();
    void SetColor(TColor value) { fColor = value; }
    const QString &BorderColorName() const { return fBorderColorName; }
    void SetBorderColorName(const QString &value) { fBorderColorName = value; }
    const QString &Colorname() const { return fColorname; }
    void SetColorname(const QString &value) { fColorname = value; }
    double BorderWidth() const { return fBorderWidth; }
    void SetBorderWidth(double value) { fBorderWidth = value; }
    double ItemHeight() const { return fItemHeight; }
    void SetItemHeight(double value) { fItemHeight = value; }
    double ItemWidth() const { return fItemWidth; }
    void SetItemWidth(double value) { fItemWidth = value; }
    int ItemCountHor() const { return fItemCountHor; }
    void SetItemCountHor(int value) { fItemCountHor = value; }
    int ItemCountVer() const { return fItemCountVer; }
    void SetItemCountVer(int value) { fItemCountVer = value; }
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
    TColor fBorderColor = 0xFFFFFF;
    double fBorderWidth = 0.005;
    TColor fColor = 0x008000;
    double fItemHeight = 0.2;
    double fItemWidth = 0.2;
    int fItemCountHor = 9;
    int fItemCountVer = 20;
    int fSlopeTop = 1;
    int fSlopeBottom = 1;
    QString fBorderColorName;
    QString fColorname;
};

// The delivery-range bar without its source of ranges (not registered).
class TPmxDIVSKRangeBarCustom : public TPmxDrawItem {
    JX_CLASS(TPmxDIVSKRangeBarCustom, TPmxDrawItem)
public:
    static constexpr int kRecordVersion = 1;
    static constexpr int kRangeCount = 5;

    TPmxDIVSKRangeBarCustom();

    TColor ColorMinus() const { return fColorMinus; }
    void SetColorMinus(TColor value) { fColorMinus = value; }
    TColor BorderColorMinus() const { return fBorderColorMinus; }
    void SetBorderColorMinus(TColor value) { fBorderColorMinus = value; }
    TColor ColorPlus() const { return fColorPlus; }
    void SetColorPlus(TColor value) { fColorPlus = value; }
    TColor BorderColorPlus() const { return fBorderColorPlus; }
    void SetBorderColorPlus(TColor value) { fBorderColorPlus = value; }
    double BorderWidth() const { return fBorderWidth; }
    void SetBorderWidth(double value) { fBorderWidth = value; }
    double MinValue() const { return fMinValue; }
    void SetMinValue(double value) { fMinValue = value; }
    double MaxValue() const { return fMaxValue; }
    void SetMaxValue(double value) { fMaxValue = value; }
    // Bounds imposed from outside; 0: not imposed.
    double MinValueTmp() const { return fMinValueTmp; }
    void SetMinValueTmp(double value) { fMinValueTmp = value; }
    double MaxValueTmp() const { return fMaxValueTmp; }
    void SetMaxValueTmp(double value) { fMaxValueTmp = value; }
    double MinValueToDraw() const;
    double MaxValueToDraw() const;
    // Width (horizontal) or height (vertical) per dioptre of the own bounds;
    // 0 for equal bounds, whose writing then changes nothing.
    double CmProDpt();
    void SetCmProDpt(double value);
    // The same for the bounds drawn; 0 for equal bounds (nothing is drawn).
    double CmProDptToDraw();
    TVSKRangeBarOrientation Orientation() const { return fOrientation; }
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

    TColor fColorMinus = 0x008000;
    TColor fBorderColorMinus = 0x008000;
    TColor fColorPlus = 0x800000;
    TColor fBorderColorPlus = 0x800000;
    double fMinValue = -10.0;
    double fMaxValue = 10.0;
    TVSKRangeBarOrientation fOrientation = rboHorizontal;
    double fBorderWidth = 0;
    std::array<double, kRangeCount> fSphVon{-5.0, 0, 0, 0, 0};
    std::array<double, kRangeCount> fSphBis{5.0, 0, 0, 0, 0};
    double fMinValueTmp = 0;
    double fMaxValueTmp = 0;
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
    const QString &Glascode() const { return fGlascode; }
    void SetGlascode(const QString &value) { fGlascode = value; }
    const QString &DMSlash() const { return fDMSlash; }
    void SetDMSlash(const QString &value) { fDMSlash = value; }

    // The ranges from the lens's power ranges of the diameter.
    void UpdateData();
    void VSKElementAktualisieren(TCustomVsk6DesiPmxContainer &aContainer) override;
    void SetShownAsXX(const TVsk6ShownAsXX &) override {}
    void SeitenVariablenAktualisieren(TVsk6DesignerSeitenVariablenObject &) override {}

    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    // Every string write then runs UpdateData.
    void SetStringField(const QString &aFieldName, const QString &Value) override;
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;

private:
    TVsk6DesignerBaseObject *fVsk6DesignerBaseObject = nullptr;
    QString fGlascode;
    QString fDMSlash;
};

// A bar showing a power range or a diameter of a lens slot of the page variables.
class TPmxDIVSKSeitenVariableRangeBar : public TPmxDIVSKRangeBarCustom, public TVsk6DesiVskItem {
    JX_CLASS(TPmxDIVSKSeitenVariableRangeBar, TPmxDIVSKRangeBarCustom)
public:
    static constexpr int kRecordVersion = 1;

    TPmxDIVSKSeitenVariableRangeBar();

    TPmxVSKSeitenvariableAnzeigetyp AnzeigeTyp() const { return fAnzeigetyp; }
    void SetAnzeigeTyp(TPmxVSKSeitenvariableAnzeigetyp value) { fAnzeigetyp = value; }
    TPmxVSKSeitenvariableAnzeigetypZusatz AnzeigetypZusatz() const { return fAnzeigetypZusatz; }
    void SetAnzeigetypZusatz(TPmxVSKSeitenvariableAnzeigetypZusatz value) { fAnzeigetypZusatz = value; }

    void UpdateData(TVsk6DesignerSeitenVariablenObject &aSeitenVariablen);
    void VSKElementAktualisieren(TCustomVsk6DesiPmxContainer &) override {}
    void SetShownAsXX(const TVsk6ShownAsXX &) override {}
    void SeitenVariablenAktualisieren(TVsk6DesignerSeitenVariablenObject &aSeitenVariablen) override {
        UpdateData(aSeitenVariablen);
    }

    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;

private:
    TPmxVSKSeitenvariableAnzeigetyp fAnzeigetyp = PmxVSKSVATGlas1;
    TPmxVSKSeitenvariableAnzeigetypZusatz fAnzeigetypZusatz = PmxVSKSVATZGlasWirkungSphVonBis1;
};

// Registers the price-list item classes by name (their names are written
// into documents). Safe to call more than once.
void RegisterVsk6DesignerItemClasses();
