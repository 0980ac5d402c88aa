#pragma once
// The hide/show menu of the main window: hides or shows the selected items of
// the active page through its page variables, and switches the watermark
// display of hidden items; the boards follow through the change notification.

#include "board/widgets/boardmenus.h"

class TVsk6AppContext;
class TVsk6DesiSeite;

class TVskDesignerCustomDynamicMenu : public TPmxCustomDynamicMenu {
    JX_CLASS(TVskDesignerCustomDynamicMenu, TPmxCustomDynamicMenu)
public:
    using TPmxCustomDynamicMenu::TPmxCustomDynamicMenu;
    using TGetVsk6DesiSeiteEvent = std::function<void(TObject &Sender, TVsk6DesiSeite *&aPage)>;
    TGetVsk6DesiSeiteEvent OnGetVsk6DesiSeite;
    // Raises without a handler.
    TVsk6DesiSeite *GetVsk6DesiSeite();
};

class TPmxMenuAusEinblenden : public TVskDesignerCustomDynamicMenu {
    JX_CLASS(TPmxMenuAusEinblenden, TVskDesignerCustomDynamicMenu)
public:
    // The context must outlive the menu.
    TPmxMenuAusEinblenden(TCreateKey aKey, QWidget *aOwner, TVsk6AppContext &aContext)
        : TVskDesignerCustomDynamicMenu(aKey, aOwner), fContext(aContext) {}

    QAction *MiElementeAusblenden = nullptr;
    QAction *MiElementeEinblenden = nullptr;
    QAction *MiAusgeblendeteElementeWasserzeichen = nullptr;

protected:
    void CreateMenuItems() override;
    void MenuItemClick(QObject *Sender) override;

private:
    TVsk6AppContext &fContext;
};
