// Load and save of a generated document file: 200 pages of 50 text items, 100
// pictures and a catalogue of 2,000 lenses. The catalogue's SF6 part is timed
// apart (its import and export alone); the rest is the same document without
// catalogue. Baselines: the rest of the load beside inflating the same
// members with the zip library and reading the page and list records with the
// drawing library's reader; the rest of the save beside writing those records
// and deflating the members into an archive. Targets: each rest at most 1.5
// times its baseline (ratio at least 0.667). The load's peak memory is printed.
// The fingerprint that tells whether the document changed (asked by "Laden"
// and "Beenden") is shown beside the whole save of the same document; target:
// at most half its time. The fingerprint of a document holding the large SF6
// catalogue of the catalogue benchmarks (sf6catalogue.h) is printed beside a
// second, its target, and beside what making and hashing that catalogue's
// SF6 members takes, which the fingerprint leaves to the catalogue's revision.
// A document of five pictures of 3,000 x 2,000 held as pixels (three pasted
// onto a page, two in the picture list after "Bildgröße ändern"): its
// fingerprint beside its save; target: at most a quarter of its time.
// "Changed?" (Modified: the derived texts brought up to date, then the
// fingerprint) is shown beside the fingerprint alone: on the benchmark
// document (the two in rounds, one after the other, the first of them
// turning, each timed by the processor time of its thread, the median of the
// rounds' ratios counting; target: at most 1.1 times its time) and on a
// price list of 5,000
// price items over the price benchmarks' catalogue (pricecatalogue.h), whose
// prices it computes anew (figure only). There the refresh of the whole
// document is shown beside the price items of every page refreshed alone,
// the work it cannot leave out (target: at most 1.5 times its time).

#include "designer/baseobject.h"
#include "designer/colors.h"
#include "designer/containers.h"
#include "designer/evskregisters.h"
#include "designer/pages.h"
#include "designer/picturelist.h"
#include "designer/variables.h"

#include "Pmx/filer.h"
#include "Pmx/picture.h"
#include "Pmx/pictureitems.h"
#include "Pmx/pmxregister.h"
#include "Pmx/textitem.h"
#include "catalogue/exchange/sf6files.h"
#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "foundation/sha256.h"
#include "foundation/ziparchive.h"

#include "designer/pricesettings.h"
#include "designer/vskdata.h"

#include "benchutil.h"
#include "pricecatalogue.h"
#include "sf6catalogue.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

const int kPages = benchutil::Sized(200, 10);
constexpr int kItems = 50;
const int kPictures = benchutil::Sized(100, 10);
const int kLenses = benchutil::Sized(2000, 50);

QTemporaryDir &Folder() {
    static QTemporaryDir dir;
    return dir;
}
QString DocFile() { return Folder().filePath(QStringLiteral("doc.jxg")); }
QString RestFile() { return Folder().filePath(QStringLiteral("rest.jxg")); }
QString SaveFile() { return Folder().filePath(QStringLiteral("save.jxg")); }

QByteArray PictureBytes(int aNumber) {
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(qRgb(aNumber % 256, (aNumber * 7) % 256, 90));
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x, y, aNumber));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

void FillDocument(TVsk6DesignerBaseObject &aDoc, bool aKatalog) {
    if (aKatalog) {
        Tvsk6Dataobject &katalog = *aDoc.OwnVsk6Dataobject();
        Tvsk6DataAdresse *adresse = katalog.Adressliste().AddAdresse();
        adresse->SetHerstellerCode(QStringLiteral("BEN"));
        adresse->SetHerstellerSubCode(QStringLiteral("01"));
        adresse->SetLand(QStringLiteral("DE"));
        adresse->SetHerstellername(QStringLiteral("Benchmark"));
        for (int l = 0; l < kLenses; ++l) {
            Tvsk6DataGlas *glas = katalog.Glasliste().AddGlas();
            glas->SetEdvCode(1, QStringLiteral("GL%1").arg(l, 4, 10, QLatin1Char('0')));
            glas->SetBezeichnung(1, blkLang, QStringLiteral("Glas %1").arg(l));
        }
    }
    for (int p = 0; p < kPictures; ++p)
        aDoc.PictureListe()->NewPicture(QStringLiteral("Bild %1").arg(p))->Bitmap().LoadFromBytes(PictureBytes(p));
    for (int c = 0; c < 20; ++c) aDoc.Farbenliste()->FarbeEinfuegen(QStringLiteral("Farbe %1").arg(c))->SetK(c * 5);
    for (int v = 0; v < 20; ++v) aDoc.VariablenListe()->NeueVariable()->SetVarName(QStringLiteral("Var %1").arg(v));
    for (int g = 0; g < 10; ++g) {
        TVsk6DesiObjektGruppe *gruppe = aDoc.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("Gruppe"));
        for (int i = 0; i < 5; ++i) gruppe->AddDrawItemX(std::make_unique<TPmxDIText>(), QStringLiteral("T"));
    }
    aDoc.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Vorlage"));
    for (int p = 0; p < kPages; ++p) {
        TVsk6DesiSeite *seite = aDoc.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite"));
        seite->SetSeitenVorlagenName(QStringLiteral("Vorlage"));
        for (int i = 0; i < kItems; ++i) {
            auto text = std::make_unique<TPmxDIText>();
            text->SetText(QStringLiteral("Glas %1 Preis %2,00 EUR").arg(i).arg(p));
            seite->AddDrawItemX(std::move(text), QStringLiteral("Text"));
        }
    }
    for (int r = 0; r < 10; ++r)
        aDoc.EvskHauptregisterListe()->NeuesHauptregister()->SetBezeichnung(jxLtDe, QStringLiteral("Register %1").arg(r));
}

// The generated document, saved once with and once without catalogue.
TVsk6DesignerBaseObject &Document(bool aKatalog) {
    static TVsk6DesignerBaseObject *mit = nullptr;
    static TVsk6DesignerBaseObject *ohne = nullptr;
    if (!mit) {
        mit = new TVsk6DesignerBaseObject;
        FillDocument(*mit, true);
        mit->SaveToFile(DocFile(), false);
        ohne = new TVsk6DesignerBaseObject;
        FillDocument(*ohne, false);
        ohne->SaveToFile(RestFile(), false);
    }
    return aKatalog ? *mit : *ohne;
}

qint64 gPeakBytes = 0;
double gLoadSeconds = 0;
double gSaveSeconds = 0;

void Record(const char *aName, benchmark::State &aState, double aSeconds) {
    benchutil::Record(aName, aState.iterations() / aSeconds);
}

// ---- the load

void BM_LoadWhole(benchmark::State &state) {
    Document(true);
    double seconds = 0;
    for (auto _ : state) {
        auto root = std::make_unique<TVsk6DesignerBaseObject>();
        const qint64 before = benchutil::StatusBytes("VmRSS:");
        benchutil::ResetPeak();
        seconds += benchutil::Seconds([&] { root->LoadFromFile(DocFile()); });
        gPeakBytes = std::max(gPeakBytes, benchutil::StatusBytes("VmHWM:") - before);
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    gLoadSeconds = seconds / double(state.iterations());
    Record("load whole", state, seconds);
}

void BM_LoadSf6Part(benchmark::State &state) {
    Document(true);
    double seconds = 0;
    for (auto _ : state) {
        Tvsk6Dataobject katalog;
        seconds += benchutil::Seconds([&] {
            TZipArchive zip;
            zip.Open(DocFile(), TZipMode::zmRead);
            TSf6Files files;
            files.LoadSf6StringsFromZip(zip);
            if (!files.Sf6StringsToDataobject(katalog, nullptr)) state.SkipWithError("SF6 import failed");
        });
    }
    Record("load SF6", state, seconds);
}

void BM_LoadRest(benchmark::State &state) {
    Document(false);
    double seconds = 0;
    for (auto _ : state) {
        TVsk6DesignerBaseObject root;
        seconds += benchutil::Seconds([&] { root.LoadFromFile(RestFile()); });
        if (root.Seitenliste()->Count() != kPages) state.SkipWithError("pages missing");
    }
    Record("load rest", state, seconds);
}

// Baseline: every member inflated, the list records read with the drawing
// library's reader into lists of their own (no document around them).
void BM_InflateAndRead(benchmark::State &state) {
    Document(false);
    double seconds = 0;
    for (auto _ : state) {
        TVsk6DesiPictureList bilder;
        TVsk6DesignerFarbenliste farben;
        TVsk6DesignerVariablenListe variablen;
        TVsk6DesiObjektGruppeListe gruppen;
        TVsk6DesiSeitenVorlagenListe vorlagen;
        TVsk6DesiSeitenListe seiten;
        TVsk6EvskHauptregisterListe register_;
        const std::map<QString, std::function<void(TReader &)>> listen{
            {QStringLiteral("PictureList.dat"), [&](TReader &r) { bilder.ReadListData(r); }},
            {QStringLiteral("Color.dat"), [&](TReader &r) { farben.ReadData(r); }},
            {QStringLiteral("Variable.dat"), [&](TReader &r) { variablen.ReadData(r); }},
            {QStringLiteral("ObjectGroup.dat"), [&](TReader &r) { gruppen.TPmxContainerList::ReadContainerListData(r, true); }},
            {QStringLiteral("PagesTemplate.dat"), [&](TReader &r) { vorlagen.TPmxContainerList::ReadContainerListData(r, true); }},
            {QStringLiteral("Pages.dat"), [&](TReader &r) { seiten.TPmxContainerList::ReadContainerListData(r, true); }},
            {QStringLiteral("EvskRegister.dat"), [&](TReader &r) { register_.ReadData(r); }}};
        seconds += benchutil::Seconds([&] {
            TZipArchive zip;
            zip.Open(RestFile(), TZipMode::zmRead);
            for (int i = 0; i < zip.FileCount(); ++i) {
                QByteArray bytes = zip.Read(i);
                const auto list = listen.find(zip.FileName(i));
                if (list == listen.end()) continue;
                QBuffer stream(&bytes);
                stream.open(QIODevice::ReadOnly);
                TReader reader(stream, 200'000);
                reader.ReadString();
                list->second(reader);
            }
        });
        if (seiten.Count() != kPages) state.SkipWithError("pages missing");
    }
    Record("inflate+read", state, seconds);
}

// ---- the save

// The whole document, or the same without catalogue (the rest).
void BM_Save(benchmark::State &state, bool aKatalog) {
    TVsk6DesignerBaseObject &doc = Document(aKatalog);
    double seconds = 0;
    for (auto _ : state) {
        QFile::remove(SaveFile());
        seconds += benchutil::Seconds([&] { doc.SaveToFile(SaveFile(), false); });
    }
    if (aKatalog) gSaveSeconds = seconds / double(state.iterations());
    Record(aKatalog ? "save whole" : "save rest", state, seconds);
}

void BM_SaveSf6Part(benchmark::State &state) {
    TVsk6DesignerBaseObject &doc = Document(true);
    Tvsk6Dataobject &katalog = *doc.OwnVsk6Dataobject();
    double seconds = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        seconds += benchutil::Seconds([&] {
            TSf6Files::SaveDataobjectToSf6ZIPStream(katalog, TSf6Files::TSaveOptionsRec::DocumentSave(katalog), buffer);
        });
    }
    Record("save SF6", state, seconds);
}

// Baseline: the list records written with the drawing library's writer and
// every member of the same file deflated into an archive in memory.
void BM_WriteAndDeflate(benchmark::State &state) {
    TVsk6DesignerBaseObject &doc = Document(false);
    std::vector<std::pair<QString, QByteArray>> members;
    {
        TZipArchive zip;
        zip.Open(RestFile(), TZipMode::zmRead);
        for (int i = 0; i < zip.FileCount(); ++i) members.emplace_back(zip.FileName(i), zip.Read(i));
    }
    const std::vector<std::function<void(TWriter &)>> listen{
        [&](TWriter &w) { doc.PictureListe()->WriteListData(w, false); },
        [&](TWriter &w) { doc.Farbenliste()->WriteData(w); },
        [&](TWriter &w) { doc.VariablenListe()->WriteData(w); },
        [&](TWriter &w) { doc.PmxObjektGruppeListe()->TPmxContainerList::WriteContainerListData(w, nullptr); },
        [&](TWriter &w) { doc.SeitenVorlagenListe()->TPmxContainerList::WriteContainerListData(w, nullptr); },
        [&](TWriter &w) { doc.Seitenliste()->TPmxContainerList::WriteContainerListData(w, nullptr); },
        [&](TWriter &w) { doc.EvskHauptregisterListe()->WriteData(w); }};
    double seconds = 0;
    for (auto _ : state) {
        seconds += benchutil::Seconds([&] {
            for (const auto &write : listen) {
                QByteArray bytes;
                QBuffer stream(&bytes);
                stream.open(QIODevice::WriteOnly);
                TWriter writer(stream, 200'000);
                write(writer);
                writer.FlushBuffer();
                benchmark::DoNotOptimize(bytes.data());
            }
            QBuffer buffer;
            buffer.open(QIODevice::ReadWrite);
            TZipArchive zip;
            zip.Open(&buffer, TZipMode::zmWrite);
            for (const auto &[name, data] : members) zip.Add(data, name);
            zip.Close();
        });
    }
    Record("write+deflate", state, seconds);
}

// ---- the fingerprint

void BM_Fingerprint(benchmark::State &state) {
    TVsk6DesignerBaseObject &doc = Document(true);
    double seconds = 0;
    for (auto _ : state) seconds += benchutil::Seconds([&] { benchmark::DoNotOptimize(doc.Fingerprint()); });
    Record("fingerprint", state, seconds);
}

const int kLargeCatalogueLenses = benchutil::Sized(2000, 20);
double gLargeFingerprintSeconds = 0;
double gCatalogueHashSeconds = 0;

// The generated document with the large catalogue in place of its own.
TVsk6DesignerBaseObject &LargeCatalogueDocument(benchmark::State &state) {
    static TVsk6DesignerBaseObject *doc = nullptr;
    if (!doc) {
        doc = new TVsk6DesignerBaseObject;
        FillDocument(*doc, false);
        if (!sf6catalogue::Import(*doc->OwnVsk6Dataobject(), sf6catalogue::Archive(kLargeCatalogueLenses)))
            state.SkipWithError("import failed");
    }
    return *doc;
}

void BM_FingerprintLargeCatalogue(benchmark::State &state) {
    TVsk6DesignerBaseObject &doc = LargeCatalogueDocument(state);
    double seconds = 0;
    for (auto _ : state) seconds += benchutil::Seconds([&] { benchmark::DoNotOptimize(doc.Fingerprint()); });
    gLargeFingerprintSeconds = seconds / double(state.iterations());
    Record("fingerprint large catalogue", state, seconds);
}

// What the fingerprint would take more with the catalogue in it: the large
// catalogue's SF6 members made and hashed.
void BM_LargeCatalogueHashed(benchmark::State &state) {
    Tvsk6Dataobject &catalogue = *LargeCatalogueDocument(state).OwnVsk6Dataobject();
    double seconds = 0;
    for (auto _ : state)
        seconds += benchutil::Seconds([&] {
            TSf6Files sf6;
            sf6.DataObjectToSf6Strings(catalogue, TSf6Files::TSaveOptionsRec::DocumentSave(catalogue));
            TjxSha256 hash;
            for (int i = 0; i < TSf6Files::MemberNames().size(); ++i) hash.Add(sf6.Table(i).Encoded());
            benchmark::DoNotOptimize(hash.Result());
        });
    gCatalogueHashSeconds = seconds / double(state.iterations());
    Record("large catalogue hashed", state, seconds);
}

// ---- pictures held as pixels

constexpr int kPixelPictures = 5;
constexpr int kPixelPicturesPasted = 3;
const int kPixelPictureWidth = benchutil::Sized(3000, 300);
const int kPixelPictureHeight = benchutil::Sized(2000, 200);

// Gradients, as a pasted screenshot or drawing holds smooth areas.
QImage PixelPicture(int aNumber, int aWidth, int aHeight) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    for (int y = 0; y < aHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < aWidth; ++x)
            line[x] = qRgb(x * 255 / aWidth, y * 255 / aHeight, (aNumber * 40 + (x / 100 + y / 100) % 2 * 60) & 255);
    }
    return image;
}

TVsk6DesignerBaseObject &PixelPictureDocument() {
    static TVsk6DesignerBaseObject *doc = nullptr;
    if (!doc) {
        doc = new TVsk6DesignerBaseObject;
        TVsk6DesiSeite *page = doc->Seitenliste()->SeiteEinfuegen(QStringLiteral("Bilder"));
        for (int i = 0; i < kPixelPicturesPasted; ++i) {
            auto pasted = std::make_unique<TPmxDIBitmap>();
            pasted->OwnBitmap().SetImage(PixelPicture(i, kPixelPictureWidth, kPixelPictureHeight));
            page->AddDrawItemX(std::move(pasted), QStringLiteral("Bitmap"));
        }
        for (int i = kPixelPicturesPasted; i < kPixelPictures; ++i) {
            // Loaded at half the size, then "Bildgröße ändern" to the full width.
            TPmxPictureListItem *entry = doc->PictureListe()->NewPicture(QStringLiteral("Foto %1").arg(i));
            entry->Bitmap().SetImage(PixelPicture(i, kPixelPictureWidth / 2, kPixelPictureHeight / 2));
            entry->SetBildBreite(kPixelPictureWidth);
        }
        // Its fingerprint taken, as the program takes it when it counts the document unchanged.
        doc->SetUnmodified();
    }
    return *doc;
}

void BM_PixelPicturesSave(benchmark::State &state) {
    TVsk6DesignerBaseObject &doc = PixelPictureDocument();
    double seconds = 0;
    for (auto _ : state) {
        QFile::remove(SaveFile());
        seconds += benchutil::Seconds([&] { doc.SaveToFile(SaveFile(), false); });
    }
    Record("save pictures", state, seconds);
}

// Asked again and again ("Laden", "Beenden", the close box) while the pictures stay as they are.
void BM_PixelPicturesFingerprint(benchmark::State &state) {
    TVsk6DesignerBaseObject &doc = PixelPictureDocument();
    const QByteArray first = doc.Fingerprint();
    double seconds = 0;
    for (auto _ : state) {
        QByteArray fingerprint;
        seconds += benchutil::Seconds([&] { fingerprint = doc.Fingerprint(); });
        if (fingerprint != first) state.SkipWithError("the fingerprint changed");
    }
    Record("fingerprint pictures", state, seconds);
}

// ---- "changed?": the derived texts brought up to date, then the fingerprint

// 100 pages of 50 price items (a lens price and two surcharges each) over
// the price benchmarks' catalogue, with the address a save needs.
TVsk6DesignerBaseObject &PriceDocument() {
    static TVsk6DesignerBaseObject *doc = nullptr;
    if (doc) return *doc;
    doc = new TVsk6DesignerBaseObject;
    Tvsk6Dataobject &catalogue = *doc->OwnVsk6Dataobject();
    catalogue.ClearData(true);
    catalogue.Adressliste().AddAdresse()->SetHerstellerCode(QStringLiteral("ABC"));
    pricecatalogue::Fill(catalogue, bstEgal, bemEgal);
    doc->Preiszuordnung()->SetPreisfeld(1, dpEK, pftListenEk);
    doc->Preiszuordnung()->SetAktiverDesiPreis(dpEK);
    for (int p = 0; p < benchutil::Sized(100, 5); ++p) {
        TVsk6DesiSeite *page = doc->Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite"));
        for (int k = 0; k < 50; ++k) {
            const qint64 i = qint64(p) * 50 + k;
            auto item = std::make_unique<TPmxDIVSKData>();
            item->SetGlascode(QStringLiteral("G%1").arg((i * 7919) % pricecatalogue::kLenses));
            item->SetPreisgruppeSph(QString::number(((i * 31) % 10) * 2));
            item->SetPreisgruppeCyl(QString::number(pricecatalogue::kCyl[(i * 17) % 4]));
            item->SetDMSlash(QString::number(pricecatalogue::kDm[(i / 3) % 2]));
            item->SetZuschlagCode(1, QStringLiteral("B%1").arg((i * 104729) % pricecatalogue::kCoatings));
            item->SetZuschlagCode(2, QStringLiteral("B%1").arg((i * 104729 + 1) % pricecatalogue::kCoatings));
            page->AddDrawItemX(std::move(item), QStringLiteral("P%1").arg(k));
        }
    }
    doc->SetUnmodified();
    return *doc;
}

void BM_ChangedPriceList(benchmark::State &state) {
    TVsk6DesignerBaseObject &doc = PriceDocument();
    double seconds = 0;
    for (auto _ : state) seconds += benchutil::Seconds([&] { benchmark::DoNotOptimize(doc.Modified()); });
    if (doc.Modified()) state.SkipWithError("the document counts as changed");
    Record("changed? price list", state, seconds);
}

// Rounds of "changed?" and the fingerprint alone: 61 ratios (the two differ
// by a tenth), of which the median holds while 30 stray.
constexpr int kChangedRounds = 61;
enum TChangedWork : size_t { kChanged, kFingerprintAlone, kChangedWorks };
benchutil::TRounds gChangedRounds;

void BM_ChangedBesideFingerprint(benchmark::State &state) {
    TVsk6DesignerBaseObject &doc = Document(true);
    for (auto _ : state)
        gChangedRounds.Run(kChangedRounds, kChangedWorks, [&](size_t aWork) {
            return benchutil::ThreadCpuSeconds([&] {
                if (aWork == kChanged) benchmark::DoNotOptimize(doc.Modified());
                else benchmark::DoNotOptimize(doc.Fingerprint());
            });
        });
    if (doc.Modified()) state.SkipWithError("the document counts as changed");
    state.counters["changed_ms"] = gChangedRounds.Seconds(kChanged) * 1000;
    state.counters["fingerprint_ms"] = gChangedRounds.Seconds(kFingerprintAlone) * 1000;
}

void BM_RefreshPrices(benchmark::State &state) {
    TVsk6DesignerBaseObject &doc = PriceDocument();
    double seconds = 0;
    for (auto _ : state) seconds += benchutil::Seconds([&] { doc.RefreshDerivedTexts(); });
    Record("refresh price list", state, seconds);
}

// Baseline: the price items of every page recomputed, nothing else.
void BM_PagePrices(benchmark::State &state) {
    TVsk6DesignerBaseObject &doc = PriceDocument();
    double seconds = 0;
    for (auto _ : state)
        seconds += benchutil::Seconds([&] {
            for (int i = 0; i < doc.Seitenliste()->Count(); ++i)
                doc.Seitenliste()->DesiSeiteFromIndex(i)->VSKElementeAktualisieren();
        });
    Record("price items of the pages", state, seconds);
}

void BM_FingerprintPrices(benchmark::State &state) {
    TVsk6DesignerBaseObject &doc = PriceDocument();
    double seconds = 0;
    for (auto _ : state) seconds += benchutil::Seconds([&] { benchmark::DoNotOptimize(doc.Fingerprint()); });
    Record("fingerprint price list", state, seconds);
}

} // namespace

BENCHMARK(BM_InflateAndRead)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(3));
BENCHMARK(BM_LoadRest)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(3));
BENCHMARK(BM_LoadSf6Part)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(2));
BENCHMARK(BM_LoadWhole)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(2));
BENCHMARK(BM_WriteAndDeflate)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(3));
BENCHMARK_CAPTURE(BM_Save, rest, false)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(3));
BENCHMARK(BM_SaveSf6Part)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(2));
BENCHMARK_CAPTURE(BM_Save, whole, true)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(2));
BENCHMARK(BM_Fingerprint)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(3));
BENCHMARK(BM_FingerprintLargeCatalogue)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(2));
BENCHMARK(BM_LargeCatalogueHashed)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(2));
BENCHMARK(BM_PixelPicturesSave)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(2));
BENCHMARK(BM_PixelPicturesFingerprint)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(3));
BENCHMARK(BM_ChangedBesideFingerprint)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FingerprintPrices)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(3));
BENCHMARK(BM_ChangedPriceList)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(3));
BENCHMARK(BM_PagePrices)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(5));
BENCHMARK(BM_RefreshPrices)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(5));

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    benchutil::Run(&argc, argv);
    std::printf("\n%d pages x %d items, %d pictures, %d lenses; file %.1f MB (without catalogue %.1f MB)\n", kPages,
                kItems, kPictures, kLenses, QFileInfo(DocFile()).size() / 1e6, QFileInfo(RestFile()).size() / 1e6);
    benchutil::Compare("document load (rest)", "load rest", "inflate+read", "loads/s", 1 / 1.5);
    benchutil::Compare("document save (rest)", "save rest", "write+deflate", "saves/s", 1 / 1.5);
    benchutil::Show("load SF6 part vs rest", "load SF6", "load rest", "loads/s");
    benchutil::Show("save SF6 part vs rest", "save SF6", "save rest", "saves/s");
    benchutil::Compare("fingerprint", "fingerprint", "save whole", "runs/s", 2);
    benchutil::Compare("fingerprint, 5 pictures", "fingerprint pictures", "save pictures", "runs/s", 4);
    benchutil::CompareRates("changed?", gChangedRounds, kChanged, kFingerprintAlone, "fingerprint", 1, "runs/s", 1 / 1.1);
    benchutil::Show("changed? price list", "changed? price list", "fingerprint price list", "runs/s");
    benchutil::Compare("refresh price list", "refresh price list", "price items of the pages", "runs/s", 1 / 1.5);
    if (gLargeFingerprintSeconds > 0)
        std::printf("%-28s %12.1f ms  (%d lenses, %d price lines; target <= 1000 ms) %s\n", "fingerprint large catalogue",
                    gLargeFingerprintSeconds * 1e3, kLargeCatalogueLenses,
                    kLargeCatalogueLenses * sf6catalogue::kPriceLinesPerLens,
                    benchutil::AtMost(gLargeFingerprintSeconds, 1, "fingerprint large catalogue"));
    if (gCatalogueHashSeconds > 0)
        std::printf("%-28s %12.1f ms  (its SF6 members made and hashed; no target: the catalogue counts by "
                    "its revision)\n",
                    "large catalogue hashed", gCatalogueHashSeconds * 1e3);
    if (gLoadSeconds > 0) std::printf("%-28s %12.1f ms\n", "whole load", gLoadSeconds * 1e3);
    if (gSaveSeconds > 0) std::printf("%-28s %12.1f ms\n", "whole save", gSaveSeconds * 1e3);
    if (gPeakBytes > 0) std::printf("%-28s %12.1f MB\n", "load peak memory", gPeakBytes / 1e6);
    return benchutil::ExitStatus();
}
