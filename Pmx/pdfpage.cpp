#include "Pmx/pdfpage.h"

#include "Pmx/pdfoutput.h"
#include "Pmx/pdfworkers.h"
#include "Pmx/picture.h"
#include "foundation/canvas.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/glyphdrawing.h"
#include "foundation/programstate.h"
#include "foundation/sha256.h"

#include <QCoreApplication>
#include <QHash>
#include <QPaintDevice>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

// What the workers found of the bytes of a document, by their SHA-256: a copy
// of the same bytes (undo, the clipboard, the picture list's copies) is not
// checked again, and a refusal holds for every copy.
struct TPmxPdfVerdict {
    QString Refusal;
    QList<QSizeF> PageSizes;
    // what each page reaches, and all pages together, as its check counted it
    QList<TPmxPdfReach> PageReach;
    TPmxPdfReach Reach;
    // the pages the worker has drawn within its limits, and those Poppler
    // cannot draw with why
    QSet<int> Drawn;
    QHash<int, QString> Undrawable;
};

namespace {
constexpr int kCachedImages = 4;
// A page rendered on screen larger than this many pixels is rendered only
// where the device shows it, and not cached.
constexpr qint64 kMaxCachedPixels = 40'000'000;
// The checks kept: as many documents as a large price list shows.
constexpr int kKeptVerdicts = 1000;
// How long bytes whose check failed by no fault of theirs wait before it is tried again.
constexpr qint64 kRetryCheckMs = 500;
// How long a check, or a render of a page at a size, whose wall clock ran out
// is not asked for again, for the same bytes or a copy of them (every repaint
// would wait the limit again).
constexpr qint64 kTimedOutMs = kPmxPdfAskAgainMs;
// The longer side of a probe's render, in pixels: enough to decode every
// image of the page, as any render does.
constexpr int kProbePixels = 32;

int RoundInt(double value) { return static_cast<int>(RoundHalfEven(value)); }

// The rectangle in device pixels decides the render size.
QSize DeviceSize(const QPainter &aPainter, const QRectF &aRect) {
    const QRectF device = aPainter.transform().mapRect(aRect);
    return QSize(std::max(1, RoundInt(device.width())), std::max(1, RoundInt(device.height())));
}


QHash<QByteArray, TPmxPdfVerdict> &Verdicts() {
    static QHash<QByteArray, TPmxPdfVerdict> verdicts;
    return verdicts;
}

void KeepVerdict(const QByteArray &aKey, const TPmxPdfVerdict &aVerdict) {
    if (Verdicts().size() >= kKeptVerdicts && !Verdicts().contains(aKey)) Verdicts().clear();
    Verdicts().insert(aKey, aVerdict);
}

void NoteDrawn(const QByteArray &aKey, int aPage) {
    const auto found = Verdicts().find(aKey);
    if (found != Verdicts().end() && found->Refusal.isEmpty() && !found->Undrawable.contains(aPage))
        found->Drawn.insert(aPage);
}

// Whether Poppler cannot draw the page: it shows nothing, and is not asked for again.
bool Undrawable(const QByteArray &aKey, int aPage) {
    const auto found = Verdicts().constFind(aKey);
    return found != Verdicts().constEnd() && found->Undrawable.contains(aPage);
}

void NoteUndrawable(const QByteArray &aKey, int aPage, const QString &aWhy) {
    const auto found = Verdicts().find(aKey);
    if (found == Verdicts().end() || !found->Refusal.isEmpty()) return;
    found->Drawn.remove(aPage);
    found->Undrawable.insert(aPage, aWhy);
}

// A refusal of the bytes, kept for every copy of them.
void KeepRefusal(const QByteArray &aKey, const QString &aWhy) {
    TPmxPdfVerdict verdict;
    verdict.Refusal = aWhy;
    verdict.PageSizes = Verdicts().value(aKey).PageSizes;
    KeepVerdict(aKey, verdict);
}

// Every time-out here reads the PDF work's one clock, which is monotonic.
qint64 NowMs() { return PdfClockMs(); }

// The bytes of the documents, one copy for each SHA-256: documents of the
// same bytes (a PDF placed on many pages, undo, the clipboard) share it, and
// the PDF as the worker reads it, which their check made (empty until then).
struct TSharedBytes {
    QByteArray Bytes;
    QByteArray WorkerBytes;
    int Holders = 0;
};

QHash<QByteArray, TSharedBytes> &SharedBytes() {
    static QHash<QByteArray, TSharedBytes> shared;
    return shared;
}

// The PDF as the worker reads the bytes of that SHA-256; empty when no
// document holds them or none was checked since.
QByteArray WorkerBytesOf(const QByteArray &aKey) { return SharedBytes().value(aKey).WorkerBytes; }

// The checks at work, by SHA-256: documents of the same bytes loaded before
// the first check has finished wait for that one.
QHash<QByteArray, std::weak_ptr<TPmxPdfWork>> &ChecksAtWork() {
    static QHash<QByteArray, std::weak_ptr<TPmxPdfWork>> checks;
    return checks;
}

// The checks (page -1) and renders of the bytes of a SHA-256 whose wall clock
// ran out, when, and why.
struct TTimedOut {
    int Page;
    QSize Size;
    qint64 At; // ms
    QString Why;
};

QHash<QByteArray, QList<TTimedOut>> &TimedOut() {
    static QHash<QByteArray, QList<TTimedOut>> timedOut;
    return timedOut;
}

// The job on the page at the size that ran out of time lately; nothing when none did.
std::optional<TTimedOut> RecentTimeOut(const QByteArray &aKey, int aPage, QSize aSize) {
    const auto found = TimedOut().find(aKey);
    if (found == TimedOut().end()) return std::nullopt;
    const qint64 now = NowMs();
    found->removeIf([now](const TTimedOut &aJob) { return now - aJob.At >= kTimedOutMs; });
    for (const TTimedOut &job : std::as_const(*found))
        if (job.Page == aPage && job.Size == aSize) return job;
    if (found->isEmpty()) TimedOut().erase(found);
    return std::nullopt;
}

void NoteTimeOut(const QByteArray &aKey, int aPage, QSize aSize, const QString &aWhy) {
    if (TimedOut().size() >= kKeptVerdicts && !TimedOut().contains(aKey)) TimedOut().clear();
    QList<TTimedOut> &jobs = TimedOut()[aKey];
    jobs.removeIf([&](const TTimedOut &aJob) { return aJob.Page == aPage && aJob.Size == aSize; });
    jobs.append({aPage, aSize, NowMs(), aWhy});
}

// The check of a PDF, a work of steps after its survey: the check under
// limits grown from aBase by what it counted (PdfCheckLimits), none beyond
// aCap (the work then ends with the survey's answer: too large to be
// checked). A step that runs out of its CPU time is tried once more under
// twice its limits (at most aCap): what a sound PDF takes is far within its
// limits, so that time alone refuses none, on a slow machine neither; a PDF
// beyond twice them is refused for good.
TPmxPdfThen CheckSteps(const TPmxPdfLimits &aBase, const TPmxPdfLimits &aCap) {
    auto twice = std::make_shared<bool>(false);
    return [aBase, aCap, twice](const TPmxPdfWork &aWork) -> std::optional<TPmxPdfStep> {
        const std::optional<TPmxPdfReply> &reply = aWork.Reply();
        if (!reply) {
            const TPmxPdfLimits more = PdfLimitsTimes(aWork.Limits(), 2, aCap);
            if (!aWork.OutOfCpuTime() || std::exchange(*twice, true) || more.CpuSeconds <= aWork.Limits().CpuSeconds)
                return std::nullopt;
            return TPmxPdfStep{aWork.Request(), more};
        }
        if (reply->Job != TPmxPdfJob::Survey || reply->Answer != TPmxPdfAnswer::Done) return std::nullopt;
        const TPmxPdfLimits limits = PdfCheckLimits(aBase, reply->Workload);
        if (!PdfLimitsWithin(limits, aCap)) return std::nullopt;
        // the survey's request, its bytes and most pixels, as the check's
        TPmxPdfRequest check = aWork.Request();
        check.Job = TPmxPdfJob::Check;
        check.MostContentBytes = 0;
        *twice = false;
        return TPmxPdfStep{std::move(check), limits};
    };
}

[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] {
    Verdicts().clear();
    TimedOut().clear();
});

QString NotOpenedText(const QByteArray &aBytes, TPmxPdfAnswer aAnswer) {
    if (aAnswer == TPmxPdfAnswer::Locked) return QStringLiteral("das PDF-Dokument ist durch ein Kennwort geschützt");
    const QString found = PictureFormatOf(aBytes);
    return found.isEmpty() || found == u"PDF" ? QStringLiteral("die Daten sind kein lesbares PDF-Dokument")
                                              : QStringLiteral("die Daten sind ein Bild im Format ") + found;
}

// What a finished render of the page found, kept as the checks are: the page
// drawn only when the answer says it drew; no PDF or locked, or a failure of
// the bytes' own, refuses the bytes; a page Poppler cannot draw is refused
// alone. Empty when it drew, else why not.
QString TakeRender(const TPmxPdfWork &aWork, const QByteArray &aKey, int aPage) {
    const std::optional<TPmxPdfReply> &reply = aWork.Reply();
    if (!reply) {
        if (aWork.FailedByBytes()) KeepRefusal(aKey, aWork.Failure());
        return aWork.Failure();
    }
    switch (reply->Answer) {
    case TPmxPdfAnswer::Done: NoteDrawn(aKey, aPage); return QString();
    case TPmxPdfAnswer::Refused: NoteUndrawable(aKey, aPage, reply->Refusal); return reply->Refusal;
    case TPmxPdfAnswer::NotPdf:
    case TPmxPdfAnswer::Locked: break;
    }
    const QString why = NotOpenedText(QByteArray(), reply->Answer);
    KeepRefusal(aKey, why);
    return why;
}
} // namespace

TPmxPdfDocument::TPmxPdfDocument() = default;

TPmxPdfDocument::~TPmxPdfDocument() { Close(); }

bool TPmxPdfDocument::Active() const {
    Settle();
    return fOpen;
}

bool TPmxPdfDocument::Damaged() const {
    Settle();
    return !fOpen && !fBytes.isEmpty() && !fUnavailable;
}

bool TPmxPdfDocument::Unavailable() const {
    Settle();
    return fUnavailable;
}

const QString &TPmxPdfDocument::LoadError() const {
    Settle();
    return fLoadError;
}

int TPmxPdfDocument::PageCount() const {
    Settle();
    return fOpen ? static_cast<int>(fPageSizes.size()) : 0;
}

QList<TPmxPdfReach> TPmxPdfDocument::PageReach() const { return Active() ? fPageReach : QList<TPmxPdfReach>(); }

TPmxPdfReach TPmxPdfDocument::Reach() const { return Active() ? fReach : TPmxPdfReach(); }

QSizeF TPmxPdfDocument::PageSizePt(int aIndex) const {
    if (aIndex < 0 || aIndex >= PageCount()) return QSizeF();
    return fPageSizes[aIndex];
}

quint64 PdfWorkKey(const QByteArray &aDigest) {
    return aDigest.size() >= 8 ? qFromBigEndian<quint64>(aDigest.constData()) : 0;
}

quint64 TPmxPdfDocument::WorkKey() const { return PdfWorkKey(fKey); }

void TPmxPdfDocument::TakeBytes(const QByteArray &aBytes) {
    Close();
    if (aBytes.isEmpty()) return;
    TjxSha256 hash;
    hash.Add(aBytes);
    fKey = hash.Result();
    TSharedBytes &shared = SharedBytes()[fKey];
    if (shared.Holders++ == 0) shared.Bytes = aBytes;
    fBytes = shared.Bytes;
    HoldPdfBytes(WorkKey());
}

QByteArray TPmxPdfDocument::WorkerBytes() const { return fBytes.isEmpty() ? QByteArray() : WorkerBytesOf(fKey); }

// What a check found of the bytes can be taken without one: a refusal, or the
// sizes while the PDF as the worker reads it is still held.
bool TPmxPdfDocument::VerdictTakeable(const TPmxPdfVerdict &aVerdict) const {
    return !aVerdict.Refusal.isEmpty() || !WorkerBytesOf(fKey).isEmpty();
}

void TPmxPdfDocument::StartCheck() const {
    fUnavailable = false;
    const auto known = Verdicts().constFind(fKey);
    if (known != Verdicts().constEnd() && VerdictTakeable(*known)) {
        TakeVerdict(*known);
        return;
    }
    if (const std::optional<TTimedOut> recent = RecentTimeOut(fKey, -1, QSize())) {
        MarkUnavailable(recent->Why);
        return;
    }
    if (fCheck = ChecksAtWork().value(fKey).lock(); fCheck) return;
    fCheck = StartPdfCheck(fBytes, WorkKey());
    ChecksAtWork().insert(fKey, fCheck);
}

void TPmxPdfDocument::Settle() const {
    // a check that failed by no fault of the bytes is tried again, a little
    // later, or at once when a worker tried answered since
    if (fUnavailable && !fCheck &&
        (NowMs() - fUnavailableAt >= kRetryCheckMs || fUnavailableRecoveries != PdfWorkerRecoveries()))
        StartCheck();
    if (!fCheck) return;
    WaitForPdfWork(*fCheck);
    // the PDF as the worker reads it, kept with the bytes for every later job
    if (const std::optional<TPmxPdfReply> &reply = fCheck->Reply(); reply && reply->Answer == TPmxPdfAnswer::Done) {
        const auto shared = SharedBytes().find(fKey);
        if (shared != SharedBytes().end() && shared->WorkerBytes.isEmpty()) shared->WorkerBytes = reply->Bytes;
    }
    // a document of the same bytes took the check's verdict first
    if (const auto kept = Verdicts().constFind(fKey); kept != Verdicts().constEnd() && VerdictTakeable(*kept)) {
        ForgetCheck();
        fUnavailable = false;
        TakeVerdict(*kept);
        return;
    }
    TPmxPdfVerdict verdict;
    if (const std::optional<TPmxPdfReply> &reply = fCheck->Reply()) {
        switch (reply->Answer) {
        case TPmxPdfAnswer::Done:
            // the survey's count is beyond the most a check gets
            if (reply->Job == TPmxPdfJob::Survey) {
                verdict.Refusal = QStringLiteral("das PDF ist zu umfangreich, um geprüft zu werden");
                break;
            }
            verdict.PageSizes = reply->PageSizes;
            verdict.PageReach = reply->PageReach;
            verdict.Reach = reply->Reach;
            break;
        case TPmxPdfAnswer::NotPdf:
        case TPmxPdfAnswer::Locked: verdict.Refusal = NotOpenedText(fBytes, reply->Answer); break;
        case TPmxPdfAnswer::Refused: verdict.Refusal = reply->Refusal; break;
        }
    } else if (!fCheck->FailedByBytes()) {
        if (fCheck->TimedOut()) NoteTimeOut(fKey, -1, QSize(), fCheck->Failure());
        MarkUnavailable(fCheck->Failure());
        ForgetCheck();
        return;
    } else {
        verdict.Refusal = fCheck->Failure();
    }
    ForgetCheck();
    fUnavailable = false;
    TakeVerdict(verdict);
    KeepVerdict(fKey, verdict);
}

void TPmxPdfDocument::MarkUnavailable(const QString &aWhy) const {
    fUnavailable = true;
    fUnavailableAt = NowMs();
    fUnavailableRecoveries = PdfWorkerRecoveries();
    fOpen = false;
    fLoadError = aWhy;
}

void TPmxPdfDocument::TakeVerdict(const TPmxPdfVerdict &aVerdict) const {
    fOpen = aVerdict.Refusal.isEmpty();
    fLoadError = aVerdict.Refusal;
    fPageSizes = aVerdict.PageSizes;
    fPageReach = aVerdict.PageReach;
    fReach = aVerdict.Reach;
}

bool TPmxPdfDocument::LoadFromBytes(const QByteArray &aBytes) {
    TakeBytes(aBytes);
    if (!aBytes.isEmpty()) StartCheck();
    return aBytes.isEmpty() || Active();
}

void TPmxPdfDocument::LoadFromBytesReported(const QByteArray &aBytes, const QString &aWhat) {
    TakeBytes(aBytes);
    if (aBytes.isEmpty()) return;
    StartCheck();
    // a missing worker is named once as the program starts, a broken one once
    // as it is found, and none while one is tried (PdfWorkerBroken), not with each picture
    TPmxPictureLoadReport::AddPending(aWhat, this, [this] {
        return Unavailable() && (!PdfWorkerMissing().isEmpty() || !PdfWorkerBroken().isEmpty()) ? QString()
                                                                                                 : LoadError();
    });
}

void TPmxPdfDocument::LoadFromFile(const QString &aFilename) {
    const QByteArray bytes = ReadPictureFile(aFilename);
    // checked apart first: a file refused leaves the document as it was
    TPmxPdfDocument checked;
    if (bytes.isEmpty() || !checked.LoadFromBytes(bytes)) {
        const QString why = bytes.isEmpty() ? QStringLiteral("die Datei ist leer") : checked.LoadError();
        throw EReadError(QStringLiteral("Die Datei \"") + aFilename +
                         QStringLiteral("\" kann nicht als PDF-Dokument geöffnet werden: ") + why + u'.');
    }
    // what the check found is kept for the bytes: not checked again
    LoadFromBytes(bytes);
}

void TPmxPdfDocument::ForgetCheck() const {
    fCheck.reset();
    const auto check = ChecksAtWork().constFind(fKey);
    if (check != ChecksAtWork().constEnd() && check->expired()) ChecksAtWork().erase(check);
}

void TPmxPdfDocument::Close() {
    TPmxPictureLoadReport::DropPending(this);
    ForgetCheck();
    if (!fBytes.isEmpty()) {
        fBytes.clear();
        const auto shared = SharedBytes().find(fKey);
        if (shared != SharedBytes().end() && --shared->Holders == 0) SharedBytes().erase(shared);
        ReleasePdfBytes(WorkKey());
    }
    fKey.clear();
    fOpen = false;
    fUnavailable = false;
    fLoadError.clear();
    fDrawRefusal.clear();
    fReportedFailure.clear();
    fPageSizes.clear();
    fPageReach.clear();
    fReach = {};
    fCache.clear();
    fPrepared.clear();
}

void TPmxPdfDocument::Refuse(const QString &aWhy) const {
    fOpen = false;
    fLoadError = aWhy;
    fDrawRefusal = aWhy;
    fCache.clear();
    fPrepared.clear();
    KeepRefusal(fKey, aWhy);
}

void TPmxPdfDocument::Failed(const TPmxPdfWork &aWork) const {
    if (aWork.FailedByBytes()) {
        Refuse(aWork.Failure());
        return;
    }
    // not kept; said once for each reason, not at every draw, and not by each
    // picture while the worker is broken (said once as it is found) or tried anew
    if (!PdfWorkerBroken().isEmpty()) return;
    if (aWork.Failure() != fReportedFailure) fDrawRefusal = fReportedFailure = aWork.Failure();
}

QString TPmxPdfDocument::TakeDrawRefusal() const { return std::exchange(fDrawRefusal, QString()); }

std::unique_ptr<TPmxPdfWork> TPmxPdfDocument::StartRender(int aIndex, QSize aSize, const QRect &aPart) const {
    TPmxPdfRequest request;
    request.Job = TPmxPdfJob::Render;
    request.Bytes = WorkerBytes();
    request.Page = aIndex;
    request.PageSize = aSize;
    request.Part = aPart;
    return StartPdfWork(std::move(request), WorkKey());
}

QImage TPmxPdfDocument::RenderedImage(TPmxPdfWork &aWork, int aIndex, QSize aSize) const {
    WaitForPdfWork(aWork);
    const QString why = TakeRender(aWork, fKey, aIndex);
    if (why.isEmpty()) return aWork.Reply()->Image;
    if (!aWork.Reply()) {
        if (aWork.TimedOut()) NoteTimeOut(fKey, aIndex, aSize, aWork.Failure());
        Failed(aWork);
    } else if (aWork.Reply()->Answer != TPmxPdfAnswer::Refused) {
        Refuse(why);
    }
    return QImage();
}

bool TPmxPdfDocument::RecentlyTimedOut(int aIndex, QSize aSize) const {
    return RecentTimeOut(fKey, aIndex, aSize).has_value();
}

QImage TPmxPdfDocument::CachedImage(int aIndex, QSize aSize) const {
    ++fRenderCount;
    for (qsizetype i = 0; i < fCache.size(); ++i) {
        if (fCache[i].index == aIndex && fCache[i].size == aSize) {
            ++fCacheHits;
            if (i > 0) fCache.move(i, 0);
            return fCache[0].image;
        }
    }
    std::unique_ptr<TPmxPdfWork> work;
    for (auto prepared = fPrepared.begin(); prepared != fPrepared.end(); ++prepared) {
        if (prepared->index == aIndex && prepared->size == aSize) {
            work = std::move(prepared->work);
            fPrepared.erase(prepared);
            break;
        }
    }
    if (!work) {
        if (RecentlyTimedOut(aIndex, aSize)) return QImage();
        work = StartRender(aIndex, aSize, QRect(QPoint(), aSize));
    }
    QImage image = RenderedImage(*work, aIndex, aSize);
    if (image.isNull()) return image;
    fCache.prepend({aIndex, aSize, image});
    while (fCache.size() > kCachedImages) fCache.removeLast();
    return image;
}

QSize TPmxPdfDocument::CachedRenderSize(const QPainter &aPainter, int aIndex, const QRectF &aRect) const {
    if (aIndex < 0 || aIndex >= PageCount() || aRect.width() < 1 || aRect.height() < 1 ||
        jxIsVectorPaintDevice(aPainter))
        return QSize();
    const QSizeF pt = fPageSizes[aIndex];
    if (pt.width() <= 0 || pt.height() <= 0) return QSize();
    const QSize size = DeviceSize(aPainter, aRect);
    return qint64(size.width()) * size.height() <= kMaxCachedPixels ? size : QSize();
}

void TPmxPdfDocument::PrepareDrawPage(const QPainter &aPainter, int aIndex, const QRectF &aRect) const {
    const QSize size = CachedRenderSize(aPainter, aIndex, aRect);
    if (size.isEmpty() || Undrawable(fKey, aIndex)) return;
    for (const CacheEntry &entry : std::as_const(fCache))
        if (entry.index == aIndex && entry.size == size) return;
    for (const PreparedRender &prepared : fPrepared)
        if (prepared.index == aIndex && prepared.size == size) return;
    if (RecentlyTimedOut(aIndex, size)) return;
    if (fPrepared.size() >= kCachedImages) fPrepared.erase(fPrepared.begin());
    fPrepared.push_back({aIndex, size, StartRender(aIndex, size, QRect(QPoint(), size))});
}

bool TPmxPdfDocument::DrawPage(QPainter &aPainter, int aIndex, const QRectF &aRect, const QString &aName) const {
    if (aIndex < 0 || aIndex >= PageCount()) return false;
    const QSizeF pt = fPageSizes[aIndex];
    if (pt.width() <= 0 || pt.height() <= 0 || aRect.width() < 1 || aRect.height() < 1) return false;
    // printing and PDF output place the page the worker copies; this program draws none
    if (jxIsVectorPaintDevice(aPainter)) {
        if (TPmxPdfOutput *output = TPmxPdfOutput::For(aPainter)) output->Place(aPainter, *this, aIndex, aRect, aName);
        return false;
    }
    if (Undrawable(fKey, aIndex)) return false;
    bool drawn = false;
    aPainter.save();
    aPainter.setRenderHint(QPainter::LosslessImageRendering, true);
    if (const QSize cached = CachedRenderSize(aPainter, aIndex, aRect); !cached.isEmpty()) {
        const QImage image = CachedImage(aIndex, cached);
        drawn = !image.isNull();
        if (drawn) aPainter.drawImage(aRect, image);
    } else if (const QPaintDevice *target = aPainter.device()) {
        // only the part the device shows, at its place in device pixels
        const QSize size = DeviceSize(aPainter, aRect);
        const QPointF topLeft = aPainter.transform().mapRect(aRect).topLeft();
        const QPoint origin(RoundInt(topLeft.x()), RoundInt(topLeft.y()));
        QRect shown = QRect(origin, size) & QRect(0, 0, target->width(), target->height());
        if (aPainter.hasClipping())
            shown &= aPainter.transform().mapRect(aPainter.clipBoundingRect()).toAlignedRect();
        if (!shown.isEmpty() && !RecentlyTimedOut(aIndex, size)) {
            const QImage part = RenderedImage(*StartRender(aIndex, size, shown.translated(-origin)), aIndex, size);
            aPainter.resetTransform();
            drawn = !part.isNull();
            if (drawn) aPainter.drawImage(shown.topLeft(), part);
        }
    }
    aPainter.restore();
    return drawn;
}

std::unique_ptr<TPmxPdfWork> StartPdfCheck(const QByteArray &aBytes, quint64 aKey) {
    const TPmxPdfLimits base = PdfWorkerLimits(), cap = PdfCheckCapNow();
    TPmxPdfRequest request;
    request.Job = TPmxPdfJob::Survey;
    request.Bytes = aBytes;
    request.MaxImagePixels = kPmxMaxPicturePixels;
    request.MostContentBytes = PdfCheckMostContentBytes(base, cap);
    const TPmxPdfLimits survey = PdfLimitsTimes(PdfSurveyLimits(base, aBytes.size()), 1, cap);
    return StartPdfWork(std::move(request), aKey, TPdfFile(), survey, CheckSteps(base, cap));
}

bool PdfPageDrawnWithinLimits(const QByteArray &aDigest, int aPage) {
    const auto found = Verdicts().constFind(aDigest);
    return found != Verdicts().constEnd() && found->Refusal.isEmpty() && found->Drawn.contains(aPage);
}

QString PdfBytesRefusal(const QByteArray &aDigest) { return Verdicts().value(aDigest).Refusal; }

QString PdfPageRefusal(const QByteArray &aDigest, int aPage) {
    const auto found = Verdicts().constFind(aDigest);
    if (found == Verdicts().constEnd()) return QString();
    return found->Refusal.isEmpty() ? found->Undrawable.value(aPage) : found->Refusal;
}

std::unique_ptr<TPmxPdfWork> StartPdfPageProbe(const QByteArray &aBytes, const QByteArray &aDigest, int aPage,
                                               QSizeF aSizePt) {
    const double scale = kProbePixels / std::max({aSizePt.width(), aSizePt.height(), 1.0});
    const QSize size(std::max(1, RoundInt(aSizePt.width() * scale)), std::max(1, RoundInt(aSizePt.height() * scale)));
    TPmxPdfRequest request;
    request.Job = TPmxPdfJob::Render;
    request.Bytes = aBytes;
    request.Page = aPage;
    request.PageSize = size;
    request.Part = QRect(QPoint(), size);
    return StartPdfWork(std::move(request), PdfWorkKey(aDigest));
}

QString TakePdfPageProbe(TPmxPdfWork &aProbe, const QByteArray &aDigest, int aPage) {
    WaitForPdfWork(aProbe);
    return TakeRender(aProbe, aDigest, aPage);
}

// ------------------------------------------------------------ page routines

bool PdfDocumentHasPage(const TPmxPdfDocument *aDocument, int aIndex) {
    return aDocument && aDocument->Active() && aIndex >= 0 && aIndex < aDocument->PageCount();
}

bool PdfDocumentPage(const TPmxPdfDocument *aDocument, int aIndex, TPmxPdfPage &aPage) {
    if (!PdfDocumentHasPage(aDocument, aIndex)) return false;
    aPage.Document = aDocument;
    aPage.Index = aIndex;
    aPage.SizePt = aDocument->PageSizePt(aIndex);
    return true;
}

double PdfPointToCm(double aPoints) { return aPoints / 72.0 * 2.54; }

double PdfPageWidthCm(const TPmxPdfPage &aPage) { return PdfPointToCm(aPage.SizePt.width()); }

double PdfPageHeightCm(const TPmxPdfPage &aPage) { return PdfPointToCm(aPage.SizePt.height()); }

double PdfDocumentPageWidthCm(const TPmxPdfDocument *aDocument, int aIndex) {
    TPmxPdfPage page;
    return PdfDocumentPage(aDocument, aIndex, page) ? PdfPageWidthCm(page) : 1.0;
}

double PdfDocumentPageHeightCm(const TPmxPdfDocument *aDocument, int aIndex) {
    TPmxPdfPage page;
    return PdfDocumentPage(aDocument, aIndex, page) ? PdfPageHeightCm(page) : 1.0;
}

QString PdfPageSizeText(const TPmxPdfPage &aPage) {
    return FloatToStrDecimals(2, false, false, PdfPageWidthCm(aPage)) + QStringLiteral("cm * ") +
           FloatToStrDecimals(2, false, false, PdfPageHeightCm(aPage)) + QStringLiteral("cm");
}

QString PdfDocumentPageSizeText(const TPmxPdfDocument *aDocument, int aIndex) {
    TPmxPdfPage page;
    return PdfDocumentPage(aDocument, aIndex, page) ? PdfPageSizeText(page) : QString();
}

void PdfPageDraw(TCanvas &aCanvas, const TPmxPdfPage *aPage, double aZoom) {
    if (!aPage || !aPage->Document) return;
    const int width = RoundInt(aPage->SizePt.width() * aZoom * aCanvas.DpiX() / 72.0);
    const int height = RoundInt(aPage->SizePt.height() * aZoom * aCanvas.DpiY() / 72.0);
    aPage->Document->DrawPage(aCanvas.Painter(), aPage->Index, QRectF(0, 0, width, height));
}

void PdfDocumentDrawPage(TCanvas &aCanvas, const TPmxPdfDocument *aDocument, int aIndex, double aZoom) {
    TPmxPdfPage page;
    if (PdfDocumentPage(aDocument, aIndex, page)) PdfPageDraw(aCanvas, &page, aZoom);
}

void PdfPageDrawInRect(TCanvas &aCanvas, const TRect &aRect, const TPmxPdfPage *aPage) {
    if (aPage && aPage->Document) {
        aPage->Document->DrawPage(aCanvas.Painter(), aPage->Index, QRectF(aRect.ToQRect()));
        return;
    }
    aCanvas.Pen.Width = 1;
    aCanvas.Pen.Color = clBlack;
    aCanvas.Brush.Color = 0x008000; // green
    aCanvas.Brush.Style = TBrushStyle::bsSolid;
    aCanvas.Rectangle(aRect);
}

void PdfDocumentDrawPageInRect(TCanvas &aCanvas, const TRect &aRect, const TPmxPdfDocument *aDocument, int aIndex) {
    TPmxPdfPage page;
    if (PdfDocumentPage(aDocument, aIndex, page)) PdfPageDrawInRect(aCanvas, aRect, &page);
}

void PdfCopyDocument(TPmxPdfDocument &aDestination, const TPmxPdfDocument &aSource) {
    if (&aDestination == &aSource) return;
    aDestination.LoadFromBytes(aSource.SaveToBytes());
}
