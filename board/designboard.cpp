/*
 * Shows the board that fModel holds and passes the widget's resize, show, focus and scroll bar
 * events on to it. The model can answer through the surface methods PaintBoard, ScrollbarsChanged,
 * SetBoardCursor and ResizeBoard, from the SetSurface call in the constructor until the destructor
 * withdraws it. PaintBoard only schedules a paint event; PaintTo then copies the cached image at
 * the current pan offset and lays the drag frames and the focus line over it. TakeDevice keeps the
 * model's screen size and dpi in step with the widget's screen.
 */
#include "board/designboard.h"

#include "foundation/widgets/eventguard.h"

#include <QFocusEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

// Both bars are created before SetSurface, because ScrollbarsChanged uses fScrollbarHor and
// fScrollbarVer without a null check.
TPMXDesignBoard::TPMXDesignBoard(QWidget *aParent)
    : QWidget(aParent), fModel(std::make_unique<TPmxDesignBoardModel>(false)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto makeBar = [this](Qt::Orientation orientation) {
        auto *bar = new QScrollBar(orientation, this);
        bar->setRange(TPmxBoardScrollbar::kMin, TPmxBoardScrollbar::kMax);
        bar->setPageStep(TPmxBoardScrollbar::kLargeChange);
        // Without focus of its own, a clicked bar leaves the keyboard focus on the board, so no
        // focusOutEvent follows.
        bar->setFocusPolicy(Qt::NoFocus);
        // Only the user's moves arrive here: the model's own positions are set with signals blocked.
        connect(bar, &QScrollBar::valueChanged, this,
                [this, orientation](int value) { jxGuarded([&] { fModel->ScrollbarScroll(orientation, value); }); });
        return bar;
    };
    fScrollbarVer = makeBar(Qt::Vertical);
    fScrollbarHor = makeBar(Qt::Horizontal);
    fModel->SetScrollbarExtent(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    fModel->SetSurface(this);
    TakeDevice();
    fModel->AfterConstruction();
    fModel->Resize(width(), height());
}

// The surface is withdrawn first, so the model cannot call back into a widget that is being
// destroyed; the bars are children and still exist while the model goes.
TPMXDesignBoard::~TPMXDesignBoard() {
    fModel->SetSurface(nullptr);
    fModel.reset();
}

void TPMXDesignBoard::TakeDevice() {
    // Without a screen the model's own size stands in, so only a changed dpi can then get past the
    // comparison below.
    const QSize screenSize = screen() ? screen()->geometry().size() : fModel->ScreenSize();
    if (screenSize == fModel->ScreenSize() && logicalDpiX() == fModel->DpiX() && logicalDpiY() == fModel->DpiY())
        return;
    fModel->SetScreenSize(screenSize);
    fModel->SetDpi(logicalDpiX(), logicalDpiY());
    fModel->CacheBmpToDrawsize();
    fModel->RefreshCacheBmp();
}

// ---------------------------------------------------------------- surface

void TPMXDesignBoard::PaintBoard() { update(); }

void TPMXDesignBoard::ScrollbarsChanged() {
    auto sync = [](QScrollBar *bar, const TPmxBoardScrollbar &state) {
        // setValue would otherwise emit valueChanged and send the model's own position back into
        // ScrollbarScroll.
        const QSignalBlocker block(bar);
        bar->setGeometry(state.Geometry);
        bar->setValue(state.Position);
        bar->setVisible(state.Visible);
    };
    sync(fScrollbarHor, fModel->ScrollbarHor());
    sync(fScrollbarVer, fModel->ScrollbarVer());
}

void TPMXDesignBoard::SetBoardCursor(TPmxBoardCursor aCursor) {
    switch (aCursor) {
    case TPmxBoardCursor::HandOpen: setCursor(Qt::OpenHandCursor); break;
    case TPmxBoardCursor::HandClosed: setCursor(Qt::ClosedHandCursor); break;
    case TPmxBoardCursor::Default:
    case TPmxBoardCursor::Cursor1: unsetCursor(); break;
    }
}

void TPMXDesignBoard::ResizeBoard(int aWidth, int aHeight) { resize(aWidth, aHeight); }

// ---------------------------------------------------------------- painting

void TPMXDesignBoard::PaintTo(QPainter &aPainter) {
    TPmxDesignBoardModel &m = *fModel;
    const bool barVer = m.ScrollbarVer().Visible;
    const bool barHor = m.ScrollbarHor().Visible;
    // With a width of 400 and a bar 17 wide, right is 383 and visible spans columns 0 to 383, one
    // more than the 383 columns beside the bar.
    const int right = width() - (barVer ? m.ScrollbarExtent() : 0);
    const int bottom = height() - (barHor ? m.ScrollbarExtent() : 0);
    const QRect visible(0, 0, right + 1, bottom + 1);

    const QImage &cache = m.CacheBmp();
    const QPoint pan(m.CachebmpOffsetX(), m.CachebmpOffsetY());
    // Only the part of the cache that is visible without a pan is moved, then cut to the visible
    // area again. With 384 visible columns and a wider cache, a pan of 30 draws columns 30 to 383
    // from cache columns 0 to 353, and a pan of -30 draws 0 to 353 from 30 to 383.
    const QRect drawn = QRect(pan, cache.size()).intersected(visible.translated(pan)).intersected(visible);
    if (!drawn.isEmpty()) aPainter.drawImage(drawn.topLeft(), cache, drawn.translated(-pan));
    // What the cache does not cover: the strips a pan uncovers and the board beyond the drawing.
    for (const QRect &rest : QRegion(visible).subtracted(QRegion(drawn))) aPainter.fillRect(rest, palette().window());

    m.SetDragFrameIsSet(true);
    const QList<TPmxDragFrame> frames = m.DragFrames();
    // Every other pixel black on a white line, visible on any colour below;
    // filled as rectangles, the fastest way to put lines on the screen.
    const QBrush dots(Qt::black, Qt::Dense4Pattern);
    const int handle = TPmxDesignBoardModel::kSizeHandlePx;
    for (const TPmxDragFrame &f : frames) {
        const QRect box = QRect(QPoint(f.X1, f.Y1), QPoint(f.X2, f.Y2)).normalized();
        // right() and bottom() name the last pixel inside the box: corners (10,10) and (50,30)
        // give a width of 41, and the right edge is drawn at column 50.
        const QRect edges[] = {{box.left(), box.top(), box.width(), 1},
                               {box.left(), box.bottom(), box.width(), 1},
                               {box.left(), box.top(), 1, box.height()},
                               {box.right(), box.top(), 1, box.height()}};
        for (const QRect &edge : edges) {
            aPainter.fillRect(edge, Qt::white);
            aPainter.fillRect(edge, dots);
        }
        if (f.SizeHandle) {
            const QRect square(f.X2 - handle, f.Y2 - handle, handle, handle);
            aPainter.fillRect(square, Qt::white);
            aPainter.fillRect(square.adjusted(1, 1, -1, -1), Qt::black);
        }
    }

    if (hasFocus()) {
        aPainter.save();
        aPainter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        aPainter.setBrush(Qt::NoBrush);
        aPainter.drawRect(QRect(0, 0, right - 1, bottom - 1));
        aPainter.restore();
    }
}

void TPMXDesignBoard::paintEvent(QPaintEvent *) {
    // A failed copy is dropped; the next paint tries again.
    try {
        QPainter painter(this);
        PaintTo(painter);
    } catch (...) {
    }
}

// ---------------------------------------------------------------- events

void TPMXDesignBoard::resizeEvent(QResizeEvent *aEvent) {
    QWidget::resizeEvent(aEvent);
    jxGuarded([&] { fModel->Resize(width(), height()); });
}

void TPMXDesignBoard::showEvent(QShowEvent *aEvent) {
    QWidget::showEvent(aEvent);
    jxGuarded([&] { TakeDevice(); });
}

void TPMXDesignBoard::focusInEvent(QFocusEvent *aEvent) {
    QWidget::focusInEvent(aEvent);
    jxGuarded([&] {
        fModel->FocusGained();
        // Activating the window gives the focus back without entering the board.
        if (aEvent->reason() != Qt::ActiveWindowFocusReason) fModel->DoEnter();
    });
}

void TPMXDesignBoard::focusOutEvent(QFocusEvent *aEvent) {
    QWidget::focusOutEvent(aEvent);
    jxGuarded([&] {
        // A popup takes the focus only for a while, so like a window switch it does not count as
        // leaving; FocusLost runs in either case, after DoExit.
        if (aEvent->reason() != Qt::ActiveWindowFocusReason && aEvent->reason() != Qt::PopupFocusReason)
            fModel->DoExit();
        fModel->FocusLost();
    });
}
