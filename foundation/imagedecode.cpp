#include "foundation/imagedecode.h"

#include <QBuffer>
#include <QFloat16>
#include <QHash>
#include <QImageReader>
#include <QScopeGuard>
#include <QTransform>

#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
constexpr qint64 kMost = std::numeric_limits<qint64>::max();

qint64 Times(qint64 a, qint64 b) {
    qint64 product = 0;
    return __builtin_mul_overflow(a, b, &product) ? kMost : product;
}

// Megabytes, rounded up.
qint64 MiB(qint64 aBytes) { return aBytes / kMiB + (aBytes % kMiB != 0); }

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

// Walks the markers of a JPEG stream as libjpeg finds them up to its end, and
// gives each marker with its segment and the count of bytes skipped before it
// (after a scan header: the scan's entropy-coded data, its restart markers
// among them) to aMarker, which returns False to stop. The end (an end marker,
// a second start or the end of the bytes) comes as an end marker without
// segment. False when a length field is less than its own two bytes.
template <class F> bool WalkJpegMarkers(Bytes aBytes, F aMarker) {
    const uchar *data = aBytes.Data();
    const qsizetype size = aBytes.Size();
    const Bytes none = aBytes.Mid(size, 0);
    qsizetype at = 2, skippedFrom = 2;
    while (at < size) {
        const void *ff = std::memchr(data + at, 0xFF, size_t(size - at));
        if (!ff) break;
        const qsizetype markerAt = static_cast<const uchar *>(ff) - data;
        at = markerAt;
        while (at < size && data[at] == 0xFF) ++at;
        if (at >= size) break;
        const uchar marker = data[at++];
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD8 || marker == 0xD9) { // a second start or the end
            aMarker(uchar(0xD9), none, markerAt - skippedFrom);
            return true;
        }
        const quint32 length = aBytes.Be16(at);
        if (length < 2) return false;
        if (!aMarker(marker, aBytes.Mid(at + 2, length - 2), markerAt - skippedFrom)) return true;
        at += length;
        skippedFrom = at;
    }
    aMarker(uchar(0xD9), none, std::max<qsizetype>(size - skippedFrom, 0));
    return true;
}

// A JPEG stream's frame and scans.
struct JpegStream {
    struct Component {
        int H, V; // sampling factors
    };
    // a segment cut short, a frame missing or repeated, sampling factors
    // beyond 1 to 4, a scan before the frame, no scan, no size
    bool Damaged = false;
    qint64 Width = 0, Height = 0;
    bool Progressive = false, Arithmetic = false;
    std::vector<Component> Components;
    qint64 Scans = 0;
    int FirstScanComponents = 0;
    // the bytes after the scan headers up to the next marker
    qint64 EntropyBytes = 0;

    // The blocks of 8 x 8 a component has across and down, as libjpeg counts
    // them (without the padding to whole MCUs).
    std::pair<qint64, qint64> BlocksOf(const Component &aComponent) const {
        int hMax = 1, vMax = 1;
        for (const Component &c : Components) hMax = std::max(hMax, c.H), vMax = std::max(vMax, c.V);
        return {(Width * aComponent.H + 8 * hMax - 1) / (8 * hMax), (Height * aComponent.V + 8 * vMax - 1) / (8 * vMax)};
    }
    // The blocks of all components.
    qint64 Blocks() const {
        qint64 blocks = 0;
        for (const Component &c : Components) {
            const auto [across, down] = BlocksOf(c);
            blocks += across * down;
        }
        return blocks;
    }
};

JpegStream ReadJpegStream(Bytes aBytes) {
    JpegStream s;
    bool inScan = false;
    const bool walked = WalkJpegMarkers(aBytes, [&](uchar aMarker, Bytes aSegment, qsizetype aSkipped) {
        if (inScan) s.EntropyBytes += aSkipped;
        inScan = aMarker == 0xDA;
        if (IsFrameMarker(aMarker)) {
            const int count = aSegment.U8(5);
            if (!s.Components.empty() || count == 0 || !aSegment.Has(6, 3 * count)) return !(s.Damaged = true);
            s.Progressive = (aMarker & 0x03) == 0x02;
            s.Arithmetic = aMarker >= 0xC9;
            s.Height = aSegment.Be16(1);
            s.Width = aSegment.Be16(3);
            for (int i = 0; i < count; ++i) {
                const int factors = aSegment.U8(6 + 3 * i + 1);
                const JpegStream::Component c{factors >> 4, factors & 0x0F};
                if (c.H < 1 || c.H > 4 || c.V < 1 || c.V > 4) return !(s.Damaged = true);
                s.Components.push_back(c);
            }
        } else if (aMarker == 0xDA) {
            if (s.Components.empty()) return !(s.Damaged = true);
            if (s.Scans++ == 0) s.FirstScanComponents = aSegment.U8(0);
        }
        return true;
    });
    s.Damaged = s.Damaged || !walked || s.Scans == 0 || s.Width == 0 || s.Height == 0;
    return s;
}

// The most scans a JPEG of that many pixels may have.
qint64 JpegScansAllowed(qint64 aPixels) {
    return std::clamp<qint64>(kJpegMostScanPixels / std::max<qint64>(aPixels, 1), 4, kJpegMostScans);
}

QString TooManyScans(qint64 aScans, qint64 aAllowed) {
    return QStringLiteral("das JPEG hat %1 Scans, gelesen werden bei seiner Größe höchstens %2")
        .arg(aScans)
        .arg(aAllowed);
}

// The entropy-coded bytes a JPEG of that many blocks (of all its components)
// needs at least to be decoded.
//
// With Huffman codes (SOF0-3, SOF5-7) a whole picture has a bit a block at
// least: every block of every component costs at least one bit in the first
// scan that covers it. A sequential scan codes each block's DC difference, a
// code of at least one bit (and its AC coefficients or an end of block); the
// first scan of a component in a progressive picture is a DC scan, which codes
// each block's DC difference alike; a lossless scan costs a bit a sample, and
// a block holds one at least. Blocks padding a scan to whole MCUs, stuffed
// bytes, restart markers and the last byte's fill bits only add to the data.
// Qt's writer comes nearest with a blank picture of optimized tables: two bits
// a block (sequential: a DC difference and an end of block; progressive: the
// first DC scan and the DC refinement). With less data a stream is cut short,
// and libjpeg would decode what is missing from nothing, as slowly as a whole
// picture of its size.
//
// Arithmetic coding (SOF9-11, SOF13-15) codes a blank block in a small
// fraction of a bit: a blank grey picture of 12000 x 12000 pixels takes less
// than 200 bytes. Its data does not bound its size, so a picture that has
// more than kJpegArithmeticBlocks needs data for those beyond them.
qint64 JpegLeastData(qint64 aBlocks, bool aArithmetic) {
    if (!aArithmetic) return (aBlocks + 7) / 8;
    return (std::max<qint64>(aBlocks - kJpegArithmeticBlocks, 0) + kJpegArithmeticBlocksPerByte - 1) /
           kJpegArithmeticBlocksPerByte;
}

// Why entropy-coded data (named by aData) of that many bytes is not decoded
// for that many blocks of a picture of aSize; empty when it is.
QString JpegDataRefusal(const QString &aData, qint64 aBytes, qint64 aBlocks, bool aArithmetic, QSize aSize) {
    const qint64 least = JpegLeastData(aBlocks, aArithmetic);
    if (aBytes >= least) return QString();
    if (!aArithmetic)
        return Damaged() +
               QStringLiteral(" (%1 reichen nicht für %2 × %3 Pixel)").arg(aData).arg(aSize.width()).arg(aSize.height());
    return QStringLiteral("%1 sind arithmetisch codiert und mit %2 Byte zu knapp für %3 × %4 Pixel, gelesen werden bei "
                          "dieser Größe ab %5 Byte")
        .arg(aData)
        .arg(aBytes)
        .arg(aSize.width())
        .arg(aSize.height())
        .arg(least);
}

// The frame and the scans of the whole stream. A progressive picture, or one
// whose first scan holds not all components, keeps the coefficients of the
// whole picture (64 of 2 bytes for each block of 8 x 8 pixels of every
// component, padded to whole MCUs); each scan walks over its blocks.
TImageDemand JpegDemand(Bytes aBytes) {
    const JpegStream s = ReadJpegStream(aBytes);
    if (s.Damaged) return Refused("JPEG", Damaged());
    qint64 coefficients = 0;
    if (s.Progressive || s.FirstScanComponents < int(s.Components.size())) {
        const auto roundUp = [](qint64 a, qint64 b) { return (a + b - 1) / b * b; };
        for (const JpegStream::Component &c : s.Components) {
            const auto [across, down] = s.BlocksOf(c);
            coefficients += roundUp(across, c.H) * roundUp(down, c.V) * 128;
        }
    }
    TImageDemand demand = Demand("JPEG", s.Width, s.Height, s.Components.size() == 1 ? 1 : 4, coefficients);
    const qint64 scansAllowed = JpegScansAllowed(demand.Pixels);
    demand.Refusal = s.Scans > scansAllowed ? TooManyScans(s.Scans, scansAllowed)
                                            : JpegDataRefusal(QStringLiteral("die JPEG-Daten"), s.EntropyBytes,
                                                              s.Blocks(), s.Arithmetic, demand.Size);
    return demand;
}

// ---- BMP

// Where a BMP's parts lie, as Qt's reader finds them.
struct BmpLayout {
    qint64 Width = 0, Height = 0;
    bool TopDown = false;
    int Bits = 0;
    quint32 Compression = 0;
    qint64 Colors = 0;
    qsizetype ColorTable = 0; // where it starts
    int ColorEntry = 4;       // bytes of an entry
    qsizetype PixelsAt = 0;   // where the rows (or their codes) start
    bool RunLength() const { return Compression == 1 || Compression == 2; }
};

QString BmpRowsBeyondEnd() {
    return Damaged() + QStringLiteral(" (die Bildzeilen reichen über das Ende der Daten hinaus)");
}

// The layout of a BMP; a refusal when its header is none Qt reads alike, or
// when its rows (uncompressed) do not lie within the bytes.
TImageDemand BmpDemand(Bytes aBytes, BmpLayout &aLayout) {
    BmpLayout &l = aLayout;
    const quint32 headerSize = aBytes.Le32(14);
    const bool core = headerSize == 12;
    if (!(core || headerSize == 40 || headerSize == 64 || headerSize == 108 || headerSize == 124) ||
        !aBytes.Has(14, headerSize))
        return Refused("BMP", Damaged());
    quint32 planes = 0, used = 0;
    if (core) {
        l.Width = qint16(aBytes.Le16(18));
        l.Height = qint16(aBytes.Le16(20));
        planes = aBytes.Le16(22);
        l.Bits = int(aBytes.Le16(24));
    } else {
        l.Width = qint32(aBytes.Le32(18));
        l.Height = qint32(aBytes.Le32(22));
        planes = aBytes.Le16(26);
        l.Bits = int(aBytes.Le16(28));
        l.Compression = aBytes.Le32(30);
        used = aBytes.Le32(46);
    }
    const int b = l.Bits;
    const quint32 c = l.Compression;
    const bool knownBits = b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32;
    if (!knownBits || planes != 1 ||
        !(c == 0 || (b == 4 && c == 2) || (b == 8 && c == 1) || ((b == 16 || b == 32) && c == 3)))
        return Refused("BMP", Damaged());
    l.TopDown = l.Height < 0;
    l.Height = l.TopDown ? -l.Height : l.Height;
    if (l.Width <= 0 || l.Height == 0 || (l.TopDown && l.RunLength())) return Refused("BMP", Damaged());
    if (b <= 8) {
        l.Colors = used ? used : qint64(1) << b;
        if (l.Colors > 256) return Refused("BMP", Damaged());
    }
    l.ColorEntry = core ? 3 : 4;
    // Qt reads the colour table behind the first 40 bytes of a longer header
    // (a run-length BMP is decoded here, from its true place)
    l.ColorTable = 14 + (l.RunLength() ? headerSize : std::min<quint32>(headerSize, 40));
    const qsizetype afterTable = l.ColorTable + qsizetype(l.Colors) * l.ColorEntry;
    const qint32 offset = qint32(aBytes.Le32(10));
    l.PixelsAt = offset > afterTable ? offset : afterTable;
    if (!aBytes.Has(l.ColorTable, l.Colors * l.ColorEntry)) return Refused("BMP", Damaged());
    if (!l.RunLength()) {
        const qint64 stride = (l.Width * b + 31) / 32 * 4;
        if (!aBytes.Has(l.PixelsAt, Times(stride, l.Height))) {
            TImageDemand demand = Demand("BMP", l.Width, l.Height, 4);
            demand.Refusal = BmpRowsBeyondEnd();
            return demand;
        }
    }
    return Demand("BMP", l.Width, l.Height, 4);
}

// A run-length encoded BMP (4 or 8 bits a pixel) on a transparent picture:
// the pixels its codes skip (a jump, a line or the picture ended early, codes
// that end with the bytes) stay transparent; runs beyond a row's end are cut.
QImage DecodeBmpRunLength(Bytes aBytes, const BmpLayout &aLayout) {
    const BmpLayout &l = aLayout;
    QImage image(int(l.Width), int(l.Height), QImage::Format_ARGB32);
    if (image.isNull()) return image;
    image.fill(Qt::transparent);
    std::array<QRgb, 256> colors;
    colors.fill(qRgb(0, 0, 0));
    for (qint64 i = 0; i < l.Colors; ++i) {
        const qsizetype at = l.ColorTable + qsizetype(i) * l.ColorEntry;
        colors[size_t(i)] = qRgb(aBytes.U8(at + 2), aBytes.U8(at + 1), aBytes.U8(at));
    }
    const bool four = l.Compression == 2;
    qint64 x = 0, y = 0; // y counts rows from the bottom
    const auto put = [&](int aIndex) {
        if (x < l.Width && y < l.Height)
            reinterpret_cast<QRgb *>(image.scanLine(int(l.Height - 1 - y)))[x] = colors[size_t(aIndex)];
        ++x;
    };
    for (qsizetype at = l.PixelsAt; y < l.Height && aBytes.Has(at, 2);) {
        const int count = aBytes.U8(at), code = aBytes.U8(at + 1);
        at += 2;
        if (count > 0) { // a run of one index, or of two alternating
            const qint64 shown = std::clamp<qint64>(l.Width - x, 0, count);
            for (int i = 0; i < shown; ++i) put(four ? (i % 2 ? code & 0x0F : code >> 4) : code);
            x += count - shown;
            continue;
        }
        if (code == 0) { // the line's end
            x = 0;
            ++y;
        } else if (code == 1) { // the picture's end
            break;
        } else if (code == 2) { // a jump
            if (!aBytes.Has(at, 2)) break;
            x += aBytes.U8(at);
            y += aBytes.U8(at + 1);
            at += 2;
        } else { // that many indexes as they are, padded to whole words
            const qsizetype bytes = four ? (code + 1) / 2 : code;
            for (int i = 0; i < code && aBytes.Has(at + (four ? i / 2 : i), 1); ++i) {
                const int value = aBytes.U8(at + (four ? i / 2 : i));
                put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
            }
            at += (bytes + 1) / 2 * 2;
        }
    }
    return image;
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

// ---- TIFF

bool IsTiff(Bytes aBytes) {
    return aBytes.StartsWith("II*\0", 4) || aBytes.StartsWith("MM\0*", 4) || aBytes.StartsWith("II+\0", 4) ||
           aBytes.StartsWith("MM\0+", 4);
}

// The fields of a TIFF's first directory, in its byte order, of every type
// libtiff reads (a field of an unknown type is kept without values).
class TiffDirectory {
public:
    explicit TiffDirectory(Bytes aBytes) : fBytes(aBytes), fLittle(aBytes.U8(0) == 'I') {}

    quint32 U16(qsizetype aAt) const { return fLittle ? fBytes.Le16(aAt) : fBytes.Be16(aAt); }
    quint32 U32(qsizetype aAt) const { return fLittle ? fBytes.Le32(aAt) : fBytes.Be32(aAt); }
    quint64 U64(qsizetype aAt) const {
        const quint64 first = U32(aAt), second = U32(aAt + 4);
        return fLittle ? second << 32 | first : first << 32 | second;
    }

    // False when the directory, or the values of an integer field, do not lie
    // within the bytes.
    bool Read() {
        const quint32 at = U32(4);
        const quint32 count = U16(at);
        if (count == 0 || !fBytes.Has(at, 2 + qint64(count) * 12)) return false;
        for (quint32 i = 0; i < count; ++i) {
            const qsizetype entry = at + 2 + qsizetype(i) * 12;
            const quint32 tag = U16(entry), type = U16(entry + 2), values = U32(entry + 4);
            if (fFields.contains(tag)) continue; // the first of a tag counts
            Field field{type, SizeOf(type), values, 0};
            if (Integer(type)) {
                const qint64 bytes = qint64(values) * field.Size;
                field.At = bytes <= 4 ? entry + 8 : qsizetype(U32(entry + 8));
                if (!fBytes.Has(field.At, bytes)) return false;
            }
            fFields.insert(tag, field);
        }
        return true;
    }
    bool Has(quint32 aTag) const { return fFields.contains(aTag); }
    quint32 Count(quint32 aTag) const { return fFields.value(aTag).Values; }
    // The field's value number aIndex (signed types as such), or aDefault
    // without it; -1 for a value beyond 2^63 and for a field of no integer type.
    qint64 Value(quint32 aTag, qint64 aDefault, quint32 aIndex = 0) const {
        const auto it = fFields.constFind(aTag);
        if (it == fFields.constEnd() || aIndex >= it->Values) return aDefault;
        const qsizetype at = it->At + qsizetype(aIndex) * it->Size;
        switch (it->Type) {
        case kByte: return fBytes.U8(at);
        case kSignedByte: return qint8(fBytes.U8(at));
        case kShort: return U16(at);
        case kSignedShort: return qint16(U16(at));
        case kLong:
        case kIfd: return U32(at);
        case kSignedLong: return qint32(U32(at));
        case kLong8:
        case kIfd8: return U64(at) > quint64(kMost) ? -1 : qint64(U64(at));
        case kSignedLong8: return qint64(U64(at));
        default: return -1;
        }
    }
    // Whether the field (when there is one) holds whole numbers from 0 to
    // aMost, as libtiff takes its value.
    bool Whole(quint32 aTag, qint64 aMost) const {
        const auto it = fFields.constFind(aTag);
        if (it == fFields.constEnd()) return true;
        if (!Integer(it->Type)) return false;
        for (quint32 i = 0; i < it->Values; ++i) {
            const qint64 value = Value(aTag, 0, i);
            if (value < 0 || value > aMost) return false;
        }
        return true;
    }

private:
    enum : quint32 {
        kByte = 1, kShort = 3, kLong = 4, kSignedByte = 6, kSignedShort = 8, kSignedLong = 9, kIfd = 13, kLong8 = 16,
        kSignedLong8 = 17, kIfd8 = 18
    };
    static bool Integer(quint32 aType) {
        return aType == kByte || aType == kShort || aType == kLong || aType == kSignedByte || aType == kSignedShort ||
               aType == kSignedLong || aType == kIfd || aType == kLong8 || aType == kSignedLong8 || aType == kIfd8;
    }
    // The bytes of a value: of (signed) bytes, text and undefined 1, of
    // (signed) shorts 2, of (signed) longs, floats and directories 4, of
    // rationals, doubles and 8-byte integers 8; 0 for an unknown type.
    static int SizeOf(quint32 aType) {
        static constexpr int kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 0, 0, 8, 8, 8};
        return aType < std::size(kSizes) ? kSizes[aType] : 0;
    }
    struct Field {
        quint32 Type = 0;
        int Size = 0;
        quint32 Values = 0;
        qsizetype At = 0;
    };
    Bytes fBytes;
    bool fLittle;
    QHash<quint32, Field> fFields;
};

// Why Qt's reader (libtiff beneath it), or the reader here of grey
// floating-point values, does not read a picture of the layout whole; empty
// when one does. libtiff reads values of 1 to 16 bits (8 in colour models
// other than grey, RGB and palette); Qt reads floating-point values only as
// RGB of 3 or 4 values a pixel, values of 16 bits in RGB only up to 4 a
// pixel, and separate planes of more than 8 bits a value as their first plane
// alone. Grey of one floating-point value a pixel (16 or 32 bits) is read here.
QString TiffLayoutRefusal(qint64 aPhotometric, qint64 aSamples, qint64 aBits, bool aFloat, bool aSeparate) {
    const bool separate = aSeparate && aSamples > 1;
    const auto bitsOf = [aBits](std::initializer_list<qint64> aRead) {
        return std::find(aRead.begin(), aRead.end(), aBits) != aRead.end();
    };
    QString model;
    qint64 colors = 1;
    bool read = false;
    switch (aPhotometric) {
    case 0:
    case 1:
        model = QStringLiteral("Graustufen");
        read = aFloat ? bitsOf({16, 32}) && aSamples == 1 : bitsOf({1, 2, 4, 8, 16});
        break;
    case 2:
        model = QStringLiteral("RGB"), colors = 3;
        read = aFloat ? bitsOf({16, 32}) && aSamples <= 4 : aBits == 8 || (aBits == 16 && aSamples <= 4);
        break;
    case 3: model = QStringLiteral("Palettenfarben"), read = bitsOf({1, 2, 4, 8}); break;
    case 5: model = QStringLiteral("CMYK"), colors = 4, read = aBits == 8; break;
    case 6: model = QStringLiteral("YCbCr"), colors = 3, read = aBits == 8 && !separate; break;
    case 8: model = QStringLiteral("CIELab"), colors = 3, read = aBits == 8; break;
    default: model = QStringLiteral("dem Farbmodell %1").arg(aPhotometric); break;
    }
    if (read && aSamples >= colors && !(aFloat && aPhotometric > 2) && !(separate && aBits > 8)) return QString();
    return QStringLiteral("ein TIFF aus %1 mit %2 je Pixel zu %3 Bit%4%5 wird nicht gelesen")
        .arg(model, aSamples == 1 ? QStringLiteral("1 Wert") : QStringLiteral("%1 Werten").arg(aSamples),
             QString::number(aBits), aFloat ? QStringLiteral(" (Gleitkomma)") : QString(),
             separate ? QStringLiteral(" in getrennten Ebenen") : QString());
}

enum TiffTag : quint32 {
    Width = 256, Length = 257, BitsPerSample = 258, Compression = 259, Photometric = 262, StripOffsets = 273,
    SamplesPerPixel = 277, RowsPerStrip = 278, StripByteCounts = 279, PlanarConfig = 284, TileWidth = 322,
    TileLength = 323, TileOffsets = 324, TileByteCounts = 325, ExtraSamples = 338, SampleFormat = 339
};

// Grey of floating-point values, which Qt's reader does not read: read here.
bool GreyFloats(const TiffDirectory &aDirectory) {
    return aDirectory.Value(Photometric, 0) <= 1 && aDirectory.Value(SampleFormat, 1) == 3;
}

bool GreyFloats(const QByteArray &aTiff) {
    TiffDirectory directory{Bytes(aTiff)};
    return directory.Read() && GreyFloats(directory);
}

// libtiff's reader of separate planes holds a strip (or tile) of up to this
// many planes at once: three colours and alpha.
constexpr qint64 kTiffPlanesHeld = 4;

// The first picture, as Qt's reader takes it through libtiff (grey floats as
// read here, at a byte a pixel): its pixels at
// up to 16 bytes each (samples of 16 or 32 bits), one strip or tile decoded
// (of each plane held, when they are stored separately) and one read whole.
// Every strip (or tile) must lie within the bytes, the compression be one
// libtiff decodes in bounded time, the layout one the reader reads whole, and
// a JPEG strip have no more scans than a JPEG file may.
TImageDemand TiffDemand(Bytes aBytes) {
    TiffDirectory d(aBytes);
    if (d.U16(2) == 43) return Refused("TIFF", QStringLiteral("das Bild ist ein BigTIFF, das nicht gelesen wird"));
    if (!d.Read() || !d.Has(Photometric)) return Refused("TIFF", Damaged());
    // the fields of size and layout, as whole numbers libtiff takes
    constexpr qint64 kShort = 0xFFFF, kLong = 0xFFFFFFFF;
    const std::pair<quint32, qint64> sizeFields[] = {
        {Width, kLong}, {Length, kLong}, {BitsPerSample, kShort}, {Compression, kShort}, {Photometric, kShort},
        {SamplesPerPixel, kShort}, {RowsPerStrip, kLong}, {PlanarConfig, kShort}, {TileWidth, kLong},
        {TileLength, kLong}, {ExtraSamples, kShort}, {SampleFormat, kShort}, {StripOffsets, kMost},
        {StripByteCounts, kMost}, {TileOffsets, kMost}, {TileByteCounts, kMost}};
    for (const auto &[tag, most] : sizeFields)
        if (!d.Whole(tag, most))
            return Refused("TIFF", Damaged() + QStringLiteral(" (das TIFF-Feld %1 hat keinen gültigen Wert)").arg(tag));
    const qint64 width = d.Value(Width, 0), height = d.Value(Length, 0);
    const qint64 samples = d.Value(SamplesPerPixel, 1);
    qint64 bits = 0;
    for (quint32 i = 0; i < std::max<quint32>(d.Count(BitsPerSample), 1); ++i)
        bits = std::max(bits, d.Value(BitsPerSample, 1, i));
    if (width == 0 || height == 0 || samples == 0 || bits == 0 || bits > 32) return Refused("TIFF", Damaged());
    const qint64 compression = d.Value(Compression, 1);
    // none, the fax codes, LZW, JPEG, Deflate (both codes), PackBits
    static constexpr qint64 kRead[] = {1, 2, 3, 4, 5, 7, 8, 32946, 32773};
    if (std::find(std::begin(kRead), std::end(kRead), compression) == std::end(kRead))
        return Refused("TIFF", QStringLiteral("die TIFF-Komprimierung %1 wird nicht gelesen").arg(compression));
    const bool separate = d.Value(PlanarConfig, 1) == 2;
    const QString layout =
        TiffLayoutRefusal(d.Value(Photometric, 0), samples, bits, d.Value(SampleFormat, 1) == 3, separate);
    const bool tiled = d.Has(TileWidth) || d.Has(TileLength) || d.Has(TileOffsets);
    const quint32 offsets = tiled ? TileOffsets : StripOffsets, counts = tiled ? TileByteCounts : StripByteCounts;
    if (!d.Has(offsets) || d.Count(offsets) != d.Count(counts)) return Refused("TIFF", Damaged());
    qint64 largestRaw = 0;
    // the blocks of the JPEG strips and their entropy-coded bytes; a strip
    // whose bytes another one has already is read once
    qint64 jpegBlocks = 0, jpegBytes = 0, jpegRead = 0;
    bool arithmetic = false;
    QHash<std::pair<qint64, qint64>, JpegStream> jpegStrips;
    for (quint32 i = 0; i < d.Count(offsets); ++i) {
        const qint64 offset = d.Value(offsets, 0, i), count = d.Value(counts, 0, i);
        if (!aBytes.Has(offset, count))
            return Refused("TIFF", Damaged() + QStringLiteral(" (ein TIFF-Streifen reicht über das Ende der Daten hinaus)"));
        largestRaw = std::max(largestRaw, count);
        if (compression == 7 && layout.isEmpty()) {
            auto it = jpegStrips.constFind({offset, count});
            if (it == jpegStrips.constEnd()) {
                // strips of more bytes together than the file has overlap (and would be read again and again)
                if ((jpegRead += count) > aBytes.Size())
                    return Refused("TIFF", Damaged() + QStringLiteral(" (JPEG-Streifen des TIFF überschneiden sich)"));
                it = jpegStrips.insert({offset, count}, ReadJpegStream(aBytes.Mid(offset, count)));
            }
            if (it->Scans > kJpegMostScans) return Refused("TIFF", TooManyScans(it->Scans, kJpegMostScans));
            // libjpeg refuses a damaged one before its data
            if (!it->Damaged) jpegBlocks = Plus(jpegBlocks, it->Blocks());
            jpegBytes = Plus(jpegBytes, it->EntropyBytes);
            arithmetic = arithmetic || it->Arithmetic;
        }
    }
    const qint64 pixelBits = (separate ? 1 : samples) * bits;
    qint64 piece = 0; // one strip or tile decoded
    if (tiled) {
        piece = Times(Times(d.Value(TileWidth, 0), d.Value(TileLength, 0)), (pixelBits + 7) / 8);
    } else {
        const qint64 rows = std::min(d.Value(RowsPerStrip, kLong), height);
        piece = Times(rows, (Times(width, pixelBits) + 7) / 8);
    }
    if (separate && samples > 1) piece = Times(piece, kTiffPlanesHeld);
    // a JPEG strip keeps its coefficients (2 bytes a sample) besides
    if (compression == 7) piece = Times(piece, 3);
    // grey floats are read here into a byte a pixel
    const qint64 pixelBytes = GreyFloats(d) ? 1 : bits <= 8 ? 4 : bits <= 16 ? 8 : 16;
    TImageDemand demand = Demand("TIFF", width, height, pixelBytes, Plus(piece, largestRaw));
    demand.Refusal = layout;
    // The JPEG strips together need the data of their blocks. Strips may share
    // their bytes, each decoded again, so no more bytes count than the file has.
    if (compression == 7 && layout.isEmpty())
        demand.Refusal = JpegDataRefusal(QStringLiteral("die JPEG-Daten der TIFF-Streifen"),
                                         std::min<qint64>(jpegBytes, aBytes.Size()), jpegBlocks, arithmetic, demand.Size);
    return demand;
}

// A TIFF's bytes as libtiff reads them, from memory.
struct TiffSource {
    const QByteArray &Data;
    qint64 At = 0;

    static tmsize_t Read(thandle_t aSource, void *aBuffer, tmsize_t aCount) {
        auto *source = static_cast<TiffSource *>(aSource);
        const qint64 count = std::clamp<qint64>(source->Data.size() - source->At, 0, aCount);
        if (count > 0) std::memcpy(aBuffer, source->Data.constData() + source->At, size_t(count));
        source->At += count;
        return tmsize_t(count);
    }
    static tmsize_t Write(thandle_t, void *, tmsize_t) { return 0; }
    static toff_t Seek(thandle_t aSource, toff_t aOffset, int aWhence) {
        auto *source = static_cast<TiffSource *>(aSource);
        const qint64 base = aWhence == SEEK_CUR ? source->At : aWhence == SEEK_END ? source->Data.size() : 0;
        const qint64 at = Plus(base, qint64(aOffset));
        if (at < 0) return toff_t(-1);
        source->At = at;
        return toff_t(at);
    }
    static int Close(thandle_t) { return 0; }
    static toff_t Size(thandle_t aSource) { return toff_t(static_cast<TiffSource *>(aSource)->Data.size()); }
    static int Map(thandle_t, void **, toff_t *) { return 0; }
    static void Unmap(thandle_t, void *, toff_t) {}
    // libtiff's errors and warnings: the decode's result says what went wrong
    static int Quiet(TIFF *, void *, const char *, const char *, va_list) { return 1; }
};

// The turn an orientation field asks for (1 to 8), as Qt's reader gives it.
QImageIOHandler::Transformations TiffTurn(int aOrientation) {
    using T = QImageIOHandler;
    static const QImageIOHandler::Transformations kTurns[] = {
        T::TransformationNone,          T::TransformationMirror,          T::TransformationRotate180,
        T::TransformationFlip,          T::TransformationFlipAndRotate90, T::TransformationRotate90,
        T::TransformationMirrorAndRotate90, T::TransformationRotate270};
    return aOrientation >= 1 && aOrientation <= 8 ? kTurns[aOrientation - 1] : T::TransformationNone;
}

// The first picture of a TIFF of grey floating-point values (16 or 32 bits,
// one a pixel, as TiffLayoutRefusal lets through), from 0 (black, white for
// the model "white is zero") to 1, at a byte a pixel; null when libtiff
// cannot decode it whole. Its strips or tiles are decoded one at a time,
// none of more than aMostBytes.
QImage DecodeGreyFloatTiff(const QByteArray &aBytes, qint64 aMostBytes, QImageIOHandler::Transformations &aTurn) {
    TiffSource source{aBytes};
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(aMostBytes));
    TIFFOpenOptionsSetErrorHandlerExtR(options, &TiffSource::Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, &TiffSource::Quiet, nullptr);
    TIFF *tiff = TIFFClientOpenExt("TIFF", "rm", &source, &TiffSource::Read, &TiffSource::Write, &TiffSource::Seek,
                                   &TiffSource::Close, &TiffSource::Size, &TiffSource::Map, &TiffSource::Unmap,
                                   options);
    TIFFOpenOptionsFree(options);
    if (!tiff) return QImage();
    const auto close = qScopeGuard([tiff] { TIFFClose(tiff); });
    uint32_t width = 0, height = 0, pieceWidth = 0, pieceHeight = 0;
    uint16_t bits = 0, photometric = 0, orientation = 1;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    const bool tiled = TIFFIsTiled(tiff);
    if (tiled) {
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &pieceWidth);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &pieceHeight);
    } else {
        pieceWidth = width;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &pieceHeight);
        pieceHeight = std::min(pieceHeight, height);
    }
    if ((bits != 16 && bits != 32) || width == 0 || height == 0 || pieceWidth == 0 || pieceHeight == 0)
        return QImage();
    QImage image(int(width), int(height), QImage::Format_Grayscale8);
    if (image.isNull()) return image;
    const qsizetype valueBytes = bits / 8;
    std::vector<uchar> piece(size_t(tiled ? TIFFTileSize(tiff) : TIFFStripSize(tiff)));
    const auto byteOf = [bits, whiteIsZero = photometric == 0](const uchar *aValue) {
        float value = 0;
        if (bits == 32) {
            std::memcpy(&value, aValue, 4);
        } else {
            qfloat16 half;
            std::memcpy(&half, aValue, 2);
            value = half;
        }
        if (whiteIsZero) value = 1 - value;
        return uchar(std::isnan(value) ? 0 : std::nearbyint(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    for (uint32_t top = 0; top < height; top += pieceHeight) {
        const uint32_t rows = std::min(pieceHeight, height - top);
        for (uint32_t left = 0; left < width; left += pieceWidth) {
            const uint32_t columns = std::min(pieceWidth, width - left);
            // a tile is whole at the picture's edges too; a strip has the rows left
            const qint64 wanted = qint64(tiled ? pieceHeight : rows) * pieceWidth * valueBytes;
            const tmsize_t read =
                tiled ? TIFFReadEncodedTile(tiff, TIFFComputeTile(tiff, left, top, 0, 0), piece.data(), tmsize_t(piece.size()))
                      : TIFFReadEncodedStrip(tiff, TIFFComputeStrip(tiff, top, 0), piece.data(), tmsize_t(piece.size()));
            if (read < wanted) return QImage();
            for (uint32_t row = 0; row < rows; ++row) {
                const uchar *values = piece.data() + qsizetype(row) * pieceWidth * valueBytes;
                uchar *line = image.scanLine(int(top + row)) + left;
                for (uint32_t column = 0; column < columns; ++column) line[column] = byteOf(values + column * valueBytes);
            }
        }
    }
    aTurn = TiffTurn(orientation);
    return image;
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

// The picture in a format it is drawn, scaled and saved in as it is (RGB32,
// premultiplied ARGB32), or in one of fewer bytes a pixel than that. Qt's
// readers give pictures of 16 bits a value, of floating-point values and of
// alpha not premultiplied in formats that every draw, reduction and save would
// copy whole into one of those, while the picture is held besides (a float
// TIFF of 6000 x 6000 pixels: 576 MB again). They are brought down once, in
// place: to RGB32 or premultiplied ARGB32, grey of 16 bits to 8 bits.
QImage KeptAsDrawn(QImage aImage) {
    const QImage::Format format = aImage.format();
    if (format == QImage::Format_Grayscale16)
        aImage.convertTo(QImage::Format_Grayscale8);
    else if (aImage.depth() >= 32 && format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        aImage.convertTo(aImage.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return aImage;
}

// The picture turned as Qt's reader turns one for its transformation.
QImage Turned(QImage aImage, QImageIOHandler::Transformations aTurn) {
    if (aTurn == QImageIOHandler::TransformationNone) return aImage;
    if (aTurn == QImageIOHandler::TransformationRotate270) return aImage.transformed(QTransform().rotate(270));
    aImage = std::move(aImage).mirrored(aTurn.testFlag(QImageIOHandler::TransformationMirror),
                                        aTurn.testFlag(QImageIOHandler::TransformationFlip));
    if (aTurn.testFlag(QImageIOHandler::TransformationRotate90)) aImage = aImage.transformed(QTransform().rotate(90));
    return aImage;
}

} // namespace

QString ImageFormatsRead() { return QStringLiteral("BMP, JPEG, PNG, GIF, ICO oder TIFF"); }

QByteArray ImageFormatOf(const QByteArray &aHead) {
    const Bytes head(aHead);
    if (head.StartsWith(kPngSignature, 8)) return "PNG";
    if (head.StartsWith("\xFF\xD8", 2)) return "JPEG";
    if (head.StartsWith("BM", 2)) return "BMP";
    if (head.StartsWith("GIF87a", 6) || head.StartsWith("GIF89a", 6)) return "GIF";
    if (IsTiff(head)) return "TIFF";
    if (LooksLikeIcon(head)) return "ICO";
    return QByteArray();
}

namespace {
TImageDemand DemandOf(const QByteArray &aBytes, BmpLayout &aBmp) {
    const QByteArray format = ImageFormatOf(aBytes);
    const Bytes bytes(aBytes);
    if (format == "PNG") return PngDemand(bytes);
    if (format == "JPEG") return JpegDemand(bytes);
    if (format == "BMP") return BmpDemand(bytes, aBmp);
    if (format == "GIF") return GifDemand(bytes);
    if (format == "ICO") return IcoDemand(bytes);
    if (format == "TIFF") return TiffDemand(bytes);
    TImageDemand demand;
    demand.Refusal = QStringLiteral("kein Bild im Format ") + ImageFormatsRead();
    return demand;
}
} // namespace

TImageDemand ImageDecodeDemand(const QByteArray &aBytes) {
    BmpLayout bmp;
    return DemandOf(aBytes, bmp);
}

TDecodedImage DecodeImage(const QByteArray &aBytes, const TImageDecodeLimit &aLimit, QSize aScaledSize,
                          bool aAutoTransform) {
    TDecodedImage result;
    BmpLayout bmp;
    const TImageDemand demand = DemandOf(aBytes, bmp);
    result.Format = demand.Format;
    TImageDecodeBudget *budget = aLimit.Budget;
    if (demand.Pixels > aLimit.Pixels) {
        result.Error = QStringLiteral("das Bild ist mit %1 × %2 Pixeln zu groß")
                           .arg(demand.Size.width())
                           .arg(demand.Size.height());
    } else if (demand.Bytes > aLimit.Bytes) {
        result.Error = QStringLiteral("das Bild bräuchte zum Lesen %1 MB Arbeitsspeicher, erlaubt sind %2 MB")
                           .arg(MiB(demand.Bytes))
                           .arg(aLimit.Bytes / kMiB);
    } else if (!demand.Refusal.isEmpty()) {
        result.Error = demand.Refusal;
    } else if (budget && demand.Bytes > budget->Left()) {
        result.Error = QStringLiteral("das Bild bräuchte zum Lesen %1 MB Arbeitsspeicher; von den %2 MB für alle "
                                      "zusammen geladenen Bilder sind nur noch %3 MB frei")
                           .arg(MiB(demand.Bytes))
                           .arg(budget->Total() / kMiB)
                           .arg(budget->Left() / kMiB);
    } else {
        if (budget) budget->Spend(demand.Bytes);
        // scaled and turned here once the picture is kept as drawn; libjpeg
        // decodes a JPEG smaller itself (other readers would scale a copy of
        // the whole picture as they decoded it)
        bool scaled = !aScaledSize.isValid();
        QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone;
        if (demand.Format == "BMP" && bmp.RunLength()) {
            result.Image = KeptAsDrawn(DecodeBmpRunLength(Bytes(aBytes), bmp));
        } else if (demand.Format == "TIFF" && GreyFloats(aBytes)) {
            QImageIOHandler::Transformations turned;
            result.Image = DecodeGreyFloatTiff(aBytes, aLimit.Bytes, turned);
            if (aAutoTransform) turn = turned;
        } else {
            QBuffer buffer;
            buffer.setData(aBytes);
            buffer.open(QIODevice::ReadOnly);
            const AllocationLimitScope limit(aLimit.Bytes);
            QImageReader reader(&buffer, demand.Format.toLower());
            reader.setAutoDetectImageFormat(false);
            reader.setAutoTransform(false);
            if (!scaled && demand.Format == "JPEG") {
                reader.setScaledSize(aScaledSize);
                scaled = true;
            }
            result.Image = KeptAsDrawn(reader.read());
            if (aAutoTransform) turn = reader.transformation();
        }
        if (!result.Image.isNull()) {
            if (!scaled)
                result.Image = result.Image.scaled(aScaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            result.Image = Turned(std::move(result.Image), turn);
        }
        if (result.Image.isNull()) result.Error = Damaged();
    }
    return result;
}
