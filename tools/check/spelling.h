#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tessaline::check {

// The name of `names` nearest to `word` (letters compared in upper case) and the edits (a
// character put in, taken out or changed) between them; the first of equals wins.
struct NearestName {
    std::string_view Name;
    std::size_t Distance = 0;
};
NearestName Nearest(std::string_view word, const std::vector<std::string_view>& names);

// Whether a name that near is what the author meant: at most two edits, in a word of more than
// two characters.
inline bool LikelyMeant(const NearestName& nearest, std::string_view word) {
    return !nearest.Name.empty() && nearest.Distance <= 2 && word.size() > 2;
}

}  // namespace tessaline::check
