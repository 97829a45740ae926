/*
 * Picks the simulation script of a course unit by searching a constant table that pairs unit
 * numbers with maker functions.
 */
#include "simulation/unit1_script.h"
#include "simulation/unit2_script.h"
#include "simulation/unit3_script.h"
#include "simulation/unit4_script.h"
#include "simulation/unit5_script.h"
#include "simulation/unit6_script.h"
#include "simulation/unit7_script.h"
#include "simulation/unit8_script.h"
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
    {1, &MakeUnit1Script}, {2, &MakeUnit2Script}, {3, &MakeUnit3Script}, {4, &MakeUnit4Script},
    {5, &MakeUnit5Script}, {6, &MakeUnit6Script}, {7, &MakeUnit7Script}, {8, &MakeUnit8Script},
};

}  // namespace

// The script keeps references to both the imitation and the task operations, so they must outlive
// it. Unit 3 stops at the third row and calls MakeUnit3Script; unit 9 matches no row.
std::unique_ptr<UnitScript> ScriptForUnit(int unit, Imitation& imitation, TaskOps& tasks) {
    for (const UnitScriptEntry& entry : kUnitScripts) {
        if (entry.Unit == unit) {
            return entry.Make(imitation, tasks);
        }
    }
    return nullptr;
}

}  // namespace tessaline
