/*
 * Stores, edits and draws the linear barcode and the QR code as items of a drawing. A table of
 * symbologies translates between the enumerator, the text shown in the field list and the number
 * kept in the record. Reading a record and setting a field by name go through setters that bring
 * an angle or level into range, so drawing starts from valid values. Drawing converts centimetres
 * to device pixels, hands text and settings to the encoder component held by the item, and picks
 * whole-pixel modules. Text the encoder refuses ends in a substitute drawing rather than an
 * exception.
 */
#include "Pmx/barcodeitem.h"

#include "Pmx/classregistry.h"
#include "Pmx/fieldtable.h"
#include "Pmx/filer.h"
#include "Pmx/pmxprocs.h"
#include "foundation/cp1252.h"
#include "foundation/exceptions.h"
#include "foundation/fontsubstitutes.h"

#include <cmath>
#include <exception>

namespace {

// One row ties an enumerator to its field text and its record code, and the lookups below search
// the rows in either direction. The code is what WriteData stores, so changing the number of a row
// changes how existing records read.
struct SymbologyEntry {
    TPmxBarcodeSymbology symbology;
    TjxLanguageItems_Pmx text;
    int code;
};

// In the order of the value list.
constexpr SymbologyEntry kSymbologies[] = {
    {TPmxBarcodeSymbology::btInterleaved2of5, jxLng_cPmxDiBarcode_Code_2_5_interleaved, 1},
    {TPmxBarcodeSymbology::btMatrix2of5, jxLng_cPmxDiBarcode_Code_2_5_Matrix, 2},
    {TPmxBarcodeSymbology::btCode128A, jxLng_cPmxDiBarcode_Code_128A, 3},
    {TPmxBarcodeSymbology::btCode39, jxLng_cPmxDiBarcode_Code_39, 4},
    {TPmxBarcodeSymbology::btUpcA, jxLng_cPmxDiBarcode_Code_UPC_A, 5},
    {TPmxBarcodeSymbology::btUpcSupplement2, jxLng_cPmxDiBarcode_Code_UPC_Supp2, 6},
};

}  // namespace

// ------------------------------------------------------------ TPmxDIBarcode

TPmxDIBarcode::TPmxDIBarcode() {
    SetName(QStringLiteral("Barcode"));
    FText = QStringLiteral("1234");
    FTextAngel = 0;
    // Sides are held in centimetres; Draw converts them with CmToPixelX and CmToPixelY.
    Height().SetSimpleValue(0.5);
    FBarcodeTyp = TPmxBarcodeSymbology::btCode128A;
}

// Values outside 0..360 are not wrapped round: -90 gives 0 and not 270, and 450 gives 0 and not
// 90. ReadData and the angle field both come through here, so Draw meets only the four quarter
// turns.
void TPmxDIBarcode::SetTextAngel(int Value) {
    if (Value >= 45 && Value <= 135)
        FTextAngel = 90;
    else if (Value >= 136 && Value <= 225)
        FTextAngel = 180;
    else if (Value >= 226 && Value <= 315)
        FTextAngel = 270;
    else
        FTextAngel = 0;
}

QString TPmxDIBarcode::BarcodeTypText(TPmxBarcodeSymbology aSymbology) {
    for (const SymbologyEntry &e : kSymbologies)
        if (e.symbology == aSymbology) return LanguageText(e.text);
    // Reached only for a value that has no row in the table; BarcodeTypToCode and
    // BarcodeTypFromCode fall back to the same symbology.
    return LanguageText(jxLng_cPmxDiBarcode_Code_128A);
}

QString TPmxDIBarcode::BarcodeTypText() const { return BarcodeTypText(FBarcodeTyp); }

bool TPmxDIBarcode::SetBarcodeTypFromText(const QString &aText) {
    for (const SymbologyEntry &e : kSymbologies)
        if (aText.compare(LanguageText(e.text), Qt::CaseInsensitive) == 0) {
            FBarcodeTyp = e.symbology;
            return true;
        }
    return false;
}

QStringList TPmxDIBarcode::BarcodeTypTexts() {
    QStringList texts;
    for (const SymbologyEntry &e : kSymbologies) texts.append(LanguageText(e.text));
    return texts;
}

int TPmxDIBarcode::BarcodeTypToCode(TPmxBarcodeSymbology aSymbology) {
    for (const SymbologyEntry &e : kSymbologies)
        if (e.symbology == aSymbology) return e.code;
    return 3;
}

TPmxBarcodeSymbology TPmxDIBarcode::BarcodeTypFromCode(int aCode) {
    for (const SymbologyEntry &e : kSymbologies)
        if (e.code == aCode) return e.symbology;
    return TPmxBarcodeSymbology::btCode128A;
}

// ReadData takes the values back in exactly this order: base record, version, text, angle,
// symbology code. The two must be changed together.
void TPmxDIBarcode::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    Writer.WriteInteger(qint32(kRecordVersion));
    Writer.WriteString(Gettext());
    Writer.WriteInteger(qint32(FTextAngel));
    // The table code is written, not the enumerator's ordinal: btUpcA is stored as 5 although its
    // ordinal is 4, so reordering the enum leaves records readable.
    Writer.WriteInteger(qint32(BarcodeTypToCode(FBarcodeTyp)));
}

void TPmxDIBarcode::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    Reader.ReadInteger();  // version: every version has the same tail
    Settext(Reader.ReadString());
    // Goes through the setter so that an odd angle in a record is snapped before Draw uses it.
    SetTextAngel(Reader.ReadInteger());
    FBarcodeTyp = BarcodeTypFromCode(Reader.ReadInteger());
}

// Each pass draws a black line and a white line beside it, so what lies underneath is covered
// instead of showing through the gaps. With w = 10, d runs from 0 to 5 and the black lines stand
// at x0, x0 + 2 and so on up to x0 + 10.
void TPmxDIBarcode::DrawStripePattern(TCanvas &aCanvas, int x0, int y0, int w, int h) {
    const TPen oldPen = aCanvas.Pen;
    aCanvas.Pen.Width = 1;
    aCanvas.Pen.Style = TPenStyle::psSolid;
    for (int d = 0; d <= w / 2; ++d) {
        const int x = x0 + 2 * d;
        aCanvas.Pen.Color = clBlack;
        aCanvas.MoveTo(x, y0);
        aCanvas.LineTo(x, y0 + h);
        aCanvas.Pen.Color = clWhite;
        aCanvas.MoveTo(x + 1, y0);
        aCanvas.LineTo(x + 1, y0 + h);
    }
    // The pen belongs to the canvas and is used by whatever is drawn next, so colour, width and
    // style are put back.
    aCanvas.Pen = oldPen;
}

void TPmxDIBarcode::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType) {
    if (Gettext().isEmpty()) return;
    const bool vertical = FTextAngel == 90 || FTextAngel == 270;
    const int y0 = CmToPixelY(aCanvas, Top().SimpleValue() - OffsetY, scale);
    const int x0 = CmToPixelX(aCanvas, Left().SimpleValue() - offsetX, scale);
    const int h = CmToPixelY(aCanvas, Height().SimpleValue(), scale);
    const int w = CmToPixelX(aCanvas, Width().SimpleValue(), scale);
    // The code runs along y at 90 and 270 degrees, so there the item's height limits its length
    // and the width becomes the length of the bars.
    const int available = vertical ? h : w;
    try {
        // The text is encoded when Width() first asks for the module count, which is why the
        // search for the module width stands inside the try block as well.
        FBarcodeComponent.SetText(StringToCp1252(Gettext()));
        FBarcodeComponent.SetSymbology(FBarcodeTyp);
        int m = 1;
        // Widens the module until the code no longer fits or the limit is reached, then steps back
        // by one. "1234" in Code 128A has 6 * 11 + 13 = 79 modules; with 300 pixels available the
        // lengths 79, 158 and 237 fit, 316 does not, and the loop ends at m = 4, so Modul becomes
        // 3. With 60 pixels it ends at m = 1 and Modul becomes 0, which selects the squeezed
        // drawing below. A code that still fits at 50 stops there, since m = 51 ends the search.
        for (;; ++m) {
            FBarcodeComponent.Modul = m;
            if (FBarcodeComponent.Width() > available || m >= kMaxModulTried) break;
        }
        FBarcodeComponent.Modul = m - 1;
        FBarcodeComponent.Angle = (vertical || FTextAngel == 180) ? FTextAngel : 0;
        FBarcodeComponent.Top = y0;
        FBarcodeComponent.Left = x0;
        FBarcodeComponent.Height = vertical ? w : h;
        // Too narrow for one pixel per module (a zoomed-out view): the code
        // is squeezed into the item, so it still shows where it is.
        if (FBarcodeComponent.Modul >= 1)
            FBarcodeComponent.DrawBarcode(aCanvas);
        else
            FBarcodeComponent.DrawBarcode(aCanvas, available);
    } catch (const std::exception &) {
        // The pattern covers the item's whole rectangle, and its lines stand upright whatever the
        // angle.
        DrawStripePattern(aCanvas, x0, y0, w, h);
    }
}

// ------------------------------------------------------------ TPmxDIQrCode

TPmxDIQrCode::TPmxDIQrCode() {
    FStrings.Add(QStringLiteral("QR-Code"));
    fECLevel = TPmxQrEcLevel::qrHigh;
}

// The clamp keeps the cast on one of the four enumerators: -1 becomes qrLow and 7 becomes qrHigh.
// Both the stored number and the field value pass through here.
void TPmxDIQrCode::SetECLevelNr(int value) {
    fECLevel = static_cast<TPmxQrEcLevel>(qBound(0, value, 3));
}

// The list's text ends its last line with a break too, which would otherwise be encoded and take
// up room in the symbol. Empty lines at the end go with it, while breaks between lines stay. A
// list of nothing but empty lines yields an empty text, for which Draw leaves out the symbol.
QString TPmxDIQrCode::EncodedText() const {
    QString text = FStrings.Text();
    qsizetype n = text.size();
    while (n > 0 && (text[n - 1] == QLatin1Char('\r') || text[n - 1] == QLatin1Char('\n'))) --n;
    text.truncate(n);
    return text;
}

void TPmxDIQrCode::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    Writer.WriteInteger(qint32(kRecordVersion));
    // The list markers stand in for a line count: ReadData adds strings until EndOfList.
    Writer.WriteListBegin();
    for (int i = 0; i < FStrings.Count(); ++i) Writer.WriteString(FStrings[i]);
    Writer.WriteListEnd();
    Writer.WriteInteger(qint32(ECLevelNr()));
}

void TPmxDIQrCode::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    Reader.ReadInteger();  // version: every version has the same tail
    // The constructor has already put a default line into the list; without clearing, the stored
    // lines would follow it.
    FStrings.Clear();
    Reader.ReadListBegin();
    while (!Reader.EndOfList()) FStrings.Add(Reader.ReadString());
    Reader.ReadListEnd();
    SetECLevelNr(Reader.ReadInteger());
}

void TPmxDIQrCode::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) {
    // Drawn before the test for empty text, so an item without text still gets what the base class
    // draws.
    TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    const QString text = EncodedText();
    if (text.isEmpty()) return;
    const double left = Left().SimpleValue() - offsetX;
    const double top = Top().SimpleValue() - OffsetY;
    const double width = Width().SimpleValue();
    const double height = Height().SimpleValue();
    const int L = CmToPixelX(aCanvas, left, scale);
    const int T = CmToPixelY(aCanvas, top, scale);
    int R = CmToPixelX(aCanvas, left + width, scale);
    int B = CmToPixelY(aCanvas, top + height, scale);
    // Cuts the longer side down to the shorter, keeping the top-left corner. An item 3 wide and 5
    // high gets its bottom at top + 3; one 5 wide and 3 high gets its right edge at left + 3. The
    // test on the height keeps the ratio from dividing by zero.
    if (std::fabs(height) > 1e-12) {
        if (width / height < 1)
            B = CmToPixelY(aCanvas, width + top, scale);
        else
            R = CmToPixelX(aCanvas, height + left, scale);
    }
    try {
        fQrEncoder.Encode(StringToCp1252(text), fECLevel);
    } catch (const std::exception &) {
        DrawNoContent(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
        return;
    }
    const int symbolWidth = fQrEncoder.Width();
    const int symbolHeight = fQrEncoder.Height();
    if (symbolWidth <= 0 || symbolHeight <= 0) return;
    // The integer division gives whole pixels per module and drops the rest: 29 modules in 100
    // pixels get 3 pixels each, so the symbol is 87 pixels wide and the remaining 13 stay free at
    // the right. Modules of uneven width are avoided this way.
    const int drawWidth = symbolWidth * ((R - L) / symbolWidth);
    const int drawHeight = symbolHeight * ((B - T) / symbolHeight);
    fQrEncoder.Draw(aCanvas, TRect(L, T, L + drawWidth, T + drawHeight));
}

// ------------------------------------------------------------ barcode fields

const TPmxFieldTable &TPmxDIBarcode::Fields() {
    using F = TPmxField<TPmxDIBarcode>;
    using B = TPmxDIBarcode;
    // Built once, on the first call, and shared by every barcode item; the accessors therefore
    // receive the item as an argument and capture nothing. The symbology setter drops the result
    // of SetBarcodeTypFromText, so an unknown text is ignored silently.
    static const TPmxFieldTable table(&TPmxDrawItem::Fields(), {
        F(jxLng_cPmxDiText, FtString)
            .String([](B &i) { return i.Gettext(); }, [](B &i, const QString &v) { i.Settext(v); }),
        F(jxLng_cPmxDiAngel, FtInteger)
            .Integer([](B &i) { return i.TextAngel(); }, [](B &i, int v) { i.SetTextAngel(v); }),
        F(jxLng_cPmxDiBarcode, FtString)
            .String([](B &i) { return i.BarcodeTypText(); }, [](B &i, const QString &v) { i.SetBarcodeTypFromText(v); })
            .Values([](B &, TStringList &l) { l.AddStrings(BarcodeTypTexts()); }),
        // names of the text item that the barcode answers for without having them
        F(jxLng_cPmxDiFontName, FtString).Unlisted().Values([](B &, TStringList &l) {
            l.Clear();
            l.AddStrings(FontFamilyNames());
        }),
        F(jxLng_cPmxDiFontStyle, FtString).Unlisted().Values([](B &, TStringList &l) {
            l.Add(QString());
            for (TjxLanguageItems_Pmx item :
                 {jxLng_cPmxDiFontStyleBold, jxLng_cPmxDiFontStyleKursiv, jxLng_cPmxDiFontStyleBoldKursiv,
                  jxLng_cPmxDiFontStyleUnderline, jxLng_cPmxDiFontStyleBoldUnderline,
                  jxLng_cPmxDiFontStyleKursivUnderline})
                l.Add(LanguageText(item));
        }),
        F(jxLng_cPmxDiAlignment, FtString).Unlisted().Values([](B &, TStringList &l) {
            for (TjxLanguageItems_Pmx item : {jxLng_cPmxDiLeft, jxLng_cPmxDiRight, jxLng_cPmxDiCenter})
                l.Add(LanguageText(item));
        }),
        F(jxLng_cPmxDiColor, FtColor).Unlisted(),
        F(jxLng_cPmxDiTextHeight, Ftfloat).Unlisted(),
        F(jxLng_cPmxDiTextHeightPoint, Ftfloat).Unlisted(),
        F(jxLng_cPmxDiSpacing, Ftfloat).Unlisted(),
        F(jxLng_cPmxDiAutosize, FtBoolean).Unlisted(),
        F(jxLng_cPmxDiTextAddSpace, FtBoolean).Unlisted(),
        F(jxLng_cPmxDiFixedTextHight, FtBoolean).Unlisted(),
    });
    return table;
}

// The standard field is the symbology, not the encoded text.
QString TPmxDIBarcode::GetStandardFieldName() { return LanguageText(jxLng_cPmxDiBarcode); }

// ------------------------------------------------------------ QR-code fields

const TPmxFieldTable &TPmxDIQrCode::Fields() {
    using F = TPmxField<TPmxDIQrCode>;
    using Q = TPmxDIQrCode;
    // The line list and the plain text are two views of the same FStrings, so writing either one
    // replaces what the other returns.
    static const TPmxFieldTable table(&TPmxDrawItem::Fields(), {
        F(jxLng_cPmxDiTextLines, FtStrings)
            .Lines(
                [](Q &i, TStringList &v) {
                    v.Clear();
                    v.AddStrings(i.FStrings);
                },
                [](Q &i, const TStringList &v) {
                    i.FStrings.Clear();
                    i.FStrings.AddStrings(v);
                }),
        F("Fehlerkorrektur", FtInteger)
            .Integer([](Q &i) { return i.ECLevelNr(); }, [](Q &i, int v) { i.SetECLevelNr(v); }),
        // the lines as one text: read and written, not a field of the list
        F(jxLng_cPmxDiText, FtNone)
            .Unlisted()
            .String([](Q &i) { return i.Text(); }, [](Q &i, const QString &v) { i.SetText(v); }),
    });
    return table;
}

// RegisterClass also enters the ancestors of both classes, and calling this again changes nothing.
void RegisterPmxBarcodeClasses() { RegisterClasses<TPmxDIBarcode, TPmxDIQrCode>(); }
