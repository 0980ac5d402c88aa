#include "foundation/dateedit.h"
#include <gtest/gtest.h>
