#pragma once
// The services the windows reach through the application context: file
// choosers and small prompts, the desktop (folders, the beep), the
// document file, the print target, the clock and the page dialogs the page
// windows open through the context. The program installs the Qt ones; tests
// script them.

#include "foundation/filewrite.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QObject;
class QPrinter;
class QWidget;
class TVsk6DesiSeite;
class TVsk6DesignerBaseObject;

struct TVsk6FileDialogSpec {
    QString Title;
    QString Filter;        // "Text|*.ext"
    QString DefaultSuffix; // without the point
};

class TVsk6FileChooser {
public:
    virtual ~TVsk6FileChooser() = default;
    // aFileName: in, the preset name (its folder is the start folder); out, the choice.
    virtual bool OpenFile(QWidget *aOwner, const TVsk6FileDialogSpec &aSpec, QString &aFileName) = 0;
    virtual bool SaveFile(QWidget *aOwner, const TVsk6FileDialogSpec &aSpec, QString &aFileName) = 0;
    // Files to open, several at once where the chooser can (else the one
    // OpenFile gives, from an empty preset); False and none on Cancel.
    virtual bool OpenFiles(QWidget *aOwner, const TVsk6FileDialogSpec &aSpec, QStringList &aFileNames);
};

class TVsk6Prompts {
public:
    virtual ~TVsk6Prompts() = default;
    // Hidden input; False on Cancel.
    virtual bool Password(QWidget *aOwner, const QString &aCaption, QString &aText) = 0;
    // A user name and a password, asked with aText (who asks for them and
    // why): aUser comes as the name to show first and receives the name
    // given, aPassword receives the password (UTF-8), which the caller wipes
    // once used. False on Cancel, with both left as they were.
    virtual bool Login(QWidget *aOwner, const QString &aText, QString &aUser, QByteArray &aPassword) = 0;
    virtual bool Number(QWidget *aOwner, const QString &aCaption, double &aValue, int aDecimals) = 0;
    // The question with "Ja", "Nein" and "Abbrechen": mrYes, mrNo, or mrCancel
    // (also when the question is closed otherwise).
    virtual int YesNoCancel(QWidget *aOwner, const QString &aText) = 0;
};

class TVsk6Desktop {
public:
    // Receives why a folder could not be shown (German, for a message).
    using TFolderFailure = std::function<void(const QString &aReason)>;

    virtual ~TVsk6Desktop() = default;
    // Shows the folder in the desktop's file browser and returns at once: the
    // program goes on while the desktop works. When that fails, aFailed
    // receives the reason once, whenever the failure comes; not after aOwner
    // (the window the failure is reported over) is gone.
    virtual void OpenFolder(const QString &aFolder, QWidget *aOwner, TFolderFailure aFailed) = 0;
    virtual void Beep() = 0;
};

// Load, save and merge of the document file.
class TVsk6DocumentFile {
public:
    virtual ~TVsk6DocumentFile() = default;
    // Each raises on failure and leaves the document as it was. A load and a
    // save leave the document unmodified (TVsk6DesignerBaseObject::Modified).
    // A load runs aBeforeTakeOver once the file was read, just before the
    // document is replaced.
    virtual void LoadFromFile(TVsk6DesignerBaseObject &aRoot, const QString &aFileName,
                              const std::function<void()> &aBeforeTakeOver) = 0;
    // aBeforeReplace receives the new version's descriptor, locked, before it
    // takes the file's place; a save that writes the file in place does not call it.
    virtual void SaveToFile(TVsk6DesignerBaseObject &aRoot, const QString &aFileName, bool aViewerExtras,
                            const TjxBeforeReplace &aBeforeReplace) = 0;
    // A merge runs aBeforeMerge once the other file was read, just before the
    // document takes its content in.
    virtual void LoadAndAddFromFile(TVsk6DesignerBaseObject &aRoot, const QString &aFileName,
                                    const std::function<void()> &aBeforeMerge) = 0;
};

// The document's own file operations.
class TVsk6DesignerDocumentFile : public TVsk6DocumentFile {
public:
    void LoadFromFile(TVsk6DesignerBaseObject &aRoot, const QString &aFileName,
                      const std::function<void()> &aBeforeTakeOver) override;
    void SaveToFile(TVsk6DesignerBaseObject &aRoot, const QString &aFileName, bool aViewerExtras,
                    const TjxBeforeReplace &aBeforeReplace) override;
    void LoadAndAddFromFile(TVsk6DesignerBaseObject &aRoot, const QString &aFileName,
                            const std::function<void()> &aBeforeMerge) override;
};

// What the print server said to a request of the print target's own, made
// within a bound.
struct TVsk6PrintServerAnswer {
    // Why it does not answer, naming it (German); empty when it answers or
    // was not asked.
    QString Problem;
    // Whatever asks it without a bound could wait on it: it gave no answer
    // within the bound (a server that takes the connection and stays silent
    // or answers too slowly, an address that drops it), or one that cannot be
    // read.
    bool Unusable = false;
};

// Where printed pages go: the selected printer, which keeps its settings from
// job to job, and its print dialog (the Qt one is in app/print).
class TVsk6PrintTarget {
public:
    virtual ~TVsk6PrintTarget() = default;
    // Asked first, before anything of a print that asks the print server
    // without a bound (making the printer, the print dialog, which lists the
    // printers, for aDialog, a printer's queue): whether it answers, within a
    // bound, what they will ask; nothing is asked when the print needs no
    // server. Asked at the start of every print: once the server answers, a
    // printer without a queue that the user did not choose is made anew by
    // the next Printer(), on the server's default queue.
    virtual TVsk6PrintServerAnswer ServerAnswer(bool aDialog) = 0;
    // The printer's settings (nothing is drawn on it): its queue or output
    // file, paper, resolution and what the print dialog set.
    virtual QPrinter &Printer() = 0;
    // False when cancelled; else aCopies receives the copies chosen, which the
    // caller prints as sheets (the printer prints every sheet once).
    virtual bool PrintDialog(QWidget *aOwner, int &aCopies) = 0;
    // True when the printer prints on a printer's queue (SendToQueue); False
    // when it writes a PDF file (its output file name).
    virtual bool PrintsOnQueue() = 0;
    // Sends a finished PDF (aPdf, a descriptor of a memory file) to the
    // printer's queue as a job of that title, with the printer's settings;
    // raises Exception naming why when the queue does not take it whole (a
    // job left without its document is cancelled). Returns
    // what the user is to be told of the job taken (German; it waits in a
    // stopped queue), else empty.
    virtual QString SendToQueue(QPrinter &aPrinter, int aPdf, const QString &aTitle) = 0;
};

class TVsk6Clock {
public:
    virtual ~TVsk6Clock() = default;
    virtual QDateTime Now() const { return QDateTime::currentDateTime(); }
};

// The dialogs the page windows open through the context: they live in
// app_dialogs, which the page windows (app_pages) cannot link, so the program
// gives them (InstallPageDialogs); while empty their commands are disabled.
// A dependency turned round, not a way for tests to answer dialogs: a test
// answers the real dialog with TModalAnswerer (tests/support/modalanswerer.h).
struct TVsk6Dialogs {
    // The properties of a page; True on OK.
    std::function<bool(QWidget *aOwner, TVsk6DesiSeite &aPage)> PageProperties;
    // "Seiten Automatisch einfügen"; True on OK.
    std::function<bool(QWidget *aOwner)> InsertPagesAutomatically;
};

// The Qt implementations.
class TVsk6QtFileChooser : public TVsk6FileChooser {
public:
    bool OpenFile(QWidget *aOwner, const TVsk6FileDialogSpec &aSpec, QString &aFileName) override;
    bool SaveFile(QWidget *aOwner, const TVsk6FileDialogSpec &aSpec, QString &aFileName) override;
    bool OpenFiles(QWidget *aOwner, const TVsk6FileDialogSpec &aSpec, QStringList &aFileNames) override;
};

class TVsk6QtPrompts : public TVsk6Prompts {
public:
    bool Password(QWidget *aOwner, const QString &aCaption, QString &aText) override;
    bool Login(QWidget *aOwner, const QString &aText, QString &aUser, QByteArray &aPassword) override;
    bool Number(QWidget *aOwner, const QString &aCaption, double &aValue, int aDecimals) override;
    // Through the notifier's message form.
    int YesNoCancel(QWidget *aOwner, const QString &aText) override;
};

// Folders open through the desktop's opener program, which hands the folder
// to the file browser and exits, with a status other than 0 when it could
// not; it may take its time (trying one browser after another) or run the
// browser itself until that closes. Nothing waits for it: its exit status is
// taken when it ends.
class TVsk6QtDesktop : public TVsk6Desktop {
public:
    explicit TVsk6QtDesktop(QString aOpener = QStringLiteral("xdg-open"));
    // Openers still running are ended without a report.
    ~TVsk6QtDesktop() override;
    TVsk6QtDesktop(const TVsk6QtDesktop &) = delete;
    TVsk6QtDesktop &operator=(const TVsk6QtDesktop &) = delete;

    void OpenFolder(const QString &aFolder, QWidget *aOwner, TFolderFailure aFailed) override;
    void Beep() override;

private:
    QString fOpener;
    // The parent of the openers still running; each goes once it ended.
    std::unique_ptr<QObject> fOpeners;
};
