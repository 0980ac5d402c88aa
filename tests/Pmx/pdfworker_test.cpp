// PDF pictures in the PDF worker: hostile PDFs refused or drawn within the
// worker's limits while the program's own memory stays put, a refusal kept for
// every later zoom and preview, a job killed from outside, a worker that
// crashes or answers garbage, no process left behind; the limits themselves
// and what the protocol takes as an answer.
#include "picturetestutil.h"

#include "Pmx/pdfworkers.h"
#include "foundation/programstate.h"
#include "support/pdfbytes.h"
#include "support/peakmemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QtEndian>
#include <QPdfWriter>
#include <QRegularExpression>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

using pdf_bytes::HostilePdfs;

// Limits low enough for the tests to stay quick, high enough for a sound PDF
// under the sanitizers; the wall clock far beyond the CPU time, so that a
// busy machine does not run it out before the CPU time of a costly PDF.
constexpr TPmxPdfLimits kTestLimits{.MemoryMb = 512, .CpuSeconds = 2, .WallMilliseconds = 15000, .Concurrent = 3};
// Fills that take about a second to draw small under the sanitizers.
constexpr int kCrashFills = 6000;

// The processes whose parent is aParent.
QList<qint64> ChildProcesses(qint64 aParent) {
    QList<qint64> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // pid (comm) state ppid ...: the name may hold spaces, the last ')' ends it
        const QByteArray line = stat.readAll();
        const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 1 && after[1].toLongLong() == aParent) children << pid;
    }
    return children;
}

// Sends aSignal to the worker's process at work, once it has worked for half
// a second (more than a spare does before it waits); aKilled tells whether it did.
void KillTheProcessAtWork(qint64 aWorker, int aSignal, bool *aKilled) {
    for (int tries = 0; tries < 1000; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const qint64 pid : ChildProcesses(aWorker)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly)) continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 2).split(' ');
            // utime and stime in clock ticks
            if (after.size() > 12 && after[11].toLongLong() + after[12].toLongLong() > 50) {
                ::kill(pid_t(pid), aSignal);
                if (aKilled) *aKilled = true;
                return;
            }
        }
    }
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
        EXPECT_TRUE(IsLimitRefusal(it.value())) << it.value().toStdString();
        refused << it.key() + QStringLiteral(" (PDF): ") + it.value();
    }
    for (const char *slow : {"flaechen-100000.pdf", "formen-verschachtelt.pdf", "schattierung-typ4.pdf"})
        EXPECT_NE(outcomes.value(QString::fromLatin1(slow)), QStringLiteral("drawn")) << slow;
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
    SetPdfWorkerLimits({.MemoryMb = 150, .CpuSeconds = 10, .WallMilliseconds = 20000, .Concurrent = 3});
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
    SetPdfWorkerLimits({.MemoryMb = 150, .CpuSeconds = 10, .WallMilliseconds = 20000, .Concurrent = 3});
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
        // the white page over the mark, and its photograph
        EXPECT_EQ(page.pixel(left + 3, 3), qRgb(255, 255, 255)) << i;
        int photo = 0;
        for (int y = 75; y < 100; ++y)
            for (int x = left + 12; x < left + 58; ++x) photo += page.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(photo, 500) << i;
    }
}

// A job killed from outside is a refused picture; the worker goes on with the
// next one, and no process is left when it ends.
TEST_F(PdfWorkerTest, AJobKilledFromOutsideIsARefusedPicture) {
    SetPdfWorkerLimits({.MemoryMb = 512, .CpuSeconds = 60, .WallMilliseconds = 60000, .Concurrent = 3});
    TPmxPdfDocument fills;
    ASSERT_TRUE(fills.LoadFromBytes(pdf_bytes::ManyFillsPdf(100000)));
    std::thread killer(KillTheProcessAtWork, PdfWorkerProcessId(), SIGKILL, nullptr);
    QImage screen(400, 560, QImage::Format_RGB32);
    {
        QPainter painter(&screen);
        fills.DrawPage(painter, 0, QRectF(0, 0, 400, 560));
    }
    killer.join();
    EXPECT_TRUE(fills.Damaged());
    EXPECT_EQ(fills.LoadError(), QStringLiteral("das Programm, das das PDF zeichnet, wurde unerwartet beendet"));

    TPmxPdfDocument sound;
    EXPECT_TRUE(sound.LoadFromBytes(Fixture(QStringLiteral("twopages.pdf"))));
    const qint64 worker = PdfWorkerProcessId();
    ASSERT_NE(worker, 0);
    fills.Close();
    sound.Close();
    EndPdfWorker();
    EXPECT_EQ(PdfWorkerProcessId(), 0);
    // the worker and its processes are gone and reaped
    EXPECT_TRUE(ChildProcesses(QCoreApplication::applicationPid()).isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(worker)));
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
    bool killed = false;
    std::thread killer(KillTheProcessAtWork, PdfWorkerProcessId(), SIGSEGV, &killed);
    QImage screen(100, 140, QImage::Format_RGB32);
    {
        QPainter painter(&screen);
        fills.DrawPage(painter, 0, QRectF(0, 0, 100, 140));
    }
    killer.join();
    EXPECT_TRUE(killed);
    EXPECT_FALSE(fills.Damaged()) << fills.LoadError().toStdString();
}

// A worker that crashes, answers garbage or cannot be started refuses the
// picture with its reason; the program goes on.
TEST_F(PdfWorkerTest, AWorkerThatFailsRefusesThePicture) {
    const struct {
        QString program, why;
    } cases[] = {
        // echoes the request: frames of no end the worker knows
        {QStringLiteral("/bin/cat"), QStringLiteral("das Programm, das das PDF zeichnet, gab eine ungültige Antwort")},
        {QStringLiteral("/bin/true"), QStringLiteral("das Programm, das das PDF zeichnet, wurde unerwartet beendet")},
        {QStringLiteral("/nonexistent/vsk_pdfworker"),
         QStringLiteral("das Programm zum Zeichnen von PDF-Dokumenten (vsk_pdfworker) kann nicht gestartet werden")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        ResetProgramState(); // forgets what the workers found of the bytes
        SetPdfWorkerLimits(kTestLimits);
        SetPdfWorkerProgram(c.program);
        TPmxPdfDocument pdf;
        EXPECT_FALSE(pdf.LoadFromBytes(Fixture(QStringLiteral("twopages.pdf"))));
        EXPECT_EQ(pdf.LoadError(), c.why);
        EXPECT_EQ(pdf.PageCount(), 0);
    }
    SetPdfWorkerProgram(QString());
}

// What sound price-list PDFs need, with room: the README states these.
TEST(PdfWorkerLimits, AreWhatTheReadmeStates) {
    EXPECT_EQ(kPmxPdfLimits.MemoryMb, 1024);
    EXPECT_EQ(kPmxPdfLimits.CpuSeconds, 4);
    EXPECT_EQ(kPmxPdfLimits.WallMilliseconds, 5000);
    EXPECT_EQ(kPmxPdfLimits.Concurrent, 3);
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
    const auto page = [](QSizeF aSize) {
        TPmxPdfReply reply;
        reply.PageSizes = {aSize};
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
    const struct {
        const char *what;
        QByteArray bytes;
        const TPmxPdfRequest &request;
        bool taken;
        int pixels = -1;
    } cases[] = {
        {"sizes", EncodePdfReply(sizes), check, true},
        {"sizes with pixels", EncodePdfReply(sizes), check, false, sealed},
        {"cut short", good.left(good.size() - 1), render, false, sealed},
        {"one byte more", good + 'x', render, false, sealed},
        {"pixels of another part", good, whole, false, sealed},
        {"a render without pixels", good, render, false},
        {"pixels that can still change", good, render, false, open},
        {"an answer to another job", good, check, false, sealed},
        {"a refusal", EncodePdfReply(refusal), check, true},
        {"a refusal without a reason", EncodePdfReply(noReason), check, false},
        {"a reason claiming 2 GB", hugeText, check, false},
        {"a page of no size", page(QSizeF(0, 0)), check, true},
        {"a page of negative width", page(QSizeF(-1, 10)), check, false},
        {"a page larger than any", page(QSizeF(2e6, 10)), check, false},
        {"a page not a number", page(QSizeF(std::nan(""), 10)), check, false},
        {"nothing", QByteArray(), check, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodePdfReply(c.bytes, c.request, c.pixels).has_value(), c.taken);
    }
    close(sealed);
    close(open);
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
    const quint32 header[] = {quint32(TPmxPdfFrame::Job), 7, 512, 2, 3000, 0, 1, quint32(request.size())};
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
        for (int waits = 0; waits < 100 && answer.size() < kPdfEndFrameHeader; ++waits) {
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
