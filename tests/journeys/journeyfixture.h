#pragma once
// The program's main window on its own context, as the program builds it but
// with scripted file chooser, messages and progress, the settings in a
// temporary XDG configuration folder, and the example files copied into a
// temporary folder.

#include "journeyutil.h"

#include "app/core/appcontext.h"
#include "app/shell/mainwindow.h"
#include "designer/progress.h"

#include <QTemporaryDir>

#include <memory>

struct TJourneyChooser : TVsk6FileChooser {
    QStringList Answers; // empty: cancelled
    QStringList Titles;
    bool Next(const TVsk6FileDialogSpec &aSpec, QString &aName) {
        Titles.append(aSpec.Title);
        if (Answers.isEmpty()) return false;
        aName = Answers.takeFirst();
        return true;
    }
    bool OpenFile(QWidget *, const TVsk6FileDialogSpec &aSpec, QString &aName) override { return Next(aSpec, aName); }
    bool SaveFile(QWidget *, const TVsk6FileDialogSpec &aSpec, QString &aName) override { return Next(aSpec, aName); }
};

struct TJourneyProgress : TVsk6ProgressSink {
    QStringList Events;
    void ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool) override {
        Events.append(QStringLiteral("show ") + aInfo);
    }
    void HideInfoMessage() override { Events.append(QStringLiteral("hide")); }
};

class JourneyTest : public JourneyModelTest {
protected:
    JourneyTest();
    ~JourneyTest() override;

    // Starts the program's main window (the price mode "EK", as at start-up).
    void Start();
    // The example file copied into the temporary folder; its path.
    QString CopyExample(const char *aName, const QString &aAs = QString());
    QString Path(const QString &aName) const { return dir.filePath(aName); }
    // Chooses the file in the file dialog of the menu entry and triggers it.
    void Choose(QAction *aMenuEntry, const QString &aFile);
    QStringList Messages() const;
    // The designer's settings file in the XDG configuration folder.
    QString IniFile() const;

    QTemporaryDir dir;
    TJourneyChooser chooser;
    TJourneyProgress progress;
    TVsk6DesignerDocumentFile documentFile;
    std::unique_ptr<TVsk6AppContext> context;
    std::unique_ptr<TFormVsk6DesignerHF> window;

private:
    QByteArray fOldConfigHome, fOldConfigDirs;
};
