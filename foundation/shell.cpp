/*
 * Hands documents, folders and addresses to the desktop through QDesktopServices and starts
 * programs with parameters as detached processes. A refusal by either is raised as an error naming
 * the target.
 */
#include "foundation/shell.h"

#include "foundation/exceptions.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {
QUrl UrlFor(const QString &target) {
    // An existing path wins over reading the same text as an address.
    if (QFileInfo::exists(target)) return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    const QUrl url(target, QUrl::StrictMode);
    // A one-letter scheme is taken for a drive: "C:/a.txt" parses with scheme "c" and is opened as
    // a local path.
    if (url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1) return url;
    return QUrl::fromLocalFile(target);
}
} // namespace

void jxWinExec(const QString &aProgram, const QStringList &aParameters) {
    qsizetype length = aProgram.size();
    for (const QString &p : aParameters) length += p.size();
    // Separators are not counted, and exactly 1000 characters still pass.
    if (length > 1000) throw Exception(QStringLiteral("jxWinExec -> Länge größer 1000"));
    if (aParameters.isEmpty()) {
        if (!QDesktopServices::openUrl(UrlFor(aProgram)))
            RaiseJxError(QStringLiteral("jxWinExec"), QStringLiteral("Kann nicht geöffnet werden: ") + aProgram);
        return;
    }
    if (!QProcess::startDetached(aProgram, aParameters))
        RaiseJxError(QStringLiteral("jxWinExec"), QStringLiteral("Programm kann nicht gestartet werden: ") + aProgram);
}

void OpenInExplorer(const QString &aPath) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(aPath).absoluteFilePath())))
        RaiseJxError(QStringLiteral("OpenInExplorer"), QStringLiteral("Kann nicht geöffnet werden: ") + aPath);
}
