/*
 * Builds the connect and table menus and turns a click into a call on the board's model. The
 * connect menu is driven by one table: CreateMenuItems walks Entries() and stores each new action
 * in the field the entry names, and MenuItemClick looks for the entry whose field holds the
 * clicked action and hands it to RunCommand. A second table, kConnectGroups, runs alongside and
 * says which sub-menu each run of entries goes to, so the two have to be changed together. The
 * board is asked for at each click through OnGetDesignBoard, and no command runs without one.
 */
#include "board/widgets/boardmenus.h"

#include "board/widgets/designboard.h"

#include <QAction>

#include <iterator>

// ---------------------------------------------------------------- base

TPMXDesignBoard *TPmxCustomDynamicMenu::GetDesignBoard() {
    // A missing handler is an error, whereas a handler that sets no board is allowed: board starts
    // as nullptr, and both MenuItemClick methods check for it.
    if (!OnGetDesignBoard)
        RaiseJxError(QStringLiteral("TPmxCustomDynamicMenu.GetDesignBoard"), QStringLiteral("fOnGetDesignBoard=nil"));
    TPMXDesignBoard *board = nullptr;
    OnGetDesignBoard(*this, board);
    return board;
}

// ---------------------------------------------------------------- connect menu

namespace {
using M = TPmxMenuConnectItems;
using E = TPmxMenuConnectItems::TEntry;
// The centre between top and bottom lies on the vertical axis, so the table pairs kMidV with
// attaching left or right, and kMidH with attaching at the top or bottom.
constexpr TPmxPositionAnchorSideEnum kMidV = stVerticalCenterBetweenTopBottom;
constexpr TPmxPositionAnchorSideEnum kMidH = stHorizontalCenterBetweenLeftRight;

// The parameter order is not that of TEntry: aSideVertical comes last, since only the text
// centring entries pass it. The braces below fill the fields by position, so they must follow any
// change to the order of the struct.
E Entry(const char *aCaption, QAction *M::*aField, E::TCommand aCommand, TPmxPositionAnchorSideEnum aSide,
        TPmxPositionAnchorSideEnumSet aSides = {}, bool aSeparatorAfter = false,
        TPmxPositionAnchorSideEnum aSideVertical = stLeft) {
    return E{aCaption, aField, aCommand, aSide, aSideVertical, aSides, aSeparatorAfter};
}
} // namespace

// The list is built on the first call and then shared by all menus, which works because the
// entries hold pointers to members, not to actions. Order matters: an entry with the separator
// flag closes its group, so moving it changes which sub-menu its neighbours land in.
const QList<E> &TPmxMenuConnectItems::Entries() {
    static const QList<E> entries = {
        Entry("Links anhängen", &M::MiAnhLeft, E::cmConnectHorizontal, stLeft),
        Entry("Links anhängen - oben verbinden", &M::MiAnhLeftVerbTop, E::cmConnectHorizontal, stLeft, {stTop}),
        Entry("Links anhängen - unten verbinden", &M::MiAnhLeftVerbBottom, E::cmConnectHorizontal, stLeft, {stBottom}),
        Entry("Links anhängen - mitte verbinden", &M::MiAnhLeftVerbMid, E::cmConnectHorizontal, stLeft, {kMidV}),
        Entry("Links anhängen - oben verbinden - unten verbinden", &M::MiAnhLeftVerbTopBottom, E::cmConnectHorizontal,
              stLeft, {stTop, stBottom}),
        Entry("Links verbinden", &M::MiVerbLeft, E::cmConnectSameSide, stLeft, {}, true),
        Entry("Rechts anhängen", &M::MiAnhRechts, E::cmConnectHorizontal, stRight),
        Entry("Rechts anhängen - oben verbinden", &M::MiAnhRechtsVerbTop, E::cmConnectHorizontal, stRight, {stTop}),
        Entry("Rechts anhängen - unten verbinden", &M::MiAnhRechtsVerbBottom, E::cmConnectHorizontal, stRight,
              {stBottom}),
        Entry("Rechts anhängen - mitte verbinden", &M::MiAnhRechtsVerbMid, E::cmConnectHorizontal, stRight, {kMidV}),
        Entry("Rechts anhängen - oben verbinden - unten verbinden", &M::MiAnhRechtsVerbTopBottom,
              E::cmConnectHorizontal, stRight, {stTop, stBottom}),
        Entry("Rechts verbinden", &M::MiVerbRechts, E::cmConnectSameSide, stRight, {}, true),
        Entry("Oben anhängen", &M::MiAnhOben, E::cmConnectVertical, stTop),
        Entry("Oben anhängen - links verbinden", &M::MiAnhObenVerbLeft, E::cmConnectVertical, stTop, {stLeft}),
        Entry("Oben anhängen - rechts verbinden", &M::MiAnhObenVerbRight, E::cmConnectVertical, stTop, {stRight}),
        Entry("Oben anhängen - mitte verbinden", &M::MiAnhObenVerbMid, E::cmConnectVertical, stTop, {kMidH}),
        Entry("Oben anhängen - links verbinden - rechts verbinden", &M::MiAnhObenVerbRightLeft, E::cmConnectVertical,
              stTop, {stLeft, stRight}),
        Entry("Oben verbinden", &M::MiVerbOben, E::cmConnectSameSide, stTop, {}, true),
        Entry("Unten anhängen", &M::MiAnhUnten, E::cmConnectVertical, stBottom),
        Entry("Unten anhängen - links verbinden", &M::MiAnhUntenVerbLeft, E::cmConnectVertical, stBottom, {stLeft}),
        Entry("Unten anhängen - rechts verbinden", &M::MiAnhUntenVerbRight, E::cmConnectVertical, stBottom,
              {stRight}),
        Entry("Unten anhängen - mitte verbinden", &M::MiAnhUntenVerbMid, E::cmConnectVertical, stBottom, {kMidH}),
        Entry("Unten anhängen - links verbinden - rechts verbinden", &M::MiAnhUntenVerbRightLeft,
              E::cmConnectVertical, stBottom, {stLeft, stRight}),
        Entry("Unten verbinden", &M::MiVerbUnten, E::cmConnectSameSide, stBottom, {}, true),
        Entry("Mitte vertikal verbinden", &M::MiVerbMidVert, E::cmConnectSameSide, kMidV),
        Entry("Mitte horizontal verbinden", &M::MiVerbMidHor, E::cmConnectSameSide, kMidH, {}, true),
        Entry("Text in Element zentrieren - links", &M::MiVerbTextZentrierenLeft, E::cmConnectTextToItem, stLeft, {},
              false, kMidV),
        Entry("Text in Element zentrieren - mitte", &M::MiVerbTextZentrierenMid, E::cmConnectTextToItem, kMidH, {},
              false, kMidV),
        Entry("Text in Element zentrieren - rechts", &M::MiVerbTextZentrierenRight, E::cmConnectTextToItem, stRight,
              {}, true, kMidV),
        Entry("Entfernen", &M::MiVerbEntfernen, E::cmDisConnectAll, stLeft),
        Entry("Links entfernen", &M::MiVerbEntfernenLeft, E::cmDisConnect, stLeft, {stLeft}),
        Entry("Rechts entfernen", &M::MiVerbEntfernenRight, E::cmDisConnect, stLeft, {stRight}),
        Entry("Oben entfernen", &M::MiVerbEntfernenTop, E::cmDisConnect, stLeft, {stTop}),
        Entry("Unten entfernen", &M::MiVerbEntfernenBottom, E::cmDisConnect, stLeft, {stBottom}),
        Entry("Mitte vertikal entfernen", &M::MiVerbEntfernenMidVert, E::cmDisConnect, stLeft, {kMidV}),
        Entry("Mitte horizontal entfernen", &M::MiVerbEntfernenMidHor, E::cmDisConnect, stLeft, {kMidH}, true),
        Entry("Fix-Werte für Rahmen setzen", &M::MiFixwerteSetzen, E::cmSetFrameFixValues, stLeft, {}, true),
        // The side named is the one the connection leaves.
        Entry("Horizontale Verbindung nach Links", &M::MiHorizontaleVerbindungNachLinks,
              E::cmMoveConnectionToOpposit, stRight),
        Entry("Horizontale Verbindung nach Rechts", &M::MiHorizontaleVerbindungNachRechts,
              E::cmMoveConnectionToOpposit, stLeft),
        Entry("Vertikale Verbindung nach Oben", &M::MiVertikaleVerbindungNachOben, E::cmMoveConnectionToOpposit,
              stBottom),
        Entry("Vertikale Verbindung nach Unten", &M::MiVertikaleVerbindungNachUnten, E::cmMoveConnectionToOpposit,
              stTop),
    };
    return entries;
}

// "Links anhängen - oben verbinden" thus becomes ConnectSelectedItemsHorizontal(stLeft, {stTop}).
// Each command reads only the arguments it needs; in the disconnect entries, stLeft as Side is a
// filler that goes unread.
void TPmxMenuConnectItems::RunCommand(const TEntry &aEntry, TPmxDesignBoardModel &aBoard, bool aShiftHeld) {
    switch (aEntry.Command) {
    case TEntry::cmConnectHorizontal: aBoard.ConnectSelectedItemsHorizontal(aEntry.Side, aEntry.Sides); break;
    case TEntry::cmConnectVertical: aBoard.ConnectSelectedItemsVertical(aEntry.Side, aEntry.Sides, 1.0); break;
    // Shift matters to this command alone: the second argument is true without it and false with
    // it.
    case TEntry::cmConnectSameSide: aBoard.ConnectSelectedItemsSameSide(aEntry.Side, !aShiftHeld); break;
    case TEntry::cmConnectTextToItem: aBoard.ConnectTextToItem(aEntry.Side, aEntry.SideVertical); break;
    case TEntry::cmDisConnectAll: aBoard.DisConnectSelectedItems(); break;
    case TEntry::cmDisConnect: aBoard.DisConnectSelectedItems(aEntry.Sides); break;
    case TEntry::cmSetFrameFixValues: aBoard.SetFrameFixValues(); break;
    case TEntry::cmMoveConnectionToOpposit: aBoard.MoveConnectionInSelectedItemsToOpposit(aEntry.Side); break;
    }
}

namespace {
// The entries up to a separator form a sub-menu (a single entry stays in the
// menu itself), so no menu runs off the screen.
struct TGroup {
    const char *Caption; // UTF-8; nullptr: the single entry itself
    // Draws a line in the top-level menu after the group, whereas TEntry::SeparatorAfter ends the
    // group itself.
    bool SeparatorAfter;
};
// One row for each run of entries, in the same order: eight entries carry the separator flag and
// the last entry closes the ninth run, which makes nine rows.
constexpr TGroup kConnectGroups[] = {
    {"Links", false},  {"Rechts", false},
    {"Oben", false},   {"Unten", false},
    {"Mitte", true},   {"Text in Element zentrieren", true},
    {"Verbindung entfernen", true}, {nullptr, true},
    {"Verbindung verschieben", false},
};
} // namespace

// The entries from "Links anhängen" to "Links verbinden" all go into the sub-menu "Links"; the
// flag on the last of them moves group on to "Rechts" and clears subMenu, so the next entry opens
// a new one.
void TPmxMenuConnectItems::CreateMenuItems() {
    TPmxCustomDynamicMenu::CreateMenuItems();
    const TGroup *group = std::begin(kConnectGroups);
    QAction *subMenu = nullptr;
    for (const TEntry &entry : Entries()) {
        // Q_ASSERT is compiled out of release builds, so a run of entries without its row is
        // reported only in a debug build.
        Q_ASSERT(group != std::end(kConnectGroups));
        const QString caption = QString::fromUtf8(entry.Caption);
        if (!group->Caption) {
            this->*entry.Field = AddItem(caption);
        } else {
            if (!subMenu) subMenu = AddSubMenu(QString::fromUtf8(group->Caption));
            this->*entry.Field = AddItem(caption, subMenu);
        }
        // The last entry has no flag and is recognised by its address, so entry must stay a
        // reference into the list and not become a copy.
        if (entry.SeparatorAfter || &entry == &Entries().last()) {
            if (group->SeparatorAfter) AddSeparator();
            ++group;
            subMenu = nullptr;
        }
    }
}

void TPmxMenuConnectItems::MenuItemClick(QObject *Sender) {
    TPmxCustomDynamicMenu::MenuItemClick(Sender);
    TPMXDesignBoard *board = GetDesignBoard();
    if (!board) return;
    for (const TEntry &entry : Entries())
        if (this->*entry.Field == Sender) {
            // An empty KeyboardModifiers counts as Shift not held, since calling an empty
            // std::function would throw.
            RunCommand(entry, board->Model(), KeyboardModifiers && KeyboardModifiers().testFlag(Qt::ShiftModifier));
            return;
        }
}

// ---------------------------------------------------------------- table menu

void TPmxMenuTables::CreateMenuItems() {
    TPmxCustomDynamicMenu::CreateMenuItems();
    MiTabelleErzeugen = AddItem(QStringLiteral("Tabelle erzeugen"));
}

// Works like the click in the connect menu, with a single field to compare. The board is asked for
// before Sender is checked, so a missing handler raises whichever item was clicked.
void TPmxMenuTables::MenuItemClick(QObject *Sender) {
    TPmxCustomDynamicMenu::MenuItemClick(Sender);
    TPMXDesignBoard *board = GetDesignBoard();
    if (board && Sender == MiTabelleErzeugen) board->Model().CreateTableItems();
}
