/*
 * Puts Qt dialogs, a desktop opener process and the document's own file operations behind the
 * service interfaces. The file choosers all run through ChooseFiles, whose empty list stands for
 * Cancel. OpenFolder only starts a process and returns; its outcome arrives later through signals,
 * so it needs a running event loop.
 */
#include "app/core/services.h"

#include "designer/baseobject.h"
#include "foundation/notifier.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/inputdlg.h"
#include "app/core/logging.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>

#include <utility>

namespace {

// "Text|*.a;*.b" as a Qt name filter "Text (*.a *.b)".
QString QtFilter(const QString &aFilter) {
    const QStringList parts = aFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Labels and patterns alternate, hence the step of two: "A|*.a|B|*.b;*.c" gives "A (*.a);;B
    // (*.b *.c)". The bound drops a last label that has no pattern.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(parts.at(i) + QStringLiteral(" (") + QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                       QLatin1Char(')'));
    return filters.join(QStringLiteral(";;"));
}

// The files chosen, none on Cancel.
QStringList ChooseFiles(QWidget *aOwner, const TVsk6FileDialogSpec &aSpec, const QString &aFileName,
                        QFileDialog::FileMode aMode) {
    const QFileInfo preset(aFileName);
    QFileDialog dialog(aOwner, aSpec.Title, preset.path());
    // AnyFile doubles as the mark of a save, as only SaveFile passes it.
    dialog.setAcceptMode(aMode == QFileDialog::AnyFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(aMode);
    if (!aSpec.Filter.isEmpty()) dialog.setNameFilter(QtFilter(aSpec.Filter));
    if (!aSpec.DefaultSuffix.isEmpty()) dialog.setDefaultSuffix(aSpec.DefaultSuffix.toLower());
    // A preset name with a star is a pattern, not a file, so only its folder is used.
    if (!preset.fileName().contains(QLatin1Char('*'))) dialog.selectFile(preset.fileName());
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

// aFileName is written only after a choice, so the caller's preset survives Cancel.
bool RunDialog(QWidget *aOwner, const TVsk6FileDialogSpec &aSpec, QString &aFileName, QFileDialog::FileMode aMode) {
    const QStringList chosen = ChooseFiles(aOwner, aSpec, aFileName, aMode);
    if (chosen.isEmpty()) return false;
    aFileName = chosen.constFirst();
    return true;
}

} // namespace

// The fallback for a chooser that overrides only OpenFile; the list is cleared first so that
// Cancel leaves no old names in it.
bool TVsk6FileChooser::OpenFiles(QWidget *aOwner, const TVsk6FileDialogSpec &aSpec, QStringList &aFileNames) {
    QString name;
    aFileNames.clear();
    if (!OpenFile(aOwner, aSpec, name)) return false;
    aFileNames.append(name);
    return true;
}

bool TVsk6QtFileChooser::OpenFile(QWidget *aOwner, const TVsk6FileDialogSpec &aSpec, QString &aFileName) {
    return RunDialog(aOwner, aSpec, aFileName, QFileDialog::ExistingFile);
}

bool TVsk6QtFileChooser::SaveFile(QWidget *aOwner, const TVsk6FileDialogSpec &aSpec, QString &aFileName) {
    return RunDialog(aOwner, aSpec, aFileName, QFileDialog::AnyFile);
}

bool TVsk6QtFileChooser::OpenFiles(QWidget *aOwner, const TVsk6FileDialogSpec &aSpec, QStringList &aFileNames) {
    aFileNames = ChooseFiles(aOwner, aSpec, QString(), QFileDialog::ExistingFiles);
    return !aFileNames.isEmpty();
}

bool TVsk6QtPrompts::Password(QWidget *, const QString &aCaption, QString &aText) {
    return InputPasswordDlg(300, aCaption, aText);
}

bool TVsk6QtPrompts::Login(QWidget *aOwner, const QString &aText, QString &aUser, QByteArray &aPassword) {
    return InputLoginDlg(aOwner, aText, aUser, aPassword);
}

bool TVsk6QtPrompts::Number(QWidget *, const QString &aCaption, double &aValue, int aDecimals) {
    return InputNumberDlg(300, aCaption, aValue, aDecimals, QString(), QString());
}

int TVsk6QtPrompts::YesNoCancel(QWidget *aOwner, const QString &aText) {
    const int answer = MsgDlgLng(aOwner, QString(), aText, mbYes | mbNo | mbCancel);
    return answer == mrYes || answer == mrNo ? answer : int(mrCancel);
}

namespace {

// Why the opener failed, from its exit; empty when it did its work. The
// statuses are those of xdg-open.
QString OpenerFailure(const QString &aOpener, int aExitCode, QProcess::ExitStatus aStatus) {
    // Tested first because the exit code means nothing after a crash.
    if (aStatus == QProcess::CrashExit) return aOpener + QStringLiteral(" ist abgestürzt");
    switch (aExitCode) {
    case 0: return QString();
    case 2: return QStringLiteral("der Ordner ist nicht vorhanden");
    case 3: return QStringLiteral("kein Programm zum Anzeigen von Ordnern gefunden");
    case 5: return QStringLiteral("keine Berechtigung, den Ordner zu lesen");
    // Any other status is shown as its number: 4 from xdg-open reads "xdg-open meldet den Fehler
    // 4".
    default: return aOpener + QStringLiteral(" meldet den Fehler ") + QString::number(aExitCode);
    }
}

} // namespace

TVsk6QtDesktop::TVsk6QtDesktop(QString aOpener) : fOpener(std::move(aOpener)), fOpeners(std::make_unique<QObject>()) {}

TVsk6QtDesktop::~TVsk6QtDesktop() {
    // Disconnecting comes first, so that the kill is not reported as a crash and no deleteLater is
    // queued. The processes stay children of fOpeners, which deletes them after this body.
    for (QProcess *opener : fOpeners->findChildren<QProcess *>()) {
        opener->disconnect();
        opener->kill();
        opener->waitForFinished();
    }
}

void TVsk6QtDesktop::OpenFolder(const QString &aFolder, QWidget *aOwner, TFolderFailure aFailed) {
    auto *opener = new QProcess(fOpeners.get());
    opener->setProgram(fOpener);
    opener->setArguments({aFolder});
    // Nobody reads the opener's output; left on pipes, it would pile up in the QProcess.
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    // The opener goes once it ended, its failure reported or not.
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    // A program that never started emits no finished, so it needs its own clean-up. Other errors
    // are left alone here, since a crash still emits finished. The deletion waits for the event
    // loop, so the report connected below still runs first.
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener](QProcess::ProcessError aError) {
        if (aError == QProcess::FailedToStart) opener->deleteLater();
    });
    // Its failure, reported over the owner while that is there.
    QObject *receiver = aOwner ? static_cast<QObject *>(aOwner) : opener;
    // Copied so that the handlers don't reach into this object.
    const QString program = fOpener;
    // With the owner as receiver, Qt drops this connection when the owner is destroyed, while the
    // clean-up above, bound to the opener, still works. Without an owner the opener is its own
    // receiver. Only FailedToStart is reported here; a crash is reported through finished, which
    // keeps it to one report.
    QObject::connect(opener, &QProcess::errorOccurred, receiver,
                     jxGuardedSlot(lcApp(), aOwner, [program, aFailed](QProcess::ProcessError aError) {
                         if (aError == QProcess::FailedToStart)
                             aFailed(QStringLiteral("kein Programm zum Öffnen von Ordnern gefunden: ") + program);
                     }));
    QObject::connect(opener, &QProcess::finished, receiver,
                     jxGuardedSlot(lcApp(), aOwner, [program, aFailed](int aExitCode, QProcess::ExitStatus aStatus) {
                         if (const QString reason = OpenerFailure(program, aExitCode, aStatus); !reason.isEmpty())
                             aFailed(reason);
                     }));
    // Started last, because a failed start can be signalled before a later connect would be made.
    opener->start();
}

void TVsk6QtDesktop::Beep() { QApplication::beep(); }

// Nothing is caught in these three forwards, so an exception from the root reaches the caller, and
// the callbacks are handed on without being run here.
void TVsk6DesignerDocumentFile::LoadFromFile(TVsk6DesignerBaseObject &aRoot, const QString &aFileName,
                                             const std::function<void()> &aBeforeTakeOver) {
    aRoot.LoadFromFile(aFileName, false, QString(), false, aBeforeTakeOver);
}

void TVsk6DesignerDocumentFile::SaveToFile(TVsk6DesignerBaseObject &aRoot, const QString &aFileName,
                                           bool aViewerExtras, const TjxBeforeReplace &aBeforeReplace) {
    aRoot.SaveToFile(aFileName, aViewerExtras, aBeforeReplace);
}

void TVsk6DesignerDocumentFile::LoadAndAddFromFile(TVsk6DesignerBaseObject &aRoot, const QString &aFileName,
                                                   const std::function<void()> &aBeforeMerge) {
    aRoot.LoadAndAddFromFile(aFileName, aBeforeMerge);
}
