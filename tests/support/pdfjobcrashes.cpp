#include "support/pdfjobcrashes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
constexpr const char *kVariable = "VSK_PDFWORKER_CRASH_LOG";

// How much of the file was looked at.
qint64 gTaken = 0;
} // namespace

void RecordPdfJobCrashes() {
    // static: the workers end as the application goes, before this does
    static const QTemporaryDir folder;
    if (!folder.isValid()) return;
    // the program's own file, not one a program that started it named
    setenv(kVariable, QFile::encodeName(folder.filePath(QStringLiteral("pdf-job-crashes"))).constData(), 1);
    gTaken = 0;
}

QString TakePdfJobCrashes() {
    QFile log(qEnvironmentVariable(kVariable));
    if (!log.open(QIODevice::ReadOnly) || !log.seek(gTaken)) return {};
    const QByteArray crashes = log.readAll();
    gTaken += crashes.size();
    return QString::fromLocal8Bit(crashes);
}

void FailOnPdfJobCrashes() {
    if (const QString crashes = TakePdfJobCrashes(); !crashes.isEmpty())
        ADD_FAILURE() << "a job of the PDF worker crashed during the test:\n" << crashes.toStdString();
}

TPlantedPdfJobCrashes::TPlantedPdfJobCrashes() { FailOnPdfJobCrashes(); }

TPlantedPdfJobCrashes::~TPlantedPdfJobCrashes() { Crashes(); }

const QString &TPlantedPdfJobCrashes::Crashes() {
    fCrashes += TakePdfJobCrashes();
    return fCrashes;
}
