#include "foundation/widgets/eventguard.h"

#include "foundation/debuglog.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <QGuiApplication>
#include <QMetaObject>

#include <cstddef>
#include <exception>
#include <new>
#include <vector>

Q_LOGGING_CATEGORY(lcFoundationWidgets, "vsk.foundation.widgets")

namespace {
// Depth of jxGuardedLogOnly calls on this thread.
thread_local int gLogOnlyDepth = 0;
// Depth of handler work on this thread, and who is told when it ends.
thread_local int gHandlerDepth = 0;
thread_local std::vector<TjxHandlerBracket *> gHandlerBrackets;
} // namespace

void jxAddHandlerBracket(TjxHandlerBracket &aBracket) { gHandlerBrackets.push_back(&aBracket); }

void jxRemoveHandlerBracket(TjxHandlerBracket &aBracket) { std::erase(gHandlerBrackets, &aBracket); }

bool jxInHandlerWork() noexcept { return gHandlerDepth > 0; }

QString jxCaughtMessage() {
    try {
        throw;
    } catch (const Exception &e) {
        return e.Message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Zu wenig Arbeitsspeicher");
    } catch (const std::exception &e) {
        return QStringLiteral("Unerwarteter Fehler: ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

void jxReportCaught(const QLoggingCategory &aCategory, QWidget *aOwner) noexcept {
    try {
        jxReportCaught(aCategory, aOwner,
                       aOwner ? QString::fromLatin1(aOwner->metaObject()->className()) : QStringLiteral("jxGuarded"));
    } catch (...) {
        // the name could not be made (out of memory)
    }
}

void jxReportCaught(const QLoggingCategory &aCategory, QWidget *aOwner, const QString &aWhere) noexcept {
    try {
        LogCaughtException(aCategory, aWhere);
        if (gLogOnlyDepth > 0) return;
        const QString message = jxCaughtMessage();
        jxNotifier().Dialog(QGuiApplication::applicationDisplayName(), message, mbOK, aOwner);
    } catch (...) {
        // Not even the report could be made (out of memory, a failing message form).
    }
}

namespace jx_detail {

TLogOnlyScope::TLogOnlyScope() noexcept { ++gLogOnlyDepth; }

TLogOnlyScope::~TLogOnlyScope() { --gLogOnlyDepth; }

THandlerScope::THandlerScope() noexcept { ++gHandlerDepth; }

THandlerScope::~THandlerScope() {
    if (--gHandlerDepth > 0) return;
    // By index: a bracket told may add or remove brackets (a context made or
    // freed by a view); one removed is not told, one skipped so is told next time.
    for (std::size_t i = 0; i < gHandlerBrackets.size(); ++i) gHandlerBrackets[i]->HandlerWorkDone();
}

void LogCaught(const QLoggingCategory &aCategory, const QString &aWhere, QSet<QString> *aLogged) noexcept {
    try {
        LogCaughtException(aCategory, aWhere, aLogged);
    } catch (...) {
    }
}

} // namespace jx_detail
