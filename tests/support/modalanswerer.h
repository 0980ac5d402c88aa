#pragma once
// Answering a modal dialog: the test runs the command or the Execute that
// opens the dialog, and the answerer acts on the dialog from inside its exec()
// as soon as it is shown (fills its controls, clicks OK or Cancel), so the
// real path runs and no test waits in the modal loop.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Acts on the next modal dialog of class D as soon as it is shown; records
// whether one was shown at all. The action closes the dialog; one it leaves
// open (a failed ASSERT inside it) is cancelled and the test fails, so that
// exec() returns.
template <class D>
class TModalAnswerer {
public:
    explicit TModalAnswerer(std::function<void(D &)> aAct) : fAct(std::move(aAct)) {
        fTimer.setInterval(0);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            fTimer.stop();
            fShown = true;
            QPointer<D> shown(dialog);
            fAct(*dialog);
            if (shown && shown->isVisible() && QApplication::activeModalWidget() == shown) {
                ADD_FAILURE() << "the answer left the dialog " << shown->metaObject()->className() << " open";
                shown->reject();
            }
        });
        fTimer.start();
    }
    bool Shown() const { return fShown; }

private:
    QTimer fTimer;
    std::function<void(D &)> fAct;
    bool fShown = false;
};
