/*
 * Declares seven one-byte enumerations and the typed bridge to their schema texts. AsSchemaString
 * and FromSchemaString deduce the enumeration from their argument and call TB2BCatalogEnumHelper,
 * whose bodies are defined and instantiated in the source file. Two concepts guard the bridge: one
 * admits exactly these enumerations, the other leaves out the order options, which are only
 * written. The order of the enumerators is part of the contract, as their ordinals index the
 * string tables.
 */
#pragma once
// The enumerations of the RK7 B2B catalogue schema with their schema strings.
// Each value is stored as one byte holding its ordinal; the schema strings are
// case-sensitive and written and read exactly as they stand.

#include <QString>
#include <QtGlobal>

#include <type_traits>

// Unscoped, so the names land in the surrounding scope; the prefix keeps arNONE and arSUPER apart
// from htNONE and htSUPER.
enum TB2BCatalogAntireflexTypesEnum : quint8 { arNONE, arSINGLE, arMULTIPLE, arSUPER, arBACK };

enum TB2BCatalogColorTypesEnum : quint8 {
    // Ordinal 0, so a value-initialised colour is cotNone, while an unknown schema text is read as
    // cotFILTER.
    cotNone,
    cotFILTER,
    cotCOLOR,
    cotGRADIENT_SINGLE,
    cotGRADIENT_DOUBLE,
    cotGRADIENT_TRIPLE,
    cotINDIVIDUAL_FILTER,
    cotINDIVIDUAL_COLOR,
    cotINDIVIDUAL_GRADIENT_SINGLE,
    cotINDIVIDUAL_GRADIENT_DOUBLE,
    cotINDIVIDUAL_GRADIENT_TRIPLE,
    cotSAMPLE_COLOR,
    cotSAMPLE_GRADIENT
};

enum TB2BCatalogFocalTypesEnum : quint8 {
    ftSINGLEVISION,
    ftSINGLEVISIONEXTENDED,
    ftBIFOCALS,
    ftTRIFOCALS,
    ftPROGRESSIVE,
    ftOFFICE
};

enum TB2BCatalogHardTypesEnum : quint8 { htNONE, htNORMAL, htSUPER };

// There is no value for "any material"; a catalogue value with that meaning has to be dealt with
// before the conversion.
enum TB2BCatalogMaterialsEnum : quint8 { matGLASS, matPLASTIC, matPOLYCARBONATE, matTRIVEX };

// Step widths in dioptres: 1.0, 0.5, 0.25, 0.125 and 0.01.
enum TB2BCatalogRefractionStepEnum : quint8 { rs1000, rs0500, rs0250, rs0125, rs0010 };

// The order-option parameters; oropNONE stands for no option (empty schema string).
enum TB2BCatalogOrderOptionsEnum : quint8 {
    // Has to stay first: ordinal 0 is the one whose table entry is the empty text, and all later
    // options count on from it.
    oropNONE,
    oropBACK_VERTEX_DISTANCE,
    oropBACK_VERTEX_DISTANCE_REFRACTION,
    oropINTERPUPILLARY_DISTANCE,
    oropAXIS_GRADIENT_COLOR,
    oropMONOCUOLAR_CENTRATION_DISTANCE_FAR,
    oropMONOCUOLAR_CENTRATION_DISTANCE_NEAR,
    oropREFRACTION_FAR,
    oropREFRACTION_NEAR,
    oropPANTOSCOPIC_ANGLE_DEG,
    oropPANTOSCOPIC_ANGLE_MM,
    oropFRAME_WRAP_ANGLE,
    oropBASE_CURVE,
    oropBASE_CURVE_FLAT,
    oropBASE_CURVE_MORE_CURVED,
    oropBASE_CURVE_DEMO_LENS,
    oropBOX_WIDTH,
    oropBOX_HEIGHT,
    oropDISTANCE_BETWEEN_LENSES,
    oropFITTING_HEIGHT,
    oropINSET,
    oropHEAD_TILT,
    oropHEAD_TILT_MAGNITUDE,
    oropHEAD_CAPE,
    oropEYE_ROTATION_CENTER_DISTANCE_FRAME,
    oropEYE_ROTATION_CENTER_DISTANCE_CORNEA,
    oropFIRST_NAME,
    oropLAST_NAME,
    oropBIRTHDATE,
    oropCRAFTSMANMODE,
    oropAPPLIANCE_WEIGHT,
    oropAPPLIANCE_WEIGHT_FAR_PERCENT,
    oropAPPLIANCE_WEIGHT_MIDDLE_PERCENT,
    oropAPPLIANCE_WEIGHT_NEAR_PERCENT,
    oropDOMINANT_EYE,
    oropPROGRESSION_LENGTH,
    oropPROGRESSION_LENGTH_FRAMEFIT,
    oropPROGRESSION_LENGTH_CCODE,
    oropPROGRESSION_FAR_VISION_SHIFT_DISTANCE,
    oropPROGRESSION_MIDDLE_VISION_SHIFT_DISTANCE,
    oropPROGRESSION_NEAR_VISION_SHIFT_DISTANCE,
    oropHEAD_EYEMOVER_QUOTIENT,
    oropSTABILITY_COEFFICIENT,
    oropADDITION_REFRACTION_METHOD,
    oropSHAPE_EXPLICIT,
    oropSHAPE_TRACERDATA,
    oropSHAPE_SHAPEID_CATALOG,
    oropTHICKNESS_EDGE,
    oropTHICKNESS_CENTER,
    oropTHICKNESS_DRILLHOLE,
    oropDESIGNTYPE,
    oropBRANDING,
    oropBRANDING_POSITION_POLAR,
    oropBRANDING_POSITION_CARTESIAN,
    oropENGRAVING_TEXT,
    oropREFRACTION_DISTANCE_NEAR,
    oropDECENTRATION_HORIZONTAL,
    oropPROGRESSION_ZONE_CALCULATION_TYPE,
    oropOBJECT_DISTANCE_NEAR,
    oropOBJECT_DISTANCE_MIDDLE,
    oropOBJECT_DISTANCE_FAR,
    oropWAVEFRONTOPTIMISATION,
    oropHANDEDNESS,
    oropTHINNINGPRISM_AUTO,
    oropTHINNINGPRISM_VALUE,
    oropCOLOR_NAME,
    oropREMARK,
    oropPUPIL_DIAMETER,
    oropILLUMINANCE,
    oropNEAR_VISION_BEHAVIOUR,
    oropBODYHEIGHT,
    oropSENSITIVITY_FARVISION,
    oropSENSITIVITY_NEARVISION,
    oropSENSITIVITY_PREVIOUSDESIGN,
    oropINSURANCE_DURATION,
    oropBIOMETRIC_AXIAL_LENGTH,
    oropBIOMETRIC_CENTRAL_CORNEA_THICKNESS,
    oropBIOMETRIC_ANTERIOR_CHAMBER_DEPTH,
    oropBIOMETRIC_CRYSTALLINE_LENS_THICKNESS,
    oropADDITION2,
    // Ordinal 80, the last of 81. Appending after it leaves the existing ordinals alone; inserting
    // further up shifts those of all later options, and with them the meaning of bytes already
    // stored.
    oropATORIC_OPTIMISATION,
};

// A closed list: a type not named here is rejected at compile time, even another enumeration with
// the same underlying type.
template <typename E>
concept TB2BCatalogEnum = std::is_same_v<E, TB2BCatalogAntireflexTypesEnum> ||
    std::is_same_v<E, TB2BCatalogColorTypesEnum> || std::is_same_v<E, TB2BCatalogFocalTypesEnum> ||
    std::is_same_v<E, TB2BCatalogHardTypesEnum> || std::is_same_v<E, TB2BCatalogMaterialsEnum> ||
    std::is_same_v<E, TB2BCatalogRefractionStepEnum> || std::is_same_v<E, TB2BCatalogOrderOptionsEnum>;

// An enumeration that is also read back from its schema string (all but the order options).
template <typename E>
concept TB2BCatalogReadableEnum = TB2BCatalogEnum<E> && !std::is_same_v<E, TB2BCatalogOrderOptionsEnum>;

// The requires clauses sit on the single members and not on the struct, so the helper can exist
// for the order options with SchemaStringFromType alone.
template <TB2BCatalogEnum E>
struct TB2BCatalogEnumHelper {
    // The value an unknown schema string gives.
    static E DefaultType() requires TB2BCatalogReadableEnum<E>;
    // Raises the unhandled-case error for a value outside the enumeration.
    static QString SchemaStringFromType(E aValue);
    // Exact, case-sensitive match of the whole text; the default when none matches.
    static E TypeFromSchemaString(const QString &aValue) requires TB2BCatalogReadableEnum<E>;
};

using TB2BCatalogAntireflexTypesEnumHelper = TB2BCatalogEnumHelper<TB2BCatalogAntireflexTypesEnum>;
using TB2BCatalogColorTypesEnumHelper = TB2BCatalogEnumHelper<TB2BCatalogColorTypesEnum>;
using TB2BCatalogFocalTypesEnumHelper = TB2BCatalogEnumHelper<TB2BCatalogFocalTypesEnum>;
using TB2BCatalogHardTypesEnumHelper = TB2BCatalogEnumHelper<TB2BCatalogHardTypesEnum>;
using TB2BCatalogMaterialsEnumHelper = TB2BCatalogEnumHelper<TB2BCatalogMaterialsEnum>;
using TB2BCatalogRefractionStepEnumHelper = TB2BCatalogEnumHelper<TB2BCatalogRefractionStepEnum>;
using TB2BCatalogOrderOptionsEnumHelper = TB2BCatalogEnumHelper<TB2BCatalogOrderOptionsEnum>;

// Lets callers write the text without naming the helper; a value outside the enumeration raises
// just as there.
template <TB2BCatalogEnum E>
QString AsSchemaString(E aValue) {
    return TB2BCatalogEnumHelper<E>::SchemaStringFromType(aValue);
}

// Overwrites aValue in each case. A variable holding ftOFFICE becomes ftSINGLEVISION when aText is
// unknown, so the old value does not survive as a fallback. Passing an order option does not
// compile.
template <TB2BCatalogReadableEnum E>
void FromSchemaString(E &aValue, const QString &aText) {
    aValue = TB2BCatalogEnumHelper<E>::TypeFromSchemaString(aText);
}
