/*
 * Implements the document colours and the list that holds them. A colour stores just C, M, Y and
 * K: a TColor coming in is converted to these four, and RGB readings are computed back from them,
 * so a colour may come out slightly different from the one set. The list finds colours by name or
 * by RGB value. A rename goes through the colour itself, which tells the draw items of its
 * document before it stores the new name.
 */
#include "designer/colors.h"

#include "designer/baseobject.h"

#include "Pmx/drawitem.h"
#include "Pmx/filer.h"
#include "Pmx/pmxprocs.h"
#include "foundation/convert.h"

namespace {

void ColorToCMYK(TColor aColor, int &c, int &m, int &y, int &k) {
    RGBToCMYK(ColorRed(aColor), ColorGreen(aColor), ColorBlue(aColor), c, m, y, k);
}

} // namespace

// ------------------------------------------------------------ the colour

void TVsk6DesignerFarbe::SetFarbname(const QString &Value) {
    // The items get the change while fFarbname still holds the old name, which they need to
    // recognise the colour. An empty old name, as in a colour just made by AddFarbe, sends
    // nothing.
    if (!fFarbname.isEmpty() && RootObject()) {
        TPmxDrawItemSimpleList items;
        RootObject()->GetAllDrawItems(items);
        for (TPmxDrawItem *item : items) item->ChangeColorName(fFarbname, Value);
    }
    fFarbname = Value;
}

TColor TVsk6DesignerFarbe::Color() const {
    int r = 0, g = 0, b = 0;
    CMYKToRGB(fC, fM, fY, fK, r, g, b);
    return RGBToColor(static_cast<quint8>(r), static_cast<quint8>(g), static_cast<quint8>(b));
}

void TVsk6DesignerFarbe::SetColor(TColor Value) { ColorToCMYK(Value, fC, fM, fY, fK); }

// The cast keeps the low eight bits, so the value has to lie in 0 to 255; 256 would arrive as 0.
// All four CMYK values are computed anew, so the other two components can shift by rounding.
void TVsk6DesignerFarbe::SetR(int Value) { SetColor(RGBToColor(static_cast<quint8>(Value), G(), B())); }
void TVsk6DesignerFarbe::SetG(int Value) { SetColor(RGBToColor(R(), static_cast<quint8>(Value), B())); }
void TVsk6DesignerFarbe::SetB(int Value) { SetColor(RGBToColor(R(), G(), static_cast<quint8>(Value))); }

QString TVsk6DesignerFarbe::FarbWerteString() const {
    const TColor color = Color();
    return QStringLiteral("R:%1 G:%2 B:%3   C:%4 M:%5 Y:%6 K:%7")
        .arg(ColorRed(color))
        .arg(ColorGreen(color))
        .arg(ColorBlue(color))
        .arg(fC)
        .arg(fM)
        .arg(fY)
        .arg(fK);
}

// The second test compares in CMYK and catches a colour that converts to the stored values
// although the way back to RGB gives another TColor.
bool TVsk6DesignerFarbe::IsThisColor(TColor aColor) const {
    if (aColor == Color()) return true;
    int c = 0, m = 0, y = 0, k = 0;
    ColorToCMYK(aColor, c, m, y, k);
    return c == fC && m == fM && y == fY && k == fK;
}

// The reads must keep the order of the writes in WriteData. The first integer is the record
// version, read only to move past it. The name goes straight into the field, as SetFarbname could
// send a rename to the items.
void TVsk6DesignerFarbe::ReadData(TReader &Reader) {
    TCustomVsk6DesiObject::ReadData(Reader);
    Reader.ReadInteger();
    fM = Reader.ReadInteger();
    fC = Reader.ReadInteger();
    fK = Reader.ReadInteger();
    fY = Reader.ReadInteger();
    fFarbname = Reader.ReadString();
}

void TVsk6DesignerFarbe::WriteData(TWriter &Writer) {
    TCustomVsk6DesiObject::WriteData(Writer);
    Writer.WriteInteger(static_cast<qint32>(kRecordVersion));
    Writer.WriteInteger(static_cast<qint32>(fM));
    Writer.WriteInteger(static_cast<qint32>(fC));
    Writer.WriteInteger(static_cast<qint32>(fK));
    Writer.WriteInteger(static_cast<qint32>(fY));
    Writer.WriteString(fFarbname);
}

// ------------------------------------------------------------ the list

TVsk6DesignerFarbe *TVsk6DesignerFarbenliste::FarbeFromIndex(int aIndex) const {
    // The cast is unchecked and relies on the list holding nothing but TVsk6DesignerFarbe objects,
    // the class ItemClass names.
    return static_cast<TVsk6DesignerFarbe *>(Item(aIndex));
}

QString TVsk6DesignerFarbenliste::GetFarbname(int aIndex) const {
    const TVsk6DesignerFarbe *farbe = FarbeFromIndex(aIndex);
    return farbe ? farbe->Farbname() : QString();
}

void TVsk6DesignerFarbenliste::SetFarbname(int aIndex, const QString &Value) {
    if (TVsk6DesignerFarbe *farbe = FarbeFromIndex(aIndex)) farbe->SetFarbname(Value);
}

TColor TVsk6DesignerFarbenliste::getColor(int aIndex) const {
    const TVsk6DesignerFarbe *farbe = FarbeFromIndex(aIndex);
    return farbe ? farbe->Color() : clWhite;
}

void TVsk6DesignerFarbenliste::SetColor(int aIndex, TColor Value) {
    if (TVsk6DesignerFarbe *farbe = FarbeFromIndex(aIndex)) farbe->SetColor(Value);
}

TVsk6DesignerFarbe *TVsk6DesignerFarbenliste::AddFarbe(const QString &aFarbname) {
    // The list takes ownership and the caller gets a plain pointer into it.
    auto *farbe = static_cast<TVsk6DesignerFarbe *>(AddItem(std::make_unique<TVsk6DesignerFarbe>()));
    farbe->SetFarbname(aFarbname);
    return farbe;
}

TVsk6DesignerFarbe *TVsk6DesignerFarbenliste::FarbeEinfuegen(const QString &aFarbname) { return AddFarbe(aFarbname); }

TVsk6DesignerFarbe *TVsk6DesignerFarbenliste::FarbeEinfuegen(const TVsk6DesignerFarbe &aFarbe) {
    TVsk6DesignerFarbe *farbe = AddFarbe(aFarbe.Farbname());
    farbe->SetM(aFarbe.M());
    farbe->SetC(aFarbe.C());
    farbe->SetK(aFarbe.K());
    farbe->SetY(aFarbe.Y());
    return farbe;
}

int TVsk6DesignerFarbenliste::IndexFromFarbname(const QString &aFarbname) const {
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(FarbeFromIndex(i)->Farbname(), aFarbname)) return i;
    return -1;
}

TColor TVsk6DesignerFarbenliste::ColorFromFarbname(const QString &aFarbname) const {
    const int index = IndexFromFarbname(aFarbname);
    return index >= 0 ? getColor(index) : clBlack;
}

// Compares without the CMYK detour of IndexFromColor, so a colour changed by rounding may be found
// there and not here.
QString TVsk6DesignerFarbenliste::FarbnameFromColor(TColor aColor) const {
    for (int i = 0; i < Count(); ++i)
        if (FarbeFromIndex(i)->Color() == aColor) return GetFarbname(i);
    return QString();
}

int TVsk6DesignerFarbenliste::IndexFromColor(TColor aColor) const {
    // The probe sends aColor through the same conversion a stored colour has gone through, so both
    // sides carry the same rounding.
    TVsk6DesignerFarbe probe;
    probe.SetColor(aColor);
    const TColor converted = probe.Color();
    for (int i = 0; i < Count(); ++i)
        if (FarbeFromIndex(i)->Color() == converted) return i;
    return -1;
}

TVsk6DesignerFarbe *TVsk6DesignerFarbenliste::AddNewColor(TColor aColor, bool aExceptBlackWhite) {
    if (aExceptBlackWhite && (aColor == clBlack || aColor == clWhite)) return nullptr;
    if (IndexFromColor(aColor) >= 0) return nullptr;
    TVsk6DesignerFarbe *farbe = AddFarbe(QString());
    farbe->SetColor(aColor);
    // The name spells out the stored values, so it can be built only after SetColor.
    farbe->SetFarbname(farbe->FarbWerteString());
    return farbe;
}

void TVsk6DesignerFarbenliste::AlleFarbnamenToStrings(TStrings &aStrings) const {
    aStrings.BeginUpdate();
    aStrings.Clear();
    for (int i = 0; i < Count(); ++i) aStrings.Add(GetFarbname(i));
    aStrings.EndUpdate();
}
