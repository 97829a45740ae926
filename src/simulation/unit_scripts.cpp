#include "simulation/unit1_script.h"
#include "simulation/unit_script.h"

namespace tessaline {
namespace {

using ScriptMaker = std::unique_ptr<UnitScript> (*)(Imitation&, TaskOps&);

struct UnitScriptEntry {
    int Unit = 0;
    ScriptMaker Make = nullptr;
};

// One line per unit that has a script.
constexpr UnitScriptEntry kUnitScripts[] = {
    {1, &MakeUnit1Script},
};

}  // namespace

std::unique_ptr<UnitScript> ScriptForUnit(int unit, Imitation& imitation, TaskOps& tasks) {
    for (const UnitScriptEntry& entry : kUnitScripts) {
        if (entry.Unit == unit) {
            return entry.Make(imitation, tasks);
        }
    }
    return nullptr;
}

}  // namespace tessaline
