#include "foundation/inputdlg.h"
#include <gtest/gtest.h>
