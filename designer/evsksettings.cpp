/*
 * Turns the settings object into key lines and back, and guards its numbered arrays with range
 * checks. Saving gathers the values in a TEvskIniWriter, which replaces the caller's list only at
 * the end; loading indexes the list in a TEvskIniReader and writes straight into the fields. The
 * static key builders serve both directions, so a key changed there changes for reading and
 * writing together. The constructor fills the arrays and creates the bitmaps that the other
 * methods rely on. Bitmaps take no part in the key lines.
 */
#include "designer/evsksettings.h"

#include "designer/baseobject.h"

#include "Pmx/container.h"
#include "Pmx/pmxprocs.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include <QHash>

namespace {

// Prefix of the error texts; the method name follows directly, hence the dot at the end.
const QString kClass = QStringLiteral("Tvsk6EvskVorgaben.");

// Key parts of one price kind. PriceIndex picks the row by enum value, so the rows must stand in
// the order of Tvsk6DesiPreis; a row too few would still compile and leave null pointers in the
// last entry. The codes are part of stored keys: after changing one, values saved under the old
// key are no longer found.
struct TPriceCodes {
    const char *Layer; // in the price-layer key
    const char *Label; // in the price-label key
};
// By designer price; dpEK and dpVk share their label key.
constexpr std::array<TPriceCodes, vsk6DesiPreisCount> kPriceCodes{{
    {"EK", "ListenEK"},
    {"EKBO", "BonusEK"},
    {"VK", "ListenEK"},
    {"VKVER", "EmpfVkInklVers"},
    {"VK90", "EmpfVk90"},
    {"VK105", "EmpfVk105"},
    {"VK115", "EmpfVk115"},
    {"VkKal", "KalkVk"},
    {"VkKal90", "KalkVk90"},
    {"VkKal105", "KalkVk105"},
    {"VkKal115", "KalkVk115"},
}};

// Stored key stem and start color of one register color. The name also completes the accessor name
// in the range error of RegisterColor, so it has to match the public getters and setters.
struct TColorDef {
    const char *Name; // accessor name without "Get"/"Set", and key stem
    TColor Default;
};
// Indexed directly by TRegisterColor, so the rows must keep the order of that enum; swapping two
// rows alone would exchange the keys and defaults of two colors.
constexpr std::array<TColorDef, Tvsk6EvskVorgaben::kRegisterColorCount> kColorDefs{{
    {"RegisterFarbe1Hintergrund", 0xC08000},
    {"RegisterFarbe1Schrift", 0xFFFFFF},
    {"RegisterFarbe2Hintergrund", 0xFFAF09},
    {"RegisterFarbe2Schrift", 0xFFFFFF},
    {"RegisterFarbeAusgewaehltHintergrund", 0xC08000},
    {"RegisterFarbeAusgewaehltSchrift", 0x0000FF},
    {"RegisterFarbeHervorgehobenHintergrund", 0xC08000},
    {"RegisterFarbeHervorgehobenSchrift", 0x008000},
    {"TitelleisteFarbe", 0x000000},
}};

// The price as an array index; a value outside the kinds raises the case error.
size_t PriceIndex(Tvsk6DesiPreis aDesiPreis, const char *aWhere) {
    // The tables and arrays indexed by price have vsk6DesiPreisCount entries, so that count is
    // already one too high.
    if (static_cast<int>(aDesiPreis) >= vsk6DesiPreisCount)
        RaiseCaseNotHandled(kClass + QLatin1String(aWhere), QStringLiteral("aDesiPreis"));
    return static_cast<size_t>(aDesiPreis);
}

// Turns a number counted from 1 into an array index. Callers check the range first: 0 would become
// -1 and wrap round to the largest size_t.
size_t Index1(int aIndex) { return static_cast<size_t>(aIndex - 1); }

// Builds for example "Tvsk6EvskVorgaben.GetSprache -> Index ausserhalb:4". The value follows the
// text without a space, so a caller wanting one must put it into aText.
[[noreturn]] void RaiseOutOfRange(const char *aWhere, const char *aText, int aValue) {
    throw Exception(kClass + QLatin1String(aWhere) + QStringLiteral(" -> ") + QLatin1String(aText) +
                    QString::number(aValue));
}

// False is written out as a value too. Leaving it out would not do, since BoolDefaultTrue reads a
// missing key as true and would switch a disabled layer back on.
QString BoolStr(bool aValue) { return QString(BoolToChar01(aValue)); }

// The key lines as the string list's value setter leaves them: a key written
// again keeps its place and takes the new value, an empty value removes it.
class TEvskIniWriter {
public:
    // Collects one key line. An empty value drops the key, which suits the reader, as Text returns
    // an empty string for a missing key anyway.
    void Put(const QString &aKey, const QString &aValue) {
        // Only the lookup ignores case; the line itself keeps the spelling of aKey from the latest
        // Put.
        const QString folded = aKey.toLower();
        const auto it = fIndex.constFind(folded);
        if (aValue.isEmpty()) {
            if (it != fIndex.cend()) {
                // The line is blanked, not taken out, because fIndex holds positions in fLines and
                // a removal would shift those of the later lines. WriteTo skips the blank. A later
                // Put of the same key finds no index entry and goes to the end.
                fLines[*it].clear();
                fIndex.erase(it);
            }
            return;
        }
        const QString line = aKey + QLatin1Char('=') + aValue;
        if (it != fIndex.cend()) {
            fLines[*it] = line;
        } else {
            // The size before the append is the position of the new line, so the index entry has
            // to be made first: with 5 lines present the new one gets position 5.
            fIndex.insert(folded, fLines.size());
            fLines.append(line);
        }
    }
    // A plain string literal passed as value would land here, since a pointer converts to bool in
    // preference to QString; text has to arrive as a QString.
    void Put(const QString &aKey, bool aValue) { Put(aKey, BoolStr(aValue)); }
    void Put(const QString &aKey, qint32 aValue) { Put(aKey, QString::number(aValue)); }
    // Replaces the whole content of the target list, including lines whose keys this class does
    // not know.
    void WriteTo(TStringList &aStrings) const {
        aStrings.BeginUpdate();
        aStrings.Clear();
        for (const QString &line : fLines)
            if (!line.isEmpty()) aStrings.Add(line);
        aStrings.EndUpdate();
    }

private:
    QStringList fLines;
    // Lower-cased key to its position in fLines; holds just the keys that have a value at the
    // moment.
    QHash<QString, qsizetype> fIndex;
};

// The values by key (case ignored; the first line of a key counts).
class TEvskIniReader {
public:
    // Reads the whole list once into a hash, so the order of the lines matters only between
    // duplicates of a key.
    explicit TEvskIniReader(const TStringList &aStrings) {
        for (int i = 0; i < aStrings.Count(); ++i) {
            const QString &line = aStrings[i];
            // Splits at the first equals sign, so a value may contain more of them:
            // "UrlOnlineInfo=a=b" has p = 13 and the value "a=b". Blanks around the sign are kept
            // and become part of key or value.
            const qsizetype p = line.indexOf(QLatin1Char('='));
            // Lines without an equals sign, blank ones among them, are passed over without an
            // error.
            if (p < 0) continue;
            const QString key = line.left(p).toLower();
            if (!fValues.contains(key)) fValues.insert(key, line.mid(p + 1));
        }
    }
    // A missing key and a key with an empty value give the same empty string; callers cannot tell
    // them apart.
    QString Text(const QString &aKey) const { return fValues.value(aKey.toLower()); }
    // For a missing key SafeStrToInt receives an empty string, so what it makes of that is the
    // default of the number settings.
    qint32 Int(const QString &aKey) const { return SafeStrToInt(Text(aKey)); }
    // Tests for greater than zero, not for unequal zero, so a negative number counts as false.
    bool Bool(const QString &aKey) const { return Int(aKey) > 0; }
    // Absent or empty gives True.
    bool BoolDefaultTrue(const QString &aKey) const {
        const QString value = Text(aKey);
        return value.isEmpty() || SafeStrToInt(value) > 0;
    }
    // Accepts dot or comma as the decimal sign, so the reading does not depend on which of them
    // the file was written with.
    double Float(const QString &aKey) const { return StrToFloatDotOrComma(Text(aKey)); }

private:
    QHash<QString, QString> fValues;
};

// Sticker 3 gives "AufkleberPosLinks3" for the left and "AufkleberPosOben3" for the top position.
QString StickerPositionKey(bool aLeft, int aIndex) {
    return (aLeft ? QStringLiteral("AufkleberPosLinks") : QStringLiteral("AufkleberPosOben")) +
           QString::number(aIndex);
}

// One key per switch, such as "SpeedSchalter3RegisterId"; unlike the enabled flag it has no
// variant part.
QString SpeedSchalterRegisterIdKey(int aIndex) {
    return QStringLiteral("SpeedSchalter") + QString::number(aIndex) + QStringLiteral("RegisterId");
}

// Four digits number the chapter keys.
constexpr int kPrintChapterMax = 9999;

// Chapter 12 gives "Druckkapitel0012". The numbers in the keys start at 1, the positions in the
// chapter list at 0.
QString PrintChapterKey(int aNumber) { return QStringLiteral("Druckkapitel") + IntToZeroStr(aNumber, 4); }

} // namespace

// Brings a new object to a usable state without a load. The accessors dereference the bitmap
// pointers without a null test, so each slot needs its object here.
Tvsk6EvskVorgaben::Tvsk6EvskVorgaben() : fDruckKapitel(std::make_unique<TStringList>()) {
    // One row of the array holds one color for all groups, so fill gives groups 1 to 10 the same
    // default.
    for (size_t f = 0; f < kColorDefs.size(); ++f) fRegisterColors[f].fill(kColorDefs[f].Default);
    for (auto &perSwitch : fSpeedSchalterBitmap)
        for (auto &bitmap : perSwitch) bitmap = std::make_unique<TPmxBitmap>();
    for (auto &bitmap : fSplashBitmapVariante) bitmap = std::make_unique<TPmxBitmap>();
    // Both layer arrays are declared without an initializer and would hold indeterminate values
    // without these fills. True is also what loading assumes for a missing key.
    for (auto &layer : fLayerEnabled)
        for (auto &language : layer) language.fill(true);
    for (auto &layer : fLayerFuerPreisVisible) layer.fill(true);
}

// Defined here because the header only forward-declares TStringList; the unique_ptr needs the
// complete type to delete it.
Tvsk6EvskVorgaben::~Tvsk6EvskVorgaben() = default;

// ---------------------------------------------------------------------------
// key builders

QString Tvsk6EvskVorgaben::SpeedschalterIniString(int aSchalterNr, int aVariante) {
    QString result = QStringLiteral("SpeedSchalter") + QString::number(aSchalterNr);
    // Switch 3 gives "SpeedSchalter3" for variant 1 and "SpeedSchalter3_2" for variant 2. The
    // underscore keeps variant 2 of switch 1 ("SpeedSchalter1_2") apart from switch 12
    // ("SpeedSchalter12"). Callers append "Enabled".
    if (aVariante != 1) result += QLatin1Char('_') + QString::number(aVariante);
    return result;
}

QString Tvsk6EvskVorgaben::LayerEnabledIniString(int aIndex, int aSprachNr, bool aEvsk) {
    const QString layer = QStringLiteral("Layer") + QString::number(aIndex);
    // Language 1 of the electronic output has a short key of its own. For layer 5 the keys are
    // "Layer5Enabled" (language 1, electronic), "Layer5Sp1DruckEnabled" (language 1, print) and
    // "Layer5Sp2EvskEnabled" (language 2, electronic).
    if (aEvsk && aSprachNr == 1) return layer + QStringLiteral("Enabled");
    return layer + QStringLiteral("Sp") + QString::number(aSprachNr) +
           (aEvsk ? QStringLiteral("Evsk") : QStringLiteral("Druck")) + QStringLiteral("Enabled");
}

// Layer 4 with the table row "VK90" gives "LayerFuerPreisVisible_4_VK90Visible". The layer number
// is not checked here; an unknown price raises in PriceIndex.
QString Tvsk6EvskVorgaben::LayerLayerFuerPreisVisibleIniString(int aLayerIndex, Tvsk6DesiPreis aDesiPreis) {
    const size_t p = PriceIndex(aDesiPreis, "LayerLayerFuerPreisVisibleIniString");
    return QStringLiteral("LayerFuerPreisVisible_") + QString::number(aLayerIndex) + QLatin1Char('_') +
           QLatin1String(kPriceCodes[p].Layer) + QStringLiteral("Visible");
}

// Language 2 with the table row "VK90" gives "PreisbezeichnungSprache2EmpfVk90". As two price
// kinds map to "ListenEK", the key does not lead back to a single kind.
QString Tvsk6EvskVorgaben::PreisbezeichnungIniStr(int aSpracheNr, Tvsk6DesiPreis aDesiPreis) {
    const size_t p = PriceIndex(aDesiPreis, "PreisbezeichnungIniStr");
    return QStringLiteral("PreisbezeichnungSprache") + QString::number(aSpracheNr) +
           QLatin1String(kPriceCodes[p].Label);
}

QString Tvsk6EvskVorgaben::RegisterColorIniString(TRegisterColor aColor, int aGruppenNummer) {
    QString result = QLatin1String(kColorDefs[aColor].Name);
    // The title bar key goes without "Gruppe": group 3 gives "TitelleisteFarbe3", but
    // "RegisterFarbe1SchriftGruppe3" for a register color.
    if (aColor != rcTitleBar) result += QStringLiteral("Gruppe");
    return result + QString::number(aGruppenNummer);
}

// ---------------------------------------------------------------------------
// languages and variants

TjxLanguageType Tvsk6EvskVorgaben::GetSprache(int aIndex) const {
    if (aIndex < 1 || aIndex > kSprachenCount) RaiseOutOfRange("GetSprache", "Index ausserhalb:", aIndex);
    return fSprache[Index1(aIndex)];
}

// Only the position is checked. The same language may stand in several positions, which is why
// SpracheCount can be lower than kSprachenCount.
void Tvsk6EvskVorgaben::SetSprache(int aIndex, TjxLanguageType Value) {
    if (aIndex < 1 || aIndex > kSprachenCount) RaiseOutOfRange("SetSprache", "Index ausserhalb:", aIndex);
    fSprache[Index1(aIndex)] = Value;
}

QString Tvsk6EvskVorgaben::GetSpracheStr(int aIndex) const {
    return TjxLanguageBaseClassObject::GetLngNameFromType(GetSprache(aIndex));
}

// The name is converted before SetSprache checks the index, so the conversion runs even for an
// index that is then refused.
void Tvsk6EvskVorgaben::SetSpracheStr(int aIndex, const QString &Value) {
    SetSprache(aIndex, TjxLanguageBaseClassObject::GetTypeFromLngName(Value));
}

// Copies the three positions into the array type the language helper takes, and lets it count the
// different ones.
int Tvsk6EvskVorgaben::SpracheCount() const {
    return TjxLanguageBaseClassObject::DifferentLanguagesCount(
        TjxLanguageTypeArray(fSprache.begin(), fSprache.end()));
}

TjxLanguageTypeArray Tvsk6EvskVorgaben::VerfuegbareSprachen() const {
    return TjxLanguageBaseClassObject::AvailableLanguageTypes(TjxLanguageTypeArray(fSprache.begin(), fSprache.end()));
}

QString Tvsk6EvskVorgaben::GetEvskVariante(int aIndex) const {
    CheckIndexRange(aIndex, 1, kVariantenCount, kClass + QStringLiteral("GetEvskVariante"));
    const QString &name = fEvskVariante[Index1(aIndex)];
    // Only variant 1 has a substitute name, so it counts as present even when nobody named it;
    // variants 2 and 3 stay empty. As saving goes through this getter, the substitute is written
    // to the file and is an ordinary stored name after the next load.
    return aIndex == 1 && name.isEmpty() ? QStringLiteral("Standardvariante") : name;
}

void Tvsk6EvskVorgaben::SetEvskVariante(int aIndex, const QString &Value) {
    CheckIndexRange(aIndex, 1, kVariantenCount, kClass + QStringLiteral("SetEvskVariante"));
    fEvskVariante[Index1(aIndex)] = Value;
}

// Lists the named variants without gaps, so a position in the result is not a variant number: with
// only variant 3 named "C" the result is "Standardvariante", "C", and "C" stands at position 1.
// Variant 1 is included in any case, through its substitute name.
QStringList Tvsk6EvskVorgaben::EvskVarianteToStringArray() const {
    QStringList result;
    for (int i = 1; i <= kVariantenCount; ++i)
        if (!GetEvskVariante(i).isEmpty()) result.append(GetEvskVariante(i));
    return result;
}

// ---------------------------------------------------------------------------
// speed switches

bool Tvsk6EvskVorgaben::GetSpeedSchalterEnabled(int aIndex, int aVariante) const {
    const QString where = kClass + QStringLiteral("GetSpeedSchalterEnabled");
    CheckIndexRange(aIndex, 1, kSpeedSchalterCount, where);
    // The suffix in the error text tells a wrong variant from a wrong switch number.
    CheckIndexRange(aVariante, 1, kVariantenCount, where + QStringLiteral("-Variante"));
    return fSpeedSchalterEnabled[Index1(aIndex)][Index1(aVariante)];
}

void Tvsk6EvskVorgaben::SetSpeedSchalterEnabled(int aIndex, int aVariante, bool Value) {
    const QString where = kClass + QStringLiteral("SetSpeedSchalterEnabled");
    CheckIndexRange(aIndex, 1, kSpeedSchalterCount, where);
    CheckIndexRange(aVariante, 1, kVariantenCount, where + QStringLiteral("-Variante"));
    fSpeedSchalterEnabled[Index1(aIndex)][Index1(aVariante)] = Value;
}

// The second index is a language here, while the enabled flag takes a variant. Both run from 1 to
// 3, so mixing them up raises no error.
TPmxBitmap &Tvsk6EvskVorgaben::GetSpeedSchalterBitmap(int aIndex, int aSprachIndex) const {
    const QString where = kClass + QStringLiteral("GetSpeedSchalterBitmap");
    CheckIndexRange(aIndex, 1, kSpeedSchalterCount, where);
    CheckIndexRange(aSprachIndex, 1, kSprachenCount, where + QStringLiteral("-Sprachindex"));
    // Hands out the owned object itself, changeable although the method is const; it lives as long
    // as the settings object.
    return *fSpeedSchalterBitmap[Index1(aIndex)][Index1(aSprachIndex)];
}

void Tvsk6EvskVorgaben::SetSpeedSchalterBitmap(int aIndex, int aSprachIndex, const TPmxBitmap &Value) {
    const QString where = kClass + QStringLiteral("SetSpeedSchalterBitmap");
    CheckIndexRange(aIndex, 1, kSpeedSchalterCount, where);
    CheckIndexRange(aSprachIndex, 1, kSprachenCount, where + QStringLiteral("-Sprachindex"));
    // Assigns into the existing bitmap and leaves the pointer alone, so references from
    // GetSpeedSchalterBitmap stay valid.
    fSpeedSchalterBitmap[Index1(aIndex)][Index1(aSprachIndex)]->Assign(Value);
}

qint32 Tvsk6EvskVorgaben::GetSpeedSchalterRegisterId(int aIndex) const {
    CheckIndexRange(aIndex, 1, kSpeedSchalterCount, kClass + QStringLiteral("GetSpeedSchalterRegisterId"));
    return fSpeedSchalterRegisterId[Index1(aIndex)];
}

void Tvsk6EvskVorgaben::SetSpeedSchalterRegisterId(int aIndex, qint32 Value) {
    CheckIndexRange(aIndex, 1, kSpeedSchalterCount, kClass + QStringLiteral("SetSpeedSchalterRegisterId"));
    fSpeedSchalterRegisterId[Index1(aIndex)] = Value;
}

// ---------------------------------------------------------------------------
// layers

namespace {
// Shared check of the layer flags. Layers count from 0 to 16 but languages from 1 to 3, so only
// the language goes through Index1 afterwards.
void CheckLayer(const char *aWhere, int aIndex, int aSprachNr) {
    if (aIndex < 0 || aIndex >= Tvsk6EvskVorgaben::kLayerCount) RaiseOutOfRange(aWhere, "aIndex ausserhalb:", aIndex);
    if (aSprachNr < 1 || aSprachNr > Tvsk6EvskVorgaben::kSprachenCount)
        RaiseOutOfRange(aWhere, "aSprachNr ausserhalb:", aSprachNr);
}
} // namespace

bool Tvsk6EvskVorgaben::GetLayerEnabled(int aIndex, int aSprachNr, bool aEvsk) const {
    CheckLayer("GetLayerEnabled", aIndex, aSprachNr);
    // The last index is the output: 1 electronic, 0 print. Getter, setter and loading must agree
    // on it.
    return fLayerEnabled[static_cast<size_t>(aIndex)][Index1(aSprachNr)][aEvsk ? 1 : 0];
}

void Tvsk6EvskVorgaben::SetLayerEnabled(int aIndex, int aSprachNr, bool aEvsk, bool Value) {
    CheckLayer("SetLayerEnabled", aIndex, aSprachNr);
    fLayerEnabled[static_cast<size_t>(aIndex)][Index1(aSprachNr)][aEvsk ? 1 : 0] = Value;
}

// This flag depends on layer and price alone; SetLayerToDesignBoard combines it with the flag for
// language and output.
bool Tvsk6EvskVorgaben::GetLayerFuerPreisVisible(int aLayerIndex, Tvsk6DesiPreis aDesiPreis) const {
    CheckIndexRange(aLayerIndex, 0, kLayerCount - 1, kClass + QStringLiteral("GetLayerFuerPreisVisible"));
    return fLayerFuerPreisVisible[static_cast<size_t>(aLayerIndex)][PriceIndex(aDesiPreis, "GetLayerFuerPreisVisible")];
}

void Tvsk6EvskVorgaben::SetLayerFuerPreisVisible(int aLayerIndex, Tvsk6DesiPreis aDesiPreis, bool Value) {
    CheckIndexRange(aLayerIndex, 0, kLayerCount - 1, kClass + QStringLiteral("SetLayerFuerPreisVisible"));
    fLayerFuerPreisVisible[static_cast<size_t>(aLayerIndex)][PriceIndex(aDesiPreis, "SetLayerFuerPreisVisible")] =
        Value;
}

QString Tvsk6EvskVorgaben::GetLayerHinweisText(int aIndex) const {
    if (aIndex < 0 || aIndex >= kLayerCount) RaiseOutOfRange("GetLayerHinweisText", "aIndex ausserhalb:", aIndex);
    return fLayerHinweisText[static_cast<size_t>(aIndex)];
}

void Tvsk6EvskVorgaben::SetLayerHinweisText(int aIndex, const QString &Value) {
    if (aIndex < 0 || aIndex >= kLayerCount) RaiseOutOfRange("SetLayerHinweisText", "aIndex ausserhalb:", aIndex);
    fLayerHinweisText[static_cast<size_t>(aIndex)] = Value;
}

void Tvsk6EvskVorgaben::SetLayerToDesignBoard(TPmxContainer &aPmxContainer, int aSprachNr, bool aEvsk,
                                              Tvsk6DesiPreis aDesiPreis) const {
    // Both flags must be true to switch a layer on. The price flag is asked first, so the language
    // flag, and with it the check of aSprachNr, comes into play only for layers visible for the
    // price.
    for (int layer = 0; layer < kLayerCount; ++layer)
        aPmxContainer.EnableLayer(layer, GetLayerFuerPreisVisible(layer, aDesiPreis) &&
                                             GetLayerEnabled(layer, aSprachNr, aEvsk));
}

// ---------------------------------------------------------------------------
// stickers

double Tvsk6EvskVorgaben::GetAufkleberPosLinks(int aIndex) const {
    // Wrong sticker numbers are tolerated here, unlike in the other indexed getters, so a caller
    // cannot tell a wrong number from a position of 0.
    return aIndex >= 1 && aIndex <= kAufkleberCount ? fAufkleberPosLinks[Index1(aIndex)] : 0.0;
}

void Tvsk6EvskVorgaben::SetAufkleberPosLinks(int aIndex, double Value) {
    if (aIndex >= 1 && aIndex <= kAufkleberCount) fAufkleberPosLinks[Index1(aIndex)] = Value;
}

double Tvsk6EvskVorgaben::GetAufkleberPosOben(int aIndex) const {
    return aIndex >= 1 && aIndex <= kAufkleberCount ? fAufkleberPosOben[Index1(aIndex)] : 0.0;
}

void Tvsk6EvskVorgaben::SetAufkleberPosOben(int aIndex, double Value) {
    if (aIndex >= 1 && aIndex <= kAufkleberCount) fAufkleberPosOben[Index1(aIndex)] = Value;
}

// ---------------------------------------------------------------------------
// register colors

TColor &Tvsk6EvskVorgaben::RegisterColor(TRegisterColor aColor, int aGruppenNummer, bool aGetter) {
    // aGetter serves only this message, which names the public accessor: setting group 11 reports
    // "Tvsk6EvskVorgaben.SetRegisterFarbe1Schrift -> Wertebereich ausserhalb: 11".
    if (aGruppenNummer < 1 || aGruppenNummer > kFarbgruppenCount)
        throw Exception(kClass + (aGetter ? QStringLiteral("Get") : QStringLiteral("Set")) +
                        QLatin1String(kColorDefs[aColor].Name) + QStringLiteral(" -> Wertebereich ausserhalb: ") +
                        QString::number(aGruppenNummer));
    // The color is the first index and the group the second. The setters assign through the
    // returned reference.
    return fRegisterColors[aColor][Index1(aGruppenNummer)];
}

TColor Tvsk6EvskVorgaben::RegisterColor(TRegisterColor aColor, int aGruppenNummer, bool aGetter) const {
    // Borrows the check of the other overload. The cast does no harm to a const object, since the
    // reference is only read and the color returned by value.
    return const_cast<Tvsk6EvskVorgaben *>(this)->RegisterColor(aColor, aGruppenNummer, aGetter);
}

// ---------------------------------------------------------------------------
// price labels

QString Tvsk6EvskVorgaben::GetPreisbezeichnung(int aSpracheNr, Tvsk6DesiPreis aDesiPreis) const {
    CheckIndexRange(aSpracheNr, 1, kSprachenCount, kClass + QStringLiteral("GetPreisbezeichnung"));
    return fPreisbezeichnung[Index1(aSpracheNr)][PriceIndex(aDesiPreis, "GetPreisbezeichnung")];
}

void Tvsk6EvskVorgaben::SetPreisbezeichnung(int aSpracheNr, Tvsk6DesiPreis aDesiPreis, const QString &Value) {
    CheckIndexRange(aSpracheNr, 1, kSprachenCount, kClass + QStringLiteral("SetPreisbezeichnung"));
    fPreisbezeichnung[Index1(aSpracheNr)][PriceIndex(aDesiPreis, "SetPreisbezeichnung")] = Value;
}

// The substitute text is asked for by price kind alone, without the language number. An invalid
// language raises in GetPreisbezeichnung before that.
QString Tvsk6EvskVorgaben::PreisbezeichnungExt(int aSpracheNr, Tvsk6DesiPreis aDesiPreis) const {
    const QString result = GetPreisbezeichnung(aSpracheNr, aDesiPreis);
    return result.isEmpty() ? vsk6DesiPreisLangStr(aDesiPreis) : result;
}

QString Tvsk6EvskVorgaben::PreisbezeichnungExt(Tvsk6DesiPreis aDesiPreis) const {
    // Needs SetRootObject beforehand, because the active language number comes from the root; the
    // number is then checked like one passed by the caller.
    CheckNotNil(fRootObject, kClass + QStringLiteral("PreisbezeichnungExt"), QStringLiteral("FRootObject"));
    return PreisbezeichnungExt(fRootObject->GetAktiveSprachNr(), aDesiPreis);
}

// ---------------------------------------------------------------------------
// splash pictures

QString Tvsk6EvskVorgaben::SplashBitmapFilename(int aVariante) {
    // The file of variant 1 has no number in its name. A further variant needs a case here as well
    // as a higher kVariantenCount.
    switch (aVariante) {
    case 1: return QStringLiteral("splash.bmp");
    case 2: return QStringLiteral("splash2.bmp");
    case 3: return QStringLiteral("splash3.bmp");
    default:
        RaiseCaseNotHandled(kClass + QStringLiteral("SplashBitmapFilename"),
                            QStringLiteral("aVariante -> ") + QString::number(aVariante));
    }
}

// Returns the owned bitmap for reading and changing; there is no separate setter for the splash
// pictures.
TPmxBitmap &Tvsk6EvskVorgaben::SplashBitmapVariante(int aVariante) const {
    if (aVariante < 1 || aVariante > kVariantenCount)
        RaiseCaseNotHandled(kClass + QStringLiteral("SplashBitmapVariante"),
                            QStringLiteral("aVariante -> ") + QString::number(aVariante));
    return *fSplashBitmapVariante[Index1(aVariante)];
}

// ---------------------------------------------------------------------------
// "EvskKonfig.dat"

void Tvsk6EvskVorgaben::SaveToIniStrings(TStringList &aStrings) const {
    // Everything is collected here first, so aStrings stays as it was if a getter or key builder
    // raises on the way. The order of the Put calls is the order of the lines.
    TEvskIniWriter ini;
    ini.Put(QStringLiteral("UrlOnlineInfo"), fUrlOnlineInfo);
    ini.Put(QStringLiteral("EvskUpdateType"), static_cast<qint32>(fEvskUpdateType));
    ini.Put(QStringLiteral("UrlUpdateDatei"), fUrlUpdateDatei);
    ini.Put(QStringLiteral("NameUpdateDatei"), fNameUpdateDatei);
    ini.Put(QStringLiteral("JXgVersion"), fJXgVersion);
    ini.Put(QStringLiteral("UrljxgUpdateDatei"), fUrljxgUpdateDatei);
    ini.Put(QStringLiteral("UrljxgUpdateVersionDatei"), fUrljxgUpdateVersionDatei);
    ini.Put(QStringLiteral("SeiteUebersichtAnzeigen"), fSeiteUebersichtAnzeigen);
    // Stores the id from GetLngIdFromType and not the enum value; loading reverses it with
    // GetTypeFromLngId.
    for (int i = 1; i <= kSprachenCount; ++i)
        ini.Put(QStringLiteral("Sprache") + QString::number(i),
                TjxLanguageBaseClassObject::GetLngIdFromType(GetSprache(i)));
    for (int i = 1; i <= kVariantenCount; ++i)
        ini.Put(QStringLiteral("EvskVariante") + QString::number(i), GetEvskVariante(i));
    ini.Put(QStringLiteral("KalkulationsSchemaEinfacheKalkulationEnabled"),
            fKalkulationsSchemaEinfacheKalkulationEnabled);
    ini.Put(QStringLiteral("KalkulationsSchemaSchweizLevel12Enabled"), fKalkulationsSchemaSchweizLevel12Enabled);
    // The key spells "Formeltool" with a small t, unlike the Swiss keys below. The reader ignores
    // case, but this spelling is what stands in the file.
    ini.Put(QStringLiteral("KalkulationsSchemaFormeltoolEnabled"), fKalkulationsSchemaFormelToolEnabled);
    ini.Put(QStringLiteral("KalkulationsSchemaFormelToolSchweizEnabled"),
            fKalkulationsSchemaFormelToolSchweizEnabled);
    ini.Put(QStringLiteral("KalkulationsSchemaFormelToolSchweizSupersimpleEnabled"),
            fKalkulationsSchemaFormelToolSchweizSupersimpleEnabled);
    ini.Put(QStringLiteral("KalkulationsSchemaEmpfVkAnzeigen"), fKalkulationsSchemaEmpfVkAnzeigen);
    ini.Put(QStringLiteral("BonusfaehigPrisma"), fBonusfaehigPrisma);
    ini.Put(QStringLiteral("BonusfaehigCylinder"), fBonusfaehigCylinder);
    for (int i = 1; i <= kSpeedSchalterCount; ++i) {
        for (int j = 1; j <= kVariantenCount; ++j)
            ini.Put(SpeedschalterIniString(i, j) + QStringLiteral("Enabled"), GetSpeedSchalterEnabled(i, j));
        ini.Put(SpeedSchalterRegisterIdKey(i), GetSpeedSchalterRegisterId(i));
    }
    // Writes 17 layers x 3 languages x 2 outputs = 102 lines, print before electronic.
    for (int layer = 0; layer < kLayerCount; ++layer)
        for (int n = 1; n <= kSprachenCount; ++n)
            for (bool evsk : {false, true})
                ini.Put(LayerEnabledIniString(layer, n, evsk), GetLayerEnabled(layer, n, evsk));
    for (int layer = 0; layer < kLayerCount; ++layer)
        for (int p = 0; p < vsk6DesiPreisCount; ++p) {
            const auto price = static_cast<Tvsk6DesiPreis>(p);
            ini.Put(LayerLayerFuerPreisVisibleIniString(layer, price), GetLayerFuerPreisVisible(layer, price));
        }
    // Only layers with a hint text get a line; the number in the key is the layer index from 0.
    for (int layer = 0; layer < kLayerCount; ++layer)
        ini.Put(QStringLiteral("LayerHinweisText") + QString::number(layer), GetLayerHinweisText(layer));
    ini.Put(QStringLiteral("VersionsInfoGueltigAb"), DateToCompactStr(true, fVersionsInfoGueltigAb));
    ini.Put(QStringLiteral("VersionsInfoGueltigBis"), DateToCompactStr(true, fVersionsInfoGueltigBis));
    ini.Put(QStringLiteral("VersionsInfoHinweisAbgelaufenePreisliste"), fVersionsInfoHinweisAbgelaufenePreisliste);
    // Writes the ten left positions, then the ten top positions, with three decimals; finer digits
    // do not survive saving and loading.
    for (bool left : {true, false})
        for (int i = 1; i <= kAufkleberCount; ++i)
            ini.Put(StickerPositionKey(left, i),
                    FloatToStrDecimals(3, false, false, left ? GetAufkleberPosLinks(i) : GetAufkleberPosOben(i)));
    ini.Put(QStringLiteral("SplashLogoVerwenden"), fSplashBitmapVerwenden);
    ini.Put(QStringLiteral("KalkulationStandardwerteCH_Bonus"),
            FloatToStrDecimals(2, false, false, fKalkulationStandardwerteCH_Bonus));
    ini.Put(QStringLiteral("SplashProgressbarColor"), fSplashProgressbarColor);
    // Goes group by group, nine colors each, which makes 90 lines. Defaults are written too, so a
    // saved file does not depend on the defaults in kColorDefs.
    for (int g = 1; g <= kFarbgruppenCount; ++g)
        for (int f = 0; f < kRegisterColorCount; ++f) {
            const auto color = static_cast<TRegisterColor>(f);
            ini.Put(RegisterColorIniString(color, g), RegisterColor(color, g, true));
        }
    // List position 0 becomes chapter 1. A chapter without text leaves no line and so a gap in the
    // numbering, at which loading stops.
    for (int i = 0; i < fDruckKapitel->Count(); ++i) ini.Put(PrintChapterKey(i + 1), (*fDruckKapitel)[i]);
    // The rows "EK" and "VK" use one key. "VK" comes later in the loop, so its label replaces the
    // one put for "EK"; three languages with 11 kinds thus give at most 30 lines, not 33.
    for (int n = 1; n <= kSprachenCount; ++n)
        for (int p = 0; p < vsk6DesiPreisCount; ++p) {
            const auto price = static_cast<Tvsk6DesiPreis>(p);
            ini.Put(PreisbezeichnungIniStr(n, price), GetPreisbezeichnung(n, price));
        }
    ini.WriteTo(aStrings);
}

// Replaces the present settings instead of merging: a missing key resets its field, except for the
// register colors below. The fields are written directly, as the loops stay within the array
// bounds. The setters, the bitmaps, the calculation notes and the free version text are not
// involved.
void Tvsk6EvskVorgaben::LoadFromIniStrings(const TStringList &aStrings) {
    const TEvskIniReader ini(aStrings);
    fUrlOnlineInfo = ini.Text(QStringLiteral("UrlOnlineInfo"));
    // Any number other than 0 counts as EutDirect, so a stored 2 is read like 1.
    fEvskUpdateType = ini.Int(QStringLiteral("EvskUpdateType")) != 0 ? EutDirect : EutSetup;
    fUrlUpdateDatei = ini.Text(QStringLiteral("UrlUpdateDatei"));
    fNameUpdateDatei = ini.Text(QStringLiteral("NameUpdateDatei"));
    fJXgVersion = ini.Int(QStringLiteral("JXgVersion"));
    fUrljxgUpdateDatei = ini.Text(QStringLiteral("UrljxgUpdateDatei"));
    fUrljxgUpdateVersionDatei = ini.Text(QStringLiteral("UrljxgUpdateVersionDatei"));
    // A list without this key turns the page on, although a new object starts with it off.
    fSeiteUebersichtAnzeigen = ini.BoolDefaultTrue(QStringLiteral("SeiteUebersichtAnzeigen"));
    for (int i = 1; i <= kSprachenCount; ++i)
        fSprache[Index1(i)] =
            TjxLanguageBaseClassObject::GetTypeFromLngId(ini.Int(QStringLiteral("Sprache") + QString::number(i)));
    for (int i = 1; i <= kVariantenCount; ++i)
        fEvskVariante[Index1(i)] = ini.Text(QStringLiteral("EvskVariante") + QString::number(i));

    // The calculation schemes: the formula tool is on when its key is absent,
    // and each Swiss scheme switches the schemes before it off.
    fKalkulationsSchemaEinfacheKalkulationEnabled =
        ini.Bool(QStringLiteral("KalkulationsSchemaEinfacheKalkulationEnabled"));
    const QString formelTool = ini.Text(QStringLiteral("KalkulationsSchemaFormeltoolEnabled"));
    if (!formelTool.isEmpty()) {
        fKalkulationsSchemaFormelToolEnabled = SafeStrToInt(formelTool) > 0;
    } else {
        fKalkulationsSchemaFormelToolEnabled = true;
        // Without the formula tool key the simple calculation is switched off even if its own key
        // says 1.
        fKalkulationsSchemaEinfacheKalkulationEnabled = false;
    }
    // Must be read before the formula tool for Switzerland below, which may clear it again. With
    // Formeltool, SchweizLevel12 and FormelToolSchweiz all stored as 1, the first is cleared here,
    // the second further down, and only FormelToolSchweiz stays on.
    fKalkulationsSchemaSchweizLevel12Enabled = ini.Bool(QStringLiteral("KalkulationsSchemaSchweizLevel12Enabled"));
    if (fKalkulationsSchemaSchweizLevel12Enabled) {
        fKalkulationsSchemaFormelToolEnabled = false;
        fKalkulationsSchemaEinfacheKalkulationEnabled = false;
    }
    fKalkulationsSchemaFormelToolSchweizEnabled =
        ini.Bool(QStringLiteral("KalkulationsSchemaFormelToolSchweizEnabled"));
    if (fKalkulationsSchemaFormelToolSchweizEnabled) {
        fKalkulationsSchemaFormelToolEnabled = false;
        fKalkulationsSchemaEinfacheKalkulationEnabled = false;
        fKalkulationsSchemaSchweizLevel12Enabled = false;
    }
    // Taken as stored; the schemes read above keep their values.
    fKalkulationsSchemaFormelToolSchweizSupersimpleEnabled =
        ini.Bool(QStringLiteral("KalkulationsSchemaFormelToolSchweizSupersimpleEnabled"));
    fKalkulationsSchemaEmpfVkAnzeigen = ini.Bool(QStringLiteral("KalkulationsSchemaEmpfVkAnzeigen"));

    // These two go through StrToBooleanExt instead of the greater-than-zero test, so that function
    // decides which spellings count as true.
    fBonusfaehigPrisma = StrToBooleanExt(ini.Text(QStringLiteral("BonusfaehigPrisma")));
    fBonusfaehigCylinder = StrToBooleanExt(ini.Text(QStringLiteral("BonusfaehigCylinder")));
    for (int i = 1; i <= kSpeedSchalterCount; ++i) {
        for (int j = 1; j <= kVariantenCount; ++j)
            fSpeedSchalterEnabled[Index1(i)][Index1(j)] =
                ini.Bool(SpeedschalterIniString(i, j) + QStringLiteral("Enabled"));
        fSpeedSchalterRegisterId[Index1(i)] = ini.Int(SpeedSchalterRegisterIdKey(i));
    }
    // One pass per layer reads what saving writes in three separate loops; the reader finds values
    // by key, so the order may differ.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int n = 1; n <= kSprachenCount; ++n)
            for (bool evsk : {false, true})
                fLayerEnabled[static_cast<size_t>(layer)][Index1(n)][evsk ? 1 : 0] =
                    ini.BoolDefaultTrue(LayerEnabledIniString(layer, n, evsk));
        for (int p = 0; p < vsk6DesiPreisCount; ++p)
            fLayerFuerPreisVisible[static_cast<size_t>(layer)][static_cast<size_t>(p)] =
                ini.BoolDefaultTrue(LayerLayerFuerPreisVisibleIniString(layer, static_cast<Tvsk6DesiPreis>(p)));
        fLayerHinweisText[static_cast<size_t>(layer)] =
            ini.Text(QStringLiteral("LayerHinweisText") + QString::number(layer));
    }
    fVersionsInfoGueltigAb = CompactStrToDateTime(ini.Text(QStringLiteral("VersionsInfoGueltigAb")));
    fVersionsInfoGueltigBis = CompactStrToDateTime(ini.Text(QStringLiteral("VersionsInfoGueltigBis")));
    fVersionsInfoHinweisAbgelaufenePreisliste = ini.Bool(QStringLiteral("VersionsInfoHinweisAbgelaufenePreisliste"));
    for (int i = 1; i <= kAufkleberCount; ++i) {
        fAufkleberPosLinks[Index1(i)] = ini.Float(StickerPositionKey(true, i));
        fAufkleberPosOben[Index1(i)] = ini.Float(StickerPositionKey(false, i));
    }
    fSplashBitmapVerwenden = ini.Bool(QStringLiteral("SplashLogoVerwenden"));
    fKalkulationStandardwerteCH_Bonus = ini.Float(QStringLiteral("KalkulationStandardwerteCH_Bonus"));
    fSplashProgressbarColor = ini.Int(QStringLiteral("SplashProgressbarColor"));
    for (int g = 1; g <= kFarbgruppenCount; ++g)
        for (int f = 0; f < kRegisterColorCount; ++f) {
            const auto color = static_cast<TRegisterColor>(f);
            const QString value = ini.Text(RegisterColorIniString(color, g));
            // A missing register color keeps the color the object has now, which is the default
            // only if it was not changed before. The title bar color is assigned in any case, from
            // whatever SafeStrToInt returns.
            if (color == rcTitleBar || !value.isEmpty()) RegisterColor(color, g, false) = SafeStrToInt(value);
        }
    fDruckKapitel->BeginUpdate();
    // Chapters of the previous state must go first, since the loop only adds.
    fDruckKapitel->Clear();
    for (int i = 1; i <= kPrintChapterMax; ++i) {
        const QString chapter = ini.Text(PrintChapterKey(i));
        // The first number without text ends the list; keys after a gap are not read.
        if (chapter.isEmpty()) break;
        fDruckKapitel->Add(chapter);
    }
    fDruckKapitel->EndUpdate();
    // The two kinds with a shared key both receive the same stored label here.
    for (int n = 1; n <= kSprachenCount; ++n)
        for (int p = 0; p < vsk6DesiPreisCount; ++p)
            fPreisbezeichnung[Index1(n)][static_cast<size_t>(p)] =
                ini.Text(PreisbezeichnungIniStr(n, static_cast<Tvsk6DesiPreis>(p)));
}
