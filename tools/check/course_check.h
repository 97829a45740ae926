#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::check {

// Exit statuses of tessaline-check.
inline constexpr int kCleanStatus = 0;
inline constexpr int kProblemsStatus = 1;
inline constexpr int kUnreadableStatus = 2;
inline constexpr int kLoadFailedStatus = 3;

// One problem of a course: the file it is in (as messages show paths), the line (0 when no
// line applies) and the message, in the player's own words where the player has some. A
// warning points out what the player does without a word, and finds no fault.
struct Problem {
    std::string Path;
    int Line = 0;
    std::string Message;
    bool Warning = false;

    bool operator==(const Problem&) const = default;
};

// Where a message's fix is not plain from it, it ends with the section of the author's guide
// that explains it: " See \"The control file\" in the author's guide."
inline std::string GuideSection(std::string_view title) {
    return " See \"" + std::string(title) + "\" in the author's guide.";
}

// Checks the whole course in the directory as the player would load it, screen by screen,
// and the learner records of the records directory (else the course directory) as the logon
// reads them, and returns every problem in the order the checks meet them.
std::vector<Problem> CheckCourse(const std::filesystem::path& course,
                                 const std::optional<std::filesystem::path>& records = {});

// "PATH:LINE: message" ("PATH:LINE: warning: message"), as UTF-8.
std::string ProblemLine(const Problem& problem);
// "3 problems found in DIR." or "No problems found in DIR.", and the warnings when there are
// any: "No problems found in DIR, 1 warning."
std::string SummaryLine(std::size_t problems, const std::filesystem::path& course,
                        std::size_t warnings = 0);

// The check command: the problem lines and the summary on out, and the status to exit with
// (warnings alone leave the course clean).
// A course directory that cannot be read is reported on err (kUnreadableStatus).
int RunCheck(const std::filesystem::path& course, std::ostream& out, std::ostream& err,
             const std::optional<std::filesystem::path>& records = {});

}  // namespace tessaline::check
