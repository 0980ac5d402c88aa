/*
 * Keeps one process-wide set of items under evaluation, entered by the scope's constructor and
 * left in its destructor; scopes on the same item must not nest, because the inner one would
 * remove it early.
 */
#include "designer/formulascope.h"

#include "foundation/programstate.h"

#include <QSet>

namespace {
QSet<const TPmxDrawItem *> &ItemsInEvaluation() {
    static QSet<const TPmxDrawItem *> set;
    return set;
}
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] { ItemsInEvaluation().clear(); });
} // namespace

bool InFormulaEvaluation(const TPmxDrawItem *aItem) { return ItemsInEvaluation().contains(aItem); }

TVsk6FormulaScope::TVsk6FormulaScope(const TPmxDrawItem *aItem) : fItem(aItem) { ItemsInEvaluation().insert(aItem); }

TVsk6FormulaScope::~TVsk6FormulaScope() { ItemsInEvaluation().remove(fItem); }
