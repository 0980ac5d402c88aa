// A page of 5,000 text items in a container painted into a 1920 x 1080 image,
// beside the same strings drawn as pre-laid-out QStaticText. Each frame draws
// every item as the page drawing does: display text, colour, position and the
// scaled text's painting. Shown too: the items' scaled texts painted alone,
// the page with all recordings live, the coloured plate of a colour separation
// (black texts are left out there) and a page of rectangles and lines.

#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/lineitem.h"
#include "Pmx/metafilecache.h"
#include "Pmx/pmxregister.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"

#include "foundation/fontsubstitutes.h"

#include "textpage.h"

#include <QGuiApplication>

#include <memory>

namespace {
double PixelsToCm(int pixels) { return pixels * 2.54 / 96.0; }

// The page's texts as items: left-aligned, 8 points, black.
std::unique_ptr<TPmxContainer> MakeTextPage() {
    auto page = std::make_unique<TPmxContainer>();
    for (int i = 0; i < textpage::kTexts; ++i) {
        auto item = std::make_unique<TPmxDIText>();
        TPmxDIText *text = item.get();
        page->AddDrawItemX(std::move(item), QStringLiteral("Text"));
        text->Settext(textpage::Strings()[i]);
        text->SetFontName(textpage::kFontName);
        text->SetTextHightPT(textpage::kFontSize);
        const QPoint p = textpage::Position(i);
        text->Left().SetSimpleValue(PixelsToCm(p.x()));
        text->Top().SetSimpleValue(PixelsToCm(p.y()));
    }
    return page;
}

void DrawPage(TPmxContainer &page, QPainter &painter, TPmxDrawType type) {
    TCanvas canvas(painter);
    for (TPmxDrawItem *item : page.Itemlist()) item->Draw(0, 0, canvas, 1.0, type);
}

void BM_TPmxDIText(benchmark::State &state) {
    auto page = MakeTextPage();
    textpage::TimeFrames(state, "TPmxDIText", [&](QPainter &painter) { DrawPage(*page, painter, PmxDtAll); });
}

// The items' scaled texts painted directly at the items' places: what the
// items add to painting is the difference to BM_TPmxDIText.
void BM_ItemScaledTexts(benchmark::State &state) {
    auto page = MakeTextPage();
    textpage::TimeFrames(state, "ScaledTextsOnly", [&](QPainter &painter) {
        TCanvas canvas(painter);
        int i = 0;
        for (TPmxDrawItem *item : page->Itemlist()) {
            const QPoint p = textpage::Position(i++);
            static_cast<TPmxDIText *>(item)->ScaledText().Paint(canvas, p.x(), p.y(), 1.0);
        }
    });
}

void BM_TPmxDIText_AllLive(benchmark::State &state) {
    TjxManagedMetaFile::SetMaxLiveCount(textpage::kTexts);
    auto page = MakeTextPage();
    textpage::TimeFrames(state, "AllLive", [&](QPainter &painter) { DrawPage(*page, painter, PmxDtAll); });
    TjxManagedMetaFile::ResetCache();
}

void BM_TPmxDIText_OnlyColor(benchmark::State &state) {
    auto page = MakeTextPage();
    textpage::TimeFrames(state, "OnlyColor", [&](QPainter &painter) { DrawPage(*page, painter, PmxDtOnlyColor); });
}

// 2,500 rectangles with borders and 2,500 lines.
void BM_ShapesAndLines(benchmark::State &state) {
    TPmxContainer page;
    for (int i = 0; i < textpage::kTexts; ++i) {
        const QPoint p = textpage::Position(i);
        TPmxDrawItem *item;
        if (i % 2 == 0) {
            auto rectangle = std::make_unique<TPmxDIRectangle>();
            rectangle->SetColor(0xE0E0E0);
            rectangle->SetBorderWidth(0.02);
            item = rectangle.get();
            page.AddDrawItemX(std::move(rectangle), QStringLiteral("Rechteck"));
        } else {
            auto line = std::make_unique<TPmxDILine>();
            line->SetLineWidth(0.02);
            item = line.get();
            page.AddDrawItemX(std::move(line), QStringLiteral("Linie"));
        }
        item->Width().SetSimpleValue(2.4);
        item->Height().SetSimpleValue(0.1);
        item->Left().SetSimpleValue(PixelsToCm(p.x()));
        item->Top().SetSimpleValue(PixelsToCm(p.y()));
    }
    textpage::TimeFrames(state, "ShapesAndLines", [&](QPainter &painter) { DrawPage(page, painter, PmxDtAll); });
}

BENCHMARK(textpage::BM_QStaticText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TPmxDIText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemScaledTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TPmxDIText_AllLive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TPmxDIText_OnlyColor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapesAndLines)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    InstallFontSubstitutes();
    RegisterPmxClasses();
    benchutil::Run(&argc, argv);
    std::printf("\nPage of %d text items at %d x %d\n", textpage::kTexts, textpage::kWidth, textpage::kHeight);
    textpage::CompareFrames("TPmxDIText page", "TPmxDIText", 1.5);
    textpage::CompareFrames("  their scaled texts alone", "ScaledTextsOnly", 1.5);
    textpage::CompareFrames("  all recordings live", "AllLive", 1.5);
    textpage::CompareFrames("  colored plate", "OnlyColor", 1.5);
    const auto &rates = benchutil::Rates();
    if (rates.count("ShapesAndLines"))
        std::printf("%-28s %8.2f ms/frame\n", "rectangles and lines", 1000 / rates.at("ShapesAndLines"));
    return benchutil::ExitStatus();
}
