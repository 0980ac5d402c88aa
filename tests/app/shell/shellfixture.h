#pragma once
// A main window on its own context with scripted services: file chooser,
// prompts, desktop, document file, messages and progress.

#include "app/core/appcontext.h"
#include "app/core/mdichild.h"
#include "app/shell/mainwindow.h"
#include "designer/progress.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class TVsk6DesiSeite;
class TPMXDesignBoard;

struct TScriptedChooser : TVsk6FileChooser {
    QStringList Answers; // empty: cancelled
    QList<TVsk6FileDialogSpec> Asked;
    bool Next(const TVsk6FileDialogSpec &aSpec, QString &aName) {
        Asked.append(aSpec);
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
    bool Password(QWidget *, const QString &, QString &aText) override {
        if (Passwords.isEmpty()) return false;
        aText = Passwords.takeFirst();
        return true;
    }
    bool Number(QWidget *, const QString &, double &aValue, int) override {
        if (Numbers.isEmpty()) return false;
        aValue = Numbers.takeFirst();
        return true;
    }
};

struct TScriptedDesktop : TVsk6Desktop {
    QList<QUrl> Opened;
    int Beeps = 0;
    bool OpenUrl(const QUrl &aUrl) override {
        Opened.append(aUrl);
        return true;
    }
    void Beep() override { ++Beeps; }
};

// Writes and reads a marker file; raises when told to.
struct TScriptedDocumentFile : TVsk6DocumentFile {
    QStringList Calls;
    QString FailWith;
    void Check(const QString &aCall) {
        Calls.append(aCall);
        if (!FailWith.isEmpty()) throw Exception(FailWith);
    }
    void LoadFromFile(TVsk6DesignerBaseObject &, const QString &aName) override;
    void SaveToFile(TVsk6DesignerBaseObject &, const QString &aName, bool aViewerExtras) override;
    void LoadAndAddFromFile(TVsk6DesignerBaseObject &, const QString &aName) override;
};

struct TRecordingProgress : TVsk6ProgressSink {
    QStringList Events;
    void ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool) override {
        Events.append(QStringLiteral("show ") + aInfo + QLatin1Char('|') + aTitle);
    }
    void HideInfoMessage() override { Events.append(QStringLiteral("hide")); }
};

// A child with a board on a page of the document.
class TTestPageWindow : public TFormJXMdiChildVorlage {
public:
    explicit TTestPageWindow(TVsk6DesiSeite *aSeite);
    TPMXDesignBoard *DesignBoard() const override { return fBoard; }
    TVsk6DesiSeite *DesiSeite() const override { return fSeite; }
    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override { aButtons = {hfdbAendern, hfdbcopy, hfdbPaste}; }
    void Aendern() override { ++AendernCalls; }
    int AendernCalls = 0;

private:
    TVsk6DesiSeite *fSeite;
    TPMXDesignBoard *fBoard;
};

class ShellTest : public ::testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;
    // With aDocumentFile False the context has no document file.
    void MakeWindow(bool aDocumentFile = true);
    // With the given document file (nullptr: none).
    void MakeWindowWith(TVsk6DocumentFile *aDocumentFile);
    // Window and context gone, as at the end of the program.
    void CloseProgram();
    // A page window on a new page, shown in the area and activated.
    TTestPageWindow *OpenPage(const QString &aCaption);
    // A plain child with the base's protocol.
    TFormJXMdiChildVorlage *OpenPlain(const QString &aCaption);
    QString Path(const QString &aName) const { return dir.filePath(aName); }
    QString WriteFile(const QString &aName, const QByteArray &aBytes = "x");
    QStringList MessageTexts() const;
    template <class T> T *Find(const char *aName) const {
        return window->findChild<T *>(QLatin1String(aName));
    }

    QTemporaryDir dir;
    TScriptedChooser chooser;
    TScriptedPrompts prompts;
    TScriptedDesktop desktop;
    TScriptedDocumentFile docfile;
    TVsk6DesignerDocumentFile realDocfile;
    TRecordingProgress progress;
    // The context's print target (nullptr: the program's own).
    TVsk6PrintTarget *printTarget = nullptr;
    TjxRecordingNotifier notifier;
    std::unique_ptr<TVsk6AppContext> context;
    std::unique_ptr<TFormVsk6DesignerHF> window;
};
