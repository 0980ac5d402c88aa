#pragma once
// Small modal dialogs opened with one call: a number prompt, a password prompt
// and a password check, a login (user name and password), a list to choose one or several strings from, and thin
// wrappers over the file-open, file-save and picture-open dialogs. Each call
// creates its form, shows it modally, copies the result back only when the
// user confirms, and frees the form.

#include "foundation/stringlist.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TNumEdit;

class TFormInputDlg : public QDialog {
    Q_OBJECT

public:
    explicit TFormInputDlg(QWidget *aOwner = nullptr);

    // Client width: the given one, at least the two buttons and 20 pixels,
    // and wide enough for the whole prompt (FitPrompt).
    void SetFormWidth(int aValue);
    // Exactly this one of the three input controls is visible and enabled.
    void ShowInputControl(QWidget *aControl);
    // A non-empty caption replaces the button's caption.
    void SetButtonCaptions(const QString &aOkCaption, const QString &aCancelCaption);

    // The input controls stand below the prompt, which shows the caption:
    // this far down under a prompt of one line.
    static constexpr int kInputTop = 32;

    QLabel *LabPrompt;
    QFrame *PanelButton;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    QComboBox *ComboBoxInput;
    QLineEdit *EditInput;
    TNumEdit *NumEditInput;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    void FormResize();
    // The form as wide as the whole prompt needs, up to most of the screen's
    // width; a prompt longer than that wraps into lines, and the input
    // controls move down below it.
    void FitPrompt();

    int fFormWidth = 442;
};

// A user name and a password, with a prompt above that says who asks for
// them and why; the password is hidden. OK needs a user name and a password.
class TFormLoginDlg : public QDialog {
    Q_OBJECT

public:
    explicit TFormLoginDlg(QWidget *aOwner = nullptr);
    // The prompt, in as many lines as it takes at the form's width; the form
    // grows to show them all above the fields.
    void SetPrompt(const QString &aText);

    QLabel *LabPrompt;
    QLabel *LabUser;
    QLineEdit *EditUser;
    QLabel *LabPassword;
    QLineEdit *EditPassword;
    QFrame *PanelButton;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};

class TFormBtStringauswahl : public QDialog {
    Q_OBJECT

public:
    explicit TFormBtStringauswahl(QWidget *aOwner = nullptr);

    QListWidget *LbStrings;
    QFrame *PanelButtons;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

protected:
    void resizeEvent(QResizeEvent *aEvent) override;
};

bool InputNumberDlg(int aFormWidth, const QString &aCaption, double &aValue, int aDecimals,
                    const QString &aOkCaption, const QString &aCancelCaption);
bool InputPasswordDlg(int aFormWidth, const QString &aCaption, QString &aText);
// "Anmeldung" over aOwner, with aText as its prompt and aUser as the name
// shown first (the password is typed first then): on OK aUser receives the
// name and aPassword the password as UTF-8; on Cancel both stay as they were.
// The form's copy of the password is wiped when it closes.
bool InputLoginDlg(QWidget *aOwner, const QString &aText, QString &aUser, QByteArray &aPassword);
// True when the empty text is an accepted answer, or when the typed text equals
// one of them (letter case ignored); otherwise the error message is shown.
bool InputPasswordCheck(int aFormWidth, const QString &aCaption, const QStringList &aAcceptedAnswers,
                        const QString &aErrorMessage);
bool InputPasswordCheckOne(int aFormWidth, const QString &aCaption, const QString &aAcceptedAnswer,
                           const QString &aErrorMessage);

// aSelection is the preselection and, after OK, the chosen lines in list order.
bool SelectStringsDlg(const QString &aCaption, const TStrings &aItems, TStrings &aSelection, bool aMultiSelect,
                      const QString &aOkCaption, const QString &aCancelCaption);
// One line of the items; after OK aText holds it. Cancel leaves aText unchanged.
bool SelectStringDlg(const QString &aCaption, const TStrings &aItems, QString &aText, const QString &aOkCaption,
                     const QString &aCancelCaption);

// Replaces the items and selects the text shown before again; a text no longer
// among the items is appended (an empty text is not).
void RefillComboBox(const TStrings &aNewItems, QComboBox *aComboBox);

// An existing file, aFileName preselected; aNameFilters are the file kinds
// offered ("PDF (*.pdf)" each), the first one shown (none: every file).
bool OpenFileDlg(QString &aFileName, const QString &aDefaultFolder, const QString &aTitle,
                 const QStringList &aNameFilters = {});
bool OpenFileDlgInFolderOfName(QString &aFileName, const QString &aTitle);
bool SaveFileDlg(QString &aFileName, const QString &aTitle);
bool OpenPicturesDlg(TStrings &aFiles, const QString &aInitialFolder, const QString &aTitle);
