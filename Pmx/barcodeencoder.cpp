/*
 * Turns text or bytes into dark and light modules and paints them as filled rectangles. Code 128A
 * is built here from a pattern table, while the other linear codes and the QR code are encoded by
 * the zint library. TPmxBarcodeComponent encodes on demand and keeps the modules until its text or
 * symbology changes. TPmxQrEncoder has to be given its data through Encode before Draw paints
 * anything. Text that cannot be encoded raises an error.
 */
#include "Pmx/barcodeencoder.h"

#include "foundation/exceptions.h"

#include <zint.h>

#include <memory>

namespace {

// Bar and space widths of the Code 128 symbol values 0..105 and of the stop
// pattern (106), bar first.
constexpr const char *kCode128Patterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};
// Serves both as the index of the start pattern and as the initial value of the checksum.
constexpr int kCode128StartA = 103;
constexpr int kCode128Stop = 106;

// Begins with a bar at each call, so patterns can only be joined if the one before ended in a
// space. A pattern "212" appends two dark, one light and two dark modules.
void AppendPattern(TPmxBarcodeModules &modules, const char *pattern) {
    bool bar = true;
    for (const char *p = pattern; *p; ++p) {
        modules.insert(modules.end(), size_t(*p - '0'), bar);
        bar = !bar;
    }
}

// The names appear only in error messages; a value outside the enumeration gives an empty string.
QString SymbologyName(TPmxBarcodeSymbology aSymbology) {
    switch (aSymbology) {
    case TPmxBarcodeSymbology::btInterleaved2of5: return QStringLiteral("2-5-Interleaved");
    case TPmxBarcodeSymbology::btMatrix2of5: return QStringLiteral("2-5-Matrix");
    case TPmxBarcodeSymbology::btCode128A: return QStringLiteral("Code 128A");
    case TPmxBarcodeSymbology::btCode39: return QStringLiteral("Code 39");
    case TPmxBarcodeSymbology::btUpcA: return QStringLiteral("UPCA");
    case TPmxBarcodeSymbology::btUpcSupplement2: return QStringLiteral("UPC-S2");
    }
    return QString();
}

// Has to stay [[noreturn]] in fact as well: EncodeCode128A leaves its value unset on the branch
// that ends here.
[[noreturn]] void RaiseNotEncodable(const QString &where, const QString &kind, const QString &reason) {
    RaiseJxError(where, QStringLiteral("Der Text kann als %1 nicht codiert werden: %2").arg(kind, reason));
}

// A zint symbol is allocated by the library and has to be released by it. Through the unique_ptr
// this also happens when an error is raised halfway.
struct ZintDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};
using ZintSymbolPtr = std::unique_ptr<zint_symbol, ZintDeleter>;

// Encodes the bytes as they are (no ECI, no human-readable text).
ZintSymbolPtr ZintEncode(int symbology, int option1, const QByteArray &data, const QString &where,
                         const QString &kind) {
    ZintSymbolPtr symbol(ZBarcode_Create());
    if (!symbol) RaiseJxError(where, QStringLiteral("Kein Speicher für den Barcode"));
    symbol->symbology = symbology;
    symbol->input_mode = DATA_MODE;
    symbol->show_hrt = 0;
    // Zero means that the library's default is kept, so a caller cannot pass 0 as a real option
    // value.
    if (option1 != 0) symbol->option_1 = option1;
    const int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                       static_cast<int>(data.size()));
    // Codes below ZINT_ERROR are warnings, and the symbol is used all the same. The error text is
    // copied into a QString before the symbol that holds it is freed.
    if (result >= ZINT_ERROR) RaiseNotEncodable(where, kind, QString::fromLatin1(symbol->errtxt));
    return symbol;
}

// The modules are packed eight to a byte, lowest bit first: column 10 is bit 2 of byte 1.
bool ZintModule(const zint_symbol &s, int row, int column) {
    return ((s.encoded_data[row][column >> 3] >> (column & 0x07)) & 1) != 0;
}

// True for an empty text as well; EncodeLinearBarcode has refused that before it asks.
bool AllDigits(const QByteArray &text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

QByteArray Code128Pattern(int aValue) {
    // The table has 107 entries, so the start and stop patterns can be fetched too.
    CheckIndexRange(aValue, 0, 106, QStringLiteral("Code128Pattern"));
    return QByteArray(kCode128Patterns[aValue]);
}

// Puts together the start pattern, one pattern per character, the checksum and the stop pattern.
// For "AB" the values are 33 and 34, and the checksum is (103 + 1 * 33 + 2 * 34) % 103 = 101.
TPmxBarcodeModules EncodeCode128A(const QByteArray &aText) {
    const QString where = QStringLiteral("EncodeCode128A");
    TPmxBarcodeModules modules;
    // Eleven modules per character, plus 11 for the start, 11 for the checksum and 13 for the stop
    // pattern; "AB" needs 57.
    modules.reserve(size_t(aText.size()) * 11 + 35);
    AppendPattern(modules, kCode128Patterns[kCode128StartA]);
    int checksum = kCode128StartA;
    int weight = 1;
    for (char ch : aText) {
        // Without the cast to unsigned char, bytes from 0x80 up could be negative and pass for
        // control characters below.
        const int byte = static_cast<unsigned char>(ch);
        int value;
        // Control characters take the values 64 to 95, and the characters from space to underscore
        // the values 0 to 63. Everything above, lower-case letters included, is refused.
        if (byte < 0x20)
            value = byte + 64;
        else if (byte <= 0x5F)
            value = byte - 32;
        else
            RaiseNotEncodable(where, SymbologyName(TPmxBarcodeSymbology::btCode128A),
                              QStringLiteral("das Zeichen \"%1\" gehört nicht zum Zeichensatz A")
                                  .arg(QChar(char16_t(byte))));
        AppendPattern(modules, kCode128Patterns[value]);
        // Reducing at every step gives the same remainder as reducing the full sum once, and keeps
        // the number small for long texts.
        checksum = (checksum + weight * value) % 103;
        ++weight;
    }
    AppendPattern(modules, kCode128Patterns[checksum]);
    AppendPattern(modules, kCode128Patterns[kCode128Stop]);
    return modules;
}

TPmxBarcodeModules EncodeLinearBarcode(TPmxBarcodeSymbology aSymbology, const QByteArray &aText) {
    const QString where = QStringLiteral("EncodeLinearBarcode");
    const QString kind = SymbologyName(aSymbology);
    // Leaves before the check for empty text, which therefore does not apply to Code 128A.
    if (aSymbology == TPmxBarcodeSymbology::btCode128A) return EncodeCode128A(aText);
    if (aText.isEmpty()) RaiseNotEncodable(where, kind, QStringLiteral("der Text ist leer"));
    int symbology = 0;
    switch (aSymbology) {
    case TPmxBarcodeSymbology::btInterleaved2of5: symbology = BARCODE_C25INTER; break;
    case TPmxBarcodeSymbology::btMatrix2of5: symbology = BARCODE_C25STANDARD; break;
    case TPmxBarcodeSymbology::btCode39: symbology = BARCODE_CODE39; break;
    case TPmxBarcodeSymbology::btUpcA: symbology = BARCODE_UPCA; break;
    case TPmxBarcodeSymbology::btUpcSupplement2: symbology = BARCODE_EANX; break;
    case TPmxBarcodeSymbology::btCode128A: break;
    }
    // The EAN/UPC encoder also takes add-ons after "+" and makes a five-digit
    // add-on of three to five digits: only plain digits of the right count pass.
    if (aSymbology == TPmxBarcodeSymbology::btUpcA || aSymbology == TPmxBarcodeSymbology::btUpcSupplement2) {
        if (!AllDigits(aText)) RaiseNotEncodable(where, kind, QStringLiteral("nur Ziffern sind erlaubt"));
        // Only the upper limit is checked here; whether fewer digits are acceptable is left to
        // zint.
        const int maxDigits = aSymbology == TPmxBarcodeSymbology::btUpcA ? 12 : 2;
        if (aText.size() > maxDigits)
            RaiseNotEncodable(where, kind, QStringLiteral("höchstens %1 Ziffern sind erlaubt").arg(maxDigits));
    }
    const ZintSymbolPtr symbol = ZintEncode(symbology, 0, aText, where, kind);
    // A linear code has the same modules all the way down, so the first row is enough.
    TPmxBarcodeModules modules(size_t(symbol->width));
    for (int i = 0; i < symbol->width; ++i) modules[size_t(i)] = ZintModule(*symbol, 0, i);
    return modules;
}

// Stores the modules row by row in a square of Size * Size: with Size 21, row 2 and column 3 are
// at index 45. Rows the symbol does not supply stay light.
TPmxQrSymbol EncodeQrCode(const QByteArray &aData, TPmxQrEcLevel aLevel) {
    const QString where = QStringLiteral("EncodeQrCode");
    const ZintSymbolPtr symbol =
        ZintEncode(BARCODE_QRCODE, static_cast<int>(aLevel) + 1, aData, where, QStringLiteral("QR-Code"));
    TPmxQrSymbol result;
    result.Size = symbol->width;
    result.Modules.resize(size_t(result.Size) * size_t(result.Size));
    for (int row = 0; row < symbol->rows && row < result.Size; ++row)
        for (int column = 0; column < result.Size; ++column)
            result.Modules[size_t(row) * size_t(result.Size) + size_t(column)] = ZintModule(*symbol, row, column);
    return result;
}

// ------------------------------------------------------------ TPmxBarcodeComponent

void TPmxBarcodeComponent::SetText(const QByteArray &aText) {
    if (aText == fText) return;
    fText = aText;
    fEncoded = false;
}

void TPmxBarcodeComponent::SetSymbology(TPmxBarcodeSymbology aSymbology) {
    if (aSymbology == fSymbology) return;
    fSymbology = aSymbology;
    fEncoded = false;
}

// The flag is set only after the encoding has succeeded, so after an error the next call tries
// again instead of returning the old modules.
const TPmxBarcodeModules &TPmxBarcodeComponent::Modules() {
    if (!fEncoded) {
        fModules = EncodeLinearBarcode(fSymbology, fText);
        fEncoded = true;
    }
    return fModules;
}

// May have to encode first, and can therefore raise the same errors as Modules.
int TPmxBarcodeComponent::ModuleCount() { return static_cast<int>(Modules().size()); }

void TPmxBarcodeComponent::DrawBarcode(TCanvas &aCanvas) { DrawBarcode(aCanvas, Width()); }

// Paints only the dark runs and leaves the background alone. The code runs along x, or along y at
// 90 and 270 degrees, with Height as the thickness across it; any other angle except 180 is drawn
// like 0.
void TPmxBarcodeComponent::DrawBarcode(TCanvas &aCanvas, int aLength) {
    const TPmxBarcodeModules &modules = Modules();
    const int count = static_cast<int>(modules.size());
    const int length = aLength;
    // Where module k starts along the code's axis.
    const auto edge = [&](int k) { return count > 0 ? static_cast<int>(qint64(k) * length / count) : 0; };
    const bool vertical = Angle == 90 || Angle == 270;
    const bool backwards = Angle == 180 || Angle == 90;
    const TBrush oldBrush = aCanvas.Brush;
    aCanvas.Brush.Color = clBlack;
    aCanvas.Brush.Style = TBrushStyle::bsSolid;
    int i = 0;
    while (i < count) {
        if (!modules[size_t(i)]) {
            ++i;
            continue;
        }
        int end = i;
        while (end < count && modules[size_t(end)]) ++end;
        // The run covers [from, to) along the code's axis.
        int from = edge(i);
        // Squeezed below a pixel per module, every bar keeps one pixel.
        int to = std::max(edge(end), from + 1);
        if (backwards) {
            // Mirrors the run within the length: on 10 pixels, 0 to 3 becomes 7 to 10. The new
            // start is held in f because the new end still needs the old one.
            const int f = length - to;
            to = length - from;
            from = f;
        }
        if (vertical)
            aCanvas.FillRect(TRect(Left, Top + from, Left + Height, Top + to));
        else
            aCanvas.FillRect(TRect(Left + from, Top, Left + to, Top + Height));
        i = end;
    }
    aCanvas.Brush = oldBrush;
}

// ------------------------------------------------------------ TPmxQrEncoder

void TPmxQrEncoder::Encode(const QByteArray &aData, TPmxQrEcLevel aLevel) {
    // fEncoded is tested as well because fData and fLevel describe fSymbol only after a successful
    // run.
    if (fEncoded && aData == fData && aLevel == fLevel) return;
    fEncoded = false;
    // Dropped before encoding, so that after an error Draw cannot paint the symbol of the earlier
    // data.
    fSymbol = TPmxQrSymbol();
    fSymbol = EncodeQrCode(aData, aLevel);
    fData = aData;
    fLevel = aLevel;
    fEncoded = true;
}

// Fills aRect from edge to edge with the last symbol encoded and paints only its dark modules; a
// light background and margin are up to the caller.
void TPmxQrEncoder::Draw(TCanvas &aCanvas, const TRect &aRect) const {
    const int n = fSymbol.Size;
    if (n <= 0 || aRect.IsEmpty()) return;
    const TBrush oldBrush = aCanvas.Brush;
    aCanvas.Brush.Color = clBlack;
    aCanvas.Brush.Style = TBrushStyle::bsSolid;
    // Neighbouring modules share their edges, so neither gaps nor overlaps arise when the size
    // does not divide evenly: 21 modules on 50 pixels begin at 0, 2, 4, 7 and so on.
    const auto edgeX = [&](int c) { return aRect.Left + static_cast<int>(qint64(c) * aRect.Width() / n); };
    const auto edgeY = [&](int r) { return aRect.Top + static_cast<int>(qint64(r) * aRect.Height() / n); };
    for (int row = 0; row < n; ++row) {
        int column = 0;
        while (column < n) {
            if (!fSymbol.Dark(row, column)) {
                ++column;
                continue;
            }
            int end = column;
            while (end < n && fSymbol.Dark(row, end)) ++end;
            // A run of dark modules in a row becomes one rectangle, which takes fewer calls than
            // one per module.
            aCanvas.FillRect(TRect(edgeX(column), edgeY(row), edgeX(end), edgeY(row + 1)));
            column = end;
        }
    }
    aCanvas.Brush = oldBrush;
}
