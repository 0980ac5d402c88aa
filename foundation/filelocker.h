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
    // an empty name, a missing file, or a file someone else holds locked.
    bool LockFile(const QString &AFileName, bool aCreateIfNotExists);
    // Releases the lock kept under exactly this name.
    bool UnLockFile(const QString &AFileName);
    void UnLockAll();
    bool FileIsLocked(const QString &AFileName) const;
    int LockCount() const { return int(fLockData.size()); }

private:
    std::map<QString, int> fLockData; // name as given -> descriptor
};

// Writes an empty file (replacing one), creating the missing folders when
// asked. False when the folder does not exist afterwards or the file cannot be
// written; raises EInOutError when the folders cannot be created.
bool CreateEmptyFile(const QString &aFileName, bool aCreateFolder);
// True when the file exists and cannot be locked (someone holds it locked, or
// it cannot be opened for reading).
bool FileInUse(const QString &aFileName);
// Replaces the file with the text plus CR LF in Windows-1252; raises EInOutError on failure.
void WriteTextToFile(const QString &aFileName, const QString &aText);
