/*
 * Collects reset functions in one list and runs them in the order in which they were registered.
 */
#include "foundation/programstate.h"

#include <vector>

namespace {
// A local static, so that other files' initialisers can register before this file's own have run.
std::vector<void (*)()> &Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

bool RegisterProgramStateReset(void (*aReset)()) {
    Resets().push_back(aReset);
    return true;
}

void ResetProgramState() {
    for (void (*reset)() : Resets()) reset();
}
