#pragma once
// Conversions between the catalogue's own enumerations and diameter and their
// RK7 counterparts, both ways. Every pair maps one to one by declaration
// order, never by the catalogue's stored codes.

#include "catalogue/types/durchmesser.h"
#include "catalogue/types/enums.h"
#include "catalogue/types/rk7enums.h"
#include "catalogue/types/rk7ranges.h"

struct Tvsk6RK7EnumProcs {
    static TB2BCatalogFocalTypesEnum FocalTypeEnumFromVsk6EinMehr(Tvsk6Einmehrstaerken aValue);
    static Tvsk6Einmehrstaerken Vsk6EinMehrFromFocalTypeEnum(TB2BCatalogFocalTypesEnum aValue);

    static TB2BCatalogAntireflexTypesEnum antireflexEnumFromVsk6Entspiegelung(Tvsk6Entspiegelung aValue);
    static Tvsk6Entspiegelung Vsk6EntspiegelungFromantireflexEnum(TB2BCatalogAntireflexTypesEnum aValue);

    static TB2BCatalogColorTypesEnum colorEnumFromVsk6Farbe(Tvsk6Farbe aValue);
    static Tvsk6Farbe Vsk6FarbeFromcolorEnum(TB2BCatalogColorTypesEnum aValue);

    // emegal (any material) has no RK7 material: raises "Ungültiger Type".
    static TB2BCatalogMaterialsEnum MaterialTypeEnumFromVsk6Material(Tvsk6Material aValue);
    static Tvsk6Material Vsk6MaterialFromMaterialTypeEnum(TB2BCatalogMaterialsEnum aValue);

    static TB2BCatalogHardTypesEnum HardEnumFromVsk6Hart(TVsk6Hartschicht aValue);
    static TVsk6Hartschicht Vsk6HartFromHardEnum(TB2BCatalogHardTypesEnum aValue);

    static TB2BCatalogRefractionStepEnum RefractionStepEnumFromVsk6WirkAddStufe(Tvsk6WirkAddStufe aValue);
    static Tvsk6WirkAddStufe Vsk6WirkAddStufeFromRefractionStepEnum(TB2BCatalogRefractionStepEnum aValue);

    // Dm1 to the physical, Dm2 to the optical diameter, and the elliptic flag; never null.
    static TB2BCatalogDiameter DiameterFromVsk6Durchmesser(const Tvsk6Durchmesser &aValue);
    // Through the catalogue diameter's setters: a diameter above 99 raises its range error.
    static Tvsk6Durchmesser Vsk6DurchmesserFromDiameter(const TB2BCatalogDiameter &aValue);
};
