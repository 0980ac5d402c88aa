#pragma once
// The windows of page templates and object groups: a list window each with a
// filter and the list of where the chosen entry is used, an editor window per
// entry with a design board, and a properties dialog each. The two list
// windows are one class told apart by their kind (texts and callbacks, in
// the source file); the two editors share their base.

#include "app/pages/containerwindow.h"
#include "app/pages/windowhelpers.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class TNumEdit;
class TCustomVsk6DesiPmxContainer;
class TCustomVsk6DesiPmxContainerList;
class TVsk6DesiObjektGruppe;
class TVsk6DesiSeitenVorlage;
class TVsk6DesignerBaseObject;

// One column of container names.
class TContainerNameModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TContainerNameModel(const QString &aTitle, QObject *aParent) : QAbstractTableModel(aParent), fTitle(aTitle) {}
    void SetEntries(std::vector<TCustomVsk6DesiPmxContainer *> aEntries);
    const std::vector<TCustomVsk6DesiPmxContainer *> &Entries() const { return fEntries; }
    TCustomVsk6DesiPmxContainer *Entry(int aRow) const;
    void Repaint();

    int rowCount(const QModelIndex &aParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    QString fTitle;
    std::vector<TCustomVsk6DesiPmxContainer *> fEntries;
};

// ---------------------------------------------------------------- list windows

// The list window of page templates or object groups: the entries whose name
// holds the filter text, a row per entry (selected rows are the marked
// entries), and the list of where the current entry is used. What tells the
// two lists apart is their TKind: texts, sizes and what they do with the
// document's list and their entries.
class TFormDesiContainerList : public TFormJXMdiChildVorlage {
    Q_OBJECT
public:
    struct TKind {
        QString ObjectName;
        QString Caption;
        QString MainColumn;
        int MainWidth;
        QString UsageTitle;
        QStringList UsageColumns;
        // The least width of each usage column; the last one fills the rest.
        QList<int> UsageWidths;
        QString MarkButton;
        // The name of a new entry, made unique by the list.
        QString Proposal;
        QString DeleteQuestion;
        QString KeptMessage;

        TCustomVsk6DesiPmxContainerList *(*List)(TVsk6DesignerBaseObject &aDocument);
        // The entries whose name holds the text (all for an empty text), in the list's order.
        std::vector<TCustomVsk6DesiPmxContainer *> (*Filtered)(TVsk6DesignerBaseObject &aDocument,
                                                               const QString &aFilter);
        // Appends a new entry named after the proposal.
        TCustomVsk6DesiPmxContainer *(*Insert)(TVsk6DesignerBaseObject &aDocument, const QString &aProposal);
        bool (*Used)(const TCustomVsk6DesiPmxContainer &aEntry);
        // The containers using the entry, and the cells of their usage rows.
        void (*Usage)(const TCustomVsk6DesiPmxContainer &aEntry, std::vector<TCustomVsk6DesiPmxContainer *> &aUsers,
                      std::vector<QStringList> &aCells);
        void (*OpenEditor)(TVsk6AppContext &aContext, TCustomVsk6DesiPmxContainer &aEntry);
        // The properties dialog of the entry over the owner; true on OK.
        bool (*EditProperties)(TCustomVsk6DesiPmxContainer &aEntry, QWidget *aOwner);
    };

    TFormDesiContainerList(TVsk6AppContext &aContext, const TKind &aKind, QWidget *aParent = nullptr);
    ~TFormDesiContainerList() override;

    const TKind &Kind() const { return fKind; }
    // The document's list this window shows.
    TCustomVsk6DesiPmxContainerList *List() const;

    // Unmarks every entry and rebuilds the rows from the filter; repaints.
    void Filter();
    // Repaints; rows of entries that are gone or new make it filter again.
    void RefreshRows();
    TCustomVsk6DesiPmxContainer *SelectedEntry() const;
    QString SelectedEntryName() const;
    // None outside the filtered rows.
    TCustomVsk6DesiPmxContainer *EntryFromIndex(int aIndex) const;
    // The marked entries in row order.
    std::vector<TCustomVsk6DesiPmxContainer *> MarkedEntries() const;
    // A marked entry is used nowhere.
    bool UnusedMarked() const;
    // Marks exactly the unused rows.
    void MarkUnused();
    const std::vector<TCustomVsk6DesiPmxContainer *> &Filtered() const { return fModel->Entries(); }

    // A new entry through its properties dialog: on OK its editor opens and
    // the change of the pages is raised; on Cancel it goes again.
    void Neu() override;
    // The properties dialog of the current entry; on OK the change of the
    // pages, which the boards that show the entry follow.
    void Aendern() override;
    void Loeschen() override;
    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override;
    void SaveToClipBoard();
    void LoadFromClipBoard();
    void ListSaveToClipBoard() override { SaveToClipBoard(); }
    void ListLoadFromClipBoard() override { LoadFromClipBoard(); }

    QLineEdit *EdFilter;
    QTableView *ListEntries;
    QLabel *LabUsage;
    QTableWidget *ListUsage;
    QPushButton *BtnMarkUnused;

protected:
    void ListEntriesClick();
    // A change of the pages, templates or groups: the rows anew.
    void FollowChange(TVsk6ChangeKinds aKinds) override;

private:
    void FillUsageList();
    // The usage columns as wide as their titles and cells, at least their
    // kind's width; the last one fills the rest.
    void FitUsageColumns();
    void SelectionChanged();
    // A page of the usage list opens its page window, a template or a group its editor.
    void OpenUsage(TCustomVsk6DesiPmxContainer &aContainer);

    TKind fKind;
    TContainerNameModel *fModel;
    // The usage list's containers, in its rows.
    std::vector<TCustomVsk6DesiPmxContainer *> fUsages;
    bool fSyncing = false;
};

class TFormSeitenvorlagenListe : public TVsk6SingleWindow<TFormSeitenvorlagenListe, TFormDesiContainerList> {
    Q_OBJECT
public:
    explicit TFormSeitenvorlagenListe(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    TVsk6DesiSeitenVorlage *SelectedSeitenvorlage() const;
    QString SelectedSeitenvorlageName() const { return SelectedEntryName(); }
    TVsk6DesiSeitenVorlage *SeitenvorlageFromIndex(int aIndex) const;
    std::vector<TCustomVsk6DesiPmxContainer *> SelectedSeitenvorlagenToList() const { return MarkedEntries(); }
    bool UnusedSeitenvorlageSelected() const { return UnusedMarked(); }
};

class TFormDesiObjektGruppenListe : public TVsk6SingleWindow<TFormDesiObjektGruppenListe, TFormDesiContainerList> {
    Q_OBJECT
public:
    explicit TFormDesiObjektGruppenListe(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    // As every window open once; then the main window's window menu is filled anew.
    static TFormDesiObjektGruppenListe *Execute(TVsk6AppContext &aContext);
    TVsk6DesiObjektGruppe *SelectedObjektGruppe() const;
    QString SelectedObjektGruppeName() const { return SelectedEntryName(); }
    TVsk6DesiObjektGruppe *ObjektGruppeFromIndex(int aIndex) const;
    std::vector<TCustomVsk6DesiPmxContainer *> SelectedObjektgruppenToList() const { return MarkedEntries(); }
    bool UnusedObjectSelected() const { return UnusedMarked(); }
};

// ---------------------------------------------------------------- editor windows

// The editor of a template or group: its board fills the window. A window
// per entry, found by its container.
class TFormDesiContainerEditor : public TVsk6ContainerWindow {
    Q_OBJECT
public:
    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override { aButtons = {hfdbAendern}; }
    // The entry's properties dialog over the window; on OK it raises the
    // change of the pages: the windows and the list follow, the boards that
    // show the entry are drawn anew.
    void Aendern() override;
    // The window shows the entry: the main window's property window on its
    // board, the board's container, its picture (ShowEntry), the caption; a
    // new window goes into the area, an open one comes forward.
    void ShowContainer(TCustomVsk6DesiPmxContainer &aEntry, bool aNew);

protected:
    explicit TFormDesiContainerEditor(TVsk6AppContext &aContext, QWidget *aParent = nullptr);

    // What the board does on showing the entry.
    virtual void ShowEntry() = 0;
    // The properties dialog of the entry's kind over the window; true on OK.
    virtual bool EditProperties() = 0;
};

class TFormSeitenvorlage : public TFormDesiContainerEditor {
    Q_OBJECT
public:
    explicit TFormSeitenvorlage(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    // The template's window in the area of the context's main window (a new
    // one when none is open), shown with the template; nullptr without main window.
    static TFormSeitenvorlage *Execute(TVsk6AppContext &aContext, TVsk6DesiSeitenVorlage *aTemplate);
    // The open window of the template, nullptr when none.
    static TFormSeitenvorlage *FormSeitenvorlageFromVsk6Seitenvorlage(const TVsk6AppContext &aContext,
                                                                      const TVsk6DesiSeitenVorlage *aTemplate);
    static void CloseFormFromVsk6Seitenvorlage(const TVsk6AppContext &aContext,
                                               const TVsk6DesiSeitenVorlage *aTemplate);
    TVsk6DesiSeitenVorlage *FVsk6DesignerSeitenVorlage() const;

protected:
    // The template's picture, the board fitted to it.
    void ShowEntry() override;
    bool EditProperties() override;
};

class TFormDesiObjektGruppe : public TFormDesiContainerEditor {
    Q_OBJECT
public:
    explicit TFormDesiObjektGruppe(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    // As the template's; the window takes the focus.
    static TFormDesiObjektGruppe *Execute(TVsk6AppContext &aContext, TVsk6DesiObjektGruppe *aGroup);
    static TFormDesiObjektGruppe *FormObjektgruppeFromVsk6objektgruppe(const TVsk6AppContext &aContext,
                                                                       const TVsk6DesiObjektGruppe *aGroup);
    static void CloseFormFromVsk6Objektgruppe(const TVsk6AppContext &aContext, const TVsk6DesiObjektGruppe *aGroup);
    TVsk6DesiObjektGruppe *ObjektGruppe() const;
    // The board takes the size of the group's items, then the tool panels refill.
    void PropertyValueChanged();

protected:
    // The board takes the size of the group's items before its picture.
    void ShowEntry() override;
    bool EditProperties() override;
};

// ---------------------------------------------------------------- properties dialogs

class TFormSeitenvorlageEigenschaften : public QDialog {
    Q_OBJECT
public:
    explicit TFormSeitenvorlageEigenschaften(QWidget *aOwner = nullptr);
    static bool Execute(TVsk6DesiSeitenVorlage &aTemplate, QWidget *aOwner = nullptr);
    void LoadFrom(const TVsk6DesiSeitenVorlage &aTemplate);
    void StoreTo(TVsk6DesiSeitenVorlage &aTemplate) const;
    // Takes width and height from the size text; "Eigene Definition" changes nothing.
    void CbPageSizeChange();

    QLineEdit *EdName;
    QComboBox *CbPageSize;
    TNumEdit *EdHeight;
    TNumEdit *EdWidth;
    TNumEdit *EdOffsetLeft;
    TNumEdit *EdOffsetTop;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

private:
    TVsk6PageSizeFields *fPageSize;
};

class TFormDesiObjektGruppeEigenschaften : public QDialog {
    Q_OBJECT
public:
    explicit TFormDesiObjektGruppeEigenschaften(QWidget *aOwner = nullptr);
    static bool Execute(TVsk6DesiObjektGruppe &aGroup, QWidget *aOwner = nullptr);
    void LoadFrom(const TVsk6DesiObjektGruppe &aGroup);
    void StoreTo(TVsk6DesiObjektGruppe &aGroup) const;

    QLineEdit *EdName;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};
