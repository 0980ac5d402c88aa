/*
 * Converts typed text to numbers and builds the German messages for text that is none; on failure
 * the caller's variable keeps its value.
 */
#include "board/numbertext.h"

#include <cmath>

bool PmxTryTextToFloat(const QString &aText, double &aValue) {
    QString text = aText.trimmed();
    // One separator at most: "1.234,5" is refused, while "1.234" is read as 1.234.
    if (text.count(QLatin1Char(',')) + text.count(QLatin1Char('.')) > 1) return false;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return false;
    aValue = value;
    return true;
}

bool PmxTryTextToInteger(const QString &aText, int &aValue) {
    bool ok = false;
    const int value = aText.trimmed().toInt(&ok, 10);
    if (!ok) return false;
    aValue = value;
    return true;
}

QString PmxInvalidFloatText(const QString &aText) {
    return QLatin1Char('\'') + aText + QStringLiteral("' ist kein gültiger Gleitkommawert");
}

QString PmxInvalidIntegerText(const QString &aText) {
    return QLatin1Char('\'') + aText + QStringLiteral("' ist kein gültiger Integerwert");
}
