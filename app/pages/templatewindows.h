#pragma once
// The windows of page templates and object groups: a list window each with a
// filter and the list of where the chosen entry is used, an editor window per
// entry with a design board, and a properties dialog each. The two list
// windows are one class template over the entry type, their differences a
// table in the source file; so are the two editor windows.

#include "app/pages/containerwindow.h"
#include "app/pages/windowhelpers.h"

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
class TCustomVsk6DesiPmxContainer;
class TCustomVsk6DesiPmxContainerList;
class TVsk6DesiObjektGruppe;
class TVsk6DesiSeitenVorlage;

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

class TFormDesiContainerList : public TFormJXMdiChildVorlage {
    Q_OBJECT
public:
    ~TFormDesiContainerList() override;

    // The document's list this window shows.
    virtual TCustomVsk6DesiPmxContainerList *List() const = 0;

    // Unmarks every entry and rebuilds the rows from the filter; repaints.
    void Filter();
    // Repaints; rows of entries that are gone or new make it filter again.
    void RefreshRows();
    TCustomVsk6DesiPmxContainer *SelectedEntry() const;
    QString SelectedEntryName() const;
    TCustomVsk6DesiPmxContainer *EntryFromIndex(int aIndex) const;
    // The marked entries in row order.
    std::vector<TCustomVsk6DesiPmxContainer *> MarkedEntries() const;
    // A marked entry is used nowhere.
    bool UnusedMarked() const;
    // Marks exactly the unused rows.
    void MarkUnused();
    const std::vector<TCustomVsk6DesiPmxContainer *> &Filtered() const { return fModel->Entries(); }

    void Neu() override;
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

    // The texts and sizes that tell the two list windows apart.
    struct TKind {
        QString ObjectName;
        QString Caption;
        QString MainColumn;
        int MainWidth;
        QString UsageTitle;
        QStringList UsageColumns;
        QList<int> UsageWidths;
        QString MakeButton;
        QString Proposal;
        QString DeleteQuestion;
        QString KeptMessage;
    };
    const TKind &Kind() const { return fKind; }

protected:
    TFormDesiContainerList(TVsk6AppContext &aContext, const TKind &aKind, QWidget *aParent = nullptr);

    virtual std::vector<TCustomVsk6DesiPmxContainer *> FilterEntries(const QString &aFilter) const = 0;
    virtual TCustomVsk6DesiPmxContainer *NewEntry(const QString &aProposal) = 0;
    virtual bool IsUsed(const TCustomVsk6DesiPmxContainer &aEntry) const = 0;
    // The usage rows of the entry: containers and their cells.
    virtual void FillUsage(TCustomVsk6DesiPmxContainer &aEntry, std::vector<TCustomVsk6DesiPmxContainer *> &aContainer,
                            std::vector<QStringList> &aCells) const = 0;
    virtual void OpenEditor(TCustomVsk6DesiPmxContainer &aEntry) = 0;
    virtual void CloseEditor(TCustomVsk6DesiPmxContainer &aEntry) = 0;
    // Opens the window of a container of the usage list.
    virtual void OpenUsage(TCustomVsk6DesiPmxContainer &aContainer) = 0;
    // The properties dialog of the entry's kind over the window; True on OK.
    virtual bool EditEntry(TCustomVsk6DesiPmxContainer &aEntry) = 0;

    void ListEntriesClick();
    // A change of the pages, templates or groups: the rows anew.
    void FollowChange(TVsk6ChangeKinds aKinds) override;

private:
    void FillUsageList();
    void SelectionChanged();

    TKind fKind;
    TContainerNameModel *fModel;
    // The usage list's containers, in its rows.
    std::vector<TCustomVsk6DesiPmxContainer *> fUsages;
    bool fSyncing = false;
};

// What the list and editor windows need of their entry type: the document
// list, the editor and properties dialog, the usage rows, what the editor does
// on opening and refreshing. Given for both entry types in the source file.
template <class TEntry> struct TContainerListKind;

// The list window of one entry type; TSelf is the window class, open once.
// Defined for the two window classes in the source file.
template <class TSelf, class TEntry>
class TFormDesiContainerListOf : public TVsk6SingleWindow<TSelf, TFormDesiContainerList> {
public:
    // Creates the context's window when none is open and shows it; nullptr without main window.
    static TSelf *Execute(TVsk6AppContext &aContext);

    TCustomVsk6DesiPmxContainerList *List() const override;
    TEntry *SelectedOfKind() const;
    // None outside the filtered rows.
    TEntry *OfKindFromIndex(int aIndex) const;

protected:
    TFormDesiContainerListOf(TVsk6AppContext &aContext, QWidget *aParent);

    std::vector<TCustomVsk6DesiPmxContainer *> FilterEntries(const QString &aFilter) const override;
    TCustomVsk6DesiPmxContainer *NewEntry(const QString &aProposal) override;
    bool IsUsed(const TCustomVsk6DesiPmxContainer &aEntry) const override;
    void FillUsage(TCustomVsk6DesiPmxContainer &aEntry, std::vector<TCustomVsk6DesiPmxContainer *> &aContainer,
                    std::vector<QStringList> &aCells) const override;
    void OpenEditor(TCustomVsk6DesiPmxContainer &aEntry) override;
    void CloseEditor(TCustomVsk6DesiPmxContainer &aEntry) override;
    void OpenUsage(TCustomVsk6DesiPmxContainer &aContainer) override;
    bool EditEntry(TCustomVsk6DesiPmxContainer &aEntry) override;
};

class TFormSeitenvorlagenListe : public TFormDesiContainerListOf<TFormSeitenvorlagenListe, TVsk6DesiSeitenVorlage> {
    Q_OBJECT
public:
    explicit TFormSeitenvorlagenListe(TVsk6AppContext &aContext, QWidget *aParent = nullptr)
        : TFormDesiContainerListOf(aContext, aParent) {}
    TVsk6DesiSeitenVorlage *SelectedSeitenvorlage() const { return SelectedOfKind(); }
    QString SelectedSeitenvorlageName() const { return SelectedEntryName(); }
    TVsk6DesiSeitenVorlage *SeitenvorlageFromIndex(int aIndex) const { return OfKindFromIndex(aIndex); }
    std::vector<TCustomVsk6DesiPmxContainer *> SelectedSeitenvorlagenToList() const { return MarkedEntries(); }
    bool UnusedSeitenvorlageSelected() const { return UnusedMarked(); }
};

class TFormDesiObjektGruppenListe
    : public TFormDesiContainerListOf<TFormDesiObjektGruppenListe, TVsk6DesiObjektGruppe> {
    Q_OBJECT
public:
    explicit TFormDesiObjektGruppenListe(TVsk6AppContext &aContext, QWidget *aParent = nullptr)
        : TFormDesiContainerListOf(aContext, aParent) {}
    TVsk6DesiObjektGruppe *SelectedObjektGruppe() const { return SelectedOfKind(); }
    QString SelectedObjektGruppeName() const { return SelectedEntryName(); }
    TVsk6DesiObjektGruppe *ObjektGruppeFromIndex(int aIndex) const { return OfKindFromIndex(aIndex); }
    std::vector<TCustomVsk6DesiPmxContainer *> SelectedObjektgruppenToList() const { return MarkedEntries(); }
    bool UnusedObjectSelected() const { return UnusedMarked(); }
};

extern template class TFormDesiContainerListOf<TFormSeitenvorlagenListe, TVsk6DesiSeitenVorlage>;
extern template class TFormDesiContainerListOf<TFormDesiObjektGruppenListe, TVsk6DesiObjektGruppe>;

// ---------------------------------------------------------------- editor windows

// The editor of a template or group: its board fills the window.
class TFormDesiContainerEditor : public TVsk6ContainerWindow {
    Q_OBJECT
public:
    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override { aButtons = {hfdbAendern}; }

protected:
    explicit TFormDesiContainerEditor(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
};

// The editor window of one entry type; TSelf is the window class, open once
// per entry. What the kinds do apart is in their row in the source file.
// Defined for the two window classes there.
template <class TSelf, class TEntry> class TFormDesiContainerEditorOf : public TFormDesiContainerEditor {
public:
    // The entry's window in the area of the context's main window (a new one
    // when none is open), shown with the entry; nullptr without main window.
    static TSelf *Execute(TVsk6AppContext &aContext, TEntry *aEntry);
    // The open window of the entry, nullptr when none.
    static TSelf *FormOf(const TVsk6AppContext &aContext, const TEntry *aEntry);
    TEntry *EntryOfKind() const;
    // The entry's properties dialog over the window; on OK it raises the
    // change of the pages: the windows and the list follow.
    void Aendern() override;

protected:
    using TFormDesiContainerEditor::TFormDesiContainerEditor;
};

class TFormSeitenvorlage : public TFormDesiContainerEditorOf<TFormSeitenvorlage, TVsk6DesiSeitenVorlage> {
    Q_OBJECT
public:
    explicit TFormSeitenvorlage(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    static TFormSeitenvorlage *FormSeitenvorlageFromVsk6Seitenvorlage(const TVsk6AppContext &aContext,
                                                                      const TVsk6DesiSeitenVorlage *aTemplate) {
        return FormOf(aContext, aTemplate);
    }
    static void CloseFormFromVsk6Seitenvorlage(const TVsk6AppContext &aContext,
                                               const TVsk6DesiSeitenVorlage *aTemplate);
    TVsk6DesiSeitenVorlage *FVsk6DesignerSeitenVorlage() const { return EntryOfKind(); }
};

class TFormDesiObjektGruppe : public TFormDesiContainerEditorOf<TFormDesiObjektGruppe, TVsk6DesiObjektGruppe> {
    Q_OBJECT
public:
    explicit TFormDesiObjektGruppe(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    static TFormDesiObjektGruppe *FormObjektgruppeFromVsk6objektgruppe(const TVsk6AppContext &aContext,
                                                                       const TVsk6DesiObjektGruppe *aGroup) {
        return FormOf(aContext, aGroup);
    }
    static void CloseFormFromVsk6Objektgruppe(const TVsk6AppContext &aContext, const TVsk6DesiObjektGruppe *aGroup);
    TVsk6DesiObjektGruppe *ObjektGruppe() const { return EntryOfKind(); }
    // The board takes the size of the group's items, then the tool panels refill.
    void PropertyValueChanged();
};

extern template class TFormDesiContainerEditorOf<TFormSeitenvorlage, TVsk6DesiSeitenVorlage>;
extern template class TFormDesiContainerEditorOf<TFormDesiObjektGruppe, TVsk6DesiObjektGruppe>;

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
