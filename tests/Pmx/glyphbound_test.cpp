// Text from documents is bounded in size on the device wherever it is drawn:
// the scaled text of a text item and the text of a metafile picture, read from
// their records, drawn huge, stretched far one way and squeezed the other, or
// normal.
#include "Pmx/textitem.h"

#include "emfbytes.h"
#include "picturetestutil.h"

#include "support/peakmemory.h"

#include <QRegularExpression>

#include <cstdio>

namespace {
using namespace emf_bytes;

enum class TPlace { TextItem, Metafile };

struct TGlyphCase {
    const char *what;
    TPlace place;
    // Text item: points. Metafile: the font's height in the picture.
    double size;
    // Text item: its stretch.
    double stretch;
    double zoom;
    // The painter's transform the page is drawn under.
    QTransform painter;
    bool ink;
};

const TGlyphCase kGlyphCases[] = {
    {"text item, normal", TPlace::TextItem, 12, 1, 1, QTransform(), true},
    {"text item of 500 points", TPlace::TextItem, 500, 1, 1, QTransform(), true},
    {"text item of 30000 points, beyond the bound", TPlace::TextItem, 30000, 1, 1, QTransform(), false},
    // 40 times by 1/40 of the reference font at zoom 1; Qt faulted on it zoomed out.
    {"text item of 5 points stretched 1600 times, zoomed out", TPlace::TextItem, 5, 1600, 0.2, QTransform(), true},
    {"text item of 5 points stretched 1600 times", TPlace::TextItem, 5, 1600, 1, QTransform(), true},
    {"text item of 8000 points squeezed 1600 times, zoomed out", TPlace::TextItem, 8000, 1.0 / 1600, 0.1,
     QTransform(), true},
    {"text item of 12 points on a page stretched 40 times by 1/40", TPlace::TextItem, 12, 1, 1,
     QTransform(40, 0, 0, 1.0 / 40, -300, 30), true},
    {"metafile, normal", TPlace::Metafile, -20, 1, 1, QTransform(), true},
    {"metafile of a font of 1000", TPlace::Metafile, -1000, 1, 1, QTransform(), true},
    {"metafile of a font of 2^31, beyond the bound", TPlace::Metafile, -2147483647, 1, 1, QTransform(), false},
    {"metafile on a page stretched 40 times by 1/40", TPlace::Metafile, -60, 1, 1,
     QTransform(40, 0, 0, 1.0 / 40, -600, 30), true},
    {"metafile on a page squeezed 20 times by 20", TPlace::Metafile, -60, 1, 1,
     QTransform(1.0 / 20, 0, 0, 20, 100, -250), true},
};

class GlyphBoundTest : public PictureTest {
protected:
    // The case's item in a container, saved and read back as a document holds it.
    std::unique_ptr<TPmxContainer> Document(const TGlyphCase &c) {
        if (c.place == TPlace::TextItem) {
            auto *text = Add<TPmxDIText>(0.2, 0.2, 10, 1);
            text->Settext(QStringLiteral("WMW Preis"));
            text->SetTextHightPT(c.size);
            text->SetStretch(c.stretch);
        } else {
            Add<TPmxDIMetafile>(0.2, 0.2, 2.65, 2.65)
                ->OwnMetafile()
                .LoadFromBytes(TextEmf(qint32(c.size), 0, QStringLiteral("WMW Preis")));
        }
        auto document = std::make_unique<TPmxContainer>();
        document->SetPictureList(&fList);
        LoadContainer(*document, SaveContainer(fContainer));
        fContainer.Clear();
        return document;
    }
};

} // namespace

// Run in a child by the test below: draws each case and prints how far the
// memory rose and whether anything was drawn.
TEST_F(GlyphBoundTest, DISABLED_DrawTheCases) {
    for (const TGlyphCase &c : kGlyphCases) {
        const std::unique_ptr<TPmxContainer> document = Document(c);
        QImage image = WhiteImage(400, 400, 96);
        const qint64 rise = PeakRiseKb([&] {
            image = Paint(image, [&](TCanvas &canvas) {
                canvas.Painter().setTransform(c.painter);
                for (TPmxDrawItem *item : document->Itemlist()) item->Draw(0, 0, canvas, c.zoom, PmxDtAll);
            });
        });
        std::printf("%s: rise-kb=%lld ink=%d\n", c.what, static_cast<long long>(rise), AllWhite(image) ? 0 : 1);
        std::fflush(stdout);
        document->Clear();
    }
}

// The cases drawn in a child whose allocations the address sanitizer holds to
// 256 MB each: none faults, takes more than 100 MB, or asks for gigabytes;
// glyphs beyond the bound are not drawn, all others are.
TEST_F(GlyphBoundTest, TextFromDocumentsIsBoundedOnTheDevice) {
    const QString out = RunChildTest(
        QStringLiteral("GlyphBoundTest.DISABLED_DrawTheCases"),
        {{QStringLiteral("ASAN_OPTIONS"), qEnvironmentVariable("ASAN_OPTIONS") +
                                              QStringLiteral(":max_allocation_size_mb=256:allocator_may_return_null=0")}});
    for (const TGlyphCase &c : kGlyphCases) {
        SCOPED_TRACE(c.what);
        const QRegularExpressionMatch m =
            QRegularExpression(QRegularExpression::escape(QString::fromUtf8(c.what)) +
                               QStringLiteral(": rise-kb=(-?\\d+) ink=(\\d)"))
                .match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        EXPECT_LT(m.captured(1).toLongLong(), 100 * 1024);
        EXPECT_EQ(m.captured(2) == QStringLiteral("1"), c.ink);
    }
}
