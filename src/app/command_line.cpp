/*
 * Turns the player's arguments into a CommandLine, or into an error text, with a CLI11 parser
 * whose callbacks write straight into the caller's options. PlayerCommandLine builds that parser
 * both for parsing and for the usage text, so the two cannot drift apart. The callbacks hold
 * references to the options, which must therefore outlive the parser. Help and version are plain
 * flags: parsing records them and leaves acting on them to the caller.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

namespace tessaline {
namespace {

// The option's value as a whole number, or a refusal in the option's own words.
template <typename Number>
Number Checked(const std::string& value, std::optional<Number> number, const std::string& rule) {
    // The message quotes the raw text: --scale 9 gives "--scale takes a whole number from 1 to 8,
    // not 9".
    if (!number) {
        throw CLI::ValidationError(rule + ", not " + value);
    }
    return *number;
}

std::unique_ptr<CLI::App> PlayerCommandLine(CommandLine& options) {
    auto app = std::make_unique<CLI::App>(
        "Plays the course in the course directory. The player needs a display.", "tessaline");
    // Called without a name, this removes CLI11's built-in help flag. That flag throws, which
    // ParseCommandLine would report as an error, and it would clash with the plain --help added
    // below.
    app->set_help_flag();
    AddCourseOption(*app, options);
    AddRecordsOption(*app, options);
    AddColoursOption(*app, options.Colours, "play the course as on a display of 16 or 256 colours");
    app->add_option_function<std::string>(
           "--scale",
           [&options](const std::string& value) {
               // Text that is no number and a number out of range both end as nullopt, so one
               // message covers both.
               const auto scale = WholeNumber<int>(value);
               options.Scale = Checked(
                   value, scale && *scale >= 1 && *scale <= kMaxScale ? scale : std::nullopt,
                   "--scale takes a whole number from 1 to " + std::to_string(kMaxScale));
           },
           "show every window N times as large (N = 1 to " + std::to_string(kMaxScale) + ")")
        ->type_name("N");
    app->add_option_function<std::string>(
           "--seed",
           [&options](const std::string& value) {
               options.Seed =
                   Checked(value, WholeNumber<std::uint64_t>(value), "--seed takes a whole number");
           },
           "start the random numbers from N, for a repeatable run")
        ->type_name("N");
    CLI::Option* unit = app->add_option_function<std::string>(
                               "--unit",
                               [&options](const std::string& value) {
                                   options.Unit = Checked(value, CourseNumber(value, 1),
                                                          "--unit takes a whole number from 1");
                               },
                               "preview: open the lesson at unit U as the course map would, with "
                               "no logon and no record written")
                            ->type_name("U");
    // The needs(unit) at the end makes the parse fail when --screen is given without --unit.
    app->add_option_function<std::string>(
           "--screen",
           [&options](const std::string& value) {
               options.Screen =
                   Checked(value, CourseNumber(value, 0), "--screen takes a whole number from 0");
           },
           "with --unit: open it at screen S (0: the aims page)")
        ->type_name("S")
        ->needs(unit);
    app->footer(
        "Exit status: 0 after the learner's exit or a refused logon, 1 after a fatal "
        "course-data error, 2 a command line that makes no sense, a course directory that "
        "cannot be read or a preview unit or screen that the course does not have.");
    app->add_flag("--help", options.Help, "show this help and exit");
    app->add_flag("--version", options.Version, "show the version and exit");
    return app;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine result;
    const std::unique_ptr<CLI::App> app = PlayerCommandLine(result.Options);
    // The parser takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app->parse(reversed);
    } catch (const CLI::ParseError& problem) {
        // Callbacks that ran before the failure have already stored their values, so Options may
        // be partly filled while Ok stays false.
        result.Error = problem.what();
        return result;
    }
    result.Ok = true;
    return result;
}

std::string UsageText() {
    CommandLine options;
    return PlayerCommandLine(options)->help();
}

std::string VersionText() {
    return std::string("tessaline ") + TESSALINE_VERSION + "\n";
}

}  // namespace tessaline
