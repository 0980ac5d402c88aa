#pragma once
// The price designations of a catalogue ("DPBL" of "DPB" items): numbered
// price columns with a name, a price-field kind and currency texts. New
// designations take the smallest free positive id; an empty catalogue
// (ClearData(True)) has the two standard designations, list purchase price
// (id 1) and recommended selling price (id 2).

#include "catalogue/model/vskxobject.h"
#include "catalogue/pricing/preisbezeichnung.h"

class Tvsk6DataPreisbezeichnungsliste : public TVskxObjectList<Tvsk6DataPreisbezeichnung> {
    JX_CLASS(Tvsk6DataPreisbezeichnungsliste, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("DPBL")
public:
    explicit Tvsk6DataPreisbezeichnungsliste(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    // A new designation with the smallest id from 1 that no designation has.
    Tvsk6DataPreisbezeichnung *AddPreisbezeichnung();
    // The same, then designation 1, kind, currency texts and description.
    Tvsk6DataPreisbezeichnung *AddPreisbezeichnung(const QString &aBezeichnung, Tvsk6PreisFeldTyp aPreisfeldtyp,
                                                   const QString &aWaehrungVK, const QString &aWaehrungNK,
                                                   const QString &aBeschreibung);
    // Deletes all designations; with InitData then the two standard ones.
    void ClearData(bool InitData) override;
    void CreateStandardpreise();
    // Removes and frees the designation and everything that refers to its id
    // (the root's references, see Tvsk6Dataobject::DeletePreisbezeichnungReferences).
    // Its former position; -1, and nothing changed, when it is no item.
    int Remove(const Tvsk6DataPreisbezeichnung *aObject);
    // From the last to the first, every designation of kind pftNichtGefuellt.
    void DeleteNichtVerwendetePreisbezeichnungen();
    // Imported selling prices: the first present of pftKalkMatPreis,
    // pftKalkVK, pftSonstigVk, pftEmpfVkVers, pftEmpfVk becomes pftImportierterVK.
    void SetVkPreiseToImportVKPreise();

    Tvsk6DataPreisbezeichnung *PreisbezeichnungObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int PreisbezeichnungIndexByObject(const Tvsk6DataPreisbezeichnung *aObject) const { return FastIndexOf(aObject); }
    // The first designation with the id; nullptr when none.
    Tvsk6DataPreisbezeichnung *PreisbezeichnungObjectById(int aId) const;
    QString PreisbezeichnungNameByID(int aId) const;
    // The id of the first designation whose designation 1 equals the text (case ignored); 0 when none.
    int PreisbezeichnungIdByName(const QString &aPreisbezeichnung) const;
    // The last such designation; nullptr when none.
    Tvsk6DataPreisbezeichnung *PreisbezeichnungObjectByName(const QString &aPreisbezeichnung) const;
    Tvsk6PreisFeldTyp PreisbezeichnungPreisFeldtypByName(const QString &aPreisbezeichnung) const;
    // The id of the first designation of the kind; 0 when none.
    int PreisbezeichnungIdByPreisFeldtyp(Tvsk6PreisFeldTyp aPreisfeldtyp) const;
    Tvsk6PreisFeldTyp PreisbezeichnungPreisFeldtypById(int aId) const;
    // The display text of that kind.
    QString PreisFeldtypBezeichnungById(int aId) const;
    // Designation 1 of the last designation of the kind; empty when none.
    QString PreisbezeichnungNameFromPreisFeldtyp(Tvsk6PreisFeldTyp aPreisfeldtyp) const;
    // Unfinished: raises.
    Tvsk6DataPreisbezeichnung *PreisbezeichnungObjectByPreisFeldtyp(Tvsk6PreisFeldTyp aPreisfeldtyp) const;
    // Emptied, an empty first entry when asked, then in list order every
    // designation that is no line of Ausschlussliste (case ignored).
    void PreisBezeichnungenToStrings(QStringList &aStrings, bool MitLeerstring, const QString &Ausschlussliste) const;
    // The same without the two recommended selling prices.
    void PreisBezeichnungenToStringsOhneEmpf(QStringList &aStrings, bool MitLeerstring,
                                             const QString &Ausschlussliste) const;
    // The display texts of every designation's kind, in list order.
    void PreisTypenToStrings(QStringList &aStrings, bool MitLeerstring) const;
    QString PreisTypenToString() const;
    QList<int> PreisbezeichnungIdsToArray() const;

    // The designation's "ID" then replaces the assigned id.
    TCustomVskxObject *XmlAddNewItem() override { return AddPreisbezeichnung(); }
};
