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

namespace {
TPmxPdfOutput *gCurrent = nullptr;

// Pages that could not be copied by their bytes' fault, by digest and page: not asked for again.
QHash<QByteArray, QString> &OutputRefusals() {
    static QHash<QByteArray, QString> refusals;
    return refusals;
}

[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] { OutputRefusals().clear(); });

QByteArray PieceKey(const QByteArray &aDigest, int aPage) {
    QByteArray key = aDigest;
    key.append(reinterpret_cast<const char *>(&aPage), sizeof aPage);
    return key;
}

QString ComposeFailed(const QString &aWhy) {
    return QStringLiteral("Die Ausgabe konnte nicht zusammengesetzt werden: ") + aWhy + u'.';
}

} // namespace

// A memory file written through its descriptor; the first failure of a write is kept.
class TPmxPdfOutput::TMemoryFile : public QIODevice {
public:
    explicit TMemoryFile(TPdfFile aFile) : fFile(std::move(aFile)) { open(QIODevice::WriteOnly); }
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

TPmxPdfOutput::TPmxPdfOutput() : fNonce(QRandomGenerator::global()->generate() & 0xFFFFFF) {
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
    const QByteArray key = PieceKey(aDocument.BytesDigest(), aPage);
    auto found = fNumbers.constFind(key);
    if (found == fNumbers.constEnd()) {
        if (fPieces.size() >= kPdfMaxMarkers) {
            Leave(aName, QStringLiteral("die Ausgabe zeigt mehr als %1 PDF-Seiten").arg(kPdfMaxMarkers));
            return;
        }
        TPiece piece;
        piece.Bytes = aDocument.SaveToBytes();
        piece.Digest = aDocument.BytesDigest();
        piece.Page = aPage;
        piece.Name = aName;
        const QByteArray rgb = PdfMarkerBytes(fNonce, quint32(fPieces.size()));
        piece.Marker = QImage(kPdfMarkerPixels, 1, QImage::Format_RGB32);
        for (int x = 0; x < kPdfMarkerPixels; ++x)
            piece.Marker.setPixel(x, 0, qRgb(quint8(rgb[3 * x]), quint8(rgb[3 * x + 1]), quint8(rgb[3 * x + 2])));
        found = fNumbers.insert(key, int(fPieces.size()));
        fPieces.push_back(std::move(piece));
    }
    // a page that could not be copied is left out when the pages are drawn again
    if (!fPieces[size_t(*found)].Failure.isEmpty()) return;
    aPainter.save();
    // a marker is found by its exact pixels
    aPainter.setRenderHint(QPainter::LosslessImageRendering, true);
    aPainter.drawImage(aRect, fPieces[size_t(*found)].Marker);
    aPainter.restore();
}

void TPmxPdfOutput::Leave(const QString &aName, const QString &aWhy) {
    const QString line = aName + QStringLiteral(": ") + aWhy;
    if (!fLeft.contains(line)) fLeft << line;
}

QStringList TPmxPdfOutput::Prepare() {
    for (TPiece &piece : fPieces) {
        if (piece.Made.Valid() || !piece.Failure.isEmpty()) continue;
        const QString refused = OutputRefusals().value(PieceKey(piece.Digest, piece.Page));
        if (!refused.isEmpty()) {
            piece.Failure = refused;
            continue;
        }
        TPmxPdfRequest request;
        request.Job = TPmxPdfJob::Extract;
        request.Bytes = piece.Bytes;
        request.Page = piece.Page;
        piece.Work = StartPdfWork(std::move(request), PdfWorkKey(piece.Digest));
    }
    QStringList missing = fLeft;
    for (TPiece &piece : fPieces) {
        if (piece.Work) {
            WaitForPdfWork(*piece.Work);
            if (std::optional<TPmxPdfReply> &reply = piece.Work->Reply()) {
                piece.Made = std::move(reply->File);
            } else {
                piece.Failure = piece.Work->Failure();
                if (piece.Work->FailedByBytes())
                    OutputRefusals().insert(PieceKey(piece.Digest, piece.Page), piece.Failure);
            }
            piece.Work.reset();
        }
        const QString line = piece.Name + QStringLiteral(": ") + piece.Failure;
        if (!piece.Failure.isEmpty() && !missing.contains(line)) missing << line;
    }
    return missing;
}

bool TPmxPdfOutput::NeedsRedraw() const {
    for (const TPiece &piece : fPieces)
        if (!piece.Failure.isEmpty()) return true;
    return false;
}

void TPmxPdfOutput::Restart() { fFile.reset(); }

TPdfFile TPmxPdfOutput::Finish() {
    File();
    if (fFile->Error() != 0)
        throw EInOutError(QStringLiteral("Fehler beim Schreiben: ") + SystemErrorText(fFile->Error()));
    const int base = fFile->Descriptor();
    // the pages as written when they show no page copied (no marker): no worker needed
    const bool anyMade = std::any_of(fPieces.begin(), fPieces.end(), [](const TPiece &aPiece) {
        return aPiece.Made.Valid();
    });
    if (!anyMade) {
        if (!SealPdfFile(base)) throw Exception(ComposeFailed(QStringLiteral("das System versiegelt die Datei nicht")));
        return TPdfFile(fcntl(base, F_DUPFD_CLOEXEC, 0));
    }
    TPmxPdfRequest request;
    request.Job = TPmxPdfJob::Compose;
    request.BaseLength = lseek(base, 0, SEEK_CUR);
    request.Nonce = fNonce;
    TPdfFile pack(PdfMemoryFile("vsk-pdf-compose"));
    const auto append = [&pack](int aFrom) {
        return ReadPdfFile(aFrom, [&pack](QByteArrayView aPiece) { return WritePdfFile(pack.Get(), aPiece); });
    };
    bool copied = pack.Valid() && append(base);
    for (const TPiece &piece : fPieces) {
        TPmxPdfPiece entry;
        entry.Length = piece.Made.Valid() ? piece.Made.Size() : 0;
        copied = copied && entry.Length >= 0 && (entry.Length == 0 || append(piece.Made.Get()));
        request.Pieces << entry;
    }
    if (!copied || !SealPdfFile(pack.Get()))
        throw Exception(ComposeFailed(QStringLiteral("für die Daten gab das System keinen Speicher")));
    // a key of its own: the process it runs in keeps nothing of it afterwards
    const quint64 key = QRandomGenerator::global()->generate64();
    HoldPdfBytes(key);
    std::unique_ptr<TPmxPdfWork> work = StartPdfWork(std::move(request), key, std::move(pack));
    WaitForPdfWork(*work);
    ReleasePdfBytes(key);
    if (!work->Reply()) throw Exception(ComposeFailed(work->Failure()));
    return std::move(work->Reply()->File);
}
