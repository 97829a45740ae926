#pragma once

#include <memory>

#include "simulation/rule_script.h"

namespace tessaline {

// Unit 8. Drives, folders and files: the three list tools placed on the form, the code that makes
// the folder list follow the drive and the file list the folder, a list whose items join a text
// box, and a file chosen in the running program.
std::unique_ptr<UnitScript> MakeUnit8Script(Imitation& imitation, TaskOps& tasks);
// Its screens, rules, typed answers and outcomes, which the pictures are drawn from.
const ScriptTables& Unit8Tables();

}  // namespace tessaline
