#pragma once
// What child windows ask of the main window. The main window implements it
// and registers itself with the application context; children depend on this
// interface only. Nothing here refreshes the main window: what changed in the
// document, a window's selection or the windows themselves (opened, closed,
// activated, renamed) goes through the context's change notification
// (changes.h), which the main window follows.

#include <memory>

class QMdiArea;
class QWidget;
class TFormPMXProperties;
class TPmxContainer;
class TPmxDesignBoardModel;
class TPmxDrawItem;

class TVsk6MainWindowLink {
public:
    virtual ~TVsk6MainWindowLink() = default;

    virtual QWidget *MainWidget() = 0;
    virtual QMdiArea *MdiArea() = 0;
    // The item the next click on a board creates (nullptr: none).
    virtual std::unique_ptr<TPmxDrawItem> GetNewDrawItem(TPmxDesignBoardModel &aBoard) = 0;
    virtual void DoMouseZoomUp() = 0;
    // A board brings up its property window: the property panel is shown.
    virtual void ShowPropertyPanel() = 0;
    virtual TFormPMXProperties *PMXProperties() = 0;
    // Layer switches of the layer buttons onto a container (before printing).
    virtual void SetEnableLayerToPmxContainer(TPmxContainer &aContainer) = 0;
};
