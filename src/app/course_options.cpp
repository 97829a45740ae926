/*
 * Decides which course directory and which records directory a program runs on, and supplies the
 * shared command-line options and the common way of refusing a command line. Options win over
 * environment variables, and those win over places derived from the executable or the user's home.
 * FindDirectories settles the course first, because the records directory may depend on it, and
 * then either prepares a private records directory or checks that the chosen one can be read.
 * Directory problems travel as text, where an empty string means success.
 */
#include "app/course_options.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "course_data/learner_record.h"
#include "course_data/settings.h"
#include "shell/course_directory.h"
#include "shell/encoding.h"
#include "shell/helpers.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

// Lists the directory instead of looking the name up, because the match ignores case and the file
// system may not. A directory that cannot be listed counts as not holding the file.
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

// Compares the paths as text, without resolving symbolic links. Against /b, the path /b/bin gives
// "bin" and /b gives ".", both inside; /c gives "../c" and is outside. An empty result, as for an
// empty path against /b, is outside too.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& directory) {
    const auto relative = path.lexically_normal().lexically_relative(directory.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

// A variable set to nothing counts as unset, so the search goes on to the next place in the order.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

// Opening a listing is the test: it fails for a missing path, for a plain file and for a directory
// without read permission.
std::string DirectoryProblem(const char* what, const std::filesystem::path& directory) {
    std::error_code ec;
    const std::filesystem::directory_iterator listing(directory, ec);
    if (!ec) {
        return {};
    }
    return std::string("The ") + what + " directory " + directory.string() +
           " cannot be read: " + ec.message() + ".";
}

// On refusal access sets errno, from which PreparePrivateRecords takes the reason for its message.
bool CanWrite(const std::filesystem::path& directory) {
    return ::access(directory.c_str(), W_OK) == 0;
}

// The records go to the learner's own directory only when nothing names them and the course
// directory, which exists, cannot take them (a missing course is the course's problem).
bool TakesPrivateRecords(const DirectoryOptions& options, const StartEnvironment& environment,
                         const std::filesystem::path& course) {
    std::error_code ec;
    return !options.Records && !environment.RecordsVariable &&
           std::filesystem::is_directory(course, ec) && !CanWrite(course);
}

// Makes the learner's own records directory on first use, with a copy of every record the
// course brings, and checks that records can be written there.
std::string PreparePrivateRecords(const std::filesystem::path& records,
                                  const std::filesystem::path& course) {
    // PrivateRecordsDirectory returns an empty path when neither variable yields a place.
    if (records.empty()) {
        return "The course directory " + course.string() +
               " cannot be written, and neither XDG_DATA_HOME nor HOME says where the "
               "learners' records could go instead.";
    }
    const std::string cannot_make =
        "The records directory " + records.string() + " cannot be made: ";
    std::error_code ec;
    // Copies are made only when the directory did not exist. On later runs it holds the learners'
    // own progress, which a fresh copy from the course must not replace.
    if (!std::filesystem::exists(records, ec)) {
        std::filesystem::create_directories(records, ec);
        if (ec) {
            return cannot_make + ec.message() + ".";
        }
        for (std::filesystem::directory_iterator it(course, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::filesystem::path& file = it->path();
            std::error_code type_ec;
            if (EqualsIgnoringCase(file.extension().string(), kRecordExtension) &&
                it->is_regular_file(type_ec)) {
                // The copy is made as a new record is, for its owner and group only, whatever
                // the course's files allow.
                const FileText bytes = ReadFileBytes(file);
                const std::string copy_error =
                    bytes.Ok ? DiskFileWriter().WriteNewFile(records / file.filename(), bytes.Text)
                             : bytes.Error;
                if (!copy_error.empty()) {
                    return cannot_make + file.filename().string() +
                           " cannot be copied there: " + copy_error + ".";
                }
            }
        }
    }
    // These checks also cover a directory from an earlier run, which may have lost its permissions
    // since, and a path that turns out to name a file.
    if (std::string problem = RecordsDirectoryProblem(records); !problem.empty()) {
        return problem;
    }
    if (!CanWrite(records)) {
        return "The records directory " + records.string() +
               " cannot be written: " + std::strerror(errno) + ".";
    }
    return {};
}

void AddDirectoryOption(CLI::App& app, const char* name,
                        std::optional<std::filesystem::path>& value, const char* description) {
    // The callback runs during parsing, after this function has returned, so `value` must still
    // exist then. `name` is kept as a bare pointer, which works because the callers pass string
    // literals.
    app.add_option_function<std::string>(
           name,
           [name, &value](const std::string& directory) {
               if (directory.empty()) {
                   throw CLI::ValidationError(std::string(name) + " needs a directory");
               }
               value = directory;
           },
           description)
        ->type_name("DIR");
}

}  // namespace

// With `lowest` 1, "7" gives 7, while "0", "+7", "7a" and "32768" give nothing.
std::optional<int> CourseNumber(const std::string& text, int lowest) {
    const std::optional<int> number = WholeNumber<int>(text);
    if (!number || *number < lowest || *number > 32767) {
        return std::nullopt;
    }
    return number;
}

void AddCourseOption(CLI::App& app, DirectoryOptions& options) {
    AddDirectoryOption(app, "--course", options.Course,
                       "the course directory (else $TESSALINE_COURSE, else a course beside the "
                       "program, else the sample course)");
}

void AddRecordsOption(CLI::App& app, DirectoryOptions& options) {
    AddDirectoryOption(app, "--records", options.Records,
                       "where the learner records are (else $TESSALINE_RECORDS, else the course "
                       "directory when it can be written, else "
                       "$XDG_DATA_HOME/tessaline/records/COURSE)");
}

void AddColoursOption(CLI::App& app, int& colours, const char* description) {
    app.add_option_function<std::string>(
           "--colours",
           [&colours](const std::string& value) {
               const auto number = WholeNumber<int>(value);
               // An empty optional differs from both 16 and 256, so this one test also refuses
               // text that is no number, and `number` holds a value when it is read below.
               if (number != 16 && number != 256) {
                   throw CLI::ValidationError("--colours takes 16 or 256, not " + value);
               }
               colours = *number;
           },
           description)
        ->type_name("16|256");
}

StartEnvironment ProcessEnvironment(std::filesystem::path build_course) {
    StartEnvironment environment;
    environment.CourseVariable = Variable("TESSALINE_COURSE");
    environment.RecordsVariable = Variable("TESSALINE_RECORDS");
    environment.DataHomeVariable = Variable("XDG_DATA_HOME");
    environment.HomeVariable = Variable("HOME");
    std::error_code ec;
    // On Linux this link names the running program. If it cannot be read, ExecutableDirectory
    // stays empty and ResolveCourseDirectory skips the look beside the program.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        environment.ExecutableDirectory = executable.parent_path();
    }
    environment.BuildCourse = std::move(build_course);
    // Normalising folds away ".." steps, as /usr/bin/../share becomes /usr/share, without touching
    // the disk.
    environment.InstalledCourse =
        (environment.ExecutableDirectory / TESSALINE_INSTALLED_COURSE).lexically_normal();
    return environment;
}

std::filesystem::path ResolveCourseDirectory(const DirectoryOptions& options,
                                             const StartEnvironment& environment) {
    if (options.Course) {
        return *options.Course;
    }
    if (environment.CourseVariable) {
        return *environment.CourseVariable;
    }
    const auto& executable_directory = environment.ExecutableDirectory;
    // Either file alone marks a course directory. An empty path means the program's place is
    // unknown, so it is not searched.
    if (!executable_directory.empty() && (HoldsFile(executable_directory, kSettingsFileName) ||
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

std::filesystem::path ResolveRecordsDirectory(const DirectoryOptions& options,
                                              const StartEnvironment& environment,
                                              const std::filesystem::path& course) {
    if (options.Records) {
        return *options.Records;
    }
    if (environment.RecordsVariable) {
        return *environment.RecordsVariable;
    }
    if (TakesPrivateRecords(options, environment, course)) {
        return PrivateRecordsDirectory(environment, course);
    }
    return course;
}

std::filesystem::path PrivateRecordsDirectory(const StartEnvironment& environment,
                                              const std::filesystem::path& course) {
    std::filesystem::path data_home;
    if (environment.DataHomeVariable &&
        std::filesystem::path(*environment.DataHomeVariable).is_absolute()) {
        data_home = *environment.DataHomeVariable;
    } else if (environment.HomeVariable) {
        data_home = std::filesystem::path(*environment.HomeVariable) / ".local" / "share";
    } else {
        return {};
    }
    // "course/" and "./course" name the same course as "course".
    std::filesystem::path name = std::filesystem::absolute(course).lexically_normal();
    // A trailing slash leaves an empty last component: /data/course/ becomes /data/course, whose
    // filename is "course". Without this step the records would land directly in the shared
    // "records" directory.
    if (name.filename().empty()) {
        name = name.parent_path();
    }
    return data_home / "tessaline" / "records" / name.filename();
}

std::string CourseDirectoryProblem(const std::filesystem::path& course) {
    return DirectoryProblem("course", course);
}

std::string RecordsDirectoryProblem(const std::filesystem::path& records) {
    return DirectoryProblem("records", records);
}

Directories FindCourseDirectory(const DirectoryOptions& options,
                                const StartEnvironment& environment) {
    Directories found;
    found.Course = ResolveCourseDirectory(options, environment);
    found.CourseProblem = CourseDirectoryProblem(found.Course);
    return found;
}

Directories FindDirectories(const DirectoryOptions& options, const StartEnvironment& environment) {
    Directories found = FindCourseDirectory(options, environment);
    // With an unreadable course the records stay unresolved and RecordsProblem empty, so no
    // records directory is created for a mistyped course.
    if (!found.CourseProblem.empty()) {
        return found;
    }
    found.Records = ResolveRecordsDirectory(options, environment, found.Course);
    // ResolveRecordsDirectory used the same test to pick the path. A directory named by --records
    // or TESSALINE_RECORDS is therefore only checked for reading here, not created or filled.
    found.RecordsProblem = TakesPrivateRecords(options, environment, found.Course)
                               ? PreparePrivateRecords(found.Records, found.Course)
                               : RecordsDirectoryProblem(found.Records);
    return found;
}

int UsageProblem(std::ostream& err, const std::string& program, const std::string& problem) {
    // The problem may quote what the user typed, so it goes through VisibleControls before it is
    // printed.
    err << program << ": " << VisibleControls(problem) << "\nRun " << program
        << " --help for the usage.\n";
    return kUsageStatus;
}

std::optional<int> ParseArguments(CLI::App& app, int argc, const char* const* argv,
                                  std::ostream& out, std::ostream& err) {
    // CallForHelp and CallForVersion derive from CLI::ParseError, so their handlers must stand
    // before the general one; otherwise a request for help would be reported as a usage problem
    // with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& problem) {
        return UsageProblem(err, app.get_name(), problem.what());
    }
    return std::nullopt;
}

}  // namespace tessaline
