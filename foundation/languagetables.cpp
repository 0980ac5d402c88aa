/*
 * Turns a bool into the Standard table's text for GlobalActiveLanguage, overrides included.
 */
#include "foundation/languagetables.h"

QString BoolToJaNein(bool aValue) {
    return jxLanguageObjectStandard().LanguageItemValueFromType(aValue ? jxLng_ja : jxLng_nein);
}
