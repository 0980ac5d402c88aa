#pragma once
// The page list "Inhalt": one row per page of the document, filtered by name,
// with the pages' marks as the row selection; commands to open, create,
// change, delete, move, copy and paste pages and to assign side kinds, the
// printable flag, chapters, templates, numbers and marker colours.

#include "app/pages/windowhelpers.h"
#include "designer/pages.h"
#include "foundation/color.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QHash>

#include <optional>
#include <vector>

class QItemSelection;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TNumEdit;
class TStringList;
class TVsk6DesiSeitenListe;

// The table of the page list over the filtered pages.
class TPageListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        colSheet, colMarker, colPage, colPageSuffix, colSide, colPrintable, colName, colTemplate,
        colDrawing, colStoredSize, colNotes, colEditedOn, colPrintName, kColumns
    };

    explicit TPageListModel(QObject *aParent = nullptr) : QAbstractTableModel(aParent) {}

    // The pages of the list whose name contains the filter (case ignored; all for an empty one).
    void Fill(const TVsk6DesiSeitenListe *aListe, const QString &aFilter);
    // The pages of the list whose name contains the filter, in list order.
    static std::vector<TVsk6DesiSeite *> Matching(const TVsk6DesiSeitenListe *aListe, const QString &aFilter);
    const std::vector<TVsk6DesiSeite *> &Pages() const { return fSeiten; }
    TVsk6DesiSeite *Page(int aRow) const;
    int RowOf(const TVsk6DesiSeite *aSeite) const;
    // Every cell anew; stored sizes are kept for the pages not named changed.
    void Repaint();
    // These pages changed: their stored sizes are computed again when shown.
    void PagesChanged(const std::vector<TVsk6DesiSeite *> &aSeiten);
    // Anything may have changed: every stored size is computed again when shown.
    void DocumentChanged();
    // The work done so far: stored sizes computed, passes over the picture list.
    int StoredSizesComputed() const { return fSizesComputed; }
    int PictureListPasses() const { return fPicturePasses; }

    int rowCount(const QModelIndex &aParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

    static QString Title(int aSpalte);
    // The cell of the page; aListIndex: its place in the document's page list
    // (-1: none), which "Blatt" shows.
    static QString Text(const TVsk6DesiSeite &aSeite, int aSpalte, int aListIndex);

private:
    qint64 StoredSize(TVsk6DesiSeite &aSeite) const;
    QString DrawingName(const TVsk6DesiSeite &aSeite) const;

    std::vector<TVsk6DesiSeite *> fSeiten;
    const TVsk6DesiSeitenListe *fListe = nullptr;
    // Stored sizes by page, with the page's container id (a new page at the
    // address of a freed one is not taken for it).
    struct TStoredSize {
        int ContainerId;
        qint64 Bytes;
    };
    mutable QHash<const TVsk6DesiSeite *, TStoredSize> fSizes;
    // Picture names by id, read from the picture list once per fill or repaint.
    mutable std::optional<QHash<int, QString>> fDrawingNames;
    mutable int fSizesComputed = 0;
    mutable int fPicturePasses = 0;
};

class TFormSeitenListe : public TVsk6SingleWindow<TFormSeitenListe> {
    Q_OBJECT
public:
    explicit TFormSeitenListe(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    ~TFormSeitenListe() override;

    TVsk6DesiSeite *SelectedSeite() const;
    TVsk6DesiSeitenListe *Seitenliste() const;
    const std::vector<TVsk6DesiSeite *> &SeitenGefiltert() const { return fModel->Pages(); }
    TPageListModel &Model() const { return *fModel; }
    // Rebuilds the rows; clears every mark.
    void Filter();
    // The marked pages in row order.
    std::vector<TVsk6DesiSeite *> MarkedPages() const;
    // The row selection from the pages' marks.
    void SelectionFromMarks();
    // The pages the filter gives now (the rows may be older).
    std::vector<TVsk6DesiSeite *> CurrentPages() const;

    void Neu() override;
    void Aendern() override;
    void Loeschen() override;
    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override;
    // Pages may have been changed in other windows meanwhile (search and
    // replace, price updates): every stored size is worked out again.
    void FormActivate() override;
    void SaveToClipBoard();
    void LoadFromClipBoard();
    void ListSaveToClipBoard() override { SaveToClipBoard(); }
    void ListLoadFromClipBoard() override { LoadFromClipBoard(); }

    // Moves: aDelta -1 / +1, or to an absolute index (clamped).
    void MoveBy(int aDelta);
    void MoveTo(int aIndex);
    void BtnToIndexClick();

    // The popup's effects on the marked pages (questions asked where the list
    // asks them); true when they changed a page, false when declined.
    bool AssignPrintable(bool aDruckbar);
    bool AssignSide(TVsk6DesignerRechtsLinks aRechtsLinks);
    bool AssignChapters(const TStringList &aKapitel, bool aEntfernen);
    bool AssignTemplate(const QString &aName);
    bool NumberPages(const QString &aPraefix, int aStart, const QString &aSuffix, bool aSeitenzusatz);
    bool AssignMarkerColor(TColor aFarbe);
    // Clears the filter and marks exactly the pages carrying one of the chapters.
    void MarkChapters(const TStringList &aKapitel);

    QPushButton *BtnUp;
    QPushButton *BtnDown;
    QPushButton *BtnToIndex;
    QPushButton *BtnToTop;
    QPushButton *BtnToBottom;
    QPushButton *BtnInsertPagesAuto;
    QPushButton *BtnMarkChapters;
    QLabel *LabFilter;
    QLineEdit *EdFilter;
    QTableView *ListInhalt;
    QPlainTextEdit *MemoKapitelliste;

protected:
    // A change of the pages repaints the rows, the stored sizes of the pages
    // of open page windows computed again; a change of what the pages hold
    // computes every page's again. Rows of pages gone are built anew. An edit
    // (a page's notes typed, its items on its board) repaints the rows as a
    // change of the pages does.
    void FollowChange(TVsk6ChangeKinds aKinds) override;

private:
    void ListInhaltClick();
    void ListInhaltDblClick(const QModelIndex &aIndex);
    void SelectionChanged(const QItemSelection &aSelected, const QItemSelection &aDeselected);
    // Runs a move of the current page, which stays current and is the one
    // marked page after it; a page that moved raises the change of the pages.
    template <class F> void MoveCurrent(F aMove);
    // aChange(page) on every marked page; true when it changed one.
    template <class F> bool ChangeMarkedPages(F aChange);
    void SetCurrentPage(TVsk6DesiSeite *aSeite);
    bool Ask(const QString &aText);
    // These pages' stored sizes are computed again when shown; so are those
    // of the pages of open page windows, whose boards edit them.
    void ChangedInPageWindows(std::vector<TVsk6DesiSeite *> aSeiten);
    // The chapter choice "Kapitel auswählen"; True on OK.
    bool PickChapters(TStringList &aGewaehlt) const;
    // The popup's dialogs, then the effect; true when it changed a page.
    bool ChooseChapters(bool aEntfernen);
    bool ChooseTemplate();
    bool ChooseNumbering(bool aSeitenzusatz);
    bool ChooseMarkerColor();
    void BtnMarkChaptersClick();
    void LoadListPos();
    void SaveListPos();

    TPageListModel *fModel;
    bool fSyncing = false;
};

// Prefix, start number and suffix of a numbering.
class TFormDesiSeitenNummerieren : public QDialog {
    Q_OBJECT
public:
    explicit TFormDesiSeitenNummerieren(QWidget *aOwner = nullptr);
    // True on OK; the values are written back only then.
    static bool Execute(QString &aPraefix, int &aStart, QString &aSuffix, QWidget *aOwner = nullptr);
    void LoadFrom(const QString &aPraefix, int aStart, const QString &aSuffix);
    void StoreTo(QString &aPraefix, int &aStart, QString &aSuffix) const;

    QLineEdit *EdPrefix;
    TNumEdit *EdStartNumber;
    QLineEdit *EdSuffix;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};
