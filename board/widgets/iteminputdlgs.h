#pragma once
// The drawing library's small modal input dialogs: a single-line input, an
// input with a combo box of values, a list choice with a filter, a multi-line
// input, a yes/no input, a colour input with RGB and CMYK values, the table
// defaults and the fixed frame values. Each is created for one call, shown
// modally and freed; it returns True only for OK and writes its result back
// only then. Button captions come from the drawing library's language table.

#include "foundation/color.h"
#include "foundation/stringlist.h"

#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class TNumEdit;
class TPmxContainer;
struct TPmxCreateTableItemsVorgabe;
struct TPmxPositionEditValues;

// The common dialog base: the content above a button panel with OK and Abbrechen.
class TFormPmxDialogBaseTemplate : public QDialog {
    Q_OBJECT
public:
    explicit TFormPmxDialogBaseTemplate(QWidget *aOwner = nullptr);

    QWidget *PanelClient;
    QVBoxLayout *ClientLayout;
    QFrame *PanelButtons;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};

class TFormPMXTextEingabe : public TFormPmxDialogBaseTemplate {
    Q_OBJECT
public:
    explicit TFormPMXTextEingabe(QWidget *aOwner = nullptr);

    QLabel *Label1;
    QLineEdit *EditText;
    // Kept for the caller; it changes nothing.
    int numbertype = 0;
};
// The single-line input; Cancel leaves the text as it is.
bool PmxTextEingabeExecute(const QString &aLabel, QString &aText, int aNumberType);

class TFormPMXTextEingabeCB : public TFormPmxDialogBaseTemplate {
    Q_OBJECT
public:
    explicit TFormPMXTextEingabeCB(QWidget *aOwner = nullptr);

    QLabel *Label1;
    QComboBox *ComboBox1;
};
// The values in a combo box: a fixed choice (the entry equal to the text, else
// the first one) or suggestions in an editable box. Cancel leaves the text as
// it is; a fixed choice from an empty list gives an empty text.
bool PmxTextEingabeCBExecute(const QString &aLabel, QString &aText, const TStringList &aValues, bool aFixed);

class TFormPMXTextAuswahlLb : public TFormPmxDialogBaseTemplate {
    Q_OBJECT
public:
    explicit TFormPMXTextAuswahlLb(QWidget *aOwner = nullptr);

    // Shows the values that contain the filter text (letter case ignored) and
    // selects the entry equal to the start text.
    void FillList();

    QLineEdit *EditFilter;
    QListWidget *LbAuswahl;
    // The values, sorted, each once.
    TStringList slValues;
    QString StartText;
};
// The list choice with a filter. With a selected list, several entries can be
// chosen and the list receives them; the text receives the current one.
bool PmxTextAuswahlLbExecute(const QString &aCaption, QString &aText, TStringList *aSelected,
                             const TStringList &aValues);

class TFormPMXTextZeilenEingabe : public TFormPmxDialogBaseTemplate {
    Q_OBJECT
public:
    explicit TFormPMXTextZeilenEingabe(QWidget *aOwner = nullptr);
    // The lines in a memo under the title; OK replaces them by the memo's lines.
    static bool Execute(const QString &aTitle, TStringList &aLines);

    QPlainTextEdit *MemoTextZeilen;
};

class TFormPMXBooleanEingabe : public TFormPmxDialogBaseTemplate {
    Q_OBJECT
public:
    explicit TFormPMXBooleanEingabe(QWidget *aOwner = nullptr);
    // A check box with the title as its text.
    static bool Execute(const QString &aTitle, bool &aValue);

    QCheckBox *CheckBox1;
};

class TFormPmxFarbAuswahl2 : public TFormPmxDialogBaseTemplate {
    Q_OBJECT
public:
    explicit TFormPmxFarbAuswahl2(QWidget *aOwner = nullptr);
    ~TFormPmxFarbAuswahl2() override;

    // Starts with the colour's bytes; CMYK and preview follow.
    void SetColor(TColor aColor);
    // The colour of the preview panel.
    TColor PreviewColor() const { return fPreviewColor; }

    QLineEdit *EdFarbNAme;
    QSpinBox *EdR;
    QSpinBox *EdG;
    QSpinBox *EdB;
    QSpinBox *EdC;
    QSpinBox *EdM;
    QSpinBox *EdY;
    QSpinBox *EdK;
    QFrame *PanelFarbe;
    // Keeps a change of one side from changing the other back.
    bool isset = false;

private:
    void RGBChanged();
    void CMYKChanged();
    // C, M, Y, K from R, G, B.
    void FillCMYK();
    void ShowPreview(int aRed, int aGreen, int aBlue);
    TColor fPreviewColor = clBlack;
};
// The colour input: a name and the colour as RGB or CMYK values.
bool PmxFarbAuswahl2Execute(QString &aName, TColor &aColor);

class TFormPmxDialogTabellenvorgaben : public TFormPmxDialogBaseTemplate {
    Q_OBJECT
public:
    explicit TFormPmxDialogTabellenvorgaben(QWidget *aOwner = nullptr);
    static bool Execute(QWidget *aOwner, TPmxCreateTableItemsVorgabe &aVorgabe, TPmxContainer &aContainer);

    void LoadVorgabe(const TPmxCreateTableItemsVorgabe &aVorgabe, TPmxContainer &aContainer);
    void SaveVorgabe(TPmxCreateTableItemsVorgabe &aVorgabe) const;
    // The font controls are shown only while text items are to be made.
    void ShowFontControls();

    TNumEdit *EdSpaltenAnzahl;
    TNumEdit *EdSpaltenBreite;
    TNumEdit *EdZeilenAnzahl;
    TNumEdit *EdZeilenHoehe;
    QCheckBox *ChkTextelementeErzeugen;
    QLabel *LabFontname;
    QComboBox *CbFontname;
    QLabel *LabFontSize;
    QComboBox *CbFontSize;
    QGroupBox *RgAusrichtung;
    QButtonGroup *RgAusrichtungButtons;
};

class TFormPmxDialogFrameFixValues : public TFormPmxDialogBaseTemplate {
    Q_OBJECT
public:
    explicit TFormPmxDialogFrameFixValues(QWidget *aOwner = nullptr);
    static bool Execute(QWidget *aOwner, TPmxPositionEditValues &aValues);

    void LoadValues(const TPmxPositionEditValues &aValues);
    void SaveValues(TPmxPositionEditValues &aValues) const;

    QRadioButton *RbZuweisen;
    QRadioButton *RbAddieren;
    // Links, Oben, Rechts, Unten, Horizontal Mitte, Vertikal Mitte.
    QCheckBox *ChkSide[6];
    TNumEdit *EdSide[6];
};
