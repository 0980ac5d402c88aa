#include "Pmx/barcodeitem.h"

#include "Pmx/classregistry.h"
#include "Pmx/filer.h"
#include "Pmx/pmxprocs.h"
#include "foundation/cp1252.h"
#include "foundation/exceptions.h"

#include <QFontDatabase>

#include <cmath>
#include <exception>

namespace {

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
    Height().SetSimpleValue(0.5);
    FBarcodeTyp = TPmxBarcodeSymbology::btCode128A;
}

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

void TPmxDIBarcode::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    Writer.WriteInteger(qint32(kRecordVersion));
    Writer.WriteString(Gettext());
    Writer.WriteInteger(qint32(FTextAngel));
    Writer.WriteInteger(qint32(BarcodeTypToCode(FBarcodeTyp)));
}

void TPmxDIBarcode::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    Reader.ReadInteger();  // version: every version has the same tail
    Settext(Reader.ReadString());
    SetTextAngel(Reader.ReadInteger());
    FBarcodeTyp = BarcodeTypFromCode(Reader.ReadInteger());
}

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
    aCanvas.Pen = oldPen;
}

void TPmxDIBarcode::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType) {
    if (Gettext().isEmpty()) return;
    const bool vertical = FTextAngel == 90 || FTextAngel == 270;
    const int y0 = CmToPixelY(aCanvas, Top().SimpleValue() - OffsetY, scale);
    const int x0 = CmToPixelX(aCanvas, Left().SimpleValue() - offsetX, scale);
    const int h = CmToPixelY(aCanvas, Height().SimpleValue(), scale);
    const int w = CmToPixelX(aCanvas, Width().SimpleValue(), scale);
    const int available = vertical ? h : w;
    try {
        FBarcodeComponent.SetText(StringToCp1252(Gettext()));
        FBarcodeComponent.SetSymbology(FBarcodeTyp);
        int m = 1;
        for (;; ++m) {
            FBarcodeComponent.Modul = m;
            if (FBarcodeComponent.Width() > available || m >= kMaxModulTried) break;
        }
        FBarcodeComponent.Modul = m - 1;
        FBarcodeComponent.Angle = (vertical || FTextAngel == 180) ? FTextAngel : 0;
        FBarcodeComponent.Top = y0;
        FBarcodeComponent.Left = x0;
        FBarcodeComponent.Height = vertical ? w : h;
        if (FBarcodeComponent.Modul >= 1) FBarcodeComponent.DrawBarcode(aCanvas);
    } catch (const std::exception &) {
        DrawStripePattern(aCanvas, x0, y0, w, h);
    }
}

// ------------------------------------------------------------ TPmxDIQrCode

TPmxDIQrCode::TPmxDIQrCode() {
    FStrings.Add(QStringLiteral("QR-Code"));
    fECLevel = TPmxQrEcLevel::qrHigh;
}

void TPmxDIQrCode::SetECLevelNr(int value) {
    fECLevel = static_cast<TPmxQrEcLevel>(qBound(0, value, 3));
}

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
    Writer.WriteListBegin();
    for (int i = 0; i < FStrings.Count(); ++i) Writer.WriteString(FStrings[i]);
    Writer.WriteListEnd();
    Writer.WriteInteger(qint32(ECLevelNr()));
}

void TPmxDIQrCode::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    Reader.ReadInteger();  // version: every version has the same tail
    FStrings.Clear();
    Reader.ReadListBegin();
    while (!Reader.EndOfList()) FStrings.Add(Reader.ReadString());
    Reader.ReadListEnd();
    SetECLevelNr(Reader.ReadInteger());
}

void TPmxDIQrCode::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) {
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
    const int drawWidth = symbolWidth * ((R - L) / symbolWidth);
    const int drawHeight = symbolHeight * ((B - T) / symbolHeight);
    fQrEncoder.Draw(aCanvas, TRect(L, T, L + drawWidth, T + drawHeight));
}

// ------------------------------------------------------------ barcode fields

namespace {
const QString kFehlerkorrektur = QStringLiteral("Fehlerkorrektur");

bool IsOneOfFieldNames(const QString &aFieldName, std::initializer_list<TjxLanguageItems_Pmx> aItems) {
    for (TjxLanguageItems_Pmx item : aItems)
        if (TPmxDrawItem::IsFieldName(aFieldName, item)) return true;
    return false;
}
}  // namespace

void TPmxDIBarcode::GetFieldNames(TStringList &aFieldnames) {
    TPmxDrawItem::GetFieldNames(aFieldnames);
    aFieldnames.Add(LanguageText(jxLng_cPmxDiText));
    aFieldnames.Add(LanguageText(jxLng_cPmxDiAngel));
    aFieldnames.Add(LanguageText(jxLng_cPmxDiBarcode));
}

TPmxFieldtype TPmxDIBarcode::GetFieldNameType(const QString &aFieldName) {
    if (IsOneOfFieldNames(aFieldName, {jxLng_cPmxDiText, jxLng_cPmxDiBarcode, jxLng_cPmxDiFontName,
                                       jxLng_cPmxDiFontStyle, jxLng_cPmxDiAlignment}))
        return FtString;
    if (IsFieldName(aFieldName, jxLng_cPmxDiAngel)) return FtInteger;
    // Names of the text item that the barcode answers for without having them.
    if (IsFieldName(aFieldName, jxLng_cPmxDiColor)) return FtColor;
    if (IsOneOfFieldNames(aFieldName, {jxLng_cPmxDiTextHeight, jxLng_cPmxDiTextHeightPoint, jxLng_cPmxDiSpacing}))
        return Ftfloat;
    if (IsOneOfFieldNames(aFieldName, {jxLng_cPmxDiAutosize, jxLng_cPmxDiTextAddSpace, jxLng_cPmxDiFixedTextHight}))
        return FtBoolean;
    return TPmxDrawItem::GetFieldNameType(aFieldName);
}

QString TPmxDIBarcode::GetStringField(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiText)) return Gettext();
    if (IsFieldName(aFieldName, jxLng_cPmxDiBarcode)) return BarcodeTypText();
    return TPmxDrawItem::GetStringField(aFieldName);
}

void TPmxDIBarcode::SetStringField(const QString &aFieldName, const QString &Value) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiText))
        Settext(Value);
    else if (IsFieldName(aFieldName, jxLng_cPmxDiBarcode))
        SetBarcodeTypFromText(Value);
    else
        TPmxDrawItem::SetStringField(aFieldName, Value);
}

int TPmxDIBarcode::GetIntegerField(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiAngel)) return TextAngel();
    return TPmxDrawItem::GetIntegerField(aFieldName);
}

void TPmxDIBarcode::SetIntegerField(const QString &aFieldName, int Value) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiAngel))
        SetTextAngel(Value);
    else
        TPmxDrawItem::SetIntegerField(aFieldName, Value);
}

int TPmxDIBarcode::HasStringFieldVorgaben(const QString &aFieldName) {
    if (IsOneOfFieldNames(aFieldName,
                          {jxLng_cPmxDiBarcode, jxLng_cPmxDiFontName, jxLng_cPmxDiFontStyle, jxLng_cPmxDiAlignment}))
        return 2;
    return TPmxDrawItem::HasStringFieldVorgaben(aFieldName);
}

void TPmxDIBarcode::GetStringFieldVorgaben(const QString &aFieldName, TStringList &aVorgaben) {
    TPmxDrawItem::GetStringFieldVorgaben(aFieldName, aVorgaben);
    aVorgaben.BeginUpdate();
    if (IsFieldName(aFieldName, jxLng_cPmxDiBarcode)) {
        aVorgaben.AddStrings(BarcodeTypTexts());
    } else if (IsFieldName(aFieldName, jxLng_cPmxDiFontName)) {
        aVorgaben.Clear();
        aVorgaben.AddStrings(QFontDatabase::families());
    } else if (IsFieldName(aFieldName, jxLng_cPmxDiFontStyle)) {
        aVorgaben.Add(QString());
        for (TjxLanguageItems_Pmx item :
             {jxLng_cPmxDiFontStyleBold, jxLng_cPmxDiFontStyleKursiv, jxLng_cPmxDiFontStyleBoldKursiv,
              jxLng_cPmxDiFontStyleUnderline, jxLng_cPmxDiFontStyleBoldUnderline, jxLng_cPmxDiFontStyleKursivUnderline})
            aVorgaben.Add(LanguageText(item));
    } else if (IsFieldName(aFieldName, jxLng_cPmxDiAlignment)) {
        for (TjxLanguageItems_Pmx item : {jxLng_cPmxDiLeft, jxLng_cPmxDiRight, jxLng_cPmxDiCenter})
            aVorgaben.Add(LanguageText(item));
    }
    aVorgaben.EndUpdate();
}

QString TPmxDIBarcode::GetStandardFieldName() { return LanguageText(jxLng_cPmxDiBarcode); }

// ------------------------------------------------------------ QR-code fields

void TPmxDIQrCode::GetFieldNames(TStringList &aFieldnames) {
    TPmxDrawItem::GetFieldNames(aFieldnames);
    aFieldnames.Add(LanguageText(jxLng_cPmxDiTextLines));
    aFieldnames.Add(kFehlerkorrektur);
}

TPmxFieldtype TPmxDIQrCode::GetFieldNameType(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiTextLines)) return FtStrings;
    if (aFieldName.compare(kFehlerkorrektur, Qt::CaseInsensitive) == 0) return FtInteger;
    return TPmxDrawItem::GetFieldNameType(aFieldName);
}

QString TPmxDIQrCode::GetStringField(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiText)) return Text();
    return TPmxDrawItem::GetStringField(aFieldName);
}

void TPmxDIQrCode::SetStringField(const QString &aFieldName, const QString &Value) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiText))
        SetText(Value);
    else
        TPmxDrawItem::SetStringField(aFieldName, Value);
}

int TPmxDIQrCode::GetIntegerField(const QString &aFieldName) {
    if (aFieldName.compare(kFehlerkorrektur, Qt::CaseInsensitive) == 0) return ECLevelNr();
    return TPmxDrawItem::GetIntegerField(aFieldName);
}

void TPmxDIQrCode::SetIntegerField(const QString &aFieldName, int Value) {
    if (aFieldName.compare(kFehlerkorrektur, Qt::CaseInsensitive) == 0)
        SetECLevelNr(Value);
    else
        TPmxDrawItem::SetIntegerField(aFieldName, Value);
}

void TPmxDIQrCode::GetStringLinesField(const QString &aFieldName, TStringList &Value) {
    if (!IsFieldName(aFieldName, jxLng_cPmxDiTextLines)) return TPmxDrawItem::GetStringLinesField(aFieldName, Value);
    Value.Clear();
    Value.AddStrings(FStrings);
}

void TPmxDIQrCode::SetStringLinesField(const QString &aFieldName, const TStringList &Value) {
    if (!IsFieldName(aFieldName, jxLng_cPmxDiTextLines)) return TPmxDrawItem::SetStringLinesField(aFieldName, Value);
    FStrings.Clear();
    FStrings.AddStrings(Value);
}

void RegisterPmxBarcodeClasses() { RegisterClasses<TPmxDIBarcode, TPmxDIQrCode>(); }
