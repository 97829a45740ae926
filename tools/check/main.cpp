// tessaline-check: checks a course without a display, and shows what the player would load.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "course_check.h"
#include "inspect.h"
#include "walk.h"

namespace {

constexpr const char* kUsage =
    "usage: tessaline-check [--course DIR]\n"
    "       tessaline-check inspect WHAT ... [--course DIR] [--records DIR]\n"
    "       tessaline-check walk UNIT [--from S] [--commands LIST] [--course DIR]\n"
    "\n"
    "Without a command, checks the whole course and prints one line per problem,\n"
    "PATH:LINE: message, then a summary; exit status 0 when clean, 1 when problems were\n"
    "found, 2 when the course directory cannot be read. inspect prints what the player\n"
    "would load as JSON; a load that fails prints its message as JSON and exits with 3.\n"
    "walk plays unit UNIT without a display and prints one JSON object per step; LIST is\n"
    "a comma-separated list of c (Continue), n (next screen), p (previous screen) and x\n"
    "(Exit), applied whenever the lesson waits; then Continue until the summary.\n"
    "\n"
    "options:\n"
    "  --course DIR   the course directory (default: $TESSALINE_COURSE, else the current\n"
    "                 directory)\n"
    "  --records DIR  the learner records for inspect learner (default: the course directory)\n"
    "  --from S       walk: the screen to start at (default 1; 0 is the aims page)\n"
    "  --commands LIST  walk: the commands to apply\n"
    "\n";

int UsageError(const std::string& message) {
    std::cerr << "tessaline-check: " << message << "\n\n"
              << kUsage << tessaline::check::InspectUsage();
    return tessaline::check::kUnreadableStatus;
}

// A whole number of `lowest` to 32767.
std::optional<int> Number(const std::string& text, int lowest) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int number = std::stoi(text);
    if (number < lowest || number > 32767) {
        return std::nullopt;
    }
    return number;
}

int Walk(const std::vector<std::string>& words, const std::filesystem::path& course,
         const std::optional<std::string>& from, const std::optional<std::string>& commands) {
    using namespace tessaline::check;
    if (words.size() != 2) {
        return UsageError("walk takes one UNIT");
    }
    WalkRequest request;
    request.Course = course;
    const std::optional<int> unit = Number(words[1], 1);
    if (!unit) {
        return UsageError("UNIT is a number from 1, not " + words[1]);
    }
    request.Unit = *unit;
    if (from) {
        const std::optional<int> screen = Number(*from, 0);
        if (!screen) {
            return UsageError("--from takes a screen number from 0, not " + *from);
        }
        request.From = *screen;
    }
    if (commands && !ParseWalkCommands(*commands, request.Commands)) {
        return UsageError("--commands takes c, n, p and x separated by commas, not " + *commands);
    }
    return RunWalk(request, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tessaline::check;
    std::optional<std::filesystem::path> course;
    std::optional<std::filesystem::path> records;
    std::optional<std::string> from;
    std::optional<std::string> commands;
    std::vector<std::string> words;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--help") {
            std::cout << kUsage << InspectUsage();
            return kCleanStatus;
        }
        if (word == "--course" || word == "--records") {
            if (i + 1 >= arguments.size()) {
                return UsageError(word + " needs a directory");
            }
            (word == "--course" ? course : records) = arguments[++i];
        } else if (word == "--from" || word == "--commands") {
            if (i + 1 >= arguments.size()) {
                return UsageError(word + " needs a value");
            }
            (word == "--from" ? from : commands) = arguments[++i];
        } else if (word.starts_with("--")) {
            return UsageError("unknown option " + word);
        } else {
            words.push_back(word);
        }
    }
    if (!course) {
        const char* variable = std::getenv("TESSALINE_COURSE");
        course = variable != nullptr && *variable != '\0' ? std::filesystem::path(variable)
                                                          : std::filesystem::path(".");
    }

    try {
        if (words.empty()) {
            if (records) {
                return UsageError("--records belongs to inspect learner");
            }
            return RunCheck(*course, std::cout, std::cerr);
        }
        if (words[0] == "walk") {
            return Walk(words, *course, from, commands);
        }
        if (from || commands) {
            return UsageError("--from and --commands belong to walk");
        }
        if (words[0] != "inspect") {
            return UsageError("unknown command " + words[0]);
        }
        return RunInspect(
            {std::vector<std::string>(words.begin() + 1, words.end()), *course, records}, std::cout,
            std::cerr);
    } catch (const std::exception& failure) {
        // No reader throws past its own error handling; should one do so, say what happened.
        std::cerr << "tessaline-check: " << failure.what() << "\n";
        return kProblemsStatus;
    }
}
