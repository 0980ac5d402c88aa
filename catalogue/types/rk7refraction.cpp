/*
 * Writes the lens range and lens material records as XML and reads them back, with the comparisons
 * and list access they need. Writing runs down the nesting: the lens range calls the writers of
 * its parts, and the refraction list writes its steps and then its ranges. Reading takes the same
 * path through the parser's handler stack: a child's start tag pushes the child's reader, simple
 * values come from text reports, and a record's own end tag pops its reader. Writers leave out
 * many values that equal a default, and apart from the online-order flags the readers here do not
 * reset a record first, so a complete read needs a fresh or cleared one.
 */
#include "catalogue/types/rk7refraction.h"

#include "foundation/exceptions.h"
#include "foundation/xmlwriter.h"

using namespace Rk7Xml;

// ---------------------------------------------------------------- steps

void TB2BCatalogRefractionSteps::SetAddition(TB2BCatalogRefractionStepEnum aValue) {
    Faddition = aValue;
    // An empty marker is what UseDegression() takes as "addition". The stored degression step is
    // kept but no longer written.
    fUseDegression.clear();
}

void TB2BCatalogRefractionSteps::SetDegression(TB2BCatalogRefractionStepEnum aValue) {
    Fdegression = aValue;
    // UseDegression() only tests for non-empty text, so the letter itself carries no further
    // meaning.
    fUseDegression = QStringLiteral("x");
}

void TB2BCatalogRefractionSteps::Clear() {
    sphere = rs0250;
    cylinder = rs0250;
    // Both setters move the marker, so their order counts: the degression comes last and leaves
    // "x", the same state as a newly made record. Swapped, a cleared record would have the
    // addition in use.
    SetAddition(rs0250);
    SetDegression(rs0250);
}

bool TB2BCatalogRefractionSteps::IsEmpty() const {
    return sphere == rs0250 && cylinder == rs0250 && Faddition == rs0250 && Fdegression == rs0250;
}

void TB2BCatalogRefractionSteps::WriteToStream(QIODevice &aStream, const QString &aElementName,
                                               bool aSkipIfEmpty) const {
    if (aSkipIfEmpty && IsEmpty()) return;
    auto writeStep = [&](const QString &name, TB2BCatalogRefractionStepEnum step) {
        // A step of 0.25 gets no element, as a fresh record already holds it. With the sphere at
        // 0.25 and the cylinder at another step, only "cylinder" appears.
        if (step != rs0250) XmlWriteElement(aStream, name, AsSchemaString(step), false, false);
    };
    XmlWriteTag(aStream, aElementName, false);
    writeStep(QStringLiteral("sphere"), sphere);
    writeStep(QStringLiteral("cylinder"), cylinder);
    // The marker is not written itself; the reader recovers it from which of the two elements it
    // meets. The step that is not in use is dropped, whatever its value.
    if (UseDegression())
        writeStep(QStringLiteral("degression"), Fdegression);
    else
        writeStep(QStringLiteral("addition"), Faddition);
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogRefractionSteps::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                             const QString &aElement, const QString &aValue, const QString &,
                                             const QString &) {
    using Helper = TB2BCatalogRefractionStepEnumHelper;
    // Sphere and cylinder are stored directly, while addition and degression need the setters to
    // move the marker too. If both elements occur, the later one decides which is in use.
    if (IsText(PartType)) {
        if (SameTextAscii(aElement, QStringLiteral("sphere")))
            FromSchemaString(sphere, aValue);
        else if (SameTextAscii(aElement, QStringLiteral("cylinder")))
            FromSchemaString(cylinder, aValue);
        else if (SameTextAscii(aElement, QStringLiteral("addition")))
            SetAddition(Helper::TypeFromSchemaString(aValue));
        else if (SameTextAscii(aElement, QStringLiteral("degression")))
            SetDegression(Helper::TypeFromSchemaString(aValue));
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        // The comparison is with the fixed tag name, not with the name given to the writer.
        // Without the pop this reader would go on receiving the reports that belong to its parent.
        Sender->PopScanlineProc();
    }
}

// ---------------------------------------------------------------- refraction

void TB2BCatalogRefraction::Clear() {
    maxMeridian.Clear();
    cylinder.Clear();
    cylinderPart.Clear();
    addition.Clear();
    degression.Clear();
}

void TB2BCatalogRefraction::WriteToStream(QIODevice &aStream, const QString &aElementName) const {
    XmlWriteTag(aStream, aElementName, false);
    // The meridian and cylinder ranges have no way to be skipped, and the false for the cylinder
    // part asks for its element even when both percentages are 0.
    maxMeridian.WriteToStream(aStream, TB2BCatalogMaxMeridianRange::XmlTagName());
    cylinder.WriteToStream(aStream, TB2BCatalogCylinderRange::XmlTagName());
    cylinderPart.WriteToStream(aStream, TB2BCatalogCylinderPartRange::XmlTagName(), false);
    // At most one of the two is written and the addition wins: if both ranges hold values, the
    // degression does not reach the XML. The emptiness test is done here, hence the false passed
    // on.
    if (!addition.IsEmpty())
        addition.WriteToStream(aStream, TB2BCatalogAdditionRange::XmlTagNameAddition(), false);
    else if (!degression.IsEmpty())
        degression.WriteToStream(aStream, TB2BCatalogAdditionRange::XmlTagNameDegression(), false);
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogRefraction::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                        const QString &aElement, const QString &, const QString &AttribName,
                                        const QString &) {
    // Once pushed, the child's reader gets everything up to its own end tag, so "from" and "to" do
    // not arrive here. The "addition" and "degression" inside "steps" do not either, as the steps
    // reader is on top then.
    if (IsStartTag(PartType, AttribName)) {
        if (SameTextAscii(aElement, TB2BCatalogMaxMeridianRange::XmlTagName()))
            PushRk7Reader(Sender, maxMeridian);
        else if (SameTextAscii(aElement, TB2BCatalogCylinderRange::XmlTagName()))
            PushRk7Reader(Sender, cylinder);
        else if (SameTextAscii(aElement, TB2BCatalogCylinderPartRange::XmlTagName()))
            PushRk7Reader(Sender, cylinderPart);
        else if (SameTextAscii(aElement, TB2BCatalogAdditionRange::XmlTagNameAddition()))
            PushRk7Reader(Sender, addition);
        else if (SameTextAscii(aElement, TB2BCatalogAdditionRange::XmlTagNameDegression()))
            PushRk7Reader(Sender, degression);
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---------------------------------------------------------------- refractions

int TB2BCatalogRefractions::Add(const TB2BCatalogRefraction &aItem) {
    fdata.push_back(aItem);
    // The new item is the last one: added to a list of two, the count becomes 3 and the index
    // returned is 2.
    return Count() - 1;
}

const TB2BCatalogRefraction &TB2BCatalogRefractions::Getrefraction(int index) const {
    // The check must precede the cast, since a negative index would turn into a huge size_t. For
    // an empty list the upper bound is -1, so no index fits.
    CheckIndexRange(index, 0, Count() - 1, QStringLiteral("TB2BCatalogRefractions.Getrefraction"));
    return fdata[size_t(index)];
}

TB2BCatalogRefraction &TB2BCatalogRefractions::Getrefraction(int index) {
    CheckIndexRange(index, 0, Count() - 1, QStringLiteral("TB2BCatalogRefractions.Getrefraction"));
    return fdata[size_t(index)];
}

int TB2BCatalogRefractions::IndexFromRefraction(const TB2BCatalogRefraction &aRefraction) const {
    // A linear search that relies on the refraction's own comparison, so dioptre bounds match
    // within the tolerance of Rk7SameValue and percentages exactly.
    for (int i = 0; i < Count(); ++i)
        if (fdata[size_t(i)] == aRefraction) return i;
    return -1;
}

void TB2BCatalogRefractions::Clear() {
    fdata.clear();
    // The step widths are reset together with the list, although IsEmpty() looks at the list
    // alone.
    steps.Clear();
}

bool operator==(const TB2BCatalogRefractions &a, const TB2BCatalogRefractions &b) {
    // The position of a refraction does not matter: a list holding R1, R2 equals one holding R2,
    // R1. Each lookup scans the list, so the cost grows with the square of the count.
    if (a.Count() != b.Count()) return false;
    for (const TB2BCatalogRefraction &r : b.fdata)
        if (a.IndexFromRefraction(r) < 0) return false;
    return true;
}

void TB2BCatalogRefractions::CheckWritable() const {
    // While the recorder collects, the call returns and the caller carries on, so an element
    // without any refraction is then written.
    if (fdata.empty())
        TB2BExceptionRecorder::HandleError(QStringLiteral("TB2BCatalogRefractions.WriteToStream"),
                                           QStringLiteral("count=0"));
}

void TB2BCatalogRefractions::WriteToStream(QIODevice &aStream, const QString &aElementName) const {
    CheckWritable();
    WriteElement(aStream, aElementName);
}

void TB2BCatalogRefractions::WriteElement(QIODevice &aStream, const QString &aElementName) const {
    XmlWriteTag(aStream, aElementName, false);
    // True leaves the "steps" element out when every step is 0.25. Otherwise it stands ahead of
    // the ranges it applies to.
    steps.WriteToStream(aStream, TB2BCatalogRefractionSteps::XmlTagName(), true);
    for (const TB2BCatalogRefraction &r : fdata) r.WriteToStream(aStream, TB2BCatalogRefraction::XmlTagName());
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogRefractions::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                         const QString &aElement, const QString &, const QString &AttribName,
                                         const QString &) {
    if (IsStartTag(PartType, AttribName)) {
        if (SameTextAscii(aElement, TB2BCatalogRefractionSteps::XmlTagName())) {
            PushRk7Reader(Sender, steps);
        } else if (SameTextAscii(aElement, TB2BCatalogRefraction::XmlTagName())) {
            // The pushed reader holds a pointer to this new element, and a later emplace_back may
            // move the vector's storage. This works because that reader has popped itself at
            // "refraction"'s end tag before the next one is appended. Do not add to fdata while a
            // refraction is being read. Elements already in the list stay, so reading appends.
            fdata.emplace_back();
            PushRk7Reader(Sender, fdata.back());
        }
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---------------------------------------------------------------- online order

void TB2BCatalogOnlineOrder::WriteToStream(QIODevice &aStream, const QString &aElementName, bool aSkipIfEmpty) const {
    // Empty means online ordering allowed and nothing else. A record after Clear() has
    // onlineAllowed false, is therefore not empty, and is written with that flag.
    if (aSkipIfEmpty && IsEmpty()) return;
    XmlWriteTag(aStream, aElementName, false);
    // This flag works the other way round from the three below: its absence reads back as true, so
    // false has to be written out. With onlineAllowed and onRequest both true, only "onRequest"
    // appears.
    if (!onlineAllowed) XmlWriteBool(aStream, QStringLiteral("onlineAllowed"), false, false, true);
    XmlWriteBool(aStream, QStringLiteral("onlineDiscount"), onlineDiscount, true, true);
    XmlWriteBool(aStream, QStringLiteral("offlineSurcharge"), offlineSurcharge, true, true);
    XmlWriteBool(aStream, QStringLiteral("onRequest"), onRequest, true, true);
    XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogOnlineOrder::BeginXmlRead() {
    // Clear() also sets onlineAllowed to false, so the true must follow it. PushRk7Reader calls
    // this before the reader is pushed, and the lens range calls it for an "order" element that
    // may not come.
    Clear();
    onlineAllowed = true;
}

void TB2BCatalogOnlineOrder::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                         const QString &aElement, const QString &aValue, const QString &,
                                         const QString &) {
    if (IsText(PartType)) {
        if (SameTextAscii(aElement, QStringLiteral("onlineAllowed")))
            onlineAllowed = StrToBooleanExt(aValue);
        else if (SameTextAscii(aElement, QStringLiteral("onlineDiscount")))
            onlineDiscount = StrToBooleanExt(aValue);
        else if (SameTextAscii(aElement, QStringLiteral("offlineSurcharge")))
            offlineSurcharge = StrToBooleanExt(aValue);
        else if (SameTextAscii(aElement, QStringLiteral("onRequest")))
            onRequest = StrToBooleanExt(aValue);
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---------------------------------------------------------------- lens range

bool operator==(const TB2BCatalogLensRange &a, const TB2BCatalogLensRange &b) {
    // Equality does not mean identical XML: two lens ranges that differ only in delivery duration
    // or refraction steps compare equal, and so do those with their refractions in another order.
    return a.diameter == b.diameter && a.minDiameter == b.minDiameter && a.decentration == b.decentration &&
           a.valid == b.valid && a.refractions == b.refractions && a.prism == b.prism && a.stockLens == b.stockLens &&
           a.discountable == b.discountable && a.order == b.order;
}

void TB2BCatalogLensRange::WriteToStream(QIODevice &aStream, const QString &aElementName) const {
    // Done before the first write so that, when it raises, the stream has not received half an
    // element.
    refractions.CheckWritable();
    // With an empty name only the children are written, and the enclosing element is up to the
    // caller.
    const bool tags = !aElementName.isEmpty();
    if (tags) XmlWriteTag(aStream, aElementName, false);
    // False asks for the diameter even when it is null; the three parts after it are skipped when
    // empty.
    diameter.WriteToStream(aStream, TB2BCatalogDiameter::XmlTagName(), false);
    minDiameter.WriteToStream(aStream, TB2BCatalogDiameterSteps::XmlTagName(), true);
    decentration.WriteToStream(aStream, TB2BCatalogInUpRangeDecentration::XmlTagName(), true);
    valid.WriteToStream(aStream, TB2BCatalogDatePeriod::XmlTagName(), true);
    // WriteElement is used instead of WriteToStream because the check has been made above; a
    // collecting recorder would otherwise get the same "count=0" twice.
    refractions.WriteElement(aStream, TB2BCatalogRefractions::XmlTagName());
    prism.WriteToStream(aStream, TB2BCatalogPrism::XmlTagName(), true);
    // The delivery duration travels as an attribute of "stockLens", so it is written only for a
    // stock lens. A duration of practically zero days gives an empty attribute text, and the
    // element then stands without it.
    if (stockLens) {
        const QString duration =
            TightZero(AttribStockLensdeliveryDuration)
                ? QString()
                : XmlAttribute(QStringLiteral("deliveryDuration"), DaysToDuration(AttribStockLensdeliveryDuration));
        XmlWriteBoolAttr(aStream, QStringLiteral("stockLens"), duration, true, false, true);
    }
    XmlWriteBool(aStream, QStringLiteral("discountable"), discountable, true, true);
    // Leaving out an empty order loses nothing, since BeginXmlRead puts the lens range's order
    // into that same state before reading.
    order.WriteToStream(aStream, TB2BCatalogOnlineOrder::XmlTagName(), true);
    if (tags) XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogLensRange::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                       const QString &aElement, const QString &aValue, const QString &AttribName,
                                       const QString &AttribValue) {
    // Seven children are records with readers of their own. "stockLens" and "discountable" are
    // plain values and are handled in the branches below.
    if (IsStartTag(PartType, AttribName)) {
        if (SameTextAscii(aElement, TB2BCatalogDiameter::XmlTagName()))
            PushRk7Reader(Sender, diameter);
        else if (SameTextAscii(aElement, TB2BCatalogDiameterSteps::XmlTagName()))
            PushRk7Reader(Sender, minDiameter);
        else if (SameTextAscii(aElement, TB2BCatalogInUpRangeDecentration::XmlTagName()))
            PushRk7Reader(Sender, decentration);
        else if (SameTextAscii(aElement, TB2BCatalogDatePeriod::XmlTagName()))
            PushRk7Reader(Sender, valid);
        else if (SameTextAscii(aElement, TB2BCatalogRefractions::XmlTagName()))
            PushRk7Reader(Sender, refractions);
        else if (SameTextAscii(aElement, TB2BCatalogPrism::XmlTagName()))
            PushRk7Reader(Sender, prism);
        else if (SameTextAscii(aElement, TB2BCatalogOnlineOrder::XmlTagName()))
            PushRk7Reader(Sender, order);
    } else if (IsAttribute(PartType, AttribName)) {
        // Only the attribute name is tested. Attributes on the start tags of the child records go
        // to their readers, which were pushed when the tag itself was reported. The duration is
        // stored whatever the text of "stockLens" turns out to be.
        if (SameTextAscii(AttribName, QStringLiteral("deliveryDuration")))
            AttribStockLensdeliveryDuration = DurationToDays(AttribValue);
    } else if (IsText(PartType)) {
        if (SameTextAscii(aElement, QStringLiteral("stockLens")))
            stockLens = StrToBooleanExt(aValue);
        else if (SameTextAscii(aElement, QStringLiteral("discountable")))
            discountable = StrToBooleanExt(aValue);
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---------------------------------------------------------------- material property

void TB2BCatalogLensMaterialProperty::WriteToStream(QIODevice &aStream, const QString &aElementName) const {
    // As with the lens range, an empty name yields the bare children for a caller that writes its
    // own enclosing tags.
    const bool tags = !aElementName.isEmpty();
    if (tags) XmlWriteTag(aStream, aElementName, false);
    // The material is written in every case, even the default matGLASS, whereas the three numbers
    // below are left out at zero.
    XmlWriteElement(aStream, QStringLiteral("material"), AsSchemaString(material), false, false);
    XmlWriteFloat(aStream, QStringLiteral("opticalIndex"), true, opticalIndex);
    XmlWriteFloat(aStream, QStringLiteral("abbe"), true, abbe);
    XmlWriteFloat(aStream, QStringLiteral("specificWeight"), true, specificWeight);
    if (tags) XmlWriteTag(aStream, aElementName, true);
}

void TB2BCatalogLensMaterialProperty::xmlScanline(TjxXMLParser *Sender, TPartType PartType, const QString &,
                                                  const QString &aElement, const QString &aValue, const QString &,
                                                  const QString &) {
    // A number whose element is absent keeps its earlier value, which is 0.0 in a fresh or cleared
    // record and so matches what the writer left out.
    if (IsText(PartType)) {
        if (SameTextAscii(aElement, QStringLiteral("material")))
            FromSchemaString(material, aValue);
        else if (SameTextAscii(aElement, QStringLiteral("opticalIndex")))
            opticalIndex = SafeStrToFloat(aValue);
        else if (SameTextAscii(aElement, QStringLiteral("abbe")))
            abbe = SafeStrToFloat(aValue);
        else if (SameTextAscii(aElement, QStringLiteral("specificWeight")))
            specificWeight = SafeStrToFloat(aValue);
    } else if (IsEndTag(PartType, aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}
