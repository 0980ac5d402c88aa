// The commands of the main window: the document roads, the recent-file menus,
// the price mode and the forwarders to the active child and its board.
#include "app/core/appcontext.h"
#include "app/core/busyscope.h"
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
#include "catalogue/exchange/sf6files.h"
#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/pricesettings.h"
#include "designer/progress.h"
#include "designer/vskdata.h"
#include "Pmx/diobjektgruppe.h"
#include "foundation/clipboard.h"
#include "foundation/exceptions.h"
#include "foundation/filelocker.h"
#include "foundation/notifier.h"
#include "foundation/stringlist.h"
#include "Pmx/metafilecache.h"
#include "foundation/convert.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSplitter>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

namespace {

const QString kDateiNichtVorhanden = QStringLiteral("Datei nicht vorhanden");

// Hides the progress window on every path.
struct TProgressScope {
    TProgressScope(const QString &aText, const QString &aTitle) { ShowInfoMessage(aText, aTitle, true); }
    ~TProgressScope() { HideInfoMessage(); }
};

QString Unamped(const QString &aCaption) { return QString(aCaption).remove(QLatin1Char('&')); }

} // namespace

void TFormVsk6DesignerHF::Guarded(const std::function<void()> &aWork) {
    try {
        aWork();
    } catch (const Exception &e) {
        MsgInfoOwner(this, e.Message());
    } catch (const std::exception &e) {
        MsgInfoOwner(this, QString::fromLocal8Bit(e.what()));
    }
}

bool TFormVsk6DesignerHF::DocumentCommandsAvailable() const { return fContext.DocumentFile() != nullptr; }

void TFormVsk6DesignerHF::UpdateDocumentCommands() {
    const bool available = DocumentCommandsAvailable();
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
    On(MiLaden, &QAction::triggered, [this] { DateiLadenDateiAuswahl(); });
    On(SbVskDateiLaden, &QToolButton::clicked, [this] { DateiLadenDateiAuswahl(); });
    On(MiSpeichern, &QAction::triggered, [this] { DateiSpeichern(); });
    On(SbVskDateiSpeichern, &QToolButton::clicked, [this] { DateiSpeichern(); });
    On(MiSpeichernUnter, &QAction::triggered, [this] {
        DateiSpeichernUnter();
        FillHistoryMenus();
    });
    On(MiPreislistendatenZufuegen, &QAction::triggered, [this] { PreislistendatenZufuegen(); });
    On(MiImportSf6Datei, &QAction::triggered, [this] { ImportSf6Datei(); });
    for (QAction *a : MiImportSf60H) On(a, &QAction::triggered, [this, a] { Sf6DateiLaden(Unamped(a->text())); });
    for (QAction *a : MiVSKDesiFile) On(a, &QAction::triggered, [this, a] { DateiLaden(Unamped(a->text())); });
    for (QAction *a : MiVSKDesiDir) On(a, &QAction::triggered, [this, a] { OpenHistoryFolder(a->text()); });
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
    connect(MenuBearbeiten, &QMenu::aboutToShow, this, [this] {
        TPMXDesignBoard *board = ActualDesignBoard();
        MiGruppieren->setEnabled(board && board->Model().CanGroup());
        MiGruppierungEntfernen->setEnabled(board && board->Model().CanUnGroup());
    });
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
    connect(SbProp, &QToolButton::toggled, this, [this](bool aDown) {
        PanelProperties->setVisible(aDown);
        if (SplitterProperties->count() > 1) SplitterProperties->handle(1)->setVisible(aDown);
    });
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

    On(SbInhalt, &QToolButton::clicked, [] { TFormSeitenListe::Execute(); });
    const auto ctrl = [] { return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier); };
    On(SbObjekt, &QToolButton::clicked, [this, ctrl] { SbObjektClick(ctrl()); });
    On(SbVorl, &QToolButton::clicked, [this, ctrl] { SbVorlClick(ctrl()); });
    On(MiPreiszusammensetzung, &QAction::triggered, [this] { Preiszusammensetzung(); });
    On(SbErweitert, &QToolButton::clicked, [this] { Preiszusammensetzung(); });
    // Windows of later work: visibly unavailable.
    Pending(SbTest);
    // Resource windows and the settings dialogs.
    On(SbFarb, &QToolButton::clicked, [] { TFormDesiFarbenListe::Execute(); });
    On(SbBilder, &QToolButton::clicked, [] { TFormBilderListe::Execute(); });
    On(SbVari, &QToolButton::clicked, [] { TFormVariablenListe::Execute(); });
    On(SbSchrift, &QToolButton::clicked, [] { TFormDesiSchriftenliste::Execute(); });
    On(findChild<QAction *>(QStringLiteral("MiSuchenErsetzen")), &QAction::triggered, [] { TFormSucheErsetzen::Execute(); });
    On(findChild<QAction *>(QStringLiteral("MiSchnittmarken")), &QAction::triggered, [this] { EditCutMarks(this); });
    On(findChild<QAction *>(QStringLiteral("MiPreiszuordnung")), &QAction::triggered, [this] { EditPriceAssignment(this); });
    On(findChild<QAction *>(QStringLiteral("MiPreislistenvorgaben")), &QAction::triggered,
       [this] { EditPriceListDefaults(this); });

    // ---- printing, PDF and control data
    On(SbDrucken, &QToolButton::clicked, [this] { SbDruckClick(SbDrucken); });
    for (const char *name :
         {"MiDruckOhneSchnittmarken", "MiDruckMitSchnittmarken1", "MiDruckMitSchnittmarken2", "MiDruckMitSchnittmarken3"})
        if (QAction *a = findChild<QAction *>(QLatin1String(name)))
            On(a, &QAction::triggered, [this, a] { SbDruckClick(a); });
    if (QAction *a = findChild<QAction *>(QStringLiteral("MiPdfErzeugen")))
        On(a, &QAction::triggered, [this] {
            TPMXDesignBoard *board = ActualDesignBoard();
            fPrintEngine->DruckAktuelleSeiteToPDF(0, board ? board->Model().PmxContainer() : nullptr);
        });
    if (QAction *a = findChild<QAction *>(QStringLiteral("MiXfdfInhaltsverknuepfung")))
        On(a, &QAction::triggered, [this] { fPrintEngine->ExportControlData(fContext.Root().Seitenliste()); });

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
    connect(CbZoom, &QComboBox::textActivated, this, [this](const QString &aText) {
        Guarded([&] {
            QString digits;
            for (QChar c : aText)
                if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.')) digits.append(c);
            if (TPMXDesignBoard *board = ActualDesignBoard()) board->Model().SetScale(SafeStrToFloat(digits) / 100.0);
            SetZoomValue();
        });
    });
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

// ---------------------------------------------------------------- document roads

void TFormVsk6DesignerHF::DateiLadenDateiAuswahl() {
    QString name = QStringLiteral("*.jxg");
    if (!fAktuellerJXgDateiname.isEmpty()) name = QFileInfo(fAktuellerJXgDateiname).absolutePath() + QStringLiteral("/*.jxg");
    if (fContext.FileChooser().OpenFile(this, {QStringLiteral("Datei laden"), QString(), QString()}, name))
        DateiLaden(name);
}

bool TFormVsk6DesignerHF::DateiLaden(const QString &aFileName) {
    TVsk6DocumentFile *file = fContext.DocumentFile();
    if (!file) return false;
    if (!QFileInfo::exists(aFileName)) {
        MsgInfoOwner(this, kDateiNichtVorhanden);
        return false;
    }
    TjxFileLocker &locker = GlobalFileLocker();
    locker.UnLockFile(fAktuellerJXgDateiname);
    // The open document keeps its lock whenever the load does not happen.
    const auto relock = [&] {
        if (!fAktuellerJXgDateiname.isEmpty()) locker.LockFile(fAktuellerJXgDateiname, false);
    };
    if (FileInUse(aFileName)) {
        relock();
        MsgInfoOwner(this, QStringLiteral("Datei wird von einem anderen Programm bearbeitet und kann nicht geladen werden"));
        return false;
    }
    {
        TVsk6BusyScope busy(this);
        CloseAllMdiChildren();
        try {
            file->LoadFromFile(fContext.Root(), aFileName);
        } catch (...) {
            relock();
            throw;
        }
        fAktuellerJXgDateiname = aFileName;
        fContext.Root().SetActualjxgFilename(aFileName);
        AddToDocumentHistory(aFileName);
    }
    FillHistoryMenus();
    SetCaption();
    RefreshAfterDocumentChange();
    UpdateLayerHinweistext();
    ShowMissingFonts();
    if (!locker.FileIsLocked(aFileName)) locker.LockFile(aFileName, false);
    MiPreiseClick(nullptr);
    SetButtonsFromActiveForm();
    return true;
}

bool TFormVsk6DesignerHF::SaveAs(const QString &aFileName) {
    TVsk6DocumentFile *file = fContext.DocumentFile();
    if (!file || aFileName.isEmpty()) {
        SetCaption();
        return false;
    }
    TjxFileLocker &locker = GlobalFileLocker();
    locker.UnLockFile(fAktuellerJXgDateiname);
    {
        TVsk6BusyScope busy(this);
        try {
            file->SaveToFile(fContext.Root(), aFileName,
                             MiBeimSpeichernVSK6ViewerZusaetzezufuegen->isChecked());
        } catch (const Exception &e) {
            // Not saved: name, history, lock and caption stay as they were.
            if (!fAktuellerJXgDateiname.isEmpty()) locker.LockFile(fAktuellerJXgDateiname, false);
            MsgInfoOwner(this, e.Message());
            return false;
        }
        fAktuellerJXgDateiname = aFileName;
        fContext.Root().SetActualjxgFilename(aFileName);
        AddToDocumentHistory(aFileName);
    }
    if (!locker.FileIsLocked(aFileName)) locker.LockFile(aFileName, false);
    SetCaption();
    SetButtonsFromActiveForm();
    return true;
}

bool TFormVsk6DesignerHF::DateiSpeichern() { return SaveAs(fAktuellerJXgDateiname); }

bool TFormVsk6DesignerHF::DateiSpeichernUnter() {
    if (!DocumentCommandsAvailable()) return false;
    const QString dir = DefaultSaveDir();
    QString name = dir.isEmpty() ? QStringLiteral("*.jxg") : dir + QStringLiteral("/*.jxg");
    if (!fContext.FileChooser().SaveFile(this,
                                         {QStringLiteral("Speichern unter"), QStringLiteral("JAXTERN Glaspreisliste|*.jxg"),
                                          QStringLiteral("JXG")},
                                         name))
        return false;
    return SaveAs(name);
}

void TFormVsk6DesignerHF::PreislistendatenZufuegen() {
    if (!DocumentCommandsAvailable()) return;
    QString word;
    if (!fContext.Prompts().Password(this, QStringLiteral("Passwort"), word) ||
        word.compare(fContext.DesiIni().MergePassword(), Qt::CaseInsensitive) != 0) {
        MsgInfoOwner(this, QStringLiteral("Falsches Passwort"));
        return;
    }
    QString name = QStringLiteral("*.jxg");
    if (fContext.FileChooser().OpenFile(this, {QStringLiteral("Datei laden"), QString(), QString()}, name))
        Dateizufuegen(name);
}

bool TFormVsk6DesignerHF::Dateizufuegen(const QString &aFileName) {
    TVsk6DocumentFile *file = fContext.DocumentFile();
    if (!file || !QFileInfo::exists(aFileName)) return false;
    {
        TVsk6BusyScope busy(this);
        CloseAllMdiChildren();
        file->LoadAndAddFromFile(fContext.Root(), aFileName);
    }
    RefreshAfterDocumentChange();
    return true;
}

void TFormVsk6DesignerHF::RefreshAfterDocumentChange() {
    FillColorPanels();
    FillGlasCombo();
    FillZuschlagCombos();
}

void TFormVsk6DesignerHF::ImportSf6Datei() {
    QString name = QStringLiteral("*.zip");
    if (fContext.FileChooser().OpenFile(
            this, {QStringLiteral("Import SF6"), QStringLiteral("Datei Standardformat 6.x|*.zip"), QStringLiteral("ZIP")},
            name))
        Sf6DateiLaden(name);
}

bool TFormVsk6DesignerHF::Sf6DateiLaden(const QString &aFileName) {
    TVsk6BusyScope busy(this);
    TProgressScope progress(QStringLiteral("Daten werden geladen."), QStringLiteral("Bitte warten..."));
    bool ok = false;
    if (!QFileInfo::exists(aFileName)) {
        MsgInfoOwner(this, kDateiNichtVorhanden);
    } else {
        QStringList errors;
        try {
            ok = TSf6Files::LoadSf6ZIPToDataobject(*fContext.Root().EigenesVsk6Dataobject(), aFileName, &errors);
        } catch (const Exception &e) {
            errors.append(e.Message());
        }
        if (!ok) MsgInfoOwner(this, errors.isEmpty() ? QStringLiteral("Fehler") : errors.join(QStringLiteral("\r\n")));
    }
    AlleSeitenEdvCodesErsetzen();
    FillGlasCombo();
    FillZuschlagCombos();
    return ok;
}

void TFormVsk6DesignerHF::AlleSeitenEdvCodesErsetzen() {
    TVsk6DesiSeitenListe &seiten = *fContext.Root().Seitenliste();
    for (int i = 0; i < seiten.Count(); ++i) {
        TVsk6DesiSeite *seite = seiten.DesiSeiteFromIndex(i);
        if (!seite) continue;
        if (!seite->RootObject()) seite->SetRootObject(&fContext.Root());
        seite->GlasEdvCodeErsetzen();
        seite->BeschEdvCodeErsetzen();
    }
}

void TFormVsk6DesignerHF::AddToDocumentHistory(const QString &aFileName) {
    // A settings file that cannot be written costs the history entry, not the command.
    try {
        fContext.DesiIni().AddFileHistory(vskFhJxg, aFileName);
    } catch (const Exception &e) {
        MsgInfoOwner(this, e.Message());
    }
}

void TFormVsk6DesignerHF::FillHistoryMenus() {
    QStringList sf6;
    for (int i = 1; i <= 4; ++i) sf6.append(fContext.EditIni().GetFileHistory(vskFhSf6, i));
    QStringList files;
    for (int i = 1; i <= 5; ++i) files.append(fContext.DesiIni().GetFileHistory(vskFhJxg, i));
    QStringList dirs;
    fContext.DesiIni().DirHistoyToStrings(vskFhJxg, dirs);
    const auto fill = [](QAction *aAction, const QString &aCaption) {
        aAction->setText(aCaption);
        aAction->setVisible(!aCaption.isEmpty());
    };
    for (int i = 0; i < 4; ++i) fill(MiImportSf60H[i], sf6.value(i));
    for (int i = 0; i < 5; ++i) fill(MiVSKDesiFile[i], files.value(i));
    for (int i = 0; i < 5; ++i) fill(MiVSKDesiDir[i], dirs.value(i));
}

void TFormVsk6DesignerHF::OpenHistoryFolder(const QString &aCaption) {
    const QString folder = Unamped(aCaption);
    // Only an existing folder, and only as a file address.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        MsgInfoOwner(this, QStringLiteral("Verzeichnis nicht vorhanden: ") + folder);
        return;
    }
    fContext.Desktop().OpenUrl(QUrl::fromLocalFile(folder));
}

QString TFormVsk6DesignerHF::DefaultSaveDir() const {
    if (!fAktuellerJXgDateiname.isEmpty()) return QFileInfo(fAktuellerJXgDateiname).absolutePath();
    return Unamped(MiVSKDesiDir[0]->text());
}

void TFormVsk6DesignerHF::ShowMissingFonts() {
    TStringList available;
    const QStringList families = QFontDatabase::families();
    available.AddStrings(families);
    // A font drawn by its installed substitute ("Arial" by Liberation Sans) is not missing.
    for (const QString &name : QFont::substitutions())
        if (families.contains(QFont::substitute(name), Qt::CaseInsensitive)) available.Add(name);
    const QString missing = fContext.Root().MissingFonts(available);
    if (!missing.isEmpty())
        MsgInfoOwner(this, QStringLiteral("Folgende benötigte Schriften sind auf Ihrem Computer nicht vorhanden:\r\n\r\n") +
                               missing);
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
    for (QMdiSubWindow *sub : fMdiArea->subWindowList())
        if (TPMXDesignBoard *board = DesignBoardOfChild(sub->widget())) aWork(board->Model());
}

void TFormVsk6DesignerHF::VskElementeAktualisieren() {
    ForEachChildBoard([](TPmxDesignBoardModel &aBoard) {
        if (auto *container = dynamic_cast<TCustomVsk6DesiPmxContainer *>(aBoard.PmxContainer()))
            container->VSKElementeAktualisieren();
        aBoard.RefreshCacheBmp();
    });
}

void TFormVsk6DesignerHF::PreiseAktualisieren() {
    ForEachChildBoard([](TPmxDesignBoardModel &aBoard) {
        if (auto *container = dynamic_cast<TCustomVsk6DesiPmxContainer *>(aBoard.PmxContainer()))
            container->PreiseAktualisieren();
        aBoard.RefreshCacheBmp();
    });
}

void TFormVsk6DesignerHF::SeitenVariablenAktualisieren() {
    ForEachChildBoard([](TPmxDesignBoardModel &aBoard) {
        if (auto *seite = dynamic_cast<TVsk6DesiSeite *>(aBoard.PmxContainer())) seite->SeitenVariablenAktualisierenLokal();
        aBoard.RefreshCacheBmp();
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
        TFormDesiObjektGruppenListe::Execute();
        return;
    }
    TPMXDesignBoard *board = ActualDesignBoard();
    auto *item = board ? dynamic_cast<TPmxDIObjektGruppe *>(board->Model().GetSelectedDrawitem()) : nullptr;
    if (auto *gruppe = item ? dynamic_cast<TVsk6DesiObjektGruppe *>(item->PmxContainer()) : nullptr)
        TFormDesiObjektGruppe::Execute(gruppe);
}

void TFormVsk6DesignerHF::SbVorlClick(bool aCtrl) {
    if (!aCtrl) {
        TFormSeitenvorlagenListe::Execute();
        return;
    }
    TVsk6DesiSeite *seite = ActiveDesiSeite();
    if (TVsk6DesiSeitenVorlage *vorlage = seite ? seite->SeitenVorlage() : nullptr) TFormSeitenvorlage::Execute(vorlage);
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
