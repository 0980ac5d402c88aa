#pragma once
// The small enumerations that configure the price-list items and page
// variables, with their stored codes (written into documents instead of the
// ordinal), their German display texts and the choice lists of the property
// window; and the designer price kinds with their language texts.

#include "catalogue/types/vskset.h"

#include <QString>
#include <QtGlobal>

class TStringList;

// The designer prices; the active one is the program's price mode.
enum Tvsk6DesiPreis : quint8 {
    dpEK,
    dpEkBonus,
    dpVk,
    dpVkInklVers,
    dpVk90,
    dpVk105,
    dpVk115,
    dpKalkVK,
    dpKalkVK90,
    dpKalkVK105,
    dpKalkVK115,
};
inline constexpr int vsk6DesiPreisCount = dpKalkVK115 + 1;

// The language text of a price kind (the fallback price label); a value
// outside the enumeration raises the case error.
QString vsk6DesiPreisLangStr(Tvsk6DesiPreis aDesiPreis);

// What a price-list element shows.
enum TPmxVSKDataAnzeigetyp : quint8 {
    PmxVskATName,
    PmxVskATEDV,
    PmxVskATGlasstaerke,
    PmxVskATDurchmesser,
    PmxVskATLieferbereich,
    PmxVskATGlasBeschreibung,
    PmxVskATInformation,
    PmxVskATPreis,
    PmxVskATPreisTyp,
    PmxVskATPreisBezeichnung,
};
inline constexpr int PmxVskATCount = PmxVskATPreisBezeichnung + 1;

// Member lists of the numbered enumerations below: P##1 .. P##n.
#define VSK_DESI_N4(P) P##1, P##2, P##3, P##4
#define VSK_DESI_N5(P) VSK_DESI_N4(P), P##5
#define VSK_DESI_N8(P) VSK_DESI_N5(P), P##6, P##7, P##8
#define VSK_DESI_N9(P) VSK_DESI_N8(P), P##9
#define VSK_DESI_TENS(P, t) P##t##0, P##t##1, P##t##2, P##t##3, P##t##4, P##t##5, P##t##6, P##t##7, P##t##8, P##t##9

// The display extra of a price-list element: which power, price field or line.
enum TPmxVSKDataAnzeigetypZusatz : quint8 {
    PmxVskATZNone,
    PmxVskATZSph,
    PmxVskATZCyl,
    PmxVskATZSphCyl,
    // price kinds of older documents
    PmxVskATZListenEK,
    PmxVskATZEmpfVK,
    PmxVskATZBonusEK,
    PmxVskATZBerechneterVK,
    PmxVskATZBerechneterVKPlusHWL,
    PmxVskATZErtrag,
    PmxVskATZHWL,
    VSK_DESI_N5(PmxVskATZPreis),
    VSK_DESI_N9(PmxVskATZNr),
    VSK_DESI_TENS(PmxVskATZInfozeile, 8),
};
inline constexpr int PmxVskATZCount = PmxVskATZInfozeile89 + 1;

// Which page variable a page-variable item shows.
enum TPmxVSKSeitenvariableAnzeigetyp : quint8 {
    VSK_DESI_N9(PmxVSKSVATGlas),
    VSK_DESI_TENS(PmxVSKSVATGlas, 1),
    VSK_DESI_TENS(PmxVSKSVATGlas, 2),
    PmxVSKSVATGlas30,
    VSK_DESI_N9(PmxVSKSVATZuschlag),
    VSK_DESI_TENS(PmxVSKSVATZuschlag, 1),
    PmxVSKSVATZuschlag20,
    VSK_DESI_N8(PmxVSKSVATZuschlag2),
    PmxVSKSVATFreitext,
    PmxVSKSVATSeitenEigenschaften,
};
inline constexpr int PmxVskSVATCount = PmxVSKSVATSeitenEigenschaften + 1;
using TPmxVSKSeitenvariableAnzeigetypSet = TVskSet<TPmxVSKSeitenvariableAnzeigetyp, PmxVskSVATCount>;
// A lens slot ("Glas 1" .. "Glas 30") or a surcharge slot ("Zuschlag 1" .. "Zuschlag 28").
inline constexpr bool IsLensKind(TPmxVSKSeitenvariableAnzeigetyp aTyp) {
    return aTyp >= PmxVSKSVATGlas1 && aTyp <= PmxVSKSVATGlas30;
}
inline constexpr bool IsSurchargeKind(TPmxVSKSeitenvariableAnzeigetyp aTyp) {
    return aTyp >= PmxVSKSVATZuschlag1 && aTyp <= PmxVSKSVATZuschlag28;
}
static_assert(sizeof(TPmxVSKSeitenvariableAnzeigetypSet) == 8);

// The extra of a page-variable item.
enum TPmxVSKSeitenvariableAnzeigetypZusatz : quint8 {
    PmxVSKSVATZNichtDefiniert,
    VSK_DESI_N9(PmxVSKSVATZGlasTitel),
    PmxVSKSVATZGlasTitel10,
    PmxVSKSVATZGlasTitel11,
    PmxVSKSVATZGlasName,
    PmxVSKSVATZGlasEDV,
    PmxVSKSVATZGlasEDV123,
    PmxVSKSVATZGlasEDV456,
    PmxVSKSVATZGlasDurchmesser,
    PmxVSKSVATZGlasZuschlagname1,
    PmxVSKSVATZGlasZuschlagEdv1,
    PmxVSKSVATZGlasZuschlagname2,
    PmxVSKSVATZGlasZuschlagEdv2,
    PmxVSKSVATZGlasZuschlagname3,
    PmxVSKSVATZGlasZuschlagEdv3,
    PmxVSKSVATZGlasZuschlagname4,
    PmxVSKSVATZGlasZuschlagEdv4,
    PmxVSKSVATZGlasZuschlagname5,
    PmxVSKSVATZGlasZuschlagEdv5,
    VSK_DESI_N4(PmxVSKSVATZGlasPreisS1C),
    VSK_DESI_N4(PmxVSKSVATZGlasPreisS2C),
    VSK_DESI_N4(PmxVSKSVATZGlasPreisS3C),
    VSK_DESI_N4(PmxVSKSVATZGlasPreisS4C),
    VSK_DESI_N4(PmxVSKSVATZGlasPreisS5C),
    VSK_DESI_N4(PmxVSKSVATZGlasPreisS6C),
    VSK_DESI_N4(PmxVSKSVATZGlasPreisS7C),
    VSK_DESI_N4(PmxVSKSVATZGlasPreisS8C),
    VSK_DESI_N8(PmxVSKSVATZGlasSphS),
    VSK_DESI_N4(PmxVSKSVATZGlasCylC),
    VSK_DESI_N8(PmxVSKSVATZGlasDurchmesser),
    VSK_DESI_N8(PmxVSKSVATZGlasDurchmesserElliptischText),
    VSK_DESI_N8(PmxVSKSVATZGlasDurchmesserSphVon),
    VSK_DESI_N8(PmxVSKSVATZGlasDurchmesserSphBis),
    VSK_DESI_N8(PmxVSKSVATZGlasDurchmesserCylBis),
    VSK_DESI_N8(PmxVSKSVATZGlasDurchmesserAddVon),
    VSK_DESI_N8(PmxVSKSVATZGlasDurchmesserAddBis),
    VSK_DESI_N8(PmxVSKSVATZGlasWirkungSphVonBis),
    VSK_DESI_N8(PmxVSKSVATZGlasWirkungSphVon),
    VSK_DESI_N8(PmxVSKSVATZGlasWirkungSphBis),
    VSK_DESI_N8(PmxVSKSVATZGlasWirkungDM),
    PmxVSKSVATZGlasEigenschaftBrechungsIndex,
    PmxVSKSVATZGlasEigenschaftAbbe,
    PmxVSKSVATZGlasEigenschaftDichte,
    PmxVSKSVATZGlasEigenschaftUVA,
    PmxVSKSVATZGlasEigenschaftUVKante,
    PmxVSKSVATZZuschlagName,
    PmxVSKSVATZZuschlagEDV,
    PmxVSKSVATZZuschlagPreis,
    PmxVSKSVATZZuschlagTitel1,
    PmxVSKSVATZZuschlagTitel2,
    PmxVSKSVATZInfozeileTechnischeProduktbeschreibung,
    PmxVSKSVATZInfozeileMarketingBeschreibung,
    PmxVSKSVATZInfozeileBestellinformationen,
    PmxVSKSVATZInfozeileLieferhinweise,
    PmxVSKSVATZInfozeileLieferbereichsergaenzungen,
    PmxVSKSVATZInfozeileMPGHinweise,
    PmxVSKSVATZInfozeileUrlImage,
    PmxVSKSVATZInfozeileUrlTechnischeProduktbeschreibung,
    PmxVSKSVATZInfozeileUrlMarketingBeschreibung,
    PmxVSKSVATZInfozeileUrlBestellinformationen,
    PmxVSKSVATZInfozeileUrlLieferhinweise,
    PmxVSKSVATZInfozeileUrlLieferbereichsergaenzungen,
    PmxVSKSVATZInfozeileUrlMPGHinweise,
    VSK_DESI_TENS(PmxVSKSVATZInfozeileIntern, 8),
    VSK_DESI_TENS(PmxVSKSVATZInfozeileIntern, 9),
    VSK_DESI_N9(PmxVSKSVATZFreitextS1Z),
    VSK_DESI_N9(PmxVSKSVATZFreitextS2Z),
    VSK_DESI_N9(PmxVSKSVATZFreitextS3Z),
    VSK_DESI_N9(PmxVSKSVATZFreitextS4Z),
    VSK_DESI_N9(PmxVSKSVATZFreitextS5Z),
    PmxVSKSVATZSeitenEigenschaftSeitennummer,
    PmxVSKSVATZSeitenEigenschaftSeitennummerZusatz,
};
inline constexpr int PmxVskSVATZCount = PmxVSKSVATZSeitenEigenschaftSeitennummerZusatz + 1;
using TPmxVSKSeitenvariableAnzeigetypZusatzSet = TVskSet<TPmxVSKSeitenvariableAnzeigetypZusatz, PmxVskSVATZCount>;
static_assert(sizeof(TPmxVSKSeitenvariableAnzeigetypZusatzSet) == 32);

// The surcharge sets of a lens price, each written with ascending digits, in
// text order; the digits are the stored code.
#define VSK_DESI_PK_DIGITS(X)                                                                                   \
    X(1) X(12) X(123) X(1234) X(1235) X(124) X(1245) X(125) X(13) X(134) X(1345) X(135) X(14) X(145) X(15) X(2) \
        X(23) X(234) X(2345) X(235) X(24) X(245) X(25) X(3) X(34) X(345) X(35) X(4) X(45) X(5)

// Which of the five surcharges of a lens slot a page-variable lens price includes.
enum TPmxVSKSeitenvariableAnzeigetypPreiskombination : quint8 {
    PmxVSKSVATPKGlasAlleZuschlaege,
    PmxVSKSVATPKGlasOhneZuschlaege,
#define VSK_DESI_PK_MEMBER(d) PmxVSKSVATPKGlasZuschlag##d,
    VSK_DESI_PK_DIGITS(VSK_DESI_PK_MEMBER)
#undef VSK_DESI_PK_MEMBER
};
inline constexpr int PmxVskSVATPKCount = PmxVSKSVATPKGlasZuschlag5 + 1;

#undef VSK_DESI_N4
#undef VSK_DESI_N5
#undef VSK_DESI_N8
#undef VSK_DESI_N9
#undef VSK_DESI_TENS

// Which way a delivery-range bar runs.
enum TVSKRangeBarOrientation : quint8 { rboHorizontal, rboVertical };

// ---- display type: an unknown code or text gives PmxVskATName
int CodeFromPmxVskAT(TPmxVSKDataAnzeigetyp aTyp);
TPmxVSKDataAnzeigetyp PmxVskATFromCode(int aCode);
QString StringFromPmxVskAT(TPmxVSKDataAnzeigetyp aTyp);
TPmxVSKDataAnzeigetyp PmxVskATFromString(const QString &aText);

// ---- display extra: code 0 gives PmxVskATZNone, any other unknown code
// PmxVskATZSph; an unknown text gives PmxVskATZNone
int CodeFromPmxVskATZ(TPmxVSKDataAnzeigetypZusatz aTyp);
TPmxVSKDataAnzeigetypZusatz PmxVskATZFromCode(int aCode);
QString StringFromPmxVskATZ(TPmxVSKDataAnzeigetypZusatz aTyp);
TPmxVSKDataAnzeigetypZusatz PmxVskATZFromString(const QString &aText);
// The price field (1..5) of a price extra; PmxVskATZNone counts as field 1.
// Any other extra raises.
int IndexFromPmxVskATZPreis(TPmxVSKDataAnzeigetypZusatz aTyp);

// ---- page-variable type: an unknown code or text gives PmxVSKSVATGlas1
int CodeFromPmxVskSVAT(TPmxVSKSeitenvariableAnzeigetyp aTyp);
TPmxVSKSeitenvariableAnzeigetyp PmxVskSVATFromCode(int aCode);
QString StringFromPmxVskSVAT(TPmxVSKSeitenvariableAnzeigetyp aTyp);
TPmxVSKSeitenvariableAnzeigetyp PmxVskSVATFromString(const QString &aText);
void PmxVskSVATToStrings(TStringList &aStrings);
void PmxVskSVATSetToStrings(TStringList &aStrings, const TPmxVSKSeitenvariableAnzeigetypSet &aSet);

// ---- page-variable extra: an unknown code or text gives PmxVSKSVATZNichtDefiniert
int CodeFromPmxVskSVATZ(TPmxVSKSeitenvariableAnzeigetypZusatz aTyp);
TPmxVSKSeitenvariableAnzeigetypZusatz PmxVskSVATZFromCode(int aCode);
QString StringFromPmxVskSVATZ(TPmxVSKSeitenvariableAnzeigetypZusatz aTyp);
TPmxVSKSeitenvariableAnzeigetypZusatz PmxVskSVATZFromString(const QString &aText);
// The extras a page-variable item of the type offers, "Nicht definiert" last.
void PmxVskSVATZToStringsForSVAT(TStringList &aStrings, TPmxVSKSeitenvariableAnzeigetyp aTyp);
void PmxVskSVATZSetToStrings(TStringList &aStrings, const TPmxVSKSeitenvariableAnzeigetypZusatzSet &aSet);
// The information kind ordinal (1..33) of an information-line extra, else 0.
int InfozeileIndexFromPmxVskSVATZ(TPmxVSKSeitenvariableAnzeigetypZusatz aTyp);

// ---- price combination: an unknown code or text gives PmxVSKSVATPKGlasAlleZuschlaege
int CodeFromPmxVskSVATPK(TPmxVSKSeitenvariableAnzeigetypPreiskombination aTyp);
TPmxVSKSeitenvariableAnzeigetypPreiskombination PmxVskSVATPKFromCode(int aCode);
QString StringFromPmxVskSVATPK(TPmxVSKSeitenvariableAnzeigetypPreiskombination aTyp);
TPmxVSKSeitenvariableAnzeigetypPreiskombination PmxVskSVATPKFromString(const QString &aText);
// The 32 combinations for a lens type; empty for every other type.
void PmxVskSVATPKToStrings(TStringList &aStrings, TPmxVSKSeitenvariableAnzeigetyp aTyp);
