// Line item: fields, record and drawing.

#include "Pmx/lineitem.h"
#include "Pmx/pmxprocs.h"

#include "itemtestutil.h"

namespace {
using LineTest = PmxItemTest;

// Expected pixels in QRgb order, red in the high byte and without alpha. Pixels read from an image
// are masked with 0xFFFFFF before the comparison, because pixel() also returns the alpha byte.
// Item colours are TColor values instead (clRed, clBlue), so the two kinds are not
// interchangeable.
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kWhite = 0xFFFFFF;

// Builds a record by hand, so that the reading is tested against fixed bytes and not only against
// what WriteData produces. The qualified call writes just the base part of a fresh item, then the
// line's own values follow in stored order: version, width, colour, type code and, from version 2
// on, the colour name.
QByteArray LineRecord(int version, int code, TColor color = clBlack) {
    TPmxDILine head;
    return PmxItemTest::Bytes([&](TWriter &w) {
        head.TPmxDrawItem::WriteData(w);
        w.WriteInteger(qint32(version));
        w.WriteFloat(0.2);
        w.WriteInteger(color);
        w.WriteInteger(qint32(code));
        if (version >= 2) w.WriteString(QStringLiteral("Rot"));
    });
}

TEST_F(LineTest, CreateAndFields) {
    TColorListContainer c;
    TPmxDILine *line = Add<TPmxDILine>(c, 0, 0, 3, 0.1);
    EXPECT_EQ(line->Name(), QStringLiteral("Linie"));
    EXPECT_EQ(line->LineWidth(), 0.1);
    EXPECT_EQ(line->LineType(), LtTopLine);
    TStringList names;
    line->GetFieldNames(names);
    // The first twelve names are skipped; the line's own four fields come after them.
    EXPECT_EQ(names.ToStringList().mid(12), (Texts({"Linientyp", "Farbe", "Farbname", "Liniendicke"})));

    // The text is matched without regard to case, while reading the field gives the fixed
    // spelling. A text that names no type leaves the type as it was.
    line->SetStringField(QStringLiteral("Linientyp"), QStringLiteral("diagonal ABFALLEND"));
    EXPECT_EQ(line->LineType(), LtAbfallend);
    line->SetStringField(QStringLiteral("Linientyp"), QStringLiteral("Zickzack"));
    EXPECT_EQ(line->LineType(), LtAbfallend);
    EXPECT_EQ(line->GetStringField(QStringLiteral("Linientyp")), QStringLiteral("Diagonal abfallend"));
    line->SetFloatField(QStringLiteral("Liniendicke"), 0.05);
    EXPECT_EQ(line->LineWidth(), 0.05);
    EXPECT_EQ(line->GetFieldNameType(QStringLiteral("Liniendicke")), Ftfloat);
    EXPECT_EQ(line->GetFieldNameType(QStringLiteral("Farbe")), FtColor);

    // "Farbe" reads the colour resolved through its name, and writes the stored colour
    line->SetColorField(QStringLiteral("Farbe"), 0x00FF00);
    EXPECT_EQ(line->GetColorField(QStringLiteral("Farbe")), 0x00FF00);
    // The stored colour is still green here; the name "Rot" takes precedence when "Farbe" is read.
    line->SetStringField(QStringLiteral("Farbname"), QStringLiteral("Rot"));
    EXPECT_EQ(line->GetColorField(QStringLiteral("Farbe")), clRed);

    TStringList list;
    line->GetStringFieldVorgaben(QStringLiteral("Linientyp"), list);
    EXPECT_EQ(list.ToStringList(), (Texts({"", "Linie oben", "Linie unten", "Linie links", "Linie rechts",
                                                "Rechteck", "Diagonal ansteigend", "Diagonal abfallend"})));
    line->GetStringFieldVorgaben(QStringLiteral("Farbname"), list);
    EXPECT_TRUE(list.ToStringList().contains(QStringLiteral("Blau")));
    // A number field offers no list of choices.
    EXPECT_EQ(line->HasStringFieldVorgaben(QStringLiteral("Liniendicke")), 0);

    // The old name is found without regard to case: "ROT" renames "Rot".
    line->ChangeColorName(QStringLiteral("ROT"), QStringLiteral("Kirschrot"));
    EXPECT_EQ(line->Colorname(), QStringLiteral("Kirschrot"));
    // The line width scales with the item: 0.05 times 2 gives 0.1.
    line->DoScaleBy(0, 0, 2);
    EXPECT_EQ(line->LineWidth(), 0.1);
}

// Code 1 is left and code 2 is bottom, whereas the choices of "Linientyp" list bottom before left.
// A code outside the known ones, such as 9, reads as a top line.
TEST_F(LineTest, StoredCodesSwapBottomAndLeft) {
    EXPECT_EQ(ReadItem<TPmxDILine>(LineRecord(2, 1))->LineType(), LtLeftLine);
    EXPECT_EQ(ReadItem<TPmxDILine>(LineRecord(2, 2))->LineType(), LtBottomLine);
    EXPECT_EQ(ReadItem<TPmxDILine>(LineRecord(2, 9))->LineType(), LtTopLine);
    // the tails are written back as read (the heads differ by their uids)
    for (int code = 0; code <= 6; ++code) {
        auto line = ReadItem<TPmxDILine>(LineRecord(2, code, 0x336699));
        const QByteArray written = Bytes([&](TWriter &w) { line->WriteData(w); });
        const QByteArray expected = LineRecord(2, code, 0x336699);
        // The sizes must agree first, since only then do the last 40 bytes of both records cover
        // the same values.
        ASSERT_EQ(written.size(), expected.size());
        EXPECT_EQ(written.right(40), expected.right(40)) << code;
    }
    // version 1 keeps the colour name it had
    TPmxDILine line;
    // The name is set before reading because a version 1 record ends after the type code. ReadItem
    // returns an item of its own and could not show that an existing name survives.
    line.SetColorname(QStringLiteral("Bleibt"));
    QByteArray v1 = LineRecord(1, 3);
    QBuffer buffer(&v1);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer, 4096);
    // ReadData starts behind the string that leads the record, so it has to be taken off the
    // stream first.
    r.ReadString();
    line.ReadData(r);
    EXPECT_EQ(line.LineType(), LtRightLine);
    EXPECT_EQ(line.LineWidth(), 0.2);
    EXPECT_EQ(line.Colorname(), QStringLiteral("Bleibt"));
}

TEST_F(LineTest, RecordStoresTheResolvedColor) {
    TColorListContainer c;
    TPmxDILine *line = Add<TPmxDILine>(c, 0, 0, 3, 0.1);
    // Green is stored, but the name set next resolves to blue in this container. WriteData puts
    // the blue into the record, so a reader without the colour list still gets the right colour.
    line->SetColor(0x00FF00);
    line->SetColorname(QStringLiteral("Blau"));
    line->SetLineType(LtRightLine);
    // read without a container, the colour is the stored one
    auto read = ReadItem<TPmxDILine>(Bytes([&](TWriter &w) { line->WriteData(w); }));
    EXPECT_EQ(read->Color(), clBlue);
    EXPECT_EQ(read->Colorname(), QStringLiteral("Blau"));
    EXPECT_EQ(read->LineType(), LtRightLine);
}

// A horizontal line takes the line width as its height, a vertical one as its width; rectangle and
// diagonals keep their size.
TEST_F(LineTest, AdjustSizeToLineWidth) {
    TPmxDILine line;
    line.SetLineWidth(0.3);
    for (auto [type, width, height] : {std::tuple{LtTopLine, 1.0, 0.3}, std::tuple{LtBottomLine, 1.0, 0.3},
                                       std::tuple{LtLeftLine, 0.3, 1.0}, std::tuple{LtRightLine, 0.3, 1.0},
                                       std::tuple{LtRectangle, 1.0, 1.0}, std::tuple{LtAnsteigend, 1.0, 1.0}}) {
        // Both sizes are reset in each round, since the round before may have shrunk one of them
        // to 0.3.
        line.Width().SetSimpleValue(1);
        line.Height().SetSimpleValue(1);
        line.SetLineType(type);
        line.AjustSizeToLineWidth();
        EXPECT_EQ(line.Width().SimpleValue(), width) << int(type);
        EXPECT_EQ(line.Height().SimpleValue(), height) << int(type);
    }
}

// The image is 6 cm square at zoom 1. That also holds the items of the tests at zoom 2, where a
// right edge at 3 cm lands at 6 cm.
QImage DrawLine(TPmxDILine &line, int dpi, TPmxDrawType type = PmxDtAll, double zoom = 1.0) {
    const int px = CmToPixel(dpi, 6, 1);
    return Render(px, px, dpi, [&](TCanvas &c) { line.Draw(0, 0, c, zoom, type); });
}

// A red line in a container of its own.
struct TestLine {
    TPmxContainer container;
    TPmxDILine *line = nullptr;
    TPmxDILine *operator->() const { return line; }
    TPmxDILine &operator*() const { return *line; }
};

// Position, size and line width are in cm. The holder lives on the heap, so the container keeps
// its address when the result is handed on.
std::unique_ptr<TestLine> MakeLine(TPmxLineType type, double l, double t, double w, double h, double lw) {
    auto holder = std::make_unique<TestLine>();
    TPmxDILine *line = holder->line = PmxItemTest::Add<TPmxDILine>(holder->container, l, t, w, h);
    line->SetLineWidth(lw);
    line->SetColor(clRed);
    line->SetLineType(type);
    return holder;
}

TEST_F(LineTest, BandsScaleExactlyWithResolution) {
    for (int dpi : {96, 300, 600}) {
        for (double zoom : {1.0, 2.0}) {
            // Each length is converted by itself, and the sums below depend on it: at 96 dpi 1, 2
            // and 3 cm are 37.8, 75.6 and 113.4 pixels, so px(1) + px(2) need not equal px(3). A
            // band's length is added in pixels to its start, while the lower and right edges are
            // converted from the sum in cm. The -1 is there because QRect takes its second corner
            // as included.
            const auto px = [&](double cm) { return CmToPixel(dpi, cm, zoom); };
            auto top = MakeLine(LtTopLine, 1, 1, 2, 1, 0.1);
            EXPECT_EQ(InkBounds(DrawLine(*top->line, dpi, PmxDtAll, zoom)),
                      QRect(QPoint(px(1), px(1)), QPoint(px(1) + px(2) - 1, px(1) + px(0.1) - 1)))
                << dpi;
            auto bottom = MakeLine(LtBottomLine, 1, 1, 2, 1, 0.1);
            EXPECT_EQ(InkBounds(DrawLine(*bottom->line, dpi, PmxDtAll, zoom)),
                      QRect(QPoint(px(1), px(2) - px(0.1)), QPoint(px(1) + px(2) - 1, px(2) - 1)))
                << dpi;
            auto right = MakeLine(LtRightLine, 1, 1, 2, 1, 0.1);
            EXPECT_EQ(InkBounds(DrawLine(*right->line, dpi, PmxDtAll, zoom)),
                      QRect(QPoint(px(3) - px(0.1), px(1)), QPoint(px(3) - 1, px(1) + px(1) - 1)))
                << dpi;
            auto frame = MakeLine(LtRectangle, 1, 1, 2, 1, 0.1);
            const QImage image = DrawLine(*frame->line, dpi, PmxDtAll, zoom);
            EXPECT_EQ(InkBounds(image), QRect(QPoint(px(1), px(1)), QPoint(px(3) - 1, px(2) - 1))) << dpi;
            // The middle of the frame stays white: the rectangle is outlined, not filled.
            EXPECT_EQ(image.pixel(px(2), px(1.5)) & 0xFFFFFF, kWhite);
        }
    }
}

// Drawing changes the item itself: a top line higher than wide becomes a left line, a left line
// wider than high a top line. A bottom line keeps its type in the same tall shape.
TEST_F(LineTest, TopLineFollowsTheProportions) {
    TPmxContainer c;
    TPmxDILine *line = Add<TPmxDILine>(c, 1, 1, 0.1, 3);
    line->SetLineWidth(0.1);
    EXPECT_EQ(line->LineType(), LtTopLine);
    DrawLine(*line, 96);
    EXPECT_EQ(line->LineType(), LtLeftLine);
    // The changed type is also what gets saved.
    auto copy = RoundTrip(c);
    EXPECT_EQ(jx_cast<TPmxDILine>(copy->DrawItemByIndex(0))->LineType(), LtLeftLine);

    auto bottom = MakeLine(LtBottomLine, 1, 1, 0.1, 3, 0.1);
    DrawLine(*bottom->line, 96);
    EXPECT_EQ(bottom->line->LineType(), LtBottomLine);
    auto left = MakeLine(LtLeftLine, 1, 1, 3, 0.1, 0.1);
    DrawLine(*left->line, 96);
    EXPECT_EQ(left->line->LineType(), LtTopLine);
}

TEST_F(LineTest, ZeroWidthDrawsOnePixel) {
    auto line = MakeLine(LtTopLine, 1, 1, 2, 1, 0);
    // 0.001 cm is about 0.04 pixels at 96 dpi, so the one pixel of height checked below is a
    // minimum, not a converted width.
    EXPECT_EQ(line->line->MinLineWidthToDraw(), 0.001);
    const QRect box = InkBounds(DrawLine(*line->line, 96));
    EXPECT_EQ(box.height(), 1);
    EXPECT_EQ(box.width(), CmToPixel(96, 2, 1));
}

TEST_F(LineTest, Overhangs) {
    TSchnittmarkenueberhangSet sides;
    sides.Include(pmxsuhTop);
    sides.Include(pmxsuhBottom);
    auto bottom = MakeLine(LtBottomLine, 1, 1, 2, 1, 0.1);
    bottom->line->SetSchnittmarkenueberhang(sides);
    bottom->line->SetSchnittmarkenueberhangWert(0.3);
    QRect box = InkBounds(DrawLine(*bottom->line, 96));
    // The lower edge moves from 2 to 2.3 cm. The band grows on both sides, 0.1 + 0.3 + 0.3 = 0.7
    // cm, and its top is counted up from the new lower edge.
    EXPECT_EQ(box.bottom(), CmToPixel(96, 2.3, 1) - 1);
    EXPECT_EQ(box.top(), CmToPixel(96, 2.3, 1) - CmToPixel(96, 0.7, 1));

    auto top = MakeLine(LtTopLine, 1, 1, 2, 1, 0.1);
    top->line->SetSchnittmarkenueberhang(sides);
    top->line->SetSchnittmarkenueberhangWert(0.3);
    box = InkBounds(DrawLine(*top->line, 96));
    // The top line starts 0.3 cm above its place at 1 cm.
    EXPECT_EQ(box.top(), CmToPixel(96, 0.7, 1));

    // the frame ignores overhangs
    auto frame = MakeLine(LtRectangle, 1, 1, 2, 1, 0.1);
    frame->line->SetSchnittmarkenueberhang(sides);
    frame->line->SetSchnittmarkenueberhangWert(0.3);
    EXPECT_EQ(InkBounds(DrawLine(*frame->line, 96)).top(), CmToPixel(96, 1, 1));
}

// On the colour plate black is left out, grey is drawn white and red keeps its colour. On the
// black plate red turns white while grey and black stay. A hidden line draws nothing on either.
TEST_F(LineTest, SeparationPlates) {
    struct Case {
        TPmxDrawType type;
        TColor color;
        QRgb drawn; // 0xFFFFFFFF: nothing drawn
    };
    const Case cases[] = {
        {PmxDtOnlyColor, clBlack, 0xFFFFFFFF},        {PmxDtOnlyColor, 0x808080, kWhite},
        {PmxDtOnlyColor, clRed, kRed},                {PmxDtOnlyBlackRestWhite, clRed, kWhite},
        {PmxDtOnlyBlackRestWhite, 0x808080, 0x808080}, {PmxDtOnlyBlackRestWhite, clBlack, 0x000000},
        {PmxDtAusgeblendet, clRed, 0xFFFFFFFF},
    };
    for (const Case &c : cases) {
        auto line = MakeLine(LtTopLine, 1, 1, 2, 1, 0.2);
        line->line->SetColor(c.color);
        // a grey background shows whether white was drawn
        const int px = CmToPixel(96, 6, 1);
        QImage image = WhiteImage(px, px, 96);
        image.fill(QColor(0x40, 0x40, 0x40));
        {
            // The painter has to end before the image is read, hence the inner block.
            QPainter painter(&image);
            TCanvas canvas(painter);
            line->line->Draw(0, 0, canvas, 1.0, c.type);
        }
        // The sample lies halfway along the line and inside its band, which reaches from 1 to 1.2
        // cm. The mask also keeps a real pixel from ever equalling the 0xFFFFFFFF marker.
        const QRgb pixel = image.pixel(CmToPixel(96, 2, 1), CmToPixel(96, 1.05, 1)) & 0xFFFFFF;
        EXPECT_EQ(pixel, c.drawn == 0xFFFFFFFF ? 0x404040u : c.drawn) << int(c.type) << " " << c.color;
    }
}

TEST_F(LineTest, Diagonals) {
    auto rising = MakeLine(LtAnsteigend, 1, 1, 2, 2, 0.02);
    // The item is square and sits at equal distances from left and top, so l and b serve as both x
    // and y. The far edge is start plus length in pixels, not the converted 3 cm, which can differ
    // by one.
    QImage image = DrawLine(*rising->line, 96);
    // from (x, y + h) to (x + w, y), with x, y, w and h each in pixels
    const int l = CmToPixel(96, 1, 1), b = l + CmToPixel(96, 2, 1);
    EXPECT_EQ(image.pixel(l, b) & 0xFFFFFF, kRed);
    EXPECT_EQ(image.pixel(l, l) & 0xFFFFFF, kWhite);
    EXPECT_EQ(image.pixel(b, l) & 0xFFFFFF, kWhite); // the end pixel is left out
    EXPECT_EQ(image.pixel(b - 1, l + 1) & 0xFFFFFF, kRed);
    // The falling line starts at the upper left, and the corner where the rising one began stays
    // white.
    auto falling = MakeLine(LtAbfallend, 1, 1, 2, 2, 0.02);
    image = DrawLine(*falling->line, 96);
    EXPECT_EQ(image.pixel(l, l) & 0xFFFFFF, kRed);
    EXPECT_EQ(image.pixel(l, b) & 0xFFFFFF, kWhite);
}
} // namespace
