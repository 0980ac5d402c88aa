#include "app/shell/documentcontroller.h"

#include "app/core/appcontext.h"
#include "app/core/busyscope.h"
#include "app/core/changes.h"
#include "app/core/logging.h"
#include "app/core/settings.h"
#include "app/print/printengine.h"
#include "catalogue/exchange/sf6files.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "designer/progress.h"
#include "foundation/debuglog.h"
#include "foundation/exceptions.h"
#include "foundation/filewrite.h"
#include "foundation/fontsubstitutes.h"
#include "foundation/notifier.h"
#include "foundation/stringlist.h"
#include "foundation/systemerrors.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFileMissing = QStringLiteral("Datei nicht vorhanden");
// The commands under which errors are logged.
const QString kLoad = QStringLiteral("Laden");
const QString kSave = QStringLiteral("Speichern");
const QString kHistory = QStringLiteral("Zuletzt geöffnete Dateien");
const QString kRecentFolders = QStringLiteral("Zuletzt geöffnete Ordner");
const QString kImportSf6 = QStringLiteral("Import SF6");

QString Quoted(const QString &aText) { return QLatin1Char('"') + aText + QLatin1Char('"'); }
// The document's filter of "Laden" and "Speichern unter".
const QString kDocumentFilter = QStringLiteral("JAXTERN Glaspreisliste|*.jxg");

// The first folder on the way to aPath (absolute), aPath itself included,
// that this user may not enter; empty when none.
QString FirstFolderNotEntered(const QString &aPath) {
    for (qsizetype at = aPath.indexOf(QLatin1Char('/'), 1);; at = aPath.indexOf(QLatin1Char('/'), at + 1)) {
        const QString folder = at < 0 ? aPath : aPath.left(at);
        if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), X_OK, AT_EACCESS) != 0 && errno == EACCES)
            return folder;
        if (at < 0) return QString();
    }
}

// The first folder on the file's way that this user may not enter; the
// file's own folder when none is found.
QString FolderNotEntered(const QString &aFileName) {
    const QString own = QFileInfo(aFileName).absolutePath();
    const QString folder = FirstFolderNotEntered(own);
    return folder.isEmpty() ? own : folder;
}

// The folder (absolute) or the first one on its way that this user may not
// read or enter, for a file browser to show it; empty when there is none, or
// no folder of that name.
QString FolderNotRead(const QString &aFolder) {
    if (aFolder.isEmpty()) return QString();
    const QString entered = FirstFolderNotEntered(aFolder);
    if (!entered.isEmpty()) return entered;
    if (!QFileInfo(aFolder).isDir()) return QString();
    return ::faccessat(AT_FDCWD, QFile::encodeName(aFolder).constData(), R_OK, AT_EACCESS) != 0 && errno == EACCES
               ? aFolder
               : QString();
}

// "Die Datei "<file>" kann nicht geladen werden: <reason>."
QString NotLoadedText(const QString &aFileName, const QString &aReason) {
    return QStringLiteral("Die Datei ") + Quoted(aFileName) + QStringLiteral(" kann nicht geladen werden: ") + aReason +
           QLatin1Char('.');
}

// "Datei nicht vorhanden: <file>", as "Verzeichnis nicht vorhanden: <folder>".
QString FileMissingText(const QString &aFileName) { return kFileMissing + QStringLiteral(": ") + aFileName; }

// Empty when the file is there to be read; else why not, naming the file:
// it is not there (FileMissingText), a folder on its way that this user may
// not enter, a folder in its place, or a file this user may not read.
QString UnreadableFileText(const QString &aFileName) {
    const QByteArray path = QFile::encodeName(aFileName);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        if (errno != EACCES) return FileMissingText(aFileName);
        return NotLoadedText(aFileName, QStringLiteral("keine Berechtigung, den Ordner ") +
                                            Quoted(FolderNotEntered(aFileName)) + QStringLiteral(" zu lesen"));
    }
    if (S_ISDIR(st.st_mode)) return NotLoadedText(aFileName, SystemErrorText(EISDIR));
    if (::faccessat(AT_FDCWD, path.constData(), R_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM))
        return NotLoadedText(aFileName, QStringLiteral("keine Berechtigung, sie zu lesen"));
    return QString();
}

bool SameFile(const QString &aOne, const QString &aOther) {
    if (aOne.isEmpty() || aOther.isEmpty()) return false;
    const QString one = QFileInfo(aOne).canonicalFilePath();
    return !one.isEmpty() && one == QFileInfo(aOther).canonicalFilePath();
}

} // namespace

QString Vsk6LockRefusalText(int aErrno, const QString &aFileName, bool aForSave) {
    switch (aErrno) {
    case EWOULDBLOCK:
        return QStringLiteral("Datei ") + Quoted(aFileName) +
               (aForSave ? QStringLiteral(" wird von einem anderen Programm bearbeitet und kann nicht gespeichert werden")
                         : QStringLiteral(" wird von einem anderen Programm bearbeitet und kann nicht geladen werden"));
    case EACCES:
    case EPERM:
        return aForSave ? QStringLiteral("Die Datei ") + Quoted(aFileName) +
                              QStringLiteral(" wird nicht überschrieben: ohne Berechtigung, sie zu lesen, kann sie "
                                             "nicht gegen ein anderes Programm gesperrt werden.")
                        : NotLoadedText(aFileName, QStringLiteral("keine Berechtigung, sie zu lesen"));
    default:
        return QStringLiteral("Die Datei ") + Quoted(aFileName) + QStringLiteral(" kann nicht gesperrt werden: ") +
               SystemErrorText(aErrno) +
               (aForSave ? QStringLiteral("; sie wird nicht überschrieben.") : QStringLiteral("; sie wird nicht geladen."));
    }
}

TVsk6DocumentController::TVsk6DocumentController(TVsk6AppContext &aContext, TVsk6DocumentView &aView,
                                                 TVsk6PrintEngine &aPrintEngine)
    : fContext(aContext), fView(aView), fPrintEngine(aPrintEngine) {}

// The locker releases the open document's file: the program ends.
TVsk6DocumentController::~TVsk6DocumentController() = default;

bool TVsk6DocumentController::Available() const { return fContext.DocumentFile() != nullptr; }

void TVsk6DocumentController::Notice(const QString &aText) { MsgNoticeOwner(fView.DialogOwner(), aText); }

void TVsk6DocumentController::Error(const QString &aText) { MsgErrorOwner(fView.DialogOwner(), aText); }

void TVsk6DocumentController::ReportError(const QString &aWhere, const QString &aText, QSet<QString> *aLogged) {
    LogError(lcApp(), aWhere, aText, aLogged);
    Error(aText);
}

// ---------------------------------------------------------------- load

bool TVsk6DocumentController::ChooseDocument(QString &aName) {
    return fContext.FileChooser().OpenFile(
        fView.DialogOwner(),
        {QStringLiteral("Datei laden"), kDocumentFilter + QStringLiteral("|Alle Dateien|*"), QString()}, aName);
}

bool TVsk6DocumentController::ChooseAndLoad() {
    if (!SaveChangesFirst()) return false;
    QString name = QStringLiteral("*.jxg");
    if (!fFileName.isEmpty()) name = QFileInfo(fFileName).absolutePath() + QStringLiteral("/*.jxg");
    return ChooseDocument(name) && Load(name);
}

// A recent file that is gone is reported before the save question: there is
// nothing to load in place of the document.
bool TVsk6DocumentController::LoadRecent(const QString &aFileName) {
    return Available() && ThereToLoad(aFileName) && SaveChangesFirst() && Load(aFileName);
}

bool TVsk6DocumentController::ThereToLoad(const QString &aFileName) {
    const QString unreadable = UnreadableFileText(aFileName);
    if (!unreadable.isEmpty()) ReportError(kLoad + QLatin1Char(' ') + Quoted(aFileName), unreadable);
    return unreadable.isEmpty();
}

bool TVsk6DocumentController::Load(const QString &aFileName) {
    TVsk6DocumentFile *file = fContext.DocumentFile();
    if (!file || !ThereToLoad(aFileName)) return false;
    // The file is locked while it is read; the open file's lock stays until
    // the load succeeded.
    std::unique_ptr<TjxFileLocker> lock;
    int lockError = 0;
    if (!LockUnlessHeld(aFileName, lock, lockError)) {
        ReportError(kLoad + QLatin1Char(' ') + Quoted(aFileName), Vsk6LockRefusalText(lockError, aFileName, false));
        return false;
    }
    {
        TVsk6BusyScope busy(fView.DialogOwner());
        // The windows close once the file was read: a refused file leaves them open.
        file->LoadFromFile(fContext.Root(), aFileName, [this] { fView.CloseDocumentWindows(); });
        if (lock) fLocker = std::move(lock);
        TakeFileName(aFileName);
    }
    fView.RecentFilesChanged();
    fView.DocumentFileChanged();
    DocumentChanged();
    ShowMissingFonts();
    return true;
}

std::unique_ptr<TjxFileLocker> TVsk6DocumentController::LockedFile(const QString &aFileName, int &aErrno) {
    auto lock = std::make_unique<TjxFileLocker>();
    aErrno = 0;
    if (lock->LockFile(aFileName, false)) return lock;
    aErrno = lock->LastError();
    return nullptr;
}

bool TVsk6DocumentController::LockUnlessHeld(const QString &aFileName, std::unique_ptr<TjxFileLocker> &aLock,
                                             int &aErrno) const {
    if ((fLocker && SameFile(aFileName, fFileName)) || !QFileInfo(aFileName).isFile()) return true;
    aLock = LockedFile(aFileName, aErrno);
    return aLock != nullptr;
}

void TVsk6DocumentController::TakeFileName(const QString &aFileName) {
    fFileName = aFileName;
    fContext.Root().SetActualjxgFilename(aFileName);
    AddToDocumentHistory(aFileName);
}

void TVsk6DocumentController::ShowMissingFonts() {
    TStringList available;
    available.AddStrings(AvailableFontNames());
    const QString missing = fContext.Root().MissingFonts(available);
    if (!missing.isEmpty())
        Notice(QStringLiteral("Folgende benötigte Schriften sind auf Ihrem Computer nicht vorhanden:\r\n\r\n") + missing);
}

// ---------------------------------------------------------------- save

bool TVsk6DocumentController::Save() {
    // A document never saved gets its name as "Speichern unter" asks it.
    if (fFileName.isEmpty()) return ChooseAndSaveAs();
    return SaveAs(fFileName);
}

bool TVsk6DocumentController::ChooseAndSaveAs() {
    if (!Available()) return false;
    const QString dir = DefaultSaveDir();
    QString name = dir.isEmpty() ? QStringLiteral("*.jxg") : dir + QStringLiteral("/*.jxg");
    const bool chosen = fContext.FileChooser().SaveFile(
        fView.DialogOwner(),
        {QStringLiteral("Speichern unter"), kDocumentFilter, QStringLiteral("JXG")}, name);
    const bool saved = chosen && SaveAs(name);
    fView.RecentFilesChanged();
    return saved;
}

bool TVsk6DocumentController::SaveAs(const QString &aFileName) {
    TVsk6DocumentFile *file = fContext.DocumentFile();
    if (!file || aFileName.isEmpty()) {
        fView.DocumentFileChanged();
        return false;
    }
    const QString where = kSave + QLatin1Char(' ') + Quoted(aFileName);
    // The open document's file, renamed or deleted by another program while
    // it was open, is written anew under its name: the user hears of it.
    const bool vanished = !fFileName.isEmpty() &&
                          QFileInfo(aFileName).absoluteFilePath() == QFileInfo(fFileName).absoluteFilePath() &&
                          !QFileInfo::exists(aFileName);
    // A file that another copy of the program holds is not overwritten; the
    // target stays locked while it is written.
    std::unique_ptr<TjxFileLocker> target;
    int lockError = 0;
    if (!LockUnlessHeld(aFileName, target, lockError)) {
        ReportError(where, Vsk6LockRefusalText(lockError, aFileName, true));
        return false;
    }
    {
        TVsk6BusyScope busy(fView.DialogOwner());
        // The new version is locked before it takes the file's place, so the
        // file is never without its lock.
        auto locker = std::make_unique<TjxFileLocker>();
        bool handedOver = false;
        const TjxBeforeReplace keepLocked = [&](int aDescriptor) {
            handedOver = true;
            if (!locker->KeepLocked(aFileName, aDescriptor)) lockError = locker->LastError();
        };
        try {
            file->SaveToFile(fContext.Root(), aFileName, fViewerExtras, keepLocked);
        } catch (const Exception &e) {
            // Not saved: name, history, lock and caption stay as they were.
            LogCaughtException(lcApp(), where);
            Error(e.Message());
            return false;
        }
        if (!handedOver) {
            // Written in place: the lock is taken anew, released first as the
            // file is still the locked one.
            fLocker.reset();
            target.reset();
            locker = LockedFile(aFileName, lockError);
        }
        // The previous lock held the other document or the version now the backup.
        if (lockError != 0) locker.reset();
        fLocker = std::move(locker);
        TakeFileName(aFileName);
    }
    fView.DocumentFileChanged();
    if (vanished)
        Notice(QStringLiteral("Die Datei ") + Quoted(aFileName) +
               QStringLiteral(" war nicht mehr vorhanden und wurde neu angelegt."));
    if (!fLocker)
        ReportError(where, QStringLiteral("Die Datei ") + Quoted(aFileName) +
                               QStringLiteral(" wurde gespeichert, kann aber nicht gesperrt werden: ") +
                               SystemErrorText(lockError) +
                               QStringLiteral(". Ein anderes Programm kann sie jetzt öffnen."));
    return true;
}

QString TVsk6DocumentController::DefaultSaveDir() const {
    if (!fFileName.isEmpty()) return QFileInfo(fFileName).absolutePath();
    QStringList folders;
    fContext.DesiIni().DirHistoyToStrings(vskFhJxg, folders);
    return folders.value(0);
}

// ---------------------------------------------------------------- changes not saved

bool TVsk6DocumentController::Modified() const { return fContext.Root().Modified(); }

QString TVsk6DocumentController::DocumentName() const {
    return fFileName.isEmpty() ? QStringLiteral("Unbenannt") : QFileInfo(fFileName).fileName();
}

bool TVsk6DocumentController::SaveChangesFirst() { return !Modified() || AskToSaveChanges(); }

bool TVsk6DocumentController::AskToSaveChanges() {
    const QString question =
        QStringLiteral("Die Änderungen an ") + Quoted(DocumentName()) + QStringLiteral(" speichern?");
    switch (fContext.Prompts().YesNoCancel(fView.DialogOwner(), question)) {
    case mrYes: return Save();
    case mrNo: return true;
    default: return false;
    }
}

// ---------------------------------------------------------------- merge

bool TVsk6DocumentController::ChooseAndMerge() {
    if (!Available()) return false;
    QString word;
    if (!fContext.Prompts().Password(fView.DialogOwner(), QStringLiteral("Passwort"), word) ||
        word.compare(fContext.DesiIni().MergePassword(), Qt::CaseInsensitive) != 0) {
        ReportError(QStringLiteral("Preislistendaten zufügen"), QStringLiteral("Falsches Passwort"));
        return false;
    }
    QString name = QStringLiteral("*.jxg");
    return ChooseDocument(name) && Merge(name);
}

bool TVsk6DocumentController::Merge(const QString &aFileName) {
    TVsk6DocumentFile *file = fContext.DocumentFile();
    if (!file) return false;
    // A missing file is passed over; one that may not be read is not missing.
    if (const QString unreadable = UnreadableFileText(aFileName); !unreadable.isEmpty()) {
        if (unreadable != FileMissingText(aFileName)) ReportError(QStringLiteral("Preislistendaten zufügen"), unreadable);
        return false;
    }
    {
        TVsk6BusyScope busy(fView.DialogOwner());
        // The windows close once the file was read: a refused file leaves them open.
        file->LoadAndAddFromFile(fContext.Root(), aFileName, [this] { fView.CloseDocumentWindows(); });
    }
    DocumentChanged();
    return true;
}

// ---------------------------------------------------------------- SF6 import

bool TVsk6DocumentController::ChooseAndImportSf6() {
    QString name = QStringLiteral("*.zip");
    if (!fContext.FileChooser().OpenFile(
            fView.DialogOwner(),
            {QStringLiteral("Import SF6"), QStringLiteral("Datei Standardformat 6.x|*.zip"), QStringLiteral("ZIP")}, name))
        return false;
    return ImportSf6(name);
}

bool TVsk6DocumentController::ImportSf6(const QString &aFileName) {
    const QString where = kImportSf6 + QLatin1Char(' ') + Quoted(aFileName);
    QSet<QString> logged;
    QString refusal;
    {
        TVsk6BusyScope busy(fView.DialogOwner());
        const TVsk6ProgressScope progress(QStringLiteral("Daten werden geladen."), QStringLiteral("Bitte warten..."));
        refusal = ReadSf6Catalogue(aFileName, where, logged);
        if (refusal.isEmpty()) {
            ReplaceEdvCodesOnAllPages();
            CatalogueChanged();
        }
    }
    // Shown once the progress window is gone, which would cover it.
    if (!refusal.isEmpty()) ReportError(where, refusal, &logged);
    return refusal.isEmpty();
}

QString TVsk6DocumentController::ReadSf6Catalogue(const QString &aFileName, const QString &aWhere,
                                                  QSet<QString> &aLogged) {
    if (const QString unreadable = UnreadableFileText(aFileName); !unreadable.isEmpty()) return unreadable;
    // Read into a catalogue apart: the document's own is replaced only by
    // one that was read through and holds lenses.
    Tvsk6Dataobject &catalogue = *fContext.Root().OwnVsk6Dataobject();
    auto imported = std::make_unique<Tvsk6Dataobject>();
    imported->SetProgrammVersion(catalogue.ProgrammVersion());
    imported->SetOnVsk6Infostring(catalogue.OnVsk6Infostring());
    QStringList errors;
    bool ok = false;
    try {
        ok = TSf6Files::LoadSf6ZIPToDataobject(*imported, aFileName, &errors);
    } catch (const Exception &e) {
        LogCaughtException(lcApp(), aWhere, &aLogged);
        errors.append(e.Message());
    }
    if (!ok) return errors.isEmpty() ? QStringLiteral("Fehler") : errors.join(QStringLiteral("\r\n"));
    if (imported->Glasliste().Count() == 0)
        return QStringLiteral("Die Datei \"") + aFileName +
               QStringLiteral("\" enthält keine Gläser. Ein Katalog ohne Gläser wird nicht übernommen; der "
                              "bisherige Katalog bleibt erhalten.");
    // The former catalogue goes with imported (a large one hands its memory back).
    catalogue.TakeOverCatalogue(*imported);
    return QString();
}

void TVsk6DocumentController::DocumentChanged() { fContext.Changes().Raise(TVsk6Change::Document); }

void TVsk6DocumentController::CatalogueChanged() { fContext.Changes().Raise(TVsk6Change::Catalogue); }

void TVsk6DocumentController::ReplaceEdvCodesOnAllPages() {
    TVsk6DesiSeitenListe &pages = *fContext.Root().Seitenliste();
    for (int i = 0; i < pages.Count(); ++i) {
        TVsk6DesiSeite *page = pages.DesiSeiteFromIndex(i);
        if (!page) continue;
        if (!page->RootObject()) page->SetRootObject(&fContext.Root());
        page->GlasEdvCodeErsetzen();
        page->BeschEdvCodeErsetzen();
    }
}

// ---------------------------------------------------------------- PDF and control data

void TVsk6DocumentController::ExportPdf(TPmxContainer *aContainer) { fPrintEngine.DruckAktuelleSeiteToPDF(0, aContainer); }

void TVsk6DocumentController::ExportControlData() { fPrintEngine.ExportControlData(fContext.Root().Seitenliste()); }

// ---------------------------------------------------------------- recent files

void TVsk6DocumentController::AddToDocumentHistory(const QString &aFileName) {
    // A settings file that cannot be written costs the history entry, not the command.
    try {
        fContext.DesiIni().AddFileHistory(vskFhJxg, aFileName);
    } catch (const Exception &e) {
        LogCaughtException(lcApp(), kHistory + QLatin1Char(' ') + Quoted(aFileName));
        Error(e.Message());
    }
}

TVsk6RecentFiles TVsk6DocumentController::RecentFiles() const {
    TVsk6RecentFiles recent;
    recent.Sf6 = fContext.EditIni().FileHistories(vskFhSf6, 4);
    recent.Documents = fContext.DesiIni().FileHistories(vskFhJxg, 5);
    fContext.DesiIni().DirHistoyToStrings(vskFhJxg, recent.Folders);
    return recent;
}

void TVsk6DocumentController::OpenRecentFolder(const QString &aFolder) {
    // Only an existing folder, and only as a file address.
    const QString folder = aFolder.isEmpty() ? QString() : QFileInfo(aFolder).absoluteFilePath();
    if (const QString refused = FolderNotRead(folder); !refused.isEmpty()) {
        ReportError(kRecentFolders, QStringLiteral("Das Verzeichnis kann nicht geöffnet werden: keine Berechtigung, "
                                                   "den Ordner ") +
                                        Quoted(refused) + QStringLiteral(" zu lesen."));
        return;
    }
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        ReportError(kRecentFolders, QStringLiteral("Verzeichnis nicht vorhanden: ") + aFolder);
        return;
    }
    // The opener may take its time: its failure is reported when it comes.
    QWidget *owner = fView.DialogOwner();
    fContext.Desktop().OpenFolder(folder, owner, [owner, folder](const QString &aReason) {
        const QString text =
            QStringLiteral("Das Verzeichnis kann nicht geöffnet werden (") + aReason + QStringLiteral("): ") + folder;
        LogError(lcApp(), kRecentFolders, text);
        MsgErrorOwner(owner, text);
    });
}
