#pragma once
// The binary value encoding of the document members: one tag byte naming the
// kind of a value, then its payload (little-endian). TWriter writes values
// through a buffer onto a stream, TReader reads them back.

#include "foundation/exceptions.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <array>
#include <memory>
#include <cstdint>
#include <cstring>
#include <vector>

enum class TValueType : std::uint8_t {
    vaNull = 0x00,       // end-of-list marker
    vaList = 0x01,       // list-start marker
    vaInt8 = 0x02,
    vaInt16 = 0x03,
    vaInt32 = 0x04,
    vaExtended = 0x05,   // 80-bit extended float
    vaString = 0x06,     // 1-byte length, 8-bit bytes
    vaFalse = 0x08,
    vaTrue = 0x09,
    vaLString = 0x0C,    // 4-byte length, 8-bit bytes
    vaDate = 0x11,       // IEEE double, serial date
    vaWString = 0x12,    // 4-byte unit count, UTF-16LE
    vaInt64 = 0x13,
    vaUTF8String = 0x14, // 4-byte byte count, UTF-8
    vaDouble = 0x15,     // IEEE double; read only
};

// 80-bit extended precision: bytes 0..7 significand with explicit integer bit,
// bytes 8..9 sign (bit 15) and exponent (bias 16383).
using TExtended80 = std::array<std::uint8_t, 10>;
// Exact: every double is an extended value.
TExtended80 DoubleToExtended(double value);
// The nearest double, ties to even; overflow gives an infinity, infinities and NaN are kept.
double ExtendedToDouble(const TExtended80 &value);

// The working buffer of a writer or reader: its bytes are written before
// they are read, so it is not cleared first.
class TFilerBuffer {
public:
    explicit TFilerBuffer(size_t aSize) : fData(std::make_unique_for_overwrite<char[]>(aSize)), fSize(aSize) {}
    char *data() { return fData.get(); }
    const char *data() const { return fData.get(); }
    size_t size() const { return fSize; }
    char operator[](size_t aIndex) const { return fData[aIndex]; }
    // Enlarged to aSize bytes, the first aKeep of them kept.
    void Grow(size_t aSize, size_t aKeep);

private:
    std::unique_ptr<char[]> fData;
    size_t fSize;
};

// Bytes of a record that hold layout drawing derives (the width of a text
// that sizes itself and the positions that follow from it): from Begin up to
// End in the writer's stream, and what stands for them where only what the
// user changed counts (the document's fingerprint).
struct TDerivedLayout {
    qint64 Begin = 0;
    qint64 End = 0;
    QByteArray Stable;
};

// Values written through a buffer of at most bufferSize bytes, which starts
// small and grows as it fills: a large limit costs only what is written.
class TWriter {
public:
    TWriter(QIODevice &stream, int bufferSize);
    // Flushes what is left; call FlushBuffer() first to see write errors.
    ~TWriter();
    TWriter(const TWriter &) = delete;
    TWriter &operator=(const TWriter &) = delete;

    void WriteValue(TValueType kind) { *Reserve(1) = static_cast<char>(kind); ++fUsed; }
    void WriteListBegin() { WriteValue(TValueType::vaList); }
    void WriteListEnd() { WriteValue(TValueType::vaNull); }
    void WriteInteger(qint32 value);
    void WriteInteger(qint64 value);
    void WriteString(const QString &value);
    void WriteFloat(double value);
    void WriteBoolean(bool value) { WriteValue(value ? TValueType::vaTrue : TValueType::vaFalse); }
    void WriteDate(double value);
    // A raw byte block without tag.
    void Write(const void *data, qsizetype count);

    qint64 Position() const;
    void SetPosition(qint64 position);
    // Raises EWriteError "Stream-Schreibfehler" when the stream refuses bytes.
    void FlushBuffer();

    // Derived layout is marked only while a list takes the marks (nullptr:
    // none); they come in the order the bytes are written.
    void SetDerivedLayoutMarks(std::vector<TDerivedLayout> *aMarks) { fDerivedLayout = aMarks; }
    bool MarksDerivedLayout() const { return fDerivedLayout != nullptr; }
    // The bytes written since aBegin hold derived layout; aStable stands for them.
    void MarkDerivedLayout(qint64 aBegin, QByteArray aStable);
    // Records write the stable form in place of their derived layout: the
    // stream is the document's fingerprint alone, no file.
    void SetStableLayoutOnly(bool aOn) { fStableLayoutOnly = aOn; }
    bool StableLayoutOnly() const { return fStableLayoutOnly; }

private:
    // Room for n bytes (n at most fLimit) at the end of the buffer.
    char *Reserve(qsizetype n) {
        if (fUsed + n > static_cast<qsizetype>(fBuffer.size())) MakeRoom(n);
        return fBuffer.data() + fUsed;
    }
    // The buffer written to the stream where n more bytes would pass fLimit, else grown to hold them.
    void MakeRoom(qsizetype n);
    void Put(const void *data, qsizetype count);
    template <class T> void PutLE(T value);
    void WriteStringSlow(const QString &value);

    QIODevice &fStream;
    qsizetype fLimit; // the most the buffer holds before it is written
    TFilerBuffer fBuffer;
    qsizetype fUsed = 0;
    std::vector<TDerivedLayout> *fDerivedLayout = nullptr;
    bool fStableLayoutOnly = false;
};

// Values read through a buffer of at most bufferSize bytes, no more than what
// is left of a stream of known size.
class TReader {
public:
    TReader(QIODevice &stream, int bufferSize);
    // Leaves the stream right after the last value consumed.
    ~TReader();
    TReader(const TReader &) = delete;
    TReader &operator=(const TReader &) = delete;

    TValueType ReadValue();
    TValueType NextValue();
    qint32 ReadInteger() {
        if (fEnd - fPos >= 5) {
            const char *p = fBuffer.data() + fPos;
            switch (static_cast<TValueType>(p[0])) {
            case TValueType::vaInt8: fPos += 2; return static_cast<qint8>(p[1]);
            case TValueType::vaInt16: fPos += 3; return LoadLE<qint16>(p + 1);
            case TValueType::vaInt32: fPos += 5; return LoadLE<qint32>(p + 1);
            default: break;
            }
        }
        return ReadIntegerSlow();
    }
    // Kind 13 or the narrower integer kinds.
    qint64 ReadInt64();
    QString ReadString();
    double ReadFloat();
    bool ReadBoolean() {
        if (fPos < fEnd) {
            const auto kind = static_cast<TValueType>(fBuffer[static_cast<size_t>(fPos)]);
            if (kind == TValueType::vaTrue || kind == TValueType::vaFalse) {
                ++fPos;
                return kind == TValueType::vaTrue;
            }
        }
        return ReadBooleanSlow();
    }
    double ReadDate();
    bool EndOfList();
    void CheckValue(TValueType kind) {
        if (fPos < fEnd && static_cast<TValueType>(fBuffer[static_cast<size_t>(fPos)]) == kind) {
            ++fPos;
            return;
        }
        CheckValueSlow(kind);
    }
    void ReadListBegin() { CheckValue(TValueType::vaList); }
    void ReadListEnd() { CheckValue(TValueType::vaNull); }
    // Skips the next value (a list with everything up to its end marker).
    void SkipValue();
    // A raw byte block without tag.
    void Read(void *data, qsizetype count);

    qint64 Position() const;
    void SetPosition(qint64 position);
    // Bytes from the logical position to the end of the stream.
    qint64 BytesLeft() const;

private:
    template <class T> static T LoadLE(const char *p) {
        T value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    qint32 ReadIntegerSlow();
    bool ReadBooleanSlow();
    void CheckValueSlow(TValueType kind);
    [[noreturn]] static void ReadError();
    [[noreturn]] void PropValueError();
    bool Fill(qsizetype need);
    void Get(void *data, qsizetype count);
    std::uint8_t GetByte();
    template <class T> T GetLE();
    qsizetype CheckedLength(qint64 length, int unitSize);
    qint64 ReadIntegerOfKind(TValueType kind);
    void SkipPayload(TValueType kind, int depth);

    QString DecodeShortString(const char *p, qsizetype length, bool utf8);

    QIODevice &fStream;
    TFilerBuffer fBuffer;
    qsizetype fPos = 0;
    qsizetype fEnd = 0;

    // Short 8-bit texts repeat a lot in records (class names, fonts, colour
    // names, markers): decoded ones are kept and shared.
    static constexpr int kStringCacheSize = 64;
    static constexpr qsizetype kStringCacheMaxLength = 32;
    struct CachedString {
        qsizetype length = -1;
        bool utf8 = false;
        std::uint64_t head = 0, tail = 0;
        char bytes[kStringCacheMaxLength];
        QString text; // shares permanent pool storage (no reference counting)
    };
    std::array<CachedString, kStringCacheSize> fStringCache;
};
