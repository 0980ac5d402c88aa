#pragma once
// Document variables and the reserved electronic-price-list values.

#include "designer/desiobject.h"

class TVsk6DesignerVariable : public TCustomVsk6DesiObject {
    JX_CLASS(TVsk6DesignerVariable, TCustomVsk6DesiObject)
};

class TVsk6DesignerVariablenListe : public TCustomVsk6DesiObjectList {
    JX_CLASS(TVsk6DesignerVariablenListe, TCustomVsk6DesiObjectList)
};
