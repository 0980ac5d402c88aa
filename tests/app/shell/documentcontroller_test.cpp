// The document controller on its own: a context with scripted services and a
// view that records what it is told, no main window. The open file's lock,
// refusals and failures that keep the open document, what the view hears,
// merge, SF6 import, PDF and control data, and the recent files.
#include "shellfixture.h"

#include "app/print/printtestutil.h" // the PDF printer

#include "app/core/changes.h"
#include "app/core/settings.h"
#include "app/print/printengine.h"
#include "app/shell/documentcontroller.h"
#include "designer/baseobject.h"
#include "designer/documentfile.h"
#include "designer/pages.h"
#include "designer/vskdata.h"
#include "foundation/filelocker.h"
#include "foundation/filewrite.h"
#include "foundation/systemerrors.h"
#include "support/filesizelimit.h"
#include "support/logcapture.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cerrno>
#include <functional>

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Notes each report; "(busy)" when the owner was disabled at the time.
class TRecordingView : public TVsk6DocumentView {
public:
    QWidget Owner;
    QStringList Calls;
    QWidget *DialogOwner() override { return &Owner; }
    void CloseDocumentWindows() override { Note(QStringLiteral("close")); }
    void DocumentFileChanged() override { Note(QStringLiteral("file")); }
    void RecentFilesChanged() override { Note(QStringLiteral("recent")); }
    // And what the controller raises on the context's change notification.
    void Follow(TVsk6AppContext &aContext) {
        QObject::connect(&aContext.Changes(), &TVsk6Changes::Changed, &Owner, [this](TVsk6ChangeKinds aKinds) {
            if (aKinds.testFlag(TVsk6Change::Document)) Note(QStringLiteral("document"));
            if (aKinds.testFlag(TVsk6Change::Catalogue)) Note(QStringLiteral("catalogue"));
        });
    }

private:
    void Note(const QString &aWhat) { Calls << (Owner.isEnabled() ? aWhat : aWhat + QStringLiteral(" (busy)")); }
};

// The document's own file, noting whether the open file, and the file it
// reads, are locked while it works.
struct TProbingDocumentFile : TVsk6DesignerDocumentFile {
    const TVsk6DocumentController *Controller = nullptr;
    QStringList Open;
    QStringList Read;
    void Note(const QString &aWhat) {
        const QString open = Controller->FileName();
        if (!open.isEmpty()) Open << aWhat + (FileInUse(open) ? QStringLiteral(": locked") : QStringLiteral(": free"));
    }
    void LoadFromFile(TVsk6DesignerBaseObject &aRoot, const QString &aName,
                      const std::function<void()> &aBeforeReplace) override {
        Note(QStringLiteral("load"));
        Read << QFileInfo(aName).fileName() + (FileInUse(aName) ? QStringLiteral(": locked") : QStringLiteral(": free"));
        TVsk6DesignerDocumentFile::LoadFromFile(aRoot, aName, aBeforeReplace);
    }
    void SaveToFile(TVsk6DesignerBaseObject &aRoot, const QString &aName, bool aViewerExtras,
                    const TjxBeforeReplace &aBeforeReplace) override {
        Note(QStringLiteral("save"));
        TVsk6DesignerDocumentFile::SaveToFile(aRoot, aName, aViewerExtras, aBeforeReplace);
    }
};

// Another copy of the program holds the file for the scope.
class THeldElsewhere {
public:
    explicit THeldElsewhere(const QString &aFile) : fFd(::open(QFile::encodeName(aFile).constData(), O_RDONLY)) {
        EXPECT_GE(fFd, 0);
        EXPECT_EQ(::flock(fFd, LOCK_EX | LOCK_NB), 0);
    }
    ~THeldElsewhere() { ::close(fFd); }
    THeldElsewhere(const THeldElsewhere &) = delete;
    THeldElsewhere &operator=(const THeldElsewhere &) = delete;

private:
    int fFd;
};

QString InUse(const QString &aFile) {
    return QStringLiteral("Datei \"") + aFile +
           QStringLiteral("\" wird von einem anderen Programm bearbeitet und kann nicht geladen werden");
}

class DocumentControllerTest : public ::testing::Test, protected TTestProgram {
protected:
    DocumentControllerTest() : output(Path(QStringLiteral("drucker.pdf"))) {
        RegisterPmxClasses();
        RegisterVsk6DesignerClasses();
        printTarget = &output;
    }
    // The controller goes before the context.
    ~DocumentControllerTest() override {
        documents.reset();
        engine.reset();
    }

    // The context on the scripted services and the document file (nullptr: none).
    void Make(TVsk6DocumentFile *aDocumentFile) {
        StartContext(notifier, aDocumentFile, Path(QStringLiteral("cfg/vsk6Designer.ini")),
                     Path(QStringLiteral("cfg/vsk6edit.ini")));
        engine = std::make_unique<TVsk6PrintEngine>(output, chooser);
        engine->SetWindow(&view.Owner);
        view.Follow(*context);
        documents = std::make_unique<TVsk6DocumentController>(*context, view, *engine);
    }
    QString Path(const QString &aName) const { return dir.filePath(aName); }
    QString WriteFile(const QString &aName) {
        QFile file(Path(aName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return file.fileName();
    }
    QStringList MessageTexts() const {
        QStringList texts;
        for (const TjxMessage &m : notifier.Messages()) texts.append(m.Text);
        return texts;
    }

    QTemporaryDir dir;
    TjxRecordingNotifier notifier;
    TScriptedDocumentFile docfile;
    TProbingDocumentFile realDocfile;
    TVsk6DesignerDocumentFile plainDocfile;
    TTestPrintOutput output;
    TRecordingView view;
    std::unique_ptr<TVsk6PrintEngine> engine;
    std::unique_ptr<TVsk6DocumentController> documents;
};

TEST_F(DocumentControllerTest, TheOpenFileStaysLockedAndTheLockFollowsLoadAndSave) {
    Make(&realDocfile);
    realDocfile.Controller = documents.get();
    context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Eins"));
    const QString a = Path(QStringLiteral("a.jxg"));
    const QString b = Path(QStringLiteral("b.jxg"));
    ASSERT_TRUE(documents->SaveAs(b));
    EXPECT_TRUE(FileInUse(b));
    ASSERT_TRUE(documents->SaveAs(a));
    EXPECT_FALSE(FileInUse(b));
    EXPECT_TRUE(FileInUse(a));

    // The open file loads again.
    view.Calls.clear();
    ASSERT_TRUE(documents->Load(a));
    EXPECT_EQ(view.Calls, QStringList({QStringLiteral("close (busy)"), QStringLiteral("recent"), QStringLiteral("file"),
                                       QStringLiteral("document")}));
    EXPECT_TRUE(FileInUse(a));
    ASSERT_TRUE(documents->Load(b));
    EXPECT_FALSE(FileInUse(a));
    EXPECT_TRUE(FileInUse(b));
    EXPECT_EQ(documents->FileName(), b);
    EXPECT_EQ(context->Root().ActualjxgFilename(), b);

    // A save replaces the file: the lock takes the new version, the backup is free.
    ASSERT_TRUE(documents->Save());
    EXPECT_TRUE(FileInUse(b));
    const QStringList backups = QDir(dir.path()).entryList({QStringLiteral("b.jxg.bak*")}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_FALSE(FileInUse(Path(backups.first())));
    // The open file never stood free while a load or save ran.
    EXPECT_EQ(realDocfile.Open, QStringList({QStringLiteral("save: locked"), QStringLiteral("load: locked"),
                                             QStringLiteral("load: locked"), QStringLiteral("save: locked")}));
    // Nor did the file being read, the open one or another.
    EXPECT_EQ(realDocfile.Read, QStringList({QStringLiteral("a.jxg: locked"), QStringLiteral("b.jxg: locked")}));

    // Another copy of the program holds a.
    {
        const THeldElsewhere held(a);
        EXPECT_FALSE(documents->Load(a));
    }
    EXPECT_EQ(MessageTexts(), QStringList{InUse(a)});
    EXPECT_EQ(documents->FileName(), b);
    EXPECT_TRUE(FileInUse(b));

    // The program ends: the file is free again.
    documents.reset();
    EXPECT_FALSE(FileInUse(b));
}

// The open document's file renamed or deleted by another program: "Speichern"
// writes it anew under its name, says so and holds its lock; the renamed file
// stays as it was, and free. A save after that has nothing to say.
TEST_F(DocumentControllerTest, ASaveOfADocumentWhoseFileWentSaysItIsWrittenAnew) {
    Make(&plainDocfile);
    context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Eins"));
    const QString a = Path(QStringLiteral("a.jxg"));
    const QString moved = Path(QStringLiteral("verschoben.jxg"));
    const struct {
        const char *What;
        bool Renamed;
    } cases[] = {{"renamed", true}, {"deleted", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(documents->SaveAs(a));
        QFile::remove(moved);
        ASSERT_TRUE(c.Renamed ? QFile::rename(a, moved) : QFile::remove(a));
        notifier.Clear();
        ASSERT_TRUE(documents->Save());
        EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Die Datei \"") + a +
                                              QStringLiteral("\" war nicht mehr vorhanden und wurde neu angelegt.")});
        EXPECT_TRUE(QFileInfo(a).isFile());
        EXPECT_TRUE(FileInUse(a));
        EXPECT_EQ(documents->FileName(), a);
        if (c.Renamed) { EXPECT_FALSE(FileInUse(moved)); }
        notifier.Clear();
        ASSERT_TRUE(documents->Save());
        EXPECT_EQ(MessageTexts(), QStringList());
    }
}

// Each refusal or failure keeps the open document's name, lock and history,
// tells the view nothing of a change, and leaves the window enabled.
TEST_F(DocumentControllerTest, RefusalsAndFailuresKeepTheOpenDocument) {
    Make(&docfile);
    const QString a = WriteFile(QStringLiteral("a.jxg"));
    const QString b = WriteFile(QStringLiteral("b.jxg"));
    ASSERT_TRUE(documents->Load(a));
    struct Case {
        const char *what;
        std::function<void()> run;
        QStringList messages;
        QStringList calls;
    };
    const QString voll = QStringLiteral("Speichern fehlgeschlagen: Datenträger voll");
    // a folder this user may not enter, as an ordinary user
    const QString closed = Path(QStringLiteral("zu"));
    ASSERT_TRUE(QDir().mkdir(closed));
    const QString behind = closed + QStringLiteral("/c.jxg");
    WriteFile(QStringLiteral("zu/c.jxg"));
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::Permissions()));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755)));
    const QString notEntered = QStringLiteral("Die Datei \"") + behind +
                               QStringLiteral("\" kann nicht geladen werden: keine Berechtigung, den Ordner \"") +
                               closed + QStringLiteral("\" zu lesen.");
    // a file this user may not read
    const QString secret = WriteFile(QStringLiteral("geheim.zip"));
    ASSERT_TRUE(QFile::setPermissions(secret, QFileDevice::Permissions()));
    const QString notRead =
        QStringLiteral("Die Datei \"") + secret + QStringLiteral("\" kann nicht geladen werden: keine Berechtigung, sie zu lesen.");
    const QList<Case> cases{
        {"missing file", [&] { EXPECT_FALSE(documents->Load(Path(QStringLiteral("fehlt.jxg")))); },
         {QStringLiteral("Datei nicht vorhanden: ") + Path(QStringLiteral("fehlt.jxg"))}, {}},
        {"missing file merged", [&] { EXPECT_FALSE(documents->Merge(Path(QStringLiteral("fehlt.jxg")))); }, {}, {}},
        {"file in a folder that may not be entered",
         [&] {
             const TUnprivilegedScope unprivileged;
             EXPECT_FALSE(documents->Load(behind));
             EXPECT_FALSE(documents->Merge(behind));
             EXPECT_FALSE(documents->ImportSf6(behind));
         },
         {notEntered, notEntered, notEntered}, {}},
        {"file that may not be read",
         [&] {
             const TUnprivilegedScope unprivileged;
             EXPECT_FALSE(documents->Load(secret));
             EXPECT_FALSE(documents->Merge(secret));
             EXPECT_FALSE(documents->ImportSf6(secret));
         },
         {notRead, notRead, notRead}, {}},
        {"held by another copy",
         [&] {
             const THeldElsewhere held(b);
             EXPECT_FALSE(documents->Load(b));
         },
         {InUse(b)}, {}},
        {"save as onto a file another copy holds",
         [&] {
             const THeldElsewhere held(b);
             EXPECT_FALSE(documents->SaveAs(b));
             QFile written(b);
             ASSERT_TRUE(written.open(QIODevice::ReadOnly));
             EXPECT_EQ(written.readAll(), QByteArray("x"));
         },
         {QStringLiteral("Datei \"") + b +
          QStringLiteral("\" wird von einem anderen Programm bearbeitet und kann nicht gespeichert werden")},
         {}},
        // The document's windows stay open: they close only once a file was read.
        {"load fails",
         [&] {
             docfile.FailWith = QStringLiteral("Kein Dokument");
             EXPECT_THROW(documents->Load(b), Exception);
         },
         {}, {}},
        {"merge fails",
         [&] {
             docfile.FailWith = QStringLiteral("Kein Dokument");
             EXPECT_THROW(documents->Merge(b), Exception);
         },
         {}, {}},
        {"save as fails",
         [&] {
             docfile.FailWith = voll;
             EXPECT_FALSE(documents->SaveAs(b));
         },
         {voll}, {}},
        {"save fails",
         [&] {
             docfile.FailWith = voll;
             EXPECT_FALSE(documents->Save());
         },
         {voll}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        notifier.Clear();
        view.Calls.clear();
        c.run();
        docfile.FailWith.clear();
        EXPECT_EQ(MessageTexts(), c.messages);
        EXPECT_EQ(view.Calls, c.calls);
        EXPECT_EQ(documents->FileName(), a);
        EXPECT_EQ(context->DesiIni().GetFileHistory(vskFhJxg, 1), a);
        EXPECT_EQ(context->DesiIni().GetFileHistory(vskFhJxg, 2), QString());
        EXPECT_TRUE(FileInUse(a));
        EXPECT_FALSE(FileInUse(b));
        EXPECT_TRUE(view.Owner.isEnabled());
    }
    QFile::setPermissions(closed, QFileDevice::Permissions(0x7700));
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7700));
}

TEST_F(DocumentControllerTest, SaveWithoutNameAsksAsSaveAsAndTakesTheNewName) {
    Make(&docfile);
    // Without a name "Speichern" is "Speichern unter"; cancelled, nothing is written.
    EXPECT_FALSE(documents->Save());
    ASSERT_EQ(chooser.Asked.size(), 1);
    EXPECT_EQ(chooser.Asked.last().Title, QStringLiteral("Speichern unter"));
    EXPECT_TRUE(docfile.Calls.isEmpty());
    EXPECT_TRUE(documents->FileName().isEmpty());
    const QString s = Path(QStringLiteral("neu.jxg"));
    chooser.Answers = {s};
    documents->SetViewerExtras(true);
    view.Calls.clear();
    ASSERT_TRUE(documents->Save());
    EXPECT_EQ(docfile.Calls, QStringList{QStringLiteral("save ") + s + QStringLiteral(" +viewer")});
    EXPECT_EQ(view.Calls, QStringList({QStringLiteral("file"), QStringLiteral("recent")}));
    EXPECT_EQ(chooser.Asked.last().Title, QStringLiteral("Speichern unter"));
    EXPECT_EQ(documents->FileName(), s);
    EXPECT_EQ(documents->RecentFiles().Documents.value(0), s);
    // "Speichern" writes the same file without asking; the recent-file menus are left alone.
    documents->SetViewerExtras(false);
    view.Calls.clear();
    ASSERT_TRUE(documents->Save());
    EXPECT_EQ(chooser.Asked.size(), 2);
    EXPECT_EQ(docfile.Calls.last(), QStringLiteral("save ") + s);
    EXPECT_EQ(view.Calls, QStringList{QStringLiteral("file")});
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(DocumentControllerTest, WithoutDocumentFileNothingLoadsSavesOrMerges) {
    Make(nullptr);
    const QString a = WriteFile(QStringLiteral("a.jxg"));
    chooser.Answers = {a, a};
    prompts.Passwords = {QStringLiteral("Kugelbahn")};
    EXPECT_FALSE(documents->Available());
    EXPECT_FALSE(documents->Load(a));
    EXPECT_FALSE(documents->SaveAs(a));
    EXPECT_FALSE(documents->ChooseAndSaveAs());
    EXPECT_FALSE(documents->ChooseAndMerge());
    EXPECT_FALSE(documents->Merge(a));
    EXPECT_TRUE(documents->FileName().isEmpty());
    EXPECT_FALSE(FileInUse(a));
    EXPECT_TRUE(chooser.Asked.isEmpty());
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(DocumentControllerTest, MergeAndSf6ImportReportTheirChange) {
    Make(&docfile);
    const QString other = WriteFile(QStringLiteral("other.jxg"));
    prompts.Passwords = {QStringLiteral("kugelbahn")};
    chooser.Answers = {other};
    ASSERT_TRUE(documents->ChooseAndMerge());
    EXPECT_EQ(docfile.Calls, QStringList{QStringLiteral("merge ") + other});
    EXPECT_EQ(view.Calls, QStringList({QStringLiteral("close (busy)"), QStringLiteral("document")}));
    // The merge names and locks nothing.
    EXPECT_TRUE(documents->FileName().isEmpty());
    EXPECT_FALSE(FileInUse(other));
    EXPECT_TRUE(documents->RecentFiles().Documents.value(0).isEmpty());
    // A missing file is not merged, and says nothing.
    EXPECT_FALSE(documents->Merge(Path(QStringLiteral("fehlt.jxg"))));
    EXPECT_EQ(docfile.Calls.size(), 1);

    view.Calls.clear();
    chooser.Answers = {Path(QStringLiteral("weg.zip"))};
    // The message comes once the progress window is gone: it would cover it.
    QStringList progressAtMessage;
    notifier.OnShow = [&](const TjxMessage &) {
        progressAtMessage = progress.Events;
        return int(mrOk);
    };
    EXPECT_FALSE(documents->ChooseAndImportSf6());
    EXPECT_EQ(progressAtMessage.value(progressAtMessage.size() - 1), QStringLiteral("hide"));
    EXPECT_EQ(chooser.Asked.last().Filter, QStringLiteral("Datei Standardformat 6.x|*.zip"));
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Datei nicht vorhanden: ") + Path(QStringLiteral("weg.zip"))});
    EXPECT_EQ(progress.Events, QStringList({QStringLiteral("show Daten werden geladen.|Bitte warten..."),
                                            QStringLiteral("hide")}));
    // Nothing was read: the pages and the boxes are left alone.
    EXPECT_TRUE(view.Calls.isEmpty());
    EXPECT_TRUE(view.Owner.isEnabled());
}

TEST_F(DocumentControllerTest, PdfAndControlDataGoThroughTheFileChooser) {
    Make(&docfile);
    documents->ExportPdf(nullptr);
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Bitte öffnen Sie eine Seite")});
    TVsk6DesiSeite *seite = context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Eins"));
    chooser.Answers = {Path(QStringLiteral("seite.pdf"))};
    documents->ExportPdf(seite);
    ASSERT_EQ(chooser.Asked.size(), 1);
    EXPECT_EQ(chooser.Asked[0].Title, QStringLiteral("PDF erzeugen"));
    QFile pdf(Path(QStringLiteral("seite.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("drucker.pdf"))));

    // No price item has a control code: said so, no file asked for, an earlier export kept.
    const QString steuer = WriteFile(QStringLiteral("steuer.txt"));
    auto item = std::make_unique<TPmxDIVSKData>();
    TPmxDIVSKData *price = item.get();
    price->SetGlascode(QStringLiteral("ABC"));
    price->SetDMSlash(QStringLiteral("65"));
    seite->AddDrawItemX(std::move(item), QStringLiteral("Preis"));
    notifier.Clear();
    documents->ExportControlData();
    EXPECT_EQ(chooser.Asked.size(), 1);
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Es gibt keine Steuerdaten: kein VSK-Element auf den Seiten "
                                                         "hat einen Steuercode. Es wurde keine Datei geschrieben.")});
    QFile earlier(steuer);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("x"));
    earlier.close();

    // With one, its line goes into the file chosen.
    price->SetSteuercode(QStringLiteral("K1"));
    notifier.Clear();
    chooser.Answers = {steuer};
    documents->ExportControlData();
    ASSERT_EQ(chooser.Asked.size(), 2);
    EXPECT_EQ(chooser.Asked[1].Title, QStringLiteral("Exportdatei"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(earlier.readAll().startsWith("K1=YK1.LABC.D65."));
    EXPECT_TRUE(MessageTexts().isEmpty());
    EXPECT_TRUE(documents->FileName().isEmpty());
}

TEST_F(DocumentControllerTest, RecentFilesComeFromTheSettingsAndPresetTheChooser) {
    Make(&docfile);
    QDir(dir.path()).mkdir(QStringLiteral("da"));
    context->EditIni().SetFileHistory(vskFhSf6, 1, Path(QStringLiteral("katalog.zip")));
    context->DesiIni().AddFileHistory(vskFhJxg, Path(QStringLiteral("weg/x.jxg")));
    context->DesiIni().AddFileHistory(vskFhJxg, Path(QStringLiteral("da/y.jxg")));
    const TVsk6RecentFiles recent = documents->RecentFiles();
    EXPECT_EQ(recent.Sf6.value(0), Path(QStringLiteral("katalog.zip")));
    EXPECT_EQ(recent.Sf6.value(1), QString());
    EXPECT_EQ(recent.Documents.mid(0, 3),
              QStringList({Path(QStringLiteral("da/y.jxg")), Path(QStringLiteral("weg/x.jxg")), QString()}));
    EXPECT_EQ(recent.Folders, QStringList({Path(QStringLiteral("da")), Path(QStringLiteral("weg"))}));

    // Without an open file "Speichern unter" starts in the last folder, "Laden" nowhere.
    documents->ChooseAndSaveAs();
    documents->ChooseAndLoad();
    // With one, both start in its folder.
    ASSERT_TRUE(documents->Load(WriteFile(QStringLiteral("offen.jxg"))));
    documents->ChooseAndSaveAs();
    documents->ChooseAndLoad();
    EXPECT_EQ(chooser.Presets, QStringList({Path(QStringLiteral("da/*.jxg")), QStringLiteral("*.jxg"),
                                            Path(QStringLiteral("*.jxg")), Path(QStringLiteral("*.jxg"))}));

    documents->OpenRecentFolder(recent.Folders.value(0));
    documents->OpenRecentFolder(recent.Folders.value(1));
    EXPECT_EQ(desktop.Opened, QStringList{Path(QStringLiteral("da"))});
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Verzeichnis nicht vorhanden: ") + Path(QStringLiteral("weg"))});
}

// A second copy of the program trying "Laden" at every step of saving the
// file again and again never gets it: before the new version is written, as
// it is handed over and once kept, after it took the file's place, and after
// each save; the lock stays after the last. The saves replace the file as the
// document's save does (backup and rename), with a small content.
TEST_F(DocumentControllerTest, TheFileIsNeverFreeWhileItIsSavedAgainAndAgain) {
    struct TReplacingFile : TScriptedDocumentFile {
        std::function<void(const QString &)> Step;
        void SaveToFile(TVsk6DesignerBaseObject &, const QString &aName, bool,
                        const TjxBeforeReplace &aBeforeReplace) override {
            Step(QStringLiteral("writing"));
            Vsk6DocumentFile::ReplaceFileSafely(aName, "saved", QDateTime::currentDateTime(), true,
                                                [&](int aDescriptor) {
                                                    Step(QStringLiteral("handed over"));
                                                    aBeforeReplace(aDescriptor);
                                                    Step(QStringLiteral("kept"));
                                                });
            Step(QStringLiteral("in place"));
        }
    } replacing;
    Make(&replacing);
    const QString doc = Path(QStringLiteral("doc.jxg"));
    QStringList steps, taken;
    replacing.Step = [&](const QString &aStep) {
        steps << aStep;
        TjxFileLocker secondCopy;
        if (secondCopy.LockFile(doc, false)) taken << aStep;
    };
    ASSERT_TRUE(documents->SaveAs(doc));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(documents->Save());
        replacing.Step(QStringLiteral("saved"));
    }
    EXPECT_EQ(steps.count(QStringLiteral("in place")), 4);
    EXPECT_EQ(steps.count(QStringLiteral("saved")), 3);
    EXPECT_EQ(taken, QStringList()) << "of " << steps.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(FileInUse(doc));
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
}

// What a killed save left beside the file goes with the next save, of a new
// name too; a user's file of a like name and the temporaries of other files stay.
TEST_F(DocumentControllerTest, ASaveRemovesItsStaleTemporariesAndNoUsersFile) {
    Make(&docfile);
    const QString doc = Path(QStringLiteral("doc.jxg"));
    const QStringList others = {QStringLiteral("anderes.jxg.vskdesigner-aB3dE9xZ.tmp"),
                                QStringLiteral("doc.jxg.backup.tmp"), QStringLiteral("doc.jxg.aB3dE9.tmp"),
                                QStringLiteral("doc.jxg.vskdesigner-aB3dE9xZ.tmp.alt")};
    for (const QString &name : others) WriteFile(name);
    const QString stale = WriteFile(QStringLiteral("doc.jxg.vskdesigner-aB3dE9xZ.tmp"));
    ASSERT_TRUE(documents->SaveAs(doc));
    EXPECT_FALSE(QFile::exists(stale));
    WriteFile(QStringLiteral("doc.jxg.vskdesigner-aB3dE9xZ.tmp"));
    ASSERT_TRUE(documents->Save());
    EXPECT_FALSE(QFile::exists(stale));
    for (const QString &name : others) EXPECT_TRUE(QFile::exists(Path(name))) << name.toStdString();
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
}

// A name with a line break, which the file system takes: the document saves
// and loads without a message; the recent files leave it out, which is logged.
TEST_F(DocumentControllerTest, ANameWithALineBreakStaysOutOfTheRecentFilesWithoutAMessage) {
    Make(&docfile);
    const QString a = Path(QStringLiteral("a.jxg"));
    ASSERT_TRUE(documents->SaveAs(a));
    const TLogCapture log;
    for (const QString &name : {Path(QStringLiteral("zwei\nZeilen.jxg")), Path(QStringLiteral("Wagen\rRuecklauf.jxg"))}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(documents->SaveAs(name));
        EXPECT_TRUE(documents->Save());
        EXPECT_TRUE(documents->Load(name));
        EXPECT_EQ(documents->FileName(), name);
        EXPECT_TRUE(FileInUse(name));
    }
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(documents->RecentFiles().Documents, QStringList({a, QString(), QString(), QString(), QString()}));
    EXPECT_EQ(log.With(QStringLiteral("Zeilenumbruch")).size(), 6) << log.Lines().join(QLatin1Char('|')).toStdString();
}

// "Speichern unter" to every name the file system takes, then "Speichern"
// with its backups, twice in the same second.
TEST_F(DocumentControllerTest, TheLongestNamesAreSavedAndSavedAgain) {
    Make(&plainDocfile);
    for (const QString &name : {QString(251, QLatin1Char('n')) + QStringLiteral(".jxg"),
                                QString(125, QChar(u'ö')) + QStringLiteral(".jxg")}) {
        ASSERT_GE(QFile::encodeName(name).size(), 254);
        EXPECT_TRUE(documents->SaveAs(Path(name)));
        EXPECT_TRUE(documents->Save());
        EXPECT_TRUE(documents->Save());
        EXPECT_TRUE(FileInUse(Path(name)));
    }
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DocumentControllerTest, ARefusedLockSaysWhetherAnotherProgramHoldsTheFileOrItMayNotBeRead) {
    const QString f = QStringLiteral("/d/a.jxg");
    struct Case {
        int error;
        bool save;
        QString text;
    };
    const Case cases[] = {
        {EWOULDBLOCK, false, InUse(f)},
        {EWOULDBLOCK, true,
         QStringLiteral("Datei \"/d/a.jxg\" wird von einem anderen Programm bearbeitet und kann nicht gespeichert werden")},
        {EACCES, false, QStringLiteral("Die Datei \"/d/a.jxg\" kann nicht geladen werden: keine Berechtigung, sie zu lesen.")},
        {EPERM, false, QStringLiteral("Die Datei \"/d/a.jxg\" kann nicht geladen werden: keine Berechtigung, sie zu lesen.")},
        {EACCES, true,
         QStringLiteral("Die Datei \"/d/a.jxg\" wird nicht überschrieben: ohne Berechtigung, sie zu lesen, kann sie "
                        "nicht gegen ein anderes Programm gesperrt werden.")},
        {EIO, false,
         QStringLiteral("Die Datei \"/d/a.jxg\" kann nicht gesperrt werden: Ein-/Ausgabefehler; sie wird nicht geladen.")},
        {ENOLCK, true, QStringLiteral("Die Datei \"/d/a.jxg\" kann nicht gesperrt werden: ") + SystemErrorText(ENOLCK) +
                           QStringLiteral("; sie wird nicht überschrieben.")},
    };
    for (const Case &c : cases) EXPECT_EQ(Vsk6LockRefusalText(c.error, f, c.save), c.text) << c.error << c.save;

    // A file this user may not read, for "Laden" and "Speichern unter".
    Make(&docfile);
    const QString open = WriteFile(QStringLiteral("offen.jxg"));
    ASSERT_TRUE(documents->Load(open));
    const QString closed = WriteFile(QStringLiteral("zu.jxg"));
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::Permissions()));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7555)));
    bool loaded = true, saved = true;
    {
        const TUnprivilegedScope unprivileged;
        loaded = documents->Load(closed);
        saved = documents->SaveAs(closed);
    }
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7700));
    QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (loaded) GTEST_SKIP() << "the file can be read here all the same";
    EXPECT_FALSE(saved);
    EXPECT_EQ(MessageTexts(), QStringList({Vsk6LockRefusalText(EACCES, closed, false),
                                           Vsk6LockRefusalText(EACCES, closed, true)}));
    QFile written(closed);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("x"));
    EXPECT_EQ(documents->FileName(), open);
    EXPECT_TRUE(FileInUse(open));
}

// A save whose new version cannot be kept locked is saved and says so.
TEST_F(DocumentControllerTest, ALockThatCannotBeKeptAfterASaveIsReported) {
    struct TUnlockableFile : TScriptedDocumentFile {
        void SaveToFile(TVsk6DesignerBaseObject &aRoot, const QString &aName, bool aViewerExtras,
                        const TjxBeforeReplace &aBeforeReplace) override {
            TScriptedDocumentFile::SaveToFile(aRoot, aName, aViewerExtras, [&](int) { aBeforeReplace(-1); });
        }
    } unlockable;
    Make(&unlockable);
    const QString doc = Path(QStringLiteral("doc.jxg"));
    EXPECT_TRUE(documents->SaveAs(doc));
    EXPECT_EQ(documents->FileName(), doc);
    EXPECT_FALSE(FileInUse(doc));
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Die Datei \"") + doc +
                                          QStringLiteral("\" wurde gespeichert, kann aber nicht gesperrt werden: ") +
                                          SystemErrorText(EBADF) +
                                          QStringLiteral(". Ein anderes Programm kann sie jetzt öffnen.")});
}

// Every error shown is logged once, under the program's category, with the
// command and the file; a settings file that cannot be written is shown once.
TEST_F(DocumentControllerTest, ErrorsShownAreLoggedWithTheCommandAndTheFile) {
    Make(&docfile);
    const QString a = Path(QStringLiteral("a.jxg"));
    ASSERT_TRUE(documents->SaveAs(a));
    const QString ini = Path(QStringLiteral("cfg/vsk6Designer.ini"));
    QFile iniFile(ini);
    ASSERT_TRUE(iniFile.open(QIODevice::ReadOnly));
    const QByteArray settings = iniFile.readAll();
    iniFile.close();
    const TLogCapture log;
    const QString missing = Path(QStringLiteral("fehlt.jxg"));
    EXPECT_FALSE(documents->Load(missing));
    docfile.FailWith = QStringLiteral("Datenträger voll");
    EXPECT_FALSE(documents->Save());
    docfile.FailWith.clear();
    EXPECT_FALSE(documents->ImportSf6(missing));
    {
        // room for the document, none for the settings
        const TFileSizeLimit limit(16);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_TRUE(documents->Save());
        EXPECT_TRUE(documents->Save());
    }
    iniFile.open(QIODevice::ReadOnly);
    EXPECT_EQ(iniFile.readAll(), settings);
    const QStringList shown = MessageTexts();
    ASSERT_EQ(shown.size(), 4) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown[3].startsWith(QStringLiteral("Die Datei \"") + ini + QStringLiteral("\" wurde nicht geschrieben")))
        << shown[3].toStdString();
    const auto quoted = [](const QString &aFile) { return QLatin1Char('"') + aFile + QLatin1Char('"'); };
    const QStringList expected = {
        QStringLiteral("vsk.app: Laden ") + quoted(missing) + QStringLiteral(": Datei nicht vorhanden: ") + missing,
        QStringLiteral("vsk.app: Speichern ") + quoted(a) + QStringLiteral(": Datenträger voll"),
        QStringLiteral("vsk.app: Import SF6 ") + quoted(missing) + QStringLiteral(": Datei nicht vorhanden: ") + missing,
        QStringLiteral("vsk.app: Zuletzt geöffnete Dateien ") + quoted(a) + QStringLiteral(": ") + shown[3],
        QStringLiteral("vsk.app: Einstellungen ") + ini + QStringLiteral(": ") + shown[3],
    };
    EXPECT_EQ(log.With(QStringLiteral("vsk.")), expected);
    // written again once there is room
    EXPECT_TRUE(documents->Save());
    EXPECT_EQ(MessageTexts().size(), 4);
}

} // namespace
