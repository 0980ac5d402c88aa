/*
 * Converts text to and from bytes in a TTextEncoding and handles the byte-order mark apart from
 * the text. To read, DetectByteOrderMark gives the encoding and mark length, and DecodeText takes
 * the bytes after the mark; to write, the bytes of TextEncodingPreamble go before those of
 * EncodeText. Default and Ansi share the path after each switch, which is Windows-1252 without a
 * mark.
 */
#include "foundation/textencoding.h"

#include "foundation/cp1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

QByteArray TextEncodingPreamble(TTextEncoding encoding) {
    switch (encoding) {
    case TTextEncoding::UTF8: return QByteArray("\xEF\xBB\xBF", 3);
    case TTextEncoding::Unicode: return QByteArray("\xFF\xFE", 2);
    case TTextEncoding::BigEndianUnicode: return QByteArray("\xFE\xFF", 2);
    case TTextEncoding::Default:
    case TTextEncoding::Ansi: break;
    }
    return QByteArray();
}

QByteArray EncodeText(const QString &text, TTextEncoding encoding) {
    switch (encoding) {
    case TTextEncoding::UTF8: return text.toUtf8();
    case TTextEncoding::Unicode: {
        // An encoder created without the WriteBom flag writes no mark, so a preamble put in front
        // is not doubled.
        QStringEncoder enc(QStringEncoder::Utf16LE);
        return enc.encode(text);
    }
    case TTextEncoding::BigEndianUnicode: {
        QStringEncoder enc(QStringEncoder::Utf16BE);
        return enc.encode(text);
    }
    case TTextEncoding::Default:
    case TTextEncoding::Ansi: break;
    }
    return StringToCp1252(text);
}

QString DecodeText(const QByteArray &bytes, TTextEncoding encoding) {
    switch (encoding) {
    case TTextEncoding::UTF8: return QString::fromUtf8(bytes);
    case TTextEncoding::Unicode: {
        // Stateless because the bytes are the whole text: an odd last byte counts as an error and
        // is not held over for a next call.
        QStringDecoder dec(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return dec.decode(bytes);
    }
    case TTextEncoding::BigEndianUnicode: {
        QStringDecoder dec(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        return dec.decode(bytes);
    }
    case TTextEncoding::Default:
    case TTextEncoding::Ansi: break;
    }
    return Cp1252ToString(bytes);
}

TTextEncoding DetectByteOrderMark(const QByteArray &bytes, int &bomLength) {
    // Set before the tests, so that a Default result comes with length 0. The bytes EF BB BF 41
    // give UTF8 and 3, which leaves 41 as text.
    bomLength = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bomLength = 3;
        return TTextEncoding::UTF8;
    }
    if (bytes.startsWith("\xFF\xFE")) {
        bomLength = 2;
        return TTextEncoding::Unicode;
    }
    if (bytes.startsWith("\xFE\xFF")) {
        bomLength = 2;
        return TTextEncoding::BigEndianUnicode;
    }
    return TTextEncoding::Default;
}
