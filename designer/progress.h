#pragma once
// Progress of long document operations ("Bitte warten ..."). The document
// reports through the current progress sink; by default nothing is shown, the
// application installs its progress window.

#include "foundation/service.h"

#include <QString>

class TVsk6ProgressSink {
public:
    virtual ~TVsk6ProgressSink() = default;
    // Sets the info text; an empty title keeps the shown one; aShow brings the
    // window up (not modal).
    virtual void ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool aShow) = 0;
    virtual void HideInfoMessage() = 0;
};

// The current sink: the installed one, else one that shows nothing (a
// TjxService, foundation/service.h).
TVsk6ProgressSink &Vsk6Progress();
// Installs aSink (nullptr: none) and returns the one it replaces.
// The caller keeps ownership.
TVsk6ProgressSink *SetVsk6ProgressSink(TVsk6ProgressSink *aSink);

// Installs a sink for the lifetime of the scope.
using TVsk6ProgressSinkScope = TjxServiceScope<TVsk6ProgressSink, SetVsk6ProgressSink>;

// Through the current sink.
void ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool aShow);
void HideInfoMessage();

// Hides the progress window on every way out of the scope; shows it first
// with the text and title when they are given.
class TVsk6ProgressScope {
public:
    TVsk6ProgressScope() = default;
    TVsk6ProgressScope(const QString &aInfo, const QString &aTitle) { ShowInfoMessage(aInfo, aTitle, true); }
    ~TVsk6ProgressScope() { HideInfoMessage(); }
    TVsk6ProgressScope(const TVsk6ProgressScope &) = delete;
    TVsk6ProgressScope &operator=(const TVsk6ProgressScope &) = delete;
};
