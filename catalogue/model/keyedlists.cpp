/*
 * Stores small sets and lists that travel as repeated member elements in the XML, and two objects
 * made of fixed text fields. The collections share one path: WriteXmlData lets the base write
 * first and then adds the members, while XmlStartElement offers an element to ReadMember and
 * passes it to the base class when the name does not match. Element names must therefore be in
 * place before any reading or writing starts. The designation presets and the file names work
 * through static field tables instead, which describe their elements once for all objects of the
 * class.
 */
#include "catalogue/model/keyedlists.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/jxarray.h"

#include <algorithm>
#include <cmath>

namespace {
// An object without a parent gives an empty name, so the error text then simply ends after
// "Parent:".
QString ParentClassName(const TVskxNode &aOwner) {
    return aOwner.Parent() ? aOwner.Parent()->ClassName() : QString();
}
} // namespace

// ---------------------------------------------------------------- element names

QString TVskxKeyedCollection::XmlTagname() const {
    if (fXmlTagname.isEmpty())
        RaiseJxError(ClassName() + QStringLiteral(".xmlTagName"),
                     QStringLiteral("fXmlTagname nicht gesetzt. Parent:") + ParentClassName(*this));
    return fXmlTagname;
}

// Returns a reference to the field itself, so it holds only as long as this object lives, and a
// later SetXmlSubTagName changes what it shows.
const QString &TVskxKeyedCollection::XmlSubTagName() const {
    if (FXmlSubTagName.isEmpty())
        RaiseJxError(ClassName() + QStringLiteral(".GetXmlSubTagName"),
                     QStringLiteral("FXmlSubTagName nicht gesetzt. Parent:") + ParentClassName(*this));
    return FXmlSubTagName;
}

// ---------------------------------------------------------------- string set

void Tvsk6DataStringDictionary::Clear() {
    fDict.clear();
    fOrder.clear();
}

// fDict answers the lookup and fOrder keeps the sequence, so both must change together. Without
// the early return a repeated value would be ignored by the set but listed twice in fOrder, and
// Count would be too high. Case matters: "a1" and "A1" are two members.
void Tvsk6DataStringDictionary::Add(const QString &aValue) {
    if (fDict.contains(aValue)) return;
    fDict.insert(aValue);
    fOrder.append(aValue);
}

void Tvsk6DataStringDictionary::AddStrings(const QStringList &aStrings) {
    for (const QString &s : aStrings) Add(s);
}

void Tvsk6DataStringDictionary::SetStrings(const QStringList &aStrings) {
    Clear();
    AddStrings(aStrings);
}

void Tvsk6DataStringDictionary::Delete(const QString &aValue) {
    // One removeOne is enough because Add never lets a value into fOrder twice. The list is
    // searched only when the set really held the value.
    if (fDict.remove(aValue)) fOrder.removeOne(aValue);
}

QStringList Tvsk6DataStringDictionary::ToSortedStringArray() const {
    QStringList sorted = fOrder;
    // Members that differ only in case compare as equal here, and the stable sort leaves them in
    // the order they were added: "b", "AB", "ab" becomes "AB", "ab", "b". The sort works on a
    // copy, so fOrder and the XML order stay as they were.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString &a, const QString &b) { return CompareTextAscii(a, b) < 0; });
    return sorted;
}

QString Tvsk6DataStringDictionary::AsString(const QString &aSeparator) const {
    return ToSortedStringArray().join(aSeparator);
}

// Only the members go; the element names are kept, so the collection can be read into again
// without the owner setting them anew.
void Tvsk6DataStringDictionary::ClearData(bool InitData) {
    TVskxKeyedCollection::ClearData(InitData);
    Clear();
}

void Tvsk6DataStringDictionary::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TVskxKeyedCollection::WriteXmlData(aWriter);
    // Fetched before the loop, so an unset member name raises even when the set is empty.
    const QString &member = XmlSubTagName();
    for (const QString &s : fOrder) aWriter.Text(member, s, true);
}

void Tvsk6DataStringDictionary::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // ReadMember also returns true for a member element without text, so such an element is
    // consumed here, adds nothing and does not reach the base class.
    if (!ReadMember(aReader, aElement, [this](const QString &t) { Add(t); }))
        TVskxKeyedCollection::XmlStartElement(aReader, aElement);
}

// ---------------------------------------------------------------- id list

Tvsk6DataIdList::Tvsk6DataIdList(const TVskxCreate &aCreate) : TVskxKeyedCollection(aCreate) {
    // The member name is fixed here, which leaves only the collection's own tag name for the owner
    // to set.
    SetXmlSubTagName(QStringLiteral("ID"));
}

void Tvsk6DataIdList::ClearData(bool InitData) {
    TVskxKeyedCollection::ClearData(InitData);
    fIds.clear();
}

void Tvsk6DataIdList::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TVskxKeyedCollection::WriteXmlData(aWriter);
    const QString &member = XmlSubTagName();
    for (int id : fIds) aWriter.Int(member, id, true);
}

void Tvsk6DataIdList::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // Reading appends to the ids already there and drops no duplicates, so reading twice without
    // ClearData in between doubles the list, unlike the two sets.
    if (!ReadMember(aReader, aElement, [this](const QString &t) { fIds.append(SafeStrToInt(t)); }))
        TVskxKeyedCollection::XmlStartElement(aReader, aElement);
}

// ---------------------------------------------------------------- value set

void Tvsk6DataFloatValueDictionary::Add(double aValue) {
    // NaN compares false with every number, so std::set would treat it as equal to any member:
    // once stored in an empty set, it would make each later insert look like a duplicate.
    if (!std::isnan(aValue)) fDict.insert(aValue);
}

void Tvsk6DataFloatValueDictionary::AddValues(const QList<double> &aValues) {
    for (double v : aValues) Add(v);
}

void Tvsk6DataFloatValueDictionary::SetValues(const QList<double> &aValueArray) {
    Clear();
    AddValues(aValueArray);
}

void Tvsk6DataFloatValueDictionary::SetValues(const QStringList &aValueArray) {
    Clear();
    // A text without a number comes back as 0 and not as NaN, so it passes the check in Add and
    // puts 0 into the set.
    for (const QString &text : aValueArray) Add(SafeStrToFloat(text));
}

QString Tvsk6DataFloatValueDictionary::AsString(const QString &aSeparator) const {
    return ToStringArray().join(aSeparator);
}

// std::set iterates in ascending order, so the array, and the texts built from it, need no
// sorting.
QList<double> Tvsk6DataFloatValueDictionary::ToDoubleArray() const { return QList<double>(fDict.begin(), fDict.end()); }

QStringList Tvsk6DataFloatValueDictionary::ToStringArray() const {
    return TjxArrayProc::DoubleArrayToStrings(ToDoubleArray());
}

void Tvsk6DataFloatValueDictionary::ClearData(bool InitData) {
    TVskxKeyedCollection::ClearData(InitData);
    Clear();
}

void Tvsk6DataFloatValueDictionary::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TVskxKeyedCollection::WriteXmlData(aWriter);
    const QString &member = XmlSubTagName();
    // Passing false keeps a 0 in the output, since 0 is a genuine member here; the id list passes
    // true and drops it.
    for (double v : fDict) aWriter.Float(member, v, false);
}

void Tvsk6DataFloatValueDictionary::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    if (!ReadMember(aReader, aElement, [this](const QString &t) { Add(VskxStrToFloat(t)); }))
        TVskxKeyedCollection::XmlStartElement(aReader, aElement);
}

// ---------------------------------------------------------------- designation presets

namespace {
// The designation number is used directly as the array index, without a shift, so 0 and 11 must be
// refused before Value is touched.
bool ValidNr(int aIndex) { return aIndex >= 1 && aIndex <= 10; }
} // namespace

QString Tvsk6DataBezeichnungsvorgaben::GetBezeichnungsname(int aIndex) const {
    return ValidNr(aIndex) ? fBezeichnungsName.Value[aIndex] : QString();
}

QString Tvsk6DataBezeichnungsvorgaben::GetSprache(int aIndex) const {
    return ValidNr(aIndex) ? fSprache.Value[aIndex] : QString();
}

void Tvsk6DataBezeichnungsvorgaben::SetBezeichnungsname(int aIndex, const QString &Value) {
    if (ValidNr(aIndex)) fBezeichnungsName.Value[aIndex] = Value;
}

void Tvsk6DataBezeichnungsvorgaben::SetSprache(int aIndex, const QString &Value) {
    if (ValidNr(aIndex)) fSprache.Value[aIndex] = Value;
}

// The brackets are added even when a part is empty: after ClearData number 3 gives "Bezeichnung 3
// ()", and a number outside 1..10 gives " ()".
QString Tvsk6DataBezeichnungsvorgaben::BezeichnungsnameSprache(int aIndex) const {
    return GetBezeichnungsname(aIndex) + QStringLiteral(" (") + GetSprache(aIndex) + QLatin1Char(')');
}

void Tvsk6DataBezeichnungsvorgaben::BezeichnungsnameSpracheToStrings(QStringList &aStrings) const {
    aStrings.clear();
    for (int n = 1; n <= 10; ++n) aStrings.append(BezeichnungsnameSprache(n));
}

// The search runs upwards, so of several equal names the lowest number wins. An empty text matches
// the first number whose name is empty.
int Tvsk6DataBezeichnungsvorgaben::BezeichungsIdFromName(const QString &aName) const {
    for (int n = 1; n <= 10; ++n)
        if (SameTextAscii(GetBezeichnungsname(n), aName)) return n;
    return 0;
}

// The whole combined text must match, brackets included, so a bare name is not found. This tells
// apart equal names with different languages.
int Tvsk6DataBezeichnungsvorgaben::BezeichungsIdFromNameSprache(const QString &aNameSprache) const {
    for (int n = 1; n <= 10; ++n)
        if (SameTextAscii(BezeichnungsnameSprache(n), aNameSprache)) return n;
    return 0;
}

QList<int> Tvsk6DataBezeichnungsvorgaben::BezeichungsIdsFromNames(const QStringList &aNames) const {
    QList<int> ids;
    // An unknown name is entered as 0 and not skipped, so result i always belongs to aNames[i].
    for (const QString &name : aNames) ids.append(BezeichungsIdFromName(name));
    return ids;
}

QStringList Tvsk6DataBezeichnungsvorgaben::BezeichungsNamesFromIds(const QList<int> &aIds) const {
    QStringList names;
    // An id outside 1..10 contributes an empty text, which keeps the positions aligned with aIds.
    for (int id : aIds) names.append(GetBezeichnungsname(id));
    return names;
}

QList<int> Tvsk6DataBezeichnungsvorgaben::BezeichungsIdsFromNameSprache(const QStringList &aNames) const {
    QList<int> ids;
    for (const QString &name : aNames) ids.append(BezeichungsIdFromNameSprache(name));
    return ids;
}

QStringList Tvsk6DataBezeichnungsvorgaben::BezeichungsNameSpracheFromIds(const QList<int> &aIds) const {
    QStringList names;
    for (int id : aIds) names.append(BezeichnungsnameSprache(id));
    return names;
}

void Tvsk6DataBezeichnungsvorgaben::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    for (int n = 1; n <= 10; ++n) {
        // Names get a numbered default, so after a reset each number can be found by name;
        // InitData is passed on to the base and changes nothing here.
        fBezeichnungsName.Value[n] = QStringLiteral("Bezeichnung ") + QString::number(n);
        fSprache.Value[n].clear();
    }
}

QString Tvsk6DataBezeichnungsvorgaben::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    // The passed name is ignored; the log text always carries the fixed, translated title of the
    // presets.
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Bezeichnungsvorgaben));
}

// The two elements of designation number N.
template <int N> struct TBezVorgFields {
    using T = Tvsk6DataBezeichnungsvorgaben;
    // The lambdas capture nothing; the slot comes from the template argument N, so every number
    // has its own reader and writer. The struct must stay outside the unnamed namespace, because
    // the friend declaration in the header names the global template, and only that one may reach
    // the private arrays.
    static TVskxField Name(const char *aElement) {
        return VskxCustom(
            aElement, [](TVskxNode &n, const QString &t) { static_cast<T &>(n).fBezeichnungsName.Value[N] = t; },
            [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                w.Text(f.Name, static_cast<const T &>(n).fBezeichnungsName.Value[N], true);
            });
    }
    static TVskxField Language(const char *aElement) {
        return VskxCustom(
            aElement, [](TVskxNode &n, const QString &t) { static_cast<T &>(n).fSprache.Value[N] = t; },
            [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                w.Text(f.Name, static_cast<const T &>(n).fSprache.Value[N], true);
            });
    }
};

const TVskxFieldTable &Tvsk6DataBezeichnungsvorgaben::XmlFields() const {
    // Built on the first call and shared by all objects, so entries must not depend on a
    // particular instance. The template number and the digits in the element name are not linked
    // by the compiler: they must be kept equal by hand in each entry.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            TBezVorgFields<1>::Name("BEZ01"),  TBezVorgFields<1>::Language("LANG01"),
            TBezVorgFields<2>::Name("BEZ02"),  TBezVorgFields<2>::Language("LANG02"),
            TBezVorgFields<3>::Name("BEZ03"),  TBezVorgFields<3>::Language("LANG03"),
            TBezVorgFields<4>::Name("BEZ04"),  TBezVorgFields<4>::Language("LANG04"),
            TBezVorgFields<5>::Name("BEZ05"),  TBezVorgFields<5>::Language("LANG05"),
            TBezVorgFields<6>::Name("BEZ06"),  TBezVorgFields<6>::Language("LANG06"),
            TBezVorgFields<7>::Name("BEZ07"),  TBezVorgFields<7>::Language("LANG07"),
            TBezVorgFields<8>::Name("BEZ08"),  TBezVorgFields<8>::Language("LANG08"),
            TBezVorgFields<9>::Name("BEZ09"),  TBezVorgFields<9>::Language("LANG09"),
            TBezVorgFields<10>::Name("BEZ10"), TBezVorgFields<10>::Language("LANG10"),
        });
    return table;
}

// ---------------------------------------------------------------- XFDF names

void Tvsk6DataXFDF::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fPdfFilename.clear();
    fXfdfFilename.clear();
}

const TVskxFieldTable &Tvsk6DataXFDF::XmlFields() const {
    // Member pointers rather than object addresses let this one table serve every instance.
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxText<&Tvsk6DataXFDF::fPdfFilename>("PDFFN", true),
                                           VskxText<&Tvsk6DataXFDF::fXfdfFilename>("XFDFFN", true),
                                       });
    return table;
}
