#pragma once
// The owner-data list control: a TjxListCore with its header, scroll bars,
// painting and the Qt input plumbing. It stores no rows; its owner answers the
// events of TjxListCore.

#include "foundation/widgets/listcore.h"
#include "foundation/widgets/listheader.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QSet>

class TCanvas;

class TjxListCustom : public QAbstractScrollArea, public TjxListCore {
    Q_OBJECT

public:
    explicit TjxListCustom(QWidget *aOwner = nullptr);
    ~TjxListCustom() override;

    TjxListHeader *HeaderControl() const { return fHeaderControl; }

    // Every column as wide as its widest cell plus aAddToWidth + 10.
    void OptimiseColwidth(int aAddToWidth = 0);
    // Navy while the list has the focus, else navy lightened by 80 %.
    TColor SelectionColor() const;
    // Paints the rows in control coordinates (what the rows area shows).
    void PaintRows(QPainter &aPainter);
    // Repaints the rows area.
    void Invalidate();

protected:
    void InvalidateRows() override;
    void RepaintAll() override;
    void ScrollbarsChanged() override;
    void FontSizeChanged(int aSize) override;
    // Empties the cache of shortened cell texts.
    void ClearTruncateCache() { fResizeTextDict.clear(); }
    void PaintBorder(TCanvas &aCanvas);

    bool event(QEvent *aEvent) override;
    void paintEvent(QPaintEvent *aEvent) override;
    void mousePressEvent(QMouseEvent *aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *aEvent) override;
    void mouseMoveEvent(QMouseEvent *aEvent) override;
    void mouseReleaseEvent(QMouseEvent *aEvent) override;
    void wheelEvent(QWheelEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;
    void focusInEvent(QFocusEvent *aEvent) override;
    void focusOutEvent(QFocusEvent *aEvent) override;

private:
    static TjxListHeader *MakeHeader(QAbstractScrollArea *aList);
    void HeaderHeightChanged();
    void PlaceHeader();
    void PaintRow(TCanvas &aCanvas, int aLine, int aRow);
    void PaintCell(TCanvas &aCanvas, int x, int y, int w, int h, const QString &aText, bool aRightAligned,
                   bool aCheckable, bool aChecked, bool aMulti, TColor aBackground);
    QString TruncatedText(TCanvas &aCanvas, const QString &aText, int aWidth);
    QPoint ControlPos(const QPointF &aViewportPos) const;
    void VBarAction(int aAction);

    TjxListHeader *fHeaderControl;
    QWidget *fVBarSpacer;
    QImage fBufferbitmap;
    QImage fScratch;
    // Paint errors already logged.
    QSet<QString> fLoggedPaintErrors;
    QHash<QString, QString> fResizeTextDict;
    bool fSyncingBars = false;
};
