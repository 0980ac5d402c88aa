/*
 * Measures, shortens and draws cell texts in which a search text stands out in its own font style.
 * TruncateCellText decides by the widths from TextWidthWithHighlight, and DrawHighlightedText
 * looks for matches with the same loop, so measuring and drawing agree on what a match is. Both
 * change the canvas's font on the way and put it back before they return.
 */
#include "foundation/widgets/listconst.h"

#include <cstdlib>

// All four attributes are assigned, so a style missing from the mask is switched off: 5 gives bold
// and underline and clears italic and strike-out.
void ApplyFontStyles(QFont &font, TjxFontStyles styles) {
    font.setBold(styles & fsBold);
    font.setItalic(styles & fsItalic);
    font.setUnderline(styles & fsUnderline);
    font.setStrikeOut(styles & fsStrikeOut);
}

bool PointsDiffer(const QPoint &first, const QPoint &second) {
    return std::abs(first.x() - second.x()) > 5 || std::abs(first.y() - second.y()) > 5;
}

namespace {
// Restores the canvas font when it goes out of scope.
class FontKeeper {
public:
    explicit FontKeeper(TCanvas &canvas) : fCanvas(canvas), fFont(canvas.Font) {}
    ~FontKeeper() { fCanvas.Font = fFont; }
    FontKeeper(const FontKeeper &) = delete;
    FontKeeper &operator=(const FontKeeper &) = delete;

private:
    TCanvas &fCanvas;
    TFont fFont;
};
} // namespace

int TextWidthWithHighlight(TCanvas &canvas, const QString &text, const QString &highlightText,
                           TjxFontStyles highlightStyle) {
    if (highlightText.isEmpty()) return canvas.TextWidth(text);
    // The text between the matches is joined and measured in one call: "abcabc" with "b" gives the
    // width of "acac" plus twice that of "b".
    QString rest;
    int matches = 0;
    qsizetype from = 0;
    for (qsizetype p = text.indexOf(highlightText); p >= 0; p = text.indexOf(highlightText, from)) {
        rest += QStringView(text).mid(from, p - from);
        from = p + highlightText.size();
        ++matches;
    }
    rest += QStringView(text).mid(from);
    int width = canvas.TextWidth(rest);
    if (matches > 0) {
        FontKeeper keep(canvas);
        ApplyFontStyles(canvas.Font, highlightStyle);
        width += matches * canvas.TextWidth(highlightText);
    }
    return width;
}

QString TruncateCellText(TCanvas &canvas, const QString &text, const QString &highlightText,
                         TjxFontStyles highlightStyle, int maxWidth) {
    const int limit = maxWidth - 6;
    if (TextWidthWithHighlight(canvas, text, highlightText, highlightStyle) <= limit) return text;
    // Half the pixel width serves as a first cut in characters, which keeps the loop short: 100
    // pixels start from at most 50 characters. The loop stops at one character, so in a very
    // narrow cell the result can stay wider than the limit.
    const int keep = maxWidth / 2;
    QString t = keep > 0 ? text.left(keep) : QString();
    static const QString dots = QStringLiteral("...");
    while (t.size() >= 2 && TextWidthWithHighlight(canvas, t + dots, highlightText, highlightStyle) >= limit)
        t.chop(1);
    return t + dots;
}

void DrawHighlightedText(TCanvas &canvas, const TRect &rect, int x, const QString &text,
                         const QString &highlightText, TColor highlightColor, TjxFontStyles highlightStyle) {
    const TRect area(rect.Left, rect.Top, std::max(rect.Left, rect.Right), rect.Bottom);
    const TBrush brush = canvas.Brush;
    const TFont font = canvas.Font;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(area);
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Font.setBold(false);
    // Taken after bold is off, so that the text following a match returns to the plain look.
    const TFont plain = canvas.Font;
    int left = area.Left + x;
    if (!highlightText.isEmpty()) {
        qsizetype from = 0;
        for (qsizetype p = text.indexOf(highlightText); p >= 0; p = text.indexOf(highlightText, from)) {
            const QString before = text.mid(from, p - from);
            canvas.TextRect(area, left, area.Top, before);
            left += canvas.TextWidth(before);
            ApplyFontStyles(canvas.Font, highlightStyle);
            canvas.Font.Color = highlightColor;
            canvas.TextRect(area, left, area.Top, highlightText);
            left += canvas.TextWidth(highlightText);
            canvas.Font = plain;
            from = p + highlightText.size();
        }
        canvas.TextRect(area, left, area.Top, text.mid(from));
    } else {
        canvas.TextRect(area, left, area.Top, text);
    }
    canvas.Brush = brush;
    canvas.Font = font;
}
