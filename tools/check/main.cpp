// tessaline-check: checks a course without a display, and shows what the player would load.

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/course_options.h"
#include "course_check.h"
#include "input_line.h"
#include "inspect.h"
#include "shell/encoding.h"
#include "take_test.h"
#include "try_question.h"
#include "walk.h"

namespace {

constexpr const char* kProgram = "tessaline-check";

// The walk's options as typed. They stay text until Walk() converts them, so that its usage
// messages can quote exactly what was written; an option not given is an empty optional, an
// omitted UNIT an empty string.
struct WalkArguments {
    std::string Unit;
    std::optional<std::string> From;
    std::optional<std::string> Commands;
    std::optional<std::string> Tasks;
    std::optional<std::string> Learner;
    std::optional<std::string> Password;
    bool Bookmark = false;
};

// The course, the records and the learner a walk or a test plays with: --password belongs
// to --learner, and "-" reads it from the first line of standard input (no line at all is no
// password, as an empty password box is). The usage problem's status when they do not go
// together.
template <typename Request>
std::optional<int> TakeLearner(const std::optional<std::string>& learner,
                               const std::optional<std::string>& password,
                               const tessaline::Directories& directories, Request& request) {
    request.Course = directories.Course;
    // An empty path leaves request.Records unset, and a test then uses the course directory for
    // the records.
    if (!directories.Records.empty()) {
        request.Records = directories.Records;
    }
    // Checked before the password is fetched, so that a refused command line never waits on
    // standard input.
    if (password && !learner) {
        return tessaline::UsageProblem(std::cerr, kProgram, "--password belongs to --learner");
    }
    request.Learner = learner;
    // Three cases: no --password stays unset, "-" becomes the first input line or an empty
    // password, and other text is passed on as it is. An unset password never equals kFromInput,
    // so standard input is read just for "-".
    request.Password = password == tessaline::kFromInput
                           ? tessaline::FirstInputLine(std::cin).value_or("")
                           : password;
    return std::nullopt;
}

// Turns the typed options into a WalkRequest and runs it. Options are checked in a fixed order and
// the first bad one returns its usage status, so nothing is played on a command line that is
// partly wrong. What is not given keeps the default of WalkRequest.
int Walk(const WalkArguments& arguments, const tessaline::Directories& directories) {
    using namespace tessaline::check;
    WalkRequest request;
    if (const std::optional<int> problem =
            TakeLearner(arguments.Learner, arguments.Password, directories, request)) {
        return *problem;
    }
    request.Bookmark = arguments.Bookmark;
    if (arguments.Bookmark) {
        // The bookmark belongs to a learner's record and sets the place to start, so a learner is
        // needed and a UNIT or a --from beside it is refused.
        if (!arguments.Unit.empty() || arguments.From || !arguments.Learner) {
            return tessaline::UsageProblem(
                std::cerr, kProgram, "walk --bookmark takes --learner, and no UNIT or --from");
        }
    } else {
        // The second argument is the lowest number taken: units count from 1, while screens below
        // count from 0, the aims page. An omitted UNIT arrives here as empty text and gets a
        // message of its own.
        const std::optional<int> unit = tessaline::CourseNumber(arguments.Unit, 1);
        if (!unit) {
            return tessaline::UsageProblem(std::cerr, kProgram,
                                           arguments.Unit.empty()
                                               ? "walk takes a UNIT, or --bookmark"
                                               : "UNIT is a number from 1, not " + arguments.Unit);
        }
        request.Unit = *unit;
    }
    if (arguments.From) {
        const std::optional<int> screen = tessaline::CourseNumber(*arguments.From, 0);
        if (!screen) {
            return tessaline::UsageProblem(
                std::cerr, kProgram, "--from takes a screen number from 0, not " + *arguments.From);
        }
        request.From = *screen;
    }
    // Parsing writes straight into request.Commands; the test for the option comes first, so a
    // walk without --commands leaves the request's list alone.
    if (arguments.Commands && !ParseWalkCommands(*arguments.Commands, request.Commands)) {
        return tessaline::UsageProblem(
            std::cerr, kProgram,
            "--commands takes c, n, p and x separated by commas, not " + *arguments.Commands);
    }
    if (arguments.Tasks && !ParseWalkTasks(*arguments.Tasks, request.Tasks)) {
        return tessaline::UsageProblem(
            std::cerr, kProgram,
            "--tasks takes right, wrong:N and skip separated by commas, not " + *arguments.Tasks);
    }
    return RunWalk(request, std::cout, std::cerr);
}

// The test's options as typed, converted by Test() in the same way. Kind needs no optional,
// because the parser insists on it.
struct TestArguments {
    std::string Kind;
    std::optional<std::string> Unit;
    std::optional<std::string> Seed;
    std::optional<std::string> Answers;
    std::optional<std::string> Learner;
    std::optional<std::string> Password;
};

// Builds a TestRequest from the typed options, settling the kind before the unit, since it decides
// whether a UNIT may stand beside it: "course 3" is refused, "unit 3" asks unit 3, and "unit"
// alone keeps the unit TestRequest starts with.
int Test(const TestArguments& arguments, const tessaline::Directories& directories) {
    using namespace tessaline::check;
    TestRequest request;
    if (const std::optional<int> problem =
            TakeLearner(arguments.Learner, arguments.Password, directories, request)) {
        return *problem;
    }
    if (arguments.Kind == "course") {
        request.Kind = tessaline::TestKind::Course;
        if (arguments.Unit) {
            return tessaline::UsageProblem(std::cerr, kProgram,
                                           "a course test takes no UNIT: it asks every unit");
        }
    } else if (arguments.Kind == "unit") {
        request.Kind = tessaline::TestKind::Unit;
        if (arguments.Unit) {
            const std::optional<int> unit = tessaline::CourseNumber(*arguments.Unit, 1);
            if (!unit) {
                return tessaline::UsageProblem(std::cerr, kProgram,
                                               "UNIT is a number from 1, not " + *arguments.Unit);
            }
            request.Unit = *unit;
        }
    } else {
        return tessaline::UsageProblem(std::cerr, kProgram,
                                       "test takes course or unit, not " + arguments.Kind);
    }
    if (arguments.Seed) {
        request.Seed = tessaline::WholeNumber<std::uint64_t>(*arguments.Seed);
        // An unset seed means a draw from the clock, so a --seed that is no number has to stop
        // here; passed on, it would look the same as no --seed at all.
        if (!request.Seed) {
            return tessaline::UsageProblem(std::cerr, kProgram,
                                           "--seed takes a whole number, not " + *arguments.Seed);
        }
    }
    if (arguments.Answers && !ParseTestAnswers(*arguments.Answers, request.Answers)) {
        return tessaline::UsageProblem(
            std::cerr, kProgram,
            "--answers takes right, wrong and exit separated by commas, not " + *arguments.Answers);
    }
    return RunTest(request, std::cout, std::cerr);
}

}  // namespace

// Declares the commands, parses the command line, finds the directories and hands over to one
// command, whose status becomes the program's. The variables the options write into are declared
// beside them and read after parsing, so they have to outlive it.
int main(int argc, char** argv) {
    using namespace tessaline;
    using namespace tessaline::check;
    CLI::App app("Checks a course without a display, and shows what the player would load.",
                 kProgram);
    app.footer(
        "Without a command, check. Exit status: 0 clean (or shown), 1 problems found (or a walk "
        "that stopped on a screen that failed to load or could not save the learner's "
        "progress, or a try action after the question closed), 2 a command line that makes no "
        "sense, a course directory that cannot be "
        "read or, for a learner's walk, test or record, a records directory that cannot be "
        "read, made or written, 3 a load that failed (inspect, try) or a fatal course-data "
        "error (walk, test). A test exits 1 after an error in the test information file.");
    // None or one command: with none, each parsed() test below is false and the run ends up at the
    // check.
    app.require_subcommand(0, 1);
    // Lets an option that a command does not know go up to app, so that the course option can
    // follow the command's name too. CLI11 copies this setting into a subcommand when it is added,
    // so it has to come before the add_subcommand calls.
    app.fallthrough();
    // Shared by the commands: the course option and the --records of whichever command has one
    // write here, which is no clash because a run has at most one command.
    DirectoryOptions directories;
    AddCourseOption(app, directories);

    // The pointer is needed for --records alone; whether check was named is not asked, since it is
    // also what runs by default.
    CLI::App* check = app.add_subcommand(
        "check",
        "check the whole course as the player would load it, and the learner records as the "
        "logon reads them: one line per problem, PATH:LINE: message, then a summary");
    AddRecordsOption(*check, directories);

    CLI::App* inspect =
        app.add_subcommand("inspect",
                           "print what the player would load, as JSON; a load that fails prints "
                           "{\"error\", \"caption\", \"fatal\"}");
    std::vector<std::string> what;
    inspect->add_option("what", what, "what to show and its arguments")->type_name("WHAT ...");
    AddRecordsOption(*inspect, directories);
    // 0 stands for a true-colour display and is kept when the option is not given.
    int inspect_colours = 0;
    AddColoursOption(*inspect, inspect_colours, "load as on a display of 16 or 256 colours");
    inspect->footer(InspectUsage());

    CLI::App* walk = app.add_subcommand(
        "walk", "play unit UNIT without a display and print one JSON object per step");
    WalkArguments walk_arguments;
    // Not marked as required, because --bookmark takes its place; Walk() sorts out which of the
    // two was given.
    walk->add_option("unit", walk_arguments.Unit, "the unit to play (none with --bookmark)")
        ->type_name("UNIT");
    walk->add_option("--from", walk_arguments.From,
                     "the screen to start at (default 1; 0 is the aims page)")
        ->type_name("S");
    walk->add_option(
            "--commands", walk_arguments.Commands,
            "c (Continue), n (next screen), p (previous screen) and x (Exit), separated by "
            "commas, applied whenever the lesson waits; then Continue until the summary")
        ->type_name("LIST");
    walk->add_option("--tasks", walk_arguments.Tasks,
                     "right (the unit script's right action), wrong:N (its N-th wrong action, "
                     "from 1) and skip (Skip Task), separated by commas, one whenever a task "
                     "waits; once used up, a waiting task is skipped. Each prints a task-action "
                     "step with the feedback shown and the imitation's screen area after it")
        ->type_name("LIST");
    walk->add_option(
            "--learner", walk_arguments.Learner,
            "log on as this learner as the logon window does (status 1 when that fails) and "
            "write the learner's record as the player would")
        ->type_name("NUMBER");
    walk->add_option("--password", walk_arguments.Password,
                     "the learner's password, when the record has one; - reads it from the "
                     "first line of standard input, so that it need not stand on the command "
                     "line")
        ->type_name("P");
    walk->add_flag("--bookmark", walk_arguments.Bookmark,
                   "start at the learner's bookmark instead of UNIT");
    AddRecordsOption(*walk, directories);

    // No --records here: an answer is tried without a learner, so the course directory is enough
    // to run it.
    CLI::App* try_question =
        app.add_subcommand("try",
                           "answer question NAME of BASE.txt with the actions, as the question "
                           "window would be answered, and print one JSON object per line");
    TryRequest try_request;
    try_question->add_option("base", try_request.Base, "the question file's base name")
        ->required()
        ->type_name("BASE");
    try_question->add_option("name", try_request.Name, "the question's name")
        ->required()
        ->type_name("NAME");
    try_question->add_option("actions", try_request.Actions, "the learner's actions, in order")
        ->type_name("ACTION ...");
    try_question->footer(TryUsage());

    CLI::App* test = app.add_subcommand(
        "test",
        "take a course test or a unit test without a display and print one JSON object "
        "per step");
    TestArguments test_arguments;
    test->add_option("kind", test_arguments.Kind, "course or unit")
        ->required()
        ->type_name("course|unit");
    // Optional to the parser for both kinds; Test() refuses it for a course test once the kind is
    // known.
    test->add_option("unit", test_arguments.Unit, "the unit of a unit test (default 1)")
        ->type_name("UNIT");
    test->add_option("--seed", test_arguments.Seed,
                     "the seed of the course test's draw (else the clock's)")
        ->type_name("N");
    test->add_option("--answers", test_arguments.Answers,
                     "right, wrong or exit for each question in turn, separated by commas; "
                     "right once they are used up")
        ->type_name("LIST");
    test->add_option("--learner", test_arguments.Learner,
                     "log on as this learner as the logon window does (status 1 when that "
                     "fails) and keep the scores as the player would")
        ->type_name("NUMBER");
    test->add_option("--password", test_arguments.Password,
                     "the learner's password, when the record has one; - reads it from the "
                     "first line of standard input, so that it need not stand on the command "
                     "line")
        ->type_name("P");
    AddRecordsOption(*test, directories);

    if (const std::optional<int> status = ParseArguments(app, argc, argv, std::cout, std::cerr)) {
        return *status;
    }
    // Only a walk or a test as a learner and a learner's inspection touch the records; the other
    // commands neither make nor need a records directory.
    const bool uses_records = (walk->parsed() && walk_arguments.Learner) ||
                              (test->parsed() && test_arguments.Learner) ||
                              (inspect->parsed() && !what.empty() && what.front() == "learner");
    const StartEnvironment environment = ProcessEnvironment(TESSALINE_BUILD_COURSE);
    // Choosing by uses_records keeps a walk without a learner from failing over a records
    // directory it would never open.
    const Directories found = uses_records ? FindDirectories(directories, environment)
                                           : FindCourseDirectory(directories, environment);
    if (!found.Problem().empty()) {
        std::cerr << kProgram << ": " << VisibleControls(found.Problem()) << "\n";
        return kUsageStatus;
    }
    try {
        if (inspect->parsed()) {
            // The braces fill the members in the order InspectRequest declares them: What, Course,
            // Records, Colours. The empty one leaves Records unset, which means the course
            // directory.
            InspectRequest request{what, found.Course, {}, inspect_colours};
            if (uses_records) {
                request.Records = found.Records;
            }
            return RunInspect(request, std::cout, std::cerr);
        }
        if (walk->parsed()) {
            return Walk(walk_arguments, found);
        }
        if (test->parsed()) {
            return Test(test_arguments, found);
        }
        if (try_question->parsed()) {
            // Base, Name and Actions were written by the parser; the course directory is known
            // only now.
            try_request.Course = found.Course;
            return RunTry(try_request, std::cout, std::cerr);
        }
        // The check reads the records but never makes a directory for them: those of
        // --records, else of TESSALINE_RECORDS, else of the course directory.
        std::optional<std::filesystem::path> records = directories.Records;
        // For a check uses_records is false, so found comes from FindCourseDirectory and the
        // records have to be looked up here instead.
        if (!records && environment.RecordsVariable) {
            records = *environment.RecordsVariable;
        }
        return RunCheck(found.Course, std::cout, std::cerr, records);
    } catch (const std::exception& failure) {
        // No reader throws past its own error handling; should one do so, say what happened.
        std::cerr << kProgram << ": " << VisibleControls(failure.what()) << "\n";
        // The same status as a course with problems, so that a script does not take the run as
        // passed.
        return kProblemsStatus;
    }
}
