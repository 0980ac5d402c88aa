#include "app/core/changes.h"

#include "app/core/logging.h"
#include "foundation/debuglog.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QThread>

#include <utility>

namespace {

// Views that keep raising while they follow a change would never settle:
// after this many steps the rest is dropped.
constexpr int kMaxSteps = 32;

} // namespace

void TVsk6ChangeScope::Add(TVsk6ChangeKinds aKinds, const TVsk6Subjects &aSubjects,
                           const TPmxDesignBoardModel *aDrawnOn) {
    if (aSubjects.IsEmpty())
        fUnscoped |= aKinds;
    else
        fRaised.emplace_back(aSubjects, aDrawnOn);
}

TVsk6Changes::TVsk6Changes(QObject *aParent) : QObject(aParent) { jxAddHandlerBracket(*this); }

TVsk6Changes::~TVsk6Changes() { jxRemoveHandlerBracket(*this); }

void TVsk6Changes::Raise(TVsk6ChangeKinds aKinds) { Raise(aKinds, TVsk6Subjects()); }

void TVsk6Changes::Raise(TVsk6ChangeKinds aKinds, const TVsk6Subjects &aSubjects,
                         const TPmxDesignBoardModel *aDrawnOn) {
    // The views are widgets: they follow on the main thread only.
    Q_ASSERT_X(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
               "TVsk6Changes::Raise", "raised off the main thread");
    if (!aKinds) return;
    fPending |= aKinds;
    fPendingScope.Add(aKinds, aSubjects, aDrawnOn);
    if (!fDelivering && !jxInHandlerWork()) Deliver();
}

void TVsk6Changes::HandlerWorkDone() noexcept {
    if (!fPending || fDelivering) return;
    // The views follow inside their own guards: an error there is shown there.
    try {
        Deliver();
    } catch (...) {
        LogCaughtException(lcApp(), QStringLiteral("TVsk6Changes"));
    }
}

void TVsk6Changes::Deliver() {
    const QScopedValueRollback delivering(fDelivering, true);
    // The scope holds only while Changed is emitted.
    const auto unscope = qScopeGuard([this] { fScope = {}; });
    int steps = 0;
    while (fPending) {
        TVsk6ChangeKinds delivered;
        while (fPending) {
            if (++steps > kMaxSteps) {
                qCWarning(lcApp) << "TVsk6Changes: views keep raising changes; dropped" << fPending.toInt();
                fPending = {};
                fPendingScope = {};
                return;
            }
            const TVsk6ChangeKinds kinds = std::exchange(fPending, {});
            fScope = std::exchange(fPendingScope, {});
            delivered |= kinds;
            Q_EMIT Changed(kinds);
        }
        fScope = {};
        ++fDeliveries;
        Q_EMIT Settled(delivered);
    }
}
