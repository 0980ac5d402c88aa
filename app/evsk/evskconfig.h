#pragma once
// The configuration window of the electronic price list: one child window at
// most, no OK or Cancel; every change is written into the document at once
// and raised once as Edited (the languages and the layers' hint texts, which
// the main window's layer buttons show, as Languages).

#include "app/pages/windowhelpers.h"
#include "designer/fieldkinds.h"
#include "foundation/color.h"

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class TFrameEvskRegisterfarben;
class TFrameEvskSpeedschalter;
class TFrameLayerDetailEinstellung;
class TFrameSeitenverknuepfung;
class TjxDateEdit;
class TjxListGd;
class TNumEdit;
class TVsk6EvskHauptregister;
class TVsk6EvskHauptregisterListe;
class TVsk6EvskUnterregister;
class Tvsk6EvskVorgaben;

class TFormEvskConfig : public TVsk6SingleWindow<TFormEvskConfig> {
    Q_OBJECT
public:
    explicit TFormEvskConfig(TVsk6AppContext &aContext, QWidget *aOwner = nullptr);
    ~TFormEvskConfig() override;

    // Opens the context's window in the main window's area (without one, as a
    // window of its own), or shows the open one.
    static TFormEvskConfig *Execute(TVsk6AppContext &aContext);

    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override;
    void Neu() override;
    void Aendern() override;
    void Loeschen() override;

    void LoadFromIni();
    QLineEdit *EdPreisbezeichnung(Tvsk6DesiPreis aDesiPreis, int aSpracheNr) const;

    // ---- handlers
    void EdVorgabenChange(QObject *aSender);
    void RbUpdatetypClick(QObject *aSender);
    void BtnIncJXGVersionClick();
    void ChkKalkSchemaClick(QCheckBox *aSender);
    void BtnFarbeAendernClick();
    void BtnSplashLadenClick(int aVariante);
    void BtnSplashEntfernenVarianteClick(int aVariante);
    void BtnDruckkaptielZufuegenClick();
    void BtnDruckkaptielEntfernenClick();

    // ---- register tab
    TVsk6EvskHauptregister *SelectedHauptregister();
    TVsk6EvskUnterregister *SelectedUnterregister();
    void NewHauptregister();
    void ChangeHauptregister();
    void DeleteHauptregister();
    void NewUnterregister();
    void ChangeUnterregister();
    void DeleteUnterregister();
    void BtnVerschiebenClick(bool aMainRegister, int aDelta);
    void BtnSeitenEinfuegenClick();
    void BtnAlleSeitenEntfernenClick();
    void BtnVerknSeitenEinfuegenClick();
    void RefreshRegisterLists();

    QTabWidget *PageControl1;
    // Kalkulations-Schema
    QCheckBox *ChkKalkSchemaEinfacheKalkulation;
    QCheckBox *ChkKalkSchemaSchweizLevel12;
    QCheckBox *ChkKalkSchemaFormeltool;
    QCheckBox *ChkKalkSchemaSchweizEinfach;
    QCheckBox *ChkKalkSchemaSchweizEinfachSupersimple;
    QCheckBox *ChkKalkSchemaEmpfVkAnzeigen;
    QCheckBox *ChkBonusfaehigPrisma;
    QCheckBox *ChkBonusfaehigCylinder;
    QPlainTextEdit *MemoKalkulationshinweise;
    // Vorgaben
    QLineEdit *EdVorgabenUrlOnlineInfo;
    std::array<QComboBox *, 3> CbSprache{};
    std::array<QLineEdit *, 3> EdEvskVariante{};
    QCheckBox *ChkSeiteUebersichtAnzeigen;
    QLineEdit *EdVorgabenUrlUpdateDatei;
    QLineEdit *EdVorgabenNameUpdatedatei;
    QLabel *LblBeispielUrlUpdateDatei;
    QLabel *LblNameUpdateDatei;
    QLabel *LblBeispielNameUpdateDatei;
    QRadioButton *RbUpdatetypInstallationsprogramm;
    QRadioButton *RbUpdatetypStillesUpdate;
    TNumEdit *EdVorgabenJXgVersion;
    QPushButton *BtnIncJXGVersion;
    // Druck-Kapitel
    QListWidget *LbDruckKapitel;
    // Register
    TjxListGd *ListHauptregister;
    TjxListGd *ListUnterRegister;
    TjxListGd *ActiveList = nullptr;
    // Layer
    std::array<QLabel *, 3> LblLayerEvsk{};
    std::array<QLabel *, 3> LblLayerDruck{};
    std::array<TFrameLayerDetailEinstellung *, 17> FrameLayerDetailEinstellung{};
    // Splash-Logo
    QCheckBox *ChkSplashLogoVerwenden;
    QProgressBar *PbColor;
    std::array<QLabel *, 3> ImageSplashVariante{};
    // VersionsInfo
    QPlainTextEdit *MemoVersionsinfoFreierText;
    TjxDateEdit *EdVersionsinfoGueltigAb;
    TjxDateEdit *EdVersionsinfoGueltigBis;
    QCheckBox *ChkHinweisAbgelaufenePreisliste;
    // Aufkleber
    std::array<TNumEdit *, 10> EdAkLinks{};
    std::array<TNumEdit *, 10> EdAkOben{};

    TFrameEvskRegisterfarben *FrameEvskRegisterfarben1;
    TFrameEvskSpeedschalter *FrameEvskSpeedschalter1;
    TFrameSeitenverknuepfung *FrameSeitenverknuepfung1;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    Tvsk6EvskVorgaben &Vorgaben() const;
    TVsk6EvskHauptregisterListe &Hauptregister() const;
    QWidget *CreateTabKalkulation();
    QWidget *CreateTabPreisbezeichnungen();
    QWidget *CreateTabVorgaben();
    QWidget *CreateTabDruckKapitel();
    QWidget *CreateTabRegister();
    QWidget *CreateTabLayer();
    QWidget *CreateTabSplash();
    QWidget *CreateTabVersionsInfo();
    QWidget *CreateTabAufkleber();
    // The "EVSK" labels show the language names; the "Druck" labels are emptied on request.
    void UpdateLayerColumnTitles(bool aClearPrintTitles);
    // The layer columns and their titles as wide as the titles need.
    void FitLayerColumns();
    // The dialog on the register, or on a new one (appended on OK only).
    void EditHauptregister(TVsk6EvskHauptregister *aRegister);
    // "Soll "<caption>" wirklich gelöscht werden?" answered Yes.
    bool ConfirmDelete(const QString &aBezeichnung);
    // Writes a control's edit into the settings and tells the views (Edited);
    // nothing while the controls are being loaded.
    void WriteSetting(const std::function<void(Tvsk6EvskVorgaben &)> &aWrite);
    void ShowProgressbarColor();

    std::array<std::array<QLineEdit *, vsk6DesiPreisCount>, 3> fPreisbezeichnung{};
    // The layer tab: the column titles, their strip and its scroll area, the rows and theirs.
    std::vector<QLabel *> fLayerTitles;
    QWidget *fLayerHeader = nullptr;
    QScrollArea *fLayerHeaderScroll = nullptr;
    QWidget *fLayerContent = nullptr;
    QScrollArea *fLayerScroll = nullptr;
    TColor fProgressbarColor = 0;
    bool fLoading = false;
};
