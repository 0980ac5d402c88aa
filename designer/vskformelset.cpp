/*
 * Holds the items under evaluation in one set, which scope objects fill on construction and empty
 * on destruction, and which the program-state reset clears.
 */
#include "designer/vskformelset.h"

#include "foundation/programstate.h"

#include <QSet>

namespace {
QSet<const TPmxDrawItem *> &FormelSet() {
    // Built on first use, so static initialisation order does not matter.
    static QSet<const TPmxDrawItem *> set;
    return set;
}
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] { FormelSet().clear(); });
} // namespace

bool VskFormelSetContains(const TPmxDrawItem *aItem) { return FormelSet().contains(aItem); }

TVskFormelSetScope::TVskFormelSetScope(const TPmxDrawItem *aItem) : fItem(aItem) { FormelSet().insert(aItem); }

TVskFormelSetScope::~TVskFormelSetScope() { FormelSet().remove(fItem); }
