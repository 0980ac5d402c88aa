/*
 * Implements a layered settings store on INI files. Reads end in ReadValues, which asks the cached
 * files in fReadFiles in order until each name has non-empty text; writes go only to fIniFile,
 * through a fresh TjxIniFile and Store. File histories are numbered values in one section: the
 * base class handles the lists with plain int kinds, and each subclass supplies the value names
 * through HistoryValueName. Tvsk6INI also keeps its maker maps in such numbered entries, where the
 * first empty entry ends a lookup.
 */
#include "app/core/settings.h"

#include "app/core/logging.h"
#include "app/core/securestring.h"
#include "catalogue/types/sf6version.h"
#include "foundation/convert.h"
#include "foundation/debuglog.h"
#include "foundation/exceptions.h"
#include "foundation/inifile.h"
#include "foundation/widgets/listcore.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

namespace {

// The trailing backslash goes away in SectionFromKeyPath, so these are the sections "Proxy",
// "Security" and "FileHistory".
const QString kProxy = QStringLiteral("Proxy\\");
const QString kSecurity = QStringLiteral("Security\\");
const QString kHistory = QStringLiteral("FileHistory\\");
// AddHistory rewrites this many entries; entries with higher numbers stay in the file untouched.
constexpr int kHistoryLength = 10;
// Reading looks further than AddHistory writes, so a longer list already in the file still shows
// up in full.
constexpr int kHistoryScan = 100;

// The order must match the one ClampedWindowRect splits: a rectangle at 10,20 with size 300 x 200
// becomes "10/20/300/200".
QString RectText(const QRect &r) {
    return QStringLiteral("%1/%2/%3/%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

// Without any screen the size is 0 x 0, which makes ClampedWindowRect put the window at 0,0.
QSize ScreenSizeOf(const QWidget &aWidget) {
    const QScreen *screen = aWidget.screen() ? aWidget.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(0, 0);
}

// The folder of a file name without its trailing separator; the root keeps it.
QString FolderOf(const QString &aFileName) {
    // The copy serves only to find the last separator of either kind. The replacement is one
    // character for one, so its positions also hold in aFileName, from which the result is cut
    // with its own separators kept.
    QString path = aFileName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QString();
    if (slash == 0) return QStringLiteral("/");
    // "C:/x" keeps the separator right after a drive.
    if (slash == 2 && path.at(1) == QLatin1Char(':')) return aFileName.left(3);
    // Example: in "C:\data\a.jxg" the last separator is at position 7, which gives "C:\data".
    return aFileName.left(slash);
}

} // namespace

// A given aIniFile also switches off the search for system-wide files, so then only the files in
// aFallbackFiles are read after it.
TVsk6CustomINI::TVsk6CustomINI(const QString &aRelativeFile, const QString &aLanguageKeyPath,
                               const QString &aIniFile, const QStringList &aFallbackFiles)
    : fWorkDir(QCoreApplication::applicationDirPath()), fIniFile(aIniFile), fLanguageKeyPath(aLanguageKeyPath) {
    if (fIniFile.isEmpty()) {
        const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // Without a configuration folder the file name stays empty: reads give
        // nothing and writes fail.
        if (!user.isEmpty()) fIniFile = user + QLatin1Char('/') + aRelativeFile;
    }
    QStringList fallbackFiles = aFallbackFiles;
    if (aFallbackFiles.isEmpty() && aIniFile.isEmpty()) {
        const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
        // Starts at 1 because Qt lists the writable folder first, and the user's own file is
        // already the head of the read list.
        for (qsizetype i = 1; i < dirs.size(); ++i) fallbackFiles.append(dirs.at(i) + QLatin1Char('/') + aRelativeFile);
    }
    // The user's file first, then the fallbacks; an empty name reads nothing.
    for (const QString &file : QStringList{fIniFile} + fallbackFiles)
        if (!file.isEmpty()) fReadFiles.emplace_back(file);
}

// Turns a registry-like path into one flat section name: "\Software\JAXTERN\VskEdit\" gives
// "Software_JAXTERN_VskEdit". One separator at most is dropped at each end. Reads and writes both
// pass through here, so a change of this rule would cut off the values already stored.
QString TVsk6CustomINI::SectionFromKeyPath(const QString &aKeyPath) {
    QString s = aKeyPath;
    s.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (s.endsWith(QLatin1Char('_'))) s.chop(1);
    if (s.startsWith(QLatin1Char('_'))) s.remove(0, 1);
    return s;
}

QString TVsk6CustomINI::ReadValue(const QString &aKeyPath, const QString &aName) const {
    // One name in gives exactly one value out, so constFirst always has an element, empty when no
    // file knows the name.
    return ReadValues(aKeyPath, {aName}).constFirst();
}

int TVsk6CustomINI::FileReads() const {
    int reads = 0;
    for (const TjxIniFileCache &file : fReadFiles) reads += file.Reads();
    return reads;
}

// Each name is resolved on its own, so the values of one call may come from different files. Empty
// text counts as missing: writing an empty value to the user's file does not hide a system-wide
// one. Example: asked for IP and Port, with only IP in the user's file, missing falls from 2 to 1
// and the next file is asked for Port alone.
QStringList TVsk6CustomINI::ReadValues(const QString &aKeyPath, const QStringList &aNames) const {
    const QString section = SectionFromKeyPath(aKeyPath);
    QStringList values(aNames.size());
    qsizetype missing = aNames.size();
    for (TjxIniFileCache &file : fReadFiles) {
        // Tested before File(), so a fallback file is not even checked for changes once every name
        // has its text.
        if (missing == 0) break;
        const TjxIniFile &ini = file.File();
        for (qsizetype i = 0; i < aNames.size(); ++i) {
            // A value found in an earlier file wins; without this skip a fallback would overwrite
            // it.
            if (!values.at(i).isEmpty()) continue;
            values[i] = ini.ReadString(section, aNames.at(i), QString());
            if (!values.at(i).isEmpty()) --missing;
        }
    }
    return values;
}

void TVsk6CustomINI::WriteValue(const QString &aKeyPath, const QString &aName, const QString &aText) {
    if (fIniFile.isEmpty())
        throw EInOutError(QStringLiteral("Einstellungen -> Kein Konfigurationsordner vorhanden"));
    // Works on a fresh copy instead of the cached one in fReadFiles, so that changes another
    // program made to the file are carried over, not written back to an older state.
    TjxIniFile ini(fIniFile);
    ini.WriteString(SectionFromKeyPath(aKeyPath), aName, aText);
    Store(ini);
}

// Shared by WriteValue and AddHistory, so the failure state covers the whole object and not a
// single value. With three failing writes in a row the first raises and the other two are logged;
// after one success the next failure raises again. A normal return therefore does not prove that
// the text reached the disk.
void TVsk6CustomINI::Store(TjxIniFile &aIni) {
    try {
        aIni.UpdateFile();
        fWriteFailed = false;
    } catch (const EInOutError &) {
        // Reported once; while writing keeps failing the later writes are only logged.
        if (!fWriteFailed) {
            // Has to be set before the rethrow, which leaves the method at once.
            fWriteFailed = true;
            throw;
        }
        LogCaughtException(lcApp(), QStringLiteral("Einstellungen ") + fIniFile, &fLoggedFailures);
    }
}

QString TVsk6CustomINI::GetHistory(int aKind, int aIndex) const {
    return ReadValue(kHistory, HistoryValueName(aKind, aIndex));
}

// Entry n lands at position n - 1. All names go into one ReadValues call, so the files are gone
// through once and not once per entry. The fallback works per entry: a number the user's file
// leaves empty can be filled from a system-wide file.
QStringList TVsk6CustomINI::Histories(int aKind, int aCount) const {
    QStringList names;
    names.reserve(aCount);
    for (int i = 1; i <= aCount; ++i) names.append(HistoryValueName(aKind, i));
    return ReadValues(kHistory, names);
}

void TVsk6CustomINI::SetHistory(int aKind, int aIndex, const QString &aText) {
    WriteValue(kHistory, HistoryValueName(aKind, aIndex), aText);
}

// Moves or inserts the text at the front: a list a, b, c becomes B, a, c after adding "B". The new
// spelling replaces the old one, since the comparison ignores case.
void TVsk6CustomINI::AddHistory(int aKind, const QString &aText) {
    if (fIniFile.isEmpty())
        throw EInOutError(QStringLiteral("Einstellungen -> Kein Konfigurationsordner vorhanden"));
    // A line of the file holds no line break: such a name stays out of the list.
    if (aText.contains(QLatin1Char('\r')) || aText.contains(QLatin1Char('\n'))) {
        LogError(lcApp(), QStringLiteral("Einstellungen ") + fIniFile,
                 QStringLiteral("Ein Name mit Zeilenumbruch wird nicht in die Liste der zuletzt geöffneten Dateien "
                                "aufgenommen: \"") +
                     aText + QLatin1Char('"'));
        return;
    }
    // The new text plus ten old entries can make eleven; the write loop below takes the first ten,
    // so the oldest one drops out.
    QStringList list{aText};
    for (const QString &entry : Histories(aKind, kHistoryLength))
        if (entry.compare(aText, Qt::CaseInsensitive) != 0) list.append(entry);
    // One write for the ten entries.
    TjxIniFile ini(fIniFile);
    // Runs over all ten numbers even when the list is shorter: value(i) gives empty text past the
    // end, which overwrites what an entry held before.
    for (int i = 0; i < kHistoryLength; ++i)
        ini.WriteString(SectionFromKeyPath(kHistory), HistoryValueName(aKind, i + 1), list.value(i));
    Store(ini);
}

void TVsk6CustomINI::HistoryToStrings(int aKind, QStringList &aList) const {
    aList.clear();
    // Fetches all numbers at once but stops at the first gap, so entries behind an empty one do
    // not appear. GetFileHistoryFirst in contrast steps over gaps.
    for (const QString &entry : Histories(aKind, kHistoryScan)) {
        if (entry.isEmpty()) break;
        aList.append(entry);
    }
}

// Keeps the order of the file list, so the folder of the first entry comes first. Folders that
// differ only in case count as one, and the first spelling stays: "C:\a\1.jxg", "c:\A\2.jxg" and
// "C:\b\3.jxg" give "C:\a" and "C:\b".
void TVsk6CustomINI::DirHistoryToStrings(int aKind, QStringList &aList) const {
    QStringList files;
    HistoryToStrings(aKind, files);
    aList.clear();
    for (const QString &file : files) {
        const QString dir = FolderOf(file);
        bool seen = false;
        for (const QString &d : std::as_const(aList)) seen = seen || d.compare(dir, Qt::CaseInsensitive) == 0;
        if (!seen) aList.append(dir);
    }
}

// Starts from aCurrent and replaces only what the stored text and the flags allow. It touches no
// widget, so the rule can be used without a window.
QRect TVsk6CustomINI::ClampedWindowRect(const QString &aStored, const QRect &aCurrent, const QSize &aScreen,
                                        bool aSizeOnly, bool aLimitToScreen) {
    const QStringList parts = aStored.split(QLatin1Char('/'));
    // value(n) gives empty text for a missing part, so a short or empty stored text causes no
    // access past the end of the list.
    const int left = SafeStrToInt(parts.value(0));
    const int top = SafeStrToInt(parts.value(1));
    const int width = SafeStrToInt(parts.value(2));
    const int height = SafeStrToInt(parts.value(3));
    QRect r = aCurrent;
    if (!aSizeOnly) {
        int x = left;
        int y = top;
        if (aLimitToScreen) {
            // The minimum comes first and the maximum last, so the result is never negative, not
            // even for a screen of size 0. On a screen 1920 wide, 5000 becomes 1910 and -50
            // becomes 0; the top left corner thus stays at least 10 pixels inside the right and
            // bottom edges.
            x = std::max(0, std::min(x, aScreen.width() - 10));
            y = std::max(0, std::min(y, aScreen.height() - 10));
        }
        r.moveTo(x, y);
    }
    // A width or height of zero or less keeps the current one. A positive size is taken as it is,
    // without a limit to the screen.
    if (width > 0) r.setWidth(width);
    if (height > 0) r.setHeight(height);
    return r;
}

void TVsk6CustomINI::LoadWindowPos(QWidget &aForm, const QString &aName, bool aSizeOnly) const {
    const QString stored = ReadValue(QStringLiteral("positions\\window\\"), aName);
    aForm.setGeometry(ClampedWindowRect(stored, aForm.geometry(), ScreenSizeOf(aForm), aSizeOnly, true));
}

void TVsk6CustomINI::SaveWindowPos(const QWidget &aForm, const QString &aName) {
    // The bounds stored earlier stay in the file, so the next load brings back the last normal
    // size.
    if (aForm.isMinimized() || aForm.isMaximized()) return;
    WriteValue(QStringLiteral("positions\\window\\"), aName, RectText(aForm.geometry()));
}

void TVsk6CustomINI::LoadContolPos(QWidget &aControl, const QString &aName, bool aSizeOnly) const {
    const QString stored = ReadValue(QStringLiteral("positions\\splitter\\"), aName);
    // The geometry of a child widget is relative to its parent, so no screen limit applies; the
    // empty QSize is not looked at because the last argument is false.
    aControl.setGeometry(ClampedWindowRect(stored, aControl.geometry(), QSize(), aSizeOnly, false));
}

void TVsk6CustomINI::SaveContolPos(const QWidget &aControl, const QString &aName) {
    WriteValue(QStringLiteral("positions\\splitter\\"), aName, RectText(aControl.geometry()));
}

void TVsk6CustomINI::LoadListPos(TjxListCore &aList, const QString &aName) const {
    // The header text is produced and parsed by the list itself; here it is just one value under
    // the given name.
    aList.SetIniHeaderData(ReadValue(QStringLiteral("positions\\listheader\\"), aName));
}

void TVsk6CustomINI::SaveListPos(const TjxListCore &aList, const QString &aName) {
    WriteValue(QStringLiteral("positions\\listheader\\"), aName, aList.IniHeaderData());
}

QString TVsk6CustomINI::Proxy_IP() const { return ReadValue(kProxy, QStringLiteral("IP")); }
void TVsk6CustomINI::SetProxy_IP(const QString &value) { WriteValue(kProxy, QStringLiteral("IP"), value); }
QString TVsk6CustomINI::Proxy_Port() const { return ReadValue(kProxy, QStringLiteral("Port")); }
void TVsk6CustomINI::SetProxy_Port(const QString &value) { WriteValue(kProxy, QStringLiteral("Port"), value); }
QString TVsk6CustomINI::Proxy_User() const { return ReadValue(kProxy, QStringLiteral("User")); }
void TVsk6CustomINI::SetProxy_User(const QString &value) { WriteValue(kProxy, QStringLiteral("User"), value); }

QString TVsk6CustomINI::Proxy_Password() const {
    // The passphrase is read anew on each call and has to be the same as when SetProxy_Password
    // stored the text. Changing that setting means the proxy password must be set again.
    return SecureDecryptString(ReadValue(kProxy, QStringLiteral("Password")), ProxyPassphrase());
}

void TVsk6CustomINI::SetProxy_Password(const QString &value) {
    WriteValue(kProxy, QStringLiteral("Password"), SecureEncryptString(value, ProxyPassphrase()));
}

QString TVsk6CustomINI::ProxyPassphrase() const {
    const QString value = ReadValue(kSecurity, QStringLiteral("ProxyPassphrase"));
    return value.isEmpty() ? QStringLiteral("QK804") : value;
}

// The section comes from the key path each subclass passes to the constructor, so both programs
// use the same value name in different sections. Tvsk6INI overrides this to replace unknown
// languages.
TjxLanguageType TVsk6CustomINI::Language() const {
    return TjxLanguageBaseClassObject::GetTypeFromLngCode(ReadValue(fLanguageKeyPath, QStringLiteral("Language")));
}

void TVsk6CustomINI::SetLanguage(TjxLanguageType value) {
    WriteValue(fLanguageKeyPath, QStringLiteral("Language"), TjxLanguageBaseClassObject::GetLngCodeFromType(value));
}

// ---- Tvsk6DesiINI

Tvsk6DesiINI::Tvsk6DesiINI(const QString &aIniFile, const QStringList &aFallbackFiles)
    : TVsk6CustomINI(QStringLiteral("jaxtern/vsk6Designer/vsk6Designer.ini"),
                     QStringLiteral("\\Software\\JAXTERN\\VskDesigner\\"), aIniFile, aFallbackFiles) {}

// Three digits are the minimum width: index 7 gives "jxg007", while 1000 would give "jxg1000".
QString Tvsk6DesiINI::FileHistoryValueName(Tvsk6DesiFileHistory aKind, int aIndex) const {
    if (aKind != vskFhJxg)
        RaiseJxError(QStringLiteral("Tvsk6DesiINI.FileHistoryValueName"),
                     QStringLiteral("Case-Item nicht berücksichtigt -> aFhType"));
    return QStringLiteral("jxg") + QStringLiteral("%1").arg(aIndex, 3, 10, QLatin1Char('0'));
}

QString Tvsk6DesiINI::HistoryValueName(int aKind, int aIndex) const {
    // The base class passes kinds as int because each subclass has its own enumeration; the cast
    // restores the type.
    return FileHistoryValueName(Tvsk6DesiFileHistory(aKind), aIndex);
}

QString Tvsk6DesiINI::MergePassword() const {
    const QString value = ReadValue(QStringLiteral("Security\\"), QStringLiteral("MergePassword"));
    return value.isEmpty() ? QStringLiteral("Kugelbahn") : value;
}

// ---- Tvsk6INI

Tvsk6INI::Tvsk6INI(const QString &aIniFile, const QStringList &aFallbackFiles)
    : TVsk6CustomINI(QStringLiteral("jaxtern/vsk6Edit/vsk6edit.ini"), QStringLiteral("\\Software\\JAXTERN\\VskEdit\\"),
                     aIniFile, aFallbackFiles) {}

QString Tvsk6INI::GetValueNameFromFileHistory(Tvsk6fileHistory aKind, int aIndex) {
    // Indexed by the value of Tvsk6fileHistory, so both must keep the same order, and a new kind
    // needs its prefix at the same place. These texts are part of the file format: changing one
    // leaves the stored entries of that kind unfound. Example: vskFhVsk is 2, so its entry 5 is
    // "VSKFile005".
    static const char *const kPrefix[] = {
        "Sf4",          "Sf4AF",           "VSKFile",         "Sf6",
        "Sf6AF",        "HtmlExport",      "HtmlExportAF",    "KavurExport",
        "KavurExportAF", "RK7",            "RK7AF",           "CSVEXPPreise",
        "SofuGLAnlDuKop", "CSVEXPBezeichnung", "CSVEXPInfoText", "CSVEXPKombi",
        "CSVEXPRanges", "CSVEXPCodeSubstLens", "CSVEXPCodeSubstOption", "CSVEXPCodeSubstColor"};
    // Callers cast plain ints to the enumeration, so the range is checked before the table is
    // indexed.
    if (int(aKind) < 0 || int(aKind) >= int(std::size(kPrefix)))
        RaiseJxError(QStringLiteral("Tvsk6INI.GetValueNameFromFileHistory"),
                     QStringLiteral("Case-Item nicht berücksichtigt -> aFhType"));
    return QLatin1String(kPrefix[aKind]) + QStringLiteral("%1").arg(aIndex, 3, 10, QLatin1Char('0'));
}

QString Tvsk6INI::HistoryValueName(int aKind, int aIndex) const {
    return GetValueNameFromFileHistory(Tvsk6fileHistory(aKind), aIndex);
}

QString Tvsk6INI::GetFileHistoryFirst(Tvsk6fileHistory aKind) const {
    for (int i = 1; i <= kHistoryScan; ++i) {
        const QString entry = GetFileHistory(aKind, i);
        if (!entry.isEmpty()) return entry;
    }
    return QString();
}

bool Tvsk6INI::LoadLast(const QStringList &aArguments) {
    // aArguments[0] is the program.
    for (int i = 1; i <= 2 && i < aArguments.size(); ++i)
        if (aArguments.at(i).compare(QStringLiteral("loadlast"), Qt::CaseInsensitive) == 0) return true;
    return false;
}

TjxLanguageType Tvsk6INI::Language() const {
    // The qualified call is needed: an unqualified one would call this override again without end.
    // The replacement by jxLtDe is not written back to the file.
    const TjxLanguageType l = TVsk6CustomINI::Language();
    return (l == jxLtUnknown || l == jxLtXX) ? jxLtDe : l;
}

TVsk6Sf6Version Tvsk6INI::ExportVersion() const {
    // Stored as the plain number from Sf6VersionInt; the two conversions must stay inverse to each
    // other, or a saved version would come back as another.
    return Vsk6Sf6VersionFromInt(SafeStrToInt(ReadValue(QStringLiteral("SF6Export\\"), QStringLiteral("Version"))));
}

void Tvsk6INI::SetExportVersion(TVsk6Sf6Version value) {
    WriteValue(QStringLiteral("SF6Export\\"), QStringLiteral("Version"), QString::number(Sf6VersionInt(value)));
}

bool Tvsk6INI::GlasNotizSofortOeffnen() const {
    return StrToBooleanExt(ReadValue(QStringLiteral("Settings\\"), QStringLiteral("GlasNotizSofortOeffnen")));
}

void Tvsk6INI::SetGlasNotizSofortOeffnen(bool value) {
    // Off is written as "0" and not as empty text, because ReadValues takes empty text as not set
    // and would go on to the system-wide files.
    WriteValue(QStringLiteral("Settings\\"), QStringLiteral("GlasNotizSofortOeffnen"),
               value ? QStringLiteral("1") : QStringLiteral("0"));
}

namespace {
// The position in this table is also the byte number in the flag code, for reading and writing
// alike.
const char *const kSearchFilterKeys[] = {"Bezeichnung1", "Bezeichnung2", "Bezeichnung3", "EdvCode1"};
}

quint32 Tvsk6INI::SuchFilteroptionenBezeichnungCode() const {
    const QString path = QStringLiteral("SuchFilterOptionen\\");
    // Only the first key decides whether the options were ever stored. The setter writes "0" for
    // off, so all flags switched off remains distinct from not set.
    if (ReadValue(path, QLatin1String(kSearchFilterKeys[0])).isEmpty()) return 0x01010101u;
    quint32 result = 0;
    // Each flag that is on sets the lowest bit of its byte: Bezeichnung1 and Bezeichnung3 together
    // give 0x00010001.
    for (int i = 0; i < 4; ++i)
        if (StrToBooleanExt(ReadValue(path, QLatin1String(kSearchFilterKeys[i])))) result |= 1u << (8 * i);
    return result;
}

void Tvsk6INI::SetSuchFilteroptionenBezeichnungCode(quint32 value) {
    // Any non-zero byte counts as on, so the code is normalised on its way through the file:
    // 0x00000200 is stored as Bezeichnung2 on and reads back as 0x00000100. Each flag is a write
    // of its own; if one raises, the flags after it are not written.
    for (int i = 0; i < 4; ++i)
        WriteValue(QStringLiteral("SuchFilterOptionen\\"), QLatin1String(kSearchFilterKeys[i]),
                   ((value >> (8 * i)) & 0xFF) ? QStringLiteral("1") : QStringLiteral("0"));
}

namespace {
constexpr int kMakerEntries = 99;

// The last argument also cuts longer text, so the result has exactly aWidth characters: for width
// 3, "AB" becomes "AB " and "ABCD" becomes "ABC".
QString Padded(const QString &aText, int aWidth) { return aText.leftJustified(aWidth, QLatin1Char(' '), true); }
bool SameText(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
// CodePart and NamePart split at the first "=", so a name may itself contain one. An entry without
// "=" is all code and has an empty name.
QString CodePart(const QString &aEntry) { return aEntry.section(QLatin1Char('='), 0, 0); }
QString NamePart(const QString &aEntry) {
    const qsizetype eq = aEntry.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : aEntry.mid(eq + 1);
}
QString WithoutTrailingSeparator(QString aPath) {
    while (aPath.size() > 1 && (aPath.endsWith(QLatin1Char('/')) || aPath.endsWith(QLatin1Char('\\')))) aPath.chop(1);
    return aPath;
}
} // namespace

// Takes the first entry that is empty, has the same abbreviation or has the same file name, and
// overwrites it. Entries thus fill up from 1 without gaps, which the lookups rely on when they
// stop at the first empty one. With all 99 taken and no match, nothing is stored.
void Tvsk6INI::AddHerstellerKuerzelSf4Filename(const QString &aKuerzel, const QString &aFilename) {
    const QString key = Padded(aKuerzel, 3);
    for (int i = 1; i <= kMakerEntries; ++i) {
        const QString entry = GetFileHistory(vskFhSf4AdressFilename, i);
        if (entry.isEmpty() || entry.startsWith(key, Qt::CaseInsensitive) || SameText(entry.mid(3), aFilename)) {
            SetFileHistory(vskFhSf4AdressFilename, i, key + aFilename);
            return;
        }
    }
}

QString Tvsk6INI::Sf4FilenameFromHerstellerKuerzel(const QString &aKuerzel) const {
    // The padding keeps short abbreviations apart: "AB" is searched as "AB " and does not hit an
    // entry that begins with "ABC".
    const QString key = Padded(aKuerzel, 3);
    for (int i = 1; i <= kMakerEntries; ++i) {
        const QString entry = GetFileHistory(vskFhSf4AdressFilename, i);
        if (entry.isEmpty()) break;
        if (entry.startsWith(key, Qt::CaseInsensitive)) return entry.mid(3).trimmed();
    }
    return QString();
}

QString Tvsk6INI::HerstellerKuerzelFromSf4Filename(const QString &aFilename) const {
    for (int i = 1; i <= kMakerEntries; ++i) {
        const QString entry = GetFileHistory(vskFhSf4AdressFilename, i);
        if (entry.isEmpty()) break;
        // The result keeps its padding, so a two-letter abbreviation comes back with a trailing
        // space.
        if (SameText(entry.mid(3), aFilename)) return entry.left(3);
    }
    return QString();
}

void Tvsk6INI::AddHerstellerKuerzelDirname(Tvsk6fileHistory aKind, const QString &aCodeSubCode, const QString &aName) {
    const QString code = Padded(aCodeSubCode, 6);
    for (int i = 1; i <= kMakerEntries; ++i) {
        const QString entry = GetFileHistory(aKind, i);
        // Both codes are brought to six characters first, so trailing spaces make no difference
        // and codes that agree in their first six characters share one entry.
        if (entry.isEmpty() || SameText(Padded(CodePart(entry), 6), code) || SameText(NamePart(entry), aName)) {
            // Unlike the three-character map, the code is stored as given; padding happens only
            // for the comparison.
            SetFileHistory(aKind, i, aCodeSubCode + QLatin1Char('=') + aName);
            return;
        }
    }
}

QString Tvsk6INI::DirnameFromHerstellerKuerzel(Tvsk6fileHistory aKind, const QString &aCodeSubCode) const {
    const QString code = Padded(aCodeSubCode, 6);
    for (int i = 1; i <= kMakerEntries; ++i) {
        const QString entry = GetFileHistory(aKind, i);
        if (entry.isEmpty()) break;
        if (SameText(Padded(CodePart(entry), 6), code)) return NamePart(entry).trimmed();
    }
    return QString();
}

QString Tvsk6INI::HerstellerKuerzelFromDirname(Tvsk6fileHistory aKind, const QString &aName) const {
    for (int i = 1; i <= kMakerEntries; ++i) {
        const QString entry = GetFileHistory(aKind, i);
        if (entry.isEmpty()) break;
        // Returns the code as it was stored, neither padded nor cut.
        if (SameText(NamePart(entry), aName)) return CodePart(entry);
    }
    return QString();
}

QString Tvsk6INI::HtmlExportDirNameFromHerstellerCodeSubCode(const QString &aCode) const {
    const QString name = DirnameFromHerstellerKuerzel(vskFhHtmlExportAdressFilename, aCode);
    // Expects a stored name that ends in a file, such as "D:\export\index.html" for "D:\export"; a
    // bare folder would lose its last part.
    return name.isEmpty() ? name : FolderOf(name);
}

QString Tvsk6INI::KavurDirNameFromHerstellerCodeSubCode(const QString &aCode) const {
    return WithoutTrailingSeparator(DirnameFromHerstellerKuerzel(vskFhKavurAdressFilename, aCode));
}

void Tvsk6INI::LoadListPos(TjxListCore &aList, const QString &aName) const {
    // A list without a name keeps its present header, as there is no value to look up.
    if (aName.isEmpty()) return;
    TVsk6CustomINI::LoadListPos(aList, aName);
}
