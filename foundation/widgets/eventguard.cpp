#include "foundation/widgets/eventguard.h"

#include "foundation/debuglog.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <QGuiApplication>
#include <QMetaObject>

#include <exception>
#include <new>

Q_LOGGING_CATEGORY(lcFoundationWidgets, "vsk.foundation.widgets")

namespace {
// Depth of jxGuardedLogOnly calls on this thread.
thread_local int gLogOnlyDepth = 0;
} // namespace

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

void LogCaught(const QLoggingCategory &aCategory, const QString &aWhere, QSet<QString> *aLogged) noexcept {
    try {
        LogCaughtException(aCategory, aWhere, aLogged);
    } catch (...) {
    }
}

} // namespace jx_detail
