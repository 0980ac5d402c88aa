#pragma once
// The position dialog: one position of an item edited as a plain value
// ("Individuell") or as the signed sum of up to four terms ("Formel"), each
// term a fixed value, a variable or a side of another item of the container.

#include "board/widgets/iteminputdlgs.h"

#include "Pmx/positiontypes.h"

#include <QWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QStackedWidget;
class TNumEdit;
class TPmxContainer;
class TPmxPosition;
class TPmxPositionSourceItem;

// One term: sign, kind, and the value, variable or item side by kind.
class TFramePmxDialogPositionItem : public QWidget {
    Q_OBJECT
public:
    explicit TFramePmxDialogPositionItem(QWidget *aParent = nullptr);

    // Sign plus, kind Fix, the first entry of the variable, item and side boxes.
    void Clear();
    void LoadFromSourceItem(const TPmxPositionSourceItem &aSourceItem);
    void SaveToSourceItem(TPmxPositionSourceItem &aSourceItem) const;
    // A term worth saving: any term but a fixed value that counts as zero.
    bool HasTerm() const;

    // Out-of-range box indexes and values raise the case error.
    TPmxPositionArithmeticEnum CalcType() const;
    void SetCalcType(TPmxPositionArithmeticEnum aValue);
    TPmxPositionSourceTypeEnum SourceType() const;
    void SetSourceType(TPmxPositionSourceTypeEnum aValue);
    // The side box's text as a side; an unknown text gives the left side.
    TPmxPositionAnchorSideEnum DrawItemAnchorSide() const;
    TPmxContainer *PmxContainer() const { return fPmxContainer; }
    // Empties the variable box and fills the item box with the container's item names.
    void SetPmxContainer(TPmxContainer *aContainer);
    // The fixed value: the loaded one while the edit was not typed in.
    double FixValue() const;
    // Shows the controls of the kind and fits the frame's height.
    void ArrangeControls();
    // The list choice of the item ("...").
    void ChooseDrawItem();

    QComboBox *CbPlusMinus;
    QComboBox *CbTyp;
    TNumEdit *EdFixValue;
    QComboBox *CbVariable;
    QComboBox *CbDrawItem;
    QPushButton *BtnSuchen;
    QComboBox *CbDrawItemPosition;

private:
    TPmxContainer *fPmxContainer = nullptr;
    double fLoadedValue = 0;
    QString fLoadedText;
};

class TFormPmxDialogPosition : public TFormPmxDialogBaseTemplate {
    Q_OBJECT
public:
    static constexpr int kFrameCount = 4;

    explicit TFormPmxDialogPosition(QWidget *aOwner = nullptr);
    // Loads the position, shows the dialog and on OK saves it back into the
    // same position, or has aSave save it (SavePosition) where it goes.
    static bool Execute(QWidget *aOwner, TPmxPosition &aPosition,
                        const std::function<void(const TFormPmxDialogPosition &)> &aSave = {});

    void LoadPosition(TPmxPosition &aPosition);
    // Terms beyond the dialog's four are kept as they were, after the edited ones.
    void SavePosition(TPmxPosition &aPosition) const;

    TPmxContainer *PmxContainer() const { return fPmxContainer; }
    // Raises for nullptr; every frame takes the container too.
    void SetPmxContainer(TPmxContainer *aContainer);
    bool FormelShown() const;
    void ShowFormel(bool aFormel);

    QGroupBox *RgWert;
    QButtonGroup *RgWertButtons;
    QStackedWidget *PanelStack;
    QWidget *PanelWert;
    TNumEdit *EdWert;
    QWidget *PanelPositionItems;
    std::array<TFramePmxDialogPositionItem *, kFrameCount> PositionItemFrames{};

private:
    void ShowPanel();
    TPmxContainer *fPmxContainer = nullptr;
    double fLoadedValue = 0;
    QString fLoadedText;
};
