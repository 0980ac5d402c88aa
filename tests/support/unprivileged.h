#pragma once
// Opens files as a user without special rights for the scope: a test run by
// root takes the file-system identity of "nobody" (setfsuid, this thread
// only), which also drops root's right to read any file. Without root nothing
// changes: the test's own user has no such right.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <utility>
#include <vector>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

class TUnprivilegedScope {
public:
    static constexpr uid_t kNobody = 65534;
    TUnprivilegedScope() {
        if (::geteuid() != 0) return;
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
        fChanged = true;
    }
    ~TUnprivilegedScope() {
        if (!fChanged) return;
        ::setfsuid(0);
        ::setfsgid(0);
    }
    TUnprivilegedScope(const TUnprivilegedScope &) = delete;
    TUnprivilegedScope &operator=(const TUnprivilegedScope &) = delete;

private:
    bool fChanged = false;
};

// For the scope, a file that the user of TUnprivilegedScope may read but not
// change, in a folder that user may write into. The file, made anew with
// aBytes or taken as it is when they are null, is the user's own and
// read-only (0444), or with aOtherUser another user's, writable by its owner
// alone (0644; without root, which gives no file away, the user's own
// read-only file). The folders from aTop down to the file's are opened to
// every user and put back at the end.
class TWriteProtectedFile {
public:
    // What a writer says of such a file.
    static QString Says() { return QStringLiteral("Die Datei ist schreibgeschützt: keine Berechtigung, sie zu ändern."); }

    TWriteProtectedFile(const QString &aTop, const QString &aFile, const QByteArray &aBytes = QByteArray(),
                        bool aOtherUser = false)
        : fFile(aFile), fBytes(aBytes) {
        const QString top = QDir(aTop).absolutePath();
        for (QString folder = QFileInfo(aFile).absolutePath(); folder.startsWith(top);
             folder = QFileInfo(folder).absolutePath()) {
            struct stat st {};
            if (::stat(Path(folder).constData(), &st) != 0) break;
            fFolders.emplace_back(folder, st.st_mode & 07777);
            ::chmod(Path(folder).constData(), fFolders.size() == 1 ? 0777 : (st.st_mode & 07777) | 0055);
            if (folder == top) break;
        }
        QFile file(aFile);
        if (aBytes.isNull()) {
            if (file.open(QIODevice::ReadOnly)) fBytes = file.readAll();
        } else {
            QFile::remove(aFile);
            if (file.open(QIODevice::WriteOnly)) file.write(aBytes);
        }
        file.close();
        const bool root = ::geteuid() == 0;
        ::chmod(Path(aFile).constData(), aOtherUser && root ? 0644 : 0444);
        if (root) {
            const uid_t owner = aOtherUser ? 0 : TUnprivilegedScope::kNobody;
            const int given = ::chown(Path(aFile).constData(), owner, owner);
            (void)given;
        }
        ::stat(Path(aFile).constData(), &fStat);
    }
    ~TWriteProtectedFile() {
        ::chmod(Path(fFile).constData(), 0600);
        for (const auto &[folder, mode] : fFolders) ::chmod(Path(folder).constData(), mode);
    }
    TWriteProtectedFile(const TWriteProtectedFile &) = delete;
    TWriteProtectedFile &operator=(const TWriteProtectedFile &) = delete;

    // The file as it was made: its bytes, and the same file with its owner and mode.
    bool Unchanged() const {
        QFile file(fFile);
        struct stat st {};
        return file.open(QIODevice::ReadOnly) && file.readAll() == fBytes && ::stat(Path(fFile).constData(), &st) == 0 &&
               st.st_ino == fStat.st_ino && st.st_uid == fStat.st_uid && st.st_mode == fStat.st_mode;
    }
    // Lets the user change the file, to show that only its protection stood in the way.
    void Release() const {
        ::chmod(Path(fFile).constData(), 0666);
    }

private:
    static QByteArray Path(const QString &aName) { return QFile::encodeName(aName); }

    QString fFile;
    QByteArray fBytes;
    struct stat fStat {};
    std::vector<std::pair<QString, mode_t>> fFolders;
};
