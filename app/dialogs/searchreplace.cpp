/*
 * Finds drawing items of the document by line width, text, faulty price, picture, font, colour or
 * font size, and replaces values in them. A search runs through RunSearch and gathers its hits
 * with AddResult in fListArray, the one result list that all tabs share; ShowResults copies it
 * into the table. Selecting table rows sets the marks in fListArray, and most replacements go
 * through MarkedAfterQuestion to the marked hits, write the item fields and end in AfterChange.
 * Font replacement and colour name assignment leave the marks aside and work on all items.
 * Changing a search criterion or the tab empties the list, so a replacement never meets hits of
 * another search.
 */
#include "app/dialogs/searchreplace.h"
#include "app/core/logging.h"
#include "app/dialogs/dialoghelpers.h"

#include "app/core/appcontext.h"
#include "app/core/busyscope.h"
#include "app/core/mainwindowlink.h"
#include "app/pages/windowhelpers.h"
#include "app/pages/pagewindow.h"
#include "board/widgets/designboard.h"
#include "designer/baseobject.h"
#include "designer/colors.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/picturelist.h"
#include "designer/vskdata.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/fontsubstitutes.h"
#include "foundation/notifier.h"
#include "foundation/stringhelpers.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/numedit.h"
#include "Pmx/container.h"
#include "Pmx/pictureitems.h"
#include "Pmx/pmxprocs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The fields of a draw item are addressed by this text, so the searches and replacements have to
// take it from the same language item to mean the same field.
QString FieldName(TjxLanguageItems_Pmx aItem) { return TPmxDrawItem::LanguageText(aItem); }

// Collected anew on each call: MarkedResults relies on this to learn which of the stored container
// pointers still belong to the document.
std::vector<TPmxContainer *> AllContainers(const TVsk6DesignerBaseObject &aRoot) {
    std::vector<TPmxContainer *> container;
    aRoot.AllPmxContainerToList(container);
    return container;
}

// Calls aDo(container, item) for every item of every container.
template <class F> void ForEachItem(const TVsk6DesignerBaseObject &aRoot, F aDo) {
    // The count is read again at each step, but an aDo that removed an item would make the loop
    // skip the one after it. The searches here only read the items.
    for (TPmxContainer *c : AllContainers(aRoot))
        for (int i = 0; i < c->DrawItemCount(); ++i) aDo(c, c->DrawItemByIndex(i));
}

// Compares whole strings: "Arial" equals "ARIAL" but not "Arial Narrow".
bool EqualNoCase(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The line widths in cm use 6 decimals, the font size 2.
TNumEdit *MakeNumberEdit(QWidget *aOwner, const char *aName, int aDecimals) {
    TNumEdit *edit = NewNumberEdit(aOwner, QLatin1String(aName), aDecimals);
    edit->setMaximumWidth(120);
    return edit;
}

// The first line holding the text (case ignored); False when none.
bool LineWithText(const QStringList &aZeilen, const QString &aText, QString &aZeile) {
    // aZeile is written only on a hit. With the lines "Glas" and "Preis 10", the text "preis"
    // gives "Preis 10". An empty text is contained in any line and so gives the first one; without
    // lines the result is False.
    for (const QString &zeile : aZeilen)
        if (zeile.contains(aText, Qt::CaseInsensitive)) {
            aZeile = zeile;
            return true;
        }
    return false;
}

} // namespace

// The order matters: the tabs, the table and the mark button must exist before ConnectControls
// uses their pointers. Adding the first tab already changes the current tab, so connecting only
// afterwards keeps ClearResults from running while ListResults is not yet created.
TFormSucheErsetzen::TFormSucheErsetzen(TVsk6AppContext &aContext, QWidget *aParent)
    : TVsk6SingleWindow(aContext, aParent) {
    setObjectName(QStringLiteral("FormSucheErsetzen"));
    setWindowTitle(QStringLiteral("Suchen - Ersetzen"));
    resize(620, 505);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(CreateLineWidthTab(), QStringLiteral("Liniendicke"));
    PageControl1->addTab(CreateTextTab(), QStringLiteral("Text"));
    PageControl1->addTab(CreateSearchButtonTab(BtnPricesSearch, "BtnPricesSearch"),
                         QStringLiteral("Fehlerhafte Preise"));
    PageControl1->addTab(CreateSearchButtonTab(BtnBitmapsSearch, "BtnBitmapsSearch"), QStringLiteral("BitmapListe"));
    PageControl1->addTab(CreateFontTab(), QStringLiteral("Schrift"));
    PageControl1->addTab(CreateColorTab(), QStringLiteral("Farben"));
    PageControl1->addTab(CreateFontSizeTab(), QStringLiteral("Schriftgröße"));

    // The found value takes the room the first three columns leave: at the
    // opening width it is seen without scrolling sideways.
    ListResults = NewRowList(this, QStringLiteral("ListResults"),
                             {QStringLiteral("Seitetyp"), QStringLiteral("Seite/Objekt"), QStringLiteral("Element"),
                              QStringLiteral("Wert")},
                             {80, 150, 150}, true);
    BtnMarkAll = NamedControl<QPushButton>(this, "BtnMarkAll", "alle markieren");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PageControl1);
    // The stretch of 1 gives the table the spare height when the window grows.
    layout->addWidget(ListResults, 1);
    auto *unten = new QHBoxLayout;
    unten->addWidget(BtnMarkAll);
    unten->addStretch();
    layout->addLayout(unten);

    ConnectControls();
    FillColorChoices();
}

// ---- the tabs

QWidget *TFormSucheErsetzen::CreateLineWidthTab() {
    // Created without a parent, like the pages of the other tabs; addTab in the constructor hands
    // it to the tab widget, which then owns it.
    auto *linie = new QWidget;
    EdLineWidthFrom = MakeNumberEdit(linie, "EdLineWidthFrom", 6);
    EdLineWidthTo = MakeNumberEdit(linie, "EdLineWidthTo", 6);
    EdLineWidthNew = MakeNumberEdit(linie, "EdLineWidthNew", 6);
    BtnLineWidthSearch = NamedControl<QPushButton>(linie, "BtnLineWidthSearch", "Suchen");
    BtnLineWidthReplace = NamedControl<QPushButton>(linie, "BtnLineWidthReplace", "Liniendicke ersetzen");
    auto *linieForm = new QGridLayout(linie);
    linieForm->addWidget(new QLabel(QStringLiteral("von (cm)"), linie), 0, 0);
    linieForm->addWidget(EdLineWidthFrom, 0, 1);
    linieForm->addWidget(new QLabel(QStringLiteral("bis (cm)"), linie), 0, 2);
    linieForm->addWidget(EdLineWidthTo, 0, 3);
    linieForm->addWidget(BtnLineWidthSearch, 0, 4);
    linieForm->addWidget(new QLabel(QStringLiteral("neuer Wert (cm)"), linie), 1, 0);
    linieForm->addWidget(EdLineWidthNew, 1, 1);
    linieForm->addWidget(BtnLineWidthReplace, 1, 4);
    // The empty column 5 and row 2 take the spare room, which keeps the controls together at the
    // top left.
    linieForm->setColumnStretch(5, 1);
    linieForm->setRowStretch(2, 1);
    return linie;
}

QWidget *TFormSucheErsetzen::CreateTextTab() {
    auto *text = new QWidget;
    EdSearchText = new QLineEdit(text);
    EdSearchText->setObjectName(QStringLiteral("EdSearchText"));
    EdReplaceText = new QLineEdit(text);
    EdReplaceText->setObjectName(QStringLiteral("EdReplaceText"));
    BtnTextSearch = NamedControl<QPushButton>(text, "BtnTextSearch", "Start");
    BtnTextReplace = NamedControl<QPushButton>(text, "BtnTextReplace", "Start");
    auto *textForm = new QGridLayout(text);
    textForm->addWidget(new QLabel(QStringLiteral("Suchen"), text), 0, 0);
    textForm->addWidget(EdSearchText, 0, 1);
    textForm->addWidget(BtnTextSearch, 0, 2);
    textForm->addWidget(new QLabel(QStringLiteral("Ersetzen"), text), 1, 0);
    textForm->addWidget(EdReplaceText, 1, 1);
    textForm->addWidget(BtnTextReplace, 1, 2);
    textForm->setRowStretch(2, 1);
    return text;
}

// "Fehlerhafte Preise" and "BitmapListe": one search button.
QWidget *TFormSucheErsetzen::CreateSearchButtonTab(QPushButton *&aButton, const char *aName) {
    // The button comes back through the reference parameter, so the caller's member is set and
    // ConnectControls can wire it.
    auto *tab = new QWidget;
    aButton = NamedControl<QPushButton>(tab, aName, "Suchen");
    auto *layout = new QHBoxLayout(tab);
    layout->addWidget(aButton, 0, Qt::AlignTop);
    layout->addStretch();
    return tab;
}

// The list of used fonts serves twice: a click on a row searches for that font, and its current
// row is the font ReplaceFont replaces. The current row of LbScreenFonts is the new font; the
// missing fonts are only shown.
QWidget *TFormSucheErsetzen::CreateFontTab() {
    auto *schrift = new QWidget;
    LbUsedFonts = Named(new QListWidget(schrift), "LbUsedFonts");
    LbScreenFonts = Named(new QListWidget(schrift), "LbScreenFonts");
    LbMissingFonts = Named(new QListWidget(schrift), "LbMissingFonts");
    BtnFontsSearch = NamedControl<QPushButton>(schrift, "BtnFontsSearch", "suchen");
    BtnFontReplace = NamedControl<QPushButton>(schrift, "BtnFontReplace", "ersetzen");
    auto *schriftLayout = new QGridLayout(schrift);
    schriftLayout->addWidget(new QLabel(QStringLiteral("Verwendete Schriften"), schrift), 0, 0);
    schriftLayout->addWidget(new QLabel(QStringLiteral("Schriften"), schrift), 0, 1);
    schriftLayout->addWidget(new QLabel(QStringLiteral("Nicht installierte Schriften"), schrift), 0, 2);
    schriftLayout->addWidget(LbUsedFonts, 1, 0);
    schriftLayout->addWidget(LbScreenFonts, 1, 1);
    schriftLayout->addWidget(LbMissingFonts, 1, 2);
    auto *schriftKnoepfe = new QHBoxLayout;
    schriftKnoepfe->addWidget(BtnFontsSearch);
    schriftKnoepfe->addWidget(BtnFontReplace);
    // The label warns because ReplaceFont changes the font in all items of the document, whatever
    // is marked in the result table, and asks no question first.
    schriftKnoepfe->addWidget(new QLabel(QStringLiteral("Achtung: Suchen ersetzen über alle Seiten"), schrift));
    schriftKnoepfe->addStretch();
    schriftLayout->addLayout(schriftKnoepfe, 2, 0, 1, 3);
    return schrift;
}

QWidget *TFormSucheErsetzen::CreateColorTab() {
    auto *farben = new QWidget;
    // Both boxes stay empty here; FillColorChoices fills them at the end of the constructor and
    // again at each change of tab.
    CbSearchColor = new QComboBox(farben);
    CbSearchColor->setObjectName(QStringLiteral("CbSearchColor"));
    CbReplaceColor = new QComboBox(farben);
    CbReplaceColor->setObjectName(QStringLiteral("CbReplaceColor"));
    for (QComboBox *box : {CbSearchColor, CbReplaceColor}) box->setMinimumContentsLength(20);
    BtnAssignColorNames = NamedControl<QPushButton>(farben, "BtnAssignColorNames", "Start");
    BtnColorsSearch = NamedControl<QPushButton>(farben, "BtnColorsSearch", "Elemente suchen");
    BtnColorsReplace = NamedControl<QPushButton>(farben, "BtnColorsReplace", "Elemente ersetzen");
    auto *farbenLayout = new QGridLayout(farben);
    farbenLayout->addWidget(new QLabel(QStringLiteral("Farbnamen zuweisen"), farben), 0, 0);
    farbenLayout->addWidget(BtnAssignColorNames, 0, 2);
    farbenLayout->addWidget(new QLabel(QStringLiteral("Suchfarbe"), farben), 1, 0);
    farbenLayout->addWidget(CbSearchColor, 1, 1);
    farbenLayout->addWidget(BtnColorsSearch, 1, 2);
    farbenLayout->addWidget(new QLabel(QStringLiteral("Ersetzen durch"), farben), 2, 0);
    farbenLayout->addWidget(CbReplaceColor, 2, 1);
    farbenLayout->addWidget(BtnColorsReplace, 2, 2);
    farbenLayout->setRowStretch(3, 1);
    farbenLayout->setColumnStretch(3, 1);
    return farben;
}

// As with the fonts, the button only fills the list of sizes; a click on one of its rows runs the
// search and puts that size into EdFontSizeNew.
QWidget *TFormSucheErsetzen::CreateFontSizeTab() {
    auto *groesse = new QWidget;
    LbUsedFontSizes = Named(new QListWidget(groesse), "LbUsedFontSizes");
    EdFontSizeNew = MakeNumberEdit(groesse, "EdFontSizeNew", 2);
    BtnFontSizesSearch = NamedControl<QPushButton>(groesse, "BtnFontSizesSearch", "suchen");
    BtnFontSizeReplace = NamedControl<QPushButton>(groesse, "BtnFontSizeReplace", "ersetzen");
    auto *groesseLayout = new QGridLayout(groesse);
    groesseLayout->addWidget(new QLabel(QStringLiteral("Verwendete Schriftgrößen"), groesse), 0, 0);
    groesseLayout->addWidget(LbUsedFontSizes, 1, 0, 3, 1);
    groesseLayout->addWidget(BtnFontSizesSearch, 1, 1);
    groesseLayout->addWidget(EdFontSizeNew, 2, 1);
    groesseLayout->addWidget(BtnFontSizeReplace, 2, 2);
    groesseLayout->setColumnStretch(3, 1);
    return groesse;
}

void TFormSucheErsetzen::ConnectControls() {
    // Takes a method without parameters, so every button is wired the same way and its work runs
    // inside jxGuardedSlot. The two lists and the table need their own connections because they
    // pass a value on.
    const auto on = [this](QPushButton *aButton, void (TFormSucheErsetzen::*aWork)()) {
        connect(aButton, &QPushButton::clicked, this,
                jxGuardedSlot(lcApp(), this, [this, aWork] { (this->*aWork)(); }));
    };
    on(BtnLineWidthSearch, &TFormSucheErsetzen::SearchLineWidths);
    on(BtnLineWidthReplace, &TFormSucheErsetzen::ReplaceLineWidths);
    on(BtnTextSearch, &TFormSucheErsetzen::SearchTexts);
    on(BtnTextReplace, &TFormSucheErsetzen::ReplaceTexts);
    on(BtnPricesSearch, &TFormSucheErsetzen::SearchFaultyPrices);
    on(BtnBitmapsSearch, &TFormSucheErsetzen::SearchBitmaps);
    on(BtnFontsSearch, &TFormSucheErsetzen::FillFontLists);
    on(BtnFontReplace, &TFormSucheErsetzen::ReplaceFont);
    on(BtnAssignColorNames, &TFormSucheErsetzen::AssignColorNames);
    on(BtnColorsSearch, &TFormSucheErsetzen::SearchColors);
    on(BtnColorsReplace, &TFormSucheErsetzen::ReplaceColors);
    on(BtnFontSizesSearch, &TFormSucheErsetzen::FillFontSizes);
    on(BtnFontSizeReplace, &TFormSucheErsetzen::ReplaceFontSizes);
    // Selecting all rows raises itemSelectionChanged, and the handler below then sets the marks in
    // fListArray; nothing more is needed here.
    connect(BtnMarkAll, &QPushButton::clicked, ListResults, &QTableWidget::selectAll);
    connect(LbUsedFonts, &QListWidget::itemClicked, this,
            jxGuardedSlot(lcApp(), this, [this](QListWidgetItem *aItem) { SearchFont(aItem->text()); }));
    connect(LbUsedFontSizes, &QListWidget::itemClicked, this,
            jxGuardedSlot(lcApp(), this, [this](QListWidgetItem *aItem) { SearchFontSize(aItem->text()); }));
    // Hits found with the old criterion must not be replaced under the new one: ReplaceTexts reads
    // the search text again when it runs. The edits for the new values are left out, so they can
    // be changed while the hits and marks stay.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(EdLineWidthFrom), static_cast<QLineEdit *>(EdLineWidthTo),
                            EdSearchText})
        connect(edit, &QLineEdit::textChanged, this, jxGuardedSlot(lcApp(), this, [this] { ClearResults(); }));
    // ReplaceColors also reads the search colour only when it runs, so hits of the former colour
    // have to go.
    connect(CbSearchColor, &QComboBox::currentIndexChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { ClearResults(); }));
    // The tabs share one result list. ReplaceLineWidths and ReplaceFontSizes write their field
    // without asking whether the item has it, which holds only because hits of another tab are
    // dropped here. The colour names are read again to include those changed meanwhile.
    connect(PageControl1, &QTabWidget::currentChanged, this, jxGuardedSlot(lcApp(), this, [this] {
                ClearResults();
                FillColorChoices();
            }));
    connect(ListResults, &QTableWidget::itemSelectionChanged, this, jxGuardedSlot(lcApp(), this, [this] {
                // ShowResults clears and rebuilds the selection itself. Without this guard its
                // clearSelection would reach this handler and wipe the marks that ShowResults is
                // about to restore.
                if (fShowing) return;
                // The marks are rebuilt from the whole selection: first all off, then on for the
                // selected rows. A table row number is the index in fListArray, so the table must
                // not be sorted apart from it.
                for (auto &rec : fListArray) rec.markiert = false;
                for (const QModelIndex &index : ListResults->selectionModel()->selectedRows())
                    if (index.row() < int(fListArray.size())) fListArray[index.row()].markiert = true;
            }));
    connect(ListResults, &QTableWidget::cellDoubleClicked, this,
            jxGuardedSlot(lcApp(), this, [this](int aRow) { OpenResult(aRow); }));
}

TFormSucheErsetzen::~TFormSucheErsetzen() = default;

TFormSucheErsetzen *TFormSucheErsetzen::Execute(TVsk6AppContext &aContext) {
    return TVsk6SingleWindow::Execute(aContext);
}

// Tests the types in turn and takes the first that fits. A container of no known type still gets a
// text, so its hits can be listed; only a null pointer raises an exception.
QString TFormSucheErsetzen::SeitenTypNameFromContainer(const TPmxContainer *aPmxContainer) {
    if (!aPmxContainer)
        throw Exception(QStringLiteral("TFormSucheErsetzen.SeitenTypNameFromContainer -> aPmxContainer = nil"));
    if (dynamic_cast<const TVsk6DesiSeite *>(aPmxContainer)) return QStringLiteral("Seite");
    if (dynamic_cast<const TVsk6DesiSeitenVorlage *>(aPmxContainer)) return QStringLiteral("Vorlage");
    if (dynamic_cast<const TVsk6DesiObjektGruppe *>(aPmxContainer)) return QStringLiteral("Objekt");
    return QStringLiteral("Unbekannter Seitentyp");
}

void TFormSucheErsetzen::AddResult(TPmxDrawItem *aItem, TPmxContainer *aContainer, const QString &aWert) {
    // The braced values are evaluated from left to right, so a null container raises the exception
    // in SeitenTypNameFromContainer before ContainerName is called on it. The names are kept as
    // text beside the raw pointers, so the row can be shown without touching the item again. The
    // last value leaves a new hit unmarked.
    fListArray.push_back({aItem, aContainer, SeitenTypNameFromContainer(aContainer), aContainer->ContainerName(),
                          aItem->Name(), aWert, false});
}

void TFormSucheErsetzen::ClearResults() {
    fListArray.clear();
    ShowResults();
}

// Brings the table in line with fListArray and selects the rows whose record is marked, so marks
// survive a redraw after a replacement. With three records of which the second is marked, Mark
// gets only row 1.
void TFormSucheErsetzen::ShowResults() {
    fShowing = true;
    // The rows are reused, so an old selection would otherwise stay on the same row numbers and
    // seem to mark new hits.
    ListResults->clearSelection();
    ListResults->setRowCount(int(fListArray.size()));
    std::vector<int> markiert;
    for (int i = 0; i < int(fListArray.size()); ++i) {
        const TSuchenErsetzenItemRec &rec = fListArray[i];
        const QString texte[] = {rec.SeitenTyp, rec.SeitenObjektName, rec.Element, rec.Wert};
        for (int c = 0; c < 4; ++c) {
            // Rows added by setRowCount have no cell items yet; these are created here and then
            // belong to the table. Existing ones only get the new text.
            if (QTableWidgetItem *item = ListResults->item(i, c)) item->setText(texte[c]);
            else ListResults->setItem(i, c, new QTableWidgetItem(texte[c]));
        }
        if (rec.markiert) markiert.push_back(i);
    }
    Mark(markiert);
    fShowing = false;
}

// Select without Clear adds to the selection, so the rows of successive calls add up. The Rows
// flag extends the one cell to its full row, which selectedRows needs, as it reports only rows
// selected in all columns.
void TFormSucheErsetzen::Mark(const std::vector<int> &aRows) {
    for (int row : aRows)
        ListResults->selectionModel()->select(ListResults->model()->index(row, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Frame of the searches: the old hits go first, aSuche adds the new ones through AddResult, and
// the table is built once at the end, not per hit. aSuche runs before this returns, so the callers
// may capture their locals by reference.
template <class F> void TFormSucheErsetzen::RunSearch(F aSuche) {
    const TVsk6BusyScope busy(this);
    fListArray.clear();
    aSuche();
    ShowResults();
}

void TFormSucheErsetzen::FillColorChoices() {
    TStringList namen;
    Root().Farbenliste()->AlleFarbnamenToStrings(namen);
    for (QComboBox *box : {CbSearchColor, CbReplaceColor}) {
        // Clearing and filling the box would raise currentIndexChanged, which empties the result
        // list; the blocker holds that back for this box until the end of the loop step.
        const QSignalBlocker blocker(box);
        const QString gewaehlt = box->currentText();
        box->clear();
        box->addItems(namen.ToStringList());
        // The former choice is found again by its exact name, since its index may have moved. If
        // the name is gone, findText gives -1 and the box shows no choice.
        box->setCurrentIndex(box->findText(gewaehlt, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    }
}

// ---------------------------------------------------------------- searches

void TFormSucheErsetzen::SearchLineWidths() {
    const QString feld = FieldName(jxLng_cPmxDiLineWidth);
    const double von = EdLineWidthFrom->value(), bis = EdLineWidthTo->value();
    RunSearch([&] {
        ForEachItem(Root(), [&](TPmxContainer *c, TPmxDrawItem *item) {
            if (!item->HasFieldname(feld)) return;
            const double wert = item->GetFloatField(feld);
            // Both limits belong to the range: from 0.01 to 0.05 finds 0.05 but not 0.06. If the
            // lower limit is above the upper one, nothing is found.
            if (von <= wert && wert <= bis) AddResult(item, c, FloatToStrPoint(false, wert));
        });
    });
}

void TFormSucheErsetzen::SearchTexts() {
    const QString feldZeilen = FieldName(jxLng_cPmxDiTextLines), feldText = FieldName(jxLng_cPmxDiText);
    const QString suchtext = EdSearchText->text();
    RunSearch([&] {
        ForEachItem(Root(), [&](TPmxContainer *c, TPmxDrawItem *item) {
            QString zeile;
            bool gefunden = false;
            // The field of lines is searched first and the single text only if that gave no hit,
            // so an item is listed at most once, with the first line that holds the text.
            if (item->HasFieldname(feldZeilen)) {
                TStringList zeilen;
                item->GetStringLinesField(feldZeilen, zeilen);
                gefunden = LineWithText(zeilen.ToStringList(), suchtext, zeile);
            }
            if (!gefunden && item->HasFieldname(feldText)) {
                TStringList zeilen;
                // Split into lines so that the table shows just the matching line and not the
                // whole text.
                zeilen.SetText(item->GetStringField(feldText));
                gefunden = LineWithText(zeilen.ToStringList(), suchtext, zeile);
            }
            if (gefunden) AddResult(item, c, zeile);
        });
    });
}

void TFormSucheErsetzen::SearchFaultyPrices() {
    RunSearch([&] {
        // Walks the page list and not AllContainers, so templates and object groups are not
        // checked.
        TVsk6DesiSeitenListe &seiten = *Root().Seitenliste();
        for (int s = 0; s < seiten.Count(); ++s) {
            TVsk6DesiSeite *seite = seiten.DesiSeiteFromIndex(s);
            // Has to come before the loop: the prices are judged on the state this call leaves in
            // the page.
            seite->VSKElementeAktualisieren();
            for (int i = 0; i < seite->DrawItemCount(); ++i) {
                auto *vsk = dynamic_cast<TPmxDIVSKData *>(seite->DrawItemByIndex(i));
                if (!vsk) continue;
                QString fehler;
                // An item is listed with the message from PreisOK, or with "0.00" when PreisOK
                // accepts it but the price is practically zero. The margin allows for rounding in
                // floating point: 1e-12 counts as zero, 0.01 does not.
                if (!vsk->PreisOK(fehler)) AddResult(vsk, seite, fehler);
                else if (std::abs(vsk->GlasUndZuschlagPreis()) < 1e-11) AddResult(vsk, seite, QStringLiteral("0.00"));
            }
        }
    });
}

void TFormSucheErsetzen::SearchBitmaps() {
    const TVsk6DesiPictureList &bilder = *Root().PictureListe();
    RunSearch([&] {
        ForEachItem(Root(), [&](TPmxContainer *c, TPmxDrawItem *item) {
            // The cast gives null for items of other kinds, which are passed over.
            auto *bitmap = dynamic_cast<TPmxDIBitmap *>(item);
            if (!bitmap) return;
            AddResult(bitmap, c,
                      bitmap->PictureListId() > 0
                          ? QStringLiteral("Bildname: ") + bilder.NameById(bitmap->PictureListId())
                          : QStringLiteral("Internes Bild ") + QString::number(bitmap->GetDPI()) + QStringLiteral("dpi"));
        });
    });
}

// Fills the three lists only and leaves the result table alone. Clearing a list also drops its
// current row, and ReplaceFont does nothing while either of its two lists has none.
void TFormSucheErsetzen::FillFontLists() {
    const TVsk6BusyScope busy(this);
    const std::unique_ptr<TStringList> verwendet = CreateSortedStringListNoDup();
    Root().AllUsedFontsToStrings(*verwendet);
    LbUsedFonts->clear();
    LbUsedFonts->addItems(verwendet->ToStringList());
    LbScreenFonts->clear();
    LbScreenFonts->addItems(FontFamilyNames());
    // a font drawn by its installed substitute is not missing
    TStringList vorhanden;
    vorhanden.AddStrings(AvailableFontNames());
    const std::unique_ptr<TStringList> fehlend = CreateSortedStringListNoDup();
    Root().FillMissingFonts(vorhanden, *fehlend);
    LbMissingFonts->clear();
    LbMissingFonts->addItems(fehlend->ToStringList());
}

// Called with the text of the clicked row. The table shows the font name as the item spells it,
// which may differ from aFont in case.
void TFormSucheErsetzen::SearchFont(const QString &aFont) {
    const QString feld = FieldName(jxLng_cPmxDiFontName);
    RunSearch([&] {
        ForEachItem(Root(), [&](TPmxContainer *c, TPmxDrawItem *item) {
            if (item->HasFieldname(feld) && EqualNoCase(item->GetStringField(feld), aFont))
                AddResult(item, c, item->GetStringField(feld));
        });
    });
}

void TFormSucheErsetzen::SearchColors() {
    const QString feldFarbe = FieldName(jxLng_cPmxDiColorname), feldRand = FieldName(jxLng_cPmxDiBorderColorname);
    const QString farbe = CbSearchColor->currentText();
    RunSearch([&] {
        ForEachItem(Root(), [&](TPmxContainer *c, TPmxDrawItem *item) {
            // The fill and the border are tested separately but give one hit per item: with both
            // in the searched colour the value reads "Farbe: Rot / Randfarbe: Rot".
            QStringList teile;
            if (item->HasFieldname(feldFarbe) && EqualNoCase(item->GetStringField(feldFarbe), farbe))
                teile << QStringLiteral("Farbe: ") + farbe;
            if (item->HasFieldname(feldRand) && EqualNoCase(item->GetStringField(feldRand), farbe))
                teile << QStringLiteral("Randfarbe: ") + farbe;
            if (!teile.isEmpty()) AddResult(item, c, teile.join(QStringLiteral(" / ")));
        });
    });
}

void TFormSucheErsetzen::FillFontSizes() {
    const TVsk6BusyScope busy(this);
    const QString feld = FieldName(jxLng_cPmxDiTextHeightPoint);
    TPmxDrawItemSimpleList items;
    Root().GetAllDrawItems(items);
    QStringList groessen;
    for (TPmxDrawItem *item : items)
        if (item->HasFieldname(feld)) {
            // Sizes are told apart by their formatted text and not by the number, so values that
            // differ only beyond the shown digits share one row. SearchFontSize must format in the
            // same way, or a clicked row would find nothing.
            const QString text = PmxFontSizeText(item->GetFloatField(feld), QLatin1Char('.'));
            if (!groessen.contains(text)) groessen << text;
        }
    groessen.sort();
    LbUsedFontSizes->clear();
    LbUsedFontSizes->addItems(groessen);
}

void TFormSucheErsetzen::SearchFontSize(const QString &aSize) {
    const QString feld = FieldName(jxLng_cPmxDiTextHeightPoint);
    RunSearch([&] {
        ForEachItem(Root(), [&](TPmxContainer *c, TPmxDrawItem *item) {
            if (!item->HasFieldname(feld)) return;
            const QString text = PmxFontSizeText(item->GetFloatField(feld), QLatin1Char('.'));
            if (EqualNoCase(text, aSize)) AddResult(item, c, text);
        });
    });
    // Offers the clicked size as the starting value for the new one. This edit is not tied to
    // ClearResults, so the hits just found stay.
    EdFontSizeNew->SetValue(SafeStrToFloat(aSize));
}

// ---------------------------------------------------------------- replacements

std::vector<TSuchenErsetzenItemRec *> TFormSucheErsetzen::MarkedResults() {
    // The pointers lead into fListArray and hold only until that list is changed, so callers use
    // them at once and do not keep them. Through them the replacements also write the new Wert of
    // a row.
    std::vector<TSuchenErsetzenItemRec *> markierte;
    // Only results whose item still lives in its container.
    const std::vector<TPmxContainer *> container = AllContainers(Root());
    // The order of the tests matters: the stored container pointer is first only compared with the
    // present containers, and IndexOfDrawItem is called on it only once it is known to exist. The
    // item pointer is likewise only looked up, so a hit on a deleted item drops out.
    for (TSuchenErsetzenItemRec &rec : fListArray)
        if (rec.markiert && std::find(container.begin(), container.end(), rec.PmxContainer) != container.end() &&
            rec.PmxContainer->IndexOfDrawItem(rec.DrawItem) >= 0)
            markierte.push_back(&rec);
    return markierte;
}

// Gate before a replacement: nothing marked, a reason in aRefusal or an answer other than yes each
// give an empty list, on which the callers stop without a change. An empty aRefusal means there is
// no objection.
std::vector<TSuchenErsetzenItemRec *> TFormSucheErsetzen::MarkedAfterQuestion(const QString &aFrage,
                                                                             const QString &aRefusal) {
    if (MarkedResults().empty()) {
        MsgNoticeOwner(this, QStringLiteral("Es ist kein Eintrag markiert."));
        return {};
    }
    if (!aRefusal.isEmpty()) {
        MsgNoticeOwner(this, aRefusal);
        return {};
    }
    if (MsgYesNoOwner(this, aFrage) != mrYes) return {};
    // Collected again after the question instead of keeping the first list, since the pointers are
    // good only as long as the items and fListArray stay as they were.
    return MarkedResults();
}

// The search is not run again: the changed hits keep their rows and marks and show their new Wert,
// even if they no longer meet the criterion. After that the change of the drawing is raised.
void TFormSucheErsetzen::AfterChange() {
    ShowResults();
    RaiseChange(TVsk6Change::Drawing);
}

void TFormSucheErsetzen::ReplaceLineWidths() {
    const QString field = FieldName(jxLng_cPmxDiLineWidth);
    const auto marked = MarkedAfterQuestion(QStringLiteral("Soll die Liniendicke zugewiesen werden?"));
    if (marked.empty()) return;
    for (TSuchenErsetzenItemRec *rec : marked) {
        // Written without asking for the field, because on this tab the hits come from
        // SearchLineWidths, which lists only items that have it.
        rec->DrawItem->SetFloatField(field, EdLineWidthNew->value());
        rec->Wert = QStringLiteral("geändert");
    }
    AfterChange();
}

void TFormSucheErsetzen::ReplaceTexts() {
    const QString linesField = FieldName(jxLng_cPmxDiTextLines), textField = FieldName(jxLng_cPmxDiText);
    const QString searched = EdSearchText->text(), replacement = EdReplaceText->text();
    // An empty search text would put the replacement between all characters: refused.
    const auto marked = MarkedAfterQuestion(
        QStringLiteral("Sollen der Text ersetzt werden?"),
        searched.isEmpty() ? QStringLiteral("Es ist kein Suchtext eingegeben.") : QString());
    if (marked.empty()) return;
    for (TSuchenErsetzenItemRec *rec : marked) {
        TPmxDrawItem *item = rec->DrawItem;
        // An item without the single text field counts as having an empty text and goes on to the
        // field of lines; only one of the two fields is written.
        const QString text = item->HasFieldname(textField) ? item->GetStringField(textField) : QString();
        if (!text.isEmpty()) {
            // QString(text) makes a copy because replace changes its string in place. Every
            // occurrence is replaced, whatever its case: with "glas" and "Linse", "Glas glas"
            // becomes "Linse Linse".
            item->SetStringField(textField, QString(text).replace(searched, replacement, Qt::CaseInsensitive));
        } else if (item->HasFieldname(linesField)) {
            TStringList lines;
            item->GetStringLinesField(linesField, lines);
            // The lines are joined so that one replace covers them all, and SetText then splits
            // them at the same breaks.
            lines.SetText(lines.ToStringList().join(QStringLiteral("\r\n")).replace(searched, replacement, Qt::CaseInsensitive));
            item->SetStringLinesField(linesField, lines);
        }
        rec->Wert = QStringLiteral("geändert");
    }
    AfterChange();
}

void TFormSucheErsetzen::ReplaceColors() {
    const QString colorField = FieldName(jxLng_cPmxDiColorname), borderField = FieldName(jxLng_cPmxDiBorderColorname);
    const QString old = CbSearchColor->currentText(), replacement = CbReplaceColor->currentText();
    const auto marked = MarkedAfterQuestion(QStringLiteral("Sollen die Farben ersetzt werden?"));
    if (marked.empty()) return;
    for (TSuchenErsetzenItemRec *rec : marked) {
        // Each field is checked again, since a hit may rest on only one of them: with Rot to be
        // replaced by Grün, an item with the fill Rot and the border Blau changes only its fill.
        for (const QString &field : {colorField, borderField})
            if (rec->DrawItem->HasFieldname(field) && EqualNoCase(rec->DrawItem->GetStringField(field), old))
                rec->DrawItem->SetStringField(field, replacement);
        rec->Wert = QStringLiteral("geändert");
    }
    AfterChange();
}

void TFormSucheErsetzen::ReplaceFontSizes() {
    const QString field = FieldName(jxLng_cPmxDiTextHeightPoint);
    const auto marked = MarkedAfterQuestion(QStringLiteral("Soll die Schriftgröße zugewiesen werden?"));
    if (marked.empty()) return;
    for (TSuchenErsetzenItemRec *rec : marked) {
        rec->DrawItem->SetFloatField(field, EdFontSizeNew->value());
        // Appended, not set as in the other replacements, so the size found by the search stays
        // readable in the row.
        rec->Wert += QStringLiteral(" -> geändert");
    }
    AfterChange();
}

void TFormSucheErsetzen::ReplaceFont() {
    const QListWidgetItem *old = LbUsedFonts->currentItem();
    const QListWidgetItem *replacement = LbScreenFonts->currentItem();
    // Both lists need a current row; otherwise nothing happens, without a message.
    if (!old || !replacement) return;
    const TVsk6BusyScope busy(this);
    const QString field = FieldName(jxLng_cPmxDiFontName);
    TPmxDrawItemSimpleList items;
    Root().GetAllDrawItems(items);
    bool replaced = false;
    for (TPmxDrawItem *item : items)
        if (item->HasFieldname(field) && EqualNoCase(item->GetStringField(field), old->text())) {
            item->SetStringField(field, replacement->text());
            replaced = true;
        }
    // The change is raised once after the loop, and not at all if no item used the old font.
    if (replaced) AfterChange();
}

void TFormSucheErsetzen::AssignColorNames() {
    if (MsgYesNoOwner(this, QStringLiteral("Sollen die Farbnamen zugewiesen werden?")) != mrYes) return;
    {
        // The inner block ends the busy state before the closing notice waits for the user.
        const TVsk6BusyScope busy(this);
        const TVsk6DesignerFarbenliste &colors = *Root().Farbenliste();
        // Pairs the name field with its colour field, once for the fill and once for the border,
        // so that both go through the same test below.
        const std::pair<QString, QString> fields[] = {{FieldName(jxLng_cPmxDiColorname), FieldName(jxLng_cPmxDiColor)},
                                                      {FieldName(jxLng_cPmxDiBorderColorname), FieldName(jxLng_cPmxDiBorderColor)}};
        TPmxDrawItemSimpleList items;
        Root().GetAllDrawItems(items);
        bool assigned = false;
        // Only empty names are filled in, so a name already given is never overwritten. The item
        // must have both fields of the pair, as the name is derived from the colour.
        for (TPmxDrawItem *item : items)
            for (const auto &[name, color] : fields)
                if (item->HasFieldname(name) && item->HasFieldname(color) && item->GetStringField(name).isEmpty()) {
                    const QString colorName = colors.FarbnameFromColor(item->GetColorField(color));
                    // A colour for which the list gives no name leaves the item as it is, and it
                    // does not count as a change.
                    if (colorName.isEmpty()) continue;
                    item->SetStringField(name, colorName);
                    assigned = true;
                }
        if (assigned) AfterChange();
    }
    MsgNoticeOwner(this, QStringLiteral("Fertig"));
}

void TFormSucheErsetzen::OpenResult(int aRow) {
    // The row comes from the table and must be a valid index of fListArray before the record is
    // read.
    if (aRow < 0 || aRow >= int(fListArray.size())) return;
    const TSuchenErsetzenItemRec &rec = fListArray[aRow];
    // The page is looked up by its name at the time of the double click and not through the stored
    // container pointer, which may be out of date. If the page list has no page of that name,
    // nothing opens.
    if (TVsk6DesiSeite *seite = Root().Seitenliste()->DesiSeiteFromName(rec.SeitenObjektName))
        TFormDesiSeite::Execute(Context(), seite, rec.Element);
}
