/*
 * Reads one line from a stream, keeping an empty line apart from input that has none.
 */
#include "input_line.h"

namespace tessaline {

std::optional<std::string> FirstInputLine(std::istream& in) {
    std::string line;
    if (!std::getline(in, line)) {
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

}  // namespace tessaline
