/*
 * Walks the drawing items of the designer's containers, keeps the hits as records in fListArray
 * and shows them in a table from which they can be changed or opened. The searches that produce
 * hits run through Suche, which empties the records, lets the given function call AddErgebnis and
 * then calls Anzeigen. Selecting table rows sets markiert in the records, and the replacements
 * that work on hits fetch their targets from MarkierteNachFrage. Font replacement and colour name
 * assignment skip the hits and go over the items of the whole document. Replacements end in
 * NachAenderung, which redraws the table and the open boards. Since a replacement takes whatever
 * hits are listed, changing a search value or the tab empties the list first.
 */
#include "app/dialogs/sucheersetzen.h"
#include "app/dialogs/listenhilfen.h"

#include "app/core/appcontext.h"
#include "app/core/busyscope.h"
#include "app/core/mainwindowlink.h"
#include "app/pages/fensterhilfen.h"
#include "app/pages/formdesiseite.h"
#include "board/widgets/designboard.h"
#include "designer/baseobject.h"
#include "designer/colours.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/picturelist.h"
#include "designer/vskdata.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"
#include "foundation/programstate.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/numedit.h"
#include "Pmx/container.h"
#include "Pmx/pictureitems.h"

#include <QComboBox>
#include <QFontDatabase>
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

// The one open window, or nullptr. The destructor empties it, so a closed window leaves no
// dangling pointer behind.
TFormSucheErsetzen *gFormSucheErsetzen = nullptr;
// A constant at namespace scope, so the registration runs during static initialisation, before any
// window can exist. The registered function only drops the pointer and deletes nothing.
const bool kReset = RegisterProgramStateReset([] { gFormSucheErsetzen = nullptr; });

// Item fields are addressed by their language text, not by a fixed key. The searches and
// replacements therefore fetch the name once before their loops and use it for both HasFieldname
// and the access.
QString Feld(TjxLanguageItems_Pmx aItem) { return TPmxDrawItem::LanguageText(aItem); }

TVsk6DesignerBaseObject &Root() { return Vsk6App().Root(); }

// Collects the containers anew on each call, so a caller sees the present state of the document.
// MarkierteNachFrage relies on this to recognise containers that are gone.
std::vector<TPmxContainer *> AlleContainer() {
    std::vector<TPmxContainer *> container;
    Root().AllPmxContainerToList(container);
    return container;
}

// Compares without regard to case, so "arial" equals "Arial". Spaces and other characters still
// have to agree.
bool Gleich(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The caption is read as UTF-8, so umlauts in a literal survive; the object name has to stay
// within Latin-1.
QPushButton *Knopf(QWidget *aOwner, const char *aName, const char *aText) {
    auto *b = new QPushButton(QString::fromUtf8(aText), aOwner);
    b->setObjectName(QLatin1String(aName));
    return b;
}

// aDecimals sets the precision of the input: the line widths use 6 places, the font size 2.
TNumEdit *Zahl(QWidget *aOwner, const char *aName, int aDecimals) {
    auto *edit = new TNumEdit(aOwner);
    edit->setObjectName(QLatin1String(aName));
    edit->SetDecimals(aDecimals);
    edit->SetPlusZeigen(false);
    edit->setMaximumWidth(120);
    return edit;
}

QListWidget *Liste(QWidget *aOwner, const char *aName) {
    auto *liste = new QListWidget(aOwner);
    liste->setObjectName(QLatin1String(aName));
    return liste;
}

// The first line holding the text (case ignored); False when none.
bool ZeileMitText(const QStringList &aZeilen, const QString &aText, QString &aZeile) {
    // aZeile is written only on a hit, so the caller's value stays as it was otherwise. An empty
    // aText is contained in any string and therefore hits the first line; an empty list gives
    // False.
    for (const QString &zeile : aZeilen)
        if (zeile.contains(aText, Qt::CaseInsensitive)) {
            aZeile = zeile;
            return true;
        }
    return false;
}

} // namespace

// Builds the tabs, then the result table, and connects the signals last. That order matters:
// adding the first tab already emits currentChanged, whose handler calls ClearErgebnisse and so
// needs ListErgebnisse to exist.
TFormSucheErsetzen::TFormSucheErsetzen(QWidget *aParent) : TFormJXMdiChildVorlage(aParent) {
    setObjectName(QStringLiteral("FormSucheErsetzen"));
    setWindowTitle(QStringLiteral("Suchen - Ersetzen"));
    resize(620, 505);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // ---- Liniendicke
    auto *linie = new QWidget;
    // The bounds and the new value share one precision, so a width typed as a bound can be typed
    // in the same way as the replacement.
    EdLiniendickeVon = Zahl(linie, "EdLiniendickeVon", 6);
    EdLiniendickeBis = Zahl(linie, "EdLiniendickeBis", 6);
    EdLiniendickeNeu = Zahl(linie, "EdLiniendickeNeu", 6);
    BtnLiniendickeSuchen = Knopf(linie, "BtnLiniendickeSuchen", "Suchen");
    BtnLiniendickeErsetzen = Knopf(linie, "BtnLiniendickeErsetzen", "Liniendicke ersetzen");
    auto *linieForm = new QGridLayout(linie);
    linieForm->addWidget(new QLabel(QStringLiteral("von (cm)"), linie), 0, 0);
    linieForm->addWidget(EdLiniendickeVon, 0, 1);
    linieForm->addWidget(new QLabel(QStringLiteral("bis (cm)"), linie), 0, 2);
    linieForm->addWidget(EdLiniendickeBis, 0, 3);
    linieForm->addWidget(BtnLiniendickeSuchen, 0, 4);
    linieForm->addWidget(new QLabel(QStringLiteral("neuer Wert (cm)"), linie), 1, 0);
    linieForm->addWidget(EdLiniendickeNeu, 1, 1);
    linieForm->addWidget(BtnLiniendickeErsetzen, 1, 4);
    // The empty column and row take up the spare space, which keeps the controls together at the
    // top left.
    linieForm->setColumnStretch(5, 1);
    linieForm->setRowStretch(2, 1);
    // The page was created without a parent; addTab hands it to the tab widget, which destroys it
    // along with its controls.
    PageControl1->addTab(linie, QStringLiteral("Liniendicke"));

    // ---- Text
    auto *text = new QWidget;
    EdSuchtext = new QLineEdit(text);
    EdSuchtext->setObjectName(QStringLiteral("EdSuchtext"));
    EdErsetzentext = new QLineEdit(text);
    EdErsetzentext->setObjectName(QStringLiteral("EdErsetzentext"));
    BtnTextSuchen = Knopf(text, "BtnTextSuchen", "Start");
    BtnTextErsetzen = Knopf(text, "BtnTextErsetzen", "Start");
    auto *textForm = new QGridLayout(text);
    textForm->addWidget(new QLabel(QStringLiteral("Suchen"), text), 0, 0);
    textForm->addWidget(EdSuchtext, 0, 1);
    textForm->addWidget(BtnTextSuchen, 0, 2);
    textForm->addWidget(new QLabel(QStringLiteral("Ersetzen"), text), 1, 0);
    textForm->addWidget(EdErsetzentext, 1, 1);
    textForm->addWidget(BtnTextErsetzen, 1, 2);
    textForm->setRowStretch(2, 1);
    PageControl1->addTab(text, QStringLiteral("Text"));

    // ---- Fehlerhafte Preise, BitmapListe
    auto *preise = new QWidget;
    BtnPreiseSuchen = Knopf(preise, "BtnPreiseSuchen", "Suchen");
    auto *preiseLayout = new QHBoxLayout(preise);
    preiseLayout->addWidget(BtnPreiseSuchen, 0, Qt::AlignTop);
    preiseLayout->addStretch();
    PageControl1->addTab(preise, QStringLiteral("Fehlerhafte Preise"));
    auto *bitmaps = new QWidget;
    BtnBitmapsSuchen = Knopf(bitmaps, "BtnBitmapsSuchen", "Suchen");
    auto *bitmapsLayout = new QHBoxLayout(bitmaps);
    bitmapsLayout->addWidget(BtnBitmapsSuchen, 0, Qt::AlignTop);
    bitmapsLayout->addStretch();
    PageControl1->addTab(bitmaps, QStringLiteral("BitmapListe"));

    // ---- Schrift
    auto *schrift = new QWidget;
    LbVerwendeteSchriften = Liste(schrift, "LbVerwendeteSchriften");
    LbSchriften = Liste(schrift, "LbSchriften");
    LbNichtInstallierteSchriften = Liste(schrift, "LbNichtInstallierteSchriften");
    BtnSchriftenSuchen = Knopf(schrift, "BtnSchriftenSuchen", "suchen");
    BtnSchriftErsetzen = Knopf(schrift, "BtnSchriftErsetzen", "ersetzen");
    auto *schriftLayout = new QGridLayout(schrift);
    schriftLayout->addWidget(new QLabel(QStringLiteral("Verwendete Schriften"), schrift), 0, 0);
    schriftLayout->addWidget(new QLabel(QStringLiteral("Schriften"), schrift), 0, 1);
    schriftLayout->addWidget(new QLabel(QStringLiteral("Nicht installierte Schriften"), schrift), 0, 2);
    schriftLayout->addWidget(LbVerwendeteSchriften, 1, 0);
    schriftLayout->addWidget(LbSchriften, 1, 1);
    schriftLayout->addWidget(LbNichtInstallierteSchriften, 1, 2);
    auto *schriftKnoepfe = new QHBoxLayout;
    schriftKnoepfe->addWidget(BtnSchriftenSuchen);
    schriftKnoepfe->addWidget(BtnSchriftErsetzen);
    // The warning is needed because SchriftErsetzen ignores the marked results and asks no
    // question before it changes the items.
    schriftKnoepfe->addWidget(new QLabel(QStringLiteral("Achtung: Suchen ersetzen über alle Seiten"), schrift));
    schriftKnoepfe->addStretch();
    schriftLayout->addLayout(schriftKnoepfe, 2, 0, 1, 3);
    PageControl1->addTab(schrift, QStringLiteral("Schrift"));

    // ---- Farben
    auto *farben = new QWidget;
    CbSuchfarbe = new QComboBox(farben);
    CbSuchfarbe->setObjectName(QStringLiteral("CbSuchfarbe"));
    CbErsetzfarbe = new QComboBox(farben);
    CbErsetzfarbe->setObjectName(QStringLiteral("CbErsetzfarbe"));
    // Both boxes are still empty here; the minimum length gives them a usable width that does not
    // depend on the names filled in later.
    for (QComboBox *box : {CbSuchfarbe, CbErsetzfarbe}) box->setMinimumContentsLength(20);
    BtnFarbnamenZuweisen = Knopf(farben, "BtnFarbnamenZuweisen", "Start");
    BtnFarbenSuchen = Knopf(farben, "BtnFarbenSuchen", "Elemente suchen");
    BtnFarbenErsetzen = Knopf(farben, "BtnFarbenErsetzen", "Elemente ersetzen");
    auto *farbenLayout = new QGridLayout(farben);
    farbenLayout->addWidget(new QLabel(QStringLiteral("Farbnamen zuweisen"), farben), 0, 0);
    farbenLayout->addWidget(BtnFarbnamenZuweisen, 0, 2);
    farbenLayout->addWidget(new QLabel(QStringLiteral("Suchfarbe"), farben), 1, 0);
    farbenLayout->addWidget(CbSuchfarbe, 1, 1);
    farbenLayout->addWidget(BtnFarbenSuchen, 1, 2);
    farbenLayout->addWidget(new QLabel(QStringLiteral("Ersetzen durch"), farben), 2, 0);
    farbenLayout->addWidget(CbErsetzfarbe, 2, 1);
    farbenLayout->addWidget(BtnFarbenErsetzen, 2, 2);
    farbenLayout->setRowStretch(3, 1);
    farbenLayout->setColumnStretch(3, 1);
    PageControl1->addTab(farben, QStringLiteral("Farben"));

    // ---- Schriftgröße
    auto *groesse = new QWidget;
    LbVerwendeteSchriftgroessen = Liste(groesse, "LbVerwendeteSchriftgroessen");
    EdSchriftgroesseNeu = Zahl(groesse, "EdSchriftgroesseNeu", 2);
    BtnSchriftgroessenSuchen = Knopf(groesse, "BtnSchriftgroessenSuchen", "suchen");
    BtnSchriftgroesseErsetzen = Knopf(groesse, "BtnSchriftgroesseErsetzen", "ersetzen");
    auto *groesseLayout = new QGridLayout(groesse);
    groesseLayout->addWidget(new QLabel(QStringLiteral("Verwendete Schriftgrößen"), groesse), 0, 0);
    // Spans three rows, so the button and the input beside it can stand in rows of their own
    // without stretching the list's column.
    groesseLayout->addWidget(LbVerwendeteSchriftgroessen, 1, 0, 3, 1);
    groesseLayout->addWidget(BtnSchriftgroessenSuchen, 1, 1);
    groesseLayout->addWidget(EdSchriftgroesseNeu, 2, 1);
    groesseLayout->addWidget(BtnSchriftgroesseErsetzen, 2, 2);
    groesseLayout->setColumnStretch(3, 1);
    PageControl1->addTab(groesse, QStringLiteral("Schriftgröße"));

    // ---- results
    ListErgebnisse = NeueListe(this, QStringLiteral("ListErgebnisse"),
                               {QStringLiteral("Seitetyp"), QStringLiteral("Seite/Object"), QStringLiteral("Element"),
                                QStringLiteral("Wert")},
                               {200, 200, 200, 100}, true);
    BtnAlleMarkieren = Knopf(this, "BtnAlleMarkieren", "alle markieren");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PageControl1);
    // With stretch 1 the result table receives the extra height when the window grows.
    layout->addWidget(ListErgebnisse, 1);
    auto *unten = new QHBoxLayout;
    unten->addWidget(BtnAlleMarkieren);
    unten->addStretch();
    layout->addLayout(unten);

    // Ties a button to a method without parameters. The member pointer is captured by value
    // because the connection outlives this local function object, and the work is started through
    // jxGuarded like that of the list clicks below.
    const auto on = [this](QPushButton *aButton, void (TFormSucheErsetzen::*aWork)()) {
        connect(aButton, &QPushButton::clicked, this, [this, aWork] { jxGuarded([this, aWork] { (this->*aWork)(); }); });
    };
    on(BtnLiniendickeSuchen, &TFormSucheErsetzen::LiniendickeSuchen);
    on(BtnLiniendickeErsetzen, &TFormSucheErsetzen::LiniendickeErsetzen);
    on(BtnTextSuchen, &TFormSucheErsetzen::TextSuchen);
    on(BtnTextErsetzen, &TFormSucheErsetzen::TextErsetzen);
    on(BtnPreiseSuchen, &TFormSucheErsetzen::FehlerhaftePreiseSuchen);
    on(BtnBitmapsSuchen, &TFormSucheErsetzen::BitmapsSuchen);
    on(BtnSchriftenSuchen, &TFormSucheErsetzen::SchriftenSuchen);
    on(BtnSchriftErsetzen, &TFormSucheErsetzen::SchriftErsetzen);
    on(BtnFarbnamenZuweisen, &TFormSucheErsetzen::FarbnamenZuweisen);
    on(BtnFarbenSuchen, &TFormSucheErsetzen::FarbenSuchen);
    on(BtnFarbenErsetzen, &TFormSucheErsetzen::FarbenErsetzen);
    on(BtnSchriftgroessenSuchen, &TFormSucheErsetzen::SchriftgroessenSuchen);
    on(BtnSchriftgroesseErsetzen, &TFormSucheErsetzen::SchriftgroesseErsetzen);
    // selectAll changes the selection, so the marks are set by the itemSelectionChanged handler
    // below and not here.
    connect(BtnAlleMarkieren, &QPushButton::clicked, ListErgebnisse, &QTableWidget::selectAll);
    // itemClicked reacts to the user alone. Filling the list in SchriftenSuchen therefore starts
    // no search, which a signal for a changed current item could do.
    connect(LbVerwendeteSchriften, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *aItem) { jxGuarded([this, aItem] { SchriftSuchen(aItem->text()); }); });
    connect(LbVerwendeteSchriftgroessen, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *aItem) { jxGuarded([this, aItem] { SchriftgroesseSuchen(aItem->text()); }); });
    // A changed search value makes the listed hits stale. Without clearing them, TextErsetzen
    // would look for the new text in items found by the old one. The inputs for the new values are
    // not connected, so they can be edited while the hits stay. The casts give the list one common
    // pointer type.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(EdLiniendickeVon), static_cast<QLineEdit *>(EdLiniendickeBis),
                            EdSuchtext})
        connect(edit, &QLineEdit::textChanged, this, [this] { ClearErgebnisse(); });
    // FarbenErsetzen compares with the colour chosen at that moment, so hits for an earlier choice
    // must not remain. The replacement colour may change freely and has no such handler.
    connect(CbSuchfarbe, &QComboBox::currentIndexChanged, this, [this] { ClearErgebnisse(); });
    // The replacements do not know which search filled fListArray. Emptying it on a tab change
    // keeps, for example, picture hits from being given a line width. The colour boxes are
    // refilled so that they follow changes in the colour list.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        ClearErgebnisse();
        FarbenFuellen();
    });
    // The only place where the table's selection is carried over into the records. It clears the
    // marks first and then sets them from the selected rows, so markiert always mirrors the whole
    // selection and not just the last click.
    connect(ListErgebnisse, &QTableWidget::itemSelectionChanged, this, [this] {
        // While Anzeigen rebuilds the table, its clearSelection would arrive here and wipe the
        // marks that it still needs to restore.
        if (fAnzeigen) return;
        for (auto &rec : fListArray) rec.markiert = false;
        // Table rows and records share their index; the bound check covers rows that have no
        // record.
        for (const QModelIndex &index : ListErgebnisse->selectionModel()->selectedRows())
            if (index.row() < int(fListArray.size())) fListArray[index.row()].markiert = true;
    });
    connect(ListErgebnisse, &QTableWidget::cellDoubleClicked, this,
            [this](int aRow) { jxGuarded([this, aRow] { ErgebnisOeffnen(aRow); }); });
    FarbenFuellen();
}

TFormSucheErsetzen::~TFormSucheErsetzen() {
    // The comparison keeps a window that is not the registered one from clearing the pointer to
    // the one that is.
    if (gFormSucheErsetzen == this) gFormSucheErsetzen = nullptr;
}

TFormSucheErsetzen *TFormSucheErsetzen::Execute() {
    TFormSucheErsetzen *form = EinzigesFensterZeigen(gFormSucheErsetzen);
    // The link to the main window can be null, in which case no window menu is refreshed.
    if (TVsk6MainWindowLink *main = Vsk6MainWindow()) main->FillFensterMenueButtons();
    return form;
}

// Creates nothing: returns nullptr while no window is registered, unlike Execute.
TFormSucheErsetzen *TFormSucheErsetzen::Instance() { return gFormSucheErsetzen; }

QString TFormSucheErsetzen::SeitenTypNameFromContainer(const TPmxContainer *aPmxContainer) {
    if (!aPmxContainer)
        throw Exception(QStringLiteral("TFormSucheErsetzen.SeitenTypNameFromContainer -> aPmxContainer = nil"));
    // The test goes by the runtime type, so classes derived from these count as well. The first
    // match wins, and a container of another type gets the fallback text instead of an exception.
    if (dynamic_cast<const TVsk6DesiSeite *>(aPmxContainer)) return QStringLiteral("Seite");
    if (dynamic_cast<const TVsk6DesiSeitenVorlage *>(aPmxContainer)) return QStringLiteral("Vorlage");
    if (dynamic_cast<const TVsk6DesiObjektGruppe *>(aPmxContainer)) return QStringLiteral("Objekt");
    return QStringLiteral("Unbekannter Seitentyp");
}

void TFormSucheErsetzen::AddErgebnis(TPmxDrawItem *aItem, TPmxContainer *aContainer, const QString &aWert) {
    // Takes copies of the names and borrowed pointers to item and container, so the row stays
    // readable after the item is gone, while the pointers may be used only after the check in
    // MarkierteNachFrage. A null container raises before anything is added. The table does not
    // change until Anzeigen runs.
    fListArray.push_back({aItem, aContainer, SeitenTypNameFromContainer(aContainer), aContainer->ContainerName(),
                          aItem->Name(), aWert, false});
}

void TFormSucheErsetzen::ClearErgebnisse() {
    // Dropping the records also drops their marks, so a replacement started afterwards finds
    // nothing to change.
    fListArray.clear();
    Anzeigen();
}

void TFormSucheErsetzen::Anzeigen() {
    // Keeps the selection handler quiet until the rows and their selection are rebuilt from the
    // records.
    fAnzeigen = true;
    ListErgebnisse->clearSelection();
    // Shrinking deletes the surplus cells; growing leaves new cells empty, which is why the loop
    // below has to expect a null item.
    ListErgebnisse->setRowCount(int(fListArray.size()));
    for (int i = 0; i < int(fListArray.size()); ++i) {
        const TSuchenErsetzenItemRec &rec = fListArray[i];
        const QString texte[] = {rec.SeitenTyp, rec.SeitenObjektName, rec.Element, rec.Wert};
        for (int c = 0; c < 4; ++c) {
            // Reuses a cell that is already there and creates one only where none exists. setItem
            // passes the new cell to the table, which deletes it.
            if (QTableWidgetItem *item = ListErgebnisse->item(i, c)) item->setText(texte[c]);
            else ListErgebnisse->setItem(i, c, new QTableWidgetItem(texte[c]));
        }
        // Restores the selection from the records, so rows stay marked after a replacement has
        // changed their values and the next one can use them again.
        if (rec.markiert)
            ListErgebnisse->selectionModel()->select(ListErgebnisse->model()->index(i, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    fAnzeigen = false;
}

void TFormSucheErsetzen::Markieren(const std::vector<int> &aRows) {
    // Adds to the present selection instead of replacing it. The marks themselves are set by the
    // selection handler, so the rows must already be shown by Anzeigen.
    for (int row : aRows)
        ListErgebnisse->selectionModel()->select(ListErgebnisse->model()->index(row, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Common frame of the searches that list hits. aSuche only has to call AddErgebnis; emptying the
// old hits and showing the new ones happens here, with the busy scope held until the table is
// filled.
template <class F> void TFormSucheErsetzen::Suche(F aSuche) {
    const TVsk6BusyScope busy(this);
    fListArray.clear();
    aSuche();
    Anzeigen();
}

void TFormSucheErsetzen::FarbenFuellen() {
    TStringList namen;
    Root().Farbenliste()->AlleFarbnamenToStrings(namen);
    for (QComboBox *box : {CbSuchfarbe, CbErsetzfarbe}) {
        // Clearing and refilling would emit currentIndexChanged, and the handler of CbSuchfarbe
        // would then throw away the results.
        const QSignalBlocker blocker(box);
        const QString gewaehlt = box->currentText();
        box->clear();
        box->addItems(namen.ToStringList());
        // Chooses the former name again, matching its exact spelling. If it has left the colour
        // list, findText gives -1 and the box stands without a choice.
        box->setCurrentIndex(box->findText(gewaehlt, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    }
}

// ---------------------------------------------------------------- searches

void TFormSucheErsetzen::LiniendickeSuchen() {
    // Both bounds belong to the range: with 0.02 to 0.05 a width of 0.03 is listed and 0.06 is
    // not. If the lower bound exceeds the upper one, nothing is found. Items without the field are
    // passed over before it is read.
    const QString feld = Feld(jxLng_cPmxDiLineWidth);
    const double von = EdLiniendickeVon->value(), bis = EdLiniendickeBis->value();
    Suche([&] {
        for (TPmxContainer *c : AlleContainer())
            for (int i = 0; i < c->DrawItemCount(); ++i) {
                TPmxDrawItem *item = c->DrawItemByIndex(i);
                if (!item->HasFieldname(feld)) continue;
                const double wert = item->GetFloatField(feld);
                if (von <= wert && wert <= bis) AddErgebnis(item, c, FloatToStrPoint(false, wert));
            }
    });
}

void TFormSucheErsetzen::TextSuchen() {
    // An item may keep its text in a field of lines, in a single text field or in both. The lines
    // are looked at first and the single text only if they gave no hit, so an item is listed at
    // most once.
    const QString feldZeilen = Feld(jxLng_cPmxDiTextLines), feldText = Feld(jxLng_cPmxDiText);
    const QString suchtext = EdSuchtext->text();
    Suche([&] {
        for (TPmxContainer *c : AlleContainer())
            for (int i = 0; i < c->DrawItemCount(); ++i) {
                TPmxDrawItem *item = c->DrawItemByIndex(i);
                QString zeile;
                bool gefunden = false;
                if (item->HasFieldname(feldZeilen)) {
                    TStringList zeilen;
                    item->GetStringLinesField(feldZeilen, zeilen);
                    gefunden = ZeileMitText(zeilen.ToStringList(), suchtext, zeile);
                }
                if (!gefunden && item->HasFieldname(feldText)) {
                    TStringList zeilen;
                    // Splits the single text into lines, so the result shows just the line with
                    // the hit: for a text of "Rahmen" and "Glas", the search for "glas" shows
                    // "Glas".
                    zeilen.SetText(item->GetStringField(feldText));
                    gefunden = ZeileMitText(zeilen.ToStringList(), suchtext, zeile);
                }
                if (gefunden) AddErgebnis(item, c, zeile);
            }
    });
}

void TFormSucheErsetzen::FehlerhaftePreiseSuchen() {
    // Covers pages only, not templates or object groups, because it walks the page list instead of
    // AlleContainer.
    Suche([&] {
        TVsk6DesiSeitenListe &seiten = *Root().Seitenliste();
        for (int s = 0; s < seiten.Count(); ++s) {
            TVsk6DesiSeite *seite = seiten.DesiSeiteFromIndex(s);
            // Has to come before the item loop, so that the prices are checked on the updated
            // elements.
            seite->VSKElementeAktualisieren();
            for (int i = 0; i < seite->DrawItemCount(); ++i) {
                auto *vsk = dynamic_cast<TPmxDIVSKData *>(seite->DrawItemByIndex(i));
                if (!vsk) continue;
                QString fehler;
                // A failed check lists the message it returned. A price that passes but is
                // practically zero is listed too; the tolerance catches remainders of floating
                // point sums, so 5e-12 counts as zero and 0.01 does not.
                if (!vsk->PreisOK(fehler)) AddErgebnis(vsk, seite, fehler);
                else if (std::abs(vsk->GlasUndZuschlagPreis()) < 1e-11) AddErgebnis(vsk, seite, QStringLiteral("0.00"));
            }
        }
    });
}

void TFormSucheErsetzen::BitmapsSuchen() {
    // Pictures with an id above 0 come from the picture list and are shown by their name. The
    // others carry their own image and are shown by resolution, for instance "Internes Bild
    // 300dpi".
    const TVsk6DesiPictureList &bilder = *Root().PictureListe();
    Suche([&] {
        for (TPmxContainer *c : AlleContainer())
            for (int i = 0; i < c->DrawItemCount(); ++i) {
                auto *bitmap = dynamic_cast<TPmxDIBitmap *>(c->DrawItemByIndex(i));
                if (!bitmap) continue;
                AddErgebnis(bitmap, c,
                            bitmap->PictureListId() > 0
                                ? QStringLiteral("Bildname: ") + bilder.NameById(bitmap->PictureListId())
                                : QStringLiteral("Internes Bild ") + QString::number(bitmap->GetDPI()) +
                                      QStringLiteral("dpi"));
            }
    });
}

void TFormSucheErsetzen::SchriftenSuchen() {
    // Fills the three font lists and leaves the results alone, so it does not go through Suche.
    // Hits appear once a used font is clicked.
    const TVsk6BusyScope busy(this);
    TStringList verwendet;
    Root().AllUsedFontsToStrings(verwendet);
    const QStringList schriften = QFontDatabase::families();
    LbVerwendeteSchriften->clear();
    LbVerwendeteSchriften->addItems(verwendet.ToStringList());
    LbSchriften->clear();
    LbSchriften->addItems(schriften);
    LbNichtInstallierteSchriften->clear();
    // Ignores case, because a document may spell a font differently from the system: "arial" is
    // not reported as missing when "Arial" is installed.
    for (const QString &name : verwendet.ToStringList())
        if (!schriften.contains(name, Qt::CaseInsensitive)) LbNichtInstallierteSchriften->addItem(name);
}

void TFormSucheErsetzen::SchriftSuchen(const QString &aFont) {
    // The result shows the spelling stored in the item, which can differ in case from aFont.
    const QString feld = Feld(jxLng_cPmxDiFontName);
    Suche([&] {
        for (TPmxContainer *c : AlleContainer())
            for (int i = 0; i < c->DrawItemCount(); ++i) {
                TPmxDrawItem *item = c->DrawItemByIndex(i);
                if (item->HasFieldname(feld) && Gleich(item->GetStringField(feld), aFont))
                    AddErgebnis(item, c, item->GetStringField(feld));
            }
    });
}

void TFormSucheErsetzen::FarbenSuchen() {
    // Fill and border are tested separately but give one result per item: if both are "Rot", the
    // value reads "Farbe: Rot / Randfarbe: Rot". With no colour chosen the comparison text is
    // empty, so items with an empty colour name match.
    const QString feldFarbe = Feld(jxLng_cPmxDiColorname), feldRand = Feld(jxLng_cPmxDiBorderColorname);
    const QString farbe = CbSuchfarbe->currentText();
    Suche([&] {
        for (TPmxContainer *c : AlleContainer())
            for (int i = 0; i < c->DrawItemCount(); ++i) {
                TPmxDrawItem *item = c->DrawItemByIndex(i);
                QStringList teile;
                if (item->HasFieldname(feldFarbe) && Gleich(item->GetStringField(feldFarbe), farbe))
                    teile << QStringLiteral("Farbe: ") + farbe;
                if (item->HasFieldname(feldRand) && Gleich(item->GetStringField(feldRand), farbe))
                    teile << QStringLiteral("Randfarbe: ") + farbe;
                if (!teile.isEmpty()) AddErgebnis(item, c, teile.join(QStringLiteral(" / ")));
            }
    });
}

void TFormSucheErsetzen::SchriftgroessenSuchen() {
    const TVsk6BusyScope busy(this);
    const QString feld = Feld(jxLng_cPmxDiTextHeightPoint);
    TPmxDrawItemSimpleList items;
    Root().GetAllDrawItems(items);
    QStringList groessen;
    for (TPmxDrawItem *item : items)
        if (item->HasFieldname(feld)) {
            // Sizes are told apart by their formatted text, so values that look the same appear
            // once. SchriftgroesseSuchen formats in the same way; both must stay alike, or a
            // clicked entry would no longer find its items.
            const QString text = FloatToStrPoint(false, item->GetFloatField(feld));
            if (!groessen.contains(text)) groessen << text;
        }
    groessen.sort();
    LbVerwendeteSchriftgroessen->clear();
    LbVerwendeteSchriftgroessen->addItems(groessen);
}

void TFormSucheErsetzen::SchriftgroesseSuchen(const QString &aSize) {
    const QString feld = Feld(jxLng_cPmxDiTextHeightPoint);
    Suche([&] {
        for (TPmxContainer *c : AlleContainer())
            for (int i = 0; i < c->DrawItemCount(); ++i) {
                TPmxDrawItem *item = c->DrawItemByIndex(i);
                if (!item->HasFieldname(feld)) continue;
                const QString text = FloatToStrPoint(false, item->GetFloatField(feld));
                if (Gleich(text, aSize)) AddErgebnis(item, c, text);
            }
    });
    // Offers the clicked size as the starting point for the new one. This input is not tied to
    // ClearErgebnisse, so the hits just found remain.
    EdSchriftgroesseNeu->SetValue(SafeStrToFloat(aSize));
}

// ---------------------------------------------------------------- replacements

std::vector<TSuchenErsetzenItemRec *> TFormSucheErsetzen::MarkierteNachFrage(const QString &aFrage) {
    // The pointers lead into fListArray and hold only until it is changed. Callers may alter the
    // records through them but must not start a search or clear the results while they use the
    // list.
    std::vector<TSuchenErsetzenItemRec *> markierte;
    // Any answer but Yes gives the empty list, so the loops of the callers change no item.
    if (MsgYesNoOwner(this, aFrage) != mrYes) return markierte;
    // Only results whose item still lives in its container.
    const std::vector<TPmxContainer *> container = AlleContainer();
    // The window can stay open while the drawing is edited, so the stored pointers may be stale.
    // The order of the tests is essential: the container is first looked up by address alone, and
    // only one that still exists is asked for the item.
    for (TSuchenErsetzenItemRec &rec : fListArray)
        if (rec.markiert && std::find(container.begin(), container.end(), rec.PmxContainer) != container.end() &&
            rec.PmxContainer->IndexOfDrawItem(rec.DrawItem) >= 0)
            markierte.push_back(&rec);
    return markierte;
}

void TFormSucheErsetzen::NachAenderung() {
    // Shows the values the replacement has written into the records. The boards draw from a cached
    // bitmap, so each open one has to renew it before the change becomes visible.
    Anzeigen();
    for (TPMXDesignBoard *board : OffeneBoards()) board->Model().RefreshCacheBmp();
}

void TFormSucheErsetzen::LiniendickeErsetzen() {
    // Writes the field without asking HasFieldname. This rests on the hits coming from
    // LiniendickeSuchen, which lists only items that have it.
    const QString feld = Feld(jxLng_cPmxDiLineWidth);
    for (TSuchenErsetzenItemRec *rec : MarkierteNachFrage(QStringLiteral("Soll die Liniendicke zugewiesen werden?"))) {
        rec->DrawItem->SetFloatField(feld, EdLiniendickeNeu->value());
        // Changes the record inside fListArray; the table shows it once NachAenderung runs.
        rec->Wert = QStringLiteral("geändert");
    }
    NachAenderung();
}

void TFormSucheErsetzen::TextErsetzen() {
    const QString feldZeilen = Feld(jxLng_cPmxDiTextLines), feldText = Feld(jxLng_cPmxDiText);
    const QString suchtext = EdSuchtext->text(), ersatz = EdErsetzentext->text();
    for (TSuchenErsetzenItemRec *rec : MarkierteNachFrage(QStringLiteral("Sollen der Text ersetzt werden?"))) {
        TPmxDrawItem *item = rec->DrawItem;
        // An empty search text would insert the replacement between all characters.
        if (!suchtext.isEmpty()) {
            // A single text that is not empty takes precedence, and the lines are then left
            // untouched. An item without that field, or with an empty one, is handled through its
            // lines.
            const QString text = item->HasFieldname(feldText) ? item->GetStringField(feldText) : QString();
            if (!text.isEmpty()) {
                // Replaces each occurrence and ignores case, as the search does: "Glas 4 mm" with
                // "glas" replaced by "ESG" becomes "ESG 4 mm". The copy is needed because replace
                // changes its string in place.
                item->SetStringField(feldText, QString(text).replace(suchtext, ersatz, Qt::CaseInsensitive));
            } else if (item->HasFieldname(feldZeilen)) {
                TStringList zeilen;
                item->GetStringLinesField(feldZeilen, zeilen);
                // The lines are joined, replaced in one pass and split again by SetText, so a
                // replacement that contains a line break yields additional lines.
                zeilen.SetText(zeilen.ToStringList().join(QStringLiteral("\r\n")).replace(suchtext, ersatz, Qt::CaseInsensitive));
                item->SetStringLinesField(feldZeilen, zeilen);
            }
        }
        rec->Wert = QStringLiteral("geändert");
    }
    NachAenderung();
}

void TFormSucheErsetzen::FarbenErsetzen() {
    const QString feldFarbe = Feld(jxLng_cPmxDiColorname), feldRand = Feld(jxLng_cPmxDiBorderColorname);
    const QString alt = CbSuchfarbe->currentText(), neu = CbErsetzfarbe->currentText();
    for (TSuchenErsetzenItemRec *rec : MarkierteNachFrage(QStringLiteral("Sollen die Farben ersetzt werden?"))) {
        // A hit may rest on only one of the two fields, so each is compared again before it is
        // written. With "Rot" replaced by "Grün", an item with fill "Rot" and border "Blau" keeps
        // its blue border. Only the names are written here, not the colour values.
        for (const QString &feld : {feldFarbe, feldRand})
            if (rec->DrawItem->HasFieldname(feld) && Gleich(rec->DrawItem->GetStringField(feld), alt))
                rec->DrawItem->SetStringField(feld, neu);
        rec->Wert = QStringLiteral("geändert");
    }
    NachAenderung();
}

void TFormSucheErsetzen::SchriftgroesseErsetzen() {
    // Checked before the question, so the user is not asked to confirm a change without any
    // target.
    if (ListErgebnisse->selectionModel()->selectedRows().isEmpty()) {
        MsgInfoOwner(this, QStringLiteral("Es ist kein Eintrag markiert."));
        return;
    }
    const QString feld = Feld(jxLng_cPmxDiTextHeightPoint);
    for (TSuchenErsetzenItemRec *rec : MarkierteNachFrage(QStringLiteral("Soll die Schriftgröße zugewiesen werden?"))) {
        rec->DrawItem->SetFloatField(feld, EdSchriftgroesseNeu->value());
        // Appends instead of overwriting, so the former size stays readable: "12" becomes "12 ->
        // geändert".
        rec->Wert += QStringLiteral(" -> geändert");
    }
    NachAenderung();
}

void TFormSucheErsetzen::SchriftErsetzen() {
    // Takes the current entries of the two lists, not the marked results, and does nothing until
    // both have one.
    const QListWidgetItem *alt = LbVerwendeteSchriften->currentItem();
    const QListWidgetItem *neu = LbSchriften->currentItem();
    if (!alt || !neu) return;
    const TVsk6BusyScope busy(this);
    const QString feld = Feld(jxLng_cPmxDiFontName);
    TPmxDrawItemSimpleList items;
    Root().GetAllDrawItems(items);
    // Goes over the items of the whole document. The list entries stay valid during the loop
    // because nothing here refills the lists; they show the new state only after SchriftenSuchen
    // has run again.
    for (TPmxDrawItem *item : items)
        if (item->HasFieldname(feld) && Gleich(item->GetStringField(feld), alt->text()))
            item->SetStringField(feld, neu->text());
    NachAenderung();
}

void TFormSucheErsetzen::FarbnamenZuweisen() {
    // Asks first, because the assignment covers the whole document regardless of the results.
    if (MsgYesNoOwner(this, QStringLiteral("Sollen die Farbnamen zugewiesen werden?")) != mrYes) return;
    {
        // The inner block ends the busy scope before the closing message, so the dialog does not
        // appear while the window is still busy.
        const TVsk6BusyScope busy(this);
        const TVsk6DesignerFarbenliste &farben = *Root().Farbenliste();
        // Pairs each name field with the field of its colour value, fill first and then border, so
        // one loop serves both.
        const std::pair<QString, QString> felder[] = {{Feld(jxLng_cPmxDiColorname), Feld(jxLng_cPmxDiColor)},
                                                      {Feld(jxLng_cPmxDiBorderColorname), Feld(jxLng_cPmxDiBorderColor)}};
        TPmxDrawItemSimpleList items;
        Root().GetAllDrawItems(items);
        for (TPmxDrawItem *item : items)
            for (const auto &[name, farbe] : felder)
                if (item->HasFieldname(name) && item->HasFieldname(farbe) && item->GetStringField(name).isEmpty())
                    item->SetStringField(name, farben.FarbnameFromColor(item->GetColorField(farbe)));
        NachAenderung();
    }
    MsgInfoOwner(this, QStringLiteral("Fertig"));
}

void TFormSucheErsetzen::ErgebnisOeffnen(int aRow) {
    // The row comes from the table or from a caller and may have no record; such a row is ignored.
    if (aRow < 0 || aRow >= int(fListArray.size())) return;
    const TSuchenErsetzenItemRec &rec = fListArray[aRow];
    // Finds the page by the copied container name and passes on the copied item name, so the
    // stored pointers are not touched and the result may be stale. If no page bears the name,
    // nothing opens.
    if (TVsk6DesiSeite *seite = Root().Seitenliste()->DesiSeiteFromName(rec.SeitenObjektName))
        TFormDesiSeite::Execute(seite, rec.Element);
}
