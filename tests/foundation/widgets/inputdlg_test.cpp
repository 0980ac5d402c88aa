// The one-call dialogs, answered headless by the tests.

#include "foundation/widgets/inputdlg.h"

#include "foundation/notifier.h"
#include "foundation/widgets/numedit.h"

#include "controls_testutil.h"
#include "support/testutil.h"
#include "support/windowfit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// Opens the ready-made input, login, selection and file dialogs and checks what they show and what
// they hand back. A test first sets up an answerer with a callback and then makes the blocking
// dialog call; the callback receives the open form, reads its state into local variables, types or
// clicks, and closes it. After the call returns, the test compares those variables and the
// caller's value, which must change on OK and stay as it was on Cancel. Form layout and combo box
// refilling are tested directly, without a modal run.
TStringList Strings(std::initializer_list<const char *> texts) { return TStringList(Lst(texts)); }

QStringList Texts(const TStrings &list) { return list.ToStringList(); }

QStringList ComboItems(const QComboBox &box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items.append(box.itemText(i));
    return items;
}

} // namespace

TEST(InputDialog, NumberShowsDecimalsAndTakesTheTypedValue) {
    double value = 1.5;
    QString shown, caption, ok, cancel, selected, afterUp;
    // Both flags start at the opposite of what is expected, so a callback that never ran cannot
    // pass for a correct form.
    bool numberVisible = false, editVisible = true;
    TModalAnswerer<TFormInputDlg> answer([&](TFormInputDlg &f) {
        shown = f.NumEditInput->text();
        caption = f.windowTitle();
        ok = f.BtnOK->text();
        cancel = f.BtnCancel->text();
        numberVisible = f.NumEditInput->isVisible();
        editVisible = f.EditInput->isVisible();
        // The field is entered with its text selected, so typing replaces it.
        selected = f.NumEditInput->selectedText();
        // Up with the field's unset range keeps the value.
        PressKey(*f.NumEditInput, Qt::Key_Up);
        afterUp = f.NumEditInput->text();
        f.NumEditInput->selectAll();
        // Typed with a decimal comma although the field displays a point; the value must still
        // arrive as 2.25.
        TypeText(*f.NumEditInput, QStringLiteral("2,25"));
        PressKey(*f.NumEditInput, Qt::Key_Return);
    });
    // The 2 is the number of decimals, which turns 1.5 into "1.50". The empty last caption makes
    // the Cancel button fall back to "Abbrechen".
    EXPECT_TRUE(InputNumberDlg(300, QStringLiteral("Breite"), value, 2, QStringLiteral("Übernehmen"), QString()));
    EXPECT_TRUE(answer.Shown());
    EXPECT_EQ(shown, QStringLiteral("1.50"));
    EXPECT_EQ(selected, QStringLiteral("1.50"));
    EXPECT_EQ(afterUp, QStringLiteral("1.50"));
    EXPECT_EQ(caption, QStringLiteral("Breite"));
    EXPECT_EQ(ok, QStringLiteral("Übernehmen"));
    EXPECT_EQ(cancel, QStringLiteral("Abbrechen"));
    EXPECT_TRUE(numberVisible);
    EXPECT_FALSE(editVisible);
    EXPECT_DOUBLE_EQ(value, 2.25);
}

TEST(InputDialog, NumberCancelledKeepsTheValue) {
    // Button, Escape and closing the window are three separate ways out, and each must count as a
    // cancel.
    for (const auto &act : std::initializer_list<std::function<void(TFormInputDlg &)>>{
             [](TFormInputDlg &f) { f.BtnCancel->click(); },
             [](TFormInputDlg &f) { PressKey(*f.NumEditInput, Qt::Key_Escape); },
             [](TFormInputDlg &f) { f.close(); },
         }) {
        double value = 7.25;
        TModalAnswerer<TFormInputDlg> answer([&](TFormInputDlg &f) {
            // The field is changed first, so a value taken over despite the cancel would show up
            // as 3 instead of 7.25.
            f.NumEditInput->setText(QStringLiteral("3"));
            act(f);
        });
        EXPECT_FALSE(InputNumberDlg(300, QStringLiteral("Wert"), value, 2, QString(), QString()));
        EXPECT_TRUE(answer.Shown());
        // An exact comparison is right here: the variable must not be written at all, and 7.25 has
        // an exact binary form.
        EXPECT_EQ(value, 7.25);
    }
}

TEST(InputDialog, FormLayout) {
    TFormInputDlg form;
    // The resource's 442 x 99 and a line for the prompt above the input.
    EXPECT_EQ(form.size(), QSize(442, 115));
    // The buttons are 101 wide and sit at the right edge with gaps of 5, so Cancel starts at 336
    // and OK at 230.
    EXPECT_EQ(form.BtnCancel->x(), 442 - 101 - 5);
    EXPECT_EQ(form.BtnOK->x(), 442 - 101 - 5 - 101 - 5);
    form.SetFormWidth(100);
    // The requested 100 is too narrow for the buttons, so the form stops at 222, which is both
    // buttons plus 20.
    EXPECT_EQ(form.width(), 101 + 101 + 20);
    form.SetFormWidth(600);
    EXPECT_EQ(form.width(), 600);
    // The input keeps a margin of 20 on both sides: 600 - 2 * 20 = 560. Its height and position do
    // not depend on the form's width.
    EXPECT_EQ(form.EditInput->geometry(), QRect(20, 32, 560, 24));
    EXPECT_EQ(form.NumEditInput->width(), 560);
    EXPECT_EQ(form.LabPrompt->geometry(), QRect(20, 10, 560, 18));
    // The button panel spans the full width at the bottom edge, from 70 to the form's height of
    // 115.
    EXPECT_EQ(form.PanelButton->geometry(), QRect(0, 115 - 45, 600, 45));
    // Choosing one input control also disables the others, so a hidden field cannot take the
    // keyboard focus.
    form.ShowInputControl(form.ComboBoxInput);
    EXPECT_TRUE(form.ComboBoxInput->isEnabled());
    EXPECT_FALSE(form.EditInput->isEnabled());
    EXPECT_FALSE(form.NumEditInput->isEnabled());
    // An empty caption stands for the default, here "OK", while the other button takes the text it
    // is given.
    form.SetButtonCaptions(QString(), QStringLiteral("Nein"));
    EXPECT_EQ(form.BtnOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.BtnCancel->text(), QStringLiteral("Nein"));
}

TEST(InputDialog, PasswordCopiedBackOnlyOnOk) {
    QString text = QStringLiteral("alt");
    QString shownText, prompt;
    QStringList faults;
    bool masked = false;
    TModalAnswerer<TFormInputDlg> confirm([&](TFormInputDlg &f) {
        shownText = f.EditInput->text();
        masked = f.EditInput->echoMode() == QLineEdit::Password;
        // The caption is the prompt, readable in the dialog itself.
        prompt = f.LabPrompt->isVisible() ? f.LabPrompt->text() : QString();
        // Measured inside the callback because the form is laid out and on the screen only while
        // the dialog runs. An empty list means that nothing was found cut off.
        faults = WindowFitFaults(f, f.screen()->availableGeometry());
        f.EditInput->setText(QStringLiteral("neu"));
        PressKey(*f.BtnCancel, Qt::Key_Enter); // Enter means OK wherever the focus is
    });
    EXPECT_TRUE(InputPasswordDlg(250, QStringLiteral("Kennwort"), text));
    EXPECT_EQ(prompt, QStringLiteral("Kennwort"));
    EXPECT_EQ(faults, QStringList());
    EXPECT_EQ(shownText, QStringLiteral("alt"));
    EXPECT_TRUE(masked);
    EXPECT_EQ(text, QStringLiteral("neu"));

    // The second run starts from the "neu" of the first, so the cancelled "anders" can be told
    // apart from both earlier texts.
    TModalAnswerer<TFormInputDlg> cancel([](TFormInputDlg &f) {
        f.EditInput->setText(QStringLiteral("anders"));
        f.BtnCancel->click();
    });
    EXPECT_FALSE(InputPasswordDlg(250, QStringLiteral("Kennwort"), text));
    EXPECT_EQ(text, QStringLiteral("neu"));
}

// The login: "Anmeldung" with the prompt, the name given shown first and the
// password hidden and typed first; OK needs a name and a password (Enter
// with the name alone gives nothing), Enter gives the login, and Cancel
// leaves both as they were. It opens usable over a window that a long
// command disabled, and shows its controls whole.
TEST(InputDialog, LoginShowsTheNameAndTakesThePassword) {
    const QString prompt = QStringLiteral("Der Druckserver \"drucker.firma.de:631\" verlangt eine Anmeldung.");
    QWidget owner;
    owner.show();
    // Disabled before the call, since the dialog opens with this window as its owner and must not
    // come up disabled as well.
    owner.setEnabled(false);
    QString user = QStringLiteral("anna");
    QByteArray password = "alt";
    QStringList faults;
    TModalAnswerer<TFormLoginDlg> give([&](TFormLoginDlg &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Anmeldung"));
        EXPECT_EQ(f.LabPrompt->text(), prompt);
        EXPECT_EQ(f.EditUser->text(), QStringLiteral("anna"));
        // The caller passes in "alt", yet the field is empty: the old password is not offered
        // again, unlike the name.
        EXPECT_TRUE(f.EditPassword->text().isEmpty());
        EXPECT_EQ(f.EditPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f.focusWidget(), f.EditPassword);
        EXPECT_TRUE(f.isEnabled());
        faults = WindowFitFaults(f, f.screen()->availableGeometry());
        // the name shown and no password is no login
        PressKey(*f.EditPassword, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        // Each row sets both fields and gives the expected state of OK. A name of one blank counts
        // as no name, so " " with "x" stays refused, and only the last row enables the button.
        const struct {
            const char *User;
            const char *Password;
            bool Given;
        } answers[] = {{"anna", "", false}, {" ", "x", false}, {"", "x", false}, {"anna", "x", true}};
        for (const auto &answer : answers) {
            f.EditUser->setText(QLatin1String(answer.User));
            f.EditPassword->setText(QLatin1String(answer.Password));
            EXPECT_EQ(f.BtnOK->isEnabled(), answer.Given) << answer.User << ":" << answer.Password;
        }
        // The table leaves "anna" and "x" in the fields; without clearing, the typed text would be
        // added to them.
        f.EditUser->clear();
        f.EditPassword->clear();
        // The blanks around the name are removed, so " Bernd " comes back as "Bernd". The blank
        // inside the password belongs to it and is kept.
        TypeText(*f.EditUser, QStringLiteral(" Bernd "));
        TypeText(*f.EditPassword, QStringLiteral("Geheim 1"));
        PressKey(*f.EditPassword, Qt::Key_Return);
    });
    EXPECT_TRUE(InputLoginDlg(&owner, prompt, user, password));
    EXPECT_TRUE(give.Shown());
    EXPECT_EQ(faults, QStringList());
    EXPECT_EQ(user, QStringLiteral("Bernd"));
    EXPECT_EQ(password, QByteArray("Geheim 1"));

    // These runs follow the successful login, so the password to be preserved is now "Geheim 1"
    // and no longer "alt".
    for (const auto &cancel : std::initializer_list<std::function<void(TFormLoginDlg &)>>{
             [](TFormLoginDlg &f) { f.BtnCancel->click(); },
             [](TFormLoginDlg &f) { PressKey(*f.EditPassword, Qt::Key_Escape); },
         }) {
        TModalAnswerer<TFormLoginDlg> cancelled([&](TFormLoginDlg &f) {
            // with no name given the name is typed first
            EXPECT_EQ(f.focusWidget(), f.EditUser);
            TypeText(*f.EditUser, QStringLiteral("Carla"));
            TypeText(*f.EditPassword, QStringLiteral("anders"));
            cancel(f);
        });
        // An empty name makes the form start in the name field, in contrast to the first run,
        // where the name was filled in and the password field had the focus.
        QString none;
        EXPECT_FALSE(InputLoginDlg(&owner, prompt, none, password));
        EXPECT_TRUE(none.isEmpty());
        EXPECT_EQ(password, QByteArray("Geheim 1"));
    }

    // a prompt that wraps into lines is shown whole, the fields below it
    const QString refused = QStringLiteral("Der Druckserver \"druckserver.filiale-nord.example:631\" hat die "
                                           "Anmeldung als \"mueller\" abgelehnt. Bitte versuchen Sie es noch einmal.");
    TModalAnswerer<TFormLoginDlg> wrapped([&](TFormLoginDlg &f) {
        faults = WindowFitFaults(f, f.screen()->availableGeometry());
        // heightForWidth gives the height the wrapped text needs at the label's actual width; a
        // lower label would cut off its last lines.
        EXPECT_GE(f.LabPrompt->height(), f.LabPrompt->heightForWidth(f.LabPrompt->width()));
        f.BtnCancel->click();
    });
    QString name = QStringLiteral("mueller");
    EXPECT_FALSE(InputLoginDlg(&owner, refused, name, password));
    EXPECT_TRUE(wrapped.Shown());
    EXPECT_EQ(faults, QStringList());
}

// Every prompt is shown whole, in the number and the password dialog alike:
// the form grows for a long one (the program's longest at the width it asks
// for) and wraps one wider than the screen into lines, with the input below
// it, all inside the screen.
TEST(InputDialog, TheWholePromptIsShown) {
    QString wider;
    // Forty times 44 characters make 1760, too long for one line on a usual screen, so the prompt
    // has to wrap.
    for (int i = 0; i < 40; ++i) wider += QStringLiteral("ein Hinweis, der nicht in eine Zeile passt, ");
    const struct {
        const char *What;
        QString Prompt;
        int Width;
    } cases[] = {
        {"short", QStringLiteral("Kennwort"), 250},
        {"longest of the program", QStringLiteral("Abstand der Elemente (Linke Kante bis Linke Kante)"), 300},
        {"wider than the screen", wider, 300},
    };
    for (const auto &c : cases) {
        for (const bool number : {true, false}) {
            SCOPED_TRACE(std::string(c.What) + (number ? ", number" : ", password"));
            QString shown;
            QStringList faults;
            bool below = false, wrapped = true;
            int width = 0;
            TModalAnswerer<TFormInputDlg> answer([&](TFormInputDlg &f) {
                shown = f.LabPrompt->text();
                faults = WindowFitFaults(f, f.screen()->availableGeometry());
                // The two fields have different pointer types, and the cast gives the conditional
                // a common one.
                QWidget *input = number ? static_cast<QWidget *>(f.NumEditInput) : f.EditInput;
                // The input must start below the prompt and end above the buttons. In the default
                // layout the prompt ends at 27, the input covers 32 to 55 and the panel begins at
                // 70.
                below = input->y() >= f.LabPrompt->geometry().bottom() &&
                        input->geometry().bottom() < f.PanelButton->y();
                wrapped = f.LabPrompt->wordWrap();
                width = f.width();
                // Cancelling is enough, as this test looks at the layout alone and ignores what
                // the calls return.
                f.BtnCancel->click();
            });
            double value = 1;
            QString text;
            if (number)
                InputNumberDlg(c.Width, c.Prompt, value, 5, QString(), QString());
            else
                InputPasswordDlg(c.Width, c.Prompt, text);
            // Stops here if no dialog came up, because the variables compared below would then
            // still hold their starting values.
            ASSERT_TRUE(answer.Shown());
            EXPECT_EQ(shown, c.Prompt);
            EXPECT_EQ(faults, QStringList());
            EXPECT_TRUE(below);
            // The program's longest prompt must fit on one line by widening the form; wrapping is
            // left to the prompt that is wider than the screen.
            EXPECT_EQ(wrapped, c.Prompt == wider);
            // The size limit picks out "Kennwort" with its 8 characters, whose form must stay 250
            // wide.
            if (c.Prompt.size() < 10) { EXPECT_EQ(width, c.Width) << "a short prompt keeps the width asked for"; }
        }
    }
}

TEST(InputDialog, PasswordCheckAgainstTheCallersAnswers) {
    TjxRecordingNotifier recorder;
    TjxNotifierScope scope(recorder);
    const QString error = QStringLiteral("Zugriff verweigert");

    {
        // The empty answer grants access without asking.
        TModalAnswerer<TFormInputDlg> answer([](TFormInputDlg &f) { f.BtnCancel->click(); });
        EXPECT_TRUE(InputPasswordCheck(250, QStringLiteral("Kennwort"), QStringList{QStringLiteral("x"), QString()}, error));
        EXPECT_FALSE(answer.Shown());
    }
    // Letter case does not matter, so "gEHEIM" matches "Geheim", and any entry of the list will
    // do, as "Zweites" shows. An empty entry is refused here because this list, unlike the one
    // above, holds no empty answer.
    struct Case {
        const char *typed; // nullptr: cancelled
        bool granted;
    } cases[] = {{"gEHEIM", true}, {"Zweites", true}, {"falsch", false}, {"", false}, {nullptr, false}};
    for (const Case &c : cases) {
        recorder.Clear();
        TModalAnswerer<TFormInputDlg> answer([&](TFormInputDlg &f) {
            // The field opens empty in every round, so nothing of an earlier attempt or of the
            // accepted answers is visible.
            EXPECT_TRUE(f.EditInput->text().isEmpty());
            if (!c.typed) {
                f.BtnCancel->click();
                return;
            }
            f.EditInput->setText(QString::fromUtf8(c.typed));
            f.BtnOK->click();
        });
        EXPECT_EQ(InputPasswordCheck(250, QStringLiteral("Kennwort"), QStringList{QStringLiteral("Geheim"), QStringLiteral("zweites")},
                                     error),
                  c.granted)
            << (c.typed ? c.typed : "cancel");
        EXPECT_TRUE(answer.Shown());
        if (c.granted) {
            EXPECT_TRUE(recorder.Messages().isEmpty());
        } else {
            // A cancel is treated like a wrong password: both give exactly one message with the
            // caller's text. The size is asserted first because the lines below read element 0.
            ASSERT_EQ(recorder.Messages().size(), 1);
            EXPECT_EQ(recorder.Messages()[0].Kind, TjxMessageKind::Info);
            EXPECT_EQ(recorder.Messages()[0].Text, error);
            EXPECT_EQ(recorder.Messages()[0].Title, QStringLiteral("Fehler"));
        }
    }

    recorder.Clear();
    TModalAnswerer<TFormInputDlg> answer([](TFormInputDlg &f) {
        f.EditInput->setText(QStringLiteral("EINS"));
        f.BtnOK->click();
    });
    // The variant for a single answer ignores letter case too, so "EINS" is accepted for "eins".
    EXPECT_TRUE(InputPasswordCheckOne(250, QStringLiteral("Kennwort"), QStringLiteral("eins"), error));
}

TEST(SelectionDialog, MultiSelectPreselectsAndReturnsInListOrder) {
    const TStringList items = Strings({"a", "b", "c", "d", "e"});
    // "D" is found as "d" regardless of letter case, and the order here is not that of the list.
    // After OK the selection carries the list's own spelling and order: "b", "d".
    TStringList selection = Strings({"D", "b"});
    QStringList preselected;
    QString caption, ok, cancel;
    TModalAnswerer<TFormBtStringauswahl> answer([&](TFormBtStringauswahl &f) {
        for (QListWidgetItem *item : f.LbStrings->selectedItems()) preselected.append(item->text());
        caption = f.windowTitle();
        ok = f.BtnOK->text();
        cancel = f.BtnCancel->text();
        f.BtnOK->click();
    });
    EXPECT_TRUE(SelectStringsDlg(QStringLiteral("Auswahl"), items, selection, true, QStringLiteral("Nehmen"),
                                 QStringLiteral("Lassen")));
    // selectedItems() promises no order, so the texts are sorted before they are compared.
    preselected.sort();
    EXPECT_EQ(preselected, Lst({"b", "d"}));
    EXPECT_EQ(caption, QStringLiteral("Auswahl"));
    EXPECT_EQ(ok, QStringLiteral("Nehmen"));
    EXPECT_EQ(cancel, QStringLiteral("Lassen"));
    EXPECT_EQ(Texts(selection), Lst({"b", "d"}));

    TModalAnswerer<TFormBtStringauswahl> change([](TFormBtStringauswahl &f) {
        // Item 4 is selected before item 0 so that the result, "a" to "e" without "c", shows the
        // order of the list and not that of the clicks.
        f.LbStrings->item(4)->setSelected(true);
        f.LbStrings->item(0)->setSelected(true);
        f.BtnOK->click();
    });
    EXPECT_TRUE(SelectStringsDlg(QStringLiteral("Auswahl"), items, selection, true, QString(), QString()));
    EXPECT_EQ(Texts(selection), Lst({"a", "b", "d", "e"}));

    TModalAnswerer<TFormBtStringauswahl> cancelled([](TFormBtStringauswahl &f) {
        // Clearing the list before the cancel makes sure that a selection copied back by mistake
        // would be noticed.
        f.LbStrings->clearSelection();
        f.BtnCancel->click();
    });
    EXPECT_FALSE(SelectStringsDlg(QStringLiteral("Auswahl"), items, selection, true, QString(), QString()));
    EXPECT_EQ(Texts(selection), Lst({"a", "b", "d", "e"}));
}

TEST(SelectionDialog, SingleSelectTakesTheLastMatchAndDoubleClick) {
    const TStringList items = Strings({"x", "y", "z", "y2"});
    // Both entries match, "Y" row 1 and "z" row 2, but a single selection has room for one, and
    // row 2 becomes the current row.
    TStringList selection = Strings({"Y", "z"});
    int current = -1;
    TModalAnswerer<TFormBtStringauswahl> answer([&](TFormBtStringauswahl &f) {
        current = f.LbStrings->currentRow();
        f.LbStrings->setCurrentRow(3);
        // The signal stands in for a real double click. OK is not pressed, so the call can return
        // true only if the double click accepts the dialog.
        Q_EMIT f.LbStrings->itemDoubleClicked(f.LbStrings->item(3));
    });
    EXPECT_TRUE(SelectStringsDlg(QStringLiteral("Eine"), items, selection, false, QString(), QString()));
    EXPECT_EQ(current, 2);
    EXPECT_EQ(Texts(selection), Lst({"y2"}));
}

TEST(SelectionDialog, SingleStringKeepsTheTextOnCancel) {
    const TStringList items = Strings({"rot", "grün", "blau"});
    // The text contains a line break and matches no single item. After a cancel it must come back
    // unchanged, including the break.
    QString text = QStringLiteral("grün\r\nblau");
    TModalAnswerer<TFormBtStringauswahl> cancel([](TFormBtStringauswahl &f) { f.BtnCancel->click(); });
    EXPECT_FALSE(SelectStringDlg(QStringLiteral("Farbe"), items, text, QString(), QString()));
    EXPECT_EQ(text, QStringLiteral("grün\r\nblau"));

    // Now the text equals one item, so row 1 is preselected; the callback moves on to row 2 and
    // the caller gets "blau".
    text = QStringLiteral("grün");
    int current = -1;
    TModalAnswerer<TFormBtStringauswahl> ok([&](TFormBtStringauswahl &f) {
        current = f.LbStrings->currentRow();
        f.LbStrings->setCurrentRow(2);
        f.BtnOK->click();
    });
    EXPECT_TRUE(SelectStringDlg(QStringLiteral("Farbe"), items, text, QString(), QString()));
    EXPECT_EQ(current, 1);
    EXPECT_EQ(text, QStringLiteral("blau"));
}

TEST(FileDialogs, OpenSaveAndPictures) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Ends in a slash, so file names can simply be appended to it.
    const QString folder = dir.path() + QLatin1Char('/');
    // The files must exist before the dialogs open, since the dialog for opening accepts existing
    // files only.
    for (const char *name : {"liste.vsk", "bild.png", "foto.JPG"}) {
        QFile f(folder + QString::fromUtf8(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    {
        QString name = QStringLiteral("liste.vsk");
        QString title, directory;
        TModalAnswerer<QFileDialog> answer([&](QFileDialog &d) {
            title = d.windowTitle();
            directory = d.directory().absolutePath();
            d.selectFile(folder + QStringLiteral("liste.vsk"));
            // QFileDialog declares accept() as protected, while QDialog has it public. The call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog &>(d).accept(); // the file dialog checks the choice
        });
        // A bare file name goes in together with the folder, and the full path comes out.
        EXPECT_TRUE(OpenFileDlg(name, folder, QStringLiteral("Öffnen")));
        EXPECT_EQ(title, QStringLiteral("Öffnen"));
        // Compared as QDir because the folder string ends in a slash and absolutePath() does not.
        EXPECT_EQ(QDir(directory), QDir(folder));
        EXPECT_EQ(name, folder + QStringLiteral("liste.vsk"));
    }
    {
        QString name = folder + QStringLiteral("liste.vsk");
        QString directory;
        TModalAnswerer<QFileDialog> answer([&](QFileDialog &d) {
            directory = d.directory().absolutePath();
            d.reject();
        });
        // No folder is passed here: the dialog must take it from the path in name, which the
        // rejected call leaves as it was.
        EXPECT_FALSE(OpenFileDlgInFolderOfName(name, QStringLiteral("Öffnen")));
        EXPECT_EQ(QDir(directory), QDir(folder));
        EXPECT_EQ(name, folder + QStringLiteral("liste.vsk"));
    }
    {
        // This file does not exist, so no question about overwriting can come up. The callback
        // selects nothing, which shows that the dialog was opened with the name already filled in.
        QString name = folder + QStringLiteral("neu.vsk");
        bool saving = false;
        TModalAnswerer<QFileDialog> answer([&](QFileDialog &d) {
            saving = d.acceptMode() == QFileDialog::AcceptSave;
            static_cast<QDialog &>(d).accept(); // the file dialog checks the choice
        });
        EXPECT_TRUE(SaveFileDlg(name, QStringLiteral("Speichern")));
        EXPECT_TRUE(saving);
        EXPECT_EQ(name, folder + QStringLiteral("neu.vsk"));
    }
    {
        // Replaces the one-byte bild.png from above with a real picture of 40 x 20, which the
        // preview enlarges four times to 160 x 80 with its proportions kept.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(folder + QStringLiteral("bild.png")));
        TStringList files = Strings({"alt"});
        bool several = false;
        QSize previewSize;
        // Starts as true, so the expectation of false holds only if the callback has really looked
        // at the preview.
        bool damagedShown = true;
        TModalAnswerer<QFileDialog> answer([&](QFileDialog &d) {
            several = d.fileMode() == QFileDialog::ExistingFiles;
            auto *preview = d.findChild<QLabel *>(QStringLiteral("Preview"));
            ASSERT_NE(preview, nullptr);
            // a PNG text chunk that claims 1.7 GB in 469 bytes shows nothing
            Q_EMIT d.currentChanged(TestDataPath(QStringLiteral("pictures/claims-1.7gb-text.png")));
            damagedShown = !preview->pixmap().isNull();
            // Emitting currentChanged by hand takes the place of a user highlighting the file.
            // Coming after the damaged one, it also shows that the preview recovers.
            Q_EMIT d.currentChanged(folder + QStringLiteral("bild.png"));
            previewSize = preview->pixmap().size();
            d.selectFile(folder + QStringLiteral("bild.png"));
            static_cast<QDialog &>(d).accept(); // the file dialog checks the choice
        });
        EXPECT_TRUE(OpenPicturesDlg(files, folder, QStringLiteral("Bilder")));
        EXPECT_TRUE(several);
        EXPECT_EQ(previewSize, QSize(160, 80));
        EXPECT_FALSE(damagedShown);
        // The previous entry "alt" is gone: the chosen files replace the list and are not added to
        // it.
        EXPECT_EQ(Texts(files), QStringList{folder + QStringLiteral("bild.png")});

        TModalAnswerer<QFileDialog> cancel([](QFileDialog &d) { d.reject(); });
        EXPECT_FALSE(OpenPicturesDlg(files, folder, QStringLiteral("Bilder")));
        EXPECT_EQ(Texts(files), QStringList{folder + QStringLiteral("bild.png")});
    }
}

TEST(RefillComboBox, KeepsTheShownText) {
    QComboBox list; // drop-down list style
    list.addItems(Lst({"eins", "zwei", "drei"}));
    list.setCurrentIndex(1);
    // "zwei" is not among the new items, so it is appended behind them and stays selected at index
    // 2.
    RefillComboBox(Strings({"vier", "fünf"}), &list);
    EXPECT_EQ(ComboItems(list), Lst({"vier", "fünf", "zwei"}));
    EXPECT_EQ(list.currentIndex(), 2);

    RefillComboBox(Strings({"ZWEI", "vier"}), &list); // found again, letter case aside
    // Two entries mean that "zwei" was not appended again; the item now carries the spelling of
    // the new list.
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.currentIndex(), 0);

    QComboBox empty;
    // An empty combo box selects the first item added to it by itself, so the -1 below shows that
    // the refill restores the state of having no selection.
    RefillComboBox(Strings({"a", "b"}), &empty);
    EXPECT_EQ(empty.count(), 2);
    EXPECT_EQ(empty.currentIndex(), -1);

    QComboBox editable;
    editable.setEditable(true);
    editable.addItems(Lst({"a", "b"}));
    // Free text that matches no item is kept like a selected one: it stays in the edit field and
    // also joins the list at the end.
    editable.setEditText(QStringLiteral("frei"));
    RefillComboBox(Strings({"c"}), &editable);
    EXPECT_EQ(editable.currentText(), QStringLiteral("frei"));
    EXPECT_EQ(ComboItems(editable), Lst({"c", "frei"}));
}
