#pragma once
// The design board without its widget: the shown container, the selection,
// zoom, offsets and scroll-bar state, the guide lines, the cache image and its
// repaint bracket, field access across the selection, and the events and
// notifications towards the host and the property window. The widget
// (TPMXDesignBoard) paints the cache, converts device pixels and forwards its
// events here; everything else is tested on this class alone.

#include "board/boardselection.h"
#include "board/boardtypes.h"

#include "Pmx/anchordata.h"
#include "Pmx/dataobj.h"
#include "Pmx/simpletypes.h"
#include "foundation/canvas.h"
#include "foundation/color.h"
#include "foundation/stringlist.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class TPmxContainer;
class TPmxDrawItem;
class TPmxDrawItemSimpleList;
class TPmxPosition;
class TObject;

class TPmxDesignBoardModel {
public:
    // ---- events (Sender first; reference parameters may be changed by the handler)
    using TNotifyEvent = std::function<void(TPmxDesignBoardModel &Sender)>;
    // The host returns a new item (the board inserts it), a guide-line pseudo
    // item, or leaves nullptr.
    using TGetNewDrawItem =
        std::function<void(TPmxDesignBoardModel &Sender, std::unique_ptr<TPmxDrawItem> &aPmxDrawItem)>;
    using TNewDrawItemInserted = std::function<void(TPmxDesignBoardModel &Sender, TPmxDrawItem *aPmxDrawItem)>;
    using TVSKAction =
        std::function<void(TPmxDesignBoardModel &Sender, const QString &ActionName, bool &showActionRect)>;
    using TDrawItemNamesChanged = std::function<void(TPmxDesignBoardModel &Sender, const TStringList &aNames)>;
    using TDrawItemFieldNamesChanged =
        std::function<void(TPmxDesignBoardModel &Sender, const TStringList &aFieldNames)>;
    using TDrawItemSelected = std::function<void(TPmxDesignBoardModel &Sender, const QString &aName)>;
    using TDesignbordBackgroundLoadFromfile = std::function<void(
        TPmxDesignBoardModel &Sender, TPmxDesignBoardModel &aPMXDesignBoard, const QString &aIndexString)>;
    using TDrawItemAdditionalStringFieldVorgaben =
        std::function<void(TPmxDesignBoardModel &Sender, TPmxDrawItem *aPmxDrawItem, const QString &aFieldName,
                           TStringList &aVorgaben)>;
    using TCustomPropertydialog = std::function<void(TPmxDesignBoardModel &Sender, TStringList &aPMXItemList,
                                                     const QString &aFieldName, bool &IsUsed)>;
    using TDrawItemStringfieldchangeValue =
        std::function<void(TPmxDesignBoardModel &Sender, const QString &aFieldName, QString &Value)>;
    using TDrawItemDataField1Changed = std::function<void(TPmxDesignBoardModel &Sender, TPmxDrawItem *aPmxDrawItem)>;

    TGetNewDrawItem OnGetNewDrawItem;
    TNewDrawItemInserted OnNewDrawItemInserted;
    TVSKAction OnVSKAction;
    TDrawItemNamesChanged OnDrawItemNamesChanged;
    TDrawItemFieldNamesChanged OnDrawItemFieldNamesChanged;
    TDrawItemSelected OnDrawItemSelected;
    TNotifyEvent OnDesignBoardZoomed;
    TNotifyEvent OnPropertyValueChanged;
    TNotifyEvent OnShowProperty;
    TDesignbordBackgroundLoadFromfile OnDesignbordBackgroundLoadFromfile;
    TDrawItemAdditionalStringFieldVorgaben OnDrawItemAdditionalStringFieldVorgaben;
    TCustomPropertydialog OnCustomPropertydialog;
    TDrawItemStringfieldchangeValue OnDrawItemStringfieldchangeValueBeforePropEd;
    TDrawItemStringfieldchangeValue OnDrawItemStringfieldchangeValueAfterPropEd;
    TDrawItemDataField1Changed OnDrawItemDataField1Changed;

    static constexpr double kMaxScale = 40.0;
    static constexpr double kMinScale = 0.01;
    static constexpr int kGridLimitCm = 200;
    static constexpr int kDragMoveThresholdPx = 4;
    static constexpr int kSizeHandlePx = 8;

    // Without aFinishConstruction the board stays in construction mode (the
    // repaint bracket is ignored) until AfterConstruction; a widget passes
    // False and finishes once it is built.
    explicit TPmxDesignBoardModel(bool aFinishConstruction = true);
    virtual ~TPmxDesignBoardModel();
    TPmxDesignBoardModel(const TPmxDesignBoardModel &) = delete;
    TPmxDesignBoardModel &operator=(const TPmxDesignBoardModel &) = delete;
    void AfterConstruction();

    // ---- the widget side
    TPmxBoardSurface *Surface() const { return fSurface; }
    void SetSurface(TPmxBoardSurface *aSurface) { fSurface = aSurface; }
    // Logical pixels per inch of the board and its cache (96 until the widget tells).
    int DpiX() const { return fDpiX; }
    int DpiY() const { return fDpiY; }
    void SetDpi(int aDpiX, int aDpiY);
    QSize ScreenSize() const { return fScreenSize; }
    void SetScreenSize(const QSize &aSize);
    // Width of the vertical and height of the horizontal scroll bar (px).
    int ScrollbarExtent() const { return fScrollbarExtent; }
    void SetScrollbarExtent(int aExtent) { fScrollbarExtent = aExtent; }
    int BoardWidth() const { return fBoardWidth; }
    int BoardHeight() const { return fBoardHeight; }

    // ==== design board control
    bool IsPreview() const { return FIsPreview; }
    void SetIsPreview(bool value);
    bool ActionEnabled() const { return FActionEnabled; }
    void SetActionEnabled(bool value) { FActionEnabled = value; }
    double Scale() const { return FScale; }
    // Kept within 0.01 and 40; NaN is ignored.
    void SetScale(double value);
    bool ShowRuler() const { return FShowRuler; }
    void SetShowRuler(bool value);
    bool ShowHelplines() const { return FShowHelplines; }
    void SetShowHelplines(bool value);
    double DrawOffsetX() const { return FDrawOffsetX; }
    void SetDrawOffsetX(double value);
    double DrawOffsetY() const { return FDrawOffsetY; }
    void SetDrawOffsetY(double value);
    // The shown container's drawing size; 1 without a container (writing is then ignored).
    double DrawDrawWidth() const;
    void SetDrawDrawWidth(double value);
    double DrawDrawHeight() const;
    void SetDrawDrawHeight(double value);
    QString Boardname() const;
    void SetBoardname(const QString &value);
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool value) { FAutoHeight = value; }
    double AutoHeightAddValue() const { return FAutoHeightAddValue; }
    void SetAutoHeightAddValue(double value) { FAutoHeightAddValue = value; }

    // The shown container (the board's own one after construction, nullptr
    // allowed). Replacing it empties the selection and forgets the items under
    // the mouse; it does not repaint.
    TPmxContainer *PmxContainer() const { return fPmxContainer; }
    void SetPmxContainer(TPmxContainer *value);
    TPmxContainer &LocalPmxContainer() const { return *flocalPmxContainer; }
    TPmxPropertiesLink *PmxProperties() const { return FPmxProperties; }
    void SetPmxProperties(TPmxPropertiesLink *value);
    bool PmxPropertiesExclusiv() const { return FPmxPropertiesExclusiv; }
    void SetPmxPropertiesExclusiv(bool value) { FPmxPropertiesExclusiv = value; }
    bool ClipRegion() const { return fClipRegion; }
    void SetClipRegion(bool value) { fClipRegion = value; }
    TPmxPositionAnchorVisibleDrawItemAmountEnum PositionAnchorVisibleDrawItems() const;
    void SetPositionAnchorVisibleDrawItems(TPmxPositionAnchorVisibleDrawItemAmountEnum value);
    bool RootVisible() const;
    void SetRootVisible(bool value);
    int VisibleOriginDepth() const;
    void SetVisibleOriginDepth(int value);
    int VisibleDestinationDepth() const;
    void SetVisibleDestinationDepth(int value);
    bool AnHilfslinieAusrichten() const { return FAnHilfslinieAusrichten; }
    void SetAnHilfslinieAusrichten(bool value) { FAnHilfslinieAusrichten = value; }
    bool HilfslienieNachVorne() const { return FHilfslienieNachVorne; }
    void SetHilfslienieNachVorne(bool value) { FHilfslienieNachVorne = value; }
    bool BereichZoom() const { return FBereichZoom; }
    void SetBereichZoom(bool value) { FBereichZoom = value; }
    const QString &StandardFont() const { return FStandardFont; }
    void SetStandardFont(const QString &value) { FStandardFont = value; }
    bool ShowBorder() const { return FShowBorder; }
    void SetShowBorder(bool value) { FShowBorder = value; }
    double MoveValueX() const { return FMoveValueX; }
    void SetMoveValueX(double value) { FMoveValueX = value; }
    double MoveValueY() const { return FMoveValuey; }
    void SetMoveValueY(double value) { FMoveValuey = value; }
    bool ShowScroller() const { return FShowScroller; }
    void SetShowScroller(bool value) { FShowScroller = value; }
    bool NoMoveByKey() const { return fNoMoveByKey; }
    void SetNoMoveByKey(bool value) { fNoMoveByKey = value; }
    const QString &DesignBoardBackgroundIndexString() const { return fDesignBoardBackgroundIndexString; }
    // Keeps the file part of the name; a name creates the background board and
    // asks the host to fill it, "" frees it.
    void SetDesignBoardBackgroundIndexString(const QString &value);
    TPmxDesignBoardModel *DesignBoardBackground() const { return fDesignBoardBackground.get(); }
    TPrinterOrientation PrinterOrientation() const { return FPrinterOrientation; }
    void SetPrinterOrientation(TPrinterOrientation value) { FPrinterOrientation = value; }
    TPmxBoardCursor Cursor() const { return fCursor; }

    // ---- notifications towards the host and the property window
    void NotifyDrawItemNamesChanged();
    void DrawItemNamesChanged(const TStringList &aNames);
    void NotifyDrawItemFieldNamesChanged();
    // Keeps the property window's selected line by its field name.
    void DrawItemFieldNamesChanged(const TStringList &aFieldNames);
    void DrawItemSelected(const QString &aName);
    void NotifyItemsAtMousePosChanged();
    void ClearItemsAtMousePos();
    void INVALIDATEProperties();
    void DoPropertyValueChanged();
    void DoShowProperty();
    void showProperties();
    void DrawItemStringfieldchangeValueBeforePropEd(const QString &aFieldName, QString &Value);
    void DrawItemStringfieldchangeValueAfterPropEd(const QString &aFieldName, QString &Value);
    void DrawItemDataField1Changed(TPmxDrawItem *aPmxDrawItem);
    virtual void DrawItemAdditionalStringFieldVorgaben(TPmxDrawItem *aPmxDrawItem, const QString &aFieldName,
                                                       TStringList &aVorgaben);
    // Raises the not-implemented error unless the host's handler took the field.
    void DoCustomPropertydialog(const QString &aFieldName);
    void CustomPropertydialog(TStringList &aPMXItemList, const QString &aFieldName, bool &IsUsed);

    // ---- focus (forwarded by the widget)
    void DoEnter();
    void DoExit();
    void FocusGained();
    void FocusLost();

    // ---- small queries
    int DrawItemCount() const;
    int ItemsBoard() const { return DrawItemCount(); }
    TPmxDrawItem *Drawitembyname(const QString &ItemName) const;
    QList<TPmxDrawItem *> DrawItemsAsArray() const;
    void GetItemNames(TStringList &aItemnames) const;
    bool DrawitemExistsAtPos(double aleft, double atop, bool aOnlyVisiblLayerItems) const;
    double MinLeftItemPos(const QList<TClass> &aPmxItemTypesToCheck) const;
    double GetAutoHeightValue();
    void SetDrawHeigthWidthToMaxItemPos();
    TPmxDrawItemSetClass &SelectableDrawItemTypes() { return fSelectableDrawItemTypes; }
    bool HiddenItemsAreSelectable() const;
    int RefreshCacheBmpCount() const { return fRefreshCacheBmpCount; }

    // ---- guide lines (cm, ascending) and the undo lines
    QList<double> &HilfslinienList(bool Horizontal) { return Horizontal ? fHilfslinienHorList : fHilfslinienVerList; }
    const QList<double> &HilfslinienList(bool Horizontal) const {
        return Horizontal ? fHilfslinienHorList : fHilfslinienVerList;
    }
    TStringList &UndoList() { return fUndoList; }

    // Empties selection, items under the mouse, container and guide lines;
    // renotifies and redraws.
    void Clear();

    // ==== painting and view
    void RefreshCacheBmp() { RefreshCacheBmp(false); }
    void RefreshCacheBmp(bool aForceUpdate);
    void RefreshCacheBmpBeginUpdate();
    void RefreshCacheBmpEndUpdate(bool aDoRefreshCacheBmp);
    // EndUpdate(True), then the screen copy is repainted.
    void RefreshCacheBmpEndUpdate();
    bool CanRefreshCacheBmp() const { return FRefreshCacheBmpUpdateCount == 0; }
    int RefreshCacheBmpUpdateCount() const { return FRefreshCacheBmpUpdateCount; }
    bool IsRefreshingCacheBmp() const { return fIsRefreshingCacheBmp; }
    const QImage &CacheBmp() const { return fCacheBmp; }
    void PaintHilfslinie(TCanvas &acanvas, int aOffsetX, int aOffsetY);
    // The screen copy is to be repainted.
    void Paint();

    // Drag frames, kept as state and drawn over the screen copy.
    TPmxDragFrame DrawDragFrame(double aLeft, double aTop, double aWidth, double aHeight) const;
    // The frames of the present gesture (area, resize or the selection); none
    // while resizing without a selection.
    QList<TPmxDragFrame> DragFrames() const;
    // Checks the gesture, accepts a move beyond 4 px and repaints the frames.
    void ReverseAllDragFrames();
    void HideDragFrames();
    void ShowDragFrames();
    bool DragFrameIsSet() const { return fDragFrameIsSet; }
    void SetDragFrameIsSet(bool value) { fDragFrameIsSet = value; }

    // Zoom and offsets
    void ScaleBy(double aValue) { SetScale(FScale * aValue); }
    void ZoomToPosition(double aleft, double atop, double awidth, double aheight);
    void SetDrawOffset(double x, double y);
    void SetDrawOffsetPx(int aX, int aY);
    void AddDrawOffsetPx(int aX, int aY);
    int DrawOffsetXPx() const;
    int DrawOffsetYPx() const;
    void ScrollTop();
    void ScrollLeft();
    void ScrollBottom();
    void ScrollRight();

    // Board pixels and drawing centimetres at the present zoom (board pixel 0 is the draw offset).
    int CmToPixelX(double cm) const;
    int CmToPixelY(double cm) const;
    double PixelToCmX(int px) const;
    double PixelToCmY(int px) const;
    int CmToBoardX(double cm) const { return CmToPixelX(cm) - DrawOffsetXPx(); }
    int CmToBoardY(double cm) const { return CmToPixelY(cm) - DrawOffsetYPx(); }
    double BoardToCmX(int px) const { return PixelToCmX(px) + FDrawOffsetX; }
    double BoardToCmY(int px) const { return PixelToCmY(px) + FDrawOffsetY; }

    // Sizes
    void CacheBmpToScreensize();
    void CacheBmpToDrawsize();
    void MinmizeCacheBmp();
    void DesignboardAjust();
    void DesignboardsizeToDrawsize();
    // The widget's size changed.
    void Resize(int aWidth, int aHeight);

    // Scroll bars
    const TPmxBoardScrollbar &ScrollbarHor() const { return fScrollbarHor; }
    const TPmxBoardScrollbar &ScrollbarVer() const { return fScrollbarVer; }
    void UpdateScrollbars();
    // The user moved a bar to the position.
    void ScrollbarScroll(Qt::Orientation aBar, int aPosition);

    // Pan offset of the screen copy (px) while panning.
    int CachebmpOffsetX() const { return cachebmpOffsetx; }
    int CachebmpOffsetY() const { return cachebmpOffsety; }
    void SetCachebmpOffset(int aX, int aY);

    // The present mouse gesture.
    struct TGesture {
        bool MouseIsDown = false;
        double MouseDownPosCmX = 0;
        double MouseDownPosCmY = 0;
        int MouseDownPosAbsX = 0;
        int MouseDownPosAbsY = 0;
        double DragOffsetX = 0;
        double DragOffsetY = 0;
        bool DragMoveAccepted = false;
        bool IsSizeing = false;
        bool IsBereichmarkieren = false;
    };
    TGesture &Gesture() { return fGesture; }
    const TGesture &Gesture() const { return fGesture; }
    // The items under the last mouse press, topmost first, and the current one.
    QList<TPmxDrawItem *> DrawItemsAtMouseDownPos() const;
    TPmxDrawItem *DrawItemAtMouseDownPos() const { return fDrawItemAtMouseDownPos.Get(fPmxContainer); }
    void SetDrawItemsAtMouseDownPos(const QList<TPmxDrawItem *> &aItems, TPmxDrawItem *aCurrent);
    TPmxDrawItem *DrawItemDeleteWhenMouseUpNoMove() const { return fDrawItemDeleteWhenMouseUpNoMove.Get(fPmxContainer); }
    void SetDrawItemDeleteWhenMouseUpNoMove(TPmxDrawItem *aItem) { fDrawItemDeleteWhenMouseUpNoMove = TPmxItemRef(aItem); }

    // ==== selection
    void SelectDrawItem(const QString &DrawItemName, bool ExactName, bool aOnlySelectableItems,
                        bool aOnlyVisiblLayerItems);
    void SelectAllDrawItems() { SelectDrawItem(QString(), false, true, true); }
    void SelectDrawItems(const TStringList &DrawItemNameList);
    void UnSelectAllDrawItems();
    void SetDragFrameDrawItemList(const QList<TPmxDrawItem *> &aDrawItems);
    // Each line's object must be a drawing item.
    void SetDragFrameDrawItemList(const TStringList &aStrings);
    void SelectDrawItemWithPositionError();
    void SelectAllGroupNr(int gNr, bool doselect);
    void GroupitemsToDragframeDrawitemlist();
    void SelectItemsWithFontname(const QString &aFontName, bool doselect);
    void DeleteItemFromDragframeDrawitemlistExceptTPmxDITypeName();
    // Adds or removes one item (no notification).
    bool AddToSelection(TPmxDrawItem *aItem);
    bool RemoveFromSelection(TPmxDrawItem *aItem);

    int SelectedCount() const;
    bool IsSelected(const TPmxDrawItem *aItem) const;
    TPmxDrawItem *FirstSelectedDrawitem() const { return fFirstSelectedDrawitem.Get(fPmxContainer); }
    void SetFirstSelectedDrawitem(TPmxDrawItem *aItem) { fFirstSelectedDrawitem = TPmxItemRef(aItem); }
    TPmxDrawItem *GetSelectedDrawitem() const;
    void GetSelectedDrawitemNames(TStringList &aNames) const;
    // In selection order.
    QList<TPmxDrawItem *> SelectedDrawItems() const;
    void SelectedDrawItemsToList(TPmxDrawItemSimpleList &aList) const;
    // In the container's z-order.
    void SelectedDrawItemsToListOrderByItemList(TPmxDrawItemSimpleList &aList) const;
    QList<TPmxDrawItem *> SelectedDrawItemsOrderByItemList() const;
    void DragFrameDrawItemListToStrings(TStringList &aStrings) const;
    // Redraws only when the anchor dictionaries changed against the snapshot.
    void RefreshPositionAnchorData(bool aTakeSnapshot);

    // ==== field access across the selection
    void GetItemFieldNames(TStringList &aItemnames);
    TPmxFieldtype GetFieldNameTypeFromSelectedDrawItems(const QString &aFieldName) const;
    QString GetFieldValueAsPropertyString(const QString &aFieldName) const;
    QString GetStringField(const QString &aFieldName) const;
    double GetFloatField(const QString &aFieldName) const;
    int GetIntegerField(const QString &aFieldName) const;
    TColor GetColorField(const QString &aFieldName) const;
    bool GetBooleanField(const QString &aFieldName) const;
    void GetStringLinesField(const QString &aFieldName, TStringList &Value) const;
    TObject *GetBitmapField(const QString &aFieldName) const;
    TObject *GetMetafileField(const QString &aFieldName) const;
    TObject *GetPdfDocumentField(const QString &aFieldName) const;
    virtual TObject *GetJpegImageField(const QString &aFieldName) const;
    virtual TObject *GetPngObjectField(const QString &aFieldName) const;
    TPmxPosition *GetPositionField(const QString &aFieldName) const;
    virtual int HasStringFieldVorgaben(const QString &aFieldName) const;
    virtual void GetStringFieldVorgaben(const QString &aFieldName, TStringList &aVorgaben);

    void SetStringField(const QString &aFieldName, const QString &Value);
    void SetFloatField(const QString &aFieldName, double Value);
    void SetIntegerField(const QString &aFieldName, int Value);
    void SetColorField(const QString &aFieldName, TColor Value);
    void SetBooleanField(const QString &aFieldName, bool Value);
    void SetStringLinesField(const QString &aFieldName, const TStringList &Value);
    void SetPositionField(const QString &aFieldName, TPmxPosition &aValue);

private:
    friend class TPmxPropertiesLink;
    // The selection without items that were freed or left the shown container.
    TPmxBoardSelection &Selection() const;
    void ClearItemReferences();
    void SetCursor(TPmxBoardCursor aCursor);
    void RenderCache();
    void PaintGrid(TCanvas &aCanvas, int offX, int offY, int w, int h);
    void SetCacheSize(int aWidth, int aHeight);
    void ZoomToArea(double aleft, double atop, double awidth, double aheight);
    // Changes the shown container's anchor display and redraws; nothing without a container.
    template <class F> void ChangeAnchorDisplay(F aChange);
    void LayoutScrollbars();
    void ScrollbarsChanged();
    // Sets every selected item's field, measures it when asked, runs aAfter
    // on it, then renotifies and redraws.
    template <class Set, class After> void SetFieldOnSelection(Set aSet, bool aMeasure, After aAfter);
    // Runs the work inside the repaint bracket; the bracket is closed with a
    // redraw, or without one when the work fails.
    template <class F> void InRefreshBracket(F aWork) {
        RefreshCacheBmpBeginUpdate();
        try {
            aWork();
        } catch (...) {
            RefreshCacheBmpEndUpdate(false);
            throw;
        }
        RefreshCacheBmpEndUpdate();
    }

    TPmxBoardSurface *fSurface = nullptr;
    int fDpiX = 96;
    int fDpiY = 96;
    QSize fScreenSize;
    int fScrollbarExtent = 16;
    int fBoardWidth = 0;
    int fBoardHeight = 0;

    bool FShowBorder = true;
    QImage fCacheBmp;
    TPmxBoardScrollbar fScrollbarHor;
    TPmxBoardScrollbar fScrollbarVer;
    double FScale = 1.0;
    bool FShowRuler = true;
    bool FShowHelplines = true;
    double FDrawOffsetX = 0;
    double FDrawOffsetY = 0;
    bool FIsPreview = false;
    TGesture fGesture;
    QList<TPmxItemRef> fDrawItemsAtMouseDownPos;
    TPmxItemRef fDrawItemAtMouseDownPos;
    QList<double> fHilfslinienHorList;
    QList<double> fHilfslinienVerList;
    bool FHilfslienieNachVorne = true;
    bool fDragFrameIsSet = false;
    mutable TPmxBoardSelection fDragFrameDrawitemlist;
    TPmxItemRef fFirstSelectedDrawitem;
    TPmxItemRef fDrawItemDeleteWhenMouseUpNoMove;
    bool FAnHilfslinieAusrichten = true;
    TStringList fUndoList;
    bool FActionEnabled = false;
    bool FBereichZoom = false;
    int cachebmpOffsetx = 0;
    int cachebmpOffsety = 0;
    double FMoveValueX = 1;
    double FMoveValuey = 1;
    QString FStandardFont = QStringLiteral("Arial");
    bool FShowScroller = true;
    bool fNoMoveByKey = false;
    std::unique_ptr<TPmxDesignBoardModel> fDesignBoardBackground;
    QString fDesignBoardBackgroundIndexString;
    bool FAutoHeight = false;
    double FAutoHeightAddValue = 0;
    TPmxPropertiesLink *FPmxProperties = nullptr;
    bool FPmxPropertiesExclusiv = false;
    TPrinterOrientation FPrinterOrientation = poPortrait;
    std::unique_ptr<TPmxContainer> flocalPmxContainer;
    TPmxContainer *fPmxContainer = nullptr;
    TPmxDrawItemSetClass fSelectableDrawItemTypes;
    int fRefreshCacheBmpCount = 0;
    bool fIsRefreshingCacheBmp = false;
    int FRefreshCacheBmpUpdateCount = -10;
    bool fClipRegion = true;
    TPmxBoardCursor fCursor = TPmxBoardCursor::Default;
};
