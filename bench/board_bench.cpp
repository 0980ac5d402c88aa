// The design board with a page of 2,000 items (texts, rectangles, lines and a
// picture) at zoom 1 and 4:
//  - a full rebuild of the board's cache (grid, border, page, mask) beside the
//    container's own Draw into an image of the same size (target: at most 1.3
//    times its time);
//  - a pan frame painted from the cache (with the frames of ten selected
//    items) beside one drawImage of the cache (target: at most 1.5 times).
//    At zoom 1 the board is fitted to the page (DesignboardAjust), at zoom 4
//    it is a 1600 x 1000 view into the page. The pan frame of a board twice as
//    wide as the page at zoom 1, which also fills the board beyond the page,
//    is shown for information.

#include "board/widgets/designboard.h"

#include "Pmx/container.h"
#include "Pmx/lineitem.h"
#include "Pmx/pictureitems.h"
#include "Pmx/pmxregister.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"
#include "foundation/canvas.h"
#include "foundation/fontsubstitutes.h"

#include "benchutil.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>
#include <string>

namespace {
constexpr int kItems = 2000;
constexpr int kColumns = 20;
const QSize kScreen(1920, 1200);
const QSize kBoard(1600, 1000);
const QPoint kPan(37, -21);

void FillPage(TPmxContainer &page) {
    page.SetDrawDrawWidth(21.0);
    page.SetDrawDrawHeight(29.7);
    for (int i = 0; i < kItems - 1; ++i) {
        std::unique_ptr<TPmxDrawItem> item;
        QString name;
        switch (i % 20) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: {
            auto text = std::make_unique<TPmxDIText>();
            text->Settext(QStringLiteral("Gleitsicht %1,%2 €").arg(10 + i % 190).arg(i % 100, 2, 10, QLatin1Char('0')));
            text->SetTextHight(0.22);
            item = std::move(text);
            name = QStringLiteral("Text");
            break;
        }
        case 9: case 10: case 11: case 12: case 13: case 14: case 15: {
            auto rectangle = std::make_unique<TPmxDIRectangle>();
            rectangle->SetColor(0xE0E0E0);
            item = std::move(rectangle);
            name = QStringLiteral("Rechteck");
            break;
        }
        default: {
            auto line = std::make_unique<TPmxDILine>();
            line->SetLineType(LtBottomLine);
            line->SetLineWidth(0.02);
            item = std::move(line);
            name = QStringLiteral("Linie");
            break;
        }
        }
        TPmxDrawItem *p = item.get();
        page.AddDrawItemX(std::move(item), name);
        p->Width().SetSimpleValue(1.0);
        p->Height().SetSimpleValue(0.25);
        p->Left().SetSimpleValue(0.05 + (i % kColumns) * 1.04);
        p->Top().SetSimpleValue(0.1 + (i / kColumns) * 0.29);
    }
    auto picture = std::make_unique<TPmxDIBitmap>();
    QImage image(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    picture->OwnBitmap().SetImage(image);
    TPmxDrawItem *p = picture.get();
    page.AddDrawItemX(std::move(picture), QStringLiteral("Bild"));
    p->Width().SetSimpleValue(6.0);
    p->Height().SetSimpleValue(4.5);
    p->Left().SetSimpleValue(2.0);
    p->Top().SetSimpleValue(3.0);
}

// A board at 96 dpi showing the page at the zoom, ten items selected.
// At zoom 1 the board is fitted to the page unless asked to be wide.
struct Board {
    TPMXDesignBoard widget;
    TPmxContainer page;

    explicit Board(double zoom, bool wide = false) {
        FillPage(page);
        widget.resize(kBoard);
        TPmxDesignBoardModel &m = widget.Model();
        m.SetScreenSize(kScreen);
        m.SetDpi(96, 96);
        m.SetPmxContainer(&page);
        m.Resize(kBoard.width(), kBoard.height());
        m.SetScale(zoom);
        if (zoom == 1 && !wide) {
            m.DesignboardAjust();
            m.Resize(widget.width(), widget.height());
        }
        QList<TPmxDrawItem *> selected;
        for (int i = 0; i < 10; ++i) selected.append(page.Itemlist()[i * 7]);
        m.SetDragFrameDrawItemList(selected);
        m.RefreshCacheBmp(true);
    }
};

using benchutil::Seconds;

std::string Name(const char *what, double zoom) { return std::string(what) + (zoom > 1 ? " z4" : " z1"); }

// Figure and baseline are timed alternately on the same board, so that a
// busy machine slows both alike.
void BM_CacheRebuild(benchmark::State &state) {
    const double zoom = double(state.range(0));
    Board board(zoom);
    TPmxDesignBoardModel &m = board.widget.Model();
    QImage image(m.CacheBmp().size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(m.CacheBmp().dotsPerMeterX());
    image.setDotsPerMeterY(m.CacheBmp().dotsPerMeterY());
    double rebuild = 0, draw = 0;
    bool rebuildFirst = true;
    auto timeRebuild = [&] { rebuild += Seconds([&] { m.RefreshCacheBmp(true); }); };
    auto timeDraw = [&] {
        draw += Seconds([&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            TCanvas canvas(painter);
            board.page.Draw(m.DrawOffsetX(), m.DrawOffsetY(), canvas, m.Scale(), PmxDtAll, true);
        });
    };
    for (auto _ : state) {
        // Each goes first every other time: what one leaves in the caches helps both alike.
        if (rebuildFirst) {
            timeRebuild();
            timeDraw();
        } else {
            timeDraw();
            timeRebuild();
        }
        rebuildFirst = !rebuildFirst;
    }
    benchmark::DoNotOptimize(image.constBits());
    const double n = double(state.iterations());
    state.counters["rebuild_ms"] = rebuild / n * 1000;
    state.counters["draw_ms"] = draw / n * 1000;
    benchutil::Record(Name("rebuild", zoom), n / rebuild);
    benchutil::Record(Name("draw", zoom), n / draw);
}

void BM_PanFrame(benchmark::State &state) {
    const double zoom = double(state.range(0));
    const bool wide = state.range(1) != 0;
    Board board(zoom, wide);
    board.widget.Model().SetCachebmpOffset(kPan.x(), kPan.y());
    const QImage &cache = board.widget.Model().CacheBmp();
    QImage screen(board.widget.size(), QImage::Format_RGB32);
    double frame = 0, copy = 0;
    for (auto _ : state) {
        frame += Seconds([&] {
            QPainter painter(&screen);
            board.widget.PaintTo(painter);
        });
        copy += Seconds([&] {
            QPainter painter(&screen);
            painter.drawImage(kPan, cache);
        });
    }
    benchmark::DoNotOptimize(screen.constBits());
    const double n = double(state.iterations());
    state.counters["frame_us"] = frame / n * 1e6;
    state.counters["drawImage_us"] = copy / n * 1e6;
    benchutil::Record(Name(wide ? "wide pan frame" : "pan frame", zoom), n / frame);
    benchutil::Record(Name(wide ? "wide drawImage" : "drawImage", zoom), n / copy);
}

BENCHMARK(BM_CacheRebuild)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanFrame)->Args({1, 0})->Args({4, 0})->Args({1, 1})->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    RegisterPmxClasses();
    benchutil::Run(&argc, argv);
    std::printf("\nBoard with a page of %d items, cache limited to %dx%d, board fitted to the page at zoom 1 and "
                "%dx%d at zoom 4\n",
                kItems, kScreen.width(), kScreen.height(), kBoard.width(), kBoard.height());
    benchutil::Compare("cache rebuild zoom 1", "rebuild z1", "draw z1", "frames/s", 1 / 1.3);
    benchutil::Compare("cache rebuild zoom 4", "rebuild z4", "draw z4", "frames/s", 1 / 1.3);
    benchutil::Compare("pan frame zoom 1", "pan frame z1", "drawImage z1", "frames/s", 1 / 1.5);
    benchutil::Compare("pan frame zoom 4", "pan frame z4", "drawImage z4", "frames/s", 1 / 1.5);
    benchutil::Show("pan frame zoom 1, wide board", "wide pan frame z1", "wide drawImage z1", "frames/s");
    return benchutil::ExitStatus();
}
