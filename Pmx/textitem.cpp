/*
 * Turns a stored text into the string a drawing shows and keeps a scaled layout in step with it.
 * DisplayText derives that string in a fixed order: formula, surcharge, hiding of decimals, hiding
 * of zeros or by a reference item, then prefix, suffix and padding space. The setters that feed
 * this chain end in UpdateCaption, which hands the result to fScaledText; font, size, angle,
 * spacing and colour live in that layout, not in the item. Draw and the size methods compute the
 * string anew, because it can also depend on another item. The record methods write and read the
 * same values in one order, with a version number deciding which of them a record holds.
 */
#include "Pmx/textitem.h"

#include "Pmx/container.h"
#include "Pmx/filer.h"
#include "Pmx/pmxprocs.h"
#include "Pmx/textfields.h"
#include "Pmx/textplacing.h"
#include "foundation/convert.h"
#include "foundation/stringlist.h"

#include <QScopeGuard>

#include <cmath>

namespace {
// Indexed by style code minus one, so the order must follow the bits 1 bold, 2 italic, 4
// underline: code 5 is bold and underline and takes index 4.
constexpr TjxLanguageItems_Pmx kStyleTexts[] = {
    jxLng_cPmxDiFontStyleBold,          jxLng_cPmxDiFontStyleKursiv,         jxLng_cPmxDiFontStyleBoldKursiv,
    jxLng_cPmxDiFontStyleUnderline,     jxLng_cPmxDiFontStyleBoldUnderline,  jxLng_cPmxDiFontStyleKursivUnderline,
    jxLng_cPmxDiFontStyleBoldKursivUnderline,
};

// The alignment as stored: 0 left, 1 right, 2 centre; other codes read as left.
TAlignment AlignmentFromCode(int aCode) {
    return aCode == 1 ? TAlignment::taRightJustify : aCode == 2 ? TAlignment::taCenter : TAlignment::taLeftJustify;
}
} // namespace

// ------------------------------------------------------------ lifecycle

// Reading sets font, size, angle, spacing and text and lays the text out
// once: a text made to be read does not lay out its default caption first.
TPmxDIText::TPmxDIText(TCreateToRead) : fScaledText(std::make_unique<TPmxScaledText>()) {
    // The text goes straight into the field and not through Settext, so the layout gets no caption
    // until ReadData or the default constructor sets one.
    SetName(QStringLiteral("Text"));
    FText = QStringLiteral("Text");
    Height().SetSimpleValue(0.5);
}

// Builds on the constructor for reading and then gives the layout its defaults inside one update
// bracket. The line height of 0.5 cm matches the item height set there.
TPmxDIText::TPmxDIText() : TPmxDIText(TCreateToRead{}) {
    fScaledText->BeginUpdate();
    fScaledText->SetFontColor(clBlack);
    fScaledText->SetFontName(QStringLiteral("Arial"));
    fScaledText->SetHeightCm(0.5);
    fScaledText->SetAngel(0);
    fScaledText->SetSpacing(1);
    fScaledText->SetStretch(1);
    fScaledText->SetCaption(DisplayText());
    fScaledText->EndUpdate();
}

TPmxDIText::~TPmxDIText() = default;

// ------------------------------------------------------------ properties

QString TPmxDIText::Gettext() { return FText; }

void TPmxDIText::Settext(const QString &value) {
    // An unchanged text leaves the caption alone, so code that changes other inputs of DisplayText
    // has to call UpdateCaption itself.
    if (value == FText) return;
    FText = value;
    UpdateCaption();
}

void TPmxDIText::SetShownInPlace(const std::optional<QString> &aText) {
    // No value and an empty string are different states here, so going from one to the other still
    // updates the caption.
    if (aText == fShownInPlace) return;
    fShownInPlace = aText;
    UpdateCaption();
}

QString TPmxDIText::GetFontName() { return fScaledText->FontName(); }

void TPmxDIText::SetFontName(const QString &value) {
    if (SameTextAscii(value, fScaledText->FontName())) return;
    // The size is taken before the font changes and set again afterwards, so the point size
    // survives the change and the height in cm is worked out for the new font.
    const double points = TextHightPT();
    fScaledText->SetFontName(value);
    SetTextHightPT(points);
}

double TPmxDIText::TextHight() const { return fScaledText->HeightCm(); }
void TPmxDIText::SetTextHight(double value) { fScaledText->SetHeightCm(value); }
double TPmxDIText::TextHightPT() const { return fScaledText->FontSize(); }
void TPmxDIText::SetTextHightPT(double value) { fScaledText->SetFontSize(value); }
double TPmxDIText::Spacing() const { return fScaledText->Spacing(); }
void TPmxDIText::SetSpacing(double value) { fScaledText->SetSpacing(value); }
double TPmxDIText::Stretch() const { return fScaledText->Stretch(); }
void TPmxDIText::SetStretch(double value) { fScaledText->SetStretch(value); }

void TPmxDIText::SetFontStyle(int value) {
    // The raw code is kept for the record even when it lies outside 0..7; the layout then gets an
    // empty style set.
    FFontStyle = value;
    fScaledText->SetFontStyle(FontStylesFromCode(value));
}

// Halves go to the even neighbour, so 2.5 reads as 2 and 3.5 as 4. The record stores this whole
// number, so a fraction of a degree does not survive saving.
int TPmxDIText::TextAngel() const { return int(RoundHalfEven(fScaledText->Angel())); }

void TPmxDIText::SetTextAngel(int value) { fScaledText->SetAngel(value); }

TColor TPmxDIText::Color() {
    // Reading has a side effect: a named colour is looked up in the container and stored in the
    // layout. Without a name or a container the colour last set stays in force.
    if (!FcolorName.isEmpty() && ParentContainer())
        fScaledText->SetFontColor(ParentContainer()->ColorRGBFromFarbname(FcolorName));
    return fScaledText->FontColor();
}

void TPmxDIText::SetColor(TColor value) { fScaledText->SetFontColor(value); }

void TPmxDIText::SetTextAddSpace(bool value) {
    FTextAddSpace = value;
    UpdateCaption();
}

void TPmxDIText::SetNullAusblenden(bool value) {
    fNullAusblenden = value;
    UpdateCaption();
}

void TPmxDIText::SetNachkommastellenAusblenden(int value) {
    fNachkommastellenAusblenden = value;
    UpdateCaption();
}

void TPmxDIText::SetZahlAufschlag(double value) {
    fZahlAufschlag = value;
    UpdateCaption();
}

void TPmxDIText::SetPraefix(const QString &value) {
    fPraefix = value;
    UpdateCaption();
}

void TPmxDIText::SetSuffix(const QString &value) {
    fSuffix = value;
    UpdateCaption();
}

void TPmxDIText::SetFormel(const QString &value) {
    fFormel = value;
    UpdateCaption();
}

void TPmxDIText::UpdateCaption() { fScaledText->SetCaption(DisplayText()); }

// ------------------------------------------------------------ display text

bool TPmxDIText::IsNullText(const QString &aText) {
    // Percent signs, minus, plus and blanks are stripped in this order, so "-0,00 %" comes down to
    // "0,00" and counts as zero.
    QString s = TrimChar(aText, QLatin1Char('%'));
    s = TrimChar(s, QLatin1Char('-'));
    s = TrimChar(s, QLatin1Char('+'));
    s = TrimChar(s, QLatin1Char(' '));
    // A text with nothing left after stripping, such as "-" or an empty one, is not a zero.
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c != QLatin1Char(',') && c != QLatin1Char('.') && c != QLatin1Char('0')) return false;
    return true;
}

QString TPmxDIText::AddZahlAufschlag(const QString &aText, double aValue) {
    // An empty text stays empty and does not turn into the surcharge itself.
    if (aText.isEmpty()) return aText;
    int decimals = 0;
    int separators = 0;
    bool allZero = true;
    bool plus = false;
    bool comma = false;
    for (QChar c : aText) {
        const bool separator = c == QLatin1Char(',') || c == QLatin1Char('.');
        if (!separator && c != QLatin1Char('+') && c != QLatin1Char('-') && !IsDigitChar(c)) return aText;
        // Counted before the separator is registered, so the separator is not a decimal: "12,50"
        // gives 2. One foreign character anywhere returns the whole text unchanged.
        if (separators > 0) ++decimals;
        if (separator) ++separators;
        if (IsDigitChar(c) && c != QLatin1Char('0')) allZero = false;
        if (c == QLatin1Char('+')) plus = true;
        if (c == QLatin1Char(',')) comma = true;
    }
    const double value = StrToFloatDotOrComma(aText);
    // A value of zero is accepted only if the text has no digit other than 0; otherwise the zero
    // means that the text did not read as a number. "12,50" plus 1.5 becomes "14,00": the number
    // of decimals, a plus sign and the kind of separator are taken over from the text.
    if (separators <= 1 && (allZero || !TightZero(value))) {
        QString result = FloatToStrDecimals(decimals, plus, false, value + aValue);
        return comma ? PointToComma(result) : CommaToPoint(result);
    }
    // Two dots fail the number case above, so a text like "28.02.2023" arrives here. The surcharge
    // then counts days: 1 leads to the first of March 2023.
    if (aText.size() >= 6 && aText[2] == QLatin1Char('.') && aText[5] == QLatin1Char('.')) {
        // A text that reads as no date is left as it is.
        const TDateTime date = StrToDateFlexible(aText);
        if (TightZero(date)) return aText;
        return DateToStrOrEmpty(date + aValue);
    }
    return aText;
}

QString TPmxDIText::DisplayText() {
    QString s = ShownText();
    TPmxContainer *container = ParentContainer();
    // The first character of the formula is the operator and the rest its operand: "12,50" with
    // "*2" gives 25 with two decimals.
    if (!fFormel.isEmpty()) {
        // The decimals are counted in the shown text, not in the result, so "10" with "/4" is
        // written without decimals although the quotient is 2.5.
        const int decimals = int(GetNthToken(QString(s).replace(QLatin1Char('.'), QLatin1Char(',')),
                                             QStringLiteral(","), 2)
                                     .size());
        const double a = StrToFloatDotOrComma(s);
        const double b = StrToFloatDotOrComma(fFormel.mid(1));
        double result = 0;
        // Division by zero and an unknown operator both leave the result at 0.
        switch (fFormel[0].unicode()) {
        case u'*': result = a * b; break;
        case u'+': result = a + b; break;
        case u'-': result = a - b; break;
        case u'/': result = TightZero(b) ? 0.0 : a / b; break;
        default: break;
        }
        s = FloatToStrDecimals(decimals, false, false, result);
        if (container) s = container->UpdateKommaSeperator(s);
    }
    // Runs after the formula, so the surcharge is added to the calculated value.
    if (!TightZero(fZahlAufschlag)) s = AddZahlAufschlag(s, fZahlAufschlag);
    if (fNachkommastellenAusblenden > 0) {
        // The position counts from 1, so as an index it already points behind the separator. In
        // "12,00" it is 3: the characters from index 3 on are all zeros and the text is cut to two
        // characters, "12". "12,50" stays whole.
        const int separator = DecimalSeparatorPos(s);
        if (separator > 0) {
            bool zeros = true;
            for (qsizetype i = separator; i < s.size() && zeros; ++i) zeros = s[i] == QLatin1Char('0');
            if (zeros) s.truncate(separator - 1);
        }
    }
    // Tested on the calculated text, so a value that becomes zero through formula or surcharge is
    // hidden too.
    if (fNullAusblenden && IsNullText(s)) s.clear();
    // The reference is looked up by name on each call; a missing item, or one that is not a text
    // item, hides nothing.
    if (!AusblendenBezugsElement().isEmpty() && container) {
        if (auto *reference = jx_cast<TPmxDIText>(container->DrawItemByName(AusblendenBezugsElement())))
            if (reference->HidesReferencingItems()) s.clear();
    }
    // Prefix and suffix come after the zero tests, which would otherwise stumble over a unit, and
    // a hidden text does not leave them standing alone.
    if (!s.isEmpty() && !(fPraefix.isEmpty() && fSuffix.isEmpty())) s = fPraefix + s + fSuffix;
    if (!s.isEmpty() && FTextAddSpace) {
        // The blank goes to the end that is not aligned: behind a left-aligned text, before a
        // right-aligned one. Centred texts get none.
        if (FAlignment == TAlignment::taLeftJustify) s += QLatin1Char(' ');
        else if (FAlignment == TAlignment::taRightJustify) s.prepend(QLatin1Char(' '));
    }
    return s;
}

bool TPmxDIText::HidesReferencingItems() {
    // Judged by ShownText, before formula, surcharge and the item's own reference. Using
    // DisplayText here would let two texts that name each other call back and forth without end.
    const QString shown = ShownText();
    return shown.isEmpty() || (fNullAusblenden && IsNullText(shown));
}

double TPmxDIText::DisplayTextWidthCm() {
    const QString display = DisplayText();
    if (display.isEmpty()) return 0.0;
    // The caption is set first because the layout measures its own caption; measuring therefore
    // also brings the layout up to date. An empty text returns 0 above and leaves the old caption
    // in place.
    fScaledText->SetCaption(display);
    return fScaledText->WidthCm();
}

void TPmxDIText::FillEmptyString(const QString &aString) {
    // Looks at the stored text, so a text shown in place does not count as content. A stored zero
    // counts as empty when zeros are hidden.
    const QString stored = Gettext();
    if (stored.isEmpty() || (fNullAusblenden && IsNullText(stored))) Settext(aString);
}

void TPmxDIText::TextHightPTRoundToNearest(double aMaxAbweichung) {
    // A negative tolerance switches rounding off. With 0.05, a size of 11.97 becomes 12 while 11.9
    // stays.
    if (aMaxAbweichung < 0) return;
    const double points = TextHightPT();
    const double rounded = RoundHalfEven(points);
    if (std::fabs(points - rounded) < aMaxAbweichung) SetTextHightPT(rounded);
}

// ------------------------------------------------------------ styles and alignment

QString TPmxDIText::FontStyleText(int aCode) {
    if (aCode < 1 || aCode > 7) return QString();
    return LanguageText(kStyleTexts[aCode - 1]);
}

int TPmxDIText::FontStyleCodeFromText(const QString &aText) {
    // An empty text means the plain style 0, which has no name in the table; -1 marks an unknown
    // name, and the style field then leaves the item unchanged.
    if (aText.isEmpty()) return 0;
    for (int code = 1; code <= 7; ++code)
        if (SameTextAscii(aText, FontStyleText(code))) return code;
    return -1;
}

TFontStyles TPmxDIText::FontStylesFromCode(int aCode) {
    TFontStyles styles;
    // Without this check the bit tests would still pick styles from codes out of range: 9 contains
    // bit 1 and would come out bold.
    if (aCode < 0 || aCode > 7) return styles;
    if (aCode & 1) styles.Include(TFontStyle::fsBold);
    if (aCode & 2) styles.Include(TFontStyle::fsItalic);
    if (aCode & 4) styles.Include(TFontStyle::fsUnderline);
    return styles;
}

QString TPmxDIText::AlignmentText(TAlignment aAlignment) {
    switch (aAlignment) {
    case TAlignment::taLeftJustify: return LanguageText(jxLng_cPmxDiLeft);
    case TAlignment::taRightJustify: return LanguageText(jxLng_cPmxDiRight);
    case TAlignment::taCenter: return LanguageText(jxLng_cPmxDiCenter);
    }
    return QString();
}

bool TPmxDIText::AlignmentFromText(const QString &aText, TAlignment &aAlignment) {
    for (TAlignment a : {TAlignment::taLeftJustify, TAlignment::taRightJustify, TAlignment::taCenter})
        if (SameTextAscii(aText, AlignmentText(a))) {
            // Written on a match alone, so the caller's value survives an unknown text.
            aAlignment = a;
            return true;
        }
    return false;
}

// ------------------------------------------------------------ fields by name

const TPmxFieldTable &TPmxDIText::Fields() {
    using F = TPmxField<TPmxDIText>;
    using T = TPmxDIText;
    using Shared = TPmxTextFields<TPmxDIText>;
    // Built once, on the first call, and chained to the rows of the base item. The colour row
    // reads the layout directly and does not resolve the colour name as Color() does. The row for
    // hiding decimals is a yes/no view of an integer: a value above 0 reads as true, and writing
    // true stores 1.
    static const TPmxFieldTable table(&TPmxDrawItem::Fields(), {
        F(jxLng_cPmxDiColor, FtColor)
            .Color([](T &i) { return i.fScaledText->FontColor(); }, [](T &i, TColor v) { i.fScaledText->SetFontColor(v); }),
        Shared::Colorname(),
        Shared::TextHeight(),
        Shared::TextHeightPoint(),
        F(jxLng_cPmxDiFixedTextHight, FtBoolean)
            .Boolean([](T &i) { return i.FFixedTextHight; }, [](T &i, bool v) { i.FFixedTextHight = v; }),
        F(jxLng_cPmxDiText, FtString)
            .String([](T &i) { return i.Gettext(); }, [](T &i, const QString &v) { i.Settext(v); }),
        F(jxLng_cPmxDiTextAddSpace, FtBoolean)
            .Boolean([](T &i) { return i.FTextAddSpace; }, [](T &i, bool v) { i.SetTextAddSpace(v); }),
        F(jxLng_cPmxDiAngel, FtInteger)
            .Integer([](T &i) { return i.TextAngel(); }, [](T &i, int v) { i.SetTextAngel(v); }),
        Shared::FontName(true),
        Shared::FontStyle(),
        Shared::AutoSize(),
        Shared::Alignment(),
        Shared::Spacing(),
        Shared::Stretch(),
        F(jxLng_cPmxDiNullAusblenden, FtBoolean)
            .Boolean([](T &i) { return i.fNullAusblenden; }, [](T &i, bool v) { i.SetNullAusblenden(v); }),
        F(jxLng_cPmxDiNachkommastellenAusblenden, FtBoolean)
            .Boolean([](T &i) { return i.fNachkommastellenAusblenden > 0; },
                     [](T &i, bool v) { i.SetNachkommastellenAusblenden(v ? 1 : 0); }),
        F(jxLng_cPmxDiZahlaufschlag, Ftfloat)
            .Float([](T &i) { return i.fZahlAufschlag; }, [](T &i, double v) { i.SetZahlAufschlag(v); }),
        F(jxLng_cPmxDiPraefix, FtString)
            .String([](T &i) { return i.fPraefix; }, [](T &i, const QString &v) { i.SetPraefix(v); }),
        F(jxLng_cPmxDiSuffix, FtString)
            .String([](T &i) { return i.fSuffix; }, [](T &i, const QString &v) { i.SetSuffix(v); }),
        F(jxLng_cPmxDiFormel, FtString)
            .String([](T &i) { return i.fFormel; }, [](T &i, const QString &v) { i.SetFormel(v); }),
    });
    return table;
}

QString TPmxDIText::GetStandardFieldName() { return LanguageText(jxLng_cPmxDiText); }

void TPmxDIText::ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) {
    // Changes the name alone; the layout keeps its old colour until Color() looks up the new name.
    if (SameTextAscii(FcolorName, aOldColorName)) FcolorName = aNewColorName;
}

void TPmxDIText::ClearContent() {
    TPmxDrawItem::ClearContent();
    Settext(QString());
}

void TPmxDIText::DoScaleBy(double relPointX, double RelPointy, double Value) {
    TPmxDrawItem::DoScaleBy(relPointX, RelPointy, Value);
    // The line height belongs to the layout and is scaled separately from the item's geometry: a
    // factor of 2 takes 0.5 cm to 1 cm.
    SetTextHight(TextHight() * Value);
}

// ------------------------------------------------------------ record

void TPmxDIText::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    // ReadData must take the values below in exactly this order and with these types. A new value
    // needs a higher version here and a matching version test there.
    Writer.WriteInteger(qint32(kTailVersion));
    Writer.WriteString(Gettext());
    Writer.WriteInteger(qint32(TextAngel()));
    Writer.WriteString(GetFontName());
    Writer.WriteInteger(qint32(FFontStyle));
    Writer.WriteBoolean(FAutoSize);
    Writer.WriteBoolean(FFixedTextHight);
    Writer.WriteInteger(qint32(FAlignment));
    // Color() resolves the name first, so the record holds the current colour value beside the
    // name and can be shown without a lookup.
    Writer.WriteInteger(Color());
    Writer.WriteFloat(TextHight());
    Writer.WriteFloat(Spacing());
    Writer.WriteBoolean(FTextAddSpace);
    Writer.WriteBoolean(fNullAusblenden);
    Writer.WriteString(AusblendenBezugsElement());
    Writer.WriteString(fPraefix);
    Writer.WriteString(fSuffix);
    Writer.WriteString(fFormel);
    Writer.WriteString(FcolorName);
    Writer.WriteInteger(qint32(fNachkommastellenAusblenden));
    Writer.WriteFloat(fZahlAufschlag);
    Writer.WriteFloat(Stretch());
}

void TPmxDIText::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    // The guard below closes this bracket on every way out, including an exception from the
    // reader, so the layout is not left waiting for its end.
    fScaledText->BeginUpdate();
    // The point size is rounded before the bracket closes: the same result, laid out once.
    const auto close = qScopeGuard([this] {
        TextHightPTRoundToNearest(0.05);
        fScaledText->EndUpdate();
    });
    // The version decides which values follow. For those an older record lacks, most get a
    // default, while angle, fixed height and colour name keep what the item already has.
    const int v = Reader.ReadInteger();
    Settext(Reader.ReadString());
    if (v >= 2) SetTextAngel(Reader.ReadInteger());
    SetFontName(Reader.ReadString());
    SetFontStyle(Reader.ReadInteger());
    FAutoSize = Reader.ReadBoolean();
    if (v >= 3) FFixedTextHight = Reader.ReadBoolean();
    FAlignment = AlignmentFromCode(Reader.ReadInteger());
    SetColor(Reader.ReadInteger());
    // Has to follow the font: SetFontName restores the previous point size and would overwrite a
    // height read earlier.
    SetTextHight(Reader.ReadFloat());
    double spacing = 1;
    if (v >= 4) {
        spacing = Reader.ReadFloat();
        // A stored spacing of 0.954 or 0 is taken as 1, the same as for records without a spacing.
        if (std::fabs(spacing - 0.954) <= 1e-16 || spacing == 0) spacing = 1;
    }
    SetSpacing(spacing);
    // From here on the display options go straight into their fields, so the caption is not
    // derived again from a half-read item.
    FTextAddSpace = v >= 5 ? Reader.ReadBoolean() : false;
    fNullAusblenden = v >= 6 ? Reader.ReadBoolean() : false;
    // Older tails hold no reference name: the one of the record head stays.
    if (v >= 7) SetAusblendenBezugsElement(Reader.ReadString());
    if (v >= 8) {
        fPraefix = Reader.ReadString();
        fSuffix = Reader.ReadString();
    } else {
        fPraefix.clear();
        fSuffix.clear();
    }
    fFormel = v >= 9 ? Reader.ReadString() : QString();
    if (v >= 10) FcolorName = Reader.ReadString();
    fNachkommastellenAusblenden = v >= 11 ? Reader.ReadInteger() : 0;
    fZahlAufschlag = v >= 12 ? Reader.ReadFloat() : 0.0;
    SetStretch(v >= 13 ? Reader.ReadFloat() : 1.0);
    // Needed even when the text itself did not change, since Settext above ran before the formula,
    // prefix and other options were known.
    UpdateCaption();
}

// ------------------------------------------------------------ drawing and size

void TPmxDIText::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) {
    TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    if (ShownText().isEmpty()) {
        // With no text there is nothing to paint, but the width is still brought up to date.
        RefreshWidth();
        return;
    }
    // Derived afresh because the reference item may have changed without a setter of this item
    // being called. The check below compares storage, not characters, so an equal text held
    // elsewhere merely sets the caption again.
    const QString display = DisplayText();
    // Mostly the display text is the stored text the caption was set from.
    if (!display.isSharedWith(fScaledText->Caption())) fScaledText->SetCaption(display);
    // The width matters for right and centred texts alone; a left-aligned or empty one skips the
    // measuring.
    const int w = display.isEmpty() || FAlignment == TAlignment::taLeftJustify
                      ? 0
                      : CmToPixelX(aCanvas, fScaledText->WidthCm(), scale);
    const int x = AlignedTextX(*this, aCanvas, FAlignment, offsetX, scale, w);
    // The item's own colour is remembered, swapped for the one this kind of drawing needs, and put
    // back at the end. Left in place, the painting colour would be taken for the item's colour and
    // saved with it.
    const TColor c = Color();
    fScaledText->SetFontColor(TextPaintColor(c, PmxDrawType));
    // In the colour-only pass black text is left out.
    if (!(PmxDrawType == PmxDtOnlyColor && c == clBlack))
        fScaledText->Paint(aCanvas, x, CmToPixelY(aCanvas, Top().SimpleValue() - OffsetY, scale), scale);
    if (fScaledText->FontColor() != c) fScaledText->SetFontColor(c);
}

QRectF TPmxDIText::PaintedRect() {
    // Without rotation, or with nothing to show, the item's own rectangle is enough.
    if (fScaledText->PaintAngle() == 0 || ShownText().isEmpty() || DisplayText().isEmpty())
        return TPmxDrawItem::PaintedRect();
    // The point Draw paints from: the left, right or centre less the text's width.
    const double w = fScaledText->WidthCm();
    // Repeats the alignment of Draw in unscaled cm: with a width of 3, a right edge at 10 gives 7
    // and a centre at 10 gives 8.5. Both places must change together.
    double x = Left().SimpleValue();
    if (FAlignment == TAlignment::taRightJustify) x = Right().SimpleValue() - w;
    else if (FAlignment == TAlignment::taCenter) x = HorizontalCenter().SimpleValue() - w / 2;
    return fScaledText->PaintedRectCm(x, Top().SimpleValue());
}

void TPmxDIText::RefreshWidthFromContent(TCanvas &aCanvas) {
    TPmxDrawItem::RefreshWidthFromContent(aCanvas);
    // An empty display text measures 0, so an item that hides its text passes on a width of 0.
    if (FAutoSize) FitWidthToContent(*this, FAlignment, DisplayTextWidthCm());
}

bool TPmxDIText::WidthFollowsContent() { return FAutoSize && WidthCanFitContent(*this); }

TPmxPositionAnchorSideEnum TPmxDIText::SideKeptByContentWidth() { return SideKeptByAlignment(FAlignment); }

// An empty text of a fixed height keeps the height it has.
bool TPmxDIText::ExtentFollowsContent(bool aHorizontal) {
    if (aHorizontal) return WidthFollowsContent();
    // These are the same conditions under which RefreshHeighFromContent sets the height; the two
    // must stay in step.
    return FAutoSize && HeightCanFitContent(*this) && (!FFixedTextHight || !DisplayText().isEmpty());
}

void TPmxDIText::RefreshHeighFromContent(TCanvas &aCanvas) {
    TPmxDrawItem::RefreshHeighFromContent(aCanvas);
    if (!FAutoSize || !HeightCanFitContent(*this)) return;
    // The height is that of one line of the font, not of the rotated text. An empty text shrinks
    // the item to 0 unless its height is fixed.
    if (!DisplayText().isEmpty()) Height().SetSimpleValue(TextHight());
    else if (!FFixedTextHight) Height().SetSimpleValue(0);
}
