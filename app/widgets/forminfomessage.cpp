#include "app/widgets/forminfomessage.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

TFormInfoMessage::TFormInfoMessage(QWidget *aParent) : QWidget(aParent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FormInfoMessage"));
    setWindowTitle(QStringLiteral("FormInfoMessage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *mainPanel = new QFrame(this);
    mainPanel->setFrameShape(QFrame::Panel);
    mainPanel->setFrameShadow(QFrame::Raised);
    outer->addWidget(mainPanel);
    auto *mainLayout = new QVBoxLayout(mainPanel);
    LabTitel = new QLabel(QStringLiteral("Bitte warten ..."), mainPanel);
    LabTitel->setObjectName(QStringLiteral("LabTitel"));
    QFont titleFont = LabTitel->font();
    titleFont.setBold(true);
    LabTitel->setFont(titleFont);
    mainLayout->addWidget(LabTitel);
    auto *innerPanel = new QFrame(mainPanel);
    innerPanel->setFrameShape(QFrame::Panel);
    innerPanel->setFrameShadow(QFrame::Sunken);
    mainLayout->addWidget(innerPanel);
    auto *innerLayout = new QVBoxLayout(innerPanel);
    labInfo = new QLabel(innerPanel);
    labInfo->setObjectName(QStringLiteral("labInfo"));
    labInfo->setMinimumWidth(300);
    innerLayout->addWidget(labInfo);
}

void TFormInfoMessage::ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool aShow,
                                       QWidget *aLastWindow) {
    if (aShow) {
        lLastWindow = aLastWindow;
        show();
    }
    if (!aTitle.isEmpty()) {
        LabTitel->setText(aTitle);
        LabTitel->repaint();
    }
    labInfo->setText(aInfo);
    labInfo->repaint();
    // The caller keeps the thread busy: let the window appear and paint now,
    // without taking any input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormInfoMessage::ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool aShow) {
    QWidget *active = QApplication::activeWindow();
    ShowInfoMessage(aInfo, aTitle, aShow, active == this ? nullptr : active);
}

void TFormInfoMessage::HideInfoMessage() {
    hide();
    if (lLastWindow) lLastWindow->show();
}
