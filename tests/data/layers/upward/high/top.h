#pragma once
#include "mid/middle.h"
#include "low/base.h"
