#pragma once
// Document variables (named values that text items show through their data
// field) and the reserved values of the electronic price list.
//
// Variable record after the entry part: Integer 1, String value, String name,
// Integer id. The reserved values are not stored with the list.

#include "designer/desiobject.h"
#include "designer/reservedwords.h"

#include <QString>

#include <array>

class TVsk6DesignerVariable : public TCustomVsk6DesiObject {
    JX_CLASS(TVsk6DesignerVariable, TCustomVsk6DesiObject)
public:
    static constexpr int kRecordVersion = 1;

    int Id() const { return fId; }
    void SetId(int Value) { fId = Value; }
    const QString &VarName() const { return fVarName; }
    void SetVarName(const QString &Value) { fVarName = Value; }
    const QString &Wert() const { return fWert; }
    void SetWert(const QString &Value) { fWert = Value; }

    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;

private:
    QString fWert;
    QString fVarName;
    qint32 fId = 0;
};

class TVsk6DesignerVariablenListe : public TCustomVsk6DesiObjectList {
    JX_CLASS(TVsk6DesignerVariablenListe, TCustomVsk6DesiObjectList)
public:
    const TClassInfo &ItemClass() const override { return TVsk6DesignerVariable::StaticClass(); }
    // Every reserved value starts as its word's display text.
    TVsk6DesignerVariablenListe();

    // Every reserved value becomes its word's enumeration name without "gdrw".
    void PresetEvskVariablen();
    QString GetEvskVariablen(TVsk6DesignerVariableReservierteWoerterType aType) const;
    void SetEvskVariablen(TVsk6DesignerVariableReservierteWoerterType aType, const QString &Value);
    QString EvskVariablen(TVsk6DesignerVariableReservierteWoerterType aType) const { return GetEvskVariablen(aType); }

    // A new variable with the largest id + 1 (1 for an empty list), appended.
    TVsk6DesignerVariable *NeueVariable();
    void DeleteVariable(const TVsk6DesignerVariable *aDesignerVariable) { DeleteItem(aDesignerVariable); }

    // nullptr outside the list.
    TVsk6DesignerVariable *VariableByIndex(int aIndex) const;
    // The last variable with that id; nullptr when none.
    TVsk6DesignerVariable *VariableById(int aID) const;
    // The last variable of that name (without regard to case); nullptr when none.
    TVsk6DesignerVariable *VariableByVarName(const QString &aVarName) const;
    int IndexByObject(const TVsk6DesignerVariable *aObject) const { return IndexOfItem(aObject); }
    // 0 when there is no variable of that name.
    int IdByVarname(const QString &aVarName) const;

    // Empty results, and no change, for an index, id or name not found.
    QString GetVarName(int aIndex) const;
    void SetVarName(int aIndex, const QString &Value);
    QString GetWert(int aIndex) const;
    void SetWert(int aIndex, const QString &Value);
    QString GetVarNameById(int aID) const;
    void SetVarNameById(int aID, const QString &Value);
    QString GetWertById(int aID) const;
    void SetWertById(int aID, const QString &Value);
    QString GetWertByName(const QString &aVarName) const;
    void SetWertByName(const QString &aVarName, const QString &Value);

    // Appends all names in list order, clearing the strings first when asked.
    void VarNamesToStrings(TStrings &aStrings, bool DeleteVorhandene) const;
    // What a text item shows for its data field: the reserved value when the
    // text is a reserved word's identifier, else the value of the variable
    // whose id the text is (a text that is no number counts as 0).
    QString WertByIdOderEvskVariable(const QString &aIdString) const;

private:
    std::array<QString, kReservedWordCount> fEvskVariablen;
};
