#pragma once
// The lens and surcharge selection "Glasauswahl": the price composition of one
// price-list item (lens, diameter, sph and cyl group, up to five surcharges)
// with the price of each part and their sum for a chosen price designation.

#include "catalogue/types/durchmesser.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPmxDIVSKData;
class Tvsk6Dataobject;

// The values that travel in and out of the dialog.
struct TLensSelectionValues {
    static constexpr int kZuschlagCount = 5;

    QString LensCode;
    Tvsk6Durchmesser Diameter;
    int Sph = 0;
    int Cyl = 0;
    std::array<QString, kZuschlagCount> SurchargeCodes;
    std::array<bool, kZuschlagCount> Subtract{};
};

// Which values the user changed; only these are written back on OK.
struct TLensSelectionChanges {
    bool LensCode = false;
    bool Diameter = false;
    bool Sph = false;
    bool Cyl = false;
    std::array<bool, TLensSelectionValues::kZuschlagCount> SurchargeCodes{};
    std::array<bool, TLensSelectionValues::kZuschlagCount> Subtract{};
};

class TFormGlasauswahl : public QDialog {
    Q_OBJECT
public:
    TFormGlasauswahl(Tvsk6Dataobject &aDataobject, QWidget *aOwner = nullptr);

    // Fills the dialog, shows it modally and on OK overwrites the values the
    // user changed (the rest stay exactly as given). True on OK.
    static bool Execute(Tvsk6Dataobject &aDataobject, TLensSelectionValues &aWerte,
                        TLensSelectionChanges *aGeaendert = nullptr, QWidget *aOwner = nullptr);

    // Opening steps 1 to 8 without showing.
    void LoadFrom(const TLensSelectionValues &aWerte);
    // Overwrites the values whose controls differ from what LoadFrom showed.
    TLensSelectionChanges StoreTo(TLensSelectionValues &aWerte) const;

    void FillGlaspreisCb();
    void ShowUidManufacturer();
    void FillZuschListe();
    void FillGlasListe();
    void FillDurchmesserSphCyl();
    void CalcPreise();

    // Coupling of code and name: each looks the other side up, then the prices.
    void EdGlasEdvChange();
    void CbGlasChange();
    // aSlot 0..4.
    void EdZuschlagChange(int aSlot);
    void CbZuschlagChange(int aSlot);

    QComboBox *CbPreistyp;
    QLineEdit *EdGlasEdv;
    QComboBox *CbGlas;
    QLabel *LabGlasPreis;
    QComboBox *CbDurchmesser;
    QComboBox *CbSph;
    QComboBox *CbCyl;
    QComboBox *CbMaterial;
    std::array<QLineEdit *, TLensSelectionValues::kZuschlagCount> EdZuschlag{};
    std::array<QComboBox *, TLensSelectionValues::kZuschlagCount> CbZuschlag{};
    std::array<QCheckBox *, TLensSelectionValues::kZuschlagCount> ChkZuschlagAbziehen{};
    std::array<QLabel *, TLensSelectionValues::kZuschlagCount> LabZuschlagPreis{};
    QLabel *LabSumme;
    QLabel *LabUIDManufacturer;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

private:
    // The control texts right after loading.
    struct Snapshot {
        QString LensCode, Diameter, Sph, Cyl;
        std::array<QString, TLensSelectionValues::kZuschlagCount> SurchargeCodes;
        std::array<bool, TLensSelectionValues::kZuschlagCount> Subtract{};
    };
    Snapshot TakeSnapshot() const;

    Tvsk6Dataobject &fDataobject;
    Snapshot fLoaded;
};

// The price composition of price-list data items: the first item's values go
// through the dialog, and on OK only the values the user changed are written
// into every item. True on OK; false without items.
bool ExecutePriceComposition(Tvsk6Dataobject &aDataobject, const QList<TPmxDIVSKData *> &aItems, QWidget *aOwner);
TLensSelectionValues LensSelectionValuesOf(const TPmxDIVSKData &aItem);
void ApplyLensSelectionChanges(const TLensSelectionValues &aWerte, const TLensSelectionChanges &aGeaendert,
                               TPmxDIVSKData &aItem);
