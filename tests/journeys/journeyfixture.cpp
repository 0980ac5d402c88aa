#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/pages/pagewindow.h"

#include <QAction>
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
    CloseProgram();
    qputenv("XDG_CONFIG_HOME", fOldConfigHome);
    qputenv("XDG_CONFIG_DIRS", fOldConfigDirs);
}

void JourneyTest::Start() { StartProgram(notifier, &documentFile); }

QString JourneyTest::CopyExample(const char *aName, const QString &aAs) {
    const QString target = Path(aAs.isEmpty() ? QLatin1String(aName) : aAs);
    EXPECT_TRUE(QFile::copy(QStringLiteral(VSK_EXAMPLES_DIR "/") + QLatin1String(aName), target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

void JourneyTest::Choose(QAction *aMenuEntry, const QString &aFile) {
    chooser.Answers = {aFile};
    ASSERT_TRUE(aMenuEntry->isEnabled()) << aMenuEntry->text().toStdString();
    aMenuEntry->trigger();
    EXPECT_TRUE(chooser.Answers.isEmpty()) << "no file dialog";
}

QStringList JourneyTest::Messages() const {
    QStringList texts;
    for (const TjxMessage &m : notifier.Messages()) texts.append(m.Text);
    return texts;
}

QString JourneyTest::IniFile() const { return Path(QStringLiteral("config/jaxtern/vsk6Designer/vsk6Designer.ini")); }

void JourneyTest::DoubleClickRow(QTableView *aList, int aRow) {
    const QPoint at = aList->visualRect(aList->model()->index(aRow, 0)).center();
    QTest::mouseClick(aList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(aList->viewport(), Qt::LeftButton, {}, at);
}

TFormDesiSeite *JourneyTest::OpenPage(int aRow) {
    Click("SbInhalt");
    DoubleClickRow(NamedChild<QTableView>(*window, QStringLiteral("ListInhalt")), aRow);
    TVsk6DesiSeite *seite = context->Root().Seitenliste()->DesiSeiteFromIndex(aRow);
    for (QMdiSubWindow *sub : window->MdiArea()->subWindowList())
        if (auto *page = qobject_cast<TFormDesiSeite *>(sub->widget()); page && page->Vsk6DesignerSeite() == seite) {
            window->MdiArea()->setActiveSubWindow(sub);
            return page;
        }
    return nullptr;
}
