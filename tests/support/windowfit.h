#pragma once
// Whether a window opens where the user can work in it: inside its area (an
// MDI child inside the area's viewport, a top-level window inside the given
// rectangle), with the caption of every visible label, check box, radio
// button, push button and group box shown whole and no control over another.

#include <QRect>
#include <QStringList>

class QMdiSubWindow;
class QTableView;
class QWidget;

// "x,y wxh", as the faults name a rectangle.
QString RectText(const QRect &aRect);
// One line per fault: the window outside its area, each cut caption. Empty: none.
QStringList WindowFitFaults(const QMdiSubWindow &aWindow);
// A top-level window; aArea in screen coordinates.
QStringList WindowFitFaults(const QWidget &aWindow, const QRect &aArea);
// The visible captions of the window that their widgets cut off.
QStringList CutCaptions(const QWidget &aWindow);
// The visible controls of the window (buttons, labels with a text, edits,
// boxes) that lie over each other where the window shows them, a line a pair.
QStringList OverlappingControls(const QWidget &aWindow);
// The visible controls of the window (as above, a control's parts not
// counted) that the user cannot bring wholly into view: cut off by the
// window or by a widget around them, also after each scroll area
// (QScrollArea) around the control has scrolled to it, which they stay.
// One line each.
QStringList UnreachableControls(const QWidget &aWindow);
// The columns of the table narrower than their title or a cell of the rows in
// view, one line each (the cell's text named). Empty: none.
QStringList CutColumns(const QTableView &aTable);
