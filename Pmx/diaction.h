#pragma once
// The action field (a named frame on a page) and the placeholder item that the
// container's drawing uses for items of switched-off layers.

#include "Pmx/drawitem.h"

class TPmxDIAction : public TPmxDrawItem {
    JX_CLASS(TPmxDIAction, TPmxDrawItem)
public:
    static constexpr int kTailVersion = 1;

    TPmxDIAction();

    const QString &ActionName() const { return FActionName; }
    void SetActionName(const QString &value) { FActionName = value; }
    // Highlights the frame in a preview (not stored).
    bool ShowActionRect() const { return FshowActionRect; }
    void SetShowActionRect(bool value) { FshowActionRect = value; }

    // "Aktionsbezeichnung": the action name.
    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    // A frame: black and thin; red and 3 pixels wide when highlighted in a
    // preview; nothing in a preview without highlight.
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    void ChangeColorName(const QString &, const QString &) override {}

private:
    QString FActionName;
    bool FshowActionRect = false;
};

// An item without content of its own; never registered, never stored.
class TPmxDiDummy : public TPmxDrawItem {
    JX_CLASS(TPmxDiDummy, TPmxDrawItem)
public:
    void ChangeColorName(const QString &, const QString &) override {}
};
