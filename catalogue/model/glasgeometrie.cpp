/*
 * Turns the stored geometry of one lens into display texts, maps it to XML fields and checks its
 * diameter against the power ranges of the lens. What it needs to know about the lens it gets by
 * climbing from the geometry to its list and on to the lens at each call; nothing about the lens
 * is kept here. Texts that depend on the focal kind pass one gate, FocalShown, which is fed by the
 * three constant sets. ClearData and the field table cover the same members, so a new member needs
 * an entry in both.
 */
#include "catalogue/model/glasgeometrie.h"

#include "catalogue/model/glas.h"
#include "catalogue/model/vskxenumfields.h"

#include "catalogue/types/valueroutines.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

namespace {

// The sets overlap on purpose of the display: a trifocal lens gets near segment and far reference
// texts, a progressive one far and near reference texts. A kind in none of them, such as
// emEinstaerken, leaves all these texts empty.
const Tvsk6EinmehrstaerkenSet kNahteil{emBifo, emTrifo};
const Tvsk6EinmehrstaerkenSet kFernbezug{emBifo, emTrifo, emGleitsicht, emOffice};
const Tvsk6EinmehrstaerkenSet kNahbezug{emGleitsicht, emOffice};

// The 1 picks the length unit, where the power texts below pass 2. No blank is put in here, so any
// gap before the unit has to come from vsk6EinheitStr.
QString Mm(double aValue, bool MitEinheit) {
    return FloatToStrDecimals(2, false, false, aValue) + vsk6EinheitStr(MitEinheit, 1);
}

} // namespace

TCustomVskxObjectList *Tvsk6DataGlasGeometrie::ParentGlasgeometrieListe() const {
    return jx_cast<TCustomVskxObjectList>(Parent());
}

// Null when either step up fails. The display texts treat that as "nothing to show", while
// CheckDurchmesserExistsInLensRange insists on a lens.
Tvsk6DataGlas *Tvsk6DataGlasGeometrie::ParentGlas() const {
    const TCustomVskxObjectList *liste = ParentGlasgeometrieListe();
    return liste ? jx_cast<Tvsk6DataGlas>(liste->Parent()) : nullptr;
}

QString Tvsk6DataGlasGeometrie::DMStr() const {
    // The kind is tested first, so a diameter left in fDM never shows up for a geometry that
    // stands for a class of diameters.
    if (fDurchmesserEigenschaft != gdAngegebenerDurchmesser) return vsk6GeoDurchmesserNameFromTyp(fDurchmesserEigenschaft);
    return fDM.AsString();
}

QString Tvsk6DataGlasGeometrie::DmVerikaleHalbachseStr(bool MitEinheit) const {
    // The test is on dm1, not on the half axis: with dm1 at 65 and a half axis of 0 the zero is
    // still printed.
    return fDM.fdm1 == 0 ? QString() : Mm(fDmVerikaleHalbachse, MitEinheit);
}

QString Tvsk6DataGlasGeometrie::DmHorizontaleHalbachseStr(bool MitEinheit) const {
    return fDM.fdm1 == 0 ? QString() : Mm(fDmHorizontaleHalbachse, MitEinheit);
}

QString Tvsk6DataGlasGeometrie::WirkungSHvonStr(bool MitEinheit) const {
    if (fWirkungKomplett) return QString();
    // The true asks for the sign, which Mm leaves off for lengths.
    return FloatToStrDecimals(2, true, false, fWirkungSHvon) + vsk6EinheitStr(MitEinheit, 2);
}

QString Tvsk6DataGlasGeometrie::WirkungSHBisStr(bool MitEinheit) const {
    if (fWirkungKomplett) return QString();
    return FloatToStrDecimals(2, true, false, fWirkungSHBis) + vsk6EinheitStr(MitEinheit, 2);
}

QString Tvsk6DataGlasGeometrie::WirkungSHvonbisStr(bool MitEinheit) const {
    // Has to come before the joining below: both parts are empty for a complete range, and the
    // result would be a bare " / ".
    if (fWirkungKomplett) return LanguageText(vsk6Lng000_AlleWirkungsbereiche);
    return WirkungSHvonStr(MitEinheit) + QStringLiteral(" / ") + WirkungSHBisStr(MitEinheit);
}

// False stands for two cases, a lens of another kind and no lens at all; callers cannot tell them
// apart.
bool Tvsk6DataGlasGeometrie::FocalShown(const Tvsk6EinmehrstaerkenSet &aSet) const {
    const Tvsk6DataGlas *glas = ParentGlas();
    return glas && aSet.Contains(glas->EinMehrstaerken());
}

// Only the lens kind decides. A value of 0 is printed as zero when the kind fits, not hidden.
QString Tvsk6DataGlasGeometrie::FocalStr(double aValue, bool MitEinheit, const Tvsk6EinmehrstaerkenSet &aSet) const {
    return FocalShown(aSet) ? Mm(aValue, MitEinheit) : QString();
}

// Tied to the near reference set although it concerns the far point, so a bifocal lens shows
// HoriAbstFernbezugspunktStr but leaves this one empty.
QString Tvsk6DataGlasGeometrie::MinHoriAbstFernbezugspunktStr(bool M) const {
    return FocalStr(fMinHoriAbstFernbezugspunkt, M, kNahbezug);
}
QString Tvsk6DataGlasGeometrie::MinVertAbstZentrierKreuzFerneStr(bool M) const {
    return FocalStr(fMinVertAbstZentrierKreuzFerne, M, kNahbezug);
}
QString Tvsk6DataGlasGeometrie::BreiteNahteilStr(bool M) const { return FocalStr(fBreiteNahteil, M, kNahteil); }
QString Tvsk6DataGlasGeometrie::HoeheNahteilStr(bool M) const { return FocalStr(fHoeheNahteil, M, kNahteil); }
QString Tvsk6DataGlasGeometrie::HoeheZwischenteilStr(bool M) const { return FocalStr(fHoeheZwischenteil, M, kNahteil); }
QString Tvsk6DataGlasGeometrie::HoriAbstTrennkanteStr(bool M) const { return FocalStr(fHoriAbstTrennkante, M, kNahteil); }
QString Tvsk6DataGlasGeometrie::VertAbstTrennkanteStr(bool M) const { return FocalStr(fVertAbstTrennkante, M, kNahteil); }
QString Tvsk6DataGlasGeometrie::VertAbstMittelpunktNahteilStr(bool M) const {
    return FocalStr(fVertAbstMittelpunktNahteil, M, kNahteil);
}
QString Tvsk6DataGlasGeometrie::ObererRadiusNahteilStr(bool M) const { return FocalStr(fObererRadiusNahteil, M, kNahteil); }
QString Tvsk6DataGlasGeometrie::UntererRadiusNahteilStr(bool M) const { return FocalStr(fUntererRadiusNahteil, M, kNahteil); }
// An enum has no number to format, so this asks FocalShown directly instead of going through
// FocalStr.
QString Tvsk6DataGlasGeometrie::NahteiltypStr() const {
    return FocalShown(kNahteil) ? vsk6NahteiltypNameFromTyp(fNahteiltyp) : QString();
}
QString Tvsk6DataGlasGeometrie::HoriAbstFernbezugspunktStr(bool M) const {
    return FocalStr(fHoriAbstFernbezugspunkt, M, kFernbezug);
}
QString Tvsk6DataGlasGeometrie::VertAbstFernbezugspunktStr(bool M) const {
    return FocalStr(fVertAbstFernbezugspunkt, M, kFernbezug);
}
QString Tvsk6DataGlasGeometrie::MinHoriAbstNahbezugspunktStr(bool M) const {
    return FocalStr(fMinHoriAbstNahbezugspunkt, M, kNahbezug);
}
QString Tvsk6DataGlasGeometrie::MaxHoriAbstNahbezugspunktStr(bool M) const {
    return FocalStr(fMaxHoriAbstNahbezugspunkt, M, kNahbezug);
}
QString Tvsk6DataGlasGeometrie::MinVertAbstNahbezugspunktStr(bool M) const {
    return FocalStr(fMinVertAbstNahbezugspunkt, M, kNahbezug);
}
QString Tvsk6DataGlasGeometrie::MaxVertAbstNahbezugspunktStr(bool M) const {
    return FocalStr(fMaxVertAbstNahbezugspunkt, M, kNahbezug);
}
QString Tvsk6DataGlasGeometrie::VertAbstZentrierKreuzFerneStr(bool M) const {
    return FocalStr(fVertAbstZentrierKreuzFerne, M, kNahbezug);
}
QString Tvsk6DataGlasGeometrie::BlickrichtungStr() const {
    return FocalShown(kNahbezug) ? vsk6BlickrichtungNameFromTyp(fBlickrichtung) : QString();
}

bool Tvsk6DataGlasGeometrie::CheckDurchmesserExistsInLensRange(bool aRaiseOnError) const {
    // A class of diameters has no single size to look up, so it passes before a parent lens is
    // needed.
    if (fDurchmesserEigenschaft != gdAngegebenerDurchmesser) return true;
    const QString where = QStringLiteral("Tvsk6DataGlasGeometrie.CheckDurchmesserExistsInLensRange");
    const Tvsk6DataGlas *glas = ParentGlas();
    // Applied whatever aRaiseOnError says; that flag governs only a diameter the power list does
    // not offer.
    CheckNotNil(glas, where, QStringLiteral("ParentGlas"));
    if (glas->WirkungsListe().GlasdurchmesserVorhanden(fDM)) return true;
    if (aRaiseOnError) RaiseJxError(where, QStringLiteral("Glasdurchmesser der Geometrie nicht in der Wirkungsliste vorhanden"));
    return false;
}

// InitData matters only to the base class; the members here are reset either way. The values
// repeat the initialisers in the class and must stay equal to them, or a cleared object would
// differ from a new one.
void Tvsk6DataGlasGeometrie::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fBreiteNahteil = fHoriAbstFernbezugspunkt = fWirkungSHvon = fWirkungSHBis = 0;
    fObererRadiusNahteil = fMaxVertAbstNahbezugspunkt = fUntererRadiusNahteil = fHoeheNahteil = 0;
    fVertAbstFernbezugspunkt = fHoeheZwischenteil = fVertAbstZentrierKreuzFerne = 0;
    fNahteiltyp = ntCurved;
    fMinVertAbstNahbezugspunkt = fMinHoriAbstNahbezugspunkt = 0;
    fDM.Clear();
    fWirkungKomplett = false;
    fDmVerikaleHalbachse = fDmHorizontaleHalbachse = 0;
    // A cleared geometry counts as one with a given diameter, so the range check looks up fDM
    // until a class is set.
    fDurchmesserEigenschaft = gdAngegebenerDurchmesser;
    fVertAbstMittelpunktNahteil = fHoriAbstTrennkante = fVertAbstTrennkante = 0;
    fBlickrichtung = brHauptblickrichtung;
    fMaxHoriAbstNahbezugspunkt = fMinHoriAbstFernbezugspunkt = 0;
    fKleinsteDezentration = 0;
    fMinVertAbstZentrierKreuzFerne = 0;
}

const TVskxFieldTable &Tvsk6DataGlasGeometrie::XmlFields() const {
    using G = Tvsk6DataGlasGeometrie;
    // Built at the first call and shared by all geometries, hence member pointers instead of
    // values. The names are the stored format: changing one cuts the link to data already written.
    // For the near points the leading M marks the minimum: MVANB and MHANP are the lower bounds,
    // VANB and HANP the upper ones.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxEnum<&G::fDurchmesserEigenschaft>("DME"),
            VskxCustom(
                "Dm", [](TVskxNode &n, const QString &t) { static_cast<G &>(n).fDM = Tvsk6Durchmesser::CreateAndEnsureDmRange(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // The diameter travels as one text. What AsString writes here is what
                    // CreateAndEnsureDmRange is given on reading, so the two forms have to match.
                    w.Text(f.Name, static_cast<const G &>(n).fDM.AsString(), false);
                }),
            VskxBool<&G::fWirkungKomplett>("WK", TVskxBoolForm::Digit, true),
            VskxFloat<&G::fWirkungSHvon>("WSV"),
            VskxFloat<&G::fWirkungSHBis>("WSB"),
            VskxFloat<&G::fDmVerikaleHalbachse>("DM1H"),
            VskxFloat<&G::fDmHorizontaleHalbachse>("DM2H"),
            VskxFloat<&G::fVertAbstFernbezugspunkt>("VAFB"),
            VskxFloat<&G::fHoriAbstFernbezugspunkt>("HAFB"),
            VskxEnum<&G::fNahteiltyp>("NTT"),
            VskxFloat<&G::fVertAbstTrennkante>("VAT"),
            VskxFloat<&G::fHoriAbstTrennkante>("HAT"),
            VskxFloat<&G::fVertAbstMittelpunktNahteil>("VAMN"),
            VskxFloat<&G::fUntererRadiusNahteil>("URN"),
            VskxFloat<&G::fObererRadiusNahteil>("ORN"),
            VskxFloat<&G::fBreiteNahteil>("BN"),
            VskxFloat<&G::fHoeheNahteil>("HN"),
            VskxFloat<&G::fHoeheZwischenteil>("HZ"),
            VskxFloat<&G::fVertAbstZentrierKreuzFerne>("VAZK"),
            VskxEnum<&G::fBlickrichtung>("BLR"),
            VskxFloat<&G::fMinVertAbstNahbezugspunkt>("MVANB"),
            VskxFloat<&G::fMaxVertAbstNahbezugspunkt>("VANB"),
            VskxFloat<&G::fMinHoriAbstNahbezugspunkt>("MHANP"),
            VskxFloat<&G::fMaxHoriAbstNahbezugspunkt>("HANP"),
            VskxInt<&G::fKleinsteDezentration>("KLDE"),
            VskxFloat<&G::fMinHoriAbstFernbezugspunkt>("MHAFB"),
            VskxFloat<&G::fMinVertAbstZentrierKreuzFerne>("MVAZK"),
        });
    return table;
}

// aName is ignored; the fixed word goes to the base class instead. Without a lens the text ends
// after the base part.
QString Tvsk6DataGlasGeometrie::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    const Tvsk6DataGlas *glas = ParentGlas();
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Glasgeometrie)) +
           (glas ? glas->GetEDVCode(1) + QLatin1Char(' ') + glas->GetBezeichnung(1, blkLang) : QString());
}

void Tvsk6DataGlasGeometrie::FillErrorInfoToStrings(QStringList &aErrorInfo) const {
    TCustomVskxObject::FillErrorInfoToStrings(aErrorInfo);
    // False turns a missing diameter into a line of text instead of an exception.
    if (!CheckDurchmesserExistsInLensRange(false))
        aErrorInfo.append(QStringLiteral("Geo-Durchmesser ") + fDM.AsString() +
                          QStringLiteral(" nicht in den Glaswirkungen vorhanden"));
}

Tvsk6DataGlasGeometrie *Tvsk6DataGlasGeometrieListe::GlasGeometrieObjectByDurchmesser(const Tvsk6Durchmesser &aDM,
                                                                                     bool elliptischegal) const {
    Tvsk6DataGlasGeometrie *result = nullptr;
    // Runs to the end without a break, so of two matches at index 1 and 4 the one at 4 is
    // returned. Sizes must agree exactly and in order: 65/70 does not match 70/65.
    for (int i = 0; i < Count(); ++i) {
        const Tvsk6Durchmesser &dm = Items(i)->DM();
        if (dm.fdm1 == aDM.fdm1 && dm.fdm2 == aDM.fdm2 && (elliptischegal || dm.felliptisch == aDM.felliptisch))
            result = Items(i);
    }
    return result;
}
