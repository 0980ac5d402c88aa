#pragma once
// What the main window shows anew when a delivery of the change notification
// settles, by the kinds it carried: one rule, for the main window and for
// the tests' stand-in of it. The buttons, the property window and the tool
// panels follow every delivery.

#include "app/core/changes.h"

struct TVsk6SettledViews {
    bool ColorPanels = false;    // the document's colors in the color fields
    bool CatalogueBoxes = false; // the lens and surcharge boxes of the price-list panel
    bool LayerHints = false;     // the layer buttons' hints, which name the languages
    bool WindowTabs = false;     // the tabs of the windows
    // The display switches and layers onto the boards, the property window
    // onto the current board, the active page's switches.
    bool Windows = false;
};

inline TVsk6SettledViews Vsk6SettledViews(TVsk6ChangeKinds aKinds) {
    using C = TVsk6Change;
    return {
        .ColorPanels = Touches(aKinds, C::Colors),
        .CatalogueBoxes = Touches(aKinds, C::Catalogue),
        .LayerHints = Touches(aKinds, C::Languages),
        .WindowTabs = Touches(aKinds, C::Pages) || Touches(aKinds, C::Windows),
        .Windows = Touches(aKinds, C::Windows),
    };
}
