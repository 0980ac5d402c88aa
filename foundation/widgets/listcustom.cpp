/*
 * Puts TjxListCore into a Qt scroll area: the core decides positions, selection and ranges, while
 * this code feeds it Qt events and draws what it reports. Input goes from the viewport through
 * ControlPos into the core's MouseDown, KeyDown and so on; the core answers through hooks such as
 * InvalidateRows and ScrollbarsChanged. Painting runs from paintEvent through PaintRows and
 * PaintRow to PaintCell and fetches the cell texts from the owner on each pass. Core and painting
 * share control coordinates, so the viewport offset is added for input and subtracted for
 * painting. The flag fSyncingBars separates scrolling by the user from updates made by the core.
 */
#include "foundation/widgets/listcustom.h"

#include "foundation/canvas.h"
#include "foundation/debuglog.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/graphics.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {
constexpr TColor kHighlightGreen = 0x008000;
// Frame around the rows; the scroll bars lie inside it.
constexpr int kFrame = 2;

TjxListButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton: return TjxListButton::Right;
    case Qt::MiddleButton: return TjxListButton::Middle;
    // Back, forward and other extra buttons also arrive here and count as Left.
    default: return TjxListButton::Left;
    }
}

TjxListKey KeyOf(int key) {
    switch (key) {
    case Qt::Key_PageUp: return TjxListKey::PageUp;
    case Qt::Key_PageDown: return TjxListKey::PageDown;
    case Qt::Key_End: return TjxListKey::End;
    case Qt::Key_Home: return TjxListKey::Home;
    case Qt::Key_Up: return TjxListKey::Up;
    case Qt::Key_Down: return TjxListKey::Down;
    case Qt::Key_Left: return TjxListKey::Left;
    case Qt::Key_Right: return TjxListKey::Right;
    case Qt::Key_Space: return TjxListKey::Space;
    default: return TjxListKey::Other;
    }
}

// Qt's range of a bar whose position runs up to Max - PageSize + 1.
int QtMaximum(const TjxListScrollBar &bar) {
    // With Min 0, Max 99 and PageSize 10 the bar ends at 90, where the last page shows 90..99. A
    // PageSize of 0 counts as 1 and gives Max itself; a page larger than the range gives Min.
    return std::max(bar.Min, bar.Max - std::max(bar.PageSize, 1) + 1);
}
} // namespace

TjxListHeader *TjxListCustom::MakeHeader(QAbstractScrollArea *aList) { return new TjxListHeader(aList); }

// The scroll area base must be built before the core, because MakeHeader already receives this
// widget. The cast back is valid since the core keeps the header it is given and makes its own
// only when it gets none.
TjxListCustom::TjxListCustom(QWidget *aOwner)
    : QAbstractScrollArea(aOwner), TjxListCore(MakeHeader(this)),
      fHeaderControl(static_cast<TjxListHeader *>(&Header())), fVBarSpacer(new QWidget) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kFrame);
    // Qt must not decide about the bars itself. ScrollbarsChanged switches each policy between on
    // and off from the core's Visible flag.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // paintEvent covers the viewport with a finished picture, so Qt need not erase it first, which
    // would flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    // An empty widget above the vertical bar pushes the bar down below the header;
    // ScrollbarsChanged gives it the height.
    fVBarSpacer->setFixedHeight(0);
    addScrollBarWidget(fVBarSpacer, Qt::AlignTop);
    fHeaderControl->OnHeightChanged = [this] { HeaderHeightChanged(); };
    fHeaderControl->raise();
    // setRange and setValue in ScrollbarsChanged emit this signal too. Without the flag the core
    // would take its own update for a scroll by the user.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!fSyncingBars) jxGuarded(lcFoundationWidgets(), this, [&] { VScrolled(value); });
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!fSyncingBars) jxGuarded(lcFoundationWidgets(), this, [&] { HScrolled(value); });
    });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            jxGuardedSlot(lcFoundationWidgets(), this, [this](int action) { VBarAction(action); }));
    // Replaces the core's starting values, a bar width of 16 and a size of 200 by 200, with the
    // real ones.
    SetVBarWidth(verticalScrollBar()->sizeHint().width());
    PlaceHeader();
    SetControlSize(width(), height());
}

// The scroll bars live until the scroll area base is destroyed, later than this class's own
// members. Cutting the callbacks here keeps a late signal from reaching a half-destroyed list.
TjxListCustom::~TjxListCustom() {
    verticalScrollBar()->disconnect(this);
    horizontalScrollBar()->disconnect(this);
    fHeaderControl->OnHeightChanged = nullptr;
}

// ---------------------------------------------------------------- hooks

void TjxListCustom::Invalidate() {
    PlaceHeader();
    viewport()->update();
}

void TjxListCustom::InvalidateRows() { Invalidate(); }

void TjxListCustom::RepaintAll() {
    update();
    fHeaderControl->update();
    viewport()->update();
}

// Qt accepts only point sizes above 0, hence the lower limit of 1. Setting the font also raises a
// FontChange event, in which event() drops the cached cell texts.
void TjxListCustom::FontSizeChanged(int aSize) {
    QFont f = font();
    f.setPointSize(std::max(aSize, 1));
    setFont(f);
    fHeaderControl->setFont(f);
}

// A new header height moves the top of the rows. The header is placed first, then margins and
// spacer follow, and then the vertical range is set again.
void TjxListCustom::HeaderHeightChanged() {
    PlaceHeader();
    ScrollbarsChanged();
    SetVScrollbar();
    viewport()->update();
}

// One pixel stays free on each side, so that the outer line of PaintBorder remains visible around
// the header.
void TjxListCustom::PlaceHeader() {
    fHeaderControl->setGeometry(1, 1, std::max(width() - 2, 0), HeaderControlHeight());
    fHeaderControl->setVisible(Header().Visible());
}

// The flag stops nested calls as well as the bar signals, since margins, policies and ranges can
// all set off further layout or signals. It has to be reset at the end, or the bars would stay
// deaf to the user.
void TjxListCustom::ScrollbarsChanged() {
    if (fSyncingBars) return;
    fSyncingBars = true;
    const int top = HeaderControlHeight();
    // The rows start right below the header; the vertical bar too.
    setViewportMargins(0, std::max(top + 1 - kFrame, 0), 0, 0);
    fVBarSpacer->setFixedHeight(std::max(top + 1 - kFrame, 0));
    const TjxListScrollBar &v = VScrollBar();
    const TjxListScrollBar &h = HScrollBar();
    const Qt::ScrollBarPolicy vPolicy = v.Visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    // Setting a policy lays out the scroll area again, so it is done only on a real change.
    if (verticalScrollBarPolicy() != vPolicy) setVerticalScrollBarPolicy(vPolicy);
    const Qt::ScrollBarPolicy hPolicy = h.Visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (horizontalScrollBarPolicy() != hPolicy) setHorizontalScrollBarPolicy(hPolicy);
    QScrollBar *vBar = verticalScrollBar();
    // The range must be set before the value, because Qt clamps the value to the range in force.
    // The core's position may run up to Max: with Max 99, PageSize 10 and position 95 the bar
    // shows 90.
    vBar->setRange(v.Min, QtMaximum(v));
    vBar->setPageStep(std::max(v.PageSize, 1));
    vBar->setSingleStep(1);
    vBar->setValue(std::min(v.Position, QtMaximum(v)));
    QScrollBar *hBar = horizontalScrollBar();
    hBar->setRange(h.Min, QtMaximum(h));
    hBar->setPageStep(std::max(h.PageSize, 1));
    hBar->setSingleStep(std::max(RowHeight(), 1));
    hBar->setValue(std::min(h.Position, QtMaximum(h)));
    fSyncingBars = false;
}

void TjxListCustom::VBarAction(int aAction) {
    // A page step of the bar moves by the large change, not by the thumb size.
    const int large = std::max(VScrollBar().LargeChange, 1);
    // Qt emits the action after moving the slider position but before changing the value. So
    // value() is still the old position and the step can be replaced: from 30 with a page step of
    // 10 and a large change of 9, Qt proposes 40 and this makes it 39. Qt then takes over the
    // slider position, and valueChanged leads to VScrolled.
    QScrollBar *bar = verticalScrollBar();
    if (aAction == QAbstractSlider::SliderPageStepAdd)
        bar->setSliderPosition(std::min(bar->value() + large, bar->maximum()));
    else if (aAction == QAbstractSlider::SliderPageStepSub)
        bar->setSliderPosition(std::max(bar->value() - large, bar->minimum()));
}

// ---------------------------------------------------------------- appearance

TColor TjxListCustom::SelectionColor() const { return hasFocus() ? clNavy : ChangeBrightness(clNavy, 80); }

// Asks the owner for the text of every cell, so the cost grows with rows times columns. An empty
// list keeps its widths.
void TjxListCustom::OptimiseColwidth(int aAddToWidth) {
    const int count = GetItemCount();
    if (count <= 0) return;
    const QFontMetrics metrics(font());
    for (int c = 0; c < ColCount(); ++c) {
        int widest = 0;
        for (int r = 0; r < count; ++r) {
            QString text;
            TjxListDataType kind = cdtString;
            GetItemData(text, kind, c, r);
            widest = std::max(widest, metrics.horizontalAdvance(text));
        }
        // Data indexes count from 1, data columns from 0. PaintCell limits the text to the width
        // minus 4, so a widest text of 50 with nothing added gives a column of 60 and a limit of
        // 56.
        Header().SetColWidthFromDataIndex(c + 1, widest + aAddToWidth + 10);
    }
    Header().Invalidate();
    LayoutScrollbars();
    Invalidate();
}

// ---------------------------------------------------------------- painting

void TjxListCustom::paintEvent(QPaintEvent *) {
    QWidget *port = viewport();
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels: 300 by 200 at a ratio of 2 becomes 600 by 400. Setting
    // the ratio on the image lets the painting code go on using logical coordinates.
    const QSize size = port->size() * ratio;
    if (fScratch.size() != size) fScratch = QImage(size, QImage::Format_RGB32);
    fScratch.setDevicePixelRatio(ratio);
    // After an error the previous picture stays.
    const bool painted = jxGuardedLogOnly(
        lcFoundationWidgets(), QStringLiteral("TjxListCustom.Paint"),
        [&] {
            QPainter painter(&fScratch);
            // PaintRows works in control coordinates. With the viewport at (2, 21), control y = 21
            // lands on image y = 0.
            painter.translate(-port->pos());
            PaintRows(painter);
        },
        &fLoggedPaintErrors);
    // The images change places only after a complete pass, so a half-drawn one stays in fScratch
    // and is painted over next time. The painter has ended with the lambda, before the swap.
    if (painted) std::swap(fScratch, fBufferbitmap);
    QPainter screen(port);
    if (!fBufferbitmap.isNull()) screen.drawImage(0, 0, fBufferbitmap);
}

bool TjxListCustom::event(QEvent *aEvent) {
    const bool result = QAbstractScrollArea::event(aEvent);
    // Paint events of the widget itself arrive here, while those of the viewport go to paintEvent.
    // The border is drawn after the base class so that it covers Qt's own frame.
    if (aEvent->type() == QEvent::Paint) {
        QPainter painter(this);
        TCanvas canvas(painter);
        PaintBorder(canvas);
    } else if (aEvent->type() == QEvent::Resize) {
        jxGuarded(lcFoundationWidgets(), this, [&] {
            PlaceHeader();
            SetControlSize(width(), height());
        });
    } else if (aEvent->type() == QEvent::FontChange) {
        // The cached texts were cut to fit the old font's widths.
        fResizeTextDict.clear();
    }
    return result;
}

// Draws two nested frames, dark at the top left and light at the bottom right, for a sunken look.
// The end points at -1 and -2 lie outside the widget, so the bottom lines reach its left edge.
void TjxListCustom::PaintBorder(TCanvas &aCanvas) {
    const int w = width();
    const int h = height();
    aCanvas.Pen = TPen{clGray, 1, TPenStyle::psSolid};
    aCanvas.Polyline({QPoint(w - 1, 0), QPoint(0, 0), QPoint(0, h - 1)});
    aCanvas.Pen.Color = clWhite;
    aCanvas.Polyline({QPoint(w - 1, 1), QPoint(w - 1, h - 1), QPoint(-1, h - 1)});
    aCanvas.Pen.Color = clBlack;
    aCanvas.Polyline({QPoint(w - 2, 1), QPoint(1, 1), QPoint(1, h - 2)});
    aCanvas.Pen.Color = 0xDDDDDD;
    aCanvas.Polyline({QPoint(w - 2, 2), QPoint(w - 2, h - 2), QPoint(-2, h - 2)});
}

void TjxListCustom::PaintRows(QPainter &aPainter) {
    TCanvas canvas(aPainter);
    canvas.Font = TFont(font());
    canvas.Pen = TPen{clWhite, 0, TPenStyle::psSolid};
    canvas.Brush = TBrush{clWhite, TBrushStyle::bsSolid};
    canvas.FillRect(TRect(0, 0, ControlWidth(), ControlHeight()));
    const int visible = VisibleRowCount();
    const int top = TopRow();
    for (int i = 0; i <= visible; ++i) PaintRow(canvas, i, i + top);
}

void TjxListCustom::PaintRow(TCanvas &aCanvas, int aLine, int aRow) {
    const int width = ControlWidth();
    const int top = HeaderControlHeight();
    const int height = RowHeight();
    const int rowHeight = Header().HeaderColumnHeight();
    const int headerRows = Header().HeaderRowCount();
    const bool multi = headerRows > 1;
    const int y0 = top + aLine * height + 1;
    const int y1 = top + (aLine + 1) * height + 2;
    const int count = GetItemCount();
    const bool exists = aRow < count;
    const bool marked = exists && RowMarked(aRow);
    const TColor selection = SelectionColor();
    // The stripes follow the line on screen, not the row, so they stand still while the list
    // scrolls.
    TColor line = marked ? selection : (aLine % 2 == 1 ? RowColor1() : RowColor2());
    TColor outline = multi ? clBlack : line;
    if (!exists) line = outline = clWhite;
    aCanvas.Pen = TPen{outline, 1, TPenStyle::psSolid};
    aCanvas.Brush = TBrush{line, TBrushStyle::bsSolid};
    aCanvas.Rectangle(1, y0, width - 1, y1);
    // The owner must not be asked for the data of a row that does not exist.
    if (!exists) return;
    const int scroll = HScrollPos();
    for (int k = 0; k < headerRows; ++k) {
        const TjxListHeaderRow &row = Header().Row(k);
        int x = 1 - scroll;
        for (int i = 0; i < row.Count(); ++i) {
            const TjxListHeaderColumn *column = row.GetColumn(i);
            const int left = x;
            x += column->width;
            // x has already moved on, so skipping a hidden column does not shift the next. With a
            // scroll of 120 a first column 100 wide starts at -119, ends at -19 and is skipped
            // without asking the owner.
            if (left + column->width < 0 || left >= width) continue;
            // The data index stays with the column, so data and checks are found by it and not by
            // the position i in the header.
            const int c = column->DataIndex - 1;
            QString text;
            TjxListDataType kind = cdtString;
            GetItemData(text, kind, c, aRow);
            if (!ColShowData(c)) text = QStringLiteral("#####");
            // The owner receives the stripe or selection colour as the starting value and may
            // replace it for this cell.
            TColor background = line;
            GetItemBgColor(background, c, aRow);
            aCanvas.Pen.Color = line;
            aCanvas.Brush.Color = background;
            aCanvas.Font.Color = ContrastTextColor(background);
            // Comes after the masking, so a column with hidden data is recorded as "#####".
            if (GlobalDebugLog().Recording()) GlobalDebugLog().AddInfo(QStringLiteral("Paint -> ") + text);
            const bool checkable = ColCheckable(c);
            // Stacked cells share their border line: with a rowHeight of 18 the second header row
            // starts 17 pixels lower, not 18.
            PaintCell(aCanvas, left, y0 + 1 + k * (rowHeight - 1), column->width, rowHeight, text,
                      (column->align & Qt::AlignRight) != 0, checkable, checkable && GetChecked(c, aRow), multi,
                      background);
        }
    }
    if (aRow == GetLocalItemIndex()) {
        // With several header rows the dots start one pixel lower, to spare the black outline. The
        // bottom edge at y1 - 2 stays clear of the pixel that the next line paints over.
        const int y = multi ? y0 + 1 : y0;
        aCanvas.Pen = TPen{selection, 1, TPenStyle::psDot};
        aCanvas.Brush = TBrush{clWhite, TBrushStyle::bsSolid};
        aCanvas.Polyline({QPoint(2, y), QPoint(width - 1, y), QPoint(width - 1, y1 - 2), QPoint(2, y1 - 2),
                          QPoint(2, y)});
        aCanvas.Pen.Style = TPenStyle::psSolid;
    }
}

QString TjxListCustom::TruncatedText(TCanvas &aCanvas, const QString &aText, int aWidth) {
    if (aText.isEmpty()) return aText;
    // The width comes first and holds no "$", so the first "$" ends it: width 96 and text "A$B"
    // give "96$A$B".
    const QString key = QString::number(aWidth) + QLatin1Char('$') + aText;
    const auto it = fResizeTextDict.constFind(key);
    if (it != fResizeTextDict.constEnd()) return *it;
    const QString text = TruncateCellText(aCanvas, aText, HighlightText(), fsBold, aWidth);
    fResizeTextDict.insert(key, text);
    return text;
}

void TjxListCustom::PaintCell(TCanvas &aCanvas, int x, int y, int w, int h, const QString &aText, bool aRightAligned,
                              bool aCheckable, bool aChecked, bool aMulti, TColor aBackground) {
    if (x > ControlWidth() || x + w < 0) return;
    const int side = h - 6;
    const TRect box(x + 2, y + 2, x + 2 + side, y + 2 + side);
    aCanvas.Font.setBold(false);
    aCanvas.Pen.Width = 1;
    // Only lists with several header rows show grid lines; otherwise the pen keeps the row colour
    // set by PaintRow.
    if (aMulti) aCanvas.Pen.Color = clSilver;
    aCanvas.Rectangle(x, y, x + w + 1, y + h);
    // For x = 0, w = 100 and h = 18 the box is 12 wide. Text starts at 15 beside a box and at 2
    // without one; the right edge would be 112 or 99, and the first is cut to 100.
    const int left = (aCheckable ? x + 2 + side : x + 1) + 1;
    // The text stays within its cell.
    const TRect textRect(left, y + 2, std::min(left - 1 + w - 2, x + w), y + 1 + h - 2);
    const QString text = TruncatedText(aCanvas, aText, w - 4);
    // Measured on the shortened text with its bold parts: in a cell 100 wide, a text of 40 gets an
    // offset of 52.
    const int offset =
        aRightAligned ? w - TextWidthWithHighlight(aCanvas, text, HighlightText(), fsBold) - 8 : 1;
    DrawHighlightedText(aCanvas, textRect, offset, text, HighlightText(), kHighlightGreen, fsBold);
    if (aCheckable) {
        // The contrast colour keeps box and cross visible on dark and selected rows too.
        aCanvas.Pen = TPen{ContrastTextColor(aBackground), 1, TPenStyle::psSolid};
        aCanvas.Rectangle(box);
        if (aChecked) DrawDiagonalCross(aCanvas, TRect(box.Left + 2, box.Top + 2, box.Right - 2, box.Bottom - 2));
    }
}

// ---------------------------------------------------------------- input

QPoint TjxListCustom::ControlPos(const QPointF &aViewportPos) const {
    return aViewportPos.toPoint() + viewport()->pos();
}

void TjxListCustom::mousePressEvent(QMouseEvent *aEvent) {
    const QPoint p = ControlPos(aEvent->position());
    jxGuarded(lcFoundationWidgets(), this, [&] {
        setFocus(Qt::MouseFocusReason);
        MouseDown(ButtonOf(aEvent->button()), aEvent->modifiers(), p.x(), p.y(), false);
    });
}

void TjxListCustom::mouseDoubleClickEvent(QMouseEvent *aEvent) {
    const QPoint p = ControlPos(aEvent->position());
    jxGuarded(lcFoundationWidgets(), this, [&] {
        // Qt sends the second press of a double click only as this event, so the normal press
        // handling must run here too, before the owner is told.
        MouseDown(ButtonOf(aEvent->button()), aEvent->modifiers(), p.x(), p.y(), true);
        if (OnDblClick) OnDblClick();
    });
}

void TjxListCustom::mouseMoveEvent(QMouseEvent *aEvent) {
    const QPoint p = ControlPos(aEvent->position());
    // A move event names no button of its own, so the held buttons are queried.
    jxGuarded(lcFoundationWidgets(), this, [&] { MouseMove(aEvent->buttons() & Qt::LeftButton, p.x(), p.y()); });
}

void TjxListCustom::mouseReleaseEvent(QMouseEvent *aEvent) {
    jxGuarded(lcFoundationWidgets(), this, [&] { MouseUp(ButtonOf(aEvent->button())); });
}

void TjxListCustom::wheelEvent(QWheelEvent *aEvent) {
    const QPoint p = ControlPos(aEvent->position());
    jxGuarded(lcFoundationWidgets(), this,
              [&] { MouseWheel(aEvent->angleDelta().y(), aEvent->buttons() & Qt::LeftButton, p.x(), p.y()); });
    // Accepting keeps a surrounding scroll area from moving along with the list.
    aEvent->accept();
}

void TjxListCustom::keyPressEvent(QKeyEvent *aEvent) {
    const TjxListKey key = KeyOf(aEvent->key());
    const QString text = aEvent->text();
    // Esc (27) and Return (13) carry text too but lie below 32, so they do not count as typed.
    // KeyPress still sees them before the event is passed on.
    const bool typed = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 255; });
    jxGuarded(lcFoundationWidgets(), this, [&] {
        KeyDown(key, aEvent->modifiers());
        for (QChar c : text) KeyPress(c);
    });
    // Keys the list does not use (Esc, Return, ...) go on to the form.
    if (key != TjxListKey::Other || typed)
        aEvent->accept();
    else
        QAbstractScrollArea::keyPressEvent(aEvent);
}

void TjxListCustom::focusInEvent(QFocusEvent *aEvent) {
    QAbstractScrollArea::focusInEvent(aEvent);
    // SelectionColor depends on the focus, so the marked rows need painting again.
    RepaintAll();
}

void TjxListCustom::focusOutEvent(QFocusEvent *aEvent) {
    QAbstractScrollArea::focusOutEvent(aEvent);
    RepaintAll();
}
