#include "app/shell/mainwindow.h"

#include "app/core/appcontext.h"
#include "app/core/logging.h"
#include "app/dialogs/colordialogs.h"
#include "app/print/printengine.h"
#include "app/print/printlogin.h"
#include "foundation/widgets/controlhelpers.h"
#include "app/print/printtarget.h"
#include "app/shell/boardpanels.h"
#include "app/shell/colorpanel.h"
#include "app/shell/hideshowmenu.h"
#include "app/shell/propertypanels.h"
#include "app/shell/settledviews.h"
#include "board/widgets/designboard.h"
#include "board/widgets/propertywindow.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/variables.h"
#include "foundation/convert.h"
#include "foundation/notifier.h"
#include "foundation/versioninfo.h"
#include "foundation/widgets/eventguard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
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
    fPrintLogin = std::make_unique<TVsk6PrintLoginScope>(fContext.Prompts(), this);
    fPrintEngine->SetEnableLayerToPmxContainer = [this](TPmxContainer &aContainer) {
        SetEnableLayerToPmxContainer(aContainer);
    };
    fDocuments =
        std::make_unique<TVsk6DocumentController>(fContext, static_cast<TVsk6DocumentView &>(*this), *fPrintEngine);
    fActions = std::make_unique<TVsk6ActionSet>(kActionTable, [this](const TVsk6ActionSpec &aSpec,
                                                                     const TVsk6ActionEvent &aEvent) {
        jxGuarded(lcApp(), this, QStringLiteral("TFormVsk6DesignerHF.") + Vsk6CommandName(aSpec, aEvent),
                  [&] { aSpec.Run(*this, aEvent); });
    });
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    fActions->BuildMenus(*menuBar());
    BuildPanels();
    ConnectPanels();
    FormCreate();
    connect(&fContext.Changes(), &TVsk6Changes::Changed, this,
            jxGuardedSlot(lcApp(), this, [this](TVsk6ChangeKinds aKinds) {
                if (!fClosing) FollowChange(aKinds);
            }));
    connect(&fContext.Changes(), &TVsk6Changes::Settled, this,
            jxGuardedSlot(lcApp(), this, [this](TVsk6ChangeKinds aKinds) {
                if (!fClosing) ShowChange(aKinds);
            }));
    // What the start set up is no change of the document.
    fContext.Root().SetUnmodified();
}

TFormVsk6DesignerHF::~TFormVsk6DesignerHF() {
    fClosing = true;
    // the zoom box loses its focus as the window closes, once this part of it is gone
    fZoomBox->lineEdit()->disconnect(this);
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

    auto *windowBar = new TVsk6ToolPanel(central, QStringLiteral("PanelFensterleiste"), Qt::Horizontal);
    fTabFensterliste = new QTabBar(windowBar);
    fTabFensterliste->setObjectName(QStringLiteral("TabFensterliste"));
    fTabFensterliste->setExpanding(false);
    fTabFensterliste->setDrawBase(false);
    windowBar->AddWidget(fTabFensterliste);
    // As high with tabs as without: the window area keeps its size when the first window opens.
    fTabFensterliste->addTab(QStringLiteral("X"));
    fTabFensterliste->setMinimumHeight(fTabFensterliste->sizeHint().height());
    fTabFensterliste->removeTab(0);
    windowBar->setMinimumHeight(24);
    outer->addWidget(windowBar);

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
    fConnectionPanel = new TVsk6ConnectionPanel(central);
    fActions->AddButtons(*fConnectionPanel, kActionTable.ConnectionBar);
    outer->addWidget(fConnectionPanel);

    BuildWorkArea(*central, *outer);

    fPanelDebug = new TVsk6ToolPanel(central, QStringLiteral("PanelDebug"), Qt::Horizontal, false);
    fPanelDebug->AddWidget(new QLabel(QStringLiteral("Debug"), fPanelDebug));
    outer->addWidget(fPanelDebug);
}

// The element buttons, the MDI area with the selection types, the property
// panel beside them, the colours and the layers; the columns of buttons and
// colours scroll where the window is too low for them.
void TFormVsk6DesignerHF::BuildWorkArea(QWidget &aCentral, QVBoxLayout &aOuter) {
    auto *work = new QWidget(&aCentral);
    auto *workLayout = new QHBoxLayout(work);
    workLayout->setContentsMargins(0, 0, 0, 0);
    workLayout->setSpacing(0);
    aOuter.addWidget(work, 1);

    fElementPanel = new TVsk6ElementPanel(work);
    workLayout->addWidget(Vsk6ScrollingColumn(*fElementPanel));

    fSplitterProperties = new QSplitter(Qt::Horizontal, work);
    fSplitterProperties->setObjectName(QStringLiteral("SplitterProperties"));
    fSplitterProperties->setChildrenCollapsible(false);
    workLayout->addWidget(fSplitterProperties, 1);

    auto *areaAndTypes = new QWidget(fSplitterProperties);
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
    fSelectionTypePanel = new TVsk6SelectionTypePanel(areaAndTypes);
    areaLayout->addWidget(Vsk6ScrollingColumn(*fSelectionTypePanel));

    fPanelProperties = new TVsk6ToolPanel(fSplitterProperties, QStringLiteral("PanelProperties"), Qt::Vertical, false);
    fPanelProperties->setMinimumWidth(200);
    fSplitterProperties->addWidget(areaAndTypes);
    fSplitterProperties->addWidget(fPanelProperties);
    fSplitterProperties->setStretchFactor(0, 1);
    fSplitterProperties->setStretchFactor(1, 0);
    fSplitterProperties->setSizes({860, 300});

    fColorsPanel = new TVsk6ColorsPanel(work);
    workLayout->addWidget(Vsk6ScrollingColumn(*fColorsPanel));
    fLayerPanel = new TVsk6LayerPanel(work, fContext.Root());
    workLayout->addWidget(Vsk6ScrollingColumn(*fLayerPanel));
}

// The panels report edits and changed switches; the menus that fill when they open.
void TFormVsk6DesignerHF::ConnectPanels() {
    const auto edited = jxGuardedSlot(lcApp(), this, [this](QObject *aControl) { PropertyValueChange(aControl); });
    const auto refill = jxGuardedSlot(lcApp(), this, [this] { ShowSelection(); });
    const auto update = jxGuardedSlot(lcApp(), this, [this] { UpdateDesignboardProperties(); });
    for (TVsk6PropertyPanel *panel : PropertyPanels()) {
        connect(panel, &TVsk6PropertyPanel::Edited, this, edited);
        connect(panel, &TVsk6PropertyPanel::UnitChanged, this, refill);
    }
    connect(fConnectionPanel, &TVsk6ConnectionPanel::Changed, this, update);
    connect(fLayerPanel, &TVsk6LayerPanel::Changed, this, update);
    connect(fSelectionTypePanel, &TVsk6SelectionTypePanel::Changed, this,
            jxGuardedSlot(lcApp(), this, [this] { ApplySelectionTypes(); }));
    connect(fColorsPanel, &TVsk6ColorsPanel::Pressed, this,
            jxGuardedSlot(lcApp(), this, [this](int aIndex, Qt::MouseButton aButton, Qt::KeyboardModifiers aModifiers) {
                PanelFarbeMouseDown(aIndex, aButton, aModifiers);
            }));
    // an entry chosen from the list, or a zoom typed and confirmed (Enter, or leaving the box)
    connect(fZoomBox, &QComboBox::textActivated, this,
            jxGuardedSlot(lcApp(), this, [this](const QString &aText) { ZoomTo(aText); }));
    connect(fZoomBox->lineEdit(), &QLineEdit::editingFinished, this,
            jxGuardedSlot(lcApp(), this, [this] { ZoomTo(fZoomBox->currentText()); }));
    connect(fActions->Menu("MiBearbeiten"), &QMenu::aboutToShow, this, jxGuardedSlot(lcApp(), this, [this] {
                const TPmxDesignBoardModel *board = ActiveBoardModel();
                fActions->Enable([board](TVsk6ActionRule aRule) -> std::optional<bool> {
                    if (aRule == TVsk6ActionRule::BoardCanGroup) return board && board->CanGroup();
                    if (aRule == TVsk6ActionRule::BoardCanUngroup) return board && board->CanUnGroup();
                    return std::nullopt;
                });
            }));
    connect(fActions->Menu("MiFenster"), &QMenu::aboutToShow, this,
            jxGuardedSlot(lcApp(), this, [this] { MiFensterClick(); }));
    connect(fMdiArea, &QMdiArea::subWindowActivated, this,
            jxGuardedSlot(lcApp(), this, [this](QMdiSubWindow *w) { OnSubWindowActivated(w); }));
    // A tab brings its own window, also among windows of the same caption.
    connect(fTabFensterliste, &QTabBar::tabBarClicked, this, jxGuardedSlot(lcApp(), this, [this](int aIndex) {
                if (QMdiSubWindow *tabbed = fTabWindows.value(aIndex); tabbed && !tabbed->isHidden())
                    fMdiArea->setActiveSubWindow(tabbed);
            }));
}

void TFormVsk6DesignerHF::BindMenuToActiveBoard(TPmxCustomDynamicMenu &aMenu) {
    aMenu.OnGetDesignBoard = [this](TObject &, TPMXDesignBoard *&aBoard) { aBoard = ActualDesignBoard(); };
}

template <class TMenu, class TOwner>
TMenu &TFormVsk6DesignerHF::MadeOnce(std::unique_ptr<TMenu> &aMenu, TOwner *aOwner) {
    if (!aMenu) {
        aMenu = TjxCustomDynamicMenu::Create<TMenu>(aOwner);
        BindMenuToActiveBoard(*aMenu);
    }
    return *aMenu;
}

TPmxMenuConnectItems &TFormVsk6DesignerHF::PopupMenuConnectItems() {
    return MadeOnce(fPmxPopupMenuConnectItems, static_cast<QWidget *>(this));
}

TPmxMenuTables &TFormVsk6DesignerHF::PopupMenuTables() {
    return MadeOnce(fPmxPopupMenuTables, static_cast<QWidget *>(this));
}

TPmxMenuConnectItems &TFormVsk6DesignerHF::SubMenuConnectItems() {
    return MadeOnce(fPmxSubMenuConnectItems, fActions->Entry(TVsk6ActionId::ConnectMenu));
}

TPmxMenuTables &TFormVsk6DesignerHF::SubMenuTables() {
    return MadeOnce(fPmxSubMenuTables, fActions->Entry(TVsk6ActionId::TableMenu));
}

void TFormVsk6DesignerHF::FormCreate() {
    // The run-time menus; those of "Verbinden" and "Tabelle" come when first
    // opened, the sub-menus under "Ausrichten" empty until then.
    connect(TjxCustomDynamicMenu::SubMenuOfItem(fActions->Entry(TVsk6ActionId::ConnectMenu)), &QMenu::aboutToShow,
            this, jxGuardedSlot(lcApp(), this, [this] { SubMenuConnectItems(); }));
    connect(TjxCustomDynamicMenu::SubMenuOfItem(fActions->Entry(TVsk6ActionId::TableMenu)), &QMenu::aboutToShow, this,
            jxGuardedSlot(lcApp(), this, [this] { SubMenuTables(); }));
    fPmxPopupMenuAusEinblenden =
        TjxCustomDynamicMenu::Create<TPmxMenuAusEinblenden>(static_cast<QWidget *>(this), fContext);
    BindMenuToActiveBoard(*fPmxPopupMenuAusEinblenden);
    fPmxPopupMenuAusEinblenden->OnGetVsk6DesiSeite = [this](TObject &, TVsk6DesiSeite *&aPage) {
        aPage = ActiveDesiSeite();
    };
    fVersionInfo = std::make_unique<TVersionInfo>();
    fVersionInfo->OpenFile(QString());
    // The property window fills its panel.
    fPMXProperties = new TFormPMXProperties(fPanelProperties);
    fPMXProperties->setObjectName(QStringLiteral("PMXProperties"));
    fPMXProperties->SetCustomColorDialog(
        [this](QObject *, TColor &aColor) { TFormDesiFarbenDialog::Execute(fContext, aColor, this); });
    fPanelProperties->AddWidget(fPMXProperties);
    fPMXProperties->show();
    // The buttons, colour fields, recent files, tabs and caption of a program without a document.
    DisableButtons();
    FillColorPanels();
    FillHistoryMenus();
    FillFensterMenueButtons();
    SetCaption();
    // The preset variables, the price mode "EK" and the layer hint.
    fContext.Root().VariablenListe()->PresetEvskVariablen();
    SelectPriceMode(TVsk6ActionId::PriceEK);
    UpdateLayerHinweistext();
    fPanelDebug->hide();
    SetButtonsFromActiveForm();
    resize(kPreferredSize);
}

TVsk6WindowOpening Vsk6MainWindowOpening(const QRect &aArea, const QSize &aLeast) {
    const QSize preferred = TFormVsk6DesignerHF::kPreferredSize;
    const QSize share(aArea.width() * 8 / 9, aArea.height() * 8 / 9);
    const bool fits = preferred.width() < share.width() && preferred.height() < share.height();
    const QSize size = preferred.boundedTo(share).expandedTo(aLeast).boundedTo(aArea.size());
    QRect normal(QPoint(), size);
    normal.moveCenter(aArea.center());
    return {normal, !fits};
}

void TFormVsk6DesignerHF::ShowWithin(const QRect &aArea) {
    const TVsk6WindowOpening opening = Vsk6MainWindowOpening(aArea, minimumSizeHint().expandedTo(minimumSize()));
    setGeometry(opening.Geometry);
    if (opening.Maximized)
        showMaximized();
    else
        show();
}

void TFormVsk6DesignerHF::SetCaption() {
    setWindowTitle(QStringLiteral("JAXTERN Vandaro  ") + fVersionInfo->FileVersion(4) + QStringLiteral("    ") +
                   fDocuments->FileName());
}

// ---------------------------------------------------------------- children

QWidget *TFormVsk6DesignerHF::ActiveChild() const {
    QMdiSubWindow *sub = fMdiArea->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

TFormJXMdiChildVorlage *TFormVsk6DesignerHF::ActiveMdiChild() const {
    auto *child = qobject_cast<TFormJXMdiChildVorlage *>(ActiveChild());
    return child && !child->IsDestroying() ? child : nullptr;
}

TPMXDesignBoard *TFormVsk6DesignerHF::DesignBoardOfChild(QWidget *aChild) const {
    auto *child = qobject_cast<TFormJXMdiChildVorlage *>(aChild);
    return child && !child->IsDestroying() ? child->DesignBoard() : nullptr;
}

TPMXDesignBoard *TFormVsk6DesignerHF::ActualDesignBoard() const { return DesignBoardOfChild(ActiveChild()); }

TPmxDesignBoardModel *TFormVsk6DesignerHF::ActiveBoardModel() const {
    TPMXDesignBoard *board = ActualDesignBoard();
    return board ? &board->Model() : nullptr;
}

TVsk6DesiSeite *TFormVsk6DesignerHF::DesiSeiteOfChild(QWidget *aChild) const {
    auto *child = qobject_cast<TFormJXMdiChildVorlage *>(aChild);
    return child && !child->IsDestroying() ? child->DesiSeite() : nullptr;
}

TVsk6DesiSeite *TFormVsk6DesignerHF::ActiveDesiSeite() const { return DesiSeiteOfChild(ActiveChild()); }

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
    QList<QMdiSubWindow *> windows;
    QStringList texts;
    for (const QPointer<QMdiSubWindow> &window : std::as_const(fWindowlist)) {
        auto *child = qobject_cast<TFormJXMdiChildVorlage *>(window->widget());
        // A closed window goes when control returns to the event loop: its tab goes now.
        if ((child && child->IsDestroying()) || window->isHidden()) continue;
        windows.append(window);
        // the caption as it is: a '&' shows as such
        texts.append(LiteralCaption(CaptionOf(window)));
    }
    const QSignalBlocker blocker(fTabFensterliste);
    // Opening a window asks several times (its activation, its opening
    // routine): tabs that are already right are kept. A tab belongs to its
    // window, not to its caption: windows of one caption each have theirs.
    bool right = fTabWindows.size() == windows.size();
    for (qsizetype i = 0; right && i < windows.size(); ++i)
        right = fTabWindows[i] == windows[i] && fTabFensterliste->tabText(int(i)) == texts[i];
    if (!right) {
        ++fWindowMenuFillCount;
        while (fTabFensterliste->count() > 0) fTabFensterliste->removeTab(0);
        fTabWindows.clear();
        for (qsizetype i = 0; i < windows.size(); ++i) {
            fTabFensterliste->addTab(texts[i]);
            fTabWindows.append(windows[i]);
        }
    }
    // The active child's tab; else the first, where new tabs leave it.
    const qsizetype at = windows.indexOf(fMdiArea->currentSubWindow());
    fTabFensterliste->setCurrentIndex(at >= 0 ? int(at) : (windows.isEmpty() ? -1 : 0));
}

int TFormVsk6DesignerHF::WindowTab(const QMdiSubWindow *aWindow) const {
    for (qsizetype i = 0; aWindow && i < fTabWindows.size(); ++i)
        if (fTabWindows[i] == aWindow) return int(i);
    return -1;
}

void TFormVsk6DesignerHF::ActivateChildByCaption(const QString &aText) {
    for (QMdiSubWindow *child : fMdiArea->subWindowList(QMdiArea::CreationOrder))
        if (CaptionOf(child).compare(aText, Qt::CaseInsensitive) == 0) {
            fMdiArea->setActiveSubWindow(child);
            return;
        }
}

void TFormVsk6DesignerHF::MiFensterClick() {
    const QList<QMdiSubWindow *> children = fMdiArea->subWindowList(QMdiArea::CreationOrder);
    // An entry for every open window, however many.
    const QList<QAction *> &entries = fActions->EntriesAtLeast(TVsk6ActionId::WindowEntry, int(children.size()));
    fWindowMenuWindows.clear();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QAction *entry = entries[i];
        entry->setVisible(i < children.size());
        if (i >= children.size()) continue;
        // The digits 1 to 9 choose an entry by key; a tenth "&1" would take
        // the key from the first.
        const QString number = i < 9 ? QStringLiteral("&%1) ") : QStringLiteral("%1) ");
        // The entry's text shows a '&' of the caption as such.
        entry->setText(number.arg(i + 1) + LiteralCaption(CaptionOf(children[i])));
        fWindowMenuWindows.append(children[i]);
    }
}

void TFormVsk6DesignerHF::ActivateWindowEntry(int aIndex) {
    // The window the entry was made for, also among windows of the same
    // caption; nothing when it has closed since.
    if (QMdiSubWindow *window = fWindowMenuWindows.value(aIndex)) fMdiArea->setActiveSubWindow(window);
}

void TFormVsk6DesignerHF::CloseAllMdiChildren() {
    const QList<QMdiSubWindow *> children = fMdiArea->subWindowList(QMdiArea::CreationOrder);
    for (qsizetype i = children.size() - 1; i >= 0; --i) children.at(i)->close();
    // Closed windows are freed now: none may outlive the document it shows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TFormVsk6DesignerHF::OnSubWindowActivated(QMdiSubWindow *) {
    if (fClosing) return;
    // A dialog over the window takes the activation for a while and gives it
    // back: the current window stays, and nothing changed.
    QMdiSubWindow *current = fMdiArea->currentSubWindow();
    if (current == fCurrentWindow) return;
    fCurrentWindow = current;
    fContext.Changes().Raise(TVsk6Change::Windows);
}

// ---------------------------------------------------------------- buttons

void TFormVsk6DesignerHF::SetButtonsFromActiveForm() {
    Tvsk6DesigerHFButtonSet buttons;
    if (TFormJXMdiChildVorlage *child = ActiveMdiChild()) child->HfEnabledButtons(buttons);
    SetButtons(buttons);
}

void TFormVsk6DesignerHF::SetButtons(Tvsk6DesigerHFButtonSet aButtons) {
    UpdateActionStates(aButtons);
    ApplySelectionTypes();
}

void TFormVsk6DesignerHF::UpdateActionStates(Tvsk6DesigerHFButtonSet aButtons) {
    fActions->Enable([&](TVsk6ActionRule aRule) -> std::optional<bool> {
        switch (aRule) {
        case TVsk6ActionRule::DocumentFile: return fDocuments->Available();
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
    ShowSelection();
}

void TFormVsk6DesignerHF::FollowChange(TVsk6ChangeKinds aKinds) {
    if (aKinds.testFlag(TVsk6Change::Document)) TakePriceMode();
}

void TFormVsk6DesignerHF::ShowChange(TVsk6ChangeKinds aKinds) {
    using C = TVsk6Change;
    const TVsk6SettledViews views = Vsk6SettledViews(aKinds);
    if (views.ColorPanels) FillColorPanels();
    if (views.CatalogueBoxes) {
        fPriceListPanel->FillGlasCombo();
        fPriceListPanel->FillZuschlagCombos();
    }
    if (views.LayerHints) UpdateLayerHinweistext();
    if (views.WindowTabs) FillFensterMenueButtons();
    if (views.Windows) {
        UpdateDesignboardProperties();
        AttachPropertyWindow();
        ShowPageSwitches();
    }
    SetButtonsFromActiveForm();
    // The property window shows the selection's fields as the panels do, and
    // the item names anew when the change came from elsewhere (what was
    // edited on the board it shows already).
    if (TPmxDesignBoardModel *board = ActiveBoardModel())
        board->ShowInPropertyWindow(bool(aKinds & ~(C::Selection | C::Edited)));
    ShowSelection();
    fEditedControl = nullptr;
}

void TFormVsk6DesignerHF::AttachPropertyWindow() {
    // Not yet while the window is being built.
    if (!fPMXProperties) return;
    fPMXProperties->setPmxDesignBordasOwner(ActiveBoardModel());
}

void TFormVsk6DesignerHF::ShowPageSwitches() {
    if (ActiveDesiSeite()) fSwitchesWindow = fMdiArea->currentSubWindow();
    // The page window the switches show while it is open in the area.
    QMdiSubWindow *window = fSwitchesWindow;
    const TVsk6DesiSeite *page =
        window && fMdiArea->subWindowList().contains(window) ? DesiSeiteOfChild(window->widget()) : nullptr;
    fActions->Button(TVsk6ActionId::PageVariables)->setChecked(page && page->SeitenVariablen().TextDataMitXXAnzeigen());
    fActions->Button(TVsk6ActionId::PriceTexts)->setChecked(page && page->VSKTextMitXXFuellen());
}

void TFormVsk6DesignerHF::closeEvent(QCloseEvent *aEvent) {
    // The question comes first: over a changed document whether to save it,
    // else whether to end. The children close only when the program ends.
    // After an error the program stays open.
    aEvent->ignore();
    jxGuarded(lcApp(), this, [&] {
        if (fDocuments->Modified()) {
            if (!fDocuments->AskToSaveChanges()) return;
        } else if (MsgDlgLng(this, QString(), QStringLiteral("Möchten Sie wirklich das Programm beenden?"),
                             mbYes | mbNo) != mrYes) {
            return;
        }
        CloseAllMdiChildren();
        aEvent->accept();
    });
}
