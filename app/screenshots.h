#pragma once
// Screenshots for the documentation: when VSK_SCREENSHOTS names a folder, the
// program loads the document named by VSK_SCREENSHOT_DOCUMENT, opens its first
// page (the main window also at 1366 x 720 and 1280 x 720, a laptop's screen
// without and with a panel), the page list (tiled and cascaded with two pages too), the lens
// selection of a price item of that page, the electronic price-list
// configuration (each tab), the page window's tabs, the other list and editor
// windows (the search window also on its font tab after
// a search), the dialogs and the message form of a failed load, writes each
// as a PNG into the folder and ends (scripts/screenshots).

class TFormVsk6DesignerHF;

// False when VSK_SCREENSHOTS is not set; otherwise the pictures were taken
// (or the reason they were not was printed) and the program should end.
bool TakeScreenshotsFromEnvironment(TFormVsk6DesignerHF &aWindow, int &aExitCode);
