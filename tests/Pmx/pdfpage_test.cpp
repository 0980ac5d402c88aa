// PDF pages: sizes and the size text, drawing at a zoom and into rectangles on
// screen (cached) and into PDF output, and the PDF page item.
#include "picturetestutil.h"
#include "pdftestutil.h"

#include "Pmx/pdfworkers.h"
#include "Pmx/pmxprocs.h"
#include "foundation/exceptions.h"
#include "support/pdfbytes.h"
#include "support/picturebytes.h"

#include <QTemporaryDir>

#include <poppler-qt6.h>

#include <limits>

namespace {

class PdfPageTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        ASSERT_TRUE(fDocument.LoadFromBytes(Fixture(QStringLiteral("twopages.pdf"))));
    }
    TPmxPdfDocument fDocument;

    // The item drawn on an A5 page of PDF output at 600 dpi, read back.
    // The item in PDF output, on an A5 page.
    static std::unique_ptr<Poppler::Document> DrawnIntoPdf(TPmxDIPdf &aItem) {
        const QByteArray bytes = OutputPdf(
            [&](QPainter &aPainter) {
                TCanvas canvas(aPainter);
                aItem.Draw(0, 0, canvas, 1.0, PmxDtAll);
            },
            nullptr, QPageSize(QPageSize::A5));
        return Poppler::Document::loadFromData(bytes);
    }
};

TEST_F(PdfPageTest, SizesAndSizeText) {
    EXPECT_EQ(fDocument.PageCount(), 2);
    EXPECT_EQ(PdfDocumentPageSizeText(&fDocument, 0), QStringLiteral("21.00cm * 29.70cm"));
    EXPECT_EQ(PdfDocumentPageSizeText(&fDocument, 1), QStringLiteral("14.80cm * 10.50cm"));
    EXPECT_NEAR(PdfDocumentPageWidthCm(&fDocument, 0), 21.0, 0.005);
    EXPECT_NEAR(PdfPointToCm(72), 2.54, 1e-12);
    for (int index : {-1, 2}) {
        EXPECT_FALSE(PdfDocumentHasPage(&fDocument, index));
        EXPECT_EQ(PdfDocumentPageWidthCm(&fDocument, index), 1.0);
        EXPECT_EQ(PdfDocumentPageHeightCm(&fDocument, index), 1.0);
        EXPECT_EQ(PdfDocumentPageSizeText(&fDocument, index), QString());
    }
    EXPECT_FALSE(PdfDocumentHasPage(nullptr, 0));
    TPmxPdfDocument closed;
    EXPECT_FALSE(PdfDocumentHasPage(&closed, 0));

    TPmxPdfDocument copy;
    PdfCopyDocument(copy, fDocument);
    EXPECT_EQ(copy.PageCount(), 2);
    EXPECT_EQ(copy.SaveToBytes(), Fixture(QStringLiteral("twopages.pdf")));
}

TEST_F(PdfPageTest, DrawAtZoomAndInRectangle) {
    // A4 at zoom 1 on 96 dpi: 794 × 1123 pixels at the origin
    const QImage page = Paint(WhiteImage(800, 1130, 96),
                              [&](TCanvas &c) { PdfDocumentDrawPage(c, &fDocument, 0, 1.0); });
    EXPECT_TRUE(NearColor(page.pixel(5, 5), Qt::red));
    EXPECT_TRUE(NearColor(page.pixel(392, 1118), Qt::red));
    EXPECT_TRUE(NearColor(page.pixel(400, 5), Qt::white, 2));
    EXPECT_EQ(page.pixel(5, 1125), qRgb(255, 255, 255)); // below the page: untouched
    EXPECT_EQ(page.pixel(797, 5), qRgb(255, 255, 255));

    // into a rectangle; without a page the green mark with a black frame
    const QImage boxes = Paint(WhiteImage(200, 100, 96), [&](TCanvas &c) {
        PdfDocumentDrawPageInRect(c, TRect(0, 0, 50, 40), &fDocument, 1);
        c.Brush.Style = TBrushStyle::bsClear; // as an item before it may leave it: filled all the same
        PdfPageDrawInRect(c, TRect(100, 0, 150, 40), nullptr);
        PdfDocumentDrawPageInRect(c, TRect(0, 50, 50, 90), &fDocument, 2);
    });
    EXPECT_TRUE(NearColor(boxes.pixel(25, 20), Qt::blue));
    EXPECT_EQ(boxes.pixel(100, 0), qRgb(0, 0, 0));
    EXPECT_EQ(boxes.pixel(125, 20), qRgb(0, 128, 0));
    EXPECT_TRUE(AllWhite(boxes.copy(0, 50, 50, 40)));
}

TEST_F(PdfPageTest, ScreenRendersComeFromTheCache) {
    auto draw = [&](int width) {
        Paint(WhiteImage(300, 300, 96), [&](TCanvas &c) { PdfDocumentDrawPageInRect(c, TRect(0, 0, width, 280), &fDocument, 0); });
    };
    draw(200);
    draw(200);
    draw(200);
    EXPECT_EQ(fDocument.RenderCount(), 3);
    EXPECT_EQ(fDocument.CacheHitCount(), 2);
    draw(150); // another size renders anew
    EXPECT_EQ(fDocument.CacheHitCount(), 2);
}

TEST_F(PdfPageTest, PdfOutputDrawsThePageAtFullQuality) {
    auto *item = Add<TPmxDIPdf>(1, 1, 4, 4);
    item->OwnPdfDocument().LoadFromBytes(Fixture(QStringLiteral("twopages.pdf")));
    item->SetKeepProportion(true);
    const std::unique_ptr<Poppler::Document> out = DrawnIntoPdf(*item);
    ASSERT_TRUE(out);
    EXPECT_EQ(item->OwnPdfDocument().RenderCount(), 0); // not through the screen cache
    const QImage image = out->page(0)->renderToImage(96, 96);
    // page 1 kept its proportion: 4 cm high, about 2.83 cm wide, left half red
    EXPECT_TRUE(NearColor(image.pixel(Px(1.5), Px(3)), Qt::red));
    EXPECT_TRUE(NearColor(image.pixel(Px(2.3), Px(3)), Qt::red)); // the page starts at the item's left edge
    EXPECT_TRUE(NearColor(image.pixel(Px(2.7), Px(3)), Qt::white, 8));
    EXPECT_TRUE(NearColor(image.pixel(Px(4), Px(3)), Qt::white, 2));
}

// What PDF output keeps of a PDF picture, its page copied in by the worker:
// its image with every pixel (no lossy compression, no resampling), its text
// as text with its font, in its place.
TEST_F(PdfPageTest, PdfOutputKeepsThePicturesTextAndImagePixels) {
    QImage pixels(16, 16, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            seed = seed * 1103515245u + 12345u;
            pixels.setPixel(x, y, seed >> 8 | 0xFF000000u);
        }
    const QByteArray picture =
        pdf_bytes::WrittenPdf(QPageSize(QSizeF(80, 100), QPageSize::Millimeter), [&](QPainter &aPainter) {
            aPainter.setRenderHint(QPainter::LosslessImageRendering, true);
            aPainter.drawImage(QRect(0, 0, 160, 160), pixels);
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(12);
            aPainter.setFont(font);
            aPainter.drawText(QPoint(10, 250), QStringLiteral("Einstärken 1.5 entspiegelt"));
        });
    {
        std::unique_ptr<Poppler::Document> source = Poppler::Document::loadFromData(picture);
        ASSERT_TRUE(source);
        EXPECT_TRUE(source->page(0)->text(QRectF()).contains(QStringLiteral("Einstärken 1.5 entspiegelt")))
            << source->page(0)->text(QRectF()).toStdString();
    }
    auto *item = Add<TPmxDIPdf>(1, 1, 8, 10);
    ASSERT_TRUE(item->OwnPdfDocument().LoadFromBytes(picture));
    const std::unique_ptr<Poppler::Document> out = DrawnIntoPdf(*item);
    ASSERT_TRUE(out);
    std::unique_ptr<Poppler::Page> page = out->page(0);
    // the text as text, drawn in its place (below the image, from 10 points
    // on, its baseline 250 points down)
    EXPECT_TRUE(page->text(QRectF()).contains(QStringLiteral("Einstärken 1.5 entspiegelt")))
        << page->text(QRectF()).toStdString();
    EXPECT_FALSE(out->fonts().isEmpty());
    const QImage image = page->renderToImage(150, 150);
    const auto px = [](double aCm) { return int(aCm / 2.54 * 150); };
    int ink = 0;
    for (int y = px(1 + 240 / 72.0 * 2.54); y < px(1 + 250 / 72.0 * 2.54); ++y)
        for (int x = px(1 + 10 / 72.0 * 2.54); x < px(1 + 160 / 72.0 * 2.54); ++x) ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 100);
    // the picture's 160 points are 160 / 72 × 2.54 cm from 1 cm on: each
    // image pixel about 24 pixels at 150 dpi, its centre exactly its colour
    const double pixelCm = 160.0 / 72.0 * 2.54 / 16;
    int wrong = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int px = int((1 + (x + 0.5) * pixelCm) / 2.54 * 150);
            const int py = int((1 + (y + 0.5) * pixelCm) / 2.54 * 150);
            wrong += image.pixel(px, py) != pixels.pixel(x, y);
        }
    EXPECT_EQ(wrong, 0);
}

// Poppler decodes every pixel of an image each time a page draws it: a PDF
// whose page draws an image of more pixels than a picture may have, or images
// of more than that together, is not opened (its bytes kept); the item then
// shows its no-content mark.
TEST_F(PdfPageTest, PagesDrawingImagesBeyondThePictureLimitIsNotOpened) {
    using picture_bytes::PdfWithImage;
    struct Case {
        const char *what;
        QByteArray pdf;
        QString why;
    };
    const Case cases[] = {
        {"1000 x 1000 drawn 4 times", PdfWithImage(1000, 1000, 4), QString()},
        {"65500 x 65500 drawn 4 times", PdfWithImage(65500, 65500, 4),
         QStringLiteral("das PDF zeichnet auf Seite 1 ein Bild von 65500 × 65500 Pixeln, erlaubt sind 150 Millionen "
                        "Pixel")},
        {"10000 x 10000 drawn twice", PdfWithImage(10000, 10000, 2),
         QStringLiteral("das PDF zeichnet auf Seite 1 Bilder von zusammen mehr als 150 Millionen Pixeln")},
        {"10000 x 10000 drawn once", PdfWithImage(10000, 10000, 1), QString()},
        // the PDF's own faults are named, not the program that reads it
        {"a page tree that names itself", pdf_bytes::SelfNamingPageTreePdf(),
         QStringLiteral("der Seitenbaum des PDF ist fehlerhaft")},
        {"a media box without height", pdf_bytes::FlatMediaBoxPdf(),
         QStringLiteral("die Seite 1 des PDF hat keine Fläche")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TPmxPdfDocument pdf;
        EXPECT_EQ(pdf.LoadFromBytes(c.pdf), c.why.isEmpty());
        EXPECT_EQ(pdf.LoadError(), c.why);
        EXPECT_EQ(pdf.Damaged(), !c.why.isEmpty());
        EXPECT_EQ(pdf.SaveToBytes(), c.pdf);
    }
    // from a file: the message names the file and why
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bild.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PdfWithImage(65500, 65500, 4));
    file.close();
    TPmxPdfDocument pdf;
    EXPECT_THROW_MSG(pdf.LoadFromFile(path), EReadError,
                     QStringLiteral("Die Datei \"") + path +
                         QStringLiteral("\" kann nicht als PDF-Dokument geöffnet werden: das PDF zeichnet auf Seite 1 "
                                        "ein Bild von 65500 × 65500 Pixeln, erlaubt sind 150 Millionen Pixel."));
    EXPECT_FALSE(pdf.HasBytes());

    // the item of such a document shows the no-content mark
    auto *item = Add<TPmxDIPdf>(0, 0, 3, 3);
    item->OwnPdfDocument().LoadFromBytes(PdfWithImage(65500, 65500, 4));
    const QImage image = Paint(WhiteImage(Px(4), Px(4), 96), [&](TCanvas &c) { item->Draw(0, 0, c, 1.0, PmxDtAll); });
    EXPECT_TRUE(NearColor(image.pixel(Px(1.5), Px(1.5)), QColor(0, 128, 0), 2));
}

TEST_F(PdfPageTest, PdfItemSizesDrawingAndRecord) {
    auto *item = Add<TPmxDIPdf>(0, 0, 3, 3);
    EXPECT_EQ(item->Name(), QStringLiteral("PDF"));
    EXPECT_TRUE(item->AutoSize());
    EXPECT_FALSE(item->KeepProportion());
    EXPECT_EQ(item->PictureWidthPx(), 100);
    EXPECT_EQ(item->PdfWidthCm(), 1.0);
    QImage probe = WhiteImage(1, 1, 96);
    QPainter painter(&probe);
    TCanvas canvas(painter);
    // without a page its size is not known: the item keeps its own
    item->RefreshSizeFromContent(canvas);
    EXPECT_DOUBLE_EQ(item->Width().SimpleValue(), 3.0);

    item->OwnPdfDocument().LoadFromBytes(Fixture(QStringLiteral("twopages.pdf")));
    EXPECT_EQ(item->PictureWidthPx(), 5953);
    item->Width().SetSimpleValue(21.0);
    item->Height().SetSimpleValue(29.7);
    EXPECT_EQ(item->GetDPI(), 720); // at the page's natural size
    item->SetPage(2);
    item->RefreshSizeFromContent(canvas);
    EXPECT_NEAR(item->Width().SimpleValue(), 14.8, 0.005);
    EXPECT_NEAR(item->Height().SimpleValue(), 10.5, 0.005);
    painter.end();

    // never for the black plate; a page outside the document gives the mark
    EXPECT_TRUE(AllWhite(Render(Px(16), Px(12), 96, PmxDtOnlyBlackRestWhite)));
    EXPECT_TRUE(NearColor(Render(Px(16), Px(12), 96, PmxDtOnlyColor).pixel(Px(7), Px(5)), Qt::blue));
    for (int page : {3, 0, std::numeric_limits<int>::min()}) {
        item->SetPage(page);
        EXPECT_EQ(Render(Px(16), Px(12), 96).pixel(Px(0.5), Px(0.5)), qRgb(0, 128, 0)) << page;
    }
    item->SetPage(3);

    // a closed own document is written as N = 0 and stays closed
    item->clearLocalPdf();
    TPmxContainer back;
    LoadContainer(back, SaveContainer(fContainer));
    auto *read = static_cast<TPmxDIPdf *>(back.DrawItemByIndex(0));
    EXPECT_FALSE(read->OwnPdfDocument().Active());
    EXPECT_FALSE(read->OwnPdfDocument().HasBytes());
    EXPECT_EQ(read->Page(), 3);
}

// An auto-sized item takes the size of the page it shows once that is known.
// While it is not (no document, no such page, the bytes refused, the PDF
// worker missing), drawing leaves the item's record as it was, its anchors
// too. Its extent is the page's whenever it shows PDF bytes and a page
// number, known or not: what the worker found, and when, is no change of the
// stable form the document's fingerprint reads, also when the worker comes
// back and the item takes the page's size.
TEST_F(PdfPageTest, AnAutoSizedItemKeepsItsSizeWhileItsPageIsNotKnown) {
    const QByteArray twoPages = Fixture(QStringLiteral("twopages.pdf"));
    struct Case {
        const char *what;
        QByteArray bytes;
        int page;
        bool workerMissing;
        bool follows;
    };
    const Case cases[] = {
        {"no document", QByteArray(), 1, false, false},
        {"page 0", twoPages, 0, false, false},
        {"no such page", twoPages, 3, false, true},
        {"no PDF", QByteArray("%PDF-1.4 kein PDF"), 1, false, true},
        {"images beyond the picture limits", picture_bytes::PdfWithImage(65500, 65500, 4), 1, false, true},
        {"the PDF worker missing", pdf_bytes::OrdinaryPdf(7), 1, true, true},
    };
    const auto draw = [&] {
        Paint(WhiteImage(Px(10), Px(10), 96), [&](TCanvas &c) { fContainer.Draw(0, 0, c, 1.0, PmxDtAll, false); });
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fContainer.Clear();
        SetPdfWorkerProgram(c.workerMissing ? QStringLiteral("/nonexistent/vsk_pdfworker") : QString());
        auto *item = Add<TPmxDIPdf>(0.5, 0.5, 7.06, 3);
        item->Height().CreateAddSourceValueItem(5.5);
        item->OwnPdfDocument().LoadFromBytes(c.bytes);
        item->SetPage(c.page);
        const QByteArray stored = SaveContainer(fContainer);
        draw();
        EXPECT_EQ(SaveContainer(fContainer), stored);
        EXPECT_DOUBLE_EQ(item->Width().SimpleValue(), 7.06);
        EXPECT_TRUE(item->Height().IsCalcValue());
        EXPECT_EQ(item->ExtentFollowsContent(true), c.follows);
        EXPECT_EQ(item->ExtentFollowsContent(false), c.follows);
    }
    // the worker there again (the bytes checked anew): the page's size, its anchors dropped
    auto *item = static_cast<TPmxDIPdf *>(fContainer.DrawItemByIndex(0));
    const QByteArray stable = StableRecord(*item);
    SetPdfWorkerProgram(QString());
    item->OwnPdfDocument().LoadFromBytes(item->OwnPdfDocument().SaveToBytes());
    draw();
    EXPECT_EQ(StableRecord(*item), stable);
    EXPECT_TRUE(item->ExtentFollowsContent(true));
    EXPECT_NEAR(item->Width().SimpleValue(), 21.0, 0.02); // A4 as Qt's PDF writer makes it
    EXPECT_DOUBLE_EQ(item->Width().SimpleValue(), item->PdfWidthCm());
    EXPECT_DOUBLE_EQ(item->Height().SimpleValue(), item->PdfHeightCm());
    EXPECT_FALSE(item->Height().IsCalcValue());
}

TEST_F(PdfPageTest, PdfItemShowsListEntry) {
    TPmxPictureListItem *entry = fList.NewPicture(QStringLiteral("Datenblatt"));
    entry->SetPictureType(ptpdf);
    entry->PdfDocument().LoadFromBytes(Fixture(QStringLiteral("twopages.pdf")));
    auto *item = Add<TPmxDIPdf>(0, 0, 2, 2);
    item->OwnPdfDocument().LoadFromBytes(Fixture(QStringLiteral("twopages.pdf")));
    item->SetPictureListBildName(QStringLiteral("datenblatt"));
    EXPECT_EQ(item->PictureListId(), 1);
    EXPECT_FALSE(item->OwnPdfDocument().Active()); // closed while an entry is shown
    EXPECT_NEAR(item->PdfWidthCm(), 21.0, 0.005);
    EXPECT_TRUE(NearColor(Render(Px(3), Px(3), 96).pixel(Px(0.3), Px(1)), Qt::red));
}

// Documents of the same bytes, each read with a copy of its own (the PDF
// placed on many pages, every item holding it), keep one copy of them and
// wait for one check, also while it is still at work; the last to close lets
// the bytes go.
TEST_F(PdfPageTest, DocumentsOfTheSameBytesShareThemAndOneCheck) {
    const QByteArray bytes = pdf_bytes::ManyPagesPdf(3, 8);
    const int jobs = PdfWorkerJobCount();
    std::vector<std::unique_ptr<TPmxPdfDocument>> documents;
    {
        // as a load reads them: the checks are not waited for
        const TPmxPictureLoadReport report;
        for (int i = 0; i < 4; ++i) {
            documents.push_back(std::make_unique<TPmxPdfDocument>());
            documents.back()->LoadFromBytesReported(QByteArray(bytes.constData(), bytes.size()),
                                                    QStringLiteral("PDF %1").arg(i));
        }
    }
    for (const auto &document : documents) {
        EXPECT_TRUE(document->Active());
        EXPECT_EQ(document->PageCount(), 3);
        EXPECT_EQ(document->SaveToBytes().constData(), documents.front()->SaveToBytes().constData());
        // and the PDF as the worker reads them, which its check wrote
        EXPECT_TRUE(document->WorkerBytes().startsWith("%PDF-"));
        EXPECT_NE(document->WorkerBytes(), bytes);
        EXPECT_EQ(document->WorkerBytes().constData(), documents.front()->WorkerBytes().constData());
    }
    // one check: its survey and the check itself
    EXPECT_EQ(PdfWorkerJobCount() - jobs, 2);
    EXPECT_TRUE(fNotifier.Messages().isEmpty());

    // another read of them after the check: no check, the same copies
    TPmxPdfDocument later;
    EXPECT_TRUE(later.LoadFromBytes(QByteArray(bytes.constData(), bytes.size())));
    EXPECT_EQ(later.SaveToBytes().constData(), documents.front()->SaveToBytes().constData());
    EXPECT_EQ(later.WorkerBytes().constData(), documents.front()->WorkerBytes().constData());
    EXPECT_EQ(PdfWorkerJobCount() - jobs, 2);

    // closed, they keep nothing of each other: a document of the bytes now
    // holds the copy it was given, and the PDF as read is made again (what
    // the check found of the bytes is known, the file it wrote is gone)
    const QByteArray read = later.WorkerBytes();
    later.Close();
    documents.clear();
    EXPECT_TRUE(later.WorkerBytes().isEmpty());
    const QByteArray again(bytes.constData(), bytes.size());
    TPmxPdfDocument fresh;
    EXPECT_TRUE(fresh.LoadFromBytes(again));
    EXPECT_EQ(fresh.SaveToBytes().constData(), again.constData());
    EXPECT_EQ(PdfWorkerJobCount() - jobs, 4);
    EXPECT_EQ(fresh.WorkerBytes(), read);
    // its page drawn from it: the blue corner
    QImage screen(200, 200, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        EXPECT_TRUE(fresh.DrawPage(painter, 0, QRectF(0, 0, 200, 200)));
    }
    EXPECT_EQ(screen.pixel(5, 5), qRgb(0, 0, 255));
}

} // namespace
