/*
 * Translates between Windows-1252 bytes and QString through a single table, kHigh, that covers
 * only 0x80 to 0x9F; every other byte has the same value as its character. Decoding indexes the
 * table directly, and encoding searches it backwards through Cp1252ByteOf.
 */
#include "foundation/cp1252.h"

#include <cstring>

namespace {
// 0x80..0x9F; the unassigned positions keep their C1 control value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Whether no byte has its high bit set (whole words at a time, no early exit).
bool IsAscii(const char *data, qsizetype size) {
    quint64 seen = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        // Copied rather than read through a cast pointer, since data may start at an unaligned
        // address.
        std::memcpy(&word, data + i, 8);
        seen |= word;
    }
    for (; i < size; ++i) seen |= static_cast<unsigned char>(data[i]);
    // The mask holds the top bit of each of the eight bytes, so byte order is irrelevant; tail
    // bytes were merged into the lowest one.
    return (seen & 0x8080808080808080ULL) == 0;
}

} // namespace

QString Cp1252ToString(const char *data, qsizetype size) {
    // ASCII is ASCII in both, and Qt widens it fast.
    if (size > 0 && IsAscii(data, size)) return QString::fromLatin1(data, size);
    QString result(size, Qt::Uninitialized);
    QChar *out = result.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        // Byte 0x80 becomes kHigh[0], U+20AC, while 0xE4 lies outside the table and stays U+00E4.
        out[i] = QChar((b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b));
    }
    return result;
}

// The index found in kHigh gives the byte: U+0192 sits at index 3 and yields 0x83. U+0080 is not
// in the table, so it yields -1.
int Cp1252ByteOf(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return ch;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == ch) return 0x80 + i;
    return -1;
}

QByteArray StringToCp1252(const QString &text, bool *ok) {
    QByteArray result(text.size(), Qt::Uninitialized);
    char *out = result.data();
    bool allOk = true;
    const QChar *in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = in[i].unicode();
        int b = ch < 0x80 ? int(ch) : Cp1252ByteOf(ch);
        if (b < 0) {
            allOk = false;
            b = '?';
        }
        out[i] = static_cast<char>(b);
    }
    if (ok) *ok = allOk;
    return result;
}
