#pragma once
// The base of a data source that hands out texts, pictures and line lists by
// data name while walking through records, and a set of item classes by name.

#include "foundation/object.h"
#include "foundation/stringlist.h"

#include <QString>

class QImage;
class TPmxDrawItem;

// The part of a record a data name belongs to.
enum TPmxDobDataType : quint8 { PmxDobDtKopf = 0, PmxDobDtDetail = 1, PmxDobDtFuss = 2 };

// A data source with neutral answers; hosts derive their own sources.
class TPmxDataObj : public TObject {
    JX_CLASS(TPmxDataObj, TObject)
public:
    TPmxDataObj() = default;

    virtual void FillPmxDataNameListeString(TStrings &aStrings, TPmxDobDataType aPmxDobDT) {}
    virtual void FillPmxDataNameListeBitmap(TStrings &aStrings, TPmxDobDataType aPmxDobDT) {}
    virtual void FillPmxDataNameListeStrings(TStrings &aStrings, TPmxDobDataType aPmxDobDT) {}
    virtual QString GetString(const QString &DataName, TPmxDobDataType aPmxDobDT) { return QString(); }
    virtual void FillBitmap(const QString &DataName, QImage &Bitmap, TPmxDobDataType aPmxDobDT) {}
    virtual void FillStrings(const QString &DataName, TStrings &aStrings, TPmxDobDataType aPmxDobDT) {
        aStrings.Clear();
    }
    virtual bool GotoNext() { return true; }
    virtual bool GotoPrior() { return true; }
    virtual bool GotoFirst() { return true; }
    virtual bool GotoLast() { return true; }
    virtual int RecordCount() { return 0; }
    virtual int RecordNumber() { return 0; }

    bool eof() const { return FEof; }
    bool bof() const { return FBof; }
    // Move the cursor and set the two flags; without records both stay True.
    bool Next();
    bool Prior();
    bool First();
    bool Last();

private:
    bool FEof = true;
    bool FBof = true;
};

// A set of item classes by exact class name, with an all-classes switch.
class TPmxDrawItemSetClass : public TObject {
    JX_CLASS(TPmxDrawItemSetClass, TObject)
public:
    // Every class belongs to a new set.
    TPmxDrawItemSetClass();

    // Empties the set and turns the all-classes switch off.
    void Clear();
    void AddAllToSet() { fAllSelected = true; }
    void AddClass(const TClassInfo &aClass);
    // The class's own name is in the list (the switch is not consulted).
    bool ClassIsInSet(const TClassInfo &aClass) const;
    // The switch is on, or the name of the item's class is in the list.
    bool ClassIsInSet(const TPmxDrawItem &aItem) const;
    bool AllSelected() const { return fAllSelected; }

private:
    TStringList fItemsInSet;
    bool fAllSelected = false;
};
