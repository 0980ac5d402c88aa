#pragma once
// Answering a modal dialog: the test runs the command or the Execute that
// opens the dialog, and the answerer acts on the dialog from inside its exec()
// as soon as it is shown (fills its controls, clicks OK or Cancel), so the
// real path runs and no test waits in the modal loop.

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Acts on the next modal dialog of class D as soon as it is shown; records
// whether one was shown at all. The action closes the dialog; one it leaves
// open (a failed ASSERT inside it) is cancelled and the test fails, so that
// exec() returns. Given several actions, it acts on as many dialogs of class
// D, one after the other, each with the next action.
template <class D>
class TModalAnswerer {
public:
    explicit TModalAnswerer(std::function<void(D &)> aAct) : TModalAnswerer(QList<std::function<void(D &)>>{aAct}) {}
    explicit TModalAnswerer(QList<std::function<void(D &)>> aActs) : fActs(std::move(aActs)) {
        fTimer.setInterval(0);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || fAnswered >= fActs.size()) return;
            if (++fAnswered == fActs.size()) fTimer.stop();
            QPointer<D> shown(dialog);
            fActs[fAnswered - 1](*dialog);
            if (shown && shown->isVisible() && QApplication::activeModalWidget() == shown) {
                ADD_FAILURE() << "the answer left the dialog " << shown->metaObject()->className() << " open";
                shown->reject();
            }
        });
        fTimer.start();
    }
    bool Shown() const { return fAnswered > 0; }
    // The dialogs acted on so far.
    int Answered() const { return int(fAnswered); }

private:
    QTimer fTimer;
    QList<std::function<void(D &)>> fActs;
    qsizetype fAnswered = 0;
};
