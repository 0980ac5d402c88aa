/*
 * Derives small values of the lens data from its arguments: keys, rounded prices, display texts,
 * classifications and date tests. Nothing is kept between calls except the two code lists, which
 * are built on first use. The four fitting-height functions change the caller's flags in place and
 * together keep one rule: no other height is in use without the minimum bottom height. An unknown
 * price-decimals kind raises, while an unknown unit gives an empty text.
 */
#include "catalogue/types/valueroutines.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <cmath>

void TVsk6SuchFilteroptionenBezeichnungCode::SetAllTrue() {
    Bezeichnung1 = true;
    Bezeichnung2 = true;
    Bezeichnung3 = true;
    EdvCode1 = true;
}

TvskxBeschichtungsPreisSf6Prop TvskxBeschichtungsPreisSf6Prop::create(Tvsk6Material aMaterial,
                                                                      Tvsk6BeschichtungSphTor aSphTor,
                                                                      Tvsk6BeschichtungEinMehr aEinMehr,
                                                                      const QString &aSonderPreisGlasEDV) {
    return {aMaterial, aSphTor, aEinMehr, aSonderPreisGlasEDV};
}

TvskxBeschichtungsPreisSf6Prop TvskxBeschichtungsPreisSf6Prop::createEgal() {
    return create(emegal, bstEgal, bemEgal, QString());
}

QString TvskxBeschichtungsPreisSf6Prop::DictStríng() const {
    // A special-price lens code decides alone: material, sph/tor and single/multi do not enter the
    // key, so entries that differ only in these share it. The leading letter keeps a lens code
    // made of digits apart from a key made of indices.
    if (!SonderPreisGlasEDV.isEmpty()) return QLatin1Char('A') + SonderPreisGlasEDV;
    return QLatin1Char('B') + Tvsk6MaterialHelper{Material}.AsIndexStr() +
           QString::number(vsk6BeschichtungSphTorIndexFromTyp(SphTor)) +
           QString::number(vsk6BeschichtungEinMehrIndexFromTyp(EinMehr));
}

double vsk6FormelRunden(Tvsk6FormelRundenTyp aTyp, double aWert, double aZuschlagVorRunden,
                        double aZuschlagNachRunden) {
    double r = aWert + aZuschlagVorRunden;
    // Each product and quotient is a double of its own before rounding.
    switch (aTyp) {
    // No rounding, but both surcharges still count. A value outside the enumeration matches no
    // case and ends the same way.
    case fru000: break;
    // Scales so that one step becomes 1, rounds to a whole number and scales back: 12.37 gives
    // 247.4, then 247, then 12.35.
    case fru005: r = RoundCommercial(r * 100 / 5) * 5 / 100; break;
    case fru010: r = RoundCommercial(r * 10) / 10; break;
    // The same for steps of a half: 12.37 gives 24.74, then 25, then 12.5.
    case fru050: r = RoundCommercial(r * 10 / 5) * 5 / 10; break;
    case fru100: r = RoundCommercial(r); break;
    case fru200: r = RoundCommercial(r / 2) * 2; break;
    case fru500: r = RoundCommercial(r / 5) * 5; break;
    case fru1000: r = RoundCommercial(r / 10) * 10; break;
    }
    // Added after rounding, so the result may lie off the step: 12.37 under fru100 with -0.05 here
    // gives 11.95.
    return r + aZuschlagNachRunden;
}

double vsk6PricefieldDecimalsDezimalmultiplikator(Tvsk6PricefieldDecimals aTyp) {
    switch (aTyp) {
    case pfdTwoDecimals: return 100;
    case pfdNoDeceimals: return 1;
    }
    throw Exception(QStringLiteral("vsk6PricefieldDecimalsDezimalmultiplikator -> aTyp = unbekannt"));
}

QString vsk6EinheitStr(bool aMitEinheit, int aEinheitTyp) {
    if (!aMitEinheit) return QString();
    switch (aEinheitTyp) {
    case 1: return QStringLiteral("mm");
    case 2: return QStringLiteral("dpt");
    case 3: return QStringLiteral("%");
    case 4: return QStringLiteral("h");
    case 5: return QStringLiteral("cm/m");
    default: return QString();
    }
}

QString vsk6DezentrationStr(int aDezentration) {
    // Zero and negative values both count as no variable decentration.
    return aDezentration <= 0 ? QStringLiteral("Keine variable Dezentration") : QString::number(aDezentration);
}

QString vsk6GlastypName(Tvsk6Einmehrstaerken aEinMehr, Tvsk6Material aMaterial,
                        TVsk6GlastypNameReihenfolge aReihenfolge, int aEgalModus) {
    if (aMaterial == emegal) {
        if (aEgalModus == 2) return QString();
        // The replaced material then takes the normal path below and gets its name like a given
        // one.
        if (aEgalModus == 1) aMaterial = emSilikat;
    }
    QString material;
    if (aMaterial != emegal)
        material = vsk6MaterialNameFromTyp(aMaterial);
    else if (aEgalModus == 3)
        material = QStringLiteral("Material Unbekannt");
    const QString focal = vsk6EinmehrstaerkenNameFromTyp(aEinMehr);
    const QString name = aReihenfolge == gtnrEinMehrMaterial ? focal + QLatin1Char(' ') + material
                                                             : material + QLatin1Char(' ') + focal;
    // When the material is left out, the joining blank stands at one end of the text; trimming
    // leaves just the focal name.
    return TrimBlanks(name);
}

Tvsk6SphTorType vsk6SphTorTypeFromZylinder(double aZylinder) {
    return doubZero(aZylinder) ? stSphaerisch : stTorisch;
}

Tvsk6BeschichtungSphTor vsk6BeschichtungSphTorFromZylinder(double aZylinder) {
    // Tests with TightZero where vsk6SphTorTypeFromZylinder tests with doubZero. Compare the two
    // near zero before replacing one function by the other.
    return TightZero(aZylinder) ? bstSphaerisch : bstTorisch;
}

void vsk6FittingMinimumBottomUsedChanged(bool &aMinimumBottomUsed, bool &aMinimumTopUsed,
                                         bool &aRecomendedBottomUsed, bool &aRecomendedTopUsed) {
    // The minimum bottom height carries the other three: clearing it clears them all, setting it
    // leaves them as they are.
    if (aMinimumBottomUsed) return;
    aMinimumTopUsed = false;
    aRecomendedBottomUsed = false;
    aRecomendedTopUsed = false;
}

void vsk6FittingMinimumTopUsedChanged(bool &aMinimumBottomUsed, bool &aMinimumTopUsed,
                                      bool & /*aRecomendedBottomUsed*/, bool & /*aRecomendedTopUsed*/) {
    if (aMinimumTopUsed) aMinimumBottomUsed = true;
}

void vsk6FittingRecomendedBottomUsedChanged(bool &aMinimumBottomUsed, bool & /*aMinimumTopUsed*/,
                                            bool &aRecomendedBottomUsed, bool & /*aRecomendedTopUsed*/) {
    if (aRecomendedBottomUsed) aMinimumBottomUsed = true;
}

void vsk6FittingRecomendedTopUsedChanged(bool &aMinimumBottomUsed, bool & /*aMinimumTopUsed*/,
                                         bool &aRecomendedBottomUsed, bool &aRecomendedTopUsed) {
    if (!aRecomendedTopUsed) return;
    // A recommended top needs both bottom heights; the minimum top is left as the user has it.
    aMinimumBottomUsed = true;
    aRecomendedBottomUsed = true;
}

bool vsk6QuickIndexSetMatch(const TvskxQuickIndexSet &a, const TvskxQuickIndexSet &b) {
    // One common member is enough: {3, 7} and {7, 200} match through 7. An empty set matches
    // nothing, not even another empty set.
    return !(a * b).IsEmpty();
}

const QStringList &vsk6ZylinderCodes() {
    static const QStringList codes{QStringLiteral("Z1"), QStringLiteral("Z2"), QStringLiteral("Z3")};
    return codes;
}

const QStringList &vsk6PrismaCodes() {
    static const QStringList codes{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"),
                                   QStringLiteral("P4"), QStringLiteral("P5"), QStringLiteral("P6")};
    return codes;
}

bool vsk6IsZylinderCode(const QString &aCode) {
    // Compares the whole code without regard to case: "z2" is found, "Z25" is not.
    return vsk6ZylinderCodes().contains(aCode.toUpper(), Qt::CaseInsensitive);
}

bool vsk6IsPrismaCode(const QString &aCode) { return vsk6PrismaCodes().contains(aCode.toUpper(), Qt::CaseInsensitive); }

bool vsk6IsPrismaOderZylinderCode(const QString &aCode) { return vsk6IsPrismaCode(aCode) || vsk6IsZylinderCode(aCode); }

bool vsk6IstLieferbarAmDatum(TDateTime aDatum, TDateTime aLieferbarAb, TDateTime aLieferbarBis) {
    if (doubZero(aDatum)) return true;
    // Both bounds are inclusive, and an open bound must be skipped before comparing: against an
    // end of zero, every ordinary date would count as too late.
    if (!doubZero(aLieferbarAb) && aDatum < aLieferbarAb) return false;
    if (!doubZero(aLieferbarBis) && aDatum > aLieferbarBis) return false;
    return true;
}
