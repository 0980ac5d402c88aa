/*
 * Runs the window that edits one designer page, with the board, the page-variable input, the note
 * and the hidden items on separate tabs. Execute is the way in: it finds or makes the window for a
 * page, binds the page, selects items and fills the note. The container held by the base class is
 * the one record of the current page, so handlers fetch it from there and must cope with null. The
 * two page-variable tabs get their page late, on a tab change, to keep opening cheap. Changes to
 * variables, note or hidden items are passed on through RaiseChange.
 */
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

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QShortcut>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// The item kinds that show page variables.
bool IsPageVariableItem(const TPmxDrawItem *aItem) {
    // Decides in NewDrawItemInserted whether the page's variables are brought up to date; a
    // further item kind that shows them has to be added here.
    return aItem->Is<TPmxDIVSKSeitenVariable>() || aItem->Is<TPmxDIVSKSeitenVariableRangeBar>();
}

// A final line break ends the last line and opens no new one: "a\nb" and "a\nb\n" both give 2, a
// lone "\n" gives 1, and empty text gives 0.
int LineCount(const QString &aText) {
    if (aText.isEmpty()) return 0;
    int n = int(aText.count(QLatin1Char('\n'))) + 1;
    if (aText.endsWith(QLatin1Char('\n'))) --n;
    return n;
}

} // namespace

TFormDesiSeite::TFormDesiSeite(TVsk6AppContext &aContext, QWidget *aParent)
    : TVsk6ContainerWindow(aContext, aParent) {
    setObjectName(QStringLiteral("FormDesiSeite"));
    setWindowTitle(QStringLiteral("Seite"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    FillWith(*this, PageControl);

    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelPmxDesignBoard"));
    FillWith(*panel, PMXDesignBoard1);
    PageControl->addTab(panel, QStringLiteral("Designerseite"));

    // Stays an empty shell until PageVariableInput puts the input in, since that frame holds 30
    // lens and 28 surcharge frames.
    fPageVariablesTab = new QWidget;
    auto *tabLayout = new QVBoxLayout(fPageVariablesTab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    PageControl->addTab(fPageVariablesTab, QStringLiteral("Seitenvariablen"));

    auto *notes = new QWidget;
    auto *notesLayout = new QVBoxLayout(notes);
    MemoNotiz = new QPlainTextEdit(notes);
    MemoNotiz->setObjectName(QStringLiteral("MemoNotiz"));
    BtnAddEditedOn = new QPushButton(QStringLiteral("\"Bearbeitet am\" zufuegen"), notes);
    BtnAddEditedOn->setObjectName(QStringLiteral("BtnAddEditedOn"));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(BtnAddEditedOn);
    buttonRow->addStretch();
    notesLayout->addLayout(buttonRow);
    notesLayout->addWidget(MemoNotiz, 1);
    // The index is kept for SetNotesCaption, so a tab inserted before this one later on would make
    // it point to the wrong tab.
    fNotesTab = PageControl->addTab(notes, QStringLiteral("Notiz"));

    fFrameSeitenVariablenAusgeblendeteElemente = new TFrameSeitenVariablenAusgeblendeteElemente;
    // Items hidden or shown again: the boards draw them so, as after the hide menu.
    fFrameSeitenVariablenAusgeblendeteElemente->SetOnDataChange(
        [this](QObject *) { RaiseChange(TVsk6Change::Drawing); });
    PageControl->addTab(fFrameSeitenVariablenAusgeblendeteElemente, QStringLiteral("Elemente ausblenden"));
    PageControl->setCurrentIndex(0);

    TPmxDesignBoardModel &model = PMXDesignBoard1->Model();
    model.OnNewDrawItemInserted = [this](TPmxDesignBoardModel &, TPmxDrawItem *aItem) { NewDrawItemInserted(aItem); };

    // Connected only after all tabs exist: adding the first tab already emits currentChanged, and
    // the handler compares against widgets that would not be made yet.
    connect(PageControl, &QTabWidget::currentChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { PageControlChange(); }));
    connect(MemoNotiz, &QPlainTextEdit::textChanged, this, jxGuardedSlot(lcApp(), this, [this] { MemoNotizChange(); }));
    connect(BtnAddEditedOn, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnAddEditedOnClick(); }));
    auto *undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    // Limits Ctrl+Z to the window that holds the focus, so several open page windows do not
    // compete for the same key.
    undo->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undo, &QShortcut::activated, this,
            jxGuardedSlot(lcApp(), this, [this] { PMXDesignBoard1->Model().Undo(); }));
}

TFormDesiSeite::~TFormDesiSeite() = default;

TVsk6DesiSeite *TFormDesiSeite::Vsk6DesignerSeite() const {
    // Only SetVsk6DesignerSeite gives the window its container.
    return static_cast<TVsk6DesiSeite *>(Container());
}

TFormDesiSeite *TFormDesiSeite::FormDesiSeiteFromVsk6DesiSeite(const TVsk6AppContext &aContext,
                                                               const TVsk6DesiSeite *aPage) {
    // The cast gives null when there is no window or it is of another class, and Execute then
    // makes a new one.
    return qobject_cast<TFormDesiSeite *>(WindowOf(aContext, aPage));
}

void TFormDesiSeite::CloseFormFromVsk6DesiSeite(const TVsk6AppContext &aContext, const TVsk6DesiSeite *aPage) {
    CloseWindowOf(aContext, aPage);
}

// Opens the page or brings its open window forward. Returns nullptr without a page, a main window
// or an MDI area; aNames lists the items to select, and without names the selection is left alone.
TFormDesiSeite *TFormDesiSeite::Execute(TVsk6AppContext &aContext, TVsk6DesiSeite *aPage, const QString &aNames) {
    TVsk6MainWindowLink *main = aContext.MainWindow();
    if (!aPage || !main || !main->MdiArea()) return nullptr;
    TStringList names;
    names.SetText(aNames);
    TFormDesiSeite *form = FormDesiSeiteFromVsk6DesiSeite(aContext, aPage);
    const bool isNew = !form;
    if (isNew) form = new TFormDesiSeite(aContext);
    TPmxDesignBoardModel &board = form->PMXDesignBoard1->Model();
    // Drawn at the bracket's end when asked, which brings the page's texts up
    // to date: a window that shows the page already is only activated.
    board.InRefreshBracketWhenAsked([&] {
        // Binding redraws the board, so it is skipped when the window already shows this page.
        if (isNew || form->Vsk6DesignerSeite() != aPage) form->SetVsk6DesignerSeite(aPage);
        if (TFormPMXProperties *properties = main->PMXProperties()) board.SetPmxProperties(properties);
        if (names.Count() > 0) board.SelectDrawItems(names);
        form->SetCaption();
        ShowInArea(*form, isNew);
        // A new page window takes the free area, so much of the page shows.
        if (isNew) form->FitIntoMdiArea(true);
    });
    form->setFocus();
    form->PMXDesignBoard1->ForceFocus();
    {
        // Without the block, filling the memo would run MemoNotizChange. A stored note "a\nb"
        // would come back as "a\r\nb", differ from the page and be written and reported as an edit
        // merely by opening it. The caption is therefore set by hand afterwards.
        const QSignalBlocker block(form->MemoNotiz);
        form->MemoNotiz->setPlainText(QString(aPage->Notizen()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    form->SetNotesCaption();
    return form;
}

void TFormDesiSeite::SetVsk6DesignerSeite(TVsk6DesiSeite *aPage) {
    // Has to come first, because BindHiddenItems reads the page back from the container.
    SetContainer(aPage);
    TPmxDesignBoardModel &board = PMXDesignBoard1->Model();
    board.DesignboardAjust();
    board.RefreshCacheBmp();
    // The tabs not shown take the page when they are shown.
    if (aPage) {
        if (PageControl->currentWidget() == fFrameSeitenVariablenAusgeblendeteElemente) BindHiddenItems();
        // Rebound even while its tab is hidden: PageVariableInput binds only when it makes the
        // frame, so a later visit to the tab would not pick up the new page.
        if (fPageVariableInput) fPageVariableInput->SetVsk6DesiSeite(aPage);
    }
}

// Makes the input on the first call and returns the same frame from then on. The change callback
// is set after the page is bound, so the first loading cannot reach it.
TFrameSeitenVariablenEingabe *TFormDesiSeite::PageVariableInput() {
    if (!fPageVariableInput) {
        fPageVariableInput = new TFrameSeitenVariablenEingabe(fPageVariablesTab);
        fPageVariablesTab->layout()->addWidget(fPageVariableInput);
        fPageVariableInput->show();
        if (TVsk6DesiSeite *page = Vsk6DesignerSeite()) fPageVariableInput->SetVsk6DesiSeite(page);
        fPageVariableInput->SetOnDataChange([this](QObject *) {
            // The board is redrawn first, so the variables are applied before others hear of the
            // change.
            ApplyPageVariables();
            RaiseChange(TVsk6Change::Edited);
        });
    }
    return fPageVariableInput;
}

void TFormDesiSeite::ApplyPageVariables() {
    // Drawing the board applies them.
    if (Vsk6DesignerSeite()) PMXDesignBoard1->Model().RefreshCacheBmp();
}

void TFormDesiSeite::HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) {
    aButtons = {hfdbcopy, hfdbPaste};
    // Offered only when the application supplies a properties dialog, the same condition Aendern
    // tests again.
    if (Context().Dialogs().PageProperties) aButtons.Include(hfdbAendern);
}

void TFormDesiSeite::Aendern() {
    TVsk6DesiSeite *page = Vsk6DesignerSeite();
    if (!page || !Context().Dialogs().PageProperties) return;
    // A false result from the dialog ends here, with no change raised.
    if (!Context().Dialogs().PageProperties(this, *page)) return;
    RaiseChange(TVsk6Change::Pages | TVsk6Change::Appearance, TVsk6Subjects().Container(page));
}

void TFormDesiSeite::NewDrawItemInserted(TPmxDrawItem *aItem) {
    TVsk6DesiSeite *page = Vsk6DesignerSeite();
    if (page && aItem && IsPageVariableItem(aItem)) page->SeitenVariablenAktualisierenLokal();
}

void TFormDesiSeite::BindHiddenItems() {
    if (TVsk6DesiSeite *page = Vsk6DesignerSeite()) fFrameSeitenVariablenAusgeblendeteElemente->SetVsk6DesiSeite(page);
}

// The input is bound once, when made, but the hidden-items frame on each visit: a page exchanged
// while another tab was open reaches it only here.
void TFormDesiSeite::PageControlChange() {
    if (PageControl->currentWidget() == fPageVariablesTab) PageVariableInput();
    // The hidden items are scanned where they show: the other tabs leave the
    // frame unmade. The board is not drawn anew: what the tabs change draws
    // it at once.
    if (PageControl->currentWidget() == fFrameSeitenVariablenAusgeblendeteElemente && Container()) BindHiddenItems();
}

void TFormDesiSeite::SetNotesCaption() {
    const int n = LineCount(MemoNotiz->toPlainText());
    PageControl->setTabText(fNotesTab, n > 0 ? QStringLiteral("Notiz - %1 Zeilen").arg(n) : QStringLiteral("Notiz"));
}

void TFormDesiSeite::MemoNotizChange() {
    SetNotesCaption();
    TVsk6DesiSeite *page = Vsk6DesignerSeite();
    if (!page) return;
    // The page keeps "\r\n" while the memo works with "\n"; this reverses the conversion in
    // Execute. Both sides must match, or the comparison below would see a change where there is
    // none.
    const QString notes = MemoNotiz->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Filling the memo from the page changes nothing.
    if (notes == page->Notizen()) return;
    page->SetNotizen(notes);
    RaiseChange(TVsk6Change::Edited);
}

void TFormDesiSeite::BtnAddEditedOnClick() {
    // Read once, so the line in the note and the page's edit time carry the same moment.
    const QDateTime now = Context().Clock().Now();
    // A line of its own, ended: what is typed next starts the next line.
    QString line = QStringLiteral("Bearbeitet am ") + FormatDateTime(kGermanShortDateFormat, QDateTimeToSerial(now)) +
                   QLatin1Char('\n');
    const QString notes = MemoNotiz->toPlainText();
    // A note ending in "abc" first gets a line break, so the entry does not run on from it; an
    // empty note or one ending in a break needs none.
    if (!notes.isEmpty() && !notes.endsWith(QLatin1Char('\n'))) line.prepend(QLatin1Char('\n'));
    QTextCursor end(MemoNotiz->document());
    end.movePosition(QTextCursor::End);
    // Inserting through a cursor keeps the memo's undo history, which setPlainText would clear. It
    // also fires textChanged, so MemoNotizChange stores the note, updates the caption and raises
    // the change.
    end.insertText(line);
    MemoNotiz->setTextCursor(end);
    MemoNotiz->ensureCursorVisible();
    // The user writes on the new line: the keyboard goes to the note, not back to the button.
    MemoNotiz->setFocus(Qt::OtherFocusReason);
    if (TVsk6DesiSeite *page = Vsk6DesignerSeite()) page->SetBearbeitetAm(QDateTimeToSerial(now));
}
