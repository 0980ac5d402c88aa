/*
 * Writes and reads the price sets of options as XML and keeps the lists they consist of. A price
 * set holds a matching part, made of lens codes, material-property ids, option codes and power
 * ranges, and a list of prices; writing walks down this tree. Reading runs over the parser's stack
 * of scanline procedures: on a child's start tag the parent pushes the child as reader, and the
 * child pops itself at its own end tag, which gives control back. List readers add to what is
 * already there, so an object that is used again needs clearing first.
 */
#include "catalogue/types/rk7optionprice.h"

#include "foundation/exceptions.h"
#include "foundation/stringhelpers.h"
#include "foundation/xmlwriter.h"

using namespace Rk7Xml;

// ---------------------------------------------------------------- prices

void TB2BCatalogPricesItemRec::WriteToStream(QIODevice &aStream, const QString &aElementName) const {
    XmlWriteFloatAttr(aStream, aElementName,
                      XmlAttribute(QStringLiteral("priceFieldId"), QString::number(AttribPriceFieldId)), false, Value);
}

void TB2BCatalogPricesItemRec::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                           const QString &aElement, const QString &aValue, const QString &AttribName,
                                           const QString &AttribValue) {
    if (IsAttribute(PartType, AttribName)) {
        if (SameTextAscii(AttribName, QStringLiteral("priceFieldId"))) AttribPriceFieldId = SafeStrToInt(AttribValue);
    } else if (IsText(PartType)) {
        if (SameTextAscii(aElement, XmlTagName())) Value = SafeStrToFloat(aValue);
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        // Takes this reader off the stack. Without it the next price's start tag would come here
        // instead of to the list, which has to append an entry for it.
        Sender->PopScanlineProc();
    }
}

const TB2BCatalogPricesItemRec &TB2BCatalogPrices::Getprice(int index) const {
    // An empty list gives the range 0 to -1, which no index meets.
    CheckIndexRange(index, 0, Count() - 1, QStringLiteral("TB2BCatalogPrices.Getprice"));
    return fdata[size_t(index)];
}

// Replaces the entry as it stands and, unlike Add, does not look for an equal one elsewhere in the
// list.
void TB2BCatalogPrices::Setprice(int index, const TB2BCatalogPricesItemRec &aItem) {
    CheckIndexRange(index, 0, Count() - 1, QStringLiteral("TB2BCatalogPrices.Setprice"));
    fdata[size_t(index)] = aItem;
}

// Keeps equal records single: adding the same record twice returns the first index again. Equality
// is the record's own ==, with no separate search for the price field id; to replace the price of
// an id, use SetPriceValue.
int TB2BCatalogPrices::Add(const TB2BCatalogPricesItemRec &aItem) {
    const int index = IndexFromPricesItemRec(aItem);
    if (index >= 0) return index;
    fdata.push_back(aItem);
    return Count() - 1;
}

int TB2BCatalogPrices::IndexFromPriceFieldId(qint32 aPriceFieldId) const {
    for (int i = 0; i < Count(); ++i)
        if (fdata[size_t(i)].AttribPriceFieldId == aPriceFieldId) return i;
    return -1;
}

int TB2BCatalogPrices::IndexFromPricesItemRec(const TB2BCatalogPricesItemRec &aItem) const {
    for (int i = 0; i < Count(); ++i)
        if (fdata[size_t(i)] == aItem) return i;
    return -1;
}

// Updates or appends by field id. With prices for ids 1 and 2 in the list, setting id 2 overwrites
// index 1 and returns 1, and setting id 3 appends and returns 2.
int TB2BCatalogPrices::SetPriceValue(qint32 aPriceFieldId, double aPrice) {
    const TB2BCatalogPricesItemRec item{aPrice, aPriceFieldId};
    const int index = IndexFromPriceFieldId(aPriceFieldId);
    if (index < 0) return Add(item);
    fdata[size_t(index)] = item;
    return index;
}

bool operator==(const TB2BCatalogPrices &a, const TB2BCatalogPrices &b) {
    // Needed because the loop below only looks from b into a: a list that has b's prices and more
    // would otherwise count as equal. Order plays no part.
    if (a.Count() != b.Count()) return false;
    for (const TB2BCatalogPricesItemRec &item : b.fdata)
        if (a.IndexFromPricesItemRec(item) < 0) return false;
    return true;
}

void TB2BCatalogPrices::WriteToStream(QIODevice &aStream, const QString &aElementName) const {
    XmlWriteTag(aStream, aElementName, false);
    for (const TB2BCatalogPricesItemRec &item : fdata)
        item.WriteToStream(aStream, TB2BCatalogPricesItemRec::XmlTagName());
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogPrices::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &, const QString &aElement,
                                    const QString &, const QString &AttribName, const QString &) {
    if (IsStartTag(PartType, AttribName)) {
        if (SameTextAscii(aElement, TB2BCatalogPricesItemRec::XmlTagName())) {
            // The entry is created first and filled in place by the child, past the duplicate
            // search of Add. The child works on the stored entry, so fdata must not grow until it
            // has popped itself.
            fdata.emplace_back();
            PushRk7Reader(Sender, fdata.back());
        }
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---------------------------------------------------------------- code lists

template <typename Derived>
int TB2BCatalogCodeList<Derived>::Add(const TB2BCatalogCode &aItem) {
    // Codes are unique without regard to ASCII case, and the first spelling stays: after "Ab1",
    // adding "AB1" changes nothing. The result is then -1 and not the index of the existing code,
    // unlike TB2BCatalogPrices::Add.
    for (const TB2BCatalogCode &code : fdata)
        if (SameTextAscii(code.Value(), aItem.Value())) return -1;
    fdata.push_back(aItem);
    return Count() - 1;
}

template <typename Derived>
QStringList TB2BCatalogCodeList<Derived>::GetAsStringArray() const {
    QStringList result;
    result.reserve(Count());
    for (const TB2BCatalogCode &code : fdata) result.append(code.Value());
    return result;
}

template <typename Derived>
void TB2BCatalogCodeList<Derived>::SetAsStringArray(const QStringList &aValue) {
    // Filled aside and moved in at the end, so an exception while converting a text leaves the old
    // codes in place. Add drops repeated texts, so the list can end up shorter than aValue.
    TB2BCatalogCodeList filled;
    for (const QString &text : aValue) filled.Add(TB2BCatalogCode(text));
    fdata = std::move(filled.fdata);
}

// The derived class passes its own method name in aWhere, so that the range error points to it and
// not to this shared base.
template <typename Derived>
const TB2BCatalogCode &TB2BCatalogCodeList<Derived>::Get(int index, const QString &aWhere) const {
    CheckIndexRange(index, 0, Count() - 1, aWhere);
    return fdata[size_t(index)];
}

template <typename Derived>
void TB2BCatalogCodeList<Derived>::ToStrings(TStrings &aStrings) const {
    aStrings.BeginUpdate();
    aStrings.Clear();
    for (const TB2BCatalogCode &code : fdata) aStrings.Add(code.Value());
    aStrings.EndUpdate();
}

// Writes the bare items; whether an element surrounds them is left to the WriteToStream of the
// derived class.
template <typename Derived>
void TB2BCatalogCodeList<Derived>::WriteCodes(QIODevice &aStream) const {
    for (const TB2BCatalogCode &code : fdata)
        XmlWriteElement(aStream, Derived::ItemTagName(), code.Value(), true, false);
}

template <typename Derived>
bool TB2BCatalogCodeList<Derived>::SameCodes(const TB2BCatalogCodeList &b) const {
    const TStringList left(GetAsStringArray());
    const TStringList right(b.GetAsStringArray());
    return TjxSameContent::SameStrings(left, right);
}

template <typename Derived>
void TB2BCatalogCodeList<Derived>::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                               const QString &aElement, const QString &aValue, const QString &,
                                               const QString &) {
    if (IsText(PartType)) {
        // Items are plain text elements and need no reader of their own. The result of Add is
        // ignored, so a repeated code in the document is dropped without an error.
        if (SameTextAscii(aElement, Derived::ItemTagName())) Add(TB2BCatalogCode(aValue));
    } else if (IsEndTag(PartType, aElement, Derived::XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// The template's bodies are in this source file, so each derived list needs its instantiation
// here; otherwise its users fail to link.
template struct TB2BCatalogCodeList<TB2BCatalogOptionCodes>;
template struct TB2BCatalogCodeList<TB2BCatalogLensCodes>;

const TB2BCatalogCode &TB2BCatalogOptionCodes::GetoptionCode(int index) const {
    return Get(index, QStringLiteral("TB2BCatalogOptionCodes.GetoptionCode"));
}

void TB2BCatalogOptionCodes::WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const {
    if (aSkipIfEmpty && IsEmpty()) return;
    // With an empty aElementName the codes are written bare, so that they can stand directly in an
    // element the caller has opened.
    const bool tags = !aElementName.isEmpty();
    if (tags) XmlWriteTag(aStream, aElementName, false);
    WriteCodes(aStream);
    if (tags) XmlWriteTag(aStream, aElementName, true);
}

const TB2BCatalogCode &TB2BCatalogLensCodes::GetlensCode(int index) const {
    return Get(index, QStringLiteral("TB2BCatalogLensCodes.GetlensCode"));
}

void TB2BCatalogLensCodes::WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const {
    // Without the switch an empty list is written as an empty element; with it, nothing at all
    // reaches the stream.
    if (aSkipIfEmpty && IsEmpty()) return;
    XmlWriteTag(aStream, aElementName, false);
    WriteCodes(aStream);
    XmlWriteTag(aStream, aElementName, true);
}

// ---------------------------------------------------------------- material-property ids

qint32 TB2BCatalogMaterialPropertyIds::GetmaterialPropertyId(int index) const {
    CheckIndexRange(index, 0, Count() - 1, QStringLiteral("TB2BCatalogMaterialPropertyIds.GetmaterialPropertyId"));
    return fdata[index];
}

void TB2BCatalogMaterialPropertyIds::AddId(qint32 aId) {
    if (!fdata.contains(aId)) fdata.append(aId);
}

// Goes through AddId so that repeats drop out and the order of first occurrence stays: 5, 3, 5
// becomes 5, 3.
void TB2BCatalogMaterialPropertyIds::SetAsIntegerArray(const QList<qint32> &aValue) {
    fdata.clear();
    for (qint32 id : aValue) AddId(id);
}

bool operator==(const TB2BCatalogMaterialPropertyIds &a, const TB2BCatalogMaterialPropertyIds &b) {
    return TjxSameContent::SameIntegerArrays(a.fdata, b.fdata);
}

void TB2BCatalogMaterialPropertyIds::WriteToStream(QIODevice &aStream, const QString &aElementName,
                                                   bool aSkipIfEmpty) const {
    if (aSkipIfEmpty && IsEmpty()) return;
    XmlWriteTag(aStream, aElementName, false);
    for (qint32 id : fdata) XmlWriteInt64(aStream, QStringLiteral("materialPropertyId"), false, id);
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogMaterialPropertyIds::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                                 const QString &aElement, const QString &aValue, const QString &,
                                                 const QString &) {
    if (IsText(PartType)) {
        if (SameTextAscii(aElement, QStringLiteral("materialPropertyId"))) AddId(SafeStrToInt(aValue));
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---------------------------------------------------------------- power ranges

bool operator==(const TB2BCatalogPowerRange &a, const TB2BCatalogPowerRange &b) {
    // Compares the seven parts alone; the use flags, which decide what is written, are not looked
    // at.
    return a.diameter == b.diameter && a.minDiameter == b.minDiameter && a.maxMeridian == b.maxMeridian &&
           a.cylinder == b.cylinder && a.cylinderPart == b.cylinderPart && a.addition == b.addition &&
           a.prism == b.prism;
}

void TB2BCatalogPowerRange::WriteToStream(QIODevice &aStream, const QString &aElementName) const {
    XmlWriteTag(aStream, aElementName, false);
    if (useDiameter) {
        diameter.WriteToStream(aStream, TB2BCatalogDiameter::XmlTagName(), true);
        // minDiameter is only written together with diameter: useMinDiameter without useDiameter
        // has no effect. UseCylinderPart depends on UseCylinder in the same way.
        if (useMinDiameter)
            minDiameter.WriteToStream(aStream, TB2BCatalogDiameterSimple::XmlTagNameMinDiameter(), false);
    }
    if (UseMaxMeridian) maxMeridian.WriteToStream(aStream, TB2BCatalogMaxMeridianRange::XmlTagName());
    if (UseCylinder) {
        cylinder.WriteToStream(aStream, TB2BCatalogCylinderRange::XmlTagName());
        if (UseCylinderPart) cylinderPart.WriteToStream(aStream, TB2BCatalogCylinderPartRange::XmlTagName(), false);
    }
    if (UseAddition) addition.WriteToStream(aStream, TB2BCatalogAdditionRange::XmlTagNameAddition(), false);
    if (UsePrism) prism.WriteToStream(aStream, TB2BCatalogPrism::XmlTagName(), false);
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogPowerRange::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                        const QString &aElement, const QString &, const QString &AttribName,
                                        const QString &) {
    if (IsStartTag(PartType, AttribName)) {
        if (SameTextAscii(aElement, TB2BCatalogDiameter::XmlTagName())) {
            // The start tag alone sets the flag, so an element without content still counts as
            // present.
            useDiameter = true;
            PushRk7Reader(Sender, diameter);
        } else if (SameTextAscii(aElement, TB2BCatalogDiameterSimple::XmlTagNameMinDiameter())) {
            // Also marks the main diameter as used, because WriteToStream puts out the minimum
            // only inside the useDiameter branch.
            useDiameter = true;
            useMinDiameter = true;
            PushRk7Reader(Sender, minDiameter);
        } else if (SameTextAscii(aElement, TB2BCatalogMaxMeridianRange::XmlTagName())) {
            UseMaxMeridian = true;
            PushRk7Reader(Sender, maxMeridian);
        } else if (SameTextAscii(aElement, TB2BCatalogCylinderRange::XmlTagName())) {
            UseCylinder = true;
            PushRk7Reader(Sender, cylinder);
        } else if (SameTextAscii(aElement, TB2BCatalogCylinderPartRange::XmlTagName())) {
            UseCylinderPart = true;
            PushRk7Reader(Sender, cylinderPart);
        } else if (SameTextAscii(aElement, TB2BCatalogAdditionRange::XmlTagNameAddition())) {
            UseAddition = true;
            PushRk7Reader(Sender, addition);
        } else if (SameTextAscii(aElement, TB2BCatalogPrism::XmlTagName())) {
            UsePrism = true;
            PushRk7Reader(Sender, prism);
        }
    } else if (IsEndTag(PartType, aElement, XmlTagNameMatching()) ||
               IsEndTag(PartType, aElement, XmlTagNamePowerRange())) {
        // The range may be read under either of two element names, so either end tag finishes it.
        Sender->PopScanlineProc();
    }
}

const TB2BCatalogPowerRange &TB2BCatalogPowerRanges::GetpowerRange(int index) const {
    CheckIndexRange(index, 0, Count() - 1, QStringLiteral("TB2BCatalogPowerRanges.GetpowerRange"));
    return fdata[size_t(index)];
}

// Appends without a search for equals, so the same range can be in the list more than once.
int TB2BCatalogPowerRanges::Add(const TB2BCatalogPowerRange &aPowerRange) {
    fdata.push_back(aPowerRange);
    return Count() - 1;
}

int TB2BCatalogPowerRanges::Add() { return Add(TB2BCatalogPowerRange()); }

// Compares without regard to order but with regard to repeats, by pairing each range of a with a
// different one of b. For a = R, R, S and b = R, S, S, the S at the end of a takes the last S, the
// second R takes the only R, and the first R finds no partner, so the lists differ.
bool operator==(const TB2BCatalogPowerRanges &a, const TB2BCatalogPowerRanges &b) {
    if (a.Count() != b.Count()) return false;
    std::vector<bool> paired(b.fdata.size(), false);
    // Both loops run from the end, so lists in the same order find their partners at once; the
    // worst case is quadratic.
    for (int i = a.Count() - 1; i >= 0; --i) {
        int partner = -1;
        for (int j = b.Count() - 1; j >= 0 && partner < 0; --j)
            if (!paired[size_t(j)] && a.fdata[size_t(i)] == b.fdata[size_t(j)]) partner = j;
        if (partner < 0) return false;
        paired[size_t(partner)] = true;
    }
    return true;
}

void TB2BCatalogPowerRanges::WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const {
    if (aSkipIfEmpty && IsEmpty()) return;
    XmlWriteTag(aStream, aElementName, false);
    for (const TB2BCatalogPowerRange &r : fdata)
        r.WriteToStream(aStream, TB2BCatalogPowerRange::XmlTagNamePowerRange());
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogPowerRanges::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                         const QString &aElement, const QString &, const QString &AttribName,
                                         const QString &) {
    if (IsStartTag(PartType, AttribName)) {
        if (SameTextAscii(aElement, TB2BCatalogPowerRange::XmlTagNamePowerRange())) {
            fdata.emplace_back();
            PushRk7Reader(Sender, fdata.back());
        }
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---------------------------------------------------------------- group matching

void TB2BCatalogOptionPriceGroupMatching::Clear() {
    lensCodes.Clear();
    materialPropertyIds.Clear();
    optionCodes.Clear();
    powerRanges.Clear();
}

// All four lists count, including material-property ids that WriteToStream would leave out beside
// lens codes.
bool TB2BCatalogOptionPriceGroupMatching::IsEmpty() const {
    return lensCodes.IsEmpty() && materialPropertyIds.IsEmpty() && optionCodes.IsEmpty() && powerRanges.IsEmpty();
}

// The third parameter has no name and is ignored: the element is written even when all four lists
// are empty.
void TB2BCatalogOptionPriceGroupMatching::WriteToStream(QIODevice &aStream, const QString &aElementName, bool) const {
    XmlWriteTag(aStream, aElementName, false);
    lensCodes.WriteToStream(aStream, TB2BCatalogLensCodes::XmlTagName(), true);
    // Lens codes and material-property ids exclude each other in the output, and lens codes win.
    // Ids that are set beside them stay in the object but are not written, so they are gone after
    // reading back.
    if (lensCodes.IsEmpty())
        materialPropertyIds.WriteToStream(aStream, TB2BCatalogMaterialPropertyIds::XmlTagName(), true);
    optionCodes.WriteToStream(aStream, TB2BCatalogOptionCodes::XmlTagName(), true);
    powerRanges.WriteToStream(aStream, TB2BCatalogPowerRanges::XmlTagName(), true);
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogOptionPriceGroupMatching::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                                      const QString &aElement, const QString &,
                                                      const QString &AttribName, const QString &) {
    if (IsStartTag(PartType, AttribName)) {
        if (SameTextAscii(aElement, TB2BCatalogLensCodes::XmlTagName()))
            PushRk7Reader(Sender, lensCodes);
        else if (SameTextAscii(aElement, TB2BCatalogMaterialPropertyIds::XmlTagName()))
            PushRk7Reader(Sender, materialPropertyIds);
        else if (SameTextAscii(aElement, TB2BCatalogOptionCodes::XmlTagName()))
            PushRk7Reader(Sender, optionCodes);
        else if (SameTextAscii(aElement, TB2BCatalogPowerRanges::XmlTagName()))
            PushRk7Reader(Sender, powerRanges);
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---------------------------------------------------------------- price set

void TB2BCatalogOptionPriceSet::Clear() {
    // Puts the object back so it can be read into again; the list readers append, so leftovers
    // would otherwise mix with the new content.
    matching.Clear();
    prices.Clear();
    PriceSetName.SetIsNull(true);
    AttribPrio = 0;
    AttribInternalDescription.clear();
}

// Two sets are equal when name, matching and prices agree, the name without regard to ASCII case.
// AttribPrio and AttribInternalDescription do not count, so sets that differ in priority alone are
// equal.
bool operator==(const TB2BCatalogOptionPriceSet &a, const TB2BCatalogOptionPriceSet &b) {
    return SameTextAscii(a.PriceSetName.Value(), b.PriceSetName.Value()) && a.matching == b.matching &&
           a.prices == b.prices;
}

void TB2BCatalogOptionPriceSet::WriteToStream(QIODevice &aStream, const QString &aElementName) const {
    QString attributes = XmlAttribute(QStringLiteral("prio"), QString::number(AttribPrio));
    // prio is written in each case, the description only when there is one. The blank separates
    // the two attributes, as the string is put into the tag as one piece.
    if (!AttribInternalDescription.isEmpty())
        attributes += QLatin1Char(' ') + XmlAttribute(QStringLiteral("internalDescription"), AttribInternalDescription);
    XmlWriteTagAttr(aStream, aElementName, attributes, false);
    XmlWriteElement(aStream, QStringLiteral("name"), PriceSetName.Value(), true, false);
    matching.WriteToStream(aStream, TB2BCatalogOptionPriceGroupMatching::XmlTagName(), false);
    prices.WriteToStream(aStream, TB2BCatalogPrices::XmlTagName());
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogOptionPriceSet::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                            const QString &aElement, const QString &aValue, const QString &AttribName,
                                            const QString &AttribValue) {
    if (IsAttribute(PartType, AttribName)) {
        if (SameTextAscii(AttribName, QStringLiteral("prio")))
            AttribPrio = SafeStrToInt(AttribValue);
        else if (SameTextAscii(AttribName, QStringLiteral("internalDescription")))
            AttribInternalDescription = AttribValue;
    } else if (IsStartTag(PartType, AttribName)) {
        if (SameTextAscii(aElement, TB2BCatalogOptionPriceGroupMatching::XmlTagName()))
            PushRk7Reader(Sender, matching);
        else if (SameTextAscii(aElement, TB2BCatalogPrices::XmlTagName()))
            PushRk7Reader(Sender, prices);
    } else if (IsText(PartType)) {
        // Texts inside matching and prices go to the pushed readers, so a "name" seen here belongs
        // to the set itself. A name that fails the pattern is replaced by "Ungültig" and reading
        // goes on; the original text is not kept.
        if (SameTextAscii(aElement, QStringLiteral("name")))
            PriceSetName.SetValue(TB2BCatalogNameDefault::IsPatternMatch(aValue) ? aValue : QStringLiteral("Ungültig"));
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}
