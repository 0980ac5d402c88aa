#include "core/core.h"
#include "widgets/widgets.h"
