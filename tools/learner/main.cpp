// tessaline-learner: creates, shows and changes learner record files.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/course_options.h"
#include "course_data/learner_record.h"
#include "course_data/settings.h"
#include "shell/course_directory.h"
#include "shell/dialogs.h"
#include "shell/encoding.h"
#include "shell/load_error.h"
#include "shell/text_lines.h"
#include "shell/text_style.h"
#include "tool_json.h"
#include "way_in/logon.h"

namespace tessaline {
namespace {

constexpr const char* kProgram = "tessaline-learner";
constexpr const char* kFreshHeader = "Tessaline learner record";

// Messages go to standard error; nothing here waits for anyone.
class StderrDialogs : public Dialogs {
  public:
    void ShowMessage(const std::string& text, const std::string&, MessageIcon) override {
        std::cerr << kProgram << ": " << Cp1252ToUtf8(text) << '\n';
    }
    [[noreturn]] void EndProgram(int status) override { std::exit(status); }
};

// What the command line asks for.
struct Arguments {
    std::string Command;
    std::string Number;
    std::optional<std::string> Password;
    DirectoryOptions Directories;
};

int Fail(const std::string& message) {
    std::cerr << kProgram << ": " << message << '\n';
    return 1;
}

// The password as the record keeps it, or empty with a message printed. An empty password is
// refused, so that a password is never removed by accident: clear-password removes it.
std::optional<std::string> StoredPassword(std::string given) {
    const bool from_input = given == "-";
    if (from_input) {
        if (!std::getline(std::cin, given)) {
            given.clear();
        }
        if (!given.empty() && given.back() == '\r') {
            given.pop_back();
        }
    }
    const std::string stored = PasswordAsCompared(Utf8ToCp1252(given));
    if (stored.empty()) {
        Fail(std::string(from_input ? "no password was read from standard input"
                                    : "a password cannot be empty") +
             "; clear-password NUMBER removes a password");
        return std::nullopt;
    }
    if (stored.size() > kPasswordLimit) {
        Fail("a password has at most " + std::to_string(kPasswordLimit) +
             " characters, as the logon takes no more");
        return std::nullopt;
    }
    return stored;
}

int ReportFailure(const RecordOutcome& outcome) {
    // A missing file has been reported by the directory lookup already.
    if (outcome.Error) {
        Fail(Cp1252ToUtf8(outcome.Error->Message));
    }
    return 1;
}

void WriteJson(const LearnerRecord& record) {
    std::cout << JsonText(record) << '\n';
}

int Run(const Arguments& arguments) {
    const std::string& command = arguments.Command;
    const std::string number = Utf8ToCp1252(arguments.Number);
    if (number == "0") {
        return Fail("0 is the guest's number, which has no record");
    }
    if (!IsValidStudentNumber(number)) {
        return Fail("\"" + arguments.Number +
                    "\" is not a student number: it must be 1 to 8 letters and digits");
    }

    const Directories directories =
        FindDirectories(arguments.Directories, ProcessEnvironment(TESSALINE_BUILD_COURSE));
    if (!directories.Problem().empty()) {
        std::cerr << kProgram << ": " << directories.Problem() << '\n';
        return kUsageStatus;
    }
    const std::filesystem::path& course_path = directories.Course;
    StderrDialogs dialogs;
    const CourseDirectory course(course_path, dialogs);
    TextStyle default_style;
    InitialiseStyles(default_style);
    const LoadResult<Settings> read = LoadSettings(course, default_style);
    // A record written with the default key in place of the course's own would be lost to
    // the player.
    if (read.Error) {
        return Fail(Cp1252ToUtf8(read.Error->Message));
    }
    if (read.MissingReported) {
        std::cerr << kProgram << ": the records use the default record key\n";
    }
    const Settings& settings = read.Value;
    CourseDirectory records_directory(directories.Records, dialogs);
    records_directory.SetFileSizeLimit(settings.FileSizeLimit);
    const LearnerRecords records(records_directory, settings.RecordKey);

    if (command == "create") {
        LearnerRecord record;
        record.Header = kFreshHeader;
        record.StudentNumber = number;
        if (arguments.Password) {
            const auto password = StoredPassword(*arguments.Password);
            if (!password) {
                return 1;
            }
            record.Password = *password;
        }
        const RecordOutcome created = records.CreateLearner(number, record);
        return created.Ok ? 0 : ReportFailure(created);
    }

    LearnerRecord record;
    if (command == "show") {
        const RecordOutcome loaded = records.LoadLearner(number, record);
        if (!loaded.Ok) {
            return ReportFailure(loaded);
        }
        WriteJson(record);
        return 0;
    }
    std::optional<std::string> password;
    if (command == "set-password") {
        password = StoredPassword(arguments.Password.value_or(""));
        if (!password) {
            return 1;
        }
    } else if (command == "clear-password") {
        password = std::string();
    }
    // The change is made on the record as it is on disk at the moment of saving, under the
    // record's lock, so a player saving the same record at once loses nothing.
    const RecordOutcome saved = records.ChangeLearner(
        number,
        [&password](LearnerRecord& r) {
            if (password) {
                r.Password = *password;
            } else {
                ResetProgress(r);
            }
        },
        record);
    return saved.Ok ? 0 : ReportFailure(saved);
}

}  // namespace
}  // namespace tessaline

int main(int argc, char** argv) {
    using namespace tessaline;
    CLI::App app(
        "Creates, shows and changes learner record files with the installation's "
        "record key.",
        kProgram);
    app.footer(
        "A password of \"-\" is read from the first line of standard input, so that it need "
        "not stand on the command line. Passwords are stored trimmed and in upper case, the "
        "form the logon compares; an empty one is refused. The record key is the course's "
        "(XQNSETUP.INI). Exit status: 0 done, 1 the record could not be made, read or "
        "changed, 2 a command line that makes no sense, a course directory that cannot be "
        "read or a records directory that cannot be read, made or written.");
    app.require_subcommand(1);
    app.fallthrough();
    Arguments arguments;
    AddCourseOption(app, arguments.Directories);
    AddRecordsOption(app, arguments.Directories);
    const auto command = [&app, &arguments](const char* name, const char* description) {
        CLI::App* sub = app.add_subcommand(name, description);
        sub->add_option("number", arguments.Number, "the student number")
            ->type_name("NUMBER")
            ->required();
        sub->callback([&arguments, name] { arguments.Command = name; });
        return sub;
    };
    command("create", "write a fresh record for a new learner")
        ->add_option("--password", arguments.Password, "the learner's password (else none)")
        ->type_name("P");
    command("show", "print the record as JSON (the password only as \"HasPassword\")");
    command("set-password", "set the password")
        ->add_option("password", arguments.Password,
                     "the new password, or - to read it from standard input")
        ->type_name("P")
        ->required();
    command("clear-password", "remove the password");
    command("reset", "clear the progress, keeping number and password");

    if (const std::optional<int> status = ParseArguments(app, argc, argv, std::cout, std::cerr)) {
        return *status;
    }
    return Run(arguments);
}
