#pragma once
// The program's modal message form: a scrolling message above a panel with up
// to four buttons (Yes, No, OK, Cancel), sized to the message.

#include "foundation/notifier.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;

class TFormJXMessageDlg : public QDialog {
    Q_OBJECT

public:
    explicit TFormJXMessageDlg(QWidget *aOwner = nullptr);

    // Shows the form modally and returns its modal result. Without an owner the
    // form belongs to the application.
    static int Execute(QWidget *aOwner, const QString &aTitelText, const QString &aMessagetext,
                       TMsgDlgButtons aButtons, const QString &aLngYes, const QString &aLngNo,
                       const QString &aLngOk, const QString &aLngCancel);
    static int Execute(const QString &aTitelText, const QString &aMessagetext, TMsgDlgButtons aButtons,
                       const QString &aLngYes, const QString &aLngNo, const QString &aLngOk,
                       const QString &aLngCancel);

    // Shows exactly the buttons of the set.
    void SetButtons(TMsgDlgButtons aButtons);
    // Wraps the message's long lines, sizes the form to it and right-aligns
    // the buttons. The form is never wider than its owner's window (without
    // an owner the screen's available area) less 40 pixels, nor higher than
    // the screen's available area less 60; a message larger than that scrolls.
    void Doresize();
    void Doresize(const QSize &aArea);

    QFrame *PanelOkCancel;
    QPushButton *BtnYes;
    QPushButton *BtnNo;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;
    QScrollArea *ScrollBox;
    QLabel *LabInfo;

public Q_SLOTS:
    // Esc and the close box end the form with Cancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    void PlaceAreas();
    QWidget *fContent;
};

// The notifier that shows the message form.
class TjxMessageFormNotifier : public TjxNotifier {
public:
    int Show(QWidget *aOwner, const TjxMessage &aMessage) override;
};
TjxNotifier &jxMessageFormNotifier();
