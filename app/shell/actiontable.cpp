// The actions of the main window: the menus in their order, each entry and
// command button with its handler, and the order of the buttons in the tool
// bars. A new command is a row here (and an id in actions.h).
#include "app/core/appcontext.h"
#include "app/dialogs/colordialogs.h"
#include "app/dialogs/picturewindows.h"
#include "app/dialogs/pricedialogs.h"
#include "app/dialogs/searchreplace.h"
#include "app/dialogs/variablefontwindows.h"
#include "app/evsk/evskconfig.h"
#include "app/pages/pagelistwindow.h"
#include "app/shell/hideshowmenu.h"
#include "app/shell/mainwindow.h"
#include "app/shell/windowarrangement.h"
#include "board/widgets/designboard.h"
#include "designer/baseobject.h"
#include "foundation/notifier.h"
#include "Pmx/metafilecache.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QToolButton>

namespace {

using A = TVsk6ActionId;
using R = TVsk6ActionRule;
using W = TFormVsk6DesignerHF;
using E = TVsk6ActionEvent;
using M = TPmxDesignBoardModel;

// Read when a handler runs, so it tells whether Ctrl is held at the click. Only this one flag is
// tested, so Ctrl together with Shift counts too. The rows ObjectGroups and Templates pass the
// answer on to their click methods, because the event of an action carries no modifier keys.
bool CtrlDown() { return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier); }

// The names must match the Menu strings in kActions letter for letter, and a Parent must be a row
// here itself, otherwise MenuFor throws while the menus are built. The order of these rows does
// not place the menus: each is made when the first action that needs it comes up in kActions.
// Import SF6, for instance, lands below "Preislistendaten zufügen" because the row ImportSf6
// follows Merge. A menu that no action names, directly or through a submenu, is not created. The
// captions are read as UTF-8, which the umlauts depend on.
const TVsk6MenuSpec kMenus[] = {
    {"MiDatei", "&Datei"},
    {"MiImportSF6", "Import SF6", "MiDatei"},
    {"MiIndividuelleFunktionen", "Individuelle Funktionen", "MiDatei"},
    {"MiCorvella", "Corvella", "MiIndividuelleFunktionen"},
    {"MiVerzeichnisOeffnen", "Verzeichnis öffnen", "MiDatei"},
    {"MiBearbeiten", "&Bearbeiten"},
    {"MiAusrichten", "Ausrichten"},
    {"MiHilfslinieAmObjekt", "Hilfslinie am Objekt setzen", "MiAusrichten"},
    {"MiPreise", "Preise"},
    {"MiEinstellungen", "&Einstellungen"},
    {"MiSprache", "Sprache", "MiEinstellungen"},
    {"MiElektrPreisliste", "elektr. Preisliste"},
    {"MiFenster", "&Fenster"},
    {"MiInternet", "&Internet"},
    {"MiForum", "Forum", "MiInternet"},
    {"MiProduktseite", "Produktseite", "MiInternet"},
    {"MiMail", "Mail", "MiInternet"},
    {"MiHilfe", "&Hilfe"},
    {"MiTestMenu", "test"},
};

// Buttons appear in the order of this list, whatever the order of their rows in kActions. Each id
// needs a row with a Button name, since AddButtons throws for a row without one; adding Quit here,
// which has only a menu entry, would stop the building of the bar. ZoomMouse has to stay last,
// because the zoom box follows directly after it.
const A kMainBar[] = {
    A::ListNew, A::ListChange, A::ListDelete, A::Copy, A::Paste, A::Load, A::Save, A::PageList, A::ObjectGroups,
    A::Pictures, A::Variables, A::TestPage, A::Colors, A::Fonts, A::ZoomOut, A::Zoom100, A::ZoomIn, A::ZoomMouse,
};
// Put an id into one bar only. The action set remembers a single button per row, so a second one
// would take the place of the first, and Enable and Button() would then reach just the later one.
// Undo stands here at the end although its row belongs to the menu Bearbeiten, and Print is a row
// of its own, apart from the four print entries in the menu Datei.
const A kMainBarAfterZoom[] = {
    A::Fix, A::Unfix, A::SelectAllItems, A::ZmButton, A::PropertyPanel, A::Templates, A::Print, A::PageVariables,
    A::PriceTexts, A::Highlight, A::Undo,
};
// Many of these buttons share a row with an entry of the menu Ausrichten, so both run the same
// handler. The ConnectStack, Spacing and Stretch buttons and SizeToLineWidth have no menu entry.
// AlignToGuide and GuidesAutomatic are the reverse case, entries without a button, and cannot be
// listed here unless their rows get one.
const A kAlignBar[] = {
    A::AlignLeft, A::AlignRight, A::AlignTop, A::AlignBottom, A::CenterVertical, A::CenterHorizontal,
    A::SpaceVertical, A::SpaceHorizontal, A::SetSpaceVertical, A::SetSpaceHorizontal, A::Stack, A::Stack15,
    A::StackX, A::ConnectStack, A::ConnectStack15, A::ConnectStackX, A::RemoveGuides, A::GuideLeft, A::GuideRight,
    A::GuideTop, A::GuideBottom, A::SpacingSmaller, A::SpacingLarger, A::StretchSmaller, A::StretchLarger,
    A::SizeToLineWidth,
};
// RefreshPrices and PriceComposition repeat entries of the menu Preise. ConnectItems, Tables and
// HideShow open popup menus at their own buttons, which their handlers look up through the action
// set; the lookup works because this list puts those buttons on a bar.
const A kPriceListBar[] = {A::RefreshPrices, A::PriceComposition, A::ConnectItems, A::Tables, A::HideShow,
                           A::Disconnect};
// Kept as a list although it holds one id, since AddButtons takes a span; a further button of this
// panel needs only its id here and a row with a Button name.
const A kConnectionBar[] = {A::SelectFaulty};

} // namespace

// Row order is menu order, and radio entries of one group must stay next to each other. Ids must
// be unique, or the constructor of the action set throws. The named fields have to follow the
// order in which TVsk6ActionSpec declares them, as C++ demands. Run is a plain function pointer,
// so a handler cannot capture anything and gets the window as its argument; being part of a static
// member's initializer, the lambdas may use the window's private members. Rows with the rule Never
// carry no Run, so nothing is connected for them.
const TVsk6ActionSpec TFormVsk6DesignerHF::kActions[] = {
    // ---- Datei
    {.Id = A::FileNew, .Menu = "MiDatei", .Entry = "MiDateiNeu", .Caption = "&Neu", .Enabled = R::Never},
    {.Id = A::Load, .Menu = "MiDatei", .Entry = "MiLaden", .Caption = "&Laden", .Button = "SbVskDateiLaden",
     .ButtonCaption = "Laden", .Hint = "VSK-Datei laden", .Enabled = R::DocumentFile,
     .Run = [](W &w, const E &) { w.fDocuments->ChooseAndLoad(); }},
    {.Id = A::Save, .Menu = "MiDatei", .Entry = "MiSpeichern", .Caption = "&Speichern", .Button = "SbVskDateiSpeichern",
     .ButtonCaption = "Speichern", .Hint = "VSK-Datei speichern", .Enabled = R::DocumentFile,
     .Run = [](W &w, const E &) { w.fDocuments->Save(); }},
    {.Id = A::SaveAs, .Menu = "MiDatei", .Entry = "MiSpeichernUnter", .Caption = "Speichern &unter...",
     .Enabled = R::DocumentFile, .Run = [](W &w, const E &) { w.fDocuments->ChooseAndSaveAs(); }},
    {.Id = A::ViewerExtras, .Menu = "MiDatei", .Entry = "MiBeimSpeichernVSK6ViewerZusaetzezufuegen",
     .Caption = "Beim Speichern VSK6Viewer-Zusätze zufügen", .Flags = afCheckable | afToggled,
     .Run = [](W &w, const E &e) { w.fDocuments->SetViewerExtras(e.Checked); }},
    {.Id = A::Merge, .Menu = "MiDatei", .Entry = "MiPreislistendatenZufuegen", .Caption = "Preislistendaten zufügen",
     .Flags = afSeparatorBefore, .Enabled = R::DocumentFile,
     .Run = [](W &w, const E &) { w.fDocuments->ChooseAndMerge(); }},
    {.Id = A::ImportSf6, .Menu = "MiImportSF6", .Entry = "MiImportSf6Datei", .Caption = "Datei...",
     .Run = [](W &w, const E &) { w.fDocuments->ChooseAndImportSf6(); }},
    {.Id = A::RecentSf6, .Menu = "MiImportSF6", .Entry = "MiImportSf60H%1", .Count = 4,
     .Run = [](W &w, const E &e) { w.fDocuments->ImportSf6(e.Text); }},
    {.Id = A::PrintPlain, .Menu = "MiDatei", .Entry = "MiDruckOhneSchnittmarken", .Caption = "Druck ohne Schnittmarken",
     .Flags = afSeparatorBefore, .Run = [](W &w, const E &) { w.Print(A::PrintPlain); }},
    {.Id = A::PrintCutMarks1, .Menu = "MiDatei", .Entry = "MiDruckMitSchnittmarken1",
     .Caption = "Druck mit Schnittmarken 1", .Run = [](W &w, const E &) { w.Print(A::PrintCutMarks1); }},
    {.Id = A::PrintCutMarks2, .Menu = "MiDatei", .Entry = "MiDruckMitSchnittmarken2",
     .Caption = "Druck mit Schnittmarken 2", .Run = [](W &w, const E &) { w.Print(A::PrintCutMarks2); }},
    {.Id = A::PrintCutMarks3, .Menu = "MiDatei", .Entry = "MiDruckMitSchnittmarken3",
     .Caption = "Druck mit Schnittmarken 3", .Run = [](W &w, const E &) { w.Print(A::PrintCutMarks3); }},
    {.Id = A::CutMarks, .Menu = "MiDatei", .Entry = "MiSchnittmarken", .Caption = "Schnittmarken ...",
     .Run = [](W &w, const E &) { EditCutMarks(w.fContext, &w); }},
    {.Id = A::Pdf, .Menu = "MiDatei", .Entry = "MiPdfErzeugen", .Caption = "PDF-Erzeugen",
     .Run = [](W &w, const E &) {
         // May be nullptr when there is no active board, so the container is taken from the model
         // only after the test in the next line.
         M *board = w.ActiveBoardModel();
         // The export is called in either case, with nullptr as the container when no board is
         // active. This differs from commands such as Undo, which do nothing without a board, so
         // ExportPdf has to be ready for a null container.
         w.fDocuments->ExportPdf(board ? board->PmxContainer() : nullptr);
     }},
    {.Id = A::PrintOptions, .Menu = "MiDatei", .Entry = "MiDruckoptionen", .Caption = "Druckoptionen ...",
     .Enabled = R::Never},
    {.Id = A::ControlData, .Menu = "MiCorvella", .Entry = "MiXfdfInhaltsverknuepfung",
     .Caption = "XFDF - Inhaltsverknüpfung", .Run = [](W &w, const E &) { w.fDocuments->ExportControlData(); }},
    {.Id = A::RecentDocument, .Menu = "MiDatei", .Entry = "MiVSKDesiFile%1", .Count = 5, .Flags = afSeparatorBefore,
     .Enabled = R::DocumentFile, .Run = [](W &w, const E &e) { w.fDocuments->LoadRecent(e.Text); }},
    {.Id = A::RecentFolder, .Menu = "MiVerzeichnisOeffnen", .Entry = "MiVSKDesiDir%1", .Count = 5,
     .Run = [](W &w, const E &e) { w.fDocuments->OpenRecentFolder(e.Text); }},
    {.Id = A::Quit, .Menu = "MiDatei", .Entry = "MiBeenden", .Caption = "&Beenden", .Flags = afSeparatorBefore,
     .Run = [](W &w, const E &) { w.close(); }},

    // ---- Bearbeiten
    {.Id = A::ListNew, .Menu = "MiBearbeiten", .Entry = "MiNeu", .Caption = "&Neu", .Button = "SbNeu",
     .ButtonCaption = "Neu", .Enabled = R::ListNew, .Run = [](W &w, const E &) {
         // The active child is looked up at the moment of the click, not when the entry was
         // enabled. The rule ListNew holds for entry and button alike, but it takes effect only
         // when Enable is called, so the test for a child is still needed here. Without an active
         // child the command does nothing.
         if (TFormJXMdiChildVorlage *child = w.ActiveMdiChild()) child->Neu();
     }},
    {.Id = A::ListChange, .Menu = "MiBearbeiten", .Entry = "MiAendern", .Caption = "&Ändern", .Button = "SbAendern",
     .ButtonCaption = "ändern", .Enabled = R::ListChange, .Run = [](W &w, const E &) {
         // Works like the handler of ListNew: the command goes to whichever child is active now,
         // and that child decides what changing means for its window. The main window needs no
         // knowledge of the kind of child, only of the common base class.
         if (TFormJXMdiChildVorlage *child = w.ActiveMdiChild()) child->Aendern();
     }},
    {.Id = A::ListDelete, .Menu = "MiBearbeiten", .Entry = "MiLoeschen", .Caption = "&Löschen", .Button = "SbLoeschen",
     .ButtonCaption = "löschen", .Enabled = R::ListDelete, .Run = [](W &w, const E &) {
         // Nothing is asked at this level before the call, so a question to the user can only come
         // from the child's own Loeschen. With no active child the click has no effect.
         if (TFormJXMdiChildVorlage *child = w.ActiveMdiChild()) child->Loeschen();
     }},
    {.Id = A::Undo, .Menu = "MiBearbeiten", .Entry = "MiRueckgaengig", .Caption = "Rückgängig (verschieben)",
     .Button = "SbRueck", .ButtonCaption = "Rück", .Flags = afSeparatorBefore, .Run = [](W &w, const E &) {
         // The row has no rule of its own and so stays at Always: entry and button can be clicked
         // even when no board is open, and the test turns such a click into nothing. The model is
         // called directly and not through OnBoard, so whatever OnBoard does around a command does
         // not happen for this one.
         if (M *board = w.ActiveBoardModel()) board->Undo();
     }},
    {.Id = A::Cut, .Menu = "MiBearbeiten", .Entry = "MiAusschneiden", .Caption = "Aus&schneiden", .Enabled = R::Never},
    {.Id = A::Copy, .Menu = "MiBearbeiten", .Entry = "MiKopieren", .Caption = "&Kopieren", .Button = "SbCopy",
     .ButtonCaption = "Kopie", .Hint = "Kopie in die Zwischenablage", .Enabled = R::ListCopy,
     .Run = [](W &w, const E &) { w.CopyOrPaste(true); }},
    {.Id = A::Paste, .Menu = "MiBearbeiten", .Entry = "MiEinfuegen", .Caption = "&Einfügen", .Button = "SbPaste",
     .ButtonCaption = "Einfügen", .Hint = "Aus der Zwischenablage einfügen", .Enabled = R::ListPaste,
     .Run = [](W &w, const E &) { w.CopyOrPaste(false); }},
    {.Id = A::SelectAll, .Menu = "MiBearbeiten", .Entry = "MiAllesMarkieren", .Caption = "Alles &markieren",
     .Enabled = R::Never},
    {.Id = A::Group, .Menu = "MiBearbeiten", .Entry = "MiGruppieren", .Caption = "Gruppieren",
     .Flags = afSeparatorBefore, .Enabled = R::BoardCanGroup, .Run = [](W &w, const E &) { w.GroupSelection(true); }},
    {.Id = A::Ungroup, .Menu = "MiBearbeiten", .Entry = "MiGruppierungEntfernen", .Caption = "Gruppierung entfernen",
     .Enabled = R::BoardCanUngroup, .Run = [](W &w, const E &) { w.GroupSelection(false); }},
    {.Id = A::TextToPriceItem, .Menu = "MiBearbeiten", .Entry = "MiTextelementDurchVskElementErsetzen",
     .Caption = "Textelement durch VSK-Element ersetzen", .Run = [](W &w, const E &) { w.ReplaceTextItems(); }},
    {.Id = A::SearchReplace, .Menu = "MiBearbeiten", .Entry = "MiSuchenErsetzen", .Caption = "Suchen - Ersetzen",
     .Run = [](W &w, const E &) { TFormSucheErsetzen::Execute(w.fContext); }},
    {.Id = A::PriceListDefaults, .Menu = "MiBearbeiten", .Entry = "MiPreislistenvorgaben",
     .Caption = "Preislistenvorgaben", .Run = [](W &w, const E &) { EditPriceListDefaults(w.fContext, &w); }},
    {.Id = A::FillEmptyTexts, .Menu = "MiBearbeiten", .Entry = "MiLeertexteFuellen", .Caption = "Leertexte füllen",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.FillEmptyStringsTemp(); }); }},
    {.Id = A::DeleteNotes, .Menu = "MiBearbeiten", .Entry = "MiNotizenAufAllenSeitenLoeschen",
     .Caption = "Notizen auf allen Seiten  löschen", .Run = [](W &w, const E &) { w.DeleteAllNotes(); }},
    {.Id = A::NotesToClipboard, .Menu = "MiBearbeiten", .Entry = "MiAlleNotizenInDieZwischenablage",
     .Caption = "Alle Notizen in die Zwischenablage", .Run = [](W &w, const E &) { w.NotesToClipboard(); }},

    // ---- Ausrichten and the alignment bar
    {.Id = A::AlignLeft, .Menu = "MiAusrichten", .Entry = "MiAusrichtenLinks", .Caption = "Links",
     .Button = "SbAjustLeft", .ButtonCaption = "|←", .Hint = "Links",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.AjustLeft(); }); }},
    {.Id = A::AlignRight, .Menu = "MiAusrichten", .Entry = "MiAusrichtenRechts", .Caption = "Rechts",
     .Button = "SbAjustRight", .ButtonCaption = "→|", .Hint = "Rechts",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.AjustRight(); }); }},
    {.Id = A::AlignTop, .Menu = "MiAusrichten", .Entry = "MiAusrichtenOben", .Caption = "Oben", .Button = "SbAjustTop",
     .ButtonCaption = "↑", .Hint = "Oben", .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.AjustTop(); }); }},
    {.Id = A::AlignBottom, .Menu = "MiAusrichten", .Entry = "MiAusrichtenUnten", .Caption = "Unten",
     .Button = "SbAjustBottom", .ButtonCaption = "↓", .Hint = "Unten",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.AjustBottom(); }); }},
    {.Id = A::CenterVertical, .Menu = "MiAusrichten", .Entry = "MiAusrichtenSenkrechtZentriert",
     .Caption = "senkrecht zentriert", .Button = "SbAjustCenterVertical", .ButtonCaption = "↕",
     .Hint = "senkrecht zentriert", .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.AjustCenterVertical(); }); }},
    {.Id = A::CenterHorizontal, .Menu = "MiAusrichten", .Entry = "MiAusrichtenWaagerechtZentriert",
     .Caption = "waagerecht zentriert", .Button = "SbAjustCenterHorizontal", .ButtonCaption = "↔",
     .Hint = "waagerecht zentriert",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.AjustCenterHorizontal(); }); }},
    {.Id = A::SpaceVertical, .Menu = "MiAusrichten", .Entry = "MiAusrichtenAbstandVertikal",
     .Caption = "gleicher Abstand vertikal", .Button = "SbAjustDistanceVertical", .ButtonCaption = "=V",
     .Hint = "gleicher Abstand vertikal",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.AjustDistanceVertical(); }); }},
    {.Id = A::SpaceHorizontal, .Menu = "MiAusrichten", .Entry = "MiAusrichtenAbstandHorizontal",
     .Caption = "gleicher Abstand horizontal", .Button = "SbAjustDistanceHorizontal", .ButtonCaption = "=H",
     .Hint = "gleicher Abstand horizontal",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.AjustDistanceHorizontal(); }); }},
    {.Id = A::SetSpaceVertical, .Menu = "MiAusrichten", .Entry = "MiAusrichtenAbstandVertikalSetzen",
     .Caption = "Abstand vertikal setzen", .Button = "SbSetDistanceVertical", .ButtonCaption = "V…",
     .Hint = "Abstand vertikal setzen", .Run = [](W &w, const E &) {
         // The prompt tells the user how the number is measured, from top edge to top edge, so it
         // includes the height of an element. By that measure 15 leaves a gap of 5 below an
         // element 10 high, and a number smaller than the height makes elements overlap. Keep the
         // prompt in step with what SetDistanceVertical expects.
         w.OnBoardAsked("Abstand der Elemente (Oberkante bis Oberkante)",
                        [](M &b, double v) { b.SetDistanceVertical(v); });
     }},
    {.Id = A::SetSpaceHorizontal, .Menu = "MiAusrichten", .Entry = "MiAusrichtenAbstandHorizontalSetzen",
     .Caption = "Abstand horizontal setzen", .Button = "SbSetDistanceHorizontal", .ButtonCaption = "H…",
     .Hint = "Abstand horizontal setzen", .Run = [](W &w, const E &) {
         // The horizontal counterpart measures from left edge to left edge, so the number includes
         // the width: 40 leaves a gap of 10 beside an element 30 wide. The lambda receives the
         // number as a double, so fractions are passed on unrounded.
         w.OnBoardAsked("Abstand der Elemente (Linke Kante bis Linke Kante)",
                        [](M &b, double v) { b.SetDistanceHorizontal(v); });
     }},
    {.Id = A::Stack, .Menu = "MiAusrichten", .Entry = "MiAusrichtenUntereinander", .Caption = "untereinander Anhängen",
     .Button = "SbUntereinander", .ButtonCaption = "U1", .Hint = "untereinander Anhängen",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.AjustItemsVertical(1); }); }},
    {.Id = A::Stack15, .Menu = "MiAusrichten", .Entry = "MiAusrichtenUntereinander15",
     .Caption = "untereinander Anhängen 1,5-Zeilig", .Button = "SbUntereinander15", .ButtonCaption = "U1,5",
     .Hint = "untereinander Anhängen 1,5-Zeilig",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.AjustItemsVertical(1.5); }); }},
    {.Id = A::StackX, .Menu = "MiAusrichten", .Entry = "MiAusrichtenUntereinanderX",
     .Caption = "untereinander Anhängen x-Zeilig", .Button = "SbUntereinanderX", .ButtonCaption = "Ux",
     .Hint = "untereinander Anhängen x-Zeilig", .Run = [](W &w, const E &) {
         // Calls the same method as the two fixed commands above, with the number asked for in
         // place of 1 or 1.5. An answer of 1.5 therefore makes exactly the call that Stack15
         // makes. A change to how the stacking works belongs in AjustItemsVertical, where it
         // reaches all three commands.
         w.OnBoardAsked("untereinander anhängen", [](M &b, double v) { b.AjustItemsVertical(v); });
     }},
    // No command of their own here: the board is redrawn.
    {.Id = A::AlignToGuide, .Menu = "MiAusrichten", .Entry = "MiAnHilfslinieAusrichten",
     .Caption = "An Hilfslinie ausrichten", .Run = [](W &w, const E &) { w.OnBoard([](M &) {}); }},
    {.Id = A::GuidesAutomatic, .Menu = "MiAusrichten", .Entry = "MiHilfslinienAutomatisch",
     .Caption = "Hilfslinien automatisch setzen", .Run = [](W &w, const E &) { w.OnBoard([](M &) {}); }},
    {.Id = A::GuideLeft, .Menu = "MiHilfslinieAmObjekt", .Entry = "MiHilfslinieLinks", .Caption = "links",
     .Button = "SbHilfslinieLi", .ButtonCaption = "Li",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.addHilfsLinieAtSelectedDrawitem(CpLeft); }); }},
    {.Id = A::GuideRight, .Menu = "MiHilfslinieAmObjekt", .Entry = "MiHilfslinieRechts", .Caption = "rechts",
     .Button = "SbHilfslinieRe", .ButtonCaption = "Re",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.addHilfsLinieAtSelectedDrawitem(CpRight); }); }},
    {.Id = A::GuideTop, .Menu = "MiHilfslinieAmObjekt", .Entry = "MiHilfslinieOben", .Caption = "oben",
     .Button = "SbHilfslinieOb", .ButtonCaption = "Ob",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.addHilfsLinieAtSelectedDrawitem(CpTop); }); }},
    {.Id = A::GuideBottom, .Menu = "MiHilfslinieAmObjekt", .Entry = "MiHilfslinieUnten", .Caption = "unten",
     .Button = "SbHilfslinieUn", .ButtonCaption = "Un",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.addHilfsLinieAtSelectedDrawitem(CpBottom); }); }},
    {.Id = A::RemoveGuides, .Menu = "MiAusrichten", .Entry = "MiAlleHilfslinienEntfernen",
     .Caption = "alle Hilfslinien entfernen", .Button = "SbHilfslinieDel", .ButtonCaption = "Del",
     .Run = [](W &w, const E &) {
         // Both calls sit in one lambda, so OnBoard handles them as a single command on the same
         // board. Splitting them into two OnBoard calls would also run twice whatever it does
         // around a command.
         w.OnBoard([](M &b) {
             // The method takes a bool and the command is meant to remove every guide line, so it
             // is run with both values, here with true.
             b.deleteAllHilfsLinie(true);
             // The second half, with false; without it the command would cover only one value of
             // the flag. Neither call uses a result of the other.
             b.deleteAllHilfsLinie(false);
         });
     }},
    // Their menus are filled when they open (hideshowmenu.h, boardmenus.h).
    {.Id = A::ConnectMenu, .Menu = "MiAusrichten", .Entry = "MiAusrichtenVerbinden", .Caption = "Verbinden",
     .Flags = afSeparatorBefore},
    {.Id = A::TableMenu, .Menu = "MiAusrichten", .Entry = "MiAusrichtenTabelle", .Caption = "Tabelle"},
    {.Id = A::ConnectStack, .Button = "SbVerbindenUntereinander", .ButtonCaption = "C1",
     .Hint = "untereinander verbinden", .Run = [](W &w, const E &) {
         // The counterpart of Stack for connecting: the last argument is the line factor, here 1,
         // and the edges stTop and stLeft are the same in all three ConnectStack rows. The row has
         // no menu entry, so Vsk6CommandName falls back to the button and logs the command as
         // SbVerbindenUntereinander.
         w.OnBoard([](M &b) { b.ConnectSelectedItemsVertical(stTop, {stLeft}, 1); });
     }},
    {.Id = A::ConnectStack15, .Button = "SbVerbindenUntereinander15", .ButtonCaption = "C1,5",
     .Hint = "untereinander verbinden 1,5-Zeilig", .Run = [](W &w, const E &) {
         // Differs from ConnectStack only in the factor 1.5. If the edges are ever changed, change
         // them in all three rows, or the buttons C1, C1,5 and Cx will connect in different ways.
         w.OnBoard([](M &b) { b.ConnectSelectedItemsVertical(stTop, {stLeft}, 1.5); });
     }},
    {.Id = A::ConnectStackX, .Button = "SbVerbindenUntereinanderX", .ButtonCaption = "Cx",
     .Hint = "untereinander verbinden x-Zeilig", .Run = [](W &w, const E &) {
         // Takes the factor from the user; an answer of 1 makes the same call as C1, and 1.5 the
         // same as C1,5. The prompt says "verbinden" where StackX says "anhängen", which is how
         // the user tells the two questions apart.
         w.OnBoardAsked("untereinander verbinden",
                        [](M &b, double v) { b.ConnectSelectedItemsVertical(stTop, {stLeft}, v); });
     }},
    {.Id = A::SpacingSmaller, .Button = "SbSpacingKleiner", .ButtonCaption = ">Spacing<",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.ChangeTextspacing(0.9090909090909091); }); }},
    {.Id = A::SpacingLarger, .Button = "SbSpacingGroesser", .ButtonCaption = "<Spacing>",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.ChangeTextspacing(1.1); }); }},
    {.Id = A::StretchSmaller, .Button = "SbStretchKleiner", .ButtonCaption = ">Stretch<",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.ChangeTextStretch(0.9090909090909091); }); }},
    {.Id = A::StretchLarger, .Button = "SbStretchGroesser", .ButtonCaption = "<Stretch>",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.ChangeTextStretch(1.1); }); }},
    {.Id = A::SizeToLineWidth, .Button = "SbLinienbreite", .ButtonCaption = "Linienbreite",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.AjustSizeToLineWidth(); }); }},

    // ---- Preise: the price mode ("VK" as the form marks it; start-up selects "EK")
    {.Id = A::PriceEK, .Menu = "MiPreise", .Entry = "MiPreiseEK", .Caption = "EK", .Flags = afRadio,
     .Run = [](W &w, const E &) { w.SelectPriceMode(A::PriceEK); }},
    {.Id = A::PriceBonusEK, .Menu = "MiPreise", .Entry = "MiPreiseBonusEK", .Caption = "Bonus EK", .Flags = afRadio,
     .Run = [](W &w, const E &) { w.SelectPriceMode(A::PriceBonusEK); }},
    {.Id = A::PriceVK, .Menu = "MiPreise", .Entry = "MiPreiseVK", .Caption = "VK", .Flags = afRadio | afChecked,
     .Run = [](W &w, const E &) { w.SelectPriceMode(A::PriceVK); }},
    {.Id = A::PriceVKInklVers, .Menu = "MiPreise", .Entry = "MiPreiseVKInklVers", .Caption = "VK inkl. Vers.",
     .Flags = afRadio, .Run = [](W &w, const E &) { w.SelectPriceMode(A::PriceVKInklVers); }},
    {.Id = A::PriceKalkVK, .Menu = "MiPreise", .Entry = "MiPreiseKalkVK", .Caption = "kalk. VK", .Flags = afRadio,
     .Run = [](W &w, const E &) { w.SelectPriceMode(A::PriceKalkVK); }},
    {.Id = A::RefreshPrices, .Menu = "MiPreise", .Entry = "MiPreiseAktualisieren", .Caption = "Preise aktualisieren",
     .Button = "SbPreiseAktualisieren", .ButtonCaption = "Preise", .Hint = "Preise aktualisieren",
     .Flags = afSeparatorBefore, .Run = [](W &w, const E &) { w.RefreshPrices(); }},
    {.Id = A::PriceComposition, .Menu = "MiPreise", .Entry = "MiPreiszusammensetzung",
     .Caption = "Preiszusammensetzung", .Button = "SbErweitert", .ButtonCaption = "Erweitert",
     .Run = [](W &w, const E &) { w.PriceComposition(); }},
    {.Id = A::Sf6Uid, .Menu = "MiPreise", .Entry = "MiSf6Uid", .Caption = "SF6-UID",
     .Run = [](W &w, const E &) { w.ShowSf6Uid(); }},
    {.Id = A::PriceAssignment, .Menu = "MiPreise", .Entry = "MiPreiszuordnung", .Caption = "Preiszuordnung",
     .Run = [](W &w, const E &) { EditPriceAssignment(w.fContext, &w); }},

    // ---- Einstellungen: German is the one language, checked and kept checked
    {.Id = A::LanguageGerman, .Menu = "MiSprache", .Entry = "MiSpracheDeutschland", .Caption = "Deutschland",
     .Flags = afRadio | afChecked},
    {.Id = A::LanguageEnglish, .Menu = "MiSprache", .Entry = "MiSpracheEngland", .Caption = "England",
     .Flags = afRadio, .Enabled = R::Never},
    {.Id = A::LanguageFrench, .Menu = "MiSprache", .Entry = "MiSpracheFrankreich", .Caption = "Frankreich",
     .Flags = afRadio, .Enabled = R::Never},
    {.Id = A::LanguageItalian, .Menu = "MiSprache", .Entry = "MiSpracheItalien", .Caption = "Italien",
     .Flags = afRadio, .Enabled = R::Never},
    {.Id = A::LanguageHungarian, .Menu = "MiSprache", .Entry = "MiSpracheUngarn", .Caption = "Ungarn",
     .Flags = afRadio, .Enabled = R::Never},
    {.Id = A::LanguageSpanish, .Menu = "MiSprache", .Entry = "MiSpracheSpanien", .Caption = "Spanien",
     .Flags = afRadio, .Enabled = R::Never},
    {.Id = A::LanguageDutch, .Menu = "MiSprache", .Entry = "MiSpracheNiederlande", .Caption = "Niederlande",
     .Flags = afRadio, .Enabled = R::Never},
    {.Id = A::Configuration, .Menu = "MiEinstellungen", .Entry = "MiKonfiguration", .Caption = "Konfiguration ...",
     .Enabled = R::Never},
    {.Id = A::EvskSettings, .Menu = "MiElektrPreisliste", .Entry = "MiRegisterEinstellungen",
     .Caption = "Register / Einstellungen", .Run = [](W &w, const E &) { TFormEvskConfig::Execute(w.fContext); }},

    // ---- Fenster: the entries of the open windows are filled when the menu opens
    {.Id = A::TileWindows, .Menu = "MiFenster", .Entry = "MiNebeneinander", .Caption = "&Nebeneinander",
     .Run = [](W &w, const E &) { Vsk6TileSubWindows(*w.fMdiArea); }},
    {.Id = A::CascadeWindows, .Menu = "MiFenster", .Entry = "MiKaskadieren", .Caption = "&Kaskadieren",
     .Run = [](W &w, const E &) { Vsk6CascadeSubWindows(*w.fMdiArea); }},
    {.Id = A::CloseWindows, .Menu = "MiFenster", .Entry = "MiAlleSchliessen", .Caption = "alle schliessen",
     .Run = [](W &w, const E &) { w.CloseAllMdiChildren(); }},
    // One entry per open window (the list grows beyond nine as the menu
    // opens); each carries its window's caption and activates that window.
    {.Id = A::WindowEntry, .Menu = "MiFenster", .Entry = "MiFenster%1", .Count = 9,
     .Flags = afSeparatorBefore | afHidden,
     .Run = [](W &w, const E &e) { w.ActivateWindowEntry(e.Index); }},

    // ---- Internet and Hilfe: the addresses of the forum and product sites
    // are not known here; the entries are shown, but disabled, until they are.
    {.Id = A::ForumStart, .Menu = "MiForum", .Entry = "MiForumStartseite", .Caption = "Startseite",
     .Enabled = R::Never},
    {.Id = A::ForumVandaro, .Menu = "MiForum", .Entry = "MiForumRubrikVandaro", .Caption = "Rubrik Vandaro",
     .Enabled = R::Never},
    {.Id = A::Homepage, .Menu = "MiProduktseite", .Entry = "MiHomepage", .Caption = "Homepage", .Enabled = R::Never},
    {.Id = A::MailAddresses, .Menu = "MiMail", .Entry = "MiAdressliste", .Caption = "Adressliste",
     .Enabled = R::Never},
    {.Id = A::MailSendList, .Menu = "MiMail", .Entry = "MiSendeliste", .Caption = "Sendeliste", .Enabled = R::Never},
    {.Id = A::MailArchive, .Menu = "MiMail", .Entry = "MiArchivDateiVersenden", .Caption = "Archiv-Datei versenden",
     .Enabled = R::Never},
    {.Id = A::UpdateProgram, .Menu = "MiInternet", .Entry = "MiVandaroAktualisieren",
     .Caption = "Vandaro aktualisieren",
     .Run = [](W &w, const E &) { MsgNoticeOwner(&w, QStringLiteral("Funktion vorübergehend deaktiviert")); }},
    {.Id = A::RemoteControl, .Menu = "MiInternet", .Entry = "MiFernsteuerung", .Caption = "Fernsteuerung",
     .Enabled = R::Never},
    {.Id = A::HelpStart, .Menu = "MiHilfe", .Entry = "MiHilfeStarten", .Caption = "&Hilfe starten",
     .Enabled = R::Never},
    {.Id = A::HelpVideo, .Menu = "MiHilfe", .Entry = "MiVideo", .Caption = "Video", .Enabled = R::Never},
    {.Id = A::About, .Menu = "MiHilfe", .Entry = "MiUeber", .Caption = "&Über ...", .Enabled = R::Never},
    {.Id = A::Test1, .Menu = "MiTestMenu", .Entry = "MiTest1", .Caption = "test1",
     .Run = [](W &w, const E &) { MsgNoticeOwner(&w, TjxManagedMetaFile::MetaFileCreateInfo()); }},
    {.Id = A::Test2, .Menu = "MiTestMenu", .Entry = "MiTest2", .Caption = "test2", .Enabled = R::Never},
    {.Id = A::Test3, .Menu = "MiTestMenu", .Entry = "MiTest3", .Caption = "test3", .Enabled = R::Never},
    {.Id = A::Test4, .Menu = "MiTestMenu", .Entry = "MiTest4", .Caption = "test4", .Enabled = R::Never},

    // ---- the general tool bar's own buttons
    {.Id = A::PageList, .Button = "SbInhalt", .ButtonCaption = "Inhalt",
     .Run = [](W &w, const E &) { TFormSeitenListe::Execute(w.fContext); }},
    {.Id = A::ObjectGroups, .Button = "SbObjekt", .ButtonCaption = "Objekt",
     .Run = [](W &w, const E &) { w.SbObjektClick(CtrlDown()); }},
    {.Id = A::Pictures, .Button = "SbBilder", .ButtonCaption = "Bilder",
     .Run = [](W &w, const E &) { TFormBilderListe::Execute(w.fContext); }},
    {.Id = A::Variables, .Button = "SbVari", .ButtonCaption = "Vari",
     .Run = [](W &w, const E &) { TFormVariablenListe::Execute(w.fContext); }},
    {.Id = A::TestPage, .Button = "SbTest", .ButtonCaption = "Test",
     .Run = [](W &w, const E &) { w.fPrintEngine->PrintTestPage(); }},
    {.Id = A::Colors, .Button = "SbFarb", .ButtonCaption = "Farb",
     .Run = [](W &w, const E &) { TFormDesiFarbenListe::Execute(w.fContext); }},
    {.Id = A::Fonts, .Button = "SbSchrift", .ButtonCaption = "Schrift",
     .Run = [](W &w, const E &) { TFormDesiSchriftenliste::Execute(w.fContext); }},
    {.Id = A::ZoomOut, .Button = "SbZoomKleiner", .ButtonCaption = "−", .Hint = "verkleinern",
     .Run = [](W &w, const E &) { w.ZoomBy(1.0 / 1.3); }},
    {.Id = A::Zoom100, .Button = "SbZoom100", .ButtonCaption = "100", .Hint = "auf 100% Zoomen",
     .Run = [](W &w, const E &) { w.ZoomBy(0.0); }},
    {.Id = A::ZoomIn, .Button = "SbZoomGroesser", .ButtonCaption = "+", .Hint = "vergrößern",
     .Run = [](W &w, const E &) { w.ZoomBy(1.3); }},
    {.Id = A::ZoomMouse, .Button = "SbZoomMaus", .ButtonCaption = "M", .Hint = "Zoom mit der Maus",
     .Flags = afCheckable, .Run = [](W &w, const E &e) {
         // The row is checkable but lacks afToggled, so this runs on a click only, and Checked is
         // already the state after the click: the first click on the raised button passes true,
         // the next one false. Code that calls setChecked on the button does not come through here
         // and has to inform the board itself. The active board is looked up at each click.
         if (M *board = w.ActiveBoardModel()) board->SetBereichZoom(e.Checked);
     }},
    {.Id = A::Fix, .Button = "SbFix", .ButtonCaption = "FIX",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.FixSelectedItems(); }); }},
    {.Id = A::Unfix, .Button = "SbNoFix", .ButtonCaption = "noFIX",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.UnFixSelectedItems(); }); }},
    {.Id = A::SelectAllItems, .Button = "SbMarkier", .ButtonCaption = "Markier",
     .Run = [](W &w, const E &) { w.OnBoard([](M &b) { b.SelectAllDrawItems(); }); }},
    {.Id = A::ZmButton, .Button = "SbZm", .ButtonCaption = "Z-m", .Enabled = R::Never},
    // Down: the property panel and its splitter handle are shown.
    {.Id = A::PropertyPanel, .Button = "SbProp", .ButtonCaption = "Prop", .Flags = afCheckable | afChecked | afToggled,
     .Run = [](W &w, const E &e) { w.ShowPropertyPanelAs(e.Checked); }},
    {.Id = A::Templates, .Button = "SbVorl", .ButtonCaption = "Vorl",
     .Run = [](W &w, const E &) { w.SbVorlClick(CtrlDown()); }},
    {.Id = A::Print, .Button = "SbDrucken", .ButtonCaption = "Druck", .Hint = "Drucken",
     .Run = [](W &w, const E &) { w.Print(A::Print); }},
    {.Id = A::PageVariables, .Button = "SbSV", .ButtonCaption = "SV", .Flags = afCheckable,
     .Run = [](W &w, const E &e) { w.ShowPageVariablesAsXX(e.Checked); }},
    {.Id = A::PriceTexts, .Button = "SbGV", .ButtonCaption = "GV", .Flags = afCheckable,
     .Run = [](W &w, const E &e) { w.ShowPriceTextsAsXX(e.Checked); }},
    {.Id = A::Highlight, .Button = "SbIM", .ButtonCaption = "IM", .Flags = afCheckable,
     .Run = [](W &w, const E &e) {
         // The flag is set on the root object of the context and not on one board, so no active
         // board is needed. It has to be set before the change is raised in the next line, because
         // a listener that redraws at once would otherwise still read the old value.
         w.fContext.Root().SetHilightBackgroundEnabled(e.Checked);
         // Announces the change through the notifier of the context, so this handler need not know
         // which windows draw with the flag. Without it the new setting would be stored, but no
         // listener would hear of it.
         w.fContext.Changes().Raise(TVsk6Change::Drawing);
     }},

    // ---- the command buttons of the price-list and connection panels
    {.Id = A::ConnectItems, .Button = "SbVerbinden", .ButtonCaption = "Verbinden", .Run = [](W &w, const E &) {
         // The button is fetched by id from the action set, because a handler without captures has
         // no pointer to the widget that ran it. It exists at this point, since only a click on
         // that very button leads here. The id must remain that of this row; with another one the
         // menu would open at the wrong button, or get nullptr if that row has no button.
         w.PopupMenuConnectItems().PopupAtControl(w.fActions->Button(A::ConnectItems));
     }},
    {.Id = A::Tables, .Button = "SbTabelle", .ButtonCaption = "Tabelle", .Run = [](W &w, const E &) {
         // The same pattern as ConnectItems, with the menu for tables. The entry TableMenu in the
         // menu Ausrichten is a separate row without a handler, so changing this one does not
         // affect it.
         w.PopupMenuTables().PopupAtControl(w.fActions->Button(A::Tables));
     }},
    {.Id = A::HideShow, .Button = "SbAusEinblenden", .ButtonCaption = "Aus-/Einblenden", .Run = [](W &w, const E &) {
         // Here the popup menu is held in a member that is used without a test, so it must have
         // been created before this button can be clicked. The two menus above come from a method
         // call instead.
         w.fPmxPopupMenuAusEinblenden->PopupAtControl(w.fActions->Button(A::HideShow));
     }},
    {.Id = A::Disconnect, .Button = "SbDisconnect", .ButtonCaption = "X", .Hint = "Verbindungen lösen",
     .Run = [](W &w, const E &) {
         // Goes straight to the model of the active board, like Undo, and does nothing when there
         // is none. The caption is just X, so the hint is what explains the button to the user.
         if (M *board = w.ActiveBoardModel()) board->DisConnectSelectedItems();
     }},
    {.Id = A::SelectFaulty, .Button = "SbFehlerhaft", .ButtonCaption = "Fehlerhaftes auswählen",
     .Run = [](W &w, const E &) {
         // Without an active board the click is ignored; the row keeps the rule Always, so the
         // button itself stays enabled. What counts as a position error is decided by the board
         // model and not here.
         if (M *board = w.ActiveBoardModel()) board->SelectDrawItemWithPositionError();
     }},
};

// The spans only point at the arrays above and take their lengths from them, so a new row or id
// needs no count to be adjusted. TVsk6ActionSet copies this struct, but the copy still refers to
// the same arrays; that works because they are static and last until the program ends. Do not fill
// a span from a local or temporary list. The arrays must be defined above this point, as a span
// needs their complete size.
const TVsk6ActionTable TFormVsk6DesignerHF::kActionTable = {
    .Actions = kActions,
    .Menus = kMenus,
    .MainBar = kMainBar,
    .MainBarAfterZoom = kMainBarAfterZoom,
    .AlignBar = kAlignBar,
    .PriceListBar = kPriceListBar,
    .ConnectionBar = kConnectionBar,
};
