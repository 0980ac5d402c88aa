/*
 * Answers texts by language and item index, with replaceable override texts on top of the built-in
 * ones. Static operations translate between a language's ordinal, code, id and name through one
 * table, and between sets and arrays of languages. The base object keeps an override list per
 * language and builds lookup, search, load and save on a few virtual operations, which the data
 * object answers from compiled-in data. CreateLanguageLists fills the set of available languages
 * and sizes the override lists, so it has to run before an override can be stored. Overrides are
 * exchanged as text lines, written and read back in the same format.
 */
#include "foundation/language.h"

#include "foundation/convert.h"
#include "foundation/programstate.h"
#include "foundation/stringlist.h"

// Rows stand at the position of their enum ordinal, because Row() indexes with it. LngId is
// independent of that position: German is ordinal 2 with id 1, and jxLtXX is ordinal 1 with id
// 100.
const TjxLanguageTypeDataRec jxLanguageTypeData[jxLanguageTypeCount] = {
    {jxLtUnknown, u"", u"", 0},
    {jxLtXX, u"XX", u"XX", 100},
    {jxLtDe, u"De", u"Deutsch", 1},
    {jxLtEn, u"En", u"English", 2},
    {jxLtFr, u"Fr", u"Français", 3},
    {jxLtIt, u"It", u"Italiano", 4},
    {jxLtHu, u"Hu", u"Magyar", 5},
    {jxLtEs, u"Es", u"Español", 6},
    {jxLtNl, u"Nl", u"Nederlands", 7},
    {jxLtCz, u"Cz", u"Cesko", 8},
    {jxLtGr, u"Gr", u"Greek", 9},
};

TjxLanguageType GlobalActiveLanguage = jxLtDe;
namespace {
// The initializer runs for its side effect, registering a callback that puts the active language
// back to German. Nothing reads the bool, hence maybe_unused.
[[maybe_unused]] const bool kLanguageResetRegistered =
    RegisterProgramStateReset([] { GlobalActiveLanguage = jxLtDe; });
} // namespace

namespace {

// Checked access to the table: an ordinal out of range or a misplaced row throws before the
// reference is formed.
const TjxLanguageTypeDataRec &Row(TjxLanguageType aLngType) {
    TjxLanguageBaseClassObject::CheckLanguageTypeData(aLngType);
    return jxLanguageTypeData[aLngType];
}

QString Str(const char16_t *text) { return QString::fromUtf16(text); }

// This order decides which match a search finds first, how a set is laid out as an array and which
// language the text fallback tries first. A forgotten entry would be zero-filled and so act as a
// second jxLtUnknown, without a compile error.
constexpr TjxLanguageType AllTypes[jxLanguageTypeCount] = {jxLtUnknown, jxLtXX, jxLtDe, jxLtEn, jxLtFr, jxLtIt,
                                                          jxLtHu,      jxLtEs, jxLtNl, jxLtCz, jxLtGr};

// The enum's underlying type is unsigned char, so a negative ordinal cannot occur and the upper
// bound is enough.
bool ValidType(TjxLanguageType aLngType) { return aLngType < jxLanguageTypeCount; }

} // namespace

// ---------------------------------------------------------------------------
// Class operations

void TjxLanguageBaseClassObject::CheckLanguageTypeData(TjxLanguageType aLngType) {
    // An ordinal outside the table is reported like a row that does not carry its type.
    if (!ValidType(aLngType) || jxLanguageTypeData[aLngType].LngType != aLngType)
        throw Exception(QStringLiteral("TjxLanguageBaseClassObject.CheckLanguageTypeData -> "
                                       "jxLanguageTypeData nicht korrekt: ") +
                        QString::number(static_cast<int>(aLngType)));
}

// Throws for jxLtUnknown, whose code is empty, so a caller that may hold that value has to filter
// it first.
QString TjxLanguageBaseClassObject::GetLngCodeFromType(TjxLanguageType aLngType) {
    const TjxLanguageTypeDataRec &row = Row(aLngType);
    const QString code = Str(row.LngCode);
    // Override lines carry the code without a separator and are split after two characters, so
    // another length could not be read back.
    if (code.size() != 2)
        throw Exception(QStringLiteral("TjxLanguageBaseClassObject.GetLngCodeFromType -> "
                                       "languageCode besteht nicht aus zwei Zeichen -> ") +
                        code + QStringLiteral("  ") + Str(row.LngName));
    return code;
}

// An unmatched code gives jxLtUnknown instead of an exception, which lets the loader skip foreign
// lines.
TjxLanguageType TjxLanguageBaseClassObject::GetTypeFromLngCode(const QString &aLngCode) {
    for (TjxLanguageType t : AllTypes)
        if (t != jxLtUnknown && SameTextAscii(Str(Row(t).LngCode), aLngCode)) return t;
    return jxLtUnknown;
}

qint32 TjxLanguageBaseClassObject::GetLngIdFromType(TjxLanguageType aLngType) { return Row(aLngType).LngId; }

// Id 0 finds the jxLtUnknown row itself, so the result is the same as for an id that no row has.
TjxLanguageType TjxLanguageBaseClassObject::GetTypeFromLngId(qint32 aLngId) {
    for (TjxLanguageType t : AllTypes)
        if (Row(t).LngId == aLngId) return t;
    return jxLtUnknown;
}

QString TjxLanguageBaseClassObject::GetLngNameFromType(TjxLanguageType aLngType) {
    return Str(Row(aLngType).LngName);
}

TjxLanguageType TjxLanguageBaseClassObject::GetTypeFromLngName(const QString &aLngName) {
    for (TjxLanguageType t : AllTypes)
        if (SameTextAscii(Str(Row(t).LngName), aLngName)) return t;
    return jxLtUnknown;
}

QString TjxLanguageBaseClassObject::GetLngTypeSetAsString(TjxLanguageTypeSet aJxLanguageTypeSet,
                                                          const QString &aPrefix, const QString &aSeparator) {
    return GetLngTypeArrayAsString(GetTypeArrayFromSet(aJxLanguageTypeSet), aPrefix, aSeparator);
}

// Keeps the array's order and duplicates. With prefix "lt" and separator ", " the array {jxLtDe,
// jxLtEn} gives "ltDe, ltEn"; an empty array gives an empty string, and jxLtUnknown throws through
// GetLngCodeFromType.
QString TjxLanguageBaseClassObject::GetLngTypeArrayAsString(const TjxLanguageTypeArray &aJxLanguageTypeArray,
                                                            const QString &aPrefix, const QString &aSeparator) {
    QString result;
    for (qsizetype i = 0; i < aJxLanguageTypeArray.size(); ++i) {
        if (i > 0) result += aSeparator;
        result += aPrefix + GetLngCodeFromType(aJxLanguageTypeArray[i]);
    }
    return result;
}

void TjxLanguageBaseClassObject::LngNamesToStrings(TStringList &aStrings) {
    aStrings.Clear();
    for (TjxLanguageType t : AllTypes)
        if (t >= jxLtDe) aStrings.Add(GetLngNameFromType(t));
}

// The detour through an array puts the names in type order.
void TjxLanguageBaseClassObject::LngNamesToStrings(TStringList &aStrings, TjxLanguageTypeSet aJxLanguageTypeSet) {
    LngNamesToStrings(aStrings, GetTypeArrayFromSet(aJxLanguageTypeSet));
}

// Unlike the set version, this keeps the caller's order and repeats a name for a repeated
// language.
void TjxLanguageBaseClassObject::LngNamesToStrings(TStringList &aStrings,
                                                   const TjxLanguageTypeArray &aJxLanguageTypeArray) {
    aStrings.Clear();
    for (TjxLanguageType t : aJxLanguageTypeArray) aStrings.Add(GetLngNameFromType(t));
}

// Counts through the array conversion, so bits 11 to 15, which belong to no language, are left
// out.
int TjxLanguageBaseClassObject::DifferentLanguagesCount(TjxLanguageTypeSet aJxLanguageTypeSet) {
    return static_cast<int>(GetTypeArrayFromSet(aJxLanguageTypeSet).size());
}

// The set absorbs repeats: {jxLtDe, jxLtEn, jxLtDe} counts as 2.
int TjxLanguageBaseClassObject::DifferentLanguagesCount(const TjxLanguageTypeArray &aJxLanguageTypeArray) {
    return DifferentLanguagesCount(GetTypeSetFromArray(aJxLanguageTypeArray));
}

TjxLanguageTypeSet TjxLanguageBaseClassObject::GetTypeSetFromArray(const TjxLanguageTypeArray &aArray) {
    TjxLanguageTypeSet result;
    for (TjxLanguageType t : aArray) result.Include(t);
    return result;
}

// Walks AllTypes, so the result is in type order without duplicates, and set bits beyond the last
// language are dropped.
TjxLanguageTypeArray TjxLanguageBaseClassObject::GetTypeArrayFromSet(TjxLanguageTypeSet aSet) {
    TjxLanguageTypeArray result;
    for (TjxLanguageType t : AllTypes)
        if (aSet.Contains(t)) result.append(t);
    return result;
}

// Going to a set and back sorts and removes repeats: {jxLtEn, jxLtDe, jxLtEn} becomes {jxLtDe,
// jxLtEn}.
TjxLanguageTypeArray TjxLanguageBaseClassObject::AvailableLanguageTypes(const TjxLanguageTypeArray &aArray) {
    return GetTypeArrayFromSet(GetTypeSetFromArray(aArray));
}

// ---------------------------------------------------------------------------
// TjxLanguageBaseObject

TjxLanguageBaseObject::TjxLanguageBaseObject() : fAdditionalLanguageSource(std::make_unique<TStringList>()) {}

// Defined here because the header only forward-declares TStringList, and unique_ptr needs the
// complete type to delete it.
TjxLanguageBaseObject::~TjxLanguageBaseObject() = default;

// Calls virtual operations, so it belongs in the derived constructor once the derived data is
// ready. From the base constructor the calls would reach the throwing defaults below. Running it
// again discards all overrides and additional source lines.
void TjxLanguageBaseObject::CreateLanguageLists() {
    fAdditionalLanguageSource->Clear();
    FAdditionalLanguageLngType = jxLtDe;
    fAvailableLanguageSet = GetTypeSetFromArray(GetAvailableLanguagesArray());
    const int count = LanguageItemCount();
    for (TjxLanguageType t : AllTypes) {
        QStringList &list = fAlternativLanguageValueArray[t];
        list.clear();
        // Available languages get one empty slot per item, where empty means no override. The
        // others keep a zero-length list, so reading them yields an empty string.
        if (fAvailableLanguageSet.Contains(t)) list.resize(count);
    }
}

// This default and the ones below throw, so a derived table lacking an override still compiles and
// fails at the first call.
TjxLanguageTypeArray TjxLanguageBaseObject::GetAvailableLanguagesArray() const {
    throw Exception(QStringLiteral("TjxLanguageBaseObject.GetAvailableLanguagesArray -> Function nicht überschrieben"));
}

QString TjxLanguageBaseObject::GetLanguageItemOriginalValueFromIndex(TjxLanguageType, int, bool) const {
    throw Exception(
        QStringLiteral("TjxLanguageBaseObject.GetLanguageItemOriginalValueFromIndex -> Function nicht überschrieben"));
}

int TjxLanguageBaseObject::LanguageItemCount() const {
    throw Exception(QStringLiteral("TjxLanguageBaseObject.LanguageItemCount -> Function nicht überschrieben"));
}

QString TjxLanguageBaseObject::LanguageItemNameFromIndex(int) const {
    throw Exception(QStringLiteral("TjxLanguageBaseObject.LanguageItemNameFromIndex -> Function nicht überschrieben"));
}

// Resolves in steps, each used only while the result is still empty: override, original text, then
// another language. The markers are replaced last, on whichever text was found. A bad index
// throws, whereas an unavailable language simply yields no text of its own.
QString TjxLanguageBaseObject::LanguageItemValueFromIndex(TjxLanguageType aLngType, int aIndex,
                                                          bool aUseAlternativtext, bool aCrReplace,
                                                          bool aUseAlternativLanguageIfResultEmpty) const {
    QString result;
    CheckItemIndexInRange(aIndex, QStringLiteral("TjxLanguageBaseObject.LanguageItemValueFromIndex"));
    if (aUseAlternativtext) result = GetLanguageItemAlternativValueFromIndex(aLngType, aIndex);
    if (result.isEmpty()) result = GetLanguageItemOriginalValueFromIndex(aLngType, aIndex);
    // Takes the first language in type order that has an original text; overrides of other
    // languages are not consulted. The asterisks show that the text is borrowed: "Breite" comes
    // back as "*Breite*".
    if (result.isEmpty() && aUseAlternativLanguageIfResultEmpty) {
        for (TjxLanguageType t : AllTypes) {
            const QString text = GetLanguageItemOriginalValueFromIndex(t, aIndex);
            if (!text.isEmpty()) {
                result = QLatin1Char('*') + text + QLatin1Char('*');
                break;
            }
        }
    }
    // Has to follow the fallback: "$LEER$" marks a text as deliberately empty, and clearing it
    // earlier would make the fallback borrow another language. "A#13B" becomes A and B separated
    // by a carriage return and line feed.
    if (aCrReplace && !result.isEmpty()) {
        result.replace(QStringLiteral("#13"), QStringLiteral("\r\n"));
        if (SameTextAscii(result, QStringLiteral("$LEER$"))) result.clear();
    }
    return result;
}

// Passes false for aRaiseException, so the lookups here can treat an unavailable language as an
// empty text.
QString TjxLanguageBaseObject::GetLanguageItemOriginalValueFromIndex(TjxLanguageType aLngType, int aIndex) const {
    return GetLanguageItemOriginalValueFromIndex(aLngType, aIndex, false);
}

// Bad languages and indexes give an empty string, the same answer as for an item without an
// override.
QString TjxLanguageBaseObject::GetLanguageItemAlternativValueFromIndex(TjxLanguageType aLngType, int aIndex) const {
    if (!ValidType(aLngType)) return QString();
    const QStringList &list = fAlternativLanguageValueArray[aLngType];
    if (aIndex < 0 || aIndex >= list.size()) return QString();
    return list[aIndex];
}

void TjxLanguageBaseObject::SetLanguageItemAlternativValueFromIndex(TjxLanguageType aLngType, int aIndex,
                                                                     const QString &aValue) {
    // Both tests are needed: the set can hold ordinals up to 15, but the override array ends at
    // the last language.
    if (!fAvailableLanguageSet.Contains(aLngType) || !ValidType(aLngType))
        throw Exception(
            QStringLiteral("TjxLanguageBaseObject.SetLanguageItemAlternativValueFromIndex -> Sprache nicht unterstützt"));
    QStringList &list = fAlternativLanguageValueArray[aLngType];
    // The list keeps the size it got in CreateLanguageLists, so it is checked as well as the
    // current item count.
    if (aIndex < 0 || aIndex >= LanguageItemCount() || aIndex >= list.size())
        throw Exception(
            QStringLiteral("TjxLanguageBaseObject.SetLanguageItemAlternativValueFromIndex -> Index ausserhalb: ") +
            QString::number(aIndex));
    // A value matching the original is stored as empty, so the item counts as not overridden and
    // is not saved. Passing an empty value likewise removes an override.
    if (SameTextAscii(aValue, GetLanguageItemOriginalValueFromIndex(aLngType, aIndex)))
        list[aIndex].clear();
    else
        list[aIndex] = aValue;
}

bool TjxLanguageBaseObject::LanguageItemAlternativValueAvailable(TjxLanguageType aLngType, int aIndex) const {
    const QString alternativ = GetLanguageItemAlternativValueFromIndex(aLngType, aIndex);
    return !alternativ.isEmpty() && alternativ != GetLanguageItemOriginalValueFromIndex(aLngType, aIndex);
}

// An item is missing when it has neither an original nor an override text. Names are appended to
// the list without clearing it, and a null list just skips the collecting. A table without items
// returns true.
bool TjxLanguageBaseObject::CheckLanguageValues(TjxLanguageType aLngType,
                                                TStringList *aMissingLanguageValues) const {
    bool result = true;
    const int count = LanguageItemCount();
    for (int i = 0; i < count; ++i) {
        if (!GetLanguageItemOriginalValueFromIndex(aLngType, i).isEmpty() ||
            !GetLanguageItemAlternativValueFromIndex(aLngType, i).isEmpty())
            continue;
        result = false;
        if (aMissingLanguageValues) aMissingLanguageValues->Add(LanguageItemNameFromIndex(i));
    }
    return result;
}

// For an empty table the maximum is -1, so every index throws.
void TjxLanguageBaseObject::CheckItemIndexInRange(int aIndex, const QString &aErrorPrefix) const {
    const int maximum = LanguageItemCount() - 1;
    if (aIndex < 0 || aIndex > maximum)
        throw Exception(aErrorPrefix + QStringLiteral(" -> Index out of range -> Value:") + QString::number(aIndex) +
                        QStringLiteral(" Max:") + QString::number(maximum));
}

// Linear search in which the first match wins; -1 means not found.
int TjxLanguageBaseObject::LanguageItemIndexFromItemName(const QString &aName) const {
    const int count = LanguageItemCount();
    for (int i = 0; i < count; ++i)
        if (SameTextAscii(LanguageItemNameFromIndex(i), aName)) return i;
    return -1;
}

QString TjxLanguageBaseObject::LanguageItemValueFromItemName(TjxLanguageType aLngType, const QString &aName,
                                                             bool aUseAlternativtext, bool aCrReplace,
                                                             bool aUseAlternativLanguageIfResultEmpty) const {
    const int i = LanguageItemIndexFromItemName(aName);
    if (i < 0) return QString();
    return LanguageItemValueFromIndex(aLngType, i, aUseAlternativtext, aCrReplace,
                                      aUseAlternativLanguageIfResultEmpty);
}

// Compares with the fully resolved text, so the flags should be those that produced aValue; a
// borrowed text, for example, matches only with its asterisks. If several items share a text, the
// lowest index is returned.
int TjxLanguageBaseObject::LanguageItemIndexFromItemValue(TjxLanguageType aLngType, const QString &aValue,
                                                          bool aUseAlternativtext, bool aCrReplace,
                                                          bool aUseAlternativLanguageIfResultEmpty) const {
    const int count = LanguageItemCount();
    for (int i = 0; i < count; ++i)
        if (SameTextAscii(LanguageItemValueFromIndex(aLngType, i, aUseAlternativtext, aCrReplace,
                                                     aUseAlternativLanguageIfResultEmpty),
                          aValue))
            return i;
    return -1;
}

QString TjxLanguageBaseObject::LanguageItemNameFromItemValue(TjxLanguageType aLngType, const QString &aValue,
                                                             bool aUseAlternativtext, bool aCrReplace,
                                                             bool aUseAlternativLanguageIfResultEmpty) const {
    const int i = LanguageItemIndexFromItemValue(aLngType, aValue, aUseAlternativtext, aCrReplace,
                                                 aUseAlternativLanguageIfResultEmpty);
    return i < 0 ? QString() : LanguageItemNameFromIndex(i);
}

// Counts entries of the table's own array, so a language listed twice counts twice, unlike in
// DifferentLanguagesCount.
int TjxLanguageBaseObject::AvailableLanguageCount() const {
    return static_cast<int>(GetAvailableLanguagesArray().size());
}

// Merges into the existing overrides: items not named in aStrings keep theirs. Lines with an
// unknown code, an unavailable language, no item name or an unknown item are skipped silently.
void TjxLanguageBaseObject::LoadAlternativValuesFromStrings(const TStringList &aStrings) {
    for (int n = 0; n < aStrings.Count(); ++n) {
        const QString &line = aStrings[n];
        const TjxLanguageType lngType = GetTypeFromLngCode(line.left(2));
        if (lngType == jxLtUnknown || !fAvailableLanguageSet.Contains(lngType)) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Position 2 would mean an empty item name, and -1 that there is no equals sign.
        if (eq < 3) continue;
        // In "DeTitel=A=B" the first equals sign is at 7, so the name is the 5 characters "Titel"
        // and the text is "A=B".
        const int index = LanguageItemIndexFromItemName(line.mid(2, eq - 2));
        if (index < 0) continue;
        SetLanguageItemAlternativValueFromIndex(lngType, index, line.mid(eq + 1));
    }
}

// Appends to aStrings without clearing it, in the table's own language order, and writes only
// items whose override differs from the original.
void TjxLanguageBaseObject::SaveAlternativValuesToStrings(TStringList &aStrings) const {
    const int count = LanguageItemCount();
    for (TjxLanguageType t : GetAvailableLanguagesArray()) {
        const QString code = GetLngCodeFromType(t);
        for (int i = 0; i < count; ++i)
            if (LanguageItemAlternativValueAvailable(t, i))
                aStrings.Add(code + LanguageItemNameFromIndex(i) + QLatin1Char('=') +
                             GetLanguageItemAlternativValueFromIndex(t, i));
    }
}

int TjxLanguageBaseObject::AdditionalLanguageSourceCount() const { return fAdditionalLanguageSource->Count(); }

// Splits a source line at its first equals sign. An index out of range throws, and the "max" in
// that message is the count, one more than the last valid index.
bool TjxLanguageBaseObject::AdditionalLanguageSourceData(int aIndex, QString &aItemName, QString &aItemValue) const {
    const int count = AdditionalLanguageSourceCount();
    if (aIndex < 0 || aIndex >= count)
        throw Exception(QStringLiteral("TjxLanguageBaseObject.AdditionalLanguageSourceData -> Index Out of Range:") +
                        QString::number(aIndex) + QStringLiteral(" max:") + QString::number(count));
    const QString &line = (*fAdditionalLanguageSource)[aIndex];
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Covers both a missing equals sign and an empty name; the outputs are cleared so no earlier
    // values remain.
    if (eq <= 0) {
        aItemName.clear();
        aItemValue.clear();
        return false;
    }
    aItemName = line.left(eq);
    aItemValue = line.mid(eq + 1);
    // A name containing a space is rejected, yet the outputs stay filled: "A B=C" returns false
    // with "A B" and "C".
    return !aItemName.isEmpty() && !aItemName.contains(QLatin1Char(' '));
}

// ---------------------------------------------------------------------------
// TjxLanguageDataObject

TjxLanguageDataObject::TjxLanguageDataObject(const TjxLanguageTableData &aData) : fData(aData) {
    fItemNames.reserve(aData.ItemCount);
    for (int i = 0; i < aData.ItemCount; ++i) fItemNames.append(QString::fromUtf8(aData.ItemNames[i]));
    for (int t = 0; t < jxLanguageTypeCount; ++t) {
        // A null entry leaves the language's text list empty, so its lookups fall through to an
        // empty string.
        if (!aData.Texts[t]) continue;
        QStringList &texts = fTexts[t];
        texts.reserve(aData.ItemCount);
        for (int i = 0; i < aData.ItemCount; ++i) texts.append(QString::fromUtf8(aData.Texts[t][i]));
    }
    // Comes last because it calls this class's overrides, which read fData.
    CreateLanguageLists();
}

TjxLanguageTypeArray TjxLanguageDataObject::GetAvailableLanguagesArray() const {
    return TjxLanguageTypeArray(fData.Languages, fData.Languages + fData.LanguageCount);
}

// aRaiseException affects only an unavailable language; an index out of range returns an empty
// string either way.
QString TjxLanguageDataObject::GetLanguageItemOriginalValueFromIndex(TjxLanguageType aLngType, int aIndex,
                                                                     bool aRaiseException) const {
    if (!ValidType(aLngType) || !AvailableLanguagesSet().Contains(aLngType)) {
        if (aRaiseException)
            throw Exception(QStringLiteral("TjxLanguageObject") + QString::fromUtf8(fData.ClassSubName) +
                            QStringLiteral(".GetLanguageItemOriginalValueFromIndex -> aLagtype unbekannt"));
        return QString();
    }
    const QStringList &texts = fTexts[aLngType];
    if (aIndex < 0 || aIndex >= texts.size()) return QString();
    return texts[aIndex];
}

QString TjxLanguageDataObject::TypeSubName() const { return QString::fromUtf8(fData.TypeSubName); }

int TjxLanguageDataObject::LanguageItemCount() const { return fData.ItemCount; }

QString TjxLanguageDataObject::LanguageItemNameFromIndex(int aIndex) const {
    return fItemNames[CheckedItemIndex(aIndex)];
}

// The error prefix is assembled only for a bad index, which keeps the normal path free of string
// building.
int TjxLanguageDataObject::CheckedItemIndex(int aIndex) const {
    if (aIndex >= 0 && aIndex < fData.ItemCount) return aIndex;
    CheckItemIndexInRange(aIndex, QStringLiteral("TjxLanguageObject") + QString::fromUtf8(fData.ClassSubName) +
                                      QStringLiteral(".LanguageItemFromIndex"));
    return aIndex;
}
