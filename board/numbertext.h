#pragma once
// Numbers as the user types them into the board's dialogs: a decimal comma or
// a decimal point, blanks around the number allowed. A text that is no number
// gives the conversion error's German text instead of a value.

#include <QString>

// False for an empty text, a text that is no number or an infinite one.
bool PmxTryTextToFloat(const QString &aText, double &aValue);
// Decimal digits with an optional sign; False otherwise or beyond the int range.
bool PmxTryTextToInteger(const QString &aText, int &aValue);
// "'<text>' ist kein gültiger Gleitkommawert"
QString PmxInvalidFloatText(const QString &aText);
// "'<text>' ist kein gültiger Integerwert"
QString PmxInvalidIntegerText(const QString &aText);
