/*
 * Builds three menu entries and, on a click, changes either the active page's list of hidden items
 * or the watermark switch held by the context's root. Page and board come from handlers the owner
 * sets, asked anew on each click, so the menu keeps no pointer to either. A click is matched
 * against the action pointers stored while the entries were created. Neither branch repaints by
 * itself: both raise a Drawing change.
 */
#include "app/shell/hideshowmenu.h"

#include "app/core/appcontext.h"
#include "app/core/changes.h"
#include "board/widgets/designboard.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "foundation/stringlist.h"

#include <QAction>

TVsk6DesiSeite *TVskDesignerCustomDynamicMenu::GetVsk6DesiSeite() {
    if (!OnGetVsk6DesiSeite)
        RaiseJxError(QStringLiteral("TVskDesignerCustomDynamicMenu.GetVsk6DesiSeite"),
                     QStringLiteral("fOnGetVsk6DesiSeite=nil"));
    // Stays null when the handler finds no page, so callers must test the result.
    TVsk6DesiSeite *page = nullptr;
    OnGetVsk6DesiSeite(*this, page);
    return page;
}

void TPmxMenuAusEinblenden::CreateMenuItems() {
    TVskDesignerCustomDynamicMenu::CreateMenuItems();
    MiElementeAusblenden = AddNamedItem(QStringLiteral("Elemente ausblenden"), QStringLiteral("MiElementeAusblenden"));
    MiElementeEinblenden = AddNamedItem(QStringLiteral("Elemente einblenden"), QStringLiteral("MiElementeEinblenden"));
    AddSeparator();
    MiAusgeblendeteElementeWasserzeichen =
        AddNamedItem(QStringLiteral("Wasserzeichen für ausgeblendete Elemente"),
                     QStringLiteral("MiAusgeblendeteElementeWasserzeichen"));
    // Qt flips a checkable action before it reports the click, so the click handler reads the new
    // state.
    MiAusgeblendeteElementeWasserzeichen->setCheckable(true);
}

void TPmxMenuAusEinblenden::MenuItemClick(QObject *Sender) {
    TVskDesignerCustomDynamicMenu::MenuItemClick(Sender);
    TVsk6DesiSeite *page = GetVsk6DesiSeite();
    TPMXDesignBoard *board = GetDesignBoard();
    if (!page || !board) return;
    TPmxDesignBoardModel &model = board->Model();
    if (Sender == MiElementeAusblenden || Sender == MiElementeEinblenden) {
        const QList<TPmxDrawItem *> selected = model.SelectedDrawItems();
        TStringList &hidden = *page->SeitenVariablen().AusgeblendeteItems();
        // The reference above follows the live list, so its text is copied before the call to have
        // something to compare with afterwards.
        const QString before = hidden.Text();
        if (Sender == MiElementeAusblenden)
            page->SeitenVariablen().ElementeAusblenden(selected);
        else
            page->SeitenVariablen().ElementeEinblenden(selected);
        // The selection is cleared even when the list stayed the same.
        model.UnSelectAllDrawItems();
        // Only what hid or showed an item draws the boards anew.
        if (hidden.Text() != before) fContext.Changes().Raise(TVsk6Change::Drawing);
    } else if (Sender == MiAusgeblendeteElementeWasserzeichen) {
        fContext.Root().SetShowHiddenAsWatermark(MiAusgeblendeteElementeWasserzeichen->isChecked());
        fContext.Changes().Raise(TVsk6Change::Drawing);
    }
}
