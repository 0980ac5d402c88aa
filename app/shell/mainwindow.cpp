#include "app/shell/mainwindow.h"

#include "app/core/appcontext.h"
#include "app/dialogs/colourdialogs.h"
#include "app/shell/colorpanel.h"
#include "app/print/printengine.h"
#include "app/print/printtarget.h"
#include "app/shell/hideshowmenu.h"
#include "app/shell/propertypanels.h"
#include "app/shell/toolpanel.h"
#include "board/widgets/designboard.h"
#include "board/widgets/propertywindow.h"
#include "designer/baseobject.h"
#include "designer/variables.h"
#include "foundation/notifier.h"
#include "foundation/versioninfo.h"
#include "Pmx/classregistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QComboBox>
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
    fActions = std::make_unique<TVsk6ActionSet>(kActionTable, [this](const TVsk6ActionSpec &aSpec,
                                                                     const TVsk6ActionEvent &aEvent) {
        Guarded([&] { aSpec.Run(*this, aEvent); });
    });
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    fActions->BuildMenus(*menuBar());
    BuildPanels();
    ConnectPanels();
    FormCreate();
}

TFormVsk6DesignerHF::~TFormVsk6DesignerHF() {
    fClosing = true;
    // Children report to the main window while they go.
    for (QMdiSubWindow *sub : fMdiArea->subWindowList()) delete sub;
    if (fContext.MainWindow() == this) fContext.SetMainWindow(nullptr);
}

void TFormVsk6DesignerHF::BuildPanels() {
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("PanelClient"));
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    setCentralWidget(central);

    // The general tool bar: its buttons, the zoom box after "M".
    auto *mainBar = new TVsk6ToolPanel(central, QStringLiteral("PanelMain"), Qt::Horizontal);
    fActions->AddButtons(*mainBar, kActionTable.MainBar);
    fZoomBox = mainBar->AddCombo(QStringLiteral("CbZoom"), QString(), 66, true);
    fZoomBox->addItems({QStringLiteral("10%"), QStringLiteral("30%"), QStringLiteral("50%"), QStringLiteral("75%"),
                        QStringLiteral("100%"), QStringLiteral("130%"), QStringLiteral("160%"), QStringLiteral("190%"),
                        QStringLiteral("220%"), QStringLiteral("280%")});
    fZoomBox->setCurrentIndex(-1);
    mainBar->AddSpacing(4);
    fActions->AddButtons(*mainBar, kActionTable.MainBarAfterZoom);
    outer->addWidget(mainBar);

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

    fPositionPanel = new TVsk6PositionPanel(central);
    outer->addWidget(fPositionPanel);
    fFontPanel = new TVsk6FontPanel(central);
    outer->addWidget(fFontPanel);
    auto *alignBar = new TVsk6ToolPanel(central, QStringLiteral("PanelButtonsAusrichtung"), Qt::Horizontal);
    fActions->AddButtons(*alignBar, kActionTable.AlignBar);
    outer->addWidget(alignBar);

    fPriceListPanel = new TVsk6PriceListPanel(central, fContext.Root());
    fActions->AddButtons(*fPriceListPanel, kActionTable.PriceListBar);
    outer->addWidget(fPriceListPanel);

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
    fActions->AddButtons(*PanelVerbindungen, kActionTable.ConnectionBar);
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
    fPmxSubMenuConnectItems = TjxCustomDynamicMenu::Create<TPmxMenuConnectItems>(fActions->Entry(TVsk6ActionId::ConnectMenu));
    fPmxSubMenuConnectItems->OnGetDesignBoard = boardForMenu;
    fPmxPopupMenuTables = TjxCustomDynamicMenu::Create<TPmxMenuTables>(static_cast<QWidget *>(this));
    fPmxPopupMenuTables->OnGetDesignBoard = boardForMenu;
    fPmxSubMenuTables = TjxCustomDynamicMenu::Create<TPmxMenuTables>(fActions->Entry(TVsk6ActionId::TableMenu));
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
    fGettingValues = false;
    fWindowlist.clear();
    // 6: the property window fills its panel.
    fPMXProperties = new TFormPMXProperties(PanelProperties);
    fPMXProperties->setObjectName(QStringLiteral("PMXProperties"));
    fPMXProperties->SetCustomColorDialog([this](QObject *, TColor &aColor) { TFormDesiFarbenDialog::Execute(aColor, this); });
    PanelProperties->AddWidget(fPMXProperties);
    fPMXProperties->show();
    // 7 (the window menu entries exist), 8 (the font panel lists the screen's fonts), 9
    fEditedControl = nullptr;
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
    SelectPriceMode(TVsk6ActionId::PriceEK);
    UpdateLayerHinweistext();
    PanelDebug->hide();
    SetButtonsFromActiveForm();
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
    const QList<QAction *> &entries = fActions->Entries(TVsk6ActionId::WindowEntry);
    for (QAction *entry : entries) entry->setVisible(false);
    int shown = 0;
    for (QMdiSubWindow *child : fMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (shown >= entries.size()) break;
        entries[shown]->setText(QStringLiteral("&%1) ").arg(shown + 1) + CaptionOf(child));
        entries[shown]->setVisible(true);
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
    UpdateActionStates(aButtons);
    SbMarkierenClick(nullptr);
}

void TFormVsk6DesignerHF::UpdateActionStates(Tvsk6DesigerHFButtonSet aButtons) {
    fActions->Enable([&](TVsk6ActionRule aRule) -> std::optional<bool> {
        switch (aRule) {
        case TVsk6ActionRule::DocumentFile: return fDocuments->Available();
        case TVsk6ActionRule::SavedFile: return fDocuments->CanSave();
        case TVsk6ActionRule::ListNew: return aButtons.Contains(hfdbNeu);
        case TVsk6ActionRule::ListChange: return aButtons.Contains(hfdbAendern);
        case TVsk6ActionRule::ListDelete: return aButtons.Contains(hfdbloeschen);
        case TVsk6ActionRule::ListCopy: return aButtons.Contains(hfdbcopy);
        case TVsk6ActionRule::ListPaste: return aButtons.Contains(hfdbPaste);
        default: return std::nullopt;
        }
    });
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
