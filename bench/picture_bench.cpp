// Drawing a page that holds an A4 PDF page item at screen zoom, 100 times: the
// first draw renders the page, the later ones come from the render cache. The
// first (uncached) draw is the baseline printed beside the cached one.
//
// Loading the 469-byte PNG whose text chunk claims 1.7 GB: it is refused at
// least as fast as the valid 302-byte PNG it was made from decodes (the
// baseline).
//
// Loading a progressive JPEG of 4000 x 4000 pixels with 20000 scans: it is
// refused at least as fast as the valid progressive JPEG of the same size it
// was made from decodes (the baseline).
//
// Loading a JPEG of 14 KB whose frame claims 12000 x 12000 pixels, as if cut
// short (one in colour in sequential scans, one grey and progressive): each is
// refused at least as fast as the valid JPEG of 14 KB it was made from decodes
// (the baseline).
//
// Drawing an EMF of one text record, "price" in one language of each of 31
// scripts (no installed font has them all), at a new size of its font each
// time: at least half as fast as the same record in Latin letters, of as
// many characters, at new sizes too (the baseline).

#include "Pmx/container.h"
#include "Pmx/pdfitem.h"
#include "Pmx/picture.h"
#include "foundation/canvas.h"
#include "tests/Pmx/emfbytes.h"
#include "tests/support/picturebytes.h"

#include "benchutil.h"
#include "pdfworkerquick.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr int kDraws = 100;

QByteArray Fixture(const char *aName) {
    QFile file(QStringLiteral(VSK_SOURCE_DIR "/tests/data/pictures/") + QString::fromLatin1(aName));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fixture %s missing\n", aName);
        std::exit(1);
    }
    return file.readAll();
}

// A page of 21 × 29.7 cm with the item covering it, drawn at zoom 1 on a 96-dpi image.
struct Page {
    TPmxContainer container;
    TPmxDIPdf *item = nullptr;
    QImage image{794, 1123, QImage::Format_RGB32};

    explicit Page(const QByteArray &pdf) {
        auto pdfItem = std::make_unique<TPmxDIPdf>();
        item = pdfItem.get();
        container.AddDrawItemX(std::move(pdfItem), QStringLiteral("PDF"));
        item->Width().SetSimpleValue(21.0);
        item->Height().SetSimpleValue(29.7);
        item->OwnPdfDocument().LoadFromBytes(pdf);
        const int dpm = static_cast<int>(96 / 0.0254 + 0.5);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
    }
    void Draw() {
        image.fill(Qt::white);
        QPainter painter(&image);
        TCanvas canvas(painter);
        for (TPmxDrawItem *each : container.Itemlist()) each->Draw(0, 0, canvas, 1.0, PmxDtAll);
    }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Every iteration: a fresh page, one uncached draw and 99 cached ones.
void BM_PdfPage100Draws(benchmark::State &state) {
    const QByteArray pdf = Fixture("twopages.pdf");
    double first = 0, cached = 0;
    int cachedDraws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Page page(pdf);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        page.Draw();
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 1; i < kDraws; ++i) page.Draw();
        auto t2 = std::chrono::steady_clock::now();
        first += Seconds(t1 - t0);
        cached += Seconds(t2 - t1);
        cachedDraws += kDraws - 1;
        const TPmxPdfDocument &doc = page.item->OwnPdfDocument();
        if (doc.RenderCount() != kDraws || doc.CacheHitCount() != kDraws - 1) state.SkipWithError("cache missed");
    }
    const double iterations = double(state.iterations());
    state.counters["first_ms"] = first / iterations * 1000;
    state.counters["cached_ms"] = cached / cachedDraws * 1000;
    benchutil::Record("cached draw", cachedDraws / cached);
    benchutil::Record("first draw", iterations / first);
}
BENCHMARK(BM_PdfPage100Draws)->Unit(benchmark::kMillisecond);

// Loads the picture's bytes again and again; records the loads per second.
void Loads(benchmark::State &state, const QByteArray &bytes, bool aDecodes, const std::string &aName) {
    TPmxRasterPicture picture(TPmxRasterFormat::Png);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (picture.LoadFromBytes(bytes) != aDecodes) state.SkipWithError("the picture did not load as it should");
    benchutil::Record(aName, double(state.iterations()) / Seconds(std::chrono::steady_clock::now() - t0));
}

void BM_DamagedPngRefused(benchmark::State &state) {
    Loads(state, Fixture("claims-1.7gb-text.png"), false, "damaged PNG refused");
}
BENCHMARK(BM_DamagedPngRefused)->Unit(benchmark::kMicrosecond);

void BM_ValidPngDecoded(benchmark::State &state) { Loads(state, Fixture("picture.png"), true, "valid PNG decoded"); }
BENCHMARK(BM_ValidPngDecoded)->Unit(benchmark::kMicrosecond);

void BM_ManyScanJpegRefused(benchmark::State &state) {
    Loads(state, picture_bytes::ManyScanJpeg(4000, 4000, 20000), false, "JPEG of 20000 scans refused");
}
BENCHMARK(BM_ManyScanJpegRefused)->Unit(benchmark::kMicrosecond);

void BM_ValidJpegDecoded(benchmark::State &state) {
    Loads(state, picture_bytes::ManyScanJpeg(4000, 4000, 0), true, "valid JPEG decoded");
}
BENCHMARK(BM_ValidJpegDecoded)->Unit(benchmark::kMillisecond);

// The JPEGs of 14 KB: in colour in sequential scans, grey and progressive.
QByteArray SmallJpeg(bool aProgressive) {
    return aProgressive ? picture_bytes::NoiseJpeg(220, true, true) : picture_bytes::NoiseJpeg(280, false, false);
}

void BM_ClaimingJpegRefused(benchmark::State &state) {
    const bool progressive = state.range(0) != 0;
    Loads(state, picture_bytes::JpegClaiming(SmallJpeg(progressive), 12000, 12000), false,
          progressive ? "progressive JPEG claiming 12000 x 12000 refused" : "JPEG claiming 12000 x 12000 refused");
}

void BM_SmallJpegDecoded(benchmark::State &state) {
    const bool progressive = state.range(0) != 0;
    Loads(state, SmallJpeg(progressive), true,
          progressive ? "valid progressive JPEG of 14 KB decoded" : "valid JPEG of 14 KB decoded");
}
// each refused JPEG beside its valid one
BENCHMARK(BM_ClaimingJpegRefused)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmallJpegDecoded)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClaimingJpegRefused)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmallJpegDecoded)->Arg(1)->Unit(benchmark::kMicrosecond);

// Draws the text record ten times, each at a size of its font not drawn
// before (the figure takes the odd sizes, the baseline the even ones, from 7
// pixels up); records the draws per second.
void TextAtNewSizes(benchmark::State &state, const QString &aText, int aParity, const std::string &aName) {
    static int next[2] = {0, 0};
    const QByteArray emf = emf_bytes::TextEmf(-10, 0, aText, false, false);
    QImage image(1200, 200, QImage::Format_RGB32);
    double seconds = 0;
    int draws = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            const int pixels = 7 + 2 * next[aParity]++ + aParity; // the font's size on the image
            image.fill(Qt::white);
            QPainter painter(&image);
            seconds += benchutil::Seconds([&] { PlayMetafile(painter, emf, QRectF(0, 0, 10 * pixels, 10 * pixels)); });
            ++draws;
        }
    }
    state.counters["draw_ms"] = seconds / draws * 1000;
    benchutil::Record(aName, draws / seconds);
}

void BM_TextOfManyScriptsAtNewSizes(benchmark::State &state) {
    TextAtNewSizes(state, emf_bytes::PriceInManyScripts(), 1, "text of 31 scripts drawn");
}
BENCHMARK(BM_TextOfManyScriptsAtNewSizes)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LatinTextAtNewSizes(benchmark::State &state) {
    const QString latin = QStringLiteral("Preis ").repeated(100).left(emf_bytes::PriceInManyScripts().size());
    TextAtNewSizes(state, latin, 0, "Latin text drawn");
}
BENCHMARK(BM_LatinTextAtNewSizes)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchutil::QuickPdfWorkerLimits();
    benchutil::Run(&argc, argv);
    benchutil::Compare("A4 PDF page item drawn", "cached draw", "first draw", "draws/s", 5.0);
    benchutil::Compare("PNG claiming 1.7 GB loaded", "damaged PNG refused", "valid PNG decoded", "loads/s", 1.0);
    benchutil::Compare("progressive JPEG of 4000 x 4000 loaded", "JPEG of 20000 scans refused", "valid JPEG decoded",
                       "loads/s", 1.0);
    benchutil::Compare("JPEG of 14 KB claiming 12000 x 12000 loaded", "JPEG claiming 12000 x 12000 refused",
                       "valid JPEG of 14 KB decoded", "loads/s", 1.0);
    benchutil::Compare("progressive JPEG of 14 KB claiming 12000 x 12000 loaded",
                       "progressive JPEG claiming 12000 x 12000 refused", "valid progressive JPEG of 14 KB decoded",
                       "loads/s", 1.0);
    benchutil::Compare("EMF text of 31 scripts at new sizes", "text of 31 scripts drawn", "Latin text drawn", "draws/s",
                       0.5);
    return benchutil::ExitStatus();
}
