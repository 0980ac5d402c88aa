/*
 * Holds the value ranges of order options: a from/to/step range, a list of numbers or a list of
 * texts, each bound to one option kind. The catalogue root owns the shared range list, while
 * lenses and coatings carry assignments that point into it without owning anything. Assignment
 * lookups therefore test a pointer against the root's list before using it, and the list makes the
 * assignments forget ranges that leave it. While a catalogue loads, assignments only collect ids;
 * ResolveLoadedAssignments turns them into pointers once the ranges can be found.
 * ReorgSF6DataToRK7 converts the older per-product ranges into shared ones.
 */
#include "catalogue/pricing/orderoptionranges.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/orderoptions.h"

#include "catalogue/types/rk7record.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <QSet>

#include <algorithm>

// ---------------------------------------------------------------- range

TvskxDataOrderOptionRange::TvskxDataOrderOptionRange(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    // Both dictionaries exist for the whole life of the range, whatever its value kind, so the
    // other methods use them without a null test. Their tags have to agree with the "NVL" and
    // "TVL" names in XmlFields and XmlStartElement, or a written list would not be handed back to
    // its dictionary on reading.
    fNumValues = NewPart<Tvsk6DataFloatValueDictionary>(aCreate.CreateObjectId());
    fNumValues->SetXmlTagname(QStringLiteral("NVL"));
    fNumValues->SetXmlSubTagName(QStringLiteral("NV"));
    fTextValues = NewPart<Tvsk6DataStringDictionary>(aCreate.CreateObjectId());
    fTextValues->SetXmlTagname(QStringLiteral("TVL"));
    fTextValues->SetXmlSubTagName(QStringLiteral("TV"));
}

// An id of 0 or below is replaced at once, so passing one requires that the range already sits in
// a range list.
void TvskxDataOrderOptionRange::SetId(int aValue) {
    fId = aValue;
    CheckId();
}

void TvskxDataOrderOptionRange::CheckId() {
    if (fId <= 0) CreateNewId();
}

// Takes the highest id in the parent list plus one: with siblings 1 and 4, a range with id 0
// becomes 5. The range's own id of 0 or below never influences the result, because NextFreeId
// starts its search at 0.
void TvskxDataOrderOptionRange::CreateNewId() {
    const TvskxDataOrderOptionRangeList *list = ParentOrderOptionRangeList();
    CheckNotNil(list, QStringLiteral("TvskxDataOrderOptionRange.CreateNewId"),
                QStringLiteral("ParentOrderOptionRangeList"));
    fId = list->NextFreeId();
}

TvskxDataOrderOptionRangeList *TvskxDataOrderOptionRange::ParentOrderOptionRangeList() const {
    // The type is tested before the cast because a range can have another parent or none; callers
    // get nullptr then.
    TVskxNode *parent = Parent();
    return parent && parent->Is<TvskxDataOrderOptionRangeList>() ? static_cast<TvskxDataOrderOptionRangeList *>(parent)
                                                                 : nullptr;
}

QString TvskxDataOrderOptionRange::ValueKindStr() const {
    switch (fValueKind) {
    case vkNumValue: return QStringLiteral("Range");
    case vkNumValues: return QStringLiteral("Num-Values");
    case vkTextValue: return QStringLiteral("Text-Values");
    }
    // Reached only when fValueKind holds none of the three kinds handled above.
    RaiseCaseNotHandled(QStringLiteral("TvskxDataOrderOptionRange.ValueKindStr"), QStringLiteral("ValueKind"));
}

QString TvskxDataOrderOptionRange::ValueFromStr() const {
    // From, to and step have a meaning only for vkNumValue; for the two list kinds these texts are
    // empty and ValueListStr supplies the values.
    return fValueKind == vkNumValue ? FloatToStrPoint(false, fNumValueFrom) : QString();
}

QString TvskxDataOrderOptionRange::ValueToStr() const {
    return fValueKind == vkNumValue ? FloatToStrPoint(false, fNumValueTo) : QString();
}

QString TvskxDataOrderOptionRange::ValueStepStr() const {
    return fValueKind == vkNumValue ? FloatToStrPoint(false, fNumValueStep) : QString();
}

QString TvskxDataOrderOptionRange::ValueRecommendedStr() const {
    // The flag decides, not the value, so a recommended 0 or an empty recommended text can be told
    // apart from no recommendation.
    if (!fRecommendedUsed) return QString();
    switch (fValueKind) {
    case vkNumValue:
    // A from/to/step range and a number list share one field for the recommended number.
    case vkNumValues: return FloatToStrPoint(false, fNumValuesRecommendedNumValue);
    case vkTextValue: return fTextValuesRecommendedTextValue;
    }
    RaiseCaseNotHandled(QStringLiteral("TvskxDataOrderOptionRange.ValueRecommendedStr"), QStringLiteral("ValueKind"));
}

QString TvskxDataOrderOptionRange::ValueListStr(const QString &aSeparator) const {
    switch (fValueKind) {
    case vkNumValue: return QString();
    case vkNumValues: return fNumValues->AsString(aSeparator);
    case vkTextValue: return fTextValues->AsString(aSeparator);
    }
    RaiseCaseNotHandled(QStringLiteral("TvskxDataOrderOptionRange.ValueListStr"), QStringLiteral("ValueKind"));
}

QString TvskxDataOrderOptionRange::CombinedRangeName() const {
    return TvskxOrderOptionsFeldTyp::RK7NameFromTyp(fOrderOption, false) + QStringLiteral(" - ") + fRangeName;
}

// Decides whether an existing range can be shared: option kind, from, to and step must all agree,
// while name and id play no part. The numbers go through Rk7SameValue instead of ==, so every
// search by value uses the same notion of equality.
bool TvskxDataOrderOptionRange::MatchValues(TvskxOrderOptionsFeldTypEnum aOrderOption, double aNumValueFrom,
                                            double aNumValueTo, double aNumValueStep) const {
    return fOrderOption == aOrderOption && Rk7SameValue(fNumValueFrom, aNumValueFrom) &&
           Rk7SameValue(fNumValueTo, aNumValueTo) && Rk7SameValue(fNumValueStep, aNumValueStep);
}

// Walks all lenses of the root, because a range keeps no list of its users. Coatings are not
// searched, though they can refer to ranges too. The list is emptied before the root is tested, so
// without a root the caller gets an empty list and not old entries.
void TvskxDataOrderOptionRange::FillLensList(Tvsk6DataGlasSimpleList &aLensList) const {
    aLensList.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const Tvsk6DataGlasliste &glaeser = root->Glasliste();
    for (int i = 0; i < glaeser.Count(); ++i)
        if (glaeser.Items(i)->OrderOptionRanges().ContainsOrderOptionRange(this)) aLensList.push_back(glaeser.Items(i));
}

void TvskxDataOrderOptionRange::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    // Back to the from/to/step kind, with the values of all three kinds reset, so nothing of a
    // former list shows up when the kind is changed later.
    fValueKind = vkNumValue;
    fNumValueFrom = 0;
    fNumValueTo = 0;
    fNumValueStep = 0;
    fRecommendedUsed = false;
    fNumValuesRecommendedNumValue = 0;
    fTextValuesRecommendedTextValue.clear();
    fNumValues->ClearData(false);
    fTextValues->ClearData(false);
}

// The elements; those of one kind are written only for it, "NVL" and "TVL"
// hand over in XmlStartElement.
struct TOrderOptionRangeFields {
    using R = TvskxDataOrderOptionRange;
    // The casts are unchecked; they hold because this field table is returned only by
    // TvskxDataOrderOptionRange::XmlFields.
    static R &Range(TVskxNode &aNode) { return static_cast<R &>(aNode); }
    static const R &Range(const TVskxNode &aNode) { return static_cast<const R &>(aNode); }

    static TVskxField Id() {
        // Reading goes through SetId and not straight to the field, so a stored id of 0 or below
        // is replaced by a free one during loading. The range must already have its list as parent
        // at that moment.
        return VskxCustom(
            "ID", [](TVskxNode &n, const QString &t) { Range(n).SetId(SafeStrToInt(t)); },
            [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) { w.Int(f.Name, Range(n).fId, false); });
    }
    static TVskxField Option() {
        return VskxCustom(
            "OO",
            [](TVskxNode &n, const QString &t) {
                // The element holds an index that TypFromIndex and IndexFromTyp translate; both
                // directions have to use this pair, so that the enum's own numbering does not leak
                // into the data.
                Range(n).fOrderOption = TvskxOrderOptionsFeldTyp::TypFromIndex(SafeStrToInt(t));
            },
            [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                w.Int(f.Name, TvskxOrderOptionsFeldTyp::IndexFromTyp(Range(n).fOrderOption), false);
            });
    }
    // Shared by "NVF", "NVT" and "NVS"; M selects the member. The value kind has no element of its
    // own, so reading one of these numbers also sets vkNumValue, and writing is skipped for the
    // list kinds. Otherwise a number list would be written with range elements and could come back
    // as a range.
    template <double R::*M> static TVskxField Number(const char *aName) {
        return VskxCustom(
            aName,
            [](TVskxNode &n, const QString &t) {
                Range(n).*M = SafeStrToFloat(t);
                Range(n).fValueKind = R::vkNumValue;
            },
            [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                if (Range(n).fValueKind == R::vkNumValue) w.Float(f.Name, Range(n).*M, false);
            });
    }
    // Writes the dictionary only when the range has kind K. Anything but vkNumValues ends in the
    // text dictionary, so K must be one of the two list kinds.
    template <R::TValueKind K>
    static void WriteValues(const TVskxNode &aNode, TVskxXmlWriter &aWriter, const TVskxField &) {
        const R &range = Range(aNode);
        if (range.fValueKind != K) return;
        if constexpr (K == R::vkNumValues)
            range.fNumValues->SaveToXmlStream(aWriter);
        else
            range.fTextValues->SaveToXmlStream(aWriter);
    }
    // The presence of the element stands for fRecommendedUsed: reading sets the flag, and writing
    // leaves the element out when the flag is off. The value kind is not touched, since "NVR"
    // serves ranges and number lists alike and the other elements have to tell which it is.
    static TVskxField RecommendedNumber() {
        return VskxCustom(
            "NVR",
            [](TVskxNode &n, const QString &t) {
                Range(n).fNumValuesRecommendedNumValue = SafeStrToFloat(t);
                Range(n).fRecommendedUsed = true;
            },
            [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                if (Range(n).fRecommendedUsed && Range(n).fValueKind != R::vkTextValue)
                    w.Float(f.Name, Range(n).fNumValuesRecommendedNumValue, false);
            });
    }
    // The text counterpart of "NVR". The two write conditions exclude each other, so a range gets
    // at most one recommendation element.
    static TVskxField RecommendedText() {
        return VskxCustom(
            "TVR",
            [](TVskxNode &n, const QString &t) {
                Range(n).fTextValuesRecommendedTextValue = t;
                Range(n).fRecommendedUsed = true;
            },
            [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                if (Range(n).fRecommendedUsed && Range(n).fValueKind == R::vkTextValue)
                    w.Text(f.Name, Range(n).fTextValuesRecommendedTextValue, false);
            });
    }
};

const TVskxFieldTable &TvskxDataOrderOptionRange::XmlFields() const {
    using F = TOrderOptionRangeFields;
    // Built once on the first call and shared by all ranges, so the entries must not capture
    // anything of a single object. "NVL" and "TVL" have no read function because XmlStartElement
    // takes these elements before their content is read.
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           F::Id(),
                                           F::Option(),
                                           VskxText<&TvskxDataOrderOptionRange::fRangeName>("RAN"),
                                           F::Number<&TvskxDataOrderOptionRange::fNumValueFrom>("NVF"),
                                           F::Number<&TvskxDataOrderOptionRange::fNumValueTo>("NVT"),
                                           F::Number<&TvskxDataOrderOptionRange::fNumValueStep>("NVS"),
                                           VskxCustom("NVL", nullptr, &F::WriteValues<vkNumValues>),
                                           VskxCustom("TVL", nullptr, &F::WriteValues<vkTextValue>),
                                           F::RecommendedNumber(),
                                           F::RecommendedText(),
                                       });
    return table;
}

void TvskxDataOrderOptionRange::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    if (SameTextAscii(aElement, QLatin1StringView("NVL"))) {
        // The kind follows from the element itself, so an empty list still makes this a number
        // list. If an element of another kind comes later, that one decides. HandOver then lets
        // the dictionary read its own entries.
        fValueKind = vkNumValues;
        aReader.HandOver(*fNumValues);
    } else if (SameTextAscii(aElement, QLatin1StringView("TVL"))) {
        fValueKind = vkTextValue;
        aReader.HandOver(*fTextValues);
    } else {
        TCustomVskxObject::XmlStartElement(aReader, aElement);
    }
}

// ---------------------------------------------------------------- simple list

bool TvskxDataOrderOptionRangeListSimple::RangeNameExist(const QString &aRangename) const {
    return std::any_of(begin(), end(),
                       [&](const TvskxDataOrderOptionRange *r) { return SameTextAscii(r->RangeName(), aRangename); });
}

QString TvskxDataOrderOptionRangeListSimple::NextFreeRangeName(const QString &aDefault) const {
    // Names are compared by their case key, in line with RangeNameExist, which ignores case as
    // well; a name returned here must pass that test when the range is added.
    QSet<QString> taken;
    for (const TvskxDataOrderOptionRange *range : *this) taken.insert(AsciiCaseKey(range->RangeName()));
    const QString key = AsciiCaseKey(aDefault);
    if (!taken.contains(key)) return aDefault;
    // The default itself is tried first, then the default with 1, 2 and so on. With "Test" and
    // "test1" taken, "Test" yields "Test2". Digits have no case, so appending them to the key
    // equals the key of the full name. Past 10000 the search raises an error instead of returning
    // a taken name.
    for (int a = 1; a <= 10000; ++a)
        if (!taken.contains(key + QString::number(a))) return aDefault + QString::number(a);
    RaiseJxError(QStringLiteral("TvskxDataOrderOptionRangeListSimple.NextFreeRangeName"),
                 QStringLiteral("Kein freier Rangename vorhanden: a>10000"));
}

// ---------------------------------------------------------------- range list

TvskxDataOrderOptionRange *TvskxDataOrderOptionRangeList::AddOrderOptionRange(TvskxOrderOptionsFeldTypEnum aOrderOption,
                                                                              const QString &aRangename,
                                                                              double aNumValueFrom, double aNumValueTo,
                                                                              double aNumValueStep) {
    // Both checks look only at ranges of the same option kind, so the same name may be used again
    // for another kind. They run before anything is added, so a refused call leaves the list as it
    // was.
    const QString where = QStringLiteral("TvskxDataOrderOptionRangeList.AddOrderOptionRange");
    const TvskxDataOrderOptionRangeListSimple ranges = OrderOptionRangesAsArray(aOrderOption);
    if (ranges.RangeNameExist(aRangename))
        RaiseJxError(where, QStringLiteral("Rangename schon vorhanden: ") + aRangename);
    for (const TvskxDataOrderOptionRange *range : ranges)
        if (range->MatchValues(aOrderOption, aNumValueFrom, aNumValueTo, aNumValueStep))
            RaiseJxError(where, QStringLiteral("Range bereits vorhanden"));
    TvskxDataOrderOptionRange *range = AddOrderOptionRange();
    range->SetOrderOption(aOrderOption);
    range->SetRangeName(aRangename);
    range->SetValueKind(TvskxDataOrderOptionRange::vkNumValue);
    range->SetNumValueFrom(aNumValueFrom);
    range->SetNumValueTo(aNumValueTo);
    range->SetNumValueStep(aNumValueStep);
    return range;
}

TvskxDataOrderOptionRange *
TvskxDataOrderOptionRangeList::GetOrAddOrderOptionRange(TvskxOrderOptionsFeldTypEnum aOrderOption,
                                                        const QString &aPreferedRangenameOnAdd, double aNumValueFrom,
                                                        double aNumValueTo, double aNumValueStep) {
    // Equal values win over the preferred name: an existing range is returned under whatever name
    // it has. Only when none fits is a range added, with a name made free first, since
    // AddOrderOptionRange raises on a taken one.
    if (TvskxDataOrderOptionRange *range =
            OrderOptionRangeByValue(aOrderOption, aNumValueFrom, aNumValueTo, aNumValueStep))
        return range;
    return AddOrderOptionRange(aOrderOption, NextFreeRangeName(aOrderOption, aPreferedRangenameOnAdd), aNumValueFrom,
                               aNumValueTo, aNumValueStep);
}

TvskxDataOrderOptionRange *TvskxDataOrderOptionRangeList::OrderOptionRangeById(int aId) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Id() == aId) return Items(i);
    return nullptr;
}

TvskxDataOrderOptionRange *
TvskxDataOrderOptionRangeList::OrderOptionRangeByValue(TvskxOrderOptionsFeldTypEnum aOrderOption, double aNumValueFrom,
                                                       double aNumValueTo, double aNumValueStep) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->MatchValues(aOrderOption, aNumValueFrom, aNumValueTo, aNumValueStep)) return Items(i);
    return nullptr;
}

TvskxDataOrderOptionRangeListSimple
TvskxDataOrderOptionRangeList::OrderOptionRangesAsArray(TvskxOrderOptionsFeldTypEnum aOrderOption) const {
    TvskxDataOrderOptionRangeListSimple ranges;
    // An unfilled option kind yields nothing, even while such ranges are still in the list;
    // CheckOrderOptions deletes them.
    if (aOrderOption == ooftNichtgefuellt) return ranges;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->OrderOption() == aOrderOption) ranges.push_back(Items(i));
    return ranges;
}

TvskxDataOrderOptionRangeListSimple TvskxDataOrderOptionRangeList::OrderOptionRangesAsArray() const {
    TvskxDataOrderOptionRangeListSimple ranges;
    for (int i = 0; i < Count(); ++i) ranges.push_back(Items(i));
    return ranges;
}

QStringList
TvskxDataOrderOptionRangeList::OrderOptionRangeNamesToStringArray(TvskxOrderOptionsFeldTypEnum aOrderOption) const {
    QStringList names;
    for (const TvskxDataOrderOptionRange *range : OrderOptionRangesAsArray(aOrderOption))
        names.append(range->RangeName());
    return names;
}

// Gaps are not filled: ids 2 and 7 give 8, and an empty list gives 1. Once the range with the
// highest id is gone, its number can be handed out again, so an id kept elsewhere is no lasting
// reference.
int TvskxDataOrderOptionRangeList::NextFreeId() const {
    int highest = 0;
    for (int i = 0; i < Count(); ++i) highest = qMax(highest, Items(i)->Id());
    return highest + 1;
}

void TvskxDataOrderOptionRangeList::CheckIds() {
    for (int i = 0; i < Count(); ++i) Items(i)->CheckId();
}

namespace {
// The old ranges of every product of the list turned into shared ones.
template <class List> void ReorgProducts(TvskxDataOrderOptionRangeList &aRanges, const List &aProducts) {
    for (int i = 0; i < aProducts.Count(); ++i) {
        auto *product = aProducts.Items(i);
        Tvsk6DataOrderOptionsRangeSf6Deprecated &old = product->OrderOptionsSf6().OrderOptionsRangeDeprecated();
        // Each option kind with an old range gets a shared one. Two lenses with from 0, to 10 and
        // step 0.5 for the same kind end up with the same range object; a third with to 12 gets a
        // range of its own under a numbered name.
        for (int t = 0; t < kOrderOptionsFeldTypCount; ++t) {
            const auto typ = TvskxOrderOptionsFeldTypEnum(t);
            if (!old.GetUseRange(typ)) continue;
            product->OrderOptionRanges().AddOrderOptionRange(
                aRanges.GetOrAddOrderOptionRange(typ, QStringLiteral("OldSF6Range"), old.GetMinValue(typ),
                                                 old.GetMaxValue(typ), old.GetStufeValue(typ)));
        }
        // Cleared only after the loop, which still reads minimum, maximum and step from it.
        old.ClearData(false);
    }
}
} // namespace

namespace {
// The range assignment of every lens, then of every coating.
template <class F> void ForEachAssignment(const Tvsk6Dataobject &aRoot, F aF) {
    const Tvsk6DataGlasliste &glaeser = aRoot.Glasliste();
    for (int i = 0; i < glaeser.Count(); ++i) aF(glaeser.Items(i)->OrderOptionRanges());
    const Tvsk6DataBeschichtungsliste &beschichtungen = aRoot.Beschichtungsliste();
    for (int i = 0; i < beschichtungen.Count(); ++i) aF(beschichtungen.Items(i)->OrderOptionRanges());
}
} // namespace

// To be called when the ranges are in the root's list, as ids without a range are dropped when
// resolved. Assignments read during loading depend on this call, because their XmlEndElement
// leaves the ids waiting.
void TvskxDataOrderOptionRangeList::ResolveLoadedAssignments() {
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        ForEachAssignment(*root, [](TvskxDataOrderOptionRangeAssignment &a) { a.ResolveLoadedRangeIds(); });
}

void TvskxDataOrderOptionRangeList::ReorgSF6DataToRK7() {
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    ReorgProducts(*this, root->Glasliste());
    ReorgProducts(*this, root->Beschichtungsliste());
}

void TvskxDataOrderOptionRangeList::CheckOrderOptions() {
    // Runs from the end because Delete moves the following items down; counting upward would skip
    // the item after each deleted one.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->OrderOption() == ooftNichtgefuellt) Delete(i);
}

// A range list elsewhere must not touch the products' references, which point into the root's own
// list. Both the parent and the identity of the list are therefore tested.
bool TvskxDataOrderOptionRangeList::IsRootList() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root && Parent() == root && &root->OrderOptionRanges() == this;
}

namespace {
// References to ranges for which aGone holds become absent in every lens and coating.
template <class Gone> void ForgetRangesInProducts(const Tvsk6Dataobject &aRoot, Gone aGone) {
    ForEachAssignment(aRoot, [&](TvskxDataOrderOptionRangeAssignment &a) { a.ForgetRanges(aGone); });
}
} // namespace

void TvskxDataOrderOptionRangeList::Notify(const TCustomVskxObject *aItem, TVskxListNotification aAction) {
    TVskxObjectList::Notify(aItem, aAction);
    // The item is only compared by address and never read, so its state at this point does not
    // matter. The action is not examined either: each notification drops the references to the
    // item.
    if (IsRootList())
        ForgetRangesInProducts(*Rootvsk6Dataobject(),
                               [aItem](const TvskxDataOrderOptionRange *r) { return r == aItem; });
}

void TvskxDataOrderOptionRangeList::ClearData(bool InitData) {
    if (IsRootList() && Count() > 0) {
        // The addresses are collected while the items still exist, and the references go before
        // the base class empties the list. One set means a single pass over the lenses and
        // coatings instead of one pass per range.
        QSet<const TvskxDataOrderOptionRange *> gone;
        for (int i = 0; i < Count(); ++i) gone.insert(Items(i));
        ForgetRangesInProducts(*Rootvsk6Dataobject(),
                               [&](const TvskxDataOrderOptionRange *r) { return gone.contains(r); });
    }
    TVskxObjectList::ClearData(InitData);
}

// ---------------------------------------------------------------- range assignment

bool TvskxDataOrderOptionRangeAssignment::IsValid(const TvskxDataOrderOptionRange *aRange) const {
    // Asks the root's list whether it holds this address and does not read the range itself, so
    // the test must come before any access through a stored pointer. Without a root no reference
    // counts as valid.
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return aRange && root && root->OrderOptionRanges().FastContainsObject(aRange);
}

TvskxDataOrderOptionRange *TvskxDataOrderOptionRangeAssignment::OrderOptionRange(int aIndex) const {
    // A wrong index raises, whereas a good index whose range is no longer valid returns nullptr;
    // callers looping over the count have to expect that. OrderOptionRangesToArray leaves such
    // entries out.
    if (aIndex < 0 || aIndex >= OrderOptionRangeCount())
        throw EArgumentOutOfRangeException(QStringLiteral("Argument außerhalb des Bereichs"));
    TvskxDataOrderOptionRange *range = fOrderOptionRanges[size_t(aIndex)];
    return IsValid(range) ? range : nullptr;
}

TvskxDataOrderOptionRangeListSimple TvskxDataOrderOptionRangeAssignment::OrderOptionRangesToArray() const {
    TvskxDataOrderOptionRangeListSimple ranges;
    for (TvskxDataOrderOptionRange *range : fOrderOptionRanges)
        if (IsValid(range)) ranges.push_back(range);
    return ranges;
}

void TvskxDataOrderOptionRangeAssignment::AddOrderOptionRange(TvskxDataOrderOptionRange *aOrderOptionRange) {
    if (!aOrderOptionRange) return;
    // Keeps one range per option kind: the valid one found for the same kind is removed before the
    // new one is appended. Adding a range that is already assigned therefore only moves it to the
    // end.
    if (const TvskxDataOrderOptionRange *old = OrderOptionRangeByOrderOption(aOrderOptionRange->OrderOption()))
        RemoveOrderOptionRange(old);
    fOrderOptionRanges.push_back(aOrderOptionRange);
}

TvskxDataOrderOptionRange *TvskxDataOrderOptionRangeAssignment::AddOrderOptionRangeId(int aId) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // An unknown id, or a missing root, leaves the assignment unchanged and returns nullptr.
    TvskxDataOrderOptionRange *range = root ? root->OrderOptionRanges().OrderOptionRangeById(aId) : nullptr;
    if (range) AddOrderOptionRange(range);
    return range;
}

TvskxDataOrderOptionRange *
TvskxDataOrderOptionRangeAssignment::OrderOptionRangeByOrderOption(TvskxOrderOptionsFeldTypEnum aOrderOption) const {
    // Searched from the end so that the latest entry wins, should two assigned ranges share a kind
    // because the option kind of one was changed after it was added. IsValid has to stand first in
    // the condition, since the second part reads the range.
    for (auto it = fOrderOptionRanges.rbegin(); it != fOrderOptionRanges.rend(); ++it)
        if (IsValid(*it) && (*it)->OrderOption() == aOrderOption) return *it;
    return nullptr;
}

QString TvskxDataOrderOptionRangeAssignment::OrderOptionRangeNameByOrderOption(
    TvskxOrderOptionsFeldTypEnum aOrderOption) const {
    const TvskxDataOrderOptionRange *range = OrderOptionRangeByOrderOption(aOrderOption);
    return range ? range->RangeName() : QString();
}

void TvskxDataOrderOptionRangeAssignment::RemoveOrderOptionRange(const TvskxDataOrderOptionRange *aOrderOptionRange) {
    const auto it = std::find(fOrderOptionRanges.begin(), fOrderOptionRanges.end(), aOrderOptionRange);
    if (it != fOrderOptionRanges.end()) fOrderOptionRanges.erase(it);
}

bool TvskxDataOrderOptionRangeAssignment::ContainsOrderOptionRange(
    const TvskxDataOrderOptionRange *aOrderOptionRange) const {
    // Compares addresses only, without IsValid; a null argument is never contained, even if an
    // entry is null.
    return aOrderOptionRange && std::find(fOrderOptionRanges.begin(), fOrderOptionRanges.end(), aOrderOptionRange) !=
                                    fOrderOptionRanges.end();
}

void TvskxDataOrderOptionRangeAssignment::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fOrderOptionRanges.clear();
    // Waiting ids go as well, otherwise a later ResolveLoadedRangeIds would bring ranges back into
    // a cleared assignment.
    fLoadedRangeIds.clear();
}

const TVskxFieldTable &TvskxDataOrderOptionRangeAssignment::XmlFields() const {
    using A = TvskxDataOrderOptionRangeAssignment;
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxCustom(
                "ID",
                [](TVskxNode &n, const QString &t) {
                    // Ranges always have positive ids when written.
                    const int id = SafeStrToInt(t);
                    // Called once per "ID" element, so the ids gather in the order of the data.
                    // They are not looked up here because the range may not have been read yet.
                    if (id > 0) static_cast<A &>(n).fLoadedRangeIds.push_back(id);
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // One "ID" element for each valid range; entries whose range has left the
                    // root's list are not written.
                    for (const TvskxDataOrderOptionRange *range : static_cast<const A &>(n).OrderOptionRangesToArray())
                        w.Int(f.Name, range->Id(), false);
                }),
        });
    return table;
}

void TvskxDataOrderOptionRangeAssignment::XmlEndElement(TVskxXmlReader &aReader) {
    TCustomVskxObject::XmlEndElement(aReader);
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // During a catalogue load the ids wait for ResolveLoadedAssignments. Otherwise, for instance
    // when a single product is read into a finished catalogue, no such call is to be expected and
    // the ids are resolved here.
    if (!root || !root->IsLoading()) ResolveLoadedRangeIds();
}

void TvskxDataOrderOptionRangeAssignment::ResolveLoadedRangeIds() {
    // The ids are moved out first, so a second call finds none and adds nothing twice. Resolving
    // in stored order means that of two ids for the same option kind the later one stays: with 3
    // and 5 of one kind, only range 5 remains assigned.
    const std::vector<int> ids = std::move(fLoadedRangeIds);
    fLoadedRangeIds.clear();
    for (const int id : ids) AddOrderOptionRangeId(id);
}
