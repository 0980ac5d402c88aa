#pragma once
// What the catalogue model asks of its surroundings, through small injected
// interfaces so that the model runs headless: the clock and the clipboard.
// Installing follows the notifier's pattern (foundation/notifier.h): a setter
// returning the previous one, and a scope that installs for its lifetime.

#include "foundation/serialdate.h"
#include "foundation/service.h"

#include <QByteArray>
#include <QHash>
#include <QLoggingCategory>
#include <QString>

#include <functional>

// The catalogue's logging category, "vsk.catalogue".
Q_DECLARE_LOGGING_CATEGORY(lcCatalogue)

// ---------------------------------------------------------------- clock

using TVskxClock = std::function<TDateTime()>;

// The current date and time (the installed clock, else the system's).
TDateTime VskxNow();
// Installs aClock (empty: the system clock) and returns the one it replaces.
TVskxClock SetVskxClock(TVskxClock aClock);

class TVskxClockScope {
public:
    explicit TVskxClockScope(TVskxClock aClock) : fPrevious(SetVskxClock(std::move(aClock))) {}
    ~TVskxClockScope() { SetVskxClock(std::move(fPrevious)); }
    TVskxClockScope(const TVskxClockScope &) = delete;
    TVskxClockScope &operator=(const TVskxClockScope &) = delete;

private:
    TVskxClock fPrevious;
};

// ---------------------------------------------------------------- busy cursor

// Shows the busy cursor while long model work runs; nothing is shown unless
// the program installs one (the model runs headless).
class TVskxBusyCursor {
public:
    virtual ~TVskxBusyCursor() = default;
    virtual void Push() = 0;
    virtual void Pop() = 0;
};

// Installs aBusyCursor (nullptr: none) and returns the one it replaces. The
// caller keeps ownership.
TVskxBusyCursor *SetVskxBusyCursor(TVskxBusyCursor *aBusyCursor);

// The busy cursor for the lifetime of the scope, restored also after an error.
class TVskxBusyScope {
public:
    TVskxBusyScope();
    ~TVskxBusyScope();
    TVskxBusyScope(const TVskxBusyScope &) = delete;
    TVskxBusyScope &operator=(const TVskxBusyScope &) = delete;

private:
    TVskxBusyCursor *fCursor;
};

// ---------------------------------------------------------------- clipboard

// Private formats are registered by name: every program that uses the same
// name reads the same data.
class TVskxClipboard {
public:
    virtual ~TVskxClipboard() = default;
    // False also when the clipboard cannot be asked.
    virtual bool HasFormat(const QString &aFormatName) = 0;
    // The data of the format; empty when there is none.
    virtual QByteArray Data(const QString &aFormatName) = 0;
    // Replaces the clipboard's content.
    virtual void SetData(const QString &aFormatName, const QByteArray &aData) = 0;
    virtual void SetText(const QString &aText) = 0;
};

// The current clipboard (the system clipboard unless another one is installed).
TVskxClipboard &VskxClipboard();
// Installs aClipboard (nullptr: the system clipboard) and returns the one it
// replaces. The caller keeps ownership.
TVskxClipboard *SetVskxClipboard(TVskxClipboard *aClipboard);

using TVskxClipboardScope = TjxServiceScope<TVskxClipboard, SetVskxClipboard>;

// A clipboard in memory (tests, or a program without a desktop).
class TVskxMemoryClipboard : public TVskxClipboard {
public:
    bool HasFormat(const QString &aFormatName) override { return fData.contains(aFormatName); }
    QByteArray Data(const QString &aFormatName) override { return fData.value(aFormatName); }
    void SetData(const QString &aFormatName, const QByteArray &aData) override {
        fData.clear();
        fText.clear();
        fData.insert(aFormatName, aData);
    }
    void SetText(const QString &aText) override {
        fData.clear();
        fText = aText;
    }
    const QString &Text() const { return fText; }

private:
    QHash<QString, QByteArray> fData;
    QString fText;
};
