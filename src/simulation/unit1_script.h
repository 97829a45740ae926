#pragma once

#include <memory>

#include "simulation/unit_script.h"

namespace tessaline {

// Unit 1: minimising and restoring a window through its control menu (screen 12), then
// selecting a form, editing its caption by typing and running the program (screen 13).
std::unique_ptr<UnitScript> MakeUnit1Script(Imitation& imitation, TaskOps& tasks);

}  // namespace tessaline
