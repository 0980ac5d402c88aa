#pragma once
// Power ranges: which lens powers something applies to (a diameter with an
// optional smallest diameter, the maximum meridian, the cylinder, the
// cylinder part, the addition and the prism, each part with a switch of its
// own; a part that is switched off accepts every value), and their SF6 view.
// Base curves of lenses and the price-group matchings of coatings hold lists
// of them.

#include "catalogue/model/vskxobject.h"

#include "catalogue/types/durchmesser.h"
#include "catalogue/types/enums.h"

class TvskXDataPowerRangeListe;
class Tvsk6DataBeschichtung;
struct TB2BCatalogPowerRange;

class TvskXDataPowerRange : public TCustomVskxObject {
    JX_CLASS(TvskXDataPowerRange, TCustomVskxObject)
    VSKX_XML_TAGNAME("PORA")
public:
    explicit TvskXDataPowerRange(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    const Tvsk6Durchmesser &diameter() const { return fdiameter; }
    void Setdiameter(const Tvsk6Durchmesser &aValue) { fdiameter = aValue; }
    int minDiameter() const { return fminDiameter; }
    void SetminDiameter(int aValue) { fminDiameter = quint8(qBound(0, aValue, 255)); }
    bool UseDiameter() const { return fUseDiameter; }
    void SetUseDiameter(bool aValue) { fUseDiameter = aValue; }
    bool UseMinDiameter() const { return fUseMinDiameter; }
    void SetUseMinDiameter(bool aValue) { fUseMinDiameter = aValue; }
    bool UseMaxMeridian() const { return fUseMaxMeridian; }
    void SetUseMaxMeridian(bool aValue) { fUseMaxMeridian = aValue; }
    double maxMeridianFrom() const { return fmaxMeridianFrom; }
    double maxMeridianTo() const { return fmaxMeridianTo; }
    void SetMaxMeridian(double aFrom, double aTo) {
        fmaxMeridianFrom = aFrom;
        fmaxMeridianTo = aTo;
    }
    bool UseCylinder() const { return fUseCylinder; }
    void SetUseCylinder(bool aValue) { fUseCylinder = aValue; }
    double cylinderFrom() const { return fcylinderFrom; }
    double cylinderTo() const { return fcylinderTo; }
    void SetCylinder(double aFrom, double aTo) {
        fcylinderFrom = aFrom;
        fcylinderTo = aTo;
    }
    bool UseCylinderPart() const { return fUseCylinderPart; }
    void SetUseCylinderPart(bool aValue) { fUseCylinderPart = aValue; }
    int cylinderPartFrom() const { return fcylinderPartFrom; }
    int cylinderPartTo() const { return fcylinderPartTo; }
    void SetCylinderPart(int aFrom, int aTo) {
        fcylinderPartFrom = aFrom;
        fcylinderPartTo = aTo;
    }
    bool UseAddition() const { return fUseAddition; }
    void SetUseAddition(bool aValue) { fUseAddition = aValue; }
    double additionFrom() const { return fadditionFrom; }
    double additionTo() const { return fadditionTo; }
    void SetAddition(double aFrom, double aTo) {
        fadditionFrom = aFrom;
        fadditionTo = aTo;
    }
    bool UsePrism() const { return fUsePrism; }
    void SetUsePrism(bool aValue) { fUsePrism = aValue; }
    double prismFrom() const { return fprismFrom; }
    double prismTo() const { return fprismTo; }
    void SetPrism(double aFrom, double aTo) {
        fprismFrom = aFrom;
        fprismTo = aTo;
    }

    // bstEgal without cylinder switch; spherical when both bounds are zero,
    // toric when both are not, egal otherwise. The same on the addition.
    Tvsk6BeschichtungSphTor SphaerischTorisch() const;
    Tvsk6BeschichtungEinMehr EinMehrstaerken() const;
    // No diameter and no prism switch.
    bool CanUseAsSf6RangeForOptionPriceGroupMatching() const;
    // A diameter, and neither prism nor addition switch.
    bool CanUseAsSf6RangeForBaseCurve() const;

    // Every part accepts the values (bounds inclusive, in either order).
    bool InRange(const Tvsk6Durchmesser &aDiameter, double aPrism, double aAddition, double aCylinder,
                 double aSphere) const;
    bool InRangeSf6(const Tvsk6Durchmesser &aDiameter, double aCylinder, double aSphere) const {
        return InRange(aDiameter, 0, 0, aCylinder, aSphere);
    }
    bool InDiameterRange(const Tvsk6Durchmesser &aDiameter) const;
    bool InMeridianRange(double aSphere, double aCylinder) const;
    // The cylinder or its negation.
    bool InCylRange(double aCylinder) const;
    bool InAddRange(double aAddition) const;
    bool InPrismRange(double aPrism) const;

    // The SF6 view: the diameter (raises without diameter switch), the bounds
    // or their open defaults (sphere and cylinder 0..99, cylinder part 0..100),
    // the smallest diameter (empty without its switch) and its step (1 or 0).
    Tvsk6Durchmesser Sf6Durchmesser() const;
    double Sf6SphVon() const { return fUseMaxMeridian ? fmaxMeridianFrom : 0; }
    double Sf6SphBis() const { return fUseMaxMeridian ? fmaxMeridianTo : 99; }
    double Sf6CylVon() const { return fUseCylinder ? fcylinderFrom : 0; }
    double Sf6CylBis() const { return fUseCylinder ? fcylinderTo : 99; }
    int Sf6CylWirkVon() const { return fUseCylinderPart ? fcylinderPartFrom : 0; }
    int Sf6CylWirkBis() const { return fUseCylinderPart ? fcylinderPartTo : 100; }
    Tvsk6Durchmesser Sf6KleinsterDM() const;
    int Sf6AbstufungZumKleinstenDM() const { return fUseMinDiameter ? 1 : 0; }

    // The RK7 record: each switch and its bounds; the diameter as physical
    // (first), optical (second) and elliptic, the smallest diameter as its
    // physical minimum.
    TB2BCatalogPowerRange asB2BCatalogPowerRange() const;
    void SetasB2BCatalogPowerRange(const TB2BCatalogPowerRange &aValue);

    // The owning list; without one nullptr, or the nil error when asked to raise.
    TvskXDataPowerRangeListe *ParentPowerRangeListe(bool aRaiseIfNil = false) const;

    void ClearData(bool InitData) override;
    // Each part only when switched on: "Dm", "MinDm" (with the diameter),
    // "MaMeF", "MaMeT", "CylF", "CylT", "CylPF", "CylPT", "AddF", "AddT",
    // "PriF", "PriT"; reading an element switches its part on.
    const TVskxFieldTable &XmlFields() const override;

private:
    Tvsk6Durchmesser fdiameter;
    quint8 fminDiameter = 0;
    bool fUseMaxMeridian = false;
    double fmaxMeridianFrom = 0;
    double fmaxMeridianTo = 0;
    bool fUseCylinder = false;
    double fcylinderFrom = 0;
    double fcylinderTo = 0;
    bool fUseCylinderPart = false;
    qint32 fcylinderPartFrom = 0;
    qint32 fcylinderPartTo = 0;
    bool fUseAddition = false;
    double fadditionFrom = 0;
    double fadditionTo = 0;
    bool fUsePrism = false;
    double fprismFrom = 0;
    double fprismTo = 0;
    bool fUseDiameter = false;
    bool fUseMinDiameter = false;
};


class TvskXDataPowerRangeListe : public TVskxObjectList<TvskXDataPowerRange> {
    JX_CLASS(TvskXDataPowerRangeListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("PORAL")
public:
    explicit TvskXDataPowerRangeListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    TvskXDataPowerRange *AddPowerRange() { return AddNew(); }
    // The coating of the option price-group matching that holds the list; nullptr otherwise.
    Tvsk6DataBeschichtung *ParentBeschichtung() const;
    TvskXDataPowerRange *PowerRangeObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int PowerRangeIndexByObject(const TvskXDataPowerRange *aObject) const { return FastIndexOf(aObject); }
    // Appends a copy of each range of aSource (copying a list onto itself
    // appends one copy of each range it held).
    void CopyFrom(const TvskXDataPowerRangeListe &aSource);

    // Every range can (True for an empty list).
    bool CanUseAsSf6RangeForOptionPriceGroupMatching() const;
    bool CanUseAsSf6RangeForBaseCurve() const;
    // The set of the ranges' kinds; {egal} for an empty list.
    Tvsk6BeschichtungSphTorSet Sf6SphaerischTorisch() const;
    Tvsk6BeschichtungEinMehrSet Sf6EinMehrstaerken() const;
    // No range has a kind other than egal.
    bool GetSf6SpHTorEgal() const;
    bool GetSf6EinMehrEgal() const;
    // Some range contains the values.
    bool InRangeSf6(const Tvsk6Durchmesser &aDiameter, double aCylinder, double aSphere) const;
    bool InRange(const Tvsk6Durchmesser &aDiameter, double aPrism, double aAddition, double aCylinder,
                 double aSphere) const;
};
