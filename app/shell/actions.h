#pragma once
// The main window's actions: every menu entry and every command button of
// the tool bars is one row of a table (TFormVsk6DesignerHF::kActions in
// actiontable.cpp) with a stable id, its menu entry (menu, object name,
// caption), its tool button (object name, caption, hint), its enabled rule
// and its handler. TVsk6ActionSet builds the menus and the
// buttons from the table and runs a row's handler for its entry and its
// button alike.

#include "app/print/printengine.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolButton;
class TFormVsk6DesignerHF;
class TVsk6ToolPanel;

enum class TVsk6ActionId {
    // Datei
    FileNew, Load, Save, SaveAs, ViewerExtras, Merge, ImportSf6, RecentSf6, PrintPlain, PrintCutMarks1,
    PrintCutMarks2, PrintCutMarks3, CutMarks, Pdf, PrintOptions, ControlData, RecentDocument, RecentFolder, Quit,
    // Bearbeiten
    ListNew, ListChange, ListDelete, Undo, Cut, Copy, Paste, SelectAll, Group, Ungroup, TextToPriceItem,
    SearchReplace, PriceListDefaults, FillEmptyTexts, DeleteNotes, NotesToClipboard,
    // Ausrichten, with the buttons of the alignment bar
    AlignLeft, AlignRight, AlignTop, AlignBottom, CenterVertical, CenterHorizontal, SpaceVertical, SpaceHorizontal,
    SetSpaceVertical, SetSpaceHorizontal, Stack, Stack15, StackX, AlignToGuide, GuidesAutomatic, GuideLeft,
    GuideRight, GuideTop, GuideBottom, RemoveGuides, ConnectMenu, TableMenu, ConnectStack, ConnectStack15,
    ConnectStackX, SpacingSmaller, SpacingLarger, StretchSmaller, StretchLarger, SizeToLineWidth,
    // Preise
    PriceEK, PriceBonusEK, PriceVK, PriceVKInklVers, PriceKalkVK, RefreshPrices, PriceComposition, Sf6Uid,
    PriceAssignment,
    // Einstellungen, elektr. Preisliste
    LanguageGerman, LanguageEnglish, LanguageFrench, LanguageItalian, LanguageHungarian, LanguageSpanish,
    LanguageDutch, Configuration, EvskSettings,
    // Fenster
    TileWindows, CascadeWindows, CloseWindows, WindowEntry,
    // Internet, Hilfe, test
    ForumStart, ForumVandaro, Homepage, MailAddresses, MailSendList, MailArchive, UpdateProgram, RemoteControl,
    HelpStart, HelpVideo, About, Test1, Test2, Test3, Test4,
    // the buttons of the general tool bar without a menu entry
    PageList, ObjectGroups, Pictures, Variables, TestPage, Colors, Fonts, ZoomOut, Zoom100, ZoomIn, ZoomMouse, Fix,
    Unfix, SelectAllItems, ZmButton, PropertyPanel, Templates, Print, PageVariables, PriceTexts, Highlight,
    // the command buttons of the price-list and connection panels
    ConnectItems, Tables, HideShow, Disconnect, SelectFaulty,
};

// When an entry or button is enabled. Always: never touched; Never: nothing
// behind it here, shown disabled. The others follow the program's state:
// DocumentFile the document controller (a document file service), List*
// the buttons the active child reports, Board* the active board's selection
// (taken when "Bearbeiten" opens).
enum class TVsk6ActionRule {
    Always, Never, DocumentFile, ListNew, ListChange, ListDelete, ListCopy, ListPaste, BoardCanGroup,
    BoardCanUngroup,
    // A button's rule only: the rule of the entry.
    AsEntry,
};

enum TVsk6ActionFlag : unsigned {
    afSeparatorBefore = 1u << 0, // a separator before the entry
    afCheckable = 1u << 1,
    afChecked = 1u << 2,         // checked when built
    afRadio = 1u << 3,           // checkable, one of the adjacent radio entries of its menu
    afToggled = 1u << 4,         // the handler runs on every change of the check, not on a click only
    afHidden = 1u << 5,          // entries hidden when built
};

// What a handler learns of the entry or button that ran it.
struct TVsk6ActionEvent {
    int Index = 0; // of a list entry, from 0
    QString Text;  // the caption without '&'
    bool Checked = false;
};

struct TVsk6ActionSpec {
    TVsk6ActionId Id;
    // The menu entry: the object name of its menu (nullptr: no entry), its
    // object name and caption; with Count > 1 a list of entries whose names
    // hold "%1", numbered from 1, and whose captions the program sets.
    const char *Menu = nullptr;
    const char *Entry = nullptr;
    const char *Caption = nullptr;
    int Count = 1;
    // The tool button: its object name (nullptr: none), caption and hint
    // (nullptr: the caption). Its place is given by the tool bar's list.
    const char *Button = nullptr;
    const char *ButtonCaption = nullptr;
    const char *Hint = nullptr;
    unsigned Flags = 0;
    TVsk6ActionRule Enabled = TVsk6ActionRule::Always;
    TVsk6ActionRule ButtonEnabled = TVsk6ActionRule::AsEntry;
    // nullptr: the entry only opens its menu.
    void (*Run)(TFormVsk6DesignerHF &aWindow, const TVsk6ActionEvent &aEvent) = nullptr;
};

// A menu: top-level (no parent) or a submenu, placed where its first entry
// comes in the table. A submenu's own entry is named Name + "Item".
struct TVsk6MenuSpec {
    const char *Name;
    const char *Caption;
    const char *Parent = nullptr;
};

// The table with the menus and the order of the buttons in each tool bar.
struct TVsk6ActionTable {
    std::span<const TVsk6ActionSpec> Actions = {};
    std::span<const TVsk6MenuSpec> Menus = {};
    // The general tool bar: its buttons up to "M", then the zoom box, then the rest.
    std::span<const TVsk6ActionId> MainBar = {}, MainBarAfterZoom = {};
    std::span<const TVsk6ActionId> AlignBar = {}, PriceListBar = {}, ConnectionBar = {};
};

// The command for the log: the object name of the row's entry (else its
// button), numbered for a list of entries, and the caption that ran it.
QString Vsk6CommandName(const TVsk6ActionSpec &aSpec, const TVsk6ActionEvent &aEvent);

// How the print actions print: "Druck" at once without cut marks, the menu
// entries through the print dialog in their print version.
std::optional<TVsk6PrintMode> Vsk6PrintModeOf(TVsk6ActionId aId);

class TVsk6ActionSet {
public:
    // Runs the row's handler for one of its entries or its button.
    using TRun = std::function<void(const TVsk6ActionSpec &, const TVsk6ActionEvent &)>;
    TVsk6ActionSet(const TVsk6ActionTable &aTable, TRun aRun);

    // The menus with their entries, in the table's order.
    void BuildMenus(QMenuBar &aBar);
    // The buttons of the actions into the panel, in the given order.
    void AddButtons(TVsk6ToolPanel &aPanel, std::span<const TVsk6ActionId> aIds);

    QAction *Entry(TVsk6ActionId aId, int aIndex = 0) const;
    const QList<QAction *> &Entries(TVsk6ActionId aId) const;
    // The entries of a list row (Count > 1) after its list has grown to at
    // least aCount: new ones come after its last, named, built and run as
    // those of the table, enabled as its rule last set them.
    const QList<QAction *> &EntriesAtLeast(TVsk6ActionId aId, int aCount);
    QToolButton *Button(TVsk6ActionId aId) const;
    QMenu *Menu(const char *aName) const;

    // Sets each entry and button whose rule aState answers (nullopt: left as
    // it is). A single entry of the rule DocumentFile that is off says so in
    // its hint.
    void Enable(const std::function<std::optional<bool>(TVsk6ActionRule)> &aState);

private:
    struct TPlaced {
        QList<QAction *> Entries;
        QMenu *Menu = nullptr; // of the entries
        // What the rule last gave the entries (nullopt: nothing yet).
        std::optional<bool> EntriesEnabled;
        QToolButton *Button = nullptr;
    };
    const TVsk6ActionSpec &SpecAt(std::size_t aRow) const { return fTable.Actions[aRow]; }
    std::size_t Row(TVsk6ActionId aId) const;
    QMenu *MenuFor(QMenuBar &aBar, const char *aName);
    void AddEntries(QMenu &aMenu, std::size_t aRow);
    // Entry aIndex of the row, before aBefore in the menu (nullptr: at its end).
    QAction *AddEntry(QMenu &aMenu, std::size_t aRow, int aIndex, QAction *aBefore);

    TVsk6ActionTable fTable;
    TRun fRun;
    std::unordered_map<TVsk6ActionId, std::size_t> fRows;
    std::vector<TPlaced> fPlaced;
    std::vector<std::pair<QString, QMenu *>> fMenus;
    // The action group of the radio entries being added, and their menu.
    QMenu *fRadioMenu = nullptr;
    class QActionGroup *fRadioGroup = nullptr;
};
