/*
 * Picks the closest of a list of names by Levenshtein distance, measuring the word against each
 * and keeping the smallest.
 */
#include "spelling.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "shell/helpers.h"

namespace tessaline::check {
namespace {

std::size_t EditDistance(std::string_view a, std::string_view b) {
    const std::string x = UpperCase(a);
    const std::string y = UpperCase(b);
    std::vector<std::size_t> row(y.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= x.size(); ++i) {
        // One row serves as the whole table: diagonal saves the previous row's value at j - 1
        // before it is lost. "Fnt" to "Font" gives 1.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

}  // namespace

NearestName Nearest(std::string_view word, const std::vector<std::string_view>& names) {
    NearestName nearest;
    for (const std::string_view name : names) {
        const std::size_t distance = EditDistance(word, name);
        // An empty Name means nothing is kept yet; an empty list returns it so.
        if (nearest.Name.empty() || distance < nearest.Distance) {
            nearest = {name, distance};
        }
    }
    return nearest;
}

}  // namespace tessaline::check
