/*
 * Builds a modal message box, fits it to its text and returns the button chosen as a modal result.
 * Execute drives the whole sequence: it creates the form, fills in the texts, chooses the buttons
 * with SetButtons, lays everything out with Doresize, centres the form and runs exec. SetButtons
 * has to come before Doresize, because the layout reserves room only for buttons that are not
 * hidden. Each way of closing ends in done with one of the mr codes. The notifier at the end
 * passes a TjxMessage on to Execute.
 */
#include "foundation/widgets/messagedlg.h"

#include "foundation/widgets/controlhelpers.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr int PanelHeight = 38;
constexpr int ButtonWidth = 88;
constexpr int ButtonHeight = 26;
constexpr int ButtonTop = 5;
constexpr int ButtonGap = 8;
constexpr int MinClientWidth = 280;
// Lines of the message wrap at this width, so that they stay readable.
constexpr int MaxTextWidth = 600;

// The arrow cursor while the form is shown; the previous cursor afterwards.
class TArrowCursorScope {
public:
    TArrowCursorScope() { PushCursor(QCursor(Qt::ArrowCursor)); }
    ~TArrowCursorScope() { PopCursor(); }
    TArrowCursorScope(const TArrowCursorScope &) = delete;
    TArrowCursorScope &operator=(const TArrowCursorScope &) = delete;
};

// The x position of 0 is provisional: Doresize moves each button that is shown to its final place.
QPushButton *NewButton(QWidget *aParent, const QString &aName, const QString &aCaption, QStyle::StandardPixmap aGlyph) {
    auto *button = NamedControl<QPushButton>(aParent, aName, aCaption);
    button->setIcon(aParent->style()->standardIcon(aGlyph));
    button->setGeometry(0, ButtonTop, ButtonWidth, ButtonHeight);
    return button;
}

// The text with line breaks where a line is wider than aWidth pixels: at a
// space or after a path's separator where it can, anywhere in a word that is
// too wide alone. Spaces at the end of a wrapped line are left out.
QString WrappedText(const QString &aText, const QFont &aFont, int aWidth) {
    const QFontMetrics metrics(aFont);
    QStringList lines;
    for (const QString &paragraph : aText.split(u'\n')) {
        // Paragraphs that fit are taken over unchanged, including empty ones and their trailing
        // spaces. Only wider ones pay for a text layout.
        if (metrics.horizontalAdvance(paragraph) <= aWidth) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, aFont);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the next createLine, because it fixes how many
            // characters this line takes and so where the following one starts.
            line.setLineWidth(aWidth);
            // The loop below stops at one character, so a piece made only of spaces keeps one of
            // them.
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (piece.size() > 1 && piece.back().isSpace()) piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines.join(u'\n');
}

// Falls back to the primary screen when there is no widget or the widget has no screen. The result
// can still be null, so callers check it.
QScreen *ScreenOf(QWidget *aWidget) {
    QScreen *screen = aWidget ? aWidget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

TFormJXMessageDlg::TFormJXMessageDlg(QWidget *aOwner)
    : QDialog(aOwner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Hinweis"));

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    // The content keeps the size Doresize gives it, and scroll bars appear once the viewport is
    // smaller. A resizable content would be stretched to the viewport instead.
    ScrollBox->setWidgetResizable(false);
    // Created without a parent: setWidget below hands the ownership to the scroll area.
    fContent = new QWidget;
    LabInfo = new QLabel(fContent);
    LabInfo->setObjectName(QStringLiteral("LabInfo"));
    // Plain text keeps markup characters in a message literal, and it matches WrappedText, which
    // measures the characters as they stand.
    LabInfo->setTextFormat(Qt::PlainText);
    LabInfo->move(14, 13);
    ScrollBox->setWidget(fContent);

    PanelOkCancel = new QFrame(this);
    PanelOkCancel->setObjectName(QStringLiteral("PanelOkCancel"));
    auto *bevel = new QFrame(PanelOkCancel);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    // Far wider than the form needs; the panel clips the rest, so the line never has to follow a
    // resize.
    bevel->setGeometry(0, 0, 4000, 2);

    BtnYes = NewButton(PanelOkCancel, QStringLiteral("BtnYes"), QStringLiteral("&Ja"), QStyle::SP_DialogYesButton);
    BtnNo = NewButton(PanelOkCancel, QStringLiteral("BtnNo"), QStringLiteral("&Nein"), QStyle::SP_DialogNoButton);
    BtnOk = NewButton(PanelOkCancel, QStringLiteral("BtnOk"), QStringLiteral("OK"), QStyle::SP_DialogOkButton);
    BtnCancel = NewButton(PanelOkCancel, QStringLiteral("BtnCancel"), QStringLiteral("Abbrechen"),
                          QStyle::SP_DialogCancelButton);
    connect(BtnYes, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnNo, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    setTabOrder(BtnYes, BtnNo);
    setTabOrder(BtnNo, BtnOk);
    setTabOrder(BtnOk, BtnCancel);

    resize(MinClientWidth, PanelHeight + 30);
    PlaceAreas();
}

// Gives the panel a fixed strip at the bottom and the scroll area what remains above it, not less
// than 0 high.
void TFormJXMessageDlg::PlaceAreas() {
    const int w = width();
    const int h = height();
    ScrollBox->setGeometry(0, 0, w, std::max(0, h - PanelHeight));
    PanelOkCancel->setGeometry(0, h - PanelHeight, w, PanelHeight);
}

void TFormJXMessageDlg::resizeEvent(QResizeEvent *aEvent) {
    QDialog::resizeEvent(aEvent);
    PlaceAreas();
}

void TFormJXMessageDlg::SetButtons(TMsgDlgButtons aButtons) {
    BtnYes->setVisible((aButtons & mbYes) != 0);
    BtnNo->setVisible((aButtons & mbNo) != 0);
    BtnOk->setVisible((aButtons & mbOK) != 0);
    BtnCancel->setVisible((aButtons & mbCancel) != 0);
    // Return answers with the first button shown (never with a hidden one)
    QPushButton *first = nullptr;
    // The order here sets the priority for Return: with Yes, No and Cancel shown it is Yes, with
    // No and Cancel it is No. isHidden is asked rather than isVisible, since the latter is false
    // for every button until the form itself is shown.
    for (QPushButton *b : {BtnYes, BtnOk, BtnNo, BtnCancel}) {
        const bool isFirst = !first && !b->isHidden();
        if (isFirst) first = b;
        b->setDefault(isFirst);
    }
}

void TFormJXMessageDlg::Doresize() {
    const QScreen *screen = ScreenOf(parentWidget());
    QSize area = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    // Only the width is bounded by the owner's window; the height limit still comes from the
    // screen.
    if (const QWidget *owner = parentWidget()) area.setWidth(std::min(area.width(), owner->window()->width()));
    Doresize(area);
}

void TFormJXMessageDlg::Doresize(const QSize &aArea) {
    // The subtracted parts are the 40 pixels kept free, the label's left offset of 14 and 28 on
    // the right. An area 400 wide leaves 318 for text, one 1024 wide would leave 942 and is cut to
    // 600.
    const int textWidth = std::min(MaxTextWidth, aArea.width() - 40 - LabInfo->x() - 28);
    // The wrapped text replaces the label's own text, so a later call with a wider area keeps the
    // breaks made here.
    LabInfo->setText(WrappedText(LabInfo->text(), LabInfo->font(), std::max(textWidth, 1)));
    LabInfo->adjustSize();
    const QRect label = LabInfo->geometry();
    const int labelRight = label.x() + label.width();
    const int labelBottom = label.y() + label.height();
    fContent->resize(labelRight, labelBottom);

    QPushButton *const rightToLeft[] = {BtnCancel, BtnOk, BtnNo, BtnYes};
    // Starts with one gap and adds a button and a gap each time, so four buttons need 8 + 4 * 96 =
    // 392 pixels.
    int buttonWidth = ButtonGap;
    for (QPushButton *b : rightToLeft)
        if (!b->isHidden()) buttonWidth += b->width() + ButtonGap;

    int w = std::max({MinClientWidth, labelRight + 28, buttonWidth});
    w = std::min(w, aArea.width() - 40);
    int h = labelBottom + label.y() + PanelHeight + 10;
    h = std::min(h, aArea.height() - 60);
    // The minimum sizes are applied last and win over the area limits: an area 300 wide first
    // gives 260, then 280.
    const int clientWidth = std::max(w, MinClientWidth);
    const int clientHeight = std::max(h, PanelHeight + 30);
    setFixedSize(clientWidth, clientHeight);
    // Qt holds back the resize event of a form not yet shown, so the areas are placed here
    // directly.
    PlaceAreas();

    // Works leftwards from the right edge. At a width of 392 with all four buttons, Cancel lands
    // at 296, OK at 200, No at 104 and Yes at 8.
    int position = clientWidth;
    for (QPushButton *b : rightToLeft) {
        if (b->isHidden()) continue;
        position -= ButtonGap + b->width();
        b->move(position, ButtonTop);
    }
}

void TFormJXMessageDlg::keyPressEvent(QKeyEvent *aEvent) {
    if (aEvent->key() == Qt::Key_Escape) {
        // Escape answers with Cancel even when that button is not offered. When it is shown, click
        // takes the same path as the mouse.
        if (BtnCancel->isHidden())
            done(mrCancel);
        else
            BtnCancel->click();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

// QDialog also calls this for the close box. Its own version would report Rejected, while callers
// compare with mr codes.
void TFormJXMessageDlg::reject() { done(mrCancel); }

int TFormJXMessageDlg::Execute(QWidget *aOwner, const QString &aTitelText, const QString &aMessagetext,
                               TMsgDlgButtons aButtons, const QString &aLngYes, const QString &aLngNo,
                               const QString &aLngOk, const QString &aLngCancel) {
    TArrowCursorScope cursor;
    // The owner may delete the form while exec runs its event loop. The guarded pointer then
    // becomes null, and FreeForm deletes nothing instead of freeing the form twice.
    QPointer<TFormJXMessageDlg> form = new TFormJXMessageDlg(aOwner);
    struct FreeForm {
        QPointer<TFormJXMessageDlg> &f;
        ~FreeForm() { delete f.data(); }
    } freeForm{form};

    form->setWindowTitle(aTitelText);
    // CR LF and a lone CR break the line as LF does.
    QString text = aMessagetext;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    form->LabInfo->setText(text);
    form->BtnOk->setText(aLngOk);
    form->BtnCancel->setText(aLngCancel);
    form->BtnYes->setText(aLngYes);
    form->BtnNo->setText(aLngNo);
    form->SetButtons(aButtons);
    form->Doresize();
    if (const QScreen *screen = ScreenOf(aOwner)) {
        // The screen's own offset is included so that the form stays on a second screen: at x 1920
        // and 1920 wide, a form of 400 starts at 2680.
        const QRect area = screen->geometry();
        form->move(area.x() + (area.width() - form->width()) / 2, area.y() + (area.height() - form->height()) / 2);
    }
    const int result = form->exec();
    return form ? result : mrCancel;
}

int TFormJXMessageDlg::Execute(const QString &aTitelText, const QString &aMessagetext, TMsgDlgButtons aButtons,
                               const QString &aLngYes, const QString &aLngNo, const QString &aLngOk,
                               const QString &aLngCancel) {
    return Execute(nullptr, aTitelText, aMessagetext, aButtons, aLngYes, aLngNo, aLngOk, aLngCancel);
}

// The cast fails for a missing application object as well as for one without widget support. The
// caller then receives what LogMessageDeclined returns.
int TjxMessageFormNotifier::Show(QWidget *aOwner, const TjxMessage &aMessage) {
    // No widgets in this process: the message cannot be shown.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return LogMessageDeclined(aMessage);
    return TFormJXMessageDlg::Execute(aOwner, aMessage.Title, aMessage.Text, aMessage.Buttons, aMessage.LngYes,
                                      aMessage.LngNo, aMessage.LngOk, aMessage.LngCancel);
}

TjxNotifier &jxMessageFormNotifier() {
    // One notifier serves all callers; it is created at the first call and must not be deleted by
    // them.
    static TjxMessageFormNotifier notifier;
    return notifier;
}
