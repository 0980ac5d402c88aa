// Painting and view of the board: the repaint bracket, the cache image in its
// drawing order, drag frames as state, zoom, offsets, sizes and scroll bars.

#include "board/boardmodel.h"

#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/pmxprocs.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr TColor clGreen = 0x008000;
// The canvas's dash: 18 pixels on, 6 off.
constexpr int kDashPeriod = 24;
constexpr int kDashGap = 6;

// A horizontal or vertical line of the canvas's pen colour from (x1, y1) to
// (x2, y2), the end pixel left out, solid or in the canvas's dash, drawn only
// where it crosses the device (a zoomed-in grid line can be far longer than
// the cache); a dashed line keeps its phase. One painter call per line: the
// grid has a hundred of them.
void AxisLine(TCanvas &aCanvas, int x1, int y1, int x2, int y2) {
    QPainter &painter = aCanvas.Painter();
    const QPaintDevice *device = painter.device();
    auto clip = [](int &from, int &to, int extent) {
        if (from > to) return false;
        // Moves a start before the device forward by whole dash periods only: -50 becomes -2,
        // since 50 / 24 * 24 is 48. Jumping straight to 0 would make the dashes crawl while
        // scrolling.
        if (from < 0) from += (-from) / kDashPeriod * kDashPeriod;
        to = std::min(to, extent);
        return from < to;
    };
    const bool vertical = x1 == x2;
    if (vertical ? x1 < 0 || x1 >= device->width() || !clip(y1, y2, device->height())
                 : y1 < 0 || y1 >= device->height() || !clip(x1, x2, device->width()))
        return;
    const QPoint from(x1, y1);
    // QRect(from, last) includes both corners, so the pixel left out at the end is taken off here.
    const QPoint last = vertical ? QPoint(x2, y2 - 1) : QPoint(x2 - 1, y2);
    const QColor color = ColorToQColor(aCanvas.Pen.Color);
    if (aCanvas.Pen.Style == TPenStyle::psSolid) {
        painter.fillRect(QRect(from, last), color);
        return;
    }
    // Width 0 is a cosmetic pen, one pixel wide under any transform, so the dash pattern counts in
    // pixels. The flat cap keeps dashes from growing into the gaps.
    QPen pen(color, 0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({kDashPeriod - kDashGap, kDashGap});
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.drawLine(from, last);
}
} // namespace

// ---------------------------------------------------------------- repaint bracket

void TPmxDesignBoardModel::RefreshCacheBmpBeginUpdate() {
    // A count of -10 turns both bracket calls into no-ops; any other negative count raises.
    // Otherwise brackets nest, and each begin needs its own end.
    if (fRefreshCacheBmpUpdateCount == -10) return;
    if (fRefreshCacheBmpUpdateCount < 0)
        RaiseJxError(QStringLiteral("TPMXDesignBoard.RefreshCacheBmpBeginUpdate"),
                     QStringLiteral("Während der Initialisierung darf kein RefreshCacheBmpBeginUpdate aufgerufen werden"));
    ++fRefreshCacheBmpUpdateCount;
}

void TPmxDesignBoardModel::RefreshCacheBmpEndUpdate(bool aDoRefreshCacheBmp) {
    if (fRefreshCacheBmpUpdateCount == -10) return;
    if (fRefreshCacheBmpUpdateCount <= 0)
        RaiseJxError(QStringLiteral("TPMXDesignBoard.RefreshCacheBmpEndUpdate"),
                     QStringLiteral("Fehlendes RefreshCacheBmpBeginUpdate"));
    // Counted down before the refresh: at the outermost end the count is 0 and the cache is drawn,
    // while in a nested end RefreshCacheBmp only notes the request.
    --fRefreshCacheBmpUpdateCount;
    if (aDoRefreshCacheBmp) RefreshCacheBmp();
}

void TPmxDesignBoardModel::RefreshCacheBmpEndUpdate() {
    RefreshCacheBmpEndUpdate(true);
    // Also reaches the screen when a nested end left the cache as it was.
    Paint();
}

// Ends a bracket and redraws only if something in it asked. The exchange reads this bracket's
// request and puts the outer one's back in a single step; at an inner level RefreshCacheBmp then
// sets the flag again, so neither request is lost.
void TPmxDesignBoardModel::RefreshCacheBmpEndUpdateWhenAsked(bool aOuterAsked) {
    RefreshCacheBmpEndUpdate(false);
    // Inside another bracket a redraw asked here stays asked there.
    if (std::exchange(fRefreshCacheBmpAsked, aOuterAsked)) RefreshCacheBmp();
    Paint();
}

void TPmxDesignBoardModel::RefreshCacheBmp(bool aForceUpdate) {
    // A call from the handler or from an item being drawn would recurse. It is dropped, not noted,
    // and aForceUpdate does not get past this test; it only overrides an open bracket.
    if (fIsRefreshingCacheBmp) return;
    if (!aForceUpdate && fRefreshCacheBmpUpdateCount != 0) {
        fRefreshCacheBmpAsked = true;
        return;
    }
    fRefreshCacheBmpAsked = false;
    fIsRefreshingCacheBmp = true;
    // The local copy makes sure the container switched off here is the one switched on again, even
    // if the handler exchanges fPmxContainer.
    TPmxContainer *container = fPmxContainer;
    if (container) container->FixedondesignboardEnabled = false;
    ++fRefreshCacheBmpCount;
    // Runs on every way out, exceptions included; a flag left set would block all later refreshes.
    const auto done = qScopeGuard([this, container] {
        fIsRefreshingCacheBmp = false;
        if (container) container->FixedondesignboardEnabled = true;
    });
    // The host's handler comes before the drawing, so what it changes on the board is already in
    // this picture.
    if (OnRefreshCacheBmp) OnRefreshCacheBmp(*this);
    RenderCache();
    Paint();
}

void TPmxDesignBoardModel::Paint() {
    if (fSurface) fSurface->PaintBoard();
}

void TPmxDesignBoardModel::RenderCache() {
    // Later steps paint over earlier ones: grid, guide lines when they belong behind, border,
    // background board, items, guide lines when they belong in front, and last the white mask.
    // Page coordinates become cache pixels by subtracting offX and offY.
    fCacheBmp.fill(Qt::white);
    QPainter painter(&fCacheBmp);
    TCanvas canvas(painter);

    const int offX = CmToPixelX(fDrawOffsetX);
    const int offY = CmToPixelY(fDrawOffsetY);
    const int w = CmToPixelX(DrawDrawWidth());
    const int h = CmToPixelY(DrawDrawHeight());

    if (fShowRuler && fScale > 0) PaintGrid(canvas, offX, offY, w, h);
    if (!fHilfslienieNachVorne) PaintHilfslinie(canvas, offX, offY);

    canvas.Pen = TPen{clSilver, 1, TPenStyle::psSolid};
    if (fShowBorder) {
        canvas.Brush.Style = TBrushStyle::bsClear;
        // The outline's right and bottom lie on the page's last pixels, inside the mask.
        canvas.Rectangle(-offX, -offY, w - offX, h - offY);
    }

    if (fDesignBoardBackground && fDesignBoardBackground->PmxContainer())
        fDesignBoardBackground->PmxContainer()->Draw(fDrawOffsetX, fDrawOffsetY, canvas, fScale, PmxDtAll,
                                                     fClipRegion);
    if (fPmxContainer) fPmxContainer->Draw(fDrawOffsetX, fDrawOffsetY, canvas, fScale, PmxDtAll, fClipRegion);

    canvas.Pen.Width = 1;
    if (fHilfslienieNachVorne) PaintHilfslinie(canvas, offX, offY);

    // Whites out what was painted outside the page, in four strips. With offX = -20 and w = 300
    // the page covers x 20 to 320, so the strips cover 0 to 20 and everything from 320 on. Coming
    // last, they also cover guide lines and items that stick out. Unless
    // SchnittmarkenueberhangWert is zero the strips are left out.
    if (fClipRegion && fPmxContainer && TightZero(fPmxContainer->SchnittmarkenueberhangWert())) {
        const int bw = fCacheBmp.width();
        const int bh = fCacheBmp.height();
        canvas.Brush = TBrush{clWhite, TBrushStyle::bsSolid};
        canvas.Pen = TPen{clWhite, 0, TPenStyle::psSolid};
        canvas.Rectangle(0, 0, -offX, bh);
        canvas.Rectangle(0, 0, bw, -offY);
        canvas.Rectangle(w - offX, 0, bw, bh);
        canvas.Rectangle(0, h - offY, bw, bh);
    }
}

void TPmxDesignBoardModel::PaintGrid(TCanvas &aCanvas, int offX, int offY, int w, int h) {
    // The label size follows the zoom: 9 points at scale 1. At scale 0.05 it rounds to 0, which is
    // no valid point size, so the labels are dropped and only the lines are drawn.
    const int fontSize = static_cast<int>(std::nearbyint(fScale * 9));
    aCanvas.Font = TFont(QFont(QStringLiteral("Arial")), clSilver);
    if (fontSize > 0) aCanvas.Font.setPointSize(fontSize);
    aCanvas.Brush.Style = TBrushStyle::bsClear;
    // The labels' cell tops, as the canvas writes text; font and pen set once for all.
    QPainter &painter = aCanvas.Painter();
    // drawText places the baseline, while the labels are stored by their top edge; the ascent
    // makes up the difference.
    const int ascent = QFontMetrics(aCanvas.Font, painter.device()).ascent();
    QList<std::pair<QPoint, int>> labels;
    const TPen solid{clSilver, 1, TPenStyle::psSolid};
    const TPen dashed{clSilver, 1, TPenStyle::psDash};
    auto line = [&aCanvas](const TPen &pen, int x1, int y1, int x2, int y2) {
        aCanvas.Pen = pen;
        AxisLine(aCanvas, x1, y1, x2, y2);
    };
    const QSize size = fCacheBmp.size();
    auto label = [&labels, fontSize, size](int x, int y, int cm) {
        // Labels right of or below the cache are not even collected; at a high zoom that is most
        // of them.
        if (fontSize > 0 && x < size.width() && y < size.height()) labels.append({QPoint(x, y), cm});
    };

    // Whole centimetres solid and labelled, half ones dashed; within the
    // drawing (the first line at or beyond its edge still drawn) and below 200 cm.
    int last = 0;
    // With 40 pixels per cm and w = 100 this draws lines at 0, 20, 40, 60, 80 and 100; the one at
    // 100 ends the loop. The variable last holds page pixels without the offset, so it compares
    // directly with w.
    for (int cm = 0; last < w && cm < kGridLimitCm; ++cm) {
        last = CmToPixelX(cm);
        line(solid, last - offX, -offY, last - offX, h - offY);
        // The number stands at the page's top edge, or at the cache's top once that edge is
        // scrolled out of view.
        label(last - offX, std::max(0, -offY), cm);
        if (last < w) {
            last = CmToPixelX(cm + 0.5);
            line(dashed, last - offX, -offY, last - offX, h - offY);
        }
    }
    // Starts again from 0: the value left by the vertical lines could already exceed h and
    // suppress the horizontal ones.
    last = 0;
    for (int cm = 0; last < h && cm < kGridLimitCm; ++cm) {
        last = CmToPixelY(cm);
        line(solid, -offX, last - offY, w - offX, last - offY);
        label(std::max(0, -offX), last - offY, cm);
        if (last < h) {
            last = CmToPixelY(cm + 0.5);
            line(dashed, -offX, last - offY, w - offX, last - offY);
        }
    }
    // Drawn after all the lines, so no line crosses a number and the painter's font and pen are
    // set once instead of per label.
    if (labels.isEmpty()) return;
    painter.setFont(aCanvas.Font);
    painter.setPen(ColorToQColor(clSilver));
    for (const auto &[at, cm] : labels) painter.drawText(QPoint(at.x(), at.y() + ascent), QString::number(cm));
}

void TPmxDesignBoardModel::PaintHilfslinie(TCanvas &acanvas, int aOffsetX, int aOffsetY) {
    if (!fShowHelplines) return;
    acanvas.Pen = TPen{clGreen, 1, TPenStyle::psDash};
    // The :: picks the free functions that take the canvas; the members of the same name would
    // hide them. The lines' positions are cm on the page, and the lines run only across the page,
    // not the whole cache.
    const int w = ::CmToPixelX(acanvas, DrawDrawWidth(), fScale);
    const int h = ::CmToPixelY(acanvas, DrawDrawHeight(), fScale);
    for (double y : fHilfslinienHorList) {
        const int py = ::CmToPixelY(acanvas, y, fScale) - aOffsetY;
        AxisLine(acanvas, -aOffsetX, py, w - aOffsetX, py);
    }
    for (double x : fHilfslinienVerList) {
        const int px = ::CmToPixelX(acanvas, x, fScale) - aOffsetX;
        AxisLine(acanvas, px, -aOffsetY, px, h - aOffsetY);
    }
}

// ---------------------------------------------------------------- drag frames

TPmxDragFrame TPmxDesignBoardModel::DrawDragFrame(double aLeft, double aTop, double aWidth, double aHeight) const {
    TPmxDragFrame frame;
    frame.X1 = CmToPixelX(aLeft);
    // Converts the sum of left and width rather than adding two converted values, so the far edge
    // is rounded once and items with a common right edge get the same X2.
    frame.X2 = CmToPixelX(aLeft + aWidth);
    frame.Y1 = CmToPixelY(aTop);
    frame.Y2 = CmToPixelY(aTop + aHeight);
    frame.SizeHandle = Selection().Count() == 1;
    return frame;
}

QList<TPmxDragFrame> TPmxDesignBoardModel::DragFrames() const {
    QList<TPmxDragFrame> frames;
    const TGesture &g = fGesture;
    // Works out the frames from the current gesture, in cm relative to the visible corner. While
    // an area is being marked, the frame starts at the mouse-down point and the drag offset is its
    // size, negative when dragged left or up.
    if (g.IsBereichmarkieren) {
        frames.append(DrawDragFrame(g.MouseDownPosCmX - fDrawOffsetX, g.MouseDownPosCmY - fDrawOffsetY, g.DragOffsetX,
                                    g.DragOffsetY));
        return frames;
    }
    const TPmxBoardSelection &selection = Selection();
    if (g.IsSizeing) {
        // At(0) needs an entry; here an empty selection gives no frame, whereas
        // ReverseAllDragFrames raises for the same state.
        if (selection.IsEmpty()) return frames;
        // Frames show where the items are painted (a turned text beside its box).
        const QRectF r = selection.At(0)->PaintedRect();
        frames.append(DrawDragFrame(r.left() - fDrawOffsetX, r.top() - fDrawOffsetY, r.width() + g.DragOffsetX,
                                    r.height() + g.DragOffsetY));
        return frames;
    }
    // Until the move is accepted the frames stay on their items. After that an item at 5 cm, with
    // the view at 2 cm and a drag of 1 cm, gets its frame at 4 cm.
    const double dx = g.DragMoveAccepted ? g.DragOffsetX : 0.0;
    const double dy = g.DragMoveAccepted ? g.DragOffsetY : 0.0;
    frames.reserve(selection.Count());
    for (TPmxDrawItem *item : selection.Items()) {
        const QRectF r = item->PaintedRect();
        frames.append(DrawDragFrame(r.left() + dx - fDrawOffsetX, r.top() + dy - fDrawOffsetY, r.width(), r.height()));
    }
    return frames;
}

void TPmxDesignBoardModel::ReverseAllDragFrames() {
    // Draws and inverts nothing itself: it settles whether a drag counts as a move and asks for a
    // repaint, which can fetch the frames from DragFrames.
    TGesture &g = fGesture;
    if (!g.IsBereichmarkieren) {
        if (g.IsSizeing) {
            if (Selection().IsEmpty())
                RaiseJxError(QStringLiteral("TPMXDesignBoard.ReverseAllDragFrames"),
                             QStringLiteral("kann nicht sein, dass kein Element markiert ist"));
        } else if (std::fabs(g.DragOffsetX) > PixelToCmX(kDragMoveThresholdPx) ||
                   std::fabs(g.DragOffsetY) > PixelToCmY(kDragMoveThresholdPx)) {
            // Set here and not cleared here, so dragging back to the start keeps the move
            // accepted. The threshold is converted from pixels, which ties it to the hand's
            // movement at any zoom.
            g.DragMoveAccepted = true;
        }
    }
    Paint();
}

void TPmxDesignBoardModel::HideDragFrames() {
    // Hide and Show each act only when the flag differs, so repeated calls cost no repaint. If
    // ReverseAllDragFrames raises, the flag keeps its old value.
    if (!fDragFrameIsSet) return;
    ReverseAllDragFrames();
    fDragFrameIsSet = false;
}

void TPmxDesignBoardModel::ShowDragFrames() {
    if (fDragFrameIsSet) return;
    ReverseAllDragFrames();
    fDragFrameIsSet = true;
}

// ---------------------------------------------------------------- conversions

int TPmxDesignBoardModel::CmToPixelX(double cm) const { return CmToPixel(fDpiX, cm, fScale); }
int TPmxDesignBoardModel::CmToPixelY(double cm) const { return CmToPixel(fDpiY, cm, fScale); }
double TPmxDesignBoardModel::PixelToCmX(int px) const { return PixelToCm(fDpiX, px, fScale); }
double TPmxDesignBoardModel::PixelToCmY(int px) const { return PixelToCm(fDpiY, px, fScale); }
// The same conversion as in RenderCache, so these pixels match the offset the cache was painted
// with as long as offset and scale have not changed since.
int TPmxDesignBoardModel::DrawOffsetXPx() const { return CmToPixelX(fDrawOffsetX); }
int TPmxDesignBoardModel::DrawOffsetYPx() const { return CmToPixelY(fDrawOffsetY); }

// ---------------------------------------------------------------- zoom and offsets

void TPmxDesignBoardModel::SetScale(double value) {
    // The comparisons in std::clamp do not catch NaN, which would then spoil every conversion.
    if (std::isnan(value)) return;
    // A scale of 0 could never zoom back and would make every length 0.
    const double scale = std::clamp(value, kMinScale, kMaxScale);
    // The scale the board has: nothing to draw anew.
    if (scale == fScale) return;
    InRefreshBracket([&] {
        // The scale has to be set first: DrawsizeChanged converts the drawing's size with it.
        fScale = scale;
        DrawsizeChanged();
    });
}

void TPmxDesignBoardModel::ZoomToPosition(double aleft, double atop, double awidth, double aheight) {
    // Both offsets and the scale change in there; the bracket holds their redraw requests back.
    // The event follows once it is closed, even when the scale stayed the same.
    InRefreshBracket([&] { ZoomToArea(aleft, atop, awidth, aheight); });
    if (OnDesignBoardZoomed) OnDesignBoardZoomed(*this);
}

void TPmxDesignBoardModel::ZoomToArea(double aleft, double atop, double awidth, double aheight) {
    // An area dragged to the left or upwards has a negative size; its true corner is then start
    // plus size.
    SetDrawOffsetX(awidth >= 0 ? aleft : aleft + awidth);
    SetDrawOffsetY(aheight >= 0 ? atop : atop + aheight);
    // The board's visible size in cm at the present scale. The larger of the two ratios decides,
    // so the whole area fits: a board showing 20 x 10 cm and an area of 5 x 5 give 0.25 and 0.5,
    // and scale 1 becomes 2. An area without extent, or a board without size, only moves the view.
    double a = PixelToCmX(fBoardWidth);
    double b = PixelToCmY(fBoardHeight);
    if (!doubZero(a) && !doubZero(b)) {
        const double rh = std::fabs(aheight) / b;
        const double rw = std::fabs(awidth) / a;
        const double d = rw > rh ? rw : rh;
        if (!doubZero(d)) SetScale(fScale / d);
    }
}

void TPmxDesignBoardModel::SetDrawOffsetX(double value) { SetDrawOffset(value, fDrawOffsetY); }

void TPmxDesignBoardModel::SetDrawOffsetY(double value) { SetDrawOffset(fDrawOffsetX, value); }

// Stores the offset as given, without limiting it to the scroll range; only the bar positions are
// limited. Callers that need the limit apply ClampDrawOffset.
void TPmxDesignBoardModel::SetDrawOffset(double x, double y) {
    fDrawOffsetX = x;
    fDrawOffsetY = y;
    ScrollbarPositionsFromOffsets();
    RefreshCacheBmp();
}

void TPmxDesignBoardModel::SetDrawOffsetPx(int aX, int aY) { SetDrawOffset(PixelToCmX(aX), PixelToCmY(aY)); }

void TPmxDesignBoardModel::AddDrawOffsetPx(int aX, int aY) {
    // Adds in cm, so the present offset is not rounded to whole pixels and small steps do not
    // drift.
    SetDrawOffset(fDrawOffsetX + PixelToCmX(aX), fDrawOffsetY + PixelToCmY(aY));
}

void TPmxDesignBoardModel::ScrollTop() { SetDrawOffsetY(0); }

void TPmxDesignBoardModel::ScrollLeft() { SetDrawOffsetX(0); }

// A drawing shorter than the board stays at the top instead of getting a negative offset.
void TPmxDesignBoardModel::ScrollBottom() { SetDrawOffsetY(std::max(0.0, DrawDrawHeight() - PixelToCmY(fBoardHeight))); }

void TPmxDesignBoardModel::ScrollRight() { SetDrawOffsetX(DrawDrawWidth() - PixelToCmX(fBoardWidth)); }

void TPmxDesignBoardModel::SetCachebmpOffset(int aX, int aY) {
    fCachebmpOffsetx = aX;
    fCachebmpOffsety = aY;
    // The cache keeps its content; a repaint is enough and no item is drawn again.
    Paint();
}

// ---------------------------------------------------------------- sizes

void TPmxDesignBoardModel::SetCacheSize(int aWidth, int aHeight) {
    // A QImage with a side of 0 is null and cannot be painted on.
    aWidth = std::max(1, aWidth);
    aHeight = std::max(1, aHeight);
    if (fCacheBmp.width() == aWidth && fCacheBmp.height() == aHeight) return;
    // The new image's pixels are undefined until RenderCache fills it, and it does not take over
    // the old one's resolution, hence SetDpi with unchanged values.
    fCacheBmp = QImage(aWidth, aHeight, QImage::Format_RGB32);
    SetDpi(fDpiX, fDpiY);
}

void TPmxDesignBoardModel::CacheBmpToScreensize() {
    SetCacheSize(fScreenSize.width(), fScreenSize.height());
    // Forced, so it draws even inside an open bracket.
    RefreshCacheBmp(true);
}

void TPmxDesignBoardModel::CacheBmpToDrawsize() {
    int w, h;
    if (fIsPreview) {
        w = fBoardWidth;
        h = fBoardHeight;
    } else {
        w = CmToPixelX(DrawDrawWidth() + 0.2);
        h = CmToPixelY(DrawDrawHeight() + 0.2);
    }
    // The screen size caps the cache, so memory does not grow with the zoom: 21.2 cm at 40 pixels
    // per cm need 848 pixels, at four times the scale 3392, of which a 1920 pixel screen keeps
    // 1920.
    SetCacheSize(std::min(w, fScreenSize.width()), std::min(h, fScreenSize.height()));
}

void TPmxDesignBoardModel::DrawsizeChanged() {
    CacheBmpToDrawsize();
    UpdateScrollbars();
}

void TPmxDesignBoardModel::MinmizeCacheBmp() {
    // One pixel rather than an empty image, so painting still has a valid target.
    // CacheBmpToDrawsize or CacheBmpToScreensize brings the full size back.
    fCacheBmp = QImage(1, 1, QImage::Format_RGB32);
    SetDpi(fDpiX, fDpiY);
}

void TPmxDesignBoardModel::DesignboardAjust() {
    // The same 0.2 cm margin as in CacheBmpToDrawsize, so board and cache agree unless the screen
    // size caps the cache or a preview is shown.
    const int w = CmToPixelX(DrawDrawWidth() + 0.2);
    const int h = CmToPixelY(DrawDrawHeight() + 0.2);
    fBoardWidth = w;
    fBoardHeight = h;
    if (fSurface) fSurface->ResizeBoard(w, h);
    CacheBmpToDrawsize();
}

void TPmxDesignBoardModel::DesignboardsizeToDrawsize() {
    // The vertical bar takes its room from the width and the horizontal one from the height, so
    // each is added to the other axis.
    const int w = CmToPixelX(DrawDrawWidth()) + (fScrollbarVer.Visible ? fScrollbarExtent : 0);
    const int h = CmToPixelY(DrawDrawHeight()) + (fScrollbarHor.Visible ? fScrollbarExtent : 0);
    fBoardWidth = w;
    fBoardHeight = h;
    if (fSurface) fSurface->ResizeBoard(w, h);
}

void TPmxDesignBoardModel::Resize(int aWidth, int aHeight) {
    fBoardWidth = std::max(0, aWidth);
    fBoardHeight = std::max(0, aHeight);
    // The bars come first because they may change the offsets, which the redraw at the end uses.
    UpdateScrollbars();
    CacheBmpToDrawsize();
    RefreshCacheBmp();
}

// ---------------------------------------------------------------- scroll bars

void TPmxDesignBoardModel::UpdateScrollbars() {
    if (fIsPreview) return;
    const int W = CmToPixelX(DrawDrawWidth());
    const int H = CmToPixelY(DrawDrawHeight());
    // A bar takes room from the other axis: a drawing that fits only beside
    // the other bar needs a bar of its own.
    bool hor = W > fBoardWidth;
    bool ver = H > fBoardHeight;
    for (int pass = 0; pass < 2; ++pass) {
        // Example: a 500 x 400 board with bars of 16 and a drawing of 490 x 450. The height needs
        // a vertical bar, which leaves 484 of the width, so 490 now needs a horizontal bar too.
        hor = hor || (ver && W > fBoardWidth - fScrollbarExtent);
        ver = ver || (hor && H > fBoardHeight - fScrollbarExtent);
    }
    auto update = [this](TPmxBoardScrollbar &bar, double &offset, bool needed) {
        // A bar that is not needed, or is switched off by fShowScroller, returns its axis to the
        // drawing's start.
        bar.Visible = needed && fShowScroller;
        if (!bar.Visible) {
            offset = 0;
            bar.Position = 0;
        }
    };
    // Both bars must be settled before the clamping and the layout below, since each bar's range
    // and length depend on whether the other one shows.
    update(fScrollbarHor, fDrawOffsetX, hor);
    update(fScrollbarVer, fDrawOffsetY, ver);
    // After a zoom or a new size the view stays within what the bars reach.
    fDrawOffsetX = ClampDrawOffset(Qt::Horizontal, fDrawOffsetX);
    fDrawOffsetY = ClampDrawOffset(Qt::Vertical, fDrawOffsetY);
    LayoutScrollbars();
    ScrollbarPositionsFromOffsets();
}

// How far the offset can go, in cm: the hidden part plus 1 cm, or 0 when all fits. With 1000
// pixels of drawing, 800 visible and 40 pixels per cm that is 5 + 1 = 6.
double TPmxDesignBoardModel::ScrollRangeCm(Qt::Orientation aBar) const {
    if (aBar == Qt::Horizontal) {
        const int visible = fBoardWidth - (fScrollbarVer.Visible ? fScrollbarExtent : 0);
        const int W = CmToPixelX(DrawDrawWidth());
        return W > visible ? PixelToCmX(W - visible) + 1 : 0;
    }
    const int visible = fBoardHeight - (fScrollbarHor.Visible ? fScrollbarExtent : 0);
    const int H = CmToPixelY(DrawDrawHeight());
    return H > visible ? PixelToCmY(H - visible) + 1 : 0;
}

double TPmxDesignBoardModel::ClampDrawOffset(Qt::Orientation aBar, double aOffset) const {
    // ScrollRangeCm does not go below 0, so the bounds are in the order std::clamp requires.
    return std::clamp(aOffset, 0.0, ScrollRangeCm(aBar));
}

void TPmxDesignBoardModel::ScrollbarPositionsFromOffsets() {
    auto position = [](double offset, double range) {
        // Guards the division for a drawing that fits. The limits below are tested on the double
        // before the cast, because converting NaN or a value beyond int is undefined. Offset 3 in
        // a range of 6 gives 50; offset 10 gives 167 and ends at 100.
        if (!(range > 0)) return TPmxBoardScrollbar::kMin;
        const double p = std::nearbyint(offset * TPmxBoardScrollbar::kMax / range);
        if (!(p > TPmxBoardScrollbar::kMin)) return TPmxBoardScrollbar::kMin;
        return p < TPmxBoardScrollbar::kMax ? static_cast<int>(p) : TPmxBoardScrollbar::kMax;
    };
    if (fScrollbarHor.Visible) fScrollbarHor.Position = position(fDrawOffsetX, ScrollRangeCm(Qt::Horizontal));
    if (fScrollbarVer.Visible) fScrollbarVer.Position = position(fDrawOffsetY, ScrollRangeCm(Qt::Vertical));
    ScrollbarsChanged();
}

void TPmxDesignBoardModel::LayoutScrollbars() {
    const int e = fScrollbarExtent;
    // Each bar stops short where the other one shows, leaving the corner free: on a 500 x 400
    // board with bars of 16 the vertical one is 384 long and the horizontal one 484.
    fScrollbarVer.Geometry =
        QRect(fBoardWidth - e, 0, e, fBoardHeight - (fScrollbarHor.Visible ? e : 0));
    fScrollbarHor.Geometry =
        QRect(0, fBoardHeight - e, fBoardWidth - (fScrollbarVer.Visible ? e : 0), e);
}

void TPmxDesignBoardModel::ScrollbarsChanged() {
    if (fSurface) fSurface->ScrollbarsChanged();
}

void TPmxDesignBoardModel::ScrollbarScroll(Qt::Orientation aBar, int aPosition) {
    // The part of the drawing the visible board does not show, plus 1 cm.
    const double offset = aPosition * ScrollRangeCm(aBar) / TPmxBoardScrollbar::kMax;
    // The reverse of ScrollbarPositionsFromOffsets, which runs again through the offset setter:
    // position 50 in a range of 6 cm gives offset 3, and that gives 50 back, so the bar does not
    // jump under the mouse.
    if (aBar == Qt::Horizontal) {
        fScrollbarHor.Position = aPosition;
        SetDrawOffsetX(offset);
    } else {
        fScrollbarVer.Position = aPosition;
        SetDrawOffsetY(offset);
    }
}
