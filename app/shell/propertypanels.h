#pragma once
// The tool panels that show the fields of the active board's selection and
// write what the user changes back to it: position and size, font and text,
// and the price-list item's lens and surcharges.

#include "app/shell/toolpanel.h"

#include <QStringList>

#include <array>
#include <span>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class TPmxDesignBoardModel;
class TVsk6DesignerBaseObject;
enum class TAlignment : int;

// "Fett", "Kursiv" and "Unterstrichen" as the style names of the field "Fontstyle".
QString Vsk6FontStyleFromButtons(bool aBold, bool aItalic, bool aUnderlined);
void Vsk6FontStyleToButtons(const QString &aStyle, bool &aBold, bool &aItalic, bool &aUnderlined);

// A panel reports an edit of one of its controls with Edited(control); the
// main window then has the panel write it (WriteValue) and all panels show
// the selection anew (ShowValues), skipping the control being edited.
class TVsk6PropertyPanel : public TVsk6ToolPanel {
    Q_OBJECT
public:
    TVsk6PropertyPanel(QWidget *aParent, const QString &aName);
    // Without a board: the edits empty.
    virtual void Clear() = 0;
    // The controls that show and write the selection's fields: disabled without a board.
    virtual std::vector<QWidget *> FieldControls() const = 0;
    void EnableFields(bool aEnabled);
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
    std::vector<QWidget *> FieldControls() const override;
    void ShowValues(TPmxDesignBoardModel &aBoard, const QObject *aSkip) override;
    bool WriteValue(TPmxDesignBoardModel &aBoard, const QObject *aSender) override;

private:
    // The edits with the fields they show and write: the edges as the buttons choose them.
    std::array<std::pair<QLineEdit *, QString>, 5> Edits() const;

    QLineEdit *fEdHorizontal, *fEdVertikal, *fEdBreite, *fEdHoehe, *fEdLinienbreite;
    QToolButton *fSbPosL, *fSbPosR, *fSbPosO, *fSbPosU, *fSbLinePt, *fSbLineCm;
    std::array<QCheckBox *, 4> fCbRand{};
};

// "PanelSchriftProperties": font, size and its unit, style, alignment, text,
// and the font-template and variable boxes (these write nothing).
class TVsk6FontPanel : public TVsk6PropertyPanel {
    Q_OBJECT
public:
    explicit TVsk6FontPanel(QWidget *aParent);
    void Clear() override;
    std::vector<QWidget *> FieldControls() const override;
    void ShowValues(TPmxDesignBoardModel &aBoard, const QObject *aSkip) override;
    bool WriteValue(TPmxDesignBoardModel &aBoard, const QObject *aSender) override;

private:
    // The alignment buttons with the alignments they show and write.
    std::array<std::pair<QToolButton *, TAlignment>, 3> Alignments() const;
    // "F", "K", "U" and the alignment buttons enabled or, up, disabled.
    void EnableStyleButtons(bool aStyle, bool aAlignment);

    QComboBox *fCbSchrift, *fCbSchriftvorlage, *fCbVariable;
    QLineEdit *fEdSchriftgroesse, *fEdText;
    QToolButton *fSbFontPt, *fSbFontCm, *fSbFett, *fSbKursiv, *fSbUnterstrichen, *fSbAlignL, *fSbAlignZ, *fSbAlignR;
};

// What a control of the price-list panel offers to choose: nothing (an
// edit), or a box of the catalogue's lenses, of the diameters or price groups
// of the lens the lens box shows, or of the coatings.
enum class TVsk6PriceListChoices { None, Lenses, LensDiameters, LensSphGroups, LensCylGroups, Coatings };

// The boxes whose entries come from the lens shown: the lens box refills them
// when it shows a lens, so their rows come after its row.
constexpr bool Vsk6DependsOnLens(TVsk6PriceListChoices aChoices) {
    return aChoices == TVsk6PriceListChoices::LensDiameters || aChoices == TVsk6PriceListChoices::LensSphGroups ||
           aChoices == TVsk6PriceListChoices::LensCylGroups;
}

// One control of the price-list panel: a field of the price-list item
// (TPmxDIVSKData::Fields()) with the control that shows and writes it.
struct TVsk6PriceListField {
    const char *Field;
    // The control: object name, label before it (nullptr: none), width.
    const char *Name;
    const char *Caption;
    int Width;
    TVsk6PriceListChoices Choices;
    // An empty text is written too; else it leaves the item's value as it is.
    bool WritesEmpty;
};

// "PanelButtonsVSK": the control code, lens, diameter, sph and cyl groups and
// five surcharges of a price-list item, one control per row of Fields(),
// filled from the document's catalogue; the main window adds the command
// buttons after them.
class TVsk6PriceListPanel : public TVsk6PropertyPanel {
    Q_OBJECT
public:
    // The document outlives the panel.
    TVsk6PriceListPanel(QWidget *aParent, TVsk6DesignerBaseObject &aRoot);
    // The panel's controls in their order, which is also the order they are shown in.
    static std::span<const TVsk6PriceListField> Fields();

    void Clear() override;
    std::vector<QWidget *> FieldControls() const override;
    void ShowValues(TPmxDesignBoardModel &aBoard, const QObject *aSkip) override;
    bool WriteValue(TPmxDesignBoardModel &aBoard, const QObject *aSender) override;

    // The lens names, the coating names and the shown lens's diameters and
    // groups from the catalogue; nothing chosen.
    void FillGlasCombo();
    void FillZuschlagCombos();
    void FillGlasWerteCombos();

private:
    // Every box of the kind filled anew with the entries, nothing chosen.
    void Refill(TVsk6PriceListChoices aChoices, const QStringList &aEntries);

    TVsk6DesignerBaseObject &fRoot;
    // One per row of Fields(): a QLineEdit or a QComboBox.
    std::vector<QWidget *> fControls;
    QComboBox *fLensBox = nullptr;
};
