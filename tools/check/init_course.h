#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace tessaline::check {

inline constexpr const char* kInitialStub = "my";
inline constexpr const char* kInitialCourseName = "My Course";
// The learner that a new course brings, without a password.
inline constexpr const char* kDemoLearner = "1001";

struct InitRequest {
    std::filesystem::path Directory;
    std::string Stub = kInitialStub;
    std::string Name = kInitialCourseName;  // UTF-8, as the command line gives it
};

// Writes a skeleton course into a new or empty directory: the settings, one unit of three
// screens (a text box, a growing box, a note, a picture, a footnote and a question), its aims
// and summary, the help, a glossary of one term, every picture the windows name, drawn with
// the course's name, and the demo learner. A directory that is not empty, a stub that is no
// short plain name or a course name the settings cannot hold is refused with status 2, and
// nothing is written.
int RunInit(const InitRequest& request, std::ostream& out, std::ostream& err);

}  // namespace tessaline::check
