#pragma once
// A context with scripted services for the configuration window of the
// electronic price list: messages, file choices, and a main window that
// records what it is asked. Its modal dialogs are answered with
// TModalAnswerer (support/modalanswerer.h).

#include "app/core/appcontext.h"
#include "app/evsk/evskdialogs.h"
#include "foundation/notifier.h"
#include "Pmx/drawitem.h"
#include "support/modalanswerer.h"
#include "support/testmainwindow.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class TVsk6DesiSeite;

struct TEvskChooser : TVsk6FileChooser {
    QStringList Answers; // empty: cancelled
    std::function<void()> OnOpen; // runs first; may throw
    bool OpenFile(QWidget *, const TVsk6FileDialogSpec &, QString &aName) override {
        if (OnOpen) OnOpen();
        if (Answers.isEmpty()) return false;
        aName = Answers.takeFirst();
        return true;
    }
    bool SaveFile(QWidget *, const TVsk6FileDialogSpec &, QString &) override { return false; }
};

class EvskTest : public ::testing::Test {
protected:
    EvskTest();
    ~EvskTest() override;

    // A page of that name and side kind.
    TVsk6DesiSeite *Seite(const QString &aName, int aRechtsLinks = 0);
    QString Path(const QString &aName) const { return dir.filePath(aName); }
    // A PNG of the size; returns its path.
    QString WritePicture(const QString &aName, int aWidth, int aHeight);

    QTemporaryDir dir;
    TjxRecordingNotifier notifier;
    TEvskChooser chooser;
    std::unique_ptr<TVsk6AppContext> context;
    std::unique_ptr<TestMainWindow> link;
};
