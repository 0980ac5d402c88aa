#pragma once
// The price groups a lens uses (which sphere and cylinder group numbers its
// price rows are tabulated by), and the catalogue's prism and cylinder
// surcharge table (prism values to the surcharge codes P1..P6 and back, the
// cylinder values of Z1..Z3).
//
// Sphere groups are 0..50. Cylinder groups can be marked 0..50, but only 0..10
// are counted, listed and stored.

#include "catalogue/model/vskxobject.h"

#include <QList>
#include <QStringList>

#include <array>

class Tvsk6DataGlas;

class Tvsk6DataPreisgruppen : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataPreisgruppen, TCustomVskxObject)
    VSKX_XML_TAGNAME("PG")
public:
    static constexpr int kMaxGruppe = 50;
    static constexpr int kMaxCylGespeichert = 10;

    explicit Tvsk6DataPreisgruppen(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    // Marked or not; False outside 0..50.
    bool GetSph(int aGruppe) const;
    bool GetCyl(int aGruppe) const;
    // Ignored outside 0..50.
    void SetSph(int aGruppe, bool aValue);
    void SetCyl(int aGruppe, bool aValue);
    // Both marked.
    bool PreisgruppeExists(int aSphGruppe, int aCylGruppe) const { return GetSph(aSphGruppe) && GetCyl(aCylGruppe); }

    // Marked groups among 0..50 (sphere) / 0..10 (cylinder).
    int SphMenge() const;
    int CylMenge() const;
    // The n-th (from 1) marked group ascending; -1 when there are fewer.
    int SphByIndex(int n) const;
    int CylByIndex(int n) const;
    // Emptied, then the marked groups ascending, plainly or with two digits.
    void SphToStrings(QStringList &aStrings, bool aZweistellig) const;
    void CylToStrings(QStringList &aStrings, bool aZweistellig) const;
    QList<int> SphToIntArray() const;
    QList<int> CylToIntArray() const;
    // The largest marked group below / the smallest above (up to 50); -1 when none.
    int NaechstKleinereSph(int aGruppe) const;
    int NaechstKleinererCyl(int aGruppe) const;
    int NaechstGroessereSph(int aGruppe) const;
    int NaechstGroessererCyl(int aGruppe) const;

    // The groups of a refraction, transposed to the cylinder convention of
    // the catalogue's price definition: the first marked group (0..50) not
    // below |value| - 0.0001; -1 when none. True when both were found.
    bool PricegroupFromFromRefraValue(double aSph, double aCyl, int &aSphPriceGroup, int &aCylPriceGroup) const;
    // The lowest marked group (sphere 0..50, cylinder 0..10); 0 when none.
    int FirstAvailableSphGroup() const;
    int FirstAvailableCyGroup() const;

    Tvsk6DataGlas *ParentGlas() const;

    void ClearData(bool InitData) override;
    // "S0".."S50", then "C0".."C10", each "1" and only for a marked group.
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    using TArr = std::array<bool, kMaxGruppe + 1>;
    static QList<int> Marked(const TArr &aArr, int aMax);
    static int Below(const TArr &aArr, int aGruppe);
    static int Above(const TArr &aArr, int aGruppe);

    TArr fSphArr{};
    TArr fCylArr{};
};

class Tvsk6DataPrismenCylinder : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataPrismenCylinder, TCustomVskxObject)
    VSKX_XML_TAGNAME("PC")
public:
    explicit Tvsk6DataPrismenCylinder(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    int PG1() const { return fPG1; }
    void SetPG1(int aValue) { fPG1 = aValue; }
    int PG2() const { return fPG2; }
    void SetPG2(int aValue) { fPG2 = aValue; }
    int PG3() const { return fPG3; }
    void SetPG3(int aValue) { fPG3 = aValue; }
    int PG4() const { return fPG4; }
    void SetPG4(int aValue) { fPG4 = aValue; }
    int PG5() const { return fPG5; }
    void SetPG5(int aValue) { fPG5 = aValue; }
    int ZB() const { return fZB; }
    void SetZB(int aValue) { fZB = aValue; }
    int ZG1() const { return fZG1; }
    void SetZG1(int aValue) { fZG1 = aValue; }
    int ZG2() const { return fZG2; }
    void SetZG2(int aValue) { fZG2 = aValue; }
    bool PrismaIsBonusfaehig() const { return fPrismaIsBonusfaehig; }
    void SetPrismaIsBonusfaehig(bool aValue) { fPrismaIsBonusfaehig = aValue; }
    bool CylinderIsBonusfaehig() const { return fCylinderIsBonusfaehig; }
    void SetCylinderIsBonusfaehig(bool aValue) { fCylinderIsBonusfaehig = aValue; }

    // "P1".."P5" their limits, "P6" 30, anything else 0 (case ignored).
    double PrismenwertFromGruppenEdv(const QString &aCode) const;
    // "Z1", "Z2" their values, "Z3" 30, anything else 0.
    double ZylinderWertFromGruppenEdv(const QString &aCode) const;
    // The first group whose limit the value does not exceed, in the order P1..P5; else "P6".
    void GruppenEdvFromPrismenwert(double aPrismenwert, QString &aCode) const;

    // Limits 3, 6, 10, 15, 0; base cylinder 4; Z1 6, Z2 8; both flags False.
    void ClearData(bool InitData) override;
    // "ZB", "ZG1", "ZG2", "PG1".."PG5", always; the bonus flags are not stored.
    const TVskxFieldTable &XmlFields() const override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    qint32 fPG2 = 6;
    qint32 fZB = 4;
    qint32 fPG1 = 3;
    qint32 fPG3 = 10;
    qint32 fPG5 = 0;
    qint32 fPG4 = 15;
    qint32 fZG1 = 6;
    qint32 fZG2 = 8;
    bool fPrismaIsBonusfaehig = false;
    bool fCylinderIsBonusfaehig = false;
};
