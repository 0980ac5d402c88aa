/*
 * Answers whether a lens point lies in the power ranges of a base curve, and keeps a registry that
 * groups the catalogue's power ranges under a key built from their refraction values. A base curve
 * is filled through its XML field table or by SetSf6Import, and it passes range questions on to
 * its power-range list. CreateData fills the registry by sending power ranges through
 * AddGlasWirkung, AddRangeData and GetRangeDataObject to the entry of their key. Entries store
 * object ids, so questions about codes or diameters resolve them again through the registry's
 * root. Arrays and lists handed out hold plain pointers to entries the registry owns, valid until
 * its ClearData.
 */
#include "catalogue/pricing/basiskurve.h"

#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/vskxstrings.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringhelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// An old-form element: its value as aConvert reads it, and the curve counts as imported.
template <auto M, auto aConvert>
TVskxField Import(const char *aName) {
    return VskxCustom(
        aName,
        [](TVskxNode &n, const QString &t) {
            // The cast is unchecked, so these fields belong only in the field table of
            // Tvsk6DataGlasBasiskurve or a class derived from it. The flag is set before the text
            // is converted, so it stays set even if the conversion raises.
            static_cast<Tvsk6DataGlasBasiskurve &>(n).SetSf6ImportVarVerwendet(true);
            vskx_detail::Member<M>(n) = aConvert(t);
        },
        nullptr);
}

double ImportFloatValue(const QString &aText) { return VskxStrToFloat(aText); }
int ImportIntValue(const QString &aText) { return SafeStrToInt(aText); }
Tvsk6Durchmesser ImportDiameterValue(const QString &aText) {
    return Tvsk6Durchmesser::CreateAndEnsureDmRange(aText);
}

// The member and the converter are template arguments, so the lambda in Import needs no captures
// and each field gets its own instance.
template <auto M> TVskxField ImportFloat(const char *aName) { return Import<M, ImportFloatValue>(aName); }
template <auto M> TVskxField ImportInt(const char *aName) { return Import<M, ImportIntValue>(aName); }
template <auto M> TVskxField ImportDiameter(const char *aName) { return Import<M, ImportDiameterValue>(aName); }

} // namespace

// ---------------------------------------------------------------- base curve

Tvsk6DataGlasBasiskurve::Tvsk6DataGlasBasiskurve(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    // The list is created once here, and the other methods use it without a null check.
    fPowerRanges = NewList<TvskXDataPowerRangeListe>();
}

// Takes the values as they are, with no conversion or check that a lower bound is below its upper
// one. The flag tells imported zeros from values that were never read, since ClearData leaves
// zeros too.
void Tvsk6DataGlasBasiskurve::SetSf6Import(const Tvsk6Durchmesser &aDM, double aSphVon, double aSphBis, double aCylVon,
                                           double aCylBis, int aCylWirkVon, int aCylWirkBis,
                                           const Tvsk6Durchmesser &aKleinsterDM, int aAbstufungZumKleinstenDM) {
    fSf6ImportVarVerwendet = true;
    fSf6ImportDM = aDM;
    fSf6ImportsphVon = aSphVon;
    fSf6ImportsphBis = aSphBis;
    fSf6ImportCylVon = aCylVon;
    fSf6ImportCylBis = aCylBis;
    fSf6ImportCylWirkVon = aCylWirkVon;
    fSf6ImportCylWirkBis = aCylWirkBis;
    fSf6ImportKleinsterDM = aKleinsterDM;
    fSf6ImportAbstufungZumKleinstenDM = aAbstufungZumKleinstenDM;
}

void Tvsk6DataGlasBasiskurve::BasiskurveStr(bool aMitEinheit, QString &aText) const { aText = BasiskurveStr(); }

QString Tvsk6DataGlasBasiskurve::BasiskurveStr() const { return FloatToStrDecimals(2, false, false, fBasiskurve); }

// The suitability test comes first, so InRangeSf6 is asked only of ranges that can serve in this
// role. Prism and addition play no part here.
bool Tvsk6DataGlasBasiskurve::BasiskurveImWirkungsbereich(const Tvsk6Durchmesser &aDurchmesser, double aCyl,
                                                          double aSph) const {
    return fPowerRanges->CanUseAsSf6RangeForBaseCurve() && fPowerRanges->InRangeSf6(aDurchmesser, aCyl, aSph);
}

// Skips the suitability test of the shorter overload, so the two can answer differently for the
// same curve.
bool Tvsk6DataGlasBasiskurve::BasiskurveImWirkungsbereich(const Tvsk6Durchmesser &aDurchmesser, double aPrisma,
                                                          double aAdd, double aCyl, double aSph) const {
    return fPowerRanges->InRange(aDurchmesser, aPrisma, aAdd, aCyl, aSph);
}

Tvsk6DataGlasBasiskurvenListe *Tvsk6DataGlasBasiskurve::ParentBasiskurvenListe() const {
    return jx_cast<Tvsk6DataGlasBasiskurvenListe>(Parent());
}

// Goes up two levels, from curve to list to lens. The result is null when the curve is not in a
// base-curve list, so callers must test it.
Tvsk6DataGlas *Tvsk6DataGlasBasiskurve::ParentGlas() const {
    const Tvsk6DataGlasBasiskurvenListe *liste = ParentBasiskurvenListe();
    return liste ? liste->ParentGlas() : nullptr;
}

void Tvsk6DataGlasBasiskurve::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fBasiskurve = 0;
    // The list is emptied, not replaced, so references obtained from PowerRanges() stay valid.
    fPowerRanges->ClearData(InitData);
    fMarkiert = false;
    // Must be reset together with the values below, or a cleared object that is filled again would
    // still count as imported.
    fSf6ImportVarVerwendet = false;
    fSf6ImportCylBis = fSf6ImportCylVon = fSf6ImportsphBis = fSf6ImportsphVon = 0;
    fSf6ImportDM.Clear();
    fSf6ImportCylWirkBis = fSf6ImportCylWirkVon = fSf6ImportAbstufungZumKleinstenDM = 0;
    fSf6ImportKleinsterDM.Clear();
}

const TVskxFieldTable &Tvsk6DataGlasBasiskurve::XmlFields() const {
    using K = Tvsk6DataGlasBasiskurve;
    // Built on the first call and shared by all curves, which is why the entries name members and
    // not addresses inside one object. The base class's fields are passed in as the start of the
    // table.
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxFloat<&K::fBasiskurve>("BAKUW"),
                                           VskxChild<&K::fPowerRanges>("PORAL"),
                                           ImportDiameter<&K::fSf6ImportDM>("DM"),
                                           ImportDiameter<&K::fSf6ImportKleinsterDM>("BKLDM"),
                                           ImportFloat<&K::fSf6ImportsphVon>("SphV"),
                                           ImportFloat<&K::fSf6ImportsphBis>("SphB"),
                                           ImportFloat<&K::fSf6ImportCylVon>("cylV"),
                                           ImportFloat<&K::fSf6ImportCylBis>("CylB"),
                                           ImportInt<&K::fSf6ImportCylWirkVon>("cylWV"),
                                           ImportInt<&K::fSf6ImportCylWirkBis>("CylWB"),
                                           ImportInt<&K::fSf6ImportAbstufungZumKleinstenDM>("BKLDMA"),
                                       });
    return table;
}

// Without a reachable lens the text ends after the base part.
QString Tvsk6DataGlasBasiskurve::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    const Tvsk6DataGlas *glas = ParentGlas();
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("Basiskurve")) +
           (glas ? glas->GetEDVCode(1) + QLatin1Char(' ') + glas->GetBezeichnung(1, blkLang) : QString());
}

// The entries are dereferenced unchecked, so the list must not hold null pointers.
Tvsk6DataGlasBasiskurve *BasiskurveObjectByBasisKurve(const Tvsk6DataGlasBasiskurveSimpleList &aList,
                                                      double aBasiskurve) {
    for (Tvsk6DataGlasBasiskurve *kurve : aList)
        if (TightSame(kurve->Basiskurve(), aBasiskurve)) return kurve;
    return nullptr;
}

// ---------------------------------------------------------------- base-curve list

Tvsk6DataGlas *Tvsk6DataGlasBasiskurvenListe::ParentGlas() const { return jx_cast<Tvsk6DataGlas>(Parent()); }

// Several curves may have the same value. If the first one's ranges miss the point, the search
// goes on: with two curves of 6.00, the second can still make the answer true.
bool Tvsk6DataGlasBasiskurvenListe::BasiskurveImWirkungsbereich(const Tvsk6Durchmesser &aDurchmesser, double aCyl,
                                                                double aSph, double aBasiskurve) const {
    if (Count() == 0) return doubZero(aBasiskurve);
    for (int i = 0; i < Count(); ++i)
        if (doubZero(Items(i)->Basiskurve() - aBasiskurve) &&
            Items(i)->BasiskurveImWirkungsbereich(aDurchmesser, aCyl, aSph))
            return true;
    return false;
}

void Tvsk6DataGlasBasiskurvenListe::BasiskurvenToStrings(QStringList &aStrings, const Tvsk6Durchmesser &aDurchmesser,
                                                         bool aSorted, bool aAddEmptyRow, double aCyl,
                                                         double aSph) const {
    TStringList texts;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->BasiskurveImWirkungsbereich(aDurchmesser, aCyl, aSph)) texts.Add(Items(i)->BasiskurveStr());
    // Added before sorting, and still first afterwards because an empty text sorts ahead of the
    // others.
    if (aAddEmptyRow) EnsureEmptyFirstLine(texts);
    if (aSorted) {
        // Curves that differ only beyond the second decimal give equal texts, such as 5.251 and
        // 5.252, and both entries are to stay. Sorting compares texts, not numbers, so a curve of
        // 10 comes before one of 4.
        texts.SetDuplicates(TDuplicates::dupAccept);
        texts.SetSorted(true);
    }
    aStrings = texts.ToStringList();
}

// ---------------------------------------------------------------- power templates

void TvskxWirkungsTemplatesRangeData::AddRangeDetail(const Tvsk6DataGlasWirkung *aGlasWirkung) {
    // Only the id is kept, so a range with id 0 could not be found again and is skipped silently.
    // Ids are not compared with those present, so adding a range twice lists it twice.
    if (aGlasWirkung && aGlasWirkung->ObjectID() != 0) fGlaswirkungIds.push_back(aGlasWirkung->ObjectID());
}

// Resolves the ids anew on each call and gives an empty result when the owner has no root. Ids
// that no longer resolve are skipped but stay stored. The pointers are not owned by the caller and
// should not be kept across changes to the catalogue.
std::vector<Tvsk6DataGlasWirkung *> TvskxWirkungsTemplatesRangeData::Details() const {
    std::vector<Tvsk6DataGlasWirkung *> result;
    const Tvsk6Dataobject *root = fOwner->Rootvsk6Dataobject();
    if (!root) return result;
    for (qint64 id : fGlaswirkungIds)
        if (Tvsk6DataGlasWirkung *w = root->ObjectDict().ObjectFromIdAs<Tvsk6DataGlasWirkung>(id)) result.push_back(w);
    return result;
}

void TvskxWirkungsTemplatesRangeData::AddTagName(const QString &aTagname) {
    // The spelling added first wins: with "Sport" present, adding "SPORT" leaves the list as it
    // is.
    if (ContainsTagname(aTagname)) return;
    fTagnames.append(aTagname);
    fTagnames = SortedNoDup(fTagnames);
}

void TvskxWirkungsTemplatesRangeData::DeleteTagName(const QString &aTagname) { RemoveAllTextAscii(fTagnames, aTagname); }

QString TvskxWirkungsTemplatesRangeData::Tagname(int aIndex) const {
    // With no tag names the allowed range is 0 to -1, so index 0 raises as well.
    CheckIndexRange(aIndex, 0, TagnameCount() - 1,
                    QStringLiteral("TvskxWirkungsTemplates.TvskxWirkungsTemplatesRangeData.Tagname"));
    return fTagnames[aIndex];
}

QString TvskxWirkungsTemplatesRangeData::Tagnames() const {
    QString text;
    for (const QString &tag : fTagnames) text += tag + QLatin1Char(' ');
    return text;
}

bool TvskxWirkungsTemplatesRangeData::ContainsTagname(const QString &aTagname) const {
    return ContainsTextAscii(fTagnames, aTagname);
}

// An empty text is contained in any name, so it gives true as soon as there is one tag name.
bool TvskxWirkungsTemplatesRangeData::ContainsTagPart(const QString &aTagPart) const {
    for (const QString &tag : fTagnames)
        if (tag.contains(aTagPart, Qt::CaseInsensitive)) return true;
    return false;
}

// With aClear false the names are appended without removing duplicates. TagnamesToStrings of the
// list class relies on this to collect over several entries and reduces the result afterwards.
void TvskxWirkungsTemplatesRangeData::AddTagnamesToStrings(QStringList &aStrings, bool aClear) const {
    if (aClear) aStrings.clear();
    aStrings += fTagnames;
}

bool TvskxWirkungsTemplatesRangeData::ContainsGlasCode(const QString &aGlasCode) const {
    for (const Tvsk6DataGlasWirkung *w : Details())
        if (SameTextAscii(w->GlasEDV(1), aGlasCode)) return true;
    return false;
}

bool TvskxWirkungsTemplatesRangeData::ContainsGlasCodes(const QStringList &aGlasCodes) const {
    for (const QString &code : aGlasCodes)
        if (ContainsGlasCode(code)) return true;
    return false;
}

bool TvskxWirkungsTemplatesRangeData::ContainsDurchmesser(const Tvsk6DurchmesserArray &aDurchmesser) const {
    for (const Tvsk6DataGlasWirkung *w : Details())
        for (const Tvsk6Durchmesser &dm : aDurchmesser)
            if (w->DM().SameAs(dm)) return true;
    return false;
}

// Code and diameter must match on the same detail. With details (A, 65) and (B, 70), the pair (A,
// 70) gives false, although ContainsGlasCode for A and ContainsDurchmesser for 70 both give true.
bool TvskxWirkungsTemplatesRangeData::ContainsGlasCodeDurchmesser(const QString &aGlasCode,
                                                                  const Tvsk6Durchmesser &aDurchmesser) const {
    for (const Tvsk6DataGlasWirkung *w : Details())
        if (SameTextAscii(w->GlasEDV(1), aGlasCode) && w->DM().SameAs(aDurchmesser)) return true;
    return false;
}

// Replaces the content of aStrings. The order is that of the texts, not of the diameters as
// numbers.
void TvskxWirkungsTemplatesRangeData::UsedDiameterToStrings(QStringList &aStrings) const {
    QStringList texts;
    for (const Tvsk6DataGlasWirkung *w : Details()) texts.append(w->DM().AsString());
    aStrings = SortedNoDup(texts);
}

QString TvskxWirkungsTemplatesRangeData::UsedDiameterAsString() const {
    QStringList texts;
    UsedDiameterToStrings(texts);
    QString text;
    for (const QString &t : texts) text += t + QLatin1Char(' ');
    return text;
}

void TvskxWirkungsTemplatesRangeDataList::TagnamesToStrings(QStringList &aStrings) const {
    QStringList tags;
    for (const TvskxWirkungsTemplatesRangeData *data : fItems) data->AddTagnamesToStrings(tags, false);
    aStrings = SortedNoDup(tags);
}

// Collects one code per detail, so a lens with several ranges appears repeatedly until the final
// reduction. The stored entry pointers must still be alive.
void TvskxWirkungsTemplatesRangeDataList::GlasCodesToStrings(QStringList &aStrings) const {
    QStringList codes;
    for (const TvskxWirkungsTemplatesRangeData *data : fItems)
        for (const Tvsk6DataGlasWirkung *w : data->Details()) codes.append(w->GlasEDV(1));
    aStrings = SortedNoDup(codes);
}

// Adds to what is already there. A rebuild needs ClearData first, or each range would be listed
// twice in its entry. Without a root nothing happens.
void TvskxWirkungsTemplates::CreateData() {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const Tvsk6DataGlasliste &glaeser = root->Glasliste();
    for (int g = 0; g < glaeser.Count(); ++g) {
        const Tvsk6DataGlasWirkungsListe &wirkungen = glaeser.Items(g)->WirkungsListe();
        for (int i = 0; i < wirkungen.Count(); ++i) AddGlasWirkung(wirkungen.Items(i));
    }
}

// The argument must not be null, as it is read at once. The diameter is not put into the range, so
// ranges with equal powers but diameters 65 and 70 share one entry; diameter questions therefore
// have to look at the details.
void TvskxWirkungsTemplates::AddGlasWirkung(const Tvsk6DataGlasWirkung *aGlasWirkung) {
    TVskxRefractionRange range;
    range.SetMaxMeridianFrom(aGlasWirkung->sphVon());
    range.SetMaxMeridianTo(aGlasWirkung->sphbis());
    range.SetCylinderFrom(aGlasWirkung->CylVonSF6());
    range.SetCylinderTo(aGlasWirkung->CylBisSF6());
    range.SetCylinderPartFrom(aGlasWirkung->CylWirkVon());
    range.SetCylinderPartTo(aGlasWirkung->CylWirkBis());
    range.SetAddDegUsage(adAdd);
    range.SetAddDegFrom(aGlasWirkung->AddVon());
    range.SetAddDegTo(aGlasWirkung->AddBis());
    AddRangeData(range, aGlasWirkung);
}

void TvskxWirkungsTemplates::AddRangeData(const TVskxRefractionRange &aRefractionRange,
                                          const Tvsk6DataGlasWirkung *aGlasWirkung) {
    // The entry is created before the detail is examined, so a null or id-less range still leaves
    // an entry, possibly one without details.
    GetRangeDataObject(aRefractionRange)->AddRangeDetail(aGlasWirkung);
}

TvskxWirkungsTemplatesRangeData *TvskxWirkungsTemplates::GetRangeDataObject(const TVskxRefractionRange &aRefractionRange) {
    const QString key = aRefractionRange.UniqueId();
    const auto found = fIndex.constFind(key);
    // The index holds positions, which stay right because entries are only appended or all cleared
    // together.
    if (found != fIndex.constEnd()) return fRangeData[size_t(*found)].get();
    // Each entry is allocated on its own, so pointers returned earlier survive when the vector
    // grows.
    fRangeData.push_back(std::make_unique<TvskxWirkungsTemplatesRangeData>(this, aRefractionRange));
    // Relies on the entry having been appended already: for the third key the size is 3 and the
    // stored position 2.
    fIndex.insert(key, int(fRangeData.size()) - 1);
    return fRangeData.back().get();
}

TvskxWirkungsTemplatesRangeDataArray TvskxWirkungsTemplates::DataToArray() const { return DataToArray(QString()); }

TvskxWirkungsTemplatesRangeDataArray TvskxWirkungsTemplates::DataToArray(const QString &aTagname) const {
    TvskxWirkungsTemplatesRangeDataArray result;
    for (const auto &data : fRangeData)
        if (aTagname.isEmpty() || data->ContainsTagname(aTagname)) result.push_back(data.get());
    return result;
}

void TvskxWirkungsTemplates::DataToList(TvskxWirkungsTemplatesRangeDataList *aList) const {
    CheckNotNil(aList, QStringLiteral("TvskxWirkungsTemplates.DataToList"), QStringLiteral("aList"));
    aList->LoadFromArray(DataToArray());
}

void TvskxWirkungsTemplates::DataToList(TvskxWirkungsTemplatesRangeDataList *aList, const QString &aTagname) const {
    CheckNotNil(aList, QStringLiteral("TvskxWirkungsTemplates.DataToList - Tagname"), QStringLiteral("aList"));
    aList->LoadFromArray(DataToArray(aTagname));
}

// An entry can appear repeatedly in the result. If it holds (A, 65) and (A, 70), asking for code A
// with both diameters returns it twice, so callers that need distinct entries must reduce the
// result themselves.
TvskxWirkungsTemplatesRangeDataArray TvskxWirkungsTemplates::DataToArrayFromGlasCodeDurchmesser(
    const QStringList &aGlasCodes, const Tvsk6DurchmesserArray &aDurchmesser) const {
    TvskxWirkungsTemplatesRangeDataArray result;
    for (const auto &data : fRangeData)
        for (const QString &code : aGlasCodes)
            for (const Tvsk6Durchmesser &dm : aDurchmesser)
                if (data->ContainsGlasCodeDurchmesser(code, dm)) result.push_back(data.get());
    return result;
}

void TvskxWirkungsTemplates::DataToListFromGlasCodeDurchmesser(TvskxWirkungsTemplatesRangeDataList *aList,
                                                               const QStringList &aGlasCodes,
                                                               const Tvsk6DurchmesserArray &aDurchmesser) const {
    CheckNotNil(aList, QStringLiteral("TvskxWirkungsTemplates.DataToListFromGlasCodeDurchmesser"), QStringLiteral("aList"));
    aList->LoadFromArray(DataToArrayFromGlasCodeDurchmesser(aGlasCodes, aDurchmesser));
}

// The temporary list only borrows the entries, so its end frees none of them.
void TvskxWirkungsTemplates::TagnamesToStrings(QStringList &aStrings) const {
    TvskxWirkungsTemplatesRangeDataList list;
    list.LoadFromArray(DataToArray());
    list.TagnamesToStrings(aStrings);
}

void TvskxWirkungsTemplates::GlasCodesToStrings(QStringList &aStrings) const {
    TvskxWirkungsTemplatesRangeDataList list;
    list.LoadFromArray(DataToArray());
    list.GlasCodesToStrings(aStrings);
}

void TvskxWirkungsTemplates::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    // Destroys the entries along with their tag names, which CreateData does not bring back, and
    // leaves pointers handed out earlier dangling.
    fRangeData.clear();
    // Must go together with the entries, or GetRangeDataObject would follow an old position into
    // an empty vector.
    fIndex.clear();
}
