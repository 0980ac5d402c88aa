/*
 * Encodes and decodes the requests and replies of a PDF job exchanged between two processes, and
 * moves them with their file descriptors over a socket. The small values travel as a QDataStream
 * frame, while PDF bytes and pixels travel beside it in memory files sealed against change. A
 * request is encoded, sent and decoded together with its bytes file; the reply takes the same path
 * back and is checked against the request it answers. The size limits follow the layouts the
 * encoders write, so encoder, decoder and limit have to change together. A frame's descriptor goes
 * out with its first bytes. The marker functions at the end write and recognise numbered pixel
 * patterns tied to a nonce.
 */
#include "pdfprotocol/protocol.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr quint32 kRequestMagic = 0x56534B51; // "VSKQ"
constexpr quint32 kReplyMagic = 0x56534B41;   // "VSKA"
// Both decoders demand exactly this number, so a change to either layout needs a new one, or the
// two sides would misread each other's fields.
constexpr qint32 kVersion = 10;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

// Used on the raw number before it is cast to the enum, so the switches over the job meet a listed
// value. A new job has to be added here too, or its requests are refused.
bool KnownJob(qint32 aJob) {
    return aJob == qint32(TPmxPdfJob::Check) || aJob == qint32(TPmxPdfJob::Survey) ||
           aJob == qint32(TPmxPdfJob::Render) || aJob == qint32(TPmxPdfJob::Extract) ||
           aJob == qint32(TPmxPdfJob::Compose);
}

// Jobs that answer with a PDF in a memory file.
bool MakesPdf(TPmxPdfJob aJob) { return aJob == TPmxPdfJob::Extract || aJob == TPmxPdfJob::Compose; }

// Pieces a composed PDF may take (one a PDF picture).
constexpr qint32 kMaxPieces = 1'000'000;

// The pixel formats the raster backend gives, 4 bytes a pixel.
bool KnownFormat(qint32 aFormat) {
    return aFormat == QImage::Format_RGB32 || aFormat == QImage::Format_ARGB32 ||
           aFormat == QImage::Format_ARGB32_Premultiplied;
}

// The stream read exactly to its end without error.
bool ReadWhole(const QDataStream &aStream) { return aStream.status() == QDataStream::Ok && aStream.atEnd(); }

// What a memory file is sealed against: any write, any change of size.
constexpr int kPixelSeals = F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW;

// Extra seals are accepted, but all three of kPixelSeals must be there. On a file without them its
// writer could still change or shorten it after the checks, and reading a mapping beyond a
// shortened end raises SIGBUS.
bool Sealed(int aFile) {
    struct stat status {};
    if (aFile < 0 || fstat(aFile, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    const int seals = fcntl(aFile, F_GET_SEALS);
    return seals >= 0 && (seals & kPixelSeals) == kPixelSeals;
}

// QImage hands its cleanup function a single pointer, while munmap needs both address and length,
// so the two are kept together on the heap.
struct TMapping {
    void *Address;
    size_t Length;
};

// Runs when the last QImage sharing the pixels goes, or directly from MapPixels when no image came
// about. It frees the TMapping as well, so it may run once for each mapping.
void Unmap(void *aMapping) {
    const auto *mapping = static_cast<TMapping *>(aMapping);
    munmap(mapping->Address, mapping->Length);
    delete mapping;
}

// Reads a count that must be aCount and as many values of type V, each as
// aValid takes it, into aInto (of those values or an enum of them).
template <class V, class T, class F>
bool ReadCounted(QDataStream &aIn, qsizetype aCount, QList<T> &aInto, F aValid) {
    qint32 count = 0;
    aIn >> count;
    // The count is compared before anything is reserved, so the memory taken depends on what the
    // caller expects and not on what the stream claims.
    if (aIn.status() != QDataStream::Ok || count != aCount) return false;
    aInto.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        // V is the type in the stream and T the type kept, for example quint8 read into an enum or
        // a bool. aValid sees the raw value, before the cast could hide one out of range. On
        // failure aInto keeps the values read so far.
        V value{};
        aIn >> value;
        if (aIn.status() != QDataStream::Ok || !aValid(value)) return false;
        aInto.append(T(value));
    }
    return true;
}

// Whether the file is a sealed memory file of exactly that many bytes.
bool SealedOfSize(int aFile, qint64 aLength) {
    struct stat status {};
    return Sealed(aFile) && fstat(aFile, &status) == 0 && status.st_size == aLength;
}

// The pixels of a sealed memory file of exactly width × height × 4 bytes, as a
// read-only image; null otherwise, or when it cannot be mapped.
QImage MapPixels(int aFile, int aWidth, int aHeight, QImage::Format aFormat) {
    // Widened before multiplying: 30000 × 30000 × 4 is 3,600,000,000, which an int cannot hold.
    const size_t length = size_t(aWidth) * size_t(aHeight) * 4;
    if (!SealedOfSize(aFile, qint64(length))) return QImage();
    void *address = mmap(nullptr, length, PROT_READ, MAP_SHARED, aFile, 0);
    if (address == MAP_FAILED) return QImage();
    auto *mapping = new TMapping{address, length};
    // The const data makes the image read-only, so writing to it detaches to a copy instead of
    // touching the mapping. The mapping outlives the descriptor, which the caller may close at
    // once.
    QImage image(static_cast<const uchar *>(address), aWidth, aHeight, qsizetype(aWidth) * 4, aFormat, &Unmap,
                 mapping);
    // A null image has not taken over the mapping, so nobody else would release it.
    if (image.isNull()) Unmap(mapping);
    return image;
}

// A memory file of the bytes, sealed against every change; -1 when the system gives none.
int SealedMemoryFile(const char *aName, const char *aBytes, qsizetype aCount) {
    const int file = PdfMemoryFile(aName);
    if (file < 0) return -1;
    // The size is set first and the bytes are then written at explicit offsets, which leaves the
    // file position at 0. With aCount 0 the loop is skipped and an empty file is sealed.
    bool written = ftruncate(file, off_t(aCount)) == 0;
    for (qsizetype done = 0; written && done < aCount;) {
        const ssize_t n = pwrite(file, aBytes + done, size_t(aCount - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as failure, as the loop would otherwise never end.
        written = n > 0;
        done += written ? n : 0;
    }
    // Sealing has to come last, since F_SEAL_WRITE would make the writes above fail. On success
    // the descriptor belongs to the caller.
    if (!written || !SealPdfFile(file)) {
        close(file);
        return -1;
    }
    return file;
}

// The content of a sealed file, mapped read-only (it can neither change nor
// shrink under the mapping); without aSealed of any regular file, which its
// writer leaves as it is while it is mapped. Nothing when it is no such file
// or cannot be mapped.
std::optional<QByteArray> MapFile(int aFile, std::shared_ptr<const void> &aHolder, bool aSealed = true) {
    struct stat status {};
    if ((aSealed && !Sealed(aFile)) || fstat(aFile, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        status.st_size > std::numeric_limits<qsizetype>::max() / 2)
        return std::nullopt;
    // mmap refuses a length of 0, so an empty file gives an empty array and leaves aHolder as it
    // was.
    if (status.st_size == 0) return QByteArray();
    const size_t length = size_t(status.st_size);
    void *address = mmap(nullptr, length, PROT_READ, MAP_SHARED, aFile, 0);
    if (address == MAP_FAILED) return std::nullopt;
    // The deleter carries the length, because the holder's type shows just an address. Dropping
    // the last copy of the holder unmaps the content.
    aHolder = std::shared_ptr<const void>(address, [length](const void *aAddress) {
        munmap(const_cast<void *>(aAddress), length);
    });
    // The array only points into the mapping and so do its shallow copies; none of them may be
    // read once the last copy of aHolder is gone.
    return QByteArray::fromRawData(static_cast<const char *>(address), qsizetype(length));
}
} // namespace

// Takes over aFile and closes the descriptor held until now. A negative value leaves the object
// without a file.
void TPdfFile::Reset(int aFile) {
    if (fFile >= 0) close(fFile);
    fFile = aFile;
}

// Gives -1 without a descriptor, when fstat fails, or for something other than a regular file, so
// that 0 means a file that is really empty.
qint64 TPdfFile::Size() const {
    struct stat status {};
    if (fFile < 0 || fstat(fFile, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    return status.st_size;
}

// Field for field the order in which DecodePdfRequest reads. The PDF's bytes are not in the frame;
// the decoder takes them from a descriptor.
QByteArray EncodePdfRequest(const TPmxPdfRequest &aRequest) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kRequestMagic << kVersion << qint32(aRequest.Job) << aRequest.MaxImagePixels << aRequest.MostContentBytes
        << qint32(aRequest.Page)
        << aRequest.PageSize << aRequest.Part << qint32(aRequest.Pages.size());
    // The lists are written as a qint32 count and bare values instead of with QList's own
    // operator, so that the decoder can look at the count before it makes room.
    for (const qint32 page : aRequest.Pages) out << page;
    out << aRequest.BaseLength << aRequest.Nonce << qint32(aRequest.Pieces.size());
    for (const TPmxPdfPiece &piece : aRequest.Pieces) out << piece.Length;
    out << qint32(aRequest.Places.size());
    for (const TPmxPdfPlace &place : aRequest.Places) out << place.Piece << place.Page;
    return bytes;
}

// The descriptor returned is the caller's to close; it is -1 when the file could not be made,
// filled or sealed.
int PdfBytesFile(const QByteArray &aBytes) {
    return SealedMemoryFile("vsk-pdf-bytes", aBytes.constData(), aBytes.size());
}

// Without MFD_ALLOW_SEALING a memory file refuses later seals and SealPdfFile would fail.
// MFD_CLOEXEC keeps the descriptor from passing into a program started by exec.
int PdfMemoryFile(const char *aName) { return memfd_create(aName, MFD_CLOEXEC | MFD_ALLOW_SEALING); }

std::optional<QByteArray> MapPdfFile(int aFile, std::shared_ptr<const void> &aHolder) { return MapFile(aFile, aHolder); }

// F_SEAL_SEAL also fixes the set of seals. The kernel refuses F_SEAL_WRITE while a shared writable
// mapping of the file exists, so such mappings have to go first.
bool SealPdfFile(int aFile) { return fcntl(aFile, F_ADD_SEALS, kPixelSeals | F_SEAL_SEAL) == 0; }

// Hands the file to aTake in pieces of at most 1 MiB, from its start and whatever the file
// position is, as pread neither uses nor moves it. False means a read error or that aTake
// declined; an empty file gives true without a call.
bool ReadPdfFile(int aFile, const std::function<bool(QByteArrayView)> &aTake) {
    constexpr qsizetype kPiece = 1 << 20;
    QByteArray buffer(kPiece, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t n = pread(aFile, buffer.data(), size_t(kPiece), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        // The view points into the buffer that the next read overwrites, so aTake has to copy
        // whatever it wants to keep.
        if (!aTake(QByteArrayView(buffer.constData(), n))) return false;
        at += n;
    }
}

// Writes at the descriptor's current position, so successive calls append to each other. After
// false, part of the bytes may already be written and errno tells why.
bool WritePdfFile(int aFile, QByteArrayView aBytes) {
    for (qsizetype done = 0; done < aBytes.size();) {
        const ssize_t n = ::write(aFile, aBytes.data() + done, size_t(aBytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is given here; the caller would otherwise
            // read a stale value.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// Gives nothing as soon as a field does not fit the job. aBytesFile is only mapped here, and
// closing it stays with the caller.
std::optional<TPmxPdfRequest> DecodePdfRequest(const QByteArray &aRequest, int aBytesFile) {
    QDataStream in(aRequest);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    qint32 version = 0, job = 0, page = 0, pages = 0, pieces = 0, places = 0;
    TPmxPdfRequest request;
    in >> magic >> version >> job >> request.MaxImagePixels >> request.MostContentBytes >> page >> request.PageSize >>
        request.Part >> pages;
    // a count is read only when its values can be there
    const auto fits = [&aRequest](qint32 aCount, qint32 aMost, qint64 aEach) {
        // For example, 5000 pages of 4 bytes claimed in a request of 100 bytes need 20,000 bytes
        // and are refused before the list is resized. The product is formed in 64 bits, so it
        // cannot wrap.
        return aCount >= 0 && aCount <= aMost && qint64(aCount) * aEach <= aRequest.size();
    };
    if (in.status() != QDataStream::Ok || magic != kRequestMagic || version != kVersion || !KnownJob(job) ||
        !fits(pages, kPdfMaxPages, 4))
        return std::nullopt;
    request.Pages.resize(pages);
    // No check is needed for each value: a QDataStream error sticks, and the status is looked at
    // after the next count.
    for (qint32 &one : request.Pages) in >> one;
    in >> request.BaseLength >> request.Nonce >> pieces;
    if (in.status() != QDataStream::Ok || !fits(pieces, kMaxPieces, 8)) return std::nullopt;
    request.Job = TPmxPdfJob(job);
    request.Page = page;
    // What the file of a composition has to measure: the base followed by its pieces. A base of
    // 1000 with pieces of 300 and 200 requires a file of exactly 1500 bytes.
    qint64 total = request.BaseLength;
    request.Pieces.resize(pieces);
    for (TPmxPdfPiece &piece : request.Pieces) {
        in >> piece.Length;
        if (piece.Length < 0 || piece.Length > std::numeric_limits<qint64>::max() - total) return std::nullopt;
        total += piece.Length;
    }
    in >> places;
    if (in.status() != QDataStream::Ok || !fits(places, qint32(kPdfMaxMarkers), 8)) return std::nullopt;
    request.Places.resize(places);
    for (TPmxPdfPlace &place : request.Places) {
        in >> place.Piece >> place.Page;
        // With 3 pieces, the values -1 to 2 are accepted. The page is held against the general
        // limit, as the PDF's own page count is not known here.
        if (place.Piece < -1 || place.Piece >= pieces || place.Page < 0 || place.Page >= kPdfMaxPages)
            return std::nullopt;
    }
    if (!ReadWhole(in)) return std::nullopt;
    // The part has to lie wholly inside the page's pixel size, both not empty. DecodePdfReply
    // later demands an image of exactly the part's size.
    if (request.Job == TPmxPdfJob::Render && (page < 0 || request.PageSize.isEmpty() || request.Part.isEmpty() ||
                                              !QRect(QPoint(), request.PageSize).contains(request.Part)))
        return std::nullopt;
    // Extract: some pages, each once
    if (request.Job == TPmxPdfJob::Extract) {
        // A copy is sorted, because the order asked for has to survive: the reply's refusals
        // follow it. Sorting puts equal pages side by side, so 4, 1, 4 becomes 1, 4, 4 and is
        // refused, and a negative page comes to the front.
        QList<qint32> sorted = request.Pages;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.isEmpty() || sorted.front() < 0 || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return std::nullopt;
    } else if (pages != 0) {
        return std::nullopt;
    }
    // a survey says how much content it may decode
    if ((request.Job == TPmxPdfJob::Survey) != (request.MostContentBytes > 0) || request.MostContentBytes < 0)
        return std::nullopt;
    // The base, the pieces and the places belong to a composition; any other job that carries them
    // is refused.
    if (request.BaseLength < 0 ||
        (request.Job != TPmxPdfJob::Compose && (request.BaseLength != 0 || pieces != 0 || places != 0)))
        return std::nullopt;
    // a composition's bytes are the program's output, which it goes on writing once the job is done
    std::optional<QByteArray> bytes = MapFile(aBytesFile, request.BytesHolder, request.Job != TPmxPdfJob::Compose);
    // a composition's pieces are the whole file
    if (!bytes || (request.Job == TPmxPdfJob::Compose && bytes->size() != total)) return std::nullopt;
    // Bytes points into the mapping that request.BytesHolder keeps, so the two have to stay
    // together.
    request.Bytes = std::move(*bytes);
    return request;
}

// Writes the header, then the job's values if the job is done. Pixels and PDFs are not in the
// frame; DecodePdfReply expects them as a descriptor.
QByteArray EncodePdfReply(const TPmxPdfReply &aReply) {
    QByteArray bytes;
    // written a value at a time: room for all of it first
    bytes.reserve(qsizetype(64 + 32 * aReply.PageSizes.size() + 2 * aReply.Refusal.size()));
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kReplyMagic << kVersion << qint32(aReply.Job) << qint32(aReply.Answer) << aReply.Refusal;
    // a composition refused says which pieces it could not take
    if (aReply.Job == TPmxPdfJob::Compose && aReply.Answer == TPmxPdfAnswer::Refused) {
        // DecodePdfReply wants exactly as many flags as the request has pieces, so Untaken must be
        // filled for all of them even if just one failed.
        out << qint32(aReply.Untaken.size());
        for (const bool untaken : aReply.Untaken) out << quint8(untaken);
    }
    if (aReply.Answer != TPmxPdfAnswer::Done) return bytes;
    switch (aReply.Job) {
    case TPmxPdfJob::Check:
        out << qint32(aReply.PageSizes.size());
        for (const QSizeF &size : aReply.PageSizes) out << size.width() << size.height();
        // The decoder demands this count to equal that of the page sizes, so both lists need one
        // entry for each page.
        out << qint32(aReply.PageReach.size());
        for (const TPmxPdfReach &reach : aReply.PageReach) out << reach.Objects << reach.ContentBytes;
        out << aReply.Reach.Objects << aReply.Reach.ContentBytes;
        break;
    case TPmxPdfJob::Survey:
        out << aReply.Workload.Pages << aReply.Workload.Objects << aReply.Workload.ContentBytes
            << aReply.Workload.ImageBytes;
        break;
    case TPmxPdfJob::Render:
        // The row length is not sent: PdfPixelsFile packs the rows to width × 4 bytes, and
        // MapPixels relies on that.
        out << qint32(aReply.Image.width()) << qint32(aReply.Image.height()) << qint32(aReply.Image.format());
        break;
    case TPmxPdfJob::Extract: {
        out << qint32(aReply.PageRefusals.size());
        for (const TPmxPdfPageRefusal why : aReply.PageRefusals) out << quint8(why);
        out << aReply.Objects;
        // the reasons of pages not copied as shown, each once; for each page its number (0: none)
        QStringList reasons;
        QList<quint8> numbers;
        for (qsizetype i = 0; i < aReply.PageRefusals.size(); ++i) {
            // Shortened before the lookup, so two reasons that differ only beyond the limit share
            // one entry. value() gives an empty text when PageReasons is shorter than the list of
            // refusals.
            const QString reason = aReply.PageRefusals[i] == TPmxPdfPageRefusal::NotAsShown
                                       ? aReply.PageReasons.value(i).left(kPdfMaxPageReasonLength)
                                       : QString();
            qsizetype number = reason.isEmpty() ? -1 : reasons.indexOf(reason);
            // Once the list is full a new reason is dropped; its page keeps the refusal NotAsShown
            // but gets number 0.
            if (!reason.isEmpty() && number < 0 && reasons.size() < kPdfMaxPageReasons) {
                reasons << reason;
                number = reasons.size() - 1;
            }
            // Reasons "", A, B, A give the list A, B and the numbers 0, 1, 2, 1. The number is one
            // byte, so kPdfMaxPageReasons must not exceed 255.
            numbers << quint8(number + 1);
        }
        out << qint32(reasons.size());
        for (const QString &reason : std::as_const(reasons)) out << reason;
        out << qint32(numbers.size());
        for (const quint8 number : std::as_const(numbers)) out << number;
        break;
    }
    case TPmxPdfJob::Compose:
        out << qint32(aReply.Placed.size());
        for (const qint32 count : aReply.Placed) out << count;
        out << aReply.Strays;
        break;
    }
    return bytes;
}

// Expects a format of 4 bytes a pixel, as no conversion takes place. The descriptor returned is
// the caller's, or -1 on failure.
int PdfPixelsFile(const QImage &aImage) {
    const qsizetype row = qsizetype(aImage.width()) * 4;
    const qsizetype length = row * aImage.height();
    // the rows as one piece when they lie so in the image
    if (aImage.bytesPerLine() == row)
        return SealedMemoryFile("vsk-pdf-pixels", reinterpret_cast<const char *>(aImage.constBits()), length);
    // Rows with padding are copied one by one without it, since the receiver computes the file's
    // size from width and height alone.
    QByteArray rows(length, Qt::Uninitialized);
    for (int y = 0; y < aImage.height(); ++y) std::memcpy(rows.data() + y * row, aImage.constScanLine(y), size_t(row));
    return SealedMemoryFile("vsk-pdf-pixels", rows.constData(), rows.size());
}

// Gives nothing when the reply is malformed or does not fit aRequest. aOwnFailure, if given, tells
// the cases where the reply was in order but reading, mapping or duplicating its file failed on
// this side. aFile stays the caller's to close: Check copies its content, Render maps it, Extract
// and Compose duplicate the descriptor.
std::optional<TPmxPdfReply> DecodePdfReply(QByteArrayView aView, const TPmxPdfRequest &aRequest, int aFile,
                                           bool *aOwnFailure) {
    if (aOwnFailure) *aOwnFailure = false;
    const auto own = [aOwnFailure] {
        if (aOwnFailure) *aOwnFailure = true;
        return std::nullopt;
    };
    // read in place
    const QByteArray aBytes = QByteArray::fromRawData(aView.data(), aView.size());
    QDataStream in(aBytes);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    qint32 version = 0, job = 0, answer = 0;
    TPmxPdfReply reply;
    in >> magic >> version >> job >> answer;
    // The range of the answer is checked before the cast to the enum below, and the job has to be
    // the one asked for.
    if (in.status() != QDataStream::Ok || magic != kReplyMagic || version != kVersion || job != qint32(aRequest.Job) ||
        answer < 0 || answer > 3)
        return std::nullopt;
    reply.Job = aRequest.Job;
    reply.Answer = TPmxPdfAnswer(answer);
    // copying reads the bytes with qpdf: done, or refused with why
    if (MakesPdf(reply.Job) && reply.Answer != TPmxPdfAnswer::Done && reply.Answer != TPmxPdfAnswer::Refused)
        return std::nullopt;
    // the text's length (bytes, after the four numbers above) is looked at
    // first, so that a claim of gigabytes is refused unread
    if (aBytes.size() < 20) return std::nullopt;
    // QDataStream writes a QString as a big-endian length in bytes and then UTF-16, with
    // 0xFFFFFFFF for a null string. The limit counts characters, hence the doubling.
    const quint32 refusalBytes = qFromBigEndian<quint32>(aBytes.constData() + 16);
    if (refusalBytes != 0xFFFFFFFFu && refusalBytes > 2 * kPdfMaxRefusalLength) return std::nullopt;
    in >> reply.Refusal;
    if (in.status() != QDataStream::Ok) return std::nullopt;
    // a file comes with every finished job but a survey, and with nothing else
    const bool file = reply.Answer == TPmxPdfAnswer::Done && reply.Job != TPmxPdfJob::Survey;
    // Checked in both directions: a finished Render without a file is refused, and so is a Survey
    // or a refusal that brings one.
    if ((aFile >= 0) != file) return std::nullopt;
    if (reply.Answer == TPmxPdfAnswer::Refused) {
        if (reply.Refusal.isEmpty()) return std::nullopt;
        // a composition: a flag for each piece
        if (reply.Job == TPmxPdfJob::Compose &&
            !ReadCounted<quint8>(in, aRequest.Pieces.size(), reply.Untaken, [](quint8 aFlag) { return aFlag <= 1; }))
            return std::nullopt;
        return ReadWhole(in) ? std::optional<TPmxPdfReply>(std::move(reply)) : std::nullopt;
    }
    if (!reply.Refusal.isEmpty()) return std::nullopt;
    if (reply.Answer != TPmxPdfAnswer::Done) return ReadWhole(in) ? std::optional<TPmxPdfReply>(std::move(reply)) : std::nullopt;
    switch (reply.Job) {
    case TPmxPdfJob::Check: {
        qint32 count = 0;
        in >> count;
        // Each page size is two doubles, 16 bytes, so a count the frame cannot hold is refused
        // before the reserve.
        if (count < 0 || count > kPdfMaxPages || qint64(count) * 16 > aBytes.size()) return std::nullopt;
        reply.PageSizes.reserve(count);
        for (qint32 i = 0; i < count; ++i) {
            double width = 0, height = 0;
            in >> width >> height;
            // a page Poppler could not size is empty; anything else finite and in range
            const bool empty = width == 0 && height == 0;
            // Written as a negated list of conditions so that NaN is refused too: it fails every
            // comparison. Infinity fails the upper limit.
            if (!empty && !(width > 0 && height > 0 && width <= kPdfMaxPageSidePt && height <= kPdfMaxPageSidePt))
                return std::nullopt;
            reply.PageSizes.append(QSizeF(width, height));
        }
        // a reach for each page, and that of all of them, each within its most
        const auto reach = [](const TPmxPdfReach &aReach) {
            return aReach.Objects >= 0 && aReach.Objects <= kPdfReachMostObjects && aReach.ContentBytes >= 0 &&
                   aReach.ContentBytes <= kPdfReachMostContentBytes;
        };
        qint32 reached = 0;
        in >> reached;
        // The status also covers the sizes read above, as a stream error sticks.
        if (in.status() != QDataStream::Ok || reached != count) return std::nullopt;
        reply.PageReach.reserve(count);
        for (qint32 i = 0; i < count; ++i) {
            TPmxPdfReach page;
            in >> page.Objects >> page.ContentBytes;
            if (in.status() != QDataStream::Ok || !reach(page)) return std::nullopt;
            reply.PageReach.append(page);
        }
        in >> reply.Reach.Objects >> reply.Reach.ContentBytes;
        if (!reach(reply.Reach) || !ReadWhole(in)) return std::nullopt;
        // the PDF as the worker reads it, of the size it may have
        struct stat status {};
        if (!Sealed(aFile) || fstat(aFile, &status) != 0 || status.st_size <= 0 ||
            status.st_size > MaxPdfReadSize(aRequest.Bytes.size()))
            return std::nullopt;
        // Copied instead of mapped, so the reply's bytes need no holder. Pages of the file are
        // read at explicit offsets, whatever its position is.
        reply.Bytes = QByteArray(qsizetype(status.st_size), Qt::Uninitialized);
        for (qsizetype done = 0; done < reply.Bytes.size();) {
            const ssize_t n = pread(aFile, reply.Bytes.data() + done, size_t(reply.Bytes.size() - done), off_t(done));
            if (n < 0 && errno == EINTR) continue;
            // The file was just found to have this size, so an error or an early end counts as a
            // failure on this side.
            if (n <= 0) return own();
            done += n;
        }
        break;
    }
    case TPmxPdfJob::Survey: {
        TPmxPdfWorkload &work = reply.Workload;
        in >> work.Pages >> work.Objects >> work.ContentBytes >> work.ImageBytes;
        // the pages a PDF may have, the content it may decode at most, no count below 0
        if (!ReadWhole(in) || work.Pages < 0 || work.Pages > kPdfMaxPages || work.Objects < 0 ||
            work.ContentBytes < 0 || work.ContentBytes > aRequest.MostContentBytes || work.ImageBytes < 0)
            return std::nullopt;
        break;
    }
    case TPmxPdfJob::Render: {
        qint32 width = 0, height = 0, format = 0;
        in >> width >> height >> format;
        if (!ReadWhole(in) || width != aRequest.Part.width() || height != aRequest.Part.height() ||
            !KnownFormat(format))
            return std::nullopt;
        // Checked here although MapPixels checks it again: a file of the wrong size is the reply's
        // fault, whereas a null image after this point means that mapping failed on this side.
        if (!SealedOfSize(aFile, qint64(width) * height * 4)) return std::nullopt;
        reply.Image = MapPixels(aFile, width, height, QImage::Format(format));
        if (reply.Image.isNull()) return own();
        break;
    }
    case TPmxPdfJob::Extract: {
        // a reason for each page asked for
        if (!ReadCounted<quint8>(in, aRequest.Pages.size(), reply.PageRefusals, [](quint8 aWhy) {
                return aWhy <= quint8(TPmxPdfPageRefusal::NotAsShown);
            }))
            return std::nullopt;
        in >> reply.Objects;
        if (reply.Objects < 0) return std::nullopt;
        // the texts of why pages were not copied as shown, each of its length
        // (looked at before it is read) and given once, then each page's
        qint32 count = 0;
        in >> count;
        // The limit on the count also bounds the search for duplicates below.
        if (in.status() != QDataStream::Ok || count < 0 || count > kPdfMaxPageReasons) return std::nullopt;
        QStringList reasons;
        for (qint32 i = 0; i < count; ++i) {
            const qint64 at = in.device()->pos();
            // The four bytes of the length have to be there before they are read past the stream.
            if (at + 4 > aBytes.size()) return std::nullopt;
            const quint32 length = qFromBigEndian<quint32>(aBytes.constData() + at);
            // The encoder writes no empty reason, so 0 is refused.
            if (length == 0 || length > 2 * kPdfMaxPageReasonLength) return std::nullopt;
            QString reason;
            in >> reason;
            if (in.status() != QDataStream::Ok || reasons.contains(reason)) return std::nullopt;
            reasons << reason;
        }
        QList<quint8> numbers;
        if (!ReadCounted<quint8>(in, aRequest.Pages.size(), numbers, [&](quint8 aNumber) { return aNumber <= count; }))
            return std::nullopt;
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            // A reason's number may stand only with NotAsShown. The reverse is allowed: NotAsShown
            // with number 0 has no text, as when the encoder's list was full.
            if (numbers[i] > 0 && reply.PageRefusals[i] != TPmxPdfPageRefusal::NotAsShown) return std::nullopt;
            // Numbers count from 1, so 2 picks reasons[1]. PageReasons ends up with one entry for
            // each page, empty where there is no text.
            reply.PageReasons << (numbers[i] > 0 ? reasons[numbers[i] - 1] : QString());
        }
        break;
    }
    case TPmxPdfJob::Compose:
        // a count for each place, and those of no place
        if (!ReadCounted<qint32>(in, aRequest.Places.size(), reply.Placed, [](qint32 aPlaced) { return aPlaced >= 0; }))
            return std::nullopt;
        in >> reply.Strays;
        if (reply.Strays < 0) return std::nullopt;
        break;
    }
    if (MakesPdf(reply.Job)) {
        if (in.status() != QDataStream::Ok || !Sealed(aFile)) return std::nullopt;
        // The duplicate refers to the same file and so to the same seals. The reply owns it, and
        // the caller still closes aFile.
        reply.File.Reset(fcntl(aFile, F_DUPFD_CLOEXEC, 0));
        if (!reply.File.Valid()) return own();
    }
    // Bytes left over after the last value make the whole reply invalid.
    return ReadWhole(in) ? std::optional<TPmxPdfReply>(std::move(reply)) : std::nullopt;
}

namespace {
// What any reply holds before its job's values: the numbers and the refusal.
constexpr qint64 kReplyHeader = 64 + 4 * kPdfMaxRefusalLength;
// What an Extract's answer holds for aPages pages: a refusal and a reason's
// number for each, the count of objects, the reasons.
constexpr qint64 ExtractValues(qint64 aPages) {
    // In the order written: count and refusals, objects, count and texts of the reasons, count and
    // numbers. For 10 pages that is 4 + 10 + 8 + 4 + 4 + 10 = 40 bytes plus the reasons at their
    // longest.
    return 4 + aPages + 8 + 4 + qint64(kPdfMaxPageReasons) * (4 + 2 * kPdfMaxPageReasonLength) + 4 + aPages;
}
} // namespace

// An input of 5 MiB may come back as up to 26 MiB; a negative size counts as 0 and gives 16 MiB.
qint64 MaxPdfReadSize(qint64 aInput) { return 2 * std::max<qint64>(aInput, 0) + (qint64(16) << 20); }

qint64 MaxPdfReplySize(const TPmxPdfRequest &aRequest) {
    constexpr qint64 kHeader = kReplyHeader;
    switch (aRequest.Job) {
    // 32 bytes a page are its size and its reach; the 24 are the two counts and the reach of the
    // whole.
    case TPmxPdfJob::Check: return kHeader + 24 + 32 * qint64(kPdfMaxPages);
    case TPmxPdfJob::Survey: return kHeader + 32;
    case TPmxPdfJob::Render: return kHeader + 12;
    case TPmxPdfJob::Extract: return kHeader + ExtractValues(aRequest.Pages.size());
    case TPmxPdfJob::Compose:
        // A composition sends either its counts or its flags, so the larger form decides. With 10
        // places and 100 pieces that is the larger of 48 and 104 bytes.
        return kHeader + std::max(8 + 4 * qint64(aRequest.Places.size()), 4 + qint64(aRequest.Pieces.size()));
    }
    return kHeader;
}

qint64 MaxPdfReplySize() {
    // the values of the longest lists any request may ask for
    return kReplyHeader + std::max({24 + 32 * qint64(kPdfMaxPages), ExtractValues(kPdfMaxPages),
                                    8 + 4 * qint64(kPdfMaxMarkers), 4 + qint64(kMaxPieces)});
}

// aPage counts from 0 and the text from 1, so 4 is shown as "Seite 5". aReason is used for
// NotAsShown alone.
QString PdfPageRefusalText(TPmxPdfPageRefusal aWhy, int aPage, const QString &aReason) {
    switch (aWhy) {
    case TPmxPdfPageRefusal::None: return QString();
    case TPmxPdfPageRefusal::NoSuchPage: return QStringLiteral("das PDF hat keine Seite %1").arg(aPage + 1);
    case TPmxPdfPageRefusal::NoArea: return QStringLiteral("die Seite %1 des PDF hat keine Fläche").arg(aPage + 1);
    case TPmxPdfPageRefusal::Unreadable:
        return QStringLiteral("der Inhalt der Seite %1 des PDF ist beschädigt").arg(aPage + 1);
    case TPmxPdfPageRefusal::NotAsShown: {
        const QString text = QStringLiteral("der Inhalt der Seite %1 des PDF lässt sich nicht so übernehmen, wie ihn "
                                            "der Bildschirm zeigt")
                                 .arg(aPage + 1);
        // Appended after arg() has run, so a "%1" inside the reason stays as it is.
        return aReason.isEmpty() ? text : text + QStringLiteral(": ") + aReason;
    }
    }
    return QString();
}

// Looks for known phrases anywhere in the output. The search respects case, which is why one
// phrase is listed in two spellings.
bool MemoryRanOut(const QByteArray &aErrorOutput) {
    for (const char *words : {"Out of memory", "out of memory", "rss limit exhausted", "allocation-size-too-big",
                              "requested allocation size", "Insufficient memory"})
        if (aErrorOutput.contains(words)) return true;
    return false;
}

// ------------------------------------------------------------ sockets

namespace {
// Descriptors that may come with one receive; more is an error.
constexpr int kMaxFilesAtOnce = 4;
} // namespace

// The queue takes over aFile and closes it once it is sent or in Clear; a negative value means no
// file.
void TPdfFrameQueue::Push(QByteArray aFrame, int aFile) { fFrames.push_back({std::move(aFrame), 0, aFile}); }

// True means the queue is empty or the socket takes no more for now, so the caller calls again
// when it is writable. False means the connection failed; the unsent frames stay until Clear.
bool TPdfFrameQueue::Flush(int aSocket) {
    while (!fFrames.empty()) {
        TFrame &frame = fFrames.front();
        const qsizetype n =
            SendSome(aSocket, frame.Bytes.constData() + frame.Sent, frame.Bytes.size() - frame.Sent, frame.File);
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        frame.Sent += n;
        // Once any bytes went out, the kernel holds its own reference to the file. If 60 of 100
        // bytes are taken, the next call sends the other 40 without a descriptor, so the file does
        // not arrive twice.
        if (frame.File >= 0) {
            close(frame.File);
            frame.File = -1;
        }
        if (frame.Sent == frame.Bytes.size()) fFrames.pop_front();
    }
    return true;
}

void TPdfFrameQueue::Clear() {
    for (TFrame &frame : fFrames)
        if (frame.File >= 0) close(frame.File);
    fFrames.clear();
}

// One attempt without blocking, repeated only when a signal interrupts it; it may send fewer bytes
// than asked for. MSG_NOSIGNAL turns a closed peer into EPIPE instead of a SIGPIPE that would end
// the process. aFile stays open here.
qsizetype SendSome(int aSocket, const char *aBytes, qsizetype aCount, int aFile) {
    ssize_t n = -1;
    do {
        if (aFile >= 0) {
            iovec piece{const_cast<char *>(aBytes), size_t(aCount)};
            // The kernel and the CMSG macros treat this buffer as a cmsghdr, hence the alignment.
            // CMSG_SPACE includes the padding, whereas cmsg_len below takes CMSG_LEN without it.
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
            msghdr message{};
            message.msg_iov = &piece;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            cmsghdr *header = CMSG_FIRSTHDR(&message);
            header->cmsg_level = SOL_SOCKET;
            header->cmsg_type = SCM_RIGHTS;
            header->cmsg_len = CMSG_LEN(sizeof(int));
            std::memcpy(CMSG_DATA(header), &aFile, sizeof(int));
            n = sendmsg(aSocket, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        } else {
            n = send(aSocket, aBytes, size_t(aCount), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
    } while (n < 0 && errno == EINTR);
    return n;
}

// Blocks until all is sent. aTimeoutMs limits each wait and not the whole, so a slow reader that
// keeps taking bytes can stretch the call beyond it. After false, part of the bytes may have gone
// out, so the stream cannot be resumed with a new frame.
bool SendAll(int aSocket, const char *aBytes, qsizetype aCount, int aFile, int aTimeoutMs) {
    qsizetype sent = 0;
    while (sent < aCount) {
        // As long as nothing was sent, a retry offers the file again; after the first bytes it is
        // left out.
        const qsizetype n = SendSome(aSocket, aBytes + sent, aCount - sent, sent == 0 ? aFile : -1);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd writable{aSocket, POLLOUT, 0};
            const int ready = poll(&writable, 1, aTimeoutMs);
            // A poll that timed out gives 0 and falls through to the failure below.
            if (ready > 0 || (ready < 0 && errno == EINTR)) continue;
        }
        return false;
    }
    return true;
}

// Returns the bytes received, 0 when a stream's peer has closed, or -1 with errno, which is EAGAIN
// when nothing is waiting. Descriptors are appended to aFiles and belong to the caller, even when
// the result is -1.
qsizetype ReceiveWithFiles(int aSocket, char *aInto, qsizetype aMax, QList<int> &aFiles) {
    iovec piece{aInto, size_t(aMax)};
    alignas(cmsghdr) char control[CMSG_SPACE(kMaxFilesAtOnce * sizeof(int))];
    msghdr message{};
    message.msg_iov = &piece;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t n = -1;
    do
        n = recvmsg(aSocket, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    while (n < 0 && errno == EINTR);
    if (n < 0) return -1;
    for (cmsghdr *header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) continue;
        // The header's length includes the header itself: with two descriptors, 8 bytes remain and
        // give a count of 2.
        const size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; ++i) {
            int file = -1;
            std::memcpy(&file, CMSG_DATA(header) + i * sizeof(int), sizeof(int));
            aFiles.append(file);
        }
    }
    // Looked at after the loop, so that the descriptors which did arrive are in aFiles and can be
    // closed by the caller.
    if (message.msg_flags & MSG_CTRUNC) {
        errno = EMSGSIZE;
        return -1;
    }
    return n;
}

// ------------------------------------------------------------ markers

namespace {
// The array has 7 bytes with its closing null, which is why 6 are named wherever it is copied or
// compared.
constexpr char kMarkerMagic[] = "VSKPDF";
static_assert(kPdfMarkerPixels * 3 == 6 + 8 + 4);
} // namespace

// Bytes 0 to 5 hold the magic, 6 to 13 the nonce and 14 to 17 the number, both big-endian. The
// number 258 ends the marker with 0, 0, 1, 2.
QByteArray PdfMarkerBytes(quint64 aNonce, quint32 aNumber) {
    QByteArray bytes(kPdfMarkerPixels * 3, Qt::Uninitialized);
    std::memcpy(bytes.data(), kMarkerMagic, 6);
    qToBigEndian(aNonce, bytes.data() + 6);
    qToBigEndian(aNumber, bytes.data() + 14);
    return bytes;
}

// The size is tested first, as the comparisons after it read up to byte 17. A marker made with
// another nonce gives nothing, like pixels that are no marker.
std::optional<quint32> PdfMarkerNumber(QByteArrayView aRgb, quint64 aNonce) {
    if (aRgb.size() != kPdfMarkerPixels * 3 || std::memcmp(aRgb.data(), kMarkerMagic, 6) != 0 ||
        qFromBigEndian<quint64>(aRgb.data() + 6) != aNonce)
        return std::nullopt;
    return qFromBigEndian<quint32>(aRgb.data() + 14);
}
