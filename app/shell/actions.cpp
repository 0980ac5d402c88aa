/*
 * Turns the action table into menu entries and tool buttons, and sends a click on either through
 * the one fRun callback. The constructor indexes the rows by id and gives each row a slot in
 * fPlaced; BuildMenus and AddButtons then fill those slots with the widgets they make. Lookups,
 * EntriesAtLeast and Enable work on these slots, so they find only what has been built by then.
 * The connected lambdas hold this and a row number, so the set must live as long as its widgets
 * can still signal.
 */
#include "app/shell/actions.h"

#include "app/shell/toolpanel.h"
#include "foundation/exceptions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

QString Utf8(const char *aText) { return QString::fromUtf8(aText); }

QString Unamped(const QString &aCaption) { return QString(aCaption).remove(QLatin1Char('&')); }

// The ZmButton row sets only Enabled = Never and leaves ButtonEnabled at AsEntry, so its button
// resolves to Never as well.
TVsk6ActionRule ButtonRule(const TVsk6ActionSpec &aSpec) {
    return aSpec.ButtonEnabled == TVsk6ActionRule::AsEntry ? aSpec.Enabled : aSpec.ButtonEnabled;
}

} // namespace

QString Vsk6CommandName(const TVsk6ActionSpec &aSpec, const TVsk6ActionEvent &aEvent) {
    // The entry's name wins over the button's. Index 2 of "MiImportSf60H%1" gives MiImportSf60H3,
    // followed by the event's text in quotes if there is one.
    QString name = Utf8(aSpec.Entry ? aSpec.Entry : aSpec.Button ? aSpec.Button : "?");
    if (name.contains(QLatin1String("%1"))) name = name.arg(aEvent.Index + 1);
    return aEvent.Text.isEmpty() ? name : name + QStringLiteral(" \"") + aEvent.Text + QLatin1Char('"');
}

std::optional<TVsk6PrintMode> Vsk6PrintModeOf(TVsk6ActionId aId) {
    switch (aId) {
    case TVsk6ActionId::Print: return TVsk6PrintMode{false, 0};
    case TVsk6ActionId::PrintPlain: return TVsk6PrintMode{true, 0};
    case TVsk6ActionId::PrintCutMarks1: return TVsk6PrintMode{true, 1};
    case TVsk6ActionId::PrintCutMarks2: return TVsk6PrintMode{true, 2};
    case TVsk6ActionId::PrintCutMarks3: return TVsk6PrintMode{true, 3};
    default: return std::nullopt;
    }
}

TVsk6ActionSet::TVsk6ActionSet(const TVsk6ActionTable &aTable, TRun aRun)
    : fTable(aTable), fRun(std::move(aRun)), fPlaced(aTable.Actions.size()) {
    // A repeated id makes emplace fail, and the exception names the second row. fPlaced already
    // has its final size here, so the list references that Entries hands out stay valid.
    for (std::size_t row = 0; row < fTable.Actions.size(); ++row)
        if (!fRows.emplace(SpecAt(row).Id, row).second)
            throw Exception(QStringLiteral("TVsk6ActionSet: Aktion doppelt in der Tabelle: ") + QString::number(row));
}

std::size_t TVsk6ActionSet::Row(TVsk6ActionId aId) const {
    const auto it = fRows.find(aId);
    if (it == fRows.end())
        throw Exception(QStringLiteral("TVsk6ActionSet: Aktion fehlt in der Tabelle: ") + QString::number(int(aId)));
    return it->second;
}

// An index out of range, or a row with no entries yet, gives nullptr; an id that is not in the
// table throws in Row.
QAction *TVsk6ActionSet::Entry(TVsk6ActionId aId, int aIndex) const { return Entries(aId).value(aIndex); }

const QList<QAction *> &TVsk6ActionSet::Entries(TVsk6ActionId aId) const { return fPlaced[Row(aId)].Entries; }

QToolButton *TVsk6ActionSet::Button(TVsk6ActionId aId) const { return fPlaced[Row(aId)].Button; }

QMenu *TVsk6ActionSet::Menu(const char *aName) const {
    for (const auto &[name, menu] : fMenus)
        if (name == QLatin1String(aName)) return menu;
    return nullptr;
}

// Creates a menu on first use and its parents before it: the row ControlData asks for MiCorvella,
// which first makes MiIndividuelleFunktionen inside MiDatei. Later rows find the menu in fMenus.
QMenu *TVsk6ActionSet::MenuFor(QMenuBar &aBar, const char *aName) {
    if (QMenu *menu = Menu(aName)) return menu;
    const TVsk6MenuSpec *spec = nullptr;
    for (const TVsk6MenuSpec &candidate : fTable.Menus)
        if (qstrcmp(candidate.Name, aName) == 0) spec = &candidate;
    if (!spec) throw Exception(QStringLiteral("TVsk6ActionSet: Menü fehlt in der Tabelle: ") + Utf8(aName));
    QMenu *menu = nullptr;
    if (spec->Parent) {
        menu = MenuFor(aBar, spec->Parent)->addMenu(Utf8(spec->Caption));
        menu->menuAction()->setObjectName(Utf8(spec->Name) + QStringLiteral("Item"));
    } else {
        menu = aBar.addMenu(Utf8(spec->Caption));
    }
    menu->setObjectName(Utf8(spec->Name));
    fMenus.emplace_back(Utf8(spec->Name), menu);
    return menu;
}

void TVsk6ActionSet::BuildMenus(QMenuBar &aBar) {
    for (std::size_t row = 0; row < fTable.Actions.size(); ++row)
        if (SpecAt(row).Menu) AddEntries(*MenuFor(aBar, SpecAt(row).Menu), row);
}

void TVsk6ActionSet::AddEntries(QMenu &aMenu, std::size_t aRow) {
    const TVsk6ActionSpec &spec = SpecAt(aRow);
    if (spec.Flags & afSeparatorBefore) aMenu.addSeparator();
    // A row without afRadio, or one in another menu, ends the running group. PriceEK to
    // PriceKalkVK therefore share one group, RefreshPrices closes it, and the languages start
    // their own.
    if (!(spec.Flags & afRadio) || fRadioMenu != &aMenu) fRadioGroup = nullptr;
    if ((spec.Flags & afRadio) && !fRadioGroup) {
        fRadioGroup = new QActionGroup(&aMenu);
        fRadioMenu = &aMenu;
    }
    fPlaced[aRow].Menu = &aMenu;
    for (int index = 0; index < spec.Count; ++index) AddEntry(aMenu, aRow, index, nullptr);
}

QAction *TVsk6ActionSet::AddEntry(QMenu &aMenu, std::size_t aRow, int aIndex, QAction *aBefore) {
    const TVsk6ActionSpec &spec = SpecAt(aRow);
    const bool list = spec.Count > 1;
    auto *entry = new QAction(list ? QString() : Utf8(spec.Caption), &aMenu);
    aMenu.insertAction(aBefore, entry);
    entry->setObjectName(list ? Utf8(spec.Entry).arg(aIndex + 1) : Utf8(spec.Entry));
    entry->setCheckable(spec.Flags & (afCheckable | afRadio));
    // Set before the signals are connected, so the initial check does not run the handler.
    entry->setChecked(spec.Flags & afChecked);
    if (fRadioGroup && (spec.Flags & afRadio)) fRadioGroup->addAction(entry);
    if (spec.Flags & afHidden) entry->setVisible(false);
    if (spec.Enabled == TVsk6ActionRule::Never) entry->setEnabled(false);
    fPlaced[aRow].Entries.append(entry);
    if (!spec.Run) return entry;
    const auto run = [this, aRow, aIndex, entry] {
        // A list entry that carries its text (a path) runs with it as it is.
        const QString text = entry->data().isValid() ? entry->data().toString() : Unamped(entry->text());
        fRun(SpecAt(aRow), {aIndex, text, entry->isChecked()});
    };
    // toggled also fires when the program changes the check, while triggered needs a click or its
    // equivalent.
    if (spec.Flags & afToggled)
        QObject::connect(entry, &QAction::toggled, entry, run);
    else
        QObject::connect(entry, &QAction::triggered, entry, run);
    return entry;
}

const QList<QAction *> &TVsk6ActionSet::EntriesAtLeast(TVsk6ActionId aId, int aCount) {
    const std::size_t row = Row(aId);
    TPlaced &placed = fPlaced[row];
    // Growing needs a list row whose entries BuildMenus has already placed; this also guarantees
    // that Entries.last() below exists.
    if (SpecAt(row).Count < 2 || !placed.Menu)
        throw Exception(QStringLiteral("TVsk6ActionSet: Aktion ohne Liste von Einträgen: ") +
                        QString::number(int(aId)));
    while (placed.Entries.size() < aCount) {
        // After the list's last entry, as those the table made.
        const QList<QAction *> inMenu = placed.Menu->actions();
        // When the last entry ends the menu, value() yields nullptr and the new one is appended.
        // Asking for 11 window entries when there are 9 adds MiFenster10 and MiFenster11.
        QAction *before = inMenu.value(inMenu.indexOf(placed.Entries.last()) + 1);
        QAction *entry = AddEntry(*placed.Menu, row, int(placed.Entries.size()), before);
        if (placed.EntriesEnabled) entry->setEnabled(*placed.EntriesEnabled);
    }
    return placed.Entries;
}

void TVsk6ActionSet::AddButtons(TVsk6ToolPanel &aPanel, std::span<const TVsk6ActionId> aIds) {
    for (TVsk6ActionId id : aIds) {
        const std::size_t row = Row(id);
        const TVsk6ActionSpec &spec = SpecAt(row);
        if (!spec.Button)
            throw Exception(QStringLiteral("TVsk6ActionSet: Aktion ohne Schalter: ") + QString::number(int(id)));
        QToolButton *button = aPanel.AddButton(Utf8(spec.Button), Utf8(spec.ButtonCaption),
                                               spec.Hint ? Utf8(spec.Hint) : QString(), spec.Flags & afCheckable);
        // As with the entries, the check is set before connecting: PropertyPanel starts checked
        // without its handler running.
        button->setChecked(spec.Flags & afChecked);
        if (ButtonRule(spec) == TVsk6ActionRule::Never) button->setEnabled(false);
        fPlaced[row].Button = button;
        if (!spec.Run) continue;
        const auto run = [this, row, button] { fRun(SpecAt(row), {0, Unamped(button->text()), button->isChecked()}); };
        if (spec.Flags & afToggled)
            QObject::connect(button, &QToolButton::toggled, button, run);
        else
            QObject::connect(button, &QToolButton::clicked, button, run);
    }
}

void TVsk6ActionSet::Enable(const std::function<std::optional<bool>(TVsk6ActionRule)> &aState) {
    for (std::size_t row = 0; row < fTable.Actions.size(); ++row) {
        const TVsk6ActionSpec &spec = SpecAt(row);
        if (const std::optional<bool> on = aState(spec.Enabled)) {
            // Kept so that entries added later by EntriesAtLeast start in the same state.
            fPlaced[row].EntriesEnabled = on;
            for (QAction *entry : std::as_const(fPlaced[row].Entries)) {
                entry->setEnabled(*on);
                // List rows such as RecentDocument are left out, so their tool tips are not
                // touched here.
                if (spec.Enabled == TVsk6ActionRule::DocumentFile && spec.Count == 1)
                    entry->setToolTip(*on ? QString() : entry->text() + QStringLiteral(" (noch nicht verfügbar)"));
            }
        }
        // The button is asked about separately, since its rule may differ from that of the
        // entries.
        if (QToolButton *button = fPlaced[row].Button)
            if (const std::optional<bool> on = aState(ButtonRule(spec))) button->setEnabled(*on);
    }
}
