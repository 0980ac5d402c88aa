/*
 * Chooses the price formula for a lens or coating price row and computes the row's price with it.
 * The list looks for a group first through the assignment held by the lens or coating, then
 * through the groups' own automatic assignment tables. A standard group looks up the row's source
 * price, takes its first range that accepts this price and runs that range's formula; other
 * calculation types bypass the ranges and use the HKKB calculations. Where several groups or
 * ranges fit, list order decides. Groups also save and load themselves as XML, with one
 * five-letter tag per set table cell.
 */
#include "catalogue/pricing/formelgruppe.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/pricing/formelhkkb.h"
#include "catalogue/pricing/formellokal.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <algorithm>

namespace {

// The position of a letter is the row of the lens table, so the order must follow the numeric
// values of Tvsk6Einmehrstaerken. Writing and reading both use this string: B stands at position 2
// and therefore means row 2. Reordering the letters would change the meaning of saved data.
const char kFokusBuchstabe[] = "EXBTGO";
// Works in the same way for the rows of the coating table: F at position 1 is coating type 1.
const char kTypBuchstabe[] = "EFSP";
// Columns start at 0 while materials start at 1, so K at position 1 is material 2.
const char kMaterialBuchstabe[] = "SKPT"; // materials 1..4

// Only these materials have a table column, stored at aMaterial - 1. The accessors must test this
// before indexing, because material 0 would lead to column -1.
bool IsMaterialCell(Tvsk6Material aMaterial) { return aMaterial >= emSilikat && aMaterial <= emTrivex; }

} // namespace

// ---------------------------------------------------------------- group

Tvsk6DataFormelGruppe::Tvsk6DataFormelGruppe(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    // Created once and then kept: the other methods use the list without a null test, and
    // ClearData empties it rather than replacing it.
    fFormelCalcListe = NewList<Tvsk6DataFormelBereichListe>();
}

// Keeps ids unique within the parent list. Zero asks for a free number, and a number already held
// by another group is replaced by a free one, so the id can differ from aValue afterwards. A group
// without a parent list keeps the value as given, even 0.
void Tvsk6DataFormelGruppe::SetId(int aValue) {
    // Assigned before the search so that the group's old number no longer counts. With other ids 1
    // and 2 and an old id of 5 here, SetId(2) finds the duplicate and ends with 3, not 6.
    fId = aValue;
    const Tvsk6DataFormelGruppeListe *liste = ParentFormelListe();
    if (!liste) return;
    if (fId == 0) {
        fId = liste->NextFreeFormelId();
        return;
    }
    // The group may already be in the list, so it must leave itself out or it would always collide
    // with its own number.
    for (int i = 0; i < liste->Count(); ++i)
        if (liste->Items(i) != this && liste->Items(i)->Id() == fId) {
            fId = liste->NextFreeFormelId();
            return;
        }
}

// Combinations without a table cell, such as a material outside the four, are reported as not
// assigned instead of raising an error.
bool Tvsk6DataFormelGruppe::AutoZuweisungGlas(Tvsk6Einmehrstaerken aFokus, Tvsk6Material aMaterial) const {
    if (int(aFokus) >= kFokusArten || !IsMaterialCell(aMaterial)) return false;
    return fAutoZuweisungGlas[aFokus][aMaterial - 1];
}

// A focus or material without a cell is ignored silently; the getter keeps returning false for it.
void Tvsk6DataFormelGruppe::SetAutoZuweisungGlas(Tvsk6Einmehrstaerken aFokus, Tvsk6Material aMaterial, bool aValue) {
    if (int(aFokus) >= kFokusArten || !IsMaterialCell(aMaterial)) return;
    fAutoZuweisungGlas[aFokus][aMaterial - 1] = aValue;
}

bool Tvsk6DataFormelGruppe::AutoZuweisungBesch(Tvsk6BeschichtungsTyp aTyp, Tvsk6Material aMaterial) const {
    if (int(aTyp) >= kBeschichtungsTypen || !IsMaterialCell(aMaterial)) return false;
    return fAutoZuweisungBesch[aTyp][aMaterial - 1];
}

void Tvsk6DataFormelGruppe::SetAutoZuweisungBesch(Tvsk6BeschichtungsTyp aTyp, Tvsk6Material aMaterial, bool aValue) {
    if (int(aTyp) >= kBeschichtungsTypen || !IsMaterialCell(aMaterial)) return;
    fAutoZuweisungBesch[aTyp][aMaterial - 1] = aValue;
}

// Covers the table only; the price id in fAutoZuweisungPreisID must still match before the group
// is used automatically.
void Tvsk6DataFormelGruppe::AutoZuweisungGlasSetAllTrue() {
    for (auto &zeile : fAutoZuweisungGlas) zeile.fill(true);
}

void Tvsk6DataFormelGruppe::AutoZuweisungBeschSetAllTrue() {
    for (auto &zeile : fAutoZuweisungBesch) zeile.fill(true);
}

bool Tvsk6DataFormelGruppe::CanUseAutoformelFormelGlas(int aPreisId, Tvsk6Einmehrstaerken aFokus,
                                                       Tvsk6Material aMaterial) const {
    // Both parts are required: the group serves a single target price id, and the table narrows it
    // to focus and material.
    return aPreisId == int(fAutoZuweisungPreisID) && AutoZuweisungGlas(aFokus, aMaterial);
}

// A coating row can apply to several materials, and one ticked material in the set is enough. With
// materials 2 and 3 in the set and only 3 ticked, the group is accepted. An empty set is refused.
bool Tvsk6DataFormelGruppe::CanUseAutoformelFormelBesch(int aPreisId, Tvsk6BeschichtungsTyp aTyp,
                                                        const Tvsk6MaterialSet &aMaterial) const {
    if (aPreisId != int(fAutoZuweisungPreisID)) return false;
    for (int m = emSilikat; m <= emTrivex; ++m)
        if (aMaterial.Contains(Tvsk6Material(m)) && AutoZuweisungBesch(aTyp, Tvsk6Material(m))) return true;
    return false;
}

// Returns the first range that accepts, so overlapping ranges are settled by list order. Since
// bounds are inclusive, a price of 50 with ranges 0..50 and 50..100 goes to whichever comes first,
// if the other limits fit too. Null means that no range fits.
Tvsk6DataFormelBereich *Tvsk6DataFormelGruppe::FormelToCalcGlas(const Tvsk6Durchmesser &aDurchmesser, double aCyl,
                                                               double aSph, double aQuellPreis) const {
    for (int i = 0; i < fFormelCalcListe->Count(); ++i)
        if (fFormelCalcListe->Items(i)->CanUseFormelCalcGlas(aDurchmesser, aCyl, aSph, aQuellPreis))
            return fFormelCalcListe->Items(i);
    return nullptr;
}

// A coating row passes only its source price, so the power and diameter limits of the ranges have
// no input here.
Tvsk6DataFormelBereich *Tvsk6DataFormelGruppe::FormelToCalcBesch(double aQuellPreis) const {
    for (int i = 0; i < fFormelCalcListe->Count(); ++i)
        if (fFormelCalcListe->Items(i)->CanUseFormelCalcBesch(aQuellPreis)) return fFormelCalcListe->Items(i);
    return nullptr;
}

// Accepts null, which is what the FormelToCalc methods return when no range fits, and turns it
// into a message naming the group.
QString Tvsk6DataFormelGruppe::HintFormel(const Tvsk6DataFormelBereich *aBereich) const {
    if (!aBereich)
        return QStringLiteral("Keine Formel aus der Gruppe ") + fKurzbeschreibung + QStringLiteral(" verfügbar.");
    QString hint;
    aBereich->Hint(hint);
    // The number shown is the position in the list plus one, so the first range reads as 1. It
    // changes when ranges are reordered.
    return QStringLiteral("Formel-Nr.: ") + QString::number(fFormelCalcListe->FastIndexOf(aBereich) + 1) +
           QStringLiteral("\r\n") + hint;
}

QString Tvsk6DataFormelGruppe::HintGlasFormel(const Tvsk6Durchmesser &aDurchmesser, double aCyl, double aSph,
                                              double aPreis) const {
    // Uses the same range selection as the price calculation, so the hint matches the calculated
    // price as long as aPreis is the source price and not the result.
    return HintFormel(FormelToCalcGlas(aDurchmesser, aCyl, aSph, aPreis));
}

QString Tvsk6DataFormelGruppe::HintBeschFormel(double aPreis) const { return HintFormel(FormelToCalcBesch(aPreis)); }

// The name is looked up through the root at each call because the group stores only the id.
// Without a root the name is empty.
QString Tvsk6DataFormelGruppe::QuellePreisbezeichnungName() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->Preisbezeichnungsliste().PreisbezeichnungNameByID(fQuellePreisID) : QString();
}

// The name is resolved to an id at once and not kept. Without a root there is nothing to look it
// up in, and the current source id stays.
void Tvsk6DataFormelGruppe::SetQuellePreisbezeichnungName(const QString &aName) {
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        fQuellePreisID = root->Preisbezeichnungsliste().PreisbezeichnungIdByName(aName);
}

// SetId relies on a null result here to recognise a group that stands outside a list.
Tvsk6DataFormelGruppeListe *Tvsk6DataFormelGruppe::ParentFormelListe() const {
    return jx_cast<Tvsk6DataFormelGruppeListe>(Parent());
}

void Tvsk6DataFormelGruppe::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fKurzbeschreibung.clear();
    fQuellePreisID = 0;
    fFormelCalcListe->ClearData(false);
    fAutoZuweisungPreisID = 0;
    // Loading depends on these cells being false: only ticked cells are written to XML, so a cell
    // missing from the data keeps the value it had before.
    for (auto &zeile : fAutoZuweisungGlas) zeile.fill(false);
    for (auto &zeile : fAutoZuweisungBesch) zeile.fill(false);
    fAutoZuweisungBonusEKNurBeiBonusfaehig = false;
    // Set directly, because SetId would replace the 0 with a free number at once when the group is
    // in a list.
    fId = 0;
    FFormelgruppeKalkulationstyp = fgktStandardFormel;
}

void Tvsk6DataFormelGruppe::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    aWriter.Int("ID", fId, false);
    aWriter.Text("KB", fKurzbeschreibung, true);
    aWriter.Int("QPBID", fQuellePreisID, false);
    if (fAutoZuweisungBonusEKNurBeiBonusfaehig) aWriter.Int("AZNBB", 1, false);
    aWriter.Int("AZPBID", fAutoZuweisungPreisID, false);
    // Tags come out grouped by material: for each one first the lens cells, then the coating
    // cells. A set cell in lens row 2, column 1 becomes AZGBK; coating row 1, column 0 becomes
    // AZBFS.
    for (int m = 0; m < kMaterialien; ++m) {
        for (int f = 0; f < kFokusArten; ++f)
            if (fAutoZuweisungGlas[f][m])
                aWriter.Int(QByteArray("AZG") + kFokusBuchstabe[f] + kMaterialBuchstabe[m], 1, false);
        for (int t = 0; t < kBeschichtungsTypen; ++t)
            if (fAutoZuweisungBesch[t][m])
                aWriter.Int(QByteArray("AZB") + kTypBuchstabe[t] + kMaterialBuchstabe[m], 1, false);
    }
    fFormelCalcListe->SaveToXmlStream(aWriter);
}

void Tvsk6DataFormelGruppe::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // Reads the element's text and passes the number to the given setter. When no text can be
    // read, the setter is not called and the field keeps its value.
    const auto readInt = [&](auto aSet) {
        QString text;
        if (aReader.ReadText(text)) aSet(SafeStrToInt(text));
    };
    // Goes through SetId, so a group loaded into a list that already holds this id gets a new
    // number.
    if (SameTextAscii(aElement, QStringLiteral("ID"))) return readInt([this](int v) { SetId(v); });
    if (SameTextAscii(aElement, QStringLiteral("KB"))) {
        QString text;
        if (aReader.ReadText(text)) fKurzbeschreibung = text;
        return;
    }
    if (SameTextAscii(aElement, QStringLiteral("QPBID"))) return readInt([this](int v) { SetQuellePreisID(v); });
    if (SameTextAscii(aElement, QStringLiteral("AZPBID"))) return readInt([this](int v) { SetAutoZuweisungPreisID(v); });
    if (SameTextAscii(aElement, QStringLiteral("AZNBB")))
        return readInt([this](int v) { fAutoZuweisungBonusEKNurBeiBonusfaehig = v != 0; });
    // The cell tags are recognised by prefix and exact length. AZNBB also has five letters but a
    // different third one, and it is handled above.
    if (aElement.size() == 5 && (aElement.startsWith(QStringLiteral("AZG"), Qt::CaseInsensitive) ||
                                 aElement.startsWith(QStringLiteral("AZB"), Qt::CaseInsensitive))) {
        // The third letter selects the table, G for lenses and B for coatings, and with it the
        // letter list for the fourth.
        const bool glas = aElement.at(2).toUpper() == QLatin1Char('G');
        const char art = char(aElement.at(3).toUpper().unicode());
        const char mat = char(aElement.at(4).toUpper().unicode());
        const char *artListe = glas ? kFokusBuchstabe : kTypBuchstabe;
        const char *a = std::strchr(artListe, art);
        const char *m = std::strchr(kMaterialBuchstabe, mat);
        // The tests of art and mat against 0 are needed because strchr also finds the terminating
        // zero. A zero character would otherwise give an index one past the last letter.
        if (a && art && m && mat) {
            const int ai = int(a - artListe), mi = int(m - kMaterialBuchstabe);
            // Capturing the local indexes by reference works because readInt calls the lambda
            // before it returns. For AZGBK, ai is 2 and mi is 1.
            return readInt([&](int v) {
                if (glas)
                    fAutoZuweisungGlas[ai][mi] = v != 0;
                else
                    fAutoZuweisungBesch[ai][mi] = v != 0;
            });
        }
    }
    // The ranges are nested in their own element, so the list takes over the reader for its
    // content.
    if (SameTextAscii(aElement, fFormelCalcListe->XmlTagname())) {
        aReader.HandOver(*fFormelCalcListe);
        return;
    }
    // Also receives five-letter AZG and AZB tags whose letters match no cell.
    TCustomVskxObject::XmlStartElement(aReader, aElement);
}

QString Tvsk6DataFormelGruppe::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    // The log entry identifies the group by its short description; the aName passed in is not
    // used.
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Formel) + QLatin1Char(' ') +
                                                        fKurzbeschreibung);
}

// ---------------------------------------------------------------- list

Tvsk6DataFormelGruppe *Tvsk6DataFormelGruppeListe::FormelgruppeObjectById(int aId) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Id() == aId) return Items(i);
    return nullptr;
}

Tvsk6DataFormelGruppe *Tvsk6DataFormelGruppeListe::FormelgruppeObjectByKurzbeschreibung(const QString &aText) const {
    // Case is ignored, and the first match wins when several groups share a description.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Kurzbeschreibung().compare(aText, Qt::CaseInsensitive) == 0) return Items(i);
    return nullptr;
}

void Tvsk6DataFormelGruppeListe::FormelNamenToStrings(QStringList &aStrings) const {
    QStringList namen;
    for (int i = 0; i < Count(); ++i) namen.append(Items(i)->Kurzbeschreibung());
    // Sorting must use the same case-insensitive comparison as the removal below, since
    // std::unique drops only neighbours that are equal. "Basis", "Extra" and "basis" become two
    // entries.
    std::sort(namen.begin(), namen.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    namen.erase(std::unique(namen.begin(), namen.end(),
                            [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                namen.end());
    // Replaces the caller's list; earlier entries are not kept.
    aStrings = namen;
}

int Tvsk6DataFormelGruppeListe::NextFreeFormelId() const {
    // Starting at 0 gives 1 for an empty list. Gaps are not filled: ids 1, 2 and 5 lead to 6.
    int hoechste = 0;
    for (int i = 0; i < Count(); ++i) hoechste = std::max(hoechste, Items(i)->Id());
    return std::max(1, hoechste + 1);
}

Tvsk6DataFormelGruppe *Tvsk6DataFormelGruppeListe::AutoformelFormelGruppeGlasToUse(int aPreisId,
                                                                                   Tvsk6Einmehrstaerken aFokus,
                                                                                   Tvsk6Material aMaterial) const {
    // Tests only the price id and the table. Whether a source price exists and a range accepts it
    // is checked in GetGlasFormel, not here.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAutoformelFormelGlas(aPreisId, aFokus, aMaterial)) return Items(i);
    return nullptr;
}

Tvsk6DataFormelGruppe *Tvsk6DataFormelGruppeListe::AutoformelFormelGruppeBeschToUse(
    int aPreisId, Tvsk6BeschichtungsTyp aTyp, const Tvsk6MaterialSet &aMaterial) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAutoformelFormelBesch(aPreisId, aTyp, aMaterial)) return Items(i);
    return nullptr;
}

namespace {

// The price of the same lens, groups, diameter and delivery range under the
// source price id, the one a formula computes from.
Tvsk6DataGlasPreis *SourceLensPrice(Tvsk6DataGlasPreis &aPrice, int aSourcePriceId) {
    Tvsk6DataGlas *lens = aPrice.ParentGlas();
    // A price row without a parent lens has no price list to search, so it has no source price and
    // GetGlasFormel finds no group for it.
    if (!lens) return nullptr;
    return lens->GlasPreisListe().GetGlaspreis(aPrice.SphGruppe(), aPrice.CylGruppe(), aPrice.Durchmesser(),
                                               aSourcePriceId, aPrice.Lieferbereichsindex(), true);
}

// The price of the same coating and matching under the source price id.
Tvsk6DataBeschichtungspreis *SourceCoatingPrice(Tvsk6DataBeschichtungspreis &aPrice, int aSourcePriceId) {
    Tvsk6DataBeschichtung *coating = aPrice.ParentBeschichtung();
    if (!coating) return nullptr;
    return coating->BeschichtungsPreisListe().GetBeschichtungspreis(aPrice.RK7MatchingGuid(),
                                                                     aPrice.Sf6PreisSf6Prop(), aSourcePriceId, true);
}

// The source's value through its own price computation; false when it fails.
template <class P>
bool SourceValue(const P *aSource, double &aValue) {
    // Cleared first so that a missing source leaves 0 rather than an old value. A true result also
    // proves that aSource is not null, which the callers rely on when they use the source
    // afterwards.
    aValue = 0;
    return aSource && aSource->GetPreis(aValue, false) == prOK;
}

} // namespace

// Finds the group for a lens price in two stages. A group assigned on the lens for this price id
// wins outright, without a test of its ranges. Otherwise the first group in list order that passes
// all the automatic conditions is taken.
Tvsk6DataFormelGruppe *Tvsk6DataFormelGruppeListe::GetGlasFormel(Tvsk6DataGlasPreis &aGlaspreis) const {
    Tvsk6DataGlas *lens = aGlaspreis.ParentGlas();
    if (lens) {
        if (Tvsk6DataFormelGruppe *group =
                lens->FormelZuweisung().FormelObjectFromPreisId(aGlaspreis.PreisBezeichnungsID(), emegal)) {
            SourceLensPrice(aGlaspreis, group->QuellePreisID());
            return group;
        }
    }
    // The automatic stage. A group is passed over when the lens has no price row under the group's
    // source id, so a later group with a usable source can still be chosen.
    for (int i = 0; i < Count(); ++i) {
        Tvsk6DataFormelGruppe *group = Items(i);
        Tvsk6DataGlasPreis *source = SourceLensPrice(aGlaspreis, group->QuellePreisID());
        if (!source || !lens) continue;
        if (!group->CanUseAutoformelFormelGlas(aGlaspreis.PreisBezeichnungsID(), lens->EinMehrstaerken(),
                                               lens->Material()))
            continue;
        // Only standard groups calculate through ranges, so only they need one that accepts the
        // source price. Other calculation types pass without this test.
        if (group->FormelgruppeKalkulationstyp() == fgktStandardFormel &&
            !group->FormelToCalcGlas(aGlaspreis.Durchmesser(), aGlaspreis.CylGruppe(), aGlaspreis.SphGruppe(),
                                     source->GetPreis()))
            continue;
        return group;
    }
    return nullptr;
}

Tvsk6DataFormelGruppe *Tvsk6DataFormelGruppeListe::GetBeschFormel(Tvsk6DataBeschichtungspreis &aPreis) const {
    Tvsk6DataBeschichtung *coating = aPreis.ParentBeschichtung();
    const Tvsk6MaterialSet materials = aPreis.MaterialSet();
    if (coating) {
        Tvsk6DataFormelGruppe *group =
            coating->FormelZuweisung().FormelObjectFromPreisId(aPreis.PreisBezeichnungsID(), materials);
        // An assignment for the row's own materials comes before one for emegal, so the general
        // one applies only when the specific one is absent.
        if (!group) group = coating->FormelZuweisung().FormelObjectFromPreisId(aPreis.PreisBezeichnungsID(), emegal);
        if (group) return group;
    }
    for (int i = 0; i < Count(); ++i) {
        Tvsk6DataFormelGruppe *group = Items(i);
        Tvsk6DataBeschichtungspreis *source = SourceCoatingPrice(aPreis, group->QuellePreisID());
        if (!source || !coating) continue;
        if (!group->CanUseAutoformelFormelBesch(aPreis.PreisBezeichnungsID(), coating->BeschichtungsTyp(), materials))
            continue;
        // As for lenses, a standard group without a fitting range is skipped so that a later group
        // gets its chance.
        if (group->FormelgruppeKalkulationstyp() == fgktStandardFormel && !group->FormelToCalcBesch(source->GetPreis()))
            continue;
        return group;
    }
    return nullptr;
}

// Sets aPreis to 0 and then calculates it by the group's calculation type. An assigned group with
// no fitting range gives prError; no automatic group is tried in its place.
TvskxGetPreisResultEnum Tvsk6DataFormelGruppeListe::CalcGlasPreis(Tvsk6DataGlasPreis &aGlaspreis, double &aPreis) const {
    aPreis = 0;
    Tvsk6DataFormelGruppe *group = GetGlasFormel(aGlaspreis);
    if (!group) return prError;
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    Tvsk6DataGlas *lens = aGlaspreis.ParentGlas();
    // Both flags start as eligible, and RegionBonusfaehig then receives them to fill in for the
    // plus and minus powers of this row.
    bool plus = true, minus = true;
    aGlaspreis.RegionBonusfaehig(plus, minus);

    switch (group->FormelgruppeKalkulationstyp()) {
    case fgktStandardFormel: {
        Tvsk6DataGlasPreis *source = SourceLensPrice(aGlaspreis, group->QuellePreisID());
        double value = 0;
        // A source price of zero counts as no price for a lens and ends with prError before any
        // surcharge could turn it into an amount.
        if (!SourceValue(source, value) || doubZero(value)) return prError;
        TvskxGetPreisResultEnum result = prError;
        if (const Tvsk6DataFormelBereich *range = group->FormelToCalcGlas(
                aGlaspreis.Durchmesser(), aGlaspreis.CylGruppe(), aGlaspreis.SphGruppe(), value)) {
            aPreis = range->Formel().calculate(value);
            result = prOK;
        }
        // When the group honours bonus eligibility, a bonus price derived from a pftListenEk price
        // gets the formula only if both regions are eligible. Otherwise the source price is taken
        // over unchanged: with a source of 40 and a formula result of 36, one ineligible region
        // makes the price 40. This must follow the calculation, since it overwrites its result.
        if (group->BonusfaehigBeruecksichtigen() && source->PreisbezeichnungPreisfeldTyp() == pftListenEk &&
            aGlaspreis.PreisbezeichnungPreisfeldTyp() == pftBonusEk && lens && (!plus || !minus))
            aPreis = value;
        return result;
    }
    case fgktHkkbMaterial:
        // The calculation belongs to the root object. Without a root the price is 0, still
        // reported as prOK.
        aPreis = root ? root->FormelHKKB().CalcGlasMaterialPreis(&aGlaspreis) : 0;
        return prOK;
    case fgktHkkbHwl:
        aPreis = root ? root->FormelHKKB().CalcGlasHwlPreis(&aGlaspreis) : 0;
        return prOK;
    // The first two flags select the material and the HWL part; the combined type below sets both.
    case fgktHkkbSimpleMaterial: aPreis = aGlaspreis.GetHkkbSimplePreis(true, false, true); return prOK;
    case fgktHkkbSimpleHwl: aPreis = aGlaspreis.GetHkkbSimplePreis(false, true, true); return prOK;
    case fgktHkkbSimpleMaterialHwl: aPreis = aGlaspreis.GetHkkbSimplePreis(true, true, true); return prOK;
    case fgktHkkbSimpleCh: {
        if (!root || !lens) return prError;
        // This type always starts from the pftListenEk price and ignores the group's own source
        // price id.
        const int ekId = root->Preisbezeichnungsliste().PreisbezeichnungIdByPreisFeldtyp(pftListenEk);
        const double ek =
            lens->GlasPreisListe().GetGlaspreisValue(aGlaspreis.SphGruppe(), aGlaspreis.CylGruppe(),
                                                     aGlaspreis.Durchmesser(), ekId, aGlaspreis.Lieferbereichsindex(), true);
        if (doubZero(ek)) return prError;
        const Tvsk6Einmehrstaerken focus = lens->EinMehrstaerken();
        // The calculation distinguishes only two lens kinds, so these four focus types are merged
        // into one flag.
        const bool multifocal = focus == emBifo || focus == emTrifo || focus == emGleitsicht || focus == emOffice;
        // One eligible region is enough here, while the standard formula above requires both.
        aPreis = root->FormelHkkbSimple().HkkbSimpleCh().CalcPreis(ek, multifocal, true, plus || minus);
        return prOK;
    }
    }
    // Reached by a calculation type without a case above; aPreis is still 0 then.
    return prError;
}

TvskxGetPreisResultEnum Tvsk6DataFormelGruppeListe::CalcBeschPreis(Tvsk6DataBeschichtungspreis &aPreis,
                                                                   double &aWert) const {
    aWert = 0;
    Tvsk6DataFormelGruppe *group = GetBeschFormel(aPreis);
    if (!group) return prError;
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    Tvsk6DataBeschichtung *coating = aPreis.ParentBeschichtung();

    switch (group->FormelgruppeKalkulationstyp()) {
    case fgktStandardFormel: {
        Tvsk6DataBeschichtungspreis *source = SourceCoatingPrice(aPreis, group->QuellePreisID());
        double value = 0;
        // Unlike for lenses, a source price of zero is allowed and goes on to the ranges, so
        // surcharges in the formula can still produce a price.
        if (!SourceValue(source, value)) return prError;
        TvskxGetPreisResultEnum result = prError;
        if (const Tvsk6DataFormelBereich *range = group->FormelToCalcBesch(value)) {
            aWert = range->Formel().calculate(value);
            result = prOK;
        }
        if (group->BonusfaehigBeruecksichtigen() && source->PreisbezeichnungPreisfeldTyp() == pftListenEk &&
            aPreis.PreisbezeichnungPreisfeldTyp() == pftBonusEk && coating) {
            // A coating has a single eligibility setting instead of separate plus and minus
            // regions. It can also defer to the lens, in which case the price row supplies the
            // answer.
            bool bonusEligible = false;
            switch (coating->GetBonusfaehig()) {
            case bfNein: bonusEligible = false; break;
            case bfJa: bonusEligible = true; break;
            case bfAbhaengigVomGlas: bonusEligible = aPreis.GlasBonusfaehig(); break;
            default:
                RaiseJxError(QStringLiteral("Tvsk6DataFormelGruppeListe.CalcBeschPreis"),
                             QStringLiteral("Tvsk6DataFormelGruppeListe.CalcBeschPreis -> "
                                            "vsk6DataBeschichtungspreis.ParentBeschichtung.Bonusfaehig -> ungültiger Type"));
            }
            // An ineligible coating costs the same as its source price: with a source of 20 and a
            // formula result of 18, the price becomes 20.
            if (!bonusEligible) aWert = value;
        }
        return result;
    }
    case fgktHkkbMaterial:
        aWert = root ? root->FormelHKKB().CalcBeschichtungMaterialPreis(&aPreis) : 0;
        return prOK;
    case fgktHkkbHwl:
        aWert = root ? root->FormelHKKB().CalcBeschichtungHwlPreis(&aPreis) : 0;
        return prOK;
    case fgktHkkbSimpleCh: {
        if (!root || !coating) return prError;
        const int ekId = root->Preisbezeichnungsliste().PreisbezeichnungIdByPreisFeldtyp(pftListenEk);
        Tvsk6DataBeschichtungspreis *ekPreis = coating->BeschichtungsPreisListe().GetBeschichtungspreis(
            aPreis.RK7MatchingGuid(), aPreis.Sf6PreisSf6Prop(), ekId, true);
        // A missing pftListenEk row counts as 0 and is still passed on, whereas the lens
        // calculation stops with prError at a zero price.
        const double ek = ekPreis ? ekPreis->GetPreis() : 0;
        aWert = root->FormelHkkbSimple().HkkbSimpleCh().CalcPreisZuschlag(ek);
        return prOK;
    }
    // The simplified scheme prices a coating row from its SF6 key, with profit.
    case fgktHkkbSimpleMaterial: aWert = aPreis.GetHkkbSimplePreisAlt(true, false, true); return prOK;
    case fgktHkkbSimpleHwl: aWert = aPreis.GetHkkbSimplePreisAlt(false, true, true); return prOK;
    case fgktHkkbSimpleMaterialHwl: aWert = aPreis.GetHkkbSimplePreisAlt(true, true, true); return prOK;
    }
    return prError;
}
