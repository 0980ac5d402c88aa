/*
 * Gives the shell tests a main window to work on and a document file that only pretends to load,
 * save and merge. MakeWindow has to come first, because OpenPage and OpenPlain use the window and
 * context it starts. The scripted file records each call before it does anything else and throws
 * at that point when a failure is set, so a failing call changes neither the document nor the
 * disk.
 */
#include "shellfixture.h"

#include "board/widgets/designboard.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "foundation/exceptions.h"
#include "foundation/filewrite.h"
#include "Pmx/pmxregister.h"
#include "support/testutil.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

void TScriptedDocumentFile::LoadFromFile(TVsk6DesignerBaseObject &aRoot, const QString &aName,
                                         const std::function<void()> &aBeforeTakeOver) {
    Check(QStringLiteral("load ") + aName);
    // Runs before the root is touched: if the callback throws, the file name and the modified
    // state stay as they were.
    if (aBeforeTakeOver) aBeforeTakeOver();
    aRoot.SetActualjxgFilename(aName);
    aRoot.SetUnmodified();
}

void TScriptedDocumentFile::SaveToFile(TVsk6DesignerBaseObject &aRoot, const QString &aName, bool aViewerExtras,
                                       const TjxBeforeReplace &aBeforeReplace) {
    // Saving "x" with the viewer extras is recorded as "save x +viewer", without them as "save x".
    Check(QStringLiteral("save ") + aName + (aViewerExtras ? QStringLiteral(" +viewer") : QString()));
    TjxFileReplacement file(aName);
    file.Device().write("saved");
    file.Finish();
    // The callback gets the finished replacement before it takes the target's place; if it throws,
    // the move is skipped and the document is not marked unmodified.
    if (aBeforeReplace) aBeforeReplace(file.Descriptor());
    file.MoveIntoPlace();
    aRoot.SetUnmodified();
}

// Leaves the root alone, so a merge changes neither the document's file name nor its modified
// state.
void TScriptedDocumentFile::LoadAndAddFromFile(TVsk6DesignerBaseObject &, const QString &aName,
                                               const std::function<void()> &aBeforeMerge) {
    Check(QStringLiteral("merge ") + aName);
    if (aBeforeMerge) aBeforeMerge();
}

TTestPageWindow::TTestPageWindow(TVsk6AppContext &aContext, TVsk6DesiSeite *aSeite)
    : TFormJXMdiChildVorlage(aContext), fSeite(aSeite) {
    auto *layout = new QVBoxLayout(this);
    // The window is the board's parent, so Qt deletes the board with it.
    fBoard = new TPMXDesignBoard(this);
    fBoard->setObjectName(QStringLiteral("PMXDesignBoard1"));
    layout->addWidget(fBoard);
    fBoard->Model().SetPmxContainer(aSeite);
    BindDesignBoard(*fBoard);
}

// A new fixture is constructed for each test, so both registrations must bear being repeated
// within one process.
ShellTest::ShellTest() {
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
}

// The window and context go before the notifier and the document files.
ShellTest::~ShellTest() { CloseProgram(); }

void ShellTest::MakeWindow(bool aDocumentFile) { MakeWindowWith(aDocumentFile ? &docfile : nullptr); }

void ShellTest::MakeWindowWith(TVsk6DocumentFile *aDocumentFile) {
    StartProgram(notifier, aDocumentFile, Path(QStringLiteral("cfg/vsk6Designer.ini")),
                 Path(QStringLiteral("cfg/vsk6edit.ini")));
}

TTestPageWindow *ShellTest::OpenPage(const QString &aCaption) {
    TVsk6DesiSeite *seite = context->Root().Seitenliste()->SeiteEinfuegen(aCaption);
    auto *page = new TTestPageWindow(*context, seite);
    page->setWindowTitle(aCaption);
    page->ShowInMdiArea(*window->MdiArea());
    // Activation comes after showing, as it needs the child's subwindow in the area.
    window->MdiArea()->setActiveSubWindow(page->SubWindow());
    return page;
}

// Unlike OpenPage, this adds no page to the document.
TFormJXMdiChildVorlage *ShellTest::OpenPlain(const QString &aCaption) {
    auto *child = new TFormJXMdiChildVorlage(*context);
    child->setWindowTitle(aCaption);
    child->ShowInMdiArea(*window->MdiArea());
    window->MdiArea()->setActiveSubWindow(child->SubWindow());
    return child;
}

// QFile creates no folders, so a folder within aName must already exist. The local file object
// closes on return, before the caller uses the full path.
QString ShellTest::WriteFile(const QString &aName, const QByteArray &aBytes) {
    QFile file(Path(aName));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
    return file.fileName();
}

QStringList ShellTest::MessageTexts() const {
    QStringList texts;
    for (const TjxMessage &m : notifier.Messages()) texts.append(m.Text);
    return texts;
}
