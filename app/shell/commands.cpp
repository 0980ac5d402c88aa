// The commands of the main window: the file commands through the document
// controller, the recent-file menus, the price mode and the forwarders to the
// active child and its board.
#include "app/core/appcontext.h"
#include "app/core/logging.h"
#include "app/core/settings.h"
#include "app/dialogs/colourdialogs.h"
#include "app/dialogs/picturewindows.h"
#include "app/dialogs/pricedialogs.h"
#include "app/dialogs/searchreplace.h"
#include "app/dialogs/variablefontwindows.h"
#include "app/pages/lensselection.h"
#include "app/pages/pagelistwindow.h"
#include "app/pages/pagewindow.h"
#include "app/pages/templatewindows.h"
#include "app/print/printengine.h"
#include "app/shell/hideshowmenu.h"
#include "app/shell/mainwindow.h"
#include "board/widgets/boardmenus.h"
#include "board/widgets/designboard.h"
#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/pricesettings.h"
#include "designer/vskdata.h"
#include "foundation/widgets/eventguard.h"
#include "Pmx/diobjektgruppe.h"
#include "foundation/clipboard.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"
#include "foundation/stringlist.h"
#include "Pmx/metafilecache.h"
#include "foundation/convert.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSplitter>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

namespace {

QString Unamped(const QString &aCaption) { return QString(aCaption).remove(QLatin1Char('&')); }

} // namespace


void TFormVsk6DesignerHF::UpdateDocumentCommands() {
    const bool available = fDocuments->Available();
    for (QAction *a : {MiLaden, MiSpeichern, MiSpeichernUnter, MiPreislistendatenZufuegen}) {
        a->setEnabled(available);
        a->setToolTip(available ? QString() : a->text() + QStringLiteral(" (noch nicht verfügbar)"));
    }
    for (QAction *a : MiVSKDesiFile) a->setEnabled(available);
    SbVskDateiLaden->setEnabled(available);
    SetButtonsFromActiveForm();
}

void TFormVsk6DesignerHF::ConnectCommands() {
    // ---- Datei
    TVsk6DocumentController &documents = *fDocuments;
    On(MiLaden, &QAction::triggered, [&documents] { documents.ChooseAndLoad(); });
    On(SbVskDateiLaden, &QToolButton::clicked, [&documents] { documents.ChooseAndLoad(); });
    On(MiSpeichern, &QAction::triggered, [&documents] { documents.Save(); });
    On(SbVskDateiSpeichern, &QToolButton::clicked, [&documents] { documents.Save(); });
    On(MiSpeichernUnter, &QAction::triggered, [&documents] { documents.ChooseAndSaveAs(); });
    connect(MiBeimSpeichernVSK6ViewerZusaetzezufuegen, &QAction::toggled, this,
            [&documents](bool aOn) { documents.SetViewerExtras(aOn); });
    On(MiPreislistendatenZufuegen, &QAction::triggered, [&documents] { documents.ChooseAndMerge(); });
    On(MiImportSf6Datei, &QAction::triggered, [&documents] { documents.ChooseAndImportSf6(); });
    for (QAction *a : MiImportSf60H) On(a, &QAction::triggered, [&documents, a] { documents.ImportSf6(Unamped(a->text())); });
    for (QAction *a : MiVSKDesiFile) On(a, &QAction::triggered, [&documents, a] { documents.Load(Unamped(a->text())); });
    for (QAction *a : MiVSKDesiDir)
        On(a, &QAction::triggered, [&documents, a] { documents.OpenRecentFolder(Unamped(a->text())); });
    connect(MiBeenden, &QAction::triggered, this, &QWidget::close);

    // ---- Bearbeiten and the list buttons
    const auto neu = [this] {
        if (TFormJXMdiChildVorlage *child = ActiveVorlage()) child->Neu();
    };
    const auto aendern = [this] {
        if (TFormJXMdiChildVorlage *child = ActiveVorlage()) child->Aendern();
    };
    const auto loeschen = [this] {
        if (TFormJXMdiChildVorlage *child = ActiveVorlage()) child->Loeschen();
    };
    On(MiNeu, &QAction::triggered, neu);
    On(SbNeu, &QToolButton::clicked, neu);
    On(MiAendern, &QAction::triggered, aendern);
    On(SbAendern, &QToolButton::clicked, aendern);
    On(MiLoeschen, &QAction::triggered, loeschen);
    On(SbLoeschen, &QToolButton::clicked, loeschen);
    const auto undo = [this] {
        if (TPMXDesignBoard *board = ActualDesignBoard()) board->Model().Undo();
    };
    On(MiRueckgaengig, &QAction::triggered, undo);
    On(SbRueck, &QToolButton::clicked, undo);
    const auto copy = [this] { Zwischenablage(true); };
    const auto paste = [this] { Zwischenablage(false); };
    On(MiKopieren, &QAction::triggered, copy);
    On(SbCopy, &QToolButton::clicked, copy);
    On(MiEinfuegen, &QAction::triggered, paste);
    On(SbPaste, &QToolButton::clicked, paste);
    connect(MenuBearbeiten, &QMenu::aboutToShow, this, jxGuardedSlot(lcApp(), this, [this] {
        TPMXDesignBoard *board = ActualDesignBoard();
        MiGruppieren->setEnabled(board && board->Model().CanGroup());
        MiGruppierungEntfernen->setEnabled(board && board->Model().CanUnGroup());
    }));
    const auto group = [this] {
        TPMXDesignBoard *board = ActualDesignBoard();
        if (!board) return;
        if (MiGruppieren->isEnabled())
            board->Model().Group();
        else if (MiGruppierungEntfernen->isEnabled())
            board->Model().UnGroup();
        else
            fContext.Desktop().Beep();
    };
    On(MiGruppieren, &QAction::triggered, group);
    On(MiGruppierungEntfernen, &QAction::triggered, group);
    On(MiTextDurchVsk, &QAction::triggered, [this] {
        TPMXDesignBoard *board = ActualDesignBoard();
        if (!board) return;
        TPmxDesignBoardModel &model = board->Model();
        QList<TPmxDrawItem *> items = model.SelectedDrawItems();
        model.UnSelectAllDrawItems();
        if (auto *container = dynamic_cast<TCustomVsk6DesiPmxContainer *>(model.PmxContainer()))
            container->ReplaceTextItemsWithVskItems(items);
        model.RefreshCacheBmp();
    });
    On(MiLeertexteFuellen, &QAction::triggered, [this] {
        if (TPMXDesignBoard *board = ActualDesignBoard()) board->Model().FillEmptyStringsTemp();
    });
    On(MiNotizenLoeschen, &QAction::triggered, [this] {
        if (MsgDlgLng(this, QString(),
                      QStringLiteral("Sollen die Notizen auf allen Seiten gelöscht werden?\r\n\r\n"
                                     "Achtung: Dabei werden alle Fenster geschlossen."),
                      mbYes | mbNo) != mrYes)
            return;
        CloseAllMdiChildren();
        fContext.Root().Seitenliste()->NotizenAufAllenSeitenLoeschen();
    });
    On(MiNotizenZwischenablage, &QAction::triggered, [this] {
        TextToClipboard(fContext.Root().Seitenliste()->AlleNotienToString());
    });

    // ---- Preise
    On(MiPreiseAktualisieren, &QAction::triggered, [this] { PreiseAktualisieren(); });
    On(SbPreiseAktualisieren, &QToolButton::clicked, [this] { PreiseAktualisieren(); });
    On(MiSf6Uid, &QAction::triggered, [this] {
        Tvsk6DataAdressliste &adressen = fContext.Root().Vsk6Dataobject()->Adressliste();
        const Tvsk6DataAdresse *first = adressen.ObjectByIndex(0);
        MsgInfoOwner(this, QStringLiteral("SF6-Datei: ") + (first ? first->UidManufacturer() : QString()));
    });

    // ---- tool bar
    connect(SbProp, &QToolButton::toggled, this, jxGuardedSlot(lcApp(), this, [this](bool aDown) {
        PanelProperties->setVisible(aDown);
        if (SplitterProperties->count() > 1) SplitterProperties->handle(1)->setVisible(aDown);
    }));
    On(SbSV, &QToolButton::clicked, [this] {
        TVsk6DesiSeite *seite = ActiveDesiSeite();
        TPMXDesignBoard *board = ActualDesignBoard();
        if (!seite || !board) return;
        seite->SeitenVariablen().SetTextDataMitXXAnzeigen(SbSV->isChecked());
        seite->SeitenVariablenAktualisierenLokal();
        board->Model().RefreshCacheBmp();
    });
    On(SbGV, &QToolButton::clicked, [this] {
        TVsk6DesiSeite *seite = ActiveDesiSeite();
        TPMXDesignBoard *board = ActualDesignBoard();
        if (!seite || !board) return;
        seite->SetVSKTextMitXXFuellen(SbGV->isChecked());
        board->Model().RefreshCacheBmp();
    });
    On(SbIM, &QToolButton::clicked, [this] {
        fContext.Root().SetHilightBackgroundEnabled(SbIM->isChecked());
        if (TPMXDesignBoard *board = ActualDesignBoard()) board->Model().RefreshCacheBmp();
    });
    On(SbVerbinden, &QToolButton::clicked, [this] { PopupMenuConnectItems().PopupAtControl(SbVerbinden); });
    On(SbTabelle, &QToolButton::clicked, [this] { PopupMenuTables().PopupAtControl(SbTabelle); });
    On(SbAusEinblenden, &QToolButton::clicked,
       [this] { fPmxPopupMenuAusEinblenden->PopupAtControl(SbAusEinblenden); });
    On(SbDisconnect, &QToolButton::clicked, [this] {
        if (TPMXDesignBoard *board = ActualDesignBoard()) board->Model().DisConnectSelectedItems();
    });
    On(MiTest1, &QAction::triggered, [this] { MsgInfoOwner(this, TjxManagedMetaFile::MetaFileCreateInfo()); });

    On(SbInhalt, &QToolButton::clicked, [this] { TFormSeitenListe::Execute(fContext); });
    const auto ctrl = [] { return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier); };
    On(SbObjekt, &QToolButton::clicked, [this, ctrl] { SbObjektClick(ctrl()); });
    On(SbVorl, &QToolButton::clicked, [this, ctrl] { SbVorlClick(ctrl()); });
    On(MiPreiszusammensetzung, &QAction::triggered, [this] { Preiszusammensetzung(); });
    On(SbErweitert, &QToolButton::clicked, [this] { Preiszusammensetzung(); });
    // Resource windows and the settings dialogs.
    On(SbFarb, &QToolButton::clicked, [this] { TFormDesiFarbenListe::Execute(fContext); });
    On(SbBilder, &QToolButton::clicked, [this] { TFormBilderListe::Execute(fContext); });
    On(SbVari, &QToolButton::clicked, [this] { TFormVariablenListe::Execute(fContext); });
    On(SbSchrift, &QToolButton::clicked, [this] { TFormDesiSchriftenliste::Execute(fContext); });
    On(findChild<QAction *>(QStringLiteral("MiSuchenErsetzen")), &QAction::triggered,
       [this] { TFormSucheErsetzen::Execute(fContext); });
    On(findChild<QAction *>(QStringLiteral("MiSchnittmarken")), &QAction::triggered,
       [this] { EditCutMarks(fContext, this); });
    On(findChild<QAction *>(QStringLiteral("MiPreiszuordnung")), &QAction::triggered,
       [this] { EditPriceAssignment(fContext, this); });
    On(findChild<QAction *>(QStringLiteral("MiPreislistenvorgaben")), &QAction::triggered,
       [this] { EditPriceListDefaults(fContext, this); });

    // ---- printing, PDF and control data
    On(SbDrucken, &QToolButton::clicked, [this] { SbDruckClick(SbDrucken); });
    On(SbTest, &QToolButton::clicked, [this] { fPrintEngine->DruckTestseite(); });
    for (const char *name :
         {"MiDruckOhneSchnittmarken", "MiDruckMitSchnittmarken1", "MiDruckMitSchnittmarken2", "MiDruckMitSchnittmarken3"})
        if (QAction *a = findChild<QAction *>(QLatin1String(name)))
            On(a, &QAction::triggered, [this, a] { SbDruckClick(a); });
    if (QAction *a = findChild<QAction *>(QStringLiteral("MiPdfErzeugen")))
        On(a, &QAction::triggered, [this] {
            TPMXDesignBoard *board = ActualDesignBoard();
            fDocuments->ExportPdf(board ? board->Model().PmxContainer() : nullptr);
        });
    if (QAction *a = findChild<QAction *>(QStringLiteral("MiXfdfInhaltsverknuepfung")))
        On(a, &QAction::triggered, [this] { fDocuments->ExportControlData(); });

    // ---- tool panels
    for (QLineEdit *edit : {EdHorizontal, EdVertikal, EdBreite, EdHoehe, EdLinienbreite, EdSchriftgroesse, EdText,
                            EdSteuercode})
        On(edit, &QLineEdit::textEdited, [this, edit] { PropertyValueChange(edit); });
    for (QComboBox *box : {CbGlas, CbDurchmesser, CbSph, CbCyl, CbZuschlag[0], CbZuschlag[1], CbZuschlag[2],
                           CbZuschlag[3], CbZuschlag[4], CbSchriftvorlage, CbVariable})
        On(box, &QComboBox::activated, [this, box] { PropertyValueChange(box); });
    On(CbSchrift, &QComboBox::textActivated, [this] { PropertyValueChange(CbSchrift); });
    for (QToolButton *b : {SbFett, SbKursiv, SbUnterstrichen, SbAlignL, SbAlignZ, SbAlignR})
        On(b, &QToolButton::clicked, [this, b] { PropertyValueChange(b); });
    for (QCheckBox *box : CbRand)
        On(box, &QCheckBox::clicked, [this, box] { PropertyValueChange(box); });
    for (QToolButton *b : {SbPosL, SbPosR, SbPosO, SbPosU, SbLinePt, SbLineCm, SbFontPt, SbFontCm})
        On(b, &QToolButton::clicked, [this] {
            TPMXDesignBoard *board = ActualDesignBoard();
            GetValuesFromDesignBoard(board ? &board->Model() : nullptr);
        });
    On(SbMarkAlle, &QToolButton::clicked, [this] { SbMarkierenClick(SbMarkAlle); });
    for (const TElementButton &mark : MarkButtons) {
        QToolButton *b = mark.Button;
        On(b, &QToolButton::clicked, [this, b] { SbMarkierenClick(b); });
    }
    for (QToolButton *b : {SbFix, SbNoFix, SbMarkier})
        On(b, &QToolButton::clicked, [this, b] { SbMi(b); });
    On(SbZoomKleiner, &QToolButton::clicked, [this] { ZoomBy(1.0 / 1.3); });
    On(SbZoomGroesser, &QToolButton::clicked, [this] { ZoomBy(1.3); });
    On(SbZoom100, &QToolButton::clicked, [this] { ZoomBy(0.0); });
    On(SbZoomMaus, &QToolButton::clicked, [this] {
        if (TPMXDesignBoard *board = ActualDesignBoard()) board->Model().SetBereichZoom(SbZoomMaus->isChecked());
    });
    connect(CbZoom, &QComboBox::textActivated, this, jxGuardedSlot(lcApp(), this, [this](const QString &aText) {
                QString digits;
                for (QChar c : aText)
                    if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.')) digits.append(c);
                if (TPMXDesignBoard *board = ActualDesignBoard())
                    board->Model().SetScale(SafeStrToFloat(digits) / 100.0);
                SetZoomValue();
            }));
    for (QToolButton *b : SbL)
        On(b, &QToolButton::clicked, [this] { UpdateDesignboardProperties(); });
    for (QToolButton *b : {SbLRot, SbSicht, SbLineal, SbAnHilfslin, SbRand, SbVerbAus, SbVerbAlle, SbVerbMarkiert,
                           SbZiel1, SbZielAlle, SbQuelle1, SbQuelleAlle, SbLetztes})
        On(b, &QToolButton::clicked, [this] { UpdateDesignboardProperties(); });
    On(SbFehlerhaft, &QToolButton::clicked, [this] {
        if (TPMXDesignBoard *board = ActualDesignBoard()) board->Model().SelectDrawItemWithPositionError();
        UpdateDesignboardProperties();
    });
    On(SbLayerAlle, &QToolButton::clicked, [this] {
        for (QToolButton *b : SbL) b->setChecked(true);
        UpdateDesignboardProperties();
    });
    for (QToolButton *b : SbSp)
        On(b, &QToolButton::clicked, [this, b] { SbLayerPresetSpracheClick(b); });
    for (QToolButton *b : SbDr)
        On(b, &QToolButton::clicked, [this, b] { SbLayerPresetSpracheClick(b); });
}

// ---------------------------------------------------------------- what the document controller asks

void TFormVsk6DesignerHF::DocumentFileChanged() {
    SetCaption();
    SetButtonsFromActiveForm();
}

void TFormVsk6DesignerHF::DocumentChanged() {
    RefreshAfterDocumentChange();
    UpdateLayerHinweistext();
    MiPreiseClick(nullptr);
    SetButtonsFromActiveForm();
}

void TFormVsk6DesignerHF::CatalogueChanged() {
    FillGlasCombo();
    FillZuschlagCombos();
}

void TFormVsk6DesignerHF::RefreshAfterDocumentChange() {
    FillColorPanels();
    FillGlasCombo();
    FillZuschlagCombos();
}

void TFormVsk6DesignerHF::FillHistoryMenus() {
    const TVsk6RecentFiles recent = fDocuments->RecentFiles();
    const auto fill = [](QAction *aAction, const QString &aCaption) {
        aAction->setText(aCaption);
        aAction->setVisible(!aCaption.isEmpty());
    };
    for (int i = 0; i < 4; ++i) fill(MiImportSf60H[i], recent.Sf6.value(i));
    for (int i = 0; i < 5; ++i) fill(MiVSKDesiFile[i], recent.Documents.value(i));
    for (int i = 0; i < 5; ++i) fill(MiVSKDesiDir[i], recent.Folders.value(i));
}

// ---------------------------------------------------------------- price mode and refreshes

QAction *TFormVsk6DesignerHF::PriceAction(Tvsk6DesiPreis aPreis) const {
    switch (aPreis) {
    case dpEK: return MiPreiseEK;
    case dpEkBonus: return MiPreiseBonusEK;
    case dpVk: return MiPreiseVK;
    case dpVkInklVers: return MiPreiseVKInklVers;
    case dpKalkVK: return MiPreiseKalkVK;
    default: return nullptr;
    }
}

void TFormVsk6DesignerHF::MiPreiseClick(QAction *aSender) {
    if (aSender) aSender->setChecked(true);
    for (Tvsk6DesiPreis preis : {dpEK, dpEkBonus, dpVk, dpVkInklVers, dpKalkVK})
        if (PriceAction(preis)->isChecked()) fContext.Root().Preiszuordnung()->SetAktiverDesiPreis(preis);
    PreiseAktualisieren();
}

template <class F> void TFormVsk6DesignerHF::ForEachChildBoard(F aWork) {
    const TPMXDesignBoard *active = ActualDesignBoard();
    for (QMdiSubWindow *sub : fMdiArea->subWindowList())
        if (TPMXDesignBoard *board = DesignBoardOfChild(sub->widget())) {
            TPmxDesignBoardModel &model = board->Model();
            model.InRefreshBracket([&] {
                aWork(model);
                // The texts changed behind the board: its field list and the tool panels show them anew.
                if (board == active) model.NotifyDrawItemFieldNamesChanged();
            });
        }
}

void TFormVsk6DesignerHF::VskElementeAktualisieren() {
    ForEachChildBoard([](TPmxDesignBoardModel &aBoard) {
        if (auto *container = dynamic_cast<TCustomVsk6DesiPmxContainer *>(aBoard.PmxContainer()))
            container->VSKElementeAktualisieren();
    });
}

void TFormVsk6DesignerHF::PreiseAktualisieren() {
    ForEachChildBoard([](TPmxDesignBoardModel &aBoard) {
        if (auto *container = dynamic_cast<TCustomVsk6DesiPmxContainer *>(aBoard.PmxContainer()))
            container->PreiseAktualisieren();
    });
}

void TFormVsk6DesignerHF::SeitenVariablenAktualisieren() {
    ForEachChildBoard([](TPmxDesignBoardModel &aBoard) {
        if (auto *seite = dynamic_cast<TVsk6DesiSeite *>(aBoard.PmxContainer())) seite->SeitenVariablenAktualisierenLokal();
    });
}

void TFormVsk6DesignerHF::SetSeitenvariablen() {
    TVsk6DesiSeite *seite = ActiveDesiSeite();
    TPMXDesignBoard *board = ActualDesignBoard();
    if (!seite || !board) return;
    seite->SeitenVariablenAktualisierenLokal();
    board->Model().RefreshCacheBmp();
}

// ---------------------------------------------------------------- windows of the pages

void TFormVsk6DesignerHF::SbObjektClick(bool aCtrl) {
    if (!aCtrl) {
        TFormDesiObjektGruppenListe::Execute(fContext);
        return;
    }
    TPMXDesignBoard *board = ActualDesignBoard();
    auto *item = board ? dynamic_cast<TPmxDIObjektGruppe *>(board->Model().GetSelectedDrawitem()) : nullptr;
    if (auto *gruppe = item ? dynamic_cast<TVsk6DesiObjektGruppe *>(item->PmxContainer()) : nullptr)
        TFormDesiObjektGruppe::Execute(fContext, gruppe);
}

void TFormVsk6DesignerHF::SbVorlClick(bool aCtrl) {
    if (!aCtrl) {
        TFormSeitenvorlagenListe::Execute(fContext);
        return;
    }
    TVsk6DesiSeite *seite = ActiveDesiSeite();
    if (TVsk6DesiSeitenVorlage *vorlage = seite ? seite->SeitenVorlage() : nullptr)
        TFormSeitenvorlage::Execute(fContext, vorlage);
}

void TFormVsk6DesignerHF::Preiszusammensetzung() {
    TPMXDesignBoard *widget = ActualDesignBoard();
    if (!widget) return;
    TPmxDesignBoardModel &board = widget->Model();
    QList<TPmxDIVSKData *> items;
    for (TPmxDrawItem *item : board.SelectedDrawItems())
        if (auto *vsk = dynamic_cast<TPmxDIVSKData *>(item)) items.append(vsk);
    if (items.isEmpty()) return;
    // The first item's values go in; what the user changed goes to every one.
    TLensSelectionValues werte = LensSelectionValuesOf(*items.first());
    TLensSelectionChanges geaendert;
    if (!TFormGlasauswahl::Execute(*fContext.Root().Vsk6Dataobject(), werte, &geaendert, this)) return;
    // Inside the bracket the active board is redrawn once, at its end.
    board.InRefreshBracket([&] {
        for (TPmxDIVSKData *item : items) ApplyLensSelectionChanges(werte, geaendert, *item);
        VskElementeAktualisieren();
    });
}

void TFormVsk6DesignerHF::SbDruckClick(QObject *aSender) {
    TPMXDesignBoard *board = ActualDesignBoard();
    auto *seitenListe = qobject_cast<TFormSeitenListe *>(ActiveChild());
    fPrintEngine->SbDruckClick(aSender->objectName(), board ? board->Model().PmxContainer() : nullptr,
                               seitenListe ? fContext.Root().Seitenliste() : nullptr, seitenListe);
}

void TFormVsk6DesignerHF::Zwischenablage(bool aKopieren) {
    if (TPMXDesignBoard *board = ActualDesignBoard())
        aKopieren ? board->Model().SaveToClipboard() : board->Model().LoadFromClipboard();
    else if (TFormJXMdiChildVorlage *child = ActiveVorlage())
        aKopieren ? child->ListSaveToClipBoard() : child->ListLoadFromClipBoard();
}
