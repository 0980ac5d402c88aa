// Text item: display text, fields, record, size from content and drawing.

#include "Pmx/pmxprocs.h"
#include "Pmx/shapeitems.h"
#include "Pmx/stringsitem.h"
#include "Pmx/textitem.h"

#include "itemtestutil.h"

#include <QPdfWriter>
#include <poppler-qt6.h>

#include <cmath>

namespace {
using TextItemTest = PmxTextItemTest;

// Sets the lines through the field interface, which takes a complete list, so no update bracket is
// needed here.
void SetLinesOf(TPmxDIStrings &item, const QStringList &lines) {
    TStringList list(lines);
    item.SetStringLinesField(QStringLiteral("Textzeilen"), list);
}

// A text record head written by the item, then a tail written by hand.
template <class F>
QByteArray TextRecord(F tail, const QString &reference = QString()) {
    TPmxDIText head;
    head.SetAusblendenBezugsElement(reference);
    return PmxItemTest::Bytes([&](TWriter &w) {
        // Writes the base part alone; the item's own tail is replaced by the bytes the caller
        // adds.
        head.TPmxDrawItem::WriteData(w);
        tail(w);
    });
}

// The tail fields up to and including version 3.
void WriteTailV3(TWriter &w, int version, double height) {
    w.WriteInteger(qint32(version));
    w.WriteString(QStringLiteral("Alt"));
    w.WriteInteger(qint32(90));
    w.WriteString(QStringLiteral("Arial"));
    w.WriteInteger(qint32(3));
    w.WriteBoolean(false);
    w.WriteBoolean(true);
    // No alignment has the code 7; the reader is expected to fall back to left.
    w.WriteInteger(qint32(7));
    w.WriteInteger(qint32(0x0000FF));
    w.WriteFloat(height);
}

TEST_F(TextItemTest, CreateValues) {
    TPmxDIText t;
    EXPECT_EQ(t.Name(), QStringLiteral("Text"));
    EXPECT_EQ(t.text(), QStringLiteral("Text"));
    EXPECT_EQ(t.GetFontName(), QStringLiteral("Arial"));
    EXPECT_NEAR(t.TextHight(), 0.5, 1e-12);
    // The point size follows from the height and the metrics of the font, so a lower bound is
    // checked and no exact number.
    EXPECT_GT(t.TextHightPT(), 10);
    EXPECT_EQ(t.Height().SimpleValue(), 0.5);
    EXPECT_TRUE(t.AutoSize());
    EXPECT_FALSE(t.FixedTextHight());
    EXPECT_EQ(t.Alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(t.Spacing(), 1.0);
    EXPECT_EQ(t.Stretch(), 1.0);
    EXPECT_EQ(t.TextAngel(), 0);
    EXPECT_EQ(t.ScaledText().Caption(), QStringLiteral("Text"));
    EXPECT_EQ(t.GetStandardFieldName(), QStringLiteral("Text"));
    EXPECT_FALSE(t.AusgeblendetwegenBezugsElement());

    // in a container the other positions follow the item height
    TPmxContainer c;
    auto item = std::make_unique<TPmxDIText>();
    // The pointer is taken before the item is moved into the container, which owns it from then
    // on. The call below uses it to ask for the name while the unique pointer is being handed
    // over.
    TPmxDIText *added = item.get();
    EXPECT_EQ(c.AddDrawItemX(std::move(item), added->Name()), QStringLiteral("Text"));
    EXPECT_EQ(added->Bottom().SimpleValue(), 0.5);
    // The top is 0 and the height 0.5, so the bottom lies at 0.5 and the centre at 0.25.
    EXPECT_EQ(added->VerticalCenter().SimpleValue(), 0.25);
}

TEST_F(TextItemTest, ZeroTexts) {
    // A sign, a percent sign, separators and blanks around the number do not matter. A lone
    // separator counts as zero although it has no digit.
    for (const char *zero : {"0", "0,00", "-0.0", "+0,00 %", "%0%", " 0 ", ".", ",0,"})
        EXPECT_TRUE(TPmxDIText::IsNullText(QString::fromUtf8(zero))) << zero;
    // Empty and blank texts, a lone sign and a lone percent sign are not zero, and neither is a
    // blank between two zeros. The "O" is the letter.
    for (const char *other : {"", "  ", "%", "0,50", "1", "0 0", "O", "-"})
        EXPECT_FALSE(TPmxDIText::IsNullText(QString::fromUtf8(other))) << other;
}

TEST_F(TextItemTest, NumberAndDateSurcharge) {
    // The result keeps the form of the input: the plus sign, the separator and the number of
    // decimals, so "0,00" plus 2 gives "2,00". A sum of zero loses its plus sign. A valid date
    // moves by days, across the end of the year too. Texts that are neither come back unchanged,
    // such as 12.34.56, which is no date, or 1.200,00 with its two kinds of separator.
    const struct {
        const char *text;
        double value;
        const char *result;
    } cases[] = {
        {"+5", 2, "+7"},           {"1,5", 2, "3,5"},           {"1.5", 2, "3.5"},
        {"12", -12, "0"},          {"+5", -5, "0"},             {"0,00", 2, "2,00"},
        {"12.05.2024", 2, "14.05.2024"}, {"31.12.2024", 1, "01.01.2025"},
        {"12.34.56", 2, "12.34.56"}, {"abc", 2, "abc"},         {"1.200,00", 1, "1.200,00"},
        {"", 2, ""},               {"1/2", 1, "1/2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TPmxDIText::AddZahlAufschlag(QString::fromUtf8(c.text), c.value), QString::fromUtf8(c.result))
            << c.text;
}

TEST_F(TextItemTest, DisplayText) {
    TPmxContainer c;
    // Formula results are written with a decimal comma while this is on; the table below relies on
    // it.
    c.SetKommaSeparatorKommaStattPunkt(true);
    TPmxDIText *t = Add<TPmxDIText>(c, 1, 1, 2, 0.5);
    TPmxDIText *other = Add<TPmxDIText>(c, 1, 3, 2, 0.5);

    struct Case {
        const char *text;
        // Runs after the settings have been reset and the text has been set, so a case names just
        // what differs from the plain item.
        std::function<void(TPmxDIText &)> setup;
        const char *display;
    };
    // A formula result keeps the number of decimals of the text: 12.5 + 1,25 is 13.75 and shows as
    // 13,8. Division by zero and an unknown operator give zero. The order of the rules shows in
    // "2,00" with *0 and a surcharge of 1: formula first gives 0 and then 1,00, while surcharge
    // first would give 3 and then 0.
    const Case cases[] = {
        {"12,50", [](TPmxDIText &x) { x.SetFormel(QStringLiteral("*2")); }, "25,00"},
        {"12,50", [](TPmxDIText &x) { x.SetFormel(QStringLiteral("/0")); }, "0,00"},
        {"12,50", [](TPmxDIText &x) { x.SetFormel(QStringLiteral("x2")); }, "0,00"},
        {"12.5", [](TPmxDIText &x) { x.SetFormel(QStringLiteral("+1,25")); }, "13,8"},
        {"7", [](TPmxDIText &x) { x.SetFormel(QStringLiteral("-10")); }, "-3"},
        {"0,00", [](TPmxDIText &x) { x.SetNullAusblenden(true); }, ""},
        {"0,50", [](TPmxDIText &x) { x.SetNullAusblenden(true); }, "0,50"},
        {"12,00", [](TPmxDIText &x) { x.SetNachkommastellenAusblenden(1); }, "12"},
        {"12,", [](TPmxDIText &x) { x.SetNachkommastellenAusblenden(1); }, "12"},
        {"12,50", [](TPmxDIText &x) { x.SetNachkommastellenAusblenden(1); }, "12,50"},
        {"1.200,00", [](TPmxDIText &x) { x.SetNachkommastellenAusblenden(1); }, "1.200"},
        {"12.000", [](TPmxDIText &x) { x.SetNachkommastellenAusblenden(1); }, "12"},
        {"+5", [](TPmxDIText &x) { x.SetZahlAufschlag(2); }, "+7"},
        {"12.05.2024", [](TPmxDIText &x) { x.SetZahlAufschlag(2); }, "14.05.2024"},
        {"12", [](TPmxDIText &x) { x.SetPraefix(QStringLiteral("ab ")); x.SetSuffix(QStringLiteral(" €")); },
         "ab 12 €"},
        {"0", [](TPmxDIText &x) { x.SetNullAusblenden(true); x.SetPraefix(QStringLiteral("ab ")); }, ""},
        {"x", [](TPmxDIText &x) { x.SetTextAddSpace(true); }, "x "},
        {"x", [](TPmxDIText &x) { x.SetAlignment(TAlignment::taRightJustify); x.SetTextAddSpace(true); }, " x"},
        {"x", [](TPmxDIText &x) { x.SetAlignment(TAlignment::taCenter); x.SetTextAddSpace(true); }, "x"},
        // the formula comes first, then the surcharge, the decimals and the zero rule
        {"2,00", [](TPmxDIText &x) { x.SetFormel(QStringLiteral("*0")); x.SetZahlAufschlag(1); }, "1,00"},
        {"1,00", [](TPmxDIText &x) { x.SetFormel(QStringLiteral("-1")); x.SetNullAusblenden(true); }, ""},
    };
    // One item serves the whole table, so each setting that a case touches must be put back here.
    // A case that uses a further setter needs another line in this block, or it changes the cases
    // after it.
    for (const Case &k : cases) {
        t->SetFormel(QString());
        t->SetNullAusblenden(false);
        t->SetNachkommastellenAusblenden(0);
        t->SetZahlAufschlag(0);
        t->SetPraefix(QString());
        t->SetSuffix(QString());
        t->SetTextAddSpace(false);
        t->SetAlignment(TAlignment::taLeftJustify);
        t->Settext(QString::fromUtf8(k.text));
        k.setup(*t);
        EXPECT_EQ(t->DisplayText(), QString::fromUtf8(k.display)) << k.text;
        // The caption must follow the setters by itself, as nothing is drawn in between.
        EXPECT_EQ(t->ScaledText().Caption(), QString::fromUtf8(k.display)) << k.text;
        // The rules shape what is shown; the stored text stays as it was entered.
        EXPECT_EQ(t->text(), QString::fromUtf8(k.text));
    }

    // the container's comma rule formats formula results
    c.SetKommaSeparatorKommaStattPunkt(false);
    t->Settext(QStringLiteral("12,50"));
    // The input still has a comma and is understood, while the result now has a point: the
    // container's rule governs the output of the formula, not how the text is read.
    t->SetFormel(QStringLiteral("*2"));
    EXPECT_EQ(t->DisplayText(), QStringLiteral("25.00"));
    t->SetFormel(QString());

    // a reference item with an empty text, or a hidden zero, empties the display text
    t->Settext(QStringLiteral("12"));
    t->SetAusblendenBezugsElement(other->Name());
    other->Settext(QString());
    EXPECT_EQ(t->DisplayText(), QString());
    EXPECT_EQ(t->text(), QStringLiteral("12"));
    // A zero that is displayed does not hide the item referring to it. It does so as soon as its
    // own zero rule empties it, which the next step switches on.
    other->Settext(QStringLiteral("0,00"));
    EXPECT_EQ(t->DisplayText(), QStringLiteral("12"));
    other->SetNullAusblenden(true);
    EXPECT_EQ(t->DisplayText(), QString());
    TPmxDIRectangle *box = Add<TPmxDIRectangle>(c, 0, 0, 1, 1);
    // A rectangle has no text that could be empty, so as a reference it does not hide the item.
    t->SetAusblendenBezugsElement(box->Name());
    EXPECT_EQ(t->DisplayText(), QStringLiteral("12"));

    // other kinds are hidden by a text item through the base's rule
    box->SetAusblendenBezugsElement(other->Name());
    // The referenced text still is "0,00" with the zero rule on, and this hides the rectangle.
    // Switching the rule off brings it back without touching the rectangle.
    EXPECT_TRUE(box->AusgeblendetwegenBezugsElement());
    other->SetNullAusblenden(false);
    EXPECT_FALSE(box->AusgeblendetwegenBezugsElement());
}

// A text shown in place of the stored one goes through the display rules,
// lays out the caption and decides the width and the hiding of referencing
// items; the text, its field and its record stay the stored ones.
TEST_F(TextItemTest, ATextShownInPlaceIsDrawnAndTheStoredTextKept) {
    TPmxContainer c;
    TPmxDIText *t = Add<TPmxDIText>(c, 1, 1, 5, 0.5);
    TPmxDIText *referring = Add<TPmxDIText>(c, 1, 2, 5, 0.5);
    referring->Settext(QStringLiteral("Rabatt"));
    referring->SetAusblendenBezugsElement(t->Name());
    t->Settext(QString());
    t->SetPraefix(QStringLiteral("€ "));
    // The prefix does not rescue an empty text: the item still counts as empty for the one that
    // refers to it.
    EXPECT_EQ(referring->DisplayText(), QString()) << "an empty text hides what refers to it";

    t->SetShownInPlace(QStringLiteral("XX"));
    EXPECT_EQ(t->ShownText(), QStringLiteral("XX"));
    EXPECT_EQ(t->DisplayText(), QStringLiteral("€ XX"));
    EXPECT_EQ(t->ScaledText().Caption(), QStringLiteral("€ XX"));
    // The referring item looks at what is shown, not at the empty stored text, and so becomes
    // visible.
    EXPECT_EQ(referring->DisplayText(), QStringLiteral("Rabatt"));
    EXPECT_EQ(t->text(), QString());
    EXPECT_EQ(t->GetStringField(QStringLiteral("Text")), QString());
    t->Settext(QStringLiteral("12.50"));
    EXPECT_EQ(t->DisplayText(), QStringLiteral("€ XX")) << "a new text stays behind it";

    QImage image = WhiteImage(10, 10, 96);
    QPainter painter(&image);
    TCanvas canvas(painter);
    t->SetAutoSize(true);
    t->RefreshSizeFromContent(canvas);
    // The width is that of the prefix and the shown text together, although 12.50 is the stored
    // text by now.
    EXPECT_NEAR(t->Width().SimpleValue(), t->DisplayTextWidthCm(), 1e-12);
    const double shownWidth = t->Width().SimpleValue();

    // The record holds the stored text and no placeholder.
    std::unique_ptr<TPmxContainer> copy = RoundTrip(c);
    auto *read = jx_cast<TPmxDIText>(copy->DrawItemByName(t->Name()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text(), QStringLiteral("12.50"));
    EXPECT_EQ(read->DisplayText(), QStringLiteral("€ 12.50"));

    // Taking the replacement away lays out the stored text at once; the caption below is checked
    // before the next measuring.
    t->SetShownInPlace(std::nullopt);
    EXPECT_EQ(t->DisplayText(), QStringLiteral("€ 12.50"));
    EXPECT_EQ(t->ScaledText().Caption(), QStringLiteral("€ 12.50"));
    t->RefreshSizeFromContent(canvas);
    // The prefix with 12.50 is wider than the prefix with XX, so the item grows when it is
    // measured again.
    EXPECT_GT(t->Width().SimpleValue(), shownWidth);
}

TEST_F(TextItemTest, FillEmptyString) {
    TPmxDIText t;
    // The item still has its default text, so nothing is filled in.
    t.FillEmptyString(QStringLiteral("Platzhalter"));
    EXPECT_EQ(t.text(), QStringLiteral("Text"));
    t.Settext(QString());
    t.FillEmptyString(QStringLiteral("Platzhalter"));
    EXPECT_EQ(t.text(), QStringLiteral("Platzhalter"));
    t.Settext(QStringLiteral("0"));
    // A zero hidden by the rule counts as empty and is replaced, although the stored text is "0".
    t.SetNullAusblenden(true);
    t.FillEmptyString(QStringLiteral("Null"));
    EXPECT_EQ(t.text(), QStringLiteral("Null"));
    t.ClearContent();
    EXPECT_EQ(t.text(), QString());
}

TEST_F(TextItemTest, FieldsByName) {
    TColorListContainer c;
    TPmxDIText *t = Add<TPmxDIText>(c, 0, 0, 2, 0.5);
    TStringList names;
    t->GetFieldNames(names);
    EXPECT_EQ(names.ToStringList().mid(12),
              Texts({"Farbe", "Farbname", "Texthöhe", "Texthöhe (Punkt)", "Feste Texthöhe", "Text",
                     "Leerzeichen anhängen", "Winkel", "Font-Name", "Fontstyle", "Auto.-Größe", "Ausrichtung",
                     "Spacing", "Stretch", "Null ausblenden", "Nachkommastellen ausblenden", "Zahl/Datum Aufschlag",
                     "Präfix", "Suffix", "Formel"}));

    // Field names are found without regard to case; the listed name is "Text".
    t->SetStringField(QStringLiteral("text"), QStringLiteral("Preis"));
    EXPECT_EQ(t->text(), QStringLiteral("Preis"));
    t->SetStringField(QStringLiteral("Fontstyle"), QStringLiteral("fett-kursiv"));
    EXPECT_EQ(t->FontStyle(), 3);
    EXPECT_EQ(t->ScaledText().FontStyle(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic}));
    // An unknown style name is ignored and leaves the style at 3. An empty name is a valid choice
    // and sets it to 0.
    t->SetStringField(QStringLiteral("Fontstyle"), QStringLiteral("Schräg"));
    EXPECT_EQ(t->FontStyle(), 3);
    EXPECT_EQ(t->GetStringField(QStringLiteral("Fontstyle")), QStringLiteral("Fett-Kursiv"));
    t->SetStringField(QStringLiteral("Fontstyle"), QString());
    EXPECT_EQ(t->FontStyle(), 0);
    // The number is stored as given, but 0 to 7 are the combinations of the three styles. With 9
    // the text is drawn plain and the field has no name to show.
    t->SetFontStyle(9);
    EXPECT_EQ(t->FontStyle(), 9);
    EXPECT_EQ(t->ScaledText().FontStyle(), TFontStyles());
    EXPECT_EQ(t->GetStringField(QStringLiteral("Fontstyle")), QString());

    t->SetStringField(QStringLiteral("Ausrichtung"), QStringLiteral("Rechts"));
    EXPECT_EQ(t->Alignment(), TAlignment::taRightJustify);
    // This is no horizontal alignment, so the value set before stays.
    t->SetStringField(QStringLiteral("Ausrichtung"), QStringLiteral("Oben"));
    EXPECT_EQ(t->Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(t->GetStringField(QStringLiteral("Ausrichtung")), QStringLiteral("Rechts"));

    // The property is a number while the field is a yes or no: true is stored as 1.
    t->SetBooleanField(QStringLiteral("Nachkommastellen ausblenden"), true);
    EXPECT_EQ(t->NachkommastellenAusblenden(), 1);
    EXPECT_TRUE(t->GetBooleanField(QStringLiteral("Nachkommastellen ausblenden")));
    t->SetIntegerField(QStringLiteral("Winkel"), 45);
    EXPECT_EQ(t->TextAngel(), 45);
    EXPECT_EQ(t->GetIntegerField(QStringLiteral("Winkel")), 45);
    t->SetFloatField(QStringLiteral("Texthöhe"), 1.0);
    EXPECT_NEAR(t->GetFloatField(QStringLiteral("Texthöhe")), 1.0, 1e-12);
    t->SetFloatField(QStringLiteral("Texthöhe (Punkt)"), 12);
    // The lookup ignores case for the umlaut as well, which a comparison limited to ASCII would
    // not do.
    EXPECT_EQ(t->GetFloatField(QStringLiteral("texthöhe (punkt)")), 12.0);
    t->SetFloatField(QStringLiteral("Zahl/Datum Aufschlag"), 1.5);
    EXPECT_EQ(t->ZahlAufschlag(), 1.5);
    EXPECT_EQ(t->GetFieldNameType(QStringLiteral("Winkel")), FtInteger);
    EXPECT_EQ(t->GetFieldNameType(QStringLiteral("Formel")), FtString);
    EXPECT_EQ(t->GetFieldNameType(QStringLiteral("Rahmen links")), FTPosition);

    // "Farbe" is the scaled text's current colour; the name is resolved only by Color
    t->SetColorField(QStringLiteral("Farbe"), 0x00FF00);
    t->SetColorname(QStringLiteral("Rot"));
    EXPECT_EQ(t->GetColorField(QStringLiteral("Farbe")), 0x00FF00);
    // The order of these checks matters. Asking for Color resolves the name and stores red in the
    // scaled text, so the field reads green before this call and red after it.
    EXPECT_EQ(t->Color(), clRed);
    EXPECT_EQ(t->GetColorField(QStringLiteral("Farbe")), clRed);
    t->SetColorField(QStringLiteral("Farbe"), 0x00FF00);
    // Setting the number leaves the name in place, so the next call of Color would bring the red
    // back.
    EXPECT_EQ(t->Colorname(), QStringLiteral("Rot"));

    TStringList list;
    t->GetStringFieldVorgaben(QStringLiteral("Fontstyle"), list);
    // The first blank is an extra entry and the second is the name of style 0. A style is
    // therefore found at its number plus one: bold, 1, is at index 2.
    EXPECT_EQ(list.ToStringList(), Texts({"", "", "Fett", "Kursiv", "Fett-Kursiv", "Unterstrichen", "Fett-Unterstrichen",
                                          "Kursiv-Unterstrichen", "Fett-Kursiv-Unterstrichen"}));
    // The same list object is passed again and compared as a whole, so the call must replace its
    // content and not append to it.
    t->GetStringFieldVorgaben(QStringLiteral("Ausrichtung"), list);
    EXPECT_EQ(list.ToStringList(), Texts({"", "Links", "Rechts", "Mitte"}));
    t->GetStringFieldVorgaben(QStringLiteral("Farbname"), list);
    EXPECT_TRUE(list.ToStringList().contains(QStringLiteral("Rot")));
    // the fonts of the machine, the substitution sources and the fonts the items use
    c.SetFontErsatzQuelle(1, QStringLiteral("Ersatzquelle"));
    // The font exists in this one item and nowhere in the substitution sources, so finding it in
    // the list proves that the items of the container are searched.
    Add<TPmxDIText>(c, 0, 0, 1, 1)->SetFontName(QStringLiteral("Nur im Dokument"));
    t->GetStringFieldVorgaben(QStringLiteral("Font-Name"), list);
    EXPECT_TRUE(list.ToStringList().contains(QStringLiteral("Liberation Sans")));
    EXPECT_TRUE(list.ToStringList().contains(QStringLiteral("Ersatzquelle")));
    EXPECT_TRUE(list.ToStringList().contains(QStringLiteral("Nur im Dokument")));
    EXPECT_EQ(t->HasStringFieldVorgaben(QStringLiteral("Font-Name")), 2);
    EXPECT_EQ(t->HasStringFieldVorgaben(QStringLiteral("Formel")), 0);
    EXPECT_EQ(t->HasStringFieldVorgaben(QStringLiteral("Datenfeld 1")), 2);

    // the base's list of reference items holds the text items except the asking one
    t->GetStringFieldVorgaben(QStringLiteral("Ausblenden Bezugselement"), list);
    // The item added above for its font is the other text item here. The asking item is left out,
    // and the blank entry stands for no reference.
    EXPECT_EQ(list.ToStringList(), Texts({"", "Text1"}));

    t->ChangeColorName(QStringLiteral("ROT"), QStringLiteral("Signal"));
    EXPECT_EQ(t->Colorname(), QStringLiteral("Signal"));
}

TEST_F(TextItemTest, FontNameKeepsThePointSize) {
    TPmxDIText t;
    t.SetTextHightPT(12);
    const double arialHeight = t.TextHight();
    // The point size is kept and the height recalculated, because the two fonts have different
    // metrics.
    t.SetFontName(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(t.TextHightPT(), 12.0);
    EXPECT_NE(t.TextHight(), arialHeight);
    // A name that differs in case alone is the same font, so the spelling stored before stays.
    t.SetFontName(QStringLiteral("dejavu sans"));
    EXPECT_EQ(t.GetFontName(), QStringLiteral("DejaVu Sans"));
}

TEST_F(TextItemTest, RecordRoundTrip) {
    TColorListContainer c;
    TPmxDIText *t = Add<TPmxDIText>(c, 1, 2, 3, 0.6);
    t->Settext(QStringLiteral("Höhe 1,5"));
    t->SetTextAngel(30);
    t->SetFontName(QStringLiteral("DejaVu Sans"));
    t->SetFontStyle(5);
    t->SetAutoSize(false);
    t->SetFixedTextHight(true);
    t->SetAlignment(TAlignment::taCenter);
    t->SetColor(0x123456);
    t->SetColorname(QStringLiteral("Blau"));
    t->SetTextHightPT(14);
    t->SetSpacing(1.2);
    t->SetTextAddSpace(true);
    t->SetNullAusblenden(true);
    // There is no item of this name in the container; the record has to carry the name regardless.
    t->SetAusblendenBezugsElement(QStringLiteral("Bezug"));
    t->SetPraefix(QStringLiteral("ab "));
    // The leading blank of the suffix and the trailing one of the prefix are part of the text and
    // must not be trimmed.
    t->SetSuffix(QStringLiteral(" €"));
    t->SetFormel(QStringLiteral("*1"));
    t->SetNachkommastellenAusblenden(1);
    t->SetZahlAufschlag(0.5);
    t->SetStretch(0.8);

    const QByteArray saved = Save(c);
    auto copy = RoundTrip<TColorListContainer>(c);
    // Equal bytes from the second save cover the fields as a whole; the checks below show that
    // they also arrive in the right properties.
    EXPECT_EQ(Save(*copy), saved);
    auto *r = jx_cast<TPmxDIText>(copy->DrawItemByIndex(0));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text(), QStringLiteral("Höhe 1,5"));
    EXPECT_EQ(r->TextAngel(), 30);
    EXPECT_EQ(r->GetFontName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(r->FontStyle(), 5);
    EXPECT_FALSE(r->AutoSize());
    EXPECT_TRUE(r->FixedTextHight());
    EXPECT_EQ(r->Alignment(), TAlignment::taCenter);
    EXPECT_EQ(r->Color(), clBlue); // the colour of the name was stored
    // The record holds the height, so the point size is derived from it again when reading.
    EXPECT_NEAR(r->TextHightPT(), 14, 1e-9);
    EXPECT_EQ(r->Spacing(), 1.2);
    EXPECT_TRUE(r->TextAddSpace());
    EXPECT_TRUE(r->NullAusblenden());
    EXPECT_EQ(r->AusblendenBezugsElement(), QStringLiteral("Bezug"));
    EXPECT_EQ(r->Praefix(), QStringLiteral("ab "));
    EXPECT_EQ(r->Suffix(), QStringLiteral(" €"));
    EXPECT_EQ(r->Formel(), QStringLiteral("*1"));
    EXPECT_EQ(r->NachkommastellenAusblenden(), 1);
    EXPECT_EQ(r->ZahlAufschlag(), 0.5);
    EXPECT_EQ(r->Stretch(), 0.8);
    // The caption is not part of the record. It has to be laid out from the fields read, with
    // formula, prefix and suffix applied.
    EXPECT_EQ(r->ScaledText().Caption(), r->DisplayText());

    TPmxDIText assigned;
    assigned.Assign(t);
    EXPECT_EQ(assigned.Formel(), QStringLiteral("*1"));
}

TEST_F(TextItemTest, OlderTails) {
    // version 3: spacing and stretch 1, no prefix, suffix, formula; the head's reference stays
    TPmxDIText before;
    // The tail of version 3 has no reference, so the one from the head must not be cleared along
    // with the prefix, suffix and formula.
    auto v3 = ReadItem<TPmxDIText>(TextRecord([](TWriter &w) { WriteTailV3(w, 3, 0.5); }, QStringLiteral("Kopf")));
    EXPECT_EQ(v3->text(), QStringLiteral("Alt"));
    EXPECT_EQ(v3->TextAngel(), 90);
    EXPECT_EQ(v3->FontStyle(), 3);
    EXPECT_TRUE(v3->FixedTextHight());
    EXPECT_EQ(v3->Alignment(), TAlignment::taLeftJustify); // code 7
    EXPECT_EQ(v3->Color(), clRed);
    EXPECT_EQ(v3->Spacing(), 1.0);
    EXPECT_EQ(v3->Stretch(), 1.0);
    EXPECT_FALSE(v3->TextAddSpace());
    EXPECT_EQ(v3->Praefix(), QString());
    EXPECT_EQ(v3->Formel(), QString());
    EXPECT_EQ(v3->AusblendenBezugsElement(), QStringLiteral("Kopf"));

    // version 1 has no angle and no fixed height: both stay
    auto v1 = ReadItem<TPmxDIText>(TextRecord([](TWriter &w) {
        w.WriteInteger(qint32(1));
        w.WriteString(QStringLiteral("Eins"));
        w.WriteString(QStringLiteral("Arial"));
        w.WriteInteger(qint32(0));
        w.WriteBoolean(true);
        w.WriteInteger(qint32(1));
        w.WriteInteger(qint32(0));
        w.WriteFloat(0.5);
    }));
    EXPECT_EQ(v1->text(), QStringLiteral("Eins"));
    EXPECT_EQ(v1->TextAngel(), 0);
    EXPECT_EQ(v1->Alignment(), TAlignment::taRightJustify);

    // a stored spacing of 0.954 or 0 reads as 1
    for (double spacing : {0.954, 0.0, 1.1}) {
        auto v4 = ReadItem<TPmxDIText>(TextRecord([&](TWriter &w) {
            // The shared helper announces version 4 and stops after the height; the spacing that
            // follows is the one field version 4 adds.
            WriteTailV3(w, 4, 0.5);
            w.WriteFloat(spacing);
        }));
        EXPECT_EQ(v4->Spacing(), spacing == 1.1 ? 1.1 : 1.0) << spacing;
    }

    // the point size is rounded to a whole number when it lies within 0.05 of it
    TPmxDIText probe;
    // The distances from the nearest whole number are 0.03, 0.06 and 0.04, so the first and the
    // last become 10 while 9.94 stays.
    for (auto [points, expected] : {std::pair{9.97, 10.0}, std::pair{9.94, 9.94}, std::pair{10.04, 10.0}}) {
        // The record can hold a height but no point size, so the probe converts. It must have the
        // same font as the record, Arial, or the height would stand for another size.
        probe.SetTextHightPT(points);
        const double height = probe.TextHight();
        auto read = ReadItem<TPmxDIText>(TextRecord([&](TWriter &w) { WriteTailV3(w, 3, height); }));
        EXPECT_NEAR(read->TextHightPT(), expected, 1e-9) << points;
    }
}

TEST_F(TextItemTest, EveryTailVersionReadsExactlyItsFields) {
    // The upper bound is the constant of the class. Raising it runs the loop for the new version,
    // which then needs its field in the writer and its check below.
    for (int v = 1; v <= TPmxDIText::kTailVersion; ++v) {
        SCOPED_TRACE(v);
        const QByteArray bytes = TextRecord(
            [v](TWriter &w) {
                w.WriteInteger(qint32(v));
                w.WriteString(QStringLiteral("12,50"));
                // Version 2 placed the angle and version 3 the fixed height in the middle of the
                // tail. From version 4 on new fields follow at the end, and version 8 brought two
                // at once.
                if (v >= 2) w.WriteInteger(qint32(45));
                w.WriteString(QStringLiteral("DejaVu Sans"));
                w.WriteInteger(qint32(1));
                w.WriteBoolean(false);
                if (v >= 3) w.WriteBoolean(false);
                w.WriteInteger(qint32(1));
                w.WriteInteger(qint32(0x0000FF));
                w.WriteFloat(0.7);
                if (v >= 4) w.WriteFloat(1.25);
                if (v >= 5) w.WriteBoolean(true);
                if (v >= 6) w.WriteBoolean(true);
                if (v >= 7) w.WriteString(QStringLiteral("Bezug"));
                if (v >= 8) {
                    w.WriteString(QStringLiteral("ab "));
                    w.WriteString(QStringLiteral(" €"));
                }
                if (v >= 9) w.WriteString(QStringLiteral("*2"));
                if (v >= 10) w.WriteString(QStringLiteral("Rot"));
                if (v >= 11) w.WriteInteger(qint32(1));
                if (v >= 12) w.WriteFloat(0.5);
                if (v >= 13) w.WriteFloat(0.75);
                // A stop mark behind the tail: it is read next only when the reader took exactly
                // the fields of this version.
                w.WriteString(QStringLiteral("Ende"));
            },
            QStringLiteral("Kopf"));
        // Values that show whether a field was read, reset or left alone.
        TPmxDIText t;
        // The presets tell three outcomes apart. For a field its version lacks, the angle, the
        // fixed height and the colour name keep the preset, while the other presets return to the
        // value of a new item.
        t.SetTextAngel(30);
        t.SetFixedTextHight(true);
        t.SetSpacing(1.5);
        t.SetTextAddSpace(true);
        t.SetNullAusblenden(true);
        t.SetPraefix(QStringLiteral("x"));
        t.SetSuffix(QStringLiteral("y"));
        t.SetFormel(QStringLiteral("/3"));
        t.SetColorname(QStringLiteral("Alt"));
        t.SetNachkommastellenAusblenden(1);
        t.SetZahlAufschlag(2);
        t.SetStretch(1.5);
        // With the reader out of step the remaining checks would just repeat the failure, so the
        // test ends here.
        ASSERT_EQ(ReadRecordInto(t, bytes), QStringLiteral("Ende"));

        EXPECT_EQ(t.text(), QStringLiteral("12,50"));
        EXPECT_EQ(t.TextAngel(), v >= 2 ? 45 : 30);
        EXPECT_EQ(t.GetFontName(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(t.FontStyle(), 1);
        EXPECT_FALSE(t.AutoSize());
        // Below version 3 the preset true stays; from version 3 on the record says false.
        EXPECT_EQ(t.FixedTextHight(), v < 3);
        EXPECT_EQ(t.Alignment(), TAlignment::taRightJustify);
        // Before version 10 the red comes from the number, afterwards the name Rot gives the same
        // colour.
        EXPECT_EQ(t.ScaledText().FontColor(), clRed);
        // The point size of the stored height may be moved to a near whole number, so 0.7 cm can
        // come back slightly different, here by up to 0.0035 cm.
        EXPECT_NEAR(t.TextHight(), 0.7, 0.7 * 0.005); // the point size is rounded within 0.05
        EXPECT_EQ(t.Spacing(), v >= 4 ? 1.25 : 1.0);
        EXPECT_EQ(t.TextAddSpace(), v >= 5);
        EXPECT_EQ(t.NullAusblenden(), v >= 6);
        EXPECT_EQ(t.AusblendenBezugsElement(), v >= 7 ? QStringLiteral("Bezug") : QStringLiteral("Kopf"));
        EXPECT_EQ(t.Praefix(), v >= 8 ? QStringLiteral("ab ") : QString());
        EXPECT_EQ(t.Suffix(), v >= 8 ? QStringLiteral(" €") : QString());
        EXPECT_EQ(t.Formel(), v >= 9 ? QStringLiteral("*2") : QString());
        EXPECT_EQ(t.Colorname(), v >= 10 ? QStringLiteral("Rot") : QStringLiteral("Alt"));
        EXPECT_EQ(t.NachkommastellenAusblenden(), v >= 11 ? 1 : 0);
        EXPECT_EQ(t.ZahlAufschlag(), v >= 12 ? 0.5 : 0.0);
        EXPECT_EQ(t.Stretch(), v >= 13 ? 0.75 : 1.0);
        EXPECT_EQ(t.ScaledText().Caption(), t.DisplayText());
    }
}

TEST_F(TextItemTest, ATextMadeToBeReadSkipsItsDefaultCaption) {
    // the class's factories: one for new texts, one for texts to be read
    std::unique_ptr<TObject> made(TPmxDIText::StaticClass().Create());
    // An item made to be read skips laying out a default text that the record replaces anyway. It
    // already has its stored text, but the caption stays empty until something sets it, so such an
    // item is not ready to be shown.
    std::unique_ptr<TObject> toRead(TPmxDIText::StaticClass().CreateToRead());
    EXPECT_EQ(static_cast<TPmxDIText *>(made.get())->ScaledText().Caption(), QStringLiteral("Text"));
    EXPECT_EQ(static_cast<TPmxDIText *>(toRead.get())->ScaledText().Caption(), QString());
    EXPECT_EQ(static_cast<TPmxDIText *>(toRead.get())->text(), QStringLiteral("Text"));
    // a kind without a constructor of its own for reading is made as usual
    class TDerivedText : public TPmxDIText {
    public:
        const TClassInfo &ClassType() const override { return TPmxDIText::StaticClass(); }
    };
    EXPECT_EQ(jx_detail::ReadFactoryFor<TDerivedText>(), nullptr);
    EXPECT_NE(jx_detail::ReadFactoryFor<TPmxDIText>(), nullptr);
}

TEST_F(TextItemTest, ATextLoadedWithItsContainerEqualsOneReadIntoANewText) {
    // Loading does not lay out a new text's default caption first; what the
    // record leaves alone must still come out as in a text made normally.
    struct Case {
        int version;
        const char *text, *font;
    };
    // The cases pick the points where skipping the default layout could show: a font equal to that
    // of a new item, one differing in case alone, another font, and an empty text. Versions 1 and
    // 3 also leave fields unread.
    for (const Case &c : {Case{1, "Eins", "Arial"}, Case{3, "Alt", "DejaVu Sans"}, Case{13, "12,50", "arial"},
                          Case{13, "", "DejaVu Sans"}}) {
        SCOPED_TRACE(c.version);
        const QByteArray record = TextRecord([&](TWriter &w) {
            w.WriteInteger(qint32(c.version));
            w.WriteString(QString::fromUtf8(c.text));
            if (c.version >= 2) w.WriteInteger(qint32(15));
            w.WriteString(QString::fromUtf8(c.font));
            w.WriteInteger(qint32(1));
            w.WriteBoolean(false);
            if (c.version >= 3) w.WriteBoolean(true);
            w.WriteInteger(qint32(2));
            w.WriteInteger(qint32(0x0000FF));
            w.WriteFloat(0.7);
            // Writes the fields of version 4 to 13 in one go: the spacing, two switches, five
            // strings, a number and two more floats. This fits the versions used in the table; a
            // case between 4 and 12 would get too many fields.
            if (c.version >= 4) { // the fields of versions 4 to 13
                w.WriteFloat(1.25);
                w.WriteBoolean(false);
                w.WriteBoolean(false);
                for (int i = 0; i < 5; ++i) w.WriteString(QString());
                w.WriteInteger(qint32(0));
                w.WriteFloat(0.5);
                w.WriteFloat(0.5);
            }
        });
        // One read into a new text that then enters a page, one loaded with its page.
        TPmxContainer page, other;
        // The separately read item also enters a container before the comparison, so that both are
        // judged in the same surroundings.
        other.AddDrawItemX(ReadItem<TPmxDIText>(record), QStringLiteral("Text"));
        auto *single = jx_cast<TPmxDIText>(other.DrawItemByIndex(0));
        ASSERT_TRUE(single);
        ASSERT_EQ(Load(page, ContainerRecord(5, [&](TWriter &w) { w.Write(record.constData(), record.size()); })), 1);
        auto *loaded = jx_cast<TPmxDIText>(page.DrawItemByIndex(0));
        ASSERT_TRUE(loaded);
        // Equal records are not enough, since the caption and the measured sizes are not stored.
        // These are compared one by one below.
        EXPECT_EQ(Bytes([&](TWriter &w) { loaded->WriteData(w); }), Bytes([&](TWriter &w) { single->WriteData(w); }));
        const TPmxScaledText &a = loaded->ScaledText(), &b = single->ScaledText();
        EXPECT_EQ(a.Caption(), b.Caption());
        EXPECT_EQ(a.FontSize(), b.FontSize());
        EXPECT_EQ(a.Angel(), b.Angel());
        EXPECT_EQ(a.RenderingWidth(), b.RenderingWidth());
        EXPECT_EQ(a.RenderingHeight(), b.RenderingHeight());
    }
}

TEST_F(TextItemTest, BrokenRecordClosesTheUpdateBracket) {
    QByteArray bytes = TextRecord([](TWriter &w) {
        w.WriteInteger(qint32(13));
        w.WriteString(QStringLiteral("Kaputt"));
        // Version 13 has the angle, a number, after the text. The string in its place makes the
        // read fail after the text was taken, with the update still open.
        w.WriteString(QStringLiteral("kein Winkel"));
    });
    TPmxDIText t;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer, 4096);
    // Takes the leading string off the record, which ReadData expects to be gone.
    r.ReadString();
    EXPECT_THROW(t.ReadData(r), EReadError);
    // the scaled text renders again
    t.Settext(QStringLiteral("Weiter"));
    // A measured width above zero shows that the failed read ended its update; otherwise the new
    // text would not be laid out.
    EXPECT_GT(t.ScaledText().WidthCm(), 0.0);
}

TEST_F(TextItemTest, AutoSize) {
    TPmxContainer c;
    TPmxDIText *t = Add<TPmxDIText>(c, 1, 1, 5, 0.5);
    QImage image = WhiteImage(10, 10, 96);
    QPainter painter(&image);
    TCanvas canvas(painter);

    t->Settext(QStringLiteral("Preis"));
    // Measures the display text on the canvas and takes over its width and height. Changing the
    // text alone does not resize the item, so the call is repeated after each change below.
    t->RefreshSizeFromContent(canvas);
    const double width = t->Width().SimpleValue();
    EXPECT_NEAR(width, t->DisplayTextWidthCm(), 1e-12);
    EXPECT_NEAR(t->Height().SimpleValue(), t->TextHight(), 1e-12);

    // a right-aligned item without horizontal anchors keeps its right edge
    t->SetAlignment(TAlignment::taRightJustify);
    // Left and width change together on a right-aligned item, so the edge is noted before the text
    // becomes longer.
    const double right = t->Right().SimpleValue();
    t->Settext(QStringLiteral("Preis je Stück"));
    t->RefreshSizeFromContent(canvas);
    EXPECT_GT(t->Width().SimpleValue(), width);
    EXPECT_NEAR(t->Right().SimpleValue(), right, 1e-9);

    // a centred one keeps its centre
    t->SetAlignment(TAlignment::taCenter);
    const double centre = t->HorizontalCenter().SimpleValue();
    t->Settext(QStringLiteral("x"));
    t->RefreshSizeFromContent(canvas);
    EXPECT_NEAR(t->HorizontalCenter().SimpleValue(), centre, 1e-9);

    // an empty display text: no width; height 0 unless the height is fixed
    t->SetNullAusblenden(true);
    t->Settext(QStringLiteral("0"));
    t->RefreshSizeFromContent(canvas);
    EXPECT_EQ(t->Width().SimpleValue(), 0.0);
    EXPECT_EQ(t->Height().SimpleValue(), 0.0);
    // The height was just set to 0 by the empty text. It is put back by hand so that the next
    // measuring can show that a fixed height is left alone.
    t->Height().SetSimpleValue(0.5);
    t->SetFixedTextHight(true);
    t->RefreshSizeFromContent(canvas);
    EXPECT_EQ(t->Height().SimpleValue(), 0.5);

    // off, or with two horizontal anchors, nothing changes
    t->Settext(QStringLiteral("lang genug"));
    t->SetAutoSize(false);
    t->RefreshSizeFromContent(canvas);
    // The width is still 0 from the empty text before: with auto size off even a long text does
    // not change it.
    EXPECT_EQ(t->Width().SimpleValue(), 0.0);
    t->SetAutoSize(true);
    TPmxDIText *anchor = Add<TPmxDIText>(c, 0, 5, 8, 0.5);
    // Both edges are tied to the other item, which is 8 cm wide, with no offset. They fix the
    // width at 8 cm, and auto size must not override that although it is on again.
    t->Left().CreateDrawItemConnection(anchor->Uid(), stLeft, 0);
    t->Right().CreateDrawItemConnection(anchor->Uid(), stRight, 0);
    t->RefreshSizeFromContent(canvas);
    EXPECT_NEAR(t->Width().SimpleValue(), 8, 1e-9);
}

// A width from outside (the frame width written, a resize) is not taken by
// a text whose width follows its content: measured again, it stays where it
// was, whatever its alignment. A text that does not size itself, or whose
// width is held by two anchors, takes it.
TEST_F(TextItemTest, ATextThatSizesItselfTakesNoWidthFromOutside) {
    QImage image = WhiteImage(10, 10, 96);
    QPainter painter(&image);
    TCanvas canvas(painter);
    // The field name comes from the language texts, so the writer below works with the name the
    // item itself uses.
    const QString frameWidth = TPmxDrawItem::LanguageText(jxLng_cPmxDiFrameWidth);
    // Both writers lead to the same result on an item 1 cm wide: the first sets the width to 3,
    // the second adds 2. One expected value of 3.0 therefore serves both.
    const struct {
        const char *Writer;
        std::function<void(TPmxDrawItem &)> Write;
    } writers[] = {
        {"Rahmen Breite", [&](TPmxDrawItem &i) { i.SetFloatField(frameWidth, 3); }},
        {"resize", [](TPmxDrawItem &i) { i.AddToWidthExt(2); }},
    };
    // A text and lines of text, aligned and sized as asked.
    const struct {
        const char *Kind;
        // Builds the item in the given container, which keeps it; the pointer returned is valid as
        // long as that container lives.
        std::function<TPmxDrawItem *(TPmxContainer &, TAlignment, bool)> Make;
    } kinds[] = {
        {"Text",
         [&](TPmxContainer &c, TAlignment aAlignment, bool aAutoSize) {
             TPmxDIText *t = Add<TPmxDIText>(c, 8, 1, 1, 0.5);
             t->SetAlignment(aAlignment);
             t->SetAutoSize(aAutoSize);
             t->Settext(QStringLiteral("25.00"));
             return t;
         }},
        {"Textzeilen",
         [&](TPmxContainer &c, TAlignment aAlignment, bool aAutoSize) {
             TPmxDIStrings *t = Add<TPmxDIStrings>(c, 8, 1, 1, 0.5);
             t->SetAlignment(aAlignment);
             t->SetAutoSize(aAutoSize);
             SetLinesOf(*t, {QStringLiteral("25.00"), QStringLiteral("125.00")});
             return t;
         }},
    };
    // Two kinds, two writers, three alignments and auto size on or off make 24 combinations, each
    // with a container of its own.
    for (const auto &kind : kinds)
        for (const auto &writer : writers)
            for (const TAlignment alignment :
                 {TAlignment::taLeftJustify, TAlignment::taRightJustify, TAlignment::taCenter})
                for (const bool autoSize : {true, false}) {
                    SCOPED_TRACE(testing::Message() << kind.Kind << ", " << writer.Writer << ", alignment "
                                                    << int(alignment) << (autoSize ? ", auto size" : ""));
                    TPmxContainer c;
                    TPmxDrawItem *t = kind.Make(c, alignment, autoSize);
                    // The first measuring brings a self-sizing item from 1 cm to the width of its
                    // content. The rectangle is noted after that, or the comparison would see this
                    // step as a change.
                    t->RefreshSizeFromContent(canvas);
                    const QRectF before = t->DrawRect();
                    EXPECT_EQ(t->WidthFollowsContent(), autoSize);
                    writer.Write(*t);
                    // Measuring again is what drops the foreign width. The left edge is checked as
                    // well, because a right-aligned or centred item could keep its width and still
                    // have moved.
                    t->RefreshSizeFromContent(canvas);
                    EXPECT_NEAR(t->Left().SimpleValue(), before.left(), 1e-9);
                    EXPECT_NEAR(t->Width().SimpleValue(), autoSize ? before.width() : 3.0, 1e-9);
                }
    // Held by two anchors the width is the anchors', not the content's.
    TPmxContainer c;
    TPmxDIText *t = Add<TPmxDIText>(c, 1, 1, 1, 0.5);
    TPmxDIText *anchor = Add<TPmxDIText>(c, 0, 5, 8, 0.5);
    t->Left().CreateDrawItemConnection(anchor->Uid(), stLeft, 0);
    t->Right().CreateDrawItemConnection(anchor->Uid(), stRight, 0);
    // Auto size is on, as in a new item, and still the answer is no: two anchors take precedence.
    EXPECT_FALSE(t->WidthFollowsContent());
}

TEST_F(TextItemTest, ScaleBy) {
    TPmxDIText t;
    // Scaling by 2 about the origin has to reach the text height as well as the item height, both
    // from 0.5 to 1.0; otherwise the letters would no longer fill the line.
    t.DoScaleBy(0, 0, 2);
    EXPECT_NEAR(t.TextHight(), 1.0, 1e-12);
    EXPECT_EQ(t.Height().SimpleValue(), 1.0);
}

// ---- drawing

QImage DrawText(TPmxDIText &t, int dpi, double zoom = 1.0, TPmxDrawType type = PmxDtAll, QColor background = Qt::white) {
    const int px = CmToPixel(dpi, 8, zoom);
    QImage image = WhiteImage(px, px / 2, dpi);
    // Filling changes the pixels and keeps the resolution the image was made with.
    image.fill(background);
    QPainter painter(&image);
    TCanvas canvas(painter);
    t.Draw(0, 0, canvas, zoom, type);
    return image;
}

TEST_F(TextItemTest, DrawingScalesWithResolutionAndZoom) {
    TPmxContainer c;
    TPmxDIText *t = Add<TPmxDIText>(c, 1, 1, 4, 0.5);
    t->Settext(QStringLiteral("Einstärken HH"));
    t->SetTextHight(0.8);
    const QRect base = InkBounds(DrawText(*t, 96));
    ASSERT_FALSE(base.isEmpty());
    // the ink starts at the left edge and stays within the line height
    EXPECT_GE(base.left(), CmToPixel(96, 1, 1));
    EXPECT_LE(base.left(), CmToPixel(96, 1, 1) + 3);
    EXPECT_GE(base.top(), CmToPixel(96, 1, 1));
    EXPECT_LE(base.bottom(), CmToPixel(96, 1.8, 1));
    const double widthCm = t->DisplayTextWidthCm();
    // The measured width includes the gaps beside the outer letters, so the ink must end before
    // it.
    EXPECT_LE(base.right(), CmToPixel(96, 1 + widthCm, 1));
    for (auto [dpi, zoom] : {std::pair{300, 1.0}, std::pair{600, 1.0}, std::pair{600, 0.5}, std::pair{96, 2.0}}) {
        const QRect box = InkBounds(DrawText(*t, dpi, zoom));
        // The factors are 3.125, 6.25, 3.125 and 2. The pairs 300 dpi at zoom 1 and 600 dpi at
        // zoom 0.5 have to give the same size.
        const double factor = dpi * zoom / 96.0;
        // within the anti-aliased fringe of the small rendering; scaling twice would be far off
        EXPECT_NEAR(box.width(), base.width() * factor, 2 + 2 * factor) << dpi << " dpi, zoom " << zoom;
        EXPECT_NEAR(box.height(), base.height() * factor, 2 + 2 * factor) << dpi << " dpi, zoom " << zoom;
        // The gap between the item's left edge and the first ink belongs to the letter. It grows
        // with the factor and is therefore added to the expected position.
        const double bearing = base.left() - CmToPixel(96, 1, 1);
        EXPECT_NEAR(box.left(), CmToPixel(dpi, 1, zoom) + bearing * factor, 1 + factor) << dpi;
    }
}

TEST_F(TextItemTest, DrawingAlignments) {
    TPmxContainer c;
    TPmxDIText *t = Add<TPmxDIText>(c, 1, 1, 6, 0.5);
    // With auto size off the item keeps its 6 cm, from 1 to 7 cm, and the text has room to move
    // inside. That gives 7 cm as the right edge and 4 cm as the centre.
    t->SetAutoSize(false);
    t->Settext(QStringLiteral("HHH"));
    const int w = CmToPixel(96, t->DisplayTextWidthCm(), 1);
    t->SetAlignment(TAlignment::taRightJustify);
    QRect box = InkBounds(DrawText(*t, 96));
    EXPECT_LE(box.right(), CmToPixel(96, 7, 1));
    // The ink may not start further left than one text width before the right edge, which rules
    // out a text that is merely long.
    EXPECT_GE(box.left(), CmToPixel(96, 7, 1) - w);
    EXPECT_GE(box.right(), CmToPixel(96, 7, 1) - 4);
    t->SetAlignment(TAlignment::taCenter);
    box = InkBounds(DrawText(*t, 96));
    EXPECT_NEAR((box.left() + box.right()) / 2.0, CmToPixel(96, 4, 1), 3);
}

TEST_F(TextItemTest, EmptyTextPaintsNothing) {
    TPmxContainer c;
    TPmxDIText *t = Add<TPmxDIText>(c, 1, 1, 4, 0.5);
    // Formula and prefix are set on purpose: applied to an empty text, either of them would leave
    // something to paint.
    t->SetFormel(QStringLiteral("+1"));
    t->SetPraefix(QStringLiteral("ab "));
    t->Settext(QString());
    EXPECT_TRUE(InkBounds(DrawText(*t, 96)).isEmpty());
    // a display text emptied by a rule paints nothing either
    t->SetFormel(QString());
    t->SetNullAusblenden(true);
    t->Settext(QStringLiteral("0,00"));
    EXPECT_TRUE(InkBounds(DrawText(*t, 96)).isEmpty());
}

TEST_F(TextItemTest, SeparationPlates) {
    TPmxContainer c;
    TPmxDIText *t = Add<TPmxDIText>(c, 1, 1, 4, 0.5);
    t->Settext(QStringLiteral("HHHH"));
    t->SetTextHight(1);
    // The dark grey occurs in none of the expected text colours, so both white text and the
    // absence of text can be recognised on it.
    const QColor grey(0x40, 0x40, 0x40);
    const QRgb bg = 0x404040;
    // On the colour plate black is left out, middle grey becomes white and red stays. On the black
    // plate red becomes white while grey and black stay. Hidden items turn grey whatever their
    // colour. The item colours have red in the lowest byte, the image colours in the highest, so
    // the two red values look different.
    const struct {
        TColor color;
        TPmxDrawType type;
        QRgb drawn; // the colour of the text; bg: nothing drawn
    } cases[] = {
        {clBlack, PmxDtOnlyColor, bg},        {0x808080, PmxDtOnlyColor, 0xFFFFFF},
        {clRed, PmxDtOnlyColor, 0xFF0000},    {clRed, PmxDtOnlyBlackRestWhite, 0xFFFFFF},
        {0x808080, PmxDtOnlyBlackRestWhite, 0x808080}, {clBlack, PmxDtOnlyBlackRestWhite, 0x000000},
        {clRed, PmxDtAusgeblendet, 0x808080}, {clRed, PmxDtAll, 0xFF0000},
    };
    for (const auto &k : cases) {
        t->SetColor(k.color);
        const QImage image = DrawText(*t, 96, 1.0, k.type, grey);
        EXPECT_EQ(CountColor(image, k.drawn) > 0, true) << k.color << " " << int(k.type);
        if (k.drawn == bg) {
            // Counting the background over the full image proves that nothing was drawn, not even
            // a fringe in another shade.
            EXPECT_EQ(CountColor(image, bg), image.width() * image.height());
        }
        // the text keeps its colour
        EXPECT_EQ(t->ScaledText().FontColor(), k.color);
    }
}

TEST_F(TextItemTest, RotatedText) {
    TPmxContainer c;
    TPmxDIText *t = Add<TPmxDIText>(c, 3, 3, 4, 0.5);
    t->Settext(QStringLiteral("HHHHHH"));
    const QRect flat = InkBounds(DrawText(*t, 96));
    t->SetTextAngel(90);
    const QRect turned = InkBounds(DrawText(*t, 96));
    // counter-clockwise about the top-left corner: the text runs upwards from there
    EXPECT_GT(turned.height(), turned.width());
    // Turned by 90 degrees, the width of the flat text becomes its height; 3 pixels allow for the
    // different smoothing of the edges.
    EXPECT_NEAR(turned.height(), flat.width(), 3);
    // The text turns about the item's top-left corner at 3 cm and runs upwards, so no ink may lie
    // below that height.
    EXPECT_LE(turned.bottom(), CmToPixel(96, 3, 1) + 1);
}

// The painted rectangle holds the turned text, at every angle and alignment,
// and the hit test follows it: the text is found where it is seen.
TEST_F(TextItemTest, PaintedRectHoldsTheTurnedText) {
    TPmxContainer c;
    TPmxDIText *t = Add<TPmxDIText>(c, 4, 2, 3, 0.5);
    t->SetAutoSize(false);
    t->Settext(QStringLiteral("HHH"));
    EXPECT_EQ(t->PaintedRect(), t->DrawRect()); // not turned: its box
    auto px = [](double cm) { return CmToPixel(96, cm, 1); };
    for (TAlignment alignment : {TAlignment::taLeftJustify, TAlignment::taRightJustify})
        for (int angle : {90, 180, 270, 45}) {
            t->SetAlignment(alignment);
            t->SetTextAngel(angle);
            const QRect ink = InkBounds(DrawText(*t, 96));
            ASSERT_FALSE(ink.isEmpty()) << angle;
            const QRectF r = t->PaintedRect();
            const QRect frame(QPoint(px(r.left()), px(r.top())), QPoint(px(r.right()), px(r.bottom())));
            // The ink may stick out by one pixel for rounding. The two checks after it demand at
            // least half the frame in each direction, so an oversized rectangle would fail too.
            EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).contains(ink)) << angle << " " << int(alignment);
            EXPECT_GE(ink.width(), frame.width() / 2) << angle;
            EXPECT_GE(ink.height(), frame.height() / 2) << angle;
            // Converts pixels back to centimetres at 96 dpi, as the hit test works in centimetres:
            // pixel 96 lies at 2.54 cm.
            const QPointF inkCentre = QRectF(ink).center() * 2.54 / 96;
            EXPECT_TRUE(t->PointInDrawRect(inkCentre.x(), inkCentre.y())) << angle;
            EXPECT_EQ(c.DrawItemAtPos(inkCentre.x(), inkCentre.y(), false, false), t) << angle;
        }
    // Turned upwards, the text leaves its box; there it is not hit.
    t->SetAlignment(TAlignment::taLeftJustify);
    t->SetTextAngel(90);
    // The point lies in the item's box, which covers 4 to 7 cm across and 2 to 2.5 cm down, but
    // the turned text has left that place.
    EXPECT_FALSE(t->PointInDrawRect(6.5, 2.25));
    // The small area starts at 3.8 and 1.5 cm, above the box and across the line where the text
    // now rises. Selecting by area therefore has to use the turned text as well.
    EXPECT_EQ(c.GetItemNamesImBereich(3.8, 1.5, 0.4, 0.2, false, false), QList<TPmxDrawItem *>{t});
}
} // namespace

namespace {
// A page with a text item and a multi-line text item written as PDF: the words
// stay text, where the layout put them.
TEST_F(TextItemTest, PdfKeepsTextWhereTheLayoutPutIt) {
    TPmxContainer c;
    TPmxDIText *t = Add<TPmxDIText>(c, 2, 3, 8, 0.5);
    t->Settext(QStringLiteral("Gleitsicht 1,5"));
    t->SetAlignment(TAlignment::taRightJustify);
    TPmxDIStrings *s = Add<TPmxDIStrings>(c, 2, 5, 8, 2);
    SetLinesOf(*s, Texts({"Erste Zeile", "Zweite Zeile"}));
    QByteArray pdf;
    {
        // The inner block matters: at its end painter, writer and buffer are destroyed in this
        // order, which completes the PDF before it is loaded below.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Without margins the page coordinates start at the edge of the paper, so positions in
        // centimetres can be compared directly.
        writer.setPageMargins(QMarginsF());
        writer.setResolution(1200);
        QPainter painter(&writer);
        TCanvas canvas(painter);
        for (TPmxDrawItem *item : c.Itemlist()) item->Draw(0, 0, canvas, 1.0, PmxDtAll);
    }
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    ASSERT_TRUE(document);
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    ASSERT_TRUE(page);
    const auto boxes = page->textList();
    QStringList words;
    for (const auto &box : boxes) words.append(box->text());
    // The reader returns one box per word. Text drawn as shapes would give no words at all, and
    // the order shows the text item before the two lines.
    EXPECT_EQ(words, Texts({"Gleitsicht", "1,5", "Erste", "Zeile", "Zweite", "Zeile"}));
    // The checks below index up to box 4, so a wrong count has to stop the test here.
    ASSERT_EQ(boxes.size(), 6u);
    // PDF positions are in points of 1/72 inch, about 28.35 to the centimetre. The tolerance of
    // 1.5 points below is therefore about half a millimetre.
    const double pointsPerCm = 72 / 2.54;
    // right-aligned: the last word ends at the item's right edge (10 cm)
    EXPECT_NEAR(boxes[1]->boundingBox().right(), 10 * pointsPerCm, 1.5);
    EXPECT_NEAR(boxes[2]->boundingBox().left(), 2 * pointsPerCm, 1.5);
    // the second line lies one line height below the first
    EXPECT_NEAR(boxes[4]->boundingBox().top() - boxes[2]->boundingBox().top(), s->TextHight() * pointsPerCm, 1.0);
}
} // namespace
