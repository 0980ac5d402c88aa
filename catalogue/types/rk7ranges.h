#pragma once
// RK7 composite records: the dioptre and percentage ranges, the decentration
// ranges, the validity period and the three diameter records. Each clears
// itself, compares itself, writes itself as one XML element (children back to
// back, no white space) and reads itself back on the parser's handler stack.

#include "catalogue/types/rk7record.h"
#include "catalogue/types/rk7simpletypes.h"

#include "foundation/serialdate.h"

#include <QIODevice>
#include <QString>

// Two dioptre bounds; the null markers take no part in emptiness or comparison.
template <typename Derived>
struct TB2BCatalogDptRange {
    TB2BCatalogDptValue fromValue;
    TB2BCatalogDptValue toValue;

    // Both bounds null.
    void Clear() {
        fromValue.SetIsNull(true);
        toValue.SetIsNull(true);
    }
    // Both bounds of magnitude at most 1e-12.
    bool IsEmpty() const { return TightZero(fromValue.Value()) && TightZero(toValue.Value()); }
    friend bool operator==(const Derived &a, const Derived &b) {
        return Rk7SameValue(a.fromValue.Value(), b.fromValue.Value()) &&
               Rk7SameValue(a.toValue.Value(), b.toValue.Value());
    }

    // "from" and "to" into the bounds; pops at the end tag of one of the record's element names.
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);

protected:
    void WriteElement(QIODevice &aStream, const QString &aElementName, bool aSkipZeroFrom) const;
};

struct TB2BCatalogPrism : TB2BCatalogDptRange<TB2BCatalogPrism> {
    static QString XmlTagName() { return QStringLiteral("prism"); }
    static bool IsOwnElement(const QString &aElement);
    // "from" is left out when zero.
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
};

// Serves as addition and as degression range.
struct TB2BCatalogAdditionRange : TB2BCatalogDptRange<TB2BCatalogAdditionRange> {
    static QString XmlTagNameAddition() { return QStringLiteral("addition"); }
    static QString XmlTagNameDegression() { return QStringLiteral("degression"); }
    static bool IsOwnElement(const QString &aElement);
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
};

struct TB2BCatalogCylinderRange : TB2BCatalogDptRange<TB2BCatalogCylinderRange> {
    static QString XmlTagName() { return QStringLiteral("cylinder"); }
    static bool IsOwnElement(const QString &aElement);
    // Always written.
    void WriteToStream(QIODevice &aStream, const QString &aElementName) const;
};

struct TB2BCatalogMaxMeridianRange : TB2BCatalogDptRange<TB2BCatalogMaxMeridianRange> {
    static QString XmlTagName() { return QStringLiteral("maxMeridian"); }
    static bool IsOwnElement(const QString &aElement);
    void SetIsNull(bool aValue) {
        fromValue.SetIsNull(aValue);
        toValue.SetIsNull(aValue);
    }
    // Always written.
    void WriteToStream(QIODevice &aStream, const QString &aElementName) const;
};

// The cylinder part in percent; a bound outside 0 to 100 read from XML raises.
struct TB2BCatalogCylinderPartRange {
    TB2BCatalogPercentShort fromValue;
    TB2BCatalogPercentShort toValue;

    static QString XmlTagName() { return QStringLiteral("cylinderPart"); }
    void Clear() {
        fromValue.SetIsNull(true);
        toValue.SetIsNull(true);
    }
    bool IsEmpty() const { return fromValue.Value() == 0 && toValue.Value() == 0; }
    friend bool operator==(const TB2BCatalogCylinderPartRange &a, const TB2BCatalogCylinderPartRange &b) {
        return a.fromValue.Value() == b.fromValue.Value() && a.toValue.Value() == b.toValue.Value();
    }
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// One decentration distance range.
struct TB2BCatalogDistanceRangeDecentration {
    double ValueMin = 0.0;
    double ValueMax = 0.0;

    static QString XmlTagNameIn() { return QStringLiteral("in"); }
    static QString XmlTagNameUp() { return QStringLiteral("up"); }
    void Clear() { ValueMin = ValueMax = 0.0; }
    bool IsEmpty() const { return TightZero(ValueMin) && TightZero(ValueMax); }
    friend bool operator==(const TB2BCatalogDistanceRangeDecentration &a,
                           const TB2BCatalogDistanceRangeDecentration &b) {
        return Rk7SameValue(a.ValueMin, b.ValueMin) && Rk7SameValue(a.ValueMax, b.ValueMax);
    }
    // "min" always, "max" left out when zero.
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// Horizontal (in) and vertical (up) decentration with the maximum radius.
struct TB2BCatalogInUpRangeDecentration {
    TB2BCatalogDistanceRangeDecentration inValue;
    TB2BCatalogDistanceRangeDecentration upValue;
    double MaxRadius = 0.0;

    static TB2BCatalogInUpRangeDecentration Create(double aInMin, double aInMax, double aUpMin, double aUpMax,
                                                   double aMaxRadius);
    static TB2BCatalogInUpRangeDecentration Create(double aInMin, double aInMax, double aUpMin, double aUpMax);
    static QString XmlTagName() { return QStringLiteral("decentration"); }
    void Clear();
    bool IsEmpty() const { return inValue.IsEmpty() && upValue.IsEmpty() && MaxRadius == 0.0; }
    friend bool operator==(const TB2BCatalogInUpRangeDecentration &a, const TB2BCatalogInUpRangeDecentration &b) {
        return a.inValue == b.inValue && a.upValue == b.upValue && a.MaxRadius == b.MaxRadius;
    }
    // "in" (also when empty), "up" (left out when empty), "maxRadius".
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// Validity period; a day number below 1 counts as no date.
struct TB2BCatalogDatePeriod {
    TDateTime startValue = 0;
    TDateTime EndValue = 0;

    static QString XmlTagName() { return QStringLiteral("valid"); }
    void Clear() { startValue = EndValue = 0; }
    bool IsEmpty() const { return startValue < 1 && EndValue < 1; }
    // The same date-time to the millisecond.
    friend bool operator==(const TB2BCatalogDatePeriod &a, const TB2BCatalogDatePeriod &b);
    // "start" and "end" as "yyyy-mm-dd", each left out when it holds no date.
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
    // An impossible date raises EConvertError.
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// A lens diameter in millimetres; each setter makes it non-null.
struct TB2BCatalogDiameter {
    quint8 foptical = 0;
    bool felliptic = false;
    quint8 fphysical = 0;
    bool IsNull = true;

    quint8 physical() const { return fphysical; }
    quint8 optical() const { return foptical; }
    bool elliptic() const { return felliptic; }
    void SetPhysical(quint8 aValue) {
        fphysical = aValue;
        IsNull = false;
    }
    void SetOptical(quint8 aValue) {
        foptical = aValue;
        IsNull = false;
    }
    void SetElliptic(bool aValue) {
        felliptic = aValue;
        IsNull = false;
    }

    static QString XmlTagName() { return QStringLiteral("diameter"); }
    void Clear() { *this = TB2BCatalogDiameter(); }
    bool IsEmpty() const { return IsNull; }
    // The null flag is not compared.
    friend bool operator==(const TB2BCatalogDiameter &a, const TB2BCatalogDiameter &b) {
        return a.fphysical == b.fphysical && a.foptical == b.foptical && a.felliptic == b.felliptic;
    }
    // "physical", "optical" (left out when 0), "elliptic" (only when true).
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// The smallest diameter of a lens range with its catalogue and special diameter steps.
struct TB2BCatalogDiameterSteps {
    quint8 physical = 0;
    quint8 catalogStep = 0;
    quint8 specialDiameterStep = 0;

    static TB2BCatalogDiameterSteps Create(quint8 aPhysical, quint8 aCatalogStep, quint8 aSpecialDiameterStep) {
        return {aPhysical, aCatalogStep, aSpecialDiameterStep};
    }
    static QString XmlTagName() { return QStringLiteral("minDiameter"); }
    void Clear() { *this = TB2BCatalogDiameterSteps(); }
    bool IsEmpty() const { return physical == 0 && catalogStep == 0 && specialDiameterStep == 0; }
    friend bool operator==(const TB2BCatalogDiameterSteps &a, const TB2BCatalogDiameterSteps &b) = default;
    // "physical", "catalogStep", "specialDiameterStep" (left out when 0).
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// A smallest physical diameter.
struct TB2BCatalogDiameterSimple {
    quint8 physical = 0;

    static QString XmlTagNameMinDiameter() { return QStringLiteral("minDiameter"); }
    void Clear() { physical = 0; }
    bool IsEmpty() const { return physical == 0; }
    friend bool operator==(const TB2BCatalogDiameterSimple &a, const TB2BCatalogDiameterSimple &b) = default;
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};
