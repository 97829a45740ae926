#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "session/course_session.h"

namespace tessaline::check {

// How `tessaline-check test` answers a question: the right option, ticks, combination or
// word; the first wrong one; or Exit Test answered OK.
enum class TestAnswer { Right, Wrong, Exit };

// What `tessaline-check test` is asked for: a course test, or a unit test of Unit; the seed
// of the course test's draw (the clock's without one); one answer per question, Right once
// they are used up; and a learner to log on as, as the logon window does.
struct TestRequest {
    std::filesystem::path Course;
    std::optional<std::filesystem::path> Records;  // the course directory when not given
    TestKind Kind = TestKind::Course;
    int Unit = 1;
    std::optional<std::uint64_t> Seed;
    std::vector<TestAnswer> Answers;
    std::optional<std::string> Learner;
    std::optional<std::string> Password;
};

// The answers of a comma-separated list ("right,wrong,exit"); false when one is not an answer.
bool ParseTestAnswers(const std::string& list, std::vector<TestAnswer>& answers);

// Takes the test through the core's session with the player's own machine, no display, and
// prints one JSON object per line: the questions drawn, each question answered, then the
// scores (units 1 to the test file's last, null for a unit without a score) or the exit.
// With a learner the scores are kept as the player keeps them; the record file is not
// touched. Status 0 after the scores or an exit; 1 after an error in the test information
// file (printed as {"error", "caption", "fatal": false}) or a logon that fails; 2 for a course
// directory that cannot be read; 3 after a fatal course-data error ({"fatal": true}).
// Messages the player would show go to err.
int RunTest(const TestRequest& request, std::ostream& out, std::ostream& err);

}  // namespace tessaline::check
