// What the import makes of single members and what the export writes of
// single catalogue parts.

#include "sf6test.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/model/services.h"
#include "catalogue/pricing/adresse.h"
#include "catalogue/pricing/gruppen.h"
#include "catalogue/pricing/lieferbereich.h"
#include "catalogue/pricing/orderoptionranges.h"
#include "catalogue/types/sf6lens.h"
#include "foundation/cp1252.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "support/testutil.h"

#include <QBuffer>

#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

namespace {

// Builds member bytes as the format stores them, in Windows-1252 with CR LF after each line
// including the last. An empty list still gives one CR LF, which is an empty line and not an empty
// member.
QByteArray Joined(const QStringList &aLines) {
    return StringToCp1252(aLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The canonical archive with members replaced or lines added.
class Sf6Archive {
public:
    // Starts from the basic fixture, so a test states just what differs from a catalogue that
    // imports cleanly.
    Sf6Archive() : fMembers(FixtureMembers(QStringLiteral("basic"))) {}
    // Replaces the member, or adds it if the archive has none of that name. The name must be
    // spelled as in the fixture, because the map tells upper and lower case apart. Returning the
    // object lets calls be chained, also on a temporary.
    Sf6Archive &Set(const char *aMember, const QStringList &aLines) {
        fMembers[QString::fromLatin1(aMember)] = Joined(aLines);
        return *this;
    }
    // Puts the line after the existing ones by reading the member back and writing it anew. Lines
    // added by later calls therefore come later in the member, which matters where the last line
    // of a key wins.
    Sf6Archive &Add(const char *aMember, const QString &aLine) {
        QStringList lines = LinesOf(fMembers.value(QString::fromLatin1(aMember)));
        lines << aLine;
        return Set(aMember, lines);
    }
    // Decodes the head, hands it to the callback and encodes it again. A test can change one field
    // by name without counting lines, and the other fields keep the values read from the fixture.
    Sf6Archive &Head(const std::function<void(TSf6DataHead &)> &aChange) {
        TSf6DataHead head;
        Sf6StringsToDataHead(head, TStringList(LinesOf(fMembers.value(QStringLiteral("Head.dat")))));
        aChange(head);
        TStringList lines;
        Sf6DataHeadToStrings(head, lines);
        return Set("Head.dat", lines.ToStringList());
    }
    QByteArray Zip() const { return ZipOf(fMembers); }

private:
    QMap<QString, QByteArray> fMembers;
};

// Each call imports into a new root, so tests can change the result freely and compare two imports
// with each other.
std::unique_ptr<Tvsk6Dataobject> Imported(const Sf6Archive &aArchive) {
    auto root = NewRoot();
    Import(*root, aArchive.Zip());
    return root;
}

// Runs a whole export and returns the lines of one member. Without options it uses those of saving
// a document. The export may change the catalogue, for example by adding price rows, so a test
// that counts rows must do so before calling this.
QStringList ExportedLines(Tvsk6Dataobject &aRoot, const char *aMember,
                          const TSf6Files::TSaveOptionsRec *aOptions = nullptr) {
    TSf6Files files;
    files.DataObjectToSf6Strings(aRoot, aOptions ? *aOptions : TSf6Files::TSaveOptionsRec::DocumentSave(aRoot));
    // Tables are numbered in the order of MemberNames(). The name has to match exactly, case
    // included, as indexOf gives -1 for an unknown name and that is no table.
    return files.Table(int(TSf6Files::MemberNames().indexOf(QString::fromLatin1(aMember)))).Lines();
}

Tvsk6DataGlas &Glas(Tvsk6Dataobject &aRoot, const char *aCode) {
    Tvsk6DataGlas *glas = aRoot.Glasliste().GlasObjectByEdvCode(QString::fromLatin1(aCode), 1);
    // Throwing makes a missing lens fail the test with a message, where using a null pointer would
    // end the whole test program.
    if (!glas) throw Exception(QStringLiteral("no lens"));
    return *glas;
}

Tvsk6DataBeschichtung &Beschichtung(Tvsk6Dataobject &aRoot, const char *aCode) {
    Tvsk6DataBeschichtung *b = aRoot.Beschichtungsliste().BeschichtungsObjectByEdvCode(QString::fromLatin1(aCode), 1);
    if (!b) throw Exception(QStringLiteral("no coating"));
    return *b;
}

// ---------------------------------------------------------------- import

TEST(Sf6Import, DeliveryRangeNamesUpToTheIndexAlsoForUnknownLenses) {
    const QString range = LinesOf(FixtureMembers(QStringLiteral("basic")).value(QStringLiteral("LensRange.Dat")))[0];
    // Builds a line for an unknown lens: a new code in the first six characters, then 97
    // characters of the original, then 005 in characters 104 to 106, and the rest unchanged. Those
    // three digits are the delivery range index.
    auto root = Imported(Sf6Archive().Add("LensRange.Dat", QStringLiteral("XX9999") + range.mid(6, 97) +
                                                               QStringLiteral("005") + range.mid(106)));
    const Tvsk6DataLieferbereichsbezeichnungsliste &bereiche = root->LieferbereichsListe();
    // Index 5 is enough to create the names for ids 1 to 5, although the line's lens does not
    // exist and gets no entry in the lens list.
    ASSERT_EQ(bereiche.Count(), 6);
    for (int id = 1; id <= 5; ++id)
        EXPECT_EQ(bereiche.LieferbereichsbezeichnungNameByID(id), QStringLiteral("Lieferbereich ") + QString::number(id));
    EXPECT_EQ(root->Glasliste().Count(), 2);
}

TEST(Sf6Import, UnfilledPriceFieldLeavesNoDesignationAndNoPrices) {
    // Element 2 is the third price field, and field numbers start at 1, so it belongs to
    // designation id 3.
    auto root = Imported(Sf6Archive().Head([](TSf6DataHead &h) { h.Preisfeldtyp[2] = pftNichtGefuellt; }));
    const Tvsk6DataPreisbezeichnungsliste &bez = root->Preisbezeichnungsliste();
    EXPECT_EQ(bez.Count(), 4);
    EXPECT_EQ(bez.PreisbezeichnungObjectById(3), nullptr);
    const Tvsk6DataGlasPreisListe &preise = Glas(*root, "GL1001").GlasPreisListe();
    // The lens has 8 price lines, and each gives one row per filled field: 8 times 4 makes 32. The
    // fields after the gap keep their ids, so field 4 is still id 4.
    EXPECT_EQ(preise.Count(), 8 * 4);
    for (int i = 0; i < preise.Count(); ++i) EXPECT_NE(preise.ObjectByIndex(i)->PreisBezeichnungsID(), 3);
    // The sonstig kind takes its name from the head.
    EXPECT_EQ(bez.PreisbezeichnungNameByID(4), QStringLiteral("Aktions-EK"));
}

TEST(Sf6Import, PricesOfLensesAndCoatings) {
    auto root = Imported(Sf6Archive()
                             .Head([](TSf6DataHead &h) {
                                 h.Preisfeldtyp[2] = h.Preisfeldtyp[3] = h.Preisfeldtyp[4] = pftNichtGefuellt;
                             })
                             .Set("OptionsPrice.Dat", {QStringLiteral("TI0001      00110000012000002400000060000003")})
                             .Add("LensPrice.Dat", QStringLiteral("GL100165   55120000000700")));
    // Silicate and plastic with two filled fields: four coating prices by SF6
    // key, which read their prices through the matchings made of them.
    Tvsk6DataBeschichtungspreisListe &preise = Beschichtung(*root, "TI0001").BeschichtungsPreisListe();
    // Rows without a matching GUID are the ones made from the SF6 line. Two materials times two
    // filled fields give four.
    int sf6Rows = 0;
    for (int i = 0; i < preise.Count(); ++i)
        if (preise.BeschichtungspreisByIndex(i)->RK7MatchingGuid().isEmpty()) ++sf6Rows;
    EXPECT_EQ(sf6Rows, 4);
    for (Tvsk6Material m : {emSilikat, emKunststoff}) {
        const auto key = TvskxBeschichtungsPreisSf6Prop::create(m, bstEgal, bemEgal, QString());
        EXPECT_DOUBLE_EQ(preise.GetBeschichtungspreisValue(QString(), key, 1, false), 12.0);
        EXPECT_DOUBLE_EQ(preise.GetBeschichtungspreisValue(QString(), key, 2, false), 24.0);
    }
    // Groups out of range read as 49 and 9.
    Tvsk6DataGlas &glas = Glas(*root, "GL1001");
    // The groups are not just stored in the price row: the lens must also have them switched on as
    // price groups. Sphere 55 is limited to 49 and cylinder 12 to 9.
    EXPECT_TRUE(glas.Preisgruppen().GetSph(49));
    EXPECT_TRUE(glas.Preisgruppen().GetCyl(9));
    // The flag is needed because a loop that meets no such row would otherwise pass without having
    // checked a price.
    bool found = false;
    for (int i = 0; i < glas.GlasPreisListe().Count(); ++i) {
        const Tvsk6DataGlasPreis &row = *glas.GlasPreisListe().ObjectByIndex(i);
        if (row.SphGruppe() == 49 && row.CylGruppe() == 9 && row.PreisBezeichnungsID() == 1) {
            found = true;
            EXPECT_DOUBLE_EQ(row.GespeicherterPreis(), 7.0);
        }
    }
    EXPECT_TRUE(found);
}

// Lens price lines: of lines with the same keys the last gives the prices
// (sphere group 55 reads as 49), a code in other letter case finds its lens
// again, and lines of an unknown lens or of a delivery range the catalogue
// lacks make no rows.
TEST(Sf6Import, LensPriceLinesOfOneKeyOtherCaseUnknownLensOrRange) {
    // The keys are lens code, diameter, three blanks, sphere group, cylinder group and delivery
    // range. The price follows as seven digits for each of the five fields, so 300 becomes 0000300
    // five times, a price of 3.00.
    const auto line = [](const char *aKeys, int aPrice) {
        return QString::fromLatin1(aKeys) + QStringLiteral("%1").arg(aPrice, 7, 10, QLatin1Char('0')).repeated(5);
    };
    auto root = Imported(Sf6Archive()
                             .Add("LensPrice.Dat", line("GL100165   4900000", 300))
                             .Add("LensPrice.Dat", line("GL100165   5500000", 400))
                             .Add("LensPrice.Dat", line("gl100170   0300000", 500))
                             .Add("LensPrice.Dat", line("XX999965   0100000", 600))
                             .Add("LensPrice.Dat", line("GL100165   0300009", 700)));
    const Tvsk6DataGlasPreisListe &preise = Glas(*root, "GL1001").GlasPreisListe();
    // The fixture gives 8 times 5 rows. The lines with groups 49 and 55 share one key and add 5,
    // and the line in lower case for diameter 70 adds 5 more. The unknown lens and the delivery
    // range 009 add none.
    EXPECT_EQ(preise.Count(), 8 * 5 + 5 + 5);
    // A set of prices per key shows leftovers: had the first line's rows survived beside the
    // second's, group 49 would hold both 3.00 and 4.00.
    std::map<std::pair<int, int>, std::set<double>> prices; // (sphere group, diameter) -> prices
    for (int i = 0; i < preise.Count(); ++i) {
        const Tvsk6DataGlasPreis &row = *preise.ObjectByIndex(i);
        EXPECT_NE(row.Lieferbereichsindex(), 9);
        prices[{row.SphGruppe(), row.Durchmesser().Dm1()}].insert(row.GespeicherterPreis());
    }
    EXPECT_EQ(prices[std::make_pair(49, 65)], std::set<double>{4.0});
    EXPECT_EQ(prices[std::make_pair(3, 70)], std::set<double>{5.0});
    // The line with range 009 was the one for group 3 with diameter 65, so the absence of this key
    // shows that it made no row under another range either.
    EXPECT_EQ(prices.count({3, 65}), 0u);
    EXPECT_EQ(root->Glasliste().Count(), 2);
}

// Sphere group, cylinder group, price id and price of every price row of the lens.
QStringList PriceRows(Tvsk6Dataobject &aRoot, const char *aCode) {
    // Plain text lets two imports be compared in a single check and makes a difference readable in
    // the output. The rows stay in list order, so a change of order counts as a difference.
    // Diameter and delivery range are not part of the text.
    QStringList rows;
    const Tvsk6DataGlasPreisListe &preise = Glas(aRoot, aCode).GlasPreisListe();
    for (int i = 0; i < preise.Count(); ++i) {
        const Tvsk6DataGlasPreis &row = *preise.ObjectByIndex(i);
        rows << QStringLiteral("%1/%2/%3: %4")
                    .arg(row.SphGruppe())
                    .arg(row.CylGruppe())
                    .arg(row.PreisBezeichnungsID())
                    .arg(row.GespeicherterPreis());
    }
    return rows;
}

TEST(Sf6Import, VersionWithLargePartsKeepsThePriceLayoutOfItsOrder) {
    auto current = Imported(Sf6Archive());
    // Two empty lists would be equal as well, so the comparisons below mean something only if the
    // lens has prices.
    ASSERT_FALSE(PriceRows(*current, "GL1001").isEmpty());
    // The versions below test the comparison part by part. If 6.8.10000 were summed up as 6 times
    // 10000 plus 8 times 100 plus 10000, the result 70800 would pass for something later than 6.9,
    // which gives 60900. The longest number does not even fit into 64 bits and must still count as
    // large.
    const auto withVersion = [](const char *aVersion) {
        return Imported(Sf6Archive().Head([aVersion](TSf6DataHead &h) { h.Version = QString::fromLatin1(aVersion); }));
    };
    // Later than every current version: the current columns.
    for (const char *version : {"61002", "6.10.99999999999", "99999999999999999999"})
        EXPECT_EQ(PriceRows(*withVersion(version), "GL1001"), PriceRows(*current, "GL1001")) << version;
    // Before 6.9, however large its later parts: the old columns.
    for (const char *version : {"6.8.10000", "5.9000.0"})
        EXPECT_NE(PriceRows(*withVersion(version), "GL1001"), PriceRows(*current, "GL1001")) << version;
}

TEST(Sf6Import, SurchargeLinesMakeNoCoating) {
    // An ordinary coating line whose first six characters are replaced by the code p2. As the rest
    // is a valid line, the code alone decides that no coating is made.
    const QString line = LinesOf(FixtureMembers(QStringLiteral("basic")).value(QStringLiteral("Options.Dat")))[0];
    auto plain = Imported(Sf6Archive());
    auto root = Imported(Sf6Archive().Add("Options.Dat", QStringLiteral("p2    ") + line.mid(6)));
    EXPECT_EQ(root->Beschichtungsliste().Count(), plain->Beschichtungsliste().Count());
    EXPECT_EQ(root->Beschichtungsliste().Count(), 11);
}

TEST(Sf6Import, ProductGroupsExcludeOnlyWhereLinesNameGroups) {
    auto root = Imported(Sf6Archive());
    const Tvsk6DataProduktgruppenliste &gruppen = root->ProduktgruppenListe();
    ASSERT_EQ(gruppen.Count(), 2);
    const Tvsk6DataProduktgruppe *standard = gruppen.ProduktgruppeObjectByName(QStringLiteral("Standard"), 1);
    const Tvsk6DataProduktgruppe *premium = gruppen.ProduktgruppeObjectByName(QStringLiteral("Premium"), 1);
    // Both pointers are used below, so the test has to stop here if a group was not found.
    ASSERT_TRUE(standard && premium);
    // Once a lens or coating is named for one group, it is not deliverable in a group it is not
    // named for. GL1001 belongs to Standard, GL2002 is available in Premium, and TI0001 is missing
    // from Premium.
    EXPECT_TRUE(standard->LieferbareGlaeser().IsGlasEdvCodeLieferbar(QStringLiteral("GL1001")));
    EXPECT_FALSE(premium->LieferbareGlaeser().IsGlasEdvCodeLieferbar(QStringLiteral("GL1001")));
    EXPECT_TRUE(premium->LieferbareGlaeser().IsGlasEdvCodeLieferbar(QStringLiteral("GL2002")));
    EXPECT_FALSE(premium->LieferbareBeschichtungen().IsBeschichtungsEdvCodeLieferbar(QStringLiteral("TI0001")));
    // Named in no line: deliverable in every group.
    for (const Tvsk6DataProduktgruppe *g : {standard, premium})
        EXPECT_TRUE(g->LieferbareBeschichtungen().IsBeschichtungsEdvCodeLieferbar(QStringLiteral("AR0001")));
}

TEST(Sf6Import, OrderOptionRangeOfACoating) {
    // The leading 1 marks a coating, while lens lines start with 0. The rest after the code equals
    // the fixture's line for GL2002, so the import can use one range object for both.
    auto root = Imported(Sf6Archive().Add("OrderOptionsRange.Dat", QStringLiteral("1AR00010042+0000400+0000900+0000025")));
    // The lens's and the coating's lines share one range.
    EXPECT_EQ(root->OrderOptionRanges().Count(), 1);
    // The coating refers to the shared range itself. Without this check the count of one could
    // also mean that the added line was ignored.
    EXPECT_EQ(Beschichtung(*root, "AR0001").OrderOptionRanges().OrderOptionRangeCount(), 1);
    EXPECT_EQ(root->OrderOptionRanges().OrderOptionRangeByIndex(0)->RangeName(), QStringLiteral("SF6Import"));
}

TEST(Sf6Import, FailedImportLeavesTheCatalogueAndReportsTheError) {
    auto root = Imported(Sf6Archive());
    // The XML of the whole catalogue serves as its fingerprint: equal bytes afterwards mean that
    // nothing half imported was left behind.
    const QByteArray before = root->SaveToXmlBytes();
    QStringList ranges = LinesOf(FixtureMembers(QStringLiteral("basic")).value(QStringLiteral("LensRange.Dat")));
    ranges[0].replace(21, 4, QStringLiteral("-100")); // a negative cylinder
    // QBuffer works on this byte array without copying it, so the array is a named variable that
    // outlives the buffer.
    QByteArray zip = Sf6Archive().Set("LensRange.Dat", ranges).Zip();
    QBuffer buffer(&zip);
    buffer.open(QIODevice::ReadOnly);
    QStringList errors;
    EXPECT_FALSE(TSf6Files::LoadSf6ZIPStreamToDataobject(*root, buffer, &errors));
    ASSERT_EQ(errors.size(), 1);
    // The message has to name the lens, so that the user can find the bad line in a large
    // catalogue.
    EXPECT_TRUE(errors[0].contains(QStringLiteral("GL1001"))) << errors[0].toStdString();
    EXPECT_EQ(root->SaveToXmlBytes(), before);
    // Sorting by the custom order must be possible again after the failure, for lenses and for
    // coatings. The XML would not show a list left in a locked state.
    EXPECT_TRUE(root->Glasliste().CustomSortOrderIdCanResort());
    EXPECT_TRUE(root->Beschichtungsliste().CustomSortOrderIdCanResort());
}

// Clearing with InitData takes an imported catalogue back to exactly a fresh
// one (callers reuse one catalogue for import after import).
TEST(Sf6Import, ClearingAnImportedCatalogueMakesItFresh) {
    // Both catalogues are made under the same fixed time, so a time stamp cannot make their XML
    // differ. The clock is declared before the scope and therefore outlives it.
    TVskxFixedClock fixedClock(45306.5);
    TVskxClockScope clock(fixedClock);
    const QByteArray fresh = NewRoot()->SaveToXmlBytes();
    auto root = Imported(Sf6Archive());
    // Shows that the import changed the catalogue at all; otherwise clearing it would prove
    // nothing.
    ASSERT_NE(root->SaveToXmlBytes(), fresh);
    root->ClearData(true);
    EXPECT_EQ(root->SaveToXmlBytes(), fresh);
}

// ---------------------------------------------------------------- export

TEST(Sf6Export, LensesOnlyForSf6AndDeliverable) {
    auto root = Imported(Sf6Archive());
    // The fixture's two lenses are taken out in two ways: GL1001 is valid for another catalogue
    // format, and GL2002 is marked as not deliverable at the address. Both must vanish from each
    // member that refers to lenses, or the archive would point to lenses it does not describe.
    Glas(*root, "GL1001").SetGueltigFuerKatalogFormat(kfRk7);
    root->Adressliste().FirstAdresseObject()->LieferbareGlaeserLokal().SetGlasEDVCodeLieferbar(QStringLiteral("GL2002"),
                                                                                               false);
    for (const char *member : {"LensType.Dat", "LensRange.Dat", "LensPrice.Dat", "BaseCurve.Dat", "LensGeo.Dat",
                               "Productgroup.Dat", "OrderOptions.Dat", "OrderOptionsRange.Dat"})
        for (const QString &line : ExportedLines(*root, member))
            EXPECT_FALSE(line.contains(QStringLiteral("GL1001")) || line.contains(QStringLiteral("GL2002")))
                << member << ": " << line.toStdString();
    // The special price of an undeliverable lens is left out.
    for (const QString &line : ExportedLines(*root, "OptionsPrice.Dat"))
        EXPECT_FALSE(line.contains(QStringLiteral("GL2002"))) << line.toStdString();
}

TEST(Sf6Export, PriceFieldsWithoutDesignationAreBlank) {
    auto root = Imported(Sf6Archive());
    TSf6Files::TSaveOptionsRec options = TSf6Files::TSaveOptionsRec::DocumentSave(*root);
    // Id 0 means that no designation is chosen for the field. Id 77 is chosen but does not exist,
    // and the export treats both alike.
    options.PreisbezeichnungsIdPreis3 = 0;
    options.PreisbezeichnungsIdPreis5 = 77; // names no designation
    const QStringList prices = ExportedLines(*root, "LensPrice.Dat", &options);
    ASSERT_EQ(prices.size(), 8);
    // After the keys come 0001000 and 0002000, then seven blanks for field 3, then 0000500. The
    // blanks keep field 4 in its column. Field 5 is blank too, but as the last one it leaves
    // nothing at the end of the line.
    EXPECT_EQ(prices[0], QStringLiteral("GL100165   010000000010000002000       0000500"));
    TSf6DataHead head;
    Sf6StringsToDataHead(head, TStringList(ExportedLines(*root, "Head.dat", &options)));
    // The head has to agree with the price lines: a blank field is declared as not filled, so that
    // an import makes no designation for it. Field 4 keeps its own name.
    EXPECT_EQ(head.Preisfeldtyp[2], pftNichtGefuellt);
    EXPECT_EQ(head.Preisfeldtyp[4], pftNichtGefuellt);
    EXPECT_EQ(head.PreisfeldBezeichnung[3], QStringLiteral("Aktions-EK"));

    // Without designation 1 the lines are still written, through the next field.
    options = TSf6Files::TSaveOptionsRec::DocumentSave(*root);
    // The list of lines must not hang on the first field. With field 1 blank the line keeps its
    // keys, and 0002000 stays in the second price column.
    options.PreisbezeichnungsIdPreis1 = 0;
    EXPECT_EQ(ExportedLines(*root, "LensPrice.Dat", &options)[0],
              QStringLiteral("GL100165   0100000       0002000000080000005000002100"));
}

TEST(Sf6Export, LastingChangesOfTheCatalogue) {
    auto root = Imported(Sf6Archive());
    TSf6Files::TSaveOptionsRec options = TSf6Files::TSaveOptionsRec::DocumentSave(*root);
    options.UidManufacturer = QStringLiteral("UID-NEU");
    Tvsk6DataGlas &glas = Glas(*root, "GL1001");
    // Switching on a price group makes no rows by itself. The export does that, which is why the
    // rows are counted before it and again after it.
    glas.Preisgruppen().SetSph(3, true);
    const int rows = glas.GlasPreisListe().Count();
    const QStringList prices = ExportedLines(*root, "LensPrice.Dat", &options);
    // The manufacturer id given in the options is written back into the address, so it outlasts
    // the export.
    EXPECT_EQ(root->Adressliste().FirstAdresseObject()->UidManufacturer(), QStringLiteral("UID-NEU"));
    // Group 3 now takes part: its rows are made with price 0 for the five fields.
    EXPECT_EQ(prices.size(), 12);
    // Group 3 brings 4 new lines to the 8 existing ones, and each has a row for all five price
    // fields, hence 20 more rows in the catalogue.
    EXPECT_EQ(glas.GlasPreisListe().Count(), rows + 4 * 5);
    EXPECT_TRUE(prices.contains(QStringLiteral("GL100165   030000000000000000000000000000000000000000")));
    // The lock used during the export has to be released at its end, or later changes to the
    // deliverable lenses would meet a locked list.
    EXPECT_FALSE(root->Adressliste().FirstAdresseObject()->LieferbareGlaeserMitExportgruppenupdateLocked());
}

TEST(Sf6Export, OrderOptionLinesFollowTheVersion) {
    auto root = Imported(Sf6Archive());
    // This option exists in the format from 6.10.3 on. With the version of an ordinary save there
    // are 3 lines, and raising the version in the options adds the fourth.
    Glas(*root, "GL1001").OrderOptionsSf6().SetOrderOptionPrio(ooftPupillendurchmesser, oopDFUEMuss);
    TSf6Files::TSaveOptionsRec options = TSf6Files::TSaveOptionsRec::DocumentSave(*root);
    EXPECT_EQ(ExportedLines(*root, "OrderOptions.Dat", &options).size(), 3);
    options.Vsk6Sf6Version = sf_6_10_3;
    EXPECT_EQ(ExportedLines(*root, "OrderOptions.Dat", &options).size(), 4);
    EXPECT_EQ(ExportedLines(*root, "OrderOptionsRange.Dat"),
              L({"0GL20020042+0000400+0000900+0000025"}));
    EXPECT_EQ(ExportedLines(*root, "OrderOptionsNames.Dat").size(), 141);
}

TEST(Sf6Export, ReportsEachLossToTheFormat) {
    auto root = Imported(Sf6Archive());
    TSf6Files::TSaveOptionsRec options = TSf6Files::TSaveOptionsRec::DocumentSave(*root);
    TSf6Files files;
    QStringList losses;
    files.DataObjectToSf6Strings(*root, options, &losses);
    // The unchanged catalogue fits the format, so the messages further down can be put down to the
    // changes made in between.
    EXPECT_EQ(losses, QStringList());

    Tvsk6DataGlas &glas = Glas(*root, "GL1001");
    // The name has 45 characters and the field holds 40, which ends just after the blank before
    // the last word. That is why the report gives exactly "Namen" as lost.
    glas.SetBezeichnung(1, blkLang, QStringLiteral("Einstärkenglas mit einem viel zu langen Namen"));
    glas.OrderOptionsSf6().SetOrderOptionPrio(ooftPupillendurchmesser, oopDFUEMuss); // 6.10.3 on
    Beschichtung(*root, "AR0001").SetBezeichnung(1, blkKurz, QString::fromUtf8("Ω-Schicht"));
    // The letter ó exists in Windows-1252, so the report lists just the first and the last letter
    // of the town.
    root->Adressliste().FirstAdresseObject()->SetOrt(QString::fromUtf8("Łódź"));
    files.DataObjectToSf6Strings(*root, options, &losses);
    const QString lens = QStringLiteral("Glas GL1001 \"Einstärkenglas mit einem viel zu langen Namen\", ");
    // The messages come in the order head, lens, coating. Each names the object, the member and
    // where possible the columns, so that the entry can be found in the catalogue.
    EXPECT_EQ(losses,
              QStringList({QStringLiteral("Kopfdaten, Head.dat Spalte 31: Zeichen außerhalb von Windows-1252 als "
                                          "\"?\" geschrieben: \"Łź\""),
                           lens + QStringLiteral("LensType.Dat Spalte 7 bis 46: Text auf 40 Zeichen gekürzt, "
                                                 "verloren \"Namen\""),
                           lens + QStringLiteral("OrderOptions.Dat: Bestelloption ") +
                               TvskxOrderOptionsFeldTyp::Sf6IndexStrNameFromTyp(ooftPupillendurchmesser, false) +
                               QStringLiteral(" ist in SF6 6.10.2 nicht vorgesehen und wird nicht geschrieben"),
                           QString::fromUtf8("Beschichtung AR0001 \"") + Beschichtung(*root, "AR0001").GetBezeichnung(1, blkLang) +
                               QString::fromUtf8("\", Options.Dat Spalte 120 bis 134: Zeichen außerhalb von "
                                                 "Windows-1252 als \"?\" geschrieben: \"Ω\" in \"Ω-Schicht\"")}))
        << losses.join(QLatin1Char('\n')).toStdString();
    // The lines are those of an export without report.
    TSf6Files silent;
    // Asking for a report must not change what is written, so a second export without one has to
    // give the same lines in all members.
    silent.DataObjectToSf6Strings(*root, options);
    for (int i = 0; i < TSf6Files::MemberNames().size(); ++i) EXPECT_EQ(silent.Table(i).Lines(), files.Table(i).Lines());

    // Numbers wider than their field.
    Beschichtung(*root, "AR0001").SetDMBis(120);
    Beschichtung(*root, "AR0001").SetsphVon(-123);
    files.DataObjectToSf6Strings(*root, options, &losses);
    // Takes the words that introduce the coating from the last message, up to the member name, so
    // the expected texts need not repeat its designation.
    const QString coating = losses.last().left(losses.last().indexOf(QStringLiteral(", Options.Dat")));
    // Within a line the messages follow the columns. The one about the omega in columns 120 to 134
    // is therefore last, and the two number messages for columns 103 and 115 stand right before
    // it.
    EXPECT_EQ(losses.mid(losses.size() - 3, 2),
              QStringList({coating + QStringLiteral(", Options.Dat Spalte 103 bis 107: Zahl -12300 passt nicht in 5 "
                                                    "Stellen, geschrieben \"-2300\""),
                           coating + QStringLiteral(", Options.Dat Spalte 115 bis 116: Zahl 120 passt nicht in 2 "
                                                    "Stellen, geschrieben \"20\"")}))
        << losses.join(QLatin1Char('\n')).toStdString();
}

TEST(Sf6Export, WithoutAddressRaises) {
    // A new catalogue has no address. The head is built from the first one, so the export raises
    // and does not write an archive without a manufacturer.
    auto root = NewRoot();
    TSf6Files files;
    EXPECT_THROW(files.DataObjectToSf6Strings(*root, TSf6Files::TSaveOptionsRec::DocumentSave(*root)),
                 EjxArgumentNilException);
}

} // namespace

namespace {

TEST(Sf6Export, BaseCurveWithoutDiameterIsLeftOut) {
    // SF6 cannot express a base-curve range without diameter; the export
    // leaves it out, so that such a catalogue can still be saved.
    auto root = Imported(Sf6Archive());
    // The new curve has one power range, and that range does not use a diameter. It is the single
    // thing that differs from the fixture.
    Tvsk6DataGlasBasiskurve *curve = Glas(*root, "GL2002").GlasBasiskurvenListe().AddBasiskurve();
    curve->SetBasiskurve(8);
    curve->PowerRanges().AddPowerRange()->SetUseDiameter(false);
    // The member equals the fixture's, so leaving out the range neither adds a line nor disturbs
    // the other curves.
    EXPECT_EQ(ExportedLines(*root, "BaseCurve.Dat"),
              LinesOf(FixtureMembers(QStringLiteral("basic")).value(QStringLiteral("BaseCurve.Dat"))));
    TSf6Files files;
    QStringList losses;
    files.DataObjectToSf6Strings(*root, TSf6Files::TSaveOptionsRec::DocumentSave(*root), &losses);
    // Leaving out is not silent: the report has one entry naming the lens, the member and the
    // curve. The test stops here on another count, because the first entry is read next.
    ASSERT_EQ(losses.size(), 1);
    EXPECT_TRUE(losses[0].startsWith(QStringLiteral("Glas GL2002 ")) &&
                losses[0].endsWith(QStringLiteral(", BaseCurve.Dat: Bereich der Basiskurve 8 ohne Durchmesser wird "
                                                  "nicht geschrieben")))
        << losses[0].toStdString();
}

} // namespace
