#pragma once
// Small value routines of the lens data shared by the catalogue, the price
// formulas and the SF6 exchange: formula rounding, price multipliers, unit
// texts, lens-type names, sphere/toric decisions, fitting-height switches,
// the coating-price key, prism and cylinder codes, and the delivery window.

#include "catalogue/types/enums.h"
#include "catalogue/types/vskset.h"
#include "foundation/serialdate.h"

#include <QString>
#include <QStringList>

// Which designations and which code a text search looks at.
struct TVsk6SuchFilteroptionenBezeichnungCode {
    bool Bezeichnung1 = false;
    bool Bezeichnung2 = false;
    bool Bezeichnung3 = false;
    bool EdvCode1 = false;

    void SetAllTrue();
};

// Identifies the row of a coating price.
struct TvskxBeschichtungsPreisSf6Prop {
    Tvsk6Material Material = emegal;
    Tvsk6BeschichtungSphTor SphTor = bstEgal;
    Tvsk6BeschichtungEinMehr EinMehr = bemEgal;
    // Code of the lens with a special price; empty for the general price.
    QString SonderPreisGlasEDV;

    static TvskxBeschichtungsPreisSf6Prop create(Tvsk6Material aMaterial, Tvsk6BeschichtungSphTor aSphTor,
                                                 Tvsk6BeschichtungEinMehr aEinMehr,
                                                 const QString &aSonderPreisGlasEDV);
    static TvskxBeschichtungsPreisSf6Prop createEgal();
    // Dictionary key: "A" + the special-price lens code, or "B" + the codes of
    // material, sph/tor and single/multi ("B222").
    QString DictStríng() const;
};

// A quick index of lenses.
using TvskxQuickIndexSet = TVskSet<quint8, 256>;

// The price rounding of formulas: the first surcharge is added before
// rounding, the second after.
double vsk6FormelRunden(Tvsk6FormelRundenTyp aTyp, double aWert, double aZuschlagVorRunden,
                        double aZuschlagNachRunden);
// SF6 price columns hold integers: 100 for two decimals, 1 for none.
double vsk6PricefieldDecimalsDezimalmultiplikator(Tvsk6PricefieldDecimals aTyp);
// 1 "mm", 2 "dpt", 3 "%", 4 "h", 5 "cm/m"; empty without the flag or for another kind.
QString vsk6EinheitStr(bool aMitEinheit, int aEinheitTyp);
QString vsk6DezentrationStr(int aDezentration);
// aEgalModus for emegal: 1 names it Silikat, 2 gives an empty name, 3 names
// it "Material Unbekannt", any other leaves the material out.
QString vsk6GlastypName(Tvsk6Einmehrstaerken aEinMehr, Tvsk6Material aMaterial,
                        TVsk6GlastypNameReihenfolge aReihenfolge, int aEgalModus);
Tvsk6SphTorType vsk6SphTorTypeFromZylinder(double aZylinder);
Tvsk6BeschichtungSphTor vsk6BeschichtungSphTorFromZylinder(double aZylinder);

// Called after one of the four fitting-height switches got its new value;
// adjusts the others.
void vsk6FittingMinimumBottomUsedChanged(bool &aMinimumBottomUsed, bool &aMinimumTopUsed,
                                         bool &aRecomendedBottomUsed, bool &aRecomendedTopUsed);
void vsk6FittingMinimumTopUsedChanged(bool &aMinimumBottomUsed, bool &aMinimumTopUsed,
                                      bool &aRecomendedBottomUsed, bool &aRecomendedTopUsed);
void vsk6FittingRecomendedBottomUsedChanged(bool &aMinimumBottomUsed, bool &aMinimumTopUsed,
                                            bool &aRecomendedBottomUsed, bool &aRecomendedTopUsed);
void vsk6FittingRecomendedTopUsedChanged(bool &aMinimumBottomUsed, bool &aMinimumTopUsed,
                                         bool &aRecomendedBottomUsed, bool &aRecomendedTopUsed);

bool vsk6QuickIndexSetMatch(const TvskxQuickIndexSet &a, const TvskxQuickIndexSet &b);

// The cylinder codes "Z1".."Z3" and the prism codes "P1".."P6".
const QStringList &vsk6ZylinderCodes();
const QStringList &vsk6PrismaCodes();
bool vsk6IsZylinderCode(const QString &aCode);
bool vsk6IsPrismaCode(const QString &aCode);
bool vsk6IsPrismaOderZylinderCode(const QString &aCode);

// A zero date is always deliverable; a zero bound is open.
bool vsk6IstLieferbarAmDatum(TDateTime aDatum, TDateTime aLieferbarAb, TDateTime aLieferbarBis);
