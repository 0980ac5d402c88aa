/*
 * Holds the catalogue enumerations to fixed tables of stored codes and German texts, and tests the
 * bit set built on them. A row table lists an enumeration in ordinal order, and one generic check
 * sends each row through the conversion routines in both directions. Three numberings must be kept
 * apart: the ordinal is the position in the enumeration and in a set, the code is the number
 * converted to and from, and the text is what is displayed. The later tests cover what the tables
 * cannot show: defaults for unknown codes and texts, errors for values outside an enumeration, and
 * set conversions.
 */
#include "catalogue/types/enums.h"

#include "foundation/stringlist.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// One line of an expected table. The code is independent of the ordinal: emBifo is at position 2
// but has code 1.
template <class E>
struct Row {
    E value;
    int code;
    const char16_t *text; // nullptr: the enumeration has no display text
};

// The conversion routines of one enumeration as plain function pointers, filled by position. The
// two text routines may be left out; they are then null and CheckRows skips their checks.
template <class E>
struct Routines {
    int (*indexFromTyp)(E);
    E (*typFromIndex)(int);
    QString (*nameFromTyp)(E) = nullptr;
    E (*typFromName)(const QString &) = nullptr;
};

// Raises a to z only, as the lookup under test folds only those letters. QString::toUpper would
// also turn ä into Ä, and texts such as "Einstärken" would no longer be found.
QString UpperAscii(QString text) {
    for (QChar &c : text)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return text;
}

// Every value once, in ordinal order: code and text round-trip through the
// named routines; texts are found again ignoring the case of A-Z.
template <class E>
void CheckRows(const char *name, Routines<E> r, std::initializer_list<Row<E>> rows) {
    SCOPED_TRACE(name);
    // Guards against an enumeration that grew without its table: the new value would otherwise go
    // untested. A mismatch ends this call only, and the caller goes on with the next enumeration.
    ASSERT_EQ(static_cast<int>(rows.size()), Vsk6EnumTable<E>().Count());
    int ordinal = 0;
    for (const Row<E> &row : rows) {
        SCOPED_TRACE(ordinal);
        // Ties the row order to the declaration order. The counter moves on here, after the trace
        // above has recorded the current position.
        EXPECT_EQ(static_cast<int>(row.value), ordinal++);
        EXPECT_EQ(r.indexFromTyp(row.value), row.code);
        EXPECT_EQ(r.typFromIndex(row.code), row.value);
        // Tables with nullptr texts supply no text routines, so those null pointers are not
        // converted to strings.
        if (r.nameFromTyp) {
            EXPECT_EQ(r.nameFromTyp(row.value), QString::fromUtf16(row.text));
        }
        // The way back from text works only if no two values of the enumeration share a text; the
        // lookup could return just one of them.
        if (r.typFromName) {
            EXPECT_EQ(r.typFromName(QString::fromUtf16(row.text)), row.value);
            EXPECT_EQ(r.typFromName(UpperAscii(QString::fromUtf16(row.text))), row.value);
        }
    }
}

// Rebuilds the complete message for an unhandled value: the routine name, a blank line, then the
// name of the parameter that held it.
QString CaseError(const char16_t *where, const char16_t *name) {
    return QStringLiteral("\r\n\r\n") + QString::fromUtf16(where) +
           QStringLiteral("\r\n\r\nCase-Item nicht berücksichtigt -> ") + QString::fromUtf16(name) +
           QStringLiteral("\r\n\r\n");
}

// Ordinals run from 0 to Count() - 1, so Count() + 3 belongs to no value. For the five materials
// this gives 8.
template <class E>
E Outside() {
    return static_cast<E>(Vsk6EnumTable<E>().Count() + 3);
}

// The routine takes a second argument and so does not fit the one-argument pointer in Routines.
// Passing false keeps the text "egal"; with true it would be empty and the first row would fail.
QString SfTorName(Tvsk6BeschichtungSphTor v) { return vsk6BeschichtungSphTorNameFromTyp(v, false); }
QString EinMehrName(Tvsk6BeschichtungEinMehr v) { return vsk6BeschichtungEinMehrNameFromTyp(v, false); }

TEST(Vsk6Enums, CodesAndTextsRoundTrip) {
    // No text routines are given for the first three enumerations, so only the codes are checked;
    // there they equal the ordinals.
    CheckRows<Tvsk6PricefieldDecimals>(
        "PricefieldDecimals", {vsk6PricefieldDecimalsIndexFromTyp, vsk6PricefieldDecimalsTypFromIndex},
        {{pfdTwoDecimals, 0, nullptr}, {pfdNoDeceimals, 1, nullptr}});
    CheckRows<Tvsk6FormelRundenTyp>(
        "FormelRundenTyp", {vsk6FormelRundenTypIndexFromTyp, vsk6FormelRundenTypTypFromIndex},
        {{fru000, 0, nullptr}, {fru005, 1, nullptr}, {fru010, 2, nullptr}, {fru050, 3, nullptr},
         {fru100, 4, nullptr}, {fru200, 5, nullptr}, {fru500, 6, nullptr}, {fru1000, 7, nullptr}});
    CheckRows<Tvsk6Formeltyp>(
        "Formeltyp", {vsk6FormeltypIndexFromTyp, vsk6FormeltypTypFromIndex},
        {{ftnone, 0, nullptr}, {ftPlusWert, 1, nullptr}, {ftPlusWertProzent, 2, nullptr},
         {ftMinusWert, 3, nullptr}, {ftMinusWertProzent, 4, nullptr}, {ftMalWert, 5, nullptr},
         {ftPlusVariabele, 6, nullptr}, {ftPlusVariabeleProzent, 7, nullptr}, {ftMinusVariabele, 8, nullptr},
         {ftMinusVariabeleProzent, 9, nullptr}, {ftMalVariabele, 10, nullptr}});
    // The extended single-vision value is second in order but has code 5, which shifts the values
    // after it: Bifo has ordinal 2 and code 1. Casting between ordinal and code would therefore
    // pick a wrong value.
    CheckRows<Tvsk6Einmehrstaerken>(
        "Einmehrstaerken",
        {vsk6EinmehrstaerkenIndexFromTyp, vsk6EinmehrstaerkenTypFromIndex, vsk6EinmehrstaerkenNameFromTyp,
         vsk6EinmehrstaerkenTypFromName},
        {{emEinstaerken, 0, u"Einstärken"}, {emEinstaerkenExtended, 5, u"Einstärken erweitert"},
         {emBifo, 1, u"Bifo"}, {emTrifo, 2, u"Trifo"}, {emGleitsicht, 3, u"Gleitsicht"},
         {emOffice, 4, u"Office-Glas"}});
    CheckRows<Tvsk6OfficeGlasAddDeg>(
        "OfficeGlasAddDeg",
        {vsk6OfficeGlasAddDegIndexFromTyp, vsk6OfficeGlasAddDegTypFromIndex, vsk6OfficeGlasAddDegNameFromTyp},
        {{gadKeineAngabeNotwendig, 0, u"Keine Angabe"}, {gadAdditionAngeben, 1, u"Addition"},
         {gadDegressionAngeben, 2, u"Degression"}});
    CheckRows<Tvsk6Material>(
        "Material",
        {vsk6MaterialIndexFromTyp, vsk6MaterialTypFromIndex, vsk6MaterialNameFromTyp, vsk6MaterialTypFromName},
        {{emegal, 0, u"egal"}, {emSilikat, 1, u"Silikat"}, {emKunststoff, 2, u"Kunststoff"},
         {emPolycarbonat, 3, u"Polycarbonat"}, {emTrivex, 4, u"Trivex"}});
    // The last code jumps from 2 to 9 while the ordinal is 3.
    CheckRows<Tvsk6MarkeEco>(
        "MarkeEco",
        {vsk6MarkeEcoIndexFromTyp, vsk6MarkeEcoTypFromIndex, vsk6MarkeEcoNameFromTyp, vsk6MarkeEcoTypFromName},
        {{mgStandard, 0, u"Standard"}, {mgMarke, 1, u"Marke"}, {mgEco, 2, u"ECO"},
         {mgVomGlasUebernehmen, 9, u"vom Glas übernehmen"}});
    CheckRows<TVsk6Asphaerisch>("Asphaerisch",
                                {vsk6AsphaerischIndexFromTyp, vsk6AsphaerischTypFromIndex,
                                 vsk6AsphaerischNameFromTyp, vsk6AsphaerischTypFromName},
                                {{aspSphaerisch, 0, u"Sphärisch"}, {aspAsphaerisch, 1, u"Asphärisch"},
                                 {aspDoppelAsphaerisch, 2, u"Bi/Doppelasphärisch"}, {aspFreiform, 3, u"Freiform"}});
    // The codes have gaps, and a code falling into one, such as 1, is treated as unknown.
    CheckRows<Tvsk6Entspiegelung>(
        "Entspiegelung",
        {vsk6EntspiegelungIndexFromTyp, vsk6EntspiegelungTypFromIndex, vsk6EntspiegelungNameFromTyp},
        {{etkeine, 0, u"keine"}, {eteinfachEt, 2, u"einfach ET"}, {etMehrfachEt, 5, u"mehrfach ET"},
         {etSuperET, 8, u"Super ET"}, {etRueckseitigeET, 9, u"rückseitige ET"}});
    // The individual variants have codes 10 above their plain counterparts, for instance 4 and 14,
    // but the sample gradient has 23. No formula covers the whole list, so each pair has to be
    // tabulated.
    CheckRows<Tvsk6Farbe>("Farbe", {vsk6FarbeIndexFromTyp, vsk6FarbeTypFromIndex, vsk6FarbeNameFromTyp},
                          {{faKeine, 0, u"keine"},
                           {faFilter, 1, u"Filter < 15%"},
                           {faFarbe, 2, u"farbig"},
                           {faEinfachVerlauf, 4, u"einfach Verlauf"},
                           {faZweifachVerlauf, 5, u"zweifach Verlauf"},
                           {faDreifachVerlauf, 6, u"dreifach Verlauf"},
                           {facotINDIVIDUAL_FILTER, 11, u"Filter < 15% individual"},
                           {facotINDIVIDUAL_COLOR, 12, u"farbig individual"},
                           {facotINDIVIDUAL_GRADIENT_SINGLE, 14, u"einfach Verlauf individual"},
                           {facotINDIVIDUAL_GRADIENT_DOUBLE, 15, u"zweifach Verlauf individual"},
                           {facotINDIVIDUAL_GRADIENT_TRIPLE, 16, u"dreifach Verlauf individual"},
                           {facotSAMPLE_COLOR, 22, u"farbig Muster"},
                           {facotSAMPLE_GRADIENT, 23, u"Verlauf Muster"}});
    CheckRows<Tvsk6AbweichendeDM>(
        "AbweichendeDM",
        {vsk6AbweichendeDMIndexFromTyp, vsk6AbweichendeDMTypFromIndex, vsk6AbweichendeDMNameFromTyp},
        {{admNein, 0, u"nicht inkl."}, {admInklusive, 1, u"inklusive"}, {admImPlusbereich, 2, u"im Plusbereich"}});
    // The texts contain Ø and umlauts, so the comparison also depends on this source being read in
    // the right encoding.
    CheckRows<Tvsk6GeoDurchmesser>(
        "GeoDurchmesser",
        {vsk6GeoDurchmesserIndexFromTyp, vsk6GeoDurchmesserTypFromIndex, vsk6GeoDurchmesserNameFromTyp},
        {{gdAngegebenerDurchmesser, 0, u"für angegebenen Ø"},
         {gdAlleZentrischenDurchmesserRund, 1, u"Geom. für alle zentrischen Ø (rund)"},
         {gdAlleDezentriertenDurchmesserRund, 2, u"Geom. für alle dezentrierten Ø (rund)"},
         {gdAlleZentrischenDurchmesserElliptisch, 3, u"Geom. für alle zentrischen Ø (elliptisch)"},
         {gdAlleDezentriertenDurchmesserElliptisch, 4, u"Geom. für alle dezentrierten Ø (elliptisch)"}});
    CheckRows<Tvsk6Blickrichtung>("Blickrichtung",
                                  {vsk6BlickrichtungIndexFromTyp, vsk6BlickrichtungTypFromIndex,
                                   vsk6BlickrichtungNameFromTyp, vsk6BlickrichtungTypFromName},
                                  {{brNullBlickRichtung, 0, u"Nullblickrichtung"},
                                   {brHauptblickrichtung, 1, u"Hauptblickrichtung"}});
    CheckRows<Tvsk6Strasseneinschraenkung>(
        "Strasseneinschraenkung",
        {vsk6StrasseneinschraenkungIndexFromTyp, vsk6StrasseneinschraenkungTypFromIndex,
         vsk6StrasseneinschraenkungNameFromTyp},
        {{stvokeineAngabe, 0, u"keine Angabe"},
         {stvokeineEinschraenkung, 1, u"keine Einschränkung"},
         {stvoNichtVerkehrstauglich, 2, u"nicht Verkehrstauglich"},
         {stvoNichtnachtfahrtauglich, 3, u"nicht Nachtfahrtauglich"},
         {stvonichtKFZTauglich, 4, u"nicht KFZ-tauglich"},
         {stvoAbhaengigvonMittendickeundVeredelung, 5, u"abhängig von Mittendicke und Veredelung"}});
    CheckRows<Tvsk6Einzelglasbestellung>(
        "Einzelglasbestellung",
        {vsk6EinzelglasbestellungIndexFromTyp, vsk6EinzelglasbestellungTypFromIndex,
         vsk6EinzelglasbestellungNameFromTyp, vsk6EinzelglasbestellungTypFromName},
        {{ebnichtmoeglich, 0, u"nicht möglich"},
         {ebmoeglich, 1, u"möglich"},
         {ebmitfiktivemGegenglas, 2, u"mit fiktivem Gegenglas"}});
    // A close relative of the enumeration before, but without its code 1. The codes the two share
    // keep their meaning while the ordinals differ: the counter-lens value has code 2 in both, at
    // position 2 there and 1 here. Converting between the two has to go through the code.
    CheckRows<Tvsk6EinzelglasbestellungOptions>(
        "EinzelglasbestellungOptions",
        {vsk6EinzelglasbestellungOptionsIndexFromTyp, vsk6EinzelglasbestellungOptionsTypFromIndex,
         vsk6EinzelglasbestellungOptionsNameFromTyp},
        {{ebonichtmoeglich, 0, u"nicht möglich"},
         {ebomitfiktivemGegenglas, 2, u"mit fiktivem Gegenglas"},
         {eboVomGlasUebernehmen, 9, u"Vom Glas übernehmen"}});
    // There is no code 0. The codes 1, 2, 4 and 8 look like flags, but the next is 9, so they must
    // be compared as whole numbers and not combined.
    CheckRows<Tvsk6WirkAddStufe>(
        "WirkAddStufe",
        {vsk6WirkAddStufeIndexFromTyp, vsk6WirkAddStufeTypFromIndex, vsk6WirkAddStufeNameFromTyp,
         vsk6WirkAddStufeTypFromName},
        {{as100, 1, u"Stufe 1.0 dpt"}, {as050, 2, u"Stufe 0.5 dpt"}, {as025, 4, u"Stufe 0.25 dpt"},
         {as0125, 8, u"Stufe 0.125 dpt"}, {as001, 9, u"Stufe 0.01 dpt"}});
    // The texts for curved and straight are single letters, and the lookup needs exactly those.
    CheckRows<TvskXNahteiltyp>(
        "Nahteiltyp",
        {vsk6NahteiltypIndexFromTyp, vsk6NahteiltypTypFromIndex, vsk6NahteiltypNameFromTyp,
         vsk6NahteiltypTypFromName},
        {{ntCurved, 0, u"C"}, {ntStraight, 1, u"S"}, {ntPanto, 2, u"Panto"}, {ntRound, 3, u"Rund"},
         {ntExecutive, 4, u"Executiv"}});
    CheckRows<Tvsk6Endrandung>("Endrandung",
                               {vsk6EndrandungIndexFromTyp, vsk6EndrandungTypFromIndex, vsk6EndrandungNameFromTyp},
                               {{erNein, 0, u"Nein"},
                                {erGetracteForm, 1, u"mit getracter Form"},
                                {erInGegebeneFassung, 2, u"in gegebene Fassung"},
                                {erInBestellterLagerfassung, 3, u"in bestellter Lagerfassung"}});
    CheckRows<Tvsk6AbweichenderDurchmesser>(
        "AbweichenderDurchmesser",
        {vsk6AbweichenderDurchmesserIndexFromTyp, vsk6AbweichenderDurchmesserTypFromIndex,
         vsk6AbweichenderDurchmesserNameFromTyp},
        {{aduNein, 0, u"Nein"}, {aduKleiner, 1, u"kleinerer Durchmesser"}, {aduGroesser, 2, u"größerer Durchmesser"},
         {aduOptimiert, 3, u"optimierter Durchmesser"}});
    CheckRows<Tvsk6AbweichendeDicke>(
        "AbweichendeDicke",
        {vsk6AbweichendeDickeIndexFromTyp, vsk6AbweichendeDickeTypFromIndex, vsk6AbweichendeDickeNameFromTyp},
        {{adiNein, 0, u"Nein"}, {adiAbweichendeDicke, 1, u"abweichende Dicke"},
         {adiDickenreduktion, 2, u"Dickenreduktion"}});
    CheckRows<Tvsk6AbweichendeForm>(
        "AbweichendeForm",
        {vsk6AbweichendeFormIndexFromTyp, vsk6AbweichendeFormTypFromIndex, vsk6AbweichendeFormNameFromTyp},
        {{afNein, 0, u"Nein"}, {afOvalStattRund, 1, u"oval statt rund"}, {afRundStattOval, 2, u"rund statt oval"},
         {afAbgeschnitten, 3, u"abgeschnitten"}});
    CheckRows<Tvsk6OptionBonusfaehig>(
        "OptionBonusfaehig",
        {vsk6OptionBonusfaehigIndexFromTyp, vsk6OptionBonusfaehigTypFromIndex, vsk6OptionBonusfaehigNameFromTyp},
        {{bfNein, 0, u"Nein"}, {bfJa, 1, u"Ja"}, {bfAbhaengigVomGlas, 2, u"abhängig vom Glas"}});
    CheckRows<TVsk6Cleanschicht>(
        "Cleanschicht", {vsk6CleanschichtIndexFromTyp, vsk6CleanschichtTypFromIndex, vsk6CleanschichtNameFromTyp},
        {{clsNein, 0, u"Nein"}, {clsClean, 1, u"Clean"}, {clsSuperclean, 2, u"Superclean"}});
    CheckRows<TVsk6Hartschicht>(
        "Hartschicht", {vsk6HartschichtIndexFromTyp, vsk6HartschichtTypFromIndex, vsk6HartschichtNameFromTyp},
        {{hasNein, 0, u"Nein"}, {hasHart, 1, u"Hart"}, {hasSuperHart, 2, u"Superhart"}});
    // Goes through the wrapper above for its texts and has no lookup from text.
    CheckRows<Tvsk6BeschichtungSphTor>(
        "BeschichtungSphTor", {vsk6BeschichtungSphTorIndexFromTyp, vsk6BeschichtungSphTorTypFromIndex, SfTorName},
        {{bstEgal, 0, u"egal"}, {bstSphaerisch, 1, u"sphärisch"}, {bstTorisch, 2, u"torisch"}});
    // The texts are abbreviated, so the lookup expects "Einst." with its full stop and not the
    // longer word used for the lens enumeration.
    CheckRows<Tvsk6BeschichtungEinMehr>("BeschichtungEinMehr",
                                        {vsk6BeschichtungEinMehrIndexFromTyp, vsk6BeschichtungEinMehrTypFromIndex,
                                         EinMehrName, vsk6BeschichtungEinMehrTypFromName},
                                        {{bemEgal, 0, u"egal"}, {bemEinstaerken, 1, u"Einst."},
                                         {bemMehrstaerken, 2, u"Mehrst."}});
    // Not sorted by code: 52 comes after 56, and 98 after 99. A binary search over the codes would
    // miss such entries, and sorting the values would change their ordinals and with them the bit
    // positions in a set.
    CheckRows<Tvsk6PreisFeldTyp>(
        "PreisFeldTyp",
        {vsk6PreisFeldTypIndexFromTyp, vsk6PreisFeldTypTypFromIndex, vsk6PreisFeldTypNameFromTyp,
         vsk6PreisFeldTypTypFromName},
        {{pftNichtGefuellt, 0, u"nicht gefüllt"},
         {pftListenEk, 10, u"Listen EK"},
         {pftEmpfVk, 20, u"empf. VK"},
         {pftEmpfVkVers, 21, u"empf. VK inkl. Vers"},
         {pftEmpfVkChLevel1, 25, u"empf. VK Level1 (CH)"},
         {pftEmpfVkChLevel2, 26, u"empf. VK Level2 (CH)"},
         {pftBonusEk, 40, u"Bonus EK"},
         {pftKalkVK, 50, u"kalkulierter VK"},
         {pftKalkMatPreis, 51, u"kalkulierter Materialpreis"},
         {pftKalkVkChLevel1, 55, u"kalk. VK Level1 (CH)"},
         {pftKalkVkChLevel2, 56, u"kalk. VK Level2 (CH)"},
         {pftHwl, 52, u"Handwerksleistung"},
         {pftSonstigEk, 90, u"Sonstiges EK"},
         {pftSonstigVk, 91, u"Sonstiges VK"},
         {pftSonstigHwl, 92, u"Sonstiges HWL"},
         {pftImportierterVK, 99, u"Importierter VK"},
         {pftEvskBasispreis, 98, u"EVSK-Basispreis"}});
    // The text slot holds short codes here and not display texts. Most URL entries mirror a plain
    // entry, with 40 added to the number and a U before the text: 2 and TEC become 42 and UTEC.
    // The undefined value has an empty text.
    CheckRows<Tvsk6InformationFieldType>(
        "InformationFieldType",
        {vsk6InformationFieldTypeIndexFromTyp, vsk6InformationFieldTypeTypFromIndex,
         vsk6InformationFieldTypeCodeFromTyp},
        {{iftNichtDefiniert, 0, u""},
         {iftTechnischeProduktbeschreibung, 2, u"TEC"},
         {iftMarketingBeschreibung, 3, u"MTG"},
         {iftBestellinformationen, 5, u"BSI"},
         {iftLieferhinweise, 6, u"LIH"},
         {iftLieferbereichsergaenzungen, 7, u"LBE"},
         {iftMPGHinweise, 9, u"MPG"},
         {iftUrlImage, 40, u"UIMG"},
         {iftUrlTechnischeProduktbeschreibung, 42, u"UTEC"},
         {iftUrlMarketingBeschreibung, 43, u"UMTG"},
         {iftUrlBestellinformationen, 45, u"UBSI"},
         {iftUrlLieferhinweise, 46, u"ULIH"},
         {iftUrlLieferbereichsergaenzungen, 47, u"ULBE"},
         {iftUrlMPGHinweise, 49, u"UMPG"},
         {iftIntern80, 80, u"II80"}, {iftIntern81, 81, u"II81"}, {iftIntern82, 82, u"II82"},
         {iftIntern83, 83, u"II83"}, {iftIntern84, 84, u"II84"}, {iftIntern85, 85, u"II85"},
         {iftIntern86, 86, u"II86"}, {iftIntern87, 87, u"II87"}, {iftIntern88, 88, u"II88"},
         {iftIntern89, 89, u"II89"}, {iftIntern90, 90, u"II90"}, {iftIntern91, 91, u"II91"},
         {iftIntern92, 92, u"II92"}, {iftIntern93, 93, u"II93"}, {iftIntern94, 94, u"II94"},
         {iftIntern95, 95, u"II95"}, {iftIntern96, 96, u"II96"}, {iftIntern97, 97, u"II97"},
         {iftIntern98, 98, u"II98"}, {iftIntern99, 99, u"II99"}});
    // Codes begin at 1, so ordinal 0 has code 1 and a stored 0 is unknown.
    CheckRows<TVsk6CodeSubstAction>("CodeSubstAction",
                                    {vsk6CodeSubstActionIndexFromTyp, vsk6CodeSubstActionTypFromIndex},
                                    {{csaCodeErsetzen, 1, nullptr}, {csaProduktvorschlag, 2, nullptr}});
    CheckRows<Tvsk6Lieferbarkeit>("Lieferbarkeit",
                                  {vsk6LieferbarkeitIndexFromTyp, vsk6LieferbarkeitTypFromIndex,
                                   vsk6LieferbarkeitNameFromTyp, vsk6LieferbarkeitTypFromName},
                                  {{koNichtLieferbar, 0, u"nicht lieferbar"},
                                   {koLieferbar, 1, u"lieferbar"},
                                   {koNurLieferbar, 2, u"nur lieferbar"}});
    CheckRows<TVsk6PreisquelleTyp>(
        "PreisquelleTyp", {vsk6PreisquelleTypIndexFromTyp, vsk6PreisquelleTypTypFromIndex},
        {{pqtGlobaleFormel, 0, nullptr}, {pqtLokalerPreis, 1, nullptr}, {pqtLokaleFormel, 2, nullptr}});
}

TEST(Vsk6Enums, UnknownCodesAndTextsGiveTheDefault) {
    // The same unknown code has two defaults: the free routine falls back to emSilikat, the helper
    // class to emegal. Exchanging one call for the other changes the result for bad codes.
    EXPECT_EQ(vsk6MaterialTypFromIndex(7), emSilikat);
    EXPECT_EQ(Tvsk6MaterialHelper::TypeFromIndex(7), emegal);
    // 0 is a known code and not a missing one, so the default does not apply.
    EXPECT_EQ(vsk6MaterialTypFromIndex(0), emegal);
    EXPECT_EQ(vsk6MaterialTypFromName(QStringLiteral("kunststoff")), emKunststoff);
    EXPECT_EQ(vsk6MaterialTypFromName(QStringLiteral("Glas")), emSilikat);
    // Code 4 is the office lens, although ordinal 4 is Gleitsicht.
    EXPECT_EQ(vsk6EinmehrstaerkenTypFromIndex(4), emOffice);
    EXPECT_EQ(vsk6WirkAddStufeTypFromIndex(0), as100);
    // 3 is not read as the codes 1 and 2 together; it is unknown and gives the default.
    EXPECT_EQ(vsk6WirkAddStufeTypFromIndex(3), as100);
    EXPECT_EQ(vsk6WirkAddStufeTypFromIndex(8), as0125);
    // The default need not be the first value: here it is the second, koLieferbar.
    EXPECT_EQ(vsk6LieferbarkeitTypFromIndex(5), koLieferbar);
    // The whole text has to match; containing "lieferbar" is not enough, and the result is the
    // default.
    EXPECT_EQ(vsk6LieferbarkeitTypFromName(QStringLiteral("bald lieferbar")), koLieferbar);
    EXPECT_EQ(vsk6EntspiegelungTypFromIndex(1), etkeine);
    EXPECT_EQ(vsk6CodeSubstActionTypFromIndex(0), csaCodeErsetzen);
    // Codes listed out of numerical order must be found as well.
    EXPECT_EQ(vsk6PreisFeldTypTypFromIndex(52), pftHwl);
    EXPECT_EQ(vsk6PreisFeldTypTypFromIndex(98), pftEvskBasispreis);
    EXPECT_EQ(vsk6PreisFeldTypTypFromIndex(11), pftNichtGefuellt);
    EXPECT_EQ(vsk6InformationFieldTypeTypFromIndex(1), iftNichtDefiniert);
    EXPECT_EQ(vsk6NahteiltypTypFromName(QStringLiteral("x")), ntCurved);
    // Only A-Z fold: an umlaut must match exactly.
    EXPECT_EQ(vsk6EinmehrstaerkenTypFromName(QStringLiteral("EINSTäRKEN ERWEITERT")), emEinstaerkenExtended);
    // The capital Ä does not match ä, so the lookup fails and returns plain emEinstaerken instead
    // of the extended value.
    EXPECT_EQ(vsk6EinmehrstaerkenTypFromName(QStringLiteral("EINSTÄRKEN ERWEITERT")), emEinstaerken);
    EXPECT_EQ(vsk6AsphaerischTypFromName(QStringLiteral("asphärisch")), aspAsphaerisch);
    EXPECT_EQ(vsk6AsphaerischTypFromName(QStringLiteral("ASPHÄRISCH")), aspSphaerisch);
    // The trailing blank is not trimmed, so the text is unknown and the default comes back.
    EXPECT_EQ(vsk6AsphaerischTypFromName(QStringLiteral("Asphärisch ")), aspSphaerisch);
}

TEST(Vsk6Enums, NameIsValid) {
    // Only this query separates a real match from the default: looking up "Glas" gives emSilikat,
    // just as "Silikat" does.
    EXPECT_TRUE(vsk6MaterialNameIsValid(QStringLiteral("TRIVEX")));
    EXPECT_FALSE(vsk6MaterialNameIsValid(QStringLiteral("Glas")));
    EXPECT_TRUE(vsk6MarkeEcoNameIsValid(QStringLiteral("eco")));
    EXPECT_FALSE(vsk6MarkeEcoNameIsValid(QString()));
    EXPECT_TRUE(vsk6AsphaerischNameIsValid(QStringLiteral("freiform")));
    EXPECT_TRUE(vsk6EinzelglasbestellungNameIsValid(QStringLiteral("Möglich")));
    EXPECT_FALSE(vsk6EinzelglasbestellungNameIsValid(QStringLiteral("ja")));
}

TEST(Vsk6Enums, ValuesOutsideTheEnumeration) {
    // For this enumeration Outside gives 13 + 3 = 16. That is a valid code, yet the routine
    // throws, because its argument is a position and not a code.
    EXPECT_THROW_MSG(vsk6FarbeIndexFromTyp(Outside<Tvsk6Farbe>()), EjxException,
                     CaseError(u"vsk6FarbeIndexFromTyp", u"aTyp"));
    EXPECT_THROW_MSG(vsk6FarbeNameFromTyp(Outside<Tvsk6Farbe>()), EjxException,
                     CaseError(u"vsk6FarbeNameFromTyp", u"aTyp"));
    // The switch that hides "egal" does not suppress the error for an invalid value.
    EXPECT_THROW_MSG(vsk6BeschichtungSphTorNameFromTyp(Outside<Tvsk6BeschichtungSphTor>(), true), EjxException,
                     CaseError(u"vsk6BeschichtungSphTorNameFromTyp", u"aTyp"));
    EXPECT_THROW(vsk6BeschichtungEinMehrNameFromTyp(Outside<Tvsk6BeschichtungEinMehr>(), false), EjxException);
    // The helper reports its class-qualified name and calls the parameter aValue, so its message
    // differs from those of the free routines.
    EXPECT_THROW_MSG(Tvsk6MaterialHelper::NameStringFromType(Outside<Tvsk6Material>()), EjxException,
                     CaseError(u"Tvsk6MaterialHelper.NameStringFromType", u"aValue"));
    EXPECT_THROW(Tvsk6MaterialHelper::IndexFromType(Outside<Tvsk6Material>()), EjxException);
    EXPECT_THROW(Tvsk6MaterialHelper::KuerzelStringFromType(Outside<Tvsk6Material>()), EjxException);

    // The other display texts give their marked default text, or an empty one.
    EXPECT_EQ(vsk6OfficeGlasAddDegNameFromTyp(Outside<Tvsk6OfficeGlasAddDeg>()), QStringLiteral("Keine Angabe"));
    EXPECT_EQ(vsk6BlickrichtungNameFromTyp(Outside<Tvsk6Blickrichtung>()), QStringLiteral("Nullblickrichtung"));
    EXPECT_EQ(vsk6StrasseneinschraenkungNameFromTyp(Outside<Tvsk6Strasseneinschraenkung>()),
              QStringLiteral("keine Angabe"));
    EXPECT_EQ(vsk6WirkAddStufeNameFromTyp(Outside<Tvsk6WirkAddStufe>()), QStringLiteral("Stufe 1.0 dpt"));
    EXPECT_EQ(vsk6OptionBonusfaehigNameFromTyp(Outside<Tvsk6OptionBonusfaehig>()), QStringLiteral("Nein"));
    // The fallback text is "nicht lieferbar", whereas an unknown code or text falls back to
    // koLieferbar. The two defaults are separate and should not be merged.
    EXPECT_EQ(vsk6LieferbarkeitNameFromTyp(Outside<Tvsk6Lieferbarkeit>()), QStringLiteral("nicht lieferbar"));
    EXPECT_EQ(vsk6PreisFeldTypNameFromTyp(Outside<Tvsk6PreisFeldTyp>()), QStringLiteral("nicht gefüllt"));
    // No default text is marked for these two, so the result is empty and no error is raised.
    EXPECT_EQ(vsk6EntspiegelungNameFromTyp(Outside<Tvsk6Entspiegelung>()), QString());
    EXPECT_EQ(vsk6AbweichendeDickeNameFromTyp(Outside<Tvsk6AbweichendeDicke>()), QString());
}

TEST(Vsk6Enums, EgalSwitchOfTheCoatingTexts) {
    // The switch blanks the text of egal alone; other values keep theirs.
    EXPECT_EQ(vsk6BeschichtungSphTorNameFromTyp(bstEgal, true), QString());
    EXPECT_EQ(vsk6BeschichtungSphTorNameFromTyp(bstEgal, false), QStringLiteral("egal"));
    EXPECT_EQ(vsk6BeschichtungSphTorNameFromTyp(bstTorisch, true), QStringLiteral("torisch"));
    EXPECT_EQ(vsk6BeschichtungEinMehrNameFromTyp(bemEgal, true), QString());
    EXPECT_EQ(vsk6BeschichtungEinMehrNameFromTyp(bemMehrstaerken, true), QStringLiteral("Mehrst."));
    EXPECT_EQ(vsk6BeschichtungEinMehrTypFromName(QStringLiteral("EGAL")), bemEgal);
    // Because egal may be shown as an empty text, reading an empty text must lead back to it.
    EXPECT_EQ(vsk6BeschichtungEinMehrTypFromName(QString()), bemEgal);
}

TEST(Vsk6Enums, SetsToStrings) {
    TStringList list;
    // This old entry has to be gone afterwards, which proves that the routine replaces the content
    // of the list.
    list.Add(QStringLiteral("alt"));
    // The members are given out of order on purpose: the list follows the ordinals, so Einstärken
    // comes first and Office-Glas last.
    vsk6EinmehrstaerkenSetToStrings(list, {emOffice, emEinstaerken, emGleitsicht});
    EXPECT_EQ(list.ToStringList(),
              QStringList({QStringLiteral("Einstärken"), QStringLiteral("Gleitsicht"), QStringLiteral("Office-Glas")}));
    vsk6PreisFeldTypSetToStrings(list, {pftEvskBasispreis, pftListenEk});
    EXPECT_EQ(list.ToStringList(), QStringList({QStringLiteral("Listen EK"), QStringLiteral("EVSK-Basispreis")}));
    // An empty set still clears the list, which holds two entries at this point.
    vsk6BeschichtungEinMehrSetToStrings(list, {});
    EXPECT_TRUE(list.IsEmpty());
    vsk6MaterialSetToStrings(list, {emTrivex, emSilikat});
    EXPECT_EQ(list.ToStringList(), QStringList({QStringLiteral("Silikat"), QStringLiteral("Trivex")}));
}

TEST(Vsk6Enums, MaterialExtras) {
    // Members are joined in ordinal order, with the separator only between them, so a single
    // member or an empty set yields none.
    EXPECT_EQ(vsk6MaterialSetToString({emTrivex, emSilikat, emKunststoff}, QStringLiteral(", ")),
              QStringLiteral("Silikat, Kunststoff, Trivex"));
    EXPECT_EQ(vsk6MaterialSetToString({}, QStringLiteral(", ")), QString());
    // The last argument chooses between short and full texts.
    EXPECT_EQ(vsk6MaterialSetToStringKuerzel({emPolycarbonat, emKunststoff}, QStringLiteral("/"), true),
              QStringLiteral("K/P"));
    EXPECT_EQ(vsk6MaterialSetToStringKuerzel({emPolycarbonat}, QStringLiteral("/"), false),
              QStringLiteral("Polycarbonat"));
    // The German short text of egal is empty: the first language holding one, in asterisks.
    EXPECT_EQ(vsk6MaterialNameKuerzelFromTyp(emegal), QStringLiteral("*W*"));
    EXPECT_EQ(vsk6MaterialSetToArray({emegal, emTrivex}), QStringList({QStringLiteral("egal"), QStringLiteral("Trivex")}));

    // Case is ignored, and the unknown "Glas" is skipped. Taking the default of the single lookup
    // instead would wrongly add Silikat to the set.
    TStringList list(QStringList{QStringLiteral("KUNSTSTOFF"), QStringLiteral("Glas"), QStringLiteral("trivex")});
    EXPECT_EQ(vsk6MaterialSetFromStrings(list), Tvsk6MaterialSet({emKunststoff, emTrivex}));
    EXPECT_EQ(vsk6MaterialSetFromString({QStringLiteral("egal"), QStringLiteral("silikat")}),
              Tvsk6MaterialSet({emegal, emSilikat}));

    // An empty set has no first member, so the usual material default is returned.
    EXPECT_EQ(vsk6MaterialFirstFromSet({}), emSilikat);
    // First means lowest ordinal and not first written: Kunststoff is 2, Trivex is 4. Egal counts
    // as a member like the others and comes before them.
    EXPECT_EQ(vsk6MaterialFirstFromSet({emTrivex, emKunststoff}), emKunststoff);
    EXPECT_EQ(vsk6MaterialFirstFromSet({emegal, emTrivex}), emegal);

    // With no flag set the result holds egal and is not empty, so code that reads the set finds a
    // material in either case.
    EXPECT_EQ(vsk6MaterialSetFromFlags(false, false, false, false), Tvsk6MaterialSet({emegal}));
    EXPECT_EQ(vsk6MaterialSetFromFlags(false, false, false, true), Tvsk6MaterialSet({emTrivex}));
    EXPECT_EQ(vsk6MaterialSetFromFlags(true, true, true, false),
              Tvsk6MaterialSet({emSilikat, emKunststoff, emPolycarbonat}));
}

TEST(Vsk6Enums, MaterialHelper) {
    Tvsk6MaterialHelper h;
    EXPECT_EQ(h.Value, emegal);
    h.FromIndex(3);
    EXPECT_EQ(h.Value, emPolycarbonat);
    EXPECT_EQ(h.AsIndex(), 3);
    EXPECT_EQ(h.AsIndexStr(), QStringLiteral("3"));
    EXPECT_EQ(h.AsName(), QStringLiteral("Polycarbonat"));
    EXPECT_EQ(h.AsKuerzel(), QStringLiteral("P"));
    // An unknown code overwrites the Polycarbonat set before; the old value is not kept.
    h.FromIndex(42);
    EXPECT_EQ(h.Value, emegal);
    // A blank after the number is tolerated, while text that is no number gives the default
    // without an exception.
    EXPECT_EQ(Tvsk6MaterialHelper::TypeFromIndexStr(QStringLiteral("4 ")), emTrivex);
    EXPECT_EQ(Tvsk6MaterialHelper::TypeFromIndexStr(QStringLiteral("x")), emegal);
    EXPECT_EQ(Tvsk6MaterialHelper::TypeFromIndexStr(QString()), emegal);
}

TEST(Vsk6Enums, CoatingFocalKindFromLensFocalKind) {
    // All six lens values are listed. Both single-vision kinds map to the single-vision coating
    // value, the rest to the multifocal one.
    const std::pair<Tvsk6Einmehrstaerken, Tvsk6BeschichtungEinMehr> cases[] = {
        {emEinstaerken, bemEinstaerken}, {emEinstaerkenExtended, bemEinstaerken}, {emBifo, bemMehrstaerken},
        {emTrifo, bemMehrstaerken},      {emGleitsicht, bemMehrstaerken},         {emOffice, bemMehrstaerken}};
    for (const auto &[focal, coating] : cases) EXPECT_EQ(vsk6BeschichtungEinMehrFromEinmehrstaerken(focal), coating);
}

TEST(VskSet, OperationsAndBits) {
    Tvsk6PreisFeldTypSet s{pftListenEk, pftEvskBasispreis};
    EXPECT_TRUE(s.Contains(pftEvskBasispreis));
    EXPECT_FALSE(s.Contains(pftHwl));
    EXPECT_EQ(s.Count(), 2);
    // Bits stand for ordinals and not codes: the two members have codes 10 and 98 but sit at
    // positions 1 and 16.
    EXPECT_EQ(s.Bits(), (1u << 1) | (1u << 16));
    EXPECT_EQ(Tvsk6PreisFeldTypSet::FromBits(s.Bits()), s);
    // The enumeration has 17 values, so bits 17 to 31 have to be dropped. If they stayed, the set
    // would differ from All() although it has the same members.
    EXPECT_EQ(Tvsk6PreisFeldTypSet::FromBits(0xFFFFFFFF), Tvsk6PreisFeldTypSet::All());
    s.Exclude(pftListenEk);
    // The number 40 is taken as a position, and with 17 values it lies past the end; the set must
    // stay unchanged.
    s.Include(static_cast<Tvsk6PreisFeldTyp>(40)); // outside: ignored
    EXPECT_EQ(s, Tvsk6PreisFeldTypSet({pftEvskBasispreis}));
    const Tvsk6MaterialSet a{emegal, emSilikat}, b{emSilikat, emTrivex};
    // The operators are union, difference and intersection; emSilikat is the shared member that
    // tells them apart.
    EXPECT_EQ(a + b, Tvsk6MaterialSet({emegal, emSilikat, emTrivex}));
    EXPECT_EQ(a - b, Tvsk6MaterialSet({emegal}));
    EXPECT_EQ(a * b, Tvsk6MaterialSet({emSilikat}));
    EXPECT_TRUE((a * Tvsk6MaterialSet{emTrivex}).IsEmpty());
    // A set too large for one machine word: 64 is the first position beyond 64 bits and 255 the
    // last allowed one.
    TVskSet<int, 256> big{0, 64, 255};
    EXPECT_EQ(big.Members(), QList<int>({0, 64, 255}));
    // 256 is the capacity and so one past the end. It and negative values count as absent, and
    // asking for them must not read outside the storage.
    EXPECT_FALSE(big.Contains(256));
    EXPECT_FALSE(big.Contains(-1));
}

} // namespace
