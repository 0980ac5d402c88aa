// Coatings whose general price lines mix the kinds: lines for any sphere/toric
// (single vision/multifocal) beside lines for the specific ones. Every line
// lives through import, reorganisation, catalogue XML and export, and keeps
// its price.

#include "sf6test.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/optionpricegroupmatching.h"
#include "catalogue/pricing/adresse.h"
#include "catalogue/types/sf6options.h"
#include "foundation/cp1252.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// A general AR0001 line: sph/tor and single/multi digit, material flags, and
// five prices counting up from aBase.
QString Line(const char *aKinds, const char *aMaterials, int aBase) {
    QString line = QStringLiteral("AR0001      ") + QString::fromLatin1(aKinds) + QString::fromLatin1(aMaterials);
    for (int i = 0; i < 5; ++i) line += QStringLiteral("%1").arg((aBase + i) * 100, 7, 10, QLatin1Char('0'));
    return line;
}

struct TCase {
    const char *name;
    QStringList lines; // AR0001's general lines, sorted as the archive holds them
    const char *konkret; // whose price a sphere, single-vision lens reads
};

const std::vector<TCase> &Cases() {
    static const std::vector<TCase> cases{
        {"any kind beside sphere/toric and single/multi",
         {Line("00", "1111", 10), Line("11", "1111", 20), Line("12", "1111", 30), Line("21", "1111", 40),
          Line("22", "1111", 50)},
         "11"},
        {"any kind beside single/multi",
         {Line("00", "1111", 10), Line("01", "0110", 20), Line("01", "1001", 25), Line("02", "1111", 30)},
         "01"},
        {"any kind beside sphere/toric",
         {Line("00", "1111", 10), Line("10", "1111", 20), Line("20", "1111", 30)},
         "10"},
        {"sphere/toric apart from single/multi",
         {Line("01", "1111", 20), Line("02", "1111", 30), Line("10", "1111", 40), Line("20", "1111", 50)},
         "10"},
    };
    return cases;
}

QByteArray Joined(const QStringList &aLines) {
    return StringToCp1252(aLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The canonical archive with AR0001's general line replaced.
QMap<QString, QByteArray> Archive(const TCase &aCase) {
    QMap<QString, QByteArray> members = FixtureMembers(QStringLiteral("basic"));
    QStringList prices = LinesOf(members.value(QStringLiteral("OptionsPrice.Dat")));
    prices.removeIf([](const QString &l) { return l.startsWith(QStringLiteral("AR0001      ")); });
    prices << aCase.lines;
    std::sort(prices.begin(), prices.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    members[QStringLiteral("OptionsPrice.Dat")] = Joined(prices);
    return members;
}

Tvsk6DataBeschichtungspreisListe &Preise(Tvsk6Dataobject &aRoot) {
    return aRoot.Beschichtungsliste()
        .BeschichtungsObjectByEdvCode(QStringLiteral("AR0001"), 1)
        ->BeschichtungsPreisListe();
}

TSf6DataoptionsPrice Parsed(Tvsk6Dataobject &aRoot, const QString &aLine) {
    TSf6DataoptionsPrice d;
    Sf6LineToDataoptionsPrice(d, aLine, aRoot.Adressliste().FirstAdresseObject()->PriceFieldDecimals());
    return d;
}

// Each line's prices read through the look-up by its SF6 key, for each of its
// materials; a concrete sphere, single-vision lens of each material reads the
// prices of the most specific line.
void ExpectPricesOfTheLines(Tvsk6Dataobject &aRoot, const TCase &aCase) {
    Tvsk6DataBeschichtungspreisListe &preise = Preise(aRoot);
    for (const QString &line : aCase.lines) {
        SCOPED_TRACE(line.toStdString());
        const TSf6DataoptionsPrice d = Parsed(aRoot, line);
        for (Tvsk6Material m : {emSilikat, emKunststoff, emPolycarbonat, emTrivex}) {
            if (!d.MaterialSet.Contains(m)) continue;
            const auto key = TvskxBeschichtungsPreisSf6Prop::create(m, d.SphTor, d.EinMehr, QString());
            for (int id = 1; id <= 5; ++id)
                EXPECT_DOUBLE_EQ(preise.GetBeschichtungspreisValue(QString(), key, id, false), d.Preis[id - 1])
                    << "material " << int(m) << ", price " << id;
            if (line.mid(12, 2) != QLatin1String(aCase.konkret)) continue;
            const auto lens = TvskxBeschichtungsPreisSf6Prop::create(m, bstSphaerisch, bemEinstaerken, QString());
            for (int id = 1; id <= 5; ++id)
                EXPECT_DOUBLE_EQ(preise.GetBeschichtungspreisValueEgalVerwenden(QString(), lens, id, false),
                                 d.Preis[id - 1])
                    << "lens of material " << int(m) << ", price " << id;
        }
    }
}

QStringList ExportedPrices(Tvsk6Dataobject &aRoot) {
    return LinesOf(MembersOf(Export(aRoot)).value(QStringLiteral("OptionsPrice.Dat")));
}

TEST(Sf6MixedKinds, EveryLineComesBackWithItsPrices) {
    for (const TCase &c : Cases()) {
        SCOPED_TRACE(c.name);
        const QMap<QString, QByteArray> archive = Archive(c);
        const QStringList expected = LinesOf(archive.value(QStringLiteral("OptionsPrice.Dat")));

        auto imported = NewRoot();
        Import(*imported, ZipOf(archive));
        ExpectPricesOfTheLines(*imported, c);

        // The document keeps the catalogue as XML beside the archive.
        auto loaded = NewRoot();
        loaded->LoadFromXMLStream(imported->SaveToXmlBytes());
        ExpectPricesOfTheLines(*loaded, c);
        EXPECT_EQ(ExportedPrices(*loaded), expected);

        const QByteArray exported = Export(*imported);
        EXPECT_EQ(LinesOf(MembersOf(exported).value(QStringLiteral("OptionsPrice.Dat"))), expected);
        auto again = NewRoot();
        Import(*again, exported);
        ExpectPricesOfTheLines(*again, c);
        EXPECT_EQ(ExportedPrices(*again), expected);
    }
}

TEST(Sf6MixedKinds, EachKindFamilyGetsItsMatchings) {
    // Any kind beside sphere/toric and single/multi: per material one
    // matching without power range and four with one.
    auto root = NewRoot();
    Import(*root, ZipOf(Archive(Cases()[0])));
    const TvskXDataOptionPriceGroupMatchingListe &matchings =
        root->Beschichtungsliste().BeschichtungsObjectByEdvCode(QStringLiteral("AR0001"), 1)
            ->OptionPriceGroupMatchingListe();
    QStringList names;
    matchings.MatchingNamesToStrings(names);
    for (const char *name : {"Kunststoff", "Kunststoff/Sph/Einst", "Kunststoff/Tor/Mehrst", "Silikat",
                             "Silikat/Tor/Einst", "Trivex/Sph/Mehrst"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
    EXPECT_EQ(names.size(), 4 * 5 + 1); // and the special-price lens
}

TEST(Sf6MixedKinds, UnmixedCoatingsKeepTheirLines) {
    // Only one family: the lines of the other are not invented.
    for (const QStringList &lines :
         {QStringList{Line("00", "1111", 10)}, QStringList{Line("11", "1111", 20), Line("12", "1111", 30),
                                                             Line("21", "1111", 40), Line("22", "1111", 50)}}) {
        const TCase c{"unmixed", lines, ""};
        const QMap<QString, QByteArray> archive = Archive(c);
        EXPECT_EQ(LinesOf(MembersOf(RoundTrip(ZipOf(archive))).value(QStringLiteral("OptionsPrice.Dat"))),
                  LinesOf(archive.value(QStringLiteral("OptionsPrice.Dat"))));
    }
}

TEST(Sf6MixedKinds, AGeneralLineWithoutMaterialFlagsKeepsItsPriceForEveryMaterial) {
    // Neither the coating nor its one general line names a material: the
    // line stands for all four, through import, catalogue XML and export.
    const TCase c{"no material flags", {Line("00", "0000", 10)}, ""};
    QMap<QString, QByteArray> archive = Archive(c);
    QStringList options = LinesOf(archive.value(QStringLiteral("Options.Dat")));
    for (QString &line : options)
        if (line.startsWith(QStringLiteral("AR0001"))) line.replace(63, 4, QStringLiteral("0000"));
    archive[QStringLiteral("Options.Dat")] = Joined(options);
    const auto expectPrices = [&](Tvsk6Dataobject &aRoot, const char *aWhere) {
        SCOPED_TRACE(aWhere);
        Tvsk6DataBeschichtungspreisListe &preise = Preise(aRoot);
        const TSf6DataoptionsPrice d = Parsed(aRoot, c.lines[0]);
        for (Tvsk6Material m : {emSilikat, emKunststoff, emPolycarbonat, emTrivex}) {
            const auto key = TvskxBeschichtungsPreisSf6Prop::create(m, bstEgal, bemEgal, QString());
            for (int id = 1; id <= 5; ++id)
                EXPECT_DOUBLE_EQ(preise.GetBeschichtungspreisValue(QString(), key, id, false), d.Preis[id - 1])
                    << "material " << int(m) << ", price " << id;
        }
    };

    auto imported = NewRoot();
    Import(*imported, ZipOf(archive));
    expectPrices(*imported, "import");
    auto loaded = NewRoot();
    loaded->LoadFromXMLStream(imported->SaveToXmlBytes());
    expectPrices(*loaded, "catalogue XML");
    for (Tvsk6Dataobject *root : {imported.get(), loaded.get()}) {
        const QByteArray exported = Export(*root);
        EXPECT_EQ(LinesOf(MembersOf(exported).value(QStringLiteral("OptionsPrice.Dat"))).filter(
                      QStringLiteral("AR0001      00")),
                  QStringList{Line("00", "1111", 10)});
        auto again = NewRoot();
        Import(*again, exported);
        expectPrices(*again, "export and import");
    }
}

} // namespace
