#include "app/pages/pagewindow.h"

#include "app/core/appcontext.h"
#include "app/core/logging.h"
#include "app/core/mainwindowlink.h"
#include "app/core/services.h"
#include "app/pages/windowhelpers.h"
#include "app/pages/pagevariableframes.h"
#include "board/widgets/designboard.h"
#include "board/widgets/propertywindow.h"
#include "designer/pages.h"
#include "designer/vskitems.h"
#include "foundation/serialdate.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/eventguard.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The item kinds that show page variables.
bool IsPageVariableItem(const TPmxDrawItem *aItem) {
    return aItem->Is<TPmxDIVSKSeitenVariable>() || aItem->Is<TPmxDIVSKSeitenVariableRangeBar>();
}

int LineCount(const QString &aText) {
    if (aText.isEmpty()) return 0;
    int n = int(aText.count(QLatin1Char('\n'))) + 1;
    if (aText.endsWith(QLatin1Char('\n'))) --n;
    return n;
}

} // namespace

QList<TFormDesiSeite *> Vsk6PageWindows(const TVsk6AppContext &aContext) {
    return MdiWindows<TFormDesiSeite>(aContext);
}

TFormDesiSeite::TFormDesiSeite(TVsk6AppContext &aContext, QWidget *aParent)
    : TFormJXMdiChildVorlage(aContext, aParent) {
    setObjectName(QStringLiteral("FormDesiSeite"));
    setWindowTitle(QStringLiteral("Seite"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl);

    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelPmxDesignBoard"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    PMXDesignBoard1 = new TPMXDesignBoard(panel);
    PMXDesignBoard1->setObjectName(QStringLiteral("PMXDesignBoard1"));
    panelLayout->addWidget(PMXDesignBoard1);
    PageControl->addTab(panel, QStringLiteral("Designerseite"));

    fPageVariablesTab = new QWidget;
    auto *tabLayout = new QVBoxLayout(fPageVariablesTab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    PageControl->addTab(fPageVariablesTab, QStringLiteral("Seitenvariablen"));

    auto *notiz = new QWidget;
    auto *notizLayout = new QVBoxLayout(notiz);
    MemoNotiz = new QPlainTextEdit(notiz);
    MemoNotiz->setObjectName(QStringLiteral("MemoNotiz"));
    BtnAddEditedOn = new QPushButton(QStringLiteral("\"Bearbeitet am\" zufuegen"), notiz);
    BtnAddEditedOn->setObjectName(QStringLiteral("BtnAddEditedOn"));
    auto *knopf = new QHBoxLayout;
    knopf->addWidget(BtnAddEditedOn);
    knopf->addStretch();
    notizLayout->addLayout(knopf);
    notizLayout->addWidget(MemoNotiz, 1);
    fNotesTab = PageControl->addTab(notiz, QStringLiteral("Notiz"));

    fFrameSeitenVariablenAusgeblendeteElemente = new TFrameSeitenVariablenAusgeblendeteElemente;
    PageControl->addTab(fFrameSeitenVariablenAusgeblendeteElemente, QStringLiteral("Elemente ausblenden"));
    PageControl->setCurrentIndex(0);

    BindDesignBoard(*PMXDesignBoard1);
    TPmxDesignBoardModel &model = PMXDesignBoard1->Model();
    model.OnNewDrawItemInserted = [this](TPmxDesignBoardModel &, TPmxDrawItem *aItem) { NewDrawItemInserted(aItem); };
    model.OnPropertyValueChanged = [this](TPmxDesignBoardModel &) {
        RaiseChange(TVsk6Change::Selection);
        if (fSeite) ApplyPageVariables();
    };
    // The main window's display switches set it afterwards.
    model.SetClipRegion(false);

    connect(PageControl, &QTabWidget::currentChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { PageControlChange(); }));
    connect(MemoNotiz, &QPlainTextEdit::textChanged, this, jxGuardedSlot(lcApp(), this, [this] { MemoNotizChange(); }));
    connect(BtnAddEditedOn, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnAddEditedOnClick(); }));
    auto *undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    undo->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undo, &QShortcut::activated, this,
            jxGuardedSlot(lcApp(), this, [this] { PMXDesignBoard1->Model().Undo(); }));
}

TFormDesiSeite::~TFormDesiSeite() { Detach(); }

void TFormDesiSeite::Detach() {
    PMXDesignBoard1->Model().SetPmxContainer(nullptr);
    fSeite = nullptr;
}

void TFormDesiSeite::closeEvent(QCloseEvent *aEvent) {
    jxGuarded(lcApp(), this, [this] { Detach(); });
    TFormJXMdiChildVorlage::closeEvent(aEvent);
}

TFormDesiSeite *TFormDesiSeite::FormDesiSeiteFromVsk6DesiSeite(const TVsk6AppContext &aContext,
                                                               const TVsk6DesiSeite *aSeite) {
    if (!aSeite) return nullptr;
    for (TFormDesiSeite *form : Vsk6PageWindows(aContext))
        if (form->fSeite == aSeite) return form;
    return nullptr;
}

void TFormDesiSeite::CloseFormFromVsk6DesiSeite(const TVsk6AppContext &aContext, const TVsk6DesiSeite *aSeite) {
    TFormDesiSeite *form = FormDesiSeiteFromVsk6DesiSeite(aContext, aSeite);
    if (!form) return;
    form->Detach();
    if (QMdiSubWindow *sub = form->SubWindow())
        sub->close();
    else
        form->close();
}

TFormDesiSeite *TFormDesiSeite::Execute(TVsk6AppContext &aContext, TVsk6DesiSeite *aSeite, const QString &aNames) {
    TVsk6MainWindowLink *main = aContext.MainWindow();
    if (!aSeite || !main || !main->MdiArea()) return nullptr;
    TStringList namen;
    namen.SetText(aNames);
    TFormDesiSeite *form = FormDesiSeiteFromVsk6DesiSeite(aContext, aSeite);
    const bool neu = !form;
    if (neu) form = new TFormDesiSeite(aContext);
    TPmxDesignBoardModel &board = form->PMXDesignBoard1->Model();
    board.RefreshCacheBmpBeginUpdate();
    {
        const auto close = qScopeGuard([&board] { board.RefreshCacheBmpEndUpdate(); });
        form->SetVsk6DesignerSeite(aSeite);
        if (TFormPMXProperties *properties = main->PMXProperties()) board.SetPmxProperties(properties);
        if (namen.Count() > 0) board.SelectDrawItems(namen);
        form->SetCaption();
        ShowInArea(*form, neu);
        // A new page window takes the free area, so much of the page shows.
        if (neu) form->FitIntoMdiArea(true);
        main->UpdateDesignboardProperties(board);
        aSeite->RefreshDisplay();
    }
    form->setFocus();
    form->PMXDesignBoard1->ForceFocus();
    {
        const QSignalBlocker block(form->MemoNotiz);
        form->MemoNotiz->setPlainText(QString(aSeite->Notizen()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    form->SetNotesCaption();
    main->FillFensterMenueButtons();
    main->UpdateDesignboardProperties(board);
    return form;
}

void TFormDesiSeite::SetVsk6DesignerSeite(TVsk6DesiSeite *aSeite) {
    fSeite = aSeite;
    TPmxDesignBoardModel &board = PMXDesignBoard1->Model();
    board.SetPmxContainer(aSeite);
    board.DesignboardAjust();
    board.RefreshCacheBmp();
    // The tabs not shown take the page when they are shown.
    if (aSeite) {
        if (PageControl->currentWidget() == fFrameSeitenVariablenAusgeblendeteElemente) BindHiddenItems();
        if (fPageVariableInput) fPageVariableInput->SetVsk6DesiSeite(aSeite);
    }
}

TFrameSeitenVariablenEingabe *TFormDesiSeite::PageVariableInput() {
    if (!fPageVariableInput) {
        fPageVariableInput = new TFrameSeitenVariablenEingabe(fPageVariablesTab);
        fPageVariablesTab->layout()->addWidget(fPageVariableInput);
        fPageVariableInput->show();
        if (fSeite) fPageVariableInput->SetVsk6DesiSeite(fSeite);
        fPageVariableInput->SetOnDataChange([this](QObject *) { ApplyPageVariables(); });
    }
    return fPageVariableInput;
}

void TFormDesiSeite::SetCaption() {
    if (fSeite) setWindowTitle(fSeite->ContainerName());
}

void TFormDesiSeite::ApplyPageVariables() {
    if (!fSeite) return;
    fSeite->SeitenVariablenAktualisierenLokal();
    PMXDesignBoard1->Model().RefreshCacheBmp();
}

void TFormDesiSeite::FollowChange(TVsk6ChangeKinds aKinds) {
    TFormJXMdiChildVorlage::FollowChange(aKinds);
    if (Touches(aKinds, TVsk6Change::Pages)) SetCaption();
}

void TFormDesiSeite::HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) {
    aButtons = {hfdbcopy, hfdbPaste};
    if (Context().Dialogs().PageProperties) aButtons.Include(hfdbAendern);
}

void TFormDesiSeite::Aendern() {
    if (!fSeite || !Context().Dialogs().PageProperties) return;
    if (!Context().Dialogs().PageProperties(this, *fSeite)) return;
    RaiseChange(TVsk6Change::Pages);
}

void TFormDesiSeite::NewDrawItemInserted(TPmxDrawItem *aItem) {
    if (fSeite && aItem && IsPageVariableItem(aItem)) fSeite->SeitenVariablenAktualisierenLokal();
}

void TFormDesiSeite::BindHiddenItems() {
    if (!fSeite) return;
    fFrameSeitenVariablenAusgeblendeteElemente->SetVsk6DesiSeite(fSeite);
}

void TFormDesiSeite::PageControlChange() {
    if (PageControl->currentWidget() == fPageVariablesTab) PageVariableInput();
    if (PageControl->currentIndex() == fNotesTab || !fSeite) return;
    // The hidden items are scanned where they show: the other tabs leave the frame unmade.
    if (PageControl->currentWidget() == fFrameSeitenVariablenAusgeblendeteElemente) BindHiddenItems();
    ApplyPageVariables();
}

void TFormDesiSeite::SetNotesCaption() {
    const int n = LineCount(MemoNotiz->toPlainText());
    PageControl->setTabText(fNotesTab, n > 0 ? QStringLiteral("Notiz - %1 Zeilen").arg(n) : QStringLiteral("Notiz"));
}

void TFormDesiSeite::MemoNotizChange() {
    SetNotesCaption();
    if (fSeite)
        fSeite->SetNotizen(MemoNotiz->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

void TFormDesiSeite::BtnAddEditedOnClick() {
    const QDateTime jetzt = Context().Clock().Now();
    MemoNotiz->appendPlainText(QStringLiteral("Bearbeitet am ") +
                               FormatDateTime(kGermanShortDateFormat, QDateTimeToSerial(jetzt)));
    if (fSeite) fSeite->SetBearbeitetAm(QDateTimeToSerial(jetzt));
}
