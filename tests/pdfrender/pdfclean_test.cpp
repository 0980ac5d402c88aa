#include "pdfrender/pdfclean.h"
#include "pdfrender/pdfcompose.h"
#include "pdfrender/pdfdraw.h"
#include "pdfrender/pdfshown.h"
#include "pdfcopycheck.h"
#include "support/pdfbytes.h"
#include "support/memoryfile.h"
#include "support/rendercheck.h"

#include <poppler-qt6.h>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

#include <functional>

#include <sys/mman.h>
#include <unistd.h>

namespace {

using pdf_bytes::AttachmentBytes;
using pdf_bytes::CcittParameters;
using pdf_bytes::CcittRows;
using pdf_bytes::FlateFromBeforeItsStart;
using pdf_bytes::Deflated;
using pdf_bytes::InheritedFontPdf;
using pdf_bytes::OnePage;
using pdf_bytes::OptionalContentPdf;
using pdf_bytes::PdfOfObjects;
using pdf_bytes::ReachingPdf;
using pdf_bytes::SharedUncopiedFormPdf;
using pdf_bytes::Stream;

void Open(QPDF &aPdf, const QByteArray &aBytes) {
    aPdf.setSuppressWarnings(true);
    aPdf.processMemoryFile("Quelle", aBytes.constData(), size_t(aBytes.size()));
}

QByteArray Bytes(const std::shared_ptr<Buffer> &aBuffer) {
    return QByteArray(reinterpret_cast<const char *>(aBuffer->getBuffer()), qsizetype(aBuffer->getSize()));
}

// The PDF written with every stream's data readable and no object streams.
QByteArray Written(QPDF &aPdf) {
    QPDFWriter writer(aPdf);
    writer.setOutputMemory();
    writer.setCompressStreams(false);
    writer.setDecodeLevel(qpdf_dl_generalized);
    writer.setObjectStreamMode(qpdf_o_disable);
    writer.write();
    return Bytes(writer.getBufferSharedPointer());
}

// The pages of aSource copied as printing copies them: each page's form,
// cleaned by one cleaner (or not), copied through one object map into a new
// PDF whose page of the same size draws it (Written).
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
    TPdfFormCleaner cleaner(
        source, [&](QPDFObjGen aObject) { return shown.Visible(aObject.getObj(), aObject.getGen()); },
        [&](QPDFObjGen aObject, const std::string &aDictionary) { return shown.Font(aObject, aDictionary); });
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
    return Written(output);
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

// The page of the case copied draws as the screen draws it, its text shown
// and not its hidden text, and no layers go with it; copied as it is, it
// shows what the screen hides.
void ExpectShownAsTheScreenShowsIt(const TShownCase &c) {
    SCOPED_TRACE(c.Name);
    const QByteArray source = OptionalContentPdf(c.Configuration, c.Properties, c.Resources, c.Content, c.More);
    const QByteArray copy = Copied(source, {0});
    EXPECT_TRUE(DrawsAlike(copy, 0, source, 0));
    const QString text = Text(copy);
    if (c.Hidden) { EXPECT_FALSE(text.contains(QLatin1String(c.Hidden))) << text.toStdString(); }
    if (c.Shown) { EXPECT_TRUE(text.contains(QLatin1String(c.Shown))) << text.toStdString(); }
    EXPECT_FALSE(copy.contains("/OCProperties"));
    const QByteArray uncleaned = Copied(source, {0}, false);
    EXPECT_TRUE(!DrawsAlike(uncleaned, 0, source, 0) || (c.Hidden && Text(uncleaned).contains(QLatin1String(c.Hidden))));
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
        // without a font Poppler neither moves the line nor sets the spacing
        {"verborgene Zeilen ohne Schrift", aOff, "", "",
         "/OC /A BDC 1 0 0 rg 20 20 70 70 re f EMC 0 g BT 14 TL 20 150 Td /OC /A BDC 5 1 (Versteckt) \" (Versteckt) ' "
         "EMC /F1 12 Tf (Sichtbar und mehr) Tj ET", {}},
        {"verborgene Zeile einer Form in der Schrift der Seite", aOff, "", "/XObject << /Fm 9 0 R >>",
         "/F1 12 Tf /Fm Do",
         {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]",
                 "BT 14 TL 20 150 Td /OC /A BDC (Versteckt) ' EMC (Sichtbar) Tj ET")}},
        {"verborgene Zeile in der Schrift eines Grafikzustands", aOff, "", "/ExtGState << /Gs 9 0 R >>",
         "/Gs gs BT 14 TL 20 150 Td /OC /A BDC (Versteckt) ' EMC (Sichtbar) Tj ET",
         {"<< /Type /ExtGState /Font [5 0 R 12] >>"}},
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
    for (const TShownCase &c : cases) ExpectShownAsTheScreenShowsIt(c);
}

// The decoded data of the stream.
QByteArray Data(QPDFObjectHandle aStream) { return Bytes(aStream.getStreamData(qpdf_dl_all)); }

// Content, hidden or not, goes into the copy as Poppler runs it; the
// source's objects stay as they are.
TEST(PdfClean, TheCopyHoldsContentAsPopplerRunsItAndTheSourceStays) {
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
        EXPECT_EQ(Data(form), "/OC /B BDC\n0 0 1 rg\n0 0 50 50 re\nf\nEMC\n/Fm Do\n");
        EXPECT_EQ(Data(form.getDict().getKey("/Resources").getKey("/XObject").getKey("/Fm")),
                  "/OC /B BDC\n0 1 0 rg\n50 50 50 50 re\nf\nEMC\n");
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

// ---- content read as the screen reads it, wherever it is drawn

QByteArray Readable(const QByteArray &aPdf) {
    QPDF pdf;
    Open(pdf, aPdf);
    return Written(pdf);
}

// The pages of aSource as the worker copies them (ExtractPdfPages, out of the
// PDF as its check read it), readable, with why each one was not.
QByteArray Extracted(const QByteArray &aSource, const QList<qint32> &aPages, QList<TPmxPdfPageRefusal> &aRefusals,
                     bool aReadable = true) {
    const std::unique_ptr<Poppler::Document> poppler = OpenPdfForDrawing(aSource);
    const int file = memfd_create("kopie", MFD_CLOEXEC);
    qint64 objects = 0;
    const QString failure = ExtractPdfPages(AsRead(aSource), aPages, file, aRefusals, objects);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    const std::optional<QByteArray> bytes = MemoryFileContent(file);
    EXPECT_TRUE(bytes);
    close(file);
    return aReadable ? Readable(bytes.value_or(QByteArray())) : bytes.value_or(QByteArray());
}

QByteArray InlineImage(const QByteArray &aDictionary, const QByteArray &aData) {
    return "BI " + aDictionary + " ID " + aData + "\nEI";
}

// A gray JPEG of 8 × 8 pixels, as cameras and scanners write them.
QByteArray SmallJpeg() {
    QImage image(8, 8, QImage::Format_Grayscale8);
    image.fill(90);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 75);
    return bytes;
}

QByteArray Ascii85(const QByteArray &aData) {
    QByteArray out;
    for (qsizetype i = 0; i < aData.size(); i += 4) {
        quint32 value = 0;
        const qsizetype count = std::min<qsizetype>(4, aData.size() - i);
        for (qsizetype j = 0; j < 4; ++j) value = value << 8 | (j < count ? quint8(aData[i + j]) : 0);
        char group[5];
        for (int j = 4; j >= 0; --j) {
            group[j] = char('!' + value % 85);
            value /= 85;
        }
        out.append(group, count + 1);
    }
    return out + "~>";
}

// An unfiltered red image of 2 × 2 pixels.
const QByteArray kRed2x2("\xff\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00", 12);

// LZW data of "-----A---B" (the example of the PDF reference): 10 gray pixels.
const QByteArray kLzw("\x80\x0b\x60\x50\x22\x0c\x0c\x85\x01", 9);

// Inline images that every reader ends at the first EI after their data go
// into the copy as they are: unfiltered of exactly their size, or of a
// filter whose data end where their own structure says.
TEST(PdfClean, InlineImagesEveryReaderEndsAlikeAreCopiedAsTheyAre) {
    const QByteArray gray = QByteArray(16, char(0x40));
    const QByteArray deflated = Deflated(QByteArray(64, char(0x30)));
    const QByteArray jpeg = SmallJpeg();
    ASSERT_FALSE(deflated.contains("EI"));
    ASSERT_FALSE(jpeg.contains("EI"));
    const QByteArray shown = ShownPart("B");
    const QByteArray place = "q 60 0 0 60 20 20 cm ";
    const TShownCase cases[] = {
        {"Befehl im Wörterbuch eines verborgenen Bildes", "/OFF [6 0 R]", "", "",
         "/OC /A BDC BI EMC /W 1 /H 1 /BPC 8 /CS /G ID x EI 1 0 0 rg 20 20 70 70 re f BT /F1 12 Tf 20 150 Td "
         "(Versteckt) Tj ET EMC\n" + shown,
         {}},
        {"ID ohne BI um einen verborgenen Abschnitt", "/OFF [6 0 R]", "", "",
         "ID x /OC /A BDC EI 1 0 0 rg 20 20 70 70 re f BT /F1 12 Tf 20 150 Td (Versteckt) Tj ET EMC\n" + shown, {}},
        {"gewöhnliche Bilder in einem Inhalt mit verborgenem Abschnitt", "/OFF [6 0 R]", "", "",
         HiddenPart("A") + place + InlineImage("/W 2 /H 2 /CS /RGB /BPC 8", kRed2x2) + " Q " +
             "q 40 0 0 40 100 20 cm " + InlineImage("/W 4 /H 4 /CS /G /BPC 8 /F /AHx", gray.toHex() + ">") + " Q " +
             "q 40 0 0 40 150 20 cm " + InlineImage("/W 8 /H 8 /CS /G /BPC 8 /F /Fl", deflated) + " Q " +
             "q 40 0 0 40 100 60 cm " + InlineImage("/W 4 /H 4 /CS /G /BPC 8 /F /A85", Ascii85(gray)) + " Q " +
             "q 40 0 0 40 150 60 cm " + InlineImage("/W 8 /H 8 /CS /G /BPC 8 /F /DCT", jpeg) + " Q\n" + shown,
         {}},
    };
    for (const TShownCase &c : cases) ExpectShownAsTheScreenShowsIt(c);
    // the images' bytes go as they are
    const QByteArray copy = Copied(OptionalContentPdf("/OFF [6 0 R]", "", "", cases[2].Content), {0});
    for (const QByteArray &data : {kRed2x2, deflated, jpeg}) EXPECT_TRUE(copy.contains(data));
}

// How far a page copied by the worker may draw from its source: mapped onto
// the unit square and back, its edges may be smoothed a little otherwise.
constexpr TRenderTolerance kUnitSquare{48, 1, 0};

// Whether a PDF, every stream's data readable, holds an inline image.
bool HoldsInlineImage(const QByteArray &aReadable) {
    return QRegularExpression(QStringLiteral("(^|\\s)BI\\s")).match(QString::fromLatin1(aReadable)).hasMatch();
}

// Content a reader may read otherwise than the screen is refused in any
// document: an inline image a reader could end elsewhere than at the first
// EI after its data (its data hold EI, its filter's data have no end of
// their own, its data are longer than its size or its size is not known),
// tokens Poppler's lexer reads otherwise than qpdf's. Through the worker,
// the check has made the inline images of a page image objects, as qpdf
// ends them: the page is copied as the screen shows it, no inline image in
// it; the tokens stay, and the page is refused.
TEST(PdfClean, ContentAReaderMayReadOtherwiseIsRefused) {
    const QByteArray leak = "EI EMC 1 0 0 rg 0 0 1 1 re f BT /F1 1 Tf 0 0 Td (LEAK) Tj ET ";
    const struct {
        const char *Name;
        QByteArray Content;
        bool Image; // the check makes it an image object (qpdf finds its EI)
    } cases[] = {
        {"sichtbares Bild, dessen Daten EI halten", InlineImage("/W 4 /H 1 /CS /G /BPC 8", "xEIx"), true},
        {"verborgenes Bild, dessen Daten EI und Inhalt halten",
         "/OC /A BDC q 60 0 0 60 20 20 cm " +
             InlineImage("/W " + QByteArray::number(leak.size()) + " /H 1 /BPC 8 /CS /G", leak) + " Q EMC",
         false},
        {"Bild in ASCIIHex ohne Ende vor EI", InlineImage("/W 2 /H 1 /CS /G /BPC 8 /F /AHx", "8080 EI"), true},
        {"Bild mit einem Filter ohne erkennbares Ende", InlineImage("/W 8 /H 8 /CS /G /BPC 1 /F /CCF", "ab"), true},
        {"Bild in LZW", InlineImage("/W 10 /H 1 /CS /G /BPC 8 /F /LZW", kLzw), true},
        {"Bild mit mehr Daten, als seine Größe angibt", InlineImage("/W 2 /H 1 /CS /G /BPC 8", "abc"), true},
        {"Bild ohne Farbraum", InlineImage("/W 2 /H 1 /BPC 8", "ab"), true},
        {"Wort, das Poppler als Zahl liest", "0 0 1 rg 1-2 0 0 100 100 re f", false},
        {"vertikaler Tabulator", "0 0 1 rg\v0 0 100 100 re f", false},
        {"vertikaler Tabulator nach einem Befehl, an dem Poppler anhielte", "/B BDC\v 0 0 1 rg 0 0 100 100 re f", false},
        {"Name mit unvollständigem #", "/OC /A#4 BDC 0 0 100 100 re f EMC", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray content = HiddenPart("A") + c.Content + "\n" + ShownPart("B");
        EXPECT_THROW(FilterPdfContent(content.toStdString(), [](const std::string &aName) { return aName == "/A"; }),
                     EPdfCopyDiffers);
        // with optional content and without
        for (const bool configured : {true, false}) {
            SCOPED_TRACE(configured);
            QByteArray source = OptionalContentPdf("/OFF [6 0 R]", "", "", content);
            if (!configured) source.replace("/OCProperties", "/Ebenen");
            QList<TPmxPdfPageRefusal> refusals;
            const QByteArray copy = Extracted(source, {0}, refusals);
            if (!c.Image) {
                EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::NotAsShown});
                continue;
            }
            EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::None});
            EXPECT_FALSE(HoldsInlineImage(copy));
            EXPECT_TRUE(DrawsAlike(copy, 0, source, 0, kUnitSquare));
            EXPECT_EQ(Text(copy), Text(AsRead(source)));
        }
    }
}

// Inline images the check leaves where they are (a tiling pattern's cell, a
// Type 3 glyph) go into a copy only where no reader can end them elsewhere.
TEST(PdfClean, InlineImagesTheCheckLeavesAreCopiedOnlyWhereNoReaderEndsThemElsewhere) {
    const QByteArray lzwWithEi = kLzw + "EI" + kLzw;
    const struct {
        const char *Name;
        QByteArray Image;
        TPmxPdfPageRefusal Why;
    } images[] = {
        {"ohne Filter, so lang wie seine Größe", InlineImage("/W 2 /H 2 /CS /RGB /BPC 8", kRed2x2),
         TPmxPdfPageRefusal::None},
        {"mit Flate", InlineImage("/W 8 /H 8 /CS /G /BPC 8 /F /Fl", Deflated(QByteArray(64, char(0x30)))),
         TPmxPdfPageRefusal::None},
        {"ohne Filter, Daten halten EI", InlineImage("/W 4 /H 1 /CS /G /BPC 8", "xEIx"),
         TPmxPdfPageRefusal::NotAsShown},
        {"LZW, Daten halten EI", InlineImage("/W 20 /H 1 /CS /G /BPC 8 /F /LZW", lzwWithEi),
         TPmxPdfPageRefusal::NotAsShown},
    };
    for (const auto &image : images) {
        const QByteArray drawn = "q 1 0 0 1 0 0 cm " + image.Image + " Q";
        const struct {
            const char *Where;
            QByteArray Source;
        } places[] = {
            {"Kachelmuster",
             OnePage("/Pattern << /P0 5 0 R >>", "/Pattern cs /P0 scn 0 0 200 200 re f",
                     {Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1 "
                             "/Matrix [40 0 0 40 0 0] /Resources << >>",
                             drawn)})},
            {"Type-3-Glyphe",
             OnePage("/Font << /T3 5 0 R >>", "BT /T3 100 Tf 20 20 Td (a) Tj ET",
                     {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] /CharProcs << "
                      "/g 6 0 R >> /Encoding << /Type /Encoding /Differences [97 /g] >> /FirstChar 97 /LastChar 97 "
                      "/Widths [1] /Resources << >> >>",
                      Stream("", "1 0 d0 " + drawn)})},
        };
        for (const auto &place : places) {
            SCOPED_TRACE(testing::Message() << image.Name << ", " << place.Where);
            QList<TPmxPdfPageRefusal> refusals;
            const QByteArray copy = Extracted(place.Source, {0}, refusals);
            EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{image.Why});
            if (image.Why != TPmxPdfPageRefusal::None) continue;
            EXPECT_TRUE(HoldsInlineImage(copy));
            EXPECT_TRUE(DrawsAlike(copy, 0, place.Source, 0, kUnitSquare));
        }
    }
}

// What Poppler stops at (too few operands, a Q with nothing to restore) ends
// what is drawn of the content; a copy that hides anything has nothing after.
TEST(PdfClean, ContentEndsWherePopplerStopsReadingIt) {
    const struct {
        const char *Name;
        QByteArray Content;
    } cases[] = {
        {"Q ohne q", ShownPart("B") + "Q " + HiddenPart("C") + "0 1 0 rg 0 0 30 30 re f"},
        {"BDC mit einem Operanden", ShownPart("B") + HiddenPart("A") + "/OC BDC 0 1 0 rg 0 0 30 30 re f EMC"},
        {"Do ohne Operanden im verborgenen Abschnitt", ShownPart("B") + "/OC /A BDC Do EMC 0 1 0 rg 0 0 30 30 re f"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // C is on here: only what follows the stop shows it
        const QByteArray source = OptionalContentPdf("/OFF [6 0 R]", "", "", c.Content);
        const QByteArray copy = Copied(source, {0});
        EXPECT_TRUE(DrawsAlike(copy, 0, source, 0));
        EXPECT_FALSE(Text(copy).contains(QStringLiteral("Versteckt")));
        EXPECT_TRUE(Text(copy).contains(QStringLiteral("Sichtbar")));
    }
}

// Around an ID, Poppler's parser holds and skips what its own steps say: the
// character after an ID is skipped only where the ID comes second of the two
// tokens it holds, and the token after an ID in an array is an item whatever
// it is. The copy reads the content so: what follows draws as on the screen.
TEST(PdfClean, ContentAroundAnIdIsReadAsPopplersParserReadsIt) {
    const QByteArray aOff = "/OFF [6 0 R]";
    const QByteArray square = "0 1 0 rg 0 0 30 30 re f";
    const TShownCase cases[] = {
        {"Q in einem Feld, nach ID", aOff, "", "", "[ID ] Q] pop\n" + HiddenPart("A") + ShownPart("B"), {}},
        {"ID am Anfang des Inhalts", aOff, "", "", "ID" + HiddenPart("A") + ShownPart("B"), {}},
        {"ID gleich nach einem ID", aOff, "", "", ShownPart("B") + "ID ID" + HiddenPart("A") + square, {}},
    };
    for (const TShownCase &c : cases) ExpectShownAsTheScreenShowsIt(c);
}

// Two pages of one PDF, each drawing form 6 (which has no /Properties of its
// own, and draws a red square in the section /L) under /L naming a shown
// layer on the page aShownPage and a hidden one on the other.
QByteArray SharedFormPdf(int aShownPage) {
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /Fm 6 0 R "
                            ">> /Font << /F1 5 0 R >> /Properties << /L %1 0 R >> >> /Contents %2 0 R >>";
    const auto pageOf = [&](int aIndex) {
        return QByteArray(page)
            .replace("%1", aIndex == aShownPage ? "9" : "8")
            .replace("%2", QByteArray::number(10 + aIndex));
    };
    return PdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [8 0 R 9 0 R] /D << /OFF [8 0 R] >> >> >>",
         "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", pageOf(0), pageOf(1),
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> >>",
                "/OC /L BDC 1 0 0 rg 20 20 70 70 re f BT /F1 12 Tf 20 150 Td (Schicht) Tj ET EMC 0 0 1 rg 110 110 70 "
                "70 re f"),
         "<< /Producer (Test) >>", "<< /Type /OCG /Name (A) >>", "<< /Type /OCG /Name (B) >>",
         Stream("", "/Fm Do"), Stream("", "/Fm Do")});
}

// A form without /Properties takes the names of its sections from where it is
// drawn: each page shows what the screen shows of it there, in either order.
TEST(PdfClean, AFormSharedByTwoPagesMeansOnEachWhatItMeansThere) {
    for (const int shownPage : {0, 1}) {
        const QByteArray source = SharedFormPdf(shownPage);
        for (const QList<int> &order : {QList<int>{0, 1}, QList<int>{1, 0}}) {
            SCOPED_TRACE(testing::Message() << "sichtbar auf " << shownPage << ", Reihenfolge " << order[0]);
            const QByteArray copy = Copied(source, order);
            for (int i = 0; i < 2; ++i) {
                EXPECT_TRUE(DrawsAlike(copy, i, source, order[i])) << i;
                EXPECT_EQ(Text(copy, i).contains(QStringLiteral("Schicht")), order[i] == shownPage) << i;
            }
        }
    }
}

// A form drawn by the page and through a second form with /Properties of its
// own means in each place what it means there; so does one the second form
// finds through the page's resources.
TEST(PdfClean, AFormDrawnInTwoPlacesOfOnePageMeansInEachWhatItMeansThere) {
    const QByteArray form = Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << >>",
                                   "/OC /L BDC 1 0 0 rg 10 10 40 40 re f EMC 0 0 1 rg 10 60 20 20 re f");
    for (const bool ownXObjects : {true, false}) {
        SCOPED_TRACE(ownXObjects);
        const QByteArray second =
            Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Properties << /L 7 0 R >> " +
                       (ownXObjects ? QByteArray("/XObject << /F 9 0 R >> ") : QByteArray()) + ">>",
                   "/F Do 0 1 0 rg 50 150 20 20 re f");
        const QByteArray source = OptionalContentPdf("/OFF [6 0 R]", "/L 6 0 R", "/XObject << /F 9 0 R /G 10 0 R >>",
                                                     "/F Do q 1 0 0 1 100 0 cm /G Do Q", {form, second});
        const QByteArray copy = Copied(source, {0});
        EXPECT_TRUE(DrawsAlike(copy, 0, source, 0));
        // the red square, hidden on the left, shown on the right
        const QImage drawn = Render(copy);
        EXPECT_NE(drawn.pixel(60, 360), qRgb(255, 0, 0));
        EXPECT_EQ(drawn.pixel(260, 360), qRgb(255, 0, 0));
    }
}

// A tiling pattern's cell whose section is named only in the page's
// /Properties: Poppler draws it in a state of its own, finding no such name
// (shown), or, drawing a few tiles or a small part much enlarged, with the
// page's resources (hidden). The screen shows either: the page is refused.
TEST(PdfClean, APatternCellThatTheScreenDrawsInTwoWaysIsRefused) {
    const QByteArray source = OptionalContentPdf(
        "/OFF [6 0 R]", "", "/Pattern << /P0 9 0 R >>", "/Pattern cs /P0 scn 0 0 200 200 re f",
        {Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 40 40] /XStep 40 /YStep 40 /Resources << >>",
                "/OC /A BDC 1 0 0 rg 0 0 20 20 re f EMC 0 0 1 rg 20 20 20 20 re f")});
    const std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(source);
    // the cell's lower left quarter, whole page and enlarged 40 times
    EXPECT_EQ(Render(source).pixel(10, 390), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(RenderPdfPart(*document, 0, QSize(16000, 16000), QRect(40, 15800, 100, 100)).pixel(50, 50)), 0);
    QList<TPmxPdfPageRefusal> refusals;
    Extracted(source, {0}, refusals);
    EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::NotAsShown});
}

// What the screen draws with is copied: a font a form finds in the page's
// resources, the resources a page inherits from the page tree's node above it
// though its /Parent names itself.
TEST(PdfClean, WhatContentTakesFromAroundItIsCopied) {
    const QByteArray selfParent = PdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 200 200] /Resources << /Font << /F1 4 0 R >> >> >>",
         "<< /Type /Page /Parent 3 0 R /Contents 5 0 R >>", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         Stream("", "BT /F1 24 Tf 20 100 Td (Eltern) Tj ET")});
    const struct {
        const char *Name;
        QByteArray Source;
        const char *Shown;
    } cases[] = {
        {"Form mit der Schrift der Seite", InheritedFontPdf(), "Geerbt"},
        {"Seite, deren /Parent sie selbst ist", selfParent, "Eltern"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QList<TPmxPdfPageRefusal> refusals;
        const QByteArray copy = Extracted(c.Source, {0}, refusals);
        EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::None});
        EXPECT_TRUE(Text(copy).contains(QLatin1String(c.Shown))) << Text(copy).toStdString();
        // mapped onto the unit square and back, its edges may be smoothed a little otherwise
        EXPECT_EQ(CountDifferentPixels(Render(copy), Render(c.Source), {48, 1, 0}), 0);
    }
}

// A page's content of several streams the check joins into one, as qpdf
// joins them: a string, an inline image or a comment that runs on from one
// stream into the next reads as the screen then reads it, in a document with
// optional content or without, and the copy shows what the screen shows.
TEST(PdfClean, ContentOfSeveralStreamsIsCopiedAsTheScreenShowsItJoined) {
    const struct {
        const char *Name;
        QByteArray First, Second;
    } cases[] = {
        {"Text über zwei Ströme", "BT /F1 12 Tf 20 100 Td (HELLO", "WORLD) Tj ET"},
        {"Bild über zwei Ströme",
         "q 60 0 0 60 20 20 cm BI /W 2 /H 2 /CS /RGB /BPC 8 ID " + kRed2x2.left(6), kRed2x2.mid(6) + "\nEI Q"},
        {"Bemerkung am Ende des ersten", "% bis ins Zweite", "0 1 0 rg 150 10 40 30 re f"},
    };
    for (const auto &c : cases) {
        for (const bool configured : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.Name << (configured ? ", mit Ebenen" : ", ohne Ebenen"));
            QByteArray source = OptionalContentPdf("/OFF [6 0 R]", "", "", HiddenPart("A") + c.First,
                                                   {Stream("", c.Second + "\n" + ShownPart("B"))})
                                    .replace("/Contents 4 0 R", "/Contents [4 0 R 9 0 R]");
            if (!configured) source.replace("/OCProperties", "/Ebenen");
            QList<TPmxPdfPageRefusal> refusals;
            const QByteArray copy = Extracted(source, {0}, refusals);
            EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::None});
            EXPECT_TRUE(DrawsAlike(copy, 0, source, 0, kUnitSquare));
            EXPECT_EQ(Text(copy), Text(AsRead(source)));
            EXPECT_TRUE(Text(copy).contains(QStringLiteral("Sichtbar")));
            EXPECT_EQ(Text(copy).contains(QStringLiteral("Versteckt")), !configured);
        }
    }
}

// Where a key stands twice in a dictionary the walk reads, the screen and
// the copy read it as qpdf does (the last of the two), below 32 entries and
// above (where Poppler reading the bytes themselves looks it up in the
// entries sorted, and may find the first), in either order: the copy shows
// what the screen shows, its hidden text ("SECRET") only where the screen
// shows it.
TEST(PdfClean, AKeyTwiceIsReadAsTheScreenReadsIt) {
    const QByteArray hidden = "6 0 R", visible = "7 0 R";
    const QByteArray secret = "1 0 0 rg 20 20 70 70 re f BT /F1 12 Tf 20 150 Td (SECRET) Tj ET";
    const QByteArray form = "/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> >> ";
    // the key twice, with entries between up to aEntries in the dictionary
    // (of aOthers entries besides)
    const auto twice = [](const QByteArray &aKey, const QByteArray &aFirst, const QByteArray &aLast, int aEntries,
                          int aOthers) {
        QByteArray pad;
        for (int i = aOthers + 2; i < aEntries; ++i) pad += " /Pad" + QByteArray::number(i) + " " + QByteArray::number(i);
        return " " + aKey + " " + aFirst + pad + " " + aKey + " " + aLast + " ";
    };
    struct TCase {
        const char *Name;
        bool ShowsText; // besides its red square
        std::function<QByteArray(const QByteArray &aFirst, const QByteArray &aLast, int aEntries)> Source;
    };
    const TCase cases[] = {
        {"/Properties der Seite", true,
         [&](const QByteArray &aFirst, const QByteArray &aLast, int aEntries) {
             return OptionalContentPdf("/OFF [6 0 R]", twice("/L", aFirst, aLast, aEntries, 3), "",
                                       "/OC /L BDC " + secret + " EMC\n" + ShownPart("B"));
         }},
        {"/XObject der Seite", true,
         [&](const QByteArray &aFirst, const QByteArray &aLast, int aEntries) {
             return OptionalContentPdf("/OFF [6 0 R]", "",
                                       "/XObject <<" +
                                           twice("/X", aFirst == hidden ? "9 0 R" : "10 0 R",
                                                 aLast == hidden ? "9 0 R" : "10 0 R", aEntries, 0) +
                                           ">>",
                                       "/X Do\n" + ShownPart("B"),
                                       {Stream(form + "/OC 6 0 R", secret), Stream(form + "/OC 7 0 R", secret)});
         }},
        {"/Resources der Seite", true,
         [&](const QByteArray &aFirst, const QByteArray &aLast, int aEntries) {
             const auto resources = [](const QByteArray &aGroup) {
                 return "<< /Font << /F1 5 0 R >> /Properties << /A 6 0 R /B 7 0 R /L " + aGroup + " >> >>";
             };
             // the page's own resources under another key
             return OptionalContentPdf("/OFF [6 0 R]", "", "", "/OC /L BDC " + secret + " EMC\n" + ShownPart("B"))
                 .replace("/Resources << /Font << /F1 5 0 R >> /Properties", "/Andere << /Font << /F1 5 0 R >> /Properties")
                 .replace("/Contents 4 0 R",
                          twice("/Resources", resources(aFirst), resources(aLast), aEntries, 6) + " /Contents 4 0 R");
         }},
        {"/OC einer Form", true,
         [&](const QByteArray &aFirst, const QByteArray &aLast, int aEntries) {
             return OptionalContentPdf("/OFF [6 0 R]", "", "/XObject << /X 9 0 R >>", "/X Do\n" + ShownPart("B"),
                                       {Stream(form + twice("/OC", aFirst, aLast, aEntries, 5), secret)});
         }},
        {"/OC eines Bildes", false,
         [&](const QByteArray &aFirst, const QByteArray &aLast, int aEntries) {
             return OptionalContentPdf(
                 "/OFF [6 0 R]", "", "/XObject << /Im 9 0 R >>", "q 60 0 0 60 20 20 cm /Im Do Q\n" + ShownPart("B"),
                 {Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8" +
                             twice("/OC", aFirst, aLast, aEntries, 7),
                         kRed2x2)});
         }},
    };
    for (const TCase &c : cases)
        for (const int entries : {8, 42})
            for (const bool hiddenFirst : {true, false}) {
                SCOPED_TRACE(testing::Message() << c.Name << ", " << entries << " Einträge, verborgene Ebene "
                                                << (hiddenFirst ? "zuerst" : "zuletzt"));
                const QByteArray source = hiddenFirst ? c.Source(hidden, visible, entries) : c.Source(visible, hidden, entries);
                QList<TPmxPdfPageRefusal> refusals;
                const QByteArray copy = Extracted(source, {0}, refusals);
                EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::None});
                EXPECT_TRUE(DrawsAlike(copy, 0, source, 0, kUnitSquare));
                // the screen reads the last of the two, as qpdf does (Poppler
                // reading the bytes themselves finds either where they are many)
                const bool shown = hiddenFirst;
                EXPECT_EQ(Render(AsRead(source)).pixel(100, 300) == qRgb(255, 0, 0), shown);
                EXPECT_EQ(Text(AsRead(source)).contains(QStringLiteral("SECRET")), shown && c.ShowsText);
                EXPECT_EQ(Text(copy), Text(AsRead(source)));
            }
}

// A page the page tree lists twice is two pages of the PDF as read: each is
// drawn on the screen and copied.
TEST(PdfClean, APageListedTwiceIsDrawnAndCopiedTwice) {
    const QByteArray source =
        pdf_bytes::PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 3 0 R] /Count 2 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << " +
                                     pdf_bytes::ProbeFont() + " >> /Contents 4 0 R >>",
                                 Stream("", pdf_bytes::ProbeContent("Zweimal"))});
    QList<TPmxPdfPageRefusal> refusals;
    const QByteArray copy = Extracted(source, {0, 1}, refusals);
    EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>(2, TPmxPdfPageRefusal::None));
    for (int page = 0; page < 2; ++page) {
        EXPECT_TRUE(DrawsAlike(copy, page, source, page, kUnitSquare)) << page;
        EXPECT_TRUE(Text(copy, page).contains(QStringLiteral("Probe Zweimal"))) << page;
    }
}

// A form two pages share that cannot be copied refuses both pages; nothing of
// it goes into the output, neither its keys nor its script.
TEST(PdfClean, AFailureLeavesNothingHalfCleaned) {
    QList<TPmxPdfPageRefusal> refusals;
    const QByteArray copy = Extracted(SharedUncopiedFormPdf(), {0, 1}, refusals);
    EXPECT_EQ(refusals, (QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::NotAsShown, TPmxPdfPageRefusal::NotAsShown}));
    for (const char *part : {"/AA", "/JavaScript", "app.alert", "/OC"}) EXPECT_FALSE(copy.contains(part)) << part;
    // a page after them that does not draw the form is copied
    const QByteArray mixed = Extracted(SharedUncopiedFormPdf(), {0, 1, 0}, refusals);
    EXPECT_EQ(refusals.size(), 3);
    EXPECT_FALSE(mixed.contains("app.alert"));
}

// The text rendering mode a form starts with is the one it is drawn with:
// invisible text (as OCR layers draw it) after a hidden section stays so.
TEST(PdfClean, AFormStartsWithTheTextRenderingModeItIsDrawnWith) {
    const QByteArray source = OptionalContentPdf(
        "/OFF [6 0 R]", "", "/XObject << /Fm 9 0 R >>", "3 Tr /Fm Do 0 Tr BT /F1 12 Tf 110 60 Td (Sichtbar) Tj ET",
        {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> >>",
                "BT /F1 20 Tf 20 100 Td /OC /A BDC (Versteckt) Tj EMC (Unsichtbar) Tj ET 0 0 1 rg 0 0 10 10 re f")});
    const QByteArray copy = Copied(source, {0});
    EXPECT_TRUE(DrawsAlike(copy, 0, source, 0));
    EXPECT_FALSE(Text(copy).contains(QStringLiteral("Versteckt")));
    EXPECT_TRUE(Text(copy).contains(QStringLiteral("Sichtbar")));
}

// Content whose data breaks off, the page's one stream or a form's, goes in
// as what the screen reads of it, data that decodes cleanly: no reader reads
// more or less; of a filter nobody knows, nothing.
TEST(PdfClean, ContentWhoseDataBreaksOffGoesInAsTheScreenReadsIt) {
    // a comment that does not compress, so that the data breaks off after the probe
    QByteArray filler = "%";
    quint32 next = 1;
    for (int i = 0; i < 4000; ++i) filler += char('A' + (next = next * 1103515245 + 12345) % 26);
    QByteArray broken = Deflated(pdf_bytes::ProbeContent("Anfang") + filler + "\n0 0 1 rg 0 0 200 200 re f");
    broken = broken.left(broken.size() / 2) + QByteArray(40, '\x5a');
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << " +
                            pdf_bytes::ProbeFont() + " /XObject << /Fm 5 0 R >> >> /Contents 4 0 R >>";
    const QByteArray form = "/Type /XObject /Subtype /Form /BBox [0 0 200 200] ";
    const struct {
        const char *Name;
        QByteArray Content, Form;
        const char *Shown;
    } cases[] = {
        {"die Seite", Stream("/Filter /FlateDecode", broken), Stream(form, ""), "(Probe Anfang)"},
        {"eine Form", Stream("", "/Fm Do"), Stream(form + "/Filter /FlateDecode", broken), "(Probe Anfang)"},
        {"eine Form mit unbekanntem Filter", Stream("", "/Fm Do"),
         Stream(form + "/Filter /VskUnbekanntDecode", "0 0 1 rg 0 0 200 200 re f"), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray source = PdfOfObjects(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page, c.Content, c.Form});
        QList<TPmxPdfPageRefusal> refusals;
        const QByteArray copy = Extracted(source, {0}, refusals, false);
        EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::None});
        QPDF pdf;
        Open(pdf, copy);
        // every stream of the copy decodes cleanly
        QByteArray content;
        for (QPDFObjectHandle object : pdf.getAllObjects())
            if (object.isStream()) content += Data(object);
        EXPECT_EQ(pdf.numWarnings(), 0U);
        if (c.Shown) { EXPECT_TRUE(content.contains(c.Shown)) << content.left(200).toStdString(); }
        EXPECT_FALSE(content.contains("0 0 200 200 re f"));
        EXPECT_TRUE(DrawsAlike(Readable(copy), 0, source, 0));
    }
}

// ---- what the screen draws goes into the copy, as every reader draws it

// A page of 200 × 200 points whose content is a stream of aDictionary and
// aData, with aResources; aCatalog more entries of the catalog, more objects
// from 5 on.
QByteArray ContentPdf(const QByteArray &aDictionary, const QByteArray &aData, const QByteArray &aResources = {},
                      const QList<QByteArray> &aMore = {}, const QByteArray &aCatalog = {}) {
    return PdfOfObjects(QList<QByteArray>{"<< /Type /Catalog /Pages 2 0 R " + aCatalog + " >>",
                                          "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << " +
                                              aResources + " >> /Contents 4 0 R >>",
                                          Stream(aDictionary, aData)} +
                        aMore);
}

// The pixels that are not white.
qint64 Inked(const QImage &aImage) {
    qint64 inked = 0;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x) inked += aImage.pixel(x, y) != qRgb(255, 255, 255);
    return inked;
}

// What the screen draws of a page goes into its copy and draws there, in
// Poppler and in Ghostscript, as the screen draws it: content in a filter
// qpdf does not decode, content and image data that break off (Poppler and
// the others decode them apart), images and forms whose dictionaries hold
// keys of other kinds of object (only the keys of their kind travel).
TEST(PdfClean, WhatTheScreenDrawsGoesIntoTheCopyAsEveryReaderDrawsIt) {
    const QByteArray blue = "0 0 1 rg 20 20 160 160 re f";
    const QByteArray form = "/Type /XObject /Subtype /Form /BBox [0 0 200 200] ";
    const QByteArray drawForm = "/XObject << /Fm 5 0 R >>";
    const QByteArray layer = "/OCProperties << /OCGs [6 0 R] /D << /OFF [6 0 R] >> >>";
    const QByteArray hidden = "/OC /A BDC 1 0 0 rg 0 0 10 10 re f EMC ";
    // a grey image of 8 × 8 pixels, inverted: what Poppler reads for data it does not get is black
    QByteArray grey;
    for (int i = 0; i < 64; ++i) grey += char(40 + i * 3);
    const QByteArray lzwHalf = pdf_bytes::Lzw(grey).left(pdf_bytes::Lzw(grey).size() / 2);
    const QByteArray image = "/Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceGray "
                             "/BitsPerComponent 8 /Decode [1 0] ";
    const QByteArray drawImage = "q 160 0 0 160 20 20 cm /Im Do Q";
    const QByteArray drawsImage = "/XObject << /Im 5 0 R >>";
    struct TCase {
        QByteArray Name, Source;
        QByteArray Gone = {}; // a pattern the copy holds nothing of
    };
    std::vector<TCase> cases = {
        {"Seiteninhalt in CCITTFax", ContentPdf(CcittParameters(blue.size()), CcittRows(blue))},
        {"Seiteninhalt in CCITTFax, mit Ebenen",
         ContentPdf(CcittParameters(hidden.size() + blue.size()), CcittRows(hidden + blue),
                    "/Properties << /A 6 0 R >>", {"<< >>", "<< /Type /OCG /Name (A) >>"}, layer)},
        {"Forminhalt in CCITTFax",
         ContentPdf("", "/Fm Do", drawForm, {Stream(form + CcittParameters(blue.size()), CcittRows(blue))})},
        {"Seiteninhalt, dessen Daten abbrechen", ContentPdf("/Filter /FlateDecode", FlateFromBeforeItsStart(blue))},
        {"Seiteninhalt, dessen Daten abbrechen, mit Ebenen",
         ContentPdf("/Filter /FlateDecode", FlateFromBeforeItsStart(hidden + blue), "/Properties << /A 6 0 R >>",
                    {"<< >>", "<< /Type /OCG /Name (A) >>"}, layer)},
        {"Forminhalt, dessen Daten abbrechen",
         ContentPdf("", "/Fm Do", drawForm, {Stream(form + "/Filter /FlateDecode", FlateFromBeforeItsStart(blue))})},
        {"LZW-Bild, dessen Daten abbrechen",
         ContentPdf("", drawImage, drawsImage, {Stream(image + "/Filter /LZWDecode", lzwHalf)})},
        {"LZW-Bild im Inhalt, dessen Daten abbrechen",
         ContentPdf("", "q 160 0 0 160 20 20 cm BI /W 8 /H 8 /CS /G /BPC 8 /D [1 0] /F /LZW ID " + lzwHalf + "\nEI Q")},
        {"Bild, dessen Filter unter /F steht",
         ContentPdf("", drawImage, drawsImage, {Stream(image + "/F /FlateDecode", Deflated(grey))}), "/F /FlateDecode"},
    };
    // forms and images whose dictionaries hold keys of other kinds of object
    const struct {
        QByteArray Key, Gone;
    } keys[] = {
        {"/Type /Page", "/Type\\s*/Page\\b.*/Type\\s*/Page\\b"},
        {"/S /JavaScript", "/JavaScript"},
        {"/Rect [0 0 200 200]", "/Rect"},
        {"/JS (app.alert\\(1\\))", "app.alert"},
        {"/EF << >>", "/EF\\b"},
        {"/F (extern.bin) /FFilter /FlateDecode /FDecodeParms << >>", "extern.bin|/FFilter|/FDecodeParms"},
    };
    const QByteArray pattern = "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 40 "
                               "/YStep 40 /Resources << >> ";
    const QByteArray glyphFont = "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 "
                                 "0.001 0 0] /CharProcs << /a 6 0 R >> /Encoding << /Type /Encoding /Differences [97 "
                                 "/a] >> /FirstChar 97 /LastChar 97 /Widths [1000] >>";
    QByteArray allKeys, allGone;
    for (const auto &key : keys) {
        allKeys += key.Key + ' ';
        allGone += (allGone.isEmpty() ? "" : "|") + key.Gone;
        cases.push_back({"Form mit " + key.Key,
                         ContentPdf("", "/Fm Do", drawForm, {Stream(form + key.Key, "1 0 0 rg 50 50 100 100 re f")}),
                         key.Gone});
        cases.push_back({"Bild mit " + key.Key, ContentPdf("", drawImage, drawsImage, {Stream(image + key.Key, grey)}),
                         key.Gone});
    }
    // a pattern given in the resources themselves, not as an object of its own
    cases.push_back({"Muster direkt in den Ressourcen",
                     ContentPdf("", "/Pattern cs /P1 scn 20 20 160 160 re f",
                                "/Pattern << /P1 << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB "
                                "/Coords [20 0 180 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 "
                                "1] /N 1 >> >> >> >>")});
    cases.push_back({"Muster mit allen diesen Schlüsseln",
                     ContentPdf("", "/Pattern cs /P0 scn 0 0 200 200 re f", "/Pattern << /P0 5 0 R >>",
                                {Stream(pattern + allKeys, "1 0 0 rg 0 0 20 20 re f")}),
                     allGone});
    cases.push_back({"Glyphe mit allen diesen Schlüsseln",
                     ContentPdf("", "BT /T3 120 Tf 40 40 Td (a) Tj ET", "/Font << /T3 5 0 R >>",
                                {glyphFont, Stream(allKeys, "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f")}),
                     allGone});
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        // the screen shows it
        const QImage screen = Screen(c.Source);
        EXPECT_GT(Inked(screen), 5000);
        QList<TPmxPdfPageRefusal> refusals;
        const QByteArray copy = Extracted(c.Source, {0}, refusals, false);
        EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::None});
        EXPECT_TRUE(DrawsAlikeInEveryReader(copy, screen));
        if (!c.Gone.isEmpty()) { EXPECT_EQ(Count(Readable(copy), "(?s)" + c.Gone), 0); }
    }
}

// A form whose copy the fill colour it inherits decides nothing of (one
// without a group that names a colour space, or with one but not painting in
// that colour) is one copy wherever it is drawn, as it stands, and sets no
// colour it does not set itself.
TEST(PdfClean, AFormTheColourItInheritsDecidesNothingOfIsOneCopyAsItStands) {
    const QByteArray form = "/Type /XObject /Subtype /Form /BBox [0 0 200 200] ";
    const QByteArray group = "/Group << /S /Transparency /CS /DeviceRGB >> ";
    const struct {
        const char *Name;
        QByteArray Dictionary, Content;
    } cases[] = {
        {"ohne Gruppe", form, "10 10 77 77 re f"},
        {"Gruppe, die ihre Farbe setzt", form + group, "0 1 0 rg 10 10 77 77 re f"},
        {"Gruppe, die nur umrandet", form + group, "10 10 77 77 re S"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray source = ContentPdf("", "1 0 0 rg /Fm Do 0 0 1 rg q 1 0 0 1 100 100 cm /Fm Do Q",
                                             "/XObject << /Fm 5 0 R >>", {Stream(c.Dictionary, c.Content)});
        QList<TPmxPdfPageRefusal> refusals;
        const QByteArray copy = Extracted(source, {0}, refusals);
        EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::None});
        EXPECT_EQ(Count(copy, "77 77 re"), 1);
        EXPECT_EQ(Count(copy, "scn"), 0);
    }
}

// What a copy holds of no data (the content of a form and of a page, that
// of a page not copied) is written without a filter: empty data are no Flate
// data, which readers would warn of.
TEST(PdfClean, EmptyStreamsAreWrittenWithoutAFilter) {
    const QByteArray source = PdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /Fm 5 0 R >> >> "
         "/Contents 4 0 R >>",
         Stream("", "/Fm Do"), Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]", ""),
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 7 0 R >>", Stream("", "")});
    QList<TPmxPdfPageRefusal> refusals;
    const QByteArray copy = Extracted(source, {0, 1, 7}, refusals, false);
    EXPECT_EQ(refusals, (QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::None, TPmxPdfPageRefusal::None,
                                                   TPmxPdfPageRefusal::NoSuchPage}));
    QPDF pdf;
    Open(pdf, copy);
    int empty = 0;
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        if (!object.isStream() || object.getRawStreamData()->getSize() > 0) continue;
        ++empty;
        EXPECT_FALSE(object.getDict().hasKey("/Filter")) << object.unparse();
    }
    EXPECT_EQ(empty, 3);
}

// A form Poppler draws that is a part of the document itself (here the
// catalog's metadata) cannot travel with the page: the page is refused and
// named, not copied without it.
TEST(PdfClean, AFormThatIsAPartOfTheDocumentRefusesThePage) {
    const QByteArray source =
        ContentPdf("", "/Fm Do", "/XObject << /Fm 5 0 R >>",
                   {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]", "1 0 0 rg 50 50 100 100 re f")},
                   "/Metadata 5 0 R");
    QList<TPmxPdfPageRefusal> refusals;
    (void)Extracted(source, {0}, refusals);
    EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::NotAsShown});
}

// ---- text a hidden section shows

// A page of 200 × 200 points whose layer /A (object 6) is hidden, with the
// fonts /F1 (Helvetica, object 5) and /F2 (aFont, object 8, or in the font
// resources themselves where aDirect; more objects from 9 on) and aResources
// besides, drawing aContent.
QByteArray HiddenTextPdf(const QByteArray &aFont, const QByteArray &aResources, const QByteArray &aContent,
                         const QList<QByteArray> &aMore = {}, bool aDirect = false) {
    return PdfOfObjects(
        QList<QByteArray>{"<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [6 0 R 7 0 R] /D << /OFF [6 0 R] >> "
                          ">> >>",
                          "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 5 0 R /F2 " +
                              (aDirect ? aFont : "8 0 R") + " >> /Properties << /A 6 0 R /B 7 0 R >> " + aResources +
                              " >> /Contents 4 0 R >>",
                          Stream("", aContent), "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                          "<< /Type /OCG /Name (A) >>", "<< /Type /OCG /Name (B) >>", aDirect ? "<< >>" : aFont} +
        aMore);
}

// The decoded data of every stream of the PDF, one after another.
QByteArray AllStreams(const QByteArray &aPdf) {
    QPDF pdf;
    Open(pdf, aPdf);
    QByteArray data;
    for (QPDFObjectHandle object : pdf.getAllObjects())
        if (object.isStream()) data += Data(object) + '\n';
    return data;
}

// Widths of the codes aFirst to aLast, each of its own.
QByteArray Widths(int aFirst, int aLast, int aBase) {
    QByteArray widths = "[";
    for (int code = aFirst; code <= aLast; ++code) widths += QByteArray::number(aBase + code * 37 % 400) + ' ';
    return widths + "]";
}

const QByteArray kDescriptor = "/FontDescriptor << /Type /FontDescriptor /FontName /VskBreit /Flags 32 /FontBBox [0 "
                               "-200 1000 800] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 "
                               "/MissingWidth 1250 >>";

// A Type 0 font of Identity-H or -V codes, its widths from /W and /DW (and
// /W2, /DW2 vertically).
QByteArray CidFont(const QByteArray &aEncoding, const QByteArray &aWidths) {
    return "<< /Type /Font /Subtype /Type0 /BaseFont /VskCid /Encoding " + aEncoding +
           " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /VskCid /CIDSystemInfo << /Registry "
           "(Adobe) /Ordering (Identity) /Supplement 0 >> " +
           QByteArray(kDescriptor).replace("VskBreit", "VskCid") + " " + aWidths + " >>] >>";
}

// A Type 3 font of the codes 32 to 90 whose /FontMatrix stretches its
// widths; C, E, S, V and W draw squares of their own size.
QByteArray Type3Font() {
    return "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.0015 0 0 0.001 0 0] /CharProcs "
           "<< /s 9 0 R >> /Encoding << /Type /Encoding /Differences [67 /s 69 /s 83 /s 86 /s /s] >> /FirstChar 32 "
           "/LastChar "
           "90 /Widths " +
           Widths(32, 90, 300) + " >>";
}

struct THiddenTextCase {
    const char *Name;
    QByteArray Font, Resources;
    QByteArray Before, Hidden, After; // the content: the hidden part in a hidden section between
    QByteArray Codes;                 // the hidden text's codes
    QList<QByteArray> More;
    bool Direct = false; // the font a dictionary in the font resources themselves
};

// Text shown in a hidden section goes into no stream of the copy, in no
// form, and the visible text after it lands where the screen draws it,
// whatever the font, the way it is shown and the text state.
TEST(PdfClean, HiddenTextLeavesOnlyItsMoveAndTheVisibleTextAfterItLandsWhereTheScreenDrawsIt) {
    const QByteArray square = Stream("", "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f");
    const QByteArray after = "/F1 12 Tf (PRICE) Tj ET";
    const THiddenTextCase cases[] = {
        {"Tj, Standardschrift ohne /Widths", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>", "",
         "BT /F2 12 Tf 20 100 Td", "(SECRET 99) Tj", after, "SECRET 99", {}},
        {"TJ mit Abständen, Tc, Tw und Tz", "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>", "",
         "BT /F2 11 Tf 1.5 Tc 4 Tw 80 Tz 20 100 Td", "[(SECRET) -250 ( 99) 120.5 (x)] TJ", after, "SECRET", {}},
        {"' zur nächsten Zeile", "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>", "",
         "BT /F2 12 Tf 14 TL 20 150 Td (Zeile) Tj", "(SECRET 99) '", after, "SECRET 99", {}},
        {"\" setzt Wort- und Zeichenabstand", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", "",
         "BT /F2 12 Tf 14 TL 120 Tz 20 150 Td", "3 2 (SECRET 99) \"", "(PRICE) Tj ET", "SECRET 99", {}},
        {"TrueType mit /Widths und /MissingWidth",
         "<< /Type /Font /Subtype /TrueType /BaseFont /VskBreit /FirstChar 32 /LastChar 90 /Widths " +
             Widths(32, 90, 300) + " " + kDescriptor + " >>",
         "", "BT /F2 12 Tf 2 Tw 20 100 Td", "(SECRET 99~) Tj", after, "SECRET 99", {}},
        {"TrueType direkt in den Ressourcen",
         "<< /Type /Font /Subtype /TrueType /BaseFont /VskBreit /FirstChar 32 /LastChar 90 /Widths " +
             Widths(32, 90, 500) + " /Encoding /WinAnsiEncoding " + kDescriptor + " >>",
         "", "BT /F2 12 Tf 20 100 Td", "(SECRET 99) Tj", after, "SECRET 99", {}, true},
        // the glyph of S named "#41", which Helvetica lacks (read as "A", it is as wide as A)
        {"Glyphenname mit #, Schrift direkt in den Ressourcen",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences [83 /#2341] >> >>", "",
         "BT /F2 12 Tf 20 100 Td", "(SECRET 99) Tj", after, "SECRET 99", {}, true},
        {"Type 0 Identity-H mit /W und /DW",
         CidFont("/Identity-H", "/DW 700 /W [83 [610 640] 67 69 555 32 [250]]"), "", "BT /F2 12 Tf 1 Tc 5 Tw 20 100 Td",
         "<0053004500430052004500540020003900390100> Tj", after, QByteArray("\0S\0E\0C\0R\0E\0T", 12), {}},
        {"Type 0 Identity-V mit /W2 und /DW2",
         CidFont("/Identity-V", "/DW 1000 /DW2 [880 -1000] /W2 [83 [-1200 250 880] 69 69 -700 500 880]"), "",
         "BT /F2 12 Tf 1 Tc 20 180 Td", "[<00530045> 300 <0043>] TJ", after, QByteArray("\0S\0E", 4), {}},
        // Poppler's raster backend keeps a Type 3 glyph it draws at a size,
        // hidden or not, and draws it so again there: the codes shown here
        // are not those hidden
        {"Type 3 mit /FontMatrix", Type3Font(), "", "BT /F2 12 Tf 0.5 Tc 20 100 Td", "(SECRET 99) Tj",
         "(VW) Tj " + after, "SECRET 99", {square}},
        {"Schrift eines Grafikzustands", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Oblique >>",
         "/ExtGState << /Gs 9 0 R >>", "BT /Gs gs 20 100 Td", "(SECRET 99) Tj", after, "SECRET 99",
         {"<< /Type /ExtGState /Font [8 0 R 14] >>"}},
        {"Beschneidung durch den Text danach", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>", "",
         "q BT /F2 30 Tf 7 Tr 5 100 Td", "(SECRET) Tj", "/F1 30 Tf (PRICE) Tj ET 0 0 1 rg 0 0 200 200 re f Q",
         "SECRET", {}},
    };
    for (const THiddenTextCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray source = HiddenTextPdf(c.Font, c.Resources,
                                                c.Before + " /OC /A BDC " + c.Hidden + " EMC " + c.After, c.More, c.Direct);
        // where the visible text lands depends on the hidden text
        EXPECT_FALSE(
            DrawsAlike(HiddenTextPdf(c.Font, c.Resources, c.Before + " " + c.After, c.More, c.Direct), 0, source, 0));
        const QByteArray copy = Copied(source, {0});
        EXPECT_TRUE(DrawsAlike(copy, 0, source, 0));
        // where words break, text extraction decides by fractions of a point
        EXPECT_EQ(Text(copy).remove(QLatin1Char(' ')), Text(source).remove(QLatin1Char(' ')));
        QList<TPmxPdfPageRefusal> refusals;
        const QByteArray extracted = Extracted(source, {0}, refusals);
        EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::None});
        for (const QByteArray &pdf : {copy, extracted}) {
            const QByteArray streams = AllStreams(pdf);
            EXPECT_FALSE(streams.contains(c.Codes)) << streams.toStdString();
            EXPECT_FALSE(streams.contains(c.Hidden)) << streams.toStdString();
            EXPECT_FALSE(pdf.contains("/ActualText"));
        }
    }
}

// A form whose hidden text takes its font and spacing from where it is
// drawn moves the text position there by what they make of it: a copy for
// each, the visible text after each in its place.
TEST(PdfClean, HiddenTextOfAFormMovesAsTheTextStateItIsDrawnInMovesIt) {
    const QByteArray source = HiddenTextPdf(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>", "/XObject << /Fm 9 0 R >>",
        "BT /F1 12 Tf 1 Tc 20 150 Td /Fm Do (PRICE) Tj ET BT /F2 10 Tf 3 Tc 20 100 Td /Fm Do (PRICE) Tj ET "
        "BT /F1 12 Tf 1 Tc 20 50 Td /Fm Do (PRICE) Tj ET",
        {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]", "/OC /A BDC (SECRET 99) Tj EMC")});
    const QByteArray copy = Copied(source, {0});
    EXPECT_TRUE(DrawsAlike(copy, 0, source, 0));
    EXPECT_FALSE(AllStreams(copy).contains("SECRET"));
    // the page's form and one of the form for each text state
    EXPECT_EQ(Count(copy, "/Subtype\\s*/Form"), 3);
}

// Where the move of hidden text cannot be known or written and text or a
// form starts from where it ends, the page is refused; where nothing does,
// the text is left out.
TEST(PdfClean, HiddenTextWhoseMoveCannotBeKnownIsRefusedWhereTextStartsFromIt) {
    // a descendant font without /CIDSystemInfo
    const QByteArray broken = "<< /Type /Font /Subtype /Type0 /BaseFont /VskKaputt /Encoding /Identity-H "
                              "/DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /VskKaputt >>] >>";
    const QByteArray helvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    const QByteArray form = "/XObject << /Fm 9 0 R >>";
    const QByteArray brokenState = "/ExtGState << /Gs 9 0 R >>";
    const struct {
        const char *Name;
        QByteArray Font, Resources, Content;
        TPmxPdfPageRefusal Why;
        QList<QByteArray> More;
    } cases[] = {
        // the graphics state sets the font Poppler makes of it, whatever it reads
        {"Schrift eines Grafikzustands, die Poppler nicht lesen kann", broken, brokenState,
         "BT /Gs gs 20 100 Td /OC /A BDC (SECRET) Tj EMC /F1 12 Tf (PRICE) Tj ET", TPmxPdfPageRefusal::NotAsShown,
         {"<< /Type /ExtGState /Font [8 0 R 12] >>"}},
        {"dieselbe, doch danach eine neue Zeile", broken, brokenState,
         "BT /Gs gs 20 100 Td /OC /A BDC (SECRET) Tj EMC /F1 12 Tf 0 -20 Td (PRICE) Tj ET", TPmxPdfPageRefusal::None,
         {"<< /Type /ExtGState /Font [8 0 R 12] >>"}},
        // of a font resource Poppler cannot read it makes no font: the text moves nothing
        {"Schrift, die Poppler nicht lesen kann", broken, "",
         "BT /F2 12 Tf 20 100 Td /OC /A BDC (SECRET) Tj EMC /F1 12 Tf (PRICE) Tj ET", TPmxPdfPageRefusal::None, {}},
        {"Schriftgröße 0 mit Zeichenabstand", helvetica, "",
         "BT /F2 0 Tf 2 Tc 20 100 Td /OC /A BDC (SECRET) Tj EMC /F1 12 Tf (PRICE) Tj ET",
         TPmxPdfPageRefusal::NotAsShown, {}},
        {"Schriftgröße 0 vor einer Form", helvetica, form,
         "BT /F2 0 Tf 2 Tc 20 100 Td /OC /A BDC (SECRET) Tj EMC /Fm Do ET", TPmxPdfPageRefusal::NotAsShown,
         {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]", "0 0 1 rg 0 0 10 10 re f")}},
        // the text position stays where the form's text left it
        {"Form endet nach solchem Text", helvetica, form, "BT /F1 12 Tf 20 100 Td /Fm Do (PRICE) Tj ET",
         TPmxPdfPageRefusal::NotAsShown,
         {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]", "/F2 0 Tf 2 Tc /OC /A BDC (SECRET) Tj EMC")}},
        // a horizontal scaling of 0 moves by nothing, as in the copy
        {"Skalierung 0", helvetica, "",
         "BT /F2 12 Tf 0 Tz 20 100 Td /OC /A BDC (SECRET) Tj EMC 100 Tz /F1 12 Tf (PRICE) Tj ET",
         TPmxPdfPageRefusal::None, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray source = HiddenTextPdf(c.Font, c.Resources, c.Content, c.More);
        QList<TPmxPdfPageRefusal> refusals;
        const QByteArray copy = Extracted(source, {0}, refusals);
        EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{c.Why});
        EXPECT_FALSE(AllStreams(copy).contains("SECRET"));
        if (c.Why == TPmxPdfPageRefusal::None) { EXPECT_TRUE(DrawsAlike(Copied(source, {0}), 0, source, 0)); }
    }
}

// ---- text shown without a font

// Poppler shows nothing of text shown while there is no font (none set yet, a
// name it finds no font for, a font it cannot read), and its ' and " go to no
// next line and set no spacing. None of it goes into the copy, where the
// content around the copy (whose font a form inherits) or another reader's
// stand-in font would show it; a font Poppler cannot read is looked up
// further out, as Poppler looks it up.
TEST(PdfClean, TextShownWithoutAFontGoesIntoNoCopy) {
    // a descendant font without /CIDSystemInfo
    const QByteArray broken = "<< /Type /Font /Subtype /Type0 /BaseFont /VskKaputt /Encoding /Identity-H "
                              "/DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /VskKaputt >>] >>";
    const QByteArray form = "/XObject << /Fm 9 0 R >>";
    const QByteArray formDictionary = "/Type /XObject /Subtype /Form /BBox [0 0 200 200]";
    const struct {
        const char *Name;
        QByteArray Content;
        QByteArray Resources;
        QList<QByteArray> More;
    } cases[] = {
        {"Tj vor dem ersten Tf", "BT 20 150 Td (GHOST) Tj ET BT /F1 12 Tf 20 100 Td (PRICE) Tj ET", "", {}},
        {"TJ, ' und \" vor dem ersten Tf",
         "BT 14 TL 20 150 Td [(GHOST) 500 (GHOST)] TJ (GHOST) ' 4 9 (GHOST) \" /F1 12 Tf (PRICE) Tj ET", "", {}},
        {"Name ohne Schrift", "BT /F1 12 Tf /Nix 12 Tf 20 150 Td (GHOST) Tj /F1 12 Tf (PRICE) Tj ET", "", {}},
        {"Schrift, die Poppler nicht lesen kann", "BT /F2 12 Tf 20 150 Td (GHOST) Tj /F1 12 Tf (PRICE) Tj ET", "", {}},
        // the form shows its text only where the page set a font before
        {"Form vor und nach dem Tf", "/Fm Do /F1 12 Tf /Fm Do", form,
         {Stream(formDictionary, "BT 20 150 Td (PRICE) Tj ET")}},
        {"Schrift einer Form, die Poppler nicht lesen kann, über der der Seite", "/Fm Do", form,
         {Stream(formDictionary + " /Resources << /Font << /F1 8 0 R >> >>", "BT /F1 12 Tf 20 150 Td (PRICE) Tj ET")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray source = HiddenTextPdf(broken, c.Resources, c.Content, c.More);
        QList<TPmxPdfPageRefusal> refusals;
        const QByteArray extracted = Extracted(source, {0}, refusals);
        EXPECT_EQ(refusals, QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::None});
        const QByteArray copy = Copied(source, {0});
        EXPECT_TRUE(DrawsAlike(copy, 0, source, 0));
        EXPECT_EQ(Text(copy), Text(source));
        EXPECT_TRUE(Text(copy).contains(QStringLiteral("PRICE")));
        for (const QByteArray &pdf : {copy, extracted}) EXPECT_FALSE(AllStreams(pdf).contains("GHOST"));
    }
}

} // namespace
