#pragma once
// RK7 records of what a lens can be ordered in: the refraction ranges with
// their step widths, the online-order flags, the lens range and the lens
// material property.

#include "catalogue/types/rk7enums.h"
#include "catalogue/types/rk7ranges.h"

#include <QIODevice>
#include <QString>

#include <vector>

struct TB2BCatalogLensRange;

// Step widths of sphere, cylinder and addition or degression. The marker tells
// which of addition and degression is in use: "x" for the degression.
struct TB2BCatalogRefractionSteps {
    QString fUseDegression = QStringLiteral("x");
    TB2BCatalogRefractionStepEnum Fdegression = rs0250;
    TB2BCatalogRefractionStepEnum Faddition = rs0250;
    TB2BCatalogRefractionStepEnum sphere = rs0250;
    TB2BCatalogRefractionStepEnum cylinder = rs0250;

    TB2BCatalogRefractionStepEnum addition() const { return Faddition; }
    TB2BCatalogRefractionStepEnum degression() const { return Fdegression; }
    // Stores the addition step and puts it in use.
    void SetAddition(TB2BCatalogRefractionStepEnum aValue);
    // Stores the degression step and puts it in use.
    void SetDegression(TB2BCatalogRefractionStepEnum aValue);
    bool UseDegression() const { return !fUseDegression.isEmpty(); }

    static QString XmlTagName() { return QStringLiteral("steps"); }
    // Every step 0.25, the degression in use.
    void Clear();
    // Every step 0.25 (the marker is not looked at).
    bool IsEmpty() const;
    // Each step unless 0.25; the addition or the degression as the marker says.
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
    // A read addition or degression step goes through its setter, so it is written back.
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// One refraction range.
struct TB2BCatalogRefraction {
    TB2BCatalogMaxMeridianRange maxMeridian;
    TB2BCatalogCylinderRange cylinder;
    TB2BCatalogCylinderPartRange cylinderPart;
    TB2BCatalogAdditionRange addition;
    TB2BCatalogAdditionRange degression;

    static QString XmlTagName() { return QStringLiteral("refraction"); }
    void Clear();
    friend bool operator==(const TB2BCatalogRefraction &a, const TB2BCatalogRefraction &b) {
        return a.maxMeridian == b.maxMeridian && a.cylinder == b.cylinder && a.cylinderPart == b.cylinderPart &&
               a.addition == b.addition && a.degression == b.degression;
    }
    // The addition range when it is not empty, otherwise the degression range when that is not.
    void WriteToStream(QIODevice &aStream, const QString &aElementName) const;
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// The refraction ranges of a lens range with their common step widths.
struct TB2BCatalogRefractions {
    std::vector<TB2BCatalogRefraction> fdata;
    TB2BCatalogRefractionSteps steps;

    int Count() const { return int(fdata.size()); }
    // Appends a copy (no test for duplicates) and returns its index.
    int Add(const TB2BCatalogRefraction &aItem);
    const TB2BCatalogRefraction &Getrefraction(int index) const;
    TB2BCatalogRefraction &Getrefraction(int index);
    // The first index of an equal refraction, or -1.
    int IndexFromRefraction(const TB2BCatalogRefraction &aRefraction) const;

    static QString XmlTagName() { return QStringLiteral("refractions"); }
    void Clear();
    // No refraction; the steps are not looked at.
    bool IsEmpty() const { return fdata.empty(); }
    // Same count and every refraction of b found in a; the steps are not compared.
    friend bool operator==(const TB2BCatalogRefractions &a, const TB2BCatalogRefractions &b);
    // Reports "count=0" when there is no refraction (which raises while the
    // recorder does not collect).
    void CheckWritable() const;
    void WriteToStream(QIODevice &aStream, const QString &aElementName) const;
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);

private:
    friend struct TB2BCatalogLensRange; // checks before its own start tag
    void WriteElement(QIODevice &aStream, const QString &aElementName) const;
};

// Online-order flags. The empty state is online ordering allowed and nothing
// else; Clear sets every flag false, which is not the empty state.
struct TB2BCatalogOnlineOrder {
    bool onlineAllowed = false;
    bool onlineDiscount = false;
    bool offlineSurcharge = false;
    bool onRequest = false;

    static QString XmlTagName() { return QStringLiteral("order"); }
    void Clear() { *this = TB2BCatalogOnlineOrder(); }
    bool IsEmpty() const { return onlineAllowed && !onlineDiscount && !offlineSurcharge && !onRequest; }
    friend bool operator==(const TB2BCatalogOnlineOrder &a, const TB2BCatalogOnlineOrder &b) = default;
    // "onlineAllowed" only when false, the other flags only when true.
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
    // The element is read from the empty state, as the writer leaves out what that state holds.
    void BeginXmlRead();
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// What a lens can be ordered in.
struct TB2BCatalogLensRange {
    TB2BCatalogDiameter diameter;
    TB2BCatalogDiameterSteps minDiameter;
    TB2BCatalogInUpRangeDecentration decentration;
    TB2BCatalogDatePeriod valid;
    TB2BCatalogRefractions refractions;
    TB2BCatalogPrism prism;
    bool stockLens = false;
    double AttribStockLensdeliveryDuration = 0.0; // days
    bool discountable = false;
    TB2BCatalogOnlineOrder order;

    static QString XmlTagName() { return QStringLiteral("lensRange"); }
    void Clear() { *this = TB2BCatalogLensRange(); }
    // The delivery duration and the refraction steps take no part.
    friend bool operator==(const TB2BCatalogLensRange &a, const TB2BCatalogLensRange &b);
    // Start and end tag only with an element name. A lens range without
    // refraction ranges is refused before anything is written.
    void WriteToStream(QIODevice &aStream, const QString &aElementName) const;
    // A lens range without "order" element holds the empty online-order state.
    void BeginXmlRead() { order.BeginXmlRead(); }
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// A lens material with its optical index, Abbe number and specific weight.
struct TB2BCatalogLensMaterialProperty {
    TB2BCatalogMaterialsEnum material = matGLASS;
    double opticalIndex = 0.0;
    double abbe = 0.0;
    double specificWeight = 0.0;

    static QString XmlTagName() { return QStringLiteral("lensMaterialProperty"); }
    void Clear() { *this = TB2BCatalogLensMaterialProperty(); }
    friend bool operator==(const TB2BCatalogLensMaterialProperty &a, const TB2BCatalogLensMaterialProperty &b) {
        return a.material == b.material && Rk7SameValue(a.opticalIndex, b.opticalIndex) &&
               Rk7SameValue(a.abbe, b.abbe) && Rk7SameValue(a.specificWeight, b.specificWeight);
    }
    // Start and end tag only with an element name; the values are left out when zero.
    void WriteToStream(QIODevice &aStream, const QString &aElementName) const;
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};
