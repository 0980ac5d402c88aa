/*
 * Maps each enumeration value to its schema text and back through one string table per
 * enumeration. The specialisations of Table hold the texts in ordinal order, a default where the
 * enumeration is also read, and the helper name for errors; the conversion methods are generic and
 * take what they need from Table<E>. Writing indexes the table with the ordinal, reading searches
 * the texts and turns the position found into the value. The method bodies are here and not in the
 * header, so the instantiations at the end are what other units link against.
 */
#include "catalogue/types/rk7enums.h"

#include "foundation/exceptions.h"

#include <QLatin1StringView>

#include <array>

namespace {

// Declared only, so an enumeration without its own specialisation fails to compile when a
// conversion is instantiated for it, rather than running without texts.
template <typename E>
struct Table;

template <>
struct Table<TB2BCatalogAntireflexTypesEnum> {
    // Prefix of the error text: a bad value here is reported from
    // "TB2BCatalogAntireflexTypesEnumHelper.SchemaStringFromType".
    static constexpr const char *kHelper = "TB2BCatalogAntireflexTypesEnumHelper";
    static constexpr TB2BCatalogAntireflexTypesEnum kDefault = arNONE;
    // Position equals ordinal: arSUPER is 3 and finds "SUPER" at index 3. Reordering either the
    // enumeration or this list alone would silently exchange texts in written and read documents.
    static constexpr std::array<const char *, 5> kStrings{"NONE", "SINGLE", "MULTIPLE", "SUPER", "BACK"};
};

template <>
struct Table<TB2BCatalogColorTypesEnum> {
    static constexpr const char *kHelper = "TB2BCatalogColorTypesEnumHelper";
    // The default is not the first value: an unknown colour text is read as cotFILTER, with
    // ordinal 1, and not as cotNone.
    static constexpr TB2BCatalogColorTypesEnum kDefault = cotFILTER;
    // "None" is the one text here in mixed case. As the comparison is case-sensitive, "NONE" finds
    // no entry and gives cotFILTER.
    static constexpr std::array<const char *, 13> kStrings{"None",
                                                           "FILTER",
                                                           "COLOR",
                                                           "GRADIENT_SINGLE",
                                                           "GRADIENT_DOUBLE",
                                                           "GRADIENT_TRIPLE",
                                                           "INDIVIDUAL_FILTER",
                                                           "INDIVIDUAL_COLOR",
                                                           "INDIVIDUAL_GRADIENT_SINGLE",
                                                           "INDIVIDUAL_GRADIENT_DOUBLE",
                                                           "INDIVIDUAL_GRADIENT_TRIPLE",
                                                           "SAMPLE_COLOR",
                                                           "SAMPLE_GRADIENT"};
};

template <>
struct Table<TB2BCatalogFocalTypesEnum> {
    static constexpr const char *kHelper = "TB2BCatalogFocalTypesEnumHelper";
    static constexpr TB2BCatalogFocalTypesEnum kDefault = ftSINGLEVISION;
    // Laid out in rows of three, but still counted straight through: "PROGRESSIVE" is at index 4,
    // the ordinal of ftPROGRESSIVE.
    static constexpr std::array<const char *, 6> kStrings{"SINGLEVISION", "SINGLEVISIONEXTENDED", "BIFOCALS",
                                                          "TRIFOCALS",    "PROGRESSIVE",          "OFFICE"};
};

template <>
struct Table<TB2BCatalogHardTypesEnum> {
    static constexpr const char *kHelper = "TB2BCatalogHardTypesEnumHelper";
    static constexpr TB2BCatalogHardTypesEnum kDefault = htNONE;
    // "SUPER" is at index 2 here and at 3 in the antireflex table, so a text has a meaning only
    // together with its enumeration.
    static constexpr std::array<const char *, 3> kStrings{"NONE", "NORMAL", "SUPER"};
};

template <>
struct Table<TB2BCatalogMaterialsEnum> {
    static constexpr const char *kHelper = "TB2BCatalogMaterialsEnumHelper";
    // matGLASS is also the result for a material text that is not in the list; the reader gives
    // the caller no sign of it.
    static constexpr TB2BCatalogMaterialsEnum kDefault = matGLASS;
    static constexpr std::array<const char *, 4> kStrings{"GLASS", "PLASTIC", "POLYCARBONATE", "TRIVEX"};
};

template <>
struct Table<TB2BCatalogRefractionStepEnum> {
    static constexpr const char *kHelper = "TB2BCatalogRefractionStepEnumHelper";
    static constexpr TB2BCatalogRefractionStepEnum kDefault = rs1000;
    // Compared as text, not as numbers: "0.50" does not match "0.5" and gives the default rs1000,
    // so a step must be spelt exactly as here.
    static constexpr std::array<const char *, 5> kStrings{"1.0", "0.5", "0.25", "0.125", "0.01"};
};

// Has no kDefault, which is allowed because the members that use it require
// TB2BCatalogReadableEnum, and that concept excludes the order options.
template <>
struct Table<TB2BCatalogOrderOptionsEnum> {
    static constexpr const char *kHelper = "TB2BCatalogOrderOptionsEnumHelper";
    // The 81 texts run parallel to oropNONE (0) to oropATORIC_OPTIMISATION (80); BASE_CURVE, for
    // example, is 12 in both. A new option needs its text at the same position and a larger array
    // size. If the size grows without a text, the last entry is a null pointer that the bounds
    // check still counts.
    static constexpr std::array<const char *, 81> kStrings{"",
                                                           "BACK_VERTEX_DISTANCE",
                                                           "BACK_VERTEX_DISTANCE_REFRACTION",
                                                           "INTERPUPILLARY_DISTANCE",
                                                           "AXIS_GRADIENT_COLOR",
                                                           "MONOCUOLAR_CENTRATION_DISTANCE_FAR",
                                                           "MONOCUOLAR_CENTRATION_DISTANCE_NEAR",
                                                           "REFRACTION_FAR",
                                                           "REFRACTION_NEAR",
                                                           "PANTOSCOPIC_ANGLE_DEG",
                                                           "PANTOSCOPIC_ANGLE_MM",
                                                           "FRAME_WRAP_ANGLE",
                                                           "BASE_CURVE",
                                                           "BASE_CURVE_FLAT",
                                                           "BASE_CURVE_MORE_CURVED",
                                                           "BASE_CURVE_DEMO_LENS",
                                                           "BOX_WIDTH",
                                                           "BOX_HEIGHT",
                                                           "DISTANCE_BETWEEN_LENSES",
                                                           "FITTING_HEIGHT",
                                                           "INSET",
                                                           "HEAD_TILT",
                                                           "HEAD_TILT_MAGNITUDE",
                                                           "HEAD_CAPE",
                                                           "EYE_ROTATION_CENTER_DISTANCE_FRAME",
                                                           "EYE_ROTATION_CENTER_DISTANCE_CORNEA",
                                                           "FIRST_NAME",
                                                           "LAST_NAME",
                                                           "BIRTHDATE",
                                                           "CRAFTSMANMODE",
                                                           "APPLIANCE_WEIGHT",
                                                           "APPLIANCE_WEIGHT_FAR_PERCENT",
                                                           "APPLIANCE_WEIGHT_MIDDLE_PERCENT",
                                                           "APPLIANCE_WEIGHT_NEAR_PERCENT",
                                                           "DOMINANT_EYE",
                                                           "PROGRESSION_LENGTH",
                                                           "PROGRESSION_LENGTH_FRAMEFIT",
                                                           "PROGRESSION_LENGTH_CCODE",
                                                           "PROGRESSION_FAR_VISION_SHIFT_DISTANCE",
                                                           "PROGRESSION_MIDDLE_VISION_SHIFT_DISTANCE",
                                                           "PROGRESSION_NEAR_VISION_SHIFT_DISTANCE",
                                                           "HEAD_EYEMOVER_QUOTIENT",
                                                           "STABILITY_COEFFICIENT",
                                                           "ADDITION_REFRACTION_METHOD",
                                                           "SHAPE_EXPLICIT",
                                                           "SHAPE_TRACERDATA",
                                                           "SHAPE_SHAPEID_CATALOG",
                                                           "THICKNESS_EDGE",
                                                           "THICKNESS_CENTER",
                                                           "THICKNESS_DRILLHOLE",
                                                           "DESIGNTYPE",
                                                           "BRANDING",
                                                           "BRANDING_POSITION_POLAR",
                                                           "BRANDING_POSITION_CARTESIAN",
                                                           "ENGRAVING_TEXT",
                                                           "REFRACTION_DISTANCE_NEAR",
                                                           "DECENTRATION_HORIZONTAL",
                                                           "PROGRESSION_ZONE_CALCULATION_TYPE",
                                                           "OBJECT_DISTANCE_NEAR",
                                                           "OBJECT_DISTANCE_MIDDLE",
                                                           "OBJECT_DISTANCE_FAR",
                                                           "WAVEFRONTOPTIMISATION",
                                                           "HANDEDNESS",
                                                           "THINNINGPRISM_AUTO",
                                                           "THINNINGPRISM_VALUE",
                                                           "COLOR_NAME",
                                                           "REMARK",
                                                           "PUPIL_DIAMETER",
                                                           "ILLUMINANCE",
                                                           "NEAR_VISION_BEHAVIOUR",
                                                           "BODYHEIGHT",
                                                           "SENSITIVITY_FARVISION",
                                                           "SENSITIVITY_NEARVISION",
                                                           "SENSITIVITY_PREVIOUSDESIGN",
                                                           "INSURANCE_DURATION",
                                                           "BIOMETRIC_AXIAL_LENGTH",
                                                           "BIOMETRIC_CENTRAL_CORNEA_THICKNESS",
                                                           "BIOMETRIC_ANTERIOR_CHAMBER_DEPTH",
                                                           "BIOMETRIC_CRYSTALLINE_LENS_THICKNESS",
                                                           "ADDITION2",
                                                           "ATORIC_OPTIMISATION"};
};

} // namespace

template <TB2BCatalogEnum E>
E TB2BCatalogEnumHelper<E>::DefaultType() requires TB2BCatalogReadableEnum<E> {
    return Table<E>::kDefault;
}

// Looks the text up by ordinal in constant time. The bounds check comes first because an
// enumeration of one byte can hold values up to 255, for instance from a cast, far past the end of
// each table.
template <TB2BCatalogEnum E>
QString TB2BCatalogEnumHelper<E>::SchemaStringFromType(E aValue) {
    const auto &strings = Table<E>::kStrings;
    // For the 13 colours, cotSAMPLE_GRADIENT (12) passes and 13 raises. No lower check is needed,
    // as the underlying type is unsigned.
    if (size_t(aValue) >= strings.size())
        RaiseCaseNotHandled(QLatin1StringView(Table<E>::kHelper) + QStringLiteral(".SchemaStringFromType"),
                            QStringLiteral("aValue"));
    // toString makes a QString of its own from the Latin-1 literal, so the caller does not depend
    // on the table.
    return QLatin1StringView(strings[size_t(aValue)]).toString();
}

// Runs through the texts and takes the index of the match as the ordinal: "TRIFOCALS" is found at
// 3 and gives E(3), ftTRIFOCALS. Since unknown text gives the default without an error, the result
// does not show whether the text was "SINGLEVISION" or had no match.
template <TB2BCatalogEnum E>
E TB2BCatalogEnumHelper<E>::TypeFromSchemaString(const QString &aValue) requires TB2BCatalogReadableEnum<E> {
    const auto &strings = Table<E>::kStrings;
    for (size_t i = 0; i < strings.size(); ++i)
        if (aValue == QLatin1StringView(strings[i])) return E(i);
    return Table<E>::kDefault;
}

// Instantiates the whole helper, both directions. A further enumeration needs a Table
// specialisation, an entry in the TB2BCatalogEnum concept and a line here; without the line, users
// of the helper compile but do not link.
template struct TB2BCatalogEnumHelper<TB2BCatalogAntireflexTypesEnum>;
template struct TB2BCatalogEnumHelper<TB2BCatalogColorTypesEnum>;
template struct TB2BCatalogEnumHelper<TB2BCatalogFocalTypesEnum>;
template struct TB2BCatalogEnumHelper<TB2BCatalogHardTypesEnum>;
template struct TB2BCatalogEnumHelper<TB2BCatalogMaterialsEnum>;
template struct TB2BCatalogEnumHelper<TB2BCatalogRefractionStepEnum>;
// order options are only written
template QString TB2BCatalogEnumHelper<TB2BCatalogOrderOptionsEnum>::SchemaStringFromType(TB2BCatalogOrderOptionsEnum);
