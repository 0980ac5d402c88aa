/*
 * Widgets that edit what a page stores as its variables: lens and surcharge slots, free texts,
 * diameter texts and range limits on the tabs of one frame, and the page's hidden items in a
 * second, separate frame. The tabbed frame hands the page's variables object and shared catalogue
 * name lists to its slots, and a user's edit writes the controls back into that same object. Slots
 * then report to the tabbed frame, which compares the object's serialised bytes with those last
 * reported and passes on real differences. Slot indices count from 1 and must be set before a slot
 * loads; fFilling stops a load from being written back.
 */
#include "app/pages/pagevariableframes.h"

#include "app/core/logging.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaswirkung.h"
#include "app/pages/windowhelpers.h"
#include "catalogue/types/enums.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "foundation/exceptions.h"
#include "foundation/stringhelpers.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/inputdlg.h"
#include "foundation/widgets/numedit.h"
#include "Pmx/filer.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Rows "1" to "5" in order, so a row's index is its number less one: index 2 is number 3. The load
// (PriceAssignmentIndex) and the EditToData methods, which add 1 again, both rely on this.
QComboBox *PriceAssignmentCombo(QWidget *aParent) {
    auto *combo = new QComboBox(aParent);
    combo->setObjectName(QStringLiteral("CbPreiszuordnungsNr"));
    combo->setToolTip(QStringLiteral("Preiszuordnungsnummer"));
    for (int i = 1; i <= 5; ++i) combo->addItem(QString::number(i));
    return combo;
}

// Item number - 1; a number outside 1..5 selects "1".
int PriceAssignmentIndex(int aNumber) { return aNumber >= 1 && aNumber <= 5 ? aNumber - 1 : 0; }

// setText never emits textEdited but does emit textChanged; the block silences that too, so a
// value set by the program is not mistaken for typing by a listener.
void SetText(QLineEdit *aEdit, const QString &aText) {
    const QSignalBlocker block(aEdit);
    aEdit->setText(aText);
}

// The catalogue is reached through the root object the variables belong to. Null comes back for a
// null object as well as for one without a root, so callers test a single result.
const Tvsk6Dataobject *CatalogueOf(const TVsk6DesignerSeitenVariablenObject *aObject) {
    if (!aObject) return nullptr;
    TVsk6DesignerBaseObject *root = aObject->Vsk6DesignerBaseObject();
    return root ? root->Vsk6Dataobject() : nullptr;
}

// Without a catalogue this lookup and the three below give an empty string instead of failing, so
// a slot can still load: its code fields show the stored codes, and only the names stay empty.
QString LensCodeOf(const Tvsk6Dataobject *aCatalogue, const QString &aName) {
    return aCatalogue ? aCatalogue->Glasliste().GlasEdvCodeByName(aName, 1, blkLang) : QString();
}
QString LensNameOf(const Tvsk6Dataobject *aCatalogue, const QString &aCode) {
    return aCatalogue ? aCatalogue->Glasliste().GlasnameByEdvCode(aCode, 1, blkLang) : QString();
}
QString CoatingCodeOf(const Tvsk6Dataobject *aCatalogue, const QString &aName) {
    return aCatalogue ? aCatalogue->Beschichtungsliste().BeschichtungsEdvCodeByName(aName, 1, QString()) : QString();
}
QString CoatingNameOf(const Tvsk6Dataobject *aCatalogue, const QString &aCode) {
    return aCatalogue ? aCatalogue->Beschichtungsliste().BeschichtungsNameByEdvCode(aCode) : QString();
}

// A drop-down that refills itself when it opens.
class TDropDownComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // QComboBox has no signal for the opening of its list, so the owner sets a callback here. It
    // may stay empty; the box then behaves like a plain QComboBox.
    std::function<void()> OnDropDown;
    void showPopup() override {
        // The refill has to come before the base call, since the popup is laid out from the rows
        // present at that moment.
        if (OnDropDown) jxGuarded(lcApp(), this, OnDropDown);
        QComboBox::showPopup();
    }
};

} // namespace

// Reads the name lists once so that one load can share them among its slots. A null catalogue is
// allowed and gives two lists holding just the empty entry.
TCatalogueNames TCatalogueNames::FromCatalogue(const Tvsk6Dataobject *aCatalogue) {
    TCatalogueNames names;
    if (aCatalogue) {
        aCatalogue->Glasliste().GlasBezeichnungenToStrings(names.Lenses, false);
        names.Lenses.sort();
    }
    // Row 0 is the empty entry meaning "no lens"; clearing a slot selects row 0 and depends on it.
    // It goes in after the sort and outside the test, so it is there without a catalogue too.
    names.Lenses.prepend(QString());
    names.Coatings = CoatingsOf(aCatalogue);
    return names;
}

// Kept apart from FromCatalogue because a surcharge slot needs the coatings alone when its list
// opens; the lens names are then not read.
QStringList TCatalogueNames::CoatingsOf(const Tvsk6Dataobject *aCatalogue) {
    QStringList names;
    if (aCatalogue) {
        TStringList coatings;
        aCatalogue->Beschichtungsliste().AlleBeschichtungsnamenToStrings(
            coatings, false, kfRk7Sf6, kPageMaterials, kPageCoatingTypes, 0, true, false, QString(), false);
        names = coatings.ToStringList();
    }
    // As with the lenses, the empty entry comes first and stands for "no surcharge".
    names.prepend(QString());
    return names;
}

// ---------------------------------------------------------------- hidden items

TFrameSeitenVariablenAusgeblendeteElemente::TFrameSeitenVariablenAusgeblendeteElemente(QWidget *aParent)
    : QWidget(aParent), fAllItems(std::make_unique<TStringList>()) {
    setObjectName(QStringLiteral("FrameSeitenVariablenAusgeblendeteElemente"));
}

// Defaulted here rather than in the class, because the unique_ptr needs the complete TStringList
// type to delete it, and this file includes it.
TFrameSeitenVariablenAusgeblendeteElemente::~TFrameSeitenVariablenAusgeblendeteElemente() = default;

void TFrameSeitenVariablenAusgeblendeteElemente::showEvent(QShowEvent *aEvent) {
    EnsureControls();
    QWidget::showEvent(aEvent);
}

// Builds the controls on first need, not in the constructor. Showing the frame, filling the lists
// or a button handler may each come first, so each calls this before touching a control.
void TFrameSeitenVariablenAusgeblendeteElemente::EnsureControls() {
    // The left list serves as the mark that everything is built; later calls return here, which
    // keeps the controls and their connections from being made twice.
    if (LbAngezeigteElemente) return;
    LbAngezeigteElemente = new QListWidget(this);
    LbAngezeigteElemente->setObjectName(QStringLiteral("LbAngezeigteElemente"));
    LbAusgeblendeteElemente = new QListWidget(this);
    LbAusgeblendeteElemente->setObjectName(QStringLiteral("LbAusgeblendeteElemente"));
    for (QListWidget *list : {LbAngezeigteElemente, LbAusgeblendeteElemente})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BtnAusgeblendeteElementeZufuegen = new QPushButton(QStringLiteral(">"), this);
    BtnAusgeblendeteElementeZufuegen->setObjectName(QStringLiteral("BtnAusgeblendeteElementeZufuegen"));
    BtnAusgeblendeteElementeEntfernen = new QPushButton(QStringLiteral("<"), this);
    BtnAusgeblendeteElementeEntfernen->setObjectName(QStringLiteral("BtnAusgeblendeteElementeEntfernen"));
    EdFilter = new QLineEdit(this);
    EdFilter->setObjectName(QStringLiteral("EdFilter"));

    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Filter"), this));
    filter->addWidget(EdFilter, 1);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("alle Elemente"), this));
    left->addWidget(LbAngezeigteElemente);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnAusgeblendeteElementeZufuegen);
    buttons->addWidget(BtnAusgeblendeteElementeEntfernen);
    buttons->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Ausgeblendete Elemente"), this));
    right->addWidget(LbAusgeblendeteElemente);
    // The left list takes half the width beside the button column.
    auto *lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    lists->addLayout(buttons);
    lists->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addLayout(lists, 1);

    // A double click on an item does the same as the button beside its list, since both end in the
    // same handler, which works on the selection.
    connect(BtnAusgeblendeteElementeZufuegen, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnAusgeblendeteElementeZufuegenClick(); }));
    connect(LbAngezeigteElemente, &QListWidget::itemDoubleClicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnAusgeblendeteElementeZufuegenClick(); }));
    connect(BtnAusgeblendeteElementeEntfernen, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnAusgeblendeteElementeEntfernenClick(); }));
    connect(LbAusgeblendeteElemente, &QListWidget::itemDoubleClicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnAusgeblendeteElementeEntfernenClick(); }));
    connect(EdFilter, &QLineEdit::textChanged, this, jxGuardedSlot(lcApp(), this, [this] { EdFilterChange(); }));
    // Made while the frame is shown: the controls are shown and laid out at once.
    if (isVisible()) {
        // Qt does not show children added to a parent that is already visible. Without this loop,
        // controls built from showEvent or from a later fill would stay hidden until the frame was
        // hidden and shown again.
        for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) control->show();
        layout->activate();
    }
}

// Gives a reference, so callers need no null test of their own; without a page it throws. Code
// that may run before a page is set tests the field first, as EdFilterChange does.
TVsk6DesiSeite &TFrameSeitenVariablenAusgeblendeteElemente::Vsk6DesiSeite() const {
    if (!fVsk6DesiSeite)
        throw Exception(QStringLiteral("TFrameSeitenVariablenAusgeblendeteElemente.GetVsk6DesiSeite -> FVsk6DesiSeite = NIL"));
    return *fVsk6DesiSeite;
}

// The page is kept as a plain pointer and not owned here. The lists are rebuilt at once, which
// needs a page: the rescan goes through the throwing accessor.
void TFrameSeitenVariablenAusgeblendeteElemente::SetVsk6DesiSeite(TVsk6DesiSeite *aPage) {
    fVsk6DesiSeite = aPage;
    RescanAlleElemente();
}

// Reads the item names afresh from the page and then refills both lists. Call it when the page's
// items or its hidden list have changed; a changed filter alone needs only Refill, which works on
// the names already held.
void TFrameSeitenVariablenAusgeblendeteElemente::RescanAlleElemente() {
    fAllItems->Clear();
    Vsk6DesiSeite().GetItemNames(*fAllItems, false);
    Refill();
}

// The filter can be typed into before a page is set; Refill would then throw, so the text just
// waits in the field until a page arrives.
void TFrameSeitenVariablenAusgeblendeteElemente::EdFilterChange() {
    if (fVsk6DesiSeite) Refill();
}

// Splits the page's items over the two lists, both narrowed by the filter text. With items A, B, C
// and B hidden, an empty filter leaves A and C on the left and B on the right.
void TFrameSeitenVariablenAusgeblendeteElemente::Refill() {
    if (fFilling) return;
    EnsureControls();
    fFilling = true;
    const QString filter = EdFilter->text();
    // A reference to the page's own list, not a copy; it is only read here, and the filtering
    // works on local lists.
    const TStringList &hidden = *Vsk6DesiSeite().SeitenVariablen().AusgeblendeteItems();
    TStringList left;
    FilterStrings(*fAllItems, left, filter);
    RemoveStrings(left, hidden);
    TStringList right;
    FilterStrings(hidden, right, filter);
    // A hidden name whose item is no longer on the page is left out of the right list. It stays in
    // the page's own hidden list, which is not altered here.
    KeepStringsInList(right, *fAllItems);
    for (auto [list, texts] : {std::pair{LbAngezeigteElemente, &left}, std::pair{LbAusgeblendeteElemente, &right}}) {
        // Painting is held back while the rows are exchanged, so a long list is drawn once and not
        // row by row.
        list->setUpdatesEnabled(false);
        list->clear();
        for (int i = 0; i < texts->Count(); ++i) list->addItem((*texts)[i]);
        list->setUpdatesEnabled(true);
    }
    fFilling = false;
}

// Hides the items selected on the left. The left list leaves out names already hidden, so what is
// added here was not in the hidden list before.
void TFrameSeitenVariablenAusgeblendeteElemente::BtnAusgeblendeteElementeZufuegenClick() {
    if (fFilling) return;
    EnsureControls();
    TStringList chosen;
    // The names are copied out first, because the rescan below empties the list they are selected
    // in.
    ListBoxSelectedToStrings(LbAngezeigteElemente, chosen);
    TStringList &hidden = *Vsk6DesiSeite().SeitenVariablen().AusgeblendeteItems();
    for (int i = 0; i < chosen.Count(); ++i) hidden.Add(chosen[i]);
    RescanAlleElemente();
    // Reported after the rescan, so a listener finds the page and both lists in their final state.
    // A click with nothing selected reports nothing.
    if (chosen.Count() > 0 && fOnDataChange) fOnDataChange(this);
}

// The counterpart of the click above: takes the selected names out of the page's hidden list, so
// that the rescan puts them back on the left. Hidden names that are filtered out or not on the
// page cannot be selected and so remain hidden.
void TFrameSeitenVariablenAusgeblendeteElemente::BtnAusgeblendeteElementeEntfernenClick() {
    if (fFilling) return;
    EnsureControls();
    TStringList chosen;
    ListBoxSelectedToStrings(LbAusgeblendeteElemente, chosen);
    RemoveStrings(*Vsk6DesiSeite().SeitenVariablen().AusgeblendeteItems(), chosen);
    RescanAlleElemente();
    if (chosen.Count() > 0 && fOnDataChange) fOnDataChange(this);
}

// ---------------------------------------------------------------- lens slot

TFrameSeitenvariablenGlas::TFrameSeitenvariablenGlas(QWidget *aParent) : QWidget(aParent) {
    // The controls stand below one another in the order they are created here, because the helpers
    // below add each one to the layout at once. Changing the order of the calls changes the look
    // of the slot.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    CbPreiszuordnungsNr = PriceAssignmentCombo(this);
    layout->addWidget(CbPreiszuordnungsNr);
    for (int t = 0; t < kTitelCount; ++t) {
        EdTitel[t] = new QLineEdit(this);
        EdTitel[t]->setObjectName(QStringLiteral("EdTitel%1").arg(t + 1));
        EdTitel[t]->setToolTip(QStringLiteral("Titel %1").arg(t + 1));
        EdTitel[t]->setPlaceholderText(EdTitel[t]->toolTip());
        layout->addWidget(EdTitel[t]);
        // The slot listens to signals Qt emits for user actions alone: textEdited, activated and
        // clicked. Values set by the program in DataToEdit therefore do not come back as edits.
        connect(EdTitel[t], &QLineEdit::textEdited, this, jxGuardedSlot(lcApp(), this, [this] { EditToData(); }));
    }
    auto combo = [this, layout](const char *aName, const QString &aHint) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(aName));
        c->setToolTip(aHint);
        // The width follows a fixed number of characters and not the longest row; otherwise one
        // long lens name would widen the whole slot.
        c->setMinimumContentsLength(12);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        layout->addWidget(c);
        return c;
    };
    auto edit = [this, layout](const char *aName) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(aName));
        layout->addWidget(e);
        return e;
    };
    CbGlas = combo("CbGlas", QStringLiteral("Glasname"));
    EdGlasEdv = edit("EdGlasEdv");
    CbDurchmesser = combo("CbDurchmesser", QStringLiteral("Durchmesser"));
    CbDurchmesserAlternativ = combo("CbDurchmesserAlternativ", QStringLiteral("alternativer Durchmesser"));
    for (int z = 0; z < kZuschlagCount; ++z) {
        // The temporary Latin-1 name lives until the end of this statement, and the helper turns
        // it into a QString of its own, so no pointer to it is kept.
        CbZuschlag[z] = combo(QStringLiteral("CbZuschlag%1").arg(z + 1).toLatin1().constData(),
                              QStringLiteral("Zuschlag %1").arg(z + 1));
        // Only the first two surcharges have a code field beside the name. The connections and the
        // loops over EdZuschlagEdv follow the same split at 2.
        if (z < 2)
            EdZuschlagEdv[z] = edit(QStringLiteral("EdZuschlagEdv%1").arg(z + 1).toLatin1().constData());
    }
    ChkDurchmesserRundeElliptischZusammenfassen = new QCheckBox(QStringLiteral("DM Rund und Elliptisch zus."), this);
    ChkDurchmesserRundeElliptischZusammenfassen->setObjectName(QStringLiteral("ChkDurchmesserRundeElliptischZusammenfassen"));
    layout->addWidget(ChkDurchmesserRundeElliptischZusammenfassen);
    EdPreismultiplikator = new TNumEdit(this);
    EdPreismultiplikator->setObjectName(QStringLiteral("EdPreismultiplikator"));
    EdPreismultiplikator->SetDecimals(3);
    EdPreismultiplikator->SetValue(1);
    layout->addWidget(EdPreismultiplikator);
    BtnLoeschen = new QPushButton(QStringLiteral("löschen"), this);
    BtnLoeschen->setObjectName(QStringLiteral("BtnLoeschen"));
    layout->addWidget(BtnLoeschen);
    layout->addStretch();

    connect(CbGlas, &QComboBox::activated, this, jxGuardedSlot(lcApp(), this, [this] { CbGlasChange(); }));
    connect(EdGlasEdv, &QLineEdit::textEdited, this, jxGuardedSlot(lcApp(), this, [this] { EdGlasEdvChange(); }));
    for (int z = 0; z < kZuschlagCount; ++z) {
        // The first two surcharges need a handler that also updates their code field; the others
        // have none and go straight to EditToData. The handlers get the surcharge number counted
        // from 1, so z = 0 is passed as 1.
        if (z < 2) {
            connect(CbZuschlag[z], &QComboBox::activated, this,
                    jxGuardedSlot(lcApp(), this, [this, z] { CbZuschlagChange(z + 1); }));
            connect(EdZuschlagEdv[z], &QLineEdit::textEdited, this,
                    jxGuardedSlot(lcApp(), this, [this, z] { EdZuschlagEdvChange(z + 1); }));
        } else {
            connect(CbZuschlag[z], &QComboBox::activated, this, jxGuardedSlot(lcApp(), this, [this] { EditToData(); }));
        }
    }
    for (QComboBox *c : {CbPreiszuordnungsNr, CbDurchmesser, CbDurchmesserAlternativ})
        connect(c, &QComboBox::activated, this, jxGuardedSlot(lcApp(), this, [this] { EditToData(); }));
    connect(ChkDurchmesserRundeElliptischZusammenfassen, &QCheckBox::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { EditToData(); }));
    connect(EdPreismultiplikator, &QLineEdit::textEdited, this, jxGuardedSlot(lcApp(), this, [this] { EditToData(); }));
    connect(BtnLoeschen, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] { BtnLoeschenClick(); }));
}

// Every access to the variables goes through here. It throws, naming the calling method, while the
// slot has no index (0 stands for "not set") or no object, so a slot that was never set up cannot
// write into a wrong place.
TVsk6DesignerSeitenVariablenObject &TFrameSeitenvariablenGlas::Object(const char *aMethod) const {
    if (fGlasIndex == 0)
        throw Exception(QStringLiteral("TFrameSeitenvariablenGlas.") + QLatin1String(aMethod) +
                        QStringLiteral(" -> GlasIndex=0"));
    if (!fObject)
        throw Exception(QStringLiteral("TFrameSeitenvariablenGlas.") + QLatin1String(aMethod) +
                        QStringLiteral(" -> Vsk6DesignerSeitenVariablenObject = NIL"));
    return *fObject;
}

const Tvsk6Dataobject *TFrameSeitenvariablenGlas::Catalogue() const { return CatalogueOf(fObject); }

// Loads the slot from the variables object. aNames carries name lists the caller has already read;
// with null the slot reads them from the catalogue itself, which is the slower way when many slots
// are loaded.
void TFrameSeitenvariablenGlas::DataToEdit(const TCatalogueNames *aNames) {
    TVsk6DesignerSeitenVariablenObject &obj = Object("DataToEdit");
    const int i = fGlasIndex;
    // The former value is put back at the end instead of false, so a load started within another
    // fill does not lift the outer one's protection too early.
    const bool filling = fFilling;
    fFilling = true;
    PushCursorHourGlass();
    // Runs on every way out, also when a getter throws; otherwise the hourglass would stay and the
    // slot would ignore all further edits.
    const auto restore = qScopeGuard([&] {
        PopCursor();
        fFilling = filling;
    });
    const TCatalogueNames own = aNames ? TCatalogueNames() : TCatalogueNames::FromCatalogue(Catalogue());
    const TCatalogueNames &names = aNames ? *aNames : own;
    CbPreiszuordnungsNr->setCurrentIndex(PriceAssignmentIndex(obj.GetGlasPreiszuordnungsNr(i)));
    for (int t = 0; t < kTitelCount; ++t) SetText(EdTitel[t], obj.GetGlasTitel(t + 1, i));
    RefillCombo(CbGlas, names.Lenses);
    // The name as loaded is remembered so that EditToData can tell a lens the user chose from one
    // that merely was displayed.
    fLoadedLens = LensNameOf(Catalogue(), obj.GetGlasEDV(i));
    SelectComboText(CbGlas, fLoadedLens, TComboText::Sorted);
    // Shows the stored code itself, not one derived from the name, so a code for which the
    // catalogue gives no name is still visible.
    SetText(EdGlasEdv, obj.GetGlasEDV(i));
    // Must follow the selection of the lens, whose text it reads, and precede the selection of the
    // diameters, whose rows it fills.
    FillDiameters();
    SelectComboText(CbDurchmesser, obj.GetGlasDurchmesserStr(i));
    SelectComboText(CbDurchmesserAlternativ, obj.GetGlasDurchmesserAlternativStr(i));
    for (int z = 0; z < kZuschlagCount; ++z) {
        RefillCombo(CbZuschlag[z], names.Coatings);
        fLoadedSurcharge[z] = CoatingNameOf(Catalogue(), obj.GetGlasZuschlagEdv(z + 1, i));
        SelectComboText(CbZuschlag[z], fLoadedSurcharge[z], TComboText::Sorted);
    }
    for (int z = 0; z < 2; ++z) SetText(EdZuschlagEdv[z], obj.GetGlasZuschlagEdv(z + 1, i));
    {
        const QSignalBlocker block(ChkDurchmesserRundeElliptischZusammenfassen);
        ChkDurchmesserRundeElliptischZusammenfassen->setChecked(obj.GetGlasDurchmesserVorgabeRundElliptischZusammenfassen(i));
    }
    const QSignalBlocker block(EdPreismultiplikator);
    EdPreismultiplikator->SetValue(obj.GetGlasPreismultiplikator(i));
}

// Both diameter lists are offered from the lens now selected in the combo, not from the stored
// one. Without a catalogue or a matching lens the texts stay empty, and both combos are emptied
// rather than left with the diameters of the previous lens.
void TFrameSeitenvariablenGlas::FillDiameters() {
    QStringList texts;
    if (const Tvsk6Dataobject *catalogue = Catalogue())
        if (const Tvsk6DataGlas *lens = catalogue->Glasliste().GlasObjectByName(ComboBoxGetText(CbGlas), 1, blkLang))
            lens->WirkungsListe().GlasDruchmesserToStrings(texts, nullptr, 0, false, 0, 0, 0, 0, false, true, false);
    RefillCombo(CbDurchmesser, texts);
    RefillCombo(CbDurchmesserAlternativ, texts);
}

// Writes all controls of the slot into the object, whichever one was edited, then reports. During
// a load it does nothing, as the controls are then only partly filled.
void TFrameSeitenvariablenGlas::EditToData() {
    if (fFilling) return;
    TVsk6DesignerSeitenVariablenObject &obj = Object("EditToData");
    const int i = fGlasIndex;
    // Index 0 to 4 back to number 1 to 5. A stored number outside that range was loaded as index
    // 0, so it is written back as 1.
    obj.SetGlasPreiszuordnungsNr(i, CbPreiszuordnungsNr->currentIndex() + 1);
    for (int t = 0; t < kTitelCount; ++t) obj.SetGlasTitel(t + 1, i, EdTitel[t]->text());
    const QString lens = ComboBoxGetText(CbGlas);
    // The code is looked up again only for a changed name. Suppose a stored code has no name in
    // the catalogue: the combo and fLoadedLens are both empty, so they match, and editing a title
    // leaves that code alone instead of overwriting it with an empty one.
    if (lens != fLoadedLens) obj.SetGlasEDV(i, LensCodeOf(Catalogue(), lens));
    fLoadedLens = lens;
    obj.SetGlasDurchmesserStr(i, ComboBoxGetText(CbDurchmesser));
    obj.SetGlasDurchmesserAlternativStr(i, ComboBoxGetText(CbDurchmesserAlternativ));
    for (int z = 0; z < kZuschlagCount; ++z) {
        const QString name = ComboBoxGetText(CbZuschlag[z]);
        // The same rule as for the lens, kept separately for each surcharge: an unchanged name
        // leaves the stored code untouched.
        if (name != fLoadedSurcharge[z]) obj.SetGlasZuschlagEdv(z + 1, i, CoatingCodeOf(Catalogue(), name));
        fLoadedSurcharge[z] = name;
    }
    obj.SetGlasDurchmesserVorgabeRundElliptischZusammenfassen(i, ChkDurchmesserRundeElliptischZusammenfassen->isChecked());
    obj.SetGlasPreismultiplikator(i, EdPreismultiplikator->value());
    if (fOnDataChange) fOnDataChange(this);
}

// The user picked a lens: the code field and the diameters follow it. EditToData comes last, so
// that it stores the diameters as the combos show them after the refill and not those of the lens
// before.
void TFrameSeitenvariablenGlas::CbGlasChange() {
    SetText(EdGlasEdv, LensCodeOf(Catalogue(), ComboBoxGetText(CbGlas)));
    FillDiameters();
    EditToData();
}

void TFrameSeitenvariablenGlas::EdGlasEdvChange() {
    SelectComboText(CbGlas, LensNameOf(Catalogue(), EdGlasEdv->text()), TComboText::Sorted);
}

// aNumber is 1 or 2, the surcharges that have a code field; the arrays count from 0. The code
// field is brought in line with the chosen name before the slot is stored.
void TFrameSeitenvariablenGlas::CbZuschlagChange(int aNumber) {
    SetText(EdZuschlagEdv[aNumber - 1], CoatingCodeOf(Catalogue(), ComboBoxGetText(CbZuschlag[aNumber - 1])));
    EditToData();
}

void TFrameSeitenvariablenGlas::EdZuschlagEdvChange(int aNumber) {
    SelectComboText(CbZuschlag[aNumber - 1], CoatingNameOf(Catalogue(), EdZuschlagEdv[aNumber - 1]->text()),
                    TComboText::Sorted);
}

// Sets the slot back to its defaults and stores them. The object is fetched first, so a slot
// without index or object throws before any control has been cleared.
void TFrameSeitenvariablenGlas::BtnLoeschenClick() {
    TVsk6DesignerSeitenVariablenObject &obj = Object("BtnLoeschenClick");
    CbPreiszuordnungsNr->setCurrentIndex(0);
    for (QLineEdit *e : EdTitel) SetText(e, QString());
    for (QComboBox *c : {CbGlas, CbDurchmesser, CbDurchmesserAlternativ}) {
        const QSignalBlocker block(c);
        // Row 0 is the empty entry in the lens and surcharge combos; -1 covers a combo with no
        // rows at all.
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
    for (QComboBox *c : CbZuschlag) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
    for (QLineEdit *e : EdZuschlagEdv) SetText(e, QString());
    SetText(EdGlasEdv, QString());
    ChkDurchmesserRundeElliptischZusammenfassen->setChecked(false);
    // 1 is the neutral factor and also the value the field starts with.
    EdPreismultiplikator->SetValue(1);
    // The codes go too, also those the catalogue does not know.
    obj.SetGlasEDV(fGlasIndex, QString());
    // The remembered names must go along with the codes. If an old name stayed, EditToData would
    // compare the now empty combo with it and take the clearing for a new choice by the user.
    fLoadedLens.clear();
    for (int z = 0; z < kZuschlagCount; ++z) {
        obj.SetGlasZuschlagEdv(z + 1, fGlasIndex, QString());
        fLoadedSurcharge[z].clear();
    }
    // The diameter lists still belong to the lens just cleared; they are filled anew for the empty
    // lens before EditToData reads them. That last call stores the remaining fields and sends the
    // one report.
    FillDiameters();
    EditToData();
}

// ---------------------------------------------------------------- surcharge slot

TFrameSeitenvariablenZuschlag::TFrameSeitenvariablenZuschlag(QWidget *aParent) : QWidget(aParent) {
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    CbPreiszuordnungsNr = PriceAssignmentCombo(this);
    auto *surcharge = new TDropDownComboBox(this);
    // The callback may capture this without further care, as the combo is a child of the frame and
    // is destroyed with it.
    surcharge->OnDropDown = [this] { CbZuschlagDropDown(); };
    CbZuschlag = surcharge;
    CbZuschlag->setObjectName(QStringLiteral("CbZuschlag"));
    CbZuschlag->setMinimumContentsLength(16);
    CbZuschlag->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    EdZuschlagEdvCode = new QLineEdit(this);
    EdZuschlagEdvCode->setObjectName(QStringLiteral("EdZuschlagEdvCode"));
    auto *material = new TDropDownComboBox(this);
    material->OnDropDown = [this] { CbMaterialDropDown(); };
    CbMaterial = material;
    CbMaterial->setObjectName(QStringLiteral("CbMaterial"));
    EdTitel1 = new QLineEdit(this);
    EdTitel1->setObjectName(QStringLiteral("EdTitel1"));
    EdTitel2 = new QLineEdit(this);
    EdTitel2->setObjectName(QStringLiteral("EdTitel2"));
    layout->addWidget(CbPreiszuordnungsNr, 0, 0);
    layout->addWidget(CbZuschlag, 0, 1);
    layout->addWidget(EdZuschlagEdvCode, 1, 0);
    layout->addWidget(CbMaterial, 1, 1);
    layout->addWidget(EdTitel1, 2, 0, 1, 2);
    layout->addWidget(EdTitel2, 3, 0, 1, 2);

    // Only the surcharge combo passes true, since it alone has a code field that must follow the
    // choice.
    connect(CbZuschlag, &QComboBox::activated, this,
            jxGuardedSlot(lcApp(), this, [this] { CbDataChange(CbZuschlag, true); }));
    for (QComboBox *c : {CbPreiszuordnungsNr, CbMaterial})
        connect(c, &QComboBox::activated, this, jxGuardedSlot(lcApp(), this, [this, c] { CbDataChange(c, false); }));
    for (QLineEdit *e : {EdTitel1, EdTitel2})
        connect(e, &QLineEdit::textEdited, this, jxGuardedSlot(lcApp(), this, [this, e] { CbDataChange(e, false); }));
    connect(EdZuschlagEdvCode, &QLineEdit::textEdited, this,
            jxGuardedSlot(lcApp(), this, [this] { EdZuschlagEdvCodeChange(); }));
}

// As in the lens slot, an index of 0 or a missing object ends in an exception that names the
// calling method.
TVsk6DesignerSeitenVariablenObject &TFrameSeitenvariablenZuschlag::Object(const char *aMethod) const {
    const QString prefix = QStringLiteral("TFrameSeitenvariablenZuschlag.") + QLatin1String(aMethod);
    if (!fObject) throw Exception(prefix + QStringLiteral(" -> Vsk6DesignerSeitenVariablenObject = NIL"));
    if (fZuschlagIndex == 0) throw Exception(prefix + QStringLiteral(" -> ZuschlagIndex=0"));
    return *fObject;
}

const Tvsk6Dataobject *TFrameSeitenvariablenZuschlag::Catalogue() const { return CatalogueOf(fObject); }

// Loads at once, so SetZuschlagIndex has to come before this call; with the index still 0 the load
// throws.
void TFrameSeitenvariablenZuschlag::SetVsk6DesignerSeitenVariablenObject(TVsk6DesignerSeitenVariablenObject *aObject,
                                                                         const TCatalogueNames *aNames) {
    fObject = aObject;
    DataToEdit(aNames);
}

// Loads the slot from the object. Unlike the lens slot it does not read the catalogue's lists
// itself when aNames is null: the rows then stay as they are, and the drop-down fetches them when
// opened.
void TFrameSeitenvariablenZuschlag::DataToEdit(const TCatalogueNames *aNames) {
    TVsk6DesignerSeitenVariablenObject &obj = Object("DataToEdit");
    const int j = fZuschlagIndex;
    const bool filling = fFilling;
    fFilling = true;
    const auto restore = qScopeGuard([&] { fFilling = filling; });
    CbPreiszuordnungsNr->setCurrentIndex(PriceAssignmentIndex(obj.GetZuschlagPreiszuordnungsNr(j)));
    if (aNames) RefillCombo(CbZuschlag, aNames->Coatings);
    // Kept for the comparison in EditToData, which looks up a new code only when the name differs
    // from this one.
    fLoadedSurcharge = CoatingNameOf(Catalogue(), obj.GetZuschlagEdv(j));
    SelectComboText(CbZuschlag, fLoadedSurcharge, TComboText::Sorted);
    SetText(EdZuschlagEdvCode, obj.GetZuschlagEdv(j));
    SelectComboText(CbMaterial, vsk6MaterialNameFromTyp(obj.GetZuschlagMaterial(j)));
    SetText(EdTitel1, obj.GetZuschlagTitel(1, j));
    SetText(EdTitel2, obj.GetZuschlagTitel(2, j));
}

// Stores the slot without reporting; the handlers call Report afterwards with the control that was
// edited. The tabbed frame can therefore store every surcharge slot without one report from each.
void TFrameSeitenvariablenZuschlag::EditToData() {
    if (fFilling) return;
    TVsk6DesignerSeitenVariablenObject &obj = Object("EditToData");
    const int j = fZuschlagIndex;
    obj.SetZuschlagPreiszuordnungsNr(j, CbPreiszuordnungsNr->currentIndex() + 1);
    const QString name = ComboBoxGetText(CbZuschlag);
    // An unchanged name leaves the stored code as it is, including one for which the catalogue has
    // no name.
    if (name != fLoadedSurcharge) obj.SetZuschlagEdv(j, CoatingCodeOf(Catalogue(), name));
    fLoadedSurcharge = name;
    // An unchanged material text keeps the stored material (also "egal").
    const QString materialText = ComboBoxGetText(CbMaterial);
    if (materialText != vsk6MaterialNameFromTyp(obj.GetZuschlagMaterial(j))) {
        const Tvsk6Material material = vsk6MaterialTypFromName(materialText);
        // A changed text that maps to emegal is stored as emSilikat. So emegal can remain from the
        // loaded data but is not newly set by this slot.
        obj.SetZuschlagMaterial(j, material == emegal ? emSilikat : material);
    }
    obj.SetZuschlagTitel(1, j, EdTitel1->text());
    obj.SetZuschlagTitel(2, j, EdTitel2->text());
}

void TFrameSeitenvariablenZuschlag::Report(QObject *aSender) {
    if (fOnDataChange) fOnDataChange(aSender);
}

// Shared by all controls of the slot except the code field. The code field is updated first, then
// the slot is stored, and only then is the change reported, so the listener already reads the new
// values from the object. A null sender or a load in progress stops before storing.
void TFrameSeitenvariablenZuschlag::CbDataChange(QObject *aSender, bool aByUser) {
    if (aByUser && aSender == CbZuschlag)
        SetText(EdZuschlagEdvCode, CoatingCodeOf(Catalogue(), ComboBoxGetText(CbZuschlag)));
    if (!aSender || fFilling) return;
    EditToData();
    Report(aSender);
}

// The typed code selects the matching name in the combo, and EditToData then derives the stored
// code from that name. The selection therefore has to come before the store.
void TFrameSeitenvariablenZuschlag::EdZuschlagEdvCodeChange() {
    if (fFilling) return;
    SelectComboText(CbZuschlag, CoatingNameOf(Catalogue(), EdZuschlagEdvCode->text()), TComboText::Sorted);
    EditToData();
    Report(EdZuschlagEdvCode);
}

// Reads the coatings from the catalogue each time the list opens, so the rows are current even if
// the catalogue changed since the slot was loaded.
void TFrameSeitenvariablenZuschlag::CbZuschlagDropDown() {
    TStringList names;
    names.AddStrings(TCatalogueNames::CoatingsOf(Catalogue()));
    RefillComboBox(names, CbZuschlag);
}

// The materials come from a fixed list for pages and need no catalogue, so this works for a slot
// without an object too.
void TFrameSeitenvariablenZuschlag::CbMaterialDropDown() {
    TStringList names;
    names.AddStrings(PageMaterialNames());
    RefillComboBox(names, CbMaterial);
}

// ---------------------------------------------------------------- page-variable input

TFrameSeitenVariablenEingabe::TFrameSeitenVariablenEingabe(QWidget *aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("FrameSeitenVariablenEingabe"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    FillWith(*this, PageControl);

    // "Glas 1": the lens slots side by side, each under its label.
    auto *lensScroll = new QScrollArea;
    lensScroll->setObjectName(QStringLiteral("ScrollBoxGlas"));
    auto *lensContent = new QWidget;
    auto *lensGrid = new QGridLayout(lensContent);
    lensGrid->setHorizontalSpacing(6);
    for (int i = 0; i < kGlasFrames; ++i) {
        const QString nr = QString::number(i + 1);
        auto *label = new QLabel(QStringLiteral("Glas") + nr, lensContent);
        label->setObjectName(QStringLiteral("LabelGlasArray") + nr);
        auto *frame = new TFrameSeitenvariablenGlas(lensContent);
        frame->setObjectName(QStringLiteral("FrameGlasArray") + nr);
        // Wider where a caption needs it.
        frame->setFixedWidth(std::max(170, frame->minimumSizeHint().width()));
        lensGrid->addWidget(label, 0, i);
        lensGrid->addWidget(frame, 1, i);
        FrameGlasArray[i] = frame;
    }
    // The empty row below the slots takes up spare height, which keeps labels and slots at the top
    // of the tab.
    lensGrid->setRowStretch(2, 1);
    lensScroll->setWidget(lensContent);
    lensScroll->setWidgetResizable(true);
    PageControl->addTab(lensScroll, QStringLiteral("Glas 1"));

    // "Zuschläge": the surcharge slots in rows of four, and the multiplier for all.
    auto *surchargeScroll = new QScrollArea;
    auto *surchargeContent = new QWidget;
    auto *surchargeGrid = new QGridLayout(surchargeContent);
    constexpr int kPerRow = 4;
    for (int j = 0; j < kZuschlagFrames; ++j) {
        const QString nr = QString::number(j + 1);
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(QStringLiteral("Zuschlag ") + nr, surchargeContent));
        auto *frame = new TFrameSeitenvariablenZuschlag(surchargeContent);
        frame->setObjectName(QStringLiteral("FrameZuschlag") + nr);
        box->addWidget(frame);
        // Row and column from the running index: slot 6 has j = 5 and stands in row 5 / 4 = 1,
        // column 5 % 4 = 1.
        surchargeGrid->addLayout(box, j / kPerRow, j % kPerRow);
        FrameZuschlag[j] = frame;
    }
    auto *multiplier = new QHBoxLayout;
    multiplier->addWidget(new QLabel(QStringLiteral("Preismultiplikator"), surchargeContent));
    EdZuschlagPreismultiplikatorAlle = new TNumEdit(surchargeContent);
    EdZuschlagPreismultiplikatorAlle->setObjectName(QStringLiteral("EdZuschlagPreismultiplikatorAlle"));
    EdZuschlagPreismultiplikatorAlle->SetDecimals(3);
    EdZuschlagPreismultiplikatorAlle->SetValue(1);
    EdZuschlagPreismultiplikatorAlle->setMaximumWidth(120);
    multiplier->addWidget(EdZuschlagPreismultiplikatorAlle);
    multiplier->addStretch();
    // The integer division plus one always lies below the last row of slots. With 10 slots, say,
    // the last is in row 9 / 4 = 2 and the multiplier in row 10 / 4 + 1 = 3. The row after it
    // takes the spare height.
    surchargeGrid->addLayout(multiplier, kZuschlagFrames / kPerRow + 1, 0, 1, kPerRow);
    surchargeGrid->setRowStretch(kZuschlagFrames / kPerRow + 2, 1);
    surchargeScroll->setWidget(surchargeContent);
    surchargeScroll->setWidgetResizable(true);
    PageControl->addTab(surchargeScroll, QStringLiteral("Zuschläge"));

    // "FreierText 1": columns 1..5, rows 1..9.
    auto *freeText = new QWidget;
    auto *freeTextGrid = new QGridLayout(freeText);
    for (int s = 0; s < kFreeTextColumns; ++s)
        freeTextGrid->addWidget(new QLabel(QStringLiteral("Spalte %1").arg(s + 1), freeText), 0, s + 1);
    // Row 0 and column 0 of the grid hold the captions, so each field sits one further than its
    // array index. EdFreiteText is indexed column first, then row, both from 0, while object names
    // and stored texts count from 1: EdFreiteText[1][0] is "EdFreiteTextS2Z1".
    for (int z = 0; z < kFreeTextRows; ++z) {
        freeTextGrid->addWidget(new QLabel(QStringLiteral("Zeile %1").arg(z + 1), freeText), z + 1, 0);
        for (int s = 0; s < kFreeTextColumns; ++s) {
            auto *edit = new QLineEdit(freeText);
            edit->setObjectName(QStringLiteral("EdFreiteTextS%1Z%2").arg(s + 1).arg(z + 1));
            freeTextGrid->addWidget(edit, z + 1, s + 1);
            EdFreiteText[s][z] = edit;
            connect(edit, &QLineEdit::textEdited, this,
                    jxGuardedSlot(lcApp(), this, [this, edit] { EdFreiteTextChange(edit); }));
        }
    }
    freeTextGrid->setRowStretch(kFreeTextRows + 1, 1);
    PageControl->addTab(freeText, QStringLiteral("FreierText 1"));

    // "Durchmesservorgaben / Lieferbereiche".
    auto *dm = new QWidget;
    auto *dmGrid = new QGridLayout(dm);
    // Makes a labelled field in the given grid row and connects it to the handler of the free
    // texts, which stores all fields that belong to no slot.
    auto dmEdit = [this, dm, dmGrid](const char *aName, const QString &aLabel, int aRow) {
        auto *edit = new QLineEdit(dm);
        edit->setObjectName(QLatin1String(aName));
        dmGrid->addWidget(new QLabel(aLabel, dm), aRow, 0);
        dmGrid->addWidget(edit, aRow, 1);
        connect(edit, &QLineEdit::textEdited, this,
                jxGuardedSlot(lcApp(), this, [this, edit] { EdFreiteTextChange(edit); }));
        return edit;
    };
    EdDurchmessevorgabeTextNurRund = dmEdit("EdDurchmessevorgabeTextNurRund", QStringLiteral("Rund"), 0);
    EdDurchmessevorgabeTextNurElliptisch = dmEdit("EdDurchmessevorgabeTextNurElliptisch", QStringLiteral("Elliptisch"), 1);
    EdDurchmessevorgabeTextRundUndElliptisch =
        dmEdit("EdDurchmessevorgabeTextRundUndElliptisch", QStringLiteral("Rund/Elliptisch"), 2);
    ChkDurchmesserRundeElliptischZusammenfassen = new QCheckBox(
        QStringLiteral("XXX Diese Checkbox wurde ersetzt und zum Glas zugefuegt Durchmesser Rund und Elliptisch zusammenfassen"),
        dm);
    ChkDurchmesserRundeElliptischZusammenfassen->setObjectName(QStringLiteral("ChkDurchmesserRundeElliptischZusammenfassen"));
    dmGrid->addWidget(ChkDurchmesserRundeElliptischZusammenfassen, 3, 0, 1, 2);
    connect(ChkDurchmesserRundeElliptischZusammenfassen, &QCheckBox::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { EdFreiteTextChange(ChkDurchmesserRundeElliptischZusammenfassen); }));
    dmGrid->addWidget(new QLabel(QStringLiteral("Lieferbereichsbalken  (Keine Änderung im Formular, wenn Min und Max gleich 0)"), dm),
                      4, 0, 1, 2);
    auto limit = [this, dm, dmGrid](const char *aName, const QString &aLabel, int aRow) {
        auto *edit = new TNumEdit(dm);
        edit->setObjectName(QLatin1String(aName));
        edit->SetDecimals(2);
        edit->setMaximumWidth(120);
        dmGrid->addWidget(new QLabel(aLabel, dm), aRow, 0);
        dmGrid->addWidget(edit, aRow, 1);
        connect(edit, &QLineEdit::textEdited, this,
                jxGuardedSlot(lcApp(), this, [this, edit] { EdFreiteTextChange(edit); }));
        return edit;
    };
    EdLieferbereichsbalkenMin = limit("EdLieferbereichsbalkenMin", QStringLiteral("Min."), 5);
    EdLieferbereichsbalkenMax = limit("EdLieferbereichsbalkenMax", QStringLiteral("Max."), 6);
    dmGrid->setRowStretch(7, 1);
    dmGrid->setColumnStretch(1, 1);
    PageControl->addTab(dm, QStringLiteral("Durchmesservorgaben / Lieferbereiche"));

    connect(EdZuschlagPreismultiplikatorAlle, &QLineEdit::textEdited, this,
            jxGuardedSlot(lcApp(), this, [this] { EdFreiteTextChange(EdZuschlagPreismultiplikatorAlle); }));
    PageControl->setCurrentIndex(0);
}

TVsk6DesignerSeitenVariablenObject *TFrameSeitenVariablenEingabe::Vsk6DesignerSeitenVariablenObject() const {
    return fPage ? &fPage->SeitenVariablen() : nullptr;
}

// For methods that cannot work without a page; the pointer variant above is for those that can,
// such as Record, which then gives an empty result.
TVsk6DesignerSeitenVariablenObject &TFrameSeitenVariablenEingabe::Object(const char *aMethod) const {
    TVsk6DesignerSeitenVariablenObject *obj = Vsk6DesignerSeitenVariablenObject();
    if (!obj)
        throw Exception(QStringLiteral("TFrameSeitenVariablenEingabe.") + QLatin1String(aMethod) +
                        QStringLiteral(" -> Vsk6DesignerSeitenVariablenObject = NIL"));
    return *obj;
}

// Sets up the slots for a page and loads them. Index and callback are set again on each call,
// which does no harm, so the same frame can be moved from page to page.
void TFrameSeitenVariablenEingabe::SetVsk6DesiSeite(TVsk6DesiSeite *aPage) {
    fPage = aPage;
    TVsk6DesignerSeitenVariablenObject *obj = Vsk6DesignerSeitenVariablenObject();
    const auto report = [this](QObject *aSender) { DoNotifyDataChanged(aSender); };
    for (int i = 0; i < kGlasFrames; ++i) {
        // Ahead of any load, because the slots refuse to work with index 0.
        FrameGlasArray[i]->SetGlasIndex(i + 1);
        FrameGlasArray[i]->SetVsk6DesignerSeitenVariablenObject(obj);
        // A slot's report is not passed straight on: DoNotifyDataChanged first checks whether the
        // stored data really differs.
        FrameGlasArray[i]->SetOnDataChange(report);
    }
    for (int j = 0; j < kZuschlagFrames; ++j) {
        FrameZuschlag[j]->SetZuschlagIndex(j + 1);
        FrameZuschlag[j]->SetOnDataChange(report);
    }
    if (obj) DataToEdit();
}

// Loads the whole frame: the slots, then the fields of its own. It ends with the loaded state
// noted as already reported, so opening a page does not count as changing it.
void TFrameSeitenVariablenEingabe::DataToEdit() {
    TVsk6DesignerSeitenVariablenObject &obj = Object("DataToEdit");
    fFilling = true;
    // Lifted on every way out, also by an exception; otherwise the frame would ignore edits from
    // then on.
    const auto restore = qScopeGuard([this] { fFilling = false; });
    SetDataChangedNotifyEnalbed(false);
    // Read once and lent to all the slots for this load. Letting each lens slot read its own lists
    // would go through the catalogue once per slot.
    const TCatalogueNames names = TCatalogueNames::FromCatalogue(CatalogueOf(&obj));
    setUpdatesEnabled(false);
    for (TFrameSeitenvariablenGlas *frame : FrameGlasArray) frame->DataToEdit(&names);
    for (TFrameSeitenvariablenZuschlag *frame : FrameZuschlag)
        frame->SetVsk6DesignerSeitenVariablenObject(&obj, &names);
    EdZuschlagPreismultiplikatorAlle->SetValue(obj.ZuschlagPreismultiplikatorAlle());
    for (int s = 0; s < kFreeTextColumns; ++s)
        for (int z = 0; z < kFreeTextRows; ++z) SetText(EdFreiteText[s][z], obj.GetFreiText(s + 1, z + 1));
    ChkDurchmesserRundeElliptischZusammenfassen->setChecked(obj.DurchmesserVorgabeRundElliptischZusammenfassen());
    SetText(EdDurchmessevorgabeTextNurRund, obj.DurchmesserVorgabeTextNurRund());
    SetText(EdDurchmessevorgabeTextNurElliptisch, obj.DurchmesserVorgabeTextNurElliptisch());
    SetText(EdDurchmessevorgabeTextRundUndElliptisch, obj.DurchmesserVorgabeTextRundElliptisch());
    EdLieferbereichsbalkenMin->SetValue(obj.LieferbereichsbalkenMin());
    EdLieferbereichsbalkenMax->SetValue(obj.LieferbereichsbalkenMax());
    setUpdatesEnabled(true);
    // Must come before the next line, which compares the record with this value at once. In the
    // other order, loading a different page would be reported as an edit.
    fReported = Record();
    SetDataChangedNotifyEnalbed(true);
}

// Stores the fields into the page's variables. With aWithFrames the slots are stored as well;
// without it only the frame's own fields are, which is enough after an edit in one of them because
// a slot stores itself when it is edited.
void TFrameSeitenVariablenEingabe::EditToData(bool aWithFrames) {
    if (fFilling) return;
    TVsk6DesignerSeitenVariablenObject &obj = Object("EditToData");
    if (aWithFrames) {
        // Each lens slot also reports after storing, so listeners may be called from within this
        // loop, before the fields below have been stored.
        for (TFrameSeitenvariablenGlas *frame : FrameGlasArray) frame->EditToData();
        for (TFrameSeitenvariablenZuschlag *frame : FrameZuschlag) frame->EditToData();
    }
    obj.SetZuschlagPreismultiplikatorAlle(EdZuschlagPreismultiplikatorAlle->value());
    for (int s = 0; s < kFreeTextColumns; ++s)
        for (int z = 0; z < kFreeTextRows; ++z) obj.SetFreiText(s + 1, z + 1, EdFreiteText[s][z]->text());
    obj.SetDurchmesserVorgabeRundElliptischZusammenfassen(ChkDurchmesserRundeElliptischZusammenfassen->isChecked());
    obj.SetDurchmesserVorgabeTextNurRund(EdDurchmessevorgabeTextNurRund->text());
    obj.SetDurchmesserVorgabeTextNurElliptisch(EdDurchmessevorgabeTextNurElliptisch->text());
    obj.SetDurchmesserVorgabeTextRundElliptisch(EdDurchmessevorgabeTextRundUndElliptisch->text());
    obj.SetLieferbereichsbalkenMin(EdLieferbereichsbalkenMin->value());
    obj.SetLieferbereichsbalkenMax(EdLieferbereichsbalkenMax->value());
}

// Despite its name it also serves the diameter texts, the range limits, the checkbox and the
// common multiplier. It stores first and notifies second, since the notification compares the
// stored data and not the controls.
void TFrameSeitenVariablenEingabe::EdFreiteTextChange(QObject *aSender) {
    if (fFilling) return;
    EditToData(false);
    DoNotifyDataChanged(aSender);
}

void TFrameSeitenVariablenEingabe::SetDataChangedNotifyEnalbed(bool aOn) {
    fNotifyEnabled = aOn;
    // Catches up on a change that has been stored but not yet reported. No single control is
    // behind it, so the sender is null, and listeners must accept that.
    if (aOn) DoNotifyDataChanged(nullptr);
}

// The complete state of the variables as bytes, in the form WriteData gives them. Comparing two
// such records covers whatever WriteData writes without a comparison field by field; with no page
// the record is empty.
QByteArray TFrameSeitenVariablenEingabe::Record() const {
    const TVsk6DesignerSeitenVariablenObject *obj = Vsk6DesignerSeitenVariablenObject();
    QByteArray bytes;
    if (!obj) return bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    TWriter writer(stream, 4096);
    obj->WriteData(writer);
    // The writer collects its output in a buffer of 4096 bytes. Without the flush the last part,
    // or all of a short record, would be missing from the bytes returned.
    writer.FlushBuffer();
    return bytes;
}

// The single way out for changes from the slots and the frame's own fields. It costs one full
// serialisation per call, which for text fields means one per keystroke.
void TFrameSeitenVariablenEingabe::DoNotifyDataChanged(QObject *aSender) {
    QByteArray now = Record();
    // An edit that leaves the data as it was is dropped. Picking the entry a combo already shows
    // still emits activated, for example, but gives the same record and so no report.
    if (now == fReported) return;
    // Noted before the callback runs, so a listener that causes another notification finds no
    // difference and does not start an endless round.
    fReported = std::move(now);
    if (fOnDataChange) fOnDataChange(aSender);
}
