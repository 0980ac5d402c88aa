/*
 * Registers the drawing library's classes group by group through RegisterClasses and hands over to
 * the barcode unit at the end. The calls run in the order written, and that order is the
 * registration order, so moving a line, or a class within a line, changes it.
 */
#include "Pmx/pmxregister.h"

#include "Pmx/barcodeitem.h"
#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/containerlist.h"
#include "Pmx/diaction.h"
#include "Pmx/diobjektgruppe.h"
#include "Pmx/lineitem.h"
#include "Pmx/pdfitem.h"
#include "Pmx/pictureitems.h"
#include "Pmx/picturelist.h"
#include "Pmx/shapeitems.h"
#include "Pmx/stringsitem.h"
#include "Pmx/textitem.h"

void RegisterPmxClasses() {
    RegisterClasses<TPmxContainer, TPmxContainerList, TPmxDIObjektGruppe, TPmxDIAction>();
    RegisterClasses<TPmxDIRectangle>();
    RegisterClasses<TPmxDICircle>();
    RegisterClasses<TPmxDILine>();
    RegisterClasses<TPmxDIText>();
    RegisterClasses<TPmxDIStrings>();
    RegisterClasses<TPmxDIBitmap, TPmxDIJpeg, TPmxDIPng, TPmxDIPdf, TPmxDIMetafile>();
    RegisterClasses<TPmxDIVSKTriangle>();
    RegisterClasses<TPmxPictureList, TPmxPictureListItem>();
    // The barcode unit registers its items after the drawing library's classes.
    RegisterPmxBarcodeClasses();
}
