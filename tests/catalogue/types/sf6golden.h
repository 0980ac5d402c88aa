#pragma once
// Writing golden lines by hand: pieces of a line as UTF-16 literals.

#include <QString>

#include <initializer_list>

inline QString S(const char16_t *aText) { return QString::fromUtf16(aText); }
inline QString operator+(const QString &aLeft, const char16_t *aRight) { return aLeft + S(aRight); }

// The pieces of a line, one per field (or run of fields), joined.
inline QString L(std::initializer_list<const char16_t *> aPieces) {
    QString line;
    for (const char16_t *piece : aPieces) line += S(piece);
    return line;
}
