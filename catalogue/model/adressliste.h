#pragma once
// The manufacturer addresses of a catalogue ("DAL" of "DA" items) with their
// look-ups by index, by the 8-character address key, by code, subcode and
// country, and by name and sub-name.

#include "catalogue/model/vskxobject.h"
#include "catalogue/pricing/adresse.h"

class Tvsk6DataAdressliste : public TVskxObjectList<Tvsk6DataAdresse> {
    JX_CLASS(Tvsk6DataAdressliste, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("DAL")
public:
    explicit Tvsk6DataAdressliste(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataAdresse *AddAdresse() { return AddNew(); }
    // Deletes all addresses; the price definition becomes plus cylinders.
    void ClearData(bool InitData) override;

    // Whether the catalogue's prices are defined for plus cylinders (not part
    // of the list's XML: every address carries it as "PrDefCyl").
    bool PreisdefinitionCylinderPlus() const { return fPreisdefinitionCylinderPlus; }
    void SetPreisdefinitionCylinderPlus(bool aValue) { fPreisdefinitionCylinderPlus = aValue; }

    Tvsk6DataAdresse *AdresseObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int AdresseIndexByObject(const Tvsk6DataAdresse *aObject) const { return FastIndexOf(aObject); }
    Tvsk6DataAdresse *FirstAdresseObject() const { return ObjectByIndex(0); }
    // The key of the first address; empty for an empty list.
    QString FirstAdresseCodeSubcodeLand() const;
    // The first address whose code and subcode (trailing blanks of the
    // arguments cut) and country equal the arguments, case ignored.
    Tvsk6DataAdresse *AdresseObjectByEdvCode(const QString &aEdvCode, const QString &aEdvSubCode,
                                             const QString &aLand) const;
    // With a separator the key's parts are split at it; without, they are
    // characters 1-3, 4-6 and 7-8 of the 8-character key.
    Tvsk6DataAdresse *AdresseObjectByEdvCodeSubcodeLand(const QString &aEdvCodeSubcodeLand,
                                                        const QString &aTrenner = QString()) const;
    // The first address with an equal key record; nullptr for an empty key.
    Tvsk6DataAdresse *AdresseObjectByAdressCode(const TvskxAdressCodeRec &aAdressCode) const;
    // The first address whose name and sub-name joined by " - " equal the text, case ignored.
    Tvsk6DataAdresse *AdresseObjectByNameSubname(const QString &aHerstellerNameSubname) const;
    Tvsk6DataAdresse *AdresseObjectByNameSubname(const QString &aHerstellerName,
                                                 const QString &aHerstellerSubName) const;
    // The key of that address; empty when none.
    QString AdresseEdvCodeSubCodeLandByNameSubname(const QString &aNameSubname) const;
    // Each line converted in order (unknown entries give empty lines).
    void AdresseEdvCodeSubCodeLandByNameSubname(QStringList &aEdvCodeSubcodeLand,
                                                const QStringList &aNameSubname) const;
    // Name and sub-name joined by " - " of the address with the key; empty when none.
    QString HerstellerNameSubnameByEdvCodeSubCodeLand(const QString &aEdvCodeSubcodeLand) const;
    void HerstellerNameSubnameByEdvCodeSubCodeLand(QStringList &aNameSubname,
                                                   const QStringList &aEdvCodeSubcodeLand) const;
    // Emptied, then every address's name and sub-name joined by " - ".
    void HerstellernameSubnameToStrings(QStringList &aStrings) const;
    // Inside one update bracket emptied, then every address's combined name
    // (separator " - ") with the address as the entry's object.
    void HerstellernameKombiniertToStrings(THerstellernameKombiType aHerstellernameKombiType,
                                           const TExportgruppeTypeSet &aExportgruppeZeigen,
                                           TStringList &aStrings) const;
    void HerstellernameKombiniertToStrings(THerstellernameKombiType aHerstellernameKombiType,
                                           TStringList &aStrings) const;
    QStringList HerstellernameKombiniertAsArray(THerstellernameKombiType aHerstellernameKombiType,
                                                const TExportgruppeTypeSet &aExportgruppeZeigen = {}) const;
    // The first address whose combined name (separator " - ", no export
    // groups) equals the text, case ignored; nullptr when none.
    Tvsk6DataAdresse *AdresseObjectByHerstellernameKombiniert(THerstellernameKombiType aHerstellernameKombiType,
                                                              const QString &aHerstellerNameKombiniert) const;
    // Emptied, then every address's key in list order.
    void AdresseEdvCodeSubCodeLandToStrings(QStringList &aStrings) const;

    // The sub-name when no address has this name and sub-name; else the first
    // free of sub-name + "(1)", "(2)", ...
    QString NextFreeSubname(const QString &aHerstellername, const QString &aHerstellerSubname) const;
    // The subcode when no address has these three; else the first free of
    // subcode + 1, 2, ...; a candidate longer than 3 characters raises.
    QString NextFreeSubcode(const QString &aHerstellerCode, const QString &aHerstellerSubCode,
                            const QString &aLand) const;

    // Save and set, then restore, the export-group update lock of the address
    // with the key (nothing when no address has it).
    void PushLieferbareGlaeserMitExportgruppenupdateLocked(const QString &aAdresseEdvCodeSubcodeLand, bool aValue);
    void PopLieferbareGlaeserMitExportgruppenupdateLocked(const QString &aAdresseEdvCodeSubcodeLand);

private:
    bool fPreisdefinitionCylinderPlus = true;
};
