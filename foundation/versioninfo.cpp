/*
 * Holds the version texts compiled into the program in a map and copies them into bound controls.
 * The constructor sets an empty file name, which makes OpenFile load the program's own texts. Both
 * loading and binding a control end in UpdateControls, so the two can happen in either order.
 */
#include "foundation/versioninfo.h"

#include "foundation/versioninfo_build.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaProperty>

TVersionInfo::TVersionInfo(QObject *AOwner) : QObject(AOwner) { SetFileName(QString()); }

// The order here is the shared index: the values in OpenFile, the slots of fCtl and the numbers
// passed to SetCtl must follow it.
const std::array<QString, 8> &TVersionInfo::KeyNames() {
    static const std::array<QString, 8> names{
        QStringLiteral("CompanyName"),      QStringLiteral("FileDescription"), QStringLiteral("FileVersion"),
        QStringLiteral("InternalName"),     QStringLiteral("LegalCopyRight"),  QStringLiteral("OriginalFileName"),
        QStringLiteral("ProductName"),      QStringLiteral("ProductVersion")};
    return names;
}

void TVersionInfo::SetFileName(const QString &aFileName) {
    FFileName = aFileName;
    OpenFile(aFileName);
}

void TVersionInfo::OpenFile(const QString &FName) {
    FInfo.clear();
    bool own = FName.isEmpty();
    // applicationFilePath needs an application object; without one only an empty name counts as
    // the program itself.
    if (!own && QCoreApplication::instance()) {
        const QFileInfo a(FName), b(QCoreApplication::applicationFilePath());
        // Canonical paths resolve symbolic links. They are empty for missing files, so exists()
        // keeps two empty paths from matching.
        own = a.exists() && a.canonicalFilePath() == b.canonicalFilePath();
    }
    if (!own) return; // no version information in other files
    const char *const values[8] = {VSK_COMPANY_NAME,  VSK_FILE_DESCRIPTION,   VSK_FILE_VERSION, VSK_INTERNAL_NAME,
                                   VSK_LEGAL_COPYRIGHT, VSK_ORIGINAL_FILE_NAME, VSK_PRODUCT_NAME, VSK_PRODUCT_VERSION};
    // Upper-case keys match the folding in GetKey and make the lookup ignore case.
    for (int i = 0; i < 8; ++i) FInfo[KeyNames()[size_t(i)].toUpper()] = QString::fromUtf8(values[i]);
    UpdateControls();
}

void TVersionInfo::Close() {
    FInfo.clear();
    FFileName.clear();
}

QString TVersionInfo::GetKey(const QString &KName) const {
    const auto it = FInfo.find(KName.toUpper());
    return it == FInfo.end() ? QString() : it->second;
}

QString TVersionInfo::FileVersion(int aSubversionCount) const {
    const QString version = GetKey(QStringLiteral("FileVersion"));
    QString result;
    int points = 0;
    for (QChar c : version) {
        if (c == QLatin1Char('.')) ++points;
        if (points >= aSubversionCount) break;
        result += c;
    }
    return result;
}

void TVersionInfo::SetCtl(int index, QObject *control) {
    fCtl[size_t(index)] = control;
    UpdateControls();
}

void TVersionInfo::UpdateControls() {
    if (FInfo.empty()) return;
    for (size_t i = 0; i < fCtl.size(); ++i) {
        QObject *control = fCtl[i];
        // A slot is null when nothing was bound or the bound control has been destroyed.
        if (!control) continue;
        const QString value = i == 2 ? FileVersion(4) : GetKey(KeyNames()[i]);
        const QMetaObject *meta = control->metaObject();
        // The order matters: every QWidget has a windowTitle, so a label must be offered "text"
        // first.
        for (const char *property : {"text", "title", "windowTitle"}) {
            const int p = meta->indexOfProperty(property);
            if (p >= 0 && meta->property(p).isWritable()) {
                control->setProperty(property, value);
                break;
            }
        }
    }
}
