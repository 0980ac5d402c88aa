#pragma once
// Keeping files locked while the program works on them, and small file helpers.
//
// A lock is an open read-only descriptor holding an exclusive flock(): a
// second lock of the same file, from this process or another, fails. The lock
// is advisory: programs that do not ask for it can still open the file.

#include "foundation/object.h"

#include <QString>

#include <map>

class TjxFileLocker : public TObject {
    JX_CLASS(TjxFileLocker, TObject)
public:
    TjxFileLocker() = default;
    ~TjxFileLocker() override;
    TjxFileLocker(const TjxFileLocker &) = delete;
    TjxFileLocker &operator=(const TjxFileLocker &) = delete;

    // Locks the file (creating it and its folders first when asked). False for
    // an empty name, a missing file, a file that cannot be opened for reading,
    // or a file someone else holds locked; LastError tells which.
    bool LockFile(const QString &AFileName, bool aCreateIfNotExists);
    // Keeps the lock of an open descriptor (a duplicate of it) under the name:
    // the new version of a file, locked before it takes the file's place, so
    // that the file is never without its lock. False when it cannot be locked.
    bool KeepLocked(const QString &AFileName, int aDescriptor);
    // Releases the lock kept under exactly this name.
    bool UnLockFile(const QString &AFileName);
    void UnLockAll();
    bool FileIsLocked(const QString &AFileName) const;
    int LockCount() const { return int(fLockData.size()); }
    // The errno of the last lock that failed: EWOULDBLOCK when someone holds
    // the file, EACCES when it may not be read, ENOENT when it is missing.
    int LastError() const { return fLastError; }

private:
    std::map<QString, int> fLockData; // name as given -> descriptor
    int fLastError = 0;
};

// Writes an empty file (replacing one), creating the missing folders when
// asked. False when the folder does not exist afterwards or the file cannot be
// written; raises EInOutError when the folders cannot be created.
bool CreateEmptyFile(const QString &aFileName, bool aCreateFolder);
// True when the file exists and cannot be locked (someone holds it locked, or
// it cannot be opened for reading).
bool FileInUse(const QString &aFileName);
// Replaces the file with the text plus CR LF in Windows-1252, whole or not at
// all (jxWriteFileWhole); raises EjxFileWriteError, an EInOutError, on failure.
void WriteTextToFile(const QString &aFileName, const QString &aText);
