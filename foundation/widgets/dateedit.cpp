/*
 * Reads and shows a date in a line edit and lets the user pick one from a modal calendar popup.
 * The edit's text is the value: Date() parses it anew at each call, and stepping, shortcuts,
 * leaving the field and taking a day all write it back through SetDate. The button's Click builds
 * the popup, which starts at the edit's date, keeps a selection of its own and touches the edit
 * only when a day or preset is taken. In the popup, keys and mouse change the selection through
 * MoveSelection, and painting reads that state. Both sides take "now" from one replaceable clock.
 */
#include "foundation/widgets/dateedit.h"

#include "foundation/canvas.h"
#include "foundation/convert.h"
#include "foundation/programstate.h"
#include "foundation/widgets/eventguard.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>

#include <cmath>
#include <memory>

namespace {

// A function-local static is built on first use, so the slot can be used during static
// initialisation too. An empty function in it stands for the system clock.
TjxClock &ClockSlot() {
    static TjxClock clock;
    return clock;
}

// The order must stay Monday first: the popup draws title i over grid column i + 1, and
// FirstDayIndex counts Monday as 1.
const std::array<QString, 7> kDefaultDayTitles = {
    QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
    QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")};

const QString kAbbruch = QStringLiteral("Abbruch");

// The time of day is cut off before the conversion, so a "now" value gives the day it lies in.
QDate ToQDate(TDateTime aValue) { return SerialToQDate(std::floor(aValue)); }

constexpr TColor kGrey = 0x808080;
constexpr TColor kLightGrey = 0xC0C0C0;

// QRect's right() and bottom() are the last pixels inside, while the drawing code takes TRect's
// edges as lying just outside, hence the + 1. The box from (4, 2) to (19, 17) becomes 4, 2, 20,
// 18.
TRect ToTRect(const QRect &aRect) {
    return TRect(aRect.left(), aRect.top(), aRect.right() + 1, aRect.bottom() + 1);
}

// A thin line from a to b (without b) in the colour.
void Line(TCanvas &aCanvas, TColor aColor, QPoint a, QPoint b) {
    aCanvas.Pen = TPen{aColor, 1, TPenStyle::psSolid};
    aCanvas.MoveTo(a.x(), a.y());
    aCanvas.LineTo(b.x(), b.y());
}

// A black frame with white left and top lines and grey right and bottom lines inside it.
void RaisedBox(TCanvas &aCanvas, const TRect &r) {
    aCanvas.Pen = TPen{clBlack, 1, TPenStyle::psSolid};
    // With a clear brush only the outline is drawn, and what was painted inside the box before
    // stays.
    aCanvas.Brush.Style = TBrushStyle::bsClear;
    aCanvas.Rectangle(r);
    Line(aCanvas, clWhite, {r.Left + 1, r.Bottom - 2}, {r.Left + 1, r.Top + 1});
    Line(aCanvas, clWhite, {r.Left + 1, r.Top + 1}, {r.Right - 1, r.Top + 1});
    Line(aCanvas, kGrey, {r.Right - 2, r.Top + 2}, {r.Right - 2, r.Bottom - 2});
    Line(aCanvas, kGrey, {r.Right - 2, r.Bottom - 2}, {r.Left + 1, r.Bottom - 2});
}

// The text centred in the box, on the given background.
void CenteredText(TCanvas &aCanvas, const TRect &aBox, const QString &aText, bool aBold, TColor aColor,
                  TColor aBackground) {
    // Font weight, colours and brush stay set on the canvas afterwards, so code that draws next
    // has to set what it needs itself.
    aCanvas.Font.setBold(aBold);
    aCanvas.Font.Color = aColor;
    aCanvas.Brush = TBrush{aBackground, TBrushStyle::bsSolid};
    // Half of the free width goes to the left: a text 20 wide in a box 30 wide starts 5 in. A text
    // wider than the box starts left of it by half the excess.
    const int x = aBox.Left + (aBox.Width() - aCanvas.TextWidth(aText)) / 2;
    const int y = aBox.Top + (aBox.Height() - aCanvas.TextHeight(aText)) / 2;
    aCanvas.TextRect(aBox, x, y, aText);
}

} // namespace

// The old clock is moved out before the new one goes in, so a caller can keep the returned one and
// put it back later.
TjxClock SetJxDateClock(TjxClock aClock) {
    TjxClock previous = std::move(ClockSlot());
    ClockSlot() = std::move(aClock);
    return previous;
}

TDateTime jxDateNow() { return ClockSlot() ? ClockSlot()() : NowSerial(); }

namespace {
// The constant exists only so that its initialiser runs and registers the callback. The callback
// empties the clock slot, which puts jxDateNow back on the system clock.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] { SetJxDateClock({}); });
} // namespace

TDateTime jxDateToday() { return std::floor(jxDateNow()); }

// ---------------------------------------------------------------- TjxDateButton

TjxDateButton::TjxDateButton(TjxDateEdit *aEdit) : QToolButton(aEdit), fEdit(aEdit) {
    setObjectName(QStringLiteral("FButton"));
    // Without a focus policy a click on the button does not itself take the keyboard focus from
    // the edit.
    setFocusPolicy(Qt::NoFocus);
    // A child widget inherits its parent's cursor, which for a line edit is the text beam.
    setCursor(Qt::ArrowCursor);
    resize(17, 17);
    connect(this, &QToolButton::clicked, this, jxGuardedSlot(lcFoundationWidgets(), this, [this] { Click(); }));
}

// exec() runs an event loop of its own, in which the edit can be destroyed, and this button with
// it as its child. After exec() the method therefore works only with its local guarded pointers
// and no longer reads fEdit.
void TjxDateButton::Click() {
    QPointer<TjxDateEdit> edit = fEdit;
    {
        auto popup = std::make_unique<TfrmCalPop>(fEdit);
        for (int i = 0; i < 7; ++i) popup->Setm_DayTitles(i, fEdit->m_DayTitles(i));
        popup->SetCancelStr(fEdit->CancelStr());
        popup->SetDateMask(fEdit->DateMask());
        QPointer<TfrmCalPop> guard = popup.get();
        popup->exec();
        // The popup is a child of the edit, so Qt deletes it together with the edit. The
        // unique_ptr must then give up its pointer, or the popup would be deleted twice.
        if (!guard) (void)popup.release(); // destroyed with its owner meanwhile
    }
    if (edit) edit->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- TjxDateEdit

TjxDateEdit::TjxDateEdit(QWidget *aParent)
    : QLineEdit(aParent), FDateMask(QStringLiteral("dd.mm.yyyy")), Fm_DayTitles(kDefaultDayTitles),
      FCancelStr(kAbbruch) {
    FButton = new TjxDateButton(this);
    PlaceButton();
}

// FDate keeps the value exactly as given, a time of day included, but only LastDateSet returns it.
// Date() reads the text instead and so follows what the user types afterwards.
void TjxDateEdit::SetDate(TDateTime aValue) {
    FDate = aValue;
    setText(DateToText(aValue));
    setModified(true); // after setText, which clears the flag
}

QString TjxDateEdit::m_DayTitles(int aIndex) const {
    return aIndex >= 0 && aIndex <= 6 ? Fm_DayTitles[aIndex] : QString();
}

void TjxDateEdit::Setm_DayTitles(int aIndex, const QString &aValue) {
    if (aIndex >= 0 && aIndex <= 6) Fm_DayTitles[aIndex] = aValue;
}

// Turns typed text into a serial date by matching its parts to the mask's parts. With
// "dd.mm.yyyy", the texts "150324", "15/3/24" and "15.3.2024" all give 15 March 2024. The result
// is 0 for an empty text and for one that gives no valid date.
TDateTime TjxDateEdit::TextToDate(const QString &aText) const {
    if (aText.isEmpty()) return 0;
    const int currentYear = ToQDate(jxDateNow()).year();
    const int yy = currentYear % 100;

    QString s = aText;
    // Digits without separators are cut after the second and the fourth, so "15032024" becomes
    // "15.03.2024". Digit strings of other lengths stay whole and fill only the first part of the
    // mask.
    if (IsDigitsOnly(s)) {
        if (s.size() == 6) // a two-digit year, read as one typed with separators
            s = s.left(2) + QLatin1Char('.') + s.mid(2, 2) + QLatin1Char('.') + s.mid(4);
        else if (s.size() == 8)
            s = s.left(2) + QLatin1Char('.') + s.mid(2, 2) + QLatin1Char('.') + s.mid(4);
    }
    // Whatever separator was typed becomes a dot, the one character the split below looks for.
    // Each character is replaced singly, so two separators in a row leave an empty part between
    // them.
    for (QChar &c : s)
        if (!IsDigitChar(c)) c = QLatin1Char('.');

    // The order of day, month and year comes from the mask alone: part i of the text is read as
    // what the first letter of mask part i says. The mask has to separate its parts with dots, and
    // only the first three count.
    const QStringList maskParts = FDateMask.split(QLatin1Char('.'));
    const QStringList textParts = s.split(QLatin1Char('.'));
    int day = 0, month = 0, year = 0;
    QString yearText;
    for (int i = 0; i < 3; ++i) {
        const QString maskPart = i < maskParts.size() ? maskParts[i] : QString();
        const QString part = i < textParts.size() ? textParts[i] : QString();
        if (maskPart.isEmpty()) continue;
        switch (maskPart[0].toLatin1()) {
        case 'Y': case 'y': year = SafeStrToInt(part); yearText = part; break;
        case 'M': case 'm': month = SafeStrToInt(part); break;
        case 'D': case 'd': day = SafeStrToInt(part); break;
        default: break;
        }
    }
    // A year of one or two digits, "00" too, lies in this century; a birthday's
    // (any year below 100) is never in the future, so it may lie in the last.
    const bool shortYear = !yearText.isEmpty() && yearText.size() <= 2;
    // If the current year is 2025, yy is 25: in a birthday edit "60" gives 1960, while "10" and
    // "25" give 2010 and 2025. In an ordinary edit "60" gives 2060.
    if (shortYear || (FIsBirthdayEdit && year > 0 && year < 100)) {
        year += FIsBirthdayEdit && year > yy ? 1900 : 2000;
    } else if (year == 0) {
        // A year that reads as 0 without being typed as one or two digits falls back to the
        // current one.
        year = currentYear;
    }
    TDateTime result = 0;
    // An impossible day such as 31.02.2024 ends as 0, the same value as an empty field.
    if (!TryEncodeDate(year, month, day, result)) return 0;
    return result;
}

// 0 stands for "no date" and must not be formatted, or an empty field would show the calendar's
// day zero.
QString TjxDateEdit::DateToText(TDateTime aValue) const {
    if (aValue == 0) return QString();
    return FormatDateTime(FDateMask, aValue);
}

bool TjxDateEdit::DatumOK() {
    if (text().isEmpty()) return false;
    QString t = text();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // The text is written back only if a comma was replaced, so a check that changes nothing
    // raises no change signal.
    if (t != text()) setText(t);
    TDateTime value = 0;
    return TryStrToDateGerman(t, value);
}

void TjxDateEdit::OpenCalendar() { FButton->Click(); }

void TjxDateEdit::IncMonth() { SetDate(QDateToSerial(ToQDate(Date()).addMonths(1))); }

// Below 1 covers both an empty field and a text that cannot be read, since Date() gives 0 for
// either. isVisible() is also false while a parent window is hidden.
void TjxDateEdit::SetDateIfEmptyAndVisible(TDateTime aDate) {
    if (isVisible() && Date() < 1) SetDate(aDate);
}

bool TjxDateEdit::DateIsNull() const { return DateIsEmpty(Date()); }

void TjxDateEdit::SetDateAndNoOnchange(TDateTime aDate) {
    // The blocker holds back all signals of the edit, not just those about the text, until the
    // method returns.
    const QSignalBlocker blocker(this);
    SetDate(aDate);
}

// Plain arrows step by one day, Shift by 7 days, Ctrl by a month and Ctrl with Shift by a year.
// The step starts from the date in the text, not from the one last set.
void TjxDateEdit::StepDate(bool aForward, Qt::KeyboardModifiers aModifiers) {
    const bool shift = aModifiers & Qt::ShiftModifier;
    const bool ctrl = aModifiers & Qt::ControlModifier;
    const int sign = aForward ? 1 : -1;
    const TDateTime date = Date();
    TDateTime result = date;
    if (ctrl) {
        // Calendar steps keep the day, or take the last day of a shorter month.
        const QDate d = ToQDate(date);
        // One month on from 31 January 2024 is 29 February 2024, and one month back from there is
        // 29 January, so stepping on and back need not return to the start.
        result = QDateToSerial(shift ? d.addYears(sign) : d.addMonths(sign));
    } else {
        result = date + sign * (shift ? 7 : 1);
    }
    // A plain step in an empty field gives 0 + 1 = 1 or 0 - 1 = -1. Both are below 3, so the first
    // key press shows the current day.
    if (result < 3) result = jxDateNow();
    SetDate(result);
}

// The letters count from the clock's today, whatever the field holds, while + and - count from the
// date in the field. The result tells keyPressEvent whether the character was used up; digits and
// dots give false and are typed as usual.
bool TjxDateEdit::HandleShortcut(QChar aChar) {
    const TDateTime today = jxDateToday();
    switch (aChar.unicode()) {
    case u'H': case u'h': SetDate(today); return true;
    case u'M': case u'm': SetDate(today + 1); return true;
    case u'G': case u'g': SetDate(today - 1); return true;
    case u'Ü': case u'ü': SetDate(today + 2); return true;
    case u'V': case u'v': SetDate(today - 2); return true;
    case u'+': SetDate(Date() + 1); return true;
    case u'-': SetDate(Date() - 1); return true;
    default: return false;
    }
}

void TjxDateEdit::keyPressEvent(QKeyEvent *aEvent) {
    bool handled = false;
    jxGuarded(lcFoundationWidgets(), this, [&] {
        const int key = aEvent->key();
        if (key == Qt::Key_F4) {
            OpenCalendar();
        } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepDate(key == Qt::Key_Up, aEvent->modifiers());
            handled = true;
        } else {
            const TTypedChar typed = TypedChar(*aEvent);
            handled = typed.IsChar && HandleShortcut(typed.Char);
        }
    });
    // A key that changed the date must not reach QLineEdit, which would insert the letter into the
    // new text or act on the arrow itself.
    if (handled)
        aEvent->accept();
    else
        QLineEdit::keyPressEvent(aEvent);
}

void TjxDateEdit::focusInEvent(QFocusEvent *aEvent) {
    fEnterExit.IsEnter(*aEvent);
    QLineEdit::focusInEvent(aEvent);
}

// fEnterExit sees the focus events in both directions, and its IsExit alone decides whether losing
// the focus counts as leaving the field.
void TjxDateEdit::focusOutEvent(QFocusEvent *aEvent) {
    QLineEdit::focusOutEvent(aEvent);
    if (fEnterExit.IsExit(*aEvent)) jxGuarded(lcFoundationWidgets(), this, [this] { DoExit(); });
}

// Leaving the field rewrites what was typed in the full mask: with "dd.mm.yyyy", "1.2.24" becomes
// "01.02.2024". A text that is no date is cleared, because TextToDate gives 0 and DateToText shows
// that as nothing. An empty field is left alone.
void TjxDateEdit::DoExit() {
    if (!text().isEmpty()) SetDate(TextToDate(text()));
}

void TjxDateEdit::resizeEvent(QResizeEvent *aEvent) {
    QLineEdit::resizeEvent(aEvent);
    PlaceButton();
}

void TjxDateEdit::PlaceButton() {
    // A square button as high as the edit less 4 (half as wide as the edit is
    // high where that is more), inside the right edge: its glyph is as wide
    // as it is high.
    const int h = height();
    // An edit 100 wide and 21 high gets bh = 17 and bw = max(10, 17) = 17, with the button at x =
    // 79, y = 2. The max with 0 keeps the height from going negative in a very low edit.
    const int bh = std::max(0, h - 4);
    const int bw = std::max(h / 2, bh);
    FButton->setGeometry(width() - bw - 4, 2, bw, bh);
    // The right margin keeps typed text from running under the button; in the example above it is
    // 21.
    setTextMargins(0, 0, bw + 4, 0);

    // Glyph: a diamond on light grey, lit from the top left, the button's
    // size less 4 in each direction.
    const int gw = std::max(1, bw - 4);
    const int gh = std::max(1, bh - 4);
    bmMemory = QPixmap(gw, gh);
    bmMemory.fill(ColorToQColor(kLightGrey));
    {
        // The inner block ends the painter before the pixmap is handed to the icon; a pixmap
        // should not be copied while it is being painted.
        QPainter painter(&bmMemory);
        TCanvas canvas(painter);
        const int mx = gw / 2, my = gh / 2;
        // Line leaves out its end point, and each of the four lines starts where the one before
        // ended, so the diamond closes without drawing a corner twice.
        Line(canvas, clWhite, {mx, 0}, {0, my});
        Line(canvas, clWhite, {0, my}, {mx, gh - 1});
        Line(canvas, kGrey, {mx, gh - 1}, {gw - 1, my});
        Line(canvas, kGrey, {gw - 1, my}, {mx, 0});
    }
    FButton->setIcon(QIcon(bmMemory));
    FButton->setIconSize(bmMemory.size());
    FButton->update();
}

// ---------------------------------------------------------------- TfrmCalPop

TfrmCalPop::TfrmCalPop(TjxDateEdit *AOwner)
    : QDialog(AOwner, Qt::Dialog | Qt::FramelessWindowHint), ctlParent(AOwner), Fm_DayTitles(kDefaultDayTitles),
      FCancelStr(kAbbruch), FDateMask(AOwner->DateMask()) {
    setObjectName(QStringLiteral("frmCalPop"));
    setModal(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    setFont(f);
    const QFontMetrics metrics(f);
    // These two values are the unit of the whole layout: a day cell is 3 widths by 1 height, so
    // the seven columns take 21 widths. An average character width of 5 gives 8, and a font height
    // of 14 gives 19.
    m_FontWidth = int(RoundHalfEven(1.6 * metrics.averageCharWidth()));
    m_FontHeight = int(RoundHalfEven(4.0 / 3.0 * metrics.height()));
    const int fw = m_FontWidth, fh = m_FontHeight;

    // This height serves only to place the window. The final one is set by AddButton, which
    // resizes the popup with each button.
    const int firstHeight = 9 * fh + 108;
    const int popupWidth = 21 * fw + 8;
    resize(popupWidth, firstHeight);

    const QScreen *screen = AOwner->screen() ? AOwner->screen() : QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QPoint editTopLeft = AOwner->mapToGlobal(QPoint(0, 0));
    int left = editTopLeft.x() + 1;
    if (left + popupWidth > screenRect.width()) left = screenRect.width() - popupWidth - 1;
    int top = editTopLeft.y() + AOwner->height() + 1;
    if (top + firstHeight > screenRect.height()) top = editTopLeft.y() - firstHeight;
    move(left, top);

    TDateTime selected = 0;
    if (!AOwner->text().isEmpty()) selected = AOwner->Date();
    // An empty edit and one whose text is no date both open the calendar on today.
    if (selected == 0) selected = jxDateToday();
    m_CurrentDateSelected = selected;
    const QDate d = ToQDate(selected);
    m_CurrentDay = d.day();
    m_CurrentMonth = d.month();
    m_CurrentYear = d.year();
    // The cell index counts from 1 along the rows. 1 March 2024 is a Friday, so FirstDayIndex is 5
    // and the 15th lies in cell 5 + 15 - 1 = 19. Month and year must be set before this line, as
    // FirstDayIndex reads them.
    m_CurrentDateIndex = FirstDayIndex() + m_CurrentDay - 1;
    // 0 means that no day was selected before, and HighlightDay then skips the old cell.
    m_PreviousDateIndex = 0;
    FillDateArray();
    m_MouseDown = false;
    // The buttons come after the font sizes and the resize, because their position and width
    // depend on both.
    CreateButtons();
}

QString TfrmCalPop::m_DayTitles(int aIndex) const {
    return aIndex >= 0 && aIndex <= 6 ? Fm_DayTitles[aIndex] : QString();
}

void TfrmCalPop::Setm_DayTitles(int aIndex, const QString &aValue) {
    if (aIndex >= 0 && aIndex <= 6) Fm_DayTitles[aIndex] = aValue;
}

int TfrmCalPop::FirstDayIndex() const { return QDate(m_CurrentYear, m_CurrentMonth, 1).dayOfWeek(); }

// aMonth must lie in 1..12, as it indexes the table unchecked. Years divisible by 100 are leap
// years only if 400 divides them: 2000 has a 29 February, 1900 has none.
int TfrmCalPop::DaysInMonth(int aYear, int aMonth) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (aYear % 4 == 0 && aYear % 100 != 0) || aYear % 400 == 0;
    return days[aMonth - 1] + (aMonth == 2 && leap ? 1 : 0);
}

// For March 2024, which starts in column 5, cell 5 gets "1" and cell 35 gets "31". A month reaches
// at most cell 7 + 31 - 1 = 37, so 42 cells always suffice. The other cells hold two blanks, the
// mark HoldsDay looks for, so both places must use the same text.
void TfrmCalPop::FillDateArray() {
    const int first = FirstDayIndex();
    const int days = DaysInMonth(m_CurrentYear, m_CurrentMonth);
    for (int i = 1; i <= 42; ++i) {
        const int day = i - first + 1;
        m_DateArray[i - 1] = day >= 1 && day <= days ? QString::number(day) : QStringLiteral("  ");
    }
}

// The range is tested first, so the -1 of IndexAtPoint can be passed in without reading outside
// the array.
bool TfrmCalPop::HoldsDay(int aIndex) const {
    return aIndex >= 1 && aIndex <= 42 && m_DateArray[aIndex - 1] != QLatin1String("  ");
}

void TfrmCalPop::AddButton(const QString &aCaption, int aTageAbstand) {
    // Each button sits 4 pixels below the one before, the first one below the grid.
    const int top = (fButtonArray.isEmpty() ? GridRect().bottom() + 1 : fButtonArray.last()->geometry().bottom() + 1) + 4;
    auto *button = new QPushButton(aCaption, this);
    button->setObjectName(QStringLiteral("Button") + QString::number(fButtonArray.size() + 1));
    // Without focus on the buttons, arrow keys and Return keep arriving at the popup's own
    // keyPressEvent.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setGeometry(3, top, width() - 6, 20);
    // The window grows with each button and keeps 29 pixels free below the last one, where
    // CancelBarRect lies.
    resize(width(), top + 20 + 29);
    fButtonArray.append(button);
    fDictSBTageAbstand.insert(button, aTageAbstand);
    connect(button, &QPushButton::clicked, this,
            jxGuardedSlot(lcFoundationWidgets(), this, [this, button] { SpeedButtonClick(button); }));
}

// The cancel button has to be added last, since fButtonCancel is taken from the end of the list.
// Offsets of 7 and 14 give Button1 and Button2 for the presets and Button3 for cancelling.
void TfrmCalPop::CreateButtons() {
    for (int n : ctlParent->DatumsVorgaben())
        AddButton(QStringLiteral("Heute + ") + QString::number(n) + QStringLiteral(" Tage"), n);
    AddButton(kAbbruch, 0);
    fButtonCancel = fButtonArray.last();
}

void TfrmCalPop::SpeedButtonClick(QPushButton *aButton) {
    // The cancel button is stored with offset 0 as well, so without this test it would set today's
    // date.
    if (aButton == fButtonCancel) {
        FormCancel();
        return;
    }
    ctlParent->SetDate(jxDateNow() + fDictSBTageAbstand.value(aButton));
    done(QDialog::Accepted);
}

// Title and weekday names take the first two text heights, the six weeks the next six. QRect
// includes both corner points, hence the - 1. With widths of 8 and heights of 19 the grid runs
// from (4, 40) to (171, 153).
QRect TfrmCalPop::GridRect() const {
    const int fw = m_FontWidth, fh = m_FontHeight;
    return QRect(QPoint(4, 2 * fh + 2), QPoint(21 * fw + 4 - 1, 8 * fh + 2 - 1));
}

// Index 19 gives row 18 / 7 + 1 = 3 and column 18 % 7 + 1 = 5, which with sizes 8 and 19 is the
// box from (100, 78) to (123, 96). A change here needs the matching change in IndexAtPoint.
QRect TfrmCalPop::CellRect(int aIndex) const {
    const int fw = m_FontWidth, fh = m_FontHeight;
    const int row = (aIndex - 1) / 7 + 1;
    const int col = (aIndex - 1) % 7 + 1;
    return QRect(QPoint(4 + (col - 1) * 3 * fw, (row + 1) * fh + 2),
                 QPoint(4 + col * 3 * fw - 1, (row + 2) * fh + 2 - 1));
}

QRect TfrmCalPop::PrevMonthRect() const { return QRect(QPoint(4, 2), QPoint(20 - 1, 18 - 1)); }

QRect TfrmCalPop::NextMonthRect() const {
    const int fw = m_FontWidth;
    return QRect(QPoint(21 * fw - 12, 2), QPoint(21 * fw + 4 - 1, 18 - 1));
}

// Measured from the bottom edge, so the bar moves down as AddButton makes the window higher.
QRect TfrmCalPop::CancelBarRect() const {
    const int fw = m_FontWidth, fh = m_FontHeight;
    return QRect(QPoint(4, height() - fh - 4), QPoint(21 * fw + 4 - 1, height() - 2 - 1));
}

// The reverse of CellRect. With sizes 8 and 19 the point (110, 80) gives row 78 / 19 - 1 = 3 and
// column 5, so index 2 * 7 + 5 = 19. The result may be a blank cell, so callers ask HoldsDay as
// well.
int TfrmCalPop::IndexAtPoint(int X, int Y) const {
    const int fw = m_FontWidth, fh = m_FontHeight;
    if (!(X > 4 && X < 21 * fw + 4 && Y > 2 * fh + 2 && Y < 8 * fh + 2)) return -1;
    const int row = (Y - 2) / fh - 1;
    for (int col = 1; col <= 7; ++col)
        if (X >= 4 + (col - 1) * 3 * fw && X <= 4 + col * 3 * fw) return (row - 1) * 7 + col;
    return -1;
}

// The selection moves by adding days to the serial date, so crossing a month or year needs no
// special case: 31 January plus 1 is 1 February. The old values are saved first, because the month
// comparison and HighlightDay need them.
void TfrmCalPop::MoveSelection(int aDays) {
    m_PreviousDateIndex = m_CurrentDateIndex;
    m_PreviousDay = m_CurrentDay;
    m_PreviousMonth = m_CurrentMonth;
    m_PreviousYear = m_CurrentYear;
    m_CurrentDateSelected += aDays;
    const QDate d = ToQDate(m_CurrentDateSelected);
    m_CurrentDay = d.day();
    m_CurrentMonth = d.month();
    m_CurrentYear = d.year();
    m_CurrentDateIndex = FirstDayIndex() + m_CurrentDay - 1;
    // Cell texts depend only on month and year, so a move within the month keeps them.
    if (m_CurrentMonth != m_PreviousMonth || m_CurrentYear != m_PreviousYear) FillDateArray();
    update();
}

// The index must belong to a cell that holds a day, which the mouse handlers check beforehand.
// With the month starting in column 5, index 19 is day 15; coming from day 10, the selection moves
// by 5.
void TfrmCalPop::SelectIndex(int aIndex) {
    const int day = aIndex - FirstDayIndex() + 1;
    if (day != m_CurrentDay) MoveSelection(day - m_CurrentDay);
}

void TfrmCalPop::TakeDate() {
    ctlParent->SetDate(m_CurrentDateSelected);
    done(QDialog::Accepted);
}

void TfrmCalPop::FormCancel() {
    // Clearing the flag keeps a mouse release that follows the cancelling from taking the date.
    m_MouseDown = false;
    done(QDialog::Rejected);
}

// QDialog calls reject() itself, for instance when the window is closed, and this sends that way
// out through FormCancel too. FormCancel ends with done(), so the two do not call each other in a
// circle.
void TfrmCalPop::reject() { FormCancel(); }

void TfrmCalPop::keyPressEvent(QKeyEvent *aEvent) {
    jxGuarded(lcFoundationWidgets(), this, [&] {
        const QDate d = ToQDate(m_CurrentDateSelected);
        switch (aEvent->key()) {
        case Qt::Key_Left: MoveSelection(-1); break;
        case Qt::Key_Right: MoveSelection(1); break;
        case Qt::Key_Up: MoveSelection(-7); break;
        case Qt::Key_Down: MoveSelection(7); break;
        case Qt::Key_PageUp: {
            const int month = m_CurrentMonth == 1 ? 12 : m_CurrentMonth - 1;
            const int year = m_CurrentMonth == 1 ? m_CurrentYear - 1 : m_CurrentYear;
            // Going back by the length of the previous month keeps the day number if that month
            // has it: 15 March 2024 minus 29 days is 15 February.
            MoveSelection(-DaysInMonth(year, month));
            break;
        }
        // Here the length of the shown month counts: 15 January plus 31 days is 15 February.
        case Qt::Key_PageDown: MoveSelection(DaysInMonth(m_CurrentYear, m_CurrentMonth)); break;
        // One year on or back on the calendar (29 February becomes the 28th).
        case Qt::Key_End: MoveSelection(int(d.daysTo(d.addYears(1)))); break;
        case Qt::Key_Home: MoveSelection(int(d.daysTo(d.addYears(-1)))); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: TakeDate(); break;
        case Qt::Key_Escape: FormCancel(); break;
        default: break;
        }
    });
    // Every key is accepted and none is passed to QDialog, so Return and Escape act only as
    // written above.
    aEvent->accept();
}

void TfrmCalPop::mousePressEvent(QMouseEvent *aEvent) {
    jxGuarded(lcFoundationWidgets(), this, [&] {
        const QPoint p = aEvent->position().toPoint();
        if (PrevMonthRect().contains(p)) {
            // The month boxes send the matching key to keyPressEvent, so mouse and keyboard share
            // one way of changing the month.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
            keyPressEvent(&key);
        } else if (NextMonthRect().contains(p)) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            keyPressEvent(&key);
        } else if (CancelBarRect().contains(p)) {
            FormCancel();
        } else if (GridRect().contains(p)) {
            // A press on a day selects it and starts a drag; the date is taken only on release. A
            // press on a blank cell clears the flag again, and the release then leaves the popup
            // open.
            m_MouseDown = true;
            const int index = IndexAtPoint(p.x(), p.y());
            if (HoldsDay(index))
                SelectIndex(index);
            else
                m_MouseDown = false;
        }
    });
    aEvent->accept();
}

void TfrmCalPop::mouseMoveEvent(QMouseEvent *aEvent) {
    jxGuarded(lcFoundationWidgets(), this, [&] {
        if (!m_MouseDown) return;
        const QPoint p = aEvent->position().toPoint();
        const int index = IndexAtPoint(p.x(), p.y());
        // Over blank cells and outside the grid the selection stays on the last day touched.
        // Comparing the index avoids needless work while the mouse moves within one cell.
        if (HoldsDay(index) && index != m_CurrentDateIndex) SelectIndex(index);
    });
    aEvent->accept();
}

// The release takes the selected date wherever the pointer is by then, as long as the press was on
// a day.
void TfrmCalPop::mouseReleaseEvent(QMouseEvent *aEvent) {
    jxGuarded(lcFoundationWidgets(), this, [&] {
        if (!m_MouseDown) return;
        m_MouseDown = false;
        TakeDate();
    });
    aEvent->accept();
}

void TfrmCalPop::paintEvent(QPaintEvent *) {
    jxGuardedLogOnly(
        lcFoundationWidgets(), QStringLiteral("TfrmCalPop.Paint"), [this] { PaintCalendar(); }, &fLoggedPaintErrors);
}

// The order of painting matters: the background covers everything, the grid draws all days plain,
// and the selected day comes last, over its plain cell.
void TfrmCalPop::PaintCalendar() {
    QPainter painter(this);
    TCanvas canvas(painter);
    canvas.Font = font();
    const TColor face = QColorToColor(palette().color(QPalette::Button));
    const int fw = m_FontWidth, fh = m_FontHeight;
    const int w = width(), h = height();

    // Background and frame.
    canvas.Brush = TBrush{face, TBrushStyle::bsSolid};
    canvas.FillRect(TRect(0, 0, w, h));
    canvas.Pen = TPen{clBlack, 1, TPenStyle::psSolid};
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Rectangle(0, 0, w, h);
    Line(canvas, clWhite, {1, h - 2}, {1, 1});
    Line(canvas, clWhite, {1, 1}, {w - 1, 1});
    Line(canvas, kGrey, {w - 2, 2}, {w - 2, h - 2});
    Line(canvas, kGrey, {w - 2, h - 2}, {1, h - 2});

    // Title: the selected date.
    CenteredText(canvas, TRect(20, 2, w - 20, fh), FormatDateTime(FDateMask, m_CurrentDateSelected), true, clBlack,
                 face);

    // Weekday titles.
    for (int i = 0; i < 7; ++i)
        CenteredText(canvas, TRect(4 + i * 3 * fw, fh + 2, 4 + (i + 1) * 3 * fw, 2 * fh + 2), Fm_DayTitles[i].left(2),
                     false, clBlack, face);
    Line(canvas, kGrey, {4, 2 * fh - 1}, {21 * fw + 4, 2 * fh - 1});
    Line(canvas, clWhite, {4, 2 * fh}, {21 * fw + 4, 2 * fh});

    // Day grid.
    for (int i = 1; i <= 42; ++i)
        CenteredText(canvas, ToTRect(CellRect(i)), m_DateArray[i - 1], false, i % 7 == 0 ? clRed : clBlack, face);

    // Month boxes with their arrows, and the cancel bar.
    const TRect prev = ToTRect(PrevMonthRect());
    const TRect next = ToTRect(NextMonthRect());
    RaisedBox(canvas, prev);
    RaisedBox(canvas, next);
    RaisedBox(canvas, ToTRect(CancelBarRect()));
    canvas.Pen = TPen{clBlack, 1, TPenStyle::psSolid};
    canvas.Brush = TBrush{clBlack, TBrushStyle::bsSolid};
    // The previous box spans 4..20 across and 2..18 down, so its arrow has the tip at (8, 10) and
    // its base at x = 14 from y = 6 to 14. The next box mirrors it.
    const int my = (prev.Top + prev.Bottom) / 2;
    canvas.Polygon({{prev.Left + 4, my}, {prev.Right - 6, my - 4}, {prev.Right - 6, my + 4}});
    canvas.Polygon({{next.Right - 5, my}, {next.Left + 5, my - 4}, {next.Left + 5, my + 4}});

    HighlightDay(canvas, m_CurrentDateIndex);
}

void TfrmCalPop::HighlightDay(TCanvas &aCanvas, int aIndex) {
    if (aIndex < 1 || aIndex >= 42 || !HoldsDay(aIndex)) return;
    const TColor face = QColorToColor(palette().color(QPalette::Button));
    // The old cell is drawn before the new one because both can have the same index. February and
    // March 2023 both start on a Wednesday, so going from 15 February to 15 March stays on cell
    // 17, and the bold text must end up on top.
    if (m_PreviousDateIndex >= 1 && m_PreviousDateIndex <= 42)
        CenteredText(aCanvas, ToTRect(CellRect(m_PreviousDateIndex)), m_DateArray[m_PreviousDateIndex - 1], false,
                     m_PreviousDateIndex % 7 == 0 ? clRed : clBlack, face);
    const TRect r = ToTRect(CellRect(aIndex));
    CenteredText(aCanvas, r, m_DateArray[aIndex - 1], true, aIndex % 7 == 0 ? clRed : clBlack, face);
    // Sunken frame.
    Line(aCanvas, kGrey, {r.Left, r.Bottom - 1}, {r.Left, r.Top});
    Line(aCanvas, kGrey, {r.Left, r.Top}, {r.Right, r.Top});
    Line(aCanvas, clWhite, {r.Right - 1, r.Top + 1}, {r.Right - 1, r.Bottom - 1});
    Line(aCanvas, clWhite, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1});
}
