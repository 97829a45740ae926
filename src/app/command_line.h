#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/course_options.h"

namespace tessaline {

// The largest --scale: eight times 640 x 480 is 5120 x 3840, as large as screens come; more
// makes windows no screen can show and pictures the drawing cannot hold.
inline constexpr int kMaxScale = 8;

// The options the player is started with; the course and records directories as every
// program takes them.
struct CommandLine : DirectoryOptions {
    // 0 plays with the colours the display reports; 16 or 256 play as on such a display.
    int Colours = 0;
    int Scale = 1;  // every window is shown this many times as large, up to kMaxScale
    std::optional<std::uint64_t> Seed;
    // The author's preview: the lesson opens at this unit (and screen, else 1) as the course
    // map would start it, with no logon and no record written.
    std::optional<int> Unit;
    std::optional<int> Screen;
    bool Help = false;
    bool Version = false;
};

// What parsing gives: the options, or the problem to show above the usage text (status 2).
struct ParsedCommandLine {
    bool Ok = false;
    CommandLine Options;
    std::string Error;
};

// Parses the arguments that follow the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
std::string VersionText();

}  // namespace tessaline
