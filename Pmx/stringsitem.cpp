/*
 * Holds several lines of text and leaves layout, measuring and painting to a TPmxScaledStrings
 * object that it owns. FStrings is the source of the lines, and its OnChange handler passes
 * changes on. Font, height, spacing, alignment and text colour live in the scaled object, with the
 * properties forwarding to it; the item keeps the style code, colour name, auto size flag and
 * characters per line. Draw hands over the limits before it measures and paints, and with auto
 * size the item's extent is refreshed from the measured content.
 */
#include "Pmx/stringsitem.h"

#include "Pmx/container.h"
#include "Pmx/filer.h"
#include "Pmx/pmxprocs.h"
#include "Pmx/textfields.h"
#include "Pmx/textplacing.h"
#include "Pmx/textitem.h"
#include "foundation/convert.h"

#include <QScopeGuard>

TPmxDIStrings::TPmxDIStrings() : fScaledStrings(std::make_unique<TPmxScaledStrings>()) {
    fScaledStrings->BeginUpdate();
    SetName(QStringLiteral("TextZeilen"));
    // Connected before the first Add so that the default line reaches the scaled object. The
    // handler holds this, so the item must stay at its address while connected.
    FStrings.OnChange = [this] { fScaledStrings->SetLines(FStrings.Text()); };
    FStrings.Add(QStringLiteral("Zeile 1"));
    fScaledStrings->SetFontName(QStringLiteral("Arial"));
    fScaledStrings->SetAlignment(TAlignment::taLeftJustify);
    fScaledStrings->SetFontColor(clBlack);
    fScaledStrings->SetSpacing(1);
    fScaledStrings->SetStretch(1);
    fScaledStrings->EndUpdate();
    // Set after EndUpdate, as in ReadData, when font and lines are in place.
    SetTextHight(0.5);
}

// Cuts the handler first, so that no change during member destruction can reach a scaled object
// that is already gone.
TPmxDIStrings::~TPmxDIStrings() { FStrings.OnChange = nullptr; }

// ------------------------------------------------------------ properties

QString TPmxDIStrings::GetFontName() { return fScaledStrings->FontName(); }
void TPmxDIStrings::SetFontName(const QString &value) { fScaledStrings->SetFontName(value); }
double TPmxDIStrings::TextHight() const { return fScaledStrings->LineHeightCm(); }
void TPmxDIStrings::SetTextHight(double value) { fScaledStrings->SetLineHeightCm(value); }
double TPmxDIStrings::TextHightPT() const { return fScaledStrings->FontSize(); }
void TPmxDIStrings::SetTextHightPT(double value) { fScaledStrings->SetFontSize(value); }
double TPmxDIStrings::Spacing() const { return fScaledStrings->Spacing(); }
void TPmxDIStrings::SetSpacing(double value) { fScaledStrings->SetSpacing(value); }
double TPmxDIStrings::LineSpacing() const { return fScaledStrings->LineSpacing(); }
void TPmxDIStrings::SetLineSpacing(double value) { fScaledStrings->SetLineSpacing(value); }
double TPmxDIStrings::Stretch() const { return fScaledStrings->Stretch(); }
void TPmxDIStrings::SetStretch(double value) { fScaledStrings->SetStretch(value); }
TAlignment TPmxDIStrings::Alignment() const { return fScaledStrings->Alignment(); }
void TPmxDIStrings::SetAlignment(TAlignment value) { fScaledStrings->SetAlignment(value); }

void TPmxDIStrings::SetFontStyle(int value) {
    // WriteData stores this raw code; the scaled object gets the decoded styles.
    FFontStyle = value;
    fScaledStrings->SetFontStyle(TPmxDIText::FontStylesFromCode(value));
}

TColor TPmxDIStrings::Color() {
    // Reading has a side effect: a named colour is fetched and written into the scaled object,
    // replacing what SetColor stored. Without a name or a container the last stored colour counts.
    if (!FcolorName.isEmpty() && ParentContainer())
        fScaledStrings->SetFontColor(ParentContainer()->ColorRGBFromFarbname(FcolorName));
    return fScaledStrings->FontColor();
}

void TPmxDIStrings::SetColor(TColor value) { fScaledStrings->SetFontColor(value); }

// ------------------------------------------------------------ fields by name

const TPmxFieldTable &TPmxDIStrings::Fields() {
    using F = TPmxField<TPmxDIStrings>;
    using S = TPmxDIStrings;
    using Shared = TPmxTextFields<TPmxDIStrings>;
    static const TPmxFieldTable table(&TPmxDrawItem::Fields(), {
        F(jxLng_cPmxDiColor, FtColor).Color([](S &i) { return i.Color(); }, [](S &i, TColor v) { i.SetColor(v); }),
        Shared::Colorname(),
        Shared::TextHeight(),
        Shared::TextHeightPoint(),
        Shared::Spacing(),
        F(jxLng_cPmxDiLineSpacing, Ftfloat)
            .Float([](S &i) { return i.LineSpacing(); }, [](S &i, double v) { i.SetLineSpacing(v); }),
        Shared::Stretch(),
        // read and written through GetStringLinesField, whatever the name
        F(jxLng_cPmxDiTextLines, FtStrings),
        // multi-line texts have no angle
        F(jxLng_cPmxDiAngel, FtInteger).Integer([](S &) { return 0; }),
        Shared::FontName(false),
        Shared::FontStyle(),
        Shared::AutoSize(),
        Shared::Alignment(),
        F(jxLng_cPmxDiMaxZeichenProZeile, FtInteger)
            .Integer([](S &i) { return i.fMaxZeichenProZeile; }, [](S &i, int v) { i.fMaxZeichenProZeile = v; }),
    });
    return table;
}

void TPmxDIStrings::GetStringLinesField(const QString &aFieldName, TStringList &Value) {
    TPmxDrawItem::GetStringLinesField(aFieldName, Value);
    Value.Assign(FStrings);
}

void TPmxDIStrings::SetStringLinesField(const QString &aFieldName, const TStringList &Value) {
    TPmxDrawItem::SetStringLinesField(aFieldName, Value);
    // The update block lets the handler run once with the new lines, not also with the emptied
    // list. Value must not be FStrings itself, which is cleared before the copy.
    FStrings.BeginUpdate();
    FStrings.Clear();
    FStrings.AddStrings(Value);
    FStrings.EndUpdate();
}

void TPmxDIStrings::ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) {
    if (SameTextAscii(FcolorName, aOldColorName)) FcolorName = aNewColorName;
}

void TPmxDIStrings::ClearContent() {
    TPmxDrawItem::ClearContent();
    FStrings.Clear();
}

void TPmxDIStrings::DoScaleBy(double relPointX, double RelPointy, double Value) {
    TPmxDrawItem::DoScaleBy(relPointX, RelPointy, Value);
    // Spacing and LineSpacing are not multiplied; a height of 0.5 cm scaled by 2 becomes 1 cm.
    SetTextHight(TextHight() * Value);
}

// ------------------------------------------------------------ record

void TPmxDIStrings::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    Writer.WriteInteger(qint32(kTailVersion));
    Writer.WriteListBegin();
    for (int i = 0; i < FStrings.Count(); ++i) Writer.WriteString(FStrings[i]);
    Writer.WriteListEnd();
    // Holds the place of the angle, which ReadData reads and drops; leaving it out would shift
    // everything after it.
    Writer.WriteInteger(qint32(0));
    Writer.WriteString(GetFontName());
    Writer.WriteInteger(qint32(FFontStyle));
    Writer.WriteBoolean(FAutoSize);
    Writer.WriteInteger(qint32(Alignment()));
    // Color() resolves the name first, so the record holds the colour in force now beside the
    // name.
    Writer.WriteInteger(Color());
    Writer.WriteFloat(TextHight());
    Writer.WriteFloat(Spacing());
    Writer.WriteString(FcolorName);
    Writer.WriteInteger(qint32(fMaxZeichenProZeile));
    Writer.WriteFloat(LineSpacing());
}

void TPmxDIStrings::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    double height = 0;
    {
        fScaledStrings->BeginUpdate();
        const auto close = qScopeGuard([this] { fScaledStrings->EndUpdate(); });
        const int v = Reader.ReadInteger();
        FStrings.BeginUpdate();
        // The guards run in reverse order: the lines are released first and reach the scaled
        // object while its own update is still open. Both also run when a read throws, so no
        // update stays open.
        const auto closeLines = qScopeGuard([this] { FStrings.EndUpdate(); });
        FStrings.Clear();
        Reader.ReadListBegin();
        while (!Reader.EndOfList()) FStrings.Add(Reader.ReadString());
        Reader.ReadListEnd();
        Reader.ReadInteger(); // the angle, always 0
        SetFontName(Reader.ReadString());
        SetFontStyle(Reader.ReadInteger());
        FAutoSize = Reader.ReadBoolean();
        const int alignment = Reader.ReadInteger();
        // 1 is right and 2 is centred; 0 and unknown codes give left.
        SetAlignment(alignment == 1   ? TAlignment::taRightJustify
                     : alignment == 2 ? TAlignment::taCenter
                                      : TAlignment::taLeftJustify);
        SetColor(Reader.ReadInteger());
        height = Reader.ReadFloat();
        // Older records end earlier: version 3 has Spacing and the colour name but not the two
        // values after them, which keep their present values.
        if (v >= 2) SetSpacing(Reader.ReadFloat());
        if (v >= 3) FcolorName = Reader.ReadString();
        if (v >= 4) fMaxZeichenProZeile = Reader.ReadInteger();
        if (v >= 5) SetLineSpacing(Reader.ReadFloat());
    }
    SetTextHight(height);
}

// ------------------------------------------------------------ drawing and size

void TPmxDIStrings::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) {
    TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    TPmxScaledStrings &strings = *fScaledStrings;
    // With auto size no limits are taken from the item, because its size follows the text.
    if (!FAutoSize) {
        strings.SetMaxWidthCm(Width().SimpleValue());
        strings.SetMaxHeightCm(Height().SimpleValue());
    }
    strings.SetMaxCharPerLine(fMaxZeichenProZeile);
    if (strings.Lines().isEmpty()) {
        RefreshWidth();
        return;
    }
    const int w = CmToPixelX(aCanvas, strings.WidthCm(), scale);
    const int x = AlignedTextX(*this, aCanvas, strings.Alignment(), offsetX, scale, w);
    // Must be read before SetFontColor below: Color() returns the scaled object's font colour and
    // would then give the plate colour for an item without a colour name.
    const TColor c = Color();
    strings.SetFontColor(TextPaintColor(c, PmxDrawType));
    if (!(PmxDrawType == PmxDtOnlyColor && c == clBlack))
        strings.Paint(aCanvas, x, CmToPixelY(aCanvas, Top().SimpleValue() - OffsetY, scale), scale);
    // Puts the item's own colour back; otherwise a later Color() or WriteData could pick up the
    // plate colour.
    if (strings.FontColor() != c) strings.SetFontColor(c);
}

void TPmxDIStrings::RefreshWidthFromContent(TCanvas &aCanvas) {
    TPmxDrawItem::RefreshWidthFromContent(aCanvas);
    if (FAutoSize) FitWidthToContent(*this, Alignment(), fScaledStrings->WidthCm());
}

bool TPmxDIStrings::WidthFollowsContent() { return FAutoSize && WidthCanFitContent(*this); }

bool TPmxDIStrings::ExtentFollowsContent(bool aHorizontal) {
    return aHorizontal ? WidthFollowsContent() : FAutoSize && HeightCanFitContent(*this);
}

TPmxPositionAnchorSideEnum TPmxDIStrings::SideKeptByContentWidth() { return SideKeptByAlignment(Alignment()); }

void TPmxDIStrings::RefreshHeighFromContent(TCanvas &aCanvas) {
    TPmxDrawItem::RefreshHeighFromContent(aCanvas);
    if (!FAutoSize || !HeightCanFitContent(*this)) return;
    const double height = fScaledStrings->HeightCm();
    Height().SetSimpleValue(height);
    // The limit lies 1 cm above the measured height, so a text of 2 cm gets 3 cm and is not held
    // to the exact height it was measured at.
    fScaledStrings->SetMaxHeightCm(height + 1);
}
