// Rectangle, circle and triangle items: fields, records and drawing.

#include "Pmx/pmxprocs.h"
#include "Pmx/shapeitems.h"

#include "itemtestutil.h"

namespace {
using ShapesTest = PmxItemTest;

// QRgb keeps red in the high byte, while the items' TColor values keep it in the low byte:
// SetColor(0x0000FF) is expected as kRed and SetColor(0xFF0000) as kBlue. Alpha is left out here,
// so pixel reads below are masked with 0xFFFFFF before they are compared.
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kWhite = 0xFFFFFF;

// A rectangle record head written by the item, then a tail written by hand.
template <class F>
QByteArray RectangleRecord(F tail) {
    // The head comes from a default item, so the base part of the record holds default values and
    // a test has to describe only the tail.
    TPmxDIRectangle head;
    return PmxItemTest::Bytes([&](TWriter &w) {
        // The qualified call bypasses virtual dispatch. A plain WriteData call could append the
        // rectangle's own current tail, and the handwritten one would then follow it instead of
        // replacing it.
        head.TPmxDrawItem::WriteData(w);
        tail(w);
    });
}

TEST_F(ShapesTest, CreateValues) {
    TPmxDIRectangle r;
    EXPECT_EQ(r.Name(), QStringLiteral("Rechteck"));
    EXPECT_EQ(r.BorderWidth(), 0.01);
    EXPECT_EQ(r.Color(), clBlack);
    EXPECT_EQ(r.BorderPosition(), bpcenter);
    EXPECT_TRUE(r.RandSichtbarLinks() && r.RandSichtbarOben() && r.RandSichtbarRechts() && r.RandSichtbarUnten());
    TPmxDICircle k;
    EXPECT_EQ(k.Name(), QStringLiteral("Kreis"));
    TPmxDIVSKTriangle t;
    EXPECT_EQ(t.Name(), QStringLiteral("VSK-Dreieck"));
    EXPECT_EQ(t.BorderWidth(), 0.02);
    EXPECT_EQ(t.Color(), clWhite);
    EXPECT_EQ(t.PmxDiVSKDTrianglePos(), PmxDiVSKDTrianglePosTopLeft);
    // A circle also counts as a rectangle, which is why later tests can hold either one in a
    // TPmxDIRectangle pointer.
    EXPECT_TRUE(k.IsType({&TPmxDIRectangle::StaticClass()}));
}

TEST_F(ShapesTest, BorderPositionHelper) {
    // Reading is lenient and writing is strict. Code 2 is the outer position, code 3 lies past the
    // known ones and falls back to centred, and so does a text in the wrong case. Turning an
    // invalid enum value into a number throws instead, so a bad value cannot end up in a record
    // unnoticed.
    EXPECT_EQ(TPmxBorderPositionHelper::TypeFromInteger(2), bpOuter);
    EXPECT_EQ(TPmxBorderPositionHelper::TypeFromInteger(3), bpcenter);
    EXPECT_EQ(TPmxBorderPositionHelper::TypeFromString(QStringLiteral("innen")), bpInner);
    EXPECT_EQ(TPmxBorderPositionHelper::TypeFromString(QStringLiteral("Innen")), bpcenter);
    EXPECT_THROW(TPmxBorderPositionHelper::IntegerFromType(static_cast<TPmxBorderPosition>(5)), EjxException);
    TPmxBorderPositionHelper h;
    h.FromString(QStringLiteral("aussen"));
    EXPECT_EQ(h.AsInteger(), 2);
    TStringList list;
    // The old entry shows that StringsToList replaces the content of the list rather than adding
    // to it.
    list.Add(QStringLiteral("alt"));
    TPmxBorderPositionHelper::StringsToList(list);
    EXPECT_EQ(list.ToStringList(), (Texts({"zentriert", "innen", "aussen"})));
}

TEST_F(ShapesTest, RectangleFieldsByName) {
    TColorListContainer c;
    TPmxDIRectangle *r = Add<TPmxDIRectangle>(c, 0, 0, 2, 1);
    TStringList names;
    r->GetFieldNames(names);
    // 12 names come from the base item and 14 from the rectangle. The mid(12) below skips the base
    // names, so a new base field shifts both numbers, and the triangle test has to follow as well.
    ASSERT_EQ(names.Count(), 26);
    EXPECT_EQ(names.ToStringList().mid(12),
              (Texts({"Randfarbe", "Farbe", "Randfarbname", "Farbname", "Randbreite", "Randposition",
                           "Runde Ecke links/oben", "Runde Ecke rechts/oben", "Runde Ecke links/unten",
                           "Runde Ecke rechts/unten", "Rand sichtbar links", "Rand sichtbar rechts",
                           "Rand sichtbar oben", "Rand sichtbar unten"})));

    // The lower-case "farbe" must still reach the field "Farbe": field names are matched without
    // regard to case, unlike the border position texts set further down.
    r->SetColorField(QStringLiteral("farbe"), 0x123456);
    r->SetColorField(QStringLiteral("Randfarbe"), 0x654321);
    r->SetFloatField(QStringLiteral("Randbreite"), 0.3);
    r->SetFloatField(QStringLiteral("Runde Ecke rechts/unten"), 0.4);
    r->SetBooleanField(QStringLiteral("Rand sichtbar oben"), false);
    r->SetStringField(QStringLiteral("Randposition"), QStringLiteral("innen"));
    EXPECT_EQ(r->Color(), 0x123456);
    EXPECT_EQ(r->BorderColor(), 0x654321);
    EXPECT_EQ(r->BorderWidth(), 0.3);
    EXPECT_EQ(r->RoundRecRB(), 0.4);
    EXPECT_FALSE(r->RandSichtbarOben());
    EXPECT_EQ(r->BorderPosition(), bpInner);
    // the text must match exactly
    r->SetStringField(QStringLiteral("Randposition"), QStringLiteral("Innen"));
    // The position was bpInner just before, so an unknown text resets it to centred and does not
    // keep the former value.
    EXPECT_EQ(r->BorderPosition(), bpcenter);
    // base names keep working
    r->SetFloatField(QStringLiteral("Rahmen Breite"), 5);
    // Setting the common frame width passes the value on to the single sides; the right one stands
    // for them here.
    EXPECT_EQ(r->GetFloatField(QStringLiteral("Rahmen rechts")), 5.0);
    EXPECT_EQ(r->GetFieldNameType(QStringLiteral("Rand sichtbar unten")), FtBoolean);
    EXPECT_EQ(r->GetFieldNameType(QStringLiteral("Runde Ecke links/oben")), Ftfloat);
    EXPECT_EQ(r->GetFieldNameType(QStringLiteral("Randfarbname")), FtString);
    EXPECT_EQ(r->GetFieldNameType(QStringLiteral("Layer-Nr.")), FtInteger);

    // colour names: the field reads the stored value, the property resolves the name
    r->SetStringField(QStringLiteral("Farbname"), QStringLiteral("Rot"));
    // The order of these three reads matters. The first still finds 0x123456 in the field. Color()
    // then looks up "Rot" in the container and also stores the result, so the last read of the
    // same field gives clRed.
    EXPECT_EQ(r->GetColorField(QStringLiteral("Farbe")), 0x123456);
    EXPECT_EQ(r->Color(), clRed);
    EXPECT_EQ(r->GetColorField(QStringLiteral("Farbe")), clRed);

    TStringList list;
    // The result 2 marks a field with colour names to choose from; the triangle test gets 0 for a
    // field name that item does not have.
    EXPECT_EQ(r->HasStringFieldVorgaben(QStringLiteral("Randfarbname")), 2);
    r->GetStringFieldVorgaben(QStringLiteral("Randfarbname"), list);
    EXPECT_EQ(list.ToStringList(), (Texts({"", "", "Rot", "Blau"})));
    // The list still holds the colour names from the call before, so this also checks that the
    // suggestions replace earlier content.
    r->GetStringFieldVorgaben(QStringLiteral("Randposition"), list);
    EXPECT_EQ(list.ToStringList(), (Texts({"zentriert", "innen", "aussen"})));

    // The fill name is still "Rot" from above. With "ROT" on the border and "rot" as the name to
    // look for, one rename has to change both names and ignore case in doing so.
    r->SetBorderColorName(QStringLiteral("ROT"));
    r->ChangeColorName(QStringLiteral("rot"), QStringLiteral("Signalrot"));
    EXPECT_EQ(r->Colorname(), QStringLiteral("Signalrot"));
    EXPECT_EQ(r->BorderColorName(), QStringLiteral("Signalrot"));
}

TEST_F(ShapesTest, TriangleFieldsByName) {
    TColorListContainer c;
    TPmxDIVSKTriangle *t = Add<TPmxDIVSKTriangle>(c, 0, 0, 2, 1);
    TStringList names;
    t->GetFieldNames(names);
    // The triangle adds five names to the 12 of the base item. It has a name for the fill colour
    // but none for the border colour.
    EXPECT_EQ(names.ToStringList().mid(12),
              (Texts({"Randfarbe", "Farbe", "Randbreite", "Rechter Winkel Position", "Farbname"})));
    t->SetStringField(QStringLiteral("Rechter Winkel Position"), QStringLiteral("unten-rechts"));
    EXPECT_EQ(t->PmxDiVSKDTrianglePos(), PmxDiVSKDTrianglePosBottomRight);
    // Unlike the border position of the rectangle, an unknown text leaves the corner as it was. An
    // empty text, tested below, does reset it to top left.
    t->SetStringField(QStringLiteral("Rechter Winkel Position"), QStringLiteral("quer"));
    EXPECT_EQ(t->PmxDiVSKDTrianglePos(), PmxDiVSKDTrianglePosBottomRight);
    EXPECT_EQ(t->GetStringField(QStringLiteral("Rechter Winkel Position")), QStringLiteral("unten-rechts"));
    t->SetStringField(QStringLiteral("Rechter Winkel Position"), QString());
    EXPECT_EQ(t->PmxDiVSKDTrianglePos(), PmxDiVSKDTrianglePosTopLeft);
    TStringList list;
    t->GetStringFieldVorgaben(QStringLiteral("Rechter Winkel Position"), list);
    EXPECT_EQ(list.ToStringList(), (Texts({"", "oben-links", "oben-rechts", "unten-links", "unten-rechts"})));
    EXPECT_EQ(t->HasStringFieldVorgaben(QStringLiteral("Farbname")), 2);
    EXPECT_EQ(t->HasStringFieldVorgaben(QStringLiteral("Randfarbname")), 0);
    // The container supplies the colour for "Blau", so Color() gives clBlue although no colour
    // value was set on the item.
    t->SetColorname(QStringLiteral("Blau"));
    EXPECT_EQ(t->Color(), clBlue);
    t->ChangeColorName(QStringLiteral("BLAU"), QStringLiteral("Himmel"));
    EXPECT_EQ(t->Colorname(), QStringLiteral("Himmel"));
}

TEST_F(ShapesTest, RecordsRoundTrip) {
    TPmxContainer c;
    TPmxDIRectangle *r = Add<TPmxDIRectangle>(c, 1, 2, 3, 4);
    // Values that should not be mixed up differ from one another, down to the bytes of the colours
    // and the four radii. Two fields swapped between writing and reading would therefore show in
    // the checks below.
    r->SetBorderColor(0x010203);
    r->SetColor(0x040506);
    r->SetBorderWidth(0.25);
    r->SetRoundRecLT(0.1);
    r->SetRoundRecRT(0.2);
    r->SetRoundRecLB(0.3);
    r->SetRoundRecRB(0.4);
    r->SetColorname(QStringLiteral("Füllung"));
    r->SetBorderColorName(QStringLiteral("Rand"));
    r->SetBorderPosition(bpOuter);
    r->SetRandSichtbarOben(false);
    r->SetRandSichtbarRechts(false);
    TPmxDICircle *k = Add<TPmxDICircle>(c, 0, 0, 1, 1);
    // A circle carries the rectangle's radii and side flags through the record too, even where
    // they do not shape its outline.
    k->SetRoundRecLB(0.7);
    k->SetRandSichtbarLinks(false);
    TPmxDIVSKTriangle *t = Add<TPmxDIVSKTriangle>(c, 0, 0, 1, 1);
    t->SetBorderColor(0x0A0B0C);
    t->SetColor(0x0D0E0F);
    t->SetBorderWidth(0.05);
    t->SetPmxDiVSKDTrianglePos(PmxDiVSKDTrianglePosbottomLeft);
    t->SetColorname(QStringLiteral("Blau"));

    // Saving the copy again and comparing the bytes also covers fields that have no check of their
    // own below. It has to come before any call of Color() on the copy, because resolving a name
    // can change the stored colour.
    const QByteArray saved = Save(c);
    auto copy = RoundTrip(c);
    EXPECT_EQ(Save(*copy), saved);
    ASSERT_EQ(copy->DrawItemCount(), 3);
    auto *r2 = jx_cast<TPmxDIRectangle>(copy->DrawItemByIndex(0));
    // The class name is compared as well, since a circle is also a rectangle and the cast alone
    // would not tell the two apart.
    ASSERT_TRUE(r2 && r2->ClassName() == QLatin1String("TPmxDIRectangle"));
    // the stored colours, not resolved through their names
    EXPECT_EQ(r2->GetColorField(QStringLiteral("Randfarbe")), 0x010203);
    EXPECT_EQ(r2->GetColorField(QStringLiteral("Farbe")), 0x040506);
    EXPECT_EQ(r2->BorderWidth(), 0.25);
    EXPECT_EQ(r2->RoundRecLB(), 0.3);
    EXPECT_EQ(r2->Colorname(), QStringLiteral("Füllung"));
    EXPECT_EQ(r2->BorderColorName(), QStringLiteral("Rand"));
    EXPECT_EQ(r2->BorderPosition(), bpOuter);
    EXPECT_TRUE(r2->RandSichtbarLinks());
    EXPECT_FALSE(r2->RandSichtbarOben());
    EXPECT_FALSE(r2->RandSichtbarRechts());
    auto *k2 = jx_cast<TPmxDICircle>(copy->DrawItemByIndex(1));
    ASSERT_TRUE(k2);
    EXPECT_EQ(k2->RoundRecLB(), 0.7);
    EXPECT_FALSE(k2->RandSichtbarLinks());
    auto *t2 = jx_cast<TPmxDIVSKTriangle>(copy->DrawItemByIndex(2));
    ASSERT_TRUE(t2);
    EXPECT_EQ(t2->BorderColor(), 0x0A0B0C);
    // The stored value is read before Color() is called further down, as that call resolves the
    // name "Blau" and no longer answers with 0x0D0E0F.
    EXPECT_EQ(t2->GetColorField(QStringLiteral("Farbe")), 0x0D0E0F);
    EXPECT_EQ(t2->BorderWidth(), 0.05);
    EXPECT_EQ(t2->PmxDiVSKDTrianglePos(), PmxDiVSKDTrianglePosbottomLeft);
    EXPECT_EQ(t2->Colorname(), QStringLiteral("Blau"));
    // reading a named colour takes the container's colour of that name
    EXPECT_EQ(t2->Color(), clBlack);

    // a copy through the record
    TPmxDIRectangle assigned;
    assigned.Assign(r);
    // One value from the radii and one from the later border position field show that the copy
    // takes in the newer parts of the tail too.
    EXPECT_EQ(assigned.RoundRecRB(), 0.4);
    EXPECT_EQ(assigned.BorderPosition(), bpOuter);
}

TEST_F(ShapesTest, OlderRectangleTails) {
    // version 3: a zero border width reads as the smallest width; centred, all sides shown
    auto v3 = ReadItem<TPmxDIRectangle>(RectangleRecord([](TWriter &w) {
        // The tail starts with its version, then come border colour, border width, fill colour,
        // the four radii, the fill name and the border name. The radii 0.1 to 0.4 stand in the
        // order left top, right top, left bottom, right bottom.
        w.WriteInteger(qint32(3));
        w.WriteInteger(qint32(0x0000FF));
        w.WriteFloat(0.0);
        w.WriteInteger(qint32(0x00FF00));
        for (double v : {0.1, 0.2, 0.3, 0.4}) w.WriteFloat(v);
        w.WriteString(QStringLiteral("Grün"));
        w.WriteString(QString());
    }));
    EXPECT_EQ(v3->BorderWidth(), 0.001);
    EXPECT_EQ(v3->BorderPosition(), bpcenter);
    EXPECT_TRUE(v3->RandSichtbarOben());
    EXPECT_EQ(v3->RoundRecRT(), 0.2);
    EXPECT_EQ(v3->Colorname(), QStringLiteral("Grün"));

    // version 1: neither radii nor names
    auto v1 = ReadItem<TPmxDIRectangle>(RectangleRecord([](TWriter &w) {
        w.WriteInteger(qint32(1));
        w.WriteInteger(qint32(1));
        w.WriteFloat(0.5);
        w.WriteInteger(qint32(2));
    }));
    // 0.5 lies above the smallest width, so the old version does not change it. The missing radii
    // stay 0, and HasRoundRect() is false.
    EXPECT_EQ(v1->BorderWidth(), 0.5);
    EXPECT_EQ(v1->RoundRecLT(), 0.0);
    EXPECT_FALSE(v1->HasRoundRect());

    // version 5 keeps a zero width; an unknown border code reads as centred
    auto v5 = ReadItem<TPmxDIRectangle>(RectangleRecord([](TWriter &w) {
        w.WriteInteger(qint32(5));
        w.WriteInteger(qint32(0));
        w.WriteFloat(0.0);
        w.WriteInteger(qint32(0));
        for (int i = 0; i < 4; ++i) w.WriteFloat(0.0);
        w.WriteString(QString());
        w.WriteString(QString());
        w.WriteInteger(qint32(9));
        // The first and third flags belong to the left and right sides, the second and fourth to
        // top and bottom. With true, false, true, false both top and bottom are hidden.
        for (bool b : {true, false, true, false}) w.WriteBoolean(b);
    }));
    EXPECT_EQ(v5->BorderWidth(), 0.0);
    // Zero stays zero when drawing as well. A tiny width above zero is treated differently, see
    // ThinBordersAreDrawnAtLeastOnePixel.
    EXPECT_EQ(v5->MinBorderWidthToDraw(), 0.0);
    EXPECT_EQ(v5->BorderPosition(), bpcenter);
    EXPECT_FALSE(v5->RandSichtbarOben());
    EXPECT_FALSE(v5->RandSichtbarUnten());
}

TEST_F(ShapesTest, EveryRectangleTailVersionReadsExactlyItsFields) {
    // The loop runs up to the item's own constant. Raising kTailVersion brings the new version in
    // here at once, and the lambda must then write its additional fields.
    for (int v = 1; v <= TPmxDIRectangle::kTailVersion; ++v) {
        SCOPED_TRACE(v);
        const QByteArray bytes = RectangleRecord([v](TWriter &w) {
            w.WriteInteger(qint32(v));
            w.WriteInteger(qint32(0x0000FF));
            // 0.0005 is below the limit of 0.001, so the same input shows both behaviours: raised
            // up to version 3, unchanged from version 4 on.
            w.WriteFloat(0.0005);
            w.WriteInteger(qint32(0x00FF00));
            if (v >= 2)
                for (double r : {0.1, 0.2, 0.3, 0.4}) w.WriteFloat(r);
            if (v >= 3) {
                w.WriteString(QStringLiteral("Füllung"));
                w.WriteString(QStringLiteral("Rand"));
            }
            if (v >= 4) w.WriteInteger(qint32(bpInner));
            if (v >= 5)
                for (bool b : {false, true, false, true}) w.WriteBoolean(b);
            // A marker behind the tail. If the reader takes one field too few or too many for
            // version v, the next string it finds is not "Ende".
            w.WriteString(QStringLiteral("Ende"));
        });
        // The circle is read from the same bytes, so its tail must keep the layout of the
        // rectangle's.
        for (bool circle : {false, true}) {
            std::unique_ptr<TPmxDIRectangle> r =
                circle ? std::make_unique<TPmxDICircle>() : std::make_unique<TPmxDIRectangle>();
            ASSERT_EQ(ReadRecordInto(*r, bytes), QStringLiteral("Ende"));
            EXPECT_EQ(r->GetColorField(QStringLiteral("Randfarbe")), 0x0000FF);
            EXPECT_EQ(r->GetColorField(QStringLiteral("Farbe")), 0x00FF00);
            // up to version 3 a border below 0.001 cm reads as 0.001 cm
            EXPECT_EQ(r->BorderWidth(), v <= 3 ? 0.001 : 0.0005);
            EXPECT_EQ(r->RoundRecLT(), v >= 2 ? 0.1 : 0.0);
            EXPECT_EQ(r->RoundRecRB(), v >= 2 ? 0.4 : 0.0);
            EXPECT_EQ(r->Colorname(), v >= 3 ? QStringLiteral("Füllung") : QString());
            EXPECT_EQ(r->BorderColorName(), v >= 3 ? QStringLiteral("Rand") : QString());
            EXPECT_EQ(r->BorderPosition(), v >= 4 ? bpInner : bpcenter);
            // The side flags exist from version 5 on and are false for left and right there. Older
            // versions leave all four sides visible, so top and bottom are true in both cases.
            EXPECT_EQ(r->RandSichtbarLinks(), v < 5);
            EXPECT_TRUE(r->RandSichtbarOben());
            EXPECT_EQ(r->RandSichtbarRechts(), v < 5);
            EXPECT_TRUE(r->RandSichtbarUnten());
        }
    }
}

TEST_F(ShapesTest, OlderTriangleTails) {
    TPmxDIVSKTriangle head;
    // The corner is passed as a bare number so that values outside the enum can be written too.
    // Code 3 is the bottom right corner, and code 7 is unknown and reads as top left. The colour
    // name follows from version 2 on.
    auto record = [&](int version, int corner) {
        return Bytes([&](TWriter &w) {
            head.TPmxDrawItem::WriteData(w);
            w.WriteInteger(qint32(version));
            w.WriteInteger(qint32(0x111111));
            w.WriteFloat(0.3);
            w.WriteInteger(qint32(0x222222));
            w.WriteInteger(qint32(corner));
            if (version >= 2) w.WriteString(QStringLiteral("Rot"));
        });
    };
    auto v1 = ReadItem<TPmxDIVSKTriangle>(record(1, 3));
    EXPECT_EQ(v1->PmxDiVSKDTrianglePos(), PmxDiVSKDTrianglePosBottomRight);
    EXPECT_EQ(v1->Colorname(), QString());
    EXPECT_EQ(v1->BorderWidth(), 0.3);
    auto v2 = ReadItem<TPmxDIVSKTriangle>(record(2, 7));
    EXPECT_EQ(v2->PmxDiVSKDTrianglePos(), PmxDiVSKDTrianglePosTopLeft);
    EXPECT_EQ(v2->Colorname(), QStringLiteral("Rot"));
}

TEST_F(ShapesTest, ScaleBy) {
    TPmxDIRectangle r;
    r.SetBorderWidth(0.1);
    r.SetRoundRecLT(0.5);
    r.DoScaleBy(0, 0, 2);
    // Doubling is exact in binary floating point, so EXPECT_EQ is enough here. Tripling may round,
    // hence the tolerant comparison for the triangle. A new item is 1 cm wide, which gives the 2.0
    // below.
    EXPECT_EQ(r.BorderWidth(), 0.2);
    EXPECT_EQ(r.RoundRecLT(), 1.0);
    EXPECT_EQ(r.Width().SimpleValue(), 2.0);
    TPmxDIVSKTriangle t;
    t.DoScaleBy(0, 0, 3);
    EXPECT_DOUBLE_EQ(t.BorderWidth(), 0.06);
}

// ---- drawing

QImage DrawItem(TPmxDrawItem &item, int dpi, TPmxDrawType type = PmxDtAll, int size = 0) {
    // Without a size the image is a square of 6 cm, about 227 pixels at 96 dpi. Shapes have to end
    // before 6 cm or their bounds would be cut off.
    const int px = size > 0 ? size : CmToPixel(dpi, 6, 1);
    return Render(px, px, dpi, [&](TCanvas &canvas) { item.Draw(0, 0, canvas, 1.0, type); });
}

TEST_F(ShapesTest, RectangleScalesExactlyWithResolution) {
    // 96 dpi lies below the limit of 150 dpi for the thick mode, 300 and 600 above it, so both
    // cases are covered.
    for (int dpi : {96, 300, 600}) {
        for (double zoom : {1.0, 0.5}) {
            TPmxDIRectangle r;
            r.Left().SetSimpleValue(1);
            r.Top().SetSimpleValue(0.5);
            r.Width().SetSimpleValue(2);
            r.Height().SetSimpleValue(3);
            r.SetColor(0x0000FF);
            r.SetBorderWidth(0);
            const int px = CmToPixel(dpi, 6, 1);
            const QImage image = Render(px, px, dpi, [&](TCanvas &c) { r.Draw(0, 0, c, zoom, PmxDtAll); });
            // the thick mode of fine devices widens the thinnest pen to 2 pixels, one outside
            const int thick = dpi > 150 ? 1 : 0;
            // Right and bottom are converted from their own positions, 1 + 2 = 3 cm and 0.5 + 3 =
            // 3.5 cm. Adding a converted width to a converted left edge would round twice and
            // could miss by a pixel. A QRect made from two points includes both corner pixels.
            const QRect expected(QPoint(CmToPixel(dpi, 1, zoom) - thick, CmToPixel(dpi, 0.5, zoom) - thick),
                                 QPoint(CmToPixel(dpi, 3, zoom), CmToPixel(dpi, 3.5, zoom)));
            EXPECT_EQ(InkBounds(image), expected) << dpi << " dpi, zoom " << zoom;
            EXPECT_EQ(ColorBounds(image, kRed), expected);
        }
    }
}

TEST_F(ShapesTest, BorderPositionMovesTheBorder) {
    // a wide border: its outer edge lies half its width outside the drawn rectangle
    const int dpi = 96;
    // The inset is half the border width of 0.2 cm: 0 for centred, 0.1 inwards, 0.1 outwards. For
    // bpOuter the drawn rectangle runs from 0.9 to 4.1 cm across and from 0.9 to 3.1 cm down.
    for (auto [position, inset] : {std::pair{bpcenter, 0.0}, std::pair{bpInner, 0.1}, std::pair{bpOuter, -0.1}}) {
        TPmxDIRectangle r;
        r.Left().SetSimpleValue(1);
        r.Top().SetSimpleValue(1);
        r.Width().SetSimpleValue(3);
        r.Height().SetSimpleValue(2);
        // A white fill cannot be told from the background, so black pixels come from the border
        // alone.
        r.SetColor(0xFFFFFF);
        r.SetBorderWidth(0.2);
        r.SetBorderPosition(position);
        const QImage image = DrawItem(r, dpi);
        const int p = CmToPixel(dpi, 0.2, 1);
        const QRect drawn(QPoint(CmToPixel(dpi, 1 + inset, 1), CmToPixel(dpi, 1 + inset, 1)),
                          QPoint(CmToPixel(dpi, 4 - inset, 1), CmToPixel(dpi, 3 - inset, 1)));
        // The two halves add up to the full pen width for odd and even p. With p = 8 the pen
        // reaches 4 pixels before the line and 3 after it, with p = 7 it reaches 3 on both sides;
        // the line's own pixel completes the count.
        EXPECT_EQ(ColorBounds(image, kBlack), drawn.adjusted(-p / 2, -p / 2, (p - 1) / 2, (p - 1) / 2))
            << int(position);
    }
}

TEST_F(ShapesTest, ThinBordersAreDrawnAtLeastOnePixel) {
    TPmxDIRectangle r;
    r.Left().SetSimpleValue(1);
    r.Top().SetSimpleValue(1);
    r.SetColor(0xFFFFFF);
    r.SetBorderWidth(0.0004);
    // A width between 0 and 0.001 cm is raised to 0.001 cm for drawing. At 96 dpi that is about
    // 0.04 pixels, and the border must still appear.
    EXPECT_EQ(r.MinBorderWidthToDraw(), 0.001);
    const QImage image = DrawItem(r, 96);
    const int l = CmToPixel(96, 1, 1), rt = CmToPixel(96, 2, 1);
    EXPECT_EQ(ColorBounds(image, kBlack), QRect(QPoint(l, l), QPoint(rt, rt)));
    // Two pixels inside the corner the fill shows again, so the raised width does not turn into a
    // thick line.
    EXPECT_EQ(image.pixel(l + 2, l + 2) & 0xFFFFFF, kWhite);
    // The raised width serves drawing only; the item keeps the value that was set, and saving it
    // later does not change it.
    EXPECT_EQ(r.BorderWidth(), 0.0004);
}

TEST_F(ShapesTest, SeparationPlates) {
    struct Case {
        TPmxDrawType type;
        TColor fill;
        TColor border;
        QRgb drawnFill; // what the inside shows
        QRgb drawnBorder;
    };
    // Fill and border are TColor values, the expected ones QRgb. 0x808080 reads the same in both
    // byte orders, so it can stand on either side.
    const Case cases[] = {
        {PmxDtOnlyColor, clBlack, clBlack, kWhite, kWhite},     // nothing drawn
        {PmxDtOnlyColor, clBlack, clRed, kRed, kRed},           // the black fill takes the border colour
        {PmxDtOnlyColor, 0x808080, clBlack, kWhite, kWhite},    // grey goes white, the border follows the fill
        {PmxDtOnlyBlackRestWhite, clRed, clBlack, kWhite, kBlack},
        {PmxDtOnlyBlackRestWhite, 0x808080, clBlue, 0x808080, kWhite},
        {PmxDtAusgeblendet, clRed, clRed, kWhite, kWhite},
        {PmxDtAll, clBlue, clRed, kBlue, kRed},
    };
    for (const Case &c : cases) {
        for (bool circle : {false, true}) {
            std::unique_ptr<TPmxDIRectangle> item =
                circle ? std::make_unique<TPmxDICircle>() : std::make_unique<TPmxDIRectangle>();
            item->Left().SetSimpleValue(1);
            item->Top().SetSimpleValue(1);
            item->Width().SetSimpleValue(3);
            item->Height().SetSimpleValue(3);
            item->SetColor(c.fill);
            item->SetBorderColor(c.border);
            item->SetBorderWidth(0.1);
            const QImage image = DrawItem(*item, 96, c.type);
            const int centre = CmToPixel(96, 2.5, 1);
            // The middle of the top edge is the one place at the top where a circle touches its
            // bounding box, so the same pixel tests the border of both shapes. The centre lies at
            // 1 + 3 / 2 = 2.5 cm.
            const int edgeY = CmToPixel(96, 1, 1);
            EXPECT_EQ(image.pixel(centre, centre) & 0xFFFFFF, c.drawnFill) << int(c.type) << " circle " << circle;
            EXPECT_EQ(image.pixel(centre, edgeY) & 0xFFFFFF, c.drawnBorder) << int(c.type) << " circle " << circle;
        }
    }
}

TEST_F(ShapesTest, RoundedOutline) {
    const auto outline = TPmxDIRectangle::RoundRectOutline(1, 1, 4, 2, 0.5, 0, 0, 0);
    // Four corners with 91 points, one for each degree from 0 to 90, make 364; one more point
    // closes the outline at its start.
    ASSERT_EQ(outline.size(), 365);
    EXPECT_EQ(outline.first().x, 1.5);
    EXPECT_EQ(outline.last().x, outline.first().x);
    // Within the first corner x is 1 + (1 - sin) * 0.5: 1.5 at 0 degrees on the top edge, about
    // 1.146 at 45 degrees, and 1.0 at 90 degrees on the left edge. The outline thus runs from the
    // top down the left side.
    EXPECT_NEAR(outline[45].x, 1 + (1 - std::sin(45 * M_PI / 180)) * 0.5, 1e-12);
    // the square corners collapse into points
    for (int i = 91; i <= 181; ++i) {
        EXPECT_EQ(outline[i].x, 1.0) << i;
        EXPECT_EQ(outline[i].y, 3.0) << i;
    }
    // Index 182 = 2 * 91 starts the third corner. After left top and left bottom that is the right
    // bottom one, and its points carry both flags.
    EXPECT_TRUE(outline[182].right && outline[182].bottom);

    TPmxDIRectangle r;
    r.Left().SetSimpleValue(1);
    r.Top().SetSimpleValue(1);
    r.Width().SetSimpleValue(4);
    r.Height().SetSimpleValue(2);
    r.SetColor(0xFF0000);
    r.SetBorderColor(0x0000FF);
    r.SetBorderWidth(0.05);
    r.SetRoundRecLT(0.5);
    const QImage image = DrawItem(r, 96);
    const int l = CmToPixel(96, 1, 1);
    // the rounded corner leaves its tip white, the square corners are drawn
    EXPECT_EQ(image.pixel(l + 1, l + 1) & 0xFFFFFF, kWhite);
    // This is the right bottom corner, at 1 + 4 = 5 cm and 1 + 2 = 3 cm. Its radius is 0, so the
    // border reaches the very corner.
    EXPECT_EQ(image.pixel(CmToPixel(96, 5, 1), CmToPixel(96, 3, 1)) & 0xFFFFFF, kRed);
    EXPECT_EQ(image.pixel(CmToPixel(96, 3, 1), CmToPixel(96, 2, 1)) & 0xFFFFFF, kBlue);
}

TEST_F(ShapesTest, HiddenSideIsCoveredInTheFillColor) {
    for (bool rounded : {false, true}) {
        TPmxDIRectangle r;
        r.Left().SetSimpleValue(1);
        r.Top().SetSimpleValue(1);
        r.Width().SetSimpleValue(3);
        r.Height().SetSimpleValue(2);
        r.SetColor(0xFF0000);
        r.SetBorderColor(0x000000);
        r.SetBorderWidth(0.1);
        // One radius is enough to draw the whole shape as a rounded outline. It sits at the right
        // bottom, from 3.7 cm on, so the pixels checked at 2.5 cm still lie on straight sides.
        if (rounded) r.SetRoundRecRB(0.3);
        r.SetRandSichtbarOben(false);
        const QImage image = DrawItem(r, 96);
        const int top = CmToPixel(96, 1, 1);
        const int middle = CmToPixel(96, 2.5, 1);
        EXPECT_EQ(image.pixel(middle, top) & 0xFFFFFF, kBlue) << rounded;
        EXPECT_EQ(image.pixel(middle, CmToPixel(96, 3, 1)) & 0xFFFFFF, kBlack) << rounded;
        // the left side stays drawn up to the top
        EXPECT_EQ(image.pixel(CmToPixel(96, 1, 1), top + 1) & 0xFFFFFF, kBlack) << rounded;
    }
}

TEST_F(ShapesTest, OverhangExtendsTheRectangle) {
    TPmxDIRectangle r;
    r.Left().SetSimpleValue(1);
    r.Top().SetSimpleValue(1);
    r.SetBorderWidth(0);
    r.SetColor(0xFF0000);
    TSchnittmarkenueberhangSet sides;
    // The overhang is set for the right side alone. The right edge moves from 2 to 2.3 cm, while
    // the other three keep their places.
    sides.Include(pmxsuhRight);
    r.SetSchnittmarkenueberhang(sides);
    r.SetSchnittmarkenueberhangWert(0.3);
    const QImage image = DrawItem(r, 96);
    EXPECT_EQ(ColorBounds(image, kBlue),
              QRect(QPoint(CmToPixel(96, 1, 1), CmToPixel(96, 1, 1)), QPoint(CmToPixel(96, 2.3, 1), CmToPixel(96, 2, 1))));
}

TEST_F(ShapesTest, TriangleCorners) {
    // the corner of the right angle is filled, the opposite one is not
    const struct {
        TPmxDiVSKDTrianglePos pos;
        double rightX, rightY, oppositeX, oppositeY;
    } cases[] = {
        {PmxDiVSKDTrianglePosTopLeft, 1.3, 1.3, 3.7, 3.7},
        {PmxDiVSKDTrianglePosTopRight, 3.7, 1.3, 1.3, 3.7},
        {PmxDiVSKDTrianglePosbottomLeft, 1.3, 3.7, 3.7, 1.3},
        {PmxDiVSKDTrianglePosBottomRight, 3.7, 3.7, 1.3, 1.3},
    };
    // The probes lie 0.3 cm inside two opposite corners of a 3 cm square. For top left, points
    // with dx + dy below 3 are filled: 0.3 + 0.3 = 0.6 is inside, 2.7 + 2.7 = 5.4 is outside.
    for (const auto &c : cases) {
        TPmxContainer container;
        TPmxDIVSKTriangle &t = *Add<TPmxDIVSKTriangle>(container, 1, 1, 3, 3);
        // Fill and border share one colour, so a probe counts as inked no matter which of the two
        // covers it.
        t.SetColor(0xFF0000);
        t.SetBorderColor(0xFF0000);
        t.SetPmxDiVSKDTrianglePos(c.pos);
        const QImage image = DrawItem(t, 96);
        const auto inked = [&](double x, double y) {
            return (image.pixel(CmToPixel(96, x, 1), CmToPixel(96, y, 1)) & 0xFFFFFF) == kBlue;
        };
        EXPECT_TRUE(inked(c.rightX, c.rightY)) << int(c.pos);
        EXPECT_FALSE(inked(c.oppositeX, c.oppositeY)) << int(c.pos);
        // The two legs span the full width and height of the box, so the bounds are the same for
        // all four corners.
        EXPECT_EQ(InkBounds(image), QRect(QPoint(CmToPixel(96, 1, 1), CmToPixel(96, 1, 1)),
                                          QPoint(CmToPixel(96, 4, 1), CmToPixel(96, 4, 1))));
        // the triangle draws on the plates as it is; hidden it draws nothing
        EXPECT_EQ(DrawItem(t, 96, PmxDtOnlyBlackRestWhite), image);
        EXPECT_TRUE(InkBounds(DrawItem(t, 96, PmxDtAusgeblendet)).isEmpty());
    }
}
} // namespace
