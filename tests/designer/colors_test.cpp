/*
 * Pins down the colour conversion of the designer palette and the behaviour of its list. A colour
 * holds four CMYK percentages and derives its RGB value from them, so an RGB value that is set
 * comes back as whatever its rounded percentages give. List look-ups work on names and on such
 * converted colours, with fixed results when nothing matches. Later tests cover renaming within a
 * document and the stored record.
 */
#include "designer/colors.h"

#include "designer/baseobject.h"
#include "designer/pages.h"

#include "designer_testutil.h"
#include "support/testutil.h"

#include "Pmx/classregistry.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"

#include <gtest/gtest.h>

#include <limits>

TEST(DesignerColor, CmykToRgbExactlyHalfToEven) {
    // Both limits of int go into the last case. kMax + kMax does not fit into an int, while kMin +
    // kMax is -1, which counts as no ink and leaves blue at 255. Limiting Y and K before adding
    // them would give K 100 and blue 0 instead.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int c, m, y, k;
        int r, g, b;
    };
    // Each channel is 255 minus 255 * (component + K) / 100, with that amount rounded half to even
    // and kept within 0 to 255. For C 60 and K 20 the amount is 204, so red is 51; for Y 30 and K
    // 0 it is 76.5, which rounds to 76 and gives blue 179.
    const Case cases[] = {
        {0, 0, 0, 100, 0, 0, 0},         // black
        {0, 0, 0, 0, 255, 255, 255},     // white
        {0, 0, 0, 50, 127, 127, 127},    // 127.5 goes to 128
        {0, 0, 0, 90, 25, 25, 25},       // 229.5 goes to 230
        {0, 100, 100, 0, 255, 0, 0},     // red
        {10, 0, 30, 0, 229, 255, 179},   // 25.5 to 26, 76.5 to 76
        {60, 20, 0, 20, 51, 153, 204},   // C + K = 80
        {kMax, 0, kMin, kMax, 0, 0, 255}, // stored values out of range stay within 0..255
    };
    for (const Case &t : cases) {
        TVsk6DesignerFarbe farbe;
        farbe.SetC(t.c);
        farbe.SetM(t.m);
        farbe.SetY(t.y);
        farbe.SetK(t.k);
        EXPECT_EQ(farbe.R(), t.r) << t.c << " " << t.k;
        EXPECT_EQ(farbe.G(), t.g) << t.m << " " << t.k;
        EXPECT_EQ(farbe.B(), t.b) << t.y << " " << t.k;
        EXPECT_EQ(farbe.Color(), RGBToColor(quint8(t.r), quint8(t.g), quint8(t.b)));
    }
}

TEST(DesignerColor, SettingRgbStoresItsCmykConversion) {
    TVsk6DesignerFarbe farbe;
    farbe.SetColor(clRed);
    EXPECT_EQ(QList<int>({farbe.C(), farbe.M(), farbe.Y(), farbe.K()}), QList<int>({0, 100, 100, 0}));
    EXPECT_EQ(farbe.Color(), clRed);
    EXPECT_EQ(farbe.FarbWerteString(), QStringLiteral("R:255 G:0 B:0   C:0 M:100 Y:100 K:0"));
    // One component set, the others kept: red plus full blue is magenta.
    farbe.SetB(255);
    EXPECT_EQ(farbe.Color(), RGBToColor(255, 0, 255));
    EXPECT_EQ(QList<int>({farbe.C(), farbe.M(), farbe.Y(), farbe.K()}), QList<int>({0, 100, 0, 0}));
    // The colour itself, or one that converts to the same CMYK values.
    EXPECT_TRUE(farbe.IsThisColor(RGBToColor(255, 0, 255)));
    // 254, 1, 254 is off by one in each channel, too little to change a rounded percentage; red
    // 200 needs about 22 percent cyan and so is another colour.
    EXPECT_TRUE(farbe.IsThisColor(RGBToColor(254, 1, 254)));
    EXPECT_FALSE(farbe.IsThisColor(RGBToColor(200, 0, 255)));
}

TEST(DesignerColorList, LookUpsAndTheirEmptyResults) {
    TVsk6DesignerFarbenliste liste;
    TVsk6DesignerFarbe *rot = liste.FarbeEinfuegen(QStringLiteral("Rot"));
    rot->SetColor(clRed);
    // The copy takes over the colour values, so two entries are red from here on;
    // FarbnameFromColor below gives the first of them.
    TVsk6DesignerFarbe *kopie = liste.FarbeEinfuegen(*rot);
    kopie->SetFarbname(QStringLiteral("Rot2"));
    EXPECT_EQ(liste.getColor(1), clRed);
    EXPECT_EQ(liste.getColor(0), clRed);
    EXPECT_EQ(liste.FarbeEinfuegen(QStringLiteral("Papier"))->Color(), clWhite);

    EXPECT_EQ(liste.IndexFromFarbname(QStringLiteral("ROT2")), 1);
    EXPECT_EQ(liste.IndexFromFarbname(QStringLiteral("Blau")), -1);
    EXPECT_EQ(liste.ColorFromFarbname(QStringLiteral("rot")), clRed);
    EXPECT_EQ(liste.ColorFromFarbname(QStringLiteral("Blau")), clBlack);
    EXPECT_EQ(liste.FarbnameFromColor(clRed), QStringLiteral("Rot"));
    EXPECT_EQ(liste.FarbnameFromColor(clBlue), QString());
    EXPECT_EQ(liste.IndexFromColor(RGBToColor(254, 0, 0)), 0);  // red after CMYK and back
    EXPECT_EQ(liste.IndexFromObject(kopie), 1);

    EXPECT_EQ(liste.FarbeFromIndex(3), nullptr);
    EXPECT_EQ(liste.GetFarbname(-1), QString());
    EXPECT_EQ(liste.getColor(3), clWhite);
    // The list has three entries, so index 3 is one past the end. Both setters have to ignore it;
    // the names read at the end show no x.
    liste.SetColor(3, clBlack);
    liste.SetFarbname(3, QStringLiteral("x"));

    liste.DeleteByObject(rot);
    TStringList names;
    // This entry has to disappear: the target is cleared before the names are filled in, as the
    // count of 2 shows.
    names.Add(QStringLiteral("alt"));
    liste.AlleFarbnamenToStrings(names);
    ASSERT_EQ(names.Count(), 2);
    EXPECT_EQ(names[0], QStringLiteral("Rot2"));
    EXPECT_EQ(names[1], QStringLiteral("Papier"));
}

TEST(DesignerColorList, AddNewColor) {
    TVsk6DesignerFarbenliste liste;
    // With true, black and white are left out; the same black is accepted with false further down.
    EXPECT_EQ(liste.AddNewColor(clBlack, true), nullptr);
    EXPECT_EQ(liste.AddNewColor(clWhite, true), nullptr);
    EXPECT_EQ(liste.Count(), 0);

    TVsk6DesignerFarbe *rot = liste.AddNewColor(clRed, true);
    ASSERT_NE(rot, nullptr);
    EXPECT_EQ(rot->Farbname(), QStringLiteral("R:255 G:0 B:0   C:0 M:100 Y:100 K:0"));
    // Present already, also as the colour it becomes through CMYK.
    EXPECT_EQ(liste.AddNewColor(clRed, false), nullptr);
    EXPECT_EQ(liste.AddNewColor(RGBToColor(254, 0, 0), false), nullptr);
    EXPECT_EQ(liste.Count(), 1);

    TVsk6DesignerFarbe *schwarz = liste.AddNewColor(clBlack, false);
    ASSERT_NE(schwarz, nullptr);
    EXPECT_EQ(schwarz->Farbname(), QStringLiteral("R:0 G:0 B:0   C:0 M:0 Y:0 K:100"));
    EXPECT_EQ(liste.Count(), 2);
}

TEST(DesignerColor, RenameReachesTheItemsOfTheDocument) {
    RegisterVsk6DesignerClasses();
    TVsk6DesignerBaseObject root;
    TPmxContainer *page = root.Seitenliste()->AddCont(std::make_unique<TVsk6DesiSeite>(), true);
    auto text = std::make_unique<TPmxDIText>();
    text->SetColorname(QStringLiteral("Hausfarbe"));
    TPmxDIText *textItem = text.get();
    page->AddDrawItemX(std::move(text), QStringLiteral("Text"));
    auto rect = std::make_unique<TPmxDIRectangle>();
    rect->SetColorname(QString());
    TPmxDIRectangle *rectItem = rect.get();
    page->AddDrawItemX(std::move(rect), QStringLiteral("Rechteck"));

    TVsk6DesignerFarbe *farbe = root.Farbenliste()->FarbeEinfuegen(QStringLiteral("Hausfarbe"));
    EXPECT_EQ(farbe->RootObject(), &root);
    // Items refer to a colour by its name, so the setter also replaces the old name in the items
    // reached through the root. Without that, the text item would go on naming a colour the
    // palette no longer has.
    farbe->SetFarbname(QStringLiteral("Signalrot"));
    EXPECT_EQ(textItem->Colorname(), QStringLiteral("Signalrot"));

    // A colour without a name renames nothing: items without a colour name keep it empty.
    TVsk6DesignerFarbe *ohneName = root.Farbenliste()->FarbeEinfuegen(QString());
    ohneName->SetFarbname(QStringLiteral("Neu"));
    EXPECT_EQ(rectItem->Colorname(), QString());
    EXPECT_EQ(ohneName->Farbname(), QStringLiteral("Neu"));
}

TEST(DesignerColorList, RecordRoundTripsInTheStoredOrder) {
    RegisterVsk6DesignerClasses();
    TVsk6DesignerFarbenliste liste;
    TVsk6DesignerFarbe *farbe = liste.FarbeEinfuegen(QStringLiteral("Grün"));
    farbe->SetC(1);
    farbe->SetM(2);
    farbe->SetY(3);
    farbe->SetK(4);
    liste.FarbeEinfuegen(QStringLiteral("Weiß"));
    const QByteArray bytes = WrittenList(liste);
    // M, C, K, Y after the two versions.
    EXPECT_TRUE(bytes.contains(Hex("02 01 02 01 02 02 02 01 02 04 02 03")));

    TVsk6DesignerFarbenliste read;
    ReadListInto(read, bytes);
    ASSERT_EQ(read.Count(), 2);
    const TVsk6DesignerFarbe *gelesen = read.FarbeFromIndex(0);
    EXPECT_EQ(QList<int>({gelesen->C(), gelesen->M(), gelesen->Y(), gelesen->K()}), QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(gelesen->Farbname(), QStringLiteral("Grün"));
    EXPECT_EQ(WrittenList(read), bytes);
}
