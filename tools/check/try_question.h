#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tessaline::check {

// What `tessaline-check try` is asked for: the question file's base name, the question's name
// and the actions, as given on the command line (UTF-8), and the course directory.
struct TryRequest {
    std::string Base;
    std::string Name;
    std::vector<std::string> Actions;
    std::filesystem::path Course;
};

// The actions, for the usage text.
std::string TryUsage();

// Loads the question as the player asks it (its mode from its name), answers it with the
// actions through the core's interaction, as the question window's controls would, and prints
// one JSON object per line: what the window shows after loading, then after each action.
// Returns kCleanStatus; kProblemsStatus (with a message on err) for an action after the
// question has closed; kUnreadableStatus (with a message on err, nothing on out) for an action
// that makes no sense or a course directory that cannot be read; kLoadFailedStatus after
// printing the failed load's {"error", "caption", "fatal"}. Messages the player would show go
// to err; Exit Test is answered OK.
int RunTry(const TryRequest& request, std::ostream& out, std::ostream& err);

}  // namespace tessaline::check
