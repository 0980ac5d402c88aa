// The XML scanner under TjxXMLParser on a generated 20 MB catalogue-like
// document, beside QXmlStreamReader reading the same bytes.
#include "foundation/xmlparser.h"
#include "foundation/xmlwriter.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include "benchutil.h"

#include <QCoreApplication>

#include <chrono>

namespace {

// Elements only, escaped texts, no white space: the form the catalogue writes.
const QByteArray &CatalogueDocument() {
    // The lambda runs on the first call only, and the static keeps its result, so both benchmarks
    // and main work on the same bytes. Both benchmarks ask for the document before their loops
    // start, which keeps the building out of the measured time.
    static const QByteArray doc = [] {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        XmlWriteTag(out, QStringLiteral("Data"), false);
        XmlWriteTag(out, QStringLiteral("GlasListe"), false);
        // The size is tested before each record, so the document ends on a complete Glas record
        // and runs slightly past the limit, which is 20 x 1024 x 1024 = 20,971,520 bytes at full
        // size.
        for (int i = 0; out.size() < benchutil::Sized(20, 1) * 1024 * 1024; ++i) {
            XmlWriteTag(out, QStringLiteral("Glas"), false);
            XmlWriteElement(out, QStringLiteral("ED"), QStringLiteral("202401151230"), true, false);
            XmlWriteInt64(out, QStringLiteral("OID"), false, 100000 + i);
            XmlWriteElement(out, QStringLiteral("Bezeichnung"),
                            QStringLiteral("Einstärken Kunststoff 1.6 <superentspiegelt> & gehärtet Nr. ") +
                                QString::number(i),
                            true, false);
            // The codes repeat after 997 records, from EK16SE0 to EK16SE996.
            XmlWriteElement(out, QStringLiteral("Code"), QStringLiteral("EK16SE%1").arg(i % 997), true, false);
            // The prices run from 12.5 to 12.5 + 99 x 0.25 = 37.25 and then start again.
            XmlWriteFloat(out, QStringLiteral("Preis"), false, 12.5 + (i % 100) * 0.25);
            XmlWriteBool(out, QStringLiteral("Aktiv"), (i % 3) != 0, false, false);
            XmlWriteTag(out, QStringLiteral("Durchmesser"), false);
            for (int d = 0; d < 3; ++d) XmlWriteInt64(out, QStringLiteral("D"), false, 60 + d * 5);
            XmlWriteTag(out, QStringLiteral("Durchmesser"), true);
            XmlWriteElement(out, QStringLiteral("Info"), QStringLiteral("Zeile 1\r\nZeile 2 mit € und ½"), true,
                            false);
            XmlWriteTag(out, QStringLiteral("Glas"), true);
        }
        XmlWriteTag(out, QStringLiteral("GlasListe"), true);
        XmlWriteTag(out, QStringLiteral("Data"), true);
        return out.data();
    }();
    return doc;
}

// Setting up the parser and its callback is part of the measured time, just as constructing the
// reader is in the baseline.
void BM_TjxXMLParser_ScanAll(benchmark::State &state) {
    const QByteArray &doc = CatalogueDocument();
    qint64 events = 0, chars = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        TjxXMLParser parser;
        parser.SetBuffer(doc);
        // The callback only counts and adds up lengths, so the figure reflects the scanning and
        // the handing over of strings, not any work done with them.
        parser.SetOnScanLine([&](TjxXMLParser *, TPartType, const QString &path, const QString &element,
                                 const QString &value, const QString &, const QString &) {
            ++events;
            chars += path.size() + element.size() + value.size();
        });
        parser.ScanAll();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // Records millions of bytes per second: 10 passes over 20,971,520 bytes in 2 seconds give
    // 209.7 / 2 = 104.9.
    benchutil::Record("TjxXMLParser", double(state.iterations()) * double(doc.size()) / 1e6 / seconds);
    // The sum has to count as used, or the compiler could drop the work that produces it.
    benchmark::DoNotOptimize(chars);
    state.SetBytesProcessed(int64_t(state.iterations()) * doc.size());
    state.counters["events"] = double(events) / double(state.iterations());
}

// Baseline: Qt's reader over the same bytes, touching every name and text.
void BM_QXmlStreamReader(benchmark::State &state) {
    const QByteArray &doc = CatalogueDocument();
    qint64 events = 0, chars = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        QXmlStreamReader reader(doc);
        // atEnd() also turns true after a parse error, so a malformed document ends the loop
        // instead of hanging it.
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
            // Start and end tags both count, so an element D holding 60 makes three events and 1 +
            // 2 + 1 = 4 characters.
            case QXmlStreamReader::EndElement: chars += reader.name().size(); ++events; break;
            case QXmlStreamReader::Characters: chars += reader.text().size(); ++events; break;
            default: break;
            }
        }
        // After an error only part of the document was read, and a rate over its full size would
        // be too high.
        if (reader.hasError()) state.SkipWithError("QXmlStreamReader error");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    benchutil::Record("QXmlStreamReader", double(state.iterations()) * double(doc.size()) / 1e6 / seconds);
    benchmark::DoNotOptimize(chars);
    state.SetBytesProcessed(int64_t(state.iterations()) * doc.size());
    state.counters["events"] = double(events) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_TjxXMLParser_ScanAll)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2));
BENCHMARK(BM_QXmlStreamReader)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2));
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // The benchmarks run before the comparison, which finds their figures under the names they
    // were recorded with.
    benchutil::Run(&argc, argv);
    std::printf("\n%.1f MB catalogue-like document (elements only, escaped texts)\n",
                double(CatalogueDocument().size()) / 1e6);
    benchutil::Compare("XML scan", "TjxXMLParser", "QXmlStreamReader", "MB/s", 3.0);
    return benchutil::ExitStatus();
}
