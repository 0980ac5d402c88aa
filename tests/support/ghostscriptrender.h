#pragma once
// PDFs as Ghostscript draws them: as printers' interpreters and PDF printers
// draw them.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The first page of each PDF as Ghostscript draws it at aDpi, smoothed as
// Poppler smooths; Ghostscript started once for all. Empty when it draws none.
inline QList<QImage> GhostscriptRenders(const QList<QByteArray> &aPdfs, int aDpi) {
    QTemporaryDir dir;
    if (!dir.isValid()) return {};
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                          QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=png16m"),
                          QStringLiteral("-r%1").arg(aDpi), QStringLiteral("-dTextAlphaBits=4"),
                          QStringLiteral("-dGraphicsAlphaBits=4"), QStringLiteral("-dFirstPage=1"),
                          QStringLiteral("-dLastPage=1"),
                          QStringLiteral("-sOutputFile=") + dir.filePath(QStringLiteral("%d.png"))};
    for (qsizetype i = 0; i < aPdfs.size(); ++i) {
        const QString name = dir.filePath(QStringLiteral("%1.pdf").arg(i));
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(aPdfs[i]) != aPdfs[i].size()) return {};
        arguments << name;
    }
    QProcess gs;
    gs.start(QStringLiteral("gs"), arguments);
    if (!gs.waitForFinished(300000) || gs.exitStatus() != QProcess::NormalExit || gs.exitCode() != 0) return {};
    QList<QImage> pages;
    for (qsizetype i = 0; i < aPdfs.size(); ++i) {
        const QImage page(dir.filePath(QStringLiteral("%1.png").arg(i + 1)));
        if (page.isNull()) return {};
        pages << page.convertToFormat(QImage::Format_RGB32);
    }
    return pages;
}
