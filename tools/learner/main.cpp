// tessaline-learner: creates, shows and changes learner record files.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "app/course_options.h"
#include "course_data/course_lists.h"
#include "course_data/learner_record.h"
#include "course_data/settings.h"
#include "input_line.h"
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

// Messages written by this program start with this name, so that they can be told apart when
// several tools share standard error.
constexpr const char* kProgram = "tessaline-learner";

// Messages go to standard error; nothing here waits for anyone.
class StderrDialogs : public Dialogs {
  public:
    // The text arrives in the Windows-1252 code page and is converted to UTF-8 before it is
    // printed. The second and third arguments are ignored, as a line on standard error has no use
    // for them.
    void ShowMessage(const std::string& text, const std::string&, MessageIcon) override {
        std::cerr << kProgram << ": " << VisibleControls(Cp1252ToUtf8(text)) << '\n';
    }
    // std::exit does not unwind the stack, so destructors of locals in Run do not run when a
    // dialog ends the program this way.
    [[noreturn]] void EndProgram(int status) override { std::exit(status); }
};

// What the command line asks for.
struct Arguments {
    // Set by the callback of the subcommand that was parsed; Run picks its branch by comparing
    // this text.
    std::string Command;
    // As typed, in UTF-8. It stays empty for report, which takes no number.
    std::string Number;
    // Unset means that no password was given, which create accepts. A password given as empty text
    // is a different case, and StoredPassword refuses it.
    std::optional<std::string> Password;
    bool Csv = false;
    DirectoryOptions Directories;
};

// Expects UTF-8, so callers convert messages that come from the record code first. It returns the
// exit status 1 so that a caller can write "return Fail(...)".
int Fail(const std::string& message) {
    std::cerr << kProgram << ": " << VisibleControls(message) << '\n';
    return 1;
}

// The password as the record keeps it, or empty with a message printed. An empty password is
// refused, so that a password is never removed by accident: clear-password removes it.
std::optional<std::string> StoredPassword(std::string given) {
    // Remembered before the text is replaced below, because the choice of message for an empty
    // password depends on it.
    const bool from_input = given == kFromInput;
    if (from_input) {
        // Input that ends without a line becomes an empty password and is refused by the check
        // below.
        given = FirstInputLine(std::cin).value_or("");
    }
    // The checks work on the stored form, not on what was typed. A password of blanks alone is
    // therefore empty after trimming and is refused too.
    const std::string stored = PasswordAsCompared(Utf8ToCp1252(given));
    if (stored.empty()) {
        Fail(std::string(from_input ? "no password was read from standard input"
                                    : "a password cannot be empty") +
             "; clear-password NUMBER removes a password");
        return std::nullopt;
    }
    // The text is in a single-byte code page by now, so size() counts characters. In UTF-8 an
    // accented letter would have counted as two.
    if (stored.size() > kPasswordLimit) {
        Fail("a password has at most " + std::to_string(kPasswordLimit) +
             " characters, as the logon takes no more");
        return std::nullopt;
    }
    return stored;
}

// Returns the exit status 1 whether or not it prints anything.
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

// One learner's row of the report: the record and its scores, or why they cannot be read.
struct ReportRow {
    std::string Number;
    LearnerRecord Record;
    // When this is set, Record may be empty or only partly filled, so both report writers test it
    // before they use the record.
    std::optional<std::string> Error;
};

// A status outside 0 to 2 gives an empty text, so an unexpected value in one record leaves a blank
// and does not stop the report.
const char* StatusName(int status) {
    switch (status) {
        case 0:
            return "Not accessed";
        case 1:
            return "Started";
        case 2:
            return "Complete";
        default:
            return "";
    }
}

// The numbers of the record files of the records directory, in order, each once.
std::set<std::string> RecordNumbers(const std::filesystem::path& directory) {
    std::set<std::string> numbers;
    // With an error code the iterator's constructor does not throw: a directory that cannot be
    // opened is walked as an empty one.
    std::error_code ec;
    const std::string extension = kRecordExtension;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        const std::string name = Utf8ToCp1252(entry.path().filename().string());
        // The name must be longer than the extension. This keeps the subtraction in substr from
        // wrapping around and skips a file whose name is the extension alone, which would give an
        // empty number.
        if (name.size() > extension.size() &&
            EqualsIgnoringCase(name.substr(name.size() - extension.size()), extension) &&
            entry.is_regular_file(ec)) {
            // The set sorts the numbers as text, so "10" comes before "9".
            numbers.insert(name.substr(0, name.size() - extension.size()));
        }
    }
    return numbers;
}

// The scores are loaded by a second call, made only once the record itself has been read. A
// failure of either becomes the row's error, so one bad record does not end the report.
ReportRow ReadRow(const LearnerRecords& records, const std::string& number) {
    ReportRow row{number, {}, std::nullopt};
    RecordOutcome outcome = records.LoadLearner(number, row.Record);
    if (outcome.Ok) {
        outcome = records.LoadTestScores(number, row.Record.TestScore);
    }
    if (!outcome.Ok) {
        // An outcome can fail without carrying an error, so a text is made up here. Without it the
        // row would pass for a good one.
        row.Error = outcome.Error ? outcome.Error->Message : number + " cannot be read";
    }
    return row;
}

// The caller must keep units within the number a record holds, as it indexes the record's arrays
// directly.
Json RowJson(const ReportRow& row, std::size_t units) {
    if (row.Error) {
        return Json{{"Learner", row.Number}, {"error", *row.Error}};
    }
    const LearnerRecord& record = row.Record;
    Json statuses = Json::array();
    for (std::size_t i = 0; i < units; ++i) {
        statuses.push_back(StatusName(record.UnitStatus[i]));
    }
    return Json{{"Learner", row.Number},
                {"FirstAccessDone", record.FirstAccessDone != 0},
                {"LastAccessDate", record.LastAccessDate},
                {"Units", statuses},
                {"Bookmark", {record.BookmarkUnit, record.BookmarkTopic, record.BookmarkScreen}},
                {"TestScores", TestScoresJson(record.TestScore, units)}};
}

// A CSV field, quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside the field is doubled: a"b is written as "a""b".
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// The columns are three fixed fields, the unit statuses, three bookmark fields, the test scores
// and the error. With 8 units that makes 3 + 8 + 3 + 8 + 1 = 23 columns.
void WriteCsv(const std::vector<ReportRow>& rows, std::size_t units) {
    std::vector<std::string> header = {"Learner", "FirstAccessDone", "LastAccessDate"};
    for (std::size_t i = 1; i <= units; ++i) {
        header.push_back("Unit" + std::to_string(i));
    }
    for (const char* name : {"BookmarkUnit", "BookmarkTopic", "BookmarkScreen"}) {
        header.push_back(name);
    }
    for (std::size_t i = 1; i <= units; ++i) {
        header.push_back("TestScore" + std::to_string(i));
    }
    header.push_back("Error");
    std::vector<std::vector<std::string>> lines = {header};
    for (const ReportRow& row : rows) {
        // Sized from the header, so a row with an error has as many columns as the others, with
        // those between the number and the message left empty.
        std::vector<std::string> fields(header.size());
        fields[0] = row.Number;
        if (row.Error) {
            fields.back() = *row.Error;
        } else {
            const LearnerRecord& record = row.Record;
            fields[1] = record.FirstAccessDone != 0 ? "true" : "false";
            fields[2] = record.LastAccessDate;
            for (std::size_t i = 0; i < units; ++i) {
                fields[3 + i] = StatusName(record.UnitStatus[i]);
                // The scores start after the three fixed fields, the units and the three bookmark
                // fields: with 8 units the first score is field 14. A unit without a score leaves
                // its field empty, which keeps it apart from a score of 0.
                fields[6 + units + i] =
                    record.TestScore[i] ? std::to_string(*record.TestScore[i]) : std::string();
            }
            fields[3 + units] = std::to_string(record.BookmarkUnit);
            fields[4 + units] = std::to_string(record.BookmarkTopic);
            fields[5 + units] = std::to_string(record.BookmarkScreen);
        }
        lines.push_back(std::move(fields));
    }
    for (const std::vector<std::string>& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Converted at the very end, so the rows hold the record's own code page until here.
            std::cout << (i == 0 ? "" : ",") << CsvField(Cp1252ToUtf8(line[i]));
        }
        std::cout << "\r\n";
    }
}

// Every learner of the records directory, one row each, in the order of their numbers; the
// units are those of the course's unit list (every unit a record holds without one).
int Report(const LearnerRecords& records, const CourseDirectory& course, const Settings& settings,
           bool csv) {
    const LoadResult<UnitList> unit_list = ReadUnitList(course, settings.FileStub);
    // A unit list that is unreadable or empty does not stop the report. A list longer than a
    // record is cut to kRecordUnits, so that the loops over units stay inside the record's arrays.
    const std::size_t units =
        unit_list.Ok() && !unit_list.Value.Names.empty()
            ? std::min<std::size_t>(unit_list.Value.Names.size(), kRecordUnits)
            : kRecordUnits;
    std::vector<ReportRow> rows;
    bool all_read = true;
    for (const std::string& number : RecordNumbers(records.Directory().Directory())) {
        rows.push_back(ReadRow(records, number));
        // The loop goes on after a failure, so the remaining learners are still listed and only
        // the exit status tells of it.
        all_read = all_read && !rows.back().Error;
    }
    if (csv) {
        WriteCsv(rows, units);
    } else {
        for (const ReportRow& row : rows) {
            // The indent of -1 keeps each object on one line, so a reader can take the output line
            // by line.
            std::cout << JsonText(RowJson(row, units), -1) << '\n';
        }
    }
    return all_read ? 0 : 1;
}

// The course's settings, for the record key; empty after a message when they cannot be read.
std::optional<Settings> CourseSettings(const CourseDirectory& course) {
    // The style has to be initialised before LoadSettings receives it as the default.
    TextStyle default_style;
    InitialiseStyles(default_style);
    const LoadResult<Settings> read = LoadSettings(course, default_style);
    // A record written with the default key in place of the course's own would be lost to
    // the player.
    if (read.Error) {
        Fail(Cp1252ToUtf8(read.Error->Message));
        return std::nullopt;
    }
    // Missing settings are not an error: a notice is printed and the work continues with the
    // default key.
    if (read.MissingReported) {
        std::cerr << kProgram << ": the records use the default record key\n";
    }
    return read.Value;
}

// The steps depend on each other: the settings come from the course directory, and the record key
// and file size limit come from the settings, so no record can be opened before the course has
// been read.
int Run(const Arguments& arguments) {
    const std::string& command = arguments.Command;
    const std::string number = Utf8ToCp1252(arguments.Number);
    if (command != "report") {
        // Tested ahead of the general check so that the guest's number gets its own explanation.
        if (number == "0") {
            return Fail("0 is the guest's number, which has no record");
        }
        if (!IsValidStudentNumber(number)) {
            return Fail("\"" + arguments.Number +
                        "\" is not a student number: it must be 1 to 8 letters and digits");
        }
    }

    const Directories directories =
        FindDirectories(arguments.Directories, ProcessEnvironment(TESSALINE_BUILD_COURSE));
    if (!directories.Problem().empty()) {
        // Printed here and not through Fail, because the exit status must be kUsageStatus and not
        // 1.
        std::cerr << kProgram << ": " << VisibleControls(directories.Problem()) << '\n';
        return kUsageStatus;
    }
    const std::filesystem::path& course_path = directories.Course;
    // Declared before the directories that take it, so it is destroyed after them.
    StderrDialogs dialogs;
    const CourseDirectory course(course_path, dialogs);
    const std::optional<Settings> read = CourseSettings(course);
    if (!read) {
        return 1;
    }
    const Settings& settings = *read;
    CourseDirectory records_directory(directories.Records, dialogs);
    // Set before any record is read, so the course's limit applies to the first load as well.
    records_directory.SetFileSizeLimit(settings.FileSizeLimit);
    const LearnerRecords records(records_directory, settings.RecordKey);
    if (command == "report") {
        return Report(records, course, settings, arguments.Csv);
    }

    if (command == "create") {
        LearnerRecord record;
        record.Header = kNewRecordHeader;
        record.StudentNumber = number;
        if (arguments.Password) {
            const auto password = StoredPassword(*arguments.Password);
            // StoredPassword has printed the reason already. Leaving here means that no record is
            // created when the password is refused.
            if (!password) {
                return 1;
            }
            record.Password = *password;
        }
        const RecordOutcome created = records.CreateLearner(number, record);
        return created.Ok ? 0 : ReportFailure(created);
    }

    // Filled by the calls below: by the load for show, and as the last argument of the change for
    // the other commands.
    LearnerRecord record;
    if (command == "show") {
        RecordOutcome loaded = records.LoadLearner(number, record);
        if (loaded.Ok) {
            loaded = records.LoadTestScores(number, record.TestScore);
        }
        if (!loaded.Ok) {
            return ReportFailure(loaded);
        }
        WriteJson(record);
        return 0;
    }
    // Also tells the remaining commands apart: a text is the password to store, empty for
    // clear-password, while unset means reset.
    std::optional<std::string> password;
    if (command == "set-password") {
        password = StoredPassword(arguments.Password.value_or(""));
        if (!password) {
            return 1;
        }
    } else if (command == "clear-password") {
        // This must be an empty string and not an unset optional, which would make the change
        // below reset the progress.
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
    if (!saved.Ok) {
        return ReportFailure(saved);
    }
    // Only reset gets here without a password. The scores are changed by a separate call after the
    // record was saved, so if this one fails the progress is already cleared and the exit status
    // is still 1.
    if (!password) {
        const RecordOutcome cleared = records.ChangeTestScores(
            number, [](TestScoreTable& scores) { scores = {}; }, record.TestScore);
        return cleared.Ok ? 0 : ReportFailure(cleared);
    }
    return 0;
}

}  // namespace
}  // namespace tessaline

// Declares the command line, lets the parser fill one Arguments object through references and
// callbacks, and hands it to Run.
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
        "changed (for report: a record that could not be read, listed with its message), 2 a "
        "command line that makes no sense, a course directory that cannot be read or a records "
        "directory that cannot be read, made or written.");
    app.require_subcommand(1);
    // Lets the course and records options stand after the subcommand's name too. Subcommands
    // inherit this setting when they are added, so it has to come before them.
    app.fallthrough();
    Arguments arguments;
    AddCourseOption(app, arguments.Directories);
    AddRecordsOption(app, arguments.Directories);
    // Adds a subcommand that takes a student number and returns it, so that further options can be
    // chained on. The callback keeps the name as a pointer until parsing, so pass a string
    // literal.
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
    // The number was added first, so it is the first positional and the password the second, as in
    // "set-password 1234 secret".
    command("set-password", "set the password")
        ->add_option("password", arguments.Password,
                     "the new password, or - to read it from standard input")
        ->type_name("P")
        ->required();
    command("clear-password", "remove the password");
    command("reset", "clear the progress and the test scores, keeping number and password");
    CLI::App* report = app.add_subcommand(
        "report", "list every learner of the records directory, one JSON object a line (or CSV)");
    report->add_flag("--csv", arguments.Csv, "a CSV table with a header row instead");
    report->callback([&arguments] { arguments.Command = "report"; });

    // A status here means that parsing has settled the matter, and the program ends without
    // touching a directory.
    if (const std::optional<int> status = ParseArguments(app, argc, argv, std::cout, std::cerr)) {
        return *status;
    }
    return Run(arguments);
}
