// The archive's own guarantees: bounded memory while extracting, refusal of
// overlapping entries, changes committed only by Close, safe stream writing.
#include "foundation/systemerrors.h"
#include "foundation/zipfile.h"

#include "support/peakmemory.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// Zip headers are little-endian: the low byte goes first, and U32 writes its low half first.
// 0x04034b50 thus becomes 50 4B 03 04, the letters PK and two numbers.
QByteArray U16(quint16 v) { return QByteArray(1, char(v & 0xFF)) + char(v >> 8); }
QByteArray U32(quint32 v) { return U16(quint16(v & 0xFFFF)) + U16(quint16(v >> 16)); }

// What the headers will claim about a member, next to the bytes that are really stored. Nothing
// here checks that the two agree, so a test can build archives that a proper writer would not
// produce.
struct RawMember {
    QByteArray name;
    // 8 is deflate, 0 is stored without compression.
    quint16 method = 8;
    QByteArray data; // as stored
    // Checksum and size both describe the uncompressed content; the compressed size is taken from
    // data.
    quint32 crc = 0;
    quint32 size = 0;
};

// 30 fixed bytes and the name, without an extra field. The content follows directly, so a member
// occupies 30 + name length + data length bytes.
QByteArray LocalHeader(const RawMember &m) {
    return U32(0x04034b50) + U16(20) + U16(0) + U16(m.method) + U16(0) + U16(0x5021) + U32(m.crc) +
           U32(quint32(m.data.size())) + U32(m.size) + U16(quint16(m.name.size())) + U16(0) + m.name;
}

// The name comes separately from the member so that several entries can point at one member under
// different names. The offset is that of the local header, counted from the start of the archive.
QByteArray DirectoryEntry(const RawMember &m, const QByteArray &name, quint32 offset) {
    return U32(0x02014b50) + U16(20) + U16(20) + U16(0) + U16(m.method) + U16(0) + U16(0x5021) + U32(m.crc) +
           U32(quint32(m.data.size())) + U32(m.size) + U16(quint16(name.size())) + U16(0) + U16(0) + U16(0) +
           U16(0) + U32(0) + U32(offset) + name;
}

// The entry count is written twice, for this disk and in total. It has 16 bits, so more than 65535
// entries would wrap around.
QByteArray EndRecord(int entries, qsizetype directorySize, qsizetype directoryOffset) {
    return U32(0x06054b50) + U16(0) + U16(0) + U16(quint16(entries)) + U16(quint16(entries)) +
           U32(quint32(directorySize)) + U32(quint32(directoryOffset)) + U16(0);
}

// An archive of the members, each with its own bytes.
QByteArray Archive(const QList<RawMember> &members) {
    QByteArray body, directory;
    for (const RawMember &m : members) {
        // Must come before the body grows: at this moment body.size() is exactly where the local
        // header of this member will start.
        directory += DirectoryEntry(m, m.name, quint32(body.size()));
        body += LocalHeader(m) + m.data;
    }
    return body + directory + EndRecord(int(members.size()), directory.size(), body.size());
}

// A member of mebibytes MiB of zeros, deflated: every MiB compresses to the
// same bytes after a full flush, so the member is made without deflating it all.
RawMember Zeros(const QByteArray &name, int mebibytes) {
    const QByteArray block(1 << 20, '\0');
    z_stream z{};
    // Negative window bits give a raw deflate stream without zlib's header and checksum, which is
    // the form a zip member holds.
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray chunk(block.size(), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.constData()));
    z.avail_in = uInt(block.size());
    z.next_out = reinterpret_cast<Bytef *>(chunk.data());
    z.avail_out = uInt(chunk.size());
    // The full flush ends on a byte boundary and forgets the earlier data, so the chunk
    // decompresses the same wherever it stands. Without it, repeated copies would not form a valid
    // stream.
    deflate(&z, Z_FULL_FLUSH);
    chunk.resize(chunk.size() - qsizetype(z.avail_out));
    QByteArray finish(16, '\0');
    z.next_out = reinterpret_cast<Bytef *>(finish.data());
    z.avail_out = uInt(finish.size());
    // There is no input left, so this writes just the final block that ends the stream. It is
    // appended once, after the repeated chunks.
    deflate(&z, Z_FINISH);
    finish.resize(finish.size() - qsizetype(z.avail_out));
    deflateEnd(&z);

    RawMember m;
    m.name = name;
    m.data = chunk.repeated(mebibytes) + finish;
    const uLong blockCrc = crc32(0, reinterpret_cast<const Bytef *>(block.constData()), uInt(block.size()));
    uLong crc = 0;
    // Joins checksums from the length of the second part, without reading the zeros again: for
    // 1024 MiB this is 1024 short steps instead of a pass over 1 GiB.
    for (int i = 0; i < mebibytes; ++i) crc = crc32_combine(crc, blockCrc, block.size());
    m.crc = quint32(crc);
    // Computed in 64 bits first. 1024 MiB give 2^30, which fits; from 4096 MiB the 32-bit field
    // would wrap to 0.
    m.size = quint32(qint64(mebibytes) << 20);
    return m;
}

// Stored, so the bytes in the archive are the text itself and both sizes are equal. That lets a
// test place and cut members at known offsets.
RawMember Text(const QByteArray &name, const QByteArray &text) {
    RawMember m;
    m.name = name;
    m.method = 0;
    m.data = text;
    m.crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(text.constData()), uInt(text.size())));
    m.size = quint32(text.size());
    return m;
}

// A failed ASSERT leaves this helper, not the calling test, which goes on with the failure
// recorded. ReadFile returns a value and therefore has to use EXPECT.
void WriteFile(const QString &path, const QByteArray &data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

QByteArray ReadFile(const QString &path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Takes every byte written and keeps only their count.
class CountingDevice : public QIODevice {
public:
    // Opened right away, since QIODevice refuses writes to a closed device before writeData is
    // reached.
    CountingDevice() { open(QIODevice::WriteOnly); }
    qint64 written = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Reports the full length as written, so the extraction runs to its end without the output
    // taking memory or disk space.
    qint64 writeData(const char *, qint64 len) override {
        written += len;
        return len;
    }
};

const char *const kChildArchive = "VSK_ZIP_BOMB_ARCHIVE";

} // namespace

// Runs in a child process of BombsExtractInBoundedMemory: extracts the archive
// named in the environment and prints how far the resident memory rose above
// what it was before.
TEST(ZipArchiveChild, DISABLED_ExtractArchiveOfTheParent) {
    const char *archive = std::getenv(kChildArchive);
    // The test is disabled in normal runs, because without the variable there is no archive to
    // extract.
    ASSERT_TRUE(archive);
    const QString path = QString::fromLocal8Bit(archive);
    const QString dest = path + QStringLiteral(".out");
    {
        TZipArchive warm; // the code paths once, so their first use counts before the measurement
        warm.Open(path, TZipMode::zmRead);
    }
    CountingDevice sink;
    // Covers both ways out: bomb.dat into a device and middle.dat into a folder. An ASSERT in the
    // lambda ends just the lambda, so the line below is printed even then, and the parent sees the
    // wrong sizes.
    const qint64 rise = PeakRiseKb([&] {
        TZipArchive zip;
        zip.Open(path, TZipMode::zmRead);
        ASSERT_TRUE(TjxZipFile::ExtractFile(zip, QStringLiteral("bomb.dat"), sink));
        TStringList extracted, skipped;
        ASSERT_TRUE(TjxZipFile::ExtractFiles(zip, {QStringLiteral("middle.dat")}, dest,
                                             TjxZipOverwriteMode::NoOverwrite, &extracted, &skipped));
        zip.Close();
    });
    // The parent picks these three numbers out of the child's output by pattern, so the wording
    // and the order have to match there.
    std::printf("extracted=%lld file=%lld rise-kb=%lld\n", static_cast<long long>(sink.written),
                static_cast<long long>(QFileInfo(dest + QStringLiteral("/middle.dat")).size()),
                static_cast<long long>(rise));
    QDir(dest).removeRecursively();
}

TEST(ZipArchive, BombsExtractInBoundedMemory) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bomb.zip"));
    // Stands for 1 GiB and 96 MiB of zeros and one small member. The last one shows later that the
    // archive still reads after two refusals.
    const QByteArray bytes = Archive({Zeros("bomb.dat", 1024), Zeros("middle.dat", 96), Text("a.txt", "a")});
    EXPECT_LT(bytes.size(), 2 << 20); // about 1 GiB in under 2 MB
    WriteFile(path, bytes);

    // The measurement runs in a process of its own, so the memory this one used to build the
    // archive does not enter the figure.
    const QString out = RunChildTest(QStringLiteral("ZipArchiveChild.DISABLED_ExtractArchiveOfTheParent"),
                                     {{QString::fromLatin1(kChildArchive), path}});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("extracted=(\\d+) file=(\\d+) rise-kb=(-?\\d+)")).match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    EXPECT_EQ(m.captured(1).toLongLong(), qint64(1) << 30);
    EXPECT_EQ(m.captured(2).toLongLong(), qint64(96) << 20);
    // a few blocks of 1 MiB and the decompressor, never a whole member
    EXPECT_LT(m.captured(3).toLongLong(), 24 * 1024) << out.toStdString();

    // In memory the size limit refuses the member before anything is read.
    TZipArchive zip;
    zip.Open(path, TZipMode::zmRead);
    QBuffer memory;
    memory.open(QIODevice::ReadWrite);
    // The same member that went into the counting device is refused for a memory buffer: 1024 MB
    // against a limit of 512. The size comes from the archive's directory, and the buffer stays
    // empty.
    EXPECT_THROW_MSG(TjxZipFile::ExtractFile(zip, QStringLiteral("bomb.dat"), memory), EZipException,
                     QStringLiteral("Zip-Eintrag ist zu groß, um im Speicher gelesen zu werden: bomb.dat "
                                    "(1024 MB, höchstens 512 MB)"));
    EXPECT_EQ(memory.size(), 0);
    // A limit passed by the caller works alike: 96 MiB do not fit into 1 MiB.
    EXPECT_THROW(zip.Read(zip.IndexOf(QStringLiteral("middle.dat")), 1 << 20), EZipException);
    EXPECT_EQ(zip.Read(zip.IndexOf(QStringLiteral("a.txt"))), QByteArray("a"));
}

namespace {
// A stream whose memory runs out on the first write.
class ExhaustedDevice : public QIODevice {
public:
    ExhaustedDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // The exception is thrown in the middle of QIODevice::write, as a growing buffer would do.
    // ReadTo has to turn it into an EZipException that names the entry.
    qint64 writeData(const char *, qint64) override { throw std::bad_alloc(); }
};

// unzip's test of the archive: its exit code and what it printed; -1 when
// unzip is missing.
std::pair<int, QByteArray> UnzipTest(const QString &aPath) {
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) return {-1, "unzip is missing (scripts/test installs it)"};
    QProcess test;
    // The complaints of unzip may go to either channel; merged, the caller can search one text.
    // The code -1 is kept for runs that gave no verdict.
    test.setProcessChannelMode(QProcess::MergedChannels);
    test.start(unzip, {QStringLiteral("-tqq"), aPath});
    if (!test.waitForFinished()) return {-1, "unzip did not finish"};
    return {test.exitCode(), test.readAll()};
}
} // namespace

TEST(ZipArchive, RunningOutOfMemoryIsAZipError) {
    QBuffer stream;
    stream.setData(Archive({Text("a.txt", "Inhalt")}));
    stream.open(QIODevice::ReadOnly);
    TZipArchive zip;
    zip.Open(&stream, TZipMode::zmRead);
    ExhaustedDevice target;
    EXPECT_THROW_MSG(zip.ReadTo(0, target), EZipException,
                     QStringLiteral("Nicht genug Speicher für den Zip-Eintrag: a.txt"));
    // Reading the same entry again from the start shows that the aborted decompression left no
    // half-read state behind.
    EXPECT_EQ(zip.Read(0), QByteArray("Inhalt")); // the archive reads on
}

TEST(ZipArchive, OverlappingEntriesAreRefused) {
    // 200 directory entries of 1 MiB each, all pointing at one compressed member
    const RawMember shared = Zeros("m0", 1);
    QByteArray directory;
    // The names m0 to m199 share the offset 0, so one local header and its data serve 200 entries.
    // The directory takes 9890 bytes, yet the archive claims 200 MiB of content.
    for (int i = 0; i < 200; ++i) directory += DirectoryEntry(shared, "m" + QByteArray::number(i), 0);
    const QByteArray body = LocalHeader(shared) + shared.data;
    const QByteArray overlapping = body + directory + EndRecord(200, directory.size(), body.size());
    EXPECT_LT(overlapping.size(), 20000);

    QBuffer stream;
    stream.setData(overlapping);
    stream.open(QIODevice::ReadOnly);
    TZipArchive zip;
    try {
        zip.Open(&stream, TZipMode::zmRead);
        ADD_FAILURE() << "opened";
    } catch (const EZipException &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("überlappen"))) << e.Message().toStdString();
    }
    // A failed Open leaves the object closed, so it can be opened again, as happens further down
    // with the same object.
    EXPECT_EQ(zip.Mode(), TZipMode::zmClosed);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("overlap.zip"));
    WriteFile(path, overlapping);
    EXPECT_THROW(TjxZipFile::ExtractFiles(path, dir.filePath(QStringLiteral("out")), TjxZipOverwriteMode::NoOverwrite,
                                          nullptr, nullptr),
                 EZipException);
    // The refusal comes before the destination is touched: not even the folder is made.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out"))));
    // the same verdict as unzip's
    const auto [code, said] = UnzipTest(path);
    ASSERT_NE(code, -1) << said.toStdString();
    EXPECT_NE(code, 0);
    EXPECT_TRUE(said.contains("overlapped components"));

    // members side by side, and one whose span runs into the next, for comparison
    const QByteArray fine = Archive({Text("a", "aaa"), Text("b", "bbb")});
    // QBuffer does not take new data while it is open, so the stream is closed before each
    // exchange and opened again.
    stream.close();
    stream.setData(fine);
    stream.open(QIODevice::ReadOnly);
    zip.Open(&stream, TZipMode::zmRead);
    EXPECT_EQ(zip.Read(1), QByteArray("bbb"));
    zip.Close();
    RawMember longer = Text("a", "aaa");
    QByteArray tail = LocalHeader(Text("b", "bbb")) + "bbb";
    // This local header is built while the data is still "aaa". After the next line the directory
    // entry claims 7 bytes where the local header says 3.
    QByteArray crossing = LocalHeader(longer) + "aaa" + tail;
    longer.data = QByteArray("aaa") + tail.left(4); // claims four bytes of b's header
    const QByteArray crossingDirectory =
        DirectoryEntry(longer, "a", 0) + DirectoryEntry(Text("b", "bbb"), "b", quint32(LocalHeader(longer).size() + 3));
    crossing += crossingDirectory + EndRecord(2, crossingDirectory.size(), crossing.size());
    stream.close();
    stream.setData(crossing);
    stream.open(QIODevice::ReadOnly);
    EXPECT_THROW(zip.Open(&stream, TZipMode::zmRead), EZipException);
}

// An empty entry is deflated like any other (the final empty block), and
// reads as empty; another reader takes the archive.
TEST(ZipArchive, EmptyEntriesAreDeflated) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.zip"));
    {
        TZipArchive zip;
        zip.Open(path, TZipMode::zmWrite);
        zip.Add(QByteArray(), QStringLiteral("leer.dat"));
        zip.Add("voll voll voll voll", QStringLiteral("voll.dat"));
        zip.Close();
    }
    TZipArchive zip;
    zip.Open(path, TZipMode::zmRead);
    // Neither entry falls back to stored: the empty one is marked as deflate too, and so is a text
    // of a few bytes.
    EXPECT_EQ(zip.FileInfo(0).CompressionMethod, 8);
    EXPECT_EQ(zip.FileInfo(1).CompressionMethod, 8);
    EXPECT_EQ(zip.Read(0), QByteArray());
    EXPECT_EQ(zip.Read(1), QByteArray("voll voll voll voll"));
    zip.Close();
    const auto [code, said] = UnzipTest(path);
    EXPECT_EQ(code, 0) << said.toStdString();
}

TEST(ZipArchive, ChangesReachTheFileOnlyThroughClose) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.zip"));
    // The file does not exist yet, so this also creates the archive. Its bytes are the yardstick
    // for what follows.
    ASSERT_TRUE(TjxZipFile::AddFile(path, QStringLiteral("Seite"), QStringLiteral("a.txt"), TTextEncoding::Ansi));
    const QByteArray before = ReadFile(path);

    // an error between adding and closing: the archive object goes without Close
    EXPECT_THROW(
        {
            TZipArchive zip;
            zip.Open(path, TZipMode::zmReadWrite);
            zip.Add("neu", QStringLiteral("b.txt"));
            zip.Delete(zip.IndexOf(QStringLiteral("a.txt")));
            throw std::runtime_error("between add and close");
        },
        std::runtime_error);
    EXPECT_EQ(ReadFile(path), before);
    // a new archive over the file, dropped
    {
        TZipArchive zip;
        // Even zmWrite, which starts a new archive, must not empty the existing file when it opens
        // it.
        zip.Open(path, TZipMode::zmWrite);
        zip.Add("x", QStringLiteral("x.txt"));
    }
    EXPECT_EQ(ReadFile(path), before);
    // opening anew drops the changes too
    TZipArchive zip;
    zip.Open(path, TZipMode::zmReadWrite);
    zip.Add("y", QStringLiteral("y.txt"));
    zip.Open(path, TZipMode::zmRead);
    EXPECT_EQ(zip.IndexOf(QStringLiteral("y.txt")), -1);
    zip.Close();
    EXPECT_EQ(ReadFile(path), before);

    // the same for an archive in a stream
    QBuffer stream;
    stream.setData(before);
    stream.open(QIODevice::ReadWrite);
    {
        TZipArchive inStream;
        inStream.Open(&stream, TZipMode::zmReadWrite);
        inStream.Add("neu", QStringLiteral("b.txt"));
    }
    EXPECT_EQ(stream.data(), before);
    {
        TZipArchive inStream;
        // Opened for writing and dropped without adding anything: the stream must not be truncated
        // either.
        inStream.Open(&stream, TZipMode::zmWrite);
    }
    EXPECT_EQ(stream.data(), before);
    TZipArchive inStream;
    inStream.Open(&stream, TZipMode::zmReadWrite);
    inStream.Add("neu", QStringLiteral("b.txt"));
    // The counterpart of the cases above: the same addition, but with Close, does change the
    // stream. Without it the test would also pass if nothing were ever written.
    inStream.Close();
    EXPECT_NE(stream.data(), before);
    EXPECT_TRUE(TjxZipFile::FileExistInZip(QStringLiteral("b.txt"), stream));
}

namespace {
// A file stream whose first write of more than a few bytes fails half-way.
class FailingFile : public QFile {
public:
    using QFile::QFile;
    bool fail = true;

protected:
    qint64 writeData(const char *data, qint64 len) override {
        // Half of the data really reaches the file before the error, so the old content is damaged
        // and has to be restored. The flag is cleared first, or the writes that restore it would
        // fail in the same way.
        if (fail && len > 16) {
            fail = false;
            QFile::writeData(data, len / 2);
            setErrorString(QStringLiteral("Datenträger voll"));
            return -1;
        }
        return QFile::writeData(data, len);
    }
};
} // namespace

TEST(ZipArchive, AStreamThatFailsWhileWrittenGetsItsOldContentBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stream.zip"));
    ASSERT_TRUE(TjxZipFile::AddFile(path, QStringLiteral("Seite"), QStringLiteral("a.txt"), TTextEncoding::Ansi));
    const QByteArray before = ReadFile(path);
    // Both modes write over the stream on Close, so both have to put the old content back.
    for (TZipMode mode : {TZipMode::zmReadWrite, TZipMode::zmWrite}) {
        FailingFile file(path);
        // Unbuffered, the half that is written goes to the file at once instead of waiting in a
        // buffer of Qt.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
        TZipArchive zip;
        zip.Open(&file, mode);
        zip.Add(QByteArray(1000, 'n'), QStringLiteral("neu.txt"));
        EXPECT_THROW_MSG(zip.Close(), EZipException,
                         QStringLiteral("Zip-Archiv kann nicht in den Stream geschrieben werden -> Datenträger voll"));
        // Closed although Close raised: the failed changes are gone, and a later attempt has to
        // open and add again.
        EXPECT_EQ(zip.Mode(), TZipMode::zmClosed);
        file.close();
        EXPECT_EQ(ReadFile(path), before) << int(mode);
    }
    // a read-only memory stream is refused and left as it was
    QBuffer readOnly;
    readOnly.setData(before);
    readOnly.open(QIODevice::ReadOnly);
    TZipArchive zip;
    zip.Open(&readOnly, TZipMode::zmReadWrite);
    zip.Add("x", QStringLiteral("x.txt"));
    EXPECT_THROW(zip.Close(), EZipException);
    EXPECT_EQ(readOnly.data(), before);
}

// Many members added to an archive held in a stream, opened for update: every
// member reads back (the document file adds dozens this way).
TEST(ZipArchive, LibraryErrorsReadInGerman) {
    // Collects the texts so that two codes sharing one wording are noticed.
    QStringList seen;
    for (int code = ZIP_ER_OK; code <= ZIP_ER_CANCELLED; ++code) {
        const QString text = ZipErrorText(code, 0);
        EXPECT_FALSE(text.isEmpty()) << code;
        // An empty result means that no English library text was recognised in the message.
        EXPECT_EQ(EnglishLibraryText(text), QString()) << code;
        EXPECT_FALSE(text.startsWith(QStringLiteral("unbekannt"))) << code;
        EXPECT_FALSE(seen.contains(text)) << code;
        seen << text;
    }
    // The second number is an errno for the file errors but a zlib code for ZIP_ER_ZLIB, so the
    // first one decides how it is read. With 0 the text stops before the colon.
    const struct {
        int zip, system;
        const char *text;
    } cases[] = {
        {ZIP_ER_OPEN, EACCES, "die Datei kann nicht geöffnet werden: keine Zugriffsberechtigung"},
        {ZIP_ER_READ, EIO, "Lesefehler: Ein-/Ausgabefehler"},
        {ZIP_ER_WRITE, ENOSPC, "Schreibfehler: kein Platz mehr auf dem Datenträger"},
        {ZIP_ER_ZLIB, Z_DATA_ERROR, "Fehler beim Entpacken: die komprimierten Daten sind beschädigt"},
        {ZIP_ER_TMPOPEN, 0, "die temporäre Datei kann nicht angelegt werden"},
        // a code without a system reason ignores one
        {ZIP_ER_NOZIP, EIO, "die Datei ist kein Zip-Archiv"},
        {99, 0, "unbekannter Fehler der Zip-Bibliothek (99)"},
    };
    for (const auto &c : cases) EXPECT_EQ(ZipErrorText(c.zip, c.system), QString::fromUtf8(c.text)) << c.zip;
}

TEST(ZipArchive, ArchivesThatCannotBeOpenedSayWhyInGerman) {
    QTemporaryDir dir;
    QByteArray archive;
    {
        QBuffer buffer(&archive);
        TZipArchive zip;
        zip.Open(&buffer, TZipMode::zmWrite);
        zip.Add(QByteArray(5000, 'x'), QStringLiteral("a.txt"));
        zip.Close();
    }
    // Returns the path for use in the table. The file object goes at the end of the call, which
    // closes it and puts the bytes on disk before Open reads them.
    const auto write = [&](const char *aName, const QByteArray &aBytes) {
        QFile file(dir.filePath(QLatin1String(aName)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aBytes);
        return file.fileName();
    };
    // Dropping a single byte from the end is enough to fail, because the record by which a zip
    // archive is found stands there. A missing file and a folder get reasons of their own.
    const struct {
        QString file;
        const char *reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("weg.zip")), "die Datei ist nicht vorhanden"},
        {write("leer.zip", QByteArray()), "die Datei ist kein Zip-Archiv"},
        {write("text.zip", "nur ein Text\r\n"), "die Datei ist kein Zip-Archiv"},
        {write("halb.zip", archive.left(archive.size() / 2)), "die Datei ist kein Zip-Archiv"},
        {write("ohne-ende.zip", archive.chopped(1)), "die Datei ist kein Zip-Archiv"},
        {dir.path(), "es ist ein Ordner"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        TZipArchive zip;
        try {
            zip.Open(c.file, TZipMode::zmRead);
            ADD_FAILURE() << "opened";
        } catch (const EZipException &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Zip-Archiv kann nicht geöffnet werden: ") + c.file +
                                       QStringLiteral(" -> ") + QString::fromUtf8(c.reason));
            // The reason alone, for a caller that names the file itself.
            EXPECT_EQ(e.Cause(), QString::fromUtf8(c.reason));
        }
    }
    // A stream has no name, so the message holds no path, and Cause returns the whole message
    // instead of the bare reason.
    QByteArray text("nur ein Text");
    QBuffer stream(&text);
    stream.open(QIODevice::ReadOnly);
    TZipArchive zip;
    try {
        zip.Open(&stream, TZipMode::zmRead);
        ADD_FAILURE() << "opened";
    } catch (const EZipException &e) {
        const QString message = QStringLiteral("Zip-Archiv kann nicht geöffnet werden -> die Datei ist kein Zip-Archiv");
        EXPECT_EQ(e.Message(), message);
        EXPECT_EQ(e.Cause(), message);
    }
}

TEST(SystemErrors, ReasonsOfFailedFileOperationsInGerman) {
    EXPECT_EQ(SystemErrorText(ENOENT), QStringLiteral("Datei oder Ordner nicht vorhanden"));
    EXPECT_EQ(SystemErrorText(EROFS), QStringLiteral("Dateisystem ist schreibgeschützt"));
    EXPECT_EQ(SystemErrorText(9999), QStringLiteral("Systemfehler 9999"));
    // Whatever text a code gets, a known one or the numbered fallback, none may be English.
    for (int code = 1; code < 134; ++code) EXPECT_EQ(EnglishLibraryText(SystemErrorText(code)), QString()) << code;

    // Qt hands on the C library's English text; the reason comes back in German.
    QTemporaryDir dir;
    // The folder weg does not exist either, which gives the same reason as a missing file.
    QFile missing(dir.filePath(QStringLiteral("weg/datei.txt")));
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileErrorText(missing), QStringLiteral("Datei oder Ordner nicht vorhanden"));
    QFile folder(dir.path());
    EXPECT_FALSE(folder.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileErrorText(folder), QStringLiteral("es ist ein Ordner"));
    QFile plain(dir.filePath(QStringLiteral("datei")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Treats a plain file as if it were a folder. This is a different reason from a missing path
    // and must be told apart from it.
    QFile below(plain.fileName() + QStringLiteral("/neu.txt"));
    EXPECT_FALSE(below.open(QIODevice::WriteOnly));
    EXPECT_EQ(FileErrorText(below), QStringLiteral("ein Teil des Pfades ist kein Ordner"));
}

TEST(ZipArchiveTest, ManyMembersAddedToAStreamInUpdateMode) {
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    {
        TZipArchive zip;
        zip.Open(&stream, TZipMode::zmWrite);
        zip.Add("erster", QStringLiteral("first.txt"));
        zip.Close();
    }
    // Each round opens the stream that the round before has written, so members already present
    // must survive two more rewrites.
    for (int round = 0; round < 3; ++round) {
        TZipArchive zip;
        zip.Open(&stream, TZipMode::zmReadWrite);
        // The sizes grow from 100 to 7463 bytes and the letter changes with i, so mixed-up or
        // shifted contents would be noticed. The round in the name keeps the names distinct.
        for (int i = 0; i < 200; ++i)
            zip.Add(QByteArray(100 + i * 37, char('a' + i % 26)), QStringLiteral("r%1/m%2.dat").arg(round).arg(i));
        zip.Close();
    }
    TZipArchive zip;
    zip.Open(&stream, TZipMode::zmRead);
    // One first member and three rounds of 200. The reads below take the oldest member, which went
    // through all the rewrites, and the very last one, 7463 times the letter r.
    ASSERT_EQ(zip.FileCount(), 601);
    EXPECT_EQ(zip.Read(zip.IndexOf(QStringLiteral("first.txt"))), QByteArray("erster"));
    EXPECT_EQ(zip.Read(zip.IndexOf(QStringLiteral("r2/m199.dat"))), QByteArray(100 + 199 * 37, char('a' + 199 % 26)));
}
