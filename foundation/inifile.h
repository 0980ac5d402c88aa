#pragma once
// INI files with Windows-INI semantics: sections and keys without regard to
// letter case, values stored as given, no length limit. Read values lose
// surrounding blanks and one pair of enclosing quotes; a line without "=" in a
// section is a key with an empty value. Comments (";") and unknown lines are
// kept when the file is written back. Files are Windows-1252 unless they begin
// with a UTF-8 or UTF-16 byte-order mark, which is kept.

#include "foundation/object.h"
#include "foundation/textencoding.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class TjxIniFile : public TObject {
    JX_CLASS(TjxIniFile, TObject)
public:
    // Reads the file; a missing file is an empty one.
    explicit TjxIniFile(const QString &aFileName);

    const QString &FileName() const { return fFileName; }
    QString ReadString(const QString &aSection, const QString &aKey, const QString &aDefault) const;
    // Changes the text in memory; UpdateFile writes it. A value holding a line
    // break cannot be stored and raises EjxException.
    void WriteString(const QString &aSection, const QString &aKey, const QString &aValue);
    // Writes the file whole or not at all (jxWriteFileWhole; folders created);
    // raises EInOutError on failure, the file left as it was.
    void UpdateFile();

private:
    // Line index of the section header, -1 when missing.
    int SectionLine(const QString &aSection) const;
    // One past the last line of the section starting at header line h.
    int SectionEnd(int h) const;
    int KeyLine(const QString &aSection, const QString &aKey) const;

    QString fFileName;
    QStringList fLines;
    TTextEncoding fEncoding = TTextEncoding::Ansi;
};

// What tells a file's versions apart on disk: device, inode, size,
// modification and change time (nanoseconds since 1970); Exists false for a
// missing file. An atomic replacement gets a new inode, a write in place new
// times (at the file system's tick).
struct TjxFileStamp {
    bool Exists = false;
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = 0;
    qint64 Modified = 0;
    qint64 Changed = 0;
    static TjxFileStamp Of(const QString &aFileName);
    bool operator==(const TjxFileStamp &) const = default;
};

// An INI file read once and read again only when it may have changed: its
// stamp differs from the one taken before the last read, or that stamp's
// times were less than aSettle before the read, when a second write in the
// same tick of the file system's clock could leave the stamp as it was.
class TjxIniFileCache {
public:
    explicit TjxIniFileCache(const QString &aFileName,
                             std::chrono::nanoseconds aSettle = std::chrono::seconds(2));

    const QString &FileName() const { return fFileName; }
    // The file as it is on disk now; an empty one when it is missing.
    const TjxIniFile &File();
    // How often the file was read (tests).
    int Reads() const { return fReads; }

private:
    QString fFileName;
    std::chrono::nanoseconds fSettle;
    std::unique_ptr<TjxIniFile> fFile;
    TjxFileStamp fStamp;
    bool fSettled = false;
    int fReads = 0;
};

// Writes (aWrite) the value under section and key into the INI file and
// returns it, or reads the value, the default taking the place of a missing
// file, section or key. No length limit.
QString ProfileStringReadWrite(const QString &aSection, const QString &aKey, const QString &aDefault,
                               const QString &aValue, const QString &aFileName, bool aWrite);
