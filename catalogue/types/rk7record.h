#pragma once
// The scheme every RK7 composite record follows when it is read: the parent's
// reader meets the start tag of a child it knows and pushes the child's
// reader onto the parser's handler stack, bound to the child record inside
// itself; the child takes every report (beginning with the attributes of its
// own start tag) until it meets its own end tag and pops itself.

#include "foundation/convert.h"
#include "foundation/xmlparser.h"

#include <QByteArray>
#include <QString>

namespace Rk7Xml {

// The start tag itself (also of an empty element), not one of its attribute reports.
inline bool IsStartTag(TPartType aPartType, const QString &aAttribName) {
    return (aPartType == ptStartTag || aPartType == ptEmptyTag) && aAttribName.isEmpty();
}
inline bool IsAttribute(TPartType aPartType, const QString &aAttribName) {
    return (aPartType == ptStartTag || aPartType == ptEmptyTag) && !aAttribName.isEmpty();
}
inline bool IsText(TPartType aPartType) { return aPartType == ptContent || aPartType == ptCData; }
inline bool IsEndTag(TPartType aPartType, const QString &aElement, const QString &aName) {
    return aPartType == ptEndTag && SameTextAscii(aElement, aName);
}

// The low 8 bits of the integer the text holds (0 for no number).
inline quint8 ToByte(const QString &aText) { return quint8(SafeStrToInt(aText) & 0xFF); }

} // namespace Rk7Xml

// Equal within 1e-12 times the smaller magnitude, and at least within 1e-12.
bool Rk7SameValue(double a, double b);

// Makes the record's reader the receiver of the parser's reports. A record
// with parts that its writer leaves out in one particular state sets them to
// that state first (BeginXmlRead), so that a missing element reads back as it
// was written.
template <typename R>
void PushRk7Reader(TjxXMLParser *aSender, R &aRecord) {
    if constexpr (requires { aRecord.BeginXmlRead(); }) aRecord.BeginXmlRead();
    aSender->PushScanlineProc([record = &aRecord](TjxXMLParser *sender, TPartType partType, const QString &elementPath,
                                                  const QString &element, const QString &value,
                                                  const QString &attribName, const QString &attribValue) {
        record->xmlScanline(sender, partType, elementPath, element, value, attribName, attribValue);
    });
}

// Reads the first element named aElementName (any case) of the document into
// the record, which is not cleared first. Raises EjxException for a malformed
// document and whatever the record's reader raises for a bad value.
template <typename R>
void ReadRk7Record(const QByteArray &aXml, const QString &aElementName, R &aRecord) {
    TjxXMLParser parser;
    parser.SetBuffer(aXml);
    bool found = false;
    parser.SetOnScanLine([&](TjxXMLParser *sender, TPartType partType, const QString &, const QString &element,
                             const QString &, const QString &attribName, const QString &) {
        if (found || !Rk7Xml::IsStartTag(partType, attribName) || !SameTextAscii(element, aElementName)) return;
        found = true;
        PushRk7Reader(sender, aRecord);
    });
    parser.ScanAll();
}
