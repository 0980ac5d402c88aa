#include "app/core/changes.h"

#include "app/core/logging.h"
#include "foundation/debuglog.h"

#include <QScopedValueRollback>

#include <utility>

namespace {

// Views that keep raising while they follow a change would never settle:
// after this many steps the rest is dropped.
constexpr int kMaxSteps = 32;

} // namespace

TVsk6Changes::TVsk6Changes(QObject *aParent) : QObject(aParent) { jxAddHandlerBracket(*this); }

TVsk6Changes::~TVsk6Changes() { jxRemoveHandlerBracket(*this); }

void TVsk6Changes::Raise(TVsk6ChangeKinds aKinds) {
    if (!aKinds) return;
    fPending |= aKinds;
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
    int steps = 0;
    while (fPending) {
        TVsk6ChangeKinds delivered;
        while (fPending) {
            if (++steps > kMaxSteps) {
                qCWarning(lcApp) << "TVsk6Changes: views keep raising changes; dropped" << fPending.toInt();
                fPending = {};
                return;
            }
            const TVsk6ChangeKinds kinds = std::exchange(fPending, {});
            delivered |= kinds;
            Q_EMIT Changed(kinds);
        }
        ++fDeliveries;
        Q_EMIT Settled(delivered);
    }
}
