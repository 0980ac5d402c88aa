/*
 * Forwards progress messages to one process-wide current sink, which falls back to a sink that
 * does nothing while none is installed.
 */
#include "designer/progress.h"

#include "foundation/programstate.h"

namespace {

class TNoProgress : public TVsk6ProgressSink {
public:
    void ShowInfoMessage(const QString &, const QString &, bool) override {}
    void HideInfoMessage() override {}
};

TjxService<TVsk6ProgressSink> &Sinks() {
    // Constructed before sinks, which refers to it as the fallback, so it is also destroyed after
    // it.
    static TNoProgress none;
    static TjxService<TVsk6ProgressSink> sinks(none);
    return sinks;
}

// Tests start without an installed sink.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] { Sinks().Install(nullptr); });

} // namespace

TVsk6ProgressSink &Vsk6Progress() { return Sinks().Current(); }

TVsk6ProgressSink *SetVsk6ProgressSink(TVsk6ProgressSink *aSink) { return Sinks().Install(aSink); }

void ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool aShow) {
    Vsk6Progress().ShowInfoMessage(aInfo, aTitle, aShow);
}

void HideInfoMessage() { Vsk6Progress().HideInfoMessage(); }
