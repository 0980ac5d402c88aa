// A sorted list of 100,000 rows: sorting by a text column and by a number
// column, each beside std::sort of the same keys, and painting one screen of
// rows beside plain QPainter drawing of the same cells.

#include "foundation/convert.h"
#include "foundation/widgets/listgd.h"

#include "benchutil.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {
// Times a sorted list widget against plain baselines working on the same generated rows. Rows()
// holds the data and List() the one widget, and since the list benchmarks share that widget, each
// sets the sort column it needs before timing. Every benchmark sums only its timed sections and
// records a rate under a text name. After the run, main compares those rates in pairs by the same
// names, so a name changed in one place must change in the other.
const int kRows = benchutil::Sized(100000, 10000);
constexpr int kScreenWidth = 900;
constexpr int kScreenHeight = 700;

struct Data {
    std::vector<QString> names;
    std::vector<QString> numbers;
    std::vector<QString> codes;
};

// Built on the first call and kept for the whole run. The fixed seed makes the generator give the
// same sequence each time, so the list and the baselines work on the same keys.
const Data &Rows() {
    static const Data data = [] {
        Data d;
        std::mt19937 random(4711);
        const QStringList words = {QStringLiteral("Einstärke"),  QStringLiteral("Gleitsicht"), QStringLiteral("Bifokal"),
                                   QStringLiteral("Sonnenschutz"), QStringLiteral("Entspiegelung"), QStringLiteral("Hartschicht"),
                                   QStringLiteral("Tönung"),      QStringLiteral("Polarisation"), QStringLiteral("Nahkomfort")};
        for (int r = 0; r < kRows; ++r) {
            d.names.push_back(words[int(random() % words.size())] + QLatin1Char(' ') +
                              words[int(random() % words.size())].toLower() + QLatin1Char(' ') +
                              QString::number(random() % 100000));
            // The cast comes before the subtraction because the generator's result is unsigned and
            // would wrap instead of going negative. A draw of 0 gives -500000 cents, or -5000.00;
            // the largest draw gives 14999.99.
            const qint64 cents = qint64(random() % 2000000) - 500000;
            d.numbers.push_back(FloatToStrDecimals(2, false, false, cents / 100.0));
            d.codes.push_back(QStringLiteral("A%1").arg(r));
        }
        return d;
    }();
    return data;
}

TjxListGd &List() {
    // Held by pointer and not deleted: a static widget object would be destroyed after main's
    // QApplication, which a widget must not outlive.
    static TjxListGd *list = [] {
        auto *l = new TjxListGd;
        l->resize(kScreenWidth, kScreenHeight);
        l->OnGetItemCount = [](int &n) { n = kRows; };
        l->OnGetColNames = [](int i, QString &caption, int &width, Qt::Alignment &align) {
            // Columns count from 1 here but from 0 in OnGetItemData, so the price is i == 2 here
            // and c == 1 there.
            static const char *names[] = {"Bezeichnung", "Preis", "Code"};
            if (i <= 3) caption = QString::fromLatin1(names[i - 1]);
            width = i == 1 ? 300 : 120;
            if (i == 2) align = Qt::AlignRight;
        };
        l->OnGetItemData = [](QString &text, TjxListDataType &kind, int c, int r) {
            const Data &d = Rows();
            switch (c) {
            case 0: text = d.names[size_t(r)]; break;
            case 1:
                text = d.numbers[size_t(r)];
                // Marks the formatted price as a number; the other columns leave kind as the
                // caller set it.
                kind = cdtFloat;
                break;
            default: text = d.codes[size_t(r)]; break;
            }
        };
        l->ItemCount();
        return l;
    }();
    return *list;
}

// Returns elapsed seconds on a monotonic clock. Callers add up the results, which keeps
// per-iteration setup, such as copying keys, out of the recorded rate.
template <class F>
double Timed(F &&f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// column counts from 1, as in OnGetColNames. The direction flips on every pass, starting with
// lhdown, so no pass repeats the direction of the one before.
void SortList(benchmark::State &state, int column, const char *name) {
    TjxListGd &list = List();
    list.SetSortIndex(column);
    double seconds = 0;
    bool ascending = true;
    for (auto _ : state) {
        ascending = !ascending;
        // Writing the direction re-sorts.
        seconds += Timed([&] { list.SetSortType(ascending ? lhup : lhdown); });
        benchmark::DoNotOptimize(list.DisplayToDataRow(0));
    }
    // Rows per second: 10 passes over 100,000 rows in 2 seconds record 500,000.
    benchutil::Record(name, state.iterations() * double(kRows) / seconds);
}

void BM_ListSortText(benchmark::State &state) { SortList(state, 1, "list text"); }
void BM_ListSortNumber(benchmark::State &state) { SortList(state, 2, "list number"); }

void BM_StdSortText(benchmark::State &state) {
    double seconds = 0;
    for (auto _ : state) {
        // A fresh copy for each pass, made outside the timing; sorting in place would otherwise
        // hand the next pass keys already in order.
        std::vector<QString> keys = Rows().names;
        seconds += Timed([&] {
            std::sort(keys.begin(), keys.end(),
                      [](const QString &a, const QString &b) { return CompareTextAscii(a, b) < 0; });
        });
        benchmark::DoNotOptimize(keys.data());
    }
    benchutil::Record("std::sort text", state.iterations() * double(kRows) / seconds);
}

void BM_StdSortNumber(benchmark::State &state) {
    std::vector<double> values;
    // The texts are parsed once, before the loop, so this baseline sorts ready doubles, while the
    // list is handed the prices as text.
    for (const QString &t : Rows().numbers) values.push_back(SafeStrToFloat(t));
    double seconds = 0;
    for (auto _ : state) {
        std::vector<double> keys = values;
        seconds += Timed([&] { std::sort(keys.begin(), keys.end()); });
        benchmark::DoNotOptimize(keys.data());
    }
    benchutil::Record("std::sort number", state.iterations() * double(kRows) / seconds);
}

void BM_ListPaint(benchmark::State &state) {
    TjxListGd &list = List();
    list.SetSortIndex(1);
    // Starts in the middle of the rows, at 50,000 of 100,000, so a full screen of rows follows.
    // Sorting and scrolling stay outside the timing.
    list.SetTopRow(kRows / 2);
    QImage image(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    double seconds = 0;
    for (auto _ : state) {
        seconds += Timed([&] {
            QPainter painter(&image);
            list.PaintRows(painter);
        });
    }
    benchutil::Record("list paint", state.iterations() / seconds);
}

// The same visible cells drawn straight with QPainter: row fill and text.
void BM_QPainterPaint(benchmark::State &state) {
    TjxListGd &list = List();
    // One row beyond the visible count, which also covers a row cut off at the bottom edge. The
    // geometry comes from the list, so both paint benchmarks use the same row height and header
    // offset.
    const int rows = list.VisibleRowCount() + 1;
    const int height = list.RowHeight();
    const int top = list.HeaderControlHeight();
    QImage image(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    const QFont font = list.font();
    double seconds = 0;
    for (auto _ : state) {
        seconds += Timed([&] {
            QPainter painter(&image);
            painter.setFont(font);
            painter.fillRect(image.rect(), Qt::white);
            const Data &d = Rows();
            for (int i = 0; i < rows; ++i) {
                const int r = kRows / 2 + i;
                const int y = top + i * height + 1;
                painter.fillRect(QRect(1, y, kScreenWidth - 2, height), i % 2 ? Qt::white : QColor(0xDD, 0xDD, 0xDD));
                // The x values follow the list's column widths of 300, 120 and 120, starting at 1:
                // the columns begin at 1, 301 and 421, and each text is inset by 2 pixels on both
                // sides, giving widths of 296 and 116.
                painter.drawText(QRect(3, y, 296, height), Qt::AlignVCenter, d.names[size_t(r)]);
                painter.drawText(QRect(303, y, 116, height), Qt::AlignVCenter | Qt::AlignRight, d.numbers[size_t(r)]);
                painter.drawText(QRect(423, y, 116, height), Qt::AlignVCenter, d.codes[size_t(r)]);
            }
        });
    }
    benchutil::Record("QPainter paint", state.iterations() / seconds);
}

BENCHMARK(BM_StdSortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSortNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPaint)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    // Must precede the QApplication, which chooses its platform plugin while being constructed;
    // with offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchutil::Run(&argc, argv);
    std::printf("\n%d rows; a list sort asks the owner for every key and builds both row maps\n", kRows);
    // The last argument is the target ratio of the list's rate to the baseline's: 2 million rows/s
    // against 6 million just meets a third.
    benchutil::Compare("list sort by text", "list text", "std::sort text", "rows/s", 1.0 / 3);
    benchutil::Compare("list sort by number", "list number", "std::sort number", "rows/s", 1.0 / 3);
    benchutil::Compare("list paint one screen", "list paint", "QPainter paint", "screens/s", 1.0 / 3);
    return benchutil::ExitStatus();
}
