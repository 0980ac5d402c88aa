#pragma once
// The named numeric variables that formula steps refer to by id, one list per
// catalogue root ("DVL").

#include "catalogue/model/vskxobject.h"

class Tvsk6DataVariable : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataVariable, TCustomVskxObject)
    VSKX_XML_TAGNAME("DV")
public:
    explicit Tvsk6DataVariable(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    double Wert() const { return fWert; }
    void SetWert(double aValue) { fWert = aValue; }
    int Id() const { return fId; }
    void SetId(int aValue) { fId = aValue; }
    const QString &Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString &aValue) { fBezeichnung = aValue; }

    void ClearData(bool InitData) override;
    // "Id" (always), "Bez" (left out when empty), "W" (always).
    const TVskxFieldTable &XmlFields() const override;
    // "Variable", the name, " (Wert:", the value, ")".
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    double fWert = 0;
    qint32 fId = 0;
    QString fBezeichnung;
};

class Tvsk6DataVariableliste : public TVskxObjectList<Tvsk6DataVariable> {
    JX_CLASS(Tvsk6DataVariableliste, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("DVL")
public:
    explicit Tvsk6DataVariableliste(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    // A new variable at the end with the id NextFreeId.
    Tvsk6DataVariable *AddVariable();
    // The highest id + 1, at least 1.
    int NextFreeId() const;

    // The first variable with the id; nullptr for an id of 0 or below.
    Tvsk6DataVariable *VariablenObjectById(int aId) const;
    // The first variable with the name, case ignored; nullptr for an empty name.
    Tvsk6DataVariable *VariablenObjectByName(const QString &aName) const;
    int VariablenIdByName(const QString &aName) const;
    bool VariablenNameExists(const QString &aName) const { return VariablenObjectByName(aName) != nullptr; }
    QString VariablenNameByID(int aId) const;
    double VariablenWertByID(int aId) const;
    int VariablenIndexByObject(const Tvsk6DataVariable *aObject) const { return FastIndexOf(aObject); }
    Tvsk6DataVariable *VariablenObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    // Emptied, an empty first line when asked, then every name in list order
    // that is no line of aAusschlussliste (case ignored).
    void VariablenNamenToStrings(QStringList &aStrings, bool MitLeerstring, const QString &aAusschlussliste) const;

    // The variable's "Id" then replaces the fresh id.
    TCustomVskxObject *XmlAddNewItem() override { return AddVariable(); }
};
