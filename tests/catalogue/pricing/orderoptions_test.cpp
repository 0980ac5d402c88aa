// SF6 channel sets, the old per-option ranges, the option names with their
// display lines, the differing names and the per-option assignment lists.
#include "catalogue/model/catalogue_fixture.h"
#include "xmltext.h"

#include "catalogue/pricing/orderoptions.h"

#include "foundation/exceptions.h"

namespace {

using S = TvskxOrderOptionsFeldTypSet;

// Builds a catalogue with two lenses before each test and hands out references into it, so
// whatever a test writes through Options() or Names() stays readable through root. The option
// settings hang on the lens G1, while the option names hang on the root and are shared by both
// lenses.
class OrderOptions : public ::testing::Test {
protected:
    OrderOptions() {
        glas = AddGlas(root, QStringLiteral("G1"), QStringLiteral("Einstärke"));
        g2 = AddGlas(root, QStringLiteral("G2"), QStringLiteral("Gleitsicht"));
    }
    Tvsk6DataOrderOptionsSf6 &Options() { return glas->OrderOptionsSf6(); }
    Tvsk6DataOrderOptionsNames &Names() { return root.OrderOptionsNames(); }

    // Members are constructed in declaration order, so the clock exists before root is built and
    // is destroyed after it. The two lens pointers are filled in the constructor body and are not
    // deleted here.
    TestClock clock;
    Tvsk6Dataobject root;
    Tvsk6DataGlas *glas;
    Tvsk6DataGlas *g2;
};

// Writing one channel pulls its options out of the others. The test checks that through the set
// writers, then through the single-option setter, and last through removal and clearing.
TEST_F(OrderOptions, ChannelWritersKeepEachOptionInOneChannel) {
    Tvsk6DataOrderOptionsSf6 &o = Options();
    o.SetOptionsTelFaxMuss({ooftHSAKorrektur, ooftNormalPD});
    o.SetOptionsTelFaxDFUEKann({ooftInset});
    // ooftHSAKorrektur is still in the TelFaxMuss channel here. This write moves it, which is why
    // the first channel keeps ooftNormalPD alone.
    o.SetOptionsDFUEMuss({ooftHSAKorrektur, ooftBoxBreite});
    EXPECT_EQ(o.OptionsTelFaxMuss(), S({ooftNormalPD}));
    EXPECT_EQ(o.OptionsDFUEMuss(), S({ooftHSAKorrektur, ooftBoxBreite}));
    EXPECT_EQ(o.GetOrderOptionPrio(ooftHSAKorrektur), oopDFUEMuss);
    // The union of the mandatory channels leaves out ooftInset, which sits in the Kann channel.
    // The set of used options on the next line includes it.
    EXPECT_EQ(o.OptionsMuss(), S({ooftNormalPD, ooftHSAKorrektur, ooftBoxBreite}));
    EXPECT_EQ(o.OptionsVerwendet(), S({ooftNormalPD, ooftHSAKorrektur, ooftBoxBreite, ooftInset}));

    // One option walks through these values in turn, so each step starts from the channel the
    // previous step left. The last entry, oopNone, leaves ooftInset in no channel, and the checks
    // after the loop build on that.
    const struct {
        TvskxOrderOptionsSf6PrioEnum set;
        TvskxOrderOptionsSf6PrioEnum expected;
    } moves[] = {{oopTelFaxMuss, oopTelFaxMuss},
                 {oopTelFaxDFUEMuss, oopTelFaxDFUEMuss},
                 {oopDFUEMuss, oopDFUEMuss},
                 {oopTelFaxDFUEKann, oopTelFaxDFUEKann},
                 {oopNone, oopNone}};
    for (const auto &m : moves) {
        o.SetOrderOptionPrio(ooftInset, m.set);
        EXPECT_EQ(o.GetOrderOptionPrio(ooftInset), m.expected) << int(m.set);
        // Membership is counted in the sets themselves, not taken from the getter, so an option
        // left behind in an old channel would show as a count of 2.
        int channels = 0;
        for (const S &set :
             {o.OptionsTelFaxMuss(), o.OptionsTelFaxDFUEMuss(), o.OptionsDFUEMuss(), o.OptionsTelFaxDFUEKann()})
            channels += set.Contains(ooftInset) ? 1 : 0;
        EXPECT_EQ(channels, m.expected == oopNone ? 0 : 1);
    }
    // A value outside the channels raises after the option left every channel.
    EXPECT_THROW_MSG(o.SetOrderOptionPrio(ooftNormalPD, TvskxOrderOptionsSf6PrioEnum(9)), EjxException,
                     JxMessage("Tvsk6DataOrderOptionsSf6.SetOrderOptionPrio",
                               QStringLiteral("Case-Item nicht berücksichtigt -> Value")));
    EXPECT_EQ(o.GetOrderOptionPrio(ooftNormalPD), oopNone);
    // ooftInset left with oopNone and ooftNormalPD with the failed call, so just two options are
    // still in use. Removing this one leaves ooftBoxBreite.
    o.RemoveOrderOption(ooftHSAKorrektur);
    EXPECT_EQ(o.OptionsVerwendet(), S({ooftBoxBreite}));
    o.ClearData(false);
    EXPECT_TRUE(o.OptionsVerwendet().IsEmpty());
}

// Saves four filled channels and loads them into a second object. The comparison is by channel,
// because the order of elements in the file differs from the order in the set literals.
TEST_F(OrderOptions, ChannelSetsWrittenAndReadBack) {
    Tvsk6DataOrderOptionsSf6 &o = Options();
    o.SetOptionsTelFaxMuss({ooftNormalPD, ooftHSAKorrektur});
    o.SetOptionsTelFaxDFUEKann({ooftFeld900});
    o.SetOptionsDFUEMuss({ooftGravurtext});
    o.SetOptionsTelFaxDFUEMuss({ooftNichtgefuellt, ooftMONOCUOLAR_CENTRATION_DISTANCE_FAR});
    // The old range is switched on before saving, so that its absence from the XML and from the
    // copy proves something.
    o.OrderOptionsRangeDeprecated().SetUseRange(ooftHSAKorrektur, true);
    const QByteArray xml = o.SaveToXmlBytes();
    // Inside a channel the indexes ascend: ooftNormalPD was named first, yet its 20 follows the 10
    // of ooftHSAKorrektur. Index 0 is written although the reader drops it.
    EXPECT_EQ(Elements(xml), QStringLiteral("<OROP><MUTE>10</MUTE><MUTE>20</MUTE><KADU>900</KADU><MUDU>200</MUDU>"
                                            "<MUTEDU>0</MUTEDU><MUTEDU>2000</MUTEDU></OROP>"));
    auto copy = NewObject<Tvsk6DataOrderOptionsSf6>(&root);
    copy->LoadFromXMLStream(xml);
    EXPECT_EQ(copy->OptionsTelFaxMuss(), o.OptionsTelFaxMuss());
    EXPECT_EQ(copy->OptionsTelFaxDFUEKann(), o.OptionsTelFaxDFUEKann());
    EXPECT_EQ(copy->OptionsDFUEMuss(), o.OptionsDFUEMuss());
    // An index of 0 names no option when read.
    EXPECT_EQ(copy->OptionsTelFaxDFUEMuss(), S({ooftMONOCUOLAR_CENTRATION_DISTANCE_FAR}));
    EXPECT_FALSE(copy->OrderOptionsRangeDeprecated().GetUseRange(ooftHSAKorrektur)); // old ranges are not written
}

TEST_F(OrderOptions, ChannelElementsRead) {
    // Index 82 is read as ooftGravurtext, the option that is written as 200. The last three rows
    // cover an option named in two channels: MUTEDU takes it from KADU but not from MUTE, while
    // MUTE takes it from MUTEDU.
    const struct {
        const char *xml;
        TvskxOrderOptionsFeldTypSet telFaxMuss, telFaxDfueMuss, kann;
    } cases[] = {
        {"<MUTE>0</MUTE><MUTE></MUTE><MUTE>abc</MUTE><MUTE>-10</MUTE>", {}, {}, {}},
        {"<MUTE>84</MUTE><KADU>999</KADU>", {}, {}, {}}, // unknown indexes are ignored
        {"<MUTE>82</MUTE>", {ooftGravurtext}, {}, {}},
        {"<mute>10</mute><KADU>10</KADU>", {}, {}, {ooftHSAKorrektur}},
        // An option already in the telephone/fax channel stays there alone.
        {"<MUTE>10</MUTE><MUTEDU>10</MUTEDU>", {ooftHSAKorrektur}, {}, {}},
        {"<KADU>10</KADU><MUTEDU>10</MUTEDU>", {}, {ooftHSAKorrektur}, {}},
        {"<MUTEDU>10</MUTEDU><MUTE>10</MUTE>", {ooftHSAKorrektur}, {}, {}},
    };
    for (const auto &c : cases) {
        // The same object is loaded again for each case, so the checks also show that a load drops
        // what the previous one left. The row after ooftGravurtext, for example, expects an empty
        // TelFaxMuss channel.
        Tvsk6DataOrderOptionsSf6 &o = Options();
        // The chain starts with a QByteArray because two plain character pointers cannot be added.
        o.LoadFromXMLStream(QByteArray("<OROP>") + c.xml + "</OROP>");
        EXPECT_EQ(o.OptionsTelFaxMuss(), c.telFaxMuss) << c.xml;
        EXPECT_EQ(o.OptionsTelFaxDFUEMuss(), c.telFaxDfueMuss) << c.xml;
        EXPECT_EQ(o.OptionsTelFaxDFUEKann(), c.kann) << c.xml;
        // No case contains an MUDU element, so this channel has to stay empty throughout.
        EXPECT_TRUE(o.OptionsDFUEMuss().IsEmpty()) << c.xml;
    }
}

// Reads a file that still carries ranges, checks which options they reach, and then shows that the
// range object can write itself although its owner no longer writes it.
TEST_F(OrderOptions, OldRangesReadFromOlderFiles) {
    Tvsk6DataOrderOptionsSf6 &o = Options();
    // The input mixes a decimal comma with a point and lower case with upper case, repeats URANG20
    // with a different flag, and ends with three names that match no option.
    o.LoadFromXMLStream("<OROP><MUTE>42</MUTE><OORA><minv10>1,5</minv10><MAXV10>4.5</MAXV10><URANG42>1</URANG42>"
                        "<STUV42>0.25</STUV42><URANG20>1</URANG20><URANG20>0</URANG20><MINV010>3</MINV010>"
                        "<MINV84>3</MINV84><MINVX>3</MINVX></OORA><KADU>10</KADU></OROP>");
    const Tvsk6DataOrderOptionsRangeSf6Deprecated &r = o.OrderOptionsRangeDeprecated();
    EXPECT_EQ(r.ParentOrderOptionsSf6(), &o);
    // There is no URANG10 element in the input. Reading the minimum and maximum of option 10 is
    // what switched its range on.
    EXPECT_TRUE(r.GetUseRange(ooftHSAKorrektur));
    EXPECT_DOUBLE_EQ(r.GetMinValue(ooftHSAKorrektur), 1.5);
    EXPECT_DOUBLE_EQ(r.GetMaxValue(ooftHSAKorrektur), 4.5);
    EXPECT_TRUE(r.GetUseRange(ooftBasiskurveWert));
    EXPECT_DOUBLE_EQ(r.GetStufeValue(ooftBasiskurveWert), 0.25);
    EXPECT_FALSE(r.GetUseRange(ooftNormalPD)); // the flag element switched it off again
    int used = 0;
    // Counting over every option catches an unknown element that landed on a wrong one. The
    // expected two are the options with index 10 and 42.
    for (int t = 0; t < kOrderOptionsFeldTypCount; ++t) used += r.GetUseRange(TvskxOrderOptionsFeldTypEnum(t)) ? 1 : 0;
    EXPECT_EQ(used, 2); // "MINV010", "MINV84" and "MINVX" name no option
    // Channel elements after the old ranges are read by the channels again.
    EXPECT_EQ(o.OptionsTelFaxDFUEKann(), S({ooftHSAKorrektur}));
    EXPECT_EQ(o.OptionsTelFaxMuss(), S({ooftBasiskurveWert}));
    // Saving the owner drops the old ranges, even though they are filled at this point.
    EXPECT_FALSE(Elements(o.SaveToXmlBytes()).contains(QStringLiteral("OORA")));

    // A used value is shown with two decimals, so 1.5 becomes 1.50. An option whose range is off
    // gives an empty text, not 0.00.
    EXPECT_EQ(r.GetMinValueStr(ooftHSAKorrektur), QStringLiteral("1.50"));
    EXPECT_EQ(r.GetMinValueStr(ooftNormalPD), QString());
    // Options whose range is off are left out, so nothing appears for index 20. A used option gets
    // all four elements, zeros included.
    EXPECT_EQ(Elements(r.SaveToXmlBytes()),
              QStringLiteral("<OORA><URANG10>1</URANG10><MINV10>1.5</MINV10><MAXV10>4.5</MAXV10><STUV10>0</STUV10>"
                             "<URANG42>1</URANG42><MINV42>0</MINV42><MAXV42>0</MAXV42><STUV42>0.25</STUV42></OORA>"));
    // Unlike reading from XML, this setter stores the value without switching the range on, as the
    // flag check below shows.
    o.OrderOptionsRangeDeprecated().SetMaxValueStr(ooftNormalPD, QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(r.GetMaxValue(ooftNormalPD), 2.5);
    EXPECT_FALSE(r.GetUseRange(ooftNormalPD));
    // Clearing the owner reaches the ranges as well. The reference r still names the same object
    // afterwards.
    o.ClearData(false);
    EXPECT_FALSE(r.AnyRangeUsed());
}

// Turns option sets into display lines and lines back into sets, first through the names object
// and then through the lens options that use its titles.
TEST_F(OrderOptions, DisplayLinesBothWays) {
    Names().SetTitelnameAb900(ooftFeld900, QStringLiteral("Gravur links"));
    // Titles are kept for the free fields alone. For ooftHSAKorrektur the call leaves nothing
    // behind, as the empty title on the next line shows.
    Names().SetTitelnameAb900(ooftHSAKorrektur, QStringLiteral("nicht gesetzt"));
    EXPECT_EQ(Names().GetTitelnameAb900(ooftHSAKorrektur), QString());
    // Six options go in and three lines come out. ooftFeld901 is dropped because it has no title
    // yet.
    const S options{ooftHSAKorrektur, ooftGravurtext, ooftFeld900, ooftFeld901, ooftMONOCUOLAR_CENTRATION_DISTANCE_FAR,
                    ooftREMARK};
    QStringList lines;
    Names().Sf6OptionsToStrings(lines, options);
    // The RK7-only kinds have no line; a free field without title neither.
    EXPECT_EQ(lines, L({"010: HSA-Korrektur", "200: Gravurtext", "Gravur links"}));
    EXPECT_EQ(Names().StringsToOptionsSf6(lines), S({ooftHSAKorrektur, ooftGravurtext, ooftFeld900}));
    // Both kinds of line are recognised regardless of case. A line with an unmatched index and an
    // empty line add nothing to the set and raise nothing.
    EXPECT_EQ(Names().StringsToOptionsSf6(L({"010: hsa-korrektur", "GRAVUR LINKS", "2000: x", ""})),
              S({ooftHSAKorrektur, ooftFeld900}));

    Tvsk6DataOrderOptionsSf6 &o = Options();
    o.SetOptionsTelFaxMuss(options);
    // Every line ends with a line break, the last one too. An empty channel gives an empty text
    // without a break.
    EXPECT_EQ(o.OptionsTelFaxMussStr(), QStringLiteral("010: HSA-Korrektur\r\n200: Gravurtext\r\nGravur links\r\n"));
    // The list still holds the three lines from above, so a size of 3 means that it is refilled,
    // not appended to.
    o.OptionsTelFaxMussToStrings(lines);
    EXPECT_EQ(lines.size(), 3);
    EXPECT_EQ(o.OptionsDFUEMussStr(), QString());
    // This object is created without a parent. Asking it for display text raises instead of
    // returning an empty text.
    auto loose = NewObject<Tvsk6DataOrderOptionsSf6>(nullptr, false);
    EXPECT_THROW(loose->OptionsTelFaxMussStr(), EjxArgumentNilException);
}

// Covers titles, numbered designations and the list of differing names in one element, followed by
// a load that replaces them all.
TEST_F(OrderOptions, NamesWrittenAndReadBack) {
    Tvsk6DataOrderOptionsNames &n = Names();
    n.SetTitelnameAb900(ooftFeld901, QStringLiteral("Notiz <1>"));
    n.SetHerstellerbezeichnung(ooftHSAKorrektur, 1, blkKurz, QStringLiteral("HSA"));
    n.SetHerstellerbezeichnung(ooftHSAKorrektur, 10, blkLang, QStringLiteral("Hornhautscheitelabstand"));
    n.SetHerstellerbezeichnung(ooftREMARK, 2, blkKurz, QStringLiteral("Bem."));
    // Designation numbers run from 1 to 10. Number 11 is dropped without an error, and its text is
    // missing from the XML below.
    n.SetHerstellerbezeichnung(ooftHSAKorrektur, 11, blkKurz, QStringLiteral("ignoriert"));
    n.OrderOptionsDifferingNameList().AddDifferingName(ooftNormalPD, QStringLiteral("Pupillendistanz"),
                                                       QStringLiteral("PD"));
    const QByteArray xml = n.SaveToXmlBytes();
    // Titles come first, then the short designations, then the long ones, and the list last. The
    // long name of option 10 was set second but therefore stands after the short name of option
    // 2025.
    EXPECT_EQ(Elements(xml),
              QStringLiteral("<OOTI><TITEL901>Notiz &lt;1&gt;</TITEL901><HBKU10-1>HSA</HBKU10-1>"
                             "<HBKU2025-2>Bem.</HBKU2025-2><HBLA10-10>Hornhautscheitelabstand</HBLA10-10>"
                             "<OODNLI><OODN><ID>1</ID><OO>20</OO><BK>PD</BK><BL>Pupillendistanz</BL><CBG></CBG>"
                             "<CBZ></CBZ></OODN></OODNLI></OOTI>"));
    Tvsk6Dataobject other;
    other.OrderOptionsNames().LoadFromXMLStream(xml);
    EXPECT_EQ(Elements(other.OrderOptionsNames().SaveToXmlBytes()), Elements(xml));
    // Element names are matched ignoring case; names of no option, number or free field are skipped.
    n.LoadFromXMLStream(
        "<OOTI><hbku10-2>kurz</hbku10-2><titel900>T</titel900><TITEL10>x</TITEL10>"
        "<HBKU10-11>x</HBKU10-11><HBKU10-01>x</HBKU10-01><HBLA84-1>x</HBLA84-1><HBLA10>x</HBLA10></OOTI>");
    // The load started from an empty state: the title of field 901, the old designations and the
    // differing name are gone. HBKU10-01 was refused because of its leading zero.
    EXPECT_EQ(Elements(n.SaveToXmlBytes()),
              QStringLiteral("<OOTI><TITEL900>T</TITEL900><HBKU10-2>kurz</HBKU10-2><OODNLI></OODNLI></OOTI>"));

    // Number 1 was filled before the load and is empty now. A number out of range reports empty as
    // well, so the caller needs no check of its own.
    EXPECT_TRUE(n.HerstellerbezeichnungIsEmpty(ooftHSAKorrektur, 1));
    EXPECT_FALSE(n.HerstellerbezeichnungIsEmpty(ooftHSAKorrektur, 2));
    EXPECT_TRUE(n.HerstellerbezeichnungIsEmpty(ooftHSAKorrektur, 11));
    n.SetHerstellerbezeichnung(ooftInset, 3, blkLang, QStringLiteral(" "));
    EXPECT_FALSE(n.HerstellerbezeichnungIsEmpty(ooftInset)); // a blank counts as filled
    EXPECT_TRUE(n.HerstellerbezeichnungIsEmpty(ooftREMARK));
    EXPECT_EQ(n.GetHerstellerbezeichnung(ooftInset, 0, blkLang), QString());
    n.ClearData(false);
    EXPECT_TRUE(n.HerstellerbezeichnungIsEmpty(ooftHSAKorrektur));
    EXPECT_EQ(n.GetTitelnameAb900(ooftFeld900), QString());
}

// Follows three entries through ids, name look-ups, XML and clearing. Two of them belong to the
// same option, so an option does not identify an entry.
TEST_F(OrderOptions, DifferingNames) {
    TvskxDataOrderOptionsDifferingNameList &list = Names().OrderOptionsDifferingNameList();
    EXPECT_EQ(list.NextFreeId(), 1);
    TvskxDataOrderOptionsDifferingName *pd =
        list.AddDifferingName(ooftNormalPD, QStringLiteral("Pupillendistanz"), QStringLiteral("PD"));
    TvskxDataOrderOptionsDifferingName *hsa =
        list.AddDifferingName(ooftHSAKorrektur, QStringLiteral("HSA lang"), QStringLiteral("HSA"));
    // The entry is added without arguments, so it has an id but no names. It later shows up as an
    // empty line in the name lists.
    TvskxDataOrderOptionsDifferingName *pd2 = list.AddDifferingName();
    pd2->SetOrderOptionsFeldTyp(ooftNormalPD);
    EXPECT_EQ(pd->Id(), 1);
    EXPECT_EQ(hsa->Id(), 2);
    EXPECT_EQ(pd2->IdStr(), QStringLiteral("3"));
    EXPECT_EQ(list.DifferingNameIdByName(QStringLiteral("hsa"), blkKurz), 2);
    // The name exists as a short one but not as a long one, so the look-up depends on the kind
    // asked for and answers -1 when nothing matches.
    EXPECT_EQ(list.DifferingNameIdByName(QStringLiteral("hsa"), blkLang), -1);
    EXPECT_EQ(list.DifferingNameObjectById(3), pd2);
    // Ids start at 1 and indexes at 0. With three entries, 3 is a valid id but lies one past the
    // last index.
    EXPECT_EQ(list.DifferingNameObjectByIndex(3), nullptr);
    QStringList names;
    list.DifferingNamesToStrings(names, true, blkLang);
    // The leading empty text comes from the flag true, the trailing one from the unnamed third
    // entry.
    EXPECT_EQ(names, L({"", "Pupillendistanz", "HSA lang", ""}));
    EXPECT_EQ(list.DifferingNamesAsString(false, blkKurz), QStringLiteral("PD\r\nHSA\r\n\r\n"));
    // The list starts with an entry of another option, to show that filling it discards the old
    // content.
    TvskxDataOrderOptionsDifferingNameSimpleList ofPd{hsa};
    list.FillSimpleList(ofPd, ooftNormalPD);
    EXPECT_EQ(ofPd, TvskxDataOrderOptionsDifferingNameSimpleList({pd, pd2}));

    // Ids: read as they stand, checked through SetId and CheckIds.
    pd->GlasZuordnung().AddCodeBezeichnungsId(QStringLiteral("G1"), 2);
    pd->ZuschlagsZuordnung().AddCodeBezeichnungsId(QStringLiteral("B&1"), 10);
    EXPECT_EQ(Elements(pd->SaveToXmlBytes()),
              QStringLiteral("<OODN><ID>1</ID><OO>20</OO><BK>PD</BK><BL>Pupillendistanz</BL><CBG><BID><CO>G1</CO>"
                             "<ID>2</ID></BID></CBG><CBZ><BID><CO>B&amp;1</CO><ID>10</ID></BID></CBZ></OODN>"));
    // Id and option number are taken without a check: -4 stays, and the unknown 9999 becomes
    // ooftNichtgefuellt. The entry's earlier names are lost, since the element holds none.
    hsa->LoadFromXMLStream("<OODN><ID>-4</ID><OO>9999</OO><cbg><BID><CO>X</CO></BID></cbg></OODN>");
    EXPECT_EQ(hsa->Id(), -4);
    EXPECT_EQ(hsa->OrderOptionsFeldTyp(), ooftNichtgefuellt);
    EXPECT_EQ(hsa->GetHerstellerbezeichnung(blkKurz), QString());
    ASSERT_EQ(hsa->GlasZuordnung().Count(), 1);
    EXPECT_EQ(hsa->GlasZuordnung().Items(0)->Code(), QStringLiteral("X"));
    EXPECT_EQ(list.NextFreeId(), 4); // negative ids ignored
    // The ids stand at 1, -4 and 3. CheckIds replaces the negative one with the next free id, 4,
    // so the following request for a new id gives 5.
    list.CheckIds();
    EXPECT_EQ(hsa->Id(), 4);
    pd2->SetId(0);
    EXPECT_EQ(pd2->Id(), 5);
    hsa->ClearData(false);
    // Clearing sets the id to 0 directly, whereas SetId(0) asks the list for a new one.
    EXPECT_EQ(hsa->Id(), 0);
    EXPECT_EQ(hsa->GlasZuordnung().Count(), 1); // the code lists keep their entries

    // A new id has to come from the owning list, so an entry outside any list can only raise.
    auto loose = NewObject<TvskxDataOrderOptionsDifferingName>(&root);
    EXPECT_THROW_MSG(loose->SetId(0), EjxArgumentNilException,
                     QStringLiteral("TvskxDataOrderOptionsDifferingName.CreateNewId\r\n\r\n"
                                    "ParentOrderOptionsDifferingNameList = NIL"));
}

// Checks both ends of the range for the designation id and the empty code. The valid upper end,
// 10, is used in DifferingNames.
TEST_F(OrderOptions, CodeListsRefuseBadEntries) {
    TvskxDataCodeBezeichnungsIdList &codes =
        Names().OrderOptionsDifferingNameList().AddDifferingName()->GlasZuordnung();
    const char *where = "TvskxDataCodeBezeichnungsIdList.AddCodeBezeichnungsId";
    EXPECT_THROW_MSG(codes.AddCodeBezeichnungsId(QStringLiteral("G1"), 11), EjxException,
                     JxMessage(where, QStringLiteral("aBezeichnungsId not in range: 11")));
    EXPECT_THROW_MSG(codes.AddCodeBezeichnungsId(QStringLiteral("G1"), 0), EjxException,
                     JxMessage(where, QStringLiteral("aBezeichnungsId not in range: 0")));
    EXPECT_THROW_MSG(codes.AddCodeBezeichnungsId(QString(), 1), EjxException,
                     JxMessage(where, QStringLiteral("aCode is empty")));
    // The refused calls raised before anything was added, so no half-filled entry remains.
    EXPECT_EQ(codes.Count(), 0);
    auto untagged = NewList<TvskxDataCodeBezeichnungsIdList>(&root);
    EXPECT_THROW_MSG(untagged->XmlTagname(), EjxException,
                     JxMessage("TvskxDataCodeBezeichnungsIdList.xmlTagName",
                               QStringLiteral("fXmlTagname nicht gesetzt. Parent:Tvsk6Dataobject")));
}

// Each product contributes one record per option it uses, carrying its code, its name and the
// channel as priority. Records follow the order of the products.
TEST_F(OrderOptions, AssignmentListsCollectTheProductsOfEachOption) {
    glas->OrderOptionsSf6().SetOptionsTelFaxMuss({ooftHSAKorrektur});
    g2->OrderOptionsSf6().SetOptionsTelFaxDFUEKann({ooftHSAKorrektur, ooftInset});
    Tvsk6DataBeschichtung *b = AddBeschichtung(root, QStringLiteral("B1"), QStringLiteral("Super ET"));
    b->OrderOptionsSf6().SetOptionsDFUEMuss({ooftInset});
    Tvsk6DataOrderOptionsSf6ZuweisungRecData data;
    // This entry is planted for an option that no product uses. It has to vanish, which shows that
    // filling clears the whole array and not just the options it meets.
    data.OrderOptionZuweisungArray[ooftREMARK].push_back({});
    root.Glasliste().FillOrderOptionsSf6ZuweisungRecList(data);
    using R = Tvsk6DataOrderOptionsSf6ZuweisungRec;
    EXPECT_EQ(data.OrderOptionZuweisungArray[ooftHSAKorrektur],
              std::vector<R>({{QStringLiteral("G1"), QStringLiteral("Einstärke"), oopTelFaxMuss},
                              {QStringLiteral("G2"), QStringLiteral("Gleitsicht"), oopTelFaxDFUEKann}}));
    EXPECT_EQ(data.OrderOptionZuweisungArray[ooftInset].size(), 1u);
    EXPECT_TRUE(data.OrderOptionZuweisungArray[ooftREMARK].empty());
    // The same array is filled from the coatings now. The lens records are replaced, so results of
    // both lists cannot be gathered in one array.
    root.Beschichtungsliste().FillOrderOptionsSf6ZuweisungRecList(data);
    EXPECT_EQ(data.OrderOptionZuweisungArray[ooftInset],
              std::vector<R>({{QStringLiteral("B1"), QStringLiteral("Super ET"), oopDFUEMuss}}));
    EXPECT_TRUE(data.OrderOptionZuweisungArray[ooftHSAKorrektur].empty());
}

TEST_F(OrderOptions, DesignationPresetConversions) {
    Tvsk6DataBezeichnungsvorgaben &v = root.Bezeichnungsvorgaben();
    v.SetBezeichnungsname(2, QStringLiteral("Englisch"));
    v.SetSprache(2, QStringLiteral("EN"));
    // A number without a name of its own answers to the default text, so "Bezeichnung 10" gives
    // 10. An unknown name keeps its place in the result as 0.
    EXPECT_EQ(v.BezeichungsIdsFromNames(L({"englisch", "Bezeichnung 10", "nichts"})), QList<int>({2, 10, 0}));
    EXPECT_EQ(v.BezeichungsNamesFromIds({1, 2, 11}), L({"Bezeichnung 1", "Englisch", ""}));
    // The combined form needs the language in brackets. The bare name therefore gives 0, although
    // the plain name look-up above finds it.
    EXPECT_EQ(v.BezeichungsIdsFromNameSprache(L({"ENGLISCH (en)", "Englisch"})), QList<int>({2, 0}));
    EXPECT_EQ(v.BezeichungsNameSpracheFromIds({2, 3}), L({"Englisch (EN)", "Bezeichnung 3 ()"}));
}

} // namespace
