/*
 * Holds the power ranges of a lens and answers questions about them: which diameters exist or can
 * be delivered for a refraction, bonus capability, delivery time, texts, bulk edits and XML.
 * Cylinder bounds are stored in plus form and turned into the catalogue's sign on the way in and
 * out. Most diameter questions run through GlasDurchmesserToArray, which collects matches from the
 * ranges and sorts them by a packed text key. Frequent questions read a compact copy of the ranges
 * kept by the list; changes to a range's values must reach the list through Touch, or that copy
 * goes stale.
 */
#include "catalogue/model/glaswirkung.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/rk7lensrange.h"
#include "catalogue/model/vskxenumfields.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/lieferbereich.h"

#include "catalogue/types/kombilabels.h"
#include "catalogue/types/valueroutines.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kSetCylVonBisSf6 = QStringLiteral("Tvsk6DataGlasWirkung.SetCylVonBisSf6");
const QString kSetCylVonBis = QStringLiteral("Tvsk6DataGlasWirkung.SetCylVonBis");

QString WithUnit(const QString &aText, bool aMitEinheit, int aEinheitTyp) {
    return aText + vsk6EinheitStr(aMitEinheit, aEinheitTyp);
}

// The text form of a diameter ("65/70E") packed big-endian into 64 bits:
// comparing keys compares the texts (a shorter text before its longer
// continuations), without building the texts.
quint64 TextKey(int aDm1, int aDm2, bool aElliptisch) {
    // A diameter without dm1 gets key 0. Each other diameter writes at least one digit, so its key
    // is never 0 and sorts behind this one.
    if (aDm1 == 0) return 0;
    quint64 key = 0;
    int n = 0;
    const auto put = [&](char c) {
        // Eight characters fill the word and later ones are dropped, so keys tell texts apart only
        // within their first eight characters. Two-digit diameters need at most six, as in 65/70E.
        if (n < 8) {
            key = (key << 8) | quint8(c);
            ++n;
        }
    };
    const auto number = [&](int v) {
        if (v >= 0 && v < 100) {
            if (v >= 10) put(char('0' + v / 10));
            put(char('0' + v % 10));
            return;
        }
        if (v < 0) {
            put('-');
            v = -v;
        }
        // The digits come out lowest first, so they are buffered and written backwards. Ten digits
        // are enough for an int.
        char digits[11];
        int d = 0;
        do {
            digits[d++] = char('0' + v % 10);
            v /= 10;
        } while (v && d < 10);
        while (d) put(digits[--d]);
    };
    number(aDm1);
    // A second diameter counts only when positive, so 65 with a dm2 of 0 has the same key as plain
    // 65.
    if (aDm2 > 0) {
        put('/');
        number(aDm2);
    }
    if (aElliptisch) put('E');
    // Moves the first character into the top byte, so that texts of different length compare from
    // the left: 65 becomes 0x3635000000000000 and 65/70E becomes 0x36352F3730450000. The zero
    // bytes at the end are lower than any character, which puts 65 before 65/70. At least one
    // character was written, so the shift stays at 56 or below and never reaches the undefined 64.
    return key << (8 * (8 - n));
}

quint64 TextKey(const Tvsk6Durchmesser &aDm) { return TextKey(aDm.fdm1, aDm.fdm2, aDm.felliptisch); }

// Sorted as texts, equal texts once.
void SortDiameters(Tvsk6DurchmesserArray &aArray) {
    // std::unique removes only neighbours, so sorting and comparing must use the same key for
    // equal texts to end up side by side.
    std::sort(aArray.begin(), aArray.end(), DiameterTextLess);
    aArray.erase(std::unique(aArray.begin(), aArray.end(),
                             [](const Tvsk6Durchmesser &a, const Tvsk6Durchmesser &b) { return TextKey(a) == TextKey(b); }),
                 aArray.end());
}

// The cylinder bound as it will stand after the bulk edit: the new value when it is to change,
// else the present one in the catalogue's sign. The check and the assignment both use it and so
// judge and store the same pair.
double CylValueForCheck(const Tvsk6DataGlasWirkungBulkEditData &aData, const Tvsk6DataGlasWirkung &aWirkung,
                        bool aVon) {
    if (aVon) return aData.CylVon.DoChange ? aData.CylVon.Value : aWirkung.CylVon();
    return aData.CylBis.DoChange ? aData.CylBis.Value : aWirkung.CylBis();
}

} // namespace

bool DiameterTextLess(const Tvsk6Durchmesser &a, const Tvsk6Durchmesser &b) { return TextKey(a) < TextKey(b); }

QString VskxLieferbarAbStr(TDateTime aLieferbarAb) {
    // A date value of 1 or less counts as not set; ClearData leaves 0, which therefore reads as
    // available at once.
    return aLieferbarAb > 1 ? DateToStrOrEmpty(aLieferbarAb) : TVskxNode::LanguageText(vsk6Lng000_sofort);
}

QString VskxLieferbarBisStr(TDateTime aLieferbarBis) {
    return aLieferbarBis > 1 ? DateToStrOrEmpty(aLieferbarBis) : TVskxNode::LanguageText(vsk6Lng000_OhneBegrenzung);
}

void Tvsk6DataGlasWirkungBulkEditData::Clear() {
    // The chosen delivery range outlives the reset: both fields are saved before the whole record
    // goes back to its defaults and are put back afterwards.
    const bool lbDoChange = LieferbereichIndexDoChange;
    const TjxBulkEditDataInteger lb = LieferbereichIndex;
    *this = Tvsk6DataGlasWirkungBulkEditData();
    LieferbereichIndexDoChange = lbDoChange;
    LieferbereichIndex = lb;
}

// ---------------------------------------------------------------- values

void Tvsk6DataGlasWirkung::Touch() const {
    // Tells the owning list that a value changed, since its compact copy of the ranges must not
    // outlive the change. A range outside a list has nobody to tell.
    if (Tvsk6DataGlasWirkungsListe *liste = ParentWirkungsListe()) liste->Touch();
}

void Tvsk6DataGlasWirkung::SetSphVonBis(double aSphVon, double aSphBis) {
    // The sphere bounds are kept in the order given, while the setters for addition and cylinder
    // sort theirs.
    fsphVon = aSphVon;
    fsphbis = aSphBis;
    Touch();
}

void Tvsk6DataGlasWirkung::SetAddVonBis(double aAddVon, double aAddBis) {
    // Swapped bounds are put in order, so 3.00 and 0.75 become 0.75 to 3.00.
    // GlasDurchmesserToArray tests against a lower and an upper bound, and a reversed range would
    // match no addition.
    fAddVon = std::min(aAddVon, aAddBis);
    fAddBis = std::max(aAddVon, aAddBis);
    Touch();
}

void Tvsk6DataGlasWirkung::SetCylVonBisSf6(double aCyl1Sf6, double aCyl2Sf6) {
    // The lens's code 1 goes into the error texts so that the user can find the range; it is empty
    // for a range without a lens.
    const QString code = QStringLiteral(" -> Glascode:") + GlasEDV(1);
    if (aCyl1Sf6 < 0)
        RaiseJxError(kSetCylVonBisSf6, QStringLiteral("nur Positive Werte für aCyl1Sf6 möglich: ") +
                                           FloatToStrPoint(false, aCyl1Sf6) + code);
    if (aCyl2Sf6 < 0)
        RaiseJxError(kSetCylVonBisSf6, QStringLiteral("nur Positive Werte für aCyl2Sf6 möglich: ") +
                                           FloatToStrPoint(false, aCyl2Sf6) + code);
    // The stored pair is kept with the smaller value first. CylVon and CylBis depend on this when
    // they swap the bounds for a minus-cylinder catalogue.
    fCylVonSF6 = std::min(aCyl1Sf6, aCyl2Sf6);
    fCylBisSF6 = std::max(aCyl1Sf6, aCyl2Sf6);
    Touch();
}

namespace {
bool PreisdefinitionCylinderPlus(const TVskxNode &aNode) {
    const Tvsk6Dataobject *root = aNode.Rootvsk6Dataobject();
    // A range that hangs in no catalogue is treated as plus cylinder, which is also the stored
    // form.
    return !root || root->Adressliste().PreisdefinitionCylinderPlus();
}
} // namespace

// In a minus-cylinder catalogue the bounds change both sign and place, so that the lower one stays
// first: a stored 0.25 to 2.00 reads as -2.00 to -0.25.
double Tvsk6DataGlasWirkung::CylVon() const { return PreisdefinitionCylinderPlus(*this) ? fCylVonSF6 : -fCylBisSF6; }

double Tvsk6DataGlasWirkung::CylBis() const { return PreisdefinitionCylinderPlus(*this) ? fCylBisSF6 : -fCylVonSF6; }

void Tvsk6DataGlasWirkung::SetCylVonBis(double aCyl1, double aCyl2) {
    if (PreisdefinitionCylinderPlus(*this)) {
        // Written so that a value that is not a number is refused too.
        if (!(aCyl1 >= 0))
            RaiseJxError(kSetCylVonBis, QStringLiteral("PreisdefinitionPlusCylinder -> nur Positive Werte für aCyl1 möglich: ") +
                                            FloatToStrPoint(false, aCyl1));
        if (!(aCyl2 >= 0))
            RaiseJxError(kSetCylVonBis, QStringLiteral("PreisdefinitionPlusCylinder -> nur Positive Werte für aCyl2 möglich: ") +
                                            FloatToStrPoint(false, aCyl2));
        SetCylVonBisSf6(aCyl1, aCyl2);
    } else {
        if (!(aCyl1 <= 0))
            RaiseJxError(kSetCylVonBis, QStringLiteral("PreisdefinitionMinusCylinder -> nur negative Werte für aCyl1 möglich: ") +
                                            FloatToStrPoint(false, aCyl1));
        if (!(aCyl2 <= 0))
            RaiseJxError(kSetCylVonBis, QStringLiteral("PreisdefinitionMinusCylinder -> nur negative Werte für aCyl2 möglich: ") +
                                            FloatToStrPoint(false, aCyl2));
        // Back to the stored plus form: -2.00 and -0.25 are passed as 2.00 and 0.25, sorted to
        // 0.25 and 2.00, and CylVon then answers -2.00 again. Zero is accepted under either sign
        // convention.
        SetCylVonBisSf6(-aCyl1, -aCyl2);
    }
}

QString Tvsk6DataGlasWirkung::getSchichtCode(int aIndex) const {
    // Layers are numbered 1 to 5 outside and 0 to 4 in the array; any other number answers an
    // empty code.
    return aIndex >= 1 && aIndex <= 5 ? fSchichtCode[size_t(aIndex - 1)] : QString();
}

void Tvsk6DataGlasWirkung::SetSchichtCode(int aIndex, const QString &Value) {
    // A layer number outside 1 to 5 is ignored. The list is not told, because its compact copy
    // holds no coating codes.
    if (aIndex >= 1 && aIndex <= 5) fSchichtCode[size_t(aIndex - 1)] = Value;
}

QString Tvsk6DataGlasWirkung::SchichtName(int aIndex, bool aEdvBeiWildCard) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return QString();
    const QString code = getSchichtCode(aIndex);
    const Tvsk6DataBeschichtung *besch = root->Beschichtungsliste().BeschichtungsObjectByEdvCode(code, 1);
    // A code that the catalogue does not know leaves the name empty; the label is then formed from
    // the code alone. The wildcard option has an effect only for layer 1.
    const QString name = besch ? besch->GetBezeichnung(1, blkLang) : QString();
    return vsk6KombiBeschichtungBezeichnung(code, name, aIndex == 1 && aEdvBeiWildCard);
}

void Tvsk6DataGlasWirkung::SetSchichtName(int aIndex, bool aEdvBeiWildCard, const QString &Value) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    QString code;
    if (root) {
        QStringList codes;
        // The way back from SchichtName: the coating list looks up the codes for the name, and the
        // first hit, or an empty code, is offered to the label routine, which settles the final
        // code. Without a catalogue root the layer's code is cleared.
        root->Beschichtungsliste().BeschichtungsEdvCodesFromNamen(QStringList{Value}, codes);
        code = vsk6KombiBeschichtungCodeFromBezeichnung(Value, codes.isEmpty() ? QString() : codes.front());
    }
    SetSchichtCode(aIndex, code);
}

QString Tvsk6DataGlasWirkung::Schichtname1Bis5(bool aEdvBeiWildCard) const {
    // Layers without code are left out (not named by the no-coating label).
    QString text = SchichtName(1, aEdvBeiWildCard);
    for (int i = 2; i <= 5; ++i)
        if (!getSchichtCode(i).isEmpty()) text += QStringLiteral(" / ") + SchichtName(i, aEdvBeiWildCard);
    return text;
}

Tvsk6DataAdressGueltigkeitHelper Tvsk6DataGlasWirkung::AdressGueltigkeit() const {
    // The helper works directly on this range's own list of excluded addresses, hence the
    // const_cast: ReadUAE stores through it, although this method is const.
    return Tvsk6DataAdressGueltigkeitHelper(Rootvsk6Dataobject(),
                                            const_cast<QStringList *>(&fUngueltigeAdressenEdvCodes));
}

bool Tvsk6DataGlasWirkung::IsAdresseCodeSubcodeGueltig(const QString &aAdresseEdvCodeSubcodeLand) const {
    // The range lists the addresses that are excluded, so a code is valid when it is not found
    // there. An empty code is never valid.
    if (aAdresseEdvCodeSubcodeLand.isEmpty()) return false;
    return !ContainsTextAscii(fUngueltigeAdressenEdvCodes, aAdresseEdvCodeSubcodeLand);
}

// ---------------------------------------------------------------- owner

Tvsk6DataGlasWirkungsListe *Tvsk6DataGlasWirkung::ParentWirkungsListe() const {
    return jx_cast<Tvsk6DataGlasWirkungsListe>(Parent());
}

Tvsk6DataGlas *Tvsk6DataGlasWirkung::ParentGlas() const {
    const Tvsk6DataGlasWirkungsListe *liste = ParentWirkungsListe();
    return liste ? liste->ParentGlas() : nullptr;
}

QString Tvsk6DataGlasWirkung::GlasEDV(int aBezeichnungsnummer) const {
    const Tvsk6DataGlas *glas = ParentGlas();
    return glas ? glas->GetEDVCode(aBezeichnungsnummer) : QString();
}

QString Tvsk6DataGlasWirkung::GlasBezeichnung(int aIndex) const {
    const Tvsk6DataGlas *glas = ParentGlas();
    return glas ? glas->GetBezeichnung(aIndex, blkLang) : QString();
}

QString Tvsk6DataGlasWirkung::Lieferbereichname() const {
    const Tvsk6DataGlas *glas = ParentGlas();
    const Tvsk6DataLieferbereichsbezeichnungsliste *liste = glas ? glas->LieferbereichsListe() : nullptr;
    // The name belongs to the lens's own delivery range list; when the lens or that list is absent
    // the name is empty.
    return liste ? liste->LieferbereichsbezeichnungNameByID(FLieferbereichIndex) : QString();
}

bool Tvsk6DataGlasWirkung::HauptschnittInklAdd() const {
    const Tvsk6DataGlas *glas = ParentGlas();
    return glas && glas->HauptschnittInklAdd();
}

// ---------------------------------------------------------------- tests

bool Tvsk6DataGlasWirkung::SphCylImWirkbereich(double aSph, double aCyl, double aAdd) const {
    return SphCylImWirkbereich(aSph, aCyl, aAdd, HauptschnittInklAdd());
}

bool Tvsk6DataGlasWirkung::SphCylRangeImWirkbereich(double aSphVon, double aCylVon, double aSphBis, double aCylBis,
                                                    double aAdd) const {
    // Callers may pass the bounds in either order. WirkungBonusfaehig relies on this: it negates a
    // sphere region such as 1.25 to 2.00 and so passes -1.25 to -2.00.
    if (aSphVon > aSphBis) std::swap(aSphVon, aSphBis);
    if (aCylVon > aCylBis) std::swap(aCylVon, aCylBis);
    // Fetched once for the whole scan, since it is found through the parent lens. A region of
    // sphere -6 to 6 and cylinder 0 to 4 has 49 times 17, that is 833 points.
    const bool haupt = HauptschnittInklAdd();
    // The corners come first, as they often settle the question, and because the raster below can
    // miss the upper ones: from 0 to 0.60 it stops at 0.50.
    if (SphCylImWirkbereich(aSphVon, aCylVon, aAdd, haupt) || SphCylImWirkbereich(aSphBis, aCylVon, aAdd, haupt) ||
        SphCylImWirkbereich(aSphVon, aCylBis, aAdd, haupt) || SphCylImWirkbereich(aSphBis, aCylBis, aAdd, haupt))
        return true;
    // Walks the region in quarter steps, so a range lying wholly inside it is found although no
    // corner hits it. 0.25 is exact in binary, so quarter values do not drift and the upper bound
    // is reached.
    for (double sph = aSphVon; sph <= aSphBis; sph += 0.25)
        for (double cyl = aCylVon; cyl <= aCylBis; cyl += 0.25)
            if (SphCylImWirkbereich(sph, cyl, aAdd, haupt)) return true;
    return false;
}

void Tvsk6DataGlasWirkung::FillDurchmesserArray(Tvsk6DurchmesserArray &aArray, bool aMitHauptdurchmesser) const {
    aArray.clear();
    DurchmesserStufenToArray(fDM, fKleinsterDM, fAbstufungZumKleinstenDM, aArray);
    // The main diameter goes behind the derived ones. DMStr asks without it and can therefore take
    // the last entry as the end of the steps.
    if (aMitHauptdurchmesser) aArray.append(fDM);
}

bool Tvsk6DataGlasWirkung::IsKleinererDurchmesser(const Tvsk6Durchmesser &aDurchmesser) const {
    Tvsk6DurchmesserArray derived;
    FillDurchmesserArray(derived, false);
    // Only sizes reached by the steps count here; the main diameter was left out of the array on
    // purpose.
    for (const Tvsk6Durchmesser &dm : derived)
        if (dm.SameAs(aDurchmesser)) return true;
    return false;
}

// ---------------------------------------------------------------- bulk edit

void Tvsk6DataGlasWirkung::CheckBulkEditData(const Tvsk6DataGlasWirkungBulkEditData &aData) const {
    // Only the cylinder is judged here, so an edit that leaves both of its bounds alone has
    // nothing to check.
    if (!aData.CylVon.DoChange && !aData.CylBis.DoChange) return;
    // The resulting pair is tested, not just the new value, with the bound that stays taken from
    // the range itself. The rule is that of SetCylVonBis, applied before anything has been
    // changed.
    const double von = CylValueForCheck(aData, *this, true);
    const double bis = CylValueForCheck(aData, *this, false);
    const bool plus = PreisdefinitionCylinderPlus(*this);
    const auto check = [&](double aValue, const char *aName) {
        if (plus && aValue < 0)
            RaiseJxError(kSetCylVonBis, QStringLiteral("PreisdefinitionPlusCylinder -> nur Positive Werte für ") +
                                            QLatin1String(aName) + QStringLiteral(" möglich: ") + FloatToStrPoint(false, aValue));
        if (!plus && aValue > 0)
            RaiseJxError(kSetCylVonBis, QStringLiteral("PreisdefinitionMinusCylinder -> nur negative Werte für ") +
                                            QLatin1String(aName) + QStringLiteral(" möglich: ") + FloatToStrPoint(false, aValue));
    };
    check(von, "aCyl1");
    check(bis, "aCyl2");
}

void Tvsk6DataGlasWirkung::AssignBulkEditData(const Tvsk6DataGlasWirkungBulkEditData &aData) {
    if (aData.Elliptisch.DoChange && aData.Elliptisch.Value != fDM.felliptisch) fDM.felliptisch = aData.Elliptisch.Value;
    if (aData.sphVon.DoChange) fsphVon = aData.sphVon.Value;
    if (aData.sphbis.DoChange) fsphbis = aData.sphbis.Value;
    if (aData.SphStufeDoChange) fSphStufe = aData.SphStufe;
    // Both bounds go in together because the setter sorts them: with a stored 0.25 to 2.00 in a
    // plus catalogue, a new lower bound of 3.00 gives the pair 3.00 and 2.00, stored as 2.00 to
    // 3.00.
    if (aData.CylVon.DoChange || aData.CylBis.DoChange)
        SetCylVonBis(CylValueForCheck(aData, *this, true), CylValueForCheck(aData, *this, false));
    if (aData.CylStufeDoChange) fCylStufe = aData.CylStufe;
    if (aData.CylWirkVon.DoChange) fCylWirkVon = aData.CylWirkVon.Value;
    if (aData.CylWirkBis.DoChange) fCylWirkBis = aData.CylWirkBis.Value;
    if (aData.AddVon.DoChange) fAddVon = aData.AddVon.Value;
    if (aData.AddBis.DoChange) fAddBis = aData.AddBis.Value;
    if (aData.AddStufeDoChange) fAddStufe = aData.AddStufe;
    if (aData.PrismaBis.DoChange) fPrismaBis = aData.PrismaBis.Value;
    if (aData.LieferbarAb.DoChange) fLieferbarAb = aData.LieferbarAb.Value;
    if (aData.LieferbarBis.DoChange) fLieferbarBis = aData.LieferbarBis.Value;
    if (aData.Lagerglas.DoChange) fLagerglas = aData.Lagerglas.Value;
    if (aData.Lieferzeit.DoChange) fLieferzeit = aData.Lieferzeit.Value;
    if (aData.Rabattfaehig.DoChange) fRabattfaehig = aData.Rabattfaehig.Value;
    if (aData.DFUERabatt.DoChange) fDFUERabatt = aData.DFUERabatt.Value;
    if (aData.Onlinebestellung.DoChange) fOnlinebestellung = aData.Onlinebestellung.Value;
    if (aData.KleinsterDM.DoChange && aData.KleinsterDM.Value != fKleinsterDM.fdm1) fKleinsterDM.SetDm1(aData.KleinsterDM.Value);
    if (aData.AbstufungZumKleinstenDM.DoChange) fAbstufungZumKleinstenDM = aData.AbstufungZumKleinstenDM.Value;
    if (aData.KleinsteDezentration.DoChange) fKleinsteDezentration = aData.KleinsteDezentration.Value;
    // Most values above are written straight into the fields, so the list must hear of them here;
    // otherwise its compact copy would go on answering with the old bounds.
    Touch();
}

void AssignBulkEditDataToArray(const Tvsk6DataGlasWirkungSimpleList &aArray,
                               const Tvsk6DataGlasWirkungBulkEditData &aData) {
    // Two passes: all ranges are checked before the first one changes, so an error raised by these
    // checks for the third of five ranges leaves all five as they were. The test of the smallest
    // diameter, 0 to 99, belongs to the first pass for the same reason.
    for (const Tvsk6DataGlasWirkung *wirkung : aArray) {
        wirkung->CheckBulkEditData(aData);
        if (aData.KleinsterDM.DoChange)
            CheckIndexRange(aData.KleinsterDM.Value, 0, 99, QStringLiteral("Tvsk6Durchmesser.CheckDMValue"));
    }
    for (Tvsk6DataGlasWirkung *wirkung : aArray) wirkung->AssignBulkEditData(aData);
}

// ---------------------------------------------------------------- texts

QString Tvsk6DataGlasWirkung::SphVonStr(bool aMitEinheit) const {
    return WithUnit(FloatToStrDecimals(2, true, false, fsphVon), aMitEinheit, 2);
}
QString Tvsk6DataGlasWirkung::SphbisStr(bool aMitEinheit) const {
    return WithUnit(FloatToStrDecimals(2, true, false, fsphbis), aMitEinheit, 2);
}
QString Tvsk6DataGlasWirkung::CylVonStr(bool aMitEinheit) const {
    // Taken through CylVon and not from the stored field, so the text shows the catalogue's
    // cylinder sign.
    return WithUnit(FloatToStrDecimals(2, false, false, CylVon()), aMitEinheit, 2);
}
QString Tvsk6DataGlasWirkung::CylBisStr(bool aMitEinheit) const {
    return WithUnit(FloatToStrDecimals(2, false, false, CylBis()), aMitEinheit, 2);
}
QString Tvsk6DataGlasWirkung::AddVonStr(bool aMitEinheit) const {
    return WithUnit(FloatToStrDecimals(2, false, false, fAddVon), aMitEinheit, 2);
}
QString Tvsk6DataGlasWirkung::AddBisStr(bool aMitEinheit) const {
    return WithUnit(FloatToStrDecimals(2, false, false, fAddBis), aMitEinheit, 2);
}
QString Tvsk6DataGlasWirkung::PrismaBisStr(bool aMitEinheit) const {
    return WithUnit(FloatToStrDecimals(2, false, false, fPrismaBis), aMitEinheit, 5);
}
QString Tvsk6DataGlasWirkung::CylWirkVonStr(bool aMitEinheit) const {
    return WithUnit(QString::number(fCylWirkVon), aMitEinheit, 3);
}
QString Tvsk6DataGlasWirkung::CylWirkBisStr(bool aMitEinheit) const {
    return WithUnit(QString::number(fCylWirkBis), aMitEinheit, 3);
}
QString Tvsk6DataGlasWirkung::LieferzeitStr(bool MitEinheit) const {
    return WithUnit(QString::number(fLieferzeit), MitEinheit, 4);
}
QString Tvsk6DataGlasWirkung::BonusfaehigStr(bool jn) const {
    return BoolAttributeStr(fRabattfaehig, jn, LanguageText(vsk6Lng000_Bonusfaehig));
}
QString Tvsk6DataGlasWirkung::DFUERabattStr(bool jn) const {
    return BoolAttributeStr(fDFUERabatt, jn, LanguageText(vsk6Lng000_DFueRabatt));
}
QString Tvsk6DataGlasWirkung::LagerglasStr(bool jn) const {
    return BoolAttributeStr(fLagerglas, jn, LanguageText(vsk6Lng000_Lagerglas));
}
QString Tvsk6DataGlasWirkung::OnlinebestellungStr(bool jn) const {
    return BoolAttributeStr(fOnlinebestellung, jn, LanguageText(vsk6Lng000_Onlinebestellung));
}
QString Tvsk6DataGlasWirkung::SchichtImPreisStr(bool jn) const {
    return BoolAttributeStr(fSchichtImPreis, jn, LanguageText(vsk6Lng000_SchichtimPreisenthalten));
}
QString Tvsk6DataGlasWirkung::LieferbarAbStr() const { return VskxLieferbarAbStr(fLieferbarAb); }
QString Tvsk6DataGlasWirkung::LieferbarBisStr() const { return VskxLieferbarBisStr(fLieferbarBis); }
QString Tvsk6DataGlasWirkung::LieferbarAbBisStr() const { return LieferbarAbStr() + QStringLiteral(" - ") + LieferbarBisStr(); }

QString Tvsk6DataGlasWirkung::DMStr(bool aMitKleinerenDM, bool aKleinererDurchmesserVerkuerzen) const {
    if (fDM.fdm1 == 0) return LanguageText(vsk6Lng000_KeinDurchmesserAngegeben);
    QString text = fDM.AsString();
    if (!aMitKleinerenDM) return text;
    Tvsk6DurchmesserArray derived;
    FillDurchmesserArray(derived, false);
    if (derived.isEmpty()) return text;
    // The short form names only the main diameter and the last step. If the steps from 70 are 65,
    // 60 and 55, it reads 70 |..| 55, while the long form lists all four.
    if (aKleinererDurchmesserVerkuerzen) return text + QStringLiteral(" |..| ") + derived.back().AsString();
    for (const Tvsk6Durchmesser &dm : derived) text += QStringLiteral(" | ") + dm.AsString();
    return text;
}

QString Tvsk6DataGlasWirkung::KleinsterDurchmesserStr() const {
    return DurchmesserMitStufeStr(fKleinsterDM, fAbstufungZumKleinstenDM);
}

QString Tvsk6DataGlasWirkung::SphVonBisStr(bool aMitEinheit, const QString &aTrenner) const {
    return SphVonStr(aMitEinheit) + aTrenner + SphbisStr(aMitEinheit);
}
QString Tvsk6DataGlasWirkung::CylVonBisStr(bool aMitEinheit, const QString &aTrenner) const {
    return CylVonStr(aMitEinheit) + aTrenner + CylBisStr(aMitEinheit);
}
QString Tvsk6DataGlasWirkung::CylWirkVonBisStr(bool aMitEinheit, const QString &aTrenner) const {
    return CylWirkVonStr(aMitEinheit) + aTrenner + CylWirkBisStr(aMitEinheit);
}
QString Tvsk6DataGlasWirkung::AddVonBisStr(bool aMitEinheit, const QString &aTrenner) const {
    return AddVonStr(aMitEinheit) + aTrenner + AddBisStr(aMitEinheit);
}

// ---------------------------------------------------------------- persistence

void Tvsk6DataGlasWirkung::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    // The zeros set here are the values that other methods read as not given: dates of 0 as at
    // once and without limit, a dm1 of 0 as no diameter, a delivery time of 0 as unknown.
    fPrismaBis = fsphVon = fsphbis = fCylVonSF6 = fCylBisSF6 = fAddVon = fAddBis = 0;
    fAddStufe = as025;
    fLagerglas = fRabattfaehig = false;
    fLieferbarBis = fLieferbarAb = 0;
    for (QString &code : fSchichtCode) code.clear();
    FLieferbereichIndex = 0;
    fLieferzeit = 0;
    fDM.Clear();
    fCylWirkVon = fCylWirkBis = 0;
    fSchichtImPreis = fDFUERabatt = fOnlinebestellung = fMarkiert = false;
    // The list colour and the mark are reset too, but they are not among the fields in XmlFields
    // and so are not saved with the range.
    fListColor = clWhite;
    fKleinsterDM.Clear();
    fAbstufungZumKleinstenDM = 0;
    fCylStufe = fSphStufe = as025;
    fKleinsteDezentration = 0;
    fUngueltigeAdressenEdvCodes.clear();
    Touch();
}

void Tvsk6DataGlasWirkung::XmlEndElement(TVskxXmlReader &aReader) {
    // Loading fills the fields through the table in XmlFields, mostly without the setters, so the
    // list is told once here when the element is complete.
    Touch();
    TCustomVskxObject::XmlEndElement(aReader);
}

void Tvsk6DataGlasWirkung::ReadDM(TVskxNode &aNode, const QString &aText) {
    static_cast<Tvsk6DataGlasWirkung &>(aNode).fDM = Tvsk6Durchmesser::CreateAndEnsureDmRange(aText);
}

// Clamped like "DM": a number above 99 no longer ends the load.
void Tvsk6DataGlasWirkung::ReadKleinsterDM(TVskxNode &aNode, const QString &aText) {
    static_cast<Tvsk6DataGlasWirkung &>(aNode).fKleinsterDM = Tvsk6Durchmesser::CreateAndEnsureDmRange(aText);
}

void Tvsk6DataGlasWirkung::ReadUAE(TVskxNode &aNode, const QString &aText) {
    static_cast<Tvsk6DataGlasWirkung &>(aNode).AdressGueltigkeit().SetUngueltigeAdressenEdvCodes(aText);
}

void Tvsk6DataGlasWirkung::WriteUAE(const TVskxNode &aNode, TVskxXmlWriter &aWriter, const TVskxField &aField) {
    // The excluded addresses are joined into one text field, which ReadUAE hands back to the
    // validity helper as a whole.
    aWriter.Text(aField.Name, LinesToText(static_cast<const Tvsk6DataGlasWirkung &>(aNode).fUngueltigeAdressenEdvCodes),
                 true);
}

namespace {
template <int I>
TVskxField CoatingCodeField(const char *aName) {
    // The layer number is a template argument, so the two lambdas need no capture and each layer
    // gets its own pair of functions.
    return VskxCustom(
        aName, [](TVskxNode &n, const QString &t) { static_cast<Tvsk6DataGlasWirkung &>(n).SetSchichtCode(I, t); },
        [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
            w.Text(f.Name, static_cast<const Tvsk6DataGlasWirkung &>(n).getSchichtCode(I), true);
        });
}

template <auto M>
TVskxField DiameterTextField(const char *aName, void (*aRead)(TVskxNode &, const QString &)) {
    // Writing takes the member from the template argument; reading comes in as a separate function
    // because it has to clamp the numbers.
    return VskxCustom(aName, aRead, [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
        w.Text(f.Name, vskx_detail::Member<M>(n).AsString(), false);
    });
}
} // namespace

const TVskxFieldTable &Tvsk6DataGlasWirkung::XmlFields() const {
    using W = Tvsk6DataGlasWirkung;
    // Built once on the first call and then shared, with the base class's fields in front. The
    // names are the stored format, mixed capitals included: renaming one would leave that value
    // unread in existing catalogues. The cylinder is written in its plus form, whatever sign the
    // catalogue uses for display.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            DiameterTextField<&W::fDM>("DM", &W::ReadDM),
            VskxFloat<&W::fsphVon>("SphV"),
            VskxFloat<&W::fsphbis>("SphB"),
            VskxFloat<&W::fCylVonSF6>("cylV"),
            VskxFloat<&W::fCylBisSF6>("CylB"),
            VskxInt<&W::fCylWirkVon>("cylWV"),
            VskxInt<&W::fCylWirkBis>("CylWB"),
            VskxFloat<&W::fPrismaBis>("PV"),
            VskxFloat<&W::fAddVon>("AddV"),
            VskxFloat<&W::fAddBis>("AddB"),
            VskxEnum<&W::fAddStufe>("AddS"),
            CoatingCodeField<1>("BEDV1"),
            CoatingCodeField<2>("BEDV2"),
            CoatingCodeField<3>("BEDV3"),
            CoatingCodeField<4>("BEDV4"),
            CoatingCodeField<5>("BEDV5"),
            VskxBool<&W::fSchichtImPreis>("SIP", TVskxBoolForm::Digit, true),
            VskxDate<&W::fLieferbarAb>("LA", TVskxDateForm::DateOnly),
            VskxDate<&W::fLieferbarBis>("LB", TVskxDateForm::DateOnly),
            VskxBool<&W::fLagerglas>("Lag", TVskxBoolForm::Digit, true),
            VskxBool<&W::fRabattfaehig>("BF", TVskxBoolForm::Digit, true),
            VskxBool<&W::fDFUERabatt>("DFUR", TVskxBoolForm::Digit, true),
            VskxBool<&W::fOnlinebestellung>("OLB", TVskxBoolForm::Digit, true),
            VskxInt<&W::FLieferbereichIndex>("LBI"),
            VskxInt<&W::fLieferzeit>("LZ"),
            DiameterTextField<&W::fKleinsterDM>("KLDM", &W::ReadKleinsterDM),
            VskxInt<&W::fAbstufungZumKleinstenDM>("KLDMA"),
            VskxEnum<&W::fSphStufe>("SphS"),
            VskxEnum<&W::fCylStufe>("CylS"),
            VskxCustom("UAE", &W::ReadUAE, &W::WriteUAE),
            VskxInt<&W::fKleinsteDezentration>("KLDE"),
        });
    return table;
}

QString Tvsk6DataGlasWirkung::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Glaswirkung)) + GlasEDV(1) +
           QLatin1Char(' ') + GlasBezeichnung(1);
}

void Tvsk6DataGlasWirkung::FillErrorInfoToStrings(QStringList &aErrorInfo) const {
    TCustomVskxObject::FillErrorInfoToStrings(aErrorInfo);
    // 99 is the upper end of the range that bulk edits accept, and clamped reading can leave a
    // number at that limit, so such a diameter is reported.
    if (fDM.fdm1 == 99 || fDM.fdm2 == 99) aErrorInfo.append(QStringLiteral("Durchmesser ") + fDM.AsString());
    // Steps without a smallest diameter have no end to run to, so the combination is reported.
    if (fAbstufungZumKleinstenDM > 0 && fKleinsterDM.fdm1 == 0)
        aErrorInfo.append(QStringLiteral("Kein \"kleinster Durchmesser angegeben bei Durchmesser: ") + fDM.AsString());
}

// ---------------------------------------------------------------- list

Tvsk6DataGlas *Tvsk6DataGlasWirkungsListe::ParentGlas() const { return jx_cast<Tvsk6DataGlas>(Parent()); }

Tvsk6DataGlasWirkungSimpleList Tvsk6DataGlasWirkungsListe::AsArray() const {
    Tvsk6DataGlasWirkungSimpleList result;
    result.reserve(size_t(Count()));
    // These are pointers to the list's own ranges, so the array is valid only as long as those
    // ranges exist.
    for (int i = 0; i < Count(); ++i) result.push_back(Items(i));
    return result;
}

void Tvsk6DataGlasWirkungsListe::Assign(const Tvsk6DataGlasWirkungsListe &aSource, bool aKeepExisting) {
    // Replacing a list by itself changes nothing. With aKeepExisting the call goes on and appends
    // a copy of each range, which doubles the list.
    if (&aSource == this && !aKeepExisting) return;
    Assign(aSource.AsArray(), aKeepExisting);
}

void Tvsk6DataGlasWirkungsListe::Assign(const Tvsk6DataGlasWirkungSimpleList &aSource, bool aKeepExisting) {
    // Compares pointers: when the source is exactly this list's ranges in their order, replacing
    // them would only remake the same rows.
    if (!aKeepExisting && aSource == AsArray()) return;
    // The sources' XML first: a source range of this list may be freed below.
    std::vector<QByteArray> copies;
    copies.reserve(aSource.size());
    for (const Tvsk6DataGlasWirkung *wirkung : aSource) copies.push_back(wirkung->SaveToXmlBytes());
    if (!aKeepExisting) ClearData(false);
    // Each copy is a new range loaded from the saved bytes, so later changes to a source do not
    // reach it. A source given twice yields two ranges.
    for (const QByteArray &bytes : copies) AddWirkung()->LoadFromXMLStream(bytes);
}

void Tvsk6DataGlasWirkungsListe::GlasDurchmesserToArray(Tvsk6DurchmesserArray &aArray, const Tvsk6DataAdresse *aAdresse,
                                                        double aPrisma, double aAdd, double aCyl, double aSph,
                                                        bool aRefradatenVerwenden, bool aMitKleinerenDurchmessern) const {
    // The diameters found, as text keys with their values; sorted and made
    // unique on the keys before the result is built.
    struct TFound {
        quint64 Key;
        qint32 Dm1, Dm2;
        bool Elliptisch;
    };
    // The buffer keeps its memory between calls, which matters as this runs very often. It is
    // shared by all calls on a thread, so nothing called from here may enter this method again.
    thread_local std::vector<TFound> found;
    found.clear();
    const auto add = [](const Tvsk6Durchmesser &aDm) {
        found.push_back({TextKey(aDm), aDm.fdm1, aDm.fdm2, aDm.felliptisch});
    };
    // A minus cylinder is converted to plus form, because the stored bounds are in plus form:
    // sphere 2.00 with cylinder -0.50 becomes sphere 1.50 with cylinder 0.50.
    if (aCyl < 0) {
        aSph += aCyl;
        aCyl = -aCyl;
    }
    const auto inBereich = [&](bool aHaupt, double aSphVon, double aSphBis, double aCylWirkVonAnteil,
                               double aCylWirkBisAnteil, double aCylVonSF6, double aCylBisSF6, double aAddVon,
                               double aAddBis, double aPrismaBis) {
        // Without refraction data every range counts and the numeric arguments are not looked at.
        // The margin of 0.001 absorbs rounding in addition and prism and is far below a quarter
        // step.
        return !aRefradatenVerwenden ||
               (Tvsk6DataGlasWirkung::RefraktionImBereich(aSph, aCyl, aAdd, aHaupt, aSphVon, aSphBis, aCylWirkVonAnteil,
                                                          aCylWirkBisAnteil, aCylVonSF6, aCylBisSF6) &&
                aAdd >= aAddVon - 0.001 && aAdd <= aAddBis + 0.001 && aPrisma <= aPrismaBis + 0.001);
    };
    // The compact copy holds neither the excluded addresses nor the steps to smaller diameters, so
    // questions about those walk the range objects, as does a list whose values do not fit the
    // copy.
    const std::vector<TBereich> *bereiche = aAdresse || aMitKleinerenDurchmessern ? nullptr : KompakteBereiche();
    if (bereiche) {
        // The common question: the compact copy of the values.
        const bool haupt = fBereicheHauptschnittInklAdd;
        for (const TBereich &b : *bereiche)
            if (b.Dm1 != 0 && inBereich(haupt, b.SphVon, b.SphBis, b.CylWirkVonAnteil, b.CylWirkBisAnteil,
                                        b.CylVonSF6, b.CylBisSF6, b.AddVon, b.AddBis, b.PrismaBis))
                found.push_back({b.Key, b.Dm1, b.Dm2, b.Elliptisch});
    } else {
        const QString adresse = aAdresse ? aAdresse->AdresseEdvCodeSubcodeLand() : QString();
        const Tvsk6DataGlas *glas = ParentGlas();
        const bool haupt = glas && glas->HauptschnittInklAdd();
        for (int i = 0; i < Count(); ++i) {
            const Tvsk6DataGlasWirkung *w = Items(i);
            if (aAdresse && !w->IsAdresseCodeSubcodeGueltig(adresse)) continue;
            // The percentages are divided by 100 exactly as in the compact copy; both paths must
            // give the same answer for the same range.
            if (!inBereich(haupt, w->sphVon(), w->sphbis(), w->CylWirkVon() / 100.0, w->CylWirkBis() / 100.0,
                           w->CylVonSF6(), w->CylBisSF6(), w->AddVon(), w->AddBis(), w->PrismaBis()))
                continue;
            if (w->DM().fdm1 != 0) add(w->DM());
            if (aMitKleinerenDurchmessern && w->AbstufungZumKleinstenDM() > 0) {
                Tvsk6DurchmesserArray kleinere;
                DurchmesserStufenToArray(w->DM(), w->KleinsterDM(), w->AbstufungZumKleinstenDM(), kleinere);
                for (const Tvsk6Durchmesser &dm : kleinere) add(dm);
            }
        }
    }
    // Key order is text order. For two-digit diameters that is also the order of size, and
    // GetKleinsterDurchmesser builds on it by taking the first entry.
    std::sort(found.begin(), found.end(), [](const TFound &a, const TFound &b) { return a.Key < b.Key; });
    found.erase(std::unique(found.begin(), found.end(), [](const TFound &a, const TFound &b) { return a.Key == b.Key; }),
                found.end());
    // resize keeps elements the caller already had in the array, so each one has to be overwritten
    // below, including its range flag.
    aArray.resize(qsizetype(found.size()));
    for (size_t n = 0; n < found.size(); ++n) {
        Tvsk6Durchmesser &dm = aArray[qsizetype(n)];
        dm.fdm1 = found[n].Dm1;
        dm.fdm2 = found[n].Dm2;
        dm.felliptisch = found[n].Elliptisch;
        dm.fEnsureRangeOnSet = false;
    }
}

// Inline: price look-ups ask for every price.
inline const std::vector<Tvsk6DataGlasWirkungsListe::TBereich> *Tvsk6DataGlasWirkungsListe::KompakteBereiche() const {
    // Rebuilt after a change of revision, or when the number of ranges no longer matches. The
    // count is compared only for a usable copy: an unusable one is left empty, and comparing it
    // would force a rebuild at every call.
    if (fBereicheRevision != fRevision || (fBereicheKompakt && fBereiche.size() != size_t(Count())))
        KompakteBereicheErneuern();
    return fBereicheKompakt ? &fBereiche : nullptr;
}

void Tvsk6DataGlasWirkungsListe::KompakteBereicheErneuern() const {
    fBereiche.clear();
    fBereicheKompakt = true;
    for (int i = 0; i < Count(); ++i) {
        const Tvsk6DataGlasWirkung *w = Items(i);
        // Values outside what the compact form holds are left to the objects' own path.
        if (w->DM().fdm1 < -128 || w->DM().fdm1 > 127 || w->DM().fdm2 < -128 || w->DM().fdm2 > 127) {
            fBereiche.clear();
            fBereicheKompakt = false;
            break;
        }
        // Every range gets an entry, even one without a diameter, since KompakteBereiche compares
        // the size with Count(). Readers that collect diameters skip a Dm1 of 0 themselves.
        fBereiche.push_back({TextKey(w->DM()), w->sphVon(), w->sphbis(), w->CylVonSF6(), w->CylBisSF6(), w->AddVon(),
                             w->AddBis(), w->PrismaBis(), w->CylWirkVon() / 100.0, w->CylWirkBis() / 100.0,
                             qint8(w->DM().fdm1), qint8(w->DM().fdm2), w->DM().felliptisch});
    }
    const Tvsk6DataGlas *glas = ParentGlas();
    // The lens's setting is part of the copy, so the lens is asked once per rebuild and not at
    // every question.
    fBereicheHauptschnittInklAdd = glas && glas->HauptschnittInklAdd();
    // Recorded also when the values did not fit, so that the failed attempt is not repeated until
    // something changes.
    fBereicheRevision = fRevision;
}

void Tvsk6DataGlasWirkungsListe::GlasDruchmesserToStrings(QStringList &aStrings, const Tvsk6DataAdresse *aAdresse,
                                                          double aBasiskurve, bool aBasiskurveVerwenden, double aPrisma,
                                                          double aAdd, double aCyl, double aSph,
                                                          bool aRefradatenVerwenden, bool aMitLeerzeile,
                                                          bool aMitKleinerenDurchmessern) const {
    Tvsk6DurchmesserArray diameters;
    GlasDurchmesserToArray(diameters, aAdresse, aPrisma, aAdd, aCyl, aSph, aRefradatenVerwenden,
                           aMitKleinerenDurchmessern);
    aStrings.clear();
    if (aMitLeerzeile) aStrings.append(QString());
    for (const Tvsk6Durchmesser &dm : diameters) aStrings.append(dm.AsString());
}

int Tvsk6DataGlasWirkungsListe::GlasdurchmesserCount(bool aMitKleinerenDurchmessern) const {
    Tvsk6DurchmesserArray diameters;
    // Without refraction data the zeros are not tested. The result counts different diameters, not
    // ranges: two ranges with 65 count once.
    GlasDurchmesserToArray(diameters, nullptr, 0, 0, 0, 0, false, aMitKleinerenDurchmessern);
    return int(diameters.size());
}

void Tvsk6DataGlasWirkungsListe::GlasdurchmesserFromDurchmesserindex(int aIndex, bool aRundElliptischZusammenfassen,
                                                                     Tvsk6Durchmesser &aDurchmesser,
                                                                     bool aMitKleinerenDurchmessern,
                                                                     bool aVomGroessten) const {
    Tvsk6DurchmesserArray diameters;
    GlasDurchmesserToArray(diameters, nullptr, 0, 0, 0, 0, false, aMitKleinerenDurchmessern);
    if (aRundElliptischZusammenfassen) {
        // Dropping the elliptic mark can create equal entries that are not neighbours: 65, 65/70,
        // 65E turns into 65, 65/70, 65. Sorting again and removing duplicates keeps the index free
        // of repeats.
        for (Tvsk6Durchmesser &dm : diameters) dm.felliptisch = false;
        SortDiameters(diameters);
    }
    aDurchmesser.Clear();
    if (aIndex < 1 || aIndex > diameters.size()) return;
    // The index starts at 1 from either end: with three diameters, index 1 from the largest is the
    // last entry. An index outside the list has already left with an empty diameter.
    aDurchmesser = aVomGroessten ? diameters[diameters.size() - aIndex] : diameters[aIndex - 1];
}

void Tvsk6DataGlasWirkungsListe::GetKleinsterDurchmesser(bool KeinSonderlieferbereich, bool RefradatenVerwenden,
                                                         Tvsk6Durchmesser &aDurchmesser, double aPrisma, double aAdd,
                                                         double aCyl, double aSph) const {
    Tvsk6DurchmesserArray diameters;
    GlasDurchmesserToArray(diameters, nullptr, aPrisma, aAdd, aCyl, aSph, RefradatenVerwenden, true);
    aDurchmesser.Clear();
    if (!diameters.isEmpty()) aDurchmesser = diameters.front();
}

void Tvsk6DataGlasWirkungsListe::GetNextKleinsterDurchmesser(bool KeinSonderlieferbereich, bool RefradatenVerwenden,
                                                             Tvsk6Durchmesser &aDurchmesser, bool aMinDmInclude,
                                                             double aPrisma, double aAdd, double aCyl, double aSph,
                                                             double aMinDm) const {
    Tvsk6DurchmesserArray diameters;
    GlasDurchmesserToArray(diameters, nullptr, aPrisma, aAdd, aCyl, aSph, RefradatenVerwenden, true);
    // Half a millimetre less lets the limit itself pass the strict comparison below: for 65 the
    // test becomes greater than 64.5.
    if (aMinDmInclude) aMinDm -= 0.5;
    aDurchmesser.Clear();
    for (const Tvsk6Durchmesser &dm : diameters)
        if (dm.fdm1 > aMinDm || dm.fdm2 > aMinDm) {
            aDurchmesser = dm;
            return;
        }
}

void Tvsk6DataGlasWirkungsListe::GetNextKleinererDurchmesser(int aMaxDm, Tvsk6Durchmesser &aDurchmesser) const {
    aDurchmesser.Clear();
    for (int i = 0; i < Count(); ++i) {
        const Tvsk6Durchmesser &dm = Items(i)->DM();
        // The result doubles as the best so far, starting empty. Both limits are strict, only main
        // diameters are looked at, and of several with the same dm1 the first in the list stays.
        if (dm.fdm1 < aMaxDm && dm.fdm1 > aDurchmesser.fdm1) aDurchmesser = dm;
    }
}

void Tvsk6DataGlasWirkungsListe::GetNextGroessererDurchmesser(int aMinDm, Tvsk6Durchmesser &aDurchmesser) const {
    aDurchmesser.Clear();
    // Unlike the search for a smaller one, a miss here answers 99 and not an empty diameter. A
    // range with dm1 of 99 is never taken as a hit, so callers can read 99 as none found.
    aDurchmesser.fdm1 = 99;
    bool found = false;
    for (int i = 0; i < Count(); ++i) {
        const Tvsk6Durchmesser &dm = Items(i)->DM();
        if (dm.fdm1 > aMinDm && dm.fdm1 < 99 && (!found || dm.fdm1 < aDurchmesser.fdm1)) {
            aDurchmesser = dm;
            found = true;
        }
    }
}

bool Tvsk6DataGlasWirkungsListe::GlasdurchmesserLieferbar(const Tvsk6Durchmesser &aDurchmesser, double aPrisma,
                                                          double aAdd, double aCyl, double aSph) const {
    Tvsk6DurchmesserArray diameters;
    // The refraction is always applied and the derived smaller diameters are included, so a size
    // that exists only as a step counts as deliverable.
    GlasDurchmesserToArray(diameters, nullptr, aPrisma, aAdd, aCyl, aSph, true, true);
    const quint64 key = TextKey(aDurchmesser);
    for (const Tvsk6Durchmesser &dm : diameters)
        if (TextKey(dm) == key) return true;
    return false;
}

bool Tvsk6DataGlasWirkungsListe::GlasdurchmesserVorhanden(const Tvsk6Durchmesser &aDurchmesser) const {
    // Price look-ups ask this for every price: the compact copy first.
    if (const std::vector<TBereich> *bereiche = KompakteBereiche()) {
        // Only main diameters are compared, without bounds or steps. The two methods below need
        // exactly this to tell a main diameter from a derived one.
        for (const TBereich &b : *bereiche)
            if (b.Dm1 == aDurchmesser.fdm1 && b.Dm2 == aDurchmesser.fdm2 && b.Elliptisch == aDurchmesser.felliptisch)
                return true;
        return false;
    }
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->DM().SameAs(aDurchmesser)) return true;
    return false;
}

void Tvsk6DataGlasWirkungsListe::HauptDurchmesserFromKleinerenDurchmesser(const Tvsk6Durchmesser &aDurchmesser,
                                                                          Tvsk6Durchmesser &aHauptDurchmesser) const {
    // A main diameter stands for itself even if it is also a step of a larger one: with main sizes
    // 70 and 65 and steps of 5 from 70, the answer for 65 is 65.
    if (GlasdurchmesserVorhanden(aDurchmesser)) {
        aHauptDurchmesser = aDurchmesser;
        return;
    }
    // When several ranges derive the size, the first in the list supplies the main diameter; when
    // none does, the result is empty.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsKleinererDurchmesser(aDurchmesser)) {
            aHauptDurchmesser = Items(i)->DM();
            return;
        }
    aHauptDurchmesser.Clear();
}

bool Tvsk6DataGlasWirkungsListe::IsKleinererDurchmesser(const Tvsk6Durchmesser &aDurchmesser) const {
    // Same precedence as in HauptDurchmesserFromKleinerenDurchmesser: a size that is a main
    // diameter anywhere in the list is not a smaller one.
    if (GlasdurchmesserVorhanden(aDurchmesser)) return false;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsKleinererDurchmesser(aDurchmesser)) return true;
    return false;
}

bool Tvsk6DataGlasWirkungsListe::DezentrierteDurchmesserVorhanden() const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->DM().fdm2 > 0) return true;
    return false;
}

bool Tvsk6DataGlasWirkungsListe::KeinWirkungsbereichBonusfaehig() const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Rabattfaehig()) return false;
    // Also the answer for a list without ranges.
    return true;
}

bool Tvsk6DataGlasWirkungsListe::WirkungBonusfaehig(const Tvsk6Durchmesser &aDurchmesser, double aCylBis,
                                                    double aSphBis, double aCylVon, double aSphVon) const {
    // If all ranges or none are capable, diameter and region need no look. An empty list counts as
    // all capable and so answers true before the opposite test could answer false.
    bool alle = true;
    for (int i = 0; i < Count() && alle; ++i) alle = Items(i)->Rabattfaehig();
    if (alle) return true;
    if (KeinWirkungsbereichBonusfaehig()) return false;
    for (int i = 0; i < Count(); ++i) {
        const Tvsk6DataGlasWirkung *w = Items(i);
        if (!w->DM().SameAs(aDurchmesser)) continue;
        // The region is tried with its sphere as given and negated, with addition 0. A range that
        // meets neither has no say in the answer.
        if (!w->SphCylRangeImWirkbereich(aSphVon, aCylVon, aSphBis, aCylBis, 0) &&
            !w->SphCylRangeImWirkbereich(-aSphVon, aCylVon, -aSphBis, aCylBis, 0))
            continue;
        // A single range that touches the region without being capable decides against it; if no
        // range of this diameter touches it, the answer is true.
        if (!w->Rabattfaehig()) return false;
    }
    return true;
}

// The smallest non-zero time, so the order of the ranges does not matter.
int Tvsk6DataGlasWirkungsListe::Lieferzeit(const Tvsk6Durchmesser &aDurchmesser, double aCyl, double aSph) const {
    int t = 0;
    for (int i = 0; i < Count(); ++i) {
        const Tvsk6DataGlasWirkung *w = Items(i);
        // The same point is passed as both ends, so the region test shrinks to one refraction,
        // taken with addition 0.
        if (!w->DM().SameAs(aDurchmesser) || !w->SphCylRangeImWirkbereich(aSph, aCyl, aSph, aCyl, 0)) continue;
        const int zeit = w->Lieferzeit();
        if (zeit != 0 && (t == 0 || zeit < t)) t = zeit;
    }
    return t;
}

double Tvsk6DataGlasWirkungsListe::GetMaxPrisma() const {
    double result = 0;
    for (int i = 0; i < Count(); ++i) result = std::max(result, Items(i)->PrismaBis());
    return result;
}

void Tvsk6DataGlasWirkungsListe::LieferbereichsIndexeToStrings(QStringList &aStrings) const {
    QStringList indexes;
    for (int i = 0; i < Count(); ++i) indexes.append(QString::number(Items(i)->LieferbereichIndex()));
    aStrings = SortedNoDup(indexes);
}

void Tvsk6DataGlasWirkungsListe::LieferbereichsbezeichnungenToStrings(QStringList &aStrings) const {
    QStringList indexes;
    LieferbereichsIndexeToStrings(indexes);
    const Tvsk6DataGlas *glas = ParentGlas();
    const Tvsk6DataLieferbereichsbezeichnungsliste *liste = glas ? glas->LieferbereichsListe() : nullptr;
    aStrings.clear();
    // One entry is added per index, empty when there is no name list, so the names stay in step
    // with the result of LieferbereichsIndexeToStrings.
    for (const QString &index : indexes)
        aStrings.append(liste ? liste->LieferbereichsbezeichnungNameByID(index.toInt()) : QString());
}

void Tvsk6DataGlasWirkungsListe::WirkungsbereicheToStrings(QStringList &aStrings) const {
    aStrings.clear();
    for (int i = 0; i < Count(); ++i) {
        const Tvsk6DataGlasWirkung *w = Items(i);
        aStrings.append(w->DMStr(true, true) + QStringLiteral(" - ") + w->SphVonStr(false) + QStringLiteral(" - ") +
                        w->SphbisStr(false));
    }
}

Tvsk6DataGlasWirkung *Tvsk6DataGlasWirkungsListe::WirkungsObjectByIndexValues(
    const QString &aGlasEdv, const Tvsk6Durchmesser &aDurchmesser, const QString &aSchicht5, const QString &aSchicht4,
    const QString &aSchicht3, const QString &aSchicht2, const QString &aSchicht1, double aAddBis, double aAddVon,
    double aPrismaBis, int aCylWirkBis, int aCylWirkVon, double aCylBis, double aCylVon, double aSphBis,
    double aSphVon) const {
    // The parameters run backwards, from coating 5 to 1 and from the upper to the lower bound, and
    // are put in layer order here. Callers must watch the order, since the compiler accepts
    // swapped doubles and strings.
    const QString schichten[5] = {aSchicht1, aSchicht2, aSchicht3, aSchicht4, aSchicht5};
    for (int i = 0; i < Count(); ++i) {
        Tvsk6DataGlasWirkung *w = Items(i);
        // All ranges of the list share one lens, so a different code rules out every row.
        if (!SameTextAscii(w->GlasEDV(1), aGlasEdv)) continue;
        bool same = true;
        for (int s = 1; s <= 5 && same; ++s) same = SameTextAscii(w->getSchichtCode(s), schichten[s - 1]);
        if (!same || !w->DM().SameAs(aDurchmesser) || w->CylWirkVon() != aCylWirkVon || w->CylWirkBis() != aCylWirkBis)
            continue;
        // The cylinder is compared in its stored plus form, so callers pass positive bounds with
        // the smaller one as aCylVon, even in a minus-cylinder catalogue. The first matching range
        // is returned.
        if (TightSame(w->sphVon(), aSphVon) && TightSame(w->sphbis(), aSphBis) && TightSame(w->CylVonSF6(), aCylVon) &&
            TightSame(w->CylBisSF6(), aCylBis) && TightSame(w->PrismaBis(), aPrismaBis) &&
            TightSame(w->AddVon(), aAddVon) && TightSame(w->AddBis(), aAddBis))
            return w;
    }
    return nullptr;
}

// ---------------------------------------------------------------- diameter checks

TvskxLensRangeProcs::TvskxLensRangeProcs(const Tvsk6DataGlasWirkungsListe *aWirkungsListe,
                                         const Tvsk7DataLensRangeList *aLensRangeListRK7)
    : fWirkungsListe(aWirkungsListe), fLensRangeListRK7(aLensRangeListRK7) {
    // Both lists are required, which lets GlasdurchmesserVorhanden use them without a test. Only
    // the pointers are kept, so the lists must outlive this object.
    CheckNotNil(aWirkungsListe, QStringLiteral("TvskxLensRangeProcs.Create"), QStringLiteral("aWirkungsListe"));
    CheckNotNil(aLensRangeListRK7, QStringLiteral("TvskxLensRangeProcs.Create"), QStringLiteral("aLensRangeListRk7"));
}

bool TvskxLensRangeProcs::GlasdurchmesserVorhanden(const Tvsk6Durchmesser &aDurchmesser) const {
    // One list is enough; the RK7 ranges are asked only when no power range has the diameter as
    // its main diameter.
    return fWirkungsListe->GlasdurchmesserVorhanden(aDurchmesser) ||
           fLensRangeListRK7->GlasdurchmesserVorhanden(aDurchmesser);
}
