#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaline::check {

// What the player makes of one line of a screen's body without a word: a misspelt keyword or
// one in the wrong case, a keyword after a blank (each a line the player passes over), a line
// that is no keyword and no comment, too few values for the keyword, and a value that should
// be a number but is not. Each message says what to write instead.
struct LineFinding {
    std::string Message;  // Windows-1252, as the course's text is
    bool Warning = false;

    bool operator==(const LineFinding&) const = default;
};

std::vector<LineFinding> ControlLineFindings(std::string_view line);

}  // namespace tessaline::check
