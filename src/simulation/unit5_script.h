#pragma once

#include <memory>

#include "simulation/rule_script.h"

namespace tessaline {

// Unit 5. Events and code: the code window opened from a control and from the View menu, an object
// and its event chosen in the window's two boxes, a line of event code typed, and the program run
// and ended.
std::unique_ptr<UnitScript> MakeUnit5Script(Imitation& imitation, TaskOps& tasks);
// Its screens, rules, typed answers and outcomes, which the pictures are drawn from.
const ScriptTables& Unit5Tables();

}  // namespace tessaline
