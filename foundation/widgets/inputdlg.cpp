/*
 * Asks the user for a number, a password, a login, a choice from a list or a file, each in a modal
 * dialog. The routines at the end share one pattern: make the form through TModalForm, fill it,
 * run Exec, and write the caller's variable only after the dialog was accepted, so a cancelled
 * dialog leaves it untouched. The input and list forms place their controls by hand whenever their
 * size changes, while the login form leaves that to layouts. In the input form the window title
 * doubles as the prompt, and its length decides the width and height of the form.
 */
#include "foundation/widgets/inputdlg.h"

#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/modalform.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/imagedecode.h"
#include "foundation/notifier.h"
#include "foundation/widgets/numedit.h"
#include "foundation/stringhelpers.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <openssl/crypto.h>

#include <algorithm>
#include <memory>

namespace {

// aGeometry counts from the parent's corner. Its left edge is just a starting value, as the forms
// move their buttons later, in a layout or in their resize code.
QPushButton *NewButton(QWidget *aParent, const QString &aName, const QString &aCaption,
                       QStyle::StandardPixmap aGlyph, const QRect &aGeometry) {
    auto *button = NamedControl<QPushButton>(aParent, aName, aCaption);
    button->setIcon(aParent->style()->standardIcon(aGlyph));
    button->setGeometry(aGeometry);
    return button;
}

// The picture of the file fitted into the box, keeping its proportions; null
// for a file that holds no picture that can be read.
QImage PreviewImage(const QString &aPath, QSize aBox) {
    const TImageDecodeLimit limit;
    QFile file(aPath);
    // The size is checked before anything is read, so an oversized file never reaches memory
    // whole. peek leaves the read position alone, and readAll below still starts at the first
    // byte.
    if (!file.open(QIODevice::ReadOnly) || file.size() > limit.Bytes || ImageFormatOf(file.peek(32)).isEmpty())
        return QImage();
    const QByteArray bytes = file.readAll();
    // The dimensions are found before decoding, because the decoder is given the target size. An
    // empty size ends here, ahead of the divisions by width and height.
    const QSize size = ImageDecodeDemand(bytes).Size;
    if (size.isEmpty()) return QImage();
    // The smaller ratio makes both sides fit: a 640 x 320 picture in a 160 x 160 box has ratios
    // 0.25 and 0.5 and becomes 160 x 80. A very flat one, 3200 x 10, would get height 0, which the
    // max below lifts to 1. Small pictures are enlarged by the same rule.
    const double factor = std::min(double(aBox.width()) / size.width(), double(aBox.height()) / size.height());
    const QSize scaled(std::max(1, int(size.width() * factor)), std::max(1, int(size.height() * factor)));
    return DecodeImage(bytes, limit, scaled, true).Image;
}

QFrame *NewBottomPanel(QWidget *aParent, const QString &aName) {
    auto *panel = new QFrame(aParent);
    panel->setObjectName(aName);
    auto *bevel = new QFrame(panel);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    // Wider than a form is expected to get; the panel clips the rest, so the line needs no
    // resizing.
    bevel->setGeometry(0, 0, 4000, 2);
    return panel;
}

// Folder part of a path with its trailing separator ("" without a folder).
QString FolderOfName(const QString &aFileName) {
    const qsizetype pos = aFileName.lastIndexOf(QLatin1Char('/'));
    return pos < 0 ? QString() : aFileName.left(pos + 1);
}

// Without a slash lastIndexOf gives -1, the start becomes 0 and the whole name is returned.
QString NameWithoutFolder(const QString &aFileName) {
    return aFileName.mid(aFileName.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

// ---------------------------------------------------------------- TFormInputDlg

TFormInputDlg::TFormInputDlg(QWidget *aOwner)
    : QDialog(aOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormInputDlg"));
    setWindowTitle(QStringLiteral("FormInputDlg"));
    QFont f(QStringLiteral("Arial"));
    // Sized in pixels like the fixed geometries below; a point size would grow with the screen's
    // logical resolution and could outgrow them.
    f.setPixelSize(13);
    setFont(f);

    PanelButton = NewBottomPanel(this, QStringLiteral("PanelButton"));
    BtnOK = NewButton(PanelButton, QStringLiteral("BtnOK"), QStringLiteral("OK"), QStyle::SP_DialogOkButton,
                      QRect(209, 9, 101, 29));
    BtnOK->setDefault(true);
    BtnCancel = NewButton(PanelButton, QStringLiteral("BtnCancel"), QStringLiteral("Abbrechen"),
                          QStyle::SP_DialogCancelButton, QRect(316, 9, 101, 29));
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    // The caption is also the prompt above the input: a title bar may not show it.
    LabPrompt = NamedControl<QLabel>(this, "LabPrompt", windowTitle());
    LabPrompt->setGeometry(20, 10, 402, 18);
    // Callers set just the window title; this carries it into the prompt and refits the form, so
    // the two cannot drift apart.
    connect(this, &QWidget::windowTitleChanged, this, [this](const QString &aTitle) {
        LabPrompt->setText(aTitle);
        FitPrompt();
    });
    // The three input controls lie on the same spot, and ShowInputControl leaves one of them
    // visible.
    ComboBoxInput = new QComboBox(this);
    ComboBoxInput->setObjectName(QStringLiteral("ComboBoxInput"));
    ComboBoxInput->setEditable(true);
    ComboBoxInput->setEditText(QStringLiteral("ComboBoxInput"));
    ComboBoxInput->setGeometry(16, kInputTop, 309, 24);
    EditInput = new QLineEdit(this);
    EditInput->setObjectName(QStringLiteral("EditInput"));
    EditInput->setGeometry(16, kInputTop, 205, 24);
    NumEditInput = new TNumEdit(this);
    NumEditInput->setObjectName(QStringLiteral("NumEditInput"));
    NumEditInput->setGeometry(16, kInputTop, 121, 24);
    NumEditInput->setText(QStringLiteral("0"));

    // Enter closes the form with OK wherever the focus stands.
    for (QWidget *child : findChildren<QWidget *>()) child->installEventFilter(this);

    // An input at y 16 goes with a form height of 99, and each pixel further down adds one.
    resize(fFormWidth, 99 + kInputTop - 16);
    // A hidden window gets its resize event only when it is shown, so the controls are placed here
    // directly.
    FormResize();
}

// The width is a wish: FitPrompt may go beyond it for a long prompt or to hold both buttons.
void TFormInputDlg::SetFormWidth(int aValue) {
    fFormWidth = aValue;
    FitPrompt();
}

// Widens the form until the prompt fits on one line, up to nine tenths of the screen, and wraps
// the text only beyond that. With a width of 300 asked and a text 460 wide, prompt is 500 and so
// is the form. On a screen 1920 wide the limit is 1728: a text 2000 wide gives a 1728 form and a
// wrapped label 1688 wide.
void TFormInputDlg::FitPrompt() {
    constexpr int kSides = 20;
    constexpr int kPromptLine = 18;
    const int asked = std::max(fFormWidth, BtnCancel->width() + BtnOK->width() + kSides);
    // Wrapping goes off before measuring, since the size hint of a wrapped label is not the width
    // of its text on one line.
    LabPrompt->setWordWrap(false);
    const int prompt = LabPrompt->sizeHint().width() + 2 * kSides;
    const int most = screen()->availableGeometry().width() * 9 / 10;
    const int width = prompt <= asked ? asked : std::max(asked, std::min(prompt, most));
    LabPrompt->setWordWrap(prompt > width);
    const int lines = prompt > width ? LabPrompt->heightForWidth(width - 2 * kSides) : kPromptLine;
    LabPrompt->resize(width - 2 * kSides, lines);
    // Extra prompt lines push the inputs down and the form grows by the same amount: a prompt 36
    // high moves both by 18.
    const int inputTop = kInputTop + lines - kPromptLine;
    for (QWidget *control : {static_cast<QWidget *>(EditInput), static_cast<QWidget *>(ComboBoxInput),
                             static_cast<QWidget *>(NumEditInput)})
        control->move(control->x(), inputTop);
    resize(width, 99 + inputTop - 16);
    // resize sends no event when the size stays the same, so the controls are laid out explicitly.
    FormResize();
}

// Passing nullptr hides and disables all three controls and leaves the focus alone.
void TFormInputDlg::ShowInputControl(QWidget *aControl) {
    for (QWidget *control : {static_cast<QWidget *>(EditInput), static_cast<QWidget *>(NumEditInput),
                             static_cast<QWidget *>(ComboBoxInput)}) {
        const bool shown = control == aControl;
        control->setVisible(shown);
        control->setEnabled(shown);
    }
    if (aControl) aControl->setFocus();
}

// An empty caption keeps the one from the constructor.
void TFormInputDlg::SetButtonCaptions(const QString &aOkCaption, const QString &aCancelCaption) {
    if (!aOkCaption.isEmpty()) BtnOK->setText(aOkCaption);
    if (!aCancelCaption.isEmpty()) BtnCancel->setText(aCancelCaption);
}

// Watches the children that existed when the constructor ended, nested ones included, so Enter
// gives OK even while BtnCancel has the focus. Returning true consumes the key, and the child does
// not act on it a second time.
bool TFormInputDlg::eventFilter(QObject *aWatched, QEvent *aEvent) {
    if (aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            done(mrOk);
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

// Handles keys that reach the form itself, which the filter on its children does not see. Escape
// is taken here so that it ends with mrCancel, the same result as BtnCancel.
void TFormInputDlg::keyPressEvent(QKeyEvent *aEvent) {
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        done(mrOk);
        return;
    }
    if (aEvent->key() == Qt::Key_Escape) {
        done(mrCancel);
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

void TFormInputDlg::resizeEvent(QResizeEvent *aEvent) {
    QDialog::resizeEvent(aEvent);
    FormResize();
}

// Stretches prompt and input to the width but keeps their y and height, which belong to FitPrompt.
// The buttons are set from the right edge: at width 442 BtnCancel starts at 442 - 101 - 5 = 336
// and BtnOK at 336 - 101 - 5 = 230.
void TFormInputDlg::FormResize() {
    const int w = width();
    // The panel comes first because the button positions below are taken from its width.
    PanelButton->setGeometry(0, height() - 45, w, 45);
    for (QWidget *control : {static_cast<QWidget *>(EditInput), static_cast<QWidget *>(ComboBoxInput),
                             static_cast<QWidget *>(NumEditInput)})
        control->setGeometry(20, control->y(), w - 40, control->height());
    LabPrompt->setGeometry(20, LabPrompt->y(), w - 40, LabPrompt->height());
    BtnCancel->move(PanelButton->width() - BtnCancel->width() - 5, BtnCancel->y());
    BtnOK->move(BtnCancel->x() - BtnOK->width() - 5, BtnOK->y());
}

// ---------------------------------------------------------------- TFormLoginDlg

namespace {
// Used for the layout margins and again in SetPrompt to work out the label's width; the two must
// agree or the prompt height comes out wrong.
constexpr int kLoginSides = 20;
}

TFormLoginDlg::TFormLoginDlg(QWidget *aOwner)
    : QDialog(aOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormLoginDlg"));
    setWindowTitle(QStringLiteral("Anmeldung"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    setFont(f);

    LabPrompt = NamedControl<QLabel>(this, "LabPrompt", QString());
    LabPrompt->setWordWrap(true);
    LabUser = NamedControl<QLabel>(this, "LabUser", QStringLiteral("&Benutzername:"));
    EditUser = new QLineEdit(this);
    EditUser->setObjectName(QStringLiteral("EditUser"));
    // The buddy makes the & shortcut in the label work: Alt+B moves the focus to this field.
    LabUser->setBuddy(EditUser);
    LabPassword = NamedControl<QLabel>(this, "LabPassword", QStringLiteral("&Passwort:"));
    EditPassword = new QLineEdit(this);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    // Character 42 is the asterisk, shown in place of the style's own password character.
    EditPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    LabPassword->setBuddy(EditPassword);

    PanelButton = NewBottomPanel(this, QStringLiteral("PanelButton"));
    // With the height fixed, spare height goes to the content above the panel.
    PanelButton->setFixedHeight(45);
    BtnOK = NewButton(PanelButton, QStringLiteral("BtnOK"), QStringLiteral("OK"), QStyle::SP_DialogOkButton,
                      QRect(0, 9, 101, 29));
    BtnOK->setDefault(true);
    BtnCancel = NewButton(PanelButton, QStringLiteral("BtnCancel"), QStringLiteral("Abbrechen"),
                          QStyle::SP_DialogCancelButton, QRect(0, 9, 101, 29));
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // a login is a name and a password: nothing else is given
    const auto given = [this] {
        // Blanks around the name do not count, but in the password they do: a name of two spaces
        // keeps OK disabled, a password of two spaces does not. InputLoginDlg trims the name in
        // the same way.
        BtnOK->setEnabled(!EditUser->text().trimmed().isEmpty() && !EditPassword->text().isEmpty());
    };
    connect(EditUser, &QLineEdit::textChanged, this, given);
    connect(EditPassword, &QLineEdit::textChanged, this, given);
    // The fields start empty and have sent no textChanged yet, so the first state is set by hand.
    BtnOK->setEnabled(false);
    auto *buttons = new QHBoxLayout(PanelButton);
    buttons->setContentsMargins(20, 9, 5, 7);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->addWidget(LabUser, 0, 0);
    fields->addWidget(EditUser, 0, 1);
    fields->addWidget(LabPassword, 1, 0);
    fields->addWidget(EditPassword, 1, 1);
    auto *content = new QVBoxLayout;
    content->setContentsMargins(kLoginSides, 12, kLoginSides, 12);
    content->setSpacing(12);
    content->addWidget(LabPrompt);
    content->addLayout(fields);
    // Takes up spare height, so prompt and fields stay together at the top.
    content->addStretch();
    auto *form = new QVBoxLayout(this);
    // No margins here, so the button panel reaches the window's edges; the content has margins of
    // its own.
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    form->addLayout(content, 1);
    form->addWidget(PanelButton);
    // wide enough for a prompt of a line or two
    setMinimumWidth(442);
    resize(442, sizeHint().height());
}

// Uses the form's current width, so a later change of width would need the prompt set again.
void TFormLoginDlg::SetPrompt(const QString &aText) {
    LabPrompt->setText(aText);
    // a word-wrapped label asks its layout for no more than one line's height
    LabPrompt->setMinimumHeight(LabPrompt->heightForWidth(width() - 2 * kLoginSides));
    // Recalculates the layout now; otherwise the hints read next could still belong to the old
    // prompt.
    layout()->activate();
    resize(width(), std::max(minimumSizeHint().height(), sizeHint().height()));
}

// ---------------------------------------------------------------- TFormBtStringauswahl

TFormBtStringauswahl::TFormBtStringauswahl(QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(QStringLiteral("FormBtStringauswahl"));
    setWindowTitle(QStringLiteral("FormBtStringauswahl"));
    QFont f;
    // Qt takes the first family that is installed, so Arial serves where the other is absent.
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial")});
    f.setPixelSize(11);
    setFont(f);

    LbStrings = new QListWidget(this);
    LbStrings->setObjectName(QStringLiteral("LbStrings"));
    PanelButtons = new QFrame(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    BtnOK = NewButton(PanelButtons, QStringLiteral("BtnOK"), QStringLiteral("OK"), QStyle::SP_DialogOkButton,
                      QRect(160, 6, 89, 29));
    BtnOK->setDefault(true);
    BtnCancel = NewButton(PanelButtons, QStringLiteral("BtnCancel"), QStringLiteral("Abbrechen"),
                          QStyle::SP_DialogCancelButton, QRect(264, 6, 89, 29));
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // A double click on an entry counts as choosing it and pressing OK.
    connect(LbStrings, &QListWidget::itemDoubleClicked, this, [this] { done(mrOk); });
    resize(359, 431);
}

void TFormBtStringauswahl::resizeEvent(QResizeEvent *aEvent) {
    QDialog::resizeEvent(aEvent);
    const int w = width(), h = height();
    // The size is held at 0 or above for very small windows. At the initial 359 x 431 the list is
    // 343 x 372 and the buttons land at x 160 and 264, as they were created.
    LbStrings->setGeometry(8, 8, std::max(0, w - 16), std::max(0, h - 59));
    PanelButtons->setGeometry(0, h - 41, w, 41);
    BtnOK->move(w - 199, 6);
    BtnCancel->move(w - 95, 6);
}

// ---------------------------------------------------------------- routines

bool InputNumberDlg(int aFormWidth, const QString &aCaption, double &aValue, int aDecimals,
                    const QString &aOkCaption, const QString &aCancelCaption) {
    TModalForm<TFormInputDlg> form;
    form->ShowInputControl(form->NumEditInput);
    form->setWindowTitle(aCaption);
    // Comes after the title, so the last fit sees both the final prompt and the wanted width.
    form->SetFormWidth(aFormWidth);
    // Decimals go in before the value, so the value meets the field in its final form.
    form->NumEditInput->SetDecimals(aDecimals);
    form->NumEditInput->SetValue(aValue);
    form->SetButtonCaptions(aOkCaption, aCancelCaption);
    if (form.Exec() != mrOk) return false;
    aValue = form->NumEditInput->value();
    return true;
}

bool InputPasswordDlg(int aFormWidth, const QString &aCaption, QString &aText) {
    TModalForm<TFormInputDlg> form;
    form->ShowInputControl(form->EditInput);
    form->EditInput->setEchoMode(QLineEdit::Password);
    form->EditInput->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // A text passed in is shown as asterisks, and OK without typing returns it unchanged.
    form->EditInput->setText(aText);
    form->setWindowTitle(aCaption);
    form->SetFormWidth(aFormWidth);
    if (form.Exec() != mrOk) return false;
    aText = form->EditInput->text();
    return true;
}

bool InputLoginDlg(QWidget *aOwner, const QString &aText, QString &aUser, QByteArray &aPassword) {
    TModalForm<TFormLoginDlg> form(aOwner);
    // The form can be deleted together with its owner while Exec is running. This pointer then
    // turns null, and the check after Exec keeps the code from touching a dead form.
    const QPointer<TFormLoginDlg> dialog(&*form);
    form->SetPrompt(aText);
    form->EditUser->setText(aUser);
    (aUser.isEmpty() ? form->EditUser : form->EditPassword)->setFocus();
    const bool given = form.Exec() == mrOk;
    if (!dialog) return false;
    if (given) {
        // The name is returned without blanks at its ends; the password keeps its own and is
        // handed over as UTF-8.
        aUser = form->EditUser->text().trimmed();
        aPassword = form->EditPassword->text().toUtf8();
    }
    // the field's text, once held here alone, is wiped before it is freed
    QString typed = form->EditPassword->text();
    // QString shares its buffer between copies, and the non-const data() below would detach a
    // shared one and wipe a fresh copy. Clearing the field first drops its share. This part also
    // runs after a cancel.
    form->EditPassword->clear();
    // Unlike a plain memset on memory about to be freed, this call is not optimised away. The
    // length is in bytes: 8 characters are 16.
    OPENSSL_cleanse(typed.data(), size_t(typed.size()) * sizeof(QChar));
    return given;
}

bool InputPasswordCheck(int aFormWidth, const QString &aCaption, const QStringList &aAcceptedAnswers,
                        const QString &aErrorMessage) {
    // An empty string among the answers means that nothing has to be typed, so no dialog appears.
    if (aAcceptedAnswers.contains(QString())) return true;
    QString typed;
    if (InputPasswordDlg(aFormWidth, aCaption, typed))
        for (const QString &answer : aAcceptedAnswers)
            if (SameTextLocale(typed, answer)) return true;
    // Reached after a wrong answer and after a cancel alike; both show the message.
    MsgError(aErrorMessage);
    return false;
}

bool InputPasswordCheckOne(int aFormWidth, const QString &aCaption, const QString &aAcceptedAnswer,
                           const QString &aErrorMessage) {
    // The rule for an empty answer applies here too, as the answer is passed on as a list of one.
    return InputPasswordCheck(aFormWidth, aCaption, QStringList{aAcceptedAnswer}, aErrorMessage);
}

bool SelectStringsDlg(const QString &aCaption, const TStrings &aItems, TStrings &aSelection, bool aMultiSelect,
                      const QString &aOkCaption, const QString &aCancelCaption) {
    TModalForm<TFormBtStringauswahl> form;
    form->setWindowTitle(aCaption);
    QListWidget *list = form->LbStrings;
    list->addItems(aItems.ToStringList());
    list->setSelectionMode(aMultiSelect ? QAbstractItemView::ExtendedSelection
                                        : QAbstractItemView::SingleSelection);
    form->BtnOK->setText(aOkCaption);
    form->BtnCancel->setText(aCancelCaption);

    // Preselection goes by text. With multiple selection each matching row is marked, including
    // repeated texts; with single selection the last matching row wins.
    int lastFound = -1;
    for (int row = 0; row < list->count(); ++row) {
        if (aSelection.IndexOf(list->item(row)->text()) < 0) continue;
        if (aMultiSelect)
            list->item(row)->setSelected(true);
        else
            lastFound = row;
    }
    if (lastFound >= 0) list->setCurrentRow(lastFound);

    if (form.Exec() != mrOk) return false;
    // The old selection goes only after OK. The new one follows the order of the rows, and OK with
    // nothing marked returns true with an empty list.
    aSelection.Clear();
    if (aMultiSelect) {
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->isSelected()) aSelection.Add(list->item(row)->text());
    } else {
        const int row = list->currentRow();
        // The current row need not be selected, for instance after a Ctrl+click has unmarked it,
        // so both are tested.
        if (row >= 0 && list->item(row)->isSelected()) aSelection.Add(list->item(row)->text());
    }
    return true;
}

bool SelectStringDlg(const QString &aCaption, const TStrings &aItems, QString &aText, const QString &aOkCaption,
                     const QString &aCancelCaption) {
    TStringList selection;
    selection.SetText(aText);
    if (!SelectStringsDlg(aCaption, aItems, selection, false, aOkCaption, aCancelCaption)) return false;
    // OK without a marked row still returns true and leaves aText as it was.
    if (!selection.IsEmpty()) aText = selection[0];
    return true;
}

void RefillComboBox(const TStrings &aNewItems, QComboBox *aComboBox) {
    CheckNotNil(aComboBox, QStringLiteral("RefillComboBox"), QStringLiteral("aComboBox"));
    // Read before clear, which would take the shown text with it.
    const QString text = ComboBoxGetText(aComboBox);
    aComboBox->clear();
    aComboBox->addItems(aNewItems.ToStringList());
    // Nothing shown before: nothing is selected, and no empty item is added.
    ComboBoxSetText(text, aComboBox, !text.isEmpty());
}

bool OpenFileDlg(QString &aFileName, const QString &aDefaultFolder, const QString &aTitle,
                 const QStringList &aNameFilters) {
    TModalForm<QFileDialog> dialog(nullptr, aTitle);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (!aNameFilters.isEmpty()) dialog->setNameFilters(aNameFilters);
    // The folder is set before the file: a bare name is then looked for in it, while a full path
    // takes the dialog to its own folder.
    if (!aDefaultFolder.isEmpty()) dialog->setDirectory(aDefaultFolder);
    if (!aFileName.isEmpty()) dialog->selectFile(aFileName);
    if (dialog.Exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
    aFileName = dialog->selectedFiles().constFirst();
    return true;
}

bool OpenFileDlgInFolderOfName(QString &aFileName, const QString &aTitle) {
    // Works on a copy, so a cancel leaves aFileName with its folder. For "scans/a.png" the dialog
    // opens in "scans/" with "a.png" selected.
    QString name = NameWithoutFolder(aFileName);
    if (!OpenFileDlg(name, FolderOfName(aFileName), aTitle)) return false;
    // The dialog has put the full path of the chosen file into name, so the folder must not be
    // added again.
    aFileName = name;
    return true;
}

bool SaveFileDlg(QString &aFileName, const QString &aTitle) {
    TModalForm<QFileDialog> dialog(nullptr, aTitle);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Allows a name that does not exist yet; QFileDialog asks by default before an existing file
    // is replaced.
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!aFileName.isEmpty()) dialog->selectFile(aFileName);
    if (dialog.Exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
    aFileName = dialog->selectedFiles().constFirst();
    return true;
}

bool OpenPicturesDlg(TStrings &aFiles, const QString &aInitialFolder, const QString &aTitle) {
    TModalForm<QFileDialog> dialog(nullptr, aTitle);
    // The widget-based dialog: it shows a preview and matches extensions in any letter case.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilters({QStringLiteral("Bilder (*.bmp *.jpg *.jpeg *.png *.emf *.wmf)"),
                            QStringLiteral("Alle Dateien (*)")});
    if (!aInitialFolder.isEmpty()) dialog->setDirectory(aInitialFolder);

    auto *preview = new QLabel(&*dialog);
    preview->setObjectName(QStringLiteral("Preview"));
    preview->setFixedSize(160, 160);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    // The widget-based dialog lays itself out in a grid. The preview gets a new column at its
    // right, from row 1 down to the last row; the cast skips this for another kind of layout.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout()))
        grid->addWidget(preview, 1, grid->columnCount(), grid->rowCount() - 1, 1);
    // The label is the context, so the connection ends with it. The guard reports an error raised
    // while reading a picture instead of letting it escape into the event loop.
    QObject::connect(&*dialog, &QFileDialog::currentChanged, preview,
                     jxGuardedSlot(lcFoundationWidgets(), &*dialog, [preview](const QString &aPath) {
                         const QImage image = PreviewImage(aPath, preview->size());
                         // An empty pixmap clears the previous preview when a folder or an
                         // unreadable file becomes current.
                         preview->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
                     }));

    if (dialog.Exec() != QDialog::Accepted) return false;
    ArrayToStrings(dialog->selectedFiles(), aFiles);
    return true;
}
