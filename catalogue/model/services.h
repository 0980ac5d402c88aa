#pragma once
// What the catalogue model asks of its surroundings, through small injected
// interfaces so that the model runs headless: the clock and the busy cursor.
// Each is a TjxService (foundation/service.h) installed with its scope; the
// application context installs the program's. The clipboard is the desktop's
// (foundation/clipboard.h).

#include "foundation/serialdate.h"
#include "foundation/service.h"

#include <QLoggingCategory>

// The catalogue's logging category, "vsk.catalogue".
Q_DECLARE_LOGGING_CATEGORY(lcCatalogue)

// ---------------------------------------------------------------- clock

class TVskxClock {
public:
    virtual ~TVskxClock() = default;
    virtual TDateTime Now() const = 0;
};

// The current date and time: the installed clock's, else the system's.
TDateTime VskxNow();
// Installs aClock (nullptr: the system clock) and returns the one it
// replaces. The caller keeps ownership.
TVskxClock *SetVskxClock(TVskxClock *aClock);

// Installs a clock for the lifetime of the scope.
using TVskxClockScope = TjxServiceScope<TVskxClock, SetVskxClock>;

// Always the same time (tests, the example files' change stamps).
class TVskxFixedClock : public TVskxClock {
public:
    explicit TVskxFixedClock(TDateTime aNow) : fNow(aNow) {}
    TDateTime Now() const override { return fNow; }

private:
    TDateTime fNow;
};

// ---------------------------------------------------------------- busy cursor

// Shows the busy cursor while long model work runs; nothing is shown unless
// one is installed (the model runs headless).
class TVskxBusyCursor {
public:
    virtual ~TVskxBusyCursor() = default;
    virtual void Push() = 0;
    virtual void Pop() = 0;
};

// The current busy cursor: the installed one, else one that shows nothing.
TVskxBusyCursor &VskxBusyCursor();
// Installs aBusyCursor (nullptr: none) and returns the one it replaces. The
// caller keeps ownership.
TVskxBusyCursor *SetVskxBusyCursor(TVskxBusyCursor *aBusyCursor);

// Installs a busy cursor for the lifetime of the scope.
using TVskxBusyCursorScope = TjxServiceScope<TVskxBusyCursor, SetVskxBusyCursor>;

// The busy cursor shown for the lifetime of the scope, restored also after an
// error.
class TVskxBusyScope {
public:
    TVskxBusyScope() : fCursor(VskxBusyCursor()) { fCursor.Push(); }
    ~TVskxBusyScope() { fCursor.Pop(); }
    TVskxBusyScope(const TVskxBusyScope &) = delete;
    TVskxBusyScope &operator=(const TVskxBusyScope &) = delete;

private:
    TVskxBusyCursor &fCursor;
};
