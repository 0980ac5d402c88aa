// The font families as the program lists them: each once, without the
// foundry Qt appends to a family it has from several foundries.
#include "foundation/fontsubstitutes.h"

#include "support/testutil.h"

#include <QFontDatabase>

namespace {

TEST(FontFamilies, FoundriesDroppedAndEachFamilyListedOnceAtItsFirstPlace) {
    struct TCase {
        QStringList Given, Listed;
    };
    const TCase cases[] = {
        {{}, {}},
        {{QStringLiteral("Bitstream Charter"), QStringLiteral("C059 [UKWN]"), QStringLiteral("C059 [urw]"),
          QStringLiteral("DejaVu Sans")},
         {QStringLiteral("Bitstream Charter"), QStringLiteral("C059"), QStringLiteral("DejaVu Sans")}},
        // The same family whatever the case of its name.
        {{QStringLiteral("Nimbus Sans [urw]"), QStringLiteral("nimbus sans [UKWN]"), QStringLiteral("P052")},
         {QStringLiteral("Nimbus Sans"), QStringLiteral("P052")}},
        // Brackets that are no foundry suffix stay.
        {{QStringLiteral("[Symbol]"), QStringLiteral("Mono[x]"), QStringLiteral("Serif [1] Book")},
         {QStringLiteral("[Symbol]"), QStringLiteral("Mono[x]"), QStringLiteral("Serif [1] Book")}},
    };
    for (const TCase &c : cases) EXPECT_EQ(PlainFontFamilies(c.Given), c.Listed) << c.Given.join(u'|').toStdString();
}

TEST(FontFamilies, InstalledFamilyOfSeveralFoundriesListedOnceByItsPlainName) {
    const QString family = FamilyOfSeveralFoundries();
    if (family.isEmpty()) GTEST_SKIP() << "no installed font family comes from several foundries";
    ASSERT_FALSE(QFontDatabase::families().contains(family));
    const QStringList names = FontFamilyNames();
    EXPECT_EQ(names.count(family), 1);
    for (const QString &name : names) EXPECT_FALSE(name.endsWith(QLatin1Char(']'))) << name.toStdString();
    EXPECT_TRUE(AvailableFontNames().contains(family));
    EXPECT_TRUE(QFontDatabase::hasFamily(family));
}

} // namespace
