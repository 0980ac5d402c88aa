/*
 * Exercises a table of 48 work positions and the prices built on it, for lenses, coatings and a
 * separate Swiss formula. Lens or coating properties select position numbers, the numbers lead to
 * minutes kept in the calculation object, and minutes times an hourly rate give the labour price
 * beside the marked-up material price. Table lookups are static, whereas costs and prices need
 * rates in the object, so the tests for them start from Defaults(). Price calls write into a
 * record passed by reference, and some tests reuse that record to show what a second call
 * replaces.
 */
#include "catalogue/types/hkkbsimple.h"

#include "foundation/stringlist.h"
#include "support/testutil.h"

namespace {

// The two flags filter the selected positions by place: Beratung admits the positions marked B in
// the table, Werkstatt those marked W. With both false the result is an empty list.
constexpr Tvsk6HkkbSimpleOrte kBeratung{.Beratung = true, .Werkstatt = false};
constexpr Tvsk6HkkbSimpleOrte kWerkstatt{.Beratung = false, .Werkstatt = true};
constexpr Tvsk6HkkbSimpleOrte kBeide{.Beratung = true, .Werkstatt = true};
constexpr Tvsk6HkkbSimpleOrte kKeiner{.Beratung = false, .Werkstatt = false};

// A newly constructed object has hourly rates and own minutes of zero, so prices from it would
// carry no labour. SetDefaultWerte() supplies the rates, percentages and minutes that the expected
// numbers below rely on.
Tvsk6DataHkkbSimple Defaults() {
    Tvsk6DataHkkbSimple h;
    h.SetDefaultWerte();
    return h;
}

} // namespace

TEST(HkkbSimple, PositionTable) {
    ASSERT_EQ(Tvsk6DataHkkbSimple::AwDataCount(), 48);
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataPosNrFromIndex(0), 100);
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataPosNrFromIndex(47), 37220);
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataPosNrFromIndexStr(0), QStringLiteral("00.100"));
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataIndexFromPosNr(36050), 30);
    // The lookup wants an exact number: 36051 lies just after an existing position and still gives
    // -1, not the neighbour's index 30.
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataIndexFromPosNr(36051), -1);
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataBezeichnungFromIndex(8),
              QStringLiteral("Sph/Tor, Gruppe 0-2, Einst., Asphärische Glasgeometrie"));
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataBezeichnungFromPosNr(34800),
              QStringLiteral("prismatischer Höhenausgleich (Slab-off)"));
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataOrtFromPosNr(36050), QLatin1Char('W'));
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataOrtFromIndex(0), QLatin1Char('B'));
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataAwMinFromPosNr(36450), 15);
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataAwMittelFromPosNr(36450), 21);
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataAwMaxFromPosNr(36450), 35);
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataAwMaxFromIndex(3), 7);

    int werkstatt = 0;
    for (int i = 0; i < 48; ++i) {
        const QChar ort = Tvsk6DataHkkbSimple::AwDataOrtFromIndex(i);
        EXPECT_TRUE(ort == QLatin1Char('B') || ort == QLatin1Char('W')) << i;
        // The comparison adds 1 for W and 0 for B, so the final 14 also fixes the B positions at
        // 48 - 14 = 34. Moving a position to the other place changes which hourly rate it is
        // charged at.
        werkstatt += ort == QLatin1Char('W');
        EXPECT_LE(Tvsk6DataHkkbSimple::AwDataAwMinFromIndex(i), Tvsk6DataHkkbSimple::AwDataAwMittelFromIndex(i));
        EXPECT_LE(Tvsk6DataHkkbSimple::AwDataAwMittelFromIndex(i), Tvsk6DataHkkbSimple::AwDataAwMaxFromIndex(i));
    }
    EXPECT_EQ(werkstatt, 14);

    // These are the nearest indexes outside the valid 0 to 47. Lookups answer them with neutral
    // values (0, an empty text, a blank place) and do not throw.
    for (int outside : {-1, 48}) {
        EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataPosNrFromIndex(outside), 0);
        EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataBezeichnungFromIndex(outside), QString());
        EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataOrtFromIndex(outside), QLatin1Char(' '));
        EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataAwMittelFromIndex(outside), 0);
    }
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataBezeichnungFromPosNr(99), QString());
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataOrtFromPosNr(99), QLatin1Char(' '));
    EXPECT_EQ(Tvsk6DataHkkbSimple::AwDataAwMinFromPosNr(99), 0);

    TStringList list;
    list.Add(QStringLiteral("vorher"));
    Tvsk6DataHkkbSimple::AwDataBezeichnungToStrings(list);
    // The names are appended, so "vorher" stays at 0 and table index i lands at i + 1, giving 1 +
    // 48 entries. The assertion stops the test before list[48] could be read from a shorter list.
    ASSERT_EQ(list.Count(), 49);
    EXPECT_EQ(list[1], QStringLiteral("Dokumentation"));
    EXPECT_EQ(list[48], QStringLiteral("Zylinder über 8 dpt"));
}

TEST(HkkbSimple, FormatPosNr) {
    // The format is two digits, a point and three digits, both parts padded with zeros. Only the
    // last five digits survive: 123456 splits into 123 and 456, and 123 is cut to 23.
    const std::pair<int, const char *> faelle[] = {
        {100, "00.100"}, {36450, "36.450"}, {123456, "23.456"}, {0, "00.000"}, {31100, "31.100"}};
    for (const auto &[nr, text] : faelle) EXPECT_EQ(Tvsk6DataHkkbSimple::FormatPosNr(nr), QLatin1String(text)) << nr;
}

TEST(HkkbSimple, ParametersClearDefaultsAndAssign) {
    Tvsk6DataHkkbSimple h;
    // The share of the bonus that is passed on starts at 100 percent, unlike the rates and
    // minutes, which start at zero.
    EXPECT_EQ(h.BonusweitergabeProz(), 100.0);
    EXPECT_EQ(h.StundenSatzBeratung(), 0.0);
    EXPECT_EQ(h.GetAwDataOwnValueByIndex(0), 0);
    EXPECT_EQ(h.Rundung(), fru000);

    // Set to a value other than the initial 100 before the defaults are loaded; otherwise the
    // later check could not tell a kept value from a reset one.
    h.SetBonusweitergabeProz(50);
    h.SetDefaultWerte();
    EXPECT_EQ(h.StundenSatzBeratung(), 60.0);
    EXPECT_EQ(h.StundenSatzWerkstatt(), 50.0);
    EXPECT_EQ(h.RisikoBeratung(), 20.0);
    EXPECT_EQ(h.RisikoWerkstatt(), 10.0);
    EXPECT_EQ(h.MaterialGemeinkosten(), 40.3);
    EXPECT_EQ(h.Gewinn(), 10.0);
    EXPECT_EQ(h.MwStSatz(), 19.0);
    EXPECT_EQ(h.Bonus(), 10.0);
    EXPECT_EQ(h.BonusweitergabeProz(), 50.0);  // kept
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(h.GetAwDataOwnValueByIndex(i), Tvsk6DataHkkbSimple::AwDataAwMittelFromIndex(i)) << i;

    h.SetAwDataOwnValueByPosNr(36050, 13);
    h.SetAwDataOwnValueByPosNr(99, 13);  // not in the table: ignored
    // Valid indexes end at 47, so this write is dropped just like the one for the unknown number
    // 99. The getters return 0 for both, which means a 0 does not prove that a position exists.
    h.SetAwDataOwnValueByIndex(48, 13);
    h.SetRundung(fru050);
    h.SetAufschlagVorRundung(1.5);
    h.SetAufschlagNachRundung(2.5);
    EXPECT_EQ(h.GetAwDataOwnValueByIndex(30), 13);
    EXPECT_EQ(h.GetAwDataOwnValueByPosNr(99), 0);
    EXPECT_EQ(h.GetAwDataOwnValueByIndex(48), 0);

    // The copy has to own its minutes. The last check of this test reads 13 from it after the
    // source has been cleared.
    Tvsk6DataHkkbSimple copy;
    copy.Assign(h);
    EXPECT_EQ(copy.GetAwDataOwnValueByPosNr(36050), 13);
    EXPECT_EQ(copy.Rundung(), fru050);
    EXPECT_EQ(copy.AufschlagVorRundung(), 1.5);
    EXPECT_EQ(copy.AufschlagNachRundung(), 2.5);
    EXPECT_EQ(copy.BonusweitergabeProz(), 50.0);
    EXPECT_EQ(copy.MaterialGemeinkosten(), 40.3);

    // Clear() goes back to the constructed state and not to the default rates: the pass-on share
    // is 100 again, while overheads and minutes are 0.
    h.Clear();
    EXPECT_EQ(h.BonusweitergabeProz(), 100.0);
    EXPECT_EQ(h.MaterialGemeinkosten(), 0.0);
    EXPECT_EQ(h.Rundung(), fru000);
    EXPECT_EQ(h.AufschlagNachRundung(), 0.0);
    EXPECT_EQ(h.GetAwDataOwnValueByPosNr(36050), 0);
    EXPECT_EQ(copy.GetAwDataOwnValueByPosNr(36050), 13);
}

TEST(HkkbSimple, CostsAndBonus) {
    Tvsk6DataHkkbSimple h = Defaults();
    h.SetAwDataOwnValueByPosNr(36050, 13);
    // Cost is own minutes times the hourly rate of the position's place, divided by 60: 13 * 50 /
    // 60 = 10.83. Risk, profit and VAT are not part of it.
    EXPECT_NEAR(h.AwDataKostenFromIndex(30), 13 * 50 / 60.0, 1e-12);  // place W
    EXPECT_NEAR(h.AwDataKostenFromIndex(0), 3 * 60 / 60.0, 1e-12);    // place B
    EXPECT_EQ(h.AwDataKostenFromIndex(48), 0.0);
    EXPECT_DOUBLE_EQ(h.PreisAbzBonus(200), 180);
}

TEST(HkkbSimple, LensPositions) {
    struct Fall {
        Tvsk6HkkbSimpleGlasPositionen G;
        Tvsk6HkkbSimpleOrte O;
        // The comparison is sensitive to order, so the sequence in which positions are added is
        // part of the contract. Consultation positions come before the workshop ones.
        QList<int> Positionen;
    };
    // Consultation for a lens begins with 100 and 200, followed by one position for the lens kind
    // and one for the power group. The group also picks the workshop position, numbered 50 higher:
    // sphere 5 gives 36100 and 36150. Limits belong to the lower group, as sphere 8 still yields
    // 36100 and 8.01 yields 36200. Prism and cylinder add workshop positions only: prism 3 gives
    // 37100 and 3.01 gives 37110, whereas prism 0.01 and cylinder 4.01 add nothing.
    const Fall faelle[] = {
        {{.Sph = 5}, kBeratung, {100, 200, 31100, 36100}},
        {{.Sph = 5}, kWerkstatt, {36150}},
        {{.Sph = 22}, kBeide, {100, 200, 31150, 36400, 36450}},
        {{.Sph = 22}, kKeiner, {}},
        {{.Sph = 4, .IsEco = true}, kBeratung, {100, 200, 30100, 36000}},
        {{.Sph = 8.01, .IsMehrstaerken = true, .IsEco = true}, kBeratung, {100, 200, 30550, 36200}},
        {{.Sph = 8, .IsMehrstaerken = true, .IsAsphaerisch = true, .IsEco = true}, kBeratung, {100, 200, 30500, 36100}},
        {{.Sph = 10, .IsMehrstaerken = true, .IsAsphaerisch = true}, kBeratung, {100, 200, 33350, 36200}},
        {{.Sph = 1, .IsMehrstaerken = true}, kBeratung, {100, 200, 33100, 36000}},
        {{.Sph = 12, .IsMehrstaerken = true}, kBeide, {100, 200, 33150, 36300, 36350}},
        {{.Sph = 3, .IsAsphaerisch = true}, kBeratung, {100, 200, 31300, 36000}},
        {{.Sph = 20, .IsAsphaerisch = true}, kBeratung, {100, 200, 31350, 36300}},
        // Prism and cylinder bands.
        {{.Sph = 1, .Cyl = 4.01, .Prisma = 0.01}, kWerkstatt, {36050}},
        {{.Sph = 1, .Cyl = 4.02, .Prisma = 3}, kWerkstatt, {36050, 37100, 37200}},
        {{.Sph = 1, .Cyl = 6.01, .Prisma = 3.01}, kWerkstatt, {36050, 37110, 37210}},
        {{.Sph = 1, .Cyl = 8.01, .Prisma = 10}, kWerkstatt, {36050, 37120, 37220}},
        {{.Sph = 1, .Prisma = 15}, kWerkstatt, {36050, 37130}},
        {{.Sph = 1, .Prisma = 15.01}, kBeide, {100, 200, 31100, 36000, 36050, 37140}},
    };
    for (const Fall &f : faelle) {
        // A failing row is identified by sphere, cylinder, prism and the two place flags, printed
        // as 10, 01, 11 or 00.
        EXPECT_EQ(Tvsk6DataHkkbSimple::GetAwPositionenGlas(f.G, f.O), f.Positionen)
            << f.G.Sph << ' ' << f.G.Cyl << ' ' << f.G.Prisma << ' ' << f.O.Beratung << f.O.Werkstatt;
    }
}

TEST(HkkbSimple, CoatingPositions) {
    struct Fall {
        Tvsk6HkkbSimpleBeschichtungPositionen B;
        Tvsk6HkkbSimpleOrte O;
        // The order is that of the selection and is not ascending: in the full row 34450 and 34400
        // follow 34820.
        QList<int> Positionen;
    };
    // Coatings do not bring the basic positions 100 and 200, so an empty property set gives an
    // empty list. One property can lead to work in both places: SlabOff gives 34800 for
    // consultation and 37150 for the workshop. The cylinder limits differ by place, since 4.0 is
    // enough for 37200 but 34450 appears only in the row with 4.5.
    const Fall faelle[] = {
        {{.EtHardFilter = true, .Prisma = 4}, kBeratung, {34100, 34400}},
        {{.EtHardFilter = true, .Prisma = 4}, kWerkstatt, {37110}},
        {{.Zylinder = 4.0}, kBeide, {37200}},
        {{.Zylinder = 4.5}, kBeide, {34450, 37200}},
        {{.Zylinder = 9}, kWerkstatt, {37220}},
        {{.SlabOff = true}, kBeide, {34800, 37150}},
        {{.EtHardFilter = true,
          .Color = true,
          .ColorVerlauf = true,
          .Phototrop = true,
          .GroessererDurchmesser = true,
          .OptimierterDurchmesser = true,
          .AbwDicke = true,
          .Dickenreduzierung = true,
          .AbwDurchbiegung = true,
          .BiGlaeser = true,
          .SlabOff = true,
          .UnterschZylinderFerneNaehe = true,
          .AbwAddition = true,
          .Prisma = 20,
          .Zylinder = 7},
         kBeide,
         {34100, 34210, 34220, 34230, 34500, 34550, 34600, 34650, 34700, 34750, 34800, 34810, 34820, 34450, 34400,
          37140, 37150, 37210}},
        {{}, kBeide, {}},
    };
    for (const Fall &f : faelle) EXPECT_EQ(Tvsk6DataHkkbSimple::GetAwPositionenBeschichtung(f.B, f.O), f.Positionen);
}

TEST(HkkbSimple, PositionsWithMinutesAndTexts) {
    Tvsk6DataHkkbSimple h = Defaults();
    // Replaces the default 8 minutes, which shows that the time lists read the object's own
    // minutes and not the table. The sum becomes 3 + 1 + 9 + 8 = 21.
    h.SetAwDataOwnValueByPosNr(31100, 9);
    const Tvsk6HkkbSimpleAwZeiten z = h.GetAwPositionenZeitenGlas({.Sph = 5}, kBeratung);
    // The three lists run in parallel: the same index in each refers to the same position, so they
    // must keep equal length and order.
    EXPECT_EQ(z.AwPositionen, QList<int>({100, 200, 31100, 36100}));
    EXPECT_EQ(z.AwZeit, QList<int>({3, 1, 9, 8}));
    ASSERT_EQ(z.AwBezeichnung.size(), 4);
    EXPECT_EQ(z.AwBezeichnung[2], QStringLiteral("Sph/Tor, Gruppe 0-2, Einst."));
    EXPECT_EQ(z.Summe, 21);
    EXPECT_EQ(h.GetAwZeitenGlas({.Sph = 5}, kBeratung), 21);
    EXPECT_EQ(h.GetAwZeitenBeschichtung({.EtHardFilter = true, .Prisma = 4}, kBeide), 2 + 4 + 7);
}

TEST(HkkbSimple, LensPrice) {
    const Tvsk6DataHkkbSimple h = Defaults();
    Tvsk6DataHkkbSimpleGlasdatarec d;
    const Tvsk6DataHkkbSimpleGlasEigenschaftenRec glas{.sph = 5, .IsBonusfaehig = true};
    EXPECT_TRUE(h.GetHkkbSimplePreisGlas(100, glas, d));
    EXPECT_EQ(d.Ek, 100.0);
    EXPECT_DOUBLE_EQ(d.EkBonus, 90);
    // EkBonus is the price after the full 10 percent bonus, EkWGBonus the price after the part
    // that is passed on. They agree here because the share is 100 percent.
    EXPECT_DOUBLE_EQ(d.EkWGBonus, 90);
    // 90 * 1.403 * 1.2 = 151.524 before VAT.
    EXPECT_NEAR(d.VkMaterial, 151.524 * 1.19, 1e-9);
    EXPECT_EQ(d.MinutenBeratung, 3 + 1 + 8 + 8);
    EXPECT_EQ(d.AwPosNrEinzelBeratung, QList<int>({100, 200, 31100, 36100}));
    EXPECT_EQ(d.AwZeitEinzelBeratung, QList<int>({3, 1, 8, 8}));
    EXPECT_EQ(d.AwBezeichnungBeratung.size(), 4);
    EXPECT_EQ(d.MinutenWerkstatt, 14);
    EXPECT_EQ(d.AwPosNrEinzelWerkstatt, QList<int>({36150}));
    EXPECT_EQ(d.AwZeitEinzelWerkstatt, QList<int>({14}));
    EXPECT_EQ(d.AwBezeichnungWerkstatt, QStringList({QStringLiteral("Handwerksleistung Werkstatt - Gruppe 2")}));
    // Labour is marked up with the risk rate of its own place and then VAT: 20 minutes at 60 per
    // hour are 20 * 1.2 * 1.19 = 28.56. The workshop line uses 1.1 for its risk of 10 percent.
    EXPECT_NEAR(d.VkBeratung, 20 * 60 / 60.0 * 1.2 * 1.19, 1e-9);
    EXPECT_NEAR(d.VkWerkstatt, 14 * 50 / 60.0 * 1.1 * 1.19, 1e-9);
    EXPECT_NEAR(d.VkMaterialMitGewinn, d.VkMaterial * 1.1, 1e-9);
    EXPECT_NEAR(d.VkBeratungMitGewinn, d.VkBeratung * 1.1, 1e-9);
    EXPECT_NEAR(d.VkWerkstattMitGewinn, d.VkWerkstatt * 1.1, 1e-9);
    EXPECT_DOUBLE_EQ(d.VkMaterialBeratung(), d.VkMaterial + d.VkBeratung);
    EXPECT_DOUBLE_EQ(d.VkMaterialBeratungMitGewinn(), d.VkMaterialMitGewinn + d.VkBeratungMitGewinn);
    EXPECT_DOUBLE_EQ(d.VkMaterialBeratungWerkstattMitGewinn(),
                     d.VkMaterialMitGewinn + d.VkBeratungMitGewinn + d.VkWerkstattMitGewinn);

    // Without bonus, and with half of the bonus passed on.
    Tvsk6DataHkkbSimple halb = Defaults();
    halb.SetBonusweitergabeProz(50);
    halb.GetHkkbSimplePreisGlas(100, glas, d);
    EXPECT_DOUBLE_EQ(d.EkBonus, 90);
    // Half of the bonus of 10 is passed on, so the base for the selling price is 100 - 5 = 95,
    // while EkBonus keeps the full deduction.
    EXPECT_DOUBLE_EQ(d.EkWGBonus, 95);
    halb.GetHkkbSimplePreisGlas(100, {.sph = 5, .IsBonusfaehig = false}, d);
    EXPECT_EQ(d.EkBonus, 100.0);
    EXPECT_EQ(d.EkWGBonus, 100.0);
}

TEST(HkkbSimple, ZeroListPriceLeavesNothingOfAnEarlierCall) {
    const Tvsk6DataHkkbSimple h = Defaults();
    Tvsk6DataHkkbSimpleGlasdatarec glas;
    // Fills the record first. Without earlier content the zeros and empty lists checked below
    // would prove nothing, which is also why the assertion after it demands minutes above 0.
    h.GetHkkbSimplePreisGlas(100, {.sph = 5}, glas);
    ASSERT_GT(glas.MinutenBeratung, 0);
    EXPECT_TRUE(h.GetHkkbSimplePreisGlas(0, {.sph = 5}, glas));
    EXPECT_EQ(glas.MinutenBeratung, 0);
    EXPECT_EQ(glas.MinutenWerkstatt, 0);
    EXPECT_TRUE(glas.AwPosNrEinzelBeratung.isEmpty());
    EXPECT_TRUE(glas.AwZeitEinzelWerkstatt.isEmpty());
    EXPECT_TRUE(glas.AwBezeichnungBeratung.isEmpty());
    EXPECT_EQ(glas.Ek, 0.0);
    EXPECT_EQ(glas.VkMaterialBeratungWerkstattMitGewinn(), 0.0);

    Tvsk6DataHkkbSimpleZuschlagDatarec zuschlag;
    h.GetHkkbSimplePreisBeschichtung(10, {.Entspiegelung = etSuperET}, zuschlag);
    ASSERT_GT(zuschlag.MinutenBeratung, 0);
    // A price this close to zero is handled as zero. The call still reports success, but the
    // record must come back empty even though the coating itself would select positions.
    EXPECT_TRUE(h.GetHkkbSimplePreisBeschichtung(1e-12, {.Entspiegelung = etSuperET}, zuschlag));
    EXPECT_EQ(zuschlag.MinutenBeratung, 0);
    EXPECT_TRUE(zuschlag.AwPosNrEinzelBeratung.isEmpty());
    EXPECT_EQ(zuschlag.VkMaterial, 0.0);
}

TEST(HkkbSimple, CoatingPriceFromItsProperties) {
    const Tvsk6DataHkkbSimple h = Defaults();
    struct Fall {
        Tvsk6DataHkkbSimpleZuschlagEigenschaftenRec Z;
        QList<int> Beratung, Werkstatt;
    };
    // Each row maps a property to positions by way of the selection tested above. Different inputs
    // may share one: hardening, an anti-reflective layer and faFilter lead to 34100, and the
    // gradient colours listed lead to 34220. Values such as aduKleiner or facotINDIVIDUAL_COLOR
    // select no work at all.
    const Fall faelle[] = {
        {{.Prisma = 4, .Entspiegelung = etSuperET}, {34100, 34400}, {37110}},
        {{.Hart = true}, {34100}, {}},
        {{.Farbe = faFilter}, {34100}, {}},
        {{.Farbe = faFarbe}, {34210}, {}},
        {{.Farbe = facotINDIVIDUAL_COLOR}, {}, {}},
        {{.Farbe = faEinfachVerlauf}, {34220}, {}},
        {{.Farbe = facotINDIVIDUAL_GRADIENT_TRIPLE}, {34220}, {}},
        {{.Farbe = facotSAMPLE_GRADIENT}, {34220}, {}},
        {{.Phototrop = true}, {34230}, {}},
        {{.AbweichendeDurchmesser = aduKleiner}, {}, {}},
        {{.AbweichendeDurchmesser = aduGroesser}, {34500}, {}},
        {{.AbweichendeDurchmesser = aduOptimiert}, {34550}, {}},
        {{.AbweichendeDicke = adiAbweichendeDicke}, {34600}, {}},
        {{.AbweichendeDicke = adiDickenreduktion}, {34650}, {}},
        {{.AbweichendeDurchbiegung = true, .BiTorischeGlaeser = true}, {34700, 34750}, {}},
        {{.PrismatischerHoehenausgleich = true}, {34800}, {37150}},
        {{.AbweichendeAddition = true}, {34820}, {}},
        {{.HoehererZylinder = 4}, {}, {37200}},
        {{.HoehererZylinder = 4.5}, {34450}, {37200}},
    };
    for (const Fall &f : faelle) {
        Tvsk6DataHkkbSimpleZuschlagDatarec d;
        // The price must not be zero here, because a zero price returns before positions are
        // filled in.
        EXPECT_TRUE(h.GetHkkbSimplePreisBeschichtung(20, f.Z, d));
        EXPECT_EQ(d.AwPosNrEinzelBeratung, f.Beratung);
        EXPECT_EQ(d.AwPosNrEinzelWerkstatt, f.Werkstatt);
    }

    // The bonus is taken only for bonus-eligible coatings.
    Tvsk6DataHkkbSimpleZuschlagDatarec d;
    h.GetHkkbSimplePreisBeschichtung(20, {.Entspiegelung = eteinfachEt, .IsBonusfaehig = true}, d);
    EXPECT_DOUBLE_EQ(d.EkWGBonus, 18);
    EXPECT_EQ(d.MinutenBeratung, 2);
    EXPECT_NEAR(d.VkMaterial, 1.403 * 18 * 1.2 * 1.19, 1e-9);
    EXPECT_NEAR(d.VkBeratung, 2 * 60 / 60.0 * 1.2 * 1.19, 1e-9);
    EXPECT_EQ(d.VkWerkstatt, 0.0);

    Tvsk6DataHkkbSimpleZuschlagDatarec copy;
    copy.Assign(d);
    EXPECT_EQ(copy.AwPosNrEinzelBeratung, d.AwPosNrEinzelBeratung);
    EXPECT_EQ(copy.VkMaterial, d.VkMaterial);
    // Clearing the source after the copy shows that the lists in the copy are independent of it.
    d.Clear();
    EXPECT_TRUE(d.AwBezeichnungBeratung.isEmpty());
    EXPECT_FALSE(copy.AwBezeichnungBeratung.isEmpty());
}

TEST(HkkbSimple, SwissPrices) {
    TVsk6DataFormelSimpleBasisdatenCH ch;
    EXPECT_EQ(ch.Rundung(), fru000);
    ch.SetCalcIndexGlas(2);
    // At 60 per hour a minute costs exactly 1, so the minutes below can be read directly as
    // amounts.
    ch.SetPSK(60);
    ch.SetZeitaufwandSvBeratung(15);
    ch.SetZeitaufwandSvMontage(10);
    ch.SetZeitaufwandMFBeratung(30);
    ch.SetZeitaufwandMFMontage(20);
    EXPECT_DOUBLE_EQ(ch.CalcPreis(10, false, false, false), 45);  // 20 + 15 + 10
    // The first flag switches to the MF minutes: 20 for the lens, 30 for consultation and 20 for
    // assembly.
    EXPECT_DOUBLE_EQ(ch.CalcPreis(10, true, false, false), 70);

    // Bonus on the base, the risk on the purchase price and the assembly, commission and VAT on every part.
    ch.SetBonus(10);
    ch.SetRisikozuschlag(10);
    ch.SetKreditkartenkommission(2);
    ch.SetMwStSatz(8);
    ch.SetAufschlag(1);
    const double factor = 1.02 * 1.08;
    // The bonus lowers only the amount multiplied by the index, 9 * 2, while the risk of 1 is
    // still 10 percent of the undiminished 10. Assembly carries risk as well, consultation does
    // not. The surcharge of 1 is added last, after commission and VAT, so the total is about
    // 50.57.
    const double expected = (9 * 2 + 1) * factor + 15 * factor + 10 * 1.1 * factor + 1;
    EXPECT_NEAR(ch.CalcPreis(10, false, false, true), expected, 1e-9);
    EXPECT_NEAR(ch.CalcPreis(10, false, false, false), expected + 2 * factor, 1e-9);

    ch.SetRundung(fru100);
    EXPECT_DOUBLE_EQ(ch.CalcPreis(10, false, true, true), std::round(expected));
    EXPECT_NEAR(ch.CalcPreis(10, false, false, true), expected, 1e-9);  // not asked to round

    // Surcharge: always rounded.
    ch.SetCalcIndexZuschlag(1.5);
    ch.SetRundung(fru000);
    // Here the risk is added to the index, 1.5 + 0.1 = 1.6, and neither the bonus nor the fixed
    // surcharge of 1 enters. With fru000 the result stays unrounded at 17.6256.
    EXPECT_NEAR(ch.CalcPreisZuschlag(10), 1.02 * 1.6 * 10 * 1.08, 1e-9);
    ch.SetRundung(fru050);
    EXPECT_DOUBLE_EQ(ch.CalcPreisZuschlag(10), 17.5);  // 17.6256

    ch.Clear();
    // Clear() leaves fru100 behind although a new object starts with fru000, so the two states are
    // not interchangeable.
    EXPECT_EQ(ch.Rundung(), fru100);
    EXPECT_EQ(ch.PSK(), 0.0);
    EXPECT_EQ(ch.CalcIndexZuschlag(), 0.0);
    EXPECT_EQ(ch.Aufschlag(), 0.0);
    EXPECT_EQ(ch.CalcPreis(10, false, true, false), 0.0);
}
