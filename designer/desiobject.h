#pragma once
// The document's small object-list framework: entries with a versioned binary
// record of their own, and lists that write their entries' class names.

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
    TVsk6DesignerBaseObject *RootObject() const { return FRootObject; }
    virtual void SetRootObject(TVsk6DesignerBaseObject *value) { FRootObject = value; }

private:
    TVsk6DesignerBaseObject *FRootObject = nullptr;
};

class TCustomVsk6DesiObjectList : public TPersistent {
    JX_CLASS(TCustomVsk6DesiObjectList, TPersistent)
public:
    TCustomVsk6DesiObjectList() = default;
    TVsk6DesignerBaseObject *RootObject() const { return FRootObject; }
    void SetRootObject(TVsk6DesignerBaseObject *value) { FRootObject = value; }
    int Count() const { return static_cast<int>(fItems.size()); }

protected:
    std::vector<std::unique_ptr<TCustomVsk6DesiObject>> fItems;

private:
    TVsk6DesignerBaseObject *FRootObject = nullptr;
};
