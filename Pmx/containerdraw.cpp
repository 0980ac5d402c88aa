// Drawing a whole container: the background container first, then the items
// of shown layers in z-order with bleed, watermarks of hidden items, anchor
// marks and red placeholders for switched-off layers; and a page inside crop
// marks and register crosses.

#include "Pmx/container.h"
#include "Pmx/diaction.h"
#include "Pmx/diobjektgruppe.h"
#include "Pmx/pmxprocs.h"

#include <QPaintDevice>
#include <QPainter>
#include <QScopeGuard>

#include <cmath>

namespace {
constexpr double kTouchTolerance = 0.001; // cm an item may lie short of the right or bottom page edge
constexpr double kZeroLeftTop = 1e-11;    // a left or top this close to 0 touches the page edge

// The painter's present clip rectangle in logical pixels (the whole device without clipping).
QRect PresentClipRect(QPainter &painter) {
    // toAlignedRect rounds outward, so a partly covered pixel at the edge of the clip still
    // belongs to the result.
    if (painter.hasClipping()) return painter.clipBoundingRect().toAlignedRect();
    const QPaintDevice *device = painter.device();
    const QRectF deviceRect(0, 0, device->width(), device->height());
    // The device rectangle is mapped back through the inverted transform, so both branches answer
    // in the logical coordinates that setClipRect expects.
    return painter.combinedTransform().inverted().mapRect(deviceRect).toAlignedRect();
}
} // namespace

// Draw calls this before SetUpDrawItems runs, because the edge tests there read Right() and
// Bottom(), which must already fit the content.
void TPmxContainer::RefreshDrawItemSize(TCanvas &aCanvas) {
    for (size_t i = 0; i < fItemlist.size(); ++i) fItemlist[i]->RefreshSizeFromContent(aCanvas);
}

// Draws the background container first and then the own items, so the own items cover the
// background. The scope guards unwind in reverse order: pen, brush and font go back first, then
// the painter state, and the depth counter comes down last, also when an item throws.
void TPmxContainer::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType,
                         bool aClipRegion) {
    // A container is never drawn inside itself.
    if (fDrawingDepth > 0) return;
    // The counter must come down on every way out. Left above 0, it would make each later Draw of
    // this container return at once.
    ++fDrawingDepth;
    const auto leave = qScopeGuard([this] { --fDrawingDepth; });

    RefreshDrawItemSize(aCanvas);

    QPainter &painter = aCanvas.Painter();
    painter.save();
    const auto unclip = qScopeGuard([&painter] { painter.restore(); });
    if (aClipRegion) {
        QRect clip = PresentClipRect(painter);
        // Only the left edge moves, to the outer end of the bleed; setLeft keeps the right edge in
        // place. With offsetX = -2 and an overhang of 0.3 the clip starts at 2 - 0.3 = 1.7 cm.
        clip.setLeft(CmToPixelX(aCanvas, -offsetX - fSchnittmarkenueberhangWert, scale));
        painter.setClipRect(clip, Qt::ReplaceClip);
    }

    const TPen pen = aCanvas.Pen;
    const TBrush brush = aCanvas.Brush;
    const TFont font = aCanvas.Font;
    const auto restore = qScopeGuard([&] {
        aCanvas.Pen = pen;
        aCanvas.Brush = brush;
        aCanvas.Font = font;
    });
    aCanvas.Pen.Width = 0;

    // The background takes over bleed, layers and hidden items from this container, so both follow
    // the same settings in this pass. A background that is already being drawn is passed over,
    // which ends a cycle of containers referring to each other.
    if (TPmxContainer *background = FBackgroundConatiner1; background && !background->IsDrawing()) {
        background->SetSchnittmarkenueberhangWert(fSchnittmarkenueberhangWert);
        background->SetSchnittmarkeErweitern(FSchnittmarkeErweitern);
        background->AssignLayer(*this);
        background->AusgeblendeteItems().Assign(fAusgeblendeteItems);
        // The items of both containers are prepared before the background paints anything.
        // DrawItems prepares the own items once more, so PrepareDraw must stand being called
        // repeatedly within one Draw.
        background->PrepareDrawItems(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
        PrepareDrawItems(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
        background->Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType, aClipRegion);
    }
    DrawItems(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
}

// Hands the drawing settings of this container down to the items of shown layers, and to
// containers shown by object-group items. Items of switched-off layers keep what they were given
// last.
void TPmxContainer::SetUpDrawItems() {
    const double pageWidth = DrawDrawWidth();
    const double pageHeight = DrawDrawHeight();
    for (size_t i = 0; i < fItemlist.size(); ++i) {
        TPmxDrawItem *item = fItemlist[i].get();
        if (!EnabledLayer(item->LayerNr())) continue;

        item->SetSchnittmarkeErweitern(FSchnittmarkeErweitern);
        // The sides are emptied first, so an item that has moved away from the edge, or a pass
        // without extension, does not keep the bleed of an earlier pass.
        item->SetSchnittmarkenueberhang(TSchnittmarkenueberhangSet());
        if (FSchnittmarkeErweitern) {
            TSchnittmarkenueberhangSet sides;
            if (fSchnittmarkenueberhang.Contains(pmxsuhLeft) && std::fabs(item->Left().SimpleValue()) < kZeroLeftTop)
                sides.Include(pmxsuhLeft);
            if (fSchnittmarkenueberhang.Contains(pmxsuhTop) && std::fabs(item->Top().SimpleValue()) < kZeroLeftTop)
                sides.Include(pmxsuhTop);
            // Only a lower bound is tested, so an item reaching past the page edge counts as
            // touching too. On a page 21 cm wide, an item ending at 20.9995 gets the bleed and one
            // ending at 20.998 does not.
            if (fSchnittmarkenueberhang.Contains(pmxsuhRight) &&
                item->Right().SimpleValue() + kTouchTolerance > pageWidth)
                sides.Include(pmxsuhRight);
            if (fSchnittmarkenueberhang.Contains(pmxsuhBottom) &&
                item->Bottom().SimpleValue() + kTouchTolerance > pageHeight)
                sides.Include(pmxsuhBottom);
            item->SetSchnittmarkenueberhang(sides);
            item->SetSchnittmarkenueberhangWert(fSchnittmarkenueberhangWert);
        }

        if (const auto *group = jx_cast<TPmxDIObjektGruppe>(item))
            if (TPmxContainer *shown = group->PmxContainer(); shown && !shown->IsDrawing()) {
                // A nested container needs the same hidden items and layers as this one, or an
                // item hidden here would still appear inside the group.
                shown->AusgeblendeteItems().Assign(fAusgeblendeteItems);
                shown->AssignLayer(*this);
                shown->SetUnvisibleLayerRed(FUnvisibleLayerRed);
            }
    }
}

// SetUpDrawItems comes first so that PrepareDraw already finds the bleed sides. Hidden items are
// left out, so one drawn as a watermark gets no PrepareDraw from here.
void TPmxContainer::PrepareDrawItems(double offsetX, double OffsetY, TCanvas &aCanvas, double scale,
                                     TPmxDrawType PmxDrawType) {
    SetUpDrawItems();
    for (const auto &each : fItemlist) {
        TPmxDrawItem *item = each.get();
        if (EnabledLayer(item->LayerNr()) && !ItemIstAusgeblendet(item) && !item->AusgeblendetwegenBezugsElement())
            item->PrepareDraw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    }
}

void TPmxContainer::DrawItems(double offsetX, double OffsetY, TCanvas &aCanvas, double scale,
                              TPmxDrawType PmxDrawType) {
    PrepareDrawItems(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    const bool watermark = ShowHiddenAsWatermark();
    // List order is the z-order: a later item paints over an earlier one.
    for (size_t i = 0; i < fItemlist.size(); ++i) {
        TPmxDrawItem *item = fItemlist[i].get();
        if (!EnabledLayer(item->LayerNr())) continue;

        // An item is hidden either by the container's own list or by way of its reference element;
        // both lead to the same treatment.
        const bool hidden = ItemIstAusgeblendet(item) || item->AusgeblendetwegenBezugsElement();
        if (!hidden) {
            item->Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
            item->DrawConncetionHilight(aCanvas, AnchorHilightData(item), scale, OffsetY, offsetX);
        } else if (watermark) {
            // The grey hatching goes down first so that the item, drawn with PmxDtAusgeblendet in
            // place of the caller's type, lies over it.
            item->DrawBackgroundRectangle(offsetX, OffsetY, aCanvas, scale, TBrushStyle::bsBDiagonal,
                                          RGBToColor(128, 128, 128));
            item->Draw(offsetX, OffsetY, aCanvas, scale, PmxDtAusgeblendet);
            item->DrawConncetionHilight(aCanvas, AnchorHilightData(item), scale, OffsetY, offsetX);
        }
        // Connection errors are marked for hidden items as well, even when no watermark is drawn
        // for them.
        item->DrawConncetionError(aCanvas, scale, OffsetY, offsetX);
    }

    if (!FUnvisibleLayerRed) return;
    // A second pass puts the red placeholders above everything drawn in the first one, whatever
    // their place in the list.
    for (size_t i = 0; i < fItemlist.size(); ++i) {
        TPmxDrawItem *item = fItemlist[i].get();
        if (EnabledLayer(item->LayerNr())) continue;
        // The dummy takes over nothing but the position of the item, so the hatching covers the
        // item's area without showing its content. It lives for one pass of the loop only.
        TPmxDiDummy placeholder;
        placeholder.SetParentContainerNotUsed(true);
        placeholder.SetName(QStringLiteral("lDummyDrawItem"));
        placeholder.AssignPosition(*item);
        placeholder.DrawBackgroundRectangle(offsetX, OffsetY, aCanvas, scale, TBrushStyle::bsBDiagonal, clRed);
    }
}

// Moves the page right and down by the room the marks need, and draws marks and crosses around the
// trimmed size. The bleed comes either from items that grow at the page edge or from enlarging the
// whole page, never from both.
void TPmxContainer::DrawMitSchnittmarke(double aoffsetX, double aOffsetY, TCanvas &aCanvas, double aScale,
                                        TPmxDrawType aPmxDrawType, double aSchnittmarkenabstand,
                                        double aSchnittmarkenlaenge, double aLegekreuzAbstand, double aLegekreuzDM,
                                        bool aSchnittmarkenImVordergrund, double aFarbFlaechenUeberhangWert,
                                        bool aFarbFlaechenUeberhangDurchVergroessern) {
    const double W = DrawDrawWidth();
    const double H = DrawDrawHeight();
    const double u = aFarbFlaechenUeberhangWert;
    // Room for the marks beside the page: a distance of 0.3 and a length of 0.5 put the page
    // corner at 0.8 cm when the offsets are 0.
    const double h = aSchnittmarkenabstand + aSchnittmarkenlaenge;

    // When the page is enlarged the overhang value is 0 and the extension is off, so the items do
    // not add a second bleed of their own.
    SetSchnittmarkenueberhangWert(aFarbFlaechenUeberhangDurchVergroessern ? 0.0 : u);
    SetSchnittmarkeErweitern(!aFarbFlaechenUeberhangDurchVergroessern);

    // The vertical resolution serves both axes for the marks.
    const int a = CmToPixelY(aCanvas, aSchnittmarkenabstand, aScale);
    const int c = CmToPixelY(aCanvas, aSchnittmarkenlaenge, aScale);
    const int dx = CmToPixelX(aCanvas, aLegekreuzAbstand, aScale);
    const int dy = CmToPixelY(aCanvas, aLegekreuzAbstand, aScale);
    const int fx = CmToPixelX(aCanvas, aLegekreuzDM, aScale);
    const int fy = CmToPixelY(aCanvas, aLegekreuzDM, aScale);
    const int L = CmToPixelX(aCanvas, h - aoffsetX, aScale);
    const int T = CmToPixelY(aCanvas, h - aOffsetY, aScale);
    const int R = L + CmToPixelX(aCanvas, W, aScale);
    const int B = T + CmToPixelY(aCanvas, H, aScale);

    double pageScale = aScale;
    double pageOffsetX = aoffsetX;
    double pageOffsetY = aOffsetY;
    // A page of zero width cannot be enlarged.
    if (aFarbFlaechenUeberhangDurchVergroessern && W > 0) {
        // A width of 20 with a bleed of 0.3 gives the factor 20.6 / 20 = 1.03. The marks were
        // computed with aScale above and still show the trimmed size.
        pageScale = aScale * (W + 2 * u) / W;
        pageOffsetX += u;
        pageOffsetY += u;
    }
    // Subtracting h from the offsets shifts the page by the same amount that L and T contain, so
    // page and marks stay aligned.
    auto drawPage = [&] { Draw(pageOffsetX - h, pageOffsetY - h, aCanvas, pageScale, aPmxDrawType, true); };

    // Marks in the foreground need the page painted before them; otherwise the page is painted at
    // the end and covers whatever it overlaps.
    if (aSchnittmarkenImVordergrund) drawPage();

    aCanvas.Pen.Width = 1;
    auto line = [&aCanvas](int x1, int y1, int x2, int y2) {
        aCanvas.MoveTo(x1, y1);
        aCanvas.LineTo(x2, y2);
    };
    // Two lines per corner, each starting a pixels outside the page and running c pixels outward.
    // With T = 100, a = 10 and c = 20 the upper mark runs from 90 to 70, so no mark enters the
    // page.
    line(L, T - a, L, T - a - c);
    line(L - a, T, L - a - c, T);
    line(R, T - a, R, T - a - c);
    line(R + a, T, R + a + c, T);
    line(L, B + a, L, B + a + c);
    line(L - a, B, L - a - c, B);
    line(R, B + a, R, B + a + c);
    line(R + a, B, R + a + c, B);

    if (aLegekreuzAbstand > 0.001 && aLegekreuzDM > 0.001) {
        const int Xm = L + (R - L) / 2;
        const int Ym = T + (B - T) / 2;
        // The circle and both strokes use the same integer halves, so they end at the same pixels:
        // fx = 9 gives 4 to either side.
        auto cross = [&](int x, int y) {
            aCanvas.Ellipse(x - fx / 2, y - fy / 2, x + fx / 2, y + fy / 2);
            line(x, y - fy / 2, x, y + fy / 2);
            line(x - fx / 2, y, x + fx / 2, y);
        };
        cross(L - dx, Ym);
        cross(R + dx, Ym);
        cross(Xm, T - dy);
        cross(Xm, B + dy);
    }

    if (!aSchnittmarkenImVordergrund) drawPage();
    // A later plain Draw must not extend items at the page edge, so the extension is switched off
    // again. The overhang value itself stays set.
    SetSchnittmarkeErweitern(false);
}
