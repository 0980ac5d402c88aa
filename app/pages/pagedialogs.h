#pragma once
// The page dialogs of other windows that the page windows open: the page
// properties and the automatic creation of pages. The program sets them once
// they exist; a command whose dialog is not set is disabled.

#include <functional>

class QWidget;
class TVsk6DesiSeite;

struct TVsk6PageDialogs {
    // True on OK.
    std::function<bool(QWidget *aOwner, TVsk6DesiSeite &aSeite)> PageProperties;
    std::function<void(QWidget *aOwner)> InsertPagesAutomatically;
};

// Program-wide; reset to none for every test.
TVsk6PageDialogs &Vsk6PageDialogs();
