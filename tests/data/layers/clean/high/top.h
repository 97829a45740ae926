#pragma once
#include <vector>
#include "low/base.h"
#include "mid/middle.h"
