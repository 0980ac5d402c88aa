#pragma once
// Windows-1252, the 8-bit code page of the files the program exchanges.

#include <QByteArray>
#include <QString>

// Decodes Windows-1252 bytes. The five unassigned bytes map to U+0081, U+008D,
// U+008F, U+0090 and U+009D, so every byte sequence round-trips.
QString Cp1252ToString(const char *data, qsizetype size);
inline QString Cp1252ToString(const QByteArray &bytes) { return Cp1252ToString(bytes.constData(), bytes.size()); }

// Encodes to Windows-1252; characters the code page lacks become '?'.
// *ok (when given) tells whether every character could be encoded.
QByteArray StringToCp1252(const QString &text, bool *ok = nullptr);

// The Windows-1252 byte of one character, or -1 when the code page lacks it.
int Cp1252ByteOf(char16_t ch);
