/*
 * Converts the addition/degression usage to and from integers and texts, and decides whether a
 * prescription, or a whole interval of prescriptions, falls into a refraction range. A range is
 * filled through clamping writers, and SetData then orders the from/to pairs. The member tests
 * pass the stored bounds to static overloads that do the arithmetic, so the same rules apply to
 * loose numbers and to a stored range. The sphere has no fixed limits: they are worked out from
 * the meridian bounds for the cylinder under test, so the cylinder is settled first. The
 * transposition functions at the end also serve the value test.
 */
#include "catalogue/types/refractionrange.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include <cmath>
#include <utility>

// ----------------------------------------------------- TVskXAddDeg

namespace {
// Indexed by the enum value, so the order must follow adAdd = 0 and adDeg = 1. FillStrings hands
// the texts out in this same order.
const char16_t *const kAddDegTexts[] = {u"Add", u"Deg"};

bool IsAddDeg(int aValue) { return aValue == adAdd || aValue == adDeg; }
} // namespace

int TVskXAddDeg::EnumAsInteger(TVskXAddDegEnum aValue) {
    // The enum rests on a quint8, so a cast can produce a variable holding, say, 2. The check
    // stops such a value from being passed on as a number.
    if (!IsAddDeg(aValue))
        RaiseJxError(QStringLiteral("TVskXAddDeg.EnumAsInteger"), QStringLiteral("Ungueltiger Type"));
    return aValue;
}

TVskXAddDegEnum TVskXAddDeg::EnumFromInteger(int aValue) {
    // Left unset on purpose of the overload below, which writes it only on success; the error call
    // therefore has to leave the function.
    TVskXAddDegEnum result;
    if (!EnumFromInteger(aValue, result))
        RaiseJxError(QStringLiteral("TVskXAddDeg.EnumFromInteger"), QStringLiteral("aValue not valid"));
    return result;
}

bool TVskXAddDeg::EnumFromInteger(int aValue, TVskXAddDegEnum &aEnum) {
    // The check is made on the int, before the cast narrows it to eight bits: 256 would otherwise
    // turn into 0 and pass as adAdd.
    if (!IsAddDeg(aValue)) return false;
    aEnum = static_cast<TVskXAddDegEnum>(aValue);
    return true;
}

TVskXAddDegEnum TVskXAddDeg::EnumFromIntegerDef(int aValue, TVskXAddDegEnum aDefault) {
    TVskXAddDegEnum result = aDefault;
    // The result flag can be ignored because a failed conversion leaves its output untouched, so
    // the default set above survives.
    EnumFromInteger(aValue, result);
    return result;
}

QString TVskXAddDeg::EnumAsString(TVskXAddDegEnum aValue) {
    // Guards the table access below: a value of 2 would read past the two texts.
    if (!IsAddDeg(aValue)) RaiseJxError(QStringLiteral("TVskXAddDeg.EnumAsString"), QStringLiteral("Ungueltiger Type"));
    return QString::fromUtf16(kAddDegTexts[aValue]);
}

TVskXAddDegEnum TVskXAddDeg::EnumFromString(const QString &aValue) {
    TVskXAddDegEnum result;
    if (!EnumFromString(aValue, result))
        RaiseJxError(QStringLiteral("TVskXAddDeg.EnumFromString"), QStringLiteral("aValue not valid"));
    return result;
}

bool TVskXAddDeg::EnumFromString(const QString &aValue, TVskXAddDegEnum &aEnum) {
    // Compares with the same table that EnumAsString reads, so each text written there is read
    // back as the same value. Without a match aEnum stays as it was, which EnumFromStringDef
    // relies on.
    for (TVskXAddDegEnum v : {adAdd, adDeg}) {
        if (aValue != QString::fromUtf16(kAddDegTexts[v])) continue;
        aEnum = v;
        return true;
    }
    return false;
}

TVskXAddDegEnum TVskXAddDeg::EnumFromStringDef(const QString &aValue, TVskXAddDegEnum aDefault) {
    TVskXAddDegEnum result = aDefault;
    EnumFromString(aValue, result);
    return result;
}

void TVskXAddDeg::FillStrings(TStringList &aStrings) {
    for (const char16_t *text : kAddDegTexts) aStrings.Add(QString::fromUtf16(text));
}

// ----------------------------------------------------- TVskxRefractionRange

namespace {

double Ensure(double aValue, double aMin, double aMax) {
    // Every comparison with NaN is false, so without this line NaN would slip through the clamp
    // below and be stored.
    if (std::isnan(aValue)) return 0;
    return aValue < aMin ? aMin : (aValue > aMax ? aMax : aValue);
}

// The meridian and cylinder bounds are used on both sides of zero, while addition and degression
// run from 0 up to their maximum.
constexpr double kMeridianBound = 99;
constexpr double kCylinderBound = 30;
constexpr double kAddDegMax = 30;

// Going through an integer gives a text without decimals or exponent, so -4.0 becomes "-4000", and
// a negative zero becomes plain "0".
QString Thousandths(double aValue) { return QString::number(static_cast<qint64>(RoundHalfEven(aValue * 1000))); }

} // namespace

TVskxRefractionRange TVskxRefractionRange::Create(double aMaxMeridianFrom, double aMaxMeridianTo, double aCylinderFrom,
                                                  double aCylinderTo, int aCylinderPartFrom, int aCylinderPartTo,
                                                  TVskXAddDegEnum aAddDegUsage, double aAddDegFrom, double aAddDegTo,
                                                  bool aAddDegVorgabeVerwenden, double aAddDegVorgabeFrom,
                                                  double aAddDegVorgabeTo) {
    // Starts with the preset flag off, which lets SetData store the own addition/degression bounds
    // even when the new range is to use the preset.
    TVskxRefractionRange result;
    result.SetData(aMaxMeridianFrom, aMaxMeridianTo, aCylinderFrom, aCylinderTo, aCylinderPartFrom, aCylinderPartTo,
                   aAddDegUsage, aAddDegFrom, aAddDegTo, aAddDegVorgabeVerwenden, aAddDegVorgabeFrom, aAddDegVorgabeTo);
    return result;
}

void TVskxRefractionRange::Clear() {
    *this = TVskxRefractionRange();
    // A default value has the flag off; turning it on here means that SetAddDegFrom and
    // SetAddDegTo have no effect after a Clear until the flag is switched off again.
    FRefractionRangeAddDegVorgabeVerwenden = true;
}

void TVskxRefractionRange::SetData(double aMaxMeridianFrom, double aMaxMeridianTo, double aCylinderFrom,
                                   double aCylinderTo, int aCylinderPartFrom, int aCylinderPartTo,
                                   TVskXAddDegEnum aAddDegUsage, double aAddDegFrom, double aAddDegTo,
                                   bool aAddDegVorgabeVerwenden, double aAddDegVorgabeFrom, double aAddDegVorgabeTo) {
    SetMaxMeridianFrom(aMaxMeridianFrom);
    SetMaxMeridianTo(aMaxMeridianTo);
    SetCylinderFrom(aCylinderFrom);
    SetCylinderTo(aCylinderTo);
    SetCylinderPartFrom(aCylinderPartFrom);
    SetCylinderPartTo(aCylinderPartTo);
    SetAddDegUsage(aAddDegUsage);
    // These two writers look at the preset flag as it stood before the call, since the new flag is
    // stored only afterwards. Moving the flag assignment up would make Create drop the own bounds
    // whenever the preset is requested.
    SetAddDegFrom(aAddDegFrom);
    SetAddDegTo(aAddDegTo);
    FRefractionRangeAddDegVorgabeVerwenden = aAddDegVorgabeVerwenden;
    SetRefractionRangeAddDegVorgabeFrom(aAddDegVorgabeFrom);
    SetRefractionRangeAddDegVorgabeTo(aAddDegVorgabeTo);
    // Ordering has to wait until both ends of each pair are written; sorting in between would
    // compare a new bound with an old one.
    SortFromTo();
}

void TVskxRefractionRange::SetDataAddVorgabe(bool aAddDegVorgabeVerwenden, double aAddDegVorgabeFrom,
                                             double aAddDegVorgabeTo) {
    FRefractionRangeAddDegVorgabeVerwenden = aAddDegVorgabeVerwenden;
    SetRefractionRangeAddDegVorgabeFrom(aAddDegVorgabeFrom);
    SetRefractionRangeAddDegVorgabeTo(aAddDegVorgabeTo);
    // Orders all pairs, not just the preset one, so meridian or cylinder bounds set singly in
    // reverse order are swapped here too.
    SortFromTo();
}

// Each pair is ordered on its own: percentages 100 and 0 become 0 and 100 without moving the
// meridian bounds they belong to. The single writers don't call this, so a pair changed through
// them can stay reversed until the next call.
void TVskxRefractionRange::SortFromTo() {
    OrderDoubles(FMaxMeridianFrom, FMaxMeridianTo);
    OrderDoubles(FCylinderFrom, FCylinderTo);
    OrderIntegers(FCylinderPartFrom, FCylinderPartTo);
    OrderDoubles(FAddDegFrom, FAddDegTo);
    OrderDoubles(FRefractionRangeAddDegVorgabeFrom, FRefractionRangeAddDegVorgabeTo);
}

void TVskxRefractionRange::AssignKeepAddDeg(const TVskxRefractionRange &aRefractionRange) {
    // The copy must come first, because the assignment below overwrites every field, including the
    // usage and preset that are put back from it.
    const TVskxRefractionRange own = *this;
    *this = aRefractionRange;
    fAddDegUsage = own.fAddDegUsage;
    SetAddDegFrom(own.AddDegFromEffektiv());
    SetAddDegTo(own.AddDegToEffektiv());
    FRefractionRangeAddDegVorgabeVerwenden = own.FRefractionRangeAddDegVorgabeVerwenden;
    SetRefractionRangeAddDegVorgabeFrom(own.FRefractionRangeAddDegVorgabeFrom);
    SetRefractionRangeAddDegVorgabeTo(own.FRefractionRangeAddDegVorgabeTo);
}

QString TVskxRefractionRange::UniqueId() const {
    // The effective bounds are used, so a preset of 1 to 3 and own bounds of 1 to 3 give the same
    // text. The order of the parts and the rounding to thousandths are part of the key; changing
    // either changes the ids.
    const QStringList parts{Thousandths(FMaxMeridianFrom),        Thousandths(FMaxMeridianTo),
                            Thousandths(FCylinderFrom),           Thousandths(FCylinderTo),
                            QString::number(FCylinderPartFrom),   QString::number(FCylinderPartTo),
                            Thousandths(AddDegFromEffektiv()),    Thousandths(AddDegToEffektiv())};
    return parts.join(QLatin1Char('X'));
}

void TVskxRefractionRange::SetMaxMeridianFrom(double aValue) {
    FMaxMeridianFrom = Ensure(aValue, -kMeridianBound, kMeridianBound);
}
void TVskxRefractionRange::SetMaxMeridianTo(double aValue) {
    FMaxMeridianTo = Ensure(aValue, -kMeridianBound, kMeridianBound);
}
void TVskxRefractionRange::SetCylinderFrom(double aValue) {
    FCylinderFrom = Ensure(aValue, -kCylinderBound, kCylinderBound);
}
void TVskxRefractionRange::SetCylinderTo(double aValue) {
    FCylinderTo = Ensure(aValue, -kCylinderBound, kCylinderBound);
}
void TVskxRefractionRange::SetCylinderPartFrom(int aValue) { FCylinderPartFrom = qBound(0, aValue, 100); }
void TVskxRefractionRange::SetCylinderPartTo(int aValue) { FCylinderPartTo = qBound(0, aValue, 100); }

void TVskxRefractionRange::SetAddDegFrom(double aValue) {
    // While the preset is in use the value is dropped silently, without an error; the caller has
    // to switch the flag off first.
    if (!FRefractionRangeAddDegVorgabeVerwenden) FAddDegFrom = Ensure(aValue, 0, kAddDegMax);
}
void TVskxRefractionRange::SetAddDegTo(double aValue) {
    if (!FRefractionRangeAddDegVorgabeVerwenden) FAddDegTo = Ensure(aValue, 0, kAddDegMax);
}
void TVskxRefractionRange::SetRefractionRangeAddDegVorgabeFrom(double aValue) {
    FRefractionRangeAddDegVorgabeFrom = Ensure(aValue, 0, kAddDegMax);
}
void TVskxRefractionRange::SetRefractionRangeAddDegVorgabeTo(double aValue) {
    FRefractionRangeAddDegVorgabeTo = Ensure(aValue, 0, kAddDegMax);
}

double TVskxRefractionRange::AddDegFromEffektiv() const {
    return FRefractionRangeAddDegVorgabeVerwenden ? FRefractionRangeAddDegVorgabeFrom : FAddDegFrom;
}
double TVskxRefractionRange::AddDegToEffektiv() const {
    return FRefractionRangeAddDegVorgabeVerwenden ? FRefractionRangeAddDegVorgabeTo : FAddDegTo;
}

double TVskxRefractionRange::MeridianUsingCylinderPart(double aSph, double acyl, int aCylPart) {
    // The percentage is an int but the product with the cylinder is a double, so nothing is cut
    // off. Sphere 4, cylinder -2 and 50 percent give 4 - (-1) = 5: a negative cylinder moves the
    // limit up.
    return aSph - aCylPart * acyl / 100;
}
double TVskxRefractionRange::MaxMeridianFrom_UsingCylRange() const {
    // Subtracting the greatest cylinder gives the lowest sphere limit found anywhere in the
    // cylinder interval, and the counterpart below subtracts the smallest to get the highest. Both
    // need ordered cylinder bounds.
    return FMaxMeridianFrom - FCylinderPartFrom * FCylinderTo / 100;
}
double TVskxRefractionRange::MaxMeridianTo_UsingCylRange() const {
    return FMaxMeridianTo - FCylinderPartTo * FCylinderFrom / 100;
}

void TVskxRefractionRange::FitRangeToValueRect(double aValueRectSphFrom, double aValueRectSphTo,
                                               double aValueRectCylinderFrom, double aValueRectCylinderTo,
                                               int aCylinderPartFrom, int aCylinderPartTo) {
    Clear();
    // Solves the two _UsingCylRange formulas for the meridian. Sphere -4 to 4, cylinder -2 to 0
    // and 100 percent twice give meridians -4 and 2, and MaxMeridianTo_UsingCylRange returns 2 + 2
    // = 4 again. This holds as long as no writer clamps. The pairs are not sorted here, and Clear
    // leaves the preset on with bounds 0.
    SetMaxMeridianFrom(aCylinderPartFrom * aValueRectCylinderTo / 100 + aValueRectSphFrom);
    SetMaxMeridianTo(aCylinderPartTo * aValueRectCylinderFrom / 100 + aValueRectSphTo);
    SetCylinderFrom(aValueRectCylinderFrom);
    SetCylinderTo(aValueRectCylinderTo);
    SetCylinderPartFrom(aCylinderPartFrom);
    SetCylinderPartTo(aCylinderPartTo);
}

void TVskxRefractionRange::FitRangeToValueRect(double aValueRectSphFrom, double aValueRectSphTo,
                                               double aValueRectCylinderFrom, double aValueRectCylinderTo,
                                               int aCylinderPartFrom, int aCylinderPartTo,
                                               TVskxRefractionRange &aRange) {
    aRange.FitRangeToValueRect(aValueRectSphFrom, aValueRectSphTo, aValueRectCylinderFrom, aValueRectCylinderTo,
                               aCylinderPartFrom, aCylinderPartTo);
}

bool TVskxRefractionRange::InCylRange(double acyl, double aCylinderFrom, double aCylinderTo) {
    return FloatBetween(acyl, aCylinderFrom, aCylinderTo);
}
bool TVskxRefractionRange::InCylRange(double acyl) const { return InCylRange(acyl, FCylinderFrom, FCylinderTo); }

bool TVskxRefractionRange::InSphRange(double aSph, double acyl, double aMaxMeridianFrom, int aCylinderPartFrom,
                                      double aMaxMeridianTo, int aCylinderPartTo) {
    // Both limits move with the cylinder. With meridians -4 and 4, 100 percent twice and cylinder
    // -1.5, the sphere may lie between -2.5 and 5.5.
    return FloatBetween(aSph, MeridianUsingCylinderPart(aMaxMeridianFrom, acyl, aCylinderPartFrom),
                        MeridianUsingCylinderPart(aMaxMeridianTo, acyl, aCylinderPartTo));
}
bool TVskxRefractionRange::InSphRange(double aSph, double acyl) const {
    return InSphRange(aSph, acyl, FMaxMeridianFrom, FCylinderPartFrom, FMaxMeridianTo, FCylinderPartTo);
}

bool TVskxRefractionRange::InRange(double aSph, double acyl, double aMaxMeridianFrom, double aMaxMeridianTo,
                                   double aCylinderFrom, double aCylinderTo, int aCylinderPartFrom,
                                   int aCylinderPartTo) {
    if (!InCylRange(acyl, aCylinderFrom, aCylinderTo)) {
        // Only a cylinder that fails as given is tried with its sign changed; one already inside
        // is never transposed, even if its sphere then fails. For cylinder interval -2 to 0,
        // sphere 1 with cylinder 1.5 becomes 2.5 with -1.5. The parameters are copies, so the
        // caller's values stay unchanged.
        if (!InCylRange(-acyl, aCylinderFrom, aCylinderTo)) return false;
        TransposeCylinder(aSph, acyl);
    }
    return InSphRange(aSph, acyl, aMaxMeridianFrom, aCylinderPartFrom, aMaxMeridianTo, aCylinderPartTo);
}

bool TVskxRefractionRange::InRange(double aSph, double acyl, double aAddDeg, double aMaxMeridianFrom,
                                   double aMaxMeridianTo, double aCylinderFrom, double aCylinderTo,
                                   int aCylinderPartFrom, int aCylinderPartTo, double aAddDegFrom,
                                   double aAddDegTo) {
    // The third dimension is compared directly, so its bounds must arrive in order: 3 and 1 would
    // admit nothing. It is unaffected by a transposition of the cylinder.
    return InRange(aSph, acyl, aMaxMeridianFrom, aMaxMeridianTo, aCylinderFrom, aCylinderTo, aCylinderPartFrom,
                   aCylinderPartTo) &&
           aAddDegFrom <= aAddDeg && aAddDeg <= aAddDegTo;
}

bool TVskxRefractionRange::InRange(double aSph, double acyl) const {
    return InRange(aSph, acyl, FMaxMeridianFrom, FMaxMeridianTo, FCylinderFrom, FCylinderTo, FCylinderPartFrom,
                   FCylinderPartTo);
}

bool TVskxRefractionRange::InRange(double aSph, double acyl, double aAddDeg, TVskXAddDegEnum aAddDegUsage) const {
    // The argument only picks the method; that method compares it with the stored usage and raises
    // when they differ. The call after the switch catches values outside the enum.
    switch (aAddDegUsage) {
    case adAdd: return InRangeAdd(aSph, acyl, aAddDeg);
    case adDeg: return InRangeDeg(aSph, acyl, aAddDeg);
    }
    RaiseCaseNotHandled(QStringLiteral("TVskxRefractionRange.InRange"), QStringLiteral("aAddDegUsage"));
}

bool TVskxRefractionRange::InRangeAdd(double aSphFar, double acyl, double aAdd) const {
    if (fAddDegUsage != adAdd)
        RaiseJxError(QStringLiteral("TVskxRefractionRange.InRangeAdd"),
                     QStringLiteral("Degression statt Addition vorhanden"));
    return InRange(aSphFar, acyl, aAdd, FMaxMeridianFrom, FMaxMeridianTo, FCylinderFrom, FCylinderTo,
                   FCylinderPartFrom, FCylinderPartTo, AddDegFromEffektiv(), AddDegToEffektiv());
}

bool TVskxRefractionRange::InRangeDeg(double aSphNear, double acyl, double aDeg) const {
    if (fAddDegUsage != adDeg)
        RaiseJxError(QStringLiteral("TVskxRefractionRange.InRangeDeg"),
                     QStringLiteral("Addition statt Degression vorhanden"));
    // The meridian bounds apply to the far sphere, so the degression is taken off the near one
    // first: near 2.5 with degression 1 is tested as 1.5.
    return InRange(aSphNear - aDeg, acyl, aDeg, FMaxMeridianFrom, FMaxMeridianTo, FCylinderFrom, FCylinderTo,
                   FCylinderPartFrom, FCylinderPartTo, AddDegFromEffektiv(), AddDegToEffektiv());
}

bool TVskxRefractionRange::RangeInCylRange(double aCylinderFrom1, double aCylinderTo1, double aCylinderFrom2,
                                           double aCylinderTo2) {
    return FloatRangesOverlap(aCylinderFrom1, aCylinderTo1, aCylinderFrom2, aCylinderTo2);
}
bool TVskxRefractionRange::RangeInCylRange(double aCylinderFrom, double aCylinderTo) const {
    return RangeInCylRange(aCylinderFrom, aCylinderTo, FCylinderFrom, FCylinderTo);
}

bool TVskxRefractionRange::RangeInSphRange(double aSphFrom, double aSphTo, double acyl, double aMaxMeridianFrom,
                                           int aCylinderPartFrom, double aMaxMeridianTo, int aCylinderPartTo) {
    return FloatRangesOverlap(aSphFrom, aSphTo, MeridianUsingCylinderPart(aMaxMeridianFrom, acyl, aCylinderPartFrom),
                              MeridianUsingCylinderPart(aMaxMeridianTo, acyl, aCylinderPartTo));
}
bool TVskxRefractionRange::RangeInSphRange(double aSphFrom, double aSphTo, double acyl) const {
    return RangeInSphRange(aSphFrom, aSphTo, acyl, FMaxMeridianFrom, FCylinderPartFrom, FMaxMeridianTo,
                           FCylinderPartTo);
}

bool TVskxRefractionRange::RangeInRange(double aSphFrom, double aSphTo, double aCylFrom, double aCylTo,
                                        double aMaxMeridianFrom, double aMaxMeridianTo, double aCylinderFrom,
                                        double aCylinderTo, int aCylinderPartFrom, int aCylinderPartTo) {
    // Unlike the value test, this one does not transpose: a cylinder interval of 1 to 2 finds no
    // overlap with -2 to 0.
    if (!RangeInCylRange(aCylFrom, aCylTo, aCylinderFrom, aCylinderTo)) return false;
    // The sphere limits depend on the cylinder, so the sphere interval is tried at the ends of
    // both cylinder intervals, and the first overlap is enough.
    for (double cyl : {aCylFrom, aCylTo, aCylinderFrom, aCylinderTo})
        if (RangeInSphRange(aSphFrom, aSphTo, cyl, aMaxMeridianFrom, aCylinderPartFrom, aMaxMeridianTo,
                            aCylinderPartTo))
            return true;
    return false;
}
bool TVskxRefractionRange::RangeInRange(double aSphFrom, double aSphTo, double aCylFrom, double aCylTo) const {
    return RangeInRange(aSphFrom, aSphTo, aCylFrom, aCylTo, FMaxMeridianFrom, FMaxMeridianTo, FCylinderFrom,
                        FCylinderTo, FCylinderPartFrom, FCylinderPartTo);
}

// ----------------------------------------------------- transpositions

namespace {
void Transpose(double &aSph, double &aCyl, int *aAchse) {
    // The sphere must be changed before the cylinder flips its sign. Sphere 1 with cylinder -2
    // becomes -1 with 2, and a second pass restores 1 with -2.
    aSph = aSph + aCyl;
    aCyl = -aCyl;
    // Keeps an axis from 0 to 179 in that span: 30 becomes 120, 90 becomes 0 and 100 becomes 10.
    // Callers without an axis pass a null pointer.
    if (aAchse) *aAchse = *aAchse + 90 >= 180 ? *aAchse - 90 : *aAchse + 90;
}
} // namespace

void TransposeToPlusCylinderAxis(double &aSph, double &aCyl, int &aAchse) {
    // A zero cylinder fails this strict comparison, as it does in the minus variants, so sphere
    // and axis stay as they are.
    if (aCyl < 0) Transpose(aSph, aCyl, &aAchse);
}
void TransposeToPlusCylinder(double &aSph, double &aCyl) {
    if (aCyl < 0) Transpose(aSph, aCyl, nullptr);
}
void TransposeToMinusCylinderAxis(double &aSph, double &aCyl, int &aAchse) {
    if (aCyl > 0) Transpose(aSph, aCyl, &aAchse);
}
void TransposeToMinusCylinder(double &aSph, double &aCyl) {
    if (aCyl > 0) Transpose(aSph, aCyl, nullptr);
}
void TransposeCylinderAxis(double &aSph, double &aCyl, int &aAchse) {
    // Without a cylinder there is nothing to convert, and the check keeps the axis from being
    // turned for nothing.
    if (!TightZero(aCyl)) Transpose(aSph, aCyl, &aAchse);
}
void TransposeCylinder(double &aSph, double &aCyl) {
    if (!TightZero(aCyl)) Transpose(aSph, aCyl, nullptr);
}
