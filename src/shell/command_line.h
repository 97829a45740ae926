#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessaline {

// The options the player is started with.
struct CommandLine {
    std::optional<std::filesystem::path> Course;
    std::optional<std::filesystem::path> Records;
    // 0 plays with the colours the display reports; 16 or 256 play as on such a display.
    int Colours = 0;
    int Scale = 1;  // every window is shown this many times as large
    std::optional<std::uint64_t> Seed;
    // The author's preview: the lesson opens at this unit (and screen, else 1) as the course
    // map would start it, with no logon and no record written.
    std::optional<int> Unit;
    std::optional<int> Screen;
    bool Help = false;
    bool Version = false;
};

// What parsing gives: the options, or the problem to show above the usage text (status 2).
struct ParsedCommandLine {
    bool Ok = false;
    CommandLine Options;
    std::string Error;
};

inline constexpr int kUsageStatus = 2;

// Parses the arguments that follow the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
std::string VersionText();

// Where the player looks for its course and records when the command line does not say.
struct StartEnvironment {
    std::optional<std::string> CourseVariable;   // TESSALINE_COURSE
    std::optional<std::string> RecordsVariable;  // TESSALINE_RECORDS
    std::filesystem::path ExecutableDirectory;
    // The sample course of the build tree; empty for a player built without one.
    std::filesystem::path BuildCourse;
    std::filesystem::path InstalledCourse;
};

// The environment of this process: its variables, the directory of its executable and the
// installed sample course.
StartEnvironment ProcessEnvironment(std::filesystem::path build_course);

// --course, else TESSALINE_COURSE, else the executable's directory when it holds the
// settings file or the unit-title list, else the build tree's sample course when the
// executable lives in that build tree, else the installed sample course.
std::filesystem::path ResolveCourseDirectory(const CommandLine& options,
                                             const StartEnvironment& environment);
// --records, else TESSALINE_RECORDS, else the course directory.
std::filesystem::path ResolveRecordsDirectory(const CommandLine& options,
                                              const StartEnvironment& environment,
                                              const std::filesystem::path& course);

// Empty when the course directory can be read; otherwise the one message that names it.
std::string CourseDirectoryProblem(const std::filesystem::path& course);

}  // namespace tessaline
