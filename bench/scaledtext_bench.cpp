// A page of 5,000 scaled texts painted into a 1920 x 1080 image, beside the
// same strings drawn as pre-laid-out QStaticText. With more texts than the
// recording cache keeps live (2000), every frame also swaps recordings out and
// in; the same page with all recordings live and the swap alone are shown too.

#include "Pmx/scaledtext.h"

#include "foundation/fontsubstitutes.h"

#include "textpage.h"

#include <QGuiApplication>

#include <memory>

namespace {

std::vector<std::unique_ptr<TPmxScaledText>> MakeTexts() {
    std::vector<std::unique_ptr<TPmxScaledText>> texts;
    texts.reserve(textpage::kTexts);
    for (const QString &s : textpage::Strings()) {
        auto text = std::make_unique<TPmxScaledText>();
        text->BeginUpdate();
        text->SetFontName(textpage::kFontName);
        text->SetFontSize(textpage::kFontSize);
        text->SetCaption(s);
        text->EndUpdate();
        texts.push_back(std::move(text));
    }
    return texts;
}

void PaintPage(benchmark::State &state, const std::string &name) {
    const auto texts = MakeTexts();
    textpage::TimeFrames(state, name, [&](QPainter &painter) {
        TCanvas canvas(painter);
        for (int i = 0; i < textpage::kTexts; ++i) {
            const QPoint p = textpage::Position(i);
            texts[size_t(i)]->Paint(canvas, p.x(), p.y(), 1.0);
        }
    });
}

void BM_TPmxScaledText(benchmark::State &state) { PaintPage(state, "TPmxScaledText"); }

void BM_TPmxScaledText_AllLive(benchmark::State &state) {
    TjxManagedMetaFile::SetMaxLiveCount(textpage::kTexts);
    PaintPage(state, "AllLive");
    TjxManagedMetaFile::ResetCache();
}

// One recording swapped out and another restored, per text.
void BM_SwapOutAndIn(benchmark::State &state) {
    const auto texts = MakeTexts();
    for (auto _ : state)
        for (const auto &t : texts) benchmark::DoNotOptimize(&t->ManagedMetaFile().Metafile());
    state.counters["ns/text"] = benchmark::Counter(double(state.iterations()) * textpage::kTexts,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Laying out and recording the page's texts once.
void BM_TPmxScaledText_Layout(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(MakeTexts());
}

BENCHMARK(textpage::BM_QStaticText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TPmxScaledText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TPmxScaledText_AllLive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwapOutAndIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TPmxScaledText_Layout)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    InstallFontSubstitutes();
    benchutil::Run(&argc, argv);
    std::printf("\nPage of %d texts at %d x %d\n", textpage::kTexts, textpage::kWidth, textpage::kHeight);
    textpage::CompareFrames("TPmxScaledText paint", "TPmxScaledText", 1.5);
    textpage::CompareFrames("  all recordings live", "AllLive", 1.5);
    return benchutil::ExitStatus();
}
