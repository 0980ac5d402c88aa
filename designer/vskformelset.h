#pragma once
// The program-wide set of price-list items whose formula is being evaluated:
// an item in the set reads the items its formula names without refreshing
// them, so items whose formulas name each other do not recurse.

class TPmxDrawItem;

bool VskFormelSetContains(const TPmxDrawItem *aItem);

// The item is in the set while the scope lives.
class TVskFormelSetScope {
public:
    explicit TVskFormelSetScope(const TPmxDrawItem *aItem);
    ~TVskFormelSetScope();
    TVskFormelSetScope(const TVskFormelSetScope &) = delete;
    TVskFormelSetScope &operator=(const TVskFormelSetScope &) = delete;

private:
    const TPmxDrawItem *fItem;
};
