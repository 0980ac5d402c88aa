/*
 * Keeps an MDI child window and its design board on one container of the document. The window's
 * own pointer and the board's model are set together in SetContainer and cleared together in
 * Detach. The close event, the destructor and CloseWindowOf all go through Detach; running it
 * twice only sets null again.
 */
#include "app/pages/containerwindow.h"

#include "app/core/logging.h"
#include "app/pages/windowhelpers.h"
#include "board/widgets/designboard.h"
#include "designer/containers.h"
#include "foundation/widgets/eventguard.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

TVsk6ContainerWindow::TVsk6ContainerWindow(TVsk6AppContext &aContext, QWidget *aParent)
    : TFormJXMdiChildVorlage(aContext, aParent) {
    PMXDesignBoard1 = new TPMXDesignBoard(this);
    PMXDesignBoard1->setObjectName(QStringLiteral("PMXDesignBoard1"));
    // As the main window's display switches start ("Rand" down), so that a
    // new board is not drawn again for them.
    PMXDesignBoard1->Model().SetClipRegion(false);
    BindDesignBoard(*PMXDesignBoard1);
}

// Covers a window deleted without a close event. The board is a child widget and goes only in the
// QWidget base destructor, so it still exists here.
TVsk6ContainerWindow::~TVsk6ContainerWindow() { Detach(); }

void TVsk6ContainerWindow::SetContainer(TCustomVsk6DesiPmxContainer *aContainer) {
    fContainer = aContainer;
    PMXDesignBoard1->Model().SetPmxContainer(aContainer);
}

void TVsk6ContainerWindow::Detach() {
    PMXDesignBoard1->Model().SetPmxContainer(nullptr);
    fContainer = nullptr;
}

void TVsk6ContainerWindow::closeEvent(QCloseEvent *aEvent) {
    jxGuarded(lcApp(), this, [this] { Detach(); });
    TFormJXMdiChildVorlage::closeEvent(aEvent);
}

void TVsk6ContainerWindow::SetCaption() {
    if (fContainer) setWindowTitle(fContainer->ContainerName());
}

void TVsk6ContainerWindow::FollowChange(TVsk6ChangeKinds aKinds) {
    TFormJXMdiChildVorlage::FollowChange(aKinds);
    if (Touches(aKinds, TVsk6Change::Pages)) SetCaption();
}

TVsk6ContainerWindow *TVsk6ContainerWindow::WindowOf(const TVsk6AppContext &aContext,
                                                     const TCustomVsk6DesiPmxContainer *aContainer) {
    // A detached window holds null in fContainer, so a search for null would find it without this
    // check.
    if (!aContainer) return nullptr;
    for (TVsk6ContainerWindow *form : MdiWindows<TVsk6ContainerWindow>(aContext))
        if (form->fContainer == aContainer) return form;
    return nullptr;
}

void TVsk6ContainerWindow::CloseWindowOf(const TVsk6AppContext &aContext,
                                         const TCustomVsk6DesiPmxContainer *aContainer) {
    TVsk6ContainerWindow *form = WindowOf(aContext, aContainer);
    if (!form) return;
    // The widget can outlive its closing, so the container is dropped at once; from here on
    // WindowOf no longer finds this window for it.
    form->Detach();
    // In an MDI area the sub-window is the frame around this widget, so the frame is what has to
    // close.
    if (QMdiSubWindow *sub = form->SubWindow())
        sub->close();
    else
        form->close();
}
