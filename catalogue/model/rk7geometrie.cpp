/*
 * Implements the lens geometry and its list: the rules between its values, its XML form, and the
 * lookups and name lists used to choose one. Values loaded from XML mostly go straight into the
 * fields, but the focal kind and the four fitting flags pass through their setters, so loading
 * obeys the same rules as editing. The list hands out ids, with 0 standing for "none", and
 * compares names in the same extended form it uses to list them. To find where a geometry is used,
 * the code walks the lenses and compares ids, since a geometry keeps no reference to its users.
 */
#include "catalogue/model/rk7geometrie.h"

#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/rk7lensrange.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringhelpers.h"

namespace {

using G = Tvsk7DataGlasGeometrie;

// A Boolean element read through one of the coupled setters.
template <void (G::*Setter)(bool), bool (G::*Getter)() const>
TVskxField CoupledFlag(const char *aName) {
    // Setter and getter are template arguments, so neither lambda has to capture anything. The
    // casts rely on the entry standing only in this class's own table, where the node is a
    // geometry.
    return VskxCustom(
        aName, [](TVskxNode &n, const QString &t) { (static_cast<G &>(n).*Setter)(StrToBooleanExt(t)); },
        [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
            w.Bool(f.Name, (static_cast<const G &>(n).*Getter)(), true, TVskxBoolForm::Digit);
        });
}

} // namespace

// SetEinMehrstaerkenStr and the "EM" element come through here as well, so neither a name nor a
// file can bring in the office kind.
void Tvsk7DataGlasGeometrie::SetEinMehrstaerken(Tvsk6Einmehrstaerken aValue) {
    // Checked before storing: a geometry never holds the office kind, so a
    // catalogue written with it can be read again.
    if (aValue == emOffice)
        RaiseJxError(QStringLiteral("Tvsk7DataGlasGeometrie.SetEinMehrstaerken"),
                     QStringLiteral("emOffice darf nicht verwendet werden"));
    fEinMehrstaerken = aValue;
}

// The bottom minimum is the base of the other three flags, so switching it off takes them along.
// Switching it on leaves them as they are. The stored heights are not touched in either case, so
// they are still there when a flag is switched on again.
void Tvsk7DataGlasGeometrie::SetFittingMinimumBottomUsed(bool aValue) {
    fFittingMinimumBottomUsed = aValue;
    if (!aValue) fFittingMinimumTopUsed = fFittingRecomendedBottomUsed = fFittingRecomendedTopUsed = false;
}

// A top minimum needs a bottom minimum, hence the second assignment. Switching the top off leaves
// the bottom flag on.
void Tvsk7DataGlasGeometrie::SetFittingMinimumTopUsed(bool aValue) {
    fFittingMinimumTopUsed = aValue;
    if (aValue) fFittingMinimumBottomUsed = true;
}

// Switching this on brings in the bottom minimum but not the top minimum; a recommendation does
// not depend on the latter.
void Tvsk7DataGlasGeometrie::SetFittingRecomendedBottomUsed(bool aValue) {
    fFittingRecomendedBottomUsed = aValue;
    if (aValue) fFittingMinimumBottomUsed = true;
}

// Starting with all four flags off, true ends with the top recommendation, the bottom
// recommendation and the bottom minimum on, and the top minimum still off.
void Tvsk7DataGlasGeometrie::SetFittingRecomendedTopUsed(bool aValue) {
    fFittingRecomendedTopUsed = aValue;
    if (aValue) fFittingMinimumBottomUsed = fFittingRecomendedBottomUsed = true;
}

// One component is enough: 0 inward and 2.5 upward counts as decentred. The sign plays no part, as
// only the distance from zero is tested.
bool Tvsk7DataGlasGeometrie::IsDezentriert() const { return !TightZero(fBgcToPrpIn) || !TightZero(fBgcToPrpUp); }

// Relies on the geometry living directly in its list; the id handling reaches the list through
// this method.
Tvsk7DataGlasGeometrieListe *Tvsk7DataGlasGeometrie::ParentGlasgeometrieListe() const {
    return jx_cast<Tvsk7DataGlasGeometrieListe>(Parent());
}

// Gives the base class the list that this geometry's id belongs to; ParentIdListName supplies the
// matching name as text.
TCustomVskxObjectList *Tvsk7DataGlasGeometrie::ParentIdList() const { return ParentGlasgeometrieListe(); }
QString Tvsk7DataGlasGeometrie::ParentIdListName() const { return QStringLiteral("ParentGlasgeometrieListe"); }

// A geometry "A" whose kind reads "X" becomes "A (X)". The list builds its selection texts and its
// name search from this method, so a text taken from a list is found again only with the same ja
// or nein choice.
QString Tvsk7DataGlasGeometrie::BezeichnungExt(TAddEinmehrstaerkenString aAddEinmehrstaerkenStr) const {
    if (aAddEinmehrstaerkenStr == TAddEinmehrstaerkenString::ja)
        return fBezeichnung + QStringLiteral(" (") + EinMehrstaerkenStr() + QLatin1Char(')');
    return fBezeichnung;
}

// The element name depends on the focal kind alone. Without a default label, compilers that check
// enum switches can report a kind added later.
QString Tvsk7DataGlasGeometrie::ActiveFocalTypeElementStr() const {
    switch (fEinMehrstaerken) {
    case emEinstaerken: return QStringLiteral("singlevision");
    case emEinstaerkenExtended: return QStringLiteral("singlevision extended");
    case emBifo: return QStringLiteral("bifocal");
    case emTrifo: return QStringLiteral("trifocal");
    case emGleitsicht: return QStringLiteral("progressive");
    case emOffice:
        RaiseJxError(QStringLiteral("Tvsk7DataGlasGeometrie.ActiveFocalTypeElementStr"),
                     QStringLiteral("Office wird in RK7 nicht als Element unterstützt"));
    }
    // Reached only when the field holds a value outside the cases above, such as a kind added to
    // the enum but not here.
    RaiseCaseNotHandled(QStringLiteral("Tvsk7DataGlasGeometrie.ActiveFocalTypeElementStr"),
                        QStringLiteral("EinMehrstaerken"));
}

// The checks run in order of precedence. A geometry that is the lens's standard for both
// centrations is reported as centred, and ranges are looked at only when it is neither standard. A
// null lens gives an empty text.
QString Tvsk7DataGlasGeometrie::GlasverwendungStr(const Tvsk6DataGlas *aGlas) const {
    if (!aGlas) return {};
    if (aGlas->GetGeometrieRk7StandardVorgabeObject(dmzZentriert) == this)
        return QStringLiteral("Glasvorgabe zentriert");
    if (aGlas->GetGeometrieRk7StandardVorgabeObject(dmzDeZentriert) == this)
        return QStringLiteral("Glasvorgabe dezentriert");
    QStringList diameters;
    const Tvsk7DataLensRangeList &ranges = aGlas->LensRangeListRk7();
    // Collects the diameters in range order and without removing repeats: two matching ranges with
    // the same diameter text show it twice. If no range names the geometry, the result is empty.
    for (int i = 0; i < ranges.Count(); ++i)
        if (ranges.Items(i)->GlasgeometrieId() == fId) diameters.append(ranges.Items(i)->DMStr());
    return diameters.join(QLatin1Char(' '));
}

// The caller's list is emptied before the root is checked, so a geometry outside a catalogue
// leaves an empty list and not the previous content.
void Tvsk7DataGlasGeometrie::FillGlasSimpleListFromUsedLenses(Tvsk6DataGlasSimpleList &aGlasSimpleList) const {
    aGlasSimpleList.clear();
    if (!Rootvsk6Dataobject()) return;
    const Tvsk6DataGlasliste &glaeser = Rootvsk6Dataobject()->Glasliste();
    for (int i = 0; i < glaeser.Count(); ++i)
        if (glaeser.Items(i)->GeometrieRk7IdIsUsed(fId)) aGlasSimpleList.push_back(glaeser.Items(i));
}

// Resets to the same values as the member initialisers in the class, so a cleared geometry equals
// a new one. A field added there must be added here too, or its old value survives a clear and
// shows up in the next data loaded.
void Tvsk7DataGlasGeometrie::ClearData(bool InitData) {
    TVskxIdObject::ClearData(InitData);
    // Zero is the id for "no geometry"; until a new id is set, a cleared object cannot be found
    // through GlasGeometrieObjectById.
    fId = 0;
    fBezeichnung.clear();
    fEinMehrstaerken = emEinstaerken;
    fDiameterDiff = fDiameterTolerance = 0;
    fBlickrichtung = brHauptblickrichtung;
    // Assigned directly because all four flags go off together, which satisfies the coupling
    // without the setters.
    fFittingMinimumBottomUsed = fFittingMinimumTopUsed = fFittingRecomendedBottomUsed = fFittingRecomendedTopUsed =
        false;
    fFittingMinimumBottom = fFittingMinimumTop = fFittingRecomendedBottom = fFittingRecomendedTop = 0;
    fBgcToPrpIn = fBgcToPrpUp = 0;
    fPrpToLrpMmsUsed = false;
    fPrpToLrpInMin = fPrpToLrpInMax = fPrpToLrpInStep = fPrpToLrpUpMin = fPrpToLrpUpMax = fPrpToLrpUpStep = 0;
    fPrpToLrpIn = fPrpToLrpUp = 0;
    fPrpToDrpMmsUsed = false;
    fPrpToDrpInMin = fPrpToDrpInMax = fPrpToDrpInStep = fPrpToDrpUpMin = fPrpToDrpUpMax = fPrpToDrpUpStep = 0;
    fPrpToMeUsed = false;
    fPrpToMeIn = fPrpToMeUp = 0;
    fPrpToNrpInMin = fPrpToNrpInMax = fPrpToNrpInStep = fPrpToNrpUpMin = fPrpToNrpUpMax = fPrpToNrpUpStep = 0;
    fPrpToNrpIn = fPrpToNrpUp = 0;
    fDiameterDrcUsed = false;
    fDiameterDrc = fDiameterNrc = 0;
    fNearPortionType = ntCurved;
    fNearPortionRadiusTop = fNearPortionRadiusBottom = fNearPortionWidth = fNearPortionHeight = 0;
    fIntermediatePortionHeight = 0;
}

// The table is built on the first call and then shared by all geometries, so it may hold member
// pointers and functions but no data of a single object. The base class's fields are passed in
// first. The bottom minimum flag stands ahead of the three that depend on it: read in that order,
// a 0 for it cannot wipe out flags already loaded.
const TVskxFieldTable &Tvsk7DataGlasGeometrie::XmlFields() const {
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxText<&G::fBezeichnung>("Bez", true),
            VskxCustom(
                "ID", [](TVskxNode &n, const QString &t) { static_cast<G &>(n).SetId(SafeStrToInt(t)); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, static_cast<const G &>(n).fId, true);
                }),
            VskxCustom(
                "EM",
                [](TVskxNode &n, const QString &t) {
                    // Going through the setter makes a file with the office kind's index raise
                    // here instead of loading a geometry that ActiveFocalTypeElementStr could not
                    // name.
                    static_cast<G &>(n).SetEinMehrstaerken(vsk6EinmehrstaerkenTypFromIndex(SafeStrToInt(t)));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // The file holds the index from the conversion function, not the enum's
                    // numeric value. Reading uses the opposite function, so the two must stay a
                    // pair.
                    w.Int(f.Name, vsk6EinmehrstaerkenIndexFromTyp(static_cast<const G &>(n).fEinMehrstaerken), true);
                }),
            VskxFloat<&G::fDiameterDiff>("DiaDif", true),
            VskxFloat<&G::fDiameterTolerance>("DiaTol", true),
            VskxCustom(
                "BLR",
                [](TVskxNode &n, const QString &t) {
                    // Stored without a setter, as no viewing direction is refused and no other
                    // field depends on it.
                    static_cast<G &>(n).fBlickrichtung = vsk6BlickrichtungTypFromIndex(SafeStrToInt(t));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, vsk6BlickrichtungIndexFromTyp(static_cast<const G &>(n).fBlickrichtung), false);
                }),
            CoupledFlag<&G::SetFittingMinimumBottomUsed, &G::FittingMinimumBottomUsed>("FitMinBU"),
            VskxFloat<&G::fFittingMinimumBottom>("FitMinB", true),
            CoupledFlag<&G::SetFittingMinimumTopUsed, &G::FittingMinimumTopUsed>("FitMinTU"),
            VskxFloat<&G::fFittingMinimumTop>("FitMinT", true),
            CoupledFlag<&G::SetFittingRecomendedBottomUsed, &G::FittingRecomendedBottomUsed>("FitRecBU"),
            VskxFloat<&G::fFittingRecomendedBottom>("FitRecB", true),
            CoupledFlag<&G::SetFittingRecomendedTopUsed, &G::FittingRecomendedTopUsed>("FitRecTU"),
            VskxFloat<&G::fFittingRecomendedTop>("FitRecT", true),
            VskxFloat<&G::fBgcToPrpIn>("BgcToPrpIn", true),
            VskxFloat<&G::fBgcToPrpUp>("BgcToPrpUp", true),
            VskxBool<&G::fPrpToLrpMmsUsed>("PrpToLrpMmsUsed", TVskxBoolForm::Digit, true),
            VskxFloat<&G::fPrpToLrpInMin>("PrpToLrpInMin", true),
            VskxFloat<&G::fPrpToLrpInMax>("PrpToLrpInMax", true),
            VskxFloat<&G::fPrpToLrpInStep>("PrpToLrpInStep", true),
            VskxFloat<&G::fPrpToLrpUpMin>("PrpToLrpUpMin", true),
            VskxFloat<&G::fPrpToLrpUpMax>("PrpToLrpUpMax", true),
            VskxFloat<&G::fPrpToLrpUpStep>("PrpToLrpUpStep", true),
            VskxFloat<&G::fPrpToLrpIn>("PrpToLrpIn", true),
            VskxFloat<&G::fPrpToLrpUp>("PrpToLrpUp", true),
            VskxBool<&G::fPrpToDrpMmsUsed>("PrpToDrpMmsUsed", TVskxBoolForm::Digit, true),
            VskxFloat<&G::fPrpToDrpInMin>("PrpToDrpInMin", true),
            VskxFloat<&G::fPrpToDrpInMax>("PrpToDrpInMax", true),
            VskxFloat<&G::fPrpToDrpInStep>("PrpToDrpInStep", true),
            VskxFloat<&G::fPrpToDrpUpMin>("PrpToDrpUpMin", true),
            VskxFloat<&G::fPrpToDrpUpMax>("PrpToDrpUpMax", true),
            VskxFloat<&G::fPrpToDrpUpStep>("PrpToDrpUpStep", true),
            VskxBool<&G::fPrpToMeUsed>("PrpToMeUsed", TVskxBoolForm::Digit, true),
            VskxFloat<&G::fPrpToMeIn>("PrpToMeIn", true),
            VskxFloat<&G::fPrpToMeUp>("PrpToMeUp", true),
            VskxFloat<&G::fPrpToNrpInMin>("PrpToNrpInMin", true),
            VskxFloat<&G::fPrpToNrpInMax>("PrpToNrpInMax", true),
            VskxFloat<&G::fPrpToNrpInStep>("PrpToNrpInStep", true),
            VskxFloat<&G::fPrpToNrpUpMin>("PrpToNrpUpMin", true),
            VskxFloat<&G::fPrpToNrpUpMax>("PrpToNrpUpMax", true),
            VskxFloat<&G::fPrpToNrpUpStep>("PrpToNrpUpStep", true),
            VskxFloat<&G::fPrpToNrpIn>("PrpToNrpIn", true),
            VskxFloat<&G::fPrpToNrpUp>("PrpToNrpUp", true),
            VskxBool<&G::fDiameterDrcUsed>("DiaDrcUsed", TVskxBoolForm::Digit, true),
            VskxFloat<&G::fDiameterDrc>("DiaDrc", true),
            VskxFloat<&G::fDiameterNrc>("DiaNrc", true),
            VskxCustom(
                "NPType",
                [](TVskxNode &n, const QString &t) { static_cast<G &>(n).SetNearPortionTypeIndex(SafeStrToInt(t)); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // Written and read through the same index pair that the class offers publicly,
                    // so the file and other callers agree on the numbering.
                    w.Int(f.Name, static_cast<const G &>(n).NearPortionTypeIndex(), true);
                }),
            VskxFloat<&G::fNearPortionRadiusTop>("NPRTop", true),
            VskxFloat<&G::fNearPortionRadiusBottom>("NPRBottom", true),
            VskxFloat<&G::fNearPortionWidth>("NPWidth", true),
            VskxFloat<&G::fNearPortionHeight>("NPHeight", true),
            VskxFloat<&G::fIntermediatePortionHeight>("IPH", true),
        });
    return table;
}

// The parameter aName is not used; the translated word for the geometry takes its place in the
// base class's text. A geometry named "A" thus ends in "7 A".
QString Tvsk7DataGlasGeometrie::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Glasgeometrie)) + QStringLiteral("7 ") +
           fBezeichnung;
}

// ---------------------------------------------------------------- list

Tvsk7DataGlasGeometrie *Tvsk7DataGlasGeometrieListe::AddGlasGeometrie() {
    // The id is fetched before the new object joins the list, so the object's own initial id
    // cannot influence the result.
    const int id = NextFreeId();
    Tvsk7DataGlasGeometrie *geometrie = AddNew();
    geometrie->SetId(id);
    return geometrie;
}

// Linear search in list order. When two geometries share a text the earlier one is returned, and
// the later one can be reached only by id or index.
Tvsk7DataGlasGeometrie *Tvsk7DataGlasGeometrieListe::GlasGeometrieObjectByBezeichnung(
    const QString &aBezeichnung, TAddEinmehrstaerkenString aAddEinmehrstaerkenStr) const {
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->BezeichnungExt(aAddEinmehrstaerkenStr), aBezeichnung)) return Items(i);
    return nullptr;
}

int Tvsk7DataGlasGeometrieListe::GlasGeometrieIdByBezeichnung(const QString &aBezeichnung,
                                                              TAddEinmehrstaerkenString aAddEinmehrstaerkenStr) const {
    // Returns 0 when nothing matches. The text "Glasvorgabe" therefore also gives 0, unless a
    // geometry bears exactly that name.
    const Tvsk7DataGlasGeometrie *g = GlasGeometrieObjectByBezeichnung(aBezeichnung, aAddEinmehrstaerkenStr);
    return g ? g->Id() : 0;
}

QString Tvsk7DataGlasGeometrieListe::GlasGeometrieBezeichnungById(
    int aId, TAddEinmehrstaerkenString aAddEinmehrstaerkenStr) const {
    // Both id 0 and an id that no geometry has end as an empty text.
    const Tvsk7DataGlasGeometrie *g = GlasGeometrieObjectById(aId);
    return g ? g->BezeichnungExt(aAddEinmehrstaerkenStr) : QString();
}

void Tvsk7DataGlasGeometrieListe::BezeichnungToStrings(QStringList &aStrings,
                                                       const Tvsk6EinmehrstaerkenSet &aEinMehrstaerkenSet,
                                                       TAddEinmehrstaerkenString aAddEinmehrstaerkenStr,
                                                       TAddEmptyString aAddEmptyString,
                                                       TAddBezeichnungGlasvorgabe aAddBezeichnungGlasvorgabe) const {
    // Works on a copy, because the office kind is widened below and the caller's set is const.
    Tvsk6EinmehrstaerkenSet set = aEinMehrstaerkenSet;
    // No geometry carries emOffice, since the setter refuses it, so asking for it alone would list
    // nothing. A set of emOffice and emBifo lists both single-vision kinds, progressive and
    // bifocal, but no trifocal.
    if (set.Contains(emOffice)) {
        set.Include(emEinstaerken);
        set.Include(emEinstaerkenExtended);
        set.Include(emGleitsicht);
    }
    // Lines are gathered locally and assigned at the end, so the caller's list keeps its old
    // content if something raises on the way.
    QStringList lines;
    if (aAddEmptyString == TAddEmptyString::ja) lines.append(QString());
    if (aAddBezeichnungGlasvorgabe == TAddBezeichnungGlasvorgabe::ja) lines.append(kGlasvorgabe);
    // Positions in the result are not list indexes: up to two lines come first and geometries of
    // other kinds are left out. Go back from a line to its geometry by text, not by position.
    for (int i = 0; i < Count(); ++i)
        if (set.Contains(Items(i)->EinMehrstaerken())) lines.append(Items(i)->BezeichnungExt(aAddEinmehrstaerkenStr));
    aStrings = lines;
}
