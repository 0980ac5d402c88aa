#pragma once
// The program's exception classes and the raising routines that build their
// messages in the fixed layouts every caller relies on.

#include "foundation/object.h"

#include <QByteArray>
#include <QString>
#include <exception>

class QObject;
struct QMetaObject;

// General exception carrying a message text. Every error of the program can be
// caught as Exception.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : fMessage(std::move(message)) {}
    const QString &Message() const { return fMessage; }
    const char *what() const noexcept override;
    virtual const char *ClassName() const { return "Exception"; }

private:
    QString fMessage;
    mutable QByteArray fWhat;
};

#define JX_EXCEPTION_CLASS(Name, Base)                                           \
    class Name : public Base {                                                   \
    public:                                                                      \
        using Base::Base;                                                        \
        const char *ClassName() const override { return #Name; }                 \
    };

JX_EXCEPTION_CLASS(EArgumentException, Exception)
JX_EXCEPTION_CLASS(EArgumentOutOfRangeException, EArgumentException)
JX_EXCEPTION_CLASS(EArgumentNilException, EArgumentException)
JX_EXCEPTION_CLASS(EConvertError, Exception)
JX_EXCEPTION_CLASS(EStreamError, Exception)
JX_EXCEPTION_CLASS(EFilerError, EStreamError)
JX_EXCEPTION_CLASS(EReadError, EFilerError)
JX_EXCEPTION_CLASS(EWriteError, EFilerError)
JX_EXCEPTION_CLASS(EStringListError, Exception)
JX_EXCEPTION_CLASS(EAbstractError, Exception)
JX_EXCEPTION_CLASS(EDivByZero, Exception)
JX_EXCEPTION_CLASS(EInOutError, Exception)

// The foundation library's own errors. EjxException is not a base of the other two.
JX_EXCEPTION_CLASS(EjxException, Exception)
JX_EXCEPTION_CLASS(EjxArgumentOutOfRangeException, EArgumentOutOfRangeException)
JX_EXCEPTION_CLASS(EjxArgumentNilException, EArgumentNilException)

// Getters that look up a related object either raise or return null.
enum class TjxRaiseOnNil : unsigned char { yes = 0, no = 1 };

[[noreturn]] void RaiseJxError(const QString &where, const QString &text);
// Raises EjxArgumentNilException "<where>\r\n\r\n<name> = NIL".
[[noreturn]] void RaiseNil(const QString &where, const QString &name);
inline void CheckNotNil(const void *object, const QString &where, const QString &name) {
    if (!object) RaiseNil(where, name);
}
bool CheckClassType(const TObject *object, const TClassInfo &cls, const QString &where,
                    bool raiseOnNull, bool raiseOnWrongClass);
// The same check for Qt objects, by their meta-object class names.
bool CheckClassType(const QObject *object, const QMetaObject &cls, const QString &where, bool raiseOnNull,
                    bool raiseOnWrongClass);
bool CheckClassTypeStrict(const TObject *object, const TClassInfo &cls, const QString &where);
void CheckIndexRange(int index, int minimum, int maximum, const QString &where);
[[noreturn]] void RaiseIndexOutOfRange(int index, const QString &where, const QString &name);
[[noreturn]] void RaiseNotImplemented(const QString &where);
[[noreturn]] void RaiseCaseNotHandled(const QString &where, const QString &name);
void CheckStringNotEmpty(const QString &where, const QString &name, const QString &value);
