#include "Pmx/pmxregister.h"

#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/containerlist.h"
#include "Pmx/diaction.h"
#include "Pmx/diobjektgruppe.h"

void RegisterPmxClasses() { RegisterClasses<TPmxContainer, TPmxContainerList, TPmxDIObjektGruppe, TPmxDIAction>(); }
