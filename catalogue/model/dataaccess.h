#pragma once
// Flat value records that present a catalogue to an outside consumer:
// addresses ("catalogs"), focal types, focal groups, material/focal pairs,
// material properties, lenses and options grouped by name. Each list offers
// lookups, name arrays for pick lists and a JSON form whose keys keep the
// documented order. Name comparisons ignore case (A-Z).

#include "catalogue/types/adresscode.h"
#include "catalogue/types/enums.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <utility>
#include <variant>
#include <vector>

// A JSON object that keeps its keys in insertion order (QJsonObject sorts
// them). Values are texts or arrays of such objects.
class TVskxJsonObject {
public:
    using TArray = std::vector<TVskxJsonObject>;

    TVskxJsonObject &Add(const QString &aKey, const QString &aValue);
    TVskxJsonObject &Add(const QString &aKey, TArray aValue);
    int Count() const { return int(fEntries.size()); }
    const QString &Key(int aIndex) const { return fEntries[aIndex].first; }

    // Compact JSON text in UTF-8.
    QByteArray ToJson() const;

private:
    void Write(QByteArray &aOut) const;
    std::vector<std::pair<QString, std::variant<QString, TArray>>> fEntries;
};

// The typed lookups of the JSON form: a missing key or a value that is no
// text raises EConvertError naming the key.
QString VskxJsonString(const QJsonObject &aObject, const QString &aKey);
// Parses a JSON text that must hold an object; raises EConvertError otherwise.
QJsonObject VskxJsonParseObject(const QByteArray &aJson);

// ---------------------------------------------------------------- items

struct TvskxDataAccessAdress {
    QString AdressName;
    TvskxAdressCodeRec AdressCode;

    static TvskxDataAccessAdress Create(const QString &aAdressName, const TvskxAdressCodeRec &aAdressCode);
    TVskxJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject &aJsonObject);
};

struct TvskxDataAccessFocalType {
    Tvsk6Einmehrstaerken FocalType = emEinstaerken;
    QString FocalTypeName;

    static TvskxDataAccessFocalType Create(Tvsk6Einmehrstaerken aFocalType, const QString &aFocalTypeName);
    TVskxJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject &aJsonObject);
};

struct TvskxDataAccessFocalGroup {
    int FocalgroupId = 0;
    QString FocalgroupName;
    Tvsk6Einmehrstaerken FocalType = emEinstaerken;

    static TvskxDataAccessFocalGroup Create(int aFocalgroupId, const QString &aFocalgroupName,
                                            Tvsk6Einmehrstaerken aFocalType);
    TVskxJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject &aJsonObject);
};

struct TvskxDataAccessMaterialFocalType {
    Tvsk6Einmehrstaerken FocalType = emEinstaerken;
    QString FocalTypeName;
    Tvsk6Material MaterialType = emSilikat;
    QString MaterialName;
    QString MaterialFocalTypeName;

    static TvskxDataAccessMaterialFocalType Create(Tvsk6Einmehrstaerken aFocalType, const QString &aFocalTypeName,
                                                   Tvsk6Material aMaterialType, const QString &aMaterialName,
                                                   const QString &aMaterialFocalTypeName);
    bool IsMaterialFocalTypeName(const QString &aMaterialFocalTypeName) const;
    bool IsMaterialFocalTypeName(const QString &aMaterialName, const QString &aFocalTypeName) const;
    TVskxJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject &aJsonObject);
};

struct TvskxDataAccessMaterialFocalGroup {
    int FocalgroupId = 0;
    Tvsk6Einmehrstaerken FocalType = emEinstaerken;
    Tvsk6Material MaterialType = emSilikat;
    QString MaterialName;
    QString FocalgroupName;
    QString MaterialFocalgroupName;

    static TvskxDataAccessMaterialFocalGroup Create(int aFocalgroupId, Tvsk6Einmehrstaerken aFocalType,
                                                    Tvsk6Material aMaterialType, const QString &aMaterialName,
                                                    const QString &aFocalgroupName,
                                                    const QString &aMaterialFocalgroupName);
    bool IsMaterialFocalGroupName(const QString &aMaterialFocalgroupName) const;
    bool IsMaterialFocalGroupName(const QString &aMaterialName, const QString &aFocalgroupName) const;
    TVskxJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject &aJsonObject);
};

struct TvskxDataAccessMaterialProperty {
    int Id = 0;
    QString MaterialPropertyName;
    Tvsk6Material MaterialType = emSilikat;
    QString MaterialTypeName;
    double OpticalIndex = 0;

    static TvskxDataAccessMaterialProperty Create(int aId, const QString &aMaterialPropertyName,
                                                  Tvsk6Material aMaterialType, const QString &aMaterialTypeName,
                                                  double aOpticalIndex);
    // Four decimals with ".".
    QString OpticalIndexAsString() const;
    TVskxJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject &aJsonObject);
};

struct TvskxDataAccessLens {
    QString LensName;
    QString LensCode;
    Tvsk6Material MaterialType = emSilikat;
    int FocalgroupId = 0;

    static TvskxDataAccessLens Create(const QString &aLensName, const QString &aLensCode,
                                      Tvsk6Material aMaterialType, int aFocalgroupId);
    void Clear() { *this = TvskxDataAccessLens(); }
    TVskxJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject &aJsonObject);
};

struct TvskxDataAccessOption {
    QString OptionName;
    QString OptionCode;
    Tvsk6Entspiegelung Antireflex = etkeine;
    Tvsk6Farbe Color = Tvsk6Farbe(0);
    TVsk6Hartschicht Hard = hasNein;

    static TvskxDataAccessOption Create(const QString &aOptionName, const QString &aOptionCode,
                                        Tvsk6Entspiegelung aAntireflex, Tvsk6Farbe aColor, TVsk6Hartschicht aHard);
    void Clear() { *this = TvskxDataAccessOption(); }
    // The option's one category (anti-reflex, else colour, else hard coat,
    // else other) is switched on.
    bool OptionMatch(bool aAntireflex, bool aColor, bool aHard, bool aOther) const;
    TVskxJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject &aJsonObject);
};

// ---------------------------------------------------------------- lists

// The list part every list record shares: the array, its JSON key and the
// reading of that array (not an array: empty; elements that are no object skipped).
template <class T>
struct TvskxDataAccessList {
    std::vector<T> Data;

    int DataCount() const { return int(Data.size()); }
    void Clear() { Data.clear(); }
    void AddData(const T &aData) { Data.push_back(aData); }

protected:
    TVskxJsonObject ListJsonObject(const char *aKey) const;
    void LoadListFromJsonObject(const QJsonObject &aJsonObject, const char *aKey);
};

struct TvskxDataAccessAdresses : TvskxDataAccessList<TvskxDataAccessAdress> {
    using TvskxDataAccessList::AddData;
    void AddData(const TvskxDataAccessAdresses &aData);
    bool DataRecFromAdressName(const QString &aAdressName, TvskxDataAccessAdress &aDataRec) const;
    bool DataRecFromAdressCode(const TvskxAdressCodeRec &aAdressCode, TvskxDataAccessAdress &aDataRec) const;
    // A cleared code when none.
    TvskxAdressCodeRec AdressCodeByAdressName(const QString &aAdressName) const;
    QStringList AdressNamesAsStringArray() const;
    // Each code as its fixed key ("ABC1  DE").
    QStringList AdressCodesAsStringArray() const;
    TVskxJsonObject CreateJsonObject() const { return ListJsonObject("catalogs"); }
    void LoadFromJsonObject(const QJsonObject &aJsonObject) { LoadListFromJsonObject(aJsonObject, "catalogs"); }
};

struct TvskxDataAccessFocalTypes : TvskxDataAccessList<TvskxDataAccessFocalType> {
    bool DataRecFromName(const QString &aFocalTypeName, TvskxDataAccessFocalType &aDataRec) const;
    QString FocaltypeNameFromType(Tvsk6Einmehrstaerken aFocalType) const;
    QStringList FocaltypeNamesAsStringArray() const;
    TVskxJsonObject CreateJsonObject() const { return ListJsonObject("focalTypes"); }
    void LoadFromJsonObject(const QJsonObject &aJsonObject) { LoadListFromJsonObject(aJsonObject, "focalTypes"); }
};

struct TvskxDataAccessFocalGroups : TvskxDataAccessList<TvskxDataAccessFocalGroup> {
    bool DataRecFromName(const QString &aFocalTypeName, TvskxDataAccessFocalGroup &aDataRec) const;
    bool DataRecFromId(int aFocalgroupId, TvskxDataAccessFocalGroup &aDataRec) const;
    QString FocalGroupNameFromId(int aFocalgroupId) const;
    QStringList FocalGroupNamesAsStringArray() const;
    TVskxJsonObject CreateJsonObject() const { return ListJsonObject("focalGroups"); }
    void LoadFromJsonObject(const QJsonObject &aJsonObject) { LoadListFromJsonObject(aJsonObject, "focalGroups"); }
};

struct TvskxDataAccessMaterialFocalTypes : TvskxDataAccessList<TvskxDataAccessMaterialFocalType> {
    bool DataRecFromName(const QString &aMaterialFocalTypeName, TvskxDataAccessMaterialFocalType &aDataRec) const;
    bool DataRecFromName(const QString &aMaterialName, const QString &aFocalTypeName,
                         TvskxDataAccessMaterialFocalType &aDataRec) const;
    bool DataRecFromMaterialFocalType(Tvsk6Material aMaterialType, Tvsk6Einmehrstaerken aFocalType,
                                      TvskxDataAccessMaterialFocalType &aDataRec) const;
    // emegal when none.
    Tvsk6Material MaterialTypeFromName(const QString &aName) const;
    // emEinstaerken when none.
    Tvsk6Einmehrstaerken FocalTypeFromName(const QString &aName) const;
    QStringList MaterialFocalTypeNamesAsStringArray() const;
    // Without repeats, in the order of first appearance.
    QStringList MaterialNamesAsStringArray() const;
    QStringList FocaltypeNamesAsStringArray() const;
    TVskxJsonObject CreateJsonObject() const { return ListJsonObject("materialFocalTypes"); }
    void LoadFromJsonObject(const QJsonObject &aJsonObject) {
        LoadListFromJsonObject(aJsonObject, "materialFocalTypes");
    }
};

struct TvskxDataAccessMaterialFocalGroups : TvskxDataAccessList<TvskxDataAccessMaterialFocalGroup> {
    bool DataRecFromName(const QString &aMaterialFocalgroupName, TvskxDataAccessMaterialFocalGroup &aDataRec) const;
    bool DataRecFromName(const QString &aMaterialName, const QString &aFocalgroupName,
                         TvskxDataAccessMaterialFocalGroup &aDataRec) const;
    bool DataRecFromMaterialFocalGroup(Tvsk6Material aMaterialType, int aFocalgroupId,
                                       TvskxDataAccessMaterialFocalGroup &aDataRec) const;
    // 0 when none.
    int FocalGroupIdFromName(const QString &aName) const;
    // emegal when none.
    Tvsk6Material MaterialTypeFromName(const QString &aName) const;
    QString FocalGroupNameFromId(int aId) const;
    QStringList MaterialFocalgroupNamesAsStringArray() const;
    // Without repeats, in the order of first appearance.
    QStringList MaterialNamesAsStringArray() const;
    QStringList FocalGroupNamesAsStringArray() const;
    TVskxJsonObject CreateJsonObject() const { return ListJsonObject("materialFocalGroups"); }
    void LoadFromJsonObject(const QJsonObject &aJsonObject) {
        LoadListFromJsonObject(aJsonObject, "materialFocalGroups");
    }
};

struct TvskxDataAccessMaterialProperties : TvskxDataAccessList<TvskxDataAccessMaterialProperty> {
    QStringList MaterialPropertyNamesAsStringArray() const;
    // The material texts of the entries, without repeats, in the order of first appearance.
    QStringList MaterialTypeNamesAsStringArray() const;
    // The distinct optical index texts, sorted as texts.
    QStringList OpticalIndexAsStringArray() const;
    TVskxJsonObject CreateJsonObject() const { return ListJsonObject("materialProperties"); }
    void LoadFromJsonObject(const QJsonObject &aJsonObject) {
        LoadListFromJsonObject(aJsonObject, "materialProperties");
    }
};

struct TvskxDataAccessLenses : TvskxDataAccessList<TvskxDataAccessLens> {
    bool DataRecFromLensName(const QString &aLensName, TvskxDataAccessLens &aDataRec) const;
    bool DataRecFromLensCode(const QString &aLensCode, TvskxDataAccessLens &aDataRec) const;
    QString LensCodeByLensName(const QString &aLensName) const;
    QStringList LensNamesAsStringArray() const;
    TVskxJsonObject CreateJsonObject() const { return ListJsonObject("lenses"); }
    void LoadFromJsonObject(const QJsonObject &aJsonObject) { LoadListFromJsonObject(aJsonObject, "lenses"); }
};

struct TvskxDataAccessOptionGroup {
    std::vector<TvskxDataAccessOption> OptionsData;
    QString GroupName;

    int DataCount() const { return int(OptionsData.size()); }
    void Clear() { OptionsData.clear(); }
    void AddData(const TvskxDataAccessOption &aData) { OptionsData.push_back(aData); }
    TVskxJsonObject CreateJsonObject() const;
    // The options are emptied; the name is kept when "options" is absent or no array.
    void LoadFromJsonObject(const QJsonObject &aJsonObject);
};

struct TvskxDataAccessOptions {
    std::vector<TvskxDataAccessOptionGroup> OptionGroupData;

    int DataCount() const { return int(OptionGroupData.size()); }
    void Clear() { OptionGroupData.clear(); }
    // -1 when none.
    int IndexFromGroupname(const QString &aGroupName) const;
    // An empty group unless one of the name exists.
    void AddGroup(const QString &aGroupName);
    // Into the group of the name; a new group at the end when none.
    void AddData(const QString &aGroupName, const TvskxDataAccessOption &aData);
    bool DataRecFromOptionName(const QString &aOptionName, TvskxDataAccessOption &aDataRec) const;
    bool DataRecFromOptionCode(const QString &aOptionCode, TvskxDataAccessOption &aDataRec) const;
    QString OptionCodeByOptionName(const QString &aOptionName) const;
    // Group by group, repeats kept; an empty group name means every group.
    QStringList OptionNamesAsStringArray() const;
    QStringList OptionNamesAsStringArray(const QString &aGroupName) const;
    QStringList OptionNamesAsStringArray(bool aAntireflex, bool aColor, bool aHard, bool aOther) const;
    QStringList OptionNamesAsStringArray(const QString &aGroupName, bool aAntireflex, bool aColor, bool aHard,
                                         bool aOther) const;
    // The groups with a matching option, sorted, without repeats.
    QStringList GroupNamesAsStringArray(bool aAntireflex, bool aColor, bool aHard, bool aOther) const;
    TVskxJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject &aJsonObject);
};
