/*
 * Reads and writes small value ranges as XML elements: dioptre bounds, cylinder percentages,
 * decentration, dates and diameters. For writing, a caller passes the element name to
 * WriteToStream, which puts a start tag, the child elements and an end tag on the stream. For
 * reading, a range acts as the parser's current scanline reader: it takes the text of the children
 * it knows and pops itself at its own end tag, which gives control back to the reader below it.
 * The readers assign a field only when its child element turns up, so a range that is read into
 * twice keeps old values for children missing the second time.
 */
#include "catalogue/types/rk7ranges.h"

#include "foundation/xmlwriter.h"

#include <algorithm>
#include <cmath>

using namespace Rk7Xml;

// Compares with a tolerance relative to the smaller magnitude, but never below 1e-12. For 1000 and
// 1000.0000000005 the tolerance is 1e-9, so they are equal; against 0 the floor of 1e-12 applies.
// NaN equals nothing, not even itself, and two infinities of the same sign are unequal too, since
// their difference is NaN. Equality is not transitive, so don't use this as the basis of a sort
// order or a hash.
bool Rk7SameValue(double a, double b) {
    const double epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= epsilon;
}

// ---------------------------------------------------------------- dioptre ranges

template <typename Derived>
void TB2BCatalogDptRange<Derived>::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                               const QString &aElement, const QString &aValue, const QString &,
                                               const QString &) {
    if (IsText(PartType)) {
        // a fresh value: the marker of the bound becomes empty
        if (SameTextAscii(aElement, QStringLiteral("from")))
            fromValue = TB2BCatalogDptValue(SafeStrToFloat(aValue));
        else if (SameTextAscii(aElement, QStringLiteral("to")))
            toValue = TB2BCatalogDptValue(SafeStrToFloat(aValue));
    } else if (PartType == ptEndTag && Derived::IsOwnElement(aElement)) {
        // The end tags of "from" and "to" also arrive here, so popping must wait for the range's
        // own element. Popping on either of them would hand the rest of the range to the outer
        // reader.
        Sender->PopScanlineProc();
    }
}

// Shared body of the dioptre ranges. The flag affects only the lower bound; the upper one is
// written even when it is 0. With bounds 0 and 3, a prism gives just "to", while an addition gives
// both "from" and "to".
template <typename Derived>
void TB2BCatalogDptRange<Derived>::WriteElement(QIODevice &aStream, const QString &aElementName,
                                                bool aSkipZeroFrom) const {
    XmlWriteTag(aStream, aElementName, false);
    XmlWriteFloat(aStream, QStringLiteral("from"), aSkipZeroFrom, fromValue.Value());
    XmlWriteFloat(aStream, QStringLiteral("to"), false, toValue.Value());
    XmlWriteTag(aStream, aElementName, true);
}

// The template's member functions are defined in this source file, so other files can link only to
// the instantiations listed here. A further range type derived from TB2BCatalogDptRange needs its
// own line.
template struct TB2BCatalogDptRange<TB2BCatalogPrism>;
template struct TB2BCatalogDptRange<TB2BCatalogAdditionRange>;
template struct TB2BCatalogDptRange<TB2BCatalogCylinderRange>;
template struct TB2BCatalogDptRange<TB2BCatalogMaxMeridianRange>;

bool TB2BCatalogPrism::IsOwnElement(const QString &aElement) { return SameTextAscii(aElement, XmlTagName()); }

// Passes true so that a lower bound of 0 is left out. When such an element is read back, fromValue
// is not touched, so the target has to start out cleared to get the 0 again.
void TB2BCatalogPrism::WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const {
    if (aSkipIfEmpty && IsEmpty()) return;
    WriteElement(aStream, aElementName, true);
}

// One type serves two element names, and both must count as its own, or the reader would stay on
// the parser's stack after the end tag of the other. Which of the two was read is not kept here;
// when writing, the caller chooses by aElementName.
bool TB2BCatalogAdditionRange::IsOwnElement(const QString &aElement) {
    return SameTextAscii(aElement, XmlTagNameAddition()) || SameTextAscii(aElement, XmlTagNameDegression());
}

void TB2BCatalogAdditionRange::WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const {
    if (aSkipIfEmpty && IsEmpty()) return;
    WriteElement(aStream, aElementName, false);
}

bool TB2BCatalogCylinderRange::IsOwnElement(const QString &aElement) { return SameTextAscii(aElement, XmlTagName()); }

// Has no skip flag, so an empty range is written as well; leaving it out is up to the caller, as
// TB2BCatalogPowerRange does with its use flags.
void TB2BCatalogCylinderRange::WriteToStream(QIODevice &aStream, const QString &aElementName) const {
    WriteElement(aStream, aElementName, false);
}

bool TB2BCatalogMaxMeridianRange::IsOwnElement(const QString &aElement) {
    return SameTextAscii(aElement, XmlTagName());
}

void TB2BCatalogMaxMeridianRange::WriteToStream(QIODevice &aStream, const QString &aElementName) const {
    WriteElement(aStream, aElementName, false);
}

// ---------------------------------------------------------------- cylinder part

void TB2BCatalogCylinderPartRange::WriteToStream(QIODevice &aStream, const QString &aElementName,
                                                 bool aSkipIfEmpty) const {
    // Whole numbers here, not floats as in the dioptre ranges. Both bounds are written even when
    // 0, so a range from 0 to 50 shows both.
    if (aSkipIfEmpty && IsEmpty()) return;
    XmlWriteTag(aStream, aElementName, false);
    XmlWriteInt64(aStream, QStringLiteral("from"), false, fromValue.Value());
    XmlWriteInt64(aStream, QStringLiteral("to"), false, toValue.Value());
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogCylinderPartRange::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                               const QString &aElement, const QString &aValue, const QString &,
                                               const QString &) {
    if (IsText(PartType)) {
        if (SameTextAscii(aElement, QStringLiteral("from")))
            fromValue = TB2BCatalogPercentShort(SafeStrToInt(aValue));
        else if (SameTextAscii(aElement, QStringLiteral("to")))
            toValue = TB2BCatalogPercentShort(SafeStrToInt(aValue));
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---------------------------------------------------------------- decentration

void TB2BCatalogDistanceRangeDecentration::WriteToStream(QIODevice &aStream, const QString &aElementName,
                                                         bool aSkipIfEmpty) const {
    // The minimum is written even when 0, the maximum only when it is not. A range of 2 to 0
    // therefore comes out with "min" alone, and reading it back relies on ValueMax being 0
    // beforehand.
    if (aSkipIfEmpty && IsEmpty()) return;
    XmlWriteTag(aStream, aElementName, false);
    XmlWriteFloat(aStream, QStringLiteral("min"), false, ValueMin);
    XmlWriteFloat(aStream, QStringLiteral("max"), true, ValueMax);
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogDistanceRangeDecentration::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                                       const QString &aElement, const QString &aValue, const QString &,
                                                       const QString &) {
    // The same type reads both the "in" and the "up" element, so the end tag of either one ends
    // it. It does not know which of the two it stands for; that follows from the object the outer
    // reader pushed.
    if (IsText(PartType)) {
        if (SameTextAscii(aElement, QStringLiteral("min")))
            ValueMin = SafeStrToFloat(aValue);
        else if (SameTextAscii(aElement, QStringLiteral("max")))
            ValueMax = SafeStrToFloat(aValue);
    } else if (IsEndTag(PartType, aElement, XmlTagNameIn()) || IsEndTag(PartType, aElement, XmlTagNameUp())) {
        Sender->PopScanlineProc();
    }
}

// Takes the bounds as they are: minimum and maximum are neither ordered nor checked against each
// other or the radius.
TB2BCatalogInUpRangeDecentration TB2BCatalogInUpRangeDecentration::Create(double aInMin, double aInMax, double aUpMin,
                                                                          double aUpMax, double aMaxRadius) {
    TB2BCatalogInUpRangeDecentration result;
    result.inValue = {aInMin, aInMax};
    result.upValue = {aUpMin, aUpMax};
    result.MaxRadius = aMaxRadius;
    return result;
}

TB2BCatalogInUpRangeDecentration TB2BCatalogInUpRangeDecentration::Create(double aInMin, double aInMax, double aUpMin,
                                                                          double aUpMax) {
    return Create(aInMin, aInMax, aUpMin, aUpMax, 0.0);
}

void TB2BCatalogInUpRangeDecentration::Clear() {
    inValue.Clear();
    upValue.Clear();
    MaxRadius = 0.0;
}

// Once the whole is written, the "in" part goes out even when empty, while an empty "up" part is
// left out. The radius is written even when 0, as it is after the Create overload without a
// radius.
void TB2BCatalogInUpRangeDecentration::WriteToStream(QIODevice &aStream, const QString &aElementName,
                                                     bool aSkipIfEmpty) const {
    if (aSkipIfEmpty && IsEmpty()) return;
    XmlWriteTag(aStream, aElementName, false);
    inValue.WriteToStream(aStream, TB2BCatalogDistanceRangeDecentration::XmlTagNameIn(), false);
    upValue.WriteToStream(aStream, TB2BCatalogDistanceRangeDecentration::XmlTagNameUp(), true);
    XmlWriteFloat(aStream, QStringLiteral("maxRadius"), false, MaxRadius);
    XmlWriteTag(aStream, aElementName, true);
}

// Only the radius is read directly. At the start tag of a part, that part's range is pushed as the
// reader and receives "min" and "max" itself; it pops at its end tag, and control is back here for
// what follows. Without the push, those texts would be dropped, as nothing here matches them.
void TB2BCatalogInUpRangeDecentration::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                                   const QString &aElement, const QString &aValue,
                                                   const QString &AttribName, const QString &) {
    if (IsText(PartType)) {
        if (SameTextAscii(aElement, QStringLiteral("maxRadius"))) MaxRadius = SafeStrToFloat(aValue);
    } else if (IsStartTag(PartType, AttribName)) {
        if (SameTextAscii(aElement, TB2BCatalogDistanceRangeDecentration::XmlTagNameIn()))
            PushRk7Reader(Sender, inValue);
        else if (SameTextAscii(aElement, TB2BCatalogDistanceRangeDecentration::XmlTagNameUp()))
            PushRk7Reader(Sender, upValue);
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---------------------------------------------------------------- validity period

namespace {
// A TDateTime counts days as a floating-point number, so half a day becomes 43200000. Rounding to
// the nearest millisecond, not truncating, keeps tiny arithmetic errors from shifting the result
// by one.
qint64 Milliseconds(TDateTime aValue) { return std::llround(aValue * kMSecsPerDay); }
} // namespace

// Rk7SameValue would be too coarse here: for a day number around 45000 its tolerance is 4.5e-8
// days, nearly 4 ms. Comparing rounded milliseconds keeps times that are a few milliseconds apart
// distinct.
bool operator==(const TB2BCatalogDatePeriod &a, const TB2BCatalogDatePeriod &b) {
    return Milliseconds(a.startValue) == Milliseconds(b.startValue) &&
           Milliseconds(a.EndValue) == Milliseconds(b.EndValue);
}

// Each bound is optional on its own, so a period with only a start or only an end is written with
// that one child.
void TB2BCatalogDatePeriod::WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const {
    if (aSkipIfEmpty && IsEmpty()) return;
    XmlWriteTag(aStream, aElementName, false);
    XmlWriteIsoDate(aStream, QStringLiteral("start"), true, startValue);
    XmlWriteIsoDate(aStream, QStringLiteral("end"), true, EndValue);
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogDatePeriod::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                        const QString &aElement, const QString &aValue, const QString &,
                                        const QString &) {
    if (IsText(PartType)) {
        if (SameTextAscii(aElement, QStringLiteral("start")))
            startValue = XmlIsoStrToDateTime(aValue);
        else if (SameTextAscii(aElement, QStringLiteral("end")))
            EndValue = XmlIsoStrToDateTime(aValue);
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---------------------------------------------------------------- diameters

void TB2BCatalogDiameter::WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const {
    // The physical diameter is written even when 0, the optical one only when it is not.
    if (aSkipIfEmpty && IsEmpty()) return;
    XmlWriteTag(aStream, aElementName, false);
    XmlWriteInt64(aStream, QStringLiteral("physical"), false, fphysical);
    XmlWriteInt64(aStream, QStringLiteral("optical"), true, foptical);
    XmlWriteBool(aStream, QStringLiteral("elliptic"), felliptic, true, true);
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogDiameter::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                      const QString &aElement, const QString &aValue, const QString &,
                                      const QString &) {
    // Values go in through the setters, not straight into the fields as in the other diameter
    // types, so whatever the setters do also applies to values that are read.
    if (IsText(PartType)) {
        if (SameTextAscii(aElement, QStringLiteral("physical")))
            SetPhysical(ToByte(aValue));
        else if (SameTextAscii(aElement, QStringLiteral("optical")))
            SetOptical(ToByte(aValue));
        else if (SameTextAscii(aElement, QStringLiteral("elliptic")))
            SetElliptic(StrToBooleanExt(aValue));
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// The physical diameter and the catalogue step are written even when 0; the special step is left
// out at 0 and then stays unchanged on reading.
void TB2BCatalogDiameterSteps::WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const {
    if (aSkipIfEmpty && IsEmpty()) return;
    XmlWriteTag(aStream, aElementName, false);
    XmlWriteInt64(aStream, QStringLiteral("physical"), false, physical);
    XmlWriteInt64(aStream, QStringLiteral("catalogStep"), false, catalogStep);
    XmlWriteInt64(aStream, QStringLiteral("specialDiameterStep"), true, specialDiameterStep);
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogDiameterSteps::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                           const QString &aElement, const QString &aValue, const QString &,
                                           const QString &) {
    if (IsText(PartType)) {
        if (SameTextAscii(aElement, QStringLiteral("physical")))
            physical = ToByte(aValue);
        else if (SameTextAscii(aElement, QStringLiteral("catalogStep")))
            catalogStep = ToByte(aValue);
        else if (SameTextAscii(aElement, QStringLiteral("specialDiameterStep")))
            specialDiameterStep = ToByte(aValue);
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

void TB2BCatalogDiameterSimple::WriteToStream(QIODevice &aStream, const QString &aElementName,
                                              bool aSkipIfEmpty) const {
    if (aSkipIfEmpty && IsEmpty()) return;
    XmlWriteTag(aStream, aElementName, false);
    XmlWriteInt64(aStream, QStringLiteral("physical"), false, physical);
    XmlWriteTag(aStream, aElementName, true);
}

// Ends only at the tag named by XmlTagNameMinDiameter, whereas WriteToStream accepts any element
// name. An element written under another name would not pop this reader, so both sides have to use
// the same name.
void TB2BCatalogDiameterSimple::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                            const QString &aElement, const QString &aValue, const QString &,
                                            const QString &) {
    if (IsText(PartType)) {
        if (SameTextAscii(aElement, QStringLiteral("physical"))) physical = ToByte(aValue);
    } else if (IsEndTag(PartType, aElement, XmlTagNameMinDiameter())) {
        Sender->PopScanlineProc();
    }
}
