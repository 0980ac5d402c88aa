// A page's content goes into a copy written as Poppler runs it: each
// operation it runs with the operands it uses, nothing it skips, nothing after
// where it stops. So a second reader, Ghostscript (as PDF printers and the
// interpreters of many printers read PDF), draws the copy as the screen draws
// the page, where it reads the page itself its own way.

#include "pdfcopycheck.h"
#include "pdfrender/pdfclean.h"
#include "pdfrender/pdfshown.h"
#include "support/pdfbytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using pdf_bytes::Deflated;
using pdf_bytes::OptionalContentPdf;
using pdf_bytes::PdfOfObjects;
using pdf_bytes::Stream;

// The pages are 200 points square, drawn at 100 pixels.
constexpr int kPixels = 100;

QImage Poppler(const QByteArray &aPdf) {
    const std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(aPdf);
    if (!document) return QImage();
    return OnWhite(RenderPdfPart(*document, 0, QSize(kPixels, kPixels), QRect(0, 0, kPixels, kPixels)));
}

// The renderers smooth edges their own ways, which may lie a pixel apart:
// the cases draw in colours far apart.
constexpr TRenderTolerance kReaders{128, 1, 0};

// Copies of one page each, each to draw, in Poppler and in Ghostscript, as
// the screen draws its source's page.
class TReadings {
public:
    void Add(const std::string &aName, const QByteArray &aCopy, const QByteArray &aSource) {
        fCases.push_back({aName, aCopy, Poppler(AsRead(aSource))});
    }

    void ExpectAsTheScreen() {
        QList<QByteArray> copies;
        for (const TCase &c : fCases) copies << c.Copy;
        const QList<QImage> printed = GhostscriptRenders(copies, kPixels * 72 / 200);
        ASSERT_EQ(printed.size(), copies.size()) << "Ghostscript zeichnet nicht";
        for (size_t i = 0; i < fCases.size(); ++i) {
            SCOPED_TRACE(fCases[i].Name);
            ASSERT_FALSE(fCases[i].Screen.isNull());
            EXPECT_EQ(CountDifferentPixels(Poppler(fCases[i].Copy), fCases[i].Screen, kReaders), 0) << "Poppler";
            EXPECT_EQ(CountDifferentPixels(printed[qsizetype(i)], fCases[i].Screen, kReaders), 0) << "Ghostscript";
        }
        fCases.clear();
    }

private:
    struct TCase {
        std::string Name;
        QByteArray Copy;
        QImage Screen;
    };
    std::vector<TCase> fCases;
};

// A Type 3 font (object 5) whose glyph a fills its square, b (code 32 too)
// the square's upper right quarter; each 1000 units wide.
const QByteArray kSquares =
    "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << /a 6 "
    "0 R /b 7 0 R >> /Encoding << /Type /Encoding /Differences [32 /b 97 /a /b] >> /FirstChar 32 /LastChar 98 "
    "/Widths [" + QByteArray("1000 ").repeated(67) + "] >>";

// Liberation Sans's TrueType program, deflated.
const QByteArray &SansProgram() {
    static const QByteArray program = Deflated(pdf_bytes::TrueTypeProgram(QStringLiteral("Liberation Sans")));
    return program;
}

// A page of 200 points drawing its content (object 4, with a second stream
// where given) with the fonts /T
// (kSquares) and /K (Liberation Sans embedded, each code 600 wide), the forms
// /Fa (a blue square at its lower left), /Fb (a red one at its upper right),
// /Fm (the page's Form, without resources of its own) and /Fg (a transparency
// group in DeviceRGB, 1000 points square, without resources of its own:
// Group), the image mask /Mk (one pixel that paints), the graphics states /Ga
// and /Gb (lines 20 and 2 wide) and /Gm (a soft mask of the luminosity of a
// group in DeviceRGB that draws /Fg), the shadings /Sa and /Sb (green and
// red), the tiling pattern /Pt (its Cell), the colour space /Sp (a spot
// colour shown in green) and the layers /A (hidden) and /B.
struct TTestPage {
    TTestPage(const QByteArray &aContent, const QByteArray &aForm = {}, const QByteArray &aSecond = QByteArray(),
              const QByteArray &aCell = "0 0 1 rg -1 -1 22 22 re f", const QByteArray &aGlyph = "0 0 1000 1000 re f",
              const QByteArray &aGroup = "0 0 100 100 re f")
        : Content(aContent), Form(aForm), Second(aSecond), Cell(aCell), Glyph(aGlyph), Group(aGroup) {}
    QByteArray Content, Form, Second;
    QByteArray Cell;  // of the tiling pattern /Pt, 20 points square (and a point more around)
    QByteArray Glyph; // of /T's glyph a, after its d0
    QByteArray Group; // of /Fg
};

QByteArray TestPage(const TTestPage &aPage) {
    // the font program only where the content uses it
    const bool sans = aPage.Content.contains("/K ") || aPage.Form.contains("/K ");
    const QByteArray form = "/Type /XObject /Subtype /Form /BBox [0 0 200 200]";
    const auto shading = [](const QByteArray &aColor) {
        return "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] /Function << /FunctionType 2 /Domain "
               "[0 1] /C0 [" + aColor + "] /C1 [" + aColor + "] /N 1 >> >>";
    };
    const QByteArray resources =
        "/Resources << /Font << /T 5 0 R /K 17 0 R >> /XObject << /Fa 8 0 R /Fb 9 0 R /Fm 14 0 R /Fg 21 0 R /Mk 24 0 R "
        ">> /ExtGState << /Ga 10 0 R /Gb 11 0 R /Gm 22 0 R >> /Shading << /Sa 12 0 R /Sb 13 0 R >> /Properties << /A "
        "15 0 R /B 16 0 R >> /Pattern << /Pt 20 0 R >> /ColorSpace << /Sp [/Separation /Gruen /DeviceRGB << "
        "/FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [0 0.5 0] /N 1 >>] >> >> ";
    const QByteArray group = "/Type /XObject /Subtype /Form /BBox [0 0 1000 1000] /Group << /S /Transparency /CS "
                             "/DeviceRGB >>";
    return PdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [15 0 R 16 0 R] /D << /OFF [15 0 R] >> >> >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] " + resources +
             "/Contents " + (aPage.Second.isNull() ? QByteArray("4 0 R") : QByteArray("[4 0 R 19 0 R]")) + " >>",
         Stream("", aPage.Content), kSquares, Stream("", "1000 0 d0 " + aPage.Glyph),
         Stream("", "1000 0 d0 500 500 500 500 re f"), Stream(form, "0 0 1 rg 0 0 100 100 re f"),
         Stream(form, "1 0 0 rg 100 100 100 100 re f"), "<< /Type /ExtGState /LW 20 >>", "<< /Type /ExtGState /LW 2 >>",
         shading("0 1 0"), shading("1 0 0"), Stream(form, aPage.Form), "<< /Type /OCG /Name (A) >>",
         "<< /Type /OCG /Name (B) >>",
         "<< /Type /Font /Subtype /TrueType /BaseFont /VskKlar /FirstChar 32 /LastChar 126 /Widths [" +
             QByteArray("600 ").repeated(95) +
             "] /FontDescriptor << /Type /FontDescriptor /FontName /VskKlar /Flags 32 /FontBBox [-544 -303 1302 980] "
             "/ItalicAngle 0 /Ascent 905 /Descent -212 /CapHeight 688 /StemV 80 /FontFile2 18 0 R >> >>",
         Stream("/Filter /FlateDecode", sans ? SansProgram() : QByteArray()), Stream("", aPage.Second),
         Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [-1 -1 21 21] /XStep 20 /YStep 20 /Resources << >>",
                aPage.Cell),
         Stream(group, aPage.Group), "<< /Type /ExtGState /SMask << /S /Luminosity /G 23 0 R >> >>",
         Stream(group, "/Fg Do"),
         Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ImageMask true /Filter /ASCIIHexDecode", "00>")});
}

// Each case's page (Name, Page) copied: drawn by Poppler and Ghostscript as
// the screen draws the source.
template <class TCases> void ExpectEachPageAsTheScreen(const TCases &aCases) {
    TReadings readings;
    for (const auto &c : aCases) {
        const QByteArray source = TestPage(c.Page);
        readings.Add(c.Name, Extracted(source, {0}), source);
    }
    readings.ExpectAsTheScreen();
}

QByteArray OperatorPage(const QByteArray &aContent) { return TestPage(aContent); }

// An operator with what it draws with: Poppler's operands (aCount of them),
// those another reader would take, and operands of which Poppler skips the
// operator.
struct TOperatorCase {
    const char *Operator;
    int Count;
    QByteArray Before, Used, Other, Skipped, After;
};

// Poppler's operands without the first (an array's items together).
QByteArray AllButFirst(const QByteArray &aUsed, int aCount) {
    if (aCount == 1) return QByteArray();
    return aUsed.mid(aUsed.startsWith('[') ? aUsed.indexOf(']') + 1 : aUsed.indexOf(' ') + 1);
}

// Poppler keeps the first 33 operands of an operator and uses the last it
// takes of them, skips an operator with an operand of another type, stops the
// content at one with too few; it skips sc, scn and the like with more or
// fewer operands than their colour space has components. Each case with more
// operands, operands of another type and too few: the copy draws, in Poppler
// and in Ghostscript, what the screen draws, and where Poppler stops, nothing
// after.
TEST(PdfWritten, OperatorsTakeTheOperandsPopplerUses) {
    const QByteArray text = "BT /T 20 Tf 20 90 Td ";
    const QByteArray line = "20 100 m 180 100 l S";
    const TOperatorCase cases[] = {
        {"rg", 3, "", "0 1 0", "1 0 0", "0 /x 0", "20 20 160 160 re f"},
        {"RG", 3, "20 w ", "0 1 0", "1 0 0", "0 1 (x)", "20 20 160 160 re S"},
        {"k", 4, "", "0 0 1 0", "1 0 0 0", "0 0 [1] 0", "20 20 160 160 re f"},
        {"K", 4, "20 w ", "1 0 0 0", "0 1 0 0", "/a 0 0 0", "20 20 160 160 re S"},
        {"g", 1, "", "1", "0", "/x", "20 20 160 160 re f"},
        {"G", 1, "20 w ", "1", "0", "(x)", "20 20 160 160 re S"},
        {"sc", 3, "/DeviceRGB cs ", "0 1 0", "1 0 0", "0 /x 0", "20 20 160 160 re f"},
        {"SC", 3, "20 w /DeviceRGB CS ", "0 1 0", "1 0 0", "0 [1] 0", "20 20 160 160 re S"},
        {"scn", 3, "/DeviceRGB cs ", "0 1 0", "1 0 0", "0 (x) 0", "20 20 160 160 re f"},
        {"SCN", 4, "20 w /DeviceCMYK CS ", "1 0 0 0", "0 1 0 0", "1 0 true 0", "20 20 160 160 re S"},
        {"cm", 6, "", "0.5 0 0 0.5 0 0", "1 0 0 1 100 0", "0.5 0 0 0.5 0 /x", "0 0 100 100 re f"},
        {"re", 4, "", "20 20 40 40", "100 100 80 80", "20 20 40 (x)", "f"},
        {"m", 2, "20 w ", "20 100", "100 20", "20 /y", "180 100 l S"},
        {"l", 2, "20 w 20 100 m ", "180 100", "100 180", "[180] 100", "S"},
        {"c", 6, "20 w 20 100 m ", "60 180 140 20 180 100", "20 20 20 20 20 20", "60 180 140 20 180 true", "S"},
        {"w", 1, "", "20", "1", "/w", line},
        {"J", 1, "20 w ", "2", "0", "2.0", line},
        {"j", 1, "20 w ", "1", "0", "1.0", "20 20 m 100 180 l 180 20 l S"},
        {"M", 1, "20 w ", "1", "10", "/x", "20 20 m 100 180 l 180 20 l S"},
        {"d", 2, "10 w ", "[20 10] 0", "[] 0", "20 0", line},
        {"Tf", 2, "BT 20 90 Td ", "/T 40", "/T 10", "40 /T", "(a) Tj ET"},
        {"Td", 2, text, "100 0", "0 50", "100 null", "(a) Tj ET"},
        {"TD", 2, text, "100 0", "0 50", "(x) 0", "(a) Tj ET"},
        {"Tm", 6, "BT /T 20 Tf ", "1 0 0 1 150 20", "2 0 0 2 20 20", "1 0 0 1 150 /x", "(a) Tj ET"},
        {"Tc", 1, text, "30", "0", "/c", "(aa) Tj ET"},
        {"Tw", 1, text, "30", "0", "[30]", "(a a) Tj ET"},
        {"Tz", 1, text, "300", "100", "(x)", "(aa) Tj ET"},
        {"TL", 1, text, "40", "0", "/x", "T* (a) Tj ET"},
        {"Ts", 1, text, "40", "0", "/x", "(a) Tj ET"},
        {"Tr", 1, text, "3", "0", "3.0", "(a) Tj ET"},
        {"Tj", 1, text, "(a)", "(b)", "/a", "ET"},
        {"TJ", 1, text, "[(a) -2000 (b)]", "[(b)]", "(a)", "ET"},
        {"'", 1, text + "30 TL ", "(a)", "(b)", "/a", "ET"},
        {"\"", 3, text + "30 TL ", "0 0 (ab)", "0 60 (ba)", "0 /x (ab)", "ET"},
        {"Do", 1, "", "/Fa", "/Fb", "(Fa)", ""},
        {"sh", 1, "", "/Sa", "/Sb", "[/Sa]", ""},
        {"gs", 1, "", "/Ga", "/Gb", "(Ga)", line},
    };
    const QByteArray after = "\n0 0 1 rg 180 0 20 20 re f";
    TReadings readings;
    for (const TOperatorCase &c : cases) {
        const struct {
            const char *Name;
            QByteArray Operands;
        } variants[] = {
            {"mehr als 33 Operanden", QByteArray("0 ").repeated(33 - c.Count) + c.Used + " " + c.Other},
            {"ein Operand anderer Art", c.Skipped},
            {"zu wenige Operanden", AllButFirst(c.Used, c.Count)},
        };
        for (const auto &v : variants) {
            const QByteArray source = OperatorPage(c.Before + v.Operands + " " + c.Operator + " " + c.After + after);
            readings.Add(std::string(c.Operator) + ", " + v.Name, Extracted(source, {0}), source);
        }
    }
    // a form's colour in the colour space of each place it is drawn at
    const QByteArray twoSpaces = TestPage({"/DeviceRGB cs 0 0 1 sc /Fm Do /DeviceCMYK cs 0 0 0 1 sc q 1 0 0 1 100 0 cm "
                                           "/Fm Do Q",
                                           "0 1 0 0 sc 0 0 100 100 re f"});
    readings.Add("sc einer Form im Farbraum, in dem sie gezeichnet wird", Extracted(twoSpaces, {0}), twoSpaces);
    // the space k sets, with four components
    const QByteArray cmyk = TestPage({"0 1 0 0 k 1 0 0 0 sc 20 20 160 160 re f"});
    readings.Add("sc nach k", Extracted(cmyk, {0}), cmyk);
    readings.ExpectAsTheScreen();
}

// Where Poppler stops a content stream (a Q without its q, an operator with
// too few operands), in one stream, in a page's content of two streams whose
// first ends with a Q too many (as stamping tools leave it), in a form, a
// pattern's cell, a Type 3 glyph, the copy ends, in a document with layers
// or without: no reader draws what follows there.
TEST(PdfWritten, ContentEndsWherePopplerStops) {
    const QByteArray red = " 1 0 0 rg 100 100 80 80 re f";
    const QByteArray blue = "0 0 1 rg 20 20 60 60 re f ";
    const struct {
        const char *Name;
        TTestPage Page;
    } cases[] = {
        {"Q ohne q", {blue + "Q" + red}},
        {"zwei Ströme, der erste mit einem Q zu viel", {"q " + blue + "Q Q", "", red}},
        {"Form mit einem Q zu viel", {"/Fm Do 0 1 0 rg 100 20 60 60 re f", blue + "Q" + red}},
        {"Form mit zu wenigen Operanden", {"/Fm Do 0 1 0 rg 100 20 60 60 re f", blue + "1 0 1 rg 100 100 80 re f" + red}},
        {"Musterzelle mit einem Q zu viel",
         {"/Pattern cs /Pt scn 0 0 200 200 re f", {}, {}, "0 0 1 rg -1 -1 22 22 re f Q 1 0 0 rg 10 10 10 10 re f"}},
        {"Glyphe mit zu wenigen Operanden",
         {"BT /T 100 Tf 20 20 Td (a) Tj ET", {}, {}, "", "0 0 1000 500 re f 1 re f 0 500 1000 500 re f"}},
        {"Glyphe mit einem Q zu viel",
         {"BT /T 100 Tf 20 20 Td (a) Tj ET", {}, {}, "", "0 0 1000 500 re f Q 0 500 1000 500 re f"}},
    };
    TReadings readings;
    for (const auto &c : cases)
        for (const bool layers : {true, false}) {
            QByteArray source = TestPage(c.Page);
            if (!layers) source.replace("/OCProperties", "/Ebenen");
            readings.Add(std::string(c.Name) + (layers ? ", mit Ebenen" : ", ohne Ebenen"), Extracted(source, {0}),
                         source);
        }
    readings.ExpectAsTheScreen();
}

// Text hidden in a mode that clips moves the text position in that mode, so
// that the visible text after it clips in every reader; a text object that
// shows only hidden text clips nothing, as on the screen, also where it
// inherits the mode. A move beyond a 32-bit whole part is written as
// readers read it where it is within: Ghostscript places the text after it
// where the screen does.
TEST(PdfWritten, HiddenTextInAModeThatClipsAndLargeMovesReadAlike) {
    const QByteArray fill = " 0 0 1 rg 0 0 200 200 re f";
    const struct {
        const char *Name;
        TTestPage Page;
    } cases[] = {
        {"Beschneidung durch Text nach verborgenem",
         {"q BT /K 80 Tf 7 Tr 10 60 Td /OC /A BDC (HH) Tj EMC (H) Tj ET" + fill + " Q"}},
        {"Beschneidung nur durch verborgenen Text",
         {"q BT /K 80 Tf 7 Tr 10 60 Td /OC /A BDC (H) Tj EMC ET" + fill + " Q 1 0 0 rg 0 0 10 10 re f"}},
        {"geerbte Beschneidung nur durch verborgenen Text",
         {"q 7 Tr /Fm Do Q", "BT /K 80 Tf 10 60 Td /OC /A BDC (H) Tj EMC ET" + fill}},
        {"Verschiebung in Reichweite",
         {"BT /K 0.0001 Tf 10 60 Td /OC /A BDC [-1000000000] TJ EMC /K 80 Tf (H) Tj ET"}},
    };
    ExpectEachPageAsTheScreen(cases);
}

// Where no form reads alike (a move of hidden text beyond what readers read
// with text after it, a number beyond 32 bits, a pattern's cell that strokes
// painted where the dash strokes nothing, which Poppler draws in that dash
// or in its own by the pattern's size, a transparency group with a colour
// space that fills with the pattern it inherits), the page is refused,
// saying why.
TEST(PdfWritten, APageNoFormReadsAlikeIsRefused) {
    const QByteArray forty = "1" + QByteArray(45, '0');
    const struct {
        TTestPage Page;
        QString Why;
    } cases[] = {
        {{"BT /K 0.00000001 Tf 10 60 Td /OC /A BDC [-6000000000000] TJ EMC (H) Tj ET"},
         QStringLiteral("verborgener Text, dessen Weg andere Leser bei dieser Schriftgröße anders lesen")},
        {{"BT /K 10 Tf " + forty + " 60 Td (H) Tj ET"}, QStringLiteral("eine Zahl, die andere Leser anders lesen")},
        {{"[0] 0 d /Pattern cs /Pt scn 0 0 200 200 re f", {}, {}, "1 0 0 RG 5 w 0 0 m 20 20 l S"},
         QStringLiteral("ein Muster, das der Bildschirm je nach seiner Größe anders zeichnet")},
        {{"/Pattern cs /Pt scn /Fg Do"},
         QStringLiteral("eine Transparenzgruppe mit eigenem Farbraum, die mit einer geerbten Füllfarbe malt, die sich "
                        "in der Kopie nicht neu setzen lässt")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Page.Content.toStdString());
        const std::unique_ptr<Poppler::Document> poppler = OpenPdfForDrawing(TestPage(c.Page));
        const int file = memfd_create("kopie", MFD_CLOEXEC);
        QList<TPmxPdfPageRefusal> refusals;
        QStringList reasons;
        qint64 objects = 0;
        EXPECT_EQ(ExtractPdfPages(AsRead(TestPage(c.Page)), {0}, file, refusals, objects, &reasons), QString());
        close(file);
        EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::NotAsShown});
        EXPECT_EQ(reasons, QStringList{c.Why});
    }
}

// A dash whose entries Poppler takes for 0 (all 0, or below 0, or no
// numbers) strokes nothing on the screen, where other readers stroke a solid
// line; one with entries below 0 Poppler takes as 0. The copy strokes as the
// screen does in every reader: in the page's content, in a form drawn there
// (and drawn elsewhere with a dash that strokes), in a Type 3 glyph shown
// there, set by a graphics state.
TEST(PdfWritten, ADashOfNoLengthStrokesNothingInEveryReader) {
    const QByteArray line = " 1 0 0 RG 20 w 20 100 m 180 100 l S";
    const QByteArray square = " 0 1 0 rg 1 0 0 RG 20 w 40 40 120 120 re ";
    const struct {
        const char *Name;
        QByteArray Source;
    } cases[] = {
        {"[0]", TestPage({"[0] 0 d" + line})},
        {"[0 0], gefüllt und umrandet", TestPage({"[0 0] 0 d" + square + "B"})},
        {"[0 0], geschlossen, gefüllt und umrandet", TestPage({"[0 0] 0 d" + square + "b*"})},
        {"kein Eintrag eine Zahl", TestPage({"[/a (b)] 0 d" + line})},
        // (its line ends between dots: Poppler draws none of no length at the end, others do)
        {"ein Eintrag unter 0", TestPage({"1 J [-10 40] 0 d 1 0 0 RG 20 w 20 100 m 170 100 l S"})},
        {"Form darin und anderswo", TestPage({"q [0] 0 d /Fm Do Q q 1 0 0 1 0 50 cm /Fm Do Q", line})},
        {"Glyphe darin", TestPage({"[0 0] 0 d BT /T 100 Tf 20 20 Td (a) Tj ET", {}, {}, "0 0 1 rg -1 -1 22 22 re f",
                                   "1 0 0 RG 100 w 0 500 m 1000 500 l S 0 0 1 rg 0 0 500 500 re f"})},
        {"Grafikzustand", pdf_bytes::OnePage("/ExtGState << /D0 << /D [[0 -1] 3] >> >>", "/D0 gs" + line, {})},
    };
    TReadings readings;
    for (const auto &c : cases) readings.Add(c.Name, Extracted(c.Source, {0}), c.Source);
    readings.ExpectAsTheScreen();
}

// A form whose transparency group names a colour space fills, on the
// screen, in the fill colour it inherits, where Ghostscript sets the fill
// colour anew (not the stroke colour, nor in a soft mask's group). The copy
// draws as the screen does in every reader: in a colour of each kind of
// space, the initial colour of a space, text, image masks, such a form drawn
// by a form or a glyph in two places of two colours, in a soft mask's group,
// and stroked in the stroke colour it inherits.
TEST(PdfWritten, AGroupWithAColourSpaceFillsInTheColourItInheritsInEveryReader) {
    const QByteArray cell = "0 0 1 rg -1 -1 22 22 re f", glyph = "0 0 1000 1000 re f";
    const QByteArray twoPlaces = "1 0 0 rg /Fm Do 0 0 1 rg q 1 0 0 1 100 100 cm /Fm Do Q";
    const struct {
        const char *Name;
        TTestPage Page;
    } cases[] = {
        {"RGB", {"1 0 0 rg /Fg Do"}},
        {"CMYK", {"0 1 0 0 k /Fg Do"}},
        {"Sonderfarbe", {"/Sp cs 0.2 scn /Fg Do"}},
        {"Anfangsfarbe eines Farbraums", {"/DeviceCMYK cs /Fg Do"}},
        {"Text", {"1 0 0 rg /Fg Do", {}, {}, cell, glyph, "BT /T 100 Tf 0 0 Td (a) Tj ET"}},
        {"Bildmaske im Inhalt",
         {"1 0 0 rg /Fg Do", {}, {}, cell, glyph, "100 0 0 100 0 0 cm BI /W 1 /H 1 /IM true /F /AHx ID 00> EI"}},
        {"Bildmaske", {"1 0 0 rg /Fg Do", {}, {}, cell, glyph, "100 0 0 100 0 0 cm /Mk Do"}},
        {"in einer Form an zwei Stellen in zwei Farben", {twoPlaces, "/Fg Do"}},
        {"in einer Glyphe an zwei Stellen in zwei Farben",
         {twoPlaces, "BT /T 100 Tf 0 0 Td (a) Tj ET", {}, cell, "/Fg Do", "0 0 1000 1000 re f"}},
        {"in der Maske einer Transparenz", {"1 1 1 rg /Gm gs 0 0 1 rg 0 0 200 200 re f"}},
        {"Strichfarbe", {"0 0 1 RG /Fg Do", {}, {}, cell, glyph, "20 w 0 50 m 100 50 l S"}},
    };
    ExpectEachPageAsTheScreen(cases);
}

// A soft mask's group and a Type 3 font's glyphs find, on the screen, the
// names they do not find in resources of their own where they are drawn
// (in the resources of the content that sets the graphics state, that
// shows the text), where Ghostscript looks in the page's: the copy draws as
// the screen does in every reader.
TEST(PdfWritten, WhatASoftMasksGroupOrAGlyphTakesFromAroundItIsFoundInEveryReader) {
    const QByteArray cell = "0 0 1 rg -1 -1 22 22 re f", glyph = "0 0 1000 1000 re f";
    const struct {
        const char *Name;
        TTestPage Page;
    } cases[] = {
        {"Maske", {"/Gm gs 0 0 1 rg 0 0 200 200 re f", {}, {}, cell, glyph, "1 1 1 rg 0 0 100 100 re f"}},
        {"Glyphe", {"BT /T 100 Tf 0 0 Td (a) Tj ET", {}, {}, cell, "/Fg Do", "0 0 1 rg 0 0 1000 1000 re f"}},
    };
    ExpectEachPageAsTheScreen(cases);
}

// ---- the form each operand is written in

// /F1 (Helvetica) as Poppler makes it, for FilterPdfContent.
const std::vector<TPdfNamedFont> &Helvetica() {
    static const QByteArray page = pdf_bytes::OnePage("/Font << /F1 5 0 R >>", "0 g", {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
    // Poppler's global parameters live as long as a document of its own
    static const std::unique_ptr<Poppler::Document> poppler = OpenPdfForDrawing(page);
    static const TPdfShown shown(page);
    static const std::vector<TPdfNamedFont> fonts{{"/F1", shown.Font(QPDFObjGen(5, 0), std::string())}};
    return fonts;
}

std::string Written(const std::string &aContent) {
    return FilterPdfContent(aContent, [](const std::string &aName) { return aName == "/A"; }, Helvetica());
}

// Content is written as Poppler reads and runs it, each operand in one form
// (numbers with their value and kind, strings in their form with their bytes,
// names escaped where they must be, only the items an operator uses), and
// written content reads back to itself and runs whole.
TEST(PdfWritten, ContentIsWrittenAsPopplerRunsItInOneForm) {
    const struct {
        const char *Name;
        std::string Content, Written;
    } cases[] = {
        {"Zahlen", "0001.500 w -.5 Tc +7 Tz 1. M -0 Ts 00.0100 i", "1.5 w\n-0.5 Tc\n7 Tz\n1.0 M\n0 Ts\n0.01 i\n"},
        {"Zeichenketten", "/F1 12 Tf BT (a\\(b\\)c\\\\d\r\ne\\101\\0\\7777) Tj <41 42 4> Tj ET",
         "/F1 12 Tf\nBT\n(a\\(b\\)c\\\\d\\r\neA" + std::string(1, '\0') + "\xff" + "7) Tj\n<414240> Tj\nET\n"},
        {"Namen", "/A#20B#2f MP", "/A#20B#2f MP\n"},
        {"Felder", "/F1 9 Tf BT [1 /x (s) [2] true] TJ ET [1 /x (2)] 0 d",
         "/F1 9 Tf\nBT\n[1 (s)] TJ\nET\n[1 0 0] 0 d\n"},
        {"mehr als 33 Operanden",
         "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 re",
         "30 31 32 33 re\n"},
        {"Eigenschaften", "/Span <</MCID 3 /ActualText (x) /R 5 0 R /MCID 4 /K [1 2 0 R]>> BDC EMC",
         "/Span <</MCID 4 /ActualText (x) /R null /K [1 null] >> BDC\nEMC\n"},
        {"Eigenschaften optionalen Inhalts", "/OC <</Type /OCMD /OCGs [6 0 R]>> BDC EMC /OCx <<>> DP",
         "/OC BMC\nEMC\n/OCx MP\n"},
        {"Kompatibilität und Unbekanntes", "BX /Foo 1 2 zap EX EI ID 1 w", "1 w\n"},
        {"Farben außer Reichweite", "40000 g 0.5 1 -70000 rg 32767.5 G", "-32768 g\n0.5 1 -32768 rg\n32767.5 G\n"},
        {"Linienverbindungen", "5 j -1 j 1 j", "2 j\n2 j\n1 j\n"},
        {"Farben in ihrem Farbraum",
         "1 0 0 0 sc /DeviceRGB cs 1 0 0 0 sc 0 1 0 sc /DeviceGray CS 0.5 0.5 SC 0.5 SC 0 0 1 rg 1 sc 1 0 0 sc "
         "/Pattern cs 1 scn 0.5 sc /Nix cs 0.5 sc q /DeviceCMYK cs Q 1 0 0 sc",
         "/DeviceRGB cs\n0 1 0 sc\n/DeviceGray CS\n0.5 SC\n0 0 1 rg\n1 0 0 sc\n/Pattern cs\n0.5 sc\n0.5 "
         "sc\nq\n/DeviceCMYK cs\nQ\n"},
        {"Bild im Inhalt", "BI /W 1 /H 1 /W 1 /CS /G 7 /BPC 8 ID x EI 1 w",
         "BI /W 1 /H 1 /CS /G /BPC 8 ID x EI\n1 w\n"},
        {"Q ohne q", "1 w q Q Q 2 w", "1 w\nq\nQ\n"},
        {"zu wenige Operanden", "1 w 2 re 3 w", "1 w\n"},
        {"Namen, die Poppler nicht findet", "/X Do /S sh /G gs /Nix cs /DeviceRGB cs /Pattern CS /Nix 5 Tf",
         "/DeviceRGB cs\n/Pattern CS\n"},
        {"verborgener Text in einer Beschneidung", "/F1 10 Tf BT 7 Tr /OC /A BDC (x) Tj EMC (y) Tj ET",
         "/F1 10 Tf\nBT\n7 Tr\n[-500] TJ\n(y) Tj\nET\n"},
        {"nur verborgener Text in einer Beschneidung", "/F1 10 Tf 5 Tr BT 7 Tr /OC /A BDC (x) Tj EMC ET 1 w",
         "/F1 10 Tf\n5 Tr\n1 Tr\nBT\n3 Tr\n[-500] TJ\nET\n7 Tr\n1 w\n"},
        // entries below 0 are 0 to Poppler; where all are 0 it strokes nothing, and only fills
        {"Strichelung aus lauter Nullen",
         "[0] 0 d S s B B* b b* f q [1] 0 d S Q S [-1 /x 0.0 -.5] 2 d S [0 -1 1] 0 d S",
         "[0] 0 d\nn\nn\nf\nf*\nf\nf*\nf\nq\n[1] 0 d\nS\nQ\nn\n[0 0 0 0] 2 d\nn\n[0 0 1] 0 d\nS\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string written = Written(c.Content);
        EXPECT_EQ(written, c.Written);
        EXPECT_EQ(Written(written), written);
        EXPECT_TRUE(PdfContentRunsAsWritten(written));
    }
}

// What no form reads alike in Poppler and another reader is refused: a
// number beyond 32 bits, a text rendering mode or line cap Poppler reads its
// own way, an array item Poppler looks up, a text object whose clip another
// reader makes otherwise, a move of hidden text beyond what readers read,
// where text starts from it.
TEST(PdfWritten, WhatNoFormReadsAlikeIsRefused) {
    const std::string forty = "1" + std::string(45, '0');
    const std::string refused[] = {
        "3000000000 w",
        "1 0 0 1 " + forty + " 0 cm",
        "2147483648.0 w",
        "8 Tr",
        "-1 Tr",
        "3 J",
        "[1 2 0 R] 0 d",
        "/F1 9 Tf BT [(a) 3 0 R] TJ ET",
        "/F1 9 Tf BT 7 Tr (a) Tj 0 Tr (b) Tj ET",
        "/F1 9 Tf BT 7 Tr q Q ET",
        "/F1 9 Tf 7 Tr BT BT ET",
        "/F1 0.00000001 Tf BT /OC /A BDC [-6000000000000] TJ EMC (x) Tj ET",
        "/F1 9 Tf BT [-" + forty + "] TJ ET",
        "BI /W 1 /H 1 /CS 5 0 R /BPC 8 ID x EI",
        "/DeviceRGB cs 1 /x 0 scn",
        "/DeviceGray cs /P scn",
        "/F1 9 Tf [0] 0 d BT 2 Tr (a) Tj ET",
    };
    for (const std::string &content : refused) {
        SCOPED_TRACE(content);
        EXPECT_THROW(Written(content), EPdfCopyDiffers);
    }
}

} // namespace
