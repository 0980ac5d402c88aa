#pragma once
// Settings of the electronic price list ("EvskKonfig.dat").

class TVsk6DesignerBaseObject;

class Tvsk6EvskVorgaben {
public:
    TVsk6DesignerBaseObject *RootObject() const { return FRootObject; }
    void SetRootObject(TVsk6DesignerBaseObject *value) { FRootObject = value; }

private:
    TVsk6DesignerBaseObject *FRootObject = nullptr;
};
