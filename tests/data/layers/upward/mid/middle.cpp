#include "mid/middle.h"
#include "high/top.h"
