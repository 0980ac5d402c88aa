#pragma once
// Writing a file whole or not at all. The new content goes to a temporary
// file beside the file ("<name>.vskdesigner-XXXXXXXX.tmp", locked with
// flock() from its creation), is written out, checked and synced, and only
// then takes the file's place by a rename. Any failure leaves the file byte
// for byte as it was and removes the temporary. A link is followed: the file
// it names is replaced, the link stays. A file this user may not change is
// refused as write-protected and stays as it is, although the rename could
// replace it. Each write first removes what killed writes of the same file
// left (jxRemoveStaleTemporaries).
//
// Names: where the file's name plus the suffix of a temporary or a backup
// would be longer than the file system takes (bytes of the encoded name),
// the name part is cut at a character boundary and marked with "~" and eight
// hex digits of the full name, so that the names of two files stay apart.
// Names that fit are left as they are.

#include "foundation/exceptions.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

// A checked write that failed. The message names the file and the reason
// and says whether the previous version is unchanged.
class EjxFileWriteError : public EInOutError {
public:
    EjxFileWriteError(const QString &aFileName, const QString &aReason, bool aPreviousKept);
    const char *ClassName() const override { return "EjxFileWriteError"; }
    const QString &FileName() const { return fFileName; }
    // The reason and, where a previous version exists, that it is unchanged:
    // for callers that frame the message themselves.
    QString Details() const;

private:
    QString fFileName;
    QString fReason;
    bool fPreviousKept;
};

// Called with the new version's open descriptor (locked) just before it
// takes the file's place: the caller may keep the lock (TjxFileLocker::KeepLocked).
using TjxBeforeReplace = std::function<void(int aDescriptor)>;

// Writes the bytes as the file's new content; raises EjxFileWriteError.
void jxWriteFileWhole(const QString &aFileName, const QByteArray &aBytes);
// aWrite writes the content into the device; an exception from it is passed
// on and leaves the file as it was too, unless a write into the device failed
// before it: then that failure is raised as EjxFileWriteError.
void jxWriteFileWhole(const QString &aFileName, const std::function<void(QIODevice &)> &aWrite);

// Raises EInOutError with the reason alone when the file exists and this
// user may not change it (a link followed): for a writer of its own that
// would replace it by a rename.
void jxRefuseWriteProtected(const QString &aFileName);

// aFileName with aSuffix after its name, the name shortened where the whole
// would not fit in the file system's length of a name.
QString jxNameWithSuffix(const QString &aFileName, const QString &aSuffix);

// Removes what writes of the file left behind when they were killed between
// writing and renaming: regular files of exactly the pattern of its
// temporaries ("<name>.vskdesigner-XXXXXXXX.tmp", or the shortened name's)
// that no one holds locked; a write going on holds its temporary locked from
// its making. Returns how many were removed.
int jxRemoveStaleTemporaries(const QString &aFileName);

// A new version of a file: the temporary beside it, open and locked, that
// takes the file's place on MoveIntoPlace. Each step raises EInOutError with
// the reason alone (the caller frames it); without MoveIntoPlace the
// temporary is removed when the object goes.
class TjxFileReplacement {
public:
    // Resolves a link, removes stale temporaries of the file and makes its
    // own. Raises when the file is not a regular file, this user may not
    // change it, or no file can be made in its folder.
    explicit TjxFileReplacement(const QString &aFileName);
    // The same, a failure raised as EjxFileWriteError naming the file.
    static std::unique_ptr<TjxFileReplacement> Start(const QString &aFileName);
    // A file stands at the name (a link followed), which a write that fails
    // leaves as the previous version; not a folder or anything else.
    static bool HasPreviousVersion(const QString &aFileName);
    ~TjxFileReplacement();
    TjxFileReplacement(const TjxFileReplacement &) = delete;
    TjxFileReplacement &operator=(const TjxFileReplacement &) = delete;

    // The file that is replaced (absolute, a link resolved).
    const QString &Target() const { return fTarget; }
    const QString &Folder() const { return fFolder; }
    bool TargetExisted() const { return fExisted; }
    const QString &TemporaryName() const { return fTemporary; }
    // The temporary's descriptor, open until the object goes.
    int Descriptor() const { return fDescriptor; }
    // Writes into the temporary; its first failure stays and Finish reports it.
    QIODevice &Device();
    // A write into the device failed (Finish raises it).
    bool WriteFailed() const;
    // For a writer that writes the temporary by its name and reports no
    // failure (a printer): the errno that keeps the temporary from growing,
    // EFBIG where it reached the limit of a file's size, else that of a block
    // written at its end and taken back (ENOSPC on a full disk); 0 when it can.
    int GrowthError();
    // Writes out what the device holds, then syncs the temporary to disk.
    void Finish();
    // Renames the temporary over the file and syncs the folder.
    void MoveIntoPlace();

private:
    class TSink;
    QString fTarget;
    QString fFolder;
    QString fTemporary;
    bool fExisted = false;
    bool fMoved = false;
    int fDescriptor = -1;
    std::unique_ptr<TSink> fSink;
};
