/*
 * Builds the foundation's exceptions with uniformly laid out messages and offers checks that raise
 * them. The class checks for TObject and QObject reduce their argument to plain flags and names
 * and share one decision in CheckClass. Most helpers end in RaiseJxError, while nil arguments and
 * index errors have exception types of their own.
 */
#include "foundation/exceptions.h"

#include <QMetaObject>
#include <QObject>

namespace {
const QString CRLF = QStringLiteral("\r\n");

// Null is decided before the class, so a null object is never reported as a wrong class. With both
// raise flags off, the result alone tells the caller: true only for an object of the wanted class
// or a descendant.
bool CheckClass(bool isNull, bool inherits, const QString &objectClass, const QString &wantedClass,
                const QString &where, bool raiseOnNull, bool raiseOnWrongClass) {
    if (isNull) {
        if (raiseOnNull) RaiseJxError(where, QStringLiteral("aObject = nil"));
        return false;
    }
    if (inherits) return true;
    if (raiseOnWrongClass)
        RaiseJxError(where, QStringLiteral("Klasse ") + objectClass + QStringLiteral(" nicht vom Type ") + wantedClass);
    return false;
}
} // namespace

const char *Exception::what() const noexcept {
    // Converted on first request and kept in the exception, because the returned pointer must
    // outlive this call.
    if (fWhat.isEmpty()) fWhat = fMessage.toUtf8();
    return fWhat.constData();
}

void RaiseJxError(const QString &where, const QString &text) {
    throw EjxException(CRLF + CRLF + where + CRLF + CRLF + text + CRLF + CRLF);
}

void RaiseNil(const QString &where, const QString &name) {
    throw EjxArgumentNilException(where + CRLF + CRLF + name + QStringLiteral(" = NIL"));
}

bool CheckClassType(const TObject *object, const TClassInfo &cls, const QString &where,
                    bool raiseOnNull, bool raiseOnWrongClass) {
    // The arguments are evaluated before CheckClass can test for null, so each use of object needs
    // its own guard here.
    return CheckClass(!object, object && object->InheritsFrom(cls), object ? object->ClassName() : QString(),
                      cls.Name(), where, raiseOnNull, raiseOnWrongClass);
}

bool CheckClassType(const QObject *object, const QMetaObject &cls, const QString &where, bool raiseOnNull,
                    bool raiseOnWrongClass) {
    return CheckClass(!object, object && object->metaObject()->inherits(&cls),
                      object ? QString::fromLatin1(object->metaObject()->className()) : QString(),
                      QString::fromLatin1(cls.className()), where, raiseOnNull, raiseOnWrongClass);
}

bool CheckClassTypeStrict(const TObject *object, const TClassInfo &cls, const QString &where) {
    return CheckClassType(object, cls, where, true, true);
}

// Both limits are inclusive. For an empty list checked with 0 and count - 1, the maximum is -1 and
// even index 0 raises.
void CheckIndexRange(int index, int minimum, int maximum, const QString &where) {
    if (index < minimum || index > maximum)
        throw EjxArgumentOutOfRangeException(
            where + QStringLiteral(" -> Index out of Range ") + CRLF + CRLF + QStringLiteral(" Index:") +
            QString::number(index) + QStringLiteral(" MinValue:") + QString::number(minimum) +
            QStringLiteral(" MaxValue:") + QString::number(maximum));
}

// Raises without testing anything; the caller has already found the index to be wrong.
void RaiseIndexOutOfRange(int index, const QString &where, const QString &name) {
    throw EjxArgumentOutOfRangeException(where + QStringLiteral(" -> Index out of Range ") + CRLF + CRLF +
                                         name + QStringLiteral(":") + QString::number(index));
}

void RaiseNotImplemented(const QString &where) {
    RaiseJxError(where, QStringLiteral("Funktion nicht vollständig implementiert"));
}

void RaiseCaseNotHandled(const QString &where, const QString &name) {
    RaiseJxError(where, QStringLiteral("Case-Item nicht berücksichtigt -> ") + name);
}

void CheckStringNotEmpty(const QString &where, const QString &name, const QString &value) {
    if (value.isEmpty())
        RaiseJxError(where, QStringLiteral("String ") + name + QStringLiteral(" enthält keine Daten"));
}
