#include "app/course_options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <system_error>

#include "course_data/settings.h"
#include "shell/course_directory.h"
#include "shell/helpers.h"

namespace tessaline {
namespace {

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

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& directory) {
    const auto relative = path.lexically_normal().lexically_relative(directory.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::string DirectoryProblem(const char* what, const std::filesystem::path& directory) {
    std::error_code ec;
    const std::filesystem::directory_iterator listing(directory, ec);
    if (!ec) {
        return {};
    }
    return std::string("The ") + what + " directory " + directory.string() +
           " cannot be read: " + ec.message() + ".";
}

void AddDirectoryOption(CLI::App& app, const char* name,
                        std::optional<std::filesystem::path>& value, const char* description) {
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
                       "directory)");
}

void AddColoursOption(CLI::App& app, int& colours, const char* description) {
    app.add_option_function<std::string>(
           "--colours",
           [&colours](const std::string& value) {
               const auto number = WholeNumber<int>(value);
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
    std::error_code ec;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        environment.ExecutableDirectory = executable.parent_path();
    }
    environment.BuildCourse = std::move(build_course);
    environment.InstalledCourse = TESSALINE_INSTALLED_COURSE;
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
    return course;
}

std::string CourseDirectoryProblem(const std::filesystem::path& course) {
    return DirectoryProblem("course", course);
}

std::string RecordsDirectoryProblem(const std::filesystem::path& records) {
    return DirectoryProblem("records", records);
}

Directories FindDirectories(const DirectoryOptions& options, const StartEnvironment& environment) {
    Directories found;
    found.Course = ResolveCourseDirectory(options, environment);
    found.Records = ResolveRecordsDirectory(options, environment, found.Course);
    found.Problem = CourseDirectoryProblem(found.Course);
    if (found.Problem.empty()) {
        found.Problem = RecordsDirectoryProblem(found.Records);
    }
    return found;
}

int UsageProblem(std::ostream& err, const std::string& program, const std::string& problem) {
    err << program << ": " << problem << "\nRun " << program << " --help for the usage.\n";
    return kUsageStatus;
}

std::optional<int> ParseArguments(CLI::App& app, int argc, const char* const* argv,
                                  std::ostream& out, std::ostream& err) {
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
