/*
 * Holds in-memory pick lists of addresses, focal types and groups, material combinations, lenses
 * and options, and converts them to and from JSON. Writing goes from a record's CreateJsonObject
 * through JsonArray into an ordered TVskxJsonObject, which ToJson turns into bytes. Reading goes
 * from VskxJsonParseObject into a list, which clears itself and lets ReadJsonArray load the
 * records one by one. Scalars travel as JSON text, numbers and enums included, so reader and
 * writer must agree on key spelling and text form. Lookups scan linearly, compare names with Same,
 * and return the first hit in list order.
 */
#include "catalogue/model/dataaccess.h"

#include "catalogue/model/vskxstrings.h"

#include "catalogue/types/rk7enumprocs.h"
#include "catalogue/types/rk7enums.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

// ---------------------------------------------------------------- ordered JSON

TVskxJsonObject &TVskxJsonObject::Add(const QString &aKey, const QString &aValue) {
    // Entries are appended without looking for an existing key, so adding the same key twice
    // writes it twice. The insertion order is the output order.
    fEntries.emplace_back(aKey, aValue);
    return *this;
}

// The array is taken by value and moved into the entry, so a caller passing a temporary, as
// JsonArray's callers do, pays for no copy of the nested objects.
TVskxJsonObject &TVskxJsonObject::Add(const QString &aKey, TArray aValue) {
    fEntries.emplace_back(aKey, std::move(aValue));
    return *this;
}

namespace {

// Writes one quoted JSON string. The text is escaped byte by byte after conversion to UTF-8, which
// works because the bytes of a multi-byte character are all 0x80 or higher and so can't be
// mistaken for a quote, a backslash or a control character.
void WriteJsonString(QByteArray &aOut, const QString &aText) {
    aOut.append('"');
    const QByteArray utf8 = aText.toUtf8();
    for (char c : utf8) {
        // The unsigned value is needed for the range test below. Where char is signed, the UTF-8
        // byte 0xC3 would be negative, count as less than 0x20 and be escaped as if it were a
        // control character.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': aOut.append("\\\""); break;
        case '\\': aOut.append("\\\\"); break;
        case '\b': aOut.append("\\b"); break;
        case '\f': aOut.append("\\f"); break;
        case '\n': aOut.append("\\n"); break;
        case '\r': aOut.append("\\r"); break;
        case '\t': aOut.append("\\t"); break;
        default:
            if (u < 0x20) {
                static const char hex[] = "0123456789abcdef";
                aOut.append("\\u00");
                aOut.append(hex[u >> 4]);
                aOut.append(hex[u & 15]);
            } else {
                aOut.append(c);
            }
        }
    }
    aOut.append('"');
}

} // namespace

// Recursive: an entry holds either a text or an array of further objects, and array elements
// append themselves to the same buffer. An object without entries gives {} and an empty array
// gives [].
void TVskxJsonObject::Write(QByteArray &aOut) const {
    aOut.append('{');
    bool first = true;
    for (const auto &[key, value] : fEntries) {
        // The comma is written before every entry but the first, so none trails. Two entries a and
        // b come out as {"a":"1","b":"2"}, without any white space.
        if (!first) aOut.append(',');
        first = false;
        WriteJsonString(aOut, key);
        aOut.append(':');
        // A null pointer from get_if means the entry holds the other alternative, the array. A
        // third kind of value would need its own branch here, as std::get throws on a mismatch.
        if (const auto *text = std::get_if<QString>(&value)) {
            WriteJsonString(aOut, *text);
        } else {
            aOut.append('[');
            const TArray &array = std::get<TArray>(value);
            for (size_t i = 0; i < array.size(); ++i) {
                if (i > 0) aOut.append(',');
                array[i].Write(aOut);
            }
            aOut.append(']');
        }
    }
    aOut.append('}');
}

QByteArray TVskxJsonObject::ToJson() const {
    QByteArray out;
    Write(out);
    return out;
}

// The strict reader behind the LoadFromJsonObject methods. A missing key and a value of another
// type, such as the number 5 in place of "5", raise different messages, while an empty text is
// accepted and returned.
QString VskxJsonString(const QJsonObject &aObject, const QString &aKey) {
    const auto it = aObject.constFind(aKey);
    // The lookup uses an iterator so that an absent key can be told apart from one that is present
    // with the wrong type.
    if (it == aObject.constEnd())
        throw EConvertError(QStringLiteral("JSON-Wert nicht gefunden: ") + aKey);
    if (!it->isString())
        throw EConvertError(QStringLiteral("JSON-Wert ist kein Text: ") + aKey);
    return it->toString();
}

// Raises EConvertError both for malformed input and for well-formed JSON whose top level is an
// array, so a caller that gets a result has a real object, possibly an empty one.
QJsonObject VskxJsonParseObject(const QByteArray &aJson) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(aJson, &error);
    // Must come before the object test, because a failed parse yields a null document, which would
    // then be reported as not containing an object and lose the parser's message.
    if (error.error != QJsonParseError::NoError)
        throw EConvertError(QStringLiteral("Ungültiges JSON: ") + error.errorString());
    if (!doc.isObject()) throw EConvertError(QStringLiteral("JSON enthält kein Objekt"));
    return doc.object();
}

namespace {

// Strict decimal integer; 0 for anything else.
int JsonInt(const QJsonObject &aObject, const QString &aKey) {
    // The leniency covers the content of the text only: "12" gives 12, while "12a", an empty text
    // or "3000000000", which overflows int, gives 0. A missing key or a bare JSON number still
    // raises through VskxJsonString.
    bool ok = false;
    const int value = VskxJsonString(aObject, aKey).toInt(&ok);
    return ok ? value : 0;
}

// Enums take two steps to their JSON text: from the internal enum to the catalogue enum, then to
// its schema string. FocalTypeFromSchema takes the same steps backwards, and the two must stay
// paired for a saved list to load again.
QString FocalTypeSchema(Tvsk6Einmehrstaerken aValue) {
    return AsSchemaString(Tvsk6RK7EnumProcs::FocalTypeEnumFromVsk6EinMehr(aValue));
}
Tvsk6Einmehrstaerken FocalTypeFromSchema(const QString &aText) {
    return Tvsk6RK7EnumProcs::Vsk6EinMehrFromFocalTypeEnum(TB2BCatalogFocalTypesEnumHelper::TypeFromSchemaString(aText));
}
// The material counterpart of FocalTypeSchema, with MaterialFromSchema as its inverse. Records
// that carry both enums use one pair for each field.
QString MaterialSchema(Tvsk6Material aValue) {
    return AsSchemaString(Tvsk6RK7EnumProcs::MaterialTypeEnumFromVsk6Material(aValue));
}
Tvsk6Material MaterialFromSchema(const QString &aText) {
    return Tvsk6RK7EnumProcs::Vsk6MaterialFromMaterialTypeEnum(TB2BCatalogMaterialsEnumHelper::TypeFromSchemaString(aText));
}

// The one text comparison for names and codes in the lookups below. Changing it alters the
// lookups, the removal of repeats in Distinct and the merging of option groups together.
bool Same(const QString &a, const QString &b) { return SameTextAscii(a, b); }

// Texts without repeats (case ignored), in the order of first appearance.
QStringList Distinct(const QStringList &aTexts) {
    // Each text is checked against the results so far, so the first spelling wins: "Glas", "GLAS",
    // "Poly" gives "Glas", "Poly". The cost grows with the square of the number of different
    // texts, which suits short pick lists.
    QStringList result;
    for (const QString &t : aTexts)
        if (std::none_of(result.begin(), result.end(), [&](const QString &r) { return Same(r, t); }))
            result.append(t);
    return result;
}

// The first element for which aMatch holds is copied to aDataRec.
template <class T, class Match>
bool FindFirst(const std::vector<T> &aData, T &aDataRec, Match aMatch) {
    // On a miss aDataRec keeps whatever it held before, so callers have to test the result before
    // reading the record. When several records match, the earliest in the list is taken.
    for (const T &d : aData)
        if (aMatch(d)) {
            aDataRec = d;
            return true;
        }
    return false;
}

// The JSON objects of the items, in order.
template <class T>
TVskxJsonObject::TArray JsonArray(const std::vector<T> &aItems) {
    TVskxJsonObject::TArray array;
    array.reserve(aItems.size());
    for (const T &d : aItems) array.push_back(d.CreateJsonObject());
    return array;
}

// aField is a pointer to a data member, so one template serves the name lists of the different
// record types. The result has one text per record in list order, repeats included; callers that
// want none wrap it in Distinct.
template <class T, class Field>
QStringList Collect(const std::vector<T> &aData, Field aField) {
    QStringList result;
    for (const T &d : aData) result.append(d.*aField);
    return result;
}

} // namespace

// Wraps the whole list as an object with a single key whose value is the array of records.
// LoadListFromJsonObject needs the same key to find them again.
template <class T>
TVskxJsonObject TvskxDataAccessList<T>::ListJsonObject(const char *aKey) const {
    TVskxJsonObject object;
    object.Add(QLatin1String(aKey), JsonArray(Data));
    return object;
}

namespace {

// Hands every loaded record to aAdd in array order. The callback lets the same loop fill the
// generic lists, the options of a group and the groups themselves.
template <class T, class Add>
void ReadJsonArray(const QJsonObject &aJsonObject, const QString &aKey, Add aAdd) {
    const QJsonValue value = aJsonObject.value(aKey);
    // A missing key arrives here as an undefined value and is treated like a value of the wrong
    // type: nothing is added and nothing is raised. A caller can't tell this from an empty array.
    if (!value.isArray()) return;
    for (const QJsonValue &element : value.toArray()) {
        // Elements that aren't objects are skipped silently, whereas an object lacking one of its
        // required keys raises out of the loop.
        if (!element.isObject()) continue;
        T item;
        item.LoadFromJsonObject(element.toObject());
        // Reached only after the record has loaded completely, so a half-read record never enters
        // the list. Records added before a failing one do stay.
        aAdd(item);
    }
}

} // namespace

// Replaces the content of the list. Because Clear runs first, the old records are gone even when
// the key is absent or a later record raises.
template <class T>
void TvskxDataAccessList<T>::LoadListFromJsonObject(const QJsonObject &aJsonObject, const char *aKey) {
    Clear();
    ReadJsonArray<T>(aJsonObject, QLatin1String(aKey), [this](const T &item) { Data.push_back(item); });
}

// The template members are defined in this source file, so other units can link against them only
// for the types instantiated here. A new list type based on TvskxDataAccessList needs its own
// line, placed after the definitions above.
template struct TvskxDataAccessList<TvskxDataAccessAdress>;
template struct TvskxDataAccessList<TvskxDataAccessFocalType>;
template struct TvskxDataAccessList<TvskxDataAccessFocalGroup>;
template struct TvskxDataAccessList<TvskxDataAccessMaterialFocalType>;
template struct TvskxDataAccessList<TvskxDataAccessMaterialFocalGroup>;
template struct TvskxDataAccessList<TvskxDataAccessMaterialProperty>;
template struct TvskxDataAccessList<TvskxDataAccessLens>;

// ---------------------------------------------------------------- address

TvskxDataAccessAdress TvskxDataAccessAdress::Create(const QString &aAdressName, const TvskxAdressCodeRec &aAdressCode) {
    // Aggregate initialisation: the values must follow the declaration order of the members. The
    // same holds for the other Create functions, where two neighbouring QString members could be
    // swapped without a compile error.
    return {aAdressName, aAdressCode};
}

TVskxJsonObject TvskxDataAccessAdress::CreateJsonObject() const {
    TVskxJsonObject o;
    o.Add(QStringLiteral("code"), AdressCode.AdressCode())
        .Add(QStringLiteral("subCode"), AdressCode.AdressSubCode())
        .Add(QStringLiteral("country"), AdressCode.Land())
        .Add(QStringLiteral("name"), AdressName);
    return o;
}

// All four keys are required, though their texts may be empty. If one is missing the exception
// leaves the fields read so far already changed, so load into a fresh record when the old one
// matters.
void TvskxDataAccessAdress::LoadFromJsonObject(const QJsonObject &aJsonObject) {
    AdressCode.SetAdressCode(VskxJsonString(aJsonObject, QStringLiteral("code")));
    AdressCode.SetAdressSubCode(VskxJsonString(aJsonObject, QStringLiteral("subCode")));
    AdressCode.SetLand(VskxJsonString(aJsonObject, QStringLiteral("country")));
    AdressName = VskxJsonString(aJsonObject, QStringLiteral("name"));
}

void TvskxDataAccessAdresses::AddData(const TvskxDataAccessAdresses &aData) {
    // Inserting a vector's own range into itself is not allowed, since growing may invalidate the
    // source iterators. With the copy, a list of two addresses added to itself properly becomes
    // four.
    const std::vector<TvskxDataAccessAdress> source = aData.Data; // aData may be this list
    Data.insert(Data.end(), source.begin(), source.end());
}

bool TvskxDataAccessAdresses::DataRecFromAdressName(const QString &aAdressName, TvskxDataAccessAdress &aDataRec) const {
    return FindFirst(Data, aDataRec, [&](const auto &d) { return Same(d.AdressName, aAdressName); });
}

// An address is identified by code, sub-code and country together. Two entries that share the code
// but differ in the sub-code are different addresses, and an empty part matches only another empty
// part.
bool TvskxDataAccessAdresses::DataRecFromAdressCode(const TvskxAdressCodeRec &aAdressCode,
                                                    TvskxDataAccessAdress &aDataRec) const {
    return FindFirst(Data, aDataRec, [&](const auto &d) {
        return Same(d.AdressCode.AdressCode(), aAdressCode.AdressCode()) &&
               Same(d.AdressCode.AdressSubCode(), aAdressCode.AdressSubCode()) &&
               Same(d.AdressCode.Land(), aAdressCode.Land());
    });
}

// An unknown name gives the cleared code and not an error. With a name that occurs twice, the code
// of the earlier entry is returned.
TvskxAdressCodeRec TvskxDataAccessAdresses::AdressCodeByAdressName(const QString &aAdressName) const {
    TvskxDataAccessAdress rec;
    return DataRecFromAdressName(aAdressName, rec) ? rec.AdressCode : TvskxAdressCodeRec::Cleared();
}

QStringList TvskxDataAccessAdresses::AdressNamesAsStringArray() const {
    return Collect(Data, &TvskxDataAccessAdress::AdressName);
}

// Uses the composed text of the code record, not a plain field, which is why Collect doesn't fit
// here. Position i belongs to the same address as position i of AdressNamesAsStringArray.
QStringList TvskxDataAccessAdresses::AdressCodesAsStringArray() const {
    QStringList result;
    for (const auto &d : Data) result.append(d.AdressCode.AsFixedString());
    return result;
}

// ---------------------------------------------------------------- focal types and groups

TvskxDataAccessFocalType TvskxDataAccessFocalType::Create(Tvsk6Einmehrstaerken aFocalType,
                                                          const QString &aFocalTypeName) {
    return {aFocalType, aFocalTypeName};
}

TVskxJsonObject TvskxDataAccessFocalType::CreateJsonObject() const {
    TVskxJsonObject o;
    o.Add(QStringLiteral("focalType"), FocalTypeSchema(FocalType)).Add(QStringLiteral("name"), FocalTypeName);
    return o;
}

// The enum is restored from its schema string and the display name is read separately, so the name
// may be in any language without affecting the type.
void TvskxDataAccessFocalType::LoadFromJsonObject(const QJsonObject &aJsonObject) {
    FocalType = FocalTypeFromSchema(VskxJsonString(aJsonObject, QStringLiteral("focalType")));
    FocalTypeName = VskxJsonString(aJsonObject, QStringLiteral("name"));
}

bool TvskxDataAccessFocalTypes::DataRecFromName(const QString &aFocalTypeName,
                                                TvskxDataAccessFocalType &aDataRec) const {
    return FindFirst(Data, aDataRec, [&](const auto &d) { return Same(d.FocalTypeName, aFocalTypeName); });
}

// The reverse of looking up by name. An absent type gives an empty string, and if several entries
// share the type the name of the first is used.
QString TvskxDataAccessFocalTypes::FocaltypeNameFromType(Tvsk6Einmehrstaerken aFocalType) const {
    TvskxDataAccessFocalType rec;
    return FindFirst(Data, rec, [&](const auto &d) { return d.FocalType == aFocalType; }) ? rec.FocalTypeName
                                                                                         : QString();
}

QStringList TvskxDataAccessFocalTypes::FocaltypeNamesAsStringArray() const {
    return Collect(Data, &TvskxDataAccessFocalType::FocalTypeName);
}

TvskxDataAccessFocalGroup TvskxDataAccessFocalGroup::Create(int aFocalgroupId, const QString &aFocalgroupName,
                                                            Tvsk6Einmehrstaerken aFocalType) {
    return {aFocalgroupId, aFocalgroupName, aFocalType};
}

// The id is written as text, for example "7", because TVskxJsonObject has no number value. JsonInt
// turns it back when loading.
TVskxJsonObject TvskxDataAccessFocalGroup::CreateJsonObject() const {
    TVskxJsonObject o;
    o.Add(QStringLiteral("id"), QString::number(FocalgroupId))
        .Add(QStringLiteral("name"), FocalgroupName)
        .Add(QStringLiteral("focalType"), FocalTypeSchema(FocalType));
    return o;
}

void TvskxDataAccessFocalGroup::LoadFromJsonObject(const QJsonObject &aJsonObject) {
    FocalgroupId = JsonInt(aJsonObject, QStringLiteral("id"));
    FocalgroupName = VskxJsonString(aJsonObject, QStringLiteral("name"));
    FocalType = FocalTypeFromSchema(VskxJsonString(aJsonObject, QStringLiteral("focalType")));
}

// The argument is compared with the name of the group, not with its focal type, so several groups
// of one focal type can still be told apart.
bool TvskxDataAccessFocalGroups::DataRecFromName(const QString &aFocalTypeName,
                                                 TvskxDataAccessFocalGroup &aDataRec) const {
    return FindFirst(Data, aDataRec, [&](const auto &d) { return Same(d.FocalgroupName, aFocalTypeName); });
}

bool TvskxDataAccessFocalGroups::DataRecFromId(int aFocalgroupId, TvskxDataAccessFocalGroup &aDataRec) const {
    return FindFirst(Data, aDataRec, [&](const auto &d) { return d.FocalgroupId == aFocalgroupId; });
}

// An unknown id and a group whose name is empty both give an empty string; use DataRecFromId where
// the difference matters.
QString TvskxDataAccessFocalGroups::FocalGroupNameFromId(int aFocalgroupId) const {
    TvskxDataAccessFocalGroup rec;
    return DataRecFromId(aFocalgroupId, rec) ? rec.FocalgroupName : QString();
}

QStringList TvskxDataAccessFocalGroups::FocalGroupNamesAsStringArray() const {
    return Collect(Data, &TvskxDataAccessFocalGroup::FocalgroupName);
}

// ---------------------------------------------------------------- material focal types

TvskxDataAccessMaterialFocalType TvskxDataAccessMaterialFocalType::Create(Tvsk6Einmehrstaerken aFocalType,
                                                                          const QString &aFocalTypeName,
                                                                          Tvsk6Material aMaterialType,
                                                                          const QString &aMaterialName,
                                                                          const QString &aMaterialFocalTypeName) {
    return {aFocalType, aFocalTypeName, aMaterialType, aMaterialName, aMaterialFocalTypeName};
}

// Compares the single combined name. The overload with two arguments checks material and focal
// type name separately and doesn't look at the combined name, so the two can disagree if the
// fields weren't filled consistently.
bool TvskxDataAccessMaterialFocalType::IsMaterialFocalTypeName(const QString &aMaterialFocalTypeName) const {
    return Same(MaterialFocalTypeName, aMaterialFocalTypeName);
}

bool TvskxDataAccessMaterialFocalType::IsMaterialFocalTypeName(const QString &aMaterialName,
                                                               const QString &aFocalTypeName) const {
    return Same(MaterialName, aMaterialName) && Same(FocalTypeName, aFocalTypeName);
}

TVskxJsonObject TvskxDataAccessMaterialFocalType::CreateJsonObject() const {
    TVskxJsonObject o;
    o.Add(QStringLiteral("focalType"), FocalTypeSchema(FocalType))
        .Add(QStringLiteral("focalName"), FocalTypeName)
        .Add(QStringLiteral("materialType"), MaterialSchema(MaterialType))
        .Add(QStringLiteral("materialName"), MaterialName)
        .Add(QStringLiteral("materialFocalName"), MaterialFocalTypeName);
    return o;
}

// Types and names are stored independently, and the combined name is read as it stands and not
// rebuilt from its parts. A change to one field in the JSON therefore doesn't carry over to the
// others.
void TvskxDataAccessMaterialFocalType::LoadFromJsonObject(const QJsonObject &aJsonObject) {
    FocalType = FocalTypeFromSchema(VskxJsonString(aJsonObject, QStringLiteral("focalType")));
    FocalTypeName = VskxJsonString(aJsonObject, QStringLiteral("focalName"));
    MaterialType = MaterialFromSchema(VskxJsonString(aJsonObject, QStringLiteral("materialType")));
    MaterialName = VskxJsonString(aJsonObject, QStringLiteral("materialName"));
    MaterialFocalTypeName = VskxJsonString(aJsonObject, QStringLiteral("materialFocalName"));
}

bool TvskxDataAccessMaterialFocalTypes::DataRecFromName(const QString &aMaterialFocalTypeName,
                                                        TvskxDataAccessMaterialFocalType &aDataRec) const {
    return FindFirst(Data, aDataRec, [&](const auto &d) { return d.IsMaterialFocalTypeName(aMaterialFocalTypeName); });
}

bool TvskxDataAccessMaterialFocalTypes::DataRecFromName(const QString &aMaterialName, const QString &aFocalTypeName,
                                                        TvskxDataAccessMaterialFocalType &aDataRec) const {
    return FindFirst(Data, aDataRec,
                     [&](const auto &d) { return d.IsMaterialFocalTypeName(aMaterialName, aFocalTypeName); });
}

// Matches on the enums alone, so it works whatever the display names are. Both must agree; a
// record with the right material but another focal type is passed over.
bool TvskxDataAccessMaterialFocalTypes::DataRecFromMaterialFocalType(Tvsk6Material aMaterialType,
                                                                     Tvsk6Einmehrstaerken aFocalType,
                                                                     TvskxDataAccessMaterialFocalType &aDataRec) const {
    return FindFirst(Data, aDataRec,
                     [&](const auto &d) { return d.MaterialType == aMaterialType && d.FocalType == aFocalType; });
}

// Returns emegal for an unknown name. The material occurs once for each of its focal types in the
// list, and the first such record decides.
Tvsk6Material TvskxDataAccessMaterialFocalTypes::MaterialTypeFromName(const QString &aName) const {
    TvskxDataAccessMaterialFocalType rec;
    return FindFirst(Data, rec, [&](const auto &d) { return Same(d.MaterialName, aName); }) ? rec.MaterialType
                                                                                           : emegal;
}

// An unknown name gives emEinstaerken, which is also a regular result. Callers that must detect a
// miss should use one of the DataRecFrom lookups, which report it.
Tvsk6Einmehrstaerken TvskxDataAccessMaterialFocalTypes::FocalTypeFromName(const QString &aName) const {
    TvskxDataAccessMaterialFocalType rec;
    return FindFirst(Data, rec, [&](const auto &d) { return Same(d.FocalTypeName, aName); }) ? rec.FocalType
                                                                                            : emEinstaerken;
}

QStringList TvskxDataAccessMaterialFocalTypes::MaterialFocalTypeNamesAsStringArray() const {
    return Collect(Data, &TvskxDataAccessMaterialFocalType::MaterialFocalTypeName);
}

// A list of combinations repeats its parts: with two materials in three focal types each, Collect
// gives six material names and Distinct leaves two. The combined names above are returned without
// this step.
QStringList TvskxDataAccessMaterialFocalTypes::MaterialNamesAsStringArray() const {
    return Distinct(Collect(Data, &TvskxDataAccessMaterialFocalType::MaterialName));
}

QStringList TvskxDataAccessMaterialFocalTypes::FocaltypeNamesAsStringArray() const {
    return Distinct(Collect(Data, &TvskxDataAccessMaterialFocalType::FocalTypeName));
}

// ---------------------------------------------------------------- material focal groups

TvskxDataAccessMaterialFocalGroup TvskxDataAccessMaterialFocalGroup::Create(
    int aFocalgroupId, Tvsk6Einmehrstaerken aFocalType, Tvsk6Material aMaterialType, const QString &aMaterialName,
    const QString &aFocalgroupName, const QString &aMaterialFocalgroupName) {
    // The parameter order differs from that of the material focal types: the id comes first and
    // the material name stands before the group name. It has to match the member order of the
    // record.
    return {aFocalgroupId, aFocalType, aMaterialType, aMaterialName, aFocalgroupName, aMaterialFocalgroupName};
}

bool TvskxDataAccessMaterialFocalGroup::IsMaterialFocalGroupName(const QString &aMaterialFocalgroupName) const {
    return Same(MaterialFocalgroupName, aMaterialFocalgroupName);
}

bool TvskxDataAccessMaterialFocalGroup::IsMaterialFocalGroupName(const QString &aMaterialName,
                                                                 const QString &aFocalgroupName) const {
    return Same(MaterialName, aMaterialName) && Same(FocalgroupName, aFocalgroupName);
}

TVskxJsonObject TvskxDataAccessMaterialFocalGroup::CreateJsonObject() const {
    TVskxJsonObject o;
    o.Add(QStringLiteral("focalGroupId"), QString::number(FocalgroupId))
        .Add(QStringLiteral("focalGroupName"), FocalgroupName)
        .Add(QStringLiteral("focalType"), FocalTypeSchema(FocalType))
        .Add(QStringLiteral("materialType"), MaterialSchema(MaterialType))
        .Add(QStringLiteral("materialName"), MaterialName)
        .Add(QStringLiteral("materialFocalGroupName"), MaterialFocalgroupName);
    return o;
}

// The group id is the one lenient field: text that isn't a number becomes 0 and loading goes on,
// while a missing key raises as for the other fields.
void TvskxDataAccessMaterialFocalGroup::LoadFromJsonObject(const QJsonObject &aJsonObject) {
    FocalgroupId = JsonInt(aJsonObject, QStringLiteral("focalGroupId"));
    FocalgroupName = VskxJsonString(aJsonObject, QStringLiteral("focalGroupName"));
    FocalType = FocalTypeFromSchema(VskxJsonString(aJsonObject, QStringLiteral("focalType")));
    MaterialType = MaterialFromSchema(VskxJsonString(aJsonObject, QStringLiteral("materialType")));
    MaterialName = VskxJsonString(aJsonObject, QStringLiteral("materialName"));
    MaterialFocalgroupName = VskxJsonString(aJsonObject, QStringLiteral("materialFocalGroupName"));
}

bool TvskxDataAccessMaterialFocalGroups::DataRecFromName(const QString &aMaterialFocalgroupName,
                                                         TvskxDataAccessMaterialFocalGroup &aDataRec) const {
    return FindFirst(Data, aDataRec,
                     [&](const auto &d) { return d.IsMaterialFocalGroupName(aMaterialFocalgroupName); });
}

bool TvskxDataAccessMaterialFocalGroups::DataRecFromName(const QString &aMaterialName, const QString &aFocalgroupName,
                                                         TvskxDataAccessMaterialFocalGroup &aDataRec) const {
    return FindFirst(Data, aDataRec,
                     [&](const auto &d) { return d.IsMaterialFocalGroupName(aMaterialName, aFocalgroupName); });
}

// Identifies a record by material enum and group id. The id alone isn't enough, because the same
// group can appear once for each material.
bool TvskxDataAccessMaterialFocalGroups::DataRecFromMaterialFocalGroup(
    Tvsk6Material aMaterialType, int aFocalgroupId, TvskxDataAccessMaterialFocalGroup &aDataRec) const {
    return FindFirst(Data, aDataRec, [&](const auto &d) {
        return d.MaterialType == aMaterialType && d.FocalgroupId == aFocalgroupId;
    });
}

// Gives 0 when the name is unknown. JsonInt produces the same 0 for an unreadable id, so 0 can't
// be relied on to mean a missing group if such data was loaded.
int TvskxDataAccessMaterialFocalGroups::FocalGroupIdFromName(const QString &aName) const {
    TvskxDataAccessMaterialFocalGroup rec;
    return FindFirst(Data, rec, [&](const auto &d) { return Same(d.FocalgroupName, aName); }) ? rec.FocalgroupId : 0;
}

Tvsk6Material TvskxDataAccessMaterialFocalGroups::MaterialTypeFromName(const QString &aName) const {
    TvskxDataAccessMaterialFocalGroup rec;
    return FindFirst(Data, rec, [&](const auto &d) { return Same(d.MaterialName, aName); }) ? rec.MaterialType
                                                                                           : emegal;
}

// The group may be listed under several materials; the first record with the id supplies the name,
// which assumes that all of them carry the same group name.
QString TvskxDataAccessMaterialFocalGroups::FocalGroupNameFromId(int aId) const {
    TvskxDataAccessMaterialFocalGroup rec;
    return FindFirst(Data, rec, [&](const auto &d) { return d.FocalgroupId == aId; }) ? rec.FocalgroupName
                                                                                     : QString();
}

QStringList TvskxDataAccessMaterialFocalGroups::MaterialFocalgroupNamesAsStringArray() const {
    return Collect(Data, &TvskxDataAccessMaterialFocalGroup::MaterialFocalgroupName);
}

QStringList TvskxDataAccessMaterialFocalGroups::MaterialNamesAsStringArray() const {
    return Distinct(Collect(Data, &TvskxDataAccessMaterialFocalGroup::MaterialName));
}

QStringList TvskxDataAccessMaterialFocalGroups::FocalGroupNamesAsStringArray() const {
    return Distinct(Collect(Data, &TvskxDataAccessMaterialFocalGroup::FocalgroupName));
}

// ---------------------------------------------------------------- material properties

TvskxDataAccessMaterialProperty TvskxDataAccessMaterialProperty::Create(int aId, const QString &aMaterialPropertyName,
                                                                        Tvsk6Material aMaterialType,
                                                                        const QString &aMaterialTypeName,
                                                                        double aOpticalIndex) {
    return {aId, aMaterialPropertyName, aMaterialType, aMaterialTypeName, aOpticalIndex};
}

// Four fixed decimals with a point, whatever the locale: 1.5 becomes "1.5000" and 1.60008 becomes
// "1.6001". This text is also what goes into the JSON, so further decimals are lost when a list is
// saved and loaded again.
QString TvskxDataAccessMaterialProperty::OpticalIndexAsString() const { return QString::number(OpticalIndex, 'f', 4); }

TVskxJsonObject TvskxDataAccessMaterialProperty::CreateJsonObject() const {
    TVskxJsonObject o;
    o.Add(QStringLiteral("id"), QString::number(Id))
        .Add(QStringLiteral("materialPropertyName"), MaterialPropertyName)
        .Add(QStringLiteral("materialType"), MaterialSchema(MaterialType))
        .Add(QStringLiteral("materialTypeName"), MaterialTypeName)
        .Add(QStringLiteral("opticalIndex"), OpticalIndexAsString());
    return o;
}

// The optical index comes back from the four-decimal text that CreateJsonObject wrote, so a
// reloaded value can differ slightly from the original double. Compare the texts and not the
// doubles after a round trip.
void TvskxDataAccessMaterialProperty::LoadFromJsonObject(const QJsonObject &aJsonObject) {
    Id = JsonInt(aJsonObject, QStringLiteral("id"));
    MaterialPropertyName = VskxJsonString(aJsonObject, QStringLiteral("materialPropertyName"));
    MaterialType = MaterialFromSchema(VskxJsonString(aJsonObject, QStringLiteral("materialType")));
    MaterialTypeName = VskxJsonString(aJsonObject, QStringLiteral("materialTypeName"));
    OpticalIndex = SafeStrToFloat(VskxJsonString(aJsonObject, QStringLiteral("opticalIndex")));
}

QStringList TvskxDataAccessMaterialProperties::MaterialPropertyNamesAsStringArray() const {
    return Collect(Data, &TvskxDataAccessMaterialProperty::MaterialPropertyName);
}

QStringList TvskxDataAccessMaterialProperties::MaterialTypeNamesAsStringArray() const {
    return Distinct(Collect(Data, &TvskxDataAccessMaterialProperty::MaterialTypeName));
}

QStringList TvskxDataAccessMaterialProperties::OpticalIndexAsStringArray() const {
    QStringList texts;
    for (const auto &d : Data) texts.append(d.OpticalIndexAsString());
    // Sorting brings equal texts together, which std::unique needs as it drops only neighbouring
    // repeats. Text order equals numeric order as long as the part before the point has the same
    // number of digits; "10.0000" would come before "9.0000".
    std::sort(texts.begin(), texts.end());
    // Repeats are judged on the rounded text, so 1.60001 and 1.60004 both show as "1.6000" and
    // leave one entry.
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

// ---------------------------------------------------------------- lenses

TvskxDataAccessLens TvskxDataAccessLens::Create(const QString &aLensName, const QString &aLensCode,
                                                Tvsk6Material aMaterialType, int aFocalgroupId) {
    return {aLensName, aLensCode, aMaterialType, aFocalgroupId};
}

// The lens refers to its group by id alone and stores no group name; FocalGroupNameFromId of a
// group list supplies it.
TVskxJsonObject TvskxDataAccessLens::CreateJsonObject() const {
    TVskxJsonObject o;
    o.Add(QStringLiteral("lensName"), LensName)
        .Add(QStringLiteral("lensCode"), LensCode)
        .Add(QStringLiteral("materialType"), MaterialSchema(MaterialType))
        .Add(QStringLiteral("focalgroupId"), QString::number(FocalgroupId));
    return o;
}

void TvskxDataAccessLens::LoadFromJsonObject(const QJsonObject &aJsonObject) {
    LensName = VskxJsonString(aJsonObject, QStringLiteral("lensName"));
    LensCode = VskxJsonString(aJsonObject, QStringLiteral("lensCode"));
    MaterialType = MaterialFromSchema(VskxJsonString(aJsonObject, QStringLiteral("materialType")));
    // The key is spelled focalgroupId here, with a small g, but focalGroupId in the material focal
    // groups. JSON keys are case-sensitive, so the two must not be unified on one side only.
    FocalgroupId = JsonInt(aJsonObject, QStringLiteral("focalgroupId"));
}

bool TvskxDataAccessLenses::DataRecFromLensName(const QString &aLensName, TvskxDataAccessLens &aDataRec) const {
    return FindFirst(Data, aDataRec, [&](const auto &d) { return Same(d.LensName, aLensName); });
}

bool TvskxDataAccessLenses::DataRecFromLensCode(const QString &aLensCode, TvskxDataAccessLens &aDataRec) const {
    return FindFirst(Data, aDataRec, [&](const auto &d) { return Same(d.LensCode, aLensCode); });
}

// The name is looked up with case ignored and the code is returned as stored. An unknown name
// gives an empty string.
QString TvskxDataAccessLenses::LensCodeByLensName(const QString &aLensName) const {
    TvskxDataAccessLens rec;
    return DataRecFromLensName(aLensName, rec) ? rec.LensCode : QString();
}

QStringList TvskxDataAccessLenses::LensNamesAsStringArray() const { return Collect(Data, &TvskxDataAccessLens::LensName); }

// ---------------------------------------------------------------- options

TvskxDataAccessOption TvskxDataAccessOption::Create(const QString &aOptionName, const QString &aOptionCode,
                                                    Tvsk6Entspiegelung aAntireflex, Tvsk6Farbe aColor,
                                                    TVsk6Hartschicht aHard) {
    return {aOptionName, aOptionCode, aAntireflex, aColor, aHard};
}

// Puts an option into exactly one class and returns the flag for that class. The order of the
// tests is the ranking: antireflex, then colour, then hard, then other. An option with both an
// antireflex and a hard coating counts as antireflex, so with aAntireflex false and aHard true it
// is left out.
bool TvskxDataAccessOption::OptionMatch(bool aAntireflex, bool aColor, bool aHard, bool aOther) const {
    if (Antireflex != etkeine) return aAntireflex;
    // The colour value 0 stands for no colour here, so any other value makes the option a colour,
    // even if it has a hard coating too.
    if (Color != Tvsk6Farbe(0)) return aColor;
    if (Hard != hasNein) return aHard;
    return aOther;
}

TVskxJsonObject TvskxDataAccessOption::CreateJsonObject() const {
    TVskxJsonObject o;
    o.Add(QStringLiteral("optionName"), OptionName)
        .Add(QStringLiteral("optionCode"), OptionCode)
        .Add(QStringLiteral("antireflex"),
             AsSchemaString(Tvsk6RK7EnumProcs::antireflexEnumFromVsk6Entspiegelung(Antireflex)))
        .Add(QStringLiteral("color"), AsSchemaString(Tvsk6RK7EnumProcs::colorEnumFromVsk6Farbe(Color)))
        .Add(QStringLiteral("hard"), AsSchemaString(Tvsk6RK7EnumProcs::HardEnumFromVsk6Hart(Hard)));
    return o;
}

// The three enums are stored under separate keys, and all of them are required even for an option
// that has just one property. OptionMatch derives the class from them afterwards, so the class
// itself isn't saved.
void TvskxDataAccessOption::LoadFromJsonObject(const QJsonObject &aJsonObject) {
    OptionName = VskxJsonString(aJsonObject, QStringLiteral("optionName"));
    OptionCode = VskxJsonString(aJsonObject, QStringLiteral("optionCode"));
    Antireflex = Tvsk6RK7EnumProcs::Vsk6EntspiegelungFromantireflexEnum(
        TB2BCatalogAntireflexTypesEnumHelper::TypeFromSchemaString(VskxJsonString(aJsonObject, QStringLiteral("antireflex"))));
    Color = Tvsk6RK7EnumProcs::Vsk6FarbeFromcolorEnum(
        TB2BCatalogColorTypesEnumHelper::TypeFromSchemaString(VskxJsonString(aJsonObject, QStringLiteral("color"))));
    Hard = Tvsk6RK7EnumProcs::Vsk6HartFromHardEnum(
        TB2BCatalogHardTypesEnumHelper::TypeFromSchemaString(VskxJsonString(aJsonObject, QStringLiteral("hard"))));
}

TVskxJsonObject TvskxDataAccessOptionGroup::CreateJsonObject() const {
    TVskxJsonObject o;
    o.Add(QStringLiteral("groupName"), GroupName).Add(QStringLiteral("options"), JsonArray(OptionsData));
    return o;
}

void TvskxDataAccessOptionGroup::LoadFromJsonObject(const QJsonObject &aJsonObject) {
    // Options are appended below, so without this a group loaded a second time would keep its
    // earlier options. The clearing happens before the name is read, so a missing groupName leaves
    // the group emptied.
    Clear();
    GroupName = VskxJsonString(aJsonObject, QStringLiteral("groupName"));
    ReadJsonArray<TvskxDataAccessOption>(aJsonObject, QStringLiteral("options"),
                                         [this](const TvskxDataAccessOption &o) { OptionsData.push_back(o); });
}

// Returns the position of the first group with this name, case ignored, or -1. The position is
// valid only until groups are added or removed in a way that shifts them.
int TvskxDataAccessOptions::IndexFromGroupname(const QString &aGroupName) const {
    for (int i = 0; i < DataCount(); ++i)
        if (Same(OptionGroupData[i].GroupName, aGroupName)) return i;
    return -1;
}

void TvskxDataAccessOptions::AddGroup(const QString &aGroupName) {
    // Adding a known group does nothing, which lets AddData call this unconditionally. The
    // spelling used first stays the name of the group.
    if (IndexFromGroupname(aGroupName) >= 0) return;
    TvskxDataAccessOptionGroup group;
    group.GroupName = aGroupName;
    OptionGroupData.push_back(group);
}

void TvskxDataAccessOptions::AddData(const QString &aGroupName, const TvskxDataAccessOption &aData) {
    // Guarantees that the lookup on the next line finds a group and can't yield -1 as an index.
    // The index is looked up after the call because the group may have just been appended.
    AddGroup(aGroupName);
    OptionGroupData[IndexFromGroupname(aGroupName)].AddData(aData);
}

namespace {

template <class Match>
bool FindOption(const std::vector<TvskxDataAccessOptionGroup> &aGroups, TvskxDataAccessOption &aDataRec, Match aMatch) {
    // Searches the groups in order and the options of each group in order. If a name or code
    // occurs in two groups, the option of the earlier group wins and the later one can't be
    // reached this way.
    for (const auto &g : aGroups)
        if (FindFirst(g.OptionsData, aDataRec, aMatch)) return true;
    return false;
}

} // namespace

bool TvskxDataAccessOptions::DataRecFromOptionName(const QString &aOptionName, TvskxDataAccessOption &aDataRec) const {
    return FindOption(OptionGroupData, aDataRec, [&](const auto &o) { return Same(o.OptionName, aOptionName); });
}

bool TvskxDataAccessOptions::DataRecFromOptionCode(const QString &aOptionCode, TvskxDataAccessOption &aDataRec) const {
    return FindOption(OptionGroupData, aDataRec, [&](const auto &o) { return Same(o.OptionCode, aOptionCode); });
}

// Searches across all groups, so the code belongs to the first option of that name. An unknown
// name gives an empty string.
QString TvskxDataAccessOptions::OptionCodeByOptionName(const QString &aOptionName) const {
    TvskxDataAccessOption rec;
    return DataRecFromOptionName(aOptionName, rec) ? rec.OptionCode : QString();
}

// The shorter overloads fill in defaults for the five-argument one: an empty group name for every
// group and true flags for every class. Filtering rules therefore need changing there alone.
QStringList TvskxDataAccessOptions::OptionNamesAsStringArray() const {
    return OptionNamesAsStringArray(QString(), true, true, true, true);
}

QStringList TvskxDataAccessOptions::OptionNamesAsStringArray(const QString &aGroupName) const {
    return OptionNamesAsStringArray(aGroupName, true, true, true, true);
}

QStringList TvskxDataAccessOptions::OptionNamesAsStringArray(bool aAntireflex, bool aColor, bool aHard,
                                                             bool aOther) const {
    return OptionNamesAsStringArray(QString(), aAntireflex, aColor, aHard, aOther);
}

QStringList TvskxDataAccessOptions::OptionNamesAsStringArray(const QString &aGroupName, bool aAntireflex, bool aColor,
                                                             bool aHard, bool aOther) const {
    QStringList names;
    for (const auto &g : OptionGroupData) {
        // An empty argument switches the group filter off. As a consequence a group whose own name
        // is empty can't be selected on its own.
        if (!aGroupName.isEmpty() && !Same(g.GroupName, aGroupName)) continue;
        // Names are appended in stored order and repeats are kept, so an option present in two
        // groups appears twice when no group is given.
        for (const auto &o : g.OptionsData)
            if (o.OptionMatch(aAntireflex, aColor, aHard, aOther)) names.append(o.OptionName);
    }
    return names;
}

QStringList TvskxDataAccessOptions::GroupNamesAsStringArray(bool aAntireflex, bool aColor, bool aHard,
                                                            bool aOther) const {
    QStringList names;
    // A group is listed as soon as one of its options falls into a requested class. A group
    // without options is left out even with all four flags set, because any_of is false for an
    // empty range.
    for (const auto &g : OptionGroupData)
        if (std::any_of(g.OptionsData.begin(), g.OptionsData.end(),
                        [&](const auto &o) { return o.OptionMatch(aAntireflex, aColor, aHard, aOther); }))
            names.append(g.GroupName);
    // Unlike the option names, the group names come back sorted and without repeats, so a position
    // in this result is not an index into OptionGroupData.
    return SortedNoDup(names);
}

TVskxJsonObject TvskxDataAccessOptions::CreateJsonObject() const {
    TVskxJsonObject o;
    o.Add(QStringLiteral("optionGroups"), JsonArray(OptionGroupData));
    return o;
}

// Groups are taken over as they stand and don't pass through AddGroup, so two groups of the same
// name in the JSON stay separate. AddData then adds to the first of them.
void TvskxDataAccessOptions::LoadFromJsonObject(const QJsonObject &aJsonObject) {
    Clear();
    ReadJsonArray<TvskxDataAccessOptionGroup>(aJsonObject, QStringLiteral("optionGroups"),
                                              [this](const TvskxDataAccessOptionGroup &g) { OptionGroupData.push_back(g); });
}
