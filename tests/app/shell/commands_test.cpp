// Document roads, histories, merge password, SF6 import, price mode and
// the history folders.
#include "shellfixture.h"
#include "support/logcapture.h"
#include "support/pidfile.h"
#include "support/testdesktop.h"
#include "support/testutil.h"
#include "support/unprivileged.h"

#include "app/core/settings.h"
#include "app/pages/pagelistwindow.h"
#include "app/shell/propertypanels.h"
#include "board/widgets/designboard.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/pricesettings.h"
#include "foundation/debuglog.h"
#include "foundation/filelocker.h"
#include "foundation/inifile.h"
#include "Pmx/textitem.h"
#include "catalogue/model/beschichtung.h"
#include "designer/fieldkinds.h"
#include "designer/vskdata.h"
#include "foundation/ziparchive.h"

#include <QAction>
#include <QTableView>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <csignal>

#include <sys/types.h>

namespace {

TEST_F(ShellTest, LoadRecordsHistoryCaptionAndLock) {
    // The chooser hands out the paths in Answers and keeps each request in Asked; docfile notes
    // its calls as text such as "load " plus the path. The tests read these records to see which
    // steps a command took.
    MakeWindow();
    const QString a = WriteFile(QStringLiteral("a.jxg"));
    chooser.Answers = {a};
    Find<QAction>("MiLaden")->trigger();
    EXPECT_EQ(docfile.Calls, QStringList{QStringLiteral("load ") + a});
    EXPECT_EQ(window->Documents().FileName(), a);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("    ") + a));
    EXPECT_EQ(chooser.Asked.first().Title, QStringLiteral("Datei laden"));
    // The documents first, as "Speichern unter" offers them, then every file.
    EXPECT_EQ(chooser.Asked.first().Filter, QStringLiteral("JAXTERN Glaspreisliste|*.jxg|Alle Dateien|*"));
    // Read through a second ini object opened on the same file, so the entry must have reached the
    // disk and not just the context's own settings.
    EXPECT_EQ(TjxIniFile(context->DesiIni().IniFileName()).ReadString(QStringLiteral("FileHistory"),
                                                                      QStringLiteral("jxg001"), QString()),
              a);
    EXPECT_EQ(Find<QAction>("MiVSKDesiFile1")->text(), a);
    EXPECT_TRUE(Find<QAction>("MiVSKDesiFile1")->isVisible());
    // One file has been loaded, so slot 1 is filled and slot 2 stays hidden.
    EXPECT_FALSE(Find<QAction>("MiVSKDesiFile2")->isVisible());
    EXPECT_EQ(Find<QAction>("MiVSKDesiDir1")->text(), dir.path());
    EXPECT_TRUE(Find<QToolButton>("SbVskDateiSpeichern")->isEnabled());
    EXPECT_TRUE(FileInUse(a));
    // The open file loads again: its own lock is released first.
    Find<QAction>("MiVSKDesiFile1")->trigger();
    // A second call and no message: had the program's own lock counted as a foreign one, the load
    // would have been refused before docfile was reached.
    EXPECT_EQ(docfile.Calls.size(), 2);
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(ShellTest, LoadRefusedForMissingOrLockedFileKeepsTheOpenDocument) {
    MakeWindow();
    const QString a = WriteFile(QStringLiteral("a.jxg"));
    const QString b = WriteFile(QStringLiteral("b.jxg"));
    ASSERT_TRUE(window->Documents().Load(a));
    // Kept for the comparison after both refusals, which must leave the caption as it was.
    const QString caption = window->windowTitle();
    EXPECT_FALSE(window->Documents().Load(Path(QStringLiteral("fehlt.jxg"))));
    // A second copy of the program holds b.
    TjxFileLocker other;
    // The lock is held by a separate locker object within the test, which is enough for Load to
    // take the file as busy.
    ASSERT_TRUE(other.LockFile(b, false));
    EXPECT_FALSE(window->Documents().Load(b));
    EXPECT_EQ(MessageTexts(),
              QStringList({QStringLiteral("Datei nicht vorhanden: ") + Path(QStringLiteral("fehlt.jxg")),
                           QStringLiteral("Datei \"") + b +
                               QStringLiteral("\" wird von einem anderen Programm bearbeitet und kann nicht geladen "
                                              "werden")}));
    // The one call is the load of a. Both refusals are decided before docfile is asked, so the
    // open document is not touched.
    EXPECT_EQ(docfile.Calls.size(), 1);
    EXPECT_EQ(window->Documents().FileName(), a);
    EXPECT_EQ(window->windowTitle(), caption);
    // Refusing b must not cost the lock on a, or another program could take the file that is still
    // open here.
    EXPECT_TRUE(FileInUse(a));
}

TEST_F(ShellTest, FailedLoadKeepsNameCaptionHistoryAndLock) {
    MakeWindow();
    const QString a = WriteFile(QStringLiteral("a.jxg"));
    const QString b = WriteFile(QStringLiteral("b.jxg"));
    ASSERT_TRUE(window->Documents().Load(a));
    const QString caption = window->windowTitle();
    // Here b exists and is free, so the checks before the load pass and the failure comes from
    // docfile itself.
    docfile.FailWith = QStringLiteral("Kein Dokument");
    chooser.Answers = {b};
    // Has to exist before the trigger, since it collects what is logged during its lifetime.
    const TLogCapture log;
    Find<QAction>("MiLaden")->trigger();
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Kein Dokument")});
    // logged under the command, not the window
    EXPECT_EQ(log.With(QStringLiteral("vsk.")),
              QStringList{QStringLiteral("vsk.app: TFormVsk6DesignerHF.MiLaden \"Laden\": Kein Dokument")});
    EXPECT_EQ(window->Documents().FileName(), a);
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_EQ(context->DesiIni().GetFileHistory(vskFhJxg, 1), a);
    EXPECT_TRUE(FileInUse(a));
    // The failed load must leave no lock on b, which is not the open document.
    EXPECT_FALSE(FileInUse(b));
    // A window left disabled by the error would take no further input.
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ShellTest, SaveAndSaveAsWriteTheHistory) {
    MakeWindow();
    // Without a name "Speichern" asks as "Speichern unter", entry and button
    // alike; cancelled, nothing is written.
    EXPECT_TRUE(Find<QToolButton>("SbVskDateiSpeichern")->isEnabled());
    // The chooser has no answers yet, which counts as a cancelled dialog.
    Find<QAction>("MiSpeichern")->trigger();
    Find<QToolButton>("SbVskDateiSpeichern")->click();
    // An ASSERT, because the loop below would check nothing if no dialog had been asked for.
    ASSERT_EQ(chooser.Asked.size(), 2);
    for (const TVsk6FileDialogSpec &asked : chooser.Asked) {
        EXPECT_EQ(asked.Title, QStringLiteral("Speichern unter"));
        EXPECT_EQ(asked.Filter, QStringLiteral("JAXTERN Glaspreisliste|*.jxg"));
    }
    EXPECT_TRUE(docfile.Calls.isEmpty());
    EXPECT_TRUE(window->Documents().FileName().isEmpty());
    const QString s = Path(QStringLiteral("neu.jxg"));
    chooser.Answers = {s};
    // Switches the viewer additions on; the save that follows carries them as " +viewer" in the
    // recorded call.
    Find<QAction>("MiBeimSpeichernVSK6ViewerZusaetzezufuegen")->trigger();
    Find<QAction>("MiSpeichernUnter")->trigger();
    EXPECT_EQ(docfile.Calls, QStringList{QStringLiteral("save ") + s + QStringLiteral(" +viewer")});
    EXPECT_EQ(chooser.Asked.size(), 3);
    EXPECT_EQ(window->Documents().FileName(), s);
    EXPECT_TRUE(Find<QToolButton>("SbVskDateiSpeichern")->isEnabled());
    EXPECT_EQ(Find<QAction>("MiVSKDesiFile1")->text(), s);
    EXPECT_TRUE(FileInUse(s));
    // "Speichern" writes the same file again and leaves the menus alone.
    context->DesiIni().SetFileHistory(vskFhJxg, 1, QStringLiteral("/anders.jxg"));
    Find<QToolButton>("SbVskDateiSpeichern")->click();
    EXPECT_EQ(docfile.Calls.size(), 2);
    // Still three requests: two cancelled ones and one answered. With a name known, saving asks
    // for nothing.
    EXPECT_EQ(chooser.Asked.size(), 3);
    EXPECT_EQ(Find<QAction>("MiVSKDesiFile1")->text(), s);
    // The entry was set to another name just before the click, so finding s here shows that the
    // save wrote the history again although the file name did not change.
    EXPECT_EQ(context->DesiIni().GetFileHistory(vskFhJxg, 1), s);
    EXPECT_TRUE(FileInUse(s));
}

TEST_F(ShellTest, FailedSaveIsReportedAndNotTreatedAsSaved) {
    MakeWindow();
    const QString a = WriteFile(QStringLiteral("a.jxg"));
    ASSERT_TRUE(window->Documents().Load(a));
    const QString caption = window->windowTitle();
    // The failure stays set for both commands below: saving under the new name b and then saving
    // again under the name still held, a.
    docfile.FailWith = QStringLiteral("Speichern fehlgeschlagen: Datenträger voll");
    chooser.Answers = {Path(QStringLiteral("b.jxg"))};
    Find<QAction>("MiSpeichernUnter")->trigger();
    Find<QAction>("MiSpeichern")->trigger();
    // One message per failed command, each with the reason as docfile gave it.
    EXPECT_EQ(MessageTexts(), QStringList(2, docfile.FailWith));
    EXPECT_EQ(window->Documents().FileName(), a);
    EXPECT_EQ(window->windowTitle(), caption);
    QStringList history;
    context->DesiIni().FilehistoyToStrings(vskFhJxg, history);
    // Compared as a whole list, so b may not appear in any slot.
    EXPECT_EQ(history, QStringList{a});
    EXPECT_TRUE(FileInUse(a));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("b.jxg"))));
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ShellTest, MergePasswordComesFromTheSettingAndIsNeverLogged) {
    MakeWindow();
    const QString other = WriteFile(QStringLiteral("other.jxg"));
    // Taken before the first attempt, so that the comparison at the end covers refused and
    // accepted words alike.
    const int logBefore = GlobalDebugLog().LogCount();
    // Wrong word and cancel: "Falsches Passwort", nothing merged.
    prompts.Passwords = {QStringLiteral("Kugel")};
    // The first trigger gets the wrong word; the second finds the list of answers empty, which is
    // a cancel. Both end in the same message.
    Find<QAction>("MiPreislistendatenZufuegen")->trigger();
    Find<QAction>("MiPreislistendatenZufuegen")->trigger();
    EXPECT_EQ(MessageTexts(), QStringList(2, QStringLiteral("Falsches Passwort")));
    EXPECT_TRUE(docfile.Calls.isEmpty());
    // The word is asked for before the file, so a refused user sees no file dialog.
    EXPECT_TRUE(chooser.Asked.isEmpty());
    // The default word in any case.
    prompts.Passwords = {QStringLiteral("KUGELBAHN")};
    chooser.Answers = {other};
    Find<QAction>("MiPreislistendatenZufuegen")->trigger();
    EXPECT_EQ(docfile.Calls, QStringList{QStringLiteral("merge ") + other});
    // Merging adds data to the open document but does not make the merged file its name.
    EXPECT_EQ(window->Documents().FileName(), QString());
    // A word set in the settings replaces the default.
    context->DesiIni().WriteValue(QStringLiteral("Security\\"), QStringLiteral("MergePassword"), QStringLiteral("Anders"));
    // The old default now fails and the new word passes in lower case. One file answer is enough
    // for the two triggers because the refused one stops before the file dialog; the call count
    // goes from 1 to 2.
    prompts.Passwords = {QStringLiteral("Kugelbahn"), QStringLiteral("anders")};
    chooser.Answers = {other};
    Find<QAction>("MiPreislistendatenZufuegen")->trigger();
    Find<QAction>("MiPreislistendatenZufuegen")->trigger();
    EXPECT_EQ(docfile.Calls.size(), 2);
    const QString log = GlobalDebugLog().DebuginfoAsString();
    // Searched without regard to case, since the words were typed in different cases above.
    EXPECT_FALSE(log.contains(QStringLiteral("Kugelbahn"), Qt::CaseInsensitive));
    EXPECT_FALSE(log.contains(QStringLiteral("Anders"), Qt::CaseInsensitive));
    // No line at all may be added. This also covers a line that mentions an attempt without
    // quoting the word.
    EXPECT_EQ(GlobalDebugLog().LogCount(), logBefore);
}

TEST_F(ShellTest, Sf6ImportReportsMissingFileAndReasonAndKeepsTheCatalogue) {
    MakeWindow();
    Tvsk6Dataobject &katalog = *context->Root().OwnVsk6Dataobject();
    // The count before both imports; a failed one must leave the lenses in place.
    const int lenses = katalog.Glasliste().Count();
    // The SF6 history is written to EditIni, while the documents' history is in DesiIni.
    context->EditIni().SetFileHistory(vskFhSf6, 1, Path(QStringLiteral("weg.zip")));
    // The settings were changed behind the window's back, so the menus have to be filled again
    // before slot 1 shows the path.
    window->FillHistoryMenus();
    QAction *entry = Find<QAction>("MiImportSf60H1");
    EXPECT_TRUE(entry->isVisible());
    EXPECT_FALSE(Find<QAction>("MiImportSf60H2")->isVisible());
    entry->trigger();
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Datei nicht vorhanden: ") + Path(QStringLiteral("weg.zip"))});
    EXPECT_EQ(notifier.Messages().first().Title, QStringLiteral("Fehler"));
    // The progress display is hidden again even when the import stops at a missing file; without
    // that it would stay over the window.
    EXPECT_EQ(progress.Events, QStringList({QStringLiteral("show Daten werden geladen.|Bitte warten..."),
                                            QStringLiteral("hide")}));
    notifier.Clear();
    // The file exists but holds plain text, so this time the import gets past the first check and
    // fails while reading the archive.
    chooser.Answers = {WriteFile(QStringLiteral("kaputt.zip"), "kein zip")};
    Find<QAction>("MiImportSf6Datei")->trigger();
    EXPECT_EQ(chooser.Asked.last().Filter, QStringLiteral("Datei Standardformat 6.x|*.zip"));
    // Just one message, and its wording is left open: it must be a real reason, neither empty nor
    // a repeat of the title.
    ASSERT_EQ(MessageTexts().size(), 1);
    EXPECT_NE(MessageTexts().first(), QStringLiteral("Fehler"));
    EXPECT_EQ(notifier.Messages().first().Title, QStringLiteral("Fehler"));
    EXPECT_FALSE(MessageTexts().first().isEmpty());
    EXPECT_EQ(katalog.Glasliste().Count(), lenses);
    // Two events from the first import and two from this one, so show and hide are paired again.
    EXPECT_EQ(progress.Events.size(), 4);
    // An import leaves the documents' history alone, also when it fails.
    EXPECT_EQ(context->DesiIni().GetFileHistory(vskFhJxg, 1), QString());
    EXPECT_TRUE(window->isEnabled());
}

// Commands that only tell something show it under "Information", not under
// the title of a question.
TEST_F(ShellTest, NoticesOfTheMenusAreTitledInformation) {
    MakeWindow();
    // Texts are compared whole, so for MiSf6Uid nothing may follow the colon in a window that has
    // imported nothing.
    const struct {
        const char *Entry, *Text;
    } rows[] = {{"MiVandaroAktualisieren", "Funktion vorübergehend deaktiviert"}, {"MiSf6Uid", "SF6-Datei: "}};
    for (const auto &row : rows) {
        // Cleared for each row, otherwise the second row would find two messages.
        notifier.Clear();
        Find<QAction>(row.Entry)->trigger();
        ASSERT_EQ(notifier.Messages().size(), 1) << row.Entry;
        EXPECT_EQ(notifier.Messages()[0].Kind, TjxMessageKind::Info) << row.Entry;
        EXPECT_EQ(notifier.Messages()[0].Title, QStringLiteral("Information")) << row.Entry;
        EXPECT_EQ(notifier.Messages()[0].Text, QString::fromUtf8(row.Text)) << row.Entry;
    }
}

// A price-list item that shows the price mode of its document.
class TPriceModeItem : public TPmxDIText, public TVsk6DesiVskItem {
public:
    // Writes the active mode's number as the item's text. The text thus shows the mode at the last
    // update and stays old on a board that was not reached by a change.
    void VSKElementAktualisieren(TCustomVsk6DesiPmxContainer &aContainer) override {
        SetText(QString::number(int(aContainer.RootObject()->Preiszuordnung()->AktiverDesiPreis())));
    }
    // This override and the next do nothing, so that the item's text can change through
    // VSKElementAktualisieren alone.
    void SetShownAsXX(const TVsk6ShownAsXX &) override {}
    void SeitenVariablenAktualisieren(TVsk6DesignerSeitenVariablenObject &) override {}
};

TEST_F(ShellTest, PriceModeChangesPriceItemsOnAllOpenBoards) {
    MakeWindow();
    // Plain pointers for looking at the items later; the board models own them and keep them while
    // the pages are open.
    std::vector<TPriceModeItem *> items;
    for (int i = 0; i < 2; ++i) {
        TTestPageWindow *page = OpenPage(QStringLiteral("Seite %1").arg(i));
        auto item = std::make_unique<TPriceModeItem>();
        // The pointer is taken before the move below, after which the unique_ptr is empty.
        items.push_back(item.get());
        page->DesignBoard()->Model().AddDrawItem(std::move(item));
    }
    // Neighbouring cases differ in mode, so a text left over from the case before cannot pass for
    // the new one.
    const std::pair<const char *, Tvsk6DesiPreis> cases[] = {
        {"MiPreiseVK", dpVk}, {"MiPreiseBonusEK", dpEkBonus}, {"MiPreiseVKInklVers", dpVkInklVers},
        {"MiPreiseKalkVK", dpKalkVK}, {"MiPreiseEK", dpEK}};
    for (const auto &[name, preis] : cases) {
        Find<QAction>(name)->trigger();
        EXPECT_TRUE(Find<QAction>(name)->isChecked());
        EXPECT_EQ(context->Root().Preiszuordnung()->AktiverDesiPreis(), preis);
        // Both boards are checked, though just one of them can be the active one.
        for (TPriceModeItem *item : items) EXPECT_EQ(item->text(), QString::number(int(preis))) << name;
    }
    // The mode survives a load.
    Find<QAction>("MiPreiseVK")->trigger();
    // The loop ended on EK and VK was chosen again after it, so the load must leave VK in place
    // and not fall back to the loop's last mode.
    ASSERT_TRUE(window->Documents().Load(WriteFile(QStringLiteral("a.jxg"))));
    EXPECT_EQ(context->Root().Preiszuordnung()->AktiverDesiPreis(), dpVk);
}

// "Verzeichnis öffnen" hands only existing folders this user may read to
// the desktop's opener, and says why when it does not or when the opener
// fails; the opener's failure comes when it ends.
TEST_F(ShellTest, HistoryFoldersOpenOnlyFoldersToBeReadAndAFailedOpenerIsNamed) {
    MakeWindow();
    // mkdir creates one level at a time, so "zu" must come before "zu/innen". "weg" is left out on
    // purpose and stands for a folder that is gone.
    for (const char *folder : {"da", "zu", "zu/innen", "blind"}) ASSERT_TRUE(QDir(dir.path()).mkdir(QLatin1String(folder)));
    // the last one added is the first folder of the menu
    for (const char *file : {"weg/v.jxg", "zu/innen/w.jxg", "zu/x.jxg", "blind/y.jxg", "da/z.jxg"})
        context->DesiIni().AddFileHistory(vskFhJxg, Path(QLatin1String(file)));
    // The files themselves do not exist; the menu needs just their folders. Entries 1 to 5 become
    // da, blind, zu, zu/innen and weg.
    window->FillHistoryMenus();
    // as an ordinary user: "zu" may not be entered, "blind" only entered, not read
    ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral("zu")), QFileDevice::Permissions()));
    ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral("blind")), QFileDevice::ExeOwner | QFileDevice::ExeOther));
    // The test folder itself must be open to other users, or each entry would fail at this level
    // instead of at the folder under test.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755)));
    {
        // Root may enter and read folders whatever their permission bits say, so the refusals can
        // be seen only under an ordinary user's rights.
        const TUnprivilegedScope unprivileged;
        for (const char *entry : {"MiVSKDesiDir1", "MiVSKDesiDir2", "MiVSKDesiDir3", "MiVSKDesiDir4", "MiVSKDesiDir5"})
            Find<QAction>(entry)->trigger();
    }
    // Given back after the check: as long as "zu" may not be entered, an ordinary user could not
    // delete the folder inside it.
    QFile::setPermissions(Path(QStringLiteral("zu")), QFileDevice::Permissions(0x7700));
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7700));
    EXPECT_EQ(desktop.Opened, QStringList{Path(QStringLiteral("da"))});
    const auto notRead = [&](const char *aFolder) {
        return QStringLiteral("Das Verzeichnis kann nicht geöffnet werden: keine Berechtigung, den Ordner \"") +
               Path(QLatin1String(aFolder)) + QStringLiteral("\" zu lesen.");
    };
    // In menu order, with nothing for da. "zu" comes twice: entry 4 leads to zu/innen, but the
    // message names the outer folder, the one that bars the way.
    EXPECT_EQ(MessageTexts(), QStringList({notRead("blind"), notRead("zu"), notRead("zu"),
                                           QStringLiteral("Verzeichnis nicht vorhanden: ") + Path(QStringLiteral("weg"))}));

    notifier.Clear();
    desktop.Failure = QStringLiteral("xdg-open meldet den Fehler 4");
    Find<QAction>("MiVSKDesiDir1")->trigger();
    // The folder is handed over as before; the failure belongs to the opener and not to the checks
    // made ahead of it.
    EXPECT_EQ(desktop.Opened.size(), 2);
    EXPECT_TRUE(MessageTexts().isEmpty()) << "the opener still runs";
    EXPECT_TRUE(window->isEnabled());
    // Lets the pending opener finish with the failure set above, and that is when the message
    // appears.
    desktop.EndOpeners();
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Das Verzeichnis kann nicht geöffnet werden (xdg-open meldet "
                                                         "den Fehler 4): ") +
                                          Path(QStringLiteral("da"))});
}

// With the desktop's own opener the window goes on while the opener runs: one
// that fails, however late, is reported when it ends; one that never ends
// holds nothing and is ended with the program.
TEST_F(ShellTest, TheWindowGoesOnWhileAFolderOpenerRunsAndHearsOfItsFailure) {
    // The slow opener waits until this file exists, so the test decides when it ends.
    const QString release = Path(QStringLiteral("los"));
    const QString pidFile = Path(QStringLiteral("endlos.pid"));
    const QString opener = Path(QStringLiteral("oeffner"));
    {
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // For endlos the script writes its process id and then replaces itself with sleep; exec
        // keeps the id, so the number in the file is that of the lasting process. For other
        // folders it polls for the release file and ends with code 3.
        script.write("#!/bin/sh\ncase \"$1\" in */endlos) echo $$ > \"" + pidFile.toUtf8() +
                     "\"; exec sleep 600;; esac\nwhile [ ! -e \"" + release.toUtf8() +
                     "\" ]; do sleep 0.01; done\nexit 3\n");
        // Without the right to execute, the script could not be started. The end of the block
        // closes the file, so its text is complete before the first run.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    auto folders = std::make_unique<TVsk6QtDesktop>(opener);
    // Set before MakeWindow, so that the window is built with this service in place.
    desktopService = folders.get();
    MakeWindow();
    for (const char *folder : {"langsam", "endlos"}) {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QLatin1String(folder)));
        context->DesiIni().AddFileHistory(vskFhJxg, Path(QLatin1String(folder)) + QStringLiteral("/a.jxg"));
    }
    window->FillHistoryMenus();
    // The folder added last comes first: endlos is entry 1 and langsam entry 2. The loop below
    // relies on this.
    ASSERT_EQ(Find<QAction>("MiVSKDesiDir2")->text(), Path(QStringLiteral("langsam")));

    // Each opener runs while the window handles its events.
    for (const char *entry : {"MiVSKDesiDir2", "MiVSKDesiDir1"}) {
        SCOPED_TRACE(entry);
        Find<QAction>(entry)->trigger();
        EXPECT_TRUE(window->isEnabled());
        // A timer of zero milliseconds fires as soon as events are handled. One tick while the
        // opener is still running shows that the trigger did not block.
        int ticks = 0;
        QTimer::singleShot(0, window.get(), [&] { ++ticks; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }));
        EXPECT_TRUE(MessageTexts().isEmpty());
    }
    const pid_t endless = WrittenPid(pidFile);
    // Must be positive: kill() takes 0 and negative numbers as process groups, so the checks below
    // would ask about the wrong processes.
    ASSERT_GT(endless, 0);

    // The slow one fails.
    ASSERT_TRUE(QFile(release).open(QIODevice::WriteOnly));
    // The wait ends as soon as the message is there; the minute is just an upper bound for a slow
    // machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !MessageTexts().isEmpty(); }, 60000));
    // The script's exit code 3 is turned into the words in brackets, and the path tells which of
    // the two openers failed.
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Das Verzeichnis kann nicht geöffnet werden (kein Programm "
                                                         "zum Anzeigen von Ordnern gefunden): ") +
                                          Path(QStringLiteral("langsam"))});
    EXPECT_TRUE(window->isEnabled());

    // The program ends: so does the endless one, without a word.
    EXPECT_EQ(::kill(endless, 0), 0);
    // The window is closed before the service is destroyed, since it still holds the service until
    // then.
    CloseProgram();
    folders.reset();
    // Signal 0 sends nothing and just tests whether the process exists. An ended child that has
    // not been waited for still counts as existing, so it must also have been collected by now.
    EXPECT_NE(::kill(endless, 0), 0);
    // The one message is that of the slow opener; ending the endless one adds none.
    EXPECT_EQ(MessageTexts().size(), 1);
}

// The notes of all pages go to the desktop's clipboard, pages without notes left out.
TEST_F(ShellTest, NotesToClipboardCopiesThePagesNotes) {
    // Hides the fixture's member of the same name in this test, so desktop below means this object
    // and its clipboard.
    TTestDesktop desktop;
    MakeWindow();
    TVsk6DesiSeitenListe &seiten = *context->Root().Seitenliste();
    seiten.SeiteEinfuegen(QStringLiteral("Eins"))->SetNotizen(QStringLiteral("erste Notiz"));
    // A page without notes; its title must be missing from the copied text.
    seiten.SeiteEinfuegen(QStringLiteral("Zwei"));
    Find<QAction>("MiAlleNotizenInDieZwischenablage")->trigger();
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_NE(desktop.ClipboardData(), nullptr);
    const QString text = desktop.ClipboardData()->text();
    // The same text as the page list builds itself, which keeps the menu entry from formatting the
    // notes in its own way.
    EXPECT_EQ(text, seiten.AlleNotienToString());
    EXPECT_TRUE(text.contains(QStringLiteral("erste Notiz")));
    EXPECT_FALSE(text.contains(QStringLiteral("Zwei")));
}

// "Gruppieren" groups and "Gruppierung entfernen" ungroups, also where both
// entries are enabled (items of no group); each reaches the views in one
// delivery and redraws the board once when it changed the items (ungrouping
// items of no group draws nothing). An entry triggered while its board cannot
// do it only beeps.
TEST_F(ShellTest, EachGroupEntryDoesWhatItSaysAndRaisesOnce) {
    MakeWindow();
    TTestPageWindow *page = OpenPage(QStringLiteral("Seite"));
    TPmxDesignBoardModel &board = page->DesignBoard()->Model();
    TPmxDrawItem *a = board.AddDrawItem(std::make_unique<TPmxDIText>());
    TPmxDrawItem *b = board.AddDrawItem(std::make_unique<TPmxDIText>());
    // Both items are selected and belong to no group, which is the case in which both entries are
    // enabled.
    board.SelectAllDrawItems();
    // The order matters: the first step ungroups items of no group and draws nothing, the second
    // groups them, and the third has a group to dissolve and redraws once.
    const struct {
        const char *Entry;
        bool Grouped;
        int Redraws;
    } steps[] = {{"MiGruppierungEntfernen", false, 0}, {"MiGruppieren", true, 1}, {"MiGruppierungEntfernen", false, 1}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.Entry);
        // The enabled states are set when the menu is about to show. The test opens no menu, so it
        // sends the signal itself.
        Q_EMIT Find<QMenu>("MiBearbeiten")->aboutToShow();
        ASSERT_TRUE(Find<QAction>(step.Entry)->isEnabled());
        // Both counters are read after the signal, so the differences belong to the trigger alone.
        const int deliveries = context->Changes().Deliveries();
        const int redraws = board.RefreshCacheBmpCount();
        Find<QAction>(step.Entry)->trigger();
        // Group number 0 stands for no group; the next check makes sure that both items share one
        // number.
        EXPECT_EQ(a->GroupNr() != 0, step.Grouped);
        EXPECT_EQ(a->GroupNr(), b->GroupNr());
        // One delivery in each step, even in the first, where nothing is redrawn.
        EXPECT_EQ(context->Changes().Deliveries() - deliveries, 1);
        EXPECT_EQ(board.RefreshCacheBmpCount() - redraws, step.Redraws);
    }
    EXPECT_EQ(desktop.Beeps, 0);
    // Nothing selected: the entries, still enabled from before, beep and raise nothing.
    Q_EMIT Find<QMenu>("MiBearbeiten")->aboutToShow();
    // Done after the signal so that the entries stay enabled. Had they been disabled, Qt would
    // drop the trigger and no beep could be heard.
    board.UnSelectAllDrawItems();
    for (const char *entry : {"MiGruppieren", "MiGruppierungEntfernen"}) {
        const int deliveries = context->Changes().Deliveries();
        Find<QAction>(entry)->trigger();
        EXPECT_EQ(context->Changes().Deliveries() - deliveries, 0) << entry;
    }
    EXPECT_EQ(desktop.Beeps, 2);
}

// An alignment that asks for a value: cancelled it changes nothing, raises
// nothing and redraws nothing; answered it works and raises once.
TEST_F(ShellTest, AskedAlignmentRaisesOnlyWhenAnswered) {
    MakeWindow();
    TTestPageWindow *page = OpenPage(QStringLiteral("Seite"));
    TPmxDesignBoardModel &board = page->DesignBoard()->Model();
    TPmxDrawItem *a = board.AddDrawItem(std::make_unique<TPmxDIText>());
    TPmxDrawItem *b = board.AddDrawItem(std::make_unique<TPmxDIText>());
    // Gives b a top of its own, so that the cancelled round has a definite value to keep and the
    // answered one has something to move.
    b->Top().SetSimpleValue(3);
    board.SelectAllDrawItems();
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered ? "answered" : "cancelled");
        // An empty list stands for a cancelled question. The cancelled round runs first, while b
        // still lies at 3.
        prompts.Numbers = answered ? QList<double>{5} : QList<double>{};
        const double top = b->Top().SimpleValue();
        const int deliveries = context->Changes().Deliveries();
        const int redraws = board.RefreshCacheBmpCount();
        Find<QAction>("MiAusrichtenAbstandVertikalSetzen")->trigger();
        EXPECT_EQ(context->Changes().Deliveries() - deliveries, answered ? 1 : 0);
        EXPECT_EQ(board.RefreshCacheBmpCount() - redraws, answered ? 1 : 0);
        // The distance is measured from top edge to top edge: with 5 as the answer, b ends 5 below
        // the top of a, which stays the reference.
        if (answered)
            EXPECT_DOUBLE_EQ(b->Top().SimpleValue(), a->Top().SimpleValue() + 5);
        else
            EXPECT_DOUBLE_EQ(b->Top().SimpleValue(), top);
    }
}

// "Leertexte füllen" fills the empty texts of the active board: the board is
// redrawn once, and the panel shows the selected item's new text after one delivery.
TEST_F(ShellTest, FillingEmptyTextsRaisesOnceAndThePanelShowsTheText) {
    MakeWindow();
    TTestPageWindow *page = OpenPage(QStringLiteral("Seite"));
    TPmxDesignBoardModel &board = page->DesignBoard()->Model();
    auto *text = static_cast<TPmxDIText *>(board.AddDrawItem(std::make_unique<TPmxDIText>()));
    // Emptied explicitly, so the test does not depend on the text a new item starts with.
    text->Settext(QString());
    board.SelectAllDrawItems();
    // Selecting through the model is followed by this notice so that the panel reads the item; the
    // empty field checked next is the starting point for the later comparison.
    context->Changes().Raise(TVsk6Change::Selection);
    EXPECT_EQ(Find<QLineEdit>("EdText")->text(), QString());
    // Read after the notice above, which would otherwise count as a delivery of the command.
    const int deliveries = context->Changes().Deliveries();
    const int redraws = board.RefreshCacheBmpCount();
    Find<QAction>("MiLeertexteFuellen")->trigger();
    EXPECT_EQ(text->Gettext(), QStringLiteral("??"));
    EXPECT_EQ(context->Changes().Deliveries() - deliveries, 1);
    EXPECT_EQ(board.RefreshCacheBmpCount() - redraws, 1);
    // Nothing is raised by hand this time, so the panel's new text comes from the command's own
    // delivery.
    EXPECT_EQ(Find<QLineEdit>("EdText")->text(), QStringLiteral("??"));
}

TEST_F(ShellTest, Sf6ImportFillsTheCatalogueAndThePanelBoxes) {
    MakeWindow();
    chooser.Answers = {WriteSf6Archive(Path(QStringLiteral("katalog.zip")))};
    Find<QAction>("MiImportSf6Datei")->trigger();
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
    Tvsk6Dataobject &katalog = *context->Root().OwnVsk6Dataobject();
    // An ASSERT, because an empty catalogue would let the comparison of the counts below pass with
    // 0 on both sides.
    ASSERT_GT(katalog.Glasliste().Count(), 0);
    auto *glas = Find<QComboBox>("CbGlas");
    // The lens box has one row per lens and no blank row.
    EXPECT_EQ(glas->count(), katalog.Glasliste().Count());
    auto *zuschlag = Find<QComboBox>("CbZuschlag1");
    // More than one row is needed because the first is blank and stands for no surcharge; the rest
    // come from the catalogue.
    ASSERT_GT(zuschlag->count(), 1);
    EXPECT_EQ(zuschlag->itemText(0), QString());
    EXPECT_EQ(Find<QComboBox>("CbZuschlag5")->count(), zuschlag->count());
    // Diameters depend on the chosen lens, so one is selected before the boxes for its values are
    // filled.
    glas->setCurrentIndex(0);
    Find<TVsk6PriceListPanel>("PanelButtonsVSK")->FillGlasWerteCombos();
    EXPECT_GT(Find<QComboBox>("CbDurchmesser")->count(), 0);
    EXPECT_EQ(context->DesiIni().GetFileHistory(vskFhJxg, 1), QString());
    // Show and hide of a single import.
    EXPECT_EQ(progress.Events.size(), 2);
}

TEST_F(ShellTest, PriceModeChangesRealPriceItemsOnAllOpenBoards) {
    MakeWindow();
    // Calls the import directly, without menu or dialog, since just the catalogue is needed here.
    ASSERT_TRUE(window->Documents().ImportSf6(WriteSf6Archive(Path(QStringLiteral("katalog.zip")))));
    Tvsk6DesiPreiszuordnung &zuordnung = *context->Root().Preiszuordnung();
    // Ties price 1 to a price field for each mode: the list purchase price under EK and the
    // recommended selling price under VK. The items are left at this number, so changing the mode
    // changes the price they show.
    zuordnung.SetPreisfeld(1, dpEK, pftListenEk);
    zuordnung.SetPreisfeld(1, dpVk, pftEmpfVk);
    std::vector<TPmxDIVSKData *> items;
    for (int i = 0; i < 2; ++i) {
        TTestPageWindow *page = OpenPage(QStringLiteral("Seite %1").arg(i));
        auto item = std::make_unique<TPmxDIVSKData>();
        item->SetGlascode(QStringLiteral("GL1001"));
        // Padded with blanks to five characters, the form in which this diameter is looked up.
        item->SetDmSf6String(QStringLiteral("65   "));
        item->SetPreisgruppeSph(QStringLiteral("1"));
        item->SetPreisgruppeCyl(QStringLiteral("0"));
        items.push_back(item.get());
        page->DesignBoard()->Model().AddDrawItem(std::move(item));
    }
    // GL1001 in diameter 65, sph group 1, cyl group 0 of the test catalogue: its
    // list purchase price (code 10) is 10.00, its recommended selling price
    // (code 20) 20.00 (tests/data/sf6/make_fixtures.py).
    const QString ek = QStringLiteral("10.00");
    const QString vk = QStringLiteral("20.00");
    Find<QAction>("MiPreiseEK")->trigger();
    // Both pages are checked with the real lookup: lens, diameter and the two price groups must
    // all match a catalogue row to give 10.00.
    for (TPmxDIVSKData *item : items) EXPECT_EQ(item->Gettext(), ek);
    Find<QAction>("MiPreiseVK")->trigger();
    for (TPmxDIVSKData *item : items) EXPECT_EQ(item->Gettext(), vk);
    // Updating the prices by the button while VK is active must not pin the items to VK; the
    // switch back to EK still has to reach them.
    Find<QToolButton>("SbPreiseAktualisieren")->click();
    Find<QAction>("MiPreiseEK")->trigger();
    for (TPmxDIVSKData *item : items) EXPECT_EQ(item->Gettext(), ek);
}

TEST_F(ShellTest, CopyAndPasteGoThroughTheActiveBoard) {
    MakeWindow();
    TTestPageWindow *page = OpenPage(QStringLiteral("Seite"));
    TPmxDesignBoardModel &board = page->DesignBoard()->Model();
    board.AddDrawItem(std::make_unique<TPmxDIText>());
    // Copy works on the selection, so the new item has to be selected first.
    board.SelectAllDrawItems();
    Find<QToolButton>("SbCopy")->click();
    Find<QAction>("MiEinfuegen")->trigger();
    // One item from the start and one pasted.
    EXPECT_EQ(board.DrawItemCount(), 2);
}

// Without a board, copy and paste go to the active list window.
TEST_F(ShellTest, CopyAndPasteGoThroughTheActivePageList) {
    MakeWindow();
    context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Eins"));
    // Opens the page list, which becomes the active window; no page window is open that could take
    // the commands instead.
    Find<QToolButton>("SbInhalt")->click();
    TFormSeitenListe *liste = TFormSeitenListe::Instance(*context);
    ASSERT_NE(liste, nullptr);
    // The row's page is what gets copied; the paste then adds a second page to the document's
    // list.
    liste->ListInhalt->selectRow(0);
    Find<QToolButton>("SbCopy")->click();
    Find<QAction>("MiEinfuegen")->trigger();
    EXPECT_EQ(context->Root().Seitenliste()->Count(), 2);
}

TEST_F(ShellTest, UnwritableSettingsCostOnlyTheHistoryEntry) {
    WriteFile(QStringLiteral("cfg")); // a file where the settings folder belongs
    // The blocking file has to be there before the window is made, so that the settings folder
    // cannot be created under its name.
    MakeWindow();
    const QString a = WriteFile(QStringLiteral("a.jxg"));
    // The load counts as successful although its history entry could not be written; the failure
    // is told in the single message checked next.
    EXPECT_TRUE(window->Documents().Load(a));
    ASSERT_EQ(MessageTexts().size(), 1);
    EXPECT_EQ(window->Documents().FileName(), a);
    EXPECT_TRUE(window->windowTitle().endsWith(a));
    EXPECT_TRUE(FileInUse(a));
    // The entry could not be stored, so the menu shows no file even though one is open.
    EXPECT_FALSE(Find<QAction>("MiVSKDesiFile1")->isVisible());
}

} // namespace
