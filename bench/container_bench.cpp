// Saving and loading a container of 10,000 items (texts, rectangles, lines; a
// third anchored to others), beside the raw encoding of the same values: the
// same value sequence written with TWriter and read back with TReader, with no
// model behind it. Loading a text lays its display text out once. The target
// is set for loading only: at least 1/3 of the raw reading speed.

#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/filer.h"
#include "Pmx/lineitem.h"
#include "Pmx/pmxregister.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"

#include "foundation/fontsubstitutes.h"

#include "benchutil.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <variant>
#include <vector>

namespace {
// The item count is also the check after each load and the unit of every rate. Kinds rotate by i %
// 3, which gives 3,334 texts, 3,333 rectangles and 3,333 lines.
constexpr int kItems = 10000;

// Builds the page from the loop index alone, apart from the GUID created for it, so the mix of
// items, sizes and anchors is the same in each run.
std::unique_ptr<TPmxContainer> MakePage() {
    auto page = std::make_unique<TPmxContainer>();
    page->SetContainerName(QStringLiteral("Seite 1"));
    page->SetContainerGUID(TPmxContainer::CreateGuid());
    page->SetDrawDrawWidth(21.0);
    page->SetDrawDrawHeight(29.7);
    TPmxDrawItem *previous = nullptr;
    for (int i = 0; i < kItems; ++i) {
        std::unique_ptr<TPmxDrawItem> item;
        QString name;
        switch (i % 3) {
        case 0: {
            auto text = std::make_unique<TPmxDIText>();
            text->Settext(QStringLiteral("Einstärken 1,5 Kunststoff"));
            text->SetTextHight(0.42);
            text->SetColor(0x202020);
            item = std::move(text);
            name = QStringLiteral("Text");
            break;
        }
        case 1: {
            auto rectangle = std::make_unique<TPmxDIRectangle>();
            rectangle->SetColor(0xC0C0C0);
            rectangle->SetColorname(QStringLiteral("Hellgrau"));
            rectangle->SetRoundRecLB(0.2);
            rectangle->SetRoundRecRB(0.2);
            item = std::move(rectangle);
            name = QStringLiteral("Rechteck");
            break;
        }
        default: {
            auto line = std::make_unique<TPmxDILine>();
            line->SetLineType(LtLeftLine);
            line->SetLineWidth(0.02);
            item = std::move(line);
            name = QStringLiteral("Linie");
            break;
        }
        }
        // Taken before the move: the page owns the item from the next line on and `item` is then
        // empty, so the setters below go through this pointer.
        TPmxDrawItem *p = item.get();
        page->AddDrawItemX(std::move(item), name);
        p->Width().SetSimpleValue(1.5 + (i % 7) * 0.25);
        p->Height().SetSimpleValue(0.5 + (i % 5) * 0.1);
        // Twelve columns 1.6 apart, with the row from integer division: item 25 lands in column 1,
        // row 2, at left 1.6 and top 1.2. The rows run on far below the page height; item 9,999
        // has top 499.8.
        p->Left().SetSimpleValue((i % 12) * 1.6);
        p->Top().SetSimpleValue((i / 12) * 0.6);
        p->SetLayerNr(static_cast<quint8>(i % 4));
        // An index with remainder 2 follows a rectangle, so lines hang on rectangles and never on
        // another line: item 5 is anchored to item 4. No chain gets longer than one step.
        if (i % 3 == 2 && previous) {
            // anchored to the item before (which itself is free)
            p->Left().CreateDrawItemConnection(previous->Uid(), stRight, 0.2);
            p->VerticalCenter().CreateDrawItemConnection(previous->Uid(), stVerticalCenterBetweenTopBottom, 0);
        }
        previous = p;
    }
    // Runs once all items and anchors exist, before the page is handed out for saving.
    page->AdjustPositionsFromAllItems();
    return page;
}

// Built on the first call and kept: the reference bytes and the timed saves must come from one
// page, as a second one would get a GUID of its own.
TPmxContainer &Page() {
    static std::unique_ptr<TPmxContainer> page = MakePage();
    return *page;
}

// The reference for both writing benchmarks and the input of both readers, saved once from the
// shared page.
const QByteArray &Saved() {
    static const QByteArray bytes = [] {
        TPmxContainer *page = &Page();
        QByteArray b;
        QBuffer buffer(&b);
        buffer.open(QIODevice::WriteOnly);
        page->SaveToStream(buffer);
        return b;
    }();
    return bytes;
}

// The record's values, decoded without a model.
struct Marker {
    // List begin and list end carry no data, so the kind alone is enough to write them again.
    TValueType kind;
};
using Value = std::variant<Marker, qint32, double, QString, bool>;

// Looks at the kind of the next value, then consumes it with the matching call. The three integer
// widths all become qint32; the width is not kept, so TWriter has to choose it again when writing.
// A kind not named here is read as a string, so a new one in the format needs its own case.
Value ReadAny(TReader &r) {
    switch (r.NextValue()) {
    case TValueType::vaList: r.ReadListBegin(); return Marker{TValueType::vaList};
    case TValueType::vaNull: r.ReadListEnd(); return Marker{TValueType::vaNull};
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32: return r.ReadInteger();
    case TValueType::vaExtended: return r.ReadFloat();
    case TValueType::vaFalse:
    case TValueType::vaTrue: return r.ReadBoolean();
    default: return r.ReadString();
    }
}

// Decodes the saved bytes once, until the reader's position reaches their end. QBuffer needs an
// array it may change, hence the copy of the constant reference.
const std::vector<Value> &Values() {
    static const std::vector<Value> values = [] {
        QByteArray in = Saved();
        QBuffer buffer(&in);
        buffer.open(QIODevice::ReadOnly);
        TReader r(buffer, 200000);
        std::vector<Value> v;
        while (r.Position() < in.size()) v.push_back(ReadAny(r));
        return v;
    }();
    return values;
}

using benchutil::Seconds;

// Asking for the saved size before the loop also builds the page and the reference, which keeps
// both out of the timing.
void BM_Save(benchmark::State &state) {
    TPmxContainer *page = &Page();
    QByteArray out;
    out.reserve(Saved().size() + 1024);
    double seconds = 0;
    for (auto _ : state) {
        out.clear();
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        seconds += Seconds([&] { page->SaveToStream(buffer); });
        benchmark::DoNotOptimize(out.data());
    }
    // Compares the output of the last iteration, outside the timing.
    if (out != Saved()) state.SkipWithError("saved bytes differ");
    // Items per second: 20 saves in 0.5 s would give 400,000.
    benchutil::Record("save", state.iterations() * double(kItems) / seconds);
}

void BM_RawWrite(benchmark::State &state) {
    const std::vector<Value> &values = Values();
    QByteArray out;
    out.reserve(Saved().size() + 1024);
    double seconds = 0;
    for (auto _ : state) {
        out.clear();
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        seconds += Seconds([&] {
            // Lives inside the timed block, so its setup and end count. There is no explicit
            // flush: what it still buffers has to reach the array when it goes out of scope, or
            // the comparison after the loop fails.
            TWriter w(buffer, 200000);
            for (const Value &v : values) {
                if (auto m = std::get_if<Marker>(&v)) w.WriteValue(m->kind);
                else if (auto i = std::get_if<qint32>(&v)) w.WriteInteger(*i);
                else if (auto d = std::get_if<double>(&v)) w.WriteFloat(*d);
                else if (auto s = std::get_if<QString>(&v)) w.WriteString(*s);
                else w.WriteBoolean(std::get<bool>(v));
            }
        });
        benchmark::DoNotOptimize(out.data());
    }
    if (out != Saved()) state.SkipWithError("raw bytes differ");
    // Counted in items, not values, so that the rate can stand beside that of the save.
    benchutil::Record("raw write", state.iterations() * double(kItems) / seconds);
}

// Loads and raw reads in rounds, each timed by the thread's CPU time: 41
// ratios, whose median holds where a load's time strays with the allocator's
// state and the machine's load.
constexpr int kLoadRounds = 41;
// The works are numbered from 0, as the rounds pass them to the callback; the last name is their
// count.
enum TLoadWork : size_t { kLoad, kRawRead, kLoadWorks };
// Filled by the benchmark and read by main after the run, hence global.
benchutil::TRounds gLoadRounds;

// One load of the saved page; the page dropped and the uid changes its load
// recorded cleared untimed, so that each load starts as the first one of a
// program does.
double TimedLoad(QByteArray &aIn, benchmark::State &aState) {
    // Page and buffer are made before the clock starts; only the load itself is timed.
    auto page = std::make_unique<TPmxContainer>();
    QBuffer buffer(&aIn);
    buffer.open(QIODevice::ReadOnly);
    const double seconds = benchutil::ThreadCpuSeconds([&] { page->LoadFromStream(buffer, false); });
    if (page->DrawItemCount() != kItems) aState.SkipWithError("items lost");
    page.reset();
    TPmxDrawItem::ClearUIdChangeDict();
    return seconds;
}

// The same values read with TReader alone.
double TimedRawRead(QByteArray &aIn) {
    // Fetched outside the timed block, so that a first call's decoding is not measured.
    const size_t count = Values().size();
    QBuffer buffer(&aIn);
    buffer.open(QIODevice::ReadOnly);
    size_t sink = 0;
    const double seconds = benchutil::ThreadCpuSeconds([&] {
        TReader r(buffer, 200000);
        // Summing the variant index uses each result, so the reads can't be dropped as unused. The
        // values are discarded at once, not collected.
        for (size_t i = 0; i < count; ++i) sink += ReadAny(r).index();
    });
    benchmark::DoNotOptimize(sink);
    return seconds;
}

void BM_LoadBesideRawRead(benchmark::State &state) {
    QByteArray in = Saved();
    // Called for its effect: the value list is built before the first round.
    Values();
    for (auto _ : state)
        gLoadRounds.Run(kLoadRounds, kLoadWorks,
                        [&](size_t aWork) { return aWork == kLoad ? TimedLoad(in, state) : TimedRawRead(in); });
    state.counters["load_ms"] = gLoadRounds.Seconds(kLoad) * 1000;
    state.counters["raw_read_ms"] = gLoadRounds.Seconds(kRawRead) * 1000;
}

BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
// One iteration is enough, as the rounds inside it do the repeating.
BENCHMARK(BM_LoadBesideRawRead)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

// Fonts and classes are set up before the run, because the page is first built, and items are
// first loaded, inside it.
int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    InstallFontSubstitutes();
    RegisterPmxClasses();
    benchutil::Run(&argc, argv);
    std::printf("\nContainer of %d items, %lld bytes, %zu values\n", kItems, static_cast<long long>(Saved().size()),
                Values().size());
    benchutil::Show("container save", "save", "raw write", "items/s");
    // Written 1.0 / 3 because 1 / 3 would be integer 0. A load of 30 ms beside a raw read of 10 ms
    // would just meet it.
    benchutil::CompareRates("container load", gLoadRounds, kLoad, kRawRead, "raw read", kItems, "items/s", 1.0 / 3);
    return benchutil::ExitStatus();
}
