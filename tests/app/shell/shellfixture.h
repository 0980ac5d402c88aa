#pragma once
// A main window on its own context with scripted services: file chooser,
// prompts, desktop, document file, messages and progress.

#include "support/testprogram.h"
#include "support/testutil.h"

#include "app/core/mdichild.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class TVsk6DesiSeite;
class TPMXDesignBoard;

// Writes and reads a marker file; raises when told to (a load or merge before
// the document would change).
struct TScriptedDocumentFile : TVsk6DocumentFile {
    QStringList Calls;
    QString FailWith;
    void Check(const QString &aCall) {
        Calls.append(aCall);
        if (!FailWith.isEmpty()) throw Exception(FailWith);
    }
    void LoadFromFile(TVsk6DesignerBaseObject &, const QString &aName,
                      const std::function<void()> &aBeforeTakeOver) override;
    void SaveToFile(TVsk6DesignerBaseObject &, const QString &aName, bool aViewerExtras,
                    const TjxBeforeReplace &aBeforeReplace) override;
    void LoadAndAddFromFile(TVsk6DesignerBaseObject &, const QString &aName,
                            const std::function<void()> &aBeforeMerge) override;
};

// A child with a board on a page of the document.
class TTestPageWindow : public TFormJXMdiChildVorlage {
public:
    TTestPageWindow(TVsk6AppContext &aContext, TVsk6DesiSeite *aSeite);
    TPMXDesignBoard *DesignBoard() const override { return fBoard; }
    TVsk6DesiSeite *DesiSeite() const override { return fSeite; }
    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override { aButtons = {hfdbAendern, hfdbcopy, hfdbPaste}; }
    void Aendern() override { ++AendernCalls; }
    int AendernCalls = 0;

private:
    TVsk6DesiSeite *fSeite;
    TPMXDesignBoard *fBoard;
};

class ShellTest : public ::testing::Test, protected TTestProgram {
protected:
    ShellTest();
    ~ShellTest() override;
    // With aDocumentFile False the context has no document file.
    void MakeWindow(bool aDocumentFile = true);
    // With the given document file (nullptr: none).
    void MakeWindowWith(TVsk6DocumentFile *aDocumentFile);
    // A page window on a new page, shown in the area and activated.
    TTestPageWindow *OpenPage(const QString &aCaption);
    // A plain child with the base's protocol.
    TFormJXMdiChildVorlage *OpenPlain(const QString &aCaption);
    QString Path(const QString &aName) const { return dir.filePath(aName); }
    QString WriteFile(const QString &aName, const QByteArray &aBytes = "x");
    QStringList MessageTexts() const;
    // The window's control of that name; the test stops when there is none.
    template <class T> T *Find(const char *aName) const { return NamedChild<T>(*window, QLatin1String(aName)); }

    QTemporaryDir dir;
    TScriptedDocumentFile docfile;
    TVsk6DesignerDocumentFile realDocfile;
    TjxRecordingNotifier notifier;
};
