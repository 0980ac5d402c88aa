// The catalogue's RK7 objects in the form of the B2B catalogue records and
// back: lens ranges, refraction ranges and material properties.

#include "catalogue/model/glas.h"
#include "catalogue/model/rk7groups.h"
#include "catalogue/model/rk7lensrange.h"

#include "catalogue/types/rk7enumprocs.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

// ---------------------------------------------------------------- lens range

TB2BCatalogDiameter Tvsk7DataLensRange::DiameterRk7() const { return Tvsk6RK7EnumProcs::DiameterFromVsk6Durchmesser(fDM); }

// Runs the enum conversion opposite to DiameterRk7. The range itself holds only the catalogue's
// own diameter value in fDM, so the B2B value is rebuilt from it on every read.
void Tvsk7DataLensRange::SetDiameterRk7(const TB2BCatalogDiameter &aValue) {
    fDM = Tvsk6RK7EnumProcs::Vsk6DurchmesserFromDiameter(aValue);
}

TB2BCatalogDiameterSteps Tvsk7DataLensRange::minDiameter() const {
    // One byte each: larger values do not survive.
    return TB2BCatalogDiameterSteps::Create(quint8(fKleinsterDurchmesserPhysical),
                                            quint8(fKleinsterDurchmesserCatalogStep),
                                            quint8(fKleinsterDurchmesserSpecialDiameterStep));
}

// The three parts are stored as given and narrowed only on the way out. Whole numbers from 0 to
// 255 therefore come back unchanged from minDiameter.
void Tvsk7DataLensRange::SetminDiameter(const TB2BCatalogDiameterSteps &aValue) {
    fKleinsterDurchmesserPhysical = aValue.physical;
    fKleinsterDurchmesserCatalogStep = aValue.catalogStep;
    fKleinsterDurchmesserSpecialDiameterStep = aValue.specialDiameterStep;
}

// Clear runs first, so whatever the assignments below do not set stays in its cleared state.
TB2BCatalogInUpRangeDecentration Tvsk7DataLensRange::Decentration() const {
    TB2BCatalogInUpRangeDecentration result;
    result.Clear();
    result.inValue.ValueMin = fDezenztrationInMin;
    result.inValue.ValueMax = fDezenztrationInMax;
    result.upValue.ValueMin = fDezenztrationUpMin;
    result.upValue.ValueMax = fDezenztrationUpMax;
    // The record has no flag for "radius in use", so 0.0 carries that meaning. A radius still
    // stored in fMaxRadius while the flag is off is not passed on.
    result.MaxRadius = fMaxRadiusVerwendet ? fMaxRadius : 0.0;
    return result;
}

// Inverse of Decentration. The four bounds go through SetDezentration in the order inward minimum,
// inward maximum, upward minimum, upward maximum; swapping arguments would compile without
// complaint.
void Tvsk7DataLensRange::SetDecentration(const TB2BCatalogInUpRangeDecentration &aValue) {
    SetDezentration(aValue.inValue.ValueMin, aValue.inValue.ValueMax, aValue.upValue.ValueMin, aValue.upValue.ValueMax);
    fMaxRadius = aValue.MaxRadius;
    // Derives the flag from the value: a radius of 0 switches it off, one of 35 switches it on.
    // This matches the 0.0 that Decentration reports for an unused radius, so the state survives a
    // round trip.
    fMaxRadiusVerwendet = !TightZero(aValue.MaxRadius);
}

TB2BCatalogRefractionSteps Tvsk7DataLensRange::Steps() const {
    TB2BCatalogRefractionSteps result;
    result.Clear();
    result.sphere = Tvsk6RK7EnumProcs::RefractionStepEnumFromVsk6WirkAddStufe(fSphStep);
    result.cylinder = Tvsk6RK7EnumProcs::RefractionStepEnumFromVsk6WirkAddStufe(fCylStep);
    // Addition and degression share the single field fAddDegStep, and fUsedAddDegForStep tells
    // which of the two it means. Only that side of the record is set; the other stays cleared.
    switch (fUsedAddDegForStep) {
    case adAdd: result.SetAddition(Tvsk6RK7EnumProcs::RefractionStepEnumFromVsk6WirkAddStufe(fAddDegStep)); break;
    case adDeg: result.SetDegression(Tvsk6RK7EnumProcs::RefractionStepEnumFromVsk6WirkAddStufe(fAddDegStep)); break;
    // Any other usage value raises, so a caller such as B2BCatalogLensRange gets no record with a
    // step missing.
    default: RaiseCaseNotHandled(QStringLiteral("Tvsk7DataLensRange.GetSteps"), QStringLiteral("UsedAddDegForStep"));
    }
    return result;
}

void Tvsk7DataLensRange::SetSteps(const TB2BCatalogRefractionSteps &aValue) {
    fSphStep = Tvsk6RK7EnumProcs::Vsk6WirkAddStufeFromRefractionStepEnum(aValue.sphere);
    fCylStep = Tvsk6RK7EnumProcs::Vsk6WirkAddStufeFromRefractionStepEnum(aValue.cylinder);
    // Only one of the two steps can be kept. When the record uses degression its addition step is
    // not stored; in all other cases the range is marked adAdd, even if the addition step is not
    // set. Usage and step change together because Steps reads one by the other.
    if (aValue.UseDegression()) {
        fUsedAddDegForStep = adDeg;
        fAddDegStep = Tvsk6RK7EnumProcs::Vsk6WirkAddStufeFromRefractionStepEnum(aValue.Fdegression);
    } else {
        fUsedAddDegForStep = adAdd;
        fAddDegStep = Tvsk6RK7EnumProcs::Vsk6WirkAddStufeFromRefractionStepEnum(aValue.Faddition);
    }
}

// Builds the complete record from the part conversions above and the plain fields. An exception
// from Steps leaves through here too, so the caller gets either a full record or none.
TB2BCatalogLensRange Tvsk7DataLensRange::B2BCatalogLensRange() const {
    TB2BCatalogLensRange result;
    result.Clear();
    result.diameter = DiameterRk7();
    result.minDiameter = minDiameter();
    result.decentration = Decentration();
    result.prism.fromValue.SetValue(fPrismaVon);
    result.prism.toValue.SetValue(fPrismaBis);
    result.stockLens = fLagerglas;
    result.AttribStockLensdeliveryDuration = fLagerglasLieferzeit;
    result.discountable = fRabattfaehig;
    result.order.onlineAllowed = fOnlinebestellungMoeglich;
    result.order.onlineDiscount = fOnlinebestellungRabattiert;
    result.order.offlineSurcharge = fOfflinebestellungAufpreis;
    result.order.onRequest = fBestellungAufAnfrage;
    result.refractions.steps = Steps();
    // Keeps the order of the range list, so the refraction at index i belongs to the range at
    // index i.
    for (int i = 0; i < fRefractionRangeList->Count(); ++i)
        result.refractions.Add(fRefractionRangeList->Items(i)->CatalogRefraction());
    return result;
}

// Counterpart of B2BCatalogLensRange, field by field; a value added to one of the two methods
// belongs in the other as well. The assignments take effect one after the other, so an exception
// on the way leaves the earlier ones in place.
void Tvsk7DataLensRange::SetB2BCatalogLensRange(const TB2BCatalogLensRange &aValue) {
    SetDiameterRk7(aValue.diameter);
    SetminDiameter(aValue.minDiameter);
    SetDecentration(aValue.decentration);
    fPrismaVon = aValue.prism.fromValue.Value();
    fPrismaBis = aValue.prism.toValue.Value();
    fLagerglas = aValue.stockLens;
    fLagerglasLieferzeit = aValue.AttribStockLensdeliveryDuration;
    fRabattfaehig = aValue.discountable;
    fOnlinebestellungMoeglich = aValue.order.onlineAllowed;
    fOnlinebestellungRabattiert = aValue.order.onlineDiscount;
    fOfflinebestellungAufpreis = aValue.order.offlineSurcharge;
    fBestellungAufAnfrage = aValue.order.onRequest;
    SetSteps(aValue.refractions.steps);
    // Has to come before the loop: the record replaces the range's refractions, it does not add to
    // them.
    fRefractionRangeList->ClearData(false);
    for (int i = 0; i < aValue.refractions.Count(); ++i) {
        const TB2BCatalogRefraction &refraction = aValue.refractions.Getrefraction(i);
        TvskXDataRefractionRange *range = fRefractionRangeList->AddRefractionRange();
        // A new range starts on the preset, which would drop the record's own
        // addition or degression range.
        if (!refraction.addition.IsEmpty() || !refraction.degression.IsEmpty()) range->SetAddDegVorgabeVerwenden(false);
        // Follows the preset switch, so the bounds land in a range that already uses its own
        // values. If addition and degression are both empty, the preset stays on and this call
        // writes no addition or degression bounds.
        range->SetCatalogRefraction(refraction);
    }
}

// ---------------------------------------------------------------- refraction range

TB2BCatalogRefraction TvskXDataRefractionRange::CatalogRefraction() const {
    TB2BCatalogRefraction result;
    result.Clear();
    result.maxMeridian.fromValue.SetValue(maxMeridianFrom());
    result.maxMeridian.toValue.SetValue(maxMeridianTo());
    result.cylinder.fromValue.SetValue(cylinderFrom());
    result.cylinder.toValue.SetValue(cylinderTo());
    result.cylinderPart.fromValue.SetValue(cylinderPartFrom());
    result.cylinderPart.toValue.SetValue(cylinderPartTo());
    // One effective record for usage and bounds (each accessor would look the parent up again).
    const TVskxRefractionRange effektiv = RefractionRange();
    // Picks which half of the record the two lines below fill. Only adDeg selects the degression;
    // every other usage goes to the addition, and the half not chosen stays empty from Clear.
    TB2BCatalogAdditionRange &addDeg = effektiv.AddDegUsage() == adDeg ? result.degression : result.addition;
    addDeg.fromValue.SetValue(effektiv.AddDegFromEffektiv());
    addDeg.toValue.SetValue(effektiv.AddDegToEffektiv());
    return result;
}

// Sets the plain bounds without looking at the preset; the caller must have switched that off
// beforehand if the range is to use its own addition or degression.
void TvskXDataRefractionRange::SetCatalogRefraction(const TB2BCatalogRefraction &aValue) {
    SetmaxMeridianFrom(aValue.maxMeridian.fromValue.Value());
    SetmaxMeridianTo(aValue.maxMeridian.toValue.Value());
    SetcylinderFrom(aValue.cylinder.fromValue.Value());
    SetcylinderTo(aValue.cylinder.toValue.Value());
    SetcylinderPartFrom(aValue.cylinderPart.fromValue.Value());
    SetcylinderPartTo(aValue.cylinderPart.toValue.Value());
    // Degression after addition: it wins when both are given.
    for (const TB2BCatalogAdditionRange *range : {&aValue.addition, &aValue.degression})
        if (!range->IsEmpty()) {
            // With an addition of 1.00 to 3.00 and a degression of 0.50 to 1.50, the first pass
            // sets 1.00 and 3.00 and the second replaces them with 0.50 and 1.50. An empty range
            // is skipped, so it cannot overwrite the other with its blanks.
            SetAddDegFrom(range->fromValue.Value());
            SetAddDegTo(range->toValue.Value());
        }
}

// ---------------------------------------------------------------- material property

TB2BCatalogLensMaterialProperty TvskxDataMaterialEigenschaft::MaterialEigenschaftRk7() const {
    TB2BCatalogLensMaterialProperty result;
    result.material = Tvsk6RK7EnumProcs::MaterialTypeEnumFromVsk6Material(fMaterial);
    result.opticalIndex = fopticalIndex;
    result.abbe = fabbe;
    result.specificWeight = fspecificWeight;
    return result;
}

// Mirror of MaterialEigenschaftRk7: the material passes through the opposite enum conversion, the
// three numbers are taken over as they are.
void TvskxDataMaterialEigenschaft::SetMaterialEigenschaftRk7(const TB2BCatalogLensMaterialProperty &aValue) {
    fMaterial = Tvsk6RK7EnumProcs::Vsk6MaterialFromMaterialTypeEnum(aValue.material);
    fopticalIndex = aValue.opticalIndex;
    fabbe = aValue.abbe;
    fspecificWeight = aValue.specificWeight;
}

// A lens without a material property is a normal case here and yields a cleared record instead of
// an exception, so callers need no null check of their own.
TB2BCatalogLensMaterialProperty Tvsk6DataGlas::MaterialEigenschaftRk7() const {
    if (const TvskxDataMaterialEigenschaft *m = MaterialEigenschaft()) return m->MaterialEigenschaftRk7();
    TB2BCatalogLensMaterialProperty result;
    result.Clear();
    return result;
}
