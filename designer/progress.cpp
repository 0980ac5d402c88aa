#include "designer/progress.h"

#include "foundation/programstate.h"

namespace {

class TNoProgress : public TVsk6ProgressSink {
public:
    void ShowInfoMessage(const QString &, const QString &, bool) override {}
    void HideInfoMessage() override {}
};

TVsk6ProgressSink *gSink = nullptr;

[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] { gSink = nullptr; });

} // namespace

TVsk6ProgressSink &Vsk6Progress() {
    static TNoProgress none;
    return gSink ? *gSink : none;
}

TVsk6ProgressSink *SetVsk6ProgressSink(TVsk6ProgressSink *aSink) {
    TVsk6ProgressSink *previous = gSink;
    gSink = aSink;
    return previous;
}

void ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool aShow) {
    Vsk6Progress().ShowInfoMessage(aInfo, aTitle, aShow);
}

void HideInfoMessage() { Vsk6Progress().HideInfoMessage(); }
