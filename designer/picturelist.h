#pragma once
// The document's picture list, shared by all its containers.

#include "Pmx/picturelist.h"

class TVsk6DesignerBaseObject;

class TVsk6DesiPictureList : public TPmxPictureList {
    JX_CLASS(TVsk6DesiPictureList, TPmxPictureList)
public:
    TVsk6DesignerBaseObject *RootObject() const { return FRootObject; }
    void SetRootObject(TVsk6DesignerBaseObject *value) { FRootObject = value; }

private:
    TVsk6DesignerBaseObject *FRootObject = nullptr;
};
