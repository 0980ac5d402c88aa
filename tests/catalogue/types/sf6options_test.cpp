// Golden lines of the coating, colour, combination, information and
// order-option members, written column by column from their column tables.
#include "catalogue/types/sf6options.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "sf6golden.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------- Options.Dat

// Columns 1-70 and 72-138 of a coating; column 71 holds the hard coat.
const QString kOptionsHead = L({u"AR0001", u"Super-Entspiegelung                     ", // 1-46
                                u"20240101", u"        ",                               // 47-62
                                u"1", u"0101", u"8", u"2", u"0"});                      // 63-70
// One character or short field per argument of the writer, in its order: clean coat at 72, UV at
// 73, and so on. From 92 the numbers have fixed places: UVA 99.5 is stored in tenths as 0995,
// sphere -10 in hundredths with its sign as -1000. Moving one field shifts each later column.
const QString kOptionsTail = L({u"1", u"1", u"0", u"3", u"3", u"2", u"1", u"0", u"1", u"1", // 72-81
                                u"0", u"1", u"0", u"1", u"0", u"1",                     // 82-87
                                u"2", u"1", u"4", u"2",                                 // 88-91
                                u"380", u"0995", u"0123", u"-1000", u"+0800",           // 92-112
                                u"60", u"75", u"001", u"Super-ET       ",               // 113-134
                                u"0", u"1", u"0", u"1"});                               // 135-138
// The wavefront flag at 139, the 40-column group name at 140-179 and the single-lens order code at
// 180, where 9 means that the lens's own setting is taken over.
const QString kOptions6101 = L({u"1", u"Entspiegelung                           ", u"9"}); // 139-180

// Writes one fixed coating, so that two results can differ only through the version. The values
// are chosen to give neighbouring columns different digits where possible, and the reading test
// expects the same coating back.
QString WriteOptions(TVsk6Sf6Version aVersion) {
    QString line;
    // The end date 0 becomes eight blanks at 55-62, not a row of zeros. The two materials set the
    // second and fourth of the flags at 64-67, and the individual colour is written as digit 2 at
    // 69.
    Sf6DataOptionsToLine(aVersion, QStringLiteral("AR0001"), QStringLiteral("Super-Entspiegelung"),
                         EncodeDate(2024, 1, 1), 0, mgMarke, {emKunststoff, emTrivex}, etSuperET,
                         facotINDIVIDUAL_COLOR, false, hasSuperHart, clsClean, true, false,
                         erInBestellterLagerfassung, aduOptimiert, adiDickenreduktion, true, false, afOvalStattRund,
                         true, false, true, false, true, false, true, bfAbhaengigVomGlas, true, stvonichtKFZTauglich,
                         2, 380, 99.5, 12.3, -10, 8, 60, 75, 1, QStringLiteral("Super-ET"), 0, true, false, true, true,
                         QStringLiteral("Entspiegelung"), eboVomGlasUebernehmen, true, true, line);
    return line;
}

TEST(Sf6Options, GoldenLinePerVersion) {
    // The lengths guard the expected text itself: 70 + 1 + 67 gives 138 columns, 42 more give 180,
    // and the two last flags 182. A miscounted blank in a literal fails here rather than as a
    // confusing line difference.
    EXPECT_EQ(kOptionsHead.size(), 70);
    EXPECT_EQ(kOptionsTail.size(), 67);
    EXPECT_EQ(kOptions6101.size(), 42);
    EXPECT_EQ(WriteOptions(sf_6_9_6), kOptionsHead + u"1" + kOptionsTail);
    // 6.10.1 appends columns 139-180 but still writes the super hard coat as 1. The digit 2 first
    // appears with 6.10.2, together with the two flags at 181 and 182, so the two changes have
    // separate version limits.
    EXPECT_EQ(WriteOptions(sf_6_10_1), kOptionsHead + u"1" + kOptionsTail + kOptions6101);
    EXPECT_EQ(WriteOptions(sf_6_10_2), kOptionsHead + u"2" + kOptionsTail + kOptions6101 + u"11");
    EXPECT_EQ(WriteOptions(sf_6_10_3), kOptionsHead + u"2" + kOptionsTail + kOptions6101 + u"11");
}

TEST(Sf6Options, ReadsEveryColumn) {
    TSf6DataOptions d;
    // The reader is given no version. It has to work from the columns present, here the full 182
    // of the newest layout.
    Sf6LineToDataOptions(d, kOptionsHead + u"2" + kOptionsTail + kOptions6101 + u"11");
    EXPECT_EQ(d.EDVCode, QStringLiteral("AR0001"));
    EXPECT_EQ(d.Bezeichnung, QStringLiteral("Super-Entspiegelung"));
    EXPECT_EQ(d.LieferbarAb, EncodeDate(2024, 1, 1));
    EXPECT_EQ(d.LieferbarBis, 0);
    EXPECT_EQ(d.MarkeEco, mgMarke);
    // The flags 0101 stand for silicate, plastic, polycarbonate and Trivex in that order, so the
    // second and fourth enter the set.
    EXPECT_EQ(d.MaterialSet, (Tvsk6MaterialSet{emKunststoff, emTrivex}));
    EXPECT_EQ(d.Entspiegelung, etSuperET);
    EXPECT_EQ(d.Farbe, faFarbe); // an individual colour travels as its base kind
    EXPECT_FALSE(d.Phototrop);
    EXPECT_EQ(d.Hart, hasSuperHart);
    EXPECT_EQ(d.Clean, clsClean);
    EXPECT_TRUE(d.UV && !d.Verspiegelung);
    EXPECT_EQ(d.Endrandung, erInBestellterLagerfassung);
    EXPECT_EQ(d.AbweichendeDurchmesser, aduOptimiert);
    EXPECT_EQ(d.AbweichendeDicke, adiDickenreduktion);
    EXPECT_TRUE(d.AbweichendeDurchbiegung && !d.AbweichendeAddition);
    EXPECT_EQ(d.AbweichendeForm, afOvalStattRund);
    EXPECT_TRUE(d.WirkungAusserhalbLieferbereich && !d.Dezentration && d.PrismatischerHoehenausgleich);
    EXPECT_TRUE(!d.Mattieren && d.BeschichtungEntfernen && !d.BiTorischeGlaeser && d.AussenTorischeGlaeser);
    EXPECT_EQ(d.Bonusfaehig, bfAbhaengigVomGlas);
    EXPECT_TRUE(d.Versicherung);
    EXPECT_EQ(d.StvEinschraenkung, stvonichtKFZTauglich);
    EXPECT_EQ(d.Filterkategorie, 2);
    EXPECT_EQ(d.UVKante, 380);
    // 0995 is read in tenths. The comparison is exact, so scaling must give the very double that
    // the literal denotes, which matters for 12.3 below because it has no exact binary form.
    EXPECT_EQ(d.UVA, 99.5);
    EXPECT_EQ(d.UVB, 12.3);
    EXPECT_EQ(d.SphVon, -10);
    EXPECT_EQ(d.SphBis, 8);
    EXPECT_EQ(d.DMVon, 60);
    EXPECT_EQ(d.DMBis, 75);
    EXPECT_EQ(d.SortOrder, 1);
    EXPECT_EQ(d.KurzBezeichnung, QStringLiteral("Super-ET       ")); // read raw
    EXPECT_EQ(d.FilterkategorieBelichtet, 0);
    EXPECT_TRUE(d.Onlinebestellung && !d.Polarisierend && d.Kontraststeigernd);
    EXPECT_TRUE(d.Wellenfrontoptimierung);
    // Like the short name, the group name keeps its padding to the full 40 columns, whereas the
    // code and the designation come back trimmed.
    EXPECT_EQ(d.Gruppenbezeichnung, QStringLiteral("Entspiegelung                           "));
    EXPECT_EQ(d.Einzelglasbestellung, eboVomGlasUebernehmen);
    EXPECT_TRUE(d.Branding && d.Blaulichtfilter);

    // A 6.9.6 line: the later columns read as blank.
    Sf6LineToDataOptions(d, kOptionsHead + u"1" + kOptionsTail);
    // The record is reused and these flags were true after the first read. They are false now only
    // because the reader overwrites fields whose columns are absent.
    EXPECT_FALSE(d.Wellenfrontoptimierung || d.Branding || d.Blaulichtfilter);
    EXPECT_EQ(d.Gruppenbezeichnung, QString());
    // A blank column gives "not possible", not the 9 left by the previous line.
    EXPECT_EQ(d.Einzelglasbestellung, ebonichtmoeglich);

    // Code and designation lose their blanks on both sides; no material column set means any material.
    Sf6LineToDataOptions(d, S(u" AR01 ") + PadRightBlanks(S(u"  Super"), 40) + Blanks(16) + u"0" + u"0000");
    EXPECT_EQ(d.EDVCode, QStringLiteral("AR01"));
    EXPECT_EQ(d.Bezeichnung, QStringLiteral("Super"));
    // The line stops at column 67, right after the four material flags, all of them 0. The reader
    // puts emegal into the set instead of leaving it empty, so code that tests the set must look
    // for that member.
    EXPECT_EQ(d.MaterialSet, Tvsk6MaterialSet{emegal});
}

// ---------------------------------------------------------------- OptionsColor.Dat

TEST(Sf6OptionsColor, GoldenLine) {
    // The fields add up as 3 + 6 + 40 + 2 + 2 for codes, name and absorptions, 27 for three
    // colours of three decimal components each, then 1 + 1 + 3 + 4 + 4. UVA 12.5 and UVB 0.4 are
    // stored in tenths, as 0125 and 0004.
    const QString golden = L({u"BR1", u"TI0001", u"Braun 75%                               ", u"75", u"05",
                              u"120080040", u"255000007", u"001002003", u"1", u"3", u"400", u"0125", u"0004"});
    EXPECT_EQ(golden.size(), 93);
    QString line;
    Sf6DataoptionsColorToLine(sf_6_9_6, QStringLiteral("BR1"), QStringLiteral("TI0001"), QStringLiteral("Braun 75%"),
                              75, 5, RGBToColor(120, 80, 40), RGBToColor(255, 0, 7), RGBToColor(1, 2, 3),
                              stvokeineEinschraenkung, 3, 400, 12.5, 0.4, line);
    EXPECT_EQ(line, golden);

    TSf6DataoptionsColor d;
    Sf6LineToDataoptionsColor(d, golden);
    EXPECT_EQ(d.EDVCodeColor, QStringLiteral("BR1"));
    EXPECT_EQ(d.EDVCodeSchicht, QStringLiteral("TI0001"));
    EXPECT_EQ(d.Bezeichnung, QStringLiteral("Braun 75%"));
    EXPECT_EQ(d.AbsorptionOben, 75);
    EXPECT_EQ(d.AbsorptionUnten, 5);
    // Spelled out with shifts, giving 120 + 20480 + 2621440 = 2642040, to pin the byte order
    // without help from RGBToColor. The two colours below go through that function and would not
    // notice a swap made in both places.
    EXPECT_EQ(d.rgboben, 120 | 80 << 8 | 40 << 16); // red in the lowest byte
    EXPECT_EQ(d.RGBMitte, RGBToColor(255, 0, 7));
    EXPECT_EQ(d.rgbunten, RGBToColor(1, 2, 3));
    EXPECT_EQ(d.StvEinschraenkung, stvokeineEinschraenkung);
    EXPECT_EQ(d.Filterkategorie, 3);
    EXPECT_EQ(d.UVKante, 400);
    EXPECT_EQ(d.UVA, 12.5);
    EXPECT_EQ(d.UVB, 0.4);

    // A component above 255 is the brightest one, not a wrapped byte.
    Sf6LineToDataoptionsColor(d, golden.left(53) + u"300080-01");
    // Keeping 53 characters leaves the first colour to start at column 54. Its parts are 300, 080
    // and -01: the first is capped at 255 and the negative one becomes 0, so both ends of the
    // range are clamped.
    EXPECT_EQ(d.rgboben, RGBToColor(255, 80, 0));
}

// ---------------------------------------------------------------- OptionsPrice.Dat

TEST(Sf6OptionsPrice, GoldenLines) {
    QString line;
    // Each of the five prices is a used flag followed by a value. With two decimals 25 is written
    // as 0002500, while the third price, flagged unused, becomes seven blanks although its value
    // is 3.
    Sf6DataoptionsPriceToLine(sf_6_10_3, QStringLiteral("AR0001"), QStringLiteral("GL2002"), bstTorisch,
                              bemEinstaerken, {emSilikat, emPolycarbonat}, pfdTwoDecimals, true, 25, true, 49, false,
                              3, true, 12.5, false, 0, line);
    const QString golden = L({u"AR0001", u"GL2002", u"2", u"1", u"1010", u"0002500", u"0004900", u"       ",
                              u"0001250"});
    EXPECT_EQ(line, golden);
    // 18 columns of keys plus four prices of 7 make 46. The fifth price is unused and its blanks
    // are not written, so a line may end before its last column.
    EXPECT_EQ(line.size(), 46);
    // Without decimals, halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. A used
    // price of 0 is written as zeros, which keeps a free coating distinct from an unused price,
    // and the empty lens code fills its six columns with blanks.
    Sf6DataoptionsPriceToLine(sf_6_9_6, QStringLiteral("AR0001"), QString(), bstEgal, bemEgal,
                              {emSilikat, emKunststoff, emPolycarbonat, emTrivex}, pfdNoDeceimals, true, 12.5, true,
                              13.5, true, 0, true, 1, true, 2, line);
    EXPECT_EQ(line, L({u"AR0001", u"      ", u"0", u"0", u"1111", u"0000012", u"0000014", u"0000000", u"0000001",
                       u"0000002"}));

    TSf6DataoptionsPrice d;
    Sf6LineToDataoptionsPrice(d, golden, pfdTwoDecimals);
    EXPECT_EQ(d.EDVCodeSchicht, QStringLiteral("AR0001"));
    EXPECT_EQ(d.EDVCodeGlas, QStringLiteral("GL2002"));
    EXPECT_EQ(d.SphTor, bstTorisch);
    EXPECT_EQ(d.EinMehr, bemEinstaerken);
    EXPECT_EQ(d.MaterialSet, (Tvsk6MaterialSet{emSilikat, emPolycarbonat}));
    // The blank third price and the missing fifth one both read as 0, so the used flag of the
    // writer cannot be recovered from this array.
    EXPECT_EQ(d.Preis, (std::array<double, 5>{25, 49, 0, 12.5, 0}));
    Sf6LineToDataoptionsPrice(d, golden, pfdNoDeceimals);
    // The line does not say how its prices are scaled. The same digits 0002500 mean 25 or 2500
    // depending on the argument, so the caller must pass the setting the line was written with.
    EXPECT_EQ(d.Preis, (std::array<double, 5>{2500, 4900, 0, 1250, 0}));
    // An unknown decimals kind throws instead of falling back to some scale, which would return
    // prices wrong by a factor of 100. This is about the argument; bad text in the line does not
    // throw.
    EXPECT_THROW(Sf6LineToDataoptionsPrice(d, golden, static_cast<Tvsk6PricefieldDecimals>(2)), Exception);
}

// ---------------------------------------------------------------- Combination.Dat

TEST(Sf6Combination, GoldenLinesAndTheColorRule) {
    QString line;
    // The empty third coating keeps its six blanks because the colour follows it; without them BR1
    // would be read as a coating code.
    Sf6DataCombinationToLine(sf_6_10_3, QStringLiteral("GL1001"), koLieferbar, QStringLiteral("AR0001"),
                             QStringLiteral("HC"), QString(), QStringLiteral("BR1"), line);
    EXPECT_EQ(line, L({u"GL1001", u"1", u"AR0001", u"HC    ", u"      ", u"BR1"}));
    // Asterisks fill a code column completely, six for a coating and three for a colour, and the
    // writer passes them through like an ordinary code.
    Sf6DataCombinationToLine(sf_6_9_6, QStringLiteral("GL2002"), koNurLieferbar, QStringLiteral("******"),
                             QStringLiteral("******"), QStringLiteral("******"), QStringLiteral("***"), line);
    EXPECT_EQ(line, L({u"GL2002", u"2", u"******", u"******", u"******", u"***"}));

    // The line ends before the colour columns 26-28. The reads below append nothing, blanks and a
    // single letter to it, because an absent colour and a blank one mean different things.
    const QString line25 = L({u"GL1001", u"0", u"AR0001", u"HC    ", u"      "});
    EXPECT_EQ(line25.size(), 25);
    TSf6DataCombination d;
    Sf6LineToDataCombination(d, line25);
    EXPECT_EQ(d.EDVCode, QStringLiteral("GL1001"));
    EXPECT_EQ(d.Lieferbarkeit, koNichtLieferbar);
    EXPECT_EQ(d.EdvCodeSchicht1, QStringLiteral("AR0001"));
    EXPECT_EQ(d.EdvCodeSchicht2, QStringLiteral("HC"));
    EXPECT_EQ(d.EdvCodeSchicht3, QString());
    EXPECT_EQ(d.EdvCodeFarbe, QStringLiteral("***")); // every colour
    Sf6LineToDataCombination(d, line25 + u"   ");
    EXPECT_EQ(d.EdvCodeFarbe, QString()); // no colour
    // One character of the three is enough to count as a colour code, so the wildcard applies only
    // when the column is missing altogether.
    Sf6LineToDataCombination(d, line25 + u"B");
    EXPECT_EQ(d.EdvCodeFarbe, QStringLiteral("B"));
    Sf6LineToDataCombination(d, QStringLiteral("GL10015"));
    // The 5 at column 7 is no known deliverability. The record held koNichtLieferbar from the
    // lines before, so the value seen here was set by this read.
    EXPECT_EQ(d.Lieferbarkeit, koLieferbar); // an unknown code gives the default

    d.EdvCodeSchicht1 = QStringLiteral("A");
    d.EdvCodeSchicht2 = QStringLiteral("B");
    d.EdvCodeSchicht3 = QStringLiteral("C");
    // The accessor counts coatings from 1, not 0. Both neighbours of the range, 0 and 4, must
    // throw with the rejected index in the message.
    EXPECT_EQ(d.EDVCodeSchicht(1), QStringLiteral("A"));
    EXPECT_EQ(d.EDVCodeSchicht(3), QStringLiteral("C"));
    EXPECT_THROW_MSG(d.EDVCodeSchicht(0), Exception,
                     QStringLiteral("TSf6DataCombination.EdvCodeSchicht -> Index ausserhalb (0)"));
    EXPECT_THROW_MSG(d.EDVCodeSchicht(4), Exception,
                     QStringLiteral("TSf6DataCombination.EdvCodeSchicht -> Index ausserhalb (4)"));
}

// ---------------------------------------------------------------- Information.Dat

TEST(Sf6Information, GoldenLines) {
    QString line;
    // The flag false becomes 0 for a lens and true becomes 1 for a coating. The kind takes two
    // digits and the line number three, so 2 and 1 give 02001 directly before the text.
    Sf6DataInformationToLine(sf_6_10_3, false, QStringLiteral("GL1001"), 2, 1,
                             QStringLiteral("Technische Beschreibung"), line);
    EXPECT_EQ(line, S(u"0GL100102001Technische Beschreibung"));
    Sf6DataInformationToLine(sf_6_9_6, true, QStringLiteral("AR1"), 49, 12, S(u"Zeile mit €   "), line);
    // The writer drops trailing blanks of the text, while the short code is padded to six columns
    // to keep the following fields in place.
    EXPECT_EQ(line, L({u"1", u"AR1   ", u"49", u"012", u"Zeile mit €"}));
    // A text of 300 characters keeps its first 250.
    const QString text = QString(249, u'x') + u"yz" + QString(49, u'z');
    Sf6DataInformationToLine(sf_6_10_3, false, QStringLiteral("GL1001"), 3, 2, text, line);
    // The y is the 250th character and the first z the 251st, so a cut one place too early or too
    // late changes the end of the line.
    EXPECT_EQ(line, S(u"0GL100103002") + QString(249, u'x') + u"y");

    TSf6DataInformation d;
    Sf6LineToDataInformation(d, S(u"1AR000103001Marketing Text   "));
    EXPECT_EQ(d.ProduktTypGlasBesch, 1);
    EXPECT_EQ(d.EDVCode, QStringLiteral("AR0001"));
    EXPECT_EQ(d.InfotypNr, iftMarketingBeschreibung);
    EXPECT_EQ(d.ZeilenNr, 1);
    EXPECT_EQ(d.InfoZeile, QStringLiteral("Marketing Text   ")); // read raw
    // After the kind 99 only one of the three line-number columns is left. The short field reads
    // as 0 and the text is emptied, although the record still held the marketing line.
    Sf6LineToDataInformation(d, S(u"0GL1001990")); // an internal kind; no line number, no text
    EXPECT_EQ(d.InfotypNr, iftIntern99);
    EXPECT_EQ(d.ZeilenNr, 0);
    EXPECT_EQ(d.InfoZeile, QString());
}

// ---------------------------------------------------------------- order options

TEST(Sf6OrderOptions, GatesAndGoldenLines) {
    // These three kinds exist in the format only from 6.10.3 on, and 6.10.2 is the last version on
    // the other side of the limit. The kinds checked below pass even with 6.9.6.
    for (TvskxOrderOptionsFeldTypEnum typ : {ooftPupillendurchmesser, ooftBeleuchtungsstaerke, ooftnvb}) {
        EXPECT_FALSE(Sf6OrderOptionsFeldTypErlaubt(sf_6_10_2, typ));
        EXPECT_TRUE(Sf6OrderOptionsFeldTypErlaubt(sf_6_10_3, typ));
    }
    EXPECT_TRUE(Sf6OrderOptionsFeldTypErlaubt(sf_6_9_6, ooftHSAKorrektur));
    EXPECT_TRUE(Sf6OrderOptionsFeldTypErlaubt(sf_6_9_6, ooftFeld949));

    // A leftover text shows whether the writer replaces the line or appends to it.
    QString line = QStringLiteral("old");
    // The kind is written as a four-digit number followed by one digit of priority: 0200 and 1
    // here, 0908 and 8 in the next line.
    Sf6DataOrderOptionsToLine(sf_6_9_6, false, QStringLiteral("GL1001"), ooftGravurtext, 1, line);
    EXPECT_EQ(line, S(u"0GL100102001"));
    Sf6DataOrderOptionsToLine(sf_6_10_3, true, QStringLiteral("AR0001"), ooftFeld908, 8, line);
    EXPECT_EQ(line, S(u"1AR000109088"));
    // A kind the version does not allow yields an empty line and no exception. Callers have to
    // test for it, or they would write a blank record.
    Sf6DataOrderOptionsToLine(sf_6_10_2, false, QStringLiteral("GL1001"), ooftnvb, 5, line);
    EXPECT_EQ(line, QString());
    Sf6DataOrderOptionsToLine(sf_6_10_3, false, QStringLiteral("GL1001"), ooftnvb, 5, line);
    EXPECT_EQ(line, S(u"0GL100102705"));
    // The RK7-only kinds have no SF6 index in any version.
    for (TvskxOrderOptionsFeldTypEnum typ : {ooftCOLOR_NAME, ooftMONOCUOLAR_CENTRATION_DISTANCE_FAR}) {
        // Set again in each round, since the empty result of the first kind would otherwise hide a
        // writer that leaves the line untouched for the second.
        line = QStringLiteral("old");
        Sf6DataOrderOptionsToLine(sf_6_10_3, false, QStringLiteral("GL1001"), typ, 1, line);
        EXPECT_EQ(line, QString());
    }

    TSf6DataOrderOptions d;
    Sf6LineToDataOrderOptions(d, S(u"1AR000102705"));
    EXPECT_EQ(d.ProduktTypGlasBesch, 1);
    EXPECT_EQ(d.EDVCode, QStringLiteral("AR0001"));
    EXPECT_EQ(d.FeldTyp, ooftnvb);
    EXPECT_EQ(d.Prioritaet, 5);
    // The number 0082 also reads as the engraving text, though the writer uses 0200 for it.
    // Reading such a line and writing it again therefore changes the number.
    Sf6LineToDataOrderOptions(d, S(u"0GL100100821"));
    EXPECT_EQ(d.FeldTyp, ooftGravurtext);
    Sf6LineToDataOrderOptions(d, S(u"0GL100100841"));
    // 0084 has no kind here and gives the "not filled" value, replacing the engraving text from
    // the previous read.
    EXPECT_EQ(d.FeldTyp, ooftNichtgefuellt);
}

TEST(Sf6OrderOptions, RangeAndNames) {
    QString line;
    // Each limit takes a sign and seven digits in hundredths, so -2.5 becomes -0000250 and the
    // step 0.25 becomes +0000025. The plus sign is always written here, which keeps the fields at
    // eight columns.
    Sf6DataOrderOptionsRangeToLine(sf_6_9_6, false, QStringLiteral("GL2002"), ooftBasiskurveWert, -2.5, 2.5, 0.25,
                                   line);
    EXPECT_EQ(line, L({u"0", u"GL2002", u"0042", u"-0000250", u"+0000250", u"+0000025"}));
    TSf6DataOrderOptionsRange r;
    Sf6LineToDataOrderOptionsRange(r, line);
    EXPECT_EQ(r.ProduktTypGlasBesch, 0);
    EXPECT_EQ(r.EDVCode, QStringLiteral("GL2002"));
    EXPECT_EQ(r.FeldTyp, ooftBasiskurveWert);
    EXPECT_EQ(r.Min, -2.5);
    EXPECT_EQ(r.Max, 2.5);
    EXPECT_EQ(r.Stufe, 0.25);

    // Values too long for their columns keep their last digits; a negative one
    // whose kept digits are all zero reads back as zero and is written so, so
    // that the line it gives reads and writes again unchanged.
    Sf6DataOrderOptionsRangeToLine(sf_6_9_6, false, QStringLiteral("GL2002"), ooftBasiskurveWert, -100000.0,
                                   -123456.78, 0.25, line);
    // In hundredths -100000 is 10000000, whose last seven digits are all zero, hence the plus
    // sign. -123456.78 is 12345678 and loses its leading 1.
    EXPECT_EQ(line, L({u"0", u"GL2002", u"0042", u"+0000000", u"-2345678", u"+0000025"}));
    Sf6LineToDataOrderOptionsRange(r, line);
    QString again;
    // Written from the values just read, 0 and -23456.78, not from the original arguments. The cut
    // happens once and the second pass must not change the line further.
    Sf6DataOrderOptionsRangeToLine(sf_6_9_6, false, r.EDVCode, r.FeldTyp, r.Min, r.Max, r.Stufe, again);
    EXPECT_EQ(again, line);

    // The names belong to the option kind alone, so the line has no product flag or code: 4
    // columns of number, 15 for the short name and 40 for the long one. Both names are trimmed
    // when read.
    Sf6DataOrderOptionsNamesToLine(sf_6_10_3, ooftHSAKorrektur, QStringLiteral("HSA"),
                                   QStringLiteral("Hornhautscheitelabstand"), line);
    const QString golden = L({u"0010", u"HSA            ", u"Hornhautscheitelabstand                 "});
    EXPECT_EQ(golden.size(), 59);
    EXPECT_EQ(line, golden);
    TSf6DataOrderOptionsNames n;
    Sf6LineToDataOrderOptionsNames(n, golden);
    EXPECT_EQ(n.FeldTyp, ooftHSAKorrektur);
    EXPECT_EQ(n.HerstellerBezeichnungKurz, QStringLiteral("HSA"));
    EXPECT_EQ(n.HerstellerBezeichnungLang, QStringLiteral("Hornhautscheitelabstand"));
}

// ---------------------------------------------------------------- read only

TEST(Sf6ReadOnlyMembers, ProductGroupsAndCodeSubstitutions) {
    TSf6DataProductgroup g;
    Sf6LineToDataProductgroup(g, S(u"1TI0001Standard"));
    EXPECT_EQ(g.ProduktTypGlasBesch, 1);
    EXPECT_EQ(g.EDVCode, QStringLiteral("TI0001"));
    EXPECT_EQ(g.ProduktgruppenName, QStringLiteral("Standard"));
    // The name column is 30 wide and what follows it is ignored.
    Sf6LineToDataProductgroup(g, S(u"0GL1001") + QString(30, u'n') + u"cut");
    EXPECT_EQ(g.ProduktgruppenName, QString(30, u'n'));

    TSf6DataCodeSubst c;
    // The old code is followed by one action digit and three replacement codes of six columns
    // each; blank ones read as empty strings.
    Sf6LineToDataCodeSubst(c, S(u"2BR0   1BR1               "));
    EXPECT_EQ(c.ProduktTypGlasBesch, 2);
    EXPECT_EQ(c.EdvAlt, QStringLiteral("BR0"));
    EXPECT_EQ(c.Aktion, csaCodeErsetzen);
    EXPECT_EQ(c.EdvNeu1, QStringLiteral("BR1"));
    EXPECT_EQ(c.EdvNeu2, QString());
    Sf6LineToDataCodeSubst(c, S(u"1AR00002AR0001AR0002AR0003"));
    EXPECT_EQ(c.Aktion, csaProduktvorschlag);
    EXPECT_EQ(c.EdvNeu3, QStringLiteral("AR0003"));
    Sf6LineToDataCodeSubst(c, S(u"1AR00005"));
    // The unknown action 5 falls back to replacing the code. The previous line had left a product
    // suggestion, so this is a real default and not an old value.
    EXPECT_EQ(c.Aktion, csaCodeErsetzen);
}

TEST(Sf6OptionLines, BadLinesReadAsDefaults) {
    // An empty line, one far too short, two longer than the longest layout and a mixture of signs,
    // exponents and separators. The minus signs and nines fill number and code columns alike with
    // unusable or extreme input.
    const QStringList lines = {QString(), QStringLiteral("x"), QString(400, u'-'), QString(300, u'9'),
                               QStringLiteral("1AR0001abcd-xyz+1.5e3 ,. 65/70 ****")};
    for (const QString &l : lines) {
        TSf6DataOptions o;
        TSf6DataoptionsColor c;
        TSf6DataoptionsPrice p;
        TSf6DataCombination k;
        TSf6DataInformation i;
        TSf6DataOrderOptions oo;
        TSf6DataOrderOptionsRange r;
        TSf6DataOrderOptionsNames n;
        TSf6DataProductgroup g;
        TSf6DataCodeSubst s;
        EXPECT_NO_THROW(Sf6LineToDataOptions(o, l));
        EXPECT_NO_THROW(Sf6LineToDataoptionsColor(c, l));
        // The decimals kind must be a valid one here, because a wrong kind throws whatever the
        // line contains.
        EXPECT_NO_THROW(Sf6LineToDataoptionsPrice(p, l, pfdTwoDecimals));
        EXPECT_NO_THROW(Sf6LineToDataCombination(k, l));
        EXPECT_NO_THROW(Sf6LineToDataInformation(i, l));
        EXPECT_NO_THROW(Sf6LineToDataOrderOptions(oo, l));
        EXPECT_NO_THROW(Sf6LineToDataOrderOptionsRange(r, l));
        EXPECT_NO_THROW(Sf6LineToDataOrderOptionsNames(n, l));
        EXPECT_NO_THROW(Sf6LineToDataProductgroup(g, l));
        EXPECT_NO_THROW(Sf6LineToDataCodeSubst(s, l));
    }
    TSf6DataOptions o;
    // Both fields start with values that differ from their defaults; a reader that returned early
    // on an empty line would leave them and fail below.
    o.EDVCode = QStringLiteral("old");
    o.Hart = hasSuperHart;
    Sf6LineToDataOptions(o, QString());
    EXPECT_EQ(o.EDVCode, QString());
    EXPECT_EQ(o.Hart, hasNein);
    EXPECT_EQ(o.MaterialSet, Tvsk6MaterialSet{emegal});
}

} // namespace
