/*
 * Gives each catalogue choice a byte-sized type and puts a thin layer of free functions between it
 * and the outside world. None of the enumerators has an explicit value, so ordinals count from 0
 * in the order written, and the tables use the ordinal as row number. A value leaves as a code for
 * storage or as a text for display, and comes back through the TypFromIndex and TypFromName
 * look-ups. Adding or moving an enumerator therefore means changing its table row in the same
 * step.
 */
#pragma once
// The lens-data enumerations of the catalogue with their stored codes (the
// value that catalogue XML and the SF6 exchange carry, not always the
// ordinal) and their display texts from the catalogue text table. Every
// conversion routine runs on the enumeration's table (enumtable.h): an
// unknown code or text gives the enumeration's default value.

#include "catalogue/types/enumtable.h"
#include "catalogue/types/vskset.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// A forward declaration is enough for the signatures below, which take the list by reference only.
class TStringList;

// ----------------------------------------------------- enumerations without routines

enum Tvsk6BeschichtungsTyp : quint8 { btEt, btFarbe, BtSonstiges, btPrismaCylinder };
using Tvsk6BeschichtungsTypSet = TVskSet<Tvsk6BeschichtungsTyp, btPrismaCylinder + 1>;

// Has no table and no routines, so no stored code is defined for it here; the same holds for the
// other types in this section.
enum TVsk6GlastypNameReihenfolge : quint8 { gtnrMaterialEinMehr, gtnrEinMehrMaterial };

// Same three choices in the same order as Tvsk6BeschichtungSphTor, but a distinct type. Only that
// other one has a table, so a value of this type has to be mapped before it can be given a code or
// a text.
enum Tvsk6SphTorType : quint8 { stEgal, stSphaerisch, stTorisch };

// prOK has ordinal 0, so a zero-initialised result reads as success; a failure has to be set
// explicitly.
enum TvskxGetPreisResultEnum : quint8 { prOK, prError, prRecursionError };

enum TVsk6LagerglasFilter : quint8 { lgfAlleGlaeser, lgfNurLagerGlaeser, lgfKeineLagerGlaeser };

enum Tvsk6DataFormelGruppeKalkulationsTyp : quint8 {
    fgktStandardFormel,
    fgktHkkbMaterial,
    fgktHkkbHwl,
    fgktHkkbSimpleMaterial,
    fgktHkkbSimpleHwl,
    fgktHkkbSimpleMaterialHwl,
    fgktHkkbSimpleCh,
};

// ----------------------------------------------------- enumerations with routines

enum Tvsk6PricefieldDecimals : quint8 { pfdTwoDecimals, pfdNoDeceimals };

// The ordinals 0 to 7 only select the table row. The digits in the names are not the ordinals:
// fru050 is ordinal 3.
enum Tvsk6FormelRundenTyp : quint8 { fru000, fru005, fru010, fru050, fru100, fru200, fru500, fru1000 };

// The five Wert kinds have ordinals 1 to 5 and the five Variabele kinds 6 to 10 in the same order,
// so each Variabele kind lies 5 above its Wert partner: ftMinusWert is 3, ftMinusVariabele is 8.
// Inserting a kind in the first group alone breaks that pairing.
enum Tvsk6Formeltyp : quint8 {
    ftnone,
    ftPlusWert,
    ftPlusWertProzent,
    ftMinusWert,
    ftMinusWertProzent,
    ftMalWert,
    ftPlusVariabele,
    ftPlusVariabeleProzent,
    ftMinusVariabele,
    ftMinusVariabeleProzent,
    ftMalVariabele,
};

// Focal kind.
enum Tvsk6Einmehrstaerken : quint8 { emEinstaerken, emEinstaerkenExtended, emBifo, emTrifo, emGleitsicht, emOffice };
using Tvsk6EinmehrstaerkenSet = TVskSet<Tvsk6Einmehrstaerken, emOffice + 1>;

// Has code and text routines but no look-up by text, so a displayed text cannot be turned back
// into a value through this header.
enum Tvsk6OfficeGlasAddDeg : quint8 { gadKeineAngabeNotwendig, gadAdditionAngeben, gadDegressionAngeben };

// The enumerations are unscoped, so their enumerators share one namespace; the em prefix is also
// used by Tvsk6Einmehrstaerken and a new name must be free in both. The set type takes its size
// from the last enumerator, emTrivex + 1 = 5, so a material appended after emTrivex needs that
// bound changed too.
enum Tvsk6Material : quint8 { emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex };
using Tvsk6MaterialSet = TVskSet<Tvsk6Material, emTrivex + 1>;

// Brand kind.
enum Tvsk6MarkeEco : quint8 { mgStandard, mgMarke, mgEco, mgVomGlasUebernehmen };
using Tvsk6MarkeEcoSet = TVskSet<Tvsk6MarkeEco, mgVomGlasUebernehmen + 1>;

// Surface design.
enum TVsk6Asphaerisch : quint8 { aspSphaerisch, aspAsphaerisch, aspDoppelAsphaerisch, aspFreiform };

// Anti-reflection coating.
enum Tvsk6Entspiegelung : quint8 { etkeine, eteinfachEt, etMehrfachEt, etSuperET, etRueckseitigeET };

// Tint kind.
enum Tvsk6Farbe : quint8 {
    // Ordinals 0 to 5 are the fa values; the facot values continue at 6. Casting a number above 12
    // to this type makes both the code and the text routine raise instead of falling back to a
    // default.
    faKeine,
    faFilter,
    faFarbe,
    faEinfachVerlauf,
    faZweifachVerlauf,
    faDreifachVerlauf,
    // The five individual kinds repeat faFilter to faDreifachVerlauf in the same order, 5 ordinals
    // higher: faFilter is 1 and this one is 6, faDreifachVerlauf is 5 and the triple gradient is
    // 10. The two sample kinds follow as 11 and 12.
    facotINDIVIDUAL_FILTER,
    facotINDIVIDUAL_COLOR,
    facotINDIVIDUAL_GRADIENT_SINGLE,
    facotINDIVIDUAL_GRADIENT_DOUBLE,
    facotINDIVIDUAL_GRADIENT_TRIPLE,
    facotSAMPLE_COLOR,
    facotSAMPLE_GRADIENT,
};

// Smaller diameter included in the price.
enum Tvsk6AbweichendeDM : quint8 { admNein, admInklusive, admImPlusbereich };

// Which diameters a geometry row applies to.
enum Tvsk6GeoDurchmesser : quint8 {
    gdAngegebenerDurchmesser,
    gdAlleZentrischenDurchmesserRund,
    gdAlleDezentriertenDurchmesserRund,
    gdAlleZentrischenDurchmesserElliptisch,
    gdAlleDezentriertenDurchmesserElliptisch,
};

// Viewing direction.
enum Tvsk6Blickrichtung : quint8 { brNullBlickRichtung, brHauptblickrichtung };

// Road-traffic restriction.
enum Tvsk6Strasseneinschraenkung : quint8 {
    stvokeineAngabe,
    stvokeineEinschraenkung,
    stvoNichtVerkehrstauglich,
    stvoNichtnachtfahrtauglich,
    stvonichtKFZTauglich,
    stvoAbhaengigvonMittendickeundVeredelung,
};

// Single-lens ordering of a lens, and of a coating.
enum Tvsk6Einzelglasbestellung : quint8 { ebnichtmoeglich, ebmoeglich, ebmitfiktivemGegenglas };
// Not interchangeable with the lens enumeration above by ordinal. Ordering with a fictitious
// counter lens is 1 here but 2 there, and this type adds a value for taking the setting from the
// lens, so convert by name of the enumerator and not by a cast.
enum Tvsk6EinzelglasbestellungOptions : quint8 { ebonichtmoeglich, ebomitfiktivemGegenglas, eboVomGlasUebernehmen };

// Power step.
enum Tvsk6WirkAddStufe : quint8 { as100, as050, as025, as0125, as001 };

// Near-segment kind.
enum TvskXNahteiltyp : quint8 { ntCurved, ntStraight, ntPanto, ntRound, ntExecutive };

// Edging.
enum Tvsk6Endrandung : quint8 { erNein, erGetracteForm, erInGegebeneFassung, erInBestellterLagerfassung };

enum Tvsk6AbweichenderDurchmesser : quint8 { aduNein, aduKleiner, aduGroesser, aduOptimiert };

enum Tvsk6AbweichendeDicke : quint8 { adiNein, adiAbweichendeDicke, adiDickenreduktion };

enum Tvsk6AbweichendeForm : quint8 { afNein, afOvalStattRund, afRundStattOval, afAbgeschnitten };

// Bonus eligibility.
enum Tvsk6OptionBonusfaehig : quint8 { bfNein, bfJa, bfAbhaengigVomGlas };

// Clean coat.
enum TVsk6Cleanschicht : quint8 { clsNein, clsClean, clsSuperclean };

// Hard coat.
enum TVsk6Hartschicht : quint8 { hasNein, hasHart, hasSuperHart };

// The set over this type has bstTorisch + 1 = 3 possible members. bstEgal is a member of its own
// and is not the same as an empty set.
enum Tvsk6BeschichtungSphTor : quint8 { bstEgal, bstSphaerisch, bstTorisch };
using Tvsk6BeschichtungSphTorSet = TVskSet<Tvsk6BeschichtungSphTor, bstTorisch + 1>;

// A coarser split than Tvsk6Einmehrstaerken, which vsk6BeschichtungEinMehrFromEinmehrstaerken
// folds into it; that mapping yields one of the two definite kinds and never bemEgal.
enum Tvsk6BeschichtungEinMehr : quint8 { bemEgal, bemEinstaerken, bemMehrstaerken };
using Tvsk6BeschichtungEinMehrSet = TVskSet<Tvsk6BeschichtungEinMehr, bemMehrstaerken + 1>;

// Price-field kind; its sets are stored as 32-bit sets.
enum Tvsk6PreisFeldTyp : quint8 {
    // Ordinals run from 0 to 16, so the set type has 17 possible members and stays within 32 bits.
    // The highest ordinal a 32-bit set can hold is 31, which limits how far this list can grow.
    pftNichtGefuellt,
    pftListenEk,
    pftEmpfVk,
    pftEmpfVkVers,
    pftEmpfVkChLevel1,
    pftEmpfVkChLevel2,
    pftBonusEk,
    pftKalkVK,
    pftKalkMatPreis,
    pftKalkVkChLevel1,
    pftKalkVkChLevel2,
    pftHwl,
    pftSonstigEk,
    pftSonstigVk,
    pftSonstigHwl,
    pftImportierterVK,
    pftEvskBasispreis,
};
using Tvsk6PreisFeldTypSet = TVskSet<Tvsk6PreisFeldTyp, pftEvskBasispreis + 1>;

// Information-text kind; the code is the SF6 code.
enum Tvsk6InformationFieldType : quint8 {
    // The only kind without a letter code, so an empty code text means that the kind is not
    // defined.
    iftNichtDefiniert,
    iftTechnischeProduktbeschreibung,
    iftMarketingBeschreibung,
    iftBestellinformationen,
    iftLieferhinweise,
    iftLieferbereichsergaenzungen,
    iftMPGHinweise,
    // Splits the plain text kinds from their URL partners: ordinals 8 to 13 repeat 1 to 6 in the
    // same order, 7 higher, while the image URL at 7 has no plain partner. iftMPGHinweise is 6 and
    // iftUrlMPGHinweise is 13.
    iftUrlImage,
    iftUrlTechnischeProduktbeschreibung,
    iftUrlMarketingBeschreibung,
    iftUrlBestellinformationen,
    iftUrlLieferhinweise,
    iftUrlLieferbereichsergaenzungen,
    iftUrlMPGHinweise,
    // The number in these names is not the ordinal: iftIntern80 is ordinal 14 and iftIntern99 is
    // ordinal 33. Convert through the table and do not compute a code from the ordinal.
    iftIntern80, iftIntern81, iftIntern82, iftIntern83, iftIntern84,
    iftIntern85, iftIntern86, iftIntern87, iftIntern88, iftIntern89,
    iftIntern90, iftIntern91, iftIntern92, iftIntern93, iftIntern94,
    iftIntern95, iftIntern96, iftIntern97, iftIntern98, iftIntern99,
};

// Code substitution action.
enum TVsk6CodeSubstAction : quint8 { csaCodeErsetzen, csaProduktvorschlag };

// Deliverability of a combination row.
enum Tvsk6Lieferbarkeit : quint8 { koNichtLieferbar, koLieferbar, koNurLieferbar };

// Has a code in both directions but no display text routine, so callers must supply their own
// wording.
enum TVsk6PreisquelleTyp : quint8 { pqtGlobaleFormel, pqtLokalerPreis, pqtLokaleFormel };

// The table of each enumeration with routines.
template <class E>
const TVsk6EnumTable<E> &Vsk6EnumTable();
// Declares the full specialisation that returns the table of one type. The generic template has no
// body here, so the specialisation must be declared before its first use; otherwise a call would
// refer to the generic form, for which there is nothing to link.
#define VSK6_DECLARE_ENUM_TABLE(Type) template <> const TVsk6EnumTable<Type> &Vsk6EnumTable<Type>();
// A new enumeration with routines needs a line in this list as well as a table whose rows are in
// ordinal order. IndexFromTyp reads the row by position, so a swapped pair of rows would silently
// exchange two codes.
VSK6_DECLARE_ENUM_TABLE(Tvsk6PricefieldDecimals)
VSK6_DECLARE_ENUM_TABLE(Tvsk6FormelRundenTyp)
VSK6_DECLARE_ENUM_TABLE(Tvsk6Formeltyp)
VSK6_DECLARE_ENUM_TABLE(Tvsk6Einmehrstaerken)
VSK6_DECLARE_ENUM_TABLE(Tvsk6OfficeGlasAddDeg)
VSK6_DECLARE_ENUM_TABLE(Tvsk6Material)
VSK6_DECLARE_ENUM_TABLE(Tvsk6MarkeEco)
VSK6_DECLARE_ENUM_TABLE(TVsk6Asphaerisch)
VSK6_DECLARE_ENUM_TABLE(Tvsk6Entspiegelung)
VSK6_DECLARE_ENUM_TABLE(Tvsk6Farbe)
VSK6_DECLARE_ENUM_TABLE(Tvsk6AbweichendeDM)
VSK6_DECLARE_ENUM_TABLE(Tvsk6GeoDurchmesser)
VSK6_DECLARE_ENUM_TABLE(Tvsk6Blickrichtung)
VSK6_DECLARE_ENUM_TABLE(Tvsk6Strasseneinschraenkung)
VSK6_DECLARE_ENUM_TABLE(Tvsk6Einzelglasbestellung)
VSK6_DECLARE_ENUM_TABLE(Tvsk6EinzelglasbestellungOptions)
VSK6_DECLARE_ENUM_TABLE(Tvsk6WirkAddStufe)
VSK6_DECLARE_ENUM_TABLE(TvskXNahteiltyp)
VSK6_DECLARE_ENUM_TABLE(Tvsk6Endrandung)
VSK6_DECLARE_ENUM_TABLE(Tvsk6AbweichenderDurchmesser)
VSK6_DECLARE_ENUM_TABLE(Tvsk6AbweichendeDicke)
VSK6_DECLARE_ENUM_TABLE(Tvsk6AbweichendeForm)
VSK6_DECLARE_ENUM_TABLE(Tvsk6OptionBonusfaehig)
VSK6_DECLARE_ENUM_TABLE(TVsk6Cleanschicht)
VSK6_DECLARE_ENUM_TABLE(TVsk6Hartschicht)
VSK6_DECLARE_ENUM_TABLE(Tvsk6BeschichtungSphTor)
VSK6_DECLARE_ENUM_TABLE(Tvsk6BeschichtungEinMehr)
VSK6_DECLARE_ENUM_TABLE(Tvsk6PreisFeldTyp)
VSK6_DECLARE_ENUM_TABLE(Tvsk6InformationFieldType)
VSK6_DECLARE_ENUM_TABLE(TVsk6CodeSubstAction)
VSK6_DECLARE_ENUM_TABLE(Tvsk6Lieferbarkeit)
VSK6_DECLARE_ENUM_TABLE(TVsk6PreisquelleTyp)
#undef VSK6_DECLARE_ENUM_TABLE

// ----------------------------------------------------- routines

int vsk6PricefieldDecimalsIndexFromTyp(Tvsk6PricefieldDecimals aTyp);
// Index in these names means the stored code, not the ordinal and not a position in a list. A
// caller that holds an ordinal must not pass it here, because codes may differ from ordinals.
Tvsk6PricefieldDecimals vsk6PricefieldDecimalsTypFromIndex(int aIndex);

int vsk6FormelRundenTypIndexFromTyp(Tvsk6FormelRundenTyp aTyp);
// The doubled Typ is no slip of the pattern: the stem ends in Typ and the look-up suffix begins
// with it.
Tvsk6FormelRundenTyp vsk6FormelRundenTypTypFromIndex(int aIndex);

int vsk6FormeltypIndexFromTyp(Tvsk6Formeltyp aTyp);
// The code is compared with each row in turn. A round trip from value to code and back returns the
// same value only if that code is unique in the table; for a shared code the table's first-or-last
// setting decides.
Tvsk6Formeltyp vsk6FormeltypTypFromIndex(int aIndex);

int vsk6EinmehrstaerkenIndexFromTyp(Tvsk6Einmehrstaerken aTyp);
// Any integer is accepted, including negative ones, since the code is compared and never used as
// an array position.
Tvsk6Einmehrstaerken vsk6EinmehrstaerkenTypFromIndex(int aIndex);
QString vsk6EinmehrstaerkenNameFromTyp(Tvsk6Einmehrstaerken aTyp);
// Compares the whole text with each display text, folding case for A to Z only, so an umlaut has
// to match exactly. An unknown text gives the same answer as the default's own text, and the
// caller cannot tell the two apart from the result.
Tvsk6Einmehrstaerken vsk6EinmehrstaerkenTypFromName(const QString &aName);
// Replaces the content of aStrings: the list is cleared before the texts are added in ordinal
// order. An empty set therefore leaves an empty list, and earlier entries are lost.
void vsk6EinmehrstaerkenSetToStrings(TStringList &aStrings, const Tvsk6EinmehrstaerkenSet &aSet);

int vsk6OfficeGlasAddDegIndexFromTyp(Tvsk6OfficeGlasAddDeg aTyp);
Tvsk6OfficeGlasAddDeg vsk6OfficeGlasAddDegTypFromIndex(int aIndex);
// A value outside the enumeration, possible only by a cast, follows the table's outside rule: it
// gets a fixed fallback text or raises the case error.
QString vsk6OfficeGlasAddDegNameFromTyp(Tvsk6OfficeGlasAddDeg aTyp);

int vsk6MaterialIndexFromTyp(Tvsk6Material aTyp);
Tvsk6Material vsk6MaterialTypFromIndex(int aIndex);
QString vsk6MaterialNameFromTyp(Tvsk6Material aTyp);
QString vsk6MaterialNameKuerzelFromTyp(Tvsk6Material aTyp);
Tvsk6Material vsk6MaterialTypFromName(const QString &aName);
// Tells a real match from the fallback of vsk6MaterialTypFromName, which answers with the default
// material for a text it does not know. Call it first where a wrong text must be rejected.
bool vsk6MaterialNameIsValid(const QString &aName);
void vsk6MaterialSetToStrings(TStringList &aStrings, const Tvsk6MaterialSet &aSet);
QString vsk6MaterialSetToString(const Tvsk6MaterialSet &aSet, const QString &aSeparator);
QString vsk6MaterialSetToStringKuerzel(const Tvsk6MaterialSet &aSet, const QString &aSeparator, bool aKuerzel);
// One text per member, in ordinal order whatever order the members were added in; an empty set
// gives an empty list.
QStringList vsk6MaterialSetToArray(const Tvsk6MaterialSet &aSet);
// The materials whose display text the list finds (by its own search).
Tvsk6MaterialSet vsk6MaterialSetFromStrings(const TStringList &aStrings);
Tvsk6MaterialSet vsk6MaterialSetFromString(const QStringList &aStrings);
// The member with the lowest ordinal; emSilikat for an empty set.
Tvsk6Material vsk6MaterialFirstFromSet(const Tvsk6MaterialSet &aSet);
// The flagged materials; {emegal} when no flag is set.
Tvsk6MaterialSet vsk6MaterialSetFromFlags(bool aSilikat, bool aKunststoff, bool aPolycarbonat, bool aTrivex);

// Methods attached to Tvsk6Material. Unlike vsk6MaterialTypFromIndex, an
// unknown code gives emegal here.
struct Tvsk6MaterialHelper {
    // Starts at the same material that an unknown code gives, so a fresh helper and one loaded
    // from an unknown code hold equal values.
    Tvsk6Material Value = emegal;

    // Must stay in step with the fallback of TypeFromIndex. It is separate from the default in the
    // material table, which the free function uses.
    static constexpr Tvsk6Material DefaultType = emegal;
    static int IndexFromType(Tvsk6Material aValue);
    static Tvsk6Material TypeFromIndex(int aIndex);
    static QString NameStringFromType(Tvsk6Material aValue);
    static QString KuerzelStringFromType(Tvsk6Material aValue);
    // The tolerant integer conversion of the text, then TypeFromIndex.
    static Tvsk6Material TypeFromIndexStr(const QString &aIndexStr);

    // The instance methods pass Value to the static ones, so the free-standing and the attached
    // form cannot give different codes or texts.
    int AsIndex() const { return IndexFromType(Value); }
    // Overwrites Value even when the code is unknown: the old material is replaced by emegal and
    // is not kept.
    void FromIndex(int aIndex) { Value = TypeFromIndex(aIndex); }
    QString AsName() const { return NameStringFromType(Value); }
    QString AsKuerzel() const { return KuerzelStringFromType(Value); }
    // Writes the stored code in decimal digits. TypeFromIndexStr is the way back.
    QString AsIndexStr() const { return QString::number(AsIndex()); }
};

int vsk6MarkeEcoIndexFromTyp(Tvsk6MarkeEco aTyp);
Tvsk6MarkeEco vsk6MarkeEcoTypFromIndex(int aIndex);
QString vsk6MarkeEcoNameFromTyp(Tvsk6MarkeEco aTyp);
// An unknown text gives the table's default, so a mistyped brand kind looks like a valid choice
// unless vsk6MarkeEcoNameIsValid is asked as well.
Tvsk6MarkeEco vsk6MarkeEcoTypFromName(const QString &aName);
bool vsk6MarkeEcoNameIsValid(const QString &aName);

int vsk6AsphaerischIndexFromTyp(TVsk6Asphaerisch aTyp);
TVsk6Asphaerisch vsk6AsphaerischTypFromIndex(int aIndex);
QString vsk6AsphaerischNameFromTyp(TVsk6Asphaerisch aTyp);
TVsk6Asphaerisch vsk6AsphaerischTypFromName(const QString &aName);
bool vsk6AsphaerischNameIsValid(const QString &aName);

int vsk6EntspiegelungIndexFromTyp(Tvsk6Entspiegelung aTyp);
Tvsk6Entspiegelung vsk6EntspiegelungTypFromIndex(int aIndex);
QString vsk6EntspiegelungNameFromTyp(Tvsk6Entspiegelung aTyp);

// Both raise the case error for a value outside the enumeration.
int vsk6FarbeIndexFromTyp(Tvsk6Farbe aTyp);
// Reading is lenient where writing is strict: an unknown code gives the default value and does not
// raise, because the look-up does not consult the outside rule.
Tvsk6Farbe vsk6FarbeTypFromIndex(int aIndex);
// The raised error carries the routine's name, put together from the table's stem and the suffix:
// vsk6Farbe and NameFromTyp give vsk6FarbeNameFromTyp.
QString vsk6FarbeNameFromTyp(Tvsk6Farbe aTyp);

int vsk6AbweichendeDMIndexFromTyp(Tvsk6AbweichendeDM aTyp);
Tvsk6AbweichendeDM vsk6AbweichendeDMTypFromIndex(int aIndex);
QString vsk6AbweichendeDMNameFromTyp(Tvsk6AbweichendeDM aTyp);

int vsk6GeoDurchmesserIndexFromTyp(Tvsk6GeoDurchmesser aTyp);
Tvsk6GeoDurchmesser vsk6GeoDurchmesserTypFromIndex(int aIndex);
QString vsk6GeoDurchmesserNameFromTyp(Tvsk6GeoDurchmesser aTyp);

int vsk6BlickrichtungIndexFromTyp(Tvsk6Blickrichtung aTyp);
Tvsk6Blickrichtung vsk6BlickrichtungTypFromIndex(int aIndex);
QString vsk6BlickrichtungNameFromTyp(Tvsk6Blickrichtung aTyp);
Tvsk6Blickrichtung vsk6BlickrichtungTypFromName(const QString &aName);

int vsk6StrasseneinschraenkungIndexFromTyp(Tvsk6Strasseneinschraenkung aTyp);
Tvsk6Strasseneinschraenkung vsk6StrasseneinschraenkungTypFromIndex(int aIndex);
QString vsk6StrasseneinschraenkungNameFromTyp(Tvsk6Strasseneinschraenkung aTyp);

int vsk6EinzelglasbestellungIndexFromTyp(Tvsk6Einzelglasbestellung aTyp);
Tvsk6Einzelglasbestellung vsk6EinzelglasbestellungTypFromIndex(int aIndex);
QString vsk6EinzelglasbestellungNameFromTyp(Tvsk6Einzelglasbestellung aTyp);
Tvsk6Einzelglasbestellung vsk6EinzelglasbestellungTypFromName(const QString &aName);
// Walks the same texts with the same case folding as the look-up by name, so both agree on what
// counts as a match.
bool vsk6EinzelglasbestellungNameIsValid(const QString &aName);

int vsk6EinzelglasbestellungOptionsIndexFromTyp(Tvsk6EinzelglasbestellungOptions aTyp);
// Codes here belong to the coating's own table. A code read for a lens has to go through
// vsk6EinzelglasbestellungTypFromIndex, even where the two enumerations have values of similar
// name.
Tvsk6EinzelglasbestellungOptions vsk6EinzelglasbestellungOptionsTypFromIndex(int aIndex);
QString vsk6EinzelglasbestellungOptionsNameFromTyp(Tvsk6EinzelglasbestellungOptions aTyp);

int vsk6WirkAddStufeIndexFromTyp(Tvsk6WirkAddStufe aTyp);
Tvsk6WirkAddStufe vsk6WirkAddStufeTypFromIndex(int aIndex);
QString vsk6WirkAddStufeNameFromTyp(Tvsk6WirkAddStufe aTyp);
Tvsk6WirkAddStufe vsk6WirkAddStufeTypFromName(const QString &aName);

// The look-ups of the near-segment kind take the first match.
int vsk6NahteiltypIndexFromTyp(TvskXNahteiltyp aTyp);
// The search stops at the first row that matches, so if two rows share a code the one with the
// lower ordinal is returned. Row order is part of the behaviour.
TvskXNahteiltyp vsk6NahteiltypTypFromIndex(int aIndex);
QString vsk6NahteiltypNameFromTyp(TvskXNahteiltyp aTyp);
TvskXNahteiltyp vsk6NahteiltypTypFromName(const QString &aName);

int vsk6EndrandungIndexFromTyp(Tvsk6Endrandung aTyp);
Tvsk6Endrandung vsk6EndrandungTypFromIndex(int aIndex);
QString vsk6EndrandungNameFromTyp(Tvsk6Endrandung aTyp);

int vsk6AbweichenderDurchmesserIndexFromTyp(Tvsk6AbweichenderDurchmesser aTyp);
Tvsk6AbweichenderDurchmesser vsk6AbweichenderDurchmesserTypFromIndex(int aIndex);
QString vsk6AbweichenderDurchmesserNameFromTyp(Tvsk6AbweichenderDurchmesser aTyp);

int vsk6AbweichendeDickeIndexFromTyp(Tvsk6AbweichendeDicke aTyp);
Tvsk6AbweichendeDicke vsk6AbweichendeDickeTypFromIndex(int aIndex);
QString vsk6AbweichendeDickeNameFromTyp(Tvsk6AbweichendeDicke aTyp);

int vsk6AbweichendeFormIndexFromTyp(Tvsk6AbweichendeForm aTyp);
Tvsk6AbweichendeForm vsk6AbweichendeFormTypFromIndex(int aIndex);
QString vsk6AbweichendeFormNameFromTyp(Tvsk6AbweichendeForm aTyp);

int vsk6OptionBonusfaehigIndexFromTyp(Tvsk6OptionBonusfaehig aTyp);
Tvsk6OptionBonusfaehig vsk6OptionBonusfaehigTypFromIndex(int aIndex);
QString vsk6OptionBonusfaehigNameFromTyp(Tvsk6OptionBonusfaehig aTyp);

int vsk6CleanschichtIndexFromTyp(TVsk6Cleanschicht aTyp);
TVsk6Cleanschicht vsk6CleanschichtTypFromIndex(int aIndex);
QString vsk6CleanschichtNameFromTyp(TVsk6Cleanschicht aTyp);

int vsk6HartschichtIndexFromTyp(TVsk6Hartschicht aTyp);
TVsk6Hartschicht vsk6HartschichtTypFromIndex(int aIndex);
QString vsk6HartschichtNameFromTyp(TVsk6Hartschicht aTyp);

// With aEgalLeer, the egal value gives an empty text; a value outside the
// enumeration raises the case error.
int vsk6BeschichtungSphTorIndexFromTyp(Tvsk6BeschichtungSphTor aTyp);
Tvsk6BeschichtungSphTor vsk6BeschichtungSphTorTypFromIndex(int aIndex);
// aEgalLeer affects bstEgal only; the other two values give their display text either way.
QString vsk6BeschichtungSphTorNameFromTyp(Tvsk6BeschichtungSphTor aTyp, bool aEgalLeer);

int vsk6BeschichtungEinMehrIndexFromTyp(Tvsk6BeschichtungEinMehr aTyp);
Tvsk6BeschichtungEinMehr vsk6BeschichtungEinMehrTypFromIndex(int aIndex);
QString vsk6BeschichtungEinMehrNameFromTyp(Tvsk6BeschichtungEinMehr aTyp, bool aEgalLeer);
Tvsk6BeschichtungEinMehr vsk6BeschichtungEinMehrTypFromName(const QString &aName);
// Clears aStrings first, then adds the texts in ordinal order. bemEgal appears as an entry when it
// is a member, since there is no aEgalLeer switch here.
void vsk6BeschichtungEinMehrSetToStrings(TStringList &aStrings, const Tvsk6BeschichtungEinMehrSet &aSet);
// Single vision (also extended) gives bemEinstaerken, every other focal kind bemMehrstaerken.
Tvsk6BeschichtungEinMehr vsk6BeschichtungEinMehrFromEinmehrstaerken(Tvsk6Einmehrstaerken aTyp);

int vsk6PreisFeldTypIndexFromTyp(Tvsk6PreisFeldTyp aTyp);
Tvsk6PreisFeldTyp vsk6PreisFeldTypTypFromIndex(int aIndex);
QString vsk6PreisFeldTypNameFromTyp(Tvsk6PreisFeldTyp aTyp);
Tvsk6PreisFeldTyp vsk6PreisFeldTypTypFromName(const QString &aName);
// Lists the members by ordinal, so the entries follow the order of the enumeration and not that of
// the caller.
void vsk6PreisFeldTypSetToStrings(TStringList &aStrings, const Tvsk6PreisFeldTypSet &aSet);

// The letter code ("TEC", "II80"); empty for iftNichtDefiniert.
int vsk6InformationFieldTypeIndexFromTyp(Tvsk6InformationFieldType aTyp);
Tvsk6InformationFieldType vsk6InformationFieldTypeTypFromIndex(int aIndex);
// Not a display text: it does not depend on the text table and there is no look-up from it back to
// the kind in this header.
QString vsk6InformationFieldTypeCodeFromTyp(Tvsk6InformationFieldType aTyp);

int vsk6CodeSubstActionIndexFromTyp(TVsk6CodeSubstAction aTyp);
TVsk6CodeSubstAction vsk6CodeSubstActionTypFromIndex(int aIndex);

int vsk6LieferbarkeitIndexFromTyp(Tvsk6Lieferbarkeit aTyp);
Tvsk6Lieferbarkeit vsk6LieferbarkeitTypFromIndex(int aIndex);
QString vsk6LieferbarkeitNameFromTyp(Tvsk6Lieferbarkeit aTyp);
// Needs the full display text; a stored code passed as digits is not recognised as a code and
// belongs in vsk6LieferbarkeitTypFromIndex.
Tvsk6Lieferbarkeit vsk6LieferbarkeitTypFromName(const QString &aName);

int vsk6PreisquelleTypIndexFromTyp(TVsk6PreisquelleTyp aTyp);
TVsk6PreisquelleTyp vsk6PreisquelleTypTypFromIndex(int aIndex);
