#include "foundation/filewrite.h"

#include "foundation/systemerrors.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kNameMaxFallback = 255;
// A temporary is "<name>.vskdesigner-XXXXXXXX.tmp": the mark keeps it apart
// from a user's own files beside the file.
constexpr QLatin1String kTemporaryMark(".vskdesigner-");
constexpr QLatin1String kTemporaryEnd(".tmp");
constexpr int kRandomLength = 8;
constexpr qsizetype kTemporarySuffixBytes = kTemporaryMark.size() + kRandomLength + kTemporaryEnd.size();
// "~" and eight hex digits of the full name.
constexpr qsizetype kMarkBytes = 9;
constexpr qsizetype kSinkChunk = 64 * 1024;

QString Quoted(const QString &aText) { return QLatin1Char('"') + aText + QLatin1Char('"'); }

QByteArray Encoded(const QString &aName) { return QFile::encodeName(aName); }

// The longest name the folder's file system takes, in bytes.
int NameMax(const QString &aFolder) {
    const long max = ::pathconf(Encoded(aFolder.isEmpty() ? QStringLiteral(".") : aFolder).constData(), _PC_NAME_MAX);
    return max > 0 ? int(max) : kNameMaxFallback;
}

// The longest start of the name whose encoding takes at most aBytes, cut
// between characters.
QString CutToBytes(const QString &aName, qsizetype aBytes) {
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < aName.size()) {
        const qsizetype length =
            aName.at(i).isHighSurrogate() && i + 1 < aName.size() && aName.at(i + 1).isLowSurrogate() ? 2 : 1;
        const qsizetype bytes = Encoded(aName.mid(i, length)).size();
        if (used + bytes > aBytes) break;
        used += bytes;
        i += length;
    }
    return aName.left(i);
}

// The name, or where the name and a suffix of aSuffixBytes would not fit, its
// shortened form with the mark of the full name.
QString FittedBase(const QString &aName, qsizetype aSuffixBytes, int aNameMax) {
    if (Encoded(aName).size() + aSuffixBytes <= aNameMax) return aName;
    const QByteArray mark = QCryptographicHash::hash(aName.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    const qsizetype room = std::max<qsizetype>(0, aNameMax - aSuffixBytes - kMarkBytes);
    return CutToBytes(aName, room) + QLatin1Char('~') + QString::fromLatin1(mark);
}

// The file a write replaces: a link resolved, absolute.
QFileInfo ReplacedFile(const QString &aFileName) {
    const QFileInfo given(aFileName);
    return QFileInfo(given.exists() ? given.canonicalFilePath() : given.absoluteFilePath());
}

// The name part of the temporaries of the file in the folder.
QString TemporaryBase(const QString &aFolder, const QString &aName) {
    return FittedBase(aName, kTemporarySuffixBytes, NameMax(aFolder));
}

// Whether the path (not followed) names the file that was opened as aOpened.
bool Names(const QByteArray &aPath, const struct stat &aOpened) {
    struct stat named {};
    return ::lstat(aPath.constData(), &named) == 0 && named.st_dev == aOpened.st_dev && named.st_ino == aOpened.st_ino;
}

// Whether the name is one of the temporaries whose name part is aBase.
bool IsTemporaryOf(const QString &aName, const QString &aBase) {
    const qsizetype prefix = aBase.size() + kTemporaryMark.size();
    if (aName.size() != prefix + kRandomLength + kTemporaryEnd.size() || !aName.startsWith(aBase) ||
        QStringView(aName).sliced(aBase.size(), kTemporaryMark.size()) != kTemporaryMark ||
        !aName.endsWith(kTemporaryEnd))
        return false;
    const QStringView random = QStringView(aName).sliced(prefix, kRandomLength);
    return std::all_of(random.begin(), random.end(), [](QChar c) {
        return c.unicode() < 128 && (std::isalnum(int(c.unicode())) != 0);
    });
}

// Removes the temporaries of the file aName in the folder that no one holds
// locked (a write still going on holds its own); a folder, a link or a file
// of another name stays. Returns how many went.
int RemoveStaleTemporaries(const QString &aFolder, const QString &aName) {
    const QString base = TemporaryBase(aFolder, aName);
    const QByteArray folder = Encoded(aFolder);
    DIR *entries = ::opendir(folder.constData());
    if (!entries) return 0;
    int removed = 0;
    while (const dirent *entry = ::readdir(entries)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!IsTemporaryOf(name, base)) continue;
        const QByteArray path = folder + '/' + entry->d_name;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            Names(path, opened) && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(entries);
    return removed;
}

// Whether this user may change the file; raises where it may not.
void RefuseWriteProtected(const QString &aFile) {
    // the effective identity decides, as for the write itself
    if (::faccessat(AT_FDCWD, Encoded(aFile).constData(), W_OK, AT_EACCESS) == 0) return;
    if (errno == EACCES || errno == EPERM)
        throw EInOutError(QStringLiteral("Die Datei ist schreibgeschützt: keine Berechtigung, sie zu ändern."));
}

QString RandomPart() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString part;
    for (int i = 0; i < kRandomLength; ++i)
        part += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)]);
    return part;
}

bool SyncFolder(const QString &aFolder) {
    const int fd = ::open(Encoded(aFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool WriteAll(int aFd, const char *aData, qint64 aLength, int &aErrno) {
    while (aLength > 0) {
        const ssize_t written = ::write(aFd, aData, size_t(aLength));
        if (written < 0) {
            if (errno == EINTR) continue;
            aErrno = errno;
            return false;
        }
        aData += written;
        aLength -= written;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- the error

EjxFileWriteError::EjxFileWriteError(const QString &aFileName, const QString &aReason, bool aPreviousKept)
    : EInOutError(QStringLiteral("Die Datei ") + Quoted(aFileName) + QStringLiteral(" wurde nicht geschrieben") +
                  (aPreviousKept ? QStringLiteral("; die bisherige Fassung ist unverändert. ") : QStringLiteral(". ")) +
                  aReason),
      fFileName(aFileName), fReason(aReason), fPreviousKept(aPreviousKept) {}

QString EjxFileWriteError::Details() const {
    return fPreviousKept ? fReason + QStringLiteral("\r\nDie bisherige Fassung ist unverändert.") : fReason;
}

// ---------------------------------------------------------------- the temporary's device

// Writes into a descriptor through a buffer of its own; large blocks go
// straight through. The first failure stays: every later write fails and
// Error() keeps its errno.
class TjxFileReplacement::TSink final : public QIODevice {
public:
    explicit TSink(int aDescriptor) : fDescriptor(aDescriptor), fBuffer(new char[kSinkChunk]) {
        open(QIODevice::WriteOnly);
    }
    ~TSink() override { close(); }
    int Error() const { return fErrno; }
    bool WriteOut() {
        if (fErrno != 0) return false;
        const qint64 used = std::exchange(fUsed, 0);
        return Put(fBuffer.get(), used);
    }
    bool seek(qint64 aPosition) override {
        if (!WriteOut()) return false;
        if (::lseek(fDescriptor, aPosition, SEEK_SET) < 0) {
            fErrno = errno;
            setErrorString(SystemErrorText(fErrno));
            return false;
        }
        return QIODevice::seek(aPosition);
    }
    qint64 size() const override {
        struct stat st {};
        const qint64 onDisk = ::fstat(fDescriptor, &st) == 0 ? qint64(st.st_size) : 0;
        return std::max(onDisk, pos());
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *aData, qint64 aLength) override {
        if (fUsed + aLength > kSinkChunk && !WriteOut()) return -1;
        if (aLength >= kSinkChunk) return Put(aData, aLength) ? aLength : -1;
        if (fErrno != 0) return -1;
        std::memcpy(fBuffer.get() + fUsed, aData, size_t(aLength));
        fUsed += aLength;
        return aLength;
    }

private:
    bool Put(const char *aData, qint64 aLength) {
        if (fErrno != 0) return false;
        int error = 0;
        if (WriteAll(fDescriptor, aData, aLength, error)) return true;
        fErrno = error;
        setErrorString(SystemErrorText(error));
        return false;
    }

    int fDescriptor;
    int fErrno = 0;
    std::unique_ptr<char[]> fBuffer;
    qint64 fUsed = 0;
};

// ---------------------------------------------------------------- the replacement

TjxFileReplacement::TjxFileReplacement(const QString &aFileName) {
    const QFileInfo info = ReplacedFile(aFileName);
    fTarget = info.absoluteFilePath();
    fFolder = info.absolutePath();
    fExisted = info.exists();
    if (fExisted && !info.isFile()) throw EInOutError(Quoted(fTarget) + QStringLiteral(" ist keine Datei."));
    struct stat previous {};
    const bool keepMode = fExisted && ::stat(Encoded(fTarget).constData(), &previous) == 0;

    // a file this user may not change is not replaced either
    if (fExisted) RefuseWriteProtected(fTarget);
    // what killed writes of the file left goes first (it may be the room this write needs)
    RemoveStaleTemporaries(fFolder, info.fileName());

    const QString base = fFolder + QLatin1Char('/') + TemporaryBase(fFolder, info.fileName());
    for (int attempt = 0; fDescriptor < 0; ++attempt) {
        fTemporary = base + kTemporaryMark + RandomPart() + kTemporaryEnd;
        // the mode of a new file as the user's umask makes it
        const QByteArray path = Encoded(fTemporary);
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // locked from the start: a clean-up of stale temporaries leaves it
            // alone. One that took it first removes it: a new name then, and
            // the name made here goes where it still names the file it made.
            struct stat opened {};
            const bool made = ::fstat(fd, &opened) == 0;
            if (made && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && Names(path, opened)) {
                fDescriptor = fd;
                break;
            }
            if (made && Names(path, opened)) ::unlink(path.constData());
            ::close(fd);
            if (attempt < 100) continue;
            errno = EBUSY;
        } else if (errno == EEXIST && attempt < 100) {
            continue;
        }
        const QString reason = SystemErrorText(errno);
        fTemporary.clear();
        throw EInOutError(QStringLiteral("Im Ordner ") + Quoted(fFolder) +
                          QStringLiteral(" kann keine Datei angelegt werden: ") + reason);
    }
    if (keepMode) ::fchmod(fDescriptor, previous.st_mode & 07777);
    fSink = std::make_unique<TSink>(fDescriptor);
}

std::unique_ptr<TjxFileReplacement> TjxFileReplacement::Start(const QString &aFileName) {
    try {
        return std::make_unique<TjxFileReplacement>(aFileName);
    } catch (const EInOutError &e) {
        throw EjxFileWriteError(aFileName, e.Message(), HasPreviousVersion(aFileName));
    }
}

bool TjxFileReplacement::HasPreviousVersion(const QString &aFileName) { return QFileInfo(aFileName).isFile(); }

TjxFileReplacement::~TjxFileReplacement() {
    fSink.reset();
    if (fDescriptor >= 0) ::close(fDescriptor);
    if (!fMoved && !fTemporary.isEmpty()) ::unlink(Encoded(fTemporary).constData());
}

QIODevice &TjxFileReplacement::Device() { return *fSink; }

bool TjxFileReplacement::WriteFailed() const { return fSink->Error() != 0; }

int TjxFileReplacement::GrowthError() {
    struct stat st {};
    if (::fstat(fDescriptor, &st) != 0) return errno;
    // a write beyond the limit of a file's size would raise SIGXFSZ
    qint64 room = kSinkChunk;
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        if (rlim_t(st.st_size) >= limit.rlim_cur) return EFBIG;
        room = qint64(std::min<rlim_t>(limit.rlim_cur - rlim_t(st.st_size), rlim_t(room)));
    }
    const QByteArray block(room, '\0');
    int error = 0;
    const bool grew = ::lseek(fDescriptor, st.st_size, SEEK_SET) >= 0 &&
                      WriteAll(fDescriptor, block.constData(), block.size(), error);
    if (!grew && error == 0) error = errno;
    if (::ftruncate(fDescriptor, st.st_size) != 0 && error == 0) error = errno;
    return error;
}

void TjxFileReplacement::Finish() {
    if (!fSink->WriteOut())
        throw EInOutError(QStringLiteral("Fehler beim Schreiben: ") + SystemErrorText(fSink->Error()));
    if (::fsync(fDescriptor) != 0) throw EInOutError(QStringLiteral("Fehler beim Schreiben: ") + SystemErrorText(errno));
}

void TjxFileReplacement::MoveIntoPlace() {
    if (::rename(Encoded(fTemporary).constData(), Encoded(fTarget).constData()) != 0)
        throw EInOutError(QStringLiteral("Die neue Fassung kann nicht an ihren Platz gebracht werden: ") +
                          SystemErrorText(errno));
    fMoved = true;
    SyncFolder(fFolder);
}

// ---------------------------------------------------------------- the functions

void jxWriteFileWhole(const QString &aFileName, const std::function<void(QIODevice &)> &aWrite) {
    const std::unique_ptr<TjxFileReplacement> replacement = TjxFileReplacement::Start(aFileName);
    const auto step = [&](const std::function<void()> &aStep) {
        try {
            aStep();
        } catch (const EInOutError &e) {
            throw EjxFileWriteError(aFileName, e.Message(), replacement->TargetExisted());
        }
    };
    try {
        aWrite(replacement->Device());
    } catch (...) {
        // a writer that stops when the device refuses (a full disk): the
        // device's failure is the error
        if (replacement->WriteFailed()) step([&] { replacement->Finish(); });
        throw;
    }
    step([&] { replacement->Finish(); });
    step([&] { replacement->MoveIntoPlace(); });
}

void jxWriteFileWhole(const QString &aFileName, const QByteArray &aBytes) {
    jxWriteFileWhole(aFileName, [&](QIODevice &aDevice) { aDevice.write(aBytes); });
}

void jxRefuseWriteProtected(const QString &aFileName) {
    const QFileInfo info = ReplacedFile(aFileName);
    if (info.exists()) RefuseWriteProtected(info.absoluteFilePath());
}

QString jxNameWithSuffix(const QString &aFileName, const QString &aSuffix) {
    const QFileInfo info(aFileName);
    const QString name = info.fileName();
    const QString folderPart = aFileName.left(aFileName.size() - name.size());
    return folderPart + FittedBase(name, Encoded(aSuffix).size(), NameMax(info.absolutePath())) + aSuffix;
}

int jxRemoveStaleTemporaries(const QString &aFileName) {
    const QFileInfo info = ReplacedFile(aFileName);
    return RemoveStaleTemporaries(info.absolutePath(), info.fileName());
}
