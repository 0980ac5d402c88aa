// Whole-file writes: the foundation's writers on a full disk, names too long
// for their temporaries and backups, stale temporaries, and the lock of a
// new version handed on.
#include "foundation/debuglog.h"
#include "foundation/exceptions.h"
#include "foundation/filelocker.h"
#include "foundation/filewrite.h"
#include "foundation/inifile.h"
#include "foundation/ziparchive.h"
#include "foundation/zipfile.h"

#include "support/filesizelimit.h"
#include "support/logcapture.h"
#include "support/testutil.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Set: the next lock taken in this program is first taken by "another
// process", a second open of the same file, which keeps it (its descriptor).
bool gLockTakenFirst = false;
int gTakenBy = -1;
} // namespace

// Every flock() of this test program, the writer's too, comes here.
int flock(int aDescriptor, int aOperation) noexcept {
    if (std::exchange(gLockTakenFirst, false)) {
        gTakenBy = ::open(QByteArray("/proc/self/fd/" + QByteArray::number(aDescriptor)).constData(), O_RDONLY | O_CLOEXEC);
        ::syscall(SYS_flock, gTakenBy, LOCK_EX | LOCK_NB);
    }
    return int(::syscall(SYS_flock, aDescriptor, aOperation));
}

namespace {

QByteArray ReadFile(const QString &aPath) {
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString &aPath, const QByteArray &aData) {
    QFile f(aPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(aData), aData.size());
}

qsizetype Bytes(const QString &aName) { return QFile::encodeName(aName).size(); }

// A temporary as a write killed before its rename leaves it.
QString StaleTemporaryOf(const QString &aFileName) {
    return aFileName + QStringLiteral(".vskdesigner-aB3dE9xZ.tmp");
}

class FileWriteTest : public ::testing::Test {
protected:
    struct Writer {
        const char *name;
        rlim_t limit; // bytes a file may reach in the full-disk test
        std::function<void()> write;
        bool libzip = false; // libzip writes an archive by name through a temporary of its own
    };

    QString Path(const QString &aName) const { return dir.filePath(aName); }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // The foundation's writers, each writing the file Target().
    std::vector<Writer> Writers() {
        const QString name = Target();
        // a member larger than the writer's buffer fails while it is extracted
        for (const auto &[zipName, size] : {std::pair{"quelle.zip", 16384}, std::pair{"gross.zip", 256 * 1024}}) {
            TZipArchive zip;
            zip.Open(Path(QString::fromLatin1(zipName)), TZipMode::zmWrite);
            zip.Add(QByteArray(size, 'x'), QStringLiteral("ziel.dat"));
            zip.Close();
            // readable by the ordinary user of the permission test
            QFile::setPermissions(Path(QString::fromLatin1(zipName)), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                          QFileDevice::ReadOther);
        }
        const auto extract = [this](const char *aZip) {
            return [this, aZip] {
                TjxZipFile::ExtractFiles(Path(QLatin1String(aZip)), {QStringLiteral("ziel.dat")}, dir.path(),
                                         TjxZipOverwriteMode::OverwriteAllways, nullptr, nullptr);
            };
        };
        return {
            {"jxWriteFileWhole, 189 bytes", 0, [=] { jxWriteFileWhole(name, QByteArray(189, 'a')); }},
            {"jxWriteFileWhole, 16 KB", 0, [=] { jxWriteFileWhole(name, QByteArray(16384, 'a')); }},
            {"jxWriteFileWhole, cut half way", 100, [=] { jxWriteFileWhole(name, QByteArray(189, 'a')); }},
            {"a writer that stops when a write fails", 0,
             [=] {
                 jxWriteFileWhole(name, [](QIODevice &aFile) {
                     for (int i = 0; i < 4; ++i)
                         if (aFile.write(QByteArray(65536, 'a')) != 65536)
                             throw EjxException(QStringLiteral("Schreibfehler"));
                 });
             }},
            {"WriteTextToFile", 0, [=] { WriteTextToFile(name, QStringLiteral("Glas")); }},
            {"TjxIniFile::UpdateFile", 0,
             [=] {
                 TjxIniFile ini(name);
                 ini.WriteString(QStringLiteral("Dateien"), QStringLiteral("jxg001"), QStringLiteral("/a/b.jxg"));
                 ini.UpdateFile();
             }},
            {"empty zip archive", 0,
             [=] {
                 TZipArchive zip;
                 zip.Open(name, TZipMode::zmWrite);
                 zip.Close();
             }},
            {"zip archive", 0,
             [=] {
                 TZipArchive zip;
                 zip.Open(name, TZipMode::zmWrite);
                 zip.Add(QByteArray(16384, 'x'), QStringLiteral("a.dat"));
                 zip.Close();
             },
             true},
            {"zip extraction", 0, extract("quelle.zip")},
            {"zip extraction, 256 KB", 0, extract("gross.zip")},
        };
    }
    QString Target() const { return Path(QStringLiteral("ziel.dat")); }

    QTemporaryDir dir;
};

// The foundation's writers with no room on the disk: the previous file
// stays byte for byte, the error names the file, and no temporary is left.
TEST_F(FileWriteTest, FullDiskKeepsThePreviousFileOfEveryWriter) {
    const QString name = Target();
    const QByteArray old = "die bisherige Fassung\r\n";
    for (const Writer &w : Writers()) {
        SCOPED_TRACE(w.name);
        WriteFile(name, old);
        const QStringList before = Files();
        const QString message = ErrorUnderSizeLimit(w.limit, w.write);
        EXPECT_TRUE(message.contains(name)) << message.toStdString();
        EXPECT_EQ(ReadFile(name), old);
        EXPECT_EQ(Files(), before);
    }
}

// Each writer first removes what a killed write of its file left; a user's
// file of a like name stays, and so does the temporary of another file.
TEST_F(FileWriteTest, EveryWriterRemovesTheStaleTemporariesOfItsFile) {
    const QString name = Target();
    const QStringList kept = {QStringLiteral("ziel.dat.backup.tmp"), QStringLiteral("ziel.dat.aB3dE9.tmp"),
                              QFileInfo(StaleTemporaryOf(Path(QStringLiteral("andere.dat")))).fileName()};
    for (const Writer &w : Writers()) {
        if (w.libzip) continue;
        SCOPED_TRACE(w.name);
        for (const QString &k : kept) WriteFile(Path(k), "vom Benutzer");
        WriteFile(StaleTemporaryOf(name), "halb");
        const QStringList before = Files();
        w.write();
        EXPECT_FALSE(QFileInfo::exists(StaleTemporaryOf(name)));
        for (const QString &k : kept) EXPECT_EQ(ReadFile(Path(k)), QByteArray("vom Benutzer")) << k.toStdString();
        QStringList expected = before;
        expected.removeOne(QFileInfo(StaleTemporaryOf(name)).fileName());
        if (!expected.contains(QStringLiteral("ziel.dat"))) expected.append(QStringLiteral("ziel.dat"));
        expected.sort();
        EXPECT_EQ(Files(), expected);
    }
}

// Run as an ordinary user: a file the user may not change is not replaced by
// any writer, although the folder would let a rename through; the message
// names the file and says it is write-protected. The user's own read-only
// file and another user's file alike; a file the user may change is written.
TEST_F(FileWriteTest, AWriteProtectedFileStaysAsItIsForEveryWriter) {
    const QString name = Target();
    const bool root = ::geteuid() == 0;
    const QString link = Path(QStringLiteral("verweis.dat"));
    ASSERT_TRUE(QFile::link(name, link));
    const std::vector<Writer> writers = Writers();
    struct Kind {
        const char *what;
        QFileDevice::Permissions mode;
        bool ownFile;
        bool writable;
    };
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const Kind kinds[] = {
        {"the user's own read-only file", readOnly, true, false},
        {"another user's file", readOnly | QFileDevice::WriteOwner, false, false},
        {"the user's own file", readOnly | QFileDevice::WriteOwner, true, true},
    };
    // the folder open to the user, as a folder of the user's own is
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    for (const Kind &kind : kinds) {
        if (!kind.ownFile && !root) continue; // only root can give a file to another user
        for (const Writer &w : writers) {
            SCOPED_TRACE(std::string(kind.what) + ", " + w.name);
            const QByteArray old = "die bisherige Fassung\r\n";
            QFile::remove(name);
            WriteFile(name, old);
            ASSERT_TRUE(QFile::setPermissions(name, kind.mode));
            if (root && kind.ownFile) { ASSERT_EQ(::chown(QFile::encodeName(name).constData(), 65534, 65534), 0); }
            struct stat before {};
            ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &before), 0);
            const QStringList files = Files();
            QString message;
            {
                const TUnprivilegedScope unprivileged;
                try {
                    w.write();
                } catch (const Exception &e) {
                    message = e.Message();
                }
            }
            if (kind.writable) {
                EXPECT_EQ(message, QString());
                EXPECT_NE(ReadFile(name), old);
                continue;
            }
            EXPECT_TRUE(message.contains(name)) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("schreibgeschützt"))) << message.toStdString();
            struct stat after {};
            ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(ReadFile(name), old);
            EXPECT_EQ(Files(), files);
        }
    }
    // the whole message of the checked writer, also through a link
    QFile::remove(name);
    WriteFile(name, "alt");
    ASSERT_TRUE(QFile::setPermissions(name, readOnly));
    if (root) { ASSERT_EQ(::chown(QFile::encodeName(name).constData(), 65534, 65534), 0); }
    QString message;
    {
        const TUnprivilegedScope unprivileged;
        try {
            jxWriteFileWhole(link, QByteArray("neu"));
        } catch (const EjxFileWriteError &e) {
            message = e.Message();
        }
    }
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7700));
    EXPECT_EQ(message, QStringLiteral("Die Datei \"") + link +
                           QStringLiteral("\" wurde nicht geschrieben; die bisherige Fassung ist unverändert. Die Datei "
                                          "ist schreibgeschützt: keine Berechtigung, sie zu ändern."));
    EXPECT_EQ(ReadFile(name), QByteArray("alt"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(FileWriteTest, ReplacesWholeKeepsTheModeAndFollowsALink) {
    const QString name = Path(QStringLiteral("a.txt"));
    jxWriteFileWhole(name, QByteArray("eins"));
    EXPECT_EQ(ReadFile(name), QByteArray("eins"));
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    jxWriteFileWhole(name, [](QIODevice &aFile) {
        aFile.write("zwei und ");
        aFile.seek(0);
        aFile.write("Z");
        aFile.seek(9);
        aFile.write("drei");
    });
    EXPECT_EQ(ReadFile(name), QByteArray("Zwei und drei"));
    EXPECT_EQ(QFile::permissions(name) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const QString link = Path(QStringLiteral("verweis.txt"));
    ASSERT_TRUE(QFile::link(name, link));
    jxWriteFileWhole(link, QByteArray("vier"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFile(name), QByteArray("vier"));
    EXPECT_EQ(Files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("verweis.txt")}));

    // an error of the writer leaves the file as well
    EXPECT_THROW(jxWriteFileWhole(name, [](QIODevice &aFile) {
                     aFile.write("halb");
                     throw EjxException(QStringLiteral("abgebrochen"));
                 }),
                 EjxException);
    EXPECT_EQ(ReadFile(name), QByteArray("vier"));
    EXPECT_THROW_MSG(jxWriteFileWhole(Path(QStringLiteral("fehlt/b.txt")), QByteArray("x")), EjxFileWriteError,
                     QStringLiteral("Die Datei \"") + Path(QStringLiteral("fehlt/b.txt")) +
                         QStringLiteral("\" wurde nicht geschrieben. Im Ordner \"") + Path(QStringLiteral("fehlt")) +
                         QStringLiteral("\" kann keine Datei angelegt werden: Datei oder Ordner nicht vorhanden"));
    EXPECT_EQ(Files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("verweis.txt")}));
}

// The debug log ignores a failed write, as before, but keeps the previous
// file and notes the failure once.
TEST_F(FileWriteTest, DebugLogKeepsItsPreviousFileAndNotesTheFailure) {
    const QString name = Path(QStringLiteral("debug.log"));
    WriteFile(name, "alt");
    TjxDebugLog log;
    log.SetLogFileName(name);
    log.SetWriteLogFileEnabled(true);
    log.SetRecording(true);
    TLogCapture capture;
    {
        const TFileSizeLimit limit(0);
        ASSERT_TRUE(limit.IsSet());
        log.AddInfo(QStringLiteral("eins"));
        log.AddInfo(QStringLiteral("zwei"));
    }
    EXPECT_EQ(ReadFile(name), QByteArray("alt"));
    EXPECT_EQ(capture.With(QStringLiteral("TjxDebugLog.SaveToFile")).size(), 1) << capture.Lines().join(QLatin1Char('|')).toStdString();
    log.AddInfo(QStringLiteral("drei"));
    EXPECT_TRUE(ReadFile(name).contains("drei"));
}

TEST_F(FileWriteTest, NamesTooLongForTheirSuffixAreShortenedAtACharacter) {
    const QString shortName = Path(QStringLiteral("Preisliste.jxg"));
    EXPECT_EQ(jxNameWithSuffix(shortName, QStringLiteral(".bak202403071409")),
              shortName + QStringLiteral(".bak202403071409"));

    // 250 bytes: ASCII, and 125 two-byte umlauts
    const QString ascii = QString(246, QLatin1Char('a')) + QStringLiteral(".jxg");
    const QString umlauts = QString(123, QChar(u'ä')) + QStringLiteral(".jxg");
    ASSERT_EQ(Bytes(ascii), 250);
    ASSERT_EQ(Bytes(umlauts), 250);
    for (const QString &name : {ascii, umlauts}) {
        SCOPED_TRACE(name.toStdString());
        const QString suffix = QStringLiteral(".bak202403071409_1");
        const QString fitted = QFileInfo(jxNameWithSuffix(Path(name), suffix)).fileName();
        EXPECT_EQ(Bytes(fitted), 255);
        EXPECT_TRUE(fitted.endsWith(suffix));
        EXPECT_TRUE(name.startsWith(fitted.left(fitted.indexOf(QLatin1Char('~')))));
        EXPECT_EQ(QString::fromUtf8(QFile::encodeName(fitted)), fitted); // cut between characters
        // the temporary's name fits too: the file can be written and written again
        jxWriteFileWhole(Path(name), QByteArray("eins"));
        jxWriteFileWhole(Path(name), QByteArray("zwei"));
        EXPECT_EQ(ReadFile(Path(name)), QByteArray("zwei"));
    }
    EXPECT_EQ(Files(), QStringList({ascii, umlauts}));

    // two names alike in their first 240 bytes keep apart
    const QString other = QString(246, QLatin1Char('a')) + QStringLiteral(".jxh");
    EXPECT_NE(jxNameWithSuffix(ascii, QStringLiteral(".bak202403071409")),
              jxNameWithSuffix(other, QStringLiteral(".bak202403071409")));
}

// Only names of the temporaries' form go: the program's mark, eight letters
// or digits, ".tmp"; a user's file that merely ends in ".tmp" stays.
TEST_F(FileWriteTest, StaleTemporariesOfExactlyTheFilesPatternAreRemoved) {
    const QString document = Path(QStringLiteral("Preisliste.jxg"));
    WriteFile(document, "doc");
    const QStringList kept = {QStringLiteral("Andere.jxg.vskdesigner-aB3dE9xZ.tmp"),
                              QStringLiteral("Preisliste.jxg.backup.tmp"),
                              QStringLiteral("Preisliste.jxg.aB3dE9.tmp"),
                              QStringLiteral("Preisliste.jxg.vskdesigner-aB3dE9x.tmp"),
                              QStringLiteral("Preisliste.jxg.vskdesigner-aB3dE9xZ9.tmp"),
                              QStringLiteral("Preisliste.jxg.vskdesigner-aB3dE9x-.tmp"),
                              QStringLiteral("Preisliste.jxg.vskdesigner-aB3dE9xZ.tmp.1"),
                              QStringLiteral("Preisliste.jxg.vskdesigner-aB3dE9xZ.tmpx"),
                              QStringLiteral("Preisliste.jxg.VSKDESIGNER-aB3dE9xZ.tmp"),
                              QStringLiteral("xPreisliste.jxg.vskdesigner-aB3dE9xZ.tmp"),
                              QStringLiteral("Preisliste.jxg.bak2024030714")};
    for (const QString &name : kept) WriteFile(Path(name), "x");
    WriteFile(Path(QStringLiteral("Preisliste.jxg.vskdesigner-aB3dE9xZ.tmp")), "stale");
    WriteFile(Path(QStringLiteral("Preisliste.jxg.vskdesigner-Zz009912.tmp")), "stale");
    // one a save is still writing (it holds it locked), a folder and a link of the pattern
    const QString busy = Path(QStringLiteral("Preisliste.jxg.vskdesigner-busy4242.tmp"));
    WriteFile(busy, "busy");
    const int held = ::open(QFile::encodeName(busy).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    ASSERT_TRUE(QDir().mkdir(Path(QStringLiteral("Preisliste.jxg.vskdesigner-fold0101.tmp"))));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("Preisliste.jxg.backup.tmp")),
                            Path(QStringLiteral("Preisliste.jxg.vskdesigner-link0101.tmp"))));

    EXPECT_EQ(jxRemoveStaleTemporaries(document), 2);
    ::close(held);
    QStringList expected = kept;
    expected << QStringLiteral("Preisliste.jxg") << QStringLiteral("Preisliste.jxg.vskdesigner-busy4242.tmp")
             << QStringLiteral("Preisliste.jxg.vskdesigner-link0101.tmp");
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("Preisliste.jxg.vskdesigner-fold0101.tmp"))).isDir());

    // a temporary is made in this form
    {
        const TjxFileReplacement write(document);
        const QString made = QFileInfo(write.TemporaryName()).fileName();
        EXPECT_TRUE(made.startsWith(QStringLiteral("Preisliste.jxg.vskdesigner-"))) << made.toStdString();
        EXPECT_TRUE(made.endsWith(QStringLiteral(".tmp"))) << made.toStdString();
        EXPECT_EQ(made.size(), QStringLiteral("Preisliste.jxg.vskdesigner-aB3dE9xZ.tmp").size());
    }

    // a name too long for its temporaries: the shortened pattern, of this name only
    const QString longName = Path(QString(250, QLatin1Char('p')) + QStringLiteral(".jxg"));
    const QString twin = Path(QString(250, QLatin1Char('p')) + QStringLiteral(".jxh"));
    QString stale, twinStale;
    {
        const TjxFileReplacement write(longName), other(twin);
        stale = write.TemporaryName().chopped(12) + QStringLiteral("Stale123.tmp");
        twinStale = other.TemporaryName().chopped(12) + QStringLiteral("Stale123.tmp");
        EXPECT_LE(Bytes(QFileInfo(write.TemporaryName()).fileName()), 255);
    }
    WriteFile(longName, "doc");
    WriteFile(stale, "stale");
    WriteFile(twinStale, "stale");
    EXPECT_EQ(jxRemoveStaleTemporaries(longName), 1);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(twinStale));
}

// Another process locking the new temporary between its making and its lock
// (a write of the same file clearing stale temporaries): the writer takes a
// new name and removes the one it made, which names the file it made still.
TEST_F(FileWriteTest, ATemporaryLockedByAnotherBeforeItsLockIsNotLeftBehind) {
    const QString name = Target();
    WriteFile(name, "alt");
    gLockTakenFirst = true;
    jxWriteFileWhole(name, QByteArray("neu"));
    ASSERT_FALSE(gLockTakenFirst) << "the writer took no lock";
    ASSERT_GE(gTakenBy, 0);
    struct stat taken {};
    ASSERT_EQ(::fstat(gTakenBy, &taken), 0);
    ::close(std::exchange(gTakenBy, -1));
    EXPECT_EQ(taken.st_nlink, 0u) << "its name is gone";
    EXPECT_EQ(ReadFile(name), QByteArray("neu"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("ziel.dat")});
}

// The new version is locked from its making; the lock handed on stays with
// the file after the rename, and the file is never free in between.
TEST_F(FileWriteTest, TheLockOfANewVersionIsKeptThroughItsRename) {
    const QString name = Path(QStringLiteral("doc.jxg"));
    WriteFile(name, "alt");
    TjxFileLocker old;
    ASSERT_TRUE(old.LockFile(name, false));
    TjxFileLocker kept;
    {
        TjxFileReplacement write(name);
        write.Device().write("neu");
        write.Finish();
        EXPECT_TRUE(FileInUse(write.TemporaryName()));
        ASSERT_TRUE(kept.KeepLocked(name, write.Descriptor()));
        EXPECT_FALSE(kept.KeepLocked(name, write.Descriptor())); // one lock per name
        write.MoveIntoPlace();
    }
    old.UnLockAll();
    EXPECT_EQ(ReadFile(name), QByteArray("neu"));
    EXPECT_TRUE(FileInUse(name));
    TjxFileLocker second;
    EXPECT_FALSE(second.LockFile(name, false));
    EXPECT_EQ(second.LastError(), EWOULDBLOCK);
    EXPECT_FALSE(second.KeepLocked(QStringLiteral("x"), -1));
    EXPECT_EQ(second.LastError(), EBADF);
    kept.UnLockAll();
    EXPECT_TRUE(second.LockFile(name, false));
    EXPECT_EQ(second.LastError(), 0);
}

// A file that may not be read is told apart from one someone holds.
TEST_F(FileWriteTest, ALockRefusedForWantOfPermissionSaysSo) {
    const QString name = Path(QStringLiteral("gesperrt.jxg"));
    WriteFile(name, "x");
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::Permissions()));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7555)));
    TjxFileLocker locker;
    bool seen = false, locked = false;
    {
        const TUnprivilegedScope unprivileged;
        struct stat st {};
        seen = ::stat(QFile::encodeName(name).constData(), &st) == 0;
        locked = locker.LockFile(name, false);
    }
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7700));
    QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!seen) GTEST_SKIP() << "the temporary folder cannot be searched by another user here";
    if (locked) GTEST_SKIP() << "the file can be read here all the same";
    EXPECT_EQ(locker.LastError(), EACCES);
    TjxFileLocker missing;
    EXPECT_FALSE(missing.LockFile(Path(QStringLiteral("fehlt.jxg")), false));
    EXPECT_EQ(missing.LastError(), ENOENT);
}

} // namespace
