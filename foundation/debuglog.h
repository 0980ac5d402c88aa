#pragma once
// The in-memory debug log (timestamped lines, optionally mirrored to the
// clipboard, a file or a message through the notifier) and the named stopwatches grouped in
// namespaces. A developer's aid: the log records only while Recording is on.

#include "foundation/object.h"
#include "foundation/serialdate.h"
#include "foundation/stringlist.h"

#include <QLoggingCategory>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TjxDebugItem : public TObject {
    JX_CLASS(TjxDebugItem, TObject)
public:
    TjxDebugItem() = default;
    const QString &Info() const { return fInfo; }
    void SetInfo(const QString &v) { fInfo = v; }
    TDateTime TimeStamp() const { return fTimeStamp; }
    void SetTimeStamp(TDateTime v) { fTimeStamp = v; }
    bool IsSeparator() const { return fIsSeparator; }
    void SetIsSeparator(bool v) { fIsSeparator = v; }
    const QString &Header() const { return fHeader; }
    void SetHeader(const QString &v) { fHeader = v; }

private:
    QString fInfo;
    TDateTime fTimeStamp = 0;
    bool fIsSeparator = false;
    QString fHeader;
};

// One stopwatch on a 64-bit monotonic millisecond clock.
class TjxDebugTimeCountItem : public TObject {
    JX_CLASS(TjxDebugTimeCountItem, TObject)
public:
    TjxDebugTimeCountItem() = default;
    // The clock (milliseconds, monotonic); tests may replace it.
    static std::function<qint64()> TickCount;

    const QString &Itemname() const { return fItemName; }
    void SetItemname(const QString &v) { fItemName = v; }
    const QString &NameSpace() const { return fNameSpace; }
    void SetNameSpace(const QString &v) { fNameSpace = v; }
    bool Running() const { return fRunning; }

    // Elapsed time and count to 0; a running start is kept.
    void Reset();
    void Start(bool aIncCount);
    void Stop();
    void IncCount() { ++fCount; }
    qint64 Count() const { return fCount; }
    qint64 ElapsedMs() const { return fElapsedTime; }
    QString CountStr() const;
    // "1.234 ms"
    QString ElapsedMsStr() const;
    QString InfoStr() const;

private:
    QString fItemName;
    qint64 fElapsedTime = 0;
    qint64 fTimeStart = 0;
    bool fRunning = false;
    qint64 fCount = 0;
    QString fNameSpace;
};

class TjxDebugTimeCount : public TObject {
    JX_CLASS(TjxDebugTimeCount, TObject)
public:
    TjxDebugTimeCount();

    TjxDebugTimeCountItem *ItemFromName(const QString &aNameSpace, const QString &aItemName);
    TjxDebugTimeCountItem *ItemFromName(const QString &aItemName);
    void Start(const QString &aItemName, bool aIncCount);
    void Stop(const QString &aItemName);
    void Stop();
    // Stops the item started last in the active namespace and starts this one.
    void StopStart(const QString &aItemName, bool aIncCount);
    void Reset(const QString &aItemName);
    void Reset();
    void IncCount(const QString &aItemName);
    qint64 Count(const QString &aItemName);
    QString CountStr(const QString &aItemName);
    qint64 ElapsedMs(const QString &aItemName);
    QString ElapsedMsStr(const QString &aItemName);

    void PushNameSpace(const QString &aNewNameSpace);
    // Returns to the namespace saved last; raises (changing nothing) when that
    // would leave the namespace stack empty.
    void PopNameSpace();
    const QString &ActiveNameSpace() const { return fActiveNameSpace; }

    QString InfoStr() const;
    // Items whose namespace begins with aNameSpace (letter case ignored).
    QString InfoStr(const QString &aNameSpace) const;
    QString InfoStr(qint64 aMinCountToExport) const;
    void SaveInfoStrToFile(const QString &aFilenameFullpath) const;

    QString GetLastStartItemName() const;
    void SetLastStartItemName(const QString &aItemName);

private:
    std::map<QString, std::unique_ptr<TjxDebugTimeCountItem>> fTimeCountData;
    std::vector<TjxDebugTimeCountItem *> fTimeCountItemList;
    std::vector<QString> fNameSpaceStack;
    QString fActiveNameSpace;
    std::map<QString, QString> fLastStartItemName;
};

class TjxDebugLog : public TObject {
    JX_CLASS(TjxDebugLog, TObject)
public:
    using TjxDebugLogAddInfoEvent = std::function<void(TObject *Sender, TjxDebugItem *aDebugItem)>;

    TjxDebugLog();
    ~TjxDebugLog() override;

    void Clear();
    // Empty, with new stopwatches and every option as after construction.
    void ResetToStart();
    void AddInfo(const QString &aInfo);
    void AddSeparator();
    void AppendDebuginfoToStrings(TStrings &aStrings) const;
    void DebuginfoToStrings(TStrings &aStrings) const;
    QString DebuginfoAsString() const;
    void SaveToClipboard() const;
    void SaveToFile() const;
    void ShowMessage(const QString &aText) const;
    int LogCount() const { return int(fList.size()); }
    TjxDebugItem *Items(int index) const { return fList.at(size_t(index)).get(); }
    TjxDebugTimeCount *TimeCount() const { return fTimeCount.get(); }

    bool Recording() const { return fRecording; }
    void SetRecording(bool v) { fRecording = v; }
    const QString &Header() const { return fHeader; }
    void SetHeader(const QString &v) { fHeader = v; }
    bool SaveToClipboardAfterInsert() const { return fSaveToClipboardAfterInsert; }
    void SetSaveToClipboardAfterInsert(bool v) { fSaveToClipboardAfterInsert = v; }
    const QString &LogFileName() const { return FLogFileName; }
    void SetLogFileName(const QString &v) { FLogFileName = v; }
    bool ShowMessageAferAddInfo() const { return FShowMessageAferAddInfo; }
    void SetShowMessageAferAddInfo(bool v) { FShowMessageAferAddInfo = v; }
    bool WriteLogFileEnabled() const { return fWriteLogFileEnabled; }
    void SetWriteLogFileEnabled(bool v) { fWriteLogFileEnabled = v; }

    TjxDebugLogAddInfoEvent OnAddInfo;

protected:
    void DoAddInfo(TjxDebugItem *aItem);

private:
    void AddLine(const QString &aInfo, const QString &aHeader, bool aSeparator);
    void ShowBox(const QString &aText) const;

    std::vector<std::unique_ptr<TjxDebugItem>> fList;
    std::unique_ptr<TjxDebugTimeCount> fTimeCount;
    bool fRecording = false;
    QString fHeader;
    bool fSaveToClipboardAfterInsert = false;
    QString FLogFileName;
    bool FShowMessageAferAddInfo = false;
    bool fWriteLogFileEnabled = false;
};

// The process-wide log, created on first use.
TjxDebugLog &GlobalDebugLog();
// The library's debug switch: off in this program, so False and nothing shown.
bool DebugModeOn(const QString &aMessage);
// Beeps through DebugBeep while the debug switch is on.
void DebugSignal();
// A system beep unless the previous one lies 5 seconds or less back; True when it beeped.
bool DebugBeep();
// The foundation's logging category, "vsk.foundation". Every library logs
// through its own one (ARCHITECTURE.md).
Q_DECLARE_LOGGING_CATEGORY(lcFoundation)

// For errors that cannot be shown (while painting): inside a catch block, notes
// the exception being handled after aWhere, in the process-wide log and as a
// warning of the library's category. With aLogged, a text already in it is not
// noted again (it is added there).
void LogCaughtException(const QLoggingCategory &aCategory, const QString &aWhere,
                        QSet<QString> *aLogged = nullptr);
// The same for an error that is no exception (a refusal shown to the user):
// notes aText after aWhere.
void LogError(const QLoggingCategory &aCategory, const QString &aWhere, const QString &aText,
              QSet<QString> *aLogged = nullptr);
// What DebugBeep sounds with (nothing until the widgets install the system beep).
void SetDebugBeepProc(void (*aProc)());
