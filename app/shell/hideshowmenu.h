#pragma once
// The hide/show menu of the main window: hides or shows the selected items of
// the active page through its page variables, and switches the watermark
// display of hidden items.

#include "board/widgets/boardmenus.h"

class TVsk6DesiSeite;
class TVsk6DesignerBaseObject;

class TVskDesignerCustomDynamicMenu : public TPmxCustomDynamicMenu {
    JX_CLASS(TVskDesignerCustomDynamicMenu, TPmxCustomDynamicMenu)
public:
    using TPmxCustomDynamicMenu::TPmxCustomDynamicMenu;
    using TGetVsk6DesiSeiteEvent = std::function<void(TObject &Sender, TVsk6DesiSeite *&aSeite)>;
    TGetVsk6DesiSeiteEvent OnGetVsk6DesiSeite;
    // Raises without a handler.
    TVsk6DesiSeite *GetVsk6DesiSeite();
};

class TPmxMenuAusEinblenden : public TVskDesignerCustomDynamicMenu {
    JX_CLASS(TPmxMenuAusEinblenden, TVskDesignerCustomDynamicMenu)
public:
    TPmxMenuAusEinblenden(TCreateKey aKey, QWidget *aOwner, TVsk6DesignerBaseObject &aRoot)
        : TVskDesignerCustomDynamicMenu(aKey, aOwner), fRoot(aRoot) {}

    QAction *MiElementeAusblenden = nullptr;
    QAction *MiElementeEinblenden = nullptr;
    QAction *MiAusgeblendeteElementeWasserzeichen = nullptr;

protected:
    void CreateMenuItems() override;
    void MenuItemClick(QObject *Sender) override;

private:
    TVsk6DesignerBaseObject &fRoot;
};
