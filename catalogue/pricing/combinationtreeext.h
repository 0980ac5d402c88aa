#pragma once
// A lens's (or lens range's) references to combination trees of the
// catalogue, each with the addresses it is not valid for.

#include "catalogue/model/vskxobject.h"
#include "catalogue/pricing/adresse.h"

#include <QStringList>

class Tvsk7CombinationTreeExt : public TCustomVskxObject {
    JX_CLASS(Tvsk7CombinationTreeExt, TCustomVskxObject)
    VSKX_XML_TAGNAME("COTRSF6")
public:
    explicit Tvsk7CombinationTreeExt(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    const QString &combinationTreeGuid() const { return fcombinationTreeGuid; }
    void SetcombinationTreeGuid(const QString &aValue) { fcombinationTreeGuid = aValue; }
    QStringList &UngueltigeAdressenEdvCodes() { return fUngueltigeAdressenEdvCodes; }
    const QStringList &UngueltigeAdressenEdvCodes() const { return fUngueltigeAdressenEdvCodes; }
    Tvsk6DataAdressGueltigkeitHelper AdressGueltigkeit() const;

    // Empties the invalid addresses.
    void ClearData(bool InitData) override;
    // "CTGUID", "UAE" (the invalid address keys, one a line).
    const TVskxFieldTable &XmlFields() const override;

private:
    QString fcombinationTreeGuid;
    QStringList fUngueltigeAdressenEdvCodes;
};

class Tvsk7CombinationTreeExtListe : public TVskxObjectList<Tvsk7CombinationTreeExt> {
    JX_CLASS(Tvsk7CombinationTreeExtListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("COTRLSF6")
public:
    explicit Tvsk7CombinationTreeExtListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk7CombinationTreeExt *AddCombinationTree() { return AddNew(); }
    Tvsk7CombinationTreeExt *AddCombinationTree(const QString &aGuid) {
        Tvsk7CombinationTreeExt *item = AddNew();
        item->SetcombinationTreeGuid(aGuid);
        return item;
    }
    Tvsk7CombinationTreeExt *CombinationTreeObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
};
