#pragma once
// The document's small object-list framework: entries with a versioned binary
// record of their own, and lists that write their entries' class names.
//
// Entry record: String class name, Integer 1, then the kind's own part.
// List record: String list class name, Integer 1, list start, the entries'
// records, String "PMXContainerListEnd", list end. The list's class name is
// read by the caller before ReadData.

#include "foundation/object.h"

#include <memory>
#include <vector>

class TReader;
class TWriter;
class TVsk6DesignerBaseObject;

class TCustomVsk6DesiObject : public TPersistent {
    JX_CLASS(TCustomVsk6DesiObject, TPersistent)
public:
    TCustomVsk6DesiObject() = default;
    TVsk6DesignerBaseObject *RootObject() const { return fRootObject; }
    virtual void SetRootObject(TVsk6DesignerBaseObject *value) { fRootObject = value; }
    // The base part after the class name (read by the list): the integer.
    virtual void ReadData(TReader &Reader);
    // The class name and the integer; kinds append their own part.
    virtual void WriteData(TWriter &Writer);

private:
    TVsk6DesignerBaseObject *fRootObject = nullptr;
};

class TCustomVsk6DesiObjectList : public TPersistent {
    JX_CLASS(TCustomVsk6DesiObjectList, TPersistent)
public:
    TCustomVsk6DesiObjectList() = default;
    ~TCustomVsk6DesiObjectList() override;
    TCustomVsk6DesiObjectList(const TCustomVsk6DesiObjectList &) = delete;
    TCustomVsk6DesiObjectList &operator=(const TCustomVsk6DesiObjectList &) = delete;

    TVsk6DesignerBaseObject *RootObject() const { return fRootObject; }
    void SetRootObject(TVsk6DesignerBaseObject *value) { fRootObject = value; }

    int Count() const { return static_cast<int>(fItems.size()); }
    void Clear();
    // nullptr outside 0..Count-1.
    TCustomVsk6DesiObject *Item(int aIndex) const;
    // -1 when the object is not in the list.
    int IndexOfItem(const TCustomVsk6DesiObject *aObject) const;
    // Moves the entry by aDelta places (target clamped to the list).
    void MoveItem(TCustomVsk6DesiObject *aVsk6DesiObject, int aDelta);
    void SetRootObjectsToAllItems();

    // The list record. Reading replaces the entries only when the whole record
    // was read; on an error the list keeps its previous entries.
    virtual void ReadData(TReader &Reader);
    virtual void WriteData(TWriter &Writer);
    // The class every entry must be of; reading refuses others.
    virtual const TClassInfo &ItemClass() const { return TCustomVsk6DesiObject::StaticClass(); }

protected:
    // Takes the entry over (root set) and returns it.
    TCustomVsk6DesiObject *AddItem(std::unique_ptr<TCustomVsk6DesiObject> aItem);
    // Removes and frees the entry; nothing when it is not in the list.
    void DeleteItem(const TCustomVsk6DesiObject *aItem);

    std::vector<std::unique_ptr<TCustomVsk6DesiObject>> fItems;

private:
    TVsk6DesignerBaseObject *fRootObject = nullptr;
};
