/*
 * Holds three groups of designer settings and moves each to and from "name=value" lines through
 * one set of small read and write helpers. The number preset supplies decimals and the separator,
 * the price assignment maps five named price fields and the active price to catalogue price kinds,
 * and the print settings keep seven values per print version. A price look-up runs from field name
 * to field number, then with the active price to a price kind, and finally to a designation id in
 * the root object's catalogue. The active price itself is neither loaded nor saved, so it has to
 * be set separately from the stored assignment.
 */
#include "designer/pricesettings.h"

#include "designer/baseobject.h"

#include "Pmx/pmxprocs.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include <type_traits>

namespace {

// Settings lines: Booleans "1"/"0", read as true for an integer above 0;
// lengths written with a point, read with a point or a comma; an empty value
// removes the key.
void WriteBool(TStringList &aStrings, const QString &aKey, bool aValue) {
    aStrings.SetValues(aKey, QString(BoolToChar01(aValue)));
}
bool ReadBool(const TStringList &aStrings, const QString &aKey) { return SafeStrToInt(aStrings.Values(aKey)) > 0; }
void WriteInt(TStringList &aStrings, const QString &aKey, int aValue) {
    aStrings.SetValues(aKey, QString::number(aValue));
}
int ReadInt(const TStringList &aStrings, const QString &aKey) { return SafeStrToInt(aStrings.Values(aKey)); }
void WriteLength(TStringList &aStrings, const QString &aKey, double aValue) {
    aStrings.SetValues(aKey, FloatToStrDot(aValue));
}
double ReadLength(const TStringList &aStrings, const QString &aKey) {
    return StrToFloatDotOrComma(aStrings.Values(aKey));
}

// The stored price kinds with their key stems; dpVk90 .. dpVk115 are not stored.
struct TPriceKey {
    Tvsk6DesiPreis DesiPreis;
    const char *Key;
};
// Loading and saving both run over this table and index fPreisfeld with DesiPreis directly,
// without the IsAssignedPrice test. An entry beyond dpKalkVK would therefore reach outside the
// array. The stems are part of the stored format, so changing one loses the values saved under it.
constexpr TPriceKey kPriceKeys[] = {{dpEK, "PreiszuordnungEK"},
                                    {dpEkBonus, "PreiszuordnungBonusEK"},
                                    {dpVk, "PreiszuordnungVK"},
                                    {dpVkInklVers, "PreiszuordnungVKInklVers"},
                                    {dpKalkVK, "PreiszuordnungKalkVK"}};

// Stem "PreiszuordnungEK" and number 2 give "PreiszuordnungEK2".
QString NumberedKey(const char *aStem, int aNumber) { return QLatin1String(aStem) + QString::number(aNumber); }

} // namespace

// ---- number preset

void Tvsk6DesignerPresetObject::LoadFromIniStrings(const TStringList &aStrings) {
    // A key that is absent keeps its default; only the exact key counts.
    const auto intOrDefault = [&aStrings](const char *aKey, int aDefault) {
        const QString key = QLatin1String(aKey);
        // Testing for the key first keeps a stored 0 apart from a missing line:
        // "Nachkommastellen=0" gives 0 decimals, no such line gives 2.
        return aStrings.IndexOfName(key) >= 0 ? ReadInt(aStrings, key) : aDefault;
    };
    fDurchmesserreihenfolgeGrossNachKlein = ReadBool(aStrings, QStringLiteral("DurchmesserreihenfolgeGrossNachKlein"));
    fKommaSeparatorKommaStattPunkt = ReadBool(aStrings, QStringLiteral("KommaSeparatorKommaStattPunkt"));
    fNachkommastellen = intOrDefault("Nachkommastellen", 2);
    fNachkommastellenAbbeZahl = intOrDefault("NachkommastellenAbbeZahl", 2);
    fNachkommastellenDichte = intOrDefault("NachkommastellenDichte", 2);
    fNachkommastellenBrechungsindex = intOrDefault("NachkommastellenBrechungsindex", 2);
    // Stored as a Boolean but read as an integer, because here a missing key has to mean true: the
    // default 1 passes the test, a stored "0" does not.
    fPlusCylZeigen = intOrDefault("PlusCylZeigen", 1) > 0;
}

void Tvsk6DesignerPresetObject::SaveToIniStrings(TStringList &aStrings) const {
    WriteBool(aStrings, QStringLiteral("DurchmesserreihenfolgeGrossNachKlein"), fDurchmesserreihenfolgeGrossNachKlein);
    WriteBool(aStrings, QStringLiteral("KommaSeparatorKommaStattPunkt"), fKommaSeparatorKommaStattPunkt);
    WriteInt(aStrings, QStringLiteral("Nachkommastellen"), fNachkommastellen);
    WriteInt(aStrings, QStringLiteral("NachkommastellenAbbeZahl"), fNachkommastellenAbbeZahl);
    WriteInt(aStrings, QStringLiteral("NachkommastellenDichte"), fNachkommastellenDichte);
    WriteInt(aStrings, QStringLiteral("NachkommastellenBrechungsindex"), fNachkommastellenBrechungsindex);
    // False is written as "0" and not as an empty value. An empty value would remove the key, and
    // the next load would then turn the setting on.
    WriteBool(aStrings, QStringLiteral("PlusCylZeigen"), fPlusCylZeigen);
}

QString Tvsk6DesignerPresetObject::UpdateKommaseparator(const QString &aText) const {
    // Converts in both directions, so the text may arrive with either separator: "1.50" becomes
    // "1,50" with the comma preset, and "1,50" becomes "1.50" without it.
    return fKommaSeparatorKommaStattPunkt ? PointToComma(aText) : CommaToPoint(aText);
}

// ---- price assignment

Tvsk6DesiPreiszuordnung::Tvsk6DesiPreiszuordnung() {
    // The braces in the class give each element the enumerator of value 0; the fill sets the
    // unfilled kind by name, whatever its value.
    for (auto &kinds : fPreisfeld) kinds.fill(pftNichtGefuellt);
}

void Tvsk6DesiPreiszuordnung::SetAktiverDesiPreis(Tvsk6DesiPreis Value) {
    // Stands for every price that is not one of the six levels. Those leave the field kinds alone,
    // so field 1 keeps what the last level put there.
    fAktiverDesiPreis = Value;
    // Replaces the level by its base price and sets both kinds of field 1, not just the active
    // one. Fields 2 to 5 stay as they are. The base price is needed because GetPreisfeld answers
    // pftNichtGefuellt for a price beyond dpKalkVK.
    const auto level = [this](Tvsk6DesiPreis aActive, Tvsk6PreisFeldTyp aVk, Tvsk6PreisFeldTyp aKalkVk) {
        fAktiverDesiPreis = aActive;
        SetPreisfeld(1, dpVk, aVk);
        SetPreisfeld(1, dpKalkVK, aKalkVk);
    };
    // Levels with the same number assign the same two kinds and differ only in the active price.
    // dpVk90 and dpKalkVK90 both give field 1 pftEmpfVkChLevel1 for dpVk and pftKalkVkChLevel1 for
    // dpKalkVK, but the first activates dpVk and the second dpKalkVK.
    switch (Value) {
    case dpVk90: level(dpVk, pftEmpfVkChLevel1, pftKalkVkChLevel1); break;
    case dpVk105: level(dpVk, pftEmpfVk, pftKalkVK); break;
    case dpVk115: level(dpVk, pftEmpfVkChLevel2, pftKalkVkChLevel2); break;
    case dpKalkVK90: level(dpKalkVK, pftEmpfVkChLevel1, pftKalkVkChLevel1); break;
    case dpKalkVK105: level(dpKalkVK, pftEmpfVk, pftKalkVK); break;
    case dpKalkVK115: level(dpKalkVK, pftEmpfVkChLevel2, pftKalkVkChLevel2); break;
    default: break;
    }
}

Tvsk6PreisFeldTyp Tvsk6DesiPreiszuordnung::GetPreisfeld(int aIndex, Tvsk6DesiPreis aDesiPreis) const {
    // Both indexes are checked before the array is touched. Callers may thus pass field 0, the "no
    // such name" result of PreisfeldIndexFromPreisfeldName, and get the unfilled kind.
    if (!IsValidPreisfeld(aIndex) || !IsAssignedPrice(aDesiPreis)) return pftNichtGefuellt;
    return fPreisfeld[aIndex - 1][aDesiPreis];
}

void Tvsk6DesiPreiszuordnung::SetPreisfeld(int aIndex, Tvsk6DesiPreis aDesiPreis, Tvsk6PreisFeldTyp Value) {
    if (IsValidPreisfeld(aIndex) && IsAssignedPrice(aDesiPreis)) fPreisfeld[aIndex - 1][aDesiPreis] = Value;
}

QString Tvsk6DesiPreiszuordnung::GetPreisfeldName(int aIndex) const {
    return IsValidPreisfeld(aIndex) ? fPreisfeldName[aIndex - 1] : QString();
}

void Tvsk6DesiPreiszuordnung::SetPreisfeldName(int aIndex, const QString &Value) {
    if (IsValidPreisfeld(aIndex)) fPreisfeldName[aIndex - 1] = Value;
}

Tvsk6PreisFeldTyp Tvsk6DesiPreiszuordnung::PreisfeldFromAktivemPreis(int aIndex) const {
    return GetPreisfeld(aIndex, fAktiverDesiPreis);
}

int Tvsk6DesiPreiszuordnung::PreisfeldIndexFromPreisfeldName(const QString &aPreisfeldname) const {
    int result = 0;
    // The loop does not stop at a match, so a later field wins: with the same name in fields 2 and
    // 4 the result is 4.
    for (int i = 1; i <= kPreisfeldMax; ++i)
        if (SameTextAscii(fPreisfeldName[i - 1], aPreisfeldname)) result = i;
    return result;
}

Tvsk6PreisFeldTyp Tvsk6DesiPreiszuordnung::PreisfeldFromAktivemPreis(const QString &aPreisfeldname) const {
    return PreisfeldFromAktivemPreis(PreisfeldIndexFromPreisfeldName(aPreisfeldname));
}

int Tvsk6DesiPreiszuordnung::PreisbezeichnungsIdFromAktivemPreis(int aIndex) const {
    if (!fRootObject) return 0;
    return fRootObject->Vsk6Dataobject()->Preisbezeichnungsliste().PreisbezeichnungIdByPreisFeldtyp(
        PreisfeldFromAktivemPreis(aIndex));
}

int Tvsk6DesiPreiszuordnung::PreisbezeichnungsIdFromAktivemPreis(const QString &aPreisfeldname) const {
    return PreisbezeichnungsIdFromAktivemPreis(PreisfeldIndexFromPreisfeldName(aPreisfeldname));
}

int Tvsk6DesiPreiszuordnung::PreisfeldCount() const {
    // Stops at the first empty name, while PreisfeldnamenToStrings skips gaps. Names "A", "", "C"
    // count as 1 here but give two lines there.
    int count = 0;
    while (count < kPreisfeldMax && !fPreisfeldName[count].isEmpty()) ++count;
    return count;
}

void Tvsk6DesiPreiszuordnung::PreisfeldnamenToStrings(TStringList &aStrings) const {
    aStrings.BeginUpdate();
    aStrings.Clear();
    for (const QString &name : fPreisfeldName)
        if (!name.isEmpty()) aStrings.Add(name);
    aStrings.EndUpdate();
}

void Tvsk6DesiPreiszuordnung::LoadFromIniStrings(const TStringList &aStrings) {
    for (int n = 1; n <= kPreisfeldMax; ++n) {
        // Replaces all five fields; nothing set earlier survives a load, apart from the active
        // price.
        fPreisfeldName[n - 1] = aStrings.Values(NumberedKey("PreiszuordnungName", n));
        for (const TPriceKey &k : kPriceKeys)
            fPreisfeld[n - 1][k.DesiPreis] = vsk6PreisFeldTypTypFromIndex(ReadInt(aStrings, NumberedKey(k.Key, n)));
    }
}

void Tvsk6DesiPreiszuordnung::SaveToIniStrings(TStringList &aStrings) const {
    for (int n = 1; n <= kPreisfeldMax; ++n) {
        // An unnamed field leaves no name line, since an empty value removes the key, but its
        // kinds are still written below.
        aStrings.SetValues(NumberedKey("PreiszuordnungName", n), fPreisfeldName[n - 1]);
        for (const TPriceKey &k : kPriceKeys)
            WriteInt(aStrings, NumberedKey(k.Key, n), vsk6PreisFeldTypIndexFromTyp(fPreisfeld[n - 1][k.DesiPreis]));
    }
}

// ---- print settings

namespace {

// Turns a print version 1..3 into the array index 0..2 and raises for anything else before an
// array is accessed. aMethod only serves to name the accessor in the error.
int CheckedVersion(int aVersion, const char *aMethod) {
    CheckIndexRange(aVersion, 1, Tvsk6DesiDruckeinstellungen::kVersionMax,
                    QStringLiteral("Tvsk6DesiDruckeinstellungen.") + QLatin1String(aMethod));
    return aVersion - 1;
}

} // namespace

// Pastes Name into the getter, the setter and the field, so all three must share it exactly. The
// class declares the accessors by hand; a new setting needs its declarations, its field, a line
// here and one in VisitVersion to be stored.
#define VSK_PRINT_ACCESSORS(Name, Type)                                                        \
    Type Tvsk6DesiDruckeinstellungen::Get##Name(int aVersion) const {                        \
        return f##Name[CheckedVersion(aVersion, "Get" #Name)];                                 \
    }                                                                                          \
    void Tvsk6DesiDruckeinstellungen::Set##Name(int aVersion, Type Value) {                   \
        f##Name[CheckedVersion(aVersion, "Set" #Name)] = Value;                                \
    }
VSK_PRINT_ACCESSORS(SchnittmarkenImVordergrund, bool)
VSK_PRINT_ACCESSORS(LaengeSchnittmarke, double)
VSK_PRINT_ACCESSORS(AbstandSchnittmarkeZumBeschnitt, double)
VSK_PRINT_ACCESSORS(DurchmesserAnlegekreuz, double)
VSK_PRINT_ACCESSORS(FarbflaechenUeberhang, double)
VSK_PRINT_ACCESSORS(FarbflaechenUeberhangDurchVergroessern, bool)
VSK_PRINT_ACCESSORS(AbstandAnlegekreuz, double)
#undef VSK_PRINT_ACCESSORS

QString Tvsk6DesiDruckeinstellungen::VersionSuffix(int aVersion) {
    // Version 1 uses the bare key: "SmLaengeSchnittmarke" belongs to version 1,
    // "SmLaengeSchnittmarke2" to version 2.
    return aVersion == 1 ? QString() : QString::number(aVersion);
}

// The single list of keys and fields for both directions, so loading and saving cannot drift
// apart. Self is deduced as const when saving and as non-const when loading, which lets the
// visitor either read the fields or assign to them.
template <class Self, class Visit>
void Tvsk6DesiDruckeinstellungen::VisitVersion(Self &aSelf, int aIndex, Visit aVisit) {
    aVisit("SmSchnittmarkenImVordergrund", aSelf.fSchnittmarkenImVordergrund[aIndex]);
    aVisit("SmLaengeSchnittmarke", aSelf.fLaengeSchnittmarke[aIndex]);
    aVisit("SmAbstandSchnittmarkeZumBeschnitt", aSelf.fAbstandSchnittmarkeZumBeschnitt[aIndex]);
    aVisit("SmDurchmesserAnlegekreuz", aSelf.fDurchmesserAnlegekreuz[aIndex]);
    aVisit("SmFarbflaechenUeberhang", aSelf.fFarbflaechenUeberhang[aIndex]);
    aVisit("SmFarbflaechenUeberhangVG", aSelf.fFarbflaechenUeberhangDurchVergroessern[aIndex]);
    aVisit("SmAbstandAnlegekreuz", aSelf.fAbstandAnlegekreuz[aIndex]);
}

void Tvsk6DesiDruckeinstellungen::LoadFromIniStrings(const TStringList &aStrings) {
    for (int v = 1; v <= kVersionMax; ++v)
        VisitVersion(*this, v - 1, [&](const char *aKey, auto &aValue) {
            const QString key = QLatin1String(aKey) + VersionSuffix(v);
            // The decay strips reference and const, leaving plain bool or double to choose the
            // line format. The choice has to be explicit because bool and double convert into each
            // other silently, so a wrong helper would still compile.
            if constexpr (std::is_same_v<std::decay_t<decltype(aValue)>, bool>)
                aValue = ReadBool(aStrings, key);
            else
                aValue = ReadLength(aStrings, key);
        });
}

void Tvsk6DesiDruckeinstellungen::SaveToIniStrings(TStringList &aStrings) const {
    for (int v = 1; v <= kVersionMax; ++v)
        VisitVersion(*this, v - 1, [&](const char *aKey, const auto &aValue) {
            const QString key = QLatin1String(aKey) + VersionSuffix(v);
            if constexpr (std::is_same_v<std::decay_t<decltype(aValue)>, bool>)
                WriteBool(aStrings, key, aValue);
            else
                WriteLength(aStrings, key, aValue);
        });
}
