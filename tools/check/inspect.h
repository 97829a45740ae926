#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tessaline::check {

// What `tessaline-check inspect` is asked for: WHAT and its arguments as given on the command
// line (UTF-8), and the directories to load from.
struct InspectRequest {
    std::vector<std::string> What;
    std::filesystem::path Course;
    // The learner records; the course directory when not given.
    std::optional<std::filesystem::path> Records;
    // The display to load as on: 16 or 256 colours, 0 for a true-colour display.
    int Colours = 0;
};

// The forms of WHAT, for the usage text.
std::string InspectUsage();

// Prints what the player would load as JSON on out and returns the status to exit with:
// kCleanStatus, kLoadFailedStatus after printing the failed load's message as JSON, or
// kUnreadableStatus (with a message on err) for a request that makes no sense or a directory
// that cannot be read. Messages of loads that did not fail go to err.
int RunInspect(const InspectRequest& request, std::ostream& out, std::ostream& err);

}  // namespace tessaline::check
