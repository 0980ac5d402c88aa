#include "Pmx/filer.h"

#include "foundation/cp1252.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

static_assert(std::endian::native == std::endian::little, "the encoding is written little-endian");

namespace {
constexpr int kMinBuffer = 64;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

const QString kReadErrorText = QStringLiteral("Stream-Lesefehler");
const QString kPropValueErrorText = QStringLiteral("Ungültiger Eigenschaftswert");
} // namespace

// ---------------------------------------------------------------- extended

TExtended80 DoubleToExtended(double value) {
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
        if (mantissa != 0) significand |= std::uint64_t(1) << 62; // quiet NaN
    } else if (exp11 == 0) {
        if (mantissa != 0) { // subnormal double: normalise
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
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    const unsigned top = (negative ? 0x8000u : 0u) | static_cast<unsigned>(exponent);
    out[8] = static_cast<std::uint8_t>(top & 0xFF);
    out[9] = static_cast<std::uint8_t>(top >> 8);
    return out;
}

double ExtendedToDouble(const TExtended80 &value) {
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i) significand = (significand << 8) | value[i];
    const unsigned top = value[8] | (unsigned(value[9]) << 8);
    const bool negative = top & 0x8000;
    const int biased = static_cast<int>(top & 0x7FFF);
    const double sign = negative ? -1.0 : 1.0;
    if (biased == 0x7FFF) {
        if ((significand << 1) == 0) return sign * std::numeric_limits<double>::infinity();
        return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
    }
    if (significand == 0) return negative ? -0.0 : 0.0;
    int e = (biased == 0 ? 1 : biased) - 16383; // value = significand * 2^(e - 63)
    while (!(significand >> 63)) { // unnormal or denormal: normalise
        significand <<= 1;
        --e;
    }
    // Keep 53 bits (fewer in the subnormal range of double), round to nearest even.
    const int ulpExponent = std::max(e, -1022) - 52;
    const int shift = ulpExponent - (e - 63); // >= 11
    std::uint64_t kept = 0;
    if (shift < 64) {
        kept = significand >> shift;
        const std::uint64_t rest = significand & ((std::uint64_t(1) << shift) - 1);
        const std::uint64_t half = std::uint64_t(1) << (shift - 1);
        if (rest > half || (rest == half && (kept & 1))) ++kept;
    } else if (shift == 64) {
        const std::uint64_t half = std::uint64_t(1) << 63;
        if (significand > half) kept = 1; // a tie rounds to the even 0
    }
    return sign * std::ldexp(static_cast<double>(kept), ulpExponent);
}

// ---------------------------------------------------------------- writer

TWriter::TWriter(QIODevice &stream, int bufferSize)
    : fStream(stream), fBuffer(static_cast<size_t>(std::max(bufferSize, kMinBuffer))) {}

TWriter::~TWriter() {
    try {
        FlushBuffer();
    } catch (...) {
    }
}

void TWriter::FlushBuffer() {
    if (fUsed == 0) return;
    const qint64 written = fStream.write(fBuffer.data(), fUsed);
    if (written != fUsed) {
        fUsed = 0;
        throw EWriteError(QStringLiteral("Stream-Schreibfehler"));
    }
    fUsed = 0;
}

void TWriter::Put(const void *data, qsizetype count) {
    if (count <= 0) return;
    const auto capacity = static_cast<qsizetype>(fBuffer.size());
    if (fUsed + count <= capacity) {
        std::memcpy(fBuffer.data() + fUsed, data, static_cast<size_t>(count));
        fUsed += count;
        return;
    }
    FlushBuffer();
    if (count >= capacity) {
        if (fStream.write(static_cast<const char *>(data), count) != count)
            throw EWriteError(QStringLiteral("Stream-Schreibfehler"));
        return;
    }
    std::memcpy(fBuffer.data(), data, static_cast<size_t>(count));
    fUsed = count;
}

void TWriter::PutByte(std::uint8_t b) {
    if (fUsed == static_cast<qsizetype>(fBuffer.size())) FlushBuffer();
    fBuffer[static_cast<size_t>(fUsed++)] = static_cast<char>(b);
}

template <class T> void TWriter::PutLE(T value) { Put(&value, sizeof value); }

void TWriter::WriteValue(TValueType kind) { PutByte(static_cast<std::uint8_t>(kind)); }

void TWriter::WriteInteger(qint32 value) {
    if (value >= -128 && value <= 127) {
        char b[2] = {char(TValueType::vaInt8), static_cast<char>(static_cast<qint8>(value))};
        Put(b, 2);
    } else if (value >= -32768 && value <= 32767) {
        WriteValue(TValueType::vaInt16);
        PutLE(static_cast<qint16>(value));
    } else {
        WriteValue(TValueType::vaInt32);
        PutLE(value);
    }
}

void TWriter::WriteInteger(qint64 value) {
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()) {
        WriteInteger(static_cast<qint32>(value));
        return;
    }
    WriteValue(TValueType::vaInt64);
    PutLE(value);
}

void TWriter::WriteString(const QString &value) {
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
            if (fUsed + count > static_cast<qsizetype>(fBuffer.size())) FlushBuffer();
            if (count <= static_cast<qsizetype>(fBuffer.size())) {
                char *out = fBuffer.data() + fUsed;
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
        const QByteArray bytes = value.toUtf8();
        Put(bytes.constData(), bytes.size());
        return;
    }
    WriteValue(TValueType::vaWString);
    PutLE(static_cast<qint32>(count));
    for (qsizetype i = 0; i < count; ++i) PutLE(static_cast<std::uint16_t>(units[i]));
}

void TWriter::WriteFloat(double value) {
    WriteValue(TValueType::vaExtended);
    const TExtended80 ext = DoubleToExtended(value);
    Put(ext.data(), 10);
}

void TWriter::WriteBoolean(bool value) { WriteValue(value ? TValueType::vaTrue : TValueType::vaFalse); }

void TWriter::WriteDate(double value) {
    WriteValue(TValueType::vaDate);
    PutLE(value);
}

void TWriter::Write(const void *data, qsizetype count) { Put(data, count); }

qint64 TWriter::Position() const { return fStream.pos() + fUsed; }

void TWriter::SetPosition(qint64 position) {
    const qint64 start = fStream.pos();
    if (position >= start && position <= start + fUsed) {
        // Inside the buffer: everything after the new position is discarded.
        fUsed = static_cast<qsizetype>(position - start);
        return;
    }
    FlushBuffer();
    fStream.seek(position);
}

// ---------------------------------------------------------------- reader

TReader::TReader(QIODevice &stream, int bufferSize)
    : fStream(stream), fBuffer(static_cast<size_t>(std::max(bufferSize, kMinBuffer))) {}

TReader::~TReader() {
    if (fEnd > fPos && !fStream.isSequential()) fStream.seek(Position());
}

void TReader::ReadError() { throw EReadError(kReadErrorText); }

void TReader::PropValueError() { throw EReadError(kPropValueErrorText); }

qint64 TReader::BytesLeft() const {
    const qint64 inStream = fStream.isSequential() ? fStream.bytesAvailable() : fStream.size() - fStream.pos();
    return (fEnd - fPos) + std::max<qint64>(inStream, 0);
}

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

qsizetype TReader::CheckedLength(qint64 length, int unitSize) {
    if (length < 0 || length * unitSize > BytesLeft()) ReadError();
    return static_cast<qsizetype>(length);
}

TValueType TReader::ReadValue() { return static_cast<TValueType>(GetByte()); }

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
    default: --fPos; SkipValue(); PropValueError();
    }
}

qint32 TReader::ReadInteger() {
    const TValueType kind = ReadValue();
    if (kind == TValueType::vaInt64) {
        --fPos;
        SkipValue();
        PropValueError();
    }
    return static_cast<qint32>(ReadIntegerOfKind(kind));
}

qint64 TReader::ReadInt64() { return ReadIntegerOfKind(ReadValue()); }

QString TReader::ReadString() {
    const TValueType kind = ReadValue();
    qsizetype length = 0;
    switch (kind) {
    case TValueType::vaString: length = GetByte(); break;
    case TValueType::vaLString:
    case TValueType::vaUTF8String: length = CheckedLength(GetLE<qint32>(), 1); break;
    case TValueType::vaWString: {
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
        return kind == TValueType::vaUTF8String ? QString::fromUtf8(p, length) : Cp1252ToString(p, length);
    }
    QByteArray bytes(length, Qt::Uninitialized);
    Get(bytes.data(), length);
    return kind == TValueType::vaUTF8String ? QString::fromUtf8(bytes) : Cp1252ToString(bytes);
}

double TReader::ReadFloat() {
    const TValueType kind = ReadValue();
    if (kind == TValueType::vaExtended) {
        TExtended80 ext;
        Get(ext.data(), 10);
        return ExtendedToDouble(ext);
    }
    if (kind == TValueType::vaDouble) return GetLE<double>();
    return static_cast<double>(ReadIntegerOfKind(kind));
}

bool TReader::ReadBoolean() {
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

bool TReader::EndOfList() { return NextValue() == TValueType::vaNull; }

void TReader::CheckValue(TValueType kind) {
    if (ReadValue() == kind) return;
    --fPos;
    SkipValue();
    PropValueError();
}

void TReader::SkipValue() { SkipPayload(ReadValue(), 0); }

void TReader::SkipPayload(TValueType kind, int depth) {
    auto skip = [this](qint64 n) {
        const qsizetype count = CheckedLength(n, 1);
        if (fEnd - fPos >= count) {
            fPos += count;
            return;
        }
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
        ReadValue();
        return;
    case TValueType::vaInt8: skip(1); return;
    case TValueType::vaInt16: skip(2); return;
    case TValueType::vaInt32: skip(4); return;
    case TValueType::vaExtended: skip(10); return;
    case TValueType::vaString: skip(GetByte()); return;
    case TValueType::vaLString:
    case TValueType::vaUTF8String: skip(GetLE<qint32>()); return;
    case TValueType::vaWString: skip(qint64(GetLE<qint32>()) * 2); return;
    case TValueType::vaDate:
    case TValueType::vaInt64:
    case TValueType::vaDouble: skip(8); return;
    default: PropValueError();
    }
}

void TReader::Read(void *data, qsizetype count) {
    if (count < 0 || count > BytesLeft()) ReadError();
    Get(data, count);
}

qint64 TReader::Position() const { return fStream.pos() - (fEnd - fPos); }

void TReader::SetPosition(qint64 position) {
    fStream.seek(position);
    fPos = fEnd = 0;
}
