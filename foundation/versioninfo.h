#pragma once
// TVersionInfo: the program's version texts by key, from the version
// information fixed at build time (the CMake project version). It can be bound
// to up to eight controls (labels, buttons, line edits), one per key, and
// writes each value into the bound control's text.

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <map>

class TVersionInfo : public QObject {
    Q_OBJECT
public:
    // Opens the program's own version information.
    explicit TVersionInfo(QObject *AOwner = nullptr);

    const QString &FileName() const { return FFileName; }
    // Empty (or the program's own path) means the program itself; other files
    // carry no version information here, so every key reads as empty.
    void SetFileName(const QString &aFileName);
    quint32 LanguageID() const { return FLanguageID; }
    void SetLanguageID(quint32 value) { FLanguageID = value; }

    void OpenFile(const QString &FName);
    void Close();
    // The value of a key ("CompanyName", "FileVersion", ...); empty when missing.
    QString GetKey(const QString &KName) const;
    // "FileVersion" cut before its aSubversionCount-th point.
    QString FileVersion(int aSubversionCount) const;

    QString CompanyName() const { return GetKey(QStringLiteral("CompanyName")); }
    QString FileDescription() const { return GetKey(QStringLiteral("FileDescription")); }
    QString InternalName() const { return GetKey(QStringLiteral("InternalName")); }
    QString LegalCopyRight() const { return GetKey(QStringLiteral("LegalCopyRight")); }
    QString OriginalFileName() const { return GetKey(QStringLiteral("OriginalFileName")); }
    QString ProductName() const { return GetKey(QStringLiteral("ProductName")); }
    QString ProductVersion() const { return GetKey(QStringLiteral("ProductVersion")); }

    // The controls bound to the keys 1 to 8.
    void SetCtlCompanyName(QObject *c) { SetCtl(0, c); }
    void SetCtlFileDescription(QObject *c) { SetCtl(1, c); }
    void SetCtlFileVersion(QObject *c) { SetCtl(2, c); }
    void SetCtlInternalName(QObject *c) { SetCtl(3, c); }
    void SetCtlLegalCopyRight(QObject *c) { SetCtl(4, c); }
    void SetCtlOriginalFileName(QObject *c) { SetCtl(5, c); }
    void SetCtlProductName(QObject *c) { SetCtl(6, c); }
    void SetCtlProductVersion(QObject *c) { SetCtl(7, c); }
    QObject *CtlCompanyName() const { return fCtl[0]; }
    QObject *CtlFileDescription() const { return fCtl[1]; }
    QObject *CtlFileVersion() const { return fCtl[2]; }
    QObject *CtlInternalName() const { return fCtl[3]; }
    QObject *CtlLegalCopyRight() const { return fCtl[4]; }
    QObject *CtlOriginalFileName() const { return fCtl[5]; }
    QObject *CtlProductName() const { return fCtl[6]; }
    QObject *CtlProductVersion() const { return fCtl[7]; }

    // The key names by index 1 to 8.
    static const std::array<QString, 8> &KeyNames();

private:
    void SetCtl(int index, QObject *control);
    void UpdateControls();

    QString FFileName;
    quint32 FLanguageID = 0x040904E4;
    std::map<QString, QString> FInfo; // key (upper case) -> value; empty when none held
    std::array<QPointer<QObject>, 8> fCtl;
};
