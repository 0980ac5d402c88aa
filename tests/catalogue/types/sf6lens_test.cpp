// Golden lines of the header and the lens members, written column by column
// from the members' column tables.
#include "catalogue/types/sf6lens.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "sf6golden.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

namespace {

// Ascending order matters: the hard coat check below uses the same index for this array and its
// expected values.
const TVsk6Sf6Version kVersions[] = {sf_6_9_6, sf_6_10_1, sf_6_10_2, sf_6_10_3};

// ---------------------------------------------------------------- versions

TEST(Sf6Version, TextsNumbersAndGates) {
    struct Case {
        TVsk6Sf6Version version;
        const char *text;
        int number;
    };
    // Each part after the first takes two decimal digits, so 6.10.2 becomes 6 * 10000 + 10 * 100 +
    // 2 = 61002.
    const Case cases[] = {
        {sf_6_9_6, "6.9.6", 60906}, {sf_6_10_1, "6.10.1", 61001}, {sf_6_10_2, "6.10.2", 61002},
        {sf_6_10_3, "6.10.3", 61003}};
    for (const Case &c : cases) {
        EXPECT_EQ(Vsk6Sf6VersionStr(c.version), QLatin1String(c.text));
        EXPECT_EQ(Sf6VersionInt(c.version), c.number);
        EXPECT_EQ(Sf6VersionIntStr(c.version), QString::number(c.number));
        EXPECT_EQ(Vsk6Sf6VersionFromInt(c.number), c.version);
        // The string form expected here is the packed number such as "61002", not the dotted text
        // that Vsk6Sf6VersionStr returns.
        EXPECT_EQ(Vsk6Sf6VersionFromString(QString::number(c.number)), c.version);
    }
    // Whatever matches none of the four numbers falls back to sf_6_10_3, including 0, an empty
    // string and the dotted "6.9.6".
    EXPECT_EQ(Vsk6Sf6VersionFromInt(61004), sf_6_10_3);
    EXPECT_EQ(Vsk6Sf6VersionFromInt(0), sf_6_10_3);
    EXPECT_EQ(Vsk6Sf6VersionFromString(QStringLiteral("6.9.6")), sf_6_10_3);
    EXPECT_EQ(Vsk6Sf6VersionFromString(QString()), sf_6_10_3);

    EXPECT_TRUE(Sf6VersionIsAtLeast(sf_6_10_2, sf_6_10_2));
    EXPECT_TRUE(Sf6VersionIsAtLeast(sf_6_10_3, sf_6_9_6));
    EXPECT_FALSE(Sf6VersionIsAtLeast(sf_6_10_1, sf_6_10_2));

    // The super hard coat has its own code 2 from 6.10.2 on. The two earlier versions get 1, the
    // code of the plain hard coat, so the distinction is lost there.
    const int superHart[] = {1, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Sf6HartschichtIndexForVersion(hasSuperHart, kVersions[i]), superHart[i]);
        EXPECT_EQ(Sf6HartschichtIndexForVersion(hasHart, kVersions[i]), 1);
        EXPECT_EQ(Sf6HartschichtIndexForVersion(hasNein, kVersions[i]), 0);
    }

    // Unlike the reading functions, which fall back to a default, these two raise on a version
    // they don't know.
    const auto outside = static_cast<TVsk6Sf6Version>(4);
    EXPECT_THROW_MSG(Vsk6Sf6VersionStr(outside), Exception,
                     QStringLiteral("Vsk6Sf6VersionStr -> aVsk6Sf6Version = unbekannt"));
    EXPECT_THROW_MSG(Sf6VersionInt(outside), Exception, S(u"Sf6VersionInt -> aVsk6Sf6Version ungültig"));
}

// ---------------------------------------------------------------- Head.dat

QString K(const char *aKey) { return PadRightBlanks(QLatin1String(aKey), 30); }

// Each line is a key padded to 30 columns with its value straight after it. Fields without a value
// still get their key line, so the number and order of lines don't depend on the data.
TEST(Sf6Head, WritesTheKeyLines) {
    TSf6DataHead head;
    head.Version = QStringLiteral("6.10.2");
    head.SoftwareID = QStringLiteral("Designer 6");
    head.uidmanufacturer = QStringLiteral("UID-TEST-0001");
    head.GueltigAb = EncodeDate(2024, 1, 1);
    head.Land = QStringLiteral("DE");
    head.HerstellerCode = QStringLiteral("TST");
    head.HerstellerSubname = S(u"Werk Süd");
    // This field has no key line of its own. The text must not show up in the expected lines, and
    // it comes back empty after reading.
    head.Herstellername1 = QStringLiteral("not written");
    // False is written as "-".
    head.PreisdefinitionCylinderPlus = false;
    head.ZB = 4;
    head.ZG1 = 6;
    head.ZG2 = 8;
    head.PG1 = 3;
    // The prism groups between PG1 and PG5 are left unset and appear as "0", not as an empty
    // value.
    head.PG5 = 15;
    head.WaehrungVorKomma = QStringLiteral("Euro");
    head.WaehrungnachKomma = QStringLiteral("Cent");
    head.PriceFieldDecimals = pfdNoDeceimals;
    // Each kind is written as a two-digit code; these five give 10, 20, 40, 91 and 00 in field
    // order.
    head.Preisfeldtyp = {pftListenEk, pftEmpfVk, pftBonusEk, pftSonstigVk, pftNichtGefuellt};
    // The array counts from 0 and the keys from 01, so index 3 belongs to
    // pricefield-description-04.
    head.PreisfeldBezeichnung[3] = QStringLiteral("Aktions-EK");
    head.Zeichensatz = 1;
    head.XfdfFilename = QStringLiteral("liste.xfdf");

    TStringList lines;
    // The leftover entry shows that the writer empties the list first; if it appended, there would
    // be 50 lines.
    lines.Add(QStringLiteral("left over"));
    Sf6DataHeadToStrings(head, lines);
    const QStringList expected = {
        K("version") + u"6.10.2",
        K("Software-id") + u"Designer 6",
        K("comment"),
        K("uid-manufacturer") + u"UID-TEST-0001",
        K("uid-postedit"),
        K("Valid-from") + u"20240101",
        K("Valid-until"),
        K("country") + u"DE",
        K("language"),
        K("manufacturer-code") + u"TST",
        K("manufacturer-subcode"),
        K("manufacturer-name"),
        K("manufacturer-subname") + S(u"Werk Süd"),
        K("street"),
        K("zip-code"),
        K("city"),
        K("po-box-zip-code"),
        K("po-box-text"),
        K("phone"),
        K("fax"),
        K("phone-order"),
        K("fax-order"),
        K("mail"),
        K("Url"),
        K("pricedefinition-cylinder") + u"-",
        K("cylindergroup-base") + u"4",
        K("cylindergroup-1") + u"6",
        K("cylindergroup-2") + u"8",
        K("prismgroup-1") + u"3",
        K("prismgroup-2") + u"0",
        K("prismgroup-3") + u"0",
        K("prismgroup-4") + u"0",
        K("prismgroup-5") + u"15",
        K("currencydescription") + u"Euro",
        K("currencydescription-decimals") + u"Cent",
        K("pricefield-decimals") + u"1",
        K("pricefield-01") + u"10",
        K("pricefield-02") + u"20",
        K("pricefield-03") + u"40",
        K("pricefield-04") + u"91",
        K("pricefield-05") + u"00",
        K("pricefield-description-01"),
        K("pricefield-description-02"),
        K("pricefield-description-03"),
        K("pricefield-description-04") + u"Aktions-EK",
        K("pricefield-description-05"),
        K("characterset") + u"1",
        K("printpricelist-filename-pdf"),
        K("printpricelist-filename-xfdf") + u"liste.xfdf",
    };
    EXPECT_EQ(lines.Count(), 49);
    EXPECT_EQ(lines.ToStringList(), expected);

    // Read back into an empty record, every written field returns.
    TSf6DataHead read;
    // The lines just written serve as input, so this checks that writer and reader agree on keys
    // and codes.
    Sf6StringsToDataHead(read, lines);
    EXPECT_EQ(read.Version, head.Version);
    EXPECT_EQ(read.HerstellerSubname, head.HerstellerSubname);
    EXPECT_EQ(read.Herstellername1, QString());
    EXPECT_EQ(read.GueltigAb, head.GueltigAb);
    // A date of 0 stands for no date. It is written as a key without a value and is read back as
    // 0.
    EXPECT_EQ(read.GueltigBis, 0);
    EXPECT_FALSE(read.PreisdefinitionCylinderPlus);
    EXPECT_EQ(read.PG5, 15);
    EXPECT_EQ(read.PriceFieldDecimals, pfdNoDeceimals);
    EXPECT_EQ(read.Preisfeldtyp, head.Preisfeldtyp);
    EXPECT_EQ(read.PreisfeldBezeichnung, head.PreisfeldBezeichnung);
    EXPECT_EQ(read.XfdfFilename, head.XfdfFilename);
}

// The reader changes the fields whose keys occur and leaves the others as they were. A caller who
// wants a clean result has to pass a fresh record.
TEST(Sf6Head, ReadsKeysIgnoringCase) {
    TSf6DataHead head;
    head.Comment = QStringLiteral("kept");
    head.ZG1 = 7;
    // The manufacturer-name key has 17 characters. With 13 blanks it fills the 30 key columns, and
    // 250 more blanks fill the value up to column 280, so "cut off" starts at column 281 and is
    // ignored.
    TStringList lines(QStringList{
        K("VERSION") + u"6.10.1   ",
        K("pricedefinition-cylinder"),
        K("unknown-key") + u"x",
        K("country") + u"AT",
        K("Country") + u"CH",
        K("cylindergroup-2") + u"abc",
        K("pricefield-03") + u"52",
        K("pricefield-decimals") + u"7",
        K("Valid-until") + u"20241331",
        S(u"manufacturer-name") + Blanks(13) + Blanks(250) + u"cut off",
        QString(),
    });
    Sf6StringsToDataHead(head, lines);
    // The blanks after the version are dropped.
    EXPECT_EQ(head.Version, QStringLiteral("6.10.1"));
    EXPECT_TRUE(head.PreisdefinitionCylinderPlus); // every value but "-"
    EXPECT_EQ(head.Land, QStringLiteral("CH"));     // the last of a repeated key
    // A key that is present with text that is no number sets 0. That differs from ZG1, whose key
    // is absent and which keeps its 7.
    EXPECT_EQ(head.ZG2, 0);
    EXPECT_EQ(head.Preisfeldtyp[2], pftHwl);
    // The unknown code 7 falls back to two decimals instead of raising.
    EXPECT_EQ(head.PriceFieldDecimals, pfdTwoDecimals);
    // Month 13 makes the date invalid, which reads the same as no date.
    EXPECT_EQ(head.GueltigBis, 0);
    EXPECT_EQ(head.Herstellername, QString()); // the value ends at column 280
    EXPECT_EQ(head.Comment, QStringLiteral("kept"));
    EXPECT_EQ(head.ZG1, 7);
}

// ---------------------------------------------------------------- LensType.Dat

// Columns 1-89 and 91-141 of a progressive lens; column 90 holds the hard coat.
const QString kLensTypeHead = L({u"GL1001",                                   // 1-6 code
                                 u"Einstaerken 1.6 Kunststoff              ", // 7-46 designation
                                 u"20240115", u"        ",                    // 47-62 dates
                                 u"3", u"1", u"012", u"234",                  // 63-70 focal kind .. conditions
                                 u"9", u"2", u"16000", u"254", u"4200",       // 71-84 brand .. Abbe
                                 u"3", u"0", u"8", u"4", u"1"});              // 85-89 asph. .. phototropic
// Numbers have no decimal point but implied places: 12.34 stands as "1234" and 0.5 as "0050". The
// short designation is padded to its 15 columns.
const QString kLensTypeTail = L({u"2", u"1", u"0", u"1", u"2", u"1", u"0", u"1", // 91-98
                                 u"3", u"3", u"400", u"1234", u"0050",         // 99-111
                                 u"1", u"2", u"0", u"007",                     // 112-117
                                 u"GLS 1.6        ", u"    ",                   // 118-136
                                 u"2", u"2", u"1", u"0", u"1"});               // 137-141

// Passes the same values for every version, so any difference between the lines comes from the
// version alone.
QString WriteLensType(TVsk6Sf6Version aVersion) {
    QString line;
    // The second condition, 1234, is wider than its three columns and keeps its last digits,
    // "234". The refractive index has four implied decimals, so 1.6 becomes "16000", while the
    // density 2.54 has two and becomes "254". The date 0 turns into eight blanks.
    Sf6DataLensTypeToLine(aVersion, QStringLiteral("GL1001"), QStringLiteral("Einstaerken 1.6 Kunststoff"),
                          EncodeDate(2024, 1, 15), 0, emGleitsicht, true, 12, 1234, mgVomGlasUebernehmen,
                          emKunststoff, 1.6, 2.54, 42, aspFreiform, false, etSuperET, facotSAMPLE_GRADIENT, true,
                          hasSuperHart, clsSuperclean, true, false, true, admImPlusbereich, true, false, true, 3,
                          stvoNichtnachtfahrtauglich, 400, 12.34, 0.5, true, ebmitfiktivemGegenglas, false, 7,
                          QStringLiteral("GLS 1.6"), 2, gadDegressionAngeben, true, false, true, true, true, line);
    return line;
}

TEST(Sf6LensType, GoldenLinePerVersion) {
    // 89 columns, the hard coat column and these 51 make the 141 columns of a 6.9.6 line.
    EXPECT_EQ(kLensTypeHead.size(), 89);
    EXPECT_EQ(kLensTypeTail.size(), 51);
    EXPECT_EQ(WriteLensType(sf_6_9_6), kLensTypeHead + u"1" + kLensTypeTail);
    // Later versions append columns and don't move the old ones: 6.10.1 adds one flag, 6.10.2 a
    // second. The hard coat in column 90 changes from "1" to "2" at 6.10.2 as well.
    EXPECT_EQ(WriteLensType(sf_6_10_1), kLensTypeHead + u"1" + kLensTypeTail + u"1");
    EXPECT_EQ(WriteLensType(sf_6_10_2), kLensTypeHead + u"2" + kLensTypeTail + u"11");
    EXPECT_EQ(WriteLensType(sf_6_10_3), kLensTypeHead + u"2" + kLensTypeTail + u"11");
}

// Reads the widest layout. The line reader gets no version; it goes by the columns that the line
// has.
TEST(Sf6LensType, ReadsEveryColumn) {
    TSf6DataLensType d;
    Sf6LineToDataLensType(d, kLensTypeHead + u"2" + kLensTypeTail + u"11");
    EXPECT_EQ(d.EDVCode, QStringLiteral("GL1001"));
    EXPECT_EQ(d.Bezeichnung, QStringLiteral("Einstaerken 1.6 Kunststoff"));
    EXPECT_EQ(d.LieferbarAb, EncodeDate(2024, 1, 15));
    EXPECT_EQ(d.LieferbarBis, 0);
    EXPECT_EQ(d.EinMehrstaerken, emGleitsicht);
    EXPECT_TRUE(d.Ausgleich);
    EXPECT_EQ(d.AusgleichKonditionGlas, 12);
    // The writer was given 1234, but the leading digit didn't fit the column, so reading can't
    // restore it.
    EXPECT_EQ(d.AusgleichKonditionBesch, 234);
    EXPECT_EQ(d.MarkeEco, mgVomGlasUebernehmen);
    EXPECT_EQ(d.Material, emKunststoff);
    EXPECT_EQ(d.Brechungsindex, 1.6);
    EXPECT_EQ(d.dichte, 2.54);
    EXPECT_EQ(d.abbe, 42);
    EXPECT_EQ(d.asphaerisch, aspFreiform);
    EXPECT_FALSE(d.LentiGlas);
    EXPECT_EQ(d.Entspiegelung, etSuperET);
    EXPECT_EQ(d.Farbe, faEinfachVerlauf); // the sample gradient travels as its base kind
    EXPECT_TRUE(d.Phototrop);
    EXPECT_EQ(d.Hart, hasSuperHart);
    EXPECT_EQ(d.Clean, clsSuperclean);
    EXPECT_TRUE(d.UV && !d.Verspiegelt && d.MDM);
    EXPECT_EQ(d.AbweichendeDM, admImPlusbereich);
    EXPECT_TRUE(d.AbweichendeDicke && !d.Versicherung && d.PrismaInkl);
    EXPECT_EQ(d.Filterkategorie, 3);
    EXPECT_EQ(d.StvEinschraenkung, stvoNichtnachtfahrtauglich);
    EXPECT_EQ(d.UVKante, 400);
    EXPECT_EQ(d.UVA, 12.34);
    EXPECT_EQ(d.UVB, 0.5);
    EXPECT_TRUE(d.ErweiterteGarantie);
    EXPECT_EQ(d.Einzelglasbestellung, ebmitfiktivemGegenglas);
    EXPECT_FALSE(d.TravelerService);
    EXPECT_EQ(d.SortOrder, 7);
    EXPECT_EQ(d.KurzBezeichnung, QStringLiteral("GLS 1.6        ")); // read raw
    EXPECT_EQ(d.FilterkategorieBelichtet, 2);
    EXPECT_EQ(d.OfficeGlasAddDeg, gadDegressionAngeben);
    EXPECT_TRUE(d.Polarisierend && !d.Kontraststeigernd && d.HauptschnittInklAdd);
    EXPECT_TRUE(d.WellenfrontOptimierungInkl && d.BlaulichtfilterInkl);

    // A 6.9.6 line leaves the later flags false.
    Sf6LineToDataLensType(d, kLensTypeHead + u"1" + kLensTypeTail);
    // The record is used a second time on purpose. Both flags were true after the first read, so
    // finding them false proves that columns beyond the end of the line reset their fields.
    EXPECT_EQ(d.Hart, hasHart);
    EXPECT_FALSE(d.WellenfrontOptimierungInkl || d.BlaulichtfilterInkl);
}

// Composite colour kinds have two-digit codes; the one column takes the base kind.
TEST(Sf6LensType, ColorColumn) {
    struct Case {
        Tvsk6Farbe farbe;
        const char16_t *column;
        Tvsk6Farbe readBack;
    };
    // Writing is lossy for the composite kinds: facotSAMPLE_COLOR and facotINDIVIDUAL_COLOR both
    // become "2" and both come back as faFarbe.
    const Case cases[] = {
        {faKeine, u"0", faKeine},
        {faDreifachVerlauf, u"6", faDreifachVerlauf},
        {facotINDIVIDUAL_FILTER, u"1", faFilter},
        {facotINDIVIDUAL_COLOR, u"2", faFarbe},
        {facotINDIVIDUAL_GRADIENT_SINGLE, u"4", faEinfachVerlauf},
        {facotINDIVIDUAL_GRADIENT_DOUBLE, u"5", faZweifachVerlauf},
        {facotINDIVIDUAL_GRADIENT_TRIPLE, u"6", faDreifachVerlauf},
        {facotSAMPLE_COLOR, u"2", faFarbe},
        {facotSAMPLE_GRADIENT, u"4", faEinfachVerlauf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.farbe));
        QString line;
        // Everything but the colour is empty, zero or false, so the row's outcome depends on the
        // colour alone.
        Sf6DataLensTypeToLine(sf_6_10_3, QString(), QString(), 0, 0, emEinstaerken, false, 0, 0, mgStandard,
                              emegal, 0, 0, 0, aspSphaerisch, false, etkeine, c.farbe, false, hasNein, clsNein,
                              false, false, false, admNein, false, false, false, 0, stvokeineAngabe, 0, 0, 0, false,
                              ebnichtmoeglich, false, 0, QString(), 0, gadKeineAngabeNotwendig, false, false, false,
                              false, false, line);
        // The index counts from 0, so this is column 88, the "4" in kLensTypeHead.
        EXPECT_EQ(line.mid(87, 1), S(c.column));
        TSf6DataLensType d;
        Sf6LineToDataLensType(d, line);
        EXPECT_EQ(d.Farbe, c.readBack);
    }
}

// ---------------------------------------------------------------- LensRange.Dat

const QString kLensRange696 = L({u"GL1001", u"6570E", u"-0425", u"+0600",   // 1-21
                                  u"0000", u"0400", u"000", u"600",          // 22-35
                                  u"0250", u"0075", u"0350", u"4",           // 36-48
                                  u"AR1   ", u"HC    ", u"      ", u"      ", u"XYZ123", // 49-78
                                  u"1", u"        ", u"20251231",            // 79-95
                                  u"1", u"010", u" ", u"0", u"1", u"1",      // 96-103
                                  u"002", u"55  ", u"05", u"4", u"2"});      // 104-114

// Supplies one set of values for every version, as WriteLensType does for the lens type.
QString WriteLensRange(TVsk6Sf6Version aVersion) {
    QString line;
    // Powers carry a sign and two implied decimals, so -4.25 becomes "-0425". Step sizes are codes
    // and not numbers: as025 is written as "4" and as050 as "2". The empty coating codes still
    // fill their six columns with blanks, which keeps XYZ123 in the fifth slot.
    Sf6DataLensRangeToLine(aVersion, QStringLiteral("GL1001"), Tvsk6Durchmesser::Create(65, 70, true), -4.25, 6,
                           0, 4, 0, 600, 2.5, 0.75, 3.5, as025, QStringLiteral("AR1"), QStringLiteral("HC"),
                           QString(), QString(), QStringLiteral("XYZ123"), true, 0, EncodeDate(2025, 12, 31), true,
                           10, false, true, true, 2, Tvsk6Durchmesser::Create(55, 0, false), 5, as025, as050, 3,
                           line);
    return line;
}

TEST(Sf6LensRange, GoldenLinePerVersion) {
    EXPECT_EQ(kLensRange696.size(), 114);
    EXPECT_EQ(WriteLensRange(sf_6_9_6), kLensRange696);
    // From 6.10.1 on, two columns with the smallest decentration follow column 114; the 3 passed
    // in becomes "03".
    for (TVsk6Sf6Version v : {sf_6_10_1, sf_6_10_2, sf_6_10_3}) EXPECT_EQ(WriteLensRange(v), kLensRange696 + u"03");

    TSf6DataLensRange d;
    Sf6LineToDataLensRange(d, kLensRange696 + u"03");
    EXPECT_EQ(d.EDVCode, QStringLiteral("GL1001"));
    // The trailing "E" of "6570E" sets the third part of the diameter; with a blank there it would
    // be false.
    EXPECT_EQ(d.dm, Tvsk6Durchmesser::Create(65, 70, true));
    EXPECT_EQ(d.SphVon, -4.25);
    EXPECT_EQ(d.SphBis, 6);
    EXPECT_EQ(d.CylVon, 0);
    EXPECT_EQ(d.CylBis, 4);
    EXPECT_EQ(d.CylWirkVon, 0);
    EXPECT_EQ(d.CylWirkBis, 600);
    EXPECT_EQ(d.PrismaBis, 2.5);
    EXPECT_EQ(d.AddVon, 0.75);
    EXPECT_EQ(d.AddBis, 3.5);
    EXPECT_EQ(d.AddStufe, as025);
    EXPECT_EQ(d.SchichtCode1, QStringLiteral("AR1"));
    EXPECT_EQ(d.SchichtCode2, QStringLiteral("HC"));
    EXPECT_EQ(d.SchichtCode3, QString());
    EXPECT_EQ(d.SchichtCode5, QStringLiteral("XYZ123"));
    EXPECT_TRUE(d.SchichtImPreis);
    // Eight blanks in a date column read as 0, so an open start date survives the round trip.
    EXPECT_EQ(d.LieferbarAb, 0);
    EXPECT_EQ(d.LieferbarBis, EncodeDate(2025, 12, 31));
    EXPECT_TRUE(d.Lagerglas);
    EXPECT_EQ(d.Lieferzeit, 10);
    EXPECT_TRUE(!d.Bonusfaehig && d.DFUERabatt && d.Onlinebestellung);
    EXPECT_EQ(d.LieferbereichIndex, 2);
    EXPECT_EQ(d.KleinsterDM, Tvsk6Durchmesser::Create(55, 0, false));
    EXPECT_EQ(d.AbstufungZumKleinstenDM, 5);
    EXPECT_EQ(d.SphStufe, as025);
    EXPECT_EQ(d.CylStufe, as050);
    EXPECT_EQ(d.KleinsteDezentration, 3);

    // Coating codes are read without blanks on either side; a 6.9.6 line has no decentration.
    Sf6LineToDataLensRange(d, kLensRange696.left(48) + u"  AR1 " + kLensRange696.mid(54));
    // The replaced piece covers columns 49 to 54, exactly the first coating slot, so the other
    // fields keep their places.
    EXPECT_EQ(d.SchichtCode1, QStringLiteral("AR1"));
    // The previous read left 3 here. The shorter line must overwrite it with 0.
    EXPECT_EQ(d.KleinsteDezentration, 0);
}

// ---------------------------------------------------------------- BaseCurve.Dat

const QString kBaseCurve6101 = L({u"GL2002", u"65   ", u"-0600", u"+0025", u"0000", u"0200", u"000", u"400",
                                  u"0450"});

TEST(Sf6BaseCurve, GoldenLinePerVersion) {
    // Repeats one record for each version; the last two values, the smallest diameter and its
    // step, reach the line from 6.10.2 on.
    auto write = [](TVsk6Sf6Version aVersion) {
        QString line;
        Sf6DataBaseCurveToLine(aVersion, QStringLiteral("GL2002"), Tvsk6Durchmesser::Create(65, 0, false), -6,
                               0.25, 0, 2, 0, 400, 4.5, Tvsk6Durchmesser::Create(60, 0, false), 5, line);
        return line;
    };
    EXPECT_EQ(kBaseCurve6101.size(), 39);
    EXPECT_EQ(write(sf_6_9_6), kBaseCurve6101);
    EXPECT_EQ(write(sf_6_10_1), kBaseCurve6101);
    // The added diameter takes four columns without the fifth one for the "E", hence "60  " and
    // then "05" for the step.
    EXPECT_EQ(write(sf_6_10_2), kBaseCurve6101 + u"60  05");
    EXPECT_EQ(write(sf_6_10_3), kBaseCurve6101 + u"60  05");

    TSf6DataBaseCurve d;
    Sf6LineToDataBaseCurve(d, kBaseCurve6101 + u"60  05");
    EXPECT_EQ(d.EDVCode, QStringLiteral("GL2002"));
    EXPECT_EQ(d.dm, Tvsk6Durchmesser::Create(65, 0, false));
    EXPECT_EQ(d.SphVon, -6);
    EXPECT_EQ(d.SphBis, 0.25);
    EXPECT_EQ(d.CylBis, 2);
    EXPECT_EQ(d.CylWirkBis, 400);
    EXPECT_EQ(d.Basiskurve, 4.5);
    EXPECT_EQ(d.KleinsterDM, Tvsk6Durchmesser::Create(60, 0, false));
    EXPECT_EQ(d.AbstufungZumKleinstenDM, 5);
    // The base curve is an integer column: a decimal point is no number there.
    Sf6LineToDataBaseCurve(d, kBaseCurve6101.left(35) + u"4.50");
    // The four characters "4.50" fill columns 36 to 39, where 4.5 would have to stand as "0450".
    // The result is 0, not an error.
    EXPECT_EQ(d.Basiskurve, 0);
    // This line stops at column 39, so the diameter of 60 from the read before must be gone.
    EXPECT_TRUE(d.KleinsterDM.IsEmpty());
}

// ---------------------------------------------------------------- LensGeo.Dat

QString WriteGeo(Tvsk6Einmehrstaerken aFocal, Tvsk6GeoDurchmesser aKind, const Tvsk6Durchmesser &aDm,
                 bool aKomplett) {
    // Every call passes values for the segment fields and the progressive fields alike. Zeros in
    // the expected lines therefore come from the writer's choice by focal kind and not from empty
    // input.
    QString line;
    Sf6DataLensGeoToLine(sf_6_10_3, QStringLiteral("GL2002"), aFocal, aKind, aDm, aKomplett, -2, 3.25, 20, 25.5,
                         ntRound, 4, -1.5, -3, 1, -10, 14, 14, 28, 19, 7, 4, brHauptblickrichtung, 18, 14, 3, 2, 2,
                         1.25, 3, line);
    return line;
}

// The line has the same 107 columns for every focal kind. The kind decides which of them carry
// values and which are filled with zeros, so columns don't shift between kinds.
TEST(Sf6LensGeo, FieldsOfTheFocalKind) {
    const Tvsk6Durchmesser dm70 = Tvsk6Durchmesser::Create(70, 0, false);
    // Progressive: the far and progressive fields, the bi/tri fields as 0.
    const QString progressive = L({u"GL2002", u"70   ", u"-0200", u"+0325", u"2000", u"2550", // 1-29
                                   u"0", u"+0400", u"-0150",                                // 30-40
                                   u"+0000", u"+0000", u"+0000",                            // 41-55
                                   u"0000", u"0000", u"0000", u"0000", u"0000",             // 56-75
                                   u"0400", u"1", u"1800", u"1400", u"0300", u"0200",       // 76-96
                                   u"02", u"00125", u"0300"});                              // 97-107
    EXPECT_EQ(progressive.size(), 107);
    EXPECT_EQ(WriteGeo(emGleitsicht, gdAngegebenerDurchmesser, dm70, false), progressive);
    // Office lenses select the same fields as progressive ones.
    EXPECT_EQ(WriteGeo(emOffice, gdAngegebenerDurchmesser, dm70, false), progressive);

    // Bifocal: the segment fields, no intermediate height, no progressive fields.
    const QString bifocal = L({u"GL2002", u"6570 ", u"-0200", u"+0325", u"2000", u"2550",
                               u"3", u"+0400", u"-0150",
                               u"-0300", u"+0100", u"-1000",
                               u"1400", u"1400", u"2800", u"1900", u"0000",
                               u"0000", u"0", u"0000", u"0000", u"0000", u"0000",
                               u"02", u"00000", u"0000"});
    EXPECT_EQ(WriteGeo(emBifo, gdAngegebenerDurchmesser, Tvsk6Durchmesser::Create(65, 70, false), false), bifocal);
    // Trifocal differs from bifocal in columns 72 to 75 alone, where the intermediate height 7
    // appears as "0700".
    EXPECT_EQ(WriteGeo(emTrifo, gdAngegebenerDurchmesser, Tvsk6Durchmesser::Create(65, 70, false), false),
              bifocal.left(71) + u"0700" + bifocal.mid(75));

    // Single vision, all centred diameters, every power: only the decentration is written.
    const QString single = L({u"GL2002", u"00   ", u"          ", u"        ",
                              u"0", u"+0000", u"+0000",
                              u"+0000", u"+0000", u"+0000",
                              u"0000", u"0000", u"0000", u"0000", u"0000",
                              u"0000", u"0", u"0000", u"0000", u"0000", u"0000",
                              u"02", u"00000", u"0000"});
    EXPECT_EQ(single.size(), 107);
    // The diameter of 70 is passed but not written, because the kind asks for "00". The flag for
    // the complete power range blanks both power columns, even though -2 and 3.25 are passed.
    EXPECT_EQ(WriteGeo(emEinstaerken, gdAlleZentrischenDurchmesserRund, dm70, true), single);
    EXPECT_EQ(WriteGeo(emEinstaerkenExtended, gdAlleZentrischenDurchmesserRund, dm70, true), single);

    TSf6DataLensGeo d;
    Sf6LineToDataLensGeo(d, progressive);
    EXPECT_EQ(d.EDVCode, QStringLiteral("GL2002"));
    EXPECT_EQ(d.DurchmesserEigenschaft, gdAngegebenerDurchmesser);
    EXPECT_EQ(d.dm, dm70);
    EXPECT_EQ(d.DmVerikaleHalbachse, 20);
    EXPECT_EQ(d.DmHorizontaleHalbachse, 25.5);
    EXPECT_FALSE(d.WirkungKomplett);
    EXPECT_EQ(d.WirkungSHvon, -2);
    EXPECT_EQ(d.WirkungSHBis, 3.25);
    EXPECT_EQ(d.VertAbstFernbezugspunkt, 4);
    EXPECT_EQ(d.HoriAbstFernbezugspunkt, -1.5);
    // Both this field and the far reference point are 4 in the input, but they come from different
    // columns: 76 to 79 here, 32 to 35 and a sign there.
    EXPECT_EQ(d.VertAbstZentrierKreuzFerne, 4);
    EXPECT_EQ(d.Blickrichtung, brHauptblickrichtung);
    EXPECT_EQ(d.MaxVertAbstNahbezugspunkt, 18);
    EXPECT_EQ(d.MinVertAbstNahbezugspunkt, 14);
    EXPECT_EQ(d.MaxHoriAbstNahbezugspunkt, 3);
    EXPECT_EQ(d.MinHoriAbstNahbezugspunkt, 2);
    EXPECT_EQ(d.KleinsteDezentration, 2);
    EXPECT_EQ(d.MinHoriAbstFernbezugspunkt, 1.25);
    EXPECT_EQ(d.MinVertAbstZentrierKreuzFerne, 3);
    // The same record is read again, now from the line with the segment fields filled.
    Sf6LineToDataLensGeo(d, bifocal);
    EXPECT_EQ(d.Nahteiltyp, ntRound);
    EXPECT_EQ(d.VertAbstTrennkante, -3);
    EXPECT_EQ(d.HoriAbstTrennkante, 1);
    EXPECT_EQ(d.VertAbstMittelpunktNahteil, -10);
    EXPECT_EQ(d.UntererRadiusNahteil, 14);
    EXPECT_EQ(d.ObererRadiusNahteil, 14);
    EXPECT_EQ(d.BreiteNahteil, 28);
    EXPECT_EQ(d.HoeheNahteil, 19);
    Sf6LineToDataLensGeo(d, single);
    // Blank power columns are what marks the complete range; the limits then read as 0, so look at
    // the flag before using them.
    EXPECT_TRUE(d.WirkungKomplett);
    EXPECT_EQ(d.WirkungSHvon, 0);
}

TEST(Sf6LensGeo, DiameterKinds) {
    struct Case {
        Tvsk6GeoDurchmesser kind;
        const char16_t *columns;
    };
    // The diameter columns double as a code: "00" means centred, "0000" decentred, and an "E" in
    // the fifth column elliptical.
    const Case cases[] = {
        {gdAngegebenerDurchmesser, u"6570E"},
        {gdAlleZentrischenDurchmesserRund, u"00   "},
        {gdAlleDezentriertenDurchmesserRund, u"0000 "},
        {gdAlleZentrischenDurchmesserElliptisch, u"00  E"},
        {gdAlleDezentriertenDurchmesserElliptisch, u"0000E"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        // The same real diameter goes in for each kind; with the four "all diameters" kinds it
        // gives way to the code.
        const QString line = WriteGeo(emGleitsicht, c.kind, Tvsk6Durchmesser::Create(65, 70, true), false);
        EXPECT_EQ(line.mid(6, 5), S(c.columns));
        // Half axes only for a given diameter.
        EXPECT_EQ(line.mid(21, 8), c.kind == gdAngegebenerDurchmesser ? QStringLiteral("20002550") : Blanks(8));
        TSf6DataLensGeo d;
        Sf6LineToDataLensGeo(d, line);
        // Reading recovers the kind from the five diameter columns alone, so the codes must stay
        // distinct.
        EXPECT_EQ(d.DurchmesserEigenschaft, c.kind);
    }
    // "All diameters" reads with an empty diameter and no half axes, whatever the columns hold.
    TSf6DataLensGeo d;
    // The power columns are filled here, so the range isn't complete and its upper limit "+0200"
    // reads as 2, while the half axes in the next columns are ignored.
    Sf6LineToDataLensGeo(d, L({u"GL2002", u"00  E", u"+0100+0200", u"20002550"}));
    EXPECT_EQ(d.DurchmesserEigenschaft, gdAlleZentrischenDurchmesserElliptisch);
    EXPECT_TRUE(d.dm.IsEmpty());
    EXPECT_EQ(d.DmVerikaleHalbachse, 0);
    EXPECT_EQ(d.DmHorizontaleHalbachse, 0);
    EXPECT_FALSE(d.WirkungKomplett);
    EXPECT_EQ(d.WirkungSHBis, 2);
}

// ---------------------------------------------------------------- LensPrice.Dat

TEST(Sf6LensPrice, GoldenLines) {
    const Tvsk6Durchmesser dm65 = Tvsk6Durchmesser::Create(65, 0, false);
    // The line is shared by the calls below, each of which replaces its content; the exact
    // comparisons would fail if text were appended.
    QString line;
    // Fields 4 and 5 unused: the line ends at column 39.
    Sf6DataLensPriceToLine(sf_6_10_3, QStringLiteral("GL1001"), dm65, 3, 1, 2, true, 123.45, true, 0, true, 99.99,
                           false, 5, false, 6, pfdTwoDecimals, 0, 0, line);
    // The second price is in use with the value 0 and is written as zeros. That keeps it apart
    // from an unused field, which is blank or, at the end, missing.
    EXPECT_EQ(line, L({u"GL1001", u"65   ", u"03", u"01", u"002", u"0012345", u"0000000", u"0009999"}));
    // The fields before the prices take 6 + 5 + 2 + 2 + 3 = 18 columns, and three prices of seven
    // columns bring the line to 39.
    EXPECT_EQ(line.size(), 39);

    // An unused field in the middle stays blank; the dates follow from 6.10.1 on.
    Sf6DataLensPriceToLine(sf_6_10_1, QStringLiteral("GL1001"), dm65, 49, 9, 0, true, 1, false, 2, true, 3, true,
                           4, true, 5, pfdTwoDecimals, EncodeDate(2024, 3, 1), 0, line);
    // The start date follows the five prices in columns 54 to 61. The end date is 0, and the line
    // stops instead of carrying eight blanks for it.
    EXPECT_EQ(line, L({u"GL1001", u"65   ", u"49", u"09", u"000", u"0000100", u"       ", u"0000300", u"0000400",
                       u"0000500", u"20240301"}));
    Sf6DataLensPriceToLine(sf_6_9_6, QStringLiteral("GL1001"), dm65, 49, 9, 0, true, 1, false, 2, true, 3, true,
                           4, true, 5, pfdTwoDecimals, EncodeDate(2024, 3, 1), 0, line);
    // 18 columns and five prices of seven give 53, so the date passed in isn't written for 6.9.6.
    EXPECT_EQ(line.size(), 53);

    // Without decimals the price is rounded half to even.
    Sf6DataLensPriceToLine(sf_6_10_3, QStringLiteral("GL1001"), dm65, 0, 0, 0, true, 12.5, true, 13.5, true, 14.49,
                           false, 0, false, 0, pfdNoDeceimals, 0, 0, line);
    // 12.5 goes down to 12 and 13.5 up to 14, each to the even neighbour, while 14.49 simply
    // rounds down. The columns now hold whole units, not hundredths.
    EXPECT_EQ(line, L({u"GL1001", u"65   ", u"00", u"00", u"000", u"0000012", u"0000014", u"0000014"}));
}

TEST(Sf6LensPrice, ReadsBothLayouts) {
    TSf6DataLensPrice d;
    // This version number has three digits for each of the last two parts, 6 * 1000000 + 10 * 1000
    // + 2. It isn't the 61002 of Sf6VersionInt, and mixing them up would choose the old layout.
    Sf6LineToDataLensPrice(d, L({u"GL1001", u"65   ", u"03", u"01", u"002", u"0012345", u"       ", u"0009999"}),
                           pfdTwoDecimals, 6010002);
    EXPECT_EQ(d.EDVCode, QStringLiteral("GL1001"));
    EXPECT_EQ(d.dm, Tvsk6Durchmesser::Create(65, 0, false));
    EXPECT_EQ(d.SphGruppe, 3);
    EXPECT_EQ(d.CylGruppe, 1);
    EXPECT_EQ(d.LieferbereichIndex, 2);
    // The blank second field and the two fields beyond the end of the line all read as 0, so an
    // unused price can't be told from a price of 0 here.
    EXPECT_EQ(d.Preis, (std::array<double, 5>{123.45, 0, 99.99, 0, 0}));
    Sf6LineToDataLensPrice(d, L({u"GL1001", u"65   ", u"03", u"01", u"002", u"0000012"}), pfdNoDeceimals, 6010002);
    // With pfdNoDeceimals the digits count as whole units; with two decimals the same columns
    // would give 0.12.
    EXPECT_EQ(d.Preis[0], 12);

    // Before 6.9: a four-character diameter and the prices from column 18.
    const QString old = L({u"GL1001", u"7065", u"55", u"12", u"001", u"0012345", u"0000100"});
    Sf6LineToDataLensPrice(d, old, pfdTwoDecimals, 6008001);
    EXPECT_EQ(d.dm, Tvsk6Durchmesser::Create(70, 65, false));
    // The line says 55 and 12; both groups are held at their largest values, 49 and 9.
    EXPECT_EQ(d.SphGruppe, 49);
    EXPECT_EQ(d.CylGruppe, 9);
    EXPECT_EQ(d.LieferbereichIndex, 1);
    EXPECT_EQ(d.Preis, (std::array<double, 5>{123.45, 1, 0, 0, 0}));
    // The same line of a 6.9.0 file is read in the current columns.
    Sf6LineToDataLensPrice(d, old, pfdTwoDecimals, 6009000);
    // The current layout takes a fifth diameter column, so everything after "7065" is read one
    // column late. The extra "5" isn't an "E" and leaves the diameter unchanged.
    EXPECT_EQ(d.dm, Tvsk6Durchmesser::Create(70, 65, false));
    EXPECT_EQ(d.SphGruppe, 49); // "51"
    EXPECT_EQ(d.CylGruppe, 9);  // "20"
    EXPECT_EQ(d.LieferbereichIndex, 10);
    // Columns 19 to 25 hold "0123450", which gives 1234.5. The next price has just six characters
    // left, "000100", and still reads as 1.
    EXPECT_EQ(d.Preis, (std::array<double, 5>{1234.5, 1, 0, 0, 0}));
}

TEST(Sf6LensPrice, FileVersionNumbersStayInRangeAndInOrder) {
    // The number needs 64 bits: "61002" alone gives 61002000000, well past the range of a 32-bit
    // integer.
    const struct {
        const char *version;
        qint64 number;
    } cases[] = {
        {"6.10.3", 6010003},
        {"6.9", 6009000},
        {"", 0},
        {"x.9.1", 9001},
        {" 6 . 10 . 2 ", 6010002},
        // one part as large as a whole version: nothing overflows
        {"61002", 61002000000},
        {"2147.483.648", 2147483648},
        // a part beyond its range is held at its largest, below the next part
        {"6.5000.0", 6999000},
        {"6.8.10000", 6008999},
        {"6.10.99999999999999999999", 6010999},
        {"99999999999999999999", kSf6MaxMajorVersion * 1000000},
        {"99999999999999999999.99999999999999999999.99999999999999999999", kSf6MaxMajorVersion * 1000000 + 999999},
        // negative parts count 0
        {"-1.2.3", 2003},
        {"6.-1.0", 6000000},
    };
    // Without the limit of 999 for a part, "6.8.10000" would give 6018000 and rank above 6.9,
    // whose number is 6009000. Held at the limit it gives 6008999.
    for (const auto &c : cases)
        EXPECT_EQ(Sf6FileVersionNumber(QString::fromLatin1(c.version)), c.number) << c.version;

    // Ascending versions give ascending numbers, so the layout gate at 6.9.0 decides by the version.
    const char *ascending[] = {"5.9000.0", "6.8.10000", "6.9", "6.10.2", "7", "61002", "99999999999999999999"};
    // Starts at 1 because each entry is compared with the one before it. The comparison is strict,
    // so two neighbours that collapsed to one number would fail as well.
    for (size_t i = 1; i < std::size(ascending); ++i)
        EXPECT_LT(Sf6FileVersionNumber(QString::fromLatin1(ascending[i - 1])),
                  Sf6FileVersionNumber(QString::fromLatin1(ascending[i])))
            << ascending[i];
    // The price line from ReadsBothLayouts serves as a probe: it gives 1 and 123.45 in the old
    // columns, 10 and 1234.5 in the current ones.
    const QString old = L({u"GL1001", u"7065", u"55", u"12", u"001", u"0012345", u"0000100"});
    for (const char *version : ascending) {
        TSf6DataLensPrice d;
        Sf6LineToDataLensPrice(d, old, pfdTwoDecimals, Sf6FileVersionNumber(QString::fromLatin1(version)));
        // QByteArray compares the characters; comparing the plain pointers would not. These two
        // entries are the ones below 6.9.0, with the numbers 5999000 and 6008999.
        const bool oldLayout = QByteArray(version) == "5.9000.0" || QByteArray(version) == "6.8.10000";
        EXPECT_EQ(d.LieferbereichIndex, oldLayout ? 1 : 10) << version;
        EXPECT_EQ(d.Preis[0], oldLayout ? 123.45 : 1234.5) << version;
    }
}

// ---------------------------------------------------------------- number forms and bad input

TEST(Sf6LensLines, NumberForms) {
    QString line;
    // Too wide numbers keep their last digits; a negative unsigned one has "-" first.
    Sf6DataBaseCurveToLine(sf_6_9_6, QStringLiteral("TOOLONGCODE"), Tvsk6Durchmesser(), 123.456, -999.99, -0.5,
                           123.45, 1234, -5, 12.345, Tvsk6Durchmesser(), 0, line);
    // 123.456 is 12346 in hundredths and keeps "2346" behind its sign. The -0.5 in an unsigned
    // column gives up one digit for the minus and becomes "-050". The code is cut from the other
    // end: "TOOLONGCODE" keeps its first six letters. An empty diameter is written as "00".
    EXPECT_EQ(line, L({u"TOOLON", u"00   ", u"+2346", u"-9999", u"-050", u"2345", u"234", u"-05", u"1234"}));
    // Values no column can hold are written as 0; dates without a four-digit year as blanks.
    Sf6DataLensPriceToLine(sf_6_10_3, QStringLiteral("X"), Tvsk6Durchmesser(), 0, 0, 0, true, qQNaN(), true,
                           qInf(), true, -1e300, true, 1, false, 0, pfdTwoDecimals, 3e6, -1e6, line);
    // NaN, infinity and -1e300 become zeros, while the ordinary price of 1 beside them is written
    // as usual. Both dates are unusable and stand at the end, so the line stops after the fourth
    // price.
    EXPECT_EQ(line, L({u"X     ", u"00   ", u"00", u"00", u"000", u"0000000", u"0000000", u"0000000", u"0000100"}));
}

TEST(Sf6LensLines, BadLinesReadAsDefaults) {
    // The samples cover lines that end inside the first field, signs and points where digits
    // belong, long runs that fill every column, and text with a null character, a surrogate pair
    // and no-break spaces.
    const QStringList lines = {
        QString(),
        QStringLiteral("G"),
        QStringLiteral("GL1001-5   xx-yyy1.2.3+-+-abcdefghijklmnopqrstuvwxyz"),
        QString(400, u'9'),
        QString(300, u'-'),
        S(u"ÄÖÜ€") + QChar(u'\0') + S(u"\U0001F600") + QString(200, u'\u00A0'),
    };
    // Fresh records for every line keep one sample from hiding what another left behind.
    for (const QString &l : lines) {
        SCOPED_TRACE(l.left(20).toStdString());
        TSf6DataLensType type;
        TSf6DataLensRange range;
        TSf6DataBaseCurve curve;
        TSf6DataLensGeo geo;
        TSf6DataLensPrice price;
        EXPECT_NO_THROW(Sf6LineToDataLensType(type, l));
        EXPECT_NO_THROW(Sf6LineToDataLensRange(range, l));
        EXPECT_NO_THROW(Sf6LineToDataBaseCurve(curve, l));
        EXPECT_NO_THROW(Sf6LineToDataLensGeo(geo, l));
        EXPECT_NO_THROW(Sf6LineToDataLensPrice(price, l, pfdTwoDecimals, 6010003));
        // Version 0 lies below 6.9.0, so this call runs the old column layout and the one before
        // it the current one.
        EXPECT_NO_THROW(Sf6LineToDataLensPrice(price, l, pfdNoDeceimals, 0));
        // The line of nines offers 99 for both groups, which must be cut to the limits. Code that
        // uses the groups as indexes can rely on these upper bounds.
        EXPECT_LE(price.SphGruppe, 49);
        EXPECT_LE(price.CylGruppe, 9);
    }

    // Every field of an empty line is blank.
    TSf6DataLensType type;
    // The fields are filled beforehand to show that an empty line overwrites them. This is the
    // opposite of the header reader, which keeps fields it finds no key for.
    type.Bezeichnung = QStringLiteral("old");
    type.Material = emTrivex;
    type.UVA = 3;
    Sf6LineToDataLensType(type, QString());
    EXPECT_EQ(type.Bezeichnung, QString());
    EXPECT_EQ(type.Material, emegal);
    EXPECT_EQ(type.UVA, 0);
    EXPECT_EQ(type.KurzBezeichnung, QString());

    // A negative diameter and letters in number columns read as nothing.
    TSf6DataLensRange range;
    Sf6LineToDataLensRange(range, QStringLiteral("GL1001-5   +04.5  abc"));
    EXPECT_TRUE(range.dm.IsEmpty());
    // Columns 12 to 16 hold "+04.5". The point is accepted in this column, and the implied two
    // decimals still apply, so the result is 0.045. The base curve column, by contrast, reads
    // "4.50" as 0.
    EXPECT_EQ(range.SphVon, 4.5 / 100);
    // Columns 17 to 21 hold "  abc", which is no number and gives 0 without raising.
    EXPECT_EQ(range.SphBis, 0);
}

} // namespace
