#pragma once
// The windows of page templates and object groups: a list window each with a
// filter and the list of where the chosen entry is used, an editor window per
// entry with a design board, and a properties dialog each. The two list
// windows share one base, as do the two editor windows.

#include "app/core/mdichild.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class TNumEdit;
class TPMXDesignBoard;
class TCustomVsk6DesiPmxContainer;
class TCustomVsk6DesiPmxContainerList;
class TVsk6DesiObjektGruppe;
class TVsk6DesiSeitenVorlage;

// One column of container names.
class TContainerNamenModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TContainerNamenModel(const QString &aTitel, QObject *aParent) : QAbstractTableModel(aParent), fTitel(aTitel) {}
    void SetEintraege(std::vector<TCustomVsk6DesiPmxContainer *> aEintraege);
    const std::vector<TCustomVsk6DesiPmxContainer *> &Eintraege() const { return fEintraege; }
    TCustomVsk6DesiPmxContainer *Eintrag(int aRow) const;
    void Repaint();

    int rowCount(const QModelIndex &aParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    QString fTitel;
    std::vector<TCustomVsk6DesiPmxContainer *> fEintraege;
};

// ---------------------------------------------------------------- list windows

class TFormDesiContainerListe : public TFormJXMdiChildVorlage {
    Q_OBJECT
public:
    ~TFormDesiContainerListe() override;

    // The document's list this window shows.
    virtual TCustomVsk6DesiPmxContainerList *Liste() const = 0;

    // Unmarks every entry and rebuilds the rows from the filter; repaints.
    void Filter();
    TCustomVsk6DesiPmxContainer *SelectedEintrag() const;
    QString SelectedEintragName() const;
    TCustomVsk6DesiPmxContainer *EintragFromIndex(int aIndex) const;
    // The marked entries in row order.
    std::vector<TCustomVsk6DesiPmxContainer *> MarkierteEintraege() const;
    // A marked entry is used nowhere.
    bool UnbenutzteMarkiert() const;
    // Marks exactly the unused rows.
    void UnbenutzteMarkieren();
    const std::vector<TCustomVsk6DesiPmxContainer *> &Gefiltert() const { return fModel->Eintraege(); }
    // The usage list's containers, in its rows.
    const std::vector<TCustomVsk6DesiPmxContainer *> &Verwendungen() const { return fVerwendungen; }

    void Neu() override;
    void Aendern() override;
    void Loeschen() override;
    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override;
    void SaveToClipBoard();
    void LoadFromClipBoard();

    // The properties dialog of an entry; tests replace it.
    std::function<bool(QWidget *aOwner, TCustomVsk6DesiPmxContainer &aEintrag)> EigenschaftenDialog;

    QLineEdit *EdFilter;
    QTableView *ListEintraege;
    QLabel *LabVerwendung;
    QTableWidget *ListVerwendung;
    QPushButton *BtnUnbenutzteMarkieren;

protected:
    struct TArt {
        QString Hauptspalte;
        QString Verwendungstitel;
        QStringList Verwendungsspalten;
        QList<int> Verwendungsbreiten;
        QString Knopf;
        QString Vorschlag;
        QString Loeschfrage;
        QString Behaltenmeldung;
    };
    explicit TFormDesiContainerListe(const TArt &aArt, QWidget *aParent = nullptr);

    virtual std::vector<TCustomVsk6DesiPmxContainer *> FilterEintraege(const QString &aFilter) const = 0;
    virtual TCustomVsk6DesiPmxContainer *NeuerEintrag(const QString &aVorschlag) = 0;
    virtual bool Benutzt(const TCustomVsk6DesiPmxContainer &aEintrag) const = 0;
    // The usage rows of the entry: containers and their cells.
    virtual void Verwendung(TCustomVsk6DesiPmxContainer &aEintrag, std::vector<TCustomVsk6DesiPmxContainer *> &aContainer,
                            std::vector<QStringList> &aZellen) const = 0;
    virtual void EditorOeffnen(TCustomVsk6DesiPmxContainer &aEintrag) = 0;
    virtual void EditorSchliessen(TCustomVsk6DesiPmxContainer &aEintrag) = 0;
    virtual void EditorenAktualisieren() = 0;
    // Opens the window of a container of the usage list.
    virtual void VerwendungOeffnen(TCustomVsk6DesiPmxContainer &aContainer);

    void ListEintraegeClick();

private:
    void FillVerwendung();
    void SelectionChanged();

    TArt fArt;
    TContainerNamenModel *fModel;
    std::vector<TCustomVsk6DesiPmxContainer *> fVerwendungen;
    bool fSyncing = false;
};

class TFormSeitenvorlagenListe : public TFormDesiContainerListe {
    Q_OBJECT
public:
    explicit TFormSeitenvorlagenListe(QWidget *aParent = nullptr);
    ~TFormSeitenvorlagenListe() override;
    static TFormSeitenvorlagenListe *Execute();
    static TFormSeitenvorlagenListe *Instance();
    static void InvalidateForm();

    TCustomVsk6DesiPmxContainerList *Liste() const override;
    TVsk6DesiSeitenVorlage *SelectedSeitenvorlage() const;
    QString SelectedSeitenvorlageName() const { return SelectedEintragName(); }
    // None outside the filtered rows.
    TVsk6DesiSeitenVorlage *SeitenvorlageFromIndex(int aIndex) const;
    std::vector<TCustomVsk6DesiPmxContainer *> SelectedSeitenvorlagenToList() const { return MarkierteEintraege(); }
    bool UnusedSeitenvorlageSelected() const { return UnbenutzteMarkiert(); }

protected:
    std::vector<TCustomVsk6DesiPmxContainer *> FilterEintraege(const QString &aFilter) const override;
    TCustomVsk6DesiPmxContainer *NeuerEintrag(const QString &aVorschlag) override;
    bool Benutzt(const TCustomVsk6DesiPmxContainer &aEintrag) const override;
    void Verwendung(TCustomVsk6DesiPmxContainer &aEintrag, std::vector<TCustomVsk6DesiPmxContainer *> &aContainer,
                    std::vector<QStringList> &aZellen) const override;
    void EditorOeffnen(TCustomVsk6DesiPmxContainer &aEintrag) override;
    void EditorSchliessen(TCustomVsk6DesiPmxContainer &aEintrag) override;
    void EditorenAktualisieren() override;
};

class TFormDesiObjektGruppenListe : public TFormDesiContainerListe {
    Q_OBJECT
public:
    explicit TFormDesiObjektGruppenListe(QWidget *aParent = nullptr);
    ~TFormDesiObjektGruppenListe() override;
    static TFormDesiObjektGruppenListe *Execute();
    static TFormDesiObjektGruppenListe *Instance();
    static void InvalidateForm();

    TCustomVsk6DesiPmxContainerList *Liste() const override;
    TVsk6DesiObjektGruppe *SelectedObjektGruppe() const;
    QString SelectedObjektGruppeName() const { return SelectedEintragName(); }
    // None outside the filtered rows.
    TVsk6DesiObjektGruppe *ObjektGruppeFromIndex(int aIndex) const;
    std::vector<TCustomVsk6DesiPmxContainer *> SelectedObjektgruppenToList() const { return MarkierteEintraege(); }
    bool UnusedObjectSelected() const { return UnbenutzteMarkiert(); }

protected:
    std::vector<TCustomVsk6DesiPmxContainer *> FilterEintraege(const QString &aFilter) const override;
    TCustomVsk6DesiPmxContainer *NeuerEintrag(const QString &aVorschlag) override;
    bool Benutzt(const TCustomVsk6DesiPmxContainer &aEintrag) const override;
    void Verwendung(TCustomVsk6DesiPmxContainer &aEintrag, std::vector<TCustomVsk6DesiPmxContainer *> &aContainer,
                    std::vector<QStringList> &aZellen) const override;
    void EditorOeffnen(TCustomVsk6DesiPmxContainer &aEintrag) override;
    void EditorSchliessen(TCustomVsk6DesiPmxContainer &aEintrag) override;
    void EditorenAktualisieren() override;
    void VerwendungOeffnen(TCustomVsk6DesiPmxContainer &aContainer) override;
};

// ---------------------------------------------------------------- editor windows

class TFormDesiContainerEditor : public TFormJXMdiChildVorlage {
    Q_OBJECT
public:
    ~TFormDesiContainerEditor() override;
    TCustomVsk6DesiPmxContainer *Eintrag() const { return fEintrag; }
    // Caption := the entry's container name.
    void SetCaption();
    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override { aButtons = {hfdbAendern}; }

    TPMXDesignBoard *PMXDesignBoard1;

protected:
    explicit TFormDesiContainerEditor(QWidget *aParent = nullptr);
    void closeEvent(QCloseEvent *aEvent) override;
    void SetEintrag(TCustomVsk6DesiPmxContainer *aEintrag);
    // Opens the entry's window of the class, or a new one; nullptr without main window.
    template <class F> static F *Oeffnen(TCustomVsk6DesiPmxContainer *aEintrag, bool &aNeu);
    template <class F> static F *FensterVon(const TCustomVsk6DesiPmxContainer *aEintrag);
    void Detach();

    TCustomVsk6DesiPmxContainer *fEintrag = nullptr;
};

class TFormSeitenvorlage : public TFormDesiContainerEditor {
    Q_OBJECT
public:
    explicit TFormSeitenvorlage(QWidget *aParent = nullptr);
    static TFormSeitenvorlage *Execute(TVsk6DesiSeitenVorlage *aVorlage);
    static TFormSeitenvorlage *FormSeitenvorlageFromVsk6Seitenvorlage(const TVsk6DesiSeitenVorlage *aVorlage);
    static void CloseFormFromVsk6Seitenvorlage(const TVsk6DesiSeitenVorlage *aVorlage);
    // Picture and caption of every template window; then the window menu.
    static void RefreshAll();
    TVsk6DesiSeitenVorlage *FVsk6DesignerSeitenVorlage() const;
    void Aendern() override;
};

class TFormDesiObjektGruppe : public TFormDesiContainerEditor {
    Q_OBJECT
public:
    explicit TFormDesiObjektGruppe(QWidget *aParent = nullptr);
    static TFormDesiObjektGruppe *Execute(TVsk6DesiObjektGruppe *aGruppe);
    static TFormDesiObjektGruppe *FormObjektgruppeFromVsk6objektgruppe(const TVsk6DesiObjektGruppe *aGruppe);
    static void CloseFormFromVsk6Objektgruppe(const TVsk6DesiObjektGruppe *aGruppe);
    // The caption of every group window; then the window menu.
    static void RefreshAll();
    TVsk6DesiObjektGruppe *ObjektGruppe() const;
    void Aendern() override;
    // The board takes the size of the group's items, then the tool panels refill.
    void PropertyValueChanged();
};

// ---------------------------------------------------------------- properties dialogs

class TFormSeitenvorlageEigenschaften : public QDialog {
    Q_OBJECT
public:
    explicit TFormSeitenvorlageEigenschaften(QWidget *aOwner = nullptr);
    static bool Execute(TVsk6DesiSeitenVorlage &aVorlage, QWidget *aOwner = nullptr);
    void LoadFrom(const TVsk6DesiSeitenVorlage &aVorlage);
    void StoreTo(TVsk6DesiSeitenVorlage &aVorlage) const;
    // Takes width and height from the size text; "Eigene Definition" changes nothing.
    void CbSeitengroesseChange();

    QLineEdit *EdBezeichnung;
    QComboBox *CbSeitengroesse;
    TNumEdit *EdHoehe;
    TNumEdit *EdBreite;
    TNumEdit *EdOffsetLinks;
    TNumEdit *EdOffsetOben;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};

class TFormDesiObjektGruppeEigenschaften : public QDialog {
    Q_OBJECT
public:
    explicit TFormDesiObjektGruppeEigenschaften(QWidget *aOwner = nullptr);
    static bool Execute(TVsk6DesiObjektGruppe &aGruppe, QWidget *aOwner = nullptr);
    void LoadFrom(const TVsk6DesiObjektGruppe &aGruppe);
    void StoreTo(TVsk6DesiObjektGruppe &aGruppe) const;

    QLineEdit *EdName;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};
