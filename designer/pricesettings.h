#pragma once
// Price assignment (with the program-wide price mode), print settings of the
// three print versions, and the number preset of the price-list items.

class TVsk6DesignerBaseObject;

class Tvsk6DesignerPresetObject {
public:
};

class Tvsk6DesiPreiszuordnung {
public:
    TVsk6DesignerBaseObject *RootObject() const { return FRootObject; }
    void SetRootObject(TVsk6DesignerBaseObject *value) { FRootObject = value; }

private:
    TVsk6DesignerBaseObject *FRootObject = nullptr;
};

class Tvsk6DesiDruckeinstellungen {
public:
    TVsk6DesignerBaseObject *RootObject() const { return FRootObject; }
    void SetRootObject(TVsk6DesignerBaseObject *value) { FRootObject = value; }

private:
    TVsk6DesignerBaseObject *FRootObject = nullptr;
};
