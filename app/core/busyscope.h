#pragma once
// Long commands: the window disabled and the busy cursor shown for the life
// of the scope; both restored on every path, also when an error ends it.

#include "catalogue/model/services.h"

#include <QPointer>
#include <QWidget>

class TVsk6BusyScope {
public:
    explicit TVsk6BusyScope(QWidget *aWindow);
    ~TVsk6BusyScope();
    TVsk6BusyScope(const TVsk6BusyScope &) = delete;
    TVsk6BusyScope &operator=(const TVsk6BusyScope &) = delete;

private:
    QPointer<QWidget> fWindow;
    bool fWasEnabled = true;
};

// The catalogue's busy cursor: the application's wait cursor (the context
// installs it for the catalogue's long work).
class TVsk6BusyCursor : public TVskxBusyCursor {
public:
    void Push() override;
    void Pop() override;
};
