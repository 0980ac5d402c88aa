#pragma once
// Types the design board shares with its host, its widget and the property
// window: the guide-line pseudo items, cursors, printer orientation, the
// property-window link and the surface the board model paints through.

#include "Pmx/drawitem.h"

#include <QFlags>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class TPmxDesignBoardModel;
class TStringList;

// Returned by the host from OnGetNewDrawItem to ask for a vertical guide line
// at the click point instead of an item.
class THilfslinieVer : public TPmxDrawItem {
    JX_CLASS(THilfslinieVer, TPmxDrawItem)
public:
    void ChangeColorName(const QString &, const QString &) override {}
};

// The same for a horizontal guide line.
class THilfslinieHor : public TPmxDrawItem {
    JX_CLASS(THilfslinieHor, TPmxDrawItem)
public:
    void ChangeColorName(const QString &, const QString &) override {}
};

// The board's cursors by their screen-table index.
enum class TPmxBoardCursor : quint8 {
    Default = 0,
    Cursor1 = 5,     // its resource is missing: the default cursor shows
    HandOpen = 20,   // panning ready
    HandClosed = 21, // panning
    SizeNWSE = 200,  // the platform's diagonal resize cursor (north-west to south-east)
};

// Modifier keys and mouse buttons held at a mouse or key event, and whether
// the press is the second of a double click.
enum TShiftStateFlag : quint8 {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
using TShiftState = QFlags<TShiftStateFlag>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

// Kept for the host and stored in the board record.
enum TPrinterOrientation : quint8 { poPortrait = 0, poLandscape = 1 };

// What the board asks of the property window. One window serves every board;
// a board attaches itself when it gets the focus. A window that goes away
// first is forgotten by every board that holds it.
class TPmxPropertiesLink {
public:
    TPmxPropertiesLink() = default;
    TPmxPropertiesLink(const TPmxPropertiesLink &) = delete;
    TPmxPropertiesLink &operator=(const TPmxPropertiesLink &) = delete;
    virtual ~TPmxPropertiesLink();

    // With a board: works on it and registers itself as its property window;
    // with nullptr: forgets the board and clears the field list.
    virtual void setPmxDesignBordasOwner(TPmxDesignBoardModel *aBoard) = 0;
    virtual TPmxDesignBoardModel *aktivePMXDesignBoard() const = 0;
    virtual void RefreshProperties() = 0;
    virtual void SetLanguage() = 0;
    // The item-name box: the names, then an empty entry at the top.
    virtual void FillDrawItemNames(const TStringList &aNames, bool aAddEmptyString) = 0;
    // Selects the name in the item-name box when it is there.
    virtual void SetDrawItemName(const QString &aName) = 0;
    // The field list: the selected line (empty when none), its lines, the selected index (-1: none).
    virtual QString SelectedPropertyLine() const = 0;
    virtual void SetPropertyLines(const TStringList &aLines) = 0;
    virtual void SelectPropertyLine(int aIndex) = 0;
    // The quick-select list of the items under the last mouse press; aSelected -1: no line.
    virtual void SetQuickselect(const QStringList &aNames, int aSelected) = 0;
    // Shows the window, first its parent when that one is hidden.
    virtual void ShowWindow() = 0;
    virtual void FocusPropertyList() = 0;
    // Edits the standard field of the single selected item at once.
    virtual void SelectStandardProperty() = 0;

private:
    friend class TPmxDesignBoardModel;
    // The boards whose property window this is.
    QList<TPmxDesignBoardModel *> fHolders;
};

// The widget side of a board: where the model's cache reaches the screen.
class TPmxBoardSurface {
public:
    virtual ~TPmxBoardSurface() = default;
    // The cache or the frames changed: the screen copy is to be repainted.
    virtual void PaintBoard() = 0;
    // The scroll-bar state of the model changed.
    virtual void ScrollbarsChanged() = 0;
    virtual void SetBoardCursor(TPmxBoardCursor aCursor) = 0;
    // The board asks for a new size of itself (px).
    virtual void ResizeBoard(int aWidth, int aHeight) = 0;
    virtual bool BoardHasFocus() const = 0;
    // The board takes the keyboard focus.
    virtual void TakeFocus() {}
};

// One scroll bar of the board: range 0..100, large change 10.
struct TPmxBoardScrollbar {
    static constexpr int kMin = 0;
    static constexpr int kMax = 100;
    static constexpr int kLargeChange = 10;
    bool Visible = true;
    int Position = 0;
    QRect Geometry;
};

// A drag frame in board pixels: a dotted outline through (X1, Y1) and
// (X2, Y2), with the 8 x 8 size handle at (X2, Y2) when one item is selected.
struct TPmxDragFrame {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    bool SizeHandle = false;
    friend bool operator==(const TPmxDragFrame &, const TPmxDragFrame &) = default;
};
