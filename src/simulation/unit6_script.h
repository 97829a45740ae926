#pragma once

#include <memory>

#include "simulation/rule_script.h"

namespace tessaline {

// Unit 6. General procedures: the code window opened from the project window, a new general
// procedure made by name and called from an event procedure, the procedures stepped through, and a
// list box of countries.
std::unique_ptr<UnitScript> MakeUnit6Script(Imitation& imitation, TaskOps& tasks);
// Its screens, rules, typed answers and outcomes, which the pictures are drawn from.
const ScriptTables& Unit6Tables();

}  // namespace tessaline
