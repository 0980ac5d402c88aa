/*
 * Keeps a small window on top with a bold title and an information text while the caller works on
 * the GUI thread. Each update sets the texts, shows the window on request and then runs the event
 * loop briefly, without input. Hiding it brings back the window remembered at the last showing.
 * Both outside windows are held by QPointer, so one destroyed in the meantime reads as null.
 */
#include "app/widgets/forminfomessage.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

TFormInfoMessage::TFormInfoMessage(QWidget *aParent) : QWidget(aParent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FormInfoMessage"));
    setWindowTitle(kDefaultTitle);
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

// An empty title keeps the one before. Without aShow only the texts change: visibility and the
// remembered window stay as they are. Timers and queued calls can run inside this call, so callers
// must be ready for them.
void TFormInfoMessage::ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool aShow,
                                       QWidget *aLastWindow) {
    if (!aTitle.isEmpty()) {
        setWindowTitle(aTitle);
        LabTitel->setText(aTitle);
        LabTitel->repaint();
    }
    labInfo->setText(aInfo);
    labInfo->repaint();
    if (aShow) {
        fLastWindow = aLastWindow;
        // Centred with the texts it opens with.
        if (!isVisible()) CentreOverOwner();
        show();
    }
    // The caller keeps the thread busy: let the window appear and paint now,
    // without taking any input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormInfoMessage::ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool aShow) {
    QWidget *active = QApplication::activeWindow();
    // Remembering this window itself would make HideInfoMessage show it again right after hiding
    // it.
    ShowInfoMessage(aInfo, aTitle, aShow, active == this ? nullptr : active);
}

void TFormInfoMessage::HideInfoMessage() {
    hide();
    if (fLastWindow) fLastWindow->show();
}

QWidget *TFormInfoMessage::OwnerWindow() const {
    if (fMainWindow) return fMainWindow->window();
    QWidget *active = QApplication::activeWindow();
    return active != this ? active : nullptr;
}

void TFormInfoMessage::CentreOverOwner() {
    // The size has to follow the new texts first, as the centring uses it.
    adjustSize();
    QRect frame = frameGeometry();
    const QWidget *owner = OwnerWindow();
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    frame.moveCenter(owner ? owner->frameGeometry().center() : screen->availableGeometry().center());
    // Whole on the screen, also when the owner is partly off it.
    const QRect area = screen->availableGeometry();
    // QRect's right edge is left + width - 1, hence the + 1: in an area from 0 to 1919 a frame 320
    // wide starts at 1600 at most. The inner max keeps clamp's bounds in order when the frame is
    // wider than the area; it then starts at the left edge.
    frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1)));
    move(frame.topLeft());
}
