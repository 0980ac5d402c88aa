#pragma once
// The progress window ("Bitte warten..."): a small window without modality
// that long document operations keep up to date through the progress sink. It
// opens centred over the main window it is given; its caption is the title
// shown. The program makes it before the application context, which installs
// it as the progress sink.

#include "designer/progress.h"

#include <QPointer>
#include <QWidget>

class QLabel;

class TFormInfoMessage : public QWidget, public TVsk6ProgressSink {
public:
    explicit TFormInfoMessage(QWidget *aParent = nullptr);

    // The window it opens over (nullptr: the active window).
    void SetMainWindow(QWidget *aWindow) { fMainWindow = aWindow; }

    // aLastWindow (may be nullptr) is remembered when aShow is set and shown
    // again by HideInfoMessage.
    void ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool aShow, QWidget *aLastWindow);
    // The last window is the active window at the time.
    void ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool aShow) override;
    void HideInfoMessage() override;

    QLabel *LabTitel = nullptr;
    QLabel *labInfo = nullptr;

    // The caption until a title is shown.
    static inline const QString kDefaultTitle = QStringLiteral("Bitte warten...");

private:
    // The main window, else the active one.
    QWidget *OwnerWindow() const;
    // Centred over the main window (else the active window, else the screen), inside the screen.
    void CentreOverOwner();

    QPointer<QWidget> fMainWindow;
    QPointer<QWidget> fLastWindow;
};
