#pragma once
// The one guard for slots and event handlers: nothing their work throws
// escapes into Qt's event loop. An error (the project's exceptions, the
// standard ones and anything else) is logged through the caller's logging
// category with LogCaughtException and shown to the user as a German message
// on the owner's window. Where no box may be shown (while painting, in a
// destructor) jxGuardedLogOnly only logs, also what guards inside it catch.
// The work of every guard is handler work (below): what it raises reaches the
// views when the outermost handler work ends.

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <concepts>
#include <utility>

// The logging category of the foundation's widgets, "vsk.foundation.widgets".
Q_DECLARE_LOGGING_CATEGORY(lcFoundationWidgets)

// Inside a catch block: the German message of the exception being handled.
// The project's exceptions give their message; std::bad_alloc "Zu wenig
// Arbeitsspeicher"; another standard exception "Unerwarteter Fehler: " and its
// text; anything else "Unbekannter Fehler".
QString jxCaughtMessage();

// Inside a catch block: logs the exception being handled through aCategory
// (LogCaughtException, named after the owner's class) and, outside
// jxGuardedLogOnly, shows its message on the owner's window.
void jxReportCaught(const QLoggingCategory &aCategory, QWidget *aOwner) noexcept;
// The same, logged under aWhere (the command that failed) in place of the owner's class.
void jxReportCaught(const QLoggingCategory &aCategory, QWidget *aOwner, const QString &aWhere) noexcept;

// What a user action does reaches the views once, when control returns to
// the event loop: the work of every guarded handler, and every event the
// program's application dispatches (TjxApplication), runs as handler work.
// A bracket added here is told when the outermost handler work ends; the
// change notification of each application context is one (app/core/changes.h)
// and delivers then what the work raised.
class TjxHandlerBracket {
public:
    // The outermost handler work has ended.
    virtual void HandlerWorkDone() noexcept = 0;

protected:
    ~TjxHandlerBracket() = default;
};
void jxAddHandlerBracket(TjxHandlerBracket &aBracket);
void jxRemoveHandlerBracket(TjxHandlerBracket &aBracket);
// Whether handler work is running (a guarded handler, an event being dispatched).
bool jxInHandlerWork() noexcept;

namespace jx_detail {
// Marks handler work for its lifetime; the outermost one tells the brackets when it ends.
class THandlerScope {
public:
    THandlerScope() noexcept;
    ~THandlerScope();
    THandlerScope(const THandlerScope &) = delete;
    THandlerScope &operator=(const THandlerScope &) = delete;
};
} // namespace jx_detail

// Runs the work of a slot or event handler; an error is reported by jxReportCaught.
template <class F> void jxGuarded(const QLoggingCategory &aCategory, QWidget *aOwner, F &&aWork) noexcept {
    // The work may close its own window.
    const QPointer<QWidget> owner(aOwner);
    const jx_detail::THandlerScope handler;
    try {
        std::forward<F>(aWork)();
    } catch (...) {
        jxReportCaught(aCategory, owner.data());
    }
}

// The same, an error logged under aWhere: the command that failed, where one
// handler runs many (the main window's action table).
template <class F>
void jxGuarded(const QLoggingCategory &aCategory, QWidget *aOwner, const QString &aWhere, F &&aWork) noexcept {
    const QPointer<QWidget> owner(aOwner);
    const jx_detail::THandlerScope handler;
    try {
        std::forward<F>(aWork)();
    } catch (...) {
        jxReportCaught(aCategory, owner.data(), aWhere);
    }
}

// aWork as a slot or callback whose every call runs through jxGuarded. It is
// given as many of the signal's arguments as it takes, from the first.
template <class F> auto jxGuardedSlot(const QLoggingCategory &aCategory, QWidget *aOwner, F aWork) {
    return [&aCategory, aOwner, aWork = std::move(aWork)]<class... A>(A &&...aArgs)
               requires std::invocable<const F &, A...>
    { jxGuarded(aCategory, aOwner, [&] { aWork(std::forward<A>(aArgs)...); }); };
}

namespace jx_detail {
// Marks the work of jxGuardedLogOnly: guards inside it show nothing.
class TLogOnlyScope {
public:
    TLogOnlyScope() noexcept;
    ~TLogOnlyScope();
    TLogOnlyScope(const TLogOnlyScope &) = delete;
    TLogOnlyScope &operator=(const TLogOnlyScope &) = delete;
};
void LogCaught(const QLoggingCategory &aCategory, const QString &aWhere, QSet<QString> *aLogged) noexcept;
} // namespace jx_detail

// Runs work that may show no box (a paint event's, a destructor's): an error
// is only logged with LogCaughtException under aWhere, once per distinct text
// when aLogged is given; a guard reached inside it only logs too. True when
// the work ended without an error.
template <class F>
bool jxGuardedLogOnly(const QLoggingCategory &aCategory, const QString &aWhere, F &&aWork,
                      QSet<QString> *aLogged = nullptr) noexcept {
    const jx_detail::TLogOnlyScope logOnly;
    try {
        std::forward<F>(aWork)();
        return true;
    } catch (...) {
        jx_detail::LogCaught(aCategory, aWhere, aLogged);
        return false;
    }
}
