/*
 * Maps several enumerations of display fields to numeric codes and German texts, and fills string
 * lists with the choices that fit a given kind. Each enumeration is described by a short constexpr
 * array of groups whose expansion order has to match the order of the enumerators, because a
 * member's ordinal is simply its position in that expansion. The same arrays are expanded twice:
 * at compile time, where static assertions compare counts and codes with the enumerators, and at
 * run time, where the first call of an accessor such as SVATZ() builds the look-up table. The
 * public converters are thin calls into those tables, while the list builders walk ranges of
 * ordinals and therefore depend on related enumerators being adjacent. Price names take a separate
 * route through the language tables.
 */
#include "designer/fieldkinds.h"

#include "catalogue/types/enums.h"
#include "catalogue/types/enumtable.h"
#include "foundation/exceptions.h"
#include "foundation/languagetables.h"
#include "foundation/stringlist.h"

#include <array>
#include <string>

namespace {

// A run of members whose codes and texts follow one rule. For the running
// numbers o (OuterFirst on) and i (from 1) the code is
// Base + OuterStep * o + InnerStep * i, and the text is the pattern with "%1"
// replaced by o and "%2" by i, or by Words[i - 1] when words are given.
struct TFieldKindGroup {
    const char16_t *Pattern;
    int Base = 0;
    int OuterFirst = 1;
    int OuterCount = 1;
    // With the default steps of 0 the running numbers do not affect the code, so a single member
    // gets exactly Base although o and i are both 1.
    int OuterStep = 0;
    int InnerCount = 1;
    int InnerStep = 0;
    // A null first entry means that "%2" becomes the number i. When words are given, InnerCount
    // must not exceed 2, since i - 1 indexes this array.
    std::array<const char16_t *, 2> Words{};
};

// A member with a fixed code and text.
constexpr TFieldKindGroup One(const char16_t *aText, int aCode) { return {.Pattern = aText, .Base = aCode}; }
// Members numbered aFirst .. aFirst + aCount - 1 with the codes aBase + number.
constexpr TFieldKindGroup Run(const char16_t *aPattern, int aBase, int aCount, int aFirst = 1) {
    // aFirst shifts both the text and the code, while aBase stays the value before the number is
    // added. Run(u"Infozeile %1", 100, 10, 80) therefore yields "Infozeile 80" with code 180 up to
    // "Infozeile 89" with code 189.
    return {.Pattern = aPattern, .Base = aBase, .OuterFirst = aFirst, .OuterCount = aCount, .OuterStep = 1};
}
// Members numbered outer 1..aOuter, inner 1..aInner (inner runs fastest).
constexpr TFieldKindGroup Grid(const char16_t *aPattern, int aBase, int aOuter, int aOuterStep, int aInner) {
    // The codes within one grid stay distinct as long as aInner does not exceed aOuterStep. For
    // "Glaspreis S%1 C%2" with base 1100 and step 10, the member S8 C4 gets 1100 + 10 * 8 + 4 =
    // 1184.
    return {.Pattern = aPattern,
            .Base = aBase,
            .OuterCount = aOuter,
            .OuterStep = aOuterStep,
            .InnerCount = aInner,
            .InnerStep = 1};
}

// Sums the outer times inner count of each group. The result is compared with the enumeration's
// count constant, so a member added on one side alone stops the build.
template <std::size_t G>
constexpr int MemberCount(const std::array<TFieldKindGroup, G> &aGroups) {
    int n = 0;
    for (const TFieldKindGroup &g : aGroups) n += g.OuterCount * g.InnerCount;
    return n;
}

// Calls aVisit(group, o, i) for every member in ordinal order.
template <std::size_t G, class Visit>
constexpr void ForEachMember(const std::array<TFieldKindGroup, G> &aGroups, Visit aVisit) {
    // The nesting order is part of the contract: groups in array order, then o, then i. Swapping
    // the two inner loops would give the grid members other ordinals and so attach codes and texts
    // to the wrong enumerators.
    for (const TFieldKindGroup &g : aGroups)
        for (int o = g.OuterFirst; o < g.OuterFirst + g.OuterCount; ++o)
            for (int i = 1; i <= g.InnerCount; ++i) aVisit(g, o, i);
}

// Shared by the compile-time code arrays and the run-time tables, so what the static assertions
// check is what the look-ups later use.
constexpr int MemberCode(const TFieldKindGroup &g, int o, int i) { return g.Base + g.OuterStep * o + g.InnerStep * i; }

// Lists the codes by ordinal, so an enumerator can index the result directly. N has to equal
// MemberCount: a smaller N would write past the array, which constant evaluation rejects, and a
// larger one would leave zeros at the end.
template <int N, std::size_t G>
constexpr std::array<int, N> GroupCodes(const std::array<TFieldKindGroup, G> &aGroups) {
    std::array<int, N> codes{};
    int ord = 0;
    ForEachMember(aGroups, [&](const TFieldKindGroup &g, int o, int i) { codes[ord++] = MemberCode(g, o, i); });
    return codes;
}

// Compares each pair once. Distinct codes are what makes a conversion from member to code and back
// return the same member, because a look-up by code stops at the first match.
template <std::size_t N>
constexpr bool CodesDistinct(const std::array<int, N> &aCodes) {
    for (std::size_t a = 0; a < N; ++a)
        for (std::size_t b = a + 1; b < N; ++b)
            if (aCodes[a] == aCodes[b]) return false;
    return true;
}

// A pattern without placeholders comes back unchanged, which is how single members get their fixed
// text. "Glas Zuschlag%2 %1" with o = 3 and i = 2 takes the second word and becomes "Glas
// Zuschlag-Edv 3".
QString MemberText(const TFieldKindGroup &g, int o, int i) {
    QString text = QString::fromUtf16(g.Pattern);
    text.replace(QLatin1String("%1"), QString::number(o));
    text.replace(QLatin1String("%2"), g.Words[0] ? QString::fromUtf16(g.Words[i - 1]) : QString::number(i));
    return text;
}

// The enumeration table of a grouped enumeration, expanded once on first use.
// Look-ups by code and by text take the first matching member.
template <class E, int N>
class TGroupedEnumTable {
public:
    template <std::size_t G>
    TGroupedEnumTable(const std::array<TFieldKindGroup, G> &aGroups, E aDefault, const char16_t *aRoutine)
        : fTable(fValues, aDefault, TVsk6EnumMatch::First, aRoutine) {
        // The table member was handed fValues before this loop fills it, so the scheme relies on
        // the table referring to that array and not taking its contents during construction.
        int ord = 0;
        ForEachMember(aGroups, [&](const TFieldKindGroup &g, int o, int i) {
            // The text is stored in its final slot first, because the next statement takes a
            // pointer to its characters. Changing or moving the string later would invalidate that
            // pointer.
            fTexts[ord] = MemberText(g, o, i).toStdU16String();
            // The running position is cast to the enumerator, so inserting, removing or reordering
            // a group entry shifts the members after it unless the enumeration changes in the same
            // way.
            fValues[ord] = {static_cast<E>(ord), MemberCode(g, o, i), Vsk6Fixed(fTexts[ord].c_str())};
            ++ord;
        });
    }
    // Texts and values live inside the object, and a copy could keep pointing into the arrays of
    // its source. Declaring the copy operations deleted also suppresses the implicit moves.
    TGroupedEnumTable(const TGroupedEnumTable &) = delete;
    TGroupedEnumTable &operator=(const TGroupedEnumTable &) = delete;

    const TVsk6EnumTable<E> &Table() const { return fTable; }

private:
    // Members are initialised in declaration order. fValues has to stay ahead of fTable, whose
    // constructor receives it.
    std::array<std::u16string, N> fTexts;
    std::array<TVsk6EnumValue<E>, N> fValues{};
    TVsk6EnumTable<E> fTable;
};

// ---- display type
constexpr std::array kAT{One(u"Bezeichnung", 0),   One(u"EDV", 1),           One(u"Glasstärke", 20),
                         One(u"Durchmesser", 60),  One(u"Lieferbereich", 50), One(u"Beschreibung", 40),
                         One(u"Information", 45),  One(u"Preis", 10),         One(u"Preistyp", 12),
                         One(u"Preisbezeichnung", 13)};
static_assert(MemberCount(kAT) == PmxVskATCount);
static_assert(CodesDistinct(GroupCodes<PmxVskATCount>(kAT)));

// ---- display extra
constexpr std::array kATZ{One(u"", 0),
                          One(u"Sph", 21),
                          One(u"Cyl", 22),
                          One(u"Sph/Cyl", 23),
                          One(u"Preis Listen-EK", 11),
                          One(u"Preis Empf.VK", 12),
                          One(u"Preis Bonus EK", 13),
                          One(u"Preis Berechneter VK", 14),
                          One(u"Preis Berechneter VK + HWL", 0),
                          One(u"Preis Ertrag", 16),
                          One(u"Preis HWL", 15),
                          Run(u"Preis %1", 30, 5),
                          Run(u"Nr %1", 40, 9),
                          Run(u"Infozeile %1", 100, 10, 80)};
static_assert(MemberCount(kATZ) == PmxVskATZCount);
// There is no distinctness check for this enumeration because code 0 occurs twice, for the entry
// with the empty text and for "Preis Berechneter VK + HWL". A look-up of code 0 gives the former,
// which comes first.
constexpr auto kATZCodes = GroupCodes<PmxVskATZCount>(kATZ);
// Spot checks that tie enumerators to the ends of the runs: 30 + 5 = 35, 40 + 9 = 49 and 100 + 89
// = 189. A shifted ordinal would pass the count check but fail here.
static_assert(kATZCodes[PmxVskATZPreis5] == 35 && kATZCodes[PmxVskATZNr9] == 49 &&
              kATZCodes[PmxVskATZInfozeile89] == 189);

// ---- page-variable type
constexpr std::array kSVAT{Run(u"Glas %1", 100, 30), Run(u"Zuschlag %1", 200, 28), One(u"Freier Text", 300),
                           One(u"Seiteneigenschaften", 400)};
static_assert(MemberCount(kSVAT) == PmxVskSVATCount);
constexpr auto kSVATCodes = GroupCodes<PmxVskSVATCount>(kSVAT);
static_assert(CodesDistinct(kSVATCodes));
// The last numbers of both runs give 100 + 30 = 130 and 200 + 28 = 228, so the runs stay clear of
// each other and of the single codes 300 and 400.
static_assert(kSVATCodes[PmxVSKSVATGlas30] == 130 && kSVATCodes[PmxVSKSVATZuschlag28] == 228);

// ---- page-variable extra
constexpr std::array kSVATZ{
    One(u"Nicht definiert", 0),
    Run(u"Glas Titel %1", 1000, 9),
    Run(u"Glas Titel %1", 1500, 2, 10),
    One(u"Glasname", 1010),
    One(u"Glas-EDV", 1015),
    One(u"Glas-EDV (123)", 1016),
    One(u"Glas-EDV (456)", 1017),
    One(u"Durchmesser", 1020),
    // name 1028 + 2n, Edv 1029 + 2n
    TFieldKindGroup{.Pattern = u"Glas Zuschlag%2 %1",
                    .Base = 1027,
                    .OuterCount = 5,
                    .OuterStep = 2,
                    .InnerCount = 2,
                    .InnerStep = 1,
                    .Words = {u"name", u"-Edv"}},
    Grid(u"Glaspreis S%1 C%2", 1100, 8, 10, 4),
    Run(u"Sph Nr.%1", 1200, 8),
    Run(u"Cyl Nr.%1", 1240, 4),
    Run(u"Durchmesser %1", 1250, 8),
    Run(u"Durchmesser Elliptisch-Text %1", 1360, 8),
    Run(u"Durchmesser Sph Von %1", 1260, 8),
    Run(u"Durchmesser Sph Bis %1", 1270, 8),
    Run(u"Durchmesser Cyl Bis %1", 1400, 8),
    Run(u"Durchmesser Add Von %1", 1410, 8),
    Run(u"Durchmesser Add Bis %1", 1420, 8),
    Run(u"Wirkung von/bis %1", 1300, 8),
    Run(u"Wirkung von %1", 1310, 8),
    Run(u"Wirkung bis %1", 1320, 8),
    Run(u"Wirkung Durchm. %1", 1350, 8),
    One(u"Glaseigenschaft-Brechungsindex", 1050),
    One(u"Glaseigenschaft-Abbe", 1051),
    One(u"Glaseigenschaft-Dichte", 1052),
    One(u"Glaseigenschaft-UVA", 1053),
    One(u"Glaseigenschaft-UV-Kante", 1054),
    One(u"Zuschlagsname", 2000),
    One(u"Zuschlags-EDV", 2010),
    One(u"Zuschlagspreis", 2100),
    Run(u"Zuschlag Titel %1", 2200, 2),
    One(u"Infozeile technische Produktbeschreibung", 4002),
    One(u"Infozeile Marketingbeschreibung", 4003),
    One(u"Infozeile Bestellinformationen", 4005),
    One(u"Infozeile Lieferhinweise", 4006),
    One(u"Infozeile Lieferbereichsergänzungen", 4007),
    One(u"Infozeile MPG-Hinweise", 4009),
    One(u"Infozeile Url-Image", 4040),
    One(u"Infozeile Url Technische Produktbeschreibung", 4042),
    One(u"Infozeile Url Marketing Beschreibung", 4043),
    One(u"Infozeile Url Bestellinformationen", 4045),
    One(u"Infozeile Url Lieferhinweise", 4046),
    One(u"Infozeile Url Lieferbereichsergänzungen", 4047),
    One(u"Infozeile Url MPG-Hinweise", 4049),
    Run(u"Infozeile Intern%1", 4000, 20, 80),
    Grid(u"Spalte %1 Zeile %2", 3000, 5, 10, 9),
    One(u"Seitennummer", 3100),
    One(u"Seitennummer Zusatz", 3101),
};
static_assert(MemberCount(kSVATZ) == PmxVskSVATZCount);
constexpr auto kSVATZCodes = GroupCodes<PmxVskSVATZCount>(kSVATZ);
// This check explains the separate run for "Glas Titel" 10 and 11: with base 1000 the tenth title
// would get 1010, the code of "Glasname". With base 1500 the two get 1510 and 1511.
static_assert(CodesDistinct(kSVATZCodes));
// The member names meet the generated codes at the group borders.
static_assert(kSVATZCodes[PmxVSKSVATZGlasTitel11] == 1511 && kSVATZCodes[PmxVSKSVATZGlasZuschlagname1] == 1030 &&
              kSVATZCodes[PmxVSKSVATZGlasZuschlagEdv5] == 1039 && kSVATZCodes[PmxVSKSVATZGlasPreisS8C4] == 1184 &&
              kSVATZCodes[PmxVSKSVATZGlasWirkungDM8] == 1358 && kSVATZCodes[PmxVSKSVATZZuschlagTitel2] == 2202 &&
              kSVATZCodes[PmxVSKSVATZInfozeileIntern99] == 4099 && kSVATZCodes[PmxVSKSVATZFreitextS5Z9] == 3059 &&
              kSVATZCodes[PmxVSKSVATZSeitenEigenschaftSeitennummerZusatz] == 3101);
// The information extras follow the catalogue's information kinds.
static_assert(PmxVSKSVATZInfozeileIntern99 - PmxVSKSVATZInfozeileTechnischeProduktbeschreibung + 1 == iftIntern99 &&
              iftTechnischeProduktbeschreibung == 1);

// ---- price combination
constexpr int kPKDigits[] = {
#define VSK_DESI_PK_CODE(d) d,
    VSK_DESI_PK_DIGITS(VSK_DESI_PK_CODE)
#undef VSK_DESI_PK_CODE
};
// Derived from the macro list, so the group array below grows or shrinks with it.
constexpr int kPKSubsetCount = static_cast<int>(std::size(kPKDigits));

// The decimal digits of a number, most significant first; compared as texts.
constexpr bool DigitsTextLess(int a, int b) {
    // The digits are stored least significant first, hence the reversed indexing in the
    // comparison. Ten slots hold any positive 32-bit value. Zero yields no digits and would sort
    // before everything else.
    std::array<int, 10> da{}, db{};
    int na = 0, nb = 0;
    for (int v = a; v > 0; v /= 10) da[na++] = v % 10;
    for (int v = b; v > 0; v /= 10) db[nb++] = v % 10;
    // The first differing digit decides regardless of length, so 12 comes before 2, unlike in
    // numeric order.
    for (int k = 0; k < na && k < nb; ++k)
        if (da[na - 1 - k] != db[nb - 1 - k]) return da[na - 1 - k] < db[nb - 1 - k];
    // When one number is a prefix of the other, the shorter one comes first: 12 before 123.
    return na < nb;
}

// The non-empty proper subsets of 1..5 with ascending digits, sorted as text.
constexpr std::array<int, 30> ProperSurchargeSubsets() {
    // Bit s - 1 of the mask stands for digit s. Running from 1 to 30 leaves out the empty set (0)
    // and the full set (31), which PKGroups covers with its two fixed entries.
    std::array<int, 30> result{};
    int n = 0;
    for (int mask = 1; mask < 31; ++mask) {
        int digits = 0;
        // Going through s upwards yields ascending digits. Mask 21 has bits 0, 2 and 4 set and
        // becomes 1, then 13, then 135.
        for (int s = 1; s <= 5; ++s)
            if (mask & (1 << (s - 1))) digits = digits * 10 + s;
        result[n++] = digits;
    }
    // Insertion sort, usable in constant evaluation. The sorted sequence starts 1, 12, 123, 1234,
    // 1235, 124, 1245, 125, 13.
    for (int a = 1; a < 30; ++a)
        for (int b = a; b > 0 && DigitsTextLess(result[b], result[b - 1]); --b) std::swap(result[b], result[b - 1]);
    return result;
}

// The listed digits must match the generated ones in value and order. A list that is too short
// passes the loop but fails the final count, and one that is too long would read past the rule
// array, which is not a constant expression and also stops the build.
constexpr bool PKDigitsFollowRule() {
    const std::array<int, 30> rule = ProperSurchargeSubsets();
    for (int k = 0; k < kPKSubsetCount; ++k)
        if (rule[k] != kPKDigits[k]) return false;
    return kPKSubsetCount == 30;
}
static_assert(PKDigitsFollowRule(), "the surcharge sets must run through the proper subsets in text order");

constexpr std::array<TFieldKindGroup, 2 + kPKSubsetCount> PKGroups() {
    std::array<TFieldKindGroup, 2 + kPKSubsetCount> groups{One(u"Glas + alle Zuschläge", 12345),
                                                           One(u"Glas ohne Zuschläge", 0)};
    // The digit set itself serves as the running number of a one-member run with base 0. For 135
    // this gives the code 135 and the text "Glas + Zuschlag 135". The offset of 2 skips the fixed
    // entries.
    for (int k = 0; k < kPKSubsetCount; ++k) groups[2 + k] = Run(u"Glas + Zuschlag %1", 0, 1, kPKDigits[k]);
    return groups;
}
constexpr auto kSVATPK = PKGroups();
static_assert(MemberCount(kSVATPK) == PmxVskSVATPKCount);
static_assert(CodesDistinct(GroupCodes<PmxVskSVATPKCount>(kSVATPK)));
// Confirms that the enumerator named for the set 135 sits at the position where the expansion puts
// it.
static_assert(GroupCodes<PmxVskSVATPKCount>(kSVATPK)[PmxVSKSVATPKGlasZuschlag135] == 135);

// The local static is built on the first call, and the language guarantees that concurrent first
// calls construct it once. The returned reference stays valid because the object lives until
// program end. The other four accessors work the same way.
const TVsk6EnumTable<TPmxVSKDataAnzeigetyp> &AT() {
    static const TGroupedEnumTable<TPmxVSKDataAnzeigetyp, PmxVskATCount> t(kAT, PmxVskATName, u"PmxVskAT");
    return t.Table();
}
// Unknown codes give Sph; an unknown text gives None (see PmxVskATZFromString).
const TVsk6EnumTable<TPmxVSKDataAnzeigetypZusatz> &ATZ() {
    static const TGroupedEnumTable<TPmxVSKDataAnzeigetypZusatz, PmxVskATZCount> t(kATZ, PmxVskATZSph, u"PmxVskATZ");
    return t.Table();
}
const TVsk6EnumTable<TPmxVSKSeitenvariableAnzeigetyp> &SVAT() {
    static const TGroupedEnumTable<TPmxVSKSeitenvariableAnzeigetyp, PmxVskSVATCount> t(kSVAT, PmxVSKSVATGlas1,
                                                                                      u"PmxVskSVAT");
    return t.Table();
}
const TVsk6EnumTable<TPmxVSKSeitenvariableAnzeigetypZusatz> &SVATZ() {
    static const TGroupedEnumTable<TPmxVSKSeitenvariableAnzeigetypZusatz, PmxVskSVATZCount> t(
        kSVATZ, PmxVSKSVATZNichtDefiniert, u"PmxVskSVATZ");
    return t.Table();
}
const TVsk6EnumTable<TPmxVSKSeitenvariableAnzeigetypPreiskombination> &SVATPK() {
    static const TGroupedEnumTable<TPmxVSKSeitenvariableAnzeigetypPreiskombination, PmxVskSVATPKCount> t(
        kSVATPK, PmxVSKSVATPKGlasAlleZuschlaege, u"PmxVskSVATPK");
    return t.Table();
}

// Appends the texts of the extras aFirst..aLast.
void AddSVATZRange(TStringList &aStrings, TPmxVSKSeitenvariableAnzeigetypZusatz aFirst,
                   TPmxVSKSeitenvariableAnzeigetypZusatz aLast) {
    // Both ends are included, so equal arguments add one text and aFirst beyond aLast adds none.
    // The range means whatever lies between the two enumerators, so a new member placed there
    // appears in the lists automatically.
    for (int ord = aFirst; ord <= aLast; ++ord)
        aStrings.Add(SVATZ().NameFromTyp(static_cast<TPmxVSKSeitenvariableAnzeigetypZusatz>(ord)));
}

} // namespace

QString vsk6DesiPreisLangStr(Tvsk6DesiPreis aDesiPreis) {
    // Has no initial value, so a new case has to assign it or leave the function.
    TjxLanguageItems_Vsk6Viewer item;
    switch (aDesiPreis) {
    case dpEK: item = vsk6Vl_HF_ListenEK; break;
    case dpEkBonus: item = vsk6Vl_HF_BonusEK; break;
    case dpVk: item = vsk6Vl_HF_empfVK; break;
    // Returns a fixed German text and bypasses the language table, so this name does not change
    // with the language.
    case dpVkInklVers: return QStringLiteral("UVP inkl. Vers");
    case dpVk90: item = vsk6Vl_HF_EmpfVK90; break;
    case dpVk105: item = vsk6Vl_HF_EmpfVK105; break;
    case dpVk115: item = vsk6Vl_HF_EmpfVK115; break;
    case dpKalkVK: item = vsk6Vl_HF_KalkVK; break;
    case dpKalkVK90: item = vsk6Vl_HF_KalkVK90; break;
    case dpKalkVK105: item = vsk6Vl_HF_KalkVK105; break;
    case dpKalkVK115: item = vsk6Vl_HF_KalkVK115; break;
    default: RaiseCaseNotHandled(QStringLiteral("vsk6DesiPreisLangStr"), QStringLiteral("aDesiPreis"));
    }
    return jxLanguageObjectVsk6Viewer().LanguageItemValueFromType(item, true);
}

// Code and text conversions read the same table entry. What the table calls the index is the code
// from the group definition, not the ordinal.
int CodeFromPmxVskAT(TPmxVSKDataAnzeigetyp aTyp) { return AT().IndexFromTyp(aTyp); }
TPmxVSKDataAnzeigetyp PmxVskATFromCode(int aCode) { return AT().TypFromIndex(aCode); }
QString StringFromPmxVskAT(TPmxVSKDataAnzeigetyp aTyp) { return AT().NameFromTyp(aTyp); }
TPmxVSKDataAnzeigetyp PmxVskATFromString(const QString &aText) { return AT().TypFromName(aText); }

int CodeFromPmxVskATZ(TPmxVSKDataAnzeigetypZusatz aTyp) { return ATZ().IndexFromTyp(aTyp); }
TPmxVSKDataAnzeigetypZusatz PmxVskATZFromCode(int aCode) { return ATZ().TypFromIndex(aCode); }
QString StringFromPmxVskATZ(TPmxVSKDataAnzeigetypZusatz aTyp) { return ATZ().NameFromTyp(aTyp); }
TPmxVSKDataAnzeigetypZusatz PmxVskATZFromString(const QString &aText) {
    // The text is tested first because this table's default is Sph, which is not the wanted result
    // for an unrecognised text.
    return ATZ().NameIsValid(aText) ? ATZ().TypFromName(aText) : PmxVskATZNone;
}

// Turns a numbered price extra into its number by distance from the first, so Preis3 gives 3. This
// needs the five enumerators to be consecutive. None counts as price 1, and the other extras,
// including named prices such as "Preis Ertrag", throw.
int IndexFromPmxVskATZPreis(TPmxVSKDataAnzeigetypZusatz aTyp) {
    if (aTyp == PmxVskATZNone) return 1;
    if (aTyp >= PmxVskATZPreis1 && aTyp <= PmxVskATZPreis5) return aTyp - PmxVskATZPreis1 + 1;
    throw Exception(QStringLiteral("IndexFromPmxVskATZPreis -> Ungültiger Type"));
}

int CodeFromPmxVskSVAT(TPmxVSKSeitenvariableAnzeigetyp aTyp) { return SVAT().IndexFromTyp(aTyp); }
TPmxVSKSeitenvariableAnzeigetyp PmxVskSVATFromCode(int aCode) { return SVAT().TypFromIndex(aCode); }
QString StringFromPmxVskSVAT(TPmxVSKSeitenvariableAnzeigetyp aTyp) { return SVAT().NameFromTyp(aTyp); }
TPmxVSKSeitenvariableAnzeigetyp PmxVskSVATFromString(const QString &aText) { return SVAT().TypFromName(aText); }

void PmxVskSVATToStrings(TStringList &aStrings) {
    PmxVskSVATSetToStrings(aStrings, TPmxVSKSeitenvariableAnzeigetypSet::All());
}

void PmxVskSVATSetToStrings(TStringList &aStrings, const TPmxVSKSeitenvariableAnzeigetypSet &aSet) {
    SVAT().SetToStrings(aStrings, aSet);
}

int CodeFromPmxVskSVATZ(TPmxVSKSeitenvariableAnzeigetypZusatz aTyp) { return SVATZ().IndexFromTyp(aTyp); }
TPmxVSKSeitenvariableAnzeigetypZusatz PmxVskSVATZFromCode(int aCode) { return SVATZ().TypFromIndex(aCode); }
QString StringFromPmxVskSVATZ(TPmxVSKSeitenvariableAnzeigetypZusatz aTyp) { return SVATZ().NameFromTyp(aTyp); }
TPmxVSKSeitenvariableAnzeigetypZusatz PmxVskSVATZFromString(const QString &aText) {
    return SVATZ().TypFromName(aText);
}

// Rebuilds the list with the extras that fit the given kind, replacing earlier content. Lens and
// surcharge kinds get their own block followed by the shared information lines; free text and page
// properties get one block each. A kind matching none of these ends up with just the undefined
// entry.
void PmxVskSVATZToStringsForSVAT(TStringList &aStrings, TPmxVSKSeitenvariableAnzeigetyp aTyp) {
    aStrings.BeginUpdate();
    aStrings.Clear();
    if (IsLensKind(aTyp) || IsSurchargeKind(aTyp)) {
        if (IsLensKind(aTyp))
            AddSVATZRange(aStrings, PmxVSKSVATZGlasTitel1, PmxVSKSVATZGlasEigenschaftUVKante);
        else
            AddSVATZRange(aStrings, PmxVSKSVATZZuschlagName, PmxVSKSVATZZuschlagTitel2);
        // Stands outside the inner branch because lens and surcharge kinds both offer the
        // information lines.
        AddSVATZRange(aStrings, PmxVSKSVATZInfozeileTechnischeProduktbeschreibung, PmxVSKSVATZInfozeileIntern99);
    } else if (aTyp == PmxVSKSVATFreitext) {
        AddSVATZRange(aStrings, PmxVSKSVATZFreitextS1Z1, PmxVSKSVATZFreitextS5Z9);
    } else if (aTyp == PmxVSKSVATSeitenEigenschaften) {
        AddSVATZRange(aStrings, PmxVSKSVATZSeitenEigenschaftSeitennummer,
                      PmxVSKSVATZSeitenEigenschaftSeitennummerZusatz);
    }
    // The undefined entry has the lowest ordinal but is added last, so a position in this list is
    // not an ordinal. Convert a chosen entry back through its text.
    AddSVATZRange(aStrings, PmxVSKSVATZNichtDefiniert, PmxVSKSVATZNichtDefiniert);
    aStrings.EndUpdate();
}

void PmxVskSVATZSetToStrings(TStringList &aStrings, const TPmxVSKSeitenvariableAnzeigetypZusatzSet &aSet) {
    SVATZ().SetToStrings(aStrings, aSet);
}

// Gives the catalogue's information kind for an information extra. Those kinds start at 1, which
// leaves 0 free to mean that the extra is no information line.
int InfozeileIndexFromPmxVskSVATZ(TPmxVSKSeitenvariableAnzeigetypZusatz aTyp) {
    if (aTyp < PmxVSKSVATZInfozeileTechnischeProduktbeschreibung || aTyp > PmxVSKSVATZInfozeileIntern99) return 0;
    // Plain offset arithmetic: the first information extra gives 1, the next 2. It holds because
    // both enumerations run in the same order, and the assertion after the extras table checks
    // that their last members meet.
    return aTyp - PmxVSKSVATZInfozeileTechnischeProduktbeschreibung + iftTechnischeProduktbeschreibung;
}

int CodeFromPmxVskSVATPK(TPmxVSKSeitenvariableAnzeigetypPreiskombination aTyp) {
    return SVATPK().IndexFromTyp(aTyp);
}
TPmxVSKSeitenvariableAnzeigetypPreiskombination PmxVskSVATPKFromCode(int aCode) {
    return SVATPK().TypFromIndex(aCode);
}
QString StringFromPmxVskSVATPK(TPmxVSKSeitenvariableAnzeigetypPreiskombination aTyp) {
    return SVATPK().NameFromTyp(aTyp);
}
TPmxVSKSeitenvariableAnzeigetypPreiskombination PmxVskSVATPKFromString(const QString &aText) {
    return SVATPK().TypFromName(aText);
}

// Price combinations apply to lens kinds; for other kinds the list is left empty. The texts are
// added in ordinal order, starting with the lens including all surcharges.
void PmxVskSVATPKToStrings(TStringList &aStrings, TPmxVSKSeitenvariableAnzeigetyp aTyp) {
    aStrings.BeginUpdate();
    aStrings.Clear();
    if (IsLensKind(aTyp))
        for (int ord = 0; ord < PmxVskSVATPKCount; ++ord)
            aStrings.Add(SVATPK().NameFromTyp(static_cast<TPmxVSKSeitenvariableAnzeigetypPreiskombination>(ord)));
    aStrings.EndUpdate();
}
