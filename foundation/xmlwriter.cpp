/*
 * Appends XML to an open QIODevice piece by piece and keeps no record of open elements, so callers
 * must write end tags in the right order themselves. The typed writers turn a value into text and
 * pass it to XmlWriteElementAttr, which writes start tag, value and end tag; these reach the
 * device through jxXMLStreamWrite, where text becomes Windows-1252 bytes and a failed write
 * raises. XmlEscape and XmlAttribute prepare text beforehand, and the last functions convert dates
 * and durations to and from their XML text forms.
 */
#include "foundation/xmlwriter.h"

#include "foundation/convert.h"
#include "foundation/cp1252.h"
#include "foundation/exceptions.h"
#include "foundation/systemerrors.h"

#include <cmath>

// The size compared is that of the converted bytes, and a short write counts as a failure like an
// error. What went out before the exception stays in the stream.
void jxXMLStreamWrite(QIODevice &aStream, const QString &aText) {
    if (aText.isEmpty()) return;
    const QByteArray bytes = StringToCp1252(aText);
    if (aStream.write(bytes) != bytes.size())
        throw EStreamError(QStringLiteral("jxXMLStreamWrite -> Schreibfehler: ") + FileErrorText(aStream));
}

void XmlWriteTag(QIODevice &aStream, const QString &aName, bool aEndTag) {
    jxXMLStreamWrite(aStream, (aEndTag ? QStringLiteral("</") : QStringLiteral("<")) + aName + QLatin1Char('>'));
}

// The attribute text goes in as given after one space, so it must already be escaped, for example
// by XmlAttribute; several attributes need their own separating spaces. An end tag drops it.
void XmlWriteTagAttr(QIODevice &aStream, const QString &aName, const QString &aAttributes, bool aEndTag) {
    QString tag = aEndTag ? QStringLiteral("</") : QStringLiteral("<");
    tag += aName;
    if (!aEndTag && !aAttributes.isEmpty()) tag += QLatin1Char(' ') + aAttributes;
    tag += QLatin1Char('>');
    jxXMLStreamWrite(aStream, tag);
}

void XmlWriteElement(QIODevice &aStream, const QString &aName, const QString &aValue, bool aEscape,
                     bool aSkipEmpty) {
    XmlWriteElementAttr(aStream, aName, QString(), aValue, aEscape, aSkipEmpty);
}

void XmlWriteElementAttr(QIODevice &aStream, const QString &aName, const QString &aAttributes,
                         const QString &aValue, bool aEscape, bool aSkipEmpty) {
    // An element with attributes is written even when its value is empty. Without aSkipEmpty an
    // empty value gives a start tag directly followed by an end tag, not the short empty form.
    if (aSkipEmpty && aValue.isEmpty() && aAttributes.isEmpty()) return;
    XmlWriteTagAttr(aStream, aName, aAttributes, false);
    jxXMLStreamWrite(aStream, aEscape ? XmlEscape(aValue) : aValue);
    XmlWriteTagAttr(aStream, aName, QString(), true);
}

void XmlWriteBool(QIODevice &aStream, const QString &aName, bool aValue, bool aSkipFalse, bool aWords) {
    XmlWriteBoolAttr(aStream, aName, QString(), aValue, aSkipFalse, aWords);
}

void XmlWriteBoolAttr(QIODevice &aStream, const QString &aName, const QString &aAttributes, bool aValue,
                      bool aSkipFalse, bool aWords) {
    if (aSkipFalse && !aValue) return;
    const QString text = aWords ? (aValue ? QStringLiteral("true") : QStringLiteral("false"))
                                : (aValue ? QStringLiteral("1") : QStringLiteral("0"));
    XmlWriteElementAttr(aStream, aName, aAttributes, text, false, false);
}

void XmlWriteInt64(QIODevice &aStream, const QString &aName, bool aSkipZero, qint64 aValue) {
    if (aSkipZero && aValue == 0) return;
    XmlWriteElement(aStream, aName, QString::number(aValue), false, false);
}

void XmlWriteFloat(QIODevice &aStream, const QString &aName, bool aSkipZero, double aValue) {
    XmlWriteFloatAttr(aStream, aName, QString(), aSkipZero, aValue);
}

void XmlWriteFloatAttr(QIODevice &aStream, const QString &aName, const QString &aAttributes, bool aSkipZero,
                       double aValue) {
    if (aSkipZero && doubZero(aValue)) return;
    XmlWriteElementAttr(aStream, aName, aAttributes, FloatToStrPoint(false, aValue), false, false);
}

void XmlWriteDate(QIODevice &aStream, const QString &aName, TDateTime aDate) {
    XmlWriteElement(aStream, aName, DateToCompactStr(true, aDate), false, false);
}

void XmlWriteDateTime(QIODevice &aStream, const QString &aName, TDateTime aDate) {
    XmlWriteElement(aStream, aName, DateTimeToCompactStr(true, aDate), false, false);
}

void XmlWriteIsoDate(QIODevice &aStream, const QString &aName, bool aSkipEmptyDate, TDateTime aDate) {
    // Serial values below 1, such as 0 or the bare time 0.5, count as no date.
    if (aSkipEmptyDate && aDate < 1) return;
    XmlWriteElement(aStream, aName, DateToIsoStr(aDate), false, false);
}

QString XmlEscape(const QString &aText) {
    QString out;
    out.reserve(aText.size() + aText.size() / 4);
    const qsizetype n = aText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = aText[i].unicode();
        switch (c) {
        case u'&': out += QStringLiteral("&amp;"); continue;
        case u'\r': out += QStringLiteral("&#13;"); continue;
        case u'\n': out += QStringLiteral("&#10;"); continue;
        case u'<': out += QStringLiteral("&lt;"); continue;
        case u'>': out += QStringLiteral("&gt;"); continue;
        case u'\'': out += QStringLiteral("&apos;"); continue;
        case u'"': out += QStringLiteral("&quot;"); continue;
        default: break;
        }
        // The result is plain ASCII, which the Windows-1252 conversion cannot lose: "|" becomes
        // "&#124;" and "ä" becomes "&#228;". Control characters other than CR and LF, such as a
        // tab, pass unchanged.
        if (c <= 123) {
            out += QChar(c);
            continue;
        }
        char32_t code = c;
        // A surrogate pair forms one code point but takes two units, hence the extra step of i:
        // D83D DE00 gives 128512. An unpaired surrogate is written with its own number.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(aText[i + 1].unicode())) {
            code = QChar::surrogateToUcs4(c, aText[i + 1].unicode());
            ++i;
        }
        out += QStringLiteral("&#");
        out += QString::number(quint32(code));
        out += QLatin1Char(';');
    }
    return out;
}

QString XmlAttribute(const QString &aName, const QString &aValue) {
    if (aName.isEmpty() || aValue.isEmpty()) return QString();
    return aName + QStringLiteral("=\"") + XmlEscape(aValue) + QLatin1Char('"');
}

QString DateToIsoStr(TDateTime aDate) { return FormatDateTime(QStringLiteral("yyyy-mm-dd"), aDate); }

// Cuts at fixed positions and ignores the separators, so "2024-05-17T08:30:00" reads like the form
// with a space. With a date alone the cuts at 11, 14 and 17 are empty.
TDateTime XmlIsoStrToDateTime(const QString &aText) {
    const int year = SafeStrToInt(aText.mid(0, 4));
    const int month = SafeStrToInt(aText.mid(5, 2));
    const int day = SafeStrToInt(aText.mid(8, 2));
    const int hour = SafeStrToInt(aText.mid(11, 2));
    const int minute = SafeStrToInt(aText.mid(14, 2));
    const int second = SafeStrToInt(aText.mid(17, 2));
    return ComposeDateTime(EncodeDate(year, month, day), EncodeTime(hour, minute, second, 0));
}

QString DaysToDuration(double aDays) {
    const double whole = std::trunc(aDays);
    // Truncation goes toward zero: 2.9 gives P2D and -1.5 gives P-1D. The negated test also
    // catches NaN, and the limit keeps the cast inside the range of qint64.
    if (!(std::fabs(whole) < 9.2e18)) return QStringLiteral("P0D");
    return QStringLiteral("P") + QString::number(qint64(whole)) + QStringLiteral("D");
}

double DurationToDays(const QString &aText) {
    // The shortest form is "P1D". "P-3D" gives -3, while "P1M2D" fails in toLongLong and gives 0.
    if (aText.size() < 3 || !aText.startsWith(QLatin1Char('P')) || !aText.endsWith(QLatin1Char('D'))) return 0;
    bool ok = false;
    const qint64 days = aText.mid(1, aText.size() - 2).toLongLong(&ok);
    return ok ? double(days) : 0;
}
