#pragma once
// Texts for comparing catalogue XML and error messages in the pricing tests.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

// The elements without the base elements "ED" and "OID".
inline QString Elements(const QString &aXml) {
    static const QRegularExpression base(QStringLiteral("<ED>\\d*</ED><OID>\\d*</OID>"));
    return QString(aXml).remove(base);
}
inline QString Elements(const QByteArray &aXml) { return Elements(QString::fromLatin1(aXml)); }

// The message of an error raised with an operation and a text.
inline QString JxMessage(const char *aWhere, const QString &aText) {
    return QStringLiteral("\r\n\r\n") + QLatin1String(aWhere) + QStringLiteral("\r\n\r\n") + aText +
           QStringLiteral("\r\n\r\n");
}
