#pragma once
// The program's main window on its own context (TTestProgram: scripted file
// chooser, prompts, desktop, messages and progress) with the program's own
// document file, the settings in a temporary XDG configuration folder, and
// the example files copied into a temporary folder.

#include "journeyutil.h"

#include "support/testprogram.h"
#include "support/testutil.h"

#include <QAction>
#include <QTemporaryDir>
#include <QToolButton>

class QTableView;
class TFormDesiSeite;
class TVsk6ContainerWindow;

#include <memory>

class JourneyTest : public JourneyModelTest, protected TTestProgram {
protected:
    JourneyTest();
    ~JourneyTest() override;

    // Starts the program's main window (the price mode "EK", as at start-up).
    void Start();
    // Start, the main window active (focus moves only inside the active
    // window, as on a desktop), then "Laden" of the file.
    void StartWithDocument(const QString &aFile);
    // The example file copied into the temporary folder; its path.
    QString CopyExample(const char *aName, const QString &aAs = QString());
    QString Path(const QString &aName) const { return dir.filePath(aName); }
    // Chooses the file in the file dialog of the menu entry and triggers it.
    void Choose(QAction *aMenuEntry, const QString &aFile);
    QStringList Messages() const;
    // The menu entry of that name; the test stops when there is none.
    QAction *Action(const char *aName) const { return NamedChild<QAction>(*window, QLatin1String(aName)); }
    // The tool button of that name clicked; the test stops when there is none.
    void Click(const char *aButton) const { NamedChild<QToolButton>(*window, QLatin1String(aButton))->click(); }
    // A click, then a double click on the row, as a user opens it.
    static void DoubleClickRow(QTableView *aList, int aRow);
    // A click on the middle of the item of the window's container (a page, a
    // template, an object group), as the user selects it; the main window is
    // made active first, as a desktop does after a dialog.
    void ClickItem(TVsk6ContainerWindow &aWindow, const QString &aName);
    // The first aBytes bytes of the file, a damaged copy, written to aAs; its path.
    QString CutCopy(const QString &aFile, const QString &aAs, qint64 aBytes);
    // "Inhalt", then a double click on the page's row in the page list; the
    // page window becomes the active one. nullptr when none opened.
    TFormDesiSeite *OpenPage(int aRow);
    // The designer's settings file in the XDG configuration folder.
    QString IniFile() const;

    QTemporaryDir dir;
    TVsk6DesignerDocumentFile documentFile;

private:
    QByteArray fOldConfigHome, fOldConfigDirs;
};
