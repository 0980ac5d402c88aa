#pragma once
// The setting frames of the electronic price list: page links, register
// colours, layer visibility and speed switches. Every change is written into
// the document at once and raised on the context's changes (the layer rows
// leave that to their window).

#include "app/core/changes.h"
#include "designer/fieldkinds.h"
#include "foundation/color.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TjxListGd;
class TNumEdit;
class TStringList;
class TVsk6AppContext;
class TVsk6DesiSeite;
class TVsk6DesiSeitenListe;
class Tvsk6EvskSeitenverknuepfung;
class Tvsk6EvskVorgaben;

class TFrameSeitenverknuepfung : public QWidget {
    Q_OBJECT
public:
    // The pages and links of the context's document.
    explicit TFrameSeitenverknuepfung(TVsk6AppContext &aContext, QWidget *aOwner = nullptr);
    ~TFrameSeitenverknuepfung() override;

    void ChkQuellenoptionenClick();
    void ListQuelleClick();
    void LoadZugeordneteSeitenFromId(int aSeitenId);
    void BtnSeiteZufuegenClick();
    void BtnSeiteEntfernenClick();
    void BtnAuftoverknuepfungClick();
    void DoAutoverknuepfung();
    // -1 when no source row is current.
    int SourcePageId();
    const std::vector<TVsk6DesiSeite *> &SourcePages() const { return fSourcePages; }
    const TStringList &ZugeordneteSeiten() const { return *fZugeordneteSeiten; }

    TjxListGd *ListQuelle;
    QCheckBox *ChkDruckseiten;
    QCheckBox *ChkBildschirmseiten;
    QPushButton *BtnSeiteZufuegen;
    QPushButton *BtnSeiteEntfernen;
    QPushButton *BtnAuftoverknuepfung;
    TjxListGd *ListZugeordneteSeiten;

private:
    TVsk6DesiSeitenListe &Seitenliste() const;
    Tvsk6EvskSeitenverknuepfung &Verknuepfung() const;

    TVsk6AppContext &fContext;
    std::vector<TVsk6DesiSeite *> fSourcePages;
    std::unique_ptr<TStringList> fZugeordneteSeiten;
};

class TFrameRegisterfarbe : public QWidget {
    Q_OBJECT
public:
    // The colours of the context's document's settings.
    TFrameRegisterfarbe(const TVsk6AppContext &aContext, int aColorGroup, QWidget *aOwner = nullptr);

    int Farbgruppe() const { return fFarbgruppe; }
    void Load();
    void Save();
    // The chooser on the background or font colour of panel 0..4; on OK the
    // panels show it and it is saved.
    void BtnFarbeClick(int aPanel, bool aFont);

    QLabel *PanelRegisterfarbenFarbe1;
    QLabel *PanelRegisterfarbenFarbe2;
    QLabel *PanelRegisterfarbenFarbeAusgewaehlterEintrag;
    QLabel *PanelRegisterfarbenFarbeHervorgehobenerEintrag;
    QLabel *PanelTitelleisteFarbe;

private:
    struct TPanelColors {
        TColor Background = 0;
        TColor Text = 0;
    };
    void ShowPanel(QLabel *aPanel, const TPanelColors &aColors);
    const TVsk6AppContext &fContext;
    Tvsk6EvskVorgaben &fVorgaben;
    int fFarbgruppe;
    // Farbe 1, Farbe 2, ausgewählt, hervorgehoben, Titelleiste (background only).
    std::array<TPanelColors, 5> fPanelColors{};
    std::array<QLabel *, 5> fPanels{};
};

class TFrameEvskRegisterfarben : public QWidget {
    Q_OBJECT
public:
    explicit TFrameEvskRegisterfarben(const TVsk6AppContext &aContext, QWidget *aOwner = nullptr);
    void Load();

private:
    // The colour groups, made once by the constructor.
    void CreateFrames();
    const TVsk6AppContext &fContext;
    QWidget *fContent;
    std::vector<TFrameRegisterfarbe *> fFrames;
};

class TFrameLayerDetailEinstellung : public QWidget {
    Q_OBJECT
public:
    explicit TFrameLayerDetailEinstellung(QWidget *aOwner = nullptr);

    int LayerIndex() const { return fLayerIndex; }
    void SetLayerIndex(int aValue);
    // Raises when unset.
    Tvsk6EvskVorgaben &EvskVorgaben() const;
    void SetEvskVorgaben(Tvsk6EvskVorgaben *aValue) { fEvskVorgaben = aValue; }

    void LoadData();
    void SaveData();
    void DataChange() { SaveData(); }

    // The check-box columns: three EVSK languages, three print languages, the prices.
    static constexpr int kColumnCount = 6 + vsk6DesiPreisCount;
    // A column's width before its title asks for more.
    static int DefaultColumnWidth(int aColumn) { return aColumn == 0 ? 110 : 60; }
    // The frame takes its new width with adjustSize().
    void SetColumnWidth(int aColumn, int aWidth);

    std::array<QCheckBox *, 3> ChkSichtbarSpracheEvsk{};
    std::array<QCheckBox *, 3> ChkSichtbarSpracheDruck{};
    std::array<QCheckBox *, vsk6DesiPreisCount> ChkPreis{};
    QLineEdit *EdLayerHinweisText;

Q_SIGNALS:
    // An edit was written into the settings: Edited, or Languages when the
    // hint text changed, which the main window's layer buttons show.
    void Saved(TVsk6ChangeKinds aKinds);

private:
    Tvsk6EvskVorgaben *fEvskVorgaben = nullptr;
    int fLayerIndex = 0;
    bool fLoading = false;
};

class TFrameEvskSpeedschalterDetail : public QWidget {
    Q_OBJECT
public:
    // The switches of the context's document's settings.
    TFrameEvskSpeedschalterDetail(const TVsk6AppContext &aContext, int aSwitchId, QWidget *aOwner = nullptr);

    int SpeedschalterId() const { return fId; }
    void LoadFromIni();
    void ChkSpeedSchalterVariante1EnabledClick(int aVariante);
    void EdRegisterIdChange();
    void BtnBildLadenSpracheClick(int aSprache);
    void BtnBildEntfernenSpracheClick(int aSprache);

    std::array<QCheckBox *, 3> ChkSpeedSchalterVarianteEnabled{};
    TNumEdit *EdRegisterId;
    std::array<QLabel *, 3> ImageSpeedSchalterSprache{};

private:
    const TVsk6AppContext &fContext;
    Tvsk6EvskVorgaben &fVorgaben;
    int fId;
    bool fLoading = false;
};

class TFrameEvskSpeedschalter : public QWidget {
    Q_OBJECT
public:
    explicit TFrameEvskSpeedschalter(const TVsk6AppContext &aContext, QWidget *aOwner = nullptr);
    void LoadFromIni();
    TFrameEvskSpeedschalterDetail *Detail(int aId) const { return fDetails.at(size_t(aId - 1)); }

private:
    // The rows, made once by the constructor.
    void CreateSpeedSchalterDetail();
    const TVsk6AppContext &fContext;
    QWidget *fContent;
    std::vector<TFrameEvskSpeedschalterDetail *> fDetails;
};
