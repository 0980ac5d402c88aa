#pragma once
// The property window: the fields of the items selected on the design board
// as a list of names and values, each edited in the dialog of its type on a
// double click or Enter; above it the item-name box, the z-order buttons with
// the chosen item's place in the stacking order, rename, mark and copy-name,
// and the quick-select list of the items under the last mouse press. One
// window serves every board: whichever board gets the focus attaches itself.
// The rename dialog of the window is here too.

#include "board/boardtypes.h"

#include "foundation/color.h"

#include <QDialog>
#include <QString>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QListWidget;
class QStandardItemModel;
class QToolButton;
class TPmxDesignBoardModel;

// How the window chooses a colour without a host handler: 1 the colour list
// dialog, 2 the standard colour dialog.
extern int PmxPropColorDialogMode;

class TFormPMXProperties : public QWidget, public TPmxPropertiesLink {
    Q_OBJECT
public:
    // The host's own colour choice; it decides alone.
    using TPmxCustomColorDialog = std::function<void(QObject *Sender, TColor &aColor)>;

    explicit TFormPMXProperties(QWidget *aParent = nullptr);
    ~TFormPMXProperties() override;

    // ---- what the board asks of the window
    // nullptr empties the field list, the quick-select list and the item-name box.
    void setPmxDesignBordasOwner(TPmxDesignBoardModel *aBoard) override;
    TPmxDesignBoardModel *aktivePMXDesignBoard() const override { return fPMXDesignBoard; }
    void RefreshProperties() override;
    void SetLanguage() override;
    void FillDrawItemNames(const TStringList &aNames, bool aAddEmptyString) override;
    void SetDrawItemName(const QString &aName) override;
    QString SelectedPropertyLine() const override;
    void SetPropertyLines(const TStringList &aLines) override;
    void SelectPropertyLine(int aIndex) override;
    void SetQuickselect(const QStringList &aNames, int aSelected) override;
    void ShowWindow() override;
    void FocusPropertyList() override;
    void SelectStandardProperty() override;

    // ---- editing
    // Edits the field of the selected line in the dialog of its type.
    void LbPropertiesClick();
    // The host's handler, else the colour list or the standard colour dialog.
    void ChooseColor(TColor &aColor);
    const TPmxCustomColorDialog &CustomColorDialog() const { return fCustomColorDialog; }
    void SetCustomColorDialog(TPmxCustomColorDialog aHandler) { fCustomColorDialog = std::move(aHandler); }
    // "???" without board or container, "" without a chosen item, else "3/12".
    QString ItemPositionText() const;
    void ShowItemPosition();

    // ---- the window's buttons and lists
    void CbDrawItemListChange();
    void LbQuickselectClick();
    void SbEinsNachVorneClick();
    void SbEinsNachHintenClick();
    void SbGanzVorneClick();
    void SbGanzHintenClick();
    void SbNameSetzenClick();
    void SbMarkierenClick();
    void SbNameKopierenClick();

    QString customcolorFile;
    QString customcolorFile2;
    bool setRandfrabeGleichfuellfarbe = false;

    QWidget *PanelButtons;
    QComboBox *CbDrawItemList;
    QLabel *LabPosition;
    QToolButton *SbEinsNachVorne;
    QToolButton *SbEinsNachHinten;
    QToolButton *SbGanzVorne;
    QToolButton *SbGanzHinten;
    QToolButton *SbNameSetzen;
    QToolButton *SbMarkieren;
    QToolButton *SbNameKopieren;
    QHeaderView *HeaderListbox;
    QListWidget *LbProperties;
    QListWidget *LbQuickselect;

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void EditStringField(const QString &aFieldName);
    void EditPictureField(const QString &aFieldName, TPmxFieldtype aType);
    // Runs a button's work on the board, when there is one.
    template <class F> void OnBoard(F aWork);
    void ZOrder(void (TPmxDesignBoardModel::*aMove)());
    void ChooseColorWithDialog(TColor &aColor);

    TPmxDesignBoardModel *fPMXDesignBoard = nullptr;
    TPmxCustomColorDialog fCustomColorDialog;
    QStandardItemModel *fHeaderModel;
};

class TFormPmxPropChangeNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFormPmxPropChangeNameDialog(QWidget *aOwner = nullptr);
    // Replaces or extends the selected items' names, or gives object-group
    // items the name of their object. True on OK.
    static bool Execute(QWidget *aOwner, TPmxDesignBoardModel &aBoard);

    // The name edit is shown only for the first two kinds.
    void ShowNameEdit();

    QLineEdit *EdName;
    QLabel *LabTName;
    QGroupBox *RgChangeKind;
    QButtonGroup *RgChangeKindButtons;
};
