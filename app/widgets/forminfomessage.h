#pragma once
// The progress window ("Bitte warten ..."): a small window without modality
// that long document operations keep up to date through the progress sink.

#include "designer/progress.h"

#include <QPointer>
#include <QWidget>

class QLabel;

class TFormInfoMessage : public QWidget, public TVsk6ProgressSink {
public:
    explicit TFormInfoMessage(QWidget *aParent = nullptr);

    // aLastWindow (may be nullptr) is remembered when aShow is set and shown
    // again by HideInfoMessage.
    void ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool aShow, QWidget *aLastWindow);
    // The last window is the active window at the time.
    void ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool aShow) override;
    void HideInfoMessage() override;

    QLabel *LabTitel = nullptr;
    QLabel *labInfo = nullptr;

private:
    QPointer<QWidget> lLastWindow;
};
