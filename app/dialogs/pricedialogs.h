#pragma once
// The dialogs on the document's price settings: the price assignment, the
// cut marks of the three print versions and the number preset of the
// price-list items. Each loads from its object, and stores into it only on OK.

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TNumEdit;
class Tvsk6DesiDruckeinstellungen;
class Tvsk6DesiPreiszuordnung;
class TVsk6AppContext;
class Tvsk6DesignerPresetObject;

class TFormPreiszuordnung : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFields = 5;
    static constexpr int kPrices = 5; // EK, Bonus EK, VK, VK inkl. Vers., kalk. VK

    explicit TFormPreiszuordnung(QWidget *aOwner = nullptr);
    // True on OK.
    static bool Execute(Tvsk6DesiPreiszuordnung &aPreiszuordnung, QWidget *aOwner = nullptr);
    void LoadFrom(const Tvsk6DesiPreiszuordnung &aPreiszuordnung);
    void StoreTo(Tvsk6DesiPreiszuordnung &aPreiszuordnung) const;

    QLabel *LabPreistypen;
    std::array<QLineEdit *, kFields> EdBezeichnung{};
    // [field][designer price] in the order of the columns.
    std::array<std::array<QComboBox *, kPrices>, kFields> CbPrice{};
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};

class TFormSchnittmarkenEingabe : public QDialog {
    Q_OBJECT
public:
    static constexpr int kVersions = 3;

    explicit TFormSchnittmarkenEingabe(QWidget *aOwner = nullptr);
    static bool Execute(Tvsk6DesiDruckeinstellungen &aDruckeinstellungen, QWidget *aOwner = nullptr);
    void LoadFrom(const Tvsk6DesiDruckeinstellungen &aDruckeinstellungen);
    void StoreTo(Tvsk6DesiDruckeinstellungen &aDruckeinstellungen) const;
    // The defaults into the controls of version 1.
    void BtnStandardeinstellungenClick();

    // Index 0..2 is print version 1..3.
    std::array<QCheckBox *, kVersions> ChkSchnittmarkenImVordergrund{};
    std::array<TNumEdit *, kVersions> EdFarbflaechenueberhang{};
    std::array<QCheckBox *, kVersions> ChkFarbflaechenueberhangDurchVergroessern{};
    std::array<TNumEdit *, kVersions> EdAbstandSchnittmarke{};
    std::array<TNumEdit *, kVersions> EdLaengeSchnittmarke{};
    std::array<TNumEdit *, kVersions> EdDurchmesserAnlegekreuz{};
    std::array<TNumEdit *, kVersions> EdAbstandAnlegekreuz{};
    QPushButton *BtnStandardeinstellungen;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};

class TFormDesiPreislistenvorgabenDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFormDesiPreislistenvorgabenDialog(QWidget *aOwner = nullptr);
    static bool Execute(Tvsk6DesignerPresetObject &aPreset, QWidget *aOwner = nullptr);
    void LoadFrom(const Tvsk6DesignerPresetObject &aPreset);
    void StoreTo(Tvsk6DesignerPresetObject &aPreset) const;

    TNumEdit *EdNachkommastellen;
    TNumEdit *EdNachkommastellenAbbeZahl;
    TNumEdit *EdNachkommastellenDichte;
    TNumEdit *EdNachkommastellenBrechungsindex;
    QRadioButton *RbPoint;
    QRadioButton *RbComma;
    QCheckBox *ChkDurchmesserreihenfolgeGrossNachKlein;
    QCheckBox *ChkPlusCylZeigen;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};

// The dialogs on the context's document as the main window runs them: an OK
// that changed the settings raises the change of the prices, and the open
// windows show the new ones (the cut marks raise the change of the print
// settings, which no view shows); an OK that changed nothing raises nothing.
// True on OK.
bool EditPriceAssignment(TVsk6AppContext &aContext, QWidget *aOwner);
bool EditPriceListDefaults(TVsk6AppContext &aContext, QWidget *aOwner);
bool EditCutMarks(TVsk6AppContext &aContext, QWidget *aOwner);
