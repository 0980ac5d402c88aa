#include "Pmx/pmxregister.h"

#include "Pmx/barcodeitem.h"
#include "Pmx/classregistry.h"
#include "Pmx/container.h"

void RegisterPmxClasses() {
    RegisterClasses<TPmxContainer>();
    // The barcode unit registers its items after the drawing library's classes.
    RegisterPmxBarcodeClasses();
}
