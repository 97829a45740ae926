#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "way_in/progress_recorder.h"

namespace tessaline::check {

// What the walk plays: unit `Unit` from screen `From` (0: the aims page), applying the
// commands one by one whenever the engine is idle: 'c' Continue, 'n' the next screen
// (Ctrl+Alt+N), 'p' the previous screen (Ctrl+Alt+P), 'x' Exit answered OK.
// With a learner, the walk logs on as the logon window would (the record must exist and its
// password, when it has one, must match as the logon compares it), starts as the course map's
// OK does, or at the record's bookmark as the map's Bookmark does, and writes the learner's
// record as the player would. Without one it writes nothing.
// What the walk does when a task waits: the script's right action, its N-th wrong action (in
// the order of its catalogue, from 1), or Skip Task.
struct WalkTaskItem {
    enum class Kind { Right, Wrong, Skip };
    Kind Action = Kind::Skip;
    int Wrong = 0;

    bool operator==(const WalkTaskItem&) const = default;
};

// "right", "wrong:2", "skip".
std::string WalkTaskItemName(const WalkTaskItem& item);

struct WalkRequest {
    std::filesystem::path Course;
    int Unit = 1;
    int From = 1;
    std::string Commands;
    // One item each time a task waits; once they are used up, a waiting task is skipped.
    std::vector<WalkTaskItem> Tasks;
    std::optional<std::string> Learner;
    std::optional<std::string> Password;
    bool Bookmark = false;                         // in place of Unit and From
    std::optional<std::filesystem::path> Records;  // the records directory: else the course
};

// The commands of a comma-separated list ("c,c,n,x"); false when one is not a command.
bool ParseWalkCommands(const std::string& list, std::string& commands);
// The task items of a comma-separated list ("right,wrong:1,skip"); false when one is not an
// item.
bool ParseWalkTasks(const std::string& list, std::vector<WalkTaskItem>& items);

// Plays the unit with the core engine and a recording view, no display, and prints one JSON
// object per line for each step (a screen started, a main event played, the aims or summary
// page, a question called, the exit, a screen that failed to load). After the last command it
// presses Continue until the summary page shows, a screen fails to load, or 10 000 presses.
// Notes close at once. A task's box prints a task step; the task then takes the request's
// items, each carried out through the simulation session (the right or wrong action's events
// as the script's catalogue lists them, or Skip Task) and printed as a task-action step with
// the feedback it showed and the screen area as it is afterwards, until the task has ended;
// a main event of a simulation screen prints the screen area too. A right action the
// script has no entry for, or a wrong action past its list, is said on `err` and ends the
// walk with status 1. A question is loaded as the player
// loads it, in the question window's font: a missing question file is a fatal error, a
// question its file lacks is said and the screen goes on, and one that loaded ends at once
// as Cancel ends it. Messages the player would show go to `err`. Status 0 after the summary or an
// exit, 1 after a failed screen or, once the walk has ended, when some of the learner's progress
// could not be saved, 2 when the course or the unit cannot be found, 3 after a fatal
// course-data error (printed as
// {"error", "caption", "fatal": true}). A logon that fails gives status 1 after the logon's
// message; so does a walk that stays on the course map. The access date comes from the clock.
int RunWalk(const WalkRequest& request, std::ostream& out, std::ostream& err,
            const Clock& clock = SystemClock());

}  // namespace tessaline::check
