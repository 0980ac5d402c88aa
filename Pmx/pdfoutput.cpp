#include "Pmx/pdfoutput.h"

#include "Pmx/pdfpage.h"
#include "Pmx/pdfworkers.h"
#include "foundation/exceptions.h"
#include "foundation/programstate.h"
#include "foundation/systemerrors.h"

#include <QPainter>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <utility>

namespace {
TPmxPdfOutput *gCurrent = nullptr;

std::optional<TPmxPdfLimits> &ExtractCapSet();
std::optional<TPmxPdfLimits> &CheckCapSet();

// Pages that could not be copied by their bytes' fault, by digest and page: not asked for again.
QHash<QByteArray, QString> &OutputRefusals() {
    static QHash<QByteArray, QString> refusals;
    return refusals;
}

[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] {
    OutputRefusals().clear();
    ExtractCapSet().reset();
    CheckCapSet().reset();
});

QByteArray PageKey(const QByteArray &aDigest, int aPage) {
    QByteArray key = aDigest;
    key.append(reinterpret_cast<const char *>(&aPage), sizeof aPage);
    return key;
}

QString ComposeFailed(const QString &aWhy) {
    return QStringLiteral("Die Ausgabe konnte nicht zusammengesetzt werden: ") + aWhy + u'.';
}

const QString &NoRoom() {
    static const QString text = QStringLiteral("für die Ausgabe gab das System keinen Speicher");
    return text;
}

// The finished output, sealed: a descriptor of its own (an invalid one would say that nothing is to be written).
TPdfFile Finished(int aOutput) {
    TPdfFile file(fcntl(aOutput, F_DUPFD_CLOEXEC, 0));
    if (!file.Valid()) throw Exception(ComposeFailed(NoRoom()));
    return file;
}

// The marker of that number: its bytes as pixels.
QImage MarkerImage(quint64 aNonce, quint32 aNumber) {
    const QByteArray rgb = PdfMarkerBytes(aNonce, aNumber);
    QImage image(kPdfMarkerPixels, 1, QImage::Format_RGB32);
    for (int x = 0; x < kPdfMarkerPixels; ++x)
        image.setPixel(x, 0, qRgb(quint8(rgb[3 * x]), quint8(rgb[3 * x + 1]), quint8(rgb[3 * x + 2])));
    return image;
}

// Copies aLength bytes of aFrom from aAt to the end of aTo, in the kernel
// where it can; False when it failed (errno).
bool CopyRange(int aFrom, qint64 aAt, qint64 aLength, int aTo) {
    if (lseek(aTo, 0, SEEK_END) < 0) return false;
    loff_t at = aAt;
    qint64 left = aLength;
    while (left > 0) {
        const ssize_t n = copy_file_range(aFrom, &at, aTo, nullptr, size_t(left), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) {
            left -= n;
            continue;
        }
        if (n == 0) {
            errno = EIO; // the source is shorter than it said
            return false;
        }
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
        // through this process, a piece at a time
        QByteArray buffer(qsizetype(std::min<qint64>(left, 1 << 20)), Qt::Uninitialized);
        const ssize_t read = pread(aFrom, buffer.data(), size_t(buffer.size()), at);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) {
            if (read == 0) errno = EIO;
            return false;
        }
        if (!WritePdfFile(aTo, QByteArrayView(buffer.constData(), read))) return false;
        at += read;
        left -= read;
    }
    return true;
}

// What copying costs beyond a picture's limits, with room to spare: CPU time
// (µs) and memory (KB) for each page copied, each object reached or copied
// and each place, and each megabyte of content reached, decoded (read once,
// held with what the copy makes of it); wall clock twice the CPU time.
constexpr qint64 kPageCopiedUs = 1000, kPageCopiedKb = 64;
constexpr qint64 kObjectUs = 250, kObjectKb = 16;
constexpr qint64 kContentMbUs = 50'000, kContentMbKb = 4 * 1024;
// Copying the pages of one PDF gets at most this many times a picture's CPU time and memory.
constexpr int kExtractCapTimes = 4;

std::optional<TPmxPdfLimits> &ExtractCapSet() {
    static std::optional<TPmxPdfLimits> cap;
    return cap;
}
// What checking a PDF costs beyond a picture's limits, with room to spare on
// a PC half as fast as one 2.1 GHz server core: CPU time (µs) for each page,
// each object of the PDF, each megabyte of content its pages draw (decoded, a
// page's each: the check decodes it and walks it as Poppler draws it) and of
// image data decoded (compared as the screen decodes it); wall clock twice
// the CPU time. Its memory is a picture's: the renders that follow go to the
// process that holds what the check wrote.
constexpr qint64 kCheckPageUs = 250, kCheckObjectUs = 500, kCheckContentMbUs = 200'000, kCheckImageMbUs = 10'000;
// The survey before it reads the PDF's structure and what its pages reach:
// CPU time for each megabyte of the PDF.
constexpr qint64 kSurveyMbUs = 500'000;
// Checking gets at most this many times a picture's CPU time.
constexpr int kCheckCapTimes = 16;

std::optional<TPmxPdfLimits> &CheckCapSet() {
    static std::optional<TPmxPdfLimits> cap;
    return cap;
}

// For each megabyte of the pages written, which are read, not written again
// (every image the pages name is looked at, and held, in case it is a
// marker): CPU time and memory; of the copies (written out as they are into
// the update, and the file takes memory): CPU time and memory.
constexpr qint64 kPagesMbUs = 250'000, kPagesMbKb = 16 * 1024;
constexpr qint64 kCopiesMbUs = 125'000, kCopiesMbKb = 2 * 1024;

// The limits grown by aCpuUs more CPU time, twice that more wall clock and aKb more memory.
TPmxPdfLimits Grown(const TPmxPdfLimits &aLimits, qint64 aCpuUs, qint64 aKb) {
    TPmxPdfLimits limits = aLimits;
    limits.CpuSeconds = int(std::min<qint64>(aLimits.CpuSeconds + (aCpuUs + 999'999) / 1'000'000, 1 << 20));
    limits.WallMilliseconds = int(std::min<qint64>(aLimits.WallMilliseconds + 2 * ((aCpuUs + 999) / 1000), 1 << 30));
    limits.MemoryMb = int(std::min<qint64>(aLimits.MemoryMb + (aKb + 1023) / 1024, 1 << 30));
    return limits;
}

// A count within what any cap reaches, so that the products stay within 64 bits.
qint64 Counted(qint64 aCount) { return std::clamp<qint64>(aCount, 0, qint64(1) << 40); }

// The CPU time (or memory) of aBytes at aMb a megabyte, a part as its part.
qint64 PerMegabyte(qint64 aBytes, qint64 aMb) { return (Counted(aBytes) * aMb + (1 << 20) - 1) >> 20; }

// Whole megabytes, a part counted whole.
qint64 Megabytes(qint64 aBytes) { return (aBytes + (1 << 20) - 1) >> 20; }

// Works started in order, at most aWindow of them at a time beyond the one
// taken, and taken in order: what finished works hold (a PDF made, a
// descriptor) stays within the window, however many there are.
void RunInOrder(size_t aCount, const std::function<std::unique_ptr<TPmxPdfWork>(size_t)> &aStart,
                const std::function<void(size_t, TPmxPdfWork &)> &aTake) {
    constexpr size_t kWindow = 8;
    std::vector<std::unique_ptr<TPmxPdfWork>> started(aCount);
    size_t next = 0;
    for (size_t i = 0; i < aCount; ++i) {
        for (; next < aCount && next <= i + kWindow; ++next) started[next] = aStart(next);
        if (started[i]) aTake(i, *started[i]);
        started[i].reset();
    }
}

} // namespace

TPmxPdfLimits PdfExtractLimits(const TPmxPdfLimits &aPicture, qint64 aPages, const TPmxPdfReach &aReach) {
    const qint64 pages = std::max<qint64>(aPages, 0);
    const qint64 objects = std::clamp<qint64>(aReach.Objects, 0, kPdfReachMostObjects);
    const qint64 content = std::clamp<qint64>(aReach.ContentBytes, 0, kPdfReachMostContentBytes);
    return Grown(aPicture, pages * kPageCopiedUs + objects * kObjectUs + PerMegabyte(content, kContentMbUs),
                 pages * kPageCopiedKb + objects * kObjectKb + PerMegabyte(content, kContentMbKb));
}

TPmxPdfReach PdfPagesReach(const QList<TPmxPdfReach> &aPageReach, const TPmxPdfReach &aAll,
                           const QList<qint32> &aPages) {
    TPmxPdfReach sum;
    for (const qint32 page : aPages) {
        const TPmxPdfReach reach = aPageReach.value(page);
        sum.Objects = std::min(sum.Objects + reach.Objects, kPdfReachMostObjects);
        sum.ContentBytes = std::min(sum.ContentBytes + reach.ContentBytes, kPdfReachMostContentBytes);
    }
    return {std::min(sum.Objects, aAll.Objects), std::min(sum.ContentBytes, aAll.ContentBytes)};
}

TPmxPdfLimits PdfExtractCap(const TPmxPdfLimits &aPicture) {
    const qint64 cpuUs = qint64(kExtractCapTimes - 1) * aPicture.CpuSeconds * 1'000'000;
    const qint64 memoryKb = qint64(kExtractCapTimes - 1) * aPicture.MemoryMb * 1024;
    return Grown(aPicture, cpuUs, memoryKb);
}

TPmxPdfLimits PdfExtractCapNow() { return ExtractCapSet().value_or(PdfExtractCap(PdfWorkerLimits())); }

void SetPdfExtractCap(const std::optional<TPmxPdfLimits> &aCap) { ExtractCapSet() = aCap; }

bool PdfLimitsWithin(const TPmxPdfLimits &aLimits, const TPmxPdfLimits &aCap) {
    return aLimits.CpuSeconds <= aCap.CpuSeconds && aLimits.WallMilliseconds <= aCap.WallMilliseconds &&
           aLimits.MemoryMb <= aCap.MemoryMb;
}

TPmxPdfLimits PdfSurveyLimits(const TPmxPdfLimits &aPicture, qint64 aBytes) {
    return Grown(aPicture, PerMegabyte(aBytes, kSurveyMbUs), 0);
}

TPmxPdfLimits PdfCheckLimits(const TPmxPdfLimits &aPicture, const TPmxPdfWorkload &aWork) {
    const qint64 cpuUs = Counted(aWork.Pages) * kCheckPageUs + Counted(aWork.Objects) * kCheckObjectUs +
                         PerMegabyte(aWork.ContentBytes, kCheckContentMbUs) +
                         PerMegabyte(aWork.ImageBytes, kCheckImageMbUs);
    return Grown(aPicture, cpuUs, 0);
}

TPmxPdfLimits PdfCheckCap(const TPmxPdfLimits &aPicture) {
    return Grown(aPicture, qint64(kCheckCapTimes - 1) * aPicture.CpuSeconds * 1'000'000, 0);
}

TPmxPdfLimits PdfCheckCapNow() { return CheckCapSet().value_or(PdfCheckCap(PdfWorkerLimits())); }

void SetPdfCheckCap(const std::optional<TPmxPdfLimits> &aCap) { CheckCapSet() = aCap; }

qint64 PdfCheckMostContentBytes(const TPmxPdfLimits &aPicture, const TPmxPdfLimits &aCap) {
    const qint64 affordedUs = std::max<qint64>(qint64(aCap.CpuSeconds) - aPicture.CpuSeconds, 0) * 1'000'000;
    return (affordedUs / kCheckContentMbUs + 1) << 20;
}

TPmxPdfLimits PdfLimitsTimes(const TPmxPdfLimits &aLimits, int aTimes, const TPmxPdfLimits &aCap) {
    TPmxPdfLimits times = aLimits;
    times.CpuSeconds = int(std::min<qint64>(qint64(aTimes) * aLimits.CpuSeconds, aCap.CpuSeconds));
    times.WallMilliseconds = int(std::min<qint64>(qint64(aTimes) * aLimits.WallMilliseconds, aCap.WallMilliseconds));
    return times;
}

TPmxPdfLimits PdfComposeLimits(const TPmxPdfLimits &aPicture, const TPmxPdfComposeSize &aSize) {
    const qint64 pagesMb = Megabytes(std::max<qint64>(aSize.PagesBytes, 0));
    const qint64 copiesMb = Megabytes(std::max<qint64>(aSize.CopiesBytes, 0));
    const qint64 counted = std::max<qint64>(aSize.Places, 0) + std::max<qint64>(aSize.Objects, 0);
    return Grown(aPicture, pagesMb * kPagesMbUs + copiesMb * kCopiesMbUs + counted * kObjectUs,
                 pagesMb * kPagesMbKb + copiesMb * kCopiesMbKb + counted * kObjectKb);
}

// A memory file written through its descriptor; the first failure of a write is kept.
class TPmxPdfOutput::TMemoryFile : public QIODevice {
public:
    explicit TMemoryFile(TPdfFile aFile) : fFile(std::move(aFile)) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int Descriptor() const { return fFile.Get(); }
    // errno of the first write that failed; 0 when none did.
    int Error() const { return fError; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *aData, qint64 aCount) override {
        if (fError != 0) return -1;
        if (WritePdfFile(fFile.Get(), QByteArrayView(aData, aCount))) return aCount;
        fError = errno;
        return -1;
    }

private:
    TPdfFile fFile;
    int fError = 0;
};

TPmxPdfOutput::TPmxPdfOutput() : fNonce(QRandomGenerator::global()->generate64()) {
    if (gCurrent) throw Exception(QStringLiteral("Es läuft bereits eine Ausgabe"));
    gCurrent = this;
}

TPmxPdfOutput::~TPmxPdfOutput() {
    if (gCurrent == this) gCurrent = nullptr;
}

QIODevice &TPmxPdfOutput::File() {
    if (!fFile) {
        TPdfFile file(PdfMemoryFile("vsk-pdf-output"));
        if (!file.Valid()) throw Exception(QStringLiteral("Für die Ausgabe gab das System keinen Speicher"));
        fFile = std::make_unique<TMemoryFile>(std::move(file));
    }
    return *fFile;
}

TPmxPdfOutput *TPmxPdfOutput::For(const QPainter &aPainter) {
    return gCurrent && gCurrent->fDevice && aPainter.device() == gCurrent->fDevice ? gCurrent : nullptr;
}

void TPmxPdfOutput::Place(QPainter &aPainter, const TPmxPdfDocument &aDocument, int aPage, const QRectF &aRect,
                          const QString &aName) {
    const QByteArray &digest = aDocument.BytesDigest();
    const QByteArray key = PageKey(digest, aPage);
    auto found = fMarkerNumbers.constFind(key);
    if (found == fMarkerNumbers.constEnd()) {
        if (fMarkers.size() >= kPdfMaxMarkers) {
            Leave(aName, QStringLiteral("die Ausgabe zeigt mehr als %1 PDF-Seiten").arg(kPdfMaxMarkers));
            return;
        }
        auto picture = fPictureNumbers.constFind(digest);
        if (picture == fPictureNumbers.constEnd()) {
            picture = fPictureNumbers.insert(digest, int(fPictures.size()));
            fPictures.push_back({aDocument.WorkerBytes(), digest, aDocument.PageReach(), aDocument.Reach(), {}});
        }
        const int number = int(fMarkers.size());
        TMarker marker;
        marker.Picture = *picture;
        marker.Page = aPage;
        marker.SizePt = aDocument.PageSizePt(aPage);
        marker.Name = aName;
        marker.Image = MarkerImage(fNonce, quint32(number));
        fMarkers.push_back(std::move(marker));
        fPictures[size_t(*picture)].Markers << number;
        found = fMarkerNumbers.insert(key, number);
    }
    TMarker &marker = fMarkers[size_t(*found)];
    // a page that could not be copied is left out when the pages are drawn again
    if (!marker.Failure.isEmpty()) return;
    marker.Drawn = true;
    aPainter.save();
    // a marker is found by its exact pixels
    aPainter.setRenderHint(QPainter::LosslessImageRendering, true);
    aPainter.drawImage(aRect, marker.Image);
    aPainter.restore();
}

void TPmxPdfOutput::Leave(const QString &aName, const QString &aWhy) {
    const QString line = aName + QStringLiteral(": ") + aWhy;
    if (!fLeft.contains(line)) fLeft << line;
}

void TPmxPdfOutput::Fail(TMarker &aMarker, const QString &aWhy, bool aKeep) {
    aMarker.Failure = aWhy;
    if (aKeep) OutputRefusals().insert(PageKey(fPictures[size_t(aMarker.Picture)].Digest, aMarker.Page), aWhy);
}

bool TPmxPdfOutput::Append(const TPdfFile &aMade, qint64 aObjects) {
    TMemoryFile &copies = fCopies ? *fCopies : *fFile;
    const qint64 length = aMade.Size();
    if (length < 0 || !CopyRange(aMade.Get(), 0, length, copies.Descriptor())) return false;
    fCopyLengths << length;
    fCopyObjects << aObjects;
    return true;
}

QStringList TPmxPdfOutput::Prepare(const TProgress &aProgress) {
    File();
    if (fCopiesStart < 0) fCopiesStart = lseek(fFile->Descriptor(), 0, SEEK_END);
    const auto pending = [](const TMarker &aMarker) { return aMarker.Copy < 0 && aMarker.Failure.isEmpty(); };
    // A page refused before (its copy, or its bytes by a check or a draw) is
    // not asked for again.
    const auto takeRefusals = [&] {
        for (TMarker &marker : fMarkers) {
            if (!pending(marker)) continue;
            const QByteArray &digest = fPictures[size_t(marker.Picture)].Digest;
            marker.Failure = OutputRefusals().value(PageKey(digest, marker.Page));
            if (marker.Failure.isEmpty()) marker.Failure = PdfPageRefusal(digest, marker.Page);
        }
    };
    takeRefusals();
    // each page the worker has not drawn yet is drawn small: one it cannot
    // draw within its limits goes into no output
    std::vector<int> probes;
    for (size_t i = 0; i < fMarkers.size(); ++i)
        if (pending(fMarkers[i]) &&
            !PdfPageDrawnWithinLimits(fPictures[size_t(fMarkers[i].Picture)].Digest, fMarkers[i].Page))
            probes.push_back(int(i));
    const auto copies = [&] {
        return int(std::count_if(fPictures.begin(), fPictures.end(), [&](const TPicture &aPicture) {
            return std::any_of(aPicture.Markers.begin(), aPicture.Markers.end(),
                               [&](int aMarker) { return pending(fMarkers[size_t(aMarker)]); });
        }));
    };
    int done = 0;
    int total = int(probes.size()) + copies();
    const auto step = [&] {
        ++done;
        if (aProgress) aProgress(done, total);
    };
    if (aProgress && total > 0) aProgress(0, total);
    RunInOrder(
        probes.size(),
        [&](size_t aIndex) {
            const TMarker &marker = fMarkers[size_t(probes[aIndex])];
            const TPicture &picture = fPictures[size_t(marker.Picture)];
            return StartPdfPageProbe(picture.Bytes, picture.Digest, marker.Page, marker.SizePt);
        },
        [&](size_t aIndex, TPmxPdfWork &aProbe) {
            TMarker &marker = fMarkers[size_t(probes[aIndex])];
            const QString why = TakePdfPageProbe(aProbe, fPictures[size_t(marker.Picture)].Digest, marker.Page);
            if (!why.isEmpty()) marker.Failure = why;
            step();
        });
    // a page drawn beyond the limits refused its whole picture
    takeRefusals();
    // the pages of each picture copied together, the pictures side by side,
    // under limits grown by what they reach; pages that reach beyond the cap
    // are not copied, their picture named
    struct TCopy {
        QList<int> Markers;
        QList<qint32> Pages;
        TPmxPdfLimits Limits;
    };
    std::vector<TCopy> copied;
    const TPmxPdfLimits cap = PdfExtractCapNow();
    for (const TPicture &picture : fPictures) {
        TCopy copy;
        for (const int number : picture.Markers)
            if (pending(fMarkers[size_t(number)])) {
                copy.Markers << number;
                copy.Pages << fMarkers[size_t(number)].Page;
            }
        if (copy.Markers.isEmpty()) continue;
        copy.Limits = PdfExtractLimits(PdfWorkerLimits(), copy.Pages.size(),
                                       PdfPagesReach(picture.PageReach, picture.Reach, copy.Pages));
        if (PdfLimitsWithin(copy.Limits, cap)) {
            copied.push_back(std::move(copy));
            continue;
        }
        const QString why =
            copy.Pages.size() == 1
                ? QStringLiteral("die Seite %1 des PDF ist zu umfangreich, um kopiert zu werden").arg(copy.Pages[0] + 1)
                : QStringLiteral("die gezeigten Seiten des PDF sind zusammen zu umfangreich, um kopiert zu werden");
        for (const int number : std::as_const(copy.Markers)) Fail(fMarkers[size_t(number)], why, false);
    }
    total = done + int(copied.size());
    RunInOrder(
        copied.size(),
        [&](size_t aIndex) {
            const TCopy &copy = copied[aIndex];
            const TPicture &picture = fPictures[size_t(fMarkers[size_t(copy.Markers.front())].Picture)];
            TPmxPdfRequest request;
            request.Job = TPmxPdfJob::Extract;
            request.Bytes = picture.Bytes;
            request.Pages = copy.Pages;
            return StartPdfWork(std::move(request), PdfWorkKey(picture.Digest), TPdfFile(), copy.Limits);
        },
        [&](size_t aIndex, TPmxPdfWork &aWork) {
            WaitForPdfWork(aWork);
            const QList<int> &markers = copied[aIndex].Markers;
            const std::optional<TPmxPdfReply> &reply = aWork.Reply();
            for (qsizetype i = 0; i < markers.size(); ++i) {
                TMarker &marker = fMarkers[size_t(markers[i])];
                if (!reply)
                    Fail(marker, aWork.Failure(), aWork.FailedByBytes());
                else if (reply->Answer != TPmxPdfAnswer::Done)
                    Fail(marker, reply->Refusal, true);
                else if (reply->PageRefusals[i] != TPmxPdfPageRefusal::None)
                    Fail(marker, PdfPageRefusalText(reply->PageRefusals[i], marker.Page, reply->PageReasons.value(i)),
                         true);
            }
            if (reply && reply->Answer == TPmxPdfAnswer::Done) {
                // a failure of this program's own room is the system's, never the bytes'
                const bool appended = Append(reply->File, reply->Objects);
                for (qsizetype i = 0; i < markers.size(); ++i) {
                    TMarker &marker = fMarkers[size_t(markers[i])];
                    if (!pending(marker)) continue;
                    if (!appended) {
                        Fail(marker, NoRoom(), false);
                        continue;
                    }
                    marker.Copy = int(fCopyLengths.size()) - 1;
                    marker.CopyPage = int(i);
                }
            }
            step();
        });
    QStringList missing = fLeft;
    for (const TMarker &marker : fMarkers) {
        const QString line = marker.Name + QStringLiteral(": ") + marker.Failure;
        if (!marker.Failure.isEmpty() && !missing.contains(line)) missing << line;
    }
    return missing;
}

bool TPmxPdfOutput::NeedsRedraw() const {
    return std::any_of(fMarkers.begin(), fMarkers.end(),
                       [](const TMarker &aMarker) { return !aMarker.Failure.isEmpty(); });
}

void TPmxPdfOutput::Restart() {
    // the copies stay where they are until the pages drawn again take them
    if (fFile && !fCopies && fCopiesStart >= 0)
        fCopies = std::move(fFile);
    fFile.reset();
    for (TMarker &marker : fMarkers) marker.Drawn = false;
}

TPdfFile TPmxPdfOutput::Finish() {
    File();
    if (fFile->Error() != 0)
        throw EInOutError(QStringLiteral("Fehler beim Schreiben: ") + SystemErrorText(fFile->Error()));
    const int base = fFile->Descriptor();
    const qint64 baseLength = fCopies || fCopiesStart < 0 ? lseek(base, 0, SEEK_END) : fCopiesStart;
    // every marker drawn must have its page: one placed anew stands for a page never copied
    QStringList unprepared;
    bool anyPlaced = false;
    for (const TMarker &marker : fMarkers) {
        if (!marker.Drawn) continue;
        if (marker.Copy < 0 && !unprepared.contains(marker.Name)) unprepared << marker.Name;
        anyPlaced = true;
    }
    if (!unprepared.isEmpty())
        throw Exception(ComposeFailed(QStringLiteral("nicht vorbereitet wurden ") + unprepared.join(QStringLiteral(", "))));
    // the pages as written when they show no page copied (no marker): no worker needed
    if (!anyPlaced) {
        if (ftruncate(base, baseLength) != 0 || !SealPdfFile(base))
            throw Exception(ComposeFailed(QStringLiteral("das System versiegelt die Datei nicht")));
        return Finished(base);
    }
    // the copies after the pages drawn again
    qint64 copiesLength = 0;
    for (const qint64 length : std::as_const(fCopyLengths)) copiesLength += length;
    if (fCopies) {
        if (!CopyRange(fCopies->Descriptor(), fCopiesStart, copiesLength, base))
            throw Exception(ComposeFailed(NoRoom()));
        fCopies.reset();
    }
    TPmxPdfRequest request;
    request.Job = TPmxPdfJob::Compose;
    request.BaseLength = baseLength;
    request.Nonce = fNonce;
    for (const qint64 length : std::as_const(fCopyLengths)) request.Pieces << TPmxPdfPiece{length};
    for (const TMarker &marker : fMarkers)
        request.Places << (marker.Drawn ? TPmxPdfPlace{marker.Copy, marker.CopyPage} : TPmxPdfPlace{});
    // not sealed: the update follows the pages written in this file once the
    // worker is done with it. Read-only for the worker, whose mapping of it
    // then keeps it from nothing (a writable one would keep it from being sealed).
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(base);
    TPdfFile bytes(open(path.constData(), O_RDONLY | O_CLOEXEC));
    if (!bytes.Valid()) throw Exception(ComposeFailed(NoRoom()));
    qint64 objects = 0;
    for (const qint64 count : std::as_const(fCopyObjects)) objects += count;
    const TPmxPdfLimits limits =
        PdfComposeLimits(PdfWorkerLimits(), {.PagesBytes = baseLength,
                                             .CopiesBytes = copiesLength,
                                             .Places = request.Places.size(),
                                             .Objects = objects});
    // a key of its own: the process it runs in keeps nothing of it afterwards
    const quint64 key = QRandomGenerator::global()->generate64();
    HoldPdfBytes(key);
    std::unique_ptr<TPmxPdfWork> work = StartPdfWork(std::move(request), key, std::move(bytes), limits);
    WaitForPdfWork(*work);
    ReleasePdfBytes(key);
    const std::optional<TPmxPdfReply> &reply = work->Reply();
    if (!reply) throw Exception(ComposeFailed(work->Failure()));
    if (reply->Answer != TPmxPdfAnswer::Done) {
        // the pictures whose copies it could not take are named
        QStringList untaken;
        for (const TMarker &marker : fMarkers)
            if (marker.Drawn && marker.Copy >= 0 && reply->Untaken.value(marker.Copy) && !untaken.contains(marker.Name))
                untaken << marker.Name;
        throw Exception(ComposeFailed(
            untaken.isEmpty() ? reply->Refusal
                              : QStringLiteral("die übernommenen Seiten folgender PDF-Bilder sind unvollständig: ") +
                                    untaken.join(QStringLiteral(", "))));
    }
    // every marker drawn was replaced by its page, and nothing else looks like one
    QStringList notFound;
    for (size_t i = 0; i < fMarkers.size(); ++i)
        if (fMarkers[i].Drawn && reply->Placed[qsizetype(i)] == 0 && !notFound.contains(fMarkers[i].Name))
            notFound << fMarkers[i].Name;
    if (!notFound.isEmpty())
        throw Exception(ComposeFailed(QStringLiteral("die Stelle folgender PDF-Bilder wurde in der Ausgabe nicht "
                                                     "gefunden: ") +
                                      notFound.join(QStringLiteral(", "))));
    if (reply->Strays > 0)
        throw Exception(ComposeFailed(
            QStringLiteral("die Ausgabe enthält %1 Platzhalter, die zu keinem PDF-Bild gehören").arg(reply->Strays)));
    // the pages written, the update after them: the copies, taken in, go
    const TPdfFile update = std::move(work->Reply()->File);
    work.reset();
    const qint64 updateLength = update.Size();
    if (updateLength < 0 || ftruncate(base, baseLength) != 0 || !CopyRange(update.Get(), 0, updateLength, base) ||
        !SealPdfFile(base))
        throw Exception(ComposeFailed(NoRoom()));
    return Finished(base);
}
