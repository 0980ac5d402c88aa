// The commands of the main window that its actions run: the recent-file
// menus, the price mode, printing, the forwarders to the active child and its
// board, and what the document controller asks of the window. A command that
// changes the document raises the change once; the views follow it.
#include "app/core/appcontext.h"
#include "app/pages/lensselection.h"
#include "app/pages/pagelistwindow.h"
#include "app/pages/templatewindows.h"
#include "app/print/printengine.h"
#include "app/shell/colorpanel.h"
#include "app/shell/mainwindow.h"
#include "app/shell/propertypanels.h"
#include "board/widgets/designboard.h"
#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/pricesettings.h"
#include "designer/vskdata.h"
#include "foundation/clipboard.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"
#include "foundation/widgets/controlhelpers.h"
#include "Pmx/diobjektgruppe.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>

// ---------------------------------------------------------------- what the document controller asks

void TFormVsk6DesignerHF::DocumentFileChanged() {
    SetCaption();
    SetButtonsFromActiveForm();
}

void TFormVsk6DesignerHF::FillHistoryMenus() {
    const TVsk6RecentFiles recent = fDocuments->RecentFiles();
    const auto fill = [this](TVsk6ActionId aList, const QStringList &aCaptions) {
        const QList<QAction *> &entries = fActions->Entries(aList);
        for (int i = 0; i < entries.size(); ++i) {
            // A path is shown and run as it is: a '&' in it is no mnemonic.
            const QString path = aCaptions.value(i);
            entries[i]->setText(LiteralCaption(path));
            entries[i]->setData(path);
            entries[i]->setVisible(!path.isEmpty());
        }
    };
    fill(TVsk6ActionId::RecentSf6, recent.Sf6);
    fill(TVsk6ActionId::RecentDocument, recent.Documents);
    fill(TVsk6ActionId::RecentFolder, recent.Folders);
}

// ---------------------------------------------------------------- price mode and refreshes

void TFormVsk6DesignerHF::SelectPriceMode(TVsk6ActionId aId) {
    fActions->Entry(aId)->setChecked(true);
    ApplyPriceMode();
}

void TFormVsk6DesignerHF::ApplyPriceMode() {
    TakePriceMode();
    RefreshPrices();
}

void TFormVsk6DesignerHF::TakePriceMode() {
    using A = TVsk6ActionId;
    const std::pair<A, Tvsk6DesiPreis> modes[] = {
        {A::PriceEK, dpEK}, {A::PriceBonusEK, dpEkBonus}, {A::PriceVK, dpVk}, {A::PriceVKInklVers, dpVkInklVers},
        {A::PriceKalkVK, dpKalkVK}};
    for (const auto &[id, price] : modes)
        if (fActions->Entry(id)->isChecked()) fContext.Root().Preiszuordnung()->SetAktiverDesiPreis(price);
}

void TFormVsk6DesignerHF::RefreshPrices() { fContext.Changes().Raise(TVsk6Change::Prices); }

// ---------------------------------------------------------------- windows of the pages

void TFormVsk6DesignerHF::SbObjektClick(bool aCtrl) {
    if (!aCtrl) {
        TFormDesiObjektGruppenListe::Execute(fContext);
        return;
    }
    TPmxDesignBoardModel *board = ActiveBoardModel();
    auto *item = board ? dynamic_cast<TPmxDIObjektGruppe *>(board->GetSelectedDrawitem()) : nullptr;
    if (auto *group = item ? dynamic_cast<TVsk6DesiObjektGruppe *>(item->PmxContainer()) : nullptr)
        TFormDesiObjektGruppe::Execute(fContext, group);
}

void TFormVsk6DesignerHF::SbVorlClick(bool aCtrl) {
    if (!aCtrl) {
        TFormSeitenvorlagenListe::Execute(fContext);
        return;
    }
    TVsk6DesiSeite *page = ActiveDesiSeite();
    if (TVsk6DesiSeitenVorlage *pageTemplate = page ? page->SeitenVorlage() : nullptr)
        TFormSeitenvorlage::Execute(fContext, pageTemplate);
}

void TFormVsk6DesignerHF::PriceComposition() {
    TPmxDesignBoardModel *board = ActiveBoardModel();
    if (!board) return;
    QList<TPmxDIVSKData *> items;
    for (TPmxDrawItem *item : board->SelectedDrawItems())
        if (auto *vsk = dynamic_cast<TPmxDIVSKData *>(item)) items.append(vsk);
    // The items' lens choices: the board announces the edit and draws the
    // new prices only when OK changed an item.
    board->RunItemEdit([&] { ExecutePriceComposition(*fContext.Root().Vsk6Dataobject(), items, this); });
}

void TFormVsk6DesignerHF::Print(TVsk6ActionId aId) {
    std::optional<TVsk6PrintMode> mode = Vsk6PrintModeOf(aId);
    if (!mode) return;
    TPmxDesignBoardModel *board = ActiveBoardModel();
    mode->Landscape = board && board->PrinterOrientation() == poLandscape;
    auto *pageList = qobject_cast<TFormSeitenListe *>(ActiveChild());
    fPrintEngine->SbDruckClick(*mode, board ? board->PmxContainer() : nullptr,
                               pageList ? fContext.Root().Seitenliste() : nullptr, pageList);
}

void TFormVsk6DesignerHF::CopyOrPaste(bool aCopy) {
    if (TPmxDesignBoardModel *board = ActiveBoardModel()) {
        aCopy ? board->SaveToClipboard() : board->LoadFromClipboard();
    } else if (TFormJXMdiChildVorlage *child = ActiveMdiChild())
        aCopy ? child->ListSaveToClipBoard() : child->ListLoadFromClipBoard();
}

// ---------------------------------------------------------------- board commands

void TFormVsk6DesignerHF::OnBoard(const std::function<void(TPmxDesignBoardModel &)> &aWork) {
    TPmxDesignBoardModel *board = ActiveBoardModel();
    if (!board) return;
    // Drawn once at the end, and only when the work asked for it: a command
    // that changed no item draws nothing.
    board->InRefreshBracketWhenAsked([&] { aWork(*board); });
    fContext.Changes().Raise(TVsk6Change::Selection);
}

void TFormVsk6DesignerHF::OnPage(const std::function<void(TVsk6DesiSeite &)> &aWork) {
    TVsk6DesiSeite *page = ActiveDesiSeite();
    if (!page) return;
    OnBoard([&](TPmxDesignBoardModel &aBoard) {
        aWork(*page);
        // The page's display switches: its board shows it anew (RefreshDisplay
        // as it draws), and the panels its selection's sizes. No change of the
        // document: a save writes the texts as the document gives them.
        aBoard.RefreshCacheBmp();
    });
}

void TFormVsk6DesignerHF::OnBoardAsked(const char *aQuestion, void (*aWork)(TPmxDesignBoardModel &, double)) {
    if (!ActiveBoardModel()) return;
    double value = 1;
    if (!fContext.Prompts().Number(this, QString::fromUtf8(aQuestion), value, 5)) return;
    OnBoard([&](TPmxDesignBoardModel &aBoard) { aWork(aBoard, value); });
}

void TFormVsk6DesignerHF::GroupSelection(bool aGroup) {
    TPmxDesignBoardModel *board = ActiveBoardModel();
    if (!board) return;
    if (!(aGroup ? board->CanGroup() : board->CanUnGroup())) {
        fContext.Desktop().Beep();
        return;
    }
    OnBoard([aGroup](TPmxDesignBoardModel &aBoard) { aGroup ? aBoard.Group() : aBoard.UnGroup(); });
}

void TFormVsk6DesignerHF::ReplaceTextItems() {
    TPmxDesignBoardModel *board = ActiveBoardModel();
    if (!board) return;
    QList<TPmxDrawItem *> items = board->SelectedDrawItems();
    board->UnSelectAllDrawItems();
    if (auto *container = dynamic_cast<TCustomVsk6DesiPmxContainer *>(board->PmxContainer()))
        container->ReplaceTextItemsWithVskItems(items);
    fContext.Changes().Raise(TVsk6Change::Drawing);
}

void TFormVsk6DesignerHF::DeleteAllNotes() {
    if (MsgDlgLng(this, QString(),
                  QStringLiteral("Sollen die Notizen auf allen Seiten gelöscht werden?\r\n\r\n"
                                 "Achtung: Dabei werden alle Fenster geschlossen."),
                  mbYes | mbNo) != mrYes)
        return;
    CloseAllMdiChildren();
    fContext.Root().Seitenliste()->NotizenAufAllenSeitenLoeschen();
    fContext.Changes().Raise(TVsk6Change::Pages);
}

void TFormVsk6DesignerHF::NotesToClipboard() {
    TextToClipboard(fContext.Root().Seitenliste()->AlleNotienToString());
}

void TFormVsk6DesignerHF::ShowSf6Uid() {
    Tvsk6DataAdressliste &addresses = fContext.Root().Vsk6Dataobject()->Adressliste();
    const Tvsk6DataAdresse *first = addresses.ObjectByIndex(0);
    MsgNoticeOwner(this, QStringLiteral("SF6-Datei: ") + (first ? first->UidManufacturer() : QString()));
}

// ---------------------------------------------------------------- display switches of the tool bar

void TFormVsk6DesignerHF::ShowPropertyPanelAs(bool aShown) {
    fPanelProperties->setVisible(aShown);
    if (fSplitterProperties->count() > 1) fSplitterProperties->handle(1)->setVisible(aShown);
}

// Without an active page a press changes nothing: the button shows again
// what it showed.
void TFormVsk6DesignerHF::ShowPageVariablesAsXX(bool aOn) {
    OnPage([aOn](TVsk6DesiSeite &aPage) { aPage.SeitenVariablen().SetTextDataMitXXAnzeigen(aOn); });
    ShowPageSwitches();
}

void TFormVsk6DesignerHF::ShowPriceTextsAsXX(bool aOn) {
    OnPage([aOn](TVsk6DesiSeite &aPage) { aPage.SetVSKTextMitXXFuellen(aOn); });
    ShowPageSwitches();
}
