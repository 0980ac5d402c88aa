/*
 * Builds messages for the user and hands each to the notifier that is current at that moment. The
 * free routines fetch it through jxNotifier() on every call and forward to Dialog, Info, OkCancel
 * or YesNo, which fill a TjxMessage and pass it to the virtual Show, whose result travels back
 * unchanged, except that Info drops it. The routines without an owner call their Owner
 * counterparts with nullptr.
 */
#include "foundation/notifier.h"

#include "foundation/convert.h"
#include "foundation/debuglog.h"
#include "foundation/languagetables.h"

#include <QtGlobal>

namespace {

class TjxLogNotifier : public TjxNotifier {
public:
    int Show(QWidget *, const TjxMessage &aMessage) override { return LogMessageDeclined(aMessage); }
};

QString StandardText(TjxLanguageItems_Standard aItem) {
    return jxLanguageObjectStandard().LanguageItemValueFromType(aItem);
}

// Fills in all four captions whatever aButtons holds, so a Show implementation needs no language
// lookup of its own. They are read anew for each message.
TjxMessage NewMessage(TjxMessageKind aKind, const QString &aTitle, const QString &aText, TMsgDlgButtons aButtons) {
    TjxMessage m;
    m.Kind = aKind;
    m.Title = aTitle;
    m.Text = aText;
    m.Buttons = aButtons;
    m.LngYes = StandardText(jxLng_ja);
    m.LngNo = StandardText(jxLng_nein);
    m.LngOk = StandardText(jxLng_OK);
    m.LngCancel = StandardText(jxLng_Abbrechen);
    return m;
}

} // namespace

int TjxNotifier::Dialog(const QString &aTitle, const QString &aMessage, TMsgDlgButtons aButtons, QWidget *aOwner) {
    return Show(aOwner, NewMessage(TjxMessageKind::Dialog, aTitle, aMessage, aButtons));
}

void TjxNotifier::Info(const QString &aMessage, const QString &aTitle, int aWrapWidth, QWidget *aOwner) {
    const QString title = aTitle.isEmpty() ? StandardText(jxLng_Bestaetigung) : aTitle;
    const QString text = aWrapWidth > 0 ? WrapTextAt(aMessage, aWrapWidth) : aMessage;
    // With OK as the only button there is nothing to decide, so the result of Show is dropped.
    Show(aOwner, NewMessage(TjxMessageKind::Info, title, text, mbOK));
}

int TjxNotifier::OkCancel(const QString &aMessage, QWidget *aOwner) {
    return Show(aOwner, NewMessage(TjxMessageKind::OkCancel, StandardText(jxLng_Bestaetigung), aMessage,
                                   mbOK | mbCancel));
}

// The result can also be mrCancel, for instance from LogMessageDeclined, so callers must test for
// mrYes and not take everything but mrNo as consent.
int TjxNotifier::YesNo(const QString &aMessage, QWidget *aOwner) {
    return Show(aOwner,
                NewMessage(TjxMessageKind::YesNo, StandardText(jxLng_Bestaetigung), aMessage, mbYes | mbNo));
}

namespace {
TjxService<TjxNotifier> &Notifiers() {
    // Local statics are built on the first call, so other files' initialisers can already use
    // them. The fallback must come first: the service is constructed from it and is destroyed
    // before it.
    static TjxLogNotifier logNotifier;
    static TjxService<TjxNotifier> notifiers(logNotifier);
    return notifiers;
}
} // namespace

int LogMessageDeclined(const TjxMessage &aMessage) {
    // Title and text are passed as arguments, not as the format, so a percent sign in a message is
    // logged literally.
    qCWarning(lcFoundation, "%s: %s", qUtf8Printable(aMessage.Title), qUtf8Printable(aMessage.Text));
    return mrCancel;
}

TjxNotifier &jxNotifier() { return Notifiers().Current(); }

TjxNotifier *SetJxDefaultNotifier(TjxNotifier *aNotifier) { return Notifiers().SetDefault(aNotifier); }

TjxNotifier *SetJxNotifier(TjxNotifier *aNotifier) { return Notifiers().Install(aNotifier); }

// The message is recorded before it is answered, so OnShow already finds it in Messages(). Each
// queued answer serves one message: with mrYes queued alone, the first question gets mrYes and the
// second goes on to OnShow or the default.
int TjxRecordingNotifier::Show(QWidget *, const TjxMessage &aMessage) {
    fMessages.append(aMessage);
    if (!fAnswers.isEmpty()) return fAnswers.takeFirst();
    if (OnShow) return OnShow(aMessage);
    return fDefaultAnswer;
}

int MsgDlgLng(QWidget *aOwner, const QString &aTitle, const QString &aMessage, TMsgDlgButtons aButtons) {
    return jxNotifier().Dialog(aTitle, aMessage, aButtons, aOwner);
}

void MsgInfoOwner(QWidget *aOwner, const QString &aMessage, const QString &aTitle, int aWrapWidth) {
    jxNotifier().Info(aMessage, aTitle, aWrapWidth, aOwner);
}

int MsgOkCancelOwner(QWidget *aOwner, const QString &aMessage) { return jxNotifier().OkCancel(aMessage, aOwner); }

int MsgYesNoOwner(QWidget *aOwner, const QString &aMessage) { return jxNotifier().YesNo(aMessage, aOwner); }

void MsgInfo(const QString &aMessage, const QString &aTitle, int aWrapWidth) {
    MsgInfoOwner(nullptr, aMessage, aTitle, aWrapWidth);
}

void MsgNoticeOwner(QWidget *aOwner, const QString &aMessage) {
    MsgInfoOwner(aOwner, aMessage, StandardText(jxLng_Information));
}

void MsgErrorOwner(QWidget *aOwner, const QString &aMessage) {
    MsgInfoOwner(aOwner, aMessage, StandardText(jxLng_Fehler));
}

void MsgNotice(const QString &aMessage) { MsgNoticeOwner(nullptr, aMessage); }

void MsgError(const QString &aMessage) { MsgErrorOwner(nullptr, aMessage); }

int MsgOkCancel(const QString &aMessage) { return MsgOkCancelOwner(nullptr, aMessage); }

int MsgYesNo(const QString &aMessage) { return MsgYesNoOwner(nullptr, aMessage); }
