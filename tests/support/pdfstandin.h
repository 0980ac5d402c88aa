#pragma once
// A program in the PDF worker's place (SetPdfWorkerProgram): one that sleeps
// or one that answers garbage and goes on running, reading nothing of what it
// is sent, one that answers the program's small job that tries a worker
// and hangs at every other, or one that answers whether it answers and never
// ends a job, as a worker too slow for its jobs (support/pdftrialonly.cpp). Once told
// (BecomeSound), every worker started from then on is the worker itself, the
// program PdfWorkerProgram gave as the stand-in was made (made while no other
// stands in): the same program, answering well again; held (BecomeSound(true)),
// it is started but becomes the worker only once let go (LetGo), so that
// nothing it answers can come before.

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
    static constexpr const char *kAnswersTrialOnly = "exec \"$trialonly\"\n";
    static constexpr const char *kIsSlow = "exec \"$trialonly\" slow\n";

    // aScript: the shell lines it runs until it becomes sound.
    explicit TPdfWorkerStandIn(const QByteArray &aScript) : fWorker(PdfWorkerProgram()) {
        fProgram = fDir.filePath(QStringLiteral("vsk_pdfworker"));
        QFile file(fProgram);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write("#!/bin/sh\ntrialonly=" + Quoted(qEnvironmentVariable("VSK_PDFWORKER_TRIAL_ONLY")) + "\nif [ -e " +
                   Quoted(Sound()) + " ]; then\nwhile [ -e " + Quoted(Held()) + " ]; do sleep 0.01; done\nexec " +
                   Quoted(fWorker) + "\nfi\n" + aScript);
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Empty when it could not be written.
    QString Program() const { return QFile::exists(fProgram) ? fProgram : QString(); }
    // Workers started from now on answer well; with aHeld, once let go.
    void BecomeSound(bool aHeld = false) const {
        if (aHeld) QFile(Held()).open(QIODevice::WriteOnly);
        QFile(Sound()).open(QIODevice::WriteOnly);
    }
    // The workers held become the worker.
    void LetGo() const { QFile::remove(Held()); }

private:
    QString Sound() const { return fDir.filePath(QStringLiteral("sound")); }
    QString Held() const { return fDir.filePath(QStringLiteral("held")); }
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
