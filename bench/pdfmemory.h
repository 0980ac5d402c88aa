#pragma once
// The memory a piece of PDF work costs, beyond what the program's own peak
// (VmHWM) shows: the memory files (memfd) that this program and the PDF
// worker's processes hold (the output written into one, the sealed files
// handed to and from the worker), which no process maps while they are
// written, and the peak of the worker's processes, where the copying and the
// composition run. Read from /proc on a thread of its own every few
// milliseconds while the work runs. A process's peak (VmHWM) counts the pages
// of the memory files it maps: the worker's processes are measured by their
// own memory (RssAnon) as sampled, the memory files apart.

#include "benchutil.h"

#include "Pmx/pdfworkers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <utility>
#include <vector>

namespace benchutil {

class TPdfMemoryWatch {
public:
    TPdfMemoryWatch() {
        // the heap's free memory given back first: what the work allocates shows as a rise
        malloc_trim(0);
        fOwnBefore = StatusBytes("VmRSS:");
        // where the peak cannot be reset, only a rise above the peak so far shows
        if (!ResetPeak()) fOwnBefore = StatusBytes("VmHWM:");
        for (const long long pid : WorkerProcesses()) fWorkerStart[pid] = OwnMemoryOf(pid);
        if (const qint64 worker = PdfWorkerProcessId(); worker > 0) fForkedStart = OwnMemoryOf(worker);
        Sample();
        fThread = std::thread([this] {
            while (!fStop.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                Sample();
            }
        });
    }
    ~TPdfMemoryWatch() { Stop(); }
    TPdfMemoryWatch(const TPdfMemoryWatch &) = delete;
    TPdfMemoryWatch &operator=(const TPdfMemoryWatch &) = delete;

    // Ends the watch (one last sample first).
    void Stop() {
        if (!fThread.joinable()) return;
        fStop = true;
        fThread.join();
        Sample();
        fOwnPeak = StatusBytes("VmHWM:") - fOwnBefore;
    }
    // How far this program's resident memory rose above its level at the start.
    long long OwnPeak() const { return fOwnPeak; }
    // The most that the memory files held at one time (their pages in memory).
    long long FilesPeak() const { return fFilesPeak; }
    // The most any of the worker's processes (the worker and those it forked)
    // rose in its own memory above what it had at the start (a document a
    // process kept open from before left out); one forked meanwhile above
    // what the worker had, which it shares from its fork on.
    long long WorkerRise() const {
        long long rise = 0;
        for (const auto &[pid, bytes] : fWorkerPeaks) rise = std::max(rise, bytes - fWorkerStart.at(pid));
        return rise;
    }

private:
    static std::vector<long long> WorkerProcesses() {
        std::vector<long long> pids;
        const qint64 worker = PdfWorkerProcessId();
        if (worker <= 0) return pids;
        pids.push_back(worker);
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(worker));
        if (children.open(QIODevice::ReadOnly))
            for (const QByteArray &pid : children.readAll().split(' '))
                if (const long long n = pid.trimmed().toLongLong(); n > 0) pids.push_back(n);
        return pids;
    }

    // A value of a process's status in bytes ("VmHWM:", "VmRSS:"); 0 when unknown.
    static long long StatusOf(long long aPid, const QByteArray &aKey) {
        QFile status(QStringLiteral("/proc/%1/status").arg(aPid));
        if (!status.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith(aKey)) return line.mid(aKey.size()).trimmed().split(' ').first().toLongLong() * 1024;
        return 0;
    }
    static long long OwnMemoryOf(long long aPid) { return StatusOf(aPid, "RssAnon:"); }

    // The memory files a process holds, open or mapped: their pages in memory by device and inode.
    static void MemoryFilesOf(const QString &aProc, std::map<std::pair<dev_t, ino_t>, long long> &aFiles) {
        const auto add = [&](const QString &aPath) {
            struct stat info {};
            if (stat(QFile::encodeName(aPath).constData(), &info) == 0)
                aFiles[{info.st_dev, info.st_ino}] = static_cast<long long>(info.st_blocks) * 512;
        };
        const QString fds = aProc + QStringLiteral("/fd");
        for (const QString &fd : QDir(fds).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            const QString path = fds + u'/' + fd;
            if (QFile::symLinkTarget(path).startsWith(QStringLiteral("/memfd:"))) add(path);
        }
        QFile maps(aProc + QStringLiteral("/maps"));
        if (!maps.open(QIODevice::ReadOnly)) return;
        for (const QByteArray &line : maps.readAll().split('\n'))
            if (line.contains(" /memfd:")) add(aProc + QStringLiteral("/map_files/") + QString::fromLatin1(line.left(line.indexOf(' '))));
    }

    void Sample() {
        std::map<std::pair<dev_t, ino_t>, long long> files;
        MemoryFilesOf(QStringLiteral("/proc/self"), files);
        for (const long long pid : WorkerProcesses()) {
            const long long own = OwnMemoryOf(pid);
            // one forked meanwhile starts with what it shares with the worker
            if (!fWorkerStart.count(pid)) fWorkerStart[pid] = fForkedStart;
            fWorkerPeaks[pid] = std::max(fWorkerPeaks[pid], own);
            MemoryFilesOf(QStringLiteral("/proc/%1").arg(pid), files);
        }
        long long sum = 0;
        for (const auto &[file, bytes] : files) sum += bytes;
        fFilesPeak = std::max(fFilesPeak, sum);
    }

    long long fOwnBefore = 0;
    long long fOwnPeak = 0;
    long long fFilesPeak = 0;
    std::map<long long, long long> fWorkerPeaks;
    std::map<long long, long long> fWorkerStart;
    long long fForkedStart = 0;
    std::atomic<bool> fStop{false};
    std::thread fThread;
};

} // namespace benchutil
