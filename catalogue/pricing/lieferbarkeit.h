#pragma once
// Availability sets. The lens and coating sets of product groups, export
// groups and addresses hold the codes (designation number 1) that are NOT
// deliverable, so a new lens or coating is deliverable everywhere until it is
// excluded; codes compare exactly (case-sensitive). The export-group set of
// an address holds the ids (as decimal text) of the groups that ARE
// deliverable.
//
// XML: the lens and coating sets are written as their code set alone
// ("NLG" / "NLB" with one "EDV" per code); the export-group set "LEG" writes
// its own "ED" and "OID" first, then its id set's ("ED", "OID", one "NAM" per
// id).

#include "catalogue/model/keyedlists.h"

#include <vector>

class Tvsk6DataBeschichtung;
class Tvsk6DataGlas;
using Tvsk6DataGlasSimpleList = std::vector<Tvsk6DataGlas *>;
using Tvsk6DataBeschichtungSimpleList = std::vector<Tvsk6DataBeschichtung *>;

// The common part of the three sets: one owned string set.
class Tvsk6DataLieferbarkeitSet : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataLieferbarkeitSet, TCustomVskxObject)
public:
    Tvsk6DataStringDictionary &Codes() const { return *fCodes; }
    void ClearData(bool InitData) override;

protected:
    Tvsk6DataLieferbarkeitSet(const TVskxCreate &aCreate, const char *aXmlTagname, const char *aXmlSubTagName);

private:
    std::unique_ptr<Tvsk6DataStringDictionary> fCodes;
};

// A set of codes that are NOT deliverable, written and read as its code set alone.
class Tvsk6DataLieferbareCodes : public Tvsk6DataLieferbarkeitSet {
    JX_CLASS(Tvsk6DataLieferbareCodes, Tvsk6DataLieferbarkeitSet)
public:
    bool IsEdvCodeLieferbar(const QString &aEdv) const { return !Codes().Exists(aEdv); }
    // An empty code changes nothing.
    void SetEdvCodeLieferbar(const QString &aEdv, bool aLieferbar);
    void SetEdvCodeLieferbar(const QStringList &aEdvs, bool aLieferbar);
    // Emptied; not deliverable: every code of aAlleEdvCodes excluded.
    void SetAlleLieferbar(bool aLieferbar, const QStringList &aAlleEdvCodes);
    int NichtLieferbarCount() const { return Codes().Count(); }
    // When the codes differ ignoring case and the old one is excluded: the new
    // one (when not empty) is excluded instead.
    void ChangeEdvCode(const QString &aAltEdv, const QString &aNeuEdv);
    // aZielEdv gets the deliverability aQuellEdv has in this set.
    void CopyLieferbarkeitByEdvCode(const QString &aZielEdv, const QString &aQuellEdv) {
        SetEdvCodeLieferbar(aZielEdv, IsEdvCodeLieferbar(aQuellEdv));
    }

    void SaveToXmlStream(TVskxXmlWriter &aWriter) const override { Codes().SaveToXmlStream(aWriter); }
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override {
        Codes().XmlStartElement(aReader, aElement);
    }

protected:
    using Tvsk6DataLieferbarkeitSet::Tvsk6DataLieferbarkeitSet;
};

class Tvsk6DataLieferbareGlaeser : public Tvsk6DataLieferbareCodes {
    JX_CLASS(Tvsk6DataLieferbareGlaeser, Tvsk6DataLieferbareCodes)
    VSKX_XML_TAGNAME("NLG")
public:
    explicit Tvsk6DataLieferbareGlaeser(const TVskxCreate &aCreate)
        : Tvsk6DataLieferbareCodes(aCreate, "NLG", "EDV") {}

    bool IsGlasEdvCodeLieferbar(const QString &aGlasEdv) const { return IsEdvCodeLieferbar(aGlasEdv); }
    void SetGlasEDVCodeLieferbar(const QString &aGlasEdv, bool aLieferbar) { SetEdvCodeLieferbar(aGlasEdv, aLieferbar); }
    void SetGlasEDVCodeLieferbar(const QStringList &aGlasEdvs, bool aLieferbar) {
        SetEdvCodeLieferbar(aGlasEdvs, aLieferbar);
    }
    // Each lens's code 1, in order.
    void SetGlasEDVCodeLieferbar(const Tvsk6DataGlasSimpleList &aGlasArray, bool aLieferbar);
    // The verdict for the lens's code 1.
    bool IsGlasLieferbar(const Tvsk6DataGlas *aGlas) const;
    // Names (long designation 1) turned into codes by the root's lens list; nothing without root.
    void SetGlasNamenLieferbar(const QStringList &aGlasnamen, bool aLieferbar);
    // Emptied; not deliverable: every lens code of the root excluded.
    void SetAlleGlaeserLieferbar(bool aLieferbar);
    // Without root nothing. Deliverable: appends, in lens-list order, every
    // lens code not excluded (aStrings is not emptied); not deliverable:
    // aStrings becomes the excluded codes.
    void LieferbarGlasEdvCodesToStrings(QStringList &aStrings, bool aLieferbar) const;
    // The codes as above, sorted, turned into long designations by the root's
    // lens list; without root empty.
    void LieferbarGlasnamenToStrings(QStringList &aStrings, bool aLieferbar) const;
    // The codes of LieferbarGlasEdvCodesToStrings (from an empty list).
    QStringList LieferbarGlasEdvCodesAsArray(bool aLieferbar) const;
    // Those of the preset codes, in their order, that are among them (case ignored).
    QStringList LieferbarGlasEdvCodesAsArray(const QStringList &aPresetCodes, bool aLieferbar) const;
    // The names as one text, one per line.
    QString LieferbarGlasnamen(bool aLieferbar) const;
    void ChangeGlasEDVCode(const QString &aAltEdv, const QString &aNeuEdv) { ChangeEdvCode(aAltEdv, aNeuEdv); }
    // Emptied, then the root's lenses (in list order) whose deliverability equals aLieferbar.
    void LieferbarGlaseserToList(Tvsk6DataGlasSimpleList &aList, bool aLieferbar) const;
    // With aGlaeser: those of them whose deliverability equals aLieferbar; without: as above.
    void LieferbarGlaseserToList(Tvsk6DataGlasSimpleList &aList, const Tvsk6DataGlasSimpleList *aGlaeser,
                                 bool aLieferbar) const;
    Tvsk6DataGlasSimpleList LieferbarGlaseserAsArray(bool aLieferbar) const;
};

class Tvsk6DataLieferbareBeschichtungen : public Tvsk6DataLieferbareCodes {
    JX_CLASS(Tvsk6DataLieferbareBeschichtungen, Tvsk6DataLieferbareCodes)
    VSKX_XML_TAGNAME("NLB")
public:
    explicit Tvsk6DataLieferbareBeschichtungen(const TVskxCreate &aCreate)
        : Tvsk6DataLieferbareCodes(aCreate, "NLB", "EDV") {}

    bool IsBeschichtungsEdvCodeLieferbar(const QString &aBeschEdv) const { return IsEdvCodeLieferbar(aBeschEdv); }
    void SetBeschichtungsEDVCodeLieferbar(const QString &aBeschEdv, bool aLieferbar) {
        SetEdvCodeLieferbar(aBeschEdv, aLieferbar);
    }
    void SetBeschichtungsEDVCodeLieferbar(const QStringList &aBeschEdvs, bool aLieferbar) {
        SetEdvCodeLieferbar(aBeschEdvs, aLieferbar);
    }
    void SetBeschichtungsEDVCodeLieferbar(const Tvsk6DataBeschichtungSimpleList &aBeschichtungsArray, bool aLieferbar);
    bool IsBeschichtungLieferbar(const Tvsk6DataBeschichtung *aBeschichtung) const;
    void SetBeschichtungsNamenLieferbar(const QStringList &aBeschichtungsnamen, bool aLieferbar);
    void SetAlleBeschichtungenLieferbar(bool aLieferbar);
    // Not deliverable: aStrings becomes the excluded codes. Deliverable (with
    // root): all coating codes, sorted and without duplicates, less the
    // excluded ones.
    void LieferbarBeschichtungsEdvCodesToStrings(QStringList &aStrings, bool aLieferbar) const;
    void LieferbarBeschichtungsNamenToStrings(QStringList &aStrings, bool aLieferbar) const;
    QString LieferbarBeschichtungsNamen(bool aLieferbar) const;
    void ChangeBeschEDVCode(const QString &aAltEdv, const QString &aNeuEdv) { ChangeEdvCode(aAltEdv, aNeuEdv); }
    // Emptied, then the root's coatings (in list order) whose deliverability equals aLieferbar.
    void LieferbarBeschichtungToList(Tvsk6DataBeschichtungSimpleList &aList, bool aLieferbar) const;
    // The same limited to the coatings of aVorgabeList (all when nullptr), still in coating-list order.
    void LieferbarBeschichtungToList(Tvsk6DataBeschichtungSimpleList &aList,
                                     const Tvsk6DataBeschichtungSimpleList *aVorgabeList, bool aLieferbar) const;
    Tvsk6DataBeschichtungSimpleList LieferbarBeschichtungenAsArray(bool aLieferbar) const;
};

class Tvsk6DataLieferbareExportgruppen : public Tvsk6DataLieferbarkeitSet {
    JX_CLASS(Tvsk6DataLieferbareExportgruppen, Tvsk6DataLieferbarkeitSet)
    VSKX_XML_TAGNAME("LEG")
public:
    explicit Tvsk6DataLieferbareExportgruppen(const TVskxCreate &aCreate)
        : Tvsk6DataLieferbarkeitSet(aCreate, "LEG", "NAM") {}

    bool IsExportgruppeIdLieferbar(const QString &aIdStr) const { return Codes().Exists(aIdStr); }
    // False without root or for an unknown name; else whether the id of the
    // group with the name (last match, case ignored) is in the set.
    bool IsExportgruppeLieferbar(const QString &aExportgruppe) const;
    // The id of the group with the name (last match) added or removed; an
    // unknown name changes nothing. Raises without root.
    void SetExportgruppeLieferbar(const QString &aExportgruppe, bool aLieferbar);
    void SetExportgruppeLieferbar(const QStringList &aExportgruppen, bool aLieferbar);
    // Emptied; deliverable: the set's ids; not: the ids of all groups in list
    // order less the set's. Raises without root.
    void LieferbarExportgruppenIdToStrings(QStringList &aStrings, bool aLieferbar) const;
    // The names, in group-list order, of the groups whose id is among those ids. Raises without root.
    void LieferbarExportgruppenToStrings(QStringList &aStrings, bool aLieferbar) const;
    // The names joined by line breaks (trailing ones removed); with a
    // separator, every line break replaced by it.
    QString LieferbarExportgruppen(bool aLieferbar) const;
    QString LieferbarExportgruppen(bool aLieferbar, const QString &aTrenner) const;

    // Own "ED" and "OID", then the id set's elements.
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    // The first "ED" and "OID" are the set's own, the later ones its id set's.
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    void XmlEndElement(TVskxXmlReader &aReader) override;
    void ClearData(bool InitData) override;

private:
    void CheckRoot(const char *aOperation) const;
    bool fOwnEditDateRead = false;
    bool fOwnObjectIdRead = false;
};
