#pragma once
// Text encodings of text files and archive members, with their byte-order
// marks. Ansi is Windows-1252 (no byte-order mark).

#include <QByteArray>
#include <QString>

enum class TTextEncoding : unsigned char {
    Default,          // no encoding given: detect on reading, Windows-1252 on writing
    Ansi,             // Windows-1252
    UTF8,             // byte-order mark EF BB BF
    Unicode,          // UTF-16 little endian, byte-order mark FF FE
    BigEndianUnicode  // UTF-16 big endian, byte-order mark FE FF
};

// The byte-order mark of an encoding (empty for Default and Ansi).
QByteArray TextEncodingPreamble(TTextEncoding encoding);
// The text in the encoding, without byte-order mark.
QByteArray EncodeText(const QString &text, TTextEncoding encoding);
// Bytes without byte-order mark decoded in the encoding.
QString DecodeText(const QByteArray &bytes, TTextEncoding encoding);
// The encoding whose byte-order mark starts the bytes (UTF-8 or UTF-16), or
// Default when there is none; bomLength receives the mark's length.
TTextEncoding DetectByteOrderMark(const QByteArray &bytes, int &bomLength);
