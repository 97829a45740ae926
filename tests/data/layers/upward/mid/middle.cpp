#include "high/top.h"
#include "mid/middle.h"
