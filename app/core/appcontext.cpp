/*
 * Fills gaps in the given services with the Qt defaults, installs some of them for its lifetime
 * through scope objects, then creates the change notification, the document root and the settings.
 * The PDF callback is installed last and removed first, so fChanges exists whenever it runs.
 */
#include "app/core/appcontext.h"

#include "app/core/busyscope.h"
#include "app/core/changes.h"
#include "app/core/settings.h"
#include "catalogue/model/services.h"
#include "designer/baseobject.h"
#include "designer/progress.h"
#include "foundation/notifier.h"
#include "foundation/serialdate.h"
#include "Pmx/pdfworkers.h"

#include <optional>

namespace {
// The context's clock as the catalogue reads it.
class TCatalogueClock : public TVskxClock {
public:
    // Keeps only a reference, so the given clock must outlive this adapter.
    explicit TCatalogueClock(const TVsk6Clock &aClock) : fClock(aClock) {}
    TDateTime Now() const override { return QDateTimeToSerial(fClock.Now()); }

private:
    const TVsk6Clock &fClock;
};
} // namespace

// Members are destroyed bottom up, so the clock and cursor scopes end before the objects they were
// given.
struct TVsk6AppContext::TOwned {
    TVsk6QtFileChooser FileChooser;
    TVsk6QtPrompts Prompts;
    TVsk6QtDesktop Desktop;
    TVsk6Clock Clock;
    std::optional<TjxNotifierScope> Notifier;
    std::optional<TVsk6ProgressSinkScope> Progress;
    std::optional<TCatalogueClock> CatalogueClock;
    std::optional<TVskxClockScope> CatalogueClockScope;
    TVsk6BusyCursor BusyCursor;
    TVskxBusyCursorScope BusyCursorScope{BusyCursor};
    std::optional<TPmxPdfWorkerBack> PdfWorkerBack;
};

TVsk6AppContext::TVsk6AppContext(const TServices &aServices, const QString &aDesiIniFile,
                                 const QString &aEditIniFile, const QStringList &aFallbackFiles)
    : fOwned(std::make_unique<TOwned>()), fServices(aServices) {
    if (!fServices.FileChooser) fServices.FileChooser = &fOwned->FileChooser;
    if (!fServices.Prompts) fServices.Prompts = &fOwned->Prompts;
    if (!fServices.Desktop) fServices.Desktop = &fOwned->Desktop;
    // Without a clock given, the catalogue's own tells the system time (and faster).
    if (fServices.Clock) fOwned->CatalogueClockScope.emplace(fOwned->CatalogueClock.emplace(*fServices.Clock));
    // Must follow the catalogue clock's test: once the default is filled in, Clock is never null
    // and that test would always pass.
    if (!fServices.Clock) fServices.Clock = &fOwned->Clock;
    if (fServices.Notifier) fOwned->Notifier.emplace(*fServices.Notifier);
    if (fServices.Progress) fOwned->Progress.emplace(*fServices.Progress);
    fChanges = std::make_unique<TVsk6Changes>();
    fRoot = std::make_unique<TVsk6DesignerBaseObject>();
    fDesiIni = std::make_unique<Tvsk6DesiINI>(aDesiIniFile, aFallbackFiles);
    fEditIni = std::make_unique<Tvsk6INI>(aEditIniFile, aFallbackFiles);
    // PDF pictures that can be drawn again: what the boards show changed, no item did
    fOwned->PdfWorkerBack.emplace([this] { fChanges->Raise(TVsk6Change::Appearance); });
}

TVsk6AppContext::~TVsk6AppContext() {
    // The callback uses fChanges, which is destroyed before fOwned; left to the members' own
    // order, it could outlive what it raises on.
    fOwned->PdfWorkerBack.reset();
    // Reverse order of creation: settings, then the document root.
    fEditIni.reset();
    fDesiIni.reset();
    // fChanges and the scopes in fOwned still exist while the root is destroyed.
    fRoot.reset();
}
