#pragma once
// The binary value encoding of the document members: one tag byte naming the
// kind of a value, then its payload (little-endian). TWriter writes values
// through a buffer onto a stream, TReader reads them back.

#include "foundation/exceptions.h"

#include <QIODevice>
#include <QString>

#include <array>
#include <cstdint>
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

class TWriter {
public:
    TWriter(QIODevice &stream, int bufferSize);
    // Flushes what is left; call FlushBuffer() first to see write errors.
    ~TWriter();
    TWriter(const TWriter &) = delete;
    TWriter &operator=(const TWriter &) = delete;

    void WriteValue(TValueType kind);
    void WriteListBegin() { WriteValue(TValueType::vaList); }
    void WriteListEnd() { WriteValue(TValueType::vaNull); }
    void WriteInteger(qint32 value);
    void WriteInteger(qint64 value);
    void WriteString(const QString &value);
    void WriteFloat(double value);
    void WriteBoolean(bool value);
    void WriteDate(double value);
    // A raw byte block without tag.
    void Write(const void *data, qsizetype count);

    qint64 Position() const;
    void SetPosition(qint64 position);
    // Raises EWriteError "Stream-Schreibfehler" when the stream refuses bytes.
    void FlushBuffer();

private:
    void Put(const void *data, qsizetype count);
    void PutByte(std::uint8_t b);
    template <class T> void PutLE(T value);

    QIODevice &fStream;
    std::vector<char> fBuffer;
    qsizetype fUsed = 0;
};

class TReader {
public:
    TReader(QIODevice &stream, int bufferSize);
    // Leaves the stream right after the last value consumed.
    ~TReader();
    TReader(const TReader &) = delete;
    TReader &operator=(const TReader &) = delete;

    TValueType ReadValue();
    TValueType NextValue();
    qint32 ReadInteger();
    // Kind 13 or the narrower integer kinds.
    qint64 ReadInt64();
    QString ReadString();
    double ReadFloat();
    bool ReadBoolean();
    double ReadDate();
    bool EndOfList();
    void CheckValue(TValueType kind);
    void ReadListBegin() { CheckValue(TValueType::vaList); }
    void ReadListEnd() { CheckValue(TValueType::vaNull); }
    // Skips the next value (a list with everything up to its end marker).
    void SkipValue();
    // A raw byte block without tag.
    void Read(void *data, qsizetype count);

    qint64 Position() const;
    void SetPosition(qint64 position);

private:
    [[noreturn]] static void ReadError();
    [[noreturn]] void PropValueError();
    bool Fill(qsizetype need);
    void Get(void *data, qsizetype count);
    std::uint8_t GetByte();
    template <class T> T GetLE();
    qint64 BytesLeft() const;
    qsizetype CheckedLength(qint64 length, int unitSize);
    qint64 ReadIntegerOfKind(TValueType kind);
    void SkipPayload(TValueType kind, int depth);

    QIODevice &fStream;
    std::vector<char> fBuffer;
    qsizetype fPos = 0;
    qsizetype fEnd = 0;
};
