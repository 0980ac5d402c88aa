#pragma once
// The power ranges of a lens ("GW" in "GWL"): for one diameter the sphere,
// cylinder and addition ranges with their steps, the highest prism, the
// smaller diameters derived from the diameter, delivery dates, time and
// range, the coating layers included in the price, stock, bonus and online
// flags and the addresses the range is not valid for; the queries of the
// power list (diameters for a refraction or an address, next diameters, bonus
// capability, delivery time), and the diameter checks that also ask the
// lens's RK7 lens ranges.
//
// Cylinders are stored in exchange form (0 or more, from not above to); the
// catalogue shows them in the sign convention of its price definition.

#include "catalogue/model/vskxobject.h"
#include "catalogue/pricing/adresse.h"

#include "catalogue/types/durchmesser.h"
#include "catalogue/types/enums.h"

#include "foundation/bulkedit.h"
#include "foundation/color.h"

#include <QStringList>

#include <array>
#include <vector>

class Tvsk6DataGlas;
class Tvsk6DataGlasWirkungsListe;
class Tvsk7DataLensRangeList;

// A change of many power ranges at once: each field is applied only when its
// change flag is set.
struct Tvsk6DataGlasWirkungBulkEditData {
    TjxBulkEditDataBoolean Elliptisch;
    TjxBulkEditDataDouble sphVon;
    TjxBulkEditDataDouble sphbis;
    bool SphStufeDoChange = false;
    Tvsk6WirkAddStufe SphStufe = as025;
    // In the sign convention of the catalogue's price definition.
    TjxBulkEditDataDouble CylVon;
    TjxBulkEditDataDouble CylBis;
    bool CylStufeDoChange = false;
    Tvsk6WirkAddStufe CylStufe = as025;
    TjxBulkEditDataInteger CylWirkVon;
    TjxBulkEditDataInteger CylWirkBis;
    TjxBulkEditDataDouble AddVon;
    TjxBulkEditDataDouble AddBis;
    bool AddStufeDoChange = false;
    Tvsk6WirkAddStufe AddStufe = as025;
    TjxBulkEditDataDouble PrismaBis;
    TjxBulkEditDataDateTime LieferbarAb;
    TjxBulkEditDataDateTime LieferbarBis;
    TjxBulkEditDataBoolean Lagerglas;
    TjxBulkEditDataInteger Lieferzeit;
    TjxBulkEditDataBoolean Rabattfaehig;
    TjxBulkEditDataBoolean DFUERabatt;
    TjxBulkEditDataBoolean Onlinebestellung;
    // Carried along; not applied to the power ranges.
    bool LieferbereichIndexDoChange = false;
    TjxBulkEditDataInteger LieferbereichIndex;
    TjxBulkEditDataInteger KleinsterDM;
    TjxBulkEditDataInteger AbstufungZumKleinstenDM;
    TjxBulkEditDataInteger KleinsteDezentration;

    // Every flag off, values 0, steps as025; the delivery range stays.
    void Clear();
};

class Tvsk6DataGlasWirkung : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataGlasWirkung, TCustomVskxObject)
    VSKX_XML_TAGNAME("GW")
public:
    explicit Tvsk6DataGlasWirkung(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}
    // A range that leaves its list dates the list's copy of the values.
    ~Tvsk6DataGlasWirkung() override { Touch(); }

    // --- values
    double PrismaBis() const { return fPrismaBis; }
    void SetPrismaBis(double aValue) {
        fPrismaBis = aValue;
        Touch();
    }
    double sphVon() const { return fsphVon; }
    double sphbis() const { return fsphbis; }
    // Both stored as given (not ordered).
    void SetSphVonBis(double aSphVon, double aSphBis);
    double CylVonSF6() const { return fCylVonSF6; }
    double CylBisSF6() const { return fCylBisSF6; }
    // Both 0 or more (a negative value raises naming the lens code), stored ordered.
    void SetCylVonBisSf6(double aCyl1Sf6, double aCyl2Sf6);
    // The cylinder range in the sign convention of the catalogue's price
    // definition (minus cylinders: the stored range negated and swapped).
    double CylVon() const;
    double CylBis() const;
    // Under minus-cylinder definition both must be 0 or less, under plus-cylinder 0 or more.
    void SetCylVonBis(double aCyl1, double aCyl2);
    double AddVon() const { return fAddVon; }
    double AddBis() const { return fAddBis; }
    // Stored ordered.
    void SetAddVonBis(double aAddVon, double aAddBis);
    Tvsk6WirkAddStufe AddStufe() const { return fAddStufe; }
    void SetAddStufe(Tvsk6WirkAddStufe aValue) { fAddStufe = aValue; }
    Tvsk6WirkAddStufe SphStufe() const { return fSphStufe; }
    void SetSphStufe(Tvsk6WirkAddStufe aValue) { fSphStufe = aValue; }
    Tvsk6WirkAddStufe CylStufe() const { return fCylStufe; }
    void SetCylStufe(Tvsk6WirkAddStufe aValue) { fCylStufe = aValue; }
    bool Lagerglas() const { return fLagerglas; }
    void SetLagerglas(bool aValue) { fLagerglas = aValue; }
    bool Rabattfaehig() const { return fRabattfaehig; }
    void SetRabattfaehig(bool aValue) { fRabattfaehig = aValue; }
    bool Bonusfaehig() const { return fRabattfaehig; }
    void SetBonusfaehig(bool aValue) { fRabattfaehig = aValue; }
    TDateTime LieferbarAb() const { return fLieferbarAb; }
    void SetLieferbarAb(TDateTime aValue) { fLieferbarAb = aValue; }
    TDateTime LieferbarBis() const { return fLieferbarBis; }
    void SetLieferbarBis(TDateTime aValue) { fLieferbarBis = aValue; }
    int LieferbereichIndex() const { return FLieferbereichIndex; }
    void SetLieferbereichIndex(int aValue) { FLieferbereichIndex = aValue; }
    int Lieferzeit() const { return fLieferzeit; }
    void SetLieferzeit(int aValue) { fLieferzeit = aValue; }
    const Tvsk6Durchmesser &DM() const { return fDM; }
    void SetDM(const Tvsk6Durchmesser &aValue) {
        fDM = aValue;
        Touch();
    }
    int CylWirkVon() const { return fCylWirkVon; }
    void SetCylWirkVon(int aValue) {
        fCylWirkVon = aValue;
        Touch();
    }
    int CylWirkBis() const { return fCylWirkBis; }
    void SetCylWirkBis(int aValue) {
        fCylWirkBis = aValue;
        Touch();
    }
    bool SchichtImPreis() const { return fSchichtImPreis; }
    void SetSchichtImPreis(bool aValue) { fSchichtImPreis = aValue; }
    bool DFUERabatt() const { return fDFUERabatt; }
    void SetDFUERabatt(bool aValue) { fDFUERabatt = aValue; }
    bool Onlinebestellung() const { return fOnlinebestellung; }
    void SetOnlinebestellung(bool aValue) { fOnlinebestellung = aValue; }
    bool markiert() const { return fMarkiert; }
    void Setmarkiert(bool aValue) { fMarkiert = aValue; }
    TColor ListColor() const { return fListColor; }
    void SetListColor(TColor aValue) { fListColor = aValue; }
    const Tvsk6Durchmesser &KleinsterDM() const { return fKleinsterDM; }
    void SetKleinsterDM(const Tvsk6Durchmesser &aValue) {
        fKleinsterDM = aValue;
        Touch();
    }
    int AbstufungZumKleinstenDM() const { return fAbstufungZumKleinstenDM; }
    void SetAbstufungZumKleinstenDM(int aValue) {
        fAbstufungZumKleinstenDM = aValue;
        Touch();
    }
    int KleinsteDezentration() const { return fKleinsteDezentration; }
    void SetKleinsteDezentration(int aValue) { fKleinsteDezentration = aValue; }
    // Coating layer codes 1..5; other indexes read empty and are ignored.
    QString getSchichtCode(int aIndex) const;
    void SetSchichtCode(int aIndex, const QString &Value);
    // The layer as the combination label of its coating (code and long
    // designation); only layer 1 shows the code of a wildcard. Writing takes
    // the code of the coating with that designation (label texts for none and
    // all); without root an empty code is stored / an empty text is read.
    QString SchichtName(int aIndex, bool aEdvBeiWildCard) const;
    void SetSchichtName(int aIndex, bool aEdvBeiWildCard, const QString &Value);
    // Layer name 1, then the name of each layer 2..5 that has a code, after " / ".
    QString Schichtname1Bis5(bool aEdvBeiWildCard) const;

    // The address keys the range is not valid for, and the validity view over them.
    QStringList &UngueltigeAdressenEdvCodes() { return fUngueltigeAdressenEdvCodes; }
    const QStringList &UngueltigeAdressenEdvCodes() const { return fUngueltigeAdressenEdvCodes; }
    Tvsk6DataAdressGueltigkeitHelper AdressGueltigkeit() const;
    // False for an empty key; else whether the key is not among the invalid ones (case ignored).
    bool IsAdresseCodeSubcodeGueltig(const QString &aAdresseEdvCodeSubcodeLand) const;

    // --- owner
    Tvsk6DataGlasWirkungsListe *ParentWirkungsListe() const;
    // Same lens code, diameters, bounds, steps and flags (mark, colour and invalid addresses not compared).
    bool SameValuesAs(const Tvsk6DataGlasWirkung &aWirkung) const;
    Tvsk6DataGlas *ParentGlas() const;
    QString GlasEDV(int aBezeichnungsnummer) const;
    QString GlasBezeichnung(int aIndex) const;
    // The name of the catalogue's delivery range with this range's id; empty without lens.
    QString Lieferbereichname() const;

    // --- tests
    double SphVonInklCylWirk(double aCyl) const { return fsphVon - fCylWirkVon / 100.0 * aCyl; }
    double SphBisInklCylWirk(double aCyl) const { return fsphbis - fCylWirkBis / 100.0 * aCyl; }
    // The refraction lies in the range (a minus cylinder transposed; with the
    // lens's main meridian including the addition, the addition added).
    bool SphCylImWirkbereich(double aSph, double aCyl, double aAdd) const;
    // The same with the main-meridian switch given.
    bool SphCylImWirkbereich(double aSph, double aCyl, double aAdd, bool aHauptschnittInklAdd) const {
        return RefraktionImBereich(aSph, aCyl, aAdd, aHauptschnittInklAdd, fsphVon, fsphbis, fCylWirkVon / 100.0,
                                   fCylWirkBis / 100.0, fCylVonSF6, fCylBisSF6);
    }
    // The refraction test on the bare values of a range (the cylinder parts as fractions).
    static bool RefraktionImBereich(double aSph, double aCyl, double aAdd, bool aHauptschnittInklAdd, double aSphVon,
                                    double aSphBis, double aCylWirkVonAnteil, double aCylWirkBisAnteil,
                                    double aCylVonSF6, double aCylBisSF6) {
        if (aCyl < -0.001) {
            aSph += aCyl;
            aCyl = -aCyl;
        }
        if (aHauptschnittInklAdd) aSph += aAdd;
        if (aSph < aSphVon - aCylWirkVonAnteil * aCyl || aSph > aSphBis - aCylWirkBisAnteil * aCyl) return false;
        if (aCylVonSF6 > aCyl + 0.001) return false;
        return aCylBisSF6 >= aCyl - 0.001;
    }
    // Some corner or 0.25 grid point of the sphere/cylinder rectangle lies in the range.
    bool SphCylRangeImWirkbereich(double aSphVon, double aCylVon, double aSphBis, double aCylBis, double aAdd) const;
    // The diameter is one of the smaller diameters derived from DM (not DM itself).
    bool IsKleinererDurchmesser(const Tvsk6Durchmesser &aDurchmesser) const;
    bool DurchmesserVorhanden(const Tvsk6Durchmesser &aDurchmesser) const { return IsKleinererDurchmesser(aDurchmesser); }
    // The derived smaller diameters, largest first; with aMitHauptdurchmesser DM appended at the end.
    void FillDurchmesserArray(Tvsk6DurchmesserArray &aArray, bool aMitHauptdurchmesser) const;

    // Applies the changes whose flags are set; a cylinder of the wrong sign raises.
    void AssignBulkEditData(const Tvsk6DataGlasWirkungBulkEditData &aData);
    // Raises, changing nothing, when the record would give this range a cylinder of the wrong sign.
    void CheckBulkEditData(const Tvsk6DataGlasWirkungBulkEditData &aData) const;

    // --- texts (units only when asked: "dpt", "%", "h", "cm/m")
    QString SphVonStr(bool aMitEinheit) const;
    QString SphbisStr(bool aMitEinheit) const;
    QString CylVonStr(bool aMitEinheit) const;
    QString CylBisStr(bool aMitEinheit) const;
    QString AddVonStr(bool aMitEinheit) const;
    QString AddBisStr(bool aMitEinheit) const;
    QString PrismaBisStr(bool aMitEinheit) const;
    QString CylWirkVonStr(bool aMitEinheit) const;
    QString CylWirkBisStr(bool aMitEinheit) const;
    QString LieferzeitStr(bool MitEinheit) const;
    QString AddStufeStr() const { return vsk6WirkAddStufeNameFromTyp(fAddStufe); }
    QString SphStufeStr() const { return vsk6WirkAddStufeNameFromTyp(fSphStufe); }
    QString CylStufeStr() const { return vsk6WirkAddStufeNameFromTyp(fCylStufe); }
    QString BonusfaehigStr(bool jn) const;
    QString DFUERabattStr(bool jn) const;
    QString LagerglasStr(bool jn) const;
    QString OnlinebestellungStr(bool jn) const;
    QString SchichtImPreisStr(bool jn) const;
    QString LieferbarAbStr() const;
    QString LieferbarBisStr() const;
    QString LieferbarAbBisStr() const;
    // "Kein Durchmesser angegeben" without diameter; else DM with the derived
    // smaller diameters when asked: " |..| " + the smallest, or " | " + each, largest first.
    QString DMStr(bool aMitKleinerenDM, bool aKleinererDurchmesserVerkuerzen) const;
    // "60 Stufe 5mm"; empty for step 0.
    QString KleinsterDurchmesserStr() const;
    // From-text, aTrenner, to-text.
    QString SphVonBisStr(bool aMitEinheit, const QString &aTrenner) const;
    QString CylVonBisStr(bool aMitEinheit, const QString &aTrenner) const;
    QString CylWirkVonBisStr(bool aMitEinheit, const QString &aTrenner) const;
    QString AddVonBisStr(bool aMitEinheit, const QString &aTrenner) const;

    void ClearData(bool InitData) override;
    const TVskxFieldTable &XmlFields() const override;
    void XmlEndElement(TVskxXmlReader &aReader) override;
    // "Glaswirkung", then the lens's code 1, a blank and its long designation 1.
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;
    // "Durchmesser " + DM for a diameter of 99; a step to the smallest diameter without one.
    void FillErrorInfoToStrings(QStringList &aErrorInfo) const override;

    // The owning list's copy of the values its queries read is out of date.
    void Touch() const;

private:
    static void ReadDM(TVskxNode &aNode, const QString &aText);
    static void ReadKleinsterDM(TVskxNode &aNode, const QString &aText);
    static void ReadUAE(TVskxNode &aNode, const QString &aText);
    static void WriteUAE(const TVskxNode &aNode, TVskxXmlWriter &aWriter, const TVskxField &aField);
    bool HauptschnittInklAdd() const;

    // The values the refraction and diameter tests read, together.
    double fsphVon = 0;
    double fsphbis = 0;
    double fCylVonSF6 = 0;
    double fCylBisSF6 = 0;
    double fAddVon = 0;
    double fAddBis = 0;
    double fPrismaBis = 0;
    qint32 fCylWirkVon = 0;
    qint32 fCylWirkBis = 0;
    Tvsk6Durchmesser fDM;
    qint32 fAbstufungZumKleinstenDM = 0;
    Tvsk6WirkAddStufe fAddStufe = as025;
    bool fLagerglas = false;
    bool fRabattfaehig = false;
    TDateTime fLieferbarBis = 0;
    TDateTime fLieferbarAb = 0;
    std::array<QString, 5> fSchichtCode; // layers 1..5
    qint32 FLieferbereichIndex = 0;
    qint32 fLieferzeit = 0;
    bool fSchichtImPreis = false;
    bool fDFUERabatt = false;
    bool fOnlinebestellung = false;
    bool fMarkiert = false;
    TColor fListColor = clWhite;
    Tvsk6Durchmesser fKleinsterDM;
    Tvsk6WirkAddStufe fCylStufe = as025;
    Tvsk6WirkAddStufe fSphStufe = as025;
    qint32 fKleinsteDezentration = 0;
    QStringList fUngueltigeAdressenEdvCodes;
};

using Tvsk6DataGlasWirkungSimpleList = std::vector<Tvsk6DataGlasWirkung *>;

// The record applied to every range in order; every range is checked first,
// so a cylinder of the wrong sign raises before any range changes.
void AssignBulkEditDataToArray(const Tvsk6DataGlasWirkungSimpleList &aArray,
                               const Tvsk6DataGlasWirkungBulkEditData &aData);

// The date, or "sofort" (from) / "ohne Begrenzung" (until) for a date of 1 or less.
QString VskxLieferbarAbStr(TDateTime aLieferbarAb);
QString VskxLieferbarBisStr(TDateTime aLieferbarBis);

// The order of diameter texts in the catalogue's lists: as texts, ignoring case.
bool DiameterTextLess(const Tvsk6Durchmesser &a, const Tvsk6Durchmesser &b);

class Tvsk6DataGlasWirkungsListe : public TVskxObjectList<Tvsk6DataGlasWirkung> {
    JX_CLASS(Tvsk6DataGlasWirkungsListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("GWL")
public:
    explicit Tvsk6DataGlasWirkungsListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataGlasWirkung *AddWirkung() { return AddNew(); }
    // Every range's invalid-address key renamed.
    void ChangeAdressenEdvCodes(const QString &aAlt, const QString &aNeu);
    Tvsk6DataGlasWirkungSimpleList AsArray() const;
    // Unless aKeepExisting the list is emptied first; then a copy of each
    // source range is appended. Emptying a list onto itself changes nothing;
    // source ranges of this list are copied before they are freed.
    void Assign(const Tvsk6DataGlasWirkungsListe &aSource, bool aKeepExisting);
    void Assign(const Tvsk6DataGlasWirkungSimpleList &aSource, bool aKeepExisting);
    Tvsk6DataGlas *ParentGlas() const;
    Tvsk6DataGlasWirkung *WirkungsObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int WirkungsIndexByObject(const Tvsk6DataGlasWirkung *aObject) const { return FastIndexOf(aObject); }

    // --- diameters
    // The diameters of the ranges (valid for the address when one is given;
    // with aRefradatenVerwenden only those whose range holds the refraction,
    // the addition within 0.001 and the prism not above the highest + 0.001;
    // a minus cylinder transposed first), with the derived smaller diameters
    // when asked; sorted as texts and without duplicates. The base-curve
    // arguments have no effect.
    void GlasDurchmesserToArray(Tvsk6DurchmesserArray &aArray, const Tvsk6DataAdresse *aAdresse, double aPrisma,
                                double aAdd, double aCyl, double aSph, bool aRefradatenVerwenden,
                                bool aMitKleinerenDurchmessern) const;
    // The same as texts, an empty line first when asked.
    void GlasDruchmesserToStrings(QStringList &aStrings, const Tvsk6DataAdresse *aAdresse, double aBasiskurve,
                                  bool aBasiskurveVerwenden, double aPrisma, double aAdd, double aCyl, double aSph,
                                  bool aRefradatenVerwenden, bool aMitLeerzeile, bool aMitKleinerenDurchmessern) const;
    // Without refraction filter.
    int GlasdurchmesserCount(bool aMitKleinerenDurchmessern) const;
    // The range diameters (no address, no smaller diameters, no filter) as diameters.
    void GlasdurchmesserToArray(Tvsk6DurchmesserArray &aArray) const;
    Tvsk6DurchmesserArray GlasdurchmesserAsArray() const {
        Tvsk6DurchmesserArray array;
        GlasdurchmesserToArray(array);
        return array;
    }
    // The aIndex-th (from 1; from the largest when asked) of those diameters;
    // with merging the elliptic mark dropped first; cleared outside.
    void GlasdurchmesserFromDurchmesserindex(int aIndex, bool aRundElliptischZusammenfassen,
                                             Tvsk6Durchmesser &aDurchmesser, bool aMitKleinerenDurchmessern,
                                             bool aVomGroessten) const;
    // The first diameter (with smaller ones) for the refraction; cleared when none.
    void GetKleinsterDurchmesser(bool KeinSonderlieferbereich, bool RefradatenVerwenden, Tvsk6Durchmesser &aDurchmesser,
                                 double aPrisma, double aAdd, double aCyl, double aSph) const;
    // The first of those whose dm1 or dm2 exceeds aMinDm (lowered by 0.5 when included).
    void GetNextKleinsterDurchmesser(bool KeinSonderlieferbereich, bool RefradatenVerwenden,
                                     Tvsk6Durchmesser &aDurchmesser, bool aMinDmInclude, double aPrisma, double aAdd,
                                     double aCyl, double aSph, double aMinDm) const;
    // The range diameter with the largest dm1 below aMaxDm (first on ties); cleared when none.
    void GetNextKleinererDurchmesser(int aMaxDm, Tvsk6Durchmesser &aDurchmesser) const;
    // The range diameter with the smallest dm1 above aMinDm and below 99
    // (first on ties); when none, a cleared diameter with dm1 99.
    void GetNextGroessererDurchmesser(int aMinDm, Tvsk6Durchmesser &aDurchmesser) const;
    // The diameter is among the diameters (with smaller ones) for the refraction.
    bool GlasdurchmesserLieferbar(const Tvsk6Durchmesser &aDurchmesser, double aPrisma, double aAdd, double aCyl,
                                  double aSph) const;
    // A range has exactly this diameter.
    bool GlasdurchmesserVorhanden(const Tvsk6Durchmesser &aDurchmesser) const;
    // The diameter itself when a range has it, else the diameter of the first
    // range that derives it, else cleared.
    void HauptDurchmesserFromKleinerenDurchmesser(const Tvsk6Durchmesser &aDurchmesser,
                                                  Tvsk6Durchmesser &aHauptDurchmesser) const;
    // No range has the diameter but one derives it.
    bool IsKleinererDurchmesser(const Tvsk6Durchmesser &aDurchmesser) const;
    bool DezentrierteDurchmesserVorhanden() const;

    // --- bonus, delivery
    bool KeinWirkungsbereichBonusfaehig() const;
    // True when every range is bonus-capable (also for none), False when
    // none is; otherwise every range of the diameter that touches the region
    // (or the region with the sphere negated) must be.
    bool WirkungBonusfaehig(const Tvsk6Durchmesser &aDurchmesser, double aCylBis, double aSphBis, double aCylVon,
                            double aSphVon) const;
    // The smallest non-zero delivery time of the ranges of the diameter that
    // hold the point; 0 when none has one.
    int Lieferzeit(const Tvsk6Durchmesser &aDurchmesser, double aCyl, double aSph) const;
    double GetMaxPrisma() const;
    // The ranges' delivery-range ids as texts, sorted as texts, without duplicates.
    void LieferbereichsIndexeToStrings(QStringList &aStrings) const;
    // For each of those ids the name of the catalogue's delivery range (empty when unknown).
    void LieferbereichsbezeichnungenToStrings(QStringList &aStrings) const;
    // One line per range: its shortened diameter text, " - ", sphere from, " - ", sphere to.
    void WirkungsbereicheToStrings(QStringList &aStrings) const;
    // The first range of the lens code with these values (texts ignoring case, numbers alike).
    Tvsk6DataGlasWirkung *WirkungsObjectByIndexValues(const QString &aGlasEdv, const Tvsk6Durchmesser &aDurchmesser,
                                                     const QString &aSchicht5, const QString &aSchicht4,
                                                     const QString &aSchicht3, const QString &aSchicht2,
                                                     const QString &aSchicht1, double aAddBis, double aAddVon,
                                                     double aPrismaBis, int aCylWirkBis, int aCylWirkVon,
                                                     double aCylBis, double aCylVon, double aSphBis,
                                                     double aSphVon) const;

    // The copy of the values the diameter queries read is out of date (a
    // range or the lens's main-meridian switch changed).
    void Touch() { ++fRevision; }

private:
    // The values the diameter queries read, kept together (rebuilt when a
    // range is added, changed or freed; the order of the ranges does not matter).
    struct TBereich {
        quint64 Key; // the diameter's text order
        double SphVon, SphBis, CylVonSF6, CylBisSF6, AddVon, AddBis, PrismaBis;
        double CylWirkVonAnteil, CylWirkBisAnteil; // the cylinder parts as fractions
        qint8 Dm1, Dm2;
        bool Elliptisch;
    };
    // Up to date; nullptr when a value does not fit the compact form.
    const std::vector<TBereich> *KompakteBereiche() const;
    // Makes the copy anew.
    void KompakteBereicheErneuern() const;

    quint64 fRevision = 1;
    mutable quint64 fBereicheRevision = 0;
    mutable bool fBereicheHauptschnittInklAdd = false;
    mutable bool fBereicheKompakt = true;
    mutable std::vector<TBereich> fBereiche;
};

// Whether a lens offers a diameter, asked of its SF6 power ranges and its RK7 lens ranges (neither owned).
class TvskxLensRangeProcs {
public:
    // Both lists must be given (the nil error otherwise).
    TvskxLensRangeProcs(const Tvsk6DataGlasWirkungsListe *aWirkungsListe,
                        const Tvsk7DataLensRangeList *aLensRangeListRK7);
    bool GlasdurchmesserVorhanden(const Tvsk6Durchmesser &aDurchmesser) const;

private:
    const Tvsk6DataGlasWirkungsListe *fWirkungsListe;
    const Tvsk7DataLensRangeList *fLensRangeListRK7;
};
