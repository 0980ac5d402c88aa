#pragma once
// The design board's popup menus built at run time: a base that asks its
// owner for the board it works on, the menu that connects items through
// position anchors, and the menu that creates a table.

#include "Pmx/positiontypes.h"
#include "foundation/widgets/dynamicmenu.h"

#include <QGuiApplication>
#include <QList>

#include <functional>

class QAction;
class TPMXDesignBoard;
class TPmxDesignBoardModel;

class TPmxCustomDynamicMenu : public TjxCustomDynamicMenu {
    JX_CLASS(TPmxCustomDynamicMenu, TjxCustomDynamicMenu)
public:
    using TjxCustomDynamicMenu::TjxCustomDynamicMenu;

    // The handler leaves the board in aDesignBoard, or nullptr.
    using TGetDesignBoardEvent = std::function<void(TObject &Sender, TPMXDesignBoard *&aDesignBoard)>;
    TGetDesignBoardEvent OnGetDesignBoard;

    // The board the handler gives; raises without a handler.
    TPMXDesignBoard *GetDesignBoard();
};

class TPmxMenuConnectItems : public TPmxCustomDynamicMenu {
    JX_CLASS(TPmxMenuConnectItems, TPmxCustomDynamicMenu)
public:
    using TPmxCustomDynamicMenu::TPmxCustomDynamicMenu;

    // One entry: its caption, the field that holds it, the board command with
    // its arguments, and whether a separator follows it.
    struct TEntry {
        enum TCommand {
            cmConnectHorizontal, // Side, Sides
            cmConnectVertical,   // Side, Sides, distance factor 1
            cmConnectSameSide,   // Side
            cmConnectTextToItem, // Side (horizontal), SideVertical
            cmDisConnectAll,
            cmDisConnect, // Sides
            cmSetFrameFixValues,
            cmMoveConnectionToOpposit, // Side (the old side)
        };
        const char *Caption; // UTF-8
        QAction *TPmxMenuConnectItems::*Field;
        TCommand Command;
        TPmxPositionAnchorSideEnum Side = stLeft;
        TPmxPositionAnchorSideEnum SideVertical = stLeft;
        TPmxPositionAnchorSideEnumSet Sides;
        bool SeparatorAfter = false;
    };
    // The entries in menu order.
    static const QList<TEntry> &Entries();
    // Runs the entry's command; with Shift held, "verbinden" keeps the selection's order.
    static void RunCommand(const TEntry &aEntry, TPmxDesignBoardModel &aBoard, bool aShiftHeld);

    // The keyboard state at a click (replaceable for tests).
    std::function<Qt::KeyboardModifiers()> KeyboardModifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };

    QAction *MiAnhLeft = nullptr;
    QAction *MiVerbLeft = nullptr;
    QAction *MiAnhLeftVerbTop = nullptr;
    QAction *MiAnhLeftVerbMid = nullptr;
    QAction *MiAnhLeftVerbBottom = nullptr;
    QAction *MiAnhLeftVerbTopBottom = nullptr;
    QAction *MiAnhOben = nullptr;
    QAction *MiVerbOben = nullptr;
    QAction *MiAnhObenVerbLeft = nullptr;
    QAction *MiAnhObenVerbMid = nullptr;
    QAction *MiAnhObenVerbRight = nullptr;
    QAction *MiAnhObenVerbRightLeft = nullptr;
    QAction *MiAnhUnten = nullptr;
    QAction *MiVerbUnten = nullptr;
    QAction *MiAnhUntenVerbLeft = nullptr;
    QAction *MiAnhUntenVerbMid = nullptr;
    QAction *MiAnhUntenVerbRight = nullptr;
    QAction *MiAnhUntenVerbRightLeft = nullptr;
    QAction *MiAnhRechts = nullptr;
    QAction *MiVerbRechts = nullptr;
    QAction *MiAnhRechtsVerbTop = nullptr;
    QAction *MiAnhRechtsVerbMid = nullptr;
    QAction *MiAnhRechtsVerbBottom = nullptr;
    QAction *MiAnhRechtsVerbTopBottom = nullptr;
    QAction *MiVerbMidVert = nullptr;
    QAction *MiVerbMidHor = nullptr;
    QAction *MiVerbTextZentrierenLeft = nullptr;
    QAction *MiVerbTextZentrierenMid = nullptr;
    QAction *MiVerbTextZentrierenRight = nullptr;
    QAction *MiVerbEntfernen = nullptr;
    QAction *MiVerbEntfernenLeft = nullptr;
    QAction *MiVerbEntfernenRight = nullptr;
    QAction *MiVerbEntfernenTop = nullptr;
    QAction *MiVerbEntfernenBottom = nullptr;
    QAction *MiVerbEntfernenMidVert = nullptr;
    QAction *MiVerbEntfernenMidHor = nullptr;
    QAction *MiFixwerteSetzen = nullptr;
    QAction *MiHorizontaleVerbindungNachRechts = nullptr;
    QAction *MiHorizontaleVerbindungNachLinks = nullptr;
    QAction *MiVertikaleVerbindungNachOben = nullptr;
    QAction *MiVertikaleVerbindungNachUnten = nullptr;

protected:
    void CreateMenuItems() override;
    void MenuItemClick(QObject *Sender) override;
};

class TPmxMenuTables : public TPmxCustomDynamicMenu {
    JX_CLASS(TPmxMenuTables, TPmxCustomDynamicMenu)
public:
    using TPmxCustomDynamicMenu::TPmxCustomDynamicMenu;

    QAction *MiTabelleErzeugen = nullptr;

protected:
    void CreateMenuItems() override;
    void MenuItemClick(QObject *Sender) override;
};
