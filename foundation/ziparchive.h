#pragma once
// A zip archive on libzip: open a file or a stream for reading, writing or
// updating, entries by name (ASCII letter case ignored, first match), add,
// delete and read entries. Every entry written is deflated at level 6.
//
// Changes reach the file or stream only through Close() (or Flush()): an
// archive destroyed or re-opened without it is discarded, and the file or
// stream keeps its old content. A file is written atomically (a temporary
// file in the same folder, then renamed); a stream gets its new content in one
// step, and a stream that fails while being written gets its old content back.
//
// Reading streams an entry in blocks of 1 MiB: no entry is held whole unless a
// caller asks for it in memory, and then a size limit applies. An archive
// whose entries overlap (many entries sharing one compressed member, the form
// of a zip bomb) is refused when opened.

#include "foundation/exceptions.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <functional>
#include <vector>

struct zip;
struct zip_stat;

// An error of a zip archive. Where opening a file fails, Cause() gives the
// reason without the file's name, for a caller that names the file itself;
// otherwise Cause() is the message.
class EZipException : public Exception {
public:
    explicit EZipException(QString aMessage, QString aCause = QString())
        : Exception(std::move(aMessage)), fCause(std::move(aCause)) {}
    const char *ClassName() const override { return "EZipException"; }
    const QString &Cause() const { return fCause.isEmpty() ? Message() : fCause; }

private:
    QString fCause;
};

enum class TZipMode { zmClosed, zmRead, zmReadWrite, zmWrite };

// What the archive tells about one entry.
struct TZipHeader {
    quint32 ModifiedDateTime = 0; // packed MS-DOS date and time (local time)
    qint64 UncompressedSize = 0;
    qint64 CompressedSize = 0;
    quint16 CompressionMethod = 0;
    quint32 CRC32 = 0;
};

// Empties a memory stream (QBuffer) or a file; other devices that are not
// empty already raise EStreamError.
void StreamClear(QIODevice &stream);

// A libzip error code (ZIP_ER_...) as German text; for the codes that carry
// one, the system's (errno) or zlib's reason follows.
QString ZipErrorText(int zipError, int systemError);

// Packed MS-DOS date-time of a local time (seconds rounded down to even).
quint32 DateTimeToZipTime(const QDateTime &dateTime);
QDateTime ZipTimeToDateTime(quint32 packed);

class TZipArchive {
public:
    // Fired while a disk file is read for adding: the file's path, the header
    // of the entry being made and the bytes of the file read so far.
    using ProgressEvent =
        std::function<void(TZipArchive *sender, const QString &fileName, const TZipHeader &header, qint64 position)>;

    TZipArchive() = default;
    ~TZipArchive();
    TZipArchive(const TZipArchive &) = delete;
    TZipArchive &operator=(const TZipArchive &) = delete;

    // Raise EZipException when the archive cannot be opened. zmWrite makes a
    // new archive; zmReadWrite opens an existing one (an empty stream or a
    // missing file is a new one).
    void Open(const QString &fileName, TZipMode mode);
    // The stream's whole content is the archive; for the writing modes it is
    // replaced by the new archive on Close.
    void Open(QIODevice *stream, TZipMode mode);
    // Writes the archive when it was opened for writing. Raises EZipException
    // when that fails (the archive is closed all the same, and the file or
    // stream keeps its old content).
    void Close();
    // Writes the archive now and opens it again for updating.
    void Flush();
    // Closes without writing anything: the file or stream keeps its old content.
    void Discard();

    TZipMode Mode() const { return fMode; }
    QString ArchiveName() const { return fFileName; }
    int FileCount() const { return static_cast<int>(fEntries.size()); }
    QString FileName(int index) const;
    TZipHeader FileInfo(int index) const;
    // Index of the first entry whose name equals name ignoring the case of A-Z, -1 when none.
    int IndexOf(const QString &name) const;

    void Delete(int index);
    // Adds the bytes as a new entry at the end, time stamp now.
    void Add(const QByteArray &data, const QString &name);
    // Adds a disk file; the entry takes the file's last-write time. Fires
    // OnProgress while the file is read.
    void AddDiskFile(const QString &diskFileName, const QString &name);
    // The entry's uncompressed bytes in memory. Raises EZipException for
    // damaged data (bad checksum, wrong size, unknown method, encryption) and
    // for an entry larger than maxSize bytes.
    QByteArray Read(int index, qint64 maxSize = kMaxSizeInMemory) const;
    // Writes the entry's uncompressed bytes to the device in blocks of 1 MiB,
    // checking sizes and checksum as it goes; a negative maxSize sets no limit.
    // Raises EZipException as Read does (what was written by then stays: the
    // caller discards it) and when the device refuses a block.
    void ReadTo(int index, QIODevice &target, qint64 maxSize = -1) const;

    // The largest entry read into memory (Read, and ExtractFile into a memory stream).
    static constexpr qint64 kMaxSizeInMemory = qint64(512) * 1024 * 1024;

    ProgressEvent OnProgress;

private:
    struct Entry {
        quint64 index; // libzip index
        QString name;
        bool added = false; // added since opening: libzip reads it only after Close
        QByteArray data;    // the data of an added entry
        qint64 mtime = 0;
    };
    void CheckOpen(const char *where) const;
    void CheckWritable(const char *where) const;
    void CheckIndex(int index) const;
    void AddEntry(QByteArray data, const QString &name, qint64 mtime);
    void LoadEntries();
    void CheckMemberLayout() const;
    using Expect = std::function<void(qint64 size)>;
    using Sink = std::function<void(const char *data, qint64 size)>;
    void Stream(int index, qint64 maxSize, const Expect &expect, const Sink &sink) const;
    void StreamDirect(const Entry &e, const zip_stat &st, const Expect &expect, const Sink &sink) const;
    void StreamThroughLibzip(const Entry &e, const zip_stat &st, const Sink &sink) const;
    void LoadEntriesOrDiscard();
    [[noreturn]] void RaiseZipError(const QString &what) const;
    void Reset();

    zip *fZip = nullptr;
    TZipMode fMode = TZipMode::zmClosed;
    QString fFileName;
    QIODevice *fStream = nullptr;
    QByteArray fStreamData;     // the stream's bytes while a stream archive is open
    QByteArray fOldStreamData;  // the stream's old bytes while it is being made anew (zmWrite)
    void *fSource = nullptr;    // zip_source of a stream archive
    qint64 fArchiveSize = 0;
    std::vector<Entry> fEntries;
    std::vector<QByteArray> fPendingData; // data of added entries, kept until Close
};
