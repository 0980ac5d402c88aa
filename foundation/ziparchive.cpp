/*
 * Reads and writes zip archives in files or in QIODevice streams on top of libzip, with zlib used
 * directly for reading common entries. Open first discards whatever was open, then loads the entry
 * list and refuses archives whose entries overlap. Additions and deletions are only noted in
 * libzip and in fEntries until Close or Flush writes them; Discard and the destructor drop them.
 * Archives in a stream are worked on in memory, and Close puts the finished bytes back into the
 * stream. Reading goes from Read through ReadTo to Stream, which picks the route for the entry and
 * passes its bytes on in blocks. Failures are raised as EZipException in most places, with a
 * German text.
 */
#include "foundation/ziparchive.h"

#include "foundation/convert.h"
#include "foundation/filewrite.h"
#include "foundation/systemerrors.h"

#include <QBuffer>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {
// End-of-central-directory record of an archive without entries.
const QByteArray kEmptyArchive("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);

// The unit for reading disk files and the largest block given to a sink. It also sizes the zlib
// buffers, so it must fit the uInt counters of z_stream.
constexpr qint64 kBlockSize = 1048576;

// For libzip codes that come without a system error; the 0 makes ZipErrorText leave out the second
// part.
QString ErrorText(int code) { return ZipErrorText(code, 0); }

// Empty when libzip noted no error.
QString ErrorText(zip_error_t *error) {
    const int code = zip_error_code_zip(error);
    return code == ZIP_ER_OK ? QString() : ZipErrorText(code, zip_error_code_system(error));
}

// Takes the code of a zlib call, or the system part of a libzip error of kind ZIP_ER_ZLIB, which
// is a zlib code too.
QString ZlibErrorText(int code) {
    switch (code) {
    case Z_STREAM_ERROR: return QStringLiteral("ungültiger Zustand des Datenstroms");
    case Z_DATA_ERROR: return QStringLiteral("die komprimierten Daten sind beschädigt");
    case Z_MEM_ERROR: return QStringLiteral("zu wenig Speicher");
    case Z_BUF_ERROR: return QStringLiteral("Puffer zu klein");
    case Z_VERSION_ERROR: return QStringLiteral("unpassende zlib-Version");
    default: return QStringLiteral("zlib-Fehler ") + QString::number(code);
    }
}

zip_source_t *AsSource(void *p) { return static_cast<zip_source_t *>(p); }

// Turns the write error into EZipException, so that Close reports it in the same type as its own
// failures.
void WriteFileAtomically(const QString &fileName, const QByteArray &data) {
    try {
        jxWriteFileWhole(fileName, data);
    } catch (const EjxFileWriteError &e) {
        throw EZipException(QStringLiteral("Zip-Archiv kann nicht geschrieben werden: ") + fileName +
                            QStringLiteral(" -> ") + e.Details());
    }
}

// Gives the stream its new content in one step where it can (a memory
// stream), otherwise empties and writes it; when that fails, the old content
// is written back as well as the stream allows.
void ReplaceStreamContent(QIODevice &stream, const QByteArray &data, const QByteArray &old) {
    const QString failed = QStringLiteral("Zip-Archiv kann nicht in den Stream geschrieben werden");
    // A QBuffer needs no emptying and writing: its byte array is replaced by one assignment, so
    // old is not needed here. The seek afterwards sets the position to the start of the new
    // content, since the old position may lie behind its end.
    if (auto *buffer = qobject_cast<QBuffer *>(&stream)) {
        // This direct assignment would bypass the open mode, so a buffer opened only for reading
        // is refused here before anything changes.
        if (buffer->isOpen() && !buffer->isWritable()) throw EZipException(failed + QStringLiteral(" (nur lesbar)"));
        if (!buffer->isOpen()) buffer->open(QIODevice::ReadWrite);
        buffer->seek(0);
        buffer->buffer() = data;
        buffer->seek(0);
        return;
    }
    StreamClear(stream); // raises, changing nothing, for a stream that cannot be emptied
    if (stream.write(data) == data.size()) {
        stream.seek(0);
        return;
    }
    // The reason is taken before the restore attempt, because further calls on the stream can
    // replace its error text.
    const QString reason = FileErrorText(stream);
    try {
        StreamClear(stream);
        stream.write(old);
        stream.seek(0);
    } catch (const Exception &) {
        // the first error is the one to report
    }
    throw EZipException(failed + QStringLiteral(" -> ") + reason);
}

// Reads little-endian numbers byte by byte, so neither the alignment of p nor the byte order of
// the machine matters: the bytes 50 4B give 0x4B50. The caller must make sure that the 2, 4 or 8
// bytes exist.
quint16 U16(const uchar *p) { return quint16(p[0] | p[1] << 8); }
quint32 U32(const uchar *p) { return quint32(U16(p)) | quint32(U16(p + 2)) << 16; }
quint64 U64(const uchar *p) { return quint64(U32(p)) | quint64(U32(p + 4)) << 32; }

// The bytes [offset, offset + length) of an archive, fewer at its end.
using ReadAt = std::function<QByteArray(qint64 offset, qint64 length)>;

// A half-open range of archive offsets: an entry may begin exactly where the one before it ends.
struct MemberSpan {
    qint64 begin; // local header
    qint64 end;   // after the compressed data
};

// The spans of the entries as the central directory ending at eocd (the
// offset of an end record) describes them; false when it cannot be read or
// does not hold count entries.
bool MemberSpans(const ReadAt &read, qint64 archiveSize, qint64 eocd, qint64 count, std::vector<MemberSpan> &spans,
                 qint64 &directoryStart) {
    // The record is parsed here independently of libzip, which does not hand out the offsets
    // needed. First come the entry count, the size and the offset of the central directory; then
    // each directory record yields one span. The values read are untested numbers, so each is
    // checked against the archive size before it serves as an offset or a length.
    const QByteArray end = read(eocd, 22);
    if (end.size() < 22) return false;
    const auto *e = reinterpret_cast<const uchar *>(end.constData());
    quint64 entries = U16(e + 10);
    quint64 size = U32(e + 12);
    quint64 offset = U32(e + 16);
    // The test for 20 keeps the read offset from going negative. When a locator is found, the
    // three values of the zip64 record replace those of the short record as a whole.
    if (eocd >= 20) { // zip64: a locator just before the end record points at the zip64 end record
        const QByteArray locator = read(eocd - 20, 20);
        const auto *l = reinterpret_cast<const uchar *>(locator.constData());
        if (locator.size() == 20 && U32(l) == 0x07064b50) {
            const quint64 at = U64(l + 8);
            // Compared while still unsigned: a value above the range of qint64 would turn negative
            // in the cast below.
            if (at > quint64(archiveSize)) return false;
            const QByteArray record = read(qint64(at), 56);
            const auto *r = reinterpret_cast<const uchar *>(record.constData());
            if (record.size() < 56 || U32(r) != 0x06064b50) return false;
            entries = U64(r + 32);
            size = U64(r + 40);
            offset = U64(r + 48);
        }
    }
    // Offset is tested first, so the subtraction cannot wrap, whereas offset + size could.
    // Comparing the count with what libzip found rejects a chance match of the signature that
    // describes something else.
    if (entries != quint64(count) || offset > quint64(archiveSize) || size > quint64(archiveSize) - offset)
        return false;
    const QByteArray directory = read(qint64(offset), qint64(size));
    if (directory.size() != qsizetype(size)) return false;
    const auto *d = reinterpret_cast<const uchar *>(directory.constData());
    const qsizetype n = directory.size();
    spans.clear();
    spans.reserve(size_t(count));
    qsizetype p = 0;
    for (qint64 i = 0; i < count; ++i) {
        // A record has 46 fixed bytes before its name, extra field and comment. Fewer bytes left,
        // or another signature, mean that the directory holds less than count entries.
        if (p + 46 > n || U32(d + p) != 0x02014b50) return false;
        quint64 compressed = U32(d + p + 20);
        const quint64 uncompressed = U32(d + p + 24);
        const qsizetype nameLength = U16(d + p + 28), extraLength = U16(d + p + 30), commentLength = U16(d + p + 32);
        quint64 local = U32(d + p + 42);
        const qsizetype next = p + 46 + nameLength + extraLength + commentLength;
        // Once next is known to lie within the directory, so does the whole extra field, and the
        // loop below may read it without further tests against n.
        if (next > n) return false;
        // zip64 sizes and offset follow in the extra field, each only where the 32-bit field is full
        for (qsizetype x = p + 46 + nameLength; x + 4 <= p + 46 + nameLength + extraLength;) {
            // Each block of the extra field has a 2-byte id and a 2-byte length in front of its
            // data. The step of 4 + length at the end moves on even for a length of 0, so the loop
            // ends.
            const quint16 id = U16(d + x), length = U16(d + x + 2);
            if (id == 0x0001) {
                qsizetype f = x + 4;
                // A block may state more bytes than the extra field has left, so its end is cut to
                // the end of the field.
                const qsizetype stop = std::min(x + 4 + length, p + 46 + nameLength + extraLength);
                // The order is fixed: uncompressed size, compressed size, local offset. The
                // uncompressed size is not needed, but its 8 bytes must be stepped over when
                // present. With all three fields full, the compressed size lies at x + 12 and the
                // offset at x + 20; with only the offset full, it lies at x + 4.
                if (uncompressed == 0xFFFFFFFFu && f + 8 <= stop) f += 8;
                if (compressed == 0xFFFFFFFFu && f + 8 <= stop) {
                    compressed = U64(d + f);
                    f += 8;
                }
                if (local == 0xFFFFFFFFu && f + 8 <= stop) local = U64(d + f);
                break;
            }
            x += 4 + length;
        }
        // With both values held to the archive size, the casts stay positive and the sum that
        // forms the end of the span cannot overflow.
        if (local > quint64(archiveSize) || compressed > quint64(archiveSize)) return false;
        qint64 header = 30;
        const QByteArray head = read(qint64(local), 30);
        const auto *h = reinterpret_cast<const uchar *>(head.constData());
        // The name and extra lengths come from the local header, since they may differ from those
        // in the directory. With a name of 8 bytes and an extra field of 20, the data starts 58
        // bytes after the local header begins.
        if (head.size() == 30 && U32(h) == 0x04034b50) header += U16(h + 26) + U16(h + 28);
        // Bytes that may follow the data, such as a data descriptor, are not part of the span.
        // They show up as a gap before the next entry, and CheckSpans accepts gaps.
        spans.push_back(MemberSpan{qint64(local), qint64(local) + header + qint64(compressed)});
        p = next;
    }
    directoryStart = qint64(offset);
    return true;
}

// An empty text when every entry has bytes of its own before the central
// directory; otherwise why the archive is refused.
QString CheckSpans(const ReadAt &read, qint64 archiveSize, qint64 count) {
    // An archive without entries has nothing that could overlap. This also covers a new archive,
    // for which there are no bytes to read yet.
    if (count == 0) return QString();
    // the end record: the last one whose directory holds the entries libzip found
    const qint64 tail = std::min<qint64>(archiveSize, 22 + 65535);
    // The tail covers the 22 bytes of the end record and the longest comment its 16-bit length
    // allows, so a record with its comment lies inside it.
    const QByteArray last = read(archiveSize - tail, tail);
    std::vector<MemberSpan> spans;
    qint64 directoryStart = 0;
    bool found = false;
    // Searches backward, because the signature can also occur by chance inside the archive
    // comment; such a hit fails in MemberSpans and the search goes on before it. At position 0 it
    // must stop by hand: lastIndexOf takes -1 as "from the end" and would start over. For an
    // archive of 100000 bytes the tail starts at 34443, so a hit at 65535 is offset 99978, a
    // record without comment.
    for (qsizetype at = last.lastIndexOf("PK\x05\x06"); at >= 0 && !found;
         at = at > 0 ? last.lastIndexOf("PK\x05\x06", at - 1) : -1)
        found = MemberSpans(read, archiveSize, archiveSize - tail + at, count, spans, directoryStart);
    if (!found) return QStringLiteral("Inhaltsverzeichnis nicht lesbar");
    // The directory may list entries in another order than they lie in the archive. After sorting
    // by start it is enough to compare each span with its neighbour, and the last one with the
    // start of the directory.
    std::sort(spans.begin(), spans.end(), [](const MemberSpan &a, const MemberSpan &b) { return a.begin < b.begin; });
    for (size_t i = 0; i < spans.size(); ++i) {
        const qint64 limit = i + 1 < spans.size() ? spans[i + 1].begin : directoryStart;
        // Two entries that share one local header have the same begin and are refused here as
        // well. If a span ends at 38, a next begin of 38 is accepted and one of 30 is not.
        if (spans[i].end > limit)
            return QStringLiteral("Einträge überlappen sich oder das Inhaltsverzeichnis (mögliche Zip-Bombe)");
    }
    return QString();
}

[[noreturn]] void RaiseTooLarge(const QString &name, qint64 size, qint64 limit) {
    // Sizes are rounded up to whole MB: 1 byte reads as 1 MB and 1048577 bytes as 2 MB.
    const auto mb = [](qint64 bytes) { return QString::number((bytes + 1048575) / 1048576); };
    throw EZipException(QStringLiteral("Zip-Eintrag ist zu groß, um im Speicher gelesen zu werden: ") + name +
                        QStringLiteral(" (") + mb(size) + QStringLiteral(" MB, höchstens ") + mb(limit) +
                        QStringLiteral(" MB)"));
}
} // namespace

// Codes whose text says everything return at once. Those that break out of the switch depend on a
// second cause, which is added after a colon when systemError is not 0; the kind of the libzip
// error decides whether that number is an errno or a zlib code.
QString ZipErrorText(int zipError, int systemError) {
    QString text;
    bool systemReason = true; // systemError is an errno
    switch (zipError) {
    case ZIP_ER_OK: return QStringLiteral("kein Fehler");
    case ZIP_ER_MULTIDISK: return QStringLiteral("mehrteilige Zip-Archive werden nicht unterstützt");
    case ZIP_ER_RENAME: text = QStringLiteral("die temporäre Datei kann nicht umbenannt werden"); break;
    case ZIP_ER_CLOSE: text = QStringLiteral("das Zip-Archiv kann nicht geschlossen werden"); break;
    case ZIP_ER_SEEK: text = QStringLiteral("Fehler beim Positionieren in der Datei"); break;
    case ZIP_ER_READ: text = QStringLiteral("Lesefehler"); break;
    case ZIP_ER_WRITE: text = QStringLiteral("Schreibfehler"); break;
    case ZIP_ER_CRC: return QStringLiteral("CRC-Fehler: die Daten sind beschädigt");
    case ZIP_ER_ZIPCLOSED: return QStringLiteral("das Zip-Archiv wurde bereits geschlossen");
    case ZIP_ER_NOENT: return QStringLiteral("die Datei ist nicht vorhanden");
    case ZIP_ER_EXISTS: return QStringLiteral("die Datei ist bereits vorhanden");
    case ZIP_ER_OPEN: text = QStringLiteral("die Datei kann nicht geöffnet werden"); break;
    case ZIP_ER_TMPOPEN: text = QStringLiteral("die temporäre Datei kann nicht angelegt werden"); break;
    // Here systemError is a zlib code: -3 is Z_DATA_ERROR and must not be looked up as an errno.
    case ZIP_ER_ZLIB:
        text = QStringLiteral("Fehler beim Entpacken");
        systemReason = false;
        break;
    case ZIP_ER_MEMORY: return QStringLiteral("zu wenig Speicher");
    case ZIP_ER_CHANGED: return QStringLiteral("der Eintrag wurde geändert");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("das Kompressionsverfahren wird nicht unterstützt");
    case ZIP_ER_EOF: return QStringLiteral("die Datei endet vorzeitig");
    case ZIP_ER_INVAL: return QStringLiteral("ungültiges Argument");
    case ZIP_ER_NOZIP: return QStringLiteral("die Datei ist kein Zip-Archiv");
    case ZIP_ER_INTERNAL: return QStringLiteral("interner Fehler der Zip-Bibliothek");
    case ZIP_ER_INCONS: return QStringLiteral("das Zip-Archiv ist beschädigt (Inhaltsverzeichnis widersprüchlich)");
    case ZIP_ER_REMOVE: text = QStringLiteral("die Datei kann nicht gelöscht werden"); break;
    case ZIP_ER_DELETED: return QStringLiteral("der Eintrag wurde gelöscht");
    case ZIP_ER_ENCRNOTSUPP: return QStringLiteral("das Verschlüsselungsverfahren wird nicht unterstützt");
    case ZIP_ER_RDONLY: return QStringLiteral("das Zip-Archiv ist nur lesbar");
    case ZIP_ER_NOPASSWD: return QStringLiteral("der Eintrag ist verschlüsselt, es wurde kein Passwort angegeben");
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("falsches Passwort");
    case ZIP_ER_OPNOTSUPP: return QStringLiteral("der Vorgang wird nicht unterstützt");
    case ZIP_ER_INUSE: return QStringLiteral("die Ressource wird noch verwendet");
    case ZIP_ER_TELL: text = QStringLiteral("Fehler beim Bestimmen der Position in der Datei"); break;
    case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("die komprimierten Daten sind ungültig");
    case ZIP_ER_CANCELLED: return QStringLiteral("Vorgang abgebrochen");
    default: return QStringLiteral("unbekannter Fehler der Zip-Bibliothek (") + QString::number(zipError) + u')';
    }
    if (systemError == 0) return text;
    return text + QStringLiteral(": ") + (systemReason ? SystemErrorText(systemError) : ZlibErrorText(systemError));
}

// Leaves the stream empty and positioned at its start, or raises EStreamError. QIODevice has no
// call to shorten a device, so memory buffers and files are each handled through their own class;
// a closed QBuffer is opened on the way.
void StreamClear(QIODevice &stream) {
    if (auto *buffer = qobject_cast<QBuffer *>(&stream)) {
        if (!buffer->isOpen()) buffer->open(QIODevice::ReadWrite);
        buffer->seek(0);
        buffer->buffer().clear();
        buffer->seek(0);
        return;
    }
    if (auto *file = qobject_cast<QFileDevice *>(&stream)) {
        // Emptying the file is not enough: without the seek the next write could start at the old
        // position.
        if (file->resize(0) && file->seek(0)) return;
        throw EStreamError(QStringLiteral("Datei kann nicht geleert werden: ") + file->fileName());
    }
    // any other device: nothing to do when it holds nothing
    if (stream.size() == 0 && (stream.isSequential() || stream.seek(0))) return;
    throw EStreamError(QStringLiteral("Stream kann nicht geleert werden"));
}

// Packs the local time into fields, from the top: years since 1980 (7 bits), month (4), day (5),
// hour (5), minute (6), seconds halved (5). 2024-03-05 14:30:21 gives 44, 3, 5, 14, 30 and 10, so
// the odd second is lost. Years outside 1980 to 2107 do not fit and take the nearest end of the
// range; an invalid date has the year 0 and thus becomes the start of 1980.
quint32 DateTimeToZipTime(const QDateTime &dateTime) {
    const QDateTime local = dateTime.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    if (d.year() < 1980) return (1 << 5) | 1; // 1980-01-01 00:00:00
    if (d.year() > 2107) return (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u;
    return (quint32(d.year() - 1980) << 25) | (quint32(d.month()) << 21) | (quint32(d.day()) << 16) |
           (quint32(t.hour()) << 11) | (quint32(t.minute()) << 5) | quint32(t.second() / 2);
}

// Reverses DateTimeToZipTime and reads the fields as local time. The value 0 has month 0 and day 0
// and therefore gives an invalid QDateTime.
QDateTime ZipTimeToDateTime(quint32 packed) {
    const QDate d(int((packed >> 25) & 0x7F) + 1980, int((packed >> 21) & 0x0F), int((packed >> 16) & 0x1F));
    const QTime t(int((packed >> 11) & 0x1F), int((packed >> 5) & 0x3F), int(packed & 0x1F) * 2);
    return QDateTime(d, t);
}

// Changes not yet written by Close or Flush are lost here; a destructor could not report a failed
// write.
TZipArchive::~TZipArchive() { Discard(); }

// Only forgets the state: fZip must already be closed or discarded, or it would leak. The order
// matters too, because libzip may read from fPendingData and fStreamData in place until the
// archive and the source are released; only then may the byte arrays go.
void TZipArchive::Reset() {
    fZip = nullptr;
    if (fSource) zip_source_free(AsSource(fSource));
    fSource = nullptr;
    fMode = TZipMode::zmClosed;
    fFileName.clear();
    fStream = nullptr;
    fStreamData.clear();
    fOldStreamData.clear();
    fEntries.clear();
    fPendingData.clear();
    fArchiveSize = 0;
}

void TZipArchive::RaiseZipError(const QString &what) const {
    QString detail;
    // The error belongs to the open archive, so this must run before zip_discard or zip_close
    // frees it.
    if (fZip) detail = ErrorText(zip_get_error(fZip));
    throw EZipException(what + (detail.isEmpty() ? QString() : QStringLiteral(" -> ") + detail));
}

// Unwritten changes of an archive still open are dropped, not saved. If opening fails, the object
// stays closed. The second text passed to some exceptions is the reason alone, without the file
// name.
void TZipArchive::Open(const QString &fileName, TZipMode mode) {
    Discard();
    int flags = 0;
    switch (mode) {
    case TZipMode::zmRead: flags = ZIP_RDONLY; break;
    case TZipMode::zmWrite: flags = ZIP_CREATE | ZIP_TRUNCATE; break;
    case TZipMode::zmReadWrite:
        // An existing empty file holds no archive yet; libzip refuses it unless it starts a new one.
        flags = QFileInfo(fileName).size() == 0 ? ZIP_CREATE | ZIP_TRUNCATE : ZIP_CREATE;
        break;
    case TZipMode::zmClosed: return;
    }
    // Asked beforehand so that a folder gives the system's own message for it.
    if (QFileInfo(fileName).isDir())
        throw EZipException(QStringLiteral("Zip-Archiv kann nicht geöffnet werden: ") + fileName +
                                QStringLiteral(" -> ") + SystemErrorText(EISDIR),
                            SystemErrorText(EISDIR));
    // libzip replaces the file by a rename: a write-protected one is refused first
    if (mode != TZipMode::zmRead) {
        try {
            jxRefuseWriteProtected(fileName);
        } catch (const EInOutError &e) {
            throw EZipException(QStringLiteral("Zip-Archiv kann nicht geöffnet werden: ") + fileName +
                                    QStringLiteral(" -> ") + e.Message(),
                                e.Message());
        }
    }
    // zip_open as libzip makes it, keeping the system's reason of a failure
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *src = zip_source_file_create(QFile::encodeName(fileName).constData(), 0, -1, &error);
    // On success the archive takes over src; on failure src still belongs to the caller and must
    // be freed. The error text is built first, since it reads from the error that is released
    // afterwards.
    zip_t *za = src ? zip_open_from_source(src, flags, &error) : nullptr;
    if (!za) {
        const QString text = ErrorText(&error);
        if (src) zip_source_free(src);
        zip_error_fini(&error);
        throw EZipException(QStringLiteral("Zip-Archiv kann nicht geöffnet werden: ") + fileName +
                                QStringLiteral(" -> ") + text,
                            text);
    }
    zip_error_fini(&error);
    fZip = za;
    fMode = mode;
    fFileName = fileName;
    // StreamDirect measures the stated compressed sizes against this value.
    fArchiveSize = QFileInfo(fileName).size();
    LoadEntriesOrDiscard();
}

// Reads the whole archive into memory and works on that copy. When it was opened for writing, the
// stream itself is used again only by Close, so it must live until then.
void TZipArchive::Open(QIODevice *stream, TZipMode mode) {
    Discard();
    if (!stream) throw EZipException(QStringLiteral("Zip-Archiv: kein Stream"));
    if (mode == TZipMode::zmClosed) return;
    if (mode != TZipMode::zmWrite) {
        if (!stream->seek(0))
            throw EZipException(QStringLiteral("Zip-Archiv: Stream kann nicht gelesen werden"));
        fStreamData = stream->readAll();
    } else if (stream->isReadable() && stream->seek(0)) {
        fOldStreamData = stream->readAll(); // given back should writing the new archive fail
    }
    zip_error_t error;
    zip_error_init(&error);
    // A buffer source that is written to frees its first buffer with free()
    // even when it was handed over as not owned (libzip 1.7): an archive opened
    // for writing gets a copy from malloc that libzip owns, only a read-only
    // archive reads the bytes in place.
    const void *bytes = fStreamData.constData();
    int owned = 0;
    if (mode != TZipMode::zmRead && !fStreamData.isEmpty()) {
        void *copy = std::malloc(size_t(fStreamData.size()));
        if (!copy) {
            fStreamData.clear();
            throw EZipException(QStringLiteral("Zip-Archiv kann nicht geöffnet werden -> zu wenig Speicher"));
        }
        std::memcpy(copy, fStreamData.constData(), size_t(fStreamData.size()));
        bytes = copy;
        owned = 1;
    }
    zip_source_t *src = zip_source_buffer_create(bytes, zip_uint64_t(fStreamData.size()), owned, &error);
    if (!src) {
        const QString text = ErrorText(&error);
        zip_error_fini(&error);
        // The source was not created, so the copy did not change owner and must be freed here.
        if (owned) std::free(const_cast<void *>(bytes));
        fStreamData.clear();
        throw EZipException(QStringLiteral("Zip-Archiv kann nicht geöffnet werden -> ") + text);
    }
    // The archive uses up one reference when it is closed or discarded. The second one stays in
    // fSource, so that Close can still read the finished bytes from the source after zip_close;
    // Reset releases it.
    zip_source_keep(src);
    const int flags = mode == TZipMode::zmRead ? ZIP_RDONLY
                      : mode == TZipMode::zmWrite ? (ZIP_CREATE | ZIP_TRUNCATE)
                                                  : ZIP_CREATE;
    zip_t *za = zip_open_from_source(src, flags, &error);
    if (!za) {
        const QString text = ErrorText(&error);
        zip_error_fini(&error);
        zip_source_free(src); // the reference taken by zip_source_keep
        zip_source_free(src);
        fStreamData.clear();
        throw EZipException(QStringLiteral("Zip-Archiv kann nicht geöffnet werden -> ") + text);
    }
    zip_error_fini(&error);
    fZip = za;
    fSource = src;
    fMode = mode;
    fStream = stream;
    fArchiveSize = fStreamData.size();
    LoadEntriesOrDiscard();
}

// Called when the members of the new archive are already set. Should the entry list or the layout
// check fail, the archive is released first and then the state, so that a failed Open leaves a
// closed object behind.
void TZipArchive::LoadEntriesOrDiscard() {
    try {
        LoadEntries();
    } catch (...) {
        zip_discard(fZip);
        Reset();
        throw;
    }
}

void TZipArchive::LoadEntries() {
    fEntries.clear();
    const zip_int64_t n = zip_get_num_entries(fZip, 0);
    if (n < 0) RaiseZipError(QStringLiteral("Zip-Archiv fehlerhaft: ") + fFileName);
    fEntries.reserve(size_t(n));
    for (zip_int64_t i = 0; i < n; ++i) {
        // With this flag libzip guesses the encoding of names not marked as UTF-8 and returns
        // UTF-8, which fits the conversion below.
        const char *name = zip_get_name(fZip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name) RaiseZipError(QStringLiteral("Zip-Archiv fehlerhaft: ") + fFileName);
        // The libzip index is stored with the entry because it matches the list position only
        // until the first Delete.
        fEntries.push_back(Entry{zip_uint64_t(i), QString::fromUtf8(name), false, QByteArray(), 0});
    }
    CheckMemberLayout();
}

// Supplies CheckSpans with a way to read raw bytes: from memory for a stream, otherwise through a
// second, separate handle on the file. Without entries the file is not opened, as a new archive
// does not exist on disk yet.
void TZipArchive::CheckMemberLayout() const {
    QString problem;
    if (fStream) {
        const QByteArray &bytes = fStreamData;
        // mid returns fewer bytes at the end of the array, as ReadAt promises. The file version
        // gives an empty array when the seek fails, which the size tests in MemberSpans take as
        // unreadable.
        problem = CheckSpans([&](qint64 offset, qint64 length) { return bytes.mid(offset, length); }, bytes.size(),
                             qint64(fEntries.size()));
    } else if (!fEntries.empty()) {
        QFile file(fFileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EZipException(QStringLiteral("Zip-Archiv kann nicht gelesen werden: ") + fFileName +
                                    QStringLiteral(" -> ") + FileErrorText(file),
                                FileErrorText(file));
        problem = CheckSpans(
            [&](qint64 offset, qint64 length) { return file.seek(offset) ? file.read(length) : QByteArray(); },
            file.size(), qint64(fEntries.size()));
    }
    if (!problem.isEmpty())
        throw EZipException(QStringLiteral("Zip-Archiv fehlerhaft: ") + fFileName +
                                (fFileName.isEmpty() ? QString() : QStringLiteral(" -> ")) + problem,
                            QStringLiteral("Zip-Archiv fehlerhaft: ") + problem);
}

// Writes the changes and leaves the object closed, also when writing fails; the changes are gone
// then. An archive opened for reading is simply discarded.
void TZipArchive::Close() {
    if (fMode == TZipMode::zmClosed) return;
    if (fMode == TZipMode::zmRead) {
        Discard();
        return;
    }
    // Copied because Reset clears the members before the last use of these values. The byte array
    // copy shares its data, so it costs no second buffer.
    const QString fileName = fFileName;
    QIODevice *stream = fStream;
    const QByteArray old = fMode == TZipMode::zmWrite ? fOldStreamData : fStreamData;

    QByteArray data;
    // Reached for a new archive to which nothing was added and for one whose entries were all
    // deleted.
    if (fEntries.empty()) {
        // libzip removes an archive without entries; we keep a valid empty one
        zip_discard(fZip);
        Reset();
        data = kEmptyArchive;
        if (!stream) {
            WriteFileAtomically(fileName, data);
            return;
        }
    } else {
        // Null for an archive in a file; for a stream it is the source whose extra reference Open
        // has kept.
        zip_source_t *src = AsSource(fSource);
        // A failed zip_close leaves the archive allocated, so it must still be discarded, after
        // its error text has been read.
        if (zip_close(fZip) != 0) {
            const QString detail = ErrorText(zip_get_error(fZip));
            zip_discard(fZip);
            Reset();
            throw EZipException(QStringLiteral("Zip-Archiv kann nicht geschrieben werden: ") + fileName +
                                QStringLiteral(" -> ") + detail);
        }
        // zip_close has freed the archive, so the pointer must not be used or discarded again.
        fZip = nullptr;
        if (!stream) { // libzip has written a temporary file and renamed it
            Reset();
            return;
        }
        zip_stat_t st;
        // The tests run in order and stop at the first failure, so the source is open exactly when
        // ok is true, and only then is it closed below.
        bool ok = zip_source_stat(src, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(src) == 0;
        if (ok) {
            try {
                data.resize(qsizetype(st.size));
            } catch (const std::bad_alloc &) {
                // Caught here instead of being passed on, so that the source is still closed and
                // the state reset before the error is raised.
                ok = false;
            }
            if (ok) ok = zip_source_read(src, data.data(), st.size) == zip_int64_t(st.size);
            zip_source_close(src);
        }
        // data no longer depends on the source, so the state can go before the stream is touched.
        // The object is then closed even if ReplaceStreamContent raises.
        Reset();
        if (!ok) throw EZipException(QStringLiteral("Zip-Archiv kann nicht geschrieben werden"));
    }
    ReplaceStreamContent(*stream, data, old);
}

// Writes the changes and opens the result again. The mode becomes zmReadWrite even if it was
// zmWrite, because zmWrite would empty the archive just written. The entry list is loaded anew,
// and the bytes held for added entries are released.
void TZipArchive::Flush() {
    if (fMode == TZipMode::zmClosed || fMode == TZipMode::zmRead) return;
    const QString fileName = fFileName;
    QIODevice *stream = fStream;
    Close();
    if (stream)
        Open(stream, TZipMode::zmReadWrite);
    else
        Open(fileName, TZipMode::zmReadWrite);
}

void TZipArchive::Discard() {
    if (fMode == TZipMode::zmClosed) return;
    zip_discard(fZip);
    Reset();
}

void TZipArchive::CheckOpen(const char *where) const {
    if (fMode == TZipMode::zmClosed)
        throw EZipException(QString::fromLatin1(where) + QStringLiteral(" -> Zip-Archiv nicht geöffnet"));
}

void TZipArchive::CheckWritable(const char *where) const {
    CheckOpen(where);
    if (fMode == TZipMode::zmRead)
        throw EZipException(QString::fromLatin1(where) + QStringLiteral(" -> Zip-Archiv nur zum Lesen geöffnet"));
}

void TZipArchive::CheckIndex(int index) const {
    if (index < 0 || index >= FileCount())
        throw EZipException(QStringLiteral("Zip-Eintrag ausserhalb: ") + QString::number(index));
}

QString TZipArchive::FileName(int index) const {
    CheckOpen("TZipArchive.FileName");
    CheckIndex(index);
    return fEntries[size_t(index)].name;
}

// For an added entry the compressed size and the CRC-32 are not known before Close writes it, so
// these fields keep the defaults of TZipHeader. For other entries a field is filled only when
// libzip marks it as valid.
TZipHeader TZipArchive::FileInfo(int index) const {
    CheckOpen("TZipArchive.FileInfo");
    CheckIndex(index);
    TZipHeader h;
    const Entry &e = fEntries[size_t(index)];
    if (e.added) {
        h.ModifiedDateTime = DateTimeToZipTime(QDateTime::fromSecsSinceEpoch(e.mtime));
        h.UncompressedSize = e.data.size();
        h.CompressionMethod = 8;
        return h;
    }
    zip_stat_t st;
    if (zip_stat_index(fZip, e.index, 0, &st) != 0) RaiseZipError(QStringLiteral("Zip-Eintrag fehlerhaft: ") + e.name);
    if (st.valid & ZIP_STAT_MTIME) h.ModifiedDateTime = DateTimeToZipTime(QDateTime::fromSecsSinceEpoch(st.mtime));
    if (st.valid & ZIP_STAT_SIZE) h.UncompressedSize = qint64(st.size);
    if (st.valid & ZIP_STAT_COMP_SIZE) h.CompressedSize = qint64(st.comp_size);
    if (st.valid & ZIP_STAT_COMP_METHOD) h.CompressionMethod = st.comp_method;
    if (st.valid & ZIP_STAT_CRC) h.CRC32 = st.crc;
    return h;
}

// Comparing the lengths first spares the text comparison for most names. If several entries match,
// the first one in the list is returned.
int TZipArchive::IndexOf(const QString &name) const {
    for (size_t i = 0; i < fEntries.size(); ++i)
        if (fEntries[i].name.size() == name.size() && SameTextAscii(fEntries[i].name, name)) return int(i);
    return -1;
}

void TZipArchive::Delete(int index) {
    CheckWritable("TZipArchive.Delete");
    CheckIndex(index);
    // Uses the stored libzip index, not the list position: after deleting position 0 of three
    // entries, position 0 refers to libzip index 1. libzip keeps its numbers until the archive is
    // closed, while later positions in fEntries move down by one.
    if (zip_delete(fZip, fEntries[size_t(index)].index) != 0)
        RaiseZipError(QStringLiteral("Zip-Eintrag kann nicht gelöscht werden: ") + fEntries[size_t(index)].name);
    fEntries.erase(fEntries.begin() + index);
}

void TZipArchive::AddEntry(QByteArray data, const QString &name, qint64 mtime) {
    CheckWritable("TZipArchive.Add");
    if (name.isEmpty()) throw EZipException(QStringLiteral("Zip-Eintrag ohne Namen"));
    // libzip gets only a pointer (the last argument 0 means that it does not own the bytes) and
    // reads them when the archive is closed. They must therefore stay in fPendingData until then;
    // pop_back removes them again when libzip has not taken the source.
    fPendingData.push_back(std::move(data));
    const QByteArray &kept = fPendingData.back();
    zip_source_t *src = zip_source_buffer(fZip, kept.constData(), zip_uint64_t(kept.size()), 0);
    if (!src) {
        fPendingData.pop_back();
        RaiseZipError(QStringLiteral("Zip-Eintrag kann nicht angelegt werden: ") + name);
    }
    // Without the overwrite flag a name that already exists makes this call fail, so a duplicate
    // raises. On success libzip owns src; on failure it must be freed here.
    const zip_int64_t idx = zip_file_add(fZip, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
        zip_source_free(src);
        fPendingData.pop_back();
        RaiseZipError(QStringLiteral("Zip-Eintrag kann nicht angelegt werden: ") + name);
    }
    // If a setting fails, the entry just added is deleted again, so Close does not write it half
    // prepared.
    if (zip_set_file_compression(fZip, zip_uint64_t(idx), ZIP_CM_DEFLATE, 6) != 0 ||
        zip_file_set_mtime(fZip, zip_uint64_t(idx), time_t(mtime), 0) != 0) {
        zip_delete(fZip, zip_uint64_t(idx));
        RaiseZipError(QStringLiteral("Zip-Eintrag kann nicht angelegt werden: ") + name);
    }
    // The copy of kept shares its bytes with fPendingData. It lets Stream read an added entry
    // before the archive is written.
    fEntries.push_back(Entry{zip_uint64_t(idx), name, true, kept, mtime});
}

void TZipArchive::Add(const QByteArray &data, const QString &name) {
    AddEntry(data, name, QDateTime::currentSecsSinceEpoch());
}

void TZipArchive::AddDiskFile(const QString &diskFileName, const QString &name) {
    // Tested before the disk file is opened, so that a long read does not end in a refusal by
    // AddEntry.
    CheckWritable("TZipArchive.Add");
    QFile file(diskFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EZipException(QStringLiteral("Datei kann nicht gelesen werden: ") + diskFileName +
                            QStringLiteral(" -> ") + FileErrorText(file));
    // The size and time reported to OnProgress are those at the start of reading; the data added
    // is what the loop really read.
    const QFileInfo info(file);
    const qint64 size = file.size();
    TZipHeader header;
    header.UncompressedSize = size;
    header.CompressionMethod = 8;
    header.ModifiedDateTime = DateTimeToZipTime(info.lastModified());
    QByteArray data;
    data.reserve(qsizetype(size));
    qint64 position = 0;
    for (;;) {
        const QByteArray block = file.read(kBlockSize);
        // An error and the end of the file can both give an empty block, so the error must be
        // tested first. Otherwise a file cut short by a read error would be added as complete.
        if (file.error() != QFileDevice::NoError)
            throw EZipException(QStringLiteral("Datei kann nicht gelesen werden: ") + diskFileName +
                                QStringLiteral(" -> ") + FileErrorText(file));
        if (block.isEmpty()) break;
        data.append(block);
        position += block.size();
        // position is the running total: a file of 2.5 MiB reports 1048576, 2097152 and 2621440
        // when full blocks come in.
        if (OnProgress) OnProgress(this, diskFileName, header, position);
    }
    // An empty file does not get past the break above, so its single progress call is made here.
    if (position == 0 && OnProgress) OnProgress(this, diskFileName, header, 0);
    AddEntry(std::move(data), name, info.lastModified().toSecsSinceEpoch());
}

// The QBuffer lets ReadTo reserve the stated size at once. On an exception the partial content is
// dropped with out.
QByteArray TZipArchive::Read(int index, qint64 maxSize) const {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    ReadTo(index, buffer, maxSize);
    return out;
}

// A negative maxSize means no limit. Blocks are written as they arrive, while size and checksum
// are settled only at the end, so after an exception the target may hold part of the entry and its
// content must not be used.
void TZipArchive::ReadTo(int index, QIODevice &target, qint64 maxSize) const {
    CheckOpen("TZipArchive.Read");
    CheckIndex(index);
    const QString &name = fEntries[size_t(index)].name;
    auto *buffer = qobject_cast<QBuffer *>(&target);
    const auto expect = [&](qint64 size) { // a memory stream makes room for the stated size at once
        if (buffer) buffer->buffer().reserve(qsizetype(buffer->pos() + size));
    };
    qint64 written = 0;
    try {
        Stream(index, maxSize, expect, [&](const char *data, qint64 size) {
            written += size; // an entry of unknown size is held to the limit as it comes
            // Tested before the write, so the target does not receive more than maxSize bytes.
            // This is the only check against maxSize for entries whose size the archive does not
            // state.
            if (maxSize >= 0 && written > maxSize) RaiseTooLarge(name, written, maxSize);
            if (target.write(data, size) != size)
                throw EZipException(QStringLiteral("Zip-Eintrag kann nicht geschrieben werden: ") + name +
                                    QStringLiteral(" -> ") + FileErrorText(target));
        });
    } catch (const std::bad_alloc &) { // a memory stream that cannot grow, or the blocks themselves
        throw EZipException(QStringLiteral("Nicht genug Speicher für den Zip-Eintrag: ") + name);
    }
}

// Hands the entry's bytes to the sink block by block, after telling expect
// the stated size once it is known to be plausible and within maxSize.
void TZipArchive::Stream(int index, qint64 maxSize, const Expect &expect, const Sink &sink) const {
    const Entry &e = fEntries[size_t(index)];
    const auto checkLimit = [&](qint64 size) {
        if (maxSize >= 0 && size > maxSize) RaiseTooLarge(e.name, size, maxSize);
    };
    // An added entry is served from its kept bytes, as the archive does not contain it yet. One of
    // 2.5 MiB takes three calls of the sink, an empty one takes none.
    if (e.added) {
        checkLimit(e.data.size());
        expect(e.data.size());
        for (qsizetype at = 0; at < e.data.size(); at += kBlockSize)
            sink(e.data.constData() + at, std::min<qint64>(kBlockSize, e.data.size() - at));
        return;
    }
    zip_stat_t st;
    if (zip_stat_index(fZip, e.index, 0, &st) != 0)
        RaiseZipError(QStringLiteral("Zip-Eintrag fehlerhaft: ") + e.name);
    // Capped before the cast: a stated size above the range of qint64 would otherwise become
    // negative and pass the limit.
    if (st.valid & ZIP_STAT_SIZE) checkLimit(qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(INT64_MAX))));
    const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    // Without the encryption field the entry counts as not encrypted. The direct route needs all
    // four values in needed for its own checks; entries that lack one go through libzip.
    const bool plain = !(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE;
    if ((st.valid & needed) == needed && plain &&
        (st.comp_method == ZIP_CM_STORE || st.comp_method == ZIP_CM_DEFLATE))
        StreamDirect(e, st, expect, sink);
    else
        StreamThroughLibzip(e, st, sink);
}

namespace {
// Closes the entry on each way out, including exceptions from the sink, but drops the result of
// zip_fclose.
struct ZipFileCloser {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileCloser>;

// Ends the zlib state only; the z_stream itself is a local variable and must not be deleted.
struct InflateEnder {
    void operator()(z_stream *z) const { inflateEnd(z); }
};

[[noreturn]] void RaiseUnreadable(const QString &name, const QString &why) {
    throw EZipException(QStringLiteral("Zip-Eintrag kann nicht gelesen werden: ") + name + QStringLiteral(" -> ") +
                        why);
}
} // namespace

// Stored and deflated entries: the raw bytes read and inflated by zlib block by
// block (libzip's own reader inflates in small steps and copies every byte
// into its window once more). Sizes and the CRC-32 are checked.
void TZipArchive::StreamDirect(const Entry &e, const zip_stat_t &st, const Expect &expect, const Sink &sink) const {
    // The stated sizes are tested first, then the compressed bytes are read, inflated where needed
    // and delivered. The sink sees the blocks before the final checks, so a wrong checksum is
    // reported only after the data was passed on.
    const auto fail = [&](const QString &why) { RaiseUnreadable(e.name, why); };
    const QString wrongSize = QStringLiteral("Größe stimmt nicht");
    if (st.comp_size > zip_uint64_t(fArchiveSize) || st.size > zip_uint64_t(INT64_MAX)) fail(wrongSize);
    const qint64 compressed = qint64(st.comp_size);
    const qint64 expected = qint64(st.size);
    const bool stored = st.comp_method == ZIP_CM_STORE;
    // Stored data has equal sizes. For deflate, 100 compressed bytes allow at most 100 * 1032 +
    // 1024 = 104224. Only after this test does expect reserve memory, so a tiny entry cannot claim
    // a huge buffer.
    if (stored ? expected != compressed : expected > compressed * 1032 + 1024)
        fail(wrongSize); // more than deflate can produce from the compressed bytes
    expect(expected);

    // The flag makes libzip return the bytes as they lie in the archive, without inflating them,
    // so the size and CRC tests must be done here.
    ZipFilePtr f(zip_fopen_index(fZip, e.index, ZIP_FL_COMPRESSED));
    if (!f) RaiseZipError(QStringLiteral("Zip-Eintrag kann nicht gelesen werden: ") + e.name);
    // blocks of 1 MiB, smaller for smaller entries
    const qint64 inputSize = std::clamp<qint64>(compressed, 1, kBlockSize);
    // The lower limit of 1 matters for an entry stated as empty: inflate then has room for a byte,
    // and an unexpected one is noticed in deliver instead of stalling the loop.
    const qint64 outputSize = stored ? 0 : std::clamp<qint64>(expected, 1, kBlockSize);
    const auto input = std::make_unique_for_overwrite<char[]>(size_t(inputSize));
    const auto output = std::make_unique_for_overwrite<char[]>(size_t(outputSize));
    z_stream z{};
    std::unique_ptr<z_stream, InflateEnder> inflating;
    if (!stored) {
        // Negative window bits select raw deflate data without zlib header and checksum, the form
        // used in zip entries. The guard is set only after success, since there is nothing to end
        // otherwise.
        if (const int rc = inflateInit2(&z, -MAX_WBITS); rc != Z_OK) fail(ZlibErrorText(rc));
        inflating.reset(&z);
    }
    qint64 read = 0, produced = 0;
    uLong crc = crc32_z(0, nullptr, 0);
    // The total is tested before the block is passed on, so the sink does not get more than the
    // stated size. The checksum covers the uncompressed bytes.
    const auto deliver = [&](const char *data, qint64 n) {
        produced += n;
        if (produced > expected) fail(wrongSize);
        crc = crc32_z(crc, reinterpret_cast<const Bytef *>(data), size_t(n));
        sink(data, n);
    };
    // Stored data has no end marker of its own; reading the stated number of bytes is its end.
    bool ended = stored;
    for (;;) {
        // Deflated input is refilled only when zlib has used up the last block, because next_in
        // points into the same buffer. The request is limited to what is left of the entry.
        if (read < compressed && (stored || z.avail_in == 0)) {
            const zip_int64_t n = zip_fread(f.get(), input.get(), zip_uint64_t(std::min(inputSize, compressed - read)));
            // No bytes although some are still due: the archive ends too early or cannot be read.
            if (n <= 0) fail(wrongSize);
            read += n;
            if (stored) {
                deliver(input.get(), n);
                continue;
            }
            z.next_in = reinterpret_cast<Bytef *>(input.get());
            z.avail_in = uInt(n);
        }
        if (stored) break;
        z.next_out = reinterpret_cast<Bytef *>(output.get());
        z.avail_out = uInt(outputSize);
        const uInt inBefore = z.avail_in;
        const int rc = inflate(&z, Z_NO_FLUSH);
        const qint64 have = outputSize - qint64(z.avail_out);
        if (have > 0) deliver(output.get(), have);
        if (rc == Z_STREAM_END) {
            ended = true;
            break;
        }
        // All input is read, and this call neither used input nor gave output: a cut-off deflate
        // stream, on which the loop would run forever. Z_BUF_ERROR alone is no failure, since it
        // only says that no progress was possible with the present buffers.
        const bool stuck = have == 0 && inBefore == z.avail_in && read == compressed;
        if ((rc != Z_OK && rc != Z_BUF_ERROR) || stuck) fail(QStringLiteral("Daten fehlerhaft"));
    }
    if (!ended || produced != expected) fail(wrongSize);
    if (crc != st.crc) fail(QStringLiteral("CRC-Fehler"));
}

// Other methods through libzip, which checks sizes and checksum itself.
void TZipArchive::StreamThroughLibzip(const Entry &e, const zip_stat_t &st, const Sink &sink) const {
    // A missing size is expressed as -1 and switches both size tests off. expect is not told
    // anything on this route, so a memory target grows as the blocks come.
    const bool known = (st.valid & ZIP_STAT_SIZE) != 0;
    const qint64 expected = known ? qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(INT64_MAX))) : -1;
    ZipFilePtr f(zip_fopen_index(fZip, e.index, 0));
    if (!f) RaiseZipError(QStringLiteral("Zip-Eintrag kann nicht gelesen werden: ") + e.name);
    const auto fail = [&](const QString &why) { RaiseUnreadable(e.name, why); };
    const auto block = std::make_unique_for_overwrite<char[]>(size_t(kBlockSize));
    qint64 produced = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(f.get(), block.get(), zip_uint64_t(kBlockSize));
        // Negative means an error, whose text must be read while the entry is still open; 0 is the
        // end of the data.
        if (n < 0) fail(ErrorText(zip_file_get_error(f.get())));
        if (n == 0) break;
        produced += n;
        if (known && produced > expected) fail(QStringLiteral("Größe stimmt nicht"));
        sink(block.get(), n);
    }
    // Closed by hand after release, because the deleter would drop the returned error code and a
    // failure reported only on closing would be missed.
    const int closeError = zip_fclose(f.release());
    if (closeError != 0) fail(ErrorText(closeError));
    if (known && produced != expected) fail(QStringLiteral("Größe stimmt nicht"));
}
