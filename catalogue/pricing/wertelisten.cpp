// The value lists of the deprecated SF6 order-option ranges.

#include "catalogue/pricing/orderoptions.h"

#include "foundation/convert.h"

#include <cmath>

// Starts from an emptied list, so a range that is not in use yields no values. A minimum of 1, a
// maximum of 2 and a step of 0.5 yield 1, 1.5 and 2.
void Tvsk6DataOrderOptionsRangeSf6Deprecated::FillRangeToDoubleArray(TvskxOrderOptionsFeldTypEnum aIndex,
                                                                    QList<double> &aArray) const {
    aArray.clear();
    const TRange &r = Range(aIndex);
    if (!r.UseRange) return;
    aArray.append(r.MinValue);
    // A step of practically zero could never reach the maximum in the loop below, so only the two
    // bounds are listed, and just one value when they coincide.
    if (std::fabs(r.StufeValue) <= 1e-12) {
        if (!TightSame(r.MaxValue, r.MinValue)) aArray.append(r.MaxValue);
        return;
    }
    // The minimum is already in the list here, so a negative step or reversed bounds leave that
    // single value.
    if (r.StufeValue < 0 || r.MinValue > r.MaxValue) return;
    for (double wert = r.MinValue + r.StufeValue; wert <= r.MaxValue; wert += r.StufeValue) aArray.append(wert);
}

void Tvsk6DataOrderOptionsRangeSf6Deprecated::FillRangeToStrings(TvskxOrderOptionsFeldTypEnum aIndex,
                                                                QStringList &aStrings, int aDecimals) const {
    QList<double> werte;
    FillRangeToDoubleArray(aIndex, werte);
    aStrings.clear();
    for (double w : werte) aStrings.append(FloatToStrDecimals(aDecimals, false, false, w));
}

void Tvsk6DataOrderOptionsRangeSf6Deprecated::AssignValues(const Tvsk6DataOrderOptionsRangeSf6Deprecated *aSource,
                                                          TvskxOrderOptionsFeldTypEnum aIndex) {
    if (!aSource) return;
    // With a parent, a field outside its used options keeps its present range; without one, no
    // such filter applies.
    if (fParentOrderOptionsSf6 && !fParentOrderOptionsSf6->OptionsVerwendet().Contains(aIndex)) return;
    Range(aIndex) = aSource->Range(aIndex);
}

void Tvsk6DataOrderOptionsRangeSf6Deprecated::AssignValues(const Tvsk6DataOrderOptionsRangeSf6Deprecated *aSource,
                                                          const QList<TvskxOrderOptionsFeldTypEnum> &aIndexArray,
                                                          bool aClearData) {
    // Clearing comes before the null test, so it also happens when there is no source.
    if (aClearData) ClearData(false);
    if (!aSource) return;
    for (TvskxOrderOptionsFeldTypEnum index : aIndexArray) AssignValues(aSource, index);
}
