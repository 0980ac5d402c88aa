#pragma once
// The frames that edit a page's page variables: the items hidden on the page,
// one lens slot, one surcharge slot, and the page-variable input with all lens
// and surcharge slots, free texts, diameter texts and bar limits. Every frame
// writes each change at once into the page-variable object.

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTabWidget;
class TNumEdit;
class TStringList;
class TVsk6DesiSeite;
class TVsk6DesignerSeitenVariablenObject;
class Tvsk6Dataobject;

using TPageVariablesDataChange = std::function<void(QObject *Sender)>;

// The catalogue's lens and coating designations, read once for many slot frames.
struct TCatalogueNames {
    QStringList Lenses;
    QStringList Coatings;
    // An empty first entry, then the designations sorted.
    static TCatalogueNames FromCatalogue(const Tvsk6Dataobject *aCatalogue);
    // The coatings alone, as in FromCatalogue.
    static QStringList CoatingsOf(const Tvsk6Dataobject *aCatalogue);
};

// The items of a page and those hidden on it. Its controls are made when it
// is first shown or given a page: a page window builds it with a tab the user
// may never open.
class TFrameSeitenVariablenAusgeblendeteElemente : public QWidget {
    Q_OBJECT
public:
    explicit TFrameSeitenVariablenAusgeblendeteElemente(QWidget *aParent = nullptr);
    ~TFrameSeitenVariablenAusgeblendeteElemente() override;

    // Raises while unset.
    TVsk6DesiSeite &Vsk6DesiSeite() const;
    void SetVsk6DesiSeite(TVsk6DesiSeite *aPage);
    void RescanAlleElemente();
    void BtnAusgeblendeteElementeZufuegenClick();
    void BtnAusgeblendeteElementeEntfernenClick();
    void EdFilterChange();
    // Called after items were hidden or shown again.
    void SetOnDataChange(TPageVariablesDataChange aEvent) { fOnDataChange = std::move(aEvent); }

    // nullptr until the controls are made.
    QListWidget *LbAngezeigteElemente = nullptr;
    QListWidget *LbAusgeblendeteElemente = nullptr;
    QPushButton *BtnAusgeblendeteElementeZufuegen = nullptr;
    QPushButton *BtnAusgeblendeteElementeEntfernen = nullptr;
    QLineEdit *EdFilter = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void EnsureControls();
    void Refill();

    TVsk6DesiSeite *fVsk6DesiSeite = nullptr;
    std::unique_ptr<TStringList> fAllItems;
    bool fFilling = false;
    TPageVariablesDataChange fOnDataChange;
};

class TFrameSeitenvariablenGlas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTitelCount = 11;
    static constexpr int kZuschlagCount = 5;

    explicit TFrameSeitenvariablenGlas(QWidget *aParent = nullptr);

    int GlasIndex() const { return fGlasIndex; }
    void SetGlasIndex(int aValue) { fGlasIndex = aValue; }
    void SetVsk6DesignerSeitenVariablenObject(TVsk6DesignerSeitenVariablenObject *aObject) { fObject = aObject; }
    void SetOnDataChange(TPageVariablesDataChange aEvent) { fOnDataChange = std::move(aEvent); }

    // aNames: the catalogue's names when the caller read them already.
    void DataToEdit(const TCatalogueNames *aNames = nullptr);
    void EditToData();

    void CbGlasChange();
    void EdGlasEdvChange();
    // aNumber 1 or 2.
    void CbZuschlagChange(int aNumber);
    void EdZuschlagEdvChange(int aNumber);
    void BtnLoeschenClick();

    QComboBox *CbPreiszuordnungsNr;
    std::array<QLineEdit *, kTitelCount> EdTitel{};
    QComboBox *CbGlas;
    QLineEdit *EdGlasEdv;
    QComboBox *CbDurchmesser;
    QComboBox *CbDurchmesserAlternativ;
    std::array<QComboBox *, kZuschlagCount> CbZuschlag{};
    std::array<QLineEdit *, 2> EdZuschlagEdv{};
    QCheckBox *ChkDurchmesserRundeElliptischZusammenfassen;
    TNumEdit *EdPreismultiplikator;
    QPushButton *BtnLoeschen;

private:
    TVsk6DesignerSeitenVariablenObject &Object(const char *aMethod) const;
    const Tvsk6Dataobject *Catalogue() const;
    void FillDiameters();

    int fGlasIndex = 0;
    TVsk6DesignerSeitenVariablenObject *fObject = nullptr;
    TPageVariablesDataChange fOnDataChange;
    bool fFilling = false;
    // The names as last loaded or written: an unchanged name keeps its stored
    // code, also one the catalogue does not know.
    QString fLoadedLens;
    std::array<QString, kZuschlagCount> fLoadedSurcharge;
};

class TFrameSeitenvariablenZuschlag : public QWidget {
    Q_OBJECT
public:
    explicit TFrameSeitenvariablenZuschlag(QWidget *aParent = nullptr);

    int ZuschlagIndex() const { return fZuschlagIndex; }
    void SetZuschlagIndex(int aValue) { fZuschlagIndex = aValue; }
    // Stores the object, then loads the controls.
    void SetVsk6DesignerSeitenVariablenObject(TVsk6DesignerSeitenVariablenObject *aObject,
                                              const TCatalogueNames *aNames = nullptr);
    void SetOnDataChange(TPageVariablesDataChange aEvent) { fOnDataChange = std::move(aEvent); }

    void DataToEdit(const TCatalogueNames *aNames = nullptr);
    void EditToData();
    // aByUser: the user chose in the drop-down (the code edit follows).
    void CbDataChange(QObject *aSender, bool aByUser);
    void EdZuschlagEdvCodeChange();
    void CbZuschlagDropDown();
    void CbMaterialDropDown();

    QComboBox *CbPreiszuordnungsNr;
    QComboBox *CbZuschlag;
    QLineEdit *EdZuschlagEdvCode;
    QComboBox *CbMaterial;
    QLineEdit *EdTitel1;
    QLineEdit *EdTitel2;

private:
    TVsk6DesignerSeitenVariablenObject &Object(const char *aMethod) const;
    const Tvsk6Dataobject *Catalogue() const;
    void Report(QObject *aSender);

    int fZuschlagIndex = 0;
    TVsk6DesignerSeitenVariablenObject *fObject = nullptr;
    TPageVariablesDataChange fOnDataChange;
    bool fFilling = false;
    QString fLoadedSurcharge;
};

class TFrameSeitenVariablenEingabe : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGlasFrames = 30;
    static constexpr int kZuschlagFrames = 28;
    static constexpr int kFreeTextColumns = 5;
    static constexpr int kFreeTextRows = 9;

    explicit TFrameSeitenVariablenEingabe(QWidget *aParent = nullptr);

    // Binds the slot frames to the page's page variables and loads them all.
    void SetVsk6DesiSeite(TVsk6DesiSeite *aPage);
    TVsk6DesiSeite *Vsk6DesiSeite() const { return fPage; }
    TVsk6DesignerSeitenVariablenObject *Vsk6DesignerSeitenVariablenObject() const;
    void DataToEdit();
    void EditToData(bool aWithFrames);
    void SetOnDataChange(TPageVariablesDataChange aEvent) { fOnDataChange = std::move(aEvent); }
    void SetDataChangedNotifyEnalbed(bool aOn);
    // Reports a change of the page variables (OnDataChange), only when their
    // record differs from the one loaded or reported last: a control that
    // leaves them as they were reports nothing.
    void DoNotifyDataChanged(QObject *aSender);

    QTabWidget *PageControl;
    std::array<TFrameSeitenvariablenGlas *, kGlasFrames> FrameGlasArray{};
    std::array<TFrameSeitenvariablenZuschlag *, kZuschlagFrames> FrameZuschlag{};
    TNumEdit *EdZuschlagPreismultiplikatorAlle;
    // [column][row], both from 0.
    std::array<std::array<QLineEdit *, kFreeTextRows>, kFreeTextColumns> EdFreiteText{};
    QLineEdit *EdDurchmessevorgabeTextNurRund;
    QLineEdit *EdDurchmessevorgabeTextNurElliptisch;
    QLineEdit *EdDurchmessevorgabeTextRundUndElliptisch;
    QCheckBox *ChkDurchmesserRundeElliptischZusammenfassen;
    TNumEdit *EdLieferbereichsbalkenMin;
    TNumEdit *EdLieferbereichsbalkenMax;

private:
    void EdFreiteTextChange(QObject *aSender);
    TVsk6DesignerSeitenVariablenObject &Object(const char *aMethod) const;

    // The page variables' record, as the file holds it; empty without them.
    QByteArray Record() const;

    TVsk6DesiSeite *fPage = nullptr;
    TPageVariablesDataChange fOnDataChange;
    bool fFilling = false;
    bool fNotifyEnabled = true;
    QByteArray fReported; // the record loaded or reported last
};
