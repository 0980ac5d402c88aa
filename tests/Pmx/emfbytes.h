#pragma once
// Crafted EMF files for tests: records of little-endian fields, a whole file of
// records, a file that draws a text in a font of a given height.

#include <QByteArray>
#include <QList>
#include <QString>

namespace emf_bytes {

inline void Put32(QByteArray &b, quint32 v) {
    for (int i = 0; i < 4; ++i) b.append(char(v >> (8 * i) & 0xFF));
}
inline void Put16(QByteArray &b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
inline QByteArray Record(quint32 type, const QByteArray &data) {
    QByteArray r;
    Put32(r, type);
    Put32(r, quint32(8 + data.size()));
    return r + data;
}
// An EMF of the records whose frame is `w` x `h` reference pixels (4 per millimetre).
inline QByteArray Emf(int w, int h, const QList<QByteArray> &records) {
    QByteArray body;
    for (const QByteArray &r : records) body += r;
    QByteArray eof;
    for (quint32 v : {0u, 0u, 20u}) Put32(eof, v);
    body += Record(14, eof);
    QByteArray head;
    for (qint32 v : {0, 0, w - 1, h - 1, 0, 0, w * 25, h * 25}) Put32(head, quint32(v));
    for (quint32 v : {0x464D4520u, 0x10000u, quint32(108 + body.size()), quint32(records.size() + 2)}) Put32(head, v);
    Put16(head, 1);
    Put16(head, 0);
    for (quint32 v : {0u, 0u, 0u, 800u, 800u, 200u, 200u, 0u, 0u, 0u, 200000u, 200000u}) Put32(head, v);
    return Record(1, head) + body;
}
// An EMF of 100 x 100 reference pixels that selects a font (Liberation Sans of
// that height, 0 for the default, turned by the escapement in tenths of a
// degree, underlined when asked) and draws the UTF-16 units at (10, 10) in one
// text record, as glyph numbers when asked: a hostile one of a few hundred bytes.
inline QByteArray TextEmfOfUnits(qint32 aHeight, qint32 aEscapement, const QList<quint16> &aUnits,
                                 bool aGlyphIndexes = false, bool aUnderline = true) {
    QByteArray font; // EXTCREATEFONTINDIRECTW of handle 0: height, width, angles, weight, then the flags
    Put32(font, 0);
    for (qint32 v : {aHeight, 0, aEscapement, aEscapement, 400}) Put32(font, quint32(v));
    for (char flag : {0, aUnderline ? 1 : 0, 0, 0, 0, 0, 0, 0}) font.append(char(flag));
    for (const QChar c : QStringLiteral("Liberation Sans").leftJustified(32, QChar()).left(32)) Put16(font, c.unicode());
    QByteArray text; // EXTTEXTOUTW: bounds, mode, scales, then the text record and the string
    for (quint32 v : {0u, 0u, 100u, 100u, 1u, 0u, 0u, 10u, 10u, quint32(aUnits.size()), 76u,
                      aGlyphIndexes ? 0x10u : 0u, 0u, 0u, 0u, 0u, 0u})
        Put32(text, v);
    for (const quint16 unit : aUnits) Put16(text, unit);
    text.append((4 - text.size() % 4) % 4, '\0');
    return Emf(100, 100, {Record(82, font), Record(37, QByteArray(4, '\0')), Record(84, text)});
}
// The same for a text; with aGlyphIndexes its characters stand for the glyph
// numbers 29 below them (the letters of Liberation Sans).
inline QByteArray TextEmf(qint32 aHeight, qint32 aEscapement, const QString &aText, bool aGlyphIndexes = false,
                          bool aUnderline = true) {
    QList<quint16> units;
    for (const QChar c : aText) units.append(aGlyphIndexes ? quint16(c.unicode() - 29) : c.unicode());
    return TextEmfOfUnits(aHeight, aEscapement, units, aGlyphIndexes, aUnderline);
}

// "Price" in one language of each of many scripts (Latin, Greek, Cyrillic,
// Armenian, Hebrew, Arabic, Syriac, Thaana, the Indian scripts, Sinhala, Thai,
// Lao, Tibetan, Myanmar, Georgian, Hangul, Ethiopic, Khmer, Mongolian, Kana,
// Han, Cherokee, Canadian syllabics): a text no installed font covers whole.
inline QString PriceInManyScripts() {
    return QStringLiteral(u"Preis Τιμή Цена Գին מחיר سعر ܛܝܡܐ އަގު कीमत দাম ਕੀਮਤ કિંમત ଦାମ விலை ధర ಬೆಲೆ വില "
                          u"මිල ราคา ລາຄາ རིན་གོང ဈေးနှုန်း ფასი 가격 ዋጋ តម្លៃ ᠦᠨᠡ ねだん 価格 价格 ᎤᏓᏅᏘ ᐊᑭᖓ");
}

} // namespace emf_bytes
