/*
 * Looks up rows of a constant country table by index or by two-letter code and returns their UTF-8
 * cells as strings. Code lookups go through IndexFromAlpha2, whose row number then feeds
 * CountryName.
 */
#include "foundation/countrycodes.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

void TjxCountryCodes::CheckIndex(int aIndex, const char *aOperation) {
    CheckIndexRange(aIndex, 0, jxCountryCodeDataCount - 1,
                    QStringLiteral("TjxCountryCodes.") + QLatin1String(aOperation));
}

QString TjxCountryCodes::CountryName(int aIndex) {
    CheckIndex(aIndex, "CountryName");
    return QString::fromUtf8(jxCountryCodeData[aIndex][ccName]);
}

QString TjxCountryCodes::Alpha2(int aIndex) {
    CheckIndex(aIndex, "Alpha2");
    return QString::fromUtf8(jxCountryCodeData[aIndex][ccAlpha2]);
}

// Linear scan where the first match wins; ASCII case is ignored, so "de" matches "DE". Returns -1
// if nothing matches.
int TjxCountryCodes::IndexFromAlpha2(const QString &aCode) {
    for (int i = 0; i < jxCountryCodeDataCount; ++i)
        if (SameTextAscii(QLatin1String(jxCountryCodeData[i][ccAlpha2]), aCode)) return i;
    return -1;
}

QString TjxCountryCodes::CountryNameFromAlpha2(const QString &aCode, const QString &aDefault) {
    const int i = IndexFromAlpha2(aCode);
    return i < 0 ? aDefault : CountryName(i);
}

void TjxCountryCodes::CountryNamesFromAlpha2(const QStringList &aCodes, TStringList &aStrings) {
    aStrings.BeginUpdate();
    try {
        aStrings.Clear();
        for (const QString &code : aCodes) {
            const int i = IndexFromAlpha2(code);
            // Unknown codes are skipped, so positions in aStrings can differ from those in aCodes.
            if (i >= 0) aStrings.Add(CountryName(i));
        }
    } catch (...) {
        // Balances BeginUpdate on failure too; the old contents may already be gone.
        aStrings.EndUpdate();
        throw;
    }
    aStrings.EndUpdate();
}
