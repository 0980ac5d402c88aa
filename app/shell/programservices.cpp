/*
 * Hands the given context to InstallPageDialogs, its one installation step.
 */
#include "app/shell/programservices.h"

#include "app/dialogs/pagepropertydialogs.h"

void InstallProgramServices(TVsk6AppContext &aContext) { InstallPageDialogs(aContext); }
