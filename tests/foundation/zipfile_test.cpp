/*
 * Checks TjxZipFile and TZipArchive by building archives, reading them back and comparing bytes,
 * names, results and files on disk. Archives live either in a QBuffer or in a temporary folder
 * that belongs to the running test, and ready-made archives are copied into that folder before
 * use. The same operations are driven through a stream, a file path or an already opened
 * TZipArchive. With an opened archive, Close has to run before the underlying buffer is read again
 * through the helpers. Recurring expectations are that names match without regard to letter case,
 * that a replaced entry moves to the end, and that damaged archives are told apart from missing
 * members.
 */
#include "foundation/zipfile.h"

#include "foundation/cp1252.h"
#include "foundation/filelocker.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A failed open is recorded but does not stop the test; the result is then an empty array, so a
// following comparison with real content fails as well.
QByteArray ReadFile(const QString &path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// ASSERT_TRUE leaves only this helper, not the calling test, and needs the void return type. The
// file is closed when f goes out of scope, so the data is on disk once the call returns.
void WriteFile(const QString &path, const QByteArray &data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Returns the whole buffer whatever its current position is. If extraction reports false, the
// failure carries the entry name and the test goes on.
QByteArray Entry(QIODevice &zipStream, const QString &name) {
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    EXPECT_TRUE(TjxZipFile::ExtractFile(zipStream, name, out)) << name.toStdString();
    return out.data();
}

// Keeps the order of the entries in the archive, which several tests rely on to see where an added
// entry ended up.
QStringList Names(const QString &zipFile) {
    TStringList names;
    TjxZipFile::FileNamesinZip(names, zipFile);
    return names.ToStringList();
}

// setData has to come before open, because QBuffer ignores it while the buffer is open.
bool AddBytes(QIODevice &zipStream, const QByteArray &data, const QString &name) {
    QBuffer in;
    in.setData(data);
    in.open(QIODevice::ReadOnly);
    return TjxZipFile::AddFile(zipStream, in, name);
}

// GoogleTest builds a new fixture object for each test, so dir starts empty and is removed with
// its contents afterwards. Tests can therefore reuse names such as foreign.zip without seeing each
// other's changes.
class ZipFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString &name) const { return dir.filePath(name); }
    // Gives the test its own writable copy. The target is removed first because QFile::copy
    // refuses to overwrite, and the permissions are set because the copy takes over those of the
    // source, which would block updates if the test data is read-only.
    QString CopyFixture(const QString &name) {
        const QString target = Path(name);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(TestDataPath(QStringLiteral("zip/") + name), target));
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
};

} // namespace

TEST_F(ZipFileTest, StreamArchiveAddReplaceAndExtract) {
    QBuffer zip;
    zip.open(QIODevice::ReadWrite);
    EXPECT_FALSE(TjxZipFile::FileExistInZip(QStringLiteral("a.txt"), zip)); // empty stream

    // After the first two adds the order is Daten/A.txt, leer.dat. The third add drops the first
    // of these and appends its own entry, which leaves leer.dat at index 0 and daten/a.TXT at
    // index 1.
    EXPECT_TRUE(AddBytes(zip, "first", QStringLiteral("Daten/A.txt")));
    EXPECT_TRUE(AddBytes(zip, "", QStringLiteral("leer.dat")));
    // A name differing only in letter case replaces the entry and is listed as given.
    EXPECT_TRUE(AddBytes(zip, "second", QStringLiteral("daten/a.TXT")));

    TZipArchive archive;
    archive.Open(&zip, TZipMode::zmRead);
    ASSERT_EQ(archive.FileCount(), 2);
    EXPECT_EQ(archive.FileName(0), QStringLiteral("leer.dat"));
    EXPECT_EQ(archive.FileName(1), QStringLiteral("daten/a.TXT"));
    // In the ZIP format method 8 is deflate and 0 is stored, so even this six-byte member is
    // expected to go through the compressor.
    EXPECT_EQ(archive.FileInfo(1).CompressionMethod, 8);

    QBuffer target;
    target.open(QIODevice::ReadWrite);
    // The old content is longer than the new one on purpose: writing "second" over it without
    // truncating would leave "secondntent". The position must also be back at 0, so that a caller
    // can read at once.
    target.write("old content");
    EXPECT_TRUE(TjxZipFile::ExtractFile(archive, QStringLiteral("DATEN/A.txt"), target));
    EXPECT_EQ(target.data(), QByteArray("second"));
    EXPECT_EQ(target.pos(), 0);
    EXPECT_TRUE(TjxZipFile::ExtractFile(archive, QStringLiteral("leer.dat"), target));
    EXPECT_TRUE(target.data().isEmpty());
    // Puts a byte into the target again, so that the check below proves that a failed lookup
    // empties it too.
    target.write("x");
    EXPECT_FALSE(TjxZipFile::ExtractFile(archive, QStringLiteral("fehlt.txt"), target));
    EXPECT_TRUE(target.data().isEmpty());
    archive.Close();

    // A closed archive is a usage error and raises an exception, unlike a missing member, which
    // only gives false. The complete message is compared, including the blank lines around its
    // parts.
    EXPECT_THROW_MSG(TjxZipFile::ExtractFile(archive, QStringLiteral("leer.dat"), target), EjxException,
                     QStringLiteral("\r\n\r\nTjxZipFile.ExtractFile\r\n\r\naZipFile.Mode = zmClosed\r\n\r\n"));
}

// A file without content lacks even the end record of a ZIP archive. Adding must treat it as a new
// archive instead of rejecting it as damaged, as happens with the truncated archive further down.
TEST_F(ZipFileTest, AnEmptyFileTakesMembersAsANewArchive) {
    const QString zipName = Path(QStringLiteral("Ordner/leer.zip"));
    ASSERT_TRUE(CreateEmptyFile(zipName, true));
    QBuffer data;
    data.setData("Inhalt");
    data.open(QIODevice::ReadOnly);
    EXPECT_TRUE(TjxZipFile::AddFile(zipName, data, QStringLiteral("a.txt")));
    EXPECT_EQ(Names(zipName), QStringList{QStringLiteral("a.txt")});
}

// Replacing has to remove both old entries, not just the first match; otherwise three names would
// be listed. The lookup with dup.txt then has one candidate, and its data must be the new one.
TEST_F(ZipFileTest, AddingANameHeldTwiceLeavesOneEntryWithTheNewData) {
    const QString zip = CopyFixture(QStringLiteral("duplicate.zip"));
    QBuffer data;
    data.setData("new");
    data.open(QIODevice::ReadOnly);
    EXPECT_TRUE(TjxZipFile::AddFile(zip, data, QStringLiteral("Dup.txt")));
    EXPECT_EQ(Names(zip), (QStringList{QStringLiteral("other.txt"), QStringLiteral("Dup.txt")}));
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    EXPECT_TRUE(TjxZipFile::ExtractFile(zip, QStringLiteral("dup.txt"), out));
    EXPECT_EQ(out.data(), QByteArray("new"));
}

TEST_F(ZipFileTest, TextEntriesAreByteExact) {
    QBuffer zip;
    zip.open(QIODevice::ReadWrite);
    TStringList lines(QStringList{QStringLiteral("Gläser"), QStringLiteral("€ 5")});

    // Without an encoding argument the list is written in the ANSI code page, where ä is the
    // single byte E4 and € is 80. A list ends each line with CR LF, including the last one.
    EXPECT_TRUE(TjxZipFile::AddFile(zip, lines, QStringLiteral("ansi.txt")));
    EXPECT_TRUE(TjxZipFile::AddFile(zip, lines, QStringLiteral("utf8.txt"), TTextEncoding::UTF8));
    EXPECT_TRUE(TjxZipFile::AddFile(zip, lines, QStringLiteral("utf16.txt"), TTextEncoding::Unicode));
    // A plain string is stored as it stands: no line end is added and, unlike the list in the same
    // encoding, no byte-order mark.
    EXPECT_TRUE(TjxZipFile::AddFile(zip, QStringLiteral("ä\r\nb"), QStringLiteral("str.txt"), TTextEncoding::UTF8));

    EXPECT_EQ(Entry(zip, QStringLiteral("ansi.txt")), QByteArray("Gl\xE4ser\r\n\x80 5\r\n"));
    EXPECT_EQ(Entry(zip, QStringLiteral("utf8.txt")), QByteArray("\xEF\xBB\xBFGl\xC3\xA4ser\r\n\xE2\x82\xAC 5\r\n"));
    // FF FE is the little-endian mark, followed by G as 47 00. The explicit length 4 is needed
    // because the literal contains a zero byte, at which the array would otherwise end.
    EXPECT_EQ(Entry(zip, QStringLiteral("utf16.txt")).left(4), QByteArray("\xFF\xFEG\0", 4));
    EXPECT_EQ(Entry(zip, QStringLiteral("str.txt")), QByteArray("\xC3\xA4\r\nb")); // no byte-order mark

    // Reading detects the byte-order mark and keeps the encoding for writing back.
    TStringList read;
    EXPECT_TRUE(TjxZipFile::ExtractFile(zip, QStringLiteral("utf8.txt"), read));
    EXPECT_EQ(read.ToStringList(), lines.ToStringList());
    EXPECT_EQ(read.Encoding(), TTextEncoding::UTF8);
    TStringList utf16;
    EXPECT_TRUE(TjxZipFile::ExtractFile(zip, QStringLiteral("utf16.txt"), utf16));
    EXPECT_EQ(utf16.ToStringList(), lines.ToStringList());
    QString joined;
    // This way of reading drops the final line break, while GetTextFromTextFile below returns the
    // same member with its trailing CR LF. The two are not interchangeable where exact text
    // matters.
    EXPECT_TRUE(TjxZipFile::ExtractFile(zip, QStringLiteral("ansi.txt"), joined, TTextEncoding::Default));
    EXPECT_EQ(joined, QStringLiteral("Gläser\r\n€ 5"));

    // Appending a line keeps the member's encoding and byte-order mark.
    TZipArchive archive;
    archive.Open(&zip, TZipMode::zmReadWrite);
    EXPECT_TRUE(TjxZipFile::AddTextToTextFile(archive, QStringLiteral("UTF8.TXT"), QStringLiteral("ö")));
    // The preset text shows that a missing member leaves the caller's string alone, in contrast to
    // ExtractFile, which empties its target stream.
    QString raw = QStringLiteral("unverändert");
    EXPECT_FALSE(TjxZipFile::GetTextFromTextFile(archive, QStringLiteral("fehlt.txt"), raw));
    EXPECT_EQ(raw, QStringLiteral("unverändert"));
    EXPECT_TRUE(TjxZipFile::GetTextFromTextFile(archive, QStringLiteral("ansi.txt"), raw));
    EXPECT_EQ(raw, QStringLiteral("Gläser\r\n€ 5\r\n"));
    // The buffer is read as an archive of its own next, so the appended line has to be written out
    // first. It shows up as C3 B6 0D 0A behind the old bytes, with the mark still only at the
    // start.
    archive.Close();
    EXPECT_EQ(Entry(zip, QStringLiteral("utf8.txt")),
              QByteArray("\xEF\xBB\xBFGl\xC3\xA4ser\r\n\xE2\x82\xAC 5\r\n\xC3\xB6\r\n"));
}

TEST_F(ZipFileTest, ExtractFilesStaysInsideTheFolder) {
    const QString zip = CopyFixture(QStringLiteral("slip.zip"));
    // The folder lies two levels deep so that names climbing one or two levels up would still land
    // inside the temporary folder, where the checks below can look for them.
    const QString dest = Path(QStringLiteral("out/inner"));
    TStringList extracted, skipped;
    EXPECT_FALSE(TjxZipFile::ExtractFiles(zip, dest, TjxZipOverwriteMode::NoOverwrite, &extracted, &skipped));
    // The backslash counts as a folder separator when the path on disk is built, giving ok/b.txt,
    // but the list reports the name as the archive holds it. The result is false because entries
    // were skipped.
    EXPECT_EQ(extracted.ToStringList(), (QStringList{QStringLiteral("ok/a.txt"), QStringLiteral("ok\\b.txt")}));
    EXPECT_EQ(skipped.Count(), 4);
    EXPECT_TRUE(QFileInfo::exists(dest + QStringLiteral("/ok/a.txt")));
    EXPECT_TRUE(QFileInfo::exists(dest + QStringLiteral("/ok/b.txt")));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out/evil.txt"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("back.txt"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out/back.txt"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs.txt")));
    // the whole tree below out/ holds only the two good files
    QStringList all;
    QDirIterator it(Path(QStringLiteral("out")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) all << it.next();
    EXPECT_EQ(all.size(), 2);
}

TEST_F(ZipFileTest, ExtractFilesOverwriteModesAndSkippedNames) {
    const QString zip = CopyFixture(QStringLiteral("foreign.zip"));
    const QString dest = Path(QStringLiteral("x"));
    // Puts a file in the way of the entry stored.txt, with other content, so that each overwrite
    // mode shows whether it was replaced.
    WriteFile(dest + QStringLiteral("/stored.txt"), "mine");
    TStringList extracted, skipped;
    const QStringList wanted{QStringLiteral("STORED.txt"), QStringLiteral("sub/deflated.txt"),
                             QStringLiteral("fehlt.txt")};
    // With the two lists the result tells whether everything wanted was extracted, hence false
    // although one file was written. The calls below without lists return the number of files
    // written instead.
    EXPECT_FALSE(TjxZipFile::ExtractFiles(zip, wanted, dest, TjxZipOverwriteMode::NoOverwrite, &extracted, &skipped));
    EXPECT_EQ(extracted.ToStringList(), QStringList{QStringLiteral("sub/deflated.txt")});
    // Skipped names keep the caller's spelling. The missing member comes before the blocked one
    // although it was asked for last, so the order here is not that of the request.
    EXPECT_EQ(skipped.ToStringList(), (QStringList{QStringLiteral("fehlt.txt"), QStringLiteral("STORED.txt")}));
    EXPECT_EQ(ReadFile(dest + QStringLiteral("/stored.txt")), QByteArray("mine"));
    // the existing file is newer than the entry (2020): kept
    EXPECT_EQ(TjxZipFile::ExtractFiles(zip, wanted, dest, TjxZipOverwriteMode::OverwriteIfNewer), 1);
    EXPECT_EQ(ReadFile(dest + QStringLiteral("/stored.txt")), QByteArray("mine"));
    // Two files are written, stored.txt and sub/deflated.txt; the name that is not in the archive
    // does not count.
    EXPECT_EQ(TjxZipFile::ExtractFiles(zip, wanted, dest, TjxZipOverwriteMode::OverwriteAllways), 2);
    EXPECT_EQ(ReadFile(dest + QStringLiteral("/stored.txt")), QByteArray("stored data\r\n"));
    // Extraction gives the file the entry's own time, read as local time. ZIP times have a
    // resolution of two seconds, so the even 20 can be compared exactly.
    EXPECT_EQ(QFileInfo(dest + QStringLiteral("/stored.txt")).lastModified(),
              QDateTime(QDate(2020, 5, 17), QTime(10, 30, 20)));
}

TEST_F(ZipFileTest, ReadsArchivesOfOtherToolsAndWritesArchivesTheyRead) {
    const QString foreign = CopyFixture(QStringLiteral("foreign.zip"));
    TZipArchive in;
    in.Open(foreign, TZipMode::zmRead);
    ASSERT_EQ(in.FileCount(), 3);
    // The members cover a stored, a deflated and an empty one, so both ways of decoding are
    // compared with known content.
    EXPECT_EQ(in.Read(0), QByteArray("stored data\r\n"));
    EXPECT_EQ(in.FileInfo(0).CompressionMethod, 0);
    EXPECT_EQ(in.Read(1), QByteArray("deflated data ").repeated(50));
    EXPECT_EQ(in.FileInfo(1).CompressionMethod, 8);
    EXPECT_EQ(ZipTimeToDateTime(in.FileInfo(0).ModifiedDateTime), QDateTime(QDate(2020, 5, 17), QTime(10, 30, 20)));
    EXPECT_TRUE(in.Read(2).isEmpty());
    in.Close();

    const QString ours = Path(QStringLiteral("ours.zip"));
    TStringList text(QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")});
    // The archive does not exist yet and is created by the first add. The backslash is stored in
    // the name unchanged, as the list of names below confirms.
    EXPECT_TRUE(TjxZipFile::AddFile(ours, text, QStringLiteral("Ordner\\text.txt")));
    EXPECT_TRUE(TjxZipFile::AddFile(ours, QStringLiteral("ä").repeated(5000), QStringLiteral("Ümlaut.txt"),
                                    TTextEncoding::UTF8));
    EXPECT_EQ(Names(ours), (QStringList{QStringLiteral("Ordner\\text.txt"), QStringLiteral("Ümlaut.txt")}));
    // An independent tool judges the archive, since a mistake made alike in writing and reading
    // would go unnoticed in a round trip. Its -t option checks the stored checksums and reports
    // through the exit code.
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    ASSERT_FALSE(unzip.isEmpty()) << "unzip is missing (scripts/test installs it)";
    QProcess p;
    p.start(unzip, {QStringLiteral("-t"), ours});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    // unzip treats the member name as a pattern in which a backslash escapes the next character,
    // so two must reach it to match the single one in the name. With -p only the member's data
    // goes to standard output.
    p.start(unzip, {QStringLiteral("-p"), ours, QStringLiteral("Ordner\\\\text.txt")});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray("Zeile 1\r\nZeile 2\r\n"));
}

TEST_F(ZipFileTest, DamagedArchivesAreReportedNotAnsweredAsMissingMembers) {
    const QString truncated = CopyFixture(QStringLiteral("truncated.zip"));
    TStringList names;
    // Queries on a damaged archive must throw. An empty list or false would look the same as an
    // archive that simply lacks the member.
    EXPECT_THROW(TjxZipFile::FileNamesinZip(names, truncated), EZipException);
    EXPECT_THROW(TjxZipFile::FileExistInZip(QStringLiteral("stored.txt"), truncated), EZipException);
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    EXPECT_THROW(TjxZipFile::ExtractFile(truncated, QStringLiteral("stored.txt"), out), EZipException);
    // update operations report an archive they cannot open by their result, and leave it as it was
    const QByteArray before = ReadFile(truncated);
    EXPECT_FALSE(TjxZipFile::RenameFile(truncated, QStringLiteral("stored.txt"), QStringLiteral("x.txt")));
    EXPECT_FALSE(TjxZipFile::AddTextToTextFile(truncated, QStringLiteral("log.txt"), QStringLiteral("x")));
    EXPECT_EQ(ReadFile(truncated), before);
    // a missing archive holds nothing
    EXPECT_TRUE(Names(Path(QStringLiteral("fehlt.zip"))).isEmpty());
    EXPECT_FALSE(TjxZipFile::FileExistInZip(QStringLiteral("a"), Path(QStringLiteral("fehlt.zip"))));
    // a queried archive is opened read-only and left untouched
    const QString foreign = CopyFixture(QStringLiteral("foreign.zip"));
    // With write permission gone, a query that opened the archive for updating would fail here for
    // an ordinary user.
    QFile(foreign).setPermissions(QFile::ReadOwner);
    EXPECT_TRUE(TjxZipFile::FileExistInZip(QStringLiteral("SUB/deflated.txt"), foreign));
    EXPECT_EQ(Names(foreign).size(), 3);
    // a member whose stated size lies is an error, and the honest member still reads
    const QString liar = CopyFixture(QStringLiteral("liar.zip"));
    EXPECT_THROW(TjxZipFile::ExtractFile(liar, QStringLiteral("big.txt"), out), EZipException);
    EXPECT_TRUE(TjxZipFile::ExtractFile(liar, QStringLiteral("fine.txt"), out));
    // The buffer was also the target of the failed extraction, so this shows that nothing of the
    // faulty member remains in front of or behind the good one.
    EXPECT_EQ(out.data(), QByteArray("fine"));
    // damaged member data fails the checksum
    const QString badcrc = CopyFixture(QStringLiteral("badcrc.zip"));
    // One stored and one deflated member are tried, because the checksum has to be verified for
    // both methods.
    EXPECT_THROW(TjxZipFile::ExtractFile(badcrc, QStringLiteral("stored.txt"), out), EZipException);
    EXPECT_THROW(TjxZipFile::ExtractFile(badcrc, QStringLiteral("deflated.txt"), out), EZipException);
}

TEST_F(ZipFileTest, DeleteAndRename) {
    QBuffer zip;
    zip.open(QIODevice::ReadWrite);
    TZipArchive archive;
    archive.Open(&zip, TZipMode::zmReadWrite);
    // An archive without entries gives false, whereas deleting an unknown name from one that has
    // entries gives true below. The result therefore does not say whether something was removed.
    EXPECT_FALSE(TjxZipFile::DeleteFile(archive, QStringLiteral("a"))); // no entries
    EXPECT_TRUE(TjxZipFile::AddFile(archive, QStringLiteral("x"), QStringLiteral("Alt.txt"), TTextEncoding::Ansi));
    EXPECT_TRUE(TjxZipFile::AddFile(archive, QStringLiteral("y"), QStringLiteral("b.txt"), TTextEncoding::Ansi));
    EXPECT_TRUE(TjxZipFile::DeleteFile(archive, QStringLiteral("fehlt"))); // nothing of that name left
    // Even a change of letter case alone is refused, since the new name already matches an entry,
    // namely the one to be renamed. The next two calls fail because the new name is held by b.txt
    // and because the old name does not exist.
    EXPECT_FALSE(TjxZipFile::RenameFile(archive, QStringLiteral("alt.txt"), QStringLiteral("ALT.TXT")));
    EXPECT_FALSE(TjxZipFile::RenameFile(archive, QStringLiteral("alt.txt"), QStringLiteral("B.txt")));
    EXPECT_FALSE(TjxZipFile::RenameFile(archive, QStringLiteral("fehlt"), QStringLiteral("neu")));
    EXPECT_TRUE(TjxZipFile::RenameFile(archive, QStringLiteral("alt.txt"), QStringLiteral("neu.txt")));
    TStringList done, failed;
    EXPECT_TRUE(TjxZipFile::DeleteFiles(archive, {QStringLiteral("B.TXT")}, &done, &failed));
    EXPECT_EQ(done.Count(), 1);
    archive.Close();
    // Renaming must carry the data along: the text added as Alt.txt is found under the new name.
    EXPECT_EQ(Entry(zip, QStringLiteral("neu.txt")), QByteArray("x"));
    EXPECT_FALSE(TjxZipFile::FileExistInZip(QStringLiteral("b.txt"), zip));
}

TEST_F(ZipFileTest, StorePathsAndFileSets) {
    using M = TjxZipFilePathModeStorePath;
    const QString base = QStringLiteral("/data/Daten");
    const QString file = QStringLiteral("/data/Daten/Bilder/a.png");
    // The base folder is cut off, leaving Bilder/a.png, and the prefix is joined with one slash.
    EXPECT_EQ(TjxZipFileStoreOptions::GetStorePath(file, base, M::RelativePath, QStringLiteral("Archiv")),
              QStringLiteral("Archiv/Bilder/a.png"));
    // The absolute path loses its leading slash so that it can follow the prefix, and the slash
    // already ending the prefix is not doubled. The drive letter in the last case is dropped
    // likewise, while the backslashes stay.
    EXPECT_EQ(TjxZipFileStoreOptions::GetStorePath(file, base, M::AbsolutePath, QStringLiteral("Archiv/")),
              QStringLiteral("Archiv/data/Daten/Bilder/a.png"));
    EXPECT_EQ(TjxZipFileStoreOptions::GetStorePath(file, base, M::no, QStringLiteral("Archiv")),
              QStringLiteral("Archiv/a.png"));
    EXPECT_EQ(TjxZipFileStoreOptions::GetStorePath(QStringLiteral("C:\\Daten\\Bilder\\a.png"), QString(),
                                                   M::AbsolutePath, QString()),
              QStringLiteral("Daten\\Bilder\\a.png"));

    const QString src = Path(QStringLiteral("src"));
    // The sizes 10, 20 and 30 add up to the 60 bytes that the progress events are checked against.
    WriteFile(src + QStringLiteral("/a.txt"), QByteArray(10, 'a'));
    WriteFile(src + QStringLiteral("/B.TXT"), QByteArray(20, 'b'));
    WriteFile(src + QStringLiteral("/sub/c.txt"), QByteArray(30, 'c'));
    WriteFile(src + QStringLiteral("/sub/skip.log"), "log");
    // skip.log matches the second include mask but is removed again by the exclude mask. B.TXT and
    // *.LOG show that both kinds of mask ignore letter case.
    const TjxZipFile::TFilesRec set = TjxZipFile::FilesFromFilter(src, QStringLiteral("*.txt;*.log"),
                                                                  QStringLiteral("*.LOG"), true);
    EXPECT_EQ(set.Files, (QStringList{src + QStringLiteral("/a.txt"), src + QStringLiteral("/B.TXT"),
                                      src + QStringLiteral("/sub/c.txt")}));
    // Without recursion only a.txt and B.TXT remain; the folder sub is neither entered nor listed.
    EXPECT_EQ(TjxZipFile::FilesFromFilter(src, QStringLiteral("*.*"), QString(), false).Files.size(), 2);

    QList<TjxZipFilePercentDoneData> events;
    const QString zip = Path(QStringLiteral("set.zip"));
    TStringList processed, failed;
    const auto options = TjxZipFileStoreOptions::Create(TjxZipOverwriteMode::NoOverwrite, M::RelativePath, QString());
    EXPECT_TRUE(TjxZipFile::AddFiles(zip, set, options, &processed, &failed,
                                     [&](TObject *, const TjxZipFilePercentDoneData &d) { events.append(d); }));
    EXPECT_EQ(processed.Count(), 3);
    EXPECT_EQ(Names(zip), (QStringList{QStringLiteral("a.txt"), QStringLiteral("B.TXT"), QStringLiteral("sub/c.txt")}));
    // One event arrives per file, counting the bytes finished so far: 10 + 20 = 30 at the second
    // and 60 at the third. The total is already known at the first event.
    ASSERT_EQ(events.size(), 3);
    for (const auto &e : events) EXPECT_EQ(e.BytesTotal, 60);
    EXPECT_EQ(events[1].BytesDone, 30);
    EXPECT_EQ(events[2].BytesDone, 60);
    EXPECT_EQ(events[2].Percent(), 100);
    EXPECT_EQ(TjxZipFilePercentDoneData{}.Percent(), 100); // zero total

    // again with NoOverwrite: every file is reported as failed and the entries stay
    WriteFile(src + QStringLiteral("/a.txt"), "changed");
    processed.Clear();
    EXPECT_FALSE(TjxZipFile::AddFiles(zip, set, options, &processed, &failed));
    EXPECT_EQ(failed.Count(), 3);
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    // The file on disk now reads "changed", so the ten old bytes prove that the entry was not
    // replaced.
    TjxZipFile::ExtractFile(zip, QStringLiteral("a.txt"), out);
    EXPECT_EQ(out.data(), QByteArray(10, 'a'));

    // masks matching nothing still leave a valid empty archive
    const QString empty = Path(QStringLiteral("empty.zip"));
    EXPECT_TRUE(TjxZipFile::AddFiles(empty, src, QStringLiteral("*.none"), false, options, nullptr, nullptr));
    // An archive without entries consists only of the end-of-central-directory record, which takes
    // 22 bytes when it has no comment.
    EXPECT_EQ(ReadFile(empty).size(), 22);
    EXPECT_TRUE(Names(empty).isEmpty());
}

TEST_F(ZipFileTest, MoveFilesDeletesOnlyWhatTheWrittenArchiveHolds) {
    const QString src = Path(QStringLiteral("move"));
    WriteFile(src + QStringLiteral("/a.txt"), "aaa");
    WriteFile(src + QStringLiteral("/b.txt"), "bbb");
    const QString zipName = Path(QStringLiteral("move.zip"));
    TZipArchive zip;
    zip.Open(zipName, TZipMode::zmWrite);
    // Occupies the name b.txt beforehand, so that under NoOverwrite the source file of that name
    // cannot be added. Its source must then survive, because the archive holds other data under
    // that name.
    EXPECT_TRUE(TjxZipFile::AddFile(zip, QStringLiteral("alt"), QStringLiteral("b.txt"), TTextEncoding::Ansi));
    TStringList moved, failed;
    const auto options = TjxZipFileStoreOptions::Create(TjxZipOverwriteMode::NoOverwrite,
                                                        TjxZipFilePathModeStorePath::RelativePath, QString());
    // The result is false as soon as one file fails, yet a.txt is still moved. Callers need the
    // two lists to learn which sources are gone.
    EXPECT_FALSE(TjxZipFile::MoveFiles(zip, TjxZipFile::FilesFromFilter(src, QStringLiteral("*.txt"), QString(), false),
                                       options, &moved, &failed));
    EXPECT_EQ(moved.ToStringList(), QStringList{src + QStringLiteral("/a.txt")});
    EXPECT_EQ(failed.ToStringList(), QStringList{src + QStringLiteral("/b.txt")});
    EXPECT_FALSE(QFileInfo::exists(src + QStringLiteral("/a.txt")));
    EXPECT_TRUE(QFileInfo::exists(src + QStringLiteral("/b.txt")));
    // the moved file is on disk in the archive before the caller closes it
    EXPECT_EQ(Names(zipName), (QStringList{QStringLiteral("b.txt"), QStringLiteral("a.txt")}));
    zip.Close();
}

TEST_F(ZipFileTest, MoveFilesAndLogRotate) {
    const QString log = Path(QStringLiteral("app.log"));
    WriteFile(log, "12345");
    QString name = QStringLiteral("x");
    // The log has 5 bytes and the limit is 6, so nothing is rotated, and the name passed in is
    // cleared rather than left at its old value.
    EXPECT_FALSE(TjxZipFile::LogRotate(log, 6, name, false));
    EXPECT_TRUE(name.isEmpty());
    // With true as the last argument, a log that is not rotated raises an exception naming the
    // file instead of returning false.
    EXPECT_THROW_MSG(TjxZipFile::LogRotate(log, 6, false, true), EjxException,
                     QStringLiteral("\r\n\r\nTjxZipFile.LogRotate\r\n\r\nFehler bei Datei ") + log +
                         QStringLiteral("\r\n\r\n"));
    // Reaching the limit is enough: 5 bytes against a limit of 5 rotates.
    EXPECT_TRUE(TjxZipFile::LogRotate(log, 5, name, false));
    // The new archive is named after the log plus date and time. The pattern is anchored only at
    // the end because the name comes with its folder in front.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("app\\.log\\.\\d{4}\\.\\d\\d\\.\\d\\d-\\d\\d\\.\\d\\d\\.\\d\\d\\.zip$"))
                    .match(name)
                    .hasMatch())
        << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(log));
    // The log is stored under its bare file name, without the folder it came from.
    EXPECT_EQ(Names(name), QStringList{QStringLiteral("app.log")});
}
