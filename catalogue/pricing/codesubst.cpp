/*
 * Implements three kinds of code substitution record, for lenses, coatings and tints, and the
 * lists that search them. A record stores codes, an action and a remark but no names: a name is
 * looked up in the catalogue root by code on each call, so a record without a root gives empty
 * names. Reading and writing XML goes through one field table per class, which is handed the
 * record as a generic node and casts it back. The list methods of the three kinds run through the
 * same few templates, and small lambdas tell these which member holds the old code.
 */
#include "catalogue/pricing/codesubst.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

namespace {

// "AKT": the stored action index, always written.
template <class T, TVsk6CodeSubstAction T::*M> TVskxField AktionField() {
    // The member to fill is a template argument, so both lambdas capture nothing and one
    // definition serves the three record classes. T must be the real class of the node, because
    // the casts are unchecked.
    return VskxCustom(
        "AKT",
        [](TVskxNode &aNode, const QString &aText) {
            // The text goes through a number and then through the index mapping, so the enum's own
            // numeric values never reach the XML and writing must use the inverse mapping.
            static_cast<T &>(aNode).*M = vsk6CodeSubstActionTypFromIndex(SafeStrToInt(aText));
        },
        [](const TVskxNode &aNode, TVskxXmlWriter &aWriter, const TVskxField &aField) {
            aWriter.Int(aField.Name, vsk6CodeSubstActionIndexFromTyp(static_cast<const T &>(aNode).*M), false);
        });
}

// "GB": the valid-until date as yyyymmdd, read flexibly; a text that is no
// date reads as the default, as an empty element does.
template <class T, TDateTime T::*M> TVskxField GueltigBisField() {
    // Used by the lens and coating records; tint records have no valid-until date and leave this
    // field out of their table.
    return VskxCustom(
        "GB",
        [](TVskxNode &aNode, const QString &aText) {
            const TDateTime date = StrToDateFlexible(aText);
            // A zero date means that nothing usable was read. Storing it as it stands would make
            // the record look long expired, so it becomes 2958465, the day number of 31 December
            // 9999.
            static_cast<T &>(aNode).*M = TightZero(date) ? kCodeSubstGueltigBisDefault : date;
        },
        [](const TVskxNode &aNode, TVskxXmlWriter &aWriter, const TVskxField &aField) {
            aWriter.Date(aField.Name, static_cast<const T &>(aNode).*M, TVskxDateForm::DateOnly, false);
        });
}

// The list operations shared by the three kinds: aOld and aNew give an item's old and (first) new code.
template <class List, class Old>
void OldCodesToStrings(const List &aList, QStringList &aStrings, TVsk6CodeSubstAction aAction, Old aOld) {
    // The caller's list is replaced, not extended, so results of several actions have to be
    // gathered in separate lists. Old codes that occur in two matching items appear twice.
    aStrings.clear();
    for (int i = 0; i < aList.Count(); ++i)
        if (aList.Items(i)->Aktion() == aAction) aStrings.append(aOld(*aList.Items(i)));
}

// Scans from the front and stops at the first hit, so with duplicate old codes the earlier item in
// the list decides and later ones have no effect.
template <class List, class Old> auto *FirstByOldCode(const List &aList, const QString &aOldEdv, Old aOld) {
    for (int i = 0; i < aList.Count(); ++i)
        if (SameTextAscii(aOld(*aList.Items(i)), aOldEdv)) return aList.Items(i);
    // The cast gives nullptr the same type as the other return, which the deduced return type
    // requires. Items(0) inside decltype is not evaluated, so an empty list is no problem here.
    return decltype(aList.Items(0))(nullptr);
}

// Collects the items that aMatch accepts, in list order. The result holds plain pointers to the
// list's own items, so it must not be used after those items are gone, and the caller does not
// delete them.
template <class List, class Match> auto Select(const List &aList, Match aMatch) {
    std::vector<decltype(aList.Items(0))> items;
    for (int i = 0; i < aList.Count(); ++i)
        if (aMatch(*aList.Items(i))) items.push_back(aList.Items(i));
    return items;
}

// A predicate that accepts everything turns the filter into a plain copy of the item pointers; the
// generic lambda fits any of the three item types.
template <class List> auto SelectAll(const List &aList) {
    return Select(aList, [](const auto &) { return true; });
}

// These accessors return the code by value, since a lambda without a stated return type drops the
// reference. QString shares its data, so this does not copy the text.
const auto GlasAlt = [](const Tvsk6DataCodeSubstGlas &s) { return s.GlasEdvCodeAlt(); };
const auto BeschAlt = [](const Tvsk6DataCodeSubstBesch &s) { return s.BeschEdvCodeAlt(); };
const auto FarbeAlt = [](const Tvsk6DataCodeSubstFarbe &s) { return s.FarbeEdvCodeAlt(); };

// Turns a code into a designation. A missing root and an unknown code both give an empty text, so
// the caller cannot tell them apart.
QString GlasName(const Tvsk6Dataobject *aRoot, const QString &aCode) {
    if (!aRoot) return QString();
    const Tvsk6DataGlas *glas = aRoot->Glasliste().GlasObjectByEdvCode(aCode, 1);
    return glas ? glas->GetBezeichnung(1, blkLang) : QString();
}

// The reverse of GlasName, done as a linear scan over the lenses. When two lenses share a
// designation, the first one's code is returned, so a name read from the second and written back
// changes the code.
QString GlasCode(const Tvsk6Dataobject *aRoot, const QString &aName) {
    // An empty name is turned away before the scan; otherwise it would match the first lens that
    // has an empty designation.
    if (!aRoot || aName.isEmpty()) return QString();
    const Tvsk6DataGlasliste &glaeser = aRoot->Glasliste();
    for (int i = 0; i < glaeser.Count(); ++i)
        if (SameTextAscii(glaeser.Items(i)->GetBezeichnung(1, blkLang), aName)) return glaeser.Items(i)->GetEDVCode(1);
    return QString();
}

// Works as GlasName does, but on the coating list.
QString BeschName(const Tvsk6Dataobject *aRoot, const QString &aCode) {
    if (!aRoot) return QString();
    const Tvsk6DataBeschichtung *besch = aRoot->Beschichtungsliste().BeschichtungsObjectByEdvCode(aCode, 1);
    return besch ? besch->GetBezeichnung(1, blkLang) : QString();
}

// Tints have no list of their own here: the coating list also resolves tint codes.
QString FarbeName(const Tvsk6Dataobject *aRoot, const QString &aCode) {
    return aRoot ? aRoot->Beschichtungsliste().FarbFarbnamenFromFarbEdvCode(aCode) : QString();
}

} // namespace

// ---------------------------------------------------------------- lens codes

QString Tvsk6DataCodeSubstGlas::GlasNameAlt() const { return GlasName(Rootvsk6Dataobject(), fGlasEdvCodeAlt); }
QString Tvsk6DataCodeSubstGlas::GlasNameNeu() const { return GlasName(Rootvsk6Dataobject(), fGlasEdvCodeNeu); }
// Stores a code, not the name. A name that matches no lens, or a record without a root, overwrites
// the present code with an empty one, so the record must be attached to its catalogue before this
// is called.
void Tvsk6DataCodeSubstGlas::SetGlasNameAlt(const QString &aValue) {
    fGlasEdvCodeAlt = GlasCode(Rootvsk6Dataobject(), aValue);
}
void Tvsk6DataCodeSubstGlas::SetGlasNameNeu(const QString &aValue) {
    fGlasEdvCodeNeu = GlasCode(Rootvsk6Dataobject(), aValue);
}

// Restores the same values as the member initialisers in the class, so a cleared record equals a
// new one. A new field needs its default in both places.
void Tvsk6DataCodeSubstGlas::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fGlasEdvCodeNeu.clear();
    fGlasEdvCodeAlt.clear();
    fAktion = csaCodeErsetzen;
    fGueltigBis = kCodeSubstGueltigBisDefault;
    fBemerkung.clear();
}

const TVskxFieldTable &Tvsk6DataCodeSubstGlas::XmlFields() const {
    using T = Tvsk6DataCodeSubstGlas;
    // Built once, on the first call, and then shared by all records of this class, so nothing in
    // it may depend on a single record. The base class fields are passed in first and extended
    // here.
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(), {
                                                                           AktionField<T, &T::fAktion>(),
                                                                           VskxText<&T::fGlasEdvCodeAlt>("CA", true),
                                                                           VskxText<&T::fGlasEdvCodeNeu>("CN", true),
                                                                           GueltigBisField<T, &T::fGueltigBis>(),
                                                                           VskxText<&T::fBemerkung>("BEM", true),
                                                                       });
    return table;
}

// The name passed in is ignored; the fixed label takes its place in the text that the base class
// builds.
QString Tvsk6DataCodeSubstGlas::ProtokollText(Tvsk6ProtokollKind Action, const QString &) const {
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("CodeSubstGlas"));
}

// ---------------------------------------------------------------- coating codes

bool Tvsk6DataCodeSubstBesch::MatchBeschCodeNeu(const QString &aCode) const {
    // Unused slots hold an empty text, so an empty search text matches a record with a free slot:
    // with new codes A, empty and empty, both \"a\" and an empty text give true.
    return SameTextAscii(fBeschEdvCodeNeu1, aCode) || SameTextAscii(fBeschEdvCodeNeu2, aCode) ||
           SameTextAscii(fBeschEdvCodeNeu3, aCode);
}

QString Tvsk6DataCodeSubstBesch::BeschNameAlt() const { return BeschName(Rootvsk6Dataobject(), fBeschEdvCodeAlt); }
QString Tvsk6DataCodeSubstBesch::BeschNameNeu1() const { return BeschName(Rootvsk6Dataobject(), fBeschEdvCodeNeu1); }
QString Tvsk6DataCodeSubstBesch::BeschNameNeu2() const { return BeschName(Rootvsk6Dataobject(), fBeschEdvCodeNeu2); }
QString Tvsk6DataCodeSubstBesch::BeschNameNeu3() const { return BeschName(Rootvsk6Dataobject(), fBeschEdvCodeNeu3); }

// Clears the three new codes together; a leftover second or third code would make Rk7Error report
// true for a cleared record.
void Tvsk6DataCodeSubstBesch::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fBeschEdvCodeNeu1.clear();
    fBeschEdvCodeNeu2.clear();
    fBeschEdvCodeNeu3.clear();
    fBeschEdvCodeAlt.clear();
    fAktion = csaCodeErsetzen;
    fBemerkung.clear();
    fGueltigBis = kCodeSubstGueltigBisDefault;
}

const TVskxFieldTable &Tvsk6DataCodeSubstBesch::XmlFields() const {
    using T = Tvsk6DataCodeSubstBesch;
    // The new codes have one tag per slot, CN1 to CN3, so a gap survives a round trip: with CN2
    // empty and left out, CN3 still returns to the third slot.
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(), {
                                                                           AktionField<T, &T::fAktion>(),
                                                                           VskxText<&T::fBeschEdvCodeAlt>("CA", true),
                                                                           VskxText<&T::fBeschEdvCodeNeu1>("CN1", true),
                                                                           VskxText<&T::fBeschEdvCodeNeu2>("CN2", true),
                                                                           VskxText<&T::fBeschEdvCodeNeu3>("CN3", true),
                                                                           GueltigBisField<T, &T::fGueltigBis>(),
                                                                           VskxText<&T::fBemerkung>("BEM", true),
                                                                       });
    return table;
}

QString Tvsk6DataCodeSubstBesch::ProtokollText(Tvsk6ProtokollKind Action, const QString &) const {
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("CodeSubstBesch"));
}

// ---------------------------------------------------------------- tint codes

QString Tvsk6DataCodeSubstFarbe::FarbeNameAlt() const { return FarbeName(Rootvsk6Dataobject(), fFarbeEdvCodeAlt); }
QString Tvsk6DataCodeSubstFarbe::FarbeNameNeu() const { return FarbeName(Rootvsk6Dataobject(), fFarbeEdvCodeNeu); }

void Tvsk6DataCodeSubstFarbe::SetFarbeNameAlt(const QString &) {
    // The unnamed parameter is dropped and the record stays unchanged. Raising makes a caller
    // notice that the name was not stored.
    RaiseNotImplemented(QStringLiteral("Tvsk6DataCodeSubstFarbe.SetFarbeNameAlt"));
}

void Tvsk6DataCodeSubstFarbe::SetFarbeNameNeu(const QString &) {
    RaiseNotImplemented(QStringLiteral("Tvsk6DataCodeSubstFarbe.SetFarbeNameNeu"));
}

// There is no date to reset, as this kind of record does not have one.
void Tvsk6DataCodeSubstFarbe::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fFarbeEdvCodeNeu.clear();
    fFarbeEdvCodeAlt.clear();
    fAktion = csaCodeErsetzen;
    fBemerkung.clear();
}

const TVskxFieldTable &Tvsk6DataCodeSubstFarbe::XmlFields() const {
    using T = Tvsk6DataCodeSubstFarbe;
    // Same tags as for lens records, but without GB.
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(), {
                                                                           AktionField<T, &T::fAktion>(),
                                                                           VskxText<&T::fFarbeEdvCodeAlt>("CA", true),
                                                                           VskxText<&T::fFarbeEdvCodeNeu>("CN", true),
                                                                           VskxText<&T::fBemerkung>("BEM", true),
                                                                       });
    return table;
}

QString Tvsk6DataCodeSubstFarbe::ProtokollText(Tvsk6ProtokollKind Action, const QString &) const {
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("CodeSubstFarbe"));
}

// ---------------------------------------------------------------- lists

void Tvsk6DataCodeSubstGlasList::AllOldCodesToStrings(QStringList &aStrings, TVsk6CodeSubstAction aAction) const {
    OldCodesToStrings(*this, aStrings, aAction, GlasAlt);
}

// Neither the action nor the valid-until date is looked at, so a caller that cares about them must
// check the item itself. An empty result means either no such old code or an item whose new code
// is empty.
QString Tvsk6DataCodeSubstGlasList::GetCodeSubst(const QString &aOldEdv) const {
    const Tvsk6DataCodeSubstGlas *item = FirstByOldCode(*this, aOldEdv, GlasAlt);
    return item ? item->GlasEdvCodeNeu() : QString();
}

std::vector<Tvsk6DataCodeSubstGlas *> Tvsk6DataCodeSubstGlasList::AsArray(const QString &aGlasCodeNeu) const {
    // The search text is captured by reference, which is enough because Select finishes before
    // this call returns.
    return Select(*this,
                  [&](const Tvsk6DataCodeSubstGlas &s) { return SameTextAscii(s.GlasEdvCodeNeu(), aGlasCodeNeu); });
}

std::vector<Tvsk6DataCodeSubstGlas *> Tvsk6DataCodeSubstGlasList::AsArray() const {
    return SelectAll(*this);
}

void Tvsk6DataCodeSubstBeschList::AllOldCodesToStrings(QStringList &aStrings, TVsk6CodeSubstAction aAction) const {
    OldCodesToStrings(*this, aStrings, aAction, BeschAlt);
}

// Gives the first new code even if more are filled: for an item that replaces X by A and B, the
// result is A. Rk7Error on the item found tells whether such further codes exist.
QString Tvsk6DataCodeSubstBeschList::GetCodeSubst(const QString &aOldEdv) const {
    const Tvsk6DataCodeSubstBesch *item = CodeSubstBeschObjectByEdv(aOldEdv);
    return item ? item->BeschEdvCodeNeu1() : QString();
}

Tvsk6DataCodeSubstBesch *Tvsk6DataCodeSubstBeschList::CodeSubstBeschObjectByEdv(const QString &aOldEdv) const {
    // GetCodeSubst uses this same lookup, so both settle on the same item when an old code occurs
    // twice.
    return FirstByOldCode(*this, aOldEdv, BeschAlt);
}

std::vector<Tvsk6DataCodeSubstBesch *> Tvsk6DataCodeSubstBeschList::AsArray(const QString &aBeschCodeNeu) const {
    // An item is tested once as a whole, so it appears once in the result even if two of its slots
    // hold the same code.
    return Select(*this, [&](const Tvsk6DataCodeSubstBesch &s) { return s.MatchBeschCodeNeu(aBeschCodeNeu); });
}

std::vector<Tvsk6DataCodeSubstBesch *> Tvsk6DataCodeSubstBeschList::AsArray() const {
    return SelectAll(*this);
}

void Tvsk6DataCodeSubstFarbeList::AllOldCodesToStrings(QStringList &aStrings, TVsk6CodeSubstAction aAction) const {
    OldCodesToStrings(*this, aStrings, aAction, FarbeAlt);
}

std::vector<Tvsk6DataCodeSubstFarbe *> Tvsk6DataCodeSubstFarbeList::AsArray() const {
    return SelectAll(*this);
}

// As for lenses, the first item with the old code decides, and its action is not considered.
QString Tvsk6DataCodeSubstFarbeList::GetCodeSubst(const QString &aOldEdv) const {
    const Tvsk6DataCodeSubstFarbe *item = FirstByOldCode(*this, aOldEdv, FarbeAlt);
    return item ? item->FarbeEdvCodeNeu() : QString();
}
