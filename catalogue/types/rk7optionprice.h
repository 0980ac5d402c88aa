#pragma once
// RK7 option price sets: the prices of an option per price field, for a group
// of lenses given by lens codes or material properties, option codes and
// power ranges.

#include "catalogue/types/rk7ranges.h"

#include "foundation/stringlist.h"

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// One price of one price field.
struct TB2BCatalogPricesItemRec {
    double Value = 0.0;
    qint32 AttribPriceFieldId = 0;

    static QString XmlTagName() { return QStringLiteral("price"); }
    void Clear() { *this = TB2BCatalogPricesItemRec(); }
    friend bool operator==(const TB2BCatalogPricesItemRec &a, const TB2BCatalogPricesItemRec &b) {
        return Rk7SameValue(a.Value, b.Value) && a.AttribPriceFieldId == b.AttribPriceFieldId;
    }
    // The price as text with the attribute priceFieldId, both always.
    void WriteToStream(QIODevice &aStream, const QString &aElementName) const;
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// The prices, in order of adding.
struct TB2BCatalogPrices {
    std::vector<TB2BCatalogPricesItemRec> fdata;

    int Count() const { return int(fdata.size()); }
    const TB2BCatalogPricesItemRec &Getprice(int index) const;
    void Setprice(int index, const TB2BCatalogPricesItemRec &aItem);
    // The index of an equal item, or of aItem appended.
    int Add(const TB2BCatalogPricesItemRec &aItem);
    int IndexFromPriceFieldId(qint32 aPriceFieldId) const;
    int IndexFromPricesItemRec(const TB2BCatalogPricesItemRec &aItem) const;
    // Overwrites the item of that price field, or adds one.
    int SetPriceValue(qint32 aPriceFieldId, double aPrice);

    static QString XmlTagName() { return QStringLiteral("prices"); }
    void Clear() { fdata.clear(); }
    bool IsEmpty() const { return fdata.empty(); }
    // Same count and every item of b found in a.
    friend bool operator==(const TB2BCatalogPrices &a, const TB2BCatalogPrices &b);
    // Always written.
    void WriteToStream(QIODevice &aStream, const QString &aElementName) const;
    // Each "price" element reads into an item of its own.
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// Codes without duplicates (compared without regard to case). Derived gives
// the element names of the list and of one code.
template <typename Derived>
struct TB2BCatalogCodeList {
    std::vector<TB2BCatalogCode> fdata;

    int Count() const { return int(fdata.size()); }
    // -1 when an equal code is present, otherwise the index of the appended code.
    int Add(const TB2BCatalogCode &aItem);
    QStringList GetAsStringArray() const;
    // Validates every text as a code (upper-cased); the list changes only when all are valid.
    void SetAsStringArray(const QStringList &aValue);

    void Clear() { fdata.clear(); }
    bool IsEmpty() const { return fdata.empty(); }
    // The same codes in any order.
    friend bool operator==(const Derived &a, const Derived &b) { return a.SameCodes(b); }
    // Text of a code element is validated (upper-cased) and added.
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);

protected:
    const TB2BCatalogCode &Get(int index, const QString &aWhere) const;
    void ToStrings(TStrings &aStrings) const;
    void WriteCodes(QIODevice &aStream) const;

private:
    bool SameCodes(const TB2BCatalogCodeList &b) const;
};

struct TB2BCatalogOptionCodes : TB2BCatalogCodeList<TB2BCatalogOptionCodes> {
    static QString XmlTagName() { return QStringLiteral("optionCodes"); }
    static QString ItemTagName() { return QStringLiteral("optionCode"); }
    const TB2BCatalogCode &GetoptionCode(int index) const;
    void OptionCodesToStrings(TStrings &aStrings) const { ToStrings(aStrings); }
    // Start and end tag only with an element name.
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
};

struct TB2BCatalogLensCodes : TB2BCatalogCodeList<TB2BCatalogLensCodes> {
    static QString XmlTagName() { return QStringLiteral("lensCodes"); }
    static QString ItemTagName() { return QStringLiteral("lensCode"); }
    const TB2BCatalogCode &GetlensCode(int index) const;
    bool LensCodesToStrings(TStrings &aStrings) const {
        ToStrings(aStrings);
        return true;
    }
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
};

// Material-property ids without duplicates.
struct TB2BCatalogMaterialPropertyIds {
    QList<qint32> fdata;

    int Count() const { return int(fdata.size()); }
    qint32 GetmaterialPropertyId(int index) const;
    void AddId(qint32 aId);
    QList<qint32> GetAsIntegerArray() const { return fdata; }
    void SetAsIntegerArray(const QList<qint32> &aValue);

    static QString XmlTagName() { return QStringLiteral("materialPropertyIds"); }
    void Clear() { fdata.clear(); }
    bool IsEmpty() const { return fdata.isEmpty(); }
    // The same ids in any order.
    friend bool operator==(const TB2BCatalogMaterialPropertyIds &a, const TB2BCatalogMaterialPropertyIds &b);
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// Power conditions of a price group, each with the flag that puts it in use.
struct TB2BCatalogPowerRange {
    bool useDiameter = false;
    TB2BCatalogDiameter diameter;
    bool useMinDiameter = false;
    TB2BCatalogDiameterSimple minDiameter;
    bool UseMaxMeridian = false;
    TB2BCatalogMaxMeridianRange maxMeridian;
    bool UseCylinder = false;
    TB2BCatalogCylinderRange cylinder;
    bool UseCylinderPart = false;
    TB2BCatalogCylinderPartRange cylinderPart;
    bool UseAddition = false;
    TB2BCatalogAdditionRange addition;
    bool UsePrism = false;
    TB2BCatalogPrism prism;

    static QString XmlTagNamePowerRange() { return QStringLiteral("powerRange"); }
    static QString XmlTagNameMatching() { return QStringLiteral("matching"); }
    void Clear() { *this = TB2BCatalogPowerRange(); }
    // The conditions are compared, the use flags are not.
    friend bool operator==(const TB2BCatalogPowerRange &a, const TB2BCatalogPowerRange &b);
    // Only the conditions in use; the smallest diameter only with the
    // diameter, the cylinder part only with the cylinder.
    void WriteToStream(QIODevice &aStream, const QString &aElementName) const;
    // A condition element puts its condition in use; a smallest diameter also
    // the diameter, as it is only written with it.
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// The power ranges, in order of adding.
struct TB2BCatalogPowerRanges {
    std::vector<TB2BCatalogPowerRange> fdata;

    int Count() const { return int(fdata.size()); }
    const TB2BCatalogPowerRange &GetpowerRange(int index) const;
    // Appends a copy (no test for duplicates).
    int Add(const TB2BCatalogPowerRange &aPowerRange);
    // Appends a cleared power range.
    int Add();

    static QString XmlTagName() { return QStringLiteral("powerRanges"); }
    void Clear() { fdata.clear(); }
    bool IsEmpty() const { return fdata.empty(); }
    // Every range of a paired with a distinct equal range of b.
    friend bool operator==(const TB2BCatalogPowerRanges &a, const TB2BCatalogPowerRanges &b);
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// The group of lenses and options a price set applies to.
struct TB2BCatalogOptionPriceGroupMatching {
    TB2BCatalogLensCodes lensCodes;
    TB2BCatalogMaterialPropertyIds materialPropertyIds;
    TB2BCatalogOptionCodes optionCodes;
    TB2BCatalogPowerRanges powerRanges;

    static QString XmlTagName() { return QStringLiteral("matching"); }
    void Clear();
    bool IsEmpty() const;
    friend bool operator==(const TB2BCatalogOptionPriceGroupMatching &a, const TB2BCatalogOptionPriceGroupMatching &b) {
        return a.lensCodes == b.lensCodes && a.materialPropertyIds == b.materialPropertyIds &&
               a.optionCodes == b.optionCodes && a.powerRanges == b.powerRanges;
    }
    // Always written, whatever aSkipIfEmpty says; the material-property ids
    // only when there are no lens codes.
    void WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const;
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};

// The prices of an option for one group.
struct TB2BCatalogOptionPriceSet {
    TB2BCatalogNameDefault PriceSetName;
    TB2BCatalogOptionPriceGroupMatching matching;
    TB2BCatalogPrices prices;
    qint32 AttribPrio = 0;
    QString AttribInternalDescription;

    static QString XmlTagName() { return QStringLiteral("optionPriceSet"); }
    void Clear();
    // Names without regard to case, matching and prices; priority and internal description not compared.
    friend bool operator==(const TB2BCatalogOptionPriceSet &a, const TB2BCatalogOptionPriceSet &b);
    void WriteToStream(QIODevice &aStream, const QString &aElementName) const;
    // A name read that is no valid name becomes "Ungültig".
    void xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &aElementPath, const QString &aElement,
                     const QString &aValue, const QString &AttribName, const QString &AttribValue);
};
