#pragma once
// A program in the PDF worker's place (SetPdfWorkerProgram): one that sleeps,
// one that answers garbage and goes on running (both read nothing of what
// they are sent), or the worker answering the program's small trial job and
// hanging at real work. Once told (BecomeSound), every worker started from
// then on is the worker itself, the program PdfWorkerProgram gave as the
// stand-in was made (made while no other stands in): the same program,
// answering well again; and one that hangs at real work answers it.

#include "Pmx/pdfworkers.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

class TPdfWorkerStandIn {
public:
    static constexpr const char *kSleeps = "exec sleep 600\n";
    static constexpr const char *kAnswersGarbage = "printf 'kein Arbeiter, nur Unsinn dazu'\nexec sleep 600\n";
    // the worker itself, hanging at every job but the program's small trial
    // job while the file $hang is there (a build with tests)
    static constexpr const char *kHangsAtRealWork = "VSK_PDFWORKER_HANG_JOBS=\"$hang\" exec \"$worker\"\n";

    // aScript: the shell lines it runs until it becomes sound.
    explicit TPdfWorkerStandIn(const QByteArray &aScript) : fWorker(PdfWorkerProgram()) {
        QFile hang(Hang());
        if (!hang.open(QIODevice::WriteOnly)) return;
        hang.close();
        fProgram = fDir.filePath(QStringLiteral("vsk_pdfworker"));
        QFile file(fProgram);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write("#!/bin/sh\nworker=" + Quoted(fWorker) + "\nhang=" + Quoted(Hang()) + "\nif [ -e " +
                   Quoted(Sound()) + " ]; then exec \"$worker\"; fi\n" + aScript);
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Empty when it could not be written.
    QString Program() const { return QFile::exists(fProgram) ? fProgram : QString(); }
    // Workers started from now on answer well, and one running answers real work.
    void BecomeSound() const {
        QFile sound(Sound());
        sound.open(QIODevice::WriteOnly);
        QFile::remove(Hang());
    }

private:
    QString Sound() const { return fDir.filePath(QStringLiteral("sound")); }
    QString Hang() const { return fDir.filePath(QStringLiteral("hang")); }
    static QByteArray Quoted(const QString &aPath) {
        return '\'' + QFile::encodeName(aPath).replace('\'', "'\\''") + '\'';
    }

    QTemporaryDir fDir;
    QString fWorker;
    QString fProgram;
};

// Runs the event loop until the worker tried in the background answered well
// or failed, and what that posted has run; False when it is still tried after
// two minutes.
inline bool AwaitPdfWorkerTried() {
    QElapsedTimer waited;
    waited.start();
    while (PdfWorkerOnTrial() && waited.elapsed() < 120000) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    QCoreApplication::processEvents();
    return !PdfWorkerOnTrial();
}
