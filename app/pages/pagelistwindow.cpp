/*
 * Shows the pages of the document as a filterable table and carries out the commands on them. The
 * table model holds plain page pointers and caches stored sizes and drawing names. The window
 * keeps the view's selection and the marks on the pages in step: a selection made by the user is
 * written to the marks, and the commands then read the marked pages back in row order. A command
 * changes the pages first, drops their cached sizes where needed and raises the change last;
 * FollowChange then decides between repainting the rows and building them anew.
 */
#include "app/pages/pagelistwindow.h"

#include "app/core/appcontext.h"
#include "app/core/busyscope.h"
#include "app/core/logging.h"
#include "app/core/mainwindowlink.h"
#include "app/core/services.h"
#include "app/core/settings.h"
#include "app/pages/windowhelpers.h"
#include "app/pages/pagewindow.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/picturelist.h"
#include "foundation/convert.h"
#include "foundation/notifier.h"
#include "foundation/serialdate.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/inputdlg.h"
#include "foundation/widgets/modalform.h"
#include "foundation/widgets/numedit.h"

#include <QApplication>
#include <QBuffer>
#include <QColorDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Name and path under which SaveListPos writes the column layout and LoadListPos finds it again;
// the two must stay the same for both, and a changed value leaves layouts already saved unread.
const QString kListPosName = QStringLiteral("Seitenliste1");
const QString kListPosPath = QStringLiteral("positions\\listheader\\");

struct ColumnInfo {
    const char *Title;
    int Width;
};
// Indexed by the model's column number, so the entries must stand in the order of the col
// constants. The assertion below compares only the number of entries, so two swapped entries would
// still build and put a wrong title over a column. The widths are starting values that a saved
// layout replaces.
constexpr ColumnInfo kColumnInfo[] = {
    {"Blatt", 70},         {"Marker", 50},   {"Seite", 60},   {"Seitenzusatz", 90},
    {"R/L", 40},           {"Druckbar", 70}, {"Name", 300},   {"Seitenvorlage", 120},
    {"Technische Zeichnung", 140}, {"Speicherbelegung", 110}, {"Notiz", 200}, {"Bearbeitet am", 110},
    {"Druckname", 150},
};
static_assert(std::size(kColumnInfo) == TPageListModel::kColumns);

// The groups of the button bar from the left, side by side as far as they
// fit, the rest in rows below; the last group at the right end of its row,
// taking what is left of it up to its largest width. A narrow window (tiled
// beside others) keeps its buttons whole, a wide one keeps them in one row.
class TWrappingBarLayout : public QLayout {
public:
    explicit TWrappingBarLayout(QWidget *aParent) : QLayout(aParent) { setContentsMargins(0, 0, 0, 0); }
    // The layout owns its items, and QLayout does not delete them, so they are taken out and
    // deleted one by one. The class name before takeAt makes plain that no override of a derived
    // class can run here. The widgets inside the items belong to their parent widget.
    ~TWrappingBarLayout() override {
        while (QLayoutItem *item = TWrappingBarLayout::takeAt(0)) delete item;
    }

    // QLayout::addWidget wraps a widget in an item and hands it over here; from then on the item
    // is the layout's to delete.
    void addItem(QLayoutItem *aItem) override { fItems.append(aItem); }
    int count() const override { return int(fItems.size()); }
    // Qt walks a layout by counting up until it gets null, so an index out of range must give null
    // rather than fail; value() does that for a list of pointers.
    QLayoutItem *itemAt(int aIndex) const override { return fItems.value(aIndex); }
    QLayoutItem *takeAt(int aIndex) override {
        return aIndex >= 0 && aIndex < fItems.size() ? fItems.takeAt(aIndex) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    // Makes the surrounding layout ask heightForWidth, so that the bar gets a second row's height
    // when the groups wrap. Without it the rows below the first would have no room of their own.
    bool hasHeightForWidth() const override { return true; }
    // A trial run of the same code that places the groups, so the height reported and the rows
    // really used cannot drift apart.
    int heightForWidth(int aWidth) const override { return Arrange(QRect(0, 0, aWidth, 0), false); }
    // All groups in one row.
    QSize sizeHint() const override {
        QSize size;
        for (const QLayoutItem *item : Shown()) {
            const QSize hint = item->sizeHint();
            // The gap is added only before the second and later groups: widths of 200, 150 and 300
            // with a spacing of 12 give 674, not 686.
            size = QSize(size.width() + (size.width() > 0 ? spacing() : 0) + hint.width(),
                         std::max(size.height(), hint.height()));
        }
        return size;
    }
    // Each group in a row of its own.
    QSize minimumSize() const override {
        int width = 0;
        for (const QLayoutItem *item : Shown()) width = std::max(width, item->sizeHint().width());
        return {width, heightForWidth(width)};
    }
    void setGeometry(const QRect &aRect) override {
        // The base class records the rectangle, which geometry() returns later; it places nothing
        // itself, that is left to Arrange.
        QLayout::setGeometry(aRect);
        Arrange(aRect, true);
    }

private:
    // Leaves out what takes no room. A group whose controls are all hidden is still a visible
    // widget, but its size hint is empty; the second test drops it, so that no gap stays where the
    // move buttons were when a filter hides them.
    QList<QLayoutItem *> Shown() const {
        QList<QLayoutItem *> shown;
        for (QLayoutItem *item : fItems)
            if (!item->isEmpty() && !item->sizeHint().isEmpty()) shown.append(item);
        return shown;
    }
    // The height the groups take in that width; placed there when asked.
    int Arrange(const QRect &aRect, bool aPlace) const {
        // Example with a width of 500, a spacing of 12 and groups of 200, 250 and 150: the first
        // ends at 200, the second runs from 212 to 462, the third would run from 474 to 624 and so
        // starts a new row. If its largest width is 300, it is placed from 200 to 500 there.
        const QList<QLayoutItem *> shown = Shown();
        int x = aRect.x(), y = aRect.y(), rowHeight = 0;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QSize hint = shown[i]->sizeHint();
            // The first test keeps a group at the start of a row from wrapping: one wider than the
            // whole bar would otherwise leave an empty row above itself and still not fit.
            if (x > aRect.x() && x + hint.width() > aRect.x() + aRect.width()) {
                x = aRect.x();
                y += rowHeight + spacing();
                rowHeight = 0;
            }
            QSize size = hint;
            int left = x;
            if (i == shown.size() - 1) {
                // The upper bound is raised to the hint where the maximum is smaller, because
                // std::clamp needs a lower bound that does not exceed the upper one. With less
                // room than the hint the group keeps its hint and runs over the right edge.
                size.setWidth(std::clamp(aRect.x() + aRect.width() - x, hint.width(),
                                         std::max(hint.width(), shown[i]->maximumSize().width())));
                // Moves the last group to the right edge, but not left of x, where it would cover
                // the group before it.
                left = std::max(x, aRect.x() + aRect.width() - size.width());
            }
            if (aPlace) shown[i]->setGeometry(QRect(QPoint(left, y), size));
            x += size.width() + spacing();
            rowHeight = std::max(rowHeight, hint.height());
        }
        return y + rowHeight - aRect.y();
    }

    QList<QLayoutItem *> fItems;
};

} // namespace

// ---------------------------------------------------------------- model

std::vector<TVsk6DesiSeite *> TPageListModel::Matching(const TVsk6DesiSeitenListe *aListe, const QString &aFilter) {
    // An empty filter is contained in every name and so lets all pages through, in the order of
    // the list. Without a list the result is empty. Null entries are left out, so callers may use
    // each pointer in the result without a test.
    std::vector<TVsk6DesiSeite *> seiten;
    if (aListe)
        for (int i = 0; i < aListe->Count(); ++i)
            if (TVsk6DesiSeite *seite = aListe->DesiSeiteFromIndex(i);
                seite && seite->ContainerName().contains(aFilter, Qt::CaseInsensitive))
                seiten.push_back(seite);
    return seiten;
}

// The rows are replaced between the begin and end of a reset, so the view drops its indexes into
// the old ones. Stored sizes outlive a mere change of the filter, since working them out means
// saving each page; they are cleared only for a different list.
void TPageListModel::Fill(const TVsk6DesiSeitenListe *aListe, const QString &aFilter) {
    beginResetModel();
    fSeiten = Matching(aListe, aFilter);
    if (aListe != fListe) {
        fListe = aListe;
        fSizes.clear();
    } else if (aListe) {
        // Pages gone from the list leave their sizes behind.
        QSet<const TVsk6DesiSeite *> seiten;
        // The whole list counts here, not the filtered rows: a page merely hidden by the filter
        // keeps its size. The old keys are compared by address and not followed, as their pages
        // may be deleted.
        for (int i = 0; i < aListe->Count(); ++i) seiten.insert(aListe->DesiSeiteFromIndex(i));
        fSizes.removeIf([&seiten](const auto &aEintrag) { return !seiten.contains(aEintrag.key()); });
    }
    fDrawingNames.reset();
    endResetModel();
}

// Only forgets the sizes and emits nothing; the new values show when the cells are next painted,
// for instance after Repaint. Pages without a cached size, or named twice, do no harm.
void TPageListModel::PagesChanged(const std::vector<TVsk6DesiSeite *> &aSeiten) {
    for (const TVsk6DesiSeite *seite : aSeiten) fSizes.remove(seite);
}

void TPageListModel::DocumentChanged() {
    fSizes.clear();
    fDrawingNames.reset();
}

// Gets the size by saving the page into a memory buffer and counting the bytes, which is costly,
// so the result is cached until PagesChanged, DocumentChanged or Fill drops it.
qint64 TPageListModel::StoredSize(TVsk6DesiSeite &aSeite) const {
    auto it = fSizes.find(&aSeite);
    // The address alone is not enough as a key: a new page can be allocated where a deleted one
    // lay. The id kept beside the size tells the two apart and forces a new computation.
    if (it != fSizes.end() && it->ContainerId == aSeite.ContainerId()) return it->Bytes;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    aSeite.SaveToStream(buffer);
    // Counts real computations only; an answer from the cache leaves it as it is. fPicturePasses
    // does the same for passes through the picture list.
    ++fSizesComputed;
    fSizes.insert(&aSeite, {aSeite.ContainerId(), buffer.size()});
    return buffer.size();
}

// The first page asked for builds a table from id to name for the whole picture list, and the
// other rows look their id up in it instead of searching the list once per row. An id not in the
// table gives an empty name.
QString TPageListModel::DrawingName(const TVsk6DesiSeite &aSeite) const {
    if (!aSeite.RootObject()) return QString();
    if (!fDrawingNames) {
        // The first entry of an id, as the list's own search finds it.
        fDrawingNames.emplace();
        const TPmxPictureList &bilder = *aSeite.RootObject()->PictureListe();
        // With the ids 3, 5, 3 the third entry is skipped, so 3 keeps the name of the first entry.
        for (int i = 0; i < bilder.Count(); ++i)
            if (const TPmxPictureListItem *bild = bilder.ItemByIndex(i); !fDrawingNames->contains(bild->Id()))
                fDrawingNames->insert(bild->Id(), bild->PictureName());
        ++fPicturePasses;
    }
    return fDrawingNames->value(aSeite.BildTechnischeZeichnungId());
}

// Takes any row number and gives null outside the rows. SelectedSeite relies on this: without a
// current row the index is invalid and its row is -1.
TVsk6DesiSeite *TPageListModel::Page(int aRow) const {
    return aRow >= 0 && aRow < int(fSeiten.size()) ? fSeiten[aRow] : nullptr;
}

int TPageListModel::RowOf(const TVsk6DesiSeite *aSeite) const {
    const auto it = std::find(fSeiten.begin(), fSeiten.end(), aSeite);
    return it == fSeiten.end() ? -1 : int(it - fSeiten.begin());
}

// Tells the view that every cell may have changed while rows, selection and current row stay.
// Cached sizes are kept, so a caller whose pages changed in content must drop them first.
void TPageListModel::Repaint() {
    fDrawingNames.reset();
    // Without rows the last index would be built from row -1, so nothing is emitted.
    if (!fSeiten.empty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
}

int TPageListModel::rowCount(const QModelIndex &aParent) const {
    // A table has no rows below a row, so a valid parent gets 0; columnCount answers likewise.
    return aParent.isValid() ? 0 : int(fSeiten.size());
}

int TPageListModel::columnCount(const QModelIndex &aParent) const { return aParent.isValid() ? 0 : kColumns; }

QString TPageListModel::Title(int aSpalte) { return QString::fromUtf8(kColumnInfo[aSpalte].Title); }

// Gives the text of a cell from the page alone, without the model's caches. Marker and stored size
// have no case here and come out empty; data() supplies the colour of the one and the number of
// the other. A negative list index leaves the sheet blank.
QString TPageListModel::Text(const TVsk6DesiSeite &aSeite, int aSpalte, int aListIndex) {
    switch (aSpalte) {
    case colSheet: return aListIndex < 0 ? QString() : BlattTextFromIndex(aListIndex);
    case colPage: return aSeite.Seitennummer();
    case colPageSuffix: return aSeite.SeitennummerZusatz();
    case colSide: return aSeite.RechtsLinksListViewStr();
    case colPrintable: return aSeite.DruckbarStr();
    case colName: return aSeite.ContainerName();
    case colTemplate: return aSeite.SeitenVorlagenName();
    case colDrawing: return aSeite.BildTechnischeZeichnungName();
    case colNotes: {
        // Cut before the line breaks are replaced, so that a long note is not worked through for a
        // single cell. The pair of carriage return and line feed goes first and becomes one space;
        // replaced singly it would give two. A pair split by the cut leaves a lone carriage
        // return, which the last replacement catches.
        QString notiz = aSeite.Notizen().left(200);
        notiz.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        notiz.replace(QLatin1Char('\n'), QLatin1Char(' '));
        notiz.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return notiz;
    }
    case colEditedOn:
        // A date of 0 stands for a page without one and shows nothing instead of the date that 0
        // would format to.
        return aSeite.BearbeitetAm() == 0 ? QString()
                                          : FormatDateTime(QStringLiteral("yyyymmddhhnn"), aSeite.BearbeitetAm());
    case colPrintName: return aSeite.DruckName();
    default: return QString();
    }
}

QVariant TPageListModel::data(const QModelIndex &aIndex, int aRole) const {
    TVsk6DesiSeite *seite = Page(aIndex.row());
    if (!seite) return {};
    const int spalte = aIndex.column();
    if (aRole == Qt::DisplayRole) {
        // Handed out as a number, not as text; the column is set flush right below.
        if (spalte == colStoredSize) return StoredSize(*seite);
        if (spalte == colDrawing) return DrawingName(*seite);
        // "Blatt" tells the page's place in the document, whatever the filter shows.
        const int place = spalte == colSheet && fListe ? fListe->ContIndexByObject(seite) : aIndex.row();
        return Text(*seite, spalte, place);
    }
    // The marker column has no text, its cell is filled with the page's colour.
    if (aRole == Qt::BackgroundRole && spalte == colMarker) return ColorToQColor(seite->InfoFarbe());
    if (aRole == Qt::TextAlignmentRole && spalte == colStoredSize)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TPageListModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < kColumns)
        return Title(aSection);
    return {};
}

// ---------------------------------------------------------------- window

TFormSeitenListe::TFormSeitenListe(TVsk6AppContext &aContext, QWidget *aParent)
    : TVsk6SingleWindow(aContext, aParent) {
    setObjectName(QStringLiteral("FormSeitenListe"));
    setWindowTitle(QStringLiteral("Inhalt"));
    // Wide enough for the first columns.
    resize(1000, 560);
    auto button = [this](const char *aName, const QString &aText, const QString &aHint) {
        auto *b = NamedControl<QPushButton>(this, aName, aText);
        b->setToolTip(aHint);
        return b;
    };
    BtnUp = button("BtnUp", QStringLiteral("o"), QStringLiteral("Seite nach oben"));
    BtnDown = button("BtnDown", QStringLiteral("u"), QStringLiteral("Seite nach unten"));
    BtnToIndex = button("BtnToIndex", QStringLiteral("abs"), QStringLiteral("Seite an Position"));
    BtnToTop = button("BtnToTop", QStringLiteral("o"), QStringLiteral("Seite an den Anfang"));
    BtnToBottom = button("BtnToBottom", QStringLiteral("u"), QStringLiteral("Seite an das Ende"));
    for (QPushButton *b : {BtnUp, BtnDown, BtnToIndex, BtnToTop, BtnToBottom}) b->setMaximumWidth(40);
    BtnInsertPagesAuto = button("BtnInsertPagesAuto", QStringLiteral("Seiten auto. einfügen"), QString());
    BtnMarkChapters = button("BtnMarkChapters", QStringLiteral("Kapitel markieren"), QString());
    // Holds the two long captions at their full width, so the layout of their group cannot squeeze
    // them.
    for (QPushButton *b : {BtnInsertPagesAuto, BtnMarkChapters}) b->setMinimumWidth(b->sizeHint().width());
    LabFilter = new QLabel(QStringLiteral("Filter"), this);
    EdFilter = new QLineEdit(this);
    EdFilter->setObjectName(QStringLiteral("EdFilter"));
    EdFilter->setClearButtonEnabled(true);
    EdFilter->setMaximumWidth(250);

    // The bar in three groups: the moves, the two commands, the filter.
    auto *bar = new QWidget(this);
    auto *barLayout = new TWrappingBarLayout(bar);
    const auto group = [bar, barLayout](std::initializer_list<QWidget *> aControls) {
        auto *holder = new QWidget(bar);
        auto *layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        // Wider than its controls, a group keeps them together at its right.
        layout->addStretch();
        for (QWidget *control : aControls) layout->addWidget(control);
        barLayout->addWidget(holder);
    };
    group({BtnUp, BtnDown, BtnToIndex, BtnToTop, BtnToBottom});
    group({BtnInsertPagesAuto, BtnMarkChapters});
    group({LabFilter, EdFilter});
    // The one value serves both as the gap between groups in a row and as the gap between rows.
    barLayout->setSpacing(12);

    fModel = new TPageListModel(this);
    ListInhalt = new QTableView(this);
    ListInhalt->setObjectName(QStringLiteral("ListInhalt"));
    ListInhalt->setModel(fModel);
    ListInhalt->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListInhalt->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListInhalt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListInhalt->setAlternatingRowColors(true);
    ListInhalt->setWordWrap(false);
    ListInhalt->verticalHeader()->hide();
    // The row height follows the font: a font height of 16 pixels gives rows of 22.
    ListInhalt->verticalHeader()->setDefaultSectionSize(ListInhalt->fontMetrics().height() + 6);
    ListInhalt->horizontalHeader()->setSectionsMovable(true);
    ListInhalt->horizontalHeader()->setHighlightSections(false);
    // Sections are addressed by data column, so the widths fit whatever the shown order is.
    // LoadListPos at the end of the constructor overrides them where a layout was saved.
    for (int i = 0; i < TPageListModel::kColumns; ++i)
        ListInhalt->horizontalHeader()->resizeSection(i, kColumnInfo[i].Width);
    MemoKapitelliste = new QPlainTextEdit(this);
    MemoKapitelliste->setObjectName(QStringLiteral("MemoKapitelliste"));
    MemoKapitelliste->setReadOnly(true);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(ListInhalt);
    splitter->addWidget(MemoKapitelliste);
    // Only the table grows with the window; the chapter text beside it keeps its width until the
    // user moves the handle.
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({800, 160});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(splitter, 1);

    // The popup: the base's entries, then the list's own.
    QMenu *menu = PopupVsk6DesiMdiChild;
    menu->addSeparator();
    // Wraps the work of a popup entry, which returns true only if it changed at least one page.
    // The marked pages are collected before the work runs, since it may show dialogs and the
    // change must name the pages it was meant for.
    auto entry = [this, menu](const char *aName, const QString &aText, auto aWork) {
        QAction *action = menu->addAction(aText);
        action->setObjectName(QLatin1String(aName));
        connect(action, &QAction::triggered, this, jxGuardedSlot(lcApp(), this, [this, aWork] {
                    // The popup's effects act on the marked pages only; declined,
                    // cancelled or changing no page, they raise nothing.
                    const std::vector<TVsk6DesiSeite *> pages = MarkedPages();
                    if (!aWork()) return;
                    fModel->PagesChanged(pages);
                    // Their properties: the boards that show them draw anew (a
                    // template assigned); a page not open draws nothing.
                    TVsk6Subjects subjects;
                    for (const TVsk6DesiSeite *page : pages) subjects.Container(page);
                    if (subjects.IsEmpty()) return;
                    RaiseChange(TVsk6Change::Pages | TVsk6Change::Appearance, subjects);
                }));
        return action;
    };
    entry("MiPrintable", QStringLiteral("Druckbar zuweisen"), [this] { return AssignPrintable(true); });
    entry("MiNotPrintable", QStringLiteral("Nicht druckbar zuweisen"), [this] { return AssignPrintable(false); });
    entry("MiRight", QStringLiteral("Rechte Seite zuweisen"), [this] { return AssignSide(vsk6DesigRechts); });
    entry("MiLeft", QStringLiteral("Linke Seite zuweisen"), [this] { return AssignSide(vsk6DesigLinks); });
    entry("MiScreenRight", QStringLiteral("Rechts Bildschirmoptimiert zuweisen"),
          [this] { return AssignSide(vsk6DesigBildschirmoptimiertRechts); });
    entry("MiScreenLeft", QStringLiteral("Links Bildschirmoptimiert zuweisen"),
          [this] { return AssignSide(vsk6DesigBildschirmoptimiertLinks); });
    entry("MiSticker", QStringLiteral("Aufkleber zuweisen"), [this] { return AssignSide(vsk6DesigAufkleber); });
    menu->addSeparator();
    entry("MiAssignChapters", QStringLiteral("Kapitel zuweisen"), [this] { return ChooseChapters(false); });
    entry("MiRemoveChapters", QStringLiteral("Kapitel Zuweisung entfernen"), [this] { return ChooseChapters(true); });
    entry("MiAssignTemplate", QStringLiteral("Seitenvorlage zuweisen"), [this] { return ChooseTemplate(); });
    menu->addSeparator();
    entry("MiNumberPages", QStringLiteral("Seiten nummerieren"), [this] { return ChooseNumbering(false); });
    entry("MiNumberSuffixes", QStringLiteral("Seitenzusatz nummerieren"), [this] { return ChooseNumbering(true); });
    entry("MiMarkerColor", QStringLiteral("Markerfarbe zuweisen"), [this] { return ChooseMarkerColor(); });

    connect(BtnUp, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] { MoveBy(-1); }));
    connect(BtnDown, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] { MoveBy(1); }));
    connect(BtnToTop, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] { MoveTo(0); }));
    // The count is read at the click and not when the window is built. As a target it lies one
    // past the last index and is brought into range by the list.
    connect(BtnToBottom, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { MoveTo(Seitenliste() ? Seitenliste()->Count() : 0); }));
    connect(BtnToIndex, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] { BtnToIndexClick(); }));
    connect(BtnMarkChapters, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnMarkChaptersClick(); }));
    connect(BtnInsertPagesAuto, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] {
                const auto &insert = Context().Dialogs().InsertPagesAutomatically;
                if (!insert || !insert(this)) return;
                Filter();
                RaiseChange(TVsk6Change::Pages);
            }));
    // Read once, while the window is built, so the dialog has to be set before that for the button
    // to be enabled. The click handler tests it again before calling it.
    BtnInsertPagesAuto->setEnabled(bool(Context().Dialogs().InsertPagesAutomatically));
    connect(EdFilter, &QLineEdit::textChanged, this, jxGuardedSlot(lcApp(), this, [this] { Filter(); }));
    connect(ListInhalt->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            jxGuardedSlot(lcApp(), this, [this](const QItemSelection &aSelected, const QItemSelection &aDeselected) {
                SelectionChanged(aSelected, aDeselected);
            }));
    // Follows the current row, which can move without the selection changing, and the other way
    // round. This connection is not held back by fSyncing; that flag only stops SelectionChanged
    // from writing marks.
    connect(ListInhalt->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { ListInhaltClick(); }));
    connect(ListInhalt, &QTableView::doubleClicked, this,
            jxGuardedSlot(lcApp(), this, [this](const QModelIndex &aIndex) { ListInhaltDblClick(aIndex); }));

    // The model is filled before the layout is loaded; both need the view, the header and the
    // model created above.
    Filter();
    LoadListPos();
}

TFormSeitenListe::~TFormSeitenListe() {
    // The layout is read from the header here because the child widgets still exist in this
    // destructor; the QWidget base class deletes them only afterwards.
    jxGuardedLogOnly(lcApp(), QStringLiteral("TFormSeitenListe.SaveListPos"), [this] { SaveListPos(); });
}

// A change of content drops all stored sizes, a change of pages or an edit only those of pages
// open in windows, and other kinds are ignored. The rows are then compared with a fresh match, by
// address and order, so gone pages are not touched. With rows A, B, C and B deleted, the match is
// A, C and Filter rebuilds; with equal rows Repaint keeps the selection. A moved or renamed page
// can also lead to a rebuild.
void TFormSeitenListe::FollowChange(TVsk6ChangeKinds aKinds) {
    using C = TVsk6Change;
    // What the pages hold may have changed anywhere: every stored size again.
    const bool content = Touches(aKinds, C::Drawing) || Touches(aKinds, C::Prices) ||
                         Touches(aKinds, C::Catalogue) || Touches(aKinds, C::Variables);
    if (!content && !Touches(aKinds, C::Pages) && !aKinds.testFlag(C::Edited)) return;
    if (content)
        fModel->DocumentChanged();
    else
        // The pages' properties, notes and items: those of the open page windows may have changed there.
        ChangedInPageWindows({});
    // Rows of pages that are gone would point nowhere: then the rows are built anew.
    if (fModel->Pages() != CurrentPages())
        Filter();
    else
        fModel->Repaint();
}

void TFormSeitenListe::FormActivate() {
    TFormJXMdiChildVorlage::FormActivate();
    // Drops every cached size on activation; each is worked out again when the view asks for its
    // cell.
    fModel->DocumentChanged();
    fModel->Repaint();
}

// Takes its own copy of the pages and adds those of the open page windows; a window without a page
// is skipped. A page that comes up twice is harmless, as its size is simply removed once.
void TFormSeitenListe::ChangedInPageWindows(std::vector<TVsk6DesiSeite *> aSeiten) {
    for (TFormDesiSeite *form : MdiWindows<TFormDesiSeite>(Context()))
        if (form->DesiSeite()) aSeiten.push_back(form->DesiSeite());
    fModel->PagesChanged(aSeiten);
}

std::vector<TVsk6DesiSeite *> TFormSeitenListe::CurrentPages() const {
    return TPageListModel::Matching(Seitenliste(), EdFilter->text());
}

TVsk6DesiSeitenListe *TFormSeitenListe::Seitenliste() const { return Context().Root().Seitenliste(); }

// The page of the current row, which is a single one and need not be selected. Commands on several
// pages use MarkedPages instead.
TVsk6DesiSeite *TFormSeitenListe::SelectedSeite() const {
    return fModel->Page(ListInhalt->selectionModel()->currentIndex().row());
}

// Builds the rows anew for the filter text and leaves no page selected, current or marked. Callers
// that want to keep a page marked must set its mark again afterwards, as MoveCurrent does.
void TFormSeitenListe::Filter() {
    TVsk6DesiSeitenListe *liste = Seitenliste();
    // While the rows are exchanged, a row number from the old selection would already mean another
    // page. The flag keeps SelectionChanged from changing marks by such numbers.
    fSyncing = true;
    fModel->Fill(liste, EdFilter->text());
    ListInhalt->selectionModel()->clear();
    fSyncing = false;
    // The marks sit on the pages and not in the view, so clearing the selection silently leaves
    // them set. They are removed here for the whole list, including pages the filter hides.
    if (liste) liste->MarkierungAlleEntfernen();
    // With a filter the row number is no longer the place in the document, yet BtnToIndexClick
    // offers row + 1 as the position. The moves and the two page commands are therefore there only
    // while the filter is empty.
    SetVisibleToControls(EdFilter->text().isEmpty(), {BtnUp, BtnDown, BtnToIndex, BtnToTop, BtnToBottom,
                                                      BtnMarkChapters, BtnInsertPagesAuto});
    ListInhaltClick();
}

// Goes through the shown rows only, so a marked page hidden by the filter is not touched by a
// command. The result is in row order, which NumberPages depends on.
std::vector<TVsk6DesiSeite *> TFormSeitenListe::MarkedPages() const {
    std::vector<TVsk6DesiSeite *> seiten;
    for (TVsk6DesiSeite *seite : fModel->Pages())
        if (seite->Markiert()) seiten.push_back(seite);
    return seiten;
}

// Receives only the difference to the selection before, so pages in neither range keep their
// marks. Going from rows 2 to 4 to rows 4 to 5 unmarks 2 and 3 and marks 5.
void TFormSeitenListe::SelectionChanged(const QItemSelection &aSelected, const QItemSelection &aDeselected) {
    if (fSyncing) return;
    // Row by row: indexes() would give each row once per column.
    const auto mark = [this](const QItemSelection &aRanges, bool aMarkiert) {
        for (const QItemSelectionRange &range : aRanges)
            for (int row = range.top(); row <= range.bottom(); ++row)
                if (TVsk6DesiSeite *seite = fModel->Page(row)) seite->SetMarkiert(aMarkiert);
    };
    mark(aDeselected, false);
    mark(aSelected, true);
}

// The way back from the marks to the view. Each range spans all columns, as the view selects whole
// rows, and the flag stops the new selection from being written to the marks it came from.
void TFormSeitenListe::SelectionFromMarks() {
    QItemSelection selection;
    for (int row = 0; row < fModel->rowCount(); ++row)
        if (fModel->Page(row)->Markiert())
            selection.select(fModel->index(row, 0), fModel->index(row, TPageListModel::kColumns - 1));
    fSyncing = true;
    ListInhalt->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    fSyncing = false;
}

// Announces the selection and shows the chapters of the current page, or nothing without one. It
// is also called directly wherever the chapters may have changed while the current row did not.
void TFormSeitenListe::ListInhaltClick() {
    RaiseChange(TVsk6Change::Selection);
    TVsk6DesiSeite *seite = SelectedSeite();
    MemoKapitelliste->setPlainText(seite ? seite->KapitelListe().Text() : QString());
}

void TFormSeitenListe::ListInhaltDblClick(const QModelIndex &aIndex) {
    TVsk6DesiSeite *seite = fModel->Page(aIndex.row());
    if (!seite) return;
    // With Ctrl held the properties are opened, otherwise the page itself. Aendern works on the
    // current row and not on the index given here.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        Aendern();
    else
        TFormDesiSeite::Execute(Context(), seite);
}

// Starts from an empty set, so each button has to earn its place on every call. Changing, deleting
// and copying need a current row; a new page and pasting do not.
void TFormSeitenListe::HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) {
    aButtons = {};
    const bool dialog = bool(Context().Dialogs().PageProperties);
    if (dialog) aButtons.Include(hfdbNeu);
    if (SelectedSeite()) {
        if (dialog) aButtons.Include(hfdbAendern);
        aButtons.Include(hfdbloeschen);
        aButtons.Include(hfdbcopy);
    }
    if (Seitenliste() && Seitenliste()->IsClipboardAvaliable()) aButtons.Include(hfdbPaste);
}

void TFormSeitenListe::Neu() {
    TVsk6DesiSeitenListe *pages = Seitenliste();
    const auto &dialog = Context().Dialogs().PageProperties;
    if (!pages || !dialog) return;
    // The page is put into the list before the dialog, which edits the real page. Cancel therefore
    // has to take it out again, and no change is raised for it.
    TVsk6DesiSeite *page = pages->InsertNewPage(QStringLiteral("Seite"));
    if (!dialog(this, *page)) {
        // Not yet a row: the list is as it was.
        pages->DeleteByObject(page);
        return;
    }
    TFormDesiSeite::Execute(Context(), page);
    // The new page must show whatever its name is. Clearing a filled filter already runs Filter
    // through textChanged, but an empty one sends no signal, so Filter is called as well.
    EdFilter->clear();
    Filter();
    RaiseChange(TVsk6Change::Pages);
}

void TFormSeitenListe::Aendern() {
    TVsk6DesiSeite *seite = SelectedSeite();
    if (!seite || !Context().Dialogs().PageProperties) return;
    if (!Context().Dialogs().PageProperties(this, *seite)) return;
    // The size is dropped before the change is raised, so that a repaint caused by it does not
    // show the old number.
    fModel->PagesChanged({seite});
    RaiseChange(TVsk6Change::Pages | TVsk6Change::Appearance, TVsk6Subjects().Container(seite));
}

// Any answer other than yes, such as closing the question, counts as no.
bool TFormSeitenListe::Ask(const QString &aText) { return MsgYesNoOwner(this, aText) == mrYes; }

void TFormSeitenListe::Loeschen() {
    TVsk6DesiSeitenListe *liste = Seitenliste();
    const std::vector<TVsk6DesiSeite *> seiten = MarkedPages();
    if (!liste || !Ask(QStringLiteral("Sollen die markierten Seiten gelöscht werden?"))) return;
    const TVsk6BusyScope busy(this);
    for (TVsk6DesiSeite *seite : seiten) {
        // The window of a page is closed while the page still exists; the other way round it would
        // be left open on a deleted page.
        TFormDesiSeite::CloseFormFromVsk6DesiSeite(Context(), seite);
        liste->DeleteByObject(seite);
    }
    // The rows still hold the deleted pointers at this point. FollowChange replaces them when it
    // is told of a change of pages, because its fresh match no longer contains them.
    RaiseChange(TVsk6Change::Pages);
}

void TFormSeitenListe::SaveToClipBoard() {
    if (TVsk6DesiSeitenListe *liste = Seitenliste()) CopyMarkedToClipboard(*this, *liste);
}

void TFormSeitenListe::LoadFromClipBoard() {
    TVsk6DesiSeitenListe *liste = Seitenliste();
    if (!liste) return;
    // Emptied first, so that pasted pages are listed whatever their names are.
    EdFilter->clear();
    liste->LoadFromClipBoard();
    RaiseChange(TVsk6Change::Pages);
}

// Makes a page current without touching the selection, which NoUpdate leaves as it is. A page that
// the filter hides has no row and changes nothing. The closing call refreshes the chapters even if
// the row was current already and the view sent no signal.
void TFormSeitenListe::SetCurrentPage(TVsk6DesiSeite *aSeite) {
    const int row = fModel->RowOf(aSeite);
    if (row < 0) return;
    fSyncing = true;
    ListInhalt->selectionModel()->setCurrentIndex(fModel->index(row, 0), QItemSelectionModel::NoUpdate);
    fSyncing = false;
    ListInhalt->scrollTo(fModel->index(row, 0));
    ListInhaltClick();
}

// Shared by all moves: aMove does the shifting, the rest decides whether anything happened and
// restores the view. Only the current page moves, however many are marked, and the other marks are
// lost in the rebuild.
template <class F> void TFormSeitenListe::MoveCurrent(F aMove) {
    TVsk6DesiSeitenListe *pages = Seitenliste();
    TVsk6DesiSeite *page = SelectedSeite();
    if (!pages || !page) return;
    const int from = pages->ContIndexByObject(page);
    aMove(*pages, page);
    // A page at the end it is moved to stays where it is.
    if (pages->ContIndexByObject(page) == from) return;
    // The rebuild clears every mark; the moved page stays marked, selected and
    // current, so that the next move takes the page the user sees.
    Filter();
    page->SetMarkiert(true);
    SelectionFromMarks();
    SetCurrentPage(page);
    // Raised last, with the rows already in the new order: FollowChange then finds them equal to a
    // fresh match and only repaints, which keeps the selection just restored.
    RaiseChange(TVsk6Change::Pages);
}

void TFormSeitenListe::MoveBy(int aDelta) {
    MoveCurrent([aDelta](TVsk6DesiSeitenListe &aPages, TVsk6DesiSeite *aPage) { aPages.MoveCont(aPage, aDelta); });
}

// The index counts from 0 and refers to the whole list.
void TFormSeitenListe::MoveTo(int aIndex) {
    MoveCurrent([aIndex](TVsk6DesiSeitenListe &aPages, TVsk6DesiSeite *aPage) {
        aPages.MoveContAbsolutIndex(aPage, aIndex);
    });
}

void TFormSeitenListe::BtnToIndexClick() {
    if (!SelectedSeite()) return;
    // People count from 1, so the page in row 4 is offered as 5. The prompt changes the number in
    // place.
    double position = ListInhalt->selectionModel()->currentIndex().row() + 1;
    if (!Context().Prompts().Number(this, QStringLiteral("Neuer Index"), position, 0)) return;
    // Any number is taken; the list clamps the index.
    MoveTo(int(std::clamp(std::nearbyint(position), -1e9, 1e9)) - 1);
}

template <class F> bool TFormSeitenListe::ChangeMarkedPages(F aChange) {
    bool changed = false;
    // The call stands before the "or" on purpose: written the other way round, the first changed
    // page would stop aChange from being called for the rest.
    for (TVsk6DesiSeite *page : MarkedPages()) changed = aChange(*page) || changed;
    return changed;
}

// Returns false when declined or when every marked page has the value already, so that the popup
// raises nothing. With three marked pages of which two are printable, one is set and the result is
// true.
bool TFormSeitenListe::AssignPrintable(bool aDruckbar) {
    if (!Ask(aDruckbar ? QStringLiteral("Soll \"Druckbar\" zugewiesen werden?")
                         : QStringLiteral("Soll \"nicht Druckbar\" zugewiesen werden?")))
        return false;
    return ChangeMarkedPages([aDruckbar](TVsk6DesiSeite &aPage) {
        if (aPage.Druckbar() == aDruckbar) return false;
        aPage.SetDruckbar(aDruckbar);
        return true;
    });
}

bool TFormSeitenListe::AssignSide(TVsk6DesignerRechtsLinks aRechtsLinks) {
    QString side;
    switch (aRechtsLinks) {
    case vsk6DesigRechts: side = QStringLiteral("Rechte Seite"); break;
    case vsk6DesigLinks: side = QStringLiteral("Linke Seite"); break;
    case vsk6DesigAufkleber: side = QStringLiteral("Aufkleber"); break;
    // Both screen variants come here and share one question; the side actually assigned is still
    // the exact one passed in.
    default: side = QStringLiteral("Bildschirmoptimiert"); break;
    }
    if (!Ask(QStringLiteral("Soll \"%1\" zugewiesen werden?").arg(side))) return false;
    return ChangeMarkedPages([aRechtsLinks](TVsk6DesiSeite &aPage) {
        if (aPage.RechtsLinks() == aRechtsLinks) return false;
        aPage.SetRechtsLinks(aRechtsLinks);
        return true;
    });
}

bool TFormSeitenListe::AssignChapters(const TStringList &aKapitel, bool aEntfernen) {
    const bool changed = ChangeMarkedPages([&aKapitel, aEntfernen](TVsk6DesiSeite &aPage) {
        // The chapter text before and after is compared to learn whether the page changed: adding
        // a chapter it already has may leave the text as it was.
        const QString before = aPage.KapitelListe().Text();
        if (aEntfernen)
            aPage.KapitelnamenEntfernen(aKapitel);
        else
            aPage.KapitelnamenZufuegen(aKapitel);
        return aPage.KapitelListe().Text() != before;
    });
    // The current page can be among the changed ones, and its row stays current, so no signal
    // would refresh the chapters shown beside the table.
    if (changed) ListInhaltClick();
    return changed;
}

bool TFormSeitenListe::AssignTemplate(const QString &aName) {
    return ChangeMarkedPages([&aName](TVsk6DesiSeite &aPage) {
        if (aPage.SeitenVorlagenName() == aName) return false;
        aPage.SetSeitenVorlagenName(aName);
        return true;
    });
}

bool TFormSeitenListe::NumberPages(const QString &aPraefix, int aStart, const QString &aSuffix, bool aSeitenzusatz) {
    // Wider than the start number, so counting on from the largest int does not overflow.
    qint64 n = aStart;
    return ChangeMarkedPages([&](TVsk6DesiSeite &aPage) {
        // The number advances for every marked page, also for one that has its text already.
        // Prefix "A" and start 5 give three pages A5, A6 and A7; if the second is A6 before, it is
        // left alone and the third still gets A7.
        const QString text = aPraefix + QString::number(n++) + aSuffix;
        if ((aSeitenzusatz ? aPage.SeitennummerZusatz() : aPage.Seitennummer()) == text) return false;
        if (aSeitenzusatz)
            aPage.SetSeitennummerZusatz(text);
        else
            aPage.SetSeitennummer(text);
        return true;
    });
}

bool TFormSeitenListe::AssignMarkerColor(TColor aFarbe) {
    return ChangeMarkedPages([aFarbe](TVsk6DesiSeite &aPage) {
        if (aPage.InfoFarbe() == aFarbe) return false;
        aPage.SetInfoFarbe(aFarbe);
        return true;
    });
}

// Replaces the present marks by those of the pages with the given chapters. The filter goes first
// so that all of them have a row, and Filter must run before the marks are set, since it clears
// them.
void TFormSeitenListe::MarkChapters(const TStringList &aKapitel) {
    EdFilter->clear();
    Filter();
    std::vector<TVsk6DesiSeite *> seiten;
    if (TVsk6DesiSeitenListe *liste = Seitenliste()) liste->KapitelSeitenToList(seiten, aKapitel);
    for (TVsk6DesiSeite *seite : seiten) seite->SetMarkiert(true);
    SelectionFromMarks();
    fModel->Repaint();
}

// False if there is no list or the choice is cancelled; callers then leave the pages alone. The
// choice offers all chapters found in the list.
bool TFormSeitenListe::PickChapters(TStringList &aGewaehlt) const {
    TVsk6DesiSeitenListe *liste = Seitenliste();
    if (!liste) return false;
    TStringList alle;
    liste->LoadAlleKapitelToStrings(alle);
    return SelectStringsDlg(QStringLiteral("Kapitel auswählen"), alle, aGewaehlt, true, QStringLiteral("OK"),
                            QStringLiteral("Abbrechen"));
}

bool TFormSeitenListe::ChooseChapters(bool aEntfernen) {
    TStringList chosen;
    // A cancelled choice ends the expression before anything is assigned, and the false tells the
    // popup to raise nothing. The other Choose methods are built the same way.
    return PickChapters(chosen) && AssignChapters(chosen, aEntfernen);
}

bool TFormSeitenListe::ChooseTemplate() {
    TStringList names;
    Context().Root().SeitenVorlagenListe()->VorlagenNamenToStrings(names, true);
    QString name;
    return SelectStringDlg(QStringLiteral("Seitenvorlage zuweisen"), names, name, QStringLiteral("OK"),
                           QStringLiteral("Abbrechen")) &&
           AssignTemplate(name);
}

bool TFormSeitenListe::ChooseNumbering(bool aSeitenzusatz) {
    QString prefix, suffix;
    // The dialog opens with empty texts and 0 each time; the values of the last numbering are not
    // kept.
    int start = 0;
    return TFormDesiSeitenNummerieren::Execute(prefix, start, suffix, this) &&
           NumberPages(prefix, start, suffix, aSeitenzusatz);
}

bool TFormSeitenListe::ChooseMarkerColor() {
    const QColor color = QColorDialog::getColor(Qt::white, this, QStringLiteral("Markerfarbe zuweisen"));
    // QColorDialog returns an invalid colour on cancel; without the test it would be converted and
    // assigned like a chosen one.
    return color.isValid() && AssignMarkerColor(QColorToColor(color));
}

void TFormSeitenListe::BtnMarkChaptersClick() {
    TStringList gewaehlt;
    if (PickChapters(gewaehlt)) MarkChapters(gewaehlt);
}

// The column layout as "data index:width" in shown order, separated by ";".
void TFormSeitenListe::SaveListPos() {
    QHeaderView *header = ListInhalt->horizontalHeader();
    QStringList teile;
    // Walks the columns as shown and writes the data column counted from 1. The starting layout
    // begins "1:70;2:50;3:60"; with the second column dragged to the front it begins
    // "2:50;1:70;3:60".
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        teile << QStringLiteral("%1:%2").arg(logical + 1).arg(header->sectionSize(logical));
    }
    Context().DesiIni().WriteValue(kListPosPath, kListPosName, teile.join(QLatin1Char(';')));
}

// Reads what SaveListPos wrote and skips parts it cannot use, so a damaged entry costs only its
// own column. Without any usable part the starting widths and order stay.
void TFormSeitenListe::LoadListPos() {
    const QString text = Context().DesiIni().ReadValue(kListPosPath, kListPosName);
    QHeaderView *header = ListInhalt->horizontalHeader();
    int visual = 0;
    for (const QString &teil : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList paar = teil.split(QLatin1Char(':'));
        bool ok1 = false, ok2 = false;
        // A missing half yields an empty string, whose conversion fails and sets its flag to
        // false. The 1 added on saving is taken off again.
        const int logical = paar.value(0).toInt(&ok1) - 1;
        const int breite = paar.value(1).toInt(&ok2);
        if (paar.size() != 2 || !ok1 || !ok2 || logical < 0 || logical >= header->count() || breite < 0 ||
            breite > 5000)
            continue;
        // Each accepted part fills the next place from the left; a skipped one uses up no place.
        // For "2:50;1:70" the second column moves to place 0, which pushes the first to place 1,
        // where the next part finds and leaves it. Columns not named end up behind the named ones.
        header->moveSection(header->visualIndex(logical), visual++);
        header->resizeSection(logical, breite);
    }
}

// ---------------------------------------------------------------- numbering dialog

TFormDesiSeitenNummerieren::TFormDesiSeitenNummerieren(QWidget *aOwner) : QDialog(aOwner) {
    // Builds the three fields only; values come in through LoadFrom and go out through StoreTo,
    // both called by Execute.
    setObjectName(QStringLiteral("FormDesiSeitenNummerieren"));
    setWindowTitle(QStringLiteral("Seiten nummerieren"));
    EdPrefix = new QLineEdit(this);
    EdPrefix->setObjectName(QStringLiteral("EdPrefix"));
    EdStartNumber = new TNumEdit(this);
    EdStartNumber->setObjectName(QStringLiteral("EdStartNumber"));
    // The start is read back as an int, so the field is set to no decimals.
    EdStartNumber->SetDecimals(0);
    EdStartNumber->SetPlusZeigen(false);
    EdSuffix = new QLineEdit(this);
    EdSuffix->setObjectName(QStringLiteral("EdSuffix"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Präfix"), EdPrefix);
    form->addRow(QStringLiteral("Start ab Nummer"), EdStartNumber);
    form->addRow(QStringLiteral("Suffix"), EdSuffix);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(OkCancelRow(*this, BtnOK, BtnCancel));
}

void TFormDesiSeitenNummerieren::LoadFrom(const QString &aPraefix, int aStart, const QString &aSuffix) {
    EdPrefix->setText(aPraefix);
    EdStartNumber->SetValue(aStart);
    EdSuffix->setText(aSuffix);
}

void TFormDesiSeitenNummerieren::StoreTo(QString &aPraefix, int &aStart, QString &aSuffix) const {
    aPraefix = EdPrefix->text();
    aStart = EdStartNumber->intvalue();
    aSuffix = EdSuffix->text();
}

// The arguments are both the starting values and the result. They are written only after OK, so a
// cancelled dialog leaves the caller's values as they were.
bool TFormDesiSeitenNummerieren::Execute(QString &aPraefix, int &aStart, QString &aSuffix, QWidget *aOwner) {
    TModalForm<TFormDesiSeitenNummerieren> form(aOwner);
    form->LoadFrom(aPraefix, aStart, aSuffix);
    if (form.Exec() != QDialog::Accepted) return false;
    form->StoreTo(aPraefix, aStart, aSuffix);
    return true;
}
