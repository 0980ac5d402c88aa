#include "Pmx/pmxregister.h"

#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/pdfitem.h"
#include "Pmx/pictureitems.h"
#include "Pmx/picturelist.h"

void RegisterPmxClasses() {
    RegisterClasses<TPmxContainer>();
    RegisterClasses<TPmxDIBitmap, TPmxDIJpeg, TPmxDIPng, TPmxDIPdf, TPmxDIMetafile>();
    RegisterClasses<TPmxPictureList, TPmxPictureListItem>();
}
