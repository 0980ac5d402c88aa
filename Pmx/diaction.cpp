/*
 * Stores, edits and draws an item whose one stored value of its own is an action name. The field
 * table adds that name to the base item's fields. The record carries a version and the name behind
 * the base item's data, in the same order for reading and writing.
 */
#include "Pmx/diaction.h"

#include "Pmx/container.h"
#include "Pmx/fieldtable.h"
#include "Pmx/filer.h"
#include "foundation/stringlist.h"

TPmxDIAction::TPmxDIAction() { SetName(QStringLiteral("Action")); }

const TPmxFieldTable &TPmxDIAction::Fields() {
    static const TPmxFieldTable table(
        &TPmxDrawItem::Fields(),
        {TPmxField<TPmxDIAction>(jxLng_cPmxDiActionName, FtString)
             .String([](TPmxDIAction &i) { return i.FActionName; },
                     [](TPmxDIAction &i, const QString &v) { i.FActionName = v; })});
    return table;
}

void TPmxDIAction::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    // The version's value makes no difference here, but it must be read to reach the name behind
    // it.
    Reader.ReadInteger();
    FActionName = Reader.ReadString();
}

void TPmxDIAction::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    Writer.WriteInteger(static_cast<qint32>(kTailVersion));
    Writer.WriteString(FActionName);
}

void TPmxDIAction::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) {
    TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    // An item without a parent container counts as not in a preview.
    const bool preview = ParentContainer() && ParentContainer()->IsPreview();
    if (preview && !FshowActionRect) return;
    aCanvas.Pen.Color = clBlack;
    aCanvas.Pen.Width = 1;
    if (FshowActionRect && preview) {
        aCanvas.Pen.Color = clRed;
        aCanvas.Pen.Width = 3;
    }
    // The offsets shift the position but not the size: with Left 5 and offsetX 2 the frame starts
    // at 3 cm.
    const int x = CmToPixelX(aCanvas, Left().SimpleValue() - offsetX, scale);
    const int y = CmToPixelY(aCanvas, Top().SimpleValue() - OffsetY, scale);
    const int w = CmToPixelX(aCanvas, Width().SimpleValue(), scale);
    const int h = CmToPixelY(aCanvas, Height().SimpleValue(), scale);
    aCanvas.MoveTo(x, y);
    aCanvas.LineTo(x + w, y);
    aCanvas.LineTo(x + w, y + h);
    aCanvas.LineTo(x, y + h);
    aCanvas.LineTo(x, y);
}
