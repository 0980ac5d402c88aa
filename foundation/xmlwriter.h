#pragma once
// XML writer routines: tags, elements, typed values and attributes appended to
// a byte stream in Windows-1252, with a fixed escaping and fixed value forms.
// No indentation, no line breaks, no prolog.

#include "foundation/serialdate.h"

#include <QIODevice>
#include <QString>

// Writes the text in Windows-1252 (no length limit); a failed write raises EStreamError.
void jxXMLStreamWrite(QIODevice &aStream, const QString &aText);
void XmlWriteTag(QIODevice &aStream, const QString &aName, bool aEndTag);
void XmlWriteTagAttr(QIODevice &aStream, const QString &aName, const QString &aAttributes, bool aEndTag);
void XmlWriteElement(QIODevice &aStream, const QString &aName, const QString &aValue, bool aEscape,
                     bool aSkipEmpty);
void XmlWriteElementAttr(QIODevice &aStream, const QString &aName, const QString &aAttributes,
                         const QString &aValue, bool aEscape, bool aSkipEmpty);
void XmlWriteBool(QIODevice &aStream, const QString &aName, bool aValue, bool aSkipFalse, bool aWords);
void XmlWriteBoolAttr(QIODevice &aStream, const QString &aName, const QString &aAttributes, bool aValue,
                      bool aSkipFalse, bool aWords);
void XmlWriteInt64(QIODevice &aStream, const QString &aName, bool aSkipZero, qint64 aValue);
void XmlWriteFloat(QIODevice &aStream, const QString &aName, bool aSkipZero, double aValue);
void XmlWriteFloatAttr(QIODevice &aStream, const QString &aName, const QString &aAttributes, bool aSkipZero,
                       double aValue);
void XmlWriteDate(QIODevice &aStream, const QString &aName, TDateTime aDate);
void XmlWriteDateTime(QIODevice &aStream, const QString &aName, TDateTime aDate);
void XmlWriteIsoDate(QIODevice &aStream, const QString &aName, bool aSkipEmptyDate, TDateTime aDate);

// "&" "<" ">" "'" '"' CR and LF as references, then every character above
// "{" (123) as a decimal character reference, one per code point.
QString XmlEscape(const QString &aText);
// name="escaped value"; empty when the name or the value is empty.
QString XmlAttribute(const QString &aName, const QString &aValue);

// "yyyy-mm-dd"
QString DateToIsoStr(TDateTime aDate);
// "yyyy-mm-dd hh:nn:ss" (the time may be missing); raises EConvertError for impossible values.
TDateTime XmlIsoStrToDateTime(const QString &aText);
// "P" + whole days + "D"
QString DaysToDuration(double aDays);
// The days of "P<n>D"; 0 for any other text.
double DurationToDays(const QString &aText);
