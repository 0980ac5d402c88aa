#pragma once
// The lens and surcharge selection "Glasauswahl": the price composition of one
// price-list item (lens, diameter, sph and cyl group, up to five surcharges)
// with the price of each part and their sum for a chosen price designation.

#include "catalogue/types/durchmesser.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Tvsk6Dataobject;

// The values that travel in and out of the dialog.
struct TGlasauswahlWerte {
    static constexpr int kZuschlagCount = 5;

    QString GlasEdv;
    Tvsk6Durchmesser Durchmesser;
    int Sph = 0;
    int Cyl = 0;
    std::array<QString, kZuschlagCount> ZuschlagEdv;
    std::array<bool, kZuschlagCount> ZuschlagAbziehen{};
};

// Which values the user changed; only these are written back on OK.
struct TGlasauswahlGeaendert {
    bool GlasEdv = false;
    bool Durchmesser = false;
    bool Sph = false;
    bool Cyl = false;
    std::array<bool, TGlasauswahlWerte::kZuschlagCount> ZuschlagEdv{};
    std::array<bool, TGlasauswahlWerte::kZuschlagCount> ZuschlagAbziehen{};

    bool Any() const;
};

class TFormGlasauswahl : public QDialog {
    Q_OBJECT
public:
    TFormGlasauswahl(Tvsk6Dataobject &aDataobject, QWidget *aOwner = nullptr);

    // Fills the dialog, shows it modally and on OK overwrites the values the
    // user changed (the rest stay exactly as given). True on OK.
    static bool Execute(Tvsk6Dataobject &aDataobject, TGlasauswahlWerte &aWerte,
                        TGlasauswahlGeaendert *aGeaendert = nullptr, QWidget *aOwner = nullptr);

    // After the dialog closed with aResult: on OK the changed values are
    // stored and True returned; otherwise nothing changes.
    bool Finish(int aResult, TGlasauswahlWerte &aWerte, TGlasauswahlGeaendert *aGeaendert) const;

    // Opening steps 1 to 8 without showing.
    void LoadFrom(const TGlasauswahlWerte &aWerte);
    // Overwrites the values whose controls differ from what LoadFrom showed.
    TGlasauswahlGeaendert StoreTo(TGlasauswahlWerte &aWerte) const;

    void FillGlaspreisCb();
    void ShowUidManufacturer();
    void FillZuschListe();
    void FillGlasListe();
    void FillDurchmesserSphCyl();
    void CalcPreise();

    // Coupling of code and name; aLookUp is set for the user's own edit or
    // choice and for the program's calls (no sender).
    void EdGlasEdvChange(bool aLookUp);
    void CbGlasChange(bool aLookUp);
    // aSlot 0..4.
    void EdZuschlagChange(int aSlot, bool aLookUp);
    void CbZuschlagChange(int aSlot, bool aLookUp);

    QComboBox *CbPreistyp;
    QLineEdit *EdGlasEdv;
    QComboBox *CbGlas;
    QLabel *LabGlasPreis;
    QComboBox *CbDurchmesser;
    QComboBox *CbSph;
    QComboBox *CbCyl;
    QComboBox *CbMaterial;
    std::array<QLineEdit *, TGlasauswahlWerte::kZuschlagCount> EdZuschlag{};
    std::array<QComboBox *, TGlasauswahlWerte::kZuschlagCount> CbZuschlag{};
    std::array<QCheckBox *, TGlasauswahlWerte::kZuschlagCount> ChkZuschlagAbziehen{};
    std::array<QLabel *, TGlasauswahlWerte::kZuschlagCount> LabZuschlagPreis{};
    QLabel *LabSumme;
    QLabel *LabUIDManufacturer;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

private:
    // The control texts right after loading.
    struct Snapshot {
        QString GlasEdv, Durchmesser, Sph, Cyl;
        std::array<QString, TGlasauswahlWerte::kZuschlagCount> ZuschlagEdv;
        std::array<bool, TGlasauswahlWerte::kZuschlagCount> ZuschlagAbziehen{};
    };
    Snapshot TakeSnapshot() const;

    Tvsk6Dataobject &fDataobject;
    Snapshot fGeladen;
};
