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

// The first folder on the file's way that this user may not enter; the
// file's own folder when none is found.
QString FolderNotEntered(const QString &aFileName) {
    const QString path = QFileInfo(aFileName).absoluteFilePath();
    for (qsizetype at = path.indexOf(QLatin1Char('/'), 1); at > 0; at = path.indexOf(QLatin1Char('/'), at + 1)) {
        const QString folder = path.left(at);
        if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), X_OK, AT_EACCESS) != 0) return folder;
    }
    return QFileInfo(path).absolutePath();
}

// Empty when the file is there; else why it is not: "Datei nicht vorhanden",
// or the folder this user may not enter, with the file.
QString AbsentFileText(const QString &aFileName) {
    struct stat st {};
    if (::stat(QFile::encodeName(aFileName).constData(), &st) == 0) return QString();
    if (errno != EACCES) return kFileMissing;
    return QStringLiteral("Die Datei ") + Quoted(aFileName) +
           QStringLiteral(" kann nicht geladen werden: keine Berechtigung, den Ordner ") +
           Quoted(FolderNotEntered(aFileName)) + QStringLiteral(" zu lesen.");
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
                        : QStringLiteral("Die Datei ") + Quoted(aFileName) +
                              QStringLiteral(" kann nicht geladen werden: keine Berechtigung, sie zu lesen.");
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

void TVsk6DocumentController::Message(const QString &aText) { MsgInfoOwner(fView.DialogOwner(), aText); }

void TVsk6DocumentController::ReportError(const QString &aWhere, const QString &aText) {
    LogError(lcApp(), aWhere, aText);
    Message(aText);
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
    const QString absent = AbsentFileText(aFileName);
    if (!absent.isEmpty()) ReportError(kLoad + QLatin1Char(' ') + Quoted(aFileName), absent);
    return absent.isEmpty();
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
        Message(QStringLiteral("Folgende benötigte Schriften sind auf Ihrem Computer nicht vorhanden:\r\n\r\n") + missing);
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
            Message(e.Message());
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
    // A missing file is passed over; one behind a folder that may not be entered is not missing.
    if (const QString absent = AbsentFileText(aFileName); !absent.isEmpty()) {
        if (absent != kFileMissing) ReportError(QStringLiteral("Preislistendaten zufügen"), absent);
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
    QString refusal;
    {
        TVsk6BusyScope busy(fView.DialogOwner());
        const TVsk6ProgressScope progress(QStringLiteral("Daten werden geladen."), QStringLiteral("Bitte warten..."));
        refusal = ReadSf6Catalogue(aFileName);
        if (refusal.isEmpty()) {
            ReplaceEdvCodesOnAllPages();
            CatalogueChanged();
        }
    }
    // Shown once the progress window is gone, which would cover it.
    if (!refusal.isEmpty()) ReportError(kImportSf6 + QLatin1Char(' ') + Quoted(aFileName), refusal);
    return refusal.isEmpty();
}

QString TVsk6DocumentController::ReadSf6Catalogue(const QString &aFileName) {
    if (const QString absent = AbsentFileText(aFileName); !absent.isEmpty()) return absent;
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
        Message(e.Message());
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
    if (aFolder.isEmpty() || !QFileInfo(aFolder).isDir()) {
        ReportError(kRecentFolders, QStringLiteral("Verzeichnis nicht vorhanden: ") + aFolder);
        return;
    }
    QString reason;
    const bool opened = [&] {
        // The desktop waits a moment for its opener.
        TVsk6BusyScope busy(fView.DialogOwner());
        return fContext.Desktop().OpenFolder(QFileInfo(aFolder).absoluteFilePath(), reason);
    }();
    if (!opened)
        ReportError(kRecentFolders,
                    QStringLiteral("Das Verzeichnis kann nicht geöffnet werden (") + reason + QStringLiteral("): ") + aFolder);
}
