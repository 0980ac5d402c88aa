// Tints: colour bytes in the XML, look-ups by code and name, copying between
// tint lists, attribute texts and the change-log text.
#include "coatingfixture.h"

// A colour is read one byte at a time, so an element that is absent leaves its byte as it was. The
// fragment holds one or two bytes for the top and bottom colours and none for the middle one,
// which therefore stays black.
TEST_F(CoatingCatalogue, AColorByteReadReplacesOnlyItsOwnByte) {
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("F"));
    b->FarbListe().LoadFromXMLStream(
        "<DFL><DFA><EDV1>1</EDV1><rgbro>10</rgbro><rgbgo>300</rgbgo><rgbbu>7</rgbbu><AbO>85</AbO></DFA></DFL>");
    ASSERT_EQ(b->FarbListe().Count(), 1);
    const Tvsk6DataFarbe *f = b->FarbListe().Items(0);
    // 300 does not fit into a byte and keeps its low eight bits: 300 - 256 = 44. The blue byte of
    // the top colour has no element and stays 0.
    EXPECT_EQ(f->RGBOben(), RGBToColor(10, 44, 0));
    EXPECT_EQ(f->RGBMitte(), clBlack);
    EXPECT_EQ(f->RGBUnten(), RGBToColor(0, 0, 7));
    EXPECT_EQ(f->AbsorptionOben(), 85);

    // Written as bytes and read back exactly.
    Tvsk6DataFarbe *g = AddTint(b, QStringLiteral("2"), QStringLiteral("Grün"));
    g->SetRGBOben(RGBToColor(255, 128, 1));
    g->SetRGBMitte(RGBToColor(2, 3, 4));
    g->SetRGBUnten(RGBToColor(0, 255, 0));
    g->SetUVKante(400);
    g->SetStvEinschraenkung(Tvsk6Strasseneinschraenkung(2));
    g->SetEDVCodeHaus(QStringLiteral("H"));
    const QString xml = g->XmlAsString();
    EXPECT_EQ(TopNames(xml), Strs({"ED", "OID", "EDV1", "EDVH", "B1", "AbV", "AbO", "rgbro", "rgbgo", "rgbbo", "rgbrm",
                                 "rgbgm", "rgbbm", "rgbru", "rgbgu", "rgbbu", "Stvo", "FK", "UVK", "UVA", "UVB"}));
    EXPECT_TRUE(xml.contains(QStringLiteral("<rgbro>255</rgbro><rgbgo>128</rgbgo><rgbbo>1</rgbbo>")));
    Tvsk6DataFarbe *kopie = b->FarbListe().AddFarbe();
    kopie->Assign(*g);
    // The texts are compared from EDV1 on because ED and OID stand before it, and the object id
    // differs between the original and its copy.
    EXPECT_EQ(kopie->XmlAsString().mid(kopie->XmlAsString().indexOf(QStringLiteral("<EDV1>"))),
              xml.mid(xml.indexOf(QStringLiteral("<EDV1>"))));
    EXPECT_EQ(kopie->GetBezeichnung(1), QStringLiteral("Grün"));
}

TEST_F(CoatingCatalogue, TintLookUpsTakeTheLastByCodeAndTheFirstByName) {
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("F"));
    Tvsk6DataFarbe *a = AddTint(b, QStringLiteral("5"), QStringLiteral("Braun"));
    Tvsk6DataFarbe *c = AddTint(b, QStringLiteral("5"), QStringLiteral("braun"));
    const Tvsk6DataFarbListe &liste = b->FarbListe();
    // Both tints carry code 5, and their names differ only in letter case. The code look-up gives
    // the later tint c, while the name look-up ignores case and stops at the first one, a.
    EXPECT_EQ(liste.FarbObjectByEdvCode(QStringLiteral("5"), 1), c);
    EXPECT_EQ(liste.FarbObjectByName(QStringLiteral("BRAUN"), 1), a);
    EXPECT_EQ(liste.FarbnameByEdvCode(QStringLiteral("5")), QStringLiteral("braun"));
    EXPECT_EQ(liste.FarbEdvCodeByName(QStringLiteral("Braun"), 1), QStringLiteral("5"));
    EXPECT_EQ(liste.FarbObjectByEdvCode(QStringLiteral("6"), 1), nullptr);
    EXPECT_TRUE(liste.FarbEdvCodeByName(QStringLiteral("Rot"), 1).isEmpty());
    EXPECT_EQ(a->ParentBeschichtung(), b);
    // Number 4 has no code here, so No1 falls back to the code of number 1. GetEDVCode has no such
    // fallback, and number 0 gives an empty text.
    EXPECT_EQ(a->EdvCode123(4, TBezeichnung123Order::No1), QStringLiteral("5"));
    EXPECT_TRUE(a->GetEDVCode(0).isEmpty());
    // The entry already in the list shows what the flag does: false appends to the strings passed
    // in, true empties them first.
    QStringList names = Strs({"alt"});
    liste.AlleFarbnamenToStrings(names, false);
    EXPECT_EQ(names, Strs({"alt", "Braun", "braun"}));
    liste.AlleFarbEdvCodesToStrings(names, true);
    EXPECT_EQ(names, Strs({"5", "5"}));
}

TEST_F(CoatingCatalogue, CopyingTintsSkipsCodesAndNamesAlreadyThere) {
    Tvsk6DataBeschichtung *quelle = AddCoating(QStringLiteral("Q"));
    AddTint(quelle, QStringLiteral("1"), QStringLiteral("Rot"))->SetAbsorptionOben(20);
    AddTint(quelle, QStringLiteral("2"), QStringLiteral("Blau"))->SetAbsorptionOben(30);
    Tvsk6DataBeschichtung *ziel = AddCoating(QStringLiteral("Z"));
    AddTint(ziel, QStringLiteral("3"), QStringLiteral("rot"));
    // "Rot" is skipped because the target already has "rot", although the codes 1 and 3 differ.
    // One skipped tint is enough for the result false; "Blau" is still copied, which makes two
    // tints.
    EXPECT_FALSE(ziel->FarbListe().AddFarbenFromFarbliste(quelle->FarbListe()));
    ASSERT_EQ(ziel->FarbListe().Count(), 2);
    const Tvsk6DataFarbe *blau = ziel->FarbListe().Items(1);
    EXPECT_EQ(blau->GetEDVCode(1), QStringLiteral("2"));
    EXPECT_EQ(blau->AbsorptionOben(), 30);
    // A copied tint takes over values such as the absorption but gets an object id of its own.
    EXPECT_NE(blau->ObjectID(), quelle->FarbListe().Items(1)->ObjectID());
    Tvsk6DataBeschichtung *leer = AddCoating(QStringLiteral("L"));
    // With nothing to collide with, both tints are copied and the result is true.
    EXPECT_TRUE(leer->FarbListe().AddFarbenFromFarbliste(quelle->FarbListe()));
    EXPECT_EQ(leer->FarbListe().Count(), 2);
}

TEST_F(CoatingCatalogue, TintAttributeTexts) {
    Tvsk6DataBeschichtung *b = AddCoating(QStringLiteral("F"));
    Tvsk6DataFarbe *f = AddTint(b, QStringLiteral("1"), QStringLiteral("Braun"));
    f->SetAbsorptionOben(85);
    EXPECT_EQ(f->AbsorptionObenUntenStr(true), QStringLiteral("85%"));
    // The bottom absorption is still 0. This order writes it as 0%, while the order with the top
    // value first leaves it out until it is set to 20.
    EXPECT_EQ(f->AbsorptionUntenObenStr(true), QStringLiteral("0%/85%"));
    f->SetAbsorptionUnten(20);
    EXPECT_EQ(f->AbsorptionObenUntenStr(true), QStringLiteral("85% / 20%"));
    EXPECT_EQ(f->AbsorptionObenUntenStr(false), QStringLiteral("85 / 20"));
    f->SetRGBOben(RGBToColor(200, 10, 0));
    f->SetRGBUnten(RGBToColor(1, 2, 3));
    EXPECT_EQ(f->RGBObenStr(QStringLiteral(";")), QStringLiteral("200;10;0"));
    // The bottom colour only for a gradient.
    const struct {
        Tvsk6Farbe Art;
        bool Verlauf;
    } arten[] = {{faKeine, false}, {faFilter, false}, {faFarbe, false}, {faEinfachVerlauf, true},
                 {faZweifachVerlauf, true}, {faDreifachVerlauf, true}, {facotINDIVIDUAL_FILTER, false},
                 {facotINDIVIDUAL_COLOR, false}, {facotINDIVIDUAL_GRADIENT_SINGLE, true},
                 {facotINDIVIDUAL_GRADIENT_DOUBLE, true}, {facotINDIVIDUAL_GRADIENT_TRIPLE, true},
                 {facotSAMPLE_COLOR, false}, {facotSAMPLE_GRADIENT, true}};
    for (const auto &art : arten) {
        SCOPED_TRACE(int(art.Art));
        // The tint takes the colour kind from its parent coating, so changing only the coating
        // switches the bottom colour text of the same tint on and off.
        b->SetFarbe(art.Art);
        EXPECT_EQ(f->RGBUntenStr(QStringLiteral(",")), art.Verlauf ? QStringLiteral("1,2,3") : QString());
    }
    // A tint without a parent coating has no colour kind to ask for, and the text must come back
    // empty instead of failing.
    auto frei = TCustomVskxObject::Create<Tvsk6DataFarbe>(nullptr, nullptr, false);
    EXPECT_TRUE(frei->RGBUntenStr(QStringLiteral(",")).isEmpty());
    f->SetUVA(3);
    f->SetUVKante(380);
    f->SetFilterkategorie(3);
    EXPECT_EQ(f->UVAStr(true), QStringLiteral("3.00%"));
    EXPECT_EQ(f->UVKanteStr(true), QStringLiteral("380nm"));
    EXPECT_EQ(f->FilterkategorieStr(), QStringLiteral("3"));
    // The change-log text names the tint and its coating, each followed by its code in brackets.
    EXPECT_EQ(f->ProtokollText(protNeu, QString()),
              QStringLiteral("Farbe Braun(1)   Besch F(F) zugefügt: "));
}
