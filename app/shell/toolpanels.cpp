// The editing tool panels of the main window: filled from the active board's
// selection and written back to it, the element factory, the selection-type
// filter, alignment, colours, layers and zoom.
#include "app/core/appcontext.h"
#include "app/shell/colorpanel.h"
#include "app/shell/mainwindow.h"
#include "app/shell/propertypanels.h"
#include "board/boardtypes.h"
#include "board/widgets/designboard.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/pricing/preisgruppen.h"
#include "designer/baseobject.h"
#include "designer/colours.h"
#include "designer/containers.h"
#include "designer/evsksettings.h"
#include "foundation/color.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/pmxprocs.h"
#include "Pmx/position.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include <cmath>

// ---------------------------------------------------------------- filling and writing back

std::array<TVsk6PropertyPanel *, 3> TFormVsk6DesignerHF::PropertyPanels() const {
    return {fPositionPanel, fFontPanel, fPriceListPanel};
}

void TFormVsk6DesignerHF::GetValuesFromDesignBoard(TPmxDesignBoardModel *aBoard) {
    if (!aBoard) {
        for (TVsk6PropertyPanel *panel : PropertyPanels()) panel->Clear();
        return;
    }
    fGettingValues = true;
    struct TReset {
        bool &Flag;
        ~TReset() { Flag = false; }
    } reset{fGettingValues};
    for (TVsk6PropertyPanel *panel : PropertyPanels()) panel->ShowValues(*aBoard, fEditedControl);
    fGettingValues = false;
    SetZoomValue();
}

void TFormVsk6DesignerHF::PropertyValueChange(QObject *aSender) {
    TPMXDesignBoard *widget = ActualDesignBoard();
    if (!widget || fGettingValues) return;
    TPmxDesignBoardModel &board = widget->Model();
    fEditedControl = aSender;
    struct TReset {
        QObject *&Sender;
        ~TReset() { Sender = nullptr; }
    } reset{fEditedControl};
    for (TVsk6PropertyPanel *panel : PropertyPanels())
        if (panel->WriteValue(board, aSender)) break;
    GetValuesFromDesignBoard(&board);
}

// ---------------------------------------------------------------- element factory and selection types

std::unique_ptr<TPmxDrawItem> TFormVsk6DesignerHF::GetNewDrawItem(TPmxDesignBoardModel &aBoard) {
    const char *className = nullptr;
    for (const TElementButton &element : ElementButtons)
        if (element.Button->isChecked()) className = element.ClassName;
    std::unique_ptr<TPmxDrawItem> item;
    if (className) {
        const QString name = QString::fromLatin1(className);
        if (name == QStringLiteral("THilfslinieHor"))
            item = std::make_unique<THilfslinieHor>();
        else if (name == QStringLiteral("THilfslinieVer"))
            item = std::make_unique<THilfslinieVer>();
        else {
            std::unique_ptr<TPersistent> object = CreateRegisteredObject(name);
            if (auto *drawItem = dynamic_cast<TPmxDrawItem *>(object.get())) {
                object.release();
                item.reset(drawItem);
            }
        }
        // Price-list items take the document through their container.
        auto *vsk = dynamic_cast<TVsk6DesiVskItem *>(item.get());
        auto *container = dynamic_cast<TCustomVsk6DesiPmxContainer *>(aBoard.PmxContainer());
        if (vsk && container) vsk->VSKElementAktualisieren(*container);
    }
    SbDef->setChecked(true);
    return item;
}

void TFormVsk6DesignerHF::SbMarkierenClick(QAbstractButton *aSender) {
    if (aSender == SbMarkAlle) {
        SbMarkAlle->setChecked(true);
        for (const TElementButton &mark : MarkButtons) mark.Button->setChecked(false);
    } else if (aSender) {
        SbMarkAlle->setChecked(false);
    }
    TPMXDesignBoard *board = ActualDesignBoard();
    if (!board) return;
    TPmxDrawItemSetClass &set = board->Model().SelectableDrawItemTypes();
    set.Clear();
    if (SbMarkAlle->isChecked()) {
        set.AddAllToSet();
        return;
    }
    for (const TElementButton &mark : MarkButtons)
        if (mark.Button->isChecked())
            if (TClass cls = GetClass(QString::fromLatin1(mark.ClassName))) set.AddClass(*cls);
}

// ---------------------------------------------------------------- zoom

void TFormVsk6DesignerHF::ZoomBy(double aFactor) {
    TPMXDesignBoard *board = ActualDesignBoard();
    if (!board) return;
    // 0: back to 100 %.
    board->Model().SetScale(aFactor == 0.0 ? 1.0 : board->Model().Scale() * aFactor);
    SetZoomValue();
}

void TFormVsk6DesignerHF::SetZoomValue() {
    TPMXDesignBoard *board = ActualDesignBoard();
    if (!board) return;
    fZoomBox->setEditText(QString::number(qint64(std::nearbyint(board->Model().Scale() * 100))) + QLatin1Char('%'));
}

// "Prop" pressed: its toggle shows the panel and the splitter's handle.
void TFormVsk6DesignerHF::ShowPropertyPanel() { fActions->Button(TVsk6ActionId::PropertyPanel)->setChecked(true); }

void TFormVsk6DesignerHF::DoMouseZoomUp() {
    fActions->Button(TVsk6ActionId::ZoomMouse)->setChecked(false);
    if (TPMXDesignBoard *board = ActualDesignBoard()) board->Model().SetBereichZoom(false);
    SetZoomValue();
}

// ---------------------------------------------------------------- colours

void TFormVsk6DesignerHF::FillColorPanels() {
    TVsk6DesignerFarbenliste &farben = *fContext.Root().Farbenliste();
    for (int i = 0; i < 23; ++i) {
        auto *panel = static_cast<TVsk6ColorPanel *>(PanelFarbe[i]);
        const bool exists = i < farben.Count();
        panel->SetColor(exists ? ColorToQColor(farben.getColor(i)) : QColor(Qt::white));
        panel->setToolTip(exists ? farben.GetFarbname(i) : QString());
    }
}

void TFormVsk6DesignerHF::PanelFarbeMouseDown(int aPanel, Qt::MouseButton aButton, Qt::KeyboardModifiers aModifiers) {
    TPMXDesignBoard *widget = ActualDesignBoard();
    if (!widget || (aButton != Qt::LeftButton && aButton != Qt::RightButton)) return;
    TPmxDesignBoardModel &board = widget->Model();
    const auto *panel = static_cast<TVsk6ColorPanel *>(PanelFarbe[aPanel]);
    const bool border = aButton == Qt::RightButton;
    const QString nameField = border ? QStringLiteral("Randfarbname") : QStringLiteral("Farbname");
    const QString colorField = border ? QStringLiteral("Randfarbe") : QStringLiteral("Farbe");
    if (aModifiers.testFlag(Qt::ShiftModifier) || aPanel >= 23) {
        board.SetStringField(nameField, QString());
        board.SetColorField(colorField, QColorToColor(panel->Color()));
    } else {
        board.SetStringField(nameField, panel->toolTip());
    }
    GetValuesFromDesignBoard(&board);
}

// ---------------------------------------------------------------- display switches and layers

void TFormVsk6DesignerHF::UpdateDesignboardProperties() {
    UpdateWindowlist();
    for (const QPointer<QMdiSubWindow> &window : std::as_const(fWindowlist))
        if (TPMXDesignBoard *board = DesignBoardOfChild(window->widget())) UpdateDesignboardProperties(board->Model());
}

void TFormVsk6DesignerHF::UpdateDesignboardProperties(TPmxDesignBoardModel &aBoard) {
    aBoard.SetShowRuler(SbLineal->isChecked());
    aBoard.SetShowHelplines(SbSicht->isChecked());
    aBoard.SetAnHilfslinieAusrichten(SbAnHilfslin->isChecked());
    const TPmxPositionAnchorVisibleDrawItemAmountEnum amount =
        SbVerbMarkiert->isChecked() ? pavdSelected : (SbVerbAus->isChecked() ? pavdNone : pavdAll);
    const int origin = SbQuelleAlle->isChecked() ? 1000 : (SbQuelle1->isChecked() ? 1 : 0);
    const int destination = SbZielAlle->isChecked() ? 1000 : (SbZiel1->isChecked() ? 1 : 0);
    aBoard.SetPositionAnchorVisibility(amount, SbLetztes->isChecked(), destination, origin);
    aBoard.SetClipRegion(!SbRand->isChecked());
    SetEnableLayerToDesignboard(aBoard, true);
}

void TFormVsk6DesignerHF::SetEnableLayerToPmxContainer(TPmxContainer &aContainer) {
    for (int i = 0; i < 17; ++i) aContainer.SetEnabledLayer(i, SbL[i]->isChecked());
    aContainer.SetUnvisibleLayerRed(SbLRot->isChecked());
}

void TFormVsk6DesignerHF::SetEnableLayerToDesignboard(TPmxDesignBoardModel &aBoard, bool aWithBackground) {
    if (TPmxContainer *container = aBoard.PmxContainer()) SetEnableLayerToPmxContainer(*container);
    if (aWithBackground)
        if (TPmxDesignBoardModel *background = aBoard.DesignBoardBackground())
            SetEnableLayerToDesignboard(*background, false);
    aBoard.RefreshCacheBmp();
}

QToolButton *TFormVsk6DesignerHF::SbLayer(int aIndex) const {
    if (aIndex < 0 || aIndex > 16)
        throw Exception(QStringLiteral("TFormVsk6DesignerHF.SbLayer -> aIndex ausserhalb:") + QString::number(aIndex));
    return SbL[aIndex];
}

void TFormVsk6DesignerHF::UpdateLayerHinweistext() {
    const Tvsk6EvskVorgaben &vorgaben = *fContext.Root().EvskVorgaben();
    for (int i = 0; i < 17; ++i) SbL[i]->setToolTip(vorgaben.GetLayerHinweisText(i));
    for (int i = 0; i < 3; ++i) {
        SbSp[i]->setToolTip(vorgaben.GetSpracheStr(i + 1));
        SbDr[i]->setToolTip(QStringLiteral("Druckvorgabe %1").arg(i + 1));
    }
}

void TFormVsk6DesignerHF::SbLayerPresetSpracheClick(QObject *aSender) {
    int number = 0;
    bool evsk = false;
    for (int i = 0; i < 3; ++i) {
        if (aSender == SbSp[i]) number = i + 1, evsk = true;
        if (aSender == SbDr[i]) number = i + 1, evsk = false;
    }
    if (number == 0)
        throw Exception(QStringLiteral("TFormVsk6DesignerHF.SbLayerPresetSpracheClick -> Undefinierter Schalter"));
    const Tvsk6EvskVorgaben &vorgaben = *fContext.Root().EvskVorgaben();
    for (int i = 0; i < 17; ++i) SbL[i]->setChecked(vorgaben.GetLayerEnabled(i, number, evsk));
    UpdateDesignboardProperties();
}
