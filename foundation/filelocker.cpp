#include "foundation/filelocker.h"

#include "foundation/cp1252.h"
#include "foundation/exceptions.h"
#include "foundation/systemerrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// An open descriptor with an exclusive lock, or -1.
int OpenLocked(const QString &fileName) {
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

TjxFileLocker::~TjxFileLocker() { UnLockAll(); }

bool TjxFileLocker::LockFile(const QString &AFileName, bool aCreateIfNotExists) {
    if (AFileName.isEmpty()) return false;
    if (aCreateIfNotExists && !QFileInfo::exists(AFileName)) CreateEmptyFile(AFileName, true);
    if (!QFileInfo(AFileName).isFile()) return false;
    if (fLockData.count(AFileName)) return false; // already held exclusively
    const int fd = OpenLocked(AFileName);
    if (fd < 0) return false;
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
    if (fd < 0) return true;
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return false;
}

void WriteTextToFile(const QString &aFileName, const QString &aText) {
    QSaveFile file(aFileName);
    const QByteArray bytes = StringToCp1252(aText + QStringLiteral("\r\n"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EInOutError(QStringLiteral("Datei kann nicht geschrieben werden: ") + aFileName +
                          QStringLiteral(" -> ") + FileErrorText(file));
}
