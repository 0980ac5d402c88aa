/*
 * Keeps timestamped debug lines in memory and measures named stopwatches; one process-wide log
 * owns its own stopwatch set. A message passes from LogError or AddInfo into AddLine, which stores
 * it, calls the event and then mirrors the whole log to the clipboard or a file when those options
 * are on. Stopwatches are created on first mention, keyed by namespace and name, and each
 * namespace remembers the item started last. Stopwatches and the debug beep read the same
 * replaceable clock, and the registered reset restores that clock, the beep state and the log.
 */
#include "foundation/debuglog.h"

#include "foundation/clipboard.h"
#include "foundation/cp1252.h"
#include "foundation/exceptions.h"
#include "foundation/filelocker.h"
#include "foundation/filewrite.h"
#include "foundation/notifier.h"
#include "foundation/programstate.h"

#include <chrono>

namespace {
const QString CRLF = QStringLiteral("\r\n");

qint64 SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Milliseconds as "mm:ss:zzz", modulo one hour.
QString DifferenceText(qint64 ms) {
    ms %= 3600000;
    // The remainder keeps the sign, so a clock set back by one second gives -1000 and shows as
    // 59:59:000. A forward step of 3725042 ms leaves 125042 and shows as 02:05:042.
    if (ms < 0) ms += 3600000;
    return QStringLiteral("%1:%2:%3")
        .arg(ms / 60000, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// Whole number with "." as thousands separator.
QString GroupThousands(qint64 value) {
    QString digits = QString::number(value < 0 ? -value : value);
    // Works from the right, so earlier insertions do not shift later positions: 1234567 becomes
    // 1234.567 and then 1.234.567. The sign is added afterwards so that it is not counted as a
    // digit.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char('.'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}
} // namespace

// ---------------------------------------------------------------- stopwatch item

std::function<qint64()> TjxDebugTimeCountItem::TickCount = SteadyMilliseconds;

void TjxDebugTimeCountItem::Reset() {
    fElapsedTime = 0;
    fCount = 0;
}

void TjxDebugTimeCountItem::Start(bool aIncCount) {
    if (aIncCount) ++fCount;
    fTimeStart = TickCount();
    fRunning = true;
}

// Adds the span since the last Start to the total, which does not move while the stopwatch runs:
// started at 1000 and stopped at 1250, it grows by 250.
void TjxDebugTimeCountItem::Stop() {
    // A second Stop must not get past here: fTimeStart is 0 by then, and the whole clock value
    // would be added.
    if (!fRunning) return;
    fElapsedTime += TickCount() - fTimeStart;
    fTimeStart = 0;
    fRunning = false;
}

QString TjxDebugTimeCountItem::CountStr() const { return QString::number(fCount); }

QString TjxDebugTimeCountItem::ElapsedMsStr() const { return GroupThousands(fElapsedTime) + QStringLiteral(" ms"); }

QString TjxDebugTimeCountItem::InfoStr() const {
    return fNameSpace + QStringLiteral("->") + fItemName + QStringLiteral(" -> count: ") + CountStr() +
           QStringLiteral("  time: ") + ElapsedMsStr() + CRLF;
}

// ---------------------------------------------------------------- stopwatch set

TjxDebugTimeCount::TjxDebugTimeCount() { PushNameSpace(QStringLiteral("BasisNS")); }

// Finds the item or creates it, so even a query such as Count adds an item to the reports. The map
// owns the items, and the list keeps plain pointers in order of creation for InfoStr. Items are
// never removed one by one, so a returned pointer stays valid as long as this set.
TjxDebugTimeCountItem *TjxDebugTimeCount::ItemFromName(const QString &aNameSpace, const QString &aItemName) {
    const QString key = aNameSpace + QLatin1Char(':') + aItemName;
    auto it = fTimeCountData.find(key);
    if (it != fTimeCountData.end()) return it->second.get();
    auto item = std::make_unique<TjxDebugTimeCountItem>();
    item->Reset();
    item->SetItemname(aItemName);
    item->SetNameSpace(aNameSpace);
    // Taken before the move below, which leaves item empty.
    TjxDebugTimeCountItem *raw = item.get();
    fTimeCountData.emplace(key, std::move(item));
    fTimeCountItemList.push_back(raw);
    return raw;
}

TjxDebugTimeCountItem *TjxDebugTimeCount::ItemFromName(const QString &aItemName) {
    return ItemFromName(fActiveNameSpace, aItemName);
}

void TjxDebugTimeCount::Start(const QString &aItemName, bool aIncCount) {
    ItemFromName(aItemName)->Start(aIncCount);
    SetLastStartItemName(aItemName);
}

// The name is looked up in the active namespace, so an item started before PushNameSpace can be
// stopped by name only after the matching PopNameSpace.
void TjxDebugTimeCount::Stop(const QString &aItemName) { ItemFromName(aItemName)->Stop(); }

void TjxDebugTimeCount::Stop() { Stop(GetLastStartItemName()); }

void TjxDebugTimeCount::StopStart(const QString &aItemName, bool aIncCount) {
    const QString last = GetLastStartItemName();
    // Checked before anything is stopped; the remembered name is empty until the first Start in a
    // namespace and again after it is pushed.
    if (last.isEmpty())
        throw Exception(QStringLiteral("TjxDebugTimeCount.StopStart -> Kein vorheriges Start angegeben"));
    Stop(last);
    Start(aItemName, aIncCount);
}

void TjxDebugTimeCount::Reset(const QString &aItemName) { ItemFromName(aItemName)->Reset(); }

void TjxDebugTimeCount::Reset() {
    for (TjxDebugTimeCountItem *item : fTimeCountItemList) item->Reset();
}

void TjxDebugTimeCount::IncCount(const QString &aItemName) { ItemFromName(aItemName)->IncCount(); }
qint64 TjxDebugTimeCount::Count(const QString &aItemName) { return ItemFromName(aItemName)->Count(); }
QString TjxDebugTimeCount::CountStr(const QString &aItemName) { return ItemFromName(aItemName)->CountStr(); }
qint64 TjxDebugTimeCount::ElapsedMs(const QString &aItemName) { return ItemFromName(aItemName)->ElapsedMs(); }
QString TjxDebugTimeCount::ElapsedMsStr(const QString &aItemName) { return ItemFromName(aItemName)->ElapsedMsStr(); }

// Only the entry of the new namespace is blanked. The outer namespace keeps its last started item
// in the map, so a parameterless Stop works there again after PopNameSpace.
void TjxDebugTimeCount::PushNameSpace(const QString &aNewNameSpace) {
    fNameSpaceStack.push_back(fActiveNameSpace);
    fActiveNameSpace = aNewNameSpace;
    SetLastStartItemName(QString());
}

void TjxDebugTimeCount::PopNameSpace() {
    // The constructor's own push left the initial empty namespace at the bottom of the stack, so a
    // size of 1 means that only BasisNS is active.
    if (fNameSpaceStack.size() <= 1) throw Exception(QStringLiteral("TjxDebugTimeCount.PopNameSpace"));
    // Has to come before the switch, since it blanks the entry of whichever namespace is active.
    SetLastStartItemName(QString());
    fActiveNameSpace = fNameSpaceStack.back();
    fNameSpaceStack.pop_back();
}

QString TjxDebugTimeCount::InfoStr() const {
    QString s;
    for (const TjxDebugTimeCountItem *item : fTimeCountItemList) s += item->InfoStr();
    return s;
}

QString TjxDebugTimeCount::InfoStr(const QString &aNameSpace) const {
    QString s;
    for (const TjxDebugTimeCountItem *item : fTimeCountItemList)
        if (item->NameSpace().startsWith(aNameSpace, Qt::CaseInsensitive)) s += item->InfoStr();
    return s;
}

QString TjxDebugTimeCount::InfoStr(qint64 aMinCountToExport) const {
    QString s;
    for (const TjxDebugTimeCountItem *item : fTimeCountItemList)
        if (item->Count() >= aMinCountToExport) s += item->InfoStr();
    return s;
}

void TjxDebugTimeCount::SaveInfoStrToFile(const QString &aFilenameFullpath) const {
    WriteTextToFile(aFilenameFullpath, InfoStr());
}

QString TjxDebugTimeCount::GetLastStartItemName() const {
    const auto it = fLastStartItemName.find(fActiveNameSpace);
    return it == fLastStartItemName.end() ? QString() : it->second;
}

void TjxDebugTimeCount::SetLastStartItemName(const QString &aItemName) {
    fLastStartItemName[fActiveNameSpace] = aItemName;
}

// ---------------------------------------------------------------- log

TjxDebugLog::TjxDebugLog() : fTimeCount(std::make_unique<TjxDebugTimeCount>()) {}

TjxDebugLog::~TjxDebugLog() {
    fTimeCount.reset();
    Clear();
}

void TjxDebugLog::Clear() { fList.clear(); }

void TjxDebugLog::ResetToStart() {
    Clear();
    // Destroys the old set with its items, so pointers obtained earlier from TimeCount() or
    // ItemFromName must not be used afterwards.
    fTimeCount = std::make_unique<TjxDebugTimeCount>();
    fRecording = false;
    fHeader.clear();
    fSaveToClipboardAfterInsert = false;
    FLogFileName.clear();
    FShowMessageAferAddInfo = false;
    fWriteLogFileEnabled = false;
    OnAddInfo = nullptr;
}

void TjxDebugLog::DoAddInfo(TjxDebugItem *aItem) {
    if (OnAddInfo) OnAddInfo(this, aItem);
}

// Stores the line first, so that the event handler and both mirrors already see it. Each mirror
// writes the complete log again, so the cost of a line grows with the length of the log.
void TjxDebugLog::AddLine(const QString &aInfo, const QString &aHeader, bool aSeparator) {
    auto item = std::make_unique<TjxDebugItem>();
    item->SetInfo(aInfo);
    item->SetHeader(aHeader);
    item->SetIsSeparator(aSeparator);
    item->SetTimeStamp(NowSerial());
    fList.push_back(std::move(item));
    // Passes the stored item, because the local pointer is empty after the move. The list keeps
    // ownership, and the item lives until Clear.
    DoAddInfo(fList.back().get());
    if (fSaveToClipboardAfterInsert) SaveToClipboard();
    if (fWriteLogFileEnabled) SaveToFile();
}

void TjxDebugLog::AddInfo(const QString &aInfo) {
    if (!fRecording) return;
    AddLine(aInfo, fHeader, false);
    if (FShowMessageAferAddInfo) ShowBox(aInfo);
}

void TjxDebugLog::AddSeparator() {
    if (!fRecording) return;
    AddLine(QString(), QString(), true);
}

void TjxDebugLog::AppendDebuginfoToStrings(TStrings &aStrings) const {
    aStrings.BeginUpdate();
    const TjxDebugItem *previous = nullptr;
    for (const auto &item : fList) {
        if (item->IsSeparator()) {
            aStrings.Add(QString(54, QLatin1Char('*')));
            continue;
        }
        QString line = FormatDateTime(QStringLiteral("hh:nn:ss:zzz"), item->TimeStamp()) + QLatin1Char(' ');
        if (previous) {
            // Time stamps are serial dates counted in days, so the difference is scaled to
            // milliseconds and rounded to absorb floating-point error.
            const qint64 ms = qint64(std::llround((item->TimeStamp() - previous->TimeStamp()) * kMSecsPerDay));
            line += DifferenceText(ms) + QLatin1Char(' ');
        } else {
            // As wide as a difference text of nine characters plus its blank, so the messages line
            // up.
            line += QString(10, QLatin1Char(' '));
        }
        aStrings.Add(line + item->Info());
        // Separators skip this, so the next line shows the time since the last real message.
        previous = item.get();
    }
    aStrings.EndUpdate();
}

void TjxDebugLog::DebuginfoToStrings(TStrings &aStrings) const {
    aStrings.Clear();
    AppendDebuginfoToStrings(aStrings);
}

QString TjxDebugLog::DebuginfoAsString() const {
    TStringList lines;
    AppendDebuginfoToStrings(lines);
    return lines.Text();
}

void TjxDebugLog::SaveToClipboard() const {
    try {
        TextToClipboard(DebuginfoAsString());
    } catch (...) {
        // a developer's aid: never disturbs the caller
    }
}

void TjxDebugLog::SaveToFile() const {
    if (FLogFileName.isEmpty()) return;
    try {
        jxWriteFileWhole(FLogFileName, StringToCp1252(DebuginfoAsString()));
    } catch (const Exception &e) {
        // a developer's aid: the caller goes on, the previous file stays; the
        // failure is noted once (not in this log, which would write again)
        static QSet<QString> noted;
        if (!noted.contains(e.Message())) {
            noted.insert(e.Message());
            qCWarning(lcFoundation, "TjxDebugLog.SaveToFile: %s", qUtf8Printable(e.Message()));
        }
    }
}

void TjxDebugLog::ShowMessage(const QString &aText) const {
    if (fRecording) ShowBox(fHeader + CRLF + aText);
}

void TjxDebugLog::ShowBox(const QString &aText) const { jxNotifier().Info(aText, QStringLiteral("jxDebug")); }

TjxDebugLog &GlobalDebugLog() {
    static const std::unique_ptr<TjxDebugLog> log = std::make_unique<TjxDebugLog>();
    return *log;
}

bool DebugModeOn(const QString &) { return false; }

void DebugSignal() {
    if (DebugModeOn(QString())) DebugBeep();
}

namespace {
struct BeepState {
    qint64 last = 0;
    // Tells a first beep from a later one; last alone cannot, as 0 may be a valid clock value.
    bool beeped = false;
};
BeepState gBeep;
void (*gBeepProc)() = nullptr;

// Leaves gBeepProc alone, so an installed beep survives a reset.
void ResetDebugState() {
    gBeep = BeepState();
    TjxDebugTimeCountItem::TickCount = SteadyMilliseconds;
    GlobalDebugLog().ResetToStart();
}
// Exists for its initializer, which registers the reset during static initialization.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset(&ResetDebugState);
} // namespace

void SetDebugBeepProc(void (*aProc)()) { gBeepProc = aProc; }

bool DebugBeep() {
    const qint64 now = TjxDebugTimeCountItem::TickCount();
    // With a beep at 10000, a call at 15000 is still refused and one at 15001 beeps. Refused calls
    // do not move the time, so steady calling cannot silence the beep for good.
    if (gBeep.beeped && now - gBeep.last <= 5000) return false;
    if (gBeepProc) gBeepProc();
    gBeep.last = now;
    gBeep.beeped = true;
    return true;
}

Q_LOGGING_CATEGORY(lcFoundation, "vsk.foundation")

void LogCaughtException(const QLoggingCategory &aCategory, const QString &aWhere, QSet<QString> *aLogged) {
    QString error;
    try {
        // Rethrows the exception being handled to find its type. With none being handled, this
        // would end the program through std::terminate.
        throw;
    } catch (const Exception &e) {
        error = e.Message();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("unbekannter Fehler");
    }
    LogError(aCategory, aWhere, error, aLogged);
}

void LogError(const QLoggingCategory &aCategory, const QString &aWhere, const QString &aText, QSet<QString> *aLogged) {
    const QString text = aWhere + QStringLiteral(": ") + aText;
    if (aLogged) {
        // The key includes aWhere, so the same error from another place is still noted.
        if (aLogged->contains(text)) return;
        aLogged->insert(text);
    }
    GlobalDebugLog().AddInfo(text);
    // Issued whether or not the debug log is recording, whereas AddInfo drops the text when it is
    // not.
    qCWarning(aCategory, "%s", qUtf8Printable(text));
}
