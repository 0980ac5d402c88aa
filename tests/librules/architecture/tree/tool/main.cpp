#include "base/base.h"
#include "lost/lost.h"
