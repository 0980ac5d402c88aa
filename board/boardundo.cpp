#include "board/boardundo.h"

#include <cmath>

namespace {
// Thousandths of a cm, half to even; false when the value has none in 64 bits.
bool ToThousandths(double aCm, qint64 &aResult) {
    const double value = std::nearbyint(aCm * 1000.0);
    // 2^63: the first value beyond the 64-bit range (NaN fails the test as well).
    if (!(std::fabs(value) < 9223372036854775808.0)) return false;
    aResult = static_cast<qint64>(value);
    return true;
}
} // namespace

QString TPmxBoardUndoList::Line(int aIndex) const {
    const Entry &entry = At(aIndex);
    if (entry.Marker) return QString();
    return entry.Name + QLatin1Char('\t') + QString::number(entry.Left) + QLatin1Char('\t') +
           QString::number(entry.Top);
}

bool TPmxBoardUndoList::AddItem(const QString &aName, double aLeft, double aTop) {
    Entry entry;
    entry.Marker = false;
    entry.Name = aName;
    const bool recorded = ToThousandths(aLeft, entry.Left) && ToThousandths(aTop, entry.Top);
    if (recorded) fEntries.push_back(std::move(entry));
    while (Count() > kMaxLines) fEntries.pop_front();
    return recorded;
}
