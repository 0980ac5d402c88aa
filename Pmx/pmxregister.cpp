#include "Pmx/pmxregister.h"

#include "Pmx/classregistry.h"
#include "Pmx/container.h"

void RegisterPmxClasses() { RegisterClasses<TPmxContainer>(); }
