#pragma once
// The design board widget: shows its model's cache image at the pan offset
// with the drag frames and the focus frame on top, keeps two scroll bars in
// step with the model, and forwards size, focus, scroll, mouse, wheel and key
// events to it. Everything the board does lives in its model
// (board/boardmodel.h); the widget connects the model's dialogs.

#include "board/boardmodel.h"

#include <QLoggingCategory>
#include <QSet>
#include <QString>
#include <QWidget>

#include <memory>

class QPainter;
class QScrollBar;

// The board's logging category, "vsk.board".
Q_DECLARE_LOGGING_CATEGORY(lcBoard)

class TPMXDesignBoard : public QWidget, private TPmxBoardSurface {
    Q_OBJECT
public:
    explicit TPMXDesignBoard(QWidget *aParent = nullptr);
    ~TPMXDesignBoard() override;

    TPmxDesignBoardModel &Model() const { return *fModel; }
    QScrollBar *ScrollbarHor() const { return fScrollbarHor; }
    QScrollBar *ScrollbarVer() const { return fScrollbarVer; }
    void ForceFocus() { setFocus(Qt::OtherFocusReason); }
    // Copies the board record of another board; any other source raises.
    void Assign(const QObject *Source);

    // Paints what the screen shows: the cache at the pan offset, the strips it
    // leaves uncovered, the drag frames and, with the focus, the focus frame.
    void PaintTo(QPainter &aPainter);

protected:
    void paintEvent(QPaintEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;
    void showEvent(QShowEvent *aEvent) override;
    void focusInEvent(QFocusEvent *aEvent) override;
    void focusOutEvent(QFocusEvent *aEvent) override;
    void mousePressEvent(QMouseEvent *aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *aEvent) override;
    void mouseMoveEvent(QMouseEvent *aEvent) override;
    void mouseReleaseEvent(QMouseEvent *aEvent) override;
    void wheelEvent(QWheelEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;
    // Takes the board's keys before shortcuts of the window can.
    bool event(QEvent *aEvent) override;

private:
    void PaintBoard() override;
    void ScrollbarsChanged() override;
    void SetBoardCursor(TPmxBoardCursor aCursor) override;
    void ResizeBoard(int aWidth, int aHeight) override;
    bool BoardHasFocus() const override { return hasFocus(); }
    void TakeFocus() override { ForceFocus(); }
    // The model takes the resolution and screen size of the widget's screen.
    void TakeDevice();

    std::unique_ptr<TPmxDesignBoardModel> fModel;
    QScrollBar *fScrollbarHor = nullptr;
    QScrollBar *fScrollbarVer = nullptr;
    // The paint errors logged so far: each is logged once.
    QSet<QString> fLoggedPaintErrors;
};
