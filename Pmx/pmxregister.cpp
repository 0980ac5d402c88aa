#include "Pmx/pmxregister.h"

#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/lineitem.h"
#include "Pmx/shapeitems.h"

void RegisterPmxClasses() {
    RegisterClasses<TPmxContainer>();
    RegisterClasses<TPmxDIRectangle>();
    RegisterClasses<TPmxDICircle>();
    RegisterClasses<TPmxDILine>();
    RegisterClasses<TPmxDIVSKTriangle>();
}
