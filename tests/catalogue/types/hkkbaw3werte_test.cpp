/*
 * Tests the table of AW3 positions and the counts a user can set for them. The table is fixed and
 * is read through static functions by row index, with IndexFromPosNr leading from a position
 * number to its row. Each Tvsk6HkkbAw3Werte object holds its own counts beside it, which start at
 * the table's defaults, can be changed by number or by index, and return to the defaults with
 * Clear(). Unknown numbers and indices outside the table are harmless in both halves: they read as
 * empty or 0, and setting them changes nothing.
 */
#include "catalogue/types/hkkbaw3werte.h"

#include "foundation/stringlist.h"
#include "support/testutil.h"

#include <map>

TEST(HkkbAw3Values, TableHasEveryRowWithItsCategories) {
    // The fixed indices below, such as 267 for the last row, depend on this size, so the test
    // stops here if it differs.
    ASSERT_EQ(Tvsk6HkkbAw3Werte::Count(), 268);
    std::map<QString, int> categories;
    for (int i = 0; i < Tvsk6HkkbAw3Werte::Count(); ++i) {
        // The category text is counted as it stands, so "B/R" is a category of its own and not one
        // row in each of two. The four expected counts add up to 268.
        ++categories[Tvsk6HkkbAw3Werte::WertstattBeratungKuerzel(i)];
        EXPECT_EQ(Tvsk6HkkbAw3Werte::PosNr(i).size(), 6) << i;
        EXPECT_FALSE(Tvsk6HkkbAw3Werte::Bezeichnung(i).isEmpty()) << i;
        // Blanks at the end are not allowed, but those inside a text are kept, such as the double
        // blank in the text of 14.170 below.
        EXPECT_FALSE(Tvsk6HkkbAw3Werte::Bezeichnung(i).endsWith(QLatin1Char(' '))) << i;
    }
    const std::map<QString, int> expected = {
        {QStringLiteral("B"), 137}, {QStringLiteral("W"), 97}, {QStringLiteral("R"), 33}, {QStringLiteral("B/R"), 1}};
    EXPECT_EQ(categories, expected);

    EXPECT_EQ(Tvsk6HkkbAw3Werte::PosNr(0), QStringLiteral("11.120"));
    EXPECT_EQ(Tvsk6HkkbAw3Werte::Bezeichnung(0),
              QStringLiteral("Dokumentatuion zur bisherigen Sehhilfe binokular, mit Erfassung der Tragebeschwerden"));
    EXPECT_EQ(Tvsk6HkkbAw3Werte::PosNr(267), QStringLiteral("19.829"));
    EXPECT_EQ(Tvsk6HkkbAw3Werte::Bezeichnung(8), QStringLiteral("sphär.Feinabgleich (z.B. \"Rot-Grün-Test)"));
    EXPECT_EQ(Tvsk6HkkbAw3Werte::Bezeichnung(Tvsk6HkkbAw3Werte::IndexFromPosNr(QStringLiteral("14.170"))),
              QStringLiteral("Sphärisch, Gruppe 0 - 2 Grundversorgung Einstärken-Gläser  Asphärische Glasgeometrie"));
}

TEST(HkkbAw3Values, LooksUpByNumber) {
    EXPECT_EQ(Tvsk6HkkbAw3Werte::IndexFromPosNr(QStringLiteral("11.120")), 0);
    EXPECT_EQ(Tvsk6HkkbAw3Werte::IndexFromPosNr(QStringLiteral("14.110")), 67);
    EXPECT_EQ(Tvsk6HkkbAw3Werte::IndexFromPosNr(QStringLiteral("19.999")), -1);
    EXPECT_EQ(Tvsk6HkkbAw3Werte::IndexFromPosNr(QString()), -1);
    EXPECT_EQ(Tvsk6HkkbAw3Werte::IndexFromPosNr(QStringLiteral("14.110 ")), -1);  // whole texts only

    // The repeated number stays two rows; by number the first is reached.
    const int first = Tvsk6HkkbAw3Werte::IndexFromPosNr(QStringLiteral("19.620"));
    EXPECT_EQ(Tvsk6HkkbAw3Werte::PosNr(first + 1), QStringLiteral("19.620"));
    EXPECT_EQ(Tvsk6HkkbAw3Werte::Bezeichnung(first),
              QStringLiteral("Pilz - Scharnier Kleinteile ohne Aufarbeiten der übrigen Teile"));
    EXPECT_EQ(Tvsk6HkkbAw3Werte::Bezeichnung(first + 1),
              QStringLiteral("Schraube Kleinteile ohne Aufarbeiten der übrigen Teile"));
}

TEST(HkkbAw3Values, CategoriesAndCounts) {
    // The checks below need numbers that are in the table: an unknown one would become -1, for
    // which both category checks return false.
    const auto at = [](const char *number) { return Tvsk6HkkbAw3Werte::IndexFromPosNr(QLatin1String(number)); };
    EXPECT_TRUE(Tvsk6HkkbAw3Werte::IsBeratung(at("11.120")));
    EXPECT_FALSE(Tvsk6HkkbAw3Werte::IsWerkstatt(at("11.120")));
    // A row can be neither consultation nor workshop, so one check must not be taken as the
    // opposite of the other.
    EXPECT_FALSE(Tvsk6HkkbAw3Werte::IsBeratung(at("11.212")));
    EXPECT_FALSE(Tvsk6HkkbAw3Werte::IsWerkstatt(at("11.212")));
    EXPECT_TRUE(Tvsk6HkkbAw3Werte::IsWerkstatt(at("15.002")));
    EXPECT_FALSE(Tvsk6HkkbAw3Werte::IsBeratung(at("15.002")));

    // The middle figure is the default count, the 1.3 with which the surcharge P2 is priced.
    EXPECT_EQ(Tvsk6HkkbAw3Werte::Aw3Wertebereich(at("16.110")), QStringLiteral("1.2 - 1.3 - 0.1"));
    EXPECT_DOUBLE_EQ(Tvsk6HkkbAw3Werte::Aw3Von(at("14.776")), 12.4);
    EXPECT_DOUBLE_EQ(Tvsk6HkkbAw3Werte::Aw3Vorgabe(at("14.776")), 13.8);
    EXPECT_DOUBLE_EQ(Tvsk6HkkbAw3Werte::Aw3Bis(at("14.776")), 16.6);
    // Rows without counts keep empty texts and read as 0.
    EXPECT_EQ(Tvsk6HkkbAw3Werte::Aw3Wertebereich(at("16.650")), QStringLiteral(" -  - "));
    EXPECT_EQ(Tvsk6HkkbAw3Werte::Aw3Vorgabe(at("11.120")), 0.0);

    // Rows run from 0 to 267, so these are the nearest invalid indices on either side.
    for (int outside : {-1, 268}) {
        EXPECT_EQ(Tvsk6HkkbAw3Werte::PosNr(outside), QString());
        EXPECT_EQ(Tvsk6HkkbAw3Werte::Bezeichnung(outside), QString());
        EXPECT_EQ(Tvsk6HkkbAw3Werte::WertstattBeratungKuerzel(outside), QString());
        EXPECT_EQ(Tvsk6HkkbAw3Werte::Aw3Wertebereich(outside), QString());
        EXPECT_FALSE(Tvsk6HkkbAw3Werte::IsBeratung(outside));
        EXPECT_EQ(Tvsk6HkkbAw3Werte::Aw3Bis(outside), 0.0);
    }

    // 127 rows carry counts: every position the calculation can select.
    int withCounts = 0;
    for (int i = 0; i < Tvsk6HkkbAw3Werte::Count(); ++i)
        if (Tvsk6HkkbAw3Werte::Aw3Vorgabe(i) > 0) ++withCounts;
    EXPECT_EQ(withCounts, 127);
}

TEST(HkkbAw3Values, UserCountsStartAtTheDefaults) {
    Tvsk6HkkbAw3Werte werte;
    EXPECT_DOUBLE_EQ(werte.GetZeitvorgabe(QStringLiteral("14.110")), 1.1);
    // Row 67 is 14.110, so the calls by index and by number reach the same count.
    EXPECT_TRUE(werte.ZeitvorgabeIsOriginal(67));

    werte.SetZeitvorgabe(QStringLiteral("14.110"), 2.5);
    EXPECT_FALSE(werte.ZeitvorgabeIsOriginal(67));
    // The text has two decimals, so 2.5 reads "2.50".
    EXPECT_EQ(werte.ZeitvorgabeStr(67), QStringLiteral("2.50"));
    EXPECT_DOUBLE_EQ(werte.GetZeitvorgabeFromIndex(67), 2.5);

    Tvsk6HkkbAw3Werte copy;
    // assign() copies the counts, so clearing the source below leaves 2.5 in the copy.
    copy.assign(werte);
    EXPECT_DOUBLE_EQ(copy.GetZeitvorgabe(QStringLiteral("14.110")), 2.5);

    // Clear() restores the defaults, here 1.1, and does not set the counts to 0.
    werte.Clear();
    EXPECT_TRUE(werte.ZeitvorgabeIsOriginal(67));
    EXPECT_EQ(werte.ZeitvorgabeStr(67), QStringLiteral("1.10"));
    EXPECT_DOUBLE_EQ(copy.GetZeitvorgabe(QStringLiteral("14.110")), 2.5);

    // Numbers outside the table read as 0 and are not set.
    EXPECT_EQ(werte.GetZeitvorgabe(QString()), 0.0);
    EXPECT_EQ(werte.GetZeitvorgabe(QStringLiteral("17.030")), 0.0);
    werte.SetZeitvorgabe(QStringLiteral("17.030"), 4);
    EXPECT_EQ(werte.GetZeitvorgabe(QStringLiteral("17.030")), 0.0);
    werte.SetZeitvorgabeFromIndex(268, 4);
    werte.SetZeitvorgabeFromIndex(-1, 4);
    EXPECT_EQ(werte.GetZeitvorgabeFromIndex(268), 0.0);
    // Checking all rows shows that none of the refused calls wrote to another row. This has to
    // come before the next step, which changes a count.
    for (int i = 0; i < Tvsk6HkkbAw3Werte::Count(); ++i) EXPECT_TRUE(werte.ZeitvorgabeIsOriginal(i)) << i;

    // By number only the first of two equal numbers is set.
    const int first = Tvsk6HkkbAw3Werte::IndexFromPosNr(QStringLiteral("19.620"));
    werte.SetZeitvorgabe(QStringLiteral("19.620"), 3);
    EXPECT_EQ(werte.GetZeitvorgabeFromIndex(first), 3.0);
    // The second row keeps its own count of 0 and can be reached by index only.
    EXPECT_EQ(werte.GetZeitvorgabeFromIndex(first + 1), 0.0);
}

TEST(HkkbAw3Values, PositionNumbersToStrings) {
    TStringList list;
    // An entry that is already there shows that the list is replaced: if it were kept, there would
    // be 269 entries and each row would be shifted by one.
    list.Add(QStringLiteral("old"));
    Tvsk6HkkbAw3Werte::Aw3PosToStrings(list);
    // The entries keep the order of the table, so a position in the list can serve as row index.
    // The size is checked first because the lines below read up to entry 267.
    ASSERT_EQ(list.Count(), 268);
    EXPECT_EQ(list[0], QStringLiteral("11.120"));
    EXPECT_EQ(list[67], QStringLiteral("14.110"));
    EXPECT_EQ(list[267], QStringLiteral("19.829"));
}
