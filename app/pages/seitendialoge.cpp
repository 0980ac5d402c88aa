/*
 * Hands out one shared gDialoge object, which a program-state reset replaces with a fresh one.
 */
#include "app/pages/seitendialoge.h"

#include "foundation/programstate.h"

namespace {
TVsk6SeitenDialoge gDialoge;
const bool kReset = RegisterProgramStateReset([] { gDialoge = {}; });
} // namespace

TVsk6SeitenDialoge &Vsk6SeitenDialoge() { return gDialoge; }
