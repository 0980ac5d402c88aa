#pragma once
// PNG chunks for tests: chunks with their checksum, zlib streams of many
// letters deflated piece by piece, and compressed text chunks.

#include <QByteArray>

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <array>

inline QByteArray PngBe32(quint32 v) {
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes.append(char(v >> shift & 0xFF));
    return bytes;
}

// A chunk: its length, type, data and checksum.
inline QByteArray PngChunk(const char *aType, const QByteArray &aData) {
    const QByteArray typed = QByteArray(aType, 4) + aData;
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size())));
    return PngBe32(quint32(aData.size())) + typed + PngBe32(crc);
}

// A zlib stream of that many letters, deflated piece by piece.
inline QByteArray DeflatedLetters(qint64 aLetters) {
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 9), Z_OK);
    const QByteArray piece(1 << 16, 'A');
    QByteArray out;
    std::array<Bytef, 1 << 16> buffer;
    for (qint64 left = aLetters;;) {
        const qint64 now = std::min<qint64>(left, piece.size());
        left -= now;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.constData()));
        z.avail_in = uInt(now);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            status = deflate(&z, flush);
            out.append(reinterpret_cast<const char *>(buffer.data()), qsizetype(buffer.size() - z.avail_out));
        } while (z.avail_out == 0);
        if (flush == Z_FINISH) {
            EXPECT_EQ(status, Z_STREAM_END);
            break;
        }
    }
    deflateEnd(&z);
    return out;
}

// A compressed text chunk whose text inflates to that many letters.
inline QByteArray PngZText(qint64 aLetters) {
    return PngChunk("zTXt", QByteArray("Comment\0\0", 9) + DeflatedLetters(aLetters));
}

// The PNG with chunks put right after its header chunk.
inline QByteArray PngWithChunks(const QByteArray &aPng, const QByteArray &aChunks) {
    const qsizetype afterHeader = 8 + 8 + 13 + 4;
    return aPng.left(afterHeader) + aChunks + aPng.mid(afterHeader);
}
