// The PDF as the worker's check writes it (WritePdfAsRead): one reading that
// Poppler and qpdf share.
#include "pdfcopycheck.h"
#include "pdfrender/pdfcheck.h"
#include "support/pdfbytes.h"

#include <poppler-qt6.h>

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <sys/mman.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>

namespace {

using pdf_bytes::Deflated;
using pdf_bytes::OnePage;
using pdf_bytes::PdfOfObjects;
using pdf_bytes::Stream;
using Handle = QPDFObjectHandle;

struct TRead {
    TPmxPdfAnswer Answer;
    QString Refusal;
    QByteArray Bytes;
    TPdfReadReach Reach;
};

TRead Read(const QByteArray &aSource, qint64 aMaxBytes = -1) {
    const int file = memfd_create("gelesen", MFD_CLOEXEC);
    TRead read;
    read.Answer = WritePdfAsRead(aSource, file, aMaxBytes < 0 ? MaxPdfReadSize(aSource.size()) : aMaxBytes,
                                 read.Refusal, &read.Reach);
    read.Bytes = MemoryFileContent(file).value_or(QByteArray());
    close(file);
    return read;
}

void Open(QPDF &aPdf, const QByteArray &aBytes) {
    aPdf.setSuppressWarnings(true);
    aPdf.processMemoryFile("gelesen", aBytes.constData(), size_t(aBytes.size()));
}

QByteArray Data(Handle aStream) {
    const std::shared_ptr<Buffer> data = aStream.getStreamData(qpdf_dl_generalized);
    return QByteArray(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
}

QRgb Pixel(const QByteArray &aPdf, int aX, int aY, int aPage = 0) { return Render(aPdf, aPage).pixel(aX, aY); }

// A key twice in a dictionary: Poppler looks a key up in one of 32 entries
// or more in the entries sorted (here it finds the first), below that the
// last; qpdf keeps the last. The PDF as read holds it once, the last: Poppler
// reads it as qpdf does.
TEST(PdfRead, AKeyTwiceIsWrittenOnceAsQpdfReadsIt) {
    const QByteArray form = "/Type /XObject /Subtype /Form /BBox [0 0 200 200]";
    for (const int entries : {8, 42}) {
        SCOPED_TRACE(entries);
        // the first entry and the last
        QByteArray xobjects = "/X 5 0 R";
        for (int i = 2; i < entries; ++i) xobjects += " /Pad" + QByteArray::number(i) + " " + QByteArray::number(i);
        xobjects += " /X 6 0 R";
        const QByteArray source = OnePage("/XObject << " + xobjects + " >>", "/X Do",
                                          {Stream(form, "1 0 0 rg 0 0 200 200 re f"),
                                           Stream(form, "0 0 1 rg 0 0 200 200 re f")});
        // the bytes themselves: Poppler's reading depends on the entries
        EXPECT_EQ(Pixel(source, 200, 200), entries < 32 ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
        const TRead read = Read(source);
        ASSERT_EQ(read.Answer, TPmxPdfAnswer::Done);
        EXPECT_EQ(Pixel(read.Bytes, 200, 200), qRgb(0, 0, 255));
        QPDF pdf;
        Open(pdf, read.Bytes);
        Handle page = pdf.getAllPages().front();
        const std::string written = page.getKey("/Resources").getKey("/XObject").unparse();
        EXPECT_EQ(QByteArray::fromStdString(written).count("/X "), 1) << written;
    }
}

// The page tree flat: the pages as qpdf lists them under the root, with what
// they inherit; a page listed twice is two, a kid that is no dictionary and
// a node that names one of the way down are left out.
TEST(PdfRead, ThePageTreeIsFlat) {
    const auto page = [](const char *aText, const QByteArray &aMore) {
        return "<< /Type /Page /Parent 3 0 R /Contents " + QByteArray(aText) + " " + aMore + " >>";
    };
    const QByteArray source = PdfOfObjects({
        "<< /Type /Catalog /Pages 2 0 R >>", // 1
        "<< /Type /Pages /Kids [3 0 R 6 0 R 9 0 R 6 0 R 2 0 R] /Count 5 /MediaBox [0 0 200 100] /Rotate 90 "
        "/Resources << " + pdf_bytes::ProbeFont() + " >> >>", // 2
        "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2 /MediaBox [0 0 300 300] >>", // 3
        page("7 0 R", ""), // 4
        page("8 0 R", "/MediaBox [0 0 160 150]"), // 5
        page("10 0 R", "").replace("/Parent 3 0 R", "/Parent 2 0 R"), // 6
        Stream("", pdf_bytes::ProbeContent("Eins")), // 7
        Stream("", pdf_bytes::ProbeContent("Zwei")), // 8
        "42", // 9
        Stream("", pdf_bytes::ProbeContent("Drei")), // 10
    });
    const TRead read = Read(source);
    ASSERT_EQ(read.Answer, TPmxPdfAnswer::Done);
    QPDF pdf;
    Open(pdf, read.Bytes);
    Handle root = pdf.getRoot().getKey("/Pages");
    Handle kids = root.getKey("/Kids");
    ASSERT_EQ(kids.getArrayNItems(), 4);
    EXPECT_EQ(root.getKey("/Count").getIntValue(), 4);
    for (const char *inherited : {"/MediaBox", "/Rotate", "/Resources"}) EXPECT_FALSE(root.hasKey(inherited));
    for (int i = 0; i < 4; ++i) {
        Handle kid = kids.getArrayItem(i);
        EXPECT_TRUE(kid.getKey("/Type").isNameAndEquals("/Page")) << i;
        EXPECT_EQ(kid.getKey("/Parent").getObjGen(), root.getObjGen()) << i;
        EXPECT_TRUE(kid.getKey("/Resources").isDictionary()) << i;
        EXPECT_EQ(kid.getKey("/Rotate").getIntValue(), 90) << i;
    }
    // the page listed twice is two objects of one content
    EXPECT_NE(kids.getArrayItem(2).getObjGen(), kids.getArrayItem(3).getObjGen());
    // Poppler reads the same pages, each of its own size and text
    const std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(read.Bytes);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->numPages(), 4);
    const QSizeF sizes[] = {QSizeF(300, 300), QSizeF(150, 160), QSizeF(100, 200), QSizeF(100, 200)};
    const char *texts[] = {"Probe Eins", "Probe Zwei", "Probe Drei", "Probe Drei"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(document->page(i)->pageSizeF(), sizes[i]) << i;
        EXPECT_TRUE(Text(read.Bytes, i).contains(QLatin1String(texts[i]))) << i;
    }
    // a tree whose root names only itself leads to no page
    const TRead none = Read(pdf_bytes::SelfNamingPageTreePdf());
    EXPECT_EQ(none.Answer, TPmxPdfAnswer::Refused);
    EXPECT_EQ(none.Refusal, QStringLiteral("der Seitenbaum des PDF ist fehlerhaft"));
}

// The pages as Poppler reads the picture: a node two nodes name is walked
// under each (its pages come twice, each with what it inherits there), a
// node of the way down is not walked again (a loop), a node named after it is.
TEST(PdfRead, ThePagesAreThoseInTheOrderPopplerReads) {
    const auto page = [](const char *aContent) {
        return "<< /Type /Page /Parent 5 0 R /Contents " + QByteArray(aContent) + " >>";
    };
    const QByteArray source = PdfOfObjects({
        "<< /Type /Catalog /Pages 2 0 R >>", // 1
        "<< /Type /Pages /Kids [3 0 R 7 0 R 4 0 R] /Count 3 /MediaBox [0 0 200 100] "
        "/Resources << " + pdf_bytes::ProbeFont() + " >> >>", // 2
        "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R] /Count 1 /Rotate 90 >>", // 3
        "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R] /Count 1 >>", // 4
        "<< /Type /Pages /Parent 3 0 R /Kids [6 0 R 3 0 R] /Count 1 >>", // 5: names 3 again
        page("8 0 R"), // 6
        page("9 0 R").replace("/Parent 5 0 R", "/Parent 2 0 R"), // 7
        Stream("", pdf_bytes::ProbeContent("Eins")), // 8
        Stream("", pdf_bytes::ProbeContent("Zwei")), // 9
    });
    const std::unique_ptr<Poppler::Document> own = OpenPdfForDrawing(source);
    ASSERT_TRUE(own);
    ASSERT_EQ(own->numPages(), 3);
    const TRead read = Read(source);
    ASSERT_EQ(read.Answer, TPmxPdfAnswer::Done);
    const std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(read.Bytes);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->numPages(), 3);
    const char *texts[] = {"Probe Eins", "Probe Zwei", "Probe Eins"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(document->page(i)->pageSizeF(), own->page(i)->pageSizeF());
        EXPECT_TRUE(Text(source, i).contains(QLatin1String(texts[i])));
        EXPECT_EQ(Text(read.Bytes, i), Text(source, i));
    }
    // turned under the node that turns it only
    EXPECT_EQ(document->page(0)->pageSizeF(), QSizeF(100, 200));
    EXPECT_EQ(document->page(2)->pageSizeF(), QSizeF(200, 100));
}

// A tree whose nodes name nodes again and again leads to more pages than any
// file holds: its walk ends, and the tree is refused.
TEST(PdfRead, APageTreeWithoutEndIsRefused) {
    // the root names node 4 700 times, which names the empty node 3 700 times
    const QByteArray four = QByteArray("4 0 R ").repeated(700), three = QByteArray("3 0 R ").repeated(700);
    const TRead read = Read(PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                                          "<< /Type /Pages /Kids [" + four + "] /Count 1 >>",
                                          "<< /Type /Pages /Kids [] /Count 0 >>",
                                          "<< /Type /Pages /Kids [" + three + "] /Count 1 >>"}));
    EXPECT_EQ(read.Answer, TPmxPdfAnswer::Refused);
    EXPECT_EQ(read.Refusal, QStringLiteral("der Seitenbaum des PDF ist fehlerhaft"));
}

// The trailer of the PDF as read gives its count of objects, whatever the
// source's gives (none, null, a token no reader takes): a reader that finds
// none repairs the file, and may take an object of a stream's data for the
// page tree. qpdf reads the file as written, with the page Poppler reads.
TEST(PdfRead, TheTrailerGivesTheCountOfObjects) {
    for (const QByteArray &size : {QByteArray(), QByteArray("null"), QByteArray(")2")}) {
        SCOPED_TRACE(size.toStdString());
        const QByteArray source = pdf_bytes::TrailerSizePdf(size);
        const TRead read = Read(source);
        ASSERT_EQ(read.Answer, TPmxPdfAnswer::Done);
        QPDF pdf;
        Open(pdf, read.Bytes);
        EXPECT_TRUE(pdf.getTrailer().getKey("/Size").isInteger());
        EXPECT_EQ(pdf.getAllPages().size(), 1U);
        EXPECT_EQ(pdf.numWarnings(), 0U);
        const std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(read.Bytes);
        ASSERT_TRUE(document);
        EXPECT_EQ(document->numPages(), 1);
        EXPECT_EQ(Pixel(read.Bytes, 100, 100), qRgb(0, 128, 0));
    }
}

// A name holds what qpdf read in it, spelled so that every reader reads
// that: a '#' that two hex digits do not follow is that '#' (Poppler takes
// "#4" and the character after it for '@'), and a '#' is written #23 (two
// hex digits after it would give another character): keys, names in the
// dictionary of an inline image made an image object, names that are
// objects of their own. Poppler draws the image only where the name its
// content gives is that name.
TEST(PdfRead, NamesAreThoseQpdfReadsWrittenAlikeForEveryReader) {
    const QByteArray image = Stream(
        "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
        QByteArray("\xff\0\0", 3));
    const struct {
        const char *Key, *Drawn;
        std::string Read; // qpdf's name of the key
        bool Shown;
    } cases[] = {
        {"/Im#4x", "/Im@", std::string("/Im#4x"), false},
        {"/Im#4x", "/Im#234x", std::string("/Im#4x"), true},
        {"/Im#2341", "/ImA", std::string("/Im#41"), false},
        {"/Im#2341", "/Im#2341", std::string("/Im#41"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Key) + " " + c.Drawn);
        const TRead read = Read(OnePage("/XObject << " + QByteArray(c.Key) + " 5 0 R >>",
                                        "q 200 0 0 200 0 0 cm " + QByteArray(c.Drawn) + " Do Q", {image}));
        ASSERT_EQ(read.Answer, TPmxPdfAnswer::Done);
        QPDF pdf;
        Open(pdf, read.Bytes);
        Handle page = pdf.getAllPages().front();
        EXPECT_EQ(page.getKey("/Resources").getKey("/XObject").getKeys(), std::set<std::string>{c.Read});
        EXPECT_EQ(pdf.numWarnings(), 0U);
        EXPECT_EQ(Pixel(read.Bytes, 200, 200), c.Shown ? qRgb(255, 0, 0) : qRgba(0, 0, 0, 0));
    }
    // an inline image's dictionary made an image object's
    const TRead read = Read(OnePage("", "q 200 0 0 200 0 0 cm BI /W 1 /H 1 /CS /RGB /BPC 8 /Vsk#234x 1 ID " +
                                            QByteArray("\xff\0\0", 3) + " EI Q", {}));
    ASSERT_EQ(read.Answer, TPmxPdfAnswer::Done);
    QPDF pdf;
    Open(pdf, read.Bytes);
    Handle page = pdf.getAllPages().front();
    Handle made = page.getKey("/Resources").getKey("/XObject").getKey("/VskIn1");
    ASSERT_TRUE(made.isStream());
    EXPECT_TRUE(made.getDict().hasKey("/Vsk#4x"));
    EXPECT_EQ(pdf.numWarnings(), 0U);
    EXPECT_EQ(Pixel(read.Bytes, 200, 200), qRgb(255, 0, 0));
    // a name that is an object of its own
    const TRead named = Read(OnePage("/Vsk 5 0 R", "", {"/V#234x"}));
    ASSERT_EQ(named.Answer, TPmxPdfAnswer::Done);
    QPDF namedPdf;
    Open(namedPdf, named.Bytes);
    Handle namedPage = namedPdf.getAllPages().front();
    EXPECT_EQ(namedPage.getKey("/Resources").getKey("/Vsk").getName(), "/V#4x");
    EXPECT_EQ(namedPdf.numWarnings(), 0U);
}

// Each page's content one stream: an array's streams decoded as far as qpdf
// decodes them (nothing of a filter it does not know) and joined by a line
// break; an array that names anything but streams stays.
TEST(PdfRead, EachPagesContentIsOneStream) {
    // a comment that does not compress, so that the data break off after the fill
    QByteArray filler = "%";
    quint32 next = 1;
    for (int i = 0; i < 4000; ++i) filler += char('A' + (next = next * 1103515245 + 12345) % 26);
    QByteArray broken = Deflated("0 1 0 rg 0 0 10 10 re f\n" + filler);
    broken = broken.left(broken.size() / 2) + QByteArray(40, '\x5a');
    const QByteArray source = PdfOfObjects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 200 200] >>",
        "<< /Type /Page /Parent 2 0 R /Contents [6 0 R 7 0 R 8 0 R 6 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /Contents [6 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /Contents [6 0 R 9 0 R] >>",
        Stream("/Filter /FlateDecode", Deflated("1 0 0 rg 0 0 20 20 re f")),
        Stream("/Filter /FlateDecode", broken),
        Stream("/Filter /VskUnbekanntDecode", "0 0 1 rg 0 0 30 30 re f"),
        "(keine Daten)",
    });
    const TRead read = Read(source);
    ASSERT_EQ(read.Answer, TPmxPdfAnswer::Done);
    QPDF pdf;
    Open(pdf, read.Bytes);
    std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    ASSERT_EQ(pages.size(), 3U);
    Handle joined = pages[0].getKey("/Contents");
    ASSERT_TRUE(joined.isStream());
    EXPECT_TRUE(joined.getDict().getKey("/Filter").isNameAndEquals("/FlateDecode"));
    const QByteArray data = Data(joined);
    EXPECT_TRUE(data.startsWith("1 0 0 rg 0 0 20 20 re f\n0 1 0 rg 0 0 10 10 re f\n")) << data.left(80).toStdString();
    EXPECT_TRUE(data.endsWith("\n\n1 0 0 rg 0 0 20 20 re f")) << data.right(80).toStdString();
    // one stream is that stream
    EXPECT_EQ(Data(pages[1].getKey("/Contents")), "1 0 0 rg 0 0 20 20 re f");
    EXPECT_TRUE(pages[2].getKey("/Contents").isArray());
}

// The inline images of a page's content and of the forms it draws become
// image objects in the resources of their content, drawn as before; where
// the content's own resources do not give its colour space's name, or where
// content is neither a page's nor a form's, the image stays.
TEST(PdfRead, InlineImagesBecomeImageObjects) {
    const QByteArray red = QByteArray::fromHex("ff0000ff0000ff0000ff0000");
    const QByteArray image = "BI /W 2 /H 2 /CS /RGB /BPC 8 ID " + red + "\nEI";
    const QByteArray named = "BI /W 2 /H 2 /CS /Rot /BPC 8 ID " + QByteArray(4, '\0') + "\nEI";
    const QByteArray hex = "BI /W 2 /H 2 /CS /RGB /BPC 8 /F /AHx ID " + red.toHex() + ">\nEI";
    const QByteArray at = "q 40 0 0 40 20 20 cm ";
    const QByteArray form = "/Type /XObject /Subtype /Form /BBox [0 0 200 200] ";
    const QByteArray indexed = "/ColorSpace << /Rot [/Indexed /DeviceRGB 0 <ff0000>] >>";
    const struct {
        const char *Name;
        QByteArray Source;
        int Left; // inline images left in the PDF as read
    } cases[] = {
        {"Seite", OnePage("", at + image + " Q", {}), 0},
        {"Seite mit einem Filter", OnePage("", at + hex + " Q", {}), 0},
        {"Farbraum aus den Ressourcen der Seite",
         OnePage(indexed, at + named + " Q", {}), 0},
        {"Form mit eigenen Ressourcen", OnePage("/XObject << /Fm 5 0 R >>", "/Fm Do",
                                                {Stream(form + "/Resources << >>", at + image + " Q")}),
         0},
        {"Form ohne eigene Ressourcen",
         OnePage("/XObject << /Fm 5 0 R >>", "/Fm Do", {Stream(form, at + image + " Q")}), 0},
        {"Form in einer Form",
         OnePage("/XObject << /Fm 5 0 R >>", "/Fm Do",
                 {Stream(form + "/Resources << /XObject << /In 6 0 R >> >>", "/In Do"), Stream(form, at + image + " Q")}),
         0},
        {"Form mit dem Farbraum der Seite",
         OnePage(indexed + " /XObject << /Fm 5 0 R >>", "/Fm Do", {Stream(form, at + named + " Q")}), 1},
        {"Name, den der Inhalt schon nennt",
         OnePage("/XObject << /VskIn2 5 0 R >>", at + image + " Q /VskIn1 Do q 1 0 0 1 100 0 cm /VskIn2 Do Q",
                 {Stream(form, "0 0 1 rg 0 0 20 20 re f")}),
         0},
        {"Kachelmuster",
         OnePage("/Pattern << /P0 5 0 R >>", "/Pattern cs /P0 scn 0 0 200 200 re f",
                 {Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1 /Matrix [40 0 0 "
                         "40 0 0] /Resources << >>",
                         image)}),
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRead read = Read(c.Source);
        ASSERT_EQ(read.Answer, TPmxPdfAnswer::Done);
        EXPECT_EQ(CountDifferentPixels(Render(read.Bytes), Render(c.Source), {0, 0, 0}), 0);
        QPDF pdf;
        Open(pdf, read.Bytes);
        int left = 0, objects = 0;
        for (QPDFObjectHandle object : pdf.getAllObjects()) {
            if (!object.isStream()) continue;
            Handle dictionary = object.getDict();
            if (dictionary.getKey("/Subtype").isNameAndEquals("/Image")) {
                ++objects;
                // written out as an image object's keys and names are
                for (const char *key : {"/Width", "/Height", "/BitsPerComponent", "/ColorSpace"})
                    EXPECT_TRUE(dictionary.hasKey(key)) << key;
                EXPECT_FALSE(dictionary.getKey("/ColorSpace").isNameAndEquals("/RGB"));
                EXPECT_FALSE(dictionary.getKey("/Filter").isNameAndEquals("/AHx"));
            } else if (Data(object).contains("ID ")) {
                ++left;
            }
        }
        EXPECT_EQ(left, c.Left);
        EXPECT_EQ(objects, 1 - c.Left);
    }
}

// An inverted grey image of 8 × 8 pixels: what Poppler reads for data it
// does not get is black.
const QByteArray kInverted = "/Width 8 /Height 8 /ColorSpace /DeviceGray /BitsPerComponent 8 /Decode [1 0] ";

QByteArray Grey() {
    QByteArray grey;
    for (int i = 0; i < 64; ++i) grey += char(40 + i * 3);
    return grey;
}

// Content and image data that Poppler (the screen) decodes otherwise than
// qpdf (the copy) or a printer would go into the PDF as read as Poppler
// decodes them: the screen draws them as it drew them, and qpdf decodes
// every stream cleanly to that.
TEST(PdfRead, StreamsReadersWouldDecodeApartGoInAsPopplerDecodesThem) {
    const QByteArray blue = "0 0 1 rg 20 20 160 160 re f";
    const QByteArray form = "/Type /XObject /Subtype /Form /BBox [0 0 200 200] ";
    const QByteArray lzwHalf = pdf_bytes::Lzw(Grey()).left(pdf_bytes::Lzw(Grey()).size() / 2);
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /Fm 5 0 R "
                            ">> >> /Contents 4 0 R >>";
    const auto contentPdf = [&](const QByteArray &aContent, const QByteArray &aForm) {
        return PdfOfObjects(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page, aContent, aForm});
    };
    const QByteArray formOfBlue = Stream(form, blue);
    const struct {
        const char *Name;
        QByteArray Source;
    } cases[] = {
        {"Seiteninhalt in CCITTFax",
         contentPdf(Stream(pdf_bytes::CcittParameters(blue.size()), pdf_bytes::CcittRows(blue)), formOfBlue)},
        {"Forminhalt in DCT",
         contentPdf(Stream("", "/Fm Do"), Stream(form + "/Filter /DCTDecode", "\xff\xd8 kein JPEG"))},
        {"Seiteninhalt, dessen Daten abbrechen",
         contentPdf(Stream("/Filter /FlateDecode", pdf_bytes::FlateFromBeforeItsStart(blue)), formOfBlue)},
        {"Teil eines Inhalts aus mehreren Strömen, dessen Daten abbrechen",
         PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [4 0 R 5 0 R] >>",
                       Stream("", "q"),
                       Stream("/Filter /FlateDecode", pdf_bytes::FlateFromBeforeItsStart(blue + " Q"))})},
        {"Form, deren Filter unter /F steht",
         contentPdf(Stream("", "/Fm Do"), Stream(form + "/F /FlateDecode", Deflated(blue)))},
        {"Muster, dessen Daten abbrechen",
         OnePage("/Pattern << /P0 5 0 R >>", "/Pattern cs /P0 scn 0 0 200 200 re f",
                 {Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 100 100] /XStep 100 /YStep 100 "
                         "/Resources << >> /Filter /FlateDecode",
                         pdf_bytes::FlateFromBeforeItsStart("0 0 1 rg 10 10 50 50 re f"))})},
        {"Gruppe einer weichen Maske ohne /Subtype, deren Daten abbrechen",
         OnePage("/ExtGState << /G0 << /SMask << /S /Luminosity /G 5 0 R >> >> >>", "/G0 gs " + blue,
                 {Stream("/Group << /S /Transparency /CS /DeviceGray >> /BBox [0 0 200 200] /Filter /FlateDecode",
                         pdf_bytes::FlateFromBeforeItsStart("1 g 0 0 200 100 re f"))})},
        {"LZW-Bild, dessen Daten abbrechen", pdf_bytes::ImagePage(kInverted + "/Filter /LZWDecode", lzwHalf)},
        {"ungefiltertes Bild mit zu wenig Daten", pdf_bytes::ImagePage(kInverted, Grey().left(20))},
        {"Bild, dessen Filter unter /F steht", pdf_bytes::ImagePage(kInverted + "/F /FlateDecode", Deflated(Grey()))},
        {"Bild, dessen Parameter unter /DP stehen",
         pdf_bytes::ImagePage(kInverted + "/Filter /LZWDecode /DP << /EarlyChange 0 >>", pdf_bytes::Lzw(Grey()))},
        // an int to Poppler: a predictor of so many columns it does not take, the data as they are
        {"Bild, dessen Spaltenzahl die größte ganze Zahl ist",
         pdf_bytes::ImagePage(kInverted + "/Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 2147483647 >>",
                              Deflated(Grey()))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRead read = Read(c.Source);
        ASSERT_EQ(read.Answer, TPmxPdfAnswer::Done);
        EXPECT_EQ(CountDifferentPixels(Render(read.Bytes), Render(c.Source), {}), 0);
        QPDF pdf;
        Open(pdf, read.Bytes);
        for (QPDFObjectHandle object : pdf.getAllObjects()) {
            if (!object.isStream()) continue;
            Pl_Discard discard;
            bool filtered = false;
            EXPECT_TRUE(object.pipeStreamData(&discard, &filtered, 0, qpdf_dl_specialized, false, false));
            EXPECT_TRUE(filtered);
            for (const char *key : {"/F", "/DP"}) EXPECT_FALSE(object.getDict().hasKey(key)) << key;
        }
        EXPECT_EQ(pdf.numWarnings(), 0U);
    }
}

// Data every reader decodes alike stay as they are: lossless data that give
// every row, and JPEG and CCITT data (those that give every row) under their
// one filter, the filters before it decoded.
TEST(PdfRead, DataEveryReaderDecodesAlikeStayAsTheyAre) {
    QImage photo(8, 8, QImage::Format_Grayscale8);
    photo.fill(90);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", 75);
    const QByteArray grey = "/Width 8 /Height 8 /ColorSpace /DeviceGray /BitsPerComponent 8 ";
    const QByteArray ccitt = pdf_bytes::CcittRows(QByteArray::fromHex("ff81bda5a5bd81ff"));
    // the grey image's rows, each behind PNG's tag of no prediction
    QByteArray rows;
    for (int row = 0; row < 8; ++row) rows += '\0' + Grey().mid(row * 8, 8);
    const struct {
        const char *Name;
        QByteArray Source, Data;
        const char *Gone = nullptr;
    } cases[] = {
        {"JPEG", pdf_bytes::ImagePage(grey + "/Filter /DCTDecode", jpeg), jpeg},
        {"JPEG hinter ASCIIHex", pdf_bytes::ImagePage(grey + "/Filter [/AHx /DCTDecode]", jpeg.toHex() + ">"), jpeg,
         "/AHx"},
        {"CCITT", pdf_bytes::ImagePage("/Width 8 /Height 8 /ImageMask true " + pdf_bytes::CcittParameters(8), ccitt),
         ccitt},
        {"Flate", pdf_bytes::ImagePage(grey + "/Filter /FlateDecode", Deflated(Grey())), Deflated(Grey())},
        {"Flate mit PNG-Prädiktor",
         pdf_bytes::ImagePage(grey + "/Filter /FlateDecode /DecodeParms << /Predictor 15 /Columns 8 >>",
                              Deflated(rows)),
         Deflated(rows)},
        {"Flate-Inhalt", pdf_bytes::OnePage("", "0 0 1 rg 20 20 160 160 re f", {}),
         Deflated("0 0 1 rg 20 20 160 160 re f")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRead read = Read(c.Source);
        ASSERT_EQ(read.Answer, TPmxPdfAnswer::Done);
        EXPECT_EQ(CountDifferentPixels(Render(read.Bytes), Render(c.Source), {}), 0);
        EXPECT_TRUE(read.Bytes.contains(c.Data));
        if (c.Gone) { EXPECT_FALSE(read.Bytes.contains(c.Gone)); }
    }
}

// A PDF encrypted so that the empty password opens it is written without
// encryption; one that needs a password is locked; bytes qpdf cannot read are
// no PDF; a file larger than its bound is refused. The same bytes give the
// same file, its streams as they were (raw data raw, compressed data as
// compressed), its object streams kept.
TEST(PdfRead, WhatQpdfCannotOpenOrWriteWithinTheBoundIsAnswered) {
    const QByteArray raw = QByteArray(300, char(0x7f));
    const QByteArray deflated = Deflated(pdf_bytes::ProbeContent("Strom"));
    const QByteArray plain = PdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << " + pdf_bytes::ProbeFont() +
             " /XObject << /Im 5 0 R >> >> /Contents 4 0 R >>",
         Stream("/Filter /FlateDecode", deflated),
         Stream("/Type /XObject /Subtype /Image /Width 10 /Height 10 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                raw)});
    // written by qpdf: encrypted, and with object streams
    const auto written = [&](const char *aUserPassword, bool aObjectStreams) {
        QPDF pdf;
        Open(pdf, plain);
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        if (aUserPassword)
            writer.setR6EncryptionParameters(aUserPassword, "eigentuemer", true, true, true, true, true, true,
                                             qpdf_r3p_full, true);
        if (aObjectStreams) writer.setObjectStreamMode(qpdf_o_generate);
        writer.write();
        const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(bytes->getBuffer()), qsizetype(bytes->getSize()));
    };
    const TRead read = Read(plain);
    ASSERT_EQ(read.Answer, TPmxPdfAnswer::Done);
    EXPECT_EQ(Read(plain).Bytes, read.Bytes);
    EXPECT_TRUE(read.Bytes.contains(raw));
    EXPECT_TRUE(read.Bytes.contains(deflated));

    const TRead opened = Read(written("", false));
    ASSERT_EQ(opened.Answer, TPmxPdfAnswer::Done);
    EXPECT_FALSE(opened.Bytes.contains("/Encrypt"));
    EXPECT_TRUE(Text(opened.Bytes).contains(QStringLiteral("Probe Strom")));
    EXPECT_EQ(Read(written("kennwort", false)).Answer, TPmxPdfAnswer::Locked);
    EXPECT_TRUE(Read(written(nullptr, true)).Bytes.contains("/ObjStm"));

    EXPECT_EQ(Read("%PDF-1.4\nkein PDF").Answer, TPmxPdfAnswer::NotPdf);
    const TRead large = Read(plain, 1000);
    EXPECT_EQ(large.Answer, TPmxPdfAnswer::Refused);
    EXPECT_EQ(large.Refusal, QStringLiteral("das PDF würde beim Einlesen größer als 1 MB"));
}

// A page whose resources name 200 fonts and 200 forms its content does not
// use, and the fonts and XObjects in aFonts and aXObjects and anything in
// aMore, which it may: content object 4 (aContent), objects 5 on (aObjects).
QByteArray PageNaming(const QByteArray &aFonts, const QByteArray &aXObjects, const QByteArray &aMore,
                      const QByteArray &aContent, const QList<QByteArray> &aObjects) {
    QByteArray unused;
    const int first = 5 + int(aObjects.size());
    for (int i = 0; i < 200; ++i) unused += "/U" + QByteArray::number(i) + " " + QByteArray::number(first) + " 0 R ";
    QList<QByteArray> objects = aObjects;
    objects << Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 1 rg 0 0 10 10 re f");
    return OnePage("/Font << " + unused + aFonts + " >> /XObject << " + unused + aXObjects + " >> " + aMore, aContent,
                   objects);
}

// What each page reaches: what its content draws, as far as the names it
// holds lead, each object once however often named (a form drawing itself
// included), however the drawing comes to a name (a form or glyph without
// resources of its own takes the page's, a soft mask draws its group), and
// the bytes its content streams decode to (its own, its forms', a tiling
// pattern's cell, a Type 3 glyph); never what the resources name and no
// content uses. All pages together count each object once.
TEST(PdfRead, EachPageReachesWhatItsContentUses) {
    const QByteArray probe = pdf_bytes::ProbeContent("Formen");
    const qint64 formBytes = QByteArray("0 10 8 8 re f").size();
    const QByteArray self = "/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /XObject << /A 5 0 R >> >>";
    QByteArray glyph = "1000 0 0 0 1000 1000 d1\n";
    for (int i = 0; i < 3; ++i) glyph += "0 0 1000 1000 re f\n";
    const QByteArray type3Content = "BT /T3 8 Tf 0 100 Td (aa) Tj ET" + pdf_bytes::ProbeContent("Schrift");
    const QByteArray tilingContent = "/Pattern cs /P0 scn 0 0 200 180 re f" + pdf_bytes::ProbeContent("Muster");
    const QByteArray rectangle = "0 0 1 rg 0 0 10 10 re f", drawing = "BT /F1 9 Tf (x) Tj ET /Im Do",
                     shown = "BT /T3 9 Tf (a) Tj ET", glyphDrawing = "1 0 0 0 1 1 d1 /Im Do",
                     masked = "/GS gs 0 0 9 9 re f";
    const QByteArray image =
        Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8", "abcd");
    const struct {
        const char *what;
        QByteArray pdf;
        QList<TPmxPdfReach> pages;
        TPmxPdfReach all;
    } cases[] = {
        // the first page names one form of 201, the second the other 200
        {"a page of many forms that reaches one", pdf_bytes::FormsPdf(1, 200),
         {{2, probe.size() + 7 + formBytes}, {201, 0}},
         {203, 0}},
        {"a form named twice that draws itself", OnePage("/XObject << /A 5 0 R /B 5 0 R >>", "/A Do /B Do", {Stream(self, "/A Do")}),
         {{2, 11 + 5}},
         {2, 11 + 5}},
        {"the cell of a tiling pattern", pdf_bytes::FineTilingPdf(10),
         {{2, tilingContent.size() + QByteArray("0.7 g 0 0 5.000 5.000 re f").size()}},
         {2, tilingContent.size() + QByteArray("0.7 g 0 0 5.000 5.000 re f").size()}},
        {"the glyphs of a Type 3 font", pdf_bytes::HeavyType3Pdf(3, 2),
         {{3, type3Content.size() + glyph.size()}},
         {3, type3Content.size() + glyph.size()}},
        // a megabyte of content in a few kilobytes
        {"content that decodes to much more than it holds", pdf_bytes::LargeContentPdf(1 << 20),
         {{1, QByteArray("0 0 1 rg 0 0 200 200 re f " + pdf_bytes::ProbeContent("Inhalt")).size() + (1 << 20)}},
         {1, QByteArray("0 0 1 rg 0 0 200 200 re f " + pdf_bytes::ProbeContent("Inhalt")).size() + (1 << 20)}},
        {"resources of 400 names no content uses", PageNaming("", "", "", rectangle, {}),
         {{1, rectangle.size()}},
         {1, rectangle.size()}},
        {"a form without resources drawing the page's font and image",
         PageNaming("/F1 6 0 R", "/Fm 5 0 R /Im 7 0 R", "", "/Fm Do",
                    {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]", drawing),
                     "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", image}),
         {{4, 6 + drawing.size()}},
         {4, 6 + drawing.size()}},
        {"a Type 3 glyph drawing the page's image",
         PageNaming("/T3 5 0 R", "/Im 7 0 R", "", shown,
                    {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] /CharProcs << /g 6 "
                     "0 R >> /Encoding << /Differences [97 /g] >> /FirstChar 97 /LastChar 97 /Widths [1] >>",
                     Stream("", glyphDrawing), image}),
         {{4, shown.size() + glyphDrawing.size()}},
         {4, shown.size() + glyphDrawing.size()}},
        {"a soft mask drawing its group, which draws the page's image",
         PageNaming("", "/Im 7 0 R", "/ExtGState << /GS 5 0 R >>", masked,
                    {"<< /Type /ExtGState /SMask << /S /Luminosity /G 6 0 R >> >>",
                     Stream("/Type /XObject /Subtype /Form /BBox [0 0 9 9] /Group << /S /Transparency >>", "/Im Do"),
                     image}),
         {{4, masked.size() + 6}},
         {4, masked.size() + 6}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const TRead read = Read(c.pdf);
        ASSERT_EQ(read.Answer, TPmxPdfAnswer::Done);
        ASSERT_EQ(read.Reach.Pages.size(), c.pages.size());
        for (qsizetype i = 0; i < c.pages.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(read.Reach.Pages[i].Objects, c.pages[i].Objects);
            // (a figure of 0 is not compared)
            if (c.pages[i].ContentBytes > 0) { EXPECT_EQ(read.Reach.Pages[i].ContentBytes, c.pages[i].ContentBytes); }
        }
        EXPECT_EQ(read.Reach.All.Objects, c.all.Objects);
        if (c.all.ContentBytes > 0) { EXPECT_EQ(read.Reach.All.ContentBytes, c.all.ContentBytes); }
    }
    EXPECT_LT(pdf_bytes::LargeContentPdf(1 << 20).size(), 10'000);
}

// A survey counts what checking a PDF works through, reading no more than
// its structure and, of the content its pages draw, no more than its most:
// the pages, the objects the PDF holds, the content each page draws (a form
// that every page draws counted for each), the bytes of the images whose
// pixels may be drawn; content decoding to more than the most counts as that
// most. What the check refuses of the tree, of bytes that are no PDF, is
// refused alike.
TEST(PdfRead, ASurveyCountsWhatTheCheckWorksThrough) {
    const QByteArray form = "0 0 1 rg 0 0 50 50 re f";
    // three pages sharing content 5, which draws form 6
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /F 6 0 R "
                            ">> >> /Contents 5 0 R >>";
    const QByteArray shared = PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                                            "<< /Type /Pages /Kids [3 0 R 4 0 R 7 0 R] /Count 3 >>", page, page,
                                            Stream("", "/F Do"),
                                            Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]", form), page});
    const QByteArray pages = pdf_bytes::ManyPagesPdf(30, 8);
    qint64 pagesContent = QByteArray("q 200 0 0 180 0 0 cm /Im0 Do Q ").size();
    for (int page = 1; page <= 30; ++page)
        pagesContent += pdf_bytes::ProbeContent("Seite " + QByteArray::number(page)).size();
    const QByteArray four = QByteArray("4 0 R ").repeated(700), three = QByteArray("3 0 R ").repeated(700);
    const struct {
        const char *What;
        QByteArray Pdf;
        qint64 MaxImagePixels, MostContentBytes;
        TPmxPdfAnswer Answer;
        TPmxPdfWorkload Workload;
        QString Refusal = {};
    } cases[] = {
        // its image of 8 × 8 grey pixels, a byte each
        {"30 pages", pages, -1, 1 << 30, TPmxPdfAnswer::Done, {30, 64, pagesContent, 64}},
        {"its image beyond the pixels that may be drawn", pages, 63, 1 << 30, TPmxPdfAnswer::Done,
         {30, 64, pagesContent, 0}},
        {"a form all pages draw", shared, -1, 1 << 30, TPmxPdfAnswer::Done, {3, 7, 3 * (5 + form.size()), 0}},
        {"a megabyte of content in a few kilobytes", pdf_bytes::LargeContentPdf(1 << 20), -1, 64 << 10,
         TPmxPdfAnswer::Done, {1, 4, 64 << 10, 0}},
        {"a page tree without end",
         PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [" + four + "] /Count 1 >>",
                       "<< /Type /Pages /Kids [] /Count 0 >>", "<< /Type /Pages /Kids [" + three + "] /Count 1 >>"}),
         -1, 1 << 30, TPmxPdfAnswer::Refused, {}, QStringLiteral("der Seitenbaum des PDF ist fehlerhaft")},
        {"no PDF", "%PDF-1.4\nkein PDF", -1, 1 << 30, TPmxPdfAnswer::NotPdf, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        TPmxPdfWorkload counted;
        QString refusal;
        EXPECT_EQ(SurveyPdf(c.Pdf, c.MaxImagePixels, c.MostContentBytes, counted, refusal), c.Answer);
        EXPECT_EQ(refusal, c.Refusal);
        EXPECT_EQ(counted.Pages, c.Workload.Pages);
        EXPECT_EQ(counted.Objects, c.Workload.Objects);
        EXPECT_EQ(counted.ContentBytes, c.Workload.ContentBytes);
        EXPECT_EQ(counted.ImageBytes, c.Workload.ImageBytes);
        // the check reads as many pages
        if (c.Answer == TPmxPdfAnswer::Done) { EXPECT_EQ(Read(c.Pdf).Reach.Pages.size(), c.Workload.Pages); }
    }
}

// What pages share is walked once for all of them, and counted for each page
// that uses it: 50 pages sharing one resource dictionary of 40 fonts.
TEST(PdfRead, WhatPagesShareIsWalkedOnce) {
    const struct {
        int Used;      // fonts each page uses
        qint64 Objects; // each page reaches: its content, the resource dictionary, its fonts' dictionary, the fonts
    } cases[] = {{1, 4}, {40, 43}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Used);
        const TRead read = Read(pdf_bytes::SharedFontsPdf(50, 40, c.Used));
        ASSERT_EQ(read.Answer, TPmxPdfAnswer::Done);
        ASSERT_EQ(read.Reach.Pages.size(), 50);
        for (const TPmxPdfReach &page : read.Reach.Pages) EXPECT_EQ(page.Objects, c.Objects);
        EXPECT_EQ(read.Reach.All.Objects, 50 + 2 + 40);
        // the 50 contents and the 40 fonts
        EXPECT_EQ(read.Reach.Walked, 50 + 40);
    }
}

// Poppler's walk that counts a page's images, given only the names its
// drawing uses of the page's resources (the others left out), counts the
// same: an image drawn by a Type 3 glyph shown by a form without resources
// of its own, and by a pattern that fills text.
TEST(PdfRead, TheImageWalkCountsAlikeWithTheNamesUsedAlone) {
    const std::unique_ptr<Poppler::Document> setUp = OpenPdfForDrawing(pdf_bytes::SmallSquarePdf());
    const QByteArray image = Stream(
        "/Type /XObject /Subtype /Image /Width 100 /Height 100 /ColorSpace /DeviceGray /BitsPerComponent 8",
        QByteArray(10000, char(0x80)));
    const QByteArray type3 =
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] /CharProcs << /g 7 0 R >> "
        "/Encoding << /Differences [97 /g] >> /FirstChar 97 /LastChar 97 /Widths [1] >>";
    const QByteArray pattern = "/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 "
                               "/Resources << /XObject << /Im 7 0 R >> >>";
    const struct {
        const char *What;
        QByteArray Pdf;
    } cases[] = {
        {"Type 3", PageNaming("/T3 6 0 R", "/Fm 5 0 R /Im 8 0 R", "", "/Fm Do",
                              {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]", "BT /T3 9 Tf (a) Tj ET"),
                               type3, Stream("", "1 0 0 0 1 1 d1 q 100 0 0 100 0 0 cm /Im Do Q"),
                               image})},
        {"Muster", PageNaming("/F1 5 0 R", "", "/Pattern << /P0 6 0 R >>",
                              "/Pattern cs /P0 scn BT /F1 40 Tf 10 10 Td (Preis) Tj ET",
                              {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                               Stream(pattern, "q 10 0 0 10 0 0 cm /Im Do Q"), image})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        const TRead read = Read(c.Pdf);
        ASSERT_EQ(read.Answer, TPmxPdfAnswer::Done);
        ASSERT_EQ(read.Reach.Names.size(), 1);
        ASSERT_TRUE(read.Reach.Names[0]);
        EXPECT_LT(read.Reach.Names[0]->size(), 10U);
        const QString all = PdfDrawRefusal(read.Bytes, 5000);
        EXPECT_FALSE(all.isEmpty());
        EXPECT_EQ(PdfDrawRefusal(read.Bytes, 5000, read.Reach.Names), all);
    }
}

} // namespace
