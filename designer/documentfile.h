#pragma once
// The document file ("jxg"): a zip archive of the SF6 catalogue members and
// the designer's members. The load, save and merge themselves are operations
// of TVsk6DesignerBaseObject (baseobject.h); this header names the members
// and the helpers the save uses around the file.

#include "foundation/filewrite.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Vsk6DocumentFile {

inline constexpr int kSpeedSchalterCount = 12;
inline constexpr int kSprachenCount = 3;
inline constexpr int kSplashCount = 3;
inline constexpr int kFontCount = 20;

// "<n>.cfn".
QString FontFileName(int aNr);
// "vsk6viewerhkkb_KundeA.dat" .. "vsk6viewerhkkb_KundeF.dat" for 0..5.
QString FormulaPresetFileName(int aIndex);
inline constexpr int kFormelvorgabenCount = 6;
// "fontersatz.dat"
QString FontSubstitutionFileName();
// "tempPage" + id + ".dat"
QString TempPageFileName(int aContainerId);

// The file name + ".bak" + the time as yyyyMMddhhss (no minutes); when a file
// of that name exists already, "_1", "_2", ... is appended until it is free.
// A name too long for the file system with these is shortened
// (jxNameWithSuffix).
QString BackupFileName(const QString &aFilename, const QDateTime &aTime);

// Replaces the file with the bytes: they go to a new file in the same folder
// (TjxFileReplacement), which is flushed to disk; only then is the previous
// file kept under its backup name (BackupFileName) and the new one moved into
// place. aBeforeReplace receives the new file's descriptor, locked, before
// the backup is made. Any failure leaves the previous file as it was and
// raises EInOutError with a German message. Returns the backup name (empty
// when there was no previous file or none was asked for; the previous file is
// then replaced all the same).
QString ReplaceFileSafely(const QString &aFilename, const QByteArray &aBytes, const QDateTime &aTime,
                          bool aMakeBackup = true, const TjxBeforeReplace &aBeforeReplace = {});

} // namespace Vsk6DocumentFile
