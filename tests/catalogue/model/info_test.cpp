// Info texts and images of lenses and coatings: the fallback over designation
// numbers, the element names, and the fixed columns of the internal fields.
#include "catalogue_fixture.h"

namespace {

// Provides a lens G1 and the info object that belongs to it; info is a reference and must not
// outlive root. Members are created in the order of declaration, so the clock comes before root
// and can supply the fixed change time that the XML test expects.
class Info : public ::testing::Test {
protected:
    TestClock clock;
    Tvsk6Dataobject root;
    Tvsk6DataGlas *glas = AddGlas(root, QStringLiteral("G1"), QStringLiteral("Glas"));
    Tvsk6DataInfo &info = glas->Info();
};

TEST_F(Info, FallbackOverDesignationNumbers) {
    info.SetInfotext(1, iftMarketingBeschreibung, QStringLiteral("eins"));
    EXPECT_EQ(info.InfoText123(4, TBezeichnung123Order::NextLowerAvialable, iftMarketingBeschreibung),
              QStringLiteral("eins"));
    EXPECT_EQ(info.InfoText123(4, TBezeichnung123Order::No1, iftMarketingBeschreibung), QStringLiteral("eins"));
    // Number 3 now lies between 4 and 1 and tells the two orders apart: the search downwards from
    // 4 stops at 3, while No1 goes straight to 1.
    info.SetInfotext(3, iftMarketingBeschreibung, QStringLiteral("drei"));
    EXPECT_EQ(info.InfoText123(4, TBezeichnung123Order::NextLowerAvialable, iftMarketingBeschreibung),
              QStringLiteral("drei"));
    EXPECT_EQ(info.InfoText123(4, TBezeichnung123Order::No1, iftMarketingBeschreibung), QStringLiteral("eins"));
    // Below 1 there is nothing to fall back to. In the next check a text of another type does not
    // fill the gap either.
    EXPECT_EQ(info.InfoText123(0, TBezeichnung123Order::NextLowerAvialable, iftMarketingBeschreibung), QString());
    EXPECT_EQ(info.InfoText123(2, TBezeichnung123Order::NextLowerAvialable, iftLieferhinweise), QString());
    // Texts are numbered from 1 to 10. Writes to 0 and 11 are dropped and must not end up under
    // number 1, and reading 11 gives an empty text.
    info.SetInfotext(0, iftLieferhinweise, QStringLiteral("x"));
    info.SetInfotext(11, iftLieferhinweise, QStringLiteral("x"));
    EXPECT_EQ(info.GetInfotext(11, iftMarketingBeschreibung), QString());
    EXPECT_EQ(info.GetInfotext(1, iftLieferhinweise), QString());
}

// An element name is the code of the text type followed by the designation number, as in TEC2.
// Empty texts are not written, but the image list element is, even without images.
TEST_F(Info, ElementNamesAndImages) {
    info.SetInfotext(2, iftTechnischeProduktbeschreibung, QStringLiteral("T2"));
    EXPECT_EQ(info.XmlAsString(),
              QStringLiteral("<ED>202401151230</ED><OID>%1</OID><TEC2>T2</TEC2><DIL></DIL>").arg(info.ObjectID()));
    info.SetInfotext(10, iftTechnischeProduktbeschreibung, QStringLiteral("T10"));
    // The code II81 ends in digits itself, so number 10 gives II8110. A reader cannot simply take
    // all trailing digits as the number.
    info.SetInfotext(10, iftIntern81, QStringLiteral("I81"));
    info.SetInfotext(1, iftNichtDefiniert, QStringLiteral("ohne Code"));
    info.SetInfotext(1, iftUrlMPGHinweise, QStringLiteral("url"));
    Tvsk6DataImage *image = info.ImageListe().AddImage();
    image->SetFileName(QStringLiteral("a.png"));
    image->SetBildbeschreibung(QStringLiteral("Bild"));
    const QString xml = info.XmlAsString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<NDEF1>ohne Code</NDEF1><UMPG1>url</UMPG1><TEC2>T2</TEC2><TEC10>T10</TEC10>"
                                            "<II8110>I81</II8110>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<DIM><ED>202401151230</ED><OID>%1</OID><FN>a.png</FN><BB>Bild</BB></DIM>")
                                 .arg(image->ObjectID())));

    Tvsk6DataGlas *other = AddGlas(root, QStringLiteral("G2"), QString());
    // The source has no text in this place. It has to be gone after Assign, which replaces the
    // content and does not merge it.
    other->Info().SetInfotext(5, iftBestellinformationen, QStringLiteral("alt"));
    other->Info().Assign(info);
    EXPECT_EQ(other->Info().GetInfotext(10, iftTechnischeProduktbeschreibung), QStringLiteral("T10"));
    EXPECT_EQ(other->Info().GetInfotext(10, iftIntern81), QStringLiteral("I81"));
    EXPECT_EQ(other->Info().GetInfotext(5, iftBestellinformationen), QString()); // cleared first
    EXPECT_EQ(other->Info().GetInfotext(1, iftNichtDefiniert), QStringLiteral("ohne Code"));
    ASSERT_EQ(other->Info().ImageListe().Count(), 1);
    // Lower-case names; elements named by the number alone and unknown codes are skipped.
    other->Info().LoadFromXMLStream(
        "<DINFO><tec3>drei</tec3><1>x</1><II8010>zehn</II8010><XYZ1>y</XYZ1><ndef10>n</ndef10></DINFO>");
    EXPECT_EQ(other->Info().GetInfotext(3, iftTechnischeProduktbeschreibung), QStringLiteral("drei"));
    // II8010 has to be split into the code II80 and the number 10.
    EXPECT_EQ(other->Info().GetInfotext(10, iftIntern80), QStringLiteral("zehn"));
    EXPECT_EQ(other->Info().GetInfotext(10, iftNichtDefiniert), QStringLiteral("n"));
    // Loading clears the old texts, so the one assigned above is gone. The content of the element
    // named 1 has not slipped into this place either.
    EXPECT_EQ(other->Info().GetInfotext(1, iftNichtDefiniert), QString());

    Tvsk6DataImageListe &images = info.ImageListe();
    images.AddImage()->SetFileName(QStringLiteral("A.PNG"));
    // File names are compared without regard to case, so both images match and the later one is
    // returned.
    EXPECT_EQ(images.DataImageFromFilename(QStringLiteral("a.png")), images.DataImageFromIndex(1)); // the last
    // An index outside the list is ignored. Deleting 0 then moves the second image to the front,
    // and index 1 gives null.
    images.DeleteDataImage(5);
    images.DeleteDataImage(0);
    EXPECT_EQ(images.Count(), 1);
    EXPECT_EQ(images.DataImageFromIndex(1), nullptr);
}

// An info belongs to a lens or to a coating, and the getter for the other kind gives null. The log
// text takes its wording from the kind of parent and ends with the parent's code.
TEST_F(Info, ParentAndLogText) {
    EXPECT_EQ(info.ParentGlas(), glas);
    EXPECT_EQ(info.ParentBeschichtung(), nullptr);
    EXPECT_EQ(info.ProtokollText(protAendern, QString()), QStringLiteral("Info zum Glas geändert:  G1"));
    Tvsk6DataBeschichtung *besch = AddBeschichtung(root, QStringLiteral("B1"), QString());
    EXPECT_EQ(besch->Info().ParentBeschichtung(), besch);
    EXPECT_EQ(besch->Info().ProtokollText(protNeu, QString()), QStringLiteral("Info zur Beschichtung zugefügt:  B1"));
    // This info hangs under neither a lens nor a coating, so there is nothing to name and the log
    // text stays empty.
    auto free = NewObject<Tvsk6DataInfo>(&root);
    EXPECT_EQ(free->ProtokollText(protNeu, QString()), QString());
}

// The record is written as lines with fixed columns and read back by the same positions. A change
// to one direction needs the same change in the other.
TEST_F(Info, Intern81ColumnsBothWays) {
    Tvsk6DataInfoIntern81ValueRec rec;
    rec.I81_1_Glascode = QStringLiteral("ABC");
    rec.I81_1_Oberflaeche = QStringLiteral("HC");
    rec.I81_1_Farbe = QStringLiteral("BR");
    // I81_Rest counts lines from 1, lines81 below counts from 0: I81_Rest[8] is found in
    // lines81[7].
    rec.I81_Rest[1] = QStringLiteral("rest eins");
    rec.I81_2_Farbcode = QStringLiteral("F1");
    rec.I81_3_Oberfaechencode = QStringLiteral("O1");
    rec.I81_4_OfficeAddition = 1.25;
    rec.I81_5_NOTP = QStringLiteral("N");
    rec.I81_7_LieferbarAb = EncodeDate(2024, 3, 1);
    rec.I81_8_LieferbarBis = EncodeDate(2025, 12, 31);
    rec.I81_Rest[8] = QStringLiteral("danach");
    rec.I81_Rest[30] = QStringLiteral("letzte");
    rec.I82_1_ChainCodeA = QStringLiteral("CA");
    rec.I82_Hersteller[3] = QStringLiteral("H8");
    rec.I82_InputCode[3] = QStringLiteral("IC103");
    rec.I83_4_BezeichnungGlastuete = QStringLiteral("Tüte");
    rec.I83_Rest[5] = QStringLiteral("R10");
    // Index 0 stands for 84, so index 15 is 84 + 15 = 99.
    rec.I84bis99[15] = QStringLiteral("neunundneunzig");
    info.Intern81RecToInfotext(2, rec);

    const QStringList lines81 = info.GetInfotext(2, iftIntern81).split(QStringLiteral("\r\n"));
    // Unset lines are kept as empty ones, since a field is found by its line number. Dropping one
    // would shift those after it.
    ASSERT_EQ(lines81.size(), 30);
    // The lens code fills columns 1 to 6, the surface starts in column 7, the colour in column 10
    // and the rest in column 13.
    EXPECT_EQ(lines81[0], QStringLiteral("ABC   HC BR rest eins"));
    // The addition is written in hundredths with four digits: 1.25 becomes 0125.
    EXPECT_EQ(lines81[3], QStringLiteral("0125"));
    EXPECT_EQ(lines81[6], QStringLiteral("2024/03/01"));
    // A date takes ten characters, and the rest of the line follows from column 11 without a gap.
    EXPECT_EQ(lines81[7], QStringLiteral("2025/12/31danach"));
    EXPECT_EQ(lines81[8], QString());
    EXPECT_EQ(info.GetInfotext(2, iftIntern82).split(QStringLiteral("\r\n")).size(), 103);
    EXPECT_EQ(info.GetInfotext(2, iftIntern99), QStringLiteral("neunundneunzig"));

    Tvsk6DataInfoIntern81ValueRec back;
    // Reading cuts out the same columns and strips the padding, so ABC comes back without its
    // three blanks.
    info.Intern81InfotextToRec(2, back);
    EXPECT_EQ(back.I81_1_Glascode, QStringLiteral("ABC"));
    EXPECT_EQ(back.I81_1_Oberflaeche, QStringLiteral("HC"));
    EXPECT_EQ(back.I81_1_Farbe, QStringLiteral("BR"));
    EXPECT_EQ(back.I81_Rest[1], QStringLiteral("rest eins"));
    EXPECT_EQ(back.I81_2_Farbcode, QStringLiteral("F1"));
    EXPECT_EQ(back.I81_3_Oberfaechencode, QStringLiteral("O1"));
    EXPECT_DOUBLE_EQ(back.I81_4_OfficeAddition, 1.25);
    EXPECT_EQ(back.I81_5_NOTP, QStringLiteral("N"));
    EXPECT_EQ(back.I81_7_LieferbarAb, EncodeDate(2024, 3, 1));
    EXPECT_EQ(back.I81_8_LieferbarBis, EncodeDate(2025, 12, 31));
    EXPECT_EQ(back.I81_Rest[8], QStringLiteral("danach"));
    EXPECT_EQ(back.I81_Rest[30], QStringLiteral("letzte"));
    EXPECT_EQ(back.I82_1_ChainCodeA, QStringLiteral("CA"));
    EXPECT_EQ(back.I82_Hersteller[3], QStringLiteral("H8"));
    EXPECT_EQ(back.I82_InputCode[3], QStringLiteral("IC103"));
    EXPECT_EQ(back.I83_4_BezeichnungGlastuete, QStringLiteral("Tüte"));
    EXPECT_EQ(back.I83_Rest[5], QStringLiteral("R10"));
    EXPECT_EQ(back.I84bis99[15], QStringLiteral("neunundneunzig"));

    // Empty fields: no date gives ten blanks and reads back as none.
    Tvsk6DataInfoIntern81ValueRec empty;
    info.Intern81RecToInfotext(3, empty);
    Tvsk6DataInfoIntern81ValueRec emptyBack;
    info.Intern81InfotextToRec(3, emptyBack);
    EXPECT_EQ(emptyBack.I81_7_LieferbarAb, 0);
    // The blanks hold the place of the date, so a rest text would still start in column 11.
    EXPECT_EQ(info.GetInfotext(3, iftIntern81).split(QStringLiteral("\r\n"))[6], QString(10, QLatin1Char(' ')));
}

} // namespace
