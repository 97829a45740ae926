#pragma once

#include <memory>

#include "simulation/rule_script.h"

namespace tessaline {

// Unit 7. Designing menus: the menu design dialog, menu captions and names typed, an item indented,
// given a shortcut, a separator and its marks, then the designed menu used on the form and in the
// running program.
std::unique_ptr<UnitScript> MakeUnit7Script(Imitation& imitation, TaskOps& tasks);
// Its screens, rules, typed answers and outcomes, which the pictures are drawn from.
const ScriptTables& Unit7Tables();

}  // namespace tessaline
