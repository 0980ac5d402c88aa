#include "catalogue/model/services.h"

#include "foundation/clipboard.h"

#include <QBuffer>

#include <chrono>
#include <ctime>

Q_LOGGING_CATEGORY(lcCatalogue, "vsk.catalogue")

namespace {

TVskxClock &InstalledClock() {
    static TVskxClock clock;
    return clock;
}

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

class TSystemClipboard : public TVskxClipboard {
public:
    bool HasFormat(const QString &aFormatName) override { return ClipboardHasFormatName(aFormatName); }
    QByteArray Data(const QString &aFormatName) override {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        CopyStreamFromClipboard(aFormatName, buffer);
        return buffer.data();
    }
    void SetData(const QString &aFormatName, const QByteArray &aData) override {
        QByteArray bytes = aData;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CopyStreamToClipboard(aFormatName, buffer);
    }
    void SetText(const QString &aText) override { TextToClipboard(aText); }
};

TVskxBusyCursor *&InstalledBusyCursor() {
    static TVskxBusyCursor *cursor = nullptr;
    return cursor;
}

TVskxClipboard *&InstalledClipboard() {
    static TVskxClipboard *clipboard = nullptr;
    return clipboard;
}

} // namespace

TDateTime VskxNow() {
    const TVskxClock &clock = InstalledClock();
    return clock ? clock() : SystemNow();
}

TVskxClock SetVskxClock(TVskxClock aClock) {
    TVskxClock previous = std::move(InstalledClock());
    InstalledClock() = std::move(aClock);
    return previous;
}

TVskxClipboard &VskxClipboard() {
    static TSystemClipboard system;
    TVskxClipboard *installed = InstalledClipboard();
    return installed ? *installed : system;
}

TVskxClipboard *SetVskxClipboard(TVskxClipboard *aClipboard) {
    TVskxClipboard *previous = InstalledClipboard();
    InstalledClipboard() = aClipboard;
    return previous;
}

TVskxBusyCursor *SetVskxBusyCursor(TVskxBusyCursor *aBusyCursor) {
    TVskxBusyCursor *previous = InstalledBusyCursor();
    InstalledBusyCursor() = aBusyCursor;
    return previous;
}

TVskxBusyScope::TVskxBusyScope() : fCursor(InstalledBusyCursor()) {
    if (fCursor) fCursor->Push();
}

TVskxBusyScope::~TVskxBusyScope() {
    if (fCursor) fCursor->Pop();
}
