/*
 * Reads the program's options and works out which directories a run uses. ParseCommandLine checks
 * only the options' text, ProcessEnvironment gathers the variables and the program's own place,
 * and the Resolve functions choose between them. The course has to be resolved before the records
 * directory, which falls back on it. CourseDirectoryProblem can then tell whether the chosen
 * course directory opens.
 */
#include "shell/command_line.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

#include "shell/course_directory.h"
#include "shell/helpers.h"

namespace tessaline {
namespace {

// A directory that holds this file or the unit titles is a course.
inline constexpr const char* kSettingsFile = "XQNSETUP.INI";

// Takes the text only if all of it is digits. The parse stops at the first other character, so
// "16x" leaves stop short of end, and a number too large for the type sets error. A minus sign is
// refused separately because from_chars accepts it for signed types. The empty test comes first,
// as front() needs a character.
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

// Lists the directory instead of asking for the name, so that "xqnsetup.ini" is also found where
// file names are case-sensitive. With the error code no exception is thrown for a directory that
// cannot be opened; the answer is then false.
bool HoldsFile(const std::filesystem::path& directory, std::string_view name) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (EqualsIgnoringCase(it->path().filename().string(), name) && it->is_regular_file(ec)) {
            return true;
        }
    }
    return false;
}

// Compares the paths as text, without following links. "/b/bin" relative to "/b" is "bin", which
// is inside; "/c" gives "../c", which is not. The directory itself gives "." and counts as inside.
// An empty path against an absolute directory has no relative form and so is outside.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& directory) {
    const auto relative = path.lexically_normal().lexically_relative(directory.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so the next choice is tried.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

}  // namespace

// Stops at the first error; Ok is set only once everything has passed. --help and --version do not
// end the reading, so a bad option after them is still an error. When an option is repeated, the
// last value stands.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine result;
    CommandLine& options = result.Options;
    const auto fail = [&result](std::string error) {
        result.Error = std::move(error);
        return result;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help") {
            options.Help = true;
            continue;
        }
        if (option == "--version") {
            options.Version = true;
            continue;
        }
        // Unknown names are refused before a value is looked for, so the last branch below can
        // only be --seed.
        if (option != "--course" && option != "--records" && option != "--colours" &&
            option != "--scale" && option != "--seed" && option != "--unit" &&
            option != "--screen") {
            return fail("unknown option " + option);
        }
        if (i + 1 == arguments.size()) {
            return fail(option + " needs a value");
        }
        // The next argument is the value whatever it looks like: "--course --help" names a
        // directory called "--help".
        const std::string& value = arguments[++i];
        if (option == "--course" || option == "--records") {
            if (value.empty()) {
                return fail(option + " needs a directory");
            }
            (option == "--course" ? options.Course : options.Records) = value;
        } else if (option == "--colours") {
            const auto colours = WholeNumber<int>(value);
            // An empty optional differs from both numbers, so unreadable text is refused here as
            // well and the dereference below has a value.
            if (colours != 16 && colours != 256) {
                return fail("--colours takes 16 or 256, not " + value);
            }
            options.Colours = *colours;
        } else if (option == "--scale") {
            const auto scale = WholeNumber<int>(value);
            if (!scale || *scale < 1) {
                return fail("--scale takes a whole number from 1, not " + value);
            }
            options.Scale = *scale;
        } else if (option == "--unit" || option == "--screen") {
            const auto number = WholeNumber<int>(value);
            const int lowest = option == "--unit" ? 1 : 0;
            if (!number || *number < lowest || *number > 32767) {
                return fail(option + " takes a whole number from " + std::to_string(lowest) +
                            ", not " + value);
            }
            (option == "--unit" ? options.Unit : options.Screen) = *number;
        } else {
            // Read as 64 bits without a sign, so 0 is a seed like others and anything above
            // 18446744073709551615 is refused.
            const auto seed = WholeNumber<std::uint64_t>(value);
            if (!seed) {
                return fail("--seed takes a whole number, not " + value);
            }
            options.Seed = *seed;
        }
    }
    // Checked after the loop, so the two options may come in either order.
    if (options.Screen && !options.Unit) {
        return fail("--screen needs --unit");
    }
    result.Ok = true;
    return result;
}

std::string UsageText() {
    return "Usage: tessaline [OPTION]...\n"
           "Plays the course in the course directory.\n"
           "\n"
           "  --course DIR      the course directory (else $TESSALINE_COURSE, else the\n"
           "                    program's directory when it holds a course, else the\n"
           "                    installed sample course)\n"
           "  --records DIR     where learner records are kept (else $TESSALINE_RECORDS,\n"
           "                    else the course directory)\n"
           "  --colours 16|256  play the course as on a display of 16 or 256 colours\n"
           "  --scale N         show every window N times as large (N = 1, 2, ...)\n"
           "  --seed N          start the random numbers from N, for a repeatable run\n"
           "  --unit U          preview: open the lesson at unit U as the course map would,\n"
           "                    with no logon and no record written\n"
           "  --screen S        with --unit: open it at screen S (0: the aims page)\n"
           "  --help            show this help and exit\n"
           "  --version         show the version and exit\n";
}

std::string VersionText() {
    return std::string("tessaline ") + TESSALINE_VERSION + "\n";
}

StartEnvironment ProcessEnvironment(std::filesystem::path build_course) {
    StartEnvironment environment;
    environment.CourseVariable = Variable("TESSALINE_COURSE");
    environment.RecordsVariable = Variable("TESSALINE_RECORDS");
    std::error_code ec;
    // On Linux this link names the running executable itself, even when it was started through a
    // symbolic link. If it cannot be read, the directory stays empty and the course search passes
    // over it.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        environment.ExecutableDirectory = executable.parent_path();
    }
    environment.BuildCourse = std::move(build_course);
    environment.InstalledCourse = TESSALINE_INSTALLED_COURSE;
    return environment;
}

// The first source with an answer wins. An option or variable is returned without a look at the
// disk, so a mistyped path comes back as it is instead of giving way to another course.
std::filesystem::path ResolveCourseDirectory(const CommandLine& options,
                                             const StartEnvironment& environment) {
    if (options.Course) {
        return *options.Course;
    }
    if (environment.CourseVariable) {
        return *environment.CourseVariable;
    }
    const auto& executable_directory = environment.ExecutableDirectory;
    if (!executable_directory.empty() && (HoldsFile(executable_directory, kSettingsFile) ||
                                          HoldsFile(executable_directory, kUnitTitlesFileName))) {
        return executable_directory;
    }
    // The build course sits at the top of the build tree; an installed copy of the same
    // executable lives elsewhere and plays the installed course.
    if (!environment.BuildCourse.empty() &&
        IsInside(executable_directory, environment.BuildCourse.parent_path())) {
        return environment.BuildCourse;
    }
    return environment.InstalledCourse;
}

std::filesystem::path ResolveRecordsDirectory(const CommandLine& options,
                                              const StartEnvironment& environment,
                                              const std::filesystem::path& course) {
    if (options.Records) {
        return *options.Records;
    }
    if (environment.RecordsVariable) {
        return *environment.RecordsVariable;
    }
    return course;
}

std::string CourseDirectoryProblem(const std::filesystem::path& course) {
    std::error_code ec;
    // Opening the listing is the whole test: a directory that opens gives an empty text, even if
    // it holds no course.
    const std::filesystem::directory_iterator listing(course, ec);
    if (!ec) {
        return {};
    }
    return "The course directory " + course.string() + " cannot be read: " + ec.message() + ".";
}

}  // namespace tessaline
