#pragma once
// The design board without its widget: the shown container, the selection,
// zoom, offsets and scroll-bar state, the guide lines, the cache image and its
// repaint bracket, field access across the selection, and the events and
// notifications towards the host and the property window. The widget
// (TPMXDesignBoard) paints the cache, converts device pixels and forwards its
// events here; everything else is tested on this class alone.

#include "board/boardselection.h"
#include "board/boardtypes.h"
#include "board/boardundo.h"

#include "Pmx/anchordata.h"
#include "Pmx/dataobj.h"
#include "Pmx/simpletypes.h"
#include "foundation/canvas.h"
#include "foundation/color.h"
#include "foundation/stringlist.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QLoggingCategory>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// The logging category of the board model, "vsk.board.model".
Q_DECLARE_LOGGING_CATEGORY(lcBoardModel)

class QIODevice;
class TPmxContainer;
class TPmxDIAction;
class TPmxDIText;
class TPmxDrawItem;
class TReader;
class TWriter;
struct TPmxCreateTableItemsVorgabe;
struct TPmxPositionEditValues;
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
    // The board changed the items of its container: added, deleted, moved,
    // resized, renamed, reordered, grouped, connected, their fields written.
    // Raised once the change is made (also when a command fails on its way)
    // by every command that changes them; never by selecting, zooming,
    // scrolling or the guide lines, which are the board's own.
    TNotifyEvent OnDrawItemsEdited;
    TNotifyEvent OnShowProperty;
    // The board is about to draw its picture anew: the host brings what its
    // items show from outside up to date first.
    TNotifyEvent OnRefreshCacheBmp;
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
    bool IsPreview() const { return fIsPreview; }
    void SetIsPreview(bool value);
    bool ActionEnabled() const { return fActionEnabled; }
    void SetActionEnabled(bool value) { fActionEnabled = value; }
    double Scale() const { return fScale; }
    // Kept within 0.01 and 40; NaN is ignored.
    void SetScale(double value);
    bool ShowRuler() const { return fShowRuler; }
    void SetShowRuler(bool value);
    bool ShowHelplines() const { return fShowHelplines; }
    void SetShowHelplines(bool value);
    double DrawOffsetX() const { return fDrawOffsetX; }
    void SetDrawOffsetX(double value);
    double DrawOffsetY() const { return fDrawOffsetY; }
    void SetDrawOffsetY(double value);
    // The shown container's drawing size; 1 without a container (writing is then ignored).
    double DrawDrawWidth() const;
    void SetDrawDrawWidth(double value);
    double DrawDrawHeight() const;
    void SetDrawDrawHeight(double value);
    QString Boardname() const;
    void SetBoardname(const QString &value);
    bool AutoHeight() const { return fAutoHeight; }
    void SetAutoHeight(bool value) { fAutoHeight = value; }
    double AutoHeightAddValue() const { return fAutoHeightAddValue; }
    void SetAutoHeightAddValue(double value) { fAutoHeightAddValue = value; }

    // The shown container (the board's own one after construction, nullptr
    // allowed). Replacing it empties the selection and forgets the items under
    // the mouse; it does not repaint.
    TPmxContainer *PmxContainer() const { return fPmxContainer; }
    void SetPmxContainer(TPmxContainer *value);
    TPmxContainer &LocalPmxContainer() const { return *fLocalPmxContainer; }
    TPmxPropertiesLink *PmxProperties() const { return fPmxProperties; }
    // A window that works on this board is let go first.
    void SetPmxProperties(TPmxPropertiesLink *value);
    bool PmxPropertiesExclusiv() const { return fPmxPropertiesExclusiv; }
    void SetPmxPropertiesExclusiv(bool value) { fPmxPropertiesExclusiv = value; }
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
    bool AnHilfslinieAusrichten() const { return fAnHilfslinieAusrichten; }
    void SetAnHilfslinieAusrichten(bool value) { fAnHilfslinieAusrichten = value; }
    bool HilfslienieNachVorne() const { return fHilfslienieNachVorne; }
    void SetHilfslienieNachVorne(bool value) { fHilfslienieNachVorne = value; }
    bool BereichZoom() const { return fBereichZoom; }
    void SetBereichZoom(bool value) { fBereichZoom = value; }
    const QString &StandardFont() const { return fStandardFont; }
    void SetStandardFont(const QString &value) { fStandardFont = value; }
    bool ShowBorder() const { return fShowBorder; }
    void SetShowBorder(bool value) { fShowBorder = value; }
    double MoveValueX() const { return fMoveValueX; }
    void SetMoveValueX(double value) { fMoveValueX = value; }
    double MoveValueY() const { return fMoveValuey; }
    void SetMoveValueY(double value) { fMoveValuey = value; }
    bool ShowScroller() const { return fShowScroller; }
    void SetShowScroller(bool value) { fShowScroller = value; }
    bool NoMoveByKey() const { return fNoMoveByKey; }
    void SetNoMoveByKey(bool value) { fNoMoveByKey = value; }
    const QString &DesignBoardBackgroundIndexString() const { return fDesignBoardBackgroundIndexString; }
    // Keeps the file part of the name; a name creates the background board and
    // asks the host to fill it, "" frees it.
    void SetDesignBoardBackgroundIndexString(const QString &value);
    TPmxDesignBoardModel *DesignBoardBackground() const { return fDesignBoardBackground.get(); }
    TPrinterOrientation PrinterOrientation() const { return fPrinterOrientation; }
    void SetPrinterOrientation(TPrinterOrientation value) { fPrinterOrientation = value; }
    // The board's own cursor, and the screen cursor that overrides it while it
    // is not the default one.
    TPmxBoardCursor Cursor() const { return fCursor; }
    TPmxBoardCursor ScreenCursor() const { return fScreenCursor; }

    // ---- notifications towards the host and the property window
    void NotifyDrawItemNamesChanged();
    void DrawItemNamesChanged(const TStringList &aNames);
    void NotifyDrawItemFieldNamesChanged();
    // Keeps the property window's selected line by its field name; its
    // item-name box shows the one selected item (empty without a selection).
    void DrawItemFieldNamesChanged(const TStringList &aFieldNames);
    // The property window showing this board shows its item names (with
    // aNames) and the selection's fields as they are now; nothing is
    // announced to the host.
    void ShowInPropertyWindow(bool aNames);
    void DrawItemSelected(const QString &aName);
    void NotifyItemsAtMousePosChanged();
    void ClearItemsAtMousePos();
    void INVALIDATEProperties();
    void DoPropertyValueChanged();
    void DrawItemsEdited();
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
    // The drawing's size fitted to its items; drawn anew once, and only when
    // the size changed.
    void SetDrawHeigthWidthToMaxItemPos();
    TPmxDrawItemSetClass &SelectableDrawItemTypes() { return fSelectableDrawItemTypes; }
    bool HiddenItemsAreSelectable() const;
    int RefreshCacheBmpCount() const { return fRefreshCacheBmpCount; }

    // ==== mouse and keyboard (board pixels; the widget converts its events and forwards them)
    // The single-line input that edits a guide line on a double click; True on OK.
    using TTextEingabeDialog = std::function<bool(TPmxDesignBoardModel &Sender, const QString &aLabel,
                                                  QString &aText, int aNumberType)>;
    TTextEingabeDialog OnExecuteTextEingabeDialog;
    static constexpr double kKeyStep = 0.025;
    static constexpr double kKeyStepCtrl = 0.2;
    static constexpr double kWheelZoomFactor = 1.1;

    // A press: in preview an action or a pan; in design mode a double click
    // (property window or guide-line edit), or the start of a gesture: insert,
    // select, area marking, resize or move.
    void MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    // Pans, follows a gesture with the drag frames (snapped to the guide
    // lines) or sets the cursor.
    void MouseMove(TShiftState Shift, int X, int Y);
    // Ends the gesture: applies a pan, deselects after a Shift click, selects
    // or zooms to the marked area, resizes or moves the selection. The gesture
    // flags are cleared also after an error.
    void MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    // Ctrl zooms, Shift scrolls horizontally, otherwise vertically. True: handled.
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, const QPoint &MousePos);
    // The arrow keys, taken before ordinary key handling: move, or with Shift
    // resize, the selection. True when the key was taken.
    bool CNKeyDown(int aKey, TShiftState Shift);
    // Delete, copy (Ctrl+C, Ctrl+Insert), paste (Ctrl+V, Shift+Insert) and Esc;
    // a handled key is set to 0.
    void KeyDown(int &Key, TShiftState Shift);
    // Asks the host for a new item at the mouse-down point: a guide line, or an
    // item inserted into the container (returned).
    TPmxDrawItem *GetNewDrawItem();
    // Whether the board point lies on the size handle of the single selected item.
    bool IsOnSizeHandle(int X, int Y) const;
    // Moves the selected items that are neither fixed nor hidden (an undo step first).
    void MoveSelectedItems(double x, double y);
    // Resizes the selected items that are neither fixed nor hidden; a size never becomes negative.
    void SizeSelectedItems(double x, double y);
    // Esc: the next of the items under the last mouse press, selected alone.
    void SelectNextDrawItemAtMouseDownPos();
    // Snaps the drag offsets of the present gesture to the guide lines.
    void SnapDragOffsetToGuideLines();
    void DoAction(const QString &ActionName, bool &showActionRect);
    void HighlightActionByActionname(const QString &ActionName);
    void HighlightActionByMostTop();
    QString GetActionFromHighlighted() const;

    // ==== guide lines (cm, ascending; Horizontal chooses the list of y values)
    QList<double> &HilfslinienList(bool Horizontal) { return Horizontal ? fHilfslinienHorList : fHilfslinienVerList; }
    const QList<double> &HilfslinienList(bool Horizontal) const {
        return Horizontal ? fHilfslinienHorList : fHilfslinienVerList;
    }
    // A line equal to the value goes first, so no position is held twice. No redraw.
    void addHilfsLinie(bool Horizontal, double aValue);
    // A vertical line at each selected item's left or right, a horizontal one
    // at its top or bottom; then a redraw.
    void addHilfsLinieAtSelectedDrawitem(TPmxConnectPosition Position);
    void deleteAllHilfsLinie(bool Horizontal);
    // An index outside the list is ignored. No redraw.
    void deleteHilfsLinie(bool Horizontal, int Nr);
    // The last line equal to the value, if any. No redraw.
    void deleteHilfsLinieAtPos(bool Horizontal, double aValue);
    int GetHilfsLinieCount(bool Horizontal) const { return static_cast<int>(HilfslinienList(Horizontal).size()); }
    // The last line within 0.1 / Scale cm; -1 when none is.
    int GetHilfsLinieNrFromPos(bool Horizontal, double Pos) const;
    // 0 for an index outside the list.
    double GetHilfsLiniePosFromNr(bool Horizontal, int Nr) const;

    // ==== position undo
    const TPmxBoardUndoList &UndoList() const { return fUndoList; }
    void AddMarkerToUndoList() { fUndoList.AddMarker(); }
    void DrawitemposToUndoList(TPmxDrawItem *aDrawItem);
    // A marker, then every selected item; nothing with an empty selection.
    void AllSelectedDrawitemposToUndoList();
    // Takes back the last step: left and top of the items that still exist.
    void Undo();

    // ==== item commands
    // Adds the item to the shown container under the next free variant of its
    // name and returns it (nullptr without a container). No redraw.
    TPmxDrawItem *AddDrawItem(std::unique_ptr<TPmxDrawItem> aPmxDrawItem);
    // The same at the last mouse-down point.
    TPmxDrawItem *addDrawitemAtMousePos(std::unique_ptr<TPmxDrawItem> aPmxDrawItem);
    // Text items one below the other from aTopleft, each measured once; their
    // bounding rectangle. Not selected.
    QRectF addMultipleDrawItemText(TPmxDIText *aDrawItemTemplate, const QPointF &aTopleft,
                                   const QStringList &aTextArray, const QStringList &aDatenfeld1Array);
    // One text item per line of the clipboard's text, stacked from the top; selected.
    void AblageTextAlsTextelementEinfuegen();
    // A bitmap item of the clipboard's image, sized at 96 pixels per inch; selected.
    void AblageBitmapEinfuegen();
    void CopyFromContainer(TPmxContainer &aPmxContainer);
    void CopySelectedDrawitemsToContainer(TPmxContainer &aPmxContainer);
    void DeleteSelectedItems();
    void DeleteAllItems();
    // Empties selection, items under the mouse, container and guide lines;
    // renotifies and redraws.
    void Clear();
    void SetItemNames(const QString &aName);
    void SetAllItemNames(const QString &aName);
    void AddToItemNames(const QString &aName);
    void SetNamesToObjectname();
    void DrawItemToFrontMost(const QString &aName);
    void DrawItemToBackMost(const QString &aName);
    void DrawItemToFrontStep(const QString &aName);
    void DrawItemToBackStep(const QString &aName);
    void DrawItemAllToFrontMost();
    void DrawItemAllToBackMost();
    void DrawItemAllToFrontStep();
    void DrawItemAllToBackStep();
    void FixSelectedItems() { FixUnfixSelectedItems(true); }
    void UnFixSelectedItems() { FixUnfixSelectedItems(false); }
    void FixUnfixSelectedItems(bool aFixItems);
    void FixDrawItems(bool AlleItems, bool afixed);
    // Scales the selected items about their smallest left and top.
    void DoScaleBySelectedItems(double Value);
    void DoScaleHextheightBySelectedItems(double Value);
    void ChangeTextspacing(const QList<TPmxDrawItem *> &aDrawItems, double aValue);
    void ChangeTextspacing(double aValue);
    void ChangeTextStretch(const QList<TPmxDrawItem *> &aDrawItems, double aValue);
    void ChangeTextStretch(double aValue);
    void FillEmptyText();
    void FillEmptyStringsTemp();
    void NichtVerfuegbareSchriftErsetzen();
    void NichtVerfuegbareSchriftMarkieren();
    void CleardataInAllDataItems();
    void SetDatenfeldPlusSuffixInAllDataItems(const QString &Suffix);
    void ChangeStringFieldDataInAllItems(const QString &aFieldName, const QString &OldValue, const QString &NewValue);
    void AssignDPIToAllBitmaps(int adpi);

    // ==== alignment, grouping and connections
    // The reference of alignment: the first fixed selected item in z-order,
    // else the first selected item, else the first selected in z-order.
    TPmxDrawItem *ItemToAjust() const;
    void AjustLeft();
    void AjustRight();
    void AjustTop();
    void AjustBottom();
    void AjustCenterHorizontal();
    void AjustCenterVertical();
    void AjustDistanceHorizontal();
    void AjustDistanceVertical();
    void SetDistanceHorizontal(double distance);
    void SetDistanceVertical(double distance);
    void AjustSizeToLineWidth();
    void AjustItemsVertical(double aDistanceMultiplier);
    bool CanGroup() const;
    bool CanUnGroup() const;
    void Group();
    void UnGroup();
    void ConnectSelectedItemsHorizontal(TPmxPositionAnchorSideEnum aConnectSide,
                                        TPmxPositionAnchorSideEnumSet aAnchors);
    void ConnectSelectedItemsVertical(TPmxPositionAnchorSideEnum aConnectSide, TPmxPositionAnchorSideEnumSet aAnchors,
                                      double aDistancefactor);
    // aDoSortBySide False (Shift held in the menu) keeps the selection's order.
    void ConnectSelectedItemsSameSide(TPmxPositionAnchorSideEnum aConnectSide, bool aDoSortBySide = true);
    void ConnectTextToItem(TPmxPositionAnchorSideEnum aConnectSideHorizontal,
                           TPmxPositionAnchorSideEnum aConnectSideVertical);
    void DisConnectSelectedItems();
    void DisConnectSelectedItems(TPmxPositionAnchorSideEnumSet aConnectSide);
    void MoveConnectionInSelectedItemsToOpposit(TPmxPositionAnchorSideEnum aOldConnectSide);
    void SetPositionAnchorVisibility(TPmxPositionAnchorVisibleDrawItemAmountEnum aVisibleDrawItemAmount,
                                     bool aRootVisible, int aVisibleDestinationDepth, int aVisibleOriginDepth);
    // The dialogs that edit the values of the two commands below; True on OK.
    using TFrameFixValuesDialog = std::function<bool(TPmxDesignBoardModel &Sender, TPmxPositionEditValues &aValues)>;
    using TTabellenvorgabenDialog =
        std::function<bool(TPmxDesignBoardModel &Sender, TPmxCreateTableItemsVorgabe &aVorgabe)>;
    TFrameFixValuesDialog OnExecuteFrameFixValuesDialog;
    TTabellenvorgabenDialog OnExecuteTabellenvorgabenDialog;
    // Cleared values edited in the dialog, then applied on OK (nothing without a dialog).
    void SetFrameFixValues();
    void SetFrameFixValues(const TPmxPositionEditValues &aValues);
    // The table defaults edited in the dialog, then created on OK.
    void CreateTableItems();
    void CreateTableItems(const TPmxCreateTableItemsVorgabe &aVorgabe);
    // 3 columns of 2 cm, 4 rows of 0.5 cm, no texts, Arial 12, left.
    static TPmxCreateTableItemsVorgabe DefaultTableItemsVorgabe();

    // ==== clipboard and board record
    static QString ClipboardFormatName() { return QStringLiteral("TPMXDesignBoardItems"); }
    // The selected items in z-order on the clipboard.
    void SaveToClipboard();
    // Pastes the board items on the clipboard; nothing when it holds none.
    void LoadFromClipboard();
    // The clipboard data of the selected items.
    void WriteClipboardData(QIODevice &aStream);
    // Pastes clipboard data: the items offset until none sits where another
    // does, renamed to free names, anchors kept among them; then selected.
    // Unknown or damaged data gives one warning and pastes nothing.
    void ReadClipboardData(QIODevice &aStream);
    void WriteData(TWriter &Writer);
    // On an error the board keeps what it showed before, and the error is raised.
    void ReadData(TReader &Reader);
    void WriteContainerData(TWriter &Writer);
    // The container record after its start string.
    void ReadContainerData(TReader &Reader);
    void SaveToStream(QIODevice &aStream);
    void LoadFromStream(QIODevice &aStream);
    // Copies the other board's record; nullptr raises.
    void Assign(const TPmxDesignBoardModel *Source);
    void SaveToFile(const QString &aFilename, const QString &DateiBezeichnung);
    int LoadFromFile(const QString &aFilename, QString &DateiBezeichnung);

    // ==== painting and view
    void RefreshCacheBmp() { RefreshCacheBmp(false); }
    void RefreshCacheBmp(bool aForceUpdate);
    void RefreshCacheBmpBeginUpdate();
    void RefreshCacheBmpEndUpdate(bool aDoRefreshCacheBmp);
    // EndUpdate(True), then the screen copy is repainted.
    void RefreshCacheBmpEndUpdate();
    // The end of InRefreshBracketWhenAsked; aOuterAsked: what an enclosing one had asked.
    void RefreshCacheBmpEndUpdateWhenAsked(bool aOuterAsked);
    // Runs the work inside the repaint bracket; the bracket is closed with a
    // redraw, also when the work fails (what it changed is shown; a failing
    // redraw then gives way to the work's error).
    template <class F> void InRefreshBracket(F aWork) {
        RefreshCacheBmpBeginUpdate();
        ThenAlways(aWork, [this] { RefreshCacheBmpEndUpdate(); });
    }
    // The same, but the bracket redraws at its end only when the work asked
    // for a redraw (RefreshCacheBmp held back by the bracket): a click that
    // only selects draws nothing; the screen copy is repainted in any case.
    template <class F> void InRefreshBracketWhenAsked(F aWork) {
        const bool outerAsked = std::exchange(fRefreshCacheBmpAsked, false);
        RefreshCacheBmpBeginUpdate();
        ThenAlways(aWork, [this, outerAsked] { RefreshCacheBmpEndUpdateWhenAsked(outerAsked); });
    }
    bool CanRefreshCacheBmp() const { return fRefreshCacheBmpUpdateCount == 0; }
    int RefreshCacheBmpUpdateCount() const { return fRefreshCacheBmpUpdateCount; }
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
    void ScaleBy(double aValue) { SetScale(fScale * aValue); }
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
    double BoardToCmX(int px) const { return PixelToCmX(px) + fDrawOffsetX; }
    double BoardToCmY(int px) const { return PixelToCmY(px) + fDrawOffsetY; }

    // Sizes
    void CacheBmpToScreensize();
    void CacheBmpToDrawsize();
    // The drawing's size changed: cache image and scroll bars follow.
    void DrawsizeChanged();
    void MinmizeCacheBmp();
    void DesignboardAjust();
    void DesignboardsizeToDrawsize();
    // The widget's size changed.
    void Resize(int aWidth, int aHeight);

    // Scroll bars
    const TPmxBoardScrollbar &ScrollbarHor() const { return fScrollbarHor; }
    const TPmxBoardScrollbar &ScrollbarVer() const { return fScrollbarVer; }
    void UpdateScrollbars();
    // How far the view scrolls along the bar's axis (cm): the part of the
    // drawing the visible board does not show, plus 1 cm; 0 when it fits.
    double ScrollRangeCm(Qt::Orientation aBar) const;
    // The offset kept within 0 and the scroll range.
    double ClampDrawOffset(Qt::Orientation aBar, double aOffset) const;
    // The user moved a bar to the position.
    void ScrollbarScroll(Qt::Orientation aBar, int aPosition);

    // Pan offset of the screen copy (px) while panning.
    int CachebmpOffsetX() const { return fCachebmpOffsetx; }
    int CachebmpOffsetY() const { return fCachebmpOffsety; }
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
    // A change of the items the host makes itself (a picture stored into an
    // item) as the board's edit: announced and drawn when it changed the
    // container; whether it did.
    bool RunItemEdit(const std::function<void()> &aWork) { return EditItems(aWork); }
    // aSave sets the position the board shows for the field (GetPositionField),
    // which every selected item then takes: one edit of the items.
    void EditPositionField(const QString &aFieldName, const std::function<void(TPmxPosition &)> &aSave);

private:
    friend class TPmxPropertiesLink;
    // The property window while it works on this board, else nullptr: a board
    // the window does not show tells it nothing.
    TPmxPropertiesLink *ShowingPmxProperties() const;
    // The fields into the property window that shows this board.
    void ShowFieldsIn(TPmxPropertiesLink &aWindow, const TStringList &aFieldNames);
    // Leaves the property window's holders and empties it when it works on this board.
    void ReleasePmxProperties();
    // The selection without items that were freed or left the shown container.
    TPmxBoardSelection &Selection() const;
    void ClearItemReferences();
    void SetCursor(TPmxBoardCursor aCursor);
    void SetScreenCursor(TPmxBoardCursor aCursor);
    void ApplyCursor();
    // The design-mode parts of a press.
    void MouseDownDoubleClick(TShiftState Shift);
    void EditGuideLineAtMouseDownPos();
    void MouseDownSingle(TShiftState Shift, int X, int Y);
    // The release of a gesture that moved.
    void MouseUpMoved();
    // The topmost item at the point, layers not tested and hidden items left out.
    TPmxDrawItem *TopItemAt(double x, double y) const;
    QList<TPmxDIAction *> ActionItems() const;
    void RenderCache();
    void PaintGrid(TCanvas &aCanvas, int offX, int offY, int w, int h);
    void SetCacheSize(int aWidth, int aHeight);
    void ZoomToArea(double aleft, double atop, double awidth, double aheight);
    // Changes the shown container's anchor display and redraws; nothing without a container.
    template <class F> void ChangeAnchorDisplay(F aChange);
    void LayoutScrollbars();
    // The visible bars' positions follow the draw offsets.
    void ScrollbarPositionsFromOffsets();
    void ScrollbarsChanged();
    // Sets every selected item's field, measures it when asked, runs aAfter
    // on it, then renotifies and redraws.
    template <class Set, class After> void SetFieldOnSelection(Set aSet, bool aMeasure, After aAfter);
    // Runs aWork, then aAfter, also when aWork fails; aWork's error is the one
    // raised then. Returns what aWork returns.
    template <class W, class A> static auto ThenAlways(W aWork, A aAfter) {
        auto guarded = [&] {
            try {
                return aWork();
            } catch (...) {
                try {
                    aAfter();
                } catch (...) {
                }
                throw;
            }
        };
        if constexpr (std::is_void_v<decltype(aWork())>) {
            guarded();
            aAfter();
        } else {
            auto result = guarded();
            aAfter();
            return result;
        }
    }
    // Runs aWork with a canvas on the cache image (items measure their content on it).
    template <class F> void OnCacheCanvas(F aWork);
    // The shown container as a save writes it, in the fingerprint's stable
    // form (what drawing derives left out): the container changed exactly
    // when it writes other bytes.
    class TContainerRecord {
    public:
        explicit TContainerRecord(TPmxContainer *aContainer);
        // Whether aContainer is another one or writes other bytes now.
        bool Differs(TPmxContainer *aContainer) const;

    private:
        TPmxContainer *fContainer;
        QByteArray fBytes;
    };
    // Runs aWork, which may change the container's items, and tells whether
    // it changed the container. Only then, also when aWork fails, the edit is
    // announced (DrawItemsEdited) and the board drawn anew, once, when the
    // repaint brackets around end: a command that changed nothing announces
    // and draws nothing.
    template <class F> bool EditItems(F aWork) {
        const TContainerRecord before(fPmxContainer);
        bool changed = false;
        InRefreshBracketWhenAsked([&] {
            ThenAlways(aWork, [&] {
                changed = before.Differs(fPmxContainer);
                if (!changed) return;
                DrawItemsEdited();
                RefreshCacheBmp();
            });
        });
        return changed;
    }
    // The container's items, when there is a container.
    QList<TPmxDrawItem *> ContainerItems() const { return DrawItemsAsArray(); }
    // After items left the container: selection and items under the mouse
    // emptied, notifications, redraw.
    void ItemsDeleted();
    // Renames each selected item through the container to the name aNewName
    // gives (an empty name skips it); then the selection is kept and the names renotified.
    template <class F> void RenameSelectedItems(F aNewName);
    // Runs the container's z-order operation on the item and redraws.
    template <class F> void MoveInZOrder(const QString &aName, F aMove);
    // Text and multi-line text items whose font is set and not available.
    QList<TPmxDrawItem *> ItemsWithUnavailableFont(const TStringList &aFonts) const;
    TStringList AvailableFonts() const;
    // Sets every selected item's edge to the smallest (largest) edge of them.
    void AlignEdge(TPmxPositionAnchorSideEnum aSide, bool aToSmallest);
    // Puts the selected items' lefts or tops at even or fixed distances.
    void DistributeEdges(bool aHorizontal, const double *aDistance);
    // Runs a connection command on the selection, redraws and renotifies.
    template <class F> void ConnectCommand(F aCommand);
    // The end of SetFrameFixValues and CreateTableItems: repaint and focus.
    void DialogCommandDone();
    // Reads the board record; the caller restores the board on an error.
    void ReadBoardRecord(TReader &Reader);
    // The pasted items in a loading container, ready to be copied into the shown one.
    void ReadPastedItems(TReader &Reader, TPmxContainer &aTarget, TStringList &aNames);
    // Moves a pasted item by 4 pixels while an item of the board sits at its left and top.
    void OffsetPastedItem(TPmxDrawItem &aItem);

    TPmxBoardSurface *fSurface = nullptr;
    int fDpiX = 96;
    int fDpiY = 96;
    QSize fScreenSize;
    int fScrollbarExtent = 16;
    int fBoardWidth = 0;
    int fBoardHeight = 0;

    bool fShowBorder = true;
    QImage fCacheBmp;
    TPmxBoardScrollbar fScrollbarHor;
    TPmxBoardScrollbar fScrollbarVer;
    double fScale = 1.0;
    bool fShowRuler = true;
    bool fShowHelplines = true;
    double fDrawOffsetX = 0;
    double fDrawOffsetY = 0;
    bool fIsPreview = false;
    TGesture fGesture;
    QList<TPmxItemRef> fDrawItemsAtMouseDownPos;
    TPmxItemRef fDrawItemAtMouseDownPos;
    QList<double> fHilfslinienHorList;
    QList<double> fHilfslinienVerList;
    bool fHilfslienieNachVorne = true;
    bool fDragFrameIsSet = false;
    mutable TPmxBoardSelection fDragFrameDrawitemlist;
    TPmxItemRef fFirstSelectedDrawitem;
    TPmxItemRef fDrawItemDeleteWhenMouseUpNoMove;
    bool fAnHilfslinieAusrichten = true;
    TPmxBoardUndoList fUndoList;
    bool fActionEnabled = false;
    bool fBereichZoom = false;
    int fCachebmpOffsetx = 0;
    int fCachebmpOffsety = 0;
    double fMoveValueX = 1;
    double fMoveValuey = 1;
    QString fStandardFont = QStringLiteral("Arial");
    bool fShowScroller = true;
    bool fNoMoveByKey = false;
    std::unique_ptr<TPmxDesignBoardModel> fDesignBoardBackground;
    QString fDesignBoardBackgroundIndexString;
    bool fAutoHeight = false;
    double fAutoHeightAddValue = 0;
    TPmxPropertiesLink *fPmxProperties = nullptr;
    bool fPmxPropertiesExclusiv = false;
    TPrinterOrientation fPrinterOrientation = poPortrait;
    std::unique_ptr<TPmxContainer> fLocalPmxContainer;
    TPmxContainer *fPmxContainer = nullptr;
    TPmxDrawItemSetClass fSelectableDrawItemTypes;
    int fRefreshCacheBmpCount = 0;
    bool fIsRefreshingCacheBmp = false;
    // A redraw was held back by the repaint bracket.
    bool fRefreshCacheBmpAsked = false;
    int fRefreshCacheBmpUpdateCount = -10;
    bool fClipRegion = true;
    TPmxBoardCursor fCursor = TPmxBoardCursor::Default;
    TPmxBoardCursor fScreenCursor = TPmxBoardCursor::Default;
};
