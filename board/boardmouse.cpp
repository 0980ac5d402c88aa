// Mouse, wheel and keys on the board: hit tests, selection by click, Shift
// click and area, host items and guide lines at the click point, moving and
// resizing with drag frames snapped to the guide lines, panning, zooming,
// stepping through stacked items, the preview's action items and the key
// commands.

#include "board/boardmodel.h"
#include "board/numbertext.h"

#include "Pmx/container.h"
#include "Pmx/diaction.h"
#include "Pmx/drawitem.h"
#include "Pmx/position.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Tells the text dialog which kind of entry is wanted. The answer still comes back as text, so
// EditGuideLineAtMouseDownPos has to parse it.
constexpr int kGuideLineNumberType = 2;
} // namespace

// ---------------------------------------------------------------- press

TPmxDrawItem *TPmxDesignBoardModel::TopItemAt(double x, double y) const {
    // Without a container there is nothing to hit, so callers must be ready for a null result.
    return fPmxContainer ? fPmxContainer->DrawItemAtPos(x, y, false, true) : nullptr;
}

// Built anew on each call, in container order. HighlightActionByMostTop and
// GetActionFromHighlighted rely on that order, as both treat the last entry as the uppermost.
QList<TPmxDIAction *> TPmxDesignBoardModel::ActionItems() const {
    QList<TPmxDIAction *> actions;
    for (TPmxDrawItem *item : ContainerItems())
        if (auto *action = dynamic_cast<TPmxDIAction *>(item)) actions.append(action);
    return actions;
}

// Stores the press point first, because the hit tests here and the later MouseMove and MouseUp
// measure against it. Then it branches: a preview fires an action or starts panning, the design
// view selects or edits.
void TPmxDesignBoardModel::MouseDown(Qt::MouseButton, TShiftState Shift, int X, int Y) {
    // What the click changes asks for the redraw itself: a selection draws nothing.
    InRefreshBracketWhenAsked([&] {
        if (fPmxProperties) fPmxProperties->setPmxDesignBordasOwner(this);
        if (fSurface && !fSurface->BoardHasFocus()) fSurface->TakeFocus();

        bool showActionRect = true;
        TGesture &g = fGesture;
        // The point is kept twice: in pixels for shifting the screen copy, in board centimetres
        // for hit tests and drag distances.
        g.MouseDownPosAbsX = X;
        g.MouseDownPosAbsY = Y;
        g.MouseDownPosCmX = BoardToCmX(X);
        g.MouseDownPosCmY = BoardToCmY(Y);
        // MouseUp takes offsets of exactly 0 as a click without a drag, so a new press must not
        // inherit the old distance.
        g.DragOffsetX = 0;
        g.DragOffsetY = 0;

        const QList<TPmxDrawItem *> items =
            fPmxContainer ? fPmxContainer->DrawItemsAtPos(g.MouseDownPosCmX, g.MouseDownPosCmY, false, true)
                          : QList<TPmxDrawItem *>();
        // The whole stack under the press is remembered, with its first item as the starting point
        // for SelectNextDrawItemAtMouseDownPos. On an empty spot value() yields null instead of
        // failing.
        SetDrawItemsAtMouseDownPos(items, items.value(0, nullptr));

        if (fIsPreview) {
            if (fActionEnabled) {
                if (auto *action = dynamic_cast<TPmxDIAction *>(TopItemAt(g.MouseDownPosCmX, g.MouseDownPosCmY))) {
                    // The other marks go first, so that one action at most is highlighted and
                    // GetActionFromHighlighted already returns this one while the handler in
                    // DoAction runs.
                    for (TPmxDIAction *other : ActionItems()) other->SetShowActionRect(false);
                    action->SetShowActionRect(true);
                    RefreshCacheBmp();
                    DoAction(action->ActionName(), showActionRect);
                    g.DragMoveAccepted = false;
                    return;
                }
            }
            // The closed hand is more than decoration: MouseMove reads fCursor to know that the
            // preview is being panned, and MouseUp turns it back into the open hand.
            if (!fShowScroller) {
                SetScreenCursor(TPmxBoardCursor::HandClosed);
                SetCursor(TPmxBoardCursor::HandClosed);
            }
        } else {
            if (fSurface) fSurface->TakeFocus();
            if (Shift.testFlag(ssDouble))
                MouseDownDoubleClick(Shift);
            else
                MouseDownSingle(Shift, X, Y);
        }
        // Each press starts without leave to move. MouseUpMoved shifts the selected items only if
        // this flag has been set in the meantime.
        g.DragMoveAccepted = false;
    });
}

// Leaves MouseIsDown alone, unlike MouseDownSingle, so moving the mouse after a double click drags
// no frames. An item at the point takes precedence over a guide line running beneath it.
void TPmxDesignBoardModel::MouseDownDoubleClick(TShiftState Shift) {
    const TGesture &g = fGesture;
    if (TopItemAt(g.MouseDownPosCmX, g.MouseDownPosCmY)) {
        if (!fPmxProperties) return;
        if (Shift.testFlag(ssRight))
            fPmxProperties->SelectStandardProperty();
        else
            showProperties();
        return;
    }
    EditGuideLineAtMouseDownPos();
}

// Tries the horizontal lines against the y position first and the vertical ones against x only if
// none fits. Where two lines cross, the horizontal one is therefore edited. A negative number
// means no line was found.
void TPmxDesignBoardModel::EditGuideLineAtMouseDownPos() {
    const TGesture &g = fGesture;
    bool horizontal = true;
    int nr = GetHilfsLinieNrFromPos(true, g.MouseDownPosCmY);
    if (nr < 0) {
        horizontal = false;
        nr = GetHilfsLinieNrFromPos(false, g.MouseDownPosCmX);
    }
    if (nr >= 0 && OnExecuteTextEingabeDialog) {
        const QString label =
            horizontal ? QStringLiteral("Horizontale Hilfslinie") : QStringLiteral("Vertikale Hilfslinie");
        QString text = PmxFloatText(GetHilfsLiniePosFromNr(horizontal, nr));
        if (OnExecuteTextEingabeDialog(*this, label, text, kGuideLineNumberType)) {
            // The number is checked before the line goes: a wrong entry keeps it.
            double value = 0;
            if (!PmxTryTextToFloat(text, value)) {
                MsgDlgLng(nullptr, QString(), PmxInvalidFloatText(text), mbOK);
            } else {
                // The delete comes first, while nr still refers to the list it was looked up in.
                deleteHilfsLinie(horizontal, nr);
                addHilfsLinie(horizontal, value);
            }
        }
    }
    RefreshCacheBmp();
}

// Settles on press what the drag will be: marking an area, resizing, or moving the selection. The
// flags set here steer MouseUpMoved, and MouseUp clears them.
void TPmxDesignBoardModel::MouseDownSingle(TShiftState Shift, int X, int Y) {
    TGesture &g = fGesture;
    HideDragFrames();
    g.MouseIsDown = true;
    // A deselection left pending by an earlier press must not be carried out by this one's
    // release.
    fDrawItemDeleteWhenMouseUpNoMove.Clear();

    // A host item placed by this press counts as the hit item and needs no hit test. After a new
    // guide line the result is null, and the press goes on as an ordinary click.
    TPmxDrawItem *inserted = GetNewDrawItem();
    TPmxDrawItem *hit = inserted;
    if (!hit && fPmxContainer)
        hit = fPmxContainer->DrawItemAtPos(g.MouseDownPosCmX, g.MouseDownPosCmY, true, !HiddenItemsAreSelectable());
    // Ctrl and the area zoom treat the press as if it were on empty board, so an area can be
    // started on top of an item.
    if (Shift.testFlag(ssCtrl) || fBereichZoom) hit = nullptr;

    if (!hit) {
        // With Shift the present selection survives a press beside the items, and no area is
        // begun.
        if (!Shift.testFlag(ssShift)) {
            Selection().Clear();
            fFirstSelectedDrawitem.Clear();
            g.IsBereichmarkieren = true;
        }
        DrawItemSelected(QString());
    } else {
        // Tested before the selection changes, because the handle belongs to the item selected so
        // far. Otherwise another item lying over that corner would take the selection and the
        // resize could not start.
        if (IsOnSizeHandle(X, Y)) {
            g.IsSizeing = true;
        } else if (Shift.testFlag(ssShift)) {
            if (IsSelected(hit)) {
                // An item already selected is not dropped yet, since this press may begin a drag
                // of the whole selection. MouseUp removes it only if nothing was moved.
                fDrawItemDeleteWhenMouseUpNoMove = TPmxItemRef(hit);
            } else {
                AddToSelection(hit);
                if (!FirstSelectedDrawitem()) fFirstSelectedDrawitem = TPmxItemRef(hit);
                SelectAllGroupNr(hit->GroupNr(), true);
            }
        } else if (!IsSelected(hit)) {
            // Reached only for an item not yet selected. A plain press on one of several selected
            // items keeps them all, so they can be dragged together.
            Selection().Clear();
            AddToSelection(hit);
            fFirstSelectedDrawitem = TPmxItemRef(hit);
            SelectAllGroupNr(hit->GroupNr(), true);
        }
        RefreshPositionAnchorData(true);
        ShowDragFrames();
        if (inserted) RefreshCacheBmp();
    }

    NotifyItemsAtMousePosChanged();
    NotifyDrawItemNamesChanged();
    const TPmxDrawItem *single = GetSelectedDrawitem();
    DrawItemSelected(single ? single->Name() : QString());
    NotifyDrawItemFieldNamesChanged();
}

// Asks the host for an item and puts it at the press point. Null means that no item was added:
// there is no handler, the handler gave nothing, the item stood for a guide line, or adding it
// failed.
TPmxDrawItem *TPmxDesignBoardModel::GetNewDrawItem() {
    if (!OnGetNewDrawItem) return nullptr;
    std::unique_ptr<TPmxDrawItem> item;
    OnGetNewDrawItem(*this, item);
    if (!item) return nullptr;
    const bool vertical = item->Is<THilfslinieVer>();
    if (vertical || item->Is<THilfslinieHor>()) {
        // The item only says which direction is wanted. A vertical line needs just the x of the
        // press and a horizontal one just the y; the item itself is then destroyed and never
        // enters the container.
        if (vertical)
            addHilfsLinie(false, fGesture.MouseDownPosCmX);
        else
            addHilfsLinie(true, fGesture.MouseDownPosCmY);
        item->SetParentContainerNotUsed(true);
        item.reset();
        RefreshCacheBmp();
        return nullptr;
    }
    // Ownership passes on with the move; from here on only the returned pointer may be used.
    TPmxDrawItem *added = addDrawitemAtMousePos(std::move(item));
    if (!added) return nullptr;
    NotifyDrawItemNamesChanged();
    if (OnNewDrawItemInserted) OnNewDrawItemInserted(*this, added);
    return added;
}

// The handle is a square measured in pixels, so zooming does not change its size. Both borders
// count: with the right edge at 200 and a handle of 8 pixels, X from 192 to 200 hits.
bool TPmxDesignBoardModel::IsOnSizeHandle(int X, int Y) const {
    TPmxDrawItem *item = GetSelectedDrawitem();
    if (!item) return false;
    // Where its frame shows the handle.
    const QRectF r = item->PaintedRect();
    // Item positions are board centimetres, while X and Y count from the window's corner, so the
    // drawing offset has to come off before converting.
    const int right = CmToPixelX(r.left() + r.width() - fDrawOffsetX);
    const int bottom = CmToPixelY(r.top() + r.height() - fDrawOffsetY);
    return right - kSizeHandlePx <= X && X <= right && bottom - kSizeHandlePx <= Y && Y <= bottom;
}

// ---------------------------------------------------------------- movement

void TPmxDesignBoardModel::MouseMove(TShiftState Shift, int X, int Y) {
    TGesture &g = fGesture;
    auto work = [&] {
        // The offset is worked out from the press point, not added up move by move, so the pressed
        // board point stays under the mouse. Pressed at 12 cm and now 5 cm into the window, the
        // offset becomes 7.
        if (fIsPreview && fCursor == TPmxBoardCursor::HandClosed) {
            // The cache keeps its picture until the release; the screen copy follows the mouse.
            SetDrawOffset(g.MouseDownPosCmX - PixelToCmX(X), g.MouseDownPosCmY - PixelToCmY(Y));
            SetCachebmpOffset(X - g.MouseDownPosAbsX, Y - g.MouseDownPosAbsY);
            return;
        }
        if (fIsPreview && fActionEnabled) {
            auto *action = dynamic_cast<TPmxDIAction *>(TopItemAt(BoardToCmX(X), BoardToCmY(Y)));
            SetScreenCursor(action && !action->ActionName().isEmpty() ? TPmxBoardCursor::Cursor1
                                                                      : TPmxBoardCursor::Default);
        }
        if (g.MouseIsDown) {
            if (!Shift.testFlag(ssAlt)) {
                HideDragFrames();
                // The total distance since the press, recomputed on every move, so an earlier snap
                // does not build up. Pressed at board position 12 with a drawing offset of 3, a
                // mouse now 10 cm into the window gives 10 - 12 + 3 = 1 cm.
                g.DragOffsetX = PixelToCmX(X) - g.MouseDownPosCmX + fDrawOffsetX;
                g.DragOffsetY = PixelToCmY(Y) - g.MouseDownPosCmY + fDrawOffsetY;
                SnapDragOffsetToGuideLines();
                ShowDragFrames();
            } else {
                // The page stays within the reach of the scroll bars.
                auto pan = [](int aPan, int aOffsetPx, int aRangePx) {
                    // MouseUp subtracts the pan from the offset, so these bounds keep the result
                    // between 0 and the range. With an offset of 100 pixels and a range of 500 the
                    // pan may run from -400 to 100, leaving offsets from 500 down to 0.
                    return std::clamp(aPan, aOffsetPx - aRangePx, aOffsetPx);
                };
                SetCachebmpOffset(
                    pan(X - g.MouseDownPosAbsX, DrawOffsetXPx(), CmToPixelX(ScrollRangeCm(Qt::Horizontal))),
                    pan(Y - g.MouseDownPosAbsY, DrawOffsetYPx(), CmToPixelY(ScrollRangeCm(Qt::Vertical))));
            }
        } else if (!(fIsPreview && fActionEnabled)) {
            SetScreenCursor(IsOnSizeHandle(X, Y) ? TPmxBoardCursor::SizeNWSE : TPmxBoardCursor::Default);
        }
    };
    if (!fIsPreview) {
        work();
        return;
    }
    // Only the preview needs the bracket; the end call must follow every begin, whichever way the
    // work returns.
    RefreshCacheBmpBeginUpdate();
    ThenAlways(work, [this] { RefreshCacheBmpEndUpdate(false); });
}

// Works on the offset MouseMove has just computed and replaces it, so the frames and the later
// release both use the snapped distance. A scale of 0 is turned away because the reach is divided
// by it.
void TPmxDesignBoardModel::SnapDragOffsetToGuideLines() {
    if (!fAnHilfslinieAusrichten || fScale == 0) return;
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (items.isEmpty()) return;
    // The reach shrinks as the scale grows, 0.2 at scale 1 and 0.1 at scale 2, so that it covers
    // about the same distance on the screen.
    const double reach = 0.2 / fScale;
    const bool sizing = fGesture.IsSizeing;
    // Every test uses the offset as it was; the last match wins: far edges over
    // near ones, later items over earlier ones, and of the lines within reach
    // of one edge the one nearest the start of the list.
    auto snap = [&](const QList<double> &lines, double offset, TPmxPositionAnchorSideEnum nearSide,
                    TPmxPositionAnchorSideEnum farSide) {
        double result = offset;
        for (TPmxPositionAnchorSideEnum side : {nearSide, farSide}) {
            // Resizing leaves the left and top edges where they are, so only the right and bottom
            // ones can meet a line.
            if (sizing && side == nearSide) continue;
            for (TPmxDrawItem *item : items) {
                const double edge = item->PositionByAnchorSide(side).SimpleValue();
                // With a line at 10, an edge at 7 and a reach of 0.2, any offset between 2.8 and
                // 3.2 becomes 3, which puts the edge exactly on the line.
                for (qsizetype i = lines.size() - 1; i >= 0; --i)
                    if (lines[i] - reach - edge < offset && offset < lines[i] + reach - edge) result = lines[i] - edge;
            }
        }
        return result;
    };
    // A horizontal line fixes a y position and so corrects only the vertical distance, a vertical
    // line only the horizontal one. An axis without lines keeps its free offset.
    if (!fHilfslinienHorList.isEmpty())
        fGesture.DragOffsetY = snap(fHilfslinienHorList, fGesture.DragOffsetY, stTop, stBottom);
    if (!fHilfslinienVerList.isEmpty())
        fGesture.DragOffsetX = snap(fHilfslinienVerList, fGesture.DragOffsetX, stLeft, stRight);
}

// ---------------------------------------------------------------- release

void TPmxDesignBoardModel::MouseUp(Qt::MouseButton, TShiftState Shift, int, int) {
    TGesture &g = fGesture;
    auto work = [&] {
        if (fCursor == TPmxBoardCursor::HandClosed) SetCursor(TPmxBoardCursor::HandOpen);
        // The screen copy's pan ends; the design view takes it over as its drawing
        // offset (a preview moved its offset during the drag).
        const int panX = std::exchange(fCachebmpOffsetx, 0);
        const int panY = std::exchange(fCachebmpOffsety, 0);
        // Dragging the picture to the right uncovers board further left, so a positive pan makes
        // the offset smaller.
        if (panX != 0 || panY != 0) {
            if (!fIsPreview)
                SetDrawOffset(ClampDrawOffset(Qt::Horizontal, fDrawOffsetX - PixelToCmX(panX)),
                              ClampDrawOffset(Qt::Vertical, fDrawOffsetY - PixelToCmY(panY)));
            // The shifted copy is drawn again where it now lies.
            RefreshCacheBmp();
        }
        // A pan with Alt held throughout leaves both offsets at 0 and is therefore handled like a
        // click.
        const bool moved = g.DragOffsetX != 0 || g.DragOffsetY != 0;
        if (!moved) {
            if (Selection().IsEmpty()) RefreshPositionAnchorData(true);
            TPmxDrawItem *deselect = DrawItemDeleteWhenMouseUpNoMove();
            // Carries out the deselection MouseDownSingle put off. Shift must still be down and
            // the item still selected; the rest of its group is then deselected with it.
            if (deselect && Shift.testFlag(ssShift) && IsSelected(deselect)) {
                RemoveFromSelection(deselect);
                DrawItemSelected(QString());
                SelectAllGroupNr(deselect->GroupNr(), false);
                RefreshPositionAnchorData(false);
                RefreshCacheBmp();
                NotifyDrawItemFieldNamesChanged();
            }
            return;
        }
        MouseUpMoved();
    };
    // The flags are cleared only after the work, because MouseUpMoved chooses its branch by them.
    // Painting comes last and shows the finished state.
    ThenAlways([&] { InRefreshBracketWhenAsked(work); },
               [this] {
                   fGesture.MouseIsDown = false;
                   fGesture.IsSizeing = false;
                   fGesture.IsBereichmarkieren = false;
                   Paint();
               });
}

// Applies the finished drag in one of four ways. The area branches come first, as an area drag
// must not move or resize anything.
void TPmxDesignBoardModel::MouseUpMoved() {
    TGesture &g = fGesture;
    // The offsets serve as the width and height of the area and are negative when it was drawn to
    // the left or upwards.
    if (g.IsBereichmarkieren && fBereichZoom) {
        ZoomToPosition(g.MouseDownPosCmX, g.MouseDownPosCmY, g.DragOffsetX, g.DragOffsetY);
    } else if (g.IsBereichmarkieren) {
        const QList<TPmxDrawItem *> items =
            fPmxContainer ? fPmxContainer->GetItemNamesImBereich(g.MouseDownPosCmX, g.MouseDownPosCmY, g.DragOffsetX,
                                                                 g.DragOffsetY, true, !HiddenItemsAreSelectable())
                          : QList<TPmxDrawItem *>();
        SetDragFrameDrawItemList(items);
        DeleteItemFromDragframeDrawitemlistExceptTPmxDITypeName();
        NotifyDrawItemFieldNamesChanged();
        const TPmxDrawItem *single = GetSelectedDrawitem();
        DrawItemSelected(single ? single->Name() : QString());
    } else if (g.IsSizeing) {
        const TPmxBoardSelection &selection = Selection();
        // At(0) needs at least one entry. A resize without a selected item breaks the rule set in
        // MouseDownSingle and is raised as an error.
        if (selection.IsEmpty())
            RaiseJxError(QStringLiteral("TPMXDesignBoard.MouseUp"),
                         QStringLiteral("DragFrameDrawitemlist.Count(A) darf nicht 0 sein"));
        TPmxDrawItem *item = selection.At(0);
        EditItems([&] {
            item->AddToWidthExt(g.DragOffsetX);
            item->AddToHeightExt(g.DragOffsetY);
        });
    } else if (g.DragMoveAccepted && !Selection().IsEmpty()) {
        // Has to run before the items move, so that the undo list receives the old positions.
        AllSelectedDrawitemposToUndoList();
        EditItems([&] {
            for (TPmxDrawItem *item : Selection().Items()) {
                // Hidden items can be part of the selection but stay in place.
                if (fPmxContainer->ItemIstAusgeblendet(item)) continue;
                item->MoveHorizontal(g.DragOffsetX);
                item->MoveVertical(g.DragOffsetY);
            }
        });
    }
    // The distance has been used up; left standing, it would count as movement at the next
    // release.
    g.DragOffsetX = 0;
    g.DragOffsetY = 0;
    if (fPmxContainer) fPmxContainer->AdjustPositionsFromAllItems();
    RefreshPositionAnchorData(false);
    RefreshCacheBmp();
    // The property window shows the positions as they now are.
    if (!g.IsBereichmarkieren) NotifyDrawItemFieldNamesChanged();
}

// ---------------------------------------------------------------- wheel

bool TPmxDesignBoardModel::DoMouseWheel(TShiftState Shift, int WheelDelta, const QPoint &) {
    // A usual wheel notch of 120 gives 12 steps. From position 40, a notch with a positive delta
    // scrolls to 28, one with a negative delta to 52, as far as the bar's limits allow.
    const int q = WheelDelta / 10;
    auto scroll = [&](Qt::Orientation aBar, const TPmxBoardScrollbar &aState) {
        const int position = std::clamp(aState.Position - q, TPmxBoardScrollbar::kMin, TPmxBoardScrollbar::kMax - 1);
        ScrollbarScroll(aBar, position);
        ScrollbarsChanged();
    };
    // Ctrl is asked before Shift, so with both held the wheel zooms. Multiplying and dividing by
    // the same factor lets opposite notches cancel out.
    if (Shift.testFlag(ssCtrl))
        SetScale(q < 0 ? fScale * kWheelZoomFactor : fScale / kWheelZoomFactor);
    else if (Shift.testFlag(ssShift))
        scroll(Qt::Horizontal, fScrollbarHor);
    else
        scroll(Qt::Vertical, fScrollbarVer);
    RefreshCacheBmp();
    return true;
}

// ---------------------------------------------------------------- keys

bool TPmxDesignBoardModel::CNKeyDown(int aKey, TShiftState Shift) {
    // The direction comes from the key and the step length from the modifiers; their product is
    // the change. Positive y points down the board. False hands the key back to the caller, for
    // other keys as well as when moving by key is switched off.
    double dx = 0;
    double dy = 0;
    switch (aKey) {
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    default: return false;
    }
    if (fNoMoveByKey) return false;
    double stepX = kKeyStep;
    double stepY = kKeyStep;
    if (Shift.testFlag(ssCtrl)) {
        stepX = stepY = kKeyStepCtrl;
        // Alt counts only together with Ctrl and swaps the fixed step for the configured one.
        if (Shift.testFlag(ssAlt)) {
            // The sign belongs to the arrow key alone. With a configured value of -0.5, Left still
            // gives -1 * 0.5 and moves left; without fabs it would move right.
            stepX = std::fabs(fMoveValueX);
            stepY = std::fabs(fMoveValuey);
        }
    }
    if (Shift.testFlag(ssShift))
        SizeSelectedItems(dx * stepX, dy * stepY);
    else
        MoveSelectedItems(dx * stepX, dy * stepY);
    return true;
}

// A key handled here is set to 0 to tell the caller it is used up, while other keys return
// unchanged. Copy is tested before paste, so Ctrl+Shift+Insert copies.
void TPmxDesignBoardModel::KeyDown(int &Key, TShiftState Shift) {
    const bool ctrl = Shift.testFlag(ssCtrl);
    if (Key == Qt::Key_Delete) {
        DeleteSelectedItems();
    } else if ((ctrl && Key == Qt::Key_C) || (ctrl && Key == Qt::Key_Insert)) {
        SaveToClipboard();
    } else if ((ctrl && Key == Qt::Key_V) || (Shift.testFlag(ssShift) && Key == Qt::Key_Insert)) {
        LoadFromClipboard();
    } else if (Key == Qt::Key_Escape) {
        SelectNextDrawItemAtMouseDownPos();
    } else {
        return;
    }
    Key = 0;
}

// Saves the old positions for undo before anything changes. The property window is told only if
// EditItems reports success.
void TPmxDesignBoardModel::MoveSelectedItems(double x, double y) {
    AllSelectedDrawitemposToUndoList();
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (!items.isEmpty() && EditItems([&] {
            for (TPmxDrawItem *item : items) {
                // Fixed and hidden items are left out one by one; the rest of the selection still
                // moves.
                if (item->GetFixedOnDesignboard() || fPmxContainer->ItemIstAusgeblendet(item)) continue;
                item->MoveHorizontal(x);
                item->MoveVertical(y);
            }
        }))
        NotifyDrawItemFieldNamesChanged();
}

void TPmxDesignBoardModel::SizeSelectedItems(double x, double y) {
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (!items.isEmpty() && EditItems([&] {
            for (TPmxDrawItem *item : items) {
                if (item->GetFixedOnDesignboard() || fPmxContainer->ItemIstAusgeblendet(item)) continue;
                // A size stops at 0: a negative one is no valid position.
                if (!item->WidthFollowsContent())
                    item->Width().SetSimpleValue(std::max(0.0, item->Width().SimpleValue() + x));
                // The height changes even where the width follows the content and is left alone. A
                // height of 0.3 with a step of -0.5 ends at 0, not at -0.2.
                item->Height().SetSimpleValue(std::max(0.0, item->Height().SimpleValue() + y));
            }
        }))
        NotifyDrawItemFieldNamesChanged();
}

// Walks through the stack remembered by the last press and stops at its end without starting over.
// With three items and the first one current, the first Escape selects the second, the next one
// the third, and further ones stay there.
void TPmxDesignBoardModel::SelectNextDrawItemAtMouseDownPos() {
    const QList<TPmxDrawItem *> items = DrawItemsAtMouseDownPos();
    TPmxDrawItem *current = DrawItemAtMouseDownPos();
    if (items.size() >= 2) {
        const qsizetype at = items.indexOf(current);
        // An item no longer found in the list gives -1 and remains current, as does the last one.
        if (at >= 0 && at < items.size() - 1) current = items[at + 1];
        // Stored so that the next key press goes on from here.
        fDrawItemAtMouseDownPos = TPmxItemRef(current);
    }
    if (current) SelectDrawItem(current->Name(), true, false, true);
    NotifyItemsAtMousePosChanged();
}

// ---------------------------------------------------------------- preview actions

void TPmxDesignBoardModel::DoAction(const QString &ActionName, bool &showActionRect) {
    // The handler gets the flag by reference and may change it; without a handler it keeps the
    // caller's value.
    if (OnVSKAction) OnVSKAction(*this, ActionName, showActionRect);
}

void TPmxDesignBoardModel::HighlightActionByActionname(const QString &ActionName) {
    // Each action item is set, not just the match, so earlier marks vanish. Several items with the
    // same name all light up, and an unknown name leaves none highlighted.
    for (TPmxDIAction *action : ActionItems()) action->SetShowActionRect(SameTextAscii(action->ActionName(), ActionName));
    RefreshCacheBmp();
}

void TPmxDesignBoardModel::HighlightActionByMostTop() {
    const QList<TPmxDIAction *> actions = ActionItems();
    for (TPmxDIAction *action : actions) action->SetShowActionRect(false);
    // The last item in container order counts as the uppermost. With no action items there is
    // nothing to mark, and last() must not be called.
    if (!actions.isEmpty()) actions.last()->SetShowActionRect(true);
    RefreshCacheBmp();
}

QString TPmxDesignBoardModel::GetActionFromHighlighted() const {
    const QList<TPmxDIAction *> actions = ActionItems();
    // Searched from the end, so if several are highlighted the uppermost wins, in line with
    // HighlightActionByMostTop. An empty result means that no item is highlighted or that the one
    // found has no name.
    for (qsizetype i = actions.size() - 1; i >= 0; --i)
        if (actions[i]->ShowActionRect()) return actions[i]->ActionName();
    return QString();
}
