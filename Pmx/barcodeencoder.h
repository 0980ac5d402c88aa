#pragma once
// Encoders of the barcode and QR-code items: module patterns of six linear
// symbologies and of the QR code, and the two components that size and draw
// them on a canvas in whole device pixels. Texts arrive as Windows-1252 bytes.
// Code 128 with character set A is encoded here; everything else by libzint.

#include "foundation/canvas.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The linear symbologies of the barcode item.
enum class TPmxBarcodeSymbology {
    btInterleaved2of5,
    btMatrix2of5,
    btCode128A,
    btCode39,
    btUpcA,
    btUpcSupplement2,
};

// The modules of a linear symbol from its first bar to its last, without
// quiet zones: true for a bar module, false for a space module.
using TPmxBarcodeModules = std::vector<bool>;

// Raises EjxException with a German message when the text cannot be encoded
// in the symbology.
TPmxBarcodeModules EncodeLinearBarcode(TPmxBarcodeSymbology aSymbology, const QByteArray &aText);

// Code 128 in character set A throughout: start A, one symbol per byte
// (0x20..0x5F as value - 32, control bytes 0x00..0x1F as value + 64), the
// modulo-103 check symbol and the stop pattern; 11 modules per symbol plus
// 13 for the stop. Bytes above 0x5F raise.
TPmxBarcodeModules EncodeCode128A(const QByteArray &aText);

// Widths of the bar and space elements (bar first) of a Code 128 symbol value 0..106.
QByteArray Code128Pattern(int aValue);

// Error-correction level of a QR code.
enum class TPmxQrEcLevel { qrLow = 0, qrMedium = 1, qrQuartile = 2, qrHigh = 3 };

// A square QR symbol without quiet zone.
struct TPmxQrSymbol {
    int Size = 0;  // modules per side
    std::vector<bool> Modules;  // row by row, true for a dark module
    bool Dark(int aRow, int aColumn) const { return Modules[size_t(aRow) * size_t(Size) + size_t(aColumn)]; }
};

// The bytes in byte mode without ECI; raises EjxException when they do not fit.
TPmxQrSymbol EncodeQrCode(const QByteArray &aData, TPmxQrEcLevel aLevel);

// A linear barcode placed in device pixels: the width of its narrowest
// element (Modul), its rotation (0, 90, 180 or 270 degrees counter-clockwise),
// the top-left corner of the area it covers and the length of its bars. The
// code runs from the corner along x (0, 180) or y (90, 270); at 180 and 90 it
// reads backwards along that axis, so it always covers the same area.
class TPmxBarcodeComponent {
public:
    const QByteArray &Text() const { return fText; }
    void SetText(const QByteArray &aText);
    TPmxBarcodeSymbology Symbology() const { return fSymbology; }
    void SetSymbology(TPmxBarcodeSymbology aSymbology);

    int Modul = 1;
    int Angle = 0;
    int Top = 0;
    int Left = 0;
    int Height = 0;

    // Number of modules of the code; raises when the text cannot be encoded.
    int ModuleCount();
    // Length of the code in device pixels at the present module width.
    int Width() { return ModuleCount() * Modul; }
    // Draws the bars in black; the spaces are left as they are.
    void DrawBarcode(TCanvas &aCanvas);
    // The same, the code stretched to aLength pixels (modules of uneven width).
    void DrawBarcode(TCanvas &aCanvas, int aLength);

private:
    const TPmxBarcodeModules &Modules();

    QByteArray fText;
    TPmxBarcodeSymbology fSymbology = TPmxBarcodeSymbology::btCode128A;
    TPmxBarcodeModules fModules;
    bool fEncoded = false;
};

// A QR symbol as a picture of one pixel per module.
class TPmxQrEncoder {
public:
    // Raises EjxException when the data does not fit in a QR symbol.
    void Encode(const QByteArray &aData, TPmxQrEcLevel aLevel);
    void Clear() { fSymbol = TPmxQrSymbol(); }
    int Width() const { return fSymbol.Size; }
    int Height() const { return fSymbol.Size; }
    const TPmxQrSymbol &Symbol() const { return fSymbol; }
    // The dark modules stretched into the rectangle, in black.
    void Draw(TCanvas &aCanvas, const TRect &aRect) const;

private:
    QByteArray fData;
    TPmxQrEcLevel fLevel = TPmxQrEcLevel::qrHigh;
    bool fEncoded = false;
    TPmxQrSymbol fSymbol;
};
