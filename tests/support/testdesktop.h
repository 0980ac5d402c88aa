#pragma once
// A desktop of the tests' own: a clipboard in memory (or none) and a screen
// of a chosen size, installed for the test's lifetime.

#include "foundation/desktop.h"

#include <QMimeData>

class TTestDesktop : public TjxDesktop {
public:
    bool HasClipboard() const override { return Clipboard; }
    const QMimeData *ClipboardData() const override { return fData.get(); }
    void SetClipboardData(std::unique_ptr<QMimeData> aData) override { fData = std::move(aData); }
    QSize ScreenSize() const override { return Screen; }

    bool Clipboard = true;
    QSize Screen;

private:
    std::unique_ptr<QMimeData> fData;
    TjxDesktopScope fScope{*this};
};
