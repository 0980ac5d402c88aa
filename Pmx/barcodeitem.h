#pragma once
// The barcode item (a linear code in one of six symbologies, the widest
// whole-pixel module that fits the item) and the QR-code item (a square of
// whole-pixel modules in the item's top-left corner).

#include "Pmx/barcodeencoder.h"
#include "Pmx/drawitem.h"
#include "foundation/stringlist.h"

#include <QString>
#include <QStringList>

class TPmxDIBarcode : public TPmxDrawItem {
    JX_CLASS(TPmxDIBarcode, TPmxDrawItem)
public:
    static constexpr int kRecordVersion = 1;
    // The module widths tried when fitting the code (the widest used is one less).
    static constexpr int kMaxModulTried = 51;

    TPmxDIBarcode();

    virtual QString Gettext() const { return FText; }
    virtual void Settext(const QString &value) { FText = value; }
    QString text() const { return Gettext(); }
    int TextAngel() const { return FTextAngel; }
    // Snaps to a quarter turn: 0..44 -> 0, 45..135 -> 90, 136..225 -> 180,
    // 226..315 -> 270, 316..360 -> 0, anything else -> 0.
    void SetTextAngel(int Value);
    TPmxBarcodeSymbology BarcodeTyp() const { return FBarcodeTyp; }
    void SetBarcodeTyp(TPmxBarcodeSymbology value) { FBarcodeTyp = value; }

    // The field text of the current symbology ("Code 128A", ...).
    QString BarcodeTypText() const;
    // Selects the symbology whose field text equals the value without regard
    // to case; any other value changes nothing. True when one was selected.
    bool SetBarcodeTypFromText(const QString &aText);
    // The six field texts in the order of the value list.
    static QStringList BarcodeTypTexts();
    static QString BarcodeTypText(TPmxBarcodeSymbology aSymbology);
    // Record code 1..6; every symbology outside the five others writes 3.
    static int BarcodeTypToCode(TPmxBarcodeSymbology aSymbology);
    // Every code other than 1, 2, 4, 5 and 6 reads as Code 128 A.
    static TPmxBarcodeSymbology BarcodeTypFromCode(int aCode);

    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    // The code in black in every draw type, without highlight background, in
    // the widest whole-pixel module that fits, squeezed into the item when even
    // one pixel per module is too wide; a text the symbology cannot encode
    // draws a stripe pattern.
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    void ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) override {}

    // ---- fields by name
    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    QString GetStandardFieldName() override;

    // Fills the area with vertical black lines one pixel apart, as drawn for
    // a text that cannot be encoded.
    static void DrawStripePattern(TCanvas &aCanvas, int x0, int y0, int w, int h);

private:
    QString FText;
    int FTextAngel = 0;
    TPmxBarcodeComponent FBarcodeComponent;
    TPmxBarcodeSymbology FBarcodeTyp = TPmxBarcodeSymbology::btCode128A;
};

class TPmxDIQrCode : public TPmxDrawItem {
    JX_CLASS(TPmxDIQrCode, TPmxDrawItem)
public:
    static constexpr int kRecordVersion = 1;

    TPmxDIQrCode();

    TStringList &Lines() { return FStrings; }
    const TStringList &Lines() const { return FStrings; }
    TPmxQrEcLevel ECLevel() const { return fECLevel; }
    void SetECLevel(TPmxQrEcLevel value) { fECLevel = value; }
    int ECLevelNr() const { return static_cast<int>(fECLevel); }
    // Clamps the value to 0..3.
    void SetECLevelNr(int value);

    // The lines, each followed by a line break.
    QString Text() const { return FStrings.Text(); }
    // Splits the value at its line breaks into the lines.
    void SetText(const QString &value) { FStrings.SetText(value); }
    // The text that is encoded: the lines joined with line breaks, without
    // the trailing line breaks.
    QString EncodedText() const;

    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    // The highlight background, then the symbol in black in every draw type;
    // a text too long for a QR code draws the no-content mark.
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    void ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) override {}

    // ---- fields by name ("Text" is read and written but not listed)
    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }

private:
    TStringList FStrings;
    TPmxQrEcLevel fECLevel = TPmxQrEcLevel::qrHigh;
    TPmxQrEncoder fQrEncoder;
};

// Registers the barcode and QR-code items (after the drawing library's classes).
void RegisterPmxBarcodeClasses();
