// The main window's side of its tool panels: they show the active board's
// selection and write edits back to it, make the next item, filter the
// selectable kinds, zoom, colour, and switch display and layers on every board.
#include "app/core/appcontext.h"
#include "app/shell/actions.h"
#include "app/shell/boardpanels.h"
#include "app/shell/colorpanel.h"
#include "app/shell/mainwindow.h"
#include "app/shell/propertypanels.h"
#include "board/widgets/designboard.h"
#include "designer/baseobject.h"
#include "foundation/color.h"
#include "foundation/convert.h"
#include "Pmx/container.h"

#include <QComboBox>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QToolButton>

#include <cmath>

// ---------------------------------------------------------------- filling and writing back

std::array<TVsk6PropertyPanel *, 3> TFormVsk6DesignerHF::PropertyPanels() const {
    // The order counts: PropertyValueChange offers a changed control to the panels in this order
    // and stops at the first that takes it.
    return {fPositionPanel, fFontPanel, fPriceListPanel};
}

// Fills the panels under fGettingValues, so that a change a field reports while it is being filled
// returns at once from PropertyValueChange instead of being written back as an edit.
void TFormVsk6DesignerHF::ShowSelection() {
    TPmxDesignBoardModel *board = ActiveBoardModel();
    // Without a board there is nothing to show or to write to.
    for (TVsk6PropertyPanel *panel : PropertyPanels()) panel->EnableFields(board != nullptr);
    if (!board) {
        for (TVsk6PropertyPanel *panel : PropertyPanels()) panel->Clear();
        return;
    }
    {
        // The rollback puts back the value it found, not false, also when ShowValues throws: a
        // nested call leaves the outer guard in force.
        const QScopedValueRollback getting(fGettingValues, true);
        for (TVsk6PropertyPanel *panel : PropertyPanels()) panel->ShowValues(*board, fEditedControl);
    }
    SetZoomValue();
}

void TFormVsk6DesignerHF::PropertyValueChange(QObject *aSender) {
    if (fGettingValues || !ActiveBoardModel()) return;
    // The panels show the selection anew when the views follow the edit, all
    // but the control being edited.
    fEditedControl = aSender;
    try {
        OnBoard([&](TPmxDesignBoardModel &aBoard) {
            for (TVsk6PropertyPanel *panel : PropertyPanels())
                if (panel->WriteValue(aBoard, aSender)) break;
        });
    } catch (...) {
        // After a failed write the control must not stay marked as being edited, so that the next
        // ShowSelection no longer hands it to the panels.
        fEditedControl = nullptr;
        throw;
    }
}

// ---------------------------------------------------------------- element factory and selection types

std::unique_ptr<TPmxDrawItem> TFormVsk6DesignerHF::GetNewDrawItem(TPmxDesignBoardModel &aBoard) {
    return fElementPanel->TakeNewDrawItem(aBoard);
}

void TFormVsk6DesignerHF::ApplySelectionTypes() {
    if (TPMXDesignBoard *board = ActualDesignBoard())
        fSelectionTypePanel->ApplyTo(board->Model().SelectableDrawItemTypes());
}

// ---------------------------------------------------------------- zoom

void TFormVsk6DesignerHF::ZoomBy(double aFactor) {
    // The factor is relative to the scale in force: 1.25 at a scale of 0.5 gives 0.625, and the
    // box then reads "62%", since nearbyint by default takes a half to the even number.
    TPMXDesignBoard *board = ActualDesignBoard();
    if (!board) return;
    // 0: back to 100 %.
    board->Model().SetScale(aFactor == 0.0 ? 1.0 : board->Model().Scale() * aFactor);
    SetZoomValue();
}

// " 150% " becomes "150" and the scale 1.5. Outer spaces go first, else a trailing one would hide
// the percent sign.
void TFormVsk6DesignerHF::ZoomTo(const QString &aText) {
    QString number = aText.trimmed();
    if (number.endsWith(u'%')) number.chop(1);
    // not a number, 0 or below: no zoom, refused
    const double percent = SafeStrToFloat(number);
    if (TPMXDesignBoard *board = ActualDesignBoard(); board && percent > 0)
        board->Model().SetScale(percent / 100.0);
    // Runs after a refusal too: the typed text gives way to the zoom in force.
    SetZoomValue();
}

// The box shows whole percents, so it is no exact copy of the scale: 0.333 reads "33%", and ZoomTo
// with that text sets 0.33.
void TFormVsk6DesignerHF::SetZoomValue() {
    TPMXDesignBoard *board = ActualDesignBoard();
    // without a board no zoom is in force
    if (!board) {
        if (!fZoomBox->currentText().isEmpty()) fZoomBox->setEditText(QString());
        return;
    }
    fZoomBox->setEditText(QString::number(qint64(std::nearbyint(board->Model().Scale() * 100))) + QLatin1Char('%'));
}

// "Prop" pressed: its toggle shows the panel and the splitter's handle.
void TFormVsk6DesignerHF::ShowPropertyPanel() { fActions->Button(TVsk6ActionId::PropertyPanel)->setChecked(true); }

// Ends the zoom by mouse in both the button and the model. The button is released even without a
// board, and the box is set last, from the scale then in force.
void TFormVsk6DesignerHF::DoMouseZoomUp() {
    fActions->Button(TVsk6ActionId::ZoomMouse)->setChecked(false);
    if (TPMXDesignBoard *board = ActualDesignBoard()) board->Model().SetBereichZoom(false);
    SetZoomValue();
}

// ---------------------------------------------------------------- colours

void TFormVsk6DesignerHF::FillColorPanels() { fColorsPanel->Fill(*fContext.Root().Farbenliste()); }

// The left button writes the Farbe fields, the right one the Randfarbe fields. A colour is stored
// by name or by value: a right click on a document colour with the tool tip "Rot" writes "Rot" to
// Randfarbname; with Shift it empties that name and writes the colour itself to Randfarbe.
void TFormVsk6DesignerHF::PanelFarbeMouseDown(int aPanel, Qt::MouseButton aButton, Qt::KeyboardModifiers aModifiers) {
    if (aButton != Qt::LeftButton && aButton != Qt::RightButton) return;
    const TVsk6ColorPanel &field = fColorsPanel->Field(aPanel);
    const bool border = aButton == Qt::RightButton;
    const QString nameField = border ? QStringLiteral("Randfarbname") : QStringLiteral("Farbname");
    const QString colorField = border ? QStringLiteral("Randfarbe") : QStringLiteral("Farbe");
    OnBoard([&](TPmxDesignBoardModel &aBoard) {
        if (aModifiers.testFlag(Qt::ShiftModifier) || aPanel >= TVsk6ColorsPanel::kDocumentColors) {
            aBoard.SetStringField(nameField, QString());
            aBoard.SetColorField(colorField, QColorToColor(field.Color()));
        } else {
            // The tool tip is data here: text added to it for display would end up in the name
            // field.
            aBoard.SetStringField(nameField, field.toolTip());
        }
    });
}

// ---------------------------------------------------------------- display switches and layers

void TFormVsk6DesignerHF::UpdateDesignboardProperties() {
    UpdateWindowlist();
    for (const QPointer<QMdiSubWindow> &window : std::as_const(fWindowlist))
        if (TPMXDesignBoard *board = DesignBoardOfChild(window->widget())) UpdateDesignboardProperties(board->Model());
}

// Compares before it writes, so a board that already matches the panels is not refreshed. A
// background counts by its layers alone; the connection panel is compared with and applied to
// aBoard only.
void TFormVsk6DesignerHF::UpdateDesignboardProperties(TPmxDesignBoardModel &aBoard) {
    const auto layersDiffer = [this](const TPmxDesignBoardModel *aShown) {
        return aShown && aShown->PmxContainer() && fLayerPanel->DiffersFrom(*aShown->PmxContainer());
    };
    if (!fConnectionPanel->DiffersFrom(aBoard) && !layersDiffer(&aBoard) &&
        !layersDiffer(aBoard.DesignBoardBackground()))
        return;
    aBoard.InRefreshBracket([&] {
        fConnectionPanel->ApplyTo(aBoard);
        SetEnableLayerToDesignboard(aBoard, true);
    });
}

void TFormVsk6DesignerHF::SetEnableLayerToPmxContainer(TPmxContainer &aContainer) { fLayerPanel->ApplyTo(aContainer); }

// Goes one level deep: the inner call passes false, so a background's own background is not
// reached. The background's cache is refreshed before that of aBoard.
void TFormVsk6DesignerHF::SetEnableLayerToDesignboard(TPmxDesignBoardModel &aBoard, bool aWithBackground) {
    if (TPmxContainer *container = aBoard.PmxContainer()) SetEnableLayerToPmxContainer(*container);
    if (aWithBackground)
        if (TPmxDesignBoardModel *background = aBoard.DesignBoardBackground())
            SetEnableLayerToDesignboard(*background, false);
    aBoard.RefreshCacheBmp();
}

void TFormVsk6DesignerHF::UpdateLayerHinweistext() { fLayerPanel->UpdateHints(); }
