// The delivery-range views and bars drawn onto an image and sampled, their
// data from a lens or the page variables, fields and records; the
// page-variable item.

#include "vskfixture.h"

#include "designer/pagevariables.h"

#include "foundation/canvas.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "support/rendercheck.h"

#include <QPainter>

namespace {

// 100 pixels per centimetre: a cell of 0.2 cm is 20 pixels.
constexpr int kDpi = 254;
constexpr int kPxProCm = 100;

// Draws one item alone at offset 0/0 and scale 1.0 onto a white image, so a pixel the item leaves
// out stays white and can be told from a painted one.
QImage Render(int aWidth, int aHeight, TPmxDrawItem &aItem) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    // Gives 254 * 10000 / 254 = 10000 dots per metre, which is the 100 pixels per centimetre that
    // At uses to turn centimetres into pixels. The two must stay in step, or the samples hit other
    // places than the ones named.
    image.setDotsPerMeterX(kDpi * 10000 / 254);
    image.setDotsPerMeterY(kDpi * 10000 / 254);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(painter);
    aItem.Draw(0, 0, canvas, 1.0, PmxDtAll);
    // Ends painting so that the returned image is no longer an active paint device.
    painter.end();
    return image;
}

// The colour at a point given in cm.
QRgb At(const QImage &aImage, double aX, double aY) {
    // The cast truncates, so 0.75 cm is pixel 75, and the mask drops the alpha byte that pixel()
    // returns. Samples taken 0.1 cm beside a boundary have 10 pixels to spare, which keeps
    // rounding from deciding a test.
    return aImage.pixel(int(aX * kPxProCm), int(aY * kPxProCm)) & 0xFFFFFF;
}

// These are QRgb values with red in the high byte. TColor has red in the low byte, so the two
// kinds must not be compared without a conversion.
constexpr QRgb kWhite = 0xFFFFFF, kGreen = 0x008000, kNavy = 0x000080, kRed = 0xFF0000;

class VskItems : public VskFixture {};

TEST_F(VskItems, RangeViewDrawsTheCellsTheSlopesKeep) {
    TPmxDIVSKRangeView view;
    view.Left().SetSimpleValue(0.5);
    view.Top().SetSimpleValue(0.5);
    const QImage image = Render(300, 500, view);
    // With the defaults of 9 columns, 20 rows and cells of 0.2 cm the view is 1.8 cm wide and 4 cm
    // high; placed at 0.5/0.5 it ends at 2.3/4.5 and fits the image of 3 by 5 cm.
    EXPECT_DOUBLE_EQ(view.Width().SimpleValue(), 9 * 0.2); // the grid fixes the size
    EXPECT_DOUBLE_EQ(view.Height().SimpleValue(), 20 * 0.2);
    int drawn = 0;
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 9; ++c) {
            // Both default slopes fall by one row per column: the top one cuts the cells above the
            // diagonal, the bottom one those more than 11 rows below it. Column 1 keeps rows 1 to
            // 12, column 9 rows 9 to 20.
            const bool expected = c <= r && r - c <= 11;
            // Sampling the centre keeps clear of the cell borders; row 1, column 1 is read at
            // 0.6/0.6 cm.
            const QRgb centre = At(image, 0.5 + (c - 0.5) * 0.2, 0.5 + (r - 0.5) * 0.2);
            EXPECT_EQ(centre, expected ? kGreen : kWhite) << r << "/" << c;
            drawn += expected;
        }
    // 9 columns with 12 kept rows each. The count guards the expectation itself, since the loop
    // compares only cell by cell.
    EXPECT_EQ(drawn, 108);
    // rising slopes keep the other triangle
    view.SetSlopeTop(-1);
    // Slope 0 leaves the bottom uncut. Row 20, column 1 was white before, as 20 - 1 = 19 is more
    // than 11, and is now drawn.
    view.SetSlopeBottom(0);
    const QImage rising = Render(300, 500, view);
    EXPECT_EQ(At(rising, 0.5 + 8.5 * 0.2, 0.5 + 0.5 * 0.2), kGreen); // row 1, column 9
    EXPECT_EQ(At(rising, 0.5 + 0.5 * 0.2, 0.5 + 0.5 * 0.2), kWhite); // row 1, column 1
    EXPECT_EQ(At(rising, 0.5 + 0.5 * 0.2, 0.5 + 19.5 * 0.2), kGreen); // row 20, column 1
}

// Stands in for a page that knows one colour name, "Rot" in upper or lower case; another name
// gives 0, which is black. An item gets its named colours from the container it was added to.
class TColorPage : public TPmxContainer {
public:
    TColor ColorRGBFromFarbname(const QString &aFarbname) override {
        return SameTextAscii(aFarbname, QStringLiteral("Rot")) ? RGBToColor(255, 0, 0) : TColor(0);
    }
};

TEST_F(VskItems, RangeViewFieldsAndNamedColors) {
    TColorPage page;
    auto owned = std::make_unique<TPmxDIVSKRangeView>();
    // The plain pointer is taken before the move, because the page owns the view from then on. It
    // stays valid as long as the page lives.
    TPmxDIVSKRangeView *view = owned.get();
    page.AddDrawItemX(std::move(owned), QStringLiteral("R"));
    view->SetItemCountHor(2);
    view->SetItemCountVer(2);
    view->SetStringField(QStringLiteral("Farbname"), QStringLiteral("rot"));
    const QImage image = Render(100, 100, *view);
    // Centre of the first 0.2 cm cell, with the view left at its default position.
    EXPECT_EQ(At(image, 0.1, 0.1), kRed);
    EXPECT_EQ(view->GetColorField(QStringLiteral("Farbe")), RGBToColor(255, 0, 0)); // the resolved value is kept

    view->SetStringField(QStringLiteral("Slope oben"), QStringLiteral("ANSTEIGEND"));
    EXPECT_EQ(view->SlopeTop(), -1);
    // An unknown word is ignored and the slope keeps its last value, unlike the bar's Orientation
    // field, which throws.
    view->SetStringField(QStringLiteral("Slope oben"), QStringLiteral("steil"));
    EXPECT_EQ(view->SlopeTop(), -1);
    EXPECT_EQ(view->GetStringField(QStringLiteral("Slope unten")), QStringLiteral("abfallend"));
    // The stored name is "rot", so the old name is matched without regard to case.
    view->ChangeColorName(QStringLiteral("ROT"), QStringLiteral("Signalrot"));
    EXPECT_EQ(view->Colorname(), QStringLiteral("Signalrot"));
    view->DoScaleBy(0, 0, 2);
    EXPECT_DOUBLE_EQ(view->BorderWidth(), 0.01);
    TStringList names;
    view->GetFieldNames(names);
    // Checks the end of the list, so a field added after this one has to be reflected here.
    EXPECT_EQ(names[names.Count() - 1], QStringLiteral("Slope unten"));
}

// A horizontal bar 10 cm long on the scale -10 .. +10: 0.5 cm per dioptre.
TPmxDIVSKRangeBar *Bar(TPmxDIVSKRangeBar &aBar) {
    // The bar covers 0.5 to 10.5 cm across and 0.5 to 1.0 cm down, hence the samples at y = 0.75.
    // A power v lies at 0.5 + (v + 10) * 0.5 cm: -5 at 3.0, 0 at 5.5 and +5 at 8.0.
    aBar.Left().SetSimpleValue(0.5);
    aBar.Top().SetSimpleValue(0.5);
    aBar.Width().SetSimpleValue(10);
    aBar.Height().SetSimpleValue(0.5);
    // Hands back the caller's own object so that calls can be chained; no ownership passes.
    return &aBar;
}

TEST_F(VskItems, BarSplitsRangesIntoMinusAndPlusParts) {
    TPmxDIVSKRangeBar bar;
    Bar(bar);
    EXPECT_DOUBLE_EQ(bar.CmProDpt(), 0.5);
    QImage image = Render(1100, 150, bar);
    const double y = 0.75;
    // No range has been set yet, so this shows the default first range of -5 to +5. Its edges lie
    // 2.5 and 7.5 cm into the bar, with one sample on either side of each.
    EXPECT_EQ(At(image, 0.5 + 2.4, y), kWhite); // below -5
    EXPECT_EQ(At(image, 0.5 + 2.6, y), kGreen); // -5 .. 0
    EXPECT_EQ(At(image, 0.5 + 4.9, y), kGreen);
    EXPECT_EQ(At(image, 0.5 + 5.1, y), kNavy); // 0 .. +5
    EXPECT_EQ(At(image, 0.5 + 7.4, y), kNavy);
    EXPECT_EQ(At(image, 0.5 + 7.6, y), kWhite);
    EXPECT_EQ(At(image, 0.5, 0.5), kWhite); // no red frame

    // -12 .. -2 is cut to -10 .. -2 and the item gets a red frame
    bar.SetSphVon(1, -12);
    // The cut range ends at (-2 + 10) * 0.5 = 4 cm into the bar, between the samples at 3.9 and
    // 4.1.
    bar.SetSphBis(1, -2);
    image = Render(1100, 150, bar);
    EXPECT_EQ(At(image, 0.6, y), kGreen);
    EXPECT_EQ(At(image, 0.5 + 3.9, y), kGreen);
    EXPECT_EQ(At(image, 0.5 + 4.1, y), kWhite);
    // The frame is sampled on the top edge at +4 dioptres, where no range is drawn, and on the
    // left edge.
    EXPECT_EQ(At(image, 0.5 + 7, 0.5), kRed);
    EXPECT_EQ(At(image, 0.5, 0.7), kRed);
}

TEST_F(VskItems, VerticalBarPutsTheMaximumAtTheTopForAnyBounds) {
    TPmxDIVSKRangeBar bar;
    bar.Left().SetSimpleValue(0.5);
    bar.Top().SetSimpleValue(0.5);
    bar.Width().SetSimpleValue(0.5);
    bar.Height().SetSimpleValue(10);
    // Turning the bar swaps width and height, 0.5 by 10 becoming 10 by 0.5. The second call finds
    // the orientation unchanged and must not swap back, or the height would be 10 again.
    bar.SetOrientation(rboVertical);
    bar.SetOrientation(rboVertical); // once only
    EXPECT_DOUBLE_EQ(bar.Height().SimpleValue(), 0.5);
    // Restores the upright shape that the swap has just turned over.
    bar.Width().SetSimpleValue(0.5);
    bar.Height().SetSimpleValue(10);
    bar.SetMinValue(-2);
    // The scale spans 10 dioptres over 10 cm and runs downwards from the maximum, so a power v
    // lies 8 - v cm below the top: +4 at 4, 0 at 8 and -1 at 9.
    bar.SetMaxValue(8); // 1 cm per dioptre
    bar.SetSphVon(1, -1);
    bar.SetSphBis(1, 4);
    const QImage image = Render(150, 1100, bar);
    const double x = 0.75;
    EXPECT_EQ(At(image, x, 0.5 + 3.9), kWhite); // above +4
    EXPECT_EQ(At(image, x, 0.5 + 4.1), kNavy);  // +4 .. 0
    EXPECT_EQ(At(image, x, 0.5 + 7.9), kNavy);
    EXPECT_EQ(At(image, x, 0.5 + 8.1), kGreen); // 0 .. -1
    EXPECT_EQ(At(image, x, 0.5 + 8.9), kGreen);
    EXPECT_EQ(At(image, x, 0.5 + 9.1), kWhite); // below -1
}

TEST_F(VskItems, BarWithEqualBoundsDrawsNothingAndKeepsItsSize) {
    TPmxDIVSKRangeBar bar;
    Bar(bar);
    bar.SetMinValue(3);
    bar.SetMaxValue(3);
    // A scale without extent gives 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(bar.CmProDpt(), 0);
    // Width would follow as factor times extent, here 2 * 0 = 0, so the call leaves the width
    // alone and the bar does not collapse.
    bar.SetCmProDpt(2);
    EXPECT_DOUBLE_EQ(bar.Width().SimpleValue(), 10);
    const QImage image = Render(1100, 150, bar);
    for (double x = 0.5; x < 10.5; x += 0.25) EXPECT_EQ(At(image, x, 0.75), kWhite) << x;
    // bounds from outside count: equal imposed bounds draw nothing either
    bar.SetMinValue(-10);
    bar.SetMaxValue(10);
    // The temporary bounds take the place of the bar's own for drawing only; MinValue and MaxValue
    // stay at -10 and 10.
    bar.SetMinValueTmp(4);
    bar.SetMaxValueTmp(4);
    EXPECT_DOUBLE_EQ(bar.CmProDptToDraw(), 0);
    EXPECT_EQ(Render(1100, 150, bar).pixel(300, 75) & 0xFFFFFF, kWhite);
    bar.SetCmProDpt(0.25);
    // The width follows the bar's own bounds, 20 dioptres * 0.25 = 5 cm, even while the temporary
    // ones are still equal.
    EXPECT_DOUBLE_EQ(bar.Width().SimpleValue(), 5);
}

TEST_F(VskItems, BarFields) {
    TPmxDIVSKRangeBar bar;
    Bar(bar);
    bar.SetStringField(QStringLiteral("orientation"), QStringLiteral("Vertikal"));
    EXPECT_EQ(bar.Orientation(), rboVertical);
    // Setting the field has the same effect as SetOrientation, so the width of 10 has changed
    // places with the height of 0.5.
    EXPECT_DOUBLE_EQ(bar.Width().SimpleValue(), 0.5);
    EXPECT_THROW_MSG(bar.SetStringField(QStringLiteral("Orientation"), QStringLiteral("Diagonal")), Exception,
                     QStringLiteral("TPmxDIVSKRangeBarCustom.SetStringField -> Orientation nicht definiert -> Diagonal"));
    // The digit in the field name selects the range, here the third.
    bar.SetFloatField(QStringLiteral("Sph3 bis"), 2.5);
    EXPECT_DOUBLE_EQ(bar.GetSphBis(3), 2.5);
    // The bar holds five ranges; an index past them reads 0.
    EXPECT_DOUBLE_EQ(bar.GetSphBis(6), 0);
    bar.SetColorField(QStringLiteral("Farbe Plusbereich"), 0x123456);
    EXPECT_EQ(bar.ColorPlus(), TColor(0x123456));
    EXPECT_EQ(bar.GetFieldNameType(QStringLiteral("Wirkungsbereich Nr.")), FtInteger);
    TStringList names;
    bar.GetFieldNames(names);
    EXPECT_EQ(names[names.Count() - 1], QStringLiteral("Durchmesser"));
    EXPECT_GE(names.IndexOf(QStringLiteral("CM pro DPT")), 0);
}

TEST_F(VskItems, LensBarTakesThePowerRangesOfItsDiameter) {
    auto owned = std::make_unique<TPmxDIVSKRangeBar>();
    TPmxDIVSKRangeBar *bar = owned.get();
    // The code is set before the bar has a page. The lens can be looked up only once the page
    // gives access to the base object.
    bar->SetGlascode(QStringLiteral("NOPE"));
    seite.AddDrawItemX(std::move(owned), QStringLiteral("B"));
    EXPECT_EQ(bar->Vsk6DesignerBaseObject(), &root);
    // a missing lens shows one range over the whole scale
    EXPECT_DOUBLE_EQ(bar->GetSphVon(1), -10);
    EXPECT_DOUBLE_EQ(bar->GetSphBis(1), 10);
    // Adds -1 .. 1, -2 .. 2 and so on up to -6 .. 6 behind the range that diameter 65 already has.
    for (int k = 0; k < 6; ++k) AddRange(QStringLiteral("65"), -k - 1.0, k + 1.0); // 7 ranges of 65
    bar->SetStringField(QStringLiteral("GlasEDV"), QStringLiteral("GL1"));
    bar->SetStringField(QStringLiteral("Durchmesser"), QStringLiteral("65"));
    EXPECT_DOUBLE_EQ(bar->GetSphVon(1), -6);
    EXPECT_DOUBLE_EQ(bar->GetSphBis(1), 6);
    EXPECT_DOUBLE_EQ(bar->GetSphVon(2), -1);
    // Range 1 is the one already there, ranges 2 to 5 are k = 0 to 3, and so -4 comes last. The
    // ranges for k = 4 and 5 find no place.
    EXPECT_DOUBLE_EQ(bar->GetSphVon(5), -4); // the first five
    bar->SetStringField(QStringLiteral("Durchmesser"), QStringLiteral("70"));
    EXPECT_DOUBLE_EQ(bar->GetSphVon(1), -4);
    EXPECT_DOUBLE_EQ(bar->GetSphBis(1), 3.5);
    // Diameter 70 has a single range. Range 2 held -1 .. 1 from the diameter before and must be
    // cleared, or a stale piece would be drawn.
    EXPECT_DOUBLE_EQ(bar->GetSphBis(2), 0);
    EXPECT_EQ(bar->GetStringField(QStringLiteral("Glas")), QStringLiteral("Glas Eins"));
}

TEST_F(VskItems, PageVariableBarShowsTheRangeTheTextDescribes) {
    TVsk6DesignerSeitenVariablenObject sv(&root);
    sv.SetGlasEDV(2, QStringLiteral("GL1"));
    sv.SetLieferbereichsbalkenMin(-6);
    TPmxDIVSKSeitenVariableRangeBar bar;
    bar.SetStringField(QStringLiteral("Anzeigetyp"), QStringLiteral("Glas 2"));
    // Choosing a lens type also sets an extra that suits a bar; the text item in the next test
    // gets the lens name instead. An extra of one's own must therefore be set after the type.
    EXPECT_EQ(bar.AnzeigetypZusatz(), PmxVSKSVATZGlasWirkungSphVonBis1);
    bar.SetAnzeigetypZusatz(PmxVSKSVATZGlasWirkungSphVonBis2);
    bar.SeitenVariablenAktualisieren(sv);
    EXPECT_DOUBLE_EQ(bar.GetSphVon(1), -4);
    EXPECT_DOUBLE_EQ(bar.GetSphBis(1), 3.5);
    // The page imposes only the lower bound here, so the upper one is still the bar's own 10.
    EXPECT_DOUBLE_EQ(bar.MinValueToDraw(), -6);
    EXPECT_DOUBLE_EQ(bar.MaxValueToDraw(), 10);
    // the diameter extra: every range of the slot's second diameter
    bar.SetAnzeigetypZusatz(PmxVSKSVATZGlasDurchmesser2);
    bar.UpdateData(sv);
    EXPECT_DOUBLE_EQ(bar.GetSphVon(1), -4);
    EXPECT_DOUBLE_EQ(bar.GetSphBis(2), 0);
    // an empty slot leaves the ranges
    sv.SetGlasEDV(2, QString());
    // Range 5 serves as a marker: had the update cleared the ranges, it would read 0 afterwards.
    bar.SetSphBis(5, 1);
    bar.UpdateData(sv);
    EXPECT_DOUBLE_EQ(bar.GetSphBis(5), 1);
    TStringList werte;
    bar.GetStringFieldVorgaben(QStringLiteral("Anzeigetyp Zusatz"), werte);
    EXPECT_EQ(werte.Count(), 17);
}

TEST_F(VskItems, PageVariableItemTakesItsTextFromThePage) {
    auto owned = std::make_unique<TPmxDIVSKSeitenVariable>();
    TPmxDIVSKSeitenVariable *item = owned.get();
    seite.AddDrawItemX(std::move(owned), QStringLiteral("SV"));
    EXPECT_EQ(item->Name(), QStringLiteral("SV"));
    seite.SeitenVariablen().SetGlasEDV(1, QStringLiteral("GL1"));
    seite.SeitenVariablenAktualisieren(&seite.SeitenVariablen());
    // Without a type the item keeps its placeholder text, even after an update.
    EXPECT_EQ(item->Gettext(), QStringLiteral("SV-Daten"));
    item->SetStringField(QStringLiteral("Anzeigetyp"), QStringLiteral("Glas 1"));
    EXPECT_EQ(item->AnzeigetypZusatz(), PmxVSKSVATZGlasName);
    // The page data is the same as in the first pass; only the chosen type makes the lens name
    // appear.
    seite.SeitenVariablenAktualisieren(&seite.SeitenVariablen());
    EXPECT_EQ(item->Gettext(), QStringLiteral("Glas Eins"));
    item->SetStringField(QStringLiteral("Anzeigetyp"), QStringLiteral("Zuschlag 3"));
    // Each change of type replaces the extra by one that fits the new type, so the lens name does
    // not linger on a surcharge.
    EXPECT_EQ(item->AnzeigetypZusatz(), PmxVSKSVATZZuschlagName);
    EXPECT_EQ(item->GetStringField(QStringLiteral("Anzeigetyp Preiskombination")), QString());
    item->SetStringField(QStringLiteral("Anzeigetyp"), QStringLiteral("Freier Text"));
    EXPECT_EQ(item->AnzeigetypZusatz(), PmxVSKSVATZFreitextS1Z1);
    item->SetIntegerField(QStringLiteral("Anzeigetyp Infozeile Nr."), 4);
    EXPECT_EQ(item->AnzeigetypInfozeilennummer(), 4);
}

// Every object is written and read back with values that differ from field to field, so that two
// fields swapped between writing and reading would show up.
TEST_F(VskItems, Records) {
    TPmxDIVSKSeitenVariable sv;
    sv.SetAnzeigeTyp(PmxVSKSVATZuschlag7);
    sv.SetAnzeigetypZusatz(PmxVSKSVATZZuschlagPreis);
    sv.SetAnzeigetypPreiskombination(PmxVSKSVATPKGlasZuschlag245);
    sv.SetAnzeigetypInfozeilennummer(3);
    auto svCopy = RoundTrip(sv);
    EXPECT_EQ(svCopy->AnzeigeTyp(), PmxVSKSVATZuschlag7);
    EXPECT_EQ(svCopy->AnzeigetypZusatz(), PmxVSKSVATZZuschlagPreis);
    EXPECT_EQ(svCopy->AnzeigetypPreiskombination(), PmxVSKSVATPKGlasZuschlag245);
    EXPECT_EQ(svCopy->AnzeigetypInfozeilennummer(), 3);
    // a version-1 record ends after the extra
    TPmxDIText text;
    TPmxDIVSKSeitenVariable old(TCreateToRead{});
    // Builds the old record by hand: the part of the text item, the version number, then the type
    // and the extra as their stored codes. This layout must stay readable.
    Read(Bytes([&](TWriter &w) {
             text.WriteData(w);
             w.WriteInteger(qint32(1));
             w.WriteInteger(qint32(CodeFromPmxVskSVAT(PmxVSKSVATGlas4)));
             w.WriteInteger(qint32(CodeFromPmxVskSVATZ(PmxVSKSVATZGlasEDV)));
         }),
         [&](TReader &r) {
             // The written text part starts with a string that has to be taken off before ReadData
             // can begin.
             r.ReadString();
             old.ReadData(r);
         });
    EXPECT_EQ(old.AnzeigeTyp(), PmxVSKSVATGlas4);
    EXPECT_EQ(old.AnzeigetypZusatz(), PmxVSKSVATZGlasEDV);
    EXPECT_EQ(old.AnzeigetypInfozeilennummer(), 1);
    EXPECT_EQ(old.GetStringField(QStringLiteral("Anzeigetyp Preiskombination")),
              QString::fromUtf8("Glas + alle Zuschläge"));

    TPmxDIVSKRangeView view;
    view.SetBorderColor(0x010203);
    view.SetBorderWidth(0.03);
    view.SetColor(0x040506);
    view.SetItemHeight(0.3);
    view.SetItemWidth(0.4);
    view.SetItemCountHor(5);
    view.SetItemCountVer(7);
    view.SetSlopeTop(-1);
    view.SetSlopeBottom(0);
    view.SetColorname(QStringLiteral("Blau"));
    view.SetBorderColorName(QStringLiteral("Rand"));
    auto viewCopy = RoundTrip(view);
    EXPECT_EQ(viewCopy->BorderColor(), TColor(0x010203));
    EXPECT_DOUBLE_EQ(viewCopy->BorderWidth(), 0.03);
    EXPECT_EQ(viewCopy->Color(), TColor(0x040506));
    EXPECT_DOUBLE_EQ(viewCopy->ItemHeight(), 0.3);
    EXPECT_DOUBLE_EQ(viewCopy->ItemWidth(), 0.4);
    EXPECT_EQ(viewCopy->ItemCountHor(), 5);
    EXPECT_EQ(viewCopy->ItemCountVer(), 7);
    EXPECT_EQ(viewCopy->SlopeTop(), -1);
    EXPECT_EQ(viewCopy->SlopeBottom(), 0);
    EXPECT_EQ(viewCopy->Colorname(), QStringLiteral("Blau"));
    EXPECT_EQ(viewCopy->BorderColorName(), QStringLiteral("Rand"));

    TPmxDIVSKRangeBar bar;
    bar.SetColorMinus(1);
    bar.SetBorderColorMinus(2);
    bar.SetColorPlus(3);
    bar.SetBorderColorPlus(4);
    bar.SetMinValue(-8);
    bar.SetMaxValue(6);
    bar.SetOrientation(rboVertical);
    bar.SetBorderWidth(0.02);
    for (int n = 1; n <= 5; ++n) {
        // Range 3 becomes -3 .. 3.5. The half keeps the two ends from being equal in size, so
        // mixed-up ends or indices fail.
        bar.SetSphVon(n, -n);
        bar.SetSphBis(n, n + 0.5);
    }
    bar.SetGlascode(QStringLiteral("GL1"));
    bar.SetDMSlash(QStringLiteral("65/70E"));
    auto barCopy = RoundTrip(bar);
    EXPECT_EQ(barCopy->ColorMinus(), TColor(1));
    EXPECT_EQ(barCopy->BorderColorMinus(), TColor(2));
    EXPECT_EQ(barCopy->ColorPlus(), TColor(3));
    EXPECT_EQ(barCopy->BorderColorPlus(), TColor(4));
    EXPECT_DOUBLE_EQ(barCopy->MinValue(), -8);
    EXPECT_DOUBLE_EQ(barCopy->MaxValue(), 6);
    EXPECT_EQ(barCopy->Orientation(), rboVertical);
    EXPECT_DOUBLE_EQ(barCopy->BorderWidth(), 0.02);
    for (int n = 1; n <= 5; ++n) {
        // The bar names a lens but is on no page, so the stored ranges are returned and not those
        // of the lens.
        EXPECT_DOUBLE_EQ(barCopy->GetSphVon(n), -n);
        EXPECT_DOUBLE_EQ(barCopy->GetSphBis(n), n + 0.5);
    }
    EXPECT_EQ(barCopy->Glascode(), QStringLiteral("GL1"));
    EXPECT_EQ(barCopy->DMSlash(), QStringLiteral("65/70E"));

    TPmxDIVSKSeitenVariableRangeBar svBar;
    svBar.SetAnzeigeTyp(PmxVSKSVATGlas30);
    svBar.SetAnzeigetypZusatz(PmxVSKSVATZGlasDurchmesser8);
    auto svBarCopy = RoundTrip(svBar);
    EXPECT_EQ(svBarCopy->AnzeigeTyp(), PmxVSKSVATGlas30);
    EXPECT_EQ(svBarCopy->AnzeigetypZusatz(), PmxVSKSVATZGlasDurchmesser8);
    // Never set here: the default first range has to survive the record too.
    EXPECT_DOUBLE_EQ(svBarCopy->GetSphVon(1), -5);
}

// One draw path: a page with a view and a bar drawn as the board and the printer draw it.
TEST_F(VskItems, PageDrawingMatchesTheControl) {
    auto view = std::make_unique<TPmxDIVSKRangeView>();
    view->Left().SetSimpleValue(0.2);
    view->Top().SetSimpleValue(0.2);
    seite.AddDrawItemX(std::move(view), QStringLiteral("V"));
    auto bar = std::make_unique<TPmxDIVSKRangeBar>();
    // Bar puts the left edge at 0.5; it is moved to 2.5 to clear the view, which ends at 2.0 cm.
    Bar(*bar)->Left().SetSimpleValue(2.5);
    // Reaches below the scale, so the image also covers a range cut to -10 .. -8 and the red
    // frame.
    bar->SetSphVon(2, -12);
    bar->SetSphBis(2, -8);
    seite.AddDrawItemX(std::move(bar), QStringLiteral("B"));
    QImage image(1300, 450, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDpi * 10000 / 254);
    image.setDotsPerMeterY(kDpi * 10000 / 254);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is compared.
        QPainter painter(&image);
        TCanvas canvas(painter);
        seite.Draw(0, 0, canvas, 1.0, PmxDtAll, true);
    }
    EXPECT_TRUE(MatchesControlImage(image, QStringLiteral("vsk_rangeview_bar_254"), {0, 0, 0}));
}

} // namespace
