#pragma once
// A main window for child windows under test: an MDI area as the main widget
// and counters of what the children ask of it.

#include "app/core/mainwindowlink.h"

#include <QMdiArea>

#include <memory>

class TestMainWindow : public TVsk6MainWindowLink {
public:
    QWidget *MainWidget() override { return &Area; }
    QMdiArea *MdiArea() override { return &Area; }
    void FillFensterMenueButtons() override { ++FillWindowMenu; }
    void SetButtonsFromActiveForm() override { ++Buttons; }
    void MdiChildChanged() override {}
    void DisableButtons() override {}
    void FillColorPanels() override {}
    void UpdateLayerHinweistext() override { ++HinweistextUpdates; }
    std::unique_ptr<TPmxDrawItem> GetNewDrawItem(TPmxDesignBoardModel &) override { return nullptr; }
    void GetValuesFromDesignBoard(TPmxDesignBoardModel *) override { ++Refills; }
    void DoMouseZoomUp() override {}
    void ShowPropertyPanel() override { ++PropertyPanelShown; }
    TFormPMXProperties *PMXProperties() override { return nullptr; }
    void UpdateDesignboardProperties(TPmxDesignBoardModel &) override { ++BoardUpdates; }
    void SetEnableLayerToPmxContainer(TPmxContainer &) override {}

    QMdiArea Area;
    int FillWindowMenu = 0, Buttons = 0, Refills = 0, BoardUpdates = 0, HinweistextUpdates = 0,
        PropertyPanelShown = 0;
};
