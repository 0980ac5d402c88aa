/*
 * Supplies the key-dependent parts of the counting dictionaries: how a key is written as text, and
 * for integers how keys compare and which is smallest or largest.
 */
#include "foundation/datacount.h"

void TjxStringCount::KeyAndCountToStrings(TStrings &aStrings, const QString &aSeparator) const {
    WriteKeysAndCounts(aStrings, aSeparator, [](const QString &key) { return key; });
}

int TjxIntegerCount::CompareKeys(const qint32 &left, const qint32 &right) const {
    // Compares instead of subtracting, because a difference of two distant 32-bit keys could
    // overflow.
    return left < right ? -1 : (left == right ? 0 : 1);
}

void TjxIntegerCount::KeyAndCountToStrings(TStrings &aStrings, const QString &aSeparator) const {
    WriteKeysAndCounts(aStrings, aSeparator, [](qint32 key) { return QString::number(key); });
}

qint32 TjxIntegerCount::LowNr() const {
    // Must raise first: on an empty list min_element returns end(), which must not be
    // dereferenced.
    if (fData.isEmpty()) RaiseJxError(QStringLiteral("TjxIntegerCount.LowNr"), QStringLiteral("0 Elemente"));
    const QList<qint32> keys = KeyToArray();
    return *std::min_element(keys.begin(), keys.end());
}

qint32 TjxIntegerCount::HighNr() const {
    if (fData.isEmpty()) RaiseJxError(QStringLiteral("TjxIntegerCount.HighNr"), QStringLiteral("0 Elemente"));
    const QList<qint32> keys = KeyToArray();
    return *std::max_element(keys.begin(), keys.end());
}
