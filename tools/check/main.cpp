// tessaline-check: checks a course without a display, and shows what the player would load.

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/course_options.h"
#include "course_check.h"
#include "inspect.h"
#include "try_question.h"
#include "walk.h"

namespace {

constexpr const char* kProgram = "tessaline-check";

struct WalkArguments {
    std::string Unit;
    std::optional<std::string> From;
    std::optional<std::string> Commands;
    std::optional<std::string> Learner;
    std::optional<std::string> Password;
    bool Bookmark = false;
};

int Walk(const WalkArguments& arguments, const tessaline::Directories& directories) {
    using namespace tessaline::check;
    WalkRequest request;
    request.Course = directories.Course;
    request.Records = directories.Records;
    request.Learner = arguments.Learner;
    request.Password = arguments.Password;
    request.Bookmark = arguments.Bookmark;
    if (arguments.Password && !arguments.Learner) {
        return tessaline::UsageProblem(std::cerr, kProgram, "--password belongs to --learner");
    }
    if (arguments.Bookmark) {
        if (!arguments.Unit.empty() || arguments.From || !arguments.Learner) {
            return tessaline::UsageProblem(
                std::cerr, kProgram, "walk --bookmark takes --learner, and no UNIT or --from");
        }
    } else {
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
    if (arguments.Commands && !ParseWalkCommands(*arguments.Commands, request.Commands)) {
        return tessaline::UsageProblem(
            std::cerr, kProgram,
            "--commands takes c, n, p and x separated by commas, not " + *arguments.Commands);
    }
    return RunWalk(request, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tessaline;
    using namespace tessaline::check;
    CLI::App app("Checks a course without a display, and shows what the player would load.",
                 kProgram);
    app.footer(
        "Without a command, check. Exit status: 0 clean (or shown), 1 problems found (or a walk "
        "that stopped on a screen that failed to load, or a try action after the question "
        "closed), 2 a command line that makes no sense or a course directory that cannot be "
        "read, 3 a load that failed (inspect, try) or a fatal course-data error (walk).");
    app.require_subcommand(0, 1);
    app.fallthrough();
    DirectoryOptions directories;
    AddCourseOption(app, directories);

    app.add_subcommand("check",
                       "check the whole course as the player would load it: one line per "
                       "problem, PATH:LINE: message, then a summary");

    CLI::App* inspect =
        app.add_subcommand("inspect",
                           "print what the player would load, as JSON; a load that fails prints "
                           "{\"error\", \"caption\", \"fatal\"}");
    std::vector<std::string> what;
    inspect->add_option("what", what, "what to show and its arguments")->type_name("WHAT ...");
    AddRecordsOption(*inspect, directories);
    int inspect_colours = 0;
    AddColoursOption(*inspect, inspect_colours, "load as on a display of 16 or 256 colours");
    inspect->footer(InspectUsage());

    CLI::App* walk = app.add_subcommand(
        "walk", "play unit UNIT without a display and print one JSON object per step");
    WalkArguments walk_arguments;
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
    walk->add_option(
            "--learner", walk_arguments.Learner,
            "log on as this learner as the logon window does (status 1 when that fails) and "
            "write the learner's record as the player would")
        ->type_name("NUMBER");
    walk->add_option("--password", walk_arguments.Password,
                     "the learner's password, when the record has one")
        ->type_name("P");
    walk->add_flag("--bookmark", walk_arguments.Bookmark,
                   "start at the learner's bookmark instead of UNIT");
    AddRecordsOption(*walk, directories);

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

    if (const std::optional<int> status = ParseArguments(app, argc, argv, std::cout, std::cerr)) {
        return *status;
    }
    const Directories found =
        FindDirectories(directories, ProcessEnvironment(TESSALINE_BUILD_COURSE));
    if (!found.Problem.empty()) {
        std::cerr << kProgram << ": " << found.Problem << "\n";
        return kUsageStatus;
    }
    try {
        if (inspect->parsed()) {
            return RunInspect({what, found.Course, found.Records, inspect_colours}, std::cout,
                              std::cerr);
        }
        if (walk->parsed()) {
            return Walk(walk_arguments, found);
        }
        if (try_question->parsed()) {
            try_request.Course = found.Course;
            return RunTry(try_request, std::cout, std::cerr);
        }
        return RunCheck(found.Course, std::cout, std::cerr);
    } catch (const std::exception& failure) {
        // No reader throws past its own error handling; should one do so, say what happened.
        std::cerr << kProgram << ": " << failure.what() << "\n";
        return kProblemsStatus;
    }
}
