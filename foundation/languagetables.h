#pragma once
// The program's text tables, one per text domain. Each is looked up through its
// instance, e.g. jxLanguageObjectPmx().LanguageItemValueFromType(jxLng_cPmxDiWidth).

#include "foundation/lngdata_DateTimeTools.h"
#include "foundation/lngdata_Pmx.h"
#include "foundation/lngdata_Rk7.h"
#include "foundation/lngdata_Standard.h"
#include "foundation/lngdata_Vsk6.h"
#include "foundation/lngdata_Vsk6Edit.h"
#include "foundation/lngdata_Vsk6Viewer.h"

// "Ja" or "Nein" in the current language.
QString BoolToJaNein(bool aValue);
