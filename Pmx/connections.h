#pragma once
// The input of the table builder of the container.

#include "Pmx/scaledtext.h"

#include <QString>

struct TPmxCreateTableItemsVorgabe {
    int ColCount = 0;
    int RowCount = 0;
    double ColWidth = 0.0;  // cm
    double RowHeight = 0.0; // cm
    bool CreateTextItems = false;
    QString Fontname;
    double FontSize = 0.0; // points
    TAlignment Alignnent = TAlignment::taLeftJustify;
};
