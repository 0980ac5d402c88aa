#pragma once
// The program-wide set of price-list items whose formula is being evaluated:
// an item in the set reads the items its formula names without refreshing
// them, so items whose formulas name each other do not recurse.

class TPmxDrawItem;

bool InFormulaEvaluation(const TPmxDrawItem *aItem);

// The item is in the set while the scope lives.
class TVsk6FormulaScope {
public:
    explicit TVsk6FormulaScope(const TPmxDrawItem *aItem);
    ~TVsk6FormulaScope();
    TVsk6FormulaScope(const TVsk6FormulaScope &) = delete;
    TVsk6FormulaScope &operator=(const TVsk6FormulaScope &) = delete;

private:
    const TPmxDrawItem *fItem;
};
