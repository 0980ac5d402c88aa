// A page whose content Poppler cannot read is refused as unreadable, never
// drawn as nothing; the worker learns it from Poppler's message alone, whose
// words are pinned here.
#include "pdfprotocol/protocol.h"
#include "pdfrender/pdfdraw.h"
#include "support/pdfbytes.h"

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QStringList>

#include <unistd.h>

#include <cstdio>

namespace {

// A page of 40 × 40 points with the /Contents entry given; object 4 is a
// stream that fills the page blue, object 5 a number, object 6 a dictionary.
// (A /Contents that is neither a reference nor an array makes no page.)
QByteArray PageWithContents(const QByteArray &aContents) {
    return pdf_bytes::PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 40 40] " + aContents + " >>",
                                    pdf_bytes::Stream("", "0 0 1 rg 0 0 40 40 re f"), "7", "<< /Length 0 >>"});
}

const struct {
    const char *What;
    QByteArray Contents;
    bool Readable;
    bool Blue; // drawn: blue, else transparent
} kContentsCases[] = {
    {"a stream", "/Contents 4 0 R", true, true},
    {"an array of streams", "/Contents [4 0 R 4 0 R]", true, true},
    {"none", "", true, false},
    {"a number", "/Contents 5 0 R", false, false},
    {"a dictionary", "/Contents 6 0 R", false, false},
    {"an array holding a name", "/Contents [4 0 R /Weg]", false, false},
    {"an array holding a number", "/Contents [4 0 R 5 0 R]", false, false},
};

TEST(PdfDraw, APageWhoseContentPopplerCannotReadIsRefusedAsUnreadable) {
    for (const auto &c : kContentsCases) {
        SCOPED_TRACE(c.What);
        const std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(PageWithContents(c.Contents));
        ASSERT_TRUE(document);
        QString why = QStringLiteral("unverändert");
        const QImage image = RenderPdfPart(*document, 0, QSize(40, 40), QRect(0, 0, 40, 40), &why);
        if (!c.Readable) {
            EXPECT_TRUE(image.isNull());
            EXPECT_EQ(why, PdfPageRefusalText(TPmxPdfPageRefusal::Unreadable, 0));
            continue;
        }
        ASSERT_EQ(image.size(), QSize(40, 40));
        EXPECT_TRUE(why.isEmpty());
        EXPECT_EQ(image.pixelColor(20, 20), c.Blue ? QColor(0, 0, 255) : QColor(0, 0, 0, 0));
    }
    // the next page drawn is not taken for unreadable
    const std::unique_ptr<Poppler::Document> sound = OpenPdfForDrawing(PageWithContents("/Contents 4 0 R"));
    EXPECT_FALSE(RenderPdfPart(*sound, 0, QSize(40, 40), QRect(0, 0, 40, 40)).isNull());
}

// Poppler's messages go to one function for the whole process: a child
// process of the test listens to them in place of the worker's.
QStringList *gHeard = nullptr;

TEST(PdfDraw, PopplerSaysItCannotReadTheContentInTheWordsTheWorkerListensFor) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QStringList heard;
            gHeard = &heard;
            Poppler::setDebugErrorFunction([](const QString &aMessage, const QVariant &) { gHeard->append(aMessage); },
                                           QVariant());
            bool asSaid = true;
            for (const auto &c : kContentsCases) {
                heard.clear();
                const std::unique_ptr<Poppler::Document> document =
                    Poppler::Document::loadFromData(PageWithContents(c.Contents));
                const std::unique_ptr<Poppler::Page> page = document ? document->page(0) : nullptr;
                if (page) (void)page->renderToImage(72, 72);
                const QString unread = QStringLiteral("Error: ") + QLatin1String(kPopplerUnreadContent);
                const QStringList expected = c.Readable ? QStringList() : QStringList{unread};
                if (!page || heard != expected) {
                    std::fprintf(stderr, "%s: [%s]\n", c.What, qPrintable(heard.join(QStringLiteral("] ["))));
                    asSaid = false;
                }
            }
            std::fflush(stderr);
            _exit(asSaid ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
