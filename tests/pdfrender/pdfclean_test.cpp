#include "pdfrender/pdfclean.h"
#include "pdfrender/pdfdraw.h"
#include "pdfrender/pdfshown.h"
#include "support/pdfbytes.h"
#include "support/rendercheck.h"

#include <poppler-qt6.h>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

using pdf_bytes::AttachmentBytes;
using pdf_bytes::Deflated;
using pdf_bytes::OnePage;
using pdf_bytes::OptionalContentPdf;
using pdf_bytes::PdfOfObjects;
using pdf_bytes::ReachingPdf;
using pdf_bytes::Stream;

void Open(QPDF &aPdf, const QByteArray &aBytes) {
    aPdf.setSuppressWarnings(true);
    aPdf.processMemoryFile("Quelle", aBytes.constData(), size_t(aBytes.size()));
}

QByteArray Bytes(const std::shared_ptr<Buffer> &aBuffer) {
    return QByteArray(reinterpret_cast<const char *>(aBuffer->getBuffer()), qsizetype(aBuffer->getSize()));
}

// The pages of aSource copied as printing copies them: each page's form,
// cleaned by one cleaner (or not), copied through one object map into a new
// PDF whose page of the same size draws it. Written with every stream's data
// readable.
QByteArray Copied(const QByteArray &aSource, const QList<int> &aPages, bool aClean = true) {
    // Poppler's global parameters live as long as a document of its own
    const std::unique_ptr<Poppler::Document> poppler = OpenPdfForDrawing(aSource);
    const TPdfShown shown(aSource);
    QPDF source;
    Open(source, aSource);
    QPDFPageDocumentHelper document(source);
    document.pushInheritedAttributesToPage();
    const std::vector<QPDFPageObjectHelper> pages = document.getAllPages();
    QPDF output;
    output.emptyPDF();
    TPdfFormCleaner cleaner(source, [&](QPDFObjGen aObject) { return shown.Visible(aObject.getObj(), aObject.getGen()); });
    for (int index : aPages) {
        const TPdfShownBox box = *shown.Box(index);
        const QPDFObjectHandle::Rectangle rectangle(box.Left, box.Bottom, box.Right, box.Top);
        QPDFPageObjectHelper page = pages[size_t(index)];
        QPDFObjectHandle form = page.getFormXObjectForPage(false);
        form.getDict().replaceKey("/BBox", QPDFObjectHandle::newArray(rectangle));
        if (aClean) cleaner.Clean(form);
        QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
        xobjects.replaceKey("/P", output.copyForeignObject(form));
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/XObject", xobjects);
        QPDFObjectHandle copy = QPDFObjectHandle::newDictionary();
        copy.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        copy.replaceKey("/MediaBox", QPDFObjectHandle::newArray(rectangle));
        copy.replaceKey("/Resources", resources);
        copy.replaceKey("/Contents", QPDFObjectHandle::newStream(&output, "q /P Do Q\n"));
        QPDFPageDocumentHelper(output).addPage(QPDFPageObjectHelper(output.makeIndirectObject(copy)), false);
    }
    QPDFWriter writer(output);
    writer.setOutputMemory();
    writer.setCompressStreams(false);
    writer.setDecodeLevel(qpdf_dl_generalized);
    writer.setObjectStreamMode(qpdf_o_disable);
    writer.write();
    return Bytes(writer.getBufferSharedPointer());
}

QImage Render(const QByteArray &aPdf, int aPage = 0) {
    const std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(aPdf);
    if (!document) return QImage();
    return RenderPdfPart(*document, aPage, QSize(400, 400), QRect(0, 0, 400, 400));
}

QString Text(const QByteArray &aPdf, int aPage = 0) {
    const std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(aPdf);
    const std::unique_ptr<Poppler::Page> page = document ? document->page(aPage) : nullptr;
    return page ? page->text(QRectF()) : QString();
}

// Whether the page of the copy draws as the page of the source, pixel by pixel.
::testing::AssertionResult DrawsAlike(const QByteArray &aCopy, int aCopyPage, const QByteArray &aSource,
                                      int aSourcePage) {
    const QImage copy = Render(aCopy, aCopyPage), source = Render(aSource, aSourcePage);
    if (copy.isNull() || source.isNull()) return ::testing::AssertionFailure() << "nicht gezeichnet";
    const qint64 different = CountDifferentPixels(copy, source, {0, 0, 0});
    if (different == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << different << " Pixel anders";
}

qsizetype Count(const QByteArray &aBytes, const QByteArray &aPattern) {
    return QString::fromLatin1(aBytes).count(QRegularExpression(QString::fromLatin1(aPattern)));
}

// ---- only what the page draws travels

struct TReachingCase {
    const char *Name;
    QByteArray Resources, Font, Form;
};

TEST(PdfClean, NothingThatReachesTheDocumentAroundThePageTravelsAndThePageDrawsTheSame) {
    const TReachingCase cases[] = {
        {"Ressourcenart, die den Katalog nennt", "/Katalog 1 0 R", "", ""},
        {"Schrift nennt den Anhang und ein Skript", "", "/Anhang 10 0 R /Datei 7 0 R /Skript 11 0 R", ""},
        {"Form nennt ihre Seite und eine Aktion", "", "", "/Parent 3 0 R /Seite 3 0 R /Aktion 8 0 R /AA << /O 8 0 R >>"},
        {"Ressourcen aus Teilen des Dokuments", "/ExtGState 1 0 R /Shading << /S0 1 0 R /S1 3 0 R >> /Properties << /P0 14 0 R /P1 8 0 R >> /ColorSpace << /C0 [/Indexed /DeviceRGB 0 7 0 R] /C1 10 0 R >> /Pattern << /M0 13 0 R >>",
         "", ""},
        {"Formressourcen sind der Katalog", "", "", "/Resources << /Font 1 0 R /XObject << /Y 3 0 R /Z 7 0 R >> >>"},
        {"Schriftbeschreibung nennt Anhang und Seite", "",
         "/FontDescriptor << /Type /FontDescriptor /FontName /Helvetica /Flags 32 /FontBBox [0 0 1000 1000] "
         "/ItalicAngle 0 /Ascent 700 /Descent -200 /CapHeight 700 /StemV 80 /Style << /Panose 7 0 R >> /FD << /X 3 0 R >> "
         "/CharSet 1 0 R >> /Encoding << /Differences [32 /space] /Anhang 10 0 R >> /ToUnicode 7 0 R",
         ""},
    };
    for (const TReachingCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray source = ReachingPdf(c.Resources, c.Font, c.Form);
        const QByteArray copy = Copied(source, {0});
        for (const char *part : {"/OpenAction", "/JavaScript", "/JS", "/AcroForm", "/EmbeddedFile", "/Filespec",
                                 "/Annot", "/Widget", "/Names", "/AA", "app.alert", "this.print", "anhang.txt"})
            EXPECT_FALSE(copy.contains(part)) << part;
        EXPECT_FALSE(copy.contains(AttachmentBytes()));
        EXPECT_EQ(Count(copy, "/Type\\s*/Catalog"), 1); // the copy's own
        EXPECT_EQ(Count(copy, "/Type\\s*/Page\\b"), 1);
        EXPECT_EQ(Count(copy, "/Type\\s*/Pages\\b"), 1);
        EXPECT_TRUE(DrawsAlike(copy, 0, source, 0));
        EXPECT_TRUE(Text(copy).contains(QStringLiteral("Preis")));
        // copied as it is, the page brings the document along
        const QByteArray uncleaned = Copied(source, {0}, false);
        EXPECT_TRUE(uncleaned.contains("/JavaScript") || uncleaned.contains(AttachmentBytes()) ||
                    uncleaned.contains("/Parent"));
    }
}

TEST(PdfClean, AStreamWithExternalDataIsNotKept) {
    const QByteArray source = OnePage(
        "/XObject << /Im 5 0 R /Fm 6 0 R >>", "q 100 0 0 100 0 0 cm /Im Do Q /Fm Do",
        {Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 "
                "/F (extern.bin)",
                "\x80"),
         Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /FFilter /FlateDecode", "0 0 10 10 re f")});
    const QByteArray copy = Copied(source, {0});
    EXPECT_FALSE(copy.contains("extern.bin"));
    EXPECT_FALSE(copy.contains("/FFilter"));
    EXPECT_FALSE(copy.contains("/Subtype /Image"));
}

// ---- as the screen shows it

struct TShownCase {
    const char *Name;
    QByteArray Configuration, Properties, Resources, Content;
    QList<QByteArray> More;
    const char *Hidden = "Versteckt"; // text of hidden content, or nothing
    const char *Shown = "Sichtbar";   // text of shown content, or nothing
};

QByteArray HiddenPart(const QByteArray &aTag) {
    return "/OC /" + aTag + " BDC 1 0 0 rg 20 20 70 70 re f BT /F1 12 Tf 20 150 Td (Versteckt) Tj ET EMC\n";
}
QByteArray ShownPart(const QByteArray &aTag) {
    return "/OC /" + aTag + " BDC 0 0 1 rg 110 110 70 70 re f BT /F1 12 Tf 110 60 Td (Sichtbar) Tj ET EMC\n";
}

TEST(PdfClean, TheCopyShowsTheOptionalContentTheScreenShowsAndNoTextOfTheRest) {
    const QByteArray aOff = "/OFF [6 0 R]";
    const QByteArray red2x2("\xff\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00", 12);
    const QByteArray hiddenForm = "1 0 0 rg 20 20 70 70 re f BT /F1 12 Tf 20 150 Td (Versteckt) Tj ET";
    const QByteArray fontResources = "/Resources << /Font << /F1 5 0 R >> >>";
    const TShownCase cases[] = {
        {"Ebene aus", aOff, "", "", HiddenPart("A") + ShownPart("B"), {}},
        {"Grundzustand aus, eine an", "/BaseState /OFF /ON [7 0 R]", "", "", HiddenPart("A") + ShownPart("B"), {}},
        {"Mitgliedschaft: alle an, eine an", aOff, "/M 9 0 R /N 10 0 R", "", HiddenPart("M") + ShownPart("N"),
         {"<< /Type /OCMD /OCGs [6 0 R 7 0 R] /P /AllOn >>", "<< /Type /OCMD /OCGs [6 0 R 7 0 R] /P /AnyOn >>"}},
        {"Mitgliedschaft: alle aus, eine aus", aOff, "/M 9 0 R /N 10 0 R", "", HiddenPart("M") + ShownPart("N"),
         {"<< /Type /OCMD /OCGs [6 0 R 7 0 R] /P /AllOff >>", "<< /Type /OCMD /OCGs [6 0 R 7 0 R] /P /AnyOff >>"}},
        {"Mitgliedschaft ohne eigenes Objekt", aOff,
         "/M << /Type /OCMD /OCGs [6 0 R 8 0 R] /P /AllOn >> /N << /Type /OCMD /OCGs 7 0 R >>", "",
         HiddenPart("M") + ShownPart("N"), {}},
        {"Sichtbarkeitsausdruck", aOff,
         "/M 9 0 R /N << /Type /OCMD /VE [/And 7 0 R [/Not 6 0 R]] /OCGs [6 0 R] /P /AllOn >>", "",
         HiddenPart("M") + ShownPart("N"), {"<< /Type /OCMD /VE [/Or 6 0 R [/Not 7 0 R]] >>"}},
        {"Sichtbarkeitsausdruck ohne eigenes Objekt", aOff, "/M << /Type /OCMD /VE [/Or 6 0 R [/Not [/Or 7 0 R]]] >>",
         "", HiddenPart("M") + ShownPart("B"), {}},
        {"XObjects mit OC", aOff, "", "/XObject << /Fh 9 0 R /Fs 10 0 R /Ih 11 0 R >>",
         "q /Fh Do Q q /Fs Do Q q 60 0 0 60 120 20 cm /Ih Do Q",
         {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /OC 6 0 R " + fontResources, hiddenForm),
          Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /OC 7 0 R " + fontResources,
                 "0 0 1 rg 110 110 70 70 re f BT /F1 12 Tf 110 60 Td (Sichtbar) Tj ET"),
          Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 /OC "
                 "<< /Type /OCMD /OCGs [6 0 R] >>",
                 red2x2)}},
        {"verborgene Form aus zwei Ressourcen", aOff, "", "/XObject << /Fh 9 0 R /Fs 10 0 R >>",
         "q /Fh Do Q q /Fs Do Q",
         {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /OC 6 0 R " + fontResources, hiddenForm),
          Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> /XObject << "
                 "/Fh 9 0 R >> >>",
                 "/Fh Do 0 0 1 rg 110 110 70 70 re f BT /F1 12 Tf 110 60 Td (Sichtbar) Tj ET")}},
        {"verborgener Abschnitt verschiebt und beschneidet", aOff, "", "",
         "BT /F1 12 Tf 20 100 Td /OC /A BDC (Versteckt) Tj 0 30 Td EMC (Sichtbar) Tj ET\n"
         "q /OC /A BDC 1 0 0 1 40 0 cm 0 0 100 60 re W n 1 0 0 rg 0 0 200 200 re f EMC 0 0 1 rg 0 0 200 200 re f Q\n", {}},
        {"Farbe und Linie aus verborgenem Abschnitt", aOff, "", "",
         "/OC /A BDC 1 0 0 rg 0 1 0 RG 6 w 20 20 70 70 re B EMC 110 110 70 70 re B BT /F1 12 Tf 110 60 Td (Sichtbar) "
         "Tj ET",
         {}},
        {"verborgener Text vor sichtbarem in anderer Darstellung", aOff, "", "",
         "BT /F1 14 Tf 20 100 Td 1 Tr /OC /A BDC (Versteckt) Tj EMC (Sichtbar) Tj ET q 0 0 1 rg 0 0 10 10 re f Q", {}},
        {"verborgener Text in einer Beschneidung", aOff, "", "",
         "q BT /F1 20 Tf 7 Tr 5 150 Td /OC /A BDC (Versteckt) Tj EMC ET 1 0 0 rg 0 100 200 100 re f Q q BT /F1 20 Tf "
         "7 Tr 5 50 Td /OC /A BDC (Versteckt) Tj EMC (Sichtbar) Tj ET 0 0 1 rg 0 0 200 100 re f Q",
         {}},
        {"verborgene Zeilen", aOff, "", "",
         "BT /F1 12 Tf 14 TL 20 100 Td /OC /A BDC [(Versteckt) -500 (Versteckt)] TJ (Versteckt) ' EMC (Sichtbar) Tj "
         "ET", {}},
        {"verborgener Wort- und Zeichenabstand", aOff, "", "",
         "BT /F1 12 Tf 14 TL 20 150 Td /OC /A BDC 5 1 (Versteckt) \" EMC (Sichtbar und mehr) Tj 0 -20 Td /OC /A BDC "
         "3 0 (Versteckt) \" EMC 0 -20 Td (Sichtbar hier) Tj ET", {}},
        {"verschachtelt", aOff, "", "",
         "/OC /B BDC 0 0 1 rg 110 110 70 70 re f /OC /A BDC 1 0 0 rg 20 20 70 70 re f EMC BT /F1 12 Tf 110 60 Td "
         "(Sichtbar) Tj ET EMC /OC /A BDC /Span << /ActualText (x) >> BDC /OC /B BDC BT /F1 12 Tf 20 150 Td "
         "(Versteckt) Tj ET EMC EMC 0 1 0 rg 0 0 10 10 re f EMC 0 0 0 rg 190 190 10 10 re f", {}},
        {"Form mit eigenen Eigenschaften", aOff, "", "/XObject << /Fm 9 0 R >>",
         "/Fm Do BT /F1 12 Tf 110 60 Td (Sichtbar) Tj ET",
         {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> /Properties "
                 "<< /L 6 0 R >> >>",
                 "/OC /L BDC " + hiddenForm + " EMC 0 0 1 rg 110 110 70 70 re f")}},
        {"Form findet die Eigenschaften der Seite", aOff, "", "/XObject << /Fm 9 0 R >>",
         "/Fm Do BT /F1 12 Tf 110 60 Td (Sichtbar) Tj ET",
         {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] " + fontResources,
                 "/OC /A BDC " + hiddenForm + " EMC 0 0 1 rg 110 110 70 70 re f")}},
        {"Kachelmuster", aOff, "", "/Pattern << /P0 9 0 R >>",
         "/Pattern cs /P0 scn 0 0 200 200 re f BT /F1 12 Tf 110 60 Td (Sichtbar) Tj ET",
         {Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 40 40] /XStep 40 /YStep 40 /Resources << "
                 "/Properties << /A 6 0 R >> >>",
                 "/OC /A BDC 1 0 0 rg 0 0 20 20 re f EMC 0 0 1 rg 20 20 20 20 re f")},
         nullptr},
        {"Type-3-Schrift", aOff, "", "/XObject << /Fm 9 0 R >>", "/Fm Do BT /F1 12 Tf 110 60 Td (Sichtbar) Tj ET",
         {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Font << /F3 10 0 R >> >>",
                 "BT /F3 30 Tf 20 20 Td (aaaa) Tj ET"),
          "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << "
          "/g 11 0 R >> /Encoding << /Type /Encoding /Differences [97 /g] >> /FirstChar 97 /LastChar 97 /Widths "
          "[1000] /Resources << /Properties << /A 6 0 R >> >> >>",
          Stream("", "1000 0 0 0 1000 1000 d1 /OC /A BDC 0 0 500 500 re f EMC 500 500 500 500 re f")},
         nullptr},
        {"weiche Maske", aOff, "", "/ExtGState << /Gs 9 0 R >>",
         "q /Gs gs 0 0 1 rg 0 0 200 200 re f Q BT /F1 12 Tf 110 60 Td (Sichtbar) Tj ET",
         {"<< /Type /ExtGState /SMask << /Type /Mask /S /Luminosity /G 10 0 R >> >>",
          Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /CS /DeviceGray >> "
                 "/Resources << /Properties << /A 6 0 R >> >>",
                 "/OC /A BDC 1 g 0 0 200 100 re f EMC 1 g 0 100 100 100 re f")},
         nullptr},
        {"Bild im Inhalt", aOff, "", "",
         "/OC /A BDC q 60 0 0 60 20 20 cm BI /W 2 /H 2 /CS /RGB /BPC 8 ID " + red2x2 + "\nEI Q EMC\n" +
             ShownPart("B"),
         {},
         nullptr},
        {"offener Abschnitt und überzähliges EMC", aOff, "", "",
         "EMC " + ShownPart("B") + "/OC /A BDC 1 0 0 rg 20 20 70 70 re f BT /F1 12 Tf 20 150 Td (Versteckt) Tj ET", {}},
    };
    for (const TShownCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray source = OptionalContentPdf(c.Configuration, c.Properties, c.Resources, c.Content, c.More);
        const QByteArray copy = Copied(source, {0});
        EXPECT_TRUE(DrawsAlike(copy, 0, source, 0));
        const QString text = Text(copy);
        if (c.Hidden) EXPECT_FALSE(text.contains(QLatin1String(c.Hidden))) << text.toStdString();
        if (c.Shown) EXPECT_TRUE(text.contains(QLatin1String(c.Shown))) << text.toStdString();
        EXPECT_FALSE(copy.contains("/OCProperties"));
        // copied as it is, the page shows what the screen hides
        const QByteArray uncleaned = Copied(source, {0}, false);
        EXPECT_TRUE(!DrawsAlike(uncleaned, 0, source, 0) || (c.Hidden && Text(uncleaned).contains(QLatin1String(c.Hidden))));
    }
}

// The decoded data of the stream.
QByteArray Data(QPDFObjectHandle aStream) { return Bytes(aStream.getStreamData(qpdf_dl_all)); }

TEST(PdfClean, ContentStreamsWithoutHiddenContentKeepTheirBytes) {
    const QByteArray content = "/OC /B BDC 0 0 1 rg 0 0 50 50 re f EMC /Fm Do % eine Bemerkung\n";
    const QByteArray formContent = "/OC /B BDC 0 1 0 rg 50 50 50 50 re f EMC";
    const struct {
        const char *Name;
        QByteArray Configuration;
    } cases[] = {{"Ebenen ohne verborgene", "/OFF [6 0 R]"}, {"B verborgen, aber keine Konfiguration", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray bytes = OptionalContentPdf(c.Configuration, "", "/XObject << /Fm 9 0 R >>", content,
                                              {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Filter "
                                                      "/FlateDecode /Resources << /Properties << /B 7 0 R >> >>",
                                                      Deflated(formContent))});
        if (c.Configuration.isEmpty()) bytes.replace("/OCProperties", "/Ebenen").replace("/D <<  >>", "");
        const TPdfShown shown(bytes);
        QPDF source;
        Open(source, bytes);
        QPDFPageObjectHelper page = QPDFPageDocumentHelper(source).getAllPages().front();
        QPDFObjectHandle form = page.getFormXObjectForPage(false);
        QPDFObjectHandle nested = source.getObjectByID(9, 0);
        const QByteArray raw = Bytes(nested.getRawStreamData());
        CleanPageForm(source, form, [&](QPDFObjGen aObject) {
            return c.Configuration.isEmpty() ? false : shown.Visible(aObject.getObj(), aObject.getGen());
        });
        EXPECT_EQ(Data(form), content);
        EXPECT_EQ(Bytes(nested.getRawStreamData()), raw);
        EXPECT_TRUE(nested.getDict().getKey("/Filter").isNameAndEquals("/FlateDecode"));
        EXPECT_EQ(Data(nested), formContent);
    }
}

TEST(PdfClean, PagesOfOneSourceShareWhatTheyShareAndShowWhatTheScreenShows) {
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /Fm 6 0 R >> "
                            "/Font << /F1 5 0 R >> >> /Contents %1 0 R >>";
    const QByteArray bytes = PdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [8 0 R] /D << /OFF [8 0 R] >> >> >>",
         "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", QByteArray(page).replace("%1", "9"),
         QByteArray(page).replace("%1", "10"), "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Properties << /A 8 0 R >> /Font << "
                "/F1 5 0 R >> >>",
                "/OC /A BDC 1 0 0 rg 0 0 100 100 re f BT /F1 12 Tf 20 150 Td (Versteckt) Tj ET EMC 0 0 1 rg 100 100 "
                "50 50 re f"),
         "<< /Producer (Test) >>", "<< /Type /OCG /Name (A) >>",
         Stream("", "/Fm Do BT /F1 12 Tf 20 20 Td (Seite eins) Tj ET"),
         Stream("", "q 0.5 0 0 0.5 0 0 cm /Fm Do Q BT /F1 12 Tf 20 20 Td (Seite zwei) Tj ET")});
    const QByteArray copy = Copied(bytes, {0, 1});
    EXPECT_TRUE(DrawsAlike(copy, 0, bytes, 0));
    EXPECT_TRUE(DrawsAlike(copy, 1, bytes, 1));
    EXPECT_FALSE(Text(copy, 0).contains(QStringLiteral("Versteckt")));
    EXPECT_FALSE(Text(copy, 1).contains(QStringLiteral("Versteckt")));
    // the shared form and font once, beside the two pages' forms
    EXPECT_EQ(Count(copy, "/Subtype\\s*/Form"), 3);
    EXPECT_EQ(Count(copy, "/BaseFont\\s*/Helvetica"), 1);
}

TEST(PdfClean, AContentStreamThatMustBeFilteredButCannotBeReadRaises) {
    const QByteArray form = Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Filter /Unbekannt",
                                   "/OC /A BDC 0 0 10 10 re f EMC");
    for (const bool configured : {true, false}) {
        SCOPED_TRACE(configured);
        QByteArray bytes = OptionalContentPdf("/OFF [6 0 R]", "", "/XObject << /Fm 9 0 R >>", "/Fm Do", {form});
        if (!configured) bytes.replace("/OCProperties", "/Ebenen");
        const TPdfShown shown(bytes);
        QPDF source;
        Open(source, bytes);
        QPDFObjectHandle page = QPDFPageDocumentHelper(source).getAllPages().front().getFormXObjectForPage(false);
        const auto clean = [&] {
            CleanPageForm(source, page, [&](QPDFObjGen aObject) { return shown.Visible(aObject.getObj(), aObject.getGen()); });
        };
        if (configured)
            EXPECT_ANY_THROW(clean());
        else
            EXPECT_NO_THROW(clean());
    }
}

} // namespace
