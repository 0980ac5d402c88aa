#include "app/screenshots.h"

#include "app/core/appcontext.h"
#include "app/evsk/evskconfig.h"
#include "app/pages/lensselection.h"
#include "app/pages/pagelistwindow.h"
#include "app/pages/pagewindow.h"
#include "app/shell/mainwindow.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "designer/vskdata.h"

#include "Pmx/drawitem.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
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
    TFormEvskConfig::Execute();
    if (!Save(aWindow, dir, "evsk-configuration.png")) return true;
    aExitCode = 0;
    return true;
}
