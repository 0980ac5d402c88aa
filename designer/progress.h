#pragma once
// Progress of long document operations ("Bitte warten ..."). The document
// reports through the current progress sink; by default nothing is shown, the
// application installs its progress window.

#include <QString>

class TVsk6ProgressSink {
public:
    virtual ~TVsk6ProgressSink() = default;
    // Sets the info text; an empty title keeps the shown one; aShow brings the
    // window up (not modal).
    virtual void ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool aShow) = 0;
    virtual void HideInfoMessage() = 0;
};

// The installed sink, else one that shows nothing.
TVsk6ProgressSink &Vsk6Progress();
// Installs aSink (nullptr: show nothing) and returns the one it replaces. The
// caller keeps ownership.
TVsk6ProgressSink *SetVsk6ProgressSink(TVsk6ProgressSink *aSink);

// Installs a sink for the lifetime of the scope.
class TVsk6ProgressSinkScope {
public:
    explicit TVsk6ProgressSinkScope(TVsk6ProgressSink &aSink) : fPrevious(SetVsk6ProgressSink(&aSink)) {}
    ~TVsk6ProgressSinkScope() { SetVsk6ProgressSink(fPrevious); }
    TVsk6ProgressSinkScope(const TVsk6ProgressSinkScope &) = delete;
    TVsk6ProgressSinkScope &operator=(const TVsk6ProgressSinkScope &) = delete;

private:
    TVsk6ProgressSink *fPrevious;
};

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
