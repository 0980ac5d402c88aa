#pragma once
// Cell data kinds of the owner-data list and the small drawing routines shared
// by the list header and the list: click-or-drag test, shortening a text to a
// pixel width, and cell texts with a search text drawn highlighted.

#include "foundation/canvas.h"

#include <QPoint>
#include <QString>

enum TjxListDataType { cdtInteger, cdtString, cdtFloat, cdtDate, cdtCustom, cdtBitmap };

// Font styles a highlighted text is drawn in.
enum TjxFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TjxFontStyles = unsigned;
void ApplyFontStyles(QFont &font, TjxFontStyles styles);

// True when the points lie more than 5 pixels apart on either axis.
bool PointsDiffer(const QPoint &first, const QPoint &second);

// Width of the text in the canvas's font, with every occurrence of the
// highlight text (case-sensitive, left to right, not overlapping) measured in
// the highlight style.
int TextWidthWithHighlight(TCanvas &canvas, const QString &text, const QString &highlightText,
                           TjxFontStyles highlightStyle);

// The text, or its start followed by "..." when it does not fit in
// maxWidth - 6 pixels.
QString TruncateCellText(TCanvas &canvas, const QString &text, const QString &highlightText,
                         TjxFontStyles highlightStyle, int maxWidth);

// Fills the rectangle with the canvas's brush colour and writes the text at
// horizontal offset x inside it, clipped to it, in the canvas's font without
// bold; every occurrence of the highlight text in the highlight style and colour.
void DrawHighlightedText(TCanvas &canvas, const TRect &rect, int x, const QString &text,
                         const QString &highlightText, TColor highlightColor, TjxFontStyles highlightStyle);

