#pragma once
// Document colours: CMYK with the RGB colour derived from it.

#include "designer/desiobject.h"

class TVsk6DesignerFarbe : public TCustomVsk6DesiObject {
    JX_CLASS(TVsk6DesignerFarbe, TCustomVsk6DesiObject)
};

class TVsk6DesignerFarbenliste : public TCustomVsk6DesiObjectList {
    JX_CLASS(TVsk6DesignerFarbenliste, TCustomVsk6DesiObjectList)
};
