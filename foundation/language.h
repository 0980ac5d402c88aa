#pragma once
// Translation framework: the user-interface languages, and the base of every
// text table that answers a text for an item of its domain and a language.

#include "foundation/exceptions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <memory>

class TStringList;

// The user-interface languages; the ordinal is the position ("type order").
enum TjxLanguageType : unsigned char {
    jxLtUnknown,
    jxLtXX,
    jxLtDe,
    jxLtEn,
    jxLtFr,
    jxLtIt,
    jxLtHu,
    jxLtEs,
    jxLtNl,
    jxLtCz,
    jxLtGr,
};
inline constexpr int jxLanguageTypeCount = 11;

struct TjxLanguageTypeDataRec {
    TjxLanguageType LngType;
    const char16_t *LngCode;
    const char16_t *LngName;
    qint32 LngId;
};
extern const TjxLanguageTypeDataRec jxLanguageTypeData[jxLanguageTypeCount];

// Set of languages held in 16 bits (bit n = ordinal n).
class TjxLanguageTypeSet {
public:
    constexpr TjxLanguageTypeSet() = default;
    constexpr TjxLanguageTypeSet(std::initializer_list<TjxLanguageType> types) {
        for (TjxLanguageType t : types) Include(t);
    }
    static constexpr TjxLanguageTypeSet FromBits(quint16 bits) {
        TjxLanguageTypeSet s;
        s.fBits = bits;
        return s;
    }
    constexpr quint16 Bits() const { return fBits; }
    constexpr bool Contains(TjxLanguageType t) const { return t < 16 && (fBits >> t) & 1u; }
    // Ordinals above 15 do not fit the set and are ignored.
    constexpr void Include(TjxLanguageType t) {
        if (t < 16) fBits = static_cast<quint16>(fBits | (1u << t));
    }
    constexpr void Exclude(TjxLanguageType t) {
        if (t < 16) fBits = static_cast<quint16>(fBits & ~(1u << t));
    }
    constexpr bool IsEmpty() const { return fBits == 0; }
    friend constexpr bool operator==(TjxLanguageTypeSet, TjxLanguageTypeSet) = default;

private:
    quint16 fBits = 0;
};

// Order is significant; a language may occur twice.
using TjxLanguageTypeArray = QList<TjxLanguageType>;

// The language of every lookup that names none; German for the whole run.
extern TjxLanguageType GlobalActiveLanguage;

// Class operations on the language table (no instance data).
class TjxLanguageBaseClassObject {
public:
    static void CheckLanguageTypeData(TjxLanguageType aLngType);
    static QString GetLngCodeFromType(TjxLanguageType aLngType);
    static TjxLanguageType GetTypeFromLngCode(const QString &aLngCode);
    static qint32 GetLngIdFromType(TjxLanguageType aLngType);
    static TjxLanguageType GetTypeFromLngId(qint32 aLngId);
    static QString GetLngNameFromType(TjxLanguageType aLngType);
    static TjxLanguageType GetTypeFromLngName(const QString &aLngName);
    static QString GetLngTypeSetAsString(TjxLanguageTypeSet aJxLanguageTypeSet, const QString &aPrefix,
                                         const QString &aSeparator);
    static QString GetLngTypeArrayAsString(const TjxLanguageTypeArray &aJxLanguageTypeArray,
                                           const QString &aPrefix, const QString &aSeparator);
    // Without a set: the names of jxLtDe to jxLtGr.
    static void LngNamesToStrings(TStringList &aStrings);
    static void LngNamesToStrings(TStringList &aStrings, TjxLanguageTypeSet aJxLanguageTypeSet);
    static void LngNamesToStrings(TStringList &aStrings, const TjxLanguageTypeArray &aJxLanguageTypeArray);
    static int DifferentLanguagesCount(TjxLanguageTypeSet aJxLanguageTypeSet);
    static int DifferentLanguagesCount(const TjxLanguageTypeArray &aJxLanguageTypeArray);
    static TjxLanguageTypeSet GetTypeSetFromArray(const TjxLanguageTypeArray &aArray);
    static TjxLanguageTypeArray GetTypeArrayFromSet(TjxLanguageTypeSet aSet);
    static TjxLanguageTypeArray AvailableLanguageTypes(const TjxLanguageTypeArray &aArray);
};

// Base of every text table. A derived table overrides the virtual operations
// and calls CreateLanguageLists() at the end of its constructor.
class TjxLanguageBaseObject : public TjxLanguageBaseClassObject {
public:
    TjxLanguageBaseObject();
    virtual ~TjxLanguageBaseObject();
    TjxLanguageBaseObject(const TjxLanguageBaseObject &) = delete;
    TjxLanguageBaseObject &operator=(const TjxLanguageBaseObject &) = delete;

    virtual TjxLanguageTypeArray GetAvailableLanguagesArray() const;
    virtual QString GetLanguageItemOriginalValueFromIndex(TjxLanguageType aLngType, int aIndex,
                                                          bool aRaiseException) const;
    virtual QString TypeSubName() const = 0;
    virtual int LanguageItemCount() const;
    virtual QString LanguageItemNameFromIndex(int aIndex) const;

    TjxLanguageTypeSet AvailableLanguagesSet() const { return fAvailableLanguageSet; }
    TjxLanguageTypeArray AvailableLanguagesArray() const { return GetAvailableLanguagesArray(); }
    TjxLanguageType AdditionalLanguageLngType() const { return FAdditionalLanguageLngType; }
    void SetAdditionalLanguageLngType(TjxLanguageType aLngType) { FAdditionalLanguageLngType = aLngType; }
    TStringList &AdditionalLanguageSource() const { return *fAdditionalLanguageSource; }

    // The text of an item: override, generated text, fallback, markers.
    QString LanguageItemValueFromIndex(TjxLanguageType aLngType, int aIndex, bool aUseAlternativtext,
                                       bool aCrReplace, bool aUseAlternativLanguageIfResultEmpty) const;
    // The generated text; empty for a language the table lacks.
    QString GetLanguageItemOriginalValueFromIndex(TjxLanguageType aLngType, int aIndex) const;
    QString LanguageItemOriginalValueFromIndex(TjxLanguageType aLngType, int aIndex) const {
        return GetLanguageItemOriginalValueFromIndex(aLngType, aIndex);
    }
    QString GetLanguageItemAlternativValueFromIndex(TjxLanguageType aLngType, int aIndex) const;
    void SetLanguageItemAlternativValueFromIndex(TjxLanguageType aLngType, int aIndex, const QString &aValue);
    QString LanguageItemAlternativValueFromIndex(TjxLanguageType aLngType, int aIndex) const {
        return GetLanguageItemAlternativValueFromIndex(aLngType, aIndex);
    }
    bool LanguageItemAlternativValueAvailable(TjxLanguageType aLngType, int aIndex) const;
    bool CheckLanguageValues(TjxLanguageType aLngType, TStringList *aMissingLanguageValues) const;
    void CheckItemIndexInRange(int aIndex, const QString &aErrorPrefix) const;

    int LanguageItemIndexFromItemName(const QString &aName) const;
    QString LanguageItemValueFromItemName(TjxLanguageType aLngType, const QString &aName,
                                          bool aUseAlternativtext, bool aCrReplace,
                                          bool aUseAlternativLanguageIfResultEmpty) const;
    int LanguageItemIndexFromItemValue(TjxLanguageType aLngType, const QString &aValue,
                                       bool aUseAlternativtext, bool aCrReplace,
                                       bool aUseAlternativLanguageIfResultEmpty) const;
    QString LanguageItemNameFromItemValue(TjxLanguageType aLngType, const QString &aValue,
                                          bool aUseAlternativtext, bool aCrReplace,
                                          bool aUseAlternativLanguageIfResultEmpty) const;
    int AvailableLanguageCount() const;

    // Override lines: language code, item name, "=", text.
    void LoadAlternativValuesFromStrings(const TStringList &aStrings);
    void SaveAlternativValuesToStrings(TStringList &aStrings) const;

    int AdditionalLanguageSourceCount() const;
    bool AdditionalLanguageSourceData(int aIndex, QString &aItemName, QString &aItemValue) const;

    // Appends the C++ source text of a table module holding this table's texts.
    void CreateUnit(TStringList &aStrings, const QString &aTypeSubName) const;

protected:
    void CreateLanguageLists();

private:
    std::array<QStringList, jxLanguageTypeCount> fAlternativLanguageValueArray;
    TjxLanguageTypeSet fAvailableLanguageSet;
    std::unique_ptr<TStringList> fAdditionalLanguageSource;
    TjxLanguageType FAdditionalLanguageLngType = jxLtDe;
};

// Texts of one generated table, as compiled into the program.
struct TjxLanguageTableData {
    const char *ClassSubName;   // suffix of the class and enumeration names
    const char *TypeSubName;
    const TjxLanguageType *Languages;  // in the table's own order
    int LanguageCount;
    const char *const *ItemNames;
    int ItemCount;
    // Per language ordinal: ItemCount UTF-8 texts, or null when the language holds none.
    const char *const *Texts[jxLanguageTypeCount];
};

// A table whose texts come from compiled-in data.
class TjxLanguageDataObject : public TjxLanguageBaseObject {
public:
    explicit TjxLanguageDataObject(const TjxLanguageTableData &aData);

    TjxLanguageTypeArray GetAvailableLanguagesArray() const override;
    using TjxLanguageBaseObject::GetLanguageItemOriginalValueFromIndex;
    QString GetLanguageItemOriginalValueFromIndex(TjxLanguageType aLngType, int aIndex,
                                                  bool aRaiseException) const override;
    QString TypeSubName() const override;
    int LanguageItemCount() const override;
    QString LanguageItemNameFromIndex(int aIndex) const override;

protected:
    // Checks aIndex with the prefix "TjxLanguageObject<Sub>.LanguageItemFromIndex".
    int CheckedItemIndex(int aIndex) const;

private:
    const TjxLanguageTableData &fData;
    QStringList fItemNames;
    std::array<QStringList, jxLanguageTypeCount> fTexts;
};

// The typed operations every generated table adds, for its item enumeration.
template <class Item>
class TjxLanguageTable : public TjxLanguageDataObject {
public:
    using TjxLanguageDataObject::TjxLanguageDataObject;

    Item LanguageItemFromIndex(int aIndex) const { return static_cast<Item>(CheckedItemIndex(aIndex)); }
    QString LanguageTypeAsString(Item aItem) const { return LanguageItemNameFromIndex(static_cast<int>(aItem)); }
    QString LanguageItemValueFromType(Item aItem, bool aUseAlternativLanguageIfResultEmpty = true) const {
        return LanguageItemValueFromType(GlobalActiveLanguage, aItem, aUseAlternativLanguageIfResultEmpty);
    }
    QString LanguageItemValueFromType(TjxLanguageType aLngType, Item aItem,
                                      bool aUseAlternativLanguageIfResultEmpty = true) const {
        return LanguageItemValueFromIndex(aLngType, static_cast<int>(aItem), true, true,
                                          aUseAlternativLanguageIfResultEmpty);
    }
    Item LanguageItemFromItemName(const QString &aType, Item aDefault = static_cast<Item>(0)) const {
        const int i = LanguageItemIndexFromItemName(aType);
        return i < 0 ? aDefault : static_cast<Item>(i);
    }
    Item LanguageItemFromItemValue(TjxLanguageType aLngType, const QString &aValue, bool aUseAlternativtext,
                                   bool aCrReplace, bool aUseAlternativLanguageIfResultEmpty,
                                   Item aDefault = static_cast<Item>(0)) const {
        const int i = LanguageItemIndexFromItemValue(aLngType, aValue, aUseAlternativtext, aCrReplace,
                                                     aUseAlternativLanguageIfResultEmpty);
        return i < 0 ? aDefault : static_cast<Item>(i);
    }
};
