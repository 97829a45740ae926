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
    std::optional<std::string> CourseVariable;    // TESSALINE_COURSE
    std::optional<std::string> RecordsVariable;   // TESSALINE_RECORDS
    std::optional<std::string> DataHomeVariable;  // XDG_DATA_HOME
    std::optional<std::string> HomeVariable;      // HOME
    std::filesystem::path ExecutableDirectory;
    // The sample course of the build tree; empty for a program built without one.
    std::filesystem::path BuildCourse;
    std::filesystem::path InstalledCourse;
};

// The environment of this process: its variables, the directory of its executable and the
// installed sample course, which lies where the installation puts it relative to the
// executable, so that an installation to any prefix finds its own course.
StartEnvironment ProcessEnvironment(std::filesystem::path build_course);

// --course, else TESSALINE_COURSE, else the executable's directory when it holds the
// settings file or the unit-title list, else the build tree's sample course when the
// executable lives in that build tree, else the installed sample course.
std::filesystem::path ResolveCourseDirectory(const DirectoryOptions& options,
                                             const StartEnvironment& environment);
// Where the records go when neither --records nor TESSALINE_RECORDS says, for a course
// directory that cannot be written: $XDG_DATA_HOME/tessaline/records/ and the course
// directory's name ($HOME/.local/share when the variable is unset or not absolute); empty
// when neither variable gives a place.
std::filesystem::path PrivateRecordsDirectory(const StartEnvironment& environment,
                                              const std::filesystem::path& course);

// --records, else TESSALINE_RECORDS, else the course directory when it can be written (where
// the records of existing courses are), else the learner's own records directory.
std::filesystem::path ResolveRecordsDirectory(const DirectoryOptions& options,
                                              const StartEnvironment& environment,
                                              const std::filesystem::path& course);

// Empty when the directory can be read; otherwise the one message that names it.
std::string CourseDirectoryProblem(const std::filesystem::path& course);
std::string RecordsDirectoryProblem(const std::filesystem::path& records);

// The directories a program runs on, both found and readable, or their problems. The tools
// report either with kUsageStatus; the player refuses to start only without its course, and
// lets the guest in without records.
struct Directories {
    std::filesystem::path Course;
    std::filesystem::path Records;
    std::string CourseProblem;
    std::string RecordsProblem;

    const std::string& Problem() const {
        return CourseProblem.empty() ? RecordsProblem : CourseProblem;
    }
};
// Finds the course directory alone, for a command that touches no record.
Directories FindCourseDirectory(const DirectoryOptions& options,
                                const StartEnvironment& environment);
// Finds both directories. The learner's own records directory is made when it does not exist
// yet and takes a copy of the records the course brings (the sample course's demo learners);
// one that cannot be made or written is the records problem.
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
