#include "app/core/appcontext.h"

#include "app/core/changes.h"
#include "app/core/settings.h"
#include "designer/baseobject.h"
#include "designer/progress.h"
#include "foundation/notifier.h"

#include <optional>

struct TVsk6AppContext::TOwned {
    TVsk6QtFileChooser FileChooser;
    TVsk6QtPrompts Prompts;
    TVsk6QtDesktop Desktop;
    TVsk6Clock Clock;
    std::optional<TjxNotifierScope> Notifier;
    std::optional<TVsk6ProgressSinkScope> Progress;
};

TVsk6AppContext::TVsk6AppContext(const TServices &aServices, const QString &aDesiIniFile,
                                 const QString &aEditIniFile, const QStringList &aFallbackFiles)
    : fOwned(std::make_unique<TOwned>()), fServices(aServices) {
    if (!fServices.FileChooser) fServices.FileChooser = &fOwned->FileChooser;
    if (!fServices.Prompts) fServices.Prompts = &fOwned->Prompts;
    if (!fServices.Desktop) fServices.Desktop = &fOwned->Desktop;
    if (!fServices.Clock) fServices.Clock = &fOwned->Clock;
    if (fServices.Notifier) fOwned->Notifier.emplace(*fServices.Notifier);
    if (fServices.Progress) fOwned->Progress.emplace(*fServices.Progress);
    fChanges = std::make_unique<TVsk6Changes>();
    fRoot = std::make_unique<TVsk6DesignerBaseObject>();
    fDesiIni = std::make_unique<Tvsk6DesiINI>(aDesiIniFile, aFallbackFiles);
    fEditIni = std::make_unique<Tvsk6INI>(aEditIniFile, aFallbackFiles);
}

TVsk6AppContext::~TVsk6AppContext() {
    // Reverse order of creation: settings, then the document root.
    fEditIni.reset();
    fDesiIni.reset();
    fRoot.reset();
}
