#include "foundation/ziparchive.h"

#include "foundation/convert.h"

#include <QBuffer>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>
#include <zlib.h>

#include <algorithm>

namespace {
// End-of-central-directory record of an archive without entries.
const QByteArray kEmptyArchive("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);

constexpr qint64 kBlockSize = 1048576;

QString ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString ErrorText(zip_error_t *error) { return QString::fromUtf8(zip_error_strerror(error)); }

zip_source_t *AsSource(void *p) { return static_cast<zip_source_t *>(p); }

void WriteFileAtomically(const QString &fileName, const QByteArray &data) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw EZipException(QStringLiteral("Zip-Archiv kann nicht geschrieben werden: ") + fileName +
                            QStringLiteral(" -> ") + file.errorString());
}
} // namespace

void StreamClear(QIODevice &stream) {
    if (auto *buffer = qobject_cast<QBuffer *>(&stream)) {
        if (!buffer->isOpen()) buffer->open(QIODevice::ReadWrite);
        buffer->seek(0);
        buffer->buffer().clear();
        buffer->seek(0);
        return;
    }
    if (auto *file = qobject_cast<QFileDevice *>(&stream)) {
        if (file->resize(0) && file->seek(0)) return;
        throw EStreamError(QStringLiteral("Datei kann nicht geleert werden: ") + file->fileName());
    }
    throw EStreamError(QStringLiteral("Stream kann nicht geleert werden"));
}

quint32 DateTimeToZipTime(const QDateTime &dateTime) {
    const QDateTime local = dateTime.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    if (d.year() < 1980) return (1 << 5) | 1; // 1980-01-01 00:00:00
    if (d.year() > 2107) return (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u;
    return (quint32(d.year() - 1980) << 25) | (quint32(d.month()) << 21) | (quint32(d.day()) << 16) |
           (quint32(t.hour()) << 11) | (quint32(t.minute()) << 5) | quint32(t.second() / 2);
}

QDateTime ZipTimeToDateTime(quint32 packed) {
    const QDate d(int((packed >> 25) & 0x7F) + 1980, int((packed >> 21) & 0x0F), int((packed >> 16) & 0x1F));
    const QTime t(int((packed >> 11) & 0x1F), int((packed >> 5) & 0x3F), int(packed & 0x1F) * 2);
    return QDateTime(d, t);
}

TZipArchive::~TZipArchive() {
    try {
        Close();
    } catch (...) {
        // a destructor cannot report; callers who care call Close themselves
    }
}

void TZipArchive::Reset() {
    fZip = nullptr;
    if (fSource) zip_source_free(AsSource(fSource));
    fSource = nullptr;
    fMode = TZipMode::zmClosed;
    fFileName.clear();
    fStream = nullptr;
    fStreamData.clear();
    fEntries.clear();
    fPendingData.clear();
    fArchiveSize = 0;
}

void TZipArchive::RaiseZipError(const QString &what) const {
    QString detail;
    if (fZip) detail = QString::fromUtf8(zip_strerror(fZip));
    throw EZipException(what + (detail.isEmpty() ? QString() : QStringLiteral(" -> ") + detail));
}

void TZipArchive::Open(const QString &fileName, TZipMode mode) {
    if (fMode != TZipMode::zmClosed) Close();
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
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(fileName).constData(), flags, &code);
    if (!za)
        throw EZipException(QStringLiteral("Zip-Archiv kann nicht geöffnet werden: ") + fileName +
                            QStringLiteral(" -> ") + ErrorText(code));
    fZip = za;
    fMode = mode;
    fFileName = fileName;
    fArchiveSize = QFileInfo(fileName).size();
    LoadEntriesOrDiscard();
}

void TZipArchive::Open(QIODevice *stream, TZipMode mode) {
    if (fMode != TZipMode::zmClosed) Close();
    if (!stream) throw EZipException(QStringLiteral("Zip-Archiv: kein Stream"));
    if (mode == TZipMode::zmClosed) return;
    if (mode != TZipMode::zmWrite) {
        if (!stream->seek(0))
            throw EZipException(QStringLiteral("Zip-Archiv: Stream kann nicht gelesen werden"));
        fStreamData = stream->readAll();
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *src = zip_source_buffer_create(fStreamData.constData(), zip_uint64_t(fStreamData.size()), 0, &error);
    if (!src) {
        const QString text = ErrorText(&error);
        zip_error_fini(&error);
        fStreamData.clear();
        throw EZipException(QStringLiteral("Zip-Archiv kann nicht geöffnet werden -> ") + text);
    }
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
        const char *name = zip_get_name(fZip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name) RaiseZipError(QStringLiteral("Zip-Archiv fehlerhaft: ") + fFileName);
        fEntries.push_back(Entry{zip_uint64_t(i), QString::fromUtf8(name), false, QByteArray(), 0});
    }
}

void TZipArchive::Close() {
    if (fMode == TZipMode::zmClosed) return;
    const bool writable = fMode != TZipMode::zmRead;
    const bool empty = fEntries.empty();
    const QString fileName = fFileName;
    QIODevice *stream = fStream;
    zip_source_t *src = AsSource(fSource);

    if (!writable || empty) {
        // libzip removes an archive without entries; we keep a valid empty one
        zip_discard(fZip);
        Reset();
        if (writable) {
            if (stream) {
                StreamClear(*stream);
                stream->write(kEmptyArchive);
                stream->seek(0);
            } else {
                WriteFileAtomically(fileName, kEmptyArchive);
            }
        }
        return;
    }
    if (zip_close(fZip) != 0) {
        const QString detail = QString::fromUtf8(zip_strerror(fZip));
        zip_discard(fZip);
        Reset();
        throw EZipException(QStringLiteral("Zip-Archiv kann nicht geschrieben werden: ") + fileName +
                            QStringLiteral(" -> ") + detail);
    }
    fZip = nullptr;
    if (stream) {
        QByteArray data;
        zip_stat_t st;
        bool ok = zip_source_stat(src, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(src) == 0;
        if (ok) {
            data.resize(qsizetype(st.size));
            const zip_int64_t n = zip_source_read(src, data.data(), st.size);
            ok = n == zip_int64_t(st.size);
            zip_source_close(src);
        }
        Reset();
        if (!ok) throw EZipException(QStringLiteral("Zip-Archiv kann nicht geschrieben werden"));
        StreamClear(*stream);
        if (stream->write(data) != data.size())
            throw EZipException(QStringLiteral("Zip-Archiv kann nicht geschrieben werden"));
        stream->seek(0);
        return;
    }
    Reset();
}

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

int TZipArchive::IndexOf(const QString &name) const {
    for (size_t i = 0; i < fEntries.size(); ++i)
        if (fEntries[i].name.size() == name.size() && SameTextAscii(fEntries[i].name, name)) return int(i);
    return -1;
}

void TZipArchive::Delete(int index) {
    CheckWritable("TZipArchive.Delete");
    CheckIndex(index);
    if (zip_delete(fZip, fEntries[size_t(index)].index) != 0)
        RaiseZipError(QStringLiteral("Zip-Eintrag kann nicht gelöscht werden: ") + fEntries[size_t(index)].name);
    fEntries.erase(fEntries.begin() + index);
}

void TZipArchive::AddEntry(QByteArray data, const QString &name, qint64 mtime) {
    CheckWritable("TZipArchive.Add");
    if (name.isEmpty()) throw EZipException(QStringLiteral("Zip-Eintrag ohne Namen"));
    fPendingData.push_back(std::move(data));
    const QByteArray &kept = fPendingData.back();
    zip_source_t *src = zip_source_buffer(fZip, kept.constData(), zip_uint64_t(kept.size()), 0);
    if (!src) {
        fPendingData.pop_back();
        RaiseZipError(QStringLiteral("Zip-Eintrag kann nicht angelegt werden: ") + name);
    }
    const zip_int64_t idx = zip_file_add(fZip, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
        zip_source_free(src);
        fPendingData.pop_back();
        RaiseZipError(QStringLiteral("Zip-Eintrag kann nicht angelegt werden: ") + name);
    }
    if (zip_set_file_compression(fZip, zip_uint64_t(idx), ZIP_CM_DEFLATE, 6) != 0 ||
        zip_file_set_mtime(fZip, zip_uint64_t(idx), time_t(mtime), 0) != 0) {
        zip_delete(fZip, zip_uint64_t(idx));
        RaiseZipError(QStringLiteral("Zip-Eintrag kann nicht angelegt werden: ") + name);
    }
    fEntries.push_back(Entry{zip_uint64_t(idx), name, true, kept, mtime});
}

void TZipArchive::Add(const QByteArray &data, const QString &name) {
    AddEntry(data, name, QDateTime::currentSecsSinceEpoch());
}

void TZipArchive::AddDiskFile(const QString &diskFileName, const QString &name) {
    CheckWritable("TZipArchive.Add");
    QFile file(diskFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EZipException(QStringLiteral("Datei kann nicht gelesen werden: ") + diskFileName +
                            QStringLiteral(" -> ") + file.errorString());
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
        if (file.error() != QFileDevice::NoError)
            throw EZipException(QStringLiteral("Datei kann nicht gelesen werden: ") + diskFileName +
                                QStringLiteral(" -> ") + file.errorString());
        if (block.isEmpty()) break;
        data.append(block);
        position += block.size();
        if (OnProgress) OnProgress(this, diskFileName, header, position);
    }
    if (position == 0 && OnProgress) OnProgress(this, diskFileName, header, 0);
    AddEntry(std::move(data), name, info.lastModified().toSecsSinceEpoch());
}

QByteArray TZipArchive::Read(int index) const {
    CheckOpen("TZipArchive.Read");
    CheckIndex(index);
    const Entry &e = fEntries[size_t(index)];
    if (e.added) return e.data;
    zip_stat_t st;
    if (zip_stat_index(fZip, e.index, 0, &st) != 0)
        RaiseZipError(QStringLiteral("Zip-Eintrag fehlerhaft: ") + e.name);
    const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    const bool plain = !(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE;
    if ((st.valid & needed) == needed && plain &&
        (st.comp_method == ZIP_CM_STORE || st.comp_method == ZIP_CM_DEFLATE))
        return ReadDirect(e, st);
    const bool known = (st.valid & ZIP_STAT_SIZE) != 0;
    const qint64 expected = known ? qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(INT64_MAX))) : -1;
    zip_file_t *f = zip_fopen_index(fZip, e.index, 0);
    if (!f) RaiseZipError(QStringLiteral("Zip-Eintrag kann nicht gelesen werden: ") + e.name);

    // The stated size is trusted for the first allocation only up to a
    // bound; beyond that the buffer grows as real data arrives.
    qint64 initial = kBlockSize;
    if (known) {
        qint64 limit = 64 * kBlockSize;
        if (st.valid & ZIP_STAT_COMP_SIZE) {
            // deflate expands at most 1032-fold; compressed data lies inside the archive
            const qint64 compressed = qint64(std::min<zip_uint64_t>(st.comp_size, zip_uint64_t(fArchiveSize)));
            limit = std::min(limit, compressed * 1032 + 65536);
        }
        initial = std::min(expected, limit);
    }
    QByteArray out;
    qint64 filled = 0;
    out.resize(qsizetype(initial) + 1);
    QString failure;
    for (;;) {
        if (filled == out.size()) out.resize(out.size() + std::max<qsizetype>(out.size(), kBlockSize));
        const zip_int64_t n = zip_fread(f, out.data() + filled, zip_uint64_t(out.size() - filled));
        if (n < 0) {
            zip_error_t *err = zip_file_get_error(f);
            failure = QString::fromUtf8(zip_error_strerror(err));
            break;
        }
        if (n == 0) break;
        filled += n;
        if (known && filled > expected) {
            failure = QStringLiteral("Größe stimmt nicht");
            break;
        }
    }
    const int closeError = zip_fclose(f);
    if (failure.isEmpty() && closeError != 0) failure = ErrorText(closeError);
    if (failure.isEmpty() && known && filled != expected) failure = QStringLiteral("Größe stimmt nicht");
    if (!failure.isEmpty())
        throw EZipException(QStringLiteral("Zip-Eintrag kann nicht gelesen werden: ") + e.name +
                            QStringLiteral(" -> ") + failure);
    out.resize(qsizetype(filled));
    return out;
}

// Stored and deflated entries: the raw bytes read at once and inflated in one
// pass (libzip's own reader inflates in small steps and copies every byte
// into its window once more). Sizes and the CRC-32 are checked.
QByteArray TZipArchive::ReadDirect(const Entry &e, const zip_stat_t &st) const {
    const auto fail = [&](const QString &why) {
        throw EZipException(QStringLiteral("Zip-Eintrag kann nicht gelesen werden: ") + e.name +
                            QStringLiteral(" -> ") + why);
    };
    const QString wrongSize = QStringLiteral("Größe stimmt nicht");
    if (st.comp_size > zip_uint64_t(fArchiveSize) || st.size > zip_uint64_t(INT64_MAX)) fail(wrongSize);
    const qint64 compressed = qint64(st.comp_size);
    const qint64 expected = qint64(st.size);
    if (st.comp_method == ZIP_CM_STORE ? expected != compressed : expected > compressed * 1032 + 1024)
        fail(wrongSize); // more than deflate can produce from the compressed bytes

    zip_file_t *f = zip_fopen_index(fZip, e.index, ZIP_FL_COMPRESSED);
    if (!f) RaiseZipError(QStringLiteral("Zip-Eintrag kann nicht gelesen werden: ") + e.name);
    QByteArray &in = fReadBuffer;
    if (in.size() < compressed) in.resize(qsizetype(compressed));
    qint64 got = 0;
    while (got < compressed) {
        const zip_int64_t n = zip_fread(f, in.data() + got, zip_uint64_t(compressed - got));
        if (n <= 0) break;
        got += n;
    }
    zip_fclose(f);
    if (got != compressed) fail(wrongSize);

    QByteArray out;
    if (st.comp_method == ZIP_CM_STORE) {
        out = in.left(qsizetype(compressed));
    } else {
        out.resize(qsizetype(expected) + 1); // one more byte shows data beyond the stated size
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) fail(QStringLiteral("zlib"));
        qint64 inPos = 0, outPos = 0;
        int rc = Z_OK;
        constexpr qint64 kStep = qint64(1) << 30;
        while (rc == Z_OK) {
            z.next_in = reinterpret_cast<Bytef *>(in.data() + inPos);
            z.avail_in = uInt(std::min(kStep, compressed - inPos));
            z.next_out = reinterpret_cast<Bytef *>(out.data() + outPos);
            z.avail_out = uInt(std::min(kStep, qint64(out.size()) - outPos));
            const uInt inBefore = z.avail_in, outBefore = z.avail_out;
            rc = inflate(&z, Z_NO_FLUSH);
            inPos += inBefore - z.avail_in;
            outPos += outBefore - z.avail_out;
            if (rc == Z_OK && inBefore == z.avail_in && outBefore == z.avail_out) rc = Z_BUF_ERROR;
            if (rc == Z_OK && outPos > expected) rc = Z_BUF_ERROR;
        }
        inflateEnd(&z);
        if (rc != Z_STREAM_END) fail(outPos > expected ? wrongSize : QStringLiteral("Daten fehlerhaft"));
        if (outPos != expected) fail(wrongSize);
        out.resize(qsizetype(expected));
    }
    if (crc32_z(0, reinterpret_cast<const Bytef *>(out.constData()), size_t(out.size())) != st.crc)
        fail(QStringLiteral("CRC-Fehler"));
    return out;
}
