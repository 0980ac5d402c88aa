#include "foundation/jxarray.h"

#include <cmath>

namespace jx_detail {
void RaiseUnsupportedType(const char *text) { throw Exception(QString::fromLatin1(text)); }

void RaiseDivByZero() { throw EDivByZero(QStringLiteral("Division durch Null")); }

qint64 IntegerDivisor(double divisor, bool &fits) {
    if (std::isnan(divisor)) throw Exception(QStringLiteral("Ungültige Gleitkommaoperation"));
    const double rounded = RoundHalfEven(divisor);
    // 2^63: the first magnitude outside the 64-bit range.
    fits = std::fabs(rounded) < 9223372036854775808.0;
    if (!fits) return 0;
    if (rounded == 0) RaiseDivByZero();
    return qint64(rounded);
}

qint64 DivInt64(qint64 value, qint64 divisor) {
    // The one quotient outside the range wraps around.
    if (value == std::numeric_limits<qint64>::min() && divisor == -1) return value;
    return value / divisor;
}
} // namespace jx_detail

void TjxArrayProc::SortDouble(QList<double> &values) {
    // Values within 1e-12 of each other count as equal and may come out in any
    // order, so the exact order is one valid result; NaN goes last.
    std::sort(values.begin(), values.end(), [](double a, double b) {
        if (std::isnan(a)) return false;
        if (std::isnan(b)) return true;
        return a < b;
    });
}

void TjxArrayProc::Sort(QStringList &values) {
    std::sort(values.begin(), values.end(),
              [](const QString &a, const QString &b) { return CompareTextAscii(a, b) < 0; });
}

QStringList TjxArrayProc::DoubleArrayToStrings(const QList<double> &values) {
    QStringList texts;
    texts.reserve(values.size());
    for (double v : values) texts.append(FormatFloatGeneral(v, 15, 4, QLatin1Char(',')));
    return texts;
}

QString TjxArrayProc::JoinStrings(const QStringList &items, const QString &aSeparator) {
    QString result;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) result += aSeparator;
        result += items[i];
    }
    return result;
}
