#pragma once
// PDFs for tests, built byte by byte: ordinary price-list pages (text, shapes
// and a photograph, as Qt's PDF writer makes them) and hostile ones, each a
// few kilobytes that ask Poppler for gigabytes or minutes: images whose data
// claims more than their dictionary (JPEG 2000, JBIG2, a progressive JPEG),
// 100,000 fills, forms drawing forms, a shading with a long calculator
// function, a form drawing itself.

#include "picturebytes.h"

#include <QBuffer>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>

#include <functional>

namespace pdf_bytes {

using picture_bytes::Be16;
using picture_bytes::Be32;
using picture_bytes::Deflated;
using picture_bytes::DeflatedRepeated;
using picture_bytes::PdfOfObjects;

inline QByteArray Stream(const QByteArray &aDictionary, const QByteArray &aData) {
    return "<< " + aDictionary + " /Length " + QByteArray::number(aData.size()) + " >>\nstream\n" + aData +
           "\nendstream";
}

// One page of aSide × aSide points drawing the content with the resources.
inline QByteArray SquarePage(int aSide, const QByteArray &aResources, const QByteArray &aContent,
                             const QList<QByteArray> &aMore) {
    const QByteArray side = QByteArray::number(aSide);
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + side + " " + side +
                                  "] /Resources << " + aResources + " >> /Contents 4 0 R >>",
                              Stream("/Filter /FlateDecode", Deflated(aContent))};
    return PdfOfObjects(objects + aMore);
}

// One page of 200 × 200 points drawing the content with the resources.
inline QByteArray OnePage(const QByteArray &aResources, const QByteArray &aContent, const QList<QByteArray> &aMore) {
    return SquarePage(200, aResources, aContent, aMore);
}

// One page of 10 × 10 points drawing the content scaled from 200 × 200 units.
// A page copied for printing is drawn as a form in the unit square (1/10 of
// it here), and Poppler reads a decimal as a sum of tenths, hundredths ...:
// only here does the square's scale read back exactly, so that the copy draws
// pixel for pixel as the page (of 200 points, 1/200 reads back as 0.005 +
// 1e-18, and edges on pixel boundaries move).
inline QByteArray TenPointPage(const QByteArray &aResources, const QByteArray &aContent,
                               const QList<QByteArray> &aMore) {
    return SquarePage(10, aResources, "0.05 0 0 0.05 0 0 cm\n" + aContent, aMore);
}

// The page draws image object 5 (of the dictionary and data) over its whole size.
inline QByteArray ImagePage(const QByteArray &aDictionary, const QByteArray &aData) {
    return OnePage("/XObject << /Im0 5 0 R >>", "q 200 0 0 200 0 0 cm /Im0 Do Q\n",
                   {Stream("/Type /XObject /Subtype /Image " + aDictionary, aData)});
}

// A JPEG 2000 codestream of one grey component and one tile whose size claims
// aWidth × aHeight samples, with no data: a decoder that sets up the tile
// first asks for 4 bytes a sample (60,000² ask for 14.4 GB).
inline QByteArray JpxCodestream(quint32 aWidth, quint32 aHeight) {
    const QByteArray siz = Be16(0) + Be32(aWidth) + Be32(aHeight) + Be32(0) + Be32(0) + Be32(aWidth) + Be32(aHeight) +
                           Be32(0) + Be32(0) + Be16(1) + QByteArray("\x07\x01\x01", 3);
    // one layer, five levels, code blocks of 64 × 64, reversible
    const QByteArray cod = QByteArray("\x00\x00\x00\x01\x00\x05\x04\x04\x00\x01", 10);
    QByteArray qcd(1, char(0x40));
    for (int band = 0; band < 16; ++band) qcd += char(0x48);
    const auto segment = [](const char *aMarker, const QByteArray &aBody) {
        return QByteArray(aMarker, 2) + Be16(quint32(aBody.size() + 2)) + aBody;
    };
    return QByteArray("\xFF\x4F", 2) + segment("\xFF\x51", siz) + segment("\xFF\x52", cod) +
           segment("\xFF\x5C", qcd) + segment("\xFF\x90", Be16(0) + Be32(0) + char(0) + char(1)) +
           QByteArray("\xFF\x93", 2) + QByteArray(16, '\0') + QByteArray("\xFF\xD9", 2);
}

inline QByteArray JpxPdf(quint32 aWidth, quint32 aHeight) {
    return ImagePage("/Width 100 /Height 100 /Filter /JPXDecode", JpxCodestream(aWidth, aHeight));
}

// An embedded JBIG2 stream whose page claims aWidth × aHeight pixels (a bit each).
inline QByteArray Jbig2Pdf(quint32 aWidth, quint32 aHeight) {
    const QByteArray pageInformation = Be32(aWidth) + Be32(aHeight) + Be32(0) + Be32(0) + char(0) + Be16(0);
    const QByteArray segments = Be32(0) + char(48) + char(0) + char(1) + Be32(quint32(pageInformation.size())) +
                                pageInformation + Be32(1) + char(49) + char(0) + char(1) + Be32(0);
    return ImagePage("/Width 100 /Height 100 /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /JBIG2Decode",
                     segments);
}

// A progressive JPEG of 100 × 100 pixels whose frame claims aSide × aSide.
inline QByteArray ProgressiveJpegPdf(int aSide) {
    const QByteArray jpeg =
        picture_bytes::JpegClaiming(picture_bytes::Encoded(picture_bytes::NoisePicture(100, 100, true), "jpeg", true),
                                    aSide, aSide);
    return ImagePage("/Width 100 /Height 100 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode", jpeg);
}

// A page that fills itself aFills times.
inline QByteArray ManyFillsPdf(int aFills) {
    QByteArray content;
    for (int i = 0; i < aFills; ++i) content += "0 0 200 200 re f\n";
    return OnePage("", content, {});
}

// Forms aDepth deep, each drawing the next one twice: 2^aDepth fills.
inline QByteArray NestedFormsPdf(int aDepth) {
    QList<QByteArray> forms;
    for (int level = 0; level < aDepth; ++level) {
        const int self = 5 + level;
        const QByteArray content = level + 1 < aDepth ? QByteArray("/F Do /F Do") : QByteArray("0 0 1 1 re f");
        const QByteArray resources =
            level + 1 < aDepth ? "/Resources << /XObject << /F " + QByteArray::number(self + 1) + " 0 R >> >> "
                               : QByteArray();
        forms << Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] " + resources, content);
    }
    return OnePage("/XObject << /F 5 0 R >>", "/F Do\n", forms);
}

// A function-based shading over the page whose colour comes from a calculator
// function of aOperators operators.
inline QByteArray LongShadingPdf(int aOperators) {
    QByteArray program = "{ pop pop";
    for (int i = 0; i < aOperators / 2; ++i) program += " 1 pop";
    program += " 0.2 0.5 0.8 }";
    return OnePage("/Shading << /Sh0 5 0 R >>", "/Sh0 sh\n",
                   {"<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Matrix [200 0 0 200 0 0] "
                    "/Function 6 0 R >>",
                    Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]", program)});
}

// A form that draws itself.
inline QByteArray SelfDrawingFormPdf() {
    return OnePage("/XObject << /F 5 0 R >>", "/F Do\n",
                   {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /XObject << /F 5 0 R >> >>",
                           "0 0 10 10 re f /F Do")});
}

struct THostilePdf {
    QString File;
    QByteArray Bytes;
};

// Each kind of hostile PDF.
inline QList<THostilePdf> HostilePdfs() {
    return {
        {QStringLiteral("jpx-60000.pdf"), JpxPdf(60000, 60000)},
        {QStringLiteral("jbig2-100000.pdf"), Jbig2Pdf(100000, 100000)},
        {QStringLiteral("jpeg-progressiv-65500.pdf"), ProgressiveJpegPdf(65500)},
        {QStringLiteral("flaechen-100000.pdf"), ManyFillsPdf(100000)},
        {QStringLiteral("formen-verschachtelt.pdf"), NestedFormsPdf(24)},
        {QStringLiteral("schattierung-typ4.pdf"), LongShadingPdf(20000)},
        {QStringLiteral("form-zeichnet-sich.pdf"), SelfDrawingFormPdf()},
    };
}

// An ordinary price-list page as Qt's PDF writer makes it: an A4 page with a
// heading and a few lines of text (their font embedded), a coloured frame and a
// photograph of 600 × 400 pixels (or aPhoto); aNumber makes every one's bytes differ.
inline QByteArray OrdinaryPdf(int aNumber, QSize aPhoto = QSize(600, 400)) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("Preisliste"));
    {
        QPainter painter(&writer);
        painter.setPen(QPen(QColor(0, 60, 140), 8));
        painter.drawRect(QRect(150, 150, 2180, 3200));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(90);
        painter.setFont(font);
        painter.drawText(QPoint(250, 400), QStringLiteral("Gleitsichtgläser %1").arg(aNumber));
        font.setPixelSize(50);
        painter.setFont(font);
        for (int line = 0; line < 12; ++line)
            painter.drawText(QPoint(250, 600 + 80 * line),
                             QStringLiteral("Index 1.%1 entspiegelt, Ø 65 mm .......... %2,00 €").arg(50 + line).arg(49 + line * 10));
        painter.drawImage(QRect(250, 1700, 1200, 800), picture_bytes::NoisePicture(aPhoto.width(), aPhoto.height(), false));
    }
    return bytes;
}

// ---- pictures for printing and PDF output: sound for the screen, but costly
// to replay through a painter; each shows "Probe <name>" in a standard font
// (text extraction finds it) and fills its top-left corner (10 × 10 points)
// with pure blue, which its image pixels or fills keep wherever it stands.

// The text and the blue corner every output case draws, over its own content.
inline QByteArray ProbeContent(const QByteArray &aName) {
    return "\nq 0 0 1 rg 0 190 10 10 re f Q BT /Fp 12 Tf 20 20 Td (Probe " + aName + ") Tj ET\n";
}
inline QByteArray ProbeFont() { return "/Font << /Fp << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>"; }

// Two pages of 200 × 200 points, each drawing forms of its own (each an
// object that fills a small square) and the probe text aName: the first
// aFirst forms, the second aSecond.
inline QByteArray FormsPdf(int aFirst, int aSecond, const QByteArray &aName = "Formen") {
    const int firstForm = 7;
    const auto page = [&](int aFrom, int aCount, int aContent) {
        QByteArray xobjects, content = ProbeContent(aName);
        for (int i = aFrom; i < aFrom + aCount; ++i) {
            xobjects += "/F" + QByteArray::number(i) + ' ' + QByteArray::number(firstForm + i) + " 0 R ";
            content += "/F" + QByteArray::number(i) + " Do\n";
        }
        return std::pair("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << " + ProbeFont() +
                             " /XObject << " + xobjects + ">> >> /Contents " + QByteArray::number(aContent) + " 0 R >>",
                         Stream("/Filter /FlateDecode", Deflated(content)));
    };
    const auto [first, firstContent] = page(0, aFirst, 4);
    const auto [second, secondContent] = page(aFirst, aSecond, 6);
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
                              first, firstContent, second, secondContent};
    for (int i = 0; i < aFirst + aSecond; ++i)
        objects << Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]",
                          QByteArray::number(i % 190) + " 10 8 8 re f");
    return PdfOfObjects(objects);
}

// One page of 200 × 200 points that fills itself blue, draws the probe text
// aName and then aSpaces spaces: a content stream of a few kilobytes that
// decodes to as many bytes.
inline QByteArray LargeContentPdf(qint64 aSpaces, const QByteArray &aName = "Inhalt") {
    return OnePage(ProbeFont(), "0 0 1 rg 0 0 200 200 re f " + ProbeContent(aName) + QByteArray(aSpaces, ' '), {});
}

// aCount clips, each inside the one before, each with a fill.
inline QByteArray NestedClipsPdf(int aCount) {
    QByteArray content;
    for (int i = 0; i < aCount; ++i) {
        const double inset = 100.0 * i / aCount;
        content += "q " + QByteArray::number(inset, 'f', 3) + " 0 " + QByteArray::number(200 - 2 * inset, 'f', 3) +
                   " 180 re W n 0.9 g 0 0 200 200 re f\n";
    }
    for (int i = 0; i < aCount; ++i) content += "Q ";
    return OnePage(ProbeFont(), content + ProbeContent("Klammern"), {});
}

// One clip of aSegments segments, then aFills fills each in a saved state of its own.
inline QByteArray LongClipPdf(int aSegments, int aFills) {
    QByteArray content = "q 0 0 m";
    for (int i = 0; i < aSegments; ++i)
        content += " " + QByteArray::number(200.0 * i / aSegments, 'f', 2) + (i % 2 ? " 180 l" : " 10 l");
    content += " 200 0 l h W n\n";
    for (int i = 0; i < aFills; ++i) content += "q 0.8 g 0 0 200 180 re f Q\n";
    return OnePage(ProbeFont(), content + "Q" + ProbeContent("Pfad"), {});
}

// The page filled with a tiling pattern of aStep points.
inline QByteArray FineTilingPdf(double aStep) {
    const QByteArray step = QByteArray::number(aStep, 'f', 3);
    return OnePage(ProbeFont() + " /Pattern << /P0 5 0 R >>",
                   "/Pattern cs /P0 scn 0 0 200 180 re f" + ProbeContent("Muster"),
                   {Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 " + step + " " + step + "] /XStep " +
                               step + " /YStep " + step + " /Resources << >>",
                           "0.7 g 0 0 " + QByteArray::number(aStep / 2, 'f', 3) + " " +
                               QByteArray::number(aStep / 2, 'f', 3) + " re f")});
}

// A Type 3 font whose glyph draws aFills fills, and a line of aGlyphs of it.
inline QByteArray HeavyType3Pdf(int aFills, int aGlyphs) {
    QByteArray glyph = "1000 0 0 0 1000 1000 d1\n";
    for (int i = 0; i < aFills; ++i) glyph += "0 0 1000 1000 re f\n";
    return OnePage("/Font << /Fp << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /T3 5 0 R >>",
                   "BT /T3 8 Tf 0 100 Td (" + QByteArray(aGlyphs, 'a') + ") Tj ET" + ProbeContent("Schrift"),
                   {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
                    "/CharProcs << /g 6 0 R >> /Encoding << /Type /Encoding /Differences [97 /g] >> /FirstChar 97 "
                    "/LastChar 97 /Widths [1000] /Resources << >> >>",
                    Stream("", glyph)});
}

// aPages pages, each showing its number ("Probe Seite N"); the first draws an
// image of aFirstImageSide² noise pixels that no other page shows.
inline QByteArray ManyPagesPdf(int aPages, int aFirstImageSide) {
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", QByteArray()};
    QByteArray kids;
    const QByteArray font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    objects << font; // 3
    QByteArray noise(qsizetype(aFirstImageSide) * aFirstImageSide, '\0');
    quint32 state = 12345;
    for (char &c : noise) c = char((state = state * 1103515245u + 12345u) >> 24);
    objects << Stream("/Type /XObject /Subtype /Image /Width " + QByteArray::number(aFirstImageSide) + " /Height " +
                          QByteArray::number(aFirstImageSide) + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                      noise); // 4
    for (int page = 1; page <= aPages; ++page) {
        const int pageObject = int(objects.size()) + 1;
        const QByteArray content =
            (page == 1 ? QByteArray("q 200 0 0 180 0 0 cm /Im0 Do Q ") : QByteArray()) +
            ProbeContent("Seite " + QByteArray::number(page));
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /Fp 3 0 R >> "
                   "/XObject << /Im0 4 0 R >> >> /Contents " +
                       QByteArray::number(pageObject + 1) + " 0 R >>";
        objects << Stream("", content);
        kids += QByteArray::number(pageObject) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(aPages) + " >>";
    return PdfOfObjects(objects);
}

// aPages pages of 200 × 200 points sharing one resource dictionary (object
// 3) of aFonts standard fonts (objects 4 on), each page showing its number
// in aUsed of them, one after the other through the fonts (none without fonts).
inline QByteArray SharedFontsPdf(int aPages, int aFonts, int aUsed = 1) {
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", QByteArray(), QByteArray()};
    const char *bases[] = {"Helvetica", "Times-Roman", "Courier", "Helvetica-Bold"};
    QByteArray fonts;
    for (int font = 0; font < aFonts; ++font) {
        fonts += "/F" + QByteArray::number(font) + " " + QByteArray::number(objects.size() + 1) + " 0 R ";
        objects << "<< /Type /Font /Subtype /Type1 /BaseFont /" + QByteArray(bases[font % 4]) +
                       " /Encoding /WinAnsiEncoding >>";
    }
    objects[2] = "<< /Font << " + fonts + ">> /ProcSet [/PDF /Text] >>";
    QByteArray kids;
    for (int page = 0; page < aPages; ++page) {
        const int self = int(objects.size()) + 1;
        QByteArray content;
        for (int used = 0; used < aUsed && aFonts > 0; ++used)
            content += "BT /F" + QByteArray::number((page + used) % aFonts) + " 12 Tf 20 " +
                       QByteArray::number(20 + 14 * used) + " Td (Seite " + QByteArray::number(page + 1) + ") Tj ET\n";
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources 3 0 R /Contents " +
                       QByteArray::number(self + 1) + " 0 R >>";
        objects << Stream("", content);
        kids += QByteArray::number(self) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(aPages) + " >>";
    return PdfOfObjects(objects);
}

// One blue image of aSide² RGB pixels over the page, deflated.
inline QByteArray LargeImagePdf(int aSide) {
    const QByteArray row = QByteArray("\x00\x00\xff", 3).repeated(aSide);
    return OnePage(ProbeFont() + " /XObject << /Im0 5 0 R >>", "q 200 0 0 200 0 0 cm /Im0 Do Q" + ProbeContent("Bild"),
                   {Stream("/Type /XObject /Subtype /Image /Width " + QByteArray::number(aSide) + " /Height " +
                               QByteArray::number(aSide) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 "
                               "/Filter /FlateDecode",
                           DeflatedRepeated(row, aSide))});
}

struct TOutputPdf {
    QString Name;
    QByteArray Bytes;
    int Page = 1; // the page the item shows
    QString Probe; // the text found on it
    bool Image = false; // the page draws the PDF's one image
};

// The cases of printing and PDF output.
inline QList<TOutputPdf> OutputPdfs() {
    return {
        {QStringLiteral("klammern"), NestedClipsPdf(5000), 1, QStringLiteral("Probe Klammern")},
        {QStringLiteral("pfad"), LongClipPdf(20000, 2000), 1, QStringLiteral("Probe Pfad")},
        {QStringLiteral("muster"), FineTilingPdf(0.5), 1, QStringLiteral("Probe Muster")},
        {QStringLiteral("schrift"), HeavyType3Pdf(2000, 200), 1, QStringLiteral("Probe Schrift")},
        {QStringLiteral("prospekt"), ManyPagesPdf(2000, 1000), 7, QStringLiteral("Probe Seite 7")},
        {QStringLiteral("bild"), LargeImagePdf(10000), 1, QStringLiteral("Probe Bild"), true},
    };
}

// ---- what goes into printing and PDF output of a page, and how

// A page of 200 × 200 points whose content is several streams: the probe
// (its text and blue corner) in the first, then aSecond (a whole stream
// object) drawing a grey square over the middle.
inline QByteArray TwoStreamPagePdf(const QByteArray &aSecond) {
    return PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << " + ProbeFont() +
                             " >> /Contents [4 0 R 5 0 R] >>",
                         Stream("", ProbeContent("Teile")), aSecond});
}
inline QByteArray UnknownFilterStreamPdf() {
    return TwoStreamPagePdf(Stream("/Filter /VskUnbekanntDecode", "0.5 g 50 50 100 100 re f"));
}
inline QByteArray CorruptFlateStreamPdf() {
    QByteArray broken = Deflated("0.5 g 50 50 100 100 re f\n" + QByteArray(2000, ' '));
    broken.truncate(broken.size() / 2);
    broken += QByteArray(40, '\x5a');
    return TwoStreamPagePdf(Stream("/Filter /FlateDecode", broken));
}

// ---- what suppliers' pages draw with

// A PDF of one page of aSize, 72 units an inch and without margins, as Qt's
// PDF writer writes what aPaint draws.
inline QByteArray WrittenPdf(const QPageSize &aSize, const std::function<void(QPainter &)> &aPaint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(aSize);
    writer.setPageMargins(QMarginsF());
    writer.setResolution(72);
    QPainter painter(&writer);
    aPaint(painter);
    painter.end();
    return bytes;
}

// A page of 10 × 10 points (as TenPointPage) as Qt's PDF writer writes text:
// "Preis 12,50 €" in Liberation Sans and "Gläser Ø 65" in DejaVu Sans, each
// font embedded as a CID font of TrueType outlines (a subset of its glyphs).
inline QByteArray WrittenTextPdf() {
    return WrittenPdf(QPageSize(QSizeF(10, 10), QPageSize::Point), [](QPainter &aPainter) {
        aPainter.scale(0.05, 0.05);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(30);
        aPainter.setFont(font);
        aPainter.drawText(QPoint(10, 60), QStringLiteral("Preis 12,50 €"));
        font = QFont(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(24);
        aPainter.setFont(font);
        aPainter.setPen(QColor(0, 60, 140));
        aPainter.drawText(QPoint(10, 130), QStringLiteral("Gläser Ø 65"));
    });
}

// The whole TrueType program of the family's regular face, put together from
// its tables as Qt reads them (checksums left 0; readers do not check them).
inline QByteArray TrueTypeProgram(const QString &aFamily) {
    const QRawFont font = QRawFont::fromFont(QFont(aFamily));
    QList<QPair<QByteArray, QByteArray>> tables;
    for (const char *tag : {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name",
                            "post", "prep"}) {
        const QByteArray table = font.fontTable(tag);
        if (!table.isEmpty()) tables.append({QByteArray(tag, 4), table});
    }
    const auto count = quint32(tables.size());
    quint32 power = 1, log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray directory =
        Be32(0x00010000) + Be16(count) + Be16(power * 16) + Be16(log) + Be16(count * 16 - power * 16);
    QByteArray data;
    quint32 offset = 12 + 16 * count;
    for (const auto &[tag, table] : tables) {
        directory += tag + Be32(0) + Be32(offset + quint32(data.size())) + Be32(quint32(table.size()));
        data += table + QByteArray((4 - table.size() % 4) % 4, '\0');
    }
    return directory + data;
}

// The glyphs of the family's regular face that show the text, one after another.
inline QList<quint32> GlyphsOf(const QString &aFamily, const QString &aText) {
    return QRawFont::fromFont(QFont(aFamily)).glyphIndexesForString(aText);
}

// A page with the media box [0 0 0 0] drawing the probe.
inline QByteArray ZeroMediaBoxPdf() {
    return PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 0 0] /Resources << " + ProbeFont() +
                             " >> /Contents 4 0 R >>",
                         Stream("", ProbeContent("Nullbox"))});
}

// The text an attachment holds, and scripts: none of it may travel with a page.
inline QByteArray SecretText() { return "VSK-GEHEIMER-ANHANG-4711"; }

// A page whose resources reach the catalog: an odd resource key names it, and
// its font has an odd key naming an attachment's file specification. The
// catalog holds an opening script, named scripts, an attachment and a form
// with a widget's script.
inline QByteArray CatalogReachingPdf() {
    const QByteArray secret = SecretText();
    return PdfOfObjects({
        "<< /Type /Catalog /Pages 2 0 R /OpenAction 6 0 R /Names << /JavaScript 7 0 R /EmbeddedFiles 8 0 R >> "
        "/AcroForm << /Fields [11 0 R] >> >>", // 1
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", // 2
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /Fp 5 0 R >> "
        "/VskKatalog 1 0 R >> /Contents 4 0 R /Annots [11 0 R] >>", // 3
        Stream("", ProbeContent("Katalog")), // 4
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /VskAnhang 9 0 R >>", // 5
        "<< /S /JavaScript /JS (app.alert\\(1\\)) >>", // 6
        "<< /Names [(skript) 6 0 R] >>", // 7
        "<< /Names [(anhang.txt) 9 0 R] >>", // 8
        "<< /Type /Filespec /F (anhang.txt) /EF << /F 10 0 R >> >>", // 9
        Stream("/Type /EmbeddedFile", secret), // 10
        "<< /Type /Annot /Subtype /Widget /FT /Btn /T (knopf) /Rect [0 0 10 10] /P 3 0 R "
        "/AA << /E << /S /JavaScript /JS (app.alert\\(2\\)) >> >> >>", // 11
    });
}

// A page with a layer the default configuration turns off: the probe shows,
// a text "Versteckt" and a red square in the hidden layer do not.
inline QByteArray HiddenLayerPdf() {
    return PdfOfObjects({
        "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R] /D << /OFF [5 0 R] >> >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << " + ProbeFont() +
            " /Properties << /L0 5 0 R >> >> /Contents 4 0 R >>",
        Stream("", "/OC /L0 BDC 1 0 0 rg 100 100 80 80 re f BT /Fp 12 Tf 20 60 Td (Versteckt) Tj ET EMC" +
                       ProbeContent("Ebenen")),
        "<< /Type /OCG /Name (Stanzkontur) >>",
    });
}

// Pages of one PDF sharing one image of aSide² noise pixels (stored raw,
// about aSide² bytes): each page draws it and its own number.
inline QByteArray SharedImagePagesPdf(int aPages, int aSide) {
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", QByteArray(),
                              "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray noise(qsizetype(aSide) * aSide, '\0');
    quint32 state = 777;
    for (char &c : noise) c = char((state = state * 1103515245u + 12345u) >> 24);
    objects << Stream("/Type /XObject /Subtype /Image /Width " + QByteArray::number(aSide) + " /Height " +
                          QByteArray::number(aSide) + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                      noise);
    QByteArray kids;
    for (int page = 1; page <= aPages; ++page) {
        const int pageObject = int(objects.size()) + 1;
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /Fp 3 0 R >> "
                   "/XObject << /Im0 4 0 R >> >> /Contents " +
                       QByteArray::number(pageObject + 1) + " 0 R >>";
        objects << Stream("", "q 200 0 0 180 0 0 cm /Im0 Do Q" + ProbeContent("Teilt " + QByteArray::number(page)));
        kids += QByteArray::number(pageObject) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(aPages) + " >>";
    return PdfOfObjects(objects);
}

// A page that draws only a blue square of 40 points at its centre: the rest
// of it shows what lies under it.
inline QByteArray SmallSquarePdf() { return OnePage("", "0 0 1 rg 80 80 40 40 re f", {}); }

// A page tree whose root names itself among its kids.
inline QByteArray SelfNamingPageTreePdf() {
    return PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"});
}

// A page whose media box has no height.
inline QByteArray FlatMediaBoxPdf() {
    return PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 0] /Contents 4 0 R >>",
                         Stream("", "0 0 10 10 re f")});
}

// ---- pages whose resources reach the document around them, and pages with
// optional content

// The bytes of the attachment of ReachingPdf.
inline QByteArray AttachmentBytes() { return "GEHEIMER ANHANG 4711"; }

// A page of 200 × 200 points that draws "Preis" and a blue square (form
// object 6) and whose resources reach the document around it: aResources is
// put into the page's resources, aFont into its font's dictionary (object 5),
// aForm into its form's. The document opens with a script (8), attaches a file
// (filespec 10, its bytes in 7), names a script (11) and has an interactive
// form whose button (14, on the page) runs it.
inline QByteArray ReachingPdf(const QByteArray &aResources, const QByteArray &aFont, const QByteArray &aForm) {
    return PdfOfObjects({
        "<< /Type /Catalog /Pages 2 0 R /OpenAction 8 0 R /Names << /EmbeddedFiles 9 0 R /JavaScript 12 0 R >> "
        "/AcroForm 13 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> /XObject << /X "
        "6 0 R >> " + aResources + " >> /Contents 4 0 R /Annots [14 0 R] >>",
        Stream("", "BT /F1 24 Tf 20 120 Td (Preis) Tj ET q 60 0 0 60 100 20 cm /X Do Q"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica " + aFont + " >>",
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 1 1] " + aForm, "0 0 1 rg 0 0 1 1 re f"),
        Stream("/Type /EmbeddedFile", AttachmentBytes()),
        "<< /S /JavaScript /JS (app.alert\\(1\\)) >>",
        "<< /Names [(anhang.txt) 10 0 R] >>",
        "<< /Type /Filespec /F (anhang.txt) /UF (anhang.txt) /EF << /F 7 0 R >> >>",
        "<< /S /JavaScript /JS (this.print\\(\\)) >>",
        "<< /Names [(drucken) 11 0 R] >>",
        "<< /Fields [14 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /FT /Btn /T (Knopf) /Rect [0 0 10 10] /P 3 0 R /AA << /E 11 0 R >> >>",
    });
}

// A page of 200 × 200 points drawing aContent (deflated), in a document with
// the optional-content groups A (object 6), B (7) and C (8) under the default
// configuration aConfiguration (the entries of /D). The page's resources hold
// the font /F1 (Helvetica, 5), the groups as properties /A, /B and /C besides
// aProperties, and aResources; aMore are objects 9 and on.
inline QByteArray OptionalContentPdf(const QByteArray &aConfiguration, const QByteArray &aProperties,
                                     const QByteArray &aResources, const QByteArray &aContent,
                                     const QList<QByteArray> &aMore = {}) {
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [6 0 R 7 0 R 8 0 R] /D << " + aConfiguration +
            " >> >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> /Properties << "
        "/A 6 0 R /B 7 0 R /C 8 0 R " + aProperties + " >> " + aResources + " >> /Contents 4 0 R >>",
        Stream("/Filter /FlateDecode", Deflated(aContent)),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /OCG /Name (A) /Usage << /Print << /PrintState /ON >> /View << /ViewState /OFF >> >> >>",
        "<< /Type /OCG /Name (B) >>",
        "<< /Type /OCG /Name (C) >>"};
    return PdfOfObjects(objects + aMore);
}

// A page of aMediaBox (and more entries of aPage) under a page tree node with
// aTree, drawing a blue square at its origin.
inline QByteArray BoxedPagePdf(const QByteArray &aTree, const QByteArray &aPage) {
    return PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                         "<< /Type /Pages /Kids [3 0 R] /Count 1 " + aTree + " >>",
                         "<< /Type /Page /Parent 2 0 R " + aPage + " /Contents 4 0 R >>",
                         Stream("", "0 0 1 rg 0 0 50 50 re f")});
}

// ---- pages whose content the copy must read as the screen draws it

// Two pages with a hidden layer, each drawing form 6 and its own number
// ("Probe Seite N"); the form's content ends in a hidden section (what draws
// it could show text from there: it cannot be copied), and it carries an
// opening script (/AA).
inline QByteArray SharedUncopiedFormPdf() {
    const QByteArray content = Deflated("/OC /L BDC 1 0 0 rg 0 0 100 100 re f");
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << " + ProbeFont() +
                            " /XObject << /Fm 6 0 R >> /Properties << /L 7 0 R >> >> /Contents %1 0 R >>";
    return PdfOfObjects({
        "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [7 0 R] /D << /OFF [7 0 R] >> >> >>", // 1
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", // 2
        QByteArray(page).replace("%1", "8"), // 3
        QByteArray(page).replace("%1", "9"), // 4
        "<< /Producer (Test) >>", // 5
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Filter /FlateDecode /AA << /O << /S /JavaScript "
               "/JS (app.alert\\(3\\)) >> >>",
               content), // 6
        "<< /Type /OCG /Name (Ebene) >>", // 7
        Stream("", "/Fm Do" + ProbeContent("Seite 1")), // 8
        Stream("", "/Fm Do" + ProbeContent("Seite 2")), // 9
    });
}

// A page whose own content uses no font and draws form 5, which has no
// resources of its own and shows "Geerbt" in the page's font.
inline QByteArray InheritedFontPdf() {
    return OnePage("/Font << /F1 6 0 R >> /XObject << /Fm 5 0 R >>", "q 0 0 1 rg 0 190 10 10 re f Q /Fm Do",
                   {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]",
                           "BT /F1 24 Tf 20 100 Td (Geerbt) Tj ET"),
                    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
}

// ---- pictures Poppler and qpdf would read apart: the worker's check reads
// each once (pdfrender/pdfread.h), and the screen and the copy read that

// A page whose /XObject names /X twice, 40 entries apart: first a form that
// fills a square red, last one that fills it blue (qpdf reads the last;
// Poppler reading these bytes, the first).
inline QByteArray KeyTwicePdf() {
    QByteArray xobjects = "/X 5 0 R";
    for (int i = 0; i < 40; ++i) xobjects += " /Pad" + QByteArray::number(i) + " " + QByteArray::number(i);
    const QByteArray form = "/Type /XObject /Subtype /Form /BBox [0 0 200 200]";
    return OnePage("/XObject << " + xobjects + " /X 6 0 R >>", "/X Do",
                   {Stream(form, "1 0 0 rg 20 20 160 160 re f"), Stream(form, "0 0 1 rg 20 20 160 160 re f")});
}

// A page whose content is two streams, an inline image of 2 × 2 pixels over
// the page split between them after its first row (green; the second black).
inline QByteArray SplitImagePdf() {
    return PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [4 0 R 5 0 R] >>",
                         Stream("", "q 200 0 0 200 0 0 cm BI /W 2 /H 2 /CS /RGB /BPC 8 ID " +
                                        QByteArray::fromHex("00ff0000ff00")),
                         Stream("", QByteArray(6, '\0') + "\nEI Q")});
}

// PDF's LZW (9-bit codes, early change) of a few bytes: fewer than 250, so
// that its codes never grow.
inline QByteArray Lzw(const QByteArray &aData) {
    QByteArray out;
    quint32 bits = 0;
    int count = 0;
    const auto emit = [&](int aCode) {
        bits = bits << 9 | quint32(aCode);
        for (count += 9; count >= 8; count -= 8) out += char(bits >> (count - 8));
    };
    QHash<QByteArray, int> table;
    for (int i = 0; i < 256; ++i) table.insert(QByteArray(1, char(i)), i);
    int next = 258;
    emit(256);
    QByteArray word;
    for (const char c : aData) {
        if (table.contains(word + c)) {
            word += c;
            continue;
        }
        emit(table.value(word));
        table.insert(word + c, next++);
        word = QByteArray(1, c);
    }
    if (!word.isEmpty()) emit(table.value(word));
    emit(257);
    if (count > 0) out += char(bits << (8 - count));
    return out;
}

// Bytes as CCITT data of an image one byte wide (8 columns, 1-D coding, a
// 1 black; CcittParameters): each row's runs of white and black in their codes.
inline QByteArray CcittRows(const QByteArray &aBytes) {
    static const char *const white[] = {"00110101", "000111", "0111", "1000", "1011", "1100", "1110", "1111", "10011"};
    static const char *const black[] = {"0000110111", "010", "11", "10", "011", "0011", "0010", "00011", "000101"};
    QByteArray bits;
    for (const char byte : aBytes) {
        bool isBlack = false;
        for (int x = 0; x < 8; isBlack = !isBlack) {
            int run = 0;
            while (x + run < 8 && bool(byte >> (7 - x - run) & 1) == isBlack) ++run;
            bits += (isBlack ? black : white)[run];
            x += run;
        }
    }
    QByteArray out;
    for (qsizetype i = 0; i < bits.size(); i += 8) out += char(bits.mid(i, 8).leftJustified(8, '0').toUInt(nullptr, 2));
    return out;
}

inline QByteArray CcittParameters(qsizetype aRows) {
    return "/Filter /CCITTFaxDecode /DecodeParms << /K 0 /Columns 8 /Rows " + QByteArray::number(aRows) +
           " /BlackIs1 true >>";
}

// Flate data of aContent (ASCII) that Poppler decodes to their end and zlib
// (qpdf) not at all: one block of fixed codes that first copies three bytes
// from before its start, which Poppler reads as 0 and zlib refuses.
inline QByteArray FlateFromBeforeItsStart(const QByteArray &aContent) {
    QByteArray out("\x78\x01", 2);
    quint32 byte = 0;
    int count = 0;
    const auto put = [&](quint32 aBits, int aCount) {
        for (int i = 0; i < aCount; ++i) {
            byte |= (aBits >> i & 1) << count;
            if (++count == 8) {
                out += char(byte);
                byte = 0;
                count = 0;
            }
        }
    };
    const auto code = [&](quint32 aCode, int aLength) {
        for (int i = aLength - 1; i >= 0; --i) put(aCode >> i, 1);
    };
    put(1, 1);                                           // the last block,
    put(1, 2);                                           // of fixed codes:
    code(1, 7);                                          // length 3
    put(0, 5);                                           // at distance 1,
    for (const char c : aContent) code(0x30 + quint8(c), 8); // the literals,
    code(0, 7);                                          // its end
    if (count > 0) out += char(byte);
    return out + QByteArray(4, '\0');
}

// A page drawing an inline image of 8 × 8 grey pixels over its middle, in
// LZW whose data hold "EI" (neither time between white space: readers end
// the image each their own way).
inline QByteArray LzwEiImagePdf() {
    QByteArray pixels, lzw;
    for (quint32 seed = 1;; ++seed) {
        pixels.clear();
        quint32 state = seed;
        for (int i = 0; i < 64; ++i) pixels += char(64 + ((state = state * 1103515245u + 12345u) >> 25));
        lzw = Lzw(pixels);
        const qsizetype at = lzw.indexOf("EI");
        const auto white = [](char aChar) { return QByteArray(" \t\r\n\f\0()<>[]{}/%", 16).contains(aChar); };
        if (at > 0 && at + 2 < lzw.size() && !white(lzw[at - 1]) && !white(lzw[at + 2]) && lzw.count("EI") == 1) break;
    }
    return OnePage("", "q 120 0 0 120 40 40 cm BI /W 8 /H 8 /CS /G /BPC 8 /F /LZW ID " + lzw + "\nEI Q", {});
}

// A page whose content Poppler and other readers read apart: a colour of 36
// operands (Poppler keeps 33 and uses their last three, green; others the
// last three, red), then a Q without its q, after which Poppler draws
// nothing (others a red square).
inline QByteArray OperandsReadApartPdf() {
    return OnePage("", QByteArray("0 ").repeated(30) + "0 1 0 1 0 0 rg 20 20 160 160 re f Q 1 0 0 rg 100 100 80 80 re f",
                   {});
}

// One page filling a square green, its trailer's /Size replaced by aSize
// (nothing: no /Size), object 2 unused and its page tree object 3. Its
// content holds, on a line of its own, an object 2 that is a page tree of no
// pages: a reader that repairs a file by scanning it for objects (the last
// of each number counts) takes it for object 2, in a file that numbers its
// page tree 2.
inline QByteArray TrailerSizePdf(const QByteArray &aSize) {
    QByteArray pdf = PdfOfObjects({"<< /Type /Catalog /Pages 3 0 R >>", "<< >>",
                                   "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
                                   "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 200 200] /Contents 5 0 R >>",
                                   Stream("", "0 0.5 0 rg 20 20 160 160 re f\n2 0 obj << /Type /Pages /Kids [] "
                                              "/Count 0 >> endobj\n")});
    return pdf.replace("/Size 6 ", aSize.isEmpty() ? QByteArray() : "/Size " + aSize + " ");
}

// A page the page tree lists twice, filling a square green.
inline QByteArray PageListedTwicePdf() {
    return PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 3 0 R] /Count 2 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
                         Stream("", "0 0.5 0 rg 20 20 160 160 re f")});
}

} // namespace pdf_bytes
