// Pages copied for printing and PDF output (ExtractPdfPages) draw as their
// source draws, pixel for pixel and with the same text, whatever kind of
// font, colour space, shading, pattern, image, function or graphics state
// they draw with: what the copy keeps of each is what drawing uses. A case
// draws with something that, left out of the copy, changes what Poppler
// draws, so that a key the copy loses fails the case that names it; values
// Poppler does not draw with (overprint, halftones, intents and the like) go
// along in the cases as real PDFs hold them, and no pixel can show their loss.

#include "pdfcopycheck.h"
#include "support/pdfbytes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QMap>

#include <cmath>
#include <map>
#include <memory>

namespace {

using pdf_bytes::Be16;
using pdf_bytes::Be32;
using pdf_bytes::Deflated;
using pdf_bytes::GlyphsOf;
using pdf_bytes::Stream;
using pdf_bytes::TenPointPage;
using pdf_bytes::TrueTypeProgram;
using pdf_bytes::WrittenTextPdf;

// One page to copy, with the name a failure is reported under. ExpectCopiesDrawAlike takes Source
// as a whole PDF, renders it, extracts its page 0 and compares that copy with it, so a Source of
// more pages would have its others ignored.
struct TKindCase {
    // Held as a bare pointer, so it has to outlive the list; the lists below give string literals,
    // which do.
    const char *Name;
    QByteArray Source; // one page
};

// Each case's page, copied, draws as its source and reads the same; the
// source draws something.
void ExpectCopiesDrawAlike(const QList<TKindCase> &aCases) {
    // As large as the 400 by 400 pixels Render asks for and transparent throughout, so that any
    // pixel of the source that differs from it was drawn by the page.
    QImage blank(400, 400, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    for (const TKindCase &c : aCases) {
        SCOPED_TRACE(c.Name);
        // The source is rendered here as it was built, not passed through AsRead first; DrawsAlike
        // below does that on its own. A page that Poppler cannot open at all is therefore told
        // apart from one that the reading step refuses.
        const QImage source = Render(c.Source);
        // An ASSERT returns from this function, so a source that fails here also ends the list's
        // remaining cases. The EXPECTs further down let the loop go on to the next case.
        ASSERT_FALSE(source.isNull());
        // Without this check a page that draws nothing would equal its equally empty copy, and the
        // case would pass having tested nothing. A mistake in a case's object numbers or operators
        // mostly shows up here.
        ASSERT_NE(CountDifferentPixels(source, blank, {0, 0, 0}), 0) << "die Quelle zeichnet nichts";
        // Extracted reports a refused page or an error through its own EXPECTs. If it comes back
        // empty, DrawsAlike fails as well, because neither an empty copy nor an empty source
        // counts as drawn.
        const QByteArray copy = Extracted(c.Source, {0});
        EXPECT_TRUE(DrawsAlike(copy, 0, c.Source, 0));
        // Text is compared apart from the pixels because a lost ToUnicode map or encoding can
        // leave the glyphs as they were and change only what is read. A case without text compares
        // two empty strings.
        EXPECT_EQ(Text(copy), Text(c.Source));
    }
}

// The ICC profile Qt writes of the colour space.
QByteArray Icc(QColorSpace::NamedColorSpace aSpace) { return QColorSpace(aSpace).iccProfile(); }

// One of the standard 14 fonts, which a PDF may name without widths, descriptor or program. Cases
// use it where the font is only a means and the thing tested is where the font is named from.
const QByteArray kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

// Starting from a QByteArray makes each + append a byte; adding the chars to one another first
// would sum them as integers. Values above 127 keep their bits in the char, so 255 becomes the
// byte FF.
QByteArray Rgb(int aRed, int aGreen, int aBlue) { return QByteArray(1, char(aRed)) + char(aGreen) + char(aBlue); }

// 4 × 4 colours of 8 bits, each of its own.
QByteArray Rgb4x4() {
    QByteArray pixels;
    // Red alone tells the pixels apart, rising by 16 from 0 to 240. The first pixel is (0, 255, 0)
    // and the last (240, 75, 176), where 15 * 80 = 1200 leaves 176 after the wrap at 256. The
    // colour key case relies on these steps of red.
    for (int i = 0; i < 16; ++i) pixels += Rgb(i * 16, 255 - i * 12, (i * 80) % 256);
    return pixels;
}

// ---- fonts

// A page with a Type 0 font of Liberation Sans's TrueType outlines (objects
// 5 to 12) whose codes are 2 bytes: aEncoding (its object 6 is a CMap that
// maps nothing itself and uses the identity of object 12), the CIDs of aText
// from 1 on mapped to their glyphs by a CIDToGIDMap stream, aWidths the
// CIDFont's entries for widths. The page's content is aShow, %s in it the
// codes of aText.
QByteArray CidFontPage(const QByteArray &aEncoding, const QByteArray &aWidths, const QString &aText,
                       const QByteArray &aShow) {
    // The loop pairs glyph i with character i of aText, so the text has to give exactly one glyph
    // for each UTF-16 unit. A ligature or a surrogate pair would shift the pairs after it.
    const QList<quint32> glyphs = GlyphsOf(QStringLiteral("Liberation Sans"), aText);
    // The map holds two bytes for each CID, so the glyph of CID n lies at byte 2n. It starts with
    // a zero entry for CID 0, which no code of the text uses; "Preis" takes CIDs 1 to 5 and gives
    // a map of 12 bytes.
    QByteArray codes, map = Be16(0), unicode;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        codes += Be16(quint32(i + 1));
        map += Be16(glyphs[i]);
        // One line for each code, from the code to its character: the P of "Preis" becomes <0001>
        // <0050>. Codes are mere positions in the text, so without these lines a reader could not
        // tell which characters they stand for.
        unicode += "<" + Be16(quint32(i + 1)).toHex() + "> <" + Be16(aText.at(i).unicode()).toHex() + ">\n";
    }
    // The count before beginbfchar has to equal the lines that follow. A CMap allows at most 100
    // entries in one such block, and a single block is written here, so aText has to stay within
    // that.
    const QByteArray toUnicode = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                                 "/CMapName /Vsk-UCS def /CMapType 2 def\n1 begincodespacerange <0000> <FFFF> "
                                 "endcodespacerange\n" +
                                 QByteArray::number(glyphs.size()) + " beginbfchar\n" + unicode +
                                 "endbfchar\nendcmap CMapName currentdict /CMap defineresource pop end end\n";
    const QByteArray program = TrueTypeProgram(QStringLiteral("Liberation Sans"));
    QByteArray content = aShow;
    // The codes go in as one hex string, <00010002000300040005> for five characters, which avoids
    // escaping bytes that mean something inside a literal string.
    content.replace("%s", "<" + codes.toHex() + ">");
    // The objects are numbered by their position in this list, the first being 5, and refer to
    // each other by those numbers. Inserting one in the middle means renumbering every reference
    // behind it. Objects 6 and 12 are written even when aEncoding names a predefined CMap and so
    // does not use them.
    return TenPointPage(
        "/Font << /F0 5 0 R >>", content,
        {"<< /Type /Font /Subtype /Type0 /BaseFont /LiberationSans /Encoding " + aEncoding +
             " /DescendantFonts [7 0 R] /ToUnicode 10 0 R >>", // 5
         Stream("/Type /CMap /CMapName /Vsk-Codes /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                "/Supplement 0 >> /WMode 0 /UseCMap 12 0 R",
                "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Vsk-Codes def "
                "1 begincodespacerange <0000> <FFFF> endcodespacerange endcmap "
                "CMapName currentdict /CMap defineresource pop end end\n"), // 6
         "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /LiberationSans /CIDSystemInfo << /Registry (Adobe) "
         "/Ordering (Identity) /Supplement 0 >> /FontDescriptor 8 0 R /CIDToGIDMap 9 0 R " +
             aWidths + " >>", // 7
         "<< /Type /FontDescriptor /FontName /LiberationSans /Flags 4 /FontBBox [-544 -303 1302 980] "
         "/ItalicAngle 0 /Ascent 905 /Descent -212 /CapHeight 688 /StemV 80 /FontFile2 11 0 R >>",              // 8
         Stream("/Filter /FlateDecode", Deflated(map)),                                                         // 9
         Stream("", toUnicode),                                                                                 // 10
         Stream("/Length1 " + QByteArray::number(program.size()) + " /Filter /FlateDecode", Deflated(program)), // 11
         Stream("/Type /CMap /CMapName /Vsk-Identity",
                "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Vsk-Identity def "
                "1 begincodespacerange <0000> <FFFF> endcodespacerange 1 begincidrange <0000> <FFFF> 0 "
                "endcidrange endcmap CMapName currentdict /CMap defineresource pop end end\n")});
}

// A simple TrueType font of Liberation Sans's outlines (object 5, its
// descriptor 6, its program 7 as aFile) with aFont's entries, named so that
// no font of the system stands in for it.
QByteArray TrueTypePage(const QByteArray &aFont, const QByteArray &aContent, const QByteArray &aFile = "/FontFile2",
                        const QByteArray &aProgram = "") {
    // The length taken here goes into /Length1 and counts the font program before compression, as
    // PDF asks; the stream itself holds the deflated bytes.
    const QByteArray program = TrueTypeProgram(QStringLiteral("Liberation Sans"));
    // aFile chooses the descriptor's key for the program and aProgram adds entries to the
    // program's stream, because /FontFile3 also needs a /Subtype there while /FontFile2 does not.
    // /MissingWidth applies to codes outside /FirstChar to /LastChar; at 1100 it is wide enough
    // that losing it visibly moves the text behind such a code.
    return TenPointPage("/Font << /F0 5 0 R >>", aContent,
                        {"<< /Type /Font /Subtype /TrueType /BaseFont /VskGlas /FontDescriptor 6 0 R " + aFont + " >>",
                         "<< /Type /FontDescriptor /FontName /VskGlas /Flags 32 /FontBBox [-544 -303 1302 980] "
                         "/ItalicAngle 0 /Ascent 905 /Descent -212 /CapHeight 688 /StemV 80 /MissingWidth 1100 " +
                             aFile + " 7 0 R >>",
                         Stream("/Length1 " + QByteArray::number(program.size()) + " /Filter /FlateDecode " + aProgram,
                                Deflated(program))});
}

// Type 1's encryption (eexec with 55665, a charstring with 4330) of aPlain
// after 4 bytes that start it.
QByteArray Type1Encrypted(const QByteArray &aPlain, quint16 aKey) {
    QByteArray out;
    quint16 r = aKey;
    // A reader decrypts the four leading bytes and throws them away, so the real content starts
    // with the fifth. The first 'V' (56 hex) under key 55665 (D971 hex) is written as 56 xor D9 =
    // 8F.
    for (const char p : QByteArray(4, 'V') + aPlain) {
        const auto c = quint8(quint8(p) ^ (r >> 8));
        // The key moves on with the encrypted byte, which the reader also has, so both sides stay
        // in step. The unsigned constants matter: the product can reach about 3.5 billion, too
        // much for a signed int. The cast then keeps the low 16 bits.
        r = quint16((c + r) * 52845u + 22719u);
        out += char(c);
    }
    return out;
}

// A number in a Type 1 charstring.
QByteArray Type1Number(int aValue) {
    // Small numbers take one byte, from 32 for -107 to 246 for 107.
    if (aValue >= -107 && aValue <= 107) return QByteArray(1, char(aValue + 139));
    // Larger ones take two bytes, the first also giving the sign. 600 has magnitude 492 and
    // becomes 248, 236, read back as (248 - 247) * 256 + 236 + 108; -300 becomes 251, 192. This
    // form ends at 1131 either way: 1132 would spill into the first bytes meant for negative
    // numbers.
    const int magnitude = std::abs(aValue) - 108;
    return QByteArray(1, char((aValue > 0 ? 247 : 251) + magnitude / 256)) + char(magnitude % 256);
}

// A Type 1 font program "VskT1" (its clear part, its eexec part in hex and
// its trailer) whose "a" is a square and "b" a triangle.
QByteArray Type1Program(qsizetype &aClear, qsizetype &aEncrypted) {
    // hsbw 13, rmoveto 21, rlineto 5, closepath 9, endchar 14
    const auto charstring = [](const QList<QList<int>> &aSteps) {
        // Each step lists its operands first and its operator last, so {50, 0, 21} writes two
        // encoded numbers and the raw byte 21. A step of one value, such as {14}, is an operator
        // without operands.
        QByteArray plain;
        for (const QList<int> &step : aSteps) {
            for (qsizetype i = 0; i + 1 < step.size(); ++i) plain += Type1Number(step[i]);
            plain += char(step.back());
        }
        return Type1Encrypted(plain, 4330);
    };
    // The first step of each glyph gives its side bearing and width, and the widths 600 and 700
    // are repeated in the /Widths of the case that embeds the font. The moves are relative: "a"
    // runs from (50, 0) to (550, 600), and "b" has its corners at (50, 0), (650, 0) and (350,
    // 700).
    const QMap<QByteArray, QByteArray> glyphs{
        {".notdef", charstring({{0, 500, 13}, {14}})},
        {"a", charstring({{0, 600, 13}, {50, 0, 21}, {500, 0, 5}, {0, 600, 5}, {-500, 0, 5}, {9}, {14}})},
        {"b", charstring({{0, 700, 13}, {50, 0, 21}, {600, 0, 5}, {-300, 700, 5}, {9}, {14}})}};
    // The clear part ends with the line break after eexec, since encrypted data starts right
    // behind it and aClear, used as /Length1, has to point there.
    const QByteArray clear =
        "%!PS-AdobeFont-1.0: VskT1 001.000\n12 dict begin\n/FontInfo 1 dict dup begin /FullName "
        "(VskT1) readonly def end readonly def\n/FontName /VskT1 def\n/PaintType 0 def\n"
        "/FontType 1 def\n/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n/Encoding 256 array\n0 1 "
        "255 {1 index exch /.notdef put} for\ndup 97 /a put\ndup 98 /b put\nreadonly def\n"
        "/FontBBox {0 0 1000 1000} readonly def\ncurrentdict end\ncurrentfile eexec\n";
    // /lenIV 4 tells the reader how many leading bytes to drop from each charstring and has to
    // match the four that Type1Encrypted puts in front. The 3 of the CharStrings dictionary is the
    // number of glyphs above.
    QByteArray priv =
        "dup /Private 8 dict dup begin\n/RD {string currentfile exch readstring pop} executeonly def\n"
        "/ND {noaccess def} executeonly def\n/NP {noaccess put} executeonly def\n/BlueValues [] def\n"
        "/MinFeature {16 16} def\n/password 5839 def\n/lenIV 4 def\n2 index /CharStrings 3 dict dup begin\n";
    // The number before RD counts the encrypted bytes, the four leading ones included; RD skips
    // one space and reads exactly that many. The charstrings are thus encrypted twice, by
    // themselves and again with the whole private part.
    for (auto it = glyphs.begin(); it != glyphs.end(); ++it)
        priv += "/" + it.key() + " " + QByteArray::number(it.value().size()) + " RD " + it.value() + " ND\n";
    priv += "end\nend\nreadonly put\nnoaccess put\ndup /FontName get exch definefont pop\nmark currentfile closefile\n";
    // In hex the encrypted part is plain text, and a reader recognises that form by its first
    // characters. The line break is counted in aEncrypted, so the trailer begins exactly after it.
    const QByteArray encrypted = Type1Encrypted(priv, 55665).toHex() + "\n";
    aClear = clear.size();
    aEncrypted = encrypted.size();
    // The trailer is the 512 zeros that Type 1 prescribes, as eight lines of 64, and cleartomark.
    // Its length is not handed back: the caller gets /Length3 by taking the other two parts from
    // the whole size.
    return clear + encrypted + QByteArray(64, '0').append('\n').repeated(8) + "cleartomark\n";
}

// A TrueType font of the name not embedded, of widths that differ (so that
// only its descriptor's flags can make it one of fixed pitch), its descriptor
// of aDescriptor's entries besides.
QByteArray SubstitutedFont(const QByteArray &aName, const QByteArray &aDescriptor) {
    // Codes 32 to 126 are 95, and so are the widths: 47 pairs and one more. The descriptor is
    // written inline, so the font is a single object and aDescriptor is all that sets two such
    // fonts apart besides the name.
    return "<< /Type /Font /Subtype /TrueType /BaseFont /" + aName + " /FirstChar 32 /LastChar 126 /Widths [" +
           QByteArray("550 620 ").repeated(47) + "550] /FontDescriptor << /Type /FontDescriptor /FontName /" + aName +
           " /FontBBox [0 -200 600 800] /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 " + aDescriptor + " >> >>";
}

// Fonts embedded as Type 1, TrueType, OpenType and CID fonts, fonts replaced from their
// description alone, and Type 3 glyphs that are drawn by content streams of their own.
QList<TKindCase> FontCases() {
    // The colour /Gold and the state /H exist only in the font's own resources, not in the page's,
    // so glyphs drawn after a copy lost them would change. Glyph a starts with d0 and sets its own
    // colour; b starts with d1 and takes the colour of the text. The font is object 5 of its page,
    // hence 6, 7 and 8 for what it names.
    const QByteArray type3 =
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 400 500] /FontMatrix [0.0015 0 0 0.001 0 0] "
        "/CharProcs << /a 6 0 R /b 7 0 R >> /Encoding << /Type /Encoding /Differences [97 /a /b] >> "
        "/FirstChar 97 /LastChar 98 /Widths [700 900] /Resources << /ExtGState << /H 8 0 R >> "
        "/ColorSpace << /Gold [/Separation /Gold /DeviceRGB << /FunctionType 2 /Domain [0 1] /C0 [1 1 1] "
        "/C1 [0.8 0.6 0] /N 1 >>] >> >> >>";
    qsizetype clear = 0, encrypted = 0;
    // This fills clear and encrypted, which the list below turns into /Length1 and /Length2, so it
    // has to run before the list is built.
    const QByteArray type1 = Type1Program(clear, encrypted);
    // Widths are chosen so that each entry moves something. In the horizontal CID case, /W gives
    // CID 2 a width of 450 and CID 3 one of 700, while the others fall back to /DW 1300. The
    // vertical case does the same with /W2 over /DW2, where CID 2 advances by -700 and the
    // unlisted ones by -1300. In the TrueType case with an encoding, c is drawn as Adieresis
    // through /Differences, and x lies beyond /LastChar.
    return {
        {"TrueType-CID-Schriften des eigenen PDF-Schreibers", WrittenTextPdf()},
        {"eingebettete Type-1-Schrift",
         TenPointPage("/Font << /F0 5 0 R >>", "BT /F0 40 Tf 10 100 Td (abba) Tj ET",
                      {"<< /Type /Font /Subtype /Type1 /BaseFont /VskT1 /FirstChar 97 /LastChar 98 /Widths [600 700] "
                       "/FontDescriptor 6 0 R >>",
                       "<< /Type /FontDescriptor /FontName /VskT1 /Flags 32 /FontBBox [0 0 1000 1000] /ItalicAngle 0 "
                       "/Ascent 1000 /Descent 0 /CapHeight 700 /StemV 80 /FontFile 7 0 R >>",
                       Stream("/Length1 " + QByteArray::number(clear) + " /Length2 " + QByteArray::number(encrypted) +
                                  " /Length3 " + QByteArray::number(type1.size() - clear - encrypted),
                              type1)})},
        {"CID-Schrift: eigene CMap, Glyphenzuordnung, Breiten",
         CidFontPage("6 0 R", "/DW 1300 /W [2 [450] 3 3 700]", QStringLiteral("Preis"),
                     "BT /F0 30 Tf 10 100 Td %s Tj ET")},
        {"CID-Schrift senkrecht: Breiten für senkrechte Schrift",
         CidFontPage("/Identity-V", "/DW2 [900 -1300] /W2 [2 [-700 250 880] 3 3 -1500 300 900]",
                     QStringLiteral("Preis"), "BT /F0 24 Tf 100 190 Td %s Tj ET")},
        {"TrueType-Schrift: Kodierung, Breiten, fehlende Breite",
         TrueTypePage("/FirstChar 97 /LastChar 98 /Widths [500 700 1400] /Encoding << /Type /Encoding "
                      "/BaseEncoding /MacRomanEncoding /Differences [99 /Adieresis] >>",
                      "BT /F0 30 Tf 10 100 Td (abcd\212x) Tj ET")},
        {"TrueType-Schrift als OpenType-Programm",
         TrueTypePage("/FirstChar 32 /LastChar 32 /Widths [278] /Encoding /WinAnsiEncoding",
                      "BT /F0 30 Tf 10 100 Td (Gl\344ser) Tj ET", "/FontFile3", "/Subtype /OpenType")},
        {"Standardschrift mit Kodierung als Name",
         TenPointPage("/Font << /F0 5 0 R >>", "BT /F0 30 Tf 10 100 Td (Gr\344\337e) Tj ET",
                      {"<< /Type /Font /Subtype /Type1 /BaseFont /Courier "
                       "/Encoding /WinAnsiEncoding >>"})},
        // each stand-in chosen by one entry alone: bold and fixed pitch by the
        // flags, bold by the weight, narrow by the stretch
        {"nicht eingebettete Schriften, nach ihrer Beschreibung ersetzt",
         TenPointPage(
             "/Font << /F1 5 0 R /F2 6 0 R /F3 7 0 R >>",
             "BT /F1 24 Tf 10 150 Td (Preisliste) Tj /F2 24 Tf 0 -50 Td (Preisliste) Tj /F3 24 Tf 0 -50 Td "
             "(Preisliste) Tj ET",
             {SubstitutedFont("VskEins", "/Flags 262177 /ItalicAngle 0"),
              SubstitutedFont("VskZwei", "/Flags 32 /FontWeight 700 /ItalicAngle 0"),
              SubstitutedFont("VskDrei", "/Flags 32 /FontStretch /Condensed /FontFamily (Vsk) /ItalicAngle -12")})},
        {"Type-3-Schrift mit eigenen Ressourcen",
         TenPointPage("/Font << /T3 5 0 R >>", "BT /T3 60 Tf 10 80 Td (abab) Tj ET",
                      {type3, Stream("", "700 0 d0 /Gold cs 1 sc /H gs 0 0 600 700 re f"),
                       Stream("", "900 0 0 0 400 500 d1 0 0 m 800 0 l 400 900 l f"),
                       "<< /Type /ExtGState /ca 0.5 >>"})},
    };
}

// ---- colour spaces

QList<TKindCase> ColourSpaceCases() {
    // Works with any /C0 of three components. Two colours are painted, one in the upper and one in
    // the lower half, so that a change to a single component or curve has more than one place to
    // show.
    const QByteArray stripes = "/C0 cs 0.9 0.2 0.1 sc 10 110 180 80 re f 0.1 0.8 0.3 sc 10 10 180 80 re f";
    // Draws /Im0 as a square of 160 with a margin of 20, so each pixel of an image 4 wide covers
    // 40 units and is easily told from its neighbours.
    const QByteArray grid4 = "q 160 0 0 160 20 20 cm /Im0 Do Q";
    const QByteArray rgb4 = Rgb4x4();
    // The indexed image packs four pixels in a byte: 1B is the indices 0, 1, 2, 3 and E4 the same
    // backwards, so each table entry is drawn twice. The DeviceN function turns (0.2, 0.9) into
    // the CMYK colour (0.2, 0.63, 0.18, 0). In the unreadable ICC case 300 letters stand where the
    // profile should be, which leaves /Alternate to give the colours. The uncoloured tile of the
    // last case takes its colour from the operands before /P0.
    return {
        {"ICC-Profil", TenPointPage("/ColorSpace << /C0 [/ICCBased 5 0 R] >>", stripes,
                                    {Stream("/N 3", Icc(QColorSpace::ProPhotoRgb))})},
        {"ICC-Profil unlesbar: Ersatzfarbraum",
         TenPointPage("/ColorSpace << /C0 [/ICCBased 5 0 R] >>", "/C0 cs 0.5 0.2 0.8 sc 10 10 180 180 re f",
                      {Stream("/N 3 /Alternate [/Lab << /WhitePoint [0.9505 1 1.089] >>]", QByteArray(300, 'x'))})},
        {"ICC-Bild mit Wertebereich",
         TenPointPage("/XObject << /Im0 5 0 R >>", grid4,
                      {Stream("/Type /XObject /Subtype /Image /Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace "
                              "[/ICCBased 6 0 R]",
                              rgb4),
                       Stream("/N 3 /Range [0 0.5 0.2 1 0 0.7]", Icc(QColorSpace::SRgb))})},
        {"CalRGB und CalGray",
         TenPointPage(
             "/ColorSpace << /C0 [/CalRGB << /WhitePoint [0.9505 1 1.089] /BlackPoint [0.1 0.1 0.1] "
             "/Gamma [1.8 2.4 1.2] /Matrix [0.4497 0.2446 0.0252 0.3163 0.672 0.1412 0.1845 0.0833 0.9227] >>] "
             "/C1 [/CalGray << /WhitePoint [0.9505 1 1.089] /BlackPoint [0.2 0.2 0.2] /Gamma 2.2 >>] >>",
             stripes + " /C1 cs 0.4 sc 60 60 80 80 re f", {})},
        {"Lab als Füllung und Bild",
         TenPointPage("/ColorSpace << /C0 [/Lab << /WhitePoint [0.9505 1 1.089] /BlackPoint [0.05 0.05 0.05] "
                      "/Range [-60 60 -30 90] >>] >> /XObject << /Im0 5 0 R >>",
                      "/C0 cs 60 50 -40 sc 0 0 200 200 re f " + grid4,
                      {Stream("/Type /XObject /Subtype /Image /Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace "
                              "[/Lab << /WhitePoint [0.9642 1 0.8249] /Range [-50 50 -20 20] >>]",
                              rgb4)})},
        {"Sonderfarbe", TenPointPage("/ColorSpace << /C0 [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain "
                                     "[0 1] /C0 [0 0 0 0] /C1 [0 0.25 0.9 0.1] /N 1 >>] >>",
                                     "/C0 cs 0.8 sc 10 10 180 80 re f 0.3 sc 10 110 180 80 re f", {})},
        {"DeviceN mit Attributen",
         TenPointPage(
             "/ColorSpace << /C0 [/DeviceN [/Cyan /Spot] /DeviceCMYK 5 0 R << /Subtype /NChannel "
             "/Colorants << /Spot [/Separation /Spot /DeviceRGB << /FunctionType 2 /Domain [0 1] /C0 [1 1 1] "
             "/C1 [0.8 0 0.3] /N 1 >>] >> /Process << /ColorSpace /DeviceCMYK /Components [/Cyan] >> >>] >>",
             "/C0 cs 0.2 0.9 sc 10 10 180 80 re f 0.7 0.3 sc 10 110 180 80 re f",
             {Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1]", "{ dup 0.7 mul exch 0.2 mul 0 }")})},
        {"indiziert, Tabelle als Zeichenkette und als Strom",
         TenPointPage(
             "/ColorSpace << /C0 [/Indexed /DeviceRGB 3 <FF0000 00A000 0000FF FFC000>] >> /XObject << /Im0 5 0 "
             "R >>",
             "/C0 cs 3 sc 0 0 200 200 re f 1 sc 0 0 40 40 re f " + grid4,
             {Stream("/Type /XObject /Subtype /Image /Width 4 /Height 2 /BitsPerComponent 2 /ColorSpace "
                     "[/Indexed /DeviceRGB 3 6 0 R]",
                     QByteArray("\x1b\xe4", 2)),
              Stream("", QByteArray("\x20\x40\x60\xff\xff\xff\x00\x00\x00\x80\x00\x80", 12))})},
        {"Muster-Farbraum mit Grundfarbraum",
         TenPointPage("/ColorSpace << /C0 [/Pattern /DeviceRGB] >> /Pattern << /P0 5 0 R >>",
                      "/C0 cs 0.9 0.4 0 /P0 scn 0 0 200 200 re f",
                      {Stream("/PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 30 30] /XStep 30 /YStep 30 /Matrix "
                              "[0.05 0 0 0.05 0 0]",
                              "0 0 15 15 re f 15 15 m 30 30 l 30 15 l f")})},
    };
}

// ---- shadings and patterns

// 16-bit mesh coordinates within [0 200].
QByteArray Xy(double aX, double aY) {
    // The shadings' /Decode maps 0 to 65535 back to 0 to 200, so 100 is written as 32768, rounded
    // from 32767.5. Both values have to lie within 0 and 200, because anything else does not fit
    // 16 bits.
    return Be16(quint32(std::lround(aX / 200 * 65535))) + Be16(quint32(std::lround(aY / 200 * 65535)));
}

// Shadings of types 1 to 6, painted with sh or through a pattern, and one tiling pattern. In the
// free triangle mesh three vertices with flag 0 make a triangle, and the fourth, with flag 1, adds
// a second one on the side between the last two.
QList<TKindCase> ShadingAndPatternCases() {
    // The exponent 1.5 bends the blend, so that losing /N would change the colours between the
    // ends though not the ends themselves.
    const QByteArray red2blue = "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0.3 1] /N 1.5 >>";
    // Shared by the two triangle meshes, whose vertices carry three colour bytes: 7 bytes a
    // vertex, or 8 with a flag. The Coons patch spells out its own entries, as the free mesh does
    // for its flag.
    const QByteArray mesh = "/ColorSpace /DeviceRGB /BitsPerCoordinate 16 /BitsPerComponent 8 ";
    // One patch of 53 bytes: the flag 0, twelve boundary points of 4 bytes each, and one byte for
    // each corner. A corner has a single value rather than three because the shading has a
    // /Function, which turns 0, 90, 170 and 255, decoded to 0 to 1, into colours.
    const QByteArray coons = QByteArray(1, '\0') + Xy(20, 20) + Xy(10, 80) + Xy(30, 130) + Xy(20, 180) + Xy(80, 190) +
                             Xy(130, 150) + Xy(180, 180) + Xy(170, 120) + Xy(190, 70) + Xy(180, 20) + Xy(120, 40) +
                             Xy(70, 0) + char(0) + char(90) + char(170) + char(255);
    // a pattern lies in the page's space, 1/20 of the content's (TenPointPage): its matrix scales it alike
    return {
        {"axial mit sh: Bereich, Verlängerung, Rahmen",
         TenPointPage("/Shading << /Sh0 5 0 R >>", "/Sh0 sh",
                      {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [40 0 160 30] /Domain [0.25 1] "
                       "/Extend [true false] /BBox [10 30 190 170] /AntiAlias true /Function " +
                       red2blue + " >>"})},
        {"radial als Muster: Hintergrund, Matrix, Grafikzustand",
         TenPointPage(
             "/Pattern << /P0 5 0 R >>", "0 0 1 rg 0 0 200 60 re f /Pattern cs /P0 scn 10 10 180 180 re f",
             {"<< /Type /Pattern /PatternType 2 /Shading 6 0 R /Matrix [0.05 0 0 0.05 1 0.5] /ExtGState << /ca 0.5 "
              "/BM /Multiply >> >>",
              "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [60 80 10 90 90 60] /Background [0.9 0.9 0] "
              "/Function " +
                  red2blue + " >>"})},
        {"funktionsbasiert mit Matrix und Bereich",
         TenPointPage("/Shading << /Sh0 5 0 R >>", "/Sh0 sh",
                      {"<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 0.5] /Matrix [160 0 20 320 10 20] "
                       "/Function 6 0 R >>",
                       Stream("/FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Size [2 2] /BitsPerSample 8",
                              Rgb(255, 0, 0) + Rgb(0, 255, 0) + Rgb(0, 0, 255) + Rgb(255, 255, 0))})},
        {"Dreiecksnetz frei",
         TenPointPage("/Shading << /Sh0 5 0 R >>", "/Sh0 sh",
                      {Stream("/ShadingType 4 " + mesh +
                                  "/BitsPerFlag 8 /Decode [0 200 0 200 0 1 0 "
                                  "0.8 0 1]",
                              char(0) + Xy(20, 20) + Rgb(255, 0, 0) + char(0) + Xy(180, 30) + Rgb(0, 255, 0) + char(0) +
                                  Xy(90, 180) + Rgb(0, 0, 255) + char(1) + Xy(190, 190) + Rgb(255, 255, 0))})},
        {"Dreiecksnetz als Gitter",
         TenPointPage("/Shading << /Sh0 5 0 R >>", "/Sh0 sh",
                      {Stream("/ShadingType 5 " + mesh +
                                  "/VerticesPerRow 2 /Decode [0 200 0 "
                                  "200 0 1 0 1 0 1]",
                              Xy(20, 20) + Rgb(255, 0, 0) + Xy(180, 20) + Rgb(0, 255, 0) + Xy(30, 100) +
                                  Rgb(0, 0, 255) + Xy(170, 110) + Rgb(255, 0, 255) + Xy(20, 180) + Rgb(0, 200, 200) +
                                  Xy(180, 170) + Rgb(250, 250, 0))})},
        {"Coons-Fläche mit Funktion",
         TenPointPage("/Shading << /Sh0 5 0 R >>", "/Sh0 sh",
                      {Stream("/ShadingType 6 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 "
                              "/BitsPerComponent 8 /BitsPerFlag 8 /Decode [0 200 0 200 0 1] "
                              "/Function " +
                                  red2blue,
                              coons)})},
        {"Kachelmuster mit eigenen Ressourcen",
         TenPointPage(
             "/Pattern << /P0 5 0 R >>", "/Pattern cs /P0 scn 0 0 200 200 re f",
             {Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 2 /BBox [0 0 50 40] /XStep 60 "
                     "/YStep 45 /Matrix [0.04 0.015 -0.01 0.045 0.35 0.15] /Resources << /Font << /F1 6 0 R >> >>",
                     "1 0 0 rg 0 0 25 20 re f 0 0 1 rg BT /F1 18 Tf 2 22 Td (Ab) Tj ET"),
              kHelvetica})},
    };
}

// ---- functions

QList<TKindCase> FunctionCases() {
    // Paints the function's colours from left to right, so that its whole curve is visible as a
    // strip. The first element of aFunction becomes object 6, which the shading names, and any
    // further ones become 7, 8 and so on for it to refer to.
    const auto axial = [](const QList<QByteArray> &aFunction) {
        return TenPointPage("/Shading << /Sh0 5 0 R >>", "/Sh0 sh",
                            QList<QByteArray>{"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [10 0 190 0] /Extend "
                                              "[true true] /Function 6 0 R >>"} +
                                aFunction);
    };
    // In type 0, /Encode [4 0] reads the five samples backwards, so the left end is the dark grey
    // one. In type 3, values below 0.35 go to the first function, the rest to the second, which
    // runs backwards from 1 to 0. The calculator turns 0.5 into (0.75, 0.25, 1), and /Range cuts
    // the last to 0.5.
    return {
        {"Typ 0: Abtastwerte",
         axial({Stream("/FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1] /Size [5] "
                       "/BitsPerSample 8 /Encode [4 0] /Decode [0 1 0 0.5 0.2 1] /Order 3",
                       Rgb(255, 0, 0) + Rgb(255, 255, 0) + Rgb(0, 255, 0) + Rgb(0, 0, 255) + Rgb(40, 40, 40))})},
        {"Typ 2: Exponent, Wertebereich", axial({"<< /FunctionType 2 /Domain [0.1 0.9] /Range [0 1 0 0.6 0 1] "
                                                 "/C0 [1 0.9 0] /C1 [0 0.8 1] /N 2.5 >>"})},
        {"Typ 3: zusammengesetzt",
         axial({"<< /FunctionType 3 /Domain [0 1] /Functions [7 0 R 8 0 R] /Bounds [0.35] /Encode [0 1 1 0] >>",
                "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >>",
                "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 1] /C1 [1 1 0] /N 3 >>"})},
        {"Typ 4: Rechner", axial({Stream("/FunctionType 4 /Domain [-1 1] /Range [0 1 0 1 0 0.5]",
                                         "{ dup abs exch dup mul 1 exch sub exch 0.5 mul 1 }")})},
        {"Feld von Funktionen",
         TenPointPage("/Shading << /Sh0 5 0 R >>", "/Sh0 sh",
                      {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [10 0 190 0] /Function [6 0 R 7 0 R 8 0 R] >>",
                       "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>",
                       "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 2 >>",
                       "<< /FunctionType 2 /Domain [0 1] /C0 [0.2] /C1 [0.6] /N 1 >>"})},
    };
}

// ---- images

// PNG's prediction of the rows (aBytes bytes a pixel), each with its filter.
QByteArray PngPredicted(const QList<QByteArray> &aRows, int aBytes, const QList<int> &aFilters) {
    // The row above the first counts as zeros. All rows need the length of the first, and aFilters
    // needs an entry for each row. aBytes is a pixel's size rounded up to whole bytes: three
    // colours of 4 bits are 12 bits, hence 2.
    QByteArray out, previous(aRows.value(0).size(), '\0');
    for (qsizetype row = 0; row < aRows.size(); ++row) {
        const QByteArray &raw = aRows[row];
        const int filter = aFilters[row];
        // Each row starts with the number of its filter, which makes it one byte longer than the
        // raw row.
        out += char(filter);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            // a is the byte one pixel to the left, b the byte above and c the one above a. Left of
            // the first pixel a and c are zero.
            const int a = i >= aBytes ? quint8(raw[i - aBytes]) : 0, b = quint8(previous[i]),
                      c = i >= aBytes ? quint8(previous[i - aBytes]) : 0;
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            // Takes the neighbour nearest to a + b - c, on a tie a before b before c; the reader
            // decides the same way, so the order of the tests matters. With a = 10, b = 20, c = 12
            // the estimate is 18 and b is taken.
            const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            const int predicted = filter == 1   ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                  : filter == 4 ? paeth
                                                : 0;
            // The difference wraps at 256 and the reader's addition wraps back. With filter 1 the
            // row 12 34 56 (hex) starts 12 34 44, as the third byte is 56 less the 12 two bytes
            // before it.
            out += char(quint8(raw[i]) - predicted);
        }
        // The raw row is kept, not the filtered one, since the reader predicts from rows it has
        // already restored.
        previous = raw;
    }
    return out;
}

// LZW as LZWDecode reads it, its codes one bit wider one code early (aEarly)
// or not: the reader's table lags one code behind the writer's.
QByteArray LzwEncoded(const QByteArray &aData, bool aEarly) {
    // No clear code is written and the table has no upper limit, so the data has to be short
    // enough for codes to stay below 4096. The 400 bytes of the one caller add fewer than 400
    // entries.
    QByteArray out;
    quint32 pending = 0;
    int bits = 0, written = 0;
    const auto put = [&](int aCode) {
        // The next free code in the reader's table: 258 and up, with nothing added by the first
        // code and one entry by each later one. Without aEarly it reaches 512 once 255 codes are
        // written, so the 256th is the first of 10 bits; with aEarly the 255th is.
        const int known = 258 + std::max(0, written - 1) + (aEarly ? 1 : 0);
        const int width = known >= 2048 ? 12 : known >= 1024 ? 11 : known >= 512 ? 10 : 9;
        pending = pending << width | quint32(aCode);
        bits += width;
        // Whole bytes leave from the high end, since LZW in PDF puts the first bit highest. Fewer
        // than 8 bits stay behind for the next code, so pending never holds more than 19.
        for (; bits >= 8; bits -= 8) out += char(pending >> (bits - 8));
        pending &= (1u << bits) - 1;
        ++written;
    };
    std::map<QByteArray, int> table;
    for (int i = 0; i < 256; ++i) table[QByteArray(1, char(i))] = i;
    QByteArray word;
    for (const char c : aData) {
        // The longest word the table knows is extended as far as possible before a code is
        // written.
        if (table.count(word + c)) {
            word += c;
            continue;
        }
        put(table[word]);
        // The first new word gets 258, as 256 and 257 are reserved. The size is read before the
        // new key is inserted, because since C++17 the right side of an assignment is evaluated
        // first; reading it afterwards would number every word one too high.
        table[word + c] = 258 + int(table.size()) - 256;
        word = QByteArray(1, c);
    }
    // The last word is still open when the data ends. Empty data has none and becomes just the end
    // code 257.
    if (!word.isEmpty()) put(table[word]);
    put(257);
    if (bits) out += char(pending << (8 - bits));
    return out;
}

// Bits written as '0' and '1', filled up with zeros to whole bytes.
QByteArray Bits(const QByteArray &aBits) {
    // Eight digits make a byte, the first digit its highest bit; "10011" alone becomes 10011000,
    // which is 98 hex.
    QByteArray out;
    for (qsizetype i = 0; i < aBits.size(); i += 8)
        out += char(aBits.mid(i, 8).leftJustified(8, '0').toUInt(nullptr, 2));
    return out;
}

// The loss of JPEG does not matter here, as source and copy are drawn from the same encoded bytes.
// The three colours run in different directions, so that a different colour conversion shows
// across the image.
QByteArray Jpeg() {
    QImage image(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) image.setPixel(x, y, qRgb(x * 32, 200 - y * 20, (x + y) * 16));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// Images with each kind of mask and with filters whose parameters change how the data is decoded.
// The image is object 5, and a mask or the global segments it names are object 6.
QList<TKindCase> ImageCases() {
    const QByteArray image = "/Type /XObject /Subtype /Image ";
    // The lower half of the page is blue before the image is placed, and the image covers parts of
    // both halves. Where a mask lets the ground through, it is seen against blue below and against
    // nothing above.
    const QByteArray place = "0 0 1 rg 0 0 200 100 re f q 160 0 0 160 20 20 cm /Im0 Do Q";
    const QByteArray rgb4 = Rgb4x4();
    // 4 × 3 pixels of 4 bits a colour, 6 bytes a row
    const QList<QByteArray> rows{QByteArray("\x12\x34\x56\x78\x9a\xbc", 6), QByteArray("\xf0\x0f\x5a\xa5\x33\xcc", 6),
                                 QByteArray("\x01\x23\x45\x67\x89\xab", 6)};
    QByteArray tiff;
    for (const char *row : {"\x10\x40\x90\xf0\x80\x20", "\xff\xe0\xc0\x30\x60\x10"}) {
        // Each row starts anew from zero, so its first byte is written as it is. The first row 10
        // 40 90 F0 80 20 (hex) becomes 10 30 50 60 90 A0, the last two having wrapped at 256.
        int before = 0;
        for (int i = 0; i < 6; ++i) {
            tiff += char(quint8(row[i]) - before);
            before = quint8(row[i]);
        }
    }
    // Bytes that hardly repeat compress badly, so enough codes are written to pass 511, where
    // their width changes. Only past that point do the two settings of /EarlyChange read the data
    // differently.
    QByteArray noise(400, '\0');
    // A fixed start gives the same bytes in every run, so a failure can be repeated.
    quint32 state = 4711;
    for (char &c : noise) c = char((state = state * 1103515245u + 12345u) >> 24);
    // two rows of 8 pixels in CCITT's codes: all white; 2 white, 4 black, 2 white
    const QByteArray white8 = "10011",
                     mixed = "0111"
                             "011"
                             "0111",
                     eol = "000000000001";
    // The /DecodeParms dictionary is left open here: each case adds its own entries and the
    // closing brackets. In the byte-aligned case the five bits of the white row and "000" fill one
    // byte, so the mixed row starts on the next.
    const QByteArray ccitt = image + "/Width 8 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter "
                                     "/CCITTFaxDecode /DecodeParms << /Columns 8 ";
    // The length 19 counts what follows it: four values of 4 bytes, one byte and one of 2 bytes.
    // This segment gives the page its size of 20 by 20 and lies only in the stream named by
    // /JBIG2Globals, so a copy that loses the entry has no page to draw the image on.
    const QByteArray jbig2Page =
        Be32(0) + char(48) + char(0) + char(1) + Be32(19) + Be32(20) + Be32(20) + Be32(0) + Be32(0) + char(4) + Be16(0);
    // The colour key hides pixels whose red is 0 to 100, which are the first seven of Rgb4x4 (0 to
    // 96); the eighth has 112 and is drawn. In the PNG case the rows use the filters 1, 2 and 4,
    // and /Predictor 15 only says that each row names its own.
    return {
        {"weiche Maske mit Matte und Decode",
         TenPointPage(
             "/XObject << /Im0 5 0 R >>", place,
             {Stream(image + "/Width 4 /Height 4 /ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask 6 0 R", rgb4),
              Stream(image + "/Width 4 /Height 4 /ColorSpace /DeviceGray /BitsPerComponent 8 /Decode [1 0] "
                             "/Matte [0.9 0.1 0.5]",
                     QByteArray("\x00\x30\x60\x90\xb0\xd0\xff\x10\x80\x40\x20\xe0\x70\x50\xc0\xa0", 16))})},
        {"Maske als Bild",
         TenPointPage("/XObject << /Im0 5 0 R >>", place,
                      {Stream(image + "/Width 4 /Height 4 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
                                      "/Mask 6 0 R",
                              rgb4),
                       Stream(image + "/Width 8 /Height 2 /ImageMask true /BitsPerComponent 1 /Decode "
                                      "[1 0]",
                              QByteArray("\x5c\xa3", 2))})},
        {"Farbschlüsselmaske",
         TenPointPage("/XObject << /Im0 5 0 R >>", place,
                      {Stream(image + "/Width 4 /Height 4 /ColorSpace /DeviceRGB /BitsPerComponent "
                                      "8 /Mask [0 100 0 255 0 255]",
                              rgb4)})},
        {"Schablone mit Decode", TenPointPage("/XObject << /Im0 5 0 R >>", "0.8 0.1 0.1 rg " + place,
                                              {Stream(image + "/Width 8 /Height 2 /ImageMask true /BitsPerComponent 1 "
                                                              "/Decode [1 0]",
                                                      QByteArray("\x5c\xa3", 2))})},
        {"Decode, Interpolation",
         TenPointPage("/XObject << /Im0 5 0 R >>", place,
                      {Stream(image + "/Width 4 /Height 4 /ColorSpace /DeviceRGB "
                                      "/BitsPerComponent 8 /Decode [1 0 0 1 1 0.2] /Interpolate "
                                      "true /Intent /Saturation /Name /Im0",
                              rgb4)})},
        {"Flate mit PNG-Prädiktor",
         TenPointPage("/XObject << /Im0 5 0 R >>", place,
                      {Stream(image + "/Width 4 /Height 3 /ColorSpace /DeviceRGB "
                                      "/BitsPerComponent 4 /Filter /FlateDecode /DecodeParms << "
                                      "/Predictor 15 /Colors 3 /BitsPerComponent 4 /Columns 4 >>",
                              Deflated(PngPredicted(rows, 2, {1, 2, 4})))})},
        {"Flate mit TIFF-Prädiktor",
         TenPointPage("/XObject << /Im0 5 0 R >>", place,
                      {Stream(image + "/Width 6 /Height 2 /ColorSpace /DeviceGray "
                                      "/BitsPerComponent 8 /Filter /FlateDecode /DecodeParms "
                                      "<< /Predictor 2 /Colors 1 /BitsPerComponent 8 /Columns "
                                      "6 >>",
                              Deflated(tiff))})},
        {"JPEG ohne Farbumrechnung", TenPointPage("/XObject << /Im0 5 0 R >>", place,
                                                  {Stream(image + "/Width 8 /Height 8 /ColorSpace /DeviceRGB "
                                                                  "/BitsPerComponent 8 /Filter /DCTDecode /DecodeParms "
                                                                  "<< /ColorTransform 0 >>",
                                                          Jpeg())})},
        {"LZW ohne frühen Wechsel der Codebreite",
         TenPointPage("/XObject << /Im0 5 0 R >>", place,
                      {Stream(image + "/Width 20 /Height 20 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter "
                                      "/LZWDecode /DecodeParms << /EarlyChange 0 >>",
                              LzwEncoded(noise, false))})},
        // each row after an end of line ending on a byte's end, and a bit for one dimension
        {"CCITT: gemischt, Zeilenenden, schwarz als 1",
         TenPointPage("/XObject << /Im0 5 0 R >>", place,
                      {Stream(ccitt + "/K 1 /Rows 2 /EndOfLine true /EncodedByteAlign true /BlackIs1 true >>",
                              Bits("0000" + eol + "1" + white8 + "00" + eol + "1" + mixed))})},
        {"CCITT: Zeilenenden nach Füllbits",
         TenPointPage("/XObject << /Im0 5 0 R >>", place,
                      {Stream(ccitt + "/K 0 /EndOfLine true >>", Bits(eol + white8 + "1" + eol + mixed))})},
        {"CCITT: Zeilen auf Bytegrenzen",
         TenPointPage("/XObject << /Im0 5 0 R >>", place,
                      {Stream(ccitt + "/K 0 /EncodedByteAlign true >>", Bits(white8 + "000" + mixed))})},
        {"CCITT: Block endet nach den Zeilen",
         TenPointPage("/XObject << /Im0 5 0 R >>", place,
                      {Stream(ccitt + "/K 0 /Rows 1 /EndOfBlock false >>", Bits(white8 + mixed))})},
        {"JBIG2 mit globalen Segmenten",
         TenPointPage("/XObject << /Im0 5 0 R >>", place,
                      {Stream(image + "/Width 20 /Height 20 /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter "
                                      "/JBIG2Decode /DecodeParms << /JBIG2Globals 6 0 R >>",
                              Be32(1) + char(49) + char(0) + char(1) + Be32(0)),
                       Stream("", jbig2Page)})},
    };
}

// ---- graphics states, forms and transparency groups

QList<TKindCase> GraphicsStateAndGroupCases() {
    // The sharp corners make the joins visible, the open ends the caps.
    const QByteArray zigzag = "20 40 m 60 160 l 100 40 l 140 160 l 180 40 l S";
    // Left without an end, so that each case can add its group or resources before Stream
    // completes the dictionary.
    const QByteArray form = "/Type /XObject /Subtype /Form /BBox [0 0 200 200] ";
    // Red on the left and green on the right, so that blending, transparency and transfer
    // functions each act on two colours. The space at the end keeps the next operator apart.
    const QByteArray backdrop = "1 0 0 rg 0 0 100 200 re f 0 1 0 rg 100 0 100 200 re f ";
    // A blue and a yellow square that overlap from 70 to 130 both ways. Only in that part do a
    // knockout group, where the later square replaces the earlier, and an ordinary one, where it
    // is blended with it, differ.
    const QByteArray overlapping = "0 0 1 rg 30 30 100 100 re f 1 1 0 rg 70 70 100 100 re f";
    // The transfer functions differ in direction so that each is recognisable: the one under /TR2
    // takes 0 to 0.2 and 1 to 0.9, the one under /TR takes 0 to 0.8 and 1 to 0.1. In the alpha
    // mask the group paints only the strip from 20 to 100 at 0.3, so blue shows faintly there and
    // nowhere else. The font case has no Tf, so its text depends wholly on the /Font entry of the
    // state.
    return {
        {"Linien: Breite, Enden, Ecken, Gehrung, Strichelung",
         TenPointPage("/ExtGState << /L0 5 0 R /L1 6 0 R >>",
                      "q /L0 gs " + zigzag +
                          " Q q 0 0 1 RG /L1 gs 60 150 m 120 170 l 60 180 l S 60 20 m 120 40 l 60 50 l S Q",
                      {"<< /Type /ExtGState /LW 9 /LC 1 /LJ 1 /D [[24 10] 6] >>", "<< /LW 7 /ML 2.5 >>"})},
        {"Mischmodus und Deckkraft",
         TenPointPage("/ExtGState << /T0 5 0 R >>", backdrop + "/T0 gs 0 0 1 rg 0 0.5 1 RG 12 w 40 40 120 120 re B",
                      {"<< /Type /ExtGState /BM /Multiply /ca 0.6 /CA 0.4 >>"})},
        {"weiche Maske aus Helligkeit mit Hintergrund und Übertragung",
         TenPointPage(
             "/ExtGState << /M0 5 0 R >>", backdrop + "q /M0 gs 0 0 1 rg 0 0 200 200 re f Q",
             {"<< /Type /ExtGState /SMask << /Type /Mask /S /Luminosity /G 6 0 R /BC [0 0 0 0.6] /TR 7 0 R >> >>",
              Stream(form + "/Group << /Type /Group /S /Transparency /CS /DeviceCMYK >>",
                     "1 g 20 20 80 160 re f 0.4 g 100 20 60 160 re f"),
              "<< /FunctionType 2 /Domain [0 1] /C0 [0.1] /C1 [1] /N 3 >>"})},
        {"weiche Maske aus Deckkraft",
         TenPointPage("/ExtGState << /M0 5 0 R >>", backdrop + "q /M0 gs 0 0 1 rg 0 0 200 200 re f Q",
                      {"<< /SMask << /S /Alpha /G 6 0 R >> >>",
                       Stream(form + "/Group << /S /Transparency >> /Resources << /ExtGState << /A 7 0 R >> >>",
                              "/A gs 0 g 20 20 160 80 re f"),
                       "<< /ca 0.3 >>"})},
        {"Schrift aus dem Grafikzustand", TenPointPage("/ExtGState << /F 5 0 R >>", "/F gs BT 10 100 Td (Preis) Tj ET",
                                                       {"<< /Type /ExtGState /Font [6 0 R 36] >>", kHelvetica})},
        {"Übertragung je Farbe", TenPointPage("/ExtGState << /U 5 0 R >>", "/U gs " + backdrop,
                                              {"<< /TR [6 0 R 6 0 R 7 0 R 6 0 R] >>",
                                               Stream("/FunctionType 4 /Domain [0 1] /Range [0 1]", "{ 1 exch sub }"),
                                               "<< /FunctionType 2 /Domain [0 1] /C0 [0.3] /C1 [0.7] /N 1 >>"})},
        {"Übertragung TR2", TenPointPage("/ExtGState << /U 5 0 R >>", "/U gs " + backdrop,
                                         {"<< /TR2 << /FunctionType 2 /Domain [0 1] /C0 [0.2] /C1 [0.9] /N 2 >> >>"})},
        {"Übertragung TR", TenPointPage("/ExtGState << /U 5 0 R >>", "/U gs " + backdrop,
                                        {"<< /TR << /FunctionType 2 /Domain [0 1] /C0 [0.8] /C1 [0.1] /N 1 >> >>"})},
        {"Absicht bei ICC-Farben",
         TenPointPage("/ExtGState << /R 5 0 R >> /ColorSpace << /C0 [/ICCBased 6 0 R] >>",
                      "/R gs /C0 cs 0.9 0.2 0.1 sc 10 10 180 180 re f",
                      {"<< /RI /AbsoluteColorimetric >>", Stream("/N 3", Icc(QColorSpace::ProPhotoRgb))})},
        {"übrige Parameter des Grafikzustands",
         TenPointPage(
             "/ExtGState << /X 5 0 R >> /Font << /F1 6 0 R >>",
             "/X gs 0 0 1 rg 0 1 0 RG 6 w 20 20 m 100 190 1 190 180 20 c S BT /F1 40 Tf 20 80 Td 2 Tr (Preis) Tj "
             "ET 0.5 0 0 0.5 100 100 cm 0 0 m 50 80 l 100 0 l f",
             {"<< /OP true /op true /OPM 1 /FL 20 /SM 0.5 /SA true /AIS true /ca 0.6 /TK false /HT /Default "
              "/HTO [3 3] /UseBlackPtComp /ON /BG << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> "
              "/UCR << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> /BG2 /Default /UCR2 /Default >>",
              kHelvetica})},
        {"Form: Rahmen, Matrix, eigene Ressourcen",
         TenPointPage(
             "/XObject << /Fm 5 0 R >>", "/Fm Do",
             {Stream("/Type /XObject /Subtype /Form /FormType 1 /BBox [0 0 120 70] /Matrix [0.9 0.4 -0.4 0.9 50 "
                     "30] /Resources << /Font << /F1 6 0 R >> >>",
                     "0 0.5 0 rg -20 -20 200 200 re f 1 g BT /F1 30 Tf 5 20 Td (Preis) Tj ET"),
              kHelvetica})},
        {"Transparenzgruppe, isoliert",
         TenPointPage("/XObject << /Fm 5 0 R >> /ExtGState << /H 6 0 R /M 7 0 R >>", backdrop + "/H gs /Fm Do",
                      {Stream(form + "/Group << /Type /Group /S /Transparency /I true >> "
                                     "/Resources << /ExtGState << /M 7 0 R >> >>",
                              "/M gs " + overlapping),
                       "<< /ca 0.7 >>", "<< /BM /Multiply >>"})},
        {"Transparenzgruppe, aussparend",
         TenPointPage("/XObject << /Fm 5 0 R >> /ExtGState << /H 6 0 R >>", backdrop + "/Fm Do",
                      {Stream(form + "/Group << /S /Transparency /K true >> /Resources << "
                                     "/ExtGState << /H 6 0 R >> >>",
                              "/H gs " + overlapping),
                       "<< /ca 0.5 >>"})},
    };
}

// A transfer function of each colour may be the name /Identity: Poppler
// takes the four only when each is one.
QList<TKindCase> IdentityTransferCases() {
    // With the four functions left unapplied these stay plain red and green; with the inverting
    // function applied, red would turn to cyan. The copy therefore has to keep the name /Identity
    // as it stands, since a function in its place would make the four count.
    const QByteArray backdrop = "1 0 0 rg 0 0 100 200 re f 0 1 0 rg 100 0 100 200 re f ";
    return {
        {"Übertragung je Farbe, eine /Identity",
         TenPointPage("/ExtGState << /U 5 0 R >>", "/U gs " + backdrop,
                      {"<< /TR [6 0 R 6 0 R 6 0 R /Identity] >>",
                       Stream("/FunctionType 4 /Domain [0 1] /Range [0 1]", "{ 1 exch sub }")})},
    };
}

// Each group is a test of its own, so a case that stops its list early leaves the other groups
// running.
TEST(PdfCopyKinds, FontsDrawAsInTheSource) { ExpectCopiesDrawAlike(FontCases()); }
TEST(PdfCopyKinds, ColourSpacesDrawAsInTheSource) { ExpectCopiesDrawAlike(ColourSpaceCases()); }
TEST(PdfCopyKinds, ShadingsAndPatternsDrawAsInTheSource) { ExpectCopiesDrawAlike(ShadingAndPatternCases()); }
TEST(PdfCopyKinds, FunctionsOfEveryTypeDrawAsInTheSource) { ExpectCopiesDrawAlike(FunctionCases()); }
TEST(PdfCopyKinds, ImagesDrawAsInTheSource) { ExpectCopiesDrawAlike(ImageCases()); }
TEST(PdfCopyKinds, GraphicsStatesAndGroupsDrawAsInTheSource) { ExpectCopiesDrawAlike(GraphicsStateAndGroupCases()); }
TEST(PdfCopyKinds, TransferFunctionsOfEachColourKeepTheirIdentity) { ExpectCopiesDrawAlike(IdentityTransferCases()); }

} // namespace
