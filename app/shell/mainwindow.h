#pragma once
// The main window: an MDI frame with the menus and tool bars built from its
// action table (actiontable.cpp), the tool panels (propertypanels.h,
// boardpanels.h, colorpanel.h), the docked property window and the tab bar
// of open windows. It forwards the list commands to the active child, the
// file commands to its document controller, and switches the price mode.
// It follows the context's change notification: its panels, buttons and the
// property window show the document and the active board's selection after
// every change. Its controls are private: tests find them by their object
// names.

#include "app/core/changes.h"
#include "app/core/mainwindowlink.h"
#include "app/core/mdichild.h"
#include "app/shell/actions.h"
#include "app/shell/documentcontroller.h"
#include "designer/fieldkinds.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class QSplitter;
class QTabBar;
class QVBoxLayout;
class TPMXDesignBoard;
class TPmxCustomDynamicMenu;
class TPmxMenuConnectItems;
class TPmxMenuTables;
class TPmxMenuAusEinblenden;
class TVersionInfo;
class TVsk6AppContext;
class TVsk6ColorsPanel;
class TVsk6ConnectionPanel;
class TVsk6DesiSeite;
class TVsk6ElementPanel;
class TVsk6FontPanel;
class TVsk6LayerPanel;
class TVsk6PositionPanel;
class TVsk6PriceListPanel;
class TVsk6PrintEngine;
class TVsk6PrintLoginScope;
class TVsk6PrintTarget;
class TVsk6PropertyPanel;
class TVsk6SelectionTypePanel;
class TVsk6ToolPanel;

// Where the main window opens on a screen whose free area is aArea
// (QScreen::availableGeometry). Geometry is its normal geometry, the one a
// restore gives back: its preferred size, or eight ninths of the area's width
// and height where that is smaller, at least aLeast as far as the area holds
// it, in the area's middle, so that a window frame fits around it inside the
// area. Where the preferred size leaves room for a frame as Qt judges it when
// it places a window (below eight ninths of the area's width and height) it
// opens at that geometry, else maximized.
struct TVsk6WindowOpening {
    QRect Geometry;
    bool Maximized = false;
};
TVsk6WindowOpening Vsk6MainWindowOpening(const QRect &aArea, const QSize &aLeast = QSize());

class TFormVsk6DesignerHF : public QMainWindow, public TVsk6MainWindowLink, private TVsk6DocumentView {
    Q_OBJECT
public:
    // The size the window is made at.
    static constexpr QSize kPreferredSize{1280, 800};

    // Registers with the context, which must outlive the window.
    explicit TFormVsk6DesignerHF(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    ~TFormVsk6DesignerHF() override;
    // Shown in the free area of its screen, as Vsk6MainWindowOpening places it
    // with the window's least size.
    void ShowWithin(const QRect &aArea);

    TVsk6AppContext &Context() const { return fContext; }
    // The file commands of the menus and tool buttons.
    TVsk6DocumentController &Documents() const { return *fDocuments; }

    // ---- TVsk6MainWindowLink
    QWidget *MainWidget() override { return this; }
    QMdiArea *MdiArea() override { return fMdiArea; }
    std::unique_ptr<TPmxDrawItem> GetNewDrawItem(TPmxDesignBoardModel &aBoard) override;
    void DoMouseZoomUp() override;
    void ShowPropertyPanel() override;
    TFormPMXProperties *PMXProperties() override { return fPMXProperties; }
    void SetEnableLayerToPmxContainer(TPmxContainer &aContainer) override;

    // ---- window
    TPMXDesignBoard *ActualDesignBoard() const;
    TVsk6DesiSeite *ActiveDesiSeite() const;
    // The page of a page window that is not being destroyed, else nullptr.
    TVsk6DesiSeite *DesiSeiteOfChild(QWidget *aChild) const;
    // How often the tab bar of the windows was built anew (tests).
    int WindowMenuFillCount() const { return fWindowMenuFillCount; }
    // The index of the window's tab in the tab bar of the windows; -1 when it has none.
    int WindowTab(const QMdiSubWindow *aWindow) const;
    void ActivateChildByCaption(const QString &aText);
    void CloseAllMdiChildren();
    // The recent SF6 files, documents and folders into the "Datei" menu.
    void FillHistoryMenus();
    // A colour field pressed (0..22 the document's colours, 23 black, 24
    // white): left the fill, right the border; with Shift, and for black and
    // white, the colour's value without its name.
    void PanelFarbeMouseDown(int aPanel, Qt::MouseButton aButton, Qt::KeyboardModifiers aModifiers);

protected:
    void closeEvent(QCloseEvent *aEvent) override;

private:
    // The table of the menus and tool bars (actiontable.cpp); its handlers
    // reach the window's members.
    static const TVsk6ActionSpec kActions[];
    static const TVsk6ActionTable kActionTable;

    // ---- window
    void SetCaption();
    // The tabs of the open windows, the active one's tab current.
    void FillFensterMenueButtons();
    // No list buttons; the property window and the panels show the active board, if any.
    void DisableButtons();
    // The list buttons and entries from the active child.
    void SetButtonsFromActiveForm();
    TPMXDesignBoard *DesignBoardOfChild(QWidget *aChild) const;
    // The active board's model, or nullptr.
    TPmxDesignBoardModel *ActiveBoardModel() const;
    // The form of the active sub-window, or nullptr.
    QWidget *ActiveChild() const;
    TFormJXMdiChildVorlage *ActiveMdiChild() const;
    void SetButtons(Tvsk6DesigerHFButtonSet aButtons);
    void UpdateWindowlist();

    void BuildPanels();
    void BuildWorkArea(QWidget &aCentral, QVBoxLayout &aOuter);
    void ConnectPanels();
    void FormCreate();
    // The pop-up menus of the buttons "Verbinden" and "Tabelle" and the
    // entries of their sub-menus under "Ausrichten", made when first opened.
    TPmxMenuConnectItems &PopupMenuConnectItems();
    TPmxMenuTables &PopupMenuTables();
    TPmxMenuConnectItems &SubMenuConnectItems();
    TPmxMenuTables &SubMenuTables();
    // The run-time menu in aMenu, made on aOwner and bound to the active board when still missing.
    template <class TMenu, class TOwner> TMenu &MadeOnce(std::unique_ptr<TMenu> &aMenu, TOwner *aOwner);
    // A run-time menu works on the active child's board.
    void BindMenuToActiveBoard(TPmxCustomDynamicMenu &aMenu);
    // The entries and buttons of the rules that follow the active child's
    // buttons and the document file.
    void UpdateActionStates(Tvsk6DesigerHFButtonSet aButtons);
    // The property window on the active board, empty without one.
    void AttachPropertyWindow();
    // "SV" and "GV" down as the active page shows its texts; over another
    // window as the page window last active shows them while it is open; up
    // when no such page window is open (after a load, say).
    void ShowPageSwitches();
    // ---- TVsk6DocumentView
    QWidget *DialogOwner() override { return this; }
    void CloseDocumentWindows() override { CloseAllMdiChildren(); }
    void DocumentFileChanged() override;
    void RecentFilesChanged() override { FillHistoryMenus(); }
    // Another window became the current one: the change of the windows.
    void OnSubWindowActivated(QMdiSubWindow *aWindow);

    // ---- the change notification
    // A new document takes the window's price mode.
    void FollowChange(TVsk6ChangeKinds aKinds);
    // After the document's views followed: the colour fields, the lens and
    // coating boxes, the layer hints and the window tabs as the change
    // touches them; after a change of the windows the display switches onto
    // the boards that lack them and the property window onto the active
    // board; the buttons; the property window shows the active board's
    // fields (and its item names when the change came from elsewhere); then
    // the tool panels show its selection.
    void ShowChange(TVsk6ChangeKinds aKinds);

    // ---- what the actions run
    // "Preise aktualisieren" and a new price mode: the prices shown anew (a
    // change of the display, not of the document); the boards refresh their
    // price items and page variables.
    void RefreshPrices();
    // Lens and surcharges of the selected price-list items through the lens selection.
    void PriceComposition();
    // "Objekt" and "Vorl": with Ctrl the group or template window of the
    // selection or page, else the list window.
    void SbObjektClick(bool aCtrl);
    void SbVorlClick(bool aCtrl);
    // Copy (or paste) on the active board, else through the active list window.
    void CopyOrPaste(bool aCopy);
    // The print action's mode from its id: the active board's page, else the
    // marked pages of the active page list.
    void Print(TVsk6ActionId aId);
    // The checked price-mode entry becomes the document's price mode; the prices are shown anew.
    void SelectPriceMode(TVsk6ActionId aId);
    void ApplyPriceMode();
    // The document takes the checked price mode.
    void TakePriceMode();
    // Work on the active board inside its repaint bracket (redrawn once,
    // afterwards, when the work asked for it: a command that changed no item
    // draws nothing), then the change of the selection, delivered once with
    // what the board raised on the way; nothing without a board.
    void OnBoard(const std::function<void(TPmxDesignBoardModel &)> &aWork);
    // Work on the page of the active page window, its board redrawn afterwards.
    void OnPage(const std::function<void(TVsk6DesiSeite &)> &aWork);
    // Work on the active board with the number the user gives under aQuestion (nothing when cancelled).
    void OnBoardAsked(const char *aQuestion, void (*aWork)(TPmxDesignBoardModel &, double));
    // "Gruppieren" (aGroup) groups the active board's selection,
    // "Gruppierung entfernen" ungroups it, each on the board where it can
    // (else a beep).
    void GroupSelection(bool aGroup);
    void ReplaceTextItems();
    void DeleteAllNotes();
    void NotesToClipboard();
    void ShowSf6Uid();
    void ShowPropertyPanelAs(bool aShown);
    void ShowPageVariablesAsXX(bool aOn);
    void ShowPriceTextsAsXX(bool aOn);
    // "&Fenster" opening: an entry for each open window, "&n) " and its caption.
    void MiFensterClick();
    // The window of the entry aIndex as the menu last listed them.
    void ActivateWindowEntry(int aIndex);
    void ZoomBy(double aFactor);
    // A zoom in percent as the zoom box takes it ("200", "75 %", "12,5%"): one
    // above 0 is set on the active board within its range (the board's
    // kMinScale to kMaxScale); anything else is refused. The box then shows
    // the zoom in force either way.
    void ZoomTo(const QString &aText);
    void SetZoomValue();

    // ---- tool panels
    // The position, font and price-list panels show the active board's
    // selection; without a board their fields are emptied and disabled.
    void ShowSelection();
    void FillColorPanels();
    void UpdateLayerHinweistext();
    // The display switches and layers onto every open board; a board is
    // redrawn once, and only when one of them differs there.
    void UpdateDesignboardProperties();
    void UpdateDesignboardProperties(TPmxDesignBoardModel &aBoard);
    void SetEnableLayerToDesignboard(TPmxDesignBoardModel &aBoard, bool aWithBackground);
    // An edit of a panel's control goes to the active board; the panels show it anew.
    void PropertyValueChange(QObject *aSender);
    // The selection types onto the active board.
    void ApplySelectionTypes();
    // Position, font and price list: the panels of the selection's fields.
    std::array<TVsk6PropertyPanel *, 3> PropertyPanels() const;

    TVsk6AppContext &fContext;
    QMdiArea *fMdiArea = nullptr;
    TFormPMXProperties *fPMXProperties = nullptr;
    std::unique_ptr<TVersionInfo> fVersionInfo;
    QList<QPointer<QMdiSubWindow>> fWindowlist;
    // The windows of the "Fenster" menu's entries, in their order.
    QList<QPointer<QMdiSubWindow>> fWindowMenuWindows;
    // The current window the views last learned of.
    QPointer<QMdiSubWindow> fCurrentWindow;
    // The page window whose switches "SV" and "GV" show.
    QPointer<QMdiSubWindow> fSwitchesWindow;
    std::unique_ptr<TPmxMenuConnectItems> fPmxPopupMenuConnectItems, fPmxSubMenuConnectItems;
    std::unique_ptr<TPmxMenuTables> fPmxPopupMenuTables, fPmxSubMenuTables;
    std::unique_ptr<TPmxMenuAusEinblenden> fPmxPopupMenuAusEinblenden;
    bool fClosing = false;
    bool fGettingValues = false;
    // The control whose edit is being written: not refilled until the views have followed the edit.
    QObject *fEditedControl = nullptr;
    int fWindowMenuFillCount = 0;
    // The context's print target, else the program's own.
    std::unique_ptr<TVsk6PrintTarget> fOwnPrintTarget;
    std::unique_ptr<TVsk6PrintEngine> fPrintEngine;
    // A print server that asks for a login asks the user through the context's prompts.
    std::unique_ptr<TVsk6PrintLoginScope> fPrintLogin;
    std::unique_ptr<TVsk6DocumentController> fDocuments;
    std::unique_ptr<TVsk6ActionSet> fActions;

    // ---- controls (object names as the fields)
    TVsk6ToolPanel *fPanelProperties = nullptr, *fPanelDebug = nullptr;
    QSplitter *fSplitterProperties = nullptr;
    QTabBar *fTabFensterliste = nullptr;
    // the window of each tab, in the tabs' order
    QList<QPointer<QMdiSubWindow>> fTabWindows;
    QComboBox *fZoomBox = nullptr;
    TVsk6PositionPanel *fPositionPanel = nullptr;
    TVsk6FontPanel *fFontPanel = nullptr;
    TVsk6PriceListPanel *fPriceListPanel = nullptr;
    TVsk6ConnectionPanel *fConnectionPanel = nullptr;
    TVsk6ElementPanel *fElementPanel = nullptr;
    TVsk6SelectionTypePanel *fSelectionTypePanel = nullptr;
    TVsk6LayerPanel *fLayerPanel = nullptr;
    TVsk6ColorsPanel *fColorsPanel = nullptr;
};
