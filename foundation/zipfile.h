#pragma once
// TjxZipFile: the one place where the program reads and writes zip archives
// (documents, exchange archives, catalogue XML members, fonts). Stateless:
// every operation is static and comes for an archive the caller opened, for an
// archive file given by name (opened and closed by the operation) or for an
// archive held in a stream. Adding always replaces an entry of the same name
// (ASCII letter case ignored).

#include "foundation/object.h"
#include "foundation/stringlist.h"
#include "foundation/textencoding.h"
#include "foundation/ziparchive.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

enum class TjxZipOverwriteMode : unsigned char { NoOverwrite = 0, OverwriteAllways = 1, OverwriteIfNewer = 2 };
enum class TjxZipFilePathModeStorePath : unsigned char { no = 0, AbsolutePath = 1, RelativePath = 2 };

struct TjxZipFileStoreOptions {
    TjxZipOverwriteMode OverwriteMode = TjxZipOverwriteMode::NoOverwrite;
    TjxZipFilePathModeStorePath PathMode = TjxZipFilePathModeStorePath::RelativePath;
    QString StorePathPrefix;

    void Clear();
    static TjxZipFileStoreOptions Create(TjxZipOverwriteMode aOverwriteMode, TjxZipFilePathModeStorePath aPathMode,
                                         const QString &aStorePathPrefix);
    // The entry name of a disk file.
    static QString GetStorePath(const QString &aFileNameFullpath, const QString &aBaseDir,
                                TjxZipFilePathModeStorePath aPathMode, const QString &aStorePathPrefix);
    QString GetStorePath(const QString &aFileNameFullpath, const QString &aBaseDir) const;
};

struct TjxZipFilePercentDoneData {
    QString ActiveFileName;
    qint64 BytesTotal = 0;
    qint64 BytesDone = 0;
    // 100 * BytesDone / BytesTotal (integer division); 100 for a total of 0.
    qint64 Percent() const;
};

using TjxZipFilePercentDone = std::function<void(TObject *Sender, const TjxZipFilePercentDoneData &aPercentDoneData)>;

// Adds up the progress of one multi-file add.
class TjxZipFileProgressHelper : public TObject {
    JX_CLASS(TjxZipFileProgressHelper, TObject)
public:
    TjxZipFileProgressHelper() = default;
    void ZipProgressEvent(TZipArchive *aSender, const QString &aFileName, const TZipHeader &aHeader,
                          qint64 aPosition);
    const TjxZipFilePercentDone &OnPercentDone() const { return fOnPercentDone; }
    void SetOnPercentDone(TjxZipFilePercentDone value) { fOnPercentDone = std::move(value); }

    qint64 LastZipProgressEventPosition = 0;
    QString LastZipProgressEventFilename;
    qint64 BytesTotal = 0;
    qint64 BytesDone = 0;

private:
    TjxZipFilePercentDone fOnPercentDone;
};

class TjxZipFile {
public:
    struct TFilesRec {
        QString BaseDir;
        QStringList Files; // full paths
        void Clear();
        void Clear(const QString &aBaseDir);
        static TFilesRec Create(const QString &aBaseDir, const QStringList &aFiles);
    };

    // --- adding a stream
    static bool AddFile(TZipArchive &aZipFile, QIODevice &aStreamToAdd, const QString &aFilenameInZip);
    static bool AddFile(const QString &aZipFilename, QIODevice &aStreamToAdd, const QString &aFilenameInZip);
    static bool AddFile(QIODevice &aZipStream, QIODevice &aStreamToAdd, const QString &aFilenameInZip);
    // --- adding a string list (every line followed by CR LF)
    static bool AddFile(TZipArchive &aZipFile, const TStrings &aStringsToAdd, const QString &aFilenameInZip,
                        TTextEncoding aEncoding = TTextEncoding::Default);
    static bool AddFile(const QString &aZipFilename, const TStrings &aStringsToAdd, const QString &aFilenameInZip,
                        TTextEncoding aEncoding = TTextEncoding::Default);
    static bool AddFile(QIODevice &aZipStream, const TStrings &aStringsToAdd, const QString &aFilenameInZip,
                        TTextEncoding aEncoding = TTextEncoding::Default);
    // --- adding a string (encoded without byte-order mark)
    static bool AddFile(TZipArchive &aZipFile, const QString &aStringToAdd, const QString &aFilenameInZip,
                        TTextEncoding aEncoding);
    static bool AddFile(const QString &aZipFilename, const QString &aStringToAdd, const QString &aFilenameInZip,
                        TTextEncoding aEncoding);
    static bool AddFile(QIODevice &aZipStream, const QString &aStringToAdd, const QString &aFilenameInZip,
                        TTextEncoding aEncoding);
    // --- adding a disk file (read whole, entry time = time of adding); False when it is missing
    static bool AddFile(TZipArchive &aZipFile, const QString &aFileToAdd, const QString &aFilenameInZip);
    static bool AddFile(const QString &aZipFilename, const QString &aFileToAdd, const QString &aFilenameInZip);

    // --- extracting into a stream (emptied first, left at position 0)
    static bool ExtractFile(TZipArchive &aZipFile, const QString &aFileToExtract, QIODevice &aExtractionStream);
    static bool ExtractFile(const QString &aZipFilename, const QString &aFileToExtract,
                            QIODevice &aExtractionStream);
    static bool ExtractFile(QIODevice &aZipStream, const QString &aFileToExtract, QIODevice &aExtractionStream);
    // --- extracting into a string list
    static bool ExtractFile(TZipArchive &aZipFile, const QString &aFileToExtract, TStrings &aExtractionStrings,
                            TTextEncoding aEncoding = TTextEncoding::Default);
    static bool ExtractFile(const QString &aZipFilename, const QString &aFileToExtract,
                            TStrings &aExtractionStrings, TTextEncoding aEncoding = TTextEncoding::Default);
    static bool ExtractFile(QIODevice &aZipStream, const QString &aFileToExtract, TStrings &aExtractionStrings,
                            TTextEncoding aEncoding = TTextEncoding::Default);
    // --- extracting into a string: the lines joined with CR LF, none after the last
    static bool ExtractFile(QIODevice &aZipStream, const QString &aFileToExtract, QString &aExtractionString,
                            TTextEncoding aEncoding);

    // --- extracting into a folder. Entry names that would leave the folder
    // ("..", absolute paths, drive prefixes) are never written and count as
    // skipped. True when no wanted name was skipped.
    static bool ExtractFiles(TZipArchive &aZipFile, const TStrings *aFilenamesToExtract, const QString &aDestDir,
                             TjxZipOverwriteMode aOverwriteMode, TStrings *aExtractedFiles,
                             TStrings *aSkippedFiles);
    static bool ExtractFiles(TZipArchive &aZipFile, const QStringList &aFilenamesToExtract, const QString &aDestDir,
                             TjxZipOverwriteMode aOverwriteMode, TStrings *aExtractedFiles,
                             TStrings *aSkippedFiles);
    static bool ExtractFiles(const QString &aZipFilename, const QStringList &aFilenamesToExtract,
                             const QString &aDestDir, TjxZipOverwriteMode aOverwriteMode,
                             TStrings *aExtractedFiles, TStrings *aSkippedFiles);
    // the number of entries extracted
    static int ExtractFiles(TZipArchive &aZipFile, const QStringList &aFilenamesToExtract, const QString &aDestDir,
                            TjxZipOverwriteMode aOverwriteMode);
    static int ExtractFiles(const QString &aZipFilename, const QStringList &aFilenamesToExtract,
                            const QString &aDestDir, TjxZipOverwriteMode aOverwriteMode);
    // every entry, in archive order
    static bool ExtractFiles(TZipArchive &aZipFile, const QString &aDestDir, TjxZipOverwriteMode aOverwriteMode,
                             TStrings *aExtractedFiles, TStrings *aSkippedFiles);
    static bool ExtractFiles(const QString &aZipFilename, const QString &aDestDir,
                             TjxZipOverwriteMode aOverwriteMode, TStrings *aExtractedFiles,
                             TStrings *aSkippedFiles);

    // --- adding file sets
    static bool AddFiles(TZipArchive &aZipFile, const TFilesRec &aFiles, const TjxZipFileStoreOptions &aStoreOptions,
                         TStrings *aProcessedFiles, TStrings *aFilesWithError,
                         const TjxZipFilePercentDone &aOnPercentDone = {});
    static bool AddFiles(const QString &aZipFilename, const TFilesRec &aFiles,
                         const TjxZipFileStoreOptions &aStoreOptions, TStrings *aProcessedFiles,
                         TStrings *aFilesWithError, const TjxZipFilePercentDone &aOnPercentDone = {});
    static bool AddFiles(TZipArchive &aZipFile, const QString &aBaseDir, const QString &aSearchPattern,
                         bool aRekursiv, const TjxZipFileStoreOptions &aStoreOptions, TStrings *aProcessedFiles,
                         TStrings *aFilesWithError, const TjxZipFilePercentDone &aOnPercentDone = {});
    static bool AddFiles(const QString &aZipFilename, const QString &aBaseDir, const QString &aSearchPattern,
                         bool aRekursiv, const TjxZipFileStoreOptions &aStoreOptions, TStrings *aProcessedFiles,
                         TStrings *aFilesWithError, const TjxZipFilePercentDone &aOnPercentDone = {});
    static bool AddFiles(TZipArchive &aZipFile, const QString &aBaseDir, const QString &aSearchPatternInclude,
                         const QString &aSearchPatternExclude, bool aRekursiv,
                         const TjxZipFileStoreOptions &aStoreOptions, TStrings *aProcessedFiles,
                         TStrings *aFilesWithError, const TjxZipFilePercentDone &aOnPercentDone = {});
    static bool AddFiles(const QString &aZipFilename, const QString &aBaseDir, const QString &aSearchPatternInclude,
                         const QString &aSearchPatternExclude, bool aRekursiv,
                         const TjxZipFileStoreOptions &aStoreOptions, TStrings *aProcessedFiles,
                         TStrings *aFilesWithError, const TjxZipFilePercentDone &aOnPercentDone = {});

    // --- moving file sets into an archive (added files are deleted from disk)
    static bool MoveFiles(TZipArchive &aZipFile, const TFilesRec &aFiles, const TjxZipFileStoreOptions &aStoreOptions,
                          TStrings *aProcessedFiles, TStrings *aFilesWithError,
                          const TjxZipFilePercentDone &aOnPercentDone = {});
    static bool MoveFiles(const QString &aZipFilename, const TFilesRec &aFiles,
                          const TjxZipFileStoreOptions &aStoreOptions, TStrings *aProcessedFiles,
                          TStrings *aFilesWithError, const TjxZipFilePercentDone &aOnPercentDone = {});
    static bool MoveFiles(const QString &aZipFilename, const QString &aBaseDir, const QString &aSearchPattern,
                          bool aRekursiv, const TjxZipFileStoreOptions &aStoreOptions, TStrings *aProcessedFiles,
                          TStrings *aFilesWithError, const TjxZipFilePercentDone &aOnPercentDone = {});

    static bool RenameFile(TZipArchive &aZipFile, const QString &aOldFileName, const QString &aNewFileName);
    static bool RenameFile(const QString &aZipFilename, const QString &aOldFileName, const QString &aNewFileName);
    static bool DeleteFile(TZipArchive &aZipFile, const QString &lFileToDelete);
    static bool DeleteFiles(TZipArchive &aZipFile, const QStringList &lFilesToDelete,
                            TStrings *aProcessedFiles = nullptr, TStrings *aFilesWithError = nullptr);

    static bool AddTextToTextFile(TZipArchive &aZipFile, const QString &aFilenameInZip, const QString &atext);
    static bool AddTextToTextFile(const QString &aZipFilename, const QString &aFilenameInZip, const QString &atext);
    static bool GetTextFromTextFile(TZipArchive &aZipFile, const QString &aFilenameInZip, QString &atext);
    static bool GetTextFromTextFile(const QString &aZipFilename, const QString &aFilenameInZip, QString &atext);

    // Read-only queries. A missing archive file gives an empty list / False;
    // an archive that exists but cannot be read raises EZipException.
    static void FileNamesinZip(TStrings &aFileNames, const QString &aZipFilename);
    static bool FileExistInZip(const QString &aFileName, const QString &aZipFilename);
    static bool FileExistInZip(const QString &aFileName, QIODevice &aZipStream);

    static TFilesRec FilesFromFilter(const QString &aBaseDir, const QString &aSearchPatternInclude,
                                     const QString &aSearchPatternExclude, bool aRekursiv);

    // Moves a log file into the archive aFileToRotate + "." + stamp + ".zip"
    // (stamp yyyy.mm.dd-hh.nn.ss).
    static bool LogRotate(const QString &aFileToRotate, qint64 aMinSize, QString &aLogFileName,
                          bool aMakeBakFileOnError);
    static QString LogRotate(const QString &aFileToRotate, qint64 aMinSize, bool aMakeBakFileOnError,
                             bool aRaiseOnError);

private:
    static bool AddFileHelper(TZipArchive &aZipFile, const QString &aFileNameFullpath, TStrings *aFilesWithError,
                              TStrings *aProcessedFiles, const TjxZipFileStoreOptions &aStoreOptions,
                              const QString &aBaseDir);
    static std::unique_ptr<TZipArchive> OpenForUpdate(const QString &aZipFilename);
    static void DeleteMovedFiles(const TStrings &aMovedFiles, TStrings *aProcessedFiles);
};
