/*
 * Keeps the single dialog set and registers its reset during static initialisation.
 */
#include "app/pages/pagedialogs.h"

#include "foundation/programstate.h"

namespace {
TVsk6PageDialogs gDialogs;
const bool kReset = RegisterProgramStateReset([] { gDialogs = {}; });
} // namespace

TVsk6PageDialogs &Vsk6PageDialogs() { return gDialogs; }
