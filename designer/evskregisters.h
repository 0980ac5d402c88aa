#pragma once
// Registers of the electronic price list and its page links.

#include "designer/desiobject.h"

class TVsk6EvskUnterregister : public TCustomVsk6DesiObject {
    JX_CLASS(TVsk6EvskUnterregister, TCustomVsk6DesiObject)
};

class TVsk6EvskHauptregister : public TCustomVsk6DesiObject {
    JX_CLASS(TVsk6EvskHauptregister, TCustomVsk6DesiObject)
};

class TVsk6EvskHauptregisterListe : public TCustomVsk6DesiObjectList {
    JX_CLASS(TVsk6EvskHauptregisterListe, TCustomVsk6DesiObjectList)
};

class Tvsk6EvskSeitenverknuepfung {
public:
    TVsk6DesignerBaseObject *RootObject() const { return FRootObject; }
    void SetRootObject(TVsk6DesignerBaseObject *value) { FRootObject = value; }

private:
    TVsk6DesignerBaseObject *FRootObject = nullptr;
};
