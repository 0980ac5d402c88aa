#pragma once
// The document's file commands apart from the window that shows them: load,
// save, save as, merge ("Preislistendaten zufügen"), SF6 import, the PDF of
// the active page and the control-data export, and the recent files and
// folders. The controller owns the open document's file name and its lock:
// while a document is open its file stays locked against a second copy of the
// program, and nothing else locks or releases it. What a load, a merge or an
// import changed reaches the views through the context's change notification.

#include "foundation/filelocker.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class TPmxContainer;
class TVsk6AppContext;
class TVsk6PrintEngine;

// What the controller asks of the window that shows the document.
class TVsk6DocumentView {
public:
    virtual ~TVsk6DocumentView() = default;
    // Owner of dialogs and messages; disabled while a long command runs.
    virtual QWidget *DialogOwner() = 0;
    // Once the file to load or merge was read, before the document is
    // replaced or merged into: its windows close.
    virtual void CloseDocumentWindows() = 0;
    // The file name changed (caption, save button).
    virtual void DocumentFileChanged() = 0;
    // The recent files or folders changed.
    virtual void RecentFilesChanged() = 0;
};

// Why the file's lock was refused, for "Laden" (aForSave false) or
// "Speichern unter" over it, from the errno of the failed lock: another
// program holds it (EWOULDBLOCK), the file may not be read (EACCES, EPERM),
// or another reason.
QString Vsk6LockRefusalText(int aErrno, const QString &aFileName, bool aForSave);

struct TVsk6RecentFiles {
    QStringList Sf6;       // up to 4, the shared SF6 history
    QStringList Documents; // up to 5
    QStringList Folders;   // the documents' folders
};

class TVsk6DocumentController {
public:
    // The context, view and engine must outlive the controller.
    TVsk6DocumentController(TVsk6AppContext &aContext, TVsk6DocumentView &aView, TVsk6PrintEngine &aPrintEngine);
    ~TVsk6DocumentController();
    TVsk6DocumentController(const TVsk6DocumentController &) = delete;
    TVsk6DocumentController &operator=(const TVsk6DocumentController &) = delete;

    // The context has a document file: load, save and merge can run.
    bool Available() const;
    // The open document's file; empty before the first load or save.
    const QString &FileName() const { return fFileName; }
    // "Beim Speichern VSK6Viewer-Zusätze zufügen".
    void SetViewerExtras(bool aOn) { fViewerExtras = aOn; }

    // Each returns whether it did its work. Refusals and failed saves are
    // shown; a failed load or merge raises and leaves the document, its
    // windows, its name and its lock as they were.
    // "Laden": SaveChangesFirst, the file chooser, then Load.
    bool ChooseAndLoad();
    // A recent file: whether it is there, SaveChangesFirst, then Load.
    bool LoadRecent(const QString &aFileName);
    bool Load(const QString &aFileName);
    // "Speichern": the open file again; without a name, ChooseAndSaveAs.
    bool Save();
    // "Speichern unter": the file chooser, then SaveAs.
    bool ChooseAndSaveAs();
    bool SaveAs(const QString &aFileName);
    // "Preislistendaten zufügen": the merge password, the file chooser, then Merge.
    bool ChooseAndMerge();
    bool Merge(const QString &aFileName);
    // "Import SF6 ▸ Datei...": the file chooser, then ImportSf6.
    bool ChooseAndImportSf6();
    // The catalogue from an SF6 archive; price items of every page take the
    // replaced lens and coating codes. An archive that cannot be read, or
    // whose catalogue holds no lens, is refused with a message and changes
    // nothing.
    bool ImportSf6(const QString &aFileName);
    // "PDF-Erzeugen": the container of the active board (nullptr: none) into a PDF file.
    void ExportPdf(TPmxContainer *aContainer);
    // "XFDF - Inhaltsverknüpfung": the control data of the pages into a file.
    void ExportControlData();

    // The document changed since it was started, loaded or saved: it says so
    // itself (TVsk6DesignerBaseObject::Modified), from what a save would
    // write. Computed anew on every call.
    bool Modified() const;
    // The document's name in the question of SaveChangesFirst: its file's
    // name, "Unbenannt" before it has one.
    QString DocumentName() const;
    // Before a command that replaces or ends a changed document: "Die
    // Änderungen an "<name>" speichern?". "Ja" saves as "Speichern" does,
    // "Nein" goes on without saving, "Abbrechen" stops. Whether the command
    // may go on: True for an unchanged document, for "Nein", and for "Ja"
    // when the save was done; False for "Abbrechen" and for a save that
    // failed or was cancelled, and the document stays as it is.
    bool SaveChangesFirst();
    // The question of SaveChangesFirst, asked whether the document changed
    // or not (the caller knows it changed).
    bool AskToSaveChanges();

    TVsk6RecentFiles RecentFiles() const;
    // An existing folder of the recent folders, opened on the desktop; a
    // message when it is gone or may not be read, and when the desktop
    // cannot open it, which it may find out long after this returned.
    void OpenRecentFolder(const QString &aFolder);

private:
    // The dialog "Datei laden"; aName: in, the preset; out, the choice.
    bool ChooseDocument(QString &aName);
    QString DefaultSaveDir() const;
    void AddToDocumentHistory(const QString &aFileName);
    // A new locker holding the file's lock; nullptr when it cannot be locked,
    // aErrno then tells why (TjxFileLocker::LastError).
    static std::unique_ptr<TjxFileLocker> LockedFile(const QString &aFileName, int &aErrno);
    // A command may work on the file: the open file whose lock is held, no
    // file yet, or a file now locked into aLock. False: it cannot be locked,
    // aErrno tells why.
    bool LockUnlessHeld(const QString &aFileName, std::unique_ptr<TjxFileLocker> &aLock, int &aErrno) const;
    // The open document is the file now: its name and the recent files.
    void TakeFileName(const QString &aFileName);
    // Whether the file is there to be loaded; says why not.
    bool ThereToLoad(const QString &aFileName);
    // The archive's catalogue in place of the document's; the reason it was
    // refused, empty when it was taken over. An error thrown while reading is
    // logged under aWhere into aLogged.
    QString ReadSf6Catalogue(const QString &aFileName, const QString &aWhere, QSet<QString> &aLogged);
    void ReplaceEdvCodesOnAllPages();
    void ShowMissingFonts();
    // A notice and an error shown to the user.
    void Notice(const QString &aText);
    void Error(const QString &aText);
    // The document was loaded or merged into: every view follows.
    void DocumentChanged();
    // An SF6 catalogue was taken over: its views and the price items follow.
    void CatalogueChanged();
    // An error shown to the user, logged first under the command (aWhere);
    // with aLogged, not when it is logged there already.
    void ReportError(const QString &aWhere, const QString &aText, QSet<QString> *aLogged = nullptr);

    TVsk6AppContext &fContext;
    TVsk6DocumentView &fView;
    TVsk6PrintEngine &fPrintEngine;
    QString fFileName;
    bool fViewerExtras = false;
    // The open file's lock; nullptr while none is held.
    std::unique_ptr<TjxFileLocker> fLocker;
};
