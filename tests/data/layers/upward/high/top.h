#pragma once
#include "low/base.h"
#include "mid/middle.h"
