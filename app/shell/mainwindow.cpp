#include "app/shell/mainwindow.h"

#include "app/core/appcontext.h"
#include "app/dialogs/colourdialogs.h"
#include "app/evsk/evskconfig.h"
#include "app/shell/colorpanel.h"
#include "app/pages/pagewindow.h"
#include "app/pages/templatewindows.h"
#include "app/print/printengine.h"
#include "app/print/printtarget.h"
#include "app/shell/hideshowmenu.h"
#include "app/shell/toolpanel.h"
#include "board/widgets/designboard.h"
#include "board/widgets/propertywindow.h"
#include "designer/baseobject.h"
#include "designer/variables.h"
#include "foundation/notifier.h"
#include "foundation/versioninfo.h"
#include "Pmx/classregistry.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QAction *Act(QMenu *aMenu, const char *aName, const QString &aCaption) {
    QAction *action = aMenu->addAction(aCaption);
    action->setObjectName(QLatin1String(aName));
    return action;
}

QMenu *Sub(QWidget *aOwner, QMenu *aMenu, const char *aName, const QString &aCaption) {
    QMenu *menu = aMenu->addMenu(aCaption);
    menu->setObjectName(QLatin1String(aName));
    menu->menuAction()->setObjectName(QLatin1String(aName) + QStringLiteral("Item"));
    Q_UNUSED(aOwner);
    return menu;
}

QString CaptionOf(const QMdiSubWindow *aWindow) { return aWindow->windowTitle(); }

} // namespace

TFormVsk6DesignerHF::TFormVsk6DesignerHF(TVsk6AppContext &aContext, QWidget *aParent)
    : QMainWindow(aParent), fContext(aContext) {
    setObjectName(QStringLiteral("FormVsk6DesignerHF"));
    fContext.SetMainWindow(this);
    if (!fContext.PrintTarget()) fOwnPrintTarget = std::make_unique<TVsk6QtPrintTarget>();
    fPrintEngine = std::make_unique<TVsk6PrintEngine>(
        fContext.PrintTarget() ? *fContext.PrintTarget() : *fOwnPrintTarget, fContext.FileChooser());
    fPrintEngine->SetWindow(this);
    fPrintEngine->SetEnableLayerToPmxContainer = [this](TPmxContainer &aContainer) {
        SetEnableLayerToPmxContainer(aContainer);
    };
    fDocuments =
        std::make_unique<TVsk6DocumentController>(fContext, static_cast<TVsk6DocumentView &>(*this), *fPrintEngine);
    BuildMenus();
    BuildPanels();
    ConnectCommands();
    FormCreate();
}

TFormVsk6DesignerHF::~TFormVsk6DesignerHF() {
    fClosing = true;
    // Children report to the main window while they go.
    for (QMdiSubWindow *sub : fMdiArea->subWindowList()) delete sub;
    if (fContext.MainWindow() == this) fContext.SetMainWindow(nullptr);
}

void TFormVsk6DesignerHF::Pending(QAction *aAction) {
    aAction->setEnabled(false);
    aAction->setProperty("vskPending", true);
    aAction->setToolTip(aAction->text() + QStringLiteral(" (noch nicht verfügbar)"));
}

void TFormVsk6DesignerHF::BuildMenus() {
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu *datei = bar->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("MiDatei"));
    MiDateiNeu = Act(datei, "MiDateiNeu", QStringLiteral("&Neu"));
    MiDateiNeu->setEnabled(false);
    MiLaden = Act(datei, "MiLaden", QStringLiteral("&Laden"));
    MiSpeichern = Act(datei, "MiSpeichern", QStringLiteral("&Speichern"));
    MiSpeichernUnter = Act(datei, "MiSpeichernUnter", QStringLiteral("Speichern &unter..."));
    MiBeimSpeichernVSK6ViewerZusaetzezufuegen = Act(datei, "MiBeimSpeichernVSK6ViewerZusaetzezufuegen",
                                                    QStringLiteral("Beim Speichern VSK6Viewer-Zusätze zufügen"));
    MiBeimSpeichernVSK6ViewerZusaetzezufuegen->setCheckable(true);
    datei->addSeparator();
    MiPreislistendatenZufuegen = Act(datei, "MiPreislistendatenZufuegen", QStringLiteral("Preislistendaten zufügen"));
    QMenu *import = Sub(this, datei, "MiImportSF6", QStringLiteral("Import SF6"));
    MiImportSf6Datei = Act(import, "MiImportSf6Datei", QStringLiteral("Datei..."));
    for (int i = 0; i < 4; ++i) {
        MiImportSf60H[i] = import->addAction(QString::number(i + 1));
        MiImportSf60H[i]->setObjectName(QStringLiteral("MiImportSf60H%1").arg(i + 1));
    }
    datei->addSeparator();
    Act(datei, "MiDruckOhneSchnittmarken", QStringLiteral("Druck ohne Schnittmarken"));
    for (int i = 1; i <= 3; ++i)
        Act(datei, QStringLiteral("MiDruckMitSchnittmarken%1").arg(i).toLatin1().constData(),
            QStringLiteral("Druck mit Schnittmarken %1").arg(i));
    Act(datei, "MiSchnittmarken", QStringLiteral("Schnittmarken ..."));
    Act(datei, "MiPdfErzeugen", QStringLiteral("PDF-Erzeugen"));
    Act(datei, "MiDruckoptionen", QStringLiteral("Druckoptionen ..."))->setEnabled(false);
    QMenu *individuell = Sub(this, datei, "MiIndividuelleFunktionen", QStringLiteral("Individuelle Funktionen"));
    QMenu *corvella = Sub(this, individuell, "MiCorvella", QStringLiteral("Corvella"));
    Act(corvella, "MiXfdfInhaltsverknuepfung", QStringLiteral("XFDF - Inhaltsverknüpfung"));
    datei->addSeparator();
    for (int i = 0; i < 5; ++i) {
        MiVSKDesiFile[i] = datei->addAction(QString());
        MiVSKDesiFile[i]->setObjectName(QStringLiteral("MiVSKDesiFile%1").arg(i + 1));
    }
    MiVerzeichnisOeffnen = Sub(this, datei, "MiVerzeichnisOeffnen", QStringLiteral("Verzeichnis öffnen"));
    for (int i = 0; i < 5; ++i) {
        MiVSKDesiDir[i] = MiVerzeichnisOeffnen->addAction(QString());
        MiVSKDesiDir[i]->setObjectName(QStringLiteral("MiVSKDesiDir%1").arg(i + 1));
    }
    datei->addSeparator();
    MiBeenden = Act(datei, "MiBeenden", QStringLiteral("&Beenden"));

    MenuBearbeiten = bar->addMenu(QStringLiteral("&Bearbeiten"));
    MenuBearbeiten->setObjectName(QStringLiteral("MiBearbeiten"));
    MiNeu = Act(MenuBearbeiten, "MiNeu", QStringLiteral("&Neu"));
    MiAendern = Act(MenuBearbeiten, "MiAendern", QStringLiteral("&Ändern"));
    MiLoeschen = Act(MenuBearbeiten, "MiLoeschen", QStringLiteral("&Löschen"));
    MenuBearbeiten->addSeparator();
    MiRueckgaengig = Act(MenuBearbeiten, "MiRueckgaengig", QStringLiteral("Rückgängig (verschieben)"));
    Act(MenuBearbeiten, "MiAusschneiden", QStringLiteral("Aus&schneiden"))->setEnabled(false);
    MiKopieren = Act(MenuBearbeiten, "MiKopieren", QStringLiteral("&Kopieren"));
    MiEinfuegen = Act(MenuBearbeiten, "MiEinfuegen", QStringLiteral("&Einfügen"));
    Act(MenuBearbeiten, "MiAllesMarkieren", QStringLiteral("Alles &markieren"))->setEnabled(false);
    MenuBearbeiten->addSeparator();
    MiGruppieren = Act(MenuBearbeiten, "MiGruppieren", QStringLiteral("Gruppieren"));
    MiGruppierungEntfernen = Act(MenuBearbeiten, "MiGruppierungEntfernen", QStringLiteral("Gruppierung entfernen"));
    MiTextDurchVsk =
        Act(MenuBearbeiten, "MiTextelementDurchVskElementErsetzen", QStringLiteral("Textelement durch VSK-Element ersetzen"));
    Act(MenuBearbeiten, "MiSuchenErsetzen", QStringLiteral("Suchen - Ersetzen"));
    Act(MenuBearbeiten, "MiPreislistenvorgaben", QStringLiteral("Preislistenvorgaben"));
    MiLeertexteFuellen = Act(MenuBearbeiten, "MiLeertexteFuellen", QStringLiteral("Leertexte füllen"));
    MiNotizenLoeschen =
        Act(MenuBearbeiten, "MiNotizenAufAllenSeitenLoeschen", QStringLiteral("Notizen auf allen Seiten  löschen"));
    MiNotizenZwischenablage =
        Act(MenuBearbeiten, "MiAlleNotizenInDieZwischenablage", QStringLiteral("Alle Notizen in die Zwischenablage"));

    QMenu *ausrichten = bar->addMenu(QStringLiteral("Ausrichten"));
    ausrichten->setObjectName(QStringLiteral("MiAusrichten"));
    const std::pair<const char *, const char *> alignEntries[] = {
        {"MiAusrichtenLinks", "Links"},
        {"MiAusrichtenRechts", "Rechts"},
        {"MiAusrichtenOben", "Oben"},
        {"MiAusrichtenUnten", "Unten"},
        {"MiAusrichtenSenkrechtZentriert", "senkrecht zentriert"},
        {"MiAusrichtenWaagerechtZentriert", "waagerecht zentriert"},
        {"MiAusrichtenAbstandVertikal", "gleicher Abstand vertikal"},
        {"MiAusrichtenAbstandHorizontal", "gleicher Abstand horizontal"},
        {"MiAusrichtenAbstandVertikalSetzen", "Abstand vertikal setzen"},
        {"MiAusrichtenAbstandHorizontalSetzen", "Abstand horizontal setzen"},
        {"MiAusrichtenUntereinander", "untereinander Anhängen"},
        {"MiAusrichtenUntereinander15", "untereinander Anhängen 1,5-Zeilig"},
        {"MiAusrichtenUntereinanderX", "untereinander Anhängen x-Zeilig"},
        {"MiAnHilfslinieAusrichten", "An Hilfslinie ausrichten"},
        {"MiHilfslinienAutomatisch", "Hilfslinien automatisch setzen"},
    };
    for (const auto &[name, caption] : alignEntries) {
        QAction *a = Act(ausrichten, name, QString::fromUtf8(caption));
        On(a, &QAction::triggered, [this, a] { SbMi(a); });
    }
    QMenu *amObjekt = Sub(this, ausrichten, "MiHilfslinieAmObjekt", QStringLiteral("Hilfslinie am Objekt setzen"));
    for (const auto &[name, caption] : {std::pair{"MiHilfslinieLinks", "links"}, std::pair{"MiHilfslinieRechts", "rechts"},
                                        std::pair{"MiHilfslinieOben", "oben"}, std::pair{"MiHilfslinieUnten", "unten"}}) {
        QAction *a = Act(amObjekt, name, QString::fromUtf8(caption));
        On(a, &QAction::triggered, [this, a] { SbMi(a); });
    }
    QAction *alleHilfslinien = Act(ausrichten, "MiAlleHilfslinienEntfernen", QStringLiteral("alle Hilfslinien entfernen"));
    On(alleHilfslinien, &QAction::triggered, [this, alleHilfslinien] { SbMi(alleHilfslinien); });
    ausrichten->addSeparator();
    MiAusrichtenVerbinden = Act(ausrichten, "MiAusrichtenVerbinden", QStringLiteral("Verbinden"));
    MiAusrichtenTabelle = Act(ausrichten, "MiAusrichtenTabelle", QStringLiteral("Tabelle"));

    QMenu *preise = bar->addMenu(QStringLiteral("Preise"));
    preise->setObjectName(QStringLiteral("MiPreise"));
    auto *priceGroup = new QActionGroup(this);
    const std::pair<QAction **, std::pair<const char *, const char *>> priceEntries[] = {
        {&MiPreiseEK, {"MiPreiseEK", "EK"}},
        {&MiPreiseBonusEK, {"MiPreiseBonusEK", "Bonus EK"}},
        {&MiPreiseVK, {"MiPreiseVK", "VK"}},
        {&MiPreiseVKInklVers, {"MiPreiseVKInklVers", "VK inkl. Vers."}},
        {&MiPreiseKalkVK, {"MiPreiseKalkVK", "kalk. VK"}},
    };
    for (const auto &[field, entry] : priceEntries) {
        *field = Act(preise, entry.first, QString::fromUtf8(entry.second));
        (*field)->setCheckable(true);
        priceGroup->addAction(*field);
        QAction *a = *field;
        connect(a, &QAction::triggered, this, [this, a] { MiPreiseClick(a); });
    }
    // As the form marks it; start-up selects "EK".
    MiPreiseVK->setChecked(true);
    preise->addSeparator();
    MiPreiseAktualisieren = Act(preise, "MiPreiseAktualisieren", QStringLiteral("Preise aktualisieren"));
    MiPreiszusammensetzung = Act(preise, "MiPreiszusammensetzung", QStringLiteral("Preiszusammensetzung"));
    MiSf6Uid = Act(preise, "MiSf6Uid", QStringLiteral("SF6-UID"));
    Act(preise, "MiPreiszuordnung", QStringLiteral("Preiszuordnung"));

    QMenu *einstellungen = bar->addMenu(QStringLiteral("&Einstellungen"));
    einstellungen->setObjectName(QStringLiteral("MiEinstellungen"));
    QMenu *sprache = Sub(this, einstellungen, "MiSprache", QStringLiteral("Sprache"));
    // German is the one language: checked and kept checked by the exclusive group; the others disabled.
    auto *sprachen = new QActionGroup(sprache);
    for (const char *land : {"Deutschland", "England", "Frankreich", "Italien", "Ungarn", "Spanien", "Niederlande"}) {
        QAction *a = sprache->addAction(QString::fromUtf8(land));
        a->setObjectName(QStringLiteral("MiSprache") + QString::fromUtf8(land));
        a->setCheckable(true);
        sprachen->addAction(a);
        const bool deutsch = a->text() == QStringLiteral("Deutschland");
        a->setChecked(deutsch);
        a->setEnabled(deutsch);
    }
    Act(einstellungen, "MiKonfiguration", QStringLiteral("Konfiguration ..."))->setEnabled(false);

    QMenu *evsk = bar->addMenu(QStringLiteral("elektr. Preisliste"));
    evsk->setObjectName(QStringLiteral("MiElektrPreisliste"));
    QAction *registerEinstellungen = Act(evsk, "MiRegisterEinstellungen", QStringLiteral("Register / Einstellungen"));
    connect(registerEinstellungen, &QAction::triggered, this, [] { TFormEvskConfig::Execute(); });

    MenuFenster = bar->addMenu(QStringLiteral("&Fenster"));
    MenuFenster->setObjectName(QStringLiteral("MiFenster"));
    QAction *tile = Act(MenuFenster, "MiNebeneinander", QStringLiteral("&Nebeneinander"));
    QAction *cascade = Act(MenuFenster, "MiKaskadieren", QStringLiteral("&Kaskadieren"));
    QAction *closeAll = Act(MenuFenster, "MiAlleSchliessen", QStringLiteral("alle schliessen"));
    MenuFenster->addSeparator();
    for (int i = 0; i < 9; ++i) {
        FensterMiList[i] = MenuFenster->addAction(QString());
        FensterMiList[i]->setObjectName(QStringLiteral("MiFenster%1").arg(i + 1));
        FensterMiList[i]->setVisible(false);
        QAction *a = FensterMiList[i];
        connect(a, &QAction::triggered, this, [this, a] {
            // "&n) caption": the '&'s and "n) " go.
            ActivateChildByCaption(QString(a->text()).remove(QLatin1Char('&')).mid(3).left(255));
        });
    }
    connect(MenuFenster, &QMenu::aboutToShow, this, [this] { MiFensterClick(); });
    connect(tile, &QAction::triggered, this, [this] { fMdiArea->tileSubWindows(); });
    connect(cascade, &QAction::triggered, this, [this] { fMdiArea->cascadeSubWindows(); });
    connect(closeAll, &QAction::triggered, this, [this] { CloseAllMdiChildren(); });

    QMenu *internet = bar->addMenu(QStringLiteral("&Internet"));
    internet->setObjectName(QStringLiteral("MiInternet"));
    // The addresses of the forum and product sites are not known here: the
    // entries are shown, but disabled, until they are.
    QMenu *forum = Sub(this, internet, "MiForum", QStringLiteral("Forum"));
    QMenu *site = Sub(this, internet, "MiProduktseite", QStringLiteral("Produktseite"));
    Act(forum, "MiForumStartseite", QStringLiteral("Startseite"))->setEnabled(false);
    Act(forum, "MiForumRubrikVandaro", QStringLiteral("Rubrik Vandaro"))->setEnabled(false);
    Act(site, "MiHomepage", QStringLiteral("Homepage"))->setEnabled(false);
    QMenu *mail = Sub(this, internet, "MiMail", QStringLiteral("Mail"));
    for (const auto &[name, caption] : {std::pair{"MiAdressliste", "Adressliste"}, std::pair{"MiSendeliste", "Sendeliste"},
                                        std::pair{"MiArchivDateiVersenden", "Archiv-Datei versenden"}})
        Act(mail, name, QString::fromUtf8(caption))->setEnabled(false);
    QAction *update = Act(internet, "MiVandaroAktualisieren", QStringLiteral("Vandaro aktualisieren"));
    connect(update, &QAction::triggered, this, [] { MsgInfo(QStringLiteral("Funktion vorübergehend deaktiviert")); });
    Act(internet, "MiFernsteuerung", QStringLiteral("Fernsteuerung"))->setEnabled(false);

    QMenu *hilfe = bar->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("MiHilfe"));
    for (const auto &[name, caption] : {std::pair{"MiHilfeStarten", "&Hilfe starten"}, std::pair{"MiVideo", "Video"},
                                        std::pair{"MiUeber", "&Über ..."}})
        Act(hilfe, name, QString::fromUtf8(caption))->setEnabled(false);

    QMenu *test = bar->addMenu(QStringLiteral("test"));
    test->setObjectName(QStringLiteral("MiTestMenu"));
    MiTest1 = Act(test, "MiTest1", QStringLiteral("test1"));
    for (int i = 2; i <= 4; ++i)
        Act(test, QStringLiteral("MiTest%1").arg(i).toLatin1().constData(), QStringLiteral("test%1").arg(i))
            ->setEnabled(false);
}

void TFormVsk6DesignerHF::BuildPanels() {
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("PanelClient"));
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    setCentralWidget(central);

    // ---- general tool bar
    PanelMain = new TVsk6ToolPanel(central, QStringLiteral("PanelMain"), Qt::Horizontal);
    SbNeu = PanelMain->AddButton(QStringLiteral("SbNeu"), QStringLiteral("Neu"));
    SbAendern = PanelMain->AddButton(QStringLiteral("SbAendern"), QStringLiteral("ändern"), QStringLiteral("ändern"));
    SbLoeschen = PanelMain->AddButton(QStringLiteral("SbLoeschen"), QStringLiteral("löschen"), QStringLiteral("löschen"));
    SbCopy = PanelMain->AddButton(QStringLiteral("SbCopy"), QStringLiteral("Kopie"), QStringLiteral("Kopie in die Zwischenablage"));
    SbPaste = PanelMain->AddButton(QStringLiteral("SbPaste"), QStringLiteral("Einfügen"), QStringLiteral("Aus der Zwischenablage einfügen"));
    SbVskDateiLaden = PanelMain->AddButton(QStringLiteral("SbVskDateiLaden"), QStringLiteral("Laden"), QStringLiteral("VSK-Datei laden"));
    SbVskDateiSpeichern =
        PanelMain->AddButton(QStringLiteral("SbVskDateiSpeichern"), QStringLiteral("Speichern"), QStringLiteral("VSK-Datei speichern"));
    SbInhalt = PanelMain->AddButton(QStringLiteral("SbInhalt"), QStringLiteral("Inhalt"));
    SbObjekt = PanelMain->AddButton(QStringLiteral("SbObjekt"), QStringLiteral("Objekt"));
    SbBilder = PanelMain->AddButton(QStringLiteral("SbBilder"), QStringLiteral("Bilder"));
    SbVari = PanelMain->AddButton(QStringLiteral("SbVari"), QStringLiteral("Vari"));
    SbTest = PanelMain->AddButton(QStringLiteral("SbTest"), QStringLiteral("Test"));
    SbFarb = PanelMain->AddButton(QStringLiteral("SbFarb"), QStringLiteral("Farb"));
    SbSchrift = PanelMain->AddButton(QStringLiteral("SbSchrift"), QStringLiteral("Schrift"));
    SbZoomKleiner = PanelMain->AddButton(QStringLiteral("SbZoomKleiner"), QStringLiteral("−"), QStringLiteral("verkleinern"));
    SbZoom100 = PanelMain->AddButton(QStringLiteral("SbZoom100"), QStringLiteral("100"), QStringLiteral("auf 100% Zoomen"));
    SbZoomGroesser = PanelMain->AddButton(QStringLiteral("SbZoomGroesser"), QStringLiteral("+"), QStringLiteral("vergrößern"));
    SbZoomMaus = PanelMain->AddButton(QStringLiteral("SbZoomMaus"), QStringLiteral("M"), QStringLiteral("Zoom mit der Maus"), true);
    CbZoom = PanelMain->AddCombo(QStringLiteral("CbZoom"), QString(), 66, true);
    CbZoom->addItems({QStringLiteral("10%"), QStringLiteral("30%"), QStringLiteral("50%"), QStringLiteral("75%"),
                      QStringLiteral("100%"), QStringLiteral("130%"), QStringLiteral("160%"), QStringLiteral("190%"),
                      QStringLiteral("220%"), QStringLiteral("280%")});
    CbZoom->setCurrentIndex(-1);
    PanelMain->AddSpacing(4);
    SbFix = PanelMain->AddButton(QStringLiteral("SbFix"), QStringLiteral("FIX"));
    SbNoFix = PanelMain->AddButton(QStringLiteral("SbNoFix"), QStringLiteral("noFIX"));
    SbMarkier = PanelMain->AddButton(QStringLiteral("SbMarkier"), QStringLiteral("Markier"));
    SbZm = PanelMain->AddButton(QStringLiteral("SbZm"), QStringLiteral("Z-m"));
    SbZm->setEnabled(false);
    SbProp = PanelMain->AddButton(QStringLiteral("SbProp"), QStringLiteral("Prop"), QString(), true);
    SbProp->setChecked(true);
    SbVorl = PanelMain->AddButton(QStringLiteral("SbVorl"), QStringLiteral("Vorl"));
    SbDrucken = PanelMain->AddButton(QStringLiteral("SbDrucken"), QStringLiteral("Druck"), QStringLiteral("Drucken"));
    SbSV = PanelMain->AddButton(QStringLiteral("SbSV"), QStringLiteral("SV"), QString(), true);
    SbGV = PanelMain->AddButton(QStringLiteral("SbGV"), QStringLiteral("GV"), QString(), true);
    SbIM = PanelMain->AddButton(QStringLiteral("SbIM"), QStringLiteral("IM"), QString(), true);
    SbRueck = PanelMain->AddButton(QStringLiteral("SbRueck"), QStringLiteral("Rück"));
    outer->addWidget(PanelMain);

    PanelFensterleiste = new TVsk6ToolPanel(central, QStringLiteral("PanelFensterleiste"), Qt::Horizontal);
    TabFensterliste = new QTabBar(PanelFensterleiste);
    TabFensterliste->setObjectName(QStringLiteral("TabFensterliste"));
    TabFensterliste->setExpanding(false);
    TabFensterliste->setDrawBase(false);
    PanelFensterleiste->AddWidget(TabFensterliste);
    // As high with tabs as without: the window area keeps its size when the first window opens.
    TabFensterliste->addTab(QStringLiteral("X"));
    TabFensterliste->setMinimumHeight(TabFensterliste->sizeHint().height());
    TabFensterliste->removeTab(0);
    PanelFensterleiste->setMinimumHeight(24);
    outer->addWidget(PanelFensterleiste);

    // ---- positions and sizes
    PanelPositionsProperties = new TVsk6ToolPanel(central, QStringLiteral("PanelPositionsProperties"), Qt::Horizontal);
    SbPosL = PanelPositionsProperties->AddButton(QStringLiteral("SbPosL"), QStringLiteral("L"), QStringLiteral("horizontale Position links"));
    SbPosR = PanelPositionsProperties->AddButton(QStringLiteral("SbPosR"), QStringLiteral("R"), QStringLiteral("horizontale Position rechts"));
    PanelPositionsProperties->Group({SbPosL, SbPosR});
    SbPosL->setChecked(true);
    EdHorizontal = PanelPositionsProperties->AddEdit(QStringLiteral("EdHorizontal"), QString(), 60);
    SbPosO = PanelPositionsProperties->AddButton(QStringLiteral("SbPosO"), QStringLiteral("O"), QStringLiteral("vertikale Position oben"));
    SbPosU = PanelPositionsProperties->AddButton(QStringLiteral("SbPosU"), QStringLiteral("U"), QStringLiteral("vertikale Position unten"));
    EdVertikal = PanelPositionsProperties->AddEdit(QStringLiteral("EdVertikal"), QString(), 60);
    EdBreite = PanelPositionsProperties->AddEdit(QStringLiteral("EdBreite"), QStringLiteral("B"), 60);
    EdHoehe = PanelPositionsProperties->AddEdit(QStringLiteral("EdHoehe"), QStringLiteral("H"), 60);
    EdLinienbreite = PanelPositionsProperties->AddEdit(QStringLiteral("EdLinienbreite"), QStringLiteral("Linie"), 50);
    SbLinePt = PanelPositionsProperties->AddButton(QStringLiteral("SbLinePt"), QStringLiteral("pt"));
    SbLineCm = PanelPositionsProperties->AddButton(QStringLiteral("SbLineCm"), QStringLiteral("cm"));
    // One group of four: neither "O" nor "U" is down at start.
    PanelPositionsProperties->Group({SbPosO, SbPosU, SbLinePt, SbLineCm});
    SbLinePt->setChecked(true);
    const char *const randNames[] = {"CbRandLinks", "CbRandRechts", "CbRandOben", "CbRandUnten"};
    const char *const randCaptions[] = {"Rand l", "r", "o", "u"};
    for (int i = 0; i < 4; ++i) {
        CbRand[i] = new QCheckBox(QString::fromLatin1(randCaptions[i]), PanelPositionsProperties);
        CbRand[i]->setObjectName(QLatin1String(randNames[i]));
        CbRand[i]->setChecked(true);
        PanelPositionsProperties->AddWidget(CbRand[i]);
    }
    outer->addWidget(PanelPositionsProperties);

    // ---- font and text
    PanelSchriftProperties = new TVsk6ToolPanel(central, QStringLiteral("PanelSchriftProperties"), Qt::Horizontal);
    CbSchrift = PanelSchriftProperties->AddCombo(QStringLiteral("CbSchrift"), QString(), 170, true);
    EdSchriftgroesse = PanelSchriftProperties->AddEdit(QStringLiteral("EdSchriftgroesse"), QString(), 58);
    SbFontPt = PanelSchriftProperties->AddButton(QStringLiteral("SbFontPt"), QStringLiteral("pt"));
    SbFontCm = PanelSchriftProperties->AddButton(QStringLiteral("SbFontCm"), QStringLiteral("cm"));
    PanelSchriftProperties->Group({SbFontPt, SbFontCm});
    SbFontPt->setChecked(true);
    SbFett = PanelSchriftProperties->AddButton(QStringLiteral("SbFett"), QStringLiteral("F"), QStringLiteral("Fett"), true);
    SbKursiv = PanelSchriftProperties->AddButton(QStringLiteral("SbKursiv"), QStringLiteral("K"), QStringLiteral("Kursiv"), true);
    SbUnterstrichen =
        PanelSchriftProperties->AddButton(QStringLiteral("SbUnterstrichen"), QStringLiteral("U"), QStringLiteral("Unterstrichen"), true);
    SbAlignL = PanelSchriftProperties->AddButton(QStringLiteral("SbAlignL"), QStringLiteral("L"), QStringLiteral("Links"), true);
    SbAlignZ = PanelSchriftProperties->AddButton(QStringLiteral("SbAlignZ"), QStringLiteral("Z"), QStringLiteral("Mitte"), true);
    SbAlignR = PanelSchriftProperties->AddButton(QStringLiteral("SbAlignR"), QStringLiteral("R"), QStringLiteral("Rechts"), true);
    EdText = PanelSchriftProperties->AddEdit(QStringLiteral("EdText"), QStringLiteral("Text"), 220);
    CbSchriftvorlage = PanelSchriftProperties->AddCombo(QStringLiteral("CbSchriftvorlage"), QString(), 100, false);
    CbVariable = PanelSchriftProperties->AddCombo(QStringLiteral("CbVariable"), QString(), 125, false);
    CbVariable->addItem(QStringLiteral("Seitennummer"));
    outer->addWidget(PanelSchriftProperties);

    // ---- alignment
    PanelButtonsAusrichtung = new TVsk6ToolPanel(central, QStringLiteral("PanelButtonsAusrichtung"), Qt::Horizontal);
    const std::pair<const char *, const char *> alignButtons[] = {
        {"SbAjustLeft", "Links"},
        {"SbAjustRight", "Rechts"},
        {"SbAjustTop", "Oben"},
        {"SbAjustBottom", "Unten"},
        {"SbAjustCenterVertical", "senkrecht zentriert"},
        {"SbAjustCenterHorizontal", "waagerecht zentriert"},
        {"SbAjustDistanceVertical", "gleicher Abstand vertikal"},
        {"SbAjustDistanceHorizontal", "gleicher Abstand horizontal"},
        {"SbSetDistanceVertical", "Abstand vertikal setzen"},
        {"SbSetDistanceHorizontal", "Abstand horizontal setzen"},
        {"SbUntereinander", "untereinander Anhängen"},
        {"SbUntereinander15", "untereinander Anhängen 1,5-Zeilig"},
        {"SbUntereinanderX", "untereinander Anhängen x-Zeilig"},
        {"SbVerbindenUntereinander", "untereinander verbinden"},
        {"SbVerbindenUntereinander15", "untereinander verbinden 1,5-Zeilig"},
        {"SbVerbindenUntereinanderX", "untereinander verbinden x-Zeilig"},
    };
    const char *const shortCaptions[] = {"|←", "→|", "↑", "↓", "↕", "↔", "=V", "=H", "V…", "H…", "U1", "U1,5", "Ux",
                                         "C1", "C1,5", "Cx"};
    int n = 0;
    for (const auto &[name, hint] : alignButtons) {
        QToolButton *b = PanelButtonsAusrichtung->AddButton(QLatin1String(name), QString::fromUtf8(shortCaptions[n++]), QString::fromUtf8(hint));
        On(b, &QToolButton::clicked, [this, b] { SbMi(b); });
    }
    for (const auto &[name, caption] :
         {std::pair{"SbHilfslinieDel", "Del"}, std::pair{"SbHilfslinieLi", "Li"}, std::pair{"SbHilfslinieRe", "Re"},
          std::pair{"SbHilfslinieOb", "Ob"}, std::pair{"SbHilfslinieUn", "Un"}, std::pair{"SbSpacingKleiner", ">Spacing<"},
          std::pair{"SbSpacingGroesser", "<Spacing>"}, std::pair{"SbStretchKleiner", ">Stretch<"},
          std::pair{"SbStretchGroesser", "<Stretch>"}, std::pair{"SbLinienbreite", "Linienbreite"}}) {
        QToolButton *b = PanelButtonsAusrichtung->AddButton(QLatin1String(name), QString::fromUtf8(caption));
        On(b, &QToolButton::clicked, [this, b] { SbMi(b); });
    }
    outer->addWidget(PanelButtonsAusrichtung);

    // ---- price-list elements
    PanelButtonsVSK = new TVsk6ToolPanel(central, QStringLiteral("PanelButtonsVSK"), Qt::Horizontal);
    EdSteuercode = PanelButtonsVSK->AddEdit(QStringLiteral("EdSteuercode"), QStringLiteral("Steuercode"), 44);
    CbGlas = PanelButtonsVSK->AddCombo(QStringLiteral("CbGlas"), QStringLiteral("Glas"), 115, false);
    CbDurchmesser = PanelButtonsVSK->AddCombo(QStringLiteral("CbDurchmesser"), QStringLiteral("DM"), 50, false);
    CbSph = PanelButtonsVSK->AddCombo(QStringLiteral("CbSph"), QStringLiteral("Sph"), 45, false);
    CbCyl = PanelButtonsVSK->AddCombo(QStringLiteral("CbCyl"), QStringLiteral("Cyl"), 45, false);
    for (int i = 0; i < 5; ++i)
        CbZuschlag[i] = PanelButtonsVSK->AddCombo(QStringLiteral("CbZuschlag%1").arg(i + 1),
                           i == 0 ? QStringLiteral("Zuschl.") : QString(), 62, false);
    SbPreiseAktualisieren = PanelButtonsVSK->AddButton(QStringLiteral("SbPreiseAktualisieren"), QStringLiteral("Preise"),
                               QStringLiteral("Preise aktualisieren"));
    SbErweitert = PanelButtonsVSK->AddButton(QStringLiteral("SbErweitert"), QStringLiteral("Erweitert"));
    SbVerbinden = PanelButtonsVSK->AddButton(QStringLiteral("SbVerbinden"), QStringLiteral("Verbinden"));
    SbTabelle = PanelButtonsVSK->AddButton(QStringLiteral("SbTabelle"), QStringLiteral("Tabelle"));
    SbAusEinblenden = PanelButtonsVSK->AddButton(QStringLiteral("SbAusEinblenden"), QStringLiteral("Aus-/Einblenden"));
    SbDisconnect = PanelButtonsVSK->AddButton(QStringLiteral("SbDisconnect"), QStringLiteral("X"), QStringLiteral("Verbindungen lösen"));
    outer->addWidget(PanelButtonsVSK);

    // ---- connections and display switches
    PanelVerbindungen = new TVsk6ToolPanel(central, QStringLiteral("PanelVerbindungen"), Qt::Horizontal);
    PanelVerbindungen->AddWidget(new QLabel(QStringLiteral("Verbindungen:"), PanelVerbindungen));
    SbVerbAus = PanelVerbindungen->AddButton(QStringLiteral("SbVerbAus"), QStringLiteral("aus"));
    SbVerbAlle = PanelVerbindungen->AddButton(QStringLiteral("SbVerbAlle"), QStringLiteral("alle"));
    SbVerbMarkiert = PanelVerbindungen->AddButton(QStringLiteral("SbVerbMarkiert"), QStringLiteral("markiert"));
    PanelVerbindungen->Group({SbVerbAus, SbVerbAlle, SbVerbMarkiert});
    SbVerbAus->setChecked(true);
    SbZiel1 = PanelVerbindungen->AddButton(QStringLiteral("SbZiel1"), QStringLiteral("Ziel 1"));
    SbZielAlle = PanelVerbindungen->AddButton(QStringLiteral("SbZielAlle"), QStringLiteral("Ziel alle"));
    PanelVerbindungen->Group({SbZiel1, SbZielAlle}, false);
    SbZielAlle->setChecked(true);
    SbQuelle1 = PanelVerbindungen->AddButton(QStringLiteral("SbQuelle1"), QStringLiteral("Quelle 1"));
    SbQuelleAlle = PanelVerbindungen->AddButton(QStringLiteral("SbQuelleAlle"), QStringLiteral("Quelle alle"));
    PanelVerbindungen->Group({SbQuelle1, SbQuelleAlle});
    SbQuelleAlle->setChecked(true);
    SbLetztes = PanelVerbindungen->AddButton(QStringLiteral("SbLetztes"), QStringLiteral("letztes"), QString(), true);
    SbSicht = PanelVerbindungen->AddButton(QStringLiteral("SbSicht"), QStringLiteral("Sicht"), QStringLiteral("Hilfslinien sichtbar"), true);
    SbLineal = PanelVerbindungen->AddButton(QStringLiteral("SbLineal"), QStringLiteral("Lineal"), QString(), true);
    SbAnHilfslin = PanelVerbindungen->AddButton(QStringLiteral("SbAnHilfslin"), QStringLiteral("An Hilfslin"), QString(), true);
    SbRand = PanelVerbindungen->AddButton(QStringLiteral("SbRand"), QStringLiteral("Rand"), QString(), true);
    for (QToolButton *b : {SbSicht, SbLineal, SbAnHilfslin, SbRand}) b->setChecked(true);
    SbFehlerhaft = PanelVerbindungen->AddButton(QStringLiteral("SbFehlerhaft"), QStringLiteral("Fehlerhaftes auswählen"));
    outer->addWidget(PanelVerbindungen);

    // ---- the work area: element buttons, MDI area, right-hand panels
    auto *work = new QWidget(central);
    auto *workLayout = new QHBoxLayout(work);
    workLayout->setContentsMargins(0, 0, 0, 0);
    workLayout->setSpacing(0);
    outer->addWidget(work, 1);

    PanelPmxObjekteNeu = new TVsk6ToolPanel(work, QStringLiteral("PanelPmxObjekteNeu"), Qt::Vertical);
    SbDef = PanelPmxObjekteNeu->AddButton(QStringLiteral("SbDef"), QStringLiteral("Def."), QStringLiteral("Zeiger"), true);
    struct TElementSpec {
        const char *Name, *Caption, *Hint, *ClassName;
    };
    static const TElementSpec kElements[] = {
        {"SbNeuText", "Text", "Text", "TPmxDIText"},
        {"SbNeuTextzeilen", "Textzeilen", "Textzeilen", "TPmxDIStrings"},
        {"SbNeuRecht", "Recht", "Rechteck", "TPmxDIRectangle"},
        {"SbNeuKreis", "Kreis", "Kreis", "TPmxDICircle"},
        {"SbNeuDreieck", "Dreie", "Dreieck", "TPmxDIVSKTriangle"},
        {"SbNeuLinie", "Linie", "Linie", "TPmxDILine"},
        {"SbNeuBild", "Bild", "Bitmap", "TPmxDIBitmap"},
        {"SbNeuJpeg", "Jpeg", "Jpeg", "TPmxDIJpeg"},
        {"SbNeuPng", "PNG", "PNG", "TPmxDIPng"},
        {"SbNeuPdf", "PDF", "PDF", "TPmxDIPdf"},
        {"SbNeuSeitenvariable", "SV", "Seitenvariable", "TPmxDIVSKSeitenVariable"},
        {"SbNeuWmf", "WMF", "Metafile", "TPmxDIMetafile"},
        {"SbNeuLieferbereich", "Lieferb", "Lieferbereich", "TPmxDIVSKRangeView"},
        {"SbNeuSvLieferbereichBalken", "Lief2", "Lieferbereich-Balken der Seitenvariablen",
         "TPmxDIVSKSeitenVariableRangeBar"},
        {"SbNeuAction", "Action", "Action", "TPmxDIAction"},
        {"SbNeuObjekt", "Objekt", "Objektgruppe", "TPmxDIObjektGruppe"},
        {"SbNeuHilfslinieHor", "—", "horizontale Hilfslinie", "THilfslinieHor"},
        {"SbNeuHilfslinieVer", "|", "vertikale Hilfslinie", "THilfslinieVer"},
        {"SbNeuVsk", "VSK", "Glaspreislistenelement", "TPmxDIVSKData"},
        {"SbNeuGlasLieferbereichBalken", "Lief2", "Lieferbereich-Balken des Glases", "TPmxDIVSKRangeBar"},
    };
    auto *elementGroup = new QButtonGroup(this);
    elementGroup->addButton(SbDef);
    for (const TElementSpec &spec : kElements) {
        QToolButton *b = PanelPmxObjekteNeu->AddButton(QLatin1String(spec.Name), QString::fromUtf8(spec.Caption), QString::fromUtf8(spec.Hint), true);
        elementGroup->addButton(b);
        ElementButtons.push_back({b, spec.ClassName});
    }
    SbDef->setChecked(true);
    workLayout->addWidget(PanelPmxObjekteNeu);

    SplitterProperties = new QSplitter(Qt::Horizontal, work);
    SplitterProperties->setObjectName(QStringLiteral("SplitterProperties"));
    SplitterProperties->setChildrenCollapsible(false);
    workLayout->addWidget(SplitterProperties, 1);

    auto *areaAndTypes = new QWidget(SplitterProperties);
    auto *areaLayout = new QHBoxLayout(areaAndTypes);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(0);
    fMdiArea = new QMdiArea(areaAndTypes);
    fMdiArea->setObjectName(QStringLiteral("MdiArea"));
    fMdiArea->setActivationOrder(QMdiArea::CreationOrder);
    // Children that do not fit are reached by scrolling. Without scroll bars
    // the area passes their minimum sizes on to the main window, and tiling
    // them widens the main window itself.
    fMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    areaLayout->addWidget(fMdiArea, 1);

    PanelVskObjekteMarkieren = new TVsk6ToolPanel(areaAndTypes, QStringLiteral("PanelVskObjekteMarkieren"), Qt::Vertical);
    SbMarkAlle = PanelVskObjekteMarkieren->AddButton(QStringLiteral("SbMarkAlle"), QStringLiteral("Alle"), QStringLiteral("alle Elemente auswählbar"), true);
    static const TElementSpec kMark[] = {
        {"SbMarkText", "Text", "", "TPmxDIText"},       {"SbMarkTZ", "TZ", "Textzeilen", "TPmxDIStrings"},
        {"SbMarkRech", "Rech", "Rechteck", "TPmxDIRectangle"}, {"SbMarkKreis", "Kreis", "", "TPmxDICircle"},
        {"SbMarkDreie", "Dreie", "Dreieck", "TPmxDIVSKTriangle"}, {"SbMarkLinie", "Linie", "", "TPmxDILine"},
        {"SbMarkBild", "Bild", "", "TPmxDIBitmap"},     {"SbMarkWMF", "WMF", "", "TPmxDIMetafile"},
        {"SbMarkJpeg", "Jpeg", "", "TPmxDIJpeg"},       {"SbMarkPNG", "PNG", "", "TPmxDIPng"},
        {"SbMarkVSK", "VSK", "Glaspreislistenelement", "TPmxDIVSKData"},
        {"SbMarkSV", "SV", "Seitenvariable", "TPmxDIVSKSeitenVariable"},
        {"SbMarkLieferb", "Lieferb", "Lieferbereich", "TPmxDIVSKRangeView"},
        {"SbMarkAction", "Action", "", "TPmxDIAction"}, {"SbMarkObjekt", "Objekt", "Objektgruppe", "TPmxDIObjektGruppe"},
    };
    for (const TElementSpec &spec : kMark) {
        QToolButton *b = PanelVskObjekteMarkieren->AddButton(QLatin1String(spec.Name), QString::fromUtf8(spec.Caption),
                            QString::fromUtf8(spec.Hint), true);
        MarkButtons.push_back({b, spec.ClassName});
    }
    areaLayout->addWidget(PanelVskObjekteMarkieren);

    PanelProperties = new TVsk6ToolPanel(SplitterProperties, QStringLiteral("PanelProperties"), Qt::Vertical, false);
    PanelProperties->setMinimumWidth(200);
    SplitterProperties->addWidget(areaAndTypes);
    SplitterProperties->addWidget(PanelProperties);
    SplitterProperties->setStretchFactor(0, 1);
    SplitterProperties->setStretchFactor(1, 0);
    SplitterProperties->setSizes({860, 300});

    PanelFarben = new TVsk6ToolPanel(work, QStringLiteral("PanelFarben"), Qt::Vertical);
    for (int i = 0; i < 25; ++i) {
        auto *panel = new TVsk6ColorPanel(PanelFarben, i);
        panel->setObjectName(i < 23 ? QStringLiteral("PanelFarbe%1").arg(i + 1)
                                    : (i == 23 ? QStringLiteral("PanelFarbeSchwarz") : QStringLiteral("PanelFarbeWeiss")));
        panel->SetColor(i == 23 ? QColor(Qt::black) : QColor(Qt::white));
        connect(panel, &TVsk6ColorPanel::Pressed, this,
                [this](int aIndex, Qt::MouseButton aButton, Qt::KeyboardModifiers aModifiers) {
                    Guarded([&] { PanelFarbeMouseDown(aIndex, aButton, aModifiers); });
                });
        PanelFarbe[i] = panel;
        PanelFarben->AddWidget(panel);
    }
    workLayout->addWidget(PanelFarben);

    PanelLayer = new TVsk6ToolPanel(work, QStringLiteral("PanelLayer"), Qt::Vertical);
    for (int i = 0; i < 17; ++i)
        SbL[i] = PanelLayer->AddButton(QStringLiteral("SbL%1").arg(i), QStringLiteral("L%1").arg(i),
                    QString(), true);
    SbLRot = PanelLayer->AddButton(QStringLiteral("SbLRot"), QStringLiteral("LRot"), QStringLiteral("ausgeblendete Ebenen rot"), true);
    for (QToolButton *b : SbL) b->setChecked(true);
    SbLRot->setChecked(true);
    SbLayerAlle = PanelLayer->AddButton(QStringLiteral("SbLayerAlle"), QStringLiteral("Alle"), QStringLiteral("alle Ebenen"));
    for (int i = 0; i < 3; ++i) {
        SbSp[i] = PanelLayer->AddButton(QStringLiteral("SbSp%1").arg(i + 1), QStringLiteral("Sp%1").arg(i + 1));
        SbDr[i] = PanelLayer->AddButton(QStringLiteral("SbDr%1").arg(i + 1), QStringLiteral("Dr%1").arg(i + 1));
    }
    workLayout->addWidget(PanelLayer);

    PanelDebug = new TVsk6ToolPanel(central, QStringLiteral("PanelDebug"), Qt::Horizontal, false);
    PanelDebug->AddWidget(new QLabel(QStringLiteral("Debug"), PanelDebug));
    outer->addWidget(PanelDebug);

    connect(fMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) { OnSubWindowActivated(w); });
    connect(TabFensterliste, &QTabBar::tabBarClicked, this, [this](int aIndex) {
        if (aIndex >= 0) ActivateChildByCaption(TabFensterliste->tabText(aIndex));
    });
}

void TFormVsk6DesignerHF::FormCreate() {
    // 1-3: the run-time menus.
    const auto boardForMenu = [this](TObject &, TPMXDesignBoard *&aBoard) { aBoard = ActualDesignBoard(); };
    fPmxPopupMenuConnectItems = TjxCustomDynamicMenu::Create<TPmxMenuConnectItems>(static_cast<QWidget *>(this));
    fPmxPopupMenuConnectItems->OnGetDesignBoard = boardForMenu;
    fPmxSubMenuConnectItems = TjxCustomDynamicMenu::Create<TPmxMenuConnectItems>(MiAusrichtenVerbinden);
    fPmxSubMenuConnectItems->OnGetDesignBoard = boardForMenu;
    fPmxPopupMenuTables = TjxCustomDynamicMenu::Create<TPmxMenuTables>(static_cast<QWidget *>(this));
    fPmxPopupMenuTables->OnGetDesignBoard = boardForMenu;
    fPmxSubMenuTables = TjxCustomDynamicMenu::Create<TPmxMenuTables>(MiAusrichtenTabelle);
    fPmxSubMenuTables->OnGetDesignBoard = boardForMenu;
    fPmxPopupMenuAusEinblenden =
        TjxCustomDynamicMenu::Create<TPmxMenuAusEinblenden>(static_cast<QWidget *>(this), fContext.Root());
    fPmxPopupMenuAusEinblenden->OnGetDesignBoard = boardForMenu;
    fPmxPopupMenuAusEinblenden->OnGetVsk6DesiSeite = [this](TObject &, TVsk6DesiSeite *&aSeite) {
        aSeite = ActiveDesiSeite();
    };
    // 4-5
    VersionInfo1 = std::make_unique<TVersionInfo>();
    VersionInfo1->OpenFile(QString());
    IsGetEditValues = false;
    fWindowlist.clear();
    // 6: the property window fills its panel.
    fPMXProperties = new TFormPMXProperties(PanelProperties);
    fPMXProperties->setObjectName(QStringLiteral("PMXProperties"));
    fPMXProperties->SetCustomColorDialog([this](QObject *, TColor &aColor) { TFormDesiFarbenDialog::Execute(aColor, this); });
    PanelProperties->AddWidget(fPMXProperties);
    fPMXProperties->show();
    // 7 (the window menu entries exist), 8: the screen's fonts.
    CbSchrift->addItems(QFontDatabase::families());
    CbSchrift->setCurrentIndex(-1);
    // 9
    PropertyValueSetSender = nullptr;
    GetValuesFromDesignBoard(nullptr);
    DisableButtons();
    FillColorPanels();
    FillHistoryMenus();
    FillFensterMenueButtons();
    SetCaption();
    // Item kinds whose classes are not registered cannot be made or chosen.
    for (const auto *buttons : {&ElementButtons, &MarkButtons})
        for (const TElementButton &element : *buttons) {
            const QString name = QString::fromLatin1(element.ClassName);
            if (!name.startsWith(QStringLiteral("THilfslinie")) && !GetClass(name)) TVsk6ToolPanel::MarkPending(element.Button);
        }
    // 10: "Alle" down without its handler.
    SbMarkAlle->setChecked(true);
    // 11-14
    fContext.Root().VariablenListe()->PresetEvskVariablen();
    MiPreiseEK->setChecked(true);
    MiPreiseClick(MiPreiseEK);
    UpdateLayerHinweistext();
    PanelDebug->hide();
    UpdateDocumentCommands();
    resize(1280, 800);
}

void TFormVsk6DesignerHF::SetCaption() {
    setWindowTitle(QStringLiteral("JAXTERN Vandaro  ") + VersionInfo1->FileVersion(4) + QStringLiteral("    ") +
                   fDocuments->FileName());
}

// ---------------------------------------------------------------- children

QWidget *TFormVsk6DesignerHF::ActiveChild() const {
    QMdiSubWindow *sub = fMdiArea->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

TFormJXMdiChildVorlage *TFormVsk6DesignerHF::ActiveVorlage() const {
    auto *child = qobject_cast<TFormJXMdiChildVorlage *>(ActiveChild());
    return child && !child->IsDestroying() ? child : nullptr;
}

TPMXDesignBoard *TFormVsk6DesignerHF::DesignBoardOfChild(QWidget *aChild) const {
    auto *child = qobject_cast<TFormJXMdiChildVorlage *>(aChild);
    return child && !child->IsDestroying() ? child->DesignBoard() : nullptr;
}

TPMXDesignBoard *TFormVsk6DesignerHF::ActualDesignBoard() const { return DesignBoardOfChild(ActiveChild()); }

TVsk6DesiSeite *TFormVsk6DesignerHF::ActiveDesiSeite() const {
    TFormJXMdiChildVorlage *child = ActiveVorlage();
    return child ? child->DesiSeite() : nullptr;
}

void TFormVsk6DesignerHF::UpdateWindowlist() {
    const QList<QMdiSubWindow *> children = fMdiArea->subWindowList(QMdiArea::CreationOrder);
    for (qsizetype i = fWindowlist.size() - 1; i >= 0; --i)
        if (!fWindowlist.at(i) || !children.contains(fWindowlist.at(i).data())) fWindowlist.removeAt(i);
    for (QMdiSubWindow *child : children)
        if (!fWindowlist.contains(child)) fWindowlist.append(child);
}

void TFormVsk6DesignerHF::FillFensterMenueButtons() {
    if (fClosing) return;
    UpdateWindowlist();
    QStringList captions;
    for (const QPointer<QMdiSubWindow> &window : std::as_const(fWindowlist)) {
        auto *child = qobject_cast<TFormJXMdiChildVorlage *>(window->widget());
        if (child && child->IsDestroying()) continue;
        captions.append(CaptionOf(window));
    }
    const QSignalBlocker blocker(TabFensterliste);
    // Opening a window asks several times (its activation, its opening
    // routine): tabs that are already right are kept.
    QStringList shown;
    for (int i = 0; i < TabFensterliste->count(); ++i) shown.append(TabFensterliste->tabText(i));
    if (shown != captions) {
        ++fFensterMenueFillCount;
        while (TabFensterliste->count() > 0) TabFensterliste->removeTab(0);
        for (const QString &caption : std::as_const(captions)) TabFensterliste->addTab(caption);
    }
    // The active child's tab; else the first, where new tabs leave it.
    const QMdiSubWindow *active = fMdiArea->currentSubWindow();
    const qsizetype at = active ? captions.indexOf(CaptionOf(active)) : -1;
    TabFensterliste->setCurrentIndex(at >= 0 ? int(at) : (captions.isEmpty() ? -1 : 0));
}

void TFormVsk6DesignerHF::ActivateChildByCaption(const QString &aText) {
    for (QMdiSubWindow *child : fMdiArea->subWindowList(QMdiArea::CreationOrder))
        if (CaptionOf(child).compare(aText, Qt::CaseInsensitive) == 0) {
            fMdiArea->setActiveSubWindow(child);
            return;
        }
}

void TFormVsk6DesignerHF::MiFensterClick() {
    for (QAction *entry : FensterMiList) entry->setVisible(false);
    int shown = 0;
    for (QMdiSubWindow *child : fMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (shown >= 9) break;
        FensterMiList[shown]->setText(QStringLiteral("&%1) ").arg(shown + 1) + CaptionOf(child));
        FensterMiList[shown]->setVisible(true);
        ++shown;
    }
}

void TFormVsk6DesignerHF::CloseAllMdiChildren() {
    const QList<QMdiSubWindow *> children = fMdiArea->subWindowList(QMdiArea::CreationOrder);
    for (qsizetype i = children.size() - 1; i >= 0; --i) children.at(i)->close();
    // Closed windows are freed now: none may outlive the document it shows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TFormVsk6DesignerHF::OnSubWindowActivated(QMdiSubWindow *aWindow) {
    if (fClosing) return;
    // Children that are no form of the program still get their buttons reset.
    if (!aWindow || !qobject_cast<TFormJXMdiChildVorlage *>(aWindow->widget())) MdiChildChanged();
}

// ---------------------------------------------------------------- buttons

void TFormVsk6DesignerHF::SetButtonsFromActiveForm() {
    Tvsk6DesigerHFButtonSet buttons;
    if (TFormJXMdiChildVorlage *child = ActiveVorlage()) child->HfEnabledButtons(buttons);
    SetButtons(buttons);
}

void TFormVsk6DesignerHF::SetButtons(Tvsk6DesigerHFButtonSet aButtons) {
    SbVskDateiSpeichern->setEnabled(fDocuments->CanSave());
    SbNeu->setEnabled(aButtons.Contains(hfdbNeu));
    MiNeu->setEnabled(aButtons.Contains(hfdbNeu));
    SbAendern->setEnabled(aButtons.Contains(hfdbAendern));
    MiAendern->setEnabled(aButtons.Contains(hfdbAendern));
    SbLoeschen->setEnabled(aButtons.Contains(hfdbloeschen));
    MiLoeschen->setEnabled(aButtons.Contains(hfdbloeschen));
    SbCopy->setEnabled(aButtons.Contains(hfdbcopy));
    MiKopieren->setEnabled(aButtons.Contains(hfdbcopy));
    SbPaste->setEnabled(aButtons.Contains(hfdbPaste));
    MiEinfuegen->setEnabled(aButtons.Contains(hfdbPaste));
    SbMarkierenClick(nullptr);
}

void TFormVsk6DesignerHF::DisableButtons() {
    if (fClosing) return;
    SetButtons({});
    AttachPropertyWindow();
    TPMXDesignBoard *board = ActualDesignBoard();
    GetValuesFromDesignBoard(board ? &board->Model() : nullptr);
}

void TFormVsk6DesignerHF::MdiChildChanged() {
    if (fClosing) return;
    SetSeitenvariablen();
    SetButtonsFromActiveForm();
    FillFensterMenueButtons();
    UpdateDesignboardProperties();
    AttachPropertyWindow();
    if (TPMXDesignBoard *board = ActualDesignBoard()) GetValuesFromDesignBoard(&board->Model());
}

void TFormVsk6DesignerHF::AttachPropertyWindow() {
    // Not yet while the window is being built.
    if (!fPMXProperties) return;
    TPMXDesignBoard *board = ActualDesignBoard();
    fPMXProperties->setPmxDesignBordasOwner(board ? &board->Model() : nullptr);
}

void TFormVsk6DesignerHF::closeEvent(QCloseEvent *aEvent) {
    // The question comes first; the children close only when the program ends.
    if (MsgDlgLng(this, QString(), QStringLiteral("Möchten Sie wirklich das Programm beenden?"), mbYes | mbNo) !=
        mrYes) {
        aEvent->ignore();
        return;
    }
    CloseAllMdiChildren();
    aEvent->accept();
}
