/*
 * Holds a product's order options as sets of option kinds per channel, along with the old per-kind
 * ranges and the manufacturer's names for the kinds, and moves them to and from XML. A kind sits
 * in at most one channel, and the setters and the XML reader keep it so. Channel texts come from
 * the names object at the root, so they need an object that belongs to a catalogue. Where an
 * element name carries a kind index, as in the ranges and the names, the class builds and parses
 * the name itself; the other classes use field tables. In files a kind appears as its index, not
 * as its enum position.
 */
#include "catalogue/pricing/orderoptions.h"

#include "catalogue/model/dataobject.h"
#include "catalogue/model/vskxstrings.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <QHash>

namespace {

using E = TvskxOrderOptionsFeldTypEnum;

// Guards the arrays that are indexed directly by the kind: a value at or above the count would
// reach past their end.
bool IsValidTyp(E aTyp) { return int(aTyp) < kOrderOptionsFeldTypCount; }

// The bounds matter beyond this test: the title array is addressed by the distance from
// ooftFeld900, so only kinds accepted here may be used with it.
bool IsFreeField(E aTyp) { return aTyp >= ooftFeld900 && aTyp <= ooftFeld949; }

// The option kind whose SF6 index is exactly the text (digits, as written); nullptr when none.
const E *TypFromIndexText(QStringView aText) {
    // Built once, on the first call, as the reverse of IndexFromTyp. The key is text and not a
    // number, so only the plain spelling matches: for an index 7, "7" is found but "07" and " 7"
    // are not. Should two kinds share an index, the later one replaces the earlier.
    static const QHash<QString, E> kinds = [] {
        QHash<QString, E> h;
        for (int i = 0; i < kOrderOptionsFeldTypCount; ++i)
            h.insert(QString::number(TvskxOrderOptionsFeldTyp::IndexFromTyp(E(i))), E(i));
        return h;
    }();
    // The result points into the static table, which does not change after it is built, so callers
    // may keep the pointer.
    const auto it = kinds.constFind(aText.toString());
    return it == kinds.constEnd() ? nullptr : &it.value();
}

// aElement starts with aPrefix (case ignored); the rest in aRest.
bool StartsWithPrefix(const QString &aElement, QLatin1StringView aPrefix, QStringView &aRest) {
    // The element must be longer than the prefix: "MINV12" leaves "12", while "MINV" alone is
    // refused. The rest is a view into aElement and is valid only as long as that string lives and
    // stays unchanged.
    if (aElement.size() <= aPrefix.size() || !SameTextAscii(aElement.left(aPrefix.size()), aPrefix)) return false;
    aRest = QStringView(aElement).mid(aPrefix.size());
    return true;
}

} // namespace

// ---------------------------------------------------------------- old ranges

Tvsk6DataOrderOptionsRangeSf6Deprecated::Tvsk6DataOrderOptionsRangeSf6Deprecated(const TVskxCreate &aCreate)
    : TCustomVskxObject(aCreate) {
    // The class is tested before the static_cast, because the object can also be created under
    // another parent or under none; the pointer to the channel object is then not set here.
    TVskxNode *parent = aCreate.Parent();
    if (parent && parent->InheritsFrom(Tvsk6DataOrderOptionsSf6::StaticClass()))
        fParentOrderOptionsSf6 = static_cast<Tvsk6DataOrderOptionsSf6 *>(parent);
}

// Raises on an invalid kind before the array is touched. The returned reference gives direct write
// access to the stored range.
Tvsk6DataOrderOptionsRangeSf6Deprecated::TRange &Tvsk6DataOrderOptionsRangeSf6Deprecated::Range(E aTyp) {
    if (!IsValidTyp(aTyp))
        RaiseCaseNotHandled(QStringLiteral("Tvsk6DataOrderOptionsRangeSf6Deprecated.Range"), QStringLiteral("aTyp"));
    return fRanges[size_t(aTyp)];
}

const Tvsk6DataOrderOptionsRangeSf6Deprecated::TRange &Tvsk6DataOrderOptionsRangeSf6Deprecated::Range(E aTyp) const {
    // Shares the check with the non-const version. Casting the const away changes nothing in the
    // object, as that version only returns a reference, which becomes const again here.
    return const_cast<Tvsk6DataOrderOptionsRangeSf6Deprecated *>(this)->Range(aTyp);
}

QString Tvsk6DataOrderOptionsRangeSf6Deprecated::ValueStr(E aTyp, double aValue) const {
    // A range not in use gives an empty text even when numbers are stored in it, so a caller can
    // tell "no range" from a range starting at 0.
    return Range(aTyp).UseRange ? FloatToStrDecimals(2, false, false, aValue) : QString();
}

QString Tvsk6DataOrderOptionsRangeSf6Deprecated::GetMinValueStr(E aTyp) const {
    return ValueStr(aTyp, Range(aTyp).MinValue);
}
QString Tvsk6DataOrderOptionsRangeSf6Deprecated::GetMaxValueStr(E aTyp) const {
    return ValueStr(aTyp, Range(aTyp).MaxValue);
}
QString Tvsk6DataOrderOptionsRangeSf6Deprecated::GetStufeValueStr(E aTyp) const {
    return ValueStr(aTyp, Range(aTyp).StufeValue);
}
void Tvsk6DataOrderOptionsRangeSf6Deprecated::SetMinValueStr(E aTyp, const QString &aValue) {
    // Setting a limit as text leaves UseRange alone, unlike reading a limit from XML. Until
    // UseRange is set, the matching getter still returns an empty text.
    Range(aTyp).MinValue = SafeStrToFloat(aValue);
}
void Tvsk6DataOrderOptionsRangeSf6Deprecated::SetMaxValueStr(E aTyp, const QString &aValue) {
    Range(aTyp).MaxValue = SafeStrToFloat(aValue);
}
void Tvsk6DataOrderOptionsRangeSf6Deprecated::SetStufeValueStr(E aTyp, const QString &aValue) {
    Range(aTyp).StufeValue = SafeStrToFloat(aValue);
}

bool Tvsk6DataOrderOptionsRangeSf6Deprecated::AnyRangeUsed() const {
    for (const TRange &range : fRanges)
        if (range.UseRange) return true;
    return false;
}

void Tvsk6DataOrderOptionsRangeSf6Deprecated::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    // Every kind goes back to the default range, so nothing of an earlier load is left over.
    fRanges.fill(TRange{});
}

void Tvsk6DataOrderOptionsRangeSf6Deprecated::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    for (int i = 0; i < kOrderOptionsFeldTypCount; ++i) {
        const TRange &range = fRanges[size_t(i)];
        // Only ranges in use are written, so numbers stored in an unused range are lost when the
        // data is saved and loaded again.
        if (!range.UseRange) continue;
        // The index becomes part of the element name: a kind with index 12 gives URANG12, MINV12,
        // MAXV12 and STUV12. XmlStartElement looks up the same number text, so both sides must use
        // IndexFromTyp.
        const QString index = QString::number(TvskxOrderOptionsFeldTyp::IndexFromTyp(E(i)));
        aWriter.Bool(QStringLiteral("URANG") + index, true, false, TVskxBoolForm::Digit);
        aWriter.Float(QStringLiteral("MINV") + index, range.MinValue, false);
        aWriter.Float(QStringLiteral("MAXV") + index, range.MaxValue, false);
        aWriter.Float(QStringLiteral("STUV") + index, range.StufeValue, false);
    }
}

void Tvsk6DataOrderOptionsRangeSf6Deprecated::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    enum TValue { vUse, vMin, vMax, vStufe };
    static const struct {
        QLatin1StringView Prefix;
        TValue Value;
    } prefixes[] = {{QLatin1StringView("URANG"), vUse},
                    {QLatin1StringView("MINV"), vMin},
                    {QLatin1StringView("MAXV"), vMax},
                    {QLatin1StringView("STUV"), vStufe}};
    // No prefix is the start of another, so at most one entry fits an element and the order of the
    // table does not matter.
    for (const auto &prefix : prefixes) {
        QStringView rest;
        if (!StartsWithPrefix(aElement, prefix.Prefix, rest)) continue;
        const E *typ = TypFromIndexText(rest);
        // With an index that no kind has, the loop ends before the text is read, so the base class
        // receives the element untouched.
        if (!typ) break;
        QString text;
        aReader.ReadText(text);
        TRange &range = fRanges[size_t(*typ)];
        switch (prefix.Value) {
        // Returns at once so that a stored "false" is kept; falling through to the code after the
        // switch would turn the range on again.
        case vUse: range.UseRange = StrToBooleanExt(text); return;
        case vMin: range.MinValue = SafeStrToFloat(text); break;
        case vMax: range.MaxValue = SafeStrToFloat(text); break;
        case vStufe: range.StufeValue = SafeStrToFloat(text); break;
        }
        // A limit alone is enough to put the range in use, so data without URANG still loads. The
        // order of the elements counts: URANG5 with false followed by MINV5 with 1.5 ends with the
        // range in use.
        range.UseRange = true;
        return;
    }
    TCustomVskxObject::XmlStartElement(aReader, aElement);
}

QString Tvsk6DataOrderOptionsRangeSf6Deprecated::ProtokollText(Tvsk6ProtokollKind Action, const QString &) const {
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("OrderOptionsRange"));
}

// ---------------------------------------------------------------- channels

Tvsk6DataOrderOptionsSf6::Tvsk6DataOrderOptionsSf6(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    // The part exists from construction on, which is why XmlStartElement and ClearData use it
    // without a null test.
    fOrderOptionsRangeSf6Deprecated = NewPart<Tvsk6DataOrderOptionsRangeSf6Deprecated>(aCreate.CreateObjectId());
}

// Replaces the channel's whole set and takes the new kinds out of the other channels. If one
// channel holds A and B and another is set to B and C, the first keeps only A. Kinds that were in
// the replaced set but are not in aValue end up in no channel. aPrio is used directly as the array
// index, so it must name a channel.
void Tvsk6DataOrderOptionsSf6::SetOptions(TvskxOrderOptionsSf6PrioEnum aPrio,
                                          const TvskxOrderOptionsFeldTypSet &aValue) {
    fOptions[aPrio] = aValue;
    for (int p = oopTelFaxMuss; p <= oopTelFaxDFUEKann; ++p)
        if (p != aPrio) fOptions[size_t(p)] = fOptions[size_t(p)] - aValue;
}

TvskxOrderOptionsFeldTypSet Tvsk6DataOrderOptionsSf6::OptionsMuss() const {
    return fOptions[oopTelFaxMuss] + fOptions[oopTelFaxDFUEMuss] + fOptions[oopDFUEMuss];
}

// The mandatory kinds of the three channels plus the optional ones. As a kind has at most one
// channel, the sets do not overlap, and a kind missing here has the priority oopNone.
TvskxOrderOptionsFeldTypSet Tvsk6DataOrderOptionsSf6::OptionsVerwendet() const {
    return OptionsMuss() + fOptions[oopTelFaxDFUEKann];
}

Tvsk6DataOrderOptionsNames &Tvsk6DataOrderOptionsSf6::OrderOptionsNames() const {
    // The names belong to the root, so the check must come before the dereference. The channel
    // texts and lists below all pass through here and therefore need a root as well.
    CheckNotNil(Rootvsk6Dataobject(), QStringLiteral("Tvsk6DataOrderOptionsSf6.OrderOptionsNames"),
                QStringLiteral("Rootvsk6Dataobject"));
    return Rootvsk6Dataobject()->OrderOptionsNames();
}

void Tvsk6DataOrderOptionsSf6::ChannelToStrings(TvskxOrderOptionsSf6PrioEnum aPrio, QStringList &aStrings) const {
    OrderOptionsNames().Sf6OptionsToStrings(aStrings, fOptions[aPrio]);
}

QString Tvsk6DataOrderOptionsSf6::ChannelStr(TvskxOrderOptionsSf6PrioEnum aPrio) const {
    return OrderOptionsNames().Sf6OptionsToString(fOptions[aPrio]);
}

QString Tvsk6DataOrderOptionsSf6::OptionsTelFaxMussStr() const { return ChannelStr(oopTelFaxMuss); }
QString Tvsk6DataOrderOptionsSf6::OptionsTelFaxDFUEMussStr() const { return ChannelStr(oopTelFaxDFUEMuss); }
QString Tvsk6DataOrderOptionsSf6::OptionsDFUEMussStr() const { return ChannelStr(oopDFUEMuss); }
QString Tvsk6DataOrderOptionsSf6::OptionsTelFaxDFUEKannStr() const { return ChannelStr(oopTelFaxDFUEKann); }
void Tvsk6DataOrderOptionsSf6::OptionsTelFaxMussToStrings(QStringList &aStrings) const {
    ChannelToStrings(oopTelFaxMuss, aStrings);
}
void Tvsk6DataOrderOptionsSf6::OptionsTelFaxDFUEMussToStrings(QStringList &aStrings) const {
    ChannelToStrings(oopTelFaxDFUEMuss, aStrings);
}
void Tvsk6DataOrderOptionsSf6::OptionsDFUEMussToStrings(QStringList &aStrings) const {
    ChannelToStrings(oopDFUEMuss, aStrings);
}
void Tvsk6DataOrderOptionsSf6::OptionsTelFaxDFUEKannToStrings(QStringList &aStrings) const {
    ChannelToStrings(oopTelFaxDFUEKann, aStrings);
}

// Returns the first channel in enum order that holds the option. The order has no effect as long
// as an option is in one channel only, which SetOptions and SetOrderOptionPrio ensure.
TvskxOrderOptionsSf6PrioEnum Tvsk6DataOrderOptionsSf6::GetOrderOptionPrio(E aOrderOption) const {
    for (int p = oopTelFaxMuss; p <= oopTelFaxDFUEKann; ++p)
        if (fOptions[size_t(p)].Contains(aOrderOption)) return TvskxOrderOptionsSf6PrioEnum(p);
    return oopNone;
}

void Tvsk6DataOrderOptionsSf6::RemoveOrderOption(E aOrderOption) {
    for (auto &set : fOptions) set.Exclude(aOrderOption);
}

void Tvsk6DataOrderOptionsSf6::SetOrderOptionPrio(E aOrderOption, TvskxOrderOptionsSf6PrioEnum Value) {
    // Removing first keeps the option in a single channel and makes oopNone mean "remove only". A
    // value beyond the last channel raises after this step, so the option is then in no channel.
    RemoveOrderOption(aOrderOption);
    if (Value == oopNone) return;
    if (int(Value) > oopTelFaxDFUEKann)
        RaiseCaseNotHandled(QStringLiteral("Tvsk6DataOrderOptionsSf6.SetOrderOptionPrio"), QStringLiteral("Value"));
    fOptions[Value].Include(aOrderOption);
}

// Handles one element, which carries one index; repeated elements add up to the channel's set. For
// most pairs of channels the element read last decides where an option goes. The exception is MUTE
// with MUTEDU: MUTE wins in either order, since a later MUTEDU is ignored and a later MUTE takes
// the option over through SetOptions.
void Tvsk6DataOrderOptionsSf6::ReadOption(TvskxOrderOptionsSf6PrioEnum aPrio, const QString &aText) {
    const int index = SafeStrToInt(aText);
    if (index <= 0) return;
    const E typ = TvskxOrderOptionsFeldTyp::TypFromIndex(index);
    if (typ == ooftNichtgefuellt) return; // an index that no kind has
    if (aPrio == oopTelFaxDFUEMuss) {
        // An option that an earlier "MUTE" put into the telephone/fax channel
        // stays there; any other moves here, so that it has one channel.
        if (fOptions[oopTelFaxMuss].Contains(typ)) return;
        SetOrderOptionPrio(typ, oopTelFaxDFUEMuss);
        return;
    }
    // Works on a copy with the kind added, because SetOptions replaces the set as a whole; going
    // through it also removes the kind from the other channels.
    TvskxOrderOptionsFeldTypSet set = fOptions[aPrio];
    set.Include(typ);
    SetOptions(aPrio, set);
}

// The field table takes plain functions that have no place for a channel, so the channel is a
// template parameter and each one gets its own pair of functions.
template <TvskxOrderOptionsSf6PrioEnum P> struct TOrderOptionsSf6Fields {
    static void Read(TVskxNode &aNode, const QString &aText) {
        static_cast<Tvsk6DataOrderOptionsSf6 &>(aNode).ReadOption(P, aText);
    }
    static void Write(const TVskxNode &aNode, TVskxXmlWriter &aWriter, const TVskxField &aField) {
        const auto &options = static_cast<const Tvsk6DataOrderOptionsSf6 &>(aNode);
        // One element per kind, all with the same name, which matches ReadOption taking a single
        // index at a time. An empty channel writes nothing.
        for (E typ : options.fOptions[P].Members())
            aWriter.Int(aField.Name, TvskxOrderOptionsFeldTyp::IndexFromTyp(typ), false);
    }
    static TVskxField Field(const char *aName) { return VskxCustom(aName, &Read, &Write); }
};

const TVskxFieldTable &Tvsk6DataOrderOptionsSf6::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           TOrderOptionsSf6Fields<oopTelFaxMuss>::Field("MUTE"),
                                           TOrderOptionsSf6Fields<oopTelFaxDFUEKann>::Field("KADU"),
                                           TOrderOptionsSf6Fields<oopDFUEMuss>::Field("MUDU"),
                                           TOrderOptionsSf6Fields<oopTelFaxDFUEMuss>::Field("MUTEDU"),
                                       });
    return table;
}

void Tvsk6DataOrderOptionsSf6::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // The old ranges have no entry in the field table, so their element is caught here and the
    // reader is handed to the part, which interprets the elements inside.
    if (SameTextAscii(aElement, Tvsk6DataOrderOptionsRangeSf6Deprecated::StaticXmlTagname())) {
        aReader.HandOver(*fOrderOptionsRangeSf6Deprecated);
        return;
    }
    TCustomVskxObject::XmlStartElement(aReader, aElement);
}

void Tvsk6DataOrderOptionsSf6::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fOptions.fill(TvskxOrderOptionsFeldTypSet());
    fOrderOptionsRangeSf6Deprecated->ClearData(InitData);
}

QString Tvsk6DataOrderOptionsSf6::ProtokollText(Tvsk6ProtokollKind Action, const QString &) const {
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("OrderOptions"));
}

// ---------------------------------------------------------------- codes with designation numbers

void TvskxDataCodeBezeichnungsId::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fCode.clear();
    fBezeichnungsId = 0;
}

const TVskxFieldTable &TvskxDataCodeBezeichnungsId::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxText<&TvskxDataCodeBezeichnungsId::fCode>("CO"),
                                           VskxInt<&TvskxDataCodeBezeichnungsId::fBezeichnungsId>("ID"),
                                       });
    return table;
}

QString TvskxDataCodeBezeichnungsIdList::XmlTagname() const {
    // One list class serves under several element names, so the name belongs to the instance and
    // must be set after creation. Raising here keeps a list without a name from being written
    // under an empty tag.
    if (fXmlTagname.isEmpty())
        RaiseJxError(QStringLiteral("TvskxDataCodeBezeichnungsIdList.xmlTagName"),
                     QStringLiteral("fXmlTagname nicht gesetzt. Parent:") +
                         (Parent() ? Parent()->ClassName() : QString()));
    return fXmlTagname;
}

TvskxDataCodeBezeichnungsId *TvskxDataCodeBezeichnungsIdList::AddCodeBezeichnungsId(const QString &aCode,
                                                                                    int aBezeichnungsId) {
    const QString where = QStringLiteral("TvskxDataCodeBezeichnungsIdList.AddCodeBezeichnungsId");
    // Both arguments are checked before the entry is created, so a call that raises leaves the
    // list as it was.
    if (!BezeichnungsNrIsValid(aBezeichnungsId))
        RaiseJxError(where, QStringLiteral("aBezeichnungsId not in range: ") + QString::number(aBezeichnungsId));
    if (aCode.isEmpty()) RaiseJxError(where, QStringLiteral("aCode is empty"));
    TvskxDataCodeBezeichnungsId *item = AddCodeBezeichnungsId();
    item->SetCode(aCode);
    item->SetBezeichnungsId(aBezeichnungsId);
    return item;
}

// ---------------------------------------------------------------- differing names

TvskxDataOrderOptionsDifferingName::TvskxDataOrderOptionsDifferingName(const TVskxCreate &aCreate)
    : TCustomVskxObject(aCreate) {
    // Both lists are of the same class and differ only by their tag, which must be set before the
    // first use of XmlTagname. The tags have to agree with the "CBG" and "CBZ" entries in
    // XmlFields.
    fGlasZuordnung = NewList<TvskxDataCodeBezeichnungsIdList>();
    fGlasZuordnung->SetXmlTagname(QStringLiteral("CBG"));
    fZuschlagsZuordnung = NewList<TvskxDataCodeBezeichnungsIdList>();
    fZuschlagsZuordnung->SetXmlTagname(QStringLiteral("CBZ"));
}

// A positive value is taken as it is, without a search for duplicates. With 0 or below the list
// gives a new id: SetId(0) next to entries with the ids 1, 2 and 7 results in 8.
void TvskxDataOrderOptionsDifferingName::SetId(int aValue) {
    fId = aValue;
    CheckId();
}

void TvskxDataOrderOptionsDifferingName::CheckId() {
    if (fId <= 0) CreateNewId();
}

void TvskxDataOrderOptionsDifferingName::CreateNewId() {
    const TvskxDataOrderOptionsDifferingNameList *list = ParentOrderOptionsDifferingNameList();
    // Only the list knows which ids are taken, so an entry outside such a list cannot get a new
    // one and the check stops here.
    CheckNotNil(list, QStringLiteral("TvskxDataOrderOptionsDifferingName.CreateNewId"),
                QStringLiteral("ParentOrderOptionsDifferingNameList"));
    fId = list->NextFreeId();
}

TvskxDataOrderOptionsDifferingNameList *
TvskxDataOrderOptionsDifferingName::ParentOrderOptionsDifferingNameList() const {
    TVskxNode *parent = Parent();
    return parent && parent->InheritsFrom(TvskxDataOrderOptionsDifferingNameList::StaticClass())
               ? static_cast<TvskxDataOrderOptionsDifferingNameList *>(parent)
               : nullptr;
}

QString TvskxDataOrderOptionsDifferingName::GetHerstellerbezeichnung(TBezeichnungLangKurz aLangKurz) const {
    return fHerstellerbezeichnung.LangKurz[aLangKurz];
}

void TvskxDataOrderOptionsDifferingName::SetHerstellerbezeichnung(TBezeichnungLangKurz aLangKurz,
                                                                  const QString &aValue) {
    fHerstellerbezeichnung.LangKurz[aLangKurz] = aValue;
}

void TvskxDataOrderOptionsDifferingName::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    // Set directly and not through SetId, which would at once ask the list for a new id. The entry
    // has no valid id until SetId or CheckId runs.
    fId = 0;
    fOrderOptionsFeldTyp = ooftNichtgefuellt;
    fHerstellerbezeichnung.Clear();
}

namespace {
struct TDifferingNameFields {
    using N = TvskxDataOrderOptionsDifferingName;
    static N &Name(TVskxNode &aNode) { return static_cast<N &>(aNode); }
    static const N &Name(const TVskxNode &aNode) { return static_cast<const N &>(aNode); }

    static void ReadTyp(TVskxNode &aNode, const QString &aText) {
        // The file holds the kind's index, which has to be translated. An index that no kind has
        // becomes ooftNichtgefuellt.
        Name(aNode).SetOrderOptionsFeldTyp(TvskxOrderOptionsFeldTyp::TypFromIndex(SafeStrToInt(aText)));
    }
    static void WriteTyp(const TVskxNode &aNode, TVskxXmlWriter &aWriter, const TVskxField &aField) {
        aWriter.Int(aField.Name, TvskxOrderOptionsFeldTyp::IndexFromTyp(Name(aNode).OrderOptionsFeldTyp()), false);
    }
    template <TBezeichnungLangKurz LK> static void ReadText(TVskxNode &aNode, const QString &aText) {
        Name(aNode).SetHerstellerbezeichnung(LK, aText);
    }
    template <TBezeichnungLangKurz LK>
    static void WriteText(const TVskxNode &aNode, TVskxXmlWriter &aWriter, const TVskxField &aField) {
        aWriter.Text(aField.Name, Name(aNode).GetHerstellerbezeichnung(LK), false);
    }
};
} // namespace

const TVskxFieldTable &TvskxDataOrderOptionsDifferingName::XmlFields() const {
    using F = TDifferingNameFields;
    // "ID" is bound straight to the field, so reading does not pass through SetId. An id of 0 from
    // a file therefore stays until the list's CheckIds replaces it.
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxInt<&TvskxDataOrderOptionsDifferingName::fId>("ID"),
                                           VskxCustom("OO", &F::ReadTyp, &F::WriteTyp),
                                           VskxCustom("BK", &F::ReadText<blkKurz>, &F::WriteText<blkKurz>),
                                           VskxCustom("BL", &F::ReadText<blkLang>, &F::WriteText<blkLang>),
                                           VskxChild<&TvskxDataOrderOptionsDifferingName::fGlasZuordnung>("CBG"),
                                           VskxChild<&TvskxDataOrderOptionsDifferingName::fZuschlagsZuordnung>("CBZ"),
                                       });
    return table;
}

TvskxDataOrderOptionsDifferingName *TvskxDataOrderOptionsDifferingNameList::AddDifferingName() {
    // Taken before the entry is added, so the new entry plays no part in the search. The result is
    // at least 1, so SetId keeps it unchanged.
    const int id = NextFreeId();
    TvskxDataOrderOptionsDifferingName *name = AddNew();
    name->SetId(id);
    return name;
}

TvskxDataOrderOptionsDifferingName *
TvskxDataOrderOptionsDifferingNameList::AddDifferingName(E aOrderOptionsFeldTyp, const QString &aBezeichnungLang,
                                                         const QString &aBezeichnungKurz) {
    TvskxDataOrderOptionsDifferingName *name = AddDifferingName();
    name->SetOrderOptionsFeldTyp(aOrderOptionsFeldTyp);
    name->SetHerstellerbezeichnung(blkLang, aBezeichnungLang);
    name->SetHerstellerbezeichnung(blkKurz, aBezeichnungKurz);
    return name;
}

TvskxDataOrderOptionsDifferingName *
TvskxDataOrderOptionsDifferingNameList::AddDifferingName(E aOrderOptionsFeldTyp,
                                                         const TBezeichnungDataLangKurzSimple &aBezeichnung) {
    // The long name goes before the short one. Both are plain strings, so the compiler would not
    // notice if they were swapped.
    return AddDifferingName(aOrderOptionsFeldTyp, aBezeichnung.LangKurz[blkLang], aBezeichnung.LangKurz[blkKurz]);
}

TvskxDataOrderOptionsDifferingName *
TvskxDataOrderOptionsDifferingNameList::DifferingNameObjectByName(const QString &aBezeichnung,
                                                                  TBezeichnungLangKurz aLangKurz) const {
    // The first match in list order wins, so a later entry with the same name cannot be reached
    // this way. An empty search text finds the first entry that has no name in the chosen form.
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GetHerstellerbezeichnung(aLangKurz), aBezeichnung)) return Items(i);
    return nullptr;
}

TvskxDataOrderOptionsDifferingName *TvskxDataOrderOptionsDifferingNameList::DifferingNameObjectById(int aId) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Id() == aId) return Items(i);
    return nullptr;
}

int TvskxDataOrderOptionsDifferingNameList::DifferingNameIdByName(const QString &aBezeichnung,
                                                                  TBezeichnungLangKurz aLangKurz) const {
    const TvskxDataOrderOptionsDifferingName *name = DifferingNameObjectByName(aBezeichnung, aLangKurz);
    // -1 cannot clash with an id given by NextFreeId, as those start at 1.
    return name ? name->Id() : -1;
}

void TvskxDataOrderOptionsDifferingNameList::DifferingNamesToStrings(QStringList &aStrings, bool aMitLeerstring,
                                                                     TBezeichnungLangKurz aLangKurz) const {
    aStrings.clear();
    if (aMitLeerstring) aStrings.append(QString());
    for (int i = 0; i < Count(); ++i) aStrings.append(Items(i)->GetHerstellerbezeichnung(aLangKurz));
}

QString TvskxDataOrderOptionsDifferingNameList::DifferingNamesAsString(bool aMitLeerstring,
                                                                       TBezeichnungLangKurz aLangKurz) const {
    QStringList lines;
    DifferingNamesToStrings(lines, aMitLeerstring, aLangKurz);
    return LinesToText(lines);
}

void TvskxDataOrderOptionsDifferingNameList::FillSimpleList(TvskxDataOrderOptionsDifferingNameSimpleList &aList,
                                                            E aOrderOptionsFeldTyp) const {
    aList.clear();
    // The pointers refer to the list's own entries, so aList must not be used after those entries
    // are deleted.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->OrderOptionsFeldTyp() == aOrderOptionsFeldTyp) aList.push_back(Items(i));
}

int TvskxDataOrderOptionsDifferingNameList::NextFreeId() const {
    // Starting at 0 makes an empty list give 1 and leaves negative ids out. Gaps are not filled:
    // 1, 2 and 7 give 8. The number of a deleted entry is given out again if it was the highest.
    int highest = 0;
    for (int i = 0; i < Count(); ++i) highest = qMax(highest, Items(i)->Id());
    return highest + 1;
}

void TvskxDataOrderOptionsDifferingNameList::CheckIds() {
    // Each repaired id counts for the entries after it: 0, 4, 0 becomes 5, 4, 6. Positive ids stay
    // as they are, even when two are equal.
    for (int i = 0; i < Count(); ++i) Items(i)->CheckId();
}

// ---------------------------------------------------------------- names

Tvsk6DataOrderOptionsNames::Tvsk6DataOrderOptionsNames(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    fOrderOptionsDifferingNameList = NewList<TvskxDataOrderOptionsDifferingNameList>();
}

QString Tvsk6DataOrderOptionsNames::GetTitelnameAb900(E aIndex) const {
    // ooftFeld900 uses slot 0. Without the test another kind would give an index outside the
    // array; it yields an empty text instead, and the setter ignores it.
    return IsFreeField(aIndex) ? fTitelnameAb900[size_t(aIndex - ooftFeld900)] : QString();
}

void Tvsk6DataOrderOptionsNames::SetTitelnameAb900(E aIndex, const QString &Value) {
    if (IsFreeField(aIndex)) fTitelnameAb900[size_t(aIndex - ooftFeld900)] = Value;
}

QString Tvsk6DataOrderOptionsNames::GetHerstellerbezeichnung(E aTyp, int aBezeichnungsIndex,
                                                             TBezeichnungLangKurz aLangKurz) const {
    // An invalid kind or number gives an empty text and no exception, so callers can ask freely.
    // The setter uses the same test and then changes nothing.
    if (!IsValidTyp(aTyp) || !BezeichnungsNrIsValid(aBezeichnungsIndex)) return QString();
    return fHerstellerbezeichnung[aTyp].LangKurz[aLangKurz].Value[aBezeichnungsIndex];
}

void Tvsk6DataOrderOptionsNames::SetHerstellerbezeichnung(E aTyp, int aBezeichnungsIndex,
                                                          TBezeichnungLangKurz aLangKurz, const QString &Value) {
    if (!IsValidTyp(aTyp) || !BezeichnungsNrIsValid(aBezeichnungsIndex)) return;
    fHerstellerbezeichnung[aTyp].LangKurz[aLangKurz].Value[aBezeichnungsIndex] = Value;
}

bool Tvsk6DataOrderOptionsNames::HerstellerbezeichnungIsEmpty(E aTyp, int aBezeichnungsIndex) const {
    // Empty means that both the long and the short form are missing. An invalid kind or number
    // also counts as empty, because the getter returns an empty text for it.
    return GetHerstellerbezeichnung(aTyp, aBezeichnungsIndex, blkLang).isEmpty() &&
           GetHerstellerbezeichnung(aTyp, aBezeichnungsIndex, blkKurz).isEmpty();
}

bool Tvsk6DataOrderOptionsNames::HerstellerbezeichnungIsEmpty(E aTyp) const {
    for (int nr = 1; nr <= 10; ++nr)
        if (!HerstellerbezeichnungIsEmpty(aTyp, nr)) return false;
    return true;
}

void Tvsk6DataOrderOptionsNames::Sf6OptionsToStrings(QStringList &aStrings,
                                                     const TvskxOrderOptionsFeldTypSet &aOptions) const {
    aStrings.clear();
    for (E typ : aOptions.Members()) {
        if (IsFreeField(typ)) {
            const QString titel = GetTitelnameAb900(typ);
            // A free field has no fixed name, so without a title it is left out, as is any other
            // kind without an SF6 index. The list can thus be shorter than the set, and a line's
            // position says nothing about its kind.
            if (!titel.isEmpty()) aStrings.append(titel);
        } else if (TvskxOrderOptionsFeldTyp::HasSf6Index(typ)) {
            aStrings.append(TvskxOrderOptionsFeldTyp::Sf6IndexStrNameFromTyp(typ, true));
        }
    }
}

QString Tvsk6DataOrderOptionsNames::Sf6OptionsToString(const TvskxOrderOptionsFeldTypSet &aOptions) const {
    QStringList lines;
    Sf6OptionsToStrings(lines, aOptions);
    return LinesToText(lines);
}

TvskxOrderOptionsFeldTypSet Tvsk6DataOrderOptionsNames::StringsToOptionsSf6(const QStringList &aStrings) const {
    TvskxOrderOptionsFeldTypSet result;
    // Goes through the kinds and not the texts, so unknown lines, repeated lines and their order
    // have no effect. Two free fields with the same title are both included when that title
    // occurs.
    for (int i = 0; i < kOrderOptionsFeldTypCount; ++i) {
        const E typ = E(i);
        if (!TvskxOrderOptionsFeldTyp::HasSf6Index(typ)) continue;
        if (IsFreeField(typ)) {
            const QString titel = GetTitelnameAb900(typ);
            // The test for an empty title is needed because an empty line in aStrings would
            // otherwise select every free field that has no title.
            if (!titel.isEmpty() && ContainsTextAscii(aStrings, titel)) result.Include(typ);
        } else if (ContainsTextAscii(aStrings, TvskxOrderOptionsFeldTyp::Sf6IndexStrNameFromTyp(typ, true))) {
            result.Include(typ);
        }
    }
    return result;
}

void Tvsk6DataOrderOptionsNames::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    for (QString &titel : fTitelnameAb900) titel.clear();
    for (TBezeichnungDataLangKurz &name : fHerstellerbezeichnung) name.Clear();
    fOrderOptionsDifferingNameList->ClearData(false);
}

namespace {
// The writer and the reader below share these prefixes, so changing one changes what both produce
// and accept, and files written before would no longer match.
const QLatin1StringView kTitel("TITEL");
const QLatin1StringView kKurz("HBKU");
const QLatin1StringView kLang("HBLA");
} // namespace

void Tvsk6DataOrderOptionsNames::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    for (int t = ooftFeld900; t <= ooftFeld949; ++t)
        aWriter.Text(kTitel + QString::number(TvskxOrderOptionsFeldTyp::IndexFromTyp(E(t))),
                     fTitelnameAb900[size_t(t - ooftFeld900)], true);
    // The short names of all kinds are written first, then the long ones.
    for (TBezeichnungLangKurz lk : {blkKurz, blkLang})
        for (int t = 0; t < kOrderOptionsFeldTypCount; ++t) {
            // The name is made of prefix, kind index, dash and number: the long name number 3 of a
            // kind with index 12 becomes "HBLA12-3". The dash is needed to tell index 1 with
            // number 12 from index 11 with number 2.
            const QString prefix = (lk == blkKurz ? kKurz : kLang) +
                                   QString::number(TvskxOrderOptionsFeldTyp::IndexFromTyp(E(t))) + QLatin1Char('-');
            for (int nr = 1; nr <= 10; ++nr) {
                const QString &text = fHerstellerbezeichnung[size_t(t)].LangKurz[lk].Value[nr];
                // Empty names get no element, so loading leaves their slots as they are; old names
                // disappear only through ClearData.
                if (!text.isEmpty()) aWriter.Text(prefix + QString::number(nr), text, true);
            }
        }
    fOrderOptionsDifferingNameList->SaveToXmlStream(aWriter);
}

void Tvsk6DataOrderOptionsNames::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    if (SameTextAscii(aElement, TvskxDataOrderOptionsDifferingNameList::StaticXmlTagname())) {
        aReader.HandOver(*fOrderOptionsDifferingNameList);
        return;
    }
    QStringView rest;
    if (StartsWithPrefix(aElement, kTitel, rest)) {
        const E *typ = TypFromIndexText(rest);
        // A title index that belongs to no free field is not read here. The element falls through
        // to the base class with its text still unread.
        if (typ && IsFreeField(*typ)) {
            QString text;
            aReader.ReadText(text);
            SetTitelnameAb900(*typ, text);
            return;
        }
    }
    for (TBezeichnungLangKurz lk : {blkKurz, blkLang}) {
        if (!StartsWithPrefix(aElement, lk == blkKurz ? kKurz : kLang, rest)) continue;
        // For "HBLA12-3" the rest is "12-3": the part before the first dash gives the kind and the
        // part after it the number. Without a dash the element goes to the base class.
        const qsizetype dash = rest.indexOf(QLatin1Char('-'));
        if (dash < 0) break;
        const E *typ = TypFromIndexText(rest.left(dash));
        const QStringView nrText = rest.mid(dash + 1);
        int nr = 0;
        // Compares with the written forms of 1 to 10, so "0", "11", "03" and an empty text leave
        // nr at 0 and the element is passed on unread.
        for (int n = 1; n <= 10 && !nr; ++n)
            if (nrText == QString::number(n)) nr = n;
        if (!typ || !nr) break;
        QString text;
        aReader.ReadText(text);
        // Written directly and not through the setter, since the kind and the number have both
        // been matched against their valid values above.
        fHerstellerbezeichnung[*typ].LangKurz[lk].Value[nr] = text;
        return;
    }
    TCustomVskxObject::XmlStartElement(aReader, aElement);
}

QString Tvsk6DataOrderOptionsNames::ProtokollText(Tvsk6ProtokollKind Action, const QString &) const {
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("OrderOptionsNames"));
}

// ---------------------------------------------------------------- assignment lists

void Tvsk6DataOrderOptionsSf6ZuweisungRecData::Clear() {
    // Empties each contained list in place; the outer array keeps its size, so its positions
    // remain usable afterwards.
    for (auto &array : OrderOptionZuweisungArray) array.clear();
}
