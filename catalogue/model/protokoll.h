#pragma once
// The catalogue's change log: one entry per added, changed or deleted
// catalogue object, with its text, user and time. Entries never have an
// object id of their own. Appending an entry marks the catalogue as changed.

#include "catalogue/model/vskxobject.h"

class Tvsk6DataProtokoll : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataProtokoll, TCustomVskxObject)
    VSKX_XML_TAGNAME("PE")
public:
    // Always without object id, whatever the caller asks.
    explicit Tvsk6DataProtokoll(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate.WithoutObjectId()) {}

    const QString &Beschreibung() const { return FBeschreibung; }
    void SetBeschreibung(const QString &aValue) { FBeschreibung = aValue; }
    const QString &Benutzer() const { return FBenutzer; }
    void SetBenutzer(const QString &aValue) { FBenutzer = aValue; }
    TDateTime Datum() const { return FDatum; }
    void SetDatum(TDateTime aValue) { FDatum = aValue; }
    qint64 ItemObjectId() const { return fItemObjectId; }
    void SetItemObjectId(qint64 aValue) { fItemObjectId = aValue; }

    void ClearData(bool InitData) override;
    // "O" (always), "D" (seconds, always), "B" and "U" (left out when empty).
    const TVskxFieldTable &XmlFields() const override;

private:
    QString FBeschreibung;
    QString FBenutzer;
    TDateTime FDatum = 0;
    qint64 fItemObjectId = 0;
};

class Tvsk6DataProtokollliste : public TVskxObjectList<Tvsk6DataProtokoll> {
    JX_CLASS(Tvsk6DataProtokollliste, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("PROT")
public:
    explicit Tvsk6DataProtokollliste(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    // A new entry; the catalogue is marked as changed (which notifies).
    Tvsk6DataProtokoll *AddProtokoll();
    // The user "Der Benutzer" when aBenutzer is empty, the current time when aDatum is exactly 0.
    Tvsk6DataProtokoll *AddProtokoll(qint64 aItemObjectID, const QString &aBeschreibung, const QString &aBenutzer,
                                     TDateTime aDatum);
    Tvsk6DataProtokoll *ProtokollByIndex(int aIndex) const { return ObjectByIndex(aIndex); }

    TCustomVskxObject *XmlAddNewItem() override { return AddProtokoll(); }
};
