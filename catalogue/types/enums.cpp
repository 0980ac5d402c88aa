/*
 * Maps the catalogue's enumerations to and from index numbers and texts. Data runs through three
 * layers: a constexpr row array per enumeration, a table object built from those rows with a
 * default value and a matching mode, and free routines that ask the table. Macros stamp out the
 * three layers, so a new enumeration needs an entry in each of them, in that order. The material
 * enumeration goes further, with short texts, conversions between sets and strings, and a helper
 * class that checks its argument before it calls the plain routines. Language texts are fetched
 * when a text is asked for, not when the rows are set up.
 */
#include "catalogue/types/enums.h"

#include "foundation/convert.h"
#include "foundation/stringlist.h"

// Builds the text from up to three parts. A language item wins over a fixed text, and the suffix
// is appended to whichever was found. The row of facotINDIVIDUAL_FILTER, for example, yields the
// language text of vsk6Lng000_Filter followed by " individual". With none of the parts present the
// result is an empty string.
QString TVsk6EnumText::Value() const {
    // Starts out empty, so an entry that has neither a language item nor a fixed text still gives
    // a defined result.
    QString text;
    // Zero is a valid language item, so the test is for a negative number and not for zero. The
    // language object is asked anew on each call and nothing is cached here, which lets the
    // constexpr rows hold just the item number.
    if (Item >= 0)
        text = jxLanguageObjectVsk6().LanguageItemValueFromType(static_cast<TjxLanguageItems_Vsk6>(Item));
    else if (Fixed)
        text = QString::fromUtf16(Fixed);
    // Stands outside the if/else chain on purpose: the suffix belongs to language texts and fixed
    // texts alike. It brings its own leading blank, as in u" Muster", because nothing is inserted
    // between the parts.
    if (Suffix) text += QString::fromUtf16(Suffix);
    return text;
}

namespace {

// Fills the fallback-text argument for tables that have no fallback text but must still pass the
// argument behind it, the handling of outside values. The tables of Tvsk6Farbe,
// Tvsk6BeschichtungSphTor and Tvsk6BeschichtungEinMehr use it this way.
constexpr TVsk6EnumText kNoText{};
// Short names for the matching mode handed to each table. Last is the usual choice here; First is
// used for TvskXNahteiltyp and for the separate table inside Tvsk6MaterialHelper::TypeFromIndex.
constexpr auto First = TVsk6EnumMatch::First;
constexpr auto Last = TVsk6EnumMatch::Last;

// Declares the rows of an enumeration and checks their order.
#define VSK6_ENUM_ROWS(Type, name, ...)                                                                  \
    constexpr TVsk6EnumValue<Type> name[] = {__VA_ARGS__};                                             \
    static_assert(Vsk6EnumInOrdinalOrder(name), #name " must list every value in ordinal order");

// Each row holds the enumeration value, its index number and its text. The rows must follow the
// order of the enumeration, which the static_assert enforces at compile time, while the index
// numbers are free. In kEinmehrstaerken, emEinstaerkenExtended stands second yet has index 5, so
// sorting the rows by index would break the build. An empty {} in the last column means that the
// row carries no text.
VSK6_ENUM_ROWS(Tvsk6PricefieldDecimals, kPricefieldDecimals, {pfdTwoDecimals, 0, {}}, {pfdNoDeceimals, 1, {}})

VSK6_ENUM_ROWS(Tvsk6FormelRundenTyp, kFormelRundenTyp, {fru000, 0, {}}, {fru005, 1, {}}, {fru010, 2, {}},
               {fru050, 3, {}}, {fru100, 4, {}}, {fru200, 5, {}}, {fru500, 6, {}}, {fru1000, 7, {}})

VSK6_ENUM_ROWS(Tvsk6Formeltyp, kFormeltyp, {ftnone, 0, {}}, {ftPlusWert, 1, {}}, {ftPlusWertProzent, 2, {}},
               {ftMinusWert, 3, {}}, {ftMinusWertProzent, 4, {}}, {ftMalWert, 5, {}}, {ftPlusVariabele, 6, {}},
               {ftPlusVariabeleProzent, 7, {}}, {ftMinusVariabele, 8, {}}, {ftMinusVariabeleProzent, 9, {}},
               {ftMalVariabele, 10, {}})

VSK6_ENUM_ROWS(Tvsk6Einmehrstaerken, kEinmehrstaerken,
               {emEinstaerken, 0, Vsk6Lng(vsk6Lng000_Einstaerken)},
               {emEinstaerkenExtended, 5, Vsk6Lng(vsk6Lng000_EinstaerkenExtended)},
               {emBifo, 1, Vsk6Lng(vsk6Lng000_Bifo)}, {emTrifo, 2, Vsk6Lng(vsk6Lng000_Trifo)},
               {emGleitsicht, 3, Vsk6Lng(vsk6Lng000_Gleitsicht)}, {emOffice, 4, Vsk6Lng(vsk6Lng000_Office)})

VSK6_ENUM_ROWS(Tvsk6OfficeGlasAddDeg, kOfficeGlasAddDeg, {gadKeineAngabeNotwendig, 0, Vsk6Fixed(u"Keine Angabe")},
               {gadAdditionAngeben, 1, Vsk6Fixed(u"Addition")},
               {gadDegressionAngeben, 2, Vsk6Fixed(u"Degression")})

VSK6_ENUM_ROWS(Tvsk6Material, kMaterial, {emegal, 0, Vsk6Lng(vsk6Lng000_Egal)},
               {emSilikat, 1, Vsk6Lng(vsk6Lng000_Silikat)}, {emKunststoff, 2, Vsk6Lng(vsk6Lng000_Kunststoff)},
               {emPolycarbonat, 3, Vsk6Lng(vsk6Lng000_Polycarbonat)}, {emTrivex, 4, Vsk6Lng(vsk6Lng000_Trivex)})
// The short texts; the one of emegal is empty in German, so the table's fallback applies.
constexpr TVsk6EnumText kMaterialKuerzel[] = {
    Vsk6Lng(vsk6Lng000_EgalKuerzel), Vsk6Lng(vsk6Lng000_SilikatKuerzel), Vsk6Lng(vsk6Lng000_KunststoffKuerzel),
    Vsk6Lng(vsk6Lng000_PolycarbonatKuerzel), Vsk6Lng(vsk6Lng000_TrivexKuerzel)};

// Index numbers may have gaps and need not start at zero, so they can't stand in for the position
// of a row. Here mgVomGlasUebernehmen is the fourth row but has index 9, kWirkAddStufe runs 1, 2,
// 4, 8, 9 and kCodeSubstAction starts at 1. In kPreisFeldTyp the numbers even go back, from 56 to
// 52 for pftHwl. Convert with the routines below; a cast between index and enumeration would give
// wrong values.
VSK6_ENUM_ROWS(Tvsk6MarkeEco, kMarkeEco, {mgStandard, 0, Vsk6Lng(vsk6Lng000_Standard)},
               {mgMarke, 1, Vsk6Lng(vsk6Lng000_Marke)}, {mgEco, 2, Vsk6Lng(vsk6Lng000_ECO)},
               {mgVomGlasUebernehmen, 9, Vsk6Lng(vsk6Lng000_VomGlasUebernehmen)})

VSK6_ENUM_ROWS(TVsk6Asphaerisch, kAsphaerisch, {aspSphaerisch, 0, Vsk6Lng(vsk6Lng000_aspSphaerisch)},
               {aspAsphaerisch, 1, Vsk6Lng(vsk6Lng000_aspAsphaerisch)},
               {aspDoppelAsphaerisch, 2, Vsk6Lng(vsk6Lng000_aspDoppelAsphaerisch)},
               {aspFreiform, 3, Vsk6Lng(vsk6Lng000_aspFreiform)})

VSK6_ENUM_ROWS(Tvsk6Entspiegelung, kEntspiegelung, {etkeine, 0, Vsk6Lng(vsk6Lng000_keineET)},
               {eteinfachEt, 2, Vsk6Lng(vsk6Lng000_einfachET)}, {etMehrfachEt, 5, Vsk6Lng(vsk6Lng000_MehrfachET)},
               {etSuperET, 8, Vsk6Lng(vsk6Lng000_SuperET)}, {etRueckseitigeET, 9, Vsk6Lng(vsk6Lng000_RueckseitigeET)})

VSK6_ENUM_ROWS(Tvsk6Farbe, kFarbe, {faKeine, 0, Vsk6Lng(vsk6Lng000_KeineFarbe)},
               {faFilter, 1, Vsk6Lng(vsk6Lng000_Filter)}, {faFarbe, 2, Vsk6Lng(vsk6Lng000_Farbig)},
               {faEinfachVerlauf, 4, Vsk6Lng(vsk6Lng000_einfachVerlauf)},
               {faZweifachVerlauf, 5, Vsk6Lng(vsk6Lng000_zweifachVerlauf)},
               {faDreifachVerlauf, 6, Vsk6Lng(vsk6Lng000_dreifachVerlauf)},
               {facotINDIVIDUAL_FILTER, 11, Vsk6Lng(vsk6Lng000_Filter, u" individual")},
               {facotINDIVIDUAL_COLOR, 12, Vsk6Lng(vsk6Lng000_Farbig, u" individual")},
               {facotINDIVIDUAL_GRADIENT_SINGLE, 14, Vsk6Lng(vsk6Lng000_einfachVerlauf, u" individual")},
               {facotINDIVIDUAL_GRADIENT_DOUBLE, 15, Vsk6Lng(vsk6Lng000_zweifachVerlauf, u" individual")},
               {facotINDIVIDUAL_GRADIENT_TRIPLE, 16, Vsk6Lng(vsk6Lng000_dreifachVerlauf, u" individual")},
               {facotSAMPLE_COLOR, 22, Vsk6Lng(vsk6Lng000_Farbig, u" Muster")},
               {facotSAMPLE_GRADIENT, 23, Vsk6Fixed(u"Verlauf Muster")})

VSK6_ENUM_ROWS(Tvsk6AbweichendeDM, kAbweichendeDM, {admNein, 0, Vsk6Lng(vsk6Lng000_klDMNichtInkl)},
               {admInklusive, 1, Vsk6Lng(vsk6Lng000_klDMInkl)},
               {admImPlusbereich, 2, Vsk6Lng(vsk6Lng000_klDMimPlusbereich)})

VSK6_ENUM_ROWS(Tvsk6GeoDurchmesser, kGeoDurchmesser,
               {gdAngegebenerDurchmesser, 0, Vsk6Lng(vsk6Lng000_GeometriefuerAngegebenenDM)},
               {gdAlleZentrischenDurchmesserRund, 1, Vsk6Lng(vsk6Lng000_GeometriefuerAlleZentrischenDMRund)},
               {gdAlleDezentriertenDurchmesserRund, 2, Vsk6Lng(vsk6Lng000_GeometriefuerAlleDeZentriertenDMRund)},
               {gdAlleZentrischenDurchmesserElliptisch, 3,
                Vsk6Lng(vsk6Lng000_GeometriefuerAlleZentrischenDMElliptisch)},
               {gdAlleDezentriertenDurchmesserElliptisch, 4,
                Vsk6Lng(vsk6Lng000_GeometriefuerAlleDeZentriertenDMElliptisch)})

VSK6_ENUM_ROWS(Tvsk6Blickrichtung, kBlickrichtung, {brNullBlickRichtung, 0, Vsk6Lng(vsk6Lng000_Nullblickrichtung)},
               {brHauptblickrichtung, 1, Vsk6Lng(vsk6Lng000_Hauptblickrichtung)})

VSK6_ENUM_ROWS(Tvsk6Strasseneinschraenkung, kStrasseneinschraenkung,
               {stvokeineAngabe, 0, Vsk6Lng(vsk6Lng000_StvokeineAngabe)},
               {stvokeineEinschraenkung, 1, Vsk6Lng(vsk6Lng000_StvokeineEinschraenkung)},
               {stvoNichtVerkehrstauglich, 2, Vsk6Lng(vsk6Lng000_StvonichtVerkehrstauglich)},
               {stvoNichtnachtfahrtauglich, 3, Vsk6Lng(vsk6Lng000_StvonichtNachtfahrtauglich)},
               {stvonichtKFZTauglich, 4, Vsk6Lng(vsk6Lng000_StvonichtKFZtauglich)},
               {stvoAbhaengigvonMittendickeundVeredelung, 5,
                Vsk6Lng(vsk6Lng000_StvoAbhaengigvonMittendickeundVeredelung)})

VSK6_ENUM_ROWS(Tvsk6Einzelglasbestellung, kEinzelglasbestellung,
               {ebnichtmoeglich, 0, Vsk6Lng(vsk6Lng000_ebnichtmoeglich)},
               {ebmoeglich, 1, Vsk6Lng(vsk6Lng000_ebmoeglich)},
               {ebmitfiktivemGegenglas, 2, Vsk6Lng(vsk6Lng000_ebmitfiktivemGegenglas)})

VSK6_ENUM_ROWS(Tvsk6EinzelglasbestellungOptions, kEinzelglasbestellungOptions,
               {ebonichtmoeglich, 0, Vsk6Lng(vsk6Lng000_ebnichtmoeglich)},
               {ebomitfiktivemGegenglas, 2, Vsk6Lng(vsk6Lng000_ebmitfiktivemGegenglas)},
               {eboVomGlasUebernehmen, 9, Vsk6Lng(vsk6Lng000_ebVomGlasUebernehmen)})

VSK6_ENUM_ROWS(Tvsk6WirkAddStufe, kWirkAddStufe, {as100, 1, Vsk6Lng(vsk6Lng000_as100)},
               {as050, 2, Vsk6Lng(vsk6Lng000_as050)}, {as025, 4, Vsk6Lng(vsk6Lng000_as025)},
               {as0125, 8, Vsk6Lng(vsk6Lng000_as0125)}, {as001, 9, Vsk6Lng(vsk6Lng000_as001)})

VSK6_ENUM_ROWS(TvskXNahteiltyp, kNahteiltyp, {ntCurved, 0, Vsk6Lng(vsk6Lng000_ntC)},
               {ntStraight, 1, Vsk6Lng(vsk6Lng000_ntS)}, {ntPanto, 2, Vsk6Lng(vsk6Lng000_ntPanto)},
               {ntRound, 3, Vsk6Lng(vsk6Lng000_ntRund)}, {ntExecutive, 4, Vsk6Lng(vsk6Lng000_ntExecutiv)})

VSK6_ENUM_ROWS(Tvsk6Endrandung, kEndrandung, {erNein, 0, Vsk6Lng(vsk6Lng000_erNein)},
               {erGetracteForm, 1, Vsk6Lng(vsk6Lng000_erGetracteForm)},
               {erInGegebeneFassung, 2, Vsk6Lng(vsk6Lng000_erInGegebeneFassung)},
               {erInBestellterLagerfassung, 3, Vsk6Lng(vsk6Lng000_erInBestellterLagerfassung)})

VSK6_ENUM_ROWS(Tvsk6AbweichenderDurchmesser, kAbweichenderDurchmesser, {aduNein, 0, Vsk6Lng(vsk6Lng000_aduNein)},
               {aduKleiner, 1, Vsk6Lng(vsk6Lng000_aduKleiner)}, {aduGroesser, 2, Vsk6Lng(vsk6Lng000_aduGroesser)},
               {aduOptimiert, 3, Vsk6Lng(vsk6Lng000_aduOptimiert)})

VSK6_ENUM_ROWS(Tvsk6AbweichendeDicke, kAbweichendeDicke, {adiNein, 0, Vsk6Lng(vsk6Lng000_adiNein)},
               {adiAbweichendeDicke, 1, Vsk6Lng(vsk6Lng000_adiAbweichendeDicke)},
               {adiDickenreduktion, 2, Vsk6Lng(vsk6Lng000_adiDickenreduktion)})

VSK6_ENUM_ROWS(Tvsk6AbweichendeForm, kAbweichendeForm, {afNein, 0, Vsk6Lng(vsk6Lng000_afNein)},
               {afOvalStattRund, 1, Vsk6Lng(vsk6Lng000_afOvalStattRund)},
               {afRundStattOval, 2, Vsk6Lng(vsk6Lng000_afRundStattOval)},
               {afAbgeschnitten, 3, Vsk6Lng(vsk6Lng000_afAbgeschnitten)})

VSK6_ENUM_ROWS(Tvsk6OptionBonusfaehig, kOptionBonusfaehig, {bfNein, 0, Vsk6Lng(vsk6Lng000_bfNein)},
               {bfJa, 1, Vsk6Lng(vsk6Lng000_bfJA)}, {bfAbhaengigVomGlas, 2, Vsk6Lng(vsk6Lng000_bfAbhaengigVomGlas)})

VSK6_ENUM_ROWS(TVsk6Cleanschicht, kCleanschicht, {clsNein, 0, Vsk6Lng(vsk6Lng000_clsNein)},
               {clsClean, 1, Vsk6Lng(vsk6Lng000_clsClean)}, {clsSuperclean, 2, Vsk6Lng(vsk6Lng000_clsSuperclean)})

VSK6_ENUM_ROWS(TVsk6Hartschicht, kHartschicht, {hasNein, 0, Vsk6Lng(vsk6Lng000_hasNein)},
               {hasHart, 1, Vsk6Lng(vsk6Lng000_hasHart)}, {hasSuperHart, 2, Vsk6Lng(vsk6Lng000_hasSuperhart)})

VSK6_ENUM_ROWS(Tvsk6BeschichtungSphTor, kBeschichtungSphTor, {bstEgal, 0, Vsk6Lng(vsk6Lng000_bstEgal)},
               {bstSphaerisch, 1, Vsk6Lng(vsk6Lng000_bstSphaerisch)},
               {bstTorisch, 2, Vsk6Lng(vsk6Lng000_bstTorisch)})

VSK6_ENUM_ROWS(Tvsk6BeschichtungEinMehr, kBeschichtungEinMehr, {bemEgal, 0, Vsk6Lng(vsk6Lng000_bemEgal)},
               {bemEinstaerken, 1, Vsk6Lng(vsk6Lng000_bemEinstaerken)},
               {bemMehrstaerken, 2, Vsk6Lng(vsk6Lng000_bemMehrstaerken)})

VSK6_ENUM_ROWS(Tvsk6PreisFeldTyp, kPreisFeldTyp, {pftNichtGefuellt, 0, Vsk6Lng(vsk6Lng000_pftNichtGefuellt)},
               {pftListenEk, 10, Vsk6Lng(vsk6Lng000_pftListenEk)}, {pftEmpfVk, 20, Vsk6Lng(vsk6Lng000_pftEmpfVk)},
               {pftEmpfVkVers, 21, Vsk6Lng(vsk6Lng000_pftEmpfVkVers)},
               {pftEmpfVkChLevel1, 25, Vsk6Lng(vsk6Lng000_pftEmpfVkChLevel1)},
               {pftEmpfVkChLevel2, 26, Vsk6Lng(vsk6Lng000_pftEmpfVkChLevel2)},
               {pftBonusEk, 40, Vsk6Lng(vsk6Lng000_pftBonusEk)}, {pftKalkVK, 50, Vsk6Lng(vsk6Lng000_pftKalkVK)},
               {pftKalkMatPreis, 51, Vsk6Lng(vsk6Lng000_pftKalkMatPreis)},
               {pftKalkVkChLevel1, 55, Vsk6Lng(vsk6Lng000_pftkalkVkChLevel1)},
               {pftKalkVkChLevel2, 56, Vsk6Lng(vsk6Lng000_pftkalkVkChLevel2)},
               {pftHwl, 52, Vsk6Lng(vsk6Lng000_pftHwl)}, {pftSonstigEk, 90, Vsk6Lng(vsk6Lng000_pftSonstigEk)},
               {pftSonstigVk, 91, Vsk6Lng(vsk6Lng000_pftSonstigVk)},
               {pftSonstigHwl, 92, Vsk6Lng(vsk6Lng000_pftSonstigHwl)},
               {pftImportierterVK, 99, Vsk6Lng(vsk6Lng000_pftImportierterVK)},
               {pftEvskBasispreis, 98, Vsk6Lng(vsk6Lng000_pftEVSKBasispreis)})

// The text column holds the letter code.
VSK6_ENUM_ROWS(Tvsk6InformationFieldType, kInformationFieldType, {iftNichtDefiniert, 0, {}},
               {iftTechnischeProduktbeschreibung, 2, Vsk6Fixed(u"TEC")},
               {iftMarketingBeschreibung, 3, Vsk6Fixed(u"MTG")}, {iftBestellinformationen, 5, Vsk6Fixed(u"BSI")},
               {iftLieferhinweise, 6, Vsk6Fixed(u"LIH")}, {iftLieferbereichsergaenzungen, 7, Vsk6Fixed(u"LBE")},
               {iftMPGHinweise, 9, Vsk6Fixed(u"MPG")}, {iftUrlImage, 40, Vsk6Fixed(u"UIMG")},
               {iftUrlTechnischeProduktbeschreibung, 42, Vsk6Fixed(u"UTEC")},
               {iftUrlMarketingBeschreibung, 43, Vsk6Fixed(u"UMTG")},
               {iftUrlBestellinformationen, 45, Vsk6Fixed(u"UBSI")},
               {iftUrlLieferhinweise, 46, Vsk6Fixed(u"ULIH")},
               {iftUrlLieferbereichsergaenzungen, 47, Vsk6Fixed(u"ULBE")},
               {iftUrlMPGHinweise, 49, Vsk6Fixed(u"UMPG")}, {iftIntern80, 80, Vsk6Fixed(u"II80")},
               {iftIntern81, 81, Vsk6Fixed(u"II81")}, {iftIntern82, 82, Vsk6Fixed(u"II82")},
               {iftIntern83, 83, Vsk6Fixed(u"II83")}, {iftIntern84, 84, Vsk6Fixed(u"II84")},
               {iftIntern85, 85, Vsk6Fixed(u"II85")}, {iftIntern86, 86, Vsk6Fixed(u"II86")},
               {iftIntern87, 87, Vsk6Fixed(u"II87")}, {iftIntern88, 88, Vsk6Fixed(u"II88")},
               {iftIntern89, 89, Vsk6Fixed(u"II89")}, {iftIntern90, 90, Vsk6Fixed(u"II90")},
               {iftIntern91, 91, Vsk6Fixed(u"II91")}, {iftIntern92, 92, Vsk6Fixed(u"II92")},
               {iftIntern93, 93, Vsk6Fixed(u"II93")}, {iftIntern94, 94, Vsk6Fixed(u"II94")},
               {iftIntern95, 95, Vsk6Fixed(u"II95")}, {iftIntern96, 96, Vsk6Fixed(u"II96")},
               {iftIntern97, 97, Vsk6Fixed(u"II97")}, {iftIntern98, 98, Vsk6Fixed(u"II98")},
               {iftIntern99, 99, Vsk6Fixed(u"II99")})

VSK6_ENUM_ROWS(TVsk6CodeSubstAction, kCodeSubstAction, {csaCodeErsetzen, 1, {}}, {csaProduktvorschlag, 2, {}})

VSK6_ENUM_ROWS(Tvsk6Lieferbarkeit, kLieferbarkeit, {koNichtLieferbar, 0, Vsk6Lng(vsk6Lng000_koNichtLieferbar)},
               {koLieferbar, 1, Vsk6Lng(vsk6Lng000_koLieferbar)},
               {koNurLieferbar, 2, Vsk6Lng(vsk6Lng000_koNurLieferbar)})

VSK6_ENUM_ROWS(TVsk6PreisquelleTyp, kPreisquelleTyp, {pqtGlobaleFormel, 0, {}}, {pqtLokalerPreis, 1, {}},
               {pqtLokaleFormel, 2, {}})

#undef VSK6_ENUM_ROWS

} // namespace

// Defines the table of an enumeration and the accessor the routines use.
#define VSK6_ENUM_TABLE(Type, rows, ...)                                                                  \
    template <>                                                                                           \
    const TVsk6EnumTable<Type> &Vsk6EnumTable<Type>() {                                                   \
        static const TVsk6EnumTable<Type> table(rows, __VA_ARGS__);                                      \
        return table;                                                                                     \
    }

// The arguments are the rows, the default value, the matching mode, the table's name and, where
// needed, a fallback text and the handling of outside values. The default need not be the first
// row: Tvsk6Material takes emSilikat, the second one. Each entry specialises Vsk6EnumTable, and a
// specialisation must be declared before its first use, so this block has to stay above the
// routines. The table is a local static: it is built once, on the first call, and the returned
// reference stays valid from then on.
VSK6_ENUM_TABLE(Tvsk6PricefieldDecimals, kPricefieldDecimals, pfdTwoDecimals, Last, u"vsk6PricefieldDecimals")
VSK6_ENUM_TABLE(Tvsk6FormelRundenTyp, kFormelRundenTyp, fru000, Last, u"vsk6FormelRundenTyp")
VSK6_ENUM_TABLE(Tvsk6Formeltyp, kFormeltyp, ftnone, Last, u"vsk6Formeltyp")
VSK6_ENUM_TABLE(Tvsk6Einmehrstaerken, kEinmehrstaerken, emEinstaerken, Last, u"vsk6Einmehrstaerken")
VSK6_ENUM_TABLE(Tvsk6OfficeGlasAddDeg, kOfficeGlasAddDeg, gadKeineAngabeNotwendig, Last, u"vsk6OfficeGlasAddDeg",
                Vsk6Fixed(u"Keine Angabe"))
VSK6_ENUM_TABLE(Tvsk6Material, kMaterial, emSilikat, Last, u"vsk6Material")
VSK6_ENUM_TABLE(Tvsk6MarkeEco, kMarkeEco, mgStandard, Last, u"vsk6MarkeEco")
VSK6_ENUM_TABLE(TVsk6Asphaerisch, kAsphaerisch, aspSphaerisch, Last, u"vsk6Asphaerisch")
VSK6_ENUM_TABLE(Tvsk6Entspiegelung, kEntspiegelung, etkeine, Last, u"vsk6Entspiegelung")
VSK6_ENUM_TABLE(Tvsk6Farbe, kFarbe, faKeine, Last, u"vsk6Farbe", kNoText, TVsk6EnumOutside::RaiseOnIndexAndName)
VSK6_ENUM_TABLE(Tvsk6AbweichendeDM, kAbweichendeDM, admNein, Last, u"vsk6AbweichendeDM")
VSK6_ENUM_TABLE(Tvsk6GeoDurchmesser, kGeoDurchmesser, gdAngegebenerDurchmesser, Last, u"vsk6GeoDurchmesser")
VSK6_ENUM_TABLE(Tvsk6Blickrichtung, kBlickrichtung, brNullBlickRichtung, Last, u"vsk6Blickrichtung",
                Vsk6Lng(vsk6Lng000_Nullblickrichtung))
VSK6_ENUM_TABLE(Tvsk6Strasseneinschraenkung, kStrasseneinschraenkung, stvokeineAngabe, Last,
                u"vsk6Strasseneinschraenkung", Vsk6Lng(vsk6Lng000_StvokeineAngabe))
VSK6_ENUM_TABLE(Tvsk6Einzelglasbestellung, kEinzelglasbestellung, ebnichtmoeglich, Last,
                u"vsk6Einzelglasbestellung", Vsk6Lng(vsk6Lng000_ebnichtmoeglich))
VSK6_ENUM_TABLE(Tvsk6EinzelglasbestellungOptions, kEinzelglasbestellungOptions, ebonichtmoeglich, Last,
                u"vsk6EinzelglasbestellungOptions", Vsk6Lng(vsk6Lng000_ebnichtmoeglich))
VSK6_ENUM_TABLE(Tvsk6WirkAddStufe, kWirkAddStufe, as100, Last, u"vsk6WirkAddStufe", Vsk6Lng(vsk6Lng000_as100))
VSK6_ENUM_TABLE(TvskXNahteiltyp, kNahteiltyp, ntCurved, First, u"vsk6Nahteiltyp")
VSK6_ENUM_TABLE(Tvsk6Endrandung, kEndrandung, erNein, Last, u"vsk6Endrandung", Vsk6Lng(vsk6Lng000_erNein))
VSK6_ENUM_TABLE(Tvsk6AbweichenderDurchmesser, kAbweichenderDurchmesser, aduNein, Last,
                u"vsk6AbweichenderDurchmesser", Vsk6Lng(vsk6Lng000_aduNein))
VSK6_ENUM_TABLE(Tvsk6AbweichendeDicke, kAbweichendeDicke, adiNein, Last, u"vsk6AbweichendeDicke")
VSK6_ENUM_TABLE(Tvsk6AbweichendeForm, kAbweichendeForm, afNein, Last, u"vsk6AbweichendeForm",
                Vsk6Lng(vsk6Lng000_afNein))
VSK6_ENUM_TABLE(Tvsk6OptionBonusfaehig, kOptionBonusfaehig, bfNein, Last, u"vsk6OptionBonusfaehig",
                Vsk6Lng(vsk6Lng000_afNein))
VSK6_ENUM_TABLE(TVsk6Cleanschicht, kCleanschicht, clsNein, Last, u"vsk6Cleanschicht", Vsk6Lng(vsk6Lng000_clsNein))
VSK6_ENUM_TABLE(TVsk6Hartschicht, kHartschicht, hasNein, Last, u"vsk6Hartschicht", Vsk6Lng(vsk6Lng000_hasNein))
VSK6_ENUM_TABLE(Tvsk6BeschichtungSphTor, kBeschichtungSphTor, bstEgal, Last, u"vsk6BeschichtungSphTor", kNoText,
                TVsk6EnumOutside::RaiseOnName)
VSK6_ENUM_TABLE(Tvsk6BeschichtungEinMehr, kBeschichtungEinMehr, bemEgal, Last, u"vsk6BeschichtungEinMehr",
                kNoText, TVsk6EnumOutside::RaiseOnName)
VSK6_ENUM_TABLE(Tvsk6PreisFeldTyp, kPreisFeldTyp, pftNichtGefuellt, Last, u"vsk6PreisFeldTyp",
                Vsk6Lng(vsk6Lng000_pftNichtGefuellt))
VSK6_ENUM_TABLE(Tvsk6InformationFieldType, kInformationFieldType, iftNichtDefiniert, Last,
                u"vsk6InformationFieldType")
VSK6_ENUM_TABLE(TVsk6CodeSubstAction, kCodeSubstAction, csaCodeErsetzen, Last, u"vsk6CodeSubstAction")
VSK6_ENUM_TABLE(Tvsk6Lieferbarkeit, kLieferbarkeit, koLieferbar, Last, u"vsk6Lieferbarkeit",
                Vsk6Lng(vsk6Lng000_koNichtLieferbar))
VSK6_ENUM_TABLE(TVsk6PreisquelleTyp, kPreisquelleTyp, pqtGlobaleFormel, Last, u"vsk6PreisquelleTyp")

#undef VSK6_ENUM_TABLE

namespace {
// Shorthand that keeps the routine macros readable. The enumeration can't be deduced from an
// argument, so callers name it, as in T<Tvsk6Material>().
template <class E>
const TVsk6EnumTable<E> &T() {
    // Hands on the reference to the shared table; nothing is copied, so calling this for each
    // lookup costs little.
    return Vsk6EnumTable<E>();
}
} // namespace

// ----------------------------------------------------- routines

// The routines of one enumeration, all answered by its table.
#define VSK6_INDEX_ROUTINES(Name, Type)                                                                   \
    int vsk6##Name##IndexFromTyp(Type aTyp) { return T<Type>().IndexFromTyp(aTyp); }                     \
    Type vsk6##Name##TypFromIndex(int aIndex) { return T<Type>().TypFromIndex(aIndex); }
// Kept apart from the index routines because some enumerations have no texts, and because two
// others need a name routine with an extra parameter, which is written by hand further down.
#define VSK6_NAME_ROUTINE(Name, Type)                                                                     \
    QString vsk6##Name##NameFromTyp(Type aTyp) { return T<Type>().NameFromTyp(aTyp); }
// The name is compared with texts that may come from the language object, so the same string can
// lead to different results once another language is in use. Store the index number, not the name,
// where a value has to outlast a change of language.
#define VSK6_TYPFROMNAME_ROUTINE(Name, Type)                                                              \
    Type vsk6##Name##TypFromName(const QString &aName) { return T<Type>().TypFromName(aName); }
// Lets a caller ask beforehand whether a name is known, instead of judging by the value that the
// reverse lookup returns. Generated for Material, MarkeEco, Asphaerisch and Einzelglasbestellung.
#define VSK6_NAMEISVALID_ROUTINE(Name, Type)                                                              \
    bool vsk6##Name##NameIsValid(const QString &aName) { return T<Type>().NameIsValid(aName); }
// The set type is formed by pasting "Set" onto Type, so Tvsk6Material becomes Tvsk6MaterialSet.
// The enumeration must therefore be passed by its plain name, and a set type of the matching name
// must exist. The result goes into the caller's string list and not into a return value.
#define VSK6_SETTOSTRINGS_ROUTINE(Name, Type)                                                             \
    void vsk6##Name##SetToStrings(TStringList &aStrings, const Type##Set &aSet) {                        \
        T<Type>().SetToStrings(aStrings, aSet);                                                           \
    }

// The names are pasted together: this line defines vsk6PricefieldDecimalsIndexFromTyp and
// vsk6PricefieldDecimalsTypFromIndex, so a text search for the full names won't find them here.
// The first three enumerations have rows without texts and for that reason get index routines
// alone, as do CodeSubstAction and PreisquelleTyp at the end.
VSK6_INDEX_ROUTINES(PricefieldDecimals, Tvsk6PricefieldDecimals)
VSK6_INDEX_ROUTINES(FormelRundenTyp, Tvsk6FormelRundenTyp)
VSK6_INDEX_ROUTINES(Formeltyp, Tvsk6Formeltyp)

VSK6_INDEX_ROUTINES(Einmehrstaerken, Tvsk6Einmehrstaerken)
VSK6_NAME_ROUTINE(Einmehrstaerken, Tvsk6Einmehrstaerken)
VSK6_TYPFROMNAME_ROUTINE(Einmehrstaerken, Tvsk6Einmehrstaerken)
VSK6_SETTOSTRINGS_ROUTINE(Einmehrstaerken, Tvsk6Einmehrstaerken)

VSK6_INDEX_ROUTINES(OfficeGlasAddDeg, Tvsk6OfficeGlasAddDeg)
VSK6_NAME_ROUTINE(OfficeGlasAddDeg, Tvsk6OfficeGlasAddDeg)

VSK6_INDEX_ROUTINES(Material, Tvsk6Material)
VSK6_NAME_ROUTINE(Material, Tvsk6Material)
VSK6_TYPFROMNAME_ROUTINE(Material, Tvsk6Material)
VSK6_NAMEISVALID_ROUTINE(Material, Tvsk6Material)
VSK6_SETTOSTRINGS_ROUTINE(Material, Tvsk6Material)

QString vsk6MaterialNameKuerzelFromTyp(Tvsk6Material aTyp) {
    // The value itself is the subscript, so it has to be checked first; one outside the
    // enumeration would read past the array. It gives an empty string instead. This also ties
    // kMaterialKuerzel to the order of the enumeration: emKunststoff is 2 and takes the third
    // text. The static_assert covers kMaterial and not this array, so a new material needs its
    // short text added at the same position.
    return T<Tvsk6Material>().IsValue(aTyp) ? kMaterialKuerzel[aTyp].Value() : QString();
}

// Joins the full names; the variant with short texts is the next routine.
QString vsk6MaterialSetToString(const Tvsk6MaterialSet &aSet, const QString &aSeparator) {
    // Passing false selects the full names, which keeps the loop and the joining in one place.
    return vsk6MaterialSetToStringKuerzel(aSet, aSeparator, false);
}

// Turns a set into one string, with full names or short texts as aKuerzel decides. The order of
// the texts is that in which Members() lists the materials.
QString vsk6MaterialSetToStringKuerzel(const Tvsk6MaterialSet &aSet, const QString &aSeparator, bool aKuerzel) {
    // Collected in a list first so that join() can put the separator between the texts and not
    // after the last one.
    QStringList texts;
    for (Tvsk6Material m : aSet.Members())
        texts.append(aKuerzel ? vsk6MaterialNameKuerzelFromTyp(m) : vsk6MaterialNameFromTyp(m));
    // A set without members gives an empty string, and one with a single member gives its text
    // without a separator.
    return texts.join(aSeparator);
}

// Gives one string per list entry where vsk6MaterialSetToString joins them, for callers that would
// otherwise have to split the text again.
QStringList vsk6MaterialSetToArray(const Tvsk6MaterialSet &aSet) { return T<Tvsk6Material>().SetToArray(aSet); }

// Reads a set back from full material names. It walks the table and looks each name up in the
// input, so the order of the strings and repeated strings make no difference, and strings that
// match no material are ignored. Short texts are not considered. If nothing matches, the set stays
// empty; emegal is not put in as a substitute, unlike in vsk6MaterialSetFromFlags.
Tvsk6MaterialSet vsk6MaterialSetFromStrings(const TStringList &aStrings) {
    Tvsk6MaterialSet result;
    // Fetched once, as the loop uses it several times per pass.
    const TVsk6EnumTable<Tvsk6Material> &table = T<Tvsk6Material>();
    // Compares with the text of the row itself and not with NameFromTyp, so a fallback text of the
    // table plays no part in the match. Position 0 in the input counts as found, hence the
    // comparison with >= 0.
    for (int i = 0; i < table.Count(); ++i)
        if (aStrings.IndexOf(table.Entry(i).Text.Value()) >= 0) result.Include(table.Entry(i).Value);
    return result;
}

// Same conversion for a Qt list. Despite the singular in the name it takes separate strings; a
// joined text from vsk6MaterialSetToString has to be split by the caller first.
Tvsk6MaterialSet vsk6MaterialSetFromString(const QStringList &aStrings) {
    // The wrapper is a temporary that lives until the call returns, which is long enough because
    // the result is a set of values and keeps no reference to the strings.
    return vsk6MaterialSetFromStrings(TStringList(aStrings));
}

// Picks one material to stand for a set, namely the first that Members() lists. An empty set gives
// emSilikat, the same value that the material table has as its default.
Tvsk6Material vsk6MaterialFirstFromSet(const Tvsk6MaterialSet &aSet) {
    // Held in a local so that the test for emptiness and the access to the first element work on
    // the same list.
    const QList<Tvsk6Material> members = aSet.Members();
    // The test is required: first() must not be called on an empty list.
    return members.isEmpty() ? emSilikat : members.first();
}

// Builds a set from four independent flags and never returns an empty one. With aSilikat and
// aTrivex true the result is emSilikat and emTrivex; with all four false it is emegal alone.
Tvsk6MaterialSet vsk6MaterialSetFromFlags(bool aSilikat, bool aKunststoff, bool aPolycarbonat, bool aTrivex) {
    Tvsk6MaterialSet result;
    if (aSilikat) result.Include(emSilikat);
    if (aKunststoff) result.Include(emKunststoff);
    if (aPolycarbonat) result.Include(emPolycarbonat);
    if (aTrivex) result.Include(emTrivex);
    // Has to come after the four flags. emegal stands for the case that no material was chosen, so
    // in sets built here it never appears beside a specific material.
    if (result.IsEmpty()) result.Include(emegal);
    return result;
}

namespace {
// Guards the helper methods below against values outside the enumeration. aWhere names the calling
// method in the report and must be a zero-terminated string, as fromUtf16 is given no length.
void CheckMaterial(Tvsk6Material aValue, const char16_t *aWhere) {
    // The second text is the name of the parameter as the helper methods call it, so renaming
    // aValue there means changing the literal here too.
    if (!T<Tvsk6Material>().IsValue(aValue))
        RaiseCaseNotHandled(QString::fromUtf16(aWhere), QStringLiteral("aValue"));
}
} // namespace

// Adds the check to the plain index routine. For emTrivex the result is 4.
int Tvsk6MaterialHelper::IndexFromType(Tvsk6Material aValue) {
    // Must run before the lookup, so that an invalid value is reported and not passed to the table
    // unnoticed.
    CheckMaterial(aValue, u"Tvsk6MaterialHelper.IndexFromType");
    return vsk6MaterialIndexFromTyp(aValue);
}

// Doesn't go through vsk6MaterialTypFromIndex: it has a table of its own over the same rows, with
// the helper's DefaultType, the mode First and its own name. A change to the arguments of the
// general material table therefore has no effect here, while a change to kMaterial affects both.
Tvsk6Material Tvsk6MaterialHelper::TypeFromIndex(int aIndex) {
    // Static, so the table is built on the first call and reused afterwards.
    static const TVsk6EnumTable<Tvsk6Material> helperTable(kMaterial, DefaultType, First, u"Tvsk6MaterialHelper");
    return helperTable.TypFromIndex(aIndex);
}

// Checked counterpart of vsk6MaterialNameFromTyp, returning the full name.
QString Tvsk6MaterialHelper::NameStringFromType(Tvsk6Material aValue) {
    CheckMaterial(aValue, u"Tvsk6MaterialHelper.NameStringFromType");
    return vsk6MaterialNameFromTyp(aValue);
}

// The check matters here because vsk6MaterialNameKuerzelFromTyp answers an invalid value with an
// empty string, which a caller could take for a material without a short text.
QString Tvsk6MaterialHelper::KuerzelStringFromType(Tvsk6Material aValue) {
    CheckMaterial(aValue, u"Tvsk6MaterialHelper.KuerzelStringFromType");
    return vsk6MaterialNameKuerzelFromTyp(aValue);
}

// Accepts the index as text, so "2" becomes 2 and then emKunststoff.
Tvsk6Material Tvsk6MaterialHelper::TypeFromIndexStr(const QString &aIndexStr) {
    // Text that is not a number is dealt with by SafeStrToInt; whatever number it returns then
    // goes through the same lookup as a regular index.
    return TypeFromIndex(SafeStrToInt(aIndexStr));
}

// From here on each enumeration gets just the routines listed for it, so a missing TypFromName or
// NameIsValid is a matter of adding the line here and the declaration in the header. The first
// argument shapes the routine names and the second is the type; they can differ, as with
// Nahteiltyp and TvskXNahteiltyp.
VSK6_INDEX_ROUTINES(MarkeEco, Tvsk6MarkeEco)
VSK6_NAME_ROUTINE(MarkeEco, Tvsk6MarkeEco)
VSK6_TYPFROMNAME_ROUTINE(MarkeEco, Tvsk6MarkeEco)
VSK6_NAMEISVALID_ROUTINE(MarkeEco, Tvsk6MarkeEco)

VSK6_INDEX_ROUTINES(Asphaerisch, TVsk6Asphaerisch)
VSK6_NAME_ROUTINE(Asphaerisch, TVsk6Asphaerisch)
VSK6_TYPFROMNAME_ROUTINE(Asphaerisch, TVsk6Asphaerisch)
VSK6_NAMEISVALID_ROUTINE(Asphaerisch, TVsk6Asphaerisch)

VSK6_INDEX_ROUTINES(Entspiegelung, Tvsk6Entspiegelung)
VSK6_NAME_ROUTINE(Entspiegelung, Tvsk6Entspiegelung)

VSK6_INDEX_ROUTINES(Farbe, Tvsk6Farbe)
VSK6_NAME_ROUTINE(Farbe, Tvsk6Farbe)

VSK6_INDEX_ROUTINES(AbweichendeDM, Tvsk6AbweichendeDM)
VSK6_NAME_ROUTINE(AbweichendeDM, Tvsk6AbweichendeDM)

VSK6_INDEX_ROUTINES(GeoDurchmesser, Tvsk6GeoDurchmesser)
VSK6_NAME_ROUTINE(GeoDurchmesser, Tvsk6GeoDurchmesser)

VSK6_INDEX_ROUTINES(Blickrichtung, Tvsk6Blickrichtung)
VSK6_NAME_ROUTINE(Blickrichtung, Tvsk6Blickrichtung)
VSK6_TYPFROMNAME_ROUTINE(Blickrichtung, Tvsk6Blickrichtung)

VSK6_INDEX_ROUTINES(Strasseneinschraenkung, Tvsk6Strasseneinschraenkung)
VSK6_NAME_ROUTINE(Strasseneinschraenkung, Tvsk6Strasseneinschraenkung)

VSK6_INDEX_ROUTINES(Einzelglasbestellung, Tvsk6Einzelglasbestellung)
VSK6_NAME_ROUTINE(Einzelglasbestellung, Tvsk6Einzelglasbestellung)
VSK6_TYPFROMNAME_ROUTINE(Einzelglasbestellung, Tvsk6Einzelglasbestellung)
VSK6_NAMEISVALID_ROUTINE(Einzelglasbestellung, Tvsk6Einzelglasbestellung)

VSK6_INDEX_ROUTINES(EinzelglasbestellungOptions, Tvsk6EinzelglasbestellungOptions)
VSK6_NAME_ROUTINE(EinzelglasbestellungOptions, Tvsk6EinzelglasbestellungOptions)

VSK6_INDEX_ROUTINES(WirkAddStufe, Tvsk6WirkAddStufe)
VSK6_NAME_ROUTINE(WirkAddStufe, Tvsk6WirkAddStufe)
VSK6_TYPFROMNAME_ROUTINE(WirkAddStufe, Tvsk6WirkAddStufe)

VSK6_INDEX_ROUTINES(Nahteiltyp, TvskXNahteiltyp)
VSK6_NAME_ROUTINE(Nahteiltyp, TvskXNahteiltyp)
VSK6_TYPFROMNAME_ROUTINE(Nahteiltyp, TvskXNahteiltyp)

VSK6_INDEX_ROUTINES(Endrandung, Tvsk6Endrandung)
VSK6_NAME_ROUTINE(Endrandung, Tvsk6Endrandung)

VSK6_INDEX_ROUTINES(AbweichenderDurchmesser, Tvsk6AbweichenderDurchmesser)
VSK6_NAME_ROUTINE(AbweichenderDurchmesser, Tvsk6AbweichenderDurchmesser)

VSK6_INDEX_ROUTINES(AbweichendeDicke, Tvsk6AbweichendeDicke)
VSK6_NAME_ROUTINE(AbweichendeDicke, Tvsk6AbweichendeDicke)

VSK6_INDEX_ROUTINES(AbweichendeForm, Tvsk6AbweichendeForm)
VSK6_NAME_ROUTINE(AbweichendeForm, Tvsk6AbweichendeForm)

VSK6_INDEX_ROUTINES(OptionBonusfaehig, Tvsk6OptionBonusfaehig)
VSK6_NAME_ROUTINE(OptionBonusfaehig, Tvsk6OptionBonusfaehig)

VSK6_INDEX_ROUTINES(Cleanschicht, TVsk6Cleanschicht)
VSK6_NAME_ROUTINE(Cleanschicht, TVsk6Cleanschicht)

VSK6_INDEX_ROUTINES(Hartschicht, TVsk6Hartschicht)
VSK6_NAME_ROUTINE(Hartschicht, TVsk6Hartschicht)

VSK6_INDEX_ROUTINES(BeschichtungSphTor, Tvsk6BeschichtungSphTor)
QString vsk6BeschichtungSphTorNameFromTyp(Tvsk6BeschichtungSphTor aTyp, bool aEgalLeer) {
    // Looked up before aEgalLeer is considered, so the table sees each value, including those
    // whose name is then dropped.
    const QString name = T<Tvsk6BeschichtungSphTor>().NameFromTyp(aTyp);
    // Blanks the name for bstEgal alone, and just when the caller asks for it; bstTorisch keeps
    // its name whatever the flag says. The condition groups as (aEgalLeer && aTyp == bstEgal).
    return aEgalLeer && aTyp == bstEgal ? QString() : name;
}

// The name routine that follows is written out because of its extra parameter and works like the
// one for BeschichtungSphTor, with bemEgal as the value that can be blanked.
VSK6_INDEX_ROUTINES(BeschichtungEinMehr, Tvsk6BeschichtungEinMehr)
QString vsk6BeschichtungEinMehrNameFromTyp(Tvsk6BeschichtungEinMehr aTyp, bool aEgalLeer) {
    // As above, the table is asked first, whatever the flag says.
    const QString name = T<Tvsk6BeschichtungEinMehr>().NameFromTyp(aTyp);
    // An empty result can thus mean that bemEgal was passed, so callers that set the flag can show
    // the string without testing the value themselves.
    return aEgalLeer && aTyp == bemEgal ? QString() : name;
}
// The table behind this routine is set up with RaiseOnName, unlike that of PreisFeldTyp, so the
// two are not interchangeable in how they treat unknown names.
VSK6_TYPFROMNAME_ROUTINE(BeschichtungEinMehr, Tvsk6BeschichtungEinMehr)
VSK6_SETTOSTRINGS_ROUTINE(BeschichtungEinMehr, Tvsk6BeschichtungEinMehr)

Tvsk6BeschichtungEinMehr vsk6BeschichtungEinMehrFromEinmehrstaerken(Tvsk6Einmehrstaerken aTyp) {
    // Reduces the lens kinds to two groups. The two emEinstaerken values give bemEinstaerken and
    // the rest, such as emBifo or emOffice, give bemMehrstaerken. bemEgal is never returned. A new
    // single-vision kind has to be added to this condition, or it will count as multifocal.
    return aTyp == emEinstaerken || aTyp == emEinstaerkenExtended ? bemEinstaerken : bemMehrstaerken;
}

// The numbers come from the table and don't follow the order of the enumeration: pftImportierterVK
// has 99 and the value after it, pftEvskBasispreis, has 98.
VSK6_INDEX_ROUTINES(PreisFeldTyp, Tvsk6PreisFeldTyp)
VSK6_NAME_ROUTINE(PreisFeldTyp, Tvsk6PreisFeldTyp)
VSK6_TYPFROMNAME_ROUTINE(PreisFeldTyp, Tvsk6PreisFeldTyp)
VSK6_SETTOSTRINGS_ROUTINE(PreisFeldTyp, Tvsk6PreisFeldTyp)

VSK6_INDEX_ROUTINES(InformationFieldType, Tvsk6InformationFieldType)
QString vsk6InformationFieldTypeCodeFromTyp(Tvsk6InformationFieldType aTyp) {
    // The rows of this enumeration keep a letter code in the text column, so the name lookup
    // returns the code: iftMarketingBeschreibung gives "MTG". The codes are fixed texts and don't
    // change with the language. iftNichtDefiniert has no code in its row.
    return T<Tvsk6InformationFieldType>().NameFromTyp(aTyp);
}

// The two values have the index numbers 1 and 2, so 0 belongs to no row and must not be taken for
// csaCodeErsetzen.
VSK6_INDEX_ROUTINES(CodeSubstAction, TVsk6CodeSubstAction)

VSK6_INDEX_ROUTINES(Lieferbarkeit, Tvsk6Lieferbarkeit)
VSK6_NAME_ROUTINE(Lieferbarkeit, Tvsk6Lieferbarkeit)
VSK6_TYPFROMNAME_ROUTINE(Lieferbarkeit, Tvsk6Lieferbarkeit)

VSK6_INDEX_ROUTINES(PreisquelleTyp, TVsk6PreisquelleTyp)
