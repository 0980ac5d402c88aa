#pragma once
// The tool panels that show the fields of the active board's selection and
// write what the user changes back to it: position and size, font and text,
// and the price-list item's lens and surcharges.

#include "app/shell/toolpanel.h"

#include <array>
#include <utility>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class TPmxDesignBoardModel;
class TVsk6DesignerBaseObject;
enum class TAlignment : int;

// "Fett", "Kursiv" and "Unterstrichen" as the style names of the field "Fontstyle".
QString Vsk6FontStyleFromButtons(bool aFett, bool aKursiv, bool aUnterstrichen);
void Vsk6FontStyleToButtons(const QString &aStyle, bool &aFett, bool &aKursiv, bool &aUnterstrichen);

// A panel reports an edit of one of its controls with Edited(control); the
// main window then has the panel write it (WriteValue) and all panels show
// the selection anew (ShowValues), skipping the control being edited.
class TVsk6PropertyPanel : public TVsk6ToolPanel {
    Q_OBJECT
public:
    TVsk6PropertyPanel(QWidget *aParent, const QString &aName);
    // Without a board: the edits empty.
    virtual void Clear() = 0;
    virtual void ShowValues(TPmxDesignBoardModel &aBoard, const QObject *aSkip) = 0;
    // Whether aSender is a control of this panel; its value then went to the board.
    virtual bool WriteValue(TPmxDesignBoardModel &aBoard, const QObject *aSender) = 0;

Q_SIGNALS:
    void Edited(QObject *aControl);
    // A button that picks an edge or a unit: the values are to be shown anew.
    void UnitChanged();
};

// "PanelPositionsProperties": the frame's edges and size, the line width, the
// units and the frame's visible sides.
class TVsk6PositionPanel : public TVsk6PropertyPanel {
    Q_OBJECT
public:
    explicit TVsk6PositionPanel(QWidget *aParent);
    void Clear() override;
    void ShowValues(TPmxDesignBoardModel &aBoard, const QObject *aSkip) override;
    bool WriteValue(TPmxDesignBoardModel &aBoard, const QObject *aSender) override;

private:
    // The edits with the fields they show and write: the edges as the buttons choose them.
    std::array<std::pair<QLineEdit *, QString>, 5> Edits() const;

    QLineEdit *EdHorizontal, *EdVertikal, *EdBreite, *EdHoehe, *EdLinienbreite;
    QToolButton *SbPosL, *SbPosR, *SbPosO, *SbPosU, *SbLinePt, *SbLineCm;
    std::array<QCheckBox *, 4> CbRand{};
};

// "PanelSchriftProperties": font, size and its unit, style, alignment, text,
// and the font-template and variable boxes (these write nothing).
class TVsk6FontPanel : public TVsk6PropertyPanel {
    Q_OBJECT
public:
    explicit TVsk6FontPanel(QWidget *aParent);
    void Clear() override;
    void ShowValues(TPmxDesignBoardModel &aBoard, const QObject *aSkip) override;
    bool WriteValue(TPmxDesignBoardModel &aBoard, const QObject *aSender) override;

private:
    // The alignment buttons with the alignments they show and write.
    std::array<std::pair<QToolButton *, TAlignment>, 3> Alignments() const;

    QComboBox *CbSchrift, *CbSchriftvorlage, *CbVariable;
    QLineEdit *EdSchriftgroesse, *EdText;
    QToolButton *SbFontPt, *SbFontCm, *SbFett, *SbKursiv, *SbUnterstrichen, *SbAlignL, *SbAlignZ, *SbAlignR;
};

// "PanelButtonsVSK": the control code, lens, diameter, sph and cyl groups and
// five surcharges of a price-list item, filled from the document's
// catalogue; the main window adds the command buttons after them.
class TVsk6PriceListPanel : public TVsk6PropertyPanel {
    Q_OBJECT
public:
    // The document outlives the panel.
    TVsk6PriceListPanel(QWidget *aParent, TVsk6DesignerBaseObject &aRoot);
    void Clear() override;
    void ShowValues(TPmxDesignBoardModel &aBoard, const QObject *aSkip) override;
    bool WriteValue(TPmxDesignBoardModel &aBoard, const QObject *aSender) override;

    // The lens names, the coating names and the chosen lens's diameters and
    // groups from the catalogue; nothing chosen.
    void FillGlasCombo();
    void FillZuschlagCombos();
    void FillGlasWerteCombos();

private:
    // The boxes with the fields of the item they show and write.
    std::array<std::pair<QComboBox *, QString>, 9> Boxes() const;

    TVsk6DesignerBaseObject &fRoot;
    QLineEdit *EdSteuercode;
    QComboBox *CbGlas, *CbDurchmesser, *CbSph, *CbCyl;
    std::array<QComboBox *, 5> CbZuschlag{};
};
