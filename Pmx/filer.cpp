/*
 * Converts values between memory and a tagged binary stream: each value starts with a one-byte
 * TValueType, followed by a payload whose size depends on the tag. TWriter picks the narrowest
 * integer form and a text form by content, gathers the bytes in a buffer and passes them to the
 * device when its limit is reached. TReader refills its own buffer from the device, looks at the
 * tag and decodes, with a short path for values lying wholly in the buffer and a slower one for
 * the rest. Both sides work out their logical position from the device position and their buffer
 * state, so moving the device behind their back breaks them. Short texts go through a cache in
 * each reader and then a pool shared by all readers.
 */
#include "Pmx/filer.h"

#include "foundation/cp1252.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

// Numbers are copied to and from the buffers with memcpy in host byte order; on a big-endian
// machine every multi-byte value would need swapping.
static_assert(std::endian::native == std::endian::little, "the encoding is written little-endian");

namespace {
// The writer needs room for the largest value put straight into its buffer
// (a short text: 257 bytes).
constexpr int kMinWriterBuffer = 512;
// What a writer's buffer holds first.
constexpr qsizetype kFirstWriterBuffer = 4096;
// A floor for nearly empty streams: Fill can never supply more bytes at once than the buffer
// holds.
constexpr int kMinReaderBuffer = 64;

// A reader's buffer no larger than what is left of a stream of known size.
size_t ReaderBufferSize(const QIODevice &aStream, int aBufferSize) {
    // With 4096 requested and 200 bytes left this gives 200; with 10 left the floor gives 64. A
    // sequential device has no known size, so it gets the requested size.
    qint64 size = aBufferSize;
    if (!aStream.isSequential()) size = std::min(size, aStream.size() - aStream.pos());
    return static_cast<size_t>(std::max<qint64>(size, kMinReaderBuffer));
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Program-wide pool of short decoded texts. Entries are never freed, so texts
// made with QString::fromRawData on them can be handed out and copied without
// allocation or reference counting. The pool is bounded; past the bound texts
// are decoded normally.
class ShortTextPool {
public:
    static ShortTextPool &Instance() {
        // A function-local static is constructed on first use, and the language makes that
        // construction happen once even when threads race for it.
        static ShortTextPool pool;
        return pool;
    }
    // A text sharing pool storage, or a normally decoded text when the pool is full.
    QString Get(const char *p, qsizetype length, bool utf8) {
        QByteArray key(p, length);
        // The encoding belongs to the key because the same bytes can mean different texts: C3 A9
        // is one character in UTF-8 and two in code page 1252.
        key.append(utf8 ? '\1' : '\0');
        // Held from lookup through insertion, so two threads asking for the same new text cannot
        // both add it.
        QMutexLocker lock(&fMutex);
        const auto it = fEntries.constFind(key);
        if (it != fEntries.constEnd()) return QString::fromRawData(it->data, it->size);
        const QString decoded = utf8 ? QString::fromUtf8(p, length) : Cp1252ToString(p, length);
        // A text that does not fit is returned as an ordinary QString and not remembered, so the
        // next request decodes it again. A shorter one may still fit afterwards.
        if (fUsed + decoded.size() > kCapacity) return decoded;
        // Exactly the text's characters are stored, without a terminating null, so users of a
        // pooled text must go by its size.
        auto storage = std::make_unique<QChar[]>(static_cast<size_t>(decoded.size()));
        std::copy(decoded.cbegin(), decoded.cend(), storage.get());
        const Entry entry{storage.get(), decoded.size()};
        fStorage.push_back(std::move(storage));
        fUsed += decoded.size();
        fEntries.insert(key, entry);
        return QString::fromRawData(entry.data, entry.size);
    }

private:
    // Bounds the decoded characters only; the keys and the table's own overhead come on top.
    static constexpr qsizetype kCapacity = 1 << 20; // characters
    struct Entry {
        const QChar *data;
        qsizetype size;
    };
    QMutex fMutex;
    QHash<QByteArray, Entry> fEntries;
    // Growing this vector moves the owning pointers but not the arrays, so the addresses kept in
    // fEntries and in texts already handed out stay valid.
    std::vector<std::unique_ptr<QChar[]>> fStorage;
    qsizetype fUsed = 0;
};

const QString kReadErrorText = QStringLiteral("Stream-Lesefehler");
const QString kPropValueErrorText = QStringLiteral("Ungültiger Eigenschaftswert");
} // namespace

// ---------------------------------------------------------------- extended

TExtended80 DoubleToExtended(double value) {
    // Widening is exact for every finite double: the 52 fraction bits move up by 11 and the
    // leading 1, implied in a double, becomes bit 63. For 1.0 the exponent field 1023 becomes
    // 16383 and the significand is 1 << 63. Zero keeps exponent and significand 0, and its sign
    // survives in the top bit.
    TExtended80 out{};
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    const int exp11 = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    std::uint64_t significand = 0;
    int exponent = 0; // biased 16383
    if (exp11 == 0x7FF) {
        exponent = 0x7FFF;
        significand = (std::uint64_t(1) << 63) | (mantissa << 11);
        // Setting the top fraction bit makes a signalling NaN quiet; the other payload bits are
        // kept.
        if (mantissa != 0) significand |= std::uint64_t(1) << 62; // quiet NaN
    } else if (exp11 == 0) {
        if (mantissa != 0) { // subnormal double: normalise
            // Subnormals have no implied 1, so the fraction is shifted until bit 52 is set. The
            // smallest double, with fraction 1, takes 52 shifts, which gives e = -1074 and a
            // stored exponent of 15309.
            int e = -1022;
            while (!(mantissa & (std::uint64_t(1) << 52))) {
                mantissa <<= 1;
                --e;
            }
            exponent = e + 16383;
            significand = mantissa << 11;
        }
    } else {
        exponent = exp11 - 1023 + 16383;
        significand = (std::uint64_t(1) << 63) | (mantissa << 11);
    }
    // Bytes 0 to 7 hold the significand, bytes 8 and 9 the sign and the 15-bit exponent, low byte
    // first.
    std::memcpy(out.data(), &significand, 8);
    const unsigned top = (negative ? 0x8000u : 0u) | static_cast<unsigned>(exponent);
    out[8] = static_cast<std::uint8_t>(top & 0xFF);
    out[9] = static_cast<std::uint8_t>(top >> 8);
    return out;
}

// Narrowing rounds to nearest, ties to even. Ordinary values take a pure bit path; values at the
// edges of the double range, or without a leading 1 in bit 63, go through the general path below.
double ExtendedToDouble(const TExtended80 &value) {
    std::uint64_t significand = 0;
    std::memcpy(&significand, value.data(), 8);
    const unsigned top = value[8] | (unsigned(value[9]) << 8);
    const bool negative = top & 0x8000;
    const int biased = static_cast<int>(top & 0x7FFF);
    const double sign = negative ? -1.0 : 1.0;
    if (biased == 0x7FFF) {
        // The shift drops the explicit integer bit, so infinity is recognised whether or not that
        // bit is set. Any other fraction is a NaN, of which only the sign is kept.
        if ((significand << 1) == 0) return sign * std::numeric_limits<double>::infinity();
        return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
    }
    if (significand == 0) return negative ? -0.0 : 0.0;
    // These bounds put exp11 between 2 and 2045, so a carry from rounding reaches 2046 at most and
    // can never turn into the infinity pattern 2047.
    if ((significand >> 63) && biased > 16383 - 1022 && biased < 16383 + 1023) {
        // Normal in both formats: round the significand to 53 bits by its low 11 bits.
        std::uint64_t mantissa = (significand >> 11) & ((std::uint64_t(1) << 52) - 1);
        std::uint64_t exp11 = static_cast<std::uint64_t>(biased - 16383 + 1023);
        const std::uint64_t rest = significand & 0x7FF;
        // 0x400 is exactly half of the last kept bit. On such a tie an odd mantissa goes up and an
        // even one stays.
        if (rest > 0x400 || (rest == 0x400 && (mantissa & 1))) {
            // A mantissa of all ones carries into bit 52: the fraction becomes 0 and the exponent
            // goes up by one, as when 1.11...1 rounds to 10.0.
            if (++mantissa >> 52) {
                mantissa = 0;
                ++exp11;
            }
        }
        return std::bit_cast<double>((std::uint64_t(negative) << 63) | (exp11 << 52) | mantissa);
    }
    // A stored exponent of 0 has the same scale as 1, the usual rule for denormals.
    int e = (biased == 0 ? 1 : biased) - 16383; // value = significand * 2^(e - 63)
    while (!(significand >> 63)) { // unnormal or denormal: normalise
        significand <<= 1;
        --e;
    }
    // Keep 53 bits (fewer in the subnormal range of double), round to nearest even.
    const int ulpExponent = std::max(e, -1022) - 52;
    // The last kept bit weighs 2^(e - 52) but never less than 2^-1074, the smallest double. For e
    // = -1022 the shift is 11; for e = -1074 it is 63 and a single bit remains.
    const int shift = ulpExponent - (e - 63); // >= 11
    std::uint64_t kept = 0;
    if (shift < 64) {
        kept = significand >> shift;
        const std::uint64_t rest = significand & ((std::uint64_t(1) << shift) - 1);
        const std::uint64_t half = std::uint64_t(1) << (shift - 1);
        if (rest > half || (rest == half && (kept & 1))) ++kept;
    } else if (shift == 64) {
        // The value is at least half the smallest double but below it. Beyond a shift of 64 it is
        // less than half, so kept stays 0. The case stands apart because shifting a 64-bit number
        // by 64 is undefined.
        const std::uint64_t half = std::uint64_t(1) << 63;
        if (significand > half) kept = 1; // a tie rounds to the even 0
    }
    // kept is at most 2^53 and so converts exactly; ldexp yields infinity when the result exceeds
    // the double range.
    return sign * std::ldexp(static_cast<double>(kept), ulpExponent);
}

// ---------------------------------------------------------------- writer

void TFilerBuffer::Grow(size_t aSize, size_t aKeep) {
    // The buffer never shrinks. The first aKeep bytes survive growth and the rest is left
    // uninitialised, so pointers into the old storage are invalid afterwards.
    if (aSize <= fSize) return;
    auto grown = std::make_unique_for_overwrite<char[]>(aSize);
    std::memcpy(grown.get(), fData.get(), std::min(aKeep, fSize));
    fData = std::move(grown);
    fSize = aSize;
}

// fLimit is the most that may be gathered before a flush; the buffer itself starts at 4096 bytes
// or less and grows towards the limit only when needed, which keeps small writers cheap.
TWriter::TWriter(QIODevice &stream, int bufferSize)
    : fStream(stream), fLimit(std::max(bufferSize, kMinWriterBuffer)),
      fBuffer(static_cast<size_t>(std::min(fLimit, kFirstWriterBuffer))) {}

TWriter::~TWriter() {
    // An exception leaving a destructor would end the program, so a write error in this last flush
    // is dropped.
    try {
        FlushBuffer();
    } catch (...) {
    }
}

void TWriter::FlushBuffer() {
    if (fUsed == 0) return;
    const qint64 written = fStream.write(fBuffer.data(), fUsed);
    if (written != fUsed) {
        // The buffer is emptied before throwing; otherwise the destructor's flush would send the
        // same bytes a second time.
        fUsed = 0;
        throw EWriteError(QStringLiteral("Stream-Schreibfehler"));
    }
    fUsed = 0;
}

// Callers must not ask for more than fLimit, since growth stops there. With 4000 of 4096 bytes
// used and n = 200, the buffer grows to 8192 if the limit allows it; a flush comes first only when
// the limit itself would be passed.
void TWriter::MakeRoom(qsizetype n) {
    if (fUsed + n > fLimit) FlushBuffer();
    const auto size = static_cast<qsizetype>(fBuffer.size());
    if (fUsed + n > size)
        fBuffer.Grow(static_cast<size_t>(std::min(fLimit, std::max(2 * size, fUsed + n))), static_cast<size_t>(fUsed));
}

void TWriter::Put(const void *data, qsizetype count) {
    if (count <= 0) return;
    if (fUsed + count > fLimit) {
        FlushBuffer();
        // A block that would fill the whole buffer goes straight to the device. The flush above
        // has to come first to keep the bytes in order.
        if (count >= fLimit) {
            if (fStream.write(static_cast<const char *>(data), count) != count)
                throw EWriteError(QStringLiteral("Stream-Schreibfehler"));
            return;
        }
    }
    std::memcpy(Reserve(count), data, static_cast<size_t>(count));
    fUsed += count;
}

template <class T> void TWriter::PutLE(T value) { Put(&value, sizeof value); }

// Room for the longest form, tag plus four bytes, is reserved once, and fUsed then advances by
// what was really written: 100 takes 2 bytes, 300 takes 3 and 70000 takes 5.
void TWriter::WriteInteger(qint32 value) {
    char *p = Reserve(5);
    if (value >= -128 && value <= 127) {
        p[0] = char(TValueType::vaInt8);
        p[1] = static_cast<char>(static_cast<qint8>(value));
        fUsed += 2;
    } else if (value >= -32768 && value <= 32767) {
        p[0] = char(TValueType::vaInt16);
        const auto v = static_cast<qint16>(value);
        std::memcpy(p + 1, &v, 2);
        fUsed += 3;
    } else {
        p[0] = char(TValueType::vaInt32);
        std::memcpy(p + 1, &value, 4);
        fUsed += 5;
    }
}

// Values within 32 bits use the shorter forms, so a reader of 64-bit numbers has to accept every
// integer tag, as ReadInt64 does.
void TWriter::WriteInteger(qint64 value) {
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()) {
        WriteInteger(static_cast<qint32>(value));
        return;
    }
    WriteValue(TValueType::vaInt64);
    PutLE(value);
}

void TWriter::WriteString(const QString &value) {
    // Short 7-bit text: the common case, written straight into the buffer.
    const qsizetype count = value.size();
    if (count > 0 && count <= 255) {
        const char16_t *units = reinterpret_cast<const char16_t *>(value.constData());
        char *p = Reserve(count + 2);
        qsizetype i = 0;
        for (; i < count; ++i) {
            // Nothing is committed yet because fUsed has not moved; the bytes already copied are
            // simply overwritten by the slow path.
            if (units[i] >= 0x80) break;
            p[i + 2] = static_cast<char>(units[i]);
        }
        if (i == count) {
            p[0] = char(TValueType::vaString);
            p[1] = static_cast<char>(count);
            fUsed += count + 2;
            return;
        }
    }
    WriteStringSlow(value);
}

// Measures the UTF-8 length first, then picks the form: 7-bit text as vaString or vaLString, other
// text as UTF-8 if that is shorter than two bytes per unit, and the rest as UTF-16. "aé" needs 3
// bytes against 4 and becomes UTF-8; "é" alone needs 2 against 2 and stays UTF-16. An empty text
// also ends as vaWString, with count 0.
void TWriter::WriteStringSlow(const QString &value) {
    const char16_t *units = reinterpret_cast<const char16_t *>(value.constData());
    const qsizetype count = value.size();
    qsizetype utf8Length = 0;
    bool ascii = true;
    bool loneSurrogate = false;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t c = units[i];
        if (c < 0x80) {
            ++utf8Length;
            continue;
        }
        ascii = false;
        if (c < 0x800) {
            utf8Length += 2;
        } else if (IsHighSurrogate(c) && i + 1 < count && IsLowSurrogate(units[i + 1])) {
            utf8Length += 4;
            ++i;
        } else {
            if (IsHighSurrogate(c) || IsLowSurrogate(c)) loneSurrogate = true;
            utf8Length += 3;
        }
    }
    // Text with a lone surrogate cannot pass through UTF-8 unchanged: keep it UTF-16.
    if (utf8Length < 2 * count && !loneSurrogate) {
        if (ascii) {
            if (count > 255) {
                WriteValue(TValueType::vaLString);
                PutLE(static_cast<qint32>(count));
            } else {
                char head[2] = {char(TValueType::vaString), static_cast<char>(count)};
                Put(head, 2);
            }
            // Reserve can provide at most fLimit bytes, so longer text is converted in a temporary
            // array and handed to Put.
            if (count <= fLimit) {
                char *out = Reserve(count);
                for (qsizetype i = 0; i < count; ++i) out[i] = static_cast<char>(units[i]);
                fUsed += count;
            } else {
                const QByteArray bytes = value.toLatin1();
                Put(bytes.constData(), bytes.size());
            }
            return;
        }
        WriteValue(TValueType::vaUTF8String);
        PutLE(static_cast<qint32>(utf8Length));
        if (utf8Length > fLimit) {
            const QByteArray bytes = value.toUtf8();
            Put(bytes.constData(), bytes.size());
            return;
        }
        auto *out = reinterpret_cast<unsigned char *>(Reserve(utf8Length));
        for (qsizetype i = 0; i < count; ++i) {
            char32_t c = units[i];
            if (c < 0x80) {
                *out++ = static_cast<unsigned char>(c);
            } else if (c < 0x800) {
                *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
                *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            } else if (IsHighSurrogate(units[i]) && i + 1 < count && IsLowSurrogate(units[i + 1])) {
                // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 +
                // (0x3D << 10) + 0x200 = 0x1F600. Length counting above must treat pairs the same
                // way, or the stored length would be wrong.
                c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
                *out++ = static_cast<unsigned char>(0xF0 | (c >> 18));
                *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
                *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
                *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            } else {
                *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
                *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
                *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            }
        }
        fUsed += utf8Length;
        return;
    }
    WriteValue(TValueType::vaWString);
    PutLE(static_cast<qint32>(count));
    for (qsizetype i = 0; i < count; ++i) PutLE(static_cast<std::uint16_t>(units[i]));
}

void TWriter::WriteFloat(double value) {
    char *p = Reserve(11);
    p[0] = char(TValueType::vaExtended);
    const TExtended80 ext = DoubleToExtended(value);
    std::memcpy(p + 1, ext.data(), 10);
    fUsed += 11;
}

void TWriter::WriteDate(double value) {
    WriteValue(TValueType::vaDate);
    PutLE(value);
}

void TWriter::Write(const void *data, qsizetype count) { Put(data, count); }

// The logical position counts the bytes still waiting in the buffer.
qint64 TWriter::Position() const { return fStream.pos() + fUsed; }

// Records the range from aBegin to the current position along with aStable, if a list was
// attached. Ranges must be reported in ascending order without overlap, as the assertion demands.
void TWriter::MarkDerivedLayout(qint64 aBegin, QByteArray aStable) {
    if (!fDerivedLayout) return;
    const qint64 end = Position();
    Q_ASSERT(aBegin <= end && (fDerivedLayout->empty() || fDerivedLayout->back().End <= aBegin));
    fDerivedLayout->push_back({aBegin, end, std::move(aStable)});
}

void TWriter::SetPosition(qint64 position) {
    const qint64 start = fStream.pos();
    // With the device at 100 and 50 bytes buffered, position 120 leaves fUsed at 20. Any position
    // outside the buffered range is reached by flushing first, so the buffered bytes land where
    // they belong.
    if (position >= start && position <= start + fUsed) {
        // Inside the buffer: everything after the new position is discarded.
        fUsed = static_cast<qsizetype>(position - start);
        return;
    }
    FlushBuffer();
    fStream.seek(position);
}

// ---------------------------------------------------------------- reader

TReader::TReader(QIODevice &stream, int bufferSize) : fStream(stream), fBuffer(ReaderBufferSize(stream, bufferSize)) {}

TReader::~TReader() {
    // The device is usually ahead of what was consumed; seeking back lets the next user of the
    // stream continue right after the last value read.
    if (fEnd > fPos && !fStream.isSequential()) fStream.seek(Position());
}

void TReader::ReadError() { throw EReadError(kReadErrorText); }

void TReader::PropValueError() { throw EReadError(kPropValueErrorText); }

qint64 TReader::BytesLeft() const {
    // For a sequential device only the bytes available at the moment count.
    const qint64 inStream = fStream.isSequential() ? fStream.bytesAvailable() : fStream.size() - fStream.pos();
    return (fEnd - fPos) + std::max<qint64>(inStream, 0);
}

// Makes at least need bytes contiguous in the buffer, moving the unread ones to the front. need
// must not exceed the buffer size. False means the device ended or failed; what did arrive stays
// readable. Pointers into the buffer are invalid after a refill.
bool TReader::Fill(qsizetype need) {
    if (fEnd - fPos >= need) return true;
    const qsizetype unread = fEnd - fPos;
    if (unread > 0 && fPos > 0) std::memmove(fBuffer.data(), fBuffer.data() + fPos, static_cast<size_t>(unread));
    fPos = 0;
    fEnd = unread;
    while (fEnd < need) {
        const qint64 got = fStream.read(fBuffer.data() + fEnd, static_cast<qint64>(fBuffer.size()) - fEnd);
        if (got <= 0) return false;
        fEnd += got;
    }
    return true;
}

void TReader::Get(void *data, qsizetype count) {
    if (count <= 0) return;
    if (fEnd - fPos >= count) {
        std::memcpy(data, fBuffer.data() + fPos, static_cast<size_t>(count));
        fPos += count;
        return;
    }
    auto *out = static_cast<char *>(data);
    const qsizetype have = fEnd - fPos;
    std::memcpy(out, fBuffer.data() + fPos, static_cast<size_t>(have));
    out += have;
    count -= have;
    fPos = fEnd = 0;
    // The buffer is empty here, so a large remainder is read directly into the target; a smaller
    // one goes through Fill, which may also read ahead for later values.
    if (count >= static_cast<qsizetype>(fBuffer.size())) {
        while (count > 0) {
            const qint64 got = fStream.read(out, count);
            if (got <= 0) ReadError();
            out += got;
            count -= got;
        }
        return;
    }
    if (!Fill(count)) ReadError();
    std::memcpy(out, fBuffer.data(), static_cast<size_t>(count));
    fPos = count;
}

std::uint8_t TReader::GetByte() {
    if (fPos == fEnd && !Fill(1)) ReadError();
    return static_cast<std::uint8_t>(fBuffer[static_cast<size_t>(fPos++)]);
}

template <class T> T TReader::GetLE() {
    T value;
    Get(&value, sizeof value);
    return value;
}

// Checks a length taken from the stream before anything is allocated or skipped for it, so a
// damaged count raises a read error instead of requesting a huge block.
qsizetype TReader::CheckedLength(qint64 length, int unitSize) {
    if (length < 0 || length * unitSize > BytesLeft()) ReadError();
    return static_cast<qsizetype>(length);
}

TValueType TReader::ReadValue() { return static_cast<TValueType>(GetByte()); }

// Looks at the next tag without consuming it.
TValueType TReader::NextValue() {
    if (fPos == fEnd && !Fill(1)) ReadError();
    return static_cast<TValueType>(static_cast<std::uint8_t>(fBuffer[static_cast<size_t>(fPos)]));
}

qint64 TReader::ReadIntegerOfKind(TValueType kind) {
    switch (kind) {
    case TValueType::vaInt8: return static_cast<qint8>(GetByte());
    case TValueType::vaInt16: return GetLE<qint16>();
    case TValueType::vaInt32: return GetLE<qint32>();
    case TValueType::vaInt64: return GetLE<qint64>();
    // Steps back onto the tag, which is still in the buffer as nothing was read since, and skips
    // the whole value before throwing. A caller that catches the error then continues at the next
    // value.
    default: --fPos; SkipValue(); PropValueError();
    }
}

qint32 TReader::ReadIntegerSlow() {
    const TValueType kind = ReadValue();
    // A 64-bit value is refused even when its number would fit in 32 bits; ReadInt64 is the call
    // that accepts it.
    if (kind == TValueType::vaInt64) {
        --fPos;
        SkipValue();
        PropValueError();
    }
    return static_cast<qint32>(ReadIntegerOfKind(kind));
}

qint64 TReader::ReadInt64() { return ReadIntegerOfKind(ReadValue()); }

QString TReader::ReadString() {
    // Short path: taken only if tag, length byte and all characters are already buffered.
    // Otherwise nothing has been consumed and the general path starts again at the tag.
    if (fEnd - fPos >= 2 && static_cast<TValueType>(fBuffer[static_cast<size_t>(fPos)]) == TValueType::vaString) {
        const qsizetype length = static_cast<std::uint8_t>(fBuffer[static_cast<size_t>(fPos + 1)]);
        if (fEnd - fPos - 2 >= length) {
            fPos += 2 + length;
            return DecodeShortString(fBuffer.data() + fPos - length, length, false);
        }
    }
    const TValueType kind = ReadValue();
    qsizetype length = 0;
    switch (kind) {
    case TValueType::vaString: length = GetByte(); break;
    case TValueType::vaLString:
    case TValueType::vaUTF8String: length = CheckedLength(GetLE<qint32>(), 1); break;
    case TValueType::vaWString: {
        // The stored count is in UTF-16 units, hence the check with two bytes each.
        length = CheckedLength(GetLE<qint32>(), 2);
        QString text(length, Qt::Uninitialized);
        Get(text.data(), length * 2);
        return text;
    }
    default: --fPos; SkipValue(); PropValueError();
    }
    if (fEnd - fPos >= length) {
        const char *p = fBuffer.data() + fPos;
        fPos += length;
        return DecodeShortString(p, length, kind == TValueType::vaUTF8String);
    }
    // The text runs past the buffered bytes, so it is collected in one piece first; decoding in
    // parts could split a UTF-8 sequence.
    QByteArray bytes(length, Qt::Uninitialized);
    Get(bytes.data(), length);
    return kind == TValueType::vaUTF8String ? QString::fromUtf8(bytes) : Cp1252ToString(bytes);
}

// Looks in a small per-reader cache before asking the shared pool, which saves the pool's lock and
// key allocation for repeated texts. Each slot holds one text and a newcomer replaces it.
QString TReader::DecodeShortString(const char *p, qsizetype length, bool utf8) {
    if (length > kStringCacheMaxLength || length == 0)
        return utf8 ? QString::fromUtf8(p, length) : Cp1252ToString(p, length);
    // The first and last (up to) 8 bytes: for texts of up to 16 bytes they,
    // with the length, decide equality on their own.
    std::uint64_t head = 0, tail = 0;
    // From 8 to 16 bytes the two halves overlap or meet: at length 12 they cover bytes 0 to 7 and
    // 4 to 11. Shorter texts fit into head entirely and leave tail 0.
    if (length >= 8) {
        std::memcpy(&head, p, 8);
        std::memcpy(&tail, p + length - 8, 8);
    } else {
        for (qsizetype i = 0; i < length; ++i) head |= std::uint64_t(static_cast<std::uint8_t>(p[i])) << (8 * i);
    }
    const std::uint64_t hash = (head * 0x9E3779B97F4A7C15ull) ^
                               ((tail + static_cast<std::uint64_t>(length) + (utf8 ? 64 : 0)) * 0xC2B2AE3D27D4EB4Full);
    // The top 6 bits give 0 to 63, so more than 64 slots would leave some unused.
    CachedString &slot = fStringCache[(hash >> 58) % kStringCacheSize];
    if (slot.length == length && slot.utf8 == utf8 && slot.head == head && slot.tail == tail &&
        (length <= 16 || std::memcmp(slot.bytes, p, static_cast<size_t>(length)) == 0))
        return slot.text;
    slot.length = length;
    slot.utf8 = utf8;
    slot.head = head;
    slot.tail = tail;
    std::memcpy(slot.bytes, p, static_cast<size_t>(length));
    slot.text = ShortTextPool::Instance().Get(p, length, utf8);
    return slot.text;
}

double TReader::ReadFloat() {
    if (fEnd - fPos >= 11 && static_cast<TValueType>(fBuffer[static_cast<size_t>(fPos)]) == TValueType::vaExtended) {
        const char *p = fBuffer.data() + fPos + 1;
        fPos += 11;
        std::uint64_t significand;
        std::uint16_t top;
        std::memcpy(&significand, p, 8);
        std::memcpy(&top, p + 8, 2);
        const int biased = top & 0x7FFF;
        // Needs the leading 1, an exponent well inside the double range and 11 empty low bits.
        // Others, zero included, go to ExtendedToDouble.
        if ((significand >> 63) && biased > 16383 - 1022 && biased < 16383 + 1022 && (significand & 0x7FF) == 0) {
            // Exact double (what the writer produces): no rounding needed.
            return std::bit_cast<double>((std::uint64_t(top >> 15) << 63) |
                                         (std::uint64_t(biased - 16383 + 1023) << 52) |
                                         ((significand >> 11) & ((std::uint64_t(1) << 52) - 1)));
        }
        TExtended80 ext;
        std::memcpy(ext.data(), p, 10);
        return ExtendedToDouble(ext);
    }
    const TValueType kind = ReadValue();
    if (kind == TValueType::vaExtended) {
        TExtended80 ext;
        Get(ext.data(), 10);
        return ExtendedToDouble(ext);
    }
    if (kind == TValueType::vaDouble) return GetLE<double>();
    // Whole numbers stored with an integer tag are accepted as floats; any other tag is skipped
    // and raises the value error.
    return static_cast<double>(ReadIntegerOfKind(kind));
}

bool TReader::ReadBooleanSlow() {
    const TValueType kind = ReadValue();
    if (kind == TValueType::vaTrue) return true;
    if (kind == TValueType::vaFalse) return false;
    --fPos;
    SkipValue();
    PropValueError();
}

double TReader::ReadDate() {
    const TValueType kind = ReadValue();
    if (kind == TValueType::vaDate) return GetLE<double>();
    return static_cast<double>(ReadIntegerOfKind(kind));
}

// Only peeks: the closing vaNull stays in the stream, and whoever ends the list must consume it.
bool TReader::EndOfList() { return NextValue() == TValueType::vaNull; }

void TReader::CheckValueSlow(TValueType kind) {
    if (ReadValue() == kind) return;
    --fPos;
    SkipValue();
    PropValueError();
}

void TReader::SkipValue() { SkipPayload(ReadValue(), 0); }

// Skips what follows a tag already read. Lists are walked value by value because no total size is
// stored, and depth limits the recursion so deeply nested data cannot exhaust the stack.
void TReader::SkipPayload(TValueType kind, int depth) {
    auto skip = [this](qint64 n) {
        const qsizetype count = CheckedLength(n, 1);
        if (fEnd - fPos >= count) {
            fPos += count;
            return;
        }
        // The target must be computed before SetPosition empties the buffer, since Position
        // depends on the unread count.
        const qint64 target = Position() + count;
        SetPosition(target);
    };
    switch (kind) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue: return;
    case TValueType::vaList:
        if (depth > 1000) PropValueError();
        while (!EndOfList()) SkipPayload(ReadValue(), depth + 1);
        // Consumes the vaNull that EndOfList only looked at.
        ReadValue();
        return;
    case TValueType::vaInt8: skip(1); return;
    case TValueType::vaInt16: skip(2); return;
    case TValueType::vaInt32: skip(4); return;
    case TValueType::vaExtended: skip(10); return;
    case TValueType::vaString: skip(GetByte()); return;
    case TValueType::vaLString:
    case TValueType::vaUTF8String: skip(GetLE<qint32>()); return;
    // Widened to 64 bits before doubling, as a count of 0x40000000 would overflow 32 bits.
    case TValueType::vaWString: skip(qint64(GetLE<qint32>()) * 2); return;
    case TValueType::vaDate:
    case TValueType::vaInt64:
    case TValueType::vaDouble: skip(8); return;
    default: PropValueError();
    }
}

void TReader::Read(void *data, qsizetype count) {
    // Refuses a request that cannot be met before any byte is consumed.
    if (count < 0 || count > BytesLeft()) ReadError();
    Get(data, count);
}

qint64 TReader::Position() const { return fStream.pos() - (fEnd - fPos); }

void TReader::SetPosition(qint64 position) {
    fStream.seek(position);
    // Buffered bytes belong to the old place, so they are dropped and the next read fills the
    // buffer from the new position.
    fPos = fEnd = 0;
}
