#pragma once
// Column header of the owner-data list: columns in one or more header rows,
// widths, order, sort column and direction, the stored layout text, and the
// mouse handling for resizing, moving and clicking columns.
//
// TjxListHeaderLayout is the whole model and runs without a widget; the widget
// TjxListHeader adds painting and the Qt event plumbing.

#include "foundation/widgets/listconst.h"

#include <QImage>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

enum TLhSortType { lhup, lhdown };

struct TjxListHeaderColumn {
    int width = 0;
    QString ColumnText;
    int DataIndex = 0;
    // Only right alignment changes the drawing; centre draws like left.
    Qt::Alignment align = Qt::AlignLeft;
};

// Refers to its columns without owning them.
class TjxListHeaderRow {
public:
    // Inserts at acol; appends when acol < 0 or acol >= Count().
    void addColumn(TjxListHeaderColumn *HeaderColumn, int acol);
    // nullptr when acol >= Count(); a negative acol raises.
    TjxListHeaderColumn *GetColumn(int acol) const;
    int Count() const { return int(fColumns.size()); }
    int IndexOf(const TjxListHeaderColumn *column) const;
    void Remove(const TjxListHeaderColumn *column);
    int HeaderRowWidth() const;
    // -1 for an empty row; else the first position whose right edge lies beyond
    // x, the last position when x lies beyond all.
    int GetColFromMousepos(int x) const;
    // The last position whose right edge lies within 5 pixels of x, or -1.
    int GetColFromMouseposOverSplitter(int x) const;

private:
    std::vector<TjxListHeaderColumn *> fColumns;
};

// Sort priority and direction of up to 1001 columns.
class TSortCols {
public:
    static constexpr int kColumnCount = 1001;

    TSortCols();

    // Entry aSortNumber of the priority list; -1 from 1001 on.
    int SortColFromSortNumber(int aSortNumber) const;
    int FirstSortCol() const { return SortColFromSortNumber(0); }
    // Moves v to the front of the priority list (0 <= v <= 1000 only).
    void SetFirstSortCol(int v);
    TLhSortType SortType(int aSortCol) const;
    void SetSortType(int aSortCol, TLhSortType value);
    void ReverseSortType(int aSortCol);
    // "u" or "d".
    QString SortTypeAsString(int aSortCol) const;
    // "u" or "d" in any case; other texts do nothing.
    void SetSortTypeAsString(int aSortCol, const QString &value);

    std::function<void()> OnSortColChanged;

private:
    void SortColChanged();

    std::vector<int> FSortColList;
    std::vector<TLhSortType> FSortTypeList;
};

class TjxListHeaderLayout {
public:
    TjxListHeaderLayout();
    virtual ~TjxListHeaderLayout();
    TjxListHeaderLayout(const TjxListHeaderLayout &) = delete;
    TjxListHeaderLayout &operator=(const TjxListHeaderLayout &) = delete;

    // A DataIndex below 0 takes the largest present + 1; captions beginning
    // with "nv_" (any case) add nothing.
    void addColumndirect(const QString &ColumnText, int DataIndex, int acol, int aRow, int width,
                         Qt::Alignment align, bool aDoInvalidate);
    void SetColumName(int adataindex, const QString &aValue);
    // 10 when no column has the data index.
    int GetColWidthFromDataIndex(int adataindex) const;
    void SetColWidthFromDataIndex(int adataindex, int aColWidth);
    // The last column with that data index, or nullptr.
    TjxListHeaderColumn *ColumnFromDataIndex(int adataindex) const;

    int ColCount() const { return int(FAllColumns.size()); }
    // The number of rows, one less while the last of at least two is hidden.
    int HeaderRowCount() const;
    int HeaderColCountInRow(int aRow) const;
    TjxListHeaderColumn *GetHeaderColumn(int acol, int aRow) const;
    const TjxListHeaderRow &Row(int aRow) const;
    int RowCountAll() const { return int(FRows.size()); }
    int MaxHeaderRowWidth() const;
    // Height of all shown rows (r * (h - 1) + 1, at least 4); while a column is
    // dragged below the rows, one row more.
    int HeaderHeight() const;
    // The height the control takes: HeaderHeight, or 0 while not Visible.
    int Height() const { return fHeight; }
    void SetHeight();

    int GetHeaderRowFromMousepos(int Y) const;
    // x already corrected by the horizontal offset.
    int DataIndexFromMousePos(int x, int Y) const;

    void ClearAllColumns();
    void ClearRows();
    // Paints the header again.
    void Invalidate() { Redraw(); }

    int SortIndex() const;
    void SetSortIndex(int v);
    bool SortEnabled() const { return fSortEnabled; }
    void SetSortEnabled(bool v);
    TSortCols &SortCols() const { return *FSortCols; }
    // Replaces the sort columns; the header owns them from then on.
    void SetSortCols(std::unique_ptr<TSortCols> value);

    // The stored layout, for example "1:120,2:80;3:50;$2$d".
    QString INIstring() const;
    void SetINIstring(const QString &t);

    int hScrolloffset() const { return -FhPaintoffset; }
    void SethScrolloffset(int v);
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    bool LastRowVisible() const { return FLastRowVisible; }
    void SetLastRowVisible(bool v);
    int HeaderColumnHeight() const { return Fheadercolumnheight; }
    void SetHeaderColumnHeight(int v);

    // Mouse input in control coordinates.
    void MouseDown(int X, int Y);
    void MouseMove(int X, int Y);
    void MouseUp(int X, int Y);
    // Whether the split cursor shows at (X, Y).
    bool OverSplitter(int X, int Y) const;

    // Drag state, for painting.
    const TjxListHeaderColumn *InsertBeforeItem() const { return FInsertBeforeItem; }
    const TjxListHeaderColumn *InsertBehindItem() const { return FInsertBehindItem; }
    bool Dragging() const { return FMoveItem && !FResizeItem; }
    bool Resizing() const { return FResizeItem != nullptr; }
    int hPaintoffset() const { return FhPaintoffset; }

    std::function<void()> OnSortColChanged;
    std::function<void()> OnColSizePosChanged;

protected:
    // Paints the header at once.
    virtual void Redraw() {}
    // The control height changed.
    virtual void HeightChanged(int) {}
    // Mouse pressed: the owning list takes the focus.
    virtual void FocusParent() {}
    virtual void CursorChanged(bool) {}

private:
    void DoSortColChanged();
    void DoColSizePosChanged();
    void ComputeDropTarget(int x, int Y);
    void MoveColumn();
    void RemoveFromRows(const TjxListHeaderColumn *column);
    void EnsureRow(int aRow);
    void RemoveEmptyRows();

    std::unique_ptr<TSortCols> FSortCols;
    std::vector<std::unique_ptr<TjxListHeaderRow>> FRows;
    std::vector<std::unique_ptr<TjxListHeaderColumn>> FAllColumns;
    int Fheadercolumnheight = 20;
    TjxListHeaderColumn *FResizeItem = nullptr;
    QPoint FResizePoint;
    QPoint FMouseDownPoint;
    QPoint FMousePoint;
    TjxListHeaderColumn *FMoveItem = nullptr;
    TjxListHeaderColumn *FInsertBeforeItem = nullptr;
    TjxListHeaderColumn *FInsertBehindItem = nullptr;
    int FhPaintoffset = 0;
    bool FVisible = true;
    bool FLastRowVisible = true;
    bool fSortEnabled = true;
    int fHeight = 4;
};

class TjxListHeader : public QWidget, public TjxListHeaderLayout {
    Q_OBJECT

public:
    explicit TjxListHeader(QWidget *aOwner = nullptr);

    // The control height changed (the owning list lays itself out again).
    std::function<void()> OnHeightChanged;

protected:
    void Redraw() override;
    void HeightChanged(int aHeight) override;
    void FocusParent() override;
    void CursorChanged(bool aSplit) override;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void PaintHeader(QPainter &painter);

    QImage fBuffer;
    // Paint errors already logged.
    QSet<QString> fLoggedPaintErrors;
};
