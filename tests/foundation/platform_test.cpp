/*
 * Tests the helpers that touch the system: file locks, small file writers, ini files with their
 * cache, the clipboard and starting programs. The file tests work in a temporary directory of
 * their own and compare what the helpers report with the bytes on disk, read and written by
 * ReadFile and WriteFile. The clipboard tests set the content they need first, because the
 * clipboard is shared by whatever uses it. Within a test the steps build on each other, so their
 * order matters.
 */
#include "foundation/clipboard.h"
#include "foundation/filelocker.h"
#include "foundation/inifile.h"
#include "foundation/shell.h"

#include "foundation/exceptions.h"
#include "support/testdesktop.h"
#include "support/testutil.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {
// Gives an empty array when the file cannot be opened, so a missing file and an empty one look the
// same to the caller.
QByteArray ReadFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content. The assertion returns only from this helper, so a test goes on after
// a failed open although it is marked as failed. The data is flushed when f goes out of scope.
void WriteFile(const QString &path, const QByteArray &data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}
} // namespace

TEST(FileLocker, LockMatrix) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("neu/unter/doc.jxg"));
    TjxFileLocker locker;
    // An empty name is refused even when creating is allowed.
    EXPECT_FALSE(locker.LockFile(QString(), true));
    // Without leave to create, a failed lock must not leave folders behind; the next check looks
    // for them.
    EXPECT_FALSE(locker.LockFile(missing, false));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("neu"))));
    // Creating makes the missing folders as well and leaves an empty file, which is then locked.
    EXPECT_TRUE(locker.LockFile(missing, true));
    EXPECT_EQ(QFileInfo(missing).size(), 0);
    EXPECT_TRUE(locker.FileIsLocked(missing));

    // a second lock of the same file fails, through any name, and keeps the first
    EXPECT_FALSE(locker.LockFile(missing, false));
    TjxFileLocker other;
    // The detour through ".." names the same file. Neither a different spelling nor a second
    // locker object in the same process gets round the lock.
    EXPECT_FALSE(other.LockFile(dir.filePath(QStringLiteral("neu/unter/../unter/doc.jxg")), false));
    EXPECT_TRUE(FileInUse(missing));
    EXPECT_EQ(locker.LockCount(), 1);

    // another process cannot lock it either
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (!flock.isEmpty()) {
        // With -n the tool gives up at once instead of waiting, and its exit code is not 0 when
        // the lock is held. Where the tool is not installed, this part is skipped.
        EXPECT_NE(QProcess::execute(flock, {QStringLiteral("-n"), missing, QStringLiteral("true")}), 0);
    }

    const QString second = dir.filePath(QStringLiteral("b.txt"));
    WriteFile(second, "x");
    EXPECT_TRUE(locker.LockFile(second, false));
    EXPECT_EQ(locker.LockCount(), 2);
    // Names are compared with their case here, so the upper-case path does not release the lock.
    EXPECT_FALSE(locker.UnLockFile(second.toUpper()));
    EXPECT_TRUE(locker.UnLockFile(second));
    EXPECT_EQ(locker.LockCount(), 1);
    EXPECT_FALSE(FileInUse(second));
    locker.UnLockAll();
    EXPECT_EQ(locker.LockCount(), 0);
    EXPECT_FALSE(FileInUse(missing));
    // A file that does not exist is not in use.
    EXPECT_FALSE(FileInUse(dir.filePath(QStringLiteral("fehlt"))));
    if (!flock.isEmpty()) {
        // After UnLockAll the same command gets the lock, which shows that it was released for
        // other processes too and not just in the locker's own list.
        EXPECT_EQ(QProcess::execute(flock, {QStringLiteral("-n"), missing, QStringLiteral("true")}), 0);
    }
}

TEST(FileHelpers, CreateEmptyAndWriteText) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a/b/c.txt"));
    EXPECT_FALSE(CreateEmptyFile(file, false));
    EXPECT_TRUE(CreateEmptyFile(file, true));
    WriteTextToFile(file, QStringLiteral("Glas €"));
    // The text is stored as Windows-1252, where the euro sign is the single byte 80 hex, and gets
    // a line end.
    EXPECT_EQ(ReadFile(file), QByteArray("Glas \x80\r\n"));
    // Creating a file that already exists succeeds and empties it.
    EXPECT_TRUE(CreateEmptyFile(file, false));
    EXPECT_EQ(QFileInfo(file).size(), 0);
    // Unlike CreateEmptyFile with its second argument true, writing text does not make missing
    // folders; it raises.
    EXPECT_THROW(WriteTextToFile(dir.filePath(QStringLiteral("fehlt/x.txt")), QStringLiteral("x")), EInOutError);
}

TEST(IniFile, WindowsSemanticsWithoutLengthLimit) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("cfg/vsk6Designer.ini"));
    const QString empty;
    EXPECT_EQ(ProfileStringReadWrite(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("def"), empty, ini,
                                     false),
              QStringLiteral("def")); // no file
    // 8 characters of path, 3000 times x and one umlaut make 3009 characters, which must come back
    // uncut.
    const QString longValue = QStringLiteral("C:\\Pfad\\") + QString(3000, QLatin1Char('x')) + QStringLiteral("ä");
    // The last argument selects writing, and the call then returns the value written. The folder
    // cfg does not exist yet and is made on the way.
    EXPECT_EQ(ProfileStringReadWrite(QStringLiteral("Dateien"), QStringLiteral("Datei1"), empty, longValue, ini, true),
              longValue);
    // Section and key are found whatever their case.
    EXPECT_EQ(ProfileStringReadWrite(QStringLiteral("DATEIEN"), QStringLiteral("datei1"), empty, empty, ini, false),
              longValue);
    ProfileStringReadWrite(QStringLiteral("Dateien"), QStringLiteral("Datei2"), empty, QStringLiteral("b, c"), ini, true);
    ProfileStringReadWrite(QStringLiteral("Fenster"), QStringLiteral("Breite"), empty, QStringLiteral("800"), ini, true);
    ProfileStringReadWrite(QStringLiteral("dateien"), QStringLiteral("DATEI1"), empty, QStringLiteral("neu"), ini, true);
    // Writing under another spelling replaces the entry in its place: the key takes the new
    // spelling DATEI1, while the section heading keeps its first one. A blank line parts the
    // sections.
    EXPECT_EQ(ReadFile(ini), QByteArray("[Dateien]\r\nDATEI1=neu\r\nDatei2=b, c\r\n\r\n[Fenster]\r\nBreite=800\r\n"));
    EXPECT_EQ(ProfileStringReadWrite(QStringLiteral("Fenster"), QStringLiteral("Hoehe"), QStringLiteral("600"), empty,
                                     ini, false),
              QStringLiteral("600"));

    // lines written by other programs: comments kept, blanks and quotes dropped on reading,
    // a line without "=" is a key with an empty value
    WriteFile(ini, "; Kommentar\r\n[A]\r\n  Name =  \"  Wert mit Blanks \" \r\nOhneGleich\r\nX=1\xE4\r\n");
    TjxIniFile file(ini);
    // The blanks outside the quotes are dropped, those inside belong to the value.
    EXPECT_EQ(file.ReadString(QStringLiteral("a"), QStringLiteral("name"), empty), QStringLiteral("  Wert mit Blanks "));
    // The key exists, so its empty value is returned and not the default "d".
    EXPECT_EQ(file.ReadString(QStringLiteral("A"), QStringLiteral("OhneGleich"), QStringLiteral("d")), QString());
    EXPECT_EQ(file.ReadString(QStringLiteral("A"), QStringLiteral("X"), empty), QStringLiteral("1ä"));
    file.WriteString(QStringLiteral("A"), QStringLiteral("Y"), QStringLiteral("2"));
    file.UpdateFile();
    // Apart from the added last line the file is unchanged byte for byte, including the odd blanks
    // and the line without an equals sign.
    EXPECT_EQ(ReadFile(ini),
              QByteArray("; Kommentar\r\n[A]\r\n  Name =  \"  Wert mit Blanks \" \r\nOhneGleich\r\nX=1\xE4\r\nY=2\r\n"));

    // a text Windows-1252 cannot hold turns the file into UTF-8 instead of being lost
    file.WriteString(QStringLiteral("A"), QStringLiteral("Z"), QStringLiteral("Łódź"));
    file.UpdateFile();
    // The three bytes are the UTF-8 byte order mark, by which a later reader can tell the new
    // encoding.
    EXPECT_TRUE(ReadFile(ini).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(TjxIniFile(ini).ReadString(QStringLiteral("A"), QStringLiteral("Z"), empty), QStringLiteral("Łódź"));
    // The umlaut was the single byte E4 before, so the old entries must be converted along with
    // the new one.
    EXPECT_EQ(TjxIniFile(ini).ReadString(QStringLiteral("A"), QStringLiteral("X"), empty), QStringLiteral("1ä"));
    // A line break inside a value would split the entry into two lines of the file, so it is
    // refused.
    EXPECT_THROW(file.WriteString(QStringLiteral("A"), QStringLiteral("Z"), QStringLiteral("a\r\nb")), EjxException);
}

// Without a settling time the file is read again only when its stamp
// changed: a new inode (atomic replacement), another size, a file made or
// removed; the value read is always the file's.
TEST(IniFileCache, ReadsAgainOnlyWhenTheFileChanged) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("a.ini"));
    TjxIniFileCache cache(ini, std::chrono::nanoseconds(0));
    const auto value = [&] {
        return cache.File().ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("-"));
    };
    // As an atomic save: a new file renamed over the old one.
    const auto replace = [&](const QByteArray &aBytes) {
        WriteFile(ini + QStringLiteral(".neu"), aBytes);
        ASSERT_TRUE(QFile::remove(ini));
        ASSERT_TRUE(QFile::rename(ini + QStringLiteral(".neu"), ini));
    };
    // One change to the file, the value to be read after it, and the number of reads counted since
    // the cache was made. The counts run on from step to step, so inserting or moving a step
    // changes the numbers after it.
    struct TStep {
        const char *What;
        std::function<void()> Change;
        const char *Value;
        int Reads;
    };
    // A missing file counts as one read, and its absence is remembered: the second look still
    // stands at 1. Replacing k=1 by k=2 keeps the size, so only the rest of the stamp can show the
    // change, and the count goes from 2 to 3.
    const TStep steps[] = {
        {"missing", [] {}, "-", 1},
        {"still missing", [] {}, "-", 1},
        {"made", [&] { WriteFile(ini, "[S]\r\nk=1\r\n"); }, "1", 2},
        {"unchanged", [] {}, "1", 2},
        {"replaced, same size", [&] { replace("[S]\r\nk=2\r\n"); }, "2", 3},
        {"unchanged", [] {}, "2", 3},
        {"written in place, longer", [&] { WriteFile(ini, "[S]\r\nk=333\r\n"); }, "333", 4},
        {"removed", [&] { QFile::remove(ini); }, "-", 5},
    };
    for (const TStep &step : steps) {
        step.Change();
        EXPECT_EQ(value(), QString::fromLatin1(step.Value)) << step.What;
        EXPECT_EQ(cache.Reads(), step.Reads) << step.What;
    }
}

// A file written within the settling time is read anew at every look: a
// second write in the same tick of the file system's clock, of the same
// size and in place, leaves its stamp as it was.
TEST(IniFileCache, FreshlyWrittenFileIsReadAtEveryLook) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("a.ini"));
    TjxIniFileCache cache(ini);
    // The three values have the same length, so the size never gives the change away.
    for (const char *value : {"1", "2", "3"}) {
        WriteFile(ini, QByteArray("[S]\r\nk=") + value);
        EXPECT_EQ(cache.File().ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QLatin1String(value));
    }
    cache.File();
    // Three looks in the loop and one more without a write make 4. The last one reads as well,
    // because the file is still within the settling time.
    EXPECT_EQ(cache.Reads(), 4);
}

TEST(Clipboard, PrivateFormatsStayApartFromText) {
    TextToClipboard(QStringLiteral("Hallo"));
    EXPECT_FALSE(ClipboardHasFormatName(QStringLiteral("TPMXDesignBoardItems")));
    QBuffer in;
    // The length is given because the data holds a zero byte, at which a plain C string would end.
    // The literal is split after FF, or the letters "da" would be read as part of the hex number.
    in.setData(QByteArray("\x01\x00\xFF" "daten", 8));
    in.open(QIODevice::ReadOnly);
    // Copying must take the whole stream from its start and not just what follows the current
    // position; it leaves the position at 0.
    in.seek(3);
    CopyStreamToClipboard(QStringLiteral("TPMXDesignBoardItems"), in);
    EXPECT_EQ(in.pos(), 0);
    EXPECT_TRUE(ClipboardHasFormatName(QStringLiteral("TPMXDesignBoardItems")));
    EXPECT_FALSE(ClipboardHasFormatName(QStringLiteral("Vsk6ObjectClipBrd")));

    QBuffer out;
    // Longer than the 8 bytes to come, so leftovers would show if the stream were not cut to the
    // new size.
    out.setData("alter Inhalt, länger als die Daten");
    out.open(QIODevice::ReadWrite);
    CopyStreamFromClipboard(QStringLiteral("Vsk6ObjectClipBrd"), out); // not there: unchanged
    EXPECT_EQ(out.data(), QByteArray("alter Inhalt, länger als die Daten"));
    CopyStreamFromClipboard(QStringLiteral("TPMXDesignBoardItems"), out);
    EXPECT_EQ(out.data(), QByteArray("\x01\x00\xFF" "daten", 8));
    EXPECT_EQ(out.pos(), 0);

    TStringList lines(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    StringsToClipboard(lines);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\r\nb\r\n"));
    // Putting text on the clipboard replaces its whole content, the private format included.
    EXPECT_FALSE(ClipboardHasFormatName(QStringLiteral("TPMXDesignBoardItems")));
    TStringList back;
    StringsFromClipboard(back);
    EXPECT_EQ(back.ToStringList(), lines.ToStringList());
}

TEST(Clipboard, GoesThroughTheInstalledDesktop) {
    // From here on the clipboard functions use this test desktop, so the test can see and set the
    // content itself.
    TTestDesktop desktop;
    TextToClipboard(QStringLiteral("Text"));
    ASSERT_NE(desktop.ClipboardData(), nullptr);
    EXPECT_EQ(desktop.ClipboardData()->text(), QStringLiteral("Text"));
    // Only text is there, which gives a null image and no exception.
    EXPECT_TRUE(ImageFromClipboard().isNull());

    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    auto data = std::make_unique<QMimeData>();
    data->setImageData(image);
    desktop.SetClipboardData(std::move(data));
    EXPECT_EQ(ImageFromClipboard().size(), QSize(3, 2));

    // Without a clipboard every access raises; the format query answers no.
    desktop.Clipboard = false;
    EXPECT_FALSE(ClipboardHasFormatName(QStringLiteral("TPMXDesignBoardItems")));
    TStringList lines;
    for (const auto &access : std::initializer_list<std::function<void()>>{
             [] { TextToClipboard(QStringLiteral("x")); }, [&] { StringsFromClipboard(lines); },
             [] { ImageFromClipboard(); }})
        EXPECT_THROW_MSG(access(), Exception, QStringLiteral("Zwischenablage nicht verfügbar"));
}

TEST(Shell, StartsWithArgumentListsAndReportsFailures) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
    ASSERT_FALSE(program.isEmpty());
    // Program path and argument together come to exactly 1000 characters. For a path of 13
    // characters the argument has 987. This is still accepted, and the further argument "b" goes
    // over the limit.
    const QString fits(1000 - program.size(), QLatin1Char('a'));
    EXPECT_NO_THROW(jxWinExec(program, {fits}));
    EXPECT_THROW_MSG(jxWinExec(program, {fits, QStringLiteral("b")}), Exception,
                     QStringLiteral("jxWinExec -> Länge größer 1000"));
    // The path does not exist, so the failed start must reach the caller as an exception.
    EXPECT_THROW(jxWinExec(QStringLiteral("/nicht/vorhanden/programm"), {QStringLiteral("x; rm -rf /")}),
                 EjxException);
}
