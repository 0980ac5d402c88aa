// Multi-line text item: lines, fields, record, size and drawing.

#include "Pmx/pmxprocs.h"
#include "Pmx/stringsitem.h"

#include "itemtestutil.h"

namespace {
using StringsItemTest = PmxTextItemTest;

// Reads the captions of the laid-out lines, not the stored list. Comparing the result with Lines()
// therefore shows what wrapping did, and comparing it right after an edit shows whether the layout
// followed.
QStringList LaidOut(const TPmxScaledStrings &s) {
    QStringList lines;
    for (int i = 0; i < s.LineCount(); ++i) lines.append(s.Line(i).Caption());
    return lines;
}

// The update bracket groups the clearing and the adding, so the item can lay out the finished list
// rather than an empty one in between. BeginUpdate and EndUpdate must stay paired, or the laid-out
// lines no longer follow the list.
void SetLines(TPmxDIStrings &item, const QStringList &lines) {
    item.Lines().BeginUpdate();
    item.Lines().Clear();
    item.Lines().AddStrings(lines);
    item.Lines().EndUpdate();
}

// The image is a square of 8 cm at the given resolution and zoom, so ink beyond 8 cm is cut off
// and cannot be measured. Some tests call this for its side effect alone: Draw is where the item
// takes over changed layout limits.
QImage DrawStrings(TPmxDIStrings &s, int dpi, double zoom = 1.0, TPmxDrawType type = PmxDtAll) {
    const int px = CmToPixel(dpi, 8, zoom);
    QImage image = WhiteImage(px, px, dpi);
    QPainter painter(&image);
    TCanvas canvas(painter);
    s.Draw(0, 0, canvas, zoom, type);
    return image;
}

// The item record's tail written by hand after the head of a new item.
template <class F>
QByteArray StringsRecord(F tail) {
    // A new item supplies a valid head, so the hand-written part starts exactly at the version
    // number of the tail.
    TPmxDIStrings head;
    return PmxItemTest::Bytes([&](TWriter &w) {
        // The qualified call bypasses the override in TPmxDIStrings and writes the base part
        // alone. A plain WriteData would add the item's own tail in front of the hand-written one.
        head.TPmxDrawItem::WriteData(w);
        tail(w);
    });
}

TEST_F(StringsItemTest, CreateValues) {
    TPmxDIStrings s;
    EXPECT_EQ(s.Name(), QStringLiteral("TextZeilen"));
    // The stored list and the laid-out lines are separate data, so a new item has to agree in both
    // without having been drawn.
    EXPECT_EQ(s.Lines().ToStringList(), Texts({"Zeile 1"}));
    EXPECT_EQ(LaidOut(s.ScaledStrings()), Texts({"Zeile 1"}));
    EXPECT_NEAR(s.TextHight(), 0.5, 1e-12);
    EXPECT_EQ(s.GetFontName(), QStringLiteral("Arial"));
    EXPECT_TRUE(s.AutoSize());
    EXPECT_EQ(s.Alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(s.LineSpacing(), 1.0);
    EXPECT_EQ(s.Color(), clBlack);
}

TEST_F(StringsItemTest, LinesFollowTheList) {
    TPmxDIStrings s;
    // Adding straight to the list, without a setter of the item, has to reach the layout at once.
    // No draw takes place in this test.
    s.Lines().Add(QStringLiteral("Zeile 2"));
    EXPECT_EQ(LaidOut(s.ScaledStrings()), Texts({"Zeile 1", "Zeile 2"}));
    TStringList lines(Texts({"a", "b", "c"}));
    // The item has a single list of lines, and the setter takes it whatever field name is passed.
    s.SetStringLinesField(QStringLiteral("gleich welcher Name"), lines);
    EXPECT_EQ(LaidOut(s.ScaledStrings()), Texts({"a", "b", "c"}));
    TStringList copy;
    s.GetStringLinesField(QStringLiteral("Textzeilen"), copy);
    EXPECT_EQ(copy.ToStringList(), Texts({"a", "b", "c"}));
    s.ClearContent();
    EXPECT_EQ(s.ScaledStrings().LineCount(), 0);
}

TEST_F(StringsItemTest, FieldsByName) {
    TColorListContainer c;
    TPmxDIStrings *s = Add<TPmxDIStrings>(c, 0, 0, 4, 2);
    TStringList names;
    s->GetFieldNames(names);
    // The first twelve names are skipped here as in the text item's test; the rest is compared
    // including its order.
    EXPECT_EQ(names.ToStringList().mid(12),
              Texts({"Farbe", "Farbname", "Texthöhe", "Texthöhe (Punkt)", "Spacing", "Zeilenabstand", "Stretch",
                     "Textzeilen", "Winkel", "Font-Name", "Fontstyle", "Auto.-Größe", "Ausrichtung",
                     "Max. Zeiche pro Zeile"}));
    EXPECT_EQ(s->GetFieldNameType(QStringLiteral("Textzeilen")), FtStrings);
    // A list has no single-line value, so the property string is a fixed text and not the joined
    // lines.
    EXPECT_EQ(s->FieldValueAsPropertyString(QStringLiteral("Textzeilen")), QStringLiteral("Strings Field"));
    EXPECT_EQ(s->GetFieldNameType(QStringLiteral("Max. Zeiche pro Zeile")), FtInteger);

    // the angle is inert
    s->SetIntegerField(QStringLiteral("Winkel"), 90);
    EXPECT_EQ(s->GetIntegerField(QStringLiteral("Winkel")), 0);
    s->SetIntegerField(QStringLiteral("Max. Zeiche pro Zeile"), 12);
    EXPECT_EQ(s->MaxZeichenProZeile(), 12);
    s->SetFloatField(QStringLiteral("Zeilenabstand"), 1.5);
    EXPECT_EQ(s->LineSpacing(), 1.5);
    s->SetStringField(QStringLiteral("Ausrichtung"), QStringLiteral("Mitte"));
    EXPECT_EQ(s->Alignment(), TAlignment::taCenter);
    s->SetStringField(QStringLiteral("Fontstyle"), QStringLiteral("Unterstrichen"));
    // The number adds 1 for bold, 2 for italic and 4 for underlined, so plain underlining is 4 and
    // bold with underline would be 5.
    EXPECT_EQ(s->FontStyle(), 4);
    EXPECT_EQ(s->ScaledStrings().FontStyle(), TFontStyles{TFontStyle::fsUnderline});
    s->SetBooleanField(QStringLiteral("Auto.-Größe"), false);
    EXPECT_FALSE(s->AutoSize());

    // "Farbe" reads the colour resolved through its name
    s->SetColorField(QStringLiteral("Farbe"), 0x00FF00);
    EXPECT_EQ(s->GetColorField(QStringLiteral("Farbe")), 0x00FF00);
    s->SetStringField(QStringLiteral("Farbname"), QStringLiteral("Blau"));
    // The name wins over the number set before it: the field held green, and setting the name Blau
    // is enough to make it read blue.
    EXPECT_EQ(s->GetColorField(QStringLiteral("Farbe")), clBlue);

    TStringList list;
    s->GetStringFieldVorgaben(QStringLiteral("Fontstyle"), list);
    // Eight combinations of bold, italic and underlined, plus one extra blank entry, make nine.
    EXPECT_EQ(list.Count(), 9);
    // the machine's fonts and substitution sources, without the fonts the items use
    Add<TPmxDIStrings>(c, 0, 0, 1, 1)->SetFontName(QStringLiteral("Nur im Dokument"));
    // The second item is the sole user of its font. The text item offers such document fonts in
    // its list, this item does not, and the two checks below pin that difference.
    s->GetStringFieldVorgaben(QStringLiteral("Font-Name"), list);
    EXPECT_TRUE(list.ToStringList().contains(QStringLiteral("Liberation Sans")));
    EXPECT_FALSE(list.ToStringList().contains(QStringLiteral("Nur im Dokument")));

    // The old name is matched without regard to case: blau replaces the stored Blau.
    s->ChangeColorName(QStringLiteral("blau"), QStringLiteral("Meer"));
    EXPECT_EQ(s->Colorname(), QStringLiteral("Meer"));
}

TEST_F(StringsItemTest, FontNameKeepsThePointSize) {
    TPmxDIStrings s;
    // Point size and height in centimetres are tied together by the font's metrics. On a font
    // change one of them has to give way: the 12 points stay and the height is worked out anew.
    // The two fonts must differ in this ratio for the last check to hold.
    s.SetTextHightPT(12);
    const double height = s.TextHight();
    s.SetStringField(QStringLiteral("Font-Name"), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(s.TextHightPT(), 12.0);
    EXPECT_NE(s.TextHight(), height);
}

TEST_F(StringsItemTest, RecordRoundTrip) {
    TColorListContainer c;
    TPmxDIStrings *s = Add<TPmxDIStrings>(c, 1, 1, 5, 3);
    // The empty line in the middle and the dash outside ASCII are the entries a careless list
    // writer or reader would lose.
    SetLines(*s, Texts({"Erste Zeile", "", "Dritte – Zeile"}));
    s->SetFontName(QStringLiteral("DejaVu Sans"));
    s->SetFontStyle(2);
    s->SetAutoSize(false);
    s->SetAlignment(TAlignment::taRightJustify);
    s->SetColor(0x00AA00);
    s->SetTextHightPT(11);
    s->SetSpacing(1.1);
    s->SetColorname(QStringLiteral("Rot"));
    s->SetMaxZeichenProZeile(20);
    s->SetLineSpacing(1.3);
    const QByteArray saved = Save(c);
    auto copy = RoundTrip<TColorListContainer>(c);
    // Saving the copy must give the same bytes. That also covers fields that have no check of
    // their own below.
    EXPECT_EQ(Save(*copy), saved);
    auto *r = jx_cast<TPmxDIStrings>(copy->DrawItemByIndex(0));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Lines().ToStringList(), Texts({"Erste Zeile", "", "Dritte – Zeile"}));
    EXPECT_EQ(r->GetFontName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(r->FontStyle(), 2);
    EXPECT_FALSE(r->AutoSize());
    EXPECT_EQ(r->Alignment(), TAlignment::taRightJustify);
    // The number set was 0x00AA00, but the name Rot was set as well and decides what Color
    // returns.
    EXPECT_EQ(r->Color(), clRed);
    // The record stores the height, not the point size. The 11 points are calculated back from it,
    // hence a tolerance instead of equality.
    EXPECT_NEAR(r->TextHightPT(), 11, 1e-9);
    EXPECT_EQ(r->Spacing(), 1.1);
    EXPECT_EQ(r->MaxZeichenProZeile(), 20);
    EXPECT_EQ(r->LineSpacing(), 1.3);
}

TEST_F(StringsItemTest, OlderTailsKeepWhatTheyLack) {
    // Builds a tail of the given version. Version 2 added the spacing, 3 the colour name and 4 the
    // characters per line; the line spacing of version 5 is not written here.
    auto tail = [](int version) {
        return StringsRecord([version](TWriter &w) {
            w.WriteInteger(qint32(version));
            w.WriteListBegin();
            w.WriteString(QStringLiteral("eins"));
            w.WriteListEnd();
            w.WriteInteger(qint32(45)); // the angle, ignored
            w.WriteString(QStringLiteral("Arial"));
            w.WriteInteger(qint32(1));
            w.WriteBoolean(true);
            // Alignment codes are 0 for left, 1 for right and 2 for centred, so this record reads
            // as centred.
            w.WriteInteger(qint32(2));
            w.WriteInteger(qint32(0x0000FF));
            w.WriteFloat(0.7);
            if (version >= 2) w.WriteFloat(1.2);
            if (version >= 3) w.WriteString(QStringLiteral("Rot"));
            if (version >= 4) w.WriteInteger(qint32(15));
        });
    };
    QByteArray v4 = tail(4);
    TPmxDIStrings s;
    // Version 4 has no line spacing, so 1.7 must survive the read. The colour name is part of
    // version 4 and has to be replaced by Rot.
    s.SetLineSpacing(1.7);
    s.SetColorname(QStringLiteral("Bleibt"));
    QBuffer buffer(&v4);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer, 4096);
    // The record begins with a string that ReadData does not take itself. It must be consumed
    // first, or each later field would be read one step off.
    r.ReadString();
    s.ReadData(r);
    EXPECT_EQ(s.LineSpacing(), 1.7);
    EXPECT_EQ(s.Colorname(), QStringLiteral("Rot"));
    EXPECT_EQ(s.MaxZeichenProZeile(), 15);
    EXPECT_EQ(s.Alignment(), TAlignment::taCenter);
    EXPECT_NEAR(s.TextHight(), 0.7, 1e-9);
    EXPECT_EQ(LaidOut(s.ScaledStrings()), Texts({"eins"}));

    // Read into a new item, a version 1 tail leaves the create values of the later fields visible:
    // spacing 1.0 and no colour name.
    auto v1 = ReadItem<TPmxDIStrings>(tail(1));
    EXPECT_EQ(v1->Spacing(), 1.0);
    EXPECT_EQ(v1->Colorname(), QString());
    EXPECT_EQ(v1->FontStyle(), 1);

    // the record always holds angle 0
    const QByteArray written = Bytes([&](TWriter &w) { v1->WriteData(w); });
    auto reread = ReadItem<TPmxDIStrings>(written);
    EXPECT_EQ(reread->Lines().ToStringList(), Texts({"eins"}));
}

// The string Ende behind the tail acts as a stop mark. A reader that takes a field too many or too
// few for the version does not find it next, so the test catches a wrong version limit even where
// the values happen to match.
TEST_F(StringsItemTest, EveryTailVersionReadsExactlyItsFields) {
    for (int v = 1; v <= TPmxDIStrings::kTailVersion; ++v) {
        SCOPED_TRACE(v);
        const QByteArray bytes = StringsRecord([v](TWriter &w) {
            w.WriteInteger(qint32(v));
            w.WriteListBegin();
            w.WriteString(QStringLiteral("eins"));
            w.WriteString(QStringLiteral("zwei"));
            w.WriteListEnd();
            w.WriteInteger(qint32(45));
            w.WriteString(QStringLiteral("DejaVu Sans"));
            w.WriteInteger(qint32(2));
            w.WriteBoolean(false);
            w.WriteInteger(qint32(1));
            w.WriteInteger(qint32(0x0000FF));
            w.WriteFloat(0.7);
            if (v >= 2) w.WriteFloat(1.25);
            if (v >= 3) w.WriteString(QStringLiteral("Rot"));
            if (v >= 4) w.WriteInteger(qint32(15));
            if (v >= 5) w.WriteFloat(1.5);
            w.WriteString(QStringLiteral("Ende"));
        });
        // Values that show whether a field was read or left alone.
        TPmxDIStrings s;
        // The four presets differ from the create values and from those in the record. For the
        // spacing that is 1.1 against 1.0 and 1.25, so the result tells whether the field was
        // read, reset or left alone.
        s.SetSpacing(1.1);
        s.SetColorname(QStringLiteral("Alt"));
        s.SetMaxZeichenProZeile(7);
        s.SetLineSpacing(1.7);
        // Once the reader is out of step the values below mean nothing, so the test stops here
        // instead of going on.
        ASSERT_EQ(ReadRecordInto(s, bytes), QStringLiteral("Ende"));
        EXPECT_EQ(s.Lines().ToStringList(), Texts({"eins", "zwei"}));
        EXPECT_EQ(s.GetIntegerField(QStringLiteral("Winkel")), 0);
        EXPECT_EQ(s.GetFontName(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(s.FontStyle(), 2);
        EXPECT_FALSE(s.AutoSize());
        EXPECT_EQ(s.Alignment(), TAlignment::taRightJustify);
        // Up to version 2 the red comes from the stored number, from version 3 on the name Rot
        // gives the same red.
        EXPECT_EQ(s.ScaledStrings().FontColor(), clRed);
        // The height comes back as stored. The text item rounds its point size on reading and
        // needs a wider tolerance in its own test.
        EXPECT_NEAR(s.TextHight(), 0.7, 1e-9);
        EXPECT_EQ(s.Spacing(), v >= 2 ? 1.25 : 1.1);
        EXPECT_EQ(s.Colorname(), v >= 3 ? QStringLiteral("Rot") : QStringLiteral("Alt"));
        EXPECT_EQ(s.MaxZeichenProZeile(), v >= 4 ? 15 : 7);
        EXPECT_EQ(s.LineSpacing(), v >= 5 ? 1.5 : 1.7);
        EXPECT_EQ(LaidOut(s.ScaledStrings()), Texts({"eins", "zwei"}));
    }
}

// A plain string stands where the reader expects the start of a list, so ReadData throws in the
// middle of its update bracket. If the bracket stayed open, the line added afterwards would not
// reach the layout.
TEST_F(StringsItemTest, MissingListMarkersFailAndCloseTheBracket) {
    QByteArray bytes = StringsRecord([](TWriter &w) {
        w.WriteInteger(qint32(5));
        w.WriteString(QStringLiteral("ohne Liste"));
    });
    TPmxDIStrings s;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer, 4096);
    r.ReadString();
    EXPECT_THROW(s.ReadData(r), EReadError);
    s.Lines().Add(QStringLiteral("danach"));
    // The default line is gone as well: the list had already been emptied when the read failed.
    EXPECT_EQ(LaidOut(s.ScaledStrings()), Texts({"danach"}));
}

TEST_F(StringsItemTest, AutoSizeFollowsTheLines) {
    TPmxContainer c;
    TPmxDIStrings *s = Add<TPmxDIStrings>(c, 1, 1, 1, 1);
    SetLines(*s, Texts({"eine lange Zeile", "kurz", "dritte"}));
    QImage image = WhiteImage(10, 10, 96);
    QPainter painter(&image);
    TCanvas canvas(painter);
    // The canvas serves for measuring and nothing is painted, so the tiny image is enough.
    s->RefreshSizeFromContent(canvas);
    EXPECT_NEAR(s->Width().SimpleValue(), s->ScaledStrings().WidthCm(), 1e-12);
    EXPECT_NEAR(s->Height().SimpleValue(), 3 * s->TextHight(), 1e-9);
    // The height limit of the layout lies 1 cm above the item height, 2.5 cm in this case.
    EXPECT_NEAR(s->ScaledStrings().MaxHeightCm(), s->Height().SimpleValue() + 1, 1e-9);

    s->SetAlignment(TAlignment::taRightJustify);
    // A right-aligned item grows to the left. Its right edge is noted before the longer line is
    // added and must be the same afterwards.
    const double right = s->Right().SimpleValue();
    s->Lines().Add(QStringLiteral("eine noch viel längere Zeile"));
    s->RefreshSizeFromContent(canvas);
    EXPECT_NEAR(s->Right().SimpleValue(), right, 1e-9);
    EXPECT_NEAR(s->Height().SimpleValue(), 4 * s->TextHight(), 1e-9);
}

TEST_F(StringsItemTest, FixedSizeRelaysAtTheNextDraw) {
    TPmxContainer c;
    TPmxDIStrings *s = Add<TPmxDIStrings>(c, 1, 1, 20, 5);
    s->SetAutoSize(false);
    SetLines(*s, Texts({"Gleitsichtgläser mit Entspiegelung und Härtung"}));
    DrawStrings(*s, 96);
    EXPECT_EQ(s->ScaledStrings().LineCount(), 1);
    s->Width().SetSimpleValue(3);
    // Changing the width does not lay out the text by itself; the old single line stays until the
    // next draw picks up the 3 cm.
    EXPECT_EQ(s->ScaledStrings().LineCount(), 1);
    DrawStrings(*s, 96);
    EXPECT_GT(s->ScaledStrings().LineCount(), 2);
    EXPECT_LE(s->ScaledStrings().WidthCm(), 3.0);
}

TEST_F(StringsItemTest, WrapTable) {
    // the layout limits come from the item at the next draw: characters per
    // line always, width and height only with auto size off
    struct Case {
        const char *name;
        int maxChars;
        // With auto size on, the width and height of the case do not limit the layout. That is why
        // those rows can use an item of 1 by 1 cm.
        bool autoSize;
        double width, height;
        QStringList lines;
        QStringList laidOut;
    };
    // In the first text the blanks are characters 5 and 11. A limit of 12 looks at 11 characters
    // and breaks at the second blank; a limit of 11 looks at 10 and falls back to the first. A
    // limit of 6 turns "aa bb cc" into "aa" and "bb cc", whose 5 characters fit. The value 0 means
    // no limit.
    const Case cases[] = {
        // the bound itself is never tried: 12 wraps at 11, and a line breaks only
        // at a blank within its first 11 characters
        {"chars 12", 12, true, 1, 1, Texts({"aaaa bbbbb ccc"}), Texts({"aaaa bbbbb", "ccc"})},
        {"chars 11", 11, true, 1, 1, Texts({"aaaa bbbbb ccc"}), Texts({"aaaa", "bbbbb ccc"})},
        {"no limit", 0, true, 1, 1, Texts({"aaaa bbbbb ccc", "zwei"}), Texts({"aaaa bbbbb ccc", "zwei"})},
        {"fits the width", 0, false, 20, 5, Texts({"aaaa bbbbb ccc"}), Texts({"aaaa bbbbb ccc"})},
        {"each line wrapped", 6, false, 20, 5, Texts({"aa bb cc", "dd ee"}), Texts({"aa", "bb cc", "dd ee"})},
        // lines below the height limit stay blank but keep their height
        {"height", 3, false, 20, 1.1, Texts({"a b c d"}), Texts({"a", "b", "c", ""})},
    };
    for (const Case &k : cases) {
        TPmxContainer c;
        TPmxDIStrings *s = Add<TPmxDIStrings>(c, 1, 1, k.width, k.height);
        s->SetAutoSize(k.autoSize);
        s->SetMaxZeichenProZeile(k.maxChars);
        SetLines(*s, k.lines);
        // Without this draw the limits set above would not have reached the layout yet.
        DrawStrings(*s, 96);
        EXPECT_EQ(LaidOut(s->ScaledStrings()), k.laidOut) << k.name;
    }

    // a line that does not fit even at one character per line is the last,
    // over a red cross-hatch
    TPmxContainer c;
    // The item is 0.1 cm wide, about 4 pixels at 96 dpi, which is too narrow for one letter. The
    // layout gives up after "G", so the second line does not appear either.
    TPmxDIStrings *s = Add<TPmxDIStrings>(c, 1, 1, 0.1, 3);
    s->SetAutoSize(false);
    SetLines(*s, Texts({"Gleitsichtgläser", "danach"}));
    const QImage image = DrawStrings(*s, 96);
    EXPECT_EQ(LaidOut(s->ScaledStrings()), Texts({"G"}));
    EXPECT_TRUE(s->ScaledStrings().Line(0).ShowErrorCross());
    // The text is black, so red pixels can come from the cross-hatch alone.
    EXPECT_GT(CountColor(image, 0xFF0000), 0);
}

TEST_F(StringsItemTest, EmptyPaintsNothing) {
    TPmxContainer c;
    TPmxDIStrings *s = Add<TPmxDIStrings>(c, 1, 1, 4, 2);
    s->Lines().Clear();
    EXPECT_TRUE(InkBounds(DrawStrings(*s, 96)).isEmpty());
}

TEST_F(StringsItemTest, DrawingScalesWithResolution) {
    TPmxContainer c;
    TPmxDIStrings *s = Add<TPmxDIStrings>(c, 1, 1, 4, 2);
    SetLines(*s, Texts({"HHHH", "HH"}));
    s->SetTextHight(0.6);
    // Two lines of 0.6 cm starting at 1 cm end at 2.2 cm, which is the lower bound used below. The
    // 3 pixels at the left allow for the gap in front of the first letter.
    const QRect base = InkBounds(DrawStrings(*s, 96));
    ASSERT_FALSE(base.isEmpty());
    EXPECT_NEAR(base.left(), CmToPixel(96, 1, 1), 3);
    EXPECT_GE(base.top(), CmToPixel(96, 1, 1));
    EXPECT_LE(base.bottom(), CmToPixel(96, 2.2, 1));
    for (auto [dpi, zoom] : {std::pair{300, 1.0}, std::pair{600, 1.0}, std::pair{300, 0.5}}) {
        const QRect box = InkBounds(DrawStrings(*s, dpi, zoom));
        // The three factors are 3.125, 6.25 and 1.5625. At 300 dpi the tolerance is 2 + 2 * 3.125,
        // a little over 8 pixels.
        const double factor = dpi * zoom / 96.0;
        // within the anti-aliased fringe of the small rendering; scaling twice would be far off
        EXPECT_NEAR(box.width(), base.width() * factor, 2 + 2 * factor) << dpi << " " << zoom;
        EXPECT_NEAR(box.height(), base.height() * factor, 2 + 2 * factor) << dpi << " " << zoom;
    }
    // right alignment hangs the block from the right edge
    s->SetAlignment(TAlignment::taRightJustify);
    // The item runs from 1 to 5 cm, so the ink must end at 5 cm, with 4 pixels left for the gap
    // behind the last letter.
    const QRect right = InkBounds(DrawStrings(*s, 96));
    EXPECT_LE(right.right(), CmToPixel(96, 5, 1));
    EXPECT_GE(right.right(), CmToPixel(96, 5, 1) - 4);
    // hidden items paint in middle grey; black is not on the colour plate
    EXPECT_GT(CountColor(DrawStrings(*s, 96, 1.0, PmxDtAusgeblendet), 0x808080), 0);
    EXPECT_TRUE(InkBounds(DrawStrings(*s, 96, 1.0, PmxDtOnlyColor)).isEmpty());
    // The two draw types above replace or drop the colour for the drawing alone; the black of the
    // item has to be back afterwards.
    EXPECT_EQ(s->ScaledStrings().FontColor(), clBlack);
}
} // namespace
