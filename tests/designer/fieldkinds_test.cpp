/*
 * Pins how five enumerations translate between ordinal, numeric code and display text, and what
 * the choice lists and indexes built on them contain. Routines wraps the typed conversions of an
 * enumeration in a record that works on plain ints, so one loop can run over several enumerations.
 * The round trip proves that both directions agree, while the border test fixes absolute codes and
 * texts, which a round trip alone would let drift together. The last test switches the global
 * language and sets it back.
 */
#include "designer/fieldkinds.h"

#include "foundation/exceptions.h"
#include "foundation/language.h"
#include "foundation/stringlist.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>

namespace {

// Code and text conversions of one enumeration, for a table-driven round trip.
struct TKindRoutines {
    const char *Name;
    int Count;
    std::function<int(int)> Code;
    std::function<int(int)> FromCode;
    std::function<QString(int)> Text;
    std::function<int(const QString &)> FromText;
};

// E is deduced from all four function pointers at once, so mixing routines of two enumerations in
// one call does not compile. The lambdas copy the pointers and stay usable after the call returns.
template <class E>
TKindRoutines Routines(const char *aName, int aCount, int (*aCode)(E), E (*aFromCode)(int), QString (*aText)(E),
                       E (*aFromText)(const QString &)) {
    // Positional initialisation: the order must follow the fields of TKindRoutines. Code and
    // FromCode have the same type, so swapping them would still compile.
    return {aName,
            aCount,
            [=](int ord) { return aCode(static_cast<E>(ord)); },
            [=](int code) { return static_cast<int>(aFromCode(code)); },
            [=](int ord) { return aText(static_cast<E>(ord)); },
            [=](const QString &text) { return static_cast<int>(aFromText(text)); }};
}

std::vector<TKindRoutines> AllKinds() {
    return {Routines("AT", PmxVskATCount, CodeFromPmxVskAT, PmxVskATFromCode, StringFromPmxVskAT, PmxVskATFromString),
            Routines("ATZ", PmxVskATZCount, CodeFromPmxVskATZ, PmxVskATZFromCode, StringFromPmxVskATZ,
                     PmxVskATZFromString),
            Routines("SVAT", PmxVskSVATCount, CodeFromPmxVskSVAT, PmxVskSVATFromCode, StringFromPmxVskSVAT,
                     PmxVskSVATFromString),
            Routines("SVATZ", PmxVskSVATZCount, CodeFromPmxVskSVATZ, PmxVskSVATZFromCode, StringFromPmxVskSVATZ,
                     PmxVskSVATZFromString),
            Routines("SVATPK", PmxVskSVATPKCount, CodeFromPmxVskSVATPK, PmxVskSVATPKFromCode, StringFromPmxVskSVATPK,
                     PmxVskSVATPKFromString)};
}

QStringList ToList(const TStringList &aStrings) { return aStrings.ToStringList(); }

} // namespace

TEST(DesignerFieldKinds, EveryMemberReadsBackFromItsCodeAndItsTextInAnyLetterCase) {
    for (const TKindRoutines &kind : AllKinds()) {
        // Equal texts collapse in the set, so a duplicate shows as a size below Count.
        QSet<QString> texts;
        for (int ord = 0; ord < kind.Count; ++ord) {
            const QString text = kind.Text(ord);
            texts.insert(text);
            EXPECT_EQ(kind.FromText(text), ord) << kind.Name << " " << ord;
            EXPECT_EQ(kind.FromText(text.toLower()), ord) << kind.Name << " " << ord;
            // This member shares code 0 with None, so its code cannot lead back to it; its text
            // was checked above. The string_view makes the comparison look at characters, not at
            // pointers.
            if (kind.Name == std::string_view("ATZ") && ord == PmxVskATZBerechneterVKPlusHWL) continue;
            EXPECT_EQ(kind.FromCode(kind.Code(ord)), ord) << kind.Name << " " << ord;
        }
        EXPECT_EQ(texts.size(), kind.Count) << kind.Name << ": texts must be unique";
    }
    // written as 0, read back as None
    EXPECT_EQ(CodeFromPmxVskATZ(PmxVskATZBerechneterVKPlusHWL), 0);
    EXPECT_EQ(PmxVskATZFromCode(0), PmxVskATZNone);
}

// Rows sit where a numbering starts, ends or jumps. In SVATZ, ordinal 9 has code 1009, 10 has 1510
// and 12 returns to 1010, so a code cannot be computed from the ordinal by one offset.
TEST(DesignerFieldKinds, CodesAndTextsAtTheGroupBorders) {
    struct Row {
        const char *Kind;
        int Ord;
        int Code;
        const char16_t *Text;
    };
    // Grids can be worked out by hand: Glaspreis has four C per S from ordinal 27, so S8 C4 is 27
    // + 7 * 4 + 3 = 58 with code 1100 + 8 * 10 + 4 = 1184. Spalte has nine rows per column from
    // 202, so column 5 row 9 is 202 + 4 * 9 + 8 = 246 with code 3059.
    const Row rows[] = {
        {"AT", PmxVskATName, 0, u"Bezeichnung"},
        {"AT", PmxVskATGlasstaerke, 20, u"Glasstärke"},
        {"AT", PmxVskATDurchmesser, 60, u"Durchmesser"},
        {"AT", PmxVskATLieferbereich, 50, u"Lieferbereich"},
        {"AT", PmxVskATInformation, 45, u"Information"},
        {"AT", PmxVskATPreisBezeichnung, 13, u"Preisbezeichnung"},
        {"ATZ", PmxVskATZNone, 0, u""},
        {"ATZ", PmxVskATZSphCyl, 23, u"Sph/Cyl"},
        {"ATZ", PmxVskATZListenEK, 11, u"Preis Listen-EK"},
        {"ATZ", PmxVskATZBerechneterVKPlusHWL, 0, u"Preis Berechneter VK + HWL"},
        {"ATZ", PmxVskATZHWL, 15, u"Preis HWL"},
        {"ATZ", 11, 31, u"Preis 1"},
        {"ATZ", 15, 35, u"Preis 5"},
        {"ATZ", 16, 41, u"Nr 1"},
        {"ATZ", 24, 49, u"Nr 9"},
        {"ATZ", 25, 180, u"Infozeile 80"},
        {"ATZ", 34, 189, u"Infozeile 89"},
        {"SVAT", 0, 101, u"Glas 1"},
        {"SVAT", 29, 130, u"Glas 30"},
        {"SVAT", 30, 201, u"Zuschlag 1"},
        {"SVAT", 57, 228, u"Zuschlag 28"},
        {"SVAT", 58, 300, u"Freier Text"},
        {"SVAT", 59, 400, u"Seiteneigenschaften"},
        {"SVATZ", 0, 0, u"Nicht definiert"},
        {"SVATZ", 1, 1001, u"Glas Titel 1"},
        {"SVATZ", 9, 1009, u"Glas Titel 9"},
        {"SVATZ", 10, 1510, u"Glas Titel 10"},
        {"SVATZ", 11, 1511, u"Glas Titel 11"},
        {"SVATZ", 12, 1010, u"Glasname"},
        {"SVATZ", 14, 1016, u"Glas-EDV (123)"},
        {"SVATZ", 16, 1020, u"Durchmesser"},
        {"SVATZ", 17, 1030, u"Glas Zuschlagname 1"},
        {"SVATZ", 18, 1031, u"Glas Zuschlag-Edv 1"},
        {"SVATZ", 26, 1039, u"Glas Zuschlag-Edv 5"},
        {"SVATZ", 27, 1111, u"Glaspreis S1 C1"},
        {"SVATZ", 31, 1121, u"Glaspreis S2 C1"},
        {"SVATZ", 58, 1184, u"Glaspreis S8 C4"},
        {"SVATZ", 59, 1201, u"Sph Nr.1"},
        {"SVATZ", 66, 1208, u"Sph Nr.8"},
        {"SVATZ", 70, 1244, u"Cyl Nr.4"},
        {"SVATZ", 71, 1251, u"Durchmesser 1"},
        {"SVATZ", 79, 1361, u"Durchmesser Elliptisch-Text 1"},
        {"SVATZ", 94, 1268, u"Durchmesser Sph Von 8"},
        {"SVATZ", 103, 1401, u"Durchmesser Cyl Bis 1"},
        {"SVATZ", 126, 1428, u"Durchmesser Add Bis 8"},
        {"SVATZ", 127, 1301, u"Wirkung von/bis 1"},
        {"SVATZ", 151, 1351, u"Wirkung Durchm. 1"},
        {"SVATZ", 158, 1358, u"Wirkung Durchm. 8"},
        {"SVATZ", 159, 1050, u"Glaseigenschaft-Brechungsindex"},
        {"SVATZ", 163, 1054, u"Glaseigenschaft-UV-Kante"},
        {"SVATZ", 164, 2000, u"Zuschlagsname"},
        {"SVATZ", 166, 2100, u"Zuschlagspreis"},
        {"SVATZ", 168, 2202, u"Zuschlag Titel 2"},
        {"SVATZ", 169, 4002, u"Infozeile technische Produktbeschreibung"},
        {"SVATZ", 173, 4007, u"Infozeile Lieferbereichsergänzungen"},
        {"SVATZ", 181, 4049, u"Infozeile Url MPG-Hinweise"},
        {"SVATZ", 182, 4080, u"Infozeile Intern80"},
        {"SVATZ", 201, 4099, u"Infozeile Intern99"},
        {"SVATZ", 202, 3011, u"Spalte 1 Zeile 1"},
        {"SVATZ", 211, 3021, u"Spalte 2 Zeile 1"},
        {"SVATZ", 246, 3059, u"Spalte 5 Zeile 9"},
        {"SVATZ", 247, 3100, u"Seitennummer"},
        {"SVATZ", 248, 3101, u"Seitennummer Zusatz"},
        {"SVATPK", 0, 12345, u"Glas + alle Zuschläge"},
        {"SVATPK", 1, 0, u"Glas ohne Zuschläge"},
        {"SVATPK", 2, 1, u"Glas + Zuschlag 1"},
        {"SVATPK", 6, 1235, u"Glas + Zuschlag 1235"},
        {"SVATPK", 17, 2, u"Glas + Zuschlag 2"},
        {"SVATPK", 31, 5, u"Glas + Zuschlag 5"},
    };
    std::map<std::string, TKindRoutines> kinds;
    for (TKindRoutines &k : AllKinds()) kinds.emplace(k.Name, k);
    // One above the highest ordinals in the rows, 248 and 31: a member added or removed changes
    // the count even if no row notices.
    EXPECT_EQ(PmxVskSVATZCount, 249);
    EXPECT_EQ(PmxVskSVATPKCount, 32);
    for (const Row &r : rows) {
        const TKindRoutines &k = kinds.at(r.Kind);
        EXPECT_EQ(k.Code(r.Ord), r.Code) << r.Kind << " " << r.Ord;
        EXPECT_EQ(k.Text(r.Ord), QString::fromUtf16(r.Text)) << r.Kind << " " << r.Ord;
    }
    // the member names sit on the ordinals the rows give
    EXPECT_EQ(PmxVSKSVATZGlasWirkungSphVonBis1, 127);
    EXPECT_EQ(PmxVSKSVATZFreitextS2Z1, 211);
    EXPECT_EQ(PmxVSKSVATPKGlasZuschlag1235, 6);
    EXPECT_EQ(PmxVSKSVATZuschlag28, 57);
}

// The default depends on the enumeration and, for ATZ, on the direction: an unknown code gives
// Sph, an unknown text gives None.
TEST(DesignerFieldKinds, UnknownCodesAndTextsGiveTheDefaults) {
    EXPECT_EQ(PmxVskATFromCode(999), PmxVskATName);
    EXPECT_EQ(PmxVskATFromString(QStringLiteral("Preise")), PmxVskATName);
    EXPECT_EQ(PmxVskATZFromCode(21), PmxVskATZSph);
    EXPECT_EQ(PmxVskATZFromCode(999), PmxVskATZSph);
    EXPECT_EQ(PmxVskATZFromCode(0), PmxVskATZNone);
    EXPECT_EQ(PmxVskATZFromString(QStringLiteral("Sphäre")), PmxVskATZNone);
    EXPECT_EQ(PmxVskATZFromString(QString()), PmxVskATZNone);
    EXPECT_EQ(PmxVskSVATFromCode(0), PmxVSKSVATGlas1);
    EXPECT_EQ(PmxVskSVATFromString(QStringLiteral("Glas 31")), PmxVSKSVATGlas1);
    EXPECT_EQ(PmxVskSVATZFromCode(1234), PmxVSKSVATZNichtDefiniert);
    EXPECT_EQ(PmxVskSVATZFromString(QStringLiteral("Spalte 6 Zeile 1")), PmxVSKSVATZNichtDefiniert);
    EXPECT_EQ(PmxVskSVATPKFromCode(12), PmxVSKSVATPKGlasZuschlag12);
    // The order of the digits in a code matters: 12 is known, 21 is not and falls back to the
    // member for all surcharges.
    EXPECT_EQ(PmxVskSVATPKFromCode(21), PmxVSKSVATPKGlasAlleZuschlaege);
    EXPECT_EQ(PmxVskSVATPKFromString(QStringLiteral("Glas + Zuschlag 6")), PmxVSKSVATPKGlasAlleZuschlaege);
    // letter case is ignored
    EXPECT_EQ(PmxVskSVATFromString(QStringLiteral("glas 12")), PmxVSKSVATGlas12);
    EXPECT_EQ(PmxVskSVATPKFromString(QStringLiteral("glas + zuschlag 135")), PmxVSKSVATPKGlasZuschlag135);
    EXPECT_EQ(PmxVskSVATZFromString(QStringLiteral("GLASPREIS S3 C2")), PmxVSKSVATZGlasPreisS3C2);
}

TEST(DesignerFieldKinds, ExtraChoiceListsFollowThePageVariableType) {
    TStringList list;
    // A stale entry: the count below would be one higher if the routine appended instead of
    // replacing.
    list.Add(QStringLiteral("alt"));
    PmxVskSVATZToStringsForSVAT(list, PmxVSKSVATGlas1);
    // 163 glass fields (ordinals 1 to 163), 33 information lines (169 to 201) and Nicht definiert,
    // which moves from ordinal 0 to the end of the list.
    ASSERT_EQ(list.Count(), 163 + 33 + 1);
    EXPECT_EQ(list[0], QStringLiteral("Glas Titel 1"));
    EXPECT_EQ(list[162], QStringLiteral("Glaseigenschaft-UV-Kante"));
    EXPECT_EQ(list[163], QStringLiteral("Infozeile technische Produktbeschreibung"));
    EXPECT_EQ(list[196], QStringLiteral("Nicht definiert"));

    PmxVskSVATZToStringsForSVAT(list, PmxVSKSVATZuschlag28);
    ASSERT_EQ(list.Count(), 5 + 33 + 1);
    EXPECT_EQ(list[0], QStringLiteral("Zuschlagsname"));
    EXPECT_EQ(list[5], QStringLiteral("Infozeile technische Produktbeschreibung"));

    PmxVskSVATZToStringsForSVAT(list, PmxVSKSVATFreitext);
    // Five columns of nine rows make 45, plus the undefined entry; there are no information lines
    // here, so index 44 is the last cell.
    ASSERT_EQ(list.Count(), 46);
    EXPECT_EQ(list[44], QStringLiteral("Spalte 5 Zeile 9"));

    PmxVskSVATZToStringsForSVAT(list, PmxVSKSVATSeitenEigenschaften);
    EXPECT_EQ(ToList(list), QStringList({QStringLiteral("Seitennummer"), QStringLiteral("Seitennummer Zusatz"),
                                         QStringLiteral("Nicht definiert")}));

    PmxVskSVATPKToStrings(list, PmxVSKSVATGlas30);
    ASSERT_EQ(list.Count(), 32);
    EXPECT_EQ(list[31], QStringLiteral("Glas + Zuschlag 5"));
    // A surcharge has no such choices; the 32 entries from before must still be removed.
    PmxVskSVATPKToStrings(list, PmxVSKSVATZuschlag1);
    EXPECT_EQ(list.Count(), 0);

    PmxVskSVATToStrings(list);
    ASSERT_EQ(list.Count(), 60);
    EXPECT_EQ(list[59], QStringLiteral("Seiteneigenschaften"));
    // The set names Freitext first, yet the list follows the ordinals: Glas 2 is 1, Freier Text is
    // 58.
    PmxVskSVATSetToStrings(list, {PmxVSKSVATFreitext, PmxVSKSVATGlas2});
    EXPECT_EQ(ToList(list), QStringList({QStringLiteral("Glas 2"), QStringLiteral("Freier Text")}));
    PmxVskSVATZSetToStrings(list, {PmxVSKSVATZSeitenEigenschaftSeitennummerZusatz, PmxVSKSVATZNichtDefiniert});
    EXPECT_EQ(ToList(list), QStringList({QStringLiteral("Nicht definiert"), QStringLiteral("Seitennummer Zusatz")}));
}

TEST(DesignerFieldKinds, PriceFieldAndInformationIndexes) {
    // None counts as the first price field, the same result as Preis1.
    EXPECT_EQ(IndexFromPmxVskATZPreis(PmxVskATZNone), 1);
    // Needs the five price members in one run: n = 3 gives Preis1 + 2, expected index 3.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(IndexFromPmxVskATZPreis(static_cast<TPmxVSKDataAnzeigetypZusatz>(PmxVskATZPreis1 + n - 1)), n);
    // A member outside None and Preis1 to Preis5 throws here; this check pins the message too, the
    // next one just the type.
    EXPECT_THROW_MSG(IndexFromPmxVskATZPreis(PmxVskATZBerechneterVK), Exception,
                     QStringLiteral("IndexFromPmxVskATZPreis -> Ungültiger Type"));
    EXPECT_THROW(IndexFromPmxVskATZPreis(PmxVskATZSph), Exception);

    // 0 means no information line; otherwise the index is the ordinal less 168, so 169 gives 1 and
    // 201 gives 33. It runs on from 13 to 14 although the codes jump from 4049 to 4080. The first
    // element spells out std::pair to give the list its type.
    for (auto [extra, index] : {std::pair{PmxVSKSVATZNichtDefiniert, 0},
                                {PmxVSKSVATZZuschlagTitel2, 0},
                                {PmxVSKSVATZInfozeileTechnischeProduktbeschreibung, 1},
                                {PmxVSKSVATZInfozeileUrlMPGHinweise, 13},
                                {PmxVSKSVATZInfozeileIntern80, 14},
                                {PmxVSKSVATZInfozeileIntern99, 33},
                                {PmxVSKSVATZFreitextS1Z1, 0}})
        EXPECT_EQ(InfozeileIndexFromPmxVskSVATZ(extra), index) << extra;
}

TEST(DesignerFieldKinds, DesignerPriceTexts) {
    // German texts, so the rows need GlobalActiveLanguage to be German when the test starts.
    const std::pair<Tvsk6DesiPreis, const char16_t *> rows[] = {
        {dpEK, u"Listen-EK"},          {dpEkBonus, u"Bonus EK"},       {dpVk, u"UVP"},
        {dpVkInklVers, u"UVP inkl. Vers"}, {dpVk90, u"empf. VK 90"},   {dpVk105, u"empf. VK 105"},
        {dpVk115, u"empf. VK 115"},    {dpKalkVK, u"kalk. VK"},        {dpKalkVK90, u"kalk. VK 90"},
        {dpKalkVK105, u"kalk. VK 105"}, {dpKalkVK115, u"kalk. VK 115"}};
    for (auto [price, text] : rows) EXPECT_EQ(vsk6DesiPreisLangStr(price), QString::fromUtf16(text)) << price;

    // This is global state that would carry over to later tests in the same process, hence the
    // reset to German below.
    GlobalActiveLanguage = jxLtEn;
    EXPECT_EQ(vsk6DesiPreisLangStr(dpVkInklVers), QStringLiteral("UVP inkl. Vers"));
    EXPECT_FALSE(vsk6DesiPreisLangStr(dpEK).isEmpty());
    GlobalActiveLanguage = jxLtDe;

    // The count is one past the last price, a value no case handles; the expected message names
    // the function and its parameter.
    EXPECT_THROW_MSG(vsk6DesiPreisLangStr(static_cast<Tvsk6DesiPreis>(vsk6DesiPreisCount)), EjxException,
                     QStringLiteral("\r\n\r\nvsk6DesiPreisLangStr\r\n\r\nCase-Item nicht berücksichtigt -> "
                                    "aDesiPreis\r\n\r\n"));
}
