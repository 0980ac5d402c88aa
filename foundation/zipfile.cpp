/*
 * Puts files, streams and texts into zip archives and takes them out again, and builds renaming,
 * deleting, moving and log rotation on top of that. The variants that take a path or a stream open
 * a TZipArchive, pass it to the code that works on an open archive and finish through Guarded,
 * which closes it on success and discards it on an exception. Variants given an open archive leave
 * the writing to the caller, except that MoveFiles flushes before it deletes the source files.
 * Sets of files run through AddFiles to AddFileHelper, which chooses for each file between adding,
 * replacing and keeping the old entry.
 */
#include "foundation/zipfile.h"

#include "foundation/convert.h"
#include "foundation/cp1252.h"
#include "foundation/exceptions.h"
#include "foundation/filewrite.h"
#include "foundation/serialdate.h"
#include "foundation/systemerrors.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Runs an operation on an archive the operation opened itself: written on
// success, left unchanged when the operation raises.
template <class F>
auto Guarded(TZipArchive &zip, F &&operation) {
    // The result is stored before Close, so the operation must return a value. A result of false
    // is not a failure here: the archive is closed all the same and the changes made so far are
    // written. Close stands inside the try, so an error while writing also ends in Discard and
    // reaches the caller.
    try {
        auto result = operation();
        zip.Close();
        return result;
    } catch (...) {
        zip.Discard();
        throw;
    }
}

// Both kinds count on every platform, because entry names and Windows paths may use either.
bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// An empty folder stays empty: a separator added to it would make it the root folder.
QString WithTrailingSeparator(const QString &dir) {
    if (dir.isEmpty() || IsSeparator(dir.back())) return dir;
    return dir + QLatin1Char('/');
}

// Keeps the separator at the end: "C:\logs\app.log" gives "C:\logs\". For a bare file name i runs
// down to -1 and the result is empty.
QString FolderOf(const QString &path) {
    qsizetype i = path.size() - 1;
    while (i >= 0 && !IsSeparator(path[i])) --i;
    return path.left(i + 1);
}

// Default stands for the list's own encoding. The encoding's byte order mark, if it has one, goes
// in front of the text so that BytesToStrings can recognise it when the entry is read back.
QByteArray StringsToBytes(const TStrings &list, TTextEncoding encoding) {
    const TTextEncoding effective = encoding != TTextEncoding::Default ? encoding : list.Encoding();
    return TextEncodingPreamble(effective) + EncodeText(list.Text(), effective);
}

// With Default, the detection decides both the encoding and how many bytes are skipped. An
// explicit encoding wins over a differing mark, and that mark is then decoded as part of the text.
// The encoding used is stored in the list, so that StringsToBytes with Default writes the text
// back in the same one.
void BytesToStrings(const QByteArray &bytes, TStrings &list, TTextEncoding encoding) {
    int bomLength = 0;
    const TTextEncoding detected = DetectByteOrderMark(bytes, bomLength);
    TTextEncoding effective = encoding;
    if (encoding == TTextEncoding::Default) {
        effective = detected;
    } else if (detected != encoding || TextEncodingPreamble(encoding).isEmpty()) {
        bomLength = 0; // only the given encoding's own mark is skipped
    }
    // Text and encoding change within one update, so that observers of the list are not told of a
    // half-finished state.
    list.BeginUpdate();
    list.SetText(DecodeText(bytes.mid(bomLength), effective));
    list.SetEncoding(effective);
    list.EndUpdate();
}

// Reads from the start wherever the stream stood before, and leaves it at its end.
QByteArray ReadWhole(QIODevice &stream) {
    stream.seek(0);
    return stream.readAll();
}

// Deletes every entry of the name (letter case of A-Z ignored).
void DeleteAllOfName(TZipArchive &zip, const QString &name) {
    // The index is looked up again after every deletion, since a zip may hold the same name
    // several times and IndexOf gives only the first. The loop ends when no match is left.
    for (int i = zip.IndexOf(name); i >= 0; i = zip.IndexOf(name)) zip.Delete(i);
}

// Replaces rather than adds: older entries of the name go first, because IndexOf would otherwise
// keep finding the old one before the new one at the end.
bool AddBytes(TZipArchive &zip, const QByteArray &data, const QString &name) {
    DeleteAllOfName(zip, name);
    zip.Add(data, name);
    return zip.IndexOf(name) >= 0;
}

// An existing archive must be opened for updating, since zmWrite would start a new one and drop
// its entries.
TZipMode ModeForAdding(const QString &zipFilename) {
    return QFileInfo::exists(zipFilename) ? TZipMode::zmReadWrite : TZipMode::zmWrite;
}

// Open stands outside Guarded: when it raises there is nothing to write or discard yet, and the
// exception goes straight to the caller. The add operation gets the open archive, and its result
// is returned after Close has succeeded.
template <class F>
bool AddByName(const QString &zipFilename, F &&add) {
    TZipArchive zip;
    zip.Open(zipFilename, ModeForAdding(zipFilename));
    return Guarded(zip, [&] { return add(zip); });
}

// Needs no choice of mode as AddByName does, because zmReadWrite treats an empty stream as a new
// archive.
template <class F>
bool AddInStream(QIODevice &zipStream, F &&add) {
    TZipArchive zip;
    zip.Open(&zipStream, TZipMode::zmReadWrite);
    return Guarded(zip, [&] { return add(zip); });
}

// The result type is that of the read operation, so the same helper serves searches (bool) and
// counts (int). A missing archive raises in Open, so callers that want false for it check
// beforehand.
template <class F>
auto ReadByName(const QString &zipFilename, F &&read) {
    TZipArchive zip;
    zip.Open(zipFilename, TZipMode::zmRead);
    return Guarded(zip, [&] { return read(zip); });
}

template <class F>
auto ReadInStream(QIODevice &zipStream, F &&read) {
    TZipArchive zip;
    zip.Open(&zipStream, TZipMode::zmRead);
    return Guarded(zip, [&] { return read(zip); });
}

// The path inside destDir an entry extracts to, or an empty text when the
// entry name would leave the folder (".." parts, absolute paths, drive prefixes).
QString SafeExtractTarget(const QString &destDir, const QString &entryName) {
    // A leading separator or a drive prefix makes the name absolute: "/etc/x", "\x" and "C:x" are
    // all refused.
    if (entryName.isEmpty() || IsSeparator(entryName.front())) return QString();
    if (entryName.size() >= 2 && entryName[1] == QLatin1Char(':')) return QString();
    QString relative = entryName;
    // Backslashes become slashes before the split, so that "a\..\..\x" is taken apart like
    // "a/../../x".
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = relative.split(QLatin1Char('/'));
    // Only a whole part of ".." is refused: "a/../b" is, although it would stay inside the folder,
    // while "a..b" passes.
    for (const QString &part : parts)
        if (part == QLatin1String("..")) return QString();
    // Both paths are made absolute and cleaned so that they can be compared as text. The
    // comparison includes the slash after the base: for "/out", a target of "/outside/x" does not
    // match. An entry named "." cleans to the base itself and is refused as well.
    const QString base = QDir::cleanPath(QDir(destDir).absolutePath());
    const QString target = QDir::cleanPath(base + QLatin1Char('/') + relative);
    if (!target.startsWith(base + QLatin1Char('/'))) return QString();
    // cleanPath drops the slash at the end, but ExtractEntry needs it to tell a folder entry from
    // a file, so it is put back.
    return relative.endsWith(QLatin1Char('/')) ? target + QLatin1Char('/') : target;
}

// Packed like TZipHeader::ModifiedDateTime, so the two compare as numbers. Seconds are rounded
// down to even ones: a file changed at 10:00:05 equals an entry stamped 10:00:04.
quint32 FileZipTime(const QString &path) { return DateTimeToZipTime(QFileInfo(path).lastModified()); }

// Expects a target that came from SafeExtractTarget and overwrites without asking; whether an
// existing file may be replaced is decided by the caller.
void ExtractEntry(TZipArchive &zip, int index, const QString &target) {
    // A folder entry only creates the folder; mkpath also succeeds when it is already there.
    if (target.endsWith(QLatin1Char('/'))) {
        if (!QDir().mkpath(target))
            throw EZipException(QStringLiteral("Verzeichnis kann nicht angelegt werden: ") + target);
        return;
    }
    // The zip need not hold entries for its folders, so the parent folders of a file are created
    // here.
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        throw EZipException(QStringLiteral("Verzeichnis kann nicht angelegt werden: ") + folder);
    const TZipHeader header = zip.FileInfo(index);
    try {
        // a failure leaves no partial file behind
        jxWriteFileWhole(target, [&](QIODevice &aFile) { zip.ReadTo(index, aFile); });
    } catch (const EjxFileWriteError &e) {
        // A write error is turned into an EZipException, so that the caller gets the target's name
        // and the reason in the exception type it already handles for damaged entries.
        throw EZipException(QStringLiteral("Datei kann nicht geschrieben werden: ") + target + QStringLiteral(" -> ") +
                            e.Details());
    }
    // The time is set last, because writing would change it again. ReadWrite opens the file
    // without truncating it. If it cannot be opened, the file simply keeps the time of its
    // writing, with no error.
    QFile written(target);
    if (written.open(QIODevice::ReadWrite))
        written.setFileTime(ZipTimeToDateTime(header.ModifiedDateTime), QFileDevice::FileModificationTime);
}

// Serves as a set of names: adding a name twice has no effect, and IndexOf finds it in any letter
// case.
TStringList SortedNoDupList() {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(TDuplicates::dupIgnore);
    list.SetCaseSensitive(false);
    return list;
}

// Masks separated by ';' with the wildcards * and ?; "*.*" matches every name.
QList<QRegularExpression> MasksOf(const QString &patterns) {
    QList<QRegularExpression> result;
    // Empty masks are dropped, both between two ';' and those made of blanks, so "*.log;; " gives
    // one mask. A text without a mask gives an empty list, which matches nothing.
    for (QString mask : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        mask = mask.trimmed();
        if (mask.isEmpty()) continue;
        // By Windows custom this mask also covers names without a dot, which the literal pattern
        // would miss.
        if (mask == QLatin1String("*.*")) mask = QStringLiteral("*");
        // The expression is anchored at both ends so that the mask must cover the whole name. For
        // example "a?.log" becomes \Aa.\.log\z, which matches "ab.log" but neither "a.log" nor
        // "ab.log.old".
        QString re = QStringLiteral("\\A");
        for (QChar c : mask) {
            if (c == QLatin1Char('*'))
                re += QStringLiteral(".*");
            else if (c == QLatin1Char('?'))
                re += QLatin1Char('.');
            else
                re += QRegularExpression::escape(QString(c));
        }
        re += QStringLiteral("\\z");
        // Letter case is ignored, and the dot also matches a line break, which some file systems
        // allow in names.
        result.append(QRegularExpression(re, QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption));
    }
    return result;
}

// Appends the matching files below baseDir to the list. Without a mask nothing is collected, and
// for that reason an empty exclude pattern in FilesFromFilter excludes nothing.
void CollectFiles(const QString &baseDir, const QString &patterns, bool recursive, TStringList &into) {
    const QList<QRegularExpression> masks = MasksOf(patterns);
    if (masks.isEmpty() || baseDir.isEmpty()) return;
    // Hidden files are included. With Subdirectories the search goes down into all real folders,
    // but does not follow symbolic links to folders.
    QDirIterator it(baseDir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        for (const QRegularExpression &re : masks)
            if (re.match(name).hasMatch()) {
                into.Add(it.filePath());
                // One match is enough; going on would add the file once for each further mask that
                // fits.
                break;
            }
    }
}

} // namespace

// ---------------------------------------------------------------- store options

void TjxZipFileStoreOptions::Clear() {
    // The cautious defaults: an entry already in the archive is kept, and names are stored
    // relative to the base folder.
    OverwriteMode = TjxZipOverwriteMode::NoOverwrite;
    PathMode = TjxZipFilePathModeStorePath::RelativePath;
    StorePathPrefix.clear();
}

TjxZipFileStoreOptions TjxZipFileStoreOptions::Create(TjxZipOverwriteMode aOverwriteMode,
                                                      TjxZipFilePathModeStorePath aPathMode,
                                                      const QString &aStorePathPrefix) {
    TjxZipFileStoreOptions o;
    o.OverwriteMode = aOverwriteMode;
    o.PathMode = aPathMode;
    o.StorePathPrefix = aStorePathPrefix;
    return o;
}

QString TjxZipFileStoreOptions::GetStorePath(const QString &aFileNameFullpath, const QString &aBaseDir,
                                             TjxZipFilePathModeStorePath aPathMode,
                                             const QString &aStorePathPrefix) {
    // Makes the entry name from a disk path in three steps: the path mode cuts the front, leading
    // separators go, and the prefix is put before the rest. Separators inside the path are not
    // converted. With the base "C:\data\" and the prefix "old", "C:\data\sub\a.txt" becomes
    // "old/sub\a.txt" in RelativePath mode.
    QString name = aFileNameFullpath;
    switch (aPathMode) {
    case TjxZipFilePathModeStorePath::no: {
        // The colon ends the search too, so that "C:a.txt" gives "a.txt".
        qsizetype i = name.size() - 1;
        while (i >= 0 && !IsSeparator(name[i]) && name[i] != QLatin1Char(':')) --i;
        name = name.mid(i + 1);
        break;
    }
    case TjxZipFilePathModeStorePath::AbsolutePath:
        // Only the drive goes here: "C:\data\a.txt" becomes "\data\a.txt", and the loop below the
        // switch takes off the leading separator.
        if (name.size() >= 2 && name[1] == QLatin1Char(':')) {
            name = name.mid(2);
        } else if (name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1])) {
            // \\server\share\rest
            qsizetype i = 2, parts = 0;
            // Skips server and share. In "\\server\share\rest\a.txt" the first separator found
            // ends the server and the second ends the share; i stays on the second, so
            // "\rest\a.txt" remains. A path that ends before the second separator leaves nothing.
            while (i < name.size() && parts < 2) {
                if (IsSeparator(name[i])) ++parts;
                if (parts < 2) ++i;
            }
            name = name.mid(i);
        }
        break;
    // Cuts by length without comparing the texts, so the caller must make sure that the path
    // starts with aBaseDir. AddFileHelper checks this first.
    case TjxZipFilePathModeStorePath::RelativePath: name = name.mid(aBaseDir.size()); break;
    }
    while (!name.isEmpty() && IsSeparator(name.front())) name.remove(0, 1);
    // Exactly one separator joins the two: the prefixes "old" and "old/" both give "old/a.txt".
    if (!aStorePathPrefix.isEmpty())
        name = (IsSeparator(aStorePathPrefix.back()) ? aStorePathPrefix : aStorePathPrefix + QLatin1Char('/')) + name;
    return name;
}

QString TjxZipFileStoreOptions::GetStorePath(const QString &aFileNameFullpath, const QString &aBaseDir) const {
    return GetStorePath(aFileNameFullpath, aBaseDir, PathMode, StorePathPrefix);
}

qint64 TjxZipFilePercentDoneData::Percent() const {
    // A total of 0, as with nothing but empty files, counts as finished and avoids a division by
    // zero.
    if (BytesTotal == 0) return 100;
    // Multiplied before the division, which drops the remainder: 1 of 3 bytes gives 33, whereas
    // dividing first would give 0.
    return 100 * BytesDone / BytesTotal;
}

void TjxZipFileProgressHelper::ZipProgressEvent(TZipArchive *aSender, const QString &aFileName,
                                                const TZipHeader &aHeader, qint64 aPosition) {
    // Positions are 64-bit here; a position that goes back means a new file
    // (two files of the same name one after the other).
    if (!SameTextAscii(aFileName, LastZipProgressEventFilename) || aPosition < LastZipProgressEventPosition) {
        // BytesDone holds the bytes of the files already finished. When a new file begins, the
        // last position of the previous one is its size as read, and it must be added before that
        // position is overwritten below. With files of 100 and 50 bytes, position 20 in the second
        // file reports 100 + 20 = 120 bytes.
        BytesDone += LastZipProgressEventPosition;
        LastZipProgressEventFilename = aFileName;
    }
    LastZipProgressEventPosition = aPosition;
    if (fOnPercentDone) {
        TjxZipFilePercentDoneData data;
        data.ActiveFileName = aFileName;
        data.BytesTotal = BytesTotal;
        // The current file's share is added only to the reported value; adding it to the member
        // would count the same bytes again with every event.
        data.BytesDone = BytesDone + aPosition;
        fOnPercentDone(this, data);
    }
}

void TjxZipFile::TFilesRec::Clear() {
    BaseDir.clear();
    Files.clear();
}

void TjxZipFile::TFilesRec::Clear(const QString &aBaseDir) {
    BaseDir = aBaseDir;
    Files.clear();
}

TjxZipFile::TFilesRec TjxZipFile::TFilesRec::Create(const QString &aBaseDir, const QStringList &aFiles) {
    TFilesRec r;
    r.BaseDir = aBaseDir;
    r.Files = aFiles;
    return r;
}

// ---------------------------------------------------------------- adding

bool TjxZipFile::AddFile(TZipArchive &aZipFile, QIODevice &aStreamToAdd, const QString &aFilenameInZip) {
    // The entry receives the stream's whole content, held in memory, and replaces entries of the
    // same name. The change is written when the caller closes the archive.
    return AddBytes(aZipFile, ReadWhole(aStreamToAdd), aFilenameInZip);
}

bool TjxZipFile::AddFile(const QString &aZipFilename, QIODevice &aStreamToAdd, const QString &aFilenameInZip) {
    return AddByName(aZipFilename, [&](TZipArchive &zip) { return AddFile(zip, aStreamToAdd, aFilenameInZip); });
}

bool TjxZipFile::AddFile(QIODevice &aZipStream, QIODevice &aStreamToAdd, const QString &aFilenameInZip) {
    // The data is fetched before the archive stream is opened, so a failure here leaves the
    // archive stream untouched.
    const QByteArray data = ReadWhole(aStreamToAdd);
    return AddInStream(aZipStream, [&](TZipArchive &zip) { return AddBytes(zip, data, aFilenameInZip); });
}

bool TjxZipFile::AddFile(TZipArchive &aZipFile, const TStrings &aStringsToAdd, const QString &aFilenameInZip,
                         TTextEncoding aEncoding) {
    return AddBytes(aZipFile, StringsToBytes(aStringsToAdd, aEncoding), aFilenameInZip);
}

bool TjxZipFile::AddFile(const QString &aZipFilename, const TStrings &aStringsToAdd, const QString &aFilenameInZip,
                         TTextEncoding aEncoding) {
    // Encoding comes first, so that an error in it happens before the archive is opened.
    const QByteArray data = StringsToBytes(aStringsToAdd, aEncoding);
    return AddByName(aZipFilename, [&](TZipArchive &zip) { return AddBytes(zip, data, aFilenameInZip); });
}

bool TjxZipFile::AddFile(QIODevice &aZipStream, const TStrings &aStringsToAdd, const QString &aFilenameInZip,
                         TTextEncoding aEncoding) {
    const QByteArray data = StringsToBytes(aStringsToAdd, aEncoding);
    return AddInStream(aZipStream, [&](TZipArchive &zip) { return AddBytes(zip, data, aFilenameInZip); });
}

bool TjxZipFile::AddFile(TZipArchive &aZipFile, const QString &aStringToAdd, const QString &aFilenameInZip,
                         TTextEncoding aEncoding) {
    // Unlike the variant for a string list, this one writes no byte order mark and hands aEncoding
    // on as it is.
    return AddBytes(aZipFile, EncodeText(aStringToAdd, aEncoding), aFilenameInZip);
}

bool TjxZipFile::AddFile(const QString &aZipFilename, const QString &aStringToAdd, const QString &aFilenameInZip,
                         TTextEncoding aEncoding) {
    const QByteArray data = EncodeText(aStringToAdd, aEncoding);
    return AddByName(aZipFilename, [&](TZipArchive &zip) { return AddBytes(zip, data, aFilenameInZip); });
}

bool TjxZipFile::AddFile(QIODevice &aZipStream, const QString &aStringToAdd, const QString &aFilenameInZip,
                         TTextEncoding aEncoding) {
    const QByteArray data = EncodeText(aStringToAdd, aEncoding);
    return AddInStream(aZipStream, [&](TZipArchive &zip) { return AddBytes(zip, data, aFilenameInZip); });
}

bool TjxZipFile::AddFile(TZipArchive &aZipFile, const QString &aFileToAdd, const QString &aFilenameInZip) {
    QFile file(aFileToAdd);
    // A missing file gives false, while one that exists but cannot be opened raises.
    if (!file.exists()) return false;
    if (!file.open(QIODevice::ReadOnly))
        throw EZipException(QStringLiteral("Datei kann nicht gelesen werden: ") + aFileToAdd +
                            QStringLiteral(" -> ") + FileErrorText(file));
    // Goes through the stream variant: the file is held in memory as a whole, OnProgress is not
    // fired and the entry is stamped with the present time. AddFileHelper uses AddDiskFile
    // instead, which keeps the file's own time.
    return AddFile(aZipFile, file, aFilenameInZip);
}

bool TjxZipFile::AddFile(const QString &aZipFilename, const QString &aFileToAdd, const QString &aFilenameInZip) {
    // Checked before the archive is opened. Otherwise a missing source file would still lead to
    // Close, since Guarded also writes after a result of false.
    if (!QFileInfo::exists(aFileToAdd)) return false;
    return AddByName(aZipFilename, [&](TZipArchive &zip) { return AddFile(zip, aFileToAdd, aFilenameInZip); });
}

// ---------------------------------------------------------------- extracting

bool TjxZipFile::ExtractFile(TZipArchive &aZipFile, const QString &aFileToExtract, QIODevice &aExtractionStream) {
    if (aZipFile.Mode() == TZipMode::zmClosed)
        RaiseJxError(QStringLiteral("TjxZipFile.ExtractFile"), QStringLiteral("aZipFile.Mode = zmClosed"));
    // The target is emptied before the search, so it holds no old content when the entry is not
    // found.
    StreamClear(aExtractionStream);
    const int index = aZipFile.IndexOf(aFileToExtract);
    if (index < 0) return false;
    // A memory stream holds the whole entry, so the in-memory limit applies to it.
    const bool inMemory = qobject_cast<QBuffer *>(&aExtractionStream) != nullptr;
    try {
        aZipFile.ReadTo(index, aExtractionStream, inMemory ? TZipArchive::kMaxSizeInMemory : -1);
    } catch (...) {
        try {
            StreamClear(aExtractionStream); // nothing of a damaged entry stays
        } catch (const Exception &) {
            // the read error is the one to report
        }
        // The inner handler has ended by now, so this rethrows the error from ReadTo and not one
        // from StreamClear.
        throw;
    }
    // Rewound so that the caller can read the entry from its start.
    aExtractionStream.seek(0);
    return true;
}

bool TjxZipFile::ExtractFile(const QString &aZipFilename, const QString &aFileToExtract,
                             QIODevice &aExtractionStream) {
    return ReadByName(aZipFilename,
                      [&](TZipArchive &zip) { return ExtractFile(zip, aFileToExtract, aExtractionStream); });
}

bool TjxZipFile::ExtractFile(QIODevice &aZipStream, const QString &aFileToExtract, QIODevice &aExtractionStream) {
    return ReadInStream(aZipStream,
                        [&](TZipArchive &zip) { return ExtractFile(zip, aFileToExtract, aExtractionStream); });
}

// Reads through a memory buffer, so the limit for entries in memory applies. An entry that is not
// found leaves the buffer empty, and the list is then set to an empty text; AddTextToTextFile
// builds on that.
bool TjxZipFile::ExtractFile(TZipArchive &aZipFile, const QString &aFileToExtract, TStrings &aExtractionStrings,
                             TTextEncoding aEncoding) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    const bool found = ExtractFile(aZipFile, aFileToExtract, buffer);
    BytesToStrings(buffer.data(), aExtractionStrings, aEncoding);
    return found;
}

bool TjxZipFile::ExtractFile(const QString &aZipFilename, const QString &aFileToExtract,
                             TStrings &aExtractionStrings, TTextEncoding aEncoding) {
    return ReadByName(aZipFilename, [&](TZipArchive &zip) {
        return ExtractFile(zip, aFileToExtract, aExtractionStrings, aEncoding);
    });
}

bool TjxZipFile::ExtractFile(QIODevice &aZipStream, const QString &aFileToExtract, TStrings &aExtractionStrings,
                             TTextEncoding aEncoding) {
    return ReadInStream(aZipStream, [&](TZipArchive &zip) {
        return ExtractFile(zip, aFileToExtract, aExtractionStrings, aEncoding);
    });
}

bool TjxZipFile::ExtractFile(QIODevice &aZipStream, const QString &aFileToExtract, QString &aExtractionString,
                             TTextEncoding aEncoding) {
    TStringList list;
    const bool found = ExtractFile(aZipStream, aFileToExtract, list, aEncoding);
    // The text passes through a list of lines and comes back with CR LF between them and none
    // after the last, whatever line breaks the entry had. GetTextFromTextFile keeps them as
    // stored.
    aExtractionString = list.ToStringList().join(QStringLiteral("\r\n"));
    return found;
}

bool TjxZipFile::ExtractFiles(TZipArchive &aZipFile, const TStrings *aFilenamesToExtract, const QString &aDestDir,
                              TjxZipOverwriteMode aOverwriteMode, TStrings *aExtractedFiles,
                              TStrings *aSkippedFiles) {
    // Checked before the list is dereferenced below.
    CheckNotNil(aFilenamesToExtract, QStringLiteral("TjxZipFile.ExtractFiles"),
                QStringLiteral("aFilenamesToExtract"));
    TStringList wanted = SortedNoDupList();
    wanted.AddStrings(*aFilenamesToExtract);
    TStringList extracted = SortedNoDupList();
    // Runs over the archive's entries rather than the wanted names, so each entry of a repeated
    // name is visited. With NoOverwrite the first one then stays on disk, with OverwriteAllways
    // the last one does.
    for (int i = 0; i < aZipFile.FileCount(); ++i) {
        const QString name = aZipFile.FileName(i);
        if (wanted.IndexOf(name) < 0) continue;
        const QString target = SafeExtractTarget(aDestDir, name);
        // The name is not added to extracted, and so appears among the skipped names at the end.
        if (target.isEmpty()) continue; // would leave the folder
        // The slash of a folder entry is taken off for the checks on disk; ExtractEntry still gets
        // the full target.
        const QString targetFile = target.endsWith(QLatin1Char('/')) ? target.chopped(1) : target;
        const QFileInfo existing(targetFile);
        // The overwrite mode matters only where a file is in the way. An existing folder goes on
        // to ExtractEntry.
        if (existing.exists() && existing.isFile()) {
            switch (aOverwriteMode) {
            // Inside the switch, continue goes on with the next entry of the loop, while break
            // leads to the extraction.
            case TjxZipOverwriteMode::NoOverwrite: continue;
            case TjxZipOverwriteMode::OverwriteAllways: break;
            case TjxZipOverwriteMode::OverwriteIfNewer:
                // A file on disk is kept only when it is strictly newer; with equal times it is
                // replaced. AddFileHelper treats equal times the other way and keeps the entry.
                if (FileZipTime(targetFile) > aZipFile.FileInfo(i).ModifiedDateTime) continue;
                break;
            default:
                RaiseCaseNotHandled(QStringLiteral("TjxZipFile.ExtractFiles"), QStringLiteral("aOverwriteMode"));
            }
        }
        ExtractEntry(aZipFile, i, target);
        // Only a target that is really there afterwards counts as extracted.
        if (QFileInfo::exists(targetFile)) extracted.Add(name);
    }
    // Whatever was wanted but not extracted is skipped: names missing from the archive, refused
    // targets and files kept by the overwrite mode. The result is true when this list is empty, so
    // asking for no names also gives true.
    TStringList skipped = SortedNoDupList();
    for (int i = 0; i < wanted.Count(); ++i)
        if (extracted.IndexOf(wanted[i]) < 0) skipped.Add(wanted[i]);
    if (aExtractedFiles) aExtractedFiles->Assign(extracted);
    if (aSkippedFiles) aSkippedFiles->Assign(skipped);
    return skipped.IsEmpty();
}

bool TjxZipFile::ExtractFiles(TZipArchive &aZipFile, const QStringList &aFilenamesToExtract, const QString &aDestDir,
                              TjxZipOverwriteMode aOverwriteMode, TStrings *aExtractedFiles,
                              TStrings *aSkippedFiles) {
    const TStringList names(aFilenamesToExtract);
    return ExtractFiles(aZipFile, &names, aDestDir, aOverwriteMode, aExtractedFiles, aSkippedFiles);
}

bool TjxZipFile::ExtractFiles(const QString &aZipFilename, const QStringList &aFilenamesToExtract,
                              const QString &aDestDir, TjxZipOverwriteMode aOverwriteMode,
                              TStrings *aExtractedFiles, TStrings *aSkippedFiles) {
    return ReadByName(aZipFilename, [&](TZipArchive &zip) {
        return ExtractFiles(zip, aFilenamesToExtract, aDestDir, aOverwriteMode, aExtractedFiles, aSkippedFiles);
    });
}

int TjxZipFile::ExtractFiles(TZipArchive &aZipFile, const QStringList &aFilenamesToExtract, const QString &aDestDir,
                             TjxZipOverwriteMode aOverwriteMode) {
    TStringList extracted;
    ExtractFiles(aZipFile, aFilenamesToExtract, aDestDir, aOverwriteMode, &extracted, nullptr);
    // Counts different names, not entries: two entries called "a.txt" and "A.TXT" count as one.
    return extracted.Count();
}

int TjxZipFile::ExtractFiles(const QString &aZipFilename, const QStringList &aFilenamesToExtract,
                             const QString &aDestDir, TjxZipOverwriteMode aOverwriteMode) {
    return ReadByName(aZipFilename, [&](TZipArchive &zip) {
        return ExtractFiles(zip, aFilenamesToExtract, aDestDir, aOverwriteMode);
    });
}

bool TjxZipFile::ExtractFiles(TZipArchive &aZipFile, const QString &aDestDir, TjxZipOverwriteMode aOverwriteMode,
                              TStrings *aExtractedFiles, TStrings *aSkippedFiles) {
    // Wants every name the archive holds, so false means that at least one of them was refused or
    // kept back.
    QStringList names;
    for (int i = 0; i < aZipFile.FileCount(); ++i) names.append(aZipFile.FileName(i));
    return ExtractFiles(aZipFile, names, aDestDir, aOverwriteMode, aExtractedFiles, aSkippedFiles);
}

bool TjxZipFile::ExtractFiles(const QString &aZipFilename, const QString &aDestDir,
                              TjxZipOverwriteMode aOverwriteMode, TStrings *aExtractedFiles,
                              TStrings *aSkippedFiles) {
    return ReadByName(aZipFilename, [&](TZipArchive &zip) {
        return ExtractFiles(zip, aDestDir, aOverwriteMode, aExtractedFiles, aSkippedFiles);
    });
}

// ---------------------------------------------------------------- file sets

std::unique_ptr<TZipArchive> TjxZipFile::OpenForUpdate(const QString &aZipFilename) {
    // Turns a failed opening into nullptr, which the callers answer with false instead of an
    // exception. The caller owns the archive and must close it, here through Guarded, or nothing
    // is written.
    auto zip = std::make_unique<TZipArchive>();
    try {
        zip->Open(aZipFilename, ModeForAdding(aZipFilename));
    } catch (const Exception &) {
        return nullptr;
    }
    return zip;
}

bool TjxZipFile::AddFileHelper(TZipArchive &aZipFile, const QString &aFileNameFullpath, TStrings *aFilesWithError,
                               TStrings *aProcessedFiles, const TjxZipFileStoreOptions &aStoreOptions,
                               const QString &aBaseDir) {
    const QString where = QStringLiteral("TjxZipFile.AddFileHelper");
    // Empty arguments, a missing base folder and a path outside it are errors of the caller and
    // raise. A path that is no file is an expected case: it is listed in aFilesWithError and gives
    // false.
    CheckStringNotEmpty(where, QStringLiteral("aFileNameFullpath"), aFileNameFullpath);
    CheckStringNotEmpty(where, QStringLiteral("aBaseDir"), aBaseDir);
    if (!QFileInfo(aFileNameFullpath).isFile()) {
        if (aFilesWithError) aFilesWithError->Add(aFileNameFullpath);
        return false;
    }
    // The separator at the end keeps the folder "C:\data" from matching "C:\database\a.txt", and
    // makes the length right for the cut in GetStorePath.
    const QString lBaseDir = WithTrailingSeparator(aBaseDir);
    if (!QFileInfo(lBaseDir).isDir())
        RaiseJxError(where, QStringLiteral("aBaseDir -> Dir nicht vorhanden -> ") + aBaseDir);
    if (!aFileNameFullpath.startsWith(lBaseDir, Qt::CaseInsensitive))
        RaiseJxError(where, QStringLiteral("aFileNameFullpath startet nicht mit lBaseDir,  -> ") + aFileNameFullpath +
                                QStringLiteral(" -> ") + aBaseDir);
    const QString name = aStoreOptions.GetStorePath(aFileNameFullpath, lBaseDir);
    const int existing = aZipFile.IndexOf(name);
    if (existing >= 0) {
        switch (aStoreOptions.OverwriteMode) {
        // A kept entry gives false without touching either list. AddFiles passes no lists and
        // sorts by the result alone, so there a kept entry lands in aFilesWithError.
        case TjxZipOverwriteMode::NoOverwrite: return false;
        case TjxZipOverwriteMode::OverwriteIfNewer:
            // Equal times mean the file is not newer. Since AddDiskFile stamps the entry with the
            // file's own time, adding an unchanged file a second time is skipped here.
            if (aZipFile.FileInfo(existing).ModifiedDateTime >= FileZipTime(aFileNameFullpath)) return false;
            break;
        case TjxZipOverwriteMode::OverwriteAllways: break;
        }
        DeleteAllOfName(aZipFile, name);
    }
    // Reads the file with progress events, which AddFiles has routed to its helper.
    aZipFile.AddDiskFile(aFileNameFullpath, name);
    const bool ok = aZipFile.IndexOf(name) >= 0;
    TStrings *target = ok ? aProcessedFiles : aFilesWithError;
    if (target) target->Add(aFileNameFullpath);
    return ok;
}

bool TjxZipFile::AddFiles(TZipArchive &aZipFile, const TFilesRec &aFiles, const TjxZipFileStoreOptions &aStoreOptions,
                          TStrings *aProcessedFiles, TStrings *aFilesWithError,
                          const TjxZipFilePercentDone &aOnPercentDone) {
    if (aFiles.Files.isEmpty()) return true;
    TjxZipFileProgressHelper helper;
    helper.SetOnPercentDone(aOnPercentDone);
    // The total must be known before the first file is read, because every progress event reports
    // it.
    for (const QString &f : aFiles.Files) {
        const QFileInfo info(f);
        helper.BytesTotal += info.isFile() ? info.size() : -1;
    }
    // Puts the caller's handler back on every way out, also when adding a file raises. Without
    // this the archive would keep a handler that refers to the local helper after it is gone.
    // Being declared after the helper, it is destroyed before it.
    struct RestoreProgress {
        TZipArchive &zip;
        TZipArchive::ProgressEvent saved;
        ~RestoreProgress() { zip.OnProgress = std::move(saved); }
    } restore{aZipFile, aZipFile.OnProgress};
    aZipFile.OnProgress = [&helper](TZipArchive *sender, const QString &fileName, const TZipHeader &header,
                                    qint64 position) { helper.ZipProgressEvent(sender, fileName, header, position); };
    bool result = true;
    for (const QString &f : aFiles.Files) {
        // A file that returns false does not stop the others, but it makes the whole result false.
        // An exception ends the loop and leaves the remaining files unhandled.
        if (AddFileHelper(aZipFile, f, nullptr, nullptr, aStoreOptions, aFiles.BaseDir)) {
            if (aProcessedFiles) aProcessedFiles->Add(f);
        } else {
            if (aFilesWithError) aFilesWithError->Add(f);
            result = false;
        }
    }
    return result;
}

bool TjxZipFile::AddFiles(const QString &aZipFilename, const TFilesRec &aFiles,
                          const TjxZipFileStoreOptions &aStoreOptions, TStrings *aProcessedFiles,
                          TStrings *aFilesWithError, const TjxZipFilePercentDone &aOnPercentDone) {
    // Returns before opening, so an empty set neither creates nor rewrites an archive.
    if (aFiles.Files.isEmpty()) return true;
    auto zip = OpenForUpdate(aZipFilename);
    // The files are not listed in aFilesWithError in this case; the result alone tells of the
    // failure.
    if (!zip) return false;
    // The archive is written even when some files could not be added.
    return Guarded(*zip, [&] {
        return AddFiles(*zip, aFiles, aStoreOptions, aProcessedFiles, aFilesWithError, aOnPercentDone);
    });
}

bool TjxZipFile::AddFiles(TZipArchive &aZipFile, const QString &aBaseDir, const QString &aSearchPattern,
                          bool aRekursiv, const TjxZipFileStoreOptions &aStoreOptions, TStrings *aProcessedFiles,
                          TStrings *aFilesWithError, const TjxZipFilePercentDone &aOnPercentDone) {
    return AddFiles(aZipFile, FilesFromFilter(aBaseDir, aSearchPattern, QString(), aRekursiv), aStoreOptions,
                    aProcessedFiles, aFilesWithError, aOnPercentDone);
}

bool TjxZipFile::AddFiles(const QString &aZipFilename, const QString &aBaseDir, const QString &aSearchPattern,
                          bool aRekursiv, const TjxZipFileStoreOptions &aStoreOptions, TStrings *aProcessedFiles,
                          TStrings *aFilesWithError, const TjxZipFilePercentDone &aOnPercentDone) {
    // An empty exclude pattern yields no masks, so no file is excluded.
    return AddFiles(aZipFilename, aBaseDir, aSearchPattern, QString(), aRekursiv, aStoreOptions, aProcessedFiles,
                    aFilesWithError, aOnPercentDone);
}

bool TjxZipFile::AddFiles(TZipArchive &aZipFile, const QString &aBaseDir, const QString &aSearchPatternInclude,
                          const QString &aSearchPatternExclude, bool aRekursiv,
                          const TjxZipFileStoreOptions &aStoreOptions, TStrings *aProcessedFiles,
                          TStrings *aFilesWithError, const TjxZipFilePercentDone &aOnPercentDone) {
    return AddFiles(aZipFile, FilesFromFilter(aBaseDir, aSearchPatternInclude, aSearchPatternExclude, aRekursiv),
                    aStoreOptions, aProcessedFiles, aFilesWithError, aOnPercentDone);
}

bool TjxZipFile::AddFiles(const QString &aZipFilename, const QString &aBaseDir, const QString &aSearchPatternInclude,
                          const QString &aSearchPatternExclude, bool aRekursiv,
                          const TjxZipFileStoreOptions &aStoreOptions, TStrings *aProcessedFiles,
                          TStrings *aFilesWithError, const TjxZipFilePercentDone &aOnPercentDone) {
    // Opened before the folder is searched, so an archive that cannot be opened costs no search.
    // When no file matches, AddFiles returns true and the archive is still closed through Guarded.
    auto zip = OpenForUpdate(aZipFilename);
    if (!zip) return false;
    const TFilesRec files = FilesFromFilter(aBaseDir, aSearchPatternInclude, aSearchPatternExclude, aRekursiv);
    return Guarded(*zip, [&] {
        return AddFiles(*zip, files, aStoreOptions, aProcessedFiles, aFilesWithError, aOnPercentDone);
    });
}

// Must run only after the archive holding the files has been written. A file that is already gone
// is accepted. The first one that cannot be deleted raises, and the files after it stay.
void TjxZipFile::DeleteMovedFiles(const TStrings &aMovedFiles, TStrings *aProcessedFiles) {
    for (int i = 0; i < aMovedFiles.Count(); ++i) {
        QFile file(aMovedFiles[i]);
        if (file.exists() && !file.remove())
            throw EStreamError(QStringLiteral("Datei kann nicht gelöscht werden: ") + aMovedFiles[i] +
                               QStringLiteral(" -> ") + FileErrorText(file));
    }
    // Reached only when every deletion went through; after an exception the caller's list stays as
    // it was.
    if (aProcessedFiles) aProcessedFiles->AddStrings(aMovedFiles);
}

bool TjxZipFile::MoveFiles(TZipArchive &aZipFile, const TFilesRec &aFiles, const TjxZipFileStoreOptions &aStoreOptions,
                           TStrings *aProcessedFiles, TStrings *aFilesWithError,
                           const TjxZipFilePercentDone &aOnPercentDone) {
    if (aFiles.Files.isEmpty()) return true;
    // The files are deleted only after the archive holding them is written.
    TStringList moved;
    const bool result = AddFiles(aZipFile, aFiles, aStoreOptions, &moved, aFilesWithError, aOnPercentDone);
    // Flush writes the archive and opens it again, so the caller can go on using it. If it raises,
    // no source file has been deleted yet. Files that were not added are not in moved and stay on
    // disk.
    if (moved.Count() > 0) aZipFile.Flush();
    DeleteMovedFiles(moved, aProcessedFiles);
    return result;
}

bool TjxZipFile::MoveFiles(const QString &aZipFilename, const TFilesRec &aFiles,
                           const TjxZipFileStoreOptions &aStoreOptions, TStrings *aProcessedFiles,
                           TStrings *aFilesWithError, const TjxZipFilePercentDone &aOnPercentDone) {
    if (aFiles.Files.isEmpty()) return true;
    TStringList moved;
    // This variant of AddFiles closes the archive before it returns, so no Flush is needed. If
    // writing fails, its exception skips the deletion.
    const bool result = AddFiles(aZipFilename, aFiles, aStoreOptions, &moved, aFilesWithError, aOnPercentDone);
    DeleteMovedFiles(moved, aProcessedFiles);
    return result;
}

bool TjxZipFile::MoveFiles(const QString &aZipFilename, const QString &aBaseDir, const QString &aSearchPattern,
                           bool aRekursiv, const TjxZipFileStoreOptions &aStoreOptions, TStrings *aProcessedFiles,
                           TStrings *aFilesWithError, const TjxZipFilePercentDone &aOnPercentDone) {
    return MoveFiles(aZipFilename, FilesFromFilter(aBaseDir, aSearchPattern, QString(), aRekursiv), aStoreOptions,
                     aProcessedFiles, aFilesWithError, aOnPercentDone);
}

TjxZipFile::TFilesRec TjxZipFile::FilesFromFilter(const QString &aBaseDir, const QString &aSearchPatternInclude,
                                                  const QString &aSearchPatternExclude, bool aRekursiv) {
    TFilesRec result;
    result.Clear(aBaseDir);
    // Exclusion wins over inclusion: "*.txt" without "a*" keeps "b.txt" and drops "a.txt". Both
    // searches start from the same folder, so the full paths can be compared as they are.
    TStringList excluded = SortedNoDupList();
    CollectFiles(aBaseDir, aSearchPatternExclude, aRekursiv, excluded);
    TStringList included;
    CollectFiles(aBaseDir, aSearchPatternInclude, aRekursiv, included);
    // The set also puts the files in sorted order, so they do not depend on the order in which the
    // file system lists them.
    TStringList kept = SortedNoDupList();
    for (int i = 0; i < included.Count(); ++i)
        if (excluded.IndexOf(included[i]) < 0) kept.Add(included[i]);
    result.Files = kept.ToStringList();
    return result;
}

// ---------------------------------------------------------------- single entries

bool TjxZipFile::RenameFile(TZipArchive &aZipFile, const QString &aOldFileName, const QString &aNewFileName) {
    // The new name must be free. As IndexOf ignores letter case, a change from "a.txt" to "A.txt"
    // finds the entry itself and gives false.
    if (aZipFile.IndexOf(aNewFileName) >= 0) return false;
    const int index = aZipFile.IndexOf(aOldFileName);
    if (index < 0) return false;
    // Renaming is done by reading the entry and adding it anew: it moves to the end, gets the
    // present time and must fit the limit for memory. Read comes before Delete, so a damaged entry
    // raises while it is still in the archive.
    const QByteArray data = aZipFile.Read(index);
    aZipFile.Delete(index);
    aZipFile.Add(data, aNewFileName);
    return true;
}

bool TjxZipFile::RenameFile(const QString &aZipFilename, const QString &aOldFileName, const QString &aNewFileName) {
    // Without this check OpenForUpdate would start a new archive under the missing name.
    if (!QFileInfo::exists(aZipFilename)) return false;
    auto zip = OpenForUpdate(aZipFilename);
    if (!zip) return false;
    return Guarded(*zip, [&] { return RenameFile(*zip, aOldFileName, aNewFileName); });
}

bool TjxZipFile::DeleteFile(TZipArchive &aZipFile, const QString &lFileToDelete) {
    // An archive without entries gives false, but in a filled one a name that is not there gives
    // true, because the result only tells whether the name is absent afterwards. One call deletes
    // one entry: if the name occurs twice, the second remains and the result is false.
    if (aZipFile.FileCount() == 0) return false;
    const int index = aZipFile.IndexOf(lFileToDelete);
    if (index >= 0) aZipFile.Delete(index);
    return aZipFile.IndexOf(lFileToDelete) < 0;
}

bool TjxZipFile::DeleteFiles(TZipArchive &aZipFile, const QStringList &lFilesToDelete, TStrings *aProcessedFiles,
                             TStrings *aFilesWithError) {
    bool result = true;
    for (const QString &name : lFilesToDelete) {
        const bool ok = DeleteFile(aZipFile, name);
        TStrings *target = ok ? aProcessedFiles : aFilesWithError;
        if (target) target->Add(name);
        // DeleteFile has already run at this point, so one failure does not keep the remaining
        // names from being deleted.
        result = result && ok;
    }
    return result;
}

bool TjxZipFile::AddTextToTextFile(TZipArchive &aZipFile, const QString &aFilenameInZip, const QString &atext) {
    TStringList list;
    // The result is not needed: if the entry is missing the list is empty, and the text becomes
    // the first line of a new entry.
    ExtractFile(aZipFile, aFilenameInZip, list);
    // The old content must be in the list before the entry is deleted.
    DeleteAllOfName(aZipFile, aFilenameInZip);
    list.Add(atext);
    return AddFile(aZipFile, list, aFilenameInZip);
}

bool TjxZipFile::AddTextToTextFile(const QString &aZipFilename, const QString &aFilenameInZip, const QString &atext) {
    auto zip = OpenForUpdate(aZipFilename);
    if (!zip) return false;
    return Guarded(*zip, [&] { return AddTextToTextFile(*zip, aFilenameInZip, atext); });
}

bool TjxZipFile::GetTextFromTextFile(TZipArchive &aZipFile, const QString &aFilenameInZip, QString &atext) {
    const int index = aZipFile.IndexOf(aFilenameInZip);
    if (index < 0) return false;
    // Always decoded as Windows-1252, with no look for a byte order mark, unlike ExtractFile. When
    // the entry is not found, atext keeps its old value.
    atext = Cp1252ToString(aZipFile.Read(index));
    return true;
}

bool TjxZipFile::GetTextFromTextFile(const QString &aZipFilename, const QString &aFilenameInZip, QString &atext) {
    return ReadByName(aZipFilename, [&](TZipArchive &zip) { return GetTextFromTextFile(zip, aFilenameInZip, atext); });
}

void TjxZipFile::FileNamesinZip(TStrings &aFileNames, const QString &aZipFilename) {
    aFileNames.BeginUpdate();
    // Ends the update on every way out: the early return, the normal end and an exception from the
    // archive.
    struct EndUpdate {
        TStrings &list;
        ~EndUpdate() { list.EndUpdate(); }
    } end{aFileNames};
    // Cleared before the check, so a missing archive gives an empty list and not the previous
    // names.
    aFileNames.Clear();
    if (!QFileInfo::exists(aZipFilename)) return;
    ReadByName(aZipFilename, [&](TZipArchive &zip) {
        for (int i = 0; i < zip.FileCount(); ++i) aFileNames.Add(zip.FileName(i));
        // The value is not used, but Guarded stores a result and so cannot take an operation that
        // returns nothing.
        return true;
    });
}

bool TjxZipFile::FileExistInZip(const QString &aFileName, const QString &aZipFilename) {
    if (!QFileInfo::exists(aZipFilename)) return false;
    return ReadByName(aZipFilename, [&](TZipArchive &zip) { return zip.IndexOf(aFileName) >= 0; });
}

bool TjxZipFile::FileExistInZip(const QString &aFileName, QIODevice &aZipStream) {
    // An empty stream holds no archive, so the answer is false without trying to open it.
    if (aZipStream.size() == 0) return false;
    return ReadInStream(aZipStream, [&](TZipArchive &zip) { return zip.IndexOf(aFileName) >= 0; });
}

// ---------------------------------------------------------------- log rotation

bool TjxZipFile::LogRotate(const QString &aFileToRotate, qint64 aMinSize, QString &aLogFileName,
                           bool aMakeBakFileOnError) {
    aLogFileName.clear();
    const QFileInfo info(aFileToRotate);
    // A file of exactly aMinSize bytes is rotated. For a smaller or missing one the result is
    // false and aLogFileName stays empty.
    if (!info.isFile() || info.size() < aMinSize) return false;
    // The stamp contains no colons, which Windows does not allow in file names. It is made once,
    // so that the zip and a possible .bak carry the same one.
    const QString stamp = FormatDateTime(QStringLiteral("yyyy.mm.dd-hh.nn.ss"), NowSerial());
    aLogFileName = aFileToRotate + QLatin1Char('.') + stamp + QStringLiteral(".zip");
    // The file's own folder serves as base because AddFileHelper demands one; the path mode "no"
    // then stores only the bare name, so "C:\logs\app.log" becomes the entry "app.log".
    const TFilesRec files = TFilesRec::Create(FolderOf(aFileToRotate), QStringList{aFileToRotate});
    const bool result =
        MoveFiles(aLogFileName, files,
                  TjxZipFileStoreOptions::Create(TjxZipOverwriteMode::OverwriteAllways,
                                                 TjxZipFilePathModeStorePath::no, QString()),
                  nullptr, nullptr);
    // MoveFiles deletes the log once the zip is written, so a log that is still there was not
    // moved. It is then renamed, and aLogFileName names the .bak instead of the zip. An exception
    // from MoveFiles passes by this fallback.
    if (aMakeBakFileOnError && QFileInfo::exists(aFileToRotate)) {
        aLogFileName = aFileToRotate + QLatin1Char('.') + stamp + QStringLiteral(".bak");
        QFile::rename(aFileToRotate, aLogFileName);
        return QFileInfo::exists(aLogFileName);
    }
    return result;
}

QString TjxZipFile::LogRotate(const QString &aFileToRotate, qint64 aMinSize, bool aMakeBakFileOnError,
                              bool aRaiseOnError) {
    QString name;
    // The rotation stands first in the condition and runs whatever aRaiseOnError says. With that
    // flag set, a log that is missing or below aMinSize raises too, since it also gives false.
    if (!LogRotate(aFileToRotate, aMinSize, name, aMakeBakFileOnError) && aRaiseOnError)
        RaiseJxError(QStringLiteral("TjxZipFile.LogRotate"), QStringLiteral("Fehler bei Datei ") + aFileToRotate);
    return name;
}
