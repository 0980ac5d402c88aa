#pragma once
// Behaviour of the owner-data list without a widget: the data protocol with the
// owner, columns, rows, scrolling, selection, check boxes, mouse, wheel and
// keyboard input and the incremental search. The list stores no rows; it asks
// its owner through the events below. TjxListCustom puts a widget around it.
//
// Coordinates are those of the whole control: the header starts at y = 1 and
// is Header().Height() pixels high; every list row is Header().HeaderHeight()
// pixels high.

#include "foundation/color.h"
#include "foundation/jxarray.h"
#include "foundation/widgets/listconst.h"
#include "foundation/widgets/listheader.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using TjxListGetItemCount = std::function<void(int &ItemCount)>;
using TjxListGetColNames = std::function<void(int DataIndex, QString &ColumnText, int &width, Qt::Alignment &align)>;
using TjxListGetItemData =
    std::function<void(QString &aDataString, TjxListDataType &aDataType, int aCol, int aRow)>;
using TjxListGetItemBgColor = std::function<void(TColor &aColor, int aCol, int aRow)>;
using TjxListGetselected = std::function<void(bool &Selected, int aRow, bool aSetSelected)>;
using TjxListGetChecked = std::function<void(bool &aChecked, int aCol, int aRow, bool aSetSelected)>;
using TjxListSelcountChange = std::function<void()>;
using TColSizePosChanged = std::function<void()>;
using TjxListNotify = std::function<void()>;

enum class TjxListButton { Left, Right, Middle };
enum class TjxListKey { Other, PageUp, PageDown, End, Home, Up, Down, Left, Right, Space };

// A scroll bar as the list sees it: the position stays within Min..Max.
struct TjxListScrollBar {
    int Min = 0;
    int Max = 100;
    int Position = 0;
    int PageSize = 0;
    int LargeChange = 1;
    bool Visible = true;

    void SetPosition(int value) { Position = std::clamp(value, Min, std::max(Min, Max)); }
};

class TjxListCore {
public:
    // Without a header the list makes its own.
    explicit TjxListCore(TjxListHeaderLayout *aHeader = nullptr);
    virtual ~TjxListCore();
    TjxListCore(const TjxListCore &) = delete;
    TjxListCore &operator=(const TjxListCore &) = delete;

    // Owner events.
    TjxListGetItemCount OnGetItemCount;
    TjxListGetColNames OnGetColNames;
    TjxListGetItemData OnGetItemData;
    TjxListGetItemBgColor OnGetItemBgColor;
    TjxListGetselected Onselected;
    TjxListGetChecked FOnChecked;
    TjxListSelcountChange FSelcountChange;
    TColSizePosChanged OnColSizePosChanged;
    TjxListNotify OnClick;
    TjxListNotify OnDblClick;
    std::function<void(TjxListButton, Qt::KeyboardModifiers, int X, int Y)> OnMouseDown;

    TjxListHeaderLayout &Header() const { return *fHeader; }

    // ---- virtual operations
    virtual int GetLocalItemIndex();
    virtual void SetLocalItemIndex(int a);
    virtual bool GetSelected(int aRow);
    virtual void SetSelected(int aRow, bool Value);
    virtual bool GetChecked(int aCol, int aRow);
    virtual void SetChecked(int aCol, int aRow, bool Value);
    virtual int GetSortIndex();
    virtual void SetSortIndex(int Value);
    virtual int GetItemindex();
    virtual void SetItemindex(int Value);
    virtual void SetSortType(TLhSortType Value);
    virtual int GetItemCount();
    virtual void SetItemCount(int Value);
    virtual void SetVisibleHeader(bool Value);
    virtual bool GetVisibleHeader() { return FVisibleHeader; }
    virtual void GetItemData(QString &aDataString, TjxListDataType &aDataType, int aCol, int aRow);
    virtual void GetItemBgColor(TColor &aColor, int aCol, int aRow);
    virtual void UpdateColumns();
    virtual void DoColSizePosChanged();
    virtual void SortColChanged();
    virtual void Resort() {}
    virtual void DoSelected(bool &Selected, int aRow, bool aSetSelected);
    virtual void DoChecked(bool &aChecked, int aCol, int aRow, bool aSetChecked);
    virtual void UnselectAll(bool aDoClick);
    virtual void SelectAll(bool aDoClick);
    virtual void SelectXItems(int aItemCount, bool aDoClick);
    virtual int Selcount();
    virtual void CreateColnames();

    // ---- columns
    // Adds one column to the header; aDoInvalidate repaints header and rows.
    void addColumndirect(const QString &ColumnText, int DataIndex, int acol, int aRow, int width, Qt::Alignment align,
                         bool aDoInvalidate);
    void RefreshColnames();
    int ColCount() const { return fHeader->ColCount(); }
    // Indexed by data index (from 1); true until written.
    bool ColVisible(int DataIndex) const;
    void SetColVisible(int DataIndex, bool value);
    // Indexed by data column (from 0); true until written. False shows "#####".
    bool ColShowData(int aCol) const;
    void SetColShowData(int aCol, bool value);
    // Indexed by data column (from 0); false until written.
    bool ColCheckable(int aCol) const;
    void SetColCheckable(int aCol, bool value);
    QString IniHeaderData() const { return fHeader->INIstring(); }
    void SetIniHeaderData(const QString &text);
    QString DatumFormatOhneJahr() const;

    // ---- rows
    int ItemCount() { return GetItemCount(); }
    int Itemindex() { return GetItemindex(); }
    void MoveItemindex(int aDelta);
    void SelectFirstItemindex();
    void SelectLastItemindex();
    bool IsFirstItem();
    bool IsLastItem();
    void EnsureItemVisible();

    // ---- settings
    bool Multiselect() const { return FMultiselect; }
    void SetMultiselect(bool value);
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool value);
    int MaxRows() const { return FMaxRows; }
    void SetMaxRows(int value) { FMaxRows = value; }
    TColor RowColor1() const { return fRowColor1; }
    void SetRowColor1(TColor value) { fRowColor1 = value; }
    TColor RowColor2() const { return fRowColor2; }
    void SetRowColor2(TColor value) { fRowColor2 = value; }
    QString DatumFormat() const { return FDatumFormat; }
    void SetDatumFormat(const QString &value) { FDatumFormat = value; }
    QString DatumZeitFormat() const { return FDatumZeitFormat; }
    void SetDatumZeitFormat(const QString &value) { FDatumZeitFormat = value; }
    int FontSize() const { return FFontSize; }
    void SetFontSize(int value);
    bool EnableSelectSearchtext() const { return FEnableSelectSearchtext; }
    void SetEnableSelectSearchtext(bool value);
    QString IncSearchText() const { return FIncSearchtext; }
    void SetIncSearchText(const QString &value);
    QString HighlightText() const { return FhighlightText; }

    // ---- geometry and scrolling (control coordinates)
    // Size of the whole control and the width of the vertical scroll bar.
    void SetControlSize(int aWidth, int aHeight);
    int ControlWidth() const { return fWidth; }
    int ControlHeight() const { return fHeight; }
    void SetVBarWidth(int aVBarWidth);
    int VBarWidth() const { return fVBarWidth; }
    // Height of one list row and of the header control.
    int RowHeight() const { return fHeader->HeaderHeight(); }
    int HeaderControlHeight() const { return fHeader->Height(); }
    int VisibleRowCount() const;
    int TopRow() const { return fVBar.Position; }
    void SetTopRow(int v);
    int RowFromPos(int y);
    int HScrollPos() const { return fHBar.Visible ? fHBar.Position : 0; }
    const TjxListScrollBar &VScrollBar() const { return fVBar; }
    const TjxListScrollBar &HScrollBar() const { return fHBar; }
    void SetVScrollbar();
    // Shows or hides the horizontal bar and sets both ranges.
    void LayoutScrollbars();
    void SetHScrollbar();
    // The user moved a bar.
    void VScrolled(int aPosition);
    void HScrolled(int aPosition);

    // ---- selection state for painting
    int InvertSelectBegin() const { return fInvertSelectBegin; }
    int InvertSelectEnd() const { return fInvertSelectEnd; }
    bool MouseIsDown() const { return FMouseIsDown; }
    // Whether the row shows marked (selection, mouse range, current row).
    bool RowMarked(int r);

    // ---- input
    void MouseDown(TjxListButton aButton, Qt::KeyboardModifiers aShift, int X, int Y, bool aDoubleClick);
    void MouseMove(bool aLeftDown, int X, int Y);
    void MouseUp(TjxListButton aButton);
    // Returns true: the wheel is always handled.
    bool MouseWheel(int aDelta, bool aLeftDown, int X, int Y);
    void KeyDown(TjxListKey aKey, Qt::KeyboardModifiers aShift);
    void KeyPress(QChar aChar);

    // The list's own stores, without events and mapping.
    bool LocalSelected(int aRow) const;
    void SetLocalSelected(int aRow, bool value);
    bool LocalChecked(int aCol, int aRow) const;
    void SetLocalChecked(int aCol, int aRow, bool value);

protected:
    // Hooks for the widget; the plain list does nothing.
    virtual void InvalidateRows() {}
    virtual void RepaintAll() {}
    virtual void ScrollbarsChanged() {}
    virtual void FontSizeChanged(int) {}
    void DoClick();
    void SelcountChanged();
    void SetHighlightTextValue(const QString &value) { FhighlightText = value; }
    void ApplyMouseRange();
    void DoIncSearch();
    // Counts the resorts done, so that one change sorts once.
    void NoteResorted() { ++fResortCount; }

    int fLocalItemIndex = -1;
    int fItemCount = 0;
    int fShiftDownItem = -1;
    int fInvertSelectBegin = -1;
    int fInvertSelectEnd = -1;
    bool FMultiselect = false;
    bool FExtendedSelect = false;
    bool ColnamesCreated = false;
    bool FMouseIsDown = false;
    bool FEnableSelCountChange = true;
    bool FEnableSelectSearchtext = true;
    int fResortCount = 0;

private:
    TjxListHeaderLayout *fHeader;
    std::unique_ptr<TjxListHeaderLayout> fOwnHeader;
    TjxListScrollBar fVBar;
    TjxListScrollBar fHBar;
    QString FhighlightText;
    bool FVisibleHeader = false;
    QString FIncSearchtext;
    int FMaxRows = 0;
    QString FDatumFormat = QStringLiteral("dd.mm.yyyy");
    QString FDatumZeitFormat = QStringLiteral("dd.mm.yyyy hh:nn:ss");
    std::vector<bool> fColVisible;
    std::vector<bool> fColShowData;
    std::vector<bool> fColCheckable;
    TColor fRowColor2 = 0xDDDDDD;
    TColor fRowColor1 = 0xFFFFFF;
    int FFontSize = 0;
    std::vector<bool> fLocalSelectedArray;
    TjxArray<qint32, qint32, qint32> fLocalCheckedItems;
    int fWidth = 200;
    int fHeight = 200;
    int fVBarWidth = 16;
};
