#pragma once

#include <istream>
#include <optional>
#include <string>

namespace tessaline {

// A secret given as "-" on the command line is read from the first line of standard input
// instead, so that it never shows in the process list.
inline constexpr const char* kFromInput = "-";

// The first line of the input without its line end (LF or CR LF), or nothing when the input
// holds no line at all.
std::optional<std::string> FirstInputLine(std::istream& in);

}  // namespace tessaline
