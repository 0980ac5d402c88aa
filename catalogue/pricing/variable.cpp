/*
 * Manages named numeric values that are looked up by id or by name. The list hands out ids from 1
 * upwards, so 0 can stand for "no variable" in the lookups. The methods returning a name, value or
 * id build on the two object searches, which scan the list from the front and return the first
 * match if there are duplicates.
 */
#include "catalogue/pricing/variable.h"

#include "catalogue/model/vskxstrings.h"

#include "foundation/convert.h"

void Tvsk6DataVariable::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fWert = 0;
    fId = 0;
    fBezeichnung.clear();
}

const TVskxFieldTable &Tvsk6DataVariable::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxInt<&Tvsk6DataVariable::fId>("Id"),
                                           VskxText<&Tvsk6DataVariable::fBezeichnung>("Bez", true),
                                           VskxFloat<&Tvsk6DataVariable::fWert>("W"),
                                       });
    return table;
}

QString Tvsk6DataVariable::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Variable)) + fBezeichnung +
           QStringLiteral(" (") + LanguageText(vsk6Lng000_Wert) + QLatin1Char(':') + FloatToStrPoint(false, fWert) +
           QLatin1Char(')');
}

Tvsk6DataVariable *Tvsk6DataVariableliste::AddVariable() {
    // Taken before the new entry joins the list, so only the existing ids count.
    const int id = NextFreeId();
    Tvsk6DataVariable *variable = AddNew();
    variable->SetId(id);
    return variable;
}

int Tvsk6DataVariableliste::NextFreeId() const {
    // Gaps are not filled: ids 1, 2 and 5 give 6, and an empty list gives 1. Once the variable
    // with the highest id is gone, its number is given out again.
    int highest = 0;
    for (int i = 0; i < Count(); ++i) highest = qMax(highest, Items(i)->Id());
    return highest + 1;
}

Tvsk6DataVariable *Tvsk6DataVariableliste::VariablenObjectById(int aId) const {
    // A variable whose id is still 0 after ClearData must not be found by it.
    if (aId <= 0) return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Id() == aId) return Items(i);
    return nullptr;
}

Tvsk6DataVariable *Tvsk6DataVariableliste::VariablenObjectByName(const QString &aName) const {
    // Without this an empty name would match the first variable that has no name.
    if (StrIsEmpty(aName, true)) return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->Bezeichnung(), aName)) return Items(i);
    return nullptr;
}

int Tvsk6DataVariableliste::VariablenIdByName(const QString &aName) const {
    const Tvsk6DataVariable *variable = VariablenObjectByName(aName);
    return variable ? variable->Id() : 0;
}

QString Tvsk6DataVariableliste::VariablenNameByID(int aId) const {
    const Tvsk6DataVariable *variable = VariablenObjectById(aId);
    return variable ? variable->Bezeichnung() : QString();
}

double Tvsk6DataVariableliste::VariablenWertByID(int aId) const {
    const Tvsk6DataVariable *variable = VariablenObjectById(aId);
    // 0.0 also stands for an unknown id; use VariablenObjectById where that must be told from a
    // real value of 0.
    return variable ? variable->Wert() : 0.0;
}

void Tvsk6DataVariableliste::VariablenNamenToStrings(QStringList &aStrings, bool MitLeerstring,
                                                     const QString &aAusschlussliste) const {
    // Split before the clear, so the exclusion text may even be an element of aStrings.
    const QStringList ausschluss = SplitLines(aAusschlussliste);
    aStrings.clear();
    // The leading empty entry is added without consulting the exclusion list.
    if (MitLeerstring) aStrings.append(QString());
    for (int i = 0; i < Count(); ++i) {
        const QString &name = Items(i)->Bezeichnung();
        if (!ContainsTextAscii(ausschluss, name)) aStrings.append(name);
    }
}
