#pragma once
// The delivery ranges of a catalogue: named ranges whose ids the power
// ranges and price rows of the lenses name. A fresh catalogue has the
// standard delivery range with id 0.

#include "catalogue/model/vskxobject.h"

#include <QStringList>

class Tvsk6DataGlas;
class Tvsk6DataLieferbereichsbezeichnungsliste;

class Tvsk6DataLieferbereichsbezeichnung : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataLieferbereichsbezeichnung, TCustomVskxObject)
    VSKX_XML_TAGNAME("LBB")
public:
    explicit Tvsk6DataLieferbereichsbezeichnung(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    const QString &Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString &aValue) { fBezeichnung = aValue; }
    int Id() const { return fId; }
    void SetId(int aValue) { fId = aValue; }

    Tvsk6DataLieferbereichsbezeichnungsliste *ParentLieferbereichsbezeichnungListe() const;
    // The lens that owns the list, nullptr for the catalogue's own list.
    Tvsk6DataGlas *ParentGlas() const;

    void ClearData(bool InitData) override;
    // "ID" (always), "Bez" (left out when empty).
    const TVskxFieldTable &XmlFields() const override;
    // "Lieferbereichsbezeichnung", then the name.
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    QString fBezeichnung;
    qint32 fId = 0;
};

class Tvsk6DataLieferbereichsbezeichnungsliste : public TVskxObjectList<Tvsk6DataLieferbereichsbezeichnung> {
    JX_CLASS(Tvsk6DataLieferbereichsbezeichnungsliste, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("LBBL")
public:
    explicit Tvsk6DataLieferbereichsbezeichnungsliste(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    // A new designation at the end with id NextFreeId.
    Tvsk6DataLieferbereichsbezeichnung *AddLieferbereichsbezeichnung();
    // The highest id + 1, at least 1.
    int NextFreeId() const;
    // Adds the standard delivery range ("Standardlieferbereich", id 0).
    void CreateStandardLieferbereiche();

    // The last match in list order; nullptr when none.
    Tvsk6DataLieferbereichsbezeichnung *LieferbereichsbezeichnungObjectByID(int aId) const;
    Tvsk6DataLieferbereichsbezeichnung *LieferbereichsbezeichnungObjectByName(const QString &aName) const;
    // The id of the last match, 0 when none.
    int LieferbereichsbezeichnungIdByName(const QString &aName) const;
    // The name, empty when none.
    QString LieferbereichsbezeichnungNameByID(int aId) const;
    Tvsk6DataLieferbereichsbezeichnung *LieferbereichsbezeichnungObjectByIndex(int aIndex) const {
        return ObjectByIndex(aIndex);
    }
    int LieferbereichsbezeichnungIndexByObject(const Tvsk6DataLieferbereichsbezeichnung *aObject) const {
        return FastIndexOf(aObject);
    }
    // Emptied; an empty line first when asked; then every non-empty name in
    // list order that is not among the lines of aAusschluss (case ignored).
    void LieferbereichsbezeichnungenToStrings(QStringList &aStrings, bool MitLeerstring,
                                              const QString &aAusschluss = QString()) const;

    // With InitData the standard delivery range is created.
    void ClearData(bool InitData) override;
    // The designation's "ID" then replaces the fresh id.
    TCustomVskxObject *XmlAddNewItem() override { return AddLieferbereichsbezeichnung(); }
};
