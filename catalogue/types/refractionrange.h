#pragma once
// Refraction ranges: which prescriptions (sphere, cylinder and, for
// multifocal lenses, addition or degression) a lens or option can be made
// for. The sphere is bounded through the maximum meridian, the sphere shifted
// by a percentage of the cylinder; a cylinder of the other sign is transposed
// before the test.

#include "catalogue/types/enumrecord.h"

#include <QString>
#include <QtGlobal>

class TStringList;

enum TVskXAddDegEnum : quint8 { adAdd, adDeg };

// Whether the third dimension is an addition or a degression; stored as 0/1,
// written as "Add"/"Deg".
struct TVskXAddDeg : TVskEnumRecord<TVskXAddDegEnum, adAdd> {
    using TVskEnumRecord::TVskEnumRecord;

    static int EnumAsInteger(TVskXAddDegEnum aValue);
    static TVskXAddDegEnum EnumFromInteger(int aValue);
    static bool EnumFromInteger(int aValue, TVskXAddDegEnum &aEnum);
    static TVskXAddDegEnum EnumFromIntegerDef(int aValue, TVskXAddDegEnum aDefault);
    static QString EnumAsString(TVskXAddDegEnum aValue);
    // Case-sensitive.
    static TVskXAddDegEnum EnumFromString(const QString &aValue);
    static bool EnumFromString(const QString &aValue, TVskXAddDegEnum &aEnum);
    static TVskXAddDegEnum EnumFromStringDef(const QString &aValue, TVskXAddDegEnum aDefault);
    // Adds "Add" and "Deg" (the list is not cleared).
    static void FillStrings(TStringList &aStrings);

    int AsInteger() const { return EnumAsInteger(fValue); }
    void SetAsInteger(int aValue) { fValue = EnumFromInteger(aValue); }
    QString AsString() const { return EnumAsString(fValue); }
};

// Every writer clamps into its bounds (a value that is not a number is
// stored as 0). While the preset is used, the own addition/degression bounds
// cannot be written and the preset bounds are the effective ones.
class TVskxRefractionRange {
public:
    static TVskxRefractionRange Create(double aMaxMeridianFrom, double aMaxMeridianTo, double aCylinderFrom,
                                       double aCylinderTo, int aCylinderPartFrom, int aCylinderPartTo,
                                       TVskXAddDegEnum aAddDegUsage, double aAddDegFrom, double aAddDegTo,
                                       bool aAddDegVorgabeVerwenden, double aAddDegVorgabeFrom,
                                       double aAddDegVorgabeTo);

    // Bounds and percentages 0, usage adAdd, preset used with bounds 0.
    void Clear();
    // Writes every field through its writer, in field order, then orders the pairs.
    void SetData(double aMaxMeridianFrom, double aMaxMeridianTo, double aCylinderFrom, double aCylinderTo,
                 int aCylinderPartFrom, int aCylinderPartTo, TVskXAddDegEnum aAddDegUsage, double aAddDegFrom,
                 double aAddDegTo, bool aAddDegVorgabeVerwenden, double aAddDegVorgabeFrom, double aAddDegVorgabeTo);
    void SetDataAddVorgabe(bool aAddDegVorgabeVerwenden, double aAddDegVorgabeFrom, double aAddDegVorgabeTo);
    // Swaps every from/to pair whose from is greater than its to.
    void SortFromTo();
    // Takes the other range but keeps the own usage, effective addition/degression and preset.
    void AssignKeepAddDeg(const TVskxRefractionRange &aRefractionRange);
    // "-4000X4000X-2000X0X100X100X0X0": the bounds in thousandths, the percentages,
    // the effective addition/degression bounds.
    QString UniqueId() const;

    double MaxMeridianFrom() const { return FMaxMeridianFrom; }
    void SetMaxMeridianFrom(double aValue);
    double MaxMeridianTo() const { return FMaxMeridianTo; }
    void SetMaxMeridianTo(double aValue);
    double CylinderFrom() const { return FCylinderFrom; }
    void SetCylinderFrom(double aValue);
    double CylinderTo() const { return FCylinderTo; }
    void SetCylinderTo(double aValue);
    int CylinderPartFrom() const { return FCylinderPartFrom; }
    void SetCylinderPartFrom(int aValue);
    int CylinderPartTo() const { return FCylinderPartTo; }
    void SetCylinderPartTo(int aValue);
    double AddDegFrom() const { return FAddDegFrom; }
    void SetAddDegFrom(double aValue);
    double AddDegTo() const { return FAddDegTo; }
    void SetAddDegTo(double aValue);
    TVskXAddDegEnum AddDegUsage() const { return fAddDegUsage; }
    void SetAddDegUsage(TVskXAddDegEnum aValue) { fAddDegUsage = aValue; }
    bool RefractionRangeAddDegVorgabeVerwenden() const { return FRefractionRangeAddDegVorgabeVerwenden; }
    double RefractionRangeAddDegVorgabeFrom() const { return FRefractionRangeAddDegVorgabeFrom; }
    void SetRefractionRangeAddDegVorgabeFrom(double aValue);
    double RefractionRangeAddDegVorgabeTo() const { return FRefractionRangeAddDegVorgabeTo; }
    void SetRefractionRangeAddDegVorgabeTo(double aValue);
    double AddDegFromEffektiv() const;
    double AddDegToEffektiv() const;

    // aSph - aCylPart percent of aCyl.
    static double MeridianUsingCylinderPart(double aSph, double acyl, int aCylPart);
    double MaxMeridianFrom_UsingCylRange() const;
    double MaxMeridianTo_UsingCylRange() const;

    // Clears the range and sets it so that the sphere rectangle becomes its meridian bounds.
    void FitRangeToValueRect(double aValueRectSphFrom, double aValueRectSphTo, double aValueRectCylinderFrom,
                             double aValueRectCylinderTo, int aCylinderPartFrom, int aCylinderPartTo);
    static void FitRangeToValueRect(double aValueRectSphFrom, double aValueRectSphTo, double aValueRectCylinderFrom,
                                    double aValueRectCylinderTo, int aCylinderPartFrom, int aCylinderPartTo,
                                    TVskxRefractionRange &aRange);

    // Value tests; bounds may be given in either order and are inclusive.
    static bool InCylRange(double acyl, double aCylinderFrom, double aCylinderTo);
    bool InCylRange(double acyl) const;
    static bool InSphRange(double aSph, double acyl, double aMaxMeridianFrom, int aCylinderPartFrom,
                           double aMaxMeridianTo, int aCylinderPartTo);
    bool InSphRange(double aSph, double acyl) const;
    // A cylinder outside the interval whose negation lies in it is transposed first.
    static bool InRange(double aSph, double acyl, double aMaxMeridianFrom, double aMaxMeridianTo,
                        double aCylinderFrom, double aCylinderTo, int aCylinderPartFrom, int aCylinderPartTo);
    static bool InRange(double aSph, double acyl, double aAddDeg, double aMaxMeridianFrom, double aMaxMeridianTo,
                        double aCylinderFrom, double aCylinderTo, int aCylinderPartFrom, int aCylinderPartTo,
                        double aAddDegFrom, double aAddDegTo);
    bool InRange(double aSph, double acyl) const;
    // InRangeAdd or InRangeDeg, as the given usage says.
    bool InRange(double aSph, double acyl, double aAddDeg, TVskXAddDegEnum aAddDegUsage) const;
    // Raise unless the range is about addition (degression).
    bool InRangeAdd(double aSphFar, double acyl, double aAdd) const;
    bool InRangeDeg(double aSphNear, double acyl, double aDeg) const;

    // Interval tests: do the intervals overlap.
    static bool RangeInCylRange(double aCylinderFrom1, double aCylinderTo1, double aCylinderFrom2,
                                double aCylinderTo2);
    bool RangeInCylRange(double aCylinderFrom, double aCylinderTo) const;
    static bool RangeInSphRange(double aSphFrom, double aSphTo, double acyl, double aMaxMeridianFrom,
                                int aCylinderPartFrom, double aMaxMeridianTo, int aCylinderPartTo);
    bool RangeInSphRange(double aSphFrom, double aSphTo, double acyl) const;
    static bool RangeInRange(double aSphFrom, double aSphTo, double aCylFrom, double aCylTo,
                             double aMaxMeridianFrom, double aMaxMeridianTo, double aCylinderFrom,
                             double aCylinderTo, int aCylinderPartFrom, int aCylinderPartTo);
    bool RangeInRange(double aSphFrom, double aSphTo, double aCylFrom, double aCylTo) const;

private:
    // A fresh value holds zeros and no preset, so that Create writes the own bounds.
    double FMaxMeridianFrom = 0;
    double FMaxMeridianTo = 0;
    double FCylinderFrom = 0;
    double FCylinderTo = 0;
    qint32 FCylinderPartTo = 0;
    qint32 FCylinderPartFrom = 0;
    double FAddDegTo = 0;
    double FAddDegFrom = 0;
    TVskXAddDegEnum fAddDegUsage = adAdd;
    bool FRefractionRangeAddDegVorgabeVerwenden = false;
    double FRefractionRangeAddDegVorgabeTo = 0;
    double FRefractionRangeAddDegVorgabeFrom = 0;
};

// Transpositions of a prescription to the other cylinder convention: the
// sphere takes the cylinder added, the cylinder changes sign, the axis turns
// by 90 degrees within 0..179.
void TransposeToPlusCylinderAxis(double &aSph, double &aCyl, int &aAchse);
void TransposeToPlusCylinder(double &aSph, double &aCyl);
void TransposeToMinusCylinderAxis(double &aSph, double &aCyl, int &aAchse);
void TransposeToMinusCylinder(double &aSph, double &aCyl);
// To the minus form when the cylinder is positive, to the plus form when negative.
void TransposeCylinderAxis(double &aSph, double &aCyl, int &aAchse);
void TransposeCylinder(double &aSph, double &aCyl);
