#pragma once
// The kinds of order-option fields: the data an optician must or may send
// with a lens order. Every kind has its SF6 index (the number the SF6 tables
// and the catalogue XML store), a display text and, where the B2B catalogue
// has the same datum, the schema string of its RK7 order option. The table
// is the data file data/orderoptionfields.tsv, compiled in at build time.

#include "catalogue/types/rk7enums.h"
#include "catalogue/types/vskset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

enum TvskxOrderOptionsFeldTypEnum : quint8 {
    ooftNichtgefuellt,
    ooftHSAKorrektur,
    ooftHSARefraktion,
    ooftNormalPD,
    ooftEinschleifPD,
    ooftMONOCUOLAR_CENTRATION_DISTANCE_FAR,
    ooftMONOCUOLAR_CENTRATION_DISTANCE_NEAR,
    ooftEinzelPD,
    ooftZylinderAchse,
    ooftRefraktionFerne,
    ooftRefraktionNaehe,
    ooftFassungsvorneigungGradmm,
    ooftFassungsvorneigungGrad,
    ooftFassungsvorneigungmm,
    ooftFassungsscheibenwinkel,
    ooftBasiskurveWert,
    ooftBasiskurveFlachSteil,
    ooftBASE_CURVE_FLAT,
    ooftBASE_CURVE_MORE_CURVED,
    ooftBasiskurveMusterscheibe,
    ooftBoxBreite,
    ooftBoxHoehe,
    ooftAZG,
    ooftEinschleifhoehe,
    ooftInset,
    ooftKopfneigung,
    ooftKopfneigungGeringMittelStark,
    ooftKopfdrehwinkel,
    ooftAugendrehpunktAbstandBStrich,
    ooftAugendrehpunktAbstandZStrich,
    ooftVornameKunde,
    ooftNachnameKunde,
    ooftGeburtsdatum,
    ooftCraftsmanMode,
    ooftPraeferenz,
    ooftDominatesAuge,
    ooftProgressionslaenge,
    ooftProgressionslaengeFrameFitWert,
    ooftProgressionslaengeNahFernpunkte,
    ooftProgressionslaengeCCodeWert,
    ooftHeadEyeMoverQuotient,
    ooftStabilitaetsKoeffizient,
    ooftAdditionsmessverfahren,
    ooftGrobForm,
    ooftFeinForm,
    ooftFormNrDatenbank,
    ooftRanddicke,
    ooftMittendicke,
    ooftDickeAmBohrloch,
    ooftDesignTyp,
    ooftBrandingPosition,
    ooftCOLOR_NAME,
    ooftREMARK,
    ooftBRANDING_POSITION_POLAR,
    ooftBRANDING_POSITION_CARTESIAN,
    ooftBranding,
    ooftGravurtext,
    ooftGravurBitmap,
    ooftGravurposition,
    ooftRefraktionsabstandNaehe,
    ooftRefraktionsabstandFerne,
    ooftHorizontaleDezentration,
    ooftBerechnungsartProgressionslaenge,
    ooftHauptsehentfernungNaehe,
    ooftDesignwert,
    ooftDesignPunktFerne,
    ooftDesignPunktNaehe,
    ooftDesignPunktMitte,
    ooftArbeitsentfernungHauptsehentfernungMitte,
    ooftArbeitsentfernungHauptsehentfernungRaum,
    ooftDesignzahlRaum,
    ooftDesignzahlMitte,
    ooftDesignzahlNaehe,
    ooftWellenfrontoptimierung,
    ooftHaendigkeit,
    ooftThinningPrismAutoType,
    ooftThinningPrismValue,
    ooftPupillendurchmesser,
    ooftBeleuchtungsstaerke,
    ooftnvb,
    ooftBodyheight,
    ooftSensitivityFarVision,
    ooftSensitivityNearVision,
    ooftSensitivityPreviousDesign,
    ooftInsuranceDuration,
    ooftBIOMETRIC_AXIAL_LENGTH,
    ooftBIOMETRIC_CENTRAL_CORNEA_THICKNESS,
    ooftBIOMETRIC_ANTERIOR_CHAMBER_DEPTH,
    ooftBIOMETRIC_CRYSTALLINE_LENS_THICKNESS,
    ooftADDITION2,
    ooftATORIC_OPTIMISATION,
    ooftFeld900, ooftFeld901, ooftFeld902, ooftFeld903, ooftFeld904,
    ooftFeld905, ooftFeld906, ooftFeld907, ooftFeld908, ooftFeld909,
    ooftFeld910, ooftFeld911, ooftFeld912, ooftFeld913, ooftFeld914,
    ooftFeld915, ooftFeld916, ooftFeld917, ooftFeld918, ooftFeld919,
    ooftFeld920, ooftFeld921, ooftFeld922, ooftFeld923, ooftFeld924,
    ooftFeld925, ooftFeld926, ooftFeld927, ooftFeld928, ooftFeld929,
    ooftFeld930, ooftFeld931, ooftFeld932, ooftFeld933, ooftFeld934,
    ooftFeld935, ooftFeld936, ooftFeld937, ooftFeld938, ooftFeld939,
    ooftFeld940, ooftFeld941, ooftFeld942, ooftFeld943, ooftFeld944,
    ooftFeld945, ooftFeld946, ooftFeld947, ooftFeld948, ooftFeld949,
};
inline constexpr int kOrderOptionsFeldTypCount = ooftFeld949 + 1;

using TvskxOrderOptionsFeldTypSet = TVskSet<TvskxOrderOptionsFeldTypEnum, kOrderOptionsFeldTypCount>;
using TvskxOrderOptionsFeldTypArray = QList<TvskxOrderOptionsFeldTypEnum>;

// How an option must or may be transmitted (telephone/fax, data transfer).
enum TvskxOrderOptionsSf6PrioEnum : quint8 {
    oopNone,
    oopTelFaxMuss,
    oopTelFaxDFUEMuss,
    oopDFUEMuss,
    oopTelFaxDFUEKann,
};

// The routines of the field kinds. Those given a value outside the
// enumeration (reachable only by a cast) raise the case error.
struct TvskxOrderOptionsFeldTyp {
    static int IndexFromTyp(TvskxOrderOptionsFeldTypEnum aTyp);
    // Index 82 gives ooftGravurtext; otherwise the first kind with the
    // index, ooftNichtgefuellt for an unknown one.
    static TvskxOrderOptionsFeldTypEnum TypFromIndex(int aIndex);
    static QString NameFromTyp(TvskxOrderOptionsFeldTypEnum aTyp);
    // False for the RK7-only kinds (SF6 indexes 2000 and above).
    static bool HasSf6Index(TvskxOrderOptionsFeldTypEnum aTyp);
    // The SF6 index as text. An RK7-only kind raises with the flag, else gives
    // an empty text.
    static QString Sf6IndexStrFromTyp(TvskxOrderOptionsFeldTypEnum aTyp, bool aRaiseOnError);
    // "010: HSA-Korrektur"; an RK7-only kind is refused as above.
    static QString Sf6IndexStrNameFromTyp(TvskxOrderOptionsFeldTypEnum aTyp, bool aRaiseOnError);
    // False for the kinds the B2B catalogue cannot express.
    static bool HasRK7Counterpart(TvskxOrderOptionsFeldTypEnum aTyp);
    // The RK7 schema string (empty for ooftNichtgefuellt). A kind without
    // counterpart raises with the flag, else gives an empty text.
    static QString RK7NameFromTyp(TvskxOrderOptionsFeldTypEnum aTyp, bool aRaiseOnError);
    // The RK7 order option of the kind (oropNONE for ooftNichtgefuellt); a
    // kind without counterpart raises.
    static TB2BCatalogOrderOptionsEnum B2BCatalogOrderOptionsFromTyp(TvskxOrderOptionsFeldTypEnum aTyp);

    // Display texts and members in ordinal order.
    static QStringList SetToNameArray(const TvskxOrderOptionsFeldTypSet &aSet);
    static TvskxOrderOptionsFeldTypArray SetToArray(const TvskxOrderOptionsFeldTypSet &aSet);
    // The display texts in array order, joined by the separator.
    static QString ArrayToString(const TvskxOrderOptionsFeldTypArray &aArray, const QString &aSeparator);
    static QString SetToString(const TvskxOrderOptionsFeldTypSet &aSet, const QString &aSeparator);
    static QString SetToCommaText(const TvskxOrderOptionsFeldTypSet &aSet);
};

// The mandatory and the optional fields of one ordering channel.
struct Tvsk6OrderOptionsFeldTypSf6MussKannRec {
    TvskxOrderOptionsFeldTypSet Muss;
    TvskxOrderOptionsFeldTypSet Kann;

    void Clear();
    void RemoveooftNichtgefuellt();
    TvskxOrderOptionsFeldTypSet MussKann() const { return Muss + Kann; }

    friend Tvsk6OrderOptionsFeldTypSf6MussKannRec operator+(const Tvsk6OrderOptionsFeldTypSf6MussKannRec &a,
                                                            const Tvsk6OrderOptionsFeldTypSf6MussKannRec &b) {
        return {a.Muss + b.Muss, a.Kann + b.Kann};
    }
    friend bool operator==(const Tvsk6OrderOptionsFeldTypSf6MussKannRec &,
                           const Tvsk6OrderOptionsFeldTypSf6MussKannRec &) = default;
};
