/*
 * Each cursor move runs the source's own Goto method and then sets the two end flags from its
 * result, except that a record count of 0 turns both on. The class set is a list of class names,
 * and its all-classes switch counts just when an item, not a class, is tested.
 */
#include "Pmx/dataobj.h"

#include "Pmx/drawitem.h"

bool TPmxDataObj::Next() {
    FBof = false;
    const bool r = GotoNext();
    FEof = !r;
    if (RecordCount() == 0) FBof = FEof = true;
    return r;
}

bool TPmxDataObj::Prior() {
    FEof = false;
    const bool r = GotoPrior();
    FBof = !r;
    if (RecordCount() == 0) FBof = FEof = true;
    return r;
}

bool TPmxDataObj::First() {
    const bool r = GotoFirst();
    // With records present, a successful move turns both flags off, even though the cursor stands
    // on the first record.
    FEof = FBof = !r;
    if (RecordCount() == 0) FBof = FEof = true;
    return r;
}

bool TPmxDataObj::Last() {
    const bool r = GotoLast();
    FEof = FBof = !r;
    if (RecordCount() == 0) FBof = FEof = true;
    return r;
}

TPmxDrawItemSetClass::TPmxDrawItemSetClass() {
    fItemsInSet.SetSorted(true);
    fItemsInSet.SetDuplicates(TDuplicates::dupIgnore);
    fItemsInSet.SetCaseSensitive(false);
    // Clear turns the all-classes switch off, so AddAllToSet has to follow it.
    Clear();
    AddAllToSet();
}

void TPmxDrawItemSetClass::Clear() {
    fItemsInSet.Clear();
    fAllSelected = false;
}

void TPmxDrawItemSetClass::AddClass(const TClassInfo &aClass) { fItemsInSet.Add(aClass.Name()); }

bool TPmxDrawItemSetClass::ClassIsInSet(const TClassInfo &aClass) const {
    return fItemsInSet.IndexOf(aClass.Name()) >= 0;
}

bool TPmxDrawItemSetClass::ClassIsInSet(const TPmxDrawItem &aItem) const {
    return fAllSelected || ClassIsInSet(aItem.ClassType());
}
