#pragma once
// A lens's (or lens range's) references to combination trees of the
// catalogue, each with the addresses it is not valid for.

#include "catalogue/model/vskxobject.h"
#include "catalogue/pricing/adresse.h"

#include <QStringList>

#include <vector>

class Tvsk6DataBeschichtung;
class Tvsk6DataGlas;
class Tvsk7DataCombinationTree;
using Tvsk6DataBeschichtungSimpleList = std::vector<Tvsk6DataBeschichtung *>;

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
    // The tree of the catalogue's tree list with the GUID; nullptr when none.
    Tvsk7DataCombinationTree *combinationTree() const;
    void SetcombinationTree(const Tvsk7DataCombinationTree *aTree);
    QString combinationTreeInternalDescription() const;
    // The first tree with the description (case ignored); unchanged when none.
    void SetcombinationTreeInternalDescription(const QString &aValue);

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
    Tvsk7CombinationTreeExt *AddCombinationTree(const Tvsk7DataCombinationTree *aTree);
    Tvsk7CombinationTreeExt *CombinationTreeObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int CombinationTreeIndexByObject(const Tvsk7CombinationTreeExt *aObject) const { return FastIndexOf(aObject); }
    // The first reference with the tree's GUID, -1 when none.
    int CombinationTreeIndexByObject(const Tvsk7DataCombinationTree *aTree) const;
    bool ContainsCombinationTree(const Tvsk7DataCombinationTree *aTree) const {
        return CombinationTreeIndexByObject(aTree) >= 0;
    }
    Tvsk7DataCombinationTree *combinationTreeFromIndex(int aIndex) const;
    // The first reference with the GUID.
    void DeletecombinationTreeGuid(const QString &aGuid);
    // Every reference whose GUID names no tree of the catalogue.
    void DeletUnusedcombinationTreeGuids();
    // The lens that owns the list; nullptr without owner, raises for an owner of another class.
    Tvsk6DataGlas *ParentGlas() const;

    // The GUIDs of the references valid for the address key.
    void CombinationTreeGuidsToStrings(QStringList &aStrings, const QString &aAdresseEdvCodeSubcodeLand) const;
    // The option codes used by those trees, sorted, without duplicates.
    void CombinationTreeUsedOptionCodesToStrings(QStringList &aStrings, const QString &aAdresseEdvCodeSubcodeLand) const;
    // The coatings (code 1) of those codes.
    void CombinationTreeUsedOptionCodesToOptionList(Tvsk6DataBeschichtungSimpleList &aList,
                                                    const QString &aAdresseEdvCodeSubcodeLand) const;
    // Some reference valid for the address has a tree whose chain test says valid.
    bool TestKombi(const QStringList &aOptionCodes, const QString &aAdresseEdvCodeSubcodeLand) const;
    // Each coating of aOptionList into the deliverable list when TestKombi
    // accepts it with aFirstOptionCode, else into the other; both emptied first.
    void TestKombiDevideBeschichtungsList(const QString &aFirstOptionCode, const Tvsk6DataBeschichtungSimpleList *aOptionList,
                                          const QString &aAdresseEdvCodeSubcodeLand,
                                          Tvsk6DataBeschichtungSimpleList *aResultLieferbareOptions,
                                          Tvsk6DataBeschichtungSimpleList *aResultNichtLieferbareOptions) const;
    // Every reference's invalid-address key renamed.
    void ChangeAdressenEdvCodes(const QString &aAlt, const QString &aNeu);
};
