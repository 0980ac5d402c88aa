// The RK7 export check (one German text per problem, nothing changes) and
// the RK7 price designations and designation numbers of an address.

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/keyedlists.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/model/rk7groups.h"
#include "catalogue/model/rk7lensrange.h"
#include "catalogue/pricing/adresse.h"
#include "catalogue/pricing/lieferbarkeit.h"
#include "catalogue/pricing/orderoptionassignment.h"
#include "catalogue/pricing/preisbezeichnung.h"

#include "catalogue/types/rk7simpletypes.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <algorithm>

namespace {

QString Quoted(const QString &aText) { return QLatin1Char('"') + aText + QLatin1Char('"'); }

// The price designation list of the node's root, or nullptr while the node has no root. The
// address methods below go through this, so each of them has to cope with a missing list.
const Tvsk6DataPreisbezeichnungsliste *Preisbezeichnungen(const TVskxNode &aNode) {
    return aNode.Rootvsk6Dataobject() ? &aNode.Rootvsk6Dataobject()->Preisbezeichnungsliste() : nullptr;
}

// The same for the country groups: nullptr without root, which the price designation methods below
// answer with an empty result.
const TvskxDataCountryGroupList *CountryGroups(const TVskxNode &aNode) {
    return aNode.Rootvsk6Dataobject() ? &aNode.Rootvsk6Dataobject()->CountryGroupList() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- the whole check

void Tvsk6Dataobject::FillRk7FehlerinfoToStrings(Tvsk6DataAdresse *aAdresse, QStringList &aFehlerInfo) const {
    // The parts below append and do not clear, so this is the one place where the old texts go,
    // and the order of the calls is the order of the report. It runs before the address is
    // checked, so a null address also leaves the list empty.
    aFehlerInfo.clear();
    // The calls below dereference the address, so null has to stop here.
    CheckNotNil(aAdresse, QStringLiteral("Tvsk6Dataobject.FillRk7FehlerinfoToStrings"), QStringLiteral("aAdresse"));
    CountryGroupList().FillRk7FehlerinfoToStrings(aFehlerInfo);
    aAdresse->FillRk7FehlerinfoToStrings(aFehlerInfo);
    Glasliste().FillRk7FehlerinfoToStrings(aAdresse, aFehlerInfo);
    Beschichtungsliste().FillRk7FehlerinfoToStrings(aAdresse, aFehlerInfo);
    // The RK7 geometries have no check texts of their own.
    OrderOptionData().FillRk7FehlerinfoToStrings(aFehlerInfo);
}

// ---------------------------------------------------------------- country groups

void TvskxDataCountryGroupList::FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const {
    // Without groups the loop adds nothing, so this text is then the sole one from the country
    // groups.
    if (Count() == 0) aFehlerInfo.append(QStringLiteral("Es wurden keine Countrygroups angelegt"));
    for (int i = 0; i < Count(); ++i) Items(i)->FillRk7FehlerinfoToStrings(aFehlerInfo);
}

void TvskxDataCountryGroup::FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const {
    if (fvsk6StringsCountryCodes->Count() == 0)
        aFehlerInfo.append(QStringLiteral("Zur CountryGroup ") + Quoted(fBezeichnung) +
                           QStringLiteral(" Wurden keine Länderkürzel ausgewählt"));
}

// ---------------------------------------------------------------- address

void Tvsk6DataAdresse::FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const {
    const QString vorgaben = QStringLiteral(" entspricht nicht den Vorgaben von RK7 (2-3 Zeichen, Großbuchstaben)");
    if (fHerstellername.isEmpty()) aFehlerInfo.append(QStringLiteral("Herstellername fehlt"));
    if (fHerstellerCode.isEmpty()) aFehlerInfo.append(QStringLiteral("Herstellercode fehlt"));
    // Tested for an empty code too, so the pattern decides whether a missing code gives a second
    // text besides "Herstellercode fehlt".
    if (!TB2BCatalogManufacturerCode::IsPatternMatch(fHerstellerCode))
        aFehlerInfo.append(QStringLiteral("Herstellercode ") + Quoted(fHerstellerCode) + vorgaben);
    // Sub-code and sub-name are optional, but as a pair. With both empty nothing is tested; with
    // sub-code "AB" and no sub-name the block is entered and "Herstellersubname fehlt" is
    // reported.
    if (!fHerstellerSubCode.isEmpty() || !fHerstellerSubname.isEmpty()) {
        if (fHerstellerSubname.isEmpty()) aFehlerInfo.append(QStringLiteral("Herstellersubname fehlt"));
        if (fHerstellerSubCode.isEmpty()) aFehlerInfo.append(QStringLiteral("Herstellersubcode fehlt"));
        if (!TB2BCatalogManufacturerSubCode::IsPatternMatch(fHerstellerSubCode))
            aFehlerInfo.append(QStringLiteral("Herstellersubcode") + Quoted(fHerstellerSubCode) + vorgaben);
    }
    // An id that no longer leads to a price designation, or an address without root, gives nullptr
    // and is passed over without a text.
    for (int i = 0; i < Rk7PreisbezeichnungCount(); ++i)
        if (const Tvsk6DataPreisbezeichnung *p = Rk7PreisbezeichnungObject(i)) p->FillRk7FehlerinfoToStrings(aFehlerInfo);
    if (Rk7BezeichnungNrAvailableCount() == 0)
        aFehlerInfo.append(QStringLiteral("Zur Adresse wurde keine Bezeichnung für den Export gewählt"));
}

// ---------------------------------------------------------------- address: RK7 price designations

void Tvsk6DataAdresse::CheckRk7PreisbezeichnungRange(int aIndex, const QString &aFunctionName) const {
    // Valid positions are 0 to count - 1; with two selected designations, 0 and 1 pass and 2
    // raises. It has to run before the id array is indexed. The caller hands in its own name for
    // the error text.
    if (aIndex < 0 || aIndex >= Rk7PreisbezeichnungCount())
        RaiseIndexOutOfRange(aIndex, aFunctionName, QStringLiteral("aIndex"));
}

int Tvsk6DataAdresse::Rk7PreisbezeichnungId(int aIndex) const {
    CheckRk7PreisbezeichnungRange(aIndex, QStringLiteral("Tvsk6DataAdresse.Rk7PreisbezeichnungId"));
    return fRk7PreisbezeichnungIdArray[aIndex];
}

QString Tvsk6DataAdresse::Rk7PreisbezeichnungName(int aIndex) const {
    const Tvsk6DataPreisbezeichnungsliste *liste = Preisbezeichnungen(*this);
    // Read before the list is tested, so a wrong index raises even when the address has no root.
    const int id = Rk7PreisbezeichnungId(aIndex);
    return liste ? liste->PreisbezeichnungNameByID(id) : QString();
}

Tvsk6DataPreisbezeichnung *Tvsk6DataAdresse::Rk7PreisbezeichnungObject(int aIndex) const {
    const Tvsk6DataPreisbezeichnungsliste *liste = Preisbezeichnungen(*this);
    // As in Rk7PreisbezeichnungName, the index is checked first; nullptr therefore means no root
    // or an id unknown to the list, not a bad index.
    const int id = Rk7PreisbezeichnungId(aIndex);
    return liste ? liste->PreisbezeichnungObjectById(id) : nullptr;
}

void Tvsk6DataAdresse::Rk7PreisbezeichnungAddId(int aId) {
    const Tvsk6DataPreisbezeichnungsliste *liste = Preisbezeichnungen(*this);
    // Keeps the selection free of repeats and of ids the catalogue does not know. With 3 and 5
    // selected, adding 5 changes nothing; without root nothing can be added. The caller is not
    // told.
    if (fRk7PreisbezeichnungIdArray.contains(aId) || !liste || !liste->PreisbezeichnungObjectById(aId)) return;
    fRk7PreisbezeichnungIdArray.append(aId);
}

void Tvsk6DataAdresse::Rk7PreisbezeichnungAddName(const QString &aName) {
    const Tvsk6DataPreisbezeichnungsliste *liste = Preisbezeichnungen(*this);
    // An unknown name needs no test here, because AddId drops an id for which the list has no
    // object.
    if (liste) Rk7PreisbezeichnungAddId(liste->PreisbezeichnungIdByName(aName));
}

void Tvsk6DataAdresse::Rk7PreisbezeichnungAddObject(const Tvsk6DataPreisbezeichnung *aObject) {
    if (aObject) Rk7PreisbezeichnungAddId(aObject->Id());
}

// Removes each occurrence, which matters because the array setters do not filter repeats: from 4,
// 7, 4, deleting 4 leaves 7.
void Tvsk6DataAdresse::Rk7PreisbezeichnungDeleteId(int aId) { fRk7PreisbezeichnungIdArray.removeAll(aId); }

void Tvsk6DataAdresse::Rk7PreisbezeichnungDeleteName(const QString &aName) {
    const Tvsk6DataPreisbezeichnungsliste *liste = Preisbezeichnungen(*this);
    if (!liste) return;
    // The name is turned into an id through the list, so an unknown name deletes nothing.
    if (const Tvsk6DataPreisbezeichnung *p = liste->PreisbezeichnungObjectByName(aName)) Rk7PreisbezeichnungDeleteId(p->Id());
}

void Tvsk6DataAdresse::Rk7PreisbezeichnungDeleteObject(const Tvsk6DataPreisbezeichnung *aObject) {
    if (aObject) Rk7PreisbezeichnungDeleteId(aObject->Id());
}

void Tvsk6DataAdresse::SetRk7PreisbezeichnungIdsAsArray(const QList<int> &aValue) {
    const Tvsk6DataPreisbezeichnungsliste *liste = Preisbezeichnungen(*this);
    // Emptied before the list is tested, so calling this without root loses the old selection.
    // Unknown ids are dropped; order and repeats of the input stay, unlike with
    // Rk7PreisbezeichnungAddId.
    fRk7PreisbezeichnungIdArray.clear();
    if (!liste) return;
    for (int id : aValue)
        if (liste->PreisbezeichnungObjectById(id)) fRk7PreisbezeichnungIdArray.append(id);
}

QStringList Tvsk6DataAdresse::Rk7PreisbezeichnungNamesAsArray() const {
    const Tvsk6DataPreisbezeichnungsliste *liste = Preisbezeichnungen(*this);
    // Ids without an object are left out, so the names can be fewer than the ids and a position
    // here need not match the index of Rk7PreisbezeichnungId.
    return liste ? liste->PreisbezeichnungNamesFromIds(fRk7PreisbezeichnungIdArray) : QStringList();
}

void Tvsk6DataAdresse::SetRk7PreisbezeichnungNamesAsArray(const QStringList &aValue) {
    const Tvsk6DataPreisbezeichnungsliste *liste = Preisbezeichnungen(*this);
    // Replaces the whole selection; names that are not found are skipped, and without root the
    // selection becomes empty.
    fRk7PreisbezeichnungIdArray = liste ? liste->PreisbezeichnungIdsFromNames(aValue) : QList<int>();
}

std::vector<Tvsk6DataPreisbezeichnung *> Tvsk6DataAdresse::Rk7PreisbezeichnungObjectsAsArray() const {
    const Tvsk6DataPreisbezeichnungsliste *liste = Preisbezeichnungen(*this);
    return liste ? liste->PreisbezeichnungObjectsFromIds(fRk7PreisbezeichnungIdArray)
                 : std::vector<Tvsk6DataPreisbezeichnung *>();
}

void Tvsk6DataAdresse::SetRk7PreisbezeichnungObjectsAsArray(const std::vector<Tvsk6DataPreisbezeichnung *> &aValue) {
    // A static conversion that needs no root. The ids are taken over without looking them up,
    // unlike in the id setter, so an object from elsewhere leaves an id that later look-ups may
    // not find.
    fRk7PreisbezeichnungIdArray = Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungIdsFromObjects(aValue);
}

bool Tvsk6DataAdresse::GetRk7BezeichnungNrAvailable(int aNr) const {
    // The number is checked before the plain accessor is used; the loops in this file that run
    // over 1 to 10 call that accessor directly.
    CheckBezeichnungsNr(aNr, QStringLiteral("Tvsk6DataAdresse.GetRk7BezeichnungNrAvailable"));
    return Rk7BezeichnungNrAvailable(aNr);
}

void Tvsk6DataAdresse::SetRk7BezeichnungNrAvailableChecked(int aNr, bool Value) {
    CheckBezeichnungsNr(aNr, QStringLiteral("Tvsk6DataAdresse.SetRk7BezeichnungNrAvailable"));
    SetRk7BezeichnungNrAvailable(aNr, Value);
}

int Tvsk6DataAdresse::Rk7BezeichnungNrAvailableCount() const {
    // Counts the flags that are set; 0 is what makes the address check report that no designation
    // was chosen for the export.
    return int(std::count(fRk7BezeichnungNrAvailable.begin(), fRk7BezeichnungNrAvailable.end(), true));
}

namespace {

// Collects aText(presets, number) for the flagged numbers, in ascending order. With 1 and 3
// flagged the result has two texts, and number 3 sits at position 1, so positions are not
// designation numbers. Without root it is empty, whatever the flags say.
template <class Text>
QStringList FlaggedTexts(const Tvsk6DataAdresse &aAdresse, Text aText) {
    QStringList result;
    if (!aAdresse.Rootvsk6Dataobject()) return result;
    const Tvsk6DataBezeichnungsvorgaben &vorgaben = aAdresse.Rootvsk6Dataobject()->Bezeichnungsvorgaben();
    for (int nr = 1; nr <= 10; ++nr)
        if (aAdresse.Rk7BezeichnungNrAvailable(nr)) result.append(aText(vorgaben, nr));
    return result;
}

} // namespace

QStringList Tvsk6DataAdresse::Rk7BezeichnungNamesAsArray() const {
    return FlaggedTexts(*this, [](const Tvsk6DataBezeichnungsvorgaben &v, int nr) { return v.GetBezeichnungsname(nr); });
}

void Tvsk6DataAdresse::SetRk7BezeichnungNamesAsArray(const QStringList &aValue) {
    // Without root the names cannot be resolved, and the flags stay as they were; the price
    // designation setters empty their selection in that case.
    if (!Rootvsk6Dataobject()) return;
    const Tvsk6DataBezeichnungsvorgaben &vorgaben = Rootvsk6Dataobject()->Bezeichnungsvorgaben();
    // Each of the ten flags is written, so a number whose name is not in aValue is switched off.
    // If numbers 2 and 5 have the same preset name, that name switches on both. Unknown names have
    // no effect.
    for (int nr = 1; nr <= 10; ++nr)
        SetRk7BezeichnungNrAvailable(nr, aValue.contains(vorgaben.GetBezeichnungsname(nr), Qt::CaseInsensitive));
}

QStringList Tvsk6DataAdresse::Rk7BezeichnungNameSprachversionAsArray() const {
    return FlaggedTexts(*this,
                        [](const Tvsk6DataBezeichnungsvorgaben &v, int nr) { return v.BezeichnungsnameSprache(nr); });
}

Tvsk6DataPreisbezeichnung *Tvsk6DataAdresse::GetSf6PreisBezeichnungsObject(int aIndex) const {
    const int id = GetSf6PreisbezeichnungsId(aIndex);
    const Tvsk6DataPreisbezeichnungsliste *liste = Preisbezeichnungen(*this);
    // Id 0 stands for no designation and is answered without a look-up.
    return id == 0 || !liste ? nullptr : liste->PreisbezeichnungObjectById(id);
}

void Tvsk6DataAdresse::SetSf6PreisBezeichnungsObject(int aIndex, const Tvsk6DataPreisbezeichnung *Value) {
    // The id is read from the object, so null is refused and cannot be used to empty a slot.
    CheckNotNil(Value, QStringLiteral("Tvsk6DataAdresse.SetSf6PreisBezeichnungsObject"), QStringLiteral("Value"));
    SetSf6PreisbezeichnungsId(aIndex, Value->Id());
}

// ---------------------------------------------------------------- price designations

void Tvsk6DataPreisbezeichnung::FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const {
    // Designation 1 names the price designation in the texts, as it does in the name lists further
    // down.
    const QString n = Quoted(GetBezeichnung(1));
    // A missing currency gives one text, not two, because the pattern is tried only when there is
    // something to test.
    if (fWaehrungVK.isEmpty())
        aFehlerInfo.append(QStringLiteral("Währungskürzel von ") + n + QStringLiteral(" fehlt"));
    else if (!TB2BCatalogCurrencyCode::IsPatternMatch(fWaehrungVK))
        aFehlerInfo.append(QStringLiteral("Währungskürzel von ") + n +
                           QStringLiteral(" ist fehlerhaft (3 Buchstaben A-Z) > ") + fWaehrungVK);
    if (fmatchingCountyGroupIds.isEmpty()) {
        aFehlerInfo.append(QStringLiteral("Zur Preisbezeichnung ") + n +
                           QStringLiteral(" Wurden keine CountyGroups augewählt"));
        return;
    }
    // The group texts are the same ones the country group list adds, so in the full report a group
    // without country codes appears once from that list and again for each selected price
    // designation that refers to it.
    for (const TvskxDataCountryGroup *g : MatchingCountyGroupObjects()) g->FillRk7FehlerinfoToStrings(aFehlerInfo);
}

void Tvsk6DataPreisbezeichnung::SetMatchingCountyGroupIds(const QList<int> &aValue) {
    const TvskxDataCountryGroupList *groups = CountryGroups(*this);
    // The old ids go first, so without root the result is no groups at all. Ids unknown to the
    // root's group list are dropped.
    fmatchingCountyGroupIds.clear();
    if (!groups) return;
    for (int id : aValue)
        if (groups->CountryGroupObjectById(id)) fmatchingCountyGroupIds.append(id);
}

QStringList Tvsk6DataPreisbezeichnung::MatchingCountyGroupBezeichnungen() const {
    const TvskxDataCountryGroupList *groups = CountryGroups(*this);
    return groups ? groups->CountryGroupNamesFromIds(fmatchingCountyGroupIds) : QStringList();
}

void Tvsk6DataPreisbezeichnung::SetMatchingCountyGroupBezeichnungen(const QStringList &aValue) {
    const TvskxDataCountryGroupList *groups = CountryGroups(*this);
    fmatchingCountyGroupIds = groups ? groups->CountryGroupIdsFromNames(aValue) : QList<int>();
}

std::vector<TvskxDataCountryGroup *> Tvsk6DataPreisbezeichnung::MatchingCountyGroupObjects() const {
    std::vector<TvskxDataCountryGroup *> result;
    const TvskxDataCountryGroupList *groups = CountryGroups(*this);
    if (!groups) return result;
    // Groups are stored by id and looked up on each call; an id whose group is not found is
    // skipped, so the result can be shorter than the id list.
    for (int id : fmatchingCountyGroupIds)
        if (TvskxDataCountryGroup *g = groups->CountryGroupObjectById(id)) result.push_back(g);
    return result;
}

void Tvsk6DataPreisbezeichnung::SetMatchingCountyGroupObjects(const std::vector<TvskxDataCountryGroup *> &aValue) {
    // Null entries are skipped, but the ids are not compared with the root's list, so this also
    // works without root. The id setter would drop unknown ones.
    fmatchingCountyGroupIds.clear();
    for (const TvskxDataCountryGroup *g : aValue)
        if (g) fmatchingCountyGroupIds.append(g->Id());
}

QString Tvsk6DataPreisbezeichnung::MwStInklusivExclusivStr() const {
    return fInklMwSt ? QStringLiteral("inklusiv") : QStringLiteral("exclusiv");
}

QStringList Tvsk6DataPreisbezeichnung::BezeichnungPreisfeldTypAsArray() const {
    return {GetBezeichnung(1), PreisfeldtypString()};
}

QList<int> Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungIdsFromNames(const QStringList &aNames) const {
    QList<int> ids;
    // Unknown names are skipped without a placeholder: of three names with the second unknown, two
    // ids come back, in input order. A name given twice gives its id twice.
    for (const QString &name : aNames)
        if (const Tvsk6DataPreisbezeichnung *p = PreisbezeichnungObjectByName(name)) ids.append(p->Id());
    return ids;
}

std::vector<Tvsk6DataPreisbezeichnung *> Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungObjectsFromIds(
    const QList<int> &aIds) const {
    std::vector<Tvsk6DataPreisbezeichnung *> result;
    for (int id : aIds)
        if (Tvsk6DataPreisbezeichnung *p = PreisbezeichnungObjectById(id)) result.push_back(p);
    return result;
}

QStringList Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungNamesFromIds(const QList<int> &aIds) const {
    QStringList names;
    // Goes through the objects, so an id without an object gives no name rather than an empty one.
    for (const Tvsk6DataPreisbezeichnung *p : PreisbezeichnungObjectsFromIds(aIds)) names.append(p->GetBezeichnung(1));
    return names;
}

QList<int> Tvsk6DataPreisbezeichnungsliste::PreisbezeichnungIdsFromObjects(
    const std::vector<Tvsk6DataPreisbezeichnung *> &aObjects) {
    QList<int> ids;
    for (const Tvsk6DataPreisbezeichnung *p : aObjects)
        if (p) ids.append(p->Id());
    return ids;
}

// ---------------------------------------------------------------- designation presets

int Tvsk6DataBezeichnungsvorgaben::BezeichungsIdFromSprache(const QString &aSprache, bool aNeuIfNotExists) {
    // 0 is the answer for "no number", as valid numbers start at 1. An empty language must stop
    // here, since it would otherwise match the first unused number.
    if (aSprache.isEmpty()) return 0;
    // All ten numbers are searched before a free one is taken. If number 2 is unused and number 7
    // already has the language, the result is 7 and no second entry is made.
    for (int nr = 1; nr <= 10; ++nr)
        if (SameTextAscii(GetSprache(nr), aSprache)) return nr;
    if (!aNeuIfNotExists) return 0;
    // The first number without a language is taken over and changed at once. When none of the ten
    // is free, nothing is stored and the result is 0.
    for (int nr = 1; nr <= 10; ++nr)
        if (GetSprache(nr).isEmpty()) {
            SetSprache(nr, aSprache);
            return nr;
        }
    return 0;
}

// ---------------------------------------------------------------- lenses

void Tvsk6DataGlas::FillErrorInfoToStrings(QStringList &aErrorInfo) const {
    Tvsk6DataProdukt::FillErrorInfoToStrings(aErrorInfo);
    for (int i = 1; i <= 10; ++i) {
        const QString code = GetEDVCode(i);
        // Unused code numbers are empty and count as valid.
        if (!code.isEmpty() && !TB2BCatalogCode::IsPatternMatch(code))
            aErrorInfo.append(QStringLiteral("Der EDV-Code ") + Quoted(code) + QStringLiteral(" ist ungültig"));
    }
}

void Tvsk6DataGlas::FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const {
    // Code 1 identifies the lens in each text, also when the text is about another number.
    const QString p = QStringLiteral("Glas: ") + GetEDVCode(1) + QStringLiteral(" > ");
    // Reports a text that is present but does not fit; an empty one passes whatever aValid says.
    // With code 1 "X1", a failing third code gives a text starting "Glas: X1 > Glascode 3 > ",
    // followed by the quoted code.
    const auto test = [&](const QString &aText, bool aValid, const QString &aName, int aNr) {
        if (!aText.isEmpty() && !aValid)
            aFehlerInfo.append(p + aName + QString::number(aNr) + QStringLiteral(" > ") + Quoted(aText) +
                               QStringLiteral(" ist fehlerhaft"));
    };
    // Each kind of text has its own pattern. The long designation is tested against
    // TB2BCatalogNameDefault, while TB2BCatalogNameLong belongs to the commercial one.
    for (int i = 1; i <= 10; ++i) {
        const QString code = GetEDVCode(i);
        test(code, TB2BCatalogCode::IsPatternMatch(code), QStringLiteral("Glascode "), i);
        const QString lang = GetBezeichnung(i, blkLang);
        test(lang, TB2BCatalogNameDefault::IsPatternMatch(lang), QStringLiteral("Bezeichnung lang "), i);
        const QString kurz = GetBezeichnung(i, blkKurz);
        test(kurz, TB2BCatalogNameShort::IsPatternMatch(kurz), QStringLiteral("Bezeichnung kurz "), i);
        const QString commercial = GetBezeichnungCommercial(i);
        test(commercial, TB2BCatalogNameLong::IsPatternMatch(commercial), QStringLiteral("Bezeichnung Commercial "), i);
    }
    // Looks for diameters without refraction ranges. A lens with no lens range at all passes
    // without a text.
    const Tvsk7DataLensRangeList &ranges = LensRangeListRk7();
    for (int i = 0; i < ranges.Count(); ++i)
        if (ranges.Items(i)->RefractionRangeList().Count() == 0)
            aFehlerInfo.append(p + QStringLiteral("Durchmesser ") + ranges.Items(i)->DMStr() +
                               QStringLiteral(" > Keine Refraktionsbereiche vorhanden"));
}

void Tvsk6DataGlasliste::FillRk7FehlerinfoToStrings(Tvsk6DataAdresse *aAdresse, QStringList &aFehlerInfo) const {
    Tvsk6DataGlasSimpleList lenses;
    GlasObjectToList(lenses, aAdresse);
    for (const Tvsk6DataGlas *glas : lenses) glas->FillRk7FehlerinfoToStrings(aFehlerInfo);
}

// ---------------------------------------------------------------- coatings

void Tvsk6DataBeschichtung::FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const {
    // Coatings are tested by length, not by pattern. The limit itself is allowed: a code of 20
    // characters passes, one of 21 is reported. Empty texts always pass. The length is QString's,
    // in UTF-16 units, so a character outside the basic plane counts as two.
    const auto test = [&](const QString &aText, int aMax, const QString &aName, int aNr) {
        if (aText.size() > aMax)
            aFehlerInfo.append(QStringLiteral("Zuschlag: ") + GetEDVCode(1) + QStringLiteral(" > ") + aName +
                               QLatin1Char(' ') + QString::number(aNr) + QStringLiteral(" > Max ") +
                               QString::number(aMax) + QStringLiteral(" Zeichen > ") + aText);
    };
    for (int i = 1; i <= 10; ++i) {
        test(GetEDVCode(i), 20, QStringLiteral("Zuschlagscode"), i);
        test(GetBezeichnung(i, blkLang), 50, QStringLiteral("Bezeichnung"), i);
        test(GetBezeichnung(i, blkKurz), 15, QStringLiteral("Kurzbezeichnung"), i);
        test(GetBezeichnungCommercial(i), 50, QStringLiteral("Bezeichnung Commerical"), i);
    }
}

void Tvsk6DataBeschichtungsliste::FillRk7FehlerinfoToStrings(Tvsk6DataAdresse *aAdresse,
                                                             QStringList &aFehlerInfo) const {
    Tvsk6DataBeschichtungSimpleList coatings;
    if (aAdresse) {
        // Fetched once before the loop, so the export groups are worked into the address's set a
        // single time and not per coating.
        const Tvsk6DataLieferbareBeschichtungen &lieferbar = aAdresse->LieferbareBeschichtungenMitExportgruppenupdate();
        // Code 1 decides whether a coating is checked; the order of the list, and so of the texts,
        // is kept.
        for (int i = 0; i < Count(); ++i)
            if (lieferbar.IsBeschichtungsEdvCodeLieferbar(Items(i)->GetEDVCode(1))) coatings.push_back(Items(i));
    } else {
        // Without an address there is no availability to ask, so the selection is made by the
        // RK7/SF6 filter over all materials and coating types. The full check refuses a null
        // address beforehand, so this serves direct callers.
        BeschichtungsObjectToList(coatings, kfRk7Sf6, kVsk6AlleMaterialien, kVsk6AlleBeschichtungsTypen, QString(), 0);
    }
    for (const Tvsk6DataBeschichtung *b : coatings) b->FillRk7FehlerinfoToStrings(aFehlerInfo);
}
