#include "foundation/imagedecode.h"

#include <QBuffer>
#include <QImageReader>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <limits>
#include <vector>

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
constexpr qint64 kMost = std::numeric_limits<qint64>::max();

qint64 Times(qint64 a, qint64 b) {
    qint64 product = 0;
    return __builtin_mul_overflow(a, b, &product) ? kMost : product;
}

qint64 Plus(qint64 a, qint64 b) {
    qint64 sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? kMost : sum;
}

// The fields of a stretch of bytes; a read beyond its end gives 0.
class Bytes {
public:
    explicit Bytes(const QByteArray &aBytes)
        : fData(reinterpret_cast<const uchar *>(aBytes.constData())), fSize(aBytes.size()) {}
    Bytes(const uchar *aData, qsizetype aSize) : fData(aData), fSize(aSize) {}

    qsizetype Size() const { return fSize; }
    bool Has(qsizetype aAt, qint64 aCount) const {
        return aAt >= 0 && aCount >= 0 && aAt <= fSize && aCount <= fSize - aAt;
    }
    uchar U8(qsizetype aAt) const { return Has(aAt, 1) ? fData[aAt] : 0; }
    quint32 Be16(qsizetype aAt) const { return quint32(U8(aAt)) << 8 | U8(aAt + 1); }
    quint32 Be32(qsizetype aAt) const { return Be16(aAt) << 16 | Be16(aAt + 2); }
    quint32 Le16(qsizetype aAt) const { return quint32(U8(aAt + 1)) << 8 | U8(aAt); }
    quint32 Le32(qsizetype aAt) const { return Le16(aAt + 2) << 16 | Le16(aAt); }
    // The bytes from aAt on, at most aCount of them.
    Bytes Mid(qsizetype aAt, qint64 aCount) const {
        if (!Has(aAt, 0)) return Bytes(fData, 0);
        return Bytes(fData + aAt, qsizetype(std::min<qint64>(aCount, fSize - aAt)));
    }
    bool StartsWith(const char *aText, qsizetype aCount) const {
        return Has(0, aCount) && std::equal(fData, fData + aCount, reinterpret_cast<const uchar *>(aText));
    }
    // The position of the first zero byte from aFrom on within aCount bytes, or -1.
    qsizetype Zero(qsizetype aFrom, qsizetype aCount) const {
        for (qsizetype at = aFrom; at < aFrom + aCount && Has(at, 1); ++at)
            if (fData[at] == 0) return at;
        return -1;
    }
    const uchar *Data() const { return fData; }

private:
    const uchar *fData;
    qsizetype fSize;
};

QString Damaged() { return QStringLiteral("die Bilddaten sind beschädigt"); }

TImageDemand Refused(const char *aFormat, const QString &aWhy) {
    TImageDemand demand;
    demand.Format = aFormat;
    demand.Refusal = aWhy;
    return demand;
}

// The picture's size and the memory for it: its pixels at aPixelBytes each,
// and aExtra for what the decoder keeps besides.
TImageDemand Demand(const char *aFormat, qint64 aWidth, qint64 aHeight, qint64 aPixelBytes, qint64 aExtra = 0) {
    TImageDemand demand;
    demand.Format = aFormat;
    demand.Size = QSize(int(std::min<qint64>(aWidth, INT_MAX)), int(std::min<qint64>(aHeight, INT_MAX)));
    demand.Pixels = Times(aWidth, aHeight);
    demand.Bytes = Plus(Times(demand.Pixels, aPixelBytes), aExtra);
    return demand;
}

// ---- PNG

const char kPngSignature[] = "\x89PNG\r\n\x1A\n";

constexpr quint32 Tag(const char (&aName)[5]) {
    return quint32(uchar(aName[0])) << 24 | quint32(uchar(aName[1])) << 16 | quint32(uchar(aName[2])) << 8 |
           quint32(uchar(aName[3]));
}

// The bytes a zlib stream inflates to, counted up to just beyond aLimit (the
// inflated bytes are thrown away as they come).
qint64 InflatedSize(Bytes aStream, qint64 aLimit) {
    z_stream z{};
    if (inflateInit2(&z, MAX_WBITS) != Z_OK) return kMost;
    z.next_in = const_cast<Bytef *>(aStream.Data());
    z.avail_in = uInt(aStream.Size());
    std::array<Bytef, 16384> out;
    qint64 total = 0;
    for (;;) {
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        const int status = inflate(&z, Z_NO_FLUSH);
        total += qint64(out.size() - z.avail_out);
        // the stream's end, damaged data or the input used up
        if (status != Z_OK || total > aLimit) break;
    }
    inflateEnd(&z);
    return total;
}

// The compressed part of a text or profile chunk (zTXt, iTXt, iCCP), empty
// when it has none.
Bytes CompressedPart(quint32 aType, Bytes aBody) {
    // a keyword of 1 to 79 bytes and its zero
    const qsizetype keywordEnd = aBody.Zero(0, 80);
    if (keywordEnd < 1) return aBody.Mid(0, 0);
    if (aType != Tag("iTXt")) return aBody.Mid(keywordEnd + 2, aBody.Size()); // compression method byte
    if (aBody.U8(keywordEnd + 1) == 0) return aBody.Mid(0, 0);                // not compressed
    const qsizetype language = aBody.Zero(keywordEnd + 3, aBody.Size());
    const qsizetype translated = language < 0 ? -1 : aBody.Zero(language + 1, aBody.Size());
    return translated < 0 ? aBody.Mid(0, 0) : aBody.Mid(translated + 1, aBody.Size());
}

// libpng allocates a chunk's length before reading it, so every chunk up to
// IEND must lie within the bytes; the chunks it inflates count with the picture.
TImageDemand PngDemand(Bytes aBytes) {
    qint64 width = 0, height = 0, inflated = 0;
    int depth = 0;
    bool header = false;
    for (qsizetype at = 8; aBytes.Has(at, 8);) {
        const quint32 length = aBytes.Be32(at);
        const quint32 type = aBytes.Be32(at + 4);
        if (length > 0x7FFFFFFFu || !aBytes.Has(at + 8, length))
            return Refused("PNG", Damaged() + QStringLiteral(" (ein PNG-Abschnitt ist länger als die Daten)"));
        const Bytes body = aBytes.Mid(at + 8, length);
        if (!header) {
            if (type != Tag("IHDR") || length < 13) return Refused("PNG", Damaged());
            header = true;
            width = body.Be32(0);
            height = body.Be32(4);
            depth = body.U8(8);
        } else if (type == Tag("zTXt") || type == Tag("iTXt") || type == Tag("iCCP")) {
            inflated = Plus(inflated, InflatedSize(CompressedPart(type, body), kPngInflatedLimit - inflated));
            if (inflated > kPngInflatedLimit)
                return Refused("PNG", Damaged() + QStringLiteral(" (Texte und Farbprofil des PNG ergeben entpackt "
                                                                 "mehr als %1 MB)")
                                                      .arg(kPngInflatedLimit / kMiB));
        } else if (type == Tag("IEND")) {
            break;
        }
        at += 8 + qsizetype(length) + 4;
    }
    if (!header) return Refused("PNG", Damaged());
    return Demand("PNG", width, height, depth == 16 ? 8 : 4, inflated);
}

// ---- JPEG

bool IsFrameMarker(uchar aMarker) {
    return aMarker >= 0xC0 && aMarker <= 0xCF && aMarker != 0xC4 && aMarker != 0xC8 && aMarker != 0xCC;
}

// The markers up to the first scan, found as libjpeg finds them (bytes
// before a marker are skipped). A progressive picture, or one whose first scan
// holds not all components, keeps the coefficients of the whole picture
// (64 of 2 bytes for each block of 8 x 8 pixels of every component).
TImageDemand JpegDemand(Bytes aBytes) {
    struct Component {
        int h, v;
    };
    std::vector<Component> components;
    quint32 width = 0, height = 0;
    bool progressive = false, frame = false;
    int scanComponents = -1;
    for (qsizetype at = 2; scanComponents < 0;) {
        while (aBytes.Has(at, 1) && aBytes.U8(at) != 0xFF) ++at;
        while (aBytes.Has(at, 1) && aBytes.U8(at) == 0xFF) ++at;
        if (!aBytes.Has(at, 1)) break;
        const uchar marker = aBytes.U8(at++);
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD8 || marker == 0xD9) break; // a second start or the end: no picture
        const quint32 length = aBytes.Be16(at);
        if (length < 2) return Refused("JPEG", Damaged());
        const Bytes segment = aBytes.Mid(at + 2, length - 2);
        if (IsFrameMarker(marker)) {
            const int count = segment.U8(5);
            if (frame || count == 0 || !segment.Has(6, 3 * count)) return Refused("JPEG", Damaged());
            frame = true;
            progressive = (marker & 0x03) == 0x02;
            height = segment.Be16(1);
            width = segment.Be16(3);
            for (int i = 0; i < count; ++i) {
                const int factors = segment.U8(6 + 3 * i + 1);
                const Component c{factors >> 4, factors & 0x0F};
                if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4) return Refused("JPEG", Damaged());
                components.push_back(c);
            }
        } else if (marker == 0xDA) {
            if (!frame) return Refused("JPEG", Damaged());
            scanComponents = segment.U8(0);
        }
        at += length;
    }
    if (scanComponents < 0 || width == 0 || height == 0) return Refused("JPEG", Damaged());
    qint64 coefficients = 0;
    if (progressive || scanComponents < int(components.size())) {
        int hMax = 1, vMax = 1;
        for (const Component &c : components) hMax = std::max(hMax, c.h), vMax = std::max(vMax, c.v);
        const auto roundUp = [](qint64 a, qint64 b) { return (a + b - 1) / b * b; };
        for (const Component &c : components) {
            const qint64 across = (qint64(width) * c.h + 8 * hMax - 1) / (8 * hMax);
            const qint64 down = (qint64(height) * c.v + 8 * vMax - 1) / (8 * vMax);
            coefficients += roundUp(across, c.h) * roundUp(down, c.v) * 128;
        }
    }
    return Demand("JPEG", width, height, components.size() == 1 ? 1 : 4, coefficients);
}

// ---- BMP

TImageDemand BmpDemand(Bytes aBytes) {
    const quint32 headerSize = aBytes.Le32(14);
    qint64 width = 0, height = 0;
    if (headerSize == 12 && aBytes.Has(14, 12)) {
        width = qint16(aBytes.Le16(18));
        height = qint16(aBytes.Le16(20));
    } else if (headerSize >= 40 && aBytes.Has(14, 40)) {
        width = qint32(aBytes.Le32(18));
        height = qint32(aBytes.Le32(22));
    } else {
        return Refused("BMP", Damaged());
    }
    height = height < 0 ? -height : height; // rows from the top
    if (width <= 0 || height == 0) return Refused("BMP", Damaged());
    return Demand("BMP", width, height, 4);
}

// ---- GIF

// The logical screen as Qt's reader makes it at the first picture, and the
// part of it kept aside to be restored when that picture asks for it.
TImageDemand GifDemand(Bytes aBytes) {
    if (!aBytes.Has(0, 13)) return Refused("GIF", Damaged());
    qint64 screenWidth = aBytes.Le16(6), screenHeight = aBytes.Le16(8);
    const uchar flags = aBytes.U8(10);
    qsizetype at = 13;
    if (flags & 0x80) at += 3 * (qsizetype(2) << (flags & 0x07));
    int disposal = 0;
    while (aBytes.Has(at, 1)) {
        const uchar introducer = aBytes.U8(at++);
        if (introducer == 0x21) {
            const uchar label = aBytes.U8(at++);
            if (label == 0xF9) {
                // without its packed field the reader keeps what it had: assume the most
                const int bits = aBytes.U8(at) >= 1 ? (aBytes.U8(at + 1) >> 2) & 0x07 : 3;
                disposal = bits <= 3 ? bits : 0;
            }
            while (aBytes.Has(at, 1) && aBytes.U8(at) != 0) at += 1 + aBytes.U8(at);
            ++at;
            continue;
        }
        if (introducer != 0x2C || !aBytes.Has(at, 9)) break;
        const qint64 left = aBytes.Le16(at), top = aBytes.Le16(at + 2);
        const qint64 width = aBytes.Le16(at + 4), height = aBytes.Le16(at + 6);
        // a screen of no size takes the picture's
        if (screenWidth <= 0) screenWidth = left + width;
        if (screenHeight <= 0) screenHeight = top + height;
        qint64 kept = 0;
        if (disposal == 3) {
            const qint64 right = std::max<qint64>(0, std::min(left + width, screenWidth) - 1);
            const qint64 bottom = std::max<qint64>(0, std::min(top + height, screenHeight) - 1);
            const qint64 keptWidth = std::min(screenWidth - 1, right) - std::min(screenWidth - 1, left) + 1;
            const qint64 keptHeight = std::min(screenHeight - 1, bottom) - std::min(screenHeight - 1, top) + 1;
            if (keptWidth > 0 && keptHeight > 0) kept = keptWidth * keptHeight * 4;
        }
        return Demand("GIF", screenWidth, screenHeight, 4, kept);
    }
    return Refused("GIF", Damaged());
}

// ---- ICO

// The tests of Qt's icon reader on the directory and its first entry.
bool LooksLikeIcon(Bytes aBytes) {
    const quint32 type = aBytes.Le16(2);
    return aBytes.Has(0, 22) && aBytes.Le16(0) == 0 && (type == 1 || type == 2) && aBytes.U8(9) == 0 &&
           (aBytes.Le16(10) <= 1 || type == 2) && (aBytes.Le16(12) <= 32 || type == 2) && aBytes.Le32(14) >= 40;
}

// The first entry, as Qt's reader takes it: a PNG (read whole into memory
// first), or a bitmap whose own header may give its size.
TImageDemand IcoDemand(Bytes aBytes) {
    const quint32 size = aBytes.Le32(14), offset = aBytes.Le32(18);
    if (aBytes.Le16(4) == 0 || !aBytes.Has(offset, 1)) return Refused("ICO", Damaged());
    if (aBytes.Mid(offset, 8).StartsWith(kPngSignature, 8)) {
        if (!aBytes.Has(offset, size))
            return Refused("ICO", Damaged() + QStringLiteral(" (ein Symbol ist länger als die Daten)"));
        TImageDemand demand = PngDemand(aBytes.Mid(offset, size));
        demand.Format = "ICO";
        return demand;
    }
    const Bytes header = aBytes.Mid(offset, 40);
    if (header.Size() < 40) return Refused("ICO", Damaged());
    const quint32 bits = header.Le16(14) ? header.Le16(14) : aBytes.Le16(12);
    if (bits != 16 && bits != 24 && bits != 32) {
        const quint32 colours = header.Le32(32) ? header.Le32(32) : (bits < 9 ? 1u << bits : 257u);
        if (colours > 256) return Refused("ICO", Damaged());
    }
    const qint64 width = aBytes.U8(6) ? qint64(aBytes.U8(6)) : qint64(qint32(header.Le32(4)));
    const qint64 height = aBytes.U8(7) ? qint64(aBytes.U8(7)) : qint64(qint32(header.Le32(8)) / 2);
    if (width <= 0 || height <= 0) return Refused("ICO", Damaged());
    // the picture at 4 bytes a pixel, its copy that takes the mask as alpha channel, the mask
    return Demand("ICO", width, height, 9);
}

// Sets Qt's allocation limit of image readers for a scope.
class AllocationLimitScope {
public:
    explicit AllocationLimitScope(qint64 aBytes) : fPrevious(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(int(std::clamp<qint64>((aBytes + kMiB - 1) / kMiB, 1, INT_MAX)));
    }
    ~AllocationLimitScope() { QImageReader::setAllocationLimit(fPrevious); }
    AllocationLimitScope(const AllocationLimitScope &) = delete;
    AllocationLimitScope &operator=(const AllocationLimitScope &) = delete;

private:
    int fPrevious;
};

} // namespace

QByteArray ImageFormatOf(const QByteArray &aHead) {
    const Bytes head(aHead);
    if (head.StartsWith(kPngSignature, 8)) return "PNG";
    if (head.StartsWith("\xFF\xD8", 2)) return "JPEG";
    if (head.StartsWith("BM", 2)) return "BMP";
    if (head.StartsWith("GIF87a", 6) || head.StartsWith("GIF89a", 6)) return "GIF";
    if (LooksLikeIcon(head)) return "ICO";
    return QByteArray();
}

TImageDemand ImageDecodeDemand(const QByteArray &aBytes) {
    const QByteArray format = ImageFormatOf(aBytes);
    const Bytes bytes(aBytes);
    if (format == "PNG") return PngDemand(bytes);
    if (format == "JPEG") return JpegDemand(bytes);
    if (format == "BMP") return BmpDemand(bytes);
    if (format == "GIF") return GifDemand(bytes);
    if (format == "ICO") return IcoDemand(bytes);
    TImageDemand demand;
    demand.Refusal = QStringLiteral("kein Bild im Format BMP, JPEG, PNG, GIF oder ICO");
    return demand;
}

TDecodedImage DecodeImage(const QByteArray &aBytes, const TImageDecodeLimit &aLimit, QSize aScaledSize,
                          bool aAutoTransform) {
    TDecodedImage result;
    const TImageDemand demand = ImageDecodeDemand(aBytes);
    result.Format = demand.Format;
    if (!demand.Refusal.isEmpty()) {
        result.Error = demand.Refusal;
    } else if (demand.Pixels > aLimit.Pixels) {
        result.Error = QStringLiteral("das Bild ist mit %1 × %2 Pixeln zu groß")
                           .arg(demand.Size.width())
                           .arg(demand.Size.height());
    } else if (demand.Bytes > aLimit.Bytes) {
        result.Error = QStringLiteral("das Bild bräuchte zum Lesen %1 MB Arbeitsspeicher, erlaubt sind %2 MB")
                           .arg((demand.Bytes + kMiB - 1) / kMiB)
                           .arg(aLimit.Bytes / kMiB);
    } else {
        QBuffer buffer;
        buffer.setData(aBytes);
        buffer.open(QIODevice::ReadOnly);
        const AllocationLimitScope limit(aLimit.Bytes);
        QImageReader reader(&buffer, demand.Format.toLower());
        reader.setAutoDetectImageFormat(false);
        reader.setAutoTransform(aAutoTransform);
        if (aScaledSize.isValid()) reader.setScaledSize(aScaledSize);
        result.Image = reader.read();
        if (result.Image.isNull()) result.Error = Damaged();
    }
    return result;
}
