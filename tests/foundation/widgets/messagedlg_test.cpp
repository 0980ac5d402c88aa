// The message form (answered from inside its modal run) and the notifier seam.

#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/messagedlg.h"
#include "support/modalanswerer.h"
#include "support/testutil.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

namespace {

// The shape of the cursor the application shows now (BitmapCursor: none set).
Qt::CursorShape CursorShown() {
    // overrideCursor() is null when no cursor is pushed. BitmapCursor stands for that case, so a
    // test can tell it from the arrow.
    return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::BitmapCursor;
}

// The key goes to the focused child as a real key press would, and an event the child ignores
// travels up to the form. Without buttons there may be no focused child, so the form itself is the
// fallback.
void PressEscape(TFormJXMessageDlg &form) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QWidget *target = form.focusWidget() ? form.focusWidget() : &form;
    QApplication::sendEvent(target, &press);
}

// Right edges of the visible buttons, from the right.
QList<int> ButtonRights(const TFormJXMessageDlg &form) {
    // The list runs Cancel, OK, No, Yes, the order from the right edge. isHidden is asked rather
    // than isVisible, because the latter is false for every child as long as the form itself has
    // not been shown.
    QList<int> rights;
    for (QPushButton *b : {form.BtnCancel, form.BtnOk, form.BtnNo, form.BtnYes})
        if (!b->isHidden()) rights.append(b->x() + b->width());
    return rights;
}

} // namespace

TEST(MessageDialog, YesNoAnswersThroughTheForm) {
    // Each way of ending the form with the result it must give. Esc and the close box give
    // mrCancel even though this form shows no Cancel button.
    struct Case {
        const char *what;
        std::function<void(TFormJXMessageDlg &)> act;
        int expected;
    } cases[] = {
        {"yes", [](TFormJXMessageDlg &f) { f.BtnYes->click(); }, mrYes},
        {"no", [](TFormJXMessageDlg &f) { f.BtnNo->click(); }, mrNo},
        {"escape", PressEscape, mrCancel},
        {"close box", [](TFormJXMessageDlg &f) { f.close(); }, mrCancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString title, yes, no;
        bool okHidden = false, cancelHidden = false;
        Qt::CursorShape cursor = Qt::BitmapCursor;
        // The answerer must exist before the message call, which blocks until the form is closed.
        // What the form shows is copied out inside the callback and compared after the call.
        TModalAnswerer<TFormJXMessageDlg> answer([&](TFormJXMessageDlg &f) {
            title = f.windowTitle();
            yes = f.BtnYes->text();
            no = f.BtnNo->text();
            okHidden = f.BtnOk->isHidden();
            cancelHidden = f.BtnCancel->isHidden();
            cursor = CursorShown();
            c.act(f);
        });
        EXPECT_EQ(MsgYesNo(QStringLiteral("Wirklich?")), c.expected);
        EXPECT_TRUE(answer.Shown());
        EXPECT_EQ(title, QStringLiteral("Bestätigung"));
        EXPECT_EQ(yes, QStringLiteral("Ja"));
        EXPECT_EQ(no, QStringLiteral("Nein"));
        EXPECT_TRUE(okHidden && cancelHidden);
        // The arrow is set as an override while the form is up, and the next check shows that it
        // was popped again, whichever way the form ended.
        EXPECT_EQ(cursor, Qt::ArrowCursor);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// Return answers with the first button shown, whatever buttons the form has.
TEST(MessageDialog, ReturnAnswersWithTheFirstButtonShown) {
    // The first button follows the order Yes, No, OK, Cancel, from left to right. With No and
    // Cancel, Return therefore answers No and not Cancel.
    const struct {
        TMsgDlgButtons buttons;
        int expected;
    } cases[] = {{mbOK, mrOk}, {mbYes | mbNo, mrYes}, {mbOK | mbCancel, mrOk}, {mbNo | mbCancel, mrNo}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.buttons));
        TModalAnswerer<TFormJXMessageDlg> answer([](TFormJXMessageDlg &f) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // Return is sent to the button holding the focus, so the test also depends on the form
            // giving the focus to the right button.
            QApplication::sendEvent(f.focusWidget() ? f.focusWidget() : &f, &press);
        });
        EXPECT_EQ(MsgDlgLng(nullptr, QStringLiteral("Titel"), QStringLiteral("Text"), c.buttons), c.expected);
        EXPECT_TRUE(answer.Shown());
    }
}

TEST(MessageDialog, OkCancelAndNoButtons) {
    {
        // A cursor pushed by the caller is the arrow while the form is shown and is back afterwards.
        PushCursorHourGlass();
        // Starts as a value that neither the hourglass nor the arrow has, so a callback that did
        // not run makes the check below fail.
        Qt::CursorShape cursor = Qt::BitmapCursor;
        TModalAnswerer<TFormJXMessageDlg> answer([&](TFormJXMessageDlg &f) {
            cursor = CursorShown();
            f.BtnOk->click();
        });
        EXPECT_EQ(MsgOkCancel(QStringLiteral("Weiter?")), mrOk);
        EXPECT_EQ(cursor, Qt::ArrowCursor);
        // The hourglass pushed above is on top again, so the form took off exactly what it had put
        // on. The pop that follows balances the push of this test and leaves no cursor for later
        // tests.
        EXPECT_EQ(CursorShown(), Qt::WaitCursor);
        PopCursor();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    {
        TModalAnswerer<TFormJXMessageDlg> answer(PressEscape);
        EXPECT_EQ(MsgOkCancel(QStringLiteral("Weiter?")), mrCancel);
        EXPECT_TRUE(answer.Shown());
    }
    {
        // Without any button Esc still ends the form with Cancel.
        QString title;
        TModalAnswerer<TFormJXMessageDlg> answer([&](TFormJXMessageDlg &f) {
            title = f.windowTitle();
            // Confirms that 0 really shows no button before Esc is sent; otherwise the Cancel
            // result could come from a button.
            EXPECT_TRUE(ButtonRights(f).isEmpty());
            PressEscape(f);
        });
        EXPECT_EQ(MsgDlgLng(nullptr, QStringLiteral("Titel"), QStringLiteral("Text"), 0), mrCancel);
        EXPECT_EQ(title, QStringLiteral("Titel"));
    }
    {
        QString title, label;
        TModalAnswerer<TFormJXMessageDlg> answer([&](TFormJXMessageDlg &f) {
            title = f.windowTitle();
            label = f.LabInfo->text();
            f.BtnOk->click();
        });
        // Cut into pieces of 10 characters: 25 letters give 10, 10 and 5, and the last piece ends
        // with a line break too. The empty title is replaced by the default one.
        MsgInfo(QStringLiteral("abcdefghijklmnopqrstuvwxy"), QString(), 10);
        EXPECT_EQ(title, QStringLiteral("Bestätigung"));
        EXPECT_EQ(label, QStringLiteral("abcdefghij\nklmnopqrst\nuvwxy\n"));
    }
}

TEST(MessageDialog, SizeAndButtonPlaces) {
    {
        TFormJXMessageDlg form;
        form.LabInfo->setText(QStringLiteral("Hallo"));
        form.SetButtons(mbOK);
        form.Doresize(QSize(1024, 768));
        // 280 is the smallest width; a short text with one button does not make the form narrower.
        // The right edge of OK lies 8 pixels inside it, at 272.
        EXPECT_EQ(form.width(), 280);
        EXPECT_EQ(ButtonRights(form), QList<int>{272});
        EXPECT_EQ(form.BtnOk->y(), 5);
        // The button panel is 38 pixels high, as wide as the form and fixed to its bottom edge.
        EXPECT_EQ(form.PanelOkCancel->geometry(), QRect(0, form.height() - 38, 280, 38));
    }
    {
        // All four: from the right Cancel, OK, No, Yes, 8 pixels apart; the width holds them.
        TFormJXMessageDlg form;
        form.SetButtons(mbYes | mbNo | mbOK | mbCancel);
        form.Doresize(QSize(1024, 768));
        // Four buttons of 88 pixels, each with a gap of 8, and one more gap at the left: 8 + 4 *
        // 96 = 392, more than the minimum of 280.
        EXPECT_EQ(form.width(), 8 + 4 * (88 + 8));
        // The right edges are 384, 288, 192 and 96, so Yes starts at 96 - 88 = 8, the left margin.
        // The list stands in parentheses because the macro would otherwise split it at its commas.
        EXPECT_EQ(ButtonRights(form), (QList<int>{392 - 8, 392 - 104, 392 - 200, 392 - 296}));
        // A hidden button leaves no gap.
        form.SetButtons(mbYes | mbCancel);
        form.Doresize(QSize(1024, 768));
        // Two buttons need only 8 + 2 * 96 = 200, so the width falls back to 280. Yes moves up
        // next to Cancel: 280 - 8 - 88 - 8 = 176.
        EXPECT_EQ(ButtonRights(form), (QList<int>{280 - 8, 280 - 104}));
    }
    {
        // A long message is cut to the screen and scrolls.
        QStringList lines;
        for (int i = 1; i <= 200; ++i) lines.append(QStringLiteral("Zeile %1").arg(i));
        TFormJXMessageDlg form;
        form.LabInfo->setText(lines.join(QLatin1Char('\n')));
        form.SetButtons(mbOK);
        form.Doresize(QSize(1024, 768));
        // The height stops 60 pixels short of the screen's 768, and the scroll area gets what the
        // button panel leaves: 708 - 38 = 670.
        EXPECT_EQ(form.height(), 708);
        EXPECT_EQ(form.ScrollBox->height(), 708 - 38);
        // A scroll bar counts as visible only in a shown window, and its range is settled when the
        // pending events have run.
        form.show();
        QApplication::processEvents();
        EXPECT_TRUE(form.ScrollBox->verticalScrollBar()->isVisible());
        EXPECT_GT(form.ScrollBox->verticalScrollBar()->maximum(), 0);
    }
}

TEST(MessageDialog, LongLinesAndPathsWrapWithinTheOwnersWindow) {
    // The path has no space, so it fits only if it is also broken between its characters.
    const QString path = QStringLiteral("/home/benutzer/") + QStringList(30, QStringLiteral("unterordner")).join(u'/') +
                         QStringLiteral("/preisliste.jxg");
    const QString message = QStringLiteral("Die Datei \"") + path +
                            QStringLiteral("\" kann nicht als Preislisten-Dokument gelesen werden: Zip-Archiv kann "
                                           "nicht geöffnet werden -> die Datei ist kein Zip-Archiv\nZweite Zeile");
    // A wrap may put a line break where a space was. With both removed from each text, the
    // comparison still finds a lost, doubled or reordered character.
    const auto withoutBreaks = [](QString aText) { return aText.remove(u'\n').remove(u' '); };
    const struct {
        int ownerWidth; // 0: no owner
        // With an owner the limit is its width less 40: 800 gives 760 and 400 gives 360. Without
        // one, the text gets at most 600 pixels plus 14 and 28 beside it, 642 in all.
        int widthAtMost;
    } cases[] = {{800, 760}, {400, 360}, {0, 14 + 600 + 28}};
    for (const auto &c : cases) {
        QWidget owner;
        owner.resize(c.ownerWidth, 600);
        // The owner is never shown; its size alone sets the limit.
        TFormJXMessageDlg form(c.ownerWidth > 0 ? &owner : nullptr);
        form.LabInfo->setText(message);
        form.SetButtons(mbOK);
        form.Doresize();
        EXPECT_LE(form.width(), c.widthAtMost) << c.ownerWidth;
        EXPECT_GE(form.width(), 280);
        // every line fits, nothing of the text is lost, and the path keeps its order
        const QString shown = form.LabInfo->text();
        // The message brings one line break of its own, so more than two means that wrapping added
        // at least two.
        EXPECT_GT(shown.count(u'\n'), 2) << c.ownerWidth;
        for (const QString &line : shown.split(u'\n'))
            EXPECT_LE(form.LabInfo->fontMetrics().horizontalAdvance(line), form.width() - 14 - 28) << line.toStdString();
        EXPECT_EQ(withoutBreaks(shown), withoutBreaks(message));
        // The break in the message itself survives: the second line is not joined to the wrapped
        // text before it.
        EXPECT_TRUE(shown.endsWith(QStringLiteral("\nZweite Zeile")));
        form.show();
        QApplication::processEvents();
        EXPECT_FALSE(form.ScrollBox->horizontalScrollBar()->isVisible()) << c.ownerWidth;
    }
    // A line that fits stays as it is.
    TFormJXMessageDlg form;
    form.LabInfo->setText(QStringLiteral("Datei nicht vorhanden"));
    form.Doresize(QSize(1024, 768));
    EXPECT_EQ(form.LabInfo->text(), QStringLiteral("Datei nicht vorhanden"));
}

TEST(MessageDialog, RecorderAnswersModelCode) {
    TjxRecordingNotifier recorder;
    {
        // Inside this block the message functions reach the recorder instead of the form, so
        // nothing blocks. The end of the block restores the form notifier, which is checked right
        // after it.
        TjxNotifierScope scope(recorder);
        // A queued answer serves one message: the first question gets mrYes and the second finds
        // the queue empty.
        recorder.QueueAnswer(mrYes);
        EXPECT_EQ(MsgYesNo(QStringLiteral("Löschen?")), mrYes);
        EXPECT_EQ(jxNotifier().YesNo(QStringLiteral("Nochmal?")), mrCancel);  // unanswered: as if Esc
        // From here on the handler answers: mrOk for OK/Cancel, mrNo for the rest, which is why
        // the four-way dialog below returns mrNo.
        recorder.OnShow = [](const TjxMessage &m) { return m.Kind == TjxMessageKind::OkCancel ? mrOk : mrNo; };
        EXPECT_EQ(MsgOkCancelOwner(nullptr, QStringLiteral("OK?")), mrOk);
        MsgInfo(QStringLiteral("Fertig"), QStringLiteral("Export"));
        EXPECT_EQ(MsgDlgLng(nullptr, QString(), QStringLiteral("Frage"), mbYes | mbNo | mbCancel), mrNo);
        jxNotifier().Info(QStringLiteral("abcdefg"), QString(), 3);
    }
    EXPECT_EQ(&jxNotifier(), &jxMessageFormNotifier());

    const QList<TjxMessage> &m = recorder.Messages();
    // The checks below index up to 5, so a wrong count must end the test here rather than read
    // past the list.
    ASSERT_EQ(m.size(), 6);
    // Pieces of 3 characters, each closed with a break: "abc", "def", "g". The recorder gets them
    // with "\r\n", while the label of the form showed plain "\n".
    EXPECT_EQ(m[5].Text, QStringLiteral("abc\r\ndef\r\ng\r\n"));
    EXPECT_EQ(m[5].Title, QStringLiteral("Bestätigung"));
    EXPECT_EQ(m[0].Kind, TjxMessageKind::YesNo);
    EXPECT_EQ(m[0].Text, QStringLiteral("Löschen?"));
    EXPECT_EQ(m[0].Title, QStringLiteral("Bestätigung"));
    EXPECT_EQ(m[0].Buttons, mbYes | mbNo);
    EXPECT_EQ(m[2].Buttons, mbOK | mbCancel);
    EXPECT_EQ(m[3].Kind, TjxMessageKind::Info);
    EXPECT_EQ(m[3].Title, QStringLiteral("Export"));
    EXPECT_EQ(m[3].Buttons, mbOK);
    // MsgDlgLng passes an empty title on as it is; Info and the questions put the default title
    // there.
    EXPECT_EQ(m[4].Title, QString());
    EXPECT_EQ(m[4].Buttons, mbYes | mbNo | mbCancel);
    // All four captions are handed over whatever the buttons are: the one for OK is set although
    // this message has no OK button.
    EXPECT_EQ((QStringList{m[4].LngYes, m[4].LngNo, m[4].LngOk, m[4].LngCancel}),
              (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("OK"),
                           QStringLiteral("Abbrechen")}));
}

// A message that asks nothing: a notice under "Information", an error under
// "Fehler", OK only, the text as given.
TEST(MessageDialog, NoticesAndErrorsTitledByTheirKind) {
    TjxRecordingNotifier recorder;
    {
        TjxNotifierScope scope(recorder);
        // The variants with and without an owner must record the same, so each kind is sent once
        // through either.
        MsgNoticeOwner(nullptr, QStringLiteral("Die Testseite wurde geschrieben"));
        MsgErrorOwner(nullptr, QStringLiteral("Datei nicht vorhanden"));
        MsgNotice(QStringLiteral("Fertig"));
        MsgError(QStringLiteral("Falsches Passwort"));
    }
    const QList<TjxMessage> &m = recorder.Messages();
    ASSERT_EQ(m.size(), 4);
    const char *titles[] = {"Information", "Fehler", "Information", "Fehler"};
    const char *texts[] = {"Die Testseite wurde geschrieben", "Datei nicht vorhanden", "Fertig", "Falsches Passwort"};
    for (int i = 0; i < 4; ++i) {
        // Notices and errors share the kind Info, so in the record only the title tells an error
        // from a notice.
        EXPECT_EQ(m[i].Kind, TjxMessageKind::Info) << i;
        EXPECT_EQ(m[i].Buttons, mbOK) << i;
        EXPECT_EQ(m[i].Title, QLatin1String(titles[i])) << i;
        EXPECT_EQ(m[i].Text, QLatin1String(texts[i])) << i;
    }
}
