/*
 * Keeps the document's variables, each with an id, a name and a value, and beside them an array of
 * reserved values indexed by the reserved word's ordinal. Access by index, id or name first
 * resolves to a variable and does nothing, or gives an empty result, when there is none. The data
 * field of a text item is resolved by trying the reserved words before the variable ids. The
 * constructor fills the reserved array, which later calls can overwrite, and only the variables
 * have a record of their own.
 */
#include "designer/variables.h"

#include "Pmx/filer.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <algorithm>
#include <limits>

namespace {

// Lets the accessors ignore a type outside the array quietly, where the word table itself would
// raise.
bool ValidReservedWord(TVsk6DesignerVariableReservierteWoerterType aType) {
    return aType >= 0 && aType < kReservedWordCount;
}

} // namespace

// ------------------------------------------------------------ the variable

void TVsk6DesignerVariable::ReadData(TReader &Reader) {
    TCustomVsk6DesiObject::ReadData(Reader);
    // The version is read only to move past it, so each record is taken to have the layout that
    // WriteData produces.
    Reader.ReadInteger();
    fWert = Reader.ReadString();
    fVarName = Reader.ReadString();
    fId = Reader.ReadInteger();
}

void TVsk6DesignerVariable::WriteData(TWriter &Writer) {
    TCustomVsk6DesiObject::WriteData(Writer);
    Writer.WriteInteger(static_cast<qint32>(kRecordVersion));
    // The value goes before the name. Both are strings, so a changed order would not fail on
    // reading but would exchange the two.
    Writer.WriteString(fWert);
    Writer.WriteString(fVarName);
    Writer.WriteInteger(fId);
}

// ------------------------------------------------------------ the list

TVsk6DesignerVariablenListe::TVsk6DesignerVariablenListe() {
    for (int i = 0; i < kReservedWordCount; ++i)
        fEvskVariablen[static_cast<size_t>(i)] = TVsk6DesignerVariableReservierteWoerter::StringFromType(
            static_cast<TVsk6DesignerVariableReservierteWoerterType>(i));
}

void TVsk6DesignerVariablenListe::PresetEvskVariablen() {
    // Cutting four characters turns "gdrwName" into "Name"; entry 0 becomes "NichtDefiniert"
    // instead of the empty text the constructor gives it.
    for (int i = 0; i < kReservedWordCount; ++i)
        fEvskVariablen[static_cast<size_t>(i)] = TVsk6DesignerVariableReservierteWoerter::TypeNameFromType(
                                                     static_cast<TVsk6DesignerVariableReservierteWoerterType>(i))
                                                     .mid(4);
}

QString TVsk6DesignerVariablenListe::GetEvskVariablen(TVsk6DesignerVariableReservierteWoerterType aType) const {
    return ValidReservedWord(aType) ? fEvskVariablen[static_cast<size_t>(aType)] : QString();
}

void TVsk6DesignerVariablenListe::SetEvskVariablen(TVsk6DesignerVariableReservierteWoerterType aType,
                                                   const QString &Value) {
    if (ValidReservedWord(aType)) fEvskVariablen[static_cast<size_t>(aType)] = Value;
}

TVsk6DesignerVariable *TVsk6DesignerVariablenListe::NeueVariable() {
    // Starting from the first id rather than 0 keeps the maximum right when all ids are negative:
    // ids -5 and -3 give the new id -2.
    qint32 largest = Count() > 0 ? VariableByIndex(0)->Id() : 0;
    for (int i = 1; i < Count(); ++i) largest = std::max(largest, VariableByIndex(i)->Id());
    // Tested before the item is added, so the list is unchanged when this raises and the addition
    // below cannot overflow.
    if (largest == std::numeric_limits<qint32>::max())
        RaiseJxError(QStringLiteral("TVsk6DesignerVariablenListe.NeueVariable"),
                     QStringLiteral("Keine freie Variablen-Id mehr vorhanden."));
    // The unique_ptr hands the object over, so the returned pointer is borrowed and must not be
    // deleted by the caller.
    auto *variable = static_cast<TVsk6DesignerVariable *>(AddItem(std::make_unique<TVsk6DesignerVariable>()));
    variable->SetId(largest + 1);
    return variable;
}

TVsk6DesignerVariable *TVsk6DesignerVariablenListe::VariableByIndex(int aIndex) const {
    // The unchecked cast relies on the list holding only objects of ItemClass; a null item stays
    // null.
    return static_cast<TVsk6DesignerVariable *>(Item(aIndex));
}

TVsk6DesignerVariable *TVsk6DesignerVariablenListe::VariableById(int aID) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (VariableByIndex(i)->Id() == aID) return VariableByIndex(i);
    return nullptr;
}

TVsk6DesignerVariable *TVsk6DesignerVariablenListe::VariableByVarName(const QString &aVarName) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (SameTextAscii(VariableByIndex(i)->VarName(), aVarName)) return VariableByIndex(i);
    return nullptr;
}

int TVsk6DesignerVariablenListe::IdByVarname(const QString &aVarName) const {
    const TVsk6DesignerVariable *variable = VariableByVarName(aVarName);
    return variable ? variable->Id() : 0;
}

QString TVsk6DesignerVariablenListe::GetVarName(int aIndex) const {
    const TVsk6DesignerVariable *variable = VariableByIndex(aIndex);
    return variable ? variable->VarName() : QString();
}

void TVsk6DesignerVariablenListe::SetVarName(int aIndex, const QString &Value) {
    if (TVsk6DesignerVariable *variable = VariableByIndex(aIndex)) variable->SetVarName(Value);
}

QString TVsk6DesignerVariablenListe::GetWert(int aIndex) const {
    const TVsk6DesignerVariable *variable = VariableByIndex(aIndex);
    return variable ? variable->Wert() : QString();
}

void TVsk6DesignerVariablenListe::SetWert(int aIndex, const QString &Value) {
    if (TVsk6DesignerVariable *variable = VariableByIndex(aIndex)) variable->SetWert(Value);
}

QString TVsk6DesignerVariablenListe::GetVarNameById(int aID) const {
    const TVsk6DesignerVariable *variable = VariableById(aID);
    return variable ? variable->VarName() : QString();
}

void TVsk6DesignerVariablenListe::SetVarNameById(int aID, const QString &Value) {
    if (TVsk6DesignerVariable *variable = VariableById(aID)) variable->SetVarName(Value);
}

QString TVsk6DesignerVariablenListe::GetWertById(int aID) const {
    const TVsk6DesignerVariable *variable = VariableById(aID);
    return variable ? variable->Wert() : QString();
}

void TVsk6DesignerVariablenListe::SetWertById(int aID, const QString &Value) {
    if (TVsk6DesignerVariable *variable = VariableById(aID)) variable->SetWert(Value);
}

QString TVsk6DesignerVariablenListe::GetWertByName(const QString &aVarName) const {
    const TVsk6DesignerVariable *variable = VariableByVarName(aVarName);
    return variable ? variable->Wert() : QString();
}

void TVsk6DesignerVariablenListe::SetWertByName(const QString &aVarName, const QString &Value) {
    if (TVsk6DesignerVariable *variable = VariableByVarName(aVarName)) variable->SetWert(Value);
}

void TVsk6DesignerVariablenListe::VarNamesToStrings(TStrings &aStrings, bool DeleteVorhandene) const {
    aStrings.BeginUpdate();
    if (DeleteVorhandene) aStrings.Clear();
    // A variable without a name adds an empty string, so no variable is skipped and the names keep
    // the order of the variables.
    for (int i = 0; i < Count(); ++i) aStrings.Add(GetVarName(i));
    aStrings.EndUpdate();
}

QString TVsk6DesignerVariablenListe::WertByIdOderEvskVariable(const QString &aIdString) const {
    // The reserved words come first because their identifiers are no numbers and would otherwise
    // be looked up as id 0. For "evskOrt" the reserved value of gdrwOrt is returned; "12" matches
    // no identifier and gives the value of variable 12, or an empty text if there is none.
    const TVsk6DesignerVariableReservierteWoerterType word = TVsk6DesignerVariableReservierteWoerter::TypeFromId(aIdString);
    if (word != gdrwNichtDefiniert) return GetEvskVariablen(word);
    return GetWertById(SafeStrToInt(aIdString));
}
