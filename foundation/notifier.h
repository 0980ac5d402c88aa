#pragma once
// Messages to the user. Every note, confirmation and yes/no question goes
// through the current notifier: by default it shows the program's message form,
// tests install a recorder that records the messages and answers them.

#include "foundation/service.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// Modal results.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Buttons of the message form; a set is the sum of its bits.
enum TMsgDlgBtn : int { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
using TMsgDlgButtons = int;

enum class TjxMessageKind { Dialog, Info, OkCancel, YesNo };

// One message as the form shows it: title, text, buttons and their captions.
struct TjxMessage {
    TjxMessageKind Kind = TjxMessageKind::Dialog;
    QString Title;
    QString Text;
    TMsgDlgButtons Buttons = 0;
    QString LngYes;
    QString LngNo;
    QString LngOk;
    QString LngCancel;
};

class TjxNotifier {
public:
    virtual ~TjxNotifier() = default;

    // Shows the message and returns the modal result.
    virtual int Show(QWidget *aOwner, const TjxMessage &aMessage) = 0;

    // The buttons of the set, captioned from the Standard table; the title as given.
    int Dialog(const QString &aTitle, const QString &aMessage, TMsgDlgButtons aButtons, QWidget *aOwner = nullptr);
    // OK only; the title "Bestätigung" when aTitle is empty; a wrap width above 0
    // cuts every line into pieces of at most that many characters.
    void Info(const QString &aMessage, const QString &aTitle = QString(), int aWrapWidth = 0,
              QWidget *aOwner = nullptr);
    // OK and Cancel: mrOk or mrCancel.
    int OkCancel(const QString &aMessage, QWidget *aOwner = nullptr);
    // Yes and No: mrYes, mrNo, or mrCancel when the form is closed otherwise.
    int YesNo(const QString &aMessage, QWidget *aOwner = nullptr);
};

// Where a message cannot be shown (no widgets): logs it and returns mrCancel,
// as if the question was declined.
int LogMessageDeclined(const TjxMessage &aMessage);

// The current notifier: the installed one, else the default one (the message
// form once the widgets are installed; without widgets, messages are logged and
// every question counts as declined).
TjxNotifier &jxNotifier();
// Sets the default notifier (nullptr: log only) and returns the previous one.
TjxNotifier *SetJxDefaultNotifier(TjxNotifier *aNotifier);
// Installs aNotifier (nullptr: the default notifier) and returns the one it replaces.
// The caller keeps ownership.
TjxNotifier *SetJxNotifier(TjxNotifier *aNotifier);

// Installs a notifier for the lifetime of the scope.
using TjxNotifierScope = TjxServiceScope<TjxNotifier, SetJxNotifier>;

// Records every message and answers it: first from the queued answers, then
// through OnShow when set, else with the default answer (mrCancel, as if the
// user had pressed Esc).
class TjxRecordingNotifier : public TjxNotifier {
public:
    int Show(QWidget *aOwner, const TjxMessage &aMessage) override;

    void QueueAnswer(int aModalResult) { fAnswers.append(aModalResult); }
    void SetDefaultAnswer(int aModalResult) { fDefaultAnswer = aModalResult; }
    const QList<TjxMessage> &Messages() const { return fMessages; }
    void Clear() {
        fMessages.clear();
        fAnswers.clear();
    }
    std::function<int(const TjxMessage &)> OnShow;

private:
    QList<TjxMessage> fMessages;
    QList<int> fAnswers;
    int fDefaultAnswer = mrCancel;
};

// The message-box routines; all go through the current notifier.
int MsgDlgLng(QWidget *aOwner, const QString &aTitle, const QString &aMessage, TMsgDlgButtons aButtons);
void MsgInfoOwner(QWidget *aOwner, const QString &aMessage, const QString &aTitle = QString(), int aWrapWidth = 0);
int MsgOkCancelOwner(QWidget *aOwner, const QString &aMessage);
int MsgYesNoOwner(QWidget *aOwner, const QString &aMessage);
void MsgInfo(const QString &aMessage, const QString &aTitle = QString(), int aWrapWidth = 0);
// An OK-only message that asks nothing: a notice titled "Information", an
// error titled "Fehler" (the Standard texts).
void MsgNoticeOwner(QWidget *aOwner, const QString &aMessage);
void MsgErrorOwner(QWidget *aOwner, const QString &aMessage);
void MsgNotice(const QString &aMessage);
void MsgError(const QString &aMessage);
int MsgOkCancel(const QString &aMessage);
int MsgYesNo(const QString &aMessage);
