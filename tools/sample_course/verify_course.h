#pragma once

#include <string>
#include <vector>

namespace tessaline::sample {

// Checks a built course directory: every picture the course needs is there with its size,
// each 16-colour variant uses only the 16 standard colours, each GIF carries a 256-entry
// colour map, every picture that the settings file and the control files name exists, and
// every question a lesson screen calls loads without a problem and fits its window.
// Returns one line per problem; empty when the course is complete.
std::vector<std::string> VerifyCourse(const std::string& directory);

}  // namespace tessaline::sample
