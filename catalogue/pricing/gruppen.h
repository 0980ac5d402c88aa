#pragma once
// Product groups (named groupings for selection and texts, with names per
// designation number) and export groups (named groupings that addresses
// subscribe to), each with a lens and a coating availability set; one list of
// each per catalogue root.

#include "catalogue/pricing/lieferbarkeit.h"

#include "catalogue/types/bezeichnung.h"

// What product groups and export groups share: an id, a description, and a
// lens and a coating availability set.
class Tvsk6DataLieferbarkeitsGruppe : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataLieferbarkeitsGruppe, TCustomVskxObject)
public:
    const QString &Beschreibung() const { return FBeschreibung; }
    void SetBeschreibung(const QString &aValue) { FBeschreibung = aValue; }
    int Id() const { return fId; }
    void SetId(int aValue) { fId = aValue; }
    Tvsk6DataLieferbareGlaeser &LieferbareGlaeser() const { return *fLieferbareGlaeser; }
    Tvsk6DataLieferbareBeschichtungen &LieferbareBeschichtungen() const { return *fLieferbareBeschichtungen; }
    // Forwarded to the set when the codes differ ignoring case.
    void ChangeGlasEDVCode(const QString &aAltEdv, const QString &aNeuEdv) {
        fLieferbareGlaeser->ChangeGlasEDVCode(aAltEdv, aNeuEdv);
    }
    void ChangeBeschEDVCode(const QString &aAltEdv, const QString &aNeuEdv) {
        fLieferbareBeschichtungen->ChangeBeschEDVCode(aAltEdv, aNeuEdv);
    }
    // Id 0, description empty, both sets cleared.
    void ClearData(bool InitData) override;

protected:
    explicit Tvsk6DataLieferbarkeitsGruppe(const TVskxCreate &aCreate);

    QString FBeschreibung;
    qint32 fId = 0;
    std::unique_ptr<Tvsk6DataLieferbareBeschichtungen> fLieferbareBeschichtungen;
    std::unique_ptr<Tvsk6DataLieferbareGlaeser> fLieferbareGlaeser;
};

// The lists of product and export groups.
template <class T>
class TVsk6DataLieferbarkeitsGruppenliste : public TVskxObjectList<T> {
public:
    using TVskxObjectList<T>::Count;
    using TVskxObjectList<T>::Items;

    // The last group with the id.
    T *GruppeObjectById(int aId) const {
        for (int i = Count() - 1; i >= 0; --i)
            if (Items(i)->Id() == aId) return Items(i);
        return nullptr;
    }
    void ChangeGlasEDVCode(const QString &aAltEdv, const QString &aNeuEdv) {
        for (int i = 0; i < Count(); ++i) Items(i)->ChangeGlasEDVCode(aAltEdv, aNeuEdv);
    }
    void ChangeBeschEDVCode(const QString &aAltEdv, const QString &aNeuEdv) {
        for (int i = 0; i < Count(); ++i) Items(i)->ChangeBeschEDVCode(aAltEdv, aNeuEdv);
    }

protected:
    explicit TVsk6DataLieferbarkeitsGruppenliste(const TVskxCreate &aCreate) : TVskxObjectList<T>(aCreate) {}

    // A new group with the lowest id from 1 that no group has.
    T *AddGruppe() {
        int id = 1;
        while (GruppeObjectById(id)) ++id;
        T *gruppe = this->AddNew();
        gruppe->SetId(id);
        return gruppe;
    }
};

class Tvsk6DataProduktgruppe : public Tvsk6DataLieferbarkeitsGruppe {
    JX_CLASS(Tvsk6DataProduktgruppe, Tvsk6DataLieferbarkeitsGruppe)
    VSKX_XML_TAGNAME("DPG")
public:
    explicit Tvsk6DataProduktgruppe(const TVskxCreate &aCreate) : Tvsk6DataLieferbarkeitsGruppe(aCreate) {}

    // Name aIndex 1..10; empty / ignored outside.
    QString GetBezeichnung(int aIndex) const;
    void SetBezeichnung(int aIndex, const QString &Value);
    QString Bezeichnung123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts) const {
        return fBezeichnung.Value123(aIndex, aStufenweiseAbwaerts);
    }

    // Id 0, names and description empty, both sets cleared.
    void ClearData(bool InitData) override;
    // "ID" (always), "BEZ01".."BEZ10", "BE" (left out when empty), "NLG",
    // "NLB"; "Bez" read as name 1.
    const TVskxFieldTable &XmlFields() const override;
    // "Produktgruppe", then name 1.
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    TBezeichnungData fBezeichnung;
};

class Tvsk6DataProduktgruppenliste : public TVsk6DataLieferbarkeitsGruppenliste<Tvsk6DataProduktgruppe> {
    JX_CLASS(Tvsk6DataProduktgruppenliste, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("DPGL")
public:
    explicit Tvsk6DataProduktgruppenliste(const TVskxCreate &aCreate) : TVsk6DataLieferbarkeitsGruppenliste(aCreate) {}

    Tvsk6DataProduktgruppe *AddProduktgruppe() { return AddGruppe(); }
    Tvsk6DataProduktgruppe *ProduktgruppeObjectById(int aId) const { return GruppeObjectById(aId); }
    // The first group whose name of the number equals the text (case ignored); nullptr for an empty text.
    Tvsk6DataProduktgruppe *ProduktgruppeObjectByName(const QString &aName, int aBezeichnungsNr) const;
    // The id of the last such group, 0 when none.
    int ProduktgruppeIdByName(const QString &aName, int aBezeichnungsNr) const;
    QString ProduktgruppeNameByID(int aId, int aBezeichnungsNr) const;
    Tvsk6DataProduktgruppe *ProduktgruppeObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int ProduktgruppeIndexByObject(const Tvsk6DataProduktgruppe *aObject) const { return FastIndexOf(aObject); }
    // Emptied, an empty line first when asked, then the names sorted and without duplicates.
    void ProduktgruppenToStrings(QStringList &aStrings, int aBezeichnungsNr, bool MitLeerstring) const;
    QString AlleProduktgruppen(int aBezeichnungsNr, bool MitLeerstring) const;

    // True when no group excludes the code (also for no groups).
    bool IsGlasEdvCodeInAllenProduktgruppenLieferbar(const QString &aGlasEdv) const;
    // Emptied, then every lens code of the root in list order deliverable in all groups.
    void LieferbarGlasEdvCodesInAllenProduktgruppenToStrings(QStringList &aStrings) const;
    void LieferbarGlasnamenInAllenProduktgruppenToStrings(QStringList &aStrings) const;
    QString LieferbarGlasnamenInAllenProduktgruppen() const;
    bool IsBeschichtungsEdvCodeInAllenProduktgruppenLieferbar(const QString &aBeschEdv) const;
    void LieferbarBeschichtungsEdvCodesInAllenProduktgruppenToStrings(QStringList &aStrings) const;
    void LieferbarBeschichtungsnamenInAllenProduktgruppenToStrings(QStringList &aStrings) const;
    QString LieferbarBeschichtungsnamenInAllenProduktgruppen() const;
    // Deliverable in every product group (True when there is none).
    bool IsGlasInAllenProduktgruppenLieferbar(const Tvsk6DataGlas *aGlas) const;
    bool IsBeschichtungInAllenProduktgruppenLieferbar(const Tvsk6DataBeschichtung *aBeschichtung) const;
    // Emptied, then the root's lenses (coatings), in list order, that pass that test.
    void LieferbarGlaeserInAllenProduktgruppenToList(Tvsk6DataGlasSimpleList &aGlasListe) const;
    void LieferbarBeschichtungenInAllenProduktgruppenToList(Tvsk6DataBeschichtungSimpleList &aBeschichtungListe) const;
    // The same as a new list.
    Tvsk6DataGlasSimpleList LieferbarGlaeserInAllenProduktgruppenAsArray() const;
    Tvsk6DataBeschichtungSimpleList LieferbarBeschichtungenInAllenProduktgruppenAsArray() const;
    // The names of ProduktgruppenToStrings after the given first entry, or after an empty one when asked.
    QStringList ProduktgruppenAsArray(int aBezeichnungsNr, const QString &aStringinFirstRow) const;
    QStringList ProduktgruppenAsArray(int aBezeichnungsNr, bool aMitLeerstring) const;
    // The union, sorted and without duplicates, of the deliverable coating
    // codes of the named groups (unknown names skipped).
    void LieferbarBeschichtungsEdvCodesInProduktgruppenToStrings(const QStringList &aProduktgruppen,
                                                                 int aBezeichnungsNr, QStringList &aEdvCodes) const;

    // The group's "ID" then replaces the fresh id.
    TCustomVskxObject *XmlAddNewItem() override { return AddProduktgruppe(); }
};

class Tvsk6DataExportgruppe : public Tvsk6DataLieferbarkeitsGruppe {
    JX_CLASS(Tvsk6DataExportgruppe, Tvsk6DataLieferbarkeitsGruppe)
    VSKX_XML_TAGNAME("DEG")
public:
    explicit Tvsk6DataExportgruppe(const TVskxCreate &aCreate) : Tvsk6DataLieferbarkeitsGruppe(aCreate) {}

    const QString &Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString &aValue) { fBezeichnung = aValue; }
    // The id as decimal text, as the addresses' export-group sets hold it.
    QString IdStr() const { return QString::number(fId); }

    void ClearData(bool InitData) override;
    // "ID" (always), "BEZ", "BE" (left out when empty), "NLG", "NLB".
    const TVskxFieldTable &XmlFields() const override;
    // "Exportgruppe", then the name.
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    QString fBezeichnung;
};

class Tvsk6DataExportgruppenliste : public TVsk6DataLieferbarkeitsGruppenliste<Tvsk6DataExportgruppe> {
    JX_CLASS(Tvsk6DataExportgruppenliste, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("DEGL")
public:
    explicit Tvsk6DataExportgruppenliste(const TVskxCreate &aCreate) : TVsk6DataLieferbarkeitsGruppenliste(aCreate) {}

    Tvsk6DataExportgruppe *AddExportgruppe() { return AddGruppe(); }
    Tvsk6DataExportgruppe *ExportgruppeObjectById(int aId) const { return GruppeObjectById(aId); }
    // The last group with the name (case ignored).
    Tvsk6DataExportgruppe *ExportgruppeObjectByName(const QString &aName) const;
    int ExportgruppeIdByName(const QString &aName) const;
    QString ExportgruppeNameByID(int aId) const;
    Tvsk6DataExportgruppe *ExportgruppeObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int ExportgruppeIndexByObject(const Tvsk6DataExportgruppe *aObject) const { return FastIndexOf(aObject); }
    // Emptied, an empty line first when asked, then the names in list order.
    void ExportgruppenToStrings(QStringList &aStrings, bool MitLeerstring) const;
    QStringList AlleExportgruppenToArray(bool MitLeerstring) const;
    // The proposal when no group has that name, else the first free of
    // aVorgabe + " (1)", " (2)", ...
    QString NextFreeExportgruppeBezeichnung(const QString &aVorgabe) const;
    QString AlleExportgruppen(bool MitLeerstring) const;
    // Emptied, then every id as text in list order.
    void ExportgruppenIdToStrings(QStringList &aStrings) const;
    // Emptied, then in list order the names of the groups whose id text is among aIds.
    void ExportgruppenIdListToBezeichnungList(const QStringList &aIds, QStringList &aBezeichnungen) const;
    // The union, sorted and without duplicates, of the codes deliverable in
    // the named groups (unknown names skipped).
    void LieferbarGlasEdvCodesInExportgruppenToStrings(const QStringList &aExportgruppen,
                                                       QStringList &aEdvCodes) const;
    void LieferbarBeschichtungsEdvCodesInExportgruppenToStrings(const QStringList &aExportgruppen,
                                                                QStringList &aEdvCodes) const;
    // The text form of names of export groups: "Alle Exportgruppen" when asked
    // for and every export group is named, else the names; trailing blanks and
    // line breaks removed, line breaks replaced by aSeperator.
    QString ExportgruppenText(const QStringList &aNamen, bool aWortAlleExportgruppen,
                              const QString &aSeperator) const;

    TCustomVskxObject *XmlAddNewItem() override { return AddExportgruppe(); }
};
