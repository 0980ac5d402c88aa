/*
 * Builds four button panels and turns their pressed buttons into settings for a board, a container
 * or a set of selectable classes. The buttons themselves hold the state: the ApplyTo methods read
 * them at the moment of the call, so no second copy has to be kept in step. Three panels emit
 * Changed once their buttons are up to date, while the element panel has no signal and is asked
 * through TakeNewDrawItem. The connection and layer panels can also compare themselves with their
 * target through DiffersFrom, which has to cover the same switches as ApplyTo. Two static tables
 * drive the element and selection buttons, and button i belongs to row i throughout.
 */
#include "app/shell/boardpanels.h"

#include "app/core/logging.h"
#include "board/boardmodel.h"
#include "board/boardtypes.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/evsksettings.h"
#include "foundation/exceptions.h"
#include "foundation/widgets/eventguard.h"
#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/dataobj.h"

#include <QButtonGroup>
#include <QLabel>
#include <QToolButton>

namespace {

// TakeNewDrawItem finds the class by position: with button 3 pressed it reads row 3,
// "TPmxDICircle". Rows can be moved freely because the buttons are built from this same table, but
// AddKindButtons must go on adding one button per row.
const TVsk6ItemKind kElements[] = {
    {"SbNeuText", "Text", "Text", "TPmxDIText"},
    {"SbNeuTextzeilen", "Textzeilen", "Textzeilen", "TPmxDIStrings"},
    {"SbNeuRecht", "Recht", "Rechteck", "TPmxDIRectangle"},
    {"SbNeuKreis", "Kreis", "Kreis", "TPmxDICircle"},
    {"SbNeuDreieck", "Dreie", "Dreieck", "TPmxDIVSKTriangle"},
    {"SbNeuLinie", "Linie", "Linie", "TPmxDILine"},
    {"SbNeuBild", "Bild", "Bitmap", "TPmxDIBitmap"},
    {"SbNeuJpeg", "Jpeg", "Jpeg", "TPmxDIJpeg"},
    {"SbNeuPng", "PNG", "PNG", "TPmxDIPng"},
    {"SbNeuPdf", "PDF", "PDF", "TPmxDIPdf"},
    {"SbNeuSeitenvariable", "SV", "Seitenvariable", "TPmxDIVSKSeitenVariable"},
    {"SbNeuWmf", "WMF", "Metafile", "TPmxDIMetafile"},
    {"SbNeuLieferbereich", "Lieferb", "Lieferbereich", "TPmxDIVSKRangeView"},
    {"SbNeuSvLieferbereichBalken", "Lief2", "Lieferbereich-Balken der Seitenvariablen",
     "TPmxDIVSKSeitenVariableRangeBar"},
    {"SbNeuAction", "Action", "Action", "TPmxDIAction"},
    {"SbNeuObjekt", "Objekt", "Objektgruppe", "TPmxDIObjektGruppe"},
    {"SbNeuHilfslinieHor", "—", "horizontale Hilfslinie", "THilfslinieHor"},
    {"SbNeuHilfslinieVer", "|", "vertikale Hilfslinie", "THilfslinieVer"},
    {"SbNeuVsk", "VSK", "Glaspreislistenelement", "TPmxDIVSKData"},
    {"SbNeuGlasLieferbereichBalken", "Lief2", "Lieferbereich-Balken des Glases", "TPmxDIVSKRangeBar"},
};

// ApplyTo looks these class names up by button position, and a name that is not registered adds
// nothing to the set.
const TVsk6ItemKind kSelectionTypes[] = {
    {"SbMarkText", "Text", "", "TPmxDIText"},
    {"SbMarkTZ", "TZ", "Textzeilen", "TPmxDIStrings"},
    {"SbMarkRech", "Rech", "Rechteck", "TPmxDIRectangle"},
    {"SbMarkKreis", "Kreis", "", "TPmxDICircle"},
    {"SbMarkDreie", "Dreie", "Dreieck", "TPmxDIVSKTriangle"},
    {"SbMarkLinie", "Linie", "", "TPmxDILine"},
    {"SbMarkBild", "Bild", "", "TPmxDIBitmap"},
    {"SbMarkWMF", "WMF", "", "TPmxDIMetafile"},
    {"SbMarkJpeg", "Jpeg", "", "TPmxDIJpeg"},
    {"SbMarkPNG", "PNG", "", "TPmxDIPng"},
    {"SbMarkVSK", "VSK", "Glaspreislistenelement", "TPmxDIVSKData"},
    {"SbMarkSV", "SV", "Seitenvariable", "TPmxDIVSKSeitenVariable"},
    {"SbMarkLieferb", "Lieferb", "Lieferbereich", "TPmxDIVSKRangeView"},
    {"SbMarkAction", "Action", "", "TPmxDIAction"},
    {"SbMarkObjekt", "Objekt", "Objektgruppe", "TPmxDIObjektGruppe"},
};

// One checkable button per kind; kinds whose classes are not registered
// (guide lines are made here, not registered) cannot be made or chosen.
std::vector<QToolButton *> AddKindButtons(TVsk6ToolPanel &aPanel, std::span<const TVsk6ItemKind> aKinds) {
    std::vector<QToolButton *> buttons;
    for (const TVsk6ItemKind &kind : aKinds) {
        QToolButton *button = aPanel.AddButton(QLatin1String(kind.Name), QString::fromUtf8(kind.Caption),
                                               QString::fromUtf8(kind.Hint), true);
        const QString name = QString::fromLatin1(kind.ClassName);
        // The test goes by the name's prefix, so a further class that TakeNewDrawItem constructs
        // directly would be marked pending unless its name also starts with "THilfslinie".
        if (!name.startsWith(QStringLiteral("THilfslinie")) && !GetClass(name)) TVsk6ToolPanel::MarkPending(button);
        // A pending button is stored as well; leaving it out would shift the later buttons against
        // their table rows.
        buttons.push_back(button);
    }
    return buttons;
}

} // namespace

// ---------------------------------------------------------------- display switches

TVsk6ConnectionPanel::TVsk6ConnectionPanel(QWidget *aParent)
    : TVsk6ToolPanel(aParent, QStringLiteral("PanelVerbindungen"), Qt::Horizontal) {
    AddWidget(new QLabel(QStringLiteral("Verbindungen:"), this));
    fSbVerbAus = AddButton(QStringLiteral("SbVerbAus"), QStringLiteral("aus"));
    fSbVerbAlle = AddButton(QStringLiteral("SbVerbAlle"), QStringLiteral("alle"));
    fSbVerbMarkiert = AddButton(QStringLiteral("SbVerbMarkiert"), QStringLiteral("markiert"));
    Group({fSbVerbAus, fSbVerbAlle, fSbVerbMarkiert});
    // The starting state is no connections, with both depths on "alle".
    fSbVerbAus->setChecked(true);
    fSbZiel1 = AddButton(QStringLiteral("SbZiel1"), QStringLiteral("Ziel 1"));
    fSbZielAlle = AddButton(QStringLiteral("SbZielAlle"), QStringLiteral("Ziel alle"));
    Group({fSbZiel1, fSbZielAlle}, false);
    fSbZielAlle->setChecked(true);
    fSbQuelle1 = AddButton(QStringLiteral("SbQuelle1"), QStringLiteral("Quelle 1"));
    fSbQuelleAlle = AddButton(QStringLiteral("SbQuelleAlle"), QStringLiteral("Quelle alle"));
    Group({fSbQuelle1, fSbQuelleAlle});
    fSbQuelleAlle->setChecked(true);
    fSbLetztes = AddButton(QStringLiteral("SbLetztes"), QStringLiteral("letztes"), QString(), true);
    fSbSicht =
        AddButton(QStringLiteral("SbSicht"), QStringLiteral("Sicht"), QStringLiteral("Hilfslinien sichtbar"), true);
    fSbLineal = AddButton(QStringLiteral("SbLineal"), QStringLiteral("Lineal"), QString(), true);
    fSbAnHilfslin = AddButton(QStringLiteral("SbAnHilfslin"), QStringLiteral("An Hilfslin"), QString(), true);
    fSbRand = AddButton(QStringLiteral("SbRand"), QStringLiteral("Rand"), QString(), true);
    // "letztes" is the one independent switch that starts released.
    for (QToolButton *b : {fSbSicht, fSbLineal, fSbAnHilfslin, fSbRand}) b->setChecked(true);
    // clicked comes only from the user, not from setChecked, so setting the buttons in code stays
    // silent. In a group it also fires once per click, where toggled would fire for the released
    // button too.
    for (QToolButton *b : {fSbVerbAus, fSbVerbAlle, fSbVerbMarkiert, fSbZiel1, fSbZielAlle, fSbQuelle1, fSbQuelleAlle,
                           fSbLetztes, fSbSicht, fSbLineal, fSbAnHilfslin, fSbRand})
        connect(b, &QToolButton::clicked, this, &TVsk6ConnectionPanel::Changed);
}

// Reads the buttons into the values the board expects, and both ApplyTo and DiffersFrom go through
// it so that they cannot interpret a button differently. In the starting state it gives pavdNone,
// Root false, both depths 1000 and Clip false.
TVsk6ConnectionPanel::TSwitches TVsk6ConnectionPanel::Switches() const {
    const TPmxPositionAnchorVisibleDrawItemAmountEnum amount =
        fSbVerbMarkiert->isChecked() ? pavdSelected : (fSbVerbAus->isChecked() ? pavdNone : pavdAll);
    // "alle" becomes depth 1000, "1" becomes depth 1, and neither pressed gives 0. Clip is the
    // inverse of "Rand": with the button pressed the board does not clip.
    return {.Ruler = fSbLineal->isChecked(),
            .Helplines = fSbSicht->isChecked(),
            .Snap = fSbAnHilfslin->isChecked(),
            .Amount = int(amount),
            .Root = fSbLetztes->isChecked(),
            .Destination = fSbZielAlle->isChecked() ? 1000 : (fSbZiel1->isChecked() ? 1 : 0),
            .Origin = fSbQuelleAlle->isChecked() ? 1000 : (fSbQuelle1->isChecked() ? 1 : 0),
            .Clip = !fSbRand->isChecked()};
}

// Writes every switch, changed or not. A new switch needs an entry in Switches, here and in
// DiffersFrom, or a difference would go unnoticed.
void TVsk6ConnectionPanel::ApplyTo(TPmxDesignBoardModel &aBoard) const {
    const TSwitches s = Switches();
    aBoard.SetShowRuler(s.Ruler);
    aBoard.SetShowHelplines(s.Helplines);
    aBoard.SetAnHilfslinieAusrichten(s.Snap);
    aBoard.SetPositionAnchorVisibility(TPmxPositionAnchorVisibleDrawItemAmountEnum(s.Amount), s.Root, s.Destination,
                                       s.Origin);
    aBoard.SetClipRegion(s.Clip);
}

// With "alle" pressed and shown, a board whose origin depth is 1 while the panel says 1000 does
// not count as different; with "markiert" it does.
bool TVsk6ConnectionPanel::DiffersFrom(const TPmxDesignBoardModel &aBoard) const {
    const TSwitches s = Switches();
    // Without a container the board keeps no anchor switches; the last one
    // and the depths count only where the selected items' connections show.
    const bool anchors =
        aBoard.PmxContainer() &&
        (int(aBoard.PositionAnchorVisibleDrawItems()) != s.Amount ||
         (s.Amount == int(pavdSelected) && (aBoard.RootVisible() != s.Root ||
                                            aBoard.VisibleDestinationDepth() != s.Destination ||
                                            aBoard.VisibleOriginDepth() != s.Origin)));
    // These four are compared even when the board has no container.
    return anchors || aBoard.ShowRuler() != s.Ruler || aBoard.ShowHelplines() != s.Helplines ||
           aBoard.AnHilfslinieAusrichten() != s.Snap || aBoard.ClipRegion() != s.Clip;
}

// ---------------------------------------------------------------- element buttons

TVsk6ElementPanel::TVsk6ElementPanel(QWidget *aParent)
    : TVsk6ToolPanel(aParent, QStringLiteral("PanelPmxObjekteNeu"), Qt::Vertical) {
    fSbDef = AddButton(QStringLiteral("SbDef"), QStringLiteral("Def."), QStringLiteral("Zeiger"), true);
    fButtons = AddKindButtons(*this, Kinds());
    // A QButtonGroup is exclusive by default, so pressing a kind releases the pointer and any
    // other kind.
    auto *group = new QButtonGroup(this);
    group->addButton(fSbDef);
    for (QToolButton *b : fButtons) group->addButton(b);
    fSbDef->setChecked(true);
}

std::span<const TVsk6ItemKind> TVsk6ElementPanel::Kinds() { return kElements; }

// Finds the pressed button's class name, creates the item, lets a price-list item fetch its data
// and returns to the pointer. Each press therefore serves one call, and a second call without a
// new press returns nullptr. The caller owns the result.
std::unique_ptr<TPmxDrawItem> TVsk6ElementPanel::TakeNewDrawItem(TPmxDesignBoardModel &aBoard) {
    const char *className = nullptr;
    for (std::size_t i = 0; i < fButtons.size(); ++i)
        if (fButtons[i]->isChecked()) className = kElements[i].ClassName;
    std::unique_ptr<TPmxDrawItem> item;
    // The name stays null when no kind button is pressed, which is the pointer's case, and the
    // empty item is returned.
    if (className) {
        const QString name = QString::fromLatin1(className);
        if (name == QStringLiteral("THilfslinieHor"))
            item = std::make_unique<THilfslinieHor>();
        else if (name == QStringLiteral("THilfslinieVer"))
            item = std::make_unique<THilfslinieVer>();
        else {
            // The registry hands out a TPersistent, which need not be a draw item. If the cast
            // below fails, this pointer still owns the object and deletes it, and the method
            // returns nullptr.
            std::unique_ptr<TPersistent> object = CreateRegisteredObject(name);
            if (auto *drawItem = dynamic_cast<TPmxDrawItem *>(object.get())) {
                // Ownership moves only after the cast has succeeded; without the release both
                // pointers would delete the same object.
                object.release();
                item.reset(drawItem);
            }
        }
        // Price-list items take the document through their container.
        auto *vsk = dynamic_cast<TVsk6DesiVskItem *>(item.get());
        // Both casts accept null, so a board without a container, or with one of another type,
        // still gets its item, just without the update.
        auto *container = dynamic_cast<TCustomVsk6DesiPmxContainer *>(aBoard.PmxContainer());
        if (vsk && container) vsk->VSKElementAktualisieren(*container);
    }
    // Runs on every normal return, also when no item could be made.
    fSbDef->setChecked(true);
    return item;
}

// ---------------------------------------------------------------- selection types

TVsk6SelectionTypePanel::TVsk6SelectionTypePanel(QWidget *aParent)
    : TVsk6ToolPanel(aParent, QStringLiteral("PanelVskObjekteMarkieren"), Qt::Vertical) {
    fSbMarkAlle = AddButton(QStringLiteral("SbMarkAlle"), QStringLiteral("Alle"),
                           QStringLiteral("alle Elemente auswählbar"), true);
    // The kind buttons are put in no exclusive group here because several kinds may be selectable
    // together; Click keeps them apart from "Alle".
    fButtons = AddKindButtons(*this, Kinds());
    fSbMarkAlle->setChecked(true);
    connect(fSbMarkAlle, &QToolButton::clicked, this, [this] { Click(fSbMarkAlle); });
    for (QToolButton *b : fButtons) connect(b, &QToolButton::clicked, this, [this, b] { Click(b); });
}

std::span<const TVsk6ItemKind> TVsk6SelectionTypePanel::Kinds() { return kSelectionTypes; }

void TVsk6SelectionTypePanel::Click(QAbstractButton *aSender) {
    if (aSender == fSbMarkAlle) {
        // Clicking a checkable button that is already pressed releases it, so "Alle" is pressed
        // again here and cannot be switched off by its own click.
        fSbMarkAlle->setChecked(true);
        for (QToolButton *b : fButtons) b->setChecked(false);
    } else {
        fSbMarkAlle->setChecked(false);
    }
    // Emitted after the buttons have been adjusted, so a receiver that calls ApplyTo reads the
    // final state.
    Q_EMIT Changed();
}

void TVsk6SelectionTypePanel::ApplyTo(TPmxDrawItemSetClass &aTypes) const {
    // Cleared first so that kinds chosen earlier do not remain; if no button is pressed, nothing
    // is added afterwards.
    aTypes.Clear();
    if (fSbMarkAlle->isChecked()) {
        aTypes.AddAllToSet();
        return;
    }
    for (std::size_t i = 0; i < fButtons.size(); ++i)
        if (fButtons[i]->isChecked())
            if (TClass cls = GetClass(QString::fromLatin1(kSelectionTypes[i].ClassName))) aTypes.AddClass(*cls);
}

// ---------------------------------------------------------------- layers

TVsk6LayerPanel::TVsk6LayerPanel(QWidget *aParent, TVsk6DesignerBaseObject &aRoot)
    : TVsk6ToolPanel(aParent, QStringLiteral("PanelLayer"), Qt::Vertical), fRoot(aRoot) {
    for (int i = 0; i < 17; ++i)
        fSbL[i] = AddButton(QStringLiteral("SbL%1").arg(i), QStringLiteral("L%1").arg(i), QString(), true);
    fSbLRot =
        AddButton(QStringLiteral("SbLRot"), QStringLiteral("LRot"), QStringLiteral("ausgeblendete Ebenen rot"), true);
    for (QToolButton *b : fSbL) b->setChecked(true);
    fSbLRot->setChecked(true);
    fSbLayerAlle = AddButton(QStringLiteral("SbLayerAlle"), QStringLiteral("Alle"), QStringLiteral("alle Ebenen"));
    for (int i = 0; i < 3; ++i) {
        // The arrays count from 0 but names and captions from 1, so fSbSp[0] is "Sp1".
        fSbSp[i] = AddButton(QStringLiteral("SbSp%1").arg(i + 1), QStringLiteral("Sp%1").arg(i + 1));
        fSbDr[i] = AddButton(QStringLiteral("SbDr%1").arg(i + 1), QStringLiteral("Dr%1").arg(i + 1));
    }
    for (QToolButton *b : fSbL) connect(b, &QToolButton::clicked, this, &TVsk6LayerPanel::Changed);
    connect(fSbLRot, &QToolButton::clicked, this, &TVsk6LayerPanel::Changed);
    connect(fSbLayerAlle, &QToolButton::clicked, this, [this] {
        // setChecked does not emit clicked, so the 17 buttons change silently and Changed follows
        // once.
        for (QToolButton *b : fSbL) b->setChecked(true);
        Q_EMIT Changed();
    });
    // The preset handler can throw, and Qt does not support exceptions leaving a slot, hence the
    // guarded wrapper. The lambda passes the button along explicitly, so the handler does not
    // depend on sender().
    for (const auto *buttons : {&fSbSp, &fSbDr})
        for (QToolButton *b : *buttons)
            connect(b, &QToolButton::clicked, this,
                    jxGuardedSlot(lcApp(), this, [this, b] { SbLayerPresetSpracheClick(b); }));
}

QToolButton *TVsk6LayerPanel::SbLayer(int aIndex) const {
    // std::array does not check its index, so this test is what keeps a bad index from reading
    // past the 17 buttons.
    if (aIndex < 0 || aIndex > 16)
        throw Exception(QStringLiteral("TFormVsk6DesignerHF.SbLayer -> aIndex ausserhalb:") + QString::number(aIndex));
    return fSbL[aIndex];
}

// Turns the sender into a preset number from 1 to 3 and a flag for language or print. "Sp2" is
// found at i = 1 and asks for GetLayerEnabled(layer, 2, true); "Dr3" asks for
// GetLayerEnabled(layer, 3, false). A number still 0 after the loop means the sender is none of
// the six buttons.
void TVsk6LayerPanel::SbLayerPresetSpracheClick(QObject *aSender) {
    int number = 0;
    bool evsk = false;
    for (int i = 0; i < 3; ++i) {
        if (aSender == fSbSp[i]) number = i + 1, evsk = true;
        if (aSender == fSbDr[i]) number = i + 1, evsk = false;
    }
    if (number == 0)
        throw Exception(QStringLiteral("TFormVsk6DesignerHF.SbLayerPresetSpracheClick -> Undefinierter Schalter"));
    // The settings are fetched anew on each click rather than kept, and the document must have
    // them by then because the pointer is dereferenced.
    const Tvsk6EvskVorgaben &settings = *fRoot.EvskVorgaben();
    // Overwrites all 17 layer buttons, including any set by hand, but leaves "LRot" as it is.
    for (int i = 0; i < 17; ++i) fSbL[i]->setChecked(settings.GetLayerEnabled(i, number, evsk));
    Q_EMIT Changed();
}

// The constructor does not call this, so the owner has to, and again whenever the settings' texts
// change. The document's settings must exist at that point.
void TVsk6LayerPanel::UpdateHints() {
    const Tvsk6EvskVorgaben &settings = *fRoot.EvskVorgaben();
    for (int i = 0; i < 17; ++i) fSbL[i]->setToolTip(settings.GetLayerHinweisText(i));
    for (int i = 0; i < 3; ++i) {
        fSbSp[i]->setToolTip(settings.GetSpracheStr(i + 1));
        fSbDr[i]->setToolTip(QStringLiteral("Druckvorgabe %1").arg(i + 1));
    }
}

void TVsk6LayerPanel::ApplyTo(TPmxContainer &aContainer) const {
    for (int i = 0; i < 17; ++i) aContainer.SetEnabledLayer(i, fSbL[i]->isChecked());
    aContainer.SetUnvisibleLayerRed(fSbLRot->isChecked());
}

// If all 17 layers are on in both places, a different "LRot" does not count; if L5 is off in both,
// it does.
bool TVsk6LayerPanel::DiffersFrom(const TPmxContainer &aContainer) const {
    bool allShown = true;
    for (int i = 0; i < 17; ++i) {
        // Past this test button and container agree on the layer, so allShown holds for both of
        // them.
        if (aContainer.EnabledLayer(i) != fSbL[i]->isChecked()) return true;
        allShown = allShown && fSbL[i]->isChecked();
    }
    // The red marks show only the items of hidden layers.
    return !allShown && aContainer.UnvisibleLayerRed() != fSbLRot->isChecked();
}
