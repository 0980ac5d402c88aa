#include "app/screenshots.h"

#include "app/core/appcontext.h"
#include "app/dialogs/colourdialogs.h"
#include "app/dialogs/pagepropertydialogs.h"
#include "app/dialogs/picturewindows.h"
#include "app/dialogs/pricedialogs.h"
#include "app/dialogs/searchreplace.h"
#include "app/dialogs/variablefontwindows.h"
#include "app/evsk/evskconfig.h"
#include "app/evsk/evskdialogs.h"
#include "app/pages/lensselection.h"
#include "app/pages/pagelistwindow.h"
#include "app/pages/pagewindow.h"
#include "app/pages/templatewindows.h"
#include "app/shell/mainwindow.h"
#include "designer/baseobject.h"
#include "designer/colours.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/pricesettings.h"
#include "designer/variables.h"
#include "designer/vskdata.h"

#include "Pmx/connections.h"
#include "Pmx/drawitem.h"
#include "board/widgets/farbauswahl.h"
#include "board/widgets/iteminputdlgs.h"
#include "board/widgets/positiondlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTabWidget>
#include <QThread>

#include <cstdio>

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
}

bool Save(QWidget &aWidget, const QDir &aFolder, const char *aName) {
    Settle();
    const QString file = aFolder.filePath(QLatin1String(aName));
    if (aWidget.grab().save(file)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

// A child window as the user sees it in the area.
bool SaveChild(TFormJXMdiChildVorlage *aForm, const QDir &aFolder, const char *aName) {
    if (!aForm || !aForm->SubWindow()) return true;
    return Save(*aForm->SubWindow(), aFolder, aName);
}

// Every tab of the tab widget, as NAME-1.png, NAME-2.png, ...
bool SaveTabs(QWidget &aWindow, QTabWidget &aTabs, const QDir &aFolder, const char *aName) {
    for (int i = 0; i < aTabs.count(); ++i) {
        aTabs.setCurrentIndex(i);
        if (!Save(aWindow, aFolder, QStringLiteral("%1-%2.png").arg(QLatin1String(aName)).arg(i + 1).toLatin1().constData()))
            return false;
    }
    return true;
}

// A dialog shown without its modal loop.
bool SaveDialog(QDialog &aDialog, const QDir &aFolder, const char *aName) {
    aDialog.show();
    const bool saved = Save(aDialog, aFolder, aName);
    aDialog.hide();
    return saved;
}

// The first price item with a surcharge, else the first one.
TPmxDIVSKData *PriceItem(TVsk6DesiSeite &aSeite) {
    TPmxDIVSKData *first = nullptr;
    for (TPmxDrawItem *item : aSeite.Itemlist())
        if (auto *p = dynamic_cast<TPmxDIVSKData *>(item)) {
            if (!p->GetZuschlagCode(1).isEmpty()) return p;
            if (!first) first = p;
        }
    return first;
}

} // namespace

bool TakeScreenshotsFromEnvironment(TFormVsk6DesignerHF &aWindow, int &aExitCode) {
    const QString folder = qEnvironmentVariable("VSK_SCREENSHOTS");
    if (folder.isEmpty()) return false;
    aExitCode = 1;
    const QDir dir(folder);
    if (!QDir().mkpath(folder)) return true;
    aWindow.resize(1280, 860);
    Settle();
    if (!aWindow.DateiLaden(qEnvironmentVariable("VSK_SCREENSHOT_DOCUMENT"))) return true;
    TVsk6DesiSeite *seite = aWindow.Context().Root().Seitenliste()->DesiSeiteFromIndex(0);
    if (!seite) return true;

    TFormDesiSeite::Execute(seite);
    if (!Save(aWindow, dir, "main-window.png")) return true;
    // The menus of the menu bar, each opened.
    int n = 0;
    for (QAction *entry : aWindow.menuBar()->actions()) {
        QMenu *menu = entry->menu();
        if (!menu) continue;
        menu->popup(aWindow.mapToGlobal(aWindow.menuBar()->actionGeometry(entry).bottomLeft()));
        const bool saved = Save(*menu, dir, QStringLiteral("menu-%1.png").arg(++n).toLatin1().constData());
        menu->hide();
        if (!saved) return true;
    }
    TFormSeitenListe::Execute();
    if (!Save(aWindow, dir, "page-list.png")) return true;

    TLensSelectionValues werte;
    if (TPmxDIVSKData *item = PriceItem(*seite)) werte = LensSelectionValuesOf(*item);
    {
        TFormGlasauswahl auswahl(*aWindow.Context().Root().Vsk6Dataobject(), &aWindow);
        auswahl.LoadFrom(werte);
        auswahl.show();
        if (!Save(auswahl, dir, "lens-selection.png")) return true;
    }
    TFormEvskConfig *config = TFormEvskConfig::Execute();
    if (!Save(aWindow, dir, "evsk-configuration.png")) return true;
    if (config && !SaveTabs(*config->SubWindow(), *config->PageControl1, dir, "evsk-configuration-tab")) return true;

    if (TFormDesiSeite *page = TFormDesiSeite::Execute(seite))
        if (!SaveTabs(*page->SubWindow(), *page->PageControl, dir, "page-window-tab")) return true;
    if (!SaveChild(TFormSucheErsetzen::Execute(), dir, "search-replace.png")) return true;
    if (!SaveChild(TFormBilderListe::Execute(), dir, "picture-list.png")) return true;
    if (!SaveChild(TFormVariablenListe::Execute(), dir, "variable-list.png")) return true;
    if (!SaveChild(TFormDesiSchriftenliste::Execute(), dir, "font-list.png")) return true;
    if (!SaveChild(TFormDesiFarbenListe::Execute(), dir, "colour-list.png")) return true;
    if (!SaveChild(TFormSeitenvorlagenListe::Execute(), dir, "template-list.png")) return true;
    if (!SaveChild(TFormDesiObjektGruppenListe::Execute(), dir, "object-group-list.png")) return true;
    TVsk6DesignerBaseObject &root = aWindow.Context().Root();
    if (TVsk6DesiSeitenVorlage *vorlage = root.SeitenVorlagenListe()->SeitenVorlageFromIndex(0))
        if (!SaveChild(TFormSeitenvorlage::Execute(vorlage), dir, "template-window.png")) return true;
    if (TVsk6DesiObjektGruppe *gruppe = root.PmxObjektGruppeListe()->ObjektGruppeFromIndex(0))
        if (!SaveChild(TFormDesiObjektGruppe::Execute(gruppe), dir, "object-group-window.png")) return true;

    {
        TFormSeitenEigenschaften dialog(&aWindow);
        dialog.LoadVorgaben(root);
        dialog.LoadData(*seite);
        if (!SaveDialog(dialog, dir, "page-properties.png")) return true;
    }
    {
        TFormSeitenAutomatischEinfuegen dialog(&aWindow);
        if (!SaveDialog(dialog, dir, "insert-pages.png")) return true;
    }
    {
        TFormPreiszuordnung dialog(&aWindow);
        dialog.LoadFrom(*root.Preiszuordnung());
        if (!SaveDialog(dialog, dir, "price-assignment.png")) return true;
    }
    {
        TFormSchnittmarkenEingabe dialog(&aWindow);
        dialog.LoadFrom(*root.Druckeinstellungen());
        if (!SaveDialog(dialog, dir, "cut-marks.png")) return true;
    }
    {
        TFormDesiPreislistenvorgabenDialog dialog(&aWindow);
        dialog.LoadFrom(*root.EvskPreset());
        if (!SaveDialog(dialog, dir, "price-list-defaults.png")) return true;
    }
    if (TVsk6DesignerFarbe *farbe = root.Farbenliste()->FarbeFromIndex(0)) {
        TFormFarbeigenschaften dialog(&aWindow);
        dialog.LoadFrom(*farbe);
        if (!SaveDialog(dialog, dir, "colour-properties.png")) return true;
    }
    if (TVsk6DesignerVariable *variable = root.VariablenListe()->VariableByIndex(0)) {
        TFormVariablenEigenschaften dialog(&aWindow);
        dialog.LoadFrom(*variable);
        if (!SaveDialog(dialog, dir, "variable-properties.png")) return true;
    }
    {
        TFormDesiFarbenDialog dialog(&aWindow);
        if (!SaveDialog(dialog, dir, "colour-choice.png")) return true;
    }
    if (TVsk6DesiSeitenVorlage *vorlage = root.SeitenVorlagenListe()->SeitenVorlageFromIndex(0)) {
        TFormSeitenvorlageEigenschaften dialog(&aWindow);
        dialog.LoadFrom(*vorlage);
        if (!SaveDialog(dialog, dir, "template-properties.png")) return true;
    }
    if (TVsk6DesiObjektGruppe *gruppe = root.PmxObjektGruppeListe()->ObjektGruppeFromIndex(0)) {
        TFormDesiObjektGruppeEigenschaften dialog(&aWindow);
        dialog.LoadFrom(*gruppe);
        if (!SaveDialog(dialog, dir, "object-group-properties.png")) return true;
    }
    {
        TFormDesiSeitenNummerieren dialog(&aWindow);
        dialog.LoadFrom(QString(), 1, QString());
        if (!SaveDialog(dialog, dir, "page-numbering.png")) return true;
    }
    {
        TFormDesiEvskHauptRegisterEingabe dialog(&aWindow);
        dialog.LoadWerte({});
        if (!SaveDialog(dialog, dir, "main-register.png")) return true;
    }
    {
        TFormSeitennamenAuswaehlen dialog(&aWindow);
        if (!SaveDialog(dialog, dir, "page-chooser.png")) return true;
    }
    if (!seite->Itemlist().empty()) {
        TFormPmxDialogPosition dialog(&aWindow);
        dialog.LoadPosition(seite->Itemlist().front()->Left());
        if (!SaveDialog(dialog, dir, "position.png")) return true;
        dialog.ShowFormel(true);
        if (!SaveDialog(dialog, dir, "position-formula.png")) return true;
    }
    {
        TFormPmxDialogTabellenvorgaben dialog(&aWindow);
        TPmxCreateTableItemsVorgabe vorgabe;
        dialog.LoadVorgabe(vorgabe, *seite);
        if (!SaveDialog(dialog, dir, "table-defaults.png")) return true;
    }
    {
        TFormPmxDialogFrameFixValues dialog(&aWindow);
        if (!SaveDialog(dialog, dir, "frame-values.png")) return true;
    }
    {
        TFormPmxFarbAuswahl2 dialog(&aWindow);
        if (!SaveDialog(dialog, dir, "colour-choice-items.png")) return true;
    }
    {
        TFormPMXBooleanEingabe dialog(&aWindow);
        if (!SaveDialog(dialog, dir, "yes-no-input.png")) return true;
    }
    aExitCode = 0;
    return true;
}
