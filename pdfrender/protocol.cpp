/*
 * Encodes the requests and replies of PDF jobs as QDataStream bytes and decodes them with strict
 * checks. Both kinds start with a magic number and a version, followed by fields whose order and
 * widths must stay the same in encoder and decoder. A decoder gives nothing for bytes that are cut
 * short, run on or hold values out of range. A reply is decoded against its request, which fixes
 * the job and the image size expected. MaxPdfReplySize bounds a reply's length, and MemoryRanOut
 * searches error text.
 */
#include "pdfrender/protocol.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <cmath>

namespace {
constexpr quint32 kRequestMagic = 0x56534B51; // "VSKQ"
constexpr quint32 kReplyMagic = 0x56534B41;   // "VSKA"
constexpr qint32 kVersion = 1;
// Pinned so that both sides lay out the Qt types alike whatever Qt they run with.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

// The range of TPmxPdfJob, tested before a number is cast to it; a new job must widen it.
bool KnownJob(qint32 aJob) { return aJob >= 1 && aJob <= 3; }

// The pixel formats the raster backend gives, 4 bytes a pixel.
bool KnownFormat(qint32 aFormat) {
    return aFormat == QImage::Format_RGB32 || aFormat == QImage::Format_ARGB32 ||
           aFormat == QImage::Format_ARGB32_Premultiplied;
}

// The stream read exactly to its end without error.
bool ReadWhole(const QDataStream &aStream) { return aStream.status() == QDataStream::Ok && aStream.atEnd(); }
} // namespace

QByteArray EncodePdfRequest(const TPmxPdfRequest &aRequest) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kRequestMagic << kVersion << qint32(aRequest.Job) << aRequest.MaxImagePixels << qint32(aRequest.Page)
        << aRequest.PageSize << aRequest.Part << aRequest.Bytes;
    return bytes;
}

std::optional<TPmxPdfRequest> DecodePdfRequest(const QByteArray &aBytes) {
    QDataStream in(aBytes);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    qint32 version = 0, job = 0, page = 0;
    TPmxPdfRequest request;
    in >> magic >> version >> job >> request.MaxImagePixels >> page >> request.PageSize >> request.Part >>
        request.Bytes;
    // Bytes left over refuse the request just as missing ones do.
    if (!ReadWhole(in) || magic != kRequestMagic || version != kVersion || !KnownJob(job)) return std::nullopt;
    request.Job = TPmxPdfJob(job);
    request.Page = page;
    // The other jobs do not have their page fields checked. A part may touch the page's far edge:
    // on a page of 100 by 100, a part 50 wide at 50 ends at pixel 99 and fits, one 51 wide does
    // not.
    if (request.Job == TPmxPdfJob::Render &&
        (page < 0 || request.PageSize.isEmpty() || request.Part.isEmpty() ||
         !QRect(QPoint(), request.PageSize).contains(request.Part)))
        return std::nullopt;
    return request;
}

QByteArray EncodePdfReply(const TPmxPdfReply &aReply) {
    QByteArray bytes;
    // written a line at a time: room for all of it first
    bytes.reserve(qsizetype(64 + 16 * aReply.PageSizes.size() + 4 * qint64(aReply.Image.width()) * aReply.Image.height() +
                            2 * aReply.Refusal.size()));
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    // The refusal is written for each answer, empty or not, so the decoder finds it in a fixed
    // place.
    out << kReplyMagic << kVersion << qint32(aReply.Job) << qint32(aReply.Answer) << aReply.Refusal;
    if (aReply.Answer != TPmxPdfAnswer::Done) return bytes;
    switch (aReply.Job) {
    case TPmxPdfJob::Check:
        // Two doubles follow for each page, the 16 bytes a page that the decoder and
        // MaxPdfReplySize reckon with.
        out << qint32(aReply.PageSizes.size());
        for (const QSizeF &size : aReply.PageSizes) out << size.width() << size.height();
        break;
    case TPmxPdfJob::Render: {
        const QImage &image = aReply.Image;
        if (image.isNull()) break; // written from the image itself
        out << qint32(image.width()) << qint32(image.height()) << qint32(image.format());
        // Row by row, because an image may keep padding between its rows. The pixels go out in
        // memory order, without the stream's byte swapping, so both sides must share a byte order.
        for (int y = 0; y < image.height(); ++y)
            out.writeRawData(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
        break;
    }
    case TPmxPdfJob::VectorCheck: break;
    }
    return bytes;
}

// The same three numbers that EncodePdfReply puts before the pixels; the two must change together.
QByteArray EncodePdfImageHeader(const QImage &aImage) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << qint32(aImage.width()) << qint32(aImage.height()) << qint32(aImage.format());
    return bytes;
}

std::optional<TPmxPdfReply> DecodePdfReply(QByteArrayView aView, const TPmxPdfRequest &aRequest) {
    // read in place
    const QByteArray aBytes = QByteArray::fromRawData(aView.data(), aView.size());
    QDataStream in(aBytes);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    qint32 version = 0, job = 0, answer = 0;
    TPmxPdfReply reply;
    in >> magic >> version >> job >> answer;
    // The answer is held to 0..3 before it is cast to the enumeration below.
    if (in.status() != QDataStream::Ok || magic != kReplyMagic || version != kVersion || job != qint32(aRequest.Job) ||
        answer < 0 || answer > 3)
        return std::nullopt;
    reply.Job = aRequest.Job;
    reply.Answer = TPmxPdfAnswer(answer);
    // the text's length (bytes, after the four numbers above) is looked at
    // first, so that a claim of gigabytes is refused unread
    if (aBytes.size() < 20) return std::nullopt;
    const quint32 refusalBytes = qFromBigEndian<quint32>(aBytes.constData() + 16);
    // 0xFFFFFFFF is how QDataStream marks a null string. Otherwise the length is in bytes at two
    // per UTF-16 unit, so 2000 units allow 4000.
    if (refusalBytes != 0xFFFFFFFFu && refusalBytes > 2 * kPdfMaxRefusalLength) return std::nullopt;
    in >> reply.Refusal;
    if (in.status() != QDataStream::Ok) return std::nullopt;
    if (reply.Answer == TPmxPdfAnswer::Refused) {
        if (reply.Refusal.isEmpty()) return std::nullopt;
        return ReadWhole(in) ? std::optional(reply) : std::nullopt;
    }
    // A reason belongs to a refusal alone, and a refusal without one was turned away above.
    if (!reply.Refusal.isEmpty()) return std::nullopt;
    if (reply.Answer != TPmxPdfAnswer::Done) return ReadWhole(in) ? std::optional(reply) : std::nullopt;
    switch (reply.Job) {
    case TPmxPdfJob::Check: {
        qint32 count = 0;
        in >> count;
        // Comes before the reserve, so that a false count cannot claim much memory: 1000 pages
        // need a reply of at least 16000 bytes.
        if (count < 0 || count > kPdfMaxPages || qint64(count) * 16 > aBytes.size()) return std::nullopt;
        reply.PageSizes.reserve(count);
        for (qint32 i = 0; i < count; ++i) {
            double width = 0, height = 0;
            in >> width >> height;
            // a page Poppler could not size is empty; anything else finite and in range
            const bool empty = width == 0 && height == 0;
            // The negation refuses NaN as well. A read past the end yields 0 by 0 and passes as an
            // empty page, but ReadWhole at the end refuses the reply.
            if (!empty && !(width > 0 && height > 0 && width <= kPdfMaxPageSidePt && height <= kPdfMaxPageSidePt))
                return std::nullopt;
            reply.PageSizes.append(QSizeF(width, height));
        }
        break;
    }
    case TPmxPdfJob::Render: {
        qint32 width = 0, height = 0, format = 0;
        in >> width >> height >> format;
        if (width != aRequest.Part.width() || height != aRequest.Part.height() || !KnownFormat(format))
            return std::nullopt;
        const qint64 pixelBytes = qint64(width) * height * 4;
        // The bytes left must match exactly before an image is allocated: a part of 2 by 3 needs
        // 24.
        if (in.status() != QDataStream::Ok || aBytes.size() - in.device()->pos() != pixelBytes) return std::nullopt;
        QImage image(width, height, QImage::Format(format));
        // The image is null when its memory cannot be had.
        if (image.isNull()) return std::nullopt;
        for (int y = 0; y < height; ++y)
            if (in.readRawData(reinterpret_cast<char *>(image.scanLine(y)), width * 4) != width * 4)
                return std::nullopt;
        reply.Image = std::move(image);
        break;
    }
    case TPmxPdfJob::VectorCheck: break;
    }
    return ReadWhole(in) ? std::optional(reply) : std::nullopt;
}

qint64 MaxPdfReplySize(const TPmxPdfRequest &aRequest) {
    // 64 leaves room for the fixed numbers, and 4 bytes a character is twice what the text takes:
    // 8064 in all. A render of 100 by 100 may then have 48064 bytes.
    constexpr qint64 kHeader = 64 + 4 * kPdfMaxRefusalLength;
    switch (aRequest.Job) {
    case TPmxPdfJob::Check: return kHeader + 16 * qint64(kPdfMaxPages);
    case TPmxPdfJob::Render: return kHeader + qint64(aRequest.Part.width()) * aRequest.Part.height() * 4;
    case TPmxPdfJob::VectorCheck: return kHeader;
    }
    // Reached with a job value outside the enumeration.
    return kHeader;
}

bool MemoryRanOut(const QByteArray &aErrorOutput) {
    // The search heeds case, hence both spellings of the first phrase; one match is enough.
    for (const char *words : {"Out of memory", "out of memory", "rss limit exhausted", "allocation-size-too-big",
                              "requested allocation size", "Insufficient memory"})
        if (aErrorOutput.contains(words)) return true;
    return false;
}
