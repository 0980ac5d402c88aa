/*
 * Takes exclusive flock() locks without waiting and keeps each one as an open descriptor in a map
 * keyed by the file name as given. LockFile opens the file itself, while KeepLocked adopts a
 * descriptor the caller already has; closing the stored descriptor is what gives a lock up. The
 * free functions below work without that map, and FileInUse tests a file by briefly locking it.
 */
#include "foundation/filelocker.h"

#include "foundation/cp1252.h"
#include "foundation/exceptions.h"
#include "foundation/filewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// The descriptor still names what the path names.
bool StillNamed(int fd, const QByteArray &path) {
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// An open descriptor with an exclusive lock, or -1 with errno set. A file
// replaced between the opening and the locking (a save moving its new
// version into place) is opened again: the lock is the current file's.
int OpenLocked(const QString &fileName) {
    const QByteArray path = QFile::encodeName(fileName);
    for (int attempt = 0;; ++attempt) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // close() may overwrite errno, and callers read the reason for the failed lock from
            // it.
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        if (StillNamed(fd, path)) return fd;
        ::close(fd);
        // Attempts count from 0, so after the eleventh replaced file the name is reported as held
        // instead of looping on.
        if (attempt == 10) {
            errno = EWOULDBLOCK;
            return -1;
        }
    }
}
} // namespace

TjxFileLocker::~TjxFileLocker() { UnLockAll(); }

bool TjxFileLocker::LockFile(const QString &AFileName, bool aCreateIfNotExists) {
    fLastError = ENOENT;
    if (AFileName.isEmpty()) return false;
    if (aCreateIfNotExists && !QFileInfo::exists(AFileName)) CreateEmptyFile(AFileName, true);
    if (!QFileInfo(AFileName).isFile()) return false;
    fLastError = EWOULDBLOCK;
    // Compares the spelling only: the same file under another path gets past here, but flock() on
    // its fresh descriptor then fails with EWOULDBLOCK.
    if (fLockData.count(AFileName)) return false; // already held exclusively
    const int fd = OpenLocked(AFileName);
    if (fd < 0) {
        fLastError = errno;
        return false;
    }
    fLastError = 0;
    fLockData.emplace(AFileName, fd);
    return true;
}

bool TjxFileLocker::KeepLocked(const QString &AFileName, int aDescriptor) {
    fLastError = EWOULDBLOCK;
    if (AFileName.isEmpty() || fLockData.count(AFileName)) return false;
    // A duplicate shares the caller's open file description, so flock() succeeds even if the
    // caller already holds the lock, and the lock outlives the caller's own close. A name already
    // in the map is refused above, so its old lock must be released first.
    const int fd = ::fcntl(aDescriptor, F_DUPFD_CLOEXEC, 0);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        fLastError = errno;
        if (fd >= 0) ::close(fd);
        return false;
    }
    fLastError = 0;
    fLockData.emplace(AFileName, fd);
    return true;
}

bool TjxFileLocker::UnLockFile(const QString &AFileName) {
    const auto it = fLockData.find(AFileName);
    if (it == fLockData.end()) return false;
    ::close(it->second);
    fLockData.erase(it);
    return true;
}

void TjxFileLocker::UnLockAll() {
    for (const auto &[name, fd] : fLockData) ::close(fd);
    fLockData.clear();
}

bool TjxFileLocker::FileIsLocked(const QString &AFileName) const { return fLockData.count(AFileName) > 0; }

bool CreateEmptyFile(const QString &aFileName, bool aCreateFolder) {
    const QString folder = QFileInfo(aFileName).absolutePath();
    if (aCreateFolder && !QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("Verzeichnis kann nicht angelegt werden: ") + folder);
    if (!QFileInfo(folder).isDir()) return false;
    QFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.close();
    return true;
}

bool FileInUse(const QString &aFileName) {
    if (!QFileInfo::exists(aFileName)) return false;
    const int fd = OpenLocked(aFileName);
    // A file locked by this very process counts as in use too, since OpenLocked opens it anew.
    if (fd < 0) return true;
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return false;
}

void WriteTextToFile(const QString &aFileName, const QString &aText) {
    // Empty text still gives a file of two bytes, CR LF.
    jxWriteFileWhole(aFileName, StringToCp1252(aText + QStringLiteral("\r\n")));
}
