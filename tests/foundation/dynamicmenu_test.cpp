#include "foundation/dynamicmenu.h"
#include <gtest/gtest.h>
