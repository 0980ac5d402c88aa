// PDF pictures in the PDF worker: hostile PDFs refused or drawn within the
// worker's limits while the program's own memory stays put, a refusal kept for
// every later zoom and preview, a job killed from outside, a worker that
// crashes or answers garbage, no process left behind; the limits themselves
// and what the protocol takes as an answer.
#include "picturetestutil.h"

#include "Pmx/pdfworkers.h"
#include "foundation/programstate.h"
#include "support/pdfbytes.h"
#include "support/pdfjobcrashes.h"
#include "support/pdfstandin.h"
#include "support/peakmemory.h"
#include "pdftestutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

using pdf_bytes::HostilePdfs;

// Limits low enough for the tests to stay quick, high enough for a sound PDF
// under the sanitizers; the wall clock far beyond the CPU time (30 times), so
// that however busy the machine, a costly PDF runs out of its CPU time, a
// limit of its own, before the wall clock.
constexpr TPmxPdfLimits kTestLimits{.MemoryMb = 512, .CpuSeconds = 2, .WallMilliseconds = 60000, .Concurrent = 3};
// Fills that take about a second to draw small under the sanitizers.
constexpr int kCrashFills = 6000;

// What /proc tells of a process after its name: its state, its parent, ...
// (from the third field of proc(5) on); empty when it is gone.
QList<QByteArray> ProcessStat(qint64 aPid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(aPid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    // pid (comm) state ppid ...: the name may hold spaces, the last ')' ends it
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

// The processes whose parent is aParent.
QList<qint64> ChildProcesses(qint64 aParent) {
    QList<qint64> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number) continue;
        const QList<QByteArray> stat = ProcessStat(pid);
        if (stat.size() > 1 && stat[1].toLongLong() == aParent) children << pid;
    }
    return children;
}

// The memory limit a process of the worker set on itself, in MB (its
// file-size limit, which it sets in every build); 0 when unknown.
qint64 ProcessLimitMb(qint64 aPid) {
    QFile limits(QStringLiteral("/proc/%1/limits").arg(aPid));
    if (!limits.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : limits.readAll().split('\n'))
        if (line.startsWith("Max file size")) return line.simplified().split(' ').value(3).toLongLong() >> 20;
    return 0;
}

// CPU time of a process in clock ticks (utime and stime); -1 when it is gone.
qint64 CpuTicks(qint64 aPid) {
    const QList<QByteArray> stat = ProcessStat(aPid);
    return stat.size() > 12 ? stat[11].toLongLong() + stat[12].toLongLong() : -1;
}

// Whether the process has ended: gone, or a zombie its parent has not reaped yet.
bool Ended(qint64 aPid) {
    const QList<QByteArray> stat = ProcessStat(aPid);
    return stat.isEmpty() || stat[0] == "Z";
}

// What the user is told once the worker is taken as broken for aWhy.
QString BrokenWorkerMessage(const QString &aWhy) {
    return QStringLiteral("PDF-Bilder können vorerst nicht angezeigt, gedruckt oder als PDF ausgegeben werden: ") +
           aWhy +
           QStringLiteral(", auch nach einem Neustart.\r\nDie Bilder bleiben im Dokument erhalten. Nach 30 Sekunden "
                          "wird das Hilfsprogramm erneut gestartet, sobald ein PDF-Bild gebraucht wird.");
}

bool IsLimitRefusal(const QString &aWhy) {
    static const QRegularExpression limit(
        QStringLiteral("^das PDF bräuchte zum Zeichnen mehr als \\d+ (MB Arbeitsspeicher|Sekunden Rechenzeit)$"));
    return limit.match(aWhy).hasMatch();
}

class PdfWorkerTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        SetPdfWorkerLimits(kTestLimits);
    }
    void TearDown() override {
        PictureTest::TearDown();
        EndPdfWorker();
    }
};

void DrawPages(const TPmxPdfDocument &aDocument) {
    for (double zoom : {0.25, 1.0, 3.0}) {
        QImage board = WhiteImage(200, 200, 96);
        QPainter painter(&board);
        painter.scale(zoom, zoom);
        aDocument.DrawPage(painter, 0, QRectF(0, 0, 200 * 96.0 / 72.0, 200 * 96.0 / 72.0));
    }
    QImage preview = WhiteImage(300, 300, 96);
    QPainter previewPainter(&preview);
    aDocument.DrawPage(previewPainter, 0, QRectF(0, 0, 267, 267));
}

// The page drawn as the board draws it at the zoom (96 dpi) and as the
// picture list previews it; a refusal while drawing is reported as the item
// and the preview report it.
void DrawEverywhere(const TPmxPdfDocument &aDocument, const QString &aName = QString()) {
    DrawPages(aDocument);
    if (const QString why = aDocument.TakeDrawRefusal(); !why.isEmpty())
        TPmxPictureLoadReport::AddWhileDrawing(aName + QStringLiteral(" (PDF)"), why);
}


const char *const kChildHostile = "VSK_HOSTILE_PDFS";

// Runs in a child process of the test below: opens every hostile PDF the way
// a load does (side by side), draws each everywhere twice and prints how far
// its own resident memory rose, each picture's outcome and the jobs that the
// second round of drawing asked for.
TEST_F(PdfWorkerTest, DISABLED_HostilePdfsInTheChild) {
    ASSERT_TRUE(std::getenv(kChildHostile));
    const QList<pdf_bytes::THostilePdf> hostile = HostilePdfs();
    std::vector<std::unique_ptr<TPmxPdfDocument>> documents;
    int jobsBefore = 0;
    const qint64 rise = PeakRiseKb([&] {
        {
            TPmxPictureLoadReport load;
            for (const auto &pdf : hostile) {
                documents.push_back(std::make_unique<TPmxPdfDocument>());
                documents.back()->LoadFromBytesReported(pdf.Bytes, pdf.File + QStringLiteral(" (PDF)"));
            }
        }
        for (size_t i = 0; i < documents.size(); ++i) DrawEverywhere(*documents[i], hostile[qsizetype(i)].File);
        jobsBefore = PdfWorkerJobCount();
        for (size_t i = 0; i < documents.size(); ++i) DrawEverywhere(*documents[i], hostile[qsizetype(i)].File);
    });
    QCoreApplication::processEvents(); // the warnings of refusals while drawing
    std::printf("rise-kb=%lld again=%d\n", static_cast<long long>(rise), PdfWorkerJobCount() - jobsBefore);
    for (size_t i = 0; i < documents.size(); ++i)
        std::printf("outcome: %s|%s\n", qPrintable(hostile[qsizetype(i)].File),
                    qPrintable(documents[i]->Active() ? QStringLiteral("drawn") : documents[i]->LoadError()));
    // the load's warning and those of drawing name each refused one
    for (const TjxMessage &message : fNotifier.Messages())
        for (const QString &line : message.Text.split(QStringLiteral("\r\n")).mid(1))
            std::printf("warning: %s\n", qPrintable(line));
}

// Each hostile PDF is refused for a limit it exceeded, or drawn within the
// limits; the program's own memory rises by little, whatever the PDFs ask of
// Poppler; a refused PDF is not tried again at the next zoom or the preview,
// and a drawn one draws from the workers' open documents and the cache. The
// fills, the forms and the shading cost minutes: they are refused.
TEST_F(PdfWorkerTest, HostilePdfsAreRefusedOrDrawnWithinTheLimits) {
    const QString out = RunChildTest(QStringLiteral("PdfWorkerTest.DISABLED_HostilePdfsInTheChild"),
                                     {{QString::fromLatin1(kChildHostile), QStringLiteral("1")}});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("rise-kb=(\\d+) again=(\\d+)")).match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    EXPECT_LT(m.captured(1).toLongLong(), 100 * 1024) << out.toStdString();
    QMap<QString, QString> outcomes;
    QStringList warnings;
    for (const QString &line : out.split(u'\n')) {
        if (line.startsWith(QStringLiteral("outcome: "))) {
            const QStringList parts = line.mid(9).split(u'|');
            outcomes.insert(parts[0], parts.value(1));
        } else if (line.startsWith(QStringLiteral("warning: "))) {
            warnings << line.mid(9);
        }
    }
    ASSERT_EQ(outcomes.size(), HostilePdfs().size()) << out.toStdString();
    QStringList refused;
    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (it.value() == u"drawn") continue;
        EXPECT_TRUE(IsLimitRefusal(it.value()) || it.value().startsWith(QStringLiteral("das PDF enthält ein Bild")))
            << it.value().toStdString();
        refused << it.key() + QStringLiteral(" (PDF): ") + it.value();
    }
    for (const char *slow : {"flaechen-100000.pdf", "formen-verschachtelt.pdf", "schattierung-typ4.pdf"})
        EXPECT_NE(outcomes.value(QString::fromLatin1(slow)), QStringLiteral("drawn")) << slow;
    // the JPEG 2000 image is named by the size its own data claims, at its check
    EXPECT_EQ(outcomes.value(QStringLiteral("jpx-60000.pdf")),
              QStringLiteral("das PDF enthält ein Bild im Format JPEG 2000 von 60000 × 60000 Pixeln, erlaubt sind 150 "
                             "Millionen Pixel"));
    // each refused one was named once, by the load or when it was drawn
    refused.sort();
    warnings.sort();
    EXPECT_EQ(warnings, refused);
    // drawing everything again asked the workers for nothing: the refusals are
    // kept, the renders cached
    EXPECT_EQ(m.captured(2).toInt(), 0) << out.toStdString();
}

// A render at a new zoom that exceeds the memory limit refuses the picture as
// damaged: the item draws its mark, the message names the picture and the
// limit (shown when the event loop runs, not while painting), and no later
// zoom, preview or copy of the same bytes asks a worker again.
TEST_F(PdfWorkerTest, ARenderBeyondALimitRefusesThePictureOnce) {
    // (a wall clock with room for the worker's start anew, for the memory limit, on a busy machine)
    SetPdfWorkerLimits({.MemoryMb = 150, .CpuSeconds = 10, .WallMilliseconds = 60000, .Concurrent = 3});
    auto *item = Add<TPmxDIPdf>(0, 0, 3, 3, QStringLiteral("Katalog"));
    const QByteArray bytes = Fixture(QStringLiteral("twopages.pdf"));
    ASSERT_TRUE(item->OwnPdfDocument().LoadFromBytes(bytes));
    // 55 times zoom: a render of 39 million pixels, 155 MB in one piece
    QImage board = WhiteImage(Px(3), Px(3), 96);
    {
        QPainter painter(&board);
        TCanvas canvas(painter);
        item->Draw(0, 0, canvas, 55.0, PmxDtAll);
    }
    const TPmxPdfDocument &pdf = item->OwnPdfDocument();
    EXPECT_TRUE(pdf.Damaged());
    EXPECT_EQ(pdf.LoadError(), QStringLiteral("das PDF bräuchte zum Zeichnen mehr als 150 MB Arbeitsspeicher"));
    EXPECT_EQ(pdf.SaveToBytes(), bytes);
    EXPECT_TRUE(fNotifier.Messages().isEmpty()); // not while painting
    QCoreApplication::processEvents();
    ASSERT_EQ(fNotifier.Messages().size(), 1);
    EXPECT_EQ(fNotifier.Messages()[0].Text,
              TPmxPictureLoadReport::WarningText(
                  {QStringLiteral("Katalog (PDF): das PDF bräuchte zum Zeichnen mehr als 150 MB Arbeitsspeicher")}));

    const int jobs = PdfWorkerJobCount();
    EXPECT_TRUE(NearColor(Render(Px(4), Px(4), 96).pixel(Px(1.5), Px(1.5)), QColor(0, 128, 0), 2)); // the mark
    TPmxPdfDocument copy;
    EXPECT_FALSE(copy.LoadFromBytes(bytes));
    DrawEverywhere(copy);
    EXPECT_EQ(PdfWorkerJobCount(), jobs);
    QCoreApplication::processEvents();
    EXPECT_EQ(fNotifier.Messages().size(), 1);
}

// The PDF items of a page drawn once: the page asks all their renders before
// it draws the first, so that they run side by side, and each draw takes its
// own; one whose render exceeds a limit among them is a refused picture (its
// mark drawn), the others are drawn.
TEST_F(PdfWorkerTest, ThePdfItemsOfAPageAreRenderedSideBySide) {
    SetPdfWorkerLimits({.MemoryMb = 150, .CpuSeconds = 10, .WallMilliseconds = 60000, .Concurrent = 3});
    // at 55 times zoom: 39 million pixels, 155 MB in one piece
    auto *large = Add<TPmxDIPdf>(0, 0, 3, 3, QStringLiteral("Katalog"));
    ASSERT_TRUE(large->OwnPdfDocument().LoadFromBytes(Fixture(QStringLiteral("twopages.pdf"))));
    std::vector<TPmxDIPdf *> small;
    for (int i = 0; i < 3; ++i) {
        // 104 × 145 pixels each, side by side
        small.push_back(Add<TPmxDIPdf>(0.06 * i, 0, 0.05, 0.07));
        ASSERT_TRUE(small.back()->OwnPdfDocument().LoadFromBytes(pdf_bytes::OrdinaryPdf(i)));
    }
    large->SetAutoSize(false);
    for (TPmxDIPdf *item : small) item->SetAutoSize(false);
    TakePdfWorkerMostAtWork();
    const int jobs = PdfWorkerJobCount();
    // memory files show there as broken links: System lists them
    const auto openFiles = [] {
        return QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
            .size();
    };
    const qsizetype filesBefore = openFiles();
    const QImage page =
        Paint(WhiteImage(400, 200, 96), [&](TCanvas &canvas) { fContainer.Draw(0, 0, canvas, 55.0, PmxDtAll, false); });
    EXPECT_EQ(TakePdfWorkerMostAtWork(), 3);
    EXPECT_EQ(PdfWorkerJobCount() - jobs, 4); // one render each
    // the memory files of the bytes sent and of the pixels that came are closed
    EXPECT_EQ(openFiles(), filesBefore);

    EXPECT_TRUE(large->OwnPdfDocument().Damaged());
    EXPECT_EQ(large->OwnPdfDocument().LoadError(),
              QStringLiteral("das PDF bräuchte zum Zeichnen mehr als 150 MB Arbeitsspeicher"));
    EXPECT_TRUE(NearColor(page.pixel(390, 190), QColor(0, 128, 0), 2)); // its mark
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(small[i]->OwnPdfDocument().Active());
        const int left = CmToPixel(96, 0.06 * i, 55.0);
        // the mark where the page draws nothing (it has no paper), and its photograph
        EXPECT_TRUE(NearColor(page.pixel(left + 3, 3), QColor(0, 128, 0), 2)) << i;
        int photo = 0;
        for (int y = 75; y < 100; ++y)
            for (int x = left + 12; x < left + 58; ++x) photo += page.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(photo, 500) << i;
    }
}

// A page of black fills at a size not drawn before (its render is not cached);
// whether it came out black.
bool DrawnBlack(const TPmxPdfDocument &aDocument, int aSize, int aPage = 0) {
    QImage screen(aSize, aSize * 7 / 5, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        aDocument.DrawPage(painter, aPage, QRectF(0, 0, screen.width(), screen.height()));
    }
    return screen.pixel(aSize / 2, aSize / 2) == qRgb(0, 0, 0);
}

// Two pages of black fills: the first costly to draw (aFills), the second one fill.
QByteArray CostlyThenCheapPdf(int aFills) {
    QByteArray costly;
    for (int i = 0; i < aFills; ++i) costly += "0 0 200 200 re f\n";
    return pdf_bytes::PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
                         pdf_bytes::Stream("/Filter /FlateDecode", pdf_bytes::Deflated(costly)),
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 6 0 R >>",
                         pdf_bytes::Stream("", "0 0 200 200 re f")});
}

// Exported: whether the page stands black in the output.
bool ExportedBlack(const TPmxPdfDocument &aDocument, int aPage = 0) {
    const QImage printed = PdfImage(OutputPdf(aDocument, aPage, QRectF(50, 50, 100, 140)));
    return !printed.isNull() && printed.pixel(100, 120) == qRgb(0, 0, 0);
}

// The worker: this process's child that has not ended (a worker killed
// before stays a zombie until the pool reaps it); 0 while there is none.
qint64 RunningWorker() {
    for (const qint64 pid : ChildProcesses(QCoreApplication::applicationPid()))
        if (!Ended(pid)) return pid;
    return 0;
}

// The CPU time (clock ticks) after which a process of the worker that works
// counts as at work on the test's job: ten times what a spare spends warming
// up, far below what the costly pages drawn below cost in any build.
constexpr qint64 kAtWorkTicks = 10;

// Sends aSignal, aTimes one after the other, to the worker's process at work
// (aWorker: to the worker itself, its processes dying with it): one whose CPU
// time grew since the last look, 100 ms before, and passed kAtWorkTicks,
// which no spare warming up and no process at rest has, however busy the
// machine. It looks at /proc alone (the pool is the drawing thread's) and
// stops once the draw has ended (aDrawn). How often it sent the signal.
int KillAtWork(int aTimes, int aSignal, bool aWorker, const std::atomic<bool> *aDrawn) {
    int sent = 0;
    while (sent < aTimes && !*aDrawn) {
        QHash<qint64, qint64> ticks;
        qint64 worker = 0, victim = 0;
        while (victim == 0 && !*aDrawn) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            worker = RunningWorker();
            for (const qint64 pid : worker ? ChildProcesses(worker) : QList<qint64>()) {
                const qint64 now = CpuTicks(pid);
                if (ticks.contains(pid) && now > ticks[pid] && now >= kAtWorkTicks) victim = pid;
                ticks[pid] = now;
            }
        }
        if (victim == 0) break;
        const qint64 killed = aWorker ? worker : victim;
        ::kill(pid_t(killed), aSignal);
        ++sent;
        // ended before the next is looked for
        while (!Ended(killed) && !*aDrawn) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return sent;
}

// What is not the bytes' fault is never kept against them: a job's process
// killed from outside (as the system's out-of-memory killer does) or the
// worker killed is tried once more, on a worker started anew, and drawn;
// killed both times, the draw says why once, the picture stays open, and the
// next draw and an export draw it (its cheap page: what is proven is that
// nothing was kept, not how fast a costly page draws on a busy machine). No
// process is left when the worker ends.
TEST_F(PdfWorkerTest, FailuresNotTheBytesAreTriedAgainAndNeverKept) {
    // no limit but the kills: the costly page outlasts two of them on any machine
    SetPdfWorkerLimits({.MemoryMb = 512, .CpuSeconds = 600, .WallMilliseconds = 600000, .Concurrent = 3});
    const struct {
        const char *what;
        int kills;
        bool worker;
        QString said;
    } cases[] = {
        {"a job killed twice", 2, false, QStringLiteral("das Lesen des PDF wurde von außen abgebrochen")},
        {"the worker killed twice", 2, true,
         QStringLiteral("das Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, wurde unerwartet beendet")},
        {"a job killed once", 1, false, QString()},
        {"the worker killed once", 1, true, QString()},
    };
    int size = 60;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StartPdfWorker();
        TPmxPdfDocument fills;
        // at work long enough to be killed twice; a kill once leaves the second try to draw it
        ASSERT_TRUE(fills.LoadFromBytes(CostlyThenCheapPdf((c.kills == 2 ? 8 : 1) * kCrashFills)));
        std::atomic<bool> drawn = false;
        std::future<int> killed = std::async(std::launch::async, KillAtWork, c.kills, SIGKILL, c.worker, &drawn);
        const bool black = DrawnBlack(fills, ++size);
        drawn = true;
        EXPECT_EQ(killed.get(), c.kills);
        EXPECT_EQ(black, c.said.isEmpty());
        EXPECT_EQ(fills.TakeDrawRefusal(), c.said);
        EXPECT_TRUE(fills.Active());
        EXPECT_FALSE(fills.Damaged());
        EXPECT_TRUE(DrawnBlack(fills, ++size, 1));
        EXPECT_TRUE(fills.TakeDrawRefusal().isEmpty());
        EXPECT_TRUE(ExportedBlack(fills, 1));
    }
    const qint64 worker = PdfWorkerProcessId();
    ASSERT_NE(worker, 0);
    EndPdfWorker();
    EXPECT_EQ(PdfWorkerProcessId(), 0);
    // the worker and its processes are gone and reaped
    EXPECT_TRUE(ChildProcesses(QCoreApplication::applicationPid()).isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(worker)));
}

// A check that cannot write the PDF as it reads it (the system gives no room
// for it, twice) leaves the picture unavailable for the moment, never
// refused; checked again a little later, it opens.
TEST_F(PdfWorkerTest, ACheckThatCannotWriteWhatItReadIsNotKept) {
    TFailingWrites failing;
    // fresh processes, none of which served other bytes
    EndPdfWorker();
    for (const char *failure : {"check-1", "check-2"}) ASSERT_TRUE(failing.Add(QString::fromLatin1(failure)));
    TPmxPdfDocument pdf;
    EXPECT_FALSE(pdf.LoadFromBytes(pdf_bytes::OrdinaryPdf(31)));
    EXPECT_TRUE(failing.AllTaken());
    EXPECT_TRUE(pdf.Unavailable());
    EXPECT_FALSE(pdf.Damaged());
    EXPECT_EQ(pdf.LoadError(), QStringLiteral("das Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, bekam vom "
                                              "System keinen Platz für sein Ergebnis"));
    QElapsedTimer waited;
    waited.start();
    while (!pdf.Active() && waited.elapsed() < 30000) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(pdf.Active());
    EXPECT_FALSE(pdf.WorkerBytes().isEmpty());
}

// A worker that stops answering (here: stopped before the job reaches it)
// holds the program no longer than the job's wall-clock limit and a little
// more (bounded far below what an unbounded wait would take); the picture is
// not refused, nor named for it: a worker started anew is tried in the
// background, and once it answered, the next draw draws the picture.
TEST_F(PdfWorkerTest, AStoppedWorkerHoldsTheProgramNoLongerThanTheLimit) {
    TPmxPdfDocument fills;
    // checked with room for the worker's start on a busy machine
    ASSERT_TRUE(fills.LoadFromBytes(pdf_bytes::ManyFillsPdf(1)));
    SetPdfWorkerLimits({.MemoryMb = 512, .CpuSeconds = 60, .WallMilliseconds = 3000, .Concurrent = 3});
    const qint64 worker = PdfWorkerProcessId();
    ASSERT_EQ(::kill(pid_t(worker), SIGSTOP), 0);
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(DrawnBlack(fills, 61));
    EXPECT_GE(waited.elapsed(), 3000);
    EXPECT_LT(waited.elapsed(), 30000);
    EXPECT_EQ(fills.TakeDrawRefusal(), QString());
    EXPECT_EQ(PdfWorkerBroken(),
              QStringLiteral("das Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, antwortet nicht"));
    EXPECT_FALSE(fills.Damaged());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(worker)));
    // the recovery, with time to spare on any machine
    SetPdfWorkerLimits({.MemoryMb = 512, .CpuSeconds = 60, .WallMilliseconds = 60000, .Concurrent = 3});
    EXPECT_TRUE(AwaitPdfWorkerTried());
    EXPECT_TRUE(PdfWorkerBroken().isEmpty());
    EXPECT_TRUE(fNotifier.Messages().isEmpty());
    EXPECT_TRUE(DrawnBlack(fills, 62));
    EXPECT_TRUE(ExportedBlack(fills));
    EXPECT_NE(PdfWorkerProcessId(), worker);
}

// Draws the page at aSize, a render whose own wall clock runs out in the
// worker: true when the worker answered so. On a machine so busy that its
// answer comes after the half second more the pool gives it, the worker is
// taken as not answering instead (false): nothing is kept against the
// picture, nor named with it, and a worker started anew is tried (its real
// work, a copy of that render, answered at once, refused for its CPU time).
bool RenderRanOutOfTime(const TPmxPdfDocument &aFills, int aSize) {
    EXPECT_FALSE(DrawnBlack(aFills, aSize));
    EXPECT_FALSE(aFills.Damaged());
    if (PdfWorkerBroken().isEmpty()) return true;
    EXPECT_EQ(PdfWorkerBroken(),
              QStringLiteral("das Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, antwortet nicht"));
    EXPECT_TRUE(aFills.TakeDrawRefusal().isEmpty());
    const TPmxPdfLimits limits = PdfWorkerLimits();
    SetPdfWorkerLimits({.MemoryMb = limits.MemoryMb, .CpuSeconds = 1, .WallMilliseconds = 60000, .Concurrent = 3});
    EXPECT_TRUE(AwaitPdfWorkerTried());
    EXPECT_TRUE(PdfWorkerBroken().isEmpty());
    SetPdfWorkerLimits(limits);
    return false;
}

// A render whose wall clock ran out is not asked for again at every repaint:
// the same page at the same size waits no second time for 30 seconds of the
// program's monotonic clock (the system's clock, set back or not, decides
// nothing: here it moves a few seconds at most); another size asks again.
TEST_F(PdfWorkerTest, ARenderOutOfTimeIsNotAskedForAtEveryRepaint) {
    SetPdfWorkerLimits({.MemoryMb = 512, .CpuSeconds = 600, .WallMilliseconds = 600000, .Concurrent = 3});
    TPmxPdfDocument fills;
    // drawn far beyond a second on any machine
    ASSERT_TRUE(fills.LoadFromBytes(pdf_bytes::ManyFillsPdf(40 * kCrashFills)));
    SetPdfWorkerLimits({.MemoryMb = 512, .CpuSeconds = 600, .WallMilliseconds = 1000, .Concurrent = 3});
    // asked again where the worker's answer came too late (a busy machine)
    int before = PdfWorkerJobCount();
    for (int tries = 1; !RenderRanOutOfTime(fills, 80); ++tries) {
        ASSERT_LT(tries, 5) << "the worker's answer came too late every time";
        before = PdfWorkerJobCount();
    }
    EXPECT_EQ(fills.TakeDrawRefusal(), QStringLiteral("das Zeichnen des PDF dauerte länger als 1 Sekunden"));
    const int asked = PdfWorkerJobCount() - before;
    EXPECT_GE(asked, 1);
    for (int repaint = 0; repaint < 5; ++repaint) EXPECT_FALSE(DrawnBlack(fills, 80));
    EXPECT_EQ(PdfWorkerJobCount() - before, asked);
    EXPECT_TRUE(fills.TakeDrawRefusal().isEmpty());
    EXPECT_FALSE(fills.Damaged());
    AdvancePdfClock(kPmxPdfAskAgainMs - 10'000);
    EXPECT_FALSE(DrawnBlack(fills, 80));
    EXPECT_EQ(PdfWorkerJobCount() - before, asked);
    // asked again, whenever its answer comes
    AdvancePdfClock(10'000);
    RenderRanOutOfTime(fills, 80);
    const int again = PdfWorkerJobCount() - before;
    EXPECT_GT(again, asked);
    RenderRanOutOfTime(fills, 81);
    EXPECT_GT(PdfWorkerJobCount() - before, again);
}

// What the survey of the bytes counts, asked of the worker as a check asks it.
TPmxPdfWorkload Surveyed(const QByteArray &aBytes) {
    TPmxPdfRequest request;
    request.Job = TPmxPdfJob::Survey;
    request.Bytes = aBytes;
    request.MaxImagePixels = kPmxMaxPicturePixels;
    request.MostContentBytes = PdfCheckMostContentBytes(PdfWorkerLimits(), PdfCheckCapNow());
    const std::unique_ptr<TPmxPdfWork> survey = RunPdfWork(std::move(request), 7);
    EXPECT_TRUE(survey->Reply() && survey->Reply()->Answer == TPmxPdfAnswer::Done) << survey->Failure().toStdString();
    return survey->Reply() ? survey->Reply()->Workload : TPmxPdfWorkload();
}

// The check of the bytes, as a document starts it, once finished.
std::unique_ptr<TPmxPdfWork> Checked(const QByteArray &aBytes) {
    std::unique_ptr<TPmxPdfWork> check = StartPdfCheck(aBytes, 8);
    WaitForPdfWork(*check);
    return check;
}

// The check's limits follow what its survey counted, grown from the test's
// small budget: a PDF of 1,000 pages gets ten times more beyond one of 100
// than that one beyond one of 10 (its wall clock, twice its CPU time, shows
// it to the millisecond), each as PdfCheckLimits grows them from the
// survey's count. A PDF whose content the survey counts beyond
// the cap (a few kilobytes that decode to 16 MB: it explodes) is not
// checked: refused as too large, its survey decoding no more than the cap
// affords (the test's cap: a second more).
TEST_F(PdfWorkerTest, TheChecksLimitsFollowWhatItsSurveyCounted) {
    const TPmxPdfLimits base{.MemoryMb = 512, .CpuSeconds = 1, .WallMilliseconds = 60000, .Concurrent = 3};
    SetPdfWorkerLimits(base);
    QList<qint64> grown;
    for (const int pages : {10, 100, 1000}) {
        SCOPED_TRACE(pages);
        const QByteArray bytes = pdf_bytes::ManyPagesPdf(pages, 8);
        const TPmxPdfWorkload counted = Surveyed(bytes);
        EXPECT_EQ(counted.Pages, pages);
        const std::unique_ptr<TPmxPdfWork> check = Checked(bytes);
        ASSERT_TRUE(check->Reply()) << check->Failure().toStdString();
        EXPECT_EQ(check->Reply()->Job, TPmxPdfJob::Check);
        EXPECT_EQ(check->Reply()->PageSizes.size(), pages);
        const TPmxPdfLimits limits = PdfCheckLimits(base, counted);
        EXPECT_EQ(check->Limits().CpuSeconds, limits.CpuSeconds);
        EXPECT_EQ(check->Limits().WallMilliseconds, limits.WallMilliseconds);
        EXPECT_EQ(check->Limits().MemoryMb, base.MemoryMb);
        grown << limits.WallMilliseconds - base.WallMilliseconds;
    }
    ASSERT_EQ(grown.size(), 3);
    EXPECT_GT(grown[1], grown[0]);
    EXPECT_NEAR(double(grown[2] - grown[1]) / double(grown[1] - grown[0]), 10, 0.5);

    SetPdfCheckCap(PdfCheckLimits(base, {.ContentBytes = 4 << 20}));
    const qint64 most = PdfCheckMostContentBytes(base, PdfCheckCapNow());
    EXPECT_EQ(most, 6 << 20);
    const QByteArray explodes = pdf_bytes::LargeContentPdf(16 << 20);
    EXPECT_LT(explodes.size(), 100'000);
    const std::unique_ptr<TPmxPdfWork> refused = Checked(explodes);
    ASSERT_TRUE(refused->Reply());
    EXPECT_EQ(refused->Reply()->Job, TPmxPdfJob::Survey);
    EXPECT_EQ(refused->Reply()->Workload.ContentBytes, most);
    TPmxPdfDocument large;
    EXPECT_FALSE(large.LoadFromBytes(explodes));
    EXPECT_TRUE(large.Damaged());
    EXPECT_EQ(large.LoadError(), QStringLiteral("das PDF ist zu umfangreich, um geprüft zu werden"));
    // within the cap, checked
    TPmxPdfDocument within;
    EXPECT_TRUE(within.LoadFromBytes(pdf_bytes::LargeContentPdf(3 << 20)));
}

// A step of a check that runs out of its CPU time is tried once more under
// twice its limits. A PDF that passes then (the tests' copy of the worker
// makes its check run out once, as a sound PDF near its limit on a slow
// machine may) is taken, and nothing is kept against it. One that runs out
// again (2^40 fills through forms: it loops) is refused naming twice the
// limits its survey's count gave, and kept as every other refusal: a later
// document of the bytes, 30 seconds on too, is refused without asking the
// worker, so that a document holding it loads alike every time.
TEST_F(PdfWorkerTest, ACheckOutOfItsCpuTimeIsTriedOnceMoreUnderTwiceItsLimits) {
    const TPmxPdfLimits base{.MemoryMb = 512, .CpuSeconds = 1, .WallMilliseconds = 60000, .Concurrent = 3};
    SetPdfWorkerLimits(base);
    {
        TFailingWrites failing;
        ASSERT_TRUE(failing.Add(QStringLiteral("cpu-check")));
        const int before = PdfWorkerJobCount();
        TPmxPdfDocument sound;
        EXPECT_TRUE(sound.LoadFromBytes(pdf_bytes::OrdinaryPdf(41)));
        EXPECT_TRUE(failing.AllTaken());
        // its survey, its check, the check again
        EXPECT_EQ(PdfWorkerJobCount() - before, 3);
        EXPECT_EQ(sound.PageCount(), 1);
    }
    const QByteArray loops = pdf_bytes::NestedFormsPdf(40);
    const TPmxPdfLimits twice = PdfLimitsTimes(PdfCheckLimits(base, Surveyed(loops)), 2, PdfCheckCapNow());
    const QString why =
        QStringLiteral("das PDF bräuchte zum Zeichnen mehr als %1 Sekunden Rechenzeit").arg(twice.CpuSeconds);
    const int before = PdfWorkerJobCount();
    TPmxPdfDocument first;
    EXPECT_FALSE(first.LoadFromBytes(loops));
    EXPECT_TRUE(first.Damaged());
    EXPECT_EQ(first.LoadError(), why);
    EXPECT_EQ(PdfWorkerJobCount() - before, 3);
    TPmxPdfDocument copy;
    EXPECT_FALSE(copy.LoadFromBytes(loops));
    EXPECT_EQ(copy.LoadError(), why);
    AdvancePdfClock(kPmxPdfAskAgainMs);
    TPmxPdfDocument later;
    EXPECT_FALSE(later.LoadFromBytes(loops));
    EXPECT_TRUE(later.Damaged());
    EXPECT_EQ(later.LoadError(), why);
    EXPECT_EQ(PdfWorkerJobCount() - before, 3);
}

// Programs in the worker's place (support/pdfstandin.h): one that sleeps, one
// that answers garbage and goes on running, and one that answers the pool's
// small job that tries a worker and hangs at real work (a trial it passes
// says nothing of that).
struct TStandIn {
    const char *what;
    const char *script;
    QString why;
    // answers at once: tried again at once on a worker started anew
    bool garbage;
};

const QList<TStandIn> &StandIns() {
    static const QList<TStandIn> standIns{
        {"sleeps", TPdfWorkerStandIn::kSleeps,
         QStringLiteral("das Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, antwortet nicht"), false},
        {"answers garbage", TPdfWorkerStandIn::kAnswersGarbage,
         QStringLiteral("das Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, gab eine ungültige Antwort"), true},
        {"answers its trial and hangs at real work", TPdfWorkerStandIn::kAnswersTrialOnly,
         QStringLiteral("das Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, antwortet nicht"), false},
    };
    return standIns;
}

// The wall clock of a stand-in that does not answer: small enough for a short
// test. One that answers garbage is given kTestLimits' wall clock, far beyond
// its start on any machine: its garbage is never raced against the clock, and
// no wait reaches it.
constexpr TPmxPdfLimits kStandInLimits{.MemoryMb = 512, .CpuSeconds = 2, .WallMilliseconds = 2000, .Concurrent = 3};
// Far beyond one limit (and the half second more a worker is given) on any
// machine, busy ones too, and below what a wait for each of six pictures in
// turn takes (15 seconds).
constexpr qint64 kOneLimitAtMost = 5 * kStandInLimits.WallMilliseconds;

// Starts, jobs and waits of the worker since it was made.
struct TAsked {
    int starts = PdfWorkerStartCount();
    int jobs = PdfWorkerJobCount();
    int waits = PdfWorkerWaitCount();
    int Starts() const { return PdfWorkerStartCount() - starts; }
    int Jobs() const { return PdfWorkerJobCount() - jobs; }
    int Waits() const { return PdfWorkerWaitCount() - waits; }
};

// Six PDF items side by side on a page, drawn as the board draws it, while a
// stand-in takes the worker's place.
class PdfWorkerBrokenTest : public PdfWorkerTest {
protected:
    // The items, 1 cm square, named "Bild 1" to "Bild 6"; fLines names them with aWhy.
    std::vector<TPmxDIPdf *> SixPictures(const QString &aWhy) {
        fContainer.Clear();
        fNotifier.Clear();
        fLines.clear();
        std::vector<TPmxDIPdf *> items;
        for (int i = 0; i < 6; ++i) {
            items.push_back(Add<TPmxDIPdf>(0.1 + 1.2 * i, 0.1, 1, 1, QStringLiteral("Bild %1").arg(i + 1)));
            fLines << QStringLiteral("Bild %1 (PDF): ").arg(i + 1) + aWhy;
        }
        return items;
    }

    // Those items, not sized by their pictures, checked by the worker itself:
    // pictures of bytes aBytes + 1 on (aBytes counts on).
    std::vector<TPmxDIPdf *> SixCheckedPictures(const QString &aWhy, int &aBytes) {
        SetPdfWorkerProgram(QString());
        SetPdfWorkerLimits(kTestLimits);
        std::vector<TPmxDIPdf *> items = SixPictures(aWhy);
        for (TPmxDIPdf *item : items) {
            item->SetAutoSize(false);
            EXPECT_TRUE(item->OwnPdfDocument().LoadFromBytes(pdf_bytes::OrdinaryPdf(++aBytes)));
        }
        return items;
    }

    void UseStandIn(const TStandIn &aStandIn) {
        // the worker itself, which it becomes when sound
        SetPdfWorkerProgram(QString());
        fStandIn = std::make_unique<TPdfWorkerStandIn>(aStandIn.script);
        ASSERT_FALSE(fStandIn->Program().isEmpty());
        SetPdfWorkerProgram(fStandIn->Program());
        SetPdfWorkerLimits(aStandIn.garbage ? kTestLimits : kStandInLimits);
    }

    QImage Board(double aZoom) {
        return Paint(WhiteImage(Px(8 * aZoom), Px(2 * aZoom), 96),
                     [&](TCanvas &canvas) { fContainer.Draw(0, 0, canvas, aZoom, PmxDtAll, false); });
    }

    // Whether the mark of a picture not drawn shows in the place of the
    // aIndex-th item on the board drawn at aZoom (its frame at least: the
    // board's brush may be left clear by an item drawn before).
    static bool Marked(const QImage &aBoard, int aIndex, double aZoom) {
        const QRect place(QPoint(CmToPixel(96, 0.1 + 1.2 * aIndex, aZoom), CmToPixel(96, 0.1, aZoom)),
                          QPoint(CmToPixel(96, 1.1 + 1.2 * aIndex, aZoom) - 1, CmToPixel(96, 1.1, aZoom) - 1));
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                if (NearColor(aBoard.pixel(x, y), QColor(0, 128, 0), 2)) return true;
        return false;
    }

    std::unique_ptr<TPdfWorkerStandIn> fStandIn;
    QStringList fLines;
};

// A document of six auto-sized PDF pictures loaded while a program that
// sleeps, answers garbage or hangs at real work stands in the worker's place.
// The load waits one limit at most for all of them and names no picture:
// garbage is tried at once on a worker started anew and the load finds the
// worker broken, said with it; a worker that does not answer is killed and
// one started in its place is tried in the background (one that hangs at real
// work passes the small job and hangs at what the load asked), found broken
// without a wait, said once the event loop runs. From then on no draw, load or output asks or waits; the pictures
// are not available, not refused, and draw their mark. Once the 30 seconds
// are over, the next draw fails at once as well and has a worker tried in the
// background, broken again without a word when it fails so too; when it
// answers well, the views are told once and the pictures come back.
TEST_F(PdfWorkerBrokenTest, ABrokenWorkerIsTriedAgainInTheBackground) {
    int bytes = 0;
    for (const TStandIn &standIn : StandIns()) {
        SCOPED_TRACE(standIn.what);
        const std::vector<TPmxDIPdf *> items = SixPictures(standIn.why);
        UseStandIn(standIn);
        int backs = 0;
        const TPmxPdfWorkerBack listener([&] { ++backs; });
        QStringList told;
        const auto takeTold = [&] {
            QCoreApplication::processEvents();
            for (const TjxMessage &message : fNotifier.Messages()) told << message.Text;
            fNotifier.Clear();
        };
        const auto unavailable = [&] {
            for (TPmxDIPdf *item : items) {
                EXPECT_TRUE(item->OwnPdfDocument().Unavailable());
                EXPECT_FALSE(item->OwnPdfDocument().Damaged());
                EXPECT_EQ(item->OwnPdfDocument().LoadError(), standIn.why);
            }
        };
        // new pictures read by the items as a document's items read them; how
        // long that took (ms)
        const auto load = [&] {
            QList<QByteArray> pictures;
            for (size_t i = 0; i < items.size(); ++i) pictures << pdf_bytes::OrdinaryPdf(++bytes);
            QElapsedTimer waited;
            waited.start();
            {
                TPmxPictureLoadReport report;
                for (size_t i = 0; i < items.size(); ++i)
                    items[i]->OwnPdfDocument().LoadFromBytesReported(pictures[qsizetype(i)],
                                                                     items[i]->Name() + QStringLiteral(" (PDF)"));
            }
            return waited.elapsed();
        };
        // the board drawn, asking nothing of a worker and waiting for none:
        // at most a worker started and tried in the background
        const auto drawnMarked = [&](int aTried) {
            TAsked asked;
            const QImage drawn = Board(1.0);
            EXPECT_EQ(asked.Starts(), aTried);
            EXPECT_EQ(asked.Jobs(), 0);
            EXPECT_EQ(asked.Waits(), 0);
            for (int i = 0; i < 6; ++i) EXPECT_TRUE(Marked(drawn, i, 1.0)) << i;
        };

        // three checks sent side by side; on garbage tried once more on a worker
        // started anew, on sleep a worker started anew in the background
        TAsked first;
        EXPECT_LT(load(), kOneLimitAtMost);
        EXPECT_EQ(first.Starts(), standIn.garbage ? 2 : 1);
        EXPECT_EQ(first.Jobs(), standIn.garbage ? 6 : 3);
        EXPECT_EQ(first.Waits(), 1);
        EXPECT_EQ(PdfWorkerOnTrial(), !standIn.garbage);
        EXPECT_EQ(PdfWorkerBroken(), standIn.why);
        unavailable();
        // said with the load, or once the worker tried failed too
        EXPECT_EQ(fNotifier.Messages().size(), standIn.garbage ? 1 : 0);
        TAsked tried;
        EXPECT_TRUE(AwaitPdfWorkerTried());
        EXPECT_EQ(tried.Starts(), standIn.garbage ? 0 : 1);
        EXPECT_EQ(tried.Jobs(), 0);
        takeTold();
        EXPECT_EQ(told, QStringList{BrokenWorkerMessage(standIn.why)});

        // a check that failed may be asked again after half a second: it fails at once
        AdvancePdfClock(600);
        drawnMarked(0);
        TAsked again;
        load();
        EXPECT_EQ(again.Starts(), 0);
        EXPECT_EQ(again.Jobs(), 0);
        EXPECT_EQ(again.Waits(), 0);
        unavailable();
        QStringList missing;
        OutputPdf(
            [&](QPainter &aPainter) {
                TCanvas canvas(aPainter);
                fContainer.Draw(0, 0, canvas, 1.0, PmxDtAll, false);
            },
            &missing);
        EXPECT_EQ(missing, fLines);
        EXPECT_EQ(again.Jobs(), 0);
        EXPECT_EQ(again.Waits(), 0);

        // the 30 seconds over: a worker tried in the background, failing so too
        AdvancePdfClock(kPmxPdfAskAgainMs);
        drawnMarked(1);
        EXPECT_TRUE(AwaitPdfWorkerTried());
        EXPECT_EQ(PdfWorkerBroken(), standIn.why);
        drawnMarked(0);

        // over again, the worker sound: tried, it answers, and the pictures come back
        fStandIn->BecomeSound();
        // room for a worker's start on a busy machine
        SetPdfWorkerLimits(kTestLimits);
        AdvancePdfClock(kPmxPdfAskAgainMs);
        drawnMarked(1);
        EXPECT_EQ(backs, 0);
        EXPECT_TRUE(AwaitPdfWorkerTried());
        EXPECT_TRUE(PdfWorkerBroken().isEmpty());
        EXPECT_EQ(backs, 1);
        TAsked drawing;
        const QImage drawn = Board(1.0);
        EXPECT_GE(drawing.Jobs(), 12); // a check and a render each
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(items[size_t(i)]->OwnPdfDocument().Active()) << i;
            EXPECT_FALSE(Marked(drawn, i, 1.0)) << i;
        }
        takeTold();
        EXPECT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
        EXPECT_EQ(backs, 1);
    }
}

// Six pictures the worker drew before, then a program that sleeps, answers
// garbage or hangs at real work in its place. The board's draw waits one
// limit at most for all of them: what waits for a worker that does not answer
// fails with it, and no picture is named. Garbage is tried at once on a worker
// started anew and finds the worker broken in that draw; a worker that does
// not answer is killed, and one started in its place is tried in the
// background and found broken without a wait (one that hangs at real work
// passes the small job and hangs at the render it is tried with next). Either is said once. From then on no draw, repaint or new
// zoom asks or waits, and the pictures draw their mark.
TEST_F(PdfWorkerBrokenTest, EachDrawWaitsOneLimitAtMost) {
    int bytes = 100;
    for (const TStandIn &standIn : StandIns()) {
        SCOPED_TRACE(standIn.what);
        const std::vector<TPmxDIPdf *> items = SixCheckedPictures(standIn.why, bytes);
        UseStandIn(standIn);
        QElapsedTimer waited;
        waited.start();
        TAsked first;
        Board(1.0);
        EXPECT_LT(waited.elapsed(), kOneLimitAtMost);
        EXPECT_EQ(first.Starts(), standIn.garbage ? 2 : 1);
        EXPECT_EQ(first.Jobs(), standIn.garbage ? 6 : 3);
        EXPECT_EQ(first.Waits(), 1);
        EXPECT_TRUE(AwaitPdfWorkerTried());
        ASSERT_EQ(fNotifier.Messages().size(), 1);
        EXPECT_EQ(fNotifier.Messages()[0].Text, BrokenWorkerMessage(standIn.why));
        fNotifier.Clear();
        QImage drawn;
        for (const double zoom : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(zoom);
            TAsked asked;
            drawn = Board(zoom);
            EXPECT_EQ(asked.Starts(), 0);
            EXPECT_EQ(asked.Jobs(), 0);
            EXPECT_EQ(asked.Waits(), 0);
            QCoreApplication::processEvents();
            EXPECT_TRUE(fNotifier.Messages().isEmpty());
        }
        EXPECT_EQ(PdfWorkerBroken(), standIn.why);
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(items[size_t(i)]->OwnPdfDocument().Active()) << i;
            EXPECT_TRUE(Marked(drawn, i, 2.0)) << i;
        }
    }
}

// Six pictures checked by the worker, then a worker that does not answer real
// work once (as a sound one may on a machine too busy for it) and answers
// again. The draw that finds it waits one limit; one started in its place is
// tried in the background, with the pool's small job and then with a render
// it did not answer, no draw asking for it; once that is answered the views
// are told and the pictures come back, and the user is told nothing. A view
// told may let go of another's listener: every other one still there is told.
TEST_F(PdfWorkerBrokenTest, AWorkerThatAnswersRealWorkAgainIsSoundWithoutAWord) {
    const TStandIn &hangs = StandIns().back();
    int bytes = 200;
    SixCheckedPictures(hangs.why, bytes);
    UseStandIn(hangs);
    int backs = 0, later = 0;
    std::optional<TPmxPdfWorkerBack> earlier(std::in_place, [] {});
    const TPmxPdfWorkerBack listener([&] {
        ++backs;
        earlier.reset();
    });
    const TPmxPdfWorkerBack after([&] { ++later; });
    TAsked first;
    Board(1.0);
    EXPECT_EQ(first.Jobs(), 3);
    EXPECT_EQ(first.Waits(), 1);
    EXPECT_EQ(PdfWorkerBroken(), hangs.why);
    fStandIn->BecomeSound();
    // room for a worker's start on a busy machine
    SetPdfWorkerLimits(kTestLimits);
    TAsked tried;
    EXPECT_TRUE(AwaitPdfWorkerTried());
    EXPECT_EQ(tried.Starts(), 1);
    EXPECT_EQ(tried.Jobs(), 0);
    EXPECT_TRUE(PdfWorkerBroken().isEmpty());
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(later, 1);
    const QImage drawn = Board(1.0);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Marked(drawn, i, 1.0)) << i;
    QCoreApplication::processEvents();
    EXPECT_TRUE(fNotifier.Messages().isEmpty()) << fNotifier.Messages().value(0).Text.toStdString();
}

// A view told that the worker is back may let go of its own listener in that
// call (a window that closes): the rest of its call runs on what it holds, and
// the listeners after it are told, once each.
TEST_F(PdfWorkerBrokenTest, AListenerThatLetsGoOfItselfWhenToldFinishesItsCall) {
    const TStandIn &hangs = StandIns().back();
    int bytes = 300;
    SixCheckedPictures(hangs.why, bytes);
    UseStandIn(hangs);
    QStringList told;
    std::unique_ptr<TPmxPdfWorkerBack> own;
    own = std::make_unique<TPmxPdfWorkerBack>([&told, &own, name = QStringLiteral("Ansicht")] {
        own.reset();
        told << name;
    });
    const TPmxPdfWorkerBack second([&] { told << QStringLiteral("zweite"); });
    const TPmxPdfWorkerBack third([&] { told << QStringLiteral("dritte"); });
    Board(1.0);
    EXPECT_EQ(PdfWorkerBroken(), hangs.why);
    fStandIn->BecomeSound();
    // room for a worker's start on a busy machine
    SetPdfWorkerLimits(kTestLimits);
    EXPECT_TRUE(AwaitPdfWorkerTried());
    EXPECT_TRUE(PdfWorkerBroken().isEmpty());
    EXPECT_EQ(told, QStringList({QStringLiteral("Ansicht"), QStringLiteral("zweite"), QStringLiteral("dritte")}));
    EXPECT_EQ(own, nullptr);
}

// An output whose composition the worker does not answer, the worker hanging
// at real work: the output fails naming the worker after one limit, and one
// started in its place passes the pool's small job; the composition is not
// run again behind the output's back, so the worker is not sound yet and
// every job fails at once until the next draw has it tried with a copy of a
// render in the background. That draw asks nothing of the worker and waits
// for nothing, and the render it hangs at has it taken as broken, said once.
TEST_F(PdfWorkerBrokenTest, AfterACompositionHungTheNextDrawTriesTheWorkerInTheBackground) {
    const TStandIn &hangs = StandIns().back();
    int bytes = 300;
    SixCheckedPictures(hangs.why, bytes);
    TPmxPdfOutput output;
    DrawIntoOutput(output, [&](QPainter &aPainter) {
        TCanvas canvas(aPainter);
        fContainer.Draw(0, 0, canvas, 1.0, PmxDtAll, false);
    });
    EXPECT_TRUE(output.Prepare().isEmpty());
    UseStandIn(hangs);
    TAsked composing;
    EXPECT_THROW_MSG(output.Finish(), Exception,
                     QStringLiteral("Die Ausgabe konnte nicht zusammengesetzt werden: ") + hangs.why +
                         QStringLiteral("."));
    EXPECT_EQ(composing.Waits(), 1);
    // the small job sent with a wall clock far beyond the stand-in's start on
    // any machine, so that it is answered
    SetPdfWorkerLimits(kTestLimits);
    EXPECT_TRUE(AwaitPdfWorkerTried());
    EXPECT_EQ(PdfWorkerBroken(), hangs.why);
    EXPECT_TRUE(fNotifier.Messages().isEmpty()) << fNotifier.Messages().value(0).Text.toStdString();

    // the render it is tried with next hangs for one short limit
    SetPdfWorkerLimits(kStandInLimits);
    TAsked drawing;
    const QImage drawn = Board(1.5);
    EXPECT_EQ(drawing.Starts(), 0);
    EXPECT_EQ(drawing.Jobs(), 0);
    EXPECT_EQ(drawing.Waits(), 0);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Marked(drawn, i, 1.5)) << i;
    EXPECT_TRUE(PdfWorkerOnTrial());
    EXPECT_TRUE(AwaitPdfWorkerTried());
    EXPECT_EQ(PdfWorkerBroken(), hangs.why);
    ASSERT_EQ(fNotifier.Messages().size(), 1);
    EXPECT_EQ(fNotifier.Messages()[0].Text, BrokenWorkerMessage(hangs.why));
}

// A worker that answers, asked as a job's wall clock ran out without its word,
// but does not end the job in time (a machine too busy for it: here one that
// answers whether it answers and never ends a job) is only slow: the check
// fails as out of time, said so, after one limit and a little more, and the
// picture is unavailable for now, not refused; the worker is neither ended
// nor taken as broken, and none is tried in the background. One that does
// not answer at all (it sleeps) is said not to answer, and is ended.
TEST_F(PdfWorkerBrokenTest, ASlowWorkerIsToldAsSlowNotAsSilent) {
    const struct {
        const char *what;
        const char *script;
        QString why;
        bool ended;
    } cases[] = {
        {"slow", TPdfWorkerStandIn::kIsSlow, QStringLiteral("das Prüfen des PDF dauerte länger als 2 Sekunden"),
         false},
        {"sleeps", TPdfWorkerStandIn::kSleeps,
         QStringLiteral("das Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, antwortet nicht"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        UseStandIn({c.what, c.script, c.why, false});
        const TAsked asked;
        QElapsedTimer waited;
        waited.start();
        TPmxPdfDocument pdf;
        EXPECT_FALSE(pdf.LoadFromBytes(pdf_bytes::OrdinaryPdf(51)));
        EXPECT_LT(waited.elapsed(), kOneLimitAtMost);
        EXPECT_TRUE(pdf.Unavailable());
        EXPECT_FALSE(pdf.Damaged());
        EXPECT_EQ(pdf.LoadError(), c.why);
        EXPECT_EQ(asked.Jobs(), 1);
        EXPECT_EQ(PdfWorkerProcessId() == 0, c.ended);
        EXPECT_EQ(PdfWorkerOnTrial(), c.ended);
        if (!c.ended) { EXPECT_TRUE(PdfWorkerBroken().isEmpty()); }
        EndPdfWorker();
    }
}

// A check whose wall clock ran out is not asked for again for a while either,
// for the same bytes or a copy of them (undo, the clipboard, the picture
// list's copies): the picture is unavailable for now, not refused, and no
// draw waits for the check again.
TEST_F(PdfWorkerTest, ACheckOutOfTimeIsNotAskedForAgainForAWhile) {
    SetPdfWorkerLimits({.MemoryMb = 512, .CpuSeconds = 600, .WallMilliseconds = 1000, .Concurrent = 3});
    // checked for minutes on any machine
    const QByteArray bytes = pdf_bytes::NestedFormsPdf(24);
    const int before = PdfWorkerJobCount();
    TPmxPdfDocument pdf;
    EXPECT_FALSE(pdf.LoadFromBytes(bytes));
    EXPECT_TRUE(pdf.Unavailable());
    EXPECT_FALSE(pdf.Damaged());
    // the check's wall clock (grown by milliseconds by its survey's count),
    // or, on a machine too busy for the worker to answer at all, the worker
    EXPECT_TRUE(pdf.LoadError() == QStringLiteral("das Prüfen des PDF dauerte länger als 1 Sekunden") ||
                pdf.LoadError() ==
                    QStringLiteral("das Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, antwortet nicht"))
        << pdf.LoadError().toStdString();
    // its survey and its check
    EXPECT_EQ(PdfWorkerJobCount() - before, 2);
    // room for a worker started anew where it did not answer, on a busy machine
    SetPdfWorkerLimits(kTestLimits);
    TPmxPdfDocument copy;
    EXPECT_FALSE(copy.LoadFromBytes(bytes));
    EXPECT_TRUE(copy.Unavailable());
    EXPECT_EQ(copy.LoadError(), pdf.LoadError());
    EXPECT_FALSE(DrawnBlack(copy, 60));
    EXPECT_FALSE(DrawnBlack(pdf, 60));
    EXPECT_EQ(PdfWorkerJobCount() - before, 2);
    // other bytes are checked (where it did not answer, once a worker tried anew answered)
    EXPECT_TRUE(AwaitPdfWorkerTried());
    TPmxPdfDocument other;
    EXPECT_TRUE(other.LoadFromBytes(pdf_bytes::ManyFillsPdf(1)));
    EXPECT_EQ(PdfWorkerJobCount() - before, 4);
}

// Writes the value into the control file; the system's reason when it refuses.
QString WriteControl(const QString &aFile, const QByteArray &aValue) {
    QFile file(aFile);
    if (file.open(QIODevice::WriteOnly) && file.write(aValue) == aValue.size() && file.flush()) return QString();
    return aFile + QStringLiteral(": ") + file.errorString();
}

QByteArray ReadControl(const QString &aFile) {
    QFile file(aFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// Where the hierarchy of that file-system type is mounted ("cgroup" with
// the controller as an option, or "cgroup2"); empty when it is not.
QString CgroupMount(const QByteArray &aType, const QByteArray &aController = QByteArray()) {
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly)) return QString();
    for (const QByteArray &line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 3 && fields[2] == aType &&
            (aController.isEmpty() || fields[3].split(',').contains(aController)))
            return QString::fromLocal8Bit(fields[1]);
    }
    return QString();
}

// This process's group in the hierarchy of the controller (cgroup v1), or in
// cgroup v2's (an empty controller).
QString OwnCgroup(const QByteArray &aController) {
    QFile groups(QStringLiteral("/proc/self/cgroup"));
    if (!groups.open(QIODevice::ReadOnly)) return QString();
    for (const QByteArray &line : groups.readAll().split('\n')) {
        // id:controllers:path
        const qsizetype first = line.indexOf(':'), second = line.indexOf(':', first + 1);
        if (first < 0 || second < 0) continue;
        const QByteArray controllers = line.mid(first + 1, second - first - 1);
        if (aController.isEmpty() ? line.left(first) == "0" && controllers.isEmpty()
                                  : controllers.split(',').contains(aController))
            return QString::fromLocal8Bit(line.mid(second + 1));
    }
    return QString();
}

// A group of the pids controller of its own beside this process's, to limit
// the worker's processes in: in cgroup v1's pids hierarchy, else in cgroup
// v2's below this process's group (the controller enabled for its children).
// Gone with what was put in it (back in this process's group) as it ends.
class TPidsGroup {
public:
    TPidsGroup() {
        if (const QString v1 = CgroupMount("cgroup", "pids"); !v1.isEmpty()) {
            fOwn = QDir::cleanPath(v1 + u'/' + OwnCgroup("pids"));
        } else if (const QString v2 = CgroupMount("cgroup2"); !v2.isEmpty()) {
            fOwn = QDir::cleanPath(v2 + u'/' + OwnCgroup(QByteArray()));
            if (!ReadControl(fOwn + QStringLiteral("/cgroup.controllers")).split(' ').contains("pids")) {
                fMissing = QStringLiteral("cgroup v2 offers no pids controller in ") + fOwn;
                return;
            }
            if (!ReadControl(fOwn + QStringLiteral("/cgroup.subtree_control")).split(' ').contains("pids")) {
                fMissing = WriteControl(fOwn + QStringLiteral("/cgroup.subtree_control"), "+pids");
                if (!fMissing.isEmpty()) return;
                fEnabled = fOwn;
            }
        } else {
            fMissing = QStringLiteral("neither a pids hierarchy of cgroup v1 nor cgroup v2 is mounted");
            return;
        }
        const QString dir = fOwn + QStringLiteral("/vsk-test-%1").arg(QCoreApplication::applicationPid());
        if (!QDir().mkdir(dir)) {
            fMissing = QStringLiteral("no group can be made in ") + fOwn + QStringLiteral(" (as root only)");
            Undo();
            return;
        }
        fDir = dir;
    }
    ~TPidsGroup() {
        if (!fDir.isEmpty()) {
            // its processes back where this process is; a group with none is removed
            for (int tries = 0; tries < 100 && !QDir().rmdir(fDir); ++tries) {
                for (const QByteArray &pid : ReadControl(fDir + QStringLiteral("/cgroup.procs")).split('\n'))
                    if (!pid.isEmpty()) WriteControl(fOwn + QStringLiteral("/cgroup.procs"), pid);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        Undo();
    }
    TPidsGroup(const TPidsGroup &) = delete;
    TPidsGroup &operator=(const TPidsGroup &) = delete;

    // Empty when there is none, and why (Missing).
    const QString &Dir() const { return fDir; }
    const QString &Missing() const { return fMissing; }

private:
    // The controller as it was for the children of this process's group.
    void Undo() {
        if (!fEnabled.isEmpty()) WriteControl(fEnabled + QStringLiteral("/cgroup.subtree_control"), "-pids");
        fEnabled.clear();
    }

    QString fOwn, fDir, fMissing;
    QString fEnabled; // the group the controller was enabled in for its children
};

// A worker that cannot fork a process for a job (its processes limited, as a
// system does) leaves the picture for later: named, not refused; once it may
// fork again the picture is drawn and exported. Needs a pids cgroup (v1 or
// v2) to limit the worker in, as root.
TEST_F(PdfWorkerTest, ARefusedForkIsNotKept) {
    const TPidsGroup group;
    if (group.Dir().isEmpty()) GTEST_SKIP() << "no pids cgroup to limit the worker in: " << group.Missing().toStdString();
    TPmxPdfDocument fills;
    ASSERT_TRUE(fills.LoadFromBytes(pdf_bytes::ManyFillsPdf(10)));
    const qint64 worker = PdfWorkerProcessId();
    // the worker alone in a group that takes no process but it (closed before
    // it is put there, so that no fork of its slips in), its processes gone
    ASSERT_EQ(WriteControl(group.Dir() + QStringLiteral("/pids.max"), "0"), QString());
    ASSERT_EQ(WriteControl(group.Dir() + QStringLiteral("/cgroup.procs"), QByteArray::number(worker)), QString());
    ASSERT_FALSE(ReadControl(group.Dir() + QStringLiteral("/pids.current")).isEmpty());
    for (const qint64 pid : ChildProcesses(worker)) ::kill(pid_t(pid), SIGKILL);
    // reaped by the worker, which cannot fork others
    QElapsedTimer waited;
    waited.start();
    while (!ChildProcesses(worker).isEmpty() && waited.elapsed() < 60000)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(ChildProcesses(worker), QList<qint64>());
    EXPECT_FALSE(DrawnBlack(fills, 61));
    EXPECT_EQ(fills.TakeDrawRefusal(),
              QStringLiteral("das Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, bekam vom System keinen Prozess"));
    EXPECT_FALSE(fills.Damaged());
    EXPECT_EQ(WriteControl(group.Dir() + QStringLiteral("/pids.max"), "max"), QString());
    EXPECT_TRUE(DrawnBlack(fills, 62));
    EXPECT_TRUE(ExportedBlack(fills));
    EndPdfWorker();
}

// Documents closed leave nothing of their bytes in the worker's processes: a
// process that has them open closes them (it maps them while it has them: the
// PDF its check wrote, or the one a job was sent).
TEST_F(PdfWorkerTest, ClosedDocumentsLeaveNoBytesInTheProcesses) {
    const auto mapped = [] {
        int count = 0;
        for (const qint64 pid : ChildProcesses(PdfWorkerProcessId())) {
            QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
            if (!maps.open(QIODevice::ReadOnly)) continue;
            const QByteArray all = maps.readAll();
            count += int(all.count("vsk-pdf-bytes") + all.count("vsk-pdf-made"));
        }
        return count;
    };
    {
        std::vector<std::unique_ptr<TPmxPdfDocument>> documents;
        for (int i = 0; i < 3; ++i) {
            documents.push_back(std::make_unique<TPmxPdfDocument>());
            ASSERT_TRUE(documents.back()->LoadFromBytes(pdf_bytes::OrdinaryPdf(i)));
            DrawPages(*documents.back());
        }
        EXPECT_GE(mapped(), 3);
    }
    QElapsedTimer waited;
    waited.start();
    while (mapped() > 0 && waited.elapsed() < 60000) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(mapped(), 0);
}

// Jobs of limits of their own (as copying the pages of each picture has),
// after the worker keeps as many processes as it keeps for others: one process
// serves them one after the other, kept in place of the one used longest ago,
// not a new process each.
TEST_F(PdfWorkerTest, JobsOfLimitsOfTheirOwnShareAProcessKeptInPlaceOfTheOldest) {
    EndPdfWorker();
    // as many documents checked as the worker keeps processes
    std::vector<std::unique_ptr<TPmxPdfDocument>> checked;
    for (int fills = 1; fills <= 4; ++fills) {
        checked.push_back(std::make_unique<TPmxPdfDocument>());
        ASSERT_TRUE(checked.back()->LoadFromBytes(pdf_bytes::ManyFillsPdf(fills)));
    }
    TPmxPdfLimits own = kTestLimits;
    own.MemoryMb += 1;
    QSet<qint64> served;
    for (int i = 0; i < 5; ++i) {
        TPmxPdfRequest request;
        request.Job = TPmxPdfJob::Render;
        request.Bytes = pdf_bytes::ManyFillsPdf(10 + i);
        request.PageSize = QSize(20, 20);
        request.Part = QRect(0, 0, 20, 20);
        const std::unique_ptr<TPmxPdfWork> work = StartPdfWork(request, 1000 + quint64(i), TPdfFile(), own);
        WaitForPdfWork(*work);
        ASSERT_TRUE(work->Reply() && work->Reply()->Answer == TPmxPdfAnswer::Done) << i;
        for (const qint64 pid : ChildProcesses(PdfWorkerProcessId()))
            if (!Ended(pid) && ProcessLimitMb(pid) == own.MemoryMb) served << pid;
    }
    EXPECT_EQ(served.size(), 1);
}

// A process that crashes at work after it served other bytes may have been
// hurt by those: the job is tried once more in a fresh process, and the
// picture is drawn.
TEST_F(PdfWorkerTest, ACrashAfterOtherBytesIsTriedAgainInAFreshProcess) {
    EndPdfWorker();
    SetPdfWorkerLimits({.MemoryMb = 512, .CpuSeconds = 60, .WallMilliseconds = 60000, .Concurrent = 3});
    // as many documents as the worker keeps processes: the next goes to one of theirs
    std::vector<std::unique_ptr<TPmxPdfDocument>> others;
    for (int fills = 1; fills <= 4; ++fills) {
        others.push_back(std::make_unique<TPmxPdfDocument>());
        ASSERT_TRUE(others.back()->LoadFromBytes(pdf_bytes::ManyFillsPdf(fills)));
    }
    TPmxPdfDocument fills;
    ASSERT_TRUE(fills.LoadFromBytes(pdf_bytes::ManyFillsPdf(kCrashFills)));
    std::atomic<bool> drawn = false;
    const TPlantedPdfJobCrashes planted;
    std::future<int> crashed = std::async(std::launch::async, KillAtWork, 1, SIGSEGV, false, &drawn);
    QImage screen(100, 140, QImage::Format_RGB32);
    {
        QPainter painter(&screen);
        fills.DrawPage(painter, 0, QRectF(0, 0, 100, 140));
    }
    drawn = true;
    EXPECT_EQ(crashed.get(), 1);
    EXPECT_FALSE(fills.Damaged()) << fills.LoadError().toStdString();
}

const char *const kChildCrashes = "VSK_CRASHING_JOBS";
const QString kCrashRefusal = QStringLiteral("das PDF bringt das Programm, das es liest, zum Absturz");

// Loads a PDF whose check crashes: in a fresh process (refused), then in one
// that served other bytes (tried again in a fresh one, and loaded); each
// load's outcome, a line each.
QString LoadPdfsWhoseChecksCrash() {
    SetPdfWorkerLimits({.MemoryMb = 512, .CpuSeconds = 60, .WallMilliseconds = 60000, .Concurrent = 3});
    TCrashingJobs crashing;
    EXPECT_TRUE(crashing.Add(QStringLiteral("check")));
    TPmxPdfDocument fresh;
    QString outcomes = QStringLiteral("fresh: %1\n").arg(
        fresh.LoadFromBytes(pdf_bytes::ManyFillsPdf(11)) ? QStringLiteral("loaded") : fresh.LoadError());
    // as many documents as the worker keeps processes: the next goes to one of theirs
    std::vector<std::unique_ptr<TPmxPdfDocument>> others;
    for (int fills = 1; fills <= 4; ++fills) {
        others.push_back(std::make_unique<TPmxPdfDocument>());
        EXPECT_TRUE(others.back()->LoadFromBytes(pdf_bytes::ManyFillsPdf(fills)));
    }
    EXPECT_TRUE(crashing.Add(QStringLiteral("check")));
    TPmxPdfDocument shared;
    outcomes += QStringLiteral("shared: %1\n").arg(
        shared.LoadFromBytes(pdf_bytes::ManyFillsPdf(12)) ? QStringLiteral("loaded") : shared.LoadError());
    EXPECT_TRUE(crashing.AllTaken());
    return outcomes;
}

// Runs in a child: jobs crash that the test did not plant.
TEST_F(PdfWorkerTest, DISABLED_CrashingJobsInTheChild) {
    ASSERT_TRUE(std::getenv(kChildCrashes));
    std::printf("%s", qPrintable(LoadPdfsWhoseChecksCrash()));
}

// A job that crashes in a test run (a segmentation fault; under the
// sanitizers their report) fails the test it came in, also where it was tried
// again in a fresh process and answered; the program refuses the PDF as ever.
// A test that plants the crashes says so and passes.
TEST_F(PdfWorkerTest, ACrashedJobFailsTheTestItCameIn) {
    const QString outcomes = QStringLiteral("fresh: ") + kCrashRefusal + QStringLiteral("\nshared: loaded\n");
    const QString out = RunChildTest(QStringLiteral("PdfWorkerTest.DISABLED_CrashingJobsInTheChild"),
                                     {{QString::fromLatin1(kChildCrashes), QStringLiteral("1")}}, 1);
    EXPECT_TRUE(out.contains(outcomes)) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("a job of the PDF worker crashed during the test:"))) << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral("vsk_pdfworker: the process of job ")), 2) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  FAILED  ] PdfWorkerTest.DISABLED_CrashingJobsInTheChild")))
        << out.toStdString();
    TPlantedPdfJobCrashes planted;
    EXPECT_EQ(LoadPdfsWhoseChecksCrash(), outcomes);
    EXPECT_EQ(planted.Crashes().count(QStringLiteral("vsk_pdfworker: the process of job ")), 2)
        << planted.Crashes().toStdString();
}

// A worker that answers garbage, ends or is missing leaves the picture for
// later: named by the worker, not refused; a missing one is not named with
// each picture (the program names it once as it starts), one that answers
// garbage again when started anew is named once as broken. Once the worker is
// there again the picture is drawn and exported.
TEST_F(PdfWorkerTest, AWorkerThatFailsLeavesThePictureForLater) {
    const QString worker = QStringLiteral("das Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, ");
    const struct {
        QString program, why;
        bool reported;
        bool broken;
    } cases[] = {
        // echoes the request: frames of no end the worker knows
        {QStringLiteral("/bin/cat"), worker + QStringLiteral("gab eine ungültige Antwort"), true, true},
        {QStringLiteral("/bin/true"), worker + QStringLiteral("wurde unerwartet beendet"), true, false},
        {QStringLiteral("/nonexistent/vsk_pdfworker"),
         worker + QStringLiteral("fehlt (erwartet als /nonexistent/vsk_pdfworker)"), false, false},
    };
    EXPECT_TRUE(PdfWorkerMissingMessage().isEmpty());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        ResetProgramState(); // forgets what the workers found of the bytes
        SetPdfWorkerLimits(kTestLimits);
        SetPdfWorkerProgram(c.program);
        fNotifier.Clear();
        TPmxPdfDocument pdf;
        {
            TPmxPictureLoadReport load;
            pdf.LoadFromBytesReported(pdf_bytes::ManyFillsPdf(10), QStringLiteral("Bild (PDF)"));
        }
        EXPECT_EQ(pdf.LoadError(), c.why);
        EXPECT_TRUE(pdf.Unavailable());
        EXPECT_FALSE(pdf.Damaged());
        EXPECT_EQ(pdf.PageCount(), 0);
        EXPECT_EQ(fNotifier.Messages().size(), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(fNotifier.Messages()[0].Text,
                      c.broken ? BrokenWorkerMessage(c.why)
                               : TPmxPictureLoadReport::WarningText({QStringLiteral("Bild (PDF): ") + c.why}));
        }
        EXPECT_EQ(PdfWorkerBroken(), c.broken ? c.why : QString());
        // said once as the program starts instead
        EXPECT_EQ(PdfWorkerMissingMessage(),
                  c.reported ? QString()
                             : QStringLiteral("PDF-Bilder können nicht angezeigt, gedruckt oder als PDF ausgegeben "
                                              "werden: ") +
                                   c.why + QStringLiteral(".\r\nBitte installieren Sie das Programm vollständig."));
        SetPdfWorkerProgram(QString());
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        EXPECT_TRUE(pdf.Active());
        EXPECT_TRUE(DrawnBlack(pdf, 60));
        EXPECT_TRUE(ExportedBlack(pdf));
    }
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
const char *const kChildEnding = "VSK_WORKER_ENDING";

// Runs in a child: a worker that, as the worker's sanitizers do, reports
// after its socket closed and takes two seconds to.
TEST(PdfWorkerExit, DISABLED_ReportingWorker) {
    ASSERT_TRUE(std::getenv(kChildEnding));
    SetPdfWorkerProgram(QString::fromLocal8Bit(std::getenv(kChildEnding)));
    StartPdfWorker();
    ASSERT_NE(PdfWorkerProcessId(), 0);
    EndPdfWorker();
}

// Under the sanitizers what the worker's sanitizers report as it ends fails
// the program's run: the program waits for the report and ends with the
// worker's code.
TEST(PdfWorkerExit, AReportOfTheWorkersSanitizersFailsTheRun) {
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("worker.sh"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\ncat >/dev/null\nsleep 2\necho 'ERROR: LeakSanitizer: detected memory leaks' >&2\nexit 86\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildEnding), script);
    env.remove(QStringLiteral("GTEST_SHUFFLE"));
    env.remove(QStringLiteral("GTEST_REPEAT"));
    child.setProcessEnvironment(env);
    QElapsedTimer waited;
    waited.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=PdfWorkerExit.DISABLED_ReportingWorker")});
    ASSERT_TRUE(child.waitForFinished(kChildTestMs));
    EXPECT_GE(waited.elapsed(), 2000);
    EXPECT_EQ(child.exitCode(), 86) << child.readAllStandardError().toStdString();
}
#endif
#endif

// The README's table of the PDF worker's limits: a row a map of its header's
// cells to its own; empty when the README holds no such table.
QList<QHash<QString, QString>> ReadmeLimitRows() {
    QFile readme(QStringLiteral(VSK_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList header;
    QList<QHash<QString, QString>> rows;
    for (const QString &text : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        const QString line = text.trimmed();
        const bool row = line.startsWith(QLatin1Char('|')) && line.endsWith(QLatin1Char('|'));
        QStringList cells = row ? line.mid(1, line.size() - 2).split(QLatin1Char('|')) : QStringList();
        for (QString &cell : cells) cell = cell.trimmed();
        if (header.isEmpty()) {
            if (cells.value(0) == QStringLiteral("Job") && cells.value(1) == QStringLiteral("For each")) header = cells;
            continue;
        }
        if (!row) break;
        if (cells.value(0).startsWith(QStringLiteral("---"))) continue;
        QHash<QString, QString> values;
        for (qsizetype i = 0; i < header.size(); ++i) values.insert(header[i], cells.value(i));
        rows << values;
    }
    return rows;
}

// A figure of the table ("4 s", "+ 0.25 ms", "1024 MB", "+ 16 KB") in µs or
// KB; -1 when it is no time or memory.
qint64 Figure(const QString &aCell) {
    static const QRegularExpression figure(QStringLiteral("^(?:\\+ )?([0-9][0-9,]*(?:\\.[0-9]+)?) (s|ms|MB|KB)$"));
    const QRegularExpressionMatch match = figure.match(aCell);
    if (!match.hasMatch()) return -1;
    const double value = match.captured(1).remove(QLatin1Char(',')).toDouble();
    static const QHash<QString, double> scale = {{QStringLiteral("s"), 1e6},
                                                 {QStringLiteral("ms"), 1e3},
                                                 {QStringLiteral("MB"), 1024},
                                                 {QStringLiteral("KB"), 1}};
    return qint64(std::llround(value * scale.value(match.captured(2))));
}

qint64 CeilDiv(qint64 aValue, qint64 aBy) { return (aValue + aBy - 1) / aBy; }

// The limits of every job in the README's table, and for each row of what
// checking and copying pages get beyond them, that growth, and their caps: a
// change of the README or of the limits (kPmxPdfLimits, PdfSurveyLimits,
// PdfCheckLimits, PdfCheckCap, PdfExtractLimits, PdfExtractCap,
// PdfComposeLimits) without the other fails. A growth row is measured by its probe (the limits for n of
// what it counts, nothing else), with n a multiple of 1000 and 1024 so that
// every figure is whole, or twice the most it counts.
TEST(PdfWorkerLimits, AreWhatTheReadmeStates) {
    const TPmxPdfLimits base = kPmxPdfLimits;
    const struct {
        const char *Job, *ForEach;
        std::function<TPmxPdfLimits(qint64)> Limits;
    } probes[] = {
        {"surveying a PDF before its check", "megabyte of the PDF",
         [&](qint64 n) { return PdfSurveyLimits(base, n << 20); }},
        {"checking a PDF", "page", [&](qint64 n) { return PdfCheckLimits(base, {.Pages = n}); }},
        {"checking a PDF", "object of the PDF", [&](qint64 n) { return PdfCheckLimits(base, {.Objects = n}); }},
        {"checking a PDF", "megabyte of content its pages draw, decoded",
         [&](qint64 n) { return PdfCheckLimits(base, {.ContentBytes = n << 20}); }},
        {"checking a PDF", "megabyte of image data, decoded",
         [&](qint64 n) { return PdfCheckLimits(base, {.ImageBytes = n << 20}); }},
        {"copying pages of one PDF", "page", [&](qint64 n) { return PdfExtractLimits(base, n, {}); }},
        {"copying pages of one PDF", "object the pages reach",
         [&](qint64 n) { return PdfExtractLimits(base, 0, {.Objects = n}); }},
        {"copying pages of one PDF", "megabyte of content the pages reach, decoded",
         [&](qint64 n) { return PdfExtractLimits(base, 0, {.ContentBytes = n << 20}); }},
        {"putting the copies into the output", "megabyte of the pages written",
         [&](qint64 n) { return PdfComposeLimits(base, {.PagesBytes = n << 20}); }},
        {"putting the copies into the output", "megabyte of the copies",
         [&](qint64 n) { return PdfComposeLimits(base, {.CopiesBytes = n << 20}); }},
        {"putting the copies into the output", "place of a PDF page",
         [&](qint64 n) { return PdfComposeLimits(base, {.Places = n}); }},
        {"putting the copies into the output", "object of the copies",
         [&](qint64 n) { return PdfComposeLimits(base, {.Objects = n}); }},
    };
    const QList<QHash<QString, QString>> rows = ReadmeLimitRows();
    ASSERT_FALSE(rows.isEmpty()) << "README.md holds no table of limits (| Job | For each | ...)";
    // the most each job that grows gets, and that what would need more is not done
    const QHash<QString, TPmxPdfLimits> caps{{QStringLiteral("copying pages of one PDF"), PdfExtractCap(base)},
                                             {QStringLiteral("checking a PDF"), PdfCheckCap(base)}};
    QSet<qsizetype> stated;
    QSet<QString> capped;
    bool every = false;
    for (const QHash<QString, QString> &row : rows) {
        const QString job = row.value(QStringLiteral("Job")), forEach = row.value(QStringLiteral("For each"));
        SCOPED_TRACE((job + QStringLiteral(" / ") + forEach).toStdString());
        const qint64 cpuUs = Figure(row.value(QStringLiteral("CPU time")));
        const qint64 wallUs = Figure(row.value(QStringLiteral("In all")));
        const qint64 memoryKb = Figure(row.value(QStringLiteral("Memory")));
        ASSERT_TRUE(cpuUs >= 0 && wallUs >= 0 && memoryKb >= 0) << "a figure the test cannot read";
        if (forEach == QStringLiteral("at most, in all")) {
            ASSERT_TRUE(caps.contains(job)) << "a cap of a job that has none";
            capped.insert(job);
            const TPmxPdfLimits most = caps.value(job);
            EXPECT_EQ(cpuUs, most.CpuSeconds * 1'000'000LL);
            EXPECT_EQ(wallUs, most.WallMilliseconds * 1000LL);
            EXPECT_EQ(memoryKb, most.MemoryMb * 1024LL);
            EXPECT_TRUE(PdfLimitsWithin(most, most));
            for (const TPmxPdfLimits beyond : {TPmxPdfLimits{most.MemoryMb + 1, most.CpuSeconds, most.WallMilliseconds},
                                               TPmxPdfLimits{most.MemoryMb, most.CpuSeconds + 1, most.WallMilliseconds},
                                               TPmxPdfLimits{most.MemoryMb, most.CpuSeconds, most.WallMilliseconds + 1}})
                EXPECT_FALSE(PdfLimitsWithin(beyond, most));
            continue;
        }
        if (forEach.isEmpty()) {
            every = true;
            EXPECT_EQ(cpuUs, base.CpuSeconds * 1'000'000LL);
            EXPECT_EQ(wallUs, base.WallMilliseconds * 1000LL);
            EXPECT_EQ(memoryKb, base.MemoryMb * 1024LL);
            EXPECT_EQ(row.value(QStringLiteral("At a time")), QString::number(base.Concurrent));
            continue;
        }
        // "object of the PDF, at most 100,000"
        const QStringList parts = forEach.split(QStringLiteral(", at most "));
        const qint64 most = parts.size() > 1 ? QString(parts[1]).remove(QLatin1Char(',')).toLongLong() : 0;
        const auto probe = std::find_if(std::begin(probes), std::end(probes), [&](const auto &aProbe) {
            return job == QLatin1String(aProbe.Job) && parts[0] == QLatin1String(aProbe.ForEach);
        });
        if (probe == std::end(probes)) {
            ADD_FAILURE() << "a row without a probe: add one above";
            continue;
        }
        stated.insert(probe - std::begin(probes));
        const qint64 n = std::max<qint64>(128'000, 2 * most), counted = most > 0 ? std::min(n, most) : n;
        const TPmxPdfLimits got = probe->Limits(n);
        // a second of CPU time begun counts whole
        EXPECT_EQ(got.CpuSeconds - base.CpuSeconds, CeilDiv(counted * cpuUs, 1'000'000));
        EXPECT_EQ(got.WallMilliseconds - base.WallMilliseconds, CeilDiv(counted * wallUs, 1000));
        EXPECT_EQ(got.MemoryMb - base.MemoryMb, CeilDiv(counted * memoryKb, 1024));
        EXPECT_EQ(got.Concurrent, base.Concurrent);
        EXPECT_TRUE(row.value(QStringLiteral("At a time")).isEmpty());
    }
    EXPECT_TRUE(every) << "the table states no limits of every job (For each empty)";
    for (const QString &job : caps.keys())
        EXPECT_TRUE(capped.contains(job)) << "the table states no cap of " << job.toStdString()
                                          << " (For each: at most, in all)";
    for (qsizetype i = 0; i < qsizetype(std::size(probes)); ++i)
        EXPECT_TRUE(stated.contains(i)) << "the README states no growth of " << probes[i].Job << " for each "
                                        << probes[i].ForEach;

    // the README's example of putting copies in
    QFile readme(QStringLiteral(VSK_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(readme.readAll()).simplified();
    static const QRegularExpression example(QStringLiteral(
        "([0-9,]+) pages of a brochure, each on a sheet of its own, ([0-9.]+) MB of pages and ([0-9.]+) MB of copies "
        "of ([0-9,]+) objects: ([0-9]+) seconds of CPU time, ([0-9.]+) in all and ([0-9]+) MB for putting them in"));
    const QRegularExpressionMatch match = example.match(text);
    ASSERT_TRUE(match.hasMatch()) << "the README's example of putting copies in is not found";
    const auto number = [&](int aField) { return match.captured(aField).remove(QLatin1Char(',')).toDouble(); };
    const TPmxPdfLimits brochure =
        PdfComposeLimits(base, {.PagesBytes = qint64(number(2) * 1e6),
                                .CopiesBytes = qint64(number(3) * 1e6),
                                .Places = qint64(number(1)),
                                .Objects = qint64(number(4))});
    EXPECT_EQ(brochure.CpuSeconds, qint64(number(5)));
    EXPECT_EQ(brochure.WallMilliseconds, qint64(std::llround(number(6) * 1000)));
    EXPECT_EQ(brochure.MemoryMb, qint64(number(7)));
}

// Only a whole answer to the request, of values a page can have, is an answer.
TEST(PdfWorkerProtocol, OnlyWholeWellFormedAnswersAreTaken) {
    TPmxPdfRequest render;
    render.Job = TPmxPdfJob::Render;
    render.PageSize = QSize(40, 30);
    render.Part = QRect(10, 0, 20, 30);
    TPmxPdfReply pixels;
    pixels.Job = TPmxPdfJob::Render;
    pixels.Image = QImage(20, 30, QImage::Format_RGB32);
    pixels.Image.fill(Qt::red);
    const QByteArray good = EncodePdfReply(pixels);
    // the pixels in a sealed memory file; the same bytes in one that can still change
    const int sealed = PdfPixelsFile(pixels.Image);
    ASSERT_GE(sealed, 0);
    const int open = memfd_create("pixels", MFD_CLOEXEC);
    ASSERT_EQ(ftruncate(open, 20 * 30 * 4), 0);
    const auto decoded = DecodePdfReply(good, render, sealed);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Image, pixels.Image);

    TPmxPdfRequest check;
    TPmxPdfReply sizes;
    sizes.PageSizes = {QSizeF(595.3, 841.9)};
    sizes.PageReach = {{3, 1200}};
    sizes.Reach = {3, 1200};
    const auto page = [](QSizeF aSize) {
        TPmxPdfReply reply;
        reply.PageSizes = {aSize};
        reply.PageReach = {{}};
        return EncodePdfReply(reply);
    };
    TPmxPdfReply refusal;
    refusal.Answer = TPmxPdfAnswer::Refused;
    refusal.Refusal = QStringLiteral("x");
    // a reason claiming 2 GB, with two bytes of it
    QByteArray hugeText = EncodePdfReply(refusal);
    hugeText.replace(16, 4, QByteArray("\x7F\xFF\xFF\xF0", 4));
    TPmxPdfReply noReason;
    noReason.Answer = TPmxPdfAnswer::Refused;
    TPmxPdfRequest whole = render;
    whole.Part = QRect(0, 0, 40, 30);
    // pages copied: a reason for each page asked for, and the PDF made
    TPmxPdfRequest extract;
    extract.Job = TPmxPdfJob::Extract;
    extract.Pages = {0, 3};
    const auto copied = [](QList<TPmxPdfPageRefusal> aRefusals) {
        TPmxPdfReply reply;
        reply.Job = TPmxPdfJob::Extract;
        reply.PageRefusals = std::move(aRefusals);
        return EncodePdfReply(reply);
    };
    // copying answers done or refused with why, nothing else
    const auto answered = [](TPmxPdfJob aJob, TPmxPdfAnswer aAnswer) {
        TPmxPdfReply reply;
        reply.Job = aJob;
        reply.Answer = aAnswer;
        return EncodePdfReply(reply);
    };
    const auto notPdf = [&](TPmxPdfJob aJob) { return answered(aJob, TPmxPdfAnswer::NotPdf); };
    const auto locked = [&](TPmxPdfJob aJob) { return answered(aJob, TPmxPdfAnswer::Locked); };
    const int made = PdfBytesFile(QByteArray("%PDF-1.4 made"));
    ASSERT_GE(made, 0);
    // a check writes at most 16 MB more than twice the bytes it was sent (here none)
    const int large = memfd_create("large", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    ASSERT_EQ(ftruncate(large, MaxPdfReadSize(0) + 1), 0);
    ASSERT_TRUE(SealPdfFile(large));
    // an output composed: a count for each place
    TPmxPdfRequest compose;
    compose.Job = TPmxPdfJob::Compose;
    compose.Pieces = {{10}, {20}};
    compose.Places = {{0, 0}, {-1, 0}};
    const auto composed = [](QList<qint32> aPlaced, qint32 aStrays) {
        TPmxPdfReply reply;
        reply.Job = TPmxPdfJob::Compose;
        reply.Placed = std::move(aPlaced);
        reply.Strays = aStrays;
        return EncodePdfReply(reply);
    };
    // refused: a flag for each piece, whether it could not be taken
    const auto untaken = [](QList<bool> aUntaken) {
        TPmxPdfReply reply;
        reply.Job = TPmxPdfJob::Compose;
        reply.Answer = TPmxPdfAnswer::Refused;
        reply.Refusal = QStringLiteral("ein übernommenes PDF ist unvollständig");
        reply.Untaken = std::move(aUntaken);
        return EncodePdfReply(reply);
    };
    QByteArray flagOfNoKind = untaken({false, true});
    flagOfNoKind.back() = '\x02';
    // a render refused: the page cannot be drawn, no pixels
    TPmxPdfReply undrawable;
    undrawable.Job = TPmxPdfJob::Render;
    undrawable.Answer = TPmxPdfAnswer::Refused;
    undrawable.Refusal = QStringLiteral("der Inhalt der Seite 1 des PDF ist beschädigt");
    // a reach for each page, each counted within its most
    const auto reached = [&](QList<TPmxPdfReach> aPages, TPmxPdfReach aAll) {
        TPmxPdfReply reply;
        reply.PageSizes = sizes.PageSizes;
        reply.PageReach = std::move(aPages);
        reply.Reach = aAll;
        return EncodePdfReply(reply);
    };
    // a survey: its counts, none below 0, its content within the most it may
    // decode, the pages a PDF may have; no file
    TPmxPdfRequest survey;
    survey.Job = TPmxPdfJob::Survey;
    survey.MostContentBytes = 1000;
    const auto counted = [](TPmxPdfWorkload aWorkload) {
        TPmxPdfReply reply;
        reply.Job = TPmxPdfJob::Survey;
        reply.Workload = aWorkload;
        return EncodePdfReply(reply);
    };
    TPmxPdfReply surveyRefused;
    surveyRefused.Job = TPmxPdfJob::Survey;
    surveyRefused.Answer = TPmxPdfAnswer::Refused;
    surveyRefused.Refusal = QStringLiteral("der Seitenbaum des PDF ist fehlerhaft");
    TPmxPdfReply copiedNegative;
    copiedNegative.Job = TPmxPdfJob::Extract;
    copiedNegative.PageRefusals = {TPmxPdfPageRefusal::None, TPmxPdfPageRefusal::None};
    copiedNegative.Objects = -1;
    const struct {
        const char *what;
        QByteArray bytes;
        const TPmxPdfRequest &request;
        bool taken;
        int pixels = -1;
    } cases[] = {
        {"sizes with the PDF as read", EncodePdfReply(sizes), check, true, made},
        {"sizes without the PDF as read", EncodePdfReply(sizes), check, false},
        {"sizes with a PDF that can still change", EncodePdfReply(sizes), check, false, open},
        {"sizes with a PDF larger than a check writes", EncodePdfReply(sizes), check, false, large},
        {"cut short", good.left(good.size() - 1), render, false, sealed},
        {"one byte more", good + 'x', render, false, sealed},
        {"pixels of another part", good, whole, false, sealed},
        {"a render without pixels", good, render, false},
        {"pixels that can still change", good, render, false, open},
        {"an answer to another job", good, check, false, sealed},
        {"a refusal", EncodePdfReply(refusal), check, true},
        {"a refusal without a reason", EncodePdfReply(noReason), check, false},
        {"a reason claiming 2 GB", hugeText, check, false},
        {"a refusal with a PDF", EncodePdfReply(refusal), check, false, made},
        {"a page of no size", page(QSizeF(0, 0)), check, true, made},
        {"a page of negative width", page(QSizeF(-1, 10)), check, false, made},
        {"a page larger than any", page(QSizeF(2e6, 10)), check, false, made},
        {"a page not a number", page(QSizeF(std::nan(""), 10)), check, false, made},
        {"nothing", QByteArray(), check, false},
        {"pages copied", copied({TPmxPdfPageRefusal::None, TPmxPdfPageRefusal::NoArea}), extract, true, made},
        {"a page not copied as the screen shows it", copied({TPmxPdfPageRefusal::NotAsShown, TPmxPdfPageRefusal::None}),
         extract, true, made},
        {"pages copied without their PDF", copied({TPmxPdfPageRefusal::None, TPmxPdfPageRefusal::None}), extract,
         false},
        {"a reason short", copied({TPmxPdfPageRefusal::None}), extract, false, made},
        {"a reason of no kind", copied({TPmxPdfPageRefusal(9), TPmxPdfPageRefusal::None}), extract, false, made},
        {"an output composed", composed({1, 0}, 0), compose, true, made},
        {"an output refused naming its pieces", untaken({false, true}), compose, true},
        {"an output refused, a piece's flag short", untaken({true}), compose, false},
        {"an output refused, a flag of no kind", flagOfNoKind, compose, false},
        {"an output refused with a PDF", untaken({false, true}), compose, false, made},
        {"a page that cannot be drawn", EncodePdfReply(undrawable), render, true},
        {"a page that cannot be drawn, with pixels", EncodePdfReply(undrawable), render, false, sealed},
        {"sizes without a page's reach", reached({}, {}), check, false, made},
        {"sizes with a reach too many", reached({{}, {}}, {}), check, false, made},
        {"a page reaching objects below none", reached({{-1, 0}}, {}), check, false, made},
        {"a page reaching content below none", reached({{0, -1}}, {}), check, false, made},
        {"a page reaching beyond the most counted", reached({{kPdfReachMostObjects + 1, 0}}, {}), check, false, made},
        {"all pages reaching beyond the most counted", reached({{}}, {0, kPdfReachMostContentBytes + 1}), check, false,
         made},
        {"pages reaching the most counted", reached({{kPdfReachMostObjects, kPdfReachMostContentBytes}}, {}), check,
         true, made},
        {"pages copied of objects below none", EncodePdfReply(copiedNegative), extract, false, made},
        {"pages copied answered as no PDF", notPdf(TPmxPdfJob::Extract), extract, false},
        {"an output answered as locked", locked(TPmxPdfJob::Compose), compose, false},
        {"a count short", composed({1}, 0), compose, false, made},
        {"a count below none", composed({-1, 0}, 0), compose, false, made},
        {"strays below none", composed({1, 0}, -2), compose, false, made},
        {"a survey", counted({2, 9, 1000, 1 << 30}), survey, true},
        {"a survey with a file", counted({2, 9, 1000, 0}), survey, false, made},
        {"a survey decoding beyond its most", counted({2, 9, 1001, 0}), survey, false},
        {"a survey of more pages than a PDF may have", counted({kPdfMaxPages + 1, 9, 0, 0}), survey, false},
        {"a survey of objects below none", counted({2, -1, 0, 0}), survey, false},
        {"a survey of images below none", counted({2, 9, 0, -1}), survey, false},
        {"a survey refused", EncodePdfReply(surveyRefused), survey, true},
        {"a survey answered as locked", locked(TPmxPdfJob::Survey), survey, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodePdfReply(c.bytes, c.request, c.pixels).has_value(), c.taken);
    }
    // the PDF as the check read it comes in with its sizes
    const std::optional<TPmxPdfReply> read = DecodePdfReply(EncodePdfReply(sizes), check, made);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Bytes, QByteArray("%PDF-1.4 made"));
    EXPECT_EQ(read->PageSizes, sizes.PageSizes);
    EXPECT_EQ(read->PageReach, sizes.PageReach);
    EXPECT_EQ(read->Reach, sizes.Reach);
    // a page's reason comes back as it went, and is named
    const std::optional<TPmxPdfReply> back =
        DecodePdfReply(copied({TPmxPdfPageRefusal::NotAsShown, TPmxPdfPageRefusal::None}), extract, made);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PageRefusals, (QList<TPmxPdfPageRefusal>{TPmxPdfPageRefusal::NotAsShown, TPmxPdfPageRefusal::None}));
    EXPECT_EQ(PdfPageRefusalText(TPmxPdfPageRefusal::NotAsShown, 2),
              QStringLiteral("der Inhalt der Seite 3 des PDF lässt sich nicht so übernehmen, wie ihn der Bildschirm zeigt"));
    close(sealed);
    close(open);
    close(made);
    close(large);
}

// A page not copied as shown comes back with what of its content, into the
// words the user reads: each text once in an answer, as many as it holds,
// each of its most length; an answer whose reasons are not well-formed is no
// answer.
TEST(PdfWorkerProtocol, APageNotCopiedAsShownSaysWhy) {
    using R = TPmxPdfPageRefusal;
    const int made = PdfBytesFile(QByteArray("%PDF-1.4 made"));
    ASSERT_GE(made, 0);
    const auto request = [](qsizetype aPages) {
        TPmxPdfRequest extract;
        extract.Job = TPmxPdfJob::Extract;
        for (qint32 i = 0; i < aPages; ++i) extract.Pages << i;
        return extract;
    };
    const auto reply = [](QList<R> aRefusals, QStringList aReasons) {
        TPmxPdfReply copied;
        copied.Job = TPmxPdfJob::Extract;
        copied.PageRefusals = std::move(aRefusals);
        copied.PageReasons = std::move(aReasons);
        return EncodePdfReply(copied);
    };
    const QString tab = QStringLiteral("ein vertikaler Tabulator zwischen Zeichen");
    const std::optional<TPmxPdfReply> back =
        DecodePdfReply(reply({R::NotAsShown, R::None, R::NotAsShown, R::NotAsShown},
                             {tab, QStringLiteral("nie gesendet"), tab, QString()}),
                       request(4), made);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PageReasons, (QStringList{tab, QString(), tab, QString()}));
    EXPECT_EQ(PdfPageRefusalText(back->PageRefusals[0], 0, back->PageReasons[0]),
              QStringLiteral("der Inhalt der Seite 1 des PDF lässt sich nicht so übernehmen, wie ihn der Bildschirm "
                             "zeigt: ein vertikaler Tabulator zwischen Zeichen"));
    EXPECT_EQ(PdfPageRefusalText(R::NoArea, 0, tab), QStringLiteral("die Seite 1 des PDF hat keine Fläche"));

    // more reasons than an answer holds, the first one long: the first ones go, that one cut
    const qsizetype pages = kPdfMaxPageReasons + 1;
    QStringList reasons{QString(kPdfMaxPageReasonLength + 100, u'x')};
    for (qsizetype i = 1; i < pages; ++i) reasons << QStringLiteral("Grund %1").arg(i);
    const QByteArray most = reply(QList<R>(pages, R::NotAsShown), reasons);
    EXPECT_LE(most.size(), MaxPdfReplySize(request(pages)));
    EXPECT_LE(MaxPdfReplySize(request(pages)), MaxPdfReplySize());
    const std::optional<TPmxPdfReply> cut = DecodePdfReply(most, request(pages), made);
    ASSERT_TRUE(cut);
    QStringList sent = reasons.mid(0, kPdfMaxPageReasons);
    sent[0].truncate(kPdfMaxPageReasonLength);
    EXPECT_EQ(cut->PageReasons, sent + QStringList{QString()});

    // the reason "x" of the second of two pages: from the end, the reasons'
    // count (16), the text's length (12), its character, the pages' count,
    // each page's number of its reason (2, 1)
    const QByteArray one = reply({R::None, R::NotAsShown}, {QString(), QStringLiteral("x")});
    const auto number = [](quint32 aValue) {
        QByteArray bytes(4, '\0');
        qToBigEndian(aValue, bytes.data());
        return bytes;
    };
    const auto patched = [&](qsizetype aFromEnd, QByteArray aBytes) {
        return QByteArray(one).replace(one.size() - aFromEnd, aBytes.size(), aBytes);
    };
    const struct {
        const char *What;
        QByteArray Bytes;
        bool Taken;
    } cases[] = {
        {"ein Grund", one, true},
        {"ein Grund einer kopierten Seite", patched(2, QByteArray(1, '\x01')), false},
        {"ein Grund, den die Antwort nicht hat", patched(1, QByteArray(1, '\x02')), false},
        {"ein Grund, der 2 GB lang sein will", patched(12, number(0x7FFFFFF0)), false},
        {"ein leerer Grund", patched(12, number(0)), false},
        {"mehr Gründe, als eine Antwort hat", patched(16, number(kPdfMaxPageReasons + 1)), false},
        {"ohne Gründe", one.left(one.size() - 16), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(DecodePdfReply(c.Bytes, request(2), made).has_value(), c.Taken);
    }
    close(made);
}

// A request takes its document's bytes from the sealed memory file that comes
// with it; nobody can change them there.
TEST(PdfWorkerProtocol, ARequestTakesItsBytesFromItsMemoryFile) {
    TPmxPdfRequest render;
    render.Job = TPmxPdfJob::Render;
    render.Bytes = QByteArray("%PDF-1.4 and more", 17);
    render.Page = 2;
    render.PageSize = QSize(40, 30);
    render.Part = QRect(10, 0, 20, 30);
    const QByteArray request = EncodePdfRequest(render);
    EXPECT_FALSE(request.contains(render.Bytes));
    const int bytes = PdfBytesFile(render.Bytes);
    ASSERT_GE(bytes, 0);
    EXPECT_EQ(pwrite(bytes, "x", 1, 0), -1);
    EXPECT_EQ(ftruncate(bytes, 1), -1);
    const auto decoded = DecodePdfRequest(request, bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Bytes, render.Bytes);
    EXPECT_EQ(decoded->Page, 2);
    EXPECT_EQ(decoded->Part, render.Part);
    EXPECT_FALSE(DecodePdfRequest(request.left(request.size() - 1), bytes));
    EXPECT_FALSE(DecodePdfRequest(request, -1));
    close(bytes);
}

// The worker program spoken to as the program speaks to it: a job's frame with
// its bytes is answered; one without them ends the worker; bytes that are no
// file end the job's process, which the worker reports.
TEST(PdfWorkerFrames, AJobComesWithItsBytes) {
    const QByteArray pdf = pdf_bytes::OrdinaryPdf(1);
    TPmxPdfRequest check;
    check.Bytes = pdf;
    check.MaxImagePixels = 1'000'000;
    const QByteArray request = EncodePdfRequest(check);
    QByteArray frame(kPdfJobFrameHeader, '\0');
    // a wall clock that holds on a busy machine: the answer is what is checked
    const quint32 header[] = {quint32(TPmxPdfFrame::Job), 7, 512, 2, 60000, 0, 1, quint32(request.size())};
    for (int i = 0; i < 8; ++i) qToBigEndian(header[i], frame.data() + 4 * i);
    frame += request;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    close(pipeEnds[1]);
    const struct {
        const char *what;
        int bytes; // -1: the memory file of the PDF, -2: none
        bool answered;
        TPmxPdfWorkerEnd end;
        qint32 detail;
    } cases[] = {
        {"a job with its bytes", -1, true, TPmxPdfWorkerEnd::Exited, 0},
        {"a job without them", -2, false, {}, 0},
        {"a job whose bytes are a pipe", pipeEnds[0], true, TPmxPdfWorkerEnd::Exited, kPdfWorkerExitBadRequest},
    };
    const QByteArray program = PdfWorkerProgram().toLocal8Bit();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int sockets[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
        const pid_t worker = fork();
        if (worker == 0) {
            dup2(sockets[1], STDIN_FILENO);
            dup2(sockets[1], STDOUT_FILENO);
            execl(program.constData(), program.constData(), nullptr);
            _exit(127);
        }
        close(sockets[1]);
        const int bytes = c.bytes == -1 ? PdfBytesFile(pdf) : c.bytes;
        ASSERT_TRUE(SendAll(sockets[0], frame.constData(), frame.size(), c.bytes == -2 ? -1 : bytes, 5000));
        if (c.bytes == -1) close(bytes);
        // what comes back until the worker's first answer or its end
        QByteArray answer;
        QList<int> files;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000 && answer.size() < kPdfEndFrameHeader) {
            pollfd readable{sockets[0], POLLIN, 0};
            poll(&readable, 1, 100);
            char piece[4096];
            const qsizetype n = ReceiveWithFiles(sockets[0], piece, sizeof piece, files);
            if (n == 0) break;
            if (n > 0) answer.append(piece, n);
        }
        for (int file : files) close(file);
        EXPECT_EQ(answer.size() >= kPdfEndFrameHeader, c.answered);
        if (c.answered && answer.size() >= kPdfEndFrameHeader) {
            EXPECT_EQ(qFromBigEndian<quint32>(answer.constData()), 7u);
            EXPECT_EQ(TPmxPdfWorkerEnd(qFromBigEndian<quint32>(answer.constData() + 4)), c.end);
            EXPECT_EQ(qint32(qFromBigEndian<quint32>(answer.constData() + 8)), c.detail);
        }
        close(sockets[0]);
        int status = 0;
        EXPECT_EQ(waitpid(worker, &status, 0), worker);
    }
    close(pipeEnds[0]);
}

} // namespace
