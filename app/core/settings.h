#pragma once
// The two settings objects: the designer's own (Tvsk6DesiINI) and the one of
// the sibling editor whose file this program shares (Tvsk6INI). Values live in
// a per-user INI file under the XDG configuration folder; a value missing or
// empty there is read from the system-wide INI of the same name under the XDG
// system configuration folders, which is never written. Each file is read
// once and again only when it changed on disk (TjxIniFileCache); every write
// reads the user's file anew and replaces it atomically.

#include "foundation/inifile.h"
#include "foundation/language.h"

#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;
class TjxListCore;

enum TVsk6Sf6Version : quint8;

enum Tvsk6DesiFileHistory { vskFhJxg };

enum Tvsk6fileHistory {
    vskFhSf4,
    vskFhSf4AdressFilename,
    vskFhVsk,
    vskFhSf6,
    vskFhSf6AdressFilename,
    vskFhHtmlExport,
    vskFhHtmlExportAdressFilename,
    vskFhKavur,
    vskFhKavurAdressFilename,
    vskFhRk7,
    vskFhRk7AdressFilename,
    vskFhCsvExportPreise,
    vskFhGlasAnlegenDurchKopie,
    vskFhCsvImportExportBezeichnungen,
    vskFhCsvImportExportInfotext,
    vskFhCsvImportExportKombination,
    vskFhCsvImportExportRanges,
    vskFhCsvImportExportCodesubstGlas,
    vskFhCsvImportExportCodesubstBesch,
    vskFhCsvImportExportCodesubstFarbe,
};

class TVsk6CustomINI {
public:
    virtual ~TVsk6CustomINI() = default;

    // The folder of the program file, without trailing separator.
    const QString &Workdir() const { return fWorkDir; }
    const QString &IniFileName() const { return fIniFile; }

    // "positions\window\" gives "positions_window".
    static QString SectionFromKeyPath(const QString &aKeyPath);
    // The user's INI first, then the system-wide ones.
    QString ReadValue(const QString &aKeyPath, const QString &aName) const;
    // ReadValue of each name, each file looked at once.
    QStringList ReadValues(const QString &aKeyPath, const QStringList &aNames) const;
    // How often the files were read (tests).
    int FileReads() const;
    // The user's INI only; raises EInOutError when it cannot be written. A
    // failure is raised once: while writing keeps failing, later writes are
    // only logged, until one succeeds.
    void WriteValue(const QString &aKeyPath, const QString &aName, const QString &aText);

    // Window bounds "left/top/width/height"; nothing is written for a
    // minimised or maximised window.
    void LoadWindowPos(QWidget &aForm, const QString &aName, bool aSizeOnly) const;
    void SaveWindowPos(const QWidget &aForm, const QString &aName);
    void LoadContolPos(QWidget &aControl, const QString &aName, bool aSizeOnly) const;
    void SaveContolPos(const QWidget &aControl, const QString &aName);
    virtual void LoadListPos(TjxListCore &aList, const QString &aName) const;
    void SaveListPos(const TjxListCore &aList, const QString &aName);

    QString Proxy_IP() const;
    void SetProxy_IP(const QString &value);
    QString Proxy_Port() const;
    void SetProxy_Port(const QString &value);
    QString Proxy_User() const;
    void SetProxy_User(const QString &value);
    // Stored enciphered with ProxyPassphrase.
    QString Proxy_Password() const;
    void SetProxy_Password(const QString &value);
    // The passphrase of the stored proxy password: setting "Security"
    // "ProxyPassphrase", "QK804" when not set.
    QString ProxyPassphrase() const;

    virtual TjxLanguageType Language() const;
    void SetLanguage(TjxLanguageType value);

    // The window position clamp of LoadWindowPos, for a screen of that size.
    static QRect ClampedWindowRect(const QString &aStored, const QRect &aCurrent, const QSize &aScreen,
                                   bool aSizeOnly, bool aLimitToScreen);

protected:
    // aRelativeFile: "jaxtern/vsk6Designer/vsk6Designer.ini"; aLanguageKeyPath:
    // the old registry base. Empty file names take the XDG places.
    TVsk6CustomINI(const QString &aRelativeFile, const QString &aLanguageKeyPath, const QString &aIniFile,
                   const QStringList &aFallbackFiles);

    virtual QString HistoryValueName(int aKind, int aIndex) const = 0;
    QString GetHistory(int aKind, int aIndex) const;
    // Entries 1 .. aCount, empty where there is none.
    QStringList Histories(int aKind, int aCount) const;
    void SetHistory(int aKind, int aIndex, const QString &aText);
    void AddHistory(int aKind, const QString &aText);
    void HistoryToStrings(int aKind, QStringList &aList) const;
    void DirHistoryToStrings(int aKind, QStringList &aList) const;

private:
    // Writes the user's file (the failure rule of WriteValue).
    void Store(TjxIniFile &aIni);

    QString fWorkDir;
    QString fIniFile;
    QString fLanguageKeyPath;
    // The user's file and the fallbacks as last read.
    mutable std::vector<TjxIniFileCache> fReadFiles;
    // The last write failed and was raised.
    bool fWriteFailed = false;
    QSet<QString> fLoggedFailures;
};

class Tvsk6DesiINI : public TVsk6CustomINI {
public:
    explicit Tvsk6DesiINI(const QString &aIniFile = QString(), const QStringList &aFallbackFiles = {});

    QString FileHistoryValueName(Tvsk6DesiFileHistory aKind, int aIndex) const;
    QString GetFileHistory(Tvsk6DesiFileHistory aKind, int aIndex) const { return GetHistory(aKind, aIndex); }
    // Entries 1 .. aCount, empty where there is none.
    QStringList FileHistories(Tvsk6DesiFileHistory aKind, int aCount) const { return Histories(aKind, aCount); }
    void SetFileHistory(Tvsk6DesiFileHistory aKind, int aIndex, const QString &aText) {
        SetHistory(aKind, aIndex, aText);
    }
    // The text first, the other entries after it without case-insensitive
    // duplicates; ten entries at most.
    void AddFileHistory(Tvsk6DesiFileHistory aKind, const QString &aText) { AddHistory(aKind, aText); }
    void FilehistoyToStrings(Tvsk6DesiFileHistory aKind, QStringList &aList) const { HistoryToStrings(aKind, aList); }
    void DirHistoyToStrings(Tvsk6DesiFileHistory aKind, QStringList &aList) const {
        DirHistoryToStrings(aKind, aList);
    }
    // The word that opens "Preislistendaten zufügen": setting "Security"
    // "MergePassword", "Kugelbahn" when not set.
    QString MergePassword() const;

protected:
    QString HistoryValueName(int aKind, int aIndex) const override;
};

class Tvsk6INI : public TVsk6CustomINI {
public:
    explicit Tvsk6INI(const QString &aIniFile = QString(), const QStringList &aFallbackFiles = {});

    // Prefix of the kind + three-digit index.
    static QString GetValueNameFromFileHistory(Tvsk6fileHistory aKind, int aIndex);
    QString GetFileHistory(Tvsk6fileHistory aKind, int aIndex) const { return GetHistory(aKind, aIndex); }
    // Entries 1 .. aCount, empty where there is none.
    QStringList FileHistories(Tvsk6fileHistory aKind, int aCount) const { return Histories(aKind, aCount); }
    void SetFileHistory(Tvsk6fileHistory aKind, int aIndex, const QString &aText) { SetHistory(aKind, aIndex, aText); }
    void AddFileHistory(Tvsk6fileHistory aKind, const QString &aText) { AddHistory(aKind, aText); }
    // The first non-empty entry among 1 .. 100.
    QString GetFileHistoryFirst(Tvsk6fileHistory aKind) const;
    void FilehistoyToStrings(Tvsk6fileHistory aKind, QStringList &aList) const { HistoryToStrings(aKind, aList); }
    void DirHistoyToStrings(Tvsk6fileHistory aKind, QStringList &aList) const { DirHistoryToStrings(aKind, aList); }
    // The first or second argument is "loadlast" (case ignored).
    static bool LoadLast(const QStringList &aArguments);

    // jxLtDe in place of jxLtUnknown and jxLtXX.
    TjxLanguageType Language() const override;
    TVsk6Sf6Version ExportVersion() const;
    void SetExportVersion(TVsk6Sf6Version value);
    bool GlasNotizSofortOeffnen() const;
    void SetGlasNotizSofortOeffnen(bool value);
    // Four flags, one per byte: Bezeichnung1 lowest, then Bezeichnung2,
    // Bezeichnung3, EdvCode1; all on while Bezeichnung1 is not set.
    quint32 SuchFilteroptionenBezeichnungCode() const;
    void SetSuchFilteroptionenBezeichnungCode(quint32 value);
    void LoadListPos(TjxListCore &aList, const QString &aName) const override;

    // ---- maker maps (entries 1 .. 99 of a kind)
    // "ABC" + file name: the maker abbreviation padded or cut to three characters.
    void AddHerstellerKuerzelSf4Filename(const QString &aKuerzel, const QString &aFilename);
    QString Sf4FilenameFromHerstellerKuerzel(const QString &aKuerzel) const;
    QString HerstellerKuerzelFromSf4Filename(const QString &aFilename) const;
    // Maker code and sub-code, "=", name; codes compared padded to six characters.
    void AddHerstellerKuerzelDirname(Tvsk6fileHistory aKind, const QString &aCodeSubCode, const QString &aName);
    QString DirnameFromHerstellerKuerzel(Tvsk6fileHistory aKind, const QString &aCodeSubCode) const;
    QString HerstellerKuerzelFromDirname(Tvsk6fileHistory aKind, const QString &aName) const;
    void AddHerstellerCodeSubCodeSf6DirName(const QString &aCode, const QString &aName) {
        AddHerstellerKuerzelDirname(vskFhSf6AdressFilename, aCode, aName);
    }
    QString HerstellerCodeSubCodeFromSf6DirName(const QString &aName) const {
        return HerstellerKuerzelFromDirname(vskFhSf6AdressFilename, aName);
    }
    QString Sf6DirNameFromHerstellerCodeSubCode(const QString &aCode) const {
        return DirnameFromHerstellerKuerzel(vskFhSf6AdressFilename, aCode);
    }
    void AddHerstellerCodeSubCodeHtmlExportDirName(const QString &aCode, const QString &aName) {
        AddHerstellerKuerzelDirname(vskFhHtmlExportAdressFilename, aCode, aName);
    }
    QString HerstellerCodeSubCodeFromHtmlExportDirName(const QString &aName) const {
        return HerstellerKuerzelFromDirname(vskFhHtmlExportAdressFilename, aName);
    }
    // The folder of the stored name.
    QString HtmlExportDirNameFromHerstellerCodeSubCode(const QString &aCode) const;
    void AddHerstellerCodeSubCodeKavurDirName(const QString &aCode, const QString &aName) {
        AddHerstellerKuerzelDirname(vskFhKavurAdressFilename, aCode, aName);
    }
    QString HerstellerCodeSubCodeFromKavurDirName(const QString &aName) const {
        return HerstellerKuerzelFromDirname(vskFhKavurAdressFilename, aName);
    }
    // The stored name without trailing separator.
    QString KavurDirNameFromHerstellerCodeSubCode(const QString &aCode) const;
    void AddHerstellerCodeSubCodeRk7DirName(const QString &aCode, const QString &aName) {
        AddHerstellerKuerzelDirname(vskFhRk7AdressFilename, aCode, aName);
    }
    QString HerstellerCodeSubCodeFromRk7DirName(const QString &aName) const {
        return HerstellerKuerzelFromDirname(vskFhRk7AdressFilename, aName);
    }
    QString Rk7DirNameFromHerstellerCodeSubCode(const QString &aCode) const {
        return DirnameFromHerstellerKuerzel(vskFhRk7AdressFilename, aCode);
    }

protected:
    QString HistoryValueName(int aKind, int aIndex) const override;
};
