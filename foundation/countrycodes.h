#pragma once
// The world's countries after ISO 3166-1 with their UN M49 regions, and the
// English country name for a two-letter code.

#include <QString>
#include <QStringList>

class TStringList;

// Columns of a row of the constant table.
enum TjxCountryCodeColumn : int {
    ccName,
    ccAlpha2,
    ccAlpha3,
    ccNumeric,
    ccIso3166_2,
    ccRegion,
    ccSubRegion,
    ccIntermediateRegion,
    ccRegionCode,
    ccSubRegionCode,
    ccIntermediateRegionCode,
};
inline constexpr int jxCountryCodeColumns = 11;

// The constant table: jxCountryCodeDataCount rows of eleven UTF-8 strings.
extern const char *const jxCountryCodeData[][jxCountryCodeColumns];
extern const int jxCountryCodeDataCount;

class TjxCountryCodes {
public:
    static int Count() { return jxCountryCodeDataCount; }
    static QString CountryName(int aIndex);
    static QString Alpha2(int aIndex);
    static int IndexFromAlpha2(const QString &aCode);
    static QString CountryNameFromAlpha2(const QString &aCode, const QString &aDefault);
    static void CountryNamesFromAlpha2(const QStringList &aCodes, TStringList &aStrings);

private:
    static void CheckIndex(int aIndex, const char *aOperation);
};
