#include "high/top.h"
#include "other/free.h"
