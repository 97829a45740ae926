// tessaline-learner: creates, shows and changes learner record files.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "lesson/settings.h"
#include "navigation/learner_record.h"
#include "navigation/learner_record_json.h"
#include "shell/course_directory.h"
#include "shell/dialogs.h"
#include "shell/encoding.h"
#include "shell/helpers.h"
#include "shell/json_writer.h"
#include "shell/text_style.h"

namespace tessaline {
namespace {

constexpr const char* kProgram = "tessaline-learner";
constexpr const char* kFreshHeader = "Tessaline learner record";
// The logon's password box takes no more.
constexpr std::size_t kPasswordLimit = 12;

constexpr const char* kUsage =
    "usage: tessaline-learner COMMAND NUMBER [OPTIONS]\n"
    "\n"
    "commands:\n"
    "  create NUMBER [--password P]  write a fresh record for a new learner\n"
    "  show NUMBER                   print the record as JSON (the password only as\n"
    "                                \"HasPassword\")\n"
    "  set-password NUMBER P         set the password; an empty P removes it\n"
    "  reset NUMBER                  clear the progress, keeping number and password\n"
    "\n"
    "A password of \"-\" is read from the first line of standard input, so that it need not\n"
    "stand on the command line. Passwords are stored trimmed and in upper case, the form\n"
    "the logon compares.\n"
    "\n"
    "options:\n"
    "  --course DIR   the course directory, whose XQNSETUP.INI holds the record key\n"
    "                 (default: $TESSALINE_COURSE, else the current directory)\n"
    "  --records DIR  the directory of the record files (default: $TESSALINE_RECORDS,\n"
    "                 else the course directory)\n";

// Messages go to standard error; nothing here waits for anyone.
class StderrDialogs : public Dialogs {
  public:
    void ShowMessage(const std::string& text, const std::string&, MessageIcon) override {
        std::cerr << kProgram << ": " << Cp1252ToUtf8(text) << '\n';
    }
    [[noreturn]] void EndProgram(int status) override { std::exit(status); }
};

struct Arguments {
    std::string Command;
    std::vector<std::string> Positional;
    std::optional<std::string> Password;
    std::optional<std::string> Course;
    std::optional<std::string> Records;
};

int Fail(const std::string& message) {
    std::cerr << kProgram << ": " << message << '\n';
    return 1;
}

int UsageError(const std::string& message) {
    std::cerr << kProgram << ": " << message << "\n\n" << kUsage;
    return 2;
}

// Empty with a message printed when the arguments make no sense.
std::optional<Arguments> ParseArguments(int argc, char** argv) {
    Arguments arguments;
    const std::vector<std::string> words(argv + 1, argv + argc);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool takes_value = word == "--password" || word == "--course" || word == "--records";
        if (takes_value) {
            if (i + 1 >= words.size()) {
                UsageError(word + " needs a value");
                return std::nullopt;
            }
            const std::string& value = words[++i];
            (word == "--password" ? arguments.Password
             : word == "--course" ? arguments.Course
                                  : arguments.Records) = value;
        } else if (word.starts_with("--") && word != "--help") {
            UsageError("unknown option " + word);
            return std::nullopt;
        } else if (arguments.Command.empty()) {
            arguments.Command = word;
        } else {
            arguments.Positional.push_back(word);
        }
    }
    return arguments;
}

std::string EnvironmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

// The password as the record keeps it, or empty with a message printed.
std::optional<std::string> StoredPassword(std::string given) {
    if (given == "-") {
        if (!std::getline(std::cin, given)) {
            given.clear();
        }
        if (!given.empty() && given.back() == '\r') {
            given.pop_back();
        }
    }
    const std::string stored = UpperCase(TrimBlanks(Utf8ToCp1252(given)));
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
    JsonWriter json(2);
    WriteLearnerRecord(json, record);
    std::cout << json.Text() << '\n';
}

int Run(const Arguments& arguments) {
    const std::string& command = arguments.Command;
    if (command.empty() || command == "help" || command == "--help") {
        std::cout << kUsage;
        return command.empty() ? 2 : 0;
    }
    const std::size_t wanted = command == "set-password" ? 2 : 1;
    if (command != "create" && command != "show" && command != "set-password" &&
        command != "reset") {
        return UsageError("unknown command " + command);
    }
    if (arguments.Positional.size() != wanted) {
        return UsageError(command + " takes " +
                          (wanted == 1 ? "a student number" : "a student number and a password"));
    }
    if (arguments.Password && command != "create") {
        return UsageError("--password belongs to create; use set-password");
    }

    const std::string number = Utf8ToCp1252(arguments.Positional[0]);
    if (number == "0") {
        return Fail("0 is the guest's number, which has no record");
    }
    if (!IsValidStudentNumber(number)) {
        return Fail("\"" + arguments.Positional[0] +
                    "\" is not a student number: it must be 1 to 8 letters and digits");
    }

    const std::filesystem::path course_path =
        arguments.Course.value_or(EnvironmentOr("TESSALINE_COURSE", "."));
    const std::filesystem::path records_path =
        arguments.Records.value_or(EnvironmentOr("TESSALINE_RECORDS", course_path.string()));
    std::error_code ec;
    for (const auto& directory : {course_path, records_path}) {
        if (!std::filesystem::is_directory(directory, ec)) {
            return Fail("the directory " + directory.string() + " does not exist");
        }
    }

    StderrDialogs dialogs;
    const CourseDirectory course(course_path, dialogs);
    Settings settings;
    if (course.Locate(kSettingsFileName)) {
        TextStyle default_style;
        InitialiseStyles(default_style);
        settings = ReadSettings(course, default_style);
    } else {
        std::cerr << kProgram << ": " << course_path.string() << " holds no " << kSettingsFileName
                  << "; the records use the default record key\n";
    }
    CourseDirectory records_directory(records_path, dialogs);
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
        password = StoredPassword(arguments.Positional[1]);
        if (!password) {
            return 1;
        }
    }
    // The change is made on the record as it is on disk at the moment of saving, under the
    // record's lock, so a player saving the same record at once loses nothing.
    const RecordOutcome saved = records.ChangeLearner(
        number,
        [&password](LearnerRecord& r) {
            if (password) {
                r.Password = *password;
                return;
            }
            r.FirstAccessDone = 0;
            r.LastAccessDate.clear();
            r.UnitStatus.fill(0);
            r.UnitMark = NoMarks();
            r.BookmarkUnit = 0;
            r.BookmarkTopic = 0;
            r.BookmarkScreen = 0;
        },
        record);
    return saved.Ok ? 0 : ReportFailure(saved);
}

}  // namespace
}  // namespace tessaline

int main(int argc, char** argv) {
    const auto arguments = tessaline::ParseArguments(argc, argv);
    return arguments ? tessaline::Run(*arguments) : 2;
}
