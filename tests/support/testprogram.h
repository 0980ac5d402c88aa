#pragma once
// The program's application context and main window, built as the program
// builds them but on scripted services: file chooser, prompts, desktop and
// progress; messages go to the test's notifier. Shared by the main window's
// tests and the journeys.

#include "app/core/appcontext.h"
#include "app/core/services.h"
#include "app/shell/mainwindow.h"
#include "designer/progress.h"
#include "changekinds.h"
#include "foundation/notifier.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class TjxNotifier;

struct TScriptedChooser : TVsk6FileChooser {
    QStringList Answers; // empty: cancelled
    QList<TVsk6FileDialogSpec> Asked;
    QStringList Presets; // the names each dialog was given to start from
    bool Next(const TVsk6FileDialogSpec &aSpec, QString &aName) {
        Asked.append(aSpec);
        Presets.append(aName);
        if (Answers.isEmpty()) return false;
        aName = Answers.takeFirst();
        return true;
    }
    bool OpenFile(QWidget *, const TVsk6FileDialogSpec &aSpec, QString &aName) override { return Next(aSpec, aName); }
    bool SaveFile(QWidget *, const TVsk6FileDialogSpec &aSpec, QString &aName) override { return Next(aSpec, aName); }
};

struct TScriptedPrompts : TVsk6Prompts {
    QStringList Passwords; // empty: cancelled
    QList<double> Numbers;
    QList<int> YesNoCancelAnswers; // empty: mrCancel, as if closed
    QStringList YesNoCancelAsked;
    // The texts of the password, login and number prompts, as they were asked.
    QStringList Asked;
    bool Password(QWidget *, const QString &aCaption, QString &aText) override {
        Asked.append(aCaption);
        if (Passwords.isEmpty()) return false;
        aText = Passwords.takeFirst();
        return true;
    }
    // A print server's login: declined, as no test of the program gives one here.
    bool Login(QWidget *, const QString &aText, QString &, QByteArray &) override {
        Asked.append(aText);
        return false;
    }
    bool Number(QWidget *, const QString &aCaption, double &aValue, int) override {
        Asked.append(aCaption);
        if (Numbers.isEmpty()) return false;
        aValue = Numbers.takeFirst();
        return true;
    }
    int YesNoCancel(QWidget *, const QString &aText) override {
        YesNoCancelAsked.append(aText);
        return YesNoCancelAnswers.isEmpty() ? int(mrCancel) : YesNoCancelAnswers.takeFirst();
    }
};

// Folders "open" until EndOpeners: then those of a failing opener report
// their failure, as the desktop does when its opener ends.
struct TScriptedDesktop : TVsk6Desktop {
    QStringList Opened;
    int Beeps = 0;
    QString Failure; // not empty: the openers started now fail for this reason
    void OpenFolder(const QString &aFolder, QWidget *aOwner, TFolderFailure aFailed) override {
        Opened.append(aFolder);
        if (!Failure.isEmpty()) fRunning.push_back({aOwner, aOwner != nullptr, std::move(aFailed), Failure});
    }
    void EndOpeners() {
        for (const TRunning &opener : std::exchange(fRunning, {}))
            if (opener.Owner || !opener.Owned) opener.Failed(opener.Reason);
    }
    void Beep() override { ++Beeps; }

private:
    struct TRunning {
        QPointer<QWidget> Owner;
        bool Owned; // a failure without owner is reported all the same
        TFolderFailure Failed;
        QString Reason;
    };
    std::vector<TRunning> fRunning;
};

struct TRecordingProgress : TVsk6ProgressSink {
    QStringList Events;
    void ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool) override {
        Events.append(QStringLiteral("show ") + aInfo + QLatin1Char('|') + aTitle);
    }
    void HideInfoMessage() override { Events.append(QStringLiteral("hide")); }
};

class TTestProgram {
protected:
    TTestProgram() = default;
    ~TTestProgram() { CloseProgram(); }

    // The context on the scripted services, the document file and the print
    // target (nullptr: the program's own) with the program's services
    // (InstallProgramServices), then the main window, shown. Empty settings
    // files take the XDG places.
    void StartProgram(TjxNotifier &aNotifier, TVsk6DocumentFile *aDocumentFile, const QString &aDesiIniFile = QString(),
                      const QString &aEditIniFile = QString());
    // The context alone, as StartProgram makes it.
    void StartContext(TjxNotifier &aNotifier, TVsk6DocumentFile *aDocumentFile, const QString &aDesiIniFile = QString(),
                      const QString &aEditIniFile = QString());
    // Window and context gone, as at the end of the program.
    void CloseProgram();

    TScriptedChooser chooser;
    TScriptedPrompts prompts;
    TScriptedDesktop desktop;
    TRecordingProgress progress;
    // nullptr: the recording one above.
    TVsk6ProgressSink *progressSink = nullptr;
    // nullptr: the scripted one above.
    TVsk6Desktop *desktopService = nullptr;
    // nullptr: the scripted one above.
    TVsk6Prompts *promptsService = nullptr;
    TVsk6PrintTarget *printTarget = nullptr;
    std::unique_ptr<TVsk6AppContext> context;
    std::unique_ptr<TFormVsk6DesignerHF> window;
};
