#pragma once
// Field records of bulk edits: DoChange says whether the field of every object
// the request is applied to takes Value; otherwise the field stays unchanged.

#include "foundation/color.h"
#include "foundation/serialdate.h"

struct TjxBulkEditDataBoolean {
    bool DoChange = false;
    bool Value = false;
    void Clear() { *this = {}; }
};

struct TjxBulkEditDataInteger {
    bool DoChange = false;
    qint32 Value = 0;
    void Clear() { *this = {}; }
};

struct TjxBulkEditDataDouble {
    bool DoChange = false;
    double Value = 0;
    void Clear() { *this = {}; }
};

struct TjxBulkEditDataDateTime {
    bool DoChange = false;
    TDateTime Value = 0;
    void Clear() { *this = {}; }
};

// Cleared to white, not black.
struct TjxBulkEditDataColor {
    bool DoChange = false;
    TColor Value = clWhite;
    void Clear() { *this = {}; }
};
