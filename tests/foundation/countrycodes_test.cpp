// The country table: order, names, lookups by code and index errors.

#include "foundation/countrycodes.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "support/testutil.h"

#include <QSet>

// Spot checks catch a row inserted, lost or moved, since a shift changes the index of the rows
// behind it. Several samples carry accents or long official names, where the encoding or wording
// is easily damaged.
TEST(CountryCodes, RowsInOrder) {
    // ASSERT ends the test here on a wrong count, because the samples below index rows up to 248.
    ASSERT_EQ(TjxCountryCodes::Count(), 249);
    struct Row {
        int index;
        const char *code;
        const char *name;
    } rows[] = {{0, "AF", "Afghanistan"},
                {1, "AX", "Åland Islands"},
                {26, "BO", "Bolivia (Plurinational State of)"},
                {27, "BQ", "Bonaire"},
                {54, "CI", "Côte d'Ivoire"},
                {57, "CW", "Curaçao"},
                {83, "DE", "Germany"},
                {118, "KP", "Korea (Democratic People's Republic of)"},
                {181, "RE", "Réunion"},
                {185, "BL", "Saint Barthélemy"},
                {186, "SH", "Saint Helena"},
                {217, "TW", "Taiwan"},
                {234, "GB", "United Kingdom of Great Britain and Northern Ireland"},
                {243, "VI", "Virgin Islands (U.S.)"},
                {248, "ZW", "Zimbabwe"}};
    for (const Row &r : rows) {
        EXPECT_EQ(TjxCountryCodes::Alpha2(r.index), QLatin1String(r.code)) << r.index;
        EXPECT_EQ(TjxCountryCodes::CountryName(r.index), QString::fromUtf8(r.name)) << r.index;
    }
    // Duplicates collapse in the set, so a final size of 249 proves that the codes are distinct.
    QSet<QString> codes;
    for (int i = 0; i < TjxCountryCodes::Count(); ++i) {
        const QString code = TjxCountryCodes::Alpha2(i);
        EXPECT_EQ(code.size(), 2) << i;
        codes.insert(code);
        // Reads the raw table instead of an accessor, to tie the subdivision column to the code of
        // its own row.
        EXPECT_EQ(QString::fromUtf8(jxCountryCodeData[i][ccIso3166_2]), QStringLiteral("ISO 3166-2:") + code);
    }
    EXPECT_EQ(codes.size(), 249);
}

TEST(CountryCodes, SampleRowColumns) {
    // Joins the cells of one row with bars, so an empty cell shows up as two bars in a row or a
    // bar at the end. The code must exist: the lookup returns -1 otherwise, and the table would be
    // read before its start.
    auto row = [](const char *code) {
        QStringList cells;
        const int i = TjxCountryCodes::IndexFromAlpha2(QLatin1String(code));
        for (int c = 0; c < jxCountryCodeColumns; ++c) cells.append(QString::fromUtf8(jxCountryCodeData[i][c]));
        return cells.join(QLatin1Char('|'));
    };
    // Numeric codes are stored as text, which keeps leading zeros as in 004.
    EXPECT_EQ(row("AF"), QStringLiteral("Afghanistan|AF|AFG|004|ISO 3166-2:AF|Asia|Southern Asia||142|034|"));
    // Antarctica has no region, so the six cells after its subdivision code are empty.
    EXPECT_EQ(row("AQ"), QStringLiteral("Antarctica|AQ|ATA|010|ISO 3166-2:AQ||||||"));
    EXPECT_EQ(row("ZM"), QStringLiteral("Zambia|ZM|ZMB|894|ISO 3166-2:ZM|Africa|Sub-Saharan Africa|Eastern Africa|002|202|014"));
    EXPECT_EQ(row("DE"), QStringLiteral("Germany|DE|DEU|276|ISO 3166-2:DE|Europe|Western Europe||150|155|"));
}

TEST(CountryCodes, LookupsByCode) {
    // Lookup ignores case and gives -1 for an unknown or empty code.
    EXPECT_EQ(TjxCountryCodes::IndexFromAlpha2(QStringLiteral("de")), 83);
    EXPECT_EQ(TjxCountryCodes::IndexFromAlpha2(QStringLiteral("XX")), -1);
    EXPECT_EQ(TjxCountryCodes::IndexFromAlpha2(QString()), -1);
    EXPECT_EQ(TjxCountryCodes::CountryNameFromAlpha2(QString(), QStringLiteral("?")), QStringLiteral("?"));
    EXPECT_EQ(TjxCountryCodes::CountryNameFromAlpha2(QStringLiteral("ch"), QStringLiteral("?")),
              QStringLiteral("Switzerland"));

    TStringList names;
    names.Add(QStringLiteral("alt"));
    int changes = 0;
    names.OnChange = [&] { ++changes; };
    // The old entry is replaced, the unknown XX is skipped without a placeholder, and the names
    // follow the order of the codes given.
    TjxCountryCodes::CountryNamesFromAlpha2({QStringLiteral("CH"), QStringLiteral("XX"), QStringLiteral("AT")}, names);
    EXPECT_EQ(names.ToStringList(), (QStringList{QStringLiteral("Switzerland"), QStringLiteral("Austria")}));
    EXPECT_EQ(changes, 1);  // one change notice for the whole update

    // The largest valid index is Count() - 1 = 248, so 249 is the first one to fail, and the
    // message names both limits.
    EXPECT_THROW_MSG(TjxCountryCodes::CountryName(249), EjxArgumentOutOfRangeException,
                     QStringLiteral("TjxCountryCodes.CountryName -> Index out of Range \r\n\r\n Index:249 MinValue:0 MaxValue:248"));
    EXPECT_THROW(TjxCountryCodes::Alpha2(-1), EjxArgumentOutOfRangeException);
}
