#pragma once
// A manufacturer address of the catalogue (its key of code, subcode and
// country, names, postal data, the mapping of the five SF6 price fields to
// price designations, its SF6 version and its availability sets), and the
// validity view through which objects that are valid per address (power
// ranges, combination rows, combination trees) read and change the list of
// address keys they are NOT valid for.

#include "catalogue/pricing/lieferbarkeit.h"

#include "catalogue/types/adresscode.h"
#include "catalogue/types/enums.h"
#include "catalogue/types/sf6version.h"

#include <QList>
#include <QStringList>

#include <array>
#include <vector>

class Tvsk6DataAdressliste;
class Tvsk6DataExportgruppenliste;

// The forms of the combined manufacturer name.
enum THerstellernameKombiType : quint8 {
    hnktName,
    hnktSubName,
    hnktNameSubName,
    hnktInternerName,
    hnktInternerNameOderNameSubname
};
enum TExportgruppeType : quint8 { egtGlas, egtBeschichtung };
using TExportgruppeTypeSet = TVskSet<TExportgruppeType, egtBeschichtung + 1>;

class Tvsk6DataAdresse : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataAdresse, TCustomVskxObject)
    VSKX_XML_TAGNAME("DA")
public:
    explicit Tvsk6DataAdresse(const TVskxCreate &aCreate);

    // --- key and names
    const QString &HerstellerCode() const { return fHerstellerCode; }
    void SetHerstellerCode(const QString &aValue) { fHerstellerCode = aValue; }
    const QString &HerstellerSubCode() const { return fHerstellerSubCode; }
    void SetHerstellerSubCode(const QString &aValue) { fHerstellerSubCode = aValue; }
    const QString &Land() const { return fLand; }
    void SetLand(const QString &aValue) { fLand = aValue; }
    // The key record of code, subcode and country (raises for a text longer than 3).
    TvskxAdressCodeRec AdressCodeRec() const;
    // The 8-character key: code and subcode padded with blanks to 3, country to 2.
    QString AdresseEdvCodeSubcodeLand() const;
    const QString &Herstellername() const { return fHerstellername; }
    void SetHerstellername(const QString &aValue) { fHerstellername = aValue; }
    const QString &HerstellerSubname() const { return fHerstellerSubname; }
    void SetHerstellerSubname(const QString &aValue) { fHerstellerSubname = aValue; }
    const QString &HerstellerName1() const { return fHerstellerName1; }
    void SetHerstellerName1(const QString &aValue) { fHerstellerName1 = aValue; }
    const QString &HerstellerName2() const { return fHerstellerName2; }
    void SetHerstellerName2(const QString &aValue) { fHerstellerName2 = aValue; }
    const QString &InternerHerstellerName() const { return fInternerHerstellerName; }
    void SetInternerHerstellerName(const QString &aValue) { fInternerHerstellerName = aValue; }
    // Name and sub-name joined by aTrenner, the separator only when both are non-empty.
    QString HerstellerNameSubName(const QString &aTrenner) const;
    static QString HerstellerNameSubName(const QString &aHerstellername, const QString &aHerstellerSubname,
                                         const QString &aTrenner);

    // The name, sub-name, both joined (the separator only between two
    // non-empty parts), the internal name, or the internal name falling back
    // to both joined when it is empty; another kind raises.
    QString HerstellerNameKombiniert(THerstellernameKombiType aHerstellernameKombiType, const QString &aTrenner) const;
    // The same, followed by " (" + the deliverable export groups joined by
    // ", " + ")" when the set names lenses (coatings) and the address takes
    // them from its export groups; both kinds in the set raise.
    QString HerstellerNameKombiniert(THerstellernameKombiType aHerstellernameKombiType,
                                     const TExportgruppeTypeSet &aExportgruppeZeigen, const QString &aTrenner) const;

    // --- postal and other data
    const QString &Strasse() const { return fStrasse; }
    void SetStrasse(const QString &aValue) { fStrasse = aValue; }
    const QString &PLZ() const { return fPLZ; }
    void SetPLZ(const QString &aValue) { fPLZ = aValue; }
    const QString &Ort() const { return fOrt; }
    void SetOrt(const QString &aValue) { fOrt = aValue; }
    const QString &PlzPf() const { return fPlzPf; }
    void SetPlzPf(const QString &aValue) { fPlzPf = aValue; }
    const QString &Postfach() const { return fPostfach; }
    void SetPostfach(const QString &aValue) { fPostfach = aValue; }
    const QString &TelefonZentrale() const { return fTelefonZentrale; }
    void SetTelefonZentrale(const QString &aValue) { fTelefonZentrale = aValue; }
    const QString &FaxZentrale() const { return fFaxZentrale; }
    void SetFaxZentrale(const QString &aValue) { fFaxZentrale = aValue; }
    const QString &TelefonBestellannahme() const { return fTelefonBestellannahme; }
    void SetTelefonBestellannahme(const QString &aValue) { fTelefonBestellannahme = aValue; }
    const QString &FaxBestellannahme() const { return fFaxBestellannahme; }
    void SetFaxBestellannahme(const QString &aValue) { fFaxBestellannahme = aValue; }
    const QString &HerstellerMailTo() const { return fHerstellerMailTo; }
    void SetHerstellerMailTo(const QString &aValue) { fHerstellerMailTo = aValue; }
    const QString &HerstellerUrl() const { return fHerstellerUrl; }
    void SetHerstellerUrl(const QString &aValue) { fHerstellerUrl = aValue; }
    TDateTime GueltigAb() const { return fGueltigAb; }
    void SetGueltigAb(TDateTime aValue) { fGueltigAb = aValue; }
    TDateTime GueltigBis() const { return fGueltigBis; }
    void SetGueltigBis(TDateTime aValue) { fGueltigBis = aValue; }
    const QString &Kommentar() const { return fKommentar; }
    void SetKommentar(const QString &aValue) { fKommentar = aValue; }
    const QString &WaehrungVK() const { return fWaehrungVK; }
    void SetWaehrungVK(const QString &aValue) { fWaehrungVK = aValue; }
    const QString &WaehrungNK() const { return fWaehrungNK; }
    void SetWaehrungNK(const QString &aValue) { fWaehrungNK = aValue; }
    const QString &UidManufacturer() const { return fUidManufacturer; }
    void SetUidManufacturer(const QString &aValue) { fUidManufacturer = aValue; }
    Tvsk6PricefieldDecimals PriceFieldDecimals() const { return fPriceFieldDecimals; }
    void SetPriceFieldDecimals(Tvsk6PricefieldDecimals aValue) { fPriceFieldDecimals = aValue; }
    TVsk6Sf6Version Sf6Version() const { return fSf6Version; }
    void SetSf6Version(TVsk6Sf6Version aValue) { fSf6Version = aValue; }

    // Country, postcode and town, each joined by a blank.
    QString LandPlzOrt() const;
    // Post-box postcode, a blank, post box.
    QString PlzPfPostfach() const;
    // The date text; empty for a date below 1.
    QString GueltigAbStr() const;
    QString GueltigBisStr() const;

    // --- price fields and designations
    // The price designation id of SF6 price field aIndex 1..5; other indexes raise.
    int GetSf6PreisbezeichnungsId(int aIndex) const;
    void SetSf6PreisbezeichnungsId(int aIndex, int Value);
    // Field 1: the root's first pftListenEk designation, or 1 when there is
    // none but a designation with id 1; field 2 likewise with pftEmpfVk and 2;
    // fields 3 to 5: 0.
    void ClearSf6PresibezeichnungsId(bool aInit);
    // The name of the designation with the field's id (empty when none); the
    // setter takes the id of the designation with the name (0 when none).
    QString GetSf6PreisbezeichnungsName(int aIndex) const;
    void SetSf6PreisbezeichnungsName(int aIndex, const QString &Value);
    // The ids above 0 of fields 1..5, in field order.
    QList<int> Sf6PreisBezeichnungsIDToArray() const;
    // The price-field kind of the designation with the field's id.
    Tvsk6PreisFeldTyp Sf6GetPreisfeldTyp(int aIndex) const;
    // Its display text, with aAddFeldTypNr preceded by its stored code and " - ".
    QString Sf6GetPreisfeldTypBezeichnung(int aIndex, bool aAddFeldTypNr) const;
    QList<int> &Rk7PreisbezeichnungIdArray() { return fRk7PreisbezeichnungIdArray; }
    const QList<int> &Rk7PreisbezeichnungIdArray() const { return fRk7PreisbezeichnungIdArray; }
    // Every reference to the price designation id is cleared (SF6 fields 0, RK7 entries removed).
    void DeletePreisbezeichnungId(int aPreisbezeichnungsId);
    // Designation numbers 1..10 offered in the RK7 format; others false / ignored.
    bool Rk7BezeichnungNrAvailable(int aNr) const;
    void SetRk7BezeichnungNrAvailable(int aNr, bool aValue);
    // Clamped to 1..10.
    int Sf6BezeichnungsNr() const { return fSf6BezeichnungsNr; }
    void SetSf6BezeichnungsNr(int aValue);
    // Clamped to 0..1 (0: No1, 1: NextLowerAvialable).
    int Sf6BezeichnungsStufenweiseIndex() const { return FSf6BezeichnungsStufenweiseIndex; }
    void SetSf6BezeichnungsStufenweiseIndex(int aValue);
    // Language, preset name and both of the SF6 designation number; empty without root.
    QString Sf6Sprachversion() const;
    QString Sf6Bezeichnungsname() const;
    QString Sf6BezeichnungsNameSprachversion() const;
    // "Plus-Zylinder" or "Minus-Zylinder" by the address list's price definition.
    QString PreisdefinitionCylinderString() const;

    // --- availability
    Tvsk6DataLieferbareGlaeser &LieferbareGlaeserLokal() const { return *fLieferbareGlaeser; }
    Tvsk6DataLieferbareBeschichtungen &LieferbareBeschichtungenLokal() const { return *fLieferbareBeschichtungen; }
    Tvsk6DataLieferbareExportgruppen &LieferbareExportgruppen() const { return *fLieferbareExportgruppen; }
    bool LieferbareGlaeserVonExportgruppeUebernehmen() const { return fLieferbareGlaeserVonExportgruppeUebernehmen; }
    void SetLieferbareGlaeserVonExportgruppeUebernehmen(bool aValue) {
        fLieferbareGlaeserVonExportgruppeUebernehmen = aValue;
    }
    bool LieferbareBeschichtungenVonExportgruppeUebernehmen() const {
        return fLieferbareBeschichtungenVonExportgruppeUebernehmen;
    }
    void SetLieferbareBeschichtungenVonExportgruppeUebernehmen(bool aValue) {
        fLieferbareBeschichtungenVonExportgruppeUebernehmen = aValue;
    }
    // The lens set, first recomputed from the export groups when the address
    // takes its lenses from there and the update is not locked.
    Tvsk6DataLieferbareGlaeser &LieferbareGlaeserMitExportgruppenUpdate();
    // The coating set, first recomputed when the address takes its coatings from the export groups.
    Tvsk6DataLieferbareBeschichtungen &LieferbareBeschichtungenMitExportgruppenupdate();
    // Every lens excluded, then the lenses deliverable in one of the address's
    // deliverable export groups made deliverable.
    void UpdateLieferbareGlaeserFromExportgruppen();
    void UpdateLieferbareBeschichtungenFromExportgruppen();
    bool LieferbareGlaeserMitExportgruppenupdateLocked() const { return FLieferbareGlaeserMitExportgruppenupdateLocked; }
    // Locking recomputes the lens set first when it comes from the export groups.
    void SetLieferbareGlaeserMitExportgruppenupdateLocked(bool aValue);
    // Saves the lock and sets it; Pop restores the saved one.
    void PushLieferbareGlaeserMitExportgruppenupdateLocked(bool aValue);
    void PopLieferbareGlaeserMitExportgruppenupdateLocked();

    // Strings and dates cleared, price fields from the designations, SF6
    // number 1, version 6.10.3, lens and coating sets cleared; the export-group
    // set, RK7 designation numbers, UID, price-field decimals and the two
    // export-group switches stay.
    void ClearData(bool InitData) override;
    // Reading an address starts from cleared export groups, RK7 designation
    // numbers, UID, price-field decimals and export-group switches too.
    void ClearForXmlLoad() override;
    const TVskxFieldTable &XmlFields() const override;
    // "Adresse", name and sub-name joined by " - ", " (", the key, ")".
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

    Tvsk6DataAdressliste *ParentAdressliste() const;

private:
    template <int I> friend struct TAdressePreisFields;
    // The codes the query of the export-group list gives for the address's deliverable export groups.
    QStringList LieferbarInExportgruppen(
        void (Tvsk6DataExportgruppenliste::*aQuery)(const QStringList &, QStringList &) const) const;

    QString fFaxBestellannahme;
    QString fFaxZentrale;
    TDateTime fGueltigAb = 0;
    TDateTime fGueltigBis = 0;
    QString fHerstellerCode;
    QString fHerstellerMailTo;
    QString fHerstellername;
    QString fHerstellerSubname;
    QString fHerstellerName1;
    QString fHerstellerName2;
    QString fHerstellerSubCode;
    QString fHerstellerUrl;
    QString fLand;
    QString fOrt;
    QString fPLZ;
    QString fPlzPf;
    QString fPostfach;
    std::array<qint32, 5> fSf6PreisbezeichnungId{};
    QList<int> fRk7PreisbezeichnungIdArray;
    qint32 FSf6BezeichnungsStufenweiseIndex = 0;
    qint32 fSf6BezeichnungsNr = 1;
    std::array<bool, 10> fRk7BezeichnungNrAvailable{};
    QString fStrasse;
    QString fTelefonBestellannahme;
    QString fTelefonZentrale;
    std::unique_ptr<Tvsk6DataLieferbareExportgruppen> fLieferbareExportgruppen;
    std::unique_ptr<Tvsk6DataLieferbareBeschichtungen> fLieferbareBeschichtungen;
    std::unique_ptr<Tvsk6DataLieferbareGlaeser> fLieferbareGlaeser;
    QString fKommentar;
    QString fWaehrungNK;
    QString fWaehrungVK;
    QString fUidManufacturer;
    Tvsk6PricefieldDecimals fPriceFieldDecimals = pfdTwoDecimals;
    QString fInternerHerstellerName;
    bool fLieferbareBeschichtungenVonExportgruppeUebernehmen = false;
    bool fLieferbareGlaeserVonExportgruppeUebernehmen = false;
    TVsk6Sf6Version fSf6Version = kVsk6Sf6VersionDefault;
    bool FLieferbareGlaeserMitExportgruppenupdateLocked = false;
    std::vector<bool> fLieferbareGlaeserMitExportgruppenupdateLockedStack;
};

// The validity view over an object's list of address keys it is NOT valid
// for (the list belongs to the object, not to the view). Keys compare
// ignoring case.
class Tvsk6DataAdressGueltigkeitHelper {
public:
    // Raises the nil error when aUngueltigeAdressenEdvCodes is missing.
    Tvsk6DataAdressGueltigkeitHelper(Tvsk6Dataobject *aRootvsk6Dataobject, QStringList *aUngueltigeAdressenEdvCodes);

    // False for an empty key; else whether the key is not in the invalid list.
    bool IsAdresseCodeSubcodeGueltig(const QString &aAdresseEdvCodeSubcodeLand) const;
    // By the name of an address (name and sub-name joined by " - "); false for an unknown name.
    bool IsAdresseGueltig(const QString &aAdresse) const;

    // Adds the key unless present.
    void AddUngueltigeAdressenEdvCode(const QString &aAdresseEdvCodeSubcodeLand);
    void AddUngueltigeAdressenEdvCodes(const QStringList &aAdresseEdvCodeSubcodeLand);
    // Removes every occurrence of the key.
    void AddGueltigeAdressenEdvCode(const QString &aAdresseEdvCodeSubcodeLand);
    // Removes each key once.
    void AddGueltigeAdressenEdvCodes(const QStringList &aAdresseEdvCodeSubcodeLand);
    void SetAdresseGueltig(const TvskxAdressCodeRec &aAdressCode) {
        AddGueltigeAdressenEdvCode(aAdressCode.AsFixedString());
    }
    void SetAdresseUnGueltig(const TvskxAdressCodeRec &aAdressCode) {
        AddUngueltigeAdressenEdvCode(aAdressCode.AsFixedString());
    }
    // The keys of all addresses of the root become invalid.
    void RemoveAllGuetigeAdressen();

    void UngueltigeAdressenEdvCodesToStrings(QStringList &aStrings) const;
    // The keys of all addresses in list order less the invalid ones (each removed once).
    void GueltigeAdressenEdvCodesToStrings(QStringList &aStrings) const;
    // The same keys as address names (empty for an unknown key).
    void UngueltigeAdressenToStrings(QStringList &aStrings) const;
    void GueltigeAdressenToStrings(QStringList &aStrings) const;
    // The valid (or invalid) names; the text form joined by aTrenner.
    void GetLieferbarFuerAdresse(QStringList &aStrings, bool aLieferbar) const;
    QString GetLieferbarFuerAdresse(bool aLieferbar, const QString &aTrenner) const;
    QStringList GueltigeAdressenAsArray() const;

    // Texts with one entry per line.
    QString UngueltigeAdressenEdvCodes() const;
    // The lines become the invalid list; empty lines are dropped.
    void SetUngueltigeAdressenEdvCodes(const QString &aText);
    QString GueltigeAdressenEdvCodes() const;
    // The invalid list becomes every address key that is not among the lines.
    void SetGueltigeAdressenEdvCodes(const QString &aText);
    QString UngueltigeAdressen() const;
    void SetUngueltigeAdressen(const QString &aText);
    QString GueltigeAdressen() const;
    void SetGueltigeAdressen(const QString &aText);
    void SetGueltigeAdressenFromStrings(const QStringList &aStrings);
    void SetGueltigeAdressenFromArray(const QStringList &aArray) { SetGueltigeAdressenFromStrings(aArray); }
    // Every valid name in parentheses, concatenated.
    QString GueltigeAdressenExt() const;

    // Both invalid lists have the same count and each entry of one is in the other.
    bool SameAdressGueltigKeit(const Tvsk6DataAdressGueltigkeitHelper &aOther) const;
    // Nothing when a key is empty after trimming; when the old key is invalid,
    // every occurrence is removed and the new key added.
    void ChangeAdressenEdvCodes(const QString &aAlt, const QString &aNeu);

private:
    QStringList AlleAdressenEdvCodes() const;
    QStringList NamesToKeys(const QStringList &aNames) const;
    QStringList KeysToNames(const QStringList &aKeys) const;

    Tvsk6Dataobject *fRootvsk6Dataobject;
    QStringList *fUngueltigeAdressenEdvCodes;
};

// Whether a combination row is valid for an address key, optionally also
// deliverable there: a row with invalid addresses is valid for the empty key
// and invalid for a listed one; without the check that is all. With it the
// address must exist, and the row's lens and coating codes (wildcard codes
// with "*" and empty ones aside) must be deliverable for the address and
// exist in the catalogue.
bool vsk6KombinationAdresseGueltig(const Tvsk6Dataobject *aRootvsk6Dataobject,
                                   const QStringList &aUngueltigeAdressenEdvCodes,
                                   const QString &aAdresseEdvCodeSubcodeLand, bool aLieferbarkeitPruefen,
                                   const QString &aGlasEdv, const QStringList &aBeschEdvs);
