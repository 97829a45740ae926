#pragma once

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

namespace CLI {
class App;
}

namespace tessaline {

// The status of a command line that makes no sense and of a course or records directory that
// cannot be read, the same in every program.
inline constexpr int kUsageStatus = 2;

// A whole number in digits alone, as every program's command line takes numbers: nothing for
// a sign, any other text or a number the type cannot hold.
template <typename Number>
std::optional<Number> WholeNumber(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.front() == '-' || text.front() == '+' || error != std::errc() ||
        stop != end) {
        return std::nullopt;
    }
    return value;
}

// A whole number from `lowest` to 32767, as the course files' 16-bit numbers hold units and
// screens.
std::optional<int> CourseNumber(const std::string& text, int lowest);

// The two options every program takes: where the course is and where the learner records are.
struct DirectoryOptions {
    std::optional<std::filesystem::path> Course;
    std::optional<std::filesystem::path> Records;
};

// --course DIR and --records DIR, defined once for the player and the tools.
void AddCourseOption(CLI::App& app, DirectoryOptions& options);
void AddRecordsOption(CLI::App& app, DirectoryOptions& options);
// --colours 16|256: the display to play or load the course as on; `colours` stays as it is
// without the option.
void AddColoursOption(CLI::App& app, int& colours, const char* description);

// Where a program looks for its course and records when the command line does not say.
struct StartEnvironment {
    std::optional<std::string> CourseVariable;   // TESSALINE_COURSE
    std::optional<std::string> RecordsVariable;  // TESSALINE_RECORDS
    std::filesystem::path ExecutableDirectory;
    // The sample course of the build tree; empty for a program built without one.
    std::filesystem::path BuildCourse;
    std::filesystem::path InstalledCourse;
};

// The environment of this process: its variables, the directory of its executable and the
// installed sample course.
StartEnvironment ProcessEnvironment(std::filesystem::path build_course);

// --course, else TESSALINE_COURSE, else the executable's directory when it holds the
// settings file or the unit-title list, else the build tree's sample course when the
// executable lives in that build tree, else the installed sample course.
std::filesystem::path ResolveCourseDirectory(const DirectoryOptions& options,
                                             const StartEnvironment& environment);
// --records, else TESSALINE_RECORDS, else the course directory.
std::filesystem::path ResolveRecordsDirectory(const DirectoryOptions& options,
                                              const StartEnvironment& environment,
                                              const std::filesystem::path& course);

// Empty when the directory can be read; otherwise the one message that names it.
std::string CourseDirectoryProblem(const std::filesystem::path& course);
std::string RecordsDirectoryProblem(const std::filesystem::path& records);

// The directories a program runs on, both found and readable, or the problem to report with
// kUsageStatus.
struct Directories {
    std::filesystem::path Course;
    std::filesystem::path Records;
    std::string Problem;
};
Directories FindDirectories(const DirectoryOptions& options, const StartEnvironment& environment);

// Prints "PROGRAM: problem" and where the usage is, the one way every program refuses a
// command line; returns kUsageStatus.
int UsageProblem(std::ostream& err, const std::string& program, const std::string& problem);

// Parses the command line into what the app's options point at. Returns nothing when the
// program goes on; otherwise the status to exit with, after printing the help (status 0) on
// out or the problem and a hint on err ("PROGRAM: problem", kUsageStatus).
std::optional<int> ParseArguments(CLI::App& app, int argc, const char* const* argv,
                                  std::ostream& out, std::ostream& err);

}  // namespace tessaline
