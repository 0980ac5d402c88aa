/*
 * Drives the program's main window as a user would, through menu entries, buttons and mouse
 * clicks, with settings kept in a temporary folder. The constructor redirects the settings before
 * a window exists, and Start() then opens the program; the helpers that use the window or the
 * document need that call first. Files reach the program through the scripted chooser, which
 * Choose() fills before it triggers a menu entry.
 */
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/pages/pagewindow.h"
#include "board/widgets/designboard.h"
#include "designer/containers.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QDir>
#include <QFile>

JourneyTest::JourneyTest()
    : fOldConfigHome(qgetenv("XDG_CONFIG_HOME")), fOldConfigDirs(qgetenv("XDG_CONFIG_DIRS")) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("etc"))));
}

JourneyTest::~JourneyTest() {
    // Closed first, so that whatever the program does with its settings while closing still
    // happens in the temporary folder.
    CloseProgram();
    qputenv("XDG_CONFIG_HOME", fOldConfigHome);
    qputenv("XDG_CONFIG_DIRS", fOldConfigDirs);
}

void JourneyTest::Start() { StartProgram(notifier, &documentFile); }

void JourneyTest::StartWithDocument(const QString &aFile) {
    Start();
    QApplication::setActiveWindow(window.get());
    Choose(Action("MiLaden"), aFile);
}

QString JourneyTest::CopyExample(const char *aName, const QString &aAs) {
    const QString target = Path(aAs.isEmpty() ? QLatin1String(aName) : aAs);
    // QFile::copy does not overwrite, so a second copy under the same name fails here.
    EXPECT_TRUE(QFile::copy(QStringLiteral(VSK_EXAMPLES_DIR "/") + QLatin1String(aName), target));
    // The copy takes over the permissions of its source; a read-only example could not be saved
    // over by the test.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

void JourneyTest::Choose(QAction *aMenuEntry, const QString &aFile) {
    chooser.Answers = {aFile};
    ASSERT_TRUE(aMenuEntry->isEnabled()) << aMenuEntry->text().toStdString();
    aMenuEntry->trigger();
    // An answer left over means that no dialog asked for it.
    EXPECT_TRUE(chooser.Answers.isEmpty()) << "no file dialog";
}

QStringList JourneyTest::Messages() const {
    QStringList texts;
    for (const TjxMessage &m : notifier.Messages()) texts.append(m.Text);
    return texts;
}

QString JourneyTest::IniFile() const { return Path(QStringLiteral("config/jaxtern/vsk6Designer/vsk6Designer.ini")); }

void JourneyTest::DoubleClickRow(QTableView *aList, int aRow) {
    // The rectangle is in viewport coordinates, so the clicks go to the viewport and not to the
    // list itself.
    const QPoint at = aList->visualRect(aList->model()->index(aRow, 0)).center();
    QTest::mouseClick(aList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(aList->viewport(), Qt::LeftButton, {}, at);
}

void JourneyTest::ClickItem(TVsk6ContainerWindow &aWindow, const QString &aName) {
    QApplication::setActiveWindow(window.get());
    TPmxDrawItem *item = aWindow.Container()->DrawItemByName(aName);
    ASSERT_TRUE(item) << aName.toStdString();
    TPMXDesignBoard &board = *aWindow.PMXDesignBoard1;
    // Left 3 and width 4 give 5 cm, which the board's model turns into its own coordinates.
    const QPoint at(board.Model().CmToBoardX(item->Left().SimpleValue() + item->Width().SimpleValue() / 2),
                    board.Model().CmToBoardY(item->Top().SimpleValue() + item->Height().SimpleValue() / 2));
    QTest::mouseClick(&board, Qt::LeftButton, {}, at);
}

QString JourneyTest::CutCopy(const QString &aFile, const QString &aAs, qint64 aBytes) {
    QFile in(aFile), out(Path(aAs));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) << aAs.toStdString();
    // A count beyond the file's length copies it whole.
    out.write(in.readAll().left(aBytes));
    return out.fileName();
}

TFormDesiSeite *JourneyTest::OpenPage(int aRow) {
    Click("SbInhalt");
    DoubleClickRow(NamedChild<QTableView>(*window, QStringLiteral("ListInhalt")), aRow);
    // The row also serves as the page's index in the document, so the list must be unfiltered.
    TVsk6DesiSeite *seite = context->Root().Seitenliste()->DesiSeiteFromIndex(aRow);
    for (QMdiSubWindow *sub : window->MdiArea()->subWindowList())
        if (auto *page = qobject_cast<TFormDesiSeite *>(sub->widget()); page && page->Vsk6DesignerSeite() == seite) {
            window->MdiArea()->setActiveSubWindow(sub);
            return page;
        }
    return nullptr;
}
