#pragma once
// The base of the windows that show one container of the document (a page, a
// page template or an object group) on a design board: the board, the
// container it shows, letting go of it when the window closes or goes, the
// caption, and finding and closing the window of a container.

#include "app/core/mdichild.h"

class TCustomVsk6DesiPmxContainer;
class TPMXDesignBoard;
class TVsk6AppContext;

class TVsk6ContainerWindow : public TFormJXMdiChildVorlage {
    Q_OBJECT
public:
    ~TVsk6ContainerWindow() override;

    TCustomVsk6DesiPmxContainer *Container() const { return fContainer; }
    TPMXDesignBoard *DesignBoard() const override { return PMXDesignBoard1; }
    // Caption := the container's name (nothing without a container).
    void SetCaption();

    // The context's open window showing the container, nullptr when none.
    static TVsk6ContainerWindow *WindowOf(const TVsk6AppContext &aContext,
                                          const TCustomVsk6DesiPmxContainer *aContainer);
    // Closes the context's open window showing the container; its board lets
    // go of the container first.
    static void CloseWindowOf(const TVsk6AppContext &aContext, const TCustomVsk6DesiPmxContainer *aContainer);

    TPMXDesignBoard *PMXDesignBoard1;

protected:
    // The board is made and bound to the window (BindDesignBoard); the
    // window lays it out. A new board shows the ruler and the guide lines at
    // scale 1 until the main window's switches set them.
    explicit TVsk6ContainerWindow(TVsk6AppContext &aContext, QWidget *aParent = nullptr);

    // The board shows the container.
    void SetContainer(TCustomVsk6DesiPmxContainer *aContainer);
    // The board lets go of the container.
    void Detach();
    // A change of the pages, templates or groups: the caption too.
    void FollowChange(TVsk6ChangeKinds aKinds) override;
    void closeEvent(QCloseEvent *aEvent) override;

private:
    TCustomVsk6DesiPmxContainer *fContainer = nullptr;
};
