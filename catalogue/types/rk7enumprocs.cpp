/*
 * Translates catalogue enumerations and diameters to RK7 and back. Each enumeration has one
 * constexpr table of value pairs, and both directions read it: ToRk7 searches by the catalogue
 * side, FromRk7 by the RK7 side, so the two cannot drift apart. A value that no row holds ends in
 * RaiseCaseNotHandled, named after the public method that was called. Diameters have no table;
 * their parts are copied one by one.
 */
#include "catalogue/types/rk7enumprocs.h"

#include "foundation/exceptions.h"

#include <array>
#include <utility>

namespace {

// N is written out per table: a surplus row does not compile, while a row too few does and leaves
// a value-initialised pair at the end. Change the number together with the rows.
template <typename V, typename R, size_t N>
using Pairs = std::array<std::pair<V, R>, N>;

// The value outside its enumeration is the only one without partner.
template <typename V, typename R, size_t N>
R ToRk7(const Pairs<V, R, N> &aPairs, V aValue, const char *aWhere) {
    // Linear search by equality, so neither the order of the rows nor the numeric values of the
    // enumerators matter; with at most 13 rows it stays short.
    for (const auto &[own, rk7] : aPairs)
        if (own == aValue) return rk7;
    // No return follows, so this call must not come back. aWhere puts the public method's name in
    // the error, since this helper serves all six tables.
    RaiseCaseNotHandled(QLatin1StringView(aWhere), QStringLiteral("aValue"));
}

// The first catalogue value, in declaration order, whose RK7 partner is aValue.
template <typename V, typename R, size_t N>
V FromRk7(const Pairs<V, R, N> &aPairs, R aValue, const char *aWhere) {
    for (const auto &[own, rk7] : aPairs)
        if (rk7 == aValue) return own;
    RaiseCaseNotHandled(QLatin1StringView(aWhere), QStringLiteral("aValue"));
}

constexpr Pairs<Tvsk6Einmehrstaerken, TB2BCatalogFocalTypesEnum, 6> kFocal{{
    {emEinstaerken, ftSINGLEVISION},
    {emEinstaerkenExtended, ftSINGLEVISIONEXTENDED},
    {emBifo, ftBIFOCALS},
    {emTrifo, ftTRIFOCALS},
    {emGleitsicht, ftPROGRESSIVE},
    {emOffice, ftOFFICE},
}};

constexpr Pairs<Tvsk6Entspiegelung, TB2BCatalogAntireflexTypesEnum, 5> kAntireflex{{
    {etkeine, arNONE},
    {eteinfachEt, arSINGLE},
    {etMehrfachEt, arMULTIPLE},
    {etSuperET, arSUPER},
    {etRueckseitigeET, arBACK},
}};

// Thirteen rows give each of the thirteen cot values a partner, so FromRk7 can only fail here for
// a value outside that enumeration.
constexpr Pairs<Tvsk6Farbe, TB2BCatalogColorTypesEnum, 13> kColor{{
    {faKeine, cotNone},
    {faFilter, cotFILTER},
    {faFarbe, cotCOLOR},
    {faEinfachVerlauf, cotGRADIENT_SINGLE},
    {faZweifachVerlauf, cotGRADIENT_DOUBLE},
    {faDreifachVerlauf, cotGRADIENT_TRIPLE},
    {facotINDIVIDUAL_FILTER, cotINDIVIDUAL_FILTER},
    {facotINDIVIDUAL_COLOR, cotINDIVIDUAL_COLOR},
    {facotINDIVIDUAL_GRADIENT_SINGLE, cotINDIVIDUAL_GRADIENT_SINGLE},
    {facotINDIVIDUAL_GRADIENT_DOUBLE, cotINDIVIDUAL_GRADIENT_DOUBLE},
    {facotINDIVIDUAL_GRADIENT_TRIPLE, cotINDIVIDUAL_GRADIENT_TRIPLE},
    {facotSAMPLE_COLOR, cotSAMPLE_COLOR},
    {facotSAMPLE_GRADIENT, cotSAMPLE_GRADIENT},
}};

// emegal (any material) has no partner.
constexpr Pairs<Tvsk6Material, TB2BCatalogMaterialsEnum, 4> kMaterial{{
    {emSilikat, matGLASS},
    {emKunststoff, matPLASTIC},
    {emPolycarbonat, matPOLYCARBONATE},
    {emTrivex, matTRIVEX},
}};

constexpr Pairs<TVsk6Hartschicht, TB2BCatalogHardTypesEnum, 3> kHard{{
    {hasNein, htNONE},
    {hasHart, htNORMAL},
    {hasSuperHart, htSUPER},
}};

// as001 belongs to rs0010, the step whose schema string is "0.01", and as0125 to rs0125, "0.125";
// the digits in the two names are not on one scale.
constexpr Pairs<Tvsk6WirkAddStufe, TB2BCatalogRefractionStepEnum, 5> kStep{{
    {as100, rs1000},
    {as050, rs0500},
    {as025, rs0250},
    {as0125, rs0125},
    {as001, rs0010},
}};

} // namespace

TB2BCatalogFocalTypesEnum Tvsk6RK7EnumProcs::FocalTypeEnumFromVsk6EinMehr(Tvsk6Einmehrstaerken aValue) {
    return ToRk7(kFocal, aValue, "Tvsk6RK7EnumProcs.FocalTypeEnumFromVsk6EinMehr");
}

Tvsk6Einmehrstaerken Tvsk6RK7EnumProcs::Vsk6EinMehrFromFocalTypeEnum(TB2BCatalogFocalTypesEnum aValue) {
    return FromRk7(kFocal, aValue, "Tvsk6RK7EnumProcs.Vsk6EinMehrFromFocalTypeEnum");
}

TB2BCatalogAntireflexTypesEnum Tvsk6RK7EnumProcs::antireflexEnumFromVsk6Entspiegelung(Tvsk6Entspiegelung aValue) {
    return ToRk7(kAntireflex, aValue, "Tvsk6RK7EnumProcs.antireflexEnumFromVsk6Entspiegelung");
}

Tvsk6Entspiegelung Tvsk6RK7EnumProcs::Vsk6EntspiegelungFromantireflexEnum(TB2BCatalogAntireflexTypesEnum aValue) {
    return FromRk7(kAntireflex, aValue, "Tvsk6RK7EnumProcs.Vsk6EntspiegelungFromantireflexEnum");
}

TB2BCatalogColorTypesEnum Tvsk6RK7EnumProcs::colorEnumFromVsk6Farbe(Tvsk6Farbe aValue) {
    return ToRk7(kColor, aValue, "Tvsk6RK7EnumProcs.colorEnumFromVsk6Farbe");
}

Tvsk6Farbe Tvsk6RK7EnumProcs::Vsk6FarbeFromcolorEnum(TB2BCatalogColorTypesEnum aValue) {
    return FromRk7(kColor, aValue, "Tvsk6RK7EnumProcs.Vsk6FarbeFromcolorEnum");
}

TB2BCatalogMaterialsEnum Tvsk6RK7EnumProcs::MaterialTypeEnumFromVsk6Material(Tvsk6Material aValue) {
    // Must stand before the lookup: kMaterial has no emegal row, so ToRk7 would report the value
    // as an unhandled case instead of with this message.
    if (aValue == emegal)
        RaiseJxError(QStringLiteral("Tvsk6RK7EnumProcs.MaterialTypeEnumFromVsk6Material"),
                     QStringLiteral("Ungültiger Type"));
    return ToRk7(kMaterial, aValue, "Tvsk6RK7EnumProcs.MaterialTypeEnumFromVsk6Material");
}

Tvsk6Material Tvsk6RK7EnumProcs::Vsk6MaterialFromMaterialTypeEnum(TB2BCatalogMaterialsEnum aValue) {
    return FromRk7(kMaterial, aValue, "Tvsk6RK7EnumProcs.Vsk6MaterialFromMaterialTypeEnum");
}

TB2BCatalogHardTypesEnum Tvsk6RK7EnumProcs::HardEnumFromVsk6Hart(TVsk6Hartschicht aValue) {
    return ToRk7(kHard, aValue, "Tvsk6RK7EnumProcs.HardEnumFromVsk6Hart");
}

TVsk6Hartschicht Tvsk6RK7EnumProcs::Vsk6HartFromHardEnum(TB2BCatalogHardTypesEnum aValue) {
    return FromRk7(kHard, aValue, "Tvsk6RK7EnumProcs.Vsk6HartFromHardEnum");
}

TB2BCatalogRefractionStepEnum Tvsk6RK7EnumProcs::RefractionStepEnumFromVsk6WirkAddStufe(Tvsk6WirkAddStufe aValue) {
    return ToRk7(kStep, aValue, "Tvsk6RK7EnumProcs.RefractionStepEnumFromVsk6WirkAddStufe");
}

Tvsk6WirkAddStufe Tvsk6RK7EnumProcs::Vsk6WirkAddStufeFromRefractionStepEnum(TB2BCatalogRefractionStepEnum aValue) {
    return FromRk7(kStep, aValue, "Tvsk6RK7EnumProcs.Vsk6WirkAddStufeFromRefractionStepEnum");
}

TB2BCatalogDiameter Tvsk6RK7EnumProcs::DiameterFromVsk6Durchmesser(const Tvsk6Durchmesser &aValue) {
    TB2BCatalogDiameter result;
    // The cast narrows to one byte, which holds each diameter up to the 99 that the catalogue
    // type's setters let through.
    result.SetPhysical(quint8(aValue.Dm1()));
    result.SetOptical(quint8(aValue.Dm2()));
    result.SetElliptic(aValue.felliptisch);
    return result;
}

Tvsk6Durchmesser Tvsk6RK7EnumProcs::Vsk6DurchmesserFromDiameter(const TB2BCatalogDiameter &aValue) {
    Tvsk6Durchmesser result;
    result.SetDm1(aValue.physical());
    result.SetDm2(aValue.optical());
    // The flag is assigned to the field directly, while both diameters go through setters that can
    // raise; on a raise no result reaches the caller.
    result.felliptisch = aValue.elliptic();
    return result;
}
