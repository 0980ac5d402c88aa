/*
 * Hosts fModel in a widget: mouse, wheel, key, focus, show and resize events are translated into
 * model calls, and the model can work back through the surface methods and the dialog hooks set in
 * the constructor. A paint copies the cached image at the pan offset, fills the rest with the
 * window colour and draws the drag frames and the focus line on top. Board keys take two steps:
 * event claims them ahead of the shortcuts, then keyPressEvent offers them to the model.
 */
#include "board/widgets/designboard.h"

#include "board/widgets/iteminputdlgs.h"

#include "foundation/widgets/eventguard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

Q_LOGGING_CATEGORY(lcBoard, "vsk.board")

TPMXDesignBoard::TPMXDesignBoard(QWidget *aParent)
    : QWidget(aParent), fModel(std::make_unique<TPmxDesignBoardModel>(false)) {
    setFocusPolicy(Qt::StrongFocus);
    // Under this attribute Qt does not clear the widget before a paint event, so PaintTo has to
    // cover the whole of rect() itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto makeBar = [this](Qt::Orientation orientation) {
        auto *bar = new QScrollBar(orientation, this);
        bar->setRange(TPmxBoardScrollbar::kMin, TPmxBoardScrollbar::kMax);
        bar->setPageStep(TPmxBoardScrollbar::kLargeChange);
        bar->setFocusPolicy(Qt::NoFocus);
        // Only the user's moves arrive here: the model's own positions are set with signals blocked.
        connect(bar, &QScrollBar::valueChanged, this, jxGuardedSlot(lcBoard(), this, [this, orientation](int value) {
                    fModel->ScrollbarScroll(orientation, value);
                }));
        return bar;
    };
    fScrollbarVer = makeBar(Qt::Vertical);
    fScrollbarHor = makeBar(Qt::Horizontal);
    fModel->SetScrollbarExtent(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    fModel->SetSurface(this);
    // Without tracking, Qt reports moves only while a button is held, and MouseMove would not see
    // the pointer hovering.
    setMouseTracking(true);
    // The hooks let the model ask for input without knowing the dialogs. Two of them capture this,
    // which holds because the destructor ends the model before the widget is gone.
    fModel->OnExecuteTextEingabeDialog = [](TPmxDesignBoardModel &, const QString &aLabel, QString &aText,
                                            int aNumberType) {
        return PmxTextEingabeExecute(aLabel, aText, aNumberType);
    };
    fModel->OnExecuteFrameFixValuesDialog = [this](TPmxDesignBoardModel &, TPmxPositionEditValues &aValues) {
        return TFormPmxDialogFrameFixValues::Execute(this, aValues);
    };
    fModel->OnExecuteTabellenvorgabenDialog = [this](TPmxDesignBoardModel &m, TPmxCreateTableItemsVorgabe &aVorgabe) {
        // Without a container the && stops before the dereference, and the hook returns false with
        // no dialog shown.
        return m.PmxContainer() && TFormPmxDialogTabellenvorgaben::Execute(this, aVorgabe, *m.PmxContainer());
    };
    TakeDevice();
    fModel->AfterConstruction();
    // The size is handed over here because Qt sends no resizeEvent for it until the widget is
    // shown.
    fModel->Resize(width(), height());
}

TPMXDesignBoard::~TPMXDesignBoard() {
    fModel->SetSurface(nullptr);
    fModel.reset();
}

// A Source that is null or of another class fails the cast, and the model is then given nullptr.
void TPMXDesignBoard::Assign(const QObject *Source) {
    const auto *board = qobject_cast<const TPMXDesignBoard *>(Source);
    fModel->Assign(board ? &board->Model() : nullptr);
}

// Runs at construction and at each show, as the widget may by then be on another screen. With size
// and dpi unchanged it returns early and spares the cache calls, which otherwise come after the
// setters so that the new values are already in the model.
void TPMXDesignBoard::TakeDevice() {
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
    case TPmxBoardCursor::SizeNWSE: setCursor(Qt::SizeFDiagCursor); break;
    case TPmxBoardCursor::Default:
    case TPmxBoardCursor::Cursor1: unsetCursor(); break;
    }
}

// A changed size leads to resizeEvent, which calls fModel->Resize, so a model that calls this can
// be re-entered before the call returns.
void TPMXDesignBoard::ResizeBoard(int aWidth, int aHeight) { resize(aWidth, aHeight); }

// ---------------------------------------------------------------- painting

void TPMXDesignBoard::PaintTo(QPainter &aPainter) {
    TPmxDesignBoardModel &m = *fModel;
    const bool barVer = m.ScrollbarVer().Visible;
    const bool barHor = m.ScrollbarHor().Visible;
    const int right = width() - (barVer ? m.ScrollbarExtent() : 0);
    const int bottom = height() - (barHor ? m.ScrollbarExtent() : 0);
    const QRect visible(0, 0, right + 1, bottom + 1);

    const QImage &cache = m.CacheBmp();
    const QPoint pan(m.CachebmpOffsetX(), m.CachebmpOffsetY());
    const QRect drawn = QRect(pan, cache.size()).intersected(visible.translated(pan)).intersected(visible);
    if (!drawn.isEmpty()) aPainter.drawImage(drawn.topLeft(), cache, drawn.translated(-pan));
    // What the cache does not cover: the strips a pan uncovers, the board
    // beyond the drawing and the corner between the two scroll bars.
    for (const QRect &rest : QRegion(rect()).subtracted(QRegion(drawn))) aPainter.fillRect(rest, palette().window());

    m.SetDragFrameIsSet(true);
    const QList<TPmxDragFrame> frames = m.DragFrames();
    // Every other pixel black on a white line, visible on any colour below;
    // filled as rectangles, the fastest way to put lines on the screen.
    const QBrush dots(Qt::black, Qt::Dense4Pattern);
    const int handle = TPmxDesignBoardModel::kSizeHandlePx;
    for (const TPmxDragFrame &f : frames) {
        const QRect box = QRect(QPoint(f.X1, f.Y1), QPoint(f.X2, f.Y2)).normalized();
        const QRect edges[] = {{box.left(), box.top(), box.width(), 1},
                               {box.left(), box.bottom(), box.width(), 1},
                               {box.left(), box.top(), 1, box.height()},
                               {box.right(), box.top(), 1, box.height()}};
        for (const QRect &edge : edges) {
            // The pattern brush paints only its black pixels, so white goes down first to fill the
            // gaps.
            aPainter.fillRect(edge, Qt::white);
            aPainter.fillRect(edge, dots);
        }
        if (f.SizeHandle) {
            // The handle sits at the frame's second corner as given, not at the normalized box:
            // with a handle of 8 and X2 at 100 it would cover columns 92 to 99.
            const QRect square(f.X2 - handle, f.Y2 - handle, handle, handle);
            aPainter.fillRect(square, Qt::white);
            aPainter.fillRect(square.adjusted(1, 1, -1, -1), Qt::black);
        }
    }

    if (hasFocus()) {
        aPainter.save();
        aPainter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        aPainter.setBrush(Qt::NoBrush);
        // A one-pixel pen puts drawRect's right line at x plus width: for a right of 383 that is
        // column 382, the last one beside the bar.
        aPainter.drawRect(QRect(0, 0, right - 1, bottom - 1));
        aPainter.restore();
    }
}

void TPMXDesignBoard::paintEvent(QPaintEvent *) {
    // A failed copy is dropped and logged; the next paint tries again.
    jxGuardedLogOnly(
        lcBoard(), QStringLiteral("TPMXDesignBoard.Paint"),
        [this] {
            QPainter painter(this);
            PaintTo(painter);
        },
        &fLoggedPaintErrors);
}

// ---------------------------------------------------------------- events

void TPMXDesignBoard::resizeEvent(QResizeEvent *aEvent) {
    QWidget::resizeEvent(aEvent);
    jxGuarded(lcBoard(), this, [&] { fModel->Resize(width(), height()); });
}

void TPMXDesignBoard::showEvent(QShowEvent *aEvent) {
    QWidget::showEvent(aEvent);
    jxGuarded(lcBoard(), this, [&] { TakeDevice(); });
}

void TPMXDesignBoard::focusInEvent(QFocusEvent *aEvent) {
    QWidget::focusInEvent(aEvent);
    jxGuarded(lcBoard(), this, [&] {
        fModel->FocusGained();
        // Activating the window gives the focus back without entering the board.
        if (aEvent->reason() != Qt::ActiveWindowFocusReason) fModel->DoEnter();
    });
}

void TPMXDesignBoard::focusOutEvent(QFocusEvent *aEvent) {
    QWidget::focusOutEvent(aEvent);
    jxGuarded(lcBoard(), this, [&] {
        if (aEvent->reason() != Qt::ActiveWindowFocusReason && aEvent->reason() != Qt::PopupFocusReason)
            fModel->DoExit();
        fModel->FocusLost();
    });
}

// ---------------------------------------------------------------- mouse and keys

namespace {
TShiftState ShiftOf(Qt::KeyboardModifiers aModifiers, Qt::MouseButtons aButtons) {
    TShiftState shift;
    if (aModifiers & Qt::ShiftModifier) shift |= ssShift;
    if (aModifiers & Qt::AltModifier) shift |= ssAlt;
    if (aModifiers & Qt::ControlModifier) shift |= ssCtrl;
    if (aButtons & Qt::LeftButton) shift |= ssLeft;
    if (aButtons & Qt::RightButton) shift |= ssRight;
    if (aButtons & Qt::MiddleButton) shift |= ssMiddle;
    return shift;
}

// buttons() gives the state after the event, so a release no longer lists the button let go;
// MouseUp gets that one as a separate argument.
TShiftState ShiftOf(const QMouseEvent *aEvent) { return ShiftOf(aEvent->modifiers(), aEvent->buttons()); }

// The keys the board handles itself.
bool IsBoardKey(const QKeyEvent *aEvent) {
    // The arrows, Delete and Escape count with any modifier, while a plain C, V or Insert is not
    // claimed and stays free for shortcuts.
    const Qt::KeyboardModifiers m = aEvent->modifiers();
    switch (aEvent->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
    case Qt::Key_Escape: return true;
    case Qt::Key_C:
    case Qt::Key_V: return (m & Qt::ControlModifier) != 0;
    case Qt::Key_Insert: return (m & (Qt::ControlModifier | Qt::ShiftModifier)) != 0;
    default: return false;
    }
}
} // namespace

void TPMXDesignBoard::mousePressEvent(QMouseEvent *aEvent) {
    const QPoint at = aEvent->position().toPoint();
    jxGuarded(lcBoard(), this, [&] { fModel->MouseDown(aEvent->button(), ShiftOf(aEvent), at.x(), at.y()); });
}

// Qt sends this event in place of the second press, so MouseDown is called here too; otherwise the
// model would get a MouseUp with no press before it.
void TPMXDesignBoard::mouseDoubleClickEvent(QMouseEvent *aEvent) {
    const QPoint at = aEvent->position().toPoint();
    jxGuarded(lcBoard(), this,
              [&] { fModel->MouseDown(aEvent->button(), ShiftOf(aEvent) | ssDouble, at.x(), at.y()); });
}

void TPMXDesignBoard::mouseMoveEvent(QMouseEvent *aEvent) {
    const QPoint at = aEvent->position().toPoint();
    jxGuarded(lcBoard(), this, [&] { fModel->MouseMove(ShiftOf(aEvent), at.x(), at.y()); });
}

void TPMXDesignBoard::mouseReleaseEvent(QMouseEvent *aEvent) {
    const QPoint at = aEvent->position().toPoint();
    jxGuarded(lcBoard(), this, [&] { fModel->MouseUp(aEvent->button(), ShiftOf(aEvent), at.x(), at.y()); });
}

void TPMXDesignBoard::wheelEvent(QWheelEvent *aEvent) {
    // Some systems turn a wheel with Shift held into a horizontal one.
    const QPoint delta = aEvent->angleDelta();
    // An angleDelta of (120, 0) gives 120, so a turn reported as horizontal still reaches the
    // model; with both axes set, y wins.
    const int wheelDelta = delta.y() != 0 ? delta.y() : delta.x();
    const QPoint at = aEvent->position().toPoint();
    // Accepted before the model runs, so the event does not go on to the parent widget whatever
    // the model does with it.
    aEvent->accept();
    jxGuarded(lcBoard(), this,
              [&] { fModel->DoMouseWheel(ShiftOf(aEvent->modifiers(), aEvent->buttons()), wheelDelta, at); });
}

// CNKeyDown is asked first and ends the matter by returning true. Otherwise KeyDown gets a local
// copy of the key, and a 0 left in it means the key was used up. A key that neither takes goes to
// the base class, which normally ignores it so that the parent gets its turn.
void TPMXDesignBoard::keyPressEvent(QKeyEvent *aEvent) {
    bool handled = false;
    jxGuarded(lcBoard(), this, [&] {
        const TShiftState shift = ShiftOf(aEvent->modifiers(), Qt::NoButton);
        if (fModel->CNKeyDown(aEvent->key(), shift)) {
            handled = true;
            return;
        }
        int key = aEvent->key();
        fModel->KeyDown(key, shift);
        handled = key == 0;
    });
    if (handled)
        aEvent->accept();
    else
        QWidget::keyPressEvent(aEvent);
}

// Qt sends ShortcutOverride before it tries the shortcuts. Accepting it makes Qt deliver the key
// as a normal key press, so Ctrl+C reaches keyPressEvent even where a menu action uses the same
// keys.
bool TPMXDesignBoard::event(QEvent *aEvent) {
    if (aEvent->type() == QEvent::ShortcutOverride && IsBoardKey(static_cast<QKeyEvent *>(aEvent))) {
        aEvent->accept();
        return true;
    }
    return QWidget::event(aEvent);
}
