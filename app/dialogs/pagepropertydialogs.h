#pragma once
// The page dialogs: "Seiten Automatisch einfügen", which creates one screen
// page per chosen lens with its page variables filled, and
// "Seiteneigenschaften", the properties of one page.

#include "foundation/color.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TjxDateEdit;
class TNumEdit;
class TVsk6AppContext;
class TVsk6DesiSeite;
class TVsk6DesignerBaseObject;
class TVsk6DesiSeitenVorlagenListe;
class TVsk6PageSizeFields;

class TFormSeitenAutomatischEinfuegen : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLensGroups = 8;

    // Pages of the context's document.
    explicit TFormSeitenAutomatischEinfuegen(TVsk6AppContext &aContext, QWidget *aOwner = nullptr);
    // True when pages were created.
    static bool Execute(TVsk6AppContext &aContext, QWidget *aOwner = nullptr);
    void FillData();
    // The lens list and the coating boxes after the filters.
    void FillGlasBeschliste();
    // Asks; True when the pages were created (the dialog then closes with OK).
    bool BtnOKClick();
    // One page per selected lens designation, in list order.
    void CreateSeiten();

    QComboBox *CbMaterial;
    QComboBox *CbEinMehr;
    QListWidget *LbGlasliste;
    QLineEdit *EdPrafix;
    // [lens group][first, second surcharge]
    std::array<std::array<QComboBox *, 2>, kLensGroups> CbSurcharge{};
    QCheckBox *ChkGlasnameNachFreifeldS1Z1;
    QComboBox *CbInhaltKopierenVon;
    QComboBox *CbSeitenvorlagen;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

private:
    TVsk6DesignerBaseObject &fRoot;
};

class TFormSeitenEigenschaften : public QDialog {
    Q_OBJECT
public:
    explicit TFormSeitenEigenschaften(QWidget *aOwner = nullptr);
    // Writes back and returns True on OK; the choices from the context's document.
    static bool Execute(TVsk6AppContext &aContext, TVsk6DesiSeite &aSeite, QWidget *aOwner = nullptr);
    void LoadVorgaben(const TVsk6DesignerBaseObject &aRoot);
    void LoadData(const TVsk6DesiSeite &aSeite);
    void SaveData(TVsk6DesiSeite &aSeite) const;
    // With a template chosen the page has its size: "Breite" and "Höhe" show
    // it read-only, and a note says so; without one they are the page's own.
    void ShowTemplateSize();

    QLineEdit *EdSeitenName;
    QLineEdit *EdDruckName;
    QLineEdit *EdSeitenNummer;
    QLineEdit *EdSeitennummerZusatz;
    QRadioButton *RbRight;
    QRadioButton *RbLeft;
    QRadioButton *RbScreenRight;
    QRadioButton *RbScreenLeft;
    QRadioButton *RbSticker;
    QComboBox *CbSeitenVorlage;
    QCheckBox *ChkDruckbar;
    TNumEdit *EdSeitenbreite;
    TNumEdit *EdSeitenHoehe;
    QLabel *LabTemplateSize;
    QComboBox *CbSeitenGroesse;
    QComboBox *CbBildTechnischeZeichnung;
    QPlainTextEdit *MemoKapitelListe;
    QComboBox *CbColor;
    TjxDateEdit *EdBearbeitetAm;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

private:
    TVsk6PageSizeFields *fPageSize;
    const TVsk6DesiSeitenVorlagenListe *fTemplates = nullptr;
    // What was loaded, so that a date shown rounded is written back only when changed.
    double fEditDate = 0, fEditDateShown = 0;
};

// The colour box's standard colours with their names.
void FillStandardColors(QComboBox &aBox);
// Selects the colour, appending it when it is not there.
void SelectColor(QComboBox &aBox, TColor aColor);
TColor ChosenColor(const QComboBox &aBox);

// Gives the context the two page dialogs the page windows open.
void InstallPageDialogs(TVsk6AppContext &aContext);
