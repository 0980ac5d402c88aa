/*
 * Answers whether a lens with given powers falls within a range, and condenses ranges into the
 * coarser SF6 kinds (spherical or toric, single vision or multifocal). Each part of a range pairs
 * its bounds with a switch, and the checks, the XML table and the RK7 conversion all consult that
 * switch before using the bounds. A single range combines its parts with "and", while the list
 * combines its ranges with "or". The XML readers turn switches on but never off, so a range has to
 * be cleared before it is filled again.
 */
#include "catalogue/model/powerrange.h"

#include "catalogue/types/refractionrange.h"
#include "catalogue/types/rk7optionprice.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <cmath>

namespace {

// The tolerance lets a bound that carries rounding noise still count as zero, while a real power
// such as 0.25 does not. The limit itself is included.
bool NearZero(double aValue) { return std::fabs(aValue) <= 1e-12; }

// A value of a part that is written only while the part's switch is on, and
// whose reading switches the part on.
template <auto Use, auto M>
TVskxField SwitchedFloat(const char *aName) {
    // Use and M are template arguments, so the lambdas need no captures. The member pointers are
    // formed inside XmlFields, which is how this free function reaches private fields.
    TVskxField f;
    f.Name = aName;
    f.Read = [](TVskxNode &n, const QString &t) {
        auto &r = static_cast<TvskXDataPowerRange &>(n);
        // The switch goes on whatever the text holds. If only one of the two bounds is present in
        // the XML, the part is still active and the other bound keeps its current value, zero
        // after ClearData.
        r.*Use = true;
        r.*M = VskxStrToFloat(t);
    };
    f.Write = [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &field) {
        const auto &r = static_cast<const TvskXDataPowerRange &>(n);
        // The test is on the switch, not on the value, so a bound of 0 in an active part is
        // written and survives a round trip.
        if (r.*Use) w.Float(field.Name, r.*M, false);
    };
    return f;
}

// The integer counterpart of SwitchedFloat, used for the cylinder part, whose bounds are qint32
// fields.
template <auto Use, auto M>
TVskxField SwitchedInt(const char *aName) {
    TVskxField f;
    f.Name = aName;
    f.Read = [](TVskxNode &n, const QString &t) {
        auto &r = static_cast<TvskXDataPowerRange &>(n);
        r.*Use = true;
        r.*M = SafeStrToInt(t);
    };
    f.Write = [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &field) {
        const auto &r = static_cast<const TvskXDataPowerRange &>(n);
        if (r.*Use) w.Int(field.Name, r.*M, false);
    };
    return f;
}

} // namespace

// Cylinder bounds 0 to 0 give spherical, 0.25 to 4 give toric. Bounds 0 to 4 cover both kinds, so
// the range does not decide and the result is egal.
Tvsk6BeschichtungSphTor TvskXDataPowerRange::SphaerischTorisch() const {
    if (!fUseCylinder) return bstEgal;
    const bool von = NearZero(fcylinderFrom), bis = NearZero(fcylinderTo);
    if (von && bis) return bstSphaerisch;
    if (!von && !bis) return bstTorisch;
    return bstEgal;
}

// Works on the addition bounds as SphaerischTorisch does on the cylinder: 0 to 0 is single vision,
// 0.75 to 3.5 is multifocal, and 0 to 3.5 stays egal.
Tvsk6BeschichtungEinMehr TvskXDataPowerRange::EinMehrstaerken() const {
    if (!fUseAddition) return bemEgal;
    const bool von = NearZero(fadditionFrom), bis = NearZero(fadditionTo);
    if (von && bis) return bemEinstaerken;
    if (!von && !bis) return bemMehrstaerken;
    return bemEgal;
}

// The stored diameter is tested here, not fUseDiameter, so switching the diameter off without
// clearing its value does not change the answer.
bool TvskXDataPowerRange::CanUseAsSf6RangeForOptionPriceGroupMatching() const {
    return fdiameter.IsEmpty() && !fUsePrism;
}

bool TvskXDataPowerRange::CanUseAsSf6RangeForBaseCurve() const {
    return !fdiameter.IsEmpty() && !fUsePrism && !fUseAddition;
}

bool TvskXDataPowerRange::InRange(const Tvsk6Durchmesser &aDiameter, double aPrism, double aAddition,
                                  double aCylinder, double aSphere) const {
    // InRangeSf6 calls this with prism and addition 0, so a range with an active addition of 1 to
    // 3 rejects every lens on that path.
    return InDiameterRange(aDiameter) && InMeridianRange(aSphere, aCylinder) && InCylRange(aCylinder) &&
           InAddRange(aAddition) && InPrismRange(aPrism);
}

bool TvskXDataPowerRange::InDiameterRange(const Tvsk6Durchmesser &aDiameter) const {
    if (!fUseDiameter) return true;
    // With a smallest diameter the range spans from that minimum up to fdiameter. Without one,
    // only the same diameter matches.
    if (fUseMinDiameter) return Tvsk6Durchmesser::InDiameterRange(aDiameter, fdiameter, fminDiameter);
    return aDiameter.SameAs(fdiameter);
}

bool TvskXDataPowerRange::InMeridianRange(double aSphere, double aCylinder) const {
    if (!fUseMaxMeridian) return true;
    // The cylinder part has no check of its own in InRange. It takes effect only here, together
    // with the maximum meridian and the cylinder bounds; otherwise the sphere alone is compared.
    if (fUseCylinderPart)
        return TVskxRefractionRange::InRange(aSphere, aCylinder, fmaxMeridianFrom, fmaxMeridianTo, fcylinderFrom,
                                             fcylinderTo, fcylinderPartFrom, fcylinderPartTo);
    return FloatBetween(aSphere, fmaxMeridianFrom, fmaxMeridianTo);
}

bool TvskXDataPowerRange::InCylRange(double aCylinder) const {
    if (!fUseCylinder) return true;
    // A cylinder can be noted with plus or minus sign, so both signs are tried: with bounds 0 to
    // 4, a cylinder of -2 is accepted because 2 lies inside.
    return FloatBetween(aCylinder, fcylinderFrom, fcylinderTo) || FloatBetween(-aCylinder, fcylinderFrom, fcylinderTo);
}

bool TvskXDataPowerRange::InAddRange(double aAddition) const {
    return !fUseAddition || FloatBetween(aAddition, fadditionFrom, fadditionTo);
}

bool TvskXDataPowerRange::InPrismRange(double aPrism) const {
    return !fUsePrism || FloatBetween(aPrism, fprismFrom, fprismTo);
}

Tvsk6Durchmesser TvskXDataPowerRange::Sf6Durchmesser() const {
    // The other SF6 getters fall back to an open default, but a diameter has none, so callers must
    // check UseDiameter first.
    if (!fUseDiameter) RaiseJxError(QStringLiteral("TvskXDataPowerRange.Sf6Durchmesser"), QStringLiteral("UseDiameter = false"));
    return fdiameter;
}

Tvsk6Durchmesser TvskXDataPowerRange::Sf6KleinsterDM() const {
    Tvsk6Durchmesser result;
    if (!fUseMinDiameter) return result;
    result.fdm1 = fminDiameter;
    // Carries the step between the two diameters over to the smallest one: with a difference of 5
    // and a minimum of 60 the result is 60 and 65. Without a positive difference the second value
    // is 0.
    result.fdm2 = fdiameter.DiameterDiff() > 0 ? fminDiameter + fdiameter.DiameterDiff() : 0;
    result.felliptisch = fdiameter.felliptisch;
    return result;
}

TvskXDataPowerRangeListe *TvskXDataPowerRange::ParentPowerRangeListe(bool aRaiseIfNil) const {
    TvskXDataPowerRangeListe *liste = jx_cast<TvskXDataPowerRangeListe>(Parent());
    if (!liste && aRaiseIfNil) RaiseNil(QStringLiteral("TvskXDataPowerRange.ParentPowerRangeListe"), QStringLiteral("Result"));
    return liste;
}

// Leaves every switch off, so a cleared range accepts all values. The bounds are zeroed too,
// because reading a single bound later would otherwise combine it with an old one.
void TvskXDataPowerRange::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fdiameter.Clear();
    fminDiameter = 0;
    fUseMaxMeridian = fUseCylinder = fUseCylinderPart = fUseAddition = fUsePrism = false;
    fUseDiameter = fUseMinDiameter = false;
    fmaxMeridianFrom = fmaxMeridianTo = fcylinderFrom = fcylinderTo = 0;
    fcylinderPartFrom = fcylinderPartTo = 0;
    fadditionFrom = fadditionTo = fprismFrom = fprismTo = 0;
}

const TVskxFieldTable &TvskXDataPowerRange::XmlFields() const {
    using R = TvskXDataPowerRange;
    // Built once on the first call and shared by all ranges, so its entries must hold no state of
    // a particular object; each lambda gets its node as an argument. The base class's fields are
    // passed in first.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxCustom(
                "Dm",
                [](TVskxNode &n, const QString &t) {
                    auto &r = static_cast<R &>(n);
                    r.fUseDiameter = true;
                    r.fdiameter = Tvsk6Durchmesser::CreateAndEnsureDmRange(t);
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    const auto &r = static_cast<const R &>(n);
                    if (r.fUseDiameter) w.Text(f.Name, r.fdiameter.AsString(), false);
                }),
            VskxCustom(
                "MinDm",
                [](TVskxNode &n, const QString &t) {
                    auto &r = static_cast<R &>(n);
                    r.fUseMinDiameter = true;
                    // Goes through the setter because the field is a quint8: it clamps to 0..255,
                    // so 300 is stored as 255 instead of wrapping to 44.
                    r.SetminDiameter(SafeStrToInt(t));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    const auto &r = static_cast<const R &>(n);
                    if (r.fUseDiameter && r.fUseMinDiameter) w.Int(f.Name, r.fminDiameter, false);
                }),
            SwitchedFloat<&R::fUseMaxMeridian, &R::fmaxMeridianFrom>("MaMeF"),
            SwitchedFloat<&R::fUseMaxMeridian, &R::fmaxMeridianTo>("MaMeT"),
            SwitchedFloat<&R::fUseCylinder, &R::fcylinderFrom>("CylF"),
            SwitchedFloat<&R::fUseCylinder, &R::fcylinderTo>("CylT"),
            SwitchedInt<&R::fUseCylinderPart, &R::fcylinderPartFrom>("CylPF"),
            SwitchedInt<&R::fUseCylinderPart, &R::fcylinderPartTo>("CylPT"),
            SwitchedFloat<&R::fUseAddition, &R::fadditionFrom>("AddF"),
            SwitchedFloat<&R::fUseAddition, &R::fadditionTo>("AddT"),
            SwitchedFloat<&R::fUsePrism, &R::fprismFrom>("PriF"),
            SwitchedFloat<&R::fUsePrism, &R::fprismTo>("PriT"),
        });
    return table;
}

// ---------------------------------------------------------------- list

void TvskXDataPowerRangeListe::CopyFrom(const TvskXDataPowerRangeListe &aSource) {
    // The count is taken before the loop. When aSource is this list, it grows with each pass, and
    // a live Count() would never be reached.
    const int n = aSource.Count();
    for (int i = 0; i < n; ++i) AddPowerRange()->Assign(*aSource.Items(i));
}

bool TvskXDataPowerRangeListe::CanUseAsSf6RangeForOptionPriceGroupMatching() const {
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->CanUseAsSf6RangeForOptionPriceGroupMatching()) return false;
    return true;
}

bool TvskXDataPowerRangeListe::CanUseAsSf6RangeForBaseCurve() const {
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->CanUseAsSf6RangeForBaseCurve()) return false;
    return true;
}

// Ranges of different kinds all end up in the set: one with cylinder 0 to 0 and one with 0.25 to 4
// yield spherical and toric together.
Tvsk6BeschichtungSphTorSet TvskXDataPowerRangeListe::Sf6SphaerischTorisch() const {
    if (Count() == 0) return {bstEgal};
    Tvsk6BeschichtungSphTorSet set;
    for (int i = 0; i < Count(); ++i) set.Include(Items(i)->SphaerischTorisch());
    return set;
}

Tvsk6BeschichtungEinMehrSet TvskXDataPowerRangeListe::Sf6EinMehrstaerken() const {
    if (Count() == 0) return {bemEgal};
    Tvsk6BeschichtungEinMehrSet set;
    for (int i = 0; i < Count(); ++i) set.Include(Items(i)->EinMehrstaerken());
    return set;
}

// A single spherical or toric range is enough for false. An empty list gives true, which agrees
// with the {bstEgal} of Sf6SphaerischTorisch.
bool TvskXDataPowerRangeListe::GetSf6SpHTorEgal() const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->SphaerischTorisch() != bstEgal) return false;
    return true;
}

bool TvskXDataPowerRangeListe::GetSf6EinMehrEgal() const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->EinMehrstaerken() != bemEgal) return false;
    return true;
}

// An empty list contains nothing and returns false, although the CanUse checks return true for it.
// A caller that takes an empty list as "no restriction" has to test Count() itself.
bool TvskXDataPowerRangeListe::InRangeSf6(const Tvsk6Durchmesser &aDiameter, double aCylinder, double aSphere) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->InRangeSf6(aDiameter, aCylinder, aSphere)) return true;
    return false;
}

bool TvskXDataPowerRangeListe::InRange(const Tvsk6Durchmesser &aDiameter, double aPrism, double aAddition,
                                       double aCylinder, double aSphere) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->InRange(aDiameter, aPrism, aAddition, aCylinder, aSphere)) return true;
    return false;
}

// ---------------------------------------------------------------- RK7 record

TB2BCatalogPowerRange TvskXDataPowerRange::asB2BCatalogPowerRange() const {
    TB2BCatalogPowerRange r;
    // A generic lambda, so that one helper can fill the meridian, cylinder, addition and prism
    // records whatever their types are.
    const auto dpt = [](auto &aRange, double aFrom, double aTo) {
        aRange.fromValue.SetValue(aFrom);
        aRange.toValue.SetValue(aTo);
    };
    // Switches are copied in every case, bounds only for active parts; the bounds of an inactive
    // part keep the record's defaults.
    r.useDiameter = fUseDiameter;
    if (fUseDiameter) {
        r.diameter.SetPhysical(quint8(fdiameter.fdm1));
        r.diameter.SetOptical(quint8(fdiameter.fdm2));
        r.diameter.SetElliptic(fdiameter.felliptisch);
    }
    r.useMinDiameter = fUseMinDiameter;
    if (fUseMinDiameter) r.minDiameter.physical = fminDiameter;
    r.UseMaxMeridian = fUseMaxMeridian;
    if (fUseMaxMeridian) dpt(r.maxMeridian, fmaxMeridianFrom, fmaxMeridianTo);
    r.UseCylinder = fUseCylinder;
    if (fUseCylinder) dpt(r.cylinder, fcylinderFrom, fcylinderTo);
    r.UseCylinderPart = fUseCylinderPart;
    if (fUseCylinderPart) {
        r.cylinderPart.fromValue.SetValue(fcylinderPartFrom);
        r.cylinderPart.toValue.SetValue(fcylinderPartTo);
    }
    r.UseAddition = fUseAddition;
    if (fUseAddition) dpt(r.addition, fadditionFrom, fadditionTo);
    r.UsePrism = fUsePrism;
    if (fUsePrism) dpt(r.prism, fprismFrom, fprismTo);
    return r;
}

void TvskXDataPowerRange::SetasB2BCatalogPowerRange(const TB2BCatalogPowerRange &aValue) {
    // Must come first: the bounds below are assigned only for active parts, so values from the
    // previous content would otherwise remain behind switches that are now off.
    ClearData(false);
    fUseDiameter = aValue.useDiameter;
    if (fUseDiameter)
        fdiameter = Tvsk6Durchmesser::Create(aValue.diameter.physical(), aValue.diameter.optical(),
                                             aValue.diameter.elliptic());
    fUseMinDiameter = aValue.useMinDiameter;
    if (fUseMinDiameter) fminDiameter = aValue.minDiameter.physical;
    fUseMaxMeridian = aValue.UseMaxMeridian;
    if (fUseMaxMeridian) SetMaxMeridian(aValue.maxMeridian.fromValue.Value(), aValue.maxMeridian.toValue.Value());
    fUseCylinder = aValue.UseCylinder;
    if (fUseCylinder) SetCylinder(aValue.cylinder.fromValue.Value(), aValue.cylinder.toValue.Value());
    fUseCylinderPart = aValue.UseCylinderPart;
    if (fUseCylinderPart) SetCylinderPart(aValue.cylinderPart.fromValue.Value(), aValue.cylinderPart.toValue.Value());
    fUseAddition = aValue.UseAddition;
    if (fUseAddition) SetAddition(aValue.addition.fromValue.Value(), aValue.addition.toValue.Value());
    fUsePrism = aValue.UsePrism;
    if (fUsePrism) SetPrism(aValue.prism.fromValue.Value(), aValue.prism.toValue.Value());
}
