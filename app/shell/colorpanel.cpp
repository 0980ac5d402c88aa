/*
 * Builds the colour fields once and recolours them from a document's colour list. Fill changes
 * only colour and hint, so fields and connections last as long as the panel. A press passes from
 * the field, with its index, through the panel's signal of the same name.
 */
#include "app/shell/colorpanel.h"

#include "designer/colors.h"
#include "foundation/color.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

TVsk6ColorPanel::TVsk6ColorPanel(QWidget *aParent, int aIndex) : QFrame(aParent), fIndex(aIndex) {
    setFrameShape(QFrame::Box);
    setFixedSize(18, 18);
}

void TVsk6ColorPanel::SetColor(const QColor &aColor) {
    // Fill sets unchanged colours too; they cost no repaint.
    if (fColor == aColor) return;
    fColor = aColor;
    update();
}

void TVsk6ColorPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(contentsRect(), fColor);
    QStyleOptionFrame option;
    initStyleOption(&option);
    // Qt draws the frame only when the helper returns false.
    if (!Vsk6PaintPlainFrame(*this, option, painter)) drawFrame(&painter);
}

void TVsk6ColorPanel::mousePressEvent(QMouseEvent *aEvent) {
    Q_EMIT Pressed(fIndex, aEvent->button(), aEvent->modifiers());
    aEvent->accept();
}

TVsk6ColorsPanel::TVsk6ColorsPanel(QWidget *aParent)
    : TVsk6ToolPanel(aParent, QStringLiteral("PanelFarben"), Qt::Vertical) {
    for (int i = 0; i < kFields; ++i) {
        auto *field = new TVsk6ColorPanel(this, i);
        // Names count from 1, indexes from 0: i = 22 gives PanelFarbe23, 23 is black, 24 white.
        field->setObjectName(i < kDocumentColors ? QStringLiteral("PanelFarbe%1").arg(i + 1)
                                                 : (i == kDocumentColors ? QStringLiteral("PanelFarbeSchwarz")
                                                                         : QStringLiteral("PanelFarbeWeiss")));
        field->SetColor(i == kDocumentColors ? QColor(Qt::black) : QColor(Qt::white));
        connect(field, &TVsk6ColorPanel::Pressed, this, &TVsk6ColorsPanel::Pressed);
        fFields[i] = field;
        AddWidget(field);
    }
}

void TVsk6ColorsPanel::Fill(const TVsk6DesignerFarbenliste &aColors) {
    // Stops before black and white, which keep their constructor colours. With 5 colours, fields 5
    // to 22 turn white and lose their hints, so nothing remains of a longer list.
    for (int i = 0; i < kDocumentColors; ++i) {
        const bool exists = i < aColors.Count();
        fFields[i]->SetColor(exists ? ColorToQColor(aColors.getColor(i)) : QColor(Qt::white));
        fFields[i]->setToolTip(exists ? aColors.GetFarbname(i) : QString());
    }
}
