// Price groups of a lens and the prism/cylinder surcharge table.

#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/pricing/preisgruppen.h"

#include "tests/catalogue/model/catalogue_fixture.h"

TEST(PriceGroups, CylinderGroupsAboveTenAreMarkedButNotCountedOrStored) {
    Tvsk6Dataobject root;
    Tvsk6DataGlas *glas = root.Glasliste().AddGlas();
    Tvsk6DataPreisgruppen &pg = glas->Preisgruppen();
    pg.SetSph(5, true);
    pg.SetSph(51, true); // ignored
    pg.SetCyl(0, true);
    pg.SetCyl(2, true);
    pg.SetCyl(12, true);
    // Group 12 exists only as a mark: GetCyl and PreisgruppeExists see it, while CylMenge,
    // CylByIndex and CylToIntArray cover just 0 and 2. An index past that count, such as 3, gives
    // -1 instead of failing.
    EXPECT_TRUE(pg.GetCyl(12));
    EXPECT_FALSE(pg.GetSph(51));
    EXPECT_TRUE(pg.PreisgruppeExists(5, 12));
    EXPECT_EQ(pg.CylMenge(), 2);
    EXPECT_EQ(pg.CylByIndex(3), -1);
    EXPECT_EQ(pg.CylToIntArray(), (QList<int>{0, 2}));
    QStringList texts;
    pg.SphToStrings(texts, true);
    EXPECT_EQ(texts, L({"05"}));
    // The flag decides the padding to two digits. The list is reused and still holds one text
    // afterwards, so SphToStrings replaces the content instead of appending.
    pg.SphToStrings(texts, false);
    EXPECT_EQ(texts, L({"5"}));
    // -1 stands for no neighbour, both below the lowest group and from a start far above the
    // table. The neighbour search follows the marks, so from 2 it reaches 12 although that group
    // is not counted.
    EXPECT_EQ(pg.NaechstKleinereSph(0), -1);
    EXPECT_EQ(pg.NaechstGroessererCyl(50), -1);
    EXPECT_EQ(pg.NaechstGroessererCyl(2), 12);
    EXPECT_EQ(pg.NaechstKleinererCyl(12), 2);
    const QByteArray xml = pg.SaveToXmlBytes();
    EXPECT_TRUE(xml.contains("<S5>1</S5><C0>1</C0><C2>1</C2></PG>"));
    Tvsk6DataPreisgruppen &copy = root.Glasliste().AddGlas()->Preisgruppen();
    copy.LoadFromXMLStream("<PG><s5>1</s5><S05>1</S05><S7>nein</S7><C12>1</C12><c2>ja</c2></PG>");
    // The lower-case c2 with "ja" sets group 2, "nein" leaves 7 unset, s5 and S05 together leave a
    // single 5, and C12 is dropped on loading.
    EXPECT_EQ(copy.SphToIntArray(), QList<int>{5});
    EXPECT_EQ(copy.CylToIntArray(), QList<int>{2});
    EXPECT_FALSE(copy.GetCyl(12));
    EXPECT_TRUE(pg.ProtokollText(protNeutral, QString()).startsWith(QStringLiteral("Preisgruppen ")));
}

TEST(PriceGroups, PriceGroupOfARefraction) {
    Tvsk6Dataobject root;
    Tvsk6DataPreisgruppen &pg = root.Glasliste().AddGlas()->Preisgruppen();
    for (int g : {2, 4, 6}) pg.SetSph(g, true);
    pg.SetCyl(2, true);
    int sph = 0, cyl = 0;
    // The sphere counts by its amount, and a value goes to the smallest marked group not below it:
    // -4 gives 4, cylinder 0.5 gives 2, and 4.25 gives 6. Above the largest group, as with 6.5,
    // the result is false and sph is -1.
    EXPECT_TRUE(pg.PricegroupFromFromRefraValue(-4, 0.5, sph, cyl));
    EXPECT_EQ(sph, 4);
    EXPECT_EQ(cyl, 2);
    pg.PricegroupFromFromRefraValue(4.25, 0, sph, cyl);
    EXPECT_EQ(sph, 6);
    EXPECT_FALSE(pg.PricegroupFromFromRefraValue(6.5, 0, sph, cyl));
    EXPECT_EQ(sph, -1);
    // Plus-cylinder definition: -2 / -1 is looked up as -3 / +1.
    pg.SetSph(3, true);
    // The sphere used is -2 + -1 = -3, which hits the group 3 marked just above; unconverted, -2
    // would give group 2.
    EXPECT_TRUE(pg.PricegroupFromFromRefraValue(-2, -1, sph, cyl));
    EXPECT_EQ(sph, 3);
    // The switch sits on the root's address list yet steers this look-up. With it off, -3 / +1 is
    // looked up as -2 / -1, so sph is 2 and not 3.
    root.Adressliste().SetPreisdefinitionCylinderPlus(false);
    EXPECT_TRUE(pg.PricegroupFromFromRefraValue(-3, 1, sph, cyl));
    EXPECT_EQ(sph, 2);
    // Sphere 0 and a hair below it fall into group 0; no cylinder group gives False with the sphere kept.
    Tvsk6DataPreisgruppen &null = root.Glasliste().AddGlas()->Preisgruppen();
    null.SetSph(0, true);
    EXPECT_FALSE(null.PricegroupFromFromRefraValue(-0.00005, 0, sph, cyl));
    EXPECT_EQ(sph, 0);
    EXPECT_EQ(cyl, -1);
    EXPECT_EQ(null.FirstAvailableSphGroup(), 0);
    // No cylinder group is marked here, so a 0 from this call does not prove that group 0 exists.
    EXPECT_EQ(null.FirstAvailableCyGroup(), 0);
}

TEST(PrismCylinder, GroupCodesWithTheDefaults) {
    Tvsk6Dataobject root;
    root.ClearData(true);
    const Tvsk6DataPrismenCylinder &pc = root.PrismenCylinder();
    // A limit belongs to its own group: 3 is still P1, 3.5 is P2 and 15 is P4. P5 has the limit 0
    // in the XML below and is passed over, so 16 lands in P6.
    const struct {
        double Prisma;
        const char *Code;
    } cases[] = {{0, "P1"}, {3, "P1"}, {3.5, "P2"}, {10, "P3"}, {15, "P4"}, {16, "P6"}};
    for (const auto &c : cases) {
        QString code;
        pc.GruppenEdvFromPrismenwert(c.Prisma, code);
        EXPECT_EQ(code, QString::fromLatin1(c.Code)) << c.Prisma;
    }
    // P6 and Z3 have no limit element in the XML, yet both read as 30. Codes match in either
    // letter case, and an unknown one such as P7 or Z4 gives 0.
    EXPECT_EQ(pc.PrismenwertFromGruppenEdv(QStringLiteral("p6")), 30);
    EXPECT_EQ(pc.PrismenwertFromGruppenEdv(QStringLiteral("P2")), 6);
    EXPECT_EQ(pc.PrismenwertFromGruppenEdv(QStringLiteral("P7")), 0);
    EXPECT_EQ(pc.ZylinderWertFromGruppenEdv(QStringLiteral("Z1")), 6);
    EXPECT_EQ(pc.ZylinderWertFromGruppenEdv(QStringLiteral("z3")), 30);
    EXPECT_EQ(pc.ZylinderWertFromGruppenEdv(QStringLiteral("Z4")), 0);
    EXPECT_TRUE(pc.SaveToXmlBytes().contains("<ZB>4</ZB><ZG1>6</ZG1><ZG2>8</ZG2><PG1>3</PG1><PG2>6</PG2>"
                                             "<PG3>10</PG3><PG4>15</PG4><PG5>0</PG5></PC>"));
}
