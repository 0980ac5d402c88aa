// The whole catalogue through SF6: import, export and their round trip.

#include "sf6test.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "foundation/cp1252.h"
#include "support/testutil.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Member by member as text lines, so that a difference shows as lines.
void ExpectSameMembers(const QMap<QString, QByteArray> &aExpected, const QMap<QString, QByteArray> &aActual) {
    for (const QString &name : TSf6Files::MemberNames())
        EXPECT_EQ(LinesOf(aActual.value(name)), LinesOf(aExpected.value(name))) << name.toStdString();
}

TEST(Sf6RoundTrip, CanonicalArchiveComesBackMemberByMember) {
    const QMap<QString, QByteArray> fixture = FixtureMembers(QStringLiteral("basic"));
    const TIndependentRead written = ReadIndependently(RoundTrip(ZipOf(fixture)));
    ExpectSameMembers(fixture, written.Members);
    for (const QString &name : TSf6Files::MemberNames())
        EXPECT_EQ(written.Members.value(name), fixture.value(name)) << name.toStdString();
}

} // namespace

namespace {

// The catalogue XML without the change stamps and with the GUIDs the
// reorganisation gives its new matchings numbered in order of appearance,
// for comparing catalogues.
QString CatalogueXml(Tvsk6Dataobject &aRoot) {
    QString xml = QString::fromUtf8(aRoot.SaveToXmlBytes());
    static const QRegularExpression stamps(QStringLiteral("<ED>[0-9]*</ED>"));
    xml.remove(stamps);
    static const QRegularExpression guid(QStringLiteral("[0-9A-F]{32}"));
    QStringList seen;
    QString result;
    qsizetype last = 0;
    for (const QRegularExpressionMatch &m : guid.globalMatch(xml)) {
        if (m.captured() == MatchingGuidRK7Auto()) continue;
        if (!seen.contains(m.captured())) seen << m.captured();
        result += xml.mid(last, m.capturedStart() - last) + QStringLiteral("GUID") +
                  QString::number(seen.indexOf(m.captured()));
        last = m.capturedEnd();
    }
    return result + xml.mid(last);
}

QByteArray Joined(const QStringList &aLines) {
    return StringToCp1252(aLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Each variant of the canonical archive changes some members.
struct TVariant {
    const char *name;
    std::function<void(QMap<QString, QByteArray> &)> change;
};

QStringList Lines(const QMap<QString, QByteArray> &aMembers, const char *aName) {
    return LinesOf(aMembers.value(QString::fromLatin1(aName)));
}

const std::vector<TVariant> &Variants() {
    static const std::vector<TVariant> variants{
        {"unsorted and duplicate lines",
         [](QMap<QString, QByteArray> &m) {
             for (const char *name : {"LensPrice.Dat", "LensRange.Dat", "Information.Dat", "OptionsPrice.Dat"}) {
                 QStringList lines = Lines(m, name);
                 std::reverse(lines.begin(), lines.end());
                 lines << lines.first() << lines.last().toLower();
                 m[QString::fromLatin1(name)] = Joined(lines);
             }
         }},
        {"base curves under their other name",
         [](QMap<QString, QByteArray> &m) {
             m.insert(QStringLiteral("LensBaseCurves.Dat"), m.take(QStringLiteral("BaseCurve.Dat")));
         }},
        {"version 6.8.1 with the old price layout",
         [](QMap<QString, QByteArray> &m) {
             QStringList head = Lines(m, "Head.dat");
             for (QString &line : head)
                 if (line.startsWith(QStringLiteral("version "))) line = line.left(30) + QStringLiteral("6.8.1");
             m[QStringLiteral("Head.dat")] = Joined(head);
             QStringList prices = Lines(m, "LensPrice.Dat");
             // Four diameter columns: the elliptic mark's column goes.
             for (QString &line : prices) line.remove(10, 1);
             m[QStringLiteral("LensPrice.Dat")] = Joined(prices);
         }},
        {"short lines of an older writer",
         [](QMap<QString, QByteArray> &m) {
             QStringList ranges = Lines(m, "LensRange.Dat");
             for (QString &line : ranges) line.truncate(114);
             m[QStringLiteral("LensRange.Dat")] = Joined(ranges);
             QStringList types = Lines(m, "LensType.Dat");
             for (QString &line : types) line.truncate(141);
             m[QStringLiteral("LensType.Dat")] = Joined(types);
             QStringList options = Lines(m, "Options.Dat");
             for (QString &line : options) line.truncate(138);
             m[QStringLiteral("Options.Dat")] = Joined(options);
         }},
        {"lines for unknown products and a lower-case surcharge",
         [](QMap<QString, QByteArray> &m) {
             QStringList prices = Lines(m, "LensPrice.Dat");
             prices << QStringLiteral("XX999965   01000000000100");
             m[QStringLiteral("LensPrice.Dat")] = Joined(prices);
             QStringList options = Lines(m, "Options.Dat");
             options << QStringLiteral("p2    ") + options.first().mid(6);
             m[QStringLiteral("Options.Dat")] = Joined(options);
             QStringList ranges = Lines(m, "LensRange.Dat");
             ranges << QStringLiteral("XX9999") + ranges.first().mid(6, 97) + QStringLiteral("005") +
                           ranges.first().mid(106);
             m[QStringLiteral("LensRange.Dat")] = Joined(ranges);
         }},
        {"a general coating price line without material flags",
         [](QMap<QString, QByteArray> &m) {
             QStringList prices = Lines(m, "OptionsPrice.Dat");
             for (QString &line : prices)
                 if (line.startsWith(QStringLiteral("TI0001"))) line.replace(14, 4, QStringLiteral("0000"));
             m[QStringLiteral("OptionsPrice.Dat")] = Joined(prices);
         }},
    };
    return variants;
}

TEST(Sf6RoundTrip, InformationOfAKindNotDefinedTravelsAsCatalogueXml) {
    QMap<QString, QByteArray> members = FixtureMembers(QStringLiteral("basic"));
    members[QStringLiteral("Information.Dat")] =
        Joined(Lines(members, "Information.Dat") + L({"0GL100101001Art 01", "0GL100101002zweite Zeile"}));
    auto imported = NewRoot();
    Import(*imported, ZipOf(members));
    auto loaded = NewRoot();
    loaded->LoadFromXMLStream(imported->SaveToXmlBytes());
    for (Tvsk6Dataobject *root : {imported.get(), loaded.get()}) {
        const Tvsk6DataGlas *glas = root->Glasliste().GlasObjectByEdvCode(QStringLiteral("GL1001"), 1);
        ASSERT_NE(glas, nullptr);
        EXPECT_EQ(glas->Info().GetInfotext(1, iftNichtDefiniert), QStringLiteral("Art 01\r\nzweite Zeile"));
    }
    const QStringList exported = LinesOf(MembersOf(Export(*loaded)).value(QStringLiteral("Information.Dat")));
    EXPECT_EQ(exported, LinesOf(MembersOf(Export(*imported)).value(QStringLiteral("Information.Dat"))));
    EXPECT_EQ(exported.filter(QStringLiteral("Art 01")).size(), 1);
}

TEST(Sf6RoundTrip, SecondRoundTripChangesNothing) {
    for (const TVariant &variant : Variants()) {
        SCOPED_TRACE(variant.name);
        QMap<QString, QByteArray> members = FixtureMembers(QStringLiteral("basic"));
        variant.change(members);
        const QByteArray first = RoundTrip(ZipOf(members));
        const QByteArray second = RoundTrip(first);
        const QMap<QString, QByteArray> a = MembersOf(first);
        const QMap<QString, QByteArray> b = MembersOf(second);
        for (const QString &name : TSf6Files::MemberNames())
            EXPECT_EQ(LinesOf(b.value(name)), LinesOf(a.value(name))) << name.toStdString();
    }
}

TEST(Sf6RoundTrip, VariantsReadAsTheCanonicalArchive) {
    // Every variant holds the catalogue of the canonical archive (a general
    // price line without material flags keeps its price for the coating's
    // material); lines an older writer left short read as defaults.
    const QMap<QString, QByteArray> fixture = FixtureMembers(QStringLiteral("basic"));
    for (int i = 0; i < int(Variants().size()); ++i) {
        const TVariant &variant = Variants()[size_t(i)];
        SCOPED_TRACE(variant.name);
        QMap<QString, QByteArray> members = fixture;
        variant.change(members);
        const QMap<QString, QByteArray> written = MembersOf(RoundTrip(ZipOf(members)));
        for (const QString &name : TSf6Files::MemberNames()) {
            if (i == 3 && (name == QStringLiteral("LensType.Dat") || name == QStringLiteral("Options.Dat"))) continue;
            EXPECT_EQ(LinesOf(written.value(name)), LinesOf(fixture.value(name))) << name.toStdString();
        }
    }
}

TEST(Sf6RoundTrip, ImportOfTheExportIsTheSameCatalogue) {
    const QByteArray fixture = ZipOf(FixtureMembers(QStringLiteral("basic")));
    auto first = NewRoot();
    Import(*first, fixture);
    const QByteArray exported = Export(*first);
    auto second = NewRoot();
    Import(*second, exported);
    auto again = NewRoot();
    Import(*again, fixture);
    // The export leaves its lasting changes in the first catalogue; a fresh
    // import of the same archive is compared.
    EXPECT_EQ(CatalogueXml(*second), CatalogueXml(*again));
}

} // namespace

namespace {

TEST(Sf6RoundTrip, ImportedCatalogueTravelsAsCatalogueXml) {
    // Every part the import fills (addresses, designations, lenses with their
    // ranges, base curves, geometries and prices, coatings with tints, prices
    // and matchings, combinations, groups, substitutions, option names and
    // ranges with the products' range assignments, material properties) is
    // saved and loaded with the load repairs, and exports as before.
    auto imported = NewRoot();
    Import(*imported, ZipOf(FixtureMembers(QStringLiteral("basic"))));
    auto loaded = NewRoot();
    loaded->LoadFromXMLStream(imported->SaveToXmlBytes());
    QList<int> sortNumbers;
    for (int i = 0; i < loaded->Beschichtungsliste().Count(); ++i)
        sortNumbers << loaded->Beschichtungsliste().Items(i)->CustomSortOrderId();
    // Z1 .. P6, AR0001, TI0001: equal numbers after the first coating in reverse list order
    EXPECT_EQ(sortNumbers, QList<int>({0, 8, 7, 6, 5, 4, 3, 2, 1, 9, 10}));
    const QMap<QString, QByteArray> fromImport = MembersOf(Export(*imported));
    const QMap<QString, QByteArray> fromXml = MembersOf(Export(*loaded));
    for (const QString &name : TSf6Files::MemberNames()) {
        QStringList expected = LinesOf(fromImport.value(name));
        QStringList actual = LinesOf(fromXml.value(name));
        if (name == QStringLiteral("Options.Dat")) {
            // Reading the coating list numbers the custom order anew: the
            // nine surcharges, without a number of their own, go first.
            ASSERT_EQ(expected.size(), 2);
            EXPECT_EQ(expected[0].mid(116, 3), QStringLiteral("001"));
            EXPECT_EQ(expected[1].mid(116, 3), QStringLiteral("002"));
            expected[0].replace(116, 3, QStringLiteral("009"));
            expected[1].replace(116, 3, QStringLiteral("010"));
        }
        if (name == QStringLiteral("OrderOptionsRange.Dat")) { EXPECT_FALSE(expected.isEmpty()); }
        EXPECT_EQ(actual, expected) << name.toStdString();
    }
}

} // namespace
