#include "catalogue/model/services.h"

#include "foundation/programstate.h"

#include <chrono>
#include <ctime>

Q_LOGGING_CATEGORY(lcCatalogue, "vsk.catalogue")

namespace {

// The system time, read from the calendar at most once a second and advanced
// by the monotonic clock in between (objects are made by the million while a
// catalogue loads, each with the current time as its edit date).
TDateTime SystemNow() {
    // The coarse monotonic clock (a few milliseconds) is plenty for dates
    // kept to the minute, and far cheaper to read.
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    const std::chrono::nanoseconds now = std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    static std::chrono::nanoseconds base{};
    static TDateTime baseSerial = 0;
    static bool valid = false;
    if (!valid || now - base > std::chrono::seconds(1) || now < base) {
        base = now;
        baseSerial = NowSerial();
        valid = true;
        return baseSerial;
    }
    return baseSerial + std::chrono::duration<double>(now - base).count() / 86400.0;
}

class TSystemClock : public TVskxClock {
public:
    TDateTime Now() const override { return SystemNow(); }
};

class TNoBusyCursor : public TVskxBusyCursor {
public:
    void Push() override {}
    void Pop() override {}
};

TjxService<TVskxClock> &Clocks() {
    static TSystemClock system;
    static TjxService<TVskxClock> clocks(system);
    return clocks;
}

TjxService<TVskxBusyCursor> &BusyCursors() {
    static TNoBusyCursor none;
    static TjxService<TVskxBusyCursor> cursors(none);
    return cursors;
}

// Tests start with the system clock and no busy cursor.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] {
    Clocks().Install(nullptr);
    BusyCursors().Install(nullptr);
});

} // namespace

TDateTime VskxNow() { return Clocks().Current().Now(); }

TVskxClock *SetVskxClock(TVskxClock *aClock) { return Clocks().Install(aClock); }

TVskxBusyCursor &VskxBusyCursor() { return BusyCursors().Current(); }

TVskxBusyCursor *SetVskxBusyCursor(TVskxBusyCursor *aBusyCursor) { return BusyCursors().Install(aBusyCursor); }
