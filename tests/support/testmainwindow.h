#pragma once
// A main window for child windows under test: an MDI area as the main widget
// and counters of what the children ask of it and of the changes it follows.

#include "app/core/appcontext.h"
#include "app/core/changes.h"
#include "app/core/mainwindowlink.h"
#include "app/shell/settledviews.h"
#include "changekinds.h"

#include <QMdiArea>

#include <memory>

class TestMainWindow : public TVsk6MainWindowLink {
public:
    TestMainWindow() = default;
    // Follows the context's changes by the program's main window's own rule
    // (Vsk6SettledViews): its buttons after every change, the window tabs and
    // the layer hints when the kinds call for them.
    explicit TestMainWindow(TVsk6AppContext &aContext) { Follow(aContext); }
    void Follow(TVsk6AppContext &aContext) {
        QObject::connect(&aContext.Changes(), &TVsk6Changes::Settled, &Area, [this](TVsk6ChangeKinds aKinds) {
            const TVsk6SettledViews views = Vsk6SettledViews(aKinds);
            ++Buttons;
            if (views.WindowTabs) ++FillWindowMenu;
            if (views.LayerHints) ++HinweistextUpdates;
        });
    }

    QWidget *MainWidget() override { return &Area; }
    QMdiArea *MdiArea() override { return &Area; }
    std::unique_ptr<TPmxDrawItem> GetNewDrawItem(TPmxDesignBoardModel &) override { return nullptr; }
    void DoMouseZoomUp() override {}
    void ShowPropertyPanel() override { ++PropertyPanelShown; }
    TFormPMXProperties *PMXProperties() override { return nullptr; }
    void SetEnableLayerToPmxContainer(TPmxContainer &) override {}

    QMdiArea Area;
    int FillWindowMenu = 0, Buttons = 0, HinweistextUpdates = 0, PropertyPanelShown = 0;
};
