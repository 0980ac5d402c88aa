#pragma once
// The program's application object: each event it dispatches is handler
// work (eventguard.h), so that whatever one user action sets off, over all
// the handlers its event reaches, reaches the views once, when the event
// has been dispatched.

#include <QApplication>

class TjxApplication : public QApplication {
    Q_OBJECT
public:
    TjxApplication(int &argc, char **argv);
    bool notify(QObject *aReceiver, QEvent *aEvent) override;
};
